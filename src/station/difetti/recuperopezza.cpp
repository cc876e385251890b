#include "recuperopezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/difetti/codicedifetto.h"
#include "station/difetti/inserimentodifetti.h"
#include "station/pezza/sceltapezza.h"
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

QString righeRecuperoNonValide(const DatiSalvaPezza &d, const QString &gruppo, const QString &connection)
{
    QStringList rifiutate;
    // The open defects are rows of their head and start: read as the rows
    // they become once closed.
    QList<RigaSulLato> righe = righeRecupero(d);
    for (const QString &aperto : d.aperti)
        righe.append({aperto, d.retro});
    for (const RigaSulLato &r : righe) {
        const RigaDifetto rd = RigaDifetto::leggi(r.riga);
        // A position along the piece is never below 0; a measure's value is
        // a reading, and a skew or a bowing the other way is one below 0.
        bool valida = !rd.codice.isEmpty() && rd.codice.size() <= ColonneRiga::Codice.larghezza && rd.scrivi()
                      && !r.riga.contains(u'\t') && rd.da() >= Amount()
                      && (rd.tipo() == TipoRiga::Misura || rd.a() >= Amount());
        // A file whose check holds brings back the list the station held,
        // which its end would have stored as it stands: rows copied from a
        // piece of another defect group, codes gone from the table since. The
        // layouts before the check cannot tell that list from a damaged one:
        // their rows are taken as the station takes a typed code.
        if (valida && rd.tipo() == TipoRiga::Difetto && !d.controllato) {
            // As a typed code is taken: split, its size letter, the norm's defect group.
            const std::optional<VoceCodiceDifetto> v = dividiVoceDifetto(rd.codice);
            const EsitoCercaDifetto e =
                v ? cercaDifetto(gruppo, v->codice, false, connection) : EsitoCercaDifetto{};
            if (!e.riuscita)
                return u"i codici non si possono cercare: "_s + e.errore;
            valida = v && e.trovato && dimensioneValida(v->dimensione);
            if (!valida && dimensioneValida(rd.dimensione)) {
                // In alias mode the head holds the table's code of the alias
                // typed, up to five characters, the X mark perhaps before it.
                QString errore;
                const auto nellaTabella = [&](const QString &codice) {
                    Query q(connectionOrMain(connection));
                    const QString chiave = gruppo.trimmed() + codice;
                    if (!q.exec(u"SELECT 1 FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN (?, ?)"_s,
                                {chiave, chiave + u' '})) {
                        errore = q.lastError();
                        return false;
                    }
                    return q.next();
                };
                const QString scritto = rd.codiceDifetto();
                const CodiceSenzaRetro senza = codiceSenzaSegnoRetro(scritto, nellaTabella);
                const QString codice = senza.codice;
                // The code as the row holds it, its mark aside: the code, or
                // the code with the one blank after it an importer leaves. A
                // head with more blanks names no code (the mark-free code is
                // trimmed above): taken for its trimmed code, it would be
                // stored with its blanks as no code the table keeps.
                const QString comeScritto = senza.segnato ? scritto.mid(1) : scritto;
                valida = !codice.isEmpty() && codiceDellaChiave(comeScritto) == comeScritto && nellaTabella(codice);
                if (!errore.isEmpty())
                    return u"i codici non si possono cercare: "_s + errore;
            }
        }
        if (!valida)
            rifiutate << u"\""_s + r.riga.left(20).trimmed() + u"\""_s;
    }
    return rifiutate.join(u", "_s);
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
        // Its mark alone, or beside another on a piece that took this
        // inspection up (contrassegniUniti).
        const QStringList uniti = contrassegnoNeiContrassegniUniti(d.contrassegno);
        const Dialect dialetto = Database::dialect(connectionOrMain(connection));
        const QString sql = u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_RECUPERO = ? OR %1 = ? OR %2 = ?"_s.arg(
            dialetto.left(u"KQ02_RECUPERO"_s, int(uniti.at(0).size())),
            dialetto.right(u"KQ02_RECUPERO"_s, int(uniti.at(1).size())));
        if (!q.exec(sql, {d.contrassegno, uniti.at(0), uniti.at(1)}) || !q.next()) {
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
    // By the global number: a piece renumbered since keeps it. A piece
    // stored without one by its progressive, while no number names
    // another piece there.
    // The work order as the file names it, found in either spelling (of
    // one kept under both, the piece of the spelling the file gives).
    const bool senzaNumero = d.registrata->numero.isZero();
    const QString dispo = codiceDellaChiave(d.dispo);
    const std::optional<RecordPezza> riga =
        senzaNumero ? leggiRigaPezza(dispo, u"KQ02_COD_PROG"_s, d.registrata->progressivo, connection, &e.errore)
                    : leggiRigaPezza(dispo, u"KQ02_NUM_PEZZA"_s, d.registrata->numero, connection, &e.errore);
    if (!riga)
        return e;
    if (riga->isEmpty() || (senzaNumero && !NullInValuta(valoreRiga(*riga, u"KQ02_NUM_PEZZA"_s)).isZero())) {
        e.stato = StatoRecupero::Assente;
        return e;
    }
    e.progressivo = NullInValuta(valoreRiga(*riga, u"KQ02_COD_PROG"_s));
    // Its rows under the key of the row found: an importer's blank after the
    // number stays, or none would read as stored and "RECU" would add every
    // row of the file again.
    const std::optional<QList<RigaCaricata>> salvate =
        caricaRigheDifetti(testoComeSalvato(valoreRiga(*riga, u"KQ02_COD_NUMERO_KQ01"_s)), e.progressivo,
                           {FacciaDifetti::Tutte, false, false}, connection);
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
    // Nothing typed over the stored piece but rows: no datum, no sample,
    // note or tally (valoriRecuperoDigitati), metres as stored.
    // The file's metres are the length the piece goes on from: the stored
    // metres, or their length before the norm's mark-up.
    const std::optional<Amount> metriFile = regional::readTypedAmount(d.contatore);
    const Amount originale = NullInValuta(valoreRiga(*riga, u"KQ02_LUNGORIGINALE"_s));
    const bool datiUguali = d.campi.isEmpty() && !valoriRecuperoDigitati(d.valori)
                            && (!metriFile || *metriFile <= Amount()
                                || *metriFile == NullInValuta(valoreRiga(*riga, u"KQ02_MT_LORDI"_s))
                                || (originale > Amount() && *metriFile == originale));
    if (!stessa)
        e.stato = StatoRecupero::Cambiata;
    else if (e.nonRegistrate.isEmpty() && righe.size() == e.registrate.size() && datiUguali && d.aperti.isEmpty())
        e.stato = StatoRecupero::Uguale;
    else
        e.stato = StatoRecupero::Riaperta;
    return e;
}

RecuperoPezza::RecuperoPezza(ContestoStazione ctx, ListaDifetti &lista, ValoriDifetti &valori, SchermoPezza &pezza,
                             SalvaPezza &salva, AgganciRecupero agganci)
    : m_ctx(std::move(ctx)), m_lista(lista), m_v(valori), m_p(pezza), m_salva(salva), m_h(std::move(agganci))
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

std::optional<bool> RecuperoPezza::dispoCaricata(const QString &delFile, QString *errore) const
{
    if (!m_ctx.dispo.dispo())
        return true;
    const QString caricata = codiceDellaChiave(m_ctx.dispo.dispo()->numero);
    const QString file = codiceDellaChiave(delFile);
    if (file == caricata)
        return true;
    // The other spelling of the number loaded: another work order when one
    // is stored under it; else the same (a number typed with a blank after
    // it, a file that held field 0 as typed).
    Query q(connectionOrMain(m_ctx.connection));
    if (!q.exec(u"SELECT CASE WHEN "_s + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"?"_s, u"?"_s)
                    + u" THEN 1 ELSE 0 END"_s,
                {DbValue(file), DbValue(caricata)})
        || !q.next()) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return NullInValuta(q.value(0)) == Amount(1);
}

void RecuperoPezza::recupera()
{
    QString danno;
    bool illeggibile = false;
    const std::optional<DatiSalvaPezza> letto = m_salva.leggi(&danno, &illeggibile);
    if (illeggibile) {
        msgBox(u"Il file di recupero %1 non si può leggere (%2): la pezza non può essere recuperata."_s.arg(
                   SalvaPezza::nomeFile(), danno),
               Buttons::Ok, Icon::Warning);
        return;
    }
    if (!letto && !danno.isEmpty()) {
        // Read as nothing rather than as rows: a damaged head line would
        // offer a stored piece as a new one.
        msgBox(u"Il file di recupero %1 è danneggiato (%2): la pezza non può essere recuperata."_s.arg(
                   SalvaPezza::nomeFile(), danno),
               Buttons::Ok, Icon::Warning);
        return;
    }
    const std::optional<DatiSalvaPezza> d = letto && m_salva.recuperabile() ? letto : std::nullopt;
    if (!d) {
        msgBox(kRecuperoNessuna);
        return;
    }
    if (!m_lista.vuota() || !m_lista.aperti().isEmpty()) {
        msgBox(u"La lista dei difetti non è vuota: la pezza non può essere recuperata"_s);
        return;
    }
    // The file this station wrote or brought back itself while it holds a
    // piece: that piece is the file's, already here.
    if (m_salva.contenutoProprio() && regional::readTypedAmount(m_ctx.metriContatore()).value_or(Amount()) > Amount()) {
        msgBox(kRecuperoNessuna);
        return;
    }
    if (const QString rifiuto = righeRecuperoNonValide(*d, m_ctx.stato.lblGRUPPODIF, m_ctx.connection); !rifiuto.isEmpty()) {
        msgBox(u"Il file di recupero %1 contiene righe che non si possono digitare (%2): la pezza non può essere "
               u"recuperata."_s
                   .arg(SalvaPezza::nomeFile(), rifiuto),
               Buttons::Ok, Icon::Warning);
        return;
    }
    const EsameRecupero e = esaminaRecupero(*d, m_ctx.connection);
    // The piece belongs to the work order it was typed on: brought back on
    // another, its end would store a new piece's rows and metres under that
    // one, or look for a stored piece there and refuse it, the typing then
    // left in a file that names it there.
    auto altraDispo = [&d, this] {
        const QString dispo = d->dispo.trimmed();
        if (dispo.isEmpty())
            return false;
        if (dispo == m_ctx.campi.testo(0).trimmed()) {
            QString errore;
            const std::optional<bool> stessa = dispoCaricata(d->dispo, &errore);
            if (!stessa) {
                msgBox(u"Impossibile controllare nel database la pezza da recuperare (%1): la pezza non è stata "
                       u"recuperata."_s.arg(errore),
                       Buttons::Ok, Icon::Warning);
                return true;
            }
            if (*stessa)
                return false;
        }
        msgBox(u"La pezza del file di recupero %1 è della dispo %2: per recuperarla aprire la dispo %2."_s.arg(
                   SalvaPezza::nomeFile(), dispo),
               Buttons::Ok, Icon::Warning);
        return true;
    };
    switch (e.stato) {
    case StatoRecupero::Errore:
        msgBox(u"Impossibile controllare nel database la pezza da recuperare (%1): la pezza non è stata recuperata."_s
                   .arg(e.errore),
               Buttons::Ok, Icon::Warning);
        return;
    case StatoRecupero::Registrata:
    case StatoRecupero::Uguale:
        // Stored as the file holds it, its mark lost to a crash: marked now,
        // so that the station's writes no longer wait on it for "RECU".
        if (!m_salva.segnaSalvata())
            m_ctx.stato_(m_salva.errore());
        msgBox(kRecuperoNessuna);
        return;
    case StatoRecupero::Assente:
        msgBox(u"La pezza numero %1 della dispo %2 non è più in archivio: non può essere recuperata. I suoi difetti "
               u"restano nel file di recupero %3."_s
                   .arg(regional::numberText(d->registrata->numero), d->dispo.trimmed(), SalvaPezza::nomeFile()),
               Buttons::Ok, Icon::Warning);
        return;
    case StatoRecupero::Nuova:
        if (altraDispo())
            return;
        // Nor over a stored piece the station holds: its end would store
        // the rows and metres into that piece's row.
        if (m_h.dati && m_h.dati().registrata) {
            msgBox(u"La pezza del file di recupero %1 non è registrata e la stazione tiene una pezza registrata: per "
                   u"recuperarla avviare una pezza nuova."_s
                       .arg(SalvaPezza::nomeFile()),
                   Buttons::Ok, Icon::Warning);
            return;
        }
        break;
    case StatoRecupero::Riaperta:
    case StatoRecupero::Cambiata:
        if (altraDispo())
            return;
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
    // The file's contents are the station's from now on: a second "RECU"
    // here would add them twice.
    m_salva.ricordaProprio();
    // The same inspection: a save stores the file's mark, so a file of it
    // left behind is known for stored.
    if (!d->contrassegno.isEmpty())
        m_ctx.stato.contrassegno = d->contrassegno;
    // The metres counted before: the polls add the counter's new reading to them.
    m_ctx.metri.riprendiMetri(d->contatore, d->scarto());
    // A new piece or a new scrap piece, as it was begun: whichever of the two
    // the restarted station began, its end numbers and stores the piece lost
    // as what it was, and its running defects go on without the offset a
    // scrap piece is placed without.
    const auto nuovaDiTipo = [](StatoPezza s) { return s == StatoPezza::Nuovo || s == StatoPezza::Scarto; };
    if (nuovaDiTipo(m_ctx.stato.FrmNascosto))
        if (const std::optional<QString> tipo = d->valore(DatiSalvaPezza::nomeTipoPezza());
            tipo && nuovaDiTipo(statoPezzaDaParola(*tipo))) {
            m_ctx.stato.FrmNascosto = statoPezzaDaParola(*tipo);
            if (const std::optional<QString> offset = d->valore(DatiSalvaPezza::nomeOffset()))
                m_ctx.metri.impostaOffset(*offset);
        }
    m_p.lblpezza = d->pezza;
    m_p.lblmt = d->metri;
    // A new cut's number is checked again at its save, after a crash too.
    m_ctx.stato.numeroTaglio = d->valore(DatiSalvaPezza::nomeTaglio()).value_or(QString());
    // The piece's data typed before the loss.
    for (const auto &[indice, testo] : d->campi)
        m_ctx.campi.imposta(indice, testo);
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
    riapriAperti(*d);
    impostaValoriPezzaRecupero(m_ctx.stato, m_p, m_v, d->valori);
    if (m_h.conta)
        m_h.conta();
    // Written again at once from the station: lost again before the next
    // Enter, the piece is still in the file, unmarked, to bring back.
    if (m_h.scrivi)
        m_h.scrivi();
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
    // By the key the file names, the importer's blank kept: of a number kept
    // under both spellings the piece of a progressive is each one's own.
    m_h.riapri(
        codiceDellaChiave(d.dispo), d.registrata->numero, d.registrata->progressivo, latoRecupero(d),
        [self = *this, d, e](bool riaperta) mutable {
            if (!riaperta) {
                msgBox(u"Impossibile riaprire la pezza registrata: i difetti restano nel file di recupero %1."_s.arg(
                           SalvaPezza::nomeFile()),
                       Buttons::Ok, Icon::Warning);
                return;
            }
            self.dopoRiapertura(d, e);
        });
}

void RecuperoPezza::dopoRiapertura(const DatiSalvaPezza &d, const EsameRecupero &esame)
{
    const QList<RigaSulLato> righe = righeRecupero(d);
    // The piece as the reopening loaded it, after the question: another
    // workplace may have stored it while the question was up. Its rows are
    // the stored ones the file's rows are told apart from.
    EsameRecupero e = esame;
    const RigheSulLato registrate =
        righeSulLoroLato(m_lista.righe(), m_lista.lati(), m_lista.entrambiLati(), d.retro);
    e.registrate.clear();
    for (qsizetype i = 0; i < registrate.righe.size(); ++i)
        e.registrate.append({registrate.righe.at(i), registrate.retro.value(i, d.retro)});
    e.nonRegistrate = righeNonRegistrate(righe, e.registrate);
    e.progressivo = regional::readTypedAmount(m_ctx.campi.testo(10).trimmed()).value_or(e.progressivo);
    if (e.stato == StatoRecupero::Riaperta && d.registrata
        && versionePezza(m_ctx.campi.riga(OrigineCampo::Pezza).value(colonnaVersionePezza()))
               != d.registrata->versione) {
        // Found over the very save the file was typed on, but stored again
        // since: the file's rows go beside the later save's, as over any
        // other workplace's save.
        e.stato = StatoRecupero::Cambiata;
    }
    // The file's rows as the reopened list holds rows: marked in a list of
    // both sides, as they stand in a list of one.
    const bool entrambi = m_lista.entrambiLati();
    auto voce = [&](int i) {
        if (!entrambi)
            return VoceDifetto{righe.at(i).riga, {}, {}, d.immagini.value(i), {}};
        const auto [riga, lato] = rigaConSegnoRetro(righe.at(i).riga, righe.at(i).retro);
        return VoceDifetto{riga, {}, {}, d.immagini.value(i), lato};
    };
    // What this station typed that the stored piece holds otherwise: the
    // metres reached and each datum of the piece.
    const Differenze diff = differenzeRipresa(d);
    bool nulla = true;
    if (e.stato == StatoRecupero::Riaperta) {
        // The same save the file was typed over: the file's list is the list,
        // its metres and data the station's latest.
        QList<VoceDifetto> voci;
        for (int i = 0; i < righe.size(); ++i)
            voci.append(voce(i));
        m_lista.sostituisci(voci);
        prendiDifferenze(d, diff);
        // The origin roll's number and declared metres as the station held
        // them (lines 2 and 3, "TES" and its "Fine" write them): its end
        // stores them, as it stores the roll's weaving data the values
        // below bring back.
        m_p.lblpezza = d.pezza;
        m_p.lblmt = d.metri;
        nulla = false;
    } else {
        if (!e.nonRegistrate.isEmpty()) {
            nulla = false;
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
        }
        if (!diff.vuote()) {
            nulla = false;
            // Both shown; the station's typing is kept unless the stored
            // figures are chosen on purpose.
            const int r = Domanda3(domandaDatiRipresa(d.dispo, e.progressivo, diff.righe), u"DI QUESTA POSTAZIONE"_s,
                                   u"REGISTRATI"_s, QString());
            if (r != 1)
                prendiDifferenze(d, diff);
        }
    }
    // The counter offset the piece was taken up with here (none for a scrap
    // piece from the scrap list): never stored, so this station's, and the
    // positions typed from now on are placed as those before the crash.
    if (const std::optional<QString> offset = d.valore(DatiSalvaPezza::nomeOffset()))
        m_ctx.metri.impostaOffset(*offset);
    // The running defects open on this station: never stored, so this
    // station's whatever the other workplace did.
    if (!d.aperti.isEmpty()) {
        riapriAperti(d);
        nulla = false;
    }
    // The values the entry words kept here: never stored before the end of
    // the piece, so this station's whatever the other workplace did, but
    // the tally, which the reopening took from the stored piece: counted
    // here, it stays only where that workplace left the stored one as it was.
    const QHash<QString, QString> registrataOra = m_ctx.campi.riga(OrigineCampo::Pezza);
    if (impostaValoriPezzaRecupero(m_ctx.stato, m_p, m_v, d.valori, e.stato == StatoRecupero::Cambiata,
                                   &registrataOra))
        nulla = false;
    if (nulla)
        msgBox(recuperoPezza(d.dispo, e.progressivo)
                   + u" è stata riaperta come è registrata: i difetti, i metri e i dati di questa postazione vi sono "
                     u"già tutti."_s,
               Buttons::Ok, Icon::Information);
    if (m_h.conta)
        m_h.conta();
    // The station as it stands now replaces the file: the rows dropped are
    // offered no more, the rows taken over are kept.
    if (m_h.scrivi)
        m_h.scrivi();
}

void RecuperoPezza::riapriAperti(const DatiSalvaPezza &d)
{
    m_lista.svuotaAperti();
    for (const QString &aperto : d.aperti)
        m_lista.apri(aperto);
}

RecuperoPezza::Differenze RecuperoPezza::differenzeRipresa(const DatiSalvaPezza &d) const
{
    Differenze out;
    // The stored length (field 11, KQ02_MT_LORDI), not the display: the
    // counter has run on since the reopening zeroed it. Both lengths are
    // compared as the station counts them, before the norm's mark-up (the
    // file holds that one), and named as each would be stored: the stored
    // metres as they are, this station's marked up as its end of piece
    // will mark them.
    const Amount maggiora = m_ctx.dispo.dispo() ? m_ctx.dispo.dispo()->norma.maggiora : Amount();
    const std::optional<Amount> qui = regional::readTypedAmount(d.contatore);
    const std::optional<Amount> lordi = regional::readTypedAmount(m_ctx.campi.testo(11).trimmed());
    std::optional<Amount> registrati = lordi;
    if (registrati) {
        const Amount originale = regional::readTypedAmount(
                                     m_ctx.campi.riga(OrigineCampo::Pezza).value(u"KQ02_LUNGORIGINALE"_s).trimmed())
                                     .value_or(Amount());
        registrati = lunghezzaMisurata(*registrati, originale, maggiora);
    }
    if (qui && *qui > Amount() && (!registrati || *qui != *registrati)) {
        out.metri = true;
        out.righe << u"Metri: registrati %1, qui %2"_s.arg(lordi ? regional::numberText(*lordi) : u"-"_s,
                                                           regional::numberText(lunghezzaMaggiorata(*qui, maggiora)));
    }
    for (const auto &[indice, testo] : d.campi) {
        const QString registrato = m_ctx.campi.testo(indice);
        if (registrato.trimmed() == testo.trimmed())
            continue;
        out.campi.append({indice, testo});
        // Listed only where a user sees a change: the same number written
        // otherwise ("" and "0", "104" and "104,00") is none.
        if (stessoNumero(registrato, testo))
            continue;
        QString nome = CampiTarno::didascalia(indice).trimmed();
        if (nome.endsWith(u':'))
            nome.chop(1);
        if (nome.isEmpty())
            nome = u"Campo %1"_s.arg(indice);
        out.righe << u"%1: registrato \"%2\", qui \"%3\""_s.arg(nome, registrato.trimmed(), testo.trimmed());
    }
    return out;
}

bool RecuperoPezza::stessoNumero(const QString &a, const QString &b)
{
    const QString ta = a.trimmed();
    const QString tb = b.trimmed();
    const std::optional<Amount> na = regional::readTypedAmount(ta);
    const std::optional<Amount> nb = regional::readTypedAmount(tb);
    if (na && nb)
        return *na == *nb;
    // An empty field beside a number is 0.
    return (ta.isEmpty() && nb && *nb == Amount()) || (tb.isEmpty() && na && *na == Amount());
}

void RecuperoPezza::prendiDifferenze(const DatiSalvaPezza &d, const Differenze &diff)
{
    // Where the operator was on the piece: the added metres carry it, and
    // the counter, zeroed by the reopening, adds what has run since.
    if (diff.metri)
        m_ctx.metri.riprendiMetri(d.contatore, d.scarto());
    for (const auto &[indice, testo] : diff.campi) {
        m_ctx.campi.imposta(indice, testo);
        // The origin roll's fields are "TES"'s: its "Fine" put them on the
        // captions the end of the piece stores, which the file holds as the
        // station held them. Taken with the field, or the piece would be
        // stored with the captions the reopening loaded.
        switch (indice) {
        case 301: m_p.lblpezza = d.pezza; break;
        case 302: m_p.lblmt = d.metri; break;
        case 303: m_p.lbltessi = d.valore(u"lbltessi"_s).value_or(m_p.lbltessi); break;
        case 304: m_p.lbltela = d.valore(u"lbltela"_s).value_or(m_p.lbltela); break;
        case 305: m_p.lblpztessi = d.valore(u"lblpztessi"_s).value_or(m_p.lblpztessi); break;
        default: break;
        }
    }
}

QString RecuperoPezza::domandaDatiRipresa(const QString &dispo, Amount progressivo, const QStringList &righe)
{
    return recuperoPezza(dispo, progressivo) + u" registrata ha dati diversi da quelli di questa postazione:\n  "_s
           + righe.join(u"\n  "_s) + u"\n\nTenere i dati di questa postazione o quelli registrati?"_s;
}

} // namespace tz
