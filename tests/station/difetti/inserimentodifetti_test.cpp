#include "core/settings.h"
#include "quality/bonifico.h"
#include "quality/rigadifetto.h"
#include "station/difetti/codicedifetto.h"
#include "station/difetti/inserimentodifetti.h"
#include "station/difetti/registradifetti.h"
#include "station/stationtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

QString dfBlank(int n)
{
    return QString(n, u' ');
}

// A row of the list from its head and column texts, each right-aligned in its width.
QString dfRiga(const QString &testa, const QStringList &colonne, int larghezzaUltima = 0)
{
    QString r = testa.leftJustified(7, u' ');
    for (int i = 0; i < colonne.size(); ++i) {
        const int w = (i == colonne.size() - 1 && larghezzaUltima) ? larghezzaUltima : 10;
        r += colonne.at(i).rightJustified(w, u' ');
    }
    return r;
}

class DifettiInserimentoTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationDifetti);
        stato.lblGRUPPODIF = u"A"_s;
        codice(u"A012"_s, u"012"_s, u"P"_s, u"Buco"_s);
        codice(u"A013"_s, u"013"_s, u"L"_s, u"Barra"_s);
        codice(u"A105"_s, u"105"_s, u"P"_s, u"Nodo"_s, u"0AB"_s);
        codice(u"B012"_s, u"012"_s, u"P"_s, u"Altro gruppo"_s);
        // One alias for two codes of the group, the higher written first.
        codice(u"A109"_s, u"109"_s, u"P"_s, u"Nodo grosso"_s, u"0CD"_s);
        codice(u"A104"_s, u"104"_s, u"P"_s, u"Nodo fine"_s, u"0CD"_s);
        // A code and an alias stored with the blank an importer leaves after them.
        codice(u"A014 "_s, u"014"_s, u"P"_s, u"Macchia"_s);
        codice(u"A106"_s, u"106"_s, u"P"_s, u"Nodo doppio"_s, u"0EF "_s);
        // An alias whose row names no code: nothing a row could be stored under.
        codice(u"A107"_s, QString(), u"P"_s, u"Senza codice"_s, u"0GH"_s);
        agganci.posizioneOrizzontale = [this](const ValoriDifetti &) {
            ++dialoghiPosizione;
            metri = metriDopoDialogo.value_or(metri);
            return posizione;
        };
        agganci.bonificoRiga = [](const QStringList &, int, ValoriDifetti &) { return Amount::fromRaw(12500); };
        lista.setDescrittore([this](const QString &r) {
            return descrizioneRigaDifetto(r, stato.lblGRUPPODIF, 0, conn());
        });
    }
    void codice(const QString &lungo, const QString &cod, const QString &puntiform, const QString &desc,
                const QString &alias = {})
    {
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, lungo},
                                      {u"KQ08_GrpDif"_s, lungo.left(1)},
                                      {u"KQ08_CodDif"_s, cod},
                                      {u"KQ08_PUNTIFORM"_s, puntiform},
                                      {u"KQ08_DESC_DIF"_s, desc},
                                      {u"KQ08_ALIAS"_s, alias.isEmpty() ? DbValue() : DbValue(alias)}});
    }
    InserimentoDifetti &entrata()
    {
        if (!m_entrata) {
            ContestoStazione ctx{campi, stato, dispo, conteggio, conn(), [this](const QString &t) { note << t; }};
            m_entrata = std::make_unique<InserimentoDifetti>(ctx, lista, valori, schermo, agganci);
        }
        return *m_entrata;
    }
    // A new entry, made with the hooks as they are now.
    void ricrea() { m_entrata.reset(); }
    // Typed and confirmed with Enter: the field's text after it.
    QString digita(const QString &testo) { return entrata().tasto(testo, QChar(13)); }

    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    ListaDifetti lista;
    ValoriDifetti valori;
    SchermoPezza schermo; // the station's piece state
    AgganciDifetti agganci;
    devices::ConteggioMetri conteggio; // the station's metres
    QString &metri = conteggio.txtvalore = u"10"_s; // what the counter shows
    std::optional<QString> metriDopoDialogo;
    PosizioneOrizzontale posizione;
    int dialoghiPosizione = 0;
    QStringList note;
    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;

private:
    std::unique_ptr<InserimentoDifetti> m_entrata;
};

TEST(DifettiCodice, SplitsMarkCodeAndSize)
{
    struct Caso {
        const char *voce;
        const char *marca, *codice;
        char dimensione;
    };
    const Caso casi[] = {
        {"12P", "", "012", 'P'}, {"5P", "", "005", 'P'}, {"X12G", "X", "012", 'G'}, {"X", "", "000", 'X'},
        {"ABP", "", "0AB", 'P'}, {"123+", "", "123", '+'}, {"X123M", "X", "123", 'M'},
    };
    for (const Caso &c : casi) {
        const auto v = dividiVoceDifetto(QString::fromLatin1(c.voce));
        ASSERT_TRUE(v) << c.voce;
        EXPECT_EQ(v->marca, QString::fromLatin1(c.marca)) << c.voce;
        EXPECT_EQ(v->codice, QString::fromLatin1(c.codice)) << c.voce;
        EXPECT_EQ(v->dimensione, QChar(c.dimensione)) << c.voce;
    }
    // A code of four characters is refused, not cut to its last three.
    EXPECT_FALSE(dividiVoceDifetto(u"1234P"_s));
    EXPECT_FALSE(dividiVoceDifetto(u"X1234P"_s));
    EXPECT_FALSE(dividiVoceDifetto(QString()));
}

TEST_P(DifettiInserimentoTest, EntriesBecomeTheirRows)
{
    struct Caso {
        const char *nome;
        QString voce;
        bool alias;
        QString riga; // empty: refused with the message
    };
    const QString b125 = u"   1,25"_s;
    const Caso casi[] = {
        {"code, lower case", u"12p"_s, false, dfRiga(u"012P"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"X mark", u"x12g"_s, false, dfRiga(u"X012G"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"blanks and apostrophes", u"  12M "_s, false, dfRiga(u"012M"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"alias", u"ABP"_s, true, dfRiga(u"105P"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"alias not in the group", u"12P"_s, true, QString()},
        {"alias of two codes: the lower", u"CDP"_s, true, dfRiga(u"104P"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"code stored with a blank after it", u"14P"_s, false,
         dfRiga(u"014P"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"alias stored with a blank after it", u"EFP"_s, true,
         dfRiga(u"106P"_s, {u"10"_s, u"10"_s, u"0"_s, u"0"_s}) + b125},
        {"alias of a row without a code", u"GHP"_s, true, QString()},
        {"size letter Q", u"12Q"_s, false, QString()},
        {"four characters", u"1234P"_s, false, QString()},
        {"X alone", u"X"_s, false, QString()},
        {"unknown code", u"99P"_s, false, QString()},
    };
    for (const Caso &c : casi) {
        lista.svuota();
        prompt.shown.clear();
        dialoghi.domande.clear();
        stato.lblAlias = c.alias ? u"A"_s : QString();
        EXPECT_EQ(digita(c.voce), QString()) << c.nome;
        if (c.riga.isEmpty()) {
            EXPECT_TRUE(lista.vuota()) << c.nome;
            ASSERT_EQ(dialoghi.domande.size(), 1) << c.nome;
            EXPECT_EQ(dialoghi.domande[0].domanda, messaggioCodiceNonValido()) << c.nome;
            continue;
        }
        ASSERT_EQ(lista.conta(), 1) << c.nome;
        EXPECT_EQ(lista.riga(0), c.riga) << c.nome;
        EXPECT_EQ(lista.riga(0).size(), 54) << c.nome;
        EXPECT_EQ(lista.voce(0).immagine, u"-"_s) << c.nome;
        EXPECT_EQ(valori.txtNUMDIFE, u"1"_s) << c.nome;
    }
}

TEST_P(DifettiInserimentoTest, PositionAlongThePieceAndTheOffsetQuestion)
{
    conteggio.txtmet = u"150"_s;
    // Counter below the offset: asked; "SI" adds it, "NO" does not.
    metri = u"0,8"_s;
    dialoghi.rispondi(0);
    digita(u"12P"_s);
    dialoghi.rispondi(1);
    digita(u"12P"_s);
    ASSERT_EQ(lista.conta(), 2);
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(0)).da(), Amount::fromRaw(23000));
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(1)).da(), Amount::fromRaw(8000));
    EXPECT_EQ(dialoghi.domande.size(), 2);
    // Beyond the offset: no question; a point defect at the counter, a running one opened with the offset.
    metri = u"3"_s;
    digita(u"12P"_s);
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(2)).da(), Amount(3));
    digita(u"13M"_s);
    ASSERT_EQ(lista.aperti().size(), 1);
    EXPECT_EQ(lista.aperti()[0], dfRiga(u"013M"_s, {u"4,5"_s}));
    EXPECT_EQ(dialoghi.domande.size(), 2);
    // The row takes the counter reading when it is built, after the dialog.
    metriDopoDialogo = u"7,25"_s;
    digita(u"12P"_s);
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(3)).da(), Amount::fromRaw(72500));
}

TEST_P(DifettiInserimentoTest, RunningDefectsOpenAndClose)
{
    metri = u"10"_s;
    digita(u"13M"_s);
    EXPECT_TRUE(lista.vuota());
    EXPECT_EQ(dialoghiPosizione, 0);
    digita(u"13P"_s);  // another head: a second open defect
    ASSERT_EQ(lista.aperti().size(), 2);
    metri = u"30"_s;
    posizione = {u"20"_s, u"50.5"_s, u"foto1.jpg"_s};
    digita(u"13M"_s);
    ASSERT_EQ(lista.conta(), 1);
    EXPECT_EQ(lista.riga(0), dfRiga(u"013M"_s, {u"10"_s, u"30"_s, u"20"_s, u"50,5"_s}) + u"   1,25"_s);
    EXPECT_EQ(lista.voce(0).immagine, u"foto1.jpg"_s);
    EXPECT_EQ(lista.aperti(), QStringList{dfRiga(u"013P"_s, {u"10"_s})});
    // Closing puts the position across back to 0.
    EXPECT_EQ(valori.txtPosDifOrizz[0], u"0"_s);

    // A "W" closing takes the allowance typed in the dialog; closed without a
    // confirmation, the value confirmed before (none at the program's start).
    BonificoManuale.clear();
    int chiesti = 0;
    agganci.bonificoManuale = [&chiesti]() -> std::optional<QString> {
        return ++chiesti == 1 ? std::optional<QString>(u" 2,5 "_s) : std::nullopt;
    };
    InserimentoDifetti e2(ContestoStazione{campi, stato, dispo, conteggio, conn(), {}}, lista, valori, schermo,
                          agganci);
    e2.invio(u"13W"_s);
    e2.invio(u"13W"_s);
    e2.invio(u"13W"_s);
    e2.invio(u"13W"_s);
    ASSERT_EQ(lista.conta(), 3);
    EXPECT_TRUE(lista.riga(1).endsWith(u"    2,5"_s));
    EXPECT_TRUE(lista.riga(2).endsWith(u"    2,5"_s));
    // The value is the program's, not the form's: another entry (a station
    // form opened afresh) closed without confirming takes it too.
    {
        ListaDifetti suaLista;
        InserimentoDifetti e3(ContestoStazione{campi, stato, dispo, conteggio, conn(), {}}, suaLista, valori, schermo,
                              agganci);
        e3.invio(u"13W"_s);
        e3.invio(u"13W"_s);
        ASSERT_EQ(suaLista.conta(), 1);
        EXPECT_TRUE(suaLista.riga(0).endsWith(u"    2,5"_s)) << suaLista.riga(0).toStdString();
    }

    // Enter on an empty field closes the last opened defect where it was
    // opened, only while the counter still stands there.
    e2.invio(u"13G"_s);
    metri = u"31"_s;
    EXPECT_EQ(e2.tasto(QString(), QChar(13)), QString());
    EXPECT_EQ(lista.conta(), 3);
    metri = u"30"_s;
    e2.tasto(QString(), QChar(13));
    ASSERT_EQ(lista.conta(), 4);
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(3)).da(), Amount(30));
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(3)).a(), Amount(30));
    EXPECT_EQ(lista.aperti().size(), 1);
    // Closed in place, a "W" defect takes the allowance of the dialog too.
    const int chiestiPrima = chiesti;
    e2.invio(u"13W"_s);
    e2.tasto(QString(), QChar(13));
    ASSERT_EQ(lista.conta(), 5);
    EXPECT_EQ(chiesti, chiestiPrima + 1);
    EXPECT_EQ(lista.riga(4), dfRiga(u"013W"_s, {u"30"_s, u"30"_s, u"20"_s, u"50,5"_s}) + u"    2,5"_s);

    // An allowance wider than its column is asked again: the row would
    // carry it cut, and the save store what is left of it.
    QList<std::optional<QString>> risposte{u"12345,67"_s, u"1,5"_s};
    agganci.bonificoManuale = [&risposte]() { return risposte.takeFirst(); };
    InserimentoDifetti e4(ContestoStazione{campi, stato, dispo, conteggio, conn(), {}}, lista, valori, schermo,
                          agganci);
    e4.invio(u"13W"_s);
    e4.invio(u"13W"_s);
    ASSERT_EQ(lista.conta(), 6);
    EXPECT_EQ(prompt.lastMessage(), u"Il valore inserito non è corretto"_s);
    EXPECT_TRUE(risposte.isEmpty());
    EXPECT_EQ(lista.riga(5), dfRiga(u"013W"_s, {u"30"_s, u"30"_s, u"20"_s, u"50,5"_s}) + u"    1,5"_s);
    // Refused and then closed without confirming: the value confirmed before.
    risposte = {u"-12345,6"_s, std::nullopt};
    e4.invio(u"13W"_s);
    e4.invio(u"13W"_s);
    ASSERT_EQ(lista.conta(), 7);
    EXPECT_EQ(lista.riga(6), dfRiga(u"013W"_s, {u"30"_s, u"30"_s, u"20"_s, u"50,5"_s}) + u"    1,5"_s);
}

// Enter on an empty field whose closing row the list cannot hold (a
// position across wider than its column): refused by name, the defect left
// open to be closed again, nothing added to the list.
TEST_P(DifettiInserimentoTest, AnEmptyEnterWhoseRowDoesNotFitIsRefused)
{
    const struct {
        const char *nome;
        PosizioneOrizzontale posizione;
    } casi[] = {
        {"across-from too wide", {u"12345678901"_s, u"5"_s, QString()}},
        {"across-to too wide", {u"5"_s, u"-1234567890"_s, QString()}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        lista.svuota();
        lista.svuotaAperti();
        metri = u"10"_s;
        digita(u"13M"_s);
        ASSERT_EQ(lista.aperti().size(), 1);
        posizione = c.posizione;
        prompt.shown.clear();
        digita(QString());
        EXPECT_EQ(prompt.lastMessage(), u"Il valore inserito non è corretto"_s);
        EXPECT_TRUE(lista.vuota());
        EXPECT_EQ(lista.aperti().size(), 1);
        // A position that fits closes it.
        posizione = {u"5"_s, u"6"_s, QString()};
        digita(QString());
        EXPECT_EQ(lista.conta(), 1);
        EXPECT_TRUE(lista.aperti().isEmpty());
    }
}

// A code accepted whose row the list cannot hold (a position across wider
// than its column) is refused for that value, not as a code that does not
// exist: nothing recorded, an open defect left open.
TEST_P(DifettiInserimentoTest, ADefectWhosePositionDoesNotFitIsRefusedForTheValue)
{
    const struct {
        const char *nome;
        bool aperto; // a running defect being closed
        QString voce;
    } casi[] = {
        {"point defect", false, u"12P"_s},
        {"running defect closed", true, u"13M"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        lista.svuota();
        lista.svuotaAperti();
        posizione = {u"0"_s, u"0"_s, QString()};
        if (c.aperto)
            digita(c.voce);
        posizione = {u"12345678901"_s, u"5"_s, QString()};
        prompt.shown.clear();
        dialoghi.domande.clear();
        EXPECT_EQ(digita(c.voce), QString());
        EXPECT_EQ(prompt.lastMessage(), u"Il valore inserito non è corretto"_s);
        EXPECT_TRUE(dialoghi.domande.isEmpty());
        EXPECT_TRUE(lista.vuota());
        EXPECT_EQ(lista.aperti().size(), c.aperto ? 1 : 0);
    }
}

TEST_P(DifettiInserimentoTest, KeysOtherThanEnter)
{
    // The blank adds one to the tally and leaves the code intact.
    EXPECT_EQ(entrata().tasto(u"12"_s, u' '), u"12"_s);
    EXPECT_EQ(schermo.txtNDif, u" 1"_s);
    entrata().tasto(u"12"_s, u' ');
    EXPECT_EQ(schermo.txtNDif, u" 2"_s);
    // The blank is where a sign would stand: a tally set below 0 shows its sign alone.
    schermo.txtNDif = u"-3"_s;
    entrata().tasto(u"12"_s, u' ');
    EXPECT_EQ(schermo.txtNDif, u"-2"_s);
    schermo.txtNDif = u" 2"_s;
    EXPECT_EQ(entrata().tasto(u"12"_s, u'P'), u"12"_s);
    // Enter on an empty field with nothing open does nothing, not even the recovery file.
    metri = u"5"_s;
    EXPECT_EQ(digita(QString()), QString());
    EXPECT_FALSE(QFile::exists(entrata().salvaPezza().percorso()));
    // The arrows change the added metres.
    conteggio.txtAddMetri = u"00,00"_s;
    for (int k : {39, 39, 38})
        entrata().frecce(k);
    EXPECT_EQ(conteggio.txtAddMetri, u"2,01"_s);
    entrata().frecce(40);
    EXPECT_EQ(conteggio.txtAddMetri, u"2"_s);
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"NoFrecce"_s, u"s"_s);
    entrata().frecce(39);
    EXPECT_EQ(conteggio.txtAddMetri, u"2"_s);
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"NoFrecce"_s, u"S"_s);
    entrata().frecce(39);
    EXPECT_EQ(conteggio.txtAddMetri, u"3"_s);
}

TEST_P(DifettiInserimentoTest, WordsTakePrecedenceOverCodes)
{
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"MET"_s), u"MET"_s);
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"MET X"_s), QString());
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"H"_s), u"ALT"_s);
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"R"_s), u"RAP"_s);
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"COM12"_s), u"COM"_s);
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"M"_s), u"M"_s);
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"D"_s), u"D"_s);
    EXPECT_EQ(InserimentoDifetti::parolaComando(u"12P"_s), QString());
}

// Each input word: its main effect, and its Cancel: an empty answer where
// that says no more than it ("APP", "CAPO", "CAPI"), nothing changed where
// it would read as 0 and lose a value (M, PAN, MND, MET).
TEST_P(DifettiInserimentoTest, InputWordsAndTheirCancel)
{
    struct Caso {
        const char *parola;
        std::optional<QString> risposta;
        std::function<QString()> valore;
        QString atteso;
        QString messaggio;
    };
    ScriviIni(pathTarnoIni(), u"Varie"_s, u"Metraggio"_s, u"90"_s);
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, u"generale"_s);
    auto addMetri = [this] { return conteggio.txtAddMetri; };
    auto capo = [this] { return valori.lblCAPO; };
    auto capi = [this] { return valori.lblncapi; };
    auto panL = [this] { return schermo.txtPanL + (valori.chkBonPan ? u"+"_s : QString()); };
    auto nDif = [this] { return schermo.txtNDif; };
    auto met = [this] {
        return conteggio.txtmet + u"/"_s + conteggio.txtmetstd + u"/"_s
               + LeggiIni(pathTarnoIni(), u"Varie"_s, u"Metraggio"_s);
    };
    auto appunti = [this] { return stato.lblAppunti; };
    const Caso casi[] = {
        {"M", u"12.5"_s, addMetri, u"12,5"_s, {}},
        {"m", std::nullopt, addMetri, u"12,5"_s, {}},
        {"M", u"dodici"_s, addMetri, u"12,5"_s, u"Il valore del campo \"Metri Manuali\" non è un numero valido"_s},
        // More than the counter's display shows: refused, the metres as they were.
        {"M", u"99999999999"_s, addMetri, u"12,5"_s,
         u"Il valore del campo \"Metri Manuali\" non può superare 9999,99"_s},
        {"M", u"-10000"_s, addMetri, u"12,5"_s, u"Il valore del campo \"Metri Manuali\" non può superare 9999,99"_s},
        {"M", u"1000000000000000000000000000,000000000000000000000000000001"_s, addMetri, u"12,5"_s,
         u"Il valore del campo \"Metri Manuali\" non è un numero valido"_s},
        {"M", u"9999,99"_s, addMetri, u"9999,99"_s, {}},
        {"M", u"12.5"_s, addMetri, u"12,5"_s, {}},
        {"CAPO", u"0"_s, capo, u"---"_s, u"La misura inserita non è corretta"_s},
        {"CAPO", u"abc"_s, capo, u"---"_s, u"La misura inserita non è corretta"_s},
        {"CAPO", u"45,5"_s, capo, u"45,5"_s, {}},
        {"CAPO", std::nullopt, capo, u"45,5"_s, u"La misura inserita non è corretta"_s},
        {"CAPI", u"-2"_s, capi, u"---"_s, u"Il valore inserito non è corretto"_s},
        {"CAPI", u"4"_s, capi, u"4"_s, {}},
        {"CAPI", std::nullopt, capi, u"4"_s, u"Il valore inserito non è corretto"_s},
        {"PAN", u"40"_s, panL, u"40"_s, {}},
        {"PAN", std::nullopt, panL, u"40"_s, {}},
        {"PAN", u"quaranta"_s, panL, u"40"_s, u"Il valore inserito non è corretto"_s},
        {"MND", u"7abc"_s, nDif, u"7"_s, {}},
        {"MND", std::nullopt, nDif, u"7"_s, {}},
        {"MND", u"sette"_s, nDif, u"7"_s, u"Il valore inserito non è corretto"_s},
        {" met ", u"150"_s, met, u"150/150/150"_s, {}},
        {"MET", u"12,7"_s, met, u"12/12/12"_s, {}},
        {"MET", u"2.5"_s, met, u"2/2/2"_s, {}},
        {"MET", std::nullopt, met, u"2/2/2"_s, {}},
        {"MET", u"99999"_s, met, u"2/2/2"_s, u"Il valore inserito non è corretto"_s},
        // An answer with no number in it is no offset of 0: every station
        // shares the one written.
        {"MET", u"cento"_s, met, u"2/2/2"_s, u"Il valore inserito non è corretto"_s},
        {"MET", u"0,5"_s, met, u"0/0/0"_s, {}},
        {"APP", u"uno"_s, appunti, u" uno"_s, {}},
        {"APP", u"due"_s, appunti, u" uno due"_s, {}},
        {"APP", std::nullopt, appunti, u" uno due "_s, {}},
    };
    for (const Caso &c : casi) {
        prompt.shown.clear();
        prompt.typeIn(c.risposta);
        EXPECT_EQ(digita(QString::fromLatin1(c.parola)), QString()) << c.parola;
        EXPECT_EQ(c.valore(), c.atteso) << c.parola << " " << c.risposta.value_or(u"<cancel>"_s).toStdString();
        const QStringList m = prompt.messages();
        EXPECT_EQ(m.isEmpty() ? QString() : m.last(), c.messaggio) << c.parola;
    }
    // PAN elsewhere than on a "generale" station ticks "Bonifica pannello".
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, u"pezza"_s);
    prompt.typeIn(u"30"_s);
    digita(u"PAN"_s);
    EXPECT_EQ(panL(), u"30+"_s);
    EXPECT_TRUE(lista.vuota());
}

// A settings file that stands but cannot be read (a folder of that name)
// is no file without the switches the entry reads there: what a switch
// would decide stays as it was, and the operator is told which file.
TEST_P(DifettiInserimentoTest, AnUnreadableSettingsFileDecidesNothing)
{
    int cimossa = 0, azzerato = 0;
    agganci.inviaCimossa = [&] {
        ++cimossa;
        return QString();
    };
    agganci.azzeraContatore = [&] { ++azzerato; };
    struct Caso {
        const char *nome;
        QString file;
        std::function<void()> prima; // the station before the file goes unreadable
        std::function<void()> azione;
        std::function<QString()> stato;
    };
    const Caso casi[] = {
        // "generale" would leave "Bonifica pannello" alone: the box is not
        // ticked on a guess, nor the length asked for nothing.
        {"PAN", u"zerirad.ini"_s,
         [this] {
             ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, u"generale"_s);
             schermo.txtPanL = u"40"_s;
         },
         [this] {
             prompt.typeIn(u"30"_s);
             digita(u"PAN"_s);
         },
         [this] { return schermo.txtPanL + (valori.chkBonPan ? u"+"_s : QString()); }},
        // A station that turned the arrows off moves the caret with them:
        // they do not move the piece's metres on a guess.
        {"the arrow keys", u"zerirad.ini"_s,
         [this] {
             ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"NoFrecce"_s, u"s"_s);
             conteggio.txtAddMetri = u"2"_s;
         },
         [this] {
             for (int k : {39, 37, 38, 40})
                 entrata().frecce(k);
             entrata().frecce(39);
         },
         [this] { return conteggio.txtAddMetri; }},
        // The counter is zeroed as confirmed; whether a selvedge printer
        // waits for the message again is not known, and is said.
        {"AZZ", u"TarnoZT.ini"_s,
         [] { ScriviIni(pathTarnoIni(), u"StampaCimossa"_s, u"NumeroPorta"_s, u"2"_s); },
         [this, &azzerato] {
             dialoghi.rispondi(0);
             digita(u"AZZ"_s);
             EXPECT_EQ(azzerato, 1);
         },
         [&cimossa] { return QString::number(cimossa); }},
    };
    for (const Caso &c : casi) {
        c.prima();
        const QString atteso = c.stato();
        const QString ini = c.file == u"zerirad.ini"_s ? pathZeriradIni() : pathTarnoIni();
        ASSERT_TRUE(QFile::remove(ini)) << c.nome;
        ASSERT_TRUE(QDir().mkpath(ini)) << c.nome;
        prompt.shown.clear();
        note.clear();
        c.azione();
        EXPECT_EQ(c.stato(), atteso) << c.nome;
        EXPECT_TRUE((prompt.messages() + note).join(u'\n').contains(c.file)) << c.nome;
        ASSERT_TRUE(QDir().rmdir(ini)) << c.nome;
    }
}

TEST_P(DifettiInserimentoTest, WordsWithoutInput)
{
    int cimossa = 0, azzerato = 0, note = 0, copia = 0;
    QList<std::pair<int, std::optional<bool>>> frame;
    agganci.inviaCimossa = [&] {
        ++cimossa;
        return QString();
    };
    agganci.azzeraContatore = [&] { ++azzerato; };
    agganci.mostraNoteZerirad = [&] { ++note; };
    agganci.copiaPezza = [&] { ++copia; };
    agganci.mostraDatiAggiuntivi = [&](int c, std::optional<bool> p) { frame.append({c, p}); };
    digita(u"TVJ"_s);
    EXPECT_EQ(cimossa, 1);
    EXPECT_EQ(prompt.lastMessage(), u"OK"_s);
    // AZZ: "NO" changes nothing; "SI" zeroes and, with a selvedge printer, sends again.
    dialoghi.rispondi(1);
    digita(u"AZZ"_s);
    EXPECT_EQ(azzerato, 0);
    dialoghi.rispondi(0);
    digita(u"AZZ"_s);
    EXPECT_EQ(azzerato, 1);
    EXPECT_EQ(cimossa, 1);
    ScriviIni(pathTarnoIni(), u"StampaCimossa"_s, u"NumeroPorta"_s, u"2"_s);
    dialoghi.rispondi(0);
    digita(u"AZZ"_s);
    EXPECT_EQ(cimossa, 2);
    schermo.txtNDif = u"5"_s;
    digita(u"ZERO"_s);
    EXPECT_EQ(schermo.txtNDif, u"0"_s);
    digita(u"MAN"_s);
    digita(u"man"_s);
    digita(u"STA"_s);
    EXPECT_EQ(stato.contaman, 2);
    EXPECT_EQ(stato.contasta, 1);
    digita(u"NOTE"_s);
    digita(u"COP"_s);
    EXPECT_EQ(note, 1);
    EXPECT_EQ(copia, 1);
    // TES fills the origin fields from the captions; DAT only shows the frame.
    schermo.lblpezza = u"p1"_s;
    schermo.lblmt = u"100"_s;
    schermo.lbltessi = u"tess"_s;
    schermo.lbltela = u"t9"_s;
    schermo.lblpztessi = u"pz7"_s;
    digita(u"TES"_s);
    EXPECT_EQ(campi.testo(301), u"p1"_s);
    EXPECT_EQ(campi.testo(304), u"t9"_s);
    EXPECT_EQ(campi.testo(305), u"pz7"_s);
    digita(u"DAT"_s);
    EXPECT_EQ(frame, (QList<std::pair<int, std::optional<bool>>>{{301, true}, {201, std::nullopt}}));
    // COM on a norm without components stays in the field, and never reaches the codes.
    EXPECT_EQ(digita(u"com7"_s), u"COM7"_s);
    EXPECT_TRUE(lista.vuota());
    EXPECT_TRUE(dialoghi.domande.size() == 3);
}

TEST_P(DifettiInserimentoTest, ComponentRowsWhenTheNormAllowsThem)
{
    scheda(u"2400001"_s, u"A"_s, u"1860"_s, u"N1"_s);
    cliente(1860);
    norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_GestComponenti"_s, true}});
    dispo = DispoCorrente(conn());
    ASSERT_EQ(dispo.carica(u"2400001"_s, {}), EsitoCaricamento::Caricata);
    conteggio.txtmet = u"150"_s;
    metri = u"0,5"_s;
    EXPECT_EQ(digita(u"com7"_s), QString());
    EXPECT_EQ(digita(u"COM123"_s), QString());
    ASSERT_EQ(lista.conta(), 2);
    // No offset question for a component: the position is C + O.
    EXPECT_EQ(lista.riga(0), dfRiga(u"COM7"_s, {u"2"_s}) + dfBlank(30));
    EXPECT_EQ(lista.riga(1).left(7), u"COM12  "_s);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(lista.voce(0).immagine, QString());
    // A position wider than its column: said, nothing added, and the text
    // stays in the field to be entered again.
    metri = u"123456789"_s;
    prompt.shown.clear();
    EXPECT_EQ(digita(u"com8"_s), u"COM8"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Il valore inserito non è corretto"_s);
    EXPECT_EQ(lista.conta(), 2);
}

TEST_P(DifettiInserimentoTest, ProfileWordsOfTheNorm)
{
    scheda(u"2400001"_s, u"A"_s, u"77"_s, u"SV"_s);
    cliente(77);
    norma(u"SV"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_PSP"_s, u"SVN"_s}});
    dispo = DispoCorrente(conn());
    ASSERT_EQ(dispo.carica(u"2400001"_s, {}), EsitoCaricamento::Caricata);
    campi.imposta(0, u"2400001"_s);
    schermo.txtNDif = u"9"_s;
    // The first piece of the work order: nothing proposed.
    EXPECT_EQ(entrata().numeroDifettiProposto(), QString());
    auto pezza = [this](int numero, const DbValue &rp2, const char *dispoPezza = "2400001") {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(dispoPezza)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                 {u"KQ02_RP2"_s, rp2}});
    };
    pezza(100, u"12"_s);
    pezza(101, u"15"_s);
    pezza(102, DbValue());
    pezza(103, u""_s);
    pezza(104, u"   "_s); // blanks only: no tally either
    pezza(900, u"99"_s, "2400002");
    EXPECT_EQ(entrata().numeroDifettiProposto(), u"15"_s);
    // The work order as typed in its field, blanks around it: the same work order.
    campi.imposta(0, u" 2400001 "_s);
    EXPECT_EQ(entrata().numeroDifettiProposto(), u"15"_s);
    campi.imposta(0, u"2400001"_s);
    // Pieces that cannot be read propose no empty tally: the failure is
    // said, no box opens and the tally stays.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ_ALTROVE"_s));
    prompt.shown.clear();
    digita(u"mnd"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(schermo.txtNDif, u"9"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].kind, u"message"_s);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Impossibile leggere il numero difetti delle pezze della disposizione"_s))
        << prompt.shown[0].text.toStdString();
    prompt.shown.clear();
    prompt.typeIn(u"16"_s);
    digita(u"mnd"_s);
    EXPECT_EQ(schermo.txtNDif, u"16"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].proposto, u"15"_s);
    // A piece stored with the blank an importer leaves after the work order
    // is a piece of the work order: its tally is the newest.
    pezza(105, u"18"_s, "2400001 ");
    EXPECT_EQ(entrata().numeroDifettiProposto(), u"18"_s);
    // Any other profile proposes the tally shown.
    DispoStazione altro = *dispo.dispo();
    altro.norma.PSP = u"XYZ"_s;
    dispo.ripristina(altro);
    EXPECT_EQ(entrata().numeroDifettiProposto(), u"16"_s);
    // TES on a norm whose profile begins with "NV" leaves the weaving piece number out.
    DispoStazione d = *dispo.dispo();
    d.norma.PSP = u"NV3"_s;
    dispo.ripristina(d);
    QList<std::pair<int, std::optional<bool>>> frame;
    AgganciDifetti h = agganci;
    h.mostraDatiAggiuntivi = [&frame](int c, std::optional<bool> p) { frame.append({c, p}); };
    InserimentoDifetti e(ContestoStazione{campi, stato, dispo, conteggio, conn(), {}}, lista, valori, schermo, h);
    campi.imposta(305, u"vecchio"_s);
    schermo.lblpztessi = u"nuovo"_s;
    e.invio(u"TES"_s);
    EXPECT_EQ(campi.testo(305), u"vecchio"_s);
    EXPECT_EQ(frame, (QList<std::pair<int, std::optional<bool>>>{{301, false}}));
}

// MND's proposal is the tally of the work order the station loaded. A
// number kept under both spellings is two work orders, each with its own
// pieces; a piece stored with the blank an importer leaves, where no twin
// stands, is still one of the work order's.
TEST_P(DifettiInserimentoTest, TallyProposedFromTheLoadedWorkOrdersOwnPieces)
{
    struct Caso {
        const char *nome;
        QString caricata; // the key the station loaded
        bool gemella;     // the other spelling is a work order too
        QString atteso;
    };
    const QList<Caso> casi = {
        {"the plain number, its twin with the blank newer", u"2400001"_s, true, u"12"_s},
        {"the twin with the blank, the plain one older", u"2400001 "_s, true, u"18"_s},
        {"the plain number alone, a piece with the blank newer", u"2400001"_s, false, u"18"_s},
        {"the number with the blank alone, a piece without it older", u"2400001 "_s, false, u"18"_s},
    };
    cliente(77);
    norma(u"SV"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_PSP"_s, u"SVN"_s}});
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        scheda(c.caricata, u"A"_s, u"77"_s, u"SV"_s);
        if (c.gemella)
            scheda(c.caricata == u"2400001"_s ? u"2400001 "_s : u"2400001"_s, u"A"_s, u"77"_s, u"SV"_s);
        dispo = DispoCorrente(conn());
        ASSERT_EQ(dispo.carica(u"2400001"_s, {}, c.caricata), EsitoCaricamento::Caricata);
        ASSERT_EQ(dispo.dispo()->numero, c.caricata);
        campi.imposta(0, u"2400001"_s);
        scrivi(
            u"KQ02_PEZZE"_s,
            {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(100)}, {u"KQ02_RP2"_s, u"12"_s}});
        scrivi(
            u"KQ02_PEZZE"_s,
            {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001 "_s}, {u"KQ02_NUM_PEZZA"_s, Amount(101)}, {u"KQ02_RP2"_s, u"18"_s}});
        EXPECT_EQ(entrata().numeroDifettiProposto(), c.atteso);
    }
}

TEST_P(DifettiInserimentoTest, MeasureWords)
{
    conteggio.txtmet = u"150"_s;
    stato.PrimaALT = u"0"_s;
    metri = u"10"_s;
    // No height yet: skew and bowing refused.
    // A first height that is no number (a recovery file damaged by hand)
    // is none either, whatever digits it begins with.
    for (const QString &prima : {u"0"_s, u"148x"_s}) {
        stato.PrimaALT = prima;
        prompt.shown.clear();
        digita(u"STF"_s);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Prima di inserire lo stortofilo o la spanciatura è indispensabile specificare un'altezza"_s)
            << prima.toStdString();
        EXPECT_TRUE(lista.vuota()) << prima.toStdString();
    }
    struct Caso {
        const char *voce;
        std::optional<QString> risposta;
        QString riga;      // empty: nothing added
        QString primaAlt;
        QString rifiuto = {}; // asked, and the answer refused with this message
    };
    const QString kNonNumero = u"Il dato deve essere numerico"_s;
    const Caso casi[] = {
        {"H", u"148"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"148"_s}) + dfBlank(20), u"148"_s},
        {"STF", u"3"_s, dfRiga(u"STF"_s, {u"11,5"_s, u"2"_s, u"3"_s}, 20), u"148"_s},
        {"STS", u"3.5"_s, dfRiga(u"STS"_s, {u"11,5"_s, u"2"_s, u"3,5"_s}, 20), u"148"_s},
        {"SPA", u"3"_s, dfRiga(u"SPA"_s, {u"11,5"_s, u"4"_s, u"3"_s}, 20), u"148"_s},
        {"R", u"64"_s, dfRiga(u"RAP"_s, {u"11,5"_s, u"64"_s}) + dfBlank(20), u"148"_s},
        {"ALT", u"150"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"150"_s}) + dfBlank(20), u"150"_s},
        {"SPA", u"3"_s, dfRiga(u"SPA"_s, {u"11,5"_s, u"4"_s, u"3"_s}, 20), u"150"_s},
        // A reading that is no number is no reading of 0: nothing recorded,
        // the first height kept.
        {"ALT", u"1S0"_s, QString(), u"150"_s, kNonNumero},
        {"STF", u"tre"_s, QString(), u"150"_s, kNonNumero},
        {"RAP", u"6,4,1"_s, QString(), u"150"_s, kNonNumero},
        // A height too wide for its column is refused, and is no first
        // height either: the skew readings after it divide by the last one.
        {"ALT", u"12345678901"_s, QString(), u"150"_s, u"Il valore inserito non è corretto"_s},
        // Cancel records nothing: a height of 0 would replace the first
        // height and bar every later skew reading of the piece.
        {"ALT", std::nullopt, QString(), u"150"_s},
        {"STF", u"3"_s, dfRiga(u"STF"_s, {u"11,5"_s, u"2"_s, u"3"_s}, 20), u"150"_s},
        {"ALT", u"148,5"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"148,5"_s}) + dfBlank(20), u"148,5"_s},
        {"STF", u"3"_s, dfRiga(u"STF"_s, {u"11,5"_s, u"2"_s, u"3"_s}, 20), u"148,5"_s},
        // 500 / 142,8572 = 3,4999986 and half of 146,9999 is 73,49995: each
        // rounded once, to 3 and to 73 (3700 / 73 = 50,7).
        {"ALT", u"142,8572"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"142,8572"_s}) + dfBlank(20), u"142,8572"_s},
        {"STF", u"5"_s, dfRiga(u"STF"_s, {u"11,5"_s, u"3"_s, u"5"_s}, 20), u"142,8572"_s},
        {"ALT", u"146,9999"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"146,9999"_s}) + dfBlank(20), u"146,9999"_s},
        {"SPA", u"37"_s, dfRiga(u"SPA"_s, {u"11,5"_s, u"51"_s, u"37"_s}, 20), u"146,9999"_s},
        {"ALT", u"1"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"1"_s}) + dfBlank(20), u"1"_s},
        {"SPA", u"3"_s, QString(), u"1"_s},           // half of 1 rounds to 0: refused
        {"ALT", u"0,5"_s, dfRiga(u"ALT"_s, {u"11,5"_s, u"0,5"_s}) + dfBlank(20), u"0,5"_s},
        {"STF", u"3"_s, QString(), u"0,5"_s},         // 0,5 is no height
    };
    for (const Caso &c : casi) {
        const int prima = lista.conta();
        // A refused measure asks nothing.
        const bool rifiutata = c.riga.isEmpty() && c.risposta && c.rifiuto.isEmpty();
        if (!rifiutata)
            prompt.typeIn(c.risposta);
        EXPECT_EQ(digita(QString::fromLatin1(c.voce)), QString()) << c.voce;
        EXPECT_EQ(stato.PrimaALT, c.primaAlt) << c.voce;
        if (!c.rifiuto.isEmpty()) {
            EXPECT_EQ(prompt.lastMessage(), c.rifiuto) << c.voce;
        }
        if (c.riga.isEmpty()) {
            EXPECT_EQ(lista.conta(), prima) << c.voce;
            continue;
        }
        ASSERT_EQ(lista.conta(), prima + 1) << c.voce;
        EXPECT_EQ(lista.riga(prima), c.riga) << c.voce;
        EXPECT_EQ(lista.voce(prima).descrizione, u"-"_s) << c.voce;
    }
    // Below the offset the question is asked and the row ends after the
    // value; the first height is kept on this path.
    lista.svuota();
    stato.PrimaALT = u"148"_s;
    metri = u"0,5"_s;
    dialoghi.rispondi(0);
    prompt.typeIn(u"150"_s);
    digita(u"ALT"_s);
    dialoghi.rispondi(1);
    prompt.typeIn(u"3"_s);
    digita(u"STF"_s);
    ASSERT_EQ(lista.conta(), 2);
    EXPECT_EQ(lista.riga(0), dfRiga(u"ALT"_s, {u"2"_s, u"150"_s}));
    EXPECT_EQ(lista.riga(1), dfRiga(u"STF"_s, {u"0,5"_s, u"2"_s}));
    EXPECT_EQ(stato.PrimaALT, u"148"_s);
    // Measures are not counted as defects.
    EXPECT_EQ(valori.txtNUMDIFE, u"0"_s);
}

TEST_P(DifettiInserimentoTest, DescriptionsAndTheCustomerNote)
{
    lista.aggiungi(dfRiga(u"ALT"_s, {u"1"_s, u"148"_s}));
    lista.aggiungi(dfRiga(u"012P"_s, {u"1"_s, u"1"_s}));
    lista.aggiungi(dfRiga(u"X013G"_s, {u"1"_s, u"1"_s}));
    lista.aggiungi(dfRiga(u"R105P"_s, {u"1"_s, u"1"_s}));
    lista.aggiungi(dfRiga(u"999P"_s, {u"1"_s, u"1"_s}));
    lista.aggiungi(dfRiga(u"014P"_s, {u"1"_s, u"1"_s})); // stored as "A014 "
    EXPECT_EQ(lista.descrizioni(), (QStringList{u"-"_s, u"Buco"_s, u"Barra"_s, u"Nodo"_s, QString(), u"Macchia"_s}));
    // The second language falls back on Italian when empty.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"A200"_s}, {u"KQ08_DESC_DIF"_s, u"Piega"_s},
                                  {u"KQ08_DD_F"_s, u"Pli"_s}});
    EXPECT_EQ(descrizioneRigaDifetto(u"200P"_s, u"A"_s, 2, conn()), std::make_pair(u"Piega"_s, u"Pli"_s));
    EXPECT_EQ(descrizioneRigaDifetto(u"200P"_s, u"A"_s, 1, conn()), std::make_pair(u"Piega"_s, u"Piega"_s));
    EXPECT_EQ(descrizioneRigaDifetto(u"200P"_s, u"A"_s, 7, conn()), std::make_pair(u"Piega"_s, u"Piega"_s));

    // A code of the group beginning with R keeps its R; a back-side mark in
    // front of a code is dropped.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ARIG"_s}, {u"KQ08_DESC_DIF"_s, u"Rigatura"_s},
                                  {u"KQ08_DD_I"_s, u"Streak"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u"Buco"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AIG"_s}, {u"KQ08_DESC_DIF"_s, u"Altro"_s}});
    struct Caso {
        const char *riga;
        const char *it, *en;
    };
    const Caso casi[] = {
        {"RIGM", "Rigatura", "Streak"}, {"RRIGM", "Rigatura", "Streak"}, {"RBUCP", "Buco", "Buco"},
        {"XBUCG", "Buco", "Buco"},     {"BUCP", "Buco", "Buco"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(descrizioneRigaDifetto(dfRiga(QString::fromLatin1(c.riga), {u"1"_s, u"1"_s}), u"A"_s, 1, conn()),
                  std::make_pair(QString::fromUtf8(c.it), QString::fromUtf8(c.en)))
            << c.riga;

    // PROC: the customer's station note, when there is one.
    digita(u"PROC"_s); // no work order, no note
    EXPECT_TRUE(prompt.shown.isEmpty());
    scheda(u"2400001"_s, u"A"_s, u"77"_s, u"N1"_s);
    norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}});
    cliente(77, {{u"KQ12_NOTEZERIRAD"_s, u"Riga 1\r\nRiga 2"_s}});
    dispo = DispoCorrente(conn());
    ASSERT_EQ(dispo.carica(u"2400001"_s, {}), EsitoCaricamento::Caricata);
    // The field is emptied before the note opens: nothing shows "PROC" behind it.
    int svuotato = 0;
    agganci.svuotaCampo = [&] { ++svuotato; };
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) { EXPECT_EQ(svuotato, 1); };
    ricrea();
    digita(u"proc"_s);
    prompt.whileShown = {};
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Riga 1\r\nRiga 2"_s);
    EXPECT_EQ(prompt.shown[0].title, u"Attenzione"_s);
    // A customer row that cannot be read is no "no note": the failure is said.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_CLINORM RENAME TO KQ_ALTROVE"_s));
    prompt.shown.clear();
    digita(u"PROC"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ12_CLINORM"_s));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Impossibile leggere la nota del cliente"_s))
        << prompt.shown[0].text.toStdString();
    EXPECT_EQ(prompt.shown[0].title, u"Errore"_s);
}

// PROC finds the note of the customer the work order names as the station
// took the code when it loaded the order: written with leading zeros or a
// decimal zero it is the same customer, with the same note.
TEST_P(DifettiInserimentoTest, TheCustomerNoteOfTheCodeAsTheStationReadsIt)
{
    norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}});
    cliente(77, {{u"KQ12_NOTEZERIRAD"_s, u"nota del 77"_s}});
    const struct {
        QString numero, cliente;
    } casi[] = {
        {u"2400011"_s, u"77"_s},
        {u"2400012"_s, u"077"_s},
        {u"2400013"_s, u"77,0"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        scheda(c.numero, u"A"_s, c.cliente, u"N1"_s);
        dispo = DispoCorrente(conn());
        ASSERT_EQ(dispo.carica(c.numero, {}), EsitoCaricamento::Caricata);
        ricrea();
        prompt.shown.clear();
        digita(u"PROC"_s);
        QStringList mostrati;
        for (const auto &m : prompt.shown)
            mostrati << m.text;
        EXPECT_EQ(mostrati, QStringList{u"nota del 77"_s});
    }
}

TEST_P(DifettiInserimentoTest, AllowanceFromTheGradingOfTheStation)
{
    scheda(u"2400001"_s, u"A"_s, u"77"_s, u"N1"_s);
    cliente(77);
    norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount::fromRaw(5000)},
                    {u"KQ11_BonPp"_s, Amount(10)}});
    campi.imposta(0, u"2400001"_s);
    agganci.bonificoRiga = {};
    metri = u"10"_s;
    digita(u"13P"_s);
    metri = u"12"_s;
    digita(u"13P"_s);
    ASSERT_EQ(lista.conta(), 1);
    // 0,5 + 10% of 2 m.
    EXPECT_TRUE(lista.riga(0).endsWith(u"    0,7"_s)) << lista.riga(0).toStdString();
    // The same with the norm the station loaded with the work order.
    dispo = DispoCorrente(conn());
    ASSERT_EQ(dispo.carica(u"2400001"_s, {}), EsitoCaricamento::Caricata);
    metri = u"20"_s;
    digita(u"13P"_s);
    metri = u"22"_s;
    digita(u"13P"_s);
    ASSERT_EQ(lista.conta(), 2);
    EXPECT_TRUE(lista.riga(1).endsWith(u"    0,7"_s)) << lista.riga(1).toStdString();
    // A value wider than the allowance column: the row shows, and the
    // recovery file keeps, what the end of the piece stores for it.
    struct {
        const char *nome;
        bool normaCaricata;
        const char *fine;
    } larghi[] = {
        {"the norm read for the row", false, "12346,2"},
        {"the norm loaded with the work order", true, "12346,2"},
    };
    for (const auto &c : larghi) {
        dispo = c.normaCaricata ? DispoCorrente(conn()) : DispoCorrente();
        if (c.normaCaricata) {
            ASSERT_EQ(dispo.carica(u"2400001"_s, {}), EsitoCaricamento::Caricata);
        }
        lista.svuota();
        ricrea();
        metri = u"10"_s;
        digita(u"13P"_s);
        metri = u"123466,7"_s;
        digita(u"13P"_s);
        ASSERT_EQ(lista.conta(), 1) << c.nome;
        const QString r = lista.riga(0);
        EXPECT_EQ(r.size(), 54) << c.nome << ": " << r.toStdString();
        EXPECT_TRUE(r.endsWith(QString::fromLatin1(c.fine))) << c.nome << ": " << r.toStdString();
        // The end of the piece stores the row's allowance by the same norm.
        CriteriNorma n1;
        n1.critBon = u"1"_s;
        n1.bonP = Amount::fromRaw(5000);
        n1.bonPp = Amount(10);
        MisurePannello nessuna;
        EXPECT_EQ(RigaDifetto::leggi(r).bonifico, testoValoreRiga(bonificoRiga(r, n1, nessuna))) << c.nome;
    }
}

TZ_INSTANTIATE_DB_TEST(DifettiInserimentoTest);

} // namespace
