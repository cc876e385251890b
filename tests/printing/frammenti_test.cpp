// The shared filter fragments of the print forms on both engines: every
// filter state selects the pieces it names on a small mill, typed text is
// bound and matched literally, and an empty packing list, delivery note or
// explicit list selects nothing (or stops the run with a message).
#include "datistampe.h"

#include "platform/db/schema.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace tz::stampe;

namespace tz::test {
namespace {

// Adds nothing to its base. It gives the TEST_P bodies below a suite name of their own, which the
// instantiation at the end of the file refers to.
class FrammentiTest : public DatiStampeTest {};

// A piece is written as work order/progressive without leading zeros: "1/9001" is progressive 9001
// of work order 00000001. A blank after the code does not show either, so "0000007 " gives "7/1".
// As a set, it ignores the order of the rows and their repetition.
QSet<QString> insieme(std::initializer_list<const char *> v)
{
    QSet<QString> s;
    for (const char *x : v)
        s.insert(QString::fromUtf8(x));
    return s;
}

// QSet has no fixed order, so the keys are sorted before joining: equal sets then give equal
// texts, and a failed comparison prints both lists readably. The empty set gives an empty text.
std::string testo(const QSet<QString> &s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(u' ').toStdString();
}

TEST_P(FrammentiTest, OgniStatoDelFiltroSelezionaLePezzeAttese)
{
    // The eight pieces of the base data. Cases that leave something out are written as a
    // difference from this set, so a piece added to the data has to be added here as well.
    const QSet<QString> tutte = insieme({"1/1", "1/2", "1/9001", "2/1", "3/1", "4/1", "4/5", "5/1"});
    // Members with a default may be left off at the end of a case. idPezza comes last, so a case
    // that sets it must also name the profile. The default "x" stands for any value other than
    // "generale" and makes fields 21 and 22 read the progressive.
    const struct Caso {
        const char *nome;
        std::function<void(SelezioneStampa &)> imposta;
        QSet<QString> attese;
        Profilo profilo = Profilo::Completo;
        const char *idPezza = "x";
    } casi[] = {
        {"defaults", [](SelezioneStampa &) {}, tutte},
        // chkNonStamp: unticked or greyed leaves out the open pieces below 9000.
        {"open pieces left out", [](SelezioneStampa &s) { s.setCasella(u"chkNonStamp"_s, 0); },
         tutte - insieme({"1/2"})},
        {"greyed counts as unticked", [](SelezioneStampa &s) { s.setCasella(u"chkNonStamp"_s, 2); },
         tutte - insieme({"1/2"})},
        // State options.
        {"state open", [](SelezioneStampa &s) { s.setOpzione(u"optStatoDispo"_s, 1); },
         insieme({"1/1", "1/2", "1/9001", "4/1", "4/5"})},
        {"state shipped", [](SelezioneStampa &s) { s.setOpzione(u"optStatoDispo"_s, 2); }, insieme({"3/1"})},
        {"state inspected", [](SelezioneStampa &s) { s.setOpzione(u"optStatoDispo"_s, 3); }, insieme({"2/1", "5/1"})},
        {"state open or inspected", [](SelezioneStampa &s) { s.setOpzione(u"optStatoDispo"_s, 4); },
         tutte - insieme({"3/1"})},
        // Article with each combination of the two check boxes.
        {"article contains, any case", [](SelezioneStampa &s) { s.setCampo(18, u" art-a "_s); },
         insieme({"1/1", "1/2", "1/9001", "3/1"})},
        {"article exact", [](SelezioneStampa &s) {
             s.setCampo(18, u"art-a"_s);
             // With chklikeart ticked the article must be equal, not merely contain the text; case
             // still does not count, so "art-a" finds ART-A.
             s.setCasella(u"chklikeart"_s, 1);
         }, insieme({"1/1", "1/2", "1/9001", "3/1"})},
        {"article exact, part of it", [](SelezioneStampa &s) {
             // The same text without the tick would be a "contains" search and find articles; as
             // an exact value it equals none, and the result is empty without a message.
             s.setCampo(18, u"ART"_s);
             s.setCasella(u"chklikeart"_s, 1);
         }, {}},
        {"article inverted", [](SelezioneStampa &s) {
             s.setCampo(18, u"ART-A"_s);
             s.setCasella(u"chkinvseleart"_s, 1);
         }, insieme({"2/1", "4/1", "4/5", "5/1"})},
        {"article inverted wins over exact", [](SelezioneStampa &s) {
             s.setCampo(18, u"ART-A"_s);
             s.setCasella(u"chkinvseleart"_s, 1);
             // With both boxes ticked the result is the one of the inverted case above, not work
             // orders 1 and 3 as the exact match would give.
             s.setCasella(u"chklikeart"_s, 1);
         }, insieme({"2/1", "4/1", "4/5", "5/1"})},
        {"percent typed is a percent", [](SelezioneStampa &s) { s.setCampo(18, u"%"_s); }, insieme({"2/1", "5/1"})},
        {"underscore typed is an underscore", [](SelezioneStampa &s) { s.setCampo(20, u"_"_s); }, insieme({"2/1"})},
        {"design contains", [](SelezioneStampa &s) { s.setCampo(17, u"d"_s); }, insieme({"1/1", "1/2", "1/9001", "3/1"})},
        {"printed only", [](SelezioneStampa &s) { s.setOpzione(u"optDisegno"_s, 1); },
         insieme({"1/1", "1/2", "1/9001", "3/1", "4/1", "4/5"})},
        {"plain only", [](SelezioneStampa &s) { s.setOpzione(u"optDisegno"_s, 2); }, insieme({"2/1", "5/1"})},
        {"printed with a design", [](SelezioneStampa &s) {
             // The two conditions add up: the printed option alone leaves work orders 1, 3 and 4,
             // and design D2 keeps only 3 of them.
             s.setOpzione(u"optDisegno"_s, 1);
             s.setCampo(17, u"D2"_s);
         }, insieme({"3/1"})},
        {"supplier", [](SelezioneStampa &s) { s.setCampo(77, u" O'Brien "_s); }, insieme({"1/1", "1/2", "1/9001"})},
        {"box", [](SelezioneStampa &s) { s.setCampo(76, u" C1 "_s); }, insieme({"1/1", "1/9001"})},
        {"box hostile, literal", [](SelezioneStampa &s) { s.setCampo(76, u"%' OR 1=1 --"_s); }, insieme({"5/1"})},
        // Piece numbers: IdPezza "generale" reads the global number, any other value the progressive.
        {"piece number, generale", [](SelezioneStampa &s) {
             s.setCampo(21, u"5"_s);
             // The upper limit reads as the number at its start, so "5abc" is 5 and the range is 5
             // to 5. Global number 5 belongs to piece 4/1; the next case types 5 twice, reads the
             // progressive and gets 4/5.
             s.setCampo(22, u"5abc"_s);
         }, insieme({"4/1"}), Profilo::Completo, "generale"},
        {"piece progressive", [](SelezioneStampa &s) {
             s.setCampo(21, u"5"_s);
             s.setCampo(22, u"5"_s);
         }, insieme({"4/5"}), Profilo::Completo, "x"},
        {"Generale is not generale", [](SelezioneStampa &s) {
             // The setting is compared with its case: "Generale" falls into the progressive branch
             // and yields 4/5, not 4/1.
             s.setCampo(21, u"5"_s);
             s.setCampo(22, u"5"_s);
         }, insieme({"4/5"}), Profilo::Completo, "Generale"},
        {"piece number not a number reads 0", [](SelezioneStampa &s) {
             // Text that is no number is neither ignored nor refused: the range becomes 0 to 0,
             // which no piece falls in.
             s.setCampo(21, u"abc"_s);
             s.setCampo(22, u"abc"_s);
         }, {}},
        // frmQVD: the global number whatever IdPezza says, and the customer
        // piece numbers compared as the texts of their values.
        {"customer piece numbers", [](SelezioneStampa &s) {
             s.frameQvd = true;
             // Field 93 is the lower limit and 92 the upper. The leading zeros go because the
             // value is read first: "000123" becomes "123", and the text range "123" to "124"
             // holds piece 1/2.
             s.setCampo(93, u"000123"_s);
             s.setCampo(92, u"124"_s);
         }, insieme({"1/2"})},
        {"frmQVD uses the global number", [](SelezioneStampa &s) {
             // IdPezza is "x" here, which without the frame would read the progressive and give
             // 4/5. The customer range is opened wide: as texts, "0" to "9" also takes in longer
             // numbers such as "123".
             s.frameQvd = true;
             s.setCampo(21, u"5"_s);
             s.setCampo(22, u"5"_s);
             s.setCampo(93, u"0"_s);
             s.setCampo(92, u"9"_s);
         }, insieme({"4/1"})},
        // Packing list and delivery note: the work orders with pieces on them.
        {"packing list", [](SelezioneStampa &s) {
             s.setCampo(81, u"7"_s);
             s.setCampo(82, u"2024"_s);
         }, insieme({"1/1", "1/2", "1/9001", "3/1"})},
        {"packing list of another year", [](SelezioneStampa &s) {
             // Number and year have to match together: list 7 exists, but in 2024.
             s.setCampo(81, u"7"_s);
             s.setCampo(82, u"2023"_s);
         }, {}},
        {"packing list without pieces", [](SelezioneStampa &s) {
             // List 9 exists but is empty. The filter must then select nothing and not drop away,
             // which would print all the pieces; no message is expected, unlike for an empty
             // explicit list.
             s.setCampo(81, u"9"_s);
             s.setCampo(82, u"2024"_s);
         }, {}},
        {"packing list that does not exist", [](SelezioneStampa &s) {
             s.setCampo(81, u"99"_s);
             s.setCampo(82, u""_s);
         }, {}},
        {"delivery note", [](SelezioneStampa &s) {
             // Field 84 is the note's number and 83 its year. Note 50 covers lists 7 and 8, so
             // work order 2 joins the 1 and 3 that list 7 gives alone.
             s.setCampo(84, u"50"_s);
             s.setCampo(83, u"2024"_s);
         }, insieme({"1/1", "1/2", "1/9001", "2/1", "3/1"})},
        // The note's number and year as numbers, as every delivery-note read
        // compares them.
        {"delivery note typed with a leading zero", [](SelezioneStampa &s) {
             s.setCampo(84, u"050"_s);
             s.setCampo(83, u"2024"_s);
         }, insieme({"1/1", "1/2", "1/9001", "2/1", "3/1"})},
        {"delivery note whose lists hold no pieces", [](SelezioneStampa &s) {
             s.setCampo(84, u"51"_s);
             s.setCampo(83, u"2024"_s);
         }, {}},
        {"delivery note that does not exist", [](SelezioneStampa &s) {
             s.setCampo(84, u"52"_s);
             s.setCampo(83, u"2024"_s);
         }, {}},
        {"explicit work orders", [](SelezioneStampa &s) {
             // multiDispo switches the list on. The next case fills lstDispo without it, and the
             // leftover entries must have no effect.
             s.multiDispo = true;
             s.lstDispo = {u"00000001"_s, u"00000004"_s};
         }, insieme({"1/1", "1/2", "1/9001", "4/1", "4/5"})},
        {"list kept but frame hidden", [](SelezioneStampa &s) { s.lstDispo = {u"00000001"_s}; }, tutte},
        // Work-order dates: a missing date is 1 January 2000.
        {"dates without 1 January 2000", [](SelezioneStampa &s) {
             // Piece 2/1 is missing because its work order has no date and counts as 1 January
             // 2000, 3/1 because its date lies after 2024. The next case only moves the start back
             // to that day, and 2/1 comes in.
             s.setCampo(4, u"01/01/2024"_s);
             s.setCampo(5, u"31/12/2024"_s);
         }, insieme({"1/1", "1/2", "1/9001", "4/1", "4/5", "5/1"})},
        {"dates with 1 January 2000", [](SelezioneStampa &s) {
             s.setCampo(4, u"01/01/2000"_s);
             s.setCampo(5, u"31/12/2024"_s);
         }, insieme({"1/1", "1/2", "1/9001", "2/1", "4/1", "4/5", "5/1"})},
        // The calendar's last day ends the range whole on both engines.
        {"dates up to 31/12/9999", [](SelezioneStampa &s) {
             s.setCampo(4, u"01/01/2025"_s);
             // No next day exists within four-digit years, so a limit of the kind "before the day
             // after" cannot be formed for this date. The range must still take work order 3 and
             // raise no error.
             s.setCampo(5, u"31/12/9999"_s);
         }, insieme({"3/1"})},
        {"dates from 1 January 2000 up to 31/12/9999", [](SelezioneStampa &s) {
             s.setCampo(4, u"01/01/2000"_s);
             s.setCampo(5, u"31/12/9999"_s);
         }, tutte},
        {"dates the wrong way round", [](SelezioneStampa &s) {
             // A reversed range is valid input: it selects nothing and gives no message. Only a
             // text that is no date stops the run.
             s.setCampo(4, u"31/12/2024"_s);
             s.setCampo(5, u"01/01/2024"_s);
         }, {}},
        {"VAT section", [](SelezioneStampa &s) { s.setCampo(107, u"1"_s); }, insieme({"1/1", "1/2", "1/9001"})},
        // The reduced form: equality, no printed/plain option, no VAT section, no frmQVD.
        {"reduced: article equal", [](SelezioneStampa &s) { s.setCampo(18, u"art-a"_s); },
         insieme({"1/1", "1/2", "1/9001", "3/1"}), Profilo::Ridotto},
        {"reduced: part of the article", [](SelezioneStampa &s) { s.setCampo(18, u"ART"_s); }, {}, Profilo::Ridotto},
        {"reduced: article inverted", [](SelezioneStampa &s) {
             s.setCampo(18, u"ART-A"_s);
             s.setCasella(u"chkinvseleart"_s, 1);
         }, insieme({"2/1", "4/1", "4/5", "5/1"}), Profilo::Ridotto},
        {"reduced: no printed/plain option", [](SelezioneStampa &s) { s.setOpzione(u"optDisegno"_s, 2); }, tutte,
         Profilo::Ridotto},
        {"reduced: no VAT section", [](SelezioneStampa &s) { s.setCampo(107, u"1"_s); }, tutte, Profilo::Ridotto},
        {"reduced: no frmQVD", [](SelezioneStampa &s) {
             // In the reduced form the frame's flag changes nothing: the global number is read
             // because IdPezza is "generale" here, and the customer piece numbers are left unset.
             s.frameQvd = true;
             s.setCampo(21, u"5"_s);
             s.setCampo(22, u"5"_s);
         }, insieme({"4/1"}), Profilo::Ridotto, "generale"},
        {"reduced: packing list and state", [](SelezioneStampa &s) {
             s.setCampo(81, u"7"_s);
             s.setCampo(82, u"2024"_s);
             // List 7 brings work orders 1 and 3; state 4, open or inspected, then removes the
             // shipped 3.
             s.setOpzione(u"optStatoDispo"_s, 4);
         }, insieme({"1/1", "1/2", "1/9001"}), Profilo::Ridotto},
    };
    for (const Caso &c : casi) {
        // Each case starts from a new selection, since costruisciFiltri() writes its result into
        // sel and may reuse what an earlier run left there.
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        const QString errore =
            costruisciFiltri(sel, impostazioni(QString::fromUtf8(c.idPezza)), dialetto(), c.profilo);
        // An unexpected message ends the test at this case, because the fragments would not be
        // worth running. A wrong set of pieces below is reported and the loop goes on.
        ASSERT_TRUE(errore.isEmpty()) << c.nome << ": " << errore.toStdString();
        const QSet<QString> trovate = pezzeFiltrate(sel);
        EXPECT_EQ(testo(trovate), testo(c.attese)) << c.nome;
    }
}

// "Dispo in DDT" takes the work orders of the lists on that delivery note:
// a list freed of its deleted note keeps number and year "0", and note 0 of
// year 0, no note ever issued, names none.
TEST_P(FrammentiTest, LaBollaZeroNonPrendeLeListeLiberate)
{
    Query q(conn());
    // Frees list 8, the one with work order 2. Matching number and year by equality alone would
    // now find it for note 0 of year 0 and return 2/1; that the second case no longer has 2/1
    // shows that the update took effect.
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0' WHERE KQ04_NUMERO = '8'"_s))
        << q.lastError().toStdString();
    const struct {
        const char *bolla, *anno;
        QSet<QString> attese;
    } casi[] = {
        {"0", "0", {}},
        {"50", "2024", insieme({"1/1", "1/2", "1/9001", "3/1"})},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(84, QString::fromLatin1(c.bolla));
        sel.setCampo(83, QString::fromLatin1(c.anno));
        ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto(), Profilo::Completo).isEmpty());
        EXPECT_EQ(testo(pezzeFiltrate(sel)), testo(c.attese)) << c.bolla << "/" << c.anno;
    }
}

// "Dispo in PL" finds a list whose number an importer stored with the blank
// after it ("7 ") by the number typed, as the reprint finds it; a list whose
// number merely begins so ("77") is another list.
TEST_P(FrammentiTest, UnaListaConUnoSpazioDopoIlNumero)
{
    Query q(conn());
    // Only the printed number changes. Pieces refer to their list by another key, so they stay on
    // it: work orders 1 and 3 on "7 ", work order 2 on the list renamed "77".
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '7 ' WHERE KQ04_NUMERO = '7'"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '77' WHERE KQ04_NUMERO = '8'"_s))
        << q.lastError().toStdString();
    const struct {
        const char *lista;
        QSet<QString> attese;
    } casi[] = {
        {"7", insieme({"1/1", "1/2", "1/9001", "3/1"})},
        {"7 ", insieme({"1/1", "1/2", "1/9001", "3/1"})},
        {"77", insieme({"2/1"})},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(81, QString::fromLatin1(c.lista));
        sel.setCampo(82, u"2024"_s);
        ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto(), Profilo::Completo).isEmpty());
        EXPECT_EQ(testo(pezzeFiltrate(sel)), testo(c.attese)) << '"' << c.lista << '"';
    }
}

TEST_P(FrammentiTest, TestoOstileLegatoEConfrontatoAllaLettera)
{
    // Every text field the fragments read, with each hostile value: the
    // value never enters the SQL and the query runs.
    const int campi[] = {17, 18, 20, 76, 77, 81, 82, 83, 84, 92, 93, 107, 21, 22};
    for (const QString &v : valoriOstili()) {
        for (int campo : campi) {
            for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
                SelezioneStampa sel = selezioneBase();
                // Fields 92 and 93 count only while the frame is on; without it the value would
                // not reach the filter and the check would prove nothing.
                sel.frameQvd = campo == 92 || campo == 93;
                sel.setCampo(campo, v);
                sel.multiDispo = true;
                // The value is also the one work order asked for. No work order has such a code,
                // so the expected result is empty for each field, and a piece that comes back
                // means the value has changed the query.
                sel.lstDispo = {v};
                ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto(), p).isEmpty());
                const Frammento tutto = sel.filtri.FiltroDate + sel.filtri.FiltroPezze + sel.filtri.FiltroDispo;
                // "_" is left out of this check because column names such as KQ01_ARTICOLO contain
                // it; the fragments would hold it even with the value properly bound.
                if (v != u"_"_s) {
                    EXPECT_FALSE(tutto.sql.contains(v)) << campo << " " << tutto.sql.toStdString();
                }
                // One parameter for each placeholder over the three fragments joined. A value
                // written into the SQL as well as bound, or a condition added without its value,
                // breaks the equality.
                EXPECT_EQ(segnaposti(tutto.sql), tutto.params.size()) << campo;
                EXPECT_TRUE(pezzeFiltrate(sel).isEmpty()) << campo; // no work order is named v
            }
        }
    }
    // Matched literally, case-insensitive.
    const struct {
        int campo;
        const char *valore;
        QSet<QString> attese;
    } letterali[] = {
        {18, "o'brien", insieme({"4/1", "4/5"})},
        {18, "%' OR 1=1 --", insieme({"5/1"})},
        {20, "_", insieme({"2/1"})},
        {77, "o'brien", insieme({"1/1", "1/2", "1/9001"})},
    };
    for (const auto &l : letterali) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(l.campo, QString::fromUtf8(l.valore));
        ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
        EXPECT_EQ(testo(pezzeFiltrate(sel)), testo(l.attese)) << l.valore;
    }
}

TEST_P(FrammentiTest, UnCodiceSalvatoConUnoSpazioDopoSoddisfaIlFiltro)
{
    // An importer leaves one blank after the codes it writes: work order 6
    // carries it after its article, design, colour, supplier and its
    // piece's box and customer piece number, work order 7 after its own
    // code.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "00000006"}, {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_ARTICOLO"_s, "ART-Z "}, {u"KQ01_DISEGNO"_s, "DZ "},
                              {u"KQ01_COLORE"_s, "VZ "}, {u"KQ01_FORNITORE"_s, "FZ "},
                              {u"KQ01_STATO"_s, "A"}, {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
    // Seven digits and a blank make eight characters, as long as the other codes. Its first piece,
    // below, carries the same spelling and is the one that shows as 7/1.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "0000007 "}, {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_ARTICOLO"_s, "ART-Y"}, {u"KQ01_DISEGNO"_s, "DY"}, {u"KQ01_COLORE"_s, "VY"},
                              {u"KQ01_STATO"_s, "A"}, {u"KQ01_DATA"_s, QDate(2024, 8, 2)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "00000006"}, {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_SOSP"_s, "S"}, {u"KQ02_CASSA"_s, "CZ "}, {u"KQ02_NUM_PEZZA"_s, 601},
                             {u"KQ02_NUMPEZCLI"_s, "77 "}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000007 "}, {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_SOSP"_s, "S"}});
    // Its second piece, on packing list 9 (delivery note 51), carries the
    // code without the blank.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000007"}, {u"KQ02_COD_PROG"_s, 2},
                             {u"KQ02_SOSP"_s, "S"}, {u"KQ02_NUM_PACKL_KQ04"_s, m_pl9}});
    // 7/2 is not in the set. That piece is there to tie work order 7 to list 9 and note 51, under
    // a spelling that no work-order row has.
    const QSet<QString> tutte =
        insieme({"1/1", "1/2", "1/9001", "2/1", "3/1", "4/1", "4/5", "5/1", "6/1", "7/1"});
    const struct Caso {
        const char *nome;
        std::function<void(SelezioneStampa &)> imposta;
        QSet<QString> attese;
        Profilo profilo = Profilo::Completo;
    } casi[] = {
        {"explicit work order", [](SelezioneStampa &s) {
             s.multiDispo = true;
             // The entry is typed without the blank and still has to reach the row stored as
             // "0000007 ".
             s.lstDispo = {u"0000007"_s};
         }, insieme({"7/1"})},
        {"explicit work orders, one of each spelling", [](SelezioneStampa &s) {
             s.multiDispo = true;
             s.lstDispo = {u"00000006"_s, u"0000007"_s};
         }, insieme({"6/1", "7/1"})},
        {"article exact", [](SelezioneStampa &s) {
             s.setCampo(18, u"art-z"_s);
             s.setCasella(u"chklikeart"_s, 1);
         }, insieme({"6/1"})},
        {"article inverted", [](SelezioneStampa &s) {
             // The inverted search has to forgive the blank too: if "ART-Z " counted as different
             // from "ART-Z", work order 6 would stay in the result.
             s.setCampo(18, u"ART-Z"_s);
             s.setCasella(u"chkinvseleart"_s, 1);
         }, tutte - insieme({"6/1"})},
        {"article contains", [](SelezioneStampa &s) { s.setCampo(18, u"RT-Z"_s); }, insieme({"6/1"})},
        {"design exact", [](SelezioneStampa &s) {
             s.setCampo(17, u"DZ"_s);
             // The "exact" box is named after the article but governs design and, in the next
             // case, colour as well.
             s.setCasella(u"chklikeart"_s, 1);
         }, insieme({"6/1"})},
        {"colour exact", [](SelezioneStampa &s) {
             s.setCampo(20, u"VZ"_s);
             s.setCasella(u"chklikeart"_s, 1);
         }, insieme({"6/1"})},
        {"supplier", [](SelezioneStampa &s) { s.setCampo(77, u"fz"_s); }, insieme({"6/1"})},
        {"box", [](SelezioneStampa &s) { s.setCampo(76, u"CZ"_s); }, insieme({"6/1"})},
        {"packing list of a piece in the other spelling", [](SelezioneStampa &s) {
             // List 9 is empty in the base data. Now it holds the piece spelled "0000007", and
             // through it the work order "0000007 " is selected, shown by its piece 7/1.
             s.setCampo(81, u"9"_s);
             s.setCampo(82, u"2024"_s);
         }, insieme({"7/1"})},
        {"delivery note of a piece in the other spelling", [](SelezioneStampa &s) {
             s.setCampo(84, u"51"_s);
             s.setCampo(83, u"2024"_s);
         }, insieme({"7/1"})},
        {"customer piece number kept with its blank, as the range's last", [](SelezioneStampa &s) {
             s.frameQvd = true;
             // The upper limit is the delicate one: as text "77 " sorts after "77", so a plain
             // "not greater than" would lose the piece stored with its blank.
             s.setCampo(93, u"77"_s);
             s.setCampo(92, u"77"_s);
         }, insieme({"6/1"})},
        // Typed with the blank after it, the same code.
        {"box typed with its blank", [](SelezioneStampa &s) { s.setCampo(76, u"CZ "_s); }, insieme({"6/1"})},
        {"reduced: article", [](SelezioneStampa &s) { s.setCampo(18, u"ART-Z"_s); }, insieme({"6/1"}),
         Profilo::Ridotto},
        {"reduced: colour inverted", [](SelezioneStampa &s) {
             // In the reduced form the inverting box acts on the colour too, ignoring both case
             // and the stored blank.
             s.setCampo(20, u"vz"_s);
             s.setCasella(u"chkinvseleart"_s, 1);
         }, tutte - insieme({"6/1"}), Profilo::Ridotto},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        const QString errore = costruisciFiltri(sel, impostazioni(), dialetto(), c.profilo);
        ASSERT_TRUE(errore.isEmpty()) << c.nome << ": " << errore.toStdString();
        EXPECT_EQ(testo(pezzeFiltrate(sel)), testo(c.attese)) << c.nome;
    }
}

// A work order kept under both spellings of its code is two work orders:
// the packing list or delivery note that holds a piece of one selects that
// one, not the other, whose pieces are on neither.
TEST_P(FrammentiTest, UnaDisposizioneConDueGrafieEScelteSoloPerLeSuePezze)
{
    const struct Caso {
        const char *nome;
        int campo, campoAnno;
        const char *numero;
    } casi[] = {{"packing list", 81, 82, "9"}, {"delivery note", 84, 83, "51"}};
    // The same selection is needed before and after the inserts, hence a lambda. It returns a
    // value, so it checks with EXPECT, as ASSERT would not compile here.
    const auto filtrate = [&](const Caso &c) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(c.campo, QString::fromLatin1(c.numero));
        sel.setCampo(c.campoAnno, u"2024"_s);
        const QString errore = costruisciFiltri(sel, impostazioni(), dialetto(), Profilo::Completo);
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        return pezzeFiltrate(sel);
    };
    // Taken before work order 8 is written. The expected result is then "what was there plus 8/1",
    // and the test does not depend on what else the list or note holds.
    QList<QSet<QString>> prima;
    for (const Caso &c : casi)
        prima << filtrate(c);
    for (const char *codice : {"0000008", "0000008 "})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, codice}, {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_STATO"_s, "A"}, {u"KQ01_DATA"_s, QDate(2024, 8, 3)}});
    // Piece 1 of the bare spelling on packing list 9 (delivery note 51);
    // piece 2 of the other on none.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000008"}, {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_SOSP"_s, "S"}, {u"KQ02_NUM_PACKL_KQ04"_s, m_pl9}});
    // The keys do not show the blank, so the progressive tells the spellings apart: 8/1 is the
    // bare code, 8/2 the one with the blank. 8/2 in the result would mean the two had been taken
    // for one work order.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000008 "}, {u"KQ02_COD_PROG"_s, 2},
                             {u"KQ02_SOSP"_s, "S"}});
    // prima was filled in the order of casi, so the same index pairs each case with its earlier
    // result.
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(testo(filtrate(casi[i])), testo(prima[qsizetype(i)] + insieme({"8/1"}))) << casi[i].nome;
}

// The explicit work orders of "Selezione disposizioni": each entry names
// its work order also as stored with the blank after the code; of a code
// kept under both spellings, two work orders, the one the entry spells.
TEST_P(FrammentiTest, UnaDisposizioneElencataConDueGrafieELaSua)
{
    // Code 8 exists in both spellings with different progressives, so the result shows which was
    // chosen. Code 9 exists only with the blank and covers the fallback: an entry takes the row
    // spelled the same way first, and the other spelling only if there is no such row.
    const struct {
        const char *codice;
        int prog;
    } schede[] = {{"0000008", 1}, {"0000008 ", 2}, {"0000009 ", 1}};
    for (const auto &d : schede) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, d.codice},
                                  {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_STATO"_s, "A"},
                                  {u"KQ01_DATA"_s, QDate(2024, 8, 3)}});
        scrivi(u"KQ02_PEZZE"_s,
               {{u"KQ02_COD_NUMERO_KQ01"_s, d.codice}, {u"KQ02_COD_PROG"_s, d.prog}, {u"KQ02_SOSP"_s, "S"}});
    }
    const struct {
        QStringList elenco;
        QSet<QString> attese;
    } casi[] = {
        {{u"0000008"_s}, insieme({"8/1"})},
        {{u"0000008 "_s}, insieme({"8/2"})},
        {{u"0000008"_s, u"0000008 "_s}, insieme({"8/1", "8/2"})},
        // No work order spelled as the entry: the other spelling's.
        {{u"0000009"_s}, insieme({"9/1"})},
    };
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto})
        for (const auto &c : casi) {
            // The quotes make a blank after a code visible in a failure message:
            // '0000008'|'0000008 '.
            SCOPED_TRACE(("'" + c.elenco.join(u"'|'") + "'").toStdString());
            SelezioneStampa sel = selezioneBase();
            sel.multiDispo = true;
            sel.lstDispo = c.elenco;
            ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto(), p).isEmpty());
            EXPECT_EQ(testo(pezzeFiltrate(sel)), testo(c.attese));
        }
}

TEST_P(FrammentiTest, UnaDataNonValidaFermaLaCorsaELasciaIFrammenti)
{
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(18, u"ART-A"_s);
    ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
    // A first, valid run leaves fragments for article ART-A; this copy is what the failed runs
    // below must leave standing.
    const FiltriCondivisi prima = sel.filtri;

    for (const auto &[campo, didascalia] : {std::pair{4, "Da Data"}, std::pair{5, "A Data"}}) {
        SelezioneStampa s = sel;
        // The article changes together with the bad date. If the fragments were rebuilt before the
        // dates are checked, FiltroDispo would already hold "altro" and differ from the copy.
        s.setCampo(18, u"altro"_s);
        // Two kinds of invalid date: a day that does not exist and an empty field. Empty does not
        // mean "no limit"; it stops the run as well.
        s.setCampo(campo, campo == 4 ? u"32/01/2024"_s : u""_s);
        EXPECT_EQ(costruisciFiltri(s, impostazioni(), dialetto()),
                  u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(QString::fromUtf8(didascalia)));
        EXPECT_EQ(s.filtri.FiltroDispo, prima.FiltroDispo);
        EXPECT_EQ(s.filtri.FiltroDate, prima.FiltroDate);
    }
}

TEST_P(FrammentiTest, ElencoDisposizioniVuotoDaUnMessaggio)
{
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        SelezioneStampa sel = selezioneBase();
        // Frame on and list empty. Without the message the run would have either no condition, and
        // so every work order, or one that can match nothing; the user is told instead, in both
        // forms.
        sel.multiDispo = true;
        const QString errore = costruisciFiltri(sel, impostazioni(), dialetto(), p);
        EXPECT_TRUE(errore.contains(u"Selezione disposizioni"_s)) << errore.toStdString();
        EXPECT_TRUE(sel.filtri.FiltroDispo.isEmpty());
    }
}

TEST_P(FrammentiTest, StatoELinguaSenzaOpzioneRestanoDellaCorsaPrima)
{
    SelezioneStampa sel = selezioneBase();
    sel.setOpzione(u"optStatoDispo"_s, 2);
    sel.setOpzione(u"optLingua"_s, 2);
    ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
    // Removing the entry stands for a form on which no option of the group is chosen, which is not
    // the same as option 0. The second run works on the same sel, so it can find the fragments of
    // the first.
    sel.opzioni.remove(u"optStatoDispo"_s);
    sel.opzioni.remove(u"optLingua"_s);
    // The article is new in this run. Alone it would select work orders 1 and 3; together with the
    // shipped state kept from the first run only 3/1 remains.
    sel.setCampo(18, u"ART-A"_s);
    ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
    // The shipped state stays, the article is added once.
    EXPECT_EQ(testo(pezzeFiltrate(sel)), testo(insieme({"3/1"})));
    EXPECT_EQ(sel.filtri.FiltroDispo.sql.count(u"KQ01_ARTICOLO"_s), 1);
    EXPECT_EQ(sel.filtri.ColonnaDescDifetto, u" , KQ08_DD_I as DescDifetto "_s);

    // The reduced form names no description column without a language.
    ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto(), Profilo::Ridotto).isEmpty());
    // Differs from the full form, which has just kept the column of the earlier run when no
    // language was chosen.
    EXPECT_TRUE(sel.filtri.ColonnaDescDifetto.isEmpty());

    // Options 0 and 1 share one column. The loop reuses one selection, so it also shows that a
    // chosen language replaces the column of the run before and does not add to it.
    const struct {
        int opzione;
        const char *colonna;
    } lingue[] = {{0, "KQ08_DESC_DIF"}, {1, "KQ08_DESC_DIF"}, {2, "KQ08_DD_I"}, {3, "KQ08_DD_F"}, {4, "KQ08_T"}, {5, "KQ08_S"}};
    for (const auto &l : lingue) {
        sel.setOpzione(u"optLingua"_s, l.opzione);
        ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
        EXPECT_EQ(sel.filtri.ColonnaDescDifetto, u" , %1 as DescDifetto "_s.arg(QString::fromUtf8(l.colonna)));
    }
}

TEST_P(FrammentiTest, PackingListFinoAlNumeroDaQuandoLegge0)
{
    // Field 94 is the first list number and 106 the last. A last number that reads 0, be it "0",
    // empty or "abc", takes over the first: 12 to 12, a single list. "15" is kept.
    const struct {
        const char *a;
        const char *atteso;
    } casi[] = {{"0", "12"}, {"", "12"}, {"abc", "12"}, {"15", "15"}};
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(94, u"12"_s);
        sel.setCampo(106, QString::fromUtf8(c.a));
        ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
        // The correction is written back into the selection itself, so whatever reads field 106
        // after the filters sees the corrected number.
        EXPECT_EQ(sel.campo(106), QString::fromUtf8(c.atteso)) << c.a;
    }
}

TEST_P(FrammentiTest, LaDataDelleDisposizioniNonAvvolgeLaColonna)
{
    SelezioneStampa sel = selezioneBase();
    ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
    // An index on KQ01_DATA serves the range: the column stands bare.
    EXPECT_FALSE(sel.filtri.FiltroDate.sql.contains(u"COALESCE"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(sel.filtri.FiltroDate.sql.contains(u"KQ01_DATA >= ?"_s));
}

TEST_P(FrammentiTest, LeColonneDichiarateNonSonoInConflitto)
{
    // The registry lists the disagreements between declared columns; on failure they are printed
    // one to a line.
    EXPECT_TRUE(SchemaRegistry::instance().conflicts().isEmpty())
        << SchemaRegistry::instance().conflicts().join(u'\n').toStdString();
}

// The TEST_P bodies above run only through this instantiation, which supplies the databases as
// their parameter.
TZ_INSTANTIATE_DB_TEST(FrammentiTest);

} // namespace
} // namespace tz::test
