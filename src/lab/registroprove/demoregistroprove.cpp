/*
 * Fills an empty test register with demo data. The entry count in WKPR0000 is read first and
 * decides whether anything happens at all. Then come the two RTF templates and the setting that
 * points to their folder, and last a single transaction with the supplier, the entries and two
 * sheets of the last entry. The inserts run as a chain on one result, so the first failure stops
 * those after it and its message reaches the caller through errore.
 */
#include "demoregistroprove.h"

#include "lab/registroprove/registroprove.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/filewrite.h"

#include <QDate>
#include <QDir>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

const char kDemoRegLavaggio[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
    "\\pard\\f0\\fs28{\\b Prova di stabilit\\'e0 al lavaggio domestico}\\par\r\n"
    "\\fs22 Norma di riferimento: UNI EN ISO 6330, procedimento 4N, asciugatura A.\\par\r\n"
    "\\par\r\n"
    "{\\b Condizioni:} temperatura 40 \\'b0C, carico 2 kg, {\\i tre cicli}.\\par\r\n"
    "{\\b Variazione dimensionale:} ordito ____ %   trama ____ %\\par\r\n"
    "{\\b Aspetto dopo lavaggio:} ____________________\\par\r\n"
    "\\par\r\n"
    "{\\ul Esito:} superata \\u9633? / non superata \\u9633?\\par\r\n}";

// The {\*\generator ...} group is marked as ignorable, so a reader that does not know it has to
// skip it whole and print nothing of it.
const char kDemoRegPilling[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}{\\*\\generator Demo;}\r\n"
    "\\pard\\f0\\fs28{\\b Resistenza al pilling (Martindale)}\\par\r\n"
    "\\fs22 Norma di riferimento: UNI EN ISO 12945-2.\\par\r\n"
    "Giri: 125 / 500 / 1000 / 2000 \\u8211? grado ____ / ____ / ____ / ____\\par\r\n}";

} // namespace

bool preparaRegistroProveDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    // Returns false itself, so a failing step can store its message and leave in one statement. A
    // null errore just loses the message.
    auto fallito = [errore](const QString &testo) {
        if (errore)
            *errore = testo;
        return false;
    };
    {
        // The braces end the query's life before the transaction is opened on the same connection.
        Query q(connessione);
        if (!q.exec(u"SELECT COUNT(*) FROM WKPR0000"_s) || !q.next())
            return fallito(u"lettura di WKPR0000: "_s + q.lastError());
        // One entry is enough to stop here, and this counts as success: neither the templates nor
        // the setting are written again.
        if (NullInLong(q.value(0)) > 0)
            return true;
    }

    // The templates and the setting that names their folder.
    const QDir dir(cartella);
    // Made absolute because this path is stored in the ini file and must not depend on the working
    // directory of a later run.
    const QString prove = dir.absoluteFilePath(u"prove"_s);
    if (!QDir().mkpath(prove))
        return fallito(u"cartella non creata: "_s + prove);
    QString motivo;
    // The || stops at the first failure, so motivo belongs to the file that failed. The view over
    // a char array ends at its first zero byte, which keeps the terminator out of the file.
    if (!scriviFile(QDir(prove).filePath(u"LAVAGGIO.rtf"_s), QByteArrayView(kDemoRegLavaggio), &motivo)
        || !scriviFile(QDir(prove).filePath(u"PILLING.rtf"_s), QByteArrayView(kDemoRegPilling), &motivo))
        return fallito(motivo);
    const QString ini = resolveIniPath(dir.absoluteFilePath(u"zerirad.ini"_s));
    if (!ScriviIni(ini, u"Test"_s, u"ModelliProve"_s, prove))
        return fallito(u"impostazione non scritta: "_s + ini);

    const int anno = QDate::currentDate().year();
    struct Voce {
        int cliente;
        QDate data;
        const char *art, *dis, *var, *descrizione;
        // 0 means that the entry has no supplier and is stored as an empty DbValue, not as the
        // number 0, as for the TWILL entry.
        int fornitore;
        const char *artCli, *artFor;
        const char *note;
    } voci[] = {
        {1001, QDate(anno, 1, 12), "RASO", "D100", "BLU", "Raso di cotone per camiceria", 2001, "LD-RS-01", "FB-330",
         ""},
        {1002, QDate(anno, 2, 3), "TWILL", "D220", "NERO", "Twill elasticizzato", 0, "TA-TW-07", "", ""},
        {1001, QDate(anno, 3, 9), "POPELINE", "D310", "BIANCO", "Popeline mercerizzata, nuova finitura", 2001,
         "LD-PP-12", "FB-410",
         "{\\rtf1\\ansi {\\b Valutazione:} mano morbida, nessuna migrazione del colore.\\par "
         "{\\i Ripetere} il lavaggio dopo il finissaggio definitivo.\\par}"},
    };
    Transaction tx(connessione);
    const RecordWriter wkpr(u"WKPR0000"_s), wkps(u"WKPS0000"_s);
    const RecordWriter fora(u"FORA0000"_s), anaa(u"ANAA0000"_s);
    // From here on r carries the state of the whole chain: each later insert runs only while r.ok
    // holds, so r still has the first error at the end.
    RecordResult r = fora.insert(tx, {{u"Entita"_s, 1}, {u"Sottoc"_s, 2001}, {u"CodAnagrafico"_s, 2001}});
    if (r.ok)
        r = anaa.insert(tx, {{u"CodAnagrafico"_s, 2001},
                             {u"RagSocCognome"_s, u"Filati Bianchi S.r.l."_s},
                             {u"IndirizzoFiscale"_s, u"Via dei Tessitori 8"_s},
                             {u"ComuneFiscale"_s, u"Biella"_s}});
    int64_t ultima = 0;
    // The order of voci matters: ultima ends up as the id of the last row, POPELINE, and the two
    // sheets below hang on that id.
    for (const Voce &v : voci) {
        if (!r.ok)
            break;
        r = wkpr.insert(tx, {{u"WKPR_CodCli"_s, v.cliente},
                             {u"WKPR_Data"_s, v.data},
                             {u"WKPR_Art"_s, QString::fromUtf8(v.art)},
                             {u"WKPR_Dis"_s, QString::fromUtf8(v.dis)},
                             {u"WKPR_Var"_s, QString::fromUtf8(v.var)},
                             {u"WKPR_Descrizione"_s, QString::fromUtf8(v.descrizione)},
                             {u"WKPR_CodFor"_s, v.fornitore ? DbValue(v.fornitore) : DbValue()},
                             {u"WKPR_CodArtCli"_s, QString::fromUtf8(v.artCli)},
                             {u"WKPR_CodArtFor"_s, QString::fromUtf8(v.artFor)},
                             {u"WKPR_Esito"_s, u"Da eseguire"_s},
                             {u"WKPR_Valutazione"_s, QString::fromUtf8(v.note)}});
        ultima = r.id.value_or(0);
    }
    // The newest entry's sheets: the samples checked, the washing printed.
    if (r.ok)
        r = wkps.insert(tx, {{u"WKPS_IDProva_WKPR"_s, DbValue(static_cast<long long>(ultima))},
                             {u"WKPS_NomeProva"_s, kAllegatoCampioni},
                             {u"WKPS_Esito"_s, u"SUPERATA"_s},
                             {u"WKPS_DtInsert"_s, QDate(anno, 3, 10)},
                             {u"WKPS_UtInsert"_s, u"laboratorio"_s}});
    if (r.ok)
        r = wkps.insert(tx, {{u"WKPS_IDProva_WKPR"_s, DbValue(static_cast<long long>(ultima))},
                             {u"WKPS_NomeProva"_s, u"LAVAGGIO"_s},
                             {u"WKPS_Esito"_s, kNonVerificato},
                             {u"WKPS_DtInsert"_s, QDate(anno, 3, 11)},
                             {u"WKPS_UtInsert"_s, u"laboratorio"_s}});
    // The message of a failed insert is taken before commit, which is called in both cases.
    // tx.lastError() is used only when no insert left a message.
    const QString erroreTx = r.ok ? QString() : r.error;
    if (!tx.commit())
        return fallito(u"registro prove: "_s + (erroreTx.isEmpty() ? tx.lastError() : erroreTx));
    return true;
}

} // namespace tz::lab
