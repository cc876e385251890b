#include "dafatturare.h"
#include "billing/lavorazionidafatturare.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"

#include <cmath>
#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// A typed date, or 1 January 1900 when the text holds none.
QDate dafattData(const QString &testo)
{
    const std::optional<QDateTime> d = regional::parseDateTime(trimBlanks(testo));
    return d && d->isValid() ? d->date() : QDate(1900, 1, 1);
}

// The number a customer box starts with; 0 when it does not start with one.
qint64 dafattCliente(const QString &testo)
{
    const double n = regional::leadingNumber(trimBlanks(testo));
    return std::isfinite(n) ? qint64(n) : 0;
}

} // namespace

FiltroDaFatturare FiltroDaFatturare::iniziale(QDate oggi)
{
    FiltroDaFatturare f;
    f.aData = regional::dateText(oggi);
    f.finoAl = regional::dateText(QDate(oggi.year(), oggi.month(), 1).addDays(-1));
    return f;
}

const QStringList &colonneDaFatturare()
{
    static const QStringList c = {u"SezIva"_s,        u"CodCliente"_s,    u"Ragione_Sociale_Cliente"_s,
                                  u"KQ01_DATA"_s,     u"Disposizione"_s,  u"ProvaNum"_s,
                                  u"ProvaCod"_s,      u"KQ14_DESCRIZIONE"_s, u"KQ05_PREZZO"_s,
                                  u"KQ05_QUANTITA"_s, u"KQ05_STATO"_s,    u"KQ05_FATTURATA"_s,
                                  u"KQ01_STATO"_s,    u"KQ01_CLIENTE"_s};
    return c;
}

std::optional<SqlSelezione> sqlDaFatturare(const Dialect &d, const FiltroDaFatturare &f, QString *errore)
{
    SqlSelezione s;
    s.sql = u"SELECT KQ01_SezioneIva AS SezIva, KQ01_CLIENTE AS CodCliente, KQ01_CODDES AS Ragione_Sociale_Cliente, "
            "KQ01_DATA, KQ05_CODNUMERO_KQ02 AS Disposizione, KQ05_COD_SPROVA AS ProvaNum, "
            "KQ05_COD_APROVA AS ProvaCod, KQ14_DESCRIZIONE, KQ05_PREZZO, KQ05_QUANTITA, KQ05_STATO, "
            "KQ05_FATTURATA, KQ01_STATO, KQ01_CLIENTE "
            "FROM (KQ05_PROVE LEFT JOIN KQ14_LAVORAZIONI ON "_s +
            // A line stored with the blank an importer leaves after its work
            // order or its code is still that work order's and that code's,
            // as the register lists it and the invoicing marks it; of a work
            // order kept under both spellings, the one its own spelling
            // names, or each line would be listed under both.
            stessoCodiceSalvato(u"KQ14_CODLAV"_s, u"KQ05_COD_APROVA"_s) + u") LEFT JOIN KQ01_SCHEDE ON "_s +
            stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ05_CODNUMERO_KQ02"_s) + u" WHERE (1=1)"_s;
    // Only the general price list's row of each code: one line per processing row.
    if (f.escludiDuplicati)
        s.sql += u" AND KQ14_CODLAV IS NOT NULL AND "_s + lavorazioneDelCatalogoGenerale(u"KQ14_CODICE"_s);
    if (f.soloDaFatturare)
        s.sql += u" AND "_s + QLatin1String(kLavorazioneNonFatturata);
    s.sql += u" AND "_s + testoComeNumero(d, u"KQ01_CLIENTE"_s) + u" BETWEEN ? AND ?"_s;
    s.params << DbValue(dafattCliente(f.daCliente)) << DbValue(dafattCliente(f.aCliente));
    // The last work order of the range also kept with the blank an importer
    // leaves after its number, which sorts right after it.
    s.sql += u" AND KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?"_s;
    s.params << DbValue(trimBlanks(f.daDispo)) << DbValue(codiceFineIntervallo(trimBlanks(f.aDispo)));
    // A work order without a date counts as dated 1 January 2000.
    s.sql += u" AND COALESCE(KQ01_DATA, ?) BETWEEN ? AND ?"_s;
    s.params << DbValue(QDate(2000, 1, 1)) << DbValue(dafattData(f.daData)) << DbValue(dafattData(f.aData));
    if (f.stato == 2 || f.stato == 3) {
        const std::optional<QDateTime> limite = regional::parseDateTime(trimBlanks(f.finoAl));
        if (!limite || !limite->isValid()) {
            if (errore)
                *errore = u"La data \"Visualizza i lavori fino al\" non è una data valida"_s;
            return std::nullopt;
        }
        // Without the date of the step the work order is never in time.
        s.sql += f.stato == 2 ? u" AND KQ01_STATO = 'S' AND COALESCE(KQ01_D_EVASA, ?) <= ?"_s
                              : u" AND KQ01_STATO IN ('S', 'C') AND COALESCE(KQ01_D_VISITATA, ?) <= ?"_s;
        s.params << DbValue(QDate(2100, 1, 1)) << DbValue(limite->date());
    } else if (f.stato == 1) {
        s.sql += u" AND KQ01_STATO = 'A'"_s;
    } else if (f.stato == 4) {
        s.sql += u" AND KQ01_STATO IN ('S', 'A', 'C')"_s;
    }
    // Rows without the value first on both engines.
    static const char16_t *ordini[] = {u" ORDER BY CASE WHEN KQ01_CLIENTE IS NULL THEN 0 ELSE 1 END, KQ01_CLIENTE",
                                       u" ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 IS NULL THEN 0 ELSE 1 END, "
                                       "KQ01_COD_NUMERO_KQ02",
                                       u" ORDER BY CASE WHEN KQ01_DATA IS NULL THEN 0 ELSE 1 END, KQ01_DATA"};
    s.sql += QString::fromUtf16(ordini[f.ordine >= 0 && f.ordine < 3 ? f.ordine : 0]);
    return s;
}

LavorazioniDaFatturare::LavorazioniDaFatturare(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<GrigliaDati> LavorazioniDaFatturare::elenco(const FiltroDaFatturare &f)
{
    const QString titolo = u"Gestione lavorazioni da fatturare"_s;
    QString errore;
    const std::optional<SqlSelezione> s = sqlDaFatturare(Database::dialect(m_conn), f, &errore);
    if (!s) {
        msgBox(errore, Buttons::Ok, Icon::Warning, titolo);
        return std::nullopt;
    }
    std::optional<GrigliaDati> g = caricaGriglia(m_conn, *s, &errore);
    if (!g) {
        msgBox(u"Errore nella lettura delle lavorazioni: "_s + errore, Buttons::Ok, Icon::Critical, titolo);
        return std::nullopt;
    }
    // The engines spell the unaliased names differently: one caption set for both.
    g->colonne = colonneDaFatturare();
    return g;
}

bool LavorazioniDaFatturare::forzaStato(const ChiaveLavorazione &k, const QString &fatturata)
{
    const QString dispo = trimBlanks(k.dispo);
    if (dispo.isEmpty())
        return false;
    const bool fattura = fatturata != u"X"_s;
    const QString domanda = fattura ? u"Indico la lavorazione come già fatturata ?"_s
                                    : u"Indico la lavorazione come ancora da fatturare ?"_s;
    if (msgBox(domanda, Buttons::YesNo, Icon::None, u"Forza stato fatturazione"_s) != Answer::Yes)
        return false;
    // The line as the list shows it: blanks around its values are no part
    // of them, and a line without a processing code (a register line whose
    // choice was cancelled) is the one whose code box is empty. Trimmed, a
    // code no longer compares case-blind: both sides in small letters, so
    // that a line an importer wrote "d1 " is the list's D1. Of a work order
    // kept under both spellings, only the lines of the one the list read:
    // the other's line of the same progressive and code is another's.
    Transaction tx(m_conn);
    const std::optional<Query> q =
        tx.select(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = ? WHERE LOWER(TRIM(KQ05_CODNUMERO_KQ02)) = LOWER(?) "
                  "AND LOWER(COALESCE(TRIM(KQ05_COD_SPROVA), '')) = LOWER(?) "
                  "AND LOWER(COALESCE(TRIM(KQ05_COD_APROVA), '')) = LOWER(?) AND "_s
                      + condizioneSpellingDellaDispo(u"KQ05_CODNUMERO_KQ02"_s),
                  Params{DbValue(fattura ? u"X"_s : u""_s), testoDigitato(dispo),
                         testoDigitato(trimBlanks(k.progressivo)), testoDigitato(trimBlanks(k.codice))}
                      << parametriSpellingDellaDispo(k.dispo));
    // No line changed: another workstation deleted it since the list was read.
    if (q && q->rowsAffected() == 0)
        tx.fail(u"la lavorazione non è più nel registro"_s);
    if (!q || !tx.commit()) {
        msgBox(u"Stato di fatturazione non modificato: "_s + tx.lastError(), Buttons::Ok, Icon::Critical,
               u"Forza stato fatturazione"_s);
        return false;
    }
    return true;
}

} // namespace tz::lab
