#include "exchange/export/scrittori_vendropalk.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/ddt/ddt.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;

namespace {

// The columns of the summary, in file order, with their header texts.
struct VpColonna {
    const char *nome;
    const char *intestazione;
};

constexpr VpColonna kVpColonne[] = {
    {"fornitore", "FORNITORE"},
    {"giudizio", "GIUDIZIO"},
    {"bolla mittente", "BOLLA MITTENTE"},
    {"data bolla", "DATA BOLLA"},
    {"data caricamento", "DATA CARICAMENTO"},
    {"articolo fornitore", "ARTICOLO FORNITORE"},
    {"colore fornitore", "COLORE FORNITORE"},
    {"articolo cliente", "ARTICOLO CLIENTE"},
    {"colore cliente", "COLORE CLIENTE"},
    {"ordine", "ORDINE"},
    {"mt netti", "MT NETTI"},
    {"ddt", "DDT"},
    {"data ddt", "DATA DDT"},
};

// One line: thirteen free fields, ";" after each but the last. A ";" inside
// a value is written as a blank and listed, a character Windows-1252 lacks
// as "?".
records::Formato vpFormato()
{
    records::Formato f;
    f.nome = u"riga"_s;
    f.separatore = u';';
    f.sostituisci = true;
    for (const VpColonna &c : kVpColonne) {
        records::Campo campo;
        campo.nome = QString::fromLatin1(c.nome);
        f.campi.append(campo);
    }
    f.campi.last().chiusoDaSeparatore = false;
    return f;
}

// A value as stored: texts untouched (no trimming), dates as dd/mm/yyyy with
// the time of day when there is one, numbers with the decimal comma and no
// trailing zeros; Null is the empty text.
QString vpTesto(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return {};
    case DbValue::Type::Text: return v.text();
    case DbValue::Type::DateTime: return regional::dateTimeText(v.dateTime());
    case DbValue::Type::Integer: return QString::number(v.integer());
    case DbValue::Type::Amount: return regional::numberText(v.amount());
    case DbValue::Type::Double: return regional::numberText(NullInValuta(v));
    case DbValue::Type::Boolean: return NullInTesto(v);
    }
    return {};
}

// The day a typed date names, at midnight; nullopt with a message naming
// the field when the text is not a date.
std::optional<QDateTime> vpGiorno(const QString &testo, const QString &campo, QString *errore)
{
    const auto letto = regional::parseDateTime(testo.trimmed());
    if (!letto) {
        *errore = u"Il campo \"%1\" non contiene una data valida: \"%2\". Nessun file scritto."_s.arg(campo, testo);
        return std::nullopt;
    }
    return QDateTime(letto->date(), QTime(0, 0));
}

} // namespace

EsitoEsportazione esportaVendroPalk(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    esito.chiudiModulo = false;

    // A customer of the accounting package: a whole number above 0. The
    // form's default "0" names none, and the orders kept under code 0 are
    // nobody's to send.
    const int64_t cliente = codiceDelCliente(dati.campi[10]);
    if (cliente <= 0) {
        esito.errore =
            u"Il campo \"Cliente\" non indica un cliente (un codice intero maggiore di zero): \"%1\". "
            "Nessun file scritto."_s.arg(
                dati.campi[10]);
        return esito;
    }
    const Amount codice(static_cast<long long>(cliente));
    const auto dal = vpGiorno(dati.campi[11], u"Da Data"_s, &esito.errore);
    if (!dal)
        return esito;
    const auto al = vpGiorno(dati.campi[12], u"A Data"_s, &esito.errore);
    if (!al)
        return esito;

    // One row per work order and delivery note; a piece on no delivery note
    // counts as dated 1 January 2000. Every piece counts, whatever its
    // progressive, and one without an allowance adds its gross metres.
    // Within a work order, its notes by date and number.
    const DbValue senzaBolla(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    const QString gruppo =
        u"KQ01_COD_NUMERO_KQ02, KQ16_TRACKING, KQ01_FORNITORE, KQ01_BOLLAN, KQ01_BOLLAD, KQ01_DATA, "
        "KQ01_ARTICOLO, KQ01_VARIANTE, KQ01_CLI_ARTIC, KQ01_COLOCLI, KQ01_ORDINE, KQ16_NUMERO, KQ16_DATA"_s;
    const QString sql = u"SELECT "_s + gruppo
                        + u", SUM(KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0)) AS metrin "
                          "FROM KQ02_PEZZE "_s
                        // A piece finds its work order whichever of the two keeps the blank
                        // an importer leaves after the code: else the customer's order is
                        // not the customer's, and its metres go missing from the summary.
                        + unisciDispoDellaPezza()
                        + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s
                        // The note's head by value, as the other exports read a note: a head
                        // kept as "057" is note 57's, and its date puts the line in the period.
                        + giunteTestaDellaBolla(Database::dialect(connessione)) + u" WHERE "_s
                        + testoComeNumero(Database::dialect(connessione), u"KQ01_CLIENTE"_s) + u" = ? AND "_s
                        + condizioneGiorni(u"COALESCE(KQ16_DATA, ?)"_s) + u" GROUP BY "_s + gruppo
                        + u" ORDER BY KQ01_COD_NUMERO_KQ02, CASE WHEN KQ16_DATA IS NULL THEN 0 ELSE 1 END, KQ16_DATA, "
                          "KQ16_NUMERO NULLS FIRST"_s;
    const auto leggi = [&]() -> std::optional<QList<QList<DbValue>>> {
        Query q(connessione);
        // Whole days: a note of the last day counts whatever its time of day.
        if (!q.exec(sql,
                    {DbValue(codice), senzaBolla, inizioGiorno(dal->date()), senzaBolla, fineGiorno(al->date())})) {
            esito.errore = u"Lettura dei dati da esportare non riuscita: "_s + q.lastError();
            return std::nullopt;
        }
        QList<QList<DbValue>> lette;
        while (q.next()) {
            QList<DbValue> r;
            for (int i = 0; i < 14; ++i)
                r.append(q.value(i));
            lette.append(r);
        }
        return lette;
    };
    const auto nessunDato = [&] {
        esito.ok = true;
        esito.avvisi = {u"Non ci sono dati da esportare"_s, u"esportazione completata"_s};
        return esito;
    };
    // Read first to know whether there is anything to ask a file for.
    const auto prima = leggi();
    if (!prima)
        return esito;
    if (prima->isEmpty())
        return nessunDato();

    // Asked with no transaction open; the dialog keeps the platform's own
    // title and opens where the last file was chosen.
    const QString scelto = PromptService::current().saveFile(
        QString(), u"VPK.csv"_s,
        u"File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s);
    if (scelto.isEmpty()) {
        esito.ok = true;
        esito.avvisi = {u"Esportazione annullata: nessun file scritto."_s};
        return esito;
    }
    // Read again once the file is chosen: the dialog may have stayed open
    // while another workstation corrected a piece or took it off its note.
    const auto righe = leggi();
    if (!righe)
        return esito;
    if (righe->isEmpty())
        return nessunDato();
    esito.ok = true;

    const records::Formato formato = vpFormato();
    FileEsportazione files;
    records::FileRecord &file = files.file(percorsoFile(scelto));
    records::Valori intestazione;
    for (const VpColonna &c : kVpColonne)
        intestazione.insert(QString::fromLatin1(c.nome), DbValue(QString::fromLatin1(c.intestazione)));
    file.aggiungi(formato, intestazione, u"Intestazione"_s);

    for (const QList<DbValue> &r : *righe) {
        const DbValue &tracking = r[1];
        const bool spedito = tracking.isText() && trimBlanks(tracking.text()).isEmpty();
        // Column order of the query: work order, tracking, supplier, incoming
        // note and its date, loading date, article, variant, customer's
        // article and colour, order, note number, note date, metres.
        const QString valori[13] = {
            vpTesto(r[2]),
            spedito ? u"Spedito"_s : u"Rendere"_s,
            vpTesto(r[3]),
            vpTesto(r[4]),
            vpTesto(r[5]),
            vpTesto(r[6]),
            vpTesto(r[7]),
            vpTesto(r[8]),
            vpTesto(r[9]),
            vpTesto(r[10]),
            vpTesto(r[13]),
            vpTesto(r[11]),
            // The customer's intake reads the word Null for a line without
            // a delivery note.
            r[12].isNull() ? u"Null"_s : vpTesto(r[12]),
        };
        records::Valori v;
        for (int k = 0; k < 13; ++k)
            v.insert(QString::fromLatin1(kVpColonne[k].nome), DbValue(valori[k]));
        file.aggiungi(formato, v,
                      u"Disposizione %1, DDT %2"_s.arg(vpTesto(r[0]).trimmed(), vpTesto(r[11]).trimmed()));
    }

    if (!salvaEsportazione(files, esito)) {
        esito.errore = u"Esportazione non eseguita, nessun file scritto:\r\n"_s + esito.errore;
        return esito;
    }
    esito.anomalie = file.sostituzioni();
    if (!esito.anomalie.isEmpty())
        esito.avvisi.append(u"Valori modificati nel file:\r\n"_s + esito.anomalie.join(u"\r\n"_s));
    esito.avvisi.append(u"esportazione completata"_s);
    return esito;
}

} // namespace tz::esportazione
