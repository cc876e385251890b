#include "core/dialoghiscriptati.h"
#include "platform/report/document.h"
#include "reports/packinglist/registrazionepl.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "stampatest.h"

#include <QDir>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class RistampaPLTest : public test::StampaDbTest {
protected:
    QStringList stampe() const
    {
        QStringList out;
        for (const auto &k : sink.calls)
            out << (k.kind == u"pdf" ? u"pdf:"_s + QFileInfo(k.path).fileName() : k.kind);
        return out;
    }
};

TEST_P(RistampaPLTest, SearchFiltersAreBoundAndListTheNewestFirst)
{
    lista(u"5"_s, u"2024"_s, u"2400001"_s, {1, 2});
    lista(u"RNL2400001-1"_s, u"2024"_s, u"2400001"_s, {8001});
    lista(u"rnl2400001-2"_s, u"2024"_s, u"2400001"_s, {8002});
    lista(u"0"_s, u"2024"_s, u"2400001"_s, {3});
    lista(u"x5A"_s, u"2024"_s, u"2400002"_s, {4});
    lista(u"12345678901"_s, u"2025"_s, u"2400002"_s, {5});
    lista(u"6"_s, u"2024"_s, u"2400003"_s, {}); // no pieces: never found
    // Pieces an importer stored with a blank after their work order.
    lista(u"8"_s, u"2024"_s, u"2400004 "_s, {6}, u"14"_s);
    // A piece with that blank whose work order has none: the work order's
    // article finds its list.
    const Amount nove = lista(u"9"_s, u"2024"_s, u"2400005"_s, {});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400005 "_s}, {u"KQ02_COD_PROG"_s, Amount(7)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(907)}, {u"KQ02_NUM_PACKL_KQ04"_s, nove}});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'LINO' WHERE KQ01_COD_NUMERO_KQ02 = '2400005'"_s, {},
                          conn()));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_PROG = ?"_s,
                          {u"l'ultima 100% buona"_s, Amount(4)}, conn()));
    // Kept with blanks after them, as an importer joining two fields of the
    // customer's record leaves an article whose second part is empty.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'SETA ', KQ01_DISEGNO = 'D7  ', KQ01_COLORE = 'Rosso ' "
                          "WHERE KQ01_COD_NUMERO_KQ02 = '2400002'"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'C4 ' WHERE KQ02_COD_PROG = 4"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ04_PACKINGLIST SET KQ04_DESTINATAR = '13 ' WHERE KQ04_NUMERO = 'x5A'"_s, {}, conn()));
    const struct {
        QList<std::pair<int, QString>> filtri;
        QStringList righe;
    } casi[] = {
        {{}, {}},
        {{{3, u"   "_s}}, {}},
        {{{3, u" 12 "_s}}, {u"9           2024"_s, u"12345678901 2025"_s, u"5           2024"_s}},
        // A value stored with blanks after it is the value typed, in either
        // case; never a value that only begins with what was typed.
        {{{3, u"13"_s}}, {u"x5A         2024"_s}},
        // A customer number typed with a zero before it is that customer, as
        // the look-up and the presets take it.
        {{{3, u"012"_s}}, {u"9           2024"_s, u"12345678901 2025"_s, u"5           2024"_s}},
        {{{3, u"013"_s}}, {u"x5A         2024"_s}},
        {{{10, u"SETA"_s}}, {u"12345678901 2025"_s, u"x5A         2024"_s}},
        {{{10, u"seta"_s}}, {u"12345678901 2025"_s, u"x5A         2024"_s}},
        {{{10, u"SET"_s}}, {}},
        {{{10, u"LINO"_s}}, {u"9           2024"_s}},
        {{{11, u"D7"_s}, {12, u"ROSSO"_s}}, {u"12345678901 2025"_s, u"x5A         2024"_s}},
        {{{6, u"C4"_s}}, {u"x5A         2024"_s}},
        {{{5, u"2400001"_s}}, {u"5           2024"_s}},
        {{{5, u"2400004"_s}}, {u"8           2024"_s}},
        {{{13, u"l'ultima"_s}}, {u"x5A         2024"_s}},
        // Typed in another case, on either engine.
        {{{13, u"L'ULTIMA"_s}}, {u"x5A         2024"_s}},
        {{{13, u"100%"_s}}, {u"x5A         2024"_s}},
        {{{13, u"0%_"_s}}, {}},
        {{{10, u"' OR '1'='1"_s}}, {}},
        {{{7, u"101abc"_s}}, {u"5           2024"_s}},
        // The number the text begins with, decimals included: no piece
        // carries 101.5, and 101.0 is piece 101.
        {{{7, u"101.5"_s}}, {}},
        {{{7, u"101.0x"_s}}, {u"5           2024"_s}},
        {{{7, u"abc"_s}}, {}},
        {{{6, u"C5"_s}, {12, u"Rosso"_s}}, {u"12345678901 2025"_s}},
    };
    for (const auto &c : casi) {
        ControlliPL f = ControlliPL::allApertura();
        for (const auto &[n, t] : c.filtri)
            f.setCampo(n, t);
        EXPECT_EQ(cercaListePL(f, conn()), c.righe) << (c.filtri.isEmpty() ? std::string() : c.filtri[0].second.toStdString());
    }
    // A line read back names the list it shows, the last four characters
    // the year: a number that fills the whole column is not cut to another
    // list's number.
    const struct {
        QString numero, anno;
    } righe[] = {{u"12345678901"_s, u"2025"_s}, {u"7"_s, u"2024"_s}, {u"123456789012"_s, u"2025"_s},
                 {u"x1234567890D"_s, u"2024"_s}, {u"RN 12345678901234"_s, u"2026"_s}};
    for (const auto &r : righe)
        EXPECT_EQ(leggiRigaListPL(rigaListPL(r.numero, r.anno)), std::pair(r.numero, r.anno)) << r.numero.toStdString();
}

TEST_P(RistampaPLTest, ReprintRoutesByTheReprintTab)
{
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + m_folder->file(u"PKL"_s).toUtf8() + "\r\n");
    lista(u"5"_s, u"2024"_s, u"2400001"_s, {1, 2});
    const struct {
        int tipo;
        bool varnelliB;
        bool pdf2;
        QStringList creati;
        QStringList stampe;
        bool esportazioneFallita = false; // "xls" ticked, its file not written
        // The preset letter the last new list's copies left on the form.
        const char *lettera = "";
    } casi[] = {
        {26, true, true, {u"actPLStabiB"_s, u"actPLStabiB"_s}, {u"preview"_s, u"pdf:PKL2024-000005.pdf"_s}},
        {26, false, false, {u"actPLStabi"_s}, {u"preview"_s}},
        {1, false, true, {u"actPLk7d"_s}, {u"preview"_s}},
        {21, false, true, {u"actPLDorvaND"_s, u"actPLDorvaND"_s}, {u"preview"_s, u"pdf:PKL2024-000005.pdf"_s}},
        // The portal box of the reprint tab alone decides, whatever the new-list tabs say.
        {19, false, true, {u"actPLDorvaP3"_s, u"actPLDorvaP3"_s}, {u"preview"_s, u"pdf:PKL2024-000005.pdf"_s}},
        // A reprint is the list's main copy: never the slot of a customer's
        // further preset, whatever letter the last new list left.
        {19, false, true, {u"actPLDorvaP3"_s, u"actPLDorvaP3"_s}, {u"preview"_s, u"pdf:PKL2024-000005.pdf"_s}, false,
         "D"},
        {26, false, true, {u"actPLStabi"_s, u"actPLStabi"_s}, {u"preview"_s, u"pdf:PKL2024-000005.pdf"_s}, false, "B"},
        {23, false, true, {}, {}},
        {40, false, true, {u"actPLBrasko"_s}, {}},
        {21, false, true, {}, {}, true},
    };
    const auto esportaPrima = servizi.esporta;
    for (const auto &c : casi) {
        creati.clear();
        sink.calls.clear();
        prompt.shown.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(3);
        f.selezionaOpst(12); // the new-list side plays no part
        f.setBox(u"chkPDF"_s, 0);
        f.selezionaOpstb(c.tipo);
        f.setBox(u"chkVarnelliB"_s, c.varnelliB ? 1 : 0);
        f.setBox(u"chkPDF2"_s, c.pdf2 ? 1 : 0);
        f.setBox(u"chkxlsb"_s, c.esportazioneFallita ? 1 : 0);
        f.setTesto(u"pdfalt"_s, QString::fromLatin1(c.lettera));
        servizi.esporta = [&](const QString &, const plexport::RichiestaEsportazionePL &r) {
            if (c.esportazioneFallita && r.fallita)
                r.fallita(u"Esportazione \"xls\" non riuscita"_s);
        };
        RistampaPL(u" 5 "_s, u"2024"_s, f, servizi);
        EXPECT_EQ(creati, c.creati) << c.tipo;
        EXPECT_EQ(stampe(), c.stampe) << c.tipo;
        if (c.tipo == 40) {
            EXPECT_EQ(prompt.messages(), QStringList{u"Layout actPLBrasko non ancora disponibile"_s});
        }
        if (c.esportazioneFallita) {
            // The reprint ends at the failed export, told in its words.
            EXPECT_EQ(prompt.messages(), QStringList{u"Esportazione \"xls\" non riuscita"_s});
        }
    }
    servizi.esporta = esportaPrima;
    // A number that names no list prints nothing and says so.
    creati.clear();
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(3);
    f.selezionaOpstb(12);
    RistampaPL(u"99"_s, u"2024"_s, f, servizi);
    EXPECT_TRUE(creati.isEmpty());
    EXPECT_EQ(prompt.lastMessage(), u"Packing list 99 del 2024 non trovata"_s);
    // A list whose number was stored with a blank after it is the list typed.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '5 ' WHERE KQ04_NUMERO = '5'"_s));
    {
        ControlliPL g = ControlliPL::allApertura();
        g.setTab(3);
        g.selezionaOpstb(26);
        g.setBox(u"chkPDF2"_s, 0);
        RistampaPL(u"5"_s, u"2024"_s, g, servizi);
        EXPECT_EQ(creati, QStringList{u"actPLStabi"_s});
        creati.clear();
    }
    // Nor does a list that cannot be looked up, and it is not said to be
    // missing.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_ALTRA"_s));
    EXPECT_FALSE(RistampaPL(u"5"_s, u"2024"_s, f, servizi));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_ALTRA RENAME TO KQ04_PACKINGLIST"_s));
    EXPECT_TRUE(creati.isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura della packing list 5 del 2024 non riuscita: "_s))
        << prompt.lastMessage().toStdString();
}

TEST_P(RistampaPLTest, ReprintButtonsWithoutAPrintTypeSayWhatToChoose)
{
    const Amount cinque = lista(u"5"_s, u"2024"_s, u"2400001"_s, {1, 2});
    const struct {
        const char *pulsante;
        std::function<void(ControlliPL &)> premi;
    } casi[] = {
        {"Stampa PL",
         [this](ControlliPL &f) {
             f.setCampo(4, u"5"_s);
             f.setCampo(8, u"2024"_s);
             stampaNumeroPL(f, servizi);
         }},
        {"Stampa sel.",
         [this, cinque](ControlliPL &f) {
             stampaSelezionatePL({{rigaListPL(u"5"_s, u"2024"_s), cinque}}, f, servizi);
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pulsante);
        creati.clear();
        sink.calls.clear();
        prompt.shown.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(3);
        f.selezionaOpst(12); // the new list's type is not the reprint's
        f.setBox(u"chkPDF2"_s, 0); // no portal copy: one layout a print
        f.selezionaOpstb(-1);
        c.premi(f);
        // The exports of the tab still run (here none is ticked); nothing prints.
        EXPECT_TRUE(creati.isEmpty());
        EXPECT_TRUE(sink.calls.empty());
        EXPECT_EQ(prompt.messages(),
                  QStringList{u"Nessuna stampa: scegliere il tipo di stampa nel riquadro \"Tipo stampa\" della "
                              "ristampa, poi premere di nuovo \"%1\"."_s.arg(QString::fromUtf8(c.pulsante))});
        // With a type chosen the same button prints.
        prompt.shown.clear();
        f.selezionaOpstb(21);
        c.premi(f);
        EXPECT_EQ(creati, QStringList{u"actPLDorvaND"_s});
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

// "Stampa PL": the typed number (trimmed) and year; an empty number prints
// nothing, a number and year naming no list say so instead of printing the
// pieces on no list; the second-pass flag goes back to "NO" every time.
TEST_P(RistampaPLTest, StampaPLReprintsTheTypedListAndResetsTheFlag)
{
    lista(u"5"_s, u"2024"_s, u"2400001"_s, {1, 2});
    // An importer left a blank after this one's number; the search lists it as "7".
    lista(u"7 "_s, u"2024"_s, u"2400002"_s, {1});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_COD_PROG"_s, Amount(9)},
                             {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    const struct {
        const char *numero, *anno;
        QStringList creati, messaggi;
    } casi[] = {
        {"   ", "2024", {}, {}},
        {" 5 ", "2024", {u"actPLDorvaND"_s}, {}},
        {"5", "2023", {}, {u"Packing list 5 del 2023 non trovata"_s}},
        {"6", "2024", {}, {u"Packing list 6 del 2024 non trovata"_s}},
        {"7", "2024", {u"actPLDorvaND"_s}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero + std::string("/") + c.anno);
        creati.clear();
        prompt.shown.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(3);
        f.setBox(u"chkPDF2"_s, 0);
        f.selezionaOpstb(21);
        f.setTesto(u"lblstampato"_s, u"SI"_s);
        f.setCampo(4, QString::fromLatin1(c.numero));
        f.setCampo(8, QString::fromLatin1(c.anno));
        stampaNumeroPL(f, servizi);
        EXPECT_EQ(creati, c.creati);
        EXPECT_EQ(prompt.messages(), c.messaggi);
        EXPECT_EQ(f.testo(u"lblstampato"_s), u"NO"_s);
    }
}

TEST_P(RistampaPLTest, LogoQuestionOfTheSkewLayout)
{
    lista(u"5"_s, u"2024"_s, u"2400001"_s, {1});
    ScriptedDialogs dialoghi;
    dialoghi.rispondi(1);
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(3);
    f.selezionaOpstb(32);
    f.setBox(u"chkPDF2"_s, 0);
    RistampaPL(u"5"_s, u"2024"_s, f, servizi);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Quale logo si intende usare?"_s);
    EXPECT_EQ(f.par.lstf, u"1"_s);
    EXPECT_EQ(creati, QStringList{u"actPLVosk"_s});
}

TEST_P(RistampaPLTest, NewListPrintsAndThePresetCopiesCarryTheirLetters)
{
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + m_folder->file(u"PKL"_s).toUtf8() + "\r\n");
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s, QDate(2025, 2, 1));
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                               {u"KQ12_PL2TP"_s, Amount(3)},  // "no dichiarati"
                               {u"KQ12_PL4TP"_s, Amount(1)},  // "standard"
                               {u"KQ12_PL4F01"_s, true},
                               {u"KQ12_NOTEOPPL"_s, u"Imballare in verticale"_s}});
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    f.selezionaOpst(21);
    f.setCampo(70, u"Milano"_s);
    catenaUscitaPL(id, f, servizi);
    EXPECT_EQ(stampe(), (QStringList{u"preview"_s, u"pdf:PKL2025-000007.pdf"_s, u"preview"_s, u"pdf:PKL2025-000007B.pdf"_s,
                                     u"preview"_s, u"pdf:PKL2025-000007D.pdf"_s}));
    EXPECT_EQ(creati, (QStringList{u"actPLDorvaND"_s, u"actPLDorvaND"_s, u"actPLDorvaND"_s, u"actPLDorvaND"_s,
                                   u"actPLDorvaDorva"_s, u"actPLDorvaDorva"_s}));
    EXPECT_EQ(f.par.pdfalt, u"D"_s);
    EXPECT_EQ(f.box(u"ChkPT"_s), 1); // the last preset's options stay
    EXPECT_EQ(f.tab(), 0);
    EXPECT_EQ(prompt.messages(), QStringList{u"Imballare in verticale"_s});
    EXPECT_EQ(imballi, QStringList{u"1:Milano|||"_s});
    // Not definitive: no portal copy.
    sink.calls.clear();
    ControlliPL g = ControlliPL::allApertura();
    g.setTab(2);
    g.setBox(u"chkDef"_s, 0);
    SelezionaStampaPL(id, g, servizi);
    EXPECT_EQ(stampe(), QStringList{u"preview"_s});
}

// The settings that choose between a print type's two layouts stand but
// cannot be read: the list is not printed in the other layout, and the
// clerk is told; a print type they do not choose prints as always.
TEST_P(RistampaPLTest, UnreadableSettingsChooseNoLayout)
{
    lista(u"5"_s, u"2024"_s, u"2400001"_s, {1, 2});
    const auto detto = [](const char *impostazione) {
        return u"Lettura delle impostazioni %1 non riuscita: il packing list non è stato stampato."_s.arg(
            QString::fromUtf8(impostazione));
    };
    const struct {
        const char *nome;
        const char *illeggibile; // the settings file that stands as a folder
        bool ristampa;
        int tipo;
        QStringList creati;
        QStringList messaggi;
    } casi[] = {
        {"minimo + difetti in ristampa", "TarnoZT.ini", true, 19, {}, {detto("comuni TarnoZT.ini, [Varie] NomeDitta,")}},
        {"pulito + difetti in ristampa", "TarnoZT.ini", true, 34, {}, {detto("comuni TarnoZT.ini, [Varie] NomeDitta,")}},
        {"minimo + difetti, nuova lista", "TarnoZT.ini", false, 19, {}, {detto("comuni TarnoZT.ini, [Varie] NomeDitta,")}},
        {"standard + note in ristampa", "zerirad.ini", true, 18, {},
         {detto("della postazione zerirad.ini, [Zerirad] IdPezza,")}},
        {"no dichiarati: la ditta non lo sceglie", "TarnoZT.ini", true, 21, {u"actPLDorvaND"_s}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = m_folder->file(QString::fromLatin1(c.illeggibile));
        ASSERT_TRUE(QDir().mkpath(cartella));
        creati.clear();
        sink.calls.clear();
        prompt.shown.clear();
        ControlliPL f = ControlliPL::allApertura();
        if (c.ristampa) {
            f.setTab(3);
            f.selezionaOpstb(c.tipo);
            f.setBox(u"chkPDF2"_s, 0);
            RistampaPL(u"5"_s, u"2024"_s, f, servizi);
        } else {
            f.setTab(2);
            f.setBox(u"chkDef"_s, 0);
            f.selezionaOpst(c.tipo);
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '5'"_s) && q.next());
            SelezionaStampaPL(NullInValuta(q.value(0)), f, servizi);
        }
        EXPECT_EQ(creati, c.creati);
        EXPECT_EQ(prompt.messages(), c.messaggi);
        ASSERT_TRUE(QDir(cartella).removeRecursively());
    }
}

TEST_P(RistampaPLTest, AllFourFurtherPresetsGiveTheLettersBToE)
{
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + m_folder->file(u"PKL"_s).toUtf8() + "\r\n");
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1}, u"12"_s, QDate(2024, 6, 30));
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                               {u"KQ12_PL2TP"_s, Amount(1)},
                               {u"KQ12_PL3TP"_s, Amount(1)},
                               {u"KQ12_PL4TP"_s, Amount(1)},
                               {u"KQ12_PL5TP"_s, Amount(1)}});
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    catenaUscitaPL(id, f, servizi);
    QStringList pdf;
    for (const QString &k : stampe())
        if (k.startsWith(u"pdf:"_s))
            pdf << k;
    EXPECT_EQ(pdf, (QStringList{u"pdf:PKL2024-000123.pdf"_s, u"pdf:PKL2024-000123B.pdf"_s, u"pdf:PKL2024-000123C.pdf"_s,
                                u"pdf:PKL2024-000123D.pdf"_s, u"pdf:PKL2024-000123E.pdf"_s}));
}

// Further presets that cannot be read are not "none in use": the main
// list prints, and the user is told its preset copies did not. A preset
// whose row cannot be read, or is gone, when its turn comes prints no copy
// under its letter with the options the preset before left; nor does one
// the customer no longer has.
TEST_P(RistampaPLTest, FurtherPresetsThatCannotBeReadAreSaid)
{
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + m_folder->file(u"PKL"_s).toUtf8() + "\r\n");
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1}, u"12"_s, QDate(2024, 6, 30));
    const struct {
        const char *nome;
        qsizetype guastoDopo; // layouts created before the table goes (0: before the chain)
        QStringList pdf;
        QString detto;        // empty: nothing said
        // What another workstation does to the customer's row instead.
        const char *cambio = nullptr;
    } casi[] = {
        {"the codes cannot be read", 0, {u"pdf:PKL2024-000123.pdf"_s},
         u"Lettura dei preset del cliente 12 non riuscita: le copie dei preset successivi non sono state stampate. ("_s},
        {"preset 3 cannot be loaded once preset 2 has printed", 4,
         {u"pdf:PKL2024-000123.pdf"_s, u"pdf:PKL2024-000123B.pdf"_s},
         u"Lettura del preset 3 del cliente 12 non riuscita: la sua copia e quelle dei preset successivi non sono "
         "state stampate. ("_s},
        // Gone while preset 2's copy was on screen: preset 3 would print
        // under its letter with preset 2's options.
        {"the customer's row deleted once preset 2 has printed", 4,
         {u"pdf:PKL2024-000123.pdf"_s, u"pdf:PKL2024-000123B.pdf"_s},
         u"I preset del cliente 12 sono stati eliminati da un'altra postazione: la copia del preset 3 e quelle dei "
         "preset successivi non sono state stampate."_s,
         "DELETE FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = 12"},
        // Preset 3 taken away meanwhile: the customer has no such copy now,
        // and preset 2's type would print under its letter.
        {"preset 3 taken away once preset 2 has printed", 4,
         {u"pdf:PKL2024-000123.pdf"_s, u"pdf:PKL2024-000123B.pdf"_s}, {},
         "UPDATE KQ12_CliNorm SET KQ12_PL3TP = 0 WHERE KQ12_CodCli_KQ01 = 12"},
    };
    const auto creaLayout = servizi.creaLayout;
    for (const auto &c : casi) {
        sink.calls.clear();
        creati.clear();
        prompt.shown.clear();
        // Preset 2 prints "standard", preset 3 "no dichiarati".
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = 12"_s));
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PL2TP"_s, Amount(1)},
                                   {u"KQ12_PL3TP"_s, Amount(3)}});
        bool tolta = false;
        auto togli = [&] {
            if (c.cambio) {
                ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(c.cambio)));
                return;
            }
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTRA"_s));
            tolta = true;
        };
        if (c.guastoDopo == 0)
            togli();
        servizi.creaLayout = [&](const QString &classe) {
            auto l = creaLayout(classe);
            if (!tolta && creati.size() == c.guastoDopo)
                togli();
            return l;
        };
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setCampo(0, u"12"_s);
        catenaUscitaPL(id, f, servizi);
        if (tolta) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_ALTRA RENAME TO KQ12_CliNorm"_s));
        }
        QStringList pdf;
        for (const QString &k : stampe())
            if (k.startsWith(u"pdf:"_s))
                pdf << k;
        EXPECT_EQ(pdf, c.pdf) << c.nome;
        const QStringList detti = c.detto.isEmpty() ? prompt.messages() : prompt.messages().filter(c.detto);
        EXPECT_EQ(detti.size(), c.detto.isEmpty() ? 0 : 1) << c.nome << ": " << prompt.messages().join(u'\n').toStdString();
    }
    servizi.creaLayout = creaLayout;
}

// The customer's note for packing lists is the note of the customer the
// field names, read as every customer code is: the row kept under code 0
// is nobody's, and a code that is no whole number names no customer.
TEST_P(RistampaPLTest, TheChainShowsOnlyTheNamedCustomersNote)
{
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)}, {u"KQ12_NOTEOPPL"_s, u"Nota di nessuno"_s}});
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_NOTEOPPL"_s, u"Solo corriere"_s}});
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
    const struct {
        const char *campo;
        QStringList messaggi;
    } casi[] = {
        {"12", {u"Solo corriere"_s}},
        {" 12 ", {u"Solo corriere"_s}},
        {"0", {}},
        {"12.5", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        prompt.shown.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setCampo(0, QString::fromLatin1(c.campo));
        EXPECT_TRUE(catenaUscitaPL(id, f, servizi));
        EXPECT_EQ(prompt.messages(), c.messaggi);
    }
}

// What the chain of a new list does by its customers' parameters: a missing
// row or blank note and presets not in use give the one print, and the
// packing data are stored even when all four boxes are empty; over two
// customers the highest profile code decides the defect map.
TEST_P(RistampaPLTest, TheChainFollowsTheCustomersParameters)
{
    struct Caso {
        const char *nome;
        QList<RecordValues> parametri;   // rows of KQ12_CliNorm
        QString secondoCliente;          // a second work order on the list, of customer 13
        int anteprime;
        QStringList messaggi, mappe;
        QString dispoPezzaSeconda = u"2500002"_s; // the second work order's code as its piece keeps it
    };
    const QList<Caso> casi = {
        {"no parameters row", {}, {}, 1, {}, {}},
        {"blank note, presets 0 and empty",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_NOTEOPPL"_s, u"   "_s}, {u"KQ12_PL2TP"_s, Amount(0)},
           {u"KQ12_PL3TP"_s, DbValue()}}},
         {}, 1, {}, {}},
        {"the other customer's code sorts above VDR",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"VDR"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, u"ZZZ"_s}}},
         u"13"_s, 1, {}, {}},
        {"the other customer's code sorts below VDR",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"VDR"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, u"ABC"_s}}},
         u"13"_s, 1, {}, {u"7"_s}},
        // Codes are compared without regard to case, on either engine.
        {"a lower-case vdr under a code that sorts above it",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"vdr"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, u"XYZ"_s}}},
         u"13"_s, 1, {}, {}},
        {"a lower-case code that sorts below VDR",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"VDR"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, u"abc"_s}}},
         u"13"_s, 1, {}, {u"7"_s}},
        // A customer code that is no number names no customer: it neither
        // stops the look-up of the others nor is read as customer 13.
        {"a work order whose customer code is no number",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"VDR"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, u"ZZZ"_s}}},
         u"13A"_s, 1, {}, {u"7"_s}},
        // Nor is a work order of customer 0 the customer of the row kept
        // under that code (defaults, strays).
        {"a work order of customer 0",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"VDR"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(0)}, {u"KQ12_PSP2"_s, u"ZZZ"_s}}},
         u"0"_s, 1, {}, {u"7"_s}},
        // An importer's blank after the work order's code in its piece: the
        // piece is that work order's, of that customer.
        {"the VDR customer's piece keeps the blank after its work order's code",
         {{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"ABC"_s}},
          {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, u"VDR"_s}}},
         u"13"_s, 1, {}, {u"7"_s}, u"2500002 "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ12_CliNorm", "KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM "_s + QString::fromLatin1(t), {}, conn()));
        sink.calls.clear();
        prompt.shown.clear();
        mappe.clear();
        imballi.clear();
        for (const RecordValues &v : c.parametri)
            scrivi(u"KQ12_CliNorm"_s, v);
        const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
        if (!c.secondoCliente.isEmpty()) {
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500002"_s}, {u"KQ01_CLIENTE"_s, c.secondoCliente}});
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, c.dispoPezzaSeconda}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(++pezza)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
        }
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setCampo(0, u"12"_s);
        f.setCampo(73, QString());
        EXPECT_TRUE(catenaUscitaPL(id, f, servizi));
        EXPECT_EQ(stampe().count(u"preview"_s), c.anteprime);
        EXPECT_EQ(prompt.messages(), c.messaggi);
        EXPECT_EQ(mappe, c.mappe);
        EXPECT_EQ(imballi, QStringList{u"1:|||"_s});
        EXPECT_EQ(f.tab(), 0);
    }
}

// The customer's parameters that cannot be read: the note for packing lists
// is said missing, never passed over as a customer without one.
TEST_P(RistampaPLTest, AnUnreadableCustomerNoteIsSaid)
{
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_NOTEOPPL"_s, u"Solo corriere"_s}});
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ_ALTROVE"_s, {}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    catenaUscitaPL(id, f, servizi);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ12_CliNorm"_s, {}, conn()));
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().first().startsWith(u"Lettura della nota per i packing list del cliente 12 non "
                                                     "riuscita"_s))
        << prompt.messages().join(u'|').toStdString();
    // Nor is the customer's profile code taken for none: its defect map
    // would be left out without a word.
    EXPECT_EQ(prompt.messages().filter(u"Lettura del codice profilo KQ12_PSP2 del packing list non riuscita"_s).size(),
              1)
        << prompt.messages().join(u'|').toStdString();
}

TEST_P(RistampaPLTest, VdrProfileCodesAddTheDefectMapAndOneReprint)
{
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u" vdr"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_PSP2"_s, u"VDR"_s}});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {u"STD"_s}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    f.selezionaOpstb(12);
    catenaUscitaPL(id, f, servizi);
    // The map for the new list and for its one automatic reprint, each of
    // the list's own year.
    EXPECT_EQ(mappe, (QStringList{u"7"_s, u"7"_s}));
    EXPECT_EQ(anniMappe, (QStringList{u"2025"_s, u"2025"_s}));
    EXPECT_EQ(f.box(u"chkxlsIMPb"_s), 1);
    EXPECT_EQ(f.box(u"chkXLSimp"_s), 1);
    EXPECT_EQ(f.testo(u"lblstampato"_s), u"NO"_s);
    EXPECT_EQ(imballi.size(), 1);

    // "Stampa sel." of two such lists: each has its own second pass.
    const Amount otto = lista(u"8"_s, u"2025"_s, u"2500002"_s, {1}, u"12"_s);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {u"STD"_s}, conn()));
    mappe.clear();
    creati.clear();
    ControlliPL sel = ControlliPL::allApertura();
    sel.setTab(3);
    sel.selezionaOpstb(12);
    sel.setBox(u"chkPDF2"_s, 0);
    stampaSelezionatePL({{rigaListPL(u"7"_s, u"2025"_s), id}, {rigaListPL(u"8"_s, u"2025"_s), otto}}, sel, servizi);
    EXPECT_EQ(mappe, (QStringList{u"7"_s, u"7"_s, u"8"_s, u"8"_s}));
    EXPECT_EQ(creati, QStringList(4, u"actPLDorvaDorva"_s));
    EXPECT_EQ(sel.testo(u"lblstampato"_s), u"NO"_s);

    // A reprint whose flag already reads "SI" (started by a creation): one pass.
    mappe.clear();
    creati.clear();
    sel.setTesto(u"lblstampato"_s, u"SI"_s);
    RistampaPL(u"7"_s, u"2025"_s, sel, servizi);
    EXPECT_EQ(mappe, QStringList{u"7"_s});
    EXPECT_EQ(creati, QStringList{u"actPLDorvaDorva"_s});
    EXPECT_EQ(sel.testo(u"lblstampato"_s), u"SI"_s);

    // The automatic reprint's paged export fails: the chain stops there with
    // the command's message; the reprint prints nothing, and neither the tab
    // nor the packing data come after.
    mappe.clear();
    imballi.clear();
    creati.clear();
    prompt.shown.clear();
    servizi.esporta = [](const QString &, const plexport::RichiestaEsportazionePL &r) {
        if (r.attivo(plexport::LayoutPL::Impaginato) && r.fallita)
            r.fallita(u"Esportazione \"xls impaginato\" non riuscita"_s);
    };
    ControlliPL g = ControlliPL::allApertura();
    g.setTab(2);
    g.setCampo(0, u"12"_s);
    g.selezionaOpstb(12);
    EXPECT_FALSE(catenaUscitaPL(id, g, servizi));
    EXPECT_EQ(mappe, QStringList{u"7"_s});
    EXPECT_EQ(creati, QStringList(2, u"actPLDorvaDorva"_s)); // the new list's print and its portal copy
    EXPECT_EQ(prompt.messages(), QStringList{u"Si è verificato un errore in fase di invio della stampa"_s});
    EXPECT_TRUE(imballi.isEmpty());
    EXPECT_EQ(g.tab(), 2);
    EXPECT_EQ(g.testo(u"lblstampato"_s), u"SI"_s);
}

// The work order's norm code as an importer keeps it, with the one blank
// after it, or the norm's own code so kept: the norm marked "VDR" is the
// work order's all the same and asks for its automatic reprint.
TEST_P(RistampaPLTest, AVdrNormKeptWithABlankAsksItsReprint)
{
    const struct {
        const char *nome;
        QString normaDispo, codiceNorma;
        int stampe; // layouts made: the list and its portal copy, then the reprint's two
    } casi[] = {
        {"alike", u"N1"_s, u"N1"_s, 4},
        {"the work order keeps the blank", u"N1 "_s, u"N1"_s, 4},
        {"the norm keeps the blank", u"N1"_s, u"N1 "_s, 4},
        {"another norm", u"N2"_s, u"N1"_s, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE", "KQ11_NORME"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM %1"_s.arg(QLatin1StringView(t)), {}, conn()));
        const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, c.codiceNorma}, {u"KQ11_PSP2"_s, u"VDR"_s}});
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {c.normaDispo}, conn()));
        creati.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setCampo(0, u"12"_s);
        f.selezionaOpstb(12);
        EXPECT_TRUE(catenaUscitaPL(id, f, servizi));
        EXPECT_EQ(creati.size(), c.stampe) << creati.join(u' ').toStdString();
    }
}

// The automatic reprint of a norm marked "VDR" prints the list it follows:
// of a number kept under both spellings in one year ("12" and the "12 "
// an importer leaves), never the other spelling's list.
TEST_P(RistampaPLTest, TheVdrReprintTakesTheListItFollows)
{
    const Amount dodici = lista(u"12"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
    const Amount conBianco = lista(u"12 "_s, u"2025"_s, u"2500002"_s, {1}, u"13"_s);
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_PSP2"_s, u"VDR"_s}});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N1'"_s, {}, conn()));
    QList<Amount> stampate;
    servizi.sorgenteDati = [&stampate](const QString &, const ControlliPL &, const Amount &id) {
        stampate << id;
        rpt::DataControl d;
        d.source = u"SELECT KQ02_COD_PROG FROM KQ02_Pezze WHERE KQ02_NUM_PACKL_KQ04 = ?"_s;
        d.params = {DbValue(id)};
        return d;
    };
    for (const Amount &id : {conBianco, dodici}) {
        SCOPED_TRACE(NullInTesto(DbValue(id)).toStdString());
        stampate.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(3);
        f.selezionaOpstb(12);
        f.setBox(u"chkPDF2"_s, 0);
        stampaSelezionatePL({{rigaListPL(u"12"_s, u"2025"_s), id}}, f, servizi);
        // The reprint, then the one automatic reprint.
        EXPECT_EQ(stampate, (QList<Amount>{id, id}));
    }
}

// The list's number that cannot be read back for the extras of a "VDR"
// customer: the defect map is said missing, never left out as for a list
// without a number.
TEST_P(RistampaPLTest, AnUnreadableNumberOfAVdrListIsSaid)
{
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"VDR"_s}});
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ04_PACKINGLIST RENAME COLUMN KQ04_NUMERO TO KQ04_ALTROVE"_s, {}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    catenaUscitaPL(id, f, servizi);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ04_PACKINGLIST RENAME COLUMN KQ04_ALTROVE TO KQ04_NUMERO"_s, {}, conn()));
    EXPECT_TRUE(mappe.isEmpty());
    EXPECT_EQ(prompt.messages().filter(u"Lettura del numero del packing list non riuscita: la mappa dei difetti non è "
                                       "stata stampata."_s)
                  .size(),
              1)
        << prompt.messages().join(u'|').toStdString();
}

// A provisional list has no number a reprint could name: a norm marked
// "VDR" prints it once, and no reprint tells of a list "not found".
TEST_P(RistampaPLTest, AProvisionalListOfAVdrNormIsPrintedOnce)
{
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = NULL, KQ04_ANNO = NULL, KQ04_DATA = NULL"_s, {},
                          conn()));
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_PSP2"_s, u"VDR"_s}});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {u"STD"_s}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    f.setBox(u"chkDef"_s, 0);
    f.selezionaOpstb(12);
    EXPECT_TRUE(catenaUscitaPL(id, f, servizi));
    EXPECT_EQ(creati, QStringList{u"actPLDorvaDorva"_s});
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(imballi.size(), 1);
}

TEST_P(RistampaPLTest, TheHighestProfileCodeOfTheListsCustomersDecidesWhateverItsCase)
{
    // A list of two work orders of two customers: the highest code in text
    // order, compared case-blind as the column does, decides the map.
    const struct {
        const char *nome;
        DbValue primo, secondo;
        bool mappa;
    } casi[] = {
        {"a lower-case code sorts below VDR", DbValue(u"VDR"_s), DbValue(u"abc"_s), true},
        {"a code above VDR wins", DbValue(u"VDR"_s), DbValue(u"ZZ"_s), false},
        {"an upper-case code below vdr", DbValue(u"vdr"_s), DbValue(u"ABC"_s), true},
        {"a customer without code", DbValue(u"VDR"_s), DbValue(), true},
    };
    for (const auto &c : casi) {
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE", "KQ12_CliNorm"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM %1"_s.arg(QLatin1StringView(t)), {}, conn()));
        const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500002"_s}, {u"KQ01_CLIENTE"_s, u"13"_s}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2500002"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(++pezza)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, c.primo}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, c.secondo}});
        mappe.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(3);
        f.selezionaOpstb(12);
        RistampaPL(u"7"_s, u"2025"_s, f, servizi);
        EXPECT_EQ(mappe, c.mappa ? QStringList{u"7"_s} : QStringList()) << c.nome;
    }
}

TEST_P(RistampaPLTest, ListsPerGroupEachStartFromTheChosenOptions)
{
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + m_folder->file(u"PKL"_s).toUtf8() + "\r\n");
    const Amount a = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s, QDate(2025, 2, 1));
    const Amount b = lista(u"8"_s, u"2025"_s, u"2500002"_s, {1}, u"12"_s, QDate(2025, 2, 1));
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PL3TP"_s, Amount(3)}});
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setCampo(0, u"12"_s);
    f.setBox(u"chkXLS"_s, 1);
    f.setCampo(70, u"Milano"_s);
    uscitaListeCreatePL({a, b}, ProfiloUscitaPL::PerGruppo, f, servizi);
    EXPECT_EQ(stampe(), (QStringList{u"preview"_s, u"pdf:PKL2025-000007.pdf"_s, u"preview"_s, u"pdf:PKL2025-000007C.pdf"_s,
                                     u"preview"_s, u"pdf:PKL2025-000008.pdf"_s, u"preview"_s, u"pdf:PKL2025-000008C.pdf"_s}));
    EXPECT_EQ(creati, (QStringList{u"actPLDorvaDorva"_s, u"actPLDorvaDorva"_s, u"actPLDorvaND"_s, u"actPLDorvaND"_s,
                                   u"actPLDorvaDorva"_s, u"actPLDorvaDorva"_s, u"actPLDorvaND"_s, u"actPLDorvaND"_s}));
    EXPECT_EQ(esportazioni, (QStringList{u"EsportaPL "_s + NullInTesto(a), u"EsportaPL "_s + NullInTesto(b)}));
    // Each list gets the packing data once it is printed.
    EXPECT_EQ(imballi, (QStringList{u"1:Milano|||"_s, u"1:Milano|||"_s}));
}

TEST_P(RistampaPLTest, TheBuiltLayoutsPrintAndWriteTheirPortalCopy)
{
    reports::packinglist::registerPackingListLayouts();
    QDir().mkpath(m_folder->file(u"portale"_s));
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + m_folder->file(u"portale/"_s).toUtf8() + "\r\n");
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1, 2}, u"12"_s, QDate(2025, 2, 1));
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}});
    servizi.creaLayout = {};
    servizi.sorgenteDati = {};
    // The standard list and the notes list print their dye-lot totals; the
    // plain one and the customer-piece one work them out without printing
    // them.
    const struct {
        int tipo;
        bool totaliBagno;
    } casi[] = {{12, true}, {41, false}, {15, true}, {25, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipo);
        sink.calls.clear();
        QFile::remove(m_folder->file(u"portale/2025-000007.pdf"_s));
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.selezionaOpst(c.tipo);
        SelezionaStampaPL(id, f, servizi);
        EXPECT_EQ(stampe(), (QStringList{u"preview"_s, u"pdf:2025-000007.pdf"_s}));
        EXPECT_TRUE(QFile::exists(m_folder->file(u"portale/2025-000007.pdf"_s)));
        EXPECT_EQ(prompt.messages(), QStringList());
        ASSERT_FALSE(sink.calls.empty());
        const rpt::Document &doc = sink.calls.front().document;
        EXPECT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(rpt::texts(doc, u"Field309"_s), QStringList{u"2"_s});
        EXPECT_EQ(rpt::texts(doc, u"Field305"_s), QStringList{u"Tot.PKL"_s});
        EXPECT_EQ(rpt::texts(doc, u"Field262"_s).size(), c.totaliBagno ? 1 : 0);
    }
}

// The customer-piece list reprinted while "note" is still chosen on the
// new-list side: its pieces come in the order its groups need (work order,
// then the customer's piece number), not in the notes' order.
TEST_P(RistampaPLTest, TheCustomerPieceListKeepsItsOwnOrder)
{
    reports::packinglist::registerPackingListLayouts();
    lista(u"7"_s, u"2025"_s, u"2500001"_s, {1, 2, 3}, u"12"_s, QDate(2025, 2, 1));
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}});
    // Notes against the customer's numbers C1, C2, C3.
    for (const auto &[prog, nota] : {std::pair{1, u"c"_s}, {2, u"a"_s}, {3, u"b"_s}})
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_PROG = ?"_s,
                              {nota, Amount(prog)}, conn()));
    servizi.creaLayout = {};
    servizi.sorgenteDati = {};
    const struct {
        const char *caso;
        int opst, opstb;
        QStringList pezze;
    } casi[] = {
        {"pz cliente", 25, 25, {u"C1"_s, u"C2"_s, u"C3"_s}},
        {"pz cliente con note sul lato nuovo", 15, 25, {u"C1"_s, u"C2"_s, u"C3"_s}},
        {"pz cliente con per ordine sul lato nuovo", 24, 25, {u"C1"_s, u"C2"_s, u"C3"_s}},
        {"note", 12, 15, {u"C2"_s, u"C3"_s, u"C1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sink.calls.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(3);
        f.selezionaOpst(c.opst);
        f.selezionaOpstb(c.opstb);
        f.setBox(u"chkPDF2"_s, 0);
        RistampaPL(u"7"_s, u"2025"_s, f, servizi);
        ASSERT_FALSE(sink.calls.empty());
        EXPECT_EQ(rpt::texts(sink.calls.front().document, u"lbldato4"_s), c.pezze);
    }
}

TZ_INSTANTIATE_DB_TEST(RistampaPLTest);

} // namespace
} // namespace tz::pl
