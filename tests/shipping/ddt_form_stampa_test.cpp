// The delivery-note form's print query for every layout option and its print
// run: the preview, the portal copy, the real layouts and their switches.
#include "shipping/ddtformtest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::bolle;
using ddtformtest::DdtFormDb;

// ---- print query per layout option ----------------------------------------------------

TEST_P(DdtFormDb, PrintQueryOfEveryOption)
{
    bolle();
    // Note 9: one work order whose article is stored with a trailing blank.
    scheda(u"D5"_s, u"300"_s, u"ART5 "_s);
    pezza(u"D5"_s, 7, lista(u"5"_s, u"300"_s, u"9"_s, u"2025"_s), 10);
    // Note 10: two work orders of one article, one without design or
    // reference: it comes first on both engines.
    scheda(u"D6"_s, u"400"_s, u"ART6"_s, {{u"KQ01_RD2"_s, u"Z9"_s}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D7"_s}, {u"KQ01_CLIENTE"_s, u"400"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART6"_s}, {u"KQ01_COLORE"_s, u"C1"_s}});
    const int64_t l10 = lista(u"10"_s, u"400"_s, u"10"_s, u"2025"_s);
    pezza(u"D6"_s, 8, l10, 10);
    pezza(u"D7"_s, 9, l10, 10);
    // Note 11: one article under two customer order references.
    scheda(u"D8"_s, u"500"_s, u"ART8"_s, {{u"KQ01_DISPOCLI"_s, u"OC2"_s}});
    scheda(u"D9"_s, u"500"_s, u"ART8"_s, {{u"KQ01_DISPOCLI"_s, u"OC1"_s}});
    scheda(u"D10"_s, u"500"_s, u"ART8"_s, {{u"KQ01_DISPOCLI"_s, u"OC2"_s}});
    const int64_t l11 = lista(u"11"_s, u"500"_s, u"11"_s, u"2025"_s);
    pezza(u"D8"_s, 20, l11, 10);
    pezza(u"D9"_s, 21, l11, 20, {{u"KQ02_BAGNO"_s, u"B2"_s}});
    pezza(u"D10"_s, 22, l11, 30, {{u"KQ02_BAGNO"_s, u"B2"_s}});
    // Note 12: two articles whose codes differ in case; the stored codes
    // compare without case, so "art8" comes before "ART9".
    scheda(u"D11"_s, u"600"_s, u"ART9"_s);
    scheda(u"D12"_s, u"600"_s, u"art8"_s);
    const int64_t l12 = lista(u"12"_s, u"600"_s, u"12"_s, u"2025"_s);
    pezza(u"D11"_s, 23, l12, 10);
    pezza(u"D12"_s, 24, l12, 10);
    // Note 13: the importer's blank after the work-order code, on the
    // piece's side for D13 and on the work order's for D14.
    scheda(u"D13"_s, u"700"_s, u"ART13"_s);
    scheda(u"D14 "_s, u"700"_s, u"ART14"_s);
    const int64_t l13 = lista(u"13"_s, u"700"_s, u"13"_s, u"2025"_s);
    pezza(u"D13 "_s, 25, l13, 10);
    pezza(u"D14"_s, 26, l13, 20);
    // Note 57, its head kept as "057": the head of note 57 all the same.
    scheda(u"D57"_s, u"800"_s, u"ART57"_s);
    pezza(u"D57"_s, 27, lista(u"57"_s, u"800"_s, u"57"_s, u"2025"_s), 10);
    testa(u"057"_s, u"2025"_s, {{u"KQ16_NOTE"_s, u"di 57"_s}, {u"KQ16_DESTINAZIONE"_s, u"9"_s}});
    // Note 14: one work order on two lists of the same day, one of which
    // keeps the note's number as "014".
    scheda(u"D15"_s, u"900"_s, u"ART15"_s);
    pezza(u"D15"_s, 28, lista(u"14"_s, u"900"_s, u"14"_s, u"2025"_s), 10);
    pezza(u"D15"_s, 29, lista(u"15"_s, u"900"_s, u"014"_s, u"2025"_s), 20);
    // Note 16: a work order none of whose pieces is invoiced, one of them
    // made invoiceable again (0), the other never invoiced (Null).
    scheda(u"D16"_s, u"900"_s, u"ART16"_s);
    const int64_t l16 = lista(u"16"_s, u"900"_s, u"16"_s, u"2025"_s);
    pezza(u"D16"_s, 30, l16, 10, {{u"KQ02_FATNUM"_s, 0}});
    pezza(u"D16"_s, 31, l16, 20);
    // Note 21: an article in two designs, and a work order of its first
    // design that stores it with the importer's blank after it.
    for (const auto &[dispo, articolo, disegno] :
         {std::tuple{u"D18"_s, u"ART18"_s, u"D1"_s}, {u"D19"_s, u"ART18"_s, u"D2"_s}, {u"D22"_s, u"ART18 "_s, u"D1"_s}})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ01_CLIENTE"_s, u"900"_s},
                                  {u"KQ01_ARTICOLO"_s, articolo},
                                  {u"KQ01_DISEGNO"_s, disegno},
                                  {u"KQ01_COLORE"_s, u"C1"_s}});
    const int64_t l21 = lista(u"21"_s, u"900"_s, u"21"_s, u"2025"_s);
    pezza(u"D18"_s, 32, l21, 10);
    pezza(u"D19"_s, 33, l21, 20);
    pezza(u"D22"_s, 34, l21, 30);
    // Note 58 under two heads, "58" and the "058" of a renumbering: the
    // head the note page loads and saves, the first made; its goods once.
    scheda(u"D58"_s, u"900"_s, u"ART58"_s);
    pezza(u"D58"_s, 35, lista(u"58"_s, u"900"_s, u"58"_s, u"2025"_s), 10);
    testa(u"58"_s, u"2025"_s, {{u"KQ16_CAUSALE"_s, u"PRIMA"_s}});
    testa(u"058"_s, u"2025"_s, {{u"KQ16_CAUSALE"_s, u"SECONDA"_s}});
    const struct {
        const char *caso;
        OpzioniQuery opzioni;
        QString colonna;
        QStringList valori;
        QString numero = u"7"_s;
    } casi[] = {
        {"Standard: a row per work order and invoice number", {Modulo::Standard}, u"DISPO"_s,
         {u"D1"_s, u"D2"_s, u"D2"_s}},
        {"Standard article text", {Modulo::Standard}, u"ARTICOLO"_s,
         {u"ART. ART1 DIS. D9 VAR. C1"_s, u"ART. ART2 DIS. D9 VAR. C1"_s, u"ART. ART2 DIS. D9 VAR. C1"_s}},
        {"Standard with composition", {Modulo::Standard, true}, u"ARTICOLO"_s,
         {u"ART. ART1 DIS. D9 VAR. C1 COMP. -"_s, u"ART. ART2 DIS. D9 VAR. C1 COMP. -"_s,
          u"ART. ART2 DIS. D9 VAR. C1 COMP. -"_s}},
        {"Per articolo", {Modulo::PerArticolo}, u"DISPO"_s, {u"ART1 D9 C1"_s, u"ART2 D9 C1"_s}},
        {"Per Ord.Cli: no blank between order and article", {Modulo::OrdineCliente}, u"DISPO"_s,
         {u"A1 ART2 D9 C1"_s, u"R2 123ART1 D9 C1"_s}},
        {"Per art. + bagno: one row per dye bath", {Modulo::ArticoloBagno}, u"KQ02_BAGNO"_s,
         {u"B1"_s, u"B2"_s, u"B1"_s}},
        {"Per art. + bagno metres", {Modulo::ArticoloBagno}, u"qta"_s, {u"120"_s, u"50"_s, u"70"_s}},
        {"Per Packinglist: composition unless CompoDDT", {Modulo::PerPackingList}, u"ARTICOLO"_s,
         {u"ART. ART1 DIS. D9 VAR. C1 COMP. -"_s, u"ART. ART2 DIS. D9 VAR. C1 COMP. -"_s}},
        {"Per Packinglist metres", {Modulo::PerPackingList, true}, u"qta"_s, {u"170"_s, u"70"_s}},
        {"first grade counts without allowance", {Modulo::PerPackingList}, u"qtanet0"_s, {u"169"_s, u"70"_s}},
        {"net metres", {Modulo::PerPackingList}, u"qtanet"_s, {u"167"_s, u"68"_s}},
        {"parcels", {Modulo::PerPackingList}, u"colli"_s, {u"3"_s, u"2"_s}},
        {"Per articolo: the article text of trimmed parts", {Modulo::PerArticolo}, u"ARTICOLO"_s,
         {u"ART. ART5 DIS. D9 VAR. C1"_s}, u"9"_s},
        {"Per art. + bagno: the article text as stored", {Modulo::ArticoloBagno}, u"ARTICOLO"_s,
         {u"ART. ART5  DIS. D9 VAR. C1"_s}, u"9"_s},
        {"Per articolo: a work order without design first", {Modulo::PerArticolo}, u"DISPO"_s,
         {u"ART6  C1"_s, u"ART6 D9 C1"_s}, u"10"_s},
        {"Per Ord.Cli: a work order without reference first", {Modulo::OrdineCliente}, u"DISPO"_s,
         {u"ART6  C1"_s, u"Z9 ART6 D9 C1"_s}, u"10"_s},
        // Without DispoCli one article group, a dye bath once per reference.
        {"Per art. + bagno: references in one group", {Modulo::ArticoloBagno}, u"DISPO"_s,
         {u"ART8 D9 C1"_s, u"ART8 D9 C1"_s, u"ART8 D9 C1"_s}, u"11"_s},
        {"Per art. + bagno: dye baths in order across references", {Modulo::ArticoloBagno}, u"KQ02_BAGNO"_s,
         {u"B1"_s, u"B2"_s, u"B2"_s}, u"11"_s},
        {"Per art. + bagno, DispoCli: a group per reference", {Modulo::ArticoloBagno, false, false, true},
         u"DISPO"_s, {u"ART8 D9 C1OC1"_s, u"ART8 D9 C1OC2"_s, u"ART8 D9 C1OC2"_s}, u"11"_s},
        {"Per art. + bagno, DispoCli: the reference's dye baths together", {Modulo::ArticoloBagno, false, false, true},
         u"qta"_s, {u"20"_s, u"10"_s, u"30"_s}, u"11"_s},
        {"Per articolo: articles in order whatever their case", {Modulo::PerArticolo}, u"KQ01_ARTICOLO"_s,
         {u"art8"_s, u"ART9"_s}, u"12"_s},
        {"Per art. + bagno: articles in order whatever their case", {Modulo::ArticoloBagno}, u"KQ01_ARTICOLO"_s,
         {u"art8"_s, u"ART9"_s}, u"12"_s},
        // The layout heads each key once: the rows of one key come together,
        // an article kept with a blank after it among those of the same.
        {"Per art. + bagno: the rows of one key together", {Modulo::ArticoloBagno}, u"DISPO"_s,
         {u"ART18 D1 C1"_s, u"ART18 D1 C1"_s, u"ART18 D2 C1"_s}, u"21"_s},
        {"Per articolo: a piece is its work order's under either spelling of the code", {Modulo::PerArticolo},
         u"DISPO"_s, {u"ART13 D9 C1"_s, u"ART14 D9 C1"_s}, u"13"_s},
        {"Standard: the customer of such a piece's work order", {Modulo::Standard}, u"KQ01_CLIENTE"_s,
         {u"700"_s, u"700"_s}, u"13"_s},
        {"a head kept with a leading zero gives the note's notes", {Modulo::Standard}, u"KQ16_NOTE"_s,
         {u"di 57"_s}, u"57"_s},
        {"and its destination", {Modulo::PerPackingList}, u"KQ16_DESTINAZIONE"_s, {u"9"_s}, u"57"_s},
        {"Standard: a list keeping \"014\" is note 14's, one row for its work order", {Modulo::Standard},
         u"qta"_s, {u"30"_s}, u"14"_s},
        {"and the number printed is the note's", {Modulo::Standard}, u"KQ04_N_BOLLA"_s, {u"14"_s}, u"14"_s},
        {"Per articolo: one row for the article", {Modulo::PerArticolo}, u"qta"_s, {u"30"_s}, u"14"_s},
        {"Per art. + bagno: one row for the dye bath", {Modulo::ArticoloBagno}, u"qta"_s, {u"30"_s}, u"14"_s},
        {"Per Ord.Cli: one row for the order", {Modulo::OrdineCliente}, u"qta"_s, {u"30"_s}, u"14"_s},
        {"Standard: pieces not invoiced, Null or 0, make one row", {Modulo::Standard}, u"qta"_s, {u"30"_s},
         u"16"_s},
        {"Standard: a note under two heads prints its goods once", {Modulo::Standard}, u"qta"_s, {u"10"_s},
         u"58"_s},
        {"with the head the page shows", {Modulo::Standard}, u"KQ16_CAUSALE"_s, {u"PRIMA"_s}, u"58"_s},
        {"Per Packinglist: its parcels once", {Modulo::PerPackingList}, u"colli"_s, {u"1"_s}, u"58"_s},
        {"Per art. + bagno: its metres once", {Modulo::ArticoloBagno}, u"qta"_s, {u"10"_s}, u"58"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const auto q = queryStampa(Dialect(engine()), c.opzioni, c.numero, u"2025"_s);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(colonna(q->sql, q->params, c.colonna), c.valori);
    }
    // Every option carries the note's columns.
    for (Modulo m : {Modulo::Standard, Modulo::PerArticolo, Modulo::PerPackingList, Modulo::ArticoloBagno,
                     Modulo::OrdineCliente}) {
        const auto q = queryStampa(Dialect(engine()), {m, false, true, true}, u"7"_s, u"2025"_s);
        EXPECT_EQ(colonna(q->sql, q->params, u"KQ16_PORTO"_s).value(0), u"0"_s);
        EXPECT_EQ(colonna(q->sql, q->params, u"KQ01_CLIENTE"_s).value(0), u"100"_s);
    }
    EXPECT_FALSE(queryStampa(Dialect(engine()), {}, u"sette"_s, u"2025"_s).has_value());
    // A number with a fraction names no note, never the next one up
    // (note 8, of another customer).
    for (const QString &numero : {u"7,5"_s, u"7.6"_s})
        EXPECT_FALSE(queryStampa(Dialect(engine()), {}, numero, u"2025"_s).has_value()) << numero.toStdString();
}

// ---- the print run ----------------------------------------------------------------------

// Records, when the run drops it, which switch fields were shown.
class LayoutBollaFinto : public rpt::Report {
public:
    struct Visti {
        bool rd5 = false, artcli = false;
    };
    explicit LayoutBollaFinto(std::vector<Visti> *visti) : m_visti(visti)
    {
        auto &det = addSection(rpt::SectionKind::Detail, u"Detail"_s, 255);
        det.addField(u"fldDispo"_s, {500, 0, 2500, 255}, u"DISPO"_s);
        for (const char16_t *n : {u"txtordine", u"txtordine2", u"txtartcli", u"txtartcli2", u"RD5"})
            det.addField(QString::fromUtf16(n), {3000, 0, 500, 255}).visible = false;
    }
    ~LayoutBollaFinto() override { m_visti->push_back({control(u"RD5"_s)->visible, control(u"txtartcli"_s)->visible}); }

private:
    std::vector<Visti> *m_visti;
};

TEST_P(DdtFormDb, PrintRunPreviewPortalCopyAndGrid)
{
    bolle();
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 100}, {u"KQ12_FLARTCLI"_s, u"A"_s}});
    const QString cartella = m_folder->path() + u"/portale"_s;
    QDir().mkpath(cartella);
    rpt::RecordingSink sink(true);
    QStringList griglie;
    QStringList creati;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.griglia = [&](const QString &caption, const QString &, const Params &) { griglie << caption; };
    QString idPezza = u"VDR"_s;
    s.impostazione = [&](const QString &sez, const QString &k) {
        return sez == u"Zerirad" && k == u"IdPezza" ? idPezza : QString();
    };
    bool layoutPresente = true;
    std::vector<LayoutBollaFinto::Visti> istanze;
    s.creaLayout = [&](const QString &classe) -> std::unique_ptr<rpt::Report> {
        creati << classe;
        if (!layoutPresente)
            return nullptr;
        return std::make_unique<LayoutBollaFinto>(&istanze);
    };

    const struct {
        const char *caso;
        int indice;
        bool pdf;
        QString nomePdf;
        bool presente;
        QStringList uscite;
        QStringList messaggi;
        QStringList griglie;
    } casi[] = {
        {"print with portal copy", 0, true, cartella + u"/DDT2025-000007.pdf"_s, true, {u"preview"_s, u"pdf"_s}, {}, {}},
        {"print without copy", 0, false, cartella + u"/DDT2025-000007.pdf"_s, true, {u"preview"_s}, {}, {}},
        {"missing portal folder: the print stands", 0, true, cartella + u"/manca/DDT2025-000007.pdf"_s, true,
         {u"preview"_s},
         {u"Cartella del PDF per il portale non trovata: "_s + QDir::toNativeSeparators(cartella + u"/manca"_s)}, {}},
        {"grid of the rows", 1, true, cartella + u"/x.pdf"_s, true, {}, {}, {u"Dati disponibili per Bolla"_s}},
        {"layout not built yet: nothing printed", 0, true, cartella + u"/y.pdf"_s, false, {},
         {u"Layout ActBolla non ancora disponibile"_s}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sink.calls.clear();
        prompt.shown.clear();
        griglie.clear();
        layoutPresente = c.presente;
        RichiestaStampa r;
        r.indice = c.indice;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = Modulo::Standard;
        r.chkPDF = c.pdf;
        r.pdfPortale = c.nomePdf;
        const EsitoStampa e = eseguiStampa(r, s);
        EXPECT_EQ(sink.kinds(), c.uscite);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(griglie, c.griglie);
        EXPECT_EQ(e.pdfScritto, c.uscite.contains(u"pdf"_s));
        if (e.pdfScritto) {
            EXPECT_TRUE(QFile::exists(c.nomePdf));
            EXPECT_EQ(sink.calls.back().path, c.nomePdf);
        }
    }

    // Customer article: the preview shows RD5 where the customer asks for
    // it, the portal copy does not; "generale" never shows it. Parameters
    // that cannot be read print nothing: the note would leave without the
    // reference its customer asks for, as if the customer asked for none.
    const struct {
        const char *caso;
        QString idPezza;
        bool illeggibili;
        bool rd5;
        QString cliente = u"100"_s;
    } articolo[] = {
        {"customer asks for RD5", u"VDR"_s, false, true},
        {"generale", u"generale"_s, false, false},
        {"parameters that cannot be read", u"VDR"_s, true, false},
        // The row kept under code 0 is nobody's parameters.
        {"a work order of customer 0", u"VDR"_s, false, false, u"0"_s},
    };
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 0}, {u"KQ12_FLARTCLI"_s, u"A"_s}});
    for (const auto &c : articolo) {
        SCOPED_TRACE(c.caso);
        idPezza = c.idPezza;
        istanze.clear();
        sink.calls.clear();
        prompt.shown.clear();
        layoutPresente = true;
        RichiestaStampa r;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = Modulo::Standard;
        r.chkartcli = true;
        r.chkPDF = true;
        r.pdfPortale = cartella + u"/DDT2025-000007.pdf"_s;
        r.clienteDatPezze = c.cliente;
        if (c.illeggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTROVE"_s));
        }
        const EsitoStampa e = eseguiStampa(r, s);
        if (c.illeggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_ALTROVE RENAME TO KQ12_CliNorm"_s));
        }
        if (c.illeggibili) {
            EXPECT_EQ(sink.kinds(), QStringList());
            EXPECT_FALSE(e.anteprima);
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella stampa della bolla."_s))
                << messaggi().first().toStdString();
            continue;
        }
        EXPECT_EQ(messaggi(), QStringList());
        ASSERT_EQ(istanze.size(), 2u);
        // The portal copy is dropped first, the preview's instance last.
        EXPECT_EQ(istanze[1].rd5, c.rd5);
        EXPECT_FALSE(istanze[0].rd5);
        EXPECT_TRUE(istanze[0].artcli);
    }
}

TEST_P(DdtFormDb, PrintRunOnTheRealLayouts)
{
    bolle();
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    for (Modulo m : {Modulo::Standard, Modulo::PerArticolo, Modulo::PerPackingList, Modulo::ArticoloBagno,
                     Modulo::OrdineCliente}) {
        SCOPED_TRACE(classeLayout(m).toStdString());
        sink.calls.clear();
        prompt.shown.clear();
        RichiestaStampa r;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = m;
        const EsitoStampa e = eseguiStampa(r, s);
        EXPECT_TRUE(e.anteprima) << e.errore.toStdString();
        EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(messaggi(), QStringList());
    }
}

// A zerirad.ini that stands but cannot be read (here a folder) is no file
// without keys: the note would print the accounting package's customer of
// the code where the register's destination stands, and its articles
// without their composition. Neither the note nor its rows are shown.
TEST_P(DdtFormDb, ASettingsFileThatCannotBeReadPrintsNoNote)
{
    bolle();
    reports::registerReportLayouts();
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    rpt::RecordingSink sink;
    QStringList griglie;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.griglia = [&](const QString &caption, const QString &, const Params &) { griglie << caption; };
    for (int indice : {0, 1}) {
        SCOPED_TRACE(indice);
        sink.calls.clear();
        prompt.shown.clear();
        RichiestaStampa r;
        r.indice = indice;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = Modulo::Standard;
        const EsitoStampa e = eseguiStampa(r, s);
        EXPECT_FALSE(e.anteprima);
        EXPECT_EQ(sink.kinds(), QStringList());
        EXPECT_EQ(griglie, QStringList());
        EXPECT_EQ(messaggi(), QStringList{u"Impossibile leggere zerirad.ini: la bolla non è stata stampata."_s});
    }
}

// The standard note heads every work order once, above all its rows: a
// work order whose pieces carry two invoice numbers keeps its rows
// together, on either engine, though another work order of the same
// article has pieces not yet invoiced.
TEST_P(DdtFormDb, StandardNoteHeadsEachWorkOrderOnce)
{
    reports::registerReportLayouts();
    scheda(u"D13"_s, u"700"_s, u"ART7"_s, {{u"KQ01_BOLLAN"_s, u"E1"_s}});
    scheda(u"D14"_s, u"700"_s, u"ART7"_s, {{u"KQ01_BOLLAN"_s, u"E1"_s}});
    const int64_t l = lista(u"13"_s, u"700"_s, u"13"_s, u"2025"_s);
    pezza(u"D13"_s, 30, l, 10);
    pezza(u"D14"_s, 31, l, 20);
    pezza(u"D13"_s, 32, l, 40, {{u"KQ02_FATNUM"_s, 5}});
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    RichiestaStampa r;
    r.numero = u"13"_s;
    r.anno = u"2025"_s;
    r.modulo = Modulo::Standard;
    ASSERT_TRUE(eseguiStampa(r, s).anteprima);
    const rpt::Document *d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rpt::texts(*d, u"Label1"_s).size(), 2u);
    // The rows under their headings: D13's two invoice rows, then D14's.
    EXPECT_EQ(rpt::texts(*d, u"Field1"_s), (QStringList{u"10,00"_s, u"40,00"_s, u"20,00"_s}));
}

// [Varie] CompoDDT as written: only a lower-case "s" puts the composition
// in the article text of the standard option and takes it from the one by
// packing list.
TEST_P(DdtFormDb, CompositionFollowsTheSettingAsWritten)
{
    bolle();
    QString compo;
    QString sql;
    Params params;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.impostazione = [&](const QString &sez, const QString &k) {
        return sez == u"Varie" && k == u"CompoDDT" ? compo : QString();
    };
    s.griglia = [&](const QString &, const QString &q, const Params &p) {
        sql = q;
        params = p;
    };
    const struct {
        const char *compoDDT;
        Modulo modulo;
        QString articolo;
    } casi[] = {
        {"s", Modulo::Standard, u"ART. ART1 DIS. D9 VAR. C1 COMP. -"_s},
        {"S", Modulo::Standard, u"ART. ART1 DIS. D9 VAR. C1"_s},
        {"", Modulo::Standard, u"ART. ART1 DIS. D9 VAR. C1"_s},
        {"s", Modulo::PerPackingList, u"ART. ART1 DIS. D9 VAR. C1"_s},
        {"S", Modulo::PerPackingList, u"ART. ART1 DIS. D9 VAR. C1 COMP. -"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.compoDDT) + " " + classeLayout(c.modulo).toStdString());
        compo = QString::fromLatin1(c.compoDDT);
        sql.clear();
        RichiestaStampa r;
        r.indice = 1;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = c.modulo;
        eseguiStampa(r, s);
        ASSERT_FALSE(sql.isEmpty());
        EXPECT_TRUE(colonna(sql, params, u"ARTICOLO"_s).contains(c.articolo));
    }
}

// The standard note groups its rows by work order: a work order partly
// invoiced gives several rows, and they follow one another under one
// work-order header, in the same order on every engine.
TEST_P(DdtFormDb, TheStandardNotePrintsEachWorkOrderUnderOneHeader)
{
    scheda(u"D1"_s, u"100"_s, u"ART1"_s, {{u"KQ01_BOLLAN"_s, u"55"_s}});
    scheda(u"D4"_s, u"100"_s, u"ART1"_s, {{u"KQ01_BOLLAN"_s, u"55"_s}});
    const int64_t l1 = lista(u"1"_s, u"100"_s, u"7"_s, u"2025"_s);
    pezza(u"D4"_s, 3, l1, 20);
    pezza(u"D1"_s, 1, l1, 100);
    pezza(u"D4"_s, 4, l1, 30, {{u"KQ02_FATNUM"_s, 81}});
    pezza(u"D1"_s, 2, l1, 50, {{u"KQ02_FATNUM"_s, 80}});
    testa(u"7"_s, u"2025"_s);
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    RichiestaStampa r;
    r.numero = u"7"_s;
    r.anno = u"2025"_s;
    r.modulo = Modulo::Standard;
    const EsitoStampa e = eseguiStampa(r, s);
    ASSERT_TRUE(e.anteprima) << e.errore.toStdString();
    ASSERT_FALSE(sink.calls.empty());
    const rpt::Document &d = sink.calls.back().document;
    EXPECT_EQ(rpt::texts(d, u"KQ01_BOLLAN"_s), (QStringList{u"55"_s, u"55"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field1"_s), (QStringList{u"100,00"_s, u"50,00"_s, u"20,00"_s, u"30,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"LBLFAT"_s), (QStringList{u"80"_s, u"81"_s}));
}

// The notes by article and by customer order sum the work orders of one
// article text on one line: work orders whose article differs only in
// letter case are two articles, each printed once, with the declared metres
// of its own (the customer order, empty here, ties them all).
TEST_P(DdtFormDb, TheNoteByArticlePrintsEachArticleTextOnce)
{
    scheda(u"D1"_s, u"100"_s, u"ART1"_s, {{u"KQ01_BOLLAN"_s, u"10"_s}, {u"KQ01_MT_CARICO"_s, 100}});
    scheda(u"D2"_s, u"100"_s, u"art1"_s, {{u"KQ01_BOLLAN"_s, u"11"_s}, {u"KQ01_MT_CARICO"_s, 20}});
    scheda(u"D3"_s, u"100"_s, u"ART1"_s, {{u"KQ01_BOLLAN"_s, u"12"_s}, {u"KQ01_MT_CARICO"_s, 300}});
    const int64_t l1 = lista(u"1"_s, u"100"_s, u"7"_s, u"2025"_s);
    pezza(u"D1"_s, 1, l1, 10);
    pezza(u"D2"_s, 2, l1, 20);
    pezza(u"D3"_s, 3, l1, 30);
    testa(u"7"_s, u"2025"_s);
    reports::registerReportLayouts();
    for (const Modulo m : {Modulo::PerArticolo, Modulo::OrdineCliente}) {
        SCOPED_TRACE(int(m));
        rpt::RecordingSink sink;
        ServiziStampaBolla s;
        s.connessione = conn();
        s.uscita = &sink;
        s.impostazione = [](const QString &, const QString &) { return QString(); };
        RichiestaStampa r;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = m;
        r.parametri.chkdic = true;
        const EsitoStampa e = eseguiStampa(r, s);
        ASSERT_TRUE(e.anteprima) << e.errore.toStdString();
        ASSERT_FALSE(sink.calls.empty());
        const rpt::Document &d = sink.calls.back().document;
        EXPECT_EQ(rpt::texts(d, u"ARTICOLO"_s),
                  (QStringList{u"ART. ART1 DIS. D9 VAR. C1"_s, u"ART. art1 DIS. D9 VAR. C1"_s}));
        EXPECT_EQ(rpt::texts(d, u"Field1"_s), (QStringList{u"40,00"_s, u"20,00"_s}));
        EXPECT_EQ(rpt::texts(d, u"KQ02_BOLLAN"_s), (QStringList{u"10, 12"_s, u"11"_s}));
        EXPECT_EQ(rpt::texts(d, u"fldDic2"_s), (QStringList{u"400,00"_s, u"20,00"_s}));
    }
}

// The note by article and dye bath heads each article with its metres,
// declared metres and incoming notes; an article stored with the importer's blank after it is
// the same article its trimmed heading names.
TEST_P(DdtFormDb, DyeBathNoteDeclaresTheMetresOfAnArticleStoredWithABlank)
{
    scheda(u"D16"_s, u"900"_s, u"ART16 "_s, {{u"KQ01_MT_CARICO"_s, 100}, {u"KQ01_BOLLAN"_s, u"55"_s}});
    scheda(u"D17"_s, u"900"_s, u"ART17"_s, {{u"KQ01_MT_CARICO"_s, 40}, {u"KQ01_BOLLAN"_s, u"56"_s}});
    const int64_t l = lista(u"16"_s, u"900"_s, u"16"_s, u"2025"_s);
    pezza(u"D16"_s, 1, l, 10);
    pezza(u"D17"_s, 2, l, 20);
    testa(u"16"_s, u"2025"_s);
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    RichiestaStampa r;
    r.numero = u"16"_s;
    r.anno = u"2025"_s;
    r.modulo = Modulo::ArticoloBagno;
    r.parametri.chkdic = true;
    const EsitoStampa e = eseguiStampa(r, s);
    ASSERT_TRUE(e.anteprima) << e.errore.toStdString();
    const rpt::Document *d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rpt::texts(*d, u"FldMetri"_s), (QStringList{u"10,00"_s, u"20,00"_s}));
    EXPECT_EQ(rpt::texts(*d, u"fldDic2"_s), (QStringList{u"100,00"_s, u"40,00"_s}));
    // And the customer's incoming note it arrived under.
    const QStringList ingresso = rpt::texts(*d, u"KQ02_BOLLAN"_s);
    ASSERT_EQ(ingresso.size(), 2);
    EXPECT_TRUE(ingresso[0].trimmed().startsWith(u"55"_s)) << ingresso[0].toStdString();
    EXPECT_TRUE(ingresso[1].trimmed().startsWith(u"56"_s)) << ingresso[1].toStdString();
}

// An article two work orders store in other letters ("ART20" and "art20")
// is one article of the note by article and dye bath: one heading over all
// its dye baths, with the metres of all its pieces and work orders.
TEST_P(DdtFormDb, DyeBathNoteHeadsAnArticleInAnyLettersOnce)
{
    scheda(u"D20"_s, u"900"_s, u"ART20"_s, {{u"KQ01_MT_CARICO"_s, 100}});
    scheda(u"D21"_s, u"900"_s, u"art20"_s, {{u"KQ01_MT_CARICO"_s, 40}});
    const int64_t l = lista(u"20"_s, u"900"_s, u"20"_s, u"2025"_s);
    pezza(u"D20"_s, 1, l, 10);
    pezza(u"D21"_s, 2, l, 20);
    // A dye bath of the "art20" work order's pieces alone.
    pezza(u"D21"_s, 3, l, 5, {{u"KQ02_BAGNO"_s, u"B2"_s}});
    testa(u"20"_s, u"2025"_s);
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    RichiestaStampa r;
    r.numero = u"20"_s;
    r.anno = u"2025"_s;
    r.modulo = Modulo::ArticoloBagno;
    r.parametri.chkdic = true;
    const EsitoStampa e = eseguiStampa(r, s);
    ASSERT_TRUE(e.anteprima) << e.errore.toStdString();
    const rpt::Document *d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    const QStringList titoli = rpt::texts(*d, u"Field223"_s);
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u" | "_s).toStdString();
    EXPECT_EQ(titoli[0].toUpper(), u"ART. ART20 DIS. D9 VAR. C1"_s);
    EXPECT_EQ(rpt::texts(*d, u"FldMetri"_s), QStringList{u"35,00"_s});
    EXPECT_EQ(rpt::texts(*d, u"fldDic2"_s), QStringList{u"140,00"_s});
    EXPECT_EQ(rpt::texts(*d, u"Field221"_s), (QStringList{u"B1"_s, u"B2"_s}));
    EXPECT_EQ(rpt::texts(*d, u"Field1"_s), (QStringList{u"30,00"_s, u"5,00"_s}));
    EXPECT_EQ(rpt::texts(*d, u"Field226"_s), (QStringList{u"2"_s, u"1"_s}));
}

// The order fields each layout shows for "n.ordine" and "art.cliente": the
// layout by packing list prints the order only beside the customer article.
TEST_P(DdtFormDb, OrderAndCustomerArticleSwitchesOfTheLayouts)
{
    bolle();
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    const struct {
        Modulo modulo;
        bool ordine, artcli;
        const char *etichetta; // the order's caption field
        bool stampata;
    } casi[] = {
        {Modulo::PerPackingList, true, false, "fldstamp", false},
        {Modulo::PerPackingList, false, true, "fldstamp", true},
        {Modulo::Standard, true, false, "txtordine", true},
        {Modulo::PerArticolo, true, false, "txtordine", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(classeLayout(c.modulo).toStdString() + (c.ordine ? " n.ordine" : " art.cliente"));
        sink.calls.clear();
        RichiestaStampa r;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = c.modulo;
        r.chkordine = c.ordine;
        r.chkartcli = c.artcli;
        ASSERT_TRUE(eseguiStampa(r, s).anteprima);
        ASSERT_FALSE(sink.calls.empty());
        const rpt::Document &d = sink.calls.back().document;
        EXPECT_EQ(!rpt::texts(d, QString::fromLatin1(c.etichetta)).isEmpty(), c.stampata);
    }
}

// "art.cliente" on the layout by article moves the order 2500 twips right
// of its designed place, its value 2000 twips further: on every print the
// same places, each print on a new instance.
TEST_P(DdtFormDb, PerArticleOrderMovesFromTheDesignedPlaceEachPrint)
{
    bolle();
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    for (int stampa = 1; stampa <= 2; ++stampa) {
        SCOPED_TRACE(stampa);
        sink.calls.clear();
        RichiestaStampa r;
        r.numero = u"7"_s;
        r.anno = u"2025"_s;
        r.modulo = Modulo::PerArticolo;
        r.chkartcli = true;
        ASSERT_TRUE(eseguiStampa(r, s).anteprima);
        const rpt::Document *d = sink.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        const auto artcli = rpt::itemsOf(*d, u"txtartcli"_s);
        const auto ordine = rpt::itemsOf(*d, u"txtordine"_s);
        const auto valore = rpt::itemsOf(*d, u"txtordine2"_s);
        ASSERT_FALSE(artcli.empty() || ordine.empty() || valore.empty());
        // Designed at 142 (customer article) and 567 (order).
        EXPECT_EQ(ordine.front()->box.left - artcli.front()->box.left, 567 + 2500 - 142);
        EXPECT_EQ(valore.front()->box.left - ordine.front()->box.left, 2000);
    }
}

// The order field of the layout by article and dye bath: shown beside the
// customer article captioned "Ordine:", or for the washing-test mills under
// its own caption; "DispoCli" turns it into the customer order reference.
TEST_P(DdtFormDb, DyeBathLayoutOrderOrCustomerReference)
{
    reports::registerReportLayouts();
    scheda(u"D15"_s, u"800"_s, u"ART15"_s, {{u"KQ01_ORDINE"_s, u"O15"_s}, {u"KQ01_DISPOCLI"_s, u"DC15"_s}});
    pezza(u"D15"_s, 40, lista(u"14"_s, u"800"_s, u"14"_s, u"2025"_s), 10);
    rpt::RecordingSink sink;
    bool wj = false;
    ServiziStampaBolla s;
    s.connessione = conn();
    s.uscita = &sink;
    s.impostazione = [&](const QString &sez, const QString &k) {
        return wj && sez == u"PL" && k == u"WJ" ? u"WJ"_s : QString();
    };
    const struct {
        const char *caso;
        bool artcli, wj, dispoCli;
        QStringList etichetta, valore;
    } casi[] = {
        {"no switch", false, false, false, {}, {}},
        {"customer article", true, false, false, {u"Ordine:"_s}, {u"O15"_s}},
        {"WJ", false, true, false, {u"Dispo Stamp:"_s}, {u"O15"_s}},
        {"customer article and DispoCli", true, false, true, {u"Dispo cli:"_s}, {u"DC15"_s}},
        {"DispoCli alone shows nothing", false, false, true, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sink.calls.clear();
        wj = c.wj;
        RichiestaStampa r;
        r.numero = u"14"_s;
        r.anno = u"2025"_s;
        r.modulo = Modulo::ArticoloBagno;
        r.chkartcli = c.artcli;
        r.chkDispoCli = c.dispoCli;
        ASSERT_TRUE(eseguiStampa(r, s).anteprima);
        const rpt::Document *d = sink.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(rpt::texts(*d, u"fldstamp"_s), c.etichetta);
        EXPECT_EQ(rpt::texts(*d, u"fldstamp2"_s), c.valore);
    }
}

} // namespace
} // namespace tz::test
