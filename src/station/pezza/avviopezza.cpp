#include "avviopezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/avviotarno.h"
#include "station/pezza/trovapezza.h"
#include "station/pezzamostrata.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// "###,##0.00": as the format pattern, a half cent goes away from zero.
QString avvioMetri(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

QString avvioMetriPannello(const std::optional<DbValue> &v)
{
    if (!v || v->isNull())
        return QString();
    return avvioMetri(NullInValuta(*v));
}

} // namespace

std::optional<LimiteMetri> limiteMetri(const QString &dispo, const QString &bloccoMetri, const QString &connection,
                                       bool *illeggibile)
{
    if (illeggibile)
        *illeggibile = false;
    const Amount blocco = NullInValuta(DbValue(bloccoMetri));
    if (!(blocco > Amount(0)))
        return std::nullopt;
    // The work order's pieces stored with the blank an importer leaves after
    // its number count too (once a piece: through the index). Of a number
    // kept under both spellings (two work orders, `dispo` naming one as its
    // row stores it), only that one's pieces and its own loaded metres.
    const std::optional<DbValue> sospese =
        RitornoChecked(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                           + u" AND KQ02_COD_PROG >= 7000 AND KQ02_COD_PROG < 8000"_s,
                       parametriPezzeDellaDispo(dispo), connection);
    const std::optional<DbValue> ispezionati =
        RitornoChecked(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo(),
                       parametriPezzeDellaDispo(dispo), connection);
    Params scheda = codiceComeSalvato(dispo);
    scheda << DbValue(codiceDellaChiave(dispo)) << DbValue(codiceDellaChiave(dispo));
    const std::optional<DbValue> caricati =
        RitornoChecked(u"SELECT KQ01_MT_CARICO AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s
                           + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"?"_s),
                       scheda, connection);
    if (!sospese || !ispezionati || !caricati) {
        if (illeggibile)
            *illeggibile = true;
        return std::nullopt;
    }
    LimiteMetri l;
    l.sospese = NullInLong(*sospese);
    l.ispezionati = NullInValuta(*ispezionati);
    l.limite = NullInValuta(*caricati) * (Amount(1) + *blocco.dividedBy(Amount(100)));
    l.superato = l.ispezionati > l.limite;
    return l;
}

PannelloQvdr pannelloQvdr(const QString &pezzaCliente, const QString &dispo, const DbValue &caricati,
                          const QString &connection)
{
    PannelloQvdr p;
    const std::optional<DbValue> annunciati =
        RitornoChecked(u"SELECT KQ21_METRI AS Ritorno FROM KQ21_PEZZEORIGINE WHERE "_s
                           + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s) + u" ORDER BY KQ21_ID"_s,
                       {pezzaCliente}, connection);
    const std::optional<DbValue> visitati = RitornoChecked(
        u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE "_s + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s),
        {pezzaCliente},
        connection);
    // The work order's pieces stored with the blank an importer leaves after
    // its number are its pieces too.
    const std::optional<DbValue> visitatiDispo = RitornoChecked(
        u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s,
        codiceComeSalvato(dispo), connection);
    // No row or Null counts 0 in a remainder; a read that failed leaves the
    // remainder empty: shown as the announced or loaded metres whole, it
    // would say that nothing was inspected.
    const auto resto = [](const std::optional<DbValue> &da, const std::optional<DbValue> &meno) {
        return da && meno ? avvioMetri(NullInValuta(*da) - NullInValuta(*meno)) : QString();
    };
    p.txtQVDR1 = avvioMetriPannello(annunciati);
    p.lblQvdrVisP = p.txtQVDR2 = avvioMetriPannello(visitati);
    p.txtQVDR3 = resto(annunciati, visitati);
    p.lblQVDR1 = avvioMetriPannello(caricati);
    p.lblQVDR2 = p.LblQvdrVisD = avvioMetriPannello(visitatiDispo);
    p.lblQVDR3 = resto(caricati, visitatiDispo);
    p.dichiaratiIgnoti = !annunciati;
    p.visitatiPezzaIgnoti = !visitati;
    p.visitatiDispoIgnoti = !visitatiDispo;
    return p;
}

AvvioPezza::AvvioPezza(ContestoStazione ctx, SchermoPezza &schermo, AgganciPezza &hook)
    : m_ctx(std::move(ctx)), m_schermo(schermo), m_hook(hook)
{
}

QString AvvioPezza::leggiZerirad(const QString &chiave) const
{
    return m_zerirad.value(u"Zerirad"_s, chiave);
}

bool AvvioPezza::leggiCimossa(const QString &nonFatto)
{
    // A TarnoZT.ini that stands but cannot be read is no station without a
    // selvedge printer: taken so, the counter would not be zeroed for it and
    // the piece would run unmarked, unsaid.
    const std::optional<bool> cimossa = cimossaImpostata();
    if (!cimossa) {
        msgBox(u"Impossibile leggere TarnoZT.ini ([StampaCimossa] NumeroPorta): "_s + nonFatto, Buttons::Ok,
               Icon::Warning, u"Attenzione!"_s);
        return false;
    }
    m_cimossa = *cimossa;
    return true;
}

bool AvvioPezza::cimossaPresente() const
{
    return m_cimossa;
}

void AvvioPezza::finisci(EsitoAvvioPezza e)
{
    m_inCorso = false;
    Fine fine = std::exchange(m_fine, {});
    if (fine)
        fine(e);
}

void AvvioPezza::azzeraVolte(int volte, std::function<void()> poi)
{
    if (volte <= 0 || !m_hook.azzeraContatore) {
        poi();
        return;
    }
    m_hook.azzeraContatore([this, volte, poi = std::move(poi)]() mutable { azzeraVolte(volte - 1, std::move(poi)); });
}

void AvvioPezza::passiAzzeramento(std::function<void()> poi, bool riporta)
{
    // 9. The start offset, the scale stopped.
    m_offset = Amount(0);
    m_schermo.TempoVisita = Amount(0);
    if (m_hook.chiudiPesa)
        m_hook.chiudiPesa();
    // 10. The metres run since the last piece. A taking up of a stored
    // piece counts from that piece's metres instead (they replace these).
    if (riporta && !m_schermo.pezzaVisibile && leggiZerirad(u"Continua"_s) == u"s") {
        const RiportoTraPezze r = riportoTraPezze(m_ctx.metri, m_ctx.metri.txtvalore2, m_ctx.metriContatore());
        m_offset = r.metri;
        if (!r.avviso.isEmpty())
            msgBox(r.avviso, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    }
    // 11. The second counter off, the main one zeroed three times.
    if (m_hook.timer2)
        m_hook.timer2(false);
    azzeraVolte(3, [this, poi = std::move(poi)] {
        // 12. The totals of the previous piece.
        m_ctx.stato.contaman = 0;
        m_ctx.stato.contasta = 0;
        m_schermo.txtPanN = u"0"_s;
        m_schermo.txtPanL = u"0"_s;
        if (m_hook.contaDifetti)
            m_hook.contaDifetti();
        m_ctx.stato.UltZan = -1;
        m_ctx.stato.nextzan = -1;
        m_ctx.stato.NoUpdt = true;
        m_ctx.metri.impostaAggiunti(NullInTesto(DbValue(m_offset)));
        m_ctx.stato.lblAppunti.clear();
        poi();
    });
}

RiportoTraPezze riportoTraPezze(const devices::ConteggioMetri &contatore, const QString &valore2,
                                const QString &valore)
{
    QString secondo = valore2, primo = valore;
    const Amount metriPezza = NullInValuta(DbValue(PuntoInVirgola(primo)));
    if (contatore.risponde() && contatore.lettoTraPezze())
        return {NullInValuta(DbValue(PuntoInVirgola(secondo))) - metriPezza, {}};
    if (contatore.risponde()) {
        // No reading yet since the end of the piece (started at once, a
        // networked read still under way). With no piece's metres shown
        // there is nothing to say.
        if (metriPezza.isZero())
            return {};
        return {Amount(), u"Il contatore non ha ancora letto i metri percorsi dalla fine della pezza precedente: non "
                          u"sono stati riportati sulla nuova pezza."_s};
    }
    // A counter that does not answer between pieces gives no metres run:
    // its figures are its last reading, or none at all.
    return {Amount(), u"Il contatore non risponde: i metri percorsi dalla fine della pezza precedente non sono stati "
                      u"riportati sulla nuova pezza."_s};
}

bool salvaModifichePezzaFinita(const ContestoStazione &ctx, const SchermoPezza &schermo, const AgganciPezza &hook,
                               const QString &fermato)
{
    // Typed into the fields, or a defect row taken away or changed, since
    // the save.
    const bool modificata = ctx.campi.pezzaModificata() || (hook.difettiModificati && hook.difettiModificati());
    if (schermo.cmdTaglia.left(10) == u"Fine Pezza" || !modificata)
        return true;
    const EsitoFinePezza esito = hook.finePezza ? hook.finePezza(false) : EsitoFinePezza::NonSalvata;
    if (esito == EsitoFinePezza::Salvata)
        return true;
    msgBox(fermato, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    return false;
}

bool AvvioPezza::salvaPezzaPrecedente()
{
    return salvaModifichePezzaFinita(
        m_ctx, m_schermo, m_hook,
        u"Le modifiche della pezza precedente non sono state salvate: la nuova pezza non è stata avviata."_s);
}

void AvvioPezza::avvia(Fine fine)
{
    if (m_inCorso)
        return;
    m_inCorso = true;
    m_fine = std::move(fine);
    // 1.
    m_ctx.stato.lblPezzaTemp.clear();
    m_schermo.NumProgStampaEtichetta = 0;
    m_nuoveBloccate = false;
    // 2. A closing is pending.
    if (m_ctx.stato.lblchiudi && *m_ctx.stato.lblchiudi != u"no") {
        finisci(EsitoAvvioPezza::Fermata);
        return;
    }
    // The settings of the start (the metre limit, the metres carried over,
    // the lists of the choice). A zerirad.ini that stands but cannot be
    // read is no file without them: taken so, the work order's metre limit
    // would let pieces through unsaid, and the metres the roll ran past the
    // last piece would be dropped. Nothing has moved yet.
    bool zeriradIlleggibile = false;
    m_zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    if (zeriradIlleggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] BloccoMetri, Continua, VediChiuse, IdPezza): la pezza "
               u"non è stata avviata."_s,
               Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        finisci(EsitoAvvioPezza::ImpostazioniIlleggibili);
        return;
    }
    if (!leggiCimossa(u"la pezza non è stata avviata."_s)) {
        finisci(EsitoAvvioPezza::ImpostazioniIlleggibili);
        return;
    }
    // The piece ended before and changed since its save ("Salva modifiche
    // (F1)" not pressed) is stored first, by the station's own save with its
    // checks and questions: before anything here empties the station, zeroes
    // the counter that save reads, or loads another piece into the fields
    // (the choice dialog's reopening). A save that does not go through stops
    // the start with the edits still on the screen.
    if (!salvaPezzaPrecedente()) {
        finisci(EsitoAvvioPezza::NonSalvata);
        return;
    }
    // Field 0 keeps the number as typed; the work order it names is the
    // number without the blanks after it, as the load found it.
    const QString dispo = codiceDigitato(m_ctx.campi.testo(0));
    // 3-5. The metre limit. Unread, the step is skipped as the others are,
    // but said: taken silently for no limit, it would let pieces through
    // that the work order's limit stops.
    bool limiteIlleggibile = false;
    const std::optional<LimiteMetri> l =
        limiteMetri(dispo, leggiZerirad(u"BloccoMetri"_s), m_ctx.connection, &limiteIlleggibile);
    if (limiteIlleggibile)
        msgBox(u"Impossibile leggere i metri della disposizione: il limite di metri non è stato verificato."_s,
               Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    if (l && l->superato) {
        if (l->sospese == 0) {
            const int16_t r = Domanda3(u"Non è possibile visitare altre pezze all'interno della disposizione corrente. "
                                       u"E' stato superato il limite di metri previsto. Come si desidera procedere?"_s,
                                       u"Cambia dispo"_s, u"Chiudi la dispo"_s, QString());
            if (r == 1) {
                m_ctx.stato.lblchiudi = dispo;
                if (m_hook.chiudiDispo)
                    m_hook.chiudiDispo();
                finisci(EsitoAvvioPezza::ChiusuraDispo);
                return;
            }
            if (r == 0) {
                m_ctx.stato.visita = false;
                m_ctx.stato.NoUpdt = true;
                if (m_hook.svuotaStazione)
                    m_hook.svuotaStazione();
                m_ctx.stato.NoUpdt = false;
                m_schermo.pezzaVisibile = true;
                finisci(EsitoAvvioPezza::CambioDispo);
                return;
            }
        } else {
            msgBox(u"E' stato superato il limite di metri previsto per la disposizione ma ci sono delle pezze in "
                   u"sospeso. Si prega di verificare le pezze sospese"_s,
                   Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
            m_nuoveBloccate = true;
        }
    }
    // 6-8. The piece label.
    const bool qvd = m_ctx.stato.qvd();
    if (qvd && !m_ctx.campi.testo(24).trimmed().isEmpty())
        m_schermo.lblpezza = m_ctx.campi.testo(24);
    if (m_ctx.stato.lblQAX == u"QAXs")
        m_ctx.stato.lblQAX = u"QAX"_s;
    // The first origin piece the customer announced: in the order of the
    // announcement, as an index or an update would otherwise choose it, and
    // differently on each engine; under the work order's number as an
    // importer stored it too. Unread, the label stays as it was: an empty
    // one would say that the customer announced none.
    if (m_schermo.lblpezza == u"---" || (m_schermo.lblpezza.isEmpty() && qvd)) {
        Query q(connectionOrMain(m_ctx.connection));
        if (q.exec(u"SELECT KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) "
                   u"ORDER BY KQ21_ID"_s,
                   codiceComeSalvato(dispo)))
            m_schermo.lblpezza = q.next() ? NullInTesto(q.value(0)) : QString();
        else
            erroreDb(u"Impossibile leggere le pezze di origine della disposizione."_s, q.lastError());
    }
    passiAzzeramento([this] { dopoAzzeramento(); }, true);
}

void AvvioPezza::dopoAzzeramento()
{
    // The acceptance is the piece's own, not the last one's: left ticked,
    // every piece after one the customer's profile accepted would be stored
    // accepted (and never wait for its export). The confirmation ticks it
    // again for that profile; a reopened piece reads its row.
    m_schermo.chkAccettata = false;
    // 13-14. The piece choice.
    m_dati = preparaScelta(m_ctx, m_schermo, m_nuoveBloccate, &m_zerirad);
    m_dati.lblqvdr = m_schermo.lblqvdr;
    m_dati.progressivoQvdr = m_schermo.lblqvdrProgressivo;
    m_dati.dispoQvdr = m_schermo.lblqvdrDispo;
    if (m_ctx.campi.testo(0) != u"TEST") {
        m_scelta = std::make_unique<SceltaPezza>(m_ctx, m_schermo, m_dati, m_hook);
        if (m_hook.mostraScelta)
            m_hook.mostraScelta(*m_scelta);
        m_schermo.lblqvdr = m_dati.lblqvdr;
        m_schermo.lblqvdrProgressivo = m_dati.progressivoQvdr;
        m_schermo.lblqvdrDispo = m_dati.dispoQvdr;
        if (!m_dati.completata) {
            finisci(EsitoAvvioPezza::SceltaMancante);
            return;
        }
    }
    // 15. One more zeroing before a selvedge printer, except for a reopening.
    if (m_ctx.stato.FrmNascosto != StatoPezza::Riapri && cimossaPresente())
        azzeraVolte(1, [this] { dopoScelta(); });
    else
        dopoScelta();
}

void AvvioPezza::dopoScelta()
{
    // 16. The customer's piece number drawn by the station.
    if (m_ctx.campi.testo(0) != u"TEST" && m_schermo.lblpezza.trimmed().isEmpty() && m_ctx.dispo.dispo()
        && m_ctx.dispo.dispo()->cliente.ATTCONT == u"A") {
        QString errore;
        const QString cliente = NullInTesto(m_ctx.dispo.dispo()->campo(u"KQ01_CLIENTE"_s));
        const std::optional<QString> n = m_hook.numeroCliente ? m_hook.numeroCliente(cliente, &errore)
                                                              : prossimoNumeroCliente(cliente, m_ctx.connection, &errore);
        if (n)
            m_schermo.lblpezza = *n;
        else
            erroreDb(u"Impossibile assegnare il numero pezza del cliente."_s, errore);
    }
    completa();
}

void AvvioPezza::completa()
{
    // 17. The selvedge message.
    if (cimossaPresente() && m_hook.inviaCimossa)
        m_hook.inviaCimossa();
    // 18. The remaining metres of the Qvd mode.
    if (m_ctx.stato.qvd()) {
        const QString dispo = codiceDigitato(m_ctx.campi.testo(0));
        // The load as the work order holds it: none shows empty.
        const DbValue caricati = m_ctx.dispo.dispo() ? m_ctx.dispo.dispo()->campo(u"KQ01_MT_CARICO"_s) : DbValue();
        // The customer piece is the one the work order was found by: the
        // label may still name the piece shown before (field 24).
        const QString pezza = m_ctx.stato.txtQVDR4;
        if (m_hook.mostraPannelloQvdr)
            m_hook.mostraPannelloQvdr(pannelloQvdr(pezza, dispo, caricati, m_ctx.connection));
        m_schermo.lblpezza = pezza;
        m_schermo.lblmt = avvioMetriPannello(caricati);
        if (dispo.trimmed().isEmpty()) {
            msgBox(u"Lettura non valida"_s);
            m_ctx.campi.imposta(0, QString());
            finisci(EsitoAvvioPezza::LetturaNonValida);
            return;
        }
        m_ctx.campi.imposta(0, dispo);
    }
    // 19. Field reactions on, the clocks started.
    m_ctx.stato.NoUpdt = false;
    if (m_hook.avviaTempi)
        m_hook.avviaTempi();
    // 20.
    m_schermo.pezzaVisibile = true;
    m_schermo.chksospAbilitato = false;
    ArmaPezza arma;
    arma.riaperta = m_ctx.stato.FrmNascosto == StatoPezza::Riapri;
    // 22. A reopened suspended piece has its defects counted from the other end.
    if (arma.riaperta) {
        const Norma *norma = m_ctx.dispo.dispo() ? &m_ctx.dispo.dispo()->norma : nullptr;
        if (NullInValuta(DbValue(m_ctx.campi.testo(10))) >= Amount(7000) && (!norma || norma->flag2 != u"N")
            && m_hook.inverti)
            m_hook.inverti();
    } else {
        m_schermo.txtNDif = u"0"_s;
    }
    // 23. The previous piece, open for changes until now, is closed (its
    // edits were stored at the start, salvaPezzaPrecedente).
    if (m_schermo.cmdTaglia.left(10) != u"Fine Pezza") {
        m_schermo.cmdTaglia = SchermoPezza::captionFinePezza();
        for (int i = 11; i <= 250; ++i)
            m_schermo.blocchi.insert(i, true);
        arma.bloccaCampi = true;
        if (m_hook.timer1)
            m_hook.timer1(true);
    }
    // A new piece starts from clean fields: the counts, points, grade and
    // "Sospesa" of the piece shown before are not this one's, and its save
    // would carry the old values into the new row. Done with the change reactions off (the
    // emptying is no typing: no points 0 from no counts); a reopened piece
    // shows its own row.
    if (!arma.riaperta) {
        const bool reazioniSpente = std::exchange(m_ctx.stato.NoUpdt, true);
        m_ctx.campi.svuotaPezza();
        m_ctx.stato.NoUpdt = reazioniSpente;
        m_schermo.chksosp = false;
    }
    // 24.
    QString inizio = m_ctx.metriContatore();
    m_ctx.stato.lblinizio = PuntoInVirgola(inizio);
    arma.lblinizio = m_ctx.stato.lblinizio;
    // 26-27.
    if (!arma.riaperta && m_hook.svuotaDifetti)
        m_hook.svuotaDifetti();
    if (m_hook.contaDifetti)
        m_hook.contaDifetti();
    if (m_hook.svuotaDifettiAperti)
        m_hook.svuotaDifettiAperti();
    // 28. The width sliders.
    const Amount utile = NullInValuta(DbValue(m_ctx.campi.testo(55)));
    const Amount altezza = NullInValuta(DbValue(m_ctx.campi.testo(2)));
    if (utile > Amount(0))
        arma.massimoLarghezza = int(utile.toInteger());
    else if (altezza > Amount(0))
        arma.massimoLarghezza = int(altezza.toInteger());
    // 29. The position pointer back to the start.
    m_schermo.puntatoreLeft = 0;
    m_ctx.stato.DIFFPESO = false;
    if (m_hook.ptProvvisori)
        m_hook.ptProvvisori();
    // 31.
    m_schermo.lblWyk.clear();
    if (m_hook.timer1)
        m_hook.timer1(true);
    if (m_hook.arma)
        m_hook.arma(arma);
    finisci(EsitoAvvioPezza::Avviata);
}

void AvvioPezza::tagliaRiapri(Fine fine)
{
    if (m_inCorso)
        return;
    m_inCorso = true;
    m_fine = std::move(fine);
    // The settings its last steps read, before the piece is ended.
    if (!leggiCimossa(u"la pezza non è stata tagliata né riaperta."_s)) {
        finisci(EsitoAvvioPezza::ImpostazioniIlleggibili);
        return;
    }
    // 1. Ended and saved first; anything but a save stops here.
    const EsitoFinePezza esito = m_hook.finePezza ? m_hook.finePezza(false) : EsitoFinePezza::NonSalvata;
    if (esito != EsitoFinePezza::Salvata) {
        finisci(EsitoAvvioPezza::NonSalvata);
        return;
    }
    // 2.
    const QString testo = m_ctx.campi.testo(41);
    const Amount numero = NullInValuta(DbValue(testo));
    // A piece stored without a global number (another program's) is known
    // by the progressive its save wrote.
    const Amount progressivo = NullInValuta(DbValue(m_ctx.campi.testo(10)));
    m_ctx.stato.lblPezzaTemp = testo;
    // At the key the save wrote it under: the work order's number with the
    // blank after it an importer leaves, when the piece is stored so. By
    // field 0 alone, the work order's number kept under both spellings
    // would give back another piece at that progressive.
    const QString dispo = dispoPezzaMostrata(m_ctx.campi);
    // 3-10.
    passiAzzeramento([this, dispo, numero, progressivo] {
        TrovaPezza trova(m_ctx, m_schermo, m_hook);
        const bool trovata = numero.isZero() && progressivo > Amount()
                                 ? trova.perProgressivoSenzaNumero(dispo, progressivo, std::nullopt)
                                 : trova.perNumero(dispo, numero);
        if (!trovata) {
            msgBox(u"Impossibile riaprire la pezza appena salvata."_s, Buttons::Ok, Icon::Warning,
                   u"Attenzione!"_s);
            finisci(EsitoAvvioPezza::PezzaMancante);
            return;
        }
        applicaPezzaRiaperta(m_ctx, m_schermo, m_hook, trova.riga(), ModoRiapertura::Taglio);
        completa();
    });
}

void AvvioPezza::riapriRegistrata(const QString &dispo, Amount numero, LatoDifetti lato, Fine fine,
                                  Amount progressivo)
{
    if (m_inCorso)
        return;
    m_inCorso = true;
    m_fine = std::move(fine);
    if (!leggiCimossa(u"la pezza non è stata riaperta."_s)) {
        finisci(EsitoAvvioPezza::ImpostazioniIlleggibili);
        return;
    }
    m_ctx.stato.lblPezzaTemp.clear();
    passiAzzeramento([this, dispo, numero, lato, progressivo] {
        TrovaPezza trova(m_ctx, m_schermo, m_hook);
        const bool trovata = numero.isZero() ? trova.perProgressivoSenzaNumero(dispo, progressivo, lato)
                                             : trova.perNumeroSulLato(dispo, numero, lato);
        if (!trovata) {
            finisci(EsitoAvvioPezza::PezzaMancante);
            return;
        }
        // No question on the counter: the caller puts back the metres reached.
        applicaPezzaRiaperta(m_ctx, m_schermo, m_hook, trova.riga(), ModoRiapertura::Automatica);
        completa();
    });
}

bool AvvioPezza::pausaQvd(Fine fine)
{
    if (!m_ctx.stato.qvd())
        return false;
    if (m_schermo.pezzaVisibile || m_inCorso)
        return true;
    m_schermo.lblqvdr = m_ctx.campi.testo(41);
    // A piece stored without a global number (another program's) is known
    // by the progressive its save wrote, as the cut takes it up.
    m_schermo.lblqvdrProgressivo = NullInValuta(DbValue(m_schermo.lblqvdr)).isZero()
                                       ? NullInValuta(DbValue(m_ctx.campi.testo(10)))
                                       : Amount();
    m_schermo.lblqvdrDispo = m_schermo.lblqvdrProgressivo.isZero() ? QString() : dispoPezzaMostrata(m_ctx.campi);
    avvia([this, fine = std::move(fine)](EsitoAvvioPezza e) {
        // Only the piece just ended is turned end to end: when it could not
        // be reopened, a piece the operator then reopens by hand is taken
        // up as it is.
        if (e == EsitoAvvioPezza::Avviata && m_ctx.stato.FrmNascosto == StatoPezza::Riapri
            && m_dati.riapertaAutomatica) {
            if (m_hook.inverti)
                m_hook.inverti();
        } else {
            m_schermo.lblqvdr = u"QVDR"_s;
            m_schermo.lblqvdrProgressivo = Amount();
            m_schermo.lblqvdrDispo.clear();
        }
        if (fine)
            fine(e);
    });
    return true;
}

} // namespace tz
