// The page frame and the piece-number switch of the summary layouts.
#include "reports/defects/riep1_registrazione.h"
#include "reports/defects/riep2registrazione.h"
#include "reports/defects/riep3registrazione.h"
#include "reports/defects/riepbagni.h"
#include "reports/defects/riepilogo_cornice.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/report/rows.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

// A summary of one header label and a piece field, two rows per page.
class Riep1CorniceProva : public Riepilogo {
public:
    // The third row does not fit: a 600 header and two 7000 details take 14600 of the 16838 page
    // height, and another detail would bring it to 21600. Three rows therefore give a second page.
    explicit Riep1CorniceProva(VarianteCornice v)
    {
        Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 600);
        // The frame finds this label and lblStampatoil by name and overwrites the placeholder:
        // ConDate writes the date range into Label5, ConOra the print time into lblStampatoil.
        ph.addLabel(u"Label5"_s, {1000, 700, 4000, 240}, u"segnaposto"_s);
        ph.addLabel(u"lblStampatoil"_s, {5000, 700, 4000, 240}, u"segnaposto"_s);
        Section &det = addSection(SectionKind::Detail, u"Detail"_s, 7000);
        det.addField(u"KQ02_COD_PROG"_s, {1000, 0, 1000, 240}, u"KQ02_COD_PROG"_s);
        det.addField(u"KQ02_NUM_PEZZA"_s, {3000, 0, 1000, 240}, u"KQ02_NUM_PEZZA"_s);
        impostaCornice(ph, v);
    }
    using Riepilogo::impostaNumeroPezza;
    using Riepilogo::impostaNumeroPezzaDoppio;
};

// Three rows, one more than a page holds. The two columns use ranges that do not meet (1 to 3 and
// 9001 to 9003), so a printed value tells which column its field was bound to.
std::unique_ptr<RowSource> riep1Righe()
{
    return memoryRows({u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s},
                      {{DbValue(1), DbValue(9001)}, {DbValue(2), DbValue(9002)}, {DbValue(3), DbValue(9003)}});
}

// Returns the first item of the given kind on the page, or nullptr when there is none. Text counts
// only at angle 900, which passes over the upright labels and fields and leaves the credit line.
// The pointer refers into the document, so the report must outlive it.
const draw::Item *riep1Item(const Document &doc, int page, draw::Item::Kind kind)
{
    for (const auto &it : doc.pages.at(page).items)
        if (it.kind == kind && (kind != draw::Item::Kind::Text || it.angle == 900))
            return &it;
    return nullptr;
}

class Riep1Cornice : public testing::Test {
protected:
    void SetUp() override { globals().PiePagina = u"Stampato da Prova"_s; }
    // The globals are shared by the whole process, so they go back to their defaults here;
    // otherwise the credit line would carry over into later tests.
    void TearDown() override { globals() = Globals{}; }
    test::ScratchFolder folder;
};

} // namespace

TEST_F(Riep1Cornice, FrameOnEveryPageInsideTheEdgesWithTheTurnedCreditLine)
{
    Riep1CorniceProva r(VarianteCornice::ConCodice);
    // Setting the print form's state before the run supplies the tick and the entry directly, so
    // the frame has no need to take them from zerirad.ini.
    r.moduloStampa = ModuloStampa{{true, u"DIFE3 - Riepilogo Difetti per tipologia"_s}, {}, {}};
    ASSERT_TRUE(r.run(riep1Righe()).ok);
    // A second page is required, or the loop would prove nothing about the frame being repeated.
    ASSERT_GE(r.document().pageCount(), 2);
    for (int p = 0; p < r.document().pageCount(); ++p) {
        const draw::Item *bordo = riep1Item(r.document(), p, draw::Item::Kind::RoundRect);
        ASSERT_NE(bordo, nullptr);
        // The frame stays 500 inside the bottom edge: 500 + 15838 = 16338 on a page 16838 high.
        EXPECT_EQ(bordo->box, (draw::TwRect{500, 500, 10906, 15838}));
        EXPECT_EQ(bordo->cornerX, 300);
        EXPECT_EQ(bordo->cornerY, 300);
        const draw::Item *testo = riep1Item(r.document(), p, draw::Item::Kind::Text);
        ASSERT_NE(testo, nullptr);
        EXPECT_EQ(testo->text, u"Stampato da Prova - stampa: DIFE3"_s);
        EXPECT_EQ(testo->font.family, u"Tahoma"_s);
        EXPECT_EQ(testo->font.size, 6);
        EXPECT_EQ(testo->box.left, 350);
        EXPECT_EQ(testo->box.top, 5000);
        EXPECT_EQ(testo->box.width, 500);
        // The turned text must end on the page: from a top of 5000 its box may be at most 11838
        // high.
        EXPECT_LE(testo->box.top + testo->box.height, 16838);
    }
}

// Calls the text function directly, with no report or ini file. The suffix needs both a ticked box
// and a variant other than Semplice; the entry is then cut down to its leading code.
TEST_F(Riep1Cornice, SideTextByVariantAndPrintFormState)
{
    const QString piede = u"Credito"_s;
    // The edge cases are an empty entry, which still leaves " - stampa: " with nothing after it,
    // and "DIF", which is shorter than the other codes and comes through whole.
    struct Caso {
        VarianteCornice variante;
        bool spuntata;
        QString voce;
        QString atteso;
    } casi[] = {
        {VarianteCornice::ConCodice, true, u"DIFE3 - Riepilogo Difetti per tipologia"_s, u"Credito - stampa: DIFE3"_s},
        {VarianteCornice::ConCodice, true, {}, u"Credito - stampa: "_s},
        {VarianteCornice::ConCodice, true, u"DIF"_s, u"Credito - stampa: DIF"_s},
        {VarianteCornice::ConCodice, false, u"DIFE3 - Riepilogo"_s, u"Credito"_s},
        {VarianteCornice::Semplice, true, u"DIFE3 - Riepilogo"_s, u"Credito"_s},
        {VarianteCornice::Protetta, true, u"RDF02 - Riepilogo"_s, u"Credito - stampa: RDF02"_s},
        {VarianteCornice::ConDate, true, u"DIFE4 - x"_s, u"Credito - stampa: DIFE4"_s},
        {VarianteCornice::ConOra, false, u"DRUX1 - x"_s, u"Credito"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(testoCorniceRiepilogo(c.variante, piede, ModuloStampa{{c.spuntata, c.voce}, {}, {}}), c.atteso)
            << c.voce.toStdString();
}

TEST_F(Riep1Cornice, OpenedByAnotherFormReadsThePrintFormAsLoaded)
{
    // Only a capital "S" counts as ticked; "s" and an empty value do not. No entry has been chosen
    // in this state, so the ticked case ends right after "stampa: ".
    for (const auto &[valore, spuntata] : {std::pair{u"S"_s, true}, std::pair{u"s"_s, false}, std::pair{QString(), false}}) {
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"CodStampe"_s, valore));
        // moduloStampa is left unset on purpose: that is what sends the frame to CodStampe in
        // zerirad.ini, which must therefore be written before the run.
        Riep1CorniceProva r(VarianteCornice::ConCodice);
        ASSERT_TRUE(r.run(riep1Righe()).ok);
        EXPECT_EQ(riep1Item(r.document(), 0, draw::Item::Kind::Text)->text,
                  spuntata ? u"Stampato da Prova - stampa: "_s : u"Stampato da Prova"_s)
            << valore.toStdString();
    }
}

TEST_F(Riep1Cornice, DateRangeAndPrintTimeLabelsOnEveryPage)
{
    Riep1CorniceProva date(VarianteCornice::ConDate);
    // Only the start date is given. The missing end date leaves "al " with its trailing blank
    // instead of dropping the range.
    date.moduloStampa = ModuloStampa{{false, {}}, u"01/01/2000"_s, {}};
    ASSERT_TRUE(date.run(riep1Righe()).ok);
    for (const QString &t : texts(date.document(), u"Label5"_s))
        EXPECT_EQ(t, u"dal 01/01/2000 al "_s);

    Riep1CorniceProva ora(VarianteCornice::ConOra);
    int chiamate = 0;
    // Each call moves the clock on by one second, starting from 07:05:09. Two pages can then show
    // different times only if the clock is read again for each of them. The counter is captured by
    // reference and has to live until the run ends.
    ora.env.now = [&] { return QDateTime(QDate(2026, 3, 4), QTime(7, 5, 9 + chiamate++)); };
    ASSERT_TRUE(ora.run(riep1Righe()).ok);
    const QStringList stampati = texts(ora.document(), u"lblStampatoil"_s);
    ASSERT_GE(stampati.size(), 2);
    EXPECT_EQ(stampati.at(0), u"Stampato il 04/03/2026 alle ore 07:05:09"_s);
    EXPECT_NE(stampati.at(0), stampati.at(1)); // read on each page
}

TEST_F(Riep1Cornice, PieceNumberSwitchFollowsIdPezzaExactly)
{
    // The match on "generale" ignores blanks around the value but not its case. An empty value and
    // a file that does not exist both fall back to the progressive.
    struct Caso {
        QByteArray ini;
        bool generale;
    } casi[] = {
        {"[Zerirad]\r\nIdPezza=generale\r\n", true},
        {"[Zerirad]\r\nIdPezza=  generale  \r\n", true},
        {"[Zerirad]\r\nIdPezza=Generale\r\n", false},
        {"[Zerirad]\r\nIdPezza=GENERALE\r\n", false},
        {"[Zerirad]\r\nIdPezza=\r\n", false},
        {{}, false},
    };
    for (const Caso &c : casi) {
        // The folder is shared by all the cases, so the previous file is removed first; the last
        // case would otherwise read the ini left by the one before it.
        QFile::remove(pathZeriradIni());
        if (!c.ini.isEmpty())
            folder.write(u"zerirad.ini"_s, c.ini);
        Riep1CorniceProva uno(VarianteCornice::Semplice);
        uno.impostaNumeroPezza(u"KQ02_COD_PROG"_s);
        ASSERT_TRUE(uno.run(riep1Righe()).ok);
        // With a single field the switch changes the column it reads: the first row prints 9001
        // for the global number and 1 for the progressive.
        EXPECT_EQ(texts(uno.document(), u"KQ02_COD_PROG"_s).value(0), c.generale ? u"9001"_s : u"1"_s) << c.ini.constData();

        // With two fields the switch picks which of them prints. The other must yield no text at
        // all, hence the opposite conditions on the two lists.
        Riep1CorniceProva due(VarianteCornice::Semplice);
        due.impostaNumeroPezzaDoppio(u"KQ02_NUM_PEZZA"_s, u"KQ02_COD_PROG"_s);
        ASSERT_TRUE(due.run(riep1Righe()).ok);
        EXPECT_EQ(texts(due.document(), u"KQ02_NUM_PEZZA"_s).isEmpty(), !c.generale);
        EXPECT_EQ(texts(due.document(), u"KQ02_COD_PROG"_s).isEmpty(), c.generale);
    }
}

TEST_F(Riep1Cornice, EachSummaryDrawsItsOwnVariant)
{
    // The layouts are created by class name from the registry, so the four groups have to be
    // registered before the first createLayout.
    registerRiepiloghi1();
    defects::registerRiepiloghi2();
    defects::registerRiepiloghi3();
    defects::registerRiepilogoBagni();
    // Groups the layouts by what they print, not by their exact variant: with the print form
    // supplied, Protetta gives the same text as ConCodice, so Codice covers both. Date and Ora
    // expect the code as well as their own label.
    enum Attesa { Semplice, Codice, Date, Ora };
    const struct {
        const char *classe;
        Attesa attesa;
    } casi[] = {
        {"actTabellaDifetti", Semplice},
        {"ActBagni", Semplice},
        {"actListaRiepilogoDifetti01", Codice},
        {"ActDifeDispo", Codice},
        {"ActDife2", Codice},
        {"ActDife2p", Codice},
        {"ActDifeC", Codice},
        {"ActDife3", Codice},
        {"actPzOpe", Codice},
        {"ActRdf3", Codice},
        {"ActCARTO", Codice},
        {"actListaRiepilogoBagni", Codice},
        {"actListaRiepilogoBagniTalima", Codice},
        {"actListaRiepilogoAlt", Codice},
        {"ActDife4", Date},
        {"ActDife4o", Date},
        {"ActDife4od", Date},
        {"ActDife4ov", Date},
        {"ActDife5", Date},
        {"ActLumaro", Ora},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        std::unique_ptr<Report> r = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(r);
        auto *riepilogo = dynamic_cast<Riepilogo *>(r.get());
        ASSERT_TRUE(riepilogo);
        // Box, entry and both dates are all filled in, so whatever a variant is able to show will
        // appear, and a missing text means the variant does not draw it.
        riepilogo->moduloStampa = ModuloStampa{{true, u"ZZZZZ - prova"_s}, u"01/01/2026"_s, u"31/01/2026"_s};
        r->env.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); };
        // Columns without rows are enough here: the run still has to produce a page with its
        // frame.
        const RunResult esito = r->run(memoryRows({u"KQ02_COD_PROG"_s}, {}));
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
        ASSERT_GE(r->document().pageCount(), 1);
        const draw::Item *testo = riep1Item(r->document(), 0, draw::Item::Kind::Text);
        ASSERT_NE(testo, nullptr);
        EXPECT_EQ(testo->text, c.attesa == Semplice ? u"Stampato da Prova"_s : u"Stampato da Prova - stampa: ZZZZZ"_s);
        // Compared in both directions: the range must appear on the Date layouts and must be
        // absent from the others, even where they have a Label5 of their own. The print time below
        // is checked the same way.
        EXPECT_EQ(texts(r->document(), u"Label5"_s).contains(u"dal 01/01/2026 al 31/01/2026"_s), c.attesa == Date);
        EXPECT_EQ(texts(r->document(), u"lblStampatoil"_s).contains(u"Stampato il 04/03/2026 alle ore 09:05:07"_s),
                  c.attesa == Ora);
    }
}

TEST_F(Riep1Cornice, ThePieceNumberSwitchActsOnTheLayoutsThatCarryIt)
{
    registerRiepiloghi1();
    defects::registerRiepiloghi2();
    defects::registerRiepiloghi3();
    defects::registerRiepilogoBagni();
    const struct {
        const char *classe;
        const char *campo;
        bool interruttore; // otherwise the field keeps the column it is stored with
        const char *colonnaPropria;
    } casi[] = {
        {"actListaRiepilogoDifetti01", "KQ02_COD_PROG", true, ""},
        {"ActDife2", "KQ02_COD_PROG", true, ""},
        {"ActDife2p", "KQ02_COD_PROG", true, ""},
        {"ActDifeC", "KQ02_COD_PROG", true, ""},
        {"ActCARTO", "KQ02_COD_PROG", true, ""},
        {"actPzOpe", "KQ02_COD_PROG", true, ""},
        {"actListaRiepilogoBagni", "KQ02_COD_PROG", true, ""},
        {"actListaRiepilogoBagniTalima", "KQ02_COD_PROG", true, ""},
        {"actListaRiepilogoAlt", "Field34", false, "KQ02_COD_PROG"},
        {"ActLumaro", "Field3", false, "KQ02_NUM_PEZZA"},
    };
    for (const bool generale : {true, false}) {
        // "x" stands for any value other than "generale" and selects the progressive. The file is
        // written before the layouts run, because they read it while running.
        folder.write(u"zerirad.ini"_s, generale ? "[Zerirad]\r\nIdPezza=generale\r\n" : "[Zerirad]\r\nIdPezza=x\r\n");
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.classe) + (generale ? " generale" : " progressivo"));
            std::unique_ptr<Report> r = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
            ASSERT_TRUE(r);
            ASSERT_TRUE(r->run(memoryRows({u"KQ02_COD_PROG"_s}, {})).ok);
            // The column is checked after the run, since the switch is applied during it. With no
            // rows there is no printed value to compare, so the binding itself is inspected.
            const Field *f = r->find<Field>(QString::fromLatin1(c.campo));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->dataField, c.interruttore ? colonnaNumeroPezza(generale) : QString::fromLatin1(c.colonnaPropria));
        }
        // ActRdf3 carries both fields and switches their visibility instead of a column, so it is
        // checked apart from the table: exactly one of the two may be visible.
        std::unique_ptr<Report> rdf3 = FormRegistry::instance().createLayout(u"ActRdf3"_s);
        ASSERT_TRUE(rdf3 && rdf3->run(memoryRows({u"KQ02_COD_PROG"_s}, {})).ok);
        EXPECT_EQ(rdf3->get<Field>(u"KQ02_NUM_PEZZA"_s).visible, generale);
        EXPECT_EQ(rdf3->get<Field>(u"KQ02_COD_PROG"_s).visible, !generale);
    }
}

// A zerirad.ini that stands but cannot be read is no workplace without
// IdPezza: the pieces are not numbered by a choice nobody made. The Talima
// layout, every step of whose activation stands on its own, keeps the column
// its field is stored with.
TEST_F(Riep1Cornice, AnUnreadableZeriradIniChoosesNoPieceNumber)
{
    registerRiepiloghi1();
    defects::registerRiepiloghi2();
    defects::registerRiepiloghi3();
    defects::registerRiepilogoBagni();
    QFile::remove(pathZeriradIni());
    // A directory in place of the file makes a path that exists but cannot be read as an ini. The
    // remove comes first because mkdir fails where a file already stands.
    ASSERT_TRUE(QDir().mkdir(pathZeriradIni()));
    const struct {
        const char *classe;
        bool ferma;
    } casi[] = {
        {"actListaRiepilogoDifetti01", true},
        {"ActDife2", true},
        {"actPzOpe", true},
        {"ActRdf3", true},
        {"actListaRiepilogoBagni", true},
        {"actListaRiepilogoBagniTalima", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        std::unique_ptr<Report> r = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(r);
        // With the print form supplied the frame does not need the ini, so a failure naming
        // zerirad.ini comes from the piece-number switch.
        dynamic_cast<Riepilogo &>(*r).moduloStampa = ModuloStampa{{false, {}}, {}, {}};
        const RunResult esito = r->run(memoryRows({u"KQ02_COD_PROG"_s}, {}));
        EXPECT_EQ(esito.ok, !c.ferma);
        if (c.ferma)
            EXPECT_TRUE(esito.error.contains(u"zerirad.ini"_s)) << esito.error.toStdString();
        else
            EXPECT_EQ(r->get<Field>(u"KQ02_COD_PROG"_s).dataField, u"KQ02_COD_PROG"_s);
    }
    // Frees the path again, so that the scratch folder is left without a directory named like the
    // ini file.
    QDir().rmdir(pathZeriradIni());
}

// Opened by another form, a coded frame asks zerirad.ini whether the print
// form starts with "Stampa codice" ticked. A file that stands but cannot be
// read is no answer: the coded frames stop naming it, the guarded one still
// draws the credit line alone, and the plain one never asks.
TEST_F(Riep1Cornice, OpenedByAnotherFormWithAnUnreadableZeriradIni)
{
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkdir(pathZeriradIni()));
    const struct {
        VarianteCornice variante;
        bool ferma;
    } casi[] = {
        {VarianteCornice::ConCodice, true},
        {VarianteCornice::ConDate, true},
        {VarianteCornice::ConOra, true},
        {VarianteCornice::Protetta, false},
        {VarianteCornice::Semplice, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.variante));
        // Here the print form stays unset and the piece-number switch is not called, so the frame
        // alone decides whether the unreadable file stops the run.
        Riep1CorniceProva r(c.variante);
        const RunResult esito = r.run(riep1Righe());
        EXPECT_EQ(esito.ok, !c.ferma);
        if (c.ferma) {
            EXPECT_TRUE(esito.error.contains(u"zerirad.ini"_s)) << esito.error.toStdString();
        } else {
            const draw::Item *testo = riep1Item(r.document(), 0, draw::Item::Kind::Text);
            ASSERT_NE(testo, nullptr);
            EXPECT_EQ(testo->text, u"Stampato da Prova"_s);
        }
    }
    QDir().rmdir(pathZeriradIni());
}
