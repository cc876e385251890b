// Creation of delivery notes from packing lists: numbering, links, head.
#include "shipping/ddt/ddt.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"

#include <QMap>

namespace tz {

using namespace Qt::StringLiterals;

// Reads the tube weight as typed; a blank, unreadable, zero or negative text falls back to the
// built-in weight, so a piece is never given a tube that weighs nothing.
Amount pesoTubo(const QString &testo)
{
    // Typed with a point or with the decimal comma, it means the same.
    const Amount v = regional::readTypedAmount(testo.trimmed()).value_or(Amount());
    return v > Amount() ? v : Amount::fromRaw(4000);
}

// Empty only when the file could not be read. That is kept apart from a file with no usable
// weight, which gives pesoTubo's default: callers stop in the first case and go on in the second.
std::optional<Amount> leggiPesoTubo()
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return pesoTubo(zerirad.value(u"Zerirad"_s, u"PesoTubo"_s));
}

// creaddtErrore compares with this text to show it unwrapped, so the message must come from here
// and not be retyped.
QString pesoTuboIlleggibile()
{
    return u"Impossibile leggere zerirad.ini ([Zerirad] PesoTubo): il peso del tubo di ogni pezza non è noto e i "
           "pesi della bolla non sono stati calcolati."_s;
}

// Both ends belong to the range: 8000 and 8999 give "RESO NON LAVORATO", 7999 and 9000 "RESO
// LAVORATO". creaBolla passes the lowest progressive among the note's pieces, so one value decides
// for the whole note.
QString causaleDaProgressivo(int64_t prog)
{
    return prog >= 8000 && prog <= 8999 ? u"RESO NON LAVORATO"_s : u"RESO LAVORATO"_s;
}

// Finds the last number of the year and then steps up until neither the register nor a packing
// list uses it. With 41 as the last, 42 is tried; if a list already carries 42 of that year, the
// result is 43. The number is not reserved: the caller must insert the head in the same
// transaction.
std::optional<QString> prossimoNumeroBolla(Transaction &tx, const QString &anno, QString *errore)
{
    auto sbaglia = [&](const QString &e) -> std::optional<QString> {
        if (errore)
            *errore = e;
        return std::nullopt;
    };
    // The lock comes before the reading: taken afterwards, it would let two offices start from the
    // same last number.
    if (!tx.lockTable(u"KQ16_BROGLIACCIO"_s))
        return sbaglia(tx.lastError());
    const Dialect d = tx.dialect();
    auto q = tx.select(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO = ? AND KQ16_NUMERO IS NOT NULL "
                       "ORDER BY %1 DESC LIMIT 1"_s.arg(ordineNumeroBolla(d)),
                       {anno});
    if (!q)
        return sbaglia(tx.lastError());
    qlonglong prossimo = 1;
    if (q->next()) {
        const QString t = NullInTesto(q->value(0)).trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok || n < 0)
            return sbaglia(u"L'ultimo numero di bolla dell'anno %1 (\"%2\") non è un numero: impossibile numerare la nuova bolla."_s
                               .arg(anno, t));
        prossimo = n + 1;
    }
    // The padded order ends at five digits: a longer number already given
    // is never given twice, whatever blanks it was written with.
    for (;;) {
        const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO = ? AND %1 = ?"_s.arg(
                                     testoComeNumero(d, u"KQ16_NUMERO"_s)),
                                 {anno, DbValue(prossimo)});
        if (!c)
            return sbaglia(tx.lastError());
        // The lists are asked only when the register is free of the number; a register hit is
        // turned into 1, which sends the loop on just as a used list does. An empty result still
        // means a failed query.
        const auto liste = NullInLong(*c) == 0 ? listeConNumeroBolla(tx, prossimo, anno.trimmed().toLongLong())
                                               : std::optional<int64_t>(1);
        if (!liste)
            return sbaglia(tx.lastError());
        if (*liste == 0)
            break;
        ++prossimo;
    }
    return QString::number(prossimo);
}

std::optional<int64_t> listeConNumeroBolla(Transaction &tx, qlonglong numero, qlonglong anno)
{
    const Dialect d = tx.dialect();
    const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE %1 = ? AND %2 = ?"_s.arg(
                                 testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s)),
                             {numero, anno});
    if (!c)
        return std::nullopt;
    return NullInLong(*c);
}

// One join adds up net weight and counts pieces over all the note's lists. Gross is net plus one
// tube per piece: 120 kg in 3 pieces with a tube of 0.50 gives 121.50. An aggregate query returns
// a row even with no pieces, so an empty result stands for a failed query, not for a note without
// pieces.
std::optional<PesiBolla> pesiBolla(Transaction &tx, const QString &numero, const QString &anno, Amount tubo,
                                   FiltroPesi filtro)
{
    const Dialect d = tx.dialect();
    const QString dove = filtro == FiltroPesi::ComeNumeri
                             ? u"WHERE %1 = ? AND %2 = ?"_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s),
                                                                 testoComeNumero(d, u"KQ04_ANNO_B"_s))
                             : u"WHERE KQ04_N_BOLLA = ? AND KQ04_ANNO_B = ?"_s;
    // The text filter gets the codes as they are, the numeric one amounts; the kind of value has
    // to follow the condition chosen above. creaBolla can compare text because it has just written
    // those very codes on the lists.
    Params valori{numero, anno};
    if (filtro == FiltroPesi::ComeNumeri)
        valori = {Amount::fromDecimalString(numero.trimmed()).value_or(Amount()),
                  Amount::fromDecimalString(anno.trimmed()).value_or(Amount())};
    auto q = tx.select(u"SELECT MIN(KQ02_COD_PROG), SUM(KQ02_PESO_NETTO), COUNT(KQ02_NUM_PEZZA) FROM KQ02_PEZZE "
                       "INNER JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s + dove,
                       valori);
    if (!q || !q->next())
        return std::nullopt;
    PesiBolla p;
    p.progressivoCampione = NullInLong(q->value(0));
    p.netto = NullInValuta(q->value(1));
    p.colli = NullInLong(q->value(2));
    p.lordo = p.netto + Amount(p.colli) * tubo;
    return p;
}

// Placeholders in the order number, year: callers bind their values in that order.
QString condizioneTestaDellaBolla(const Dialect &d)
{
    return u"%1 = ? AND %2 = ?"_s.arg(testoComeNumero(d, u"KQ16_NUMERO"_s), testoComeNumero(d, u"KQ16_ANNO"_s));
}

QString condizioneListeDellaBolla(const Dialect &d)
{
    return u"%1 = ? AND %2 = ?"_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s));
}

// For an ascending ORDER BY: pieces with a customer get 0 and come first. A null customer makes
// the comparison unknown and falls to 1, as a blank one does.
QString primaLePezzeConCliente()
{
    return u"CASE WHEN TRIM(KQ01_CLIENTE) <> '' THEN 0 ELSE 1 END"_s;
}

namespace {

QString creaddtNomeLista(const ListaPerBolla &l)
{
    return l.numero.trimmed() + u'/' + l.anno.trimmed();
}

} // namespace

// Creates one note from the given lists, all or nothing: take a number, put it on the lists, weigh
// the pieces now linked, insert the head, commit. The links come first because the weights are
// read through them. An attempt that loses its number to another office is repeated, up to three
// attempts in all; other errors end it at once.
std::optional<BollaCreata> creaBolla(const QString &conn, const QList<ListaPerBolla> &liste, const RichiestaBolla &r,
                                     QString *errore)
{
    auto sbaglia = [&](const QString &e) -> std::optional<BollaCreata> {
        if (errore)
            *errore = e;
        return std::nullopt;
    };
    if (liste.isEmpty())
        return sbaglia(u"Nessun packinglist selezionato"_s);
    const QString anno = QString::number(r.oggi.year());
    const std::optional<Amount> letto = r.tubo ? r.tubo : leggiPesoTubo();
    if (!letto)
        return sbaglia(pesoTuboIlleggibile());
    const Amount tubo = *letto;
    const RecordWriter teste(u"KQ16_BROGLIACCIO"_s);
    QString ultimoErrore;
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        Transaction tx(conn);
        QString e;
        const auto numero = prossimoNumeroBolla(tx, anno, &e);
        if (!numero)
            return sbaglia(e);
        BollaCreata b;
        b.numero = *numero;
        b.anno = anno;
        b.data = r.oggi;
        // Each list is linked only while it is still on no note: another
        // office may have taken it since the candidates were shown. One
        // statement per year of the ticked lists; should it link fewer rows
        // than asked, the first list that failed is named.
        QMap<QString, QStringList> perAnno;
        QMap<QString, QList<qint64>> idPerAnno;
        for (const ListaPerBolla &l : liste) {
            perAnno[l.anno.trimmed()] << l.numero.trimmed();
            if (l.id > 0)
                idPerAnno[l.anno.trimmed()] << l.id;
            b.liste << creaddtNomeLista(l);
        }
        bool collegate = true;
        for (auto it = perAnno.cbegin(); it != perAnno.cend() && collegate; ++it) {
            // The values follow the order of the question marks: the three new ones, the year, two
            // spellings per number, the ids, then the customer twice. A condition added to the
            // statement needs its values at the same place here.
            Params p{b.numero, anno, DbValue(r.oggi), it.key()};
            // Each number as typed and with the one blank an importer
            // leaves after it: the list listed is the list linked.
            for (const QString &n : it.value())
                p << codiceComeSalvato(n);
            // The lists as they were read, by their ids too.
            const QList<qint64> id = idPerAnno.value(it.key());
            for (qint64 i : id)
                p << DbValue(i);
            QString perId =
                id.isEmpty() ? QString()
                             : u" AND KQ04_NUM_PACKL_KQ02 IN (%1)"_s.arg(QStringList(id.size(), u"?"_s).join(u", "_s));
            // Still the customer's the lists were listed for, as the list
            // keeps the code, with the importer's blank or without.
            if (!r.cliente.trimmed().isEmpty()) {
                perId += u" AND KQ04_DESTINATAR IN (?, ?)"_s;
                p << codiceComeSalvato(r.cliente);
            }
            auto u = tx.select(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ?, KQ04_ANNO_B = ?, KQ04_DATA_B = ? "
                               "WHERE KQ04_ANNO = ? AND KQ04_NUMERO IN (%1)%3 AND %2"_s.arg(
                                   QStringList(2 * it.value().size(), u"?"_s).join(u", "_s),
                                   testoNumeroZero(tx.dialect(), u"KQ04_N_BOLLA"_s), perId),
                               p);
            if (!u)
                return sbaglia(tx.lastError());
            // Three numbers asked and two rows changed means that one list was taken, removed,
            // reassigned or ticked twice: the loop ends and no later year is tried.
            collegate = u->rowsAffected() == it.value().size();
        }
        if (!collegate) {
            // Rolled back before the lists are looked up one by one; otherwise those linked by
            // this attempt could be taken for lists on another note.
            tx.rollback();
            for (const ListaPerBolla &l : liste) {
                Query q(conn);
                Params p = codiceComeSalvato(l.numero);
                p << l.anno.trimmed();
                if (l.id > 0)
                    p << DbValue(l.id);
                if (!q.exec(
                        u"SELECT KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DESTINATAR FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IN (?, ?) AND KQ04_ANNO = ?"_s
                            + (l.id > 0 ? u" AND KQ04_NUM_PACKL_KQ02 = ?"_s : QString()),
                        p))
                    return sbaglia(q.lastError());
                if (!q.next())
                    return sbaglia(u"Il packing list %1 non esiste più: bolla non creata."_s.arg(creaddtNomeLista(l)));
                if (NullInValuta(q.value(0)) != Amount())
                    return sbaglia(u"Il packing list %1 è stato inserito nella bolla %2 nel frattempo: bolla non creata."_s
                                       .arg(creaddtNomeLista(l), NullInTesto(q.value(0)).trimmed() + u'/'
                                                                     + NullInTesto(q.value(1)).trimmed()));
                if (!r.cliente.trimmed().isEmpty()
                    && NullInTesto(q.value(2)).compare(r.cliente.trimmed(), Qt::CaseInsensitive) != 0)
                    return sbaglia(
                        u"Il packing list %1 è stato assegnato al cliente %2 nel frattempo: bolla non creata."_s.arg(
                            creaddtNomeLista(l), NullInTesto(q.value(2))));
            }
            // Each list passed on its own, so what is left is a repetition: the same list ticked
            // twice asks for two rows and changes one.
            return sbaglia(u"Un packing list selezionato compare due volte: bolla non creata."_s);
        }
        if (r.guasto && !r.guasto())
            tx.fail(u"creazione interrotta"_s);
        // Read through the same transaction, because the links just made are not committed and
        // another connection need not see them.
        const auto pesi = pesiBolla(tx, b.numero, anno, tubo);
        if (!pesi)
            return sbaglia(tx.lastError());
        b.pesi = *pesi;
        b.causale = causaleDaProgressivo(pesi->progressivoCampione);
        // A failed insert is not handled at once: commit decides, and the error kept afterwards is
        // the insert's own if that is what failed.
        const RecordResult ins = teste.insert(tx, {{u"KQ16_NUMERO"_s, b.numero},
                                                  {u"KQ16_ANNO"_s, anno},
                                                  {u"KQ16_DATA"_s, DbValue(r.oggi)},
                                                  {u"KQ16_CAUSALE"_s, b.causale},
                                                  {u"KQ16_ASPETTO"_s, u"ROTOLI DI TESSUTO"_s},
                                                  {u"KQ16_PORTO"_s, 1},
                                                  {u"KQ16_TRASPORTO"_s, 1},
                                                  {u"KQ16_PESONETTO"_s, pesi->netto},
                                                  {u"KQ16_COLLI"_s, pesi->colli},
                                                  {u"KQ16_PESOLORDO"_s, pesi->lordo}});
        if (ins.ok && ins.id)
            b.id = *ins.id;
        if (tx.commit())
            return b;
        ultimoErrore = ins.ok ? tx.lastError() : ins.error;
        // Another office took the number between the look and the write:
        // the unique index refused it; try again with a fresh one.
        if (!ins.duplicate && !tx.failedOnDuplicate())
            break;
    }
    return sbaglia(ultimoErrore);
}

namespace {

// Messages that already make a full sentence are recognised by how they begin and shown as they
// are; other text, such as a database error, is wrapped. Rewording one of those beginnings in
// creaBolla or prossimoNumeroBolla means changing it here too.
void creaddtErrore(const QString &testo)
{
    msgBox(testo.startsWith(u"Il packing list"_s) || testo.startsWith(u"L'ultimo numero"_s) ||
                   testo.startsWith(u"Un packing list"_s) || testo == pesoTuboIlleggibile()
               ? testo
               : u"Errore nella creazione della bolla. (%1)"_s.arg(testo),
           Buttons::Ok, Icon::Critical, u"Errore"_s);
}

} // namespace

// Entry point for both modes: one note per list goes to CreaBollePerPL, otherwise all the lists
// share one note. That note is also set in daAprire, which the other mode leaves untouched.
EsitoBolla cmdFINE(const QString &conn, const RichiestaBolla &r)
{
    if (r.unDdtPerPl)
        return CreaBollePerPL(conn, r);
    EsitoBolla esito;
    if (r.liste.isEmpty()) {
        esito.errore = u"Nessun packinglist selezionato"_s;
        msgBox(esito.errore);
        return esito;
    }
    QString errore;
    const auto b = creaBolla(conn, r.liste, r, &errore);
    if (!b) {
        esito.errore = errore;
        creaddtErrore(errore);
        return esito;
    }
    esito.ok = true;
    esito.bolle << *b;
    esito.daAprire = *b;
    return esito;
}

// Each list gets its own creaBolla call and so its own transaction. If the second of three fails,
// the first note stays, the third is not tried, and the result has ok false with one note in
// bolle; the closing message still names the note created.
EsitoBolla CreaBollePerPL(const QString &conn, const RichiestaBolla &r)
{
    EsitoBolla esito;
    if (r.liste.isEmpty()) {
        esito.errore = u"Nessun packinglist selezionato"_s;
        msgBox(esito.errore);
        return esito;
    }
    esito.ok = true;
    for (const ListaPerBolla &l : r.liste) {
        QString errore;
        const auto b = creaBolla(conn, {l}, r, &errore);
        if (!b) {
            esito.ok = false;
            esito.errore = errore;
            creaddtErrore(errore);
            break;
        }
        esito.bolle << *b;
    }
    if (!esito.bolle.isEmpty()) {
        QString testo = u"Sono state create le bolle numero: "_s;
        for (const BollaCreata &b : esito.bolle)
            testo += u' ' + b.numero + u';';
        msgBox(testo);
    }
    return esito;
}

// Counts again and stores the result on the head, in one transaction. An empty result has three
// meanings: `assente` set, the head is gone or renumbered; `cambiata` filled, another office saved
// it; neither, a database error. Both pointers may be null, and then the caller cannot tell the
// cases apart.
std::optional<PesiBolla> ricalcolaPesi(const QString &conn, int64_t idTesta, const QString &numero,
                                       const QString &anno, Amount tubo, bool *assente,
                                       std::optional<int64_t> versioneCaricata, QString *cambiata)
{
    if (assente)
        *assente = false;
    if (cambiata)
        cambiata->clear();
    Transaction tx(conn);
    const Amount n = Amount::fromDecimalString(numero.trimmed()).value_or(Amount());
    const Amount a = Amount::fromDecimalString(anno.trimmed()).value_or(Amount());
    // The head as the question was asked over it: saved meanwhile by another
    // office (weights typed, a dispatch), it keeps what that office stored.
    if (versioneCaricata) {
        // Selected for update so that the version checked here cannot change before the weights
        // are stored below.
        auto q = tx.selectForUpdate(u"SELECT KQ16_VERSIONE, KQ16_PESONETTO, KQ16_PESOLORDO, KQ16_COLLI "
                                    "FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ? AND "_s
                                        + condizioneTestaDellaBolla(tx.dialect()),
                                    {idTesta, n, a});
        if (!q)
            return std::nullopt;
        if (!q->next()) {
            tx.rollback();
            if (assente)
                *assente = true;
            return std::nullopt;
        }
        // Loaded at version 7 and now at 8: somebody saved in between, so the stored weights are
        // reported and left alone.
        if (NullInLong(q->value(0)) != *versioneCaricata) {
            const auto peso = [&](int i) {
                return q->value(i).isNull() ? QString()
                                            : regional::formatFixed(NullInValuta(q->value(i)), 2, true,
                                                                    Rounding::HalfAwayFromZero);
            };
            const QString stored = u"Ora riporta: Netto Kg. %1, Lordo Kg. %2, Numero Colli %3."_s.arg(
                peso(1), peso(2), NullInTesto(q->value(3)));
            tx.rollback();
            if (cambiata)
                *cambiata = stored;
            return std::nullopt;
        }
    }
    const auto p = pesiBolla(tx, numero.trimmed(), anno.trimmed(), tubo, FiltroPesi::ComeNumeri);
    if (!p)
        return std::nullopt;
    // The row the page shows, and only while it is still this note: a head
    // renumbered elsewhere keeps its id, and the pieces counted above are
    // no longer its own.
    const RecordResult up = RecordWriter(u"KQ16_BROGLIACCIO"_s)
                                .update(tx, {{u"KQ16_PESONETTO"_s, p->netto}, {u"KQ16_COLLI"_s, p->colli},
                                             {u"KQ16_PESOLORDO"_s, p->lordo}},
                                        u"KQ16_ID = ? AND "_s + condizioneTestaDellaBolla(tx.dialect()),
                                        {idTesta, n, a});
    // The head gone meanwhile (deleted or renumbered elsewhere): the weights
    // were stored nowhere.
    if (up.ok && up.rowsAffected == 0) {
        tx.rollback();
        if (assente)
            *assente = true;
        return std::nullopt;
    }
    if (!up.ok || !tx.commit())
        return std::nullopt;
    return p;
}

// Asks, recalculates and reports each failure itself, so an empty result needs no further message;
// it also stands for the answer no. The version is the one loaded before the question, which lets
// a save made while it was open be noticed.
std::optional<PesiBolla> chiediRicalcoloPesi(const QString &conn, int64_t idTesta, const QString &numero,
                                             const QString &anno, std::optional<Amount> tubo,
                                             std::optional<int64_t> versioneCaricata)
{
    if (!tubo) {
        msgBox(pesoTuboIlleggibile(), Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    if (msgBox(u"Si desidera ricalcolare i pesi e il numero dei colli?"_s, Buttons::YesNo) != Answer::Yes)
        return std::nullopt;
    bool assente = false;
    QString cambiata;
    const auto p = ricalcolaPesi(conn, idTesta, numero, anno, *tubo, &assente, versioneCaricata, &cambiata);
    // The two known causes are tested before the empty result they come with, or the general error
    // would hide them.
    if (!cambiata.isEmpty())
        msgBox(u"La bolla è stata salvata da un'altra postazione mentre la domanda era aperta: i pesi non sono "
               "stati ricalcolati. "_s + cambiata,
               Buttons::Ok, Icon::Warning);
    else if (assente)
        msgBox(u"La bolla non esiste più: è stata eliminata o rinumerata da un'altra postazione. I pesi non sono "
               "stati ricalcolati."_s,
               Buttons::Ok, Icon::Warning);
    else if (!p)
        msgBox(u"Errore nel ricalcolo dei pesi della bolla."_s, Buttons::Ok, Icon::Critical, u"Errore"_s);
    return p;
}

} // namespace tz
