/*
 * Runs the work-order lists from which an operator picks one code: orders without price or VAT
 * section, open orders, open orders with pieces, and a plain search. Each press builds a condition
 * with its bound values, wraps it in a search request and opens the dialog. The check lists pass
 * the chosen code to a callback, while ricercaDispo writes it into the parameter block. SQL text
 * and values travel together, so values must be appended in the order of their placeholders. A bad
 * date ends the press with a message before the dialog opens.
 */
#include "billing/verifiche.h"

#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"
#include "workorders/frmgesttarno.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A missing work-order or piece work date never passes a cut-off test.
const QDate kVerificheDataMancante(2000, 1, 1);

// With no parts the result is a condition true for every row, so it can still stand after WHERE.
QString verificheUnisci(const QStringList &parti)
{
    return parti.isEmpty() ? u"1=1"_s : parti.join(u" AND "_s);
}

// Text that does not parse and a result without a valid date both give nullopt, so callers have
// one failure to test.
std::optional<QDate> verificheData(const QString &testo)
{
    const auto d = regional::parseDateTime(testo.trimmed());
    if (!d || !d->date().isValid())
        return std::nullopt;
    return d->date();
}

QString verificheDataNonValida(const QString &campo)
{
    return u"La data del campo \"%1\" non è valida."_s.arg(campo);
}

// The engine of the main connection, which the dialogs run on.
Engine verificheEngine()
{
    return Database::engine(mainConnection());
}

QString verificheApriScelta(const RichiestaRicerca &r, const ApriSchedaFn &apri)
{
    // The number as the chosen row stores it: of a work order kept under
    // both spellings, the trimmed text would open its twin, and the
    // correction the list asks for would be typed into the wrong order.
    const QString scelto = codiceDellaChiave(frmZTricerca::Apri(r));
    // Without a callback the code is still returned, so a caller can use the list just to choose.
    if (!scelto.isEmpty() && apri)
        apri(scelto);
    return scelto;
}

} // namespace

// The form is local and is destroyed as soon as ApriScheda returns.
void apriSchedaDispo(const QString &codice)
{
    frmGestTarno f;
    f.ApriScheda(codice);
}

RichiestaRicerca richiestaElencoDispo(const QString &caption, const CondizioneSql &filtro, int16_t ditta)
{
    RichiestaRicerca r;
    r.pCaption = caption;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "
                "KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE FROM KQ01_SCHEDE"_s;
    // An empty filter becomes a true condition, which lists the orders without restriction.
    r.pWhere = filtro.vuota() ? u"1=1"_s : filtro.sql;
    r.pParametri = filtro.params;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = ditta;
    // This is the alias pSelect gives the code column; rename the two together.
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    return r;
}

// Index 0 selects orders whose price is null or zero, any other index those whose state is null or
// 'A'. Both share the date range and the optional VAT section. The start date is tested first, so
// with two bad dates the message names only "Da Data".
EsitoCondizione condizioneDispoSenzaPrezzi(const ParametriFattura &p, int indice, Engine engine)
{
    const Dialect d(engine);
    const auto da = verificheData(p.txtCampo[4]);
    if (!da)
        return {std::nullopt, verificheDataNonValida(u"Da Data"_s)};
    const auto a = verificheData(p.txtCampo[5]);
    if (!a)
        return {std::nullopt, verificheDataNonValida(u"A Data"_s)};
    CondizioneSql c;
    QStringList parti;
    parti << (indice == 0 ? u"COALESCE(KQ01_PREZZO, 0) = 0"_s : u"(KQ01_STATO IS NULL OR KQ01_STATO = 'A')"_s);
    // An undated order is compared as 1 January 2000, so a range from 01/01/2024 to 31/12/2024
    // leaves it out. The three placeholders take the fallback date, the start and the end, in that
    // order.
    parti << d.dateOnly(u"COALESCE(KQ01_DATA, ?)"_s) + u" BETWEEN ? AND ?"_s;
    c.params << DbValue(kVerificheDataMancante) << DbValue(*da) << DbValue(*a);
    const auto sezione = static_cast<long long>(regional::leadingNumber(p.txtCampo[12]));
    // A section of 0 or less adds no test, so orders of every section stay in. The value follows
    // the dates because its placeholder comes last.
    if (sezione > 0) {
        parti << u"KQ01_SezioneIva = ?"_s;
        c.params << DbValue(sezione);
    }
    c.sql = verificheUnisci(parti);
    return {c, {}};
}

CondizioneSql condizioneDispoSenzaSezIva()
{
    // Null and 0 both count as no section, and there is nothing to bind.
    return {u"COALESCE(KQ01_SezioneIva, 0) = 0"_s, {}};
}

CondizioneSql condizioneRicercaDispo(const ParametriFattura &p, Engine engine)
{
    // Code 0 means no customer was given and lifts the restriction; any other code is compared
    // with the column as a number, not as text.
    const auto cliente = static_cast<long long>(regional::leadingNumber(p.txtWizard[1]));
    if (cliente == 0)
        return {u"1=1"_s, {}};
    return {testoComeNumero(Dialect(engine), u"KQ01_CLIENTE"_s) + u" = ?"_s, {DbValue(cliente)}};
}

EsitoCondizione condizioneDispoAperteConPezze(const ParametriFattura &p, const FiltroFatturazione &f,
                                              Engine engine)
{
    // This press never unticks chkOpzNonCons: the box is read as it stands.
    FiltroFatturazione aperte = f;
    aperte.nonConsegnate = p.chkOpzNonCons;
    // Checked on the copy, so the test and the condition below see the same nonConsegnate value.
    const QString campo = campoDataNonValido(aperte, ProfiloFiltro::DisposizioniAperte);
    if (!campo.isEmpty())
        return {std::nullopt, verificheDataNonValida(campo)};
    CondizioneSql c = condizioneFatturazione(aperte, engine, ProfiloFiltro::DisposizioniAperte);
    // The grouping stands last: the search dialog keeps it after a typed condition.
    c.sql = (c.sql.isEmpty() ? u"1=1"_s : c.sql) +
            u" GROUP BY CG16_RAGSOANAG, KQ01_CLIENTE, KQ01_COD_NUMERO_KQ02, KQ01_MT_CARICO, KQ01_CLI_1, "
            "KQ01_ARTICOLO, KQ01_DATA"_s;
    return {c, {}};
}

// Lists one row per group of pieces, with the metres still to inspect: 1000 loaded and 350
// inspected give 650, and the figure turns negative when more was inspected than loaded. The
// select mixes SUM with plain columns, so the condition passed in must end with the GROUP BY that
// condizioneDispoAperteConPezze adds.
RichiestaRicerca richiestaDispoAperteConPezze(const CondizioneSql &condizione, int16_t ditta, Engine engine)
{
    const Dialect d(engine);
    RichiestaRicerca r;
    r.pCaption = u"Disposizioni ancora aperte ma con già delle pezze visitate"_s;
    r.pSelect =
        u"CG16_RAGSOANAG AS _ClienteCommittente, KQ01_COD_NUMERO_KQ02 AS CodiceDisposizione, "
        "KQ01_ARTICOLO AS _Articolo, COALESCE(KQ01_MT_CARICO, 0) AS _MtCaricati, "
        "SUM(KQ02_MT_LORDI) AS _TotMtVisitati, "
        "COALESCE(KQ01_MT_CARICO, 0) - COALESCE(SUM(KQ02_MT_LORDI), 0) AS _MtDaVisitare, "
        "KQ01_CLI_1 AS _CliFatturare, KQ01_CLIENTE AS _CodCliente, KQ01_COD_NUMERO_KQ02, KQ01_DATA "
        // The pieces are their work order's whether either keeps the blank an
        // importer leaves after the code; of one kept under both spellings,
        // each its own.
        "FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON %3 "
        "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
        "LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %2 "
        "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s.arg(testoComeNumero(d, u"KQ01_CLIENTE"_s))
            .arg(int(ditta))
            .arg(stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s));
    r.pWhere = condizione.sql;
    r.pParametri = condizione.params;
    r.pOrder = u"KQ01_CLIENTE, KQ01_CLI_1 NULLS FIRST, KQ01_ARTICOLO NULLS FIRST, KQ01_COD_NUMERO_KQ02"_s;
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"CodiceDisposizione"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"CodiceDisposizione"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    return r;
}

QString dispoAperteConPezze(const ParametriFattura &p, const FiltroFatturazione &f, const ApriSchedaFn &apri)
{
    // One engine value serves both the condition and the request, so their SQL is written in the
    // same dialect.
    const Engine e = verificheEngine();
    const EsitoCondizione c = condizioneDispoAperteConPezze(p, f, e);
    if (!c.condizione) {
        msgBox(c.errore, Buttons::Ok, Icon::Warning, u"Dati non validi"_s);
        return {};
    }
    return verificheApriScelta(richiestaDispoAperteConPezze(*c.condizione, globals().CodiceDitta, e), apri);
}

QString dispoSenzaPrezzi(const ParametriFattura &p, int indice, const ApriSchedaFn &apri)
{
    const EsitoCondizione c = condizioneDispoSenzaPrezzi(p, indice, verificheEngine());
    if (!c.condizione) {
        msgBox(c.errore, Buttons::Ok, Icon::Warning, u"Dati non validi"_s);
        return {};
    }
    const QString caption =
        indice == 0 ? u"Disposizioni senza indicazione del prezzo"_s : u"Disposizioni aperte"_s;
    return verificheApriScelta(richiestaElencoDispo(caption, *c.condizione, globals().CodiceDitta), apri);
}

QString dispoSenzaSezIva(const ApriSchedaFn &apri)
{
    return verificheApriScelta(richiestaElencoDispo(u"Disposizioni senza indicazione della sezione iva"_s,
                                                    condizioneDispoSenzaSezIva(), globals().CodiceDitta),
                               apri);
}

QString ricercaDispo(ParametriFattura &p, int indice)
{
    const RichiestaRicerca r = richiestaElencoDispo(
        u"Trova Disposizione"_s, condizioneRicercaDispo(p, verificheEngine()), globals().CodiceDitta);
    // Trimmed here because the code fills a text box and no card is opened from it.
    const QString scelto = frmZTricerca::Apri(r).trimmed();
    // Index 0 fills txtCampo[2] and index 1 txtCampo[3]; other indexes only return the code. An
    // empty choice leaves the box as it was.
    if (!scelto.isEmpty() && (indice == 0 || indice == 1))
        p.txtCampo[std::size_t(indice + 2)] = scelto;
    return scelto;
}

} // namespace tz
