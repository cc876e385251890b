// The composition of new packing lists before any transaction opens: the
// ticked pieces and their work orders as they stand, the lists they make,
// and every question the run asks (composizionepl_interno.h).
#include "shipping/packinglist/composizionepl_interno.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "workorders/statodispo.h"

#include <algorithm>

namespace tz::composizionepl {

using namespace Qt::StringLiterals;

namespace {

QString plcChiave(const DbValue &v)
{
    return QString::number(NullInValuta(v).raw());
}

bool plcTipoDemo(int tipo)
{
    return tipo == 0 || tipo == 2 || tipo == 3;
}

// How long a work order's note may be, as its column is declared.
int plcLarghezzaNotaDispo()
{
    const TableDef *t = SchemaRegistry::instance().table(u"KQ01_SCHEDE"_s);
    const ColumnDef *c = t ? t->column(u"KQ01_NOTE"_s) : nullptr;
    return c && c->width > 0 ? c->width : 40;
}

// The ticked rows (indexes into the request's pieces) read, one query per
// work order, each checked against the piece it names: one that no longer
// exists, that two pieces could be, regraded for a list per grade, or saved
// since it was shown refuses the run.
bool plcLeggiPezze(const QString &conn, const RichiestaComposizione &r, const QList<int> &spuntate,
                   QList<PlcPezza> &pezze, EsitoComposizione &esito)
{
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
    const auto rifiuta = [&](const QString &testo) {
        plcRifiuta(esito, testo);
        return false;
    };
    for (int i : spuntate) {
        const RigaPezzo &rp = r.pezze[i];
        const QString d = rp.dispo.trimmed();
        if (!perDispo.contains(d)) {
            Query q(conn);
            const auto illeggibili = [&] {
                plcFerma(r, esito,
                         u"Impossibile leggere le pezze della disposizione %1: nessun packing list creato (%2)"_s.arg(
                             d, q.lastError()));
                return false;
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
            return rifiuta(u"La pezza %1 della disposizione %2 non esiste più: nessun packing list creato."_s.arg(
                rp.idPezza.trimmed(), d));
        // One list per grade puts the piece on the list of the grade its
        // row shows: a piece regraded since the wizard listed it would go
        // on a list of a grade it no longer has.
        if (r.profilo == Raggruppamento::PerScelta && it->scelta != rp.scelta)
            return rifiuta(
                u"La pezza %1 della disposizione %2 ha ora la scelta \"%3\", non \"%4\": un'altra "
                "postazione l'ha cambiata dopo l'elenco delle pezze. Packing list non creato: ripetere la "
                "selezione con \"Avanti (Nuovo) -->\"."_s.arg(rp.idPezza.trimmed(), d, it->scelta, rp.scelta));
        // The row was shown to the clerk with the piece as it then was. One
        // no longer free is told by the link, which names its list.
        if (const auto m = r.mostrate.constFind(chiavePezzaMostrata(d, rp.idPezza, rp.dispoSalvata));
            m != r.mostrate.constEnd() && it->libera && m->versione != it->versione)
            return rifiuta(
                u"La pezza %1 della disposizione %2 è stata salvata da un'altra postazione dopo che le pezze "
                "sono state mostrate: packing list non creato. "_s.arg(rp.idPezza.trimmed(), d)
                + differenzePezza(m->valori, it->letta(), plcDidascalie()));
        pezze << *it;
        pezze.last().riga = i;
    }
    return true;
}

// The work order of number `n` as it stands, for the questions, read once.
bool plcLeggiDispo(const QString &conn, const RichiestaComposizione &r, QHash<QString, PlcDispo> &dispo,
                   const QString &n, EsitoComposizione &esito)
{
    if (dispo.contains(n))
        return true;
    Query q(conn);
    auto fallita = [&] {
        plcFerma(r, esito,
                 u"Impossibile leggere la disposizione %1: nessun packing list creato (%2)"_s.arg(n, q.lastError()));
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
                "ORDER BY LENGTH(SCHEDA.KQ01_COD_NUMERO_KQ02)"_s.arg(plcSenzaLista(u"SCHEDA.KQ01_COD_NUMERO_KQ02"_s)),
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
}

// The work orders of the ticked pieces read, each piece's checked for the
// customer in the field and its free pieces counted.
bool plcLeggiDispoDellePezze(const QString &conn, const RichiestaComposizione &r, PlcPreparazione &prep,
                             EsitoComposizione &esito)
{
    for (const PlcPezza &p : std::as_const(prep.pezze)) {
        if (!plcLeggiDispo(conn, r, prep.dispo, p.dispo, esito))
            return false;
        PlcDispo &d = prep.dispo[p.dispo];
        // The wizard offers the work orders of the customer in the field; a
        // customer typed there since would receive another's pieces. A work
        // order without a customer gives nobody's pieces away. The piece's
        // own work order: of one kept under both spellings, the other may
        // be another customer's.
        const std::optional<QString> suoCliente =
            d.clienti.contains(p.dispoSalvata) ? std::optional<QString>(d.clienti.value(p.dispoSalvata)) : d.cliente;
        if (suoCliente && !suoCliente->isEmpty() && !plcStessoCliente(*suoCliente, r.cliente)) {
            plcRifiuta(esito, u"La disposizione %1 è del cliente %2, non del cliente %3: packing list non creato. "
                              "Ripetere la selezione delle disposizioni con \"Avanti (Nuovo) -->\"."_s.arg(
                                  p.dispo, *suoCliente, r.cliente.trimmed()));
            return false;
        }
        // Counted against the piece's own work order, for the question: of
        // one kept under both spellings, the other order's pieces leave
        // none of this one's listed.
        if (p.libera && (p.dispoSalvata == d.chiave || !d.chiavi.contains(p.dispoSalvata)))
            ++d.spuntateLibere;
        else if (p.libera)
            ++d.altre[p.dispoSalvata].spuntateLibere;
    }
    return true;
}

// The lists: a new one whenever the key changes from one ticked piece to
// the next. One per work order goes by the piece's own work order: of a
// number kept under both spellings (two work orders) each has its list;
// a piece an importer stored with the blank where its work order has
// none is that work order's.
void plcRaggruppa(const RichiestaComposizione &r, PlcPreparazione &prep)
{
    QString chiave;
    for (int k = 0; k < prep.pezze.size(); ++k) {
        const PlcPezza &p = prep.pezze[k];
        const RigaPezzo &rp = r.pezze[p.riga];
        const QString c = r.profilo == Raggruppamento::PerDispo    ? prep.schedaDellaPezza(p)
                          : r.profilo == Raggruppamento::PerScelta ? rp.scelta
                                                                   : QString();
        if (prep.gruppi.isEmpty() || c != chiave) {
            prep.gruppi.append(PlcGruppo());
            chiave = c;
        }
        prep.gruppi.last().pezze << k;
        if (!prep.gruppi.last().dispo.contains(p.dispo))
            prep.gruppi.last().dispo << p.dispo;
    }
}

// Each list its own supplier metres, in the order the lists are made,
// proposing the delivered metres of its last piece's work order as the
// lists up to it leave them. The piece's own work order: of a number kept
// under both spellings, the other's metres and pieces are not its.
void plcChiediMetriFornitore(const RichiestaComposizione &r, PlcPreparazione &prep)
{
    prep.metriFornitore = QList<std::optional<Amount>>(prep.gruppi.size());
    if (!plcTipoDemo(r.tipoStampa) || r.anteprima)
        return;
    QHash<QString, Amount> consegnati; // work order by its key: metres of its ticked pieces so far
    for (int g = 0; g < prep.gruppi.size(); ++g) {
        for (int k : prep.gruppi[g].pezze)
            consegnati[prep.schedaDellaPezza(prep.pezze[k])] += prep.pezze[k].mtLordi;
        const PlcPezza &ultima = prep.pezze[prep.gruppi[g].pezze.last()];
        const QString scheda = prep.schedaDellaPezza(ultima);
        DbValue m = prep.dispoDi(ultima.dispo).metriDi(scheda);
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
                prep.metriFornitore[g] = Amount();
                break;
            }
            if (const auto v = regional::readTypedAmount(*t)) {
                prep.metriFornitore[g] = *v;
                break;
            }
            msgBox(regional::typedNumberRefused(u"Metri fornitore"_s), Buttons::Ok, Icon::Warning);
            proposta = *t;
        }
    }
}

// Of each ticked work order of a definitive run: whether an open one this
// run delivers completely is dispatched all the same, and (print type 0)
// the note it gets.
void plcChiediEvasione(const RichiestaComposizione &r, PlcPreparazione &prep)
{
    if (!r.definitiva || r.anteprima)
        return;
    for (const QString &n : std::as_const(prep.daEvadere)) {
        const PlcDispo &d = prep.dispoDi(n);
        QList<std::pair<QString, PlcDispo::Altra>> chieste{
            {d.chiave, {d.stato, d.senzaLista, d.spuntateLibere, d.mtFattur, d.note}}};
        for (const QString &k : d.chiavi)
            if (d.altre.contains(k))
                chieste.append({k, d.altre.value(k)});
        for (const auto &[chiaveDispo, a] : chieste) {
            if (!plcSpuntata(r, d, chiaveDispo))
                continue;
            const int resto = a.senzaLista - a.spuntateLibere;
            if (letteraStato(a.stato) == statodispo::Aperta && resto <= 0 && r.evaNonChiuse) {
                const int16_t risposta = Domanda3(
                    u"La dispo numero "_s + d.nome(n, chiaveDispo)
                        + u" risulta spedita completamente ma non chiusa. Vuoi comunque considerarla spedita? (se scegli SI non sarà più possibile continuare la visita in zerirad)"_s,
                    u"SI"_s, u"NO"_s, QString());
                if (risposta == 0)
                    prep.evadiAperte.insert(chiaveDispo);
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
                    prep.noteDispo.insert(n, testoNonNullo(*t));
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

// The customer's maximum allowance. The maximum kept under code 0 is
// nobody's: a customer that names no customer has none.
bool plcLeggiMaxDif(const QString &conn, const RichiestaComposizione &r, PlcPreparazione &prep,
                    EsitoComposizione &esito)
{
    if (const int64_t codice = codiceDelCliente(r.cliente); codice > 0) {
        Query q(conn);
        if (!q.exec(u"SELECT KQ12_MAXDIF FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                    {Amount(static_cast<long long>(codice))})) {
            plcFerma(r, esito,
                     u"Impossibile leggere la difettosità massima del cliente: nessun packing list creato (%1)"_s.arg(
                         q.lastError()));
            return false;
        }
        if (q.next())
            prep.maxDif = NullInValuta(q.value(0));
    }
    return true;
}

} // namespace

const QHash<QString, QString> &plcDidascalie()
{
    static const QHash<QString, QString> d = {
        {u"KQ02_MT_LORDI"_s, u"Metri"_s},    {u"KQ02_BONIFICO"_s, u"Bonifico"_s}, {u"KQ02_PERCBON"_s, u"% bonifico"_s},
        {u"KQ02_COMMENTO"_s, u"Commento"_s}, {u"KQ02_SCELTA"_s, u"Scelta"_s},     {u"KQ02_PESO"_s, u"Peso"_s},
        {u"KQ02_PESO_NETTO"_s, u"Peso"_s},   {u"KQ02_BAGNO"_s, u"Bagno"_s},       {u"KQ02_FATNUM"_s, u"Fattura"_s},
    };
    return d;
}

const PlcDispo &PlcPreparazione::dispoDi(const QString &n) const
{
    static const PlcDispo nessuna;
    const auto it = dispo.constFind(n);
    return it == dispo.constEnd() ? nessuna : *it;
}

QString plcSenzaLista(const QString &chiave)
{
    return u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 <= 0) AND "_s
           + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, chiave, u"KQ02_COD_NUMERO_KQ01"_s);
}

bool plcSpuntata(const RichiestaComposizione &r, const PlcDispo &d, const QString &chiaveDispo)
{
    const QStringList &salvate = r.dispoSpuntateSalvate;
    const bool unaSua =
        std::any_of(d.chiavi.cbegin(), d.chiavi.cend(), [&salvate](const QString &k) { return salvate.contains(k); });
    return !unaSua || salvate.contains(chiaveDispo);
}

void plcFerma(const RichiestaComposizione &r, EsitoComposizione &esito, const QString &testo)
{
    esito.errore = testo;
    if (r.profilo == Raggruppamento::UnaLista)
        msgBox(erroreInvioStampaPL());
    else
        msgBox(testo, Buttons::Ok, Icon::Critical, u"Errore"_s);
}

void plcRifiuta(EsitoComposizione &esito, const QString &testo)
{
    esito.errore = testo;
    msgBox(testo, Buttons::Ok, Icon::Critical, u"Errore"_s);
}

bool plcPrepara(const QString &conn, const RichiestaComposizione &r, PlcPreparazione &prep, EsitoComposizione &esito)
{
    QList<int> spuntate;
    for (int i = 0; i < r.pezze.size(); ++i)
        if (r.pezze[i].spuntata)
            spuntate << i;
    if (spuntate.isEmpty()) {
        msgBox(u"Nessuna pezza selezionata"_s);
        return false;
    }
    if (!plcLeggiPezze(conn, r, spuntate, prep.pezze, esito) || !plcLeggiDispoDellePezze(conn, r, prep, esito))
        return false;
    plcRaggruppa(r, prep);
    for (const QString &n : r.dispoSpuntate) {
        const QString t = n.trimmed();
        if (!t.isEmpty() && !prep.daEvadere.contains(t)) {
            prep.daEvadere << t;
            if (!plcLeggiDispo(conn, r, prep.dispo, t, esito))
                return false;
        }
    }
    // Every question before any transaction opens: the supplier metres
    // first, then each ticked work order's dispatch and note.
    plcChiediMetriFornitore(r, prep);
    plcChiediEvasione(r, prep);
    if (!plcLeggiMaxDif(conn, r, prep, esito))
        return false;
    for (int g = 0; g < prep.gruppi.size(); ++g)
        for (const QString &n : prep.gruppi[g].dispo)
            prep.ultimoGruppo[n] = g;
    return true;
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

} // namespace tz::composizionepl
