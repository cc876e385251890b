// tarnozt-countersim: the device simulator as a program, for the demo and for
// trying a station without hardware.
//
//   tarnozt-countersim --cartella DIR [--sezione LettoreCM78] [--tipo contametri|pavone|pavone102|win9|stampante|rfid]
//                      [--versione 024] [--indirizzo 01] [--velocita 0.5] [--peso 12.34] [--tcp]
//                      [--ricevuti FILE] [--modo normale|muto|caduta|tardivo|parziali|doppi|guasti]
//
// It opens a pseudo-terminal (or a TCP server on 127.0.0.1 at a free port),
// writes where it is into DIR's TarnoZT.ini and runs until stopped. The RFID
// label printer (`--tipo rfid`) is always on TCP, writes its address into
// DIR's zerirad.ini ([RFID] Stampante) and keeps the jobs it gets in FILE
// (DIR/rfid-ricevuti.zpl unless given).
//
// `--modo` makes the device misbehave: "muto" takes commands and answers
// nothing, "caduta" drops the line at each command (TCP: the connection is
// closed; serial: the pseudo-terminal goes away as a pulled cable). While it
// runs, lines typed on its standard input change it: a mode's name,
// "stacca" (the cable pulled), "riattacca" (plugged back), "metri N".
#include "platform/devices/sim/simulatore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    // The usage is written here, in Italian like the other programs' usage:
    // Qt's own help text ("Usage:", "Options:", its --help-all) is English.
    const QString modi = tz::devices::sim::nomiAvversita().join(u", ");
    const QString uso =
        QStringLiteral("uso: tarnozt-countersim [opzioni]\n"
                       "Simulatore dei dispositivi (contametri, bilance, stampanti) per la demo e per\n"
                       "provare una stazione senza hardware. Apre un terminale virtuale (o un server TCP\n"
                       "su 127.0.0.1), ne scrive l'indirizzo nelle impostazioni della cartella, lo\n"
                       "stampa e resta attivo finché non viene fermato.\n"
                       "Opzioni:\n"
                       "  --cartella CARTELLA  cartella delle impostazioni (TarnoZT.ini, zerirad.ini)\n"
                       "  --sezione SEZIONE    sezione di TarnoZT.ini (predefinita: LettoreCM78)\n"
                       "  --tipo TIPO          contametri, pavone, pavone102, win9, stampante, rfid\n"
                       "                       (predefinito: contametri)\n"
                       "  --versione V         versione del contametri (predefinita: 024)\n"
                       "  --indirizzo A        indirizzo del dispositivo (predefinito: 01)\n"
                       "  --velocita M/S       metri al secondo (predefinita: 0.5)\n"
                       "  --peso KG            peso dato dalla bilancia (predefinito: 12.34)\n"
                       "  --tcp                macchina in rete su 127.0.0.1 invece del terminale\n"
                       "  --ricevuti FILE      stampante RFID: file dei lavori ricevuti\n"
                       "                       (predefinito: CARTELLA/rfid-ricevuti.zpl)\n"
                       "  --modo MODO          comportamento (predefinito: normale):\n"
                       "                       %1\n"
                       "  -h, --help           mostra questo aiuto\n"
                       "Mentre gira, una riga sullo standard input lo cambia: il nome di un modo,\n"
                       "\"stacca\" (cavo staccato), \"riattacca\", \"metri N\".\n")
            .arg(modi);
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")}, {});
    p.addOption(aiuto);
    const auto conValore = [&p](const char *nome, const char *predefinito = nullptr) {
        QCommandLineOption o(QString::fromLatin1(nome), {}, QStringLiteral("valore"));
        if (predefinito)
            o.setDefaultValue(QString::fromLatin1(predefinito));
        p.addOption(o);
    };
    conValore("cartella");
    conValore("sezione", "LettoreCM78");
    conValore("tipo", "contametri");
    conValore("versione", "024");
    conValore("indirizzo", "01");
    conValore("velocita", "0.5");
    conValore("peso", "12.34");
    p.addOption(QCommandLineOption(QStringLiteral("tcp")));
    conValore("ricevuti");
    conValore("modo", "normale");
    // An unknown option or a stray argument is refused in one line naming
    // it, in the program's words rather than Qt's English ones.
    if (!p.parse(QCoreApplication::arguments())) {
        // Qt's text (no translation is loaded here) names the option in quotes.
        const QStringList ignote = p.unknownOptionNames();
        const QString errore = p.errorText();
        const QString opzione = errore.section(u'\'', 1, 1);
        const QString perche = !ignote.isEmpty()
                                   ? QStringLiteral("opzione sconosciuta: ")
                                         + (ignote.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                                         + ignote.first()
                               : errore.startsWith(u"Missing")    ? QStringLiteral("manca il valore dopo ") + opzione
                               : errore.startsWith(u"Unexpected") ? QStringLiteral("valore inatteso dopo ") + opzione
                                                                  : QStringLiteral("riga di comando non valida");
        std::fprintf(stderr, "tarnozt-countersim: %s (tarnozt-countersim --help per l'uso)\n", qPrintable(perche));
        return 2;
    }
    if (p.isSet(aiuto)) {
        std::fputs(qPrintable(uso), stdout);
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarnozt-countersim: argomento inatteso: %s (tarnozt-countersim --help per l'uso)\n",
                     qPrintable(p.positionalArguments().first()));
        return 2;
    }

    using namespace tz::devices::sim;
    OpzioniSimulatore o;
    const QString tipo = p.value(QStringLiteral("tipo")).toLower();
    if (tipo == u"pavone")
        o.genere = Genere::Pavone;
    else if (tipo == u"pavone102")
        o.genere = Genere::Pavone102;
    else if (tipo == u"win9")
        o.genere = Genere::Win9;
    else if (tipo == u"stampante")
        o.genere = Genere::Stampante;
    else if (tipo == u"rfid")
        o.genere = Genere::StampanteRfid;
    else if (tipo != u"contametri") {
        std::fprintf(stderr, "tipo sconosciuto: %s\n", qPrintable(tipo));
        return 2;
    }
    o.versione = p.value(QStringLiteral("versione"));
    o.indirizzo = p.value(QStringLiteral("indirizzo"));
    o.velocita = p.value(QStringLiteral("velocita")).toDouble();
    o.peso = p.value(QStringLiteral("peso")).toDouble();
    o.tcp = p.isSet(QStringLiteral("tcp")) || o.genere == Genere::StampanteRfid;
    if (const auto modo = avversitaDaNome(p.value(QStringLiteral("modo"))))
        o.avversita = *modo;
    else {
        std::fprintf(stderr, "modo sconosciuto: %s\n", qPrintable(p.value(QStringLiteral("modo"))));
        return 2;
    }
    const QString cartella = p.value(QStringLiteral("cartella"));
    if (o.genere == Genere::StampanteRfid) {
        o.fileRicevuti = p.value(QStringLiteral("ricevuti"));
        if (o.fileRicevuti.isEmpty() && !cartella.isEmpty())
            o.fileRicevuti = QDir(cartella).filePath(QStringLiteral("rfid-ricevuti.zpl"));
    }
    const QString sezione = p.value(QStringLiteral("sezione"));
    if (!cartella.isEmpty() && !o.tcp)
        o.collegamento = QDir(cartella).filePath(QStringLiteral("tty") + sezione);

    Simulatore s(o);
    if (!s.avvia()) {
        std::fprintf(stderr, "simulatore non avviato: %s\n", qPrintable(s.errore()));
        return 1;
    }
    if (!cartella.isEmpty() && !s.scriviImpostazioni(cartella, sezione)) {
        std::fprintf(stderr, "impostazioni non scritte in %s\n", qPrintable(cartella));
        return 1;
    }
    std::printf("%s\n", o.tcp ? qPrintable(QStringLiteral("127.0.0.1:%1").arg(s.porta())) : qPrintable(s.dispositivo()));
    std::fflush(stdout);

    // Commands on the standard input, one a line.
    QSocketNotifier comandi(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray riga;
    QObject::connect(&comandi, &QSocketNotifier::activated, &app, [&] {
        char c[256];
        const ssize_t n = ::read(STDIN_FILENO, c, sizeof c);
        if (n <= 0) {
            comandi.setEnabled(false); // input closed: the simulator goes on as it is
            return;
        }
        riga += QByteArray(c, int(n));
        for (qsizetype fine = riga.indexOf('\n'); fine >= 0; fine = riga.indexOf('\n')) {
            const QString cmd = QString::fromLocal8Bit(riga.left(fine)).trimmed();
            riga.remove(0, fine + 1);
            if (cmd.isEmpty())
                continue;
            if (const auto modo = avversitaDaNome(cmd))
                s.setAvversita(*modo);
            else if (cmd == u"stacca")
                s.ferma();
            else if (cmd == u"riattacca")
                s.avvia();
            else if (cmd.startsWith(u"metri "))
                s.setMetri(cmd.mid(6).toDouble());
            else
                std::fprintf(stderr, "comando sconosciuto: %s\n", qPrintable(cmd));
        }
    });
    return app.exec();
}
