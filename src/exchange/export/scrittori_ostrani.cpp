/*
 * Turns the pieces of a delivery note into customer text files in several layouts: fixed-width
 * records, and separated ones that xcSeparato assembles. Each exporter reads the pieces, fills a
 * Valori map keyed by field name for each record and appends it to a FileRecord, so the order of
 * the aggiungi calls is the order of the lines in the file. A failed read puts its message in the
 * result and returns before the closing step, xcChiudi or salvaEsportazione. The names in the
 * format functions and the keys inserted by the exporters have to stay identical. esportaTerzolo
 * is the one that also writes to the database, with its transaction handed to the closing step.
 */
#include "exchange/export/scrittori_ostrani.h"
#include "exchange/export/scrittori_ostrani_interno.h"

#include "core/convert.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "exchange/export/numpezzacli.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "workorders/statodispo.h"
#include "platform/regional.h"
#include "shipping/ddt/ddt.h"

#include <QDateTime>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Campo;
using records::Forma;
using records::Formato;
using records::Tipo;
using records::Valori;
using namespace ostrani;

namespace {

// ---- Rudeva ----------------------------------------------------------------

const Formato &xcRudevaPezza()
{
    // The start columns count from 1 and leave no gap: each field begins where the one before
    // ends, so 3 plus 8 gives 11 and 11 plus 39 gives 50. The record ends in column 121. Changing
    // a width means moving every later start.
    static const Formato f{u"pezza"_s,
                           {
                               xcCostante(u"P "_s, 1),
                               records::campoZeri(u"numero pezza"_s, 3, 8),
                               xcCostante(QString(39, u' '), 11),
                               records::campoTestoFisso(u"articolo"_s, 50, 20),
                               xcCostante(u" "_s, 70),
                               records::campoTestoFisso(u"disegno"_s, 71, 10),
                               xcCostante(u" "_s, 81),
                               records::campoTestoFisso(u"colore"_s, 82, 10),
                               xcCostante(u" "_s, 92),
                               records::campoValuta(u"peso netto"_s, 93, 6),
                               xcCostante(u" "_s, 99),
                               records::campoValuta(u"peso netto meno 400"_s, 100, 6),
                               xcCostante(u" "_s, 106),
                               xcMetri(u"metri lordi"_s, 107, 7),
                               xcCostante(u" "_s, 114),
                               xcMetri(u"bonifico"_s, 115, 7),
                           },
                           std::nullopt};
    return f;
}

} // namespace

// Writes one "P" record for each piece of the note, without header, defects or notes. A failed
// read of the pieces returns with the message that pezzeDellaBolla left in the result.
EsitoEsportazione esportaRudeva(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &esito.errore);
    if (!pezze)
        return esito;
    // The trimming serves only the test for an empty field: a name that holds something goes on to
    // percorsoFile exactly as typed, outer blanks included.
    const QString nome = dati.campi[0].trimmed().isEmpty() ? u"PezzeInBolla.txt"_s : dati.campi[0];
    FileEsportazione files;
    // The reference points into files, which therefore has to live until xcChiudi has received it.
    records::FileRecord &out = files.file(percorsoFile(nome));
    for (const Riga &r : *pezze) {
        // The piece number zero-padded to nine digits, of which the last
        // eight; more than nine digits do not fit and are refused, and so
        // is one below zero (without its sign it would name another
        // piece). A length or allowance below zero goes as its digits: the
        // layout has no sign (a weight below zero stays refused, as in
        // every export). Read whole, not as a 32-bit number: a ten-digit
        // number past that range would read as 0 and name piece 0.
        int64_t numero = NullInValuta(r.value(u"KQ02_NUM_PEZZA"_s)).toInteger(Rounding::HalfEven);
        // 123456789 becomes 23456789 and fits the eight places. 1234567890 and -5 skip the
        // reduction on purpose: shortened here, they would pass as the number of some other piece
        // instead of being refused by the field.
        if (numero >= 0 && numero <= 999999999)
            numero %= 100000000;
        const Amount netto = NullInValuta(r.value(u"KQ02_PESO_NETTO"_s));
        // Whole grams from kilograms: 12.345 gives 12345. Rounding comes before the distance from
        // 400 is taken, so the two weight fields agree with each other: 0.350 gives 350 and a
        // distance of 50, and 0.450 gives 450 and again 50.
        const Amount grammi = (netto * Amount(1000)).round(0);
        Valori v;
        // The key must be the field name used in xcRudevaPezza, letter for letter; the map knows
        // nothing of columns.
        v.insert(u"numero pezza"_s, DbValue((long long)numero));
        v.insert(u"articolo"_s, xcTestoDi(r.value(u"KQ01_ARTICOLO"_s)));
        v.insert(u"disegno"_s, xcTestoDi(r.value(u"KQ01_DISEGNO"_s)));
        v.insert(u"colore"_s, xcTestoDi(r.value(u"KQ01_COLORE"_s)));
        v.insert(u"peso netto"_s, DbValue(grammi));
        // The customer reads the tare-less weight as a distance from 400 g;
        // a piece nobody weighed (no net weight, or 0, as the tube's rule
        // reads it) has none: 400 would be the distance of a weight it
        // never had.
        v.insert(u"peso netto meno 400"_s, DbValue(netto == Amount() ? Amount() : (grammi - Amount(400)).abs()));
        // Metres travel in hundredths: 12.5 is scaled to 1250 and fills its seven places as
        // 0001250.
        v.insert(u"metri lordi"_s, xcScalato(r.value(u"KQ02_MT_LORDI"_s), 100));
        v.insert(u"bonifico"_s, xcScalato(r.value(u"KQ02_BONIFICO"_s), 100));
        out.aggiungi(xcRudevaPezza(), v, xcEtichetta(r));
    }
    return xcChiudi(files, esito);
}

// ---- Ostrani, separated ------------------------------------------------------

namespace {

// Lengths, allowances, defect counts and measures go as the digits of their
// size (the layout has no sign); weights and widths below zero stay refused.
const Formato &xcOstraniRiga1()
{
    // Built by a lambda that runs once, at the first call, because the list still needs changing
    // before it becomes a constant. Later pieces share the same object.
    static const Formato f = [] {
        // The start column is 0 throughout the separated layouts, so the order of this list is
        // what carries the layout. Inserting or moving a field shifts everything after it for the
        // reader of the file.
        QList<Campo> c = {
            xcCostante(u"PE"_s, 0),
            records::campoTestoFisso(u"numero pezza"_s, 0, 8),
            records::campoTestoFisso(u"fornitore"_s, 0, 8),
            records::campoTestoFisso(u"DDT"_s, 0, 6),
            records::campoTestoFisso(u"packing list"_s, 0, 6),
            records::campoTestoFisso(u"ordine"_s, 0, 11),
            records::campoZeri(u"bagno"_s, 0, 2),
            records::campoTestoFisso(u"articolo"_s, 0, 21),
            records::campoTestoFisso(u"disegno"_s, 0, 6),
            records::campoTestoFisso(u"colore"_s, 0, 6),
            records::campoValuta(u"peso lordo"_s, 0, 6),
            records::campoValuta(u"peso netto"_s, 0, 6),
            xcMetri(u"metri lordi"_s, 0, 7),
            xcMetri(u"bonifico"_s, 0, 7),
            records::campoEsatto(u"lunghezza annunciata"_s, 0, 7),
            records::campoZeri(u"altezza"_s, 0, 4),
            records::campoZeri(u"altezza totale"_s, 0, 4),
            xcCostante(u"000000"_s, 0),
            records::campoTestoFisso(u"numero esportazione"_s, 0, 10),
            records::campoZeri(u"parte"_s, 0, 4),
            xcCostante(u"     "_s, 0),
            xcSenzaSegno(records::campoValuta(u"difetti P"_s, 0, 2)),
            xcSenzaSegno(records::campoValuta(u"difetti M"_s, 0, 2)),
            xcSenzaSegno(records::campoValuta(u"difetti G"_s, 0, 2)),
            xcSenzaSegno(records::campoValuta(u"difetti S"_s, 0, 2)),
            xcCostante(u"WJ   "_s, 0),
            xcCostante(u"000"_s + QString(19, u' '), 0),
            records::campoDataFissa(u"data packing list"_s, 0, 10, u"dd/MM/yyyy"_s),
            records::campoDataFissa(u"data DDT"_s, 0, 10, u"dd/MM/yyyy"_s),
            xcCostante(u"I"_s, 0),
            xcMetri(u"bonifico P"_s, 0, 3),
            xcMetri(u"bonifico M"_s, 0, 3),
            xcMetri(u"bonifico G"_s, 0, 3),
            xcMetri(u"bonifico +"_s, 0, 3),
            records::campoTestoFisso(u"scelta"_s, 0, 1),
            records::campoTestoFisso(u"accettata"_s, 0, 1),
        };
        // xcSeparato picks out fields by name through its third argument, so this closing constant
        // gets a name of its own. The name set here and the one passed below have to be the same.
        Campo coda = xcCostante(u"  "_s, 0);
        coda.nome = u"coda"_s;
        c.append(coda);
        return xcSeparato(u"pezza (riga 1)"_s, c, {u"coda"_s});
    }();
    return f;
}

// The second line of a piece, written straight after the first. It carries no piece number of its
// own, so nothing may be written between the two: its place in the file is what ties it to the
// piece.
const Formato &xcOstraniRiga2()
{
    static const Formato f = [] {
        QList<Campo> c = {records::campoTestoFisso(u"rapporto"_s, 0, 4)};
        // Ten fields, STF1 to STF10, with both ends included. esportaOstrani fills them with a
        // loop over the same range and the same name pattern, so a change in the count belongs in
        // both places.
        for (int k = 1; k <= 10; ++k)
            c.append(xcMetri(u"STF%1"_s.arg(k), 0, 4));
        // Eighty blanks, nine zeros and thirty-three blanks hold the room between STF10 and RP1.
        // They are constants, so the exporter inserts no value for them.
        c.append(xcCostante(QString(80, u' '), 0));
        c.append(xcCostante(u"000000000"_s, 0));
        c.append(xcCostante(QString(33, u' '), 0));
        c.append(records::campoTestoFisso(u"RP1"_s, 0, 2));
        c.append(records::campoTestoFisso(u"RP2"_s, 0, 2));
        return xcSeparato(u"pezza (riga 2)"_s, c);
    }();
    return f;
}

// One line for a defect, tied to its piece by the number in the second field. The sequence field
// is an exact one: the exporter hands it three characters already padded, not a bare number.
const Formato &xcOstraniDifetto()
{
    static const Formato f = xcSeparato(u"difetto"_s, {
                                                         xcCostante(u"DE"_s, 0),
                                                         records::campoTestoFisso(u"numero pezza"_s, 0, 8),
                                                         records::campoEsatto(u"progressivo"_s, 0, 3),
                                                         records::campoTestoFisso(u"codice"_s, 0, 3),
                                                         records::campoTestoFisso(u"descrizione"_s, 0, 14),
                                                         xcMetri(u"da metri"_s, 0, 7),
                                                         xcMetri(u"a metri"_s, 0, 7),
                                                         xcMetri(u"bonifico"_s, 0, 7),
                                                         records::campoTestoFisso(u"dimensione"_s, 0, 1),
                                                     });
    return f;
}

// The piece's comment, in forty places. The "01" is fixed, as the exporter writes at most one such
// line for a piece.
const Formato &xcOstraniNota()
{
    static const Formato f = xcSeparato(u"nota"_s, {
                                                      xcCostante(u"NE"_s, 0),
                                                      records::campoTestoFisso(u"numero pezza"_s, 0, 8),
                                                      xcCostante(u"01"_s, 0),
                                                      records::campoTestoFisso(u"commento"_s, 0, 40),
                                                  });
    return f;
}

// "00" and the dye bath, the last two characters read as a whole number.
DbValue xcBagnoDueCifre(const DbValue &bagno)
{
    // The two zeros in front guarantee two characters to cut: "7" becomes "007", then "07", and
    // goes as 7. A longer bath keeps its end, so "1234" goes as 34, and an empty one as 0.
    return DbValue((long long)xcValNumero(xcDestra(u"00"_s + NullInTesto(bagno), 2)));
}

} // namespace

// For each piece the file gets its two piece lines, then its defects, then the note if there is a
// comment. The customer's stored record supplies the fields that the piece itself does not hold; a
// failed query anywhere ends the run before xcChiudi.
EsitoEsportazione esportaOstrani(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    const auto pezze = xcPezzePerNumeroCliente(connessione, dati, &esito.errore);
    if (!pezze)
        return esito;
    const QString nome = dati.campi[4].trimmed().isEmpty() ? u"WJG.dat"_s : dati.campi[4];
    // One value for the whole note, so it is worked out once and repeated on each piece.
    const QString bolla = xcNumeroBolla(dati);
    FileEsportazione files;
    records::FileRecord &out = files.file(percorsoFile(nome));
    for (const Riga &r : *pezze) {
        // The label travels with every record of the piece, so that what the file reports about a
        // field can be traced to the piece.
        const QString etichetta = xcEtichetta(r);
        // Reads from the row of the current turn, which it holds by reference, so it must not be
        // kept beyond this turn of the loop.
        auto testo = [&](const char *colonna) { return xcTestoDi(r.value(QString::fromLatin1(colonna))); };
        // The customer's record as stored, followed by blanks: its stretches
        // are cut by the customer's positions, so its leading blanks (a
        // flag column left empty) stay where they are.
        const QString origine =
            origineDellaPezza(connessione, testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)),
                              NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s)))
            + QString(250, u' ');
        // Positions count from 1 and include both ends: 33 to 43 are eleven characters, the width
        // of the order field, and 77 to 83 are the seven of the announced length.
        auto origineTesto = [&](int da, int a) { return DbValue(xcTratto(origine, da, a)); };

        // Kept until the end of the turn: the defect and note lines take the piece number from
        // this map, so they carry the very text of the piece line.
        Valori v;
        v.insert(u"numero pezza"_s, testo("KQ02_NUM_PEZZA"));
        v.insert(u"fornitore"_s, origineTesto(269, 274));
        v.insert(u"DDT"_s, DbValue(bolla));
        v.insert(u"packing list"_s, DbValue(QString::number(NullInIntero(r.value(u"KQ04_NUMERO"_s)))));
        v.insert(u"ordine"_s, origineTesto(33, 43));
        v.insert(u"bagno"_s, xcBagnoDueCifre(r.value(u"KQ02_BAGNO"_s)));
        v.insert(u"articolo"_s, testo("KQ01_ARTICOLO"));
        v.insert(u"disegno"_s, testo("KQ01_DISEGNO"));
        v.insert(u"colore"_s, testo("KQ01_COLORE"));
        // Kilograms to grams: 12.345 goes as 012345. Six places hold up to 999.999 kilograms.
        v.insert(u"peso lordo"_s, xcScalato(r.value(u"KQ02_PESO_LORDO"_s), 1000));
        v.insert(u"peso netto"_s, xcScalato(r.value(u"KQ02_PESO_NETTO"_s), 1000));
        v.insert(u"metri lordi"_s, xcScalato(r.value(u"KQ02_MT_LORDI"_s), 100));
        v.insert(u"bonifico"_s, xcScalato(r.value(u"KQ02_BONIFICO"_s), 100));
        // This field is exact, with no padding of its own. The 250 blanks added to the customer's
        // record make sure that all seven characters are there even when the record is missing or
        // ends early.
        v.insert(u"lunghezza annunciata"_s, origineTesto(77, 83));
        // The width goes in tenths of its stored unit: 150 is sent as 1500. Four places therefore
        // hold a stored width up to 999.
        v.insert(u"altezza"_s, DbValue((long long)misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s) * 10));
        v.insert(u"altezza totale"_s, DbValue((long long)misuraDellaPezza(r, u"KQ02_alttotril"_s) * 10));
        v.insert(u"numero esportazione"_s, testo("KQ02_NUMEXP"));
        // The part of a customer piece cut in several: the last digit of
        // the export number when that differs from the customer's number
        // (compared as customer numbers are: blanks and case aside).
        const DbValue numExp = r.value(u"KQ02_NUMEXP"_s), numCli = r.value(u"KQ02_NUMPEZCLI"_s);
        // Zero stands for a piece that was not cut. With customer number 123456 and export number
        // 1234563 the two differ, the last character is 3 and the field reads 0003.
        long long parte = 0;
        // Both null tests are needed. A missing customer number would compare as different from
        // any export number, and the piece would be given a part although there is nothing to be a
        // part of.
        if (!numExp.isNull() && !numCli.isNull() &&
            chiaveNumeroPezza(NullInTesto(numExp)) != chiaveNumeroPezza(NullInTesto(numCli)))
            parte = xcValNumero(NullInTesto(numExp).right(1));
        v.insert(u"parte"_s, DbValue(parte));
        // The factor 1 leaves the count as it is; the call serves to bring it into the same form
        // as the other numeric fields.
        v.insert(u"difetti P"_s, xcScalato(r.value(u"KQ02_NUMDIFP"_s), 1));
        v.insert(u"difetti M"_s, xcScalato(r.value(u"KQ02_NUMDIFM"_s), 1));
        v.insert(u"difetti G"_s, xcScalato(r.value(u"KQ02_NUMDIFG"_s), 1));
        v.insert(u"difetti S"_s, xcScalato(r.value(u"KQ02_NUMDIFS"_s), 1));
        v.insert(u"data packing list"_s, DbValue(NullInData(r.value(u"KQ04_DATA"_s))));
        v.insert(u"data DDT"_s, DbValue(NullInData(r.value(u"KQ04_DATA_B"_s))));
        // Allowances by defect size over every defect of the piece, hidden
        // ones included, in hundredths and not rounded. The piece's defects
        // as its defect records find them: under the code as given or with
        // the one blank after it an importer leaves, but never those of a
        // piece of the other spelling's work order.
        const char *misure[] = {"P", "M", "G", "+"};
        // One query for each size; the size letter also completes the field name, from "bonifico
        // P" to "bonifico +", so the list here and the names in xcOstraniRiga1 have to match.
        for (const char *m : misure) {
            // The parameters follow the order of the question marks: those of the piece's
            // condition come first and the size is appended last. The sum is already in
            // hundredths, so 1.25 metres arrive as 125 and must not be scaled again.
            const DbValue somma = xcScalare(
                connessione,
                u"SELECT SUM(KQ03_BONIFICO * 100) FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza()
                    + u" AND KQ03_DIMENSIONE = ?"_s,
                parametriDifettiDellaPezza(testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s))
                    << DbValue(QString::fromLatin1(m)),
                &esito.errore);
            // The returned value cannot show a failure, since SUM over no rows is null as well and
            // rightly counts as no allowance. The message is the only sign that the query went
            // wrong.
            if (!esito.errore.isEmpty())
                return esito;
            v.insert(u"bonifico "_s + QString::fromLatin1(m), DbValue(NullInValuta(somma)));
        }
        v.insert(u"scelta"_s, testo("KQ02_SCELTA"));
        v.insert(u"accettata"_s, testo("KQ02_ACCETTATA"));
        // Appended before the second map is filled, because xcOstraniRiga2 has to follow directly
        // on this line.
        out.aggiungi(xcOstraniRiga1(), v, etichetta);

        Valori v2;
        v2.insert(u"rapporto"_s, testo("KQ02_RAPPORTO"));
        // These values go in tenths, unlike the lengths of the first line: 1.5 is sent as 0015.
        for (int k = 1; k <= 10; ++k)
            v2.insert(u"STF%1"_s.arg(k), xcScalato(r.value(u"KQ02_STF%1"_s.arg(k)), 10));
        v2.insert(u"RP1"_s, testo("KQ02_RP1"));
        v2.insert(u"RP2"_s, testo("KQ02_RP2"));
        out.aggiungi(xcOstraniRiga2(), v2, etichetta);

        // The work order's code goes in as stored and is paired with the piece's progressive
        // number, the same pair the allowance sums above use, so both look at the defects of the
        // same piece.
        const auto difetti = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s), &esito.errore);
        if (!difetti)
            return esito;
        // Counts the defects written, not those read: it moves on after a line has been appended.
        // With the second of three defects skipped, the lines are numbered 001 and 002, without a
        // gap.
        int progressivo = 1;
        for (const Riga &d : *difetti) {
            const DbValue dim = d.value(u"KQ03_DIMENSIONE"_s);
            const QString dimensione = NullInTesto(dim);
            // A defect with no size at all is left out like one marked "X" or "x". Its allowance
            // is still in the sums above, which do not look at whether a line is written.
            if (dim.isNull() || dimensione.toUpper() == u"X"_s)
                continue;
            Valori w;
            w.insert(u"numero pezza"_s, v.value(u"numero pezza"_s));
            // The zeros in front give at least three characters to cut: 12 becomes "00012" and
            // goes as "012", the exact width the field wants.
            w.insert(u"progressivo"_s, DbValue(xcDestra(u"000"_s + QString::number(progressivo), 3)));
            // The end of a long code is kept, not its beginning: "AB12" goes as "B12".
            w.insert(u"codice"_s, DbValue(xcDestra(NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s)), 3)));
            w.insert(u"descrizione"_s, DbValue(descrizioneDifetto(connessione, d.value(u"KQ03_GRPDIF"_s),
                                                                 d.value(u"KQ03_DIFETTO_KQ08"_s))));
            w.insert(u"da metri"_s, xcScalato(d.value(u"KQ03_DA_METRI"_s), 100));
            w.insert(u"a metri"_s, xcScalato(d.value(u"KQ03_A_METRI"_s), 100));
            w.insert(u"bonifico"_s, xcScalato(d.value(u"KQ03_BONIFICO"_s), 100));
            // The customer's letter for the size "+" is "L"; other sizes go as stored. The sums
            // above still look for "+", because they query the table and not the file.
            w.insert(u"dimensione"_s, DbValue(dimensione == u"+"_s ? u"L"_s : dimensione));
            out.aggiungi(xcOstraniDifetto(), w, etichetta);
            ++progressivo;
        }
        const DbValue commento = testo("KQ02_COMMENTO");
        // Without a comment there is no note line at all, rather than an empty one.
        if (!commento.text().isEmpty()) {
            Valori n;
            n.insert(u"numero pezza"_s, v.value(u"numero pezza"_s));
            n.insert(u"commento"_s, commento);
            out.aggiungi(xcOstraniNota(), n, etichetta);
        }
    }
    // The separators written as blanks, named with piece and field.
    esito.avvisi += out.sostituzioni();
    // The warnings have to be in the result by now, as this call takes it over and returns the
    // final one.
    return xcChiudi(files, esito);
}

// ---- Terzolo -------------------------------------------------------------------

namespace {

// The header that opens a work order, with totals for the whole order next to the data of the
// piece that happens to open it.
const Formato &xcTerzoloTestata()
{
    static const Formato f = [] {
        // Both weights are made before the list because their names are needed a second time, in
        // the third argument of xcSeparato. Taking the names from the fields keeps the two uses in
        // step.
        Campo pmtl = records::campoZeri(u"peso al metro lineare"_s, 0, 3);
        Campo pmtq = records::campoZeri(u"peso al metro quadro"_s, 0, 3);
        return xcSeparato(u"testata"_s,
                          {
                              xcCostante(u"X"_s, 0),
                              records::campoTestoFisso(u"ordine cliente"_s, 0, 8),
                              xcCostante(u"  "_s, 0),
                              records::campoTestoFisso(u"riferimento"_s, 0, 8),
                              records::campoTestoFisso(u"articolo"_s, 0, 20),
                              records::campoTestoFisso(u"disegno"_s, 0, 10),
                              records::campoTestoFisso(u"colore"_s, 0, 10),
                              records::campoTestoFisso(u"origine 10"_s, 0, 10),
                              records::campoTestoFisso(u"origine 184"_s, 0, 50),
                              records::campoTestoFisso(u"composizione"_s, 0, 50),
                              records::campoTestoFisso(u"bagno"_s, 0, 10),
                              xcCostante(QString(10, u' '), 0),
                              xcCostante(QString(5, u' '), 0),
                              records::campoTestoFisso(u"disposizione"_s, 0, 10),
                              records::campoTestoFisso(u"ordine"_s, 0, 10),
                              records::campoTestoFisso(u"bolla cliente"_s, 0, 10),
                              records::campoTestoFisso(u"note"_s, 0, 60),
                              xcMetri(u"metri caricati"_s, 0, 8),
                              xcSenzaSegno(records::campoValuta(u"pezze annunciate"_s, 0, 5)),
                              xcMetri(u"metri lordi disposizione"_s, 0, 8),
                              records::campoZeri(u"pezze disposizione"_s, 0, 5),
                              records::campoValuta(u"peso netto disposizione"_s, 0, 5),
                              records::campoEsatto(u"stato"_s, 0, 1),
                              xcCostante(QString(5, u' '), 0),
                              xcCostante(QString(5, u' '), 0),
                              xcSenzaSegno(records::campoZeri(u"altezza totale"_s, 0, 3)),
                              pmtl,
                              pmtq,
                          },
                          {pmtl.nome, pmtq.nome});
    }();
    return f;
}

// The piece line. The identifier, the announced piece and the export value are exact fields, so
// esportaTerzolo has to deliver them at eight, seven and seven characters; the text fields take a
// value of another length.
const Formato &xcTerzoloPezza()
{
    static const Formato f = xcSeparato(u"pezza"_s, {
                                                       xcCostante(u"P"_s, 0),
                                                       records::campoEsatto(u"pezza"_s, 0, 8),
                                                       records::campoTestoFisso(u"riferimento"_s, 0, 8),
                                                       records::campoTestoFisso(u"DDT"_s, 0, 6),
                                                       records::campoTestoFisso(u"packing list"_s, 0, 6),
                                                       records::campoTestoFisso(u"ordine cliente"_s, 0, 8),
                                                       xcCostante(u"  "_s, 0),
                                                       records::campoZeri(u"bagno"_s, 0, 2),
                                                       records::campoTestoFisso(u"articolo"_s, 0, 20),
                                                       records::campoTestoFisso(u"disegno"_s, 0, 10),
                                                       records::campoTestoFisso(u"colore"_s, 0, 10),
                                                       records::campoValuta(u"peso lordo"_s, 0, 6),
                                                       records::campoValuta(u"peso netto"_s, 0, 6),
                                                       xcMetri(u"metri lordi"_s, 0, 7),
                                                       xcMetri(u"bonifico"_s, 0, 7),
                                                       records::campoEsatto(u"pezza annunciata"_s, 0, 7),
                                                       xcSenzaSegno(records::campoZeri(u"altezza"_s, 0, 4)),
                                                       xcSenzaSegno(records::campoZeri(u"altezza totale"_s, 0, 4)),
                                                       records::campoEsatto(u"valore esportazione"_s, 0, 7),
                                                       records::campoZeri(u"progressivo"_s, 0, 4),
                                                       xcCostante(QString(5, u' '), 0),
                                                       xcSenzaSegno(records::campoValuta(u"difetti P"_s, 0, 2)),
                                                       xcSenzaSegno(records::campoValuta(u"difetti M"_s, 0, 2)),
                                                       xcSenzaSegno(records::campoValuta(u"difetti G"_s, 0, 2)),
                                                       xcMetri(u"bonifico T"_s, 0, 7),
                                                       xcMetri(u"bonifico R"_s, 0, 7),
                                                       xcMetri(u"bonifico S"_s, 0, 7),
                                                       xcMetri(u"bonifico F"_s, 0, 7),
                                                       records::campoDataFissa(u"data packing list"_s, 0, 10, u"dd/MM/yyyy"_s),
                                                       records::campoDataFissa(u"data DDT"_s, 0, 10, u"dd/MM/yyyy"_s),
                                                       xcCostante(u"I"_s, 0),
                                                       xcCostante(u"000"_s, 0),
                                                       xcCostante(u"000"_s, 0),
                                                       xcCostante(u"000"_s, 0),
                                                       records::campoTestoFisso(u"scelta"_s, 0, 2),
                                                       records::campoTestoFisso(u"origine 518"_s, 0, 34),
                                                   });
    return f;
}

// Unlike the Ostrani defect line this one has no description, and it names the piece by the
// customer's identifier instead of the stored number.
const Formato &xcTerzoloDifetto()
{
    static const Formato f = xcSeparato(u"difetto"_s, {
                                                         xcCostante(u"D"_s, 0),
                                                         records::campoEsatto(u"pezza"_s, 0, 8),
                                                         records::campoEsatto(u"progressivo"_s, 0, 3),
                                                         records::campoTestoFisso(u"codice"_s, 0, 3),
                                                         xcMetri(u"da metri"_s, 0, 7),
                                                         xcMetri(u"a metri"_s, 0, 7),
                                                         xcMetri(u"bonifico"_s, 0, 7),
                                                         records::campoTestoFisso(u"dimensione"_s, 0, 1),
                                                     });
    return f;
}

// Carries the same eight-character identifier as the piece line above it, and is written at most
// once for a piece.
const Formato &xcTerzoloNota()
{
    static const Formato f = xcSeparato(u"nota"_s, {
                                                      xcCostante(u"N"_s, 0),
                                                      records::campoEsatto(u"pezza"_s, 0, 8),
                                                      xcCostante(u"01"_s, 0),
                                                      records::campoTestoFisso(u"commento"_s, 0, 40),
                                                  });
    return f;
}

// The piece as the customer knows it: a nine-digit number beginning with
// 1 loses its second digit; any other number is its text in eight places.
QString xcTerzoloIdentificativo(const DbValue &numeroPezza)
{
    // 123456789 becomes "1" followed by the last seven digits, "13456789": the 2 is dropped and
    // eight characters remain.
    const QString testo = NullInTesto(numeroPezza);
    // Padding to nine first is what makes the test on the leading 1 sound: 12345 becomes
    // 000012345, does not start with 1 and takes the other branch. Text for which zeriSinistra
    // gives no value goes there as well.
    const auto nove = records::zeriSinistra(testo, 9);
    if (nove && nove->startsWith(u'1'))
        return u"1"_s + nove->right(7);
    // The result has to be eight characters long here too, since the exact fields of the piece,
    // defect and note lines take it as it stands.
    return records::campoFisso(testo, 8);
}

} // namespace

// For each piece: give it an export number if it has none, write a header when the work order
// changes, then the piece, its defects and its note. Any return before the closing step leaves the
// transaction uncommitted, so new numbers and the counter go back together.
EsitoEsportazione esportaTerzolo(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    const QString nome = dati.campi[4].trimmed().isEmpty() ? u"WJG.dat"_s : dati.campi[4];
    const QString bolla = xcNumeroBolla(dati);
    FileEsportazione files;
    records::FileRecord &out = files.file(percorsoFile(nome));

    // The export numbers given here and the raised counter become lasting
    // only once the file stands: one transaction, committed after it.
    Transaction tx(connessione);
    // Checked before any piece is read, because the numbering below makes no sense without a
    // working transaction.
    if (!tx.ok()) {
        esito.errore = tx.lastError();
        return esito;
    }
    const auto pezze = xcPezzePerNumeroCliente(connessione, dati, &esito.errore);
    if (!pezze)
        return esito;
    // The first piece decides the customer whose counter is used for all new numbers of the run.
    // With no pieces the value stays null, and the loop that would use it does not run.
    const DbValue cliente = pezze->isEmpty() ? DbValue() : pezze->first().value(u"KQ01_CLIENTE"_s);

    // The pieces to look at, as the closing lists them: a line for each
    // piece without a valid number, the pieces without the customer's
    // reference one after the other, "; " between them.
    QString elenco;
    // This and the next value are compared with the piece just before, not with all earlier ones,
    // so the grouping rests on the order in which xcPezzePerNumeroCliente delivers the pieces. A
    // work order that comes back after another one gets a second header.
    QString ordinePrecedente;
    QString pezzaClientePrecedente;
    // Starts at 0 so that a first piece without a customer number, which takes the counting branch
    // below, still gets 1.
    int progressivo = 0;
    for (const Riga &r : *pezze) {
        const QString etichetta = xcEtichetta(r);
        // Passes the text on as testoComeSalvato gives it; the name suggests a clean-up, but no
        // trimming is done here.
        auto pulito = [](const DbValue &v) { return DbValue(testoComeSalvato(v)); };
        const QString dispo = NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s));
        // Worked out once for the piece and used in its piece, defect and note lines, so that the
        // customer can join them.
        const QString id = xcTerzoloIdentificativo(r.value(u"KQ02_NUM_PEZZA"_s));

        // The piece's row by its key as it was read (the work order's code
        // as stored, blanks and all), so the number goes to that very row.
        const Params chiavePezza{r.value(u"KQ02_COD_NUMERO_KQ01"_s), r.value(u"KQ02_COD_PROG"_s)};
        // A piece that already has a number keeps it, so exporting the same note again does not
        // raise the counter.
        QString numExp = NullInTesto(r.value(u"KQ02_NUMEXP"_s));
        if (numExp.isEmpty()) {
            // Another workstation may be exporting the same piece: its row
            // is taken and read again, so that the piece is numbered once
            // and the counter raised once for it.
            auto ora = tx.selectForUpdate(
                u"SELECT KQ02_NUMEXP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                chiavePezza);
            // A failed query and a row that is not there are different cases: this one ends the
            // run with the database's message.
            if (!ora) {
                esito.errore = tx.lastError();
                return esito;
            }
            // With no row the number stays empty and the piece goes on to be numbered; the update
            // further down then touches no row and the run is refused there.
            if (ora->next())
                numExp = NullInTesto(ora->value(0));
        }
        // Asked a second time because the fresh read may have brought a number that another
        // workstation gave in the meantime. Without this test that number would be overwritten.
        if (numExp.isEmpty()) {
            // The counter is raised through the same transaction as the update below, so a run
            // that fails later does not use up a number.
            const auto nuovo = ProssimoNumPezzaCli(tx, cliente, &esito.errore);
            if (!nuovo)
                return esito;
            numExp = *nuovo;
            // The statement is run for its Query object, which is needed to ask how many rows were
            // touched. The key values are the ones just used for the lock.
            const std::optional<Query> scritto =
                tx.select(u"UPDATE KQ02_PEZZE SET KQ02_NUMEXP = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                          {numExp, chiavePezza[0], chiavePezza[1]});
            if (!scritto) {
                esito.errore = tx.lastError();
                return esito;
            }
            // A number the file would show but no piece keeps: refused whole.
            if (scritto->rowsAffected() != 1) {
                esito.errore = u"%1: numero di esportazione non registrato sulla pezza"_s.arg(etichetta);
                tx.fail(esito.errore);
                return esito;
            }
        }
        // The last seven characters as a number, for the export value of the piece line; whatever
        // stands before them in the export number does not count.
        const int64_t cifreExp = xcValNumero(xcDestra(numExp, 7));

        // As stored: the customer's positions hold from its first column.
        const QString origine = origineDellaPezza(connessione, testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)),
                                                  NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s)));
        // The piece is listed but still written. Its entry ends in a line break of two characters
        // and the entries further down end in "; ", also two, which the final cut of the list
        // relies on.
        if (!numeroAssoluto(r, dati.progPlumeri).valido)
            elenco += senzaNumeroAssoluto(r) + u"\r\n"_s;

        // Compared as stored: two work orders whose references differ only
        // by a blank are two orders, each with its header and its totals.
        const DbValue ordine = r.value(u"KQ01_DISPOCLI"_s);
        const QString ordineMemorizzato = testoComeSalvato(ordine);
        // A work order without a customer reference opens no header, and it leaves the remembered
        // one untouched: a piece after it with the earlier reference does not start the order
        // again.
        if (!ordine.isNull() && ordineMemorizzato != ordinePrecedente) {
            ordinePrecedente = ordineMemorizzato;
            // The totals come from the table and not from the pieces of this note, which may hold
            // just a part of the order. COUNT on the gross metres leaves out pieces where they are
            // null. Progressive numbers 8000 to 8999 are excluded, while 7999 and 9000 count.
            QString errore;
            // Every piece of the work order, its code stored as given or
            // with the one blank after it an importer leaves; never those
            // of a work order kept under the other spelling.
            const auto totali = xcLeggi(connessione,
                                        u"SELECT SUM(KQ02_MT_LORDI) AS MT, COUNT(KQ02_MT_LORDI) AS N, "
                                        "SUM(KQ02_PESO_NETTO) AS PESO FROM KQ02_PEZZE WHERE "_s
                                            + condizionePezzeDellaDispo()
                                            + u" AND NOT (KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG < 9000)"_s,
                                        parametriPezzeDellaDispo(testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s))),
                                        &errore);
            // An aggregate without GROUP BY returns a single row even when no piece matches, so an
            // order without measured pieces passes here with null sums.
            if (!totali || totali->isEmpty()) {
                esito.errore = errore;
                return esito;
            }
            const Riga &t = totali->first();
            Valori h;
            h.insert(u"ordine cliente"_s, pulito(ordine));
            // Six characters in a field of eight. The same stretch is written on the piece line
            // and decides below whether the piece is listed as lacking its reference.
            h.insert(u"riferimento"_s, DbValue(xcTratto(origine, 635, 640)));
            h.insert(u"articolo"_s, pulito(r.value(u"KQ01_ARTICOLO"_s)));
            h.insert(u"disegno"_s, pulito(r.value(u"KQ01_DISEGNO"_s)));
            h.insert(u"colore"_s, pulito(r.value(u"KQ01_COLORE"_s)));
            h.insert(u"origine 10"_s, DbValue(xcTratto(origine, 10, 19)));
            h.insert(u"origine 184"_s, DbValue(xcTratto(origine, 184, 233)));
            h.insert(u"composizione"_s, pulito(r.value(u"KQ01_COMPOSIZ"_s)));
            // The whole bath as text in ten places, whereas the piece line carries its last two
            // characters as a number.
            h.insert(u"bagno"_s, pulito(r.value(u"KQ02_BAGNO"_s)));
            h.insert(u"disposizione"_s, DbValue(dispo));
            h.insert(u"ordine"_s, pulito(r.value(u"KQ01_ORDINE"_s)));
            h.insert(u"bolla cliente"_s, pulito(r.value(u"KQ01_BOLLAN"_s)));
            h.insert(u"note"_s, pulito(r.value(u"KQ01_NOTE"_s)));
            h.insert(u"metri caricati"_s, xcScalato(r.value(u"KQ01_MT_CARICO"_s), 100));
            h.insert(u"pezze annunciate"_s, xcScalato(r.value(u"KQ01_PEZZETOT"_s), 1));
            // The sum is rounded to two decimals before scaling: 1234.567 becomes 1234.57 and goes
            // as 123457.
            h.insert(u"metri lordi disposizione"_s,
                     xcArrotondato(NullInValuta(t.value(u"MT"_s)).round(2) * Amount(100)));
            h.insert(u"pezze disposizione"_s, DbValue((long long)NullInValuta(t.value(u"N"_s)).round(0).toInteger()));
            // Not multiplied by 100 like the metres above: the total weight goes in kilograms,
            // which is what five places are meant to hold here.
            h.insert(u"peso netto disposizione"_s, xcArrotondato(NullInValuta(t.value(u"PESO"_s)).round(2)));
            // Open in any case, as the column compares.
            h.insert(u"stato"_s, DbValue(letteraStato(r.value(u"KQ01_STATO"_s)) == statodispo::Aperta ? u" "_s : u"S"_s));
            // Sent as stored in three places, 150 as 150; the piece line sends the same measure
            // multiplied by ten in four places, as 1500.
            h.insert(u"altezza totale"_s, DbValue(misuraDellaPezza(r, u"KQ02_alttotril"_s)));
            h.insert(u"peso al metro lineare"_s, DbValue(NullInIntero(r.value(u"KQ02_PESOMTL"_s))));
            h.insert(u"peso al metro quadro"_s, DbValue(NullInIntero(r.value(u"KQ02_PESOMTQ"_s))));
            // Has to come before the piece line below, so that the header precedes the pieces it
            // covers. Problems with its fields are reported under the label of the piece that
            // opened the order.
            out.aggiungi(xcTerzoloTestata(), h, etichetta);
        }

        // The padded identifier is trimmed for reading in the list. The piece is written all the
        // same.
        if (xcTratto(origine, 635, 640).trimmed().isEmpty())
            elenco += id.trimmed() + u"; "_s;

        // One customer roll however its number was stored on each piece
        // (blanks an importer kept, small letters): its pieces count on.
        const DbValue pezzaCliente = r.value(u"KQ02_NUMPEZCLI"_s);
        const QString chiavePezzaCliente = chiaveNumeroPezza(NullInTesto(pezzaCliente));
        // Pieces of rolls A, A and B are numbered 1, 2 and 1. A piece with no customer number
        // takes the other branch and carries on the count of the piece before it.
        if (!pezzaCliente.isNull() && chiavePezzaCliente != pezzaClientePrecedente) {
            pezzaClientePrecedente = chiavePezzaCliente;
            progressivo = 1;
        } else {
            ++progressivo;
        }

        Valori v;
        v.insert(u"pezza"_s, DbValue(id));
        v.insert(u"riferimento"_s, DbValue(xcTratto(origine, 635, 640)));
        v.insert(u"DDT"_s, DbValue(bolla));
        v.insert(u"packing list"_s, DbValue(QString::number(NullInIntero(r.value(u"KQ04_NUMERO"_s)))));
        v.insert(u"ordine cliente"_s, pulito(ordine));
        v.insert(u"bagno"_s, xcBagnoDueCifre(r.value(u"KQ02_BAGNO"_s)));
        v.insert(u"articolo"_s, pulito(r.value(u"KQ01_ARTICOLO"_s)));
        v.insert(u"disegno"_s, pulito(r.value(u"KQ01_DISEGNO"_s)));
        v.insert(u"colore"_s, pulito(r.value(u"KQ01_COLORE"_s)));
        v.insert(u"peso lordo"_s, xcScalato(r.value(u"KQ02_PESO_LORDO"_s), 1000));
        v.insert(u"peso netto"_s, xcScalato(r.value(u"KQ02_PESO_NETTO"_s), 1000));
        v.insert(u"metri lordi"_s, xcScalato(r.value(u"KQ02_MT_LORDI"_s), 100));
        v.insert(u"bonifico"_s, xcScalato(r.value(u"KQ02_BONIFICO"_s), 100));
        // The last seven of the customer's piece reference; blanks fill a
        // shorter record so that every later field keeps its column.
        v.insert(u"pezza annunciata"_s, DbValue(xcDestra(xcTratto(origine, 23, 32), 7).leftJustified(7, u' ')));
        v.insert(u"altezza"_s, DbValue((long long)misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s) * 10));
        v.insert(u"altezza totale"_s, DbValue((long long)misuraDellaPezza(r, u"KQ02_alttotril"_s) * 10));
        // With export digits 12 the sum is 6000012 and goes as it is. With 4500000 it is 10500000,
        // of which the last seven digits are kept, 0500000. The zeros in front make sure the cut
        // has enough characters.
        v.insert(u"valore esportazione"_s,
                 DbValue(xcDestra(u"00000000000"_s + QString::number(6000000 + cifreExp), 7)));
        v.insert(u"progressivo"_s, DbValue((long long)progressivo));
        v.insert(u"difetti P"_s, xcScalato(r.value(u"KQ02_NUMDIFP"_s), 1));
        v.insert(u"difetti M"_s, xcScalato(r.value(u"KQ02_NUMDIFM"_s), 1));
        v.insert(u"difetti G"_s, xcScalato(r.value(u"KQ02_NUMDIFG"_s), 1));
        // Allowances by defect nature over every defect of the piece, in
        // hundredths of a metre as every other allowance of the file. The
        // piece's defects as its defect records find them: never those of a
        // piece of the other spelling's work order.
        const char *nature[] = {"T", "R", "S", "F"};
        // The nature completes the field name, from "bonifico T" to "bonifico F", and has to match
        // the fields of xcTerzoloPezza. A defect whose nature is none of the four is in none of
        // the sums.
        for (const char *n : nature) {
            // The parameters follow the question marks: the piece's condition first, then the
            // nature in its two spellings. The sum comes back in metres, unlike the one in
            // esportaOstrani, and is scaled after the query.
            const DbValue somma =
                xcScalare(connessione,
                          // The defect's code found in the defect table as the station
                          // finds it, stored there as typed or with the blank an
                          // importer leaves after it; a defect counts once whatever
                          // rows the table holds for it. A code the group keeps under
                          // both spellings is two codes, each of its own nature: the
                          // defect takes the one its own code names.
                          u"SELECT SUM(KQ03_BONIFICO) FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza()
                              + u" AND EXISTS (SELECT 1 FROM KQ08_TABDIFETTI WHERE "_s
                              + inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s) + u" AND "_s
                              + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s,
                                                    u"KQ08_GrpDif"_s)
                              + u" AND KQ08_GrpDif = KQ03_GRPDIF AND KQ08_NATURA IN (?, ?))"_s,
                          // A nature typed with a blank after it ("T ") is that nature.
                          parametriDifettiDellaPezza(testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                     r.value(u"KQ02_COD_PROG"_s))
                              << DbValue(QString::fromLatin1(n)) << DbValue(QString::fromLatin1(n) + u' '),
                          &esito.errore);
            // Looked at in each turn, before the next query can run: a null sum alone could just
            // as well mean that the piece has no defect of this nature.
            if (!esito.errore.isEmpty())
                return esito;
            v.insert(u"bonifico "_s + QString::fromLatin1(n), xcScalato(somma, 100));
        }
        v.insert(u"data packing list"_s, DbValue(NullInData(r.value(u"KQ04_DATA"_s))));
        v.insert(u"data DDT"_s, DbValue(NullInData(r.value(u"KQ04_DATA_B"_s))));
        v.insert(u"scelta"_s, pulito(r.value(u"KQ02_SCELTA"_s)));
        v.insert(u"origine 518"_s, DbValue(xcTratto(origine, 518, 551)));
        out.aggiungi(xcTerzoloPezza(), v, etichetta);

        const auto difetti = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s), &esito.errore);
        if (!difetti)
            return esito;
        // Starts again at 1 for each piece and moves on after a written line, so defects skipped
        // below leave no gap in the numbers.
        int numeroDifetto = 1;
        for (const Riga &d : *difetti) {
            const DbValue dim = d.value(u"KQ03_DIMENSIONE"_s);
            const QString dimensione = NullInTesto(dim);
            if (dim.isNull() || dimensione.toUpper() == u"X"_s)
                continue;
            Valori w;
            w.insert(u"pezza"_s, DbValue(id));
            w.insert(u"progressivo"_s, DbValue(xcDestra(u"000"_s + QString::number(numeroDifetto), 3)));
            w.insert(u"codice"_s, DbValue(xcDestra(NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s)), 3)));
            w.insert(u"da metri"_s, xcScalato(d.value(u"KQ03_DA_METRI"_s), 100));
            w.insert(u"a metri"_s, xcScalato(d.value(u"KQ03_A_METRI"_s), 100));
            w.insert(u"bonifico"_s, xcScalato(d.value(u"KQ03_BONIFICO"_s), 100));
            // "+" goes to this customer as "C", not as the "L" of the Ostrani layout. The type is
            // tested first, so the text is asked for only when the value holds text.
            w.insert(u"dimensione"_s, DbValue(dim.isText() && dim.text() == u"+"_s ? u"C"_s : dimensione));
            out.aggiungi(xcTerzoloDifetto(), w, etichetta);
            ++numeroDifetto;
        }
        const QString commento = NullInTesto(r.value(u"KQ02_COMMENTO"_s));
        if (!commento.isEmpty()) {
            Valori n;
            n.insert(u"pezza"_s, DbValue(id));
            n.insert(u"commento"_s, DbValue(commento));
            out.aggiungi(xcTerzoloNota(), n, etichetta);
        }
    }
    esito.avvisi += out.sostituzioni();
    // Whether anything was collected is decided here once for all pieces, and the whole list
    // becomes a single anomaly.
    if (!elenco.trimmed().isEmpty()) {
        // Removes the separator after the last entry. Both kinds, the line break and "; ", are two
        // characters long, so the cut is right whichever came last; a new kind of entry has to
        // keep that length.
        elenco.chop(2);
        esito.anomalie.append(elenco);
    }

    // The export numbers stay only with the file that shows them.
    if (!salvaEsportazione(files, esito, &tx))
        return esito;
    // Reached after a successful save: the file stands and the numbers are kept, but the form
    // stays open so that the listed pieces can be looked at.
    if (!esito.anomalie.isEmpty())
        esito.chiudiModulo = false;
    return esito;
}

// ---- Ostrani, fixed width ----------------------------------------------------

namespace {

// Columns count from 1 and follow each other without a gap, from the "P" in column 1 to the ten
// places that start at 94, so the record is 103 characters long. The caller builds it once for a
// run.
Formato xcOstraniFissoPezza()
{
    return Formato{u"pezza"_s,
                   {
                       xcCostante(u"P"_s, 1),
                       records::campoEsatto(u"numero pezza"_s, 2, 9),
                       records::campoEsatto(u"pezza"_s, 11, 9),
                       records::campoTestoFisso(u"pezza cliente"_s, 20, 9),
                       records::campoTestoFisso(u"DDT"_s, 29, 10),
                       records::campoDataFissa(u"data DDT"_s, 39, 8, u"yyyyMMdd"_s),
                       xcMetri(u"metri lordi"_s, 47, 7),
                       xcMetri(u"bonifico"_s, 54, 7),
                       records::campoValuta(u"metri netti"_s, 61, 7),
                       records::campoValuta(u"peso netto"_s, 68, 5),
                       records::campoZeri(u"altezza"_s, 73, 3),
                       records::campoZeri(u"altezza totale"_s, 76, 3),
                       records::campoTestoFisso(u"scelta"_s, 79, 1),
                       records::campoTestoFisso(u"bagno"_s, 80, 3),
                       records::campoValuta(u"peso lordo"_s, 83, 5),
                       records::campoTestoFisso(u"riferimento"_s, 88, 6),
                       records::campoTestoFisso(u"ordine cliente"_s, 94, 10),
                   },
                   std::nullopt};
}

// The common fields fill columns 1 to 65, since the last starts at 61 and is five wide. The side
// marker therefore goes in column 66 and makes the record one character longer.
Formato xcOstraniFissoDifetto(bool lato)
{
    Formato f{u"difetto"_s,
              {
                  xcCostante(u"D"_s, 1),
                  records::campoEsatto(u"numero pezza"_s, 2, 9),
                  records::campoEsatto(u"pezza"_s, 11, 9),
                  records::campoTestoFisso(u"pezza cliente"_s, 20, 9),
                  records::campoTestoFisso(u"codice"_s, 29, 3),
                  records::campoTestoFisso(u"dimensione"_s, 32, 1),
                  xcMetri(u"da metri"_s, 33, 7),
                  xcMetri(u"a metri"_s, 40, 7),
                  xcMetri(u"da posizione"_s, 47, 7),
                  xcMetri(u"a posizione"_s, 54, 7),
                  xcMetri(u"bonifico"_s, 61, 5),
              },
              std::nullopt};
    if (lato)
        f.campi.append(records::campoEsatto(u"lato"_s, 66, 1));
    return f;
}

} // namespace

// One routine for three profiles: they share the columns and differ in which number fills the
// "pezza" field and in how defect codes are sent. The note number is the file name, and the tube
// weight from the settings is needed before any record is made.
EsitoEsportazione esportaOstraniFisso(const DatiEsportazione &dati, const QString &connessione,
                                      ProfiloOstraniFisso profilo)
{
    EsitoEsportazione esito;
    const QString bolla = xcNumeroBolla(dati);
    // The number becomes part of a path, so it is checked before the database and the settings are
    // read.
    if (!nomeSicuro(bolla, &esito.errore))
        return esito;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &esito.errore);
    if (!pezze)
        return esito;
    // True for both Dorvalin profiles. It switches on the side column, the customer's defect
    // codes, the comparison of export and customer number and the red box.
    const bool dorvalin = profilo != ProfiloOstraniFisso::WJ;
    // The codes that went out as the mill's, each named once.
    QStringList nonCodificati;
    const Formato fPezza = xcOstraniFissoPezza();
    const Formato fDifetto = xcOstraniFissoDifetto(dorvalin);
    // The tube weight as a person writes it in the settings file: "2.5" is
    // two and a half kilograms, as the delivery note reads it, never 25.
    const std::optional<QString> pesoTubo =
        impostazioneTracciato(pathZeriradIni(), u"Zerirad"_s, u"PesoTubo"_s, &esito.errore);
    // Without a value the run stops, with the reason already in the result, rather than sending
    // gross weights that lack the tube.
    if (!pesoTubo)
        return esito;
    // A setting that is there but cannot be read as an amount counts as a tube weight of zero.
    const Amount tubo = regional::readTypedAmount(*pesoTubo).value_or(Amount());

    FileEsportazione files;
    records::FileRecord &out = files.file(cartellaExport() + bolla + u".txt"_s);
    for (const Riga &r : *pezze) {
        const QString etichetta = xcEtichetta(r);
        const QString numExp = NullInTesto(r.value(u"KQ02_NUMEXP"_s));
        const QString numCli = NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s));
        // The fields that open both the piece and the defect record. Each record starts from a
        // copy, so a defect repeats exactly what its piece line says.
        Valori comuni;
        // 12345 goes as 000012345. The field is exact, so the padding to nine has to happen here.
        comuni.insert(u"numero pezza"_s,
                      DbValue(xcDestra(u"00000000000"_s + NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)), 9)));
        // The Dorvalin profile sends the customer's number in seven places followed by "00", so
        // 1234567 goes as 123456700. The other two send the export number in nine places. Both
        // ways give the nine characters of the exact field.
        comuni.insert(u"pezza"_s, profilo == ProfiloOstraniFisso::Dorvalin
                                      ? DbValue(records::campoFisso(numCli, 7) + u"00"_s)
                                      : DbValue(records::campoFisso(numExp, 9)));
        comuni.insert(u"pezza cliente"_s, DbValue(numCli));

        // Only the first seven places are compared: export number 123456703 belongs to customer
        // number 1234567, while 123456803 does not. A mismatch is listed and the piece is written
        // all the same.
        if (dorvalin && chiaveNumeroPezza(records::campoFisso(numExp, 7)) !=
                            chiaveNumeroPezza(records::campoFisso(numCli, 7)))
            esito.anomalie.append(u"Pz:%1 Origine:%2 <> da Visitata:%3"_s.arg(
                NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)), numCli, numExp));

        Valori v = comuni;
        const Amount lordi = NullInValuta(r.value(u"KQ02_MT_LORDI"_s));
        const Amount bonifico = NullInValuta(r.value(u"KQ02_BONIFICO"_s));
        const Amount netto = NullInValuta(r.value(u"KQ02_PESO_NETTO"_s));
        v.insert(u"DDT"_s, DbValue(bolla));
        v.insert(u"data DDT"_s, DbValue(NullInData(r.value(u"KQ04_DATA_B"_s))));
        v.insert(u"metri lordi"_s, xcArrotondato(lordi * Amount(100)));
        v.insert(u"bonifico"_s, xcArrotondato(bonifico * Amount(100)));
        // The net length without sign, also when the allowance is the larger;
        // a piece never measured has none, not its allowance as a length.
        v.insert(u"metri netti"_s, xcArrotondato((metriNettiDellaPezza(r) * Amount(100)).abs()));
        // Hundredths of a kilogram in five places, so 12.34 goes as 01234 and 999.99 is the
        // largest weight that fits. The separated layouts send grams.
        v.insert(u"peso netto"_s, xcArrotondato(netto * Amount(100)));
        // The width goes as stored, in three places, without the factor of ten that the separated
        // layouts apply.
        v.insert(u"altezza"_s, DbValue(misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s)));
        v.insert(u"altezza totale"_s, DbValue(misuraDellaPezza(r, u"KQ02_alttotril"_s)));
        v.insert(u"scelta"_s, xcTestoDi(r.value(u"KQ02_SCELTA"_s)));
        v.insert(u"bagno"_s, xcTestoDi(r.value(u"KQ02_BAGNO"_s)));
        // A piece nobody weighed sends no weight, not the tube's alone.
        v.insert(u"peso lordo"_s, xcArrotondato(pesoConTuboDellaPezza(r, tubo) * Amount(100)));
        v.insert(u"riferimento"_s, xcTestoDi(r.value(u"KQ01_RD4"_s)));
        v.insert(u"ordine cliente"_s, xcTestoDi(r.value(u"KQ01_DISPOCLI"_s)));
        out.aggiungi(fPezza, v, etichetta);

        const auto difetti = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s), &esito.errore);
        if (!difetti)
            return esito;
        for (const Riga &d : *difetti) {
            const QString dimensione = NullInTesto(d.value(u"KQ03_DIMENSIONE"_s));
            // Just the exact capital "X" is left out. Unlike the separated layouts, this one also
            // writes a defect without a size, with its field empty.
            if (dimensione == u"X"_s)
                continue;
            const QString codice = NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s));
            Valori w = comuni;
            if (dorvalin) {
                // Codes of the back side start with "X": the customer knows
                // them by the rest of the code and a marker.
                const bool retro = codice.left(1).toUpper() == u"X"_s;
                // Three characters either way, taken after the marker for the back side: "XAB1"
                // looks for "AB1", and so does "AB12" without a marker.
                const QString cerca = retro ? codice.mid(1, 3) : codice.left(3);
                QString errore;
                // The lookup is fixed to group "L" and does not use the defect's own group. A code
                // that is not in the table and one whose alias is empty both come out as empty
                // text, and are treated alike below.
                const QString alias = NullInTesto(
                    xcScalare(connessione,
                              // The table's code as typed or with the blank
                              // an importer leaves after it, the exact one first.
                              u"SELECT KQ08_ALIAS FROM KQ08_TABDIFETTI WHERE KQ08_GrpDif = 'L' "
                              "AND KQ08_CodDif IN (?, ?) ORDER BY KQ08_CodDif"_s,
                              codiceComeSalvato(cerca), &errore));
                // Tested before the alias is used, as a failed query also yields empty text and
                // would pass for an uncoded defect.
                if (!errore.isEmpty()) {
                    esito.errore = errore;
                    return esito;
                }
                // An uncoded defect goes out under the mill's code, which
                // the customer does not know: it turns the anomaly box red
                // and is named after the closing, also when the run closes
                // the form as done.
                if (alias.isEmpty() && !nonCodificati.contains(cerca, Qt::CaseInsensitive))
                    nonCodificati.append(cerca);
                w.insert(u"codice"_s, DbValue(alias.isEmpty() ? cerca : alias));
                // "R" for a code with the leading "X" and "D" for the rest. The field exists in
                // the format only when dorvalin is true, the same condition as this branch.
                w.insert(u"lato"_s, DbValue(retro ? u"R"_s : u"D"_s));
            } else {
                // The WJ profile sends the stored code, a leading "X" included, with no lookup and
                // no side marker.
                w.insert(u"codice"_s, DbValue(codice));
            }
            w.insert(u"dimensione"_s, DbValue(dimensione));
            w.insert(u"da metri"_s, xcScalato(d.value(u"KQ03_DA_METRI"_s), 100));
            w.insert(u"a metri"_s, xcScalato(d.value(u"KQ03_A_METRI"_s), 100));
            w.insert(u"da posizione"_s, xcScalato(d.value(u"KQ03_DIFORDA"_s), 100));
            w.insert(u"a posizione"_s, xcScalato(d.value(u"KQ03_DIFORA"_s), 100));
            // Five places instead of the seven of the piece's own allowance, so 999.99 metres is
            // the most a single defect can carry.
            w.insert(u"bonifico"_s, xcScalato(d.value(u"KQ03_BONIFICO"_s), 100));
            out.aggiungi(fDifetto, w, etichetta);
        }
    }
    // The returned result replaces the one built so far, so the settings of the form and of the
    // box come after this call.
    esito = xcChiudi(files, esito);
    // After a mismatch the form stays open with the list.
    if (esito.ok && !esito.anomalie.isEmpty())
        esito.chiudiModulo = false;
    if (dorvalin) {
        // Set whether or not the file was saved, whereas the warnings that name the codes are
        // added only after a successful run.
        esito.rosso = !nonCodificati.isEmpty();
        if (esito.ok)
            for (const QString &c : std::as_const(nonCodificati))
                esito.avvisi << u"Attenzione difetto [%1] non codificato"_s.arg(c);
    }
    return esito;
}

// The profile in which the "pezza" field carries the customer's number with "00" behind it.
EsitoEsportazione esportaOstraniDorvalin(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaOstraniFisso(dati, connessione, ProfiloOstraniFisso::Dorvalin);
}
// Same defect codes, side marker and number check as esportaOstraniDorvalin, but the "pezza" field
// carries the export number.
EsitoEsportazione esportaOstraniDorvalinNumExp(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaOstraniFisso(dati, connessione, ProfiloOstraniFisso::DorvalinNumExp);
}
// Sends the export number as well, with defect records of 65 characters, the mill's codes and no
// comparison of the two piece numbers.
EsitoEsportazione esportaOstraniWJ(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaOstraniFisso(dati, connessione, ProfiloOstraniFisso::WJ);
}

} // namespace tz::esportazione
