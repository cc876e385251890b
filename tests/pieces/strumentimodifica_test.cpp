#include "pieces/strumentimodifica.h"
#include "strumenti_fixture.h"
#include "support/rigaguasta.h"

#include <QDir>
#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiModificaTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"24000001"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}});
        scheda(u"24000002"_s, {{u"KQ01_CLIENTE"_s, u"13"_s}});
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_BAGNO"_s, u"B1"_s}, {u"KQ02_SCELTA"_s, Amount(1)},
                                      {u"KQ02_MT_LORDI"_s, Amount(1234)}, {u"KQ02_ALTEZZA_P"_s, u"140"_s}});
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_SCELTA"_s, Amount(2)}, {u"KQ02_MT_LORDI"_s, Amount(55)}});
        pezza(u"24000002"_s, 1, 103, {{u"KQ02_SCELTA"_s, Amount(1)}});
    }
};

TEST_P(StrumentiModificaTest, TypedValuesBecomeTheStoredValueOrARefusal)
{
    const auto &bagno = campiModificaBagno();
    const auto &rapida = campiModificaRapida();
    const struct {
        const CampoModificabile &campo;
        QString digitato;
        DbValue atteso;    // Null: refused
        QString rifiuto;
    } casi[] = {
        {bagno[0], u"  L7 "_s, u"L7"_s, {}},
        {bagno[0], u"TROPPOLUNGO"_s, {}, u"Il campo \"Bagno\" può contenere al massimo 8 caratteri."_s},
        {bagno[5], u"12,5"_s, Amount::fromDecimalString(u"12.5").value(), {}},
        {bagno[5], u"abc"_s, {}, u"Il valore del campo \"Peso\" non è un numero valido"_s},
        {bagno[6], u""_s, {}, u"Il valore del campo \"Scelta\" non è un numero valido"_s},
        {bagno[4], u"145"_s, u"145"_s, {}},
        {bagno[4], u"14x"_s, {}, u"Il valore del campo \"Alt.Ut.Ril.\" non è un numero valido"_s},
        {bagno[7], u"7"_s, u"7"_s, {}},
        {bagno[7], u"sette"_s, {}, u"Il valore del campo \"Cassa\" non è un numero valido"_s},
        // The quick edit takes a prefix first: 12 as a grade is 1, 1500 as a width 150.
        {rapida[1], u"12"_s, Amount(1), {}},
        {rapida[1], u"x"_s, {}, u"Il valore del campo \"scelta\" non è un numero valido"_s},
        {rapida[3], u"1500"_s, u"150"_s, {}},
        {rapida[4], u"abc"_s, {}, u"Il valore del campo \"alt.utile\" non è un numero valido"_s},
        {rapida[0], u" AB9"_s, u"AB"_s, {}},
        {rapida[2], u"   "_s, u""_s, {}},
        {rapida[2], QString(251, u'x'), {}, u"Il campo \"note\" può contenere al massimo 250 caratteri."_s},
    };
    int k = 0;
    for (const auto &c : casi) {
        QString errore;
        const std::optional<DbValue> v = valoreCampo(c.campo, c.digitato, &errore);
        if (c.atteso.isNull()) {
            EXPECT_FALSE(v) << k;
            EXPECT_EQ(errore, c.rifiuto) << k;
        } else {
            ASSERT_TRUE(v) << k << " " << errore.toStdString();
            EXPECT_EQ(NullInTesto(*v), NullInTesto(c.atteso)) << k;
            EXPECT_FALSE(v->isNull()) << k; // a comment of blanks stores the empty text
        }
        ++k;
    }
}

TEST_P(StrumentiModificaTest, AssignmentWritesOnePieceOnce)
{
    // 101 scanned twice: written once; 102 not listed.
    ModificaRapida s(conn(), ModificaRapida::Modo::Scansione);
    for (const QString &n : {u"101"_s, u"101"_s, u"103"_s})
        ASSERT_TRUE(s.leggiPezza(n)) << n.toStdString();
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(s.esegui(1, u"3"_s));
    EXPECT_EQ(s.ultimoEsito().modificate, 2);
    EXPECT_EQ(testoPezza(101, u"KQ02_SCELTA"_s), u"3"_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_SCELTA"_s), u"3"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_SCELTA"_s), u"2"_s);
}

TEST_P(StrumentiModificaTest, AFailureOnOnePieceLeavesEveryPieceAsItWas)
{
    ModificaDatiPezza f(conn());
    for (const QString &n : {u"101"_s, u"102"_s, u"103"_s})
        ASSERT_TRUE(f.aggiungiPezza(n));
    guastoAggiornamento(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"103"_s);
    prompt.answer(Answer::Yes);
    QString valore = u"NEW"_s;
    EXPECT_TRUE(f.assegna(0, valore).isEmpty());
    const EsitoAssegnazione &e = f.ultimoEsito();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"Modifica non riuscita sulla pezza 103 (aggiornamento)"_s)) << e.errore.toStdString();
    EXPECT_EQ(testoPezza(101, u"KQ02_BAGNO"_s), u"B1"_s);
    EXPECT_EQ(colonnaPezza(102, u"KQ02_BAGNO"_s), DbValue());
}

TEST_P(StrumentiModificaTest, DyeLotFormListsAssignsAndOffersTheReprint)
{
    // A workplace whose office piece list shows global numbers.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    ModificaDatiPezza f(conn());
    EXPECT_TRUE(f.aggiungiPezza(u"101"_s));
    EXPECT_TRUE(f.aggiungiPezza(u"101"_s)); // twice, as scanned
    EXPECT_FALSE(f.aggiungiPezza(u"999"_s));
    EXPECT_FALSE(f.aggiungiPezza(u"abc"_s));
    EXPECT_EQ(f.aggiungiTutte(u"12"_s, u""_s), 2);
    EXPECT_EQ(f.righe(), (QStringList{u"pezza     dispo     cli  bagno"_s, u"101       24000001  12   B1"_s,
                                      u"101       24000001  12   B1"_s, u"101       24000001  12   B1"_s,
                                      u"102       24000001  12   "_s}));
    f.elimina(0); // the header stays
    f.elimina(2);
    EXPECT_EQ(f.righe().size(), 4);
    {
        // The dye lot as the piece holds it, blanks included.
        pezza(u"24000002"_s, 2, 104, {{u"KQ02_BAGNO"_s, u" B4"_s}});
        ModificaDatiPezza g(conn());
        EXPECT_TRUE(g.aggiungiPezza(u"104"_s));
        EXPECT_EQ(g.righe().value(1), u"104       24000002  13    B4"_s);
    }

    // A weight that is not a number is refused before any question.
    QString valore = u"dieci"_s;
    EXPECT_TRUE(f.assegna(5, valore).isEmpty());
    EXPECT_EQ(prompt.messages(), QStringList{u"Il valore del campo \"Peso\" non è un numero valido"_s});
    EXPECT_EQ(testoPezza(101, u"KQ02_PESO_NETTO"_s), u""_s);

    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    valore = u"12.5"_s;
    const QList<ModificaDatiPezza::Ristampa> r = f.assegna(5, valore);
    EXPECT_EQ(valore, u"12,5"_s);
    EXPECT_EQ(prompt.messages().mid(1),
              (QStringList{u"Assegno il 12,5 al campo Peso di tutte le pezze selezionate?"_s,
                           u"Vuoi ristampare i cartellini delle pezze modificate?"_s}));
    EXPECT_EQ(testoPezza(101, u"KQ02_PESO_NETTO"_s), u"12,5"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_PESO_NETTO"_s), u"12,5"_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_PESO_NETTO"_s), u""_s);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].dispo, u"24000001"_s);
    EXPECT_EQ(r[0].pezza, u"101"_s);
    EXPECT_EQ(r[2].pezza, u"102"_s);

    // No: nothing written.
    prompt.answer(Answer::No);
    valore = u"9"_s;
    EXPECT_TRUE(f.assegna(6, valore).isEmpty());
    EXPECT_EQ(testoPezza(101, u"KQ02_SCELTA"_s), u"1"_s);

    // No field chosen: the question names none, nothing is written, the reprint is still offered.
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    valore = u"B9"_s;
    EXPECT_EQ(f.assegna(-1, valore).size(), 3);
    EXPECT_EQ(prompt.messages(), (QStringList{u"Assegno il 0 al campo  di tutte le pezze selezionate?"_s,
                                              u"Vuoi ristampare i cartellini delle pezze modificate?"_s}));
    for (const auto &s : prompt.shown) // plain Yes/No boxes under the program's title
        EXPECT_TRUE(s.icon == Icon::None && s.title.isEmpty()) << s.text.toStdString();
    EXPECT_EQ(testoPezza(101, u"KQ02_BAGNO"_s), u"B1"_s);
}

// The reprint is handed to the office piece form, which finds the piece in
// the list of its work order by the number that list shows: the global
// number, or the progressive where the workplace lists progressives. Piece
// 2 of work order 24000001 lies in the list under the global number of 102.
TEST_P(StrumentiModificaTest, ReprintNamesThePieceAsTheOfficeListShowsIt)
{
    const struct {
        const char *nome;
        std::optional<QByteArray> zerirad; // none: the file stands but cannot be read
        QString dopo; // done to the listed piece 102 before the reprint
        QList<std::pair<QString, QString>> attese;
    } casi[] = {
        {"global numbers", "[Zerirad]\r\nIdPezza=generale\r\n", {}, {{u"24000001"_s, u"102"_s}}},
        {"progressives", "[Zerirad]\r\nIdPezza=progressivo\r\n", {}, {{u"24000001"_s, u"2"_s}}},
        {"no setting: progressives", "", {}, {{u"24000001"_s, u"2"_s}}},
        {"moved meanwhile to another work order", "[Zerirad]\r\nIdPezza=progressivo\r\n",
         u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '24000002', KQ02_COD_PROG = 5 WHERE KQ02_NUM_PEZZA = 102"_s,
         {{u"24000002"_s, u"5"_s}}},
        {"deleted meanwhile", "[Zerirad]\r\nIdPezza=generale\r\n", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 102"_s,
         {}},
        // Which number the list shows is not known: no label is named at
        // all, rather than another piece's.
        {"the file cannot be read", std::nullopt, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 102"_s);
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_SCELTA"_s, Amount(2)}});
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        if (c.zerirad)
            m_folder->write(u"zerirad.ini"_s, *c.zerirad);
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        ModificaDatiPezza f(conn());
        ASSERT_TRUE(f.aggiungiPezza(u"102"_s));
        // Done once the value is stored, while the reprint is asked about.
        prompt.whileShown = [&](const auto &s) {
            if (!c.dopo.isEmpty() && s.text.startsWith(u"Vuoi ristampare"_s))
                sql(c.dopo);
        };
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        QString valore = u"L1"_s;
        QList<std::pair<QString, QString>> avute;
        for (const ModificaDatiPezza::Ristampa &r : f.assegna(0, valore))
            avute.append({r.dispo, r.pezza});
        EXPECT_EQ(avute, c.attese);
        if (!c.zerirad) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
            QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
        }
        prompt.whileShown = {};
    }
}

// The assignment writes exactly the pieces listed, at the place each was
// read, all of them or none: a piece another workstation stored, moved,
// dispatched or invoiced since it was listed refuses the whole run, naming
// it and what changed, and the list and the value typed stay for another try.
TEST_P(StrumentiModificaTest, AssignmentRefusesAPieceChangedSinceItWasListed)
{
    scheda(u"2400005 "_s);
    pezza(u"2400005 "_s, 1, 105, {{u"KQ02_BAGNO"_s, u"B5"_s}});
    const struct {
        const char *nome;
        QString intanto;   // done elsewhere between the listing and the assignment
        bool scritte;      // the listed pieces take the new dye lot
        QString messaggio; // the refusal begins so
        QString dettaglio; // and names this
    } casi[] = {
        {"nothing in between", {}, true, {}, {}},
        {"saved on a station", u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'ST' WHERE KQ02_NUM_PEZZA = 102"_s, false,
         u"La pezza 2 della dispo 24000001 è stata salvata da un'altra postazione"_s, u"Bagno: qui \"\", registrato \"ST\""_s},
        {"put on a packing list", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 7 WHERE KQ02_NUM_PEZZA = 102"_s,
         false, u"La pezza 2 della dispo 24000001 è stata salvata da un'altra postazione"_s, u"packing list: qui"_s},
        {"invoiced", u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 12 WHERE KQ02_NUM_PEZZA = 105"_s, false,
         u"La pezza 1 della dispo 2400005 è stata salvata da un'altra postazione"_s, u"fattura: qui"_s},
        {"moved to another work order",
         u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '24000002', KQ02_COD_PROG = 5 WHERE KQ02_NUM_PEZZA = 102"_s,
         false, u"La pezza 2 della dispo 24000001 aperta qui non è più in archivio"_s, {}},
        {"deleted", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 102"_s, false,
         u"La pezza 2 della dispo 24000001 aperta qui non è più in archivio"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA IN (101, 102, 105)"_s);
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_BAGNO"_s, u"B1"_s}});
        pezza(u"24000001"_s, 2, 102);
        pezza(u"2400005 "_s, 1, 105, {{u"KQ02_BAGNO"_s, u"B5"_s}});
        ModificaDatiPezza f(conn());
        for (const QString &n : {u"101"_s, u"102"_s, u"105"_s})
            ASSERT_TRUE(f.aggiungiPezza(n));
        const QStringList righe = f.righe();
        if (!c.intanto.isEmpty())
            sql(c.intanto);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::No); // no reprint
        QString valore = u"L9"_s;
        EXPECT_TRUE(f.assegna(0, valore).isEmpty());
        EXPECT_EQ(valore, u"L9"_s);
        EXPECT_EQ(f.righe(), righe);
        const QString bagno101 = testoPezza(101, u"KQ02_BAGNO"_s);
        const QString bagno105 = testoPezza(105, u"KQ02_BAGNO"_s);
        if (c.scritte) {
            EXPECT_EQ(bagno101, u"L9"_s);
            EXPECT_EQ(testoPezza(102, u"KQ02_BAGNO"_s), u"L9"_s);
            EXPECT_EQ(bagno105, u"L9"_s);
            EXPECT_EQ(f.ultimoEsito().modificate, 3);
            // The same list takes a second field straight after: its own write is no clash.
            prompt.answer(Answer::Yes);
            prompt.answer(Answer::No);
            valore = u"4"_s;
            f.assegna(7, valore);
            EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"4"_s);
            EXPECT_EQ(testoPezza(105, u"KQ02_CASSA"_s), u"4"_s);
            continue;
        }
        EXPECT_EQ(bagno101, u"B1"_s);
        EXPECT_EQ(bagno105, u"B5"_s);
        EXPECT_NE(NullInTesto(colonnaPezza(102, u"KQ02_BAGNO"_s)), u"L9"_s);
        ASSERT_GE(prompt.shown.size(), 2);
        const QString detto = prompt.shown[1].text;
        EXPECT_TRUE(detto.startsWith(c.messaggio)) << detto.toStdString();
        EXPECT_TRUE(detto.contains(c.dettaglio)) << detto.toStdString();
        EXPECT_EQ(prompt.shown[1].icon, Icon::Warning);
        EXPECT_EQ(prompt.shown.size(), 2); // no reprint question after a refusal
        // Told, the user assigns again: a piece stored since now stands in
        // the list as stored and takes the value; one gone refuses again.
        const bool salvata = c.messaggio.contains(u"salvata"_s);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::No);
        f.assegna(0, valore);
        EXPECT_EQ(testoPezza(101, u"KQ02_BAGNO"_s), salvata ? u"L9"_s : u"B1"_s);
        EXPECT_EQ(testoPezza(105, u"KQ02_BAGNO"_s), salvata ? u"L9"_s : u"B5"_s);
    }
}

TEST_P(StrumentiModificaTest, FilterOfEveryPieceFollowsTheTypedCustomerAndOrder)
{
    const struct {
        QString cliente, dispo;
        int aggiunte; // -1: the read failed, nothing listed
        // The pieces whose work order's code cannot be read: SQLite meets
        // one only at its step, where the walk ends as after the last piece.
        const char *guaste = nullptr;
    } casi[] = {
        {u""_s, u""_s, 3}, {u"0"_s, u""_s, 3}, {u"abc"_s, u""_s, 3}, {u"13"_s, u""_s, 1},
        {u""_s, u"24000001"_s, 2}, {u"13"_s, u"24000001"_s, 0}, {u"12"_s, u" 24000001 "_s, 2},
        {u""_s, u""_s, -1, "KQ02_NUM_PEZZA = 102"}, {u"12"_s, u""_s, -1, "KQ02_NUM_PEZZA = 102"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString() + "/" + c.dispo.toStdString() + (c.guaste ? " guaste" : ""));
        std::optional<test::RigaGuasta> guasta;
        if (c.guaste)
            guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(c.guaste), true);
        ModificaDatiPezza f(conn());
        QString errore;
        EXPECT_EQ(f.aggiungiTutte(c.cliente, c.dispo, &errore), c.aggiunte);
        EXPECT_EQ(errore.isEmpty(), c.aggiunte >= 0) << errore.toStdString();
        if (c.aggiunte < 0) {
            EXPECT_EQ(f.righe().size(), 1); // the header alone
        }
    }
    // A customer code typed on the work order with blanks or a leading zero
    // is still that customer's number.
    for (const char *codice : {"14 ", " 14", "014"}) {
        SCOPED_TRACE(codice);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '24000009'"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '24000009'"_s);
        scheda(u"24000009"_s, {{u"KQ01_CLIENTE"_s, QString::fromLatin1(codice)}});
        pezza(u"24000009"_s, 1, 909);
        ModificaDatiPezza f(conn());
        EXPECT_EQ(f.aggiungiTutte(u"14"_s, {}), 1);
    }
    // A work order an importer stored with a blank after its code, on its
    // pieces too, typed as its code.
    scheda(u"2400008 "_s);
    pezza(u"2400008 "_s, 1, 908);
    ModificaDatiPezza f(conn());
    EXPECT_EQ(f.aggiungiTutte({}, u"2400008"_s), 1);
    // The blank on one side only, the work order's or its piece's: the
    // piece is still of its work order's customer, found by it and listed
    // with it.
    const struct {
        const char *dispo, *pezza, *cliente;
        int numero;
    } unLato[] = {{"2400006", "2400006 ", "16", 906}, {"2400007 ", "2400007", "17", 907}};
    for (const auto &c : unLato) {
        SCOPED_TRACE(c.pezza);
        scheda(QString::fromLatin1(c.dispo), {{u"KQ01_CLIENTE"_s, QString::fromLatin1(c.cliente)}});
        pezza(QString::fromLatin1(c.pezza), 1, c.numero);
        ModificaDatiPezza g(conn());
        ASSERT_EQ(g.aggiungiTutte(QString::fromLatin1(c.cliente), {}), 1);
        EXPECT_EQ(g.righe().last().mid(20, 5).trimmed(), QString::fromLatin1(c.cliente));
    }
}

TEST_P(StrumentiModificaTest, QuickEditByScanAndByWorkOrder)
{
    ModificaRapida s(conn(), ModificaRapida::Modo::Scansione);
    EXPECT_TRUE(s.leggiPezza(u"101"_s));
    EXPECT_FALSE(s.leggiPezza(u"4711"_s));
    EXPECT_EQ(prompt.lastMessage(), u"PEZZA INESISTENTE"_s);
    EXPECT_TRUE(prompt.shown.last().icon == Icon::None); // a plain OK box
    EXPECT_EQ(prompt.shown.last().title, QString());
    EXPECT_TRUE(s.leggiPezza(u"103"_s));
    EXPECT_EQ(s.righe().first(), u"101         24000001        mt.   1.234,00"_s);

    EXPECT_FALSE(s.esegui(4, u"abc"_s));
    EXPECT_EQ(prompt.lastMessage(), u"Il valore del campo \"alt.utile\" non è un numero valido"_s);
    EXPECT_EQ(testoPezza(101, u"KQ02_ALTEZZA_P"_s), u"140"_s);

    prompt.answer(Answer::Yes);
    EXPECT_TRUE(s.esegui(4, u"1500"_s));
    EXPECT_EQ(prompt.messages().mid(prompt.messages().size() - 2),
              (QStringList{u"Assegno il valore 1500 al calmpo alt.utile di tutte le pezze?"_s,
                           u"Modifica completata"_s}));
    for (const auto &s : prompt.shown.mid(prompt.shown.size() - 2)) // plain boxes under the program's title
        EXPECT_TRUE(s.icon == Icon::None && s.title.isEmpty()) << s.text.toStdString();
    EXPECT_EQ(testoPezza(101, u"KQ02_ALTEZZA_P"_s), u"150"_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_ALTEZZA_P"_s), u"150"_s);
    EXPECT_EQ(testoPezza(101, u"KQ02_ALTTOTRIL"_s), u""_s);
    // A piece gone since it was scanned refuses the run, naming it; the
    // piece the list wrote itself is no clash, and stays as written.
    sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 103"_s);
    prompt.answer(Answer::Yes);
    EXPECT_FALSE(s.esegui(4, u"140"_s));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza 1 della dispo 24000002 aperta qui non è più in archivio"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    EXPECT_EQ(testoPezza(101, u"KQ02_ALTEZZA_P"_s), u"150"_s);

    ModificaRapida d(conn(), ModificaRapida::Modo::Dispo);
    ASSERT_TRUE(d.caricaDispo(u"24000001"_s));
    EXPECT_EQ(d.righe(), (QStringList{u"pezza      sc bag  metri    "_s, u"000000101   1  B1 1.234,0"_s,
                                      u"000000102   2       55,00"_s}));
    d.selezionaTutto(false);
    d.seleziona(0, true); // the heading is never a piece
    d.seleziona(2, true);
    // A station's save of the piece since the list was read refuses the
    // grade, saying what it changed; the list read again takes it.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'ST' WHERE KQ02_NUM_PEZZA = 102"_s);
    prompt.answer(Answer::Yes);
    EXPECT_FALSE(d.esegui(1, u"3"_s));
    EXPECT_TRUE(prompt.lastMessage().contains(u"bagno: qui \"\", registrato \"ST\""_s, Qt::CaseInsensitive))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(testoPezza(102, u"KQ02_SCELTA"_s), u"2"_s);
    ASSERT_TRUE(d.caricaDispo(u"24000001"_s));
    d.selezionaTutto(false);
    d.seleziona(2, true);
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(d.esegui(1, u"3"_s));
    EXPECT_EQ(d.ultimoEsito().modificate, 1);
    EXPECT_EQ(testoPezza(101, u"KQ02_SCELTA"_s), u"1"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_SCELTA"_s), u"3"_s);
}

// A failed read is told as such: "PEZZA INESISTENTE" would send the operator
// looking for a piece that is there.
// A work order kept under both spellings of its number is two work orders:
// "tutte le pezze" of one, typed or chosen, takes its own pieces.
TEST_P(StrumentiModificaTest, EveryPieceOfOneSpellingIsItsOwn)
{
    scheda(u"2400003"_s, {{u"KQ01_CLIENTE"_s, u"31"_s}});
    pezza(u"2400003"_s, 1, 131);
    scheda(u"2400003 "_s, {{u"KQ01_CLIENTE"_s, u"32"_s}});
    pezza(u"2400003 "_s, 1, 132);
    pezza(u"2400003 "_s, 2, 133);
    const struct {
        QString dispo;
        QStringList righe;
    } casi[] = {
        {u"2400003"_s, {u"131       2400003   31   "_s}},
        {u"2400003 "_s, {u"132       2400003   32   "_s, u"133       2400003   32   "_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString() + "|");
        ModificaDatiPezza f(conn());
        EXPECT_EQ(f.aggiungiTutte({}, c.dispo), c.righe.size());
        EXPECT_EQ(f.righe(), QStringList{ModificaDatiPezza::intestazione()} + c.righe);
    }
}

TEST_P(StrumentiModificaTest, QuickEditScanThatCannotReadSaysSo)
{
    sql(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_MT_LORDI TO KQ02_MT_ALTRO"_s);
    ModificaRapida s(conn(), ModificaRapida::Modo::Scansione);
    EXPECT_FALSE(s.leggiPezza(u"101"_s));
    sql(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_MT_ALTRO TO KQ02_MT_LORDI"_s);
    EXPECT_TRUE(s.righe().isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura della pezza non riuscita. ("_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
}

// The dye-lot form too: a piece that cannot be read is not passed over as
// one that is not there, scanned or added with every piece of a customer.
TEST_P(StrumentiModificaTest, DyeLotFormScanThatCannotReadSaysSo)
{
    ModificaDatiPezza f(conn());
    sql(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_BAGNO TO KQ02_BAGNO_ALTRO"_s);
    EXPECT_FALSE(f.aggiungiPezza(u"101"_s));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura della pezza non riuscita. ("_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    const auto messaggi = prompt.shown.size();
    QString errore;
    EXPECT_EQ(f.aggiungiTutte(u"12"_s, u""_s, &errore), -1);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(prompt.shown.size(), messaggi); // the form tells it, once
    sql(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_BAGNO_ALTRO TO KQ02_BAGNO"_s);
    EXPECT_EQ(f.righe(), QStringList{ModificaDatiPezza::intestazione()});
}

// An importer may leave a blank after the work order's code, on its pieces too.
TEST_P(StrumentiModificaTest, QuickEditListsTheWorkOrderStoredWithABlank)
{
    scheda(u"2400005 "_s);
    pezza(u"2400005 "_s, 1, 105, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
    ModificaRapida d(conn(), ModificaRapida::Modo::Dispo);
    ASSERT_TRUE(d.caricaDispo(u"2400005"_s));
    EXPECT_EQ(d.righe(), (QStringList{u"pezza      sc bag  metri    "_s, u"000000105   1       10,00"_s}));
}

// A piece of a work order kept under both spellings of its number (two
// work orders) is one piece: scanned, it goes in the list once, with the
// customer of its own work order.
TEST_P(StrumentiModificaTest, APieceOfBothSpellingsIsScannedAsOnePiece)
{
    scheda(u"2400007"_s, {{u"KQ01_CLIENTE"_s, u"71"_s}});
    pezza(u"2400007"_s, 1, 171, {{u"KQ02_BAGNO"_s, u"L1"_s}});
    scheda(u"2400007 "_s, {{u"KQ01_CLIENTE"_s, u"72"_s}});
    pezza(u"2400007 "_s, 1, 181, {{u"KQ02_BAGNO"_s, u"L2"_s}});
    const struct {
        QString numero, riga;
    } casi[] = {
        {u"171"_s, u"171       2400007   71   L1"_s},
        {u"181"_s, u"181       2400007   72   L2"_s},
    };
    for (const auto &c : casi) {
        ModificaDatiPezza f(conn());
        EXPECT_TRUE(f.aggiungiPezza(c.numero)) << c.numero.toStdString();
        EXPECT_EQ(f.righe(), (QStringList{ModificaDatiPezza::intestazione(), c.riga}));
        ModificaRapida r(conn(), ModificaRapida::Modo::Scansione);
        EXPECT_TRUE(r.leggiPezza(c.numero));
        EXPECT_EQ(r.righe().size(), 1);
    }
}

// A work order kept under both spellings of its number is two work orders:
// each lists, and is given the field on, its own pieces.
TEST_P(StrumentiModificaTest, QuickEditOfBothSpellingsTakesEachOnesOwnPieces)
{
    scheda(u"2400007"_s);
    pezza(u"2400007"_s, 1, 171, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
    scheda(u"2400007 "_s);
    pezza(u"2400007 "_s, 1, 181, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
    const struct {
        const char *nome;
        QString dispo;
        QString riga;
        int scritta, altra;
    } casi[] = {
        {"with the blank", u"2400007 "_s, u"000000181   1       20,00"_s, 181, 171},
        {"without", u"2400007"_s, u"000000171   1       10,00"_s, 171, 181},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1 WHERE KQ02_NUM_PEZZA IN (171, 181)"_s);
        ModificaRapida d(conn(), ModificaRapida::Modo::Dispo);
        ASSERT_TRUE(d.caricaDispo(c.dispo));
        EXPECT_EQ(d.righe(), (QStringList{u"pezza      sc bag  metri    "_s, c.riga}));
        prompt.answer(Answer::Yes);
        EXPECT_TRUE(d.esegui(1, u"2"_s));
        EXPECT_EQ(testoPezza(c.scritta, u"KQ02_SCELTA"_s), u"2"_s);
        EXPECT_EQ(testoPezza(c.altra, u"KQ02_SCELTA"_s), u"1"_s);
    }
}

TEST_P(StrumentiModificaTest, QuickEditOfAnEmptyListAsksAndWritesNothing)
{
    const struct {
        const char *nome;
        ModificaRapida::Modo modo;
        QString fine;
    } casi[] = {
        {"nothing scanned", ModificaRapida::Modo::Scansione, u" di tutte le pezze?"_s},
        {"a work order without pieces: the heading alone", ModificaRapida::Modo::Dispo,
         u" di tutte le pezze selezionate?"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ModificaRapida m(conn(), c.modo);
        if (c.modo == ModificaRapida::Modo::Dispo) {
            ASSERT_TRUE(m.caricaDispo(u"24000009"_s));
            EXPECT_EQ(m.righe(), QStringList{u"pezza      sc bag  metri    "_s});
            m.selezionaTutto(true);
        }
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        EXPECT_TRUE(m.esegui(0, u"ZZ"_s));
        EXPECT_EQ(prompt.messages(),
                  (QStringList{u"Assegno il valore ZZ al calmpo bagno"_s + c.fine, u"Modifica completata"_s}));
        EXPECT_EQ(m.ultimoEsito().modificate, 0);
        for (const int pezza : {101, 102, 103})
            EXPECT_NE(testoPezza(pezza, u"KQ02_BAGNO"_s), u"ZZ"_s) << pezza;
    }
}

// The note as the piece keeps it everywhere else: its codes spelled out in
// the copy the office list, the searches and the exports read.
TEST_P(StrumentiModificaTest, AQuickNoteKeepsItsSpelledOutCopy)
{
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"ABC"_s}, {u"KQ15_DESC0"_s, u"Macchia"_s}});
    const struct {
        const char *nome;
        QString nota;
        bool leggibili;     // the comments' table can be read
        QString commento;   // KQ02_COMMENTO afterwards
        QString commento2;  // KQ02_COMMENTO2 afterwards
    } casi[] = {
        {"plain note", u"nota semplice"_s, true, u"nota semplice"_s, u"nota semplice"_s},
        {"note with a code", u"*ABClieve"_s, true, u"*ABClieve"_s, u"Macchia lieve"_s},
        {"blanks only", u"   "_s, true, u""_s, u""_s},
        {"comments unreadable: nothing written", u"*ABC"_s, false, u"vecchia"_s, u"vecchia"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'vecchia', KQ02_COMMENTO2 = 'vecchia'"_s);
        ModificaRapida s(conn(), ModificaRapida::Modo::Scansione);
        ASSERT_TRUE(s.leggiPezza(u"101"_s));
        if (!c.leggibili)
            sql(u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ15_ALTROVE"_s);
        prompt.answer(Answer::Yes);
        EXPECT_EQ(s.esegui(2, c.nota), c.leggibili);
        if (!c.leggibili) {
            sql(u"ALTER TABLE KQ15_ALTROVE RENAME TO KQ15_COMMENTI"_s);
            EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
        }
        EXPECT_EQ(testoPezza(101, u"KQ02_COMMENTO"_s), c.commento);
        EXPECT_EQ(testoPezza(101, u"KQ02_COMMENTO2"_s), c.commento2);
        EXPECT_EQ(testoPezza(102, u"KQ02_COMMENTO2"_s), u"vecchia"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiModificaTest);

} // namespace
} // namespace tz
