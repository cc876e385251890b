#include "recuperopezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/difetti/inserimentodifetti.h"
#include "station/pezza/trovapezza.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kRecuperoNessuna = u"Nessuna pezza da recuperare"_s;

QString recuperoValore(const std::optional<Amount> &v)
{
    return testoValoreRiga(v.value_or(Amount()));
}

// What makes two rows the same defect: code and size, positions, side.
QString recuperoChiave(const RigaSulLato &r)
{
    const RigaDifetto d = RigaDifetto::leggi(r.riga);
    return QStringList{d.codice.toUpper(), recuperoValore(d.daMetri), recuperoValore(d.aMetri),
                       recuperoValore(d.daOrdito), recuperoValore(d.aOrdito), r.retro ? u"R"_s : u"F"_s}
        .join(u'|');
}

QString recuperoPezza(const QString &dispo, Amount progressivo)
{
    return u"La pezza "_s + regional::numberText(progressivo) + u" della dispo "_s + dispo.trimmed();
}

} // namespace

QList<RigaSulLato> righeRecupero(const DatiSalvaPezza &d)
{
    const RigheSulLato s = righeSulLoroLato(d.righe, d.lati, d.entrambiLati, d.retro);
    QList<RigaSulLato> out;
    for (qsizetype i = 0; i < s.righe.size(); ++i)
        out.append({s.righe.at(i), s.retro.value(i, d.retro)});
    return out;
}

QList<int> righeNonRegistrate(const QList<RigaSulLato> &righe, const QList<RigaSulLato> &registrate)
{
    QHash<QString, int> restanti;
    for (const RigaSulLato &r : registrate)
        ++restanti[recuperoChiave(r)];
    QList<int> out;
    for (int i = 0; i < righe.size(); ++i) {
        int &n = restanti[recuperoChiave(righe.at(i))];
        if (n > 0)
            --n;
        else
            out.append(i);
    }
    return out;
}

LatoDifetti latoRecupero(const DatiSalvaPezza &d)
{
    return d.entrambiLati ? LatoDifetti::Tutti : d.retro ? LatoDifetti::Retro : LatoDifetti::Fronte;
}

EsameRecupero esaminaRecupero(const DatiSalvaPezza &d, const QString &connection)
{
    EsameRecupero e;
    Query q(connectionOrMain(connection));
    if (!d.contrassegno.isEmpty()) {
        if (!q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_RECUPERO = ?"_s, {d.contrassegno}) || !q.next()) {
            e.errore = q.lastError();
            return e;
        }
        if (NullInValuta(q.value(0)) > Amount()) {
            e.stato = StatoRecupero::Registrata;
            return e;
        }
    }
    if (!d.registrata) {
        e.stato = StatoRecupero::Nuova;
        return e;
    }
    // By the global number: a piece renumbered since keeps it.
    const std::optional<RecordPezza> riga =
        leggiRigaPezza(d.dispo.trimmed(), u"KQ02_NUM_PEZZA"_s, d.registrata->numero, connection, &e.errore);
    if (!riga)
        return e;
    if (riga->isEmpty()) {
        e.stato = StatoRecupero::Assente;
        return e;
    }
    e.progressivo = NullInValuta(valoreRiga(*riga, u"KQ02_COD_PROG"_s));
    const std::optional<QList<RigaCaricata>> salvate =
        caricaRigheDifetti(d.dispo.trimmed(), e.progressivo, {FacciaDifetti::Tutte, false, false}, connection);
    if (!salvate) {
        e.errore = u"i difetti registrati della pezza non si possono leggere"_s;
        return e;
    }
    for (const RigaCaricata &r : *salvate) {
        const bool retro = r.lato.retro.value_or(false);
        if (d.entrambiLati || retro == d.retro)
            e.registrate.append({r.riga, retro});
    }
    const QList<RigaSulLato> righe = righeRecupero(d);
    e.nonRegistrate = righeNonRegistrate(righe, e.registrate);
    const bool stessa = versionePezza(valoreRiga(*riga, colonnaVersionePezza())) == d.registrata->versione
                        && e.progressivo == d.registrata->progressivo;
    if (!stessa)
        e.stato = StatoRecupero::Cambiata;
    else if (e.nonRegistrate.isEmpty() && righe.size() == e.registrate.size())
        e.stato = StatoRecupero::Uguale;
    else
        e.stato = StatoRecupero::Riaperta;
    return e;
}

RecuperoPezza::RecuperoPezza(ContestoStazione ctx, ListaDifetti &lista, ValoriDifetti &valori, SalvaPezza &salva,
                             AgganciRecupero agganci)
    : m_ctx(std::move(ctx)), m_lista(lista), m_v(valori), m_salva(salva), m_h(std::move(agganci))
{
}

QString RecuperoPezza::domandaRipresa(const QString &dispo, Amount progressivo, const QStringList &registrate,
                                      const QStringList &nonRegistrate)
{
    auto elenco = [](const QStringList &righe) {
        return righe.isEmpty() ? u"  (nessuno)"_s : u"  "_s + righe.join(u"\n  "_s);
    };
    return recuperoPezza(dispo, progressivo)
           + u" è stata salvata da un'altra postazione dopo che è stata aperta qui ed è stata riaperta come è "
             u"registrata.\n\nDifetti registrati:\n"_s
           + elenco(registrate) + u"\n\nDifetti di questa postazione non registrati:\n"_s + elenco(nonRegistrate)
           + u"\n\nRiprendere nella pezza i difetti non registrati?"_s;
}

void RecuperoPezza::recupera()
{
    const std::optional<DatiSalvaPezza> d = m_salva.recuperabile() ? m_salva.leggi() : std::nullopt;
    if (!d) {
        msgBox(kRecuperoNessuna);
        return;
    }
    if (!m_lista.vuota()) {
        msgBox(u"La lista dei difetti non è vuota: la pezza non può essere recuperata"_s);
        return;
    }
    const EsameRecupero e = esaminaRecupero(*d, m_ctx.connection);
    switch (e.stato) {
    case StatoRecupero::Errore:
        msgBox(u"Impossibile controllare nel database la pezza da recuperare (%1): la pezza non è stata recuperata."_s
                   .arg(e.errore),
               Buttons::Ok, Icon::Warning);
        return;
    case StatoRecupero::Registrata:
    case StatoRecupero::Uguale:
        msgBox(kRecuperoNessuna);
        return;
    case StatoRecupero::Assente:
        msgBox(u"La pezza numero %1 della dispo %2 non è più in archivio: non può essere recuperata. I suoi difetti "
               u"restano nel file di recupero %3."_s
                   .arg(regional::numberText(d->registrata->numero), d->dispo.trimmed(), SalvaPezza::nomeFile()),
               Buttons::Ok, Icon::Warning);
        return;
    case StatoRecupero::Nuova:
        break;
    case StatoRecupero::Riaperta:
    case StatoRecupero::Cambiata:
        if (Domanda3(u"Vuoi recuperare l'ultima pezza? "_s + recuperoPezza(d->dispo, e.progressivo)
                         + (e.stato == StatoRecupero::Riaperta
                                ? u" è già registrata: viene riaperta con i difetti del file di recupero."_s
                                : u" è stata salvata da un'altra postazione dopo che è stata aperta qui: viene "
                                  u"riaperta come è registrata, con accanto i difetti di questa postazione."_s),
                     u"SI"_s, u"NO"_s, QString())
            != 0)
            return;
        riapri(*d, e);
        return;
    }
    if (Domanda3(u"Vuoi recuperare l'ultima pezza?"_s, u"SI"_s, u"NO"_s, QString()) != 0)
        return;
    // The metres counted before: the polls add the counter's new reading to them.
    m_ctx.metri.impostaAggiunti(d->contatore);
    m_v.lblpezza = d->pezza;
    m_v.lblmt = d->metri;
    // Each row on the side it was typed on: the side the station shows now
    // unless the file says otherwise, then as a list of both sides.
    const bool unLato = !d->entrambiLati && (!m_h.dati || m_h.dati().retro == d->retro);
    QList<VoceDifetto> voci;
    if (unLato) {
        for (qsizetype i = 0; i < d->righe.size(); ++i)
            voci.append({d->righe.at(i), {}, {}, d->immagini.value(i), d->lati.value(i)});
    } else {
        for (const RigaSulLato &r : righeRecupero(*d)) {
            const auto [riga, lato] = rigaConSegnoRetro(r.riga, r.retro);
            voci.append({riga, {}, {}, d->immagini.value(voci.size()), lato});
        }
    }
    m_lista.sostituisci(voci);
    m_lista.setEntrambiLati(!unLato);
    if (!m_salva.segnaRecuperata())
        m_ctx.stato_(m_salva.errore());
    if (m_h.conta)
        m_h.conta();
}

bool RecuperoPezza::riprendiDopoRifiuto()
{
    // The refused rows in the file first: whatever follows, they are kept.
    if (m_h.scrivi)
        m_h.scrivi();
    if (!m_h.dati)
        return true;
    const DatiSalvaPezza d = m_h.dati();
    const EsameRecupero e = esaminaRecupero(d, m_ctx.connection);
    switch (e.stato) {
    case StatoRecupero::Errore:
        msgBox(u"Impossibile leggere la pezza registrata (%1): la pezza non è stata riaperta. I difetti di questa "
               u"postazione restano nel file di recupero %2."_s
                   .arg(e.errore, SalvaPezza::nomeFile()),
               Buttons::Ok, Icon::Warning);
        return true;
    case StatoRecupero::Assente:
    case StatoRecupero::Nuova:
        msgBox(u"La pezza non è più in archivio: non può essere riaperta. I difetti di questa postazione restano nel "
               u"file di recupero %1."_s
                   .arg(SalvaPezza::nomeFile()),
               Buttons::Ok, Icon::Warning);
        return false;
    default:
        break;
    }
    EsameRecupero c = e;
    c.stato = StatoRecupero::Cambiata;
    riapri(d, c);
    return true;
}

void RecuperoPezza::riapri(const DatiSalvaPezza &d, const EsameRecupero &e)
{
    if (!m_h.riapri || !d.registrata)
        return;
    // The reopening may end later (the counter's zeroing waits on the
    // device): the rest runs on a copy, this one is gone by then.
    m_h.riapri(d.dispo.trimmed(), d.registrata->numero, latoRecupero(d), [self = *this, d, e](bool riaperta) mutable {
        if (!riaperta) {
            msgBox(u"Impossibile riaprire la pezza registrata: i difetti restano nel file di recupero %1."_s.arg(
                       SalvaPezza::nomeFile()),
                   Buttons::Ok, Icon::Warning);
            return;
        }
        self.dopoRiapertura(d, e);
    });
}

void RecuperoPezza::dopoRiapertura(const DatiSalvaPezza &d, const EsameRecupero &e)
{
    const QList<RigaSulLato> righe = righeRecupero(d);
    // The file's rows as the reopened list holds rows: marked in a list of
    // both sides, as they stand in a list of one.
    const bool entrambi = m_lista.entrambiLati();
    auto voce = [&](int i) {
        if (!entrambi)
            return VoceDifetto{righe.at(i).riga, {}, {}, d.immagini.value(i), {}};
        const auto [riga, lato] = rigaConSegnoRetro(righe.at(i).riga, righe.at(i).retro);
        return VoceDifetto{riga, {}, {}, d.immagini.value(i), lato};
    };
    if (e.stato == StatoRecupero::Riaperta) {
        // The same save the file was typed over: the file's list is the list.
        QList<VoceDifetto> voci;
        for (int i = 0; i < righe.size(); ++i)
            voci.append(voce(i));
        m_lista.sostituisci(voci);
    } else if (!e.nonRegistrate.isEmpty()) {
        QStringList nuove;
        for (int i : e.nonRegistrate)
            nuove << voce(i).riga;
        // Taken over unless dropped on purpose: a question closed keeps them.
        const int r = Domanda3(domandaRipresa(d.dispo, e.progressivo, m_lista.righe(), nuove), u"RIPRENDI"_s,
                               u"SCARTA"_s, QString());
        if (r != 1) {
            QList<VoceDifetto> voci = m_lista.voci();
            for (int i : e.nonRegistrate)
                voci.append(voce(i));
            // Each row with its descriptions looked up, its side kept.
            m_lista.sostituisci(voci);
        }
    } else {
        msgBox(recuperoPezza(d.dispo, e.progressivo)
                   + u" è stata riaperta come è registrata: i difetti di questa postazione vi sono già tutti."_s,
               Buttons::Ok, Icon::Information);
    }
    // Where the operator was on the piece.
    m_ctx.metri.impostaAggiunti(d.contatore);
    if (m_h.conta)
        m_h.conta();
    // The station as it stands now replaces the file: the rows dropped are
    // offered no more, the rows taken over are kept.
    if (m_h.scrivi)
        m_h.scrivi();
}

} // namespace tz
