/*
 * Writes the RFID tag of a piece after its label is printed, and settles the station steps that
 * follow. Depending on the profile, the tag is a ZPL job queued to a tag printer, or a line in
 * rfid.txt that an encoder program is then started to read. lavoriDopoStampa() runs the steps in a
 * fixed order and collects files, programs, warnings and errors in one result; an error in a tag
 * step returns at once and skips the steps after it. The LavoriRfid object lives across calls and
 * remembers which piece is done and which one has a tag waiting, so further copies do not repeat
 * the once-per-piece job.
 */
#include "rfid.h"

#include "core/codicibarre.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/filewrite.h"
#include "core/settings.h"
#include "platform/cp1252.h"
#include "platform/devices/codifica.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "quality/scelta.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace tz::labels {

namespace {
const QString kRfidCrLf = QStringLiteral("\r\n");

// A program of the settings: set and an executable file. Relative paths
// are taken in the program folder; "\" is a folder separator too.
QString rfidProgramma(const QString &cartella, const QString &valore)
{
    // An empty result covers a value not set, a file not found and a file that cannot be executed;
    // callers take it as "no encoder" and write no tag. "tools\enc" becomes tools/enc inside the
    // program folder.
    QString v = valore.trimmed();
    if (v.isEmpty())
        return {};
    v.replace(u'\\', u'/');
    const QString percorso = QDir::isRelativePath(v) ? QDir(cartella).filePath(v) : v;
    const QFileInfo fi(percorso);
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
}

bool rfidAvvia(ShellService &shell, const QString &programma, const QString &cartella, DopoStampaEsito &esito)
{
    // The program reads its input from the folder; nothing on its command line.
    if (!shell.startProgram(programma, {}, cartella)) {
        esito.errore = QStringLiteral("Impossibile avviare %1").arg(QDir::toNativeSeparators(programma));
        return false;
    }
    esito.programmiAvviati << programma;
    return true;
}

bool rfidScriviTxt(const QString &cartella, const QString &valore, const QString &campo, DopoStampaEsito &esito)
{
    const QString percorso = QDir(cartella).filePath(QStringLiteral("rfid.txt"));
    QString e;
    // Encoded before the file is touched, so a refused value leaves the rfid.txt of an earlier
    // piece as it was.
    const std::optional<QByteArray> riga = rfidTxt(valore, campo, &e);
    if (!riga) {
        esito.errore = QStringLiteral("Tag RFID non scritto: ") + e;
        return false;
    }
    if (!scriviFileRfid(percorso, *riga, &e)) {
        esito.errore = e;
        return false;
    }
    esito.fileScritti << percorso;
    return true;
}
} // namespace

std::optional<QByteArray> rfidZpl(const QString &numeroEtichetta, QString *errore)
{
    // The number is checked before the job is put together: if campoZpl() refuses it there is no
    // job at all, and the reason is in errore.
    const std::optional<QString> numero =
        devices::campoZpl(numeroEtichetta.trimmed(), QStringLiteral("Numero etichetta"), errore);
    if (!numero)
        return std::nullopt;
    // The label number goes in twice: as readable text, and in hexadecimal inside the first ^RFW
    // write. The ^FN0 field under "EPC Tag" is filled by the ^RFR read on the last line before
    // ^XZ, so both must keep the same field number.
    const QStringList righe = {
        QStringLiteral("^XA"),
        QStringLiteral("^FO55,45^GB700,480,5^FS"),
        QStringLiteral("^FO75,100^A0N,25^FDNum.pezza^FS"),
        QStringLiteral("^FO220,160^A0N,60") + *numero,
        QStringLiteral("^RFW,H,,,3^FD10") + TestoInEsadecimale(numeroEtichetta).trimmed() + QStringLiteral("^FS"),
        QStringLiteral("^FO75,340^A0N,25^FDEPC Tag^FS"),
        QStringLiteral("^FO200,380^A0N,32^FN0^FS"),
        QStringLiteral("^RFW,H,2,8,1^FD8000000000000040^FS"),
        QStringLiteral("^RFW,H,6,4,1^FD^RFR,H,0,12,2^FS"),
        QStringLiteral("^FN0^RFR,H,,,E^FS"),
        QStringLiteral("^XZ"),
    };
    return cp1252::encode(righe.join(kRfidCrLf) + kRfidCrLf);
}

std::optional<QByteArray> rfidTxt(const QString &valore, const QString &campo, QString *errore)
{
    const std::optional<QString> v = devices::codificaTesto(devices::Linguaggio::FileEncoder, valore, campo, errore);
    if (!v)
        return std::nullopt;
    // One line only: the value between double quotes, ended by CR LF.
    return cp1252::encode(QStringLiteral("\"") + *v + QStringLiteral("\"") + kRfidCrLf);
}

bool scriviFileRfid(const QString &percorso, const QByteArray &byte, QString *errore)
{
    return scriviFile(percorso, byte, errore);
}

QString RFIDPelv(const QString &testo)
{
    // Puts a "3" before each of the first nine characters, which for a digit spells its ASCII code
    // in hexadecimal: "12" starts as "3132". Characters past the ninth are dropped; missing ones
    // leave their "3" alone, so "12" gives 4 + 7 + 6 = 17 characters, and nine or more give the
    // full 24.
    QString r;
    for (int i = 0; i < 9; ++i) {
        r += u'3';
        if (i < testo.size())
            r += testo.at(i);
    }
    return r + QStringLiteral("000000");
}

QString codiceRfidPelvanto(const QString &numeroPezzaCliente)
{
    const QString numero = numeroPezzaCliente.trimmed();
    // Shorter results are filled with zeros on the right up to 24 characters. The cut that
    // leftJustified() is allowed to make never happens, as RFIDPelv() returns 24 at most.
    return RFIDPelv(numero + CifraControllo(numero)).leftJustified(24, u'0', true);
}

std::optional<QString> CompilaComando(const QString &testo, const std::function<std::optional<QString>(int)> &campo,
                                      QString *errore)
{
    // Copies the command and replaces each [nnn] with the field of that index: "[012]" asks campo
    // for 12. The scan moves along testo alone, so brackets inside an inserted value are not
    // expanded in turn.
    QString r;
    qsizetype p = 0;
    while (p < testo.size()) {
        // The length test must come before at(p + 4); a "[" too near the end is copied as plain
        // text.
        if (testo.at(p) == u'[' && p + 4 < testo.size() && testo.at(p + 4) == u']') {
            const QString tre = testo.mid(p + 1, 3);
            // "000" is named apart because the test for a value above zero would turn index 0
            // away. Brackets that hold no positive number stay in the command as they are.
            if (tre == u"000" || NullInValuta(DbValue(tre)) > Amount(0)) {
                const int indice = int(std::nearbyint(regional::leadingNumber(tre)));
                // One field without a value fails the whole command, rather than running it with a
                // gap; with no campo given, the first placeholder fails.
                const std::optional<QString> valore = campo ? campo(indice) : std::nullopt;
                if (!valore) {
                    if (errore)
                        *errore = QStringLiteral("Campo %1 inesistente nel comando \"%2\"").arg(indice).arg(testo);
                    return std::nullopt;
                }
                r += PulisciPerCsvSql(*valore);
                // Five characters: the two brackets and the three between them.
                p += 5;
                continue;
            }
        }
        r += testo.at(p);
        ++p;
    }
    return r;
}

ImpostazioniRfid ImpostazioniRfid::leggi()
{
    const QString sezione = QStringLiteral("RFID");
    ImpostazioniRfid i;
    // One flag per file, so that the message can name the file and the keys concerned. When
    // neither can be read, only zerirad.ini is named.
    bool zeriradIlleggibile = false, tarnoIlleggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    i.stampante = zerirad.value(sezione, QStringLiteral("Stampante"));
    i.encoder = zerirad.value(sezione, QStringLiteral("Encoder"));
    i.encoderTss = zerirad.value(sezione, QStringLiteral("EncoderTSS"));
    i.encoderPelvanto = zerirad.value(sezione, QStringLiteral("EncoderPelvanto"));
    i.tipoRfid = tarno.value(QStringLiteral("Zerirad"), QStringLiteral("TipoRFID"));
    if (zeriradIlleggibile)
        i.illeggibile = QStringLiteral("zerirad.ini ([RFID] Stampante, Encoder, EncoderTSS, EncoderPelvanto)");
    else if (tarnoIlleggibile)
        i.illeggibile = QStringLiteral("TarnoZT.ini ([Zerirad] TipoRFID)");
    return i;
}

LavoriRfid::LavoriRfid(QObject *parent)
    : QObject(parent)
    , m_stampante(new devices::TagPrinter(this))
{
    // The printer reports a failure by signal, possibly after lavoriDopoStampa() has returned with
    // its result, so the message needs this way of its own to the user.
    connect(m_stampante, &devices::TagPrinter::fallito, this, &LavoriRfid::messaggio);
}

void LavoriRfid::messaggio(const QString &testo)
{
    // A handler set in segnala replaces the message box.
    if (segnala)
        segnala(testo);
    else
        msgBox(testo, Buttons::Ok, Icon::Warning);
}

DopoStampaEsito lavoriDopoStampa(const DopoStampaInput &inData, LavoriRfid &lavori, ShellService *shellData)
{
    // A ShellService passed in takes the place of the current one for every program started here.
    ShellService &shell = shellData ? *shellData : ShellService::current();
    DopoStampaInput in = inData;
    if (in.cartella.isEmpty())
        in.cartella = programFolder();
    DopoStampaEsito esito;
    esito.commento = in.commento;
    esito.lblQAX = in.lblQAX;
    // Once the closing step has run for the piece, failures go to the status line.
    auto fine = [&esito]() {
        // Worked out at each return and not once at the start, because step 2 may turn "QAX" into
        // "QAXs": an error in step 4 then goes to the status line, while one in step 1 does so
        // only if the label came in as "QAXs".
        esito.soloStato = esito.lblQAX == u"QAXs";
        return esito;
    };
    const QString profilo = in.profilo;
    devices::TagPrinter &stampante = lavori.stampante();

    // Names the piece for the done and waiting marks. Without a chiavePezza it is built from label
    // and progressive number, "1234|5", and the second twin gets "1234|5|2" so that it has a tag
    // of its own.
    const QString chiave = !in.chiavePezza.isEmpty()
                               ? in.chiavePezza
                               : in.numeroEtichetta.trimmed() + u'|' + in.progressivo.trimmed()
                                     + (in.secondaGemella ? QStringLiteral("|2") : QString());

    // Tag jobs the printer did not take last time go first, on a print of
    // their own piece only: sent while another piece is labelled, the tag
    // would come out beside that piece's label and be put on it.
    if (stampante.inSospeso() > 0) {
        // Another piece's waiting tag is thrown away with a warning, since it could no longer be
        // matched to its label. For the same piece it is sent again, after the address has been
        // set from the present settings.
        if (lavori.chiaveInSospeso() != chiave) {
            if (stampante.scartaInSospeso() > 0)
                esito.avvisi << QStringLiteral("Tag RFID %1 non stampato: la stampante non l'aveva ricevuto. Ristampare "
                                               "il cartellino di quella pezza per avere il suo tag.")
                                    .arg(lavori.etichettaInSospeso().trimmed());
        } else if (!in.impostazioni.stampante.trimmed().isEmpty()
                   && stampante.setDestinazione(in.impostazioni.stampante)) {
            stampante.riprova();
        }
    }

    // Settings that could not be read name no printer and no encoder: a
    // piece whose norm asks for a tag would go out without one, unsaid.
    const auto impostazioniLette = [&] {
        // Asked only where a tag is due, so unreadable settings do not hold up profiles that have
        // none.
        if (in.impostazioni.illeggibile.isEmpty())
            return true;
        esito.errore = QStringLiteral("Tag RFID non scritto: impossibile leggere ") + in.impostazioni.illeggibile;
        return false;
    };

    // 1. The once-per-piece jobs.
    if (in.numProgStampa <= 1)
        lavori.pezzaIniziata();
    // A piece already marked done passes even with unreadable settings, as its tag needs nothing
    // more from them.
    if (!lavori.fatta(chiave) && (profilo == u"RFI" || profilo == u"RFN" || profilo == u"HZM")
        && !impostazioniLette())
        return fine();
    if (!lavori.fatta(chiave)) {
        if (profilo == u"RFI") {
            const QString destinazione = in.impostazioni.stampante.trimmed();
            // With no address the piece is not marked done and the later steps still run; the most
            // that comes of it is a warning.
            if (destinazione.isEmpty()) {
                // The site's batch file drove the printer elsewhere; here the
                // printer's address is a setting.
                if (QFileInfo::exists(findFileNoCase(in.cartella, QStringLiteral("rfid.bat"))))
                    esito.avvisi << QStringLiteral(
                        "Tag RFID non stampato: rfid.bat non si può eseguire su questo sistema. Indicare la "
                        "stampante RFID in zerirad.ini, [RFID] Stampante=tcp:host:porta oppure "
                        "serial:/dev/ttyUSB0,9600,8N1.");
            } else {
                if (!stampante.setDestinazione(destinazione)) {
                    esito.errore = stampante.errore();
                    return fine();
                }
                QString e;
                const std::optional<QByteArray> lavoro = rfidZpl(in.numeroEtichetta, &e);
                if (!lavoro) {
                    esito.errore = QStringLiteral("Tag RFID non scritto: ") + e;
                    return fine();
                }
                const QByteArray &job = *lavoro;
                const QString percorso = QDir(in.cartella).filePath(QStringLiteral("rfid.zpl"));
                // The job is written to rfid.zpl before it is queued; if the file cannot be
                // written, nothing is sent.
                if (!scriviFileRfid(percorso, job, &e)) {
                    esito.errore = e;
                    return fine();
                }
                esito.fileScritti << percorso;
                // A job still waiting from an earlier failure is the same tag.
                if (!stampante.inCoda(job))
                    stampante.invia(job);
                // Ties the queued job to this piece. The next call compares this key with its own
                // to choose between sending again and discarding.
                lavori.segnaInSospeso(chiave, in.numeroEtichetta);
                esito.tagAccodato = true;
                // Marked done at queueing, not at printing: further copies send no second tag, and
                // a job the printer did not take is dealt with by the waiting check near the top.
                lavori.segnaFatta(chiave);
            }
        } else if (profilo == u"RFN" || profilo == u"HZM") {
            const bool tss = in.impostazioni.tipoRfid == u"TSS";
            // TSS sites have an encoder setting of their own; any other tipoRfid uses Encoder.
            const QString programma =
                rfidProgramma(in.cartella, tss ? in.impostazioni.encoderTss : in.impostazioni.encoder);
            if (!programma.isEmpty()) {
                // An unnumbered piece would get a tag naming no piece (or
                // every unnumbered one).
                if (!haNumeroGlobale(DbValue(in.numeroPezza.trimmed()))) {
                    esito.errore = QStringLiteral("Tag RFID non scritto: la pezza non ha il numero pezza");
                    return fine();
                }
                // The order counts: the program reads rfid.txt, so the file must be there first,
                // and a failed write leaves the program unstarted. Both helpers fill in
                // esito.errore themselves.
                if (!rfidScriviTxt(in.cartella, in.numeroPezza.trimmed(), QStringLiteral("Numero pezza"), esito)
                    || !rfidAvvia(shell, programma, in.cartella, esito))
                    return fine();
                // Reached only once the program has started; after a failure the piece stays
                // unmarked.
                lavori.segnaFatta(chiave);
            }
        }
    }

    // 2. Closing step of a Qvd station, once per piece. The comment is
    // stored through bound values, so its apostrophes stay as typed.
    if (NullInValuta(DbValue(in.progressivo)) < Amount(7000) && esito.lblQAX == u"QAX") {
        esito.commento = TogliAcapo(esito.commento);
        // This change is what keeps the step to once per piece: when the caller hands "QAXs" back
        // at the next print, the test above no longer matches.
        esito.lblQAX = QStringLiteral("QAXs");
    }

    // 3. The work order was closed at the station: the next one is opened.
    if (in.dispoChiusa && in.qvd)
        esito.nuovaDispo = true;

    // 4. Pelvanto's tag, at every print.
    if (profilo == u"Quzo" || profilo == u"Quzp") {
        // Unlike step 1, this neither asks for nor sets the done mark, so each copy writes the
        // file and starts the program again. An error here leaves the results of steps 2 and 3 in
        // esito.
        if (!impostazioniLette())
            return fine();
        const QString programma = rfidProgramma(in.cartella, in.impostazioni.encoderPelvanto);
        if (!programma.isEmpty()) {
            // Without the customer's number the code would be made of its
            // padding alone: no piece of the customer's.
            if (in.numeroPezzaCliente.trimmed().isEmpty()) {
                esito.errore = QStringLiteral("Tag RFID non scritto: la pezza non ha il numero pezza cliente");
                return fine();
            }
            if (!rfidScriviTxt(in.cartella, codiceRfidPelvanto(in.numeroPezzaCliente), QStringLiteral("Pezza cliente"), esito)
                || !rfidAvvia(shell, programma, in.cartella, esito))
                return fine();
        }
    }
    return fine();
}

} // namespace tz::labels
