// The origin pieces: their listings, declared metres and remaining metres.
#include "station/pezza/pezzadbtest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::kPezzaDispo;
using test::PezzaDbTest;

// --- origin pieces -------------------------------------------------------------

TEST_P(PezzaDbTest, OriginListingsRunOnTheEngine)
{
    conNorma();
    QString record(260, u'0');
    record.replace(105, 10, u"FORN000001"_s);
    record.replace(153, 9, u"000012345"_s);
    record.replace(41, 7, u"0012345"_s);
    record.replace(244, 6, u"001250"_s);
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"A12"_s},
                                    {u"KQ21_METRI"_s, *Amount::fromDecimalString(u"1234.5")},
                                    {u"KQ21_ORIGINE"_s, record}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600099"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUMPEZCLI"_s, u"A12"_s}, {u"KQ02_MT_LORDI"_s, Amount(30)}});
    struct Caso {
        QString psp;
        QString colonna;
        QString atteso;
    };
    const QList<Caso> casi = {
        {u"K&V"_s, u"PezzaForn"_s, u"FORN000001"_s},
        {u"K&V"_s, u"MtDic"_s, u"12"_s},
        {u"Bxn"_s, u"MetriDic"_s, u"00123,45"_s},
        {u"Bxn"_s, u"MtVisitati"_s, u"30"_s},
        {u"OBQ"_s, u"METRI"_s, u"0012,50"_s},
        {u"VLK"_s, u"METRI"_s, u"1234,5"_s},
        {u""_s, u"MetriDic"_s, u"1234,5"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE((k.psp + u' ' + k.colonna).toStdString());
        const RicercaOrigine r = ricercaOrigine(kPezzaDispo, k.psp, false, false, true, engine());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT "_s + r.richiesta.pSelect + u" WHERE "_s + r.richiesta.pWhere + u" ORDER BY "_s
                               + r.richiesta.pOrder,
                           r.richiesta.pParametri))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(u"NumeroPezza"_s)), u"A12"_s);
        EXPECT_EQ(NullInTesto(q.value(k.colonna)), k.atteso);
        if (r.lista == ListaOrigine::Predefinita) {
            const QString ritorno = NullInTesto(q.value(u"Ritorno"_s));
            EXPECT_EQ(ritorno.left(53), u"A12"_s + QString(50, u' '));
            EXPECT_EQ(NullInValuta(DbValue(ritorno.mid(53).replace(u'.', u','))), *Amount::fromDecimalString(u"1234.5"));
        }
    }
    // After a choice: the "OBQ" metres normalised; the dialog's default
    // listing split into number and metres.
    EXPECT_EQ(metriOrigine(ListaOrigine::OBQ, kPezzaDispo, u" A12"_s), u"12,5"_s);
    dialoghi.scegli(u"A12"_s + QString(50, u' ') + u"1234.50"_s);
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    s.ricercaOrigine();
    EXPECT_EQ(d.campo0, u"A12"_s);
    EXPECT_EQ(d.campo1, u"1234,50"_s);
    EXPECT_FALSE(d.campo1Bloccato);

    // The station's own search: field 24; cancelled, nothing.
    dialoghi.scegli(u"A12"_s);
    EXPECT_TRUE(trovaPezzaOrigine(c, schermo));
    EXPECT_EQ(campi.testo(24), u"A12"_s);
    EXPECT_FALSE(trovaPezzaOrigine(c, schermo));
    EXPECT_EQ(campi.testo(24), u"A12"_s);
    campi.imposta(24, u" "_s);
    dialoghi.scegli(u"A12   "_s);
    EXPECT_TRUE(trovaPezzaOrigine(c, schermo));
    EXPECT_EQ(campi.testo(24), u"A12"_s);

    // The number stored with the customer's blanks: the pieces inspected
    // from it, which carry it trimmed, still count.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = 'A12   '"_s, {}, conn()));
    const RicercaOrigine bxn = ricercaOrigine(kPezzaDispo, u"Bxn"_s, false, false, true, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT "_s + bxn.richiesta.pSelect + u" WHERE "_s + bxn.richiesta.pWhere, bxn.richiesta.pParametri))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(u"MtVisitati"_s)), u"30"_s);
    EXPECT_EQ(metriOrigine(ListaOrigine::VLK, kPezzaDispo, u"A12"_s), u"1234,5"_s);

    // Stored by an importer under the work order's number with a blank
    // after it: listed and read all the same.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = ?"_s, {kPezzaDispo + u' '}, conn()));
    const RicercaOrigine semplice = ricercaOrigine(kPezzaDispo, u""_s, false, false, false, engine());
    Query sq(conn());
    ASSERT_TRUE(sq.exec(u"SELECT "_s + semplice.richiesta.pSelect + u" WHERE "_s + semplice.richiesta.pWhere,
                        semplice.richiesta.pParametri))
        << sq.lastError().toStdString();
    EXPECT_TRUE(sq.next());
    EXPECT_EQ(metriOrigine(ListaOrigine::VLK, kPezzaDispo, u"A12"_s), u"1234,5"_s);

    // But with a work order of its own under that spelling they are that
    // one's: neither listed nor read for this one, and listed and read for
    // it.
    scheda(kPezzaDispo + u' ', u"C"_s, u"15"_s, u"N1"_s);
    for (const QString &dispoCercata : {kPezzaDispo, kPezzaDispo + u' '}) {
        SCOPED_TRACE(("'" + dispoCercata + "'").toStdString());
        const bool propria = dispoCercata != kPezzaDispo;
        const RicercaOrigine r = ricercaOrigine(dispoCercata, u""_s, false, false, false, engine());
        Query gq(conn());
        ASSERT_TRUE(
            gq.exec(u"SELECT "_s + r.richiesta.pSelect + u" WHERE "_s + r.richiesta.pWhere, r.richiesta.pParametri))
            << gq.lastError().toStdString();
        EXPECT_EQ(gq.next(), propria);
        EXPECT_EQ(metriOrigine(ListaOrigine::VLK, dispoCercata, u"A12"_s), propria ? u"1234,5"_s : QString());
    }
}

// The "K&V" listing reads its declared metres from digits alone: a field of
// blanks, letters or a record too short shows nothing, on either engine,
// and the listing still opens.
TEST_P(PezzaDbTest, KvDeclaredMetresShowOnlyFromDigits)
{
    conNorma();
    struct Caso {
        QString numero;
        QString campo; // characters 154 to 162 of the record; empty: the record ends before them
        QString atteso;
    };
    const QList<Caso> casi = {
        {u"A1"_s, u"000012345"_s, u"12"_s},
        {u"A2"_s, u"   12999 "_s, u"12"_s},
        {u"A3"_s, u"0001A2345"_s, u""_s},
        {u"A4"_s, u"         "_s, u""_s},
        {u"A5"_s, u""_s, u""_s},
    };
    for (const Caso &k : casi) {
        QString record(153, u'0');
        record += k.campo;
        scrivi(u"KQ21_PEZZEORIGINE"_s,
               {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo}, {u"KQ21_NUMPEZCLI_KQ02"_s, k.numero}, {u"KQ21_ORIGINE"_s, record}});
    }
    const RicercaOrigine r = ricercaOrigine(kPezzaDispo, u"K&V"_s, false, false, true, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT "_s + r.richiesta.pSelect + u" WHERE "_s + r.richiesta.pWhere + u" ORDER BY "_s
                           + r.richiesta.pOrder,
                       r.richiesta.pParametri))
        << q.lastError().toStdString();
    QMap<QString, QString> letti;
    while (q.next())
        letti.insert(NullInTesto(q.value(u"NumeroPezza"_s)), NullInTesto(q.value(u"MtDic"_s)));
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.numero.toStdString());
        EXPECT_EQ(letti.value(k.numero, u"(assente)"_s), k.atteso);
    }
}

// In the piece choice the metres of a "VLK" or "OBQ" origin fill the
// declared metres and lock them; a cancelled search leaves text and lock.
TEST_P(PezzaDbTest, OriginMetresLockTheDeclaredMetresOnlyAfterAChoice)
{
    QString record(260, u'0');
    record.replace(244, 6, u"001250"_s);
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"A12"_s},
                                    {u"KQ21_METRI"_s, *Amount::fromDecimalString(u"1234.5")},
                                    {u"KQ21_ORIGINE"_s, record}});
    const struct {
        const char *psp;
        std::optional<QString> scelta; // nullopt: cancelled
        const char *campo0, *campo1;
        bool bloccato;
        bool illeggibile = false; // the origin pieces cannot be read once chosen
    } casi[] = {
        {"VLK", u"A12"_s, "A12", "1234,5", true},
        {"OBQ", u"A12"_s, "A12", "12,5", true},
        {"VLK", std::nullopt, "", "7", false},
        {"K&V", u"A12"_s, "A12", "7", false},
        // The default listing hands back the number, 50 blanks and the
        // announced metres; announced without metres, the number alone
        // (never with the 50 blanks) and the metres typed stay.
        {"", u"A12"_s + QString(50, u' ') + u"1234.50"_s, "A12", "1234,50", false},
        {"", u"A12"_s + QString(50, u' '), "A12", "7", false},
        // A number an importer stored with the customer's blanks goes in as
        // the number: the piece keeps it trimmed, as the station writes it.
        {"K&V", u"A12   "_s, "A12", "7", false},
        // Metres that could not be read are not an empty field locked
        // against typing: the metres typed stay, open, with the database's message.
        {"VLK", u"A12"_s, "A12", "7", false, true},
        {"OBQ", u"A12"_s, "A12", "7", false, true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(std::string(k.psp) + (k.scelta ? " chosen" : " cancelled") + (k.illeggibile ? ", unreadable" : ""));
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, QString::fromLatin1(k.psp)}});
        if (k.scelta)
            dialoghi.scegli(*k.scelta);
        DatiSceltaPezza d;
        d.campo1 = u"7"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        const int messaggi = prompt.messages().size();
        if (k.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ21_ALTROVE"_s));
        }
        s.ricercaOrigine();
        if (k.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s));
            ASSERT_EQ(prompt.messages().size(), messaggi + 1);
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere i metri della pezza di origine. ("_s))
                << prompt.lastMessage().toStdString();
        } else {
            EXPECT_EQ(prompt.messages().size(), messaggi);
        }
        EXPECT_EQ(d.campo0, QString::fromLatin1(k.campo0));
        EXPECT_EQ(d.campo1, QString::fromLatin1(k.campo1));
        EXPECT_EQ(d.campo1Bloccato, k.bloccato);
    }
}

// A customer number announced twice: the metres after a choice are those
// of the first announcement, the origin piece the confirmation checks and
// reserves, whatever order the rows lie in after a reservation is written.
TEST_P(PezzaDbTest, OriginMetresAreThoseOfTheRowReserved)
{
    for (int metri : {100, 200}) {
        QString record(260, u'0');
        record.replace(244, 6, u"%1"_s.arg(metri * 100, 6, 10, QChar(u'0')));
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, u"A12"_s},
                                        {u"KQ21_METRI"_s, Amount(metri)},
                                        {u"KQ21_ORIGINE"_s, record}});
    }
    ASSERT_EQ(prenotaOrigine(kPezzaDispo, u"A12"_s, u"7"_s, std::nullopt, {}).esito, EsitoPrenotazione::Prenotata);
    ASSERT_EQ(NullInTesto(valore(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE KQ21_METRI = 100"_s)), u"7"_s);
    const struct {
        ListaOrigine lista;
        const char *metri;
    } casi[] = {{ListaOrigine::VLK, "100"}, {ListaOrigine::OBQ, "100"}};
    for (const auto &k : casi) {
        SCOPED_TRACE(int(k.lista));
        EXPECT_EQ(metriOrigine(k.lista, kPezzaDispo, u"A12"_s), QString::fromLatin1(k.metri));
    }
}

// Metres locked by the choice of a "VLK" origin piece are that piece's:
// a piece confirmed under another number never takes them as its declared
// metres. The confirmation refuses, opening the metres to typing; the same
// number, in other letters or with blanks, is the same origin piece.
TEST_P(PezzaDbTest, LockedMetresGoOnlyWithTheirOriginPiece)
{
    conNorma({{u"KQ11_PSP"_s, u"VLK"_s}});
    origine(u"A12"_s, {}, 120);
    origine(u"B7"_s, {}, 80);
    const struct {
        const char *numero; // field 0 when "Conferma" is pressed
        bool confermata;
    } casi[] = {{"A12", true}, {" a12 ", true}, {"B7", false}, {"", false}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.numero);
        stato.FrmNascosto = StatoPezza::Nessuno;
        schermo.lblmt = u"---"_s;
        dialoghi.scegli(u"A12"_s);
        DatiSceltaPezza d;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        s.ricercaOrigine();
        ASSERT_TRUE(d.campo1Bloccato);
        ASSERT_EQ(d.campo1, u"120"_s);
        d.campo0 = QString::fromLatin1(k.numero);
        const qsizetype messaggi = prompt.messages().size();
        EXPECT_EQ(s.conferma(), k.confermata);
        if (k.confermata) {
            EXPECT_EQ(schermo.lblmt, u"120"_s);
            EXPECT_EQ(prompt.messages().size(), messaggi);
        } else {
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
            EXPECT_EQ(schermo.lblmt, u"---"_s);
            ASSERT_EQ(prompt.messages().size(), messaggi + 1);
            EXPECT_FALSE(d.campo1Bloccato);
            EXPECT_TRUE(s.fuocoCampo1);
            EXPECT_EQ(d.campo0, QString::fromLatin1(k.numero));
        }
        EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s, {}, conn());
    }
}

TEST_P(PezzaDbTest, RemainingMetresPanel)
{
    conNorma();
    origine(u"P1"_s, {}, 100);
    pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"P1"_s}, {u"KQ02_MT_LORDI"_s, Amount(30)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600099"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUMPEZCLI"_s, u"P1"_s}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
    const PannelloQvdr p = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue(Amount(1000)));
    EXPECT_EQ(p.txtQVDR1, u"100,00"_s);
    EXPECT_EQ(p.txtQVDR2, u"50,00"_s);
    EXPECT_EQ(p.lblQvdrVisP, u"50,00"_s);
    EXPECT_EQ(p.txtQVDR3, u"50,00"_s);
    EXPECT_EQ(p.lblQVDR1, u"1.000,00"_s);
    EXPECT_EQ(p.lblQVDR2, u"30,00"_s);
    EXPECT_EQ(p.lblQVDR3, u"970,00"_s);
    // A customer piece nobody announced: empty, the difference counting 0.
    const PannelloQvdr vuoto = pannelloQvdr(u"NO"_s, u"2600077"_s, DbValue(Amount(0)));
    EXPECT_EQ(vuoto.txtQVDR1, QString());
    EXPECT_EQ(vuoto.txtQVDR3, u"0,00"_s);
    // A work order without load metres: the load empty, the remainder
    // counting it 0.
    const PannelloQvdr senzaCarico = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue());
    EXPECT_EQ(senzaCarico.lblQVDR1, QString());
    EXPECT_EQ(senzaCarico.lblQVDR2, u"30,00"_s);
    EXPECT_EQ(senzaCarico.lblQVDR3, u"-30,00"_s);
    // Announced metres with more decimals than shown: a half cent goes up.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"P2"_s},
                                    {u"KQ21_METRI"_s, Amount::fromRaw(101250)}});
    const PannelloQvdr mezzo = pannelloQvdr(u"P2"_s, kPezzaDispo, DbValue(Amount::fromRaw(10001250)));
    EXPECT_EQ(mezzo.txtQVDR1, u"10,13"_s);
    // Never inspected: nothing inspected shown, the remainder all of it.
    EXPECT_EQ(mezzo.txtQVDR2, QString());
    EXPECT_EQ(mezzo.lblQvdrVisP, QString());
    EXPECT_EQ(mezzo.txtQVDR3, u"10,13"_s);
    EXPECT_EQ(mezzo.lblQVDR1, u"1.000,13"_s);

    // A number announced with the blanks of the customer's record is the
    // number read.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"P3   "_s},
                                    {u"KQ21_METRI"_s, Amount(40)}});
    const PannelloQvdr bianchi = pannelloQvdr(u"P3"_s, kPezzaDispo, DbValue(Amount(1000)));
    EXPECT_EQ(bianchi.txtQVDR1, u"40,00"_s);
    EXPECT_EQ(bianchi.txtQVDR3, u"40,00"_s);

    // The work order's pieces stored with the blank an importer leaves after
    // its number are inspected metres of the work order too.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo + u' '}, {u"KQ02_COD_PROG"_s, Amount(2)},
                             {u"KQ02_NUMPEZCLI"_s, u"P9"_s}, {u"KQ02_MT_LORDI"_s, Amount(5)}});
    const PannelloQvdr conBianco = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue(Amount(1000)));
    EXPECT_EQ(conBianco.lblQVDR2, u"35,00"_s);
    EXPECT_EQ(conBianco.lblQVDR3, u"965,00"_s);

    // The pieces cannot be read: what they were to give, and the remainders
    // taken from it, are left empty, not shown as if none were inspected.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
    const PannelloQvdr illeggibile = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue(Amount(1000)));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(illeggibile.txtQVDR1, u"100,00"_s);
    EXPECT_EQ(illeggibile.txtQVDR2, QString());
    EXPECT_EQ(illeggibile.txtQVDR3, QString());
    EXPECT_EQ(illeggibile.lblQVDR1, u"1.000,00"_s);
    EXPECT_EQ(illeggibile.lblQVDR2, QString());
    EXPECT_EQ(illeggibile.lblQVDR3, QString());
    // ... and stay so as the metres move: the sums are marked unread.
    EXPECT_TRUE(illeggibile.visitatiPezzaIgnoti);
    EXPECT_TRUE(illeggibile.visitatiDispoIgnoti);
    EXPECT_FALSE(illeggibile.dichiaratiIgnoti);
    EXPECT_FALSE(conBianco.visitatiPezzaIgnoti || conBianco.visitatiDispoIgnoti || conBianco.dichiaratiIgnoti);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ21_ALTROVE"_s));
    const PannelloQvdr senzaOrigini = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue(Amount(1000)));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s));
    EXPECT_TRUE(senzaOrigini.dichiaratiIgnoti);
    EXPECT_EQ(senzaOrigini.txtQVDR3, QString());
    EXPECT_EQ(senzaOrigini.lblQVDR3, u"965,00"_s);
}

} // namespace
} // namespace tz
