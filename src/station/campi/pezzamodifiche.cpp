#include "pezzamodifiche.h"

#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"

namespace tz {

using namespace Qt::StringLiterals;

RisultatoApertura AperturaModifiche::esegui()
{
    CampiTarno &campi = m_c.campi();
    StationState &stato = m_c.st.stato;
    const bool noUpdtPrima = stato.NoUpdt;
    const auto ferma = [&](int fuoco) {
        stato.NoUpdt = noUpdtPrima;
        return RisultatoApertura{EsitoApertura::Fermata, fuoco};
    };
    // Whether the number asked for is the global one, read before anything
    // is asked: a zerirad.ini that stands but cannot be read is no file
    // without IdPezza, and a global number would open (and reprint) the
    // piece of that progressive.
    bool illeggibile = false;
    const bool generale =
        LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Zerirad"_s, u"IdPezza"_s) == u"generale";
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza): nessuna pezza è stata aperta."_s, Buttons::Ok,
               Icon::Warning);
        return {EsitoApertura::Fermata, 0};
    }
    // The piece shown gives way to the one chosen: what was typed on it
    // since its save is stored first, or nothing is opened. Field 0 holds
    // the command word now, not the work order that save stores under: the
    // piece's own is put back for it, and stays when the save does not go
    // through, so that a later F1 stores the piece where it belongs.
    if (m_c.agganci.salvaModifiche) {
        const QString parola = campi.testo(0);
        // As field 0 shows a work order, without an importer's blank after
        // the number: the save takes the piece's key from its row.
        const QString suaDispo = campi.riga(OrigineCampo::Pezza).value(u"KQ02_COD_NUMERO_KQ01"_s).trimmed();
        if (!suaDispo.isEmpty())
            campi.imposta(0, suaDispo);
        if (!m_c.agganci.salvaModifiche())
            return {EsitoApertura::Fermata, kFuocoNessuno};
        campi.imposta(0, parola);
    }
    stato.NoUpdt = true;
    const QString scelto = apriRicercaDispo(ricercaDispo(SceltaRicercaDispo{}));
    const QString numero = scelto.trimmed();
    if (numero.isEmpty()) {
        stato.NoUpdt = noUpdtPrima;
        return {};
    }
    campi.imposta(0, numero);
    // The search hands the code over as stored: of a number kept under both
    // spellings, two work orders, the key names the one chosen, which is
    // loaded and whose piece is opened (field 0 shows the number alone).
    const QString chiave = codiceDellaChiave(scelto);

    // The search hands the code over as stored, trimmed here: a work order
    // an importer stored with the one blank after its code is still there.
    Query q(connectionOrMain(m_c.st.connection));
    if (!q.exec(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s, codiceComeSalvato(numero))
        || !q.next()) {
        erroreDb(u"Impossibile leggere la disposizione."_s, q.lastError());
        return ferma(0);
    }
    if (q.value(0).isNull() || NullInTesto(q.value(0)) == u"0") {
        Domanda3(u"La scheda richiesta non esiste o risulta chiusa."_s, u"Ok"_s, QString(), QString());
        return ferma(0);
    }
    if (m_c.agganci.nascondiPannelloPezza)
        m_c.agganci.nascondiPannelloPezza();
    if (m_c.agganci.caricaDispo && !m_c.agganci.caricaDispo(chiave))
        return ferma(0);

    const std::optional<QString> scritto = PromptService::current().input(
        u"Inserisci il numero della pezza di cui vuoi ristampare il cartellino"_s);
    if (!scritto)
        return ferma(0);
    const std::optional<Amount> pezza = regional::readTypedAmount(*scritto);
    if (!pezza) {
        msgBox(u"Il dato deve essere numerico"_s);
        return ferma(0);
    }
    QString errore;
    // The piece of the work order loaded, by its key as its row stores it.
    const QString caricata =
        chiaveCaricata(campi.testo(0), m_c.st.dispo.dispo() ? m_c.st.dispo.dispo()->numero : chiave);
    if (m_c.agganci.caricaPezza && !m_c.agganci.caricaPezza(caricata, *pezza, generale, &errore)) {
        // A read that failed is no piece missing.
        if (!errore.isEmpty())
            erroreDb(u"Impossibile leggere la pezza."_s, errore);
        else
            msgBox(u"La pezza richiesta non esiste."_s);
        return ferma(0);
    }

    // The skew values as stored, into the entry fields the save reads.
    const int memorizzati[] = {211, 212, 213, 214, 215, 216, 217, 218, 329, 220};
    for (int k = 0; k < 10; ++k)
        campi.imposta(201 + k, campi.testo(memorizzati[k]));
    if (m_c.vista.blocca) {
        for (int i : CampiTarno::esistenti(11, 250))
            m_c.vista.blocca(i, false);
        for (int i : {22, 23, 36, 40, 41})
            m_c.vista.blocca(i, true);
    }
    if (m_c.agganci.entraInModifica)
        m_c.agganci.entraInModifica(campi.testo(11));
    // The fields show the piece as it is stored (its grade in the norm's
    // notation and its skew values written after the row): nothing typed yet
    // for a later start to save.
    campi.segnaPezzaRegistrata();
    stato.NoUpdt = false;
    m_c.stato.modifiche = true;
    return {EsitoApertura::Aperta, 24};
}

} // namespace tz
