// The invoicing wizards on both engines: the tree by customer and by
// delivery note, the selection fields' rules and date checks, the draft and
// the rows handed to the invoicing list (the windows are in
// wizardfattura_finestra_test.cpp).
#include "wizardfatturatest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using wizardfatturatest::WizardFatturaTest;

const RigaDispo kSeparatore = [] {
    RigaDispo r;
    r[1] = u"========"_s;
    r[2] = u"=========="_s;
    r[3] = u"====================================="_s;
    r[4] = r[5] = r[6] = u"=========="_s;
    return r;
}();

TEST_P(WizardFatturaTest, TreeByCustomer)
{
    const auto a = albero(ProfiloWizard::PerCliente);
    EXPECT_EQ(forma(*a), (QStringList{
                             u"C_1005F2000 [x]"_s,
                             u"  D_2400001 [ ]"_s,
                             u"    P_000000000101 [x]"_s,
                             u"    P_000000000102 [x]"_s,
                             u"    P_000000000103 [x]"_s,
                             u"  D_2400002 [ ]"_s,
                             u"    P_000000000104 [x]"_s,
                             u"    P_000000000105 [x]"_s,
                             // Delivered pieces only: in stock on the day means unticked,
                             // a note dated after the day too.
                             u"C_1010F0 [x]"_s,
                             u"  D_2400003 [ ]"_s,
                             u"    P_000000000106 [ ]"_s,
                             u"    P_000000000107 [x]"_s,
                             u"    P_000000000112 [ ]"_s,
                         }));
    const auto &c = *a->radici()[0];
    EXPECT_EQ(c.testo, u"Cod.1005 Fat.2000   | Rossi Tessuti        | Ri.Ba. 60 gg         |"
                       u"  Vuole fatt. anche pezze DA consegnare | "_s);
    EXPECT_EQ(a->radici()[1]->testo, u"Cod.1010 Fat.0      |                      | Scheda cliente non trovata"
                                     u" Vuole fatt. solo per pezze CONSEGNATE | "_s);
    EXPECT_EQ(c.figli[0]->testo, u"2400001  | 01/03/24 | ART-A"_s);
    EXPECT_EQ(c.figli[0]->testo.mid(13, 1), u"/"_s);
    EXPECT_EQ(a->radici()[1]->figli[0]->testo, u"2400003  | 01/01/00 | ART-C"_s);
    const struct {
        QString chiave, testo;
    } pezze[] = {
        {u"P_000000000101"_s, u"00000001 |      100,50 Mt a \u20ac 0,1500 | vis.05/03/24 | DDT n. 12         del 10/03/24"_s},
        // The whole price is shown (and invoiced), beyond six characters too.
        {u"P_000000000104"_s, u"00000001 |       10,00 Mt a \u20ac 12,3456 | vis.08/03/24 | in giacenza"_s},
        {u"P_000000000105"_s, u"00000002 |        5,00 Mt a \u20ac 12,3456 | vis.09/03/24 | in giacenza"_s},
        {u"P_000000000106"_s, u"00000001 |       30,00 Mt a \u20ac 1,0000 | vis.10/03/24 | DDT n. 16         del 05/04/24"_s},
        {u"P_000000000112"_s, u"00000004 |       11,00 Mt a \u20ac 1,0000 | vis.31/03/24 | in giacenza"_s},
    };
    for (const auto &p : pezze) {
        const NodoWizard *n = a->trova(p.chiave);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->testo, p.testo);
    }

    // One customer only; a selection without pieces empties the tree.
    EXPECT_EQ(albero(ProfiloWizard::PerCliente, 1010)->radici().size(), 1u);
    EXPECT_TRUE(a->popola(RigheWizard{}, QDate(2024, 3, 31)));
    EXPECT_TRUE(a->vuoto());
}

// The pieces one customer's wizard reads, in either tree: those of the
// customer's work orders, its code read as a number (" 1010 " is 1010); a
// piece no work order takes comes only with every customer.
TEST_P(WizardFatturaTest, PezzeDelClienteScelto)
{
    dispo(u"2400004"_s, u" 1010 "_s, {}, QDate(2024, 3, 3), u"ART-C"_s, Amount(1), {});
    pezza(113, u"2400004"_s, 1, Amount(12), QDateTime(QDate(2024, 3, 12), {}), 0);
    pezza(114, u"2499999"_s, 1, Amount(13), QDateTime(QDate(2024, 3, 12), {}), 0);
    const struct {
        long long cliente;
        QList<int> pezze;
    } casi[] = {
        {0, {101, 102, 103, 104, 105, 106, 107, 112, 113, 114}},
        {1005, {101, 102, 103, 104, 105}},
        {1010, {106, 107, 112, 113}},
        {2000, {}}, // the customer invoiced, not the customer
    };
    for (const auto &c : casi)
        for (ProfiloWizard profilo : {ProfiloWizard::PerCliente, ProfiloWizard::PerBolla}) {
            QString errore;
            const auto righe = leggiRigheWizard(
                conn(), queryWizardFattura(SelezioneWizard{QDate(2024, 3, 31), c.cliente}, profilo, 1, engine()),
                &errore);
            ASSERT_TRUE(righe) << errore.toStdString();
            QList<int> lette;
            for (int i = 0; i < righe->righe.size(); ++i)
                lette << int(NullInIntero(righe->valore(i, u"KQ02_NUM_PEZZA"_s)));
            std::sort(lette.begin(), lette.end());
            EXPECT_EQ(lette, c.pezze) << c.cliente << " " << int(profilo);
        }
}

TEST_P(WizardFatturaTest, TreeByDeliveryNote)
{
    const auto a = albero(ProfiloWizard::PerBolla);
    EXPECT_EQ(forma(*a), (QStringList{
                             u"C_1005F2000 [x]"_s,
                             // No packing list, then a list that no note took.
                             u"  B__C_1005F2000 [ ]"_s,
                             u"    D_2400002B__ [ ]"_s,
                             u"      P_000000000104 [x]"_s,
                             u"  B_0_C_1005F2000 [ ]"_s,
                             u"    D_2400002B_0_ [ ]"_s,
                             u"      P_000000000105 [x]"_s,
                             // The work order on two notes appears under each.
                             u"  B_12_20240310C_1005F2000 [ ]"_s,
                             u"    D_2400001B_12_20240310 [ ]"_s,
                             u"      P_000000000101 [x]"_s,
                             u"      P_000000000103 [x]"_s,
                             u"  B_15_20240320C_1005F2000 [ ]"_s,
                             u"    D_2400001B_15_20240320 [ ]"_s,
                             u"      P_000000000102 [x]"_s,
                             u"C_1010F0 [x]"_s,
                             u"  B__C_1010F0 [ ]"_s,
                             u"    D_2400003B__ [ ]"_s,
                             u"      P_000000000112 [ ]"_s,
                             u"  B_20_20240315C_1010F0 [ ]"_s,
                             u"    D_2400003B_20_20240315 [ ]"_s,
                             u"      P_000000000107 [x]"_s,
                             u"  B_16_20240405C_1010F0 [ ]"_s,
                             u"    D_2400003B_16_20240405 [ ]"_s,
                             u"      P_000000000106 [ ]"_s,
                         }));
    const auto &c = *a->radici()[0];
    EXPECT_EQ(c.figli[0]->testo, u"ddt:          | 01/01/00"_s);
    EXPECT_EQ(c.figli[1]->testo, u"ddt: 0        | 01/01/00"_s);
    EXPECT_EQ(c.figli[2]->testo, u"ddt: 12       | 10/03/24"_s);
    EXPECT_EQ(c.figli[2]->figli[0]->testo, u"dispo: 2400001  | 01/03/24 | ART-A"_s);
    EXPECT_EQ(c.figli[2]->figli[0]->testo.mid(7, 9).trimmed(), u"2400001"_s);
}

// For a customer who wants delivered pieces only, a piece starts ticked when
// its note is dated on or before the day (a note without a date went out
// long ago), whatever time it was written at.
TEST_P(WizardFatturaTest, DeliveredStateOfAPiece)
{
    const struct {
        DbValue numero, data;
        bool spunta;
        QString bolla;
    } casi[] = {
        {u"30"_s, DbValue(), true, u"DDT n. 30         del 01/01/00"_s},
        {u"31"_s, DbValue(QDate(2024, 3, 31)), true, u"DDT n. 31         del 31/03/24"_s},
        {u"31"_s, DbValue(QDateTime(QDate(2024, 3, 31), QTime(17, 45))), true, u"DDT n. 31         del 31/03/24"_s},
        {u"32"_s, DbValue(QDate(2024, 4, 1)), false, u"DDT n. 32         del 01/04/24"_s},
        {u"0"_s, DbValue(QDate(2024, 3, 10)), false, u"in giacenza"_s},
        {u""_s, DbValue(), false, u"in giacenza"_s},
        {DbValue(), DbValue(), false, u"in giacenza"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.bolla.toStdString());
        RigheWizard r;
        r.colonne = {u"_CodCliente"_s, u"_CliFatturare"_s, u"_ClienteCommittente"_s, u"_Disposizione"_s,
                     u"_Articolo"_s,   u"KQ01_DATA"_s,     u"KQ02_NUM_PEZZA"_s,      u"_PezzaN"_s,
                     u"_Metri"_s,      u"Prezzo"_s,        u"DDTnum"_s,              u"DDTdata"_s,
                     u"_DataVisita"_s};
        r.righe = {{DbValue(u"1010"_s), DbValue(), DbValue(), DbValue(u"2400003"_s), DbValue(u"ART-C"_s), DbValue(),
                    DbValue(qint64(106)), DbValue(qint64(1)), DbValue(Amount(30)), DbValue(Amount(1)), c.numero,
                    c.data, DbValue(QDate(2024, 3, 10))}};
        AlberoWizardFattura a(ProfiloWizard::PerCliente);
        QString errore;
        ASSERT_TRUE(a.popola(r, QDate(2024, 3, 31), &errore)) << errore.toStdString();
        const NodoWizard *n = a.trova(u"P_000000000106"_s);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->spunta, c.spunta);
        EXPECT_TRUE(n->testo.endsWith(u" | "_s + c.bolla)) << n->testo.toStdString();
    }
}

// Two notes of one number in different years stay apart, also when another
// note lies between them.
TEST_P(WizardFatturaTest, NotesOfOneNumberInTwoYearsStayApart)
{
    const int64_t vecchia = lista(u"12"_s, QDate(2023, 12, 20));
    pezza(120, u"2400001"_s, 7, Amount(3), QDateTime(QDate(2024, 3, 1), {}), vecchia);
    const auto a = albero(ProfiloWizard::PerBolla);
    const auto &c = *a->radici()[0];
    QStringList note;
    for (const auto &b : c.figli)
        note << b->testo;
    EXPECT_EQ(note, (QStringList{u"ddt:          | 01/01/00"_s, u"ddt: 0        | 01/01/00"_s,
                                 u"ddt: 12       | 20/12/23"_s, u"ddt: 12       | 10/03/24"_s,
                                 u"ddt: 15       | 20/03/24"_s}));
    EXPECT_EQ(c.figli[2]->figli[0]->figli.size(), 1u);
    EXPECT_EQ(c.figli[3]->figli[0]->figli.size(), 2u);
}

// A note's number kept as "012" on one list and "12" on another is note 12:
// its pieces are under one node, and a note numbered between them as text
// ("05") does not split them.
TEST_P(WizardFatturaTest, ANoteKeptWithLeadingZerosIsOneNote)
{
    pezza(121, u"2400001"_s, 8, Amount(4), QDateTime(QDate(2024, 3, 13), {}), lista(u"012"_s, QDate(2024, 3, 10)));
    pezza(122, u"2400002"_s, 3, Amount(6), QDateTime(QDate(2024, 3, 14), {}), lista(u"05"_s, QDate(2024, 3, 10)));
    const auto a = albero(ProfiloWizard::PerBolla);
    const auto &c = *a->radici()[0];
    QStringList note;
    for (const auto &b : c.figli)
        note << b->chiave + u" "_s + b->testo;
    EXPECT_EQ(note, (QStringList{u"B__C_1005F2000 ddt:          | 01/01/00"_s, u"B_0_C_1005F2000 ddt: 0        | 01/01/00"_s,
                                 u"B_12_20240310C_1005F2000 ddt: 12       | 10/03/24"_s,
                                 u"B_5_20240310C_1005F2000 ddt: 5        | 10/03/24"_s,
                                 u"B_15_20240320C_1005F2000 ddt: 15       | 20/03/24"_s}));
    ASSERT_EQ(c.figli.size(), 5u);
    ASSERT_EQ(c.figli[2]->figli.size(), 1u);
    QStringList pezze;
    for (const auto &p : c.figli[2]->figli[0]->figli)
        pezze << p->chiave;
    EXPECT_EQ(pezze, (QStringList{u"P_000000000101"_s, u"P_000000000103"_s, u"P_000000000121"_s}));

    // The work order's total names the note once, as the note has it, so the
    // invoice line says "DDT: 12" and not "DDT: 12 012"; each piece row keeps
    // the number as its list has it, which the registration compares.
    const struct {
        ProfiloWizard profilo;
        QStringList spunte;
        QString note;
    } casi[] = {
        {ProfiloWizard::PerCliente, {u"D_2400001"_s}, u"12 15 12 12 "_s},
        {ProfiloWizard::PerBolla, {u"B_12_20240310C_1005F2000"_s, u"D_2400001B_12_20240310"_s}, u"12 12 12 "_s},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(int(k.profilo));
        const auto t = albero(k.profilo);
        for (const QString &chiave : k.spunte)
            spunta(*t, chiave, true);
        ParametriFattura p;
        const EsitoWizard e = generaFattureWizard(*t, campiFattura(), p, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList totali, righe;
        for (const RigaDispo &r : e.righe) {
            if (r[1] == u"R-000001"_s)
                totali << r[23];
            else if (r[26] == u"00000008"_s)
                righe << r[23];
        }
        EXPECT_EQ(totali, QStringList{k.note});
        EXPECT_EQ(righe, QStringList{u"DDT n. 012        del 10/03/24"_s});
    }
}

TEST_P(WizardFatturaTest, GenerationByCustomer)
{
    const auto a = albero(ProfiloWizard::PerCliente);
    spunta(*a, u"D_2400001"_s, true);
    spunta(*a, u"D_2400002"_s, true);
    spunta(*a, u"D_2400003"_s, true);
    spunta(*a, u"P_000000000103"_s, false);
    // Delivered after the day: in stock for the customer's preference, yet
    // its note is listed and its metres are not in-stock metres.
    spunta(*a, u"P_000000000106"_s, true);
    ParametriFattura p;
    const EsitoWizard e = generaFattureWizard(*a, campiFattura(), p, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(p.txtMode, u"Wizard"_s);
    const QString cli = u"02000 - Verdi Confezioni"_s;
    const LstDispo attese = {
        kSeparatore,
        riga({{1, u"T-000001"_s}, {2, u"----------"_s}, {3, u"02000"_s}}),
        riga({{1, u"2400001"_s}, {2, u"01/03/24"_s}, {3, cli}, {4, u"ART-A"_s}, {11, u"    100,50"_s},
              {12, u"0,15"_s}, {13, u"15,08"_s}, {23, u"DDT n. 12         del 10/03/24"_s}, {26, u"00000001"_s}}),
        riga({{1, u"2400001"_s}, {2, u"01/03/24"_s}, {3, cli}, {4, u"ART-A"_s}, {11, u"     50,25"_s},
              {12, u"0,15"_s}, {13, u"7,54"_s}, {23, u"DDT n. 15         del 20/03/24"_s}, {26, u"00000002"_s}}),
        riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {4, u"ART-A"_s}, {11, u"150,75"_s},
              {12, u"0,1500"_s}, {13, u"22,61"_s}, {22, u"2"_s}, {23, u"12 15 "_s}, {24, u"0,00"_s}, {27, u"2"_s}}),
        riga({{1, u"2400002"_s}, {2, u"02/03/24"_s}, {3, cli}, {4, u"ART-B"_s}, {11, u"     10,00"_s},
              {12, u"12,35"_s}, {13, u"123,46"_s}, {23, u"in giacenza"_s}, {26, u"00000001"_s}}),
        riga({{1, u"2400002"_s}, {2, u"02/03/24"_s}, {3, cli}, {4, u"ART-B"_s}, {11, u"      5,00"_s},
              {12, u"12,35"_s}, {13, u"61,73"_s}, {23, u"in giacenza"_s}, {26, u"00000002"_s}}),
        riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {4, u"ART-B"_s}, {11, u"15,00"_s},
              {12, u"12,3456"_s}, {13, u"185,18"_s}, {22, u"2"_s}, {24, u"15,00"_s}}),
        riga({{1, u"2400003"_s}, {2, u"01/01/00"_s}, {3, cli}, {4, u"ART-C"_s}, {11, u"     30,00"_s},
              {12, u"1,00"_s}, {13, u"30,00"_s}, {23, u"DDT n. 16         del 05/04/24"_s}, {26, u"00000001"_s}}),
        riga({{1, u"2400003"_s}, {2, u"01/01/00"_s}, {3, cli}, {4, u"ART-C"_s}, {11, u"     40,00"_s},
              {12, u"1,00"_s}, {13, u"40,00"_s}, {23, u"DDT n. 20         del 15/03/24"_s}, {26, u"00000002"_s}}),
        // The last group total shows its amount with four decimals.
        riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {4, u"ART-C"_s}, {11, u"70,00"_s},
              {12, u"1,0000"_s}, {13, u"70,0000"_s}, {22, u"2"_s}, {23, u"16 20 "_s}, {24, u"0,00"_s}}),
        riga({{1, u"T"_s}, {2, u"FINE"_s}}),
    };
    confronta(attese, e.righe);
    const QStringList log = e.log.split(u"\r\n"_s);
    EXPECT_EQ(log.size(), 14); // 13 lines and the empty text after the last CR LF
    EXPECT_EQ(log[0], u" CLI "_s + a->radici()[0]->testo);
    EXPECT_EQ(log[1], u" 2400001  | 01/03/24 | ART-A"_s);
    EXPECT_EQ(log[2], u" >>> "_s + a->trova(u"P_000000000101"_s)->testo);
    EXPECT_EQ(log[4], u" ... "_s + a->trova(u"P_000000000103"_s)->testo);
    EXPECT_EQ(log[10], u" >>> "_s + a->trova(u"P_000000000106"_s)->testo);
    EXPECT_EQ(bozzaWizard(*a), e.log);

    // Again on the same tree: the same rows, rebuilt.
    const EsitoWizard ancora = generaFattureWizard(*a, campiFattura(), p, conn());
    confronta(attese, ancora.righe);
}

// The rows handed over are registered only while the pieces are as the
// wizard read them: another workstation's dispatch, a piece moved to
// another list or taken off one, or a work order saved with another price,
// since the preview (or while the question is on screen) refuses the
// registration, says what changed and marks nothing; the invoice would
// otherwise bill delivered metres as in stock, name a delivery note the
// piece did not leave on, or bill a price the work order no longer has.
// A piece saved since, or another one in its place, is refused as well.
TEST_P(WizardFatturaTest, TheHandOverIsRegisteredOnlyAsTheWizardReadIt)
{
    const QStringList aLista15 = {u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = (SELECT KQ04_NUM_PACKL_KQ02 FROM "
                                  "KQ04_PACKINGLIST WHERE KQ04_N_BOLLA = '15') WHERE KQ02_NUM_PEZZA = 101"_s};
    // Another piece in the place of 2400001/1: its metres, its list.
    const QStringList alPostoDi101 = {
        u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 101"_s,
        u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, "
        "KQ02_NUM_PACKL_KQ04, KQ02_DATA_LAV) SELECT 201, '2400001', 1, 100.5, KQ04_NUM_PACKL_KQ02, '2024-03-05' "
        "FROM KQ04_PACKINGLIST WHERE KQ04_N_BOLLA = '12'"_s};
    const struct Caso {
        const char *nome;
        QStringList sql;
        bool domandaAperta;
        EsitoRegistrazione::Stato stato;
        QString cambiato;
    } casi[] = {
        {"nothing changed", {}, false, EsitoRegistrazione::Stato::Registrata, {}},
        {"the list without a note dispatched",
         {u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '21', KQ04_DATA_B = '2024-03-30' WHERE KQ04_N_BOLLA = '0'"_s},
         false, EsitoRegistrazione::Stato::Rifiutata, u"2400002/2: in giacenza, ora DDT n. 21 del 30/03/24"_s},
        {"a piece moved to another note's list", aLista15, false, EsitoRegistrazione::Stato::Rifiutata,
         u"2400001/1: DDT n. 12 del 10/03/24, ora DDT n. 15 del 20/03/24"_s},
        {"a piece taken off its list", {u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PEZZA = 103"_s},
         false, EsitoRegistrazione::Stato::Rifiutata, u"2400001/3: DDT n. 12 del 10/03/24, ora in giacenza"_s},
        {"moved while the question is open", aLista15, true, EsitoRegistrazione::Stato::AnteprimaNonAggiornata,
         u"2400001/1: DDT n. 12 del 10/03/24, ora DDT n. 15 del 20/03/24"_s},
        {"the work order's price saved anew",
         {u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = 12.5 WHERE KQ01_COD_NUMERO_KQ02 = '2400002'"_s}, false,
         EsitoRegistrazione::Stato::Rifiutata, u"disposizione 2400002: 12,3456, ora 12,5000"_s},
        {"the price saved while the question is open",
         {u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = 0.16 WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s}, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, u"disposizione 2400001: 0,1500, ora 0,1600"_s},
        // A save the invoice does not show, a grade given anew.
        {"a piece saved anew while the question is open",
         {u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2 WHERE KQ02_NUM_PEZZA = 104"_s}, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, u"salvate da un'altra postazione: 2400002/1"_s},
        {"another piece in its place while the question is open", alPostoDi101, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, u"non più presenti: 2400001/1"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        const auto a = albero(ProfiloWizard::PerCliente);
        spunta(*a, u"D_2400001"_s, true);
        spunta(*a, u"D_2400002"_s, true);
        ParametriFattura p;
        const EsitoWizard w = generaFattureWizard(*a, campiFattura(), p, conn());
        ASSERT_TRUE(w.ok) << w.errore.toStdString();
        p.txtTipoGestionale = u"Gamma"_s;
        p.txtContab[0] = u"31/03/2024"_s;
        p.txtContab[1] = u"1"_s;
        ScriptedPromptService prompt;
        const auto cambia = [&] {
            for (const QString &sql : c.sql)
                ASSERT_TRUE(Query(conn()).exec(sql)) << sql.toStdString();
        };
        if (c.domandaAperta)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s)
                    cambia();
            };
        else if (!c.sql.isEmpty())
            cambia();
        const EsitoRegistrazione e = registraFatture(p, w.righe, {}, {}, conn(), prompt);
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        if (c.cambiato.isEmpty()) {
            EXPECT_EQ(e.pezzeMarcate, 5);
            continue;
        }
        EXPECT_TRUE(e.messaggio.startsWith(u"L'anteprima non è più aggiornata: "_s)) << e.messaggio.toStdString();
        EXPECT_TRUE(e.messaggio.contains(c.cambiato)) << e.messaggio.toStdString();
        EXPECT_EQ(prompt.lastMessage(), e.messaggio);
        // Only the piece invoiced before the fixture carries a number.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM > 0 OR KQ02_FATDAT IS NOT NULL"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInIntero(q.value(0)), 1);
    }
}

TEST_P(WizardFatturaTest, GenerationWithoutTickedWorkOrders)
{
    // Right after the preview no work order, nor any delivery note, is ticked.
    // By customer last: its registration marks the piece invoiced.
    for (const ProfiloWizard profilo : {ProfiloWizard::PerBolla, ProfiloWizard::PerCliente}) {
        SCOPED_TRACE(int(profilo));
        const auto a = albero(profilo);
        CampiWizard c = campiFattura();
        c.txtWizard[2].clear();
        ParametriFattura p;
        const EsitoWizard e = generaFattureWizard(*a, c, p, conn());
        ASSERT_TRUE(e.ok);
        confronta({kSeparatore, riga({{1, u"T-000001"_s}, {2, u"----------"_s}, {3, u"00000"_s}}),
                   riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {11, u"0,00"_s},
                         {12, u"0,0000"_s}, {13, u"0,0000"_s}, {22, u"0"_s}, {24, u"0,00"_s}}),
                   riga({{1, u"T"_s}, {2, u"FINE"_s}})},
                  e.righe);
        EXPECT_EQ(e.log,
                  u" CLI "_s + a->radici()[0]->testo + u"\r\n CLI "_s + a->radici()[1]->testo + u"\r\n"_s);
    }
}

TEST_P(WizardFatturaTest, GenerationByDeliveryNote)
{
    const auto a = albero(ProfiloWizard::PerBolla);
    for (const QString &k : {u"B_12_20240310C_1005F2000"_s, u"D_2400001B_12_20240310"_s,
                             u"B_15_20240320C_1005F2000"_s, u"D_2400001B_15_20240320"_s,
                             // A ticked work order under an unticked note gives nothing.
                             u"D_2400002B__"_s, u"D_2400003B_20_20240315"_s,
                             // A ticked work order whose only piece is unticked.
                             u"B_16_20240405C_1010F0"_s, u"D_2400003B_16_20240405"_s})
        spunta(*a, k, true);
    ParametriFattura p;
    const EsitoWizard e = generaFattureWizard(*a, campiFattura(), p, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const QString cli = u"02000 - Verdi Confezioni"_s;
    const LstDispo attese = {
        kSeparatore,
        riga({{1, u"T-000001"_s}, {2, u"----------"_s}, {3, u"02000"_s}}),
        riga({{1, u"2400001"_s}, {2, u"01/03/24"_s}, {3, cli}, {4, u"ART-A"_s}, {11, u"    100,50"_s},
              {12, u"0,1500"_s}, {13, u"15,0750"_s}, {23, u"DDT n. 12         del 10/03/24"_s},
              {26, u"00000001"_s}, {27, u"1"_s}}),
        riga({{1, u"2400001"_s}, {2, u"01/03/24"_s}, {3, cli}, {4, u"ART-A"_s}, {11, u"     20,00"_s},
              {12, u"0,1500"_s}, {13, u"3,0000"_s}, {23, u"DDT n. 12         del 10/03/24"_s},
              {26, u"00000003"_s}, {27, u"1"_s}}),
        riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {4, u"ART-A"_s}, {11, u"120,50"_s},
              {12, u"0,1500"_s}, {13, u"18,0750"_s}, {22, u"2"_s}, {23, u"12 12 "_s}, {24, u"0,00"_s},
              {27, u"2"_s}}),
        riga({{1, u"2400001"_s}, {2, u"01/03/24"_s}, {3, cli}, {4, u"ART-A"_s}, {11, u"     50,25"_s},
              {12, u"0,1500"_s}, {13, u"7,5375"_s}, {23, u"DDT n. 15         del 20/03/24"_s},
              {26, u"00000002"_s}, {27, u"1"_s}}),
        riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {4, u"ART-A"_s}, {11, u"50,25"_s},
              {12, u"0,1500"_s}, {13, u"7,5375"_s}, {22, u"1"_s}, {23, u"15 "_s}, {24, u"0,00"_s},
              {27, u"1"_s}}),
        // No metres and no pieces, at the price of the piece row before it.
        riga({{1, u"R-000001"_s}, {2, u"----------"_s}, {3, u"-----"_s}, {4, u"ART-C"_s}, {11, u"0,00"_s},
              {12, u"0,1500"_s}, {13, u"0,0000"_s}, {22, u"0"_s}, {24, u"0,00"_s}}),
        riga({{1, u"T"_s}, {2, u"FINE"_s}}),
    };
    confronta(attese, e.righe);
    EXPECT_FALSE(e.log.contains(u"2400002"_s));
    EXPECT_FALSE(e.log.contains(a->trova(u"P_000000000107"_s)->testo));
    EXPECT_TRUE(e.log.contains(u" ... "_s + a->trova(u"P_000000000106"_s)->testo));
    EXPECT_EQ(bozzaWizard(*a), e.log);
}

// A piece row carries "1" in sub-item 27 for a large-tube work order; the
// mark compares case-blind in the queries that group the invoice, so a "g"
// another writer stored is a large tube here too. A work order stored, with
// its pieces, under the blank an importer leaves after the number is the
// same work order.
TEST_P(WizardFatturaTest, TheLargeTubeMarkCountsInAnyCase)
{
    const struct {
        const char16_t *tubo, *numero, *campo;
    } casi[] = {{u"G", u"2400001", u"1"},
                {u"g", u"2400001", u"1"},
                {u"", u"2400001", u""},
                {u"G", u"2400001 ", u"1"},
                {u"", u"2400001 ", u""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.numero).toStdString());
        const QString numero = QString::fromUtf16(c.numero);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_TGROSSO = ?, KQ01_COD_NUMERO_KQ02 = ? "
                                       "WHERE KQ01_COD_NUMERO_KQ02 IN ('2400001', '2400001 ')"_s,
                                       {QString::fromUtf16(c.tubo), numero}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? "
                                       "WHERE KQ02_COD_NUMERO_KQ01 IN ('2400001', '2400001 ')"_s,
                                       {numero}));
        const auto a = albero(ProfiloWizard::PerBolla);
        for (const QString &k : {u"B_12_20240310C_1005F2000"_s, u"D_2400001B_12_20240310"_s})
            spunta(*a, k, true);
        ParametriFattura p;
        const EsitoWizard e = generaFattureWizard(*a, campiFattura(), p, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        ASSERT_GT(e.righe.size(), 2);
        EXPECT_EQ(e.righe[2][1], u"2400001"_s);
        // The row it was read from, as stored, for the registration's check.
        EXPECT_EQ(e.righe[2].chiaveDispo, numero);
        EXPECT_EQ(e.righe[2][27], QString::fromUtf16(c.campo)) << QString::fromUtf16(c.tubo).toStdString();
    }
}

TEST_P(WizardFatturaTest, GenerationRefusals)
{
    ParametriFattura p;
    {
        // No preview yet.
        AlberoWizardFattura vuoto(ProfiloWizard::PerCliente);
        const EsitoWizard e = generaFattureWizard(vuoto, campiFattura(), p, conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.righe.isEmpty());
        EXPECT_TRUE(e.errore.contains(u"Aggiorna Visualizzazione ANTEPRIMA"_s));
    }
    const auto a = albero(ProfiloWizard::PerCliente);
    spunta(*a, u"D_2400001"_s, true);
    // A code out of range, or one that is no whole number: rounded, "2000,6"
    // would bill customer 2001.
    for (const QString &cliente : {u"123456"_s, u"-5"_s, u"2000,6"_s, u"1999.5"_s, u"abc"_s}) {
        CampiWizard c = campiFattura();
        c.txtWizard[2] = cliente;
        const EsitoWizard e = generaFattureWizard(*a, c, p, conn());
        EXPECT_FALSE(e.ok) << cliente.toStdString();
        EXPECT_TRUE(e.righe.isEmpty());
    }
    EXPECT_TRUE(p.txtMode.isEmpty());
    // A piece whose metres were never stored shows none, not 0,00 as if
    // measured; ticked, it is not handed over to be marked invoiced for 0 m.
    {
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 103"_s));
        const auto senzaMetri = albero(ProfiloWizard::PerCliente);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 20 WHERE KQ02_NUM_PEZZA = 103"_s));
        const NodoWizard *pezza = senzaMetri->trova(u"P_000000000103"_s);
        ASSERT_NE(pezza, nullptr);
        EXPECT_EQ(pezza->testo.mid(8, 22), u" |             Mt a \u20ac "_s);
        spunta(*senzaMetri, u"D_2400001"_s, true);
        const EsitoWizard e = generaFattureWizard(*senzaMetri, campiFattura(), p, conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.righe.isEmpty());
        EXPECT_TRUE(e.errore.contains(u"00000003"_s) && e.errore.contains(u"2400001"_s)) << e.errore.toStdString();
        EXPECT_TRUE(p.txtMode.isEmpty());
        // Unticked, the rest of its work order goes.
        spunta(*senzaMetri, u"P_000000000103"_s, false);
        EXPECT_TRUE(generaFattureWizard(*senzaMetri, campiFattura(), p, conn()).ok);
        p.txtMode.clear();
    }
    // A large-tube look-up that fails hands nothing over.
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ01_SCHEDE"_s));
    const EsitoWizard e = generaFattureWizard(*a, campiFattura(), p, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.righe.isEmpty());
    EXPECT_TRUE(e.errore.contains(u"2400001"_s));
    EXPECT_TRUE(p.txtMode.isEmpty());
}

TEST_P(WizardFatturaTest, FieldRules)
{
    ContestoWizard ctx;
    ctx.ditta = 1;
    ctx.tipoDocumento = u"CLS-FATIMM"_s;
    CampiWizard c;
    cambiaCampoWizard(c, 1, u"1005"_s, ctx);
    EXPECT_EQ(c.txtWizard[2], u"1005"_s);
    EXPECT_EQ(c.lbldescliWiz[0], u"Rossi Tessuti"_s);
    EXPECT_EQ(c.lbldescliWiz[1], u"Rossi Tessuti"_s);
    // Only the customer to invoice changes; an unknown code has no name.
    cambiaCampoWizard(c, 2, u"2000"_s, ctx);
    EXPECT_EQ(c.txtWizard[1], u"1005"_s);
    EXPECT_EQ(c.lbldescliWiz[0], u"Rossi Tessuti"_s);
    EXPECT_EQ(c.lbldescliWiz[1], QString());
    // A text that is not a number: every customer, named as code 0 (none).
    cambiaCampoWizard(c, 1, u"abc"_s, ctx);
    EXPECT_EQ(c.txtWizard[2], u"abc"_s);
    EXPECT_EQ(c.lbldescliWiz, (std::array<QString, 2>{QString(), QString()}));
    CampiWizard conData = c;
    conData.txtWizard[0] = u"31/03/2024"_s;
    EXPECT_EQ(selezioneWizard(conData)->cliente, 0);
    cambiaCampoWizard(c, 1, QString(), ctx);
    EXPECT_EQ(c.txtWizard[2], QString());
    EXPECT_EQ(c.lbldescliWiz, (std::array<QString, 2>{u"tutti i clienti"_s, u"tutti i clienti"_s}));
    // A name that cannot be read is said, not shown as an unknown code.
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE CG16_ANAGGEN RENAME TO CG16_ALTRO"_s));
    cambiaCampoWizard(c, 1, u"1010"_s, ctx);
    EXPECT_EQ(c.lbldescliWiz, (std::array<QString, 2>{u"Lettura del nome non riuscita"_s,
                                                       u"Lettura del nome non riuscita"_s}));
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE CG16_ALTRO RENAME TO CG16_ANAGGEN"_s));
    cambiaCampoWizard(c, 1, QString(), ctx);
    // Without a customer registry the names are not looked up.
    ctx.noAna = true;
    cambiaCampoWizard(c, 1, u"1005"_s, ctx);
    EXPECT_EQ(c.txtWizard[2], u"1005"_s);
    EXPECT_EQ(c.lbldescliWiz[0], u"tutti i clienti"_s);
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    EXPECT_TRUE(contestoWizard(ParametriFattura{}).noAna);
    // A TarnoZT.ini that stands but cannot be read may well say NoAna "S":
    // no name is looked up, and the label says why there is none.
    QFile::remove(m_folder->file(u"TarnoZT.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
    const ContestoWizard illeggibile = contestoWizard(ParametriFattura{});
    QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s);
    CampiWizard senzaImpostazioni;
    cambiaCampoWizard(senzaImpostazioni, 1, u"1005"_s, illeggibile);
    EXPECT_EQ(senzaImpostazioni.lbldescliWiz,
              (std::array<QString, 2>{u"Impostazioni TarnoZT.ini non lette"_s, u"Impostazioni TarnoZT.ini non lette"_s}));
    // The up-to date is copied into the invoice date.
    cambiaCampoWizard(c, 0, u"31/03/2024"_s, ctx);
    EXPECT_EQ(c.txtWizard[3], u"31/03/2024"_s);
    EXPECT_EQ(selezioneWizard(c)->finoAl, QDate(2024, 3, 31));
    EXPECT_EQ(selezioneWizard(c)->cliente, 1005);
    c.txtWizard[0] = u"31/13/2024"_s;
    QString errore;
    EXPECT_FALSE(selezioneWizard(c, &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST_P(WizardFatturaTest, InvoiceDateChecks)
{
    auto documento = [this](const QString &tipo, int ditta, const DbValue &numero, QDate data) {
        RecordValues v = {{u"DO11_DITTA_CG18"_s, ditta}, {u"DO11_DOCUM_MG36"_s, tipo}, {u"DO11_NUMDOC"_s, numero}};
        if (data.isValid())
            v.append({u"DO11_DATADOC"_s, data});
        scrivi(u"DO11_DOCTESTATA"_s, v);
    };
    documento(u"CLS-FATIMM"_s, 1, 4, QDate(2024, 4, 2));
    documento(u"CLS-FATIMM    "_s, 1, 5, QDate(2024, 4, 10)); // the type padded, as the package keeps it
    documento(u"CLS-FATIMM"_s, 1, 6, QDate());     // no date: never the last one
    documento(u"CLS-FATIMM"_s, 1, DbValue(), QDate(2024, 4, 5)); // no number: after the numbered ones
    documento(u"ALTRO"_s, 1, 1, QDate(2024, 5, 1));
    documento(u"CLS-FATIMM"_s, 2, 9, QDate(2024, 6, 1));
    ContestoWizard ctx;
    ctx.ditta = 1;
    ctx.tipoDocumento = u"CLS-FATIMM"_s;
    EXPECT_EQ(dataUltimaFatturaWizard(ctx), std::optional<QDate>(QDate(2024, 4, 10)));

    const QString primaDelGiorno = u"Attenzione si fattureranno lavori eseguiti fino al 31/03/2024, indicare una "
                                   u"data uguale o successiva"_s;
    const QString primaDellUltima =
        u"Attenzione l'ultima fattura è stata emessa il 10/04/2024, indicare una data uguale o successiva"_s;
    const struct {
        QString finoAl, emissione, avviso;
    } casi[] = {
        {u"31/03/2024"_s, u"abc"_s, u"Indicare una data valida"_s},
        {u"31/03/2024"_s, u"31/02/2024"_s, u"Indicare una data valida"_s},
        {u"31/03/2024"_s, QString(), u"Indicare una data valida"_s},
        {u"31/03/2024"_s, u"30/03/2024"_s, primaDelGiorno},
        {u"31/03/2024"_s, u"05/04/2024"_s, primaDellUltima},
        {u"31/03/2024"_s, u"10/04/2024"_s, QString()},
        // An up-to date that is not a date checks only the last invoice.
        {u"xx"_s, u"01/01/2024"_s, primaDellUltima},
        {u"xx"_s, u"11/04/2024"_s, QString()},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.emissione.toStdString());
        CampiWizard c;
        c.txtWizard[0] = k.finoAl;
        c.txtWizard[3] = u"-"_s;
        cambiaCampoWizard(c, 3, k.emissione, ctx);
        EXPECT_EQ(c.lblAvvisi, k.avviso);
        EXPECT_EQ(c.dataFatturaRossa, !k.avviso.isEmpty());
    }
    // Another document type has no last invoice.
    ctx.tipoDocumento = u"NESSUNO"_s;
    EXPECT_EQ(dataUltimaFatturaWizard(ctx), std::nullopt);
    // A last invoice that cannot be read is told, not taken for none.
    ctx.tipoDocumento = u"CLS-FATIMM"_s;
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE DO11_DOCTESTATA RENAME TO DO11_ALTRO"_s));
    CampiWizard c;
    c.txtWizard[0] = u"31/03/2024"_s;
    cambiaCampoWizard(c, 3, u"05/04/2024"_s, ctx);
    EXPECT_TRUE(c.lblAvvisi.startsWith(u"Lettura dell'ultima fattura emessa non riuscita"_s))
        << c.lblAvvisi.toStdString();
    EXPECT_TRUE(c.dataFatturaRossa);
    // The earlier check still comes first.
    cambiaCampoWizard(c, 3, u"30/03/2024"_s, ctx);
    EXPECT_EQ(c.lblAvvisi, primaDelGiorno);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE DO11_ALTRO RENAME TO DO11_DOCTESTATA"_s));
}

// A piece whose row a join repeats is listed once; a preview whose reads
// fail (the customer's parameters, or the customer's card, which is then
// not "Scheda cliente non trovata") leaves the tree as it was.
TEST_P(WizardFatturaTest, RepeatedRowsAndFailedReads)
{
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 1005}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 7}});
    const auto a = albero(ProfiloWizard::PerCliente);
    const QStringList prima = forma(*a);
    EXPECT_EQ(prima.size(), 13);
    EXPECT_EQ(prima.filter(u"P_000000000101"_s).size(), 1);

    const SelezioneWizard s{QDate(2024, 3, 31), 0};
    const auto righe =
        leggiRigheWizard(conn(), queryWizardFattura(s, ProfiloWizard::PerCliente, 1, Database::engine(conn())));
    ASSERT_TRUE(righe.has_value());
    const auto b = albero(ProfiloWizard::PerBolla);
    ASSERT_FALSE(b->vuoto());
    const auto perBolla =
        leggiRigheWizard(conn(), queryWizardFattura(s, ProfiloWizard::PerBolla, 1, Database::engine(conn())));
    ASSERT_TRUE(perBolla.has_value());
    for (const auto &[guasto, rimedio] :
         {std::pair{u"ALTER TABLE CG62_CONDPAGDES RENAME TO CG62_ALTRO"_s,
                    u"ALTER TABLE CG62_ALTRO RENAME TO CG62_CONDPAGDES"_s},
          std::pair{u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTRO"_s, u"ALTER TABLE KQ12_ALTRO RENAME TO KQ12_CliNorm"_s}}) {
        SCOPED_TRACE(guasto.toStdString());
        ASSERT_TRUE(EseguiSql(guasto));
        QString errore;
        EXPECT_FALSE(a->popola(*righe, s.finoAl, &errore));
        EXPECT_TRUE(errore.contains(u"1005"_s)) << errore.toStdString();
        EXPECT_EQ(forma(*a), prima);
        // By delivery note the filling keeps what it added: nothing before
        // the first customer.
        EXPECT_FALSE(b->popola(*perBolla, s.finoAl, &errore));
        EXPECT_TRUE(b->vuoto());
        ASSERT_TRUE(EseguiSql(rimedio));
        ASSERT_TRUE(b->popola(*perBolla, s.finoAl));
    }

    // A read that fails at a row is no shorter selection: the pieces after
    // it would be missing from the tree and from the invoice unsaid.
    QString errore;
    EXPECT_FALSE(leggiRigheWizard(conn(),
                                  {u"SELECT CASE WHEN KQ02_NUM_PEZZA = 103 THEN abs(-9223372036854775807 - 1)"
                                   " ELSE KQ02_NUM_PEZZA END AS x FROM KQ02_PEZZE"_s,
                                   {}},
                                  &errore));
    EXPECT_FALSE(errore.isEmpty());
}

// A work order kept under both spellings of its number is two work orders,
// of two customers at two prices: each piece goes under the customer and at
// the price of the work order its own code names, in both wizards.
TEST_P(WizardFatturaTest, EachSpellingOfAWorkOrderKeepsItsPieces)
{
    dispo(u"2400004"_s, u"1005"_s, u"2000"_s, QDate(2024, 3, 3), u"ART-D"_s, Amount(2), {});
    dispo(u"2400004 "_s, u"1010"_s, {}, QDate(2024, 3, 4), u"ART-E"_s, Amount(3), {});
    pezza(120, u"2400004"_s, 1, Amount(10), QDateTime(QDate(2024, 3, 5), {}), 0);
    pezza(121, u"2400004 "_s, 1, Amount(20), QDateTime(QDate(2024, 3, 5), {}), 0);
    const struct {
        QString pezza, cliente, prezzo, articolo;
    } attese[] = {
        {u"P_000000000120"_s, u"C_1005F2000"_s, u" 2,0000 "_s, u"ART-D"_s},
        {u"P_000000000121"_s, u"C_1010F0"_s, u" 3,0000 "_s, u"ART-E"_s},
    };
    // By customer last: its registration marks the piece invoiced.
    for (const ProfiloWizard profilo : {ProfiloWizard::PerBolla, ProfiloWizard::PerCliente}) {
        const auto a = albero(profilo);
        for (const auto &e : attese) {
            SCOPED_TRACE(e.pezza.toStdString());
            const NodoWizard *n = a->trova(e.pezza);
            ASSERT_NE(n, nullptr);
            EXPECT_TRUE(n->testo.contains(e.prezzo)) << n->testo.toStdString();
            EXPECT_EQ(n->padre->articolo, e.articolo);
            const NodoWizard *c = n;
            while (c->padre)
                c = c->padre;
            EXPECT_EQ(c->chiave, e.cliente);
        }
        if (profilo == ProfiloWizard::PerBolla)
            continue;
        // Registered at the price shown: the other spelling's is no change.
        NodoWizard *p121 = a->trova(u"P_000000000121"_s);
        a->spunta(p121->padre, true);
        a->spunta(p121, true);
        ParametriFattura p;
        const EsitoWizard w = generaFattureWizard(*a, campiFattura(), p, conn());
        ASSERT_TRUE(w.ok) << w.errore.toStdString();
        EXPECT_EQ(w.righe[2][13], u"60,00"_s);
        p.txtTipoGestionale = u"Gamma"_s;
        p.txtContab[0] = u"31/03/2024"_s;
        p.txtContab[1] = u"1"_s;
        ScriptedPromptService prompt;
        const EsitoRegistrazione r = registraFatture(p, w.righe, {}, {}, conn(), prompt);
        EXPECT_EQ(r.stato, EsitoRegistrazione::Stato::Registrata) << r.messaggio.toStdString();
        EXPECT_EQ(r.pezzeMarcate, 1);
    }
}

// Of one customer too, the two spellings' work orders are two nodes and
// two totals, each at its own price and packing; a piece kept with the importer's blank
// of a work order kept without it is one of that work order's pieces.
TEST_P(WizardFatturaTest, TwoSpellingsOfOneCustomerAreTwoWorkOrders)
{
    dispo(u"2400005"_s, u"1005"_s, u"2000"_s, QDate(2024, 3, 3), u"ART-D"_s, Amount(2), {});
    dispo(u"2400005 "_s, u"1005"_s, u"2000"_s, QDate(2024, 3, 4), u"ART-E"_s, Amount(3), u"G"_s);
    pezza(130, u"2400005"_s, 1, Amount(10), QDateTime(QDate(2024, 3, 5), {}), 0);
    pezza(131, u"2400005 "_s, 1, Amount(20), QDateTime(QDate(2024, 3, 5), {}), 0);
    pezza(132, u"2400002 "_s, 3, Amount(1), QDateTime(QDate(2024, 3, 5), {}), 0);
    const auto a = albero(ProfiloWizard::PerCliente);
    const QStringList attesa = {
        u"C_1005F2000 [x]"_s,       u"  D_2400001 [ ]"_s,         u"    P_000000000101 [x]"_s,
        u"    P_000000000102 [x]"_s, u"    P_000000000103 [x]"_s, u"  D_2400002 [ ]"_s,
        u"    P_000000000104 [x]"_s, u"    P_000000000105 [x]"_s, u"    P_000000000132 [x]"_s,
        u"  D_2400005 [ ]"_s,        u"    P_000000000130 [x]"_s, u"  D_2400005 [ ]"_s,
        u"    P_000000000131 [x]"_s,
    };
    EXPECT_EQ(forma(*a).mid(0, attesa.size()), attesa);
    for (const QString &pezza : {u"P_000000000130"_s, u"P_000000000131"_s})
        a->spunta(a->trova(pezza)->padre, true);
    ParametriFattura p;
    const EsitoWizard w = generaFattureWizard(*a, campiFattura(), p, conn());
    ASSERT_TRUE(w.ok) << w.errore.toStdString();
    QStringList totali;
    for (const RigaDispo &r : w.righe)
        if (r[1] == u"R-000001"_s)
            totali << r[4] + u" "_s + r[11] + u" "_s + r[12] + u" "_s + r[13] + u" tubi "_s + r[27];
    // Only the second is packed on large tubes.
    EXPECT_EQ(totali,
              (QStringList{u"ART-D 10,00 2,0000 20,00 tubi "_s, u"ART-E 20,00 3,0000 60,0000 tubi 1"_s}));
}

TZ_INSTANTIATE_DB_TEST(WizardFatturaTest);

} // namespace
} // namespace tz::test
