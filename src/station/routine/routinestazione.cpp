#include "station/routine/routinestazione.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/dispostazione.h"

#include <QLineEdit>

namespace tz {

using namespace Qt::StringLiterals;

std::optional<GestioneErrori> gestioneRoutine(QStringView routine)
{
    for (const VoceGestione &v : kGestioneRoutine)
        if (routine == QLatin1StringView(v.routine))
            return v.gestione;
    return std::nullopt;
}

EsecuzioneRoutine::EsecuzioneRoutine(QStringView routine)
    : m_gestione(gestioneRoutine(routine).value_or(GestioneErrori::Nessuna))
{
}

void EsecuzioneRoutine::fallito(const ErroreRoutine &e)
{
    if (m_gestione != GestioneErrori::RiprendiSuccessivo)
        throw e;
    if (!m_primo)
        m_primo = e;
}

void EsecuzioneRoutine::chiamata(const EsitoRoutine &e)
{
    if (e.errore != 0)
        fallito(ErroreRoutine{e.errore, e.dettaglio});
}

EsitoRoutine EsecuzioneRoutine::esito() const
{
    EsitoRoutine r;
    if (m_primo) {
        r.errore = m_primo->numero;
        r.dettaglio = m_primo->testo;
    }
    return r;
}

EsitoRoutine eseguiRoutine(QStringView nome, const std::function<void(EsecuzioneRoutine &)> &corpo)
{
    EsecuzioneRoutine ex(nome);
    try {
        corpo(ex);
    } catch (const ErroreRoutine &e) {
        return EsitoRoutine{false, e.numero, e.testo};
    }
    return ex.esito();
}

RoutineStazione::RoutineStazione(ContestoStazione &ctx, ProfiloRoutine profilo, AzioniStazione azioni)
    : m_ctx(ctx)
    , m_c(*ctx.controlli)
    , m_profilo(profilo)
    , m_azioni(std::move(azioni))
{
}

QString RoutineStazione::campo(int i) const
{
    m_c.richiediCampo(i);
    return m_ctx.campi.testo(i);
}

void RoutineStazione::impostaCampo(int i, const QString &t)
{
    m_c.richiediCampo(i);
    m_ctx.campi.imposta(i, t);
}

void RoutineStazione::bloccaCampo(int i, bool si, bool colora)
{
    m_c.richiediCampo(i);
    QLineEdit *t = m_c.campoWidget ? m_c.campoWidget(i) : nullptr;
    if (!t)
        return;
    t->setReadOnly(si);
    if (colora) {
        if (m_azioni.coloraCampo)
            m_azioni.coloraCampo(i, false);
        else
            Controllo(QString::number(i), t).colora(grigio());
    }
}

EsitoRoutine RoutineStazione::AddCM_Click()
{
    return eseguiRoutine(u"AddCM_Click", [this](EsecuzioneRoutine &ex) {
        if (ex.se([&] { return m_c.c("cmdCercaDife").visibile(); }) && m_azioni.cercaCod)
            m_azioni.cercaCod();
    });
}

EsitoRoutine RoutineStazione::cercadispo_Click()
{
    // Not during a piece: the piece start disables the button.
    return eseguiRoutine(u"cercadispo_Click", [this](EsecuzioneRoutine &ex) {
        const Controllo b = m_c.c("cmdRicerca");
        if (ex.se([&] { return b.visibile() && b.abilitato(); }) && m_azioni.ricercaDispo)
            m_azioni.ricercaDispo();
    });
}

EsitoRoutine RoutineStazione::ChiudiDispo_Click()
{
    return eseguiRoutine(u"ChiudiDispo_Click", [this](EsecuzioneRoutine &ex) {
        const Controllo b = m_c.c("cmdChiudiDispo");
        if (ex.se([&] { return b.visibile() && b.abilitato(); }) && m_azioni.chiudiDispoCorrente)
            m_azioni.chiudiDispoCorrente();
    });
}

EsitoRoutine RoutineStazione::cmdCambiaDispo_Click()
{
    return eseguiRoutine(u"cmdCambiaDispo_Click", [this](EsecuzioneRoutine &ex) {
        Controllo txtdif = m_c.c("txtdif");
        if (!askYesNo(u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione?"_s)) {
            ex.passo([&] { txtdif.fuoco(); });
            return;
        }
        const QString numero = m_azioni.sceltaCambiaDispo ? m_azioni.sceltaCambiaDispo()
                                                          : apriRicercaDispo(ricercaCambiaDispo());
        if (!numero.trimmed().isEmpty()) {
            if (m_profilo == ProfiloRoutine::Station) {
                // The whole work order changes, its customer and norm with
                // it; the piece under inspection stays, no new one starts.
                if (m_azioni.caricaDispo)
                    m_azioni.caricaDispo(numero);
            } else {
                // Only the work order on show changes: field 0 and the
                // DatDispo record. No piece moves, whatever the question said.
                ex.passo([&] { impostaCampo(0, numero); });
                ex.passo([&] {
                    const QString chiave = campo(0);
                    m_c.richiediDato(u"DatDispo"_s, u"KQ01_SCHEDE"_s);
                    Query q(connectionOrMain(m_ctx.connection));
                    if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {chiave}))
                        throw ErroreRoutine{3709, q.lastError()};
                    DatoControllo *d = m_c.dato(u"DatDispo"_s);
                    d->riga.reset();
                    if (q.next()) {
                        QHash<QString, DbValue> r;
                        for (int i = 0; i < q.columnCount(); ++i)
                            r.insert(q.columnName(i).toUpper(), q.value(i));
                        d->riga = r;
                    }
                });
            }
        }
        ex.passo([&] { txtdif.fuoco(); });
    });
}

EsitoRoutine RoutineStazione::AzzeraMaschera()
{
    return eseguiRoutine(u"AzzeraMaschera", [this](EsecuzioneRoutine &ex) {
        const ControlliStazione &c = m_c;
        if (m_profilo == ProfiloRoutine::OlderStation) {
            c.c("cmdTaglia").impostaTesto(u"Taglia Pezza (F1)"_s);
            Controllo sosp = c.c("chksosp");
            sosp.spunta(false);
            sosp.abilita(false);
            c.c("CmdStampaCart").mostra(false);
            c.c("cmdStartTarno").mostra(false);
            bloccaCampo(0, false, false);
            const int n = c.numeroCampi().value_or(CampiTarno::IndiceMassimo + 1);
            for (int i = 0; i < n; ++i)
                if (i != 42 && i != 43)
                    impostaCampo(i, QString());
            for (Controllo &b : c.gruppo(u"cmdInternav"_s))
                b.abilita(false);
            for (int i : {22, 23})
                bloccaCampo(i, true, true);
            Controllo txtdif = c.c("txtdif");
            txtdif.svuota();
            txtdif.abilita(false);
            c.c("cmdCercaDife").mostra(false);
            c.c("cmdRicerca").abilita(true);
            c.c("Timer1").ferma();
            c.c("txtValore").impostaTesto(u"00,00"_s);
            m_ctx.metri.impostaValore(u"00,00"_s);
            for (int k = 0; k < 3; ++k) {
                c.richiediLettore();
                if (m_azioni.resetLettore)
                    m_azioni.resetLettore();
            }
            c.c("listdif").svuota();
            c.c("listdifape").svuota();
            txtdif.colora(grigio());
            m_c.richiediCampo(0);
            if (QLineEdit *t = c.campoWidget ? c.campoWidget(0) : nullptr) {
                Controllo(u"txtCampo(0)"_s, t).colora(fuoco());
                t->setFocus();
            }
            c.c("cmdTaglia").mostra(false);
            return;
        }
        c.c("cmdTaglia").impostaTesto(u"Fine Pezza (F1)"_s);
        if (m_azioni.chiudiPesa)
            m_azioni.chiudiPesa();
        Controllo sosp = c.c("chksosp");
        sosp.spunta(false);
        sosp.abilita(false);
        c.c("CmdStampaCart").mostra(false);
        c.c("cmdSdoppia").mostra(false);
        c.c("cmdStartTarno").mostra(false);
        if (QLineEdit *t = c.campoWidget ? c.campoWidget(0) : nullptr)
            t->setEnabled(true);
        // The fields the form numbers up to 240; operator and station stay.
        for (int i = 0; i <= 240; ++i)
            if (i != 42 && i != 43)
                m_ctx.campi.imposta(i, QString());
        c.c("DDispo").svuota();
        for (Controllo &b : c.gruppo(u"cmdInternav"_s))
                b.abilita(false);
        for (int i = 11; i <= 250; ++i)
            if (QLineEdit *t = c.campoWidget ? c.campoWidget(i) : nullptr)
                t->setReadOnly(true);
        for (int i : {22, 23})
            if (QLineEdit *t = c.campoWidget ? c.campoWidget(i) : nullptr) {
                t->setReadOnly(true);
                if (m_azioni.coloraCampo)
                    m_azioni.coloraCampo(i, false);
            }
        Controllo txtdif = c.c("txtdif");
        txtdif.svuota();
        txtdif.abilita(false);
        c.c("cmdCercaDife").mostra(false);
        c.c("cmdRicerca").abilita(true);
        c.c("Timer1").ferma();
        m_ctx.metri.impostaValore(u"0,00"_s);
        ex.chiamata(cmdResetCM_Click());
        c.c("listdif").svuota();
        c.c("listdescdif").svuota();
        c.c("listdifape").svuota();
        if (m_azioni.svuotaDifetti)
            m_azioni.svuotaDifetti();
        m_ctx.stato.PrimaALT = u"0"_s;
        txtdif.colora(grigio());
        if (QLineEdit *t = c.campoWidget ? c.campoWidget(0) : nullptr) {
            if (m_azioni.coloraCampo)
                m_azioni.coloraCampo(0, true);
            t->setFocus();
        }
        c.c("cmdTaglia").mostra(false);
    });
}

EsitoRoutine RoutineStazione::cmdResetCM_Click(std::function<void()> poi)
{
    return eseguiRoutine(u"cmdResetCM_Click", [&](EsecuzioneRoutine &ex) {
        if (m_profilo == ProfiloRoutine::OlderStation) {
            // The older zeroing: the timer on at the end whatever it was,
            // three resets without a pause.
            Controllo timer = m_c.c("Timer1");
            timer.ferma();
            ex.chiamata(cmdAzz_Click());
            m_c.c("txtValore").impostaTesto(u"000,00"_s);
            m_ctx.metri.impostaValore(u"000,00"_s);
            for (int k = 0; k < 3; ++k) {
                m_c.richiediLettore();
                if (m_azioni.resetLettore)
                    m_azioni.resetLettore();
            }
            timer.avvia();
            if (poi)
                poi();
            return;
        }
        // The zeroing begins with "Azzera": the relay goes off with the
        // added metres (the counter's zeroing clears those itself).
        if (m_azioni.releSpento)
            m_azioni.releSpento();
        if (!m_c.haLettore() || !m_azioni.azzeraContatore) {
            // No counter to zero: the metres shown still go back to zero.
            m_ctx.metri.azzera();
            m_ctx.metri.dimenticaLetture();
            m_ctx.metri.impostaValore(u"0,00"_s);
            if (m_azioni.azzerato)
                m_azioni.azzerato();
            if (poi)
                poi();
            return;
        }
        m_azioni.azzeraContatore(std::move(poi));
    });
}

EsitoRoutine RoutineStazione::cmdAzz_Click()
{
    return eseguiRoutine(u"cmdAzz_Click", [this](EsecuzioneRoutine &) {
        if (m_profilo == ProfiloRoutine::OlderStation) {
            // The older one: no relay.
            m_c.c("txtAddMetri").impostaTesto(u"00,00"_s);
            m_ctx.metri.impostaAggiunti(u"00,00"_s);
            return;
        }
        m_ctx.metri.azzera();
        if (m_azioni.releSpento)
            m_azioni.releSpento();
    });
}

EsitoRoutine RoutineStazione::cmdAd50_Click(int index)
{
    return eseguiRoutine(u"cmdAd50_Click", [&](EsecuzioneRoutine &ex) {
        if (m_profilo == ProfiloRoutine::Station) {
            if (!m_ctx.metri.ad50(index))
                m_ctx.stato_(u"Mt. aggiunti \"%1\" non è un numero: nulla cambiato"_s.arg(m_ctx.metri.txtAddMetri));
            return;
        }
        Controllo add = m_c.c("txtAddMetri");
        std::optional<Amount> valore;
        ex.passo([&] {
            QString t = add.testo().trimmed();
            const std::optional<Amount> a = Amount::fromDecimalString(VirgolaInPunto(t));
            if (!a)
                throw ErroreRoutine{13, u"Type mismatch"_s};
            valore = *a;
        });
        if (!valore)
            return; // not a number: the field keeps its text
        const Amount nuovo = index != 0 ? *valore + Amount::fromRaw(Amount::Scale / 2)
                                        : *valore - Amount::fromRaw(Amount::Scale / 2);
        ex.passo([&] {
            add.impostaTesto(NullInTesto(DbValue(nuovo)));
            m_ctx.metri.impostaAggiunti(add.testo());
        });
    });
}

EsitoRoutine RoutineStazione::Timer1_Timer()
{
    return eseguiRoutine(u"Timer1_Timer", [this](EsecuzioneRoutine &) {
        if (m_profilo == ProfiloRoutine::OlderStation) {
            m_c.richiediLettore();
            m_c.c("txtValore").testo();
        }
        if (m_azioni.poll)
            m_azioni.poll(1);
    });
}

EsitoRoutine RoutineStazione::Timer2_Timer()
{
    return eseguiRoutine(u"Timer2_Timer", [this](EsecuzioneRoutine &) {
        if (m_profilo == ProfiloRoutine::OlderStation) {
            m_c.richiediLettore();
            m_c.c("txtvalore2").testo();
        }
        if (m_azioni.poll)
            m_azioni.poll(2);
    });
}

EsitoRoutine RoutineStazione::AggiornaMetriDispo()
{
    return eseguiRoutine(u"AggiornaMetriDispo", [this](EsecuzioneRoutine &ex) {
        if (m_profilo == ProfiloRoutine::Station) {
            aggiornaMetriDispo(m_ctx);
            return;
        }
        // The older one walks the pieces of the work order in field 0,
        // suspended and scrap ones included, shows the sum in field 23 and
        // gives it to the work order's record without saving it.
        std::optional<QList<DbValue>> righe;
        ex.passo([&] {
            const QString numero = campo(0);
            DatoControllo *d = m_c.dato(u"DatPezze2"_s);
            if (!d)
                throw ErroreRoutine{ErroreOggettoRichiesto, u"Object required (DatPezze2)"_s};
            d->tabella = u"KQ02_PEZZE"_s;
            Query q(connectionOrMain(m_ctx.connection));
            if (!q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {numero}))
                throw ErroreRoutine{3709, q.lastError()};
            QList<DbValue> v;
            while (q.next())
                v.append(q.value(0));
            righe = v;
        });
        Amount somma;
        if (righe)
            for (const DbValue &m : *righe)
                somma = somma + NullInValuta(m);
        const bool nessuna = !righe || righe->isEmpty();
        ex.passo([&] { impostaCampo(23, nessuna ? u"0"_s : NullInTesto(DbValue(somma))); });
        if (!righe)
            return; // the pieces could not be read: the record keeps its metres
        ex.passo([&] {
            m_c.richiediDato(u"DatDispo"_s, u"KQ01_SCHEDE"_s);
            DatoControllo *d = m_c.dato(u"DatDispo"_s);
            if (!d->riga)
                throw ErroreRoutine{3021, u"No current record (DatDispo)"_s};
            d->riga->insert(u"KQ01_MT_SPECULA"_s, DbValue(somma));
        });
    });
}

} // namespace tz
