#include "esegui.h"

#include "dispatch.h"
#include "esportazioni.h"
#include "frammenti.h"

#include "core/frmztgrid.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <QDir>

#include <exception>
#include <utility>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

// The three codes that are exports, not prints: true when the code was one
// (the run ends there, fragments and focus untouched).
bool codiceSpeciale(const QString &codice, SelezioneStampa &sel, int index, const ImpostazioniStampe &imp,
                    EsitoStampa &esito)
{
    if (codice == u"XLDWK"_s) {
        esito.runner = u"XLSWYKDWK_Click"_s;
        XLSWYKDWK_Click(sel, imp);
    } else if (codice == u"CSVVANTORA"_s) {
        esito.runner = u"cmdCsvVantora_Click"_s;
        cmdCsvVantora_Click(sel, index, imp);
    } else if (codice == u"XLSRI"_s) {
        esito.runner = u"cmdXLS_Click"_s;
        cmdXLS_Click(sel, imp);
    } else {
        return false;
    }
    return true;
}

bool g_messaggiAlChiamante = false;

void avviso(EsitoStampa &esito, const QString &testo)
{
    esito.ok = false;
    avvisa(esito, testo, Icon::Warning);
}

void esegui(SelezioneStampa &sel, int index, Profilo profilo, const ImpostazioniStampe &imp, EsitoStampa &esito,
            QString &passo)
{
    const QString codice = sel.codice();
    passo = u"impostazioni"_s;
    // The workplace's settings choose the piece number the ranges compare
    // and the layouts of many prints: a file that cannot be read would
    // print another selection, or another layout, as if it held no keys.
    if (imp.zeriradIlleggibile()) {
        avviso(esito, u"Impossibile leggere %1: la stampa, che dipende dalle sue impostazioni, non è stata "
                      "eseguita."_s.arg(QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))));
        return;
    }
    passo = u"filtri"_s;
    // Before anything reads a field: the exports too, and the packing-list
    // range below, which would take a refused upper number for a blank one.
    const QString erroreNumerico = erroreNumeri(sel, profilo);
    if (!erroreNumerico.isEmpty()) {
        avviso(esito, erroreNumerico);
        return;
    }
    passo = u"esportazione"_s;
    if (profilo == Profilo::Completo) {
        // The packing-list range is completed before anything else, the
        // exports included.
        intervalloPackingList(sel);
        if (codiceSpeciale(codice, sel, index, imp, esito))
            return;
    }

    passo = u"filtri"_s;
    const QString connessione = mainConnection();
    const Dialect dialect = Database::dialect(connessione);
    const QString erroreFiltri = costruisciFiltri(sel, imp, dialect, profilo);
    if (!erroreFiltri.isEmpty()) {
        avviso(esito, erroreFiltri);
        return;
    }

    passo = u"query"_s;
    if (!codiceNoto(codice, profilo)) {
        // Nothing is shown, with either button.
        avvisa(esito, u"Attenzione, occorre selezionare una stampa disponibile!"_s, Icon::Warning);
        esito.sconosciuto = true;
        // A form printing for another one is not on screen: its focus stays.
        esito.focusLista = profilo == Profilo::Completo && !sel.perAltroForm();
        return;
    }
    QueryStampa q;
    if (codice == u"MATCO"_s) {
        // Its query step prints by itself, on the delivery notes of the list.
        StampaGravl(sel, esito);
    } else {
        const CostruttoreQuery *costruttore = TabellaQuery::instance().trova(codice);
        if (!costruttore) {
            avviso(esito, u"La stampa "_s + codice + u" non è ancora disponibile."_s);
            return;
        }
        ContestoQuery ctx{sel, imp, dialect, connessione, profilo};
        q = (*costruttore)(ctx);
        if (!q.ok()) {
            avviso(esito, q.errore);
            return;
        }
        if (q.fermato)
            return; // the builder has told the user and done its own work
    }

    const QString sql = q.query.sql.trimmed();
    if (codice == u"RSTAG"_s || index == 1 || sql.isEmpty()) {
        passo = u"griglia"_s;
        if (!sql.isEmpty()) {
            esito.runner = u"frmZTgrid"_s;
            frmZTgrid::Apri(sel.voce, q.query.sql, u"ESCLUSIVO"_s, false, q.query.params);
        }
    } else {
        passo = u"stampa"_s;
        eseguiStampa(codice, profilo, sel, imp, q, esito);
    }
    esito.focusLista = profilo == Profilo::Completo && !sel.perAltroForm();
}

} // namespace

MessaggiAlChiamante::MessaggiAlChiamante() : m_prima(std::exchange(g_messaggiAlChiamante, true)) {}

MessaggiAlChiamante::~MessaggiAlChiamante()
{
    g_messaggiAlChiamante = m_prima;
}

void avvisa(EsitoStampa &esito, const QString &testo, Icon icona, const QString &titolo)
{
    esito.errore = testo;
    if (!g_messaggiAlChiamante)
        msgBox(testo, Buttons::Ok, icona, titolo);
}

EsitoStampa cmdEsegue_Click(SelezioneStampa &sel, int index, Profilo profilo, const ImpostazioniStampe &imp)
{
    EsitoStampa esito;
    QString passo;
    // One handler for the whole command: whatever step fails, the user is
    // told which one, and nothing more is printed.
    try {
        esegui(sel, index, profilo, imp, esito, passo);
    } catch (const std::exception &e) {
        esito.ok = false;
        avvisa(esito,
               u"Errore nella stampa "_s + sel.codice() + u" (passo: "_s + passo + u"): "_s + QString::fromUtf8(e.what()),
               Icon::Critical);
    }
    return esito;
}

} // namespace tz::stampe
