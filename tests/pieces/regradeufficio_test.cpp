// The office re-grading on stored pieces: the defect list, the counts, the
// allowance recomputations and the grade, each stored in one transaction or
// not at all, and the bulk runs with their one summary.
#include "regradeufficio_fixture.h"

namespace tz::regrade_test {
namespace {

TEST_P(RegradeUfficioTest, CountsActiveDefectsBySizeIntoThePiece)
{
    pezza(kDispo, 1, 101, {{u"KQ02_NUMDIFP"_s, Amount(9)}});
    for (const char *t : {"P", "p", "M", "G", "+", "K", "k", "Z"})
        difetto(1, 101, u"AB"_s, QString::fromLatin1(t), "1", "1");
    difetto(1, 101, u"AB"_s, u"G"_s, "30", "30", {{u"KQ03_STATO"_s, u"N"_s}});
    difetto(1, 101, u"AB"_s, u"m"_s, "31", "31", {{u"KQ03_STATO"_s, u"a"_s}});
    // A measure counts only by a size letter it carries.
    difetto(1, 101, u"ALT"_s, u"P"_s, "40", "140");
    difetto(1, 101, u"RAP"_s, {}, "41", "2");
    pezza(kDispo, 2, 102); // another piece's defects are not counted
    difetto(2, 102, u"AB"_s, u"P"_s, "1", "1");
    pezza(kDispo, 3, 103, {{u"KQ02_NUMDIFP"_s, Amount(4)}, {u"KQ02_NUMDIFK"_s, Amount(4)},
                           {u"KQ02_N_DIFETTI"_s, Amount(4)}});

    QString errore;
    ASSERT_TRUE(pieces::ContaDifetti({kDispo, Amount(1), {}}, conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(statoPezza(101).mid(6), (QStringList{u"3"_s, u"2"_s, u"1"_s, u"1"_s, u"2"_s, u"7"_s}));
    // No defects: every count back to 0.
    ASSERT_TRUE(pieces::ContaDifetti({kDispo, Amount(3), {}}, conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(statoPezza(103).mid(6), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    EXPECT_FALSE(pieces::ContaDifetti({kDispo, Amount(7), {}}, conn(), &errore));
    EXPECT_EQ(errore, u"La pezza 7 della dispo 24000001 non è più quella caricata (un'altra postazione l'ha "
                      u"spostata, rinumerata o eliminata)"_s);
}

TEST_P(RegradeUfficioTest, FullAllowanceRecomputationStoresDefectsAndPiece)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}, {u"KQ11_BonS"_s, Amount(2)},
                    {u"KQ11_NoBon"_s, Amount(1)}, {u"KQ11_ArrD"_s, u"F"_s}, {u"KQ11_Num2"_s, Amount(3)},
                    {u"KQ11_Num3"_s, Amount(5)}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_LAVOR"_s, u"77"_s}});
    difetto(1, 101, u"AB"_s, u"P"_s, "1", "1", {{u"KQ03_STATO"_s, u"N"_s}, {u"KQ03_BONIFICO"_s, Amount(5)}});
    difetto(1, 101, u"AB"_s, u"P"_s, "2", "2");
    difetto(1, 101, u"AB"_s, u"+"_s, "3", "3");
    difetto(1, 101, u"AB"_s, u"P"_s, "10", "12.5");
    difetto(1, 101, u"AL"_s, u"P"_s, "20", "21");
    difetto(1, 101, u"ALT"_s, {}, "30", "140");
    difetto(1, 101, u"AB"_s, u"R"_s, "40", "40", {{u"KQ03_RETRO"_s, u"R"_s}});

    QString errore;
    ASSERT_TRUE(pieces::RicalcolaBonificoPezza({kDispo, Amount(1), {}}, conn(), &errore)) << errore.toStdString();
    // Hidden first spot defect: the franchise, 0; the next spot defects are allowed.
    EXPECT_EQ(bonificiDifetti(1), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s}));
    // 5 metres of allowance on 100: 5 %, from 3 to 5 % only 2 % taken off; the
    // defect metres leave out "AL" and the measure; the points stay (criterion 1).
    EXPECT_EQ(statoPezza(101).mid(0, 5), (QStringList{u"5"_s, u"2,5"_s, u"77"_s, u"5"_s, u"98"_s}));

    // Criterion 2: the full recomputation stores the G4 points (the P in
    // window 2, the "+" in 3, the running defects over 10 to 12 and 20 to
    // 21; the hidden one and the sizes not scored out), the quick update
    // leaves them as they are.
    sql(u"UPDATE KQ11_NORME SET KQ11_critbon = '2'"_s);
    ASSERT_TRUE(pieces::RicalcolaBonificoPezza({kDispo, Amount(1), {}}, conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(testoPezza(101, u"KQ02_LAVOR"_s), u"25"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_LAVOR = '77'"_s);
    ASSERT_TRUE(pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, {}, conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(testoPezza(101, u"KQ02_LAVOR"_s), u"77"_s);
}

// The first KQ11_NoBon spot defects of the list earn nothing, the general
// allowance comes per counted defect, and a piece without defects allows
// only that.
TEST_P(RegradeUfficioTest, FullRecomputationFranchiseAndGeneralAllowance)
{
    const struct {
        const char *nome;
        DbValue noBon, bonGen;
        int difetti;           // spot defects of size P, 1 m allowance each
        DbValue nDifetti;      // KQ02_N_DIFETTI as stored
        QStringList perDifetto;
        const char *bonifico, *difCont;
        bool componente = false; // a component mark first, at metre 1 with number 1
    } casi[] = {
        {"two free", Amount(2), DbValue(), 3, DbValue(), {u"0"_s, u"0"_s, u"1"_s}, "1", "0"},
        {"none free", Amount(0), DbValue(), 3, DbValue(), {u"1"_s, u"1"_s, u"1"_s}, "3", "0"},
        {"franchise empty", DbValue(), DbValue(), 3, DbValue(), {u"1"_s, u"1"_s, u"1"_s}, "3", "0"},
        {"general allowance", Amount(0), *Amount::fromDecimalString(u"0.5"_s), 0, Amount(6), {}, "3", "0"},
        {"no defects", Amount(0), DbValue(), 0, DbValue(), {}, "0", "0"},
        // A component mark is no spot defect, whatever its number: the
        // first defect after it is still the free one.
        {"component mark first", Amount(1), DbValue(), 1, DbValue(), {u"0"_s, u"0"_s}, "0", "0", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        sql(u"DELETE FROM KQ02_PEZZE"_s);
        sql(u"DELETE FROM KQ11_NORME"_s);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}, {u"KQ11_ArrD"_s, u"F"_s},
                        {u"KQ11_NoBon"_s, c.noBon}, {u"KQ11_BonGen"_s, c.bonGen}});
        pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_N_DIFETTI"_s, c.nDifetti},
                               {u"KQ02_DIFCONT"_s, Amount(9)}});
        if (c.componente)
            difetto(1, 101, u"COM"_s, u""_s, "1", "1");
        for (int i = 0; i < c.difetti; ++i) {
            const QByteArray m = QByteArray::number(i + 1);
            difetto(1, 101, u"AB"_s, u"P"_s, m.constData(), m.constData());
        }
        QString errore;
        ASSERT_TRUE(pieces::RicalcolaBonificoPezza({kDispo, Amount(1), {}}, conn(), &errore)) << errore.toStdString();
        EXPECT_EQ(bonificiDifetti(1), c.perDifetto);
        EXPECT_EQ(testoPezza(101, u"KQ02_BONIFICO"_s), QString::fromLatin1(c.bonifico));
        EXPECT_EQ(testoPezza(101, u"KQ02_DIFCONT"_s), QString::fromLatin1(c.difCont));
    }
}

// The defect metres take each defect's stored code: "AL" stays out with or
// without a size letter, a code only ending in "AL" counts, and a component
// mark has no extent.
TEST_P(RegradeUfficioTest, DefectMetresByTheStoredCodeInBothRecomputations)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}});
    const struct {
        const char *codice;
        const char *taglia; // nullptr: no size stored
        const char *difCont;
    } casi[] = {
        {"AL", "P", "0"},
        {"AL", nullptr, "0"},
        {"ALX", nullptr, "2,5"},
        {"AB", nullptr, "2,5"},
        {"AB", "G", "2,5"},
        // A component mark keeps its number where a defect keeps its end.
        {"COM", "", "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + "/" + (c.taglia ? c.taglia : "Null"));
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        sql(u"DELETE FROM KQ02_PEZZE"_s);
        pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}});
        const QString id = difetto(1, 101, QString::fromLatin1(c.codice),
                                   c.taglia ? QString::fromLatin1(c.taglia) : QString(), "10", "12.5");
        if (!c.taglia)
            sql(u"UPDATE KQ03_DIFETTI SET KQ03_DIMENSIONE = NULL"_s);
        QString errore;
        ASSERT_TRUE(pieces::RicalcolaBonificoPezza({kDispo, Amount(1), {}}, conn(), &errore)) << errore.toStdString();
        EXPECT_EQ(testoPezza(101, u"KQ02_DIFCONT"_s), QString::fromLatin1(c.difCont)) << "full";
        sql(u"UPDATE KQ02_PEZZE SET KQ02_DIFCONT = NULL"_s);
        ASSERT_TRUE(pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, {id}, conn(), &errore))
            << errore.toStdString();
        EXPECT_EQ(testoPezza(101, u"KQ02_DIFCONT"_s), QString::fromLatin1(c.difCont)) << "quick";
    }
}

TEST_P(RegradeUfficioTest, CommercialMetresAndCapByTheWorkOrderAndNormPercentages)
{
    // The allowance of a typed "W" row alone makes the piece's total.
    const struct {
        const char *num5, *num6, *num2, *num3;
        const char *totale;
        const char *bonifico, *perc, *comme;
    } casi[] = {
        {"0", "0", "3", "5", "4", "4", "4", "99"},
        {"0", "0", "3", "5", "5", "5", "5", "98"},
        {"0", "0", "3", "5", "6", "6", "6", "94"},
        {"0", "0", "3", "5", "2", "2", "2", "100"},
        {"0", "0", "3", "0", "6", "6", "6", "100"},
        {"0", "0", "0", "5", "6", "6", "6", "100"},
        {"2", "0", "3", "5", "4", "4", "4", "98"},
        {"0", "4", "3", "5", "5", "5", "5", "95"},
        {"0", "0", "3", "5", "120", "100", "100", "0"},
    };
    int k = 0;
    for (const auto &c : casi) {
        pieces::DispoUfficio d;
        d.trovata = true;
        d.num5 = regradeV(c.num5);
        d.num6 = regradeV(c.num6);
        CriteriNorma n;
        n.critBon = u"1"_s;
        n.num2 = regradeV(c.num2);
        n.num3 = regradeV(c.num3);
        d.norma = n;
        pieces::PezzaUfficio p;
        p.mtLordi = Amount(100);
        pieces::DifettiUfficio difetti;
        difetti.righe << u"ABW    "_s + u"1"_s.rightJustified(10) + u"1"_s.rightJustified(10) + QString(20, u' ')
                             + regional::numberText(regradeV(c.totale)).rightJustified(7);
        difetti.id << u"1"_s;
        const auto b = pieces::calcolaBonificoPezza(p, d, difetti, conn());
        ASSERT_TRUE(b) << k;
        EXPECT_EQ(b->bonifico, regradeV(c.bonifico)) << k;
        EXPECT_EQ(*b->percBon, regradeV(c.perc)) << k;
        EXPECT_EQ(*b->mtComme, regradeV(c.comme)) << k;
        ++k;
    }
}

TEST_P(RegradeUfficioTest, RecomputationFailingMidWayStoresNothing)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(9)}});
    difetto(1, 101, u"AB"_s, u"P"_s, "1", "1", {{u"KQ03_BONIFICO"_s, Amount(7)}});
    const QString secondo = difetto(1, 101, u"AB"_s, u"P"_s, "2", "2", {{u"KQ03_BONIFICO"_s, Amount(7)}});
    difetto(1, 101, u"AB"_s, u"P"_s, "3", "3", {{u"KQ03_BONIFICO"_s, Amount(7)}});
    const QStringList prima = bonificiDifetti(1);
    const QStringList pezzaPrima = statoPezza(101);

    const struct {
        QString tabella, colonna, valore;
    } guasti[] = {
        {u"KQ03_DIFETTI"_s, u"KQ03_ID"_s, secondo},
        {u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"101"_s},
    };
    for (const auto &g : guasti) {
        guastoAggiornamento(g.tabella, g.colonna, g.valore);
        QString errore;
        EXPECT_FALSE(pieces::RicalcolaBonificoPezza({kDispo, Amount(1), {}}, conn(), &errore)) << g.tabella.toStdString();
        EXPECT_TRUE(errore.startsWith(u"Pezza 1 della disposizione 24000001: scrittura del bonifico"_s))
            << errore.toStdString();
        EXPECT_EQ(bonificiDifetti(1), prima);
        EXPECT_EQ(statoPezza(101), pezzaPrima);
        sql(engine() == Engine::PostgreSQL ? u"DROP TRIGGER tz_guasto ON "_s + g.tabella : u"DROP TRIGGER tz_guasto"_s);
        if (engine() == Engine::PostgreSQL)
            sql(u"DROP FUNCTION tz_guasto()"_s);
    }
    // Refusals before anything is written: no norm, no gross metres, no piece.
    const struct {
        QString norma;
        DbValue lordi;
        int prog;
        QString messaggio;
    } rifiuti[] = {
        {u"ZZ"_s, Amount(100), 1, u"Si è verificato un errore: norma inesistente o non specificata"_s},
        {u"N1"_s, DbValue(), 1, u"metri lordi mancanti o pari a 0"_s},
        {u"N1"_s, Amount(100), 5, {}},
    };
    for (const auto &r : rifiuti) {
        sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = '%1'"_s.arg(r.norma));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ?"_s, {r.lordi}));
        QString errore;
        EXPECT_FALSE(pieces::RicalcolaBonificoPezza({kDispo, Amount(r.prog), {}}, conn(), &errore));
        EXPECT_EQ(errore, r.messaggio.isEmpty()
                              ? u"La pezza %1 della dispo 24000001 non è più quella caricata (un'altra postazione "
                                u"l'ha spostata, rinumerata o eliminata)"_s.arg(r.prog)
                              : u"Pezza %1 della disposizione 24000001: "_s.arg(r.prog) + r.messaggio);
        EXPECT_EQ(bonificiDifetti(1), prima);
    }
}

// A work order or norm that cannot be read is a failed read, said with the
// database's words, never "non esiste" or "norma inesistente": the piece is
// left as it was in every recomputation.
TEST_P(RegradeUfficioTest, AWorkOrderOrNormThatCannotBeReadIsSaidAsAFailedRead)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_SCELTA"_s, Amount(7)}});
    const QString id = difetto(1, 101, u"AB"_s, u"P"_s, "1", "1");
    const QStringList pezzaPrima = statoPezza(101);
    const struct {
        const char *nome;
        std::function<bool(QString *)> passo;
    } passi[] = {
        {"full allowance", [this](QString *e) { return pieces::RicalcolaBonificoPezza({kDispo, Amount(1), {}}, conn(), e); }},
        {"quick update",
         [this, id](QString *e) { return pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, {id}, conn(), e); }},
        {"grade", [this](QString *e) { return pieces::ricalcolaSceltaPezza({kDispo, Amount(1), {}}, conn(), e); }},
    };
    const struct {
        QString tabella, lettura;
    } tabelle[] = {
        {u"KQ01_SCHEDE"_s, u"lettura della disposizione non riuscita ("_s},
        {u"KQ11_NORME"_s, u"lettura della norma non riuscita"_s},
    };
    for (const auto &t : tabelle)
        for (const auto &p : passi) {
            SCOPED_TRACE(t.tabella.toStdString() + ", " + p.nome);
            sql(u"ALTER TABLE %1 RENAME TO KQ_ALTROVE"_s.arg(t.tabella));
            QString errore;
            const bool ok = p.passo(&errore);
            sql(u"ALTER TABLE KQ_ALTROVE RENAME TO %1"_s.arg(t.tabella));
            EXPECT_FALSE(ok);
            EXPECT_TRUE(errore.startsWith(u"Pezza 1 della disposizione 24000001: "_s)) << errore.toStdString();
            EXPECT_TRUE(errore.contains(t.lettura)) << errore.toStdString();
            EXPECT_EQ(statoPezza(101), pezzaPrima);
        }
}

TEST_P(RegradeUfficioTest, QuickUpdateSumsStoredShownAllowancesAndRecounts)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"3"_s}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}});
    const QString a = difetto(1, 101, u"AB"_s, u"P"_s, "1", "1", {{u"KQ03_BONIFICO"_s, Amount(70)}});
    const QString b = difetto(1, 101, u"AB"_s, u"G"_s, "2", "4", {{u"KQ03_BONIFICO"_s, Amount(50)}});
    const QString c = difetto(1, 101, u"AB"_s, u"M"_s, "5", "5.5",
                              {{u"KQ03_BONIFICO"_s, Amount(9)}, {u"KQ03_STATO"_s, u"N"_s}});
    QString errore;
    ASSERT_TRUE(pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, {a, b, c}, conn(), &errore)) << errore.toStdString();
    // Not capped at the gross metres; the hidden defect's metres count, its allowance not;
    // criterion 3 stores the G4 points: window 1 has P (1), windows 2 to 4 the running G.
    EXPECT_EQ(statoPezza(101), (QStringList{u"120"_s, u"2,5"_s, u"13"_s, {}, {}, {}, u"1"_s, u"0"_s, u"1"_s,
                                            u"0"_s, u"0"_s, u"2"_s}));

    // A defect of the list that is gone refuses the update: nothing stored.
    sql(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = 1"_s);
    sql(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_ID = %1"_s.arg(b));
    EXPECT_FALSE(pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, {a, b, c}, conn(), &errore));
    EXPECT_EQ(errore, u"Pezza 1 della disposizione 24000001: il difetto %1 non esiste più: ricaricare la pezza"_s.arg(b));
    EXPECT_EQ(testoPezza(101, u"KQ02_BONIFICO"_s), u"120"_s);

    // The stored state decides alone: only a missing one and a hidden one
    // keep the allowance out, "n" as well as "N" (the list shows it hidden).
    const struct {
        const char *stato; // nullptr: Null
        const char *bonifico;
    } stati[] = {{nullptr, "0"}, {"", "4"}, {"N", "0"}, {"n", "0"}, {"A", "4"}};
    for (const auto &st : stati) {
        SCOPED_TRACE(st.stato ? st.stato : "Null");
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        const QString d = difetto(1, 101, u"AB"_s, u"P"_s, "1", "1", {{u"KQ03_BONIFICO"_s, Amount(4)}});
        sql(st.stato ? u"UPDATE KQ03_DIFETTI SET KQ03_STATO = '%1'"_s.arg(QString::fromLatin1(st.stato))
                     : u"UPDATE KQ03_DIFETTI SET KQ03_STATO = NULL"_s);
        ASSERT_TRUE(pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, {d}, conn(), &errore))
            << errore.toStdString();
        EXPECT_EQ(testoPezza(101, u"KQ02_BONIFICO"_s), QString::fromLatin1(st.bonifico));
    }
}

// The piece's defects read part way, the rest failing, are a failed read,
// said so and storing nothing: never "non esiste più" for a defect that is
// there, nor an allowance of the defects read before the failure.
TEST_P(RegradeUfficioTest, QuickUpdateWhoseDefectsCannotBeReadWholeIsAFailedRead)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}});
    // Read in the order of the piece's index, by size: G before P.
    const QString a = difetto(1, 101, u"AB"_s, u"G"_s, "2", "4", {{u"KQ03_BONIFICO"_s, Amount(7)}});
    const QString b = difetto(1, 101, u"AB"_s, u"P"_s, "1", "1", {{u"KQ03_BONIFICO"_s, Amount(5)}});
    const QStringList pezzaPrima = statoPezza(101);
    const struct {
        const char *nome;
        QStringList lista; // the defects the form shows
    } casi[] = {{"both listed", {a, b}}, {"only the one read before the failure", {a}}};
    const test::RigaGuasta guasta(conn(), u"KQ03_DIFETTI"_s, u"KQ03_ID"_s, u"KQ03_ID = "_s + b);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QString errore;
        EXPECT_FALSE(pieces::AggiornaBonificoPezza({kDispo, Amount(1), {}}, c.lista, conn(), &errore));
        EXPECT_TRUE(errore.startsWith(u"Pezza 1 della disposizione 24000001: "_s)) << errore.toStdString();
        EXPECT_TRUE(errore.contains(u"lettura dei difetti non riuscita"_s)) << errore.toStdString();
        EXPECT_EQ(statoPezza(101), pezzaPrima);
    }
}

// Each recomputation writes only onto the piece it was asked for: the one
// loaded with global number 101. Another piece now under the same work
// order and progressive (the first moved away, a new one numbered in its
// place) is refused and left as it is.
TEST_P(RegradeUfficioTest, RecomputationsRefuseAnotherPieceInThePlaceOfTheLoadedOne)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
    pezza(kDispo, 1, 202, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(9)}});
    const QString d = difetto(1, 202, u"AB"_s, u"P"_s, "1", "1", {{u"KQ03_BONIFICO"_s, Amount(7)}});
    const ChiavePezza caricata{kDispo, Amount(1), Amount(101)};
    const struct {
        const char *nome;
        std::function<bool(QString *)> esegui;
    } casi[] = {
        {"counts", [&](QString *e) { return pieces::ContaDifetti(caricata, conn(), e); }},
        {"full allowance", [&](QString *e) { return pieces::RicalcolaBonificoPezza(caricata, conn(), e); }},
        {"quick allowance", [&](QString *e) { return pieces::AggiornaBonificoPezza(caricata, {d}, conn(), e); }},
        {"grade", [&](QString *e) { return pieces::ricalcolaSceltaPezza(caricata, conn(), e); }},
    };
    const QStringList prima = statoPezza(202);
    for (const auto &c : casi) {
        QString errore;
        EXPECT_FALSE(c.esegui(&errore)) << c.nome;
        EXPECT_EQ(errore, u"La pezza 1 della dispo 24000001 non è più quella caricata (un'altra postazione l'ha "
                          u"spostata, rinumerata o eliminata)"_s)
            << c.nome;
        EXPECT_EQ(statoPezza(202), prima) << c.nome;
        EXPECT_EQ(bonificiDifetti(1), QStringList{u"7"_s}) << c.nome;
    }
    // The piece as it is now, by its own number: recomputed.
    QString errore;
    EXPECT_TRUE(pieces::RicalcolaBonificoPezza({kDispo, Amount(1), Amount(202)}, conn(), &errore))
        << errore.toStdString();
    EXPECT_NE(statoPezza(202), prima);
}

TEST_P(RegradeUfficioTest, GradeStoredWithCountsOrThePieceLeftAsItWas)
{
    norma(u"N1"_s, {{u"KQ11_critscelta"_s, u"8"_s}, {u"KQ11_Dife2"_s, Amount(2)}, {u"KQ11_Dife3"_s, Amount(4)}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_SCELTA"_s, Amount(7)}});
    pezza(kDispo, 2, 102, {{u"KQ02_MT_LORDI"_s, Amount(0)}, {u"KQ02_SCELTA"_s, Amount(7)}});
    pezza(kDispo, 9000, 103, {{u"KQ02_SCELTA"_s, Amount(7)}});
    difetto(1, 101, u"AB"_s, u"P"_s, "1", "1");
    difetto(1, 101, u"AB"_s, u"K"_s, "2", "2");
    difetto(1, 101, u"AB"_s, u"G"_s, "3", "3", {{u"KQ03_STATO"_s, u"N"_s}});
    difetto(2, 102, u"AB"_s, u"P"_s, "1", "1");

    const auto esito = pieces::ricalcolaScelte(kDispo, {Amount(1), Amount(2), Amount(9000)}, conn());
    EXPECT_EQ(esito.ricalcolate, 2);
    // Two active defects (K among them) per 100 m: the second grade band.
    EXPECT_EQ(statoPezza(101).mid(5), (QStringList{u"2"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(testoPezza(103, u"KQ02_SCELTA"_s), u"9"_s);
    // No metres: left as it was, counts included; one line in the summary.
    EXPECT_EQ(statoPezza(102).mid(5), (QStringList{u"7"_s, {}, {}, {}, {}, {}, {}}));
    ASSERT_EQ(esito.fallite.size(), 1);
    EXPECT_EQ(esito.fallite.first(),
              u"Pezza 2 della disposizione 24000001: Si è verificato un errore durante il calcolo della scelta. "
              "(metri lordi pari a 0)"_s);
    EXPECT_EQ(esito.riepilogo(), u"Ricalcolo completato\n\nPezze non ricalcolate, lasciate come erano (1):\n"_s
                                     + esito.fallite.first());

    // Without a norm every piece keeps its grade; a scrap piece is 9 before
    // any norm is looked for.
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'ZZ'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 7"_s);
    const auto senza = pieces::ricalcolaScelte(kDispo, {Amount(1), Amount(9000)}, conn());
    EXPECT_EQ(senza.fallite,
              QStringList{u"Pezza 1 della disposizione 24000001: Si è verificato un errore: norma inesistente o non "
                          "specificata"_s});
    EXPECT_EQ(testoPezza(101, u"KQ02_SCELTA"_s), u"7"_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_SCELTA"_s), u"9"_s);
}

// A workstation without the right Potere changes no piece that is invoiced
// and whose packing list is delivered: the bulk runs pass such a piece
// over, left as it was and named in the summary, as the other commands on
// many pieces do. With the right every piece is recomputed.
TEST_P(RegradeUfficioTest, BulkRunsWithoutTheRightLeaveDeliveredInvoicedPiecesAsTheyWere)
{
    norma(u"N1"_s, {{u"KQ11_critscelta"_s, u"8"_s}, {u"KQ11_Dife2"_s, Amount(2)}, {u"KQ11_Dife3"_s, Amount(4)},
                    {u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"7"_s}});
    Query l(conn());
    ASSERT_TRUE(l.exec(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST"_s) && l.next());
    const Amount lista = NullInValuta(l.value(0));
    const struct {
        const char *caso;
        std::function<pieces::EsitoRicalcolo(bool)> esegui;
        const char *colonna;
        QString calcolato; // what the run stores in the column
    } casi[] = {
        {"grades",
         [this](bool potere) {
             return pieces::ricalcolaScelte(kDispo, {Amount(1), Amount(2)}, conn(), {}, potere);
         },
         "KQ02_SCELTA", u"1"_s},
        {"allowances",
         [this](bool potere) {
             return pieces::ricalcolaBonifici(kDispo, {Amount(1), Amount(2)}, conn(), {}, potere);
         },
         "KQ02_BONIFICO", u"1"_s},
    };
    for (const auto &c : casi) {
        for (const bool potere : {false, true}) {
            SCOPED_TRACE(c.caso);
            SCOPED_TRACE(potere ? "with the right" : "without the right");
            sql(u"DELETE FROM KQ02_PEZZE"_s);
            sql(u"DELETE FROM KQ03_DIFETTI"_s);
            const RecordValues come{{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_SCELTA"_s, Amount(7)},
                                    {u"KQ02_BONIFICO"_s, Amount(7)}};
            RecordValues consegnata = come;
            consegnata += {{u"KQ02_FATNUM"_s, Amount(5)}, {u"KQ02_NUM_PACKL_KQ04"_s, lista}};
            pezza(kDispo, 1, 101, come);
            pezza(kDispo, 2, 102, consegnata);
            difetto(1, 101, u"AB"_s, u"P"_s, "1", "1");
            difetto(2, 102, u"AB"_s, u"P"_s, "1", "1");
            const pieces::EsitoRicalcolo esito = c.esegui(potere);
            const QString colonna = QString::fromLatin1(c.colonna);
            EXPECT_EQ(testoPezza(101, colonna), c.calcolato);
            EXPECT_EQ(testoPezza(102, colonna), potere ? c.calcolato : u"7"_s);
            EXPECT_EQ(esito.ricalcolate, potere ? 2 : 1);
            EXPECT_EQ(esito.fallite,
                      potere ? QStringList()
                             : QStringList{u"Pezza 2 della disposizione 24000001: fatturata ed evasa con una bolla, "
                                           "la postazione non ha il diritto di cambiarla"_s});
        }
    }
}

// A bulk run reads the pieces at each place under both spellings of the
// work order's code. Read part way, the place is a failed read in the
// summary: never a piece after the failure left out of the run unnamed, as
// if the run had done all of them.
TEST_P(RegradeUfficioTest, BulkRunPlaceReadPartWayIsNamedInTheSummary)
{
    norma(u"N1"_s, {{u"KQ11_critscelta"_s, u"8"_s}, {u"KQ11_Dife2"_s, Amount(2)}, {u"KQ11_Dife3"_s, Amount(4)}});
    scheda(u"2400009"_s, {{u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"2400009"_s, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_SCELTA"_s, Amount(7)}});
    pezza(u"2400009 "_s, 1, 111, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_SCELTA"_s, Amount(7)}});
    const test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA = 111"_s);
    const auto esito = pieces::ricalcolaScelte(u"2400009"_s, {Amount(1)}, conn());
    EXPECT_TRUE(esito.riepilogo().contains(u"Pezza 1 della disposizione 2400009: lettura della pezza non riuscita ("_s))
        << esito.riepilogo().toStdString();
}

// A work order kept under both spellings is two work orders, each with its
// own norm: a piece of either is graded and allowed by the norm of the
// work order its own row names, and a bulk run over one work order's list
// leaves the other's piece at the same place alone.
TEST_P(RegradeUfficioTest, EachSpellingOfTheWorkOrderRecomputesByItsOwnNorm)
{
    norma(u"N1"_s, {{u"KQ11_critscelta"_s, u"8"_s},
                    {u"KQ11_Dife2"_s, Amount(2)},
                    {u"KQ11_Dife3"_s, Amount(4)},
                    {u"KQ11_critbon"_s, u"1"_s},
                    {u"KQ11_BonP"_s, Amount(1)},
                    {u"KQ11_ArrD"_s, u"F"_s}});
    norma(u"N2"_s, {{u"KQ11_critscelta"_s, u"8"_s},
                    {u"KQ11_Dife2"_s, Amount(1)},
                    {u"KQ11_Dife3"_s, Amount(2)},
                    {u"KQ11_critbon"_s, u"1"_s},
                    {u"KQ11_BonP"_s, Amount(3)},
                    {u"KQ11_ArrD"_s, u"F"_s}});
    const QString senza = u"2400010"_s, con = u"2400010 "_s;
    scheda(senza, {{u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(con, {{u"KQ01_NORMA"_s, u"N2"_s}});
    const auto prepara = [&] {
        sql(u"DELETE FROM KQ02_PEZZE"_s);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        for (const auto &[codice, numero] : {std::pair{senza, 101}, std::pair{con, 111}}) {
            pezza(codice, 1, numero, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_SCELTA"_s, Amount(7)}});
            for (const char *da : {"1", "2"})
                difetto(1, numero, u"AB"_s, u"P"_s, da, da, {{u"KQ03_COD_NUMERO_KQ02"_s, codice}});
        }
    };
    const struct {
        const char *nome;
        const char *colonna;
        std::function<bool(const QString &dispo, int numero)> esegui;
    } casi[] = {
        {"grade of the piece", "KQ02_SCELTA",
         [&](const QString &d, int n) {
             return pieces::ricalcolaSceltaPezza({d, Amount(1), Amount(n)}, conn());
         }},
        {"allowance of the piece", "KQ02_BONIFICO",
         [&](const QString &d, int n) {
             return pieces::RicalcolaBonificoPezza({d, Amount(1), Amount(n)}, conn());
         }},
        // A bulk run over a list, its places compared by no global number.
        {"bulk grades", "KQ02_SCELTA",
         [&](const QString &d, int) { return pieces::ricalcolaScelte(d, {Amount(1)}, conn()).fallite.isEmpty(); }},
        {"bulk allowances", "KQ02_BONIFICO",
         [&](const QString &d, int) { return pieces::ricalcolaBonifici(d, {Amount(1)}, conn()).fallite.isEmpty(); }},
    };
    for (const auto &c : casi) {
        const QString colonna = QString::fromLatin1(c.colonna);
        const bool scelta = colonna == u"KQ02_SCELTA"_s;
        // Two defects on 100 m: grade 2 by N1, 3 by N2; one metre each by
        // N1, three by N2.
        prepara();
        EXPECT_TRUE(c.esegui(con, 111)) << c.nome;
        EXPECT_EQ(testoPezza(111, colonna), scelta ? u"3"_s : u"6"_s) << c.nome;
        EXPECT_EQ(testoPezza(101, colonna), scelta ? u"7"_s : QString()) << c.nome << " (the other spelling's piece)";
        prepara();
        EXPECT_TRUE(c.esegui(senza, 101)) << c.nome;
        EXPECT_EQ(testoPezza(101, colonna), u"2"_s) << c.nome;
        EXPECT_EQ(testoPezza(111, colonna), scelta ? u"7"_s : QString()) << c.nome << " (the other spelling's piece)";
    }
}

// The criterion as the norm stores it: no value takes the default (the
// allowance percentage), an empty text or a letter is no criterion at all.
TEST_P(RegradeUfficioTest, GradeCriterionAsStoredInTheNorm)
{
    norma(u"N1"_s, {{u"KQ11_Perc2"_s, Amount(3)}, {u"KQ11_Perc3"_s, Amount(6)}, {u"KQ11_Freq2"_s, Amount(999)},
                    {u"KQ11_Freq3"_s, Amount(999)}, {u"KQ11_Dife2"_s, Amount(999)}, {u"KQ11_Dife3"_s, Amount(999)}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(4)}});
    const struct {
        DbValue criterio;
        bool riuscita;
        int scelta;
    } casi[] = {
        {DbValue(), true, 2},     {DbValue(u"1"_s), true, 2}, {DbValue(u"7"_s), true, 2},
        {DbValue(u"0"_s), true, 0}, {DbValue(u""_s), false, 0}, {DbValue(u"x"_s), false, 0},
    };
    for (const auto &c : casi) {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ11_NORME SET KQ11_critscelta = ?"_s, {c.criterio})) << q.lastError().toStdString();
        const auto p = pieces::leggiPezzaUfficio(kDispo, Amount(1), conn());
        ASSERT_TRUE(p);
        const auto s = pieces::calcolaSceltaUfficio(*p, conn());
        EXPECT_EQ(s.riuscita(), c.riuscita) << NullInTesto(c.criterio).toStdString() << " " << s.errore.toStdString();
        EXPECT_EQ(s.scelta, c.scelta) << NullInTesto(c.criterio).toStdString();
    }
}

TEST_P(RegradeUfficioTest, OfficePointsUnderNormKroAndTheGradeCriteria)
{
    norma(u"KRO"_s, {{u"KQ11_critscelta"_s, u"4"_s}, {u"KQ11_Freq2"_s, Amount(100)}, {u"KQ11_Freq3"_s, Amount(100)},
                     {u"KQ11_Dife2"_s, Amount(3)}, {u"KQ11_Dife3"_s, Amount(5)}});
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'KRO'"_s);
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}});
    for (const char *m : {"12.1", "12.4", "12.8"})
        difetto(1, 101, u"AB"_s, u"G"_s, m, m);
    difetto(1, 101, u"AB"_s, u"P"_s, "20", "20", {{u"KQ03_STATO"_s, u"N"_s}});
    const auto p = pieces::leggiPezzaUfficio(kDispo, Amount(1), conn());
    ASSERT_TRUE(p);
    const struct {
        pieces::PuntiUfficio tipo;
        QString norma;
        int atteso;
    } casi[] = {
        {pieces::PuntiUfficio::Visita, u"KRO"_s, 10},
        {pieces::PuntiUfficio::Visita, u"N1"_s, 4},
        {pieces::PuntiUfficio::VisitaG4, u"KRO"_s, 4},
        {pieces::PuntiUfficio::KRO, u"N1"_s, 10},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pieces::puntiVisitaUfficio(c.tipo, *p, c.norma, conn()), c.atteso) << c.norma.toStdString();
    // The work order's code as stored: in lower case it does not name KRO.
    const struct {
        const char *codice;
        int atteso;
    } codici[] = {{"KRO", 10}, {"kro", 4}};
    for (const auto &c : codici) {
        sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = '"_s + QString::fromLatin1(c.codice) + u"'"_s);
        const pieces::DispoUfficio d = pieces::leggiDispoUfficio(kDispo, conn());
        EXPECT_EQ(pieces::puntiVisitaUfficio(pieces::PuntiUfficio::Visita, *p, d.codiceNorma, conn()), c.atteso)
            << c.codice;
    }
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'KRO'"_s);
    // Criterion 4 on the KRO total: 10 points, band 3 by the score.
    const auto s = pieces::calcolaSceltaUfficio(*p, conn());
    EXPECT_TRUE(s.riuscita()) << s.errore.toStdString();
    EXPECT_EQ(s.scelta, 3);

    pieces::PezzaUfficio senzaNumero = *p;
    senzaNumero.numeroPezza = DbValue();
    QString errore;
    EXPECT_FALSE(pieces::puntiVisitaUfficio(pieces::PuntiUfficio::Visita, senzaNumero, u"N1"_s, conn(), &errore));
    EXPECT_EQ(errore, u"numero della pezza mancante"_s);
}

// A piece numbered 0 has no global number: 0 is what the defects of every
// unnumbered piece carry. Scored by it, the piece would take the points of
// the other unnumbered pieces' defects. Each command that asks for the
// points refuses as for a piece with no number at all, and stores nothing.
TEST_P(RegradeUfficioTest, AnUnnumberedPieceIsNotScoredByOtherPiecesDefects)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"5"_s}, {u"KQ11_critscelta"_s, u"4"_s}, {u"KQ11_Freq2"_s, Amount(100)},
                    {u"KQ11_Freq3"_s, Amount(100)}, {u"KQ11_Dife2"_s, Amount(3)}, {u"KQ11_Dife3"_s, Amount(5)}});
    const RecordValues stato{{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_LAVOR"_s, u"77"_s},
                             {u"KQ02_SCELTA"_s, Amount(7)}};
    pezza(kDispo, 1, 0, stato);
    RecordValues senzaNumero{{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(2)}};
    senzaNumero += stato;
    scrivi(u"KQ02_PEZZE"_s, senzaNumero);
    const QString proprio = difetto(1, 0, u"AB"_s, u"P"_s, "5", "5");
    for (const char *m : {"12.1", "20", "30"})
        difetto(2, 0, u"AB"_s, u"G"_s, m, m);
    auto colonna = [this](const char *c) {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s.arg(QLatin1String(c))) && q.next());
        return NullInTesto(q.value(0));
    };
    const ChiavePezza chiave{kDispo, Amount(1), {}};
    const struct {
        const char *comando;
        const char *criterioBonifico;
        std::function<bool(QString *)> esegui;
    } casi[] = {
        {"full recomputation", "5", [&](QString *e) { return pieces::RicalcolaBonificoPezza(chiave, conn(), e); }},
        {"quick update", "6", [&](QString *e) { return pieces::AggiornaBonificoPezza(chiave, {proprio}, conn(), e); }},
        {"grade", "5", [&](QString *e) { return pieces::ricalcolaSceltaPezza(chiave, conn(), e); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.comando);
        sql(u"UPDATE KQ11_NORME SET KQ11_critbon = '"_s + QLatin1String(c.criterioBonifico) + u"'"_s);
        QString errore;
        EXPECT_FALSE(c.esegui(&errore));
        EXPECT_TRUE(errore.contains(u"numero della pezza mancante"_s)) << errore.toStdString();
        EXPECT_EQ(colonna("KQ02_LAVOR"), u"77"_s);
        EXPECT_EQ(colonna("KQ02_SCELTA"), u"7"_s);
    }
}

TEST_P(RegradeUfficioTest, BulkCommandsAskFirstAndSummariseOnce)
{
    norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
    pezza(kDispo, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(9)}});
    pezza(kDispo, 2, 102, {{u"KQ02_BONIFICO"_s, Amount(9)}});
    difetto(1, 101, u"AB"_s, u"P"_s, "1", "1");
    difetto(2, 102, u"AB"_s, u"P"_s, "1", "1");

    prompt.answer(Answer::No);
    EXPECT_FALSE(pieces::cmdRicBon(kDispo, {Amount(1), Amount(2)}, conn()));
    EXPECT_EQ(prompt.messages(), QStringList{u"Sei sicuro di voler ricalcolare tutti i bonifici della dispo aperta?"_s});
    EXPECT_EQ(testoPezza(101, u"KQ02_BONIFICO"_s), u"9"_s);

    prompt.shown.clear();
    EXPECT_FALSE(pieces::cmdRicScelta(kDispo, {}, conn()));
    EXPECT_EQ(prompt.messages(), QStringList{u"Sei sicuro di voler ricalcolare tutte le scelte della dispo aperta?"_s});

    prompt.shown.clear();
    const auto esito = pieces::cmdRicBon(kDispo, {Amount(1), Amount(2)}, conn());
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->ricalcolate, 1);
    EXPECT_EQ(testoPezza(101, u"KQ02_BONIFICO"_s), u"1"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_BONIFICO"_s), u"9"_s);
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().at(1),
              u"Ricalcolo completato\n\nPezze non ricalcolate, lasciate come erano (1):\n"
              "Pezza 2 della disposizione 24000001: metri lordi mancanti o pari a 0"_s);
}

TEST_P(RegradeUfficioTest, MaintenanceRowAllowanceCannotBeComputedFromAnEmptySizeValue)
{
    norma(u"M1"_s, {{u"KQ11_critbon"_s, u"0"_s}, {u"KQ11_BonPp"_s, Amount(10)}, {u"KQ11_BonM"_s, Amount(1)},
                    {u"KQ11_BonG"_s, Amount(2)}, {u"KQ11_BonGp"_s, Amount(50)}, {u"KQ11_BonS"_s, Amount(3)},
                    {u"KQ11_BonSp"_s, Amount(0)}});
    const auto n = caricaCriteriNorma(u"M1"_s, conn());
    ASSERT_TRUE(n);
    auto riga = [](const QString &testa) {
        return testa.leftJustified(7) + u"100"_s.rightJustified(10) + u"120"_s.rightJustified(10);
    };
    const struct {
        QString testa;
        std::optional<Amount> atteso;
    } casi[] = {
        {u"ABP"_s, Amount(2)},        // an empty fixed "P" counts 0: 20 m x 10 %
        {u"ABM"_s, std::nullopt},     // KQ11_BonMp empty
        {u"ABm"_s, std::nullopt},
        {u"ABG"_s, Amount(12)},
        {u"AB+"_s, Amount(3)},
        {u"ABK"_s, Amount()},
    };
    for (const auto &c : casi)
        EXPECT_EQ(bonificoRigaManutenzione(riga(c.testa), *n), c.atteso) << c.testa.toStdString();

    // A lower-case size letter takes the values of its upper-case size.
    norma(u"M2"_s, {{u"KQ11_critbon"_s, u"0"_s}, {u"KQ11_BonM"_s, Amount(1)}, {u"KQ11_BonMp"_s, Amount(10)}});
    const auto m2 = caricaCriteriNorma(u"M2"_s, conn());
    ASSERT_TRUE(m2);
    EXPECT_EQ(bonificoRigaManutenzione(riga(u"ABm"_s), *m2), std::optional<Amount>(Amount(3)));
}

TZ_INSTANTIATE_DB_TEST(RegradeUfficioTest);

} // namespace
} // namespace tz::regrade_test
