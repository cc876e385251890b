#include "startup.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace tz {

namespace {

class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QEventLoop *loop) : m_loop(loop) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A form may refuse a close (an exit question answered no), so wait
        // for the hide that follows an accepted close; minimising is spontaneous.
        if (e->type() == QEvent::Hide && !e->spontaneous())
            QMetaObject::invokeMethod(m_loop, "quit", Qt::QueuedConnection);
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop *m_loop;
};

} // namespace

void showModal(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w)) {
        d->exec();
        return;
    }
    QEventLoop loop;
    CloseWatcher watcher(&loop);
    QPointer<QWidget> guard(w);
    w->installEventFilter(&watcher);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (guard)
        guard->removeEventFilter(&watcher);
}

QString nuovaDispoDaScheda()
{
    const QString nome = QStringLiteral("frmGestTarno");
    if (!FormRegistry::instance().hasForm(nome))
        return {};
    globals().DispoConsegnata.clear();
    if (QWidget *f = FormRegistry::instance().create(nome, QStringLiteral("Tarno"))) {
        showModal(f);
        delete f;
    }
    const QString numero = globals().DispoConsegnata;
    globals().DispoConsegnata.clear();
    return numero;
}

QString messaggioStrutturaIncompleta(const QStringList &mancanti)
{
    constexpr int kElencati = 12;
    QString elenco;
    for (int i = 0; i < mancanti.size() && i < kElencati; ++i)
        elenco += QStringLiteral("\n- ") + mancanti.at(i);
    if (mancanti.size() > kElencati)
        elenco += QStringLiteral("\n... e altri %1").arg(mancanti.size() - kElencati);
    return QStringLiteral("La struttura del database non è completa:%1\n\nCompletarla prima di lavorare: "
                          "impostazione database (/SETUPADMIN), scheda \"Strumenti \", \"Completa struttura "
                          "database\".")
        .arg(elenco);
}

int mioMain(const QString &commandLine)
{
    Globals &g = globals();
    g.UtenteWindows = loginName();
    const Launch launch = resolveSwitch(commandLine);
    // No settings file at all is an installation not finished (or a program
    // folder mistaken), not a database left unconfigured on purpose: the
    // program says where it looked instead of ending without a word.
    const QString mancano = settingsMissingMessage(programFolder(), QCoreApplication::applicationDirPath());
    if (!mancano.isEmpty()) {
        std::fprintf(stderr, "tarnozt: %s\n", qPrintable(mancano));
        // Started from a launcher nobody reads the error stream; the
        // unattended runs and one-shot jobs have nobody to answer a box.
        if (launch.lifetime != Lifetime::Job && launch.target != u"frmSowre")
            msgBox(mancano, Buttons::Ok, Icon::Critical, QStringLiteral("TarnoZT"));
        return 1;
    }
    // A settings file that is there but cannot be read (a folder of that
    // name, a share that refuses it) is no file holding nothing: read as
    // empty it would end the start as unconfigured, or run the workplace with
    // the other accounting package and no statistics folder.
    for (const QString &ini : {pathTarnoIni(), pathZeriradIni()}) {
        bool illeggibile = false;
        LeggiIniTutto(ini, &illeggibile);
        if (!illeggibile)
            continue;
        const QString testo =
            QStringLiteral("Impossibile leggere le impostazioni %1.").arg(QDir::toNativeSeparators(ini));
        std::fprintf(stderr, "tarnozt: %s\n", qPrintable(testo));
        if (launch.lifetime != Lifetime::Job && launch.target != u"frmSowre")
            msgBox(testo, Buttons::Ok, Icon::Critical, QStringLiteral("TarnoZT"));
        return 1;
    }
    CaricaAmbiente();
    if (!LeggiParametri())
        return 0; // not configured: end silently, before any window

    // A database that does not open (a mistyped file, a server that does
    // not answer) ends the program with a message naming it. Set-up is the
    // exception: it is where a new installation makes its database.
    if (launch.target != u"frmSetupAdmin" && !Database::shared(g.StringaConnessione).isOpen()) {
        // The unattended exchange runs have nobody to answer a message box.
        if (launch.target == u"frmSowre") {
            std::fprintf(stderr, "TarnoZT: %s: impossibile aprire il database (%s)\n", qPrintable(launch.switchText),
                         qPrintable(Database::lastOpenError()));
            return 1;
        }
        erroreDb(QStringLiteral("Impossibile aprire il database."), Database::lastOpenError());
        return 1;
    }
    // A database that lacks part of the structure (an upgrade not followed by
    // "Completa struttura database") would run without what it lacks: without
    // the save count's triggers two workplaces on one piece lose each other's
    // work without a word. Set-up is where it is completed.
    if (launch.target != u"frmSetupAdmin") {
        const QStringList manca =
            SchemaRegistry::instance().missing(g.StringaConnessione, {}, {QStringLiteral("accounting")});
        // A catalogue that cannot be read (a file that is no database, a
        // connection lost) is no structure to complete: said as a failed
        // read, with the engine's reason.
        const QString letturaFallita = QStringLiteral("database: ");
        if (manca.size() == 1 && manca.first().startsWith(letturaFallita)) {
            const QString frase = QStringLiteral("Impossibile leggere la struttura del database.");
            const QString errore = manca.first().mid(letturaFallita.size());
            if (launch.target == u"frmSowre") {
                std::fprintf(stderr, "TarnoZT: %s: %s (%s)\n", qPrintable(launch.switchText), qPrintable(frase),
                             qPrintable(errore));
                return 1;
            }
            erroreDb(frase, errore);
            return 1;
        }
        if (!manca.isEmpty()) {
            const QString testo = messaggioStrutturaIncompleta(manca);
            if (launch.target == u"frmSowre") {
                std::fprintf(stderr, "TarnoZT: %s: %s\n", qPrintable(launch.switchText), qPrintable(testo));
                return 1;
            }
            msgBox(testo, Buttons::Ok, Icon::Critical);
            return 1;
        }
    }
    g.NumeroSezioni = CaricaSezioni();
    FormRegistry &reg = FormRegistry::instance();
    if (!launch.modoRitocchi.isEmpty())
        g.ModoRitocchi = launch.modoRitocchi;

    if (launch.lifetime == Lifetime::Job) {
        if (!reg.hasJob(launch.target)) {
            std::fprintf(stderr, "TarnoZT: %s (%s) is not available yet in this build\n",
                         qPrintable(launch.switchText), qPrintable(launch.target));
            return 2;
        }
        reg.runJob(launch.target, launch.argument);
        return 0;
    }

    QWidget *form = reg.create(launch.target, launch.argument);
    if (!form && reg.hasForm(launch.target))
        return 0; // the form declined to open (a refused login) and has said why
    if (!form) {
        std::fprintf(stderr, "TarnoZT: %s (%s) is not available yet in this build\n",
                     launch.switchText.isEmpty() ? "about box" : qPrintable(launch.switchText),
                     qPrintable(launch.target));
        return 2;
    }
    switch (launch.lifetime) {
    case Lifetime::Modeless:
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return QApplication::exec();
    case Lifetime::ModalThenEnd:
        showModal(form);
        delete form;
        return 0;
    case Lifetime::ModalThenRunOn: {
        showModal(form);
        delete form;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            if (w->isVisible())
                return QApplication::exec();
        return 0;
    }
    case Lifetime::Job:
        break;
    }
    return 0;
}

bool caricaTraduzioniQt()
{
    static QTranslator *traduttore = nullptr;
    if (traduttore)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduttore = t;
    return true;
}

} // namespace tz
