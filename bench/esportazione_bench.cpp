// The work-order export on SQLite: a delivery note of 10,000 pieces with 20
// active defects each, written to the transfer file and to TIPO1 (pieces and
// defects) by the export frame, against the bare baseline: the same queries
// run by hand and the same bytes put together with plain appends, written
// through the same house writer. Both outputs are compared byte for byte
// before anything is timed. Rounds taken in turns, the side going first
// alternating; prints the medians of each side and the median of the
// rounds' ratios (aim: at most 1.5x).
#include "benchsupport.h"

#include "core/convert.h"
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_tipo1.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "shipping/ddt/ddt.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

// Seeds one delivery note in a fresh database, then exports it twice: through tz::esportazione and
// through hand-written loops that serve as the yardstick. The loops run the same two queries, find
// their column indexes on the first row, append each field to a QByteArray with espBenchZeri or
// espBenchTesto, and write the whole buffer at the end. The benchmark function first runs each
// side once into separate files and aborts at the first differing byte, and only then hands both
// sides to espBenchTurni for timing. The seed, the parameters in espBenchDati and the literals in
// the loops depend on one another, so a change to one usually needs a change to the others.
constexpr int kEspBenchPezze = 10000;
constexpr int kEspBenchDifetti = 20;
// With 10,000 pieces this gives 100 work orders and as many packing lists. Keep kEspBenchPezze a
// multiple of it: the list loop in semina divides and drops the remainder, so 10,050 pieces would
// still make 100 lists while the last 50 pieces pointed at list 101.
constexpr int kEspBenchPezzePerDispo = 100;
constexpr int kEspBenchBolla = 7;
constexpr int kEspBenchAnno = 2026;

// Ends the process, so callers need no error path after it and no figure is printed for a run that
// failed. Destructors do not run on abort, so the temporary folders stay on disk.
[[noreturn]] void espBenchFallito(const QString &perche)
{
    std::fprintf(stderr, "%s\n", qPrintable(perche));
    std::abort();
}

// The customer's record of piece `i` as the import stores it: the stretches
// the transfer file issues again, at their positions.
QString espBenchOrigine(int i)
{
    QString o(111, u' ');
    // Positions count from 1, hence da - 1. The stretch replaced is as long as the text put in, so
    // the record keeps its 111 characters and later fields do not shift; the last field, at 106
    // with 6 characters, ends exactly at 111.
    auto metti = [&](int da, const QString &t) { o.replace(da - 1, t.size(), t); };
    metti(1, u"X"_s);
    // The only stretch that differs between pieces: i = 42 gives "0000042" in positions 2 to 8.
    metti(2, u"%1"_s.arg(i, 7, 10, QChar(u'0')));
    metti(9, u"01"_s);
    metti(11, u"0000500"_s);
    metti(18, u"00010"_s);
    metti(23, u"A"_s);
    metti(24, u"LOT001"_s);
    metti(30, u"0000100"_s);
    metti(37, u"00020"_s);
    metti(42, u"0001000"_s);
    metti(49, u"ORDINE000001"_s);
    metti(61, u"ART001"_s);
    metti(67, u"B"_s);
    metti(68, u"CC"_s);
    metti(70, u"DIS0001"_s);
    metti(77, u"COL01"_s);
    metti(88, u"VAR01"_s);
    metti(93, u"Z"_s);
    metti(96, u"0000300"_s);
    metti(103, u"007"_s);
    metti(106, u"REF001"_s);
    return o;
}

struct EspBenchDb : tz::bench::BaseDati {
    EspBenchDb()
    {
        // The application object and the three registrations come before apri, so that the areas
        // are known by the time the database is made; semina then needs their tables.
        tz::bench::applicazione();
        tz::registerExchangeArea();
        tz::registerShippingArea();
        tz::registerStationPezza();
        if (!apri(false, u"export"_s))
            espBenchFallito(u"the benchmark database could not be made"_s);
        semina();
    }
    void semina()
    {
        // One transaction for the whole seed: the 200,000 defect rows would take far longer if
        // each insert were committed by itself.
        tz::Transaction tx(conn);
        tx.exec(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES (?, ?)"_s,
                {QString::number(kEspBenchBolla), QString::number(kEspBenchAnno)});
        // List pl belongs to work order pl - 1 counted from zero, which is why the pieces below
        // store dispo + 1. All the lists carry the same note number and year, so the export of one
        // note takes in every piece.
        for (int pl = 1; pl <= kEspBenchPezze / kEspBenchPezzePerDispo; ++pl)
            tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_DATA, KQ04_N_BOLLA, "
                    "KQ04_ANNO_B, KQ04_DATA_B) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {pl, pl, QDate(2026, 3, 2), QString::number(kEspBenchBolla), QString::number(kEspBenchAnno),
                     QDate(2026, 3, 4)});
        for (int i = 0; i < kEspBenchPezze; ++i) {
            // Piece i = 250 falls in dispo 2, so its work order is 2600003 and its progressive is
            // 51. Progressives start again at 1 in each work order.
            const int dispo = i / kEspBenchPezzePerDispo;
            const QString numeroDispo = QString::number(2600001 + dispo);
            const int prog = i % kEspBenchPezzePerDispo + 1;
            // The work order is inserted once, with its first piece. Seven colours over 100 orders
            // make the sort do real work: the rows come out as 2600001, 2600008, 2600015 and so
            // on, not in the order they were inserted.
            if (prog == 1)
                tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_COLORE, KQ01_ORDINE, "
                        "KQ01_FINISSAG) VALUES (?, 'ART001', ?, 'ORD12326', 'FIN1')"_s,
                        {numeroDispo, u"COL%1"_s.arg(dispo % 7)});
            // This code is stored both on the piece and on its KQ21 record, and it is unique per
            // piece, so the lookup by work order and code finds exactly one record.
            const QString cliente = u"C%1"_s.arg(i);
            tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                    "KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_PESO_LORDO, "
                    "KQ02_PESO_NETTO, KQ02_ALTEZZA_P, KQ02_alttotril, KQ02_BAGNO) "
                    "VALUES (?, ?, ?, ?, ?, ?, 1.5, 25.5, 24.125, '148', '150', '12')"_s,
                    {numeroDispo, prog, dispo + 1, 100000 + i, cliente,
                     tz::Amount::fromRaw(1002500 + int64_t(i % 50) * 10000)});
            tx.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
                    "VALUES (?, ?, ?)"_s,
                    {numeroDispo, cliente, espBenchOrigine(i)});
            // Codes alternate BUC, NOD and every third defect from k = 0 has size M, the others P.
            // Start positions grow with k, so no two defects of a piece begin at the same metre.
            for (int k = 0; k < kEspBenchDifetti; ++k)
                tx.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_STATO, KQ03_GRPDIF, "
                        "KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO) "
                        "VALUES (?, ?, 'A', 'A', ?, ?, ?, ?, 0.25)"_s,
                        {numeroDispo, prog, k % 2 ? u"NOD"_s : u"BUC"_s, k % 3 ? u"P"_s : u"M"_s,
                         tz::Amount::fromRaw(int64_t(k) * 52500), tz::Amount::fromRaw(int64_t(k) * 52500 + 1000)});
        }
        if (!tx.commit())
            espBenchFallito(u"seed: "_s + tx.lastError());
    }
};

// ---- The bare baseline ----------------------------------------------------------

// The statements the frame runs, the same text: the piece rows of the
// note's lists (the note's number and year read as numbers, as every reader
// of a note compares them) joined to their work order under either stored
// spelling, and each piece's active defects and allowance under both
// stored spellings of its work order.
QString espBenchSqlPezze(const QString &conn)
{
    // The ORDER BY is part of the file format here: both sides write rows as they come, so another
    // order would fail the byte comparison. Callers bind the note number and then the year; the
    // text spelled out here has no placeholder, so both values belong to the helpers' clauses.
    return u"SELECT KQ02_COD_PROG AS NumPezza, KQ02_NUM_PEZZA AS IDPezza, KQ02_NUMPEZCLI AS NpzCliente, "
        "KQ01_COD_NUMERO_KQ02 AS Disposizione, "
        "KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.*, KQ16_BROGLIACCIO.* "
        "FROM KQ02_PEZZE "_s
        + tz::esportazione::unisciDispoDellaPezza()
        + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
          "LEFT JOIN KQ16_BROGLIACCIO ON KQ16_NUMERO = KQ04_N_BOLLA AND KQ16_ANNO = KQ04_ANNO_B "
          "WHERE "_s
        + tz::condizioneListeDellaBolla(tz::Database::dialect(conn))
        + u" ORDER BY KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s;
}

// Bind the two stored spellings of the work order first, then the progressive. KQ03_ID settles the
// order of defects starting at the same metre, which would otherwise be left to the engine.
const QString kEspBenchSqlDifetti = u"SELECT * FROM KQ03_DIFETTI WHERE KQ03_STATO = 'A' AND KQ03_COD_NUMERO_KQ02 IN (?, ?) "
                                    "AND KQ03_COD_PROG = ? ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s;

// The digits of a whole number with "0" in front up to the width.
void espBenchZeri(QByteArray &out, int64_t n, int larghezza)
{
    // Digits come out last first and are then read backwards. For n = 42 and width 7, buf holds
    // "24", five zeros are added and "42" follows. The do loop makes zero yield one digit. n must
    // not be negative, and a number wider than the field is written in full, so it would push the
    // later fields along.
    char buf[24];
    int k = 0;
    do {
        buf[k++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = k; i < larghezza; ++i)
        out += '0';
    while (k > 0)
        out += buf[--k];
}

// A text trimmed, blanks on the right up to the width, cut there.
void espBenchTesto(QByteArray &out, QStringView t, int larghezza)
{
    // Cutting happens before the conversion, and Latin-1 gives one byte per QChar, so the field is
    // always exactly larghezza bytes. "7" in a width of 7 becomes "7" and six blanks; an empty
    // text gives blanks only.
    t = t.trimmed();
    const QByteArray b = t.left(larghezza).toLatin1();
    out += b;
    for (qsizetype i = b.size(); i < larghezza; ++i)
        out += ' ';
}

int64_t espBenchCentesimi(const tz::DbValue &v, int fattore)
{
    return (tz::NullInValuta(v) * tz::Amount(fattore)).toInteger(tz::Rounding::HalfEven);
}

// Keeps the column positions so that the loops do not search by name for every field of 10,000
// rows. The positions hold only for the column list of the query passed to the constructor.
struct EspBenchColonne {
    int dispo, prog, numero, cliente, lordi, bonifico, pesoLordo, pesoNetto, altezza, totale, bagno, bolla, dataBolla,
        lista, dataLista, ordine, finissaggio;
    explicit EspBenchColonne(const tz::Query &q)
        : dispo(q.indexOf(u"KQ02_COD_NUMERO_KQ01"_s)), prog(q.indexOf(u"KQ02_COD_PROG"_s)),
          numero(q.indexOf(u"KQ02_NUM_PEZZA"_s)), cliente(q.indexOf(u"KQ02_NUMPEZCLI"_s)),
          lordi(q.indexOf(u"KQ02_MT_LORDI"_s)), bonifico(q.indexOf(u"KQ02_BONIFICO"_s)),
          pesoLordo(q.indexOf(u"KQ02_PESO_LORDO"_s)), pesoNetto(q.indexOf(u"KQ02_PESO_NETTO"_s)),
          altezza(q.indexOf(u"KQ02_ALTEZZA_P"_s)), totale(q.indexOf(u"KQ02_alttotril"_s)),
          bagno(q.indexOf(u"KQ02_BAGNO"_s)), bolla(q.indexOf(u"KQ04_N_BOLLA"_s)),
          dataBolla(q.indexOf(u"KQ04_DATA_B"_s)), lista(q.indexOf(u"KQ04_NUMERO"_s)),
          dataLista(q.indexOf(u"KQ04_DATA"_s)), ordine(q.indexOf(u"KQ01_ORDINE"_s)),
          finissaggio(q.indexOf(u"KQ01_FINISSAG"_s))
    {
    }
};

// The defect columns the baseline writes, found once per run.
struct EspBenchColonneDifetto {
    int bonifico, daMetri, codice, dimensione;
    explicit EspBenchColonneDifetto(const tz::Query &q)
        : bonifico(q.indexOf(u"KQ03_BONIFICO"_s)), daMetri(q.indexOf(u"KQ03_DA_METRI"_s)),
          codice(q.indexOf(u"KQ03_DIFETTO_KQ08"_s)), dimensione(q.indexOf(u"KQ03_DIMENSIONE"_s))
    {
    }
};

void espBenchScrivi(const QString &percorso, const QByteArray &dati)
{
    // Through the writer the frame's files go through (temporary name,
    // sync, rename): the same work on the disk on both sides.
    QString errore;
    if (!tz::scriviFile(percorso, dati, &errore))
        espBenchFallito(u"cannot write "_s + percorso + u": "_s + errore);
}

// The transfer file (fixed records, CR CR LF) written by hand.
void espBenchTrasferimentoNudo(const QString &conn, const QString &percorso)
{
    QByteArray out;
    // The exact size of the file: a piece record is 175 bytes and a defect record 27, line ends
    // included, so 715 bytes per piece and 7,150,000 in all. Update both numbers when a field
    // changes, or the buffer has to grow during the timed run.
    out.reserve(kEspBenchPezze * (175 + kEspBenchDifetti * 27));
    tz::Query q(conn);
    if (!q.exec(espBenchSqlPezze(conn), {kEspBenchBolla, kEspBenchAnno}))
        espBenchFallito(q.lastError());
    std::optional<EspBenchColonne> c;
    std::optional<EspBenchColonneDifetto> cd;
    while (q.next()) {
        // Filled on the first row rather than before the loop, so the lookup happens once and a
        // result without rows needs none.
        if (!c)
            c.emplace(q);
        const QString dispo = tz::NullInTesto(q.value(c->dispo));
        const tz::DbValue prog = q.value(c->prog);
        const int64_t numero = tz::NullInIntero(q.value(c->numero));
        // Stays empty when the piece has no stored record; the padding below then turns it into
        // blanks, which num writes as zeros and testo as spaces.
        QString o;
        {
            tz::Query qo(conn);
            if (qo.exec(u"SELECT KQ21_ORIGINE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ? AND "
                        "KQ21_NUMPEZCLI_KQ02 = ?"_s,
                        {dispo, tz::NullInTesto(q.value(c->cliente))}) &&
                qo.next())
                o = tz::NullInTesto(qo.value(0));
        }
        // Pads or cuts to 250 characters so that every mid below stays within the text. The view
        // taken next points into o, so o must not change after this line.
        o = o.leftJustified(250, u' ', true);
        const QStringView ov(o);
        // Reads n characters from position da, counted from 1, and writes them again as a number:
        // "0000500" at 11 becomes 500 and then "0000500". A blank or non-numeric stretch gives 0.
        auto num = [&](int da, int n, int larghezza) {
            espBenchZeri(out, ov.mid(da - 1, n).trimmed().toLongLong(), larghezza);
        };
        auto testo = [&](int da, int n, int larghezza) { espBenchTesto(out, ov.mid(da - 1, n), larghezza); };
        int64_t abbuono = 0;
        {
            // Summed over defects in any state, whereas the defect query below takes only state
            // 'A'; in the seed all are 'A'. Twenty defects at 0.25 give 5.00, written as
            // "0000500".
            tz::Query qs(conn);
            if (qs.exec(u"SELECT SUM(KQ03_BONIFICO) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?) AND "
                        "KQ03_COD_PROG = ?"_s,
                        tz::codiceComeSalvato(dispo) << prog) &&
                qs.next())
                abbuono = espBenchCentesimi(qs.value(0), 100);
        }
        // Fields go out in the order of the transfer record, which is not that of the stored one:
        // positions 49, 88 and 93 are written only near the end, and the values from the query are
        // placed in between.
        out += 'P';
        num(2, 7, 7);
        num(9, 2, 2);
        espBenchZeri(out, numero, 7);
        num(11, 7, 7);
        num(18, 5, 5);
        testo(23, 1, 1);
        testo(24, 6, 6);
        num(30, 7, 7);
        num(37, 5, 5);
        num(42, 7, 7);
        espBenchZeri(out, espBenchCentesimi(q.value(c->lordi), 100), 7);
        testo(61, 6, 6);
        testo(67, 1, 1);
        testo(68, 2, 2);
        testo(70, 7, 7);
        testo(77, 5, 5);
        espBenchZeri(out, tz::NullInIntero(q.value(c->altezza)), 3);
        espBenchZeri(out, tz::NullInIntero(q.value(c->totale)), 3);
        espBenchZeri(out, tz::NullInIntero(q.value(c->bagno)), 2);
        num(96, 7, 7);
        num(103, 3, 3);
        testo(106, 6, 6);
        espBenchTesto(out, tz::NullInTesto(q.value(c->bolla)), 7);
        // Six digits here, eight in TIPO1: the seeded 4 March 2026 gives "040326" in this file and
        // "04032026" there.
        out += tz::NullInData(q.value(c->dataBolla)).toString(u"ddMMyy"_s).toLatin1();
        espBenchTesto(out, tz::NullInTesto(q.value(c->lista)), 6);
        out += tz::NullInData(q.value(c->dataLista)).toString(u"ddMMyy"_s).toLatin1();
        espBenchZeri(out, espBenchCentesimi(q.value(c->pesoLordo), 1000), 6);
        espBenchZeri(out, espBenchCentesimi(q.value(c->pesoNetto), 1000), 6);
        espBenchZeri(out, abbuono, 7);
        testo(49, 12, 12);
        testo(88, 5, 5);
        testo(93, 1, 1);
        // Must equal param[2] in espBenchDati, since the frame gets the value from there and the
        // comparison covers these bytes too.
        espBenchZeri(out, 997, 3);
        out += "\r\r\n";

        tz::Query qd(conn);
        if (!qd.exec(kEspBenchSqlDifetti, tz::codiceComeSalvato(dispo) << prog))
            espBenchFallito(qd.lastError());
        while (qd.next()) {
            // Kept across pieces: the defect statement has the same text each time, so the
            // positions found for the first defect serve for all.
            if (!cd)
                cd.emplace(qd);
            out += 'D';
            // The piece number is repeated in each defect record, linking it to the P record above
            // it.
            espBenchZeri(out, numero, 7);
            espBenchZeri(out, espBenchCentesimi(qd.value(cd->bonifico), 100), 5);
            espBenchZeri(out, espBenchCentesimi(qd.value(cd->daMetri), 100), 7);
            espBenchTesto(out, tz::NullInTesto(qd.value(cd->codice)), 3);
            espBenchTesto(out, tz::NullInTesto(qd.value(cd->dimensione)), 1);
            out += "\r\r\n";
        }
    }
    espBenchScrivi(percorso, out);
}

// TIPO1, standard layout: the piece file and the defect file (CR LF).
void espBenchTipo1Nudo(const QString &conn, const QString &percorsoPezze, const QString &percorsoDifetti)
{
    QByteArray pezze, difetti;
    // Exact sizes again: 105 bytes per piece record and 39 per defect record, line ends included.
    pezze.reserve(kEspBenchPezze * 105);
    difetti.reserve(kEspBenchPezze * kEspBenchDifetti * 39);
    tz::Query q(conn);
    if (!q.exec(espBenchSqlPezze(conn), {kEspBenchBolla, kEspBenchAnno}))
        espBenchFallito(q.lastError());
    std::optional<EspBenchColonne> c;
    std::optional<EspBenchColonneDifetto> cd;
    while (q.next()) {
        if (!c)
            c.emplace(q);
        const QString dispo = tz::NullInTesto(q.value(c->dispo));
        const tz::DbValue prog = q.value(c->prog);
        const QString id = tz::NullInTesto(q.value(c->numero));
        const QString ordine = tz::NullInTesto(q.value(c->ordine));
        const QString finissaggio = tz::NullInTesto(q.value(c->finissaggio));
        const tz::Amount lordi = tz::NullInValuta(q.value(c->lordi));
        // "AB" here and "P1" below repeat param[0] and param[1] of espBenchDati and must change
        // together with them.
        espBenchTesto(pezze, u"AB", 4);
        espBenchTesto(pezze, tz::NullInTesto(q.value(c->bagno)), 6);
        espBenchTesto(pezze, id, 8);
        espBenchTesto(pezze, finissaggio, 15);
        // The seeded progressives run from 1 to 100, so this field is two blanks throughout and
        // the "RS" case is not covered by the comparison.
        espBenchTesto(pezze, tz::NullInIntero(prog) >= 9000 ? u"RS" : u"", 2);
        espBenchTesto(pezze, u"P1", 5);
        espBenchZeri(pezze, espBenchCentesimi(q.value(c->pesoNetto), 100), 7);
        espBenchZeri(pezze, espBenchCentesimi(q.value(c->lordi), 100), 7);
        // The allowance is subtracted before scaling, so the net length is rounded once, not as
        // the difference of two rounded numbers.
        espBenchZeri(pezze, ((lordi - tz::NullInValuta(q.value(c->bonifico))) * tz::Amount(100)).toInteger(), 7);
        // Skips the first three characters: "2600001" gives "0001".
        espBenchTesto(pezze, QStringView(dispo).mid(3, 4), 4);
        espBenchTesto(pezze, tz::NullInTesto(q.value(c->bolla)), 6);
        pezze += tz::NullInData(q.value(c->dataBolla)).toString(u"ddMMyyyy"_s).toLatin1();
        // The order is split around a fixed "20" so that its two-digit year becomes four digits:
        // "ORD12326" is written as "ORD123", "20" and "26".
        espBenchTesto(pezze, QStringView(ordine).left(6), 6);
        pezze += "20";
        espBenchTesto(pezze, QStringView(ordine).mid(6, 2), 2);
        espBenchTesto(pezze, tz::NullInTesto(q.value(c->cliente)), 8);
        espBenchZeri(pezze, tz::NullInIntero(q.value(c->altezza)), 3);
        espBenchZeri(pezze, tz::NullInIntero(q.value(c->totale)), 3);
        pezze += "\r\n";

        tz::Query qd(conn);
        if (!qd.exec(kEspBenchSqlDifetti, tz::codiceComeSalvato(dispo) << prog))
            espBenchFallito(qd.lastError());
        while (qd.next()) {
            if (!cd)
                cd.emplace(qd);
            // Drops the first letter of the code: "NOD" becomes "OD" and "BUC" becomes "UC".
            espBenchTesto(difetti, QStringView(tz::NullInTesto(qd.value(cd->codice))).mid(1, 2), 2);
            espBenchTesto(difetti, id, 8);
            espBenchZeri(difetti, espBenchCentesimi(qd.value(cd->daMetri), 100), 6);
            espBenchZeri(difetti, espBenchCentesimi(qd.value(cd->bonifico), 100), 5);
            difetti += "000";
            // Thirteen characters here against fifteen in the piece record, so a longer text is
            // cut at different points in the two files.
            espBenchTesto(difetti, finissaggio, 13);
            difetti += "\r\n";
        }
    }
    espBenchScrivi(percorsoPezze, pezze);
    espBenchScrivi(percorsoDifetti, difetti);
}

// ---- The frame ---------------------------------------------------------------------

tz::esportazione::DatiEsportazione espBenchDati(const QTemporaryDir &dir)
{
    // The paths lie inside dir, so the folder must outlive each export that uses the result.
    tz::esportazione::DatiEsportazione d;
    d.bolla = kEspBenchBolla;
    d.anno = kEspBenchAnno;
    d.campi[0] = dir.filePath(u"pezze.txt"_s);
    d.campi[1] = dir.filePath(u"difetti.txt"_s);
    d.campi[5] = dir.filePath(u"ftp.txt"_s);
    d.param[0] = u"AB"_s;
    d.param[1] = u"P1"_s;
    d.param[2] = u"997"_s;
    d.tipoPezzaFtp = 1; // the piece number
    d.tipoPezza = 1;
    return d;
}

void espBenchEsito(const tz::esportazione::EsitoEsportazione &e)
{
    // Checked on the timed runs as well, so an export that stopped early cannot pass for a fast
    // one.
    if (!e.ok)
        espBenchFallito(e.errore);
}

QByteArray espBenchLeggi(const QString &percorso)
{
    QFile f(percorso);
    // Opened without text mode, so line ends are compared as the bytes on disk and no CR is
    // dropped in reading.
    if (!f.open(QIODevice::ReadOnly))
        espBenchFallito(u"cannot read "_s + percorso);
    return f.readAll();
}

void espBenchUguali(const QString &cosa, const QByteArray &frame, const QByteArray &nudo)
{
    if (frame == nudo)
        return;
    // Counts the common prefix. When one file is only a longer version of the other, i stops at
    // the end of the shorter, which is then reported as the first difference.
    qsizetype i = 0;
    while (i < frame.size() && i < nudo.size() && frame[i] == nudo[i])
        ++i;
    // Shows up to 120 bytes starting 60 before the difference, or from the start of the file when
    // i is below 60. The two excerpts go in through a single arg call, so a percent sign in the
    // data is not taken for a placeholder.
    espBenchFallito(u"%1: the bare loop does not write the frame's bytes (first difference at %2)\n"
                    "frame: %3\nbare:  %4"_s.arg(cosa)
                        .arg(i)
                        .arg(QString::fromLatin1(frame.mid(std::max<qsizetype>(0, i - 60), 120)),
                             QString::fromLatin1(nudo.mid(std::max<qsizetype>(0, i - 60), 120))));
}

// Rounds of both sides in turns, the side going first alternating, so that
// a busy spell of the machine weighs on both alike: the medians of each side
// and of the rounds' ratios frame / bare.
template <typename A, typename B>
tz::bench::Turni espBenchTurni(int giri, A &&nudo, B &&frame)
{
    // The sides are swapped on the way in: the frame is passed first, so msA is the frame, msB the
    // bare loop and the ratio frame over bare. Both lambdas return true because a failing side
    // aborts instead of reporting.
    const tz::bench::Turni t = tz::bench::aTurni(
        giri, [&] { frame(); return true; }, [&] { nudo(); return true; });
    return t;
}

void BM_EsportazioneTrasferimentoETipo1(benchmark::State &state)
{
    EspBenchDb db;
    const QTemporaryDir uscita;
    const tz::esportazione::DatiEsportazione d = espBenchDati(uscita);
    // The bare files have names different from those in d, so both outputs exist together when
    // they are compared.
    const QString nudoFtp = uscita.filePath(u"nudo-ftp.txt"_s);
    const QString nudoPezze = uscita.filePath(u"nudo-pezze.txt"_s);
    const QString nudoDifetti = uscita.filePath(u"nudo-difetti.txt"_s);

    // The same bytes on both sides, or the figures mean nothing.
    espBenchEsito(tz::esportazione::esportaTrasferimento(d, db.conn));
    espBenchTrasferimentoNudo(db.conn, nudoFtp);
    espBenchUguali(u"transfer file"_s, espBenchLeggi(d.campi[5]), espBenchLeggi(nudoFtp));
    espBenchEsito(tz::esportazione::esportaTipo1Modulo(d, db.conn));
    espBenchTipo1Nudo(db.conn, nudoPezze, nudoDifetti);
    espBenchUguali(u"TIPO1 pieces"_s, espBenchLeggi(d.campi[0]), espBenchLeggi(nudoPezze));
    espBenchUguali(u"TIPO1 defects"_s, espBenchLeggi(d.campi[1]), espBenchLeggi(nudoDifetti));

    const int giri = 7;
    // Runs once, as Iterations(1) below asks; the repetition is in the rounds inside. The time the
    // library reports therefore covers all the rounds of both sides, and the results to read are
    // the counters and the printed medians.
    for (auto _ : state) {
        const tz::bench::Turni ftp =
            espBenchTurni(giri, [&] { espBenchTrasferimentoNudo(db.conn, nudoFtp); },
                          [&] { espBenchEsito(tz::esportazione::esportaTrasferimento(d, db.conn)); });
        const tz::bench::Turni tipo1 =
            espBenchTurni(giri, [&] { espBenchTipo1Nudo(db.conn, nudoPezze, nudoDifetti); },
                          [&] { espBenchEsito(tz::esportazione::esportaTipo1Modulo(d, db.conn)); });
        // Where the frame's time goes: its reading alone (the piece rows
        // and each piece's defects as the writers take them, as they come,
        // no column read but the piece's key), against the whole bare TIPO1
        // run.
        const tz::bench::Turni lettura = espBenchTurni(
            3, [&] { espBenchTipo1Nudo(db.conn, nudoPezze, nudoDifetti); },
            [&] {
                tz::esportazione::scorriPezzeDellaBolla(
                    db.conn, kEspBenchBolla, kEspBenchAnno, [&](const tz::esportazione::RigaInLettura &r) {
                        return tz::esportazione::scorriDifettiAttivi(
                            db.conn, tz::NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s)), r.value(u"KQ02_COD_PROG"_s),
                            [](const tz::esportazione::RigaInLettura &) { return true; });
                    });
            });
        std::printf("Reading alone (frame rows as they come): %.0f ms; the whole bare TIPO1 run: %.0f ms (medians)\n",
                    lettura.msA, lettura.msB);
        std::printf("Transfer file, %d pieces x %d defects: bare %.0f ms, frame %.0f ms (medians), ratio %.2f "
                    "(rounds %.2f-%.2f; aim <= 1.5)\n",
                    kEspBenchPezze, kEspBenchDifetti, ftp.msB, ftp.msA, ftp.rapporto, ftp.rapportoMin,
                    ftp.rapportoMax);
        std::printf("TIPO1, %d pieces x %d defects: bare %.0f ms, frame %.0f ms (medians), ratio %.2f "
                    "(rounds %.2f-%.2f; aim <= 1.5)\n",
                    kEspBenchPezze, kEspBenchDifetti, tipo1.msB, tipo1.msA, tipo1.rapporto, tipo1.rapportoMin,
                    tipo1.rapportoMax);
        state.counters["ftp_rapporto"] = ftp.rapporto;
        state.counters["tipo1_rapporto"] = tipo1.rapporto;
    }
}
BENCHMARK(BM_EsportazioneTrasferimentoETipo1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
