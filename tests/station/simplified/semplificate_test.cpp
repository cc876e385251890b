// The simplified stations' shared rules: the counter poll under their
// profile, the arrow keys, the label number, the piece grid, and the basic
// station's fields kept in tarnobasic.ini.
#include "core/demo.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "station/simplified/frmtarnofitt.h"
#include "station/stationarea.h"
#include "labels/labeldata.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/devices/conteggio.h"
#include "platform/devices/lettore.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "station/simplified/campisemplificati.h"
#include "station/simplified/demosemplificate.h"
#include "station/simplified/frmtarnomini.h"
#include "station/simplified/pezzemanuali.h"
#include "reports/packinglist/actpldorvamano.h"
#include "support/testdb.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::semplificate;
using namespace Qt::StringLiterals;

namespace {

devices::Lettura semplLettura(const QString &versione, const QString &risposta)
{
    devices::Lettura l;
    l.versione = versione;
    l.inputString = risposta;
    l.inputValue = devices::Lettore::valoreSeriale(versione, risposta);
    return l;
}

// The keys of one section of an ini file, as written.
QStringList semplChiavi(const QString &file, const QString &sezione)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    bool dentro = false;
    for (const QByteArray &riga : f.readAll().split('\n')) {
        const QString t = QString::fromLatin1(riga).trimmed();
        if (t.startsWith(u'[')) {
            dentro = t.compare(u'[' + sezione + u']', Qt::CaseInsensitive) == 0;
            continue;
        }
        if (dentro && t.contains(u'='))
            r.append(t.section(u'=', 0, 0));
    }
    return r;
}

TEST(SempliciPoll, RisposteDelContametri)
{
    const QString stx = u"\x02"_s;
    struct Caso {
        const char *nome;
        QString versione, risposta, aggiunti, prima, atteso;
    };
    const Caso casi[] = {
        {"SCD M", u"SCD"_s, stx + u"M01234m\r"_s, u"1"_s, u"7,00"_s, u"13,34"_s},
        {"SCD otto con zero", u"SCD"_s, stx + u"01234\r\r"_s, u"00,00"_s, u"7,00"_s, u"12,34"_s},
        {"SCD otto senza zero", u"SCD"_s, stx + u"11234\r\r"_s, u"00,00"_s, u"7,00"_s, u"7,00"_s},
        {"SCD lunghezza altra", u"SCD"_s, stx + u"M0123m\r"_s, u"00,00"_s, u"7,00"_s, u"7,00"_s},
        {"SCD vuota", u"SCD"_s, QString(), u"1"_s, u"7,00"_s, u"7,00"_s},
        {"Regis", u"Regis"_s, u"0012.34\r"_s, u"00,00"_s, u"7,00"_s, u"12,34"_s},
        {"Regis negativa", u"Regis"_s, u"-0012.34\r"_s, u"00,00"_s, u"7,00"_s, u"-12,34"_s},
        {"Regis con aggiunti", u"Regis"_s, u"0012.34\r\n"_s, u"1,5"_s, u"7,00"_s, u"13,84"_s},
        {"Regis sei caratteri", u"Regis"_s, u"012.34\r"_s, u"00,00"_s, u"7,00"_s, u"7,00"_s},
        {"Regis negativa sette", u"Regis"_s, u"-012.34\r"_s, u"00,00"_s, u"7,00"_s, u"7,00"_s},
        {"Regis zero", u"Regis"_s, u"0000.00\r"_s, u"00,00"_s, u"7,00"_s, u"7,00"_s},
        {"Regis vuota", u"Regis"_s, QString(), u"1"_s, u"7,00"_s, u"1,00"_s},
        {"024 vuota", u"024"_s, QString(), u"1"_s, u"7,00"_s, u"1,00"_s},
        {"024 lettura", u"024"_s, u"@C01: 12.5\r"_s, u"00,00"_s, u"7,00"_s, u"12,50"_s},
        {"versione ignota", u"XYZ"_s, u"qualsiasi\r"_s, u"-1"_s, u"7,00"_s, u"-1,00"_s},
    };
    for (const Caso &c : casi) {
        devices::ConteggioMetri m;
        m.profilo = devices::ProfiloPoll::semplificata();
        m.txtvalore = c.prima;
        m.txtAddMetri = c.aggiunti;
        m.timer1(semplLettura(c.versione, c.risposta));
        EXPECT_EQ(m.txtvalore, c.atteso) << c.nome;
    }
    // The station's own poll still takes an eight-character frame of any digit.
    devices::ConteggioMetri stazione;
    stazione.timer1(semplLettura(u"SCD"_s, stx + u"11234\r\r"_s));
    EXPECT_EQ(stazione.txtvalore, u"112,34"_s);
}

TEST(SempliciCampi, FrecceSuiMetriAggiunti)
{
    QString m = u"00,00"_s;
    for (int tasto : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        m = *metriDaFreccia(tasto, m);
    EXPECT_EQ(m, u"2,99"_s);
    EXPECT_EQ(metriDaFreccia(Qt::Key_Left, u"0"_s), u"-1"_s);
    EXPECT_EQ(metriDaFreccia(Qt::Key_Up, u"abc"_s), u"0,01"_s);
    EXPECT_EQ(metriDaFreccia(Qt::Key_A, u"1"_s), std::nullopt);
}

TEST(SempliciCampi, NumeroEtichetta)
{
    const struct {
        QString dispo, prog, atteso;
    } casi[] = {
        {u"2500123"_s, u"7"_s, u"123 - 7"_s},
        {u" 2500123 "_s, u" 7 "_s, u"123 - 7"_s},
        {u"25"_s, u"1"_s, u"0 - 1"_s},
        {u"25AB"_s, u"2"_s, u"0 - 2"_s},
        {QString(), u"3"_s, u"3"_s},
        {u"2"_s, u"4"_s, u"4"_s}, // nothing after the year
    };
    for (const auto &c : casi)
        EXPECT_EQ(numeroEtichetta(c.dispo, c.prog), c.atteso) << c.dispo.toStdString();
}

TEST(SempliciGriglia, GeneraRinumeraElimina)
{
    GrigliaPezze g;
    EXPECT_EQ(g.righe(), 2);
    EXPECT_EQ(g.cella(0, 4), u"Bagno"_s);
    EXPECT_EQ(g.genera(u"5"_s), GrigliaPezze::EsitoGenera::Generata);
    for (int r = 1; r <= 5; ++r) {
        g.impostaCella(r, 0, u"x"_s);
        g.impostaCella(r, 2, QString::number(r * 10));
        g.impostaCella(r, 4, u"B"_s + QString::number(r));
    }
    EXPECT_EQ(g.genera(u" 3 "_s), GrigliaPezze::EsitoGenera::Generata);
    ASSERT_EQ(g.righe(), 4);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.cella(r, 0), QString::number(r));
        EXPECT_EQ(g.cella(r, 2), QString::number(r * 10));
        EXPECT_EQ(g.cella(r, 4), u"B"_s + QString::number(r));
    }
    // Not a whole number, or Cancel: nothing changes.
    for (const std::optional<QString> &r : {std::optional<QString>(), std::optional(u"tre"_s), std::optional(u""_s),
                                            std::optional(u"2,5"_s), std::optional(u"-1"_s)}) {
        EXPECT_EQ(g.genera(r), GrigliaPezze::EsitoGenera::Invariata);
        EXPECT_EQ(g.righe(), 4);
    }
    EXPECT_TRUE(g.eliminaUltima());
    EXPECT_EQ(g.righe(), 3);
    EXPECT_EQ(g.genera(u"0"_s), GrigliaPezze::EsitoGenera::Generata);
    EXPECT_EQ(g.righe(), 1);
    EXPECT_FALSE(g.eliminaUltima());
    EXPECT_EQ(g.righe(), 1);
    EXPECT_EQ(g.genera(u"10000"_s), GrigliaPezze::EsitoGenera::Limitata);
    EXPECT_EQ(g.righe(), GrigliaPezze::MaxPezze + 1);
    EXPECT_EQ(g.cella(GrigliaPezze::MaxPezze, 0), u"9999"_s);
}

TEST(SempliciGriglia, EditorDopoInvio)
{
    using P = std::pair<int, int>;
    EXPECT_EQ(GrigliaPezze::cellaSuccessiva(1, 0, 4), P(1, 1));
    EXPECT_EQ(GrigliaPezze::cellaSuccessiva(1, 3, 4), P(1, 4));
    EXPECT_EQ(GrigliaPezze::cellaSuccessiva(1, 4, 4), P(2, 1)); // the progressive is passed over
    EXPECT_EQ(GrigliaPezze::cellaSuccessiva(3, 4, 4), P(3, 1)); // last row: stays on it
}

TEST(SempliciGriglia, ListaOrdinataSenzaMaiuscole)
{
    GrigliaPezze g;
    g.genera(u"12"_s);
    const QString bagni[] = {u"b"_s, u"A"_s, u"B"_s};
    for (int r = 1; r <= 12; ++r)
        g.impostaCella(r, 4, r <= 3 ? bagni[r - 1] : u"C"_s);
    const QStringList righe = righePackingList(g, QString());
    ASSERT_EQ(righe.size(), 12);
    // "A" first; "b" and "B" together, in grid order; then the C rows by label text.
    EXPECT_EQ(righe[0].left(10).trimmed(), u"A"_s);
    EXPECT_EQ(righe[1].mid(10, 20).trimmed(), u"1"_s);
    EXPECT_EQ(righe[2].mid(10, 20).trimmed(), u"3"_s);
    QStringList etichette;
    for (int i = 3; i < 12; ++i)
        etichette << righe[i].mid(10, 20).trimmed();
    EXPECT_EQ(etichette, (QStringList{u"10"_s, u"11"_s, u"12"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
}

// The packing-list document of a grid: its piece rows (by label number)
// and bath subtotals in the order written. Rows come by the first ten
// characters of their bath without regard to case, then by label text; a
// new block begins at every change of the whole bath (cut to 15), case
// counting.
TEST(SempliciGriglia, BlocchiDelDocumentoPerBagno)
{
    struct Caso {
        const char *nome;
        QStringList bagni; // one grid row each, progressive 1, 2, ...
        QStringList atteso; // "n" a row of label n, "=bath" a subtotal
    };
    const Caso casi[] = {
        {"B, A, B", {u"B"_s, u"A"_s, u"B"_s}, {u"2"_s, u"=A"_s, u"1"_s, u"3"_s, u"=B"_s}},
        {"the same ten characters interleave by label",
         {u"BAGNO12345A"_s, u"BAGNO12345B"_s, u"BAGNO12345A"_s},
         {u"1"_s, u"=BAGNO12345"_s, u"2"_s, u"=BAGNO12345"_s, u"3"_s, u"=BAGNO12345"_s}},
        {"a and A sort together and total apart", {u"a"_s, u"A"_s, u"a"_s},
         {u"1"_s, u"=a"_s, u"2"_s, u"=A"_s, u"3"_s, u"=a"_s}},
        {"baths alike in their first fifteen characters total together",
         {u"BAGNOLUNGHISSIMO1"_s, u"BAGNOLUNGHISSIMO2"_s}, {u"1"_s, u"2"_s, u"=BAGNOLUNGH"_s}},
        {"an empty bath is a bath", {QString(), u"A"_s, QString()}, {u"1"_s, u"3"_s, u"="_s, u"2"_s, u"=A"_s}},
        // The document's bath before the first row is named INIZIO: a bath
        // typed so is still a bath of its own, closed with its own total.
        {"a bath named INIZIO first", {u"INIZIO"_s, u"Z"_s}, {u"1"_s, u"=INIZIO"_s, u"2"_s, u"=Z"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        GrigliaPezze g;
        ASSERT_EQ(g.genera(QString::number(c.bagni.size())), GrigliaPezze::EsitoGenera::Generata);
        for (int r = 1; r <= c.bagni.size(); ++r)
            g.impostaCella(r, 4, c.bagni[r - 1]);
        const QString testo = reports::packinglist::testoPackingListManualePL(
            righePackingList(g, QString()),
            reports::packinglist::ProfiloTestoManoPL::documento(u"Tintoria"_s, QString(), QString()));
        QStringList visti;
        for (const QString &riga : testo.split(QChar(13))) {
            if (riga.startsWith(u"     Tot Bagno "_s))
                visti << u"="_s + riga.mid(15, 10).trimmed();
            else if (riga.size() == 90 - 10 + 5 && riga.startsWith(u"     "_s))
                visti << riga.mid(5, 20).trimmed();
        }
        EXPECT_EQ(visti, c.atteso) << testo.toStdString();
    }
}

class SempliceMini : public testing::Test {
protected:
    void SetUp() override
    {
        // No counter behind the port: the reader fails quietly.
        cartella.write(u"TarnoZT.ini"_s, "[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\n"
                                         "Versione=024\r\nIndirizzo=01\r\n");
    }
    test::ScratchFolder cartella;
    ScriptedPromptService prompt;
};

TEST_F(SempliceMini, CampiDidascalieEChiusura)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=Articolo\r\n3=Colore\r\n19=Note\r\n"
                                        "[Dati]\r\nCampo0=A1\r\nCampo5=nascosto\r\nCampo98=01/01/2000\r\n"
                                        "Campo99=12,5\r\nCampo50=resta\r\n");
    {
        frmTarnoMini f;
        f.oggi = QDate(2026, 3, 4);
        f.Form_Load();
        f.show();
        for (int n = 0; n <= 19; ++n)
            EXPECT_EQ(f.txtCampo(n)->isVisible(), n == 0 || n == 3 || n == 19) << n;
        EXPECT_EQ(f.lblCampo(3)->text(), u"Colore"_s);
        EXPECT_EQ(f.campi()->testo(0), u"A1"_s);
        EXPECT_EQ(f.campi()->testo(5), u"nascosto"_s);
        EXPECT_EQ(f.campi()->testo(98), u"04/03/2026"_s);
        EXPECT_EQ(f.campi()->testo(99), u"12,5"_s);
        EXPECT_FALSE(f.txtCampo(98)->isVisible());
        EXPECT_TRUE(f.pannello()->timer1()->isActive());
        EXPECT_EQ(f.pannello()->timer1()->interval(), 200);
        EXPECT_LE(f.width(), 1280);
        EXPECT_LE(f.height(), 1024);
        f.campi()->imposta(7, u"sette"_s);
        f.close();
    }
    const QString file = cartella.file(u"tarnobasic.ini"_s);
    QStringList attese;
    for (int n : frmTarnoMini::numeriCampi())
        attese << u"Campo"_s + QString::number(n);
    attese << u"Campo50"_s; // a key the station does not own stays, unwritten
    QStringList scritte = semplChiavi(file, u"Dati"_s);
    scritte.sort();
    attese.sort();
    EXPECT_EQ(scritte, attese);
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo7"_s), u"sette"_s);
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo98"_s), u"04/03/2026"_s);
    EXPECT_EQ(semplChiavi(file, u"Intestazioni"_s), (QStringList{u"0"_s, u"3"_s, u"19"_s}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(SempliceMini, SenzaFileSoloIlPannello)
{
    frmTarnoMini f;
    f.Form_Load();
    f.show();
    for (int n = 0; n <= 19; ++n)
        EXPECT_FALSE(f.txtCampo(n)->isVisible()) << n;
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_TRUE(f.txtValore->isVisible());
    EXPECT_EQ(f.txtValore->text(), u"0,00"_s);
    EXPECT_EQ(f.txtAddMetri->text(), u"00,00"_s);
    EXPECT_FALSE(f.cmdPesa->isVisible());
    EXPECT_FALSE(f.txtscarto->isVisible());
}

TEST_F(SempliceMini, ScritturaFallitaUnMessaggio)
{
    frmTarnoMini f;
    f.Form_Load();
    // A folder in place of the file once the station is open: no key can be
    // written.
    ASSERT_TRUE(QDir(cartella.path()).mkdir(u"tarnobasic.ini"_s));
    f.Form_Unload();
    f.Form_Unload(); // once
    ASSERT_EQ(prompt.messages().size(), 1);
    const QString m = prompt.lastMessage();
    EXPECT_TRUE(m.contains(u"Campo0, Campo1"_s)) << m.toStdString();
    EXPECT_TRUE(m.contains(u"Campo99"_s));
}

// The close is the station's only save: when it is refused, the operator
// chooses. "No" keeps the station open with what was typed, for a close
// that can write it; "Sì" closes without it.
TEST_F(SempliceMini, ChiusuraRifiutataTieneApertaLaStazione)
{
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(risposta == Answer::No ? "No" : "Yes");
        const QByteArray basic = "[Intestazioni]\r\n0=Articolo\r\n";
        cartella.write(u"tarnobasic.ini"_s, basic);
        frmTarnoMini f;
        f.Form_Load();
        f.show();
        f.campi()->imposta(0, u"ART-9"_s);
        ASSERT_TRUE(QFile::remove(cartella.file(u"tarnobasic.ini"_s)));
        ASSERT_TRUE(QDir(cartella.path()).mkdir(u"tarnobasic.ini"_s));
        prompt.shown.clear();
        prompt.answer(risposta);
        f.close();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].buttons, Buttons::YesNo);
        EXPECT_TRUE(prompt.shown[0].text.contains(u"Campo0"_s)) << prompt.shown[0].text.toStdString();
        EXPECT_EQ(f.isVisible(), risposta == Answer::No);
        ASSERT_TRUE(QDir(cartella.path()).rmdir(u"tarnobasic.ini"_s));
        cartella.write(u"tarnobasic.ini"_s, basic);
        if (risposta == Answer::No) {
            EXPECT_TRUE(f.pannello()->timer1()->isActive());
            f.close();
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(LeggiIni(cartella.file(u"tarnobasic.ini"_s), u"Dati"_s, u"Campo0"_s), u"ART-9"_s);
        }
        f.pannello()->timer1()->stop();
    }
}

// A text holding a character tarnobasic.ini has no byte for makes the
// file refuse the whole close: the question names the field and the
// character, so that the operator answering "No" can correct it (the
// cursor is put there) and close again with every text kept.
TEST_F(SempliceMini, ChiusuraRifiutataPerUnCarattereNeDiceIlCampo)
{
    const struct {
        const char *nome;
        int campo;
        QString testo, detto, corretto;
    } casi[] = {
        {"a line", 0, u"KAŞMIR"_s, u"campo 0 («Ş»)"_s, u"KASMIR"_s},
        {"a box", 19, u"a → b ≤ c"_s, u"campo 19 («→», «≤»)"_s, u"a - b"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=Articolo\r\n3=Colore\r\n19=Note\r\n"
                                            "[Dati]\r\nCampo3=prima\r\n");
        frmTarnoMini f;
        f.Form_Load();
        f.show();
        f.campi()->imposta(3, u"BLU"_s);
        f.campi()->imposta(c.campo, c.testo);
        prompt.shown.clear();
        prompt.answer(Answer::No);
        f.close();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown[0].text.contains(c.detto)) << prompt.shown[0].text.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.txtCampo(c.campo));
        // Nothing written: the file keeps its texts whole.
        const QString file = cartella.file(u"tarnobasic.ini"_s);
        EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo3"_s), u"prima"_s);
        f.campi()->imposta(c.campo, c.corretto);
        prompt.shown.clear();
        f.close();
        EXPECT_TRUE(prompt.shown.isEmpty());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo3"_s), u"BLU"_s);
        EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo"_s + QString::number(c.campo)), c.corretto);
    }
}

// A tarnobasic.ini that cannot be read when the station opens loads no
// texts: said then, and the close writes none of the empty fields over the
// texts the file still holds once it can be read again.
TEST_F(SempliceMini, TarnoBasicIlleggibileAllApertura)
{
    ASSERT_TRUE(QDir(cartella.path()).mkdir(u"tarnobasic.ini"_s));
    frmTarnoMini f;
    f.Form_Load();
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(percorsoTarnoBasic())) << prompt.lastMessage().toStdString();
    f.pannello()->timer1()->stop();
    // The share is back.
    ASSERT_TRUE(QDir(cartella.path()).rmdir(u"tarnobasic.ini"_s));
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=Articolo\r\n[Dati]\r\nCampo0=A1\r\nCampo99=12,5\r\n");
    prompt.shown.clear();
    f.Form_Unload();
    EXPECT_TRUE(prompt.shown.isEmpty());
    const QString file = cartella.file(u"tarnobasic.ini"_s);
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo0"_s), u"A1"_s);
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo99"_s), u"12,5"_s);
    EXPECT_EQ(semplChiavi(file, u"Dati"_s), (QStringList{u"Campo0"_s, u"Campo99"_s}));
}

// A field's text comes back at the next opening as the screen held it at
// the close: no longer than tarnobasic.ini reads a value back, so the
// station never shows (or prints) more than it keeps.
TEST_F(SempliceMini, TestiComeLiRileggeLaRiapertura)
{
    const struct {
        const char *nome;
        int campo; // 0 a line, 19 a multi-line box
        QString testo;
    } casi[] = {
        {"line, too long", 0, QString(300, u'a')},
        {"line, as long as it may be", 0, QString(255, u'b')},
        {"box, too long", 19, QString(200, u'c') + u" "_s + QString(99, u'd')},
        {"box, as long as it may be", 19, QString(255, u'e')},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=Articolo\r\n19=Note\r\n");
        QString mostrato;
        {
            frmTarnoMini f;
            f.Form_Load();
            f.campi()->imposta(c.campo, c.testo);
            mostrato = f.campi()->testo(c.campo);
            f.close();
        }
        frmTarnoMini g;
        g.Form_Load();
        EXPECT_EQ(g.campi()->testo(c.campo), mostrato);
        EXPECT_TRUE(c.testo.startsWith(mostrato));
        g.pannello()->timer1()->stop();
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// The opening reads tarnobasic.ini once: captions and texts are those of
// the file it found readable. A file lost while the operator reads the
// opening's message about TarnoZT.ini gives no empty fields that the
// close would then write over the texts it keeps.
TEST_F(SempliceMini, LAperturaLeggeTarnoBasicUnaVolta)
{
    const QString basic = cartella.file(u"tarnobasic.ini"_s);
    const QByteArray contenuto = "[Intestazioni]\r\n0=Articolo\r\n[Dati]\r\nCampo0=A1\r\n";
    cartella.write(u"tarnobasic.ini"_s, contenuto);
    const QString tarno = cartella.file(u"TarnoZT.ini"_s);
    ASSERT_TRUE(QFile::remove(tarno));
    ASSERT_TRUE(QDir().mkpath(tarno));
    prompt.whileShown = [&basic](const ScriptedPromptService::Shown &) {
        QFile::remove(basic);
        QDir().mkpath(basic);
    };
    frmTarnoMini f;
    f.Form_Load();
    prompt.whileShown = nullptr;
    f.pannello()->timer1()->stop();
    ASSERT_TRUE(QDir().rmdir(basic));
    cartella.write(u"tarnobasic.ini"_s, contenuto);
    f.show();
    EXPECT_TRUE(f.txtCampo(0)->isVisible());
    EXPECT_EQ(f.campi()->testo(0), u"A1"_s);
    f.close();
    EXPECT_EQ(LeggiIni(basic, u"Dati"_s, u"Campo0"_s), u"A1"_s);
    ASSERT_TRUE(QDir().rmdir(tarno));
}

// The counter's settings are in TarnoZT.ini [LettoreCM78]: a file there
// but not to be read leaves the station with no counter set, which would
// pass for a counter that does not answer. Said at opening.
TEST_F(SempliceMini, TarnoZtIlleggibileAllApertura)
{
    const QString file = cartella.file(u"TarnoZT.ini"_s);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    frmTarnoMini f;
    f.Form_Load();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(file)) << prompt.lastMessage().toStdString();
    f.pannello()->timer1()->stop();
    ASSERT_TRUE(QDir().rmdir(file));
}

TEST_F(SempliceMini, FrecceEColori)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=A\r\n1=B\r\n");
    frmTarnoMini f;
    f.Form_Load();
    f.show();
    QWidget *campo = f.txtCampo(0);
    campo->setFocus();
    QApplication::processEvents();
    for (int tasto : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        QKeyEvent premi(QEvent::KeyPress, tasto, Qt::NoModifier);
        QApplication::sendEvent(campo, &premi);
    }
    EXPECT_EQ(f.txtAddMetri->text(), u"2,99"_s);
    f.campi()->colora(0);
    EXPECT_EQ(f.txtCampo(0)->palette().color(QPalette::Base), QColor(253, 245, 174));
    EXPECT_NE(f.txtCampo(1)->palette().color(QPalette::Base), QColor(253, 245, 174));
    static_cast<QLineEdit *>(f.txtCampo(1))->setReadOnly(true);
    f.campi()->colora(1);
    EXPECT_EQ(f.txtCampo(1)->palette().color(QPalette::Base), QColor(224, 224, 224));
    f.campi()->colora(-1);
    EXPECT_NE(f.txtCampo(0)->palette().color(QPalette::Base), QColor(253, 245, 174));
}

// Esc ends the basic station, and with it the program, only when closing
// loses nothing: the metres the operator added, or a drop of the counter
// not answered yet, are kept nowhere else.
TEST_F(SempliceMini, EscNonPerdeIMetriDellOperatore)
{
    struct Caso {
        const char *nome;
        QList<int> frecce;
        bool calo;
        bool resta;
    };
    const Caso casi[] = {
        {"nothing added", {}, false, false},
        {"a metre added", {Qt::Key_Right}, false, true},
        {"added and taken back", {Qt::Key_Up, Qt::Key_Down}, false, false},
        {"a drop waiting", {}, true, true},
    };
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=A\r\n");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmTarnoMini f;
        f.Form_Load();
        f.show();
        QWidget *campo = f.txtCampo(0);
        for (int tasto : c.frecce) {
            QKeyEvent premi(QEvent::KeyPress, tasto, Qt::NoModifier);
            QApplication::sendEvent(campo, &premi);
        }
        if (c.calo) {
            for (const char *metri : {"10", "3"}) {
                devices::Lettura l;
                l.versione = u"024"_s;
                l.inputValue = QString::fromLatin1(metri);
                f.pannello()->metri.timer1(l);
            }
            ASSERT_TRUE(f.pannello()->metri.calo());
        }
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(campo, &esc);
        EXPECT_EQ(f.isVisible(), c.resta);
    }
}

TEST_F(SempliceMini, PesaSenzaCampoPesoValido)
{
    for (const char *peso : {"", "abc", " "}) {
        cartella.write(u"tarnobasic.ini"_s, QByteArray("[Intestazioni]\r\nPeso=") + peso + "\r\n");
        cartella.write(u"TarnoZT.ini"_s, "[LettorePeso]\r\nNumeroPorta=1\r\nVersione=Pavone\r\n");
        frmTarnoMini f;
        f.Form_Load();
        EXPECT_FALSE(f.pannello()->pesa()) << peso;
        EXPECT_TRUE(f.pannello()->timer1()->isActive()) << peso;
        EXPECT_EQ(f.campi()->testo(0), QString()) << peso;
    }
}

// A Pavone scale is read through a port of its own, which these stations
// do not have: F4 reads no weight, and says so; the weight field keeps what
// it held, never a 0 that the label would print as the piece's weight.
TEST_F(SempliceMini, PesaPavoneNonLeggeNulla)
{
    const QString vuoto = u"Bilancia Pavone non leggibile da questa postazione: nessun peso letto, il campo del "
                          u"peso resta vuoto"_s;
    struct Caso {
        const char *peso, *numeroPorta, *indirizzo, *prima, *atteso;
        int campo;
        QString detto; // empty: nothing said
    } casi[] = {
        {"0", "1", "", "", "", 0, vuoto}, // Peso 0 names field 0
        {"3", "1", "", " ", " ", 3, vuoto},
        {"3", "1", "", "0", "0", 3,
         u"Bilancia Pavone non leggibile da questa postazione: nessun peso letto, il campo del peso tiene ancora 0, "
         u"il peso letto prima"_s},
        {"3", "1", "", "12", "12", 3,
         u"Bilancia Pavone non leggibile da questa postazione: nessun peso letto, il campo del peso tiene ancora 12, "
         u"il peso letto prima"_s},
        {"3", "1", "102", "", "", 3, vuoto}, // the other Pavone is not read here either
        {"3", "0", "", "", "", 3, QString()}, // no scale: only a pause of the polling
        {"3.4", "1", "", "", "", 3, vuoto},   // rounded to field 3
        {"2.5", "1", "", "", "", 2, vuoto},   // a half to the even neighbour
        {"4.5", "1", "", "", "", 4, vuoto},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.peso) + " [" + c.prima + "] " + c.indirizzo + " porta " + c.numeroPorta);
        cartella.write(u"tarnobasic.ini"_s, QByteArray("[Intestazioni]\r\nPeso=") + c.peso + "\r\n");
        cartella.write(u"TarnoZT.ini"_s, QByteArray("[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\n"
                                                     "Versione=024\r\n[LettorePeso]\r\nNumeroPorta=")
                                             + c.numeroPorta + "\r\nVersione=Pavone\r\nIndirizzo=" + c.indirizzo
                                             + "\r\n");
        frmTarnoMini f;
        f.Form_Load();
        const int campo = c.campo;
        f.campi()->imposta(campo, QString::fromLatin1(c.prima));
        prompt.shown.clear();
        EXPECT_TRUE(f.pannello()->pesa());
        EXPECT_EQ(f.campi()->testo(campo), QString::fromLatin1(c.atteso));
        EXPECT_EQ(prompt.messages(), c.detto.isEmpty() ? QStringList() : QStringList{c.detto});
        EXPECT_TRUE(f.pannello()->timer1()->isActive());
        // The counter's own settings are back.
        EXPECT_EQ(f.pannello()->lettore()->Version, u"024"_s);
        f.cmdPesa_Click();
        EXPECT_EQ(f.cmdPesa->text(), u"PESATO"_s);
    }
}

// A scale of a kind these stations do not read (only SCD answers through
// the counter's port) gives no weight either: F4 says so, as for a Pavone,
// rather than leaving the piece before's weight for the label unseen.
TEST_F(SempliceMini, PesaBilanciaDiAltroModelloLoDice)
{
    const struct {
        const char *versione, *prima;
        QString detto;
    } casi[] = {
        {"WIN9", "12",
         u"Bilancia WIN9 non leggibile da questa postazione: nessun peso letto, il campo del peso tiene ancora 12, "
         u"il peso letto prima"_s},
        {"SCDp", "", u"Bilancia SCDp non leggibile da questa postazione: nessun peso letto, il campo del peso resta "
                     u"vuoto"_s},
        {"", "", u"Bilancia senza modello (TarnoZT.ini [LettorePeso] Versione): nessun peso letto, il campo del peso "
                 u"resta vuoto"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.versione);
        cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\nPeso=3\r\n");
        cartella.write(u"TarnoZT.ini"_s, QByteArray("[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\n"
                                                     "Versione=024\r\n[LettorePeso]\r\nNumeroPorta=2\r\nVersione=")
                                             + c.versione + "\r\n");
        frmTarnoMini f;
        f.Form_Load();
        f.campi()->imposta(3, QString::fromLatin1(c.prima));
        prompt.shown.clear();
        EXPECT_TRUE(f.pannello()->pesa());
        EXPECT_EQ(prompt.messages(), QStringList{c.detto});
        EXPECT_EQ(f.campi()->testo(3), QString::fromLatin1(c.prima));
        EXPECT_TRUE(f.pannello()->timer1()->isActive());
        EXPECT_EQ(f.pannello()->lettore()->Version, u"024"_s);
        f.pannello()->timer1()->stop();
    }
}

// The weighing reads which field takes the weight (tarnobasic.ini), which
// scale there is (TarnoZT.ini) and, for an SCD scale, whether its weight is
// rounded (zerirad.ini): a file that cannot be read is no file without
// them. F4 says so and weighs nothing; the field keeps what it held and the
// polling goes on.
TEST_F(SempliceMini, PesaConUnFileIlleggibileLoDice)
{
    for (const QString &nome : {u"tarnobasic.ini"_s, u"TarnoZT.ini"_s, u"zerirad.ini"_s}) {
        SCOPED_TRACE(nome.toStdString());
        cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n3=Peso\r\nPeso=3\r\n");
        cartella.write(u"TarnoZT.ini"_s, "[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\n"
                                         "Versione=SCD\r\n[LettorePeso]\r\nNumeroPorta=1\r\nVersione=SCD\r\n");
        cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nArrPeso=s\r\n");
        frmTarnoMini f;
        f.Form_Load();
        f.campi()->imposta(3, u"10,5"_s);
        const QString file = cartella.file(nome);
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir(cartella.path()).mkdir(nome));
        prompt.shown.clear();
        f.Pesapezza_Click();
        ASSERT_EQ(prompt.messages().size(), 1) << prompt.messages().join(u" | "_s).toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(nome)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f.campi()->testo(3), u"10,5"_s);
        EXPECT_TRUE(f.pannello()->timer1()->isActive());
        f.pannello()->timer1()->stop();
        ASSERT_TRUE(QDir(cartella.path()).rmdir(nome));
    }
}

// After the weighing the counter takes its settings from TarnoZT.ini again.
// A file that cannot be read by then (the share gone while the operator
// reads "LETTURA PESO") holds no settings: the counter keeps the ones it
// had, not empty ones that would leave it dead until the station restarts.
TEST_F(SempliceMini, DopoLaPesataUnTarnoZtIlleggibileLasciaIlContatore)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n3=Peso\r\nPeso=3\r\n");
    const QString tarno = cartella.file(u"TarnoZT.ini"_s);
    cartella.write(u"TarnoZT.ini"_s, "[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\n"
                                     "Versione=024\r\nIndirizzo=01\r\nImpostazioniPorta=9600,n,8,1\r\n"
                                     "[LettorePeso]\r\nNumeroPorta=1\r\nVersione=SCD\r\n");
    frmTarnoMini f;
    f.Form_Load();
    prompt.whileShown = [&tarno](const ScriptedPromptService::Shown &s) {
        if (s.text == u"LETTURA PESO"_s) {
            QFile::remove(tarno);
            QDir().mkpath(tarno);
        }
    };
    QStringList stati;
    QObject::connect(f.pannello(), &PannelloContametri::stato, [&stati](const QString &t) { stati << t; });
    EXPECT_TRUE(f.pannello()->pesa());
    prompt.whileShown = nullptr;
    const devices::Lettore &l = *f.pannello()->lettore();
    EXPECT_EQ(l.Version, u"024"_s);
    EXPECT_EQ(l.Address, u"01"_s);
    EXPECT_EQ(l.PortNumber, 1);
    EXPECT_EQ(l.PortSettings, u"9600,n,8,1"_s);
    EXPECT_EQ(l.Dispositivo, u"/nessuna/porta"_s);
    EXPECT_EQ(stati.filter(tarno).size(), 1) << stati.join(u'|').toStdString();
    EXPECT_TRUE(f.pannello()->timer1()->isActive());
    f.pannello()->timer1()->stop();
    ASSERT_TRUE(QDir().rmdir(tarno));
}

TEST_F(SempliceMini, PesoSenzaCampoLoDiceLaRigaDiStato)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\nPeso=55\r\n");
    cartella.write(u"TarnoZT.ini"_s, "[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\nVersione=SCD\r\n"
                                     "[LettorePeso]\r\nNumeroPorta=1\r\nVersione=SCD\r\n");
    frmTarnoMini f;
    f.Form_Load();
    QStringList stati;
    QObject::connect(f.pannello(), &PannelloContametri::stato, [&stati](const QString &t) { stati << t; });
    EXPECT_TRUE(f.pannello()->pesa());
    EXPECT_EQ(prompt.messages(), QStringList{u"LETTURA PESO"_s});
    EXPECT_EQ(stati.filter(u"Nessun campo numero 55"_s).size(), 1) << stati.join(u'|').toStdString();
    EXPECT_EQ(f.pannello()->lettore()->Version, u"SCD"_s);
}

TEST_F(SempliceMini, RegistratiPerNome)
{
    registerStationArea();
    std::unique_ptr<QWidget> mini(FormRegistry::instance().create(u"frmTarnoMini"_s));
    ASSERT_NE(dynamic_cast<frmTarnoMini *>(mini.get()), nullptr);
    // Loaded as the switch opens it: polling.
    EXPECT_TRUE(static_cast<frmTarnoMini *>(mini.get())->pannello()->timer1()->isActive());
    std::unique_ptr<QWidget> fitt(FormRegistry::instance().create(u"frmTarnoFitt"_s));
    ASSERT_NE(dynamic_cast<frmTarnoFitt *>(fitt.get()), nullptr);
    EXPECT_NE(static_cast<frmTarnoFitt *>(fitt.get())->pannello(), nullptr);
}

TEST_F(SempliceMini, StampaEtichettaUnoConIMetri)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n1=Articolo\r\n[Dati]\r\nCampo1=ART-9\r\n");
    cartella.write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nCampoP_XX01=100\r\nCampoP_YY01=100\r\nCampoPers01=Art\r\n"
                                        "CampoP_XX99=100\r\nCampoP_YY99=500\r\nCampoPers99=Metri\r\n"
                                        "TabulatorCX=1000\r\n[Etichetta0]\r\nCampoP_XX01=100\r\n"
                                        "CampoP_YY01=100\r\nCampoPers01=Sbagliata\r\n");
    frmTarnoMini f;
    f.Form_Load();
    f.show();
    std::vector<std::unique_ptr<draw::RecordingCanvas>> lavori;
    f.lavoroStampa = [&lavori](const DisegnoEtichetta &disegna, QString *) {
        lavori.push_back(std::make_unique<draw::RecordingCanvas>());
        labels::PrinterObject p(*lavori.back());
        disegna(p);
        p.endDoc();
        return true;
    };
    f.pannello()->metri.impostaValore(u" 12,34 "_s);
    f.txtCampo(1)->setFocus();
    f.CmdStampaCart_Click(); // field 0 hidden: the cursor stays
    f.pannello()->metri.impostaValore(u"15,00"_s);
    f.cmdStampa->trigger();
    ASSERT_EQ(lavori.size(), 2u);
    auto testi = [](const draw::RecordingCanvas &c) {
        QStringList r;
        for (const draw::Page &p : c.pages())
            for (const draw::Item &i : p.items)
                if (i.kind == draw::Item::Kind::Text)
                    r << i.text.trimmed();
        return r;
    };
    EXPECT_TRUE(testi(*lavori[0]).contains(u"12,34"_s)) << testi(*lavori[0]).join(u'|').toStdString();
    EXPECT_TRUE(testi(*lavori[0]).contains(u"ART-9"_s));
    EXPECT_FALSE(testi(*lavori[0]).contains(u"Sbagliata"_s));
    EXPECT_TRUE(testi(*lavori[1]).contains(u"15,00"_s));
    EXPECT_EQ(f.campi()->testo(99), u"15,00"_s);
    EXPECT_EQ(f.campi()->testo(1), u"ART-9"_s);
    EXPECT_EQ(f.focusWidget(), f.txtCampo(1));
    // A layout that is a defect map draws no label here: said, not passed
    // over as printed.
    cartella.write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nMappa=MAPPA\r\nCampoP_XX99=100\r\nCampoP_YY99=500\r\n");
    prompt.shown.clear();
    f.cmdStampa->trigger();
    EXPECT_EQ(prompt.messages(), QStringList{labels::messaggioSoloMappa(1)});
}

// The buttons end with the cursor in field 0 ("Stampa (F2)") or field 1
// ("Azzera (F3)") when that field is shown; otherwise it stays put.
TEST_F(SempliceMini, IBottoniPortanoIlCursoreSulCampo)
{
    struct Caso {
        const char *nome;
        const char *intestazioni;
        bool stampa; // else Azzera
        int atteso;  // the field with the cursor
    };
    const Caso casi[] = {
        {"Stampa: field 0", "0=A\r\n1=B\r\n2=C\r\n", true, 0},
        {"Stampa, field 0 hidden: stays", "1=B\r\n2=C\r\n", true, 2},
        {"Azzera: field 1", "0=A\r\n1=B\r\n2=C\r\n", false, 1},
        {"Azzera, field 1 hidden: stays", "0=A\r\n2=C\r\n", false, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cartella.write(u"tarnobasic.ini"_s, QByteArray("[Intestazioni]\r\n") + c.intestazioni);
        frmTarnoMini f;
        f.Form_Load();
        f.show();
        f.lavoroStampa = [](const DisegnoEtichetta &, QString *) { return true; };
        f.txtCampo(2)->setFocus();
        if (c.stampa)
            f.CmdStampaCart_Click();
        else
            f.cmdStartTarno_Click();
        EXPECT_EQ(f.focusWidget(), f.txtCampo(c.atteso));
    }
}

TEST_F(SempliceMini, IlLayoutDellEtichettaDaTarnoBasic)
{
    const struct {
        const char *valore; // nullptr: no key
        int layout;
    } casi[] = {{nullptr, 1}, {"20", 20}, {" 7 ", 7}, {"0", 0}, {"", 1}, {"abc", 1}, {"12a", 1}, {"-2", 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.valore ? c.valore : "(none)");
        cartella.write(u"tarnobasic.ini"_s,
                       c.valore ? "[Etichetta]\r\nLayout=" + QByteArray(c.valore) + "\r\n" : QByteArray("[Dati]\r\n"));
        EXPECT_EQ(layoutEtichettaBasic(), c.layout);
    }
}

// tarnobasic.ini names the station's layout: when it cannot be read at the
// print (a folder in its place, a share gone), the label is not printed on
// layout 1, the inspection station's piece label, but refused and said.
TEST_F(SempliceMini, TarnoBasicIlleggibileNessunaEtichetta)
{
    cartella.write(u"tarnobasic.ini"_s, "[Etichetta]\r\nLayout=20\r\n");
    cartella.write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nCampoP_XX99=100\r\nCampoP_YY99=500\r\nCampoPers99=Pezza\r\n"
                                        "[Etichetta20]\r\nCampoP_XX99=100\r\nCampoP_YY99=500\r\nCampoPers99=Metri\r\n");
    frmTarnoMini f;
    f.Form_Load();
    int lavori = 0;
    f.lavoroStampa = [&lavori](const DisegnoEtichetta &, QString *) {
        ++lavori;
        return true;
    };
    ASSERT_TRUE(QFile::remove(cartella.file(u"tarnobasic.ini"_s)));
    ASSERT_TRUE(QDir(cartella.path()).mkdir(u"tarnobasic.ini"_s));
    prompt.shown.clear();
    f.cmdStampa_Click();
    EXPECT_EQ(lavori, 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(percorsoTarnoBasic())) << prompt.lastMessage().toStdString();
    f.pannello()->timer1()->stop();
}

// The demo's folder is also the inspection station's: the basic station's
// label must be its own, with the fields it fills.
TEST_F(SempliceMini, LaDemoStampaLEtichettaDeiCampiDellaStazione)
{
    QString errore;
    ASSERT_TRUE(createDemoFolder(cartella.path(), &errore)) << errore.toStdString();
    ASSERT_TRUE(preparaStazioniSemplificateDemo(cartella.path(), &errore)) << errore.toStdString();
    frmTarnoMini f;
    f.Form_Load();
    f.show();
    std::vector<std::unique_ptr<draw::RecordingCanvas>> lavori;
    f.lavoroStampa = [&lavori](const DisegnoEtichetta &disegna, QString *) {
        lavori.push_back(std::make_unique<draw::RecordingCanvas>());
        labels::PrinterObject p(*lavori.back());
        disegna(p);
        p.endDoc();
        return true;
    };
    const std::pair<int, QString> digitati[] = {
        {0, u"26000042"_s}, {1, u"RASO-120"_s}, {2, u"BLU NOTTE"_s}, {3, u"23,45"_s}, {18, u"cimosa lenta"_s}};
    for (const auto &[n, testo] : digitati)
        ASSERT_TRUE(f.campi()->imposta(n, testo));
    f.pannello()->metri.impostaValore(u"57,30"_s);
    f.cmdStampa->trigger();
    ASSERT_EQ(lavori.size(), 1u);
    QStringList testi;
    for (const draw::Page &p : lavori[0]->pages())
        for (const draw::Item &i : p.items)
            if (i.kind == draw::Item::Kind::Text && !i.text.trimmed().isEmpty())
                testi << i.text.trimmed();
    const QString tutti = testi.join(u'|');
    for (const QString &atteso : {u"Dispo"_s, u"26000042"_s, u"Articolo"_s, u"RASO-120"_s, u"Colore"_s,
                                  u"BLU NOTTE"_s, u"Metri"_s, u"57,30"_s, u"Peso Kg"_s, u"23,45"_s,
                                  f.oggi.toString(u"dd/MM/yyyy"_s), u"cimosa lenta"_s})
        EXPECT_TRUE(testi.contains(atteso)) << atteso.toStdString() << " in " << tutti.toStdString();
    // Nothing of the inspection station's label.
    EXPECT_FALSE(tutti.contains(u"Metri lordi"_s) || tutti.contains(u"[UML]"_s)) << tutti.toStdString();
    EXPECT_TRUE(prompt.shown.empty());
}

} // namespace

namespace tz {
namespace {

// The simplified stations print their labels as the inspection station does:
// a field in a barcode font becomes bars, not a text in a font of that name.
TEST(StampaSemplificata, BarcodeFontsPrintAsBars)
{
    test::ScratchFolder dir;
    dir.write(QStringLiteral("zerirad.ini"), "[Stampa]\nCartellaPdf=stampe\n");
    bool barre = false;
    QString errore;
    const bool ok = semplificate::stampaSuStampanteCorrente(
        [&](labels::PrinterObject &p) {
            barre = p.barcodeFonts() && p.barcodeFonts()->find(QStringLiteral("Code 39"));
        },
        QStringLiteral("Etichetta1"), &errore);
    ASSERT_TRUE(ok) << errore.toStdString();
    EXPECT_TRUE(barre);
}

} // namespace
} // namespace tz
