#include "campitest.h"
#include "../stationtest.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "station/campi/ricalcolopeso.h"
#include "station/campi/frmnumpos.h"
#include "station/campi/pezzacliente.h"
#include "station/campi/tasticampi.h"
#include "station/pezza/trovapezza.h"

#include <QDir>
#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class CampiDbTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationCampi);
        norma(u"NW"_s, {{u"KQ11_PSP"_s, u"WYK"_s}});
        norma(u"NX"_s, {{u"KQ11_PSP"_s, u"XXX"_s}});
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"NW"_s); // 100 m loaded
        scheda(u"2600002"_s, u"A"_s, u"15"_s, u"NX"_s);
        origine(u"CP100"_s, u"2600001"_s, 1000);
        origine(u"CP200"_s, u"2600002"_s, 300);
        origine(u"CP300"_s, u"2600001"_s, 250);
        pezza(u"2600001"_s, 1, u"CP100"_s, 150);
        pezza(u"2600001"_s, 2, u"CP100"_s, 250);
        pezza(u"2600001"_s, 3, u"ALTRA"_s, 100);
    }
    void origine(const QString &numero, const QString &dispo, int metri)
    {
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_NUMPEZCLI_KQ02"_s, numero},
                                       {u"KQ21_DISPNUM_KQ01"_s, dispo},
                                       {u"KQ21_METRI"_s, Amount(metri)}});
    }
    void pezza(const QString &dispo, int prog, const QString &numPezCli, int metri, const RecordValues &altri = {})
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                          {u"KQ02_COD_PROG"_s, Amount(prog)},
                          {u"KQ02_NUMPEZCLI"_s, numPezCli},
                          {u"KQ02_MT_LORDI"_s, Amount(metri)}};
        v += altri;
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    void difetto(int prog, const QString &codice, const QString &dim, const char *da, const char *a)
    {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ03_COD_PROG"_s, Amount(prog)},
                                  {u"KQ03_DIFETTO_KQ08"_s, codice},
                                  {u"KQ03_DIMENSIONE"_s, dim},
                                  {u"KQ03_DA_METRI"_s, *Amount::fromDecimalString(QString::fromLatin1(da))},
                                  {u"KQ03_A_METRI"_s, *Amount::fromDecimalString(QString::fromLatin1(a))}});
    }
    // (from, to) of the defect rows of a piece, by code and start.
    QList<std::pair<QString, QString>> posizioni(int prog)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = ? "
                           u"ORDER BY KQ03_ID"_s,
                           {Amount(prog)}));
        QList<std::pair<QString, QString>> out;
        while (q.next())
            out.append({NullInTesto(q.value(0)), NullInTesto(q.value(1))});
        return out;
    }

    // The station holding the stored piece as it loaded it.
    void caricaPezza(test::CampiStazioneFinta &f, int prog, const QString &dispo = {})
    {
        QHash<QString, DbValue> riga;
        {
            Query l(conn());
            ASSERT_TRUE(dispo.isEmpty()
                            ? l.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog)})
                            : l.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ? AND KQ02_COD_NUMERO_KQ01 = ?"_s,
                                     {Amount(prog), dispo}));
            ASSERT_TRUE(l.next());
            for (int i = 0; i < l.columnCount(); ++i)
                riga.insert(l.columnName(i).toUpper(), l.value(i));
        }
        f.campi.caricaRiga(OrigineCampo::Pezza, riga);
        f.campi.imposta(0, u"2600001"_s);
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
};

TEST_P(CampiDbTest, BarcodeFindsTheWorkOrderOfAnAnnouncedPiece)
{
    test::CampiStazioneFinta f(conn());
    TastiCampi tasti(f.c, f.reazioni, f.controlli);

    f.campi.imposta(0, u"hZm"_s);
    prompt.typeIn(u"CP100"_s);
    EsitoTasto e = tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(f.campi.testo(0), u"2600001"_s);
    EXPECT_EQ(e.fuoco, 1);
    EXPECT_EQ(f.statoCampi.lblWyk, u"WYK"_s);
    EXPECT_EQ(f.statoCampi.barcodeNumPezCli, u"CP100"_s);
    EXPECT_EQ(f.statoCampi.barcodeMetri, u"1000"_s);
    EXPECT_EQ(prompt.shown.first().text, u"Leggi barcode"_s);
    // Any key afterwards empties the flag.
    tasti.tasto(1, u'x');
    EXPECT_TRUE(f.statoCampi.lblWyk.isEmpty());

    // The work order naming its norm with the blank an importer leaves.
    scheda(u"2600003"_s, u"A"_s, u"15"_s, u"NW "_s);
    origine(u"CP400"_s, u"2600003"_s, 400);
    f.campi.imposta(0, u"WYK"_s);
    prompt.typeIn(u"CP400"_s);
    tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(f.campi.testo(0), u"2600003"_s) << prompt.lastMessage().toStdString();

    // Announced under a norm of another profile, or cancelled: not valid.
    for (const std::optional<QString> &letto : {std::optional<QString>(u"CP200"_s), std::optional<QString>()}) {
        f.campi.imposta(0, u"WYK"_s);
        prompt.typeIn(letto);
        e = tasti.tasto(0, TastiCampi::Invio);
        EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
        EXPECT_EQ(f.campi.testo(0), u""_s);
        EXPECT_EQ(e.fuoco, 0);
    }
    // The code followed by a digit is a work-order number.
    f.campi.imposta(0, u"WYK1"_s);
    const qsizetype chieste = prompt.shown.size();
    e = tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(prompt.shown.size(), chieste);
    EXPECT_EQ(e.fuoco, 1);
}

TEST_P(CampiDbTest, QvdModeShowsTheMetresOfTheCustomerPieceAndItsWorkOrder)
{
    const auto q = cercaPezzaQvd(u"CP100"_s, conn());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->dispo, u"2600001"_s);
    EXPECT_EQ(q->annunciati, u"1.000,00"_s);
    EXPECT_EQ(q->ispezionati, u"400,00"_s);
    EXPECT_EQ(q->residuo, u"600,00"_s);
    EXPECT_EQ(q->numero, u"CP100"_s);
    EXPECT_EQ(q->caricatiDispo, u"100,00"_s);
    EXPECT_EQ(q->ispezionatiDispo, u"500,00"_s);
    EXPECT_EQ(q->residuoDispo, u"-400,00"_s);

    const auto mai = cercaPezzaQvd(u"CP300"_s, conn());
    ASSERT_TRUE(mai);
    EXPECT_EQ(mai->ispezionati, u""_s);
    EXPECT_EQ(mai->residuo, u"250,00"_s);
    // Metres with more decimals than shown: a half cent goes up, as the
    // panel's format pattern rounds.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_NUMPEZCLI_KQ02"_s, u"CP400"_s},
                                   {u"KQ21_DISPNUM_KQ01"_s, u"2600002"_s},
                                   {u"KQ21_METRI"_s, Amount::fromRaw(101250)}});
    const auto mezzo = cercaPezzaQvd(u"CP400"_s, conn());
    ASSERT_TRUE(mezzo);
    EXPECT_EQ(mezzo->annunciati, u"10,13"_s);
    EXPECT_EQ(mezzo->residuo, u"10,13"_s);

    // Through the key: an unknown number (a work-order number typed) is
    // refused with the panels already filled; a known one gives its order.
    test::CampiStazioneFinta f(conn());
    f.stato.lblqvd = u"O"_s;
    QList<MetriPezzaQvd> mostrati;
    f.c.agganci.mostraQvd = [&](const MetriPezzaQvd &m) { mostrati << m; };
    TastiCampi tasti(f.c, f.reazioni, f.controlli);
    f.campi.imposta(0, u"2600001"_s);
    tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
    EXPECT_EQ(f.campi.testo(0), u""_s);
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].annunciati, u""_s);
    f.campi.imposta(0, u"CP100"_s);
    EXPECT_EQ(tasti.tasto(0, TastiCampi::Invio).fuoco, 1);
    EXPECT_EQ(f.campi.testo(0), u"2600001"_s);
    EXPECT_EQ(mostrati.last().residuo, u"600,00"_s);
    // The piece start labels the next piece with the number read.
    EXPECT_EQ(f.stato.txtQVDR4, u"CP100"_s);
}

// A cancelled or blank scan, or Enter in a blank field 0 of a Qvd station,
// reads no number: it finds nothing, not a piece announced without one.
TEST_P(CampiDbTest, AnEmptyReadingFindsNoAnnouncedPiece)
{
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_NUMPEZCLI_KQ02"_s, u"  "_s},
                                   {u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s},
                                   {u"KQ21_METRI"_s, Amount(5)}});
    test::CampiStazioneFinta f(conn());
    TastiCampi tasti(f.c, f.reazioni, f.controlli);
    for (const std::optional<QString> &letto : {std::optional<QString>(), std::optional<QString>(u" "_s)}) {
        f.campi.imposta(0, u"WYK"_s);
        prompt.typeIn(letto);
        tasti.tasto(0, TastiCampi::Invio);
        EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
        EXPECT_EQ(f.campi.testo(0), u""_s);
        EXPECT_TRUE(f.statoCampi.lblWyk.isEmpty());
    }

    f.stato.lblqvd = u"O"_s;
    QList<MetriPezzaQvd> mostrati;
    f.c.agganci.mostraQvd = [&](const MetriPezzaQvd &m) { mostrati << m; };
    f.campi.imposta(0, u" "_s);
    const EsitoTasto e = tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
    EXPECT_EQ(f.campi.testo(0), u""_s);
    EXPECT_EQ(e.fuoco, 0);
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].annunciati, u""_s);
    EXPECT_EQ(mostrati[0].ispezionati, u""_s);
}

// An importer may store the customer's number with its blanks, and a
// reading may come in another case: the scan still finds the work order
// that announced it, and the panel its announced and inspected metres.
TEST_P(CampiDbTest, AnAnnouncedNumberIsFoundWhateverItsBlanksAndCase)
{
    origine(u"CP500   "_s, u"2600001"_s, 90);
    pezza(u"2600001"_s, 5, u"CP500 "_s, 30);
    pezza(u"2600001"_s, 6, u"CP500"_s, 20);
    struct Caso {
        const char *nome;
        QString letto;
    };
    const QList<Caso> casi = {
        {"as stored", u"CP500   "_s},
        {"without the blanks", u"CP500"_s},
        {"in another case", u"cp500"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const auto b = cercaPezzaBarcode(k.letto, conn());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->dispo, u"2600001"_s);
        EXPECT_EQ(b->metri, u"90"_s);
        const auto q = cercaPezzaQvd(k.letto, conn());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->dispo, u"2600001"_s);
        EXPECT_EQ(q->annunciati, u"90,00"_s);
        EXPECT_EQ(q->ispezionati, u"50,00"_s);
        EXPECT_EQ(q->residuo, u"40,00"_s);
    }
    // The norm's profile stored with the blank an importer leaves after it
    // is the barcode profile all the same.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ11_NORME SET KQ11_PSP = 'WYK ' WHERE KQ11_PSP = 'WYK'"_s, {}, conn()));
    const auto b = cercaPezzaBarcode(u"CP500"_s, conn());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dispo, u"2600001"_s);
}

// An importer may leave a blank after the work order it announces a piece
// under, or after the work order of the pieces it writes: the scan still
// finds the piece under its work order's norm, the panel still shows that
// work order's loaded and inspected metres, and field 0 takes the work
// order itself.
TEST_P(CampiDbTest, AWorkOrderStoredWithABlankAfterItStillShowsItsMetres)
{
    struct Caso {
        const char *nome;
        QString annunciata, pezze;
        // A second work order under "2600003 " (200 m loaded): what is
        // stored under that spelling is that one's.
        bool gemella = false;
        QString caricati = u"100,00"_s, ispezionati = u"30,00"_s, residuo = u"70,00"_s;
    };
    const QList<Caso> casi = {
        {"announced with a blank", u"2600003 "_s, u"2600003"_s},
        {"pieces stored with a blank", u"2600003"_s, u"2600003 "_s},
        {"announced for the twin, pieces of the bare one", u"2600003 "_s, u"2600003"_s, true, u"200,00"_s, u""_s,
         u"200,00"_s},
        {"announced for the bare one, pieces of the twin", u"2600003"_s, u"2600003 "_s, true, u"100,00"_s, u""_s,
         u"100,00"_s},
    };
    scheda(u"2600003"_s, u"A"_s, u"15"_s, u"NW"_s);
    int prog = 10;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600003 '"_s, {}, conn());
        if (k.gemella) {
            scheda(u"2600003 "_s, u"A"_s, u"15"_s, u"NW"_s);
            EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 200 WHERE KQ01_COD_NUMERO_KQ02 = '2600003 '"_s, {},
                      conn());
        }
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'CP700'"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUMPEZCLI = 'CP700'"_s, {}, conn());
        origine(u"CP700"_s, k.annunciata, 90);
        pezza(k.pezze, ++prog, u"CP700"_s, 30);
        // The scan finds it under its work order's norm.
        const auto b = cercaPezzaBarcode(u"CP700"_s, conn());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->dispo, u"2600003"_s);
        EXPECT_EQ(b->metri, u"90"_s);
        const auto q = cercaPezzaQvd(u"CP700"_s, conn());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->dispo, u"2600003"_s);
        EXPECT_EQ(q->caricatiDispo, k.caricati);
        EXPECT_EQ(q->ispezionatiDispo, k.ispezionati);
        EXPECT_EQ(q->residuoDispo, k.residuo);
    }
}

// A customer piece announced in two work orders is found in the one that
// announced it first, on every engine, also after that row was written to.
TEST_P(CampiDbTest, ACustomerPieceAnnouncedTwiceFindsTheFirstAnnouncement)
{
    origine(u"CP900"_s, u"2600002"_s, 70);
    origine(u"CP900"_s, u"2600001"_s, 80);
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_NUMPEZCLI_KQ02"_s, u"CP901"_s},
                                   {u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s},
                                   {u"KQ21_METRI"_s, Amount(10)}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_NUMPEZCLI_KQ02"_s, u"CP901"_s},
                                   {u"KQ21_DISPNUM_KQ01"_s, u"2600002"_s},
                                   {u"KQ21_METRI"_s, Amount(20)}});
    EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '3' WHERE KQ21_NUMPEZCLI_KQ02 IN ('CP900', 'CP901')"_s, {},
              conn());
    EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '4' WHERE KQ21_DISPNUM_KQ01 = '2600002'"_s, {}, conn());
    const auto a = cercaPezzaQvd(u"CP900"_s, conn());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dispo, u"2600002"_s);
    EXPECT_EQ(a->annunciati, u"70,00"_s);
    const auto b = cercaPezzaQvd(u"CP901"_s, conn());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dispo, u"2600001"_s);
    EXPECT_EQ(b->annunciati, u"10,00"_s);
}

// Of a number kept under both spellings, two open work orders, the search
// gives the one chosen as its row stores it: that one is loaded, and its
// piece is the one opened for changes (and stored over by its save), never
// the other's at the same progressive.
TEST_P(CampiDbTest, TheWorkOrderChosenForChangesIsTheOneOpened)
{
    cliente(15);
    scheda(u"2600088"_s, u"A"_s, u"15"_s, u"NW"_s);
    scheda(u"2600088 "_s, u"A"_s, u"15"_s, u"NW"_s);
    pezza(u"2600088"_s, 4, u"SEMPLICE"_s, 10);
    pezza(u"2600088 "_s, 4, u"GEMELLA"_s, 20);
    test::CampiStazioneFinta f(conn());
    QString aperta;
    f.c.agganci.caricaDispo = [&](const QString &chiave) {
        return f.dispo.carica(f.campi.testo(0), {}, chiave) == EsitoCaricamento::Caricata;
    };
    f.c.agganci.caricaPezza = [&](const QString &dispo, Amount n, bool, QString *errore) {
        const std::optional<RecordPezza> r = leggiRigaPezza(dispo, u"KQ02_COD_PROG"_s, n, conn(), errore);
        if (!r || r->isEmpty())
            return false;
        aperta = NullInTesto(valoreRiga(*r, u"KQ02_NUMPEZCLI"_s));
        f.campi.caricaRiga(OrigineCampo::Pezza, *r);
        return true;
    };
    TastiCampi tasti(f.c, f.reazioni, f.controlli);
    const struct {
        QString scelta;
        const char *pezza;
    } casi[] = {{u"2600088"_s, "SEMPLICE"}, {u"2600088 "_s, "GEMELLA"}};
    for (const auto &k : casi) {
        SCOPED_TRACE(("'" + k.scelta + "'").toStdString());
        aperta.clear();
        f.campi.imposta(0, u"S"_s);
        dialoghi.scegli(k.scelta);
        prompt.typeIn(u"4"_s);
        tasti.tasto(0, u'x');
        ASSERT_TRUE(f.dispo.dispo().has_value());
        EXPECT_EQ(f.dispo.dispo()->numero, k.scelta);
        EXPECT_EQ(aperta, QString::fromLatin1(k.pezza));
        EXPECT_EQ(testoComeSalvato(DbValue(f.campi.riga(OrigineCampo::Pezza).value(u"KQ02_COD_NUMERO_KQ01"_s))),
                  k.scelta);
        EXPECT_TRUE(f.statoCampi.modifiche);
    }
}

TEST_P(CampiDbTest, AStoredPieceOpensForChangesWithAnyKey)
{
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.bloccati = {11, 17, 24, 36};
    QStringList fatti;
    f.c.agganci.nascondiPannelloPezza = [&] { fatti << u"pannello"_s; };
    f.c.agganci.caricaDispo = [&](const QString &) {
        fatti << u"dispo "_s + f.campi.testo(0);
        return true;
    };
    f.c.agganci.caricaPezza = [&](const QString &dispo, Amount n, bool generale, QString *errore) {
        fatti << u"pezza %1 %2 %3"_s.arg(dispo, testoDelValore(n), generale ? u"gen"_s : u"prog"_s);
        if (n == Amount(66)) { // the database fails on this one
            *errore = u"disco pieno"_s;
            return false;
        }
        f.campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_MT_LORDI"_s, Amount(150)},
                                                 {u"KQ02_STF1"_s, Amount(3)},
                                                 {u"KQ02_STF10"_s, u"x"_s}});
        return n == Amount(2);
    };
    f.c.agganci.entraInModifica = [&](const QString &metri) { fatti << u"modifiche "_s + metri; };
    TastiCampi tasti(f.c, f.reazioni, f.controlli);

    // "s" and a key that is no Enter opens the search too; cancelled, the
    // key is typed and the focus stays.
    f.campi.imposta(0, u"s"_s);
    const EsitoTasto annullata = tasti.tasto(0, u'2');
    EXPECT_FALSE(annullata.annulla);
    EXPECT_EQ(annullata.fuoco, kFuocoNessuno);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    dialoghi.ricerche.clear();

    // The search cancelled: nothing changed, Enter goes on to the customer.
    EXPECT_EQ(tasti.tasto(0, TastiCampi::Invio).fuoco, 1);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pWhere, u"KQ01_STATO='A'"_s);
    EXPECT_TRUE(f.stato.NoUpdt);
    EXPECT_FALSE(f.statoCampi.modifiche);

    // A work order that is not there.
    dialoghi.scegli(u"2699999"_s);
    EXPECT_EQ(tasti.tasto(0, TastiCampi::Invio).fuoco, 0);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"La scheda richiesta non esiste o risulta chiusa."_s);
    EXPECT_EQ(f.campi.testo(0), u"2699999"_s);

    // A work order an importer stored with the blank after its code, as the
    // search hands it over: it is there, and the piece is asked for.
    scheda(u"2600077 "_s, u"A"_s, u"15"_s, u"NW"_s);
    f.campi.imposta(0, u"S"_s);
    dialoghi.scegli(u"2600077 "_s);
    prompt.typeIn(u"9"_s);
    tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(prompt.lastMessage(), u"La pezza richiesta non esiste."_s);

    // A piece that is not there: told, nothing opened.
    f.campi.imposta(0, u"S"_s);
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"7"_s);
    tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(prompt.lastMessage(), u"La pezza richiesta non esiste."_s);
    EXPECT_FALSE(f.statoCampi.modifiche);

    // A piece that could not be read is not said to be missing.
    f.campi.imposta(0, u"S"_s);
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"66"_s);
    tasti.tasto(0, TastiCampi::Invio);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza."_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"disco pieno"_s));
    EXPECT_FALSE(f.statoCampi.modifiche);

    // By progressive (IdPezza not "generale").
    f.campi.imposta(0, u"S"_s);
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"2"_s);
    fatti.clear();
    // Opened by Enter, which then moves on to the customer as every Enter
    // in field 0 does; another key leaves the focus in 24 (below).
    EXPECT_EQ(tasti.tasto(0, TastiCampi::Invio).fuoco, 1);
    EXPECT_EQ(fatti, (QStringList{u"pannello"_s, u"dispo 2600001"_s, u"pezza 2600001 2 prog"_s,
                                  u"modifiche 150"_s}));
    EXPECT_EQ(f.campi.testo(201), u"3"_s);
    EXPECT_EQ(f.campi.testo(210), u"x"_s);
    EXPECT_FALSE(f.stato.NoUpdt);
    EXPECT_TRUE(f.statoCampi.modifiche);
    for (int i : {22, 23, 36, 40, 41})
        EXPECT_TRUE(f.bloccati.contains(i)) << i;
    for (int i : {11, 17, 24, 250})
        EXPECT_FALSE(f.bloccati.contains(i)) << i;

    // In Qvd mode Enter reads "S" as a customer piece number (none has it);
    // any other key after the "S" opens the search.
    f.stato.lblqvd = u"O"_s;
    f.campi.imposta(0, u"s"_s);
    const qsizetype ricerche = dialoghi.ricerche.size();
    EXPECT_EQ(tasti.tasto(0, TastiCampi::Invio).fuoco, 0);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
    EXPECT_EQ(f.campi.testo(0), u""_s);
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
    f.campi.imposta(0, u"s"_s);
    tasti.tasto(0, u'x');
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche + 1);
    f.stato.lblqvd.clear();

    // By global number, started by a letter: the piece opens and the letter
    // is not typed into the work order's number.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    f.campi.imposta(0, u"S"_s);
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"2"_s);
    fatti.clear();
    const EsitoTasto lettera = tasti.tasto(0, u'x');
    EXPECT_EQ(fatti.value(2), u"pezza 2600001 2 gen"_s);
    EXPECT_TRUE(lettera.annulla);
    EXPECT_EQ(lettera.fuoco, 24);

    // A zerirad.ini that stands but cannot be read says nothing of IdPezza:
    // a global number typed would open the piece of that progressive, its
    // label reprinted and its data offered for a save. Said, nothing asked
    // or opened.
    ASSERT_TRUE(QFile::remove(m_folder->path() + u"/zerirad.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    f.statoCampi.modifiche = false;
    f.campi.imposta(0, u"S"_s);
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"2"_s);
    fatti.clear();
    const qsizetype chieste = dialoghi.ricerche.size();
    const EsitoTasto illeggibile = tasti.tasto(0, TastiCampi::Invio);
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza): nessuna pezza è stata aperta."_s);
    EXPECT_EQ(dialoghi.ricerche.size(), chieste);
    EXPECT_TRUE(fatti.isEmpty()) << fatti.join(u", "_s).toStdString();
    EXPECT_FALSE(f.statoCampi.modifiche);
    EXPECT_EQ(illeggibile.fuoco, 0);
}

TEST_P(CampiDbTest, RecalculationRescalesThePieceAndItsDefectsTogether)
{
    pezza(u"2600001"_s, 5, u""_s, 110, {{u"KQ02_PESOMTQ"_s, Amount(200)}});
    difetto(5, u"AB1"_s, u"M"_s, "55", "56");
    difetto(5, u"ALT"_s, u""_s, "22", "30");
    difetto(5, u"RAP"_s, u""_s, "11", "22");
    difetto(5, u"CD"_s, u"P"_s, "40", "41");   // two rows alike: neither moves
    difetto(5, u"CD"_s, u"P"_s, "40", "41");
    difetto(5, u"EF"_s, u"G"_s, "55.3", "56.1"); // a start with decimals, as the list shows it
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.imposta({{0, u"2600001"_s}, {10, u"5"_s}, {11, u"110"_s}, {16, u"200"_s}, {57, u"33"_s}});
    const QStringList righe = {u"AB1M    55        "_s, u"ALT     22        "_s, u"RAP     11        "_s,
                               u"CDP     40        "_s, u"EFG     55,3      "_s};
    f.c.agganci.righeDifetti = [&] { return righe; };
    QStringList ricaricati;
    f.c.agganci.caricaDifetti = [&](const QString &d, Amount p) {
        ricaricati << d + u' ' + testoDelValore(p);
        return true;
    };
    QString contatore;
    f.c.agganci.mostraContatore = [&](const QString &m) { contatore = m; };
    TastiCampi tasti(f.c, f.reazioni, f.controlli);

    // Cancelled box, 0, letters, a weight below 0 (it would turn the metres
    // and every position negative): refused, nothing changed. A weight
    // that scales the piece past the metres a piece can have: refused by
    // the metres' own range.
    const QList<std::pair<std::optional<QString>, QString>> rifiuti = {
        {std::nullopt, u"Il peso al metro quadro inserito non è valido"_s},
        {u"0"_s, u"Il peso al metro quadro inserito non è valido"_s},
        {u"abc"_s, u"Il peso al metro quadro inserito non è valido"_s},
        {u"-220"_s, u"Il peso al metro quadro inserito non è valido"_s},
        {u"1"_s, u"Il valore del campo \"Mt. Ril\" non può superare 9999,99"_s},
    };
    for (const auto &[w, messaggio] : rifiuti) {
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        prompt.typeIn(w);
        EXPECT_TRUE(tasti.tasto(57, u't').annulla);
        EXPECT_EQ(prompt.lastMessage(), messaggio) << w.value_or(u"(cancelled)"_s).toStdString();
        EXPECT_EQ(f.campi.testo(11), u"110"_s);
        EXPECT_EQ(posizioni(5).value(0), (std::pair<QString, QString>{u"55"_s, u"56"_s}));
    }

    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    EXPECT_TRUE(tasti.tasto(57, u'T').annulla);
    EXPECT_EQ(f.campi.testo(11), u"100"_s);
    EXPECT_EQ(f.campi.testo(16), u"220"_s);
    EXPECT_EQ(f.campi.testo(57), u"30"_s);
    EXPECT_EQ(contatore, u"100,00"_s);
    const QList<std::pair<QString, QString>> attese = {
        {u"50"_s, u"50,9"_s}, {u"20"_s, u"30"_s}, {u"10"_s, u"20"_s}, {u"40"_s, u"41"_s}, {u"40"_s, u"41"_s},
        {u"50,3"_s, u"51"_s}};
    EXPECT_EQ(posizioni(5), attese);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI, KQ02_RAPPORTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"100"_s);
    EXPECT_EQ(NullInTesto(q.value(1)), u"30"_s);
    EXPECT_EQ(ricaricati, QStringList{u"2600001 5"_s});
    EXPECT_EQ(f.finiPezza, 1);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// The end of the piece stores the rows of the list over the stored ones: a
// list that could not be read again after the defects moved still holds
// them where they were, and ending the piece would put them back there.
TEST_P(CampiDbTest, RecalculationWhoseListCannotBeReadAgainDoesNotEndThePiece)
{
    pezza(u"2600001"_s, 5, u""_s, 110, {{u"KQ02_PESOMTQ"_s, Amount(200)}});
    difetto(5, u"AB1"_s, u"M"_s, "55", "56");
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.imposta({{0, u"2600001"_s}, {10, u"5"_s}, {11, u"110"_s}, {16, u"200"_s}, {57, u"33"_s}});
    f.c.agganci.righeDifetti = [] { return QStringList{u"AB1M    55        "_s}; };
    f.c.agganci.caricaDifetti = [](const QString &, Amount) { return false; };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    TastiCampi tasti(f.c, f.reazioni, f.controlli);
    EXPECT_TRUE(tasti.tasto(57, u't').annulla);
    EXPECT_EQ(posizioni(5), (QList<std::pair<QString, QString>>{{u"50"_s, u"50,9"_s}}));
    EXPECT_EQ(f.finiPezza, 0);
}

// The list shows one side; the other side's rows lie along the same fabric
// and move with it, or they would end past the piece's new length. A
// component row keeps its number; an end not given stays not given.
TEST_P(CampiDbTest, RecalculationMovesTheRowsOfTheSideNotShownToo)
{
    pezza(u"2600001"_s, 8, u""_s, 110, {{u"KQ02_PESOMTQ"_s, Amount(200)}});
    difetto(8, u"AB1"_s, u"M"_s, "55", "56");
    const auto retro = [&](const QString &codice, const QString &dim, const DbValue &da, const DbValue &a) {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ03_COD_PROG"_s, Amount(8)},
                                  {u"KQ03_RETRO"_s, u"R"_s},
                                  {u"KQ03_DIFETTO_KQ08"_s, codice},
                                  {u"KQ03_DIMENSIONE"_s, dim},
                                  {u"KQ03_DA_METRI"_s, da},
                                  {u"KQ03_A_METRI"_s, a}});
    };
    retro(u"XY"_s, u"G"_s, Amount(105), Amount(108));
    retro(u"ALT"_s, u"X"_s, Amount(88), Amount(150));
    retro(u"COM"_s, u""_s, Amount(99), Amount(7));
    retro(u"ZZ"_s, u"P"_s, Amount(44), DbValue());
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.imposta({{0, u"2600001"_s}, {10, u"8"_s}, {11, u"110"_s}, {16, u"200"_s}, {57, u"33"_s}});
    f.c.agganci.righeDifetti = [] { return QStringList{u"AB1M    55        "_s}; };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    ASSERT_TRUE(RicalcoloPeso(f.c).esegui()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.campi.testo(11), u"100"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                       u"WHERE KQ03_COD_PROG = 8 ORDER BY KQ03_DIFETTO_KQ08"_s));
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u' '
                     + (q.value(2).isNull() ? u"null"_s : NullInTesto(q.value(2)));
    EXPECT_EQ(righe, (QStringList{u"AB1 50 50,9"_s, u"ALT 80 150"_s, u"COM 90 7"_s, u"XY 95,5 98,2"_s,
                                  u"ZZ 40 null"_s}));
}

// An importer leaves a blank after the work order's code and after a
// defect code: the piece and its rows stored so are the ones the station
// shows, rescaled like any other, not left at their old length while the
// recalculation reports success.
TEST_P(CampiDbTest, RecalculationFindsRowsStoredWithABlankAfterTheirCodes)
{
    pezza(u"2600001 "_s, 12, u""_s, 110, {{u"KQ02_PESOMTQ"_s, Amount(200)}});
    const auto riga = [&](const QString &codice, const QString &dim, const QString &retro, int da, int a) {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                                  {u"KQ03_COD_PROG"_s, Amount(12)},
                                  {u"KQ03_RETRO"_s, retro},
                                  {u"KQ03_DIFETTO_KQ08"_s, codice},
                                  {u"KQ03_DIMENSIONE"_s, dim},
                                  {u"KQ03_DA_METRI"_s, Amount(da)},
                                  {u"KQ03_A_METRI"_s, Amount(a)}});
    };
    riga(u"AB1 "_s, u"M"_s, u""_s, 55, 56);
    riga(u"ALT "_s, u""_s, u""_s, 22, 30);
    riga(u"XY"_s, u"G"_s, u"R"_s, 88, 99); // the side not shown
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    // The piece as the station loaded it, at its key, with its count.
    caricaPezza(f, 12, u"2600001 "_s);
    f.imposta({{0, u"2600001"_s}, {10, u"12"_s}, {11, u"110"_s}, {16, u"200"_s}, {57, u"33"_s}});
    f.c.agganci.righeDifetti = [] { return QStringList{u"AB1M    55        "_s, u"ALT     22        "_s}; };
    // The list is read again where the rows are stored: read at the number
    // without the blank it would come back empty, and the end of the piece
    // that follows would store the piece without its defects.
    QStringList ricaricati;
    f.c.agganci.caricaDifetti = [&](const QString &d, Amount p) {
        ricaricati << d + u'|' + testoDelValore(p);
        return true;
    };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    ASSERT_TRUE(RicalcoloPeso(f.c).esegui()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(ricaricati, QStringList{u"2600001 |12"_s});
    EXPECT_EQ(posizioni(12), (QList<std::pair<QString, QString>>{{u"50"_s, u"50,9"_s}, {u"20"_s, u"30"_s},
                                                                 {u"80"_s, u"90"_s}}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI, KQ02_RAPPORTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 12"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"100"_s);
    EXPECT_EQ(NullInTesto(q.value(1)), u"30"_s);
}

TEST_P(CampiDbTest, RecalculationWithoutComputedWeightOrDefectsChangesNothingOrOnlyThePiece)
{
    pezza(u"2600001"_s, 6, u""_s, 110);
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.sartena = true;
    f.imposta({{0, u"2600001"_s}, {10, u"6"_s}, {11, u"110"_s}, {57, u"33"_s}, {701, u"22"_s}});
    RicalcoloPeso r(f.c);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    EXPECT_FALSE(r.esegui()); // no computed weight per m2: no ratio
    EXPECT_EQ(prompt.lastMessage(), u"Il peso al metro quadro inserito non è valido"_s);
    EXPECT_EQ(f.campi.testo(11), u"110"_s);

    f.campi.imposta(16, u"200"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    EXPECT_TRUE(r.esegui());
    EXPECT_EQ(f.campi.testo(701), u"20"_s);
    EXPECT_EQ(f.campi.testo(57), u"20"_s); // bound to the same column
    EXPECT_EQ(f.finiPezza, 0);              // no defects: no save after
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 6"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"100"_s);

    // "No" to either question: nothing.
    prompt.answer(Answer::No);
    EXPECT_FALSE(r.esegui());
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    EXPECT_FALSE(r.esegui());
    EXPECT_EQ(f.campi.testo(11), u"100"_s);

    // 220 on 153 is a ratio of 1,4379; 56,15 m by it are 39,050003 m:
    // 39,1, rounded once (not 39,0500 and then 39,0).
    pezza(u"2600001"_s, 7, u""_s, 110);
    test::CampiStazioneFinta g(conn());
    g.stato.NoUpdt = true;
    g.imposta({{0, u"2600001"_s}, {10, u"7"_s}, {11, u"56,15"_s}, {16, u"153"_s}, {57, u"33"_s}});
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    EXPECT_TRUE(RicalcoloPeso(g.c).esegui()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(g.campi.testo(11), u"39,1"_s);
    EXPECT_EQ(g.campi.testo(57), u"23"_s);
}

TEST_P(CampiDbTest, RecalculationStoresAllOrNothing)
{
    pezza(u"2600001"_s, 9, u""_s, 110);
    difetto(9, u"ALT"_s, u""_s, "22", "30");
    difetto(9, u"AB1"_s, u"M"_s, "55", "900000000000000"); // twice that is beyond any amount
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.imposta({{0, u"2600001"_s}, {10, u"9"_s}, {11, u"110"_s}, {16, u"200"_s}});
    f.c.agganci.righeDifetti = [] { return QStringList{u"ALT     22"_s, u"AB1M    55"_s}; };
    std::optional<QString> contatore;
    f.c.agganci.mostraContatore = [&](const QString &m) { contatore = m; };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"100"_s);
    EXPECT_FALSE(RicalcoloPeso(f.c).esegui());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile salvare il ricalcolo della pezza"_s));
    // The station goes on showing the piece as stored: a later save must not
    // write the halved metres over defects that were never moved.
    EXPECT_EQ(f.campi.testo(11), u"110"_s);
    EXPECT_EQ(f.campi.testo(16), u"200"_s);
    EXPECT_FALSE(contatore.has_value());
    EXPECT_EQ(posizioni(9).value(0), (std::pair<QString, QString>{u"22"_s, u"30"_s}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"110"_s);
    EXPECT_EQ(f.finiPezza, 0);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// Another workstation stored the piece after the station loaded it: the
// recalculation is refused with what that workstation changed, and moves
// nothing of the piece, its defects or the fields shown.
TEST_P(CampiDbTest, RecalculationOverAnotherWorkstationsSaveSaysWhatItChanged)
{
    pezza(u"2600001"_s, 5, u""_s, 110,
          {{u"KQ02_PESOMTQ"_s, Amount(200)}, {u"KQ02_RAPPORTO"_s, Amount(33)}, {u"KQ02_NUM_PEZZA"_s, Amount(500)}});
    difetto(5, u"AB1"_s, u"M"_s, "55", "56");
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    caricaPezza(f, 5);
    f.c.agganci.righeDifetti = [] { return QStringList{u"AB1M    55        "_s}; };
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'UFFICIO' WHERE KQ02_COD_PROG = 5"_s, {}, conn()));

    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    EXPECT_FALSE(RicalcoloPeso(f.c).esegui());
    EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioPezzaCambiata(u"2600001"_s, Amount(5))))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"L'altra postazione ha cambiato:\nNote: qui \"\", registrato \"UFFICIO\""_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.campi.testo(11), u"110"_s);
    EXPECT_EQ(f.campi.testo(16), u"200"_s);
    EXPECT_EQ(f.campi.testo(57), u"33"_s);
    EXPECT_EQ(posizioni(5), (QList<std::pair<QString, QString>>{{u"55"_s, u"56"_s}}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"110"_s);
    EXPECT_EQ(f.finiPezza, 0);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// Without defects the recalculation stores the piece and ends there: what
// it stored is the piece as stored, not edits waiting for a save (the next
// piece start would run the end of piece's save and its checks on them); a
// note typed before it still waits.
TEST_P(CampiDbTest, RecalculationWithoutDefectsLeavesThePieceAsStored)
{
    struct Caso {
        const char *nome;
        QString nota; // typed before the recalculation
    };
    const Caso casi[] = {{"nothing typed before", u""_s}, {"a note typed before", u"vedi cimosa"_s}};
    int prog = 20;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        pezza(u"2600001"_s, prog, u""_s, 110,
              {{u"KQ02_PESOMTQ"_s, Amount(200)}, {u"KQ02_RAPPORTO"_s, Amount(33)},
               {u"KQ02_NUM_PEZZA"_s, Amount(500 + prog)}});
        test::CampiStazioneFinta f(conn());
        f.stato.NoUpdt = true;
        caricaPezza(f, prog);
        ASSERT_FALSE(f.campi.pezzaModificata());
        if (!c.nota.isEmpty())
            f.campi.imposta(21, c.nota);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        prompt.typeIn(u"220"_s);
        ASSERT_TRUE(RicalcoloPeso(f.c).esegui()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f.campi.testo(11), u"100"_s);
        EXPECT_EQ(f.campi.pezzaModificata(), !c.nota.isEmpty());
        const QList<std::pair<int, QString>> digitati =
            c.nota.isEmpty() ? QList<std::pair<int, QString>>{} : QList<std::pair<int, QString>>{{21, c.nota}};
        EXPECT_EQ(f.campi.datiPezzaDigitati(), digitati);
    }
}

// The piece shown is the row the station loaded, under the key it loaded:
// a row of the same progressive under the other spelling of its work order
// (with or without the blank an importer leaves) is another piece, and the
// recalculation leaves it as it stands.
TEST_P(CampiDbTest, RecalculationWritesOnlyTheRowItLoaded)
{
    for (const QString &caricata : {u"2600001 "_s, u"2600001"_s}) {
        SCOPED_TRACE(caricata.toStdString() + "|");
        const QString altra = caricata == u"2600001"_s ? u"2600001 "_s : u"2600001"_s;
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 31"_s));
        pezza(caricata, 31, u""_s, 110,
              {{u"KQ02_PESOMTQ"_s, Amount(200)}, {u"KQ02_RAPPORTO"_s, Amount(33)}, {u"KQ02_NUM_PEZZA"_s, Amount(531)}});
        pezza(altra, 31, u""_s, 80,
              {{u"KQ02_PESOMTQ"_s, Amount(150)}, {u"KQ02_RAPPORTO"_s, Amount(12)}, {u"KQ02_NUM_PEZZA"_s, Amount(532)}});
        // Each piece with its own defects: one the list shows, at the same
        // start under both, and one only the other piece has.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 31"_s));
        const auto difettoDi = [this](const QString &dispo, const QString &codice, int da, int a) {
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                      {u"KQ03_COD_PROG"_s, Amount(31)},
                                      {u"KQ03_DIFETTO_KQ08"_s, codice},
                                      {u"KQ03_DIMENSIONE"_s, u"M"_s},
                                      {u"KQ03_DA_METRI"_s, Amount(da)},
                                      {u"KQ03_A_METRI"_s, Amount(a)}});
        };
        difettoDi(caricata, u"AB1"_s, 55, 56);
        difettoDi(altra, u"AB1"_s, 55, 56);
        difettoDi(altra, u"XY"_s, 40, 44);
        test::CampiStazioneFinta f(conn());
        f.stato.NoUpdt = true;
        caricaPezza(f, 31, caricata);
        f.c.agganci.righeDifetti = [] { return QStringList{u"AB1M    55        "_s}; };
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        prompt.typeIn(u"220"_s);
        ASSERT_TRUE(RicalcoloPeso(f.c).esegui()) << prompt.lastMessage().toStdString();
        // (metres, repeat) of the row stored under `dispo`.
        const auto riga = [this](const QString &dispo) {
            Query q(conn());
            EXPECT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI, KQ02_RAPPORTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 31 "
                               u"AND KQ02_COD_NUMERO_KQ01 = ?"_s,
                               {dispo}));
            EXPECT_TRUE(q.next());
            return std::pair{NullInValuta(q.value(0)), NullInValuta(q.value(1))};
        };
        EXPECT_EQ(riga(caricata), (std::pair{Amount(100), Amount(30)}));
        EXPECT_EQ(riga(altra), (std::pair{Amount(80), Amount(12)}));
        // "code from-to" of the defects stored under `dispo`.
        const auto difettiDi = [this](const QString &dispo) {
            Query q(conn());
            EXPECT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                               u"WHERE KQ03_COD_PROG = 31 AND KQ03_COD_NUMERO_KQ02 = ? ORDER BY KQ03_ID"_s,
                               {dispo}));
            QStringList out;
            while (q.next())
                out << NullInTesto(q.value(0)).trimmed() + u' ' + NullInTesto(q.value(1)) + u'-'
                           + NullInTesto(q.value(2));
            return out;
        };
        EXPECT_EQ(difettiDi(caricata), QStringList{u"AB1 50-50,9"_s});
        EXPECT_EQ(difettiDi(altra), (QStringList{u"AB1 55-56"_s, u"XY 40-44"_s}));
    }
}

// While the piece is under inspection its defect list holds defects not
// stored yet: reloading the list from the database would drop them, and the
// end of piece would then store the piece without them.
TEST_P(CampiDbTest, RecalculationWaitsForThePieceUnderInspectionToEnd)
{
    pezza(u"2600001"_s, 5, u""_s, 110, {{u"KQ02_PESOMTQ"_s, Amount(200)}});
    difetto(5, u"AB1"_s, u"M"_s, "55", "56");
    test::CampiStazioneFinta f(conn());
    f.stato.NoUpdt = true;
    f.stato.visita = true;
    f.imposta({{0, u"2600001"_s}, {10, u"5"_s}, {11, u"110"_s}, {16, u"200"_s}, {57, u"33"_s}});
    f.c.agganci.righeDifetti = [] { return QStringList{u"AB1M    55        "_s, u"XY1P    80        "_s}; };
    int ricaricati = 0;
    f.c.agganci.caricaDifetti = [&](const QString &, Amount) {
        ++ricaricati;
        return true;
    };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"220"_s);
    TastiCampi tasti(f.c, f.reazioni, f.controlli);
    EXPECT_TRUE(tasti.tasto(57, u't').annulla);
    EXPECT_EQ(prompt.lastMessage(), u"Pezza in visita: terminare la pezza prima di ricalcolare i metraggi."_s);
    EXPECT_EQ(f.campi.testo(11), u"110"_s);
    EXPECT_EQ(f.campi.testo(16), u"200"_s);
    EXPECT_EQ(f.campi.testo(57), u"33"_s);
    EXPECT_EQ(ricaricati, 0);
    EXPECT_EQ(f.finiPezza, 0);
    EXPECT_EQ(posizioni(5), (QList<std::pair<QString, QString>>{{u"55"_s, u"56"_s}}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"110"_s);
}

TEST_P(CampiDbTest, LeavingTheBoxCountsItsPieces)
{
    pezza(u"2600001"_s, 7, u""_s, 10, {{u"KQ02_CASSA"_s, u"C1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(700)}});
    pezza(u"2600001"_s, 8, u""_s, 10, {{u"KQ02_CASSA"_s, u"C1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(701)}});
    // A box stored with a blank typed after it is the same box.
    pezza(u"2600001"_s, 9, u""_s, 10, {{u"KQ02_CASSA"_s, u"C1 "_s}, {u"KQ02_NUM_PEZZA"_s, Amount(702)}});
    pezza(u"2600001"_s, 10, u""_s, 10, {{u"KQ02_CASSA"_s, u"c1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(703)}});
    test::CampiStazioneFinta f(conn());
    QList<int> conte;
    f.c.agganci.contaCassa = [&](std::optional<int> n) { conte << n.value_or(-1); };
    f.imposta({{0, u"2600001"_s}, {93, u" C1 "_s}});
    f.reazioni.lascia(93);
    f.reazioni.lascia(93); // the same box again: not counted again
    f.campi.imposta(93, u"C2"_s);
    f.reazioni.lascia(93);
    EXPECT_EQ(conte, (QList<int>{5, 1}));
    EXPECT_EQ(f.stato.lblCASSA, u"C2"_s);
}

// A box that cannot be counted shows no count: the one still shown is the
// previous box's, and the operator would take it for this box's.
TEST_P(CampiDbTest, ABoxThatCannotBeCountedShowsNoCount)
{
    pezza(u"2600001"_s, 7, u""_s, 10, {{u"KQ02_CASSA"_s, u"C1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(700)}});
    test::CampiStazioneFinta f(conn());
    QString mostrato;
    f.c.agganci.contaCassa = [&](std::optional<int> n) { mostrato = n ? QString::number(*n) : QString(); };
    f.imposta({{0, u"2600001"_s}, {93, u"C1"_s}});
    f.reazioni.lascia(93);
    EXPECT_EQ(mostrato, u"2"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_CASSA TO KQ02_ALTROVE"_s));
    f.campi.imposta(93, u"C2"_s);
    f.reazioni.lascia(93);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_ALTROVE TO KQ02_CASSA"_s));
    EXPECT_EQ(mostrato, QString());
    // The piece still goes into the box typed.
    EXPECT_EQ(f.stato.lblCASSA, u"C2"_s);
}

TZ_INSTANTIATE_DB_TEST(CampiDbTest);

} // namespace
} // namespace tz
