// The demo's definitive list 1 printed in every print type of the full
// packing-list family, through the form's own print routine: each prints
// pages with both work orders and makes its portal copy under the list's
// name.
#include "core/convert.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Builds a throwaway demo database, finds the key of list 1 and calls SelezionaStampaPL once for
// each print type, reading the result from a recording sink. The database, the settings in
// globals() and the prompt are shared by all passes; the sink, the error list and the form's
// controls are made anew in each, so a box or document of one type can't pass for another's.
TEST(DemoStampaPL, OgniTipoDellaFamigliaStampaLaLista1)
{
    registerShippingArea();
    tz::reports::registerReportLayouts();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    const QString anno = QString::number(QDate::currentDate().year());
    // The print routine takes this key, not the number "1" the clerk sees; a zero here means no
    // such list, and nothing would be worth printing.
    const Amount id = NullInValuta(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                           "WHERE KQ04_NUMERO = '1' AND KQ04_DESTINATAR = '1005'"_s, {}, conn));
    ASSERT_FALSE(id.isZero());

    ScriptedPromptService prompt;
    for (const int tipo : {12, 14, 15, 18, 20, 21, 24, 25, 26, 28, 35, 40, 41, 55}) {
        SCOPED_TRACE(tipo);
        rpt::RecordingSink sink;
        QStringList errori;
        pl::ServiziStampaPL servizi;
        servizi.uscita = &sink;
        servizi.erroreStampa = [&](const QString &t) { errori << t; };
        pl::ControlliPL f = pl::ControlliPL::allApertura();
        f.setTab(2);
        f.selezionaOpst(tipo);
        f.setBox(u"chkDef"_s, 1);
        f.setBox(u"chkPDF"_s, 1);
        pl::SelezionaStampaPL(id, f, servizi);
        EXPECT_EQ(errori, QStringList());
        const rpt::Document *doc = sink.last(u"pdf"_s);
        ASSERT_NE(doc, nullptr) << sink.kinds().join(u',').toStdString();
        EXPECT_GE(doc->pageCount(), 2);
        // The list number is padded to six digits after the year: list 1 of 2026 gives
        // PKL2026-000001.pdf.
        EXPECT_EQ(QFileInfo(sink.calls.back().path).fileName(), u"PKL"_s + anno + u"-000001.pdf"_s);
        QString testi;
        // Text is gathered over all pages, as the two work orders may fall on different ones; the
        // newline keeps neighbouring items from joining into a false match.
        for (const auto &pagina : doc->pages)
            for (const auto &item : pagina.items)
                testi += item.text + u'\n';
        // Both work orders, by their articles.
        for (const QString &articolo : {u"GABARDINE 240"_s, u"POPELINE 120"_s})
            EXPECT_TRUE(testi.contains(articolo)) << articolo.toStdString();
    }
    // One prompt serves the whole loop, so this single check covers every type.
    EXPECT_EQ(prompt.messages().filter(u"non ancora disponibile"_s), QStringList());

    globals() = Globals{};
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz::test
