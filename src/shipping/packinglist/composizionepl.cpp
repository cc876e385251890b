// The composition of new packing lists from the wizard's ticked pieces.
#include "shipping/packinglist/packinglist.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/testodigitato.h"
#include "shipping/packinglist/casselista.h"
#include "shipping/packinglist/notespedizionepl.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "workorders/statodispo.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A ticked piece as read before the transaction.
struct PlcPezza {
    int riga = 0;          // index in the request's list
    QString dispo;
    // The work order as the piece row stores it, with the one blank after
    // its number an importer may leave: the row is written by this key.
    QString dispoSalvata;
    DbValue codProg;
    Amount mtLordi;
    std::optional<Amount> bonifico, percBon;
    QString commento;
    bool libera = false;   // link 0 or below (Null is not free)
    Amount numero;         // KQ02_NUM_PEZZA as read
    QString scelta;        // KQ02_SCELTA as read, as the wizard's row shows it
    int64_t versione = 0;  // its save count as read
    // The whole row as read: its values, the names (upper-case) shared by
    // every piece of the work order's query. Made into a map only for the
    // message of a refusal.
    std::shared_ptr<const QStringList> nomi;
    QList<DbValue> valori;
    QHash<QString, DbValue> letta() const
    {
        QHash<QString, DbValue> out;
        for (qsizetype c = 0; nomi && c < nomi->size() && c < valori.size(); ++c)
            out.insert(nomi->at(c), valori.at(c));
        return out;
    }
};

// The captions of the columns a list takes from its pieces, for the message
// that names what another workplace changed.
const QHash<QString, QString> &plcDidascalie()
{
    static const QHash<QString, QString> d = {
        {u"KQ02_MT_LORDI"_s, u"Metri"_s},       {u"KQ02_BONIFICO"_s, u"Bonifico"_s},
        {u"KQ02_PERCBON"_s, u"% bonifico"_s},   {u"KQ02_COMMENTO"_s, u"Commento"_s},
        {u"KQ02_SCELTA"_s, u"Scelta"_s},        {u"KQ02_PESO"_s, u"Peso"_s},
        {u"KQ02_PESO_NETTO"_s, u"Peso"_s},      {u"KQ02_BAGNO"_s, u"Bagno"_s},
        {u"KQ02_FATNUM"_s, u"Fattura"_s},
    };
    return d;
}

// One list to create: its pieces (indexes into the ticked pieces).
struct PlcGruppo {
    QList<int> pezze;
    QStringList dispo;     // work orders of its pieces, first appearance order
};

struct PlcDispo {
    // The work order's key as its row stores it (an importer may leave the
    // one blank after it where its pieces and the wizard's rows have none):
    // every write addresses the row by it.
    QString chiave;
    // Every spelling of its code a work order is stored under: two work
    // orders when both are ("2600001" and "2600001 ").
    QStringList chiavi;
    QHash<QString, QString> clienti; // KQ01_CLIENTE trimmed, by each spelling's key
    DbValue stato, pezzeCon, mtFattur, note;
    std::optional<QString> cliente; // KQ01_CLIENTE trimmed; nullopt when the row is missing
    int senzaLista = 0;    // pieces on no list now
    int spuntateLibere = 0; // ticked pieces of it that will be linked
    // The same of the other work order of a number kept under both
    // spellings, by its key: each is asked of on its own.
    struct Altra {
        DbValue stato;
        int senzaLista = 0;
        int spuntateLibere = 0;
        DbValue mtFattur;
        DbValue note;
    };
    QHash<QString, Altra> altre;
    // The key of a piece's own work order (`salvata`, its code as stored):
    // the one stored under its spelling when there is one, else the one read.
    QString schedaDi(const QString &salvata) const { return chiavi.contains(salvata) ? salvata : chiave; }
    // The delivered metres of the work order of key `scheda` as read.
    DbValue metriDi(const QString &scheda) const { return altre.value(scheda, {{}, 0, 0, mtFattur, {}}).mtFattur; }
    // The work order of key `scheda` named to the clerk: its number `n`;
    // of two kept under both spellings the one with the blank in quotes, or
    // the two read alike.
    QString nome(const QString &n, const QString &scheda) const
    {
        return chiavi.size() > 1 && scheda != n ? u'"' + scheda + u'"' : n;
    }
};

// The condition on KQ02_PEZZE of a work order's pieces on no list, its
// number bound twice (codiceComeSalvato) and the key of its row given as
// `chiave` (a column or a placeholder). A piece an importer stored with the
// one blank after the number is the work order's; of a work order kept
// under both spellings (two work orders) each spelling's pieces are its own.
QString plcSenzaLista(const QString &chiave)
{
    return u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 <= 0) AND "_s
           + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, chiave, u"KQ02_COD_NUMERO_KQ01"_s);
}

QString plcChiave(const DbValue &v) { return QString::number(NullInValuta(v).raw()); }

bool plcTipoDemo(int tipo) { return tipo == 0 || tipo == 2 || tipo == 3; }

// Delivered metres as the supplier-metres box shows them; "nessuno" for none.
QString plcMetri(const DbValue &v) { return v.isNull() ? u"nessuno"_s : NullInTesto(DbValue(NullInValuta(v))); }

// The delivered metres stored are still those the box was proposed from.
bool plcStessiMetri(const DbValue &ora, const DbValue &letti)
{
    return ora.isNull() == letti.isNull() && NullInValuta(ora) == NullInValuta(letti);
}

// How long a work order's note may be, as its column is declared.
int plcLarghezzaNotaDispo()
{
    const TableDef *t = SchemaRegistry::instance().table(u"KQ01_SCHEDE"_s);
    const ColumnDef *c = t ? t->column(u"KQ01_NOTE"_s) : nullptr;
    return c && c->width > 0 ? c->width : 40;
}

// The customer a code names, as a list stores it: the number the code
// reads as ("0100" and " 100" are customer 100, as the customer look-up
// and the presets read the field, and "100" the code the delivery notes
// find customer 100's lists by; the closure check hands over the work
// order's code as stored), else, for a code that names no customer
// number, the text without its blanks.
QString plcCliente(const QString &codice)
{
    const int64_t n = codiceDelCliente(codice);
    return n > 0 ? QString::number(n) : codice.trimmed();
}

// Two customer codes, a work order's and the one typed, name one customer.
bool plcStessoCliente(const QString &a, const QString &b)
{
    return plcCliente(a) == plcCliente(b);
}

} // namespace

QList<int> ordinePerScelta(const QList<RigaPezzo> &righe)
{
    QList<int> ordine;
    for (int i = 0; i < righe.size(); ++i)
        ordine << i;
    std::stable_sort(ordine.begin(), ordine.end(), [&righe](int a, int b) { return righe[a].scelta < righe[b].scelta; });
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

    QList<int> spuntate;
    for (int i = 0; i < r.pezze.size(); ++i)
        if (r.pezze[i].spuntata)
            spuntate << i;
    if (spuntate.isEmpty()) {
        msgBox(u"Nessuna pezza selezionata"_s);
        return esito;
    }

    // A step that fails: the single list of "Fine (Stampa)" says so in the
    // command's words; the grouped lists name the step. A refusal because
    // another workplace changed a piece names the piece either way.
    auto ferma = [&](const QString &testo) {
        esito.errore = testo;
        if (r.profilo == Raggruppamento::UnaLista)
            msgBox(erroreInvioStampaPL());
        else
            msgBox(testo, Buttons::Ok, Icon::Critical, u"Errore"_s);
        return esito;
    };
    auto rifiuta = [&](const QString &testo) {
        esito.errore = testo;
        msgBox(testo, Buttons::Ok, Icon::Critical, u"Errore"_s);
        return esito;
    };

    // Read the pieces, one query per work order.
    const QString colId = r.idPezzaGenerale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    QHash<QString, QHash<QString, PlcPezza>> perDispo;
    // Ids that more than one piece of the work order carries (the global
    // number not given yet, or given twice): a row showing one cannot say
    // which piece it is.
    QHash<QString, QSet<QString>> ambigui;
    // The same by the work order as each piece stores it: of a work order
    // kept under both spellings, a row that carries its piece's spelling
    // names that piece even where the other spelling has one of the id.
    QHash<QString, QHash<QString, PlcPezza>> perGrafia;
    QHash<QString, QSet<QString>> ambiguiGrafia;
    QList<PlcPezza> pezze;
    for (int i : spuntate) {
        const RigaPezzo &rp = r.pezze[i];
        const QString d = rp.dispo.trimmed();
        if (!perDispo.contains(d)) {
            Query q(conn);
            const auto illeggibili = [&] {
                return ferma(u"Impossibile leggere le pezze della disposizione %1: nessun packing list creato (%2)"_s
                                 .arg(d, q.lastError()));
            };
            if (!q.exec(u"SELECT %1, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_PERCBON, "
                        "KQ02_COMMENTO, KQ02_NUM_PACKL_KQ04, KQ02_PEZZE.* FROM KQ02_PEZZE "
                        "WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s.arg(colId),
                        codiceComeSalvato(d)))
                return illeggibili();
            QHash<QString, PlcPezza> &m = perDispo[d];
            auto nomi = std::make_shared<QStringList>();
            for (int c = 8; c < q.columnCount(); ++c)
                *nomi << q.columnName(c).toUpper();
            const qsizetype colVersione = nomi->indexOf(colonnaVersionePezza());
            while (q.next()) {
                PlcPezza p;
                p.dispo = d;
                p.dispoSalvata = testoComeSalvato(q.value(u"KQ02_COD_NUMERO_KQ01"_s));
                p.codProg = q.value(1);
                p.mtLordi = NullInValuta(q.value(3));
                if (const DbValue b = q.value(4); !b.isNull())
                    p.bonifico = NullInValuta(b);
                if (const DbValue b = q.value(5); !b.isNull())
                    p.percBon = NullInValuta(b);
                // The comment goes into the notes as the piece stores it.
                p.commento = testoComeSalvato(q.value(6));
                const DbValue link = q.value(7);
                p.libera = !link.isNull() && NullInValuta(link) <= Amount(0);
                p.numero = NullInValuta(q.value(2));
                p.scelta = NullInTesto(q.value(u"KQ02_SCELTA"_s));
                p.nomi = nomi;
                p.valori.reserve(nomi->size());
                for (int c = 8; c < q.columnCount(); ++c)
                    p.valori << q.value(c);
                p.versione = versionePezza(colVersione >= 0 ? p.valori.value(colVersione) : DbValue());
                const QString chiave = plcChiave(q.value(0));
                if (m.contains(chiave))
                    ambigui[d].insert(chiave);
                const QString chiaveGrafia = p.dispoSalvata + u'\n' + chiave;
                if (perGrafia[d].contains(chiaveGrafia))
                    ambiguiGrafia[d].insert(chiaveGrafia);
                perGrafia[d].insert(chiaveGrafia, p);
                m.insert(chiave, std::move(p));
            }
            // A failure met at a piece ends the walk as the last piece does:
            // a piece after it is not gone, and an id the rows show might
            // name a second piece after it.
            if (letturaInterrotta(q))
                return illeggibili();
        }
        const bool grafia = !rp.dispoSalvata.isEmpty();
        const QString chiave = grafia ? rp.dispoSalvata + u'\n' + plcChiave(DbValue(rp.idPezza.trimmed()))
                                      : plcChiave(DbValue(rp.idPezza.trimmed()));
        const QHash<QString, PlcPezza> &trovate = grafia ? perGrafia[d] : perDispo[d];
        if ((grafia ? ambiguiGrafia : ambigui).value(d).contains(chiave))
            return rifiuta(rp.idPezza.trimmed().isEmpty()
                               ? u"Più pezze della disposizione %1 sono senza numero: non si sa quale sia quella "
                                 "spuntata, nessun packing list creato."_s.arg(d)
                               : u"Più pezze della disposizione %2 hanno il numero %1: non si sa quale sia quella "
                                 "spuntata, nessun packing list creato."_s.arg(rp.idPezza.trimmed(), d));
        const auto it = trovate.constFind(chiave);
        if (it == trovate.constEnd())
            return rifiuta(u"La pezza %1 della disposizione %2 non esiste più: nessun packing list creato."_s
                             .arg(rp.idPezza.trimmed(), d));
        // One list per grade puts the piece on the list of the grade its
        // row shows: a piece regraded since the wizard listed it would go
        // on a list of a grade it no longer has.
        if (r.profilo == Raggruppamento::PerScelta && it->scelta != rp.scelta)
            return rifiuta(u"La pezza %1 della disposizione %2 ha ora la scelta \"%3\", non \"%4\": un'altra "
                           "postazione l'ha cambiata dopo l'elenco delle pezze. Packing list non creato: ripetere la "
                           "selezione con \"Avanti (Nuovo) -->\"."_s
                               .arg(rp.idPezza.trimmed(), d, it->scelta, rp.scelta));
        // The row was shown to the clerk with the piece as it then was. One
        // no longer free is told by the link, which names its list.
        if (const auto m = r.mostrate.constFind(chiavePezzaMostrata(d, rp.idPezza, rp.dispoSalvata));
            m != r.mostrate.constEnd() && it->libera && m->versione != it->versione)
            return rifiuta(u"La pezza %1 della disposizione %2 è stata salvata da un'altra postazione dopo che le pezze "
                           "sono state mostrate: packing list non creato. "_s.arg(rp.idPezza.trimmed(), d) +
                           differenzePezza(m->valori, it->letta(), plcDidascalie()));
        pezze << *it;
        pezze.last().riga = i;
    }

    // The work orders as they stand, for the questions.
    QHash<QString, PlcDispo> dispo;
    auto leggiDispo = [&](const QString &n) -> bool {
        if (dispo.contains(n))
            return true;
        Query q(conn);
        auto fallita = [&] {
            ferma(u"Impossibile leggere la disposizione %1: nessun packing list creato (%2)"_s.arg(n, q.lastError()));
            return false;
        };
        // Its pieces on no list, also those an importer stored with the one
        // blank after the work order's code; the work order itself under
        // either spelling of its code, the one stored as typed first.
        Params p = codiceComeSalvato(n);
        p << codiceComeSalvato(n);
        if (!q.exec(u"SELECT SCHEDA.KQ01_STATO, SCHEDA.KQ01_PEZZECON, SCHEDA.KQ01_MT_FATTUR, SCHEDA.KQ01_NOTE, "
                    "(SELECT COUNT(*) FROM KQ02_PEZZE WHERE %1), SCHEDA.KQ01_CLIENTE, SCHEDA.KQ01_COD_NUMERO_KQ02 "
                    "FROM KQ01_SCHEDE SCHEDA WHERE SCHEDA.KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                    "ORDER BY LENGTH(SCHEDA.KQ01_COD_NUMERO_KQ02)"_s.arg(
                        plcSenzaLista(u"SCHEDA.KQ01_COD_NUMERO_KQ02"_s)),
                    p))
            return fallita();
        PlcDispo d;
        d.chiave = n;
        if (q.next()) {
            d.chiave = testoComeSalvato(q.value(6));
            d.chiavi << d.chiave;
            d.clienti.insert(d.chiave, NullInTesto(q.value(5)).trimmed());
            d.stato = q.value(0);
            d.pezzeCon = q.value(1);
            d.mtFattur = q.value(2);
            d.note = q.value(3);
            d.senzaLista = NullInLong(q.value(4));
            d.cliente = NullInTesto(q.value(5)).trimmed();
            if (q.next()) {
                d.chiavi << testoComeSalvato(q.value(6));
                d.clienti.insert(d.chiavi.last(), NullInTesto(q.value(5)).trimmed());
                d.altre.insert(d.chiavi.last(), {q.value(0), int(NullInLong(q.value(4))), 0, q.value(2), q.value(3)});
            }
        }
        dispo.insert(n, d);
        return true;
    };
    for (const PlcPezza &p : pezze) {
        if (!leggiDispo(p.dispo))
            return esito;
        PlcDispo &d = dispo[p.dispo];
        // The wizard offers the work orders of the customer in the field; a
        // customer typed there since would receive another's pieces. A work
        // order without a customer gives nobody's pieces away. The piece's
        // own work order: of one kept under both spellings, the other may
        // be another customer's.
        const std::optional<QString> suoCliente =
            d.clienti.contains(p.dispoSalvata) ? std::optional<QString>(d.clienti.value(p.dispoSalvata)) : d.cliente;
        if (suoCliente && !suoCliente->isEmpty() && !plcStessoCliente(*suoCliente, r.cliente))
            return rifiuta(u"La disposizione %1 è del cliente %2, non del cliente %3: packing list non creato. "
                           "Ripetere la selezione delle disposizioni con \"Avanti (Nuovo) -->\"."_s
                               .arg(p.dispo, *suoCliente, r.cliente.trimmed()));
        // Counted against the piece's own work order, for the question: of
        // one kept under both spellings, the other order's pieces leave
        // none of this one's listed.
        if (p.libera && (p.dispoSalvata == d.chiave || !d.chiavi.contains(p.dispoSalvata)))
            ++d.spuntateLibere;
        else if (p.libera)
            ++d.altre[p.dispoSalvata].spuntateLibere;
    }
    // The lists: a new one whenever the key changes from one ticked piece to
    // the next. One per work order goes by the piece's own work order: of a
    // number kept under both spellings (two work orders) each has its list;
    // a piece an importer stored with the blank where its work order has
    // none is that work order's.
    QList<PlcGruppo> gruppi;
    QString chiave;
    for (int k = 0; k < pezze.size(); ++k) {
        const RigaPezzo &rp = r.pezze[pezze[k].riga];
        const PlcDispo &dp = dispo[pezze[k].dispo];
        const QString suaScheda = dp.schedaDi(pezze[k].dispoSalvata);
        const QString c = r.profilo == Raggruppamento::PerDispo    ? suaScheda
                          : r.profilo == Raggruppamento::PerScelta ? rp.scelta
                                                                   : QString();
        if (gruppi.isEmpty() || c != chiave) {
            gruppi.append(PlcGruppo());
            chiave = c;
        }
        gruppi.last().pezze << k;
        if (!gruppi.last().dispo.contains(pezze[k].dispo))
            gruppi.last().dispo << pezze[k].dispo;
    }
    QStringList daEvadere; // ticked work orders, trimmed
    // Whether the work order stored as `chiaveDispo`, one of those the
    // ticked number names (`d`), was ticked itself: a twin whose row was
    // left unticked is not dispatched. Rows that carry no stored key, or
    // none of this number's, tick every work order it names.
    const auto spuntata = [&r](const PlcDispo &d, const QString &chiaveDispo) {
        const QStringList &salvate = r.dispoSpuntateSalvate;
        const bool unaSua = std::any_of(d.chiavi.cbegin(), d.chiavi.cend(),
                                        [&salvate](const QString &k) { return salvate.contains(k); });
        return !unaSua || salvate.contains(chiaveDispo);
    };
    for (const QString &n : r.dispoSpuntate) {
        const QString t = n.trimmed();
        if (!t.isEmpty() && !daEvadere.contains(t)) {
            daEvadere << t;
            if (!leggiDispo(t))
                return esito;
        }
    }

    // Every question before any transaction opens: the supplier metres
    // first, then each ticked work order's dispatch and note.
    const bool anteprima = bool(r.anteprima);
    // Each list its own, in the order the lists are made, proposing the
    // delivered metres of its last piece's work order as the lists up to
    // it leave them. The piece's own work order: of a number kept under
    // both spellings, the other's metres and pieces are not its.
    QList<std::optional<Amount>> metriFornitore(gruppi.size());
    const auto schedaDellaPezza = [&](const PlcPezza &p) { return dispo[p.dispo].schedaDi(p.dispoSalvata); };
    if (plcTipoDemo(r.tipoStampa) && !anteprima) {
        QHash<QString, Amount> consegnati; // work order by its key: metres of its ticked pieces so far
        for (int g = 0; g < gruppi.size(); ++g) {
            for (int k : gruppi[g].pezze)
                consegnati[schedaDellaPezza(pezze[k])] += pezze[k].mtLordi;
            const PlcPezza &ultima = pezze[gruppi[g].pezze.last()];
            const QString scheda = schedaDellaPezza(ultima);
            DbValue m = dispo[ultima.dispo].metriDi(scheda);
            if (r.definitiva)
                m = NullInValuta(m) + consegnati.value(scheda);
            // Read as every typed number ("12.5", "1.234,5"); a text that is
            // no number is said and asked again with what was typed, never
            // stored as 0. An empty box or Cancel gives 0.
            QString proposta = NullInTesto(m);
            for (;;) {
                const auto t = PromptService::current().input(
                    u"Inserire i metri fornitore [i metri effettivi consegnati sono "_s + NullInTesto(m) + u"]:"_s,
                    QString(), proposta);
                if (!t || t->trimmed().isEmpty()) {
                    metriFornitore[g] = Amount();
                    break;
                }
                if (const auto v = regional::readTypedAmount(*t)) {
                    metriFornitore[g] = *v;
                    break;
                }
                msgBox(regional::typedNumberRefused(u"Metri fornitore"_s), Buttons::Ok, Icon::Warning);
                proposta = *t;
            }
        }
    }
    // Open work orders that this run delivers completely (lblEva "S"), by
    // their keys.
    QSet<QString> evadiAperte;
    QHash<QString, QString> noteDispo;
    if (r.definitiva && !anteprima) {
        for (const QString &n : daEvadere) {
            const PlcDispo &d = dispo[n];
            QList<std::pair<QString, PlcDispo::Altra>> chieste{
                {d.chiave, {d.stato, d.senzaLista, d.spuntateLibere, d.mtFattur, d.note}}};
            for (const QString &k : d.chiavi)
                if (d.altre.contains(k))
                    chieste.append({k, d.altre.value(k)});
            for (const auto &[chiaveDispo, a] : chieste) {
                if (!spuntata(d, chiaveDispo))
                    continue;
                const int resto = a.senzaLista - a.spuntateLibere;
                if (letteraStato(a.stato) == statodispo::Aperta && resto <= 0 && r.evaNonChiuse) {
                    const int16_t risposta = Domanda3(
                        u"La dispo numero "_s + d.nome(n, chiaveDispo)
                            + u" risulta spedita completamente ma non chiusa. Vuoi comunque considerarla spedita? (se scegli SI non sarà più possibile continuare la visita in zerirad)"_s,
                        u"SI"_s, u"NO"_s, QString());
                    if (risposta == 0)
                        evadiAperte.insert(chiaveDispo);
                }
            }
            if (r.tipoStampa == 0) {
                // The box proposes nothing: what is typed is the new note.
                // Cancel keeps the note there is; OK on an empty box
                // clears it to the empty text, never Null. A note longer
                // than the work order keeps is never cut: the clerk hears
                // so and gets the box again with what was typed.
                QString proposta;
                for (;;) {
                    const auto t =
                        PromptService::current().input(u"Inserisci le note della dispozisione "_s + n, QString(), proposta);
                    if (!t)
                        break;
                    if (t->size() <= plcLarghezzaNotaDispo()) {
                        noteDispo.insert(n, testoNonNullo(*t));
                        break;
                    }
                    msgBox(u"La nota della disposizione %1 può contenere al massimo %2 caratteri."_s.arg(n).arg(
                               plcLarghezzaNotaDispo()),
                           Buttons::Ok, Icon::Warning);
                    proposta = *t;
                }
            }
        }
    }
    Amount maxDif;
    // The maximum kept under code 0 is nobody's: a customer that names no
    // customer has none.
    if (const int64_t codice = codiceDelCliente(r.cliente); codice > 0) {
        Query q(conn);
        if (!q.exec(u"SELECT KQ12_MAXDIF FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                    {Amount(static_cast<long long>(codice))}))
            return ferma(u"Impossibile leggere la difettosità massima del cliente: nessun packing list creato (%1)"_s
                             .arg(q.lastError()));
        if (q.next())
            maxDif = NullInValuta(q.value(0));
    }

    // A work order is dispatched with the last list that holds its pieces;
    // ticked work orders without pieces here, with the last list.
    QHash<QString, int> ultimoGruppo;
    for (int g = 0; g < gruppi.size(); ++g)
        for (const QString &n : gruppi[g].dispo)
            ultimoGruppo[n] = g;

    const QString anno = QString::number(r.oggi.year());
    const RecordWriter liste(u"KQ04_PACKINGLIST"_s);
    // The dispatch line of each work order, told in the order of the
    // ticked work orders whichever list dispatched it.
    QHash<QString, QString> esitoDi;
    // Each work order's delivered metres as the lists of this run leave
    // them stored (as read, before the first), by its key: what the
    // supplier-metres box of the next list proposed from.
    QHash<QString, DbValue> metriAttesi;
    for (const PlcDispo &d : std::as_const(dispo))
        for (const QString &k : d.chiavi)
            metriAttesi.insert(k, d.metriDi(k));
    for (int g = 0; g < gruppi.size(); ++g) {
        const PlcGruppo &gr = gruppi[g];
        // The work order whose delivered metres this list's box proposed.
        const QString dispoProposta = pezze[gr.pezze.last()].dispo;
        const QString schedaProposta = schedaDellaPezza(pezze[gr.pezze.last()]);
        QHash<QString, Amount> metriConsegnati; // what this list delivers, by work order key
        ListaCreata lista;
        QHash<QString, QString> esitoLista;
        QStringList bolle;
        QString notePezze;
        int sopra = 0;
        QString errore;
        QString passo; // what was being written when it failed, for the message
        QString pezzaPresa;
        QString pezzaCambiata; // the refusal when a piece was saved since it was read
        QString dispoCambiata; // the refusal when a work order changed since it was read
        bool fatto = false;
        for (int tentativo = 0; tentativo < 3 && !fatto; ++tentativo) {
            lista = ListaCreata();
            esitoLista.clear();
            metriConsegnati.clear();
            bolle.clear();
            notePezze.clear();
            sopra = 0;
            errore.clear();
            passo = u"accesso ai packing list"_s;
            Transaction tx(conn);
            if (!tx.lockTable(u"KQ04_PACKINGLIST"_s)) {
                errore = tx.lastError();
                break;
            }
            // A piece another list took meanwhile: that list named, so the
            // clerk knows where to look.
            const auto presaDa = [&tx](const PlcPezza &p, const QString &nome) {
                const std::optional<DbValue> altra = tx.scalar(
                    u"SELECT KQ04_NUMERO FROM KQ02_PEZZE JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = "
                    "KQ02_NUM_PACKL_KQ04 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                    {p.dispoSalvata, p.codProg});
                return altra && !NullInTesto(*altra).trimmed().isEmpty()
                           ? nome + u" è stata inserita nel packing list "_s + NullInTesto(*altra).trimmed()
                           : nome + u" è stata inserita in un altro packing list"_s;
            };
            RecordValues riga{{u"KQ04_STATO"_s, u"A"_s},
                              // The code as the look-up read it: a blank typed
                              // after it would keep the list from its customer.
                              {u"KQ04_DESTINATAR"_s, plcCliente(r.cliente)},
                              // An empty note box is the empty text, never Null.
                              {u"KQ04_NOTE"_s, testoNonNullo(r.note.left(254))},
                              {u"KQ04_COLLI"_s, Amount(int(gr.pezze.size()))},
                              {u"KQ04_N_BOLLA"_s, u"0"_s},
                              {u"KQ04_POSTAZIONE"_s, r.postazione.left(64)},
                              {u"KQ04_CREATO"_s, QDateTime::currentDateTime()}};
            if (r.definitiva) {
                passo = u"numerazione dell'anno "_s + anno;
                const auto n = prossimoNumeroPL(tx, anno, &errore);
                if (!n)
                    break;
                lista.numero = *n;
                lista.anno = anno;
                riga << std::pair{u"KQ04_DATA"_s, DbValue(r.oggi)} << std::pair{u"KQ04_NUMERO"_s, DbValue(*n)}
                     << std::pair{u"KQ04_ANNO"_s, DbValue(anno)};
            }
            passo = u"scrittura del packing list"_s;
            const RecordResult ins = liste.insert(tx, riga);
            if (!ins.ok || !ins.id) {
                errore = ins.error;
                if (ins.duplicate)
                    continue;
                break;
            }
            lista.id = *ins.id;
            lista.pezze = gr.pezze.size();


            // The pieces: linked only while still free.
            // Work order as stored: pieces, metres.
            QHash<QString, std::pair<int, Amount>> totali;
            QStringList ordineTotali;
            QHash<QString, QString> dispoDi; // work order as stored: as the rows name it
            bool rotto = false;
            for (int k : gr.pezze) {
                const PlcPezza &p = pezze[k];
                passo = u"collegamento della pezza %1 della disposizione %2"_s.arg(r.pezze[p.riga].idPezza.trimmed(),
                                                                                   p.dispo);
                // The questions were answered on the pieces as read before
                // them (the supplier metres proposed, the delivered totals):
                // a piece another workplace saved since refuses the list.
                // The link is made only on the piece as read (its count and
                // global number) while still free; when it is not made, the
                // stored piece says why.
                const Amount prog = NullInValuta(p.codProg);
                QString sql = u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ? "
                              "AND KQ02_COD_PROG = ? AND KQ02_NUM_PACKL_KQ04 <= 0 AND COALESCE(KQ02_VERSIONE, 0) = ?"_s;
                Params par{idPL(lista.id), p.dispoSalvata, p.codProg, p.versione};
                if (p.numero > Amount()) {
                    sql += u" AND KQ02_NUM_PEZZA = ?"_s;
                    par << p.numero;
                }
                auto u = tx.select(sql, par);
                if (!u) {
                    errore = tx.lastError();
                    rotto = true;
                    break;
                }
                if (u->rowsAffected() != 1) {
                    const VersioneRegistrata v = controllaVersionePezza(tx, p.dispo, prog, p.numero, p.versione);
                    if (v.stato == StatoVersionePezza::Errore) {
                        errore = tx.lastError();
                        rotto = true;
                        break;
                    }
                    const QString nome = r.pezze[p.riga].idPezza.trimmed() + u" della disposizione "_s + p.dispo;
                    if (v.stato == StatoVersionePezza::Attuale) {
                        pezzaPresa = presaDa(p, nome);
                        tx.fail(u"pezza non più libera"_s);
                        rotto = true;
                        break;
                    }
                    const QHash<QString, DbValue> ora = v.stato == StatoVersionePezza::Cambiata
                                                            ? rigaPezzaRegistrata(tx, p.dispo, prog)
                                                            : QHash<QString, DbValue>();
                    if (v.stato == StatoVersionePezza::Cambiata &&
                        NullInValuta(ora.value(u"KQ02_NUM_PACKL_KQ04"_s)) > Amount(0))
                        pezzaPresa = presaDa(p, nome);
                    else if (v.stato == StatoVersionePezza::Assente)
                        pezzaCambiata = u"La pezza %1 non è più in archivio: un'altra postazione l'ha spostata, "
                                        "rinumerata o eliminata. Packing list non creato."_s.arg(nome);
                    else
                        pezzaCambiata = u"La pezza %1 è stata salvata da un'altra postazione dopo la lettura delle "
                                        "pezze: packing list non creato, rifare la composizione. "_s.arg(nome) +
                                        differenzePezza(p.letta(), ora, plcDidascalie());
                    tx.fail(u"pezza cambiata"_s);
                    rotto = true;
                    break;
                }
                if (r.guasto && !r.guasto(k)) {
                    tx.fail(u"guasto provocato"_s);
                    errore = u"guasto provocato"_s;
                    rotto = true;
                    break;
                }
                if (!p.commento.trimmed().isEmpty())
                    notePezze += p.commento + u'\r';
                if (p.bonifico)
                    lista.bonifico += *p.bonifico;
                if (maxDif > Amount(0) && p.percBon && *p.percBon > maxDif)
                    ++sopra;
                // The piece's own work order: the one stored under its
                // spelling when there is one, else the one read.
                const PlcDispo &dp = dispo[p.dispo];
                const QString suaScheda = dp.schedaDi(p.dispoSalvata);
                if (!totali.contains(suaScheda)) {
                    ordineTotali << suaScheda;
                    dispoDi.insert(suaScheda, p.dispo);
                }
                auto &t = totali[suaScheda];
                t.first += 1;
                t.second += p.mtLordi;
            }
            if (rotto)
                break;
            // The work orders this list writes were checked for the
            // customer before the questions: one another workplace gave to
            // another customer, or deleted, meanwhile is no longer the one
            // the clerk answered for, and would take this customer's list.
            // Read after the pieces, the order a station's save takes the
            // piece and its work order in.
            QStringList daControllare = gr.dispo;
            if (r.definitiva)
                for (const QString &n : daEvadere)
                    if (ultimoGruppo.value(n, gruppi.size() - 1) == g && !daControllare.contains(n))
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
                const PlcDispo &letta = dispo[n];
                if (!letta.cliente)
                    continue; // missing when read: nothing was checked
                passo = u"lettura della disposizione "_s + n;
                // Held until the commit: a change another workstation is
                // writing now is waited for and read, not written over.
                auto q = tx.selectForUpdate(
                    u"SELECT KQ01_CLIENTE, KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                    {letta.chiave});
                if (!q) {
                    errore = tx.lastError();
                    rotto = true;
                    break;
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
                        errore = tx.lastError();
                        rotto = true;
                        break;
                    }
                    if (!qa->next()) {
                        altraGrafia = sparita(n);
                        continue;
                    }
                    if (k == schedaProposta)
                        metriProposti = qa->value(1);
                    if (const QString ora = NullInTesto(qa->value(0)).trimmed();
                        !plcStessoCliente(ora, letta.clienti.value(k)))
                        altraGrafia = altroCliente(n, ora, letta.clienti.value(k));
                }
                if (rotto)
                    break;
                if (!trovata) {
                    dispoCambiata = sparita(n);
                } else if (const QString ora = NullInTesto(clienteOra).trimmed();
                           !plcStessoCliente(ora, *letta.cliente)) {
                    dispoCambiata = altroCliente(n, ora, *letta.cliente);
                } else if (!altraGrafia.isEmpty()) {
                    dispoCambiata = altraGrafia;
                } else if (const DbValue attesi = metriAttesi.value(schedaProposta, letta.metriDi(schedaProposta));
                           metriFornitore[g] && n == dispoProposta && !plcStessiMetri(metriProposti, attesi)) {
                    // The supplier metres were typed against the delivered
                    // metres the box proposed: another list or the
                    // work-order form changed them meanwhile.
                    dispoCambiata = u"I metri consegnati della disposizione %1 sono stati cambiati da un'altra "
                                    "postazione mentre si rispondeva: ora %2, prima %3. Packing list non creato; i "
                                    "metri fornitore scritti qui erano %4."_s.arg(
                                        letta.nome(n, schedaProposta), plcMetri(metriProposti), plcMetri(attesi),
                                        NullInTesto(DbValue(*metriFornitore[g])));
                } else {
                    continue;
                }
                tx.fail(u"disposizione cambiata"_s);
                rotto = true;
                break;
            }
            if (rotto)
                break;
            // Delivered totals, one statement per work order.
            if (r.definitiva) {
                for (const QString &scheda : ordineTotali) {
                    const QString n = dispoDi.value(scheda);
                    passo = u"pezze e metri consegnati della disposizione "_s + n;
                    if (!tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_PEZZECON = COALESCE(KQ01_PEZZECON, 0) + ?, "
                                 "KQ01_MT_FATTUR = COALESCE(KQ01_MT_FATTUR, 0) + ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                 {Amount(totali[scheda].first), totali[scheda].second, scheda})) {
                        errore = tx.lastError();
                        rotto = true;
                        break;
                    }
                    metriConsegnati.insert(scheda, totali[scheda].second);
                }
            }
            if (rotto)
                break;
            // Dispatch of the ticked work orders whose last list this is.
            if (r.definitiva) {
                for (const QString &n : daEvadere) {
                    const int ug = ultimoGruppo.value(n, gruppi.size() - 1);
                    if (ug != g)
                        continue;
                    passo = u"evasione della disposizione "_s + n;
                    const PlcDispo dn = dispo.value(n);
                    // Every work order the number names: of one kept under
                    // both spellings (two work orders, shown as one number),
                    // each is dispatched by its own pieces and on its own
                    // answer; the "Demo" note is the first ticked one's.
                    const QStringList chiaviDispo = dn.chiavi.isEmpty() ? QStringList{dn.chiave} : dn.chiavi;
                    // The note typed goes to the first work order ticked.
                    QString primaSpuntata;
                    for (const QString &k : chiaviDispo)
                        if (primaSpuntata.isEmpty() && spuntata(dn, k))
                            primaSpuntata = k;
                    QString righeEsito;
                    for (const QString &chiaveDispo : chiaviDispo) {
                        if (!spuntata(dn, chiaveDispo))
                            continue;
                        const bool principale = chiaveDispo == primaSpuntata;
                        const DbValue notaLetta = chiaveDispo == dn.chiave ? dn.note : dn.altre.value(chiaveDispo).note;
                        // Held from here: an invoice written meanwhile is waited
                        // for and read, never dispatched over.
                        auto q = tx.selectForUpdate(
                            u"SELECT KQ01_STATO, KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                            {chiaveDispo});
                        if (!q) {
                            errore = tx.lastError();
                            rotto = true;
                            break;
                        }
                        if (!q->next())
                            continue;
                        // The note typed replaces the one read before its box
                        // opened: one the work-order form saved meanwhile would
                        // be written over unseen. Refused, with what was typed.
                        if (principale && noteDispo.contains(n) && q->value(1) != notaLetta) {
                            dispoCambiata =
                                u"La nota della disposizione %1 è stata salvata da un'altra postazione "
                                "mentre si rispondeva: ora \"%2\", prima \"%3\". Packing list non creato; "
                                "la nota scritta qui era \"%4\"."_s.arg(n, NullInTesto(q->value(1)),
                                                                        NullInTesto(notaLetta), noteDispo.value(n));
                            tx.fail(u"nota della disposizione cambiata"_s);
                            rotto = true;
                            break;
                        }
                        // As the station reads it: an "a" is open too.
                        const QString stato = letteraStato(q->value(0));
                        // A piece left that an importer stored with a blank
                        // after the number is left as much as any other.
                        Params pr = codiceComeSalvato(n);
                        pr << chiaveDispo;
                        const auto resto =
                            tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + plcSenzaLista(u"?"_s), pr);
                        if (!resto) {
                            errore = tx.lastError();
                            rotto = true;
                            break;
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
                        } else if (rimaste == 0 && r.evaNonChiuse && evadiAperte.contains(chiaveDispo)) {
                            evadi = true;
                            suffisso = u" - visita non completata MA EVASA COMUNQUE"_s;
                            if (r.profilo == Raggruppamento::PerDispo)
                                come = Transizione::PackingListApertaPerDispo;
                        } else {
                            suffisso = u" - visita non completata"_s;
                        }
                        if (evadi) {
                            QString e;
                            if (!applicaTransizione(tx, chiaveDispo, come, r.oggi, false, &e)) {
                                errore = e;
                                rotto = true;
                                break;
                            }
                        }
                        righeEsito += u"Dispo: "_s + dn.nome(n, chiaveDispo) + suffisso + u'\r';
                        if (principale && noteDispo.contains(n)
                            && !RecordWriter(u"KQ01_SCHEDE"_s)
                                    .update(tx, {{u"KQ01_NOTE"_s, noteDispo[n]}}, u"KQ01_COD_NUMERO_KQ02 = ?"_s,
                                            {chiaveDispo})
                                    .ok) {
                            errore = tx.lastError();
                            rotto = true;
                            break;
                        }
                    }
                    if (rotto)
                        break;
                    if (!righeEsito.isEmpty())
                        esitoLista.insert(n, righeEsito);
                }
            }
            if (rotto)
                break;
            // Delivery-note lines: every row of the list (ticked or not) for
            // a single list, the rows of this list's work orders otherwise.
            // Inside the transaction a work order's line cannot change: read once.
            QHash<QString, QString> rigaDi;
            for (const RigaPezzo &rp : r.pezze) {
                const QString n = rp.dispo.trimmed();
                if (r.profilo != Raggruppamento::UnaLista && !gr.dispo.contains(n))
                    continue;
                // The row's own spelling of the work order when it says so.
                const QString scheda = rp.dispoSalvata.isEmpty() ? n : rp.dispoSalvata;
                auto it = rigaDi.constFind(scheda);
                if (it == rigaDi.constEnd())
                    it = rigaDi.insert(scheda, plcRigaBolla(tx, scheda, plcCliente(r.cliente)));
                if (!it->isEmpty())
                    bolle << *it;
            }
            lista.noteSped = plcNoteSped(bolle);
            passo = u"bonifico e note di spedizione del packing list"_s;
            RecordValues fine{{u"KQ04_BONIFICO"_s, lista.bonifico}, {u"KQ04_NOTESPED"_s, lista.noteSped}};
            if (metriFornitore[g])
                fine << std::pair{u"KQ04_MT_LORDI"_s, DbValue(*metriFornitore[g])};
            const RecordResult up = liste.update(tx, fine, u"KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(lista.id)});
            if (!up.ok) {
                errore = up.error;
                break;
            }
            passo = u"salvataggio"_s;
            if (anteprima) {
                // Shown while the rows exist for this transaction only, then undone.
                if (!tx.ok()) {
                    errore = tx.lastError();
                    break;
                }
                r.anteprima(lista);
                tx.rollback();
                fatto = true;
            } else if (tx.commit()) {
                fatto = true;
            } else {
                errore = tx.lastError();
                if (!tx.failedOnDuplicate())
                    break;
            }
        }
        if (!fatto) {
            // Nothing of this list stays; the lists before it are stored.
            // Nothing has been printed yet: the message names the step.
            QString testo = !dispoCambiata.isEmpty() ? dispoCambiata
                            : !pezzaCambiata.isEmpty() ? pezzaCambiata
                            : !pezzaPresa.isEmpty()
                                ? u"La pezza %1 nel frattempo: packing list non creato."_s.arg(pezzaPresa)
                                : u"Packing list non creato: errore in %1"_s.arg(passo) +
                                      (errore.isEmpty() ? QString() : u" ("_s + errore + u')');
            if (!esito.liste.isEmpty())
                testo += u"\rI packing list creati prima di questo restano salvati."_s;
            // Those lists stay, and so do the work orders they dispatched:
            // the log says which, as after a run that ends well.
            for (const QString &n : daEvadere)
                esito.esito += esitoDi.value(n);
            return pezzaCambiata.isEmpty() && pezzaPresa.isEmpty() && dispoCambiata.isEmpty() ? ferma(testo)
                                                                                               : rifiuta(testo);
        }
        esito.liste << lista;
        for (auto it = metriConsegnati.cbegin(); it != metriConsegnati.cend(); ++it)
            metriAttesi.insert(it.key(), DbValue(NullInValuta(metriAttesi.value(it.key())) + it.value()));
        esitoDi.insert(esitoLista);
        esito.listbolle += bolle;
        esito.notePezze += notePezze;
        esito.sopraMaxDif += sopra;
    }
    for (const QString &n : daEvadere)
        esito.esito += esitoDi.value(n);
    esito.ok = true;
    if (anteprima)
        return esito;

    // "Demo" lists get their crates now, each list once it is stored, and
    // the clerk hears of the creation when the crates are done.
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
