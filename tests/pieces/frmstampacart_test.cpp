// The reprint form: its settings, the work order's load and list, its
// openers, the invoice boxes and the fields' colours.
#include "frmstampacart_fixture.h"

namespace tz::test::stampacart {
namespace {

TEST(FrmStampaCartOrdine, GridColumnPicksTheSecondSortColumn)
{
    const struct {
        int colonna;
        bool generale;
        QString atteso;
    } casi[] = {
        {0, false, u"p.KQ02_COD_PROG"_s},      {0, true, u"p.KQ02_NUM_PEZZA"_s},
        {1, false, u"p.KQ02_SCELTA"_s},        {2, true, u"p.KQ02_NUM_PEZZA"_s},  // ScCLI: the default
        {3, false, u"p.KQ02_MT_LORDI"_s},      {10, false, u"p.KQ02_COMMENTO"_s},
        {11, false, u"p.KQ02_COMMENTO"_s},     {12, true, u"p.KQ02_NUM_PEZZA"_s}, // Packinglist
        {13, false, u"p.KQ02_COD_PROG"_s},     {16, false, u"p.KQ02_COD_PROG"_s}, // DDT, Data
        {17, false, u"p.KQ02_FATNUM"_s},       {18, false, u"p.KQ02_FATDAT"_s},
        {19, true, u"p.KQ02_COD_PROG"_s},      {-1, true, u"p.KQ02_NUM_PEZZA"_s},
        {20, false, u"p.KQ02_COD_PROG"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pieces::ordinePerColonna(c.colonna, c.generale), c.atteso) << c.colonna;
}

TEST(FrmStampaCartImpostazioni, SettingsCompareAsExactText)
{
    const struct {
        const char *nome;
        ImpostazioniStampaCart imp;
        bool generale, pdf, retroVisibile, retroSpuntato, telaio, k;
        QString d14, d49, pan;
    } casi[] = {
        {"nothing set", {}, false, false, false, false, false, false, u"Lotto"_s, u"Stabilità"_s, u"Nuance"_s},
        {"generale", {.idPezza = u"generale"_s}, true, false, false, false, false, false, u"Lotto"_s,
         u"Lavaggio"_s, u"Nuance"_s},
        {"Generale capital", {.idPezza = u"Generale"_s}, false, false, false, false, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"PaD s", {.pad = u"s"_s}, false, false, false, false, false, false, u"Pan.Dif."_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"PaD S", {.pad = u"S"_s}, false, false, false, false, false, false, u"Lotto"_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"Retro blanks", {.retro = u"  "_s}, false, false, false, false, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"Retro Rovescio", {.retro = u"Rovescio"_s}, false, false, true, true, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"Retro other", {.retro = u"x"_s}, false, false, true, false, false, false, u"Lotto"_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"ZG and WJ", {.zg = u"S"_s, .wj = u"WJ"_s}, false, true, false, false, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"WJ only", {.wj = u"WJ"_s}, false, true, false, false, false, false, u"Lotto"_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"telaio, JY, Pan", {.pan = u"P"_s, .telaio = u"s"_s, .jy = u"JY"_s}, false, false, false, false, true,
         true, u"Lotto"_s, u"Stabilità"_s, u"Pannelli"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.imp.generale(), c.generale);
        EXPECT_EQ(c.imp.pdfInveceDiMappe(), c.pdf);
        EXPECT_EQ(c.imp.retroVisibile(), c.retroVisibile);
        EXPECT_EQ(c.imp.retroSpuntato(), c.retroSpuntato);
        EXPECT_EQ(c.imp.telaioVisibile(), c.telaio);
        EXPECT_EQ(c.imp.kVisibile(), c.k);
        EXPECT_EQ(c.imp.didascalia14(), c.d14);
        EXPECT_EQ(c.imp.didascalia49(), c.d49);
        EXPECT_EQ(c.imp.didascaliaPan(), c.pan);
    }
    // A "Quzo"/"Quzp" norm wins over PaD at activation.
    EXPECT_EQ(ImpostazioniStampaCart{.pad = u"s"_s}.didascalia14(u"Quzo"_s), u"Val.Col."_s);
    EXPECT_EQ(ImpostazioniStampaCart{}.didascalia14(u"Quzp"_s), u"Val.Col."_s);
    EXPECT_EQ(ImpostazioniStampaCart{.pan = u"P"_s}.didascaliaPan(u"Quzo"_s), u"Dif.Prev."_s);
    EXPECT_EQ(ImpostazioniStampaCart{}.didascaliaPan(u"Quzp"_s), u"Dif.Prev."_s);
    EXPECT_EQ(ImpostazioniStampaCart{.pan = u"P"_s}.didascaliaPan(u"KRO"_s), u"Pannelli"_s);
}

// A grid sorted by a text column lists its pieces in one order on every
// engine (no value first, letters case-blind as the column compares, ties
// by progressive): the piece list follows it, and so does what is
// renumbered by it.
TEST_P(FrmStampaCartTest, AGridSortedByATextColumnListsThePiecesAlikeOnEveryEngine)
{
    scheda(u"D7"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    const struct {
        int prog;
        DbValue bagno;
    } pezze[] = {{1, u"b1"_s}, {2, u"B2"_s}, {3, u"a3"_s}, {4, DbValue()}, {5, u"B2"_s}};
    for (const auto &p : pezze)
        pezza(u"D7"_s, p.prog, 7700 + p.prog, {{u"KQ02_BAGNO"_s, p.bagno}});
    const CaricamentoDispo r = pieces::caricaDispo(u"D7"_s, 8, false, false, nomi(), conn());
    EXPECT_EQ(testi(r.numeri), (QStringList{u"4"_s, u"3"_s, u"1"_s, u"2"_s, u"5"_s}));
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), r.sqlGriglia, r.paramsGriglia));
    ASSERT_EQ(m.rowCount(), 5);
    QStringList griglia;
    for (int i = 0; i < m.rowCount(); ++i)
        griglia << m.testo(i, 0).trimmed();
    EXPECT_EQ(griglia, testi(r.numeri));
}

TEST_P(FrmStampaCartTest, WorkOrderLoadListsPiecesByStateAndCheckBox)
{
    // A customer that names no customer: the parameters kept under code 0
    // are nobody's.
    scheda(u"D6"_s, {{u"KQ01_CLIENTE"_s, u"0"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"D6"_s, 1, 1001, {{u"KQ02_SOSP"_s, u"S"_s}});
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)}});
    // A norm stored with the blank an importer leaves after its code, and a
    // work order that names its norm so: the load finds the norm the
    // grading of the same piece finds.
    scheda(u"D8"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N2"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2 "_s}});
    pezza(u"D8"_s, 1, 1101, {{u"KQ02_SOSP"_s, u"S"_s}});
    scheda(u"D9"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1 "_s}});
    pezza(u"D9"_s, 1, 1201, {{u"KQ02_SOSP"_s, u"S"_s}});
    // A work order stored with the blank an importer leaves after its code,
    // its piece as the station stores it, without: the station opened it.
    scheda(u"D10 "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"D10"_s, 1, 1501, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(0)}});
    // Work orders an importer stored with the blank after the code: DA on
    // itself and its piece, DB on two of its pieces only (one of them open),
    // the third in small letters.
    scheda(u"DA "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"DA "_s, 1, 1301, {{u"KQ02_SOSP"_s, u"S"_s}});
    scheda(u"DB"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"DB "_s, 1, 1401, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"db"_s, 2, 1402, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DB "_s, 3, 1403);
    // A work order kept under both spellings is two work orders, each with
    // its own state and pieces: DT open with a piece not closed, "DT "
    // inspected.
    scheda(u"DT"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(u"DT "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"DT"_s, 1, 1601, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DT"_s, 2, 1602);
    pezza(u"DT "_s, 1, 1701, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DT "_s, 5, 1705, {{u"KQ02_SOSP"_s, u"S"_s}});
    // A norm kept under both spellings is two norms, each named by its own.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N3"_s}, {u"KQ11_carte1"_s, u"3"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N3 "_s}, {u"KQ11_carte1"_s, u"5"_s}});
    scheda(u"DN"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N3"_s}});
    scheda(u"DN3"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N3 "_s}});
    pezza(u"DN"_s, 1, 1801, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DN3"_s, 1, 1901, {{u"KQ02_SOSP"_s, u"S"_s}});
    const struct {
        const char *nome;
        QString dispo;
        bool tutte;
        CaricamentoDispo::Esito esito;
        QStringList numeri;
        bool nonChiuse;
        const char *illeggibile = nullptr; // a table that cannot be read meanwhile
        const char *carte1 = nullptr;      // the norm's first label slot, when told
    } casi[] = {
        {"open, closed and scrap only",
         u"D1"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s, u"2"_s, u"9001"_s},
         true},
        {"open, every piece",
         u"D1"_s,
         true,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s, u"2"_s, u"3"_s, u"9001"_s},
         true},
        {"inspected: every piece", u"D2"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s, u"2"_s}, true},
        {"no listed piece", u"D5"_s, false, CaricamentoDispo::Esito::NessunaPezza, {}, false},
        {"no such work order", u"ZZ"_s, false, CaricamentoDispo::Esito::DispoAssente, {}, false},
        {"customer without parameters", u"D3"_s, false, CaricamentoDispo::Esito::ClienteAssente, {u"1"_s}, false},
        {"customer that names none", u"D6"_s, false, CaricamentoDispo::Esito::ClienteAssente, {u"1"_s}, false},
        {"missing norm", u"D4"_s, false, CaricamentoDispo::Esito::NormaAssente, {u"1"_s}, false},
        // A customer or a norm that cannot be read may well be there: a
        // read error, not a missing one.
        {"customer parameters unreadable",
         u"D1"_s,
         false,
         CaricamentoDispo::Esito::Errore,
         {u"1"_s, u"2"_s, u"9001"_s},
         false,
         "KQ12_CLINORM"},
        {"norm unreadable",
         u"D1"_s,
         false,
         CaricamentoDispo::Esito::Errore,
         {u"1"_s, u"2"_s, u"9001"_s},
         false,
         "KQ11_NORME"},
        {"norm stored with a blank after its code", u"D8"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s}, false},
        {"norm named with a blank after its code", u"D9"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s}, false},
        {"work order stored with a blank after its code",
         u"da"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s},
         false},
        {"work order stored with a blank after its code",
         u"D10"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s},
         true},
        {"pieces stored in either spelling", u"DB"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s, u"2"_s}, true},
        {"work order kept under both spellings, without the blank",
         u"DT"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s},
         true},
        {"work order kept under both spellings, with the blank",
         u"DT "_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s, u"5"_s},
         false},
        {"norm kept under both spellings, named without the blank",
         u"DN"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s},
         false,
         nullptr,
         "3"},
        {"norm kept under both spellings, named with the blank",
         u"DN3"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s},
         false,
         nullptr,
         "5"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString tabella = c.illeggibile ? QString::fromLatin1(c.illeggibile) : QString();
        if (c.illeggibile)
            sql(u"ALTER TABLE "_s + tabella + u" RENAME TO KQ_ALTROVE"_s);
        const CaricamentoDispo r = pieces::caricaDispo(c.dispo, 0, c.tutte, false, nomi(), conn());
        if (c.illeggibile) {
            sql(u"ALTER TABLE KQ_ALTROVE RENAME TO "_s + tabella);
            EXPECT_TRUE(r.messaggio.startsWith(u"Errore nel caricamento della disposizione ("_s))
                << r.messaggio.toStdString();
        }
        EXPECT_EQ(r.esito, c.esito) << r.messaggio.toStdString();
        EXPECT_EQ(testi(r.numeri), c.numeri);
        EXPECT_EQ(r.nonChiuse, c.nonChiuse);
        if (c.carte1) {
            EXPECT_EQ(NullInTesto(r.rigaNorma.value(u"KQ11_CARTE1"_s)).toStdString(), c.carte1);
            const auto righe = pieces::righeDispoDellaPezza(c.dispo, conn());
            ASSERT_TRUE(righe);
            EXPECT_EQ(NullInTesto(righe->rigaNorma.value(u"KQ11_CARTE1"_s)).toStdString(), c.carte1);
        }
    }
    // The office's other reads of that work order find it too: its grading
    // and the automatic comments of its norm.
    const auto d10 = pieces::leggiPezzaUfficio(u"D10"_s, Amount(1), conn());
    ASSERT_TRUE(d10);
    const pieces::EsitoSceltaUfficio s10 = pieces::calcolaSceltaUfficio(*d10, conn());
    EXPECT_TRUE(s10.riuscita()) << s10.errore.toStdString();
    sql(u"UPDATE KQ11_NORME SET KQ11_COMMSC1 = 'prima' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    const auto commenti = commentiNormaDispo(conn(), u"D10"_s, nullptr);
    ASSERT_TRUE(commenti);
    EXPECT_EQ((*commenti)[0], u"prima"_s);
    EXPECT_EQ(pieces::caricaDispo(u"ZZ"_s, 0, false, false, nomi(), conn()).messaggio,
              u"La scheda richiesta non esiste"_s);
    EXPECT_EQ(pieces::caricaDispo(u"D3"_s, 0, false, false, nomi(), conn()).messaggio,
              u"Si è verificato un errore: cliente inesistente o non specificato"_s);
    EXPECT_EQ(pieces::caricaDispo(u"D4"_s, 0, false, false, nomi(), conn()).messaggio,
              u"Si è verificato un errore: norma inesistente o non specificata"_s);
    // The global numbers in the "generale" mode; the grid in the same order.
    const CaricamentoDispo g = pieces::caricaDispo(u"D1"_s, 0, false, true, nomi(), conn());
    EXPECT_EQ(testi(g.numeri), (QStringList{u"501"_s, u"502"_s, u"504"_s}));
    EXPECT_EQ(testi(g.progressivi), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), g.sqlGriglia, g.paramsGriglia));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), pieces::ColonneGriglia);
    EXPECT_EQ(m.testo(2, 0).trimmed(), u"504"_s);
    EXPECT_EQ(m.testo(2, 19).trimmed(), u"9001"_s);
}

// Whether pieces are still open is counted apart from the list: a count
// that cannot be read is said on the warning's place, never taken for
// every piece closed.
TEST_P(FrmStampaCartTest, UnclosedPiecesThatCannotBeCountedAreSaid)
{
    const struct {
        const char *caso;
        QString dispo;
        bool leggibile;
        bool visibile;
        QString testo;
    } casi[] = {
        {"open pieces", u"D1"_s, true, true, u"Ci sono delle pezze non chiuse."_s},
        {"every piece closed", u"D3"_s, true, false, u"Ci sono delle pezze non chiuse."_s},
        {"the count unreadable", u"D3"_s, false, true, u"Impossibile verificare se ci sono pezze non chiuse."_s},
    };
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(99)}});
    // The list of a work order not open reads no mark; the counts do.
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = 'D3'"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        if (!c.leggibile)
            sql(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_SOSP TO KQ02_ALTROVE"_s);
        auto f = apri(c.dispo);
        if (!c.leggibile)
            sql(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_ALTROVE TO KQ02_SOSP"_s);
        EXPECT_FALSE(f->ListPezze->count() == 0);
        EXPECT_EQ(!f->frmNoChiuse->isHidden(), c.visibile);
        EXPECT_EQ(f->frmNoChiuse->text(), c.testo);
    }
}

// A norm of the Quzo scheme relabels the lot and panel fields once the
// work order is shown, over whatever the settings gave at start.
TEST_P(FrmStampaCartTest, QuzoNormRelabelsLotAndPanelFields)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_PSP = 'Quzo' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    auto f = apri(u"D1"_s, {.pan = u"P"_s, .pad = u"s"_s});
    EXPECT_EQ(f->findChild<QLabel *>(u"lblCampo_58"_s)->text(), u"Val.Col."_s);
    EXPECT_EQ(f->findChild<QLabel *>(u"lblCampo_19"_s)->text(), u"Dif.Prev."_s);
}

TEST_P(FrmStampaCartTest, NormSlotsShowTheirLayoutNames)
{
    const CaricamentoDispo r = pieces::caricaDispo(u"D1"_s, 0, false, false, nomi(), conn());
    QStringList slot;
    for (const SlotEtichetta &s : r.slot)
        slot << (s.visibile ? s.caption + (s.spuntato ? u"+"_s : u"-"_s) : u"."_s);
    EXPECT_EQ(slot, (QStringList{u"Layout3+"_s, u"."_s, u"Layout7+"_s, u"."_s, u"."_s}));

    // From the layout file: a slot written 03 takes the name of layout 3; a
    // layout without a name is still shown, ticked, under an empty caption.
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=9\r\n[Etichetta3]\r\nNome=Tre\r\n"
                                         "[Etichetta7]\r\nFontName=Arial\r\n");
    sql(u"UPDATE KQ11_NORME SET KQ11_carte1 = '03' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    const CaricamentoDispo f = pieces::caricaDispo(u"D1"_s, 0, false, false, {}, conn());
    slot.clear();
    for (const SlotEtichetta &s : f.slot)
        slot << (s.visibile ? s.caption + (s.spuntato ? u"+"_s : u"-"_s) : u"."_s);
    EXPECT_EQ(slot, (QStringList{u"Tre+"_s, u"."_s, u"+"_s, u"."_s, u"."_s}));
    EXPECT_FALSE(f.nomiIlleggibili);

    // A layout file that stands but cannot be read (a folder of that name)
    // may well name them: shown and ticked without a name, and the load
    // tells the form why.
    QFile::remove(m_folder->file(u"QzMagaEtic.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzMagaEtic.ini"_s));
    const CaricamentoDispo g = pieces::caricaDispo(u"D1"_s, 0, false, false, {}, conn());
    slot.clear();
    for (const SlotEtichetta &s : g.slot)
        slot << (s.visibile ? s.caption + (s.spuntato ? u"+"_s : u"-"_s) : u"."_s);
    EXPECT_EQ(slot, (QStringList{u"+"_s, u"."_s, u"+"_s, u"."_s, u"."_s}));
    EXPECT_TRUE(g.nomiIlleggibili);
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"QzMagaEtic.ini"_s));
}

// Two norms under the two spellings of one code ("N1", slots 1 and 3, and
// "N1 ", slot 2 alone), each a norm of its own: a work order naming "N1 "
// offers the slot boxes of its own norm, loaded by its code or opened from
// a line of the selection search, and hands the reprint those boxes.
TEST_P(FrmStampaCartTest, EachSpellingOfTheNormOffersItsOwnSlots)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1 "_s}, {u"KQ11_carte2"_s, u"5"_s}});
    scheda(u"D7"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1 "_s}});
    pezza(u"D7"_s, 1, 1001, {{u"KQ02_SOSP"_s, u"S"_s}});
    const std::array<bool, 5> propri{false, true, false, false, false};
    const struct {
        const char *nome;
        bool ricerca; // opened from a line of the selection search
    } casi[] = {{"work order loaded", false}, {"line of the selection search", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(c.ricerca ? u"D1"_s : u"D7"_s);
        if (c.ricerca) {
            f->txtCampo(119)->setText(u"D7"_s);
            f->txtCampo(120)->setText(u"D7"_s);
            f->txtCampo(122)->setText(QString());
            f->optStatoDispo[0]->setChecked(true);
            f->cmdCercaPL_Click();
            ASSERT_TRUE(f->mostraRicerca());
        }
        ASSERT_EQ(f->txtCampo(41)->text(), u"1001"_s);
        std::array<bool, 5> visibili{};
        for (int i = 0; i < 5; ++i)
            visibili[size_t(i)] = !f->chketic(i)->isHidden();
        EXPECT_EQ(visibili, propri);
        std::optional<pieces::RichiestaRistampa> richiesta;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            richiesta = r;
            return stampacartRiuscita();
        };
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        ASSERT_TRUE(richiesta);
        EXPECT_EQ(richiesta->visibili, propri);
    }
}

TEST_P(FrmStampaCartTest, SortByClickedHeaderOutlivesTheLoad)
{
    auto f = apri(u"D1"_s, {}, u"1"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    EXPECT_EQ(f->vista(), 1);
    EXPECT_FALSE(f->txtCampo(0)->isEnabled());
    EXPECT_FALSE(f->pulsante(u"cmdRicerca"_s)->isEnabled());
    EXPECT_FALSE(f->pulsante(u"cmdKalvio"_s)->isHidden());
    EXPECT_FALSE(f->frmNoChiuse->isHidden());
    EXPECT_TRUE(f->lblstato->text().isEmpty());
    f->GridPezze_HeaderClick(3); // MtLordi
    EXPECT_EQ(f->lblOrdine(), u"3"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"9001"_s, u"2"_s, u"1"_s}));
    f->chkTuttePezze->click();
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"9001"_s, u"2"_s, u"3"_s, u"1"_s}));
    f->GridPezze_HeaderClick(13); // DDT: back to the default
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    // The first piece is loaded; a click on another row loads that one.
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
    // Its fields take typing, but for the keys and the work order's figures.
    EXPECT_FALSE(f->txtCampo(17)->isReadOnly());
    for (int fisso : {10, 22, 23, 36, 41})
        EXPECT_TRUE(f->txtCampo(fisso) == nullptr || f->txtCampo(fisso)->isReadOnly()) << fisso;
    f->setCampiModificabili(false);
    EXPECT_TRUE(f->txtCampo(17)->isReadOnly());
    f->setCampiModificabili(true);
    f->ListPezze->setCurrentRow(3);
    EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
    EXPECT_EQ(f->txtCampo(4)->text(), u"ART"_s);
}

// A work order typed into a form opened on its own: the print language is
// Italian until the user chooses another, whatever the work order's; a
// choice made stays for the next load.
TEST_P(FrmStampaCartTest, TypedLoadWithNoLanguageChosenPrintsInItalian)
{
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA = '2' WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
    f->nomeLayout = nomi();
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        return c;
    };
    f->attiva();
    ASSERT_EQ(f->cmbLingua->currentIndex(), -1);
    f->txtCampo(0)->setText(u"D1"_s);
    f->cmdTrovaDispo_Click();
    ASSERT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    EXPECT_EQ(f->cmbLingua->currentIndex(), 0);
    f->cmbLingua->setCurrentIndex(3);
    f->cmdTrovaDispo_Click();
    EXPECT_EQ(f->cmbLingua->currentIndex(), 3);
}

// A load stopped by missing customer parameters comes before the language
// and the unit are chosen; one stopped by a missing norm comes after them.
TEST_P(FrmStampaCartTest, StoppedLoadKeepsTheStepsReachedBeforeIt)
{
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = 'Y'"_s);
    const struct {
        const char *nome;
        QString dispo, messaggio;
        int lingua, yarde;
    } casi[] = {
        {"customer without parameters", u"D3"_s, u"Si è verificato un errore: cliente inesistente o non specificato"_s,
         -1, 0},
        {"missing norm", u"D4"_s, u"Si è verificato un errore: norma inesistente o non specificata"_s, 0, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        f->cmbYarde->setCurrentIndex(0);
        prompt.shown.clear();
        f->txtCampo(0)->setText(c.dispo);
        f->cmdTrovaDispo_Click();
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].icon, Icon::None);
        EXPECT_TRUE(prompt.shown[0].title.isEmpty());
        EXPECT_EQ(f->cmbLingua->currentIndex(), c.lingua);
        EXPECT_EQ(f->cmbYarde->currentIndex(), c.yarde);
        EXPECT_TRUE(f->GridPezze->isHidden());
        EXPECT_EQ(f->txtCampo(41)->text(), QString());
    }
}

// A load stopped at the customer's parameters still lists the pieces, and
// a piece taken from the list is corrected under its work order's norm: a
// defect entered there is stored with that norm's defect group, as under a
// load that went through.
TEST_P(FrmStampaCartTest, ADefectOfALoadStoppedAtTheCustomerTakesTheNormsGroup)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_GRUPPODIF = 'G' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(99)}});
    const struct {
        const char *caso;
        QString dispo, messaggio;
    } casi[] = {
        {"loaded", u"D1"_s, QString()},
        {"customer without parameters", u"D3"_s, u"Si è verificato un errore: cliente inesistente o non specificato"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        if (!c.messaggio.isEmpty())
            sql(u"DELETE FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = 99"_s);
        prompt.shown.clear();
        auto f = apri(c.dispo);
        EXPECT_EQ(prompt.messages(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        f->ListPezze->setCurrentRow(0);
        ASSERT_FALSE(f->txtCampo(41)->text().isEmpty());
        f->cmdNuovoDife_Click();
        stampacartDigita(*f, 150, u"AB"_s);
        stampacartDigita(*f, 151, u"P"_s);
        stampacartDigita(*f, 152, u"3"_s);
        stampacartDigita(*f, 153, u"3"_s);
        f->pulsante(u"cmdAddDife"_s)->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_GRPDIF FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"G"_s);
    }
}

// Field 0 typed over without Enter: the list and the piece shown are still
// the loaded work order's, so no command acts on them while the screen
// names another.
TEST_P(FrmStampaCartTest, ANumberTypedOverTheLoadedWorkOrderIsRefusedByItsCommands)
{
    const auto pezze = [this] {
        QStringList r;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_SCELTA, KQ02_DATA_LAV, "
                           "KQ02_VERSIONE FROM KQ02_PEZZE ORDER BY KQ02_NUM_PEZZA"_s));
        while (q.next()) {
            QStringList riga;
            for (int i = 0; i < 6; ++i)
                riga << NullInTesto(q.value(i)).trimmed();
            r << riga.join(u'|');
        }
        return r;
    };
    const QStringList prima = pezze();
    const QString rifiuto = u"La disposizione D5 non è stata caricata: premere Invio per caricarla, o riportare la "
                            "disposizione D1."_s;
    const char *comandi[] = {"cmdsalva",       "cmdDelPezze",   "cmdSposta",      "cmdRinumera",
                             "cmdNuovaPezza",  "cmdDataLav",    "cmdRinumeraTutte", "cmdSpostaTutte",
                             "cmdDuplica",     "cmdEliminaMultipli", "cmdRicScelta", "cmdRicBon",
                             "cmdCommAut",     "cmdExp",        "CmdStampaSingCart", "CmdStampaTutti"};
    for (const char *nome : comandi) {
        SCOPED_TRACE(nome);
        auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        f->contesto = [this](const QString &d) {
            ContestoOperazioni c;
            c.connessione = conn();
            c.dispo = d;
            c.utente = u"test"_s;
            return c;
        };
        f->attiva();
        f->txtCampo(0)->setText(u"D1"_s);
        f->cmdTrovaDispo_Click();
        f->ListPezze->setCurrentRow(1);
        ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
        f->txtCampo(17)->setText(u"3"_s); // an edit of the piece shown
        f->txtCampo(0)->setText(u"D5"_s);
        prompt.shown.clear();
        for (int i = 0; i < 4; ++i)
            prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(nome))->click();
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown[0].text, rifiuto);
        EXPECT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(pezze(), prima);
        EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
    }
    // A row of the list chosen: the piece shown stays, not D5's piece of
    // that progressive.
    auto f = apri(u"D1"_s);
    f->txtCampo(0)->setEnabled(true);
    f->ListPezze->setCurrentRow(1);
    f->txtCampo(0)->setText(u"D5"_s);
    prompt.shown.clear();
    f->ListPezze->setCurrentRow(0);
    EXPECT_EQ(prompt.messages(), QStringList{rifiuto});
    EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
    EXPECT_EQ(f->ListPezze->currentRow(), 1);
    // Typed back, the list serves again.
    f->txtCampo(0)->setText(u"D1"_s);
    f->ListPezze->setCurrentRow(0);
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);

    // A work order kept under both spellings is two: the twin's spelling
    // typed names the twin. A number stored with the blank alone is named
    // by either spelling, in any letters.
    scheda(u"DT"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(u"DT "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(u"DS "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    for (const char *d : {"DT", "DT ", "DS "})
        for (int prog : {1, 2})
            pezza(QString::fromLatin1(d), prog,
                  2000 + prog
                      + (d[1] == 'S' ? 20
                         : d[2]      ? 10
                                     : 0),
                  {{u"KQ02_SOSP"_s, u"S"_s}});
    const struct {
        QString caricata, digitata;
        bool rifiutata;
    } gemelle[] = {
        {u"DT"_s, u"DT "_s, true},  {u"DT "_s, u"DT"_s, true},  {u"DT "_s, u"dt "_s, false},
        {u"DT"_s, u" dt"_s, false}, {u"DS "_s, u"DS"_s, false}, {u"DS "_s, u"ds "_s, false},
    };
    for (const auto &g : gemelle) {
        SCOPED_TRACE("'" + g.caricata.toStdString() + "' then '" + g.digitata.toStdString() + "'");
        auto t = apri(g.caricata);
        t->txtCampo(0)->setEnabled(true);
        t->ListPezze->setCurrentRow(0);
        const QString mostrata = t->txtCampo(41)->text();
        t->txtCampo(0)->setText(g.digitata);
        prompt.shown.clear();
        t->ListPezze->setCurrentRow(1);
        EXPECT_EQ(prompt.messages().size(), g.rifiutata ? 1 : 0) << prompt.messages().join(u'|').toStdString();
        EXPECT_EQ(t->txtCampo(41)->text() == mostrata, g.rifiutata) << t->txtCampo(41)->text().toStdString();
    }
}

TEST_P(FrmStampaCartTest, AWorkOrderNotFoundIsToldInTheQuestionDialog)
{
    QList<RichiestaDomanda> chieste;
    impostaMostraDomanda([&chieste](const RichiestaDomanda &r) {
        chieste << r;
        return int16_t(0);
    });
    auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
    f->nomeLayout = nomi();
    f->txtCampo(0)->setText(u"ZZ"_s);
    f->cmdTrovaDispo_Click();
    impostaMostraDomanda({});
    ASSERT_EQ(chieste.size(), 1);
    EXPECT_EQ(chieste[0].tipo, TipoDomanda::Domanda3);
    EXPECT_EQ(chieste[0].domanda, u"La scheda richiesta non esiste"_s);
    EXPECT_EQ(chieste[0].risposte.value(0), u"Ok"_s);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(f->ListPezze->count(), 0);
}

TEST_P(FrmStampaCartTest, OpenersModes)
{
    auto plain = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
    EXPECT_EQ(plain->vista(), 0);
    EXPECT_TRUE(plain->txtCampo(0)->isEnabled());
    EXPECT_TRUE(plain->pulsante(u"cmdKalvio"_s)->isHidden());
    auto sel = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                               ImpostazioniStampaCart{});
    EXPECT_EQ(sel->vista(), 2);
    // No piece shown: nothing to save or step through.
    for (const char *n : {"cmdsalva", "cmdPrec_0", "cmdPrec_1", "cmdAddDife"})
        EXPECT_FALSE(plain->pulsante(QString::fromLatin1(n))->isEnabled()) << n;
}

TEST_P(FrmStampaCartTest, StPezPrintsTheNamedPieceAndCloses)
{
    const struct {
        QString pezza;
        QStringList stampate;
    } casi[] = {{u"2"_s, {u"D1/2"_s}}, {u"502"_s, {}}};
    for (const auto &c : casi) {
        auto f = std::make_unique<FrmStampaCart>(
            componiArgomenti({{u"stato"_s, u"StPez"_s + c.pezza}, {u"dispo"_s, u"D1"_s}}), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        QStringList stampate;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            stampate << r.dispo + u'/' + ModelloGriglia::testoValore(DbValue(r.progressivo)).trimmed();
            return stampacartRiuscita();
        };
        f->attiva();
        EXPECT_EQ(stampate, c.stampate) << c.pezza.toStdString();
        EXPECT_TRUE(f->chiusuraRichiesta());
    }
}

TEST_P(FrmStampaCartTest, InvoiceBoxesAndRangeCopies)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 17 WHERE KQ02_NUM_PEZZA = 501"_s);
    auto f = apri(u"D1"_s);
    EXPECT_EQ(f->txtFTnum->text(), u"17"_s);
    prompt.answer(Answer::No);
    f->txtFTnum_DblClick();
    EXPECT_EQ(f->txtFTnum->text(), u"17"_s);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"21"_s);
    f->txtFTnum_DblClick();
    EXPECT_EQ(f->txtFTnum->text(), u"21"_s);
    prompt.answer(Answer::Yes);
    prompt.typeIn(std::nullopt); // cancelled: the number is emptied
    f->txtFTnum_DblClick();
    EXPECT_EQ(f->txtFTnum->text(), QString());
    // Edits of the boxes reach the database only with the piece's save.
    EXPECT_EQ(testoPezza(501, u"KQ02_FATNUM"_s), u"17"_s);

    f->txtCampo(119)->setText(u"24000007"_s);
    f->cmdUgualeDispo_Click(1);
    EXPECT_EQ(f->txtCampo(120)->text(), u"24000007"_s);
    EXPECT_EQ(f->txtCampo(119)->text(), u"24000007"_s);
    f->txtCampo(118)->setText(u"12"_s);
    f->cmdUgualeDispo_Click(2);
    EXPECT_EQ(f->txtCampo(117)->text(), u"12"_s);
}

// The invoice date goes through the calendar: a day chosen replaces it,
// the calendar closed without a choice keeps the box's date.
TEST_P(FrmStampaCartTest, InvoiceDateFromTheCalendar)
{
    struct Case {
        const char *nome;
        QString box;
        std::optional<QString> scelta; // none: closed without a choice
        QString atteso;
    } cases[] = {
        {"day chosen", u"01/02/2025"_s, u"14/03/2025"_s, u"14/03/2025"_s},
        {"no choice keeps the date", u"01/02/2025"_s, std::nullopt, u"01/02/2025"_s},
        {"short date written in full", u"5/3/2024"_s, std::nullopt, u"05/03/2024"_s},
        {"no choice on an empty box", QString(), std::nullopt, QString()},
    };
    auto f = apri(u"D1"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialoghi;
        if (c.scelta)
            dialoghi.scegliData(*c.scelta);
        f->txtFTdata->setText(c.box);
        prompt.answer(Answer::Yes);
        f->txtFTdata_DblClick();
        EXPECT_EQ(dialoghi.dateChieste, QStringList{c.box});
        EXPECT_EQ(f->txtFTdata->text(), c.atteso);
    }
}

// The search beside the number offers open work orders only, and the one
// chosen is loaded again even when it is the one shown.
TEST_P(FrmStampaCartTest, WorkOrderSearchOffersOpenOnesAndReloads)
{
    auto f = apri(u"D1"_s);
    ScriptedDialogs dialoghi;
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_NUM_PEZZA = 503"_s);
    dialoghi.scegli(u" D1 "_s);
    f->cmdRicerca_Click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pWhere, u"KQ01_STATO='A'"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    // Cancelled: nothing changes.
    f->txtCampo(0)->setText(u"D5"_s);
    f->cmdRicerca_Click();
    EXPECT_EQ(f->txtCampo(0)->text(), u"D5"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    // A work order kept under both spellings, two work orders: the one
    // chosen, as its row stores it, is loaded with its own piece.
    for (const auto &[dispo, prog, numero] : {std::tuple{u"DS"_s, 1, 2001}, std::tuple{u"DS "_s, 2, 2002}}) {
        scheda(dispo, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        pezza(dispo, prog, numero, {{u"KQ02_SOSP"_s, u"S"_s}});
    }
    for (const auto &[dispo, voce, numero] :
         {std::tuple{u"DS "_s, u"2"_s, u"2002"_s}, std::tuple{u"DS"_s, u"1"_s, u"2001"_s}}) {
        SCOPED_TRACE(dispo.toStdString());
        dialoghi.scegli(dispo);
        f->cmdRicerca_Click();
        EXPECT_EQ(righe(f->ListPezze), QStringList{voce});
        EXPECT_EQ(f->txtCampo(41)->text(), numero);
    }
}

// The form's confirmations are plain Yes / No boxes under the program's
// title: no icon, no title of their own; No changes nothing.
// A click on a row of the defect list toggles it, so that several rows
// are chosen for the bulk commands one click each; the row clicked fills
// the entry fields.
TEST_P(FrmStampaCartTest, DefectRowsAreChosenOneClickEach)
{
    for (int m : {2, 5, 8})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(m)},
                                   {u"KQ03_A_METRI"_s, Amount(m)}, {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s);
    f->show();
    ASSERT_EQ(f->listdif->count(), 3);
    const auto clic = [&f](int riga) {
        QTest::mouseClick(f->listdif->viewport(), Qt::LeftButton, {},
                          f->listdif->visualItemRect(f->listdif->item(riga)).center());
    };
    const auto scelte = [&f] {
        QList<bool> s;
        for (int i = 0; i < f->listdif->count(); ++i)
            s << f->listdif->item(i)->isSelected();
        return s;
    };
    clic(0);
    clic(2);
    EXPECT_EQ(scelte(), (QList<bool>{true, false, true}));
    EXPECT_EQ(f->txtCampo(152)->text(), u"8"_s);
    clic(0);
    EXPECT_EQ(scelte(), (QList<bool>{false, false, true}));
    EXPECT_EQ(f->txtCampo(152)->text(), u"2"_s);
}

TEST_P(FrmStampaCartTest, ConfirmationsArePlainYesNoBoxes)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(2)},
                               {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_BONIFICO"_s, Amount(70)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 1);
    const struct {
        const char *nome;
        std::function<void()> azione;
        QString domanda; // its beginning
    } casi[] = {
        {"invoice date", [&] { f->txtFTdata_DblClick(); }, u"Sei sicuro di voler modificare la data fattura?"_s},
        {"invoice number", [&] { f->txtFTnum_DblClick(); },
         u"Sei sicuro di voler modificare il numero di fattura?"_s},
        {"all pieces box", [&] { f->chkTuttePezze->click(); }, u"ATTENZIONE: utilizzare questo flag"_s},
        {"delete defects", [&] { f->pulsante(u"cmdElimDifetto"_s)->click(); },
         u"Sei sicuro di voler eliminare i difetti selezionato?"_s},
        {"halve", [&] { f->pulsante(u"cmdDimezza"_s)->click(); }, u"Sei proprio sicuro di voler dimezzare"_s},
        {"hide", [&] { f->pulsante(u"cmdNascondi"_s)->click(); }, u"Sei proprio icuro di voler nascondere"_s},
        {"reveal", [&] { f->pulsante(u"cmdSvela"_s)->click(); }, u"Sei proprio icuro di voler svelare"_s},
        {"turn end for end", [&] { f->pulsante(u"cmdInverti"_s)->click(); },
         u"Sei sicuro di voler invertire la pezza"_s},
        {"grades", [&] { f->cmdRicScelta_Click(); },
         u"Sei sicuro di voler ricalcolare tutte le scelte della dispo aperta?"_s},
        {"allowances", [&] { f->cmdRicBon_Click(); },
         u"Sei sicuro di voler ricalcolare tutti i bonifici della dispo aperta?"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        f->listdif->item(0)->setSelected(true);
        prompt.shown.clear();
        prompt.answer(Answer::No);
        c.azione();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown[0].text.startsWith(c.domanda)) << prompt.shown[0].text.toStdString();
        EXPECT_EQ(prompt.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(prompt.shown[0].icon, Icon::None);
        EXPECT_TRUE(prompt.shown[0].title.isEmpty());
    }
    EXPECT_FALSE(f->chkTuttePezze->isChecked());
    EXPECT_EQ(f->txtFTnum->text(), QString());
    ASSERT_EQ(f->listdif->count(), 1);
    EXPECT_FALSE(f->listdif->item(0)->text().endsWith(u"*****"_s));
}

// The workstation's Qvd setting puts the single-label print in the Qvd mode
// only as a capital O, exactly.
TEST_P(FrmStampaCartTest, QvdModeOnlyUnderACapitalO)
{
    const struct {
        QString valore;
        bool qvd;
    } casi[] = {{u"O"_s, true}, {u"o"_s, false}, {QString(), false}, {u"0"_s, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        auto f = apri(u"D1"_s, ImpostazioniStampaCart{.qvd = c.valore});
        QList<pieces::RichiestaRistampa> richieste;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            richieste << r;
            return stampacartRiuscita();
        };
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        ASSERT_EQ(richieste.size(), 1);
        EXPECT_EQ(richieste[0].qvd, c.qvd);
        EXPECT_EQ(richieste[0].index, 0);
    }
}

// The customer of the selection panel is named beside its field, typed or
// chosen with the search button.
// The points field of a piece shown: P + 2 x (M + G + "+") from its counts,
// unless the norm's allowance criterion keeps the stored window points.
TEST_P(FrmStampaCartTest, PointsFieldOfThePieceShownByTheNormsCriterion)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUMDIFP = 3, KQ02_NUMDIFM = 1, KQ02_NUMDIFG = 0, KQ02_NUMDIFS = 2, "
        u"KQ02_LAVOR = '77'"_s);
    const struct {
        const char *critbon; // nullptr: none
        QString punti;
    } casi[] = {{"1", u"9"_s}, {"3", u"9"_s}, {"5", u"77"_s}, {"6", u"77"_s}, {nullptr, u"77"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.critbon ? c.critbon : "none");
        sql(c.critbon ? u"UPDATE KQ11_NORME SET KQ11_critbon = '%1'"_s.arg(QString::fromLatin1(c.critbon))
                      : u"UPDATE KQ11_NORME SET KQ11_critbon = NULL"_s);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
        EXPECT_EQ(f->txtCampo(54)->text(), c.punti);
        // Shown, not typed: nothing to save.
        EXPECT_FALSE(f->modifichePendenti());
    }
}

// Entering a field colours every field: the one entered pale yellow, the
// locked ones grey, the others in the window's colour; a locked field
// entered stays grey.
TEST_P(FrmStampaCartTest, EnteringAFieldColoursTheFields)
{
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    const QColor finestra = f->palette().color(QPalette::Base);
    const auto entra = [&f](int indice) {
        QFocusEvent e(QEvent::FocusIn);
        QCoreApplication::sendEvent(f->txtCampo(indice), &e);
    };
    const auto colore = [&f](int indice) { return f->txtCampo(indice)->palette().color(QPalette::Base); };
    entra(24);
    EXPECT_EQ(colore(24), QColor(253, 245, 174));
    EXPECT_EQ(colore(12), finestra);
    EXPECT_EQ(colore(41), QColor(224, 224, 224));
    entra(41);
    EXPECT_EQ(colore(41), QColor(224, 224, 224));
    EXPECT_EQ(colore(24), finestra);
    entra(150);
    EXPECT_EQ(colore(150), QColor(253, 245, 174));
}

// A piece of the list that another workstation has deleted meanwhile
// shows nothing: not the piece shown before, which a save would then write.

TZ_INSTANTIATE_DB_TEST(FrmStampaCartTest);

} // namespace
} // namespace tz::test::stampacart
