#include "quality/testi.h"

#include "qualitydb.h"

#include <gtest/gtest.h>

using namespace tz;

namespace {

class TestiTest : public test::QualityDbTest {
protected:
    void commento(const char *codice, const DbValue &it, const DbValue &en = {}, const DbValue &fr = {})
    {
        inserisci(QStringLiteral("KQ15_COMMENTI"), {{QStringLiteral("KQ15_CODICE"), QString::fromLatin1(codice)},
                                                    {QStringLiteral("KQ15_DESC0"), it},
                                                    {QStringLiteral("KQ15_DESC1"), en},
                                                    {QStringLiteral("KQ15_DESC2"), fr}});
    }
    void codiceDifetto(const char *codice, const char *gruppo, const char *it, const char *en, const char *de)
    {
        inserisci(QStringLiteral("KQ08_TABDIFETTI"), {{QStringLiteral("KQ08_CodDif"), QString::fromLatin1(codice)},
                                                      {QStringLiteral("KQ08_GrpDif"), QString::fromLatin1(gruppo)},
                                                      {QStringLiteral("KQ08_DESC_DIF"), QString::fromLatin1(it)},
                                                      {QStringLiteral("KQ08_DD_I"), QString::fromLatin1(en)},
                                                      {QStringLiteral("KQ08_T"), QString::fromLatin1(de)}});
    }
    void difetto(int pezza, const char *codice, const char *gruppo, const char *dimensione)
    {
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), pezza},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(codice)},
                                                   {QStringLiteral("KQ03_GRPDIF"), QString::fromLatin1(gruppo)},
                                                   {QStringLiteral("KQ03_DIMENSIONE"), QString::fromLatin1(dimensione)}});
    }
    void dispo(const char *codice, const DbValue &rifDdt, const DbValue &rd1 = {}, const char *cliente = "5")
    {
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(codice)},
                                                  {QStringLiteral("KQ01_RIFDDT"), rifDdt},
                                                  {QStringLiteral("KQ01_RD1"), rd1},
                                                  {QStringLiteral("KQ01_CLIENTE"), QString::fromLatin1(cliente)}});
    }
    void lista(int id, const char *bolla, const char *anno)
    {
        inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), id},
                                                       {QStringLiteral("KQ04_N_BOLLA"), QString::fromLatin1(bolla)},
                                                       {QStringLiteral("KQ04_ANNO_B"), QString::fromLatin1(anno)}});
    }
    void pezza(const char *dispo, int prog, int lista = 0, int scelta = 1, const char *bagno = "B1")
    {
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QString::fromLatin1(dispo)},
                                                 {QStringLiteral("KQ02_COD_PROG"), prog},
                                                 {QStringLiteral("KQ02_NUM_PACKL_KQ04"), lista},
                                                 {QStringLiteral("KQ02_SCELTA"), scelta},
                                                 {QStringLiteral("KQ02_BAGNO"), QString::fromLatin1(bagno)}});
    }
};

QStringList ordinati(const QString &elenco, const QString &separatore)
{
    QStringList l = elenco.split(separatore);
    l.sort();
    return l;
}

} // namespace

TEST_P(TestiTest, CommentCodesByLanguage)
{
    commento("101", "Difetto di tessitura ", "Weaving fault", DbValue());
    commento("218", "Dal database");
    commento("XYZ", "", DbValue(), DbValue());
    commento("12", "Macchia");
    commento("7 ", "Piega"); // stored with the blank an importer leaves
    commento("", "Senza codice"); // a stray row: no comment's code
    commento("45", "Buco");       // two comments, kept under both spellings
    commento("45 ", "Buco importato");
    struct Case {
        const char *testo;
        int lingua;
        bool esteso;
        const char *atteso;
    };
    const Case cases[] = {
        {"Pezza *101 ok", 0, false, "Pezza Difetto di tessitura  ok"},
        {"Pezza *101 ok", 1, false, "Pezza Weaving fault  ok"},
        {"*101", 5, false, "Difetto di tessitura "},
        {"*101", -1, false, "Difetto di tessitura "},
        {"*101", 2, false, " "},     // Null in that language
        {"a*999b", 0, false, "a b"}, // no such comment
        {"a*XYZb", 0, false, "a b"}, // an empty text
        {"ab*10", 0, false, "ab "},  // the code runs past the end
        {"ab*", 3, false, "ab "},
        {"**101x", 0, false, " 1x"}, // the second asterisk opens the first one's code
        {"*218*101", 0, false, "Dal database Difetto di tessitura "},
        {"*218", 4, false, " "},
        {"*218", 1, true, "H AL LIMITE "},
        {"*218", 0, true, "H AL LIMITE "},
        {"*221x", 2, true, "PESO NON CNFORME  x"},
        {"*226*101", 0, true, "LUNGHEZZA PANNELLO ERRATA  LEGG.FUORI RAPP. "}, // 101 is fixed too
        {"*XYZ*218", 0, true, " H AL LIMITE "},
        {"nessun codice", 0, true, "nessun codice"},
        // A code shorter than three characters, as typed and as stored:
        // blanks after it are no part of it.
        {"*12 x", 0, false, "Macchia x"},
        {"a*12", 0, true, "aMacchia "},
        {"a*7", 0, false, "aPiega "},
        {"*7  x", 0, false, "Piega x"},
        {"*127", 0, false, " "},
        // Of a code kept under both spellings, the one the three characters
        // spell; the code alone at the text's end is the one without.
        {"*45 x", 0, false, "Buco importato x"},
        {"a*45", 0, false, "aBuco "},
        // An asterisk with no code after it names no comment, not the row
        // kept under the empty code.
        {"ab*", 0, false, "ab "},
        {"a*   b", 0, true, "a b"},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.testo);
        EXPECT_EQ(c.esteso ? DescrizioneCommentoEsteso(t, c.lingua) : DescrizioneCommento(t, c.lingua),
                  QString::fromLatin1(c.atteso))
            << c.testo << " " << c.lingua;
    }
}

TEST(TogliParentesi, DropsTheParenthesisedParts)
{
    struct Case { const char *in, *out; };
    const Case cases[] = {
        {"ab(cd)ef", "abef"}, {"a(b(c)d)e", "ade"}, {"a)b", "ab"}, {"a(bc", "a"}, {"", ""}, {"()", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TogliParentesi(QString::fromLatin1(c.in), QStringLiteral("x")), QString::fromLatin1(c.out)) << c.in;
}

TEST(UnitaMisuraCliente, FirstPlaceholderOnly)
{
    struct Case { const char *testo, *flag, *atteso; };
    const Case cases[] = {
        {"Lunghezza [UML]", "Y", "Lunghezza Yds"},
        {"Lunghezza [UML]", "M", "Lunghezza Mt"},
        {"Lunghezza [UML]", "y", "Lunghezza Mt"},
        {"Peso [UMP] netto", "L", "Peso Lbs netto"},
        {"Peso [UMP] netto", "", "Peso Kg netto"},
        {"[UMP] e [UML]", "Y", "Kg e [UML]"},
        {"[UML] e [UML]", "Y", "Yds e [UML]"},
        {"niente", "Y", "niente"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnitaMisuraCliente(QString::fromLatin1(c.testo), QString::fromLatin1(c.flag)),
                  QString::fromLatin1(c.atteso))
            << c.testo;
}

TEST_P(TestiTest, DefectDescriptionsOfAPiece)
{
    codiceDifetto("AB1", "A", "Buco", "Hole", "Loch");
    codiceDifetto("AB2", "A", "Buco", "Hole", "Loch");
    codiceDifetto("AB3", "A", "Abrasione", "Abrasion", "Abrieb");
    // The same description with a blank after it is the same description.
    codiceDifetto("AB4", "A", "Buco ", "Hole ", "Loch");
    difetto(100, "AB4", "A", "G");
    difetto(100, "AB1", "A", "P");
    difetto(100, "AB2", "A", "M");
    difetto(100, "AB3", "A", "+");
    difetto(100, "AB1", "A", "Z");
    difetto(100, "AB3", "A", "K");
    difetto(200, "AB3", "A", "G");
    difetto(200, "ZZ9", "A", "P"); // no row in the defect table
    difetto(200, "AB1", "B", "P"); // nor in this group
    difetto(300, "AB1", "A", "X");
    EXPECT_EQ(DifettiDescIt(Amount(100)), QStringLiteral("Abrasione; Buco"));
    EXPECT_EQ(DifettiDescI(Amount(100)), QStringLiteral("Abrasion; Hole"));
    EXPECT_EQ(DifettiDescT(Amount(100)), QStringLiteral("Abrieb; Loch"));
    EXPECT_EQ(DifettiDescF(Amount(100)), QString()); // one empty entry
    EXPECT_EQ(DifettiDesc(9, Amount(100)), QStringLiteral("Abrasione; Buco"));
    // Codes without a description come first, as an empty entry.
    EXPECT_EQ(DifettiDescIt(Amount(200)), QStringLiteral("; Abrasione"));
    EXPECT_EQ(DifettiDescS(Amount(300)), QString());
    EXPECT_EQ(DifettiDescIt(Amount(400)), QString());
    // A code stored with the blank an importer leaves after it, in the
    // defect or in the defect table, is still that code.
    codiceDifetto("AB5 ", "A", "Strappo", "Tear", "Riss");
    difetto(500, "AB3 ", "A", "G");
    difetto(500, "AB5", "A", "P");
    EXPECT_EQ(DifettiDescIt(Amount(500)), QStringLiteral("Abrasione; Strappo"));
    // A code kept under both spellings within its group is two entries of
    // the defect table: a defect is described by its own spelling's entry.
    codiceDifetto("AB6", "A", "Nodo", "Knot", "Knoten");
    codiceDifetto("AB6 ", "A", "Macchia", "Stain", "Fleck");
    const struct {
        int pezza;
        const char *codice;
        const char *descrizione;
    } grafie[] = {{600, "AB6", "Nodo"}, {700, "AB6 ", "Macchia"}};
    for (const auto &g : grafie) {
        difetto(g.pezza, g.codice, "A", "P");
        EXPECT_EQ(DifettiDescIt(Amount(g.pezza)), QString::fromLatin1(g.descrizione)) << '"' << g.codice << '"';
    }
    // 0 is every unnumbered piece's number: such a piece has no defects of
    // its own to describe.
    difetto(0, "AB3", "A", "G");
    difetto(0, "AB1", "A", "P");
    EXPECT_EQ(DifettiDescIt(Amount(0)), QString());
}

TEST_P(TestiTest, DeliveryNoteNotesAndReferences)
{
    lista(1, "12", "2024");
    lista(2, "12", "2023");
    lista(3, "13", "2024");
    dispo("2400001", "Nota A", "R1", "5");
    dispo("2400002", "Nota A ", "R2", "6");
    dispo("2400003", " ", "R3", "6");
    dispo("2400004", "Nota B", DbValue(), "7");
    dispo("2400005", "Nota C", "R5", "8");
    pezza("2400001", 1, 1);
    pezza("2400002", 1, 1);
    pezza("2400003", 1, 1, 2);
    pezza("2400004", 1, 2);
    pezza("2400005", 1, 3);
    pezza("2400005", 2, 0);

    EXPECT_EQ(NoteDdt(QStringLiteral("12"), QStringLiteral("2024")), QStringLiteral("Nota A"));
    EXPECT_EQ(NoteDdt(QStringLiteral(" 012"), QStringLiteral("2024")), QStringLiteral("Nota A"));
    EXPECT_EQ(NoteDdt(QStringLiteral("12"), QStringLiteral("2023")), QStringLiteral("Nota B"));
    EXPECT_EQ(NoteDdt(QStringLiteral("14"), QStringLiteral("2024")), QString());
    EXPECT_EQ(NoteDdt(QStringLiteral("abc"), QStringLiteral("2024")), QString());
    // A note is one value: a comma inside it does not make parts of it
    // repeats of another note.
    lista(4, "15", "2024");
    dispo("2400006", "Urgente", "R6", "9");
    dispo("2400007", "Consegna venerdi, urgente", "R7", "9");
    pezza("2400006", 1, 4);
    pezza("2400007", 1, 4);
    const QString note = NoteDdt(QStringLiteral("15"), QStringLiteral("2024"));
    EXPECT_TRUE(note == u"Urgente, Consegna venerdi, urgente" || note == u"Consegna venerdi, urgente, Urgente")
        << note.toStdString();
    // A piece that keeps the blank an importer leaves after its work order's
    // number, or a work order that keeps it, still gives the work order's
    // note and reference.
    lista(5, "16", "2024");
    dispo("2400008", "Nota D", "R8", "9");
    dispo("2400009 ", "Nota E", "R9", "9");
    pezza("2400008 ", 1, 5, 1, "B8");
    pezza("2400009", 1, 5, 1, "B8");
    EXPECT_EQ(NoteDdt(QStringLiteral("16"), QStringLiteral("2024")), QStringLiteral("Nota D, Nota E"));
    EXPECT_EQ(ListaRd1(QStringLiteral(" WHERE 1 = 1"), QStringLiteral("1"), QStringLiteral("B8")),
              QStringLiteral("R8, R9"));
    // A work order kept under both spellings is two work orders: a piece
    // gives its own one's note and reference, not its twin's.
    lista(6, "17", "2024");
    lista(7, "18", "2024");
    dispo("2400020", "Nota F", "RF", "9");
    dispo("2400020 ", "Nota G", "RG", "9");
    const struct {
        const char *dispo;
        const char *bolla;
        int lista;
        const char *bagno;
        const char *nota;
        const char *riferimento;
    } gemelle[] = {{"2400020", "17", 6, "B20", "Nota F", "RF"}, {"2400020 ", "18", 7, "B21", "Nota G", "RG"}};
    for (const auto &g : gemelle) {
        pezza(g.dispo, 1, g.lista, 1, g.bagno);
        EXPECT_EQ(NoteDdt(QString::fromLatin1(g.bolla), QStringLiteral("2024")), QString::fromLatin1(g.nota))
            << '"' << g.dispo << '"';
        EXPECT_EQ(ListaRd1(QStringLiteral(" WHERE 1 = 1"), QStringLiteral("1"), QString::fromLatin1(g.bagno)),
                  QString::fromLatin1(g.riferimento))
            << '"' << g.dispo << '"';
    }
    EXPECT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_RIFDDT = NULL WHERE KQ01_RIFDDT LIKE 'Nota A%'"),
                          {}, conn()));
    EXPECT_EQ(NoteDdt(QStringLiteral("12"), QStringLiteral("2024")), QString());

    // The report's selection is one condition: an OR in it cannot reach
    // pieces of another grade or dye bath.
    const QString filtro = QStringLiteral(" WHERE KQ01_CLIENTE = '5' OR KQ01_CLIENTE = '6'");
    EXPECT_EQ(ordinati(ListaRd1(filtro, QStringLiteral("1"), QStringLiteral("B1")), QStringLiteral(", ")),
              (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    EXPECT_EQ(ListaRd1(filtro, QStringLiteral("2"), QStringLiteral("B1")), QStringLiteral("R3"));
    EXPECT_EQ(ListaRd1(QStringLiteral(" WHERE KQ01_CLIENTE = '7'"), QStringLiteral("1"), QStringLiteral("B1")), QString());
    EXPECT_EQ(ListaRd1(QStringLiteral(" WHERE"), QStringLiteral("1"), QStringLiteral("B1")), QString());
    EXPECT_EQ(ListaRd1(QStringLiteral("WHERE"), QStringLiteral("1"), QStringLiteral("B1")), QString());
    EXPECT_EQ(ListaRd1(filtro, QStringLiteral("x"), QStringLiteral("B1")), QString());
    EXPECT_EQ(ListaRd1(QStringLiteral(" WHERE 1 = 1"), QStringLiteral("1"), QStringLiteral("B2")), QString());
    // The lot as stored, as the summary's groups hold it: the pieces of
    // "b1" or of "B1 " are not those of "B1".
    dispo("2400016", "", "RL", "5");
    dispo("2400017", "", "RT", "5");
    pezza("2400016", 1, 0, 1, "b1");
    pezza("2400017", 1, 0, 1, "B1 ");
    const struct {
        const char *bagno;
        QStringList bobine;
    } lotti[] = {{"B1", {QStringLiteral("R1"), QStringLiteral("R2")}},
                 {"b1", {QStringLiteral("RL")}},
                 {"B1 ", {QStringLiteral("RT")}}};
    for (const auto &l : lotti)
        EXPECT_EQ(ordinati(ListaRd1(filtro, QStringLiteral("1"), QString::fromLatin1(l.bagno)), QStringLiteral(", ")),
                  l.bobine)
            << '"' << l.bagno << '"';

    // The references come in the order of their work orders on every
    // engine, whatever order the pieces were saved in.
    dispo("2400013", "", "RM", "9");
    dispo("2400011", "", "RZ", "9");
    dispo("2400014", "", "RA", "9");
    dispo("2400012", "", "RA", "9");
    dispo("2400015", "", "RB", "9");
    for (const char *d : {"2400015", "2400013", "2400014", "2400011", "2400012"})
        pezza(d, 1, 0, 1, "B9");
    EXPECT_EQ(ListaRd1(QStringLiteral(" WHERE KQ01_CLIENTE = '9'"), QStringLiteral("1"), QStringLiteral("B9")),
              QStringLiteral("RZ, RA, RM, RB"));
}

TZ_INSTANTIATE_DB_TEST(TestiTest);
