#include "ingressi.h"

#include "campistampa.h"

#include "elencostampe.h"
#include "pagine.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "labels/stampacartellino.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"

#include <cmath>
#include <optional>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

std::optional<SelezioneStampa> g_completo;
std::optional<StatoRidotto> g_ridotto;
EseguiStampa g_esegui;

// Keeps what a run sends to its output instead of showing it; the first
// document is the one wanted.
class CatturaDocumento : public rpt::OutputSink {
public:
    void preview(const rpt::Document &doc) override { tieni(doc); }
    bool pdf(const rpt::Document &doc, const QString &, QString *) override
    {
        tieni(doc);
        return true;
    }
    bool spreadsheet(const rpt::Document &doc, const QString &, QString *) override
    {
        tieni(doc);
        return true;
    }
    bool print(const rpt::Document &doc, QString *) override
    {
        tieni(doc);
        return true;
    }
    std::optional<rpt::Document> documento;

private:
    void tieni(const rpt::Document &doc)
    {
        if (!documento)
            documento = doc;
    }
};

// The output set for the length of one call, whatever way it ends.
class UscitaPerUnaChiamata {
public:
    explicit UscitaPerUnaChiamata(rpt::OutputSink *sink) : m_prima(reports::setLauncherSink(sink)) {}
    ~UscitaPerUnaChiamata() { reports::setLauncherSink(m_prima); }
    UscitaPerUnaChiamata(const UscitaPerUnaChiamata &) = delete;
    UscitaPerUnaChiamata &operator=(const UscitaPerUnaChiamata &) = delete;

private:
    rpt::OutputSink *m_prima;
};

} // namespace

// ---- Default instances ----

SelezioneStampa &formCompleto(const ImpostazioniStampe &imp)
{
    if (!g_completo)
        g_completo = predefinitiStampeDispo(imp, QDate::currentDate());
    return *g_completo;
}

StatoRidotto &formRidotto(const ImpostazioniStampe &imp)
{
    if (!g_ridotto) {
        g_ridotto.emplace();
        caricaRidotto(*g_ridotto, imp, QDate::currentDate());
    }
    return *g_ridotto;
}

void scaricaFormCompleto()
{
    g_completo.reset();
}

void scaricaFormRidotto()
{
    g_ridotto.reset();
}

bool formCompletoCaricato()
{
    return g_completo.has_value();
}

bool formRidottoCaricato()
{
    return g_ridotto.has_value();
}

bool scegliVoceCompleta(SelezioneStampa &sel, const ImpostazioniStampe &imp, const QString &codice)
{
    for (const QString &v : elencoStampe(Profilo::Completo, imp)) {
        if (v.startsWith(codice, Qt::CaseInsensitive)) {
            // The captions and frames the click sets belong to the window,
            // which these callers never show.
            Aspetto aspetto;
            clickElenco(sel, aspetto, v, imp, QDate::currentDate());
            return true;
        }
    }
    return false;
}

// ---- The run ----

void impostaEsecuzione(EseguiStampa fn)
{
    g_esegui = std::move(fn);
}

EsitoStampa esegui(SelezioneStampa &sel, int index, Profilo profilo, const ImpostazioniStampe &imp)
{
    if (g_esegui)
        return g_esegui(sel, index, profilo, imp);
    return cmdEsegue_Click(sel, index, profilo, imp);
}

EsitoStampa eseguiRidotto(StatoRidotto &s, int index, const ImpostazioniStampe &imp)
{
    // The code a caller asked for wins over an entry chosen by hand; a code
    // the list does not offer leaves the selection as it was.
    trovaStampaRidotta(s, imp, QDate::currentDate());
    return esegui(s.sel, index, Profilo::Ridotto, imp);
}

// ---- Public members ----

EsitoStampa StampaEsterna(SelezioneStampa &sel, Profilo profilo, const ImpostazioniStampe &imp)
{
    return esegui(sel, 0, profilo, imp);
}

EsitoStampa stampascheda(SelezioneStampa &sel, Profilo profilo, const ImpostazioniStampe &imp)
{
    return StampaEsterna(sel, profilo, imp);
}

EsitoStampa StampaStampa(Profilo profilo, const ImpostazioniStampe &imp)
{
    EsitoStampa esito;
    if (profilo == Profilo::Ridotto) {
        StatoRidotto &s = formRidotto(imp);
        s.sel.lblRitorno = u"SI"_s;
        esito = eseguiRidotto(s, 0, imp);
        scaricaFormRidotto();
    } else {
        SelezioneStampa &sel = formCompleto(imp);
        sel.lblRitorno = u"SI"_s;
        esito = esegui(sel, 0, profilo, imp);
        scaricaFormCompleto();
    }
    return esito;
}

bool stampaddtri(const Frammento &query1)
{
    const QString classe = u"actRieDDT"_s;
    std::unique_ptr<rpt::Report> layout = FormRegistry::instance().createLayout(classe);
    if (!layout) {
        msgBox(u"Layout %1 non ancora disponibile"_s.arg(classe), Buttons::Ok, Icon::Warning);
        return false;
    }
    layout->dataControl.connectionString = mainConnection();
    layout->dataControl.source = query1.sql;
    layout->dataControl.params = query1.params;
    const rpt::RunResult r = rpt::runAndPreview(*layout, reports::launcherOutput());
    if (!r.ok) {
        msgBox(u"Riepilogo bolle emesse: stampa non riuscita (%1)"_s.arg(r.error), Buttons::Ok, Icon::Critical);
        return false;
    }
    return true;
}

Amount RieFoDicDispo(const SelezioneStampa &sel, const std::optional<QString> &fornitore,
                     const QString &connessione, QString *errore, bool *senzaDichiarati)
{
    if (senzaDichiarati)
        *senzaDichiarati = false;
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return Amount(0);
    };
    const IntervalloDate giorni = leggiIntervallo(sel, 46, u"Da Data"_s, 47, u"A Data"_s);
    if (!giorni.ok())
        return fallito(giorni.errore);
    const QString conn = connessione.isEmpty() ? mainConnection() : connessione;
    const Dialect d = Database::dialect(conn);
    Frammento data;
    if (sel.opzione(u"opdtddt"_s) == 0) {
        // A piece on no delivery note counts as dated 1 January 2000.
        data = traDate(u"N.KQ16_DATA"_s, giorni);
    } else {
        // The delivery date is kept as the text dd/mm/yyyy.
        data = Frammento(u"(SUBSTR(N.KQ16_DATAC, 7, 4) || SUBSTR(N.KQ16_DATAC, 4, 2) || SUBSTR(N.KQ16_DATAC, 1, 2) "
                         "BETWEEN ? AND ?)"_s,
                         {DbValue(giorni.da.toString(u"yyyyMMdd"_s)), DbValue(giorni.a.toString(u"yyyyMMdd"_s))});
    }
    // Each work order once, however many of its pieces and notes qualify.
    const Frammento f =
        Frammento(u"SELECT SUM(W.KQ01_MT_CARICO) AS Ritorno FROM KQ01_SCHEDE W WHERE W.KQ01_COD_NUMERO_KQ02 IN ("
                  "SELECT S.KQ01_COD_NUMERO_KQ02 FROM KQ02_PEZZE P "
                  "LEFT JOIN KQ01_SCHEDE S ON "_s
                  // The piece's work order, whichever keeps the blank an
                  // importer leaves after the code; of one kept under both
                  // spellings, the one the piece's code names exactly.
                  + inCodiceComeSalvato(u"S.KQ01_COD_NUMERO_KQ02"_s, u"P.KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s
                  + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"S.KQ01_COD_NUMERO_KQ02"_s,
                                     u"P.KQ02_COD_NUMERO_KQ01"_s)
                  + u" LEFT JOIN KQ04_PACKINGLIST L ON P.KQ02_NUM_PACKL_KQ04 = L.KQ04_NUM_PACKL_KQ02"_s
                  // The note's head by value: a list keeping "011" is note 11's.
                  + giunteTestaDellaBolla(d, u"L"_s, u"N"_s) + u"WHERE "_s)
        + data + u" AND "_s
        + intervalloClienti(d, u"S.KQ01_CLIENTE"_s, numeroCampo(sel, 0), numeroCampo(sel, 1))
        // The empty supplier is a text that must find its work orders
        // rather than bind as Null; the work orders without one are a row
        // of the report of their own.
        // The supplier also as kept with the importer's blank after it, as
        // the report's row gathers both; the empty one with those of blanks
        // only.
        + (!fornitore ? Frammento(u" AND S.KQ01_FORNITORE IS NULL)"_s)
           : fornitore->trimmed().isEmpty()
               ? Frammento(u" AND TRIM(S.KQ01_FORNITORE) = '')"_s)
               : Frammento(u" AND S.KQ01_FORNITORE IN (?, ?))"_s, codiceComeSalvato(*fornitore)));
    const QString &sql = f.sql;
    const Params &p = f.params;
    const std::optional<DbValue> v = RitornoChecked(sql, p, conn);
    if (!v)
        return fallito(u"Lettura dei metri del fornitore non riuscita."_s);
    if (senzaDichiarati)
        *senzaDichiarati = v->isNull();
    return NullInValuta(*v);
}

// ---- Callers of other areas ----

namespace {

// What a caller of another area prints on: the full form's default instance
// as the user (or the form's load) left it, copied. The caller's filters,
// print code and return flag go into the copy and last for its run only:
// the crate of a crate print must not narrow the next packing list's map
// or closure sheet, nor the list of a map the next crate print.
SelezioneStampa perUnaChiamata(const ImpostazioniStampe &imp)
{
    return formCompleto(imp);
}

} // namespace

EsitoStampa stampaCassa(const QString &cassa, const ImpostazioniStampe &imp)
{
    // No reset: the crate and the code on top of what the form holds, for
    // this run only (perUnaChiamata).
    SelezioneStampa sel = perUnaChiamata(imp);
    sel.setCampo(76, cassa);
    sel.lblRitorno = u"SI"_s;
    // A workplace without crate prints: the run says no print is chosen,
    // rather than printing the entry another caller left.
    if (!scegliVoceCompleta(sel, imp, u"PZCAS"_s))
        sel.voce = QString::fromUtf16(kNessunaStampa);
    return StampaEsterna(sel, Profilo::Completo, imp);
}

namespace {

// The defect list or map on the reduced form for the range of two of its
// fields (the piece range 21-22 or the work-order range 2-3), both ends
// given the same value. `dispo`: the work order the print is of, by its key
// as its row stores it (empty: the range as it stands), for this run only:
// of a number kept under both spellings, the twin's pieces are another
// work order's.
EsitoStampa difettiSulRidotto(int campoDa, int campoA, const QString &valore, const QString &dispo,
                              const ImpostazioniStampe &imp)
{
    const int16_t r = Domanda3(u"Seleziona la stampa da utilizzare"_s, u"Lista difetti"_s, u"Mappatura"_s, QString());
    StatoRidotto &s = formRidotto(imp);
    s.sel.setCampo(campoDa, valore.trimmed());
    s.sel.setCampo(campoA, valore.trimmed());
    const QString prima = s.sel.dispoAperta;
    s.sel.dispoAperta = dispo;
    s.lblstampa = r == 0 ? u"DIFE1"_s : u"DIFEM"_s;
    const EsitoStampa esito = eseguiRidotto(s, 0, imp);
    formRidotto(imp).sel.dispoAperta = prima;
    return esito;
}

EsitoStampa difettiDellaPezza(const QString &numero, const QString &dispo, const ImpostazioniStampe &imp)
{
    return difettiSulRidotto(21, 22, numero, dispo, imp);
}

// Why the work order cannot be printed (empty when it can): none given,
// none stored under that code, or none of its pieces inspected yet.
// `chiave` gets the work order the number names, by its key as its row
// stores it: the one of the spelling given, else the one with the blank
// after it an importer leaves.
QString dispoNonStampabile(const QString &dispo, QString *chiave)
{
    if (dispo.isEmpty())
        return u"Indicare dopo /ShowPz il numero della disposizione da stampare."_s;
    const QString conn = mainConnection();
    Query q(conn);
    if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                codiceComeSalvato(dispo) << DbValue(dispo)))
        return u"Lettura della disposizione %1 non riuscita. (%2)"_s.arg(dispo, q.lastError());
    if (!q.next())
        return u"La disposizione %1 non esiste: nessuna stampa."_s.arg(dispo);
    *chiave = codiceDellaChiave(testoComeSalvato(q.value(0)));
    // Its pieces under either spelling of the code, as the print finds
    // them; of a number kept under both spellings, not the twin's.
    Query p(conn);
    if (!p.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo(),
                parametriPezzeDellaDispo(*chiave))
        || !p.next())
        return u"Lettura delle pezze della disposizione %1 non riuscita. (%2)"_s.arg(dispo, p.lastError());
    if (NullInTesto(p.value(0)) == u"0")
        return u"La disposizione %1 non ha pezze: nessuna stampa."_s.arg(dispo);
    return {};
}

} // namespace

EsitoStampa stampaDifettiPezza(const QString &numero, const ImpostazioniStampe &imp)
{
    EsitoStampa esito;
    esito.ok = false;
    // The forms' piece field holds no piece yet: nothing to ask.
    const double globale = regional::leadingNumber(numero);
    if (globale <= 0)
        return esito;
    if (condizioneVale(CondizioneVoce::IdPezza, imp))
        return difettiDellaPezza(numero, QString(), imp);
    // The caller shows the piece's global number, while this workplace's
    // reduced form reads its piece range as progressives, of every work
    // order in its range: as such the number would name the pieces of other
    // work orders. The piece's own work order and progressive name it alone,
    // the work order for this run only.
    QString errore;
    const std::optional<labels::PezzaInElenco> pezza =
        globale == std::floor(globale) ? labels::pezzaInElencoUfficio(mainConnection(), qint64(globale), false, &errore)
                                       : std::optional<labels::PezzaInElenco>(labels::PezzaInElenco{});
    if (!pezza) {
        erroreDb(u"Lettura della pezza da stampare non riuscita."_s, errore);
        return esito;
    }
    if (pezza->numero.isEmpty()) {
        msgBox(u"La pezza %1 non esiste: nessuna stampa."_s.arg(numero.trimmed()), Buttons::Ok, Icon::Information,
               u"Stampa difetti"_s);
        return esito;
    }
    const QString dispo = pezza->dispo;
    const QString progressivo = QString::number(NullInValuta(DbValue(pezza->numero)).toInteger());
    StatoRidotto &s = formRidotto(imp);
    const QString da = s.sel.campo(2), a = s.sel.campo(3);
    s.sel.setCampo(2, dispo);
    s.sel.setCampo(3, dispo);
    // The work order by the key the piece's row keeps: of a number kept
    // under both spellings, the twin's piece of the same progressive is
    // another work order's.
    esito = difettiDellaPezza(progressivo, pezza->chiave, imp);
    StatoRidotto &dopo = formRidotto(imp);
    dopo.sel.setCampo(2, da);
    dopo.sel.setCampo(3, a);
    return esito;
}

void stampaMappaDaComando(const QString &argomento, const ImpostazioniStampe &imp)
{
    // The argument is a work order, printed whole; one that cannot be
    // printed is said so rather than printed as an empty page. Of a number
    // kept under both spellings it names the one without the blank, whose
    // pieces alone are checked and printed.
    const QString dispo = argomento.trimmed();
    QString chiave;
    const QString motivo = dispoNonStampabile(dispo, &chiave);
    if (motivo.isEmpty())
        difettiSulRidotto(2, 3, dispo, chiave, imp);
    else
        msgBox(motivo, Buttons::Ok, Icon::Information, u"Stampa difetti"_s);
    // The switch's one job is this print: the program ends with it.
    ShellService::current().endProgram();
}

EsitoStampa stampaMappaPackingList(const QString &numeroLista, const QString &annoLista,
                                   const ImpostazioniStampe &imp)
{
    SelezioneStampa sel = perUnaChiamata(imp);
    sel.setCampo(23, numeroLista);
    sel.setCampo(24, numeroLista);
    // The full form takes the list range within "anno PL": a list of another
    // year (a reprint in January, a year typed on the form earlier) would
    // otherwise print the pieces of the list of that number in that year.
    if (!annoLista.trimmed().isEmpty())
        sel.setCampo(97, annoLista.trimmed());
    sel.setCampo(26, u"2"_s);
    scegliVoceCompleta(sel, imp, u"DIFEM"_s);
    sel.scheda = 5;
    sel.setOpzione(u"optStatoDispo"_s, 0);
    sel.lblRitorno = u"SI"_s;
    return StampaEsterna(sel, Profilo::Completo, imp);
}

std::optional<rpt::Document> schedaDifetti(const QString &codice, const QString &numero,
                                           const ImpostazioniStampe &imp, QString *errore)
{
    SelezioneStampa &sel = formCompleto(imp);
    sel.setCampo(2, numero.trimmed());
    sel.setCampo(3, numero.trimmed());
    if (!scegliVoceCompleta(sel, imp, codice))
        return std::nullopt;
    // The range of one number takes both spellings of it: of a work order
    // kept under both, two work orders, the sheet the customer is mailed is
    // of the one checked alone, named as its row stores it.
    sel.multiDispo = true;
    sel.lstDispo = {numero};
    CatturaDocumento cattura;
    EsitoStampa esito;
    {
        // The check is in the middle of its mailing: no message stops it,
        // the reason goes back with the missing document.
        UscitaPerUnaChiamata uscita(&cattura);
        MessaggiAlChiamante messaggi;
        esito = StampaStampa(Profilo::Completo, imp);
    }
    if (!cattura.documento && errore)
        *errore = esito.errore;
    return cattura.documento;
}

} // namespace tz::stampe
