// The reprint form's defect list of the work order ("Stampa difetti
// dispo"): its rows and its total gross metres, for the work order the
// form opened.
#include "frmstampacart_fixture.h"
#include "core/formregistry.h"

namespace tz::test::stampacart {
namespace {

TEST_P(FrmStampaCartTest, DefectListOfTheWorkOrderWithItsGrossMetres)
{
    // Hidden defects and those of scrap pieces are listed too.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(9001)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_STATO"_s, u"N"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s}, {u"KQ03_GRPDIF"_s, u"B"_s}});
    // A code of two groups: described by the defect's own group, listed once.
    for (const auto &[gruppo, descrizione] : {std::pair{u"A"_s, u"Macchia"_s}, std::pair{u"B"_s, u"Macula"_s}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, gruppo + u"MAC"_s}, {u"KQ08_GrpDif"_s, gruppo},
                                      {u"KQ08_CodDif"_s, u"MAC"_s}, {u"KQ08_DESC_DIF"_s, descrizione}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D2"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}});
    struct Visto {
        QString mtril;
        QStringList righe;
    };
    auto visto = std::make_shared<Visto>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [visto] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &testa = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        testa.addField(u"MTRIL"_s, {0, 0, 2000, 250}, QString());
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"fldDif"_s, {0, 0, 1500, 250}, u"KQ03_DIFETTO_KQ08"_s);
        det.addField(u"fldDesc"_s, {1500, 0, 3000, 250}, u"KQ08_DESC_DIF"_s);
        rpt::Report *p = r.get();
        testa.onFormat = [p, visto] { visto->mtril = p->text(u"MTRIL"_s); };
        det.onFormat = [p, visto] {
            visto->righe << (p->text(u"fldDif"_s) + u" "_s + p->text(u"fldDesc"_s)).trimmed();
        };
        return r;
    });
    // A work order without defects still shows its gross metres; one
    // without pieces has none to show.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 25 WHERE KQ02_COD_NUMERO_KQ01 = 'D5'"_s);
    scheda(u"D6"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    const struct {
        QString dispo;
        QStringList righe;
        QString mtril;
    } casi[] = {
        {u"D1"_s, {u"MAC Macula"_s, u"BUC"_s}, u"190"_s},
        {u"D5"_s, {}, u"25"_s},
        {u"D6"_s, {}, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        *visto = {};
        visto->mtril = u"<none>"_s;
        auto f = apri(c.dispo);
        ASSERT_TRUE(f->pulsante(u"cmdStampaDife"_s)->isEnabled());
        rpt::RecordingSink sink;
        f->uscitaReport = &sink;
        f->pulsante(u"cmdStampaDife"_s)->click();
        EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(visto->righe, c.righe);
        EXPECT_EQ(visto->mtril, c.mtril);
    }
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}

// A work order kept under both spellings of its code ("D1" and "D1 "),
// each with its pieces and defects: a piece found by the search opens its
// own work order, and "Stampa difetti dispo" lists the one the form
// opened, however it was opened, never its twin's.
TEST_P(FrmStampaCartTest, DefectListOfEachSpellingOfTheWorkOrder)
{
    scheda(u"D1 "_s, {{u"KQ01_CLIENTE"_s, u"12"_s},
                      {u"KQ01_STATO"_s, u"A"_s},
                      {u"KQ01_NORMA"_s, u"N1"_s},
                      {u"KQ01_ARTICOLO"_s, u"ART9"_s}});
    pezza(u"D1 "_s, 1, 511, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(7)}});
    scrivi(
        u"KQ03_DIFETTI"_s,
        {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)}, {u"KQ03_DIFETTO_KQ08"_s, u"SENZA"_s}});
    scrivi(
        u"KQ03_DIFETTI"_s,
        {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1 "_s}, {u"KQ03_COD_PROG"_s, Amount(1)}, {u"KQ03_DIFETTO_KQ08"_s, u"CON"_s}});
    struct Visto {
        QString mtril;
        QStringList righe;
    };
    auto visto = std::make_shared<Visto>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [visto] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &testa = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        testa.addField(u"MTRIL"_s, {0, 0, 2000, 250}, QString());
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"fldDif"_s, {0, 0, 1500, 250}, u"KQ03_DIFETTO_KQ08"_s);
        rpt::Report *p = r.get();
        testa.onFormat = [p, visto] { visto->mtril = p->text(u"MTRIL"_s); };
        det.onFormat = [p, visto] { visto->righe << p->text(u"fldDif"_s).trimmed(); };
        return r;
    });
    const struct {
        const char *nome;
        QString dispo;       // the work order the form is opened on
        const char *cercata; // then the piece searched for, if any
        QString articolo;    // field 4, the work order's article
        QStringList righe;
        QString mtril;
    } casi[] = {
        {"opened without the blank", u"D1"_s, nullptr, u"ART"_s, {u"SENZA"_s}, u"190"_s},
        {"opened with the blank", u"D1 "_s, nullptr, u"ART9"_s, {u"CON"_s}, u"7"_s},
        {"its piece searched for", u"D5"_s, "511", u"ART9"_s, {u"CON"_s}, u"7"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        *visto = {};
        auto f = apri(c.dispo);
        if (c.cercata) {
            const QString numero = QString::fromLatin1(c.cercata);
            f->scegliPezza = [numero](const RichiestaRicerca &) { return numero; };
            f->pulsante(u"cmdCercaPezza"_s)->click();
            ASSERT_EQ(f->txtCampo(41)->text(), numero);
        }
        EXPECT_EQ(f->txtCampo(4)->text(), c.articolo);
        rpt::RecordingSink sink;
        f->uscitaReport = &sink;
        f->pulsante(u"cmdStampaDife"_s)->click();
        EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(visto->righe, c.righe);
        EXPECT_EQ(visto->mtril, c.mtril);
    }
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}

} // namespace
} // namespace tz::test::stampacart
