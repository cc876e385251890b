#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "pieces/editcampi.h"
#include "pieces/editpezza.h"
#include "pieces/editdifetti.h"
#include "platform/regional.h"
#include "strumenti_fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <tuple>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The office form as the handlers see it: field texts, the piece record
// with the fields bound to it, the work order and its norm.
struct EditCampiForm {
    QHash<int, QString> campi;
    QHash<QString, DbValue> pezza;
    QHash<QString, DbValue> dispo;
    QHash<QString, DbValue> norma;
    QString descrizione = u"<non toccata>"_s, nota;
    QStringList lstDispo;
    int staccati = 0;
    DidascalieVoce didascalie;
    const QHash<int, QString> legami = {{11, u"KQ02_MT_LORDI"_s}, {12, u"KQ02_MT_DICHIAR"_s},
                                        {13, u"KQ02_BONIFICO"_s}, {35, u"KQ02_PESO_NETTO"_s},
                                        {21, u"KQ02_COMMENTO"_s}, {25, u"KQ02_BONMT"_s}};

    VistaCampiUfficio vista(const QString &conn)
    {
        VistaCampiUfficio v;
        v.connessione = conn;
        v.testo = [this](int i) { return campi.value(i); };
        v.imposta = [this](int i, const QString &t) {
            campi[i] = t;
            if (legami.contains(i)) {
                const auto a = regional::readTypedAmount(t);
                pezza[legami[i]] = t.trimmed().isEmpty() ? DbValue() : a ? DbValue(*a) : DbValue(t);
            }
        };
        v.colonnaPezza = [this](const QString &c) { return pezza.value(c); };
        v.impostaColonnaPezza = [this](const QString &c, const DbValue &x) { pezza[c] = x; };
        v.colonnaDispo = [this](const QString &c) { return dispo.value(c); };
        v.colonnaNorma = [this](const QString &c) { return norma.value(c); };
        v.descrizioneCliente = [this](const QString &t) { descrizione = t; };
        v.nota = [this](const QString &t) { nota = t; };
        v.didascalie = [this](const DidascalieVoce &d) { didascalie = d; };
        v.aggiungiDispo = [this](const QString &t) { lstDispo << t; };
        v.staccaPunti = [this] { ++staccati; };
        return v;
    }
    QString col(const QString &c) const
    {
        const DbValue v = pezza.value(c);
        return v.isNull() ? u"<null>"_s : NullInTesto(v);
    }
};

class EditCampiTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        f.norma[u"KQ11_critbon"_s] = u"1"_s;
    }
    // Types a field as the user does: text, validation, leaving it.
    void digita(CampiPezzaUfficio &h, int i, const QString &t)
    {
        f.campi[i] = t;
        f.vista(conn()).imposta(i, t);
        h.cambiato(i);
        h.valida(i);
        esito = h.lascia(i);
    }
    ScriptedDialogs dialoghi;
    EditCampiForm f;
    int esito = kUfficioFuocoNessuno;
};

TEST_P(EditCampiTest, CommercialMetresByTheThresholds)
{
    const struct {
        int num5, num6, num2, num3;
        QString bonifico, mtcomme;
    } casi[] = {
        {2, 5, 0, 0, u"4"_s, u"98"_s},   // only what exceeds the tolerance
        {2, 5, 0, 0, u"6"_s, u"94"_s},   // beyond the limit: the whole allowance
        {2, 5, 0, 0, u"2"_s, u"100"_s},  // equal to the tolerance
        {2, 5, 0, 0, u"5"_s, u"97"_s},   // equal to the limit
        {0, 0, 0, 0, u"4"_s, u"100"_s},  // no tolerance
        {2, 0, 0, 0, u"4"_s, u"100"_s},  // no limit
        {5, 3, 0, 0, u"4"_s, u"96"_s},   // a limit below the tolerance
        {0, 0, 2, 5, u"4"_s, u"98"_s},   // the norm's thresholds
        {0, 6, 2, 5, u"5,5"_s, u"96,5"_s},
    };
    for (const auto &k : casi) {
        f.pezza.clear();
        f.dispo = {{u"KQ01_NUM5"_s, Amount(k.num5)}, {u"KQ01_NUM6"_s, Amount(k.num6)}};
        f.norma[u"KQ11_NUM2"_s] = Amount(k.num2);
        f.norma[u"KQ11_NUM3"_s] = Amount(k.num3);
        CampiPezzaUfficio h(f.vista(conn()));
        digita(h, 11, u"100"_s);
        digita(h, 13, k.bonifico);
        EXPECT_EQ(f.col(u"KQ02_MTCOMME"_s), k.mtcomme) << k.num5 << "/" << k.num6 << " " << k.bonifico.toStdString();
        EXPECT_EQ(f.col(u"KQ02_PERCBON"_s), k.bonifico);
        EXPECT_EQ(f.campi.value(52), regional::numberText(Amount(100) - *regional::readTypedAmount(k.bonifico)));
    }
}

TEST_P(EditCampiTest, RecordRulesKeepOrClearTheirColumns)
{
    const struct {
        const char *caso;
        DbValue numPezCli;
        QString dichiarati, lordi;
        QString bonmt, percdifmt, pesomtl, percbon;
    } casi[] = {
        {"customer piece", u"C1"_s, u"100"_s, u"90"_s, u"10"_s, u"10"_s, u"139"_s, u"5,56"_s},
        {"Null customer piece keeps the difference", DbValue(), u"100"_s, u"90"_s, u"7"_s, u"3"_s, u"139"_s, u"5,56"_s},
        {"exactly no keeps it", u"no"_s, u"100"_s, u"90"_s, u"7"_s, u"3"_s, u"139"_s, u"5,56"_s},
        {"declared 0: no percentage", u"C1"_s, u"0"_s, u"90"_s, u"-90"_s, u"<null>"_s, u"139"_s, u"5,56"_s},
        {"percentage rounded once", u"C1"_s, u"90,01"_s, u"85,28"_s, u"4,73"_s, u"5,25"_s, u"147"_s, u"5,86"_s},
        {"empty declared clears", u"C1"_s, u""_s, u"90"_s, u"<null>"_s, u"<null>"_s, u"139"_s, u"5,56"_s},
        {"gross 0 leaves weight and percentage", u"C1"_s, u"100"_s, u"0"_s, u"100"_s, u"100"_s, u"8"_s, u"2"_s},
        {"empty gross clears", u"C1"_s, u"100"_s, u""_s, u"<null>"_s, u"<null>"_s, u"<null>"_s, u"<null>"_s},
    };
    for (const auto &k : casi) {
        f.pezza = {{u"KQ02_NUMPEZCLI"_s, k.numPezCli},   {u"KQ02_BONMT"_s, Amount(7)},
                   {u"KQ02_PERCDIFMT"_s, Amount(3)},     {u"KQ02_PESOMTL"_s, Amount(8)},
                   {u"KQ02_PERCBON"_s, Amount(2)},       {u"KQ02_PESO_NETTO"_s, *regional::readTypedAmount(u"12,5")},
                   {u"KQ02_BONIFICO"_s, Amount(5)},     {u"KQ02_MT_LORDI"_s, Amount(50)}};
        CampiPezzaUfficio h(f.vista(conn()));
        digita(h, 12, k.dichiarati);
        digita(h, 11, k.lordi);
        const QStringList visti{f.col(u"KQ02_BONMT"_s), f.col(u"KQ02_PERCDIFMT"_s), f.col(u"KQ02_PESOMTL"_s),
                                f.col(u"KQ02_PERCBON"_s)};
        EXPECT_EQ(visti, (QStringList{k.bonmt, k.percdifmt, k.pesomtl, k.percbon})) << k.caso;
    }
}

TEST_P(EditCampiTest, DisplayFieldsPointsAndCaptions)
{
    CampiPezzaUfficio h(f.vista(conn()));
    const struct {
        int campo;
        QString testo;
        int letto;
        QString atteso;
    } casi[] = {
        {18, u" 150 "_s, 63, u"150/"_s}, {60, u"160"_s, 63, u"150/160"_s}, {28, u"148"_s, 64, u"148/"_s},
        {59, u"158"_s, 64, u"148/158"_s}, {22, u"1000"_s, 40, u"1000"_s}, {23, u"400.5"_s, 40, u"599,5"_s},
        {30, u"3"_s, 54, u"3"_s},         {31, u"1"_s, 54, u"5"_s},       {32, u"0"_s, 54, u"5"_s},
        {33, u"2"_s, 54, u"9"_s},         {34, u"8"_s, 54, u"9"_s},       {0, u"24ab"_s, 0, u"24AB"_s},
    };
    for (const auto &k : casi) {
        f.campi[k.campo] = k.testo;
        h.cambiato(k.campo);
        EXPECT_EQ(f.campi.value(k.letto), k.atteso) << k.campo << " " << k.testo.toStdString();
    }
    EXPECT_EQ(f.staccati, 1);
    EXPECT_TRUE(h.puntiStaccati());

    // Windowed criteria, or no criterion that reads as a number: 54 keeps
    // what the record shows.
    for (const DbValue &cb : {DbValue(u"5"_s), DbValue(u"6"_s), DbValue(), DbValue(u""_s),
                              DbValue(u"x"_s)}) {
        EditCampiForm g;
        g.norma[u"KQ11_critbon"_s] = cb;
        g.campi = {{30, u"3"_s}, {54, u"12"_s}};
        CampiPezzaUfficio k(g.vista(conn()));
        k.cambiato(30);
        EXPECT_EQ(g.campi.value(54), u"12"_s) << NullInTesto(cb).toStdString();
        EXPECT_EQ(g.staccati, 0);
    }

    // Only the measure code exactly as written takes the measure's captions.
    const struct {
        QString codice, posA;
    } codici[] = {{u"SPA"_s, u"Valore"_s}, {u"spa"_s, u"Pos. a"_s}, {u"SPA"_s, u"Valore"_s}, {u"SPA "_s, u"Pos. a"_s}};
    for (const auto &k : codici) {
        f.campi[150] = k.codice;
        h.cambiato(150);
        EXPECT_EQ(f.didascalie.posA, k.posA) << k.codice.toStdString();
    }

    // The grade in the notation of the work order's norm: of a norm kept
    // under both spellings, the one the work order names as stored.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N7"_s}, {u"KQ11_SCABC"_s, true}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N7 "_s}, {u"KQ11_SCZERO"_s, true}});
    const struct {
        QString norma, scelta, atteso;
    } notazioni[] = {{u"N7"_s, u"1"_s, u"A"_s}, {u"N7 "_s, u"1"_s, u"0"_s}, {u"N7 "_s, u"3"_s, u"2"_s}};
    for (const auto &k : notazioni) {
        f.dispo[u"KQ01_NORMA"_s] = k.norma;
        f.campi[17] = k.scelta;
        h.cambiato(17);
        EXPECT_EQ(f.campi.value(164), k.atteso) << "'" << k.norma.toStdString() << "' " << k.scelta.toStdString();
    }

    // Enter in the multiple selection adds even an empty text.
    f.campi[116] = u"24000001"_s;
    h.tasto(116, 'a');
    h.tasto(116, 13);
    h.tasto(116, 13);
    EXPECT_EQ(f.lstDispo, (QStringList{u"24000001"_s, u""_s}));
    EXPECT_EQ(f.campi.value(116), u""_s);

    // Field colours.
    EXPECT_EQ(CampiPezzaUfficio::colore(true, true), QColor(224, 224, 224));
    EXPECT_EQ(CampiPezzaUfficio::colore(false, true), QColor(253, 245, 174));
    EXPECT_EQ(CampiPezzaUfficio::colore(false, false), std::nullopt);

    // An empty customer code asks nothing.
    f.campi[115] = u"  "_s;
    h.cambiato(115);
    EXPECT_EQ(f.descrizione, u"<non toccata>"_s);
}

TEST_P(EditCampiTest, TheNoteCaptionSpellsOutCommentCodes)
{
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"899"_s}, {u"KQ15_DESC0"_s, u"Differenza peso"_s}});
    CampiPezzaUfficio h(f.vista(conn()));
    f.campi[21] = u"ok *899 5%"_s;
    h.cambiato(21);
    EXPECT_EQ(f.nota, u"ok Differenza peso  5%"_s);
}

TEST_P(EditCampiTest, LeavingTheWeightOffersTheDifferenceOncePerPiece)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n");
    // 200 g/m over 150 cm declared (133,33 g/m2).
    f.campi = {{8, u"200"_s}, {2, u"150"_s}, {59, u"150"_s}, {21, u"ok"_s}};
    CampiPezzaUfficio h(f.vista(conn()));
    digita(h, 11, u"100"_s);
    // 20 kg: 133,33 g/m2, no difference, nothing asked; the point becomes a comma.
    digita(h, 35, u"20.0"_s);
    EXPECT_EQ(f.campi.value(35), u"20"_s);
    EXPECT_EQ(f.col(u"KQ02_PESOMTQ"_s), u"133"_s);
    EXPECT_EQ(f.col(u"KQ02_PESOMTL"_s), u"200"_s);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    // 12.5 kg typed with a point is twelve and a half: -37,5 %.
    dialoghi.rispondi(1); // "no": asked again next time
    digita(h, 35, u"12.5"_s);
    EXPECT_EQ(f.campi.value(35), u"12,5"_s);
    EXPECT_EQ(f.col(u"KQ02_PESO_NETTO"_s), u"12,5"_s);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"La differenza di peso è del -37.5%. Si desidera indicarla nelle note?"_s);
    dialoghi.rispondi(2); // "rivedi dati": to the customer piece number
    digita(h, 35, u"12,5"_s);
    EXPECT_EQ(esito, 24);
    dialoghi.rispondi(0); // "si": into the note, then never again for this piece
    digita(h, 35, u"12,5"_s);
    EXPECT_EQ(f.campi.value(21), u"ok *899 -37.5%"_s);
    EXPECT_EQ(f.col(u"KQ02_COMMENTO"_s), u"ok *899 -37.5%"_s);
    EXPECT_TRUE(h.differenzaPesoInNota());
    digita(h, 35, u"12,5"_s);
    EXPECT_EQ(dialoghi.domande.size(), 3);
    h.nuovaPezzaScelta();
    dialoghi.rispondi(1);
    digita(h, 35, u"12,5"_s);
    EXPECT_EQ(dialoghi.domande.size(), 4);
    // No gross metres: the measured weight counts 0, the difference -100 %.
    f.campi[11] = u"0"_s;
    f.pezza[u"KQ02_MT_LORDI"_s] = Amount(0);
    dialoghi.rispondi(1);
    digita(h, 35, u"12,5"_s);
    EXPECT_EQ(f.col(u"KQ02_PESOMTQ"_s), u"0"_s);
    ASSERT_EQ(dialoghi.domande.size(), 5);
    EXPECT_EQ(dialoghi.domande[4].domanda, u"La differenza di peso è del -100%. Si desidera indicarla nelle note?"_s);
    // A weight that is no number stays as typed, asks nothing, and the save refuses it.
    digita(h, 35, u"abc"_s);
    EXPECT_EQ(f.campi.value(35), u"abc"_s);
    EXPECT_EQ(dialoghi.domande.size(), 5);
    QString errore;
    EXPECT_FALSE(valoriPezzaDaTesti({{u"KQ02_PESO_NETTO"_s, f.campi.value(35)}}, {{u"KQ02_PESO_NETTO"_s, u"Kg"_s}},
                                    &errore));
    EXPECT_TRUE(errore.contains(u"Kg"_s)) << errore.toStdString();
}

TEST_P(EditCampiTest, TheWeightQuestionHonoursTheBounds)
{
    // 100 m over 100 cm: the weight in kg gives grams per square metre x 10;
    // 100 g/m declared over 100 cm is 100 g/m2.
    const struct {
        const char *ini;
        QString peso;
        bool chiede;
    } casi[] = {
        {"[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n", u"10,5"_s, false},   // exactly +5 %
        {"[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n", u"10,501"_s, true},  // 5,01 %
        {"[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n", u"9,5"_s, false},    // exactly -5 %
        {"[Zerirad]\r\n", u"10,01"_s, true},                              // no bounds: any difference
        {"[Zerirad]\r\n", u"10"_s, false},
    };
    for (const auto &k : casi) {
        m_folder->write(u"zerirad.ini"_s, k.ini);
        EditCampiForm g;
        g.campi = {{8, u"100"_s}, {2, u"100"_s}, {59, u"100"_s}, {11, u"100"_s}};
        g.pezza[u"KQ02_MT_LORDI"_s] = Amount(100);
        CampiPezzaUfficio h(g.vista(conn()));
        const qsizetype prima = dialoghi.domande.size();
        g.campi[35] = k.peso;
        h.lascia(35);
        EXPECT_EQ(dialoghi.domande.size() > prima, k.chiede) << k.ini << " " << k.peso.toStdString();
    }
}

TEST_P(EditCampiTest, CustomerLookUp)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 1}, {u"CG16_RAGSOANAG"_s, u"Tessitura Uno"_s}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 2}, {u"CG16_RAGSOANAG"_s, u"Chiusa"_s}});
    for (const auto &[codice, anag, attivo, tipo] :
         {std::tuple{12, 1, 1, 0}, std::tuple{13, 2, 0, 0}, std::tuple{14, 1, 1, 1}})
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, codice}, {u"CG44_TIPOCF"_s, tipo},
                                  {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                                  {u"CG44_FLGATTIVO"_s, attivo}, {u"CG44_CODICE_CG16"_s, anag}});
    const struct {
        QString codice, atteso;
    } casi[] = {
        {u"12"_s, u"Tessitura Uno"_s},
        {u" 0012 "_s, u"Tessitura Uno"_s},        // leading zeros dropped
        {u"13"_s, u"CLIENTE NON CODIFICATO"_s},   // not active
        {u"14"_s, u"CLIENTE NON CODIFICATO"_s},   // a supplier
        {u"abc"_s, u"CLIENTE NON CODIFICATO"_s},  // customer 0
    };
    for (const auto &k : casi) {
        f.descrizione = u"<non toccata>"_s;
        CampiPezzaUfficio h(f.vista(conn()));
        f.campi[115] = k.codice;
        h.cambiato(115);
        EXPECT_EQ(f.descrizione, k.atteso) << k.codice.toStdString();
    }
    // No customer register: the label is never touched. Nor while
    // TarnoZT.ini stands but cannot be read: whether the workstation has a
    // register is not known, and the label keeps what it shows.
    const struct {
        const char *caso;
        const char *ini; // nullptr: a folder where the file stands
    } senzaAnagrafica[] = {
        {"NoAna S", "[Varie]\r\nNoAna=S\r\n"},
        {"TarnoZT.ini unreadable", nullptr},
    };
    for (const auto &k : senzaAnagrafica) {
        SCOPED_TRACE(k.caso);
        QFile::remove(pathTarnoIni());
        if (k.ini) {
            m_folder->write(u"TarnoZT.ini"_s, k.ini);
        } else {
            ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
        }
        f.descrizione = u"<non toccata>"_s;
        CampiPezzaUfficio h(f.vista(conn()));
        f.campi[115] = u"12"_s;
        h.cambiato(115);
        EXPECT_EQ(f.descrizione, u"<non toccata>"_s);
        if (!k.ini) {
            ASSERT_TRUE(QDir().rmdir(pathTarnoIni()));
        }
    }
}

TZ_INSTANTIATE_DB_TEST(EditCampiTest);

} // namespace
} // namespace tz
