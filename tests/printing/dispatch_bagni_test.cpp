// What the print form hands the dye-bath summary beside its members by
// name: the switches of its copy, the Talima captions and the selection its
// own reads repeat, values bound.
#include "printing/dispatch.h"

#include "core/formregistry.h"
#include "platform/report/report.h"
#include "reports/defects/riepbagni.h"

#include <gtest/gtest.h>

#include <string>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

TEST(DispatchBagni, SwitchesAndSelectionReachTheLayout)
{
    reports::defects::registerRiepilogoBagni();
    // With "XLS" ticked too, the standard summary's one copy is that export:
    // the layout writes none under the name left in the box. The Talima
    // summary has no such export and writes its copy all the same.
    const struct {
        const char *modulo;
        int xls;
        bool copia;
    } casi[] = {{"WJ", 0, true}, {"WJ", 1, false}, {"talima", 0, true}, {"talima", 1, true}};
    for (const auto &c : casi) {
        const char *modulo = c.modulo;
        SCOPED_TRACE(std::string(modulo) + " chkRTF " + std::to_string(c.xls));
        SelezioneStampa s;
        s.voce = u"RDF01 - stampa"_s;
        s.voceSelezionata = s.voce;
        s.setTesto(u"txtLingua"_s, u"2"_s);
        s.setCasella(u"chkRiepilogoBagni"_s, 1);
        s.setCasella(u"chkXLS"_s, 1);
        s.setCasella(u"chkRTF"_s, c.xls);
        s.setCasella(u"chkPrimetta"_s, 1);
        s.setCasella(u"chkIngl"_s, 1);
        s.setTesto(u"txtNomeFileXls7"_s, u"/dati/Bagni.xls"_s);
        s.setCampo(48, QString::fromLatin1(modulo));
        s.setCampo(49, u"rapido"_s);
        s.setCampo(57, u"-2"_s);
        QueryStampa q;
        q.origine = u" FROM KQ02_PEZZE"_s;
        q.condizione = Frammento(u"KQ01_CLIENTE = ?"_s, {DbValue(u"10' OR 1=1"_s)});
        EsitoStampa esito;
        const Esecutore e = esecutoreDi(u"RDF01"_s, Profilo::Completo, s, ImpostazioniStampe::daTabella({}), q);
        const auto l = preparaLayout(e, s, q, esito);
        ASSERT_TRUE(l) << esito.errore.toStdString();
        const auto *b = dynamic_cast<const reports::defects::ActListaRiepilogoBagni *>(l.get());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->opzioni.copiaFoglio, c.copia);
        EXPECT_EQ(b->opzioni.nomeFile, u"/dati/Bagni.xls"_s);
        EXPECT_TRUE(b->opzioni.inglese);
        EXPECT_TRUE(b->opzioni.sceltaZero);
        EXPECT_EQ(b->opzioni.lingua, u"2"_s);
        EXPECT_EQ(b->opzioni.tipoControllo, u"rapido"_s);
        EXPECT_EQ(b->opzioni.catena, u"-2"_s);
        EXPECT_EQ(b->opzioni.origine, u" FROM KQ02_PEZZE"_s);
        // The typed value stays a bound value.
        EXPECT_EQ(b->opzioni.condizione, u"KQ01_CLIENTE = ?"_s);
        ASSERT_EQ(b->opzioni.parametri.size(), 1);
        EXPECT_EQ(b->opzioni.parametri.at(0).text(), u"10' OR 1=1"_s);
    }
}

} // namespace
