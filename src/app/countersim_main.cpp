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
    p.setApplicationDescription(QStringLiteral("Simulatore dei dispositivi (contametri, bilance, stampanti) per la demo "
                                               "e per provare una stazione senza hardware."));
    const QCommandLineOption aiuto = p.addHelpOption();
    p.addOption({QStringLiteral("cartella"), QStringLiteral("Cartella delle impostazioni."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("sezione"), QStringLiteral("Sezione di TarnoZT.ini."), QStringLiteral("sezione"),
                 QStringLiteral("LettoreCM78")});
    p.addOption({QStringLiteral("tipo"), QStringLiteral("contametri, pavone, pavone102, win9, stampante, rfid."),
                 QStringLiteral("tipo"), QStringLiteral("contametri")});
    p.addOption({QStringLiteral("versione"), QStringLiteral("Versione del contametri."), QStringLiteral("v"),
                 QStringLiteral("024")});
    p.addOption({QStringLiteral("indirizzo"), QStringLiteral("Indirizzo."), QStringLiteral("a"), QStringLiteral("01")});
    p.addOption({QStringLiteral("velocita"), QStringLiteral("Metri al secondo."), QStringLiteral("m/s"),
                 QStringLiteral("0.5")});
    p.addOption({QStringLiteral("peso"), QStringLiteral("Peso dato dalla bilancia."), QStringLiteral("kg"),
                 QStringLiteral("12.34")});
    p.addOption({QStringLiteral("tcp"), QStringLiteral("Macchina in rete su 127.0.0.1.")});
    p.addOption({QStringLiteral("ricevuti"), QStringLiteral("Stampante RFID: file dei lavori ricevuti."),
                 QStringLiteral("file")});
    p.addOption({QStringLiteral("modo"), QStringLiteral("Comportamento: ") + tz::devices::sim::nomiAvversita().join(u", "),
                 QStringLiteral("modo"), QStringLiteral("normale")});
    // An unknown option or a stray argument is refused in one line naming it.
    if (!p.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "tarnozt-countersim: %s (tarnozt-countersim --help per l'uso)\n",
                     qPrintable(p.errorText()));
        return 2;
    }
    if (p.isSet(aiuto))
        p.showHelp(0);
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
