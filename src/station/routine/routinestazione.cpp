#include "station/routine/routinestazione.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/difetti/cercadifetto.h"
#include "core/settings.h"
#include "station/dispostazione.h"
#include "station/pezza/avviopezza.h"
#include "workorders/statodispo.h"

#include <QDateTime>

#include <QLineEdit>
#include <QPalette>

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

Amount RoutineStazione::campoNumero(int i) const
{
    return regional::readTypedAmount(campo(i)).value_or(Amount());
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
        if (!ex.se([&] { return m_c.c("cmdCercaDife").visibile(); }))
            return;
        // The menu entry runs the code-ordered search of the routines' own
        // state, unless the host has a search of its own.
        if (m_azioni.cercaCod)
            m_azioni.cercaCod();
        else
            ex.chiamata(cmdCercaCod_Click());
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
        if (!ex.se([&] { return b.visibile() && b.abilitato(); }))
            return;
        if (m_azioni.chiudiDispoCorrente)
            m_azioni.chiudiDispoCorrente();
        else
            ex.chiamata(ChiudiDispoCorrente());
    });
}

EsitoRoutine RoutineStazione::cmdCambiaDispo_Click()
{
    return eseguiRoutine(u"cmdCambiaDispo_Click", [this](EsecuzioneRoutine &ex) {
        Controllo txtdif = m_c.c("txtdif");
        // A plain Yes / No box, no icon.
        if (msgBox(u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione?"_s, Buttons::YesNo)
            != Answer::Yes) {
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
                // A work order that cannot be read is said, and field 0 goes
                // back to the number of the one still on show.
                std::optional<QString> prima;
                ex.passo([&] {
                    prima = campo(0);
                    impostaCampo(0, numero);
                });
                ex.passo([&] {
                    const QString chiave = campo(0);
                    m_c.richiediDato(u"DatDispo"_s, u"KQ01_SCHEDE"_s);
                    Query q(connectionOrMain(m_ctx.connection));
                    // The number as chosen, and with or without the blank an
                    // importer leaves after it: a number handed back trimmed
                    // still finds a work order stored so. The row chosen, as
                    // the search hands its number back, comes first: of a
                    // work order kept under both spellings (two work orders)
                    // the twin is not loaded in its place.
                    if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                                "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                                codiceComeSalvato(chiave) << DbValue(codiceDellaChiave(chiave)))) {
                        erroreDb(u"Impossibile leggere la disposizione."_s, q.lastError());
                        if (prima)
                            impostaCampo(0, *prima);
                        throw ErroreRoutine{3709, q.lastError()};
                    }
                    DatoControllo *d = m_c.dato(u"DatDispo"_s);
                    d->riga.reset();
                    if (q.next()) {
                        QHash<QString, DbValue> r;
                        for (int i = 0; i < q.columnCount(); ++i)
                            r.insert(q.columnName(i).toUpper(), q.value(i));
                        d->riga = r;
                    }
                    // Found or not: the boxes bound to DatDispo show what it
                    // now holds, never the work order before.
                    if (m_c.datoCaricato)
                        m_c.datoCaricato(u"DatDispo"_s);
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
            // Readings before the zeroing no longer stand for the roll.
            m_ctx.metri.dimenticaLetture();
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
            const std::optional<Amount> a = regional::readTypedAmount(add.testo());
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
    if (m_profilo == ProfiloRoutine::Station)
        return eseguiRoutine(u"Timer1_Timer", [this](EsecuzioneRoutine &) {
            if (m_azioni.poll)
                m_azioni.poll(1);
        });
    return pollContatore(u"Timer1_Timer", true);
}

EsitoRoutine RoutineStazione::LeggiContametri()
{
    return pollContatore(u"LeggiContametri", false);
}

EsitoRoutine RoutineStazione::LeggiContametri2()
{
    return pollSecondo(u"LeggiContametri2");
}

EsitoRoutine RoutineStazione::FinePezzaSeAttiva()
{
    return eseguiRoutine(u"FinePezzaSeAttiva", [this](EsecuzioneRoutine &ex) {
        const Controllo b = m_c.c("cmdTaglia");
        if (b.visibile() && b.abilitato())
            ex.chiamata(TagliaPezza());
    });
}

namespace {

// The hundredths in characters 3 to 7 of an "SCD" answer; a point there is
// the counter's decimal separator and reads as the comma.
Amount letturaScd(const QString &risposta)
{
    QString cifre = risposta.mid(2, 5);
    return NullInValuta(DbValue(PuntoInVirgola(cifre))) * Amount::fromRaw(100);
}

// The added metres as typed, read as every typed number is (a point alone
// the keypad's decimal comma, points before a comma thousands); a text
// that is no number adds nothing.
Amount metriAggiunti(const Controllo &add)
{
    return regional::readTypedAmount(add.testo()).value_or(Amount());
}

} // namespace

EsitoRoutine RoutineStazione::pollContatore(QStringView nome, bool didascalia)
{
    return eseguiRoutine(nome, [this, didascalia](EsecuzioneRoutine &) {
        m_c.richiediLettore();
        const RispostaLettore l = m_azioni.caricaLettore ? m_azioni.caricaLettore() : RispostaLettore{};
        Controllo valore = m_c.c("txtValore");
        Controllo add = m_c.c("txtAddMetri");
        auto aggiunti = [&] { return metriAggiunti(add); };
        auto scrivi = [&](const QString &t) {
            valore.impostaTesto(t);
            m_ctx.metri.impostaValore(t);
        };
        const QString risposta = l.inputString.trimmed();
        if (l.versione == u"SCD") {
            if (didascalia)
                m_ctx.stato_(u"1-SCD: ["_s + risposta + u']');
            const QString prima = valore.testo();
            const Amount lettura = letturaScd(l.inputString);
            const QString nuovo = risposta.size() == 9 ? NullInTesto(DbValue(aggiunti() + lettura)) : QString();
            scrivi(lettura != Amount() ? nuovo : prima);
        } else if (l.versione == u"Regis") {
            // The counter answers with a decimal point. Whether it read
            // anything, and the answer's sign, go by the number the answer
            // begins with: an answer with something after its number is
            // refused by its size, never taken as a reading of 0.
            if (regional::leadingNumber(risposta) == 0) {
                scrivi(NullInTesto(DbValue(aggiunti())));
            } else {
                const QString r = TogliAcapo(l.inputString);
                const double v = regional::leadingNumber(r);
                if ((r.startsWith(u'-') && r.size() == 8 && v < 0) || (v > 0 && r.size() == 7)) {
                    QString t = r.trimmed();
                    scrivi(NullInTesto(DbValue(aggiunti() + NullInValuta(DbValue(PuntoInVirgola(t))))));
                }
            }
        } else if (!l.inputValue.trimmed().isEmpty()) {
            // A reading with a decimal point reads as one with a comma.
            QString v = l.inputValue;
            scrivi(NullInTesto(DbValue(aggiunti() + NullInValuta(DbValue(PuntoInVirgola(v))))));
        } else {
            // No reading: the added metres alone, read as everywhere above
            // (a point typed in them is their decimal comma, never a
            // thousands point that would show 2.50 as 250 metres).
            scrivi(NullInTesto(DbValue(aggiunti())));
        }
        // The display completed to two decimals.
        const QString t = valore.testo().trimmed();
        if (t.size() >= 3 && t.at(t.size() - 3) == u',')
            return;
        scrivi(valore.testo() + (t.size() >= 2 && t.at(t.size() - 2) == u',' ? u"0"_s : u",00"_s));
    });
}

EsitoRoutine RoutineStazione::Timer2_Timer()
{
    if (m_profilo == ProfiloRoutine::Station)
        return eseguiRoutine(u"Timer2_Timer", [this](EsecuzioneRoutine &) {
            if (m_azioni.poll)
                m_azioni.poll(2);
        });
    return pollSecondo(u"Timer2_Timer");
}

EsitoRoutine RoutineStazione::pollSecondo(QStringView nome)
{
    return eseguiRoutine(nome, [this](EsecuzioneRoutine &) {
        m_c.richiediLettore();
        const RispostaLettore l = m_azioni.caricaLettore ? m_azioni.caricaLettore() : RispostaLettore{};
        Controllo valore2 = m_c.c("txtvalore2");
        Controllo add = m_c.c("txtAddMetri");
        auto aggiunti = [&] { return metriAggiunti(add); };
        const QString risposta = l.inputString.trimmed();
        // A reading is noted on the counter as the station's own poll notes
        // it: the next piece start carries the metres between pieces over
        // only from one taken since the counter was zeroed.
        if (!risposta.isEmpty() && l.versione == u"SCD") {
            if (risposta.size() != 9)
                return;
            const Amount letti = letturaScd(l.inputString);
            m_ctx.metri.registraLetturaTraPezze(letti);
            valore2.impostaTesto(NullInTesto(DbValue(aggiunti() + letti)));
        } else if (l.inputValue.trimmed().isEmpty()) {
            valore2.impostaTesto(NullInTesto(DbValue(aggiunti())));
        } else {
            QString v = l.inputValue;
            const Amount letti = NullInValuta(DbValue(PuntoInVirgola(v)));
            m_ctx.metri.registraLetturaTraPezze(letti);
            valore2.impostaTesto(NullInTesto(DbValue(aggiunti() + letti)));
        }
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
        std::optional<QString> numero;
        ex.passo([&] {
            // The work order as the cut stores its pieces, its number
            // without the blanks around it, and as an importer leaves it,
            // with one blank after it: both are its pieces. But of a work
            // order kept under both spellings (two work orders) the one on
            // show, by its number as DatDispo stores it, sums its own
            // spelling's pieces, never its twin's.
            numero = campo(0).trimmed();
            QString chiave = *numero;
            if (const DatoControllo *d = m_c.dato(u"DatDispo"_s); d && d->riga)
                for (auto it = d->riga->cbegin(); it != d->riga->cend(); ++it)
                    if (it.key().compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) == 0)
                        chiave = chiaveCaricata(campo(0), testoComeSalvato(it.value()));
            m_c.interroga(u"DatPezze2"_s, u"KQ02_PEZZE"_s);
            Query q(connectionOrMain(m_ctx.connection));
            if (!q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                            + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s),
                        codiceComeSalvato(chiave) << parametriSpellingDellaDispo(chiave)))
                throw ErroreRoutine{3709, q.lastError()};
            QList<DbValue> v;
            while (q.next())
                v.append(q.value(0));
            // A failure met at a piece ends the walk as the last one does:
            // the sum of the pieces before it is not the work order's.
            if (letturaInterrotta(q))
                throw ErroreRoutine{3709, q.lastError()};
            righe = v;
        });
        // Pieces that could not be read are not a work order without
        // pieces: the field and the record keep the metres they showed.
        if (!righe)
            return;
        // The sum is the metres of the work order in field 0. A DatDispo
        // holding another one (on the laboratory form field 0 is the
        // laboratory order's number, DatDispo the work order inspected)
        // keeps its own metres, and so does field 23 beside it: they never
        // show another work order's as its. A record without its number has
        // none to hold against.
        bool altra = false;
        ex.passo([&] {
            const DatoControllo *d = m_c.dato(u"DatDispo"_s);
            if (!d || !d->riga)
                return;
            for (auto it = d->riga->cbegin(); it != d->riga->cend(); ++it)
                if (it.key().compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) == 0) {
                    const QString mostrata = NullInTesto(it.value()).trimmed();
                    if (mostrata.compare(*numero, Qt::CaseInsensitive) != 0) {
                        altra = true;
                        throw ErroreRoutine{3021, u"DatDispo: la disposizione %1, non %2"_s.arg(mostrata, *numero)};
                    }
                }
        });
        if (altra)
            return;
        Amount somma;
        for (const DbValue &m : *righe)
            somma = somma + NullInValuta(m);
        const bool nessuna = righe->isEmpty();
        ex.passo([&] { impostaCampo(23, nessuna ? u"0"_s : NullInTesto(DbValue(somma))); });
        // No pieces: the record keeps its metres. The older routine zeroes
        // them through a data control neither host carries, so a work order
        // without pieces only shows 0.
        if (nessuna)
            return;
        ex.passo([&] {
            m_c.richiediDato(u"DatDispo"_s, u"KQ01_SCHEDE"_s);
            DatoControllo *d = m_c.dato(u"DatDispo"_s);
            if (!d->riga)
                throw ErroreRoutine{3021, u"No current record (DatDispo)"_s};
            d->riga->insert(u"KQ01_MT_SPECULA"_s, DbValue(somma));
        });
    });
}

EsitoRoutine RoutineStazione::cmdCercaCod_Click()
{
    return cercaDifetto(true);
}

EsitoRoutine RoutineStazione::cmdCercaDife_Click()
{
    return cercaDifetto(false);
}

EsitoRoutine RoutineStazione::cercaDifetto(bool perCodice)
{
    return eseguiRoutine(perCodice ? u"cmdCercaCod_Click" : u"cmdCercaDife_Click", [&](EsecuzioneRoutine &ex) {
        QString codice;
        ex.passo([&] {
            const QString gruppo = NullInTesto(m_c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_GRUPPODIF"_s));
            // The station's search in its plain form: the small dialog, on
            // the code, never the alias.
            ModoCercaDifetto modo;
            modo.perCodice = perCodice;
            const RichiestaRicerca r = richiestaCercaDifetto(modo, gruppo);
            // The code as the station's own search takes it: without the
            // blank a code kept with one after it would put between the code
            // and its size letter.
            codice = (m_azioni.ricerca ? m_azioni.ricerca(r) : frmZTricerca::Apri(r)).trimmed();
        });
        if (codice.isEmpty())
            return;
        Controllo txtdif = m_c.c("txtdif");
        ex.passo([&] { txtdif.impostaTesto(codice); });
        if (ex.se([&] { return !txtdif.testo().trimmed().isEmpty(); })) {
            const QString dim =
                PromptService::current().input(u"Inserire la dimensione del difetto (P,M,G)"_s).value_or(QString());
            ex.passo([&] { txtdif.impostaTesto(txtdif.testo() + dim.trimmed()); });
        }
        ex.passo([&] {
            txtdif.fuoco();
            txtdif.colora(fuoco());
        });
    });
}

EsitoRoutine RoutineStazione::cercadife_Click()
{
    return eseguiRoutine(u"cercadife_Click", [this](EsecuzioneRoutine &ex) {
        if (m_c.c("cmdCercaDife").visibile())
            ex.chiamata(cmdCercaDife_Click());
    });
}

EsitoRoutine RoutineStazione::cmdDelDife_Click()
{
    return eseguiRoutine(u"cmdDelDife_Click", [this](EsecuzioneRoutine &) {
        Controllo l = m_c.c("listdif");
        if (l.rigaCorrente() >= 0)
            l.togliRiga(l.rigaCorrente());
    });
}

EsitoRoutine RoutineStazione::cmdeldifape_Click()
{
    return eseguiRoutine(u"cmdeldifape_Click", [this](EsecuzioneRoutine &) {
        Controllo l = m_c.c("listdifape");
        if (l.rigaCorrente() >= 0)
            l.togliRiga(l.rigaCorrente());
    });
}

EsitoRoutine RoutineStazione::ChiudiDispoCorrente()
{
    return eseguiRoutine(u"ChiudiDispoCorrente", [this](EsecuzioneRoutine &ex) {
        if (Domanda3(u"Vuoi chiudere la disposizione corrente?"_s, u"Si"_s, u"No"_s, {}) != 0)
            return;
        m_c.richiediDato(u"DatDispo"_s, u"KQ01_SCHEDE"_s);
        DatoControllo &d = *m_c.dato(u"DatDispo"_s);
        if (!d.riga)
            throw ErroreRoutine{3021, u"No current record (DatDispo)"_s};
        // The piece cut last (the caption no longer "Taglia Pezza") is
        // saved with what was typed into its fields since, before the form
        // is reset over it: a failed write, or a refusal the operator does
        // not leave behind, closes nothing, the typing on show.
        if (const Controllo taglia = m_c.c("cmdTaglia");
            pezzaTagliata && taglia.presente() && taglia.testo().left(12) != u"Taglia Pezza") {
            if (!pezzaTagliataSalvataOLasciata())
                return;
        }
        // The row by its key as loaded: a number kept with the blank an
        // importer leaves after it is not another work order.
        const QString numero = testoComeSalvato(m_c.colonna(u"DatDispo"_s, u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s));
        const QDate oggi = QDate::currentDate();
        QHash<QString, DbValue> riga = *d.riga;
        // A record that does not carry the state has none to hold against.
        const std::optional<QString> statoMostrato =
            riga.contains(u"KQ01_STATO"_s) ? std::optional(letteraStato(riga.value(u"KQ01_STATO"_s))) : std::nullopt;
        const DbValue visitaMostrata = riga.value(u"KQ01_D_VISITATA"_s);
        // The state shown when the question was asked, read again under the
        // row's lock: an order another workstation invoiced (or otherwise
        // moved on) meanwhile is not dispatched again over it. The columns
        // written are the lifecycle's for a dispatch, by the row as stored:
        // an inspection date stored since the record was read stays, with
        // its time of day, and the 2001-01-01 the lists read as no date is
        // none. Where the stored row has none, the date the record shows is
        // the one written, or else today's.
        QString errore;
        std::optional<QString> statoOra; // none: the order is gone
        DbValue visitaScritta = visitaMostrata;
        {
            Transaction tx(connectionOrMain(m_ctx.connection));
            std::optional<Query> s = tx.selectForUpdate(
                u"SELECT KQ01_STATO, KQ01_D_VISITATA, KQ01_SALVA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                {numero});
            if (!s) {
                errore = tx.lastError();
            } else if (s->next()) {
                statoOra = letteraStato(s->value(0));
                if (!statoMostrato || *statoOra == *statoMostrato) {
                    const RigaStato registrata{s->value(0), s->value(1), s->value(2)};
                    RecordValues v = valoriTransizione(Transizione::ChiusuraEvasa, registrata, oggi);
                    if (dataVuota(registrata.dataVisitata) && !dataVuota(visitaMostrata))
                        setRecordValue(v, u"KQ01_D_VISITATA"_s, visitaMostrata);
                    visitaScritta = dataVuota(registrata.dataVisitata) ? recordValue(v, u"KQ01_D_VISITATA"_s)
                                                                       : registrata.dataVisitata;
                    const RecordResult r =
                        RecordWriter(u"KQ01_SCHEDE"_s).update(tx, v, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
                    if (!r.ok)
                        errore = r.error;
                    else if (!tx.commit())
                        errore = tx.lastError();
                    if (errore.isEmpty())
                        for (const auto &[colonna, valore] : v)
                            riga.insert(colonna.toUpper(), valore);
                }
            }
        }
        if (!errore.isEmpty()) {
            erroreDb(u"Impossibile chiudere la disposizione."_s, errore);
            throw ErroreRoutine{3146, errore};
        }
        // Deleted since it was loaded: nothing was closed, so the record on
        // show keeps its state and the form is not reset as after a close.
        // Said, or the operator's "Si" would seem to have closed it.
        if (!statoOra) {
            msgBox(u"La disposizione %1 non c'è più: è stata eliminata da un'altra postazione. Non è stata chiusa."_s.arg(
                       numero.trimmed()),
                   Buttons::Ok, Icon::Warning);
            throw ErroreRoutine{3021, u"No current record (DatDispo)"_s};
        }
        if (statoMostrato && *statoOra != *statoMostrato) {
            msgBox(u"La disposizione %1 è stata cambiata di stato da un'altra postazione mentre la domanda era aperta "
                   "(ora \"%2\"): non è stata chiusa."_s.arg(numero.trimmed(), *statoOra),
                   Buttons::Ok, Icon::Warning);
            return;
        }
        // The record on show takes the inspection date as stored.
        riga.insert(u"KQ01_D_VISITATA"_s, visitaScritta);
        d.riga = riga;
        ex.chiamata(AzzeraMaschera());
    });
}

EsitoRoutine RoutineStazione::cmdTaglia_Click(EsitoFinePezza *esito)
{
    EsitoFinePezza fine = EsitoFinePezza::NonSalvata;
    EsitoRoutine r;
    if (m_profilo == ProfiloRoutine::OlderStation) {
        // The older end of piece tells its caller nothing of what it stored.
        r = TagliaPezza();
    } else {
        r = eseguiRoutine(u"cmdTaglia_Click", [&](EsecuzioneRoutine &) {
            const bool prima = m_c.c("cmdTaglia").testo().left(10) == u"Fine Pezza"_s;
            if (prima && m_azioni.confermaMetri && !m_azioni.confermaMetri()) {
                m_c.c("txtdif").fuoco();
                return;
            }
            if (m_azioni.finePezza)
                fine = m_azioni.finePezza(prima);
        });
    }
    if (esito)
        *esito = fine;
    return r;
}

EsitoRoutine RoutineStazione::cmdStartTarno()
{
    if (m_profilo == ProfiloRoutine::Station)
        return eseguiRoutine(u"cmdStartTarno", [this](EsecuzioneRoutine &) {
            if (m_azioni.avviaPezza)
                m_azioni.avviaPezza();
        });
    return eseguiRoutine(u"cmdStartTarno", [this](EsecuzioneRoutine &ex) {
        const ControlliStazione &c = m_c;
        // Whether the roll goes on, read before anything moves. A
        // zerirad.ini that stands but cannot be read is no file without
        // "Continua": the counter zeroed below would lose the metres the
        // roll ran on past the last piece.
        bool illeggibile = false;
        const QString continua = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Zerirad"_s, u"Continua"_s);
        if (illeggibile) {
            msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] Continua): la pezza non è stata avviata."_s,
                   Buttons::Ok, Icon::Warning);
            return;
        }
        // The piece cut last (the caption still not "Taglia Pezza") is saved
        // with what was typed into its fields since, before anything of the
        // next piece moves: a failed write, or a refusal the operator does
        // not leave behind, keeps the station on it, the typing on show.
        if (pezzaTagliata && ex.se([&] { return c.c("cmdTaglia").testo().left(12) != u"Taglia Pezza"; })) {
            bool avanti = false;
            ex.passo([&] { avanti = pezzaTagliataSalvataOLasciata(); });
            if (!avanti)
                return;
        }
        Amount aggiunti;
        // "Continua": the piece goes on from the reading where the last one
        // stopped, while the piece frame is hidden; by the station's rule,
        // only from a reading taken since the counter was last zeroed.
        if (ex.se([&] {
                return continua == u"s" && !c.c("frmPezza").visibile();
            }))
            ex.passo([&] {
                const RiportoTraPezze r =
                    riportoTraPezze(m_ctx.metri, c.c("txtvalore2").testo(), c.c("txtValore").testo());
                aggiunti = r.metri;
                if (!r.avviso.isEmpty())
                    msgBox(r.avviso, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
            });
        ex.passo([&] { c.c("Timer2").ferma(); });
        for (int k = 0; k < 3; ++k)
            ex.chiamata(cmdResetCM_Click());
        ex.passo([&] {
            c.c("txtAddMetri").impostaTesto(NullInTesto(DbValue(aggiunti)));
            m_ctx.metri.impostaAggiunti(NullInTesto(DbValue(aggiunti)));
        });
        if (m_azioni.sceltaPezza)
            m_azioni.sceltaPezza();
        ex.passo([&] { c.c("frmPezza").mostra(true); });
        ex.passo([&] { c.c("chksosp").abilita(false); });
        ex.passo([&] {
            Controllo t = c.c("txtdif");
            t.abilita(true);
            t.colora(QPalette().color(QPalette::Base));
        });
        ex.passo([&] { c.c("cmdCercaDife").mostra(true); });
        ex.passo([&] { c.c("cmdTaglia").mostra(true); });
        ex.passo([&] { c.c("CmdStampaCart").mostra(false); });
        ex.passo([&] { c.c("cmdSdoppia").mostra(false); });
        ex.passo([&] { c.c("cmdStartTarno").mostra(true); });
        if (ex.se([&] { return c.c("cmdTaglia").testo().left(12) != u"Taglia Pezza"; }))
            ex.passo([&] { c.c("cmdTaglia").impostaTesto(u"Taglia Pezza (F1)"_s); });
        ex.passo([&] { c.c("cmdRicerca").abilita(false); });
        ex.passo([&] { bloccaCampo(0, true, false); });
        ex.passo([&] { c.c("txtdif").abilita(true); });
        ex.passo([&] { c.c("cmdCercaDife").mostra(true); });
        ex.passo([&] {
            QString t = c.c("txtValore").testo();
            c.c("lblinizio").impostaTesto(PuntoInVirgola(t));
        });
        ex.passo([&] {
            for (Controllo &b : c.gruppo(u"cmdInternav"_s))
                b.abilita(true);
        });
        ex.passo([&] { c.c("listdif").svuota(); });
        ex.passo([&] { c.c("listdifape").svuota(); });
        for (const char *nome : {"EncoderOrizzontale", "encoderorizzontale2"})
            ex.passo([&] {
                // The slider takes whole values, a half going to the even one:
                // a width of 150,7 is 151 across, its middle 75. The width is
                // read as the cut reads the piece's (campoNumero): one kept
                // with the keypad's point is that width, not ten times it.
                const Amount w = campoNumero(55);
                const bool largo = w > Amount();
                const int massimo = largo ? int(w.round(0).wholePart()) : 140;
                const int meta = largo ? int(roundDecimal(w.toDouble() / 2.0, 0, Rounding::HalfEven)) : 70;
                c.c(nome).impostaCursore(massimo, meta);
            });
        ex.passo([&] {
            auto *p = qobject_cast<QWidget *>(c.c("puntatore").oggetto());
            if (p && p->parentWidget())
                p->setGeometry(p->parentWidget()->width() / 2 - 25, p->y(), 50, p->height());
        });
        ex.passo([&] {
            c.richiediLettore();
            if (m_azioni.chiudiPorta)
                m_azioni.chiudiPorta();
        });
        ex.passo([&] { c.c("Timer1").avvia(); });
        ex.passo([&] { c.c("txtdif").fuoco(); });
    });
}

} // namespace tz
