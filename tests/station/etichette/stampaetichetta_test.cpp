#include "station/etichette/stampaetichetta.h"

#include "../stationtest.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "labels/layoutfile.h"
#include "platform/canvas/canvas.h"
#include "station/comandidispo.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StampaEtichettaTest : public test::StazioneFormTest {
protected:
    FrmTarno *apri()
    {
        dir.write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n[Varie]\nMetraggio=50\n");
        dir.write(u"zerirad.ini"_s, "[Stampa]\nCartellaPdf=stampe\n");
        dir.write(u"QzMagaEtic.ini"_s, "[Etichetta2]\nFontName=Arial\nLabel03=10B00200 00300 Testo\n");
        return apriForm();
    }
    QStringList pdf() const { return QDir(dir.file(u"stampe"_s)).entryList(QDir::Files); }
};

// The messages come before the job: a missing layout or a missing norm
// makes no job and no file.
TEST_F(StampaEtichettaTest, MissingLayoutOrNormIsToldAndMakesNoJob)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    prompt.shown.clear();
    EXPECT_FALSE(stampaEtichetta(*f, 12, 10, 10, QString()));
    EXPECT_EQ(prompt.lastMessage(), u"Layout Etichetta12 assente in QzMagaEtic.ini"_s);
    EXPECT_FALSE(stampaEtichetta(*f, 2, 10, 10, QString()));
    EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore: norma inesistente o non specificata"_s);
    EXPECT_TRUE(pdf().isEmpty());
}

// A layout value beyond the page is told, naming the layout and the key,
// before the job: no file, and the station is free at once.
TEST_F(StampaEtichettaTest, LayoutValueBeyondThePageIsToldAndMakesNoJob)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    dir.write(u"QzMagaEtic.ini"_s, "[Etichetta2]\nFontName=Arial\nMappaDif=SI\nMappaX1=100\nMappaY1=100\n"
                                   "MappaX2=2000\nMappaY2=1E20\n");
    prompt.shown.clear();
    EXPECT_FALSE(stampaEtichetta(*f, 2, 10, 10, QString()));
    EXPECT_EQ(prompt.lastMessage(),
              u"Layout Etichetta2, chiave MappaY2: il valore 1E20 è fuori dalla pagina; etichetta non stampata"_s);
    EXPECT_TRUE(pdf().isEmpty());
    draw::RecordingCanvas canvas;
    labels::PrinterObject p(canvas);
    EXPECT_EQ(PrintEtichetta(*f, 2, 10, 10, p), labels::EsitoEtichetta::ValoreFuoriPagina);
    EXPECT_TRUE(canvas.pages().empty());
}

// The station's label from a work order of the database.
class EtichettaStazioneDbTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationComandiDispo);
        test::preparaFrmTarno();
        cliente(15);
        // The norm prints the notes (KQ11_CFLAG12).
        norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_CFLAG12"_s, u"1"_s}});
        m_folder->write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n");
        m_folder->write(u"zerirad.ini"_s, QByteArray());
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\n"
                                             "CampoP_XX21=200\r\nCampoP_YY21=300\r\nCampoPers21=Note\r\n");
    }
    void TearDown() override
    {
        form.reset();
        FormRegistry::instance().unregister(u"frmGestTarno"_s);
        StazioneDbTest::TearDown();
    }
    FrmTarno *apri(const QString &dispo)
    {
        FrmTarno *f = test::apriFrmTarno(dialoghi, form);
        if (!f)
            return nullptr;
        f->campi.imposta(0, dispo);
        vista(f).cmdTrovaDispo->click();
        return f;
    }
    QStringList testi(FrmTarno &f)
    {
        draw::RecordingCanvas canvas;
        labels::PrinterObject p(canvas);
        EXPECT_EQ(PrintEtichetta(f, 2, 0, 0, p), labels::EsitoEtichetta::Stampata);
        QStringList out;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text)
                    out << it.text;
        return out;
    }

    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    std::unique_ptr<FrmTarno> form;
};

// "Nascondi note" leaves the piece's notes (field 21) and their caption off
// the label, although the norm prints them.
TEST_P(EtichettaStazioneDbTest, NascondiNoteLeavesTheNotesOut)
{
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
    FrmTarno *f = apri(u"2600001"_s);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(vista(f).chkNoNote, nullptr);
    EXPECT_EQ(vista(f).chkNoNote->text(), u"Nascondi note"_s);
    f->campi.imposta(21, u"piega sul bordo"_s);
    EXPECT_FALSE(vista(f).chkNoNote->isChecked());
    EXPECT_EQ(testi(*f), (QStringList{u"Note"_s, u"piega sul bordo"_s}));
    vista(f).chkNoNote->setChecked(true);
    EXPECT_TRUE(testi(*f).isEmpty());
    vista(f).chkNoNote->setChecked(false);
    EXPECT_EQ(testi(*f).size(), 2);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

// The label's language is the station list's entry: Spanish (4) is one; a
// language the list does not have is none, and the texts are Italian.
TEST_P(EtichettaStazioneDbTest, LanguageIsTheListEntry)
{
    const struct {
        const char *dispo, *lingua;
        int indice;
    } cases[] = {{"2600001", "2", 2}, {"2600002", "4", 4}, {"2600003", "7", -1}, {"2600004", "x", -1}};
    for (const auto &c : cases) {
        scheda(QString::fromLatin1(c.dispo), u"A"_s, u"15"_s, u"N1"_s);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {QString::fromLatin1(c.lingua), QString::fromLatin1(c.dispo)}));
        FrmTarno *f = apri(QString::fromLatin1(c.dispo));
        ASSERT_NE(f, nullptr);
        labels::LayoutFile file(m_folder->file(u"QzMagaEtic.ini"_s));
        file.refresh();
        const auto d = datiEtichettaStazione(*f, file.layout(2));
        ASSERT_TRUE(d) << c.lingua;
        EXPECT_EQ(d->lingua, c.indice) << c.lingua;
        form.reset();
    }
}

// The piece's defect rows are reloaded and their descriptions read for the
// label's table, and the note's comment codes spelled out; the piece's
// defect counts and its first width reading where the layout prints them:
// when any of them cannot be read the label would print its defects
// undescribed, the rows the list held before, the note with its codes
// dropped, no counts or a map scaled by another width, as if the piece were
// so. Nothing is drawn and the reason is told.
TEST_P(EtichettaStazioneDbTest, DefectsOrDescriptionsThatCannotBeReadPrintNoLabel)
{
    const QByteArray layout = "[Etichetta2]\r\nFontName=Arial\r\nStampaDif=SI\r\nDescDif=SI\r\n"
                              "DifDiXX=100\r\nStampaDifYY=500\r\nStampaDifInt=200\r\n"
                              "CampoP_XX21=200\r\nCampoP_YY21=300\r\nCampoPers21=Note\r\n";
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s}});
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"899"_s}, {u"KQ15_DESC2"_s, u"Différence de poids"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                               {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                               {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(1)},
                               {u"KQ03_A_METRI"_s, Amount(2)},
                               {u"KQ03_CODUNI"_s, Amount(101)}});
    // The piece's rows by its global number, which the list does not read.
    const QString senzaNumero = u"ALTER TABLE KQ03_DIFETTI RENAME COLUMN KQ03_CODUNI TO KQ03_ALTROVE"_s;
    const QString conNumero = u"ALTER TABLE KQ03_DIFETTI RENAME COLUMN KQ03_ALTROVE TO KQ03_CODUNI"_s;
    // TarnoZT.ini places the order-and-piece box: one there but not to be
    // read would print the label without it.
    const QString tarno = m_folder->file(u"TarnoZT.ini"_s);
    const auto tarnoIlleggibile = [&](bool guasto) {
        if (guasto) {
            ASSERT_TRUE(QFile::remove(tarno));
            ASSERT_TRUE(QDir().mkpath(tarno));
        } else {
            ASSERT_TRUE(QDir(tarno).removeRecursively());
            m_folder->write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n[Varie]\nInfoPezzaY=3000\n");
        }
    };
    m_folder->write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n[Varie]\nInfoPezzaY=3000\n");
    const struct {
        const char *nome;
        QString guasta, ripara;
        QByteArray chiavi; // added to the layout
        std::function<void(bool guasto)> file = {};
    } casi[] = {
        {"descriptions unreadable", u"ALTER TABLE KQ08_TABDIFETTI RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ08_TABDIFETTI"_s, {}},
        {"defect rows unreadable", u"ALTER TABLE KQ03_DIFETTI RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ03_DIFETTI"_s, {}},
        {"note's comments unreadable", u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ15_COMMENTI"_s, {}},
        // Not a work order without a norm: the norm could not be read.
        {"norm unreadable", u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ11_NORME"_s, {}},
        {"defect counts unreadable", senzaNumero, conNumero, "ContaDif=S\r\nContaDifX=100\r\nContaDifY=4000\r\n"},
        {"first width reading unreadable", senzaNumero, conNumero,
         "MappaDif=SI\r\nMappaX1=100\r\nMappaY1=1000\r\nMappaX2=1000\r\nMappaY2=3000\r\n"},
        {"TarnoZT.ini unreadable", {}, {}, {}, tarnoIlleggibile},
        // The rows' allowances by the norm, under BonNoDec "S": unread is
        // no allowance the norm cannot give, printed blank.
        {"allowances unreadable", u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ01_SCHEDE"_s, "BonNoDec=S\r\nDifBOXX=3000\r\n"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"QzMagaEtic.ini"_s, layout + c.chiavi);
        FrmTarno *f = apri(u"2600001"_s);
        ASSERT_NE(f, nullptr);
        f->campi.imposta(10, u"1"_s);
        f->campi.imposta(11, u"40"_s);
        f->campi.imposta(41, u"101"_s);
        f->campi.imposta(21, u"*899"_s);
        const QStringList letti = testi(*f);
        EXPECT_TRUE(letti.contains(u"buco"_s));
        EXPECT_TRUE(letti.contains(u"Différence de poids "_s)) << letti.join(u'|').toStdString();
        EXPECT_TRUE(letti.contains(u"Dispo"_s));
        prompt.shown.clear();
        if (c.file) {
            c.file(true);
        } else {
            ASSERT_TRUE(Query(conn()).exec(c.guasta));
        }
        draw::RecordingCanvas canvas;
        labels::PrinterObject p(canvas);
        const labels::EsitoEtichetta esito = PrintEtichetta(*f, 2, 0, 0, p);
        if (c.file) {
            c.file(false);
        } else {
            ASSERT_TRUE(Query(conn()).exec(c.ripara));
        }
        EXPECT_NE(esito, labels::EsitoEtichetta::Stampata);
        EXPECT_TRUE(canvas.pages().empty()) << "nothing drawn";
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
            << prompt.lastMessage().toStdString();
        form.reset();
    }
}

// A piece an importer stored under its work order with the blank after the
// number, field 0 showing the number without it: the label prints the
// piece's defects, and the station's list, read again for it, keeps them.
TEST_P(EtichettaStazioneDbTest, AnImportedPiecesLabelPrintsItsDefects)
{
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nStampaDif=SI\r\nDescDif=SI\r\n"
                                         "DifDiXX=100\r\nStampaDifYY=500\r\nStampaDifInt=200\r\n");
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                               {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                               {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(1)},
                               {u"KQ03_A_METRI"_s, Amount(2)},
                               {u"KQ03_CODUNI"_s, Amount(101)}});
    FrmTarno *f = apri(u"2600001"_s);
    ASSERT_NE(f, nullptr);
    f->campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                                              {u"KQ02_COD_PROG"_s, Amount(1)},
                                              {u"KQ02_MT_LORDI"_s, Amount(40)},
                                              {u"KQ02_NUM_PEZZA"_s, Amount(101)}});
    const QStringList letti = testi(*f);
    EXPECT_TRUE(letti.contains(u"buco"_s)) << letti.join(u'|').toStdString();
    EXPECT_EQ(f->difetti->lista.conta(), 1);
}

// Under BonNoDec "S" each row's allowance is worked out from the norm; a
// norm of panels (criterion 7) asks the panel's size first. Left without an
// answer, no row has an allowance: its cell stays blank rather than print
// 0 as if the defect allowed nothing; with the size given, the whole
// metres of the panel's length.
TEST_P(EtichettaStazioneDbTest, AllowanceTheNormCannotGiveIsLeftBlank)
{
    norma(u"N7"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_critbon"_s, u"7"_s}, {u"KQ11_critscelta"_s, u"0"_s}});
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N7"_s);
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                               {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                               {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(1)},
                               {u"KQ03_A_METRI"_s, Amount(2)},
                               {u"KQ03_BONIFICO"_s, *Amount::fromDouble(0.8)}});
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nStampaDif=SI\r\nBonNoDec=S\r\n"
                                         "DifDiXX=100\r\nDifBOXX=3000\r\nStampaDifYY=500\r\nStampaDifInt=200\r\n");
    const struct {
        const char *nome;
        std::optional<QString> pannello;
        QStringList cella; // what the allowance column prints
    } casi[] = {
        {"no size given", std::nullopt, {}},
        {"size given", u"180"_s, {u"     2"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = apri(u"2600001"_s);
        ASSERT_NE(f, nullptr);
        f->campi.imposta(10, u"1"_s);
        f->campi.imposta(11, u"40"_s);
        prompt.typeIn(c.pannello);
        draw::RecordingCanvas canvas;
        labels::PrinterObject p(canvas);
        ASSERT_EQ(PrintEtichetta(*f, 2, 0, 0, p), labels::EsitoEtichetta::Stampata);
        QStringList cella;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && it.box.left == 3000 && it.box.top == 700)
                    cella << it.text;
        EXPECT_EQ(cella, c.cella);
        form.reset();
    }
}

// The care code is read place by place (washing, ironing, dry cleaning),
// as the importer kept it: a blank is a place without a symbol, and the
// code trimmed would move the next characters into places not theirs.
TEST_P(EtichettaStazioneDbTest, CareCodeKeepsItsBlanksAsPlaces)
{
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nSimbLav=Plumeri\r\n");
    const struct {
        const char *dispo, *codice;
        QStringList simboli; // "x:text" of the care symbols' lines
    } casi[] = {
        {"2600001", "213", {u"2500:Hand-Wash"_s, u"2500:   UUUU"_s, u"4200: *"_s}},
        {"2600002", " 31",
         {u"4200: ***"_s, u"4800:\\  /"_s, u"4800: \\/ "_s, u"4800: /\\ "_s, u"4800:/  \\"_s, u"4900: P"_s}},
        {"2600003", "  2", {u"4900: P"_s, u"4900:---"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const QString dispo = QString::fromLatin1(c.dispo);
        scheda(dispo, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_TXT2"_s, QString::fromLatin1(c.codice)}});
        FrmTarno *f = apri(dispo);
        ASSERT_NE(f, nullptr);
        draw::RecordingCanvas canvas;
        labels::PrinterObject p(canvas);
        ASSERT_EQ(PrintEtichetta(*f, 2, 0, 0, p), labels::EsitoEtichetta::Stampata);
        QStringList simboli;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && it.control == u"lavaggio")
                    simboli << u"%1:%2"_s.arg(it.box.left).arg(it.text);
        EXPECT_EQ(simboli, c.simboli);
        form.reset();
    }
}

// The station's own zerirad.ini says where its labels go (CartellaPdf) and
// which fonts are barcodes: standing but not to be read, it is no file
// without them. The label is refused before its job, with the reason, and
// the press asks it before the piece is stored; once the file can be read
// again the label comes out where it says.
TEST_P(EtichettaStazioneDbTest, AZeriradIniThatCannotBeReadIsToldAndMakesNoJob)
{
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
    FrmTarno *f = apri(u"2600001"_s);
    ASSERT_NE(f, nullptr);
    const QString zerirad = m_folder->file(u"zerirad.ini"_s);
    ASSERT_TRUE(QFile::remove(zerirad));
    ASSERT_TRUE(QDir().mkdir(zerirad));
    prompt.shown.clear();
    EXPECT_FALSE(stampaEtichetta(*f, 2, 10, 10, QString()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"zerirad.ini non letto ("_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().endsWith(u"): etichetta non stampata"_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(rifiutoEtichettaStazione(*f, 2, QString()).startsWith(u"zerirad.ini non letto ("_s));
    const QDir stampe(m_folder->file(u"stampe"_s));
    EXPECT_TRUE(stampe.entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(QDir().rmdir(zerirad));
    m_folder->write(u"zerirad.ini"_s, "[Stampa]\r\nCartellaPdf=stampe\r\n");
    EXPECT_EQ(rifiutoEtichettaStazione(*f, 2, QString()), QString());
    EXPECT_TRUE(stampaEtichetta(*f, 2, 10, 10, QString()));
    EXPECT_EQ(stampe.entryList(QDir::Files).size(), 1);
}

// A layout that is the defect map (Mappa "MAPPA"), or that paints it
// under the label ("MAPPAOK"): a map whose defects' kinds cannot be read
// would come out as no map at all, the piece stored as printed. Told before
// the job, which makes no label, and the press learns that none came out.
TEST_P(EtichettaStazioneDbTest, MapThatCannotBeReadIsNoLabelPrinted)
{
    m_folder->write(u"zerirad.ini"_s, "[Stampa]\r\nCartellaPdf=stampe\r\n");
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                               {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                               {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(1)},
                               {u"KQ03_A_METRI"_s, Amount(2)}});
    const QString stampe = m_folder->file(u"stampe"_s);
    const struct {
        const char *nome;
        QByteArray mappa;
        bool leggibile;
    } casi[] = {
        {"map alone", "MAPPA", true},
        {"map alone, kinds unread", "MAPPA", false},
        {"map under the label", "MAPPAOK", true},
        {"map under the label, kinds unread", "MAPPAOK", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(stampe).removeRecursively();
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nMappa=" + c.mappa
                                                 + "\r\nLabel03=10 00200 00300 Testo\r\n");
        FrmTarno *f = apri(u"2600001"_s);
        ASSERT_NE(f, nullptr);
        f->campi.imposta(10, u"1"_s);
        f->campi.imposta(11, u"40"_s);
        f->campi.imposta(28, u"150"_s);
        prompt.shown.clear();
        if (!c.leggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ08_TABDIFETTI RENAME COLUMN KQ08_TIPO TO KQ08_ALTROVE"_s));
        }
        const bool stampata = stampaEtichetta(*f, 2, 10, 10, QString());
        if (!c.leggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ08_TABDIFETTI RENAME COLUMN KQ08_ALTROVE TO KQ08_TIPO"_s));
        }
        EXPECT_EQ(stampata, c.leggibile);
        EXPECT_EQ(QDir(stampe).entryList(QDir::Files).size(), c.leggibile ? 1 : 0);
        if (c.leggibile) {
            EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
        } else {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Mappa difetti non stampata: "_s))
                << prompt.lastMessage().toStdString();
        }
        form.reset();
    }
}

// A work order kept under both spellings of its number, a piece of one
// progressive under each with defects of its own: the map under the label
// draws the defects of the piece the station loaded, as the label's own
// defect list reads them, never the other spelling's.
TEST_P(EtichettaStazioneDbTest, MapOfAnOrderUnderBothSpellingsDrawsItsOwnDefects)
{
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nMappa=MAPPAOK\r\n"
                                         "Label03=10 00200 00300 Testo\r\n");
    const struct {
        const char *dispo;
        const char *codice;
        int metro;
    } pezze[] = {{"2600001", "BUC", 10}, {"2600001 ", "NOD", 20}};
    for (const auto &p : pezze) {
        scheda(QString::fromLatin1(p.dispo), u"A"_s, u"15"_s, u"N1"_s);
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(p.dispo)},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_MT_LORDI"_s, Amount(40)}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, QString::fromLatin1(p.dispo)},
                                   {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(p.codice)},
                                   {u"KQ03_GRPDIF"_s, u"A"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(p.metro)},
                                   {u"KQ03_A_METRI"_s, Amount(p.metro + 1)}});
    }
    for (const auto &p : pezze) {
        SCOPED_TRACE(p.dispo);
        FrmTarno *f = apri(u"2600001"_s);
        ASSERT_NE(f, nullptr);
        f->campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(p.dispo)},
                                                  {u"KQ02_COD_PROG"_s, Amount(1)},
                                                  {u"KQ02_MT_LORDI"_s, Amount(40)}});
        f->campi.imposta(10, u"1"_s);
        f->campi.imposta(11, u"40"_s);
        f->campi.imposta(28, u"150"_s);
        const QStringList letti = testi(*f);
        for (const auto &q : pezze) {
            const bool sua = QByteArray(q.dispo) == QByteArray(p.dispo);
            EXPECT_EQ(letti.contains(QString::fromLatin1(q.codice) + u'P'), sua)
                << q.codice << ": " << letti.join(u'|').toStdString();
        }
        form.reset();
    }
}
// The grade prints in the norm's notation, read once more for it: a norm
// that can no longer be read by then (another workstation's change while
// the panel's size is asked) would print the grade as stored, "1" where
// the customer reads "A". Nothing is drawn and the reason is told.
TEST_P(EtichettaStazioneDbTest, GradeNotationThatCannotBeReadPrintsNoLabel)
{
    norma(u"N7"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_critbon"_s, u"7"_s}, {u"KQ11_critscelta"_s, u"0"_s},
                    {u"KQ11_CFLAG13"_s, u"1"_s}, {u"KQ11_SCABC"_s, u"1"_s}});
    scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N7"_s);
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                               {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                               {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(1)},
                               {u"KQ03_A_METRI"_s, Amount(2)}});
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nStampaDif=SI\r\nBonNoDec=S\r\n"
                                         "DifBOXX=3000\r\nStampaDifYY=500\r\nStampaDifInt=200\r\n"
                                         "CampoP_XX17=200\r\nCampoP_YY17=300\r\nCampoPers17=Scelta\r\n");
    const struct {
        const char *nome;
        bool normaSparisce;
    } casi[] = {{"norm read", false}, {"norm gone while the panel's size is asked", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = apri(u"2600001"_s);
        ASSERT_NE(f, nullptr);
        f->campi.imposta(10, u"1"_s);
        f->campi.imposta(11, u"40"_s);
        f->campi.imposta(17, u"1"_s);
        prompt.shown.clear();
        prompt.typeIn(u"180"_s);
        bool spostata = false;
        if (c.normaSparisce) {
            prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
                spostata = spostata || Query(conn()).exec(u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTROVE"_s);
            };
        }
        draw::RecordingCanvas canvas;
        labels::PrinterObject p(canvas);
        const labels::EsitoEtichetta esito = PrintEtichetta(*f, 2, 0, 0, p);
        prompt.whileShown = nullptr;
        if (spostata) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ11_NORME"_s));
        }
        EXPECT_EQ(spostata, c.normaSparisce);
        QStringList testi;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && it.box.left == 200)
                    testi << it.text;
        if (!c.normaSparisce) {
            EXPECT_EQ(esito, labels::EsitoEtichetta::Stampata);
            EXPECT_EQ(testi, (QStringList{u"Scelta"_s, u"A"_s}));
        } else {
            EXPECT_NE(esito, labels::EsitoEtichetta::Stampata);
            EXPECT_TRUE(canvas.pages().empty()) << testi.join(u'|').toStdString();
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
                << prompt.lastMessage().toStdString();
        }
        form.reset();
    }
}

// The sizes the station already holds are the ones the label's rows take,
// as the defect entry and the save took them: the panel size typed for the
// piece under criterion "7", the panel box ticked whatever the criterion,
// the garment size under criterion "8". Nothing is asked again, and no row
// prints the allowance of its size letter where the piece stored the panel's.
TEST_P(EtichettaStazioneDbTest, AllowanceTakesTheSizesTheStationHolds)
{
    norma(u"N7"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_critbon"_s, u"7"_s}, {u"KQ11_critscelta"_s, u"0"_s}});
    norma(u"NP"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_critscelta"_s, u"0"_s},
                    {u"KQ11_BonP"_s, Amount(1)}});
    norma(u"N8"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_critbon"_s, u"8"_s}, {u"KQ11_critscelta"_s, u"0"_s}});
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nStampaDif=SI\r\nBonNoDec=S\r\n"
                                         "DifDiXX=100\r\nDifBOXX=3000\r\nStampaDifYY=500\r\nStampaDifInt=200\r\n");
    const struct {
        const char *nome, *dispo, *norma;
        bool bonificaPannello;
        const char *pannello, *capo;
        const char *cella;
    } casi[] = {
        {"panel size of the piece, criterion 7", "2600001", "N7", false, "300", "---", "     3"},
        {"panel box ticked, criterion 1", "2600002", "NP", true, "400", "---", "     4"},
        {"panel box clear, criterion 1", "2600003", "NP", false, "400", "---", "     1"},
        {"garment size, criterion 8", "2600004", "N8", false, "0", "500", "     5"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString dispo = QString::fromLatin1(c.dispo);
        scheda(dispo, u"A"_s, u"15"_s, QString::fromLatin1(c.norma));
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                   {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                                   {u"KQ03_GRPDIF"_s, u"A"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(1)},
                                   {u"KQ03_A_METRI"_s, Amount(1)}});
        FrmTarno *f = apri(dispo);
        ASSERT_NE(f, nullptr);
        f->campi.imposta(10, u"1"_s);
        f->campi.imposta(11, u"40"_s);
        f->difetti->valori.chkBonPan = c.bonificaPannello;
        f->pezza.txtPanL = QString::fromLatin1(c.pannello);
        f->difetti->valori.lblCAPO = QString::fromLatin1(c.capo);
        prompt.shown.clear();
        draw::RecordingCanvas canvas;
        labels::PrinterObject p(canvas);
        ASSERT_EQ(PrintEtichetta(*f, 2, 0, 0, p), labels::EsitoEtichetta::Stampata);
        QStringList cella;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && it.box.left == 3000 && it.box.top == 700)
                    cella << it.text;
        EXPECT_EQ(cella, QStringList{QString::fromLatin1(c.cella)});
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.value(0).text.toStdString();
        form.reset();
    }
}

TZ_INSTANTIATE_DB_TEST(EtichettaStazioneDbTest);

} // namespace
} // namespace tz
