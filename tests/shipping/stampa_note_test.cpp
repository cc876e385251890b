// The print form's switches on the notes and customer-piece lists: their
// column headings are value fields, which the form's caption changes do not
// reach; only its texts and the points marker do.
#include "reports/packinglist/actpldorvamadre.h"
#include "reports/packinglist/actpldorvanote.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"

#include "../reports/fixturepl.h"

#include <gtest/gtest.h>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;

TEST(InterruttoriNotePL, LeCaptionDelModuloNonRaggiungonoLeIntestazioni)
{
    const struct {
        const char *caso;
        std::vector<const char *> caselle;
        int lingua;
        std::vector<std::pair<const char *, const char *>> attesi; // first heading's text
    } casi[] = {
        // Points per square metre are no mode of these lists: the headings
        // stay those of the defect counts.
        {"punti al metro quadro", {"ChkPTQ"}, 0,
         {{"lblINT16", "P\\l"}, {"lblINT19", "C\\c"}, {"lblINT8", "DIFETTI (FAULTS)"},
          {"Field277", "Difetti (faults) / 100 mt"}}},
        {"punti al metro quadro in inglese", {"ChkPTQ"}, 1, {{"Field277", "Difetti (faults) / 100 mt"}}},
        // Points per metre: the heading writes the points captions itself.
        {"punti al metro", {"ChkPT"}, 0,
         {{"lblINT16", "1"}, {"lblINT8", "PUNTI (points)"}, {"Field277", "Punti (points) / 100 mt"}}},
        {"partita", {"chkVarnelli"}, 0, {{"lblINT3", "N° pezza produttore (Manufacturer Piece N°)"}}},
    };
    for (const bool madre : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.caso) + (madre ? " (pz cliente)" : " (note)"));
            ControlliPL f = ControlliPL::allApertura();
            f.mostra(u"opDORVA(0)"_s);
            f.setTab(2);
            for (const char *b : c.caselle)
                f.setBox(QString::fromLatin1(b), 1);
            EsecuzionePL e(2);
            if (madre)
                e.layout = std::make_unique<reports::packinglist::ActPLDorvaMadre>();
            else
                e.layout = std::make_unique<reports::packinglist::ActPLDorvaNote>();
            applicaSecondoGruppoPL(*e.layout, f);
            OpzioniFixturePL o;
            o.lingua = c.lingua;
            e.esegui({}, o);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(QString::fromLatin1(controllo)).value(0), QString::fromUtf8(atteso)) << controllo;
        }
}

} // namespace
} // namespace tz::pl

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;

// The column boxes "Bagno" and "Scelta" take the notes list's dye-lot totals
// away, by the box of the side in front and only while the "Nascondi"
// frames show.
TEST(InterruttoriNotePL, ColonneBagnoEScelta)
{
    const struct {
        const char *caso;
        int tab;
        const char *casella;
        bool riquadri;
        bool piedeBagno;
    } casi[] = {
        {"Bagno", 2, "OPPRO(25)", true, false},
        {"Scelta", 2, "OPPRO(1)", true, false},
        {"Bagno in ristampa", 3, "OPPROb(25)", true, false},
        {"Bagno del davanti stampando dalla ristampa", 3, "OPPRO(25)", true, true},
        {"Bagno con i riquadri nascosti", 2, "OPPRO(25)", false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s, c.riquadri);
        f.mostra(u"opDORVA(1)"_s, c.riquadri);
        f.setTab(c.tab);
        f.setBox(QString::fromLatin1(c.casella), 1);
        EsecuzionePL e(c.tab);
        e.layout = std::make_unique<reports::packinglist::ActPLDorvaNote>();
        applicaSecondoGruppoPL(*e.layout, f);
        e.esegui();
        EXPECT_EQ(!e.t(u"Field262"_s).isEmpty(), c.piedeBagno);
        EXPECT_FALSE(e.t(u"Field291"_s).isEmpty());
    }
}

} // namespace
} // namespace tz::pl
