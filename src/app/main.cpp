// TarnoZT: one executable for every workplace of the mill; the command-line
// switch chooses the application.
#include "app/areas.h"
#include "core/startup.h"
#include "platform/canvas/fonts.h"
#include "platform/fusoorario.h"

#include <QApplication>

int main(int argc, char **argv)
{
    tz::fissaFusoOrario();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarnoZT"));
    tz::caricaTraduzioniQt();
    // Before any layout is measured: Wine's Windows faces, outside fontconfig.
    tz::draw::registerLayoutFonts();
    tz::registerAreas();
    return tz::mioMain(tz::commandLineText(QApplication::arguments()));
}
