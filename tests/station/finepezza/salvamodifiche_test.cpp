// "Salva modifiche" and the other runs on a piece already stored: the
// checks of a stored piece, what such a run keeps of the stored row and what
// it takes of what was typed on it since, and the refusals when the row
// changed or went meanwhile.
#include "station/finepezza/finepezzatest.h"
#include "core/versionepezza.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::FinePezzaTest;
using test::rigaFp;

// The skew entries (201 to 210) are emptied once the piece is stored, and
// the stored measures stand in their own fields (211 to 218, 329, 220),
// open for corrections. "Salva modifiche" stores an entry typed again, a
// field corrected, and keeps every other measure as stored.
TEST_P(FinePezzaTest, SaveChangesKeepsTheSkewMeasuresStored)
{
    campi.imposta(201, u"2,5"_s);
    campi.imposta(202, u"4"_s);
    campi.imposta(210, u"7"_s);
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    campi.imposta(35, u"12,5"_s);
    campi.imposta(20, u"B7"_s);
    campi.imposta(17, u"1"_s);
    campi.imposta(202, u"5"_s);  // measured again
    campi.imposta(220, u"8"_s);  // the stored measure corrected
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    const struct {
        int stf;
        const char *salvato;
    } casi[] = {{1, "2.5"}, {2, "5"}, {3, "0"}, {10, "8"}};
    for (const auto &c : casi)
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_STF%1 AS Ritorno FROM KQ02_PEZZE"_s.arg(c.stf))),
                  *Amount::fromDecimalString(QString::fromLatin1(c.salvato)))
            << "KQ02_STF" << c.stf;
    for (int i = 201; i <= 210; ++i)
        EXPECT_EQ(campi.testo(i), QString()) << i;
}

// Once the piece is stored its gross metres (field 11) are open for
// corrections, the focus on them for some customers: "Salva modifiche"
// stores the length typed there, and the station shows it as the piece's
// metres from then on. A length that leaves a defect past the piece's end
// stores nothing, what was typed kept.
TEST_P(FinePezzaTest, SaveChangesStoresTheGrossMetresTypedAfterTheEnd)
{
    const struct {
        const char *caso, *digitato;
        bool salvata;
        const char *atteso; // stored KQ02_MT_LORDI
    } casi[] = {
        {"a shorter length", "118", true, "118"},
        {"a length a defect lies past", "40", false, "120.5"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        contatore = u"120,5"_s;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        campi.imposta(11, QString::fromLatin1(c.digitato));
        dialoghi.rispondi(0);
        EXPECT_EQ(fine(), c.salvata ? EsitoFinePezza::Salvata : EsitoFinePezza::NonSalvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)),
                  *Amount::fromDecimalString(QString::fromLatin1(c.atteso)));
        EXPECT_EQ(campi.testo(11), QString::fromLatin1(c.digitato));
        if (c.salvata)
            EXPECT_EQ(dati.contatore, QString::fromLatin1(c.digitato));
        else
            EXPECT_TRUE(prompt.lastMessage().contains(u"oltre la fine della pezza"_s))
                << prompt.lastMessage().toStdString();
    }
}

// A stored piece opened for changes ("S" in field 0) shows its own figures
// in its fields (its gross metres in 11, its customer number, declared
// metres and weaving data in 24, 12 and 221 to 223, its tally in 91, its
// ratio in 57), while the station still holds those of the piece shown
// before: the counter display (another piece's length, or the counter's
// reading), the captions, the tally and the panel length given for that
// piece (txtPanL). "Salva modifiche" stores the piece's own, as stored or
// corrected in its fields (the tally's general allowance with it).
TEST_P(FinePezzaTest, SaveChangesOfAPieceOpenedForChangesKeepsItsOwnFigures)
{
    const struct {
        const char *caso;
        const char *registrata;                              // the piece as another save stored it; nullptr: as made
        QList<std::pair<QString, DbValue>> campiPezza;       // its row as the fields load it
        const char *campo57;                                 // typed into field 57; nullptr: as loaded
        bool conDifetto;                                     // a defect row on the piece
        const char *contatore;                               // the display, of the piece shown before
        QList<std::pair<const char *, const char *>> attesi; // columns stored
        const char *lblpezza;                                // the caption after the save; nullptr: not looked at
        const char *contatoreDopo;                           // the display after the save; nullptr: not looked at
    } casi[] = {
        {"its length", nullptr, {}, nullptr, true, "120,5", {{"KQ02_MT_LORDI", "40"}}, nullptr, "40"},
        {"its customer number, declared metres, weaving data and tally",
         "UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'C123', KQ02_MT_DICHIAR = 45, KQ02_TESSITURA = 'TX', "
         "KQ02_TELAIO = 'T9', KQ02_PZTESSI = 'P77', KQ02_N_DIFETTI = 3",
         {{u"KQ02_NUMPEZCLI"_s, u"C123"_s},
          {u"KQ02_MT_DICHIAR"_s, Amount(45)},
          {u"KQ02_TESSITURA"_s, u"TX"_s},
          {u"KQ02_TELAIO"_s, u"T9"_s},
          {u"KQ02_PZTESSI"_s, u"P77"_s},
          {u"KQ02_N_DIFETTI"_s, Amount(3)}},
         nullptr,
         false,
         "40",
         {{"KQ02_NUMPEZCLI", "C123"},
          {"KQ02_MT_DICHIAR", "45"},
          {"KQ02_TESSITURA", "TX"},
          {"KQ02_TELAIO", "T9"},
          {"KQ02_PZTESSI", "P77"},
          {"KQ02_N_DIFETTI", "3"}},
         "C123",
         nullptr},
        {"its ratio as stored",
         "UPDATE KQ02_PEZZE SET KQ02_RAPPORTO = 120",
         {{u"KQ02_RAPPORTO"_s, Amount(120)}},
         nullptr,
         false,
         "40",
         {{"KQ02_RAPPORTO", "120"}},
         nullptr,
         nullptr},
        {"its ratio corrected in its field",
         "UPDATE KQ02_PEZZE SET KQ02_RAPPORTO = 120",
         {{u"KQ02_RAPPORTO"_s, Amount(120)}},
         "130",
         false,
         "40",
         {{"KQ02_RAPPORTO", "130"}},
         nullptr,
         nullptr},
        {"its metre difference",
         "UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = 45, KQ02_BONMT = 5, KQ02_PERCDIFMT = 11.11",
         {{u"KQ02_MT_DICHIAR"_s, Amount(45)},
          {u"KQ02_BONMT"_s, Amount(5)},
          {u"KQ02_PERCDIFMT"_s, *Amount::fromDecimalString(u"11.11")}},
         nullptr,
         false,
         "40",
         {{"KQ02_BONMT", "5"}, {"KQ02_PERCDIFMT", "11,11"}},
         nullptr,
         nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pezzaSalvata(1, 1, {});
        if (c.registrata) {
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(c.registrata)));
        }
        QHash<QString, DbValue> riga = rigaRiaperta(1, 1);
        riga.insert(u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s);
        riga.insert(u"KQ02_MT_LORDI"_s, Amount(40));
        for (const auto &[colonna, valoreCampo] : c.campiPezza)
            riga.insert(colonna, valoreCampo);
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        if (c.campo57)
            campi.imposta(57, QString::fromLatin1(c.campo57));
        stato.FrmNascosto = StatoPezza::Nessuno;
        dati.primaEsecuzione = false;
        dati.frmPezzaVisibile = false;
        // What the station holds of the piece shown before.
        dati.lblpezza = u"ALTRA"_s;
        dati.lblmt = u"99"_s;
        dati.lbltessi = dati.lbltela = dati.lblpztessi = u"ALTRO"_s;
        dati.nDif = u"9"_s;
        dati.panL = u"95"_s;
        if (c.conDifetto) {
            dati.righe = {rigaFp(u"AP"_s, 10, 10)};
            dati.immagini = {QString()};
        } else {
            dati.righe.clear();
            dati.immagini.clear();
        }
        contatore = QString::fromLatin1(c.contatore);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        for (const auto &[colonna, atteso] : c.attesi) {
            EXPECT_EQ(NullInTesto(valore(u"SELECT %1 AS Ritorno FROM KQ02_PEZZE"_s.arg(QString::fromLatin1(colonna)))),
                      QString::fromLatin1(atteso))
                << colonna;
        }
        if (c.lblpezza) {
            EXPECT_EQ(dati.lblpezza, QString::fromLatin1(c.lblpezza));
        }
        if (c.contatoreDopo) {
            EXPECT_EQ(dati.contatore, QString::fromLatin1(c.contatoreDopo));
        }
    }
}

TEST_P(FinePezzaTest, SaveChangesTwiceKeepsOneRow)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    campi.imposta(35, u"12,5"_s);
    campi.imposta(20, u"B7"_s);
    campi.imposta(17, u"1"_s);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dati.righe.removeLast();
        dati.immagini.removeLast();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), dati.righe.size());
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUM_PEZZA AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE"_s)),
                  *Amount::fromDecimalString(u"12.5"));
    }
}

// Once the piece is stored the focus is on its customer piece number (field
// 24), open for corrections: "Salva modifiche" stores the number typed
// there, and the station shows it from then on; a number left as it was
// stored stays the station's.
TEST_P(FinePezzaTest, SaveChangesStoresTheCustomerNumberTypedAfterTheEnd)
{
    const struct {
        const char *nome;
        const char *digitato; // into field 24 after the end; null: nothing typed
        const char *salvato;
    } casi[] = {
        {"nothing typed", nullptr, "A1"},
        {"a number typed", "CLI9", "CLI9"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.lblpezza = u"A1"_s;
        campi.imposta(24, QString());
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        ASSERT_EQ(campi.testo(24), u"A1"_s);
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        if (c.digitato)
            campi.imposta(24, QString::fromLatin1(c.digitato));
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const DbValue salvato = valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE"_s);
        ASSERT_TRUE(salvato.isText());
        EXPECT_EQ(salvato.text(), QString::fromLatin1(c.salvato));
        EXPECT_EQ(dati.lblpezza, QString::fromLatin1(c.salvato));
        EXPECT_EQ(campi.testo(24), QString::fromLatin1(c.salvato));
    }
}

// The origin roll's weaving mill, loom and weaving piece (fields 221 to
// 223) are open for corrections once the piece is stored: "Salva modifiche"
// stores what is typed there, the station takes it as the roll's, and a
// later save keeps it.
TEST_P(FinePezzaTest, SaveChangesStoresTheWeavingDataTypedAfterTheEnd)
{
    const struct {
        int campo;
        const char *colonna;
        QString DatiFinePezza::*etichetta;
    } casi[] = {
        {221, "KQ02_TESSITURA", &DatiFinePezza::lbltessi},
        {222, "KQ02_TELAIO", &DatiFinePezza::lbltela},
        {223, "KQ02_PZTESSI", &DatiFinePezza::lblpztessi},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.lbltessi = u"TX"_s;
        dati.lbltela = u"L1"_s;
        dati.lblpztessi = u"PT1"_s;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        campi.imposta(c.campo, u"CORRETTO"_s);
        for (int volta = 0; volta < 2; ++volta) {
            SCOPED_TRACE(volta);
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(NullInTesto(valore(u"SELECT %1 AS Ritorno FROM KQ02_PEZZE"_s.arg(QString::fromLatin1(c.colonna)))),
                      u"CORRETTO"_s);
            EXPECT_EQ(dati.*c.etichetta, u"CORRETTO"_s);
            EXPECT_EQ(campi.testo(c.campo), u"CORRETTO"_s);
        }
        // The other two as they were.
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_TESSITURA || '|' || KQ02_TELAIO || '|' || KQ02_PZTESSI AS Ritorno "
                                     u"FROM KQ02_PEZZE"_s))
                      .count(u"CORRETTO"_s),
                  1);
    }
}

// The declared metres (field 12) are open for corrections once the piece is
// stored: "Salva modifiche" stores the metres typed there, and the station
// takes them as the roll's declared metres; left as stored, they stay.
TEST_P(FinePezzaTest, SaveChangesStoresTheDeclaredMetresTypedAfterTheEnd)
{
    const struct {
        const char *digitato; // null: nothing typed
        int salvati;
        const char *etichetta;
    } casi[] = {{nullptr, 140, "140"}, {"150", 150, "150"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato ? c.digitato : "nothing typed");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.lblmt = u"140"_s;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        if (c.digitato)
            campi.imposta(12, QString::fromLatin1(c.digitato));
        for (int volta = 0; volta < 2; ++volta) {
            SCOPED_TRACE(volta);
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_DICHIAR AS Ritorno FROM KQ02_PEZZE"_s)), Amount(c.salvati));
            EXPECT_EQ(dati.lblmt, QString::fromLatin1(c.etichetta));
        }
    }
}

// Under a norm with an agreed allowance the station opens its field (27)
// once the piece is stored: "Salva modifiche" stores the allowance typed
// there; a new piece starts with none, and one left as stored stays.
TEST_P(FinePezzaTest, SaveChangesStoresTheAgreedAllowanceTyped)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_boncon = ?"_s, {true}));
    caricaDispo();
    campi.imposta(27, u"9"_s); // typed before the end: a new piece has none
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_BONCONC AS Ritorno FROM KQ02_PEZZE"_s)), Amount());
    campi.imposta(35, u"12,5"_s);
    campi.imposta(20, u"B7"_s);
    campi.imposta(17, u"1"_s);
    campi.imposta(27, u"3,5"_s);
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_BONCONC AS Ritorno FROM KQ02_PEZZE"_s)),
                  *Amount::fromDecimalString(u"3.5"));
        EXPECT_EQ(campi.testo(27), u"3,5"_s);
    }
}

// "Salva modifiche" takes the work order's weights over the piece's, but a
// weight the work order does not have never wipes the one the piece holds
// (stored by the label press, still on the screen).
TEST_P(FinePezzaTest, SaveChangesKeepsTheWeightsTheWorkOrderLacks)
{
    struct Caso {
        const char *nome;
        DbValue pesoDispo, pmqDispo;
        Amount pesoAtteso, pmqAtteso;
    };
    const Caso casi[] = {
        {"scheda vuota", DbValue(), DbValue(), Amount(1370), Amount(210)},
        {"scheda con i pesi", DbValue(Amount(1500)), DbValue(Amount(230)), Amount(1500), Amount(230)},
        {"solo il peso al metro", DbValue(Amount(1500)), DbValue(), Amount(1500), Amount(210)},
    };
    const auto esegui = [&](const QString &sql, const Params &p) {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    };
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    campi.imposta(35, u"12,5"_s);
    campi.imposta(20, u"B7"_s);
    campi.imposta(17, u"1"_s);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_PESOMTL = ?, KQ01_PMQRIL = ?"_s, {c.pesoDispo, c.pmqDispo});
        caricaDispo();
        // The label press stores the piece's own weights; the fields show them.
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_PESOMTL = ?, KQ02_PESOMTQ = ?"_s, {Amount(1370), Amount(210)});
        // As the press does, the station takes the count its write left.
        campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(),
                             NullInTesto(valore(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE"_s)));
        campi.imposta(15, u"1370"_s);
        campi.imposta(16, u"210"_s);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PESOMTL AS Ritorno FROM KQ02_PEZZE"_s)), c.pesoAtteso);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PESOMTQ AS Ritorno FROM KQ02_PEZZE"_s)), c.pmqAtteso);
    }
}

TEST_P(FinePezzaTest, SaveChangesOfAPieceDeletedMeanwhileIsRefused)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"non è presente in archivio"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
}

// A stored piece that cannot be read is not a piece gone: the operator is
// told the read failed, and the piece stays as stored for another F1.
TEST_P(FinePezzaTest, SaveChangesOfAPieceThatCannotBeReadSaysSoNotThatItIsGone)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    dialoghi.rispondi(0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
    const EsitoFinePezza e = fine();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza 2600001/1: pezza non salvata."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    // Readable again, the same F1 saves it.
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
}

TEST_P(FinePezzaTest, ModificationRunRefusesMissingWeightBathAndGrade)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    struct Caso {
        QString peso, bagno, scelta, messaggio;
    };
    const QList<Caso> casi = {
        {u""_s, u"B"_s, u"1"_s, u"Peso mancante. Impossibile salvare la pezza"_s},
        {u"10"_s, u""_s, u"1"_s, u"Bagno mancante. Impossibile salvare la pezza"_s},
        {u"10"_s, u"B"_s, u""_s, u"Scelta mancante. Impossibile salvare la pezza"_s},
        // Blanks are no bath and no grade either.
        {u"10"_s, u"  "_s, u"1"_s, u"Bagno mancante. Impossibile salvare la pezza"_s},
        {u"10"_s, u"B"_s, u" "_s, u"Scelta mancante. Impossibile salvare la pezza"_s},
    };
    for (const Caso &c : casi) {
        campi.imposta(35, c.peso);
        campi.imposta(20, c.bagno);
        campi.imposta(17, c.scelta);
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
    EXPECT_EQ(dialoghi.domande.size(), 1); // no confirmation after a refusal
}

// The weight, bath and grade a finished piece needs are not asked of a
// suspended or a scrap piece saved again.
TEST_P(FinePezzaTest, ModificationRunOfASuspendedOrScrapPieceSkipsTheChecks)
{
    for (const int prog : {7000, 9000}) {
        SCOPED_TRACE(prog);
        pezzaSalvata(prog, prog, {});
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(prog, prog));
        campi.imposta(10, QString::number(prog));
        campi.imposta(35, QString());
        campi.imposta(20, QString());
        campi.imposta(17, QString());
        stato.FrmNascosto = StatoPezza::Riapri;
        dati.primaEsecuzione = false;
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(prompt.messages().contains(u"Peso mancante. Impossibile salvare la pezza"_s));
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog)}), 1);
    }
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2);
}

// A stored piece ended again at another length: the allowance percentage,
// the commercial metres, the net metres and the weights per metre and per
// square metre are those of the length stored, not of the one it was loaded
// with (a label or a commercial list would print the old commercial metres
// beside the new gross ones, the weight of 20 kg spread over the old
// length). At the length it was loaded with they stay as they are, and twin
// pieces keep their percentage (the change reactions leave it to them) and
// with it the commercial metres.
TEST_P(FinePezzaTest, AStoredPieceEndedAtAnotherLengthStoresTheFiguresOfThatLength)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NUM5 = 1, KQ01_NUM6 = 8"_s));
    caricaDispo();
    struct Caso {
        const char *nome, *contatore;
        bool gemelle;
        const char *perc, *commerciali, *netti;
        const char *diff, *percDiff;        // the metre difference stored, and its percentage
        bool difetto = true;                // a defect that carries the allowance of 2
        const char *percDigitata = nullptr; // typed into field 14 over the one stored
        const char *pesoMtl = "198";        // the weights stored: 20 kg over 150 cm
        const char *pesoMtq = "132";
        int larghezza = 150; // the measured total width stored and shown (field 59)
    };
    const Caso casi[] = {
        {"a longer length", "146,79", false, "1.36", "146.26", "144,79", "3.21", "2.14", true, nullptr, "136", "91"},
        // No width to spread the weight over: no weight per square metre,
        // as none per metre without metres; a 0 would count in its averages.
        {"a longer length without a measured total width", "146,79", false, "1.36", "146.26", "144,79", "3.21", "2.14",
         true, nullptr, "136", "", 0},
        {"the length it was loaded with", "101", false, "1.98", "99", "99", "49", "32.67"},
        {"twin pieces", "146,79", true, "1.98", "99", "144,79", "3.21", "2.14", true, nullptr, "136", "91"},
        {"the length it was loaded with, no allowance left beside a percentage typed", "101", false, "0", "101", "101",
         "49", "32.67", false, "4,76"},
    };
    int prog = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        pezzaSalvata(prog, 100 + prog, {});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 101, KQ02_BONIFICO = 2, "
                                       u"KQ02_PERCBON = 1.98, KQ02_MTCOMME = 99, KQ02_MT_DICHIAR = 150, "
                                       u"KQ02_BONMT = 49, KQ02_PERCDIFMT = 32.67, KQ02_PESO_NETTO = 20, "
                                       u"KQ02_ALTTOTRIL = ?, KQ02_PESOMTL = 198, KQ02_PESOMTQ = 132 "
                                       u"WHERE KQ02_COD_PROG = ?"_s,
                                       {Amount(c.larghezza), Amount(prog)}));
        QHash<QString, DbValue> riga = rigaRiaperta(prog, 100 + prog);
        riga.insert(u"KQ02_MT_LORDI"_s, Amount(101));
        riga.insert(u"KQ02_BONIFICO"_s, Amount(2));
        riga.insert(u"KQ02_PERCBON"_s, *Amount::fromDecimalString(u"1.98"));
        riga.insert(u"KQ02_MTCOMME"_s, Amount(99));
        riga.insert(u"KQ02_MT_DICHIAR"_s, Amount(150));
        riga.insert(u"KQ02_BONMT"_s, Amount(49));
        riga.insert(u"KQ02_PERCDIFMT"_s, *Amount::fromDecimalString(u"32.67"));
        riga.insert(u"KQ02_PESO_NETTO"_s, Amount(20));
        riga.insert(u"KQ02_ALTTOTRIL"_s, Amount(c.larghezza));
        riga.insert(u"KQ02_PESOMTL"_s, Amount(198));
        riga.insert(u"KQ02_PESOMTQ"_s, Amount(132));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(52, u"99"_s);
        if (c.percDigitata)
            campi.imposta(14, QString::fromLatin1(c.percDigitata));
        stato.FrmNascosto = StatoPezza::Riapri;
        stato.gemelle = c.gemelle;
        dati = {};
        dati.lblmt = u"150"_s;
        if (c.difetto)
            dati.righe = {rigaFp(u"DG"_s, 50, 50)};
        contatore = QString::fromLatin1(c.contatore);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const Params chiave = {Amount(prog)};
        EXPECT_EQ(
            NullInValuta(valore(u"SELECT KQ02_BONIFICO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, chiave)),
            Amount(c.difetto ? 2 : 0));
        EXPECT_EQ(
            NullInValuta(valore(u"SELECT KQ02_BONMT AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, chiave)),
            *Amount::fromDecimalString(QString::fromLatin1(c.diff)));
        EXPECT_EQ(
            NullInValuta(valore(u"SELECT KQ02_PERCDIFMT AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, chiave)),
            *Amount::fromDecimalString(QString::fromLatin1(c.percDiff)));
        EXPECT_EQ(campi.testo(25), regional::numberText(*Amount::fromDecimalString(QString::fromLatin1(c.diff))));
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PERCBON AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                      chiave)),
                  *Amount::fromDecimalString(QString::fromLatin1(c.perc)));
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MTCOMME AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                      chiave)),
                  *Amount::fromDecimalString(QString::fromLatin1(c.commerciali)));
        EXPECT_EQ(campi.testo(14), regional::numberText(*Amount::fromDecimalString(QString::fromLatin1(c.perc))));
        EXPECT_EQ(campi.testo(114),
                  regional::numberText(*Amount::fromDecimalString(QString::fromLatin1(c.commerciali))));
        EXPECT_EQ(campi.testo(52), QString::fromLatin1(c.netti));
        EXPECT_EQ(
            NullInTesto(valore(u"SELECT KQ02_PESOMTL AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, chiave)),
            QString::fromLatin1(c.pesoMtl));
        EXPECT_EQ(
            NullInTesto(valore(u"SELECT KQ02_PESOMTQ AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, chiave)),
            QString::fromLatin1(c.pesoMtq));
        EXPECT_EQ(campi.testo(15), QString::fromLatin1(c.pesoMtl));
        EXPECT_EQ(campi.testo(16), QString::fromLatin1(c.pesoMtq));
    }
    stato.gemelle = false;
}

TEST_P(FinePezzaTest, ModificationRunBathWaiverAndWeightLimit)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    campi.imposta(17, u"1"_s);
    struct Caso {
        QByteArray zerirad;
        QString bagno, peso;
        bool salvata, avviso;
    };
    const QList<Caso> casi = {
        {"NoBagno= s \r\n", {}, u"10"_s, true, false},
        {"NoBagno=S\r\n", {}, u"10"_s, false, false},
        {"MaxKG=25\r\n", u"B"_s, u"25"_s, true, false},
        {"MaxKG=25\r\n", u"B"_s, u"25,01"_s, true, true},
        {"MaxKG=\r\n", u"B"_s, u"9999"_s, true, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.zerirad.toStdString() + " " + c.peso.toStdString());
        zerirad("Scarto=NO\r\n" + c.zerirad);
        campi.imposta(20, c.bagno);
        campi.imposta(35, c.peso);
        prompt.shown.clear();
        dialoghi.rispondi(0);
        EXPECT_EQ(fine() == EsitoFinePezza::Salvata, c.salvata);
        EXPECT_EQ(prompt.messages().contains(u"Il peso della pezza supera il peso massimo consentito"_s), c.avviso);
    }
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// A customer numbering by cuts ("E"): a stored piece ended again, saved
// with "Salva modifiche" or taken up again, is the roll's piece it already
// is. It is not asked whether to make a cut of itself, and keeps its number
// and the customer's counter as they are.
TEST_P(FinePezzaTest, AStoredPieceOfACutRollKeepsItsNumber)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = 'E'"_s));
    caricaDispo();
    for (bool riaperta : {false, true}) {
        SCOPED_TRACE(riaperta ? "taken up again" : "saved again");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.lblpezza.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const QString numero = NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE"_s));
        ASSERT_EQ(numero.size(), 10);
        const DbValue contatore = valore(u"SELECT KQ12_CONTA AS Ritorno FROM KQ12_CLINORM"_s);
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        if (riaperta) {
            campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(1, 1));
            stato.FrmNascosto = StatoPezza::Riapri;
            dati.primaEsecuzione = true;
        }
        ASSERT_EQ(dati.lblpezza, numero);
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        dialoghi.rispondi(0); // "SI", were the cut asked
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(domandaTaglio());
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE"_s)), numero);
        EXPECT_EQ(dati.lblpezza, numero);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ12_CONTA AS Ritorno FROM KQ12_CLINORM"_s)), NullInValuta(contatore));
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    }
}


// On a station that identifies pieces by their progressive the panel length
// typed for the piece is stored as its ratio (KQ02_RAPPORTO, field 57). A
// length of 0 is none given: the ratio the piece holds (typed into field
// 57, or stored on a piece taken up again, whose start puts the length back
// to 0) stays; a length given is stored.
TEST_P(FinePezzaTest, APanelLengthNotGivenKeepsTheRatio)
{
    const struct {
        const char *nome;
        bool riaperta;       // a stored piece of ratio 64 taken up again
        const char *pannello;
        const char *rapporto; // typed into field 57; null: as loaded
        int salvato;
    } casi[] = {
        {"new piece, panel length given", false, "150", nullptr, 150},
        {"new piece, ratio typed", false, "0", "64", 64},
        {"new piece, nothing given", false, "0", nullptr, 0},
        {"taken up again, no panel length", true, "0", nullptr, 64},
        {"taken up again, panel length given", true, "120", nullptr, 120},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        dati = {};
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        dati.immagini = {QString()};
        campi.caricaRiga(OrigineCampo::Pezza, {});
        if (c.riaperta) {
            pezzaSalvata(3, 3, {});
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_RAPPORTO = 64"_s));
            // The stored row as the reopening loads it.
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE"_s) && q.next());
            QHash<QString, DbValue> riga;
            for (int i = 0; i < q.columnCount(); ++i)
                riga.insert(q.columnName(i).toUpper(), q.value(i));
            campi.caricaRiga(OrigineCampo::Pezza, riga);
            campi.segnaPezzaRegistrata();
            stato.FrmNascosto = StatoPezza::Riapri;
        } else {
            stato.FrmNascosto = StatoPezza::Nuovo;
        }
        if (c.rapporto)
            campi.imposta(57, QString::fromLatin1(c.rapporto));
        dati.panL = QString::fromLatin1(c.pannello);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_RAPPORTO AS Ritorno FROM KQ02_PEZZE"_s)), Amount(c.salvato));
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    }
}


// A work order kept under both spellings of its number may hold a piece at
// one progressive under each. A stored piece ended again is the one the
// station loaded: stored, and shown afterwards, at the key it was loaded
// from, whichever spelling it has; the other piece stays as it is.
TEST_P(FinePezzaTest, AStoredPieceEndedAgainIsShownAtItsOwnSpellingOfTheWorkOrder)
{
    for (const QString &caricata : {u"2600001"_s, u"2600001 "_s}) {
        SCOPED_TRACE(u"'%1'"_s.arg(caricata).toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        const QString altra = caricata == u"2600001"_s ? u"2600001 "_s : u"2600001"_s;
        // The other piece first: the row a read of either spelling meets first.
        for (const auto &[dispo, numero, nota] : {std::tuple{altra, 100, u"ALTRA"_s}, std::tuple{caricata, 200, u"MIA"_s}})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                     {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                     {u"KQ02_MT_LORDI"_s, Amount(40)},
                                     {u"KQ02_COMMENTO"_s, nota},
                                     {u"KQ02_SOSP"_s, u""_s}});
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 200"_s) && q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i).toUpper(), q.value(i));
        dati = {};
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.segnaPezzaRegistrata();
        stato.FrmNascosto = StatoPezza::Riapri;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(u"KQ02_NUM_PEZZA"_s), u"200"_s);
        EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(u"KQ02_COD_NUMERO_KQ01"_s), caricata);
        EXPECT_EQ(campi.testo(21), u"MIA"_s);
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 100"_s)),
                  u"ALTRA"_s);
        // The count shown is the stored piece's: its next save is not refused.
        EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(u"KQ02_VERSIONE"_s),
                  NullInTesto(valore(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 200"_s)));
    }
}

} // namespace
} // namespace tz
