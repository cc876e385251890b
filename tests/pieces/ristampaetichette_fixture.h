/*
 * Stores one piece with its linked rows and writes the layout file, then lets a reprint run print
 * onto recording canvases instead of real printers. SetUp prepares the database and files,
 * agganci() hands the run its printer, settings and date hooks, and richiesta() names the stored
 * piece. The run asks for surfaces by printer key through RistStampanti, which keeps the canvases
 * so that a test can read back what was drawn. Rows, hooks and request share literal keys, so a
 * change to one must be carried to the others.
 */
#pragma once
// The office reprint against a stored piece on both engines: a work order,
// its piece with one defect, the customer's parameters and norm, and a
// label layout file with a few layouts; one recording surface per printer.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "pieces/piecesarea.h"
#include "pieces/ristampaetichette.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace tz::pieces {

using namespace Qt::StringLiterals;

inline void ristRegistra()
{
    registerCoreArea();
    registerQualityArea();
    labels::registerLabelsArea();
    registerStationArea();
    registerWorkordersArea();
    registerPiecesArea();
}

// The barcode-font texts, read back as the bars carry them.
inline QString ristEan(const QString &t) { return labels::decodeBarcodeFontText(draw::Symbology::Ean13, t); }
inline QString ristI25(const QString &t)
{
    return labels::decodeBarcodeFontText(draw::Symbology::Interleaved2of5, t);
}

// One recording surface per printer key, the current one as the last chosen.
struct RistStampanti {
    // An entry appears only when a surface is asked for, so an empty map proves that no printer
    // was reached.
    QMap<QString, std::shared_ptr<draw::RecordingCanvas>> canvas;
    // Replaced when its document has ended, while the canvas under the same key stays, so
    // successive jobs draw on one canvas.
    QMap<QString, std::shared_ptr<labels::PrinterObject>> superfici;
    QString corrente = u"corrente"_s;

    // An empty key means the printer chosen last: after "Stamp002", a call with "" returns the
    // Stamp002 surface again. The map owns the object, so a returned pointer must not be kept past
    // a later call that replaces an ended document.
    labels::PrinterObject *superficie(const QString &chiave)
    {
        if (!chiave.isEmpty())
            corrente = chiave;
        if (!canvas.contains(corrente))
            canvas[corrente] = std::make_shared<draw::RecordingCanvas>();
        // An ended document: the printer's next job.
        if (!superfici.contains(corrente) || superfici[corrente]->ended())
            superfici[corrente] = std::make_shared<labels::PrinterObject>(*canvas[corrente]);
        return superfici[corrente].get();
    }
    // The texts drawn on a printer, page by page joined with "|".
    QStringList testi(const QString &chiave) const
    {
        QStringList out;
        // On a const map, operator[] gives a null pointer for an absent key, which the loop below
        // would dereference.
        if (!canvas.contains(chiave))
            return out;
        for (const draw::Page &p : canvas[chiave]->pages()) {
            QStringList t;
            for (const draw::Item &i : p.items)
                if (i.kind == draw::Item::Kind::Text && !i.text.trimmed().isEmpty())
                    t << i.text.trimmed();
            // A page without text still adds an empty string, so the list has one entry per page.
            out << t.join(u"|"_s);
        }
        return out;
    }
};

// SetUp runs once per test, not once per case of a loop inside it: what one case changes in rows
// or files is still there for the next.
class RistampaDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ristRegistra);
        QByteArray ini = "[Generale]\r\nNumero=499\r\n";
        for (int n : {1, 3, 7, 11, 20, 499}) {
            // The drawn text names its own section, so Etichetta20 prints "Layout20" and a test
            // can tell which layout was used.
            ini += "[Etichetta" + QByteArray::number(n) + "]\r\nFontName=Arial\r\nLabel03=10 00100 00100 Layout"
                   + QByteArray::number(n) + "\r\nDimFontCamp=10\r\nCampoP_XX65=1000\r\nCampoP_YY65=1000\r\n"
                   "CampoP_XX67=1000\r\nCampoP_YY67=2000\r\n";
        }
        m_folder->write(u"QzMagaEtic.ini"_s, ini);
        // The rows are joined by value: order 2400123 with progressive 5 ties piece and defect,
        // STD the norm, and 123 the customer, held as text here but as a number in the customer
        // tables.
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2400123"_s}, {u"KQ01_CLIENTE"_s, u"123"_s},
                                  {u"KQ01_NORMA"_s, u"STD"_s}, {u"KQ01_ARTICOLO"_s, u"ART5"_s},
                                  {u"KQ01_DATA"_s, QDate(2024, 3, 5)}});
        // The flag starts as "S", so a run that clears it can be told from one that leaves it
        // alone.
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400123"_s}, {u"KQ02_COD_PROG"_s, Amount(5)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1234)}, {u"KQ02_BAGNO"_s, u"7"_s},
                                 {u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_NUMPEZCLI"_s, u"CP1"_s},
                                 {u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_PESOMTQ"_s, *Amount::fromDecimalString(u"152.455")}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(123)}});
        // For the first label, carte1 = 1 selects Etichetta1 and st1 = 2 the printer key Stamp002,
        // where primaEtichetta() looks. The second slot is left unset.
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_carte1"_s, u"1"_s},
                                 {u"KQ11_st1"_s, u"2"_s}, {u"KQ11_carte3"_s, u"3"_s}, {u"KQ11_st3"_s, u"7"_s},
                                 {u"KQ11_carte4"_s, u"20"_s}, {u"KQ11_st4"_s, u"9"_s}});
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_CodDif"_s, u"BUC"_s}, {u"KQ08_GrpDif"_s, u"A"_s},
                                      {u"KQ08_NATURA"_s, u"T"_s}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2400123"_s}, {u"KQ03_COD_PROG"_s, Amount(5)},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s},
                                   {u"KQ03_CODUNI"_s, Amount(1234)}, {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(u"1.5")},
                                   {u"KQ03_DA_METRI"_s, Amount(10)}, {u"KQ03_A_METRI"_s, Amount(11)}});
        // The 105 filler characters make ROLL000042 begin at character 106, counted from one.
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2400123"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"CP1"_s},
                                        {u"KQ21_ORIGINE"_s, QString(105, u'x') + u"ROLL000042"_s}});
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 9}, {u"CG16_RAGSOANAG2"_s, u"Filiale"_s},
                                   {u"CG16_RAGSOANAGEX"_s, u"Cliente d'Italia S.p.A."_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 123}, {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)}, {u"CG44_CODICE_CG16"_s, 9}});
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        // ASSERT_TRUE leaves only this function, so after a failed insert SetUp goes on with the
        // next row and the test is still reported as failed.
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << tabella.toStdString() << ": " << r.error.toStdString();
    }
    QString sosp()
    {
        Query q(conn());
        if (!q.exec(u"SELECT KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {u"2400123"_s}) || !q.next())
            return u"<none>"_s;
        // An unticked flag is empty text, which the other readers of the
        // column compare; Null is told apart.
        return q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0));
    }
    // The surface hook keeps a reference to `st`, which must therefore outlive the hooks and the
    // run using them; `mancanti` is copied.
    AgganciRistampa agganci(RistStampanti &st, QSet<QString> mancanti = {})
    {
        AgganciRistampa a;
        // Stamp002 becomes "P-Stamp002", and a key listed as missing gives an empty name.
        a.stampanteDaChiave = [mancanti](const QString &k) { return mancanti.contains(k) ? QString() : u"P-"_s + k; };
        a.superficie = [&st](const QString &k) { return st.superficie(k); };
        a.zerirad = [](const QString &s, const QString &k) {
            if (s != u"Mappatura")
                return QString();
            return k == u"Etichetta" ? u"20"_s : k == u"EtichettaBis" ? u"7"_s : QString();
        };
        a.azioni = [](const QString &s, const QString &k) {
            if (s != u"12")
                return QString();
            // Any other key of section 12 answers "x", so it reads as present but is not a number.
            return k == u"Cartellino" ? u"1"_s : k == u"Cartellino2" ? u"7"_s : u"x"_s;
        };
        // A fixed day keeps the results independent of when the tests run.
        a.oggi = QDate(2026, 3, 5);
        return a;
    }
    RichiestaRistampa richiesta(int index = 0)
    {
        RichiestaRistampa r;
        r.dispo = u"2400123"_s;
        r.progressivo = Amount(5);
        r.index = index;
        return r;
    }
    // The first label of the piece reprinted alone, onto the printers `st`
    // records.
    EsitoRistampa ristampaPrima(RistStampanti &st)
    {
        RistampaEtichette run(agganci(st), conn());
        RichiestaRistampa r = richiesta();
        // Only the first of the five label slots is ticked, so no other label reaches a printer.
        r.spuntati = {true, false, false, false, false};
        return run.esegui(r);
    }
    // What the first label of the piece draws on its printer (Stamp002),
    // reprinted alone.
    std::vector<draw::Item> primaEtichetta()
    {
        RistStampanti st;
        std::vector<draw::Item> elementi;
        // The ASSERT macros need a void function, so these checks report and carry on; the lookup
        // is then guarded again, as operator[] would insert a null canvas.
        EXPECT_TRUE(ristampaPrima(st).ok);
        EXPECT_TRUE(st.canvas.contains(u"Stamp002"_s));
        if (st.canvas.contains(u"Stamp002"_s))
            for (const draw::Page &p : st.canvas[u"Stamp002"_s]->pages())
                elementi.insert(elementi.end(), p.items.begin(), p.items.end());
        return elementi;
    }
};

} // namespace tz::pieces
