// The composition of new packing lists from the wizard's ticked pieces: each
// list's transaction, then what the run tells once every list is stored.
// What is read and asked before the first transaction opens:
// preparazionepl.cpp (composizionepl_interno.h).
#include "shipping/packinglist/packinglist.h"
#include "platform/db/testodigitato.h"
#include "shipping/packinglist/casselista.h"
#include "shipping/packinglist/composizionepl_interno.h"
#include "shipping/packinglist/notespedizionepl.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "workorders/statodispo.h"

#include <QHash>
#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

using composizionepl::plcCliente;
using composizionepl::plcDidascalie;
using composizionepl::PlcDispo;
using composizionepl::PlcGruppo;
using composizionepl::PlcPezza;
using composizionepl::PlcPreparazione;
using composizionepl::plcSenzaLista;
using composizionepl::plcSpuntata;
using composizionepl::plcStessoCliente;

// Delivered metres as the supplier-metres box shows them; "nessuno" for none.
QString plcMetri(const DbValue &v)
{
    return v.isNull() ? u"nessuno"_s : NullInTesto(DbValue(NullInValuta(v)));
}

// The delivered metres stored are still those the box was proposed from.
bool plcStessiMetri(const DbValue &ora, const DbValue &letti)
{
    return ora.isNull() == letti.isNull() && NullInValuta(ora) == NullInValuta(letti);
}

// One list as its transaction leaves it: what it stored, and why not.
struct PlcLista {
    ListaCreata lista;
    QHash<QString, QString> esitoLista;     // the dispatch lines it writes, by work order number
    QHash<QString, Amount> metriConsegnati; // what this list delivers, by work order key
    QStringList bolle;
    QString notePezze;
    int sopra = 0;
    QString errore;
    QString passo; // what was being written when it failed, for the message
    QString pezzaPresa;
    QString pezzaCambiata; // the refusal when a piece was saved since it was read
    QString dispoCambiata; // the refusal when a work order changed since it was read
};

// What a list's pieces deliver to each work order (by its key as stored):
// pieces and metres, in the order the pieces first name them.
struct PlcTotali {
    QHash<QString, std::pair<int, Amount>> totali;
    QStringList ordine;
    QHash<QString, QString> dispoDi; // work order as stored: as the rows name it
};

enum class PlcTentativo { Fatto, Riprova, Fermo };

// The lists of a run written one transaction each, on what plcPrepara read
// and was answered.
class PlcScrittura {
public:
    PlcScrittura(const QString &conn, const RichiestaComposizione &r, const PlcPreparazione &prep)
        : m_conn(conn), m_r(r), m_prep(prep), m_anno(QString::number(r.oggi.year())), m_liste(u"KQ04_PACKINGLIST"_s)
    {
        for (const PlcDispo &d : std::as_const(prep.dispo))
            for (const QString &k : d.chiavi)
                m_metriAttesi.insert(k, d.metriDi(k));
    }

    // Every list in turn into `esito`. False when one is not made: it is
    // said, and the lists before it stay.
    bool scriviListe(EsitoComposizione &esito);

private:
    // Up to three transactions, a number or a list row taken meanwhile by
    // another workplace trying again.
    bool scriviLista(int g, PlcLista &l);
    PlcTentativo tentativo(int g, PlcLista &l);
    bool collegaPezze(Transaction &tx, const PlcGruppo &gr, PlcLista &l, PlcTotali &t);
    bool controllaDispo(Transaction &tx, int g, PlcLista &l);
    bool scriviTotali(Transaction &tx, const PlcTotali &t, PlcLista &l);
    bool evadiDispo(Transaction &tx, int g, PlcLista &l);
    void righeBolla(Transaction &tx, const PlcGruppo &gr, PlcLista &l);

    const QString &m_conn;
    const RichiestaComposizione &m_r;
    const PlcPreparazione &m_prep;
    const QString m_anno;
    const RecordWriter m_liste;
    // The dispatch line of each work order, told in the order of the
    // ticked work orders whichever list dispatched it.
    QHash<QString, QString> m_esitoDi;
    // Each work order's delivered metres as the lists of this run leave
    // them stored (as read, before the first), by its key: what the
    // supplier-metres box of the next list proposed from.
    QHash<QString, DbValue> m_metriAttesi;
};

// A piece another list took meanwhile: that list named, so the clerk knows
// where to look.
QString plcPresaDa(Transaction &tx, const PlcPezza &p, const QString &nome)
{
    const std::optional<DbValue> altra =
        tx.scalar(u"SELECT KQ04_NUMERO FROM KQ02_PEZZE JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = "
                  "KQ02_NUM_PACKL_KQ04 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                  {p.dispoSalvata, p.codProg});
    return altra && !NullInTesto(*altra).trimmed().isEmpty()
               ? nome + u" è stata inserita nel packing list "_s + NullInTesto(*altra).trimmed()
               : nome + u" è stata inserita in un altro packing list"_s;
}

bool PlcScrittura::scriviListe(EsitoComposizione &esito)
{
    for (int g = 0; g < m_prep.gruppi.size(); ++g) {
        PlcLista l;
        if (!scriviLista(g, l)) {
            // Nothing of this list stays; the lists before it are stored.
            // Nothing has been printed yet: the message names the step.
            QString testo = !l.dispoCambiata.isEmpty()   ? l.dispoCambiata
                            : !l.pezzaCambiata.isEmpty() ? l.pezzaCambiata
                            : !l.pezzaPresa.isEmpty()
                                ? u"La pezza %1 nel frattempo: packing list non creato."_s.arg(l.pezzaPresa)
                                : u"Packing list non creato: errore in %1"_s.arg(l.passo)
                                      + (l.errore.isEmpty() ? QString() : u" ("_s + l.errore + u')');
            if (!esito.liste.isEmpty())
                testo += u"\rI packing list creati prima di questo restano salvati."_s;
            // Those lists stay, and so do the work orders they dispatched:
            // the log says which, as after a run that ends well.
            for (const QString &n : m_prep.daEvadere)
                esito.esito += m_esitoDi.value(n);
            if (l.pezzaCambiata.isEmpty() && l.pezzaPresa.isEmpty() && l.dispoCambiata.isEmpty())
                composizionepl::plcFerma(m_r, esito, testo);
            else
                composizionepl::plcRifiuta(esito, testo);
            return false;
        }
        esito.liste << l.lista;
        for (auto it = l.metriConsegnati.cbegin(); it != l.metriConsegnati.cend(); ++it)
            m_metriAttesi.insert(it.key(), DbValue(NullInValuta(m_metriAttesi.value(it.key())) + it.value()));
        m_esitoDi.insert(l.esitoLista);
        esito.listbolle += l.bolle;
        esito.notePezze += l.notePezze;
        esito.sopraMaxDif += l.sopra;
    }
    for (const QString &n : m_prep.daEvadere)
        esito.esito += m_esitoDi.value(n);
    return true;
}

bool PlcScrittura::scriviLista(int g, PlcLista &l)
{
    for (int volta = 0; volta < 3; ++volta) {
        const PlcTentativo e = tentativo(g, l);
        if (e == PlcTentativo::Fatto)
            return true;
        if (e == PlcTentativo::Fermo)
            return false;
    }
    return false;
}

PlcTentativo PlcScrittura::tentativo(int g, PlcLista &l)
{
    const PlcGruppo &gr = m_prep.gruppi[g];
    l.lista = ListaCreata();
    l.esitoLista.clear();
    l.metriConsegnati.clear();
    l.bolle.clear();
    l.notePezze.clear();
    l.sopra = 0;
    l.errore.clear();
    l.passo = u"accesso ai packing list"_s;
    Transaction tx(m_conn);
    if (!tx.lockTable(u"KQ04_PACKINGLIST"_s)) {
        l.errore = tx.lastError();
        return PlcTentativo::Fermo;
    }
    RecordValues riga{{u"KQ04_STATO"_s, u"A"_s},
                      // The code as the look-up read it: a blank typed
                      // after it would keep the list from its customer.
                      {u"KQ04_DESTINATAR"_s, plcCliente(m_r.cliente)},
                      // An empty note box is the empty text, never Null.
                      {u"KQ04_NOTE"_s, testoNonNullo(m_r.note.left(254))},
                      {u"KQ04_COLLI"_s, Amount(int(gr.pezze.size()))},
                      {u"KQ04_N_BOLLA"_s, u"0"_s},
                      {u"KQ04_POSTAZIONE"_s, m_r.postazione.left(64)},
                      {u"KQ04_CREATO"_s, QDateTime::currentDateTime()}};
    if (m_r.definitiva) {
        l.passo = u"numerazione dell'anno "_s + m_anno;
        const auto n = prossimoNumeroPL(tx, m_anno, &l.errore);
        if (!n)
            return PlcTentativo::Fermo;
        l.lista.numero = *n;
        l.lista.anno = m_anno;
        riga << std::pair{u"KQ04_DATA"_s, DbValue(m_r.oggi)} << std::pair{u"KQ04_NUMERO"_s, DbValue(*n)}
             << std::pair{u"KQ04_ANNO"_s, DbValue(m_anno)};
    }
    l.passo = u"scrittura del packing list"_s;
    const RecordResult ins = m_liste.insert(tx, riga);
    if (!ins.ok || !ins.id) {
        l.errore = ins.error;
        return ins.duplicate ? PlcTentativo::Riprova : PlcTentativo::Fermo;
    }
    l.lista.id = *ins.id;
    l.lista.pezze = gr.pezze.size();

    PlcTotali totali;
    if (!collegaPezze(tx, gr, l, totali) || !controllaDispo(tx, g, l) || !scriviTotali(tx, totali, l)
        || !evadiDispo(tx, g, l))
        return PlcTentativo::Fermo;
    righeBolla(tx, gr, l);
    l.lista.noteSped = plcNoteSped(l.bolle);
    l.passo = u"bonifico e note di spedizione del packing list"_s;
    RecordValues fine{{u"KQ04_BONIFICO"_s, l.lista.bonifico}, {u"KQ04_NOTESPED"_s, l.lista.noteSped}};
    if (m_prep.metriFornitore[g])
        fine << std::pair{u"KQ04_MT_LORDI"_s, DbValue(*m_prep.metriFornitore[g])};
    const RecordResult up = m_liste.update(tx, fine, u"KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(l.lista.id)});
    if (!up.ok) {
        l.errore = up.error;
        return PlcTentativo::Fermo;
    }
    l.passo = u"salvataggio"_s;
    if (m_r.anteprima) {
        // Shown while the rows exist for this transaction only, then undone.
        if (!tx.ok()) {
            l.errore = tx.lastError();
            return PlcTentativo::Fermo;
        }
        m_r.anteprima(l.lista);
        tx.rollback();
        return PlcTentativo::Fatto;
    }
    if (tx.commit())
        return PlcTentativo::Fatto;
    l.errore = tx.lastError();
    return tx.failedOnDuplicate() ? PlcTentativo::Riprova : PlcTentativo::Fermo;
}

// The pieces: linked only while still free.
bool PlcScrittura::collegaPezze(Transaction &tx, const PlcGruppo &gr, PlcLista &l, PlcTotali &t)
{
    for (int k : gr.pezze) {
        const PlcPezza &p = m_prep.pezze[k];
        l.passo =
            u"collegamento della pezza %1 della disposizione %2"_s.arg(m_r.pezze[p.riga].idPezza.trimmed(), p.dispo);
        // The questions were answered on the pieces as read before
        // them (the supplier metres proposed, the delivered totals):
        // a piece another workplace saved since refuses the list.
        // The link is made only on the piece as read (its count and
        // global number) while still free; when it is not made, the
        // stored piece says why.
        const Amount prog = NullInValuta(p.codProg);
        QString sql = u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ? "
                      "AND KQ02_COD_PROG = ? AND KQ02_NUM_PACKL_KQ04 <= 0 AND COALESCE(KQ02_VERSIONE, 0) = ?"_s;
        Params par{idPL(l.lista.id), p.dispoSalvata, p.codProg, p.versione};
        if (p.numero > Amount()) {
            sql += u" AND KQ02_NUM_PEZZA = ?"_s;
            par << p.numero;
        }
        auto u = tx.select(sql, par);
        if (!u) {
            l.errore = tx.lastError();
            return false;
        }
        if (u->rowsAffected() != 1) {
            const VersioneRegistrata v = controllaVersionePezza(tx, p.dispo, prog, p.numero, p.versione);
            if (v.stato == StatoVersionePezza::Errore) {
                l.errore = tx.lastError();
                return false;
            }
            const QString nome = m_r.pezze[p.riga].idPezza.trimmed() + u" della disposizione "_s + p.dispo;
            if (v.stato == StatoVersionePezza::Attuale) {
                l.pezzaPresa = plcPresaDa(tx, p, nome);
                tx.fail(u"pezza non più libera"_s);
                return false;
            }
            const QHash<QString, DbValue> ora = v.stato == StatoVersionePezza::Cambiata
                                                    ? rigaPezzaRegistrata(tx, p.dispo, prog)
                                                    : QHash<QString, DbValue>();
            if (v.stato == StatoVersionePezza::Cambiata
                && NullInValuta(ora.value(u"KQ02_NUM_PACKL_KQ04"_s)) > Amount(0))
                l.pezzaPresa = plcPresaDa(tx, p, nome);
            else if (v.stato == StatoVersionePezza::Assente)
                l.pezzaCambiata = u"La pezza %1 non è più in archivio: un'altra postazione l'ha spostata, "
                                  "rinumerata o eliminata. Packing list non creato."_s.arg(nome);
            else
                l.pezzaCambiata = u"La pezza %1 è stata salvata da un'altra postazione dopo la lettura delle "
                                  "pezze: packing list non creato, rifare la composizione. "_s.arg(nome)
                                  + differenzePezza(p.letta(), ora, plcDidascalie());
            tx.fail(u"pezza cambiata"_s);
            return false;
        }
        if (m_r.guasto && !m_r.guasto(k)) {
            tx.fail(u"guasto provocato"_s);
            l.errore = u"guasto provocato"_s;
            return false;
        }
        if (!p.commento.trimmed().isEmpty())
            l.notePezze += p.commento + u'\r';
        if (p.bonifico)
            l.lista.bonifico += *p.bonifico;
        if (m_prep.maxDif > Amount(0) && p.percBon && *p.percBon > m_prep.maxDif)
            ++l.sopra;
        // The piece's own work order: the one stored under its
        // spelling when there is one, else the one read.
        const QString suaScheda = m_prep.schedaDellaPezza(p);
        if (!t.totali.contains(suaScheda)) {
            t.ordine << suaScheda;
            t.dispoDi.insert(suaScheda, p.dispo);
        }
        auto &tot = t.totali[suaScheda];
        tot.first += 1;
        tot.second += p.mtLordi;
    }
    return true;
}

// The work orders this list writes were checked for the customer before the
// questions: one another workplace gave to another customer, or deleted,
// meanwhile is no longer the one the clerk answered for, and would take
// this customer's list. Read after the pieces, the order a station's save
// takes the piece and its work order in.
bool PlcScrittura::controllaDispo(Transaction &tx, int g, PlcLista &l)
{
    const PlcGruppo &gr = m_prep.gruppi[g];
    // The work order whose delivered metres this list's box proposed.
    const QString dispoProposta = m_prep.pezze[gr.pezze.last()].dispo;
    const QString schedaProposta = m_prep.schedaDellaPezza(m_prep.pezze[gr.pezze.last()]);
    QStringList daControllare = gr.dispo;
    if (m_r.definitiva)
        for (const QString &n : m_prep.daEvadere)
            if (m_prep.ultimoGruppo.value(n, m_prep.gruppi.size() - 1) == g && !daControllare.contains(n))
                daControllare << n;
    const auto sparita = [](const QString &n) {
        return u"La disposizione %1 non è più in archivio: un'altra postazione l'ha eliminata o rinumerata "
               "dopo la lettura delle disposizioni. Packing list non creato."_s.arg(n);
    };
    const auto altroCliente = [](const QString &n, const QString &ora, const QString &prima) {
        return u"La disposizione %1 è ora del cliente %2, non del cliente %3: un'altra postazione l'ha "
               "cambiata dopo la lettura delle disposizioni. Packing list non creato: ripetere la selezione "
               "delle disposizioni con \"Avanti (Nuovo) -->\"."_s.arg(n, ora, prima);
    };
    for (const QString &n : std::as_const(daControllare)) {
        const PlcDispo &letta = m_prep.dispoDi(n);
        if (!letta.cliente)
            continue; // missing when read: nothing was checked
        l.passo = u"lettura della disposizione "_s + n;
        // Held until the commit: a change another workstation is
        // writing now is waited for and read, not written over.
        auto q = tx.selectForUpdate(
            u"SELECT KQ01_CLIENTE, KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {letta.chiave});
        if (!q) {
            l.errore = tx.lastError();
            return false;
        }
        const bool trovata = q->next();
        const DbValue clienteOra = trovata ? q->value(0) : DbValue();
        const DbValue metriOra = trovata ? q->value(1) : DbValue();
        // Those of the work order the box proposed from, perhaps the
        // other of a number kept under both spellings.
        DbValue metriProposti = metriOra;
        // The other work order of a number kept under both
        // spellings, checked as this one is by the customer read
        // for it: its pieces may be this list's, and it may be
        // dispatched by it.
        QString altraGrafia;
        for (const QString &k : letta.chiavi) {
            if (k == letta.chiave || !altraGrafia.isEmpty())
                continue;
            auto qa = tx.selectForUpdate(
                u"SELECT KQ01_CLIENTE, KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {k});
            if (!qa) {
                l.errore = tx.lastError();
                return false;
            }
            if (!qa->next()) {
                altraGrafia = sparita(n);
                continue;
            }
            if (k == schedaProposta)
                metriProposti = qa->value(1);
            if (const QString ora = NullInTesto(qa->value(0)).trimmed(); !plcStessoCliente(ora, letta.clienti.value(k)))
                altraGrafia = altroCliente(n, ora, letta.clienti.value(k));
        }
        if (!trovata) {
            l.dispoCambiata = sparita(n);
        } else if (const QString ora = NullInTesto(clienteOra).trimmed(); !plcStessoCliente(ora, *letta.cliente)) {
            l.dispoCambiata = altroCliente(n, ora, *letta.cliente);
        } else if (!altraGrafia.isEmpty()) {
            l.dispoCambiata = altraGrafia;
        } else if (const DbValue attesi = m_metriAttesi.value(schedaProposta, letta.metriDi(schedaProposta));
                   m_prep.metriFornitore[g] && n == dispoProposta && !plcStessiMetri(metriProposti, attesi)) {
            // The supplier metres were typed against the delivered
            // metres the box proposed: another list or the
            // work-order form changed them meanwhile.
            l.dispoCambiata = u"I metri consegnati della disposizione %1 sono stati cambiati da un'altra "
                              "postazione mentre si rispondeva: ora %2, prima %3. Packing list non creato; i "
                              "metri fornitore scritti qui erano %4."_s.arg(
                                  letta.nome(n, schedaProposta), plcMetri(metriProposti), plcMetri(attesi),
                                  NullInTesto(DbValue(*m_prep.metriFornitore[g])));
        } else {
            continue;
        }
        tx.fail(u"disposizione cambiata"_s);
        return false;
    }
    return true;
}

// Delivered totals, one statement per work order.
bool PlcScrittura::scriviTotali(Transaction &tx, const PlcTotali &t, PlcLista &l)
{
    if (!m_r.definitiva)
        return true;
    for (const QString &scheda : t.ordine) {
        const QString n = t.dispoDi.value(scheda);
        l.passo = u"pezze e metri consegnati della disposizione "_s + n;
        const std::pair<int, Amount> &tot = t.totali[scheda];
        if (!tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_PEZZECON = COALESCE(KQ01_PEZZECON, 0) + ?, "
                     "KQ01_MT_FATTUR = COALESCE(KQ01_MT_FATTUR, 0) + ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                     {Amount(tot.first), tot.second, scheda})) {
            l.errore = tx.lastError();
            return false;
        }
        l.metriConsegnati.insert(scheda, tot.second);
    }
    return true;
}

// Dispatch of the ticked work orders whose last list this is.
bool PlcScrittura::evadiDispo(Transaction &tx, int g, PlcLista &l)
{
    if (!m_r.definitiva)
        return true;
    for (const QString &n : m_prep.daEvadere) {
        const int ug = m_prep.ultimoGruppo.value(n, m_prep.gruppi.size() - 1);
        if (ug != g)
            continue;
        l.passo = u"evasione della disposizione "_s + n;
        const PlcDispo &dn = m_prep.dispoDi(n);
        // Every work order the number names: of one kept under
        // both spellings (two work orders, shown as one number),
        // each is dispatched by its own pieces and on its own
        // answer; the "Demo" note is the first ticked one's.
        const QStringList chiaviDispo = dn.chiavi.isEmpty() ? QStringList{dn.chiave} : dn.chiavi;
        // The note typed goes to the first work order ticked.
        QString primaSpuntata;
        for (const QString &k : chiaviDispo)
            if (primaSpuntata.isEmpty() && plcSpuntata(m_r, dn, k))
                primaSpuntata = k;
        QString righeEsito;
        for (const QString &chiaveDispo : chiaviDispo) {
            if (!plcSpuntata(m_r, dn, chiaveDispo))
                continue;
            const bool principale = chiaveDispo == primaSpuntata;
            const DbValue notaLetta = chiaveDispo == dn.chiave ? dn.note : dn.altre.value(chiaveDispo).note;
            // Held from here: an invoice written meanwhile is waited
            // for and read, never dispatched over.
            auto q = tx.selectForUpdate(
                u"SELECT KQ01_STATO, KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {chiaveDispo});
            if (!q) {
                l.errore = tx.lastError();
                return false;
            }
            if (!q->next())
                continue;
            // The note typed replaces the one read before its box
            // opened: one the work-order form saved meanwhile would
            // be written over unseen. Refused, with what was typed.
            if (principale && m_prep.noteDispo.contains(n) && q->value(1) != notaLetta) {
                l.dispoCambiata = u"La nota della disposizione %1 è stata salvata da un'altra postazione "
                                  "mentre si rispondeva: ora \"%2\", prima \"%3\". Packing list non creato; "
                                  "la nota scritta qui era \"%4\"."_s.arg(
                                      n, NullInTesto(q->value(1)), NullInTesto(notaLetta), m_prep.noteDispo.value(n));
                tx.fail(u"nota della disposizione cambiata"_s);
                return false;
            }
            // As the station reads it: an "a" is open too.
            const QString stato = letteraStato(q->value(0));
            // A piece left that an importer stored with a blank
            // after the number is left as much as any other.
            Params pr = codiceComeSalvato(n);
            pr << chiaveDispo;
            const auto resto = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + plcSenzaLista(u"?"_s), pr);
            if (!resto) {
                l.errore = tx.lastError();
                return false;
            }
            const int rimaste = NullInLong(*resto);
            QString suffisso;
            bool evadi = false;
            Transizione come = Transizione::PackingListDefinitivo;
            if (stato != statodispo::Aperta) {
                suffisso = rimaste == 0 ? u" - completamente spedita"_s : u" - spedita solo parzialmente"_s;
                // One invoiced since the wizard listed it keeps its
                // state: made "S" again, it would be offered for
                // invoicing a second time.
                evadi = rimaste == 0 && stato != statodispo::Fatturata;
            } else if (rimaste == 0 && m_r.evaNonChiuse && m_prep.evadiAperte.contains(chiaveDispo)) {
                evadi = true;
                suffisso = u" - visita non completata MA EVASA COMUNQUE"_s;
                if (m_r.profilo == Raggruppamento::PerDispo)
                    come = Transizione::PackingListApertaPerDispo;
            } else {
                suffisso = u" - visita non completata"_s;
            }
            if (evadi) {
                QString e;
                if (!applicaTransizione(tx, chiaveDispo, come, m_r.oggi, false, &e)) {
                    l.errore = e;
                    return false;
                }
            }
            righeEsito += u"Dispo: "_s + dn.nome(n, chiaveDispo) + suffisso + u'\r';
            if (principale && m_prep.noteDispo.contains(n)
                && !RecordWriter(u"KQ01_SCHEDE"_s)
                        .update(tx, {{u"KQ01_NOTE"_s, m_prep.noteDispo[n]}}, u"KQ01_COD_NUMERO_KQ02 = ?"_s,
                                {chiaveDispo})
                        .ok) {
                l.errore = tx.lastError();
                return false;
            }
        }
        if (!righeEsito.isEmpty())
            l.esitoLista.insert(n, righeEsito);
    }
    return true;
}

// Delivery-note lines: every row of the list (ticked or not) for a single
// list, the rows of this list's work orders otherwise. Inside the
// transaction a work order's line cannot change: read once.
void PlcScrittura::righeBolla(Transaction &tx, const PlcGruppo &gr, PlcLista &l)
{
    QHash<QString, QString> rigaDi;
    for (const RigaPezzo &rp : m_r.pezze) {
        const QString n = rp.dispo.trimmed();
        if (m_r.profilo != Raggruppamento::UnaLista && !gr.dispo.contains(n))
            continue;
        // The row's own spelling of the work order when it says so.
        const QString scheda = rp.dispoSalvata.isEmpty() ? n : rp.dispoSalvata;
        auto it = rigaDi.constFind(scheda);
        if (it == rigaDi.constEnd())
            it = rigaDi.insert(scheda, plcRigaBolla(tx, scheda, plcCliente(m_r.cliente)));
        if (!it->isEmpty())
            l.bolle << *it;
    }
}

// Once every list is stored: "Demo" lists get their crates, each list once
// it is stored, and the clerk hears of the creation when the crates are
// done, then of the pieces above the customer's maximum allowance.
void plcAvvisaComposizione(const QString &conn, const RichiestaComposizione &r, const EsitoComposizione &esito)
{
    if (r.casseDemo && r.tipoStampa == 0 && assegnaCasseHook())
        for (const ListaCreata &l : std::as_const(esito.liste))
            assegnaCasseHook()(conn, l.id);
    // Only now, with everything stored, tell the user.
    msgBox(u"PackingList creato "_s + u'\r' + esito.esito);
    if (esito.sopraMaxDif == 1)
        msgBox(u"Una pezza supera la difettosità massima ammessa dal cliente"_s, Buttons::Ok, Icon::Information,
               u"Attenzione!"_s);
    else if (esito.sopraMaxDif > 1)
        msgBox(QString::number(esito.sopraMaxDif) + u" pezze superano la difettosità massima ammessa dal cliente"_s,
               Buttons::Ok, Icon::Information, u"Attenzione!"_s);
}

} // namespace

QList<int> ordinePerScelta(const QList<RigaPezzo> &righe)
{
    QList<int> ordine;
    for (int i = 0; i < righe.size(); ++i)
        ordine << i;
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&righe](int a, int b) { return righe[a].scelta < righe[b].scelta; });
    return ordine;
}

EsitoComposizione componiPackingList(const QString &conn, RichiestaComposizione r)
{
    EsitoComposizione esito;
    if (r.profilo == Raggruppamento::PerScelta) {
        QList<RigaPezzo> ordinate;
        for (int i : ordinePerScelta(r.pezze))
            ordinate << r.pezze[i];
        r.pezze = ordinate;
    }
    // Every question is asked here, before any transaction opens.
    PlcPreparazione prep;
    if (!composizionepl::plcPrepara(conn, r, prep, esito))
        return esito;
    if (!PlcScrittura(conn, r, prep).scriviListe(esito))
        return esito;
    esito.ok = true;
    if (r.anteprima)
        return esito;
    plcAvvisaComposizione(conn, r, esito);
    return esito;
}

EsitoComposizione unPLxDispo(const QString &conn, RichiestaComposizione r)
{
    r.profilo = Raggruppamento::PerDispo;
    return componiPackingList(conn, std::move(r));
}

EsitoComposizione unPLxScelta(const QString &conn, RichiestaComposizione r)
{
    r.profilo = Raggruppamento::PerScelta;
    return componiPackingList(conn, std::move(r));
}

EsitoComposizione cmdFineComponi(const QString &conn, RichiestaComposizione r, bool unPLperDispo, bool unPLperScelta)
{
    if (unPLperDispo)
        return unPLxDispo(conn, std::move(r));
    if (unPLperScelta)
        return unPLxScelta(conn, std::move(r));
    r.profilo = Raggruppamento::UnaLista;
    return componiPackingList(conn, std::move(r));
}

} // namespace tz
