/*
 * Supplies demo rows for the delivery notes and for the work-order prints, as two functions handed
 * to the demo's registrar. Each checks that its tables are declared, then writes through the
 * transaction it receives and never commits, so its rows stand or fall with the caller's work.
 * Heads and packing lists are tied by note number and year, while pieces are tied to a list by the
 * id its insert returns; a list must therefore be written before its pieces. The two functions
 * share the caller's `global` counter, from which the piece numbers are drawn.
 */
#include "shipping/ddt/demobolle.h"

#include "core/demoparti.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDate>

namespace tz {

namespace {

// The rows' writers every part of the demo uses.
using namespace demo;

// Delivery notes, when their area is there: the packing-list customer's two
// lists ("1" and the unworked returns) stay ready for a note, their pieces
// given net weights; a part extracted from list 1 ("x1A", outside the
// yearly numbering) is on issued note 1 of the year; two carriers (one with
// the contact address the note's mailing uses), a destination and an extra
// address row for the customer with the first carrier.
void demoBolle(Transaction &tx, const QString &yy, int &global)
{
    // The return comes before `global` is touched, so a skipped part leaves no gap in the piece
    // numbers of the others.
    if (!SchemaRegistry::instance().table(QStringLiteral("KQ20_VETTORI"))
        || !SchemaRegistry::instance().table(QStringLiteral("KQ04_PACKINGLIST"))->column(QStringLiteral("KQ04_POSTAZIONE")))
        return;
    // An int here, but the customer columns written below hold text, hence the QString::number at
    // each use.
    constexpr int kCliente = 1005;
    // Read once, so that the list, the pieces and the head agree on the day even if midnight
    // passes while the rows are written.
    const QDate oggi = QDate::currentDate();
    // The note's year comes from the clock, whereas the work-order prefix `yy` comes from the
    // caller; both have to mean the same year for the pieces to meet their order.
    const QString anno = QString::number(oggi.year());
    // Inserts one packing list of this year for the customer and gives back its id, the value
    // pieces store in KQ02_NUM_PACKL_KQ04. Without an id from the insert the result is 0, which on
    // a piece means no list.
    auto lista = [&](const QString &numero, const QString &bolla) -> int64_t {
        RecordValues v{{QStringLiteral("KQ04_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ04_NUMERO"), numero},
                       {QStringLiteral("KQ04_ANNO"), anno},
                       {QStringLiteral("KQ04_DATA"), oggi.addDays(-1)},
                       {QStringLiteral("KQ04_DESTINATAR"), QString::number(kCliente)},
                       {QStringLiteral("KQ04_N_BOLLA"), bolla},
                       {QStringLiteral("KQ04_COLLI"), Amount(2)}};
        // "0" means on no note, so the note's year and date are added only for a real number.
        // Lists and heads meet on number and year together: for note 1, KQ04_ANNO_B has to equal
        // the head's KQ16_ANNO.
        if (bolla != QStringLiteral("0"))
            v << std::pair{QStringLiteral("KQ04_ANNO_B"), DbValue(anno)}
              << std::pair{QStringLiteral("KQ04_DATA_B"), DbValue(oggi)};
        return RecordWriter(QStringLiteral("KQ04_PACKINGLIST")).insert(tx, v).id.value_or(0);
    };
    // Only missing weights are filled, so a weight already stored stays. The lists have to be in
    // the table by now, since the subquery finds them by customer and by note "0". A note made
    // from two such pieces would weigh 49 net and, with 0.4 kg tubes, 49.8 gross.
    tx.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = ? WHERE KQ02_PESO_NETTO IS NULL AND "
                           "KQ02_NUM_PACKL_KQ04 IN (SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST "
                           "WHERE KQ04_DESTINATAR = ? AND KQ04_N_BOLLA = '0')"),
            {importo("24.5"), QString::number(kCliente)});
    // Kept because both pieces below need its id. The note number "1" must match KQ16_NUMERO of
    // the head written further down.
    const int64_t emessa = lista(QStringLiteral("x1A"), QStringLiteral("1"));
    struct Pezza {
        int dispo, prog;
        const char *peso;
        int64_t lista;
    };
    // Both pieces belong to work order 7, which is not inserted here; a note takes its customer
    // from its pieces' order, so that order has to exist. The progressives 20 and 21 lie outside
    // 8000 to 8999, which is why the head's reason reads "RESO LAVORATO".
    const Pezza pezze[] = {{7, 20, "30", emessa}, {7, 21, "31.5", emessa}};
    for (const Pezza &p : pezze) {
        // Raised before use, so each piece gets a fresh number: if the counter arrives at 40, the
        // two pieces are numbered 141 and 142.
        ++global;
        // The order code is `yy` plus five digits, so order 7 with prefix "25" gives "2500007".
        // The progressive also serves as the minutes of the working time (11:20 and 11:21), so it
        // has to stay below 60 for the time to be valid.
        inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                  {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ02_COD_NUMERO_KQ01"), yy + QString::number(p.dispo).rightJustified(5, u'0')},
                   {QStringLiteral("KQ02_COD_PROG"), Amount(p.prog)},
                   {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 100)},
                   {QStringLiteral("KQ02_MT_LORDI"), Amount(50)},
                   {QStringLiteral("KQ02_BONIFICO"), Amount(0)},
                   {QStringLiteral("KQ02_SCELTA"), Amount(1)},
                   {QStringLiteral("KQ02_SOSP"), QStringLiteral("S")},
                   {QStringLiteral("KQ02_PESO_NETTO"), importo(p.peso)},
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(oggi.addDays(-2), QTime(11, p.prog))},
                   {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                   {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(int(p.lista))}});
    }
    // The stored totals agree with what a recalculation from the pieces gives at the default tube
    // weight: 30 + 31.5 = 61.5 net, two parcels, 61.5 + 2 x 0.4 = 62.3 gross. Change a piece's
    // weight or the number of pieces and these must follow. With this head in place, the next note
    // of the year is number 2.
    inserisci(tx, QStringLiteral("KQ16_BROGLIACCIO"),
              {{QStringLiteral("KQ16_NUMERO"), QStringLiteral("1")},
               {QStringLiteral("KQ16_ANNO"), anno},
               {QStringLiteral("KQ16_DATA"), oggi},
               {QStringLiteral("KQ16_CAUSALE"), QStringLiteral("RESO LAVORATO")},
               {QStringLiteral("KQ16_ASPETTO"), QStringLiteral("ROTOLI DI TESSUTO")},
               {QStringLiteral("KQ16_PORTO"), 1},
               {QStringLiteral("KQ16_TRASPORTO"), 2},
               {QStringLiteral("KQ16_PESONETTO"), importo("61.5")},
               {QStringLiteral("KQ16_COLLI"), 2},
               {QStringLiteral("KQ16_PESOLORDO"), importo("62.3")},
               {QStringLiteral("KQ16_DESTINAZIONE"), QStringLiteral("1")},
               {QStringLiteral("KQ16_VETTORE1"), QStringLiteral("Trasporti Bianchi S.r.l.\rVia dell'Industria 4\r59100 Prato")},
               {QStringLiteral("KQ16_DATAC"), oggi.toString(QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("KQ16_ORAC"), QStringLiteral("16:30")}});
    // The name and the two address lines are the same text as the note's KQ16_VETTORE1, where they
    // are joined by carriage returns; keep the two in step.
    inserisci(tx, QStringLiteral("KQ20_VETTORI"),
              {{QStringLiteral("KQ20_CODICE"), QStringLiteral("TB")},
               {QStringLiteral("KQ20_RAGSOC"), QStringLiteral("Trasporti Bianchi S.r.l.")},
               {QStringLiteral("KQ20_INDIRIZZO1"), QStringLiteral("Via dell'Industria 4")},
               {QStringLiteral("KQ20_INDIRIZZO2"), QStringLiteral("59100 Prato")},
               {QStringLiteral("KQ20_PARTIVA"), QStringLiteral("01234560975")},
               {QStringLiteral("KQ20_ALBO"), QStringLiteral("PO/1234567/A")},
               {QStringLiteral("KQ20_CONTATTI1"), QStringLiteral("Tel. 0574 000000")},
               {QStringLiteral("KQ20_CONTATTI2"), QStringLiteral("spedizioni@trasportibianchi.example")}});
    // Has no contacts, so the demo also holds a carrier without a mailing address.
    inserisci(tx, QStringLiteral("KQ20_VETTORI"),
              {{QStringLiteral("KQ20_CODICE"), QStringLiteral("CV")},
               {QStringLiteral("KQ20_RAGSOC"), QStringLiteral("Corriere Veloce S.p.A.")},
               {QStringLiteral("KQ20_INDIRIZZO1"), QStringLiteral("Viale Europa 12")},
               {QStringLiteral("KQ20_INDIRIZZO2"), QStringLiteral("50127 Firenze")}});
    // Code 1 is the destination that both demo heads, this year's note 1 and last year's note 50,
    // carry as "1" in KQ16_DESTINAZIONE.
    inserisci(tx, QStringLiteral("KQ37_DESTINAZIONI"),
              {{QStringLiteral("KQ37_CODICE"), Amount(1)},
               {QStringLiteral("KQ37_RagSoc"), QStringLiteral("Confezioni Arno S.r.l.")},
               {QStringLiteral("KQ37_INDIRIZZO"), QStringLiteral("Via Pratese 88")},
               {QStringLiteral("KQ37_Cap"), QStringLiteral("50145")},
               {QStringLiteral("KQ37_Citta"), QStringLiteral("Firenze")},
               {QStringLiteral("KQ37_Prov"), QStringLiteral("FI")}});
    // The carrier is given by its name, not by its code "TB", so this text has to stay equal to
    // KQ20_RAGSOC above.
    inserisci(tx, QStringLiteral("KQ41_INDIRIZZIAGGIUNTIVI"),
              {{QStringLiteral("CORRIERE"), QStringLiteral("Trasporti Bianchi S.r.l.")},
               {QStringLiteral("CLIENTE"), QString::number(kCliente)},
               {QStringLiteral("INDIRIZZI"), QStringLiteral("magazzino@drapperiatoscana.example")}});
}

// The work-order prints, when their areas are there: beside 1005's orders
// with their lists and note, a closed order of 1001 dated today (the
// production dates of the summary spreadsheet default to today), signalled,
// so that the check of closed orders keeps its list. It is partly shipped:
// two pieces on 1001's packing list "1" of last year, on that year's
// delivery note 50 (the numbering of this year's lists and notes is not
// touched), two still in stock, as the residual stock lists them.
void demoStampe(Transaction &tx, const QString &yy, int &global)
{
    if (!tabellaDemo(QStringLiteral("KQ16_BROGLIACCIO"), QStringLiteral("KQ16_DATAC"))
        || !tabellaDemo(QStringLiteral("KQ04_PACKINGLIST"), QStringLiteral("KQ04_POSTAZIONE")))
        return;
    const QDate oggi = QDate::currentDate();
    // November of last year: never the month the invoicing proposes.
    const QDate spedizione(oggi.year() - 1, 11, 15);
    // Shared by the head's year, the list's own year and the list's note year; the last must equal
    // the head's for note 50 to find its list.
    const QString annoSped = QString::number(spedizione.year());
    // The head can precede its list because the link is by number and year, not by id. The two
    // parcels are the two pieces marked as shipped below.
    inserisci(tx, QStringLiteral("KQ16_BROGLIACCIO"),
              {{QStringLiteral("KQ16_NUMERO"), QStringLiteral("50")},
               {QStringLiteral("KQ16_ANNO"), annoSped},
               {QStringLiteral("KQ16_DATA"), spedizione},
               {QStringLiteral("KQ16_CAUSALE"), QStringLiteral("RESO LAVORATO")},
               {QStringLiteral("KQ16_ASPETTO"), QStringLiteral("ROTOLI DI TESSUTO")},
               {QStringLiteral("KQ16_COLLI"), 2},
               {QStringLiteral("KQ16_PESONETTO"), importo("58.0")},
               {QStringLiteral("KQ16_PESOLORDO"), importo("59.2")},
               {QStringLiteral("KQ16_DESTINAZIONE"), QStringLiteral("1")},
               {QStringLiteral("KQ16_DATAC"), spedizione.toString(QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("KQ16_ORAC"), QStringLiteral("09:00")}});
    // The id is kept for the shipped pieces. Number "1" does not clash with this year's lists, as
    // a list is known by number and year together.
    const int64_t lista = RecordWriter(QStringLiteral("KQ04_PACKINGLIST"))
                              .insert(tx, {{QStringLiteral("KQ04_STATO"), QStringLiteral("A")},
                                           {QStringLiteral("KQ04_NUMERO"), QStringLiteral("1")},
                                           {QStringLiteral("KQ04_ANNO"), annoSped},
                                           {QStringLiteral("KQ04_DATA"), spedizione},
                                           {QStringLiteral("KQ04_DESTINATAR"), QStringLiteral("1001")},
                                           {QStringLiteral("KQ04_N_BOLLA"), QStringLiteral("50")},
                                           {QStringLiteral("KQ04_ANNO_B"), annoSped},
                                           {QStringLiteral("KQ04_DATA_B"), spedizione},
                                           {QStringLiteral("KQ04_COLLI"), Amount(2)}})
                              .id.value_or(0);
    struct Ordine {
        int n, cliente;
        const char *ragione, *articolo, *colore, *ordine;
    };
    // A further order added here gets four pieces of its own; if it were also for 1001, its first
    // two would join the same list, and the parcel counts of list and head would have to grow.
    const Ordine ordini[] = {{31, 1001, "Lanificio Demo S.p.A.", "RASO 120", "AVORIO", "ORD-LD-0411"}};
    for (const Ordine &o : ordini) {
        const QString code = yy + QString::number(o.n).rightJustified(5, u'0');
        // KQ01_PEZZETOT is 4 because the loop below writes four pieces; change both together.
        inserisci(tx, QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_STATO"), QStringLiteral("C")},
                   {QStringLiteral("KQ01_COD_NUMERO_KQ02"), code},
                   {QStringLiteral("KQ01_DATA"), oggi},
                   {QStringLiteral("KQ01_D_VISITATA"), oggi},
                   {QStringLiteral("KQ01_FLAG5"), QStringLiteral("V")},
                   {QStringLiteral("KQ01_DATAEVA"), oggi},
                   {QStringLiteral("KQ01_CLIENTE"), QString::number(o.cliente)},
                   {QStringLiteral("KQ01_CODDES"), QString::fromLatin1(o.ragione)},
                   {QStringLiteral("KQ01_NORMA"), QStringLiteral("STD")},
                   {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(o.articolo)},
                   {QStringLiteral("KQ01_COLORE"), QString::fromLatin1(o.colore)},
                   {QStringLiteral("KQ01_DISPOCLI"), QString::fromLatin1(o.ordine)},
                   {QStringLiteral("KQ01_FORNITORE"), QStringLiteral("Tessitura Alpina S.r.l.")},
                   {QStringLiteral("KQ01_DESTINA"), QStringLiteral("Confezioni Arno S.r.l.")},
                   {QStringLiteral("KQ01_BOLLAN"), QStringLiteral("318")},
                   {QStringLiteral("KQ01_MT_CARICO"), Amount(420)},
                   {QStringLiteral("KQ01_PEZZETOT"), Amount(4)}});
        for (int p = 1; p <= 4; ++p) {
            ++global;
            // Pieces 1 and 2 go on the list, 3 and 4 get list 0 and stay in stock. The customer
            // test keeps pieces of another customer's order off a list addressed to 1001.
            const bool spedita = o.cliente == 1001 && p <= 2;
            // Values vary with `p` so that the prints have differences to show: lengths run from
            // 101 to 104, 410 in all, the working time from 9:15 to 12:15, piece 2 has an
            // allowance of 0.6 and piece 3 is second choice.
            inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                      {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ02_COD_NUMERO_KQ01"), code},
                       {QStringLiteral("KQ02_COD_PROG"), Amount(p)},
                       {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 100)},
                       {QStringLiteral("KQ02_MT_LORDI"), Amount(100 + p)},
                       {QStringLiteral("KQ02_BONIFICO"), importo(p == 2 ? "0.6" : "0")},
                       {QStringLiteral("KQ02_SCELTA"), Amount(p == 3 ? 2 : 1)},
                       {QStringLiteral("KQ02_SOSP"), QStringLiteral("S")},
                       {QStringLiteral("KQ02_BAGNO"), QStringLiteral("B3%1").arg(o.n)},
                       {QStringLiteral("KQ02_DATA_LAV"), QDateTime(oggi.addDays(-1), QTime(8 + p, 15))},
                       {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                       {QStringLiteral("KQ02_MACCHINA"), QStringLiteral("TAVOLO1")},
                       {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(spedita ? int(lista) : 0)}});
            // The defects explain the two odd pieces: piece 2 has one at metre 40 with the same
            // 0.6 allowance, piece 3 one at metre 60 without any. Start and end are equal, so each
            // is a single point. KQ03_CODUNI repeats the piece number, so `global` must not move
            // between the two inserts.
            if (p == 2 || p == 3)
                inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                          {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                           {QStringLiteral("KQ03_COD_NUMERO_KQ02"), code},
                           {QStringLiteral("KQ03_COD_PROG"), Amount(p)},
                           {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(p == 2 ? "MAC" : "BUC")},
                           {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                           {QStringLiteral("KQ03_DA_METRI"), Amount(20 * p)},
                           {QStringLiteral("KQ03_A_METRI"), Amount(20 * p)},
                           {QStringLiteral("KQ03_CODUNI"), Amount(global + 100)},
                           {QStringLiteral("KQ03_DIMENSIONE"), QStringLiteral("M")},
                           {QStringLiteral("KQ03_BONIFICO"), importo(p == 2 ? "0.6" : "0")}});
        }
    }
}

} // namespace

// Writes no rows itself: it only hands over the two functions, so it has to be called before the
// demo rows are generated.
void registraDemoBolle()
{
    demo::registraRighe(demo::TurnoRighe::Bolle, &demoBolle);
    // A turn of its own, as this part needs no id from the other; what they have in common is the
    // piece counter and destination 1.
    demo::registraRighe(demo::TurnoRighe::Spedizioni, &demoStampe);
}

} // namespace tz
