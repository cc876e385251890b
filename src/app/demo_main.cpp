// Prepares a demo program folder (settings files, a SQLite database or a
// PostgreSQL one named by a connection string, sample data).
#include "app/areas.h"
#include "app/demoimport.h"
#include "billing/scambio/scambio.h"
#include "core/demo.h"
#include "core/settings.h"
#include "exchange/export/demoesportazione.h"
#include "lab/laboratorio/demolabo.h"
#include "lab/registroprove/demoregistroprove.h"
#include "pieces/demofigure.h"
#include "pieces/demopezze.h"
#include "platform/db/database.h"
#include "platform/fusoorario.h"
#include "reports/defects/demodifetti.h"
#include "workorders/prenotazioni/demoprenotazioni.h"
#include "shipping/prelievo/demoprelievo.h"
#include "shipping/magazzino/demomagazzino.h"
#include "stats/demostat.h"
#include "terminals/demoterminali.h"
#include "terminals/mail/demoposta.h"
#include "station/simplified/demosemplificate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    tz::fissaFusoOrario();
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const char *uso = "uso: tarnozt-demo [--connessione STRINGA] CARTELLA\n"
                      "Prepara nella CARTELLA (creata se manca) una cartella di programma dimostrativa:\n"
                      "impostazioni, database SQLite e qualche dato. Poi: TARNOZT_DIR=CARTELLA tarnozt /GEST\n"
                      "Con --connessione il database e' quello della stringa di connessione, per esempio\n"
                      "\"Driver=QPSQL;Server=127.0.0.1;Port=5432;Database=demo;Uid=tarnozt;Pwd=...\":\n"
                      "deve esistere ed essere vuoto; la demo vi crea le tabelle e lo scrive in TarnoZT.ini.\n";
    if (args.size() == 2 && (args[1] == u"--help" || args[1] == u"-h")) {
        std::fputs(uso, stdout);
        return 0;
    }
    QString connessione;
    if (args.size() >= 2 && (args[1] == u"--connessione" || args[1].startsWith(u"--connessione="))) {
        if (args[1].startsWith(u"--connessione=")) {
            connessione = args[1].mid(int(qstrlen("--connessione=")));
            args.removeAt(1);
        } else if (args.size() >= 3) {
            connessione = args[2];
            args.remove(1, 2);
        } else {
            std::fputs(uso, stderr);
            return 1;
        }
        if (connessione.trimmed().isEmpty()) {
            std::fputs("tarnozt-demo: --connessione senza stringa di connessione\n", stderr);
            return 1;
        }
    }
    if (args.size() >= 2 && args[1].startsWith(u'-')) {
        std::fprintf(stderr, "tarnozt-demo: opzione sconosciuta: %s (tarnozt-demo --help per l'uso)\n",
                     qPrintable(args[1]));
        return 2;
    }
    if (args.size() != 2) {
        std::fputs(uso, stderr);
        return 1;
    }
    // The settings the demo writes name the folder's files by their full
    // path, and the makers resolve them against the program folder: a
    // folder given relative to here is made absolute once, for all of them.
    args[1] = QDir(args[1]).absolutePath();
    tz::registerAreas();
    QString error;
    bool fattaOra = false;
    if (!tz::createDemoFolder(args[1], &error, connessione, &fattaOra)) {
        std::fprintf(stderr, "tarnozt-demo: %s\n", qPrintable(error));
        return 1;
    }
    // A demo made earlier is left as its users left it: run-demo.sh runs
    // this before every start, and the makers below would write every
    // piece again (its save count moved, its grade worked out anew), as if
    // another workplace had saved it under a station still holding it.
    if (!fattaOra) {
        tz::Database::closeThreadConnections();
        return 0;
    }
    // The site exchange's export.ini and a sample work-order file for /IMPORT.
    if (!tz::scambio::preparaScambioDemo(args[1]))
        std::fprintf(stderr, "tarnozt-demo: exchange sample not written\n");
    // A sample file of every customer layout for the import form.
    // The installed program has them in its package's share folder.
    QString esempi = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tarnozt/import");
    if (!QFileInfo(esempi).isDir())
        esempi = QStringLiteral(TZ_IMPORT_SAMPLES);
    if (tz::preparaImportDemo(args[1], esempi) == 0)
        std::fprintf(stderr, "tarnozt-demo: import samples not written\n");
    // A delivery note to export, its work orders imported from the Ostrani sample.
    const QString db = tz::connessioneDemo(args[1], connessione);
    if (!tz::esportazione::preparaEsportazioneDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: export sample: %s\n", qPrintable(error));
    // The office piece form's work orders, exchange pair and label printers.
    if (!tz::pieces::preparaPezzeDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: office pieces: %s\n", qPrintable(error));
    // The work order whose defect maps, sheets and summaries show every case.
    if (!tz::reports::preparaDifettiDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: defect reports: %s\n", qPrintable(error));
    // A laboratory work order on the open work order, three tests and a result PDF.
    if (!tz::lab::preparaLaboratorioDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: laboratory: %s\n", qPrintable(error));
    // A customer's reservations workbook, open reservations and the month planned.
    if (!tz::preparaPrenotazioniDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: reservations: %s\n", qPrintable(error));
    // Picking requests on the stand-ins of the accounting package's warehouse.
    if (!tz::prelievo::preparaPrelievoDemo(db, &error))
        std::fprintf(stderr, "tarnozt-demo: picking requests: %s\n", qPrintable(error));
    // The test register's entries and sheet templates.
    if (!tz::lab::preparaRegistroProveDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: test register: %s\n", qPrintable(error));
    // Stock over two years for the stock form, delivered and returned pieces.
    if (!tz::magazzino::preparaMagazzinoDemo(db, &error))
        std::fprintf(stderr, "tarnozt-demo: warehouse stock: %s\n", qPrintable(error));
    // The business-intelligence matrix of the current month: cost files, thresholds, a clock year.
    if (!tz::stats::preparaStatisticheDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: statistics: %s\n", qPrintable(error));
    // A handheld's reader file for the mini packing list.
    if (!tz::terminals::preparaTerminaliDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: terminals: %s\n", qPrintable(error));
    // The mail monitors' settings and work orders they signal (/CONTROLLO, "test Pelvanto").
    if (!tz::terminals::posta::preparaPostaDemo(args[1], db, &error))
        std::fprintf(stderr, "tarnozt-demo: mail monitors: %s\n", qPrintable(error));
    // The basic measuring station's captions and weight field.
    if (!tz::semplificate::preparaStazioniSemplificateDemo(args[1], &error))
        std::fprintf(stderr, "tarnozt-demo: basic station: %s\n", qPrintable(error));
    // Once every maker has written its rows: the work orders written
    // without a norm, invoicing customer or price take their customer's, as
    // the work-order form gives them;
    // then, last, the pieces' counts, allowances and grades as the program
    // computes them from their defects.
    if (!tz::pieces::schedeDemoDaiClienti(db, &error))
        std::fprintf(stderr, "tarnozt-demo: work-order customer data: %s\n", qPrintable(error));
    // And the VAT section the work-order form gives a new order.
    const int sezione = tz::LeggiIni(QDir(args[1]).filePath(QStringLiteral("zerirad.ini")), QStringLiteral("Fatturazione"),
                                     QStringLiteral("SezioneIva"))
                            .trimmed()
                            .toInt();
    if (sezione > 0 && !tz::pieces::sezioniIvaDemo(db, sezione, &error))
        std::fprintf(stderr, "tarnozt-demo: work-order VAT sections: %s\n", qPrintable(error));
    if (!tz::pieces::ricalcolaFigureDemo(db, &error))
        std::fprintf(stderr, "tarnozt-demo: piece figures: %s\n", qPrintable(error));
    tz::Database::closeThreadConnections();
    return 0;
}
