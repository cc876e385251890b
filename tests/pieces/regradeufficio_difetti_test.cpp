// The office re-grading's defect list of a stored piece: its rows, ids,
// hidden marks and sides, the legends in the work order's language, and the
// defects of each spelling of the work order's code.
#include "regradeufficio_fixture.h"

namespace tz::regrade_test {
namespace {

TEST_P(RegradeUfficioTest, DefectListRowsIdsHiddenMarksAndSides)
{
    pezza(kDispo, 1, 101);
    const QString ab = difetto(1, 101, u"AB"_s, u"P"_s, "12.5", "13", {{u"KQ03_BONIFICO"_s, regradeV("0.5")}});
    const QString nascosto = difetto(1, 101, u"CD"_s, u"M"_s, "20", "20",
                                     {{u"KQ03_STATO"_s, u"N"_s}, {u"KQ03_DIFORDA"_s, Amount(10)},
                                      {u"KQ03_DIFORA"_s, Amount(30)}, {u"KQ03_BONIFICO"_s, Amount(1)}});
    const QString altn = difetto(1, 101, u"ALT"_s, {}, "30", "140", {{u"KQ03_STATO"_s, u"N"_s}});
    const QString spa = difetto(1, 101, u"SPA"_s, {}, "40", "2", {{u"KQ03_DIFORA"_s, regradeV("1.5")}});
    const QString altx = difetto(1, 101, u"ALTX"_s, u"P"_s, "50", "50", {{u"KQ03_BONIFICO"_s, Amount(3)}});
    const QString retro = difetto(1, 101, u"AB"_s, u"P"_s, "60", "60",
                                  {{u"KQ03_RETRO"_s, u"R"_s}, {u"KQ03_BONIFICO"_s, Amount(2)}});
    const QString blank10(10, u' ');
    const QString abRiga = u"ABP    "_s + u"12,5"_s.rightJustified(10) + u"13"_s.rightJustified(10) + blank10 + blank10
                           + u"0,5"_s.rightJustified(7);
    const QString cdRiga = u"CDM    "_s + u"20"_s.rightJustified(10) + u"20"_s.rightJustified(10)
                           + u"10"_s.rightJustified(10) + u"30"_s.rightJustified(10) + u"1"_s.rightJustified(7)
                           + u"*****"_s;
    const QString altRiga = u"ALT    "_s + u"30"_s.rightJustified(10) + u"140"_s.rightJustified(10) + u"*****"_s;
    const QString spaRiga = u"SPA    "_s + u"40"_s.rightJustified(10) + u"2"_s.rightJustified(10)
                            + u"1,5"_s.rightJustified(20);
    // An ordinary code that begins with a measure word carries no allowance.
    const QString altxRiga = u"ALTXP  "_s + u"50"_s.rightJustified(10) + u"50"_s.rightJustified(10) + blank10 + blank10;
    const QString retroFaccia = u"ABP    "_s + u"60"_s.rightJustified(10) + u"60"_s.rightJustified(10) + blank10
                                + blank10 + u"2"_s.rightJustified(7);
    const QString retroStampa = u"RABP   "_s + retroFaccia.mid(7);

    const struct {
        pieces::OpzioniDifettiUfficio opzioni;
        QStringList righe;
        QStringList id;
    } casi[] = {
        {{FacciaDifetti::Tutte}, {abRiga, cdRiga, altRiga, spaRiga, altxRiga, retroFaccia},
         {ab, nascosto, altn, spa, altx, retro}},
        {{FacciaDifetti::Fronte}, {abRiga, cdRiga, altRiga, spaRiga, altxRiga}, {ab, nascosto, altn, spa, altx}},
        {{FacciaDifetti::Retro}, {retroFaccia}, {retro}},
        // Print form: both sides whatever is asked, the side letter before the code.
        {{FacciaDifetti::Fronte, true}, {abRiga, cdRiga, altRiga, spaRiga, altxRiga, retroStampa},
         {ab, nascosto, altn, spa, altx, retro}},
    };
    int k = 0;
    for (const auto &c : casi) {
        QString errore;
        const auto d = pieces::caricaDifettiUfficio(kDispo, Amount(1), c.opzioni, conn(), &errore);
        ASSERT_TRUE(d) << errore.toStdString();
        EXPECT_EQ(d->righe, c.righe) << k;
        EXPECT_EQ(d->id, c.id) << k;
        ++k;
    }
    // A row stored without its start metre comes first on either engine, as
    // the station and the maps read it.
    pezza(kDispo, 4, 104);
    const QString dopo = difetto(4, 104, u"AB"_s, u"P"_s, "5", "5");
    const QString senzaInizio = difetto(4, 104, u"CD"_s, u"M"_s, "0", "7", {{u"KQ03_DA_METRI"_s, DbValue()}});
    const auto senza = pieces::caricaDifettiUfficio(kDispo, Amount(4), {FacciaDifetti::Tutte}, conn(), nullptr);
    ASSERT_TRUE(senza);
    EXPECT_EQ(senza->id, (QStringList{senzaInizio, dopo}));
    // Piece 1 has defects on both sides, piece 2 on the front only, piece 3 none.
    pezza(kDispo, 2, 102);
    difetto(2, 102, u"AB"_s, u"P"_s, "5", "5");
    pezza(kDispo, 3, 103);
    struct Lato {
        int prog;
        bool retro, apre;
    };
    for (const Lato &l : {Lato{1, true, true}, Lato{1, false, false}, Lato{2, true, false}, Lato{2, false, false},
                          Lato{3, true, true}, Lato{3, false, false}})
        EXPECT_EQ(pieces::retroDaAprire(kDispo, Amount(l.prog), l.retro, conn()), l.apre) << l.prog << l.retro;
    EXPECT_EQ(pieces::facciaDifettiUfficio(false, false, true), FacciaDifetti::Tutte);
    EXPECT_EQ(pieces::facciaDifettiUfficio(false, true, true), FacciaDifetti::Retro);
    EXPECT_EQ(pieces::facciaDifettiUfficio(false, true, false), FacciaDifetti::Fronte);
    EXPECT_EQ(pieces::facciaDifettiUfficio(true, true, true), FacciaDifetti::Tutte);
    for (const char *s : {"t", "b", "T", "B"})
        EXPECT_TRUE(pieces::sceltaBloccata(QString::fromLatin1(s))) << s;
    for (const char *s : {"1", "", " B", "BB"})
        EXPECT_FALSE(pieces::sceltaBloccata(QString::fromLatin1(s))) << s;

    // A defect another writer hid in small letters is hidden as every query
    // of the column takes it: the labels leave it out of their list.
    pezza(kDispo, 6, 106);
    difetto(6, 106, u"CD"_s, u"M"_s, "20", "20", {{u"KQ03_STATO"_s, u"n"_s}});
    const auto minuscolo = pieces::caricaDifettiUfficio(kDispo, Amount(6), {FacciaDifetti::Tutte}, conn(), nullptr);
    ASSERT_TRUE(minuscolo);
    EXPECT_EQ(minuscolo->righe, QStringList{u"CDM    "_s + u"20"_s.rightJustified(10) + u"20"_s.rightJustified(10)
                                            + blank10 + blank10 + QString(7, u' ') + u"*****"_s});

    // A defect another writer stored wider than the list's head: no list,
    // said as that defect, not as a read that failed.
    pezza(kDispo, 5, 105);
    difetto(5, 105, u"ABCDEFG"_s, u"P"_s, "3", "3");
    QString errore;
    EXPECT_FALSE(pieces::caricaDifettiUfficio(kDispo, Amount(5), {}, conn(), &errore));
    EXPECT_TRUE(errore.contains(u"il difetto ABCDEFGP a metri 3 non entra nell'elenco dei difetti"_s))
        << errore.toStdString();
}

TEST_P(RegradeUfficioTest, LegendsOneLinePerKeyAndDescriptionInTheLanguage)
{
    pezza(kDispo, 1, 101);
    // KQ08_T holds another German text (the labels'): the legend takes KQ08_DD_T.
    auto descrizione = [&](const QString &codice, const QString &it, const QString &en, const QString &de = {}) {
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, codice},
                                      {u"KQ08_DESC_DIF"_s, it},
                                      {u"KQ08_DD_I"_s, en},
                                      {u"KQ08_DD_T"_s, de},
                                      {u"KQ08_T"_s, u"Etikett"_s}});
    };
    descrizione(u"TABXY"_s, u"macchia"_s, u"stain"_s, u"Fleck"_s);
    descrizione(u"TABXZ"_s, u"buco"_s, {});
    descrizione(u"TAB"_s, u"nodo"_s, u"knot"_s, u"Knoten"_s);
    descrizione(u"TALT"_s, u"altezza"_s, u"width"_s);
    // The Italian text as stored, its blanks too; a language text trimmed.
    descrizione(u"TCD"_s, u" filo "_s, u" thread "_s);
    // A code of the table stored with a blank after it is the same code.
    descrizione(u"TEF "_s, u"strappo"_s, {});
    const RecordValues gruppo{{u"KQ03_GRPDIF"_s, u"T"_s}};
    difetto(1, 101, u"ABXY"_s, u"P"_s, "1", "1", gruppo);
    difetto(1, 101, u"ABXY"_s, u"P"_s, "2", "2", gruppo);
    difetto(1, 101, u"ABXZ"_s, u"P"_s, "3", "3", gruppo);
    difetto(1, 101, u"XAB"_s, u"G"_s, "4", "4", gruppo); // key AB, described by T + AB
    difetto(1, 101, u"ALT"_s, {}, "5", "140", gruppo);    // after the first line: left out
    difetto(1, 101, u"QQ"_s, u"P"_s, "6", "6", gruppo);   // no description
    difetto(1, 101, u"CD"_s, u"P"_s, "7", "7", gruppo);
    difetto(1, 101, u"EF"_s, u"P"_s, "8", "8", gruppo);

    const struct {
        int lingua;
        QStringList legenda2;
    } casi[] = {
        {0, {u"AB - nodo"_s, u"ABX - buco"_s, u"ABX - macchia"_s, u"CD -  filo "_s, u"EF - strappo"_s, u"QQ - "_s}},
        {1, {u"AB - knot"_s, u"ABX - buco"_s, u"ABX - stain"_s, u"CD - thread"_s, u"EF - strappo"_s, u"QQ - "_s}},
        {3, {u"AB - Knoten"_s, u"ABX - buco"_s, u"ABX - Fleck"_s, u"CD -  filo "_s, u"EF - strappo"_s,
             u"QQ - "_s}},
    };
    for (const auto &c : casi) {
        pieces::OpzioniDifettiUfficio o;
        o.lingua = c.lingua;
        const auto d = pieces::caricaDifettiUfficio(kDispo, Amount(1), o, conn());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->legenda, (QStringList{u"AB - nodo"_s, u"ABX - buco"_s, u"ABX - macchia"_s, u"CD -  filo "_s,
                                           u"EF - strappo"_s, u"QQ - "_s}));
        EXPECT_EQ(d->legenda2, c.legenda2) << c.lingua;
    }
    // A measure that sorts first stays in the legend; a piece without
    // defects has none.
    pezza(kDispo, 2, 102);
    difetto(2, 102, u"ALT"_s, {}, "5", "140", gruppo);
    difetto(2, 102, u"CD"_s, u"P"_s, "7", "7", gruppo);
    pezza(kDispo, 3, 103);
    const struct {
        int prog;
        QStringList legenda;
    } primi[] = {{2, {u"ALT - altezza"_s, u"CD -  filo "_s}}, {3, {}}};
    for (const auto &c : primi) {
        const auto d = pieces::caricaDifettiUfficio(kDispo, Amount(c.prog), {}, conn());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->legenda, c.legenda) << c.prog;
        EXPECT_EQ(d->legenda2, c.legenda) << c.prog;
        EXPECT_EQ(d->righe.size(), d->id.size()) << c.prog;
    }
}

// A defect code kept under both spellings in the defect table ("K1" and
// "K1 ", the second with the blank an importer leaves) is two codes, each
// with its description: a defect is described by the row of its own
// spelling, by the other's while the table holds only that one.
TEST_P(RegradeUfficioTest, LegendDescribesEachSpellingOfACodeByItsOwnRow)
{
    for (const auto &[codice, testo] :
         {std::pair{"AK1", "uno"}, std::pair{"AK1 ", "uno bis"}, std::pair{"BK2 ", "due"}, std::pair{"CK3", "tre"}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromLatin1(codice)},
                                      {u"KQ08_DESC_DIF"_s, QString::fromLatin1(testo)}});
    const struct {
        const char *gruppo, *codice, *legenda;
    } casi[] = {
        {"A", "K1", "K1 - uno"},
        {"A", "K1 ", "K1 - uno bis"},
        {"B", "K2", "K2 - due"},
        {"C", "K3 ", "K3 - tre"},
    };
    int prog = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.gruppo) + c.codice + "|");
        ++prog;
        pezza(kDispo, prog, 100 + prog);
        difetto(prog, 100 + prog, QString::fromLatin1(c.codice), u"P"_s, "1", "1",
                {{u"KQ03_GRPDIF"_s, QString::fromLatin1(c.gruppo)}});
        QString errore;
        const auto d = pieces::caricaDifettiUfficio(kDispo, Amount(prog), {}, conn(), &errore);
        ASSERT_TRUE(d) << errore.toStdString();
        EXPECT_EQ(d->legenda, QStringList{QString::fromLatin1(c.legenda)});
        EXPECT_EQ(d->legenda2, QStringList{QString::fromLatin1(c.legenda)});
    }
}

// Of a work order kept under both spellings ("2400009" and "2400009 ", two
// work orders), each piece's defects are its own spelling's; a defect an
// importer stored with the blank after the number of an order kept without
// it is its piece's: listed and counted alike.
TEST_P(RegradeUfficioTest, DefectsListedAndCountedUnderTheSpellingOfTheirPiece)
{
    scheda(u"2400009"_s, {{u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(u"2400009 "_s, {{u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"2400009"_s, 1, 201);
    pezza(u"2400009 "_s, 1, 202);
    scheda(u"2400010"_s, {{u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"2400010"_s, 1, 203);
    const auto sotto = [](const QString &dispo) { return RecordValues{{u"KQ03_COD_NUMERO_KQ02"_s, dispo}}; };
    const QString nudo = difetto(1, 201, u"AB"_s, u"P"_s, "1", "1", sotto(u"2400009"_s));
    const QString conBlank1 = difetto(1, 202, u"AB"_s, u"M"_s, "1", "1", sotto(u"2400009 "_s));
    const QString conBlank2 = difetto(1, 202, u"AB"_s, u"G"_s, "2", "2", sotto(u"2400009 "_s));
    const QString proprio = difetto(1, 203, u"AB"_s, u"P"_s, "1", "1", sotto(u"2400010"_s));
    const QString importato = difetto(1, 203, u"AB"_s, u"K"_s, "2", "2", sotto(u"2400010 "_s));
    const struct {
        QString dispo;
        int numero;
        QStringList id, conta;
    } casi[] = {
        {u"2400009"_s, 201, {nudo}, {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s}},
        {u"2400009 "_s, 202, {conBlank1, conBlank2}, {u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"2"_s}},
        {u"2400010"_s, 203, {proprio, importato}, {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString() + "|");
        QString errore;
        const auto d = pieces::caricaDifettiUfficio(c.dispo, Amount(1), {FacciaDifetti::Tutte}, conn(), &errore);
        ASSERT_TRUE(d) << errore.toStdString();
        EXPECT_EQ(d->id, c.id);
        ASSERT_TRUE(pieces::ContaDifetti({c.dispo, Amount(1), {}}, conn(), &errore)) << errore.toStdString();
        EXPECT_EQ(statoPezza(c.numero).mid(6), c.conta);
    }
}

} // namespace
} // namespace tz::regrade_test
