/*
 * Sets up one customer with its linked rows before each case and types an order that points at
 * them. The rows hang together by key: customer 12 leads to general record 5, to its norm N1 and
 * to its article ART'1. The helper types the same 12 and ART'1 into the form, so a key changed in
 * one place must be changed in the others too.
 */
#pragma once
// The work-order form's fills on the test database: the customer, article,
// sheet, price, party and norm look-ups and what each copies into the
// fields. Its cases are split by fill.
#include "core/argomentiform.h"
#include "core/ricerca.h"
#include "platform/regional.h"
#include "workorders/gesttarno.h"
#include "quality/clinorm.h"
#include "workorders/workorderstest.h"

namespace tz::test {

using namespace Qt::StringLiterals;

class RiempimentiDispoTest : public WorkordersDbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the rows below are written through what the fixture
        // inherits.
        WorkordersDbTest::SetUp();
        // The name is 51 characters long and the postcode has a blank on each side, so a case can
        // tell a value copied whole from one cut or trimmed.
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 5},
                                   {u"CG16_RAGSOANAG"_s, u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"_s},
                                   {u"CG16_RAGSOANAGEX"_s, u"Stabilimento di Erba"_s},
                                   {u"CG16_INDIRIZZO"_s, u"Via Milano 12"_s},
                                   {u"CG16_CAP"_s, u" 22036 "_s},
                                   {u"CG16_CITTA"_s, u"Erba"_s}});
        // Customer 12 reaches the name and address above only through code 5, and is filed under
        // the firm currently set in the globals.
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 12},
                                  {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                                  {u"CG44_FLGATTIVO"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 5}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                                   {u"KQ12_CodNorm_KQ11"_s, u"N1"_s},
                                   {u"KQ12_CLIFAT"_s, u"30"_s},
                                   {u"KQ12_Yard"_s, u"Y"_s},
                                   {u"KQ12_PREZZO"_s, Amount(1)},
                                   {u"KQ12_Lingua"_s, u"1"_s},
                                   {u"KQ12_Lingua2"_s, u"-1"_s}});
        // The apostrophe in the code would end a quoted SQL literal early, so a look-up that finds
        // this row has handled it.
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                    {u"KQ13_CODART"_s, u"ART'1"_s},
                                    {u"KQ13_DESCRIZIONE"_s, u"Raso di cotone"_s},
                                    {u"KQ13_ALTTOT"_s, u"150"_s},
                                    {u"KQ13_ALTUTI"_s, u"145"_s},
                                    {u"KQ13_ALTINT"_s, u"140"_s},
                                    {u"KQ13_DISEGNO"_s, u"D9"_s},
                                    {u"KQ13_ARTCLI"_s, u""_s},
                                    {u"KQ13_VARCLI"_s, u"VC"_s},
                                    {u"KQ13_MTL"_s, Amount(210)},
                                    {u"KQ13_franchigia"_s, Amount(0)},
                                    {u"KQ13_limitefran"_s, Amount(3)},
                                    {u"KQ13_TEST1"_s, u"T1"_s},
                                    {u"KQ13_TEST12"_s, u"T12"_s},
                                    {u"KQ13_PREZZO"_s, Amount(2)},
                                    {u"KQ13_NOTEZERIRAD"_s, u"attenzione"_s}});
    }
    // An order being typed: customer 12, the article code and a few fields of its own.
    static void ordine(GestTarno &g)
    {
        // The eight fields set in the loop start as "prima", so a case can tell a field that a
        // fill overwrote from one it left alone.
        g.apri();
        g.setCampo(1, u"12"_s);
        g.setCampo(5, u"ART'1"_s);
        for (int i : {6, 7, 11, 19, 22, 23, 70, 71})
            g.setCampo(i, u"prima"_s);
    }
};

} // namespace tz::test
