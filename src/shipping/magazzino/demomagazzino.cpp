/*
 * Fills a database with a small, linked set of demonstration packing lists, delivery notes, work
 * orders and pieces, dated relative to today. It first looks for one marker work order and does
 * nothing if that is there. Otherwise it writes everything in one transaction, lists before
 * pieces, because each piece stores the id its list received. The first failed insert is
 * remembered, turns the later ones into no-ops and prevents the commit.
 */
#include "demomagazzino.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QDate>

namespace tz::magazzino {

using namespace Qt::StringLiterals;

namespace {

// Two digits of the year and five of the number: 2025 and 91 give "2500091".
QString dmNumero(int anno, int n)
{
    return QString::number(anno % 100).rightJustified(2, u'0') + QString::number(n).rightJustified(5, u'0');
}

struct DmPezza {
    int prog;
    int metri;
    int scelta;
    QDate visitata;
    int lista; // index into the lists, -1 for none
};

} // namespace

// Returns true both when the data has been written and when it was already there. `errore` may be
// null; it is written only on failure.
bool preparaMagazzinoDemo(const QString &connessione, QString *errore)
{
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    const QDate oggi = QDate::currentDate();
    const int anno = oggi.year(), scorso = anno - 1;
    {
        Query q(connessione);
        // The marker is number 91 of last year. A set made in 2025 holds 2400091 and 2500091, so a
        // call in 2026 finds its marker and adds nothing, while one in 2027 looks for 2600091 and
        // adds a new set.
        if (!q.exec(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {dmNumero(scorso, 91)}))
            return fallito(q.lastError());
        if (q.next() && NullInLong(q.value(0)) > 0)
            return true;
    }
    // This year's events fall between 1 January and today.
    const QDate inizio(anno, 1, 1);
    // Limits the offset to the days already gone by: on 1 March quest(15) is 16 January, on 10
    // January it is 10 January itself. Early in the year several events may share a day, but their
    // order never reverses.
    auto quest = [&](int giorni) { return inizio.addDays(std::min(giorni, oggi.dayOfYear() - 1)); };

    Transaction tx(connessione);
    // Piece numbers go on from the highest one present. On an empty table the maximum is null and
    // counts as 0, so the first piece gets 1.
    const std::optional<DbValue> ultimaPezza = tx.scalar(u"SELECT MAX(KQ02_NUM_PEZZA) FROM KQ02_PEZZE"_s);
    if (!ultimaPezza)
        return fallito(tx.lastError());
    int64_t pezza = NullInValuta(*ultimaPezza).toInteger();
    QString passo;
    // Once `passo` holds an error, further calls return 0 without touching the database, so
    // callers need no check of their own and the message kept is that of the first failure.
    auto riga = [&](const QString &tabella, const RecordValues &v) -> int64_t {
        if (!passo.isEmpty())
            return 0;
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        if (!r.ok)
            passo = tabella + u": "_s + r.error;
        return r.id.value_or(0);
    };
    // The lists' ids are the database's own, as every list's: one given
    // here would leave a server's identity behind it, and the next list
    // made would clash with it.
    QList<int64_t> idListe;

    // The packing lists and the notes that took them.
    struct DmLista {
        int bolla;
        int annoBolla;
        QDate data;
    };
    const DmLista liste[] = {{951, scorso, QDate(scorso, 4, 10)},
                             {952, scorso, QDate(scorso, 11, 20)},
                             {961, anno, quest(15)},
                             {962, anno, quest(40)}};
    // The ids are appended in the order of `liste`, so the same index finds a list and its id; the
    // pieces below depend on that.
    for (int i = 0; i < int(std::size(liste)); ++i) {
        idListe << riga(u"KQ04_PACKINGLIST"_s, {{u"KQ04_STATO"_s, u"C"_s},
                                     {u"KQ04_DATA"_s, liste[i].data},
                                     {u"KQ04_N_BOLLA"_s, QString::number(liste[i].bolla)},
                                     {u"KQ04_ANNO_B"_s, QString::number(liste[i].annoBolla)},
                                     {u"KQ04_DATA_B"_s, liste[i].data}});
        // A list that names a note needs the note itself: the delivery-note
        // forms, reprints and exports look it up.
        riga(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, QString::number(liste[i].bolla)},
                                     {u"KQ16_ANNO"_s, QString::number(liste[i].annoBolla)},
                                     {u"KQ16_DATA"_s, liste[i].data},
                                     {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s},
                                     {u"KQ16_ASPETTO"_s, u"ROTOLI DI TESSUTO"_s},
                                     {u"KQ16_COLLI"_s, 1},
                                     {u"KQ16_DATAC"_s, liste[i].data.toString(u"dd/MM/yyyy"_s)},
                                     {u"KQ16_ORAC"_s, u"10:00"_s}});
    }

    struct DmDispo {
        QString numero;
        int cliente;
        const char *stato;
        int caricati;
        QDate data;
        const char *articolo;
        const char *colore;
        QDate visitata;
        QList<DmPezza> pezze;
    };
    // The last value of a piece is an index into `liste`: 0 means the list with note 951, 3 the
    // one with note 962. Inserting a list anywhere but at the end would shift these links.
    const DmDispo dispo[] = {
        {dmNumero(scorso, 91), 1001, "S", 600, QDate(scorso, 3, 15), "RASO 120", "AVORIO", QDate(scorso, 3, 22),
         {{1, 200, 1, QDate(scorso, 3, 20), 0},
          {2, 210, 1, QDate(scorso, 3, 21), 0},
          {3, 180, 2, QDate(scorso, 3, 22), 0},
          {8001, 10, 1, QDate(scorso, 3, 22), 1}}},
        {dmNumero(scorso, 92), 1002, "C", 800, QDate(scorso, 10, 1), "TWILL 80", "GRIGIO", QDate(scorso, 10, 20),
         {{1, 250, 1, QDate(scorso, 10, 14), 2},
          {2, 260, 1, QDate(scorso, 10, 15), -1},
          {3, 240, 3, QDate(scorso, 10, 20), -1},
          {8001, 40, 1, QDate(scorso, 10, 20), -1}}},
        {dmNumero(anno, 91), 1001, "A", 1000, quest(10), "RASO 120", "BLU", QDate(),
         {{1, 300, 1, quest(12), 3}, {2, 290, 2, quest(13), -1}, {8001, 35, 1, quest(13), 3}}},
        {dmNumero(anno, 92), 1002, "A", 500, quest(20), "TWILL 80", "NERO", QDate(), {}},
    };
    for (const DmDispo &d : dispo) {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, d.numero},
                       {u"KQ01_STATO"_s, QString::fromLatin1(d.stato)},
                       {u"KQ01_DATA"_s, d.data},
                       {u"KQ01_CLIENTE"_s, QString::number(d.cliente)},
                       {u"KQ01_CODDES"_s, d.cliente == 1001 ? u"Lanificio Demo S.p.A."_s : u"Cliente 1002"_s},
                       {u"KQ01_ARTICOLO"_s, QString::fromLatin1(d.articolo)},
                       {u"KQ01_DISEGNO"_s, u"D01"_s},
                       {u"KQ01_COLORE"_s, QString::fromLatin1(d.colore)},
                       {u"KQ01_ALTEZZA"_s, u"150"_s},
                       {u"KQ01_MT_CARICO"_s, Amount(d.caricati)}};
        // A work order without an inspection day leaves the column out of the insert instead of
        // writing an invalid date.
        if (d.visitata.isValid())
            v.append({u"KQ01_D_VISITATA"_s, d.visitata});
        riga(u"KQ01_SCHEDE"_s, v);
        // Increments before use, so the first piece gets the old maximum plus one. A piece with
        // index -1 is stored with list number 0, meaning no list.
        for (const DmPezza &p : d.pezze)
            riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, d.numero},
                                   {u"KQ02_COD_PROG"_s, p.prog},
                                   {u"KQ02_NUM_PEZZA"_s, static_cast<long long>(++pezza)},
                                   {u"KQ02_MT_LORDI"_s, Amount(p.metri)},
                                   {u"KQ02_SCELTA"_s, p.scelta},
                                   {u"KQ02_SOSP"_s, u"S"_s},
                                   {u"KQ02_DATA_LAV"_s, p.visitata},
                                   {u"KQ02_NUM_PACKL_KQ04"_s, p.lista < 0 ? 0 : (long long)idListe.value(p.lista)}});
    }
    // Checked before the commit: after a failed insert the function leaves here and the
    // transaction is never committed.
    if (!passo.isEmpty())
        return fallito(passo);
    if (!tx.commit())
        return fallito(tx.lastError());
    return true;
}

} // namespace tz::magazzino
