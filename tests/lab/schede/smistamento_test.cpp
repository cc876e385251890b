// The preparation of the result form by test code, and the check of the
// result boxes when they lose the focus.
#include "lab/schede/controllorisultati.h"
#include "lab/schede/smistamento.h"

#include <gtest/gtest.h>

namespace {

using namespace tz::lab;
using namespace Qt::StringLiterals;

// perTest is looked up by the full test code. Each row expects the form's tab, the name of the box
// that takes the title, the title and the norm. An empty titolare with an empty titolo means the
// code sets no title, as for PILLING on tab 12. Codes of one family can share a tab and differ by
// title alone: the two sweat solutions and the dry cleaning one are on tab 0.
TEST(SmistamentoSchede, TabTitleAndNormByCode)
{
    struct {
        const char *codice;
        int tab;
        const char *titolare;
        const char *titolo;
        const char *norma; // nullptr: the form's label stays as loaded
    } casi[] = {
        {"SOL SUDORE ACIDO", 0, "TIPOSUD", "SOLUZIONE ACIDA", "UNI EN ISO 105 E04:2009 (*)"},
        {"SOL SUDORE ALCAL", 0, "TIPOSUD", "SOLUZIONE ALCALINA", "UNI EN ISO 105 E04:2009 (*)"},
        {"SOL LAV SECCO", 0, "TIPOSUD", "LAVAGGIO SECCO", "UNI EN ISO 105 D01:2010 (*)"},
        {"SOL SFREG UMIDO", 1, "tipoprova", "PROVA A UMIDO", "UNI EN ISO 105 X12:2003 (*)"},
        {"PH ESTRATTO ACQU", 2, "", "", "UNI EN ISO 3071+ GB/T7573-2009 (*)"},
        {"STAB DIM VAPORE", 3, "tipoprova", "VAPORE", "DIN 53894-2:1979 (*)"},
        {"STAB DIM LAV SECCO", 3, "tipoprova", "LAV SECCO", ""},
        {"STAB DIM LAV UMIDO", 4, "tipolav", "STABILITA’ DIMENSIONALE AL LAVAGGIO IN ACQUA",
         "UNI EN ISO 3759:2011 + UNI EN ISO 6330.2009.+ UNI EN 5077.2008  (*)"},
        {"SOL MARE", 5, "lblTIPO", "SOL MARE", "UNI EN ISO 105-E02"},
        {"SOL SFREGAMENTI", 6, "", "", "UNI EN ISO 105 X12:2003 (*)"},
        {"FORMALDEIDE", 7, "", "", "UNI EN ISO14184-1+GB/T2912.1-2009 (*)"},
        {"TRAZ FORZA GRAB 2", 8, "lblTIPO", "TRAZ FORZA GRAB 2", "UNI EN ISO 13934-2 (*)"},
        {"LACE ALA 1", 9, "lblTIPO", "LACE ALA 1", "UNI EN ISO 13937-3 (*)"},
        {"SOL.COL.ACQUA", 10, "lblTIPO", "SOLIDITA’ DEL COLORE ALL’ACQUA ", "UNI EN ISO 105 E01:2010 (*)"},
        {"SOL.COL.SUD.ALC.", 10, "lblTIPO", "SOLIDITA’ DEL COLORE AL SUDORE ALCALINO", "UNI EN ISO 105 E01:2010 (*)"},
        {"MASSA AREICA", 11, "", "", "UNI 5114 + UNI 12 127 (*)"},
        {"PILLING", 12, "", "", nullptr},
        {"ABRASIONE>40000", 13, "", "", nullptr},
        {"ABRASIONE ASPETTO", 14, "", "", nullptr},
        {"SOL COL STIRA", 15, "", "", nullptr},
        {"N TRAME AL CM", 16, "", "", nullptr},
        {"SOL CLORATA PISCINA", 17, "", "", nullptr},
        {"LIBERO", 18, "", "", nullptr},
    };
    for (const auto &c : casi) {
        const auto p = SmistamentoSchede::perTest(QString::fromUtf8(c.codice));
        // Stops the test here, because the lines below dereference the result, which is empty for
        // an unknown code.
        ASSERT_TRUE(p) << c.codice;
        EXPECT_EQ(p->tab, c.tab) << c.codice;
        EXPECT_EQ(p->titolare, QString::fromUtf8(c.titolare)) << c.codice;
        EXPECT_EQ(p->titolo, QString::fromUtf8(c.titolo)) << c.codice;
        // The norm has three states. STAB DIM LAV SECCO holds an empty text, so a value must be
        // there and the label is cleared; PILLING holds none, so the label is left alone.
        // Comparing the texts alone would not tell the two apart.
        EXPECT_EQ(p->norma.has_value(), c.norma != nullptr) << c.codice;
        if (c.norma && p->norma) {
            EXPECT_EQ(*p->norma, QString::fromUtf8(c.norma)) << c.codice;
        }
    }
}

// The lookup neither trims nor folds case: PILLING is a code, but its lower-case form and the one
// with a trailing space are not. SOL ACQUA is known, as the next test shows, yet with a full stop
// after it nothing is found.
TEST(SmistamentoSchede, ExactCodesOnly)
{
    for (const char *codice : {"", "pilling", "PILLING ", " LIBERO", "SOL ACQUA."})
        EXPECT_FALSE(SmistamentoSchede::perTest(QString::fromUtf8(codice))) << '"' << codice << '"';
}

// Covers the settings beyond tab, title and norm. The pair of direction captions is filled even
// when sensi is 1, so both captions are expected in every row. Their order and wording change with
// the family: SCORR CUCI starts with ORDITO/TRAMA, TRAZ FORZA with the weft. In these rows only
// the two CAR codes load a force, and they hide as many value columns as they have directions.
TEST(SmistamentoSchede, FurtherSettings)
{
    struct {
        const char *codice;
        int sensi;
        const char *primo, *secondo;
        bool apertura, carico;
        int valori;
    } casi[] = {
        {"SCORR CUCI AP 1", 1, "SENSO ORDITO/TRAMA", "SENSO TRAMA/ORDITO", false, false, 0},
        {"SCORR CUCI AP 2", 2, "SENSO ORDITO/TRAMA", "SENSO TRAMA/ORDITO", false, false, 0},
        {"TRAZ FORZA ALL 1", 1, "Senso Trama", "Senso Ordito", true, false, 0},
        {"TRAZ FORZA GRAB 2", 2, "SENSO TRAMA", "SENSO CATENA", true, false, 0},
        {"SCORR CUCI CAR 1", 1, "SENSO ORDITO/TRAMA", "SENSO TRAMA/ORDITO", false, true, 1},
        {"SCORR CUCI CAR 2", 2, "SENSO ORDITO/TRAMA", "SENSO TRAMA/ORDITO", false, true, 2},
        {"LACE PANT 2", 2, "LACERAZIONE FILI DI TRAMA", "LACERAZIONE FILI DI ORDITO", false, false, 0},
        {"LACE ALA 1", 1, "LACERAZIONE FILI DI TRAMA", "LACERAZIONE FILI DI ORDITO", false, false, 0},
    };
    for (const auto &c : casi) {
        const auto p = SmistamentoSchede::perTest(QString::fromUtf8(c.codice));
        ASSERT_TRUE(p) << c.codice;
        EXPECT_EQ(p->sensi, c.sensi) << c.codice;
        EXPECT_EQ(p->coppiaSensi, (QStringList{QString::fromUtf8(c.primo), QString::fromUtf8(c.secondo)}))
            << c.codice;
        EXPECT_EQ(p->aperturaNascosta, c.apertura) << c.codice;
        EXPECT_EQ(p->caricoForza, c.carico) << c.codice;
        EXPECT_EQ(p->colonneValoreNascoste, c.valori) << c.codice;
    }
    // The two washing codes are opposites here: SOL ACQUA turns on the water layout and keeps the
    // autoindu part in view, SOL LAV DOMESTICO hides that part, shows the washing one and keeps
    // the normal layout.
    const auto acqua = SmistamentoSchede::perTest(u"SOL ACQUA"_s);
    EXPECT_TRUE(acqua->layoutAcqua);
    EXPECT_FALSE(acqua->autoinduNascosto);
    const auto domestico = SmistamentoSchede::perTest(u"SOL LAV DOMESTICO"_s);
    EXPECT_TRUE(domestico->autoinduNascosto);
    EXPECT_TRUE(domestico->lavaggioVisibile);
    EXPECT_FALSE(domestico->layoutAcqua);
}

// The sheet number doesn't simply follow the tab. Tabs 0 and 4 give the tab plus one, tabs 5 and
// 10 share TEST6, and at 11 and 18 the number equals the tab. Tab 19 is past the last sheet and
// gives an empty name.
TEST(SmistamentoSchede, SheetOfEachTab)
{
    EXPECT_EQ(SmistamentoSchede::classeScheda(0), u"actSchedaProvaTEST1"_s);
    EXPECT_EQ(SmistamentoSchede::classeScheda(4), u"actSchedaProvaTEST5"_s);
    EXPECT_EQ(SmistamentoSchede::classeScheda(5), u"actSchedaProvaTEST6"_s);
    EXPECT_EQ(SmistamentoSchede::classeScheda(10), u"actSchedaProvaTEST6"_s);
    EXPECT_EQ(SmistamentoSchede::classeScheda(11), u"actSchedaProvaTEST11"_s);
    EXPECT_EQ(SmistamentoSchede::classeScheda(18), u"actSchedaProvaTEST18"_s);
    EXPECT_EQ(SmistamentoSchede::classeScheda(19), QString());
}

// An empty message means the text is accepted. The rule depends on the box's index: 10, 21 and 35
// want a number, 17 to 20 a signed one, 36 also takes a limit such as <20, and 9 and 37 let the
// shown texts through. An empty text is refused at 21 but accepted at 22. A plain 0 passes at 10
// while 0,0 doesn't; at 18 the signed +0,0 passes.
TEST(ControlloRisultati, LostFocusRules)
{
    const QString formato = u"il dato è espresso in formato non corretto"_s;
    const QString segno = u"Il dato deve essere espresso in formato numerico preceduto da + o - (es: +12)"_s;
    struct {
        int indice;
        const char *testo;
        bool errore;
        // Chooses which of the two messages is expected; it counts only when errore is true. Box
        // 36 gives the sign message as well: a lone < or <abc is refused with it, while 15 and
        // n.d. pass because they don't start with a limit sign.
        bool diSegno;
    } casi[] = {
        {10, "0", false, false},   {10, "7,2", false, false}, {10, " 6 ", false, false},
        {10, "0,0", true, false},  {10, "abc", true, false},  {21, "", true, false},
        {35, "0.0", true, false},  {9, "-3", false, false},   {22, "", false, false},
        {17, "5", true, true},     {17, "+5", false, false},  {17, "-5", false, false},
        {17, "0", false, false},   {17, "-0", false, false},  {19, "+1,5", false, false},
        {20, "+x", true, true},    {18, "+0,0", false, false},  {17, "", false, false},
        {36, "<20", false, false}, {36, ">600", false, false}, {36, "15", false, false},
        {36, "<", true, true},     {36, "<abc", true, true},  {36, "", false, false},
        {36, "n.d.", false, false}, {37, "qualsiasi", false, false},
    };
    for (const auto &c : casi) {
        const QString m = controlloRisultato(c.indice, QString::fromUtf8(c.testo));
        EXPECT_EQ(!m.isEmpty(), c.errore) << c.indice << " \"" << c.testo << '"';
        if (c.errore) {
            EXPECT_EQ(m, c.diSegno ? segno : formato) << c.indice << " \"" << c.testo << '"';
        }
    }
}

} // namespace
