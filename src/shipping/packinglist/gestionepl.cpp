// Drafts, the wizard's queries, extraction, deletion and packing data of
// packing lists.
#include "shipping/packinglist/gestionepl.h"
#include "platform/regional.h"
#include "platform/db/codicesalvato.h"
#include "reports/packinglist/parametripl.h"
#include "platform/db/testodigitato.h"
#include "shipping/packinglist/packinglist.h"

#include "core/convert.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"
#include "workorders/statodispo.h"

#include <QFile>
#include <algorithm>
#include <QSysInfo>

namespace tz {

using namespace Qt::StringLiterals;
using reports::packinglist::parametriListaPerNumero;
using reports::packinglist::sqlListaPerNumero;

namespace {

const QString kGplBozza = u"(KQ04_NUMERO IS NULL OR KQ04_NUMERO = '0')"_s;

// The piece filter of the wizard: conditions joined by AND, values bound.
// nullopt when the grade typed is no number: such a filter selects no
// piece (read as 0 it would offer the ungraded ones), and the step says
// so as for a query the database refuses.
std::optional<QString> gplFiltroPezze(const FiltriWizard &f, Params &p)
{
    QString w;
    // The dye lot, customer number and crate as typed, or as an importer
    // stored them with the one blank after them: two values of the column.
    auto aggiungi = [&](const QString &col, const QString &v) {
        const QString t = v.trimmed();
        if (t.isEmpty())
            return;
        w += u" AND %1 IN (?, ?)"_s.arg(col);
        p << codiceComeSalvato(t);
    };
    if (!f.scelta.trimmed().isEmpty()) {
        const auto grado = regional::readTypedAmount(f.scelta.trimmed());
        if (!grado)
            return std::nullopt;
        w += u" AND KQ02_SCELTA = ?"_s;
        p << DbValue(*grado);
    }
    aggiungi(u"KQ02_BAGNO"_s, f.bagno);
    aggiungi(u"KQ02_NUMPEZCLI"_s, f.pezzaCliente);
    aggiungi(u"KQ02_CASSA"_s, f.cassa);
    if (!f.ancheNonChiuse)
        w += u" AND (KQ02_SOSP = 'S' OR KQ02_COD_PROG >= 9000)"_s;
    return w;
}

PezzaWizard gplPezza(Query &q, bool idPezzaGenerale)
{
    PezzaWizard p;
    p.dispo = NullInTesto(q.value(u"KQ02_COD_NUMERO_KQ01"_s));
    p.dispoSalvata = testoComeSalvato(q.value(u"KQ02_COD_NUMERO_KQ01"_s));
    p.idPezza = NullInTesto(q.value(idPezzaGenerale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s));
    p.numeroGlobale = NullInTesto(q.value(u"KQ02_NUM_PEZZA"_s));
    p.scelta = NullInTesto(q.value(u"KQ02_SCELTA"_s));
    p.mtLordi = q.value(u"KQ02_MT_LORDI"_s);
    p.bonifico = q.value(u"KQ02_BONIFICO"_s);
    p.altezza = q.value(u"KQ02_ALTEZZA_P"_s);
    p.altTot = q.value(u"KQ02_alttotril"_s);
    p.bagno = q.value(u"KQ02_BAGNO"_s);
    p.rp1 = q.value(u"KQ02_RP1"_s);
    p.peso = q.value(u"KQ02_PESO_NETTO"_s);
    p.commento = q.value(u"KQ02_COMMENTO"_s);
    p.fattura = q.value(u"KQ02_FATNUM"_s);
    p.versione = versionePezza(q.value(colonnaVersionePezza()));
    return p;
}

const QString kGplColonnePezza =
    u"KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA, KQ02_COD_PROG, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, "
    "KQ02_ALTEZZA_P, KQ02_alttotril, KQ02_BAGNO, KQ02_RP1, KQ02_PESO_NETTO, KQ02_COMMENTO, KQ02_FATNUM, "
    "KQ02_VERSIONE"_s;

} // namespace

std::optional<QList<DispoWizard>> dispoConPezzeLibere(const QString &conn, const FiltriWizard &f, QString *errore)
{
    // The customer and the article's codes as typed, or as an importer
    // stored them with the one blank after them: two values of the column,
    // which its index finds.
    Params p = codiceComeSalvato(f.cliente);
    QString wd;
    auto condDispo = [&](const QString &col, const QString &v) {
        const QString t = v.trimmed();
        if (t.isEmpty())
            return;
        wd += f.invertiArticolo ? u" AND %1 NOT IN (?, ?)"_s.arg(col) : u" AND %1 IN (?, ?)"_s.arg(col);
        p << codiceComeSalvato(t);
    };
    condDispo(u"KQ01_ARTICOLO"_s, f.articolo);
    condDispo(u"KQ01_DISEGNO"_s, f.disegno);
    condDispo(u"KQ01_COLORE"_s, f.variante);
    const auto wp = gplFiltroPezze(f, p);
    if (!wp) {
        if (errore)
            *errore = regional::typedNumberRefused(u"Scelta"_s);
        return std::nullopt;
    }
    Query q(conn);
    // The work order's pieces also where an importer stored its number with
    // the one blank after it: the pieces' index still finds them. Of a work
    // order kept under both spellings (two work orders) each has its own
    // pieces: listed for a free one of its own, with its own metres.
    const QString suoi =
        inCodiceComeSalvato(u"%1.KQ02_COD_NUMERO_KQ01"_s, u"KQ01_COD_NUMERO_KQ02"_s) + u" AND "_s
        + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"%1.KQ02_COD_NUMERO_KQ01"_s);
    const QString sql =
        u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_MT_CARICO, "
        "(SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE v WHERE %4), "
        // A delivery-note number that is no number names no delivery note
        // (as for the delivery notes that take lists), and fails nothing.
        "(SELECT SUM(c.KQ02_MT_LORDI) FROM KQ02_PEZZE c INNER JOIN KQ04_PACKINGLIST ON c.KQ02_NUM_PACKL_KQ04 = "
        "KQ04_NUM_PACKL_KQ02 WHERE %5 AND c.KQ02_NUM_PACKL_KQ04 > 0 "
        "AND %1 > 0) "
        "FROM KQ01_SCHEDE WHERE KQ01_CLIENTE IN (?, ?) AND KQ01_STATO NOT IN ('S', 'F')%2 "
        "AND EXISTS (SELECT 1 FROM KQ02_PEZZE l WHERE %6 "
        "AND KQ02_NUM_PACKL_KQ04 <= 0%3) ORDER BY KQ01_COD_NUMERO_KQ02"_s
            .arg(testoComeNumero(Database::dialect(conn), u"KQ04_N_BOLLA"_s), wd, *wp, suoi.arg(u"v"_s),
                 suoi.arg(u"c"_s), suoi.arg(u"l"_s));
    if (!q.exec(sql, p)) {
        if (errore)
            *errore = u"Lettura delle disposizioni del cliente non riuscita: "_s + q.lastError();
        return std::nullopt;
    }
    QList<DispoWizard> out;
    while (q.next()) {
        DispoWizard d;
        d.numero = NullInTesto(q.value(0));
        d.numeroSalvato = testoComeSalvato(q.value(0));
        d.data = q.value(1);
        d.articolo = q.value(2);
        d.disegno = q.value(3);
        d.colore = q.value(4);
        d.mtCarico = q.value(5);
        d.visitati = q.value(6).isNull() ? DbValue() : DbValue(NullInValuta(q.value(6)));
        d.consegnati = NullInValuta(q.value(7));
        out << d;
    }
    // The work orders come in their key's order, each summed as it is
    // reached: one whose pieces cannot be read ends the walk as the last
    // does, and the work orders after it would not be offered.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = u"Lettura delle disposizioni del cliente non riuscita: "_s + q.lastError();
        return std::nullopt;
    }
    return out;
}

std::optional<QList<PezzaWizard>> pezzeLibere(const QString &conn, const QStringList &dispo, const FiltriWizard &f,
                                              bool idPezzaGenerale)
{
    QList<PezzaWizard> out;
    if (dispo.isEmpty())
        return out;
    // Each work order by its number as its row stores it: of one kept
    // under both spellings (two work orders) a ticked row is the one work
    // order it was listed from. A number named otherwise (without the
    // blank its one work order is stored with) is that work order's.
    CodiciComeSalvati codici;
    for (const QString &d : dispo)
        codici.aggiungi(d);
    if (codici.vuoto())
        return out;
    QHash<QString, QStringList> salvati; // by the code trimmed, upper-case
    {
        Query s(conn);
        if (!s.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (%1)"_s.arg(
                        codici.segnaposti()),
                    codici.valori()))
            return std::nullopt;
        while (s.next())
            salvati[NullInTesto(s.value(0)).toUpper()] << testoComeSalvato(s.value(0));
        if (letturaInterrotta(s))
            return std::nullopt;
    }
    ElencoCodiciLetti numeri(Database::engine(conn));
    for (const QString &d : dispo) {
        if (d.trimmed().isEmpty())
            continue;
        const QStringList suoi = salvati.value(d.trimmed().toUpper());
        const bool esatto = std::any_of(suoi.cbegin(), suoi.cend(),
                                        [&d](const QString &c) { return c.compare(d, Qt::CaseInsensitive) == 0; });
        for (const QString &c : esatto || suoi.isEmpty() ? QStringList{d} : suoi)
            numeri.aggiungi(c);
    }
    // Its pieces also where an importer stored its number with the one
    // blank after it, but not those of its twin.
    Params p{numeri.valore()};
    const auto wp = gplFiltroPezze(f, p);
    if (!wp)
        return std::nullopt;
    // A piece not numbered yet comes first on every engine; pieces sharing
    // an id keep their progressive order.
    Query q(conn);
    if (!q.exec(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <= 0 AND KQ02_COD_NUMERO_KQ01 IN (%2)%3 "
                "ORDER BY KQ02_COD_NUMERO_KQ01, %4 NULLS FIRST, KQ02_COD_PROG"_s.arg(
                    kGplColonnePezza,
                    grafieDellaRigaDa(numeri.colonna(), numeri.da(), u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s), *wp,
                    idPezzaGenerale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s),
                p))
        return std::nullopt;
    while (q.next())
        out << gplPezza(q, idPezzaGenerale);
    // The pieces come in the work orders' index order, as read: one that
    // cannot be read ends the walk as the last does, and the pieces after it
    // would not be offered.
    if (letturaInterrotta(q))
        return std::nullopt;
    return out;
}

QHash<QString, PezzaMostrata> pezzeMostrateDelWizard(const QList<PezzaWizard> &pezze)
{
    // What the rows show, and the invoice a piece carried then: a piece
    // invoiced meanwhile is refused naming its invoice.
    QHash<QString, PezzaMostrata> out;
    for (const PezzaWizard &p : pezze)
        out.insert(chiavePezzaMostrata(p.dispo, p.idPezza, p.dispoSalvata),
                   {p.versione,
                    {{u"KQ02_SCELTA"_s, p.scelta},
                     {u"KQ02_MT_LORDI"_s, p.mtLordi},
                     {u"KQ02_BONIFICO"_s, p.bonifico},
                     {u"KQ02_BAGNO"_s, p.bagno},
                     {u"KQ02_PESO_NETTO"_s, p.peso},
                     {u"KQ02_COMMENTO"_s, p.commento},
                     {u"KQ02_FATNUM"_s, p.fattura}}});
    return out;
}

QString postazionePL()
{
    const QString nome = QSysInfo::machineHostName().trimmed();
    return nome.isEmpty() ? u"postazione"_s : nome;
}

std::optional<int> pulisciBozze(const QString &conn, const QString &postazione, bool eliminaRighe,
                                const QDateTime &adesso)
{
    // Only this workstation's drafts, and the ones left over (older than a
    // day, or from before drafts carried their workstation): another
    // office's draft that is being printed right now stays.
    const QString mie = kGplBozza + u" AND (KQ04_POSTAZIONE = ? OR KQ04_POSTAZIONE IS NULL OR KQ04_CREATO IS NULL "
                                    "OR KQ04_CREATO < ?)"_s;
    const Params pm{postazione, adesso.addDays(-1)};
    Transaction tx(conn);
    auto liberate = tx.select(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PACKL_KQ04 > 0 AND "
                              "KQ02_NUM_PACKL_KQ04 IN (SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE %1)"_s
                                  .arg(mie),
                              pm);
    int n = liberate ? liberate->rowsAffected() : 0;
    if (eliminaRighe) {
        tx.exec(u"DELETE FROM KQ04_PACKINGLIST WHERE %1"_s.arg(mie), pm);
    } else {
        // Pieces that point to a list that is gone.
        auto orfane = tx.select(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PACKL_KQ04 > 0 AND "
                                "NOT EXISTS (SELECT 1 FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04)"_s);
        n += orfane ? orfane->rowsAffected() : 0;
    }
    if (!tx.commit())
        return std::nullopt;
    return n;
}

ImpostazioniPL leggiImpostazioniPL(bool *zeriradIlleggibile)
{
    ImpostazioniPL i;
    const ProfileFile::Parsed z = LeggiIniTutto(pathZeriradIni(), zeriradIlleggibile);
    i.idPezzaGenerale = z.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    i.nonChiuse = z.value(u"Zerirad"_s, u"PLnonChiuse"_s) == u"S"_s;
    i.evaNonChiuse = z.value(u"PL"_s, u"EvaNonChiuse"_s) == u"S"_s;
    i.potere = LeggiIniTutto(pathTarnoIni(), &i.tarnoIlleggibile).value(u"Varie"_s, u"Potere"_s) == u"S"_s;
    i.pkl = z.value(u"Portale"_s, u"PKL"_s);
    return i;
}

// ---- Extraction ---------------------------------------------------------------

std::pair<QString, Params> dispoDellaRiga(const RigaPezzo &p)
{
    if (!p.dispoSalvata.isEmpty())
        return {u"KQ02_COD_NUMERO_KQ01 = ?"_s, {DbValue(p.dispoSalvata)}};
    return {u"KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s, codiceComeSalvato(p.dispo)};
}

std::optional<QList<PezzaWizard>> pezzeDellaLista(const QString &conn, const QString &anno, const QString &numero,
                                                  const QString &scelta, bool idPezzaGenerale, QString *errore)
{
    QList<PezzaWizard> out;
    Query l(conn);
    if (!l.exec(sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02"_s), parametriListaPerNumero(anno, numero)))
        return std::nullopt;
    if (!l.next())
        return out;
    Params p{l.value(0)};
    QString w;
    if (!scelta.trimmed().isEmpty()) {
        // A grade that is no number names no piece: read as 0 it would
        // offer the pieces of grade 0 to be moved. Said as such: an empty
        // list would read as a list without pieces of that grade.
        const auto grado = regional::readTypedAmount(scelta.trimmed());
        if (!grado) {
            if (errore)
                *errore = regional::typedNumberRefused(u"Scelta"_s);
            return std::nullopt;
        }
        w = u" AND KQ02_SCELTA = ?"_s;
        p << DbValue(*grado);
    }
    Query q(conn);
    if (!q.exec(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?%2 ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s
                    .arg(kGplColonnePezza, w),
                p))
        return std::nullopt;
    while (q.next())
        out << gplPezza(q, idPezzaGenerale);
    return out;
}

std::optional<QString> pezzaNonPiuNellaLista(Transaction &tx, const RigaPezzo &p, bool idPezzaGenerale)
{
    auto [condDispo, pd] = dispoDellaRiga(p);
    pd << NullInValuta(DbValue(p.idPezza.trimmed()));
    auto ora = tx.select(u"SELECT KQ02_NUM_PACKL_KQ04, KQ04_NUMERO FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON "
                         "KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE %2 AND %1 = ?"_s
                             .arg(idPezzaGenerale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s, condDispo),
                         pd);
    if (!ora)
        return std::nullopt;
    const QString pezza = u"La pezza %1 della disposizione %2 "_s.arg(p.idPezza.trimmed(), p.dispo.trimmed());
    const QString numeroOra = ora->next() ? NullInTesto(ora->value(1)).trimmed() : QString();
    QString dove;
    if (!ora->isValid())
        dove = pezza + u"non è più in archivio: un'altra postazione l'ha spostata, rinumerata o eliminata"_s;
    else if (NullInValuta(ora->value(0)) > Amount(0) && !numeroOra.isEmpty())
        dove = pezza + u"è ora nel packing list %1: un'altra postazione l'ha spostata"_s.arg(numeroOra);
    else if (NullInValuta(ora->value(0)) > Amount(0))
        dove = pezza + u"è ora in un altro packing list: un'altra postazione l'ha spostata"_s;
    else
        dove = pezza + u"non è più in nessun packing list: un'altra postazione l'ha tolta"_s;
    return dove + u" dopo il caricamento delle pezze."_s;
}

std::optional<QString> estraiPezze(const QString &conn, const RichiestaEstrazione &r)
{
    QList<RigaPezzo> spuntate;
    for (const RigaPezzo &p : r.pezze)
        if (p.spuntata)
            spuntate << p;
    if (spuntate.isEmpty()) {
        msgBox(u"Nessuna pezza selezionata"_s);
        return std::nullopt;
    }
    const QString colId = r.idPezzaGenerale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    QString nuovo;
    bool trovata = true;
    bool altraLista = false;
    // The refusal when a piece is no longer as its row shows it: regraded,
    // or taken off the list, since "Seleziona".
    QString rifiuto;
    {
        Transaction tx(conn);
        tx.lockTable(u"KQ04_PACKINGLIST"_s);
        auto vecchia = tx.select(sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02, KQ04_DESTINATAR, KQ04_NOTE, KQ04_N_BOLLA, "
                                                   "KQ04_DATA, KQ04_ANNO, KQ04_ANNO_B, KQ04_DATA_B"_s),
                                 parametriListaPerNumero(r.anno, r.numero));
        const bool esiste = vecchia && vecchia->next();
        const DbValue idVecchio = esiste ? vecchia->value(0) : DbValue();
        // The part ships on the delivery note that holds the list, as it
        // stands now: a note finds its lists by number and year, and with
        // the number alone its pieces would fall off the note, never to be
        // offered to another one or invoiced.
        const RecordValues copia =
            esiste ? RecordValues{{u"KQ04_DESTINATAR"_s, vecchia->value(1)}, {u"KQ04_NOTE"_s, vecchia->value(2)},
                                  {u"KQ04_N_BOLLA"_s, vecchia->value(3)},     {u"KQ04_DATA"_s, vecchia->value(4)},
                                  {u"KQ04_ANNO"_s, vecchia->value(5)},       {u"KQ04_ANNO_B"_s, vecchia->value(6)},
                                  {u"KQ04_DATA_B"_s, vecchia->value(7)}}
                   : RecordValues{};
        // The new number is free in the year the new list takes, the old
        // list's: the year as typed may carry blanks the stored one has not.
        const QString annoLista = esiste ? NullInTesto(vecchia->value(5)).trimmed() : QString();
        // The rows ticked are pieces of the list selected; by the boxes as
        // they stand now the new list would take another list's customer,
        // note and delivery note, and that list's count would change.
        const std::optional<DbValue> caricata =
            esiste ? tx.scalar(sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02"_s),
                               parametriListaPerNumero(r.annoCaricato, r.numeroCaricato))
                   : std::nullopt;
        if (vecchia && !esiste) {
            trovata = false; // no such list: nothing to do, nothing to say
            tx.rollback();
        } else if (caricata && NullInValuta(*caricata) != NullInValuta(idVecchio)) {
            altraLista = true;
            tx.rollback();
        } else if (caricata) {
            const auto numero = numeroEstrazioneLibero(tx, annoLista, baseEstrazione(r.numero, r.scelta));
            if (!numero) {
                tx.fail(u"nessun numero libero"_s);
            } else {
                nuovo = *numero;
                RecordValues riga{{u"KQ04_STATO"_s, u"A"_s},
                                  {u"KQ04_COLLI"_s, Amount(int(spuntate.size()))},
                                  {u"KQ04_NUMERO"_s, nuovo},
                                  {u"KQ04_CREATO"_s, QDateTime::currentDateTime()}};
                riga += copia;
                const RecordResult ins = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(tx, riga);
                if (ins.ok && ins.id) {
                    // Only pieces still on the old list move; the row shows
                    // the work order trimmed, the piece may keep the blank an
                    // importer left after it; of a work order kept under
                    // both spellings, the row's own.
                    for (const RigaPezzo &p : spuntate) {
                        auto [condDispo, chiave] = dispoDellaRiga(p);
                        chiave << NullInValuta(DbValue(p.idPezza.trimmed())) << idVecchio;
                        // The piece as its row shows it: regraded by another
                        // workstation since, it would go into a list whose
                        // letter, or the clerk's choice, says another grade.
                        auto g = tx.select(u"SELECT KQ02_SCELTA FROM KQ02_PEZZE WHERE %2 "
                                           "AND %1 = ? AND KQ02_NUM_PACKL_KQ04 = ?"_s.arg(colId, condDispo),
                                           chiave);
                        if (g && g->next()) {
                            const QString ora = NullInTesto(g->value(0)).trimmed();
                            if (ora != p.scelta.trimmed()) {
                                rifiuto = u"La pezza %1 della disposizione %2 ha ora la scelta \"%3\", non \"%4\": "
                                            "un'altra postazione l'ha cambiata dopo il caricamento delle pezze. Nessuna "
                                            "pezza è stata estratta: premere \"Seleziona\" per caricarle di nuovo."_s
                                                .arg(p.idPezza.trimmed(), p.dispo.trimmed(), ora, p.scelta.trimmed());
                                tx.fail(u"pezza cambiata"_s);
                                break;
                            }
                        }
                        Params pu{idPL(*ins.id)};
                        pu << chiave;
                        auto u = tx.select(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE %2 "
                                           "AND %1 = ? AND KQ02_NUM_PACKL_KQ04 = ?"_s.arg(colId, condDispo),
                                           pu);
                        if (u && u->rowsAffected() == 0) {
                            // Taken off the list since "Seleziona": where it
                            // is now, so the clerk knows what changed.
                            if (const auto dove = pezzaNonPiuNellaLista(tx, p, r.idPezzaGenerale))
                                rifiuto = *dove + u" Nessuna pezza è stata estratta: premere \"Seleziona\" per "
                                                  "caricarle di nuovo."_s;
                            tx.fail(u"pezza non più nel packing list"_s);
                            break;
                        }
                        if (!u || u->rowsAffected() != 1) {
                            tx.fail(u"pezza non trovata"_s);
                            break;
                        }
                    }
                    // The old list counts the pieces that stay on it.
                    if (tx.ok())
                        tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_COLLI = (SELECT COUNT(*) FROM KQ02_PEZZE WHERE "
                                 "KQ02_NUM_PACKL_KQ04 = ?) WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                 {idVecchio, idVecchio});
                }
            }
        }
        if (!rifiuto.isEmpty()) {
            tx.rollback();
        } else if (trovata && !altraLista && !tx.commit()) {
            msgBox(u"Si è verificato un errore in fase di creazione del nuovo PL"_s);
            return std::nullopt;
        }
    }
    if (!rifiuto.isEmpty()) {
        msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    if (!trovata)
        return std::nullopt;
    if (altraLista) {
        msgBox(u"Il packing list %1 del %2 non è quello caricato (%3 del %4): premere \"Seleziona\" per caricarlo. "
               "Nessuna pezza è stata estratta."_s.arg(r.numero.trimmed(), r.anno.trimmed(), r.numeroCaricato.trimmed(),
                                                       r.annoCaricato.trimmed()),
               Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    msgBox(u"PackingList creato "_s + u'\r' + nuovo);
    return nuovo;
}

// ---- Deletion -----------------------------------------------------------------

bool eliminaPackingList(const QString &conn, const RichiestaEliminazione &r)
{
    const QString anno = r.anno.trimmed();
    const QString numero = r.numero.trimmed();
    const QString sqlId = sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02"_s);
    const Params pId = parametriListaPerNumero(anno, numero);
    // The list the questions are about: another workstation may delete it,
    // or delete it and make a new one under its number (numbers are given
    // again), while they are open. Only that list is deleted.
    std::optional<Amount> chiesto;
    {
        // Unread is not "no such list": the one the number names by the
        // answers would be deleted unchecked.
        Query q(conn);
        if (!q.exec(sqlId, pId)) {
            erroreDb(u"Lettura del packing list %1 del %2 non riuscita: nessun packing list eliminato."_s.arg(
                         numero, anno),
                     q.lastError());
            return false;
        }
        if (q.next() && !NullInValuta(q.value(0)).isZero())
            chiesto = NullInValuta(q.value(0));
    }
    if (!askYesNo(u"Sei sicuro di voler eliminare il packinglist selezionato?"_s))
        return false;
    if (!askYesNo(u"L'operazione non sarà reversibile. Continuare comunque?"_s))
        return false;
    enum class Esito {
        Eliminato,
        NonTrovato,
        InBolla,
        Fatturate,
        PotereIlleggibile,
        Sparito,
        Rifatto,
        Creato,
        Errore
    } esito = Esito::Eliminato;
    QString errore;
    // The list's pieces as read and checked: work order, global number, and
    // the key they are stored at (the work order as stored, progressive).
    struct PezzaLista {
        QString dispo;
        DbValue numPezza;
        QString dispoSalvata;
        DbValue prog;
    };
    QList<PezzaLista> elenco;
    {
        Transaction tx(conn);
        const auto id = tx.scalar(sqlId, pId);
        const Amount idPl = id ? NullInValuta(*id) : Amount(0);
        if (!id) {
            esito = Esito::Errore;
        } else if (idPl == Amount(0)) {
            esito = chiesto ? Esito::Sparito : Esito::NonTrovato;
        } else if (!chiesto) {
            // No list carried the number when the questions were asked: the
            // one another workstation made meanwhile was never asked about.
            esito = Esito::Creato;
        } else if (idPl != *chiesto) {
            esito = Esito::Rifatto;
        } else {
            // The list's pieces, held until the deletion ends: another
            // workstation moving one of them to its own list waits, or has
            // moved it already and it is none of this list's. Read only as
            // they were, the moved piece would be logged as taken off and
            // its work order opened for delivery again, its piece on a list.
            const QString sqlPezze = u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA, KQ02_COD_PROG FROM KQ02_PEZZE WHERE "
                                     "KQ02_NUM_PACKL_KQ04 = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s;
            tx.selectForUpdate(sqlPezze, {idPl});
            // The list's row held too, after its pieces (the order the
            // extraction takes them in): a delivery note that takes the list
            // meanwhile is waited for and read, not deleted from under it.
            // On a note as the delivery notes tell it: a number other than
            // 0 however written ("057" is note 57); "00" or a stray text
            // names none, and a new note may take the list.
            auto bolla = tx.selectForUpdate(u"SELECT CASE WHEN %1 THEN 0 ELSE 1 END FROM KQ04_PACKINGLIST "
                                            "WHERE KQ04_NUM_PACKL_KQ02 = ?"_s.arg(
                                                testoNumeroZero(tx.dialect(), u"KQ04_N_BOLLA"_s)),
                                            {idPl});
            const bool inBolla = bolla && bolla->next() && NullInLong(bolla->value(0)) != 0;
            // The pieces again, with the row held: one that a workstation put
            // on the list and counted into its row was waited for with the
            // row, and is taken off, logged and checked as the others, not
            // freed unread by the update below.
            auto pezze = tx.selectForUpdate(sqlPezze, {idPl});
            while (pezze && pezze->next())
                elenco.append({NullInTesto(pezze->value(0)), pezze->value(1), testoComeSalvato(pezze->value(0)),
                               pezze->value(2)});
            // Every invoiced piece counts, also one without a global number:
            // freeing it would put an invoiced piece on a new list.
            const auto fatturate =
                tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ? AND "
                          "COALESCE(KQ02_FATNUM, 0) > 0"_s,
                          {idPl});
            if (inBolla)
                esito = Esito::InBolla;
            else if (!r.potere && fatturate && NullInLong(*fatturate) > 0)
                esito = r.potereIlleggibile ? Esito::PotereIlleggibile : Esito::Fatturate;
        }
        if (esito == Esito::Eliminato) {
            const QDateTime adesso = QDateTime::currentDateTime();
            const RecordWriter log(u"KQ30_LOGOPERAZIONI"_s);
            const QString idTesto = NullInTesto(idPl);
            log.insert(tx, {{u"KQ30_QUANDO"_s, adesso},
                            {u"KQ30_CHI"_s, r.utente},
                            {u"KQ30_PEZZA"_s, numero},
                            {u"KQ30_COSA"_s, u"PL"_s},
                            {u"KQ30_DETTAGLI"_s, idTesto + u" - ELIMINATO"_s}});
            QStringList dispoViste;
            for (const auto &[dispo, numPezza, dispoSalvata, prog] : elenco) {
                if (!dispoViste.contains(dispoSalvata)) {
                    dispoViste << dispoSalvata;
                    // A dispatched work order is open for delivery again; an
                    // invoiced one stays invoiced. The work order under either
                    // spelling of the number, each addressed by its own key:
                    // one an importer stored with a blank after it is the
                    // same work order as its pieces'. Of a number kept under
                    // both spellings (two work orders), only the one the
                    // piece's own spelling names: the other's pieces are
                    // still on their lists. Held from this read to the
                    // write: a state another workstation is writing (an
                    // invoice, a reopening) is waited for and seen, not
                    // written over with "C".
                    QStringList evase;
                    Params ps = codiceComeSalvato(dispo);
                    ps << DbValue(dispoSalvata) << DbValue(dispoSalvata);
                    auto schede = tx.selectForUpdate(
                        u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                        "AND "_s + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"?"_s),
                        ps);
                    while (schede && schede->next())
                        if (letteraStato(schede->value(1)) == statodispo::Evasa)
                            evase << schede->value(0).text();
                    for (const QString &chiave : evase)
                        applicaTransizione(tx, chiave, Transizione::PackingListEliminato, QDate::currentDate());
                }
                log.insert(tx, {{u"KQ30_QUANDO"_s, adesso},
                                {u"KQ30_CHI"_s, r.utente},
                                {u"KQ30_PEZZA"_s, NullInTesto(numPezza)},
                                {u"KQ30_COSA"_s, u"TOLTA PL"_s},
                                {u"KQ30_DETTAGLI"_s, numero + u" - "_s + idTesto + u" - ELIMINATO"_s}});
                // Only the piece read, at the key it was read from.
                tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PACKL_KQ04 = ? AND "
                        "KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                        {idPl, dispoSalvata, prog});
            }
            tx.exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPl});
            if (!tx.commit()) {
                esito = Esito::Errore;
                errore = tx.lastError();
            }
        } else {
            errore = tx.lastError();
            tx.rollback();
        }
    }
    const QString lista = u"Il packing list %1 del %2 "_s.arg(numero, anno);
    switch (esito) {
    case Esito::NonTrovato: return false;
    case Esito::Sparito:
        msgBox(lista + u"è stato eliminato da un'altra postazione mentre la domanda era aperta."_s, Buttons::Ok,
               Icon::Warning);
        return false;
    case Esito::Rifatto:
        msgBox(lista + u"è stato eliminato e creato di nuovo da un'altra postazione mentre la domanda era aperta: "
                       u"il nuovo non è stato eliminato."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    case Esito::Creato:
        msgBox(lista + u"è stato creato da un'altra postazione mentre la domanda era aperta: non è stato eliminato."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    case Esito::InBolla:
        msgBox(u"Non è possibile eliminare il PL perché è già stato inserito in una bolla"_s);
        return false;
    case Esito::Fatturate:
        msgBox(u"Non è possibile eliminare il PL perché alcune pezze sono già state fatturate"_s);
        return false;
    case Esito::PotereIlleggibile:
        msgBox(u"Alcune pezze del PL sono già state fatturate e la lettura delle impostazioni condivise (TarnoZT.ini, "
               "[Varie] Potere) non è riuscita: il packing list non viene eliminato."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    case Esito::Errore:
        erroreDb(u"Errore nell'eliminazione del packing list."_s, errore);
        return false;
    case Esito::Eliminato: break;
    }
    // The portal copies, once the list is gone for good.
    QStringList nonEliminati;
    for (const QString &lettera : {u""_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}) {
        const QString nome = nomePortalePL(r.pkl, anno, numero, lettera).trimmed();
        if (QFile::exists(nome) && !QFile::remove(nome))
            nonEliminati << nome;
    }
    if (!nonEliminati.isEmpty())
        msgBox(u"Impossibile eliminare le copie per il portale:\n"_s + nonEliminati.join(u'\n'), Buttons::Ok,
               Icon::Warning);
    return true;
}

// ---- Packing data ---------------------------------------------------------------

namespace {

// What is said when the list went while a question about it was open.
void gplListaEliminataImballo()
{
    msgBox(u"Il packing list è stato eliminato da un'altra postazione mentre si rispondeva: i dati per l'imballo "
           "non sono stati salvati."_s,
           Buttons::Ok, Icon::Warning);
}

} // namespace

bool aggiornaDatiImballo(const QString &conn, int64_t id, const QString &destinazione, const QString &corriere,
                         const QString &data, const QString &note, bool conInvio, bool giaChiesto)
{
    // The packing station's state as the question is asked: sending
    // starts it over, which only that state may be.
    DbValue statoVisto;
    {
        // A list that cannot be looked up was not saved either: said as a
        // failed save, not passed over as a list that is not there.
        Query q(conn);
        if (!q.exec(u"SELECT COALESCE(KQ04_STATOM, 0) FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                    {idPL(id)})) {
            erroreDb(u"Errore nel salvataggio dei dati per l'imballo."_s, q.lastError());
            return false;
        }
        if (!q.next()) {
            if (giaChiesto)
                gplListaEliminataImballo();
            return false;
        }
        statoVisto = q.value(0);
    }
    // A field left empty is the empty text, never Null: the form empties
    // its packing fields after each list.
    const RecordValues v{{u"KQ04_DESTINAIMB"_s, testoNonNullo(destinazione)},
                         {u"KQ04_CORRIEREIMB"_s, testoNonNullo(corriere)},
                         {u"KQ04_DATAIMB"_s, testoNonNullo(data)},
                         {u"KQ04_NOTEIMB"_s, testoNonNullo(note)}};
    // Unread, the setting would pass for one that sends nothing: the list
    // would not reach the packing station, and nobody would be told.
    bool impostazioniIlleggibili = false;
    const bool invia =
        conInvio &&
        LeggiIniTutto(pathZeriradIni(), &impostazioniIlleggibili).value(u"PL"_s, u"PLIMBWJ"_s) == u"S"_s &&
        askYesNo(u"Vuoi inviare il PL all'imballo?"_s);
    Transaction tx(conn);
    const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).update(tx, v, u"KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(id)});
    // Sent only from the state the question saw: a list the packing
    // station took meanwhile keeps its state and its operator.
    RecordResult s;
    s.ok = true;
    if (r.ok && invia)
        s = RecordWriter(u"KQ04_PACKINGLIST"_s)
                .update(tx, {{u"KQ04_CESSIONARI"_s, DbValue(u"P"_s)}, {u"KQ04_STATOM"_s, DbValue(0)}},
                        u"KQ04_NUM_PACKL_KQ02 = ? AND COALESCE(KQ04_STATOM, 0) = ?"_s, {idPL(id), statoVisto});
    const bool scritto = r.ok && s.ok && tx.commit();
    if (!scritto) {
        const QString errore = !r.ok ? r.error : !s.ok ? s.error : tx.lastError();
        tx.rollback(); // said with nothing held open
        erroreDb(u"Errore nel salvataggio dei dati per l'imballo."_s, errore);
        return false;
    }
    // The list was there when the question was asked: gone now, another
    // workstation deleted it, and what was typed for it is stored nowhere.
    if (r.rowsAffected == 0) {
        gplListaEliminataImballo();
        return false;
    }
    if (invia && s.rowsAffected == 0)
        msgBox(u"Il packing list è stato preso dall'imballo mentre si rispondeva: non viene inviato di nuovo."_s,
               Buttons::Ok, Icon::Warning);
    if (conInvio && impostazioniIlleggibili)
        msgBox(u"Lettura delle impostazioni della postazione (zerirad.ini, [PL] PLIMBWJ) non riuscita: i dati per "
               "l'imballo sono salvati, il packing list non viene inviato all'imballo."_s,
               Buttons::Ok, Icon::Warning);
    return true;
}

bool AggiornaPlImb(const QString &conn, int64_t id, const QString &dest, const QString &corr, const QString &data,
                   const QString &note)
{
    return aggiornaDatiImballo(conn, id, dest, corr, data, note, true);
}

bool AggiornaPlImb2(const QString &conn, int64_t id, const QString &dest, const QString &corr, const QString &data,
                    const QString &note)
{
    return aggiornaDatiImballo(conn, id, dest, corr, data, note, false);
}

} // namespace tz
