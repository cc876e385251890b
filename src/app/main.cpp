// TarnoZT: one executable for every workplace of the mill; the command-line
// switch chooses the application.
#include "app/areas.h"
#include "core/startup.h"
#include "platform/canvas/fonts.h"
#include "platform/fusoorario.h"
#include "platform/ui/tastotrattenuto.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// The platform plugin's messages while the application object is made;
// the first names the cause when it cannot start.
QStringList g_avvisiGrafici;

// While the application object is made: Qt ends the process with an abort
// and a page about platform plugins when it cannot reach the display. The
// program says instead, in one line, what it could not reach.
void avvisiAvvio(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type == QtFatalMsg) {
        const QString perche = g_avvisiGrafici.isEmpty() ? msg.section(u'\n', 0, 0) : g_avvisiGrafici.first();
        std::fprintf(stderr, "tarnozt: sessione grafica non disponibile: %s\n", qPrintable(perche));
        std::_Exit(1);
    }
    const QString riga = qFormatLogMessage(type, context, msg);
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        g_avvisiGrafici << msg; // said with the failure, or after the start
    else
        std::fprintf(stderr, "%s\n", qPrintable(riga));
}

} // namespace

int main(int argc, char **argv)
{
    tz::fissaFusoOrario();
    QStringList argomenti;
    for (int i = 0; i < argc; ++i)
        argomenti << QString::fromLocal8Bit(argv[i]);
    switch (tz::programOption(argomenti)) {
    case tz::ProgramOption::Help:
        // No application object yet: the executable's folder from the kernel.
        std::fputs(qPrintable(tz::programUsage(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())), stdout);
        return 0;
    case tz::ProgramOption::Unknown:
        std::fprintf(stderr, "tarnozt: opzione sconosciuta: %s (tarnozt --help per l'uso)\n",
                     qPrintable(argomenti.at(1)));
        return 2;
    case tz::ProgramOption::Switch:
        break;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "tarnozt: serve una sessione grafica: DISPLAY e WAYLAND_DISPLAY non sono impostati\n");
        return 1;
    }
    const QtMessageHandler precedente = qInstallMessageHandler(avvisiAvvio);
    QApplication app(argc, argv);
    qInstallMessageHandler(precedente);
    for (const QString &avviso : std::as_const(g_avvisiGrafici))
        qWarning("%s", qPrintable(avviso));
    QApplication::setApplicationName(QStringLiteral("TarnoZT"));
    tz::caricaTraduzioniQt();
    // Every workplace: a key held to open a dialog is not the dialog's.
    tz::TastoTrattenuto::installa();
    // Before any layout is measured: Wine's Windows faces, outside fontconfig.
    tz::draw::registerLayoutFonts();
    tz::registerAreas();
    return tz::mioMain(tz::commandLineText(QApplication::arguments()));
}
