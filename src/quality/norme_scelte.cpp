#include "norme_scelte.h"

#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/frmgestionestampe.h"
#include "core/settings.h"
#include "platform/cp1252.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "sceltedialogo.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The lines of a file of the program folder; none for a file that is not
// there. One that is there but cannot be read gives none too, and sets
// `errore` (when given) to why: it is not a file without rows.
QStringList righeFile(const QString &nome, QString *errore)
{
    QFile f(programFile(nome));
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = f.errorString();
        return {};
    }
    QString testo = cp1252::decode(f.readAll());
    testo.replace(u"\r\n"_s, u"\n"_s);
    testo.replace(u'\r', u'\n');
    QStringList righe = testo.split(u'\n');
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

} // namespace

QStringList righeStampanti(QString *errore)
{
    // The map as the printers are looked up in it: a line offered here is
    // the key StampanteDaIni finds (blanks in front of it skipped), so the
    // number chosen names the printer the row shows.
    const MappaStampanti mappa = LeggiMappaStampanti();
    if (errore)
        *errore = mappa.letta ? QString()
                              : QDir::toNativeSeparators(percorsoMappaStampanti())
                                    + (mappa.errore.isEmpty() ? QString() : u" ("_s + mappa.errore + u")"_s);
    QStringList out;
    for (const AbbinamentoStampa &a : mappa.righe)
        out << a.riga.mid(5, 3) + u" - "_s + a.riga.mid(9);
    return out;
}

namespace {
FonteRighe g_fonteCartellini = nullptr;
} // namespace

void setFonteCartellini(FonteRighe fonte)
{
    g_fonteCartellini = fonte;
}

QStringList righeCriteri(const QString &file, QString *errore)
{
    // The installation writes the criteria as comma-separated fields, one
    // entry each: a description with a comma of its own stands in double
    // quotes, which are not shown.
    QStringList voci;
    for (const QString &riga : righeFile(file, errore)) {
        qsizetype i = 0;
        const qsizetype n = riga.size();
        for (;;) {
            while (i < n && (riga.at(i) == u' ' || riga.at(i) == u'\t'))
                ++i;
            qsizetype fine = -1;
            if (i < n && riga.at(i) == u'"') {
                qsizetype chiusa = riga.indexOf(u'"', i + 1);
                if (chiusa < 0)
                    chiusa = n;
                voci << riga.mid(i + 1, chiusa - i - 1);
                fine = riga.indexOf(u',', chiusa);
            } else {
                fine = riga.indexOf(u',', i);
                voci << riga.mid(i, fine < 0 ? n - i : fine - i);
            }
            if (fine < 0)
                break;
            i = fine + 1;
        }
    }
    return voci;
}

FrmSceltaNorme::FrmSceltaNorme(Tipo tipo, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_tipo(tipo)
{
    setWindowTitle(caption);
    lstDati = new QListWidget(this);
    lstDati->setObjectName(u"lstDati"_s);
    QString file, errore;
    switch (tipo) {
    case Tipo::Stampante: {
        setObjectName(QLatin1String(FormSceltaStampante));
        // A map there but not to be read is no map without printers: an
        // empty list would leave the operator guessing why.
        QString illeggibile;
        lstDati->addItems(righeStampanti(&illeggibile));
        if (!illeggibile.isEmpty())
            msgBox(u"Impossibile leggere "_s + illeggibile + u": nessuna stampante da scegliere"_s, Buttons::Ok,
                   Icon::Warning);
        break;
    }
    case Tipo::Cartellino: {
        setObjectName(QLatin1String(FormSceltaCarte));
        // As for the printers: a layout file not to be read is said, not
        // listed as one without layouts.
        QString illeggibile;
        if (g_fonteCartellini)
            lstDati->addItems(g_fonteCartellini(&illeggibile));
        if (!illeggibile.isEmpty())
            msgBox(illeggibile + u": nessun cartellino da scegliere"_s, Buttons::Ok, Icon::Warning);
        break;
    }
    case Tipo::Criteri:
        setObjectName(QLatin1String(FormSceltaCriteri));
        file = caption == u"Criteri calcolo scelta" ? u"QzCritScelta.ini"_s : u"QzCritBon.ini"_s;
        lstDati->addItems(righeCriteri(file, &errore));
        break;
    }
    // An empty list of a file that could not be read would pass for an
    // installation without criteria or printers.
    if (!errore.isEmpty())
        msgBox(u"Impossibile leggere "_s + file + u" ("_s + errore + u"): nessuna voce da scegliere."_s, Buttons::Ok,
               Icon::Warning);
    connect(lstDati, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { scegli(lstDati->row(item)); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstDati);
    resize(460, 360);
}

void FrmSceltaNorme::scegli(int riga)
{
    QListWidgetItem *item = lstDati->item(riga);
    if (!item)
        return;
    if (m_tipo == Tipo::Stampante)
        registraSceltaStampante(item->text());
    else
        registraSceltaCondivisa(item->text());
    hide();
}

void registerSceltaNormeForms()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerForm(QLatin1String(FormSceltaStampante), [](const QString &caption) {
        return new FrmSceltaNorme(FrmSceltaNorme::Tipo::Stampante, caption.isEmpty() ? u"Selezione stampante"_s : caption);
    });
    r.registerForm(QLatin1String(FormSceltaCarte), [](const QString &caption) {
        return new FrmSceltaNorme(FrmSceltaNorme::Tipo::Cartellino, caption.isEmpty() ? u"Scelta cartellino"_s : caption);
    });
    r.registerForm(QLatin1String(FormSceltaCriteri), [](const QString &caption) {
        return new FrmSceltaNorme(FrmSceltaNorme::Tipo::Criteri, caption);
    });
}

} // namespace tz
