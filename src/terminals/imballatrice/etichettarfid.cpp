#include "terminals/imballatrice/etichettarfid.h"

#include "core/convert.h"
#include "core/frmgestionestampe.h"
#include "platform/cp1252.h"
#include "platform/devices/codifica.h"
#include "platform/devices/tagprinter.h"
#include "platform/report/format.h"
#include "platform/shell.h"

#include <QTemporaryFile>

namespace tz::terminals::imballatrice {

using namespace Qt::StringLiterals;

namespace {

// The RFID emblem, 64 by 46 dots, in ZPL's compressed form with its check.
constexpr const char *kEmblemaZ64 = ":Z64:eNp90LENwjAQBdCDFG5QilQuXGUC3KVDYhKPkGxgQKKyqBmDESxFCmskG7CBudM/qAgnWU9nnaV/Jvpdh1JKVDO75zOrD/WuJvFFdFUvtIniKVIWY6Ygc2WmXqSw62BtoXGwSnBRh5sfn45CN0E7+Xbb/HU8N5gX+f1R7pcEq4Q542BtfWuc5IGffMjLZsj7oKc15Z94v69r9Qb1Bkhy:11DD";

QString etiTesto(const DbValue &v)
{
    return NullInTesto(v).trimmed();
}

QString etiMetri(Amount m)
{
    return rpt::formatValue(DbValue(m), u"##,##0.00"_s);
}

} // namespace

QString letteraScelta(const QString &scelta)
{
    // As the grade column compares: a grade kept in small letters or with a
    // blank after it is that grade, not "anything else".
    const QString s = scelta.trimmed().toUpper();
    if (s == u"A"_s || s == u"1"_s)
        return u"1"_s;
    if (s == u"P"_s)
        return u"A"_s;
    if (s == u"S"_s)
        return u"X"_s;
    return u"B"_s;
}

std::optional<QByteArray> lavoroEtichettaRFID(const DatiEtichettaRFID &d, QString *errore)
{
    const QString netti = etiMetri(NullInValuta(d.metriLordi) - NullInValuta(d.bonifico));
    const QString lordi = etiMetri(NullInValuta(d.metriLordi));
    // The customer piece number goes into the tag and the barcode as it is:
    // a character those cannot carry refuses the label.
    const std::optional<QString> pzCli =
        devices::codificaTesto(devices::Linguaggio::ZplDato, d.pezzaCliente.trimmed(), u"Pezza cliente"_s, errore);
    if (!pzCli)
        return std::nullopt;
    // The printed texts escaped; one the printer's code page lacks refuses
    // the label, naming its field.
    std::optional<QString> campi[7];
    const std::pair<QString, QString> testi[7] = {
        {etiTesto(d.articolo), u"Articolo"_s},        {*pzCli, u"Pezza cliente"_s},
        {etiTesto(d.coloreCliente), u"Colore cliente"_s}, {etiTesto(d.composizione), u"Composizione"_s},
        {d.teli, u"Teli"_s},                          {etiTesto(d.articoloCliente), u"Articolo cliente"_s},
        {d.bagno.trimmed(), u"Bagno"_s},
    };
    for (int i = 0; i < 7; ++i)
        if (!(campi[i] = devices::campoZpl(testi[i].first, testi[i].second, errore)))
            return std::nullopt;
    const QString righe[21] = {
        u"^XA^PR3^FS"_s,
        u"^FO599,34^A0N,15,20^FDRFID^FS"_s,
        u"^FO580,20^GB80,40,3^FS"_s,
        u"^FO499,79^GFA,337,368,8,"_s + QString::fromLatin1(kEmblemaZ64),
        u"^FO60,70^A0N,40,35"_s + *campi[0],
        u"^FO650,140^A0B,30,30"_s + *campi[1],
        u"^FO60,120^A0N,35,35"_s + *campi[2],
        u"^FO60,170^A0N,30,30"_s + *campi[3],
        u"^FO60,205^A0N,30,30"_s + *campi[4],
        u"^FO60,242^A0N,30,30^FDMetri netti^FS"_s,
        u"^FO230,240^A0N,35,35^FD"_s + netti + u"^FS"_s, // a number of the program's own
        u"^FPH,1^FT52,289^A0N,23,23^FH\\^CI28^FD Metri lordi^FS^CI27"_s,
        // A number and a grade letter of the program's own: no escape needed.
        u"^FT0,289^A0N,23,23^FB296,1,6,R^FH\\^CI28^FD"_s + lordi + u"^FS^CI27"_s,
        u"^FO60,305^A0N,30,30"_s + *campi[5],
        u"^FT347,325^A0N,23,23^FH\\^CI28^FDQuality^FS^CI27"_s,
        u"^FT417,325^A0N,35,35^FH\\^CI28^FD"_s + letteraScelta(etiTesto(d.scelta)) + u"^FS^CI27"_s,
        u"^FO450,302^A0N,30,30^FDLot.^FS"_s,
        u"^FO510,300^A0N,35,35"_s + *campi[6],
        u"^FO090,340^BY2^B3N,N,90,Y,N^FD"_s + *pzCli + u"^FS"_s,
        u"^RFW,A^FD"_s + *pzCli + u"^FS"_s,
        u"^XZ"_s,
    };
    QString testo;
    for (const QString &r : righe)
        testo += r + u"\r\n"_s;
    return cp1252::encode(testo);
}

InvioEtichette::InvioEtichette(QObject *parent) : QObject(parent), m_tag(std::make_unique<devices::TagPrinter>())
{
    connect(m_tag.get(), &devices::TagPrinter::fallito, this, &InvioEtichette::fallito);
}

InvioEtichette::~InvioEtichette() = default;

bool InvioEtichette::invia(const QByteArray &lavoro, QString *errore)
{
    const QString chiave = QString::fromLatin1(kChiaveStampanteRFID);
    const MappaStampanti mappa = LeggiMappaStampanti();
    // A map that could not be read names no printer, but is no map
    // without the key: the operator must look at the file, not add a line.
    if (!mappa.letta) {
        *errore = u"Impossibile leggere "_s + percorsoMappaStampanti() + u" ("_s + mappa.errore + u")"_s;
        return false;
    }
    QString stampante;
    for (const AbbinamentoStampa &a : mappa.righe)
        if (a.valido && a.chiave == chiave) {
            stampante = a.stampante.trimmed();
            break;
        }
    if (stampante.isEmpty()) {
        *errore = u"Nessuna stampante abbinata a "_s + chiave + u" in QzPrinters.ini"_s;
        return false;
    }
    if (stampante.startsWith(u"tcp:"_s, Qt::CaseInsensitive) || stampante.startsWith(u"serial:"_s, Qt::CaseInsensitive)) {
        QString perche;
        if (!devices::DestinazioneTag::leggi(stampante, &perche)) {
            *errore = perche;
            return false;
        }
        if (m_tag->destinazione() != stampante && !m_tag->setDestinazione(stampante)) {
            *errore = m_tag->errore();
            return false;
        }
        // The label of this same piece still waiting from a failed send is
        // the one asked for: it goes now, once, and no copy of it is queued
        // to print a second label and write the tag twice.
        if (m_tag->inCoda(lavoro)) {
            m_tag->riprova();
            return true;
        }
        if (!m_tag->invia(lavoro)) {
            *errore = m_tag->errore();
            return false;
        }
        return true;
    }
    // A print queue: the bytes as they are, through a file the queue reads
    // before the command returns.
    // Not through ScritturaFile: a spool file of the moment, dropped when
    // the job is handed over; no file of the program is replaced.
    QTemporaryFile file;
    if (!file.open() || file.write(lavoro) != lavoro.size() || !file.flush()) {
        *errore = u"Impossibile preparare la stampa dell'etichetta ("_s + file.errorString() + u")"_s;
        return false;
    }
    file.close();
    const ProgramRun r = ShellService::current().runProgram(
        u"lp"_s, {u"-d"_s, stampante, u"-o"_s, u"raw"_s, file.fileName()}, QString(), 10000);
    if (r.outcome != ProgramRun::Finished || r.exitCode != 0) {
        *errore = u"La coda di stampa "_s + stampante + u" non ha accettato l'etichetta ("_s +
                  (r.outcome == ProgramRun::Finished ? u"codice "_s + QString::number(r.exitCode) : r.error) + u")"_s;
        return false;
    }
    return true;
}

} // namespace tz::terminals::imballatrice
