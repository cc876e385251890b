/*
 * Seeds the test database through the same record writer for each table, then hands out forms
 * whose printing, layouts and question dialog are replaced by recorders the tests can read. The
 * base set-up and the registration come first, then the layout file, the rows and the question
 * hook, and tear-down takes the hook away again. Forms borrow the layout and the printer surfaces
 * from the fixture, so they must be gone before it is, and before a repeated set-up. The reading
 * helpers turn stored values and list rows into plain text to compare.
 */
#pragma once
// The piece maintenance form against the database: work order 2600007 with
// its pieces and defects, one recording surface per printer, the form
// opened as the office opens it.
#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmsetupadmin.h"
#include "pieces/editcampi.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "pieces/frmmanut.h"
#include "pieces/piecesarea.h"
#include "pieces/ristampaetichette.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "core/coreschema.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tz::pieces::manut_test {

using namespace Qt::StringLiterals;


// ------------------------------------------------------------ the database

inline void frmManutRegistra()
{
    registerCoreArea();
    registerQualityArea();
    labels::registerLabelsArea();
    registerStationArea();
    registerShippingArea();
    registerWorkordersArea();
    registerPiecesArea();
}

inline const QString kFrmManutDispo = u"2600007"_s;

// One recording surface per printer key; a new document after each end.
struct FrmManutStampanti {
    QMap<QString, std::shared_ptr<draw::RecordingCanvas>> canvas;
    QMap<QString, std::shared_ptr<labels::PrinterObject>> superfici;

    // The canvas is made once per key and kept, while the printer object is replaced as soon as it
    // has ended, so pages of successive documents gather on one canvas until a test assigns a
    // fresh struct. The returned pointer stays owned by the map and is good only until a later
    // call for that key replaces an ended surface.
    labels::PrinterObject *superficie(const QString &chiave)
    {
        if (!canvas.contains(chiave))
            canvas[chiave] = std::make_shared<draw::RecordingCanvas>();
        if (!superfici.contains(chiave) || superfici[chiave]->ended())
            superfici[chiave] = std::make_shared<labels::PrinterObject>(*canvas[chiave]);
        return superfici[chiave].get();
    }
    // The texts of each page of a printer, joined with "|".
    QStringList pagine(const QString &chiave) const
    {
        QStringList out;
        if (!canvas.contains(chiave))
            return out;
        // A page without text still gives an empty entry, so the list keeps the page count; blank
        // texts are dropped. A label of piece 3 reads "Layout1|3|BUC|0,50|NOD".
        for (const draw::Page &p : canvas[chiave]->pages()) {
            QStringList t;
            for (const draw::Item &i : p.items)
                if (i.kind == draw::Item::Kind::Text && !i.text.trimmed().isEmpty())
                    t << i.text.trimmed();
            out << t.join(u"|"_s);
        }
        return out;
    }
};

class FrmManutDb : public test::DbTest {
protected:
    // One test calls TearDown and SetUp again in mid-run, so this must be repeatable. The recorded
    // questions, prompts and pages are not reset here; such a test clears them itself.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&frmManutRegistra);
        QByteArray ini;
        // Only slots 1 and 3 get a section, so the tests can tell used label boxes (indexes 0 and
        // 2) from the unused ones.
        for (int n : {1, 3}) {
            ini += "[Etichetta" + QByteArray::number(n) + "]\r\nNome=Cartellino " + QByteArray::number(n)
                   + "\r\nFontName=Arial\r\nLabel01=10 00100 00100 Layout" + QByteArray::number(n)
                   + "\r\nDimFontCamp=10\r\nCampoP_XX10=1000\r\nCampoP_YY10=1000\r\n"
                     "StampaDif=SI\r\nStampaDifYY=3000\r\nDifDiXX=100\r\nDifBOXX=2000\r\n";
        }
        m_folder->write(u"QzMagaEtic.ini"_s, ini);
        m_layout = std::make_unique<labels::LayoutFile>(m_folder->file(u"QzMagaEtic.ini"_s));
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, kFrmManutDispo}, {u"KQ01_CLIENTE"_s, u"123"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART5"_s}, {u"KQ01_MT_CARICO"_s, Amount(500)}});
        // Customer 999 gets no row in KQ12_CLINORM, unlike 123 below, which is what leads to the
        // message about a missing customer.
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600008"_s}, {u"KQ01_CLIENTE"_s, u"999"_s}});
        int numero = 701;
        // Global numbers run on in this order: 3 has 701, 7001 has 702 and 9002 has 703. With 98
        // gross, 100 declared and an allowance of 1, the form derives 2, 2 and 1,0204 (1 / 98 *
        // 100). Only 7001 is suspended, and it gets no defects.
        for (int p : {3, 7001, 9002}) {
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kFrmManutDispo}, {u"KQ02_COD_PROG"_s, Amount(p)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(numero++)}, {u"KQ02_MT_LORDI"_s, Amount(98)},
                                     {u"KQ02_MT_DICHIAR"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(1)},
                                     {u"KQ02_SOSP"_s, p == 7001 ? u"S"_s : QString()}});
        }
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600008"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(801)}});
        difetto(3, u"BUC"_s, u"P"_s, u"10"_s);
        difetto(3, u"NOD"_s, u"M"_s, u"12.5"_s);
        difetto(9002, u"BUC"_s, u"G"_s, u"1"_s);
        scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(123)}, {u"KQ12_CodNorm_KQ11"_s, u"STD"_s}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_carte1"_s, u"1"_s},
                                 {u"KQ11_st1"_s, u"2"_s}, {u"KQ11_carte3"_s, u"3"_s}, {u"KQ11_BonP"_s, u"0.5"_s}});
        // Questions of this dialog land in their own list, apart from the prompt's messages, and
        // are answered with 0 at once so that no test waits for a user.
        impostaMostraDomanda([this](const RichiestaDomanda &r) {
            domande << r.domanda;
            return int16_t(0);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be cleared before the object goes, or a later
        // question would call into a destroyed one.
        impostaMostraDomanda({});
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
        // or set-up runs on.
        ASSERT_TRUE(r.ok) << tabella.toStdString() << ": " << r.error.toStdString();
    }
    // The end is the start plus one metre, so "12.5" is stored as 12.5 to 13.5. The start must be
    // readable as a number, since the result is dereferenced unchecked.
    void difetto(int prog, const QString &codice, const QString &taglia, const QString &da)
    {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kFrmManutDispo}, {u"KQ03_COD_PROG"_s, Amount(prog)},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice}, {u"KQ03_DIMENSIONE"_s, taglia},
                                   {u"KQ03_DA_METRI"_s, *regional::readTypedAmount(da)},
                                   {u"KQ03_A_METRI"_s, *regional::readTypedAmount(da) + Amount(1)},
                                   {u"KQ03_DIFORDA"_s, Amount(0)}, {u"KQ03_DIFORA"_s, Amount(150)}});
    }
    QString valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        if (!q.exec(sql, p) || !q.next())
            return u"<none>"_s;
        return q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0));
    }
    // The column name is joined into the statement because names cannot be bound, so pass literals
    // only. Rows under the work order's spelling with a trailing blank are not found here.
    QString pezza(int prog, const QString &colonna)
    {
        return valore(u"SELECT "_s + colonna + u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                      {kFrmManutDispo, Amount(prog)});
    }
    std::unique_ptr<FrmManut> forma()
    {
        auto f = std::make_unique<FrmManut>(conn());
        AgganciManut a;
        a.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
        // Pages are filed under the key itself, such as "Stamp002", not under the "P-" printer
        // name made above.
        a.superficie = [this](const QString &k) { return stampanti.superficie(k); };
        a.layout = m_layout.get();
        f->agganci = a;
        return f;
    }
    static QStringList voci(const QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Setting the text alone does not load anything; the click does, by the same path as the
    // operator's.
    static void carica(FrmManut &f, const QString &dispo)
    {
        f.txtCampo[0]->setText(dispo);
        f.cmdTrovaDispo->click();
    }

    ScriptedPromptService prompt;
    QStringList domande;
    FrmManutStampanti stampanti;
    std::unique_ptr<labels::LayoutFile> m_layout;
};

} // namespace tz::pieces::manut_test
