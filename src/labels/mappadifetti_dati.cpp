// Gathering the data of a defect map, and the maps' entry points.
#include "mappadifetti.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"

using namespace Qt::StringLiterals;

namespace tz::labels {

namespace {

// A field of the piece as the operator typed it, as the grading and the
// label's own map read it: a keypad point is the decimal comma ("148.5"
// is 148,5, not 1485); a field that is no number reads 0.
double mappaValore(const QString &testo) { return regional::readTypedNumber(testo).value_or(0.0); }

// The spelling of the work order the piece is kept under: of the code as
// given (codiceDellaChiave) when the piece, or with no piece row its
// defects, stand there; else of the other spelling when they stand there;
// else the code as given. `pezza`: a piece row stands at it. nullopt when
// it cannot be read.
struct SpellingPezza {
    QString codice;
    bool pezza = false;
};
std::optional<SpellingPezza> spellingPezzaMappa(const QString &codice, int progressivo, const QString &connection)
{
    const QString comeDato = codiceDellaChiave(codice);
    // The piece's own row, else (no piece row) its defects.
    const QString ricerche[] = {
        u"SELECT KQ02_COD_NUMERO_KQ01 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) "
        "AND KQ02_COD_PROG = ? ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
        u"SELECT KQ03_COD_NUMERO_KQ02 AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?) "
        "AND KQ03_COD_PROG = ? ORDER BY CASE WHEN KQ03_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
    };
    for (const QString &sql : ricerche) {
        const std::optional<DbValue> letta = RitornoChecked(
            sql, codiceComeSalvato(comeDato) + Params{DbValue(progressivo), DbValue(comeDato)}, connection);
        if (!letta)
            return std::nullopt;
        if (!letta->isNull())
            return SpellingPezza{testoComeSalvato(*letta), &sql == &ricerche[0]};
    }
    return SpellingPezza{comeDato, false};
}

} // namespace

QString idPezzaPostazione(bool *illeggibile)
{
    return LeggiIniTutto(pathZeriradIni(), illeggibile).value(u"Zerirad"_s, u"IdPezza"_s);
}

DatiMappa raccogliDatiMappa(const SorgenteMappa &s, const ProfiloMappa &profilo, const QString &connection,
                            QString *errore)
{
    DatiMappa d;
    // Which number heads the map is not known: no map, rather than one
    // headed with the short id where the workplace prints the piece number.
    // A map without a heading reads no IdPezza, and is drawn whatever the
    // file holds.
    if (s.idPezzaIlleggibile && profilo.intestazione) {
        if (errore)
            *errore = u"lettura delle impostazioni della postazione (zerirad.ini, [Zerirad] IdPezza) non riuscita"_s;
        return d;
    }
    d.progressivo = NullInIntero(DbValue(s.progressivo));
    d.metriLordi = mappaValore(s.metriLordi);
    d.metriLordiTesto = s.metriLordi;
    d.larghezzaTesto = mappaValore(s.altezzaPezza) > 0 ? s.altezzaPezza : s.altezzaTotale;
    d.larghezza = mappaValore(d.larghezzaTesto);
    d.larghezzaUtile1 = mappaValore(s.altezzaUtile1);
    d.larghezzaUtile2 = mappaValore(s.altezzaUtile2);
    d.articolo = s.articolo;
    d.pezza = s.idPezza == u"generale"_s ? s.numeroPezza : s.idCorto;
    d.colonnaTaglia = s.indiceLingua >= 0 ? s.indiceLingua + 1 : 1;
    d.legenda = profilo.legendaItaliana ? s.legenda : s.legenda2;
    // Nothing is read for a map that will not be drawn.
    if (d.progressivo <= 0 || d.larghezza <= 0 || d.metriLordi <= 0)
        return d;

    // The work order as handed over or with the one blank an importer
    // leaves after its code, on the work order and its defects alike. Kept
    // under both spellings it is two work orders: the piece is the one of
    // the spelling given, the other's only when the given one has none.
    const std::optional<SpellingPezza> pezza = spellingPezzaMappa(s.dispo, d.progressivo, connection);
    if (!pezza) {
        if (errore)
            *errore = u"Pezza della disposizione non letta"_s;
        return d;
    }
    const QString chiave = pezza->codice;
    const Params dispo{DbValue(chiave)};
    if (profilo.didascalieLingua) {
        const std::optional<DbValue> letta =
            RitornoChecked(u"SELECT KQ01_LINGUA AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                           "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
                           codiceComeSalvato(chiave) + dispo, connection);
        if (!letta) {
            if (errore)
                *errore = u"Lingua della disposizione non letta"_s;
            return d;
        }
        const QString lingua = NullInTesto(*letta);
        d.lingua = lingua == u"1"_s ? 1 : lingua == u"2"_s ? 2 : lingua == u"3"_s ? 3 : 0;
    }

    std::vector<QString> gruppi, grafie;
    {
        // A row without its from metre (or size letter) comes first whatever
        // the engine's own order of Nulls, and rows alike in both come in the
        // order they were typed, as in the station's defect list, not in the
        // order the engine happens to keep them: every workstation draws the
        // same map. The rows are the piece's as its defect list has them
        // (condizioneDifettiDellaPezza): also those stored under the other
        // spelling where no piece of the progressive stands. With no piece
        // row to tell whose they are, those of the spelling found.
        const DbValue prog(d.progressivo);
        const QString dove =
            pezza->pezza ? condizioneDifettiDellaPezza() : u"KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s;
        const Params valori = pezza->pezza ? parametriDifettiDellaPezza(chiave, prog) : dispo + Params{prog};
        Query q(connectionOrMain(connection));
        if (!q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIMENSIONE, "
                    "KQ03_DIFORDA, KQ03_DIFORA FROM KQ03_DIFETTI WHERE "_s
                        + dove + u" ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_DIMENSIONE NULLS FIRST, KQ03_ID"_s,
                    valori)) {
            if (errore)
                *errore = q.lastError();
            return d;
        }
        while (q.next()) {
            RigaMappa r;
            r.codice = NullInTesto(q.value(0));
            grafie.push_back(testoComeSalvato(q.value(0)));
            gruppi.push_back(NullInTesto(q.value(1)));
            r.daMetri = NullInValuta(q.value(2)).toDouble();
            r.aMetri = NullInValuta(q.value(3)).toDouble();
            r.daTesto = NullInTesto(q.value(2));
            r.aTesto = NullInTesto(q.value(3));
            r.senzaDa = q.value(2).isNull();
            r.senzaA = q.value(3).isNull();
            r.dimensione = NullInTesto(q.value(4));
            r.difOrda = NullInValuta(q.value(5)).toDouble();
            r.difOra = NullInValuta(q.value(6)).toDouble();
            d.righe.push_back(r);
        }
    }
    // The kind of each defect by its group and code, matched as the table's
    // other readers find it (voceCodiceDifetto: no case; of a code kept
    // under both spellings, its own spelling's row, else the other's); no
    // row, or a value that is not a number, is kind 0. A marked code ("X" in front) is the kind
    // of its code; a code of the group beginning with X or R stays whole.
    for (size_t i = 0; i < d.righe.size(); ++i) {
        RigaMappa &r = d.righe[i];
        if (r.codice == u"ALT"_s || r.codice == u"RAP"_s)
            continue;
        const QString gruppo = gruppi[i].trimmed();
        bool letto = true;
        auto nellaTabella = [&](const QString &k) {
            const std::optional<DbValue> n = RitornoChecked(
                u"SELECT COUNT(*) AS Ritorno FROM KQ08_TABDIFETTI WHERE UPPER(RTRIM(KQ08_COD_DIF_KQ03)) = UPPER(?)"_s,
                {gruppo + k}, connection);
            letto = letto && n.has_value();
            return n && NullInIntero(*n) > 0;
        };
        const CodiceSenzaRetro c = codiceSenzaSegnoRetro(r.codice, nellaTabella);
        const QChar primo = r.codice.isEmpty() ? QChar() : r.codice.front().toUpper();
        r.codiceIntero = !c.segnato && (primo == u'R' || primo == u'X');
        // Of two rows alike once trimmed, the one the defect's own code
        // names (a code kept under both spellings is two codes, each with
        // its kind: a defect stored with the importer's blank is that
        // row's), else the first by the stored code, on every engine.
        const bool conSpazio = codiceDellaChiave(grafie[i]) != grafie[i].trimmed();
        const std::optional<DbValue> tipo = RitornoChecked(
            u"SELECT KQ08_TIPO AS Ritorno FROM KQ08_TABDIFETTI WHERE UPPER(RTRIM(KQ08_COD_DIF_KQ03)) = UPPER(?) "
            "ORDER BY CASE WHEN KQ08_COD_DIF_KQ03 = ? THEN 0 ELSE 1 END, KQ08_COD_DIF_KQ03"_s,
            {gruppo + c.codice, gruppo + c.codice + (conSpazio ? u" "_s : QString())}, connection);
        // A kind that cannot be read would draw the defect as a plain box.
        if (!letto || !tipo) {
            if (errore)
                *errore = u"Tipo del difetto %1 non letto"_s.arg(r.codice);
            return d;
        }
        r.tipo = NullInValuta(*tipo).toDouble();
    }
    return d;
}

namespace {

MappaEsito mappaDaSorgente(tz::draw::Canvas &canvas, const SorgenteMappa &s, const ProfiloMappa &p,
                           const QString &connection, const std::function<void()> &apriPagina = {})
{
    // A piece whose rows cannot be read would come out as a piece without
    // defects: nothing is drawn, and the reason goes back to the caller.
    QString errore;
    const DatiMappa dati = raccogliDatiMappa(s, p, connection, &errore);
    if (!errore.isEmpty()) {
        MappaEsito esito;
        esito.stato = StatoMappa::NonLetta;
        esito.messaggio = u"Mappa difetti non stampata: "_s + errore;
        return esito;
    }
    if (apriPagina) {
        if (const MappaEsito lasciata = esitoDeiDati(dati); !lasciata.drawn())
            return lasciata;
        apriPagina();
    }
    return disegnaMappa(canvas, dati, p);
}

} // namespace

MappaEsito MappaDifetti(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    return mappaDaSorgente(canvas, s, profili::stazione(), connection);
}

MappaEsito MappaDifetti(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection,
                        const std::function<void()> &apriPagina)
{
    return mappaDaSorgente(canvas, s, profili::stazione(), connection, apriPagina);
}

MappaEsito MappaDifettiOK(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    return mappaDaSorgente(canvas, s, profili::stazioneOK(), connection);
}

MappaEsito MappaDifettiItaliana(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    return mappaDaSorgente(canvas, s, profili::stazioneItaliana(), connection);
}

MappaEsito MappaDifettiTradotta(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    return mappaDaSorgente(canvas, s, profili::stazioneTradotta(), connection);
}

MappaEsito MappaDifettiRidotta(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    return mappaDaSorgente(canvas, s, profili::stazioneRidotta(), connection);
}

MappaEsito cmdMappaClick(tz::draw::Canvas &canvas, const SorgenteMappa &s, bool avvisa, const QString &connection)
{
    MappaEsito esito = mappaDaSorgente(canvas, s, profili::ufficio(), connection);
    // A piece without a width gets no map and no word; one without gross
    // metres has no scale along it, and that is told.
    if (avvisa && (esito.stato == StatoMappa::SenzaLunghezza || esito.stato == StatoMappa::NonLetta))
        msgBox(esito.messaggio, Buttons::Ok, Icon::Warning);
    return esito;
}

MappaEsito StampaMappaOK(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    return mappaDaSorgente(canvas, s, profili::ufficioOK(), connection);
}

namespace {

// The A4 map asks for an upright A4 sheet when no page is open yet.
void paginaA4(tz::draw::Canvas &canvas)
{
    if (canvas.paper().width <= 0)
        canvas.newPage(tz::draw::A4Portrait);
}

} // namespace

MappaEsito StampaMappaA4(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection)
{
    paginaA4(canvas);
    return mappaDaSorgente(canvas, s, profili::ufficioA4(), connection);
}

const ProfiloMappa &profiloMappaUfficio(MappaDelLayout mappa)
{
    switch (mappa) {
    case MappaDelLayout::MappaOK: return profili::ufficioOK();
    case MappaDelLayout::MappaA4: return profili::ufficioA4();
    case MappaDelLayout::Mappa:
    case MappaDelLayout::Nessuna: break;
    }
    return profili::ufficio();
}

MappaEsito disegnaMappaUfficio(tz::draw::Canvas &canvas, const DatiMappa &dati, MappaDelLayout mappa)
{
    if (mappa == MappaDelLayout::Nessuna)
        return {};
    if (mappa == MappaDelLayout::MappaA4)
        paginaA4(canvas);
    return disegnaMappa(canvas, dati, profiloMappaUfficio(mappa));
}

MappaDelLayout mappaDelLayout(const QString &valore)
{
    if (valore == u"MAPPA"_s)
        return MappaDelLayout::Mappa;
    if (valore == u"MAPPAOK"_s)
        return MappaDelLayout::MappaOK;
    if (valore == u"MAPPAA4"_s)
        return MappaDelLayout::MappaA4;
    return MappaDelLayout::Nessuna;
}

} // namespace tz::labels
