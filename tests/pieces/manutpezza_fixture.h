/*
 * Prepares a database and label layouts for each ManutDb test, with helpers to write rows and read
 * them back. SetUp registers the areas through manutRegistra, writes the layout file and then
 * inserts one work order with its pieces, defects and norm. A test passes a ManutStampanti to
 * agganci, runs an operation of the form with the returned hooks and reads the drawn pages back
 * with pagine. The hooks point into the fixture and the ManutStampanti, so both must outlive them.
 */
#pragma once
// The piece maintenance form's logic on the database: work order 2600001
// with three pieces and their defects, the customer's parameters and norm,
// a label layout file, one recording surface per printer key.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "pieces/manutpezza.h"
#include "pieces/piecesarea.h"
#include "pieces/ristampaetichette.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/printers.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/defects/riep1_difetti.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tz::pieces::manut_db_test {

using namespace Qt::StringLiterals;
using draw::Item;

inline void manutRegistra()
{
    registerCoreArea();
    registerQualityArea();
    labels::registerLabelsArea();
    registerStationArea();
    registerShippingArea();
    registerWorkordersArea();
    registerPiecesArea();
}

// Written without a trailing blank. Tests append one to get the other spelling of the same number.
inline const QString kManutDispo = u"2600001"_s;

// One recording surface per printer key; a new document after each end.
struct ManutStampanti {
    // One canvas serves every document of its key, also after the printer object on it was
    // replaced.
    QMap<QString, std::shared_ptr<draw::RecordingCanvas>> canvas;
    // Each object draws on the canvas of its key by reference, so this map stands after canvas and
    // is destroyed first.
    QMap<QString, std::shared_ptr<labels::PrinterObject>> superfici;

    labels::PrinterObject *superficie(const QString &chiave)
    {
        if (!canvas.contains(chiave))
            canvas[chiave] = std::make_shared<draw::RecordingCanvas>();
        // contains is asked first because operator[] would insert a null pointer for an unknown
        // key. Replacing an ended object makes a pointer handed out for it earlier stale.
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
        // A page without text still adds an empty string, so the list has one entry per page; the
        // texts " A " and "B" give "A|B".
        for (const draw::Page &p : canvas[chiave]->pages()) {
            QStringList t;
            for (const Item &i : p.items)
                if (i.kind == Item::Kind::Text && !i.text.trimmed().isEmpty())
                    t << i.text.trimmed();
            out << t.join(u"|"_s);
        }
        return out;
    }
};

class ManutDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&manutRegistra);
        QByteArray ini;
        // Layouts 1 and 3 differ only in number and caption, so the caption on a page tells which
        // one was drawn.
        for (int n : {1, 3}) {
            ini += "[Etichetta" + QByteArray::number(n) + "]\r\nFontName=Arial\r\nLabel01=10 00100 00100 Layout"
                   + QByteArray::number(n) + "\r\nDimFontCamp=10\r\nCampoP_XX10=1000\r\nCampoP_YY10=1000\r\n"
                   "StampaDif=SI\r\nStampaDifYY=3000\r\nDifDiXX=100\r\nDifBOXX=2000\r\n";
        }
        // A layout with a value beyond the page, which no label can be drawn from.
        ini += "[Etichetta8]\r\nFontName=Arial\r\nMappaY2=1E20\r\nLabel01=10 00100 00100 Layout8\r\n";
        m_folder->write(u"QzMagaEtic.ini"_s, ini);
        m_layout = std::make_unique<labels::LayoutFile>(m_folder->file(u"QzMagaEtic.ini"_s));
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, kManutDispo}, {u"KQ01_CLIENTE"_s, u"123"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART5"_s}});
        int numero = 501;
        // Progressives 3, 7001 and 9002 get the numbers 501, 502 and 503, with 300 gross metres in
        // all.
        for (int p : {3, 7001, 9002}) {
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kManutDispo}, {u"KQ02_COD_PROG"_s, Amount(p)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(numero++)}, {u"KQ02_MT_LORDI"_s, Amount(100)},
                                     {u"KQ02_SOSP"_s, p == 7001 ? u"S"_s : QString()}});
        }
        // Piece 3 has two defects, 9002 one and 7001 none.
        difetto(3, u"BUC"_s, u"P"_s, 10, 11);
        difetto(3, u"MAC"_s, u"M"_s, 5, 8);
        difetto(9002, u"BUC"_s, u"G"_s, 1, 2);
        scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(123)}, {u"KQ12_CodNorm_KQ11"_s, u"STD"_s},
                                   {u"KQ12_Lingua"_s, u"1"_s}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_carte1"_s, u"1"_s},
                                 {u"KQ11_st1"_s, u"2"_s}, {u"KQ11_carte3"_s, u"3"_s}, {u"KQ11_BonP"_s, u"0.5"_s}});
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // The assertion returns from this helper alone: the caller goes on after a failed insert,
        // with the failure recorded.
        ASSERT_TRUE(r.ok) << tabella.toStdString() << ": " << r.error.toStdString();
    }
    void difetto(int prog, const QString &codice, const QString &taglia, int da, int a)
    {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kManutDispo}, {u"KQ03_COD_PROG"_s, Amount(prog)},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice}, {u"KQ03_DIMENSIONE"_s, taglia},
                                   {u"KQ03_DA_METRI"_s, Amount(da)}, {u"KQ03_A_METRI"_s, Amount(a)}});
    }
    QString valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        if (!q.exec(sql, p) || !q.next())
            return u"<none>"_s;
        return NullInTesto(q.value(0));
    }
    QString sosp(int prog)
    {
        // Keeps NULL apart from empty text. The search is by progressive alone, so the progressive
        // must stand once in the table.
        Query q(conn());
        if (!q.exec(u"SELECT KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog)}) || !q.next())
            return u"<none>"_s;
        return q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0));
    }
    AgganciManut agganci(ManutStampanti &st, const QStringList &mancanti = {})
    {
        AgganciManut a;
        // mancanti is copied into the hook, while st is held by reference below. A key listed as
        // missing gets a null name; key 1 otherwise gets "P-1".
        a.stampanteDaChiave = [mancanti](const QString &k) { return mancanti.contains(k) ? QString() : u"P-"_s + k; };
        a.superficie = [&st](const QString &k) { return st.superficie(k); };
        // A P row allows 0,5; the other sizes lack their norm values.
        a.bonificoRiga = [](const QString &riga, const NormaManut &n) -> std::optional<Amount> {
            // The first seven characters hold code and size: "BUCP   " trims to "BUCP" and takes
            // BonP, while "MACM" falls through to no value.
            if (riga.left(7).trimmed().endsWith(u'P'))
                return regional::readTypedAmount(n.bonifici.value(u"KQ11_BonP"_s));
            return std::nullopt;
        };
        // The hooks borrow the layout; the fixture keeps ownership.
        a.layout = m_layout.get();
        return a;
    }

    ScriptedPromptService prompt;
    std::unique_ptr<labels::LayoutFile> m_layout;
};

} // namespace tz::pieces::manut_db_test
