#include "core/argomentiform.h"
#include "core/dialoghiscriptati.h"
#include "core/domande.h"
#include "core/settings.h"
#include "core/formregistry.h"
#include "core/modellogriglia.h"
#include "pieces/frmstampacart.h"
#include "pieces/regradeufficio.h"
#include "pieces/strumenticommenti.h"
#include "platform/canvas/canvas.h"
#include "platform/db/attesablocco.h"
#include "platform/printers.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/uscitaform.h"
#include "strumenti_fixture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/qtestspontaneevent.h>
#include <QTableView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using pieces::CaricamentoDispo;
using pieces::FrmStampaCart;
using pieces::ImpostazioniStampaCart;

// A reprint run that went through.
pieces::EsitoRistampa stampacartRiuscita()
{
    pieces::EsitoRistampa e;
    e.ok = true;
    return e;
}

// The typing of a user into a field: its text, then its change handling.
void stampacartDigita(FrmStampaCart &f, int indice, const QString &testo)
{
    f.txtCampo(indice)->setText(testo);
    Q_EMIT f.txtCampo(indice)->textEdited(testo);
}

TEST(FrmStampaCartOrdine, GridColumnPicksTheSecondSortColumn)
{
    const struct {
        int colonna;
        bool generale;
        QString atteso;
    } casi[] = {
        {0, false, u"p.KQ02_COD_PROG"_s},      {0, true, u"p.KQ02_NUM_PEZZA"_s},
        {1, false, u"p.KQ02_SCELTA"_s},        {2, true, u"p.KQ02_NUM_PEZZA"_s},  // ScCLI: the default
        {3, false, u"p.KQ02_MT_LORDI"_s},      {10, false, u"p.KQ02_COMMENTO"_s},
        {11, false, u"p.KQ02_COMMENTO"_s},     {12, true, u"p.KQ02_NUM_PEZZA"_s}, // Packinglist
        {13, false, u"p.KQ02_COD_PROG"_s},     {16, false, u"p.KQ02_COD_PROG"_s}, // DDT, Data
        {17, false, u"p.KQ02_FATNUM"_s},       {18, false, u"p.KQ02_FATDAT"_s},
        {19, true, u"p.KQ02_COD_PROG"_s},      {-1, true, u"p.KQ02_NUM_PEZZA"_s},
        {20, false, u"p.KQ02_COD_PROG"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pieces::ordinePerColonna(c.colonna, c.generale), c.atteso) << c.colonna;
}

TEST(FrmStampaCartImpostazioni, SettingsCompareAsExactText)
{
    const struct {
        const char *nome;
        ImpostazioniStampaCart imp;
        bool generale, pdf, retroVisibile, retroSpuntato, telaio, k;
        QString d14, d49, pan;
    } casi[] = {
        {"nothing set", {}, false, false, false, false, false, false, u"Lotto"_s, u"Stabilità"_s, u"Nuance"_s},
        {"generale", {.idPezza = u"generale"_s}, true, false, false, false, false, false, u"Lotto"_s,
         u"Lavaggio"_s, u"Nuance"_s},
        {"Generale capital", {.idPezza = u"Generale"_s}, false, false, false, false, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"PaD s", {.pad = u"s"_s}, false, false, false, false, false, false, u"Pan.Dif."_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"PaD S", {.pad = u"S"_s}, false, false, false, false, false, false, u"Lotto"_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"Retro blanks", {.retro = u"  "_s}, false, false, false, false, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"Retro Rovescio", {.retro = u"Rovescio"_s}, false, false, true, true, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"Retro other", {.retro = u"x"_s}, false, false, true, false, false, false, u"Lotto"_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"ZG and WJ", {.zg = u"S"_s, .wj = u"WJ"_s}, false, true, false, false, false, false, u"Lotto"_s,
         u"Stabilità"_s, u"Nuance"_s},
        {"WJ only", {.wj = u"WJ"_s}, false, true, false, false, false, false, u"Lotto"_s, u"Stabilità"_s,
         u"Nuance"_s},
        {"telaio, JY, Pan", {.pan = u"P"_s, .telaio = u"s"_s, .jy = u"JY"_s}, false, false, false, false, true,
         true, u"Lotto"_s, u"Stabilità"_s, u"Pannelli"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.imp.generale(), c.generale);
        EXPECT_EQ(c.imp.pdfInveceDiMappe(), c.pdf);
        EXPECT_EQ(c.imp.retroVisibile(), c.retroVisibile);
        EXPECT_EQ(c.imp.retroSpuntato(), c.retroSpuntato);
        EXPECT_EQ(c.imp.telaioVisibile(), c.telaio);
        EXPECT_EQ(c.imp.kVisibile(), c.k);
        EXPECT_EQ(c.imp.didascalia14(), c.d14);
        EXPECT_EQ(c.imp.didascalia49(), c.d49);
        EXPECT_EQ(c.imp.didascaliaPan(), c.pan);
    }
    // A "Quzo"/"Quzp" norm wins over PaD at activation.
    EXPECT_EQ(ImpostazioniStampaCart{.pad = u"s"_s}.didascalia14(u"Quzo"_s), u"Val.Col."_s);
    EXPECT_EQ(ImpostazioniStampaCart{}.didascalia14(u"Quzp"_s), u"Val.Col."_s);
    EXPECT_EQ(ImpostazioniStampaCart{.pan = u"P"_s}.didascaliaPan(u"Quzo"_s), u"Dif.Prev."_s);
    EXPECT_EQ(ImpostazioniStampaCart{}.didascaliaPan(u"Quzp"_s), u"Dif.Prev."_s);
    EXPECT_EQ(ImpostazioniStampaCart{.pan = u"P"_s}.didascaliaPan(u"KRO"_s), u"Pannelli"_s);
}

class FrmStampaCartTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"D1"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s},
                         {u"KQ01_ARTICOLO"_s, u"ART"_s}});
        scheda(u"D2"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        scheda(u"D3"_s, {{u"KQ01_CLIENTE"_s, u"99"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        scheda(u"D4"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"NX"_s}});
        scheda(u"D5"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_carte1"_s, u"3"_s},
                                 {u"KQ11_carte3"_s, u"7"_s}});
        // D1: two closed pieces, one open, one scrap.
        pezza(u"D1"_s, 1, 501, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(80)}});
        pezza(u"D1"_s, 2, 502, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(40)}});
        pezza(u"D1"_s, 3, 503, {{u"KQ02_MT_LORDI"_s, Amount(60)}});
        pezza(u"D1"_s, 9001, 504, {{u"KQ02_MT_LORDI"_s, Amount(10)}});
        pezza(u"D2"_s, 1, 601);
        pezza(u"D2"_s, 2, 602, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D3"_s, 1, 701, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D4"_s, 1, 801, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D5"_s, 1, 901);
    }
    static pieces::NomeLayoutFn nomi()
    {
        return [](int n) { return u"Layout"_s + QString::number(n); };
    }
    static QStringList righe(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    static QStringList testi(const QList<DbValue> &v)
    {
        QStringList r;
        for (const DbValue &x : v)
            r << ModelloGriglia::testoValore(x).trimmed();
        return r;
    }
    std::unique_ptr<FrmStampaCart> apri(const QString &dispo, const ImpostazioniStampaCart &imp = {},
                                        const QString &kalvio = {})
    {
        QList<QPair<QString, QString>> a{{u"stato"_s, u"AnaDispo"_s}, {u"dispo"_s, dispo}};
        if (!kalvio.isEmpty())
            a << QPair{u"kalvio"_s, kalvio};
        auto f = std::make_unique<FrmStampaCart>(componiArgomenti(a), imp);
        f->nomeLayout = nomi();
        f->contesto = [this, imp](const QString &d) {
            ContestoOperazioni c;
            c.connessione = conn();
            c.dispo = d;
            c.generale = imp.generale();
            c.potere = imp.haPotere();
            c.utente = u"test"_s;
            return c;
        };
        f->attiva();
        return f;
    }
};

// A grid sorted by a text column lists its pieces in one order on every
// engine (no value first, letters case-blind as the column compares, ties
// by progressive): the piece list follows it, and so does what is
// renumbered by it.
TEST_P(FrmStampaCartTest, AGridSortedByATextColumnListsThePiecesAlikeOnEveryEngine)
{
    scheda(u"D7"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    const struct {
        int prog;
        DbValue bagno;
    } pezze[] = {{1, u"b1"_s}, {2, u"B2"_s}, {3, u"a3"_s}, {4, DbValue()}, {5, u"B2"_s}};
    for (const auto &p : pezze)
        pezza(u"D7"_s, p.prog, 7700 + p.prog, {{u"KQ02_BAGNO"_s, p.bagno}});
    const CaricamentoDispo r = pieces::caricaDispo(u"D7"_s, 8, false, false, nomi(), conn());
    EXPECT_EQ(testi(r.numeri), (QStringList{u"4"_s, u"3"_s, u"1"_s, u"2"_s, u"5"_s}));
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), r.sqlGriglia, r.paramsGriglia));
    ASSERT_EQ(m.rowCount(), 5);
    QStringList griglia;
    for (int i = 0; i < m.rowCount(); ++i)
        griglia << m.testo(i, 0).trimmed();
    EXPECT_EQ(griglia, testi(r.numeri));
}

TEST_P(FrmStampaCartTest, WorkOrderLoadListsPiecesByStateAndCheckBox)
{
    // A customer that names no customer: the parameters kept under code 0
    // are nobody's.
    scheda(u"D6"_s, {{u"KQ01_CLIENTE"_s, u"0"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"D6"_s, 1, 1001, {{u"KQ02_SOSP"_s, u"S"_s}});
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)}});
    // A norm stored with the blank an importer leaves after its code, and a
    // work order that names its norm so: the load finds the norm the
    // grading of the same piece finds.
    scheda(u"D8"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N2"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2 "_s}});
    pezza(u"D8"_s, 1, 1101, {{u"KQ02_SOSP"_s, u"S"_s}});
    scheda(u"D9"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1 "_s}});
    pezza(u"D9"_s, 1, 1201, {{u"KQ02_SOSP"_s, u"S"_s}});
    // A work order stored with the blank an importer leaves after its code,
    // its piece as the station stores it, without: the station opened it.
    scheda(u"D10 "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"D10"_s, 1, 1501, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(0)}});
    // Work orders an importer stored with the blank after the code: DA on
    // itself and its piece, DB on two of its pieces only (one of them open),
    // the third in small letters.
    scheda(u"DA "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"DA "_s, 1, 1301, {{u"KQ02_SOSP"_s, u"S"_s}});
    scheda(u"DB"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"DB "_s, 1, 1401, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"db"_s, 2, 1402, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DB "_s, 3, 1403);
    const struct {
        const char *nome;
        QString dispo;
        bool tutte;
        CaricamentoDispo::Esito esito;
        QStringList numeri;
        bool nonChiuse;
        const char *illeggibile = nullptr; // a table that cannot be read meanwhile
    } casi[] = {
        {"open, closed and scrap only",
         u"D1"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s, u"2"_s, u"9001"_s},
         true},
        {"open, every piece",
         u"D1"_s,
         true,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s, u"2"_s, u"3"_s, u"9001"_s},
         true},
        {"inspected: every piece", u"D2"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s, u"2"_s}, true},
        {"no listed piece", u"D5"_s, false, CaricamentoDispo::Esito::NessunaPezza, {}, false},
        {"no such work order", u"ZZ"_s, false, CaricamentoDispo::Esito::DispoAssente, {}, false},
        {"customer without parameters", u"D3"_s, false, CaricamentoDispo::Esito::ClienteAssente, {u"1"_s}, false},
        {"customer that names none", u"D6"_s, false, CaricamentoDispo::Esito::ClienteAssente, {u"1"_s}, false},
        {"missing norm", u"D4"_s, false, CaricamentoDispo::Esito::NormaAssente, {u"1"_s}, false},
        // A customer or a norm that cannot be read may well be there: a
        // read error, not a missing one.
        {"customer parameters unreadable",
         u"D1"_s,
         false,
         CaricamentoDispo::Esito::Errore,
         {u"1"_s, u"2"_s, u"9001"_s},
         false,
         "KQ12_CLINORM"},
        {"norm unreadable",
         u"D1"_s,
         false,
         CaricamentoDispo::Esito::Errore,
         {u"1"_s, u"2"_s, u"9001"_s},
         false,
         "KQ11_NORME"},
        {"norm stored with a blank after its code", u"D8"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s}, false},
        {"norm named with a blank after its code", u"D9"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s}, false},
        {"work order stored with a blank after its code",
         u"da"_s,
         false,
         CaricamentoDispo::Esito::Caricata,
         {u"1"_s},
         false},
        {"work order stored with a blank after its code", u"D10"_s, false, CaricamentoDispo::Esito::Caricata,
         {u"1"_s}, true},
        {"pieces stored in either spelling", u"DB"_s, false, CaricamentoDispo::Esito::Caricata, {u"1"_s, u"2"_s}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString tabella = c.illeggibile ? QString::fromLatin1(c.illeggibile) : QString();
        if (c.illeggibile)
            sql(u"ALTER TABLE "_s + tabella + u" RENAME TO KQ_ALTROVE"_s);
        const CaricamentoDispo r = pieces::caricaDispo(c.dispo, 0, c.tutte, false, nomi(), conn());
        if (c.illeggibile) {
            sql(u"ALTER TABLE KQ_ALTROVE RENAME TO "_s + tabella);
            EXPECT_TRUE(r.messaggio.startsWith(u"Errore nel caricamento della disposizione ("_s))
                << r.messaggio.toStdString();
        }
        EXPECT_EQ(r.esito, c.esito) << r.messaggio.toStdString();
        EXPECT_EQ(testi(r.numeri), c.numeri);
        EXPECT_EQ(r.nonChiuse, c.nonChiuse);
    }
    // The office's other reads of that work order find it too: its grading
    // and the automatic comments of its norm.
    const auto d10 = pieces::leggiPezzaUfficio(u"D10"_s, Amount(1), conn());
    ASSERT_TRUE(d10);
    const pieces::EsitoSceltaUfficio s10 = pieces::calcolaSceltaUfficio(*d10, conn());
    EXPECT_TRUE(s10.riuscita()) << s10.errore.toStdString();
    sql(u"UPDATE KQ11_NORME SET KQ11_COMMSC1 = 'prima' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    const auto commenti = commentiNormaDispo(conn(), u"D10"_s, nullptr);
    ASSERT_TRUE(commenti);
    EXPECT_EQ((*commenti)[0], u"prima"_s);
    EXPECT_EQ(pieces::caricaDispo(u"ZZ"_s, 0, false, false, nomi(), conn()).messaggio,
              u"La scheda richiesta non esiste"_s);
    EXPECT_EQ(pieces::caricaDispo(u"D3"_s, 0, false, false, nomi(), conn()).messaggio,
              u"Si è verificato un errore: cliente inesistente o non specificato"_s);
    EXPECT_EQ(pieces::caricaDispo(u"D4"_s, 0, false, false, nomi(), conn()).messaggio,
              u"Si è verificato un errore: norma inesistente o non specificata"_s);
    // The global numbers in the "generale" mode; the grid in the same order.
    const CaricamentoDispo g = pieces::caricaDispo(u"D1"_s, 0, false, true, nomi(), conn());
    EXPECT_EQ(testi(g.numeri), (QStringList{u"501"_s, u"502"_s, u"504"_s}));
    EXPECT_EQ(testi(g.progressivi), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), g.sqlGriglia, g.paramsGriglia));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), pieces::ColonneGriglia);
    EXPECT_EQ(m.testo(2, 0).trimmed(), u"504"_s);
    EXPECT_EQ(m.testo(2, 19).trimmed(), u"9001"_s);
}

// A norm of the Quzo scheme relabels the lot and panel fields once the
// work order is shown, over whatever the settings gave at start.
TEST_P(FrmStampaCartTest, QuzoNormRelabelsLotAndPanelFields)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_PSP = 'Quzo' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    auto f = apri(u"D1"_s, {.pan = u"P"_s, .pad = u"s"_s});
    EXPECT_EQ(f->findChild<QLabel *>(u"lblCampo_58"_s)->text(), u"Val.Col."_s);
    EXPECT_EQ(f->findChild<QLabel *>(u"lblCampo_19"_s)->text(), u"Dif.Prev."_s);
}

TEST_P(FrmStampaCartTest, NormSlotsShowTheirLayoutNames)
{
    const CaricamentoDispo r = pieces::caricaDispo(u"D1"_s, 0, false, false, nomi(), conn());
    QStringList slot;
    for (const SlotEtichetta &s : r.slot)
        slot << (s.visibile ? s.caption + (s.spuntato ? u"+"_s : u"-"_s) : u"."_s);
    EXPECT_EQ(slot, (QStringList{u"Layout3+"_s, u"."_s, u"Layout7+"_s, u"."_s, u"."_s}));

    // From the layout file: a slot written 03 takes the name of layout 3; a
    // layout without a name is still shown, ticked, under an empty caption.
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=9\r\n[Etichetta3]\r\nNome=Tre\r\n"
                                         "[Etichetta7]\r\nFontName=Arial\r\n");
    sql(u"UPDATE KQ11_NORME SET KQ11_carte1 = '03' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    const CaricamentoDispo f = pieces::caricaDispo(u"D1"_s, 0, false, false, pieces::nomeLayoutDaFile(), conn());
    slot.clear();
    for (const SlotEtichetta &s : f.slot)
        slot << (s.visibile ? s.caption + (s.spuntato ? u"+"_s : u"-"_s) : u"."_s);
    EXPECT_EQ(slot, (QStringList{u"Tre+"_s, u"."_s, u"+"_s, u"."_s, u"."_s}));
}

TEST_P(FrmStampaCartTest, SortByClickedHeaderOutlivesTheLoad)
{
    auto f = apri(u"D1"_s, {}, u"1"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    EXPECT_EQ(f->vista(), 1);
    EXPECT_FALSE(f->txtCampo(0)->isEnabled());
    EXPECT_FALSE(f->pulsante(u"cmdRicerca"_s)->isEnabled());
    EXPECT_FALSE(f->pulsante(u"cmdKalvio"_s)->isHidden());
    EXPECT_FALSE(f->frmNoChiuse->isHidden());
    EXPECT_TRUE(f->lblstato->text().isEmpty());
    f->GridPezze_HeaderClick(3); // MtLordi
    EXPECT_EQ(f->lblOrdine(), u"3"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"9001"_s, u"2"_s, u"1"_s}));
    f->chkTuttePezze->click();
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"9001"_s, u"2"_s, u"3"_s, u"1"_s}));
    f->GridPezze_HeaderClick(13); // DDT: back to the default
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    // The first piece is loaded; a click on another row loads that one.
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
    // Its fields take typing, but for the keys and the work order's figures.
    EXPECT_FALSE(f->txtCampo(17)->isReadOnly());
    for (int fisso : {10, 22, 23, 36, 41})
        EXPECT_TRUE(f->txtCampo(fisso) == nullptr || f->txtCampo(fisso)->isReadOnly()) << fisso;
    f->setCampiModificabili(false);
    EXPECT_TRUE(f->txtCampo(17)->isReadOnly());
    f->setCampiModificabili(true);
    f->ListPezze->setCurrentRow(3);
    EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
    EXPECT_EQ(f->txtCampo(4)->text(), u"ART"_s);
}

// A work order typed into a form opened on its own: the print language is
// Italian until the user chooses another, whatever the work order's; a
// choice made stays for the next load.
TEST_P(FrmStampaCartTest, TypedLoadWithNoLanguageChosenPrintsInItalian)
{
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA = '2' WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
    f->nomeLayout = nomi();
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        return c;
    };
    f->attiva();
    ASSERT_EQ(f->cmbLingua->currentIndex(), -1);
    f->txtCampo(0)->setText(u"D1"_s);
    f->cmdTrovaDispo_Click();
    ASSERT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    EXPECT_EQ(f->cmbLingua->currentIndex(), 0);
    f->cmbLingua->setCurrentIndex(3);
    f->cmdTrovaDispo_Click();
    EXPECT_EQ(f->cmbLingua->currentIndex(), 3);
}

// A load stopped by missing customer parameters comes before the language
// and the unit are chosen; one stopped by a missing norm comes after them.
TEST_P(FrmStampaCartTest, StoppedLoadKeepsTheStepsReachedBeforeIt)
{
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = 'Y'"_s);
    const struct {
        const char *nome;
        QString dispo, messaggio;
        int lingua, yarde;
    } casi[] = {
        {"customer without parameters", u"D3"_s, u"Si è verificato un errore: cliente inesistente o non specificato"_s,
         -1, 0},
        {"missing norm", u"D4"_s, u"Si è verificato un errore: norma inesistente o non specificata"_s, 0, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        f->cmbYarde->setCurrentIndex(0);
        prompt.shown.clear();
        f->txtCampo(0)->setText(c.dispo);
        f->cmdTrovaDispo_Click();
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].icon, Icon::None);
        EXPECT_TRUE(prompt.shown[0].title.isEmpty());
        EXPECT_EQ(f->cmbLingua->currentIndex(), c.lingua);
        EXPECT_EQ(f->cmbYarde->currentIndex(), c.yarde);
        EXPECT_TRUE(f->GridPezze->isHidden());
        EXPECT_EQ(f->txtCampo(41)->text(), QString());
    }
}

// Field 0 typed over without Enter: the list and the piece shown are still
// the loaded work order's, so no command acts on them while the screen
// names another.
TEST_P(FrmStampaCartTest, ANumberTypedOverTheLoadedWorkOrderIsRefusedByItsCommands)
{
    const auto pezze = [this] {
        QStringList r;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_SCELTA, KQ02_DATA_LAV, "
                           "KQ02_VERSIONE FROM KQ02_PEZZE ORDER BY KQ02_NUM_PEZZA"_s));
        while (q.next()) {
            QStringList riga;
            for (int i = 0; i < 6; ++i)
                riga << NullInTesto(q.value(i)).trimmed();
            r << riga.join(u'|');
        }
        return r;
    };
    const QStringList prima = pezze();
    const QString rifiuto = u"La disposizione D5 non è stata caricata: premere Invio per caricarla, o riportare la "
                            "disposizione D1."_s;
    const char *comandi[] = {"cmdsalva",       "cmdDelPezze",   "cmdSposta",      "cmdRinumera",
                             "cmdNuovaPezza",  "cmdDataLav",    "cmdRinumeraTutte", "cmdSpostaTutte",
                             "cmdDuplica",     "cmdEliminaMultipli", "cmdRicScelta", "cmdRicBon",
                             "cmdCommAut",     "cmdExp",        "CmdStampaSingCart", "CmdStampaTutti"};
    for (const char *nome : comandi) {
        SCOPED_TRACE(nome);
        auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        f->contesto = [this](const QString &d) {
            ContestoOperazioni c;
            c.connessione = conn();
            c.dispo = d;
            c.utente = u"test"_s;
            return c;
        };
        f->attiva();
        f->txtCampo(0)->setText(u"D1"_s);
        f->cmdTrovaDispo_Click();
        f->ListPezze->setCurrentRow(1);
        ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
        f->txtCampo(17)->setText(u"3"_s); // an edit of the piece shown
        f->txtCampo(0)->setText(u"D5"_s);
        prompt.shown.clear();
        for (int i = 0; i < 4; ++i)
            prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(nome))->click();
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown[0].text, rifiuto);
        EXPECT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(pezze(), prima);
        EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
    }
    // A row of the list chosen: the piece shown stays, not D5's piece of
    // that progressive.
    auto f = apri(u"D1"_s);
    f->txtCampo(0)->setEnabled(true);
    f->ListPezze->setCurrentRow(1);
    f->txtCampo(0)->setText(u"D5"_s);
    prompt.shown.clear();
    f->ListPezze->setCurrentRow(0);
    EXPECT_EQ(prompt.messages(), QStringList{rifiuto});
    EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
    EXPECT_EQ(f->ListPezze->currentRow(), 1);
    // Typed back, the list serves again.
    f->txtCampo(0)->setText(u"D1"_s);
    f->ListPezze->setCurrentRow(0);
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
}

TEST_P(FrmStampaCartTest, AWorkOrderNotFoundIsToldInTheQuestionDialog)
{
    QList<RichiestaDomanda> chieste;
    impostaMostraDomanda([&chieste](const RichiestaDomanda &r) {
        chieste << r;
        return int16_t(0);
    });
    auto f = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
    f->nomeLayout = nomi();
    f->txtCampo(0)->setText(u"ZZ"_s);
    f->cmdTrovaDispo_Click();
    impostaMostraDomanda({});
    ASSERT_EQ(chieste.size(), 1);
    EXPECT_EQ(chieste[0].tipo, TipoDomanda::Domanda3);
    EXPECT_EQ(chieste[0].domanda, u"La scheda richiesta non esiste"_s);
    EXPECT_EQ(chieste[0].risposte.value(0), u"Ok"_s);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(f->ListPezze->count(), 0);
}

TEST_P(FrmStampaCartTest, OpenersModes)
{
    auto plain = std::make_unique<FrmStampaCart>(QString(), ImpostazioniStampaCart{});
    EXPECT_EQ(plain->vista(), 0);
    EXPECT_TRUE(plain->txtCampo(0)->isEnabled());
    EXPECT_TRUE(plain->pulsante(u"cmdKalvio"_s)->isHidden());
    auto sel = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                               ImpostazioniStampaCart{});
    EXPECT_EQ(sel->vista(), 2);
    // No piece shown: nothing to save or step through.
    for (const char *n : {"cmdsalva", "cmdPrec_0", "cmdPrec_1", "cmdAddDife"})
        EXPECT_FALSE(plain->pulsante(QString::fromLatin1(n))->isEnabled()) << n;
}

TEST_P(FrmStampaCartTest, StPezPrintsTheNamedPieceAndCloses)
{
    const struct {
        QString pezza;
        QStringList stampate;
    } casi[] = {{u"2"_s, {u"D1/2"_s}}, {u"502"_s, {}}};
    for (const auto &c : casi) {
        auto f = std::make_unique<FrmStampaCart>(
            componiArgomenti({{u"stato"_s, u"StPez"_s + c.pezza}, {u"dispo"_s, u"D1"_s}}), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        QStringList stampate;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            stampate << r.dispo + u'/' + ModelloGriglia::testoValore(DbValue(r.progressivo)).trimmed();
            return stampacartRiuscita();
        };
        f->attiva();
        EXPECT_EQ(stampate, c.stampate) << c.pezza.toStdString();
        EXPECT_TRUE(f->chiusuraRichiesta());
    }
}

TEST_P(FrmStampaCartTest, PotereHidesCommandsOnDeliveredInvoicedPieces)
{
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 44}, {u"KQ04_N_BOLLA"_s, Amount(12)}});
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 44, KQ02_FATNUM = 3 WHERE KQ02_NUM_PEZZA = 502"_s);
    for (const bool potere : {false, true}) {
        auto f = apri(u"D1"_s, {.potere = potere ? u"S"_s : QString()});
        EXPECT_FALSE(f->pulsante(u"cmdSposta"_s)->isHidden()); // piece 1: on no list
        f->ListPezze->setCurrentRow(1);
        for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdsalva", "cmdDelPezze"})
            EXPECT_EQ(f->pulsante(QString::fromLatin1(n))->isHidden(), !potere) << n << " " << potere;
        // Nor is it saved by a command that saves the typed piece first.
        stampacartDigita(*f, 17, u"4"_s);
        EXPECT_EQ(f->cmdsalva_Click(), potere);
        EXPECT_EQ(testoPezza(502, u"KQ02_SCELTA"_s), potere ? u"4"_s : QString());
        f->ListPezze->setCurrentRow(0);
        EXPECT_FALSE(f->pulsante(u"cmdSposta"_s)->isHidden());
        // Found through "Cerca Pezza", it ends the same way.
        f->scegliPezza = [](const RichiestaRicerca &) { return u"502"_s; };
        f->pulsante(u"cmdCercaPezza"_s)->click();
        EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
        for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdsalva", "cmdDelPezze"})
            EXPECT_EQ(f->pulsante(QString::fromLatin1(n))->isHidden(), !potere) << n << " found, " << potere;
    }
}

// The piece shown (501) is moved away by another workstation and a new piece
// is numbered in its place: each command on the piece shown refuses before
// its dialogs and writes nothing.
TEST_P(FrmStampaCartTest, CommandsOnThePieceShownActOnItAsLoaded)
{
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 999 WHERE KQ02_NUM_PEZZA = 501"_s);
    for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdDelPezze", "cmdRinumera"}) {
        prompt.typeIn(u"30"_s); // the renumbering's new number
        f->pulsante(QString::fromLatin1(n))->click();
        EXPECT_TRUE(prompt.lastMessage().contains(u"non è più quella caricata"_s))
            << n << ": " << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(999, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s + testoPezza(999, u"KQ02_COD_PROG"_s), u"D1 1"_s)
            << n;
    }
}

TEST_P(FrmStampaCartTest, InvoiceBoxesAndRangeCopies)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 17 WHERE KQ02_NUM_PEZZA = 501"_s);
    auto f = apri(u"D1"_s);
    EXPECT_EQ(f->txtFTnum->text(), u"17"_s);
    prompt.answer(Answer::No);
    f->txtFTnum_DblClick();
    EXPECT_EQ(f->txtFTnum->text(), u"17"_s);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"21"_s);
    f->txtFTnum_DblClick();
    EXPECT_EQ(f->txtFTnum->text(), u"21"_s);
    prompt.answer(Answer::Yes);
    prompt.typeIn(std::nullopt); // cancelled: the number is emptied
    f->txtFTnum_DblClick();
    EXPECT_EQ(f->txtFTnum->text(), QString());
    // Edits of the boxes reach the database only with the piece's save.
    EXPECT_EQ(testoPezza(501, u"KQ02_FATNUM"_s), u"17"_s);

    f->txtCampo(119)->setText(u"24000007"_s);
    f->cmdUgualeDispo_Click(1);
    EXPECT_EQ(f->txtCampo(120)->text(), u"24000007"_s);
    EXPECT_EQ(f->txtCampo(119)->text(), u"24000007"_s);
    f->txtCampo(118)->setText(u"12"_s);
    f->cmdUgualeDispo_Click(2);
    EXPECT_EQ(f->txtCampo(117)->text(), u"12"_s);
}

// The invoice date goes through the calendar: a day chosen replaces it,
// the calendar closed without a choice keeps the box's date.
TEST_P(FrmStampaCartTest, InvoiceDateFromTheCalendar)
{
    struct Case {
        const char *nome;
        QString box;
        std::optional<QString> scelta; // none: closed without a choice
        QString atteso;
    } cases[] = {
        {"day chosen", u"01/02/2025"_s, u"14/03/2025"_s, u"14/03/2025"_s},
        {"no choice keeps the date", u"01/02/2025"_s, std::nullopt, u"01/02/2025"_s},
        {"short date written in full", u"5/3/2024"_s, std::nullopt, u"05/03/2024"_s},
        {"no choice on an empty box", QString(), std::nullopt, QString()},
    };
    auto f = apri(u"D1"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialoghi;
        if (c.scelta)
            dialoghi.scegliData(*c.scelta);
        f->txtFTdata->setText(c.box);
        prompt.answer(Answer::Yes);
        f->txtFTdata_DblClick();
        EXPECT_EQ(dialoghi.dateChieste, QStringList{c.box});
        EXPECT_EQ(f->txtFTdata->text(), c.atteso);
    }
}

// The search beside the number offers open work orders only, and the one
// chosen is loaded again even when it is the one shown.
TEST_P(FrmStampaCartTest, WorkOrderSearchOffersOpenOnesAndReloads)
{
    auto f = apri(u"D1"_s);
    ScriptedDialogs dialoghi;
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_NUM_PEZZA = 503"_s);
    dialoghi.scegli(u" D1 "_s);
    f->cmdRicerca_Click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pWhere, u"KQ01_STATO='A'"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    // Cancelled: nothing changes.
    f->txtCampo(0)->setText(u"D5"_s);
    f->cmdRicerca_Click();
    EXPECT_EQ(f->txtCampo(0)->text(), u"D5"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
}

// The form's confirmations are plain Yes / No boxes under the program's
// title: no icon, no title of their own; No changes nothing.
// A click on a row of the defect list toggles it, so that several rows
// are chosen for the bulk commands one click each; the row clicked fills
// the entry fields.
TEST_P(FrmStampaCartTest, DefectRowsAreChosenOneClickEach)
{
    for (int m : {2, 5, 8})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(m)},
                                   {u"KQ03_A_METRI"_s, Amount(m)}, {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s);
    f->show();
    ASSERT_EQ(f->listdif->count(), 3);
    const auto clic = [&f](int riga) {
        QTest::mouseClick(f->listdif->viewport(), Qt::LeftButton, {},
                          f->listdif->visualItemRect(f->listdif->item(riga)).center());
    };
    const auto scelte = [&f] {
        QList<bool> s;
        for (int i = 0; i < f->listdif->count(); ++i)
            s << f->listdif->item(i)->isSelected();
        return s;
    };
    clic(0);
    clic(2);
    EXPECT_EQ(scelte(), (QList<bool>{true, false, true}));
    EXPECT_EQ(f->txtCampo(152)->text(), u"8"_s);
    clic(0);
    EXPECT_EQ(scelte(), (QList<bool>{false, false, true}));
    EXPECT_EQ(f->txtCampo(152)->text(), u"2"_s);
}

TEST_P(FrmStampaCartTest, ConfirmationsArePlainYesNoBoxes)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(2)},
                               {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_BONIFICO"_s, Amount(70)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 1);
    const struct {
        const char *nome;
        std::function<void()> azione;
        QString domanda; // its beginning
    } casi[] = {
        {"invoice date", [&] { f->txtFTdata_DblClick(); }, u"Sei sicuro di voler modificare la data fattura?"_s},
        {"invoice number", [&] { f->txtFTnum_DblClick(); },
         u"Sei sicuro di voler modificare il numero di fattura?"_s},
        {"all pieces box", [&] { f->chkTuttePezze->click(); }, u"ATTENZIONE: utilizzare questo flag"_s},
        {"delete defects", [&] { f->pulsante(u"cmdElimDifetto"_s)->click(); },
         u"Sei sicuro di voler eliminare i difetti selezionato?"_s},
        {"halve", [&] { f->pulsante(u"cmdDimezza"_s)->click(); }, u"Sei proprio sicuro di voler dimezzare"_s},
        {"hide", [&] { f->pulsante(u"cmdNascondi"_s)->click(); }, u"Sei proprio icuro di voler nascondere"_s},
        {"reveal", [&] { f->pulsante(u"cmdSvela"_s)->click(); }, u"Sei proprio icuro di voler svelare"_s},
        {"turn end for end", [&] { f->pulsante(u"cmdInverti"_s)->click(); },
         u"Sei sicuro di voler invertire la pezza"_s},
        {"grades", [&] { f->cmdRicScelta_Click(); },
         u"Sei sicuro di voler ricalcolare tutte le scelte della dispo aperta?"_s},
        {"allowances", [&] { f->cmdRicBon_Click(); },
         u"Sei sicuro di voler ricalcolare tutti i bonifici della dispo aperta?"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        f->listdif->item(0)->setSelected(true);
        prompt.shown.clear();
        prompt.answer(Answer::No);
        c.azione();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown[0].text.startsWith(c.domanda)) << prompt.shown[0].text.toStdString();
        EXPECT_EQ(prompt.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(prompt.shown[0].icon, Icon::None);
        EXPECT_TRUE(prompt.shown[0].title.isEmpty());
    }
    EXPECT_FALSE(f->chkTuttePezze->isChecked());
    EXPECT_EQ(f->txtFTnum->text(), QString());
    ASSERT_EQ(f->listdif->count(), 1);
    EXPECT_FALSE(f->listdif->item(0)->text().endsWith(u"*****"_s));
}

TEST_P(FrmStampaCartTest, SingleMoveKeepsShowingTheMovedPiece)
{
    auto f = apri(u"D1"_s);
    const auto contesto = f->contesto;
    f->contesto = [contesto](const QString &d) {
        ContestoOperazioni x = contesto(d);
        x.scegliDispo = [] { return u"D5"_s; };
        return x;
    };
    f->ListPezze->setCurrentRow(1);
    ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdSposta"_s)->click();
    EXPECT_EQ(testoPezza(502, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s + testoPezza(502, u"KQ02_COD_PROG"_s), u"D5 2"_s);
    // The form is not reloaded: the moved piece stays shown under its new
    // progressive, the work order and its list as they were.
    EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
    EXPECT_EQ(f->txtCampo(10)->text(), u"2"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    EXPECT_EQ(f->ListPezze->currentRow(), 1);
    // The whole list's processing date goes to the pieces the list names,
    // in the work order it was read from, not to the pieces of the moved
    // piece's new work order that bear the same numbers.
    impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(1); });
    prompt.typeIn(u"06/03/2026"_s);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDataLav"_s)->click();
    impostaMostraDomanda({});
    EXPECT_EQ(colonnaPezza(501, u"KQ02_DATA_LAV"_s), DbValue(QDate(2026, 3, 6)));
    EXPECT_EQ(colonnaPezza(504, u"KQ02_DATA_LAV"_s), DbValue(QDate(2026, 3, 6)));
    EXPECT_TRUE(colonnaPezza(901, u"KQ02_DATA_LAV"_s).isNull());
    EXPECT_TRUE(colonnaPezza(502, u"KQ02_DATA_LAV"_s).isNull());
}

// The commands that leave the pieces where they were end on the piece they
// worked on, though the list read again holds other rows: taking a piece off
// its packing list turns the open work order to "C", whose list then shows
// its open piece 3 too, where the scrap piece stood.
TEST_P(FrmStampaCartTest, PieceCommandsEndOnThePieceTheyWorkedOn)
{
    const struct {
        const char *nome;
        const char *pulsante;
        bool giorno;
        QStringList righe;
    } casi[] = {
        {"processing date", "cmdDataLav", true, {u"1"_s, u"2"_s, u"9001"_s}},
        {"off its packing list", "cmdEliminaPL", false, {u"1"_s, u"2"_s, u"3"_s, u"9001"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
        auto f = apri(u"D1"_s);
        f->ListPezze->setCurrentRow(2);
        ASSERT_EQ(f->txtCampo(41)->text(), u"504"_s);
        // "La singola pezza", the day, then Yes to the command's question.
        impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(0); });
        if (c.giorno)
            prompt.typeIn(u"02/03/2024"_s);
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(c.pulsante))->click();
        impostaMostraDomanda({});
        EXPECT_EQ(righe(f->ListPezze), c.righe);
        EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
        EXPECT_EQ(f->ListPezze->currentItem() ? f->ListPezze->currentItem()->text() : QString(), u"9001"_s);
    }
}

TEST_P(FrmStampaCartTest, DeleteButtonsRunTheCommandAndReload)
{
    auto f = apri(u"D1"_s);
    f->ListPezze->setCurrentRow(1);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDelPezze"_s)->click();
    EXPECT_EQ(testoPezza(502, u"KQ02_COD_PROG"_s), u"<no row>"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"9001"_s}));
    // The reload shows the list's first piece, not the row the deleted one stood on.
    EXPECT_EQ(f->ListPezze->currentRow(), 0);
    EXPECT_EQ(f->txtCampo(10)->text(), u"1"_s);

    // The two-press deletion: arm, mark, confirm.
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_FALSE(f->listpezzesposta->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"conferma eliminazione "_s);
    // A row of the marking list made current shows that piece.
    f->listpezzesposta->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(f->ListPezze->currentRow(), 1);
    EXPECT_EQ(f->txtCampo(10)->text(), u"9001"_s);
    f->listpezzesposta->item(1)->setSelected(true);
    prompt.answer(Answer::No); // not yet: the selection stays armed
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_FALSE(f->listpezzesposta->isHidden());
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_TRUE(f->listpezzesposta->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"Elimina pezze"_s);
    EXPECT_EQ(testoPezza(504, u"KQ02_COD_PROG"_s), u"<no row>"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_COD_PROG"_s), u"1"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s}));

    // Armed, then the list reloaded: the selection is gone, nothing is deleted.
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    f->listpezzesposta->item(0)->setSelected(true);
    f->chkTuttePezze->click();
    EXPECT_TRUE(f->lblSPOSTA->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"Elimina pezze"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_COD_PROG"_s), u"1"_s);

    // Armed by "Elimina pezze", confirmed by "Duplica pezze": the duplicate
    // runs on the marks; the delete button keeps its confirming caption and
    // its next press arms again.
    const auto contesto = f->contesto;
    f->contesto = [contesto](const QString &d) {
        ContestoOperazioni x = contesto(d);
        x.scegliDispo = [] { return u"D1"_s; };
        return x;
    };
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDuplica"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Duplicazione completata"_s);
    EXPECT_TRUE(f->lblSPOSTA->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdDuplica"_s)->text(), u"Duplica pezze"_s);
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"conferma eliminazione "_s);
    prompt.answer(Answer::No);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Sei sicuro di voler eliminare le pezze?"_s);
    EXPECT_TRUE(f->lblSPOSTA->isHidden());
}

// The two-press commands end with their notice over the list as it stands
// after the command: the pieces moved or deleted are gone from it, the copy
// is in it.
TEST_P(FrmStampaCartTest, ListCommandsTellTheirNoticeOverTheReloadedList)
{
    const struct {
        const char *pulsante;
        QString destinazione;
        QString avviso;
        QStringList listaAllAvviso;
    } casi[] = {
        {"cmdSpostaTutte", u"D5"_s, u"Non è stato possibile spostare le pezze già fatturate"_s, {u"1"_s, u"2"_s}},
        {"cmdEliminaMultipli", {}, u"Non è stato possibile eliminare le pezze già fatturate"_s, {u"1"_s, u"2"_s}},
        {"cmdDuplica", u"D1"_s, u"Duplicazione completata"_s, {u"1"_s, u"2"_s, u"9001"_s, u"9002"_s, u"9003"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pulsante);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' OR KQ02_NUM_PEZZA IN (501, 502, 504)"_s);
        sql(u"DELETE FROM KQ04_PACKINGLIST"_s);
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(7)}, {u"KQ04_N_BOLLA"_s, Amount(12)}});
        // Piece 1 invoiced and delivered: passed over by the move and the deletion.
        pezza(u"D1"_s, 1, 501,
              {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
        pezza(u"D1"_s, 2, 502, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D1"_s, 9001, 504);
        auto f = apri(u"D1"_s);
        const auto contesto = f->contesto;
        const QString destinazione = c.destinazione;
        f->contesto = [contesto, destinazione](const QString &d) {
            ContestoOperazioni x = contesto(d);
            x.scegliDispo = [destinazione] { return destinazione; };
            return x;
        };
        const QString pulsante = QString::fromLatin1(c.pulsante);
        f->pulsante(pulsante)->click(); // armed
        f->listpezzesposta->item(0)->setSelected(true);
        f->listpezzesposta->item(2)->setSelected(true);
        QStringList allAvviso;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == c.avviso)
                allAvviso = righe(f->ListPezze);
        };
        f->ListPezze->setCurrentRow(1);
        f->pulsante(pulsante)->click(); // confirmed
        prompt.whileShown = {};
        EXPECT_EQ(prompt.lastMessage(), c.avviso);
        EXPECT_EQ(allAvviso, c.listaAllAvviso);
        EXPECT_EQ(righe(f->ListPezze), c.listaAllAvviso);
        // The reloaded work order shows its first piece.
        EXPECT_EQ(f->ListPezze->currentRow(), 0);
        EXPECT_EQ(f->txtCampo(10)->text(), u"1"_s);
    }
}

TEST_P(FrmStampaCartTest, PrintButtonsHandTheSlotsAndWalkTheList)
{
    auto f = apri(u"D1"_s);
    QStringList stampate;
    QList<pieces::RichiestaRistampa> richieste;
    f->ristampa = [&](const pieces::RichiestaRistampa &r) {
        richieste << r;
        stampate << QString::number(r.index) + u':'
                        + ModelloGriglia::testoValore(DbValue(r.progressivo)).trimmed();
        return stampacartRiuscita();
    };
    f->chketic(2)->setChecked(false);
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(richieste[0].dispo, u"D1"_s);
    EXPECT_EQ(richieste[0].visibili, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(richieste[0].spuntati[0], true);
    EXPECT_EQ(richieste[0].spuntati[2], false);
    EXPECT_FALSE(richieste[0].noNote);
    // "Nascondi note" goes with the labels it hides the note of.
    f->chkNoNote->setChecked(true);
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_TRUE(richieste[1].noNote);
    f->chkNoNote->setChecked(false);
    stampate.removeLast();

    prompt.answer(Answer::No);
    f->pulsante(u"CmdStampaTutti"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"0:1"_s}));
    prompt.answer(Answer::Yes);
    f->pulsante(u"CmdStampaTutti2"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"0:1"_s, u"0:1"_s, u"0:2"_s, u"0:9001"_s}));
    stampate.clear();
    f->pulsante(u"cmdStampaMap"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"1:1"_s, u"1:2"_s, u"1:9001"_s}));
    // The maps of the list panel after the printer dialog: cancelled,
    // nothing; a printer chosen becomes the current one and takes the maps.
    CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s, u"Magazzino"_s});
    stampate.clear();
    prompt.choosePrinter(std::nullopt);
    f->pulsante(u"StampaMap2"_s)->click();
    EXPECT_TRUE(stampate.isEmpty());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().kind, u"printer"_s);
    // The platform's printer dialog as it comes, under no caption of its own.
    EXPECT_EQ(prompt.shown.last().title, QString());
    prompt.choosePrinter(std::nullopt);
    f->pulsante(u"StampaMap3"_s)->click();
    EXPECT_TRUE(stampate.isEmpty());
    EXPECT_EQ(prompt.shown.last().title, QString());
    // The last piece of the walk stays loaded.
    EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
    prompt.choosePrinter(u"Magazzino"_s);
    f->pulsante(u"StampaMap2"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"1:9001"_s}));
    EXPECT_EQ(CurrentPrinter::name(), u"Magazzino"_s);
    prompt.choosePrinter(u"Ufficio"_s);
    f->pulsante(u"StampaMap3"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"1:9001"_s, u"1:1"_s, u"1:2"_s, u"1:9001"_s}));
    EXPECT_EQ(CurrentPrinter::name(), u"Ufficio"_s);
    CurrentPrinter::setInstalledForTest(std::nullopt);

    // The search shows an open piece the list hides over the list's first
    // entry: the walks print the listed pieces, the first one included,
    // and not the piece the search left shown.
    f->scegliPezza = [](const RichiestaRicerca &) { return u"503"_s; };
    const struct {
        const char *pulsante;
        QStringList attese;
    } giri[] = {
        {"CmdStampaTutti2", {u"0:1"_s, u"0:2"_s, u"0:9001"_s}},
        {"cmdStampaMap", {u"1:1"_s, u"1:2"_s, u"1:9001"_s}},
    };
    for (const auto &g : giri) {
        SCOPED_TRACE(g.pulsante);
        f->pulsante(u"cmdCercaPezza"_s)->click();
        ASSERT_EQ(f->txtCampo(41)->text(), u"503"_s);
        ASSERT_EQ(f->ListPezze->currentRow(), 0);
        stampate.clear();
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(g.pulsante))->click();
        EXPECT_EQ(stampate, g.attese);
    }

    // A piece of the list deleted by another workstation meanwhile: each
    // walk says so and goes on with the next piece.
    sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 2"_s);
    const struct {
        const char *pulsante;
        QStringList attese;
    } senzaDue[] = {
        {"CmdStampaTutti2", {u"0:1"_s, u"0:9001"_s}},
        {"cmdStampaMap", {u"1:1"_s, u"1:9001"_s}},
    };
    for (const auto &g : senzaDue) {
        SCOPED_TRACE(g.pulsante);
        f->ListPezze->setCurrentRow(0);
        stampate.clear();
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(g.pulsante))->click();
        EXPECT_EQ(stampate, g.attese);
        EXPECT_TRUE(prompt.messages().contains(pieces::RistampaEtichette::messaggioPezzaAssente(u"D1"_s, Amount(2))))
            << prompt.messages().join(u" | "_s).toStdString();
    }

    // A work order without pieces: the question is still asked, nothing prints.
    scheda(u"D6"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    auto vuota = apri(u"D6"_s);
    vuota->ristampa = f->ristampa;
    stampate.clear();
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(vuota->pulsante(u"CmdStampaTutti2"_s)->isEnabled());
    vuota->pulsante(u"CmdStampaTutti2"_s)->click();
    EXPECT_EQ(prompt.messages(), QStringList{u"Sei sicuro di voler stampare tutti i cartellini della disposizione?"_s});
    EXPECT_TRUE(stampate.isEmpty());
}

// The workstation's Qvd setting puts the single-label print in the Qvd mode
// only as a capital O, exactly.
TEST_P(FrmStampaCartTest, QvdModeOnlyUnderACapitalO)
{
    const struct {
        QString valore;
        bool qvd;
    } casi[] = {{u"O"_s, true}, {u"o"_s, false}, {QString(), false}, {u"0"_s, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        auto f = apri(u"D1"_s, ImpostazioniStampaCart{.qvd = c.valore});
        QList<pieces::RichiestaRistampa> richieste;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            richieste << r;
            return stampacartRiuscita();
        };
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        ASSERT_EQ(richieste.size(), 1);
        EXPECT_EQ(richieste[0].qvd, c.qvd);
        EXPECT_EQ(richieste[0].index, 0);
    }
}

// The customer of the selection panel is named beside its field, typed or
// chosen with the search button.
// The points field of a piece shown: P + 2 x (M + G + "+") from its counts,
// unless the norm's allowance criterion keeps the stored window points.
TEST_P(FrmStampaCartTest, PointsFieldOfThePieceShownByTheNormsCriterion)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUMDIFP = 3, KQ02_NUMDIFM = 1, KQ02_NUMDIFG = 0, KQ02_NUMDIFS = 2, "
        u"KQ02_LAVOR = '77'"_s);
    const struct {
        const char *critbon; // nullptr: none
        QString punti;
    } casi[] = {{"1", u"9"_s}, {"3", u"9"_s}, {"5", u"77"_s}, {"6", u"77"_s}, {nullptr, u"77"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.critbon ? c.critbon : "none");
        sql(c.critbon ? u"UPDATE KQ11_NORME SET KQ11_critbon = '%1'"_s.arg(QString::fromLatin1(c.critbon))
                      : u"UPDATE KQ11_NORME SET KQ11_critbon = NULL"_s);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
        EXPECT_EQ(f->txtCampo(54)->text(), c.punti);
        // Shown, not typed: nothing to save.
        EXPECT_FALSE(f->modifichePendenti());
    }
}

// Entering a field colours every field: the one entered pale yellow, the
// locked ones grey, the others in the window's colour; a locked field
// entered stays grey.
TEST_P(FrmStampaCartTest, EnteringAFieldColoursTheFields)
{
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    const QColor finestra = f->palette().color(QPalette::Base);
    const auto entra = [&f](int indice) {
        QFocusEvent e(QEvent::FocusIn);
        QCoreApplication::sendEvent(f->txtCampo(indice), &e);
    };
    const auto colore = [&f](int indice) { return f->txtCampo(indice)->palette().color(QPalette::Base); };
    entra(24);
    EXPECT_EQ(colore(24), QColor(253, 245, 174));
    EXPECT_EQ(colore(12), finestra);
    EXPECT_EQ(colore(41), QColor(224, 224, 224));
    entra(41);
    EXPECT_EQ(colore(41), QColor(224, 224, 224));
    EXPECT_EQ(colore(24), finestra);
    entra(150);
    EXPECT_EQ(colore(150), QColor(253, 245, 174));
}

// A piece of the list that another workstation has deleted meanwhile
// shows nothing: not the piece shown before, which a save would then write.
TEST_P(FrmStampaCartTest, APieceOfTheListGoneMeanwhileShowsNoPiece)
{
    // A piece gone is simply not shown; one that cannot be read is not
    // shown either, but the operator is told why the panel is empty.
    const struct {
        const char *nome;
        QString guasto, riparo;
        QString messaggio;
    } casi[] = {
        {"pieces unreadable", u"ALTER TABLE KQ02_PEZZE RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ02_PEZZE"_s, u"Impossibile leggere la pezza 2 della disposizione D1. ("_s},
        {"deleted by another workstation", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 502"_s, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
        prompt.shown.clear();
        sql(c.guasto);
        f->ListPezze->setCurrentRow(1);
        if (!c.riparo.isEmpty())
            sql(c.riparo);
        if (c.messaggio.isEmpty())
            EXPECT_TRUE(prompt.messages().isEmpty());
        else
            EXPECT_TRUE(prompt.lastMessage().startsWith(c.messaggio)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->txtCampo(41)->text(), QString());
        EXPECT_EQ(f->txtCampo(10)->text(), QString());
        EXPECT_FALSE(f->pulsante(u"cmdsalva"_s)->isEnabled());
        stampacartDigita(*f, 21, u"nota"_s);
        EXPECT_FALSE(f->cmdsalva_Click());
        EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), QString());
    }
}

TEST_P(FrmStampaCartTest, SelectionCustomerNamedBesideItsField)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 1}, {u"CG16_RAGSOANAG"_s, u"Tessitura Uno"_s}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 2}, {u"CG16_RAGSOANAG"_s, u"Finissaggio Due"_s}});
    for (const auto &[codice, anag] : {std::pair{12, 1}, std::pair{15, 2}})
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, codice}, {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                                  {u"CG44_FLGATTIVO"_s, 1}, {u"CG44_CODICE_CG16"_s, anag}});
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    auto *nome = f->findChild<QLabel *>(u"lbldescli"_s);
    ASSERT_TRUE(nome);
    stampacartDigita(*f, 115, u"012"_s);
    EXPECT_EQ(nome->text(), u"Tessitura Uno"_s);
    f->scegliClienteSelezione = [] { return int32_t(15); };
    f->CmdRicCli_Click();
    EXPECT_EQ(f->txtCampo(115)->text(), u"15"_s);
    EXPECT_EQ(nome->text(), u"Finissaggio Due"_s);
    stampacartDigita(*f, 115, u"99"_s);
    EXPECT_EQ(nome->text(), u"CLIENTE NON CODIFICATO"_s);
}

TEST_P(FrmStampaCartTest, SelectionWithoutRowsStillShowsTheEmptyList)
{
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->txtCampo(119)->setText(u"X1"_s);
    f->txtCampo(120)->setText(u"X9"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    prompt.shown.clear();
    f->cmdCercaPL_Click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(f->vista(), 1);
    EXPECT_FALSE(f->GridPezze->isHidden());
    EXPECT_EQ(f->modelloGriglia()->rowCount(), 0);
    EXPECT_EQ(f->txtCampo(0)->text(), QString());
    EXPECT_EQ(f->txtCampo(41)->text(), QString());
    EXPECT_FALSE(f->pulsante(u"cmdTornaric"_s)->isHidden());
}

TEST_P(FrmStampaCartTest, SelectionSearchShowsResultsAndRefines)
{
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->txtCampo(119)->setText(u"D2"_s);
    f->txtCampo(120)->setText(u"D1"_s); // upside down: turned round
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    EXPECT_EQ(f->vista(), 1);
    EXPECT_TRUE(f->chkTuttePezze->isHidden());
    EXPECT_TRUE(f->pulsante(u"cmdNuovaPezza"_s)->isHidden());
    EXPECT_EQ(f->txtCampo(119)->text(), u"D1"_s);
    EXPECT_EQ(f->txtCampo(120)->text(), u"D2"_s);
    EXPECT_EQ(f->modelloGriglia()->rowCount(), 4); // D1: 1, 2, 9001; D2: 2
    // The first result line is loaded at once, its work order with it.
    EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
    EXPECT_FALSE(f->pulsante(u"cmdTornaric"_s)->isHidden());
    EXPECT_TRUE(f->pulsante(u"CmdStampaTutti2"_s)->isHidden());
    // Nor renumbering, the work order's defect list or the map without
    // defects over a result; moving and deleting wait for a piece of it.
    for (const char *n : {"cmdRinumera", "cmdStampaDife", "cmdSposta", "cmdDelPezze"})
        EXPECT_TRUE(f->pulsante(QString::fromLatin1(n))->isHidden()) << n;
    EXPECT_TRUE(f->chkNoDifM->isHidden());
    f->GridPezze_RigaCorrente(3);
    EXPECT_EQ(f->txtCampo(0)->text(), u"D2"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
    // The piece's own operations come back with it, the single deletion too.
    EXPECT_FALSE(f->pulsante(u"cmdDelPezze"_s)->isHidden());
    EXPECT_FALSE(f->pulsante(u"cmdSposta"_s)->isHidden());
    EXPECT_TRUE(f->pulsante(u"cmdRinumera"_s)->isHidden());
    // A command on the piece shown acts on the row's own work order.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"5"_s);
    f->cmdRinumera_Click();
    EXPECT_EQ(testoPezza(602, u"KQ02_COD_PROG"_s), u"5"_s);
    EXPECT_EQ(testoPezza(502, u"KQ02_COD_PROG"_s), u"2"_s);
    f->pulsante(u"cmdTornaric"_s)->click();
    EXPECT_EQ(f->vista(), 2);
    EXPECT_EQ(f->txtCampo(119)->text(), u"D1"_s);
    // A piece bound that is not a number refuses the search with a message.
    f->txtCampo(118)->setText(u"abc"_s);
    const int mostrati = prompt.shown.size();
    f->cmdCercaPL_Click();
    EXPECT_EQ(prompt.shown.size(), mostrati + 1);
    EXPECT_EQ(f->vista(), 2);
    // The frame's searches: a work order of the state chosen into either
    // end of the range (nothing when cancelled), a customer by its code.
    RichiestaRicerca chiesta;
    QString risposta = u"D3"_s;
    f->scegliDispoSelezione = [&](const RichiestaRicerca &r) {
        chiesta = r;
        return risposta;
    };
    f->optStatoDispo[1]->setChecked(true);
    f->pulsante(u"CmdRicDispo_1"_s)->click();
    EXPECT_EQ(chiesta.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(chiesta.pWhere, u"KQ01_STATO = 'A'"_s);
    EXPECT_EQ(f->txtCampo(120)->text(), u"D3"_s);
    risposta.clear();
    f->pulsante(u"CmdRicDispo_0"_s)->click();
    EXPECT_EQ(f->txtCampo(119)->text(), u"D1"_s);
    f->scegliClienteSelezione = [] { return int32_t(12); };
    f->pulsante(u"CmdRicCli"_s)->click();
    EXPECT_EQ(f->txtCampo(115)->text(), u"12"_s);
    f->scegliClienteSelezione = [] { return int32_t(0); };
    f->pulsante(u"CmdRicCli"_s)->click();
    EXPECT_EQ(f->txtCampo(115)->text(), u"12"_s);
    f->scegliGiornoSelezione = [](const QString &) { return u"02/03/2026"_s; };
    f->pulsante(u"CmdRicData_1"_s)->click();
    EXPECT_EQ(f->txtCampo(122)->text(), u"02/03/2026"_s);
    // The list of work orders: shown, the range goes back to every work
    // order; hidden, the list is emptied.
    // The button reads "+" at rest and "-" while its frame is shown.
    EXPECT_EQ(f->pulsante(u"cmdMulti"_s)->text(), u"+"_s);
    f->pulsante(u"cmdMulti"_s)->click();
    EXPECT_EQ(f->pulsante(u"cmdMulti"_s)->text(), u"-"_s);
    EXPECT_FALSE(f->frmMultiDispo->isHidden());
    EXPECT_EQ(f->frmMultiDispo->title(), u"Selezione disposizioni"_s);
    EXPECT_EQ(f->txtCampo(119)->text(), u"00000000"_s);
    EXPECT_EQ(f->txtCampo(120)->text(), u"ZZZZZZZZ"_s);
    f->lstDispo->addItem(u"D1"_s);
    f->pulsante(u"cmdMulti"_s)->click();
    EXPECT_EQ(f->pulsante(u"cmdMulti"_s)->text(), u"+"_s);
    EXPECT_TRUE(f->frmMultiDispo->isHidden());
    EXPECT_EQ(f->lstDispo->count(), 0);
    // A work order loaded again brings its commands back.
    f->txtCampo(0)->setText(u"D1"_s);
    f->cmdTrovaDispo_Click();
    for (const char *n : {"cmdRinumera", "cmdStampaDife", "cmdSposta"})
        EXPECT_FALSE(f->pulsante(QString::fromLatin1(n))->isHidden()) << n;
    EXPECT_FALSE(f->chkNoDifM->isHidden());
}

TEST_P(FrmStampaCartTest, GridShowsTheGradeInTheNormsNotationAndTheCommentResolved)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ11_NORME SET KQ11_SCABC = ? WHERE KQ11_Codice_KQ12 = 'N1'"_s, {DbValue(true)}))
            << q.lastError().toStdString();
    }
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"MAC"_s}, {u"KQ15_DESC0"_s, u"Macchia"_s}});
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2, KQ02_COMMENTO = '*MAC lato', KQ02_COMMENTO2 = 'vecchia' "
        "WHERE KQ02_NUM_PEZZA = 501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1, KQ02_COMMENTO = 'pulita', KQ02_COMMENTO2 = 'pulita' "
        "WHERE KQ02_NUM_PEZZA = 502"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 1234.5, KQ02_BONIFICO = 0.125 WHERE KQ02_NUM_PEZZA = 501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 12 WHERE KQ02_NUM_PEZZA = 502"_s);
    // The first piece's defects, stored under its progressive.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(3)},
                               {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s, {.idPezza = u"generale"_s});
    const QAbstractItemModel *g = f->vistaGriglia();
    const auto cella = [&](int r, int c) { return g->index(r, c).data().toString().trimmed(); };
    EXPECT_EQ(cella(0, 0), u"501"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"501"_s, u"502"_s, u"504"_s}));
    EXPECT_EQ(f->listdif->count(), 1);
    EXPECT_EQ(cella(0, pieces::ColonnaScCli), u"B"_s);
    EXPECT_EQ(cella(1, pieces::ColonnaScCli), u"A"_s);
    // The code gives its text and a blank; the blank typed after it stays.
    EXPECT_EQ(cella(0, pieces::ColonnaNote), u"Macchia  lato"_s);
    EXPECT_EQ(cella(1, pieces::ColonnaNote), u"pulita"_s);
    EXPECT_EQ(cella(1, pieces::ColonnaNotePure), u"pulita"_s);
    // Metres, allowance and weight: thousands grouped, two decimals; none, nothing.
    const struct {
        int riga, colonna;
        QString atteso;
    } quantita[] = {
        {0, pieces::ColonnaMtLordi, u"1.234,50"_s},
        {0, pieces::ColonnaBonifico, u"0,12"_s},
        {0, pieces::ColonnaPeso, u""_s},
        {1, pieces::ColonnaMtLordi, u"40,00"_s},
        {1, pieces::ColonnaPeso, u"12,00"_s},
    };
    for (const auto &q : quantita)
        EXPECT_EQ(cella(q.riga, q.colonna), q.atteso) << q.riga << "," << q.colonna;
    // The piece shown: its grade in the norm's notation, its note spelled out.
    EXPECT_EQ(f->txtCampo(164)->text(), u"B"_s);
    EXPECT_EQ(f->lblnote->text().trimmed(), u"Macchia  lato"_s);
    // The stored pieces are not touched by what the grid shows.
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO2"_s), u"vecchia"_s);
}

TEST_P(FrmStampaCartTest, QaxPrintsThePieceFoundByItsGlobalNumber)
{
    const struct {
        QString pezza;
        QStringList stampate;
    } casi[] = {{u"503"_s, {u"D1/3"_s}}, {u"999"_s, {}}};
    for (const auto &c : casi) {
        auto f = std::make_unique<FrmStampaCart>(
            componiArgomenti({{u"stato"_s, u"QAX"_s}, {u"pezza"_s, c.pezza}}), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        QStringList stampate;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            stampate << r.dispo + u'/' + ModelloGriglia::testoValore(DbValue(r.progressivo)).trimmed();
            return stampacartRiuscita();
        };
        f->attiva();
        EXPECT_EQ(stampate, c.stampate) << c.pezza.toStdString();
        EXPECT_TRUE(f->chiusuraRichiesta());
        EXPECT_FALSE(f->txtCampo(0)->isEnabled());
    }
    // A piece that cannot be read is said, not passed over as one that
    // does not exist: nothing printed, the form closes all the same.
    sql(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ_ALTROVE"_s);
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"stato"_s, u"QAX"_s}, {u"pezza"_s, u"503"_s}}),
                                             ImpostazioniStampaCart{});
    f->nomeLayout = nomi();
    int stampe = 0;
    f->ristampa = [&](const pieces::RichiestaRistampa &) {
        ++stampe;
        return stampacartRiuscita();
    };
    prompt.shown.clear();
    f->attiva();
    sql(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ02_PEZZE"_s);
    EXPECT_EQ(stampe, 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(u"Lettura della pezza 503 non riuscita ("_s))
        << prompt.messages().first().toStdString();
    EXPECT_TRUE(prompt.messages().first().endsWith(u"): nessuna etichetta stampata"_s));
    EXPECT_TRUE(f->chiusuraRichiesta());
}

TEST_P(FrmStampaCartTest, EscKeepsCorrectedInvoiceBoxes)
{
    auto f = apri(u"D1"_s);
    EXPECT_FALSE(f->guardia()->modifiche());
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"88"_s);
    f->txtFTnum_DblClick();
    EXPECT_TRUE(f->guardia()->modifiche());
}

// A database that cannot be reached is said once, at the opening, in a
// warning box titled "Errore"; the form stays open.
TEST_P(FrmStampaCartTest, ADatabaseThatCannotBeOpenedIsSaidOnOpening)
{
    const struct {
        const char *nome;
        QString connessione;
        bool avviso;
    } casi[] = {
        {"Reachable", conn(), false},
        {"Unreachable", u"Driver=QSQLITE;Database=/nonexistent/folder/y.db"_s, true},
    };
    const QString principale = globals().StringaConnessione;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        globals().StringaConnessione = c.connessione;
        prompt.shown.clear();
        {
            FrmStampaCart f(QString(), ImpostazioniStampaCart{});
            f.show();
            ASSERT_EQ(prompt.shown.size(), c.avviso ? 1 : 0);
            if (c.avviso) {
                EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Errore nell'apertura del modulo ristampa cartellini. ("_s));
                EXPECT_TRUE(prompt.shown[0].text.contains(u"y.db"_s)) << prompt.shown[0].text.toStdString();
                EXPECT_EQ(prompt.shown[0].title, u"Errore"_s);
                EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
            }
            EXPECT_TRUE(f.isVisible());
            f.hide();
            f.show();
            EXPECT_EQ(prompt.shown.size(), c.avviso ? 1 : 0);
            f.hide();
        }
        globals().StringaConnessione = principale;
    }
}

// A typed weight and the three ways out: each asks first; No keeps the form
// and the typing, Yes leaves. Nothing typed, nothing asked.
TEST_P(FrmStampaCartTest, LeavingWithUnsavedEditsAsksFirst)
{
    const std::function<void(FrmStampaCart &)> uscite[] = {
        [](FrmStampaCart &f) { f.pulsante(u"cmdEsci"_s)->click(); },
        [](FrmStampaCart &f) { f.guardia()->premiEsc(); },
        [](FrmStampaCart &f) {
            // The window manager's close button: a close event from the window system.
            QCloseEvent e;
            QSpontaneKeyEvent::setSpontaneous(&e);
            QCoreApplication::instance()->notify(&f, &e);
            if (e.isAccepted())
                f.hide();
            QCoreApplication::processEvents(); // the exit the guard queued
        },
    };
    for (const auto &esci : uscite) {
        auto f = apri(u"D1"_s);
        f->show();
        stampacartDigita(*f, 35, u"123"_s);
        ASSERT_TRUE(f->guardia()->modifiche());
        prompt.shown.clear();
        prompt.answer(Answer::No);
        esci(*f);
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Le modifiche alla pezza non sono state registrate"_s));
        // Under the program's title, as the question before showing another piece.
        EXPECT_TRUE(prompt.shown.last().title.isEmpty());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->txtCampo(35)->text(), u"123"_s);
        prompt.answer(Answer::Yes);
        esci(*f);
        EXPECT_FALSE(f->isVisible());
    }
    auto f = apri(u"D1"_s);
    f->show();
    prompt.shown.clear();
    f->pulsante(u"cmdEsci"_s)->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Another piece shown over what was typed (a row of the list, ">>>"): asked
// first; "No" keeps the piece, the text typed and the list on it.
TEST_P(FrmStampaCartTest, ShowingAnotherPieceOverUnsavedEditsAsksFirst)
{
    const std::function<void(FrmStampaCart &)> altre[] = {
        [](FrmStampaCart &f) { f.ListPezze->setCurrentRow(1); },
        [](FrmStampaCart &f) { f.pulsante(u"cmdPrec_1"_s)->click(); },
    };
    for (const auto &altra : altre) {
        auto f = apri(u"D1"_s);
        f->show();
        f->ListPezze->setCurrentRow(0);
        const QString numero = f->txtCampo(41)->text();
        stampacartDigita(*f, 35, u"123"_s);
        prompt.shown.clear();
        prompt.answer(Answer::No);
        altra(*f);
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Le modifiche alla pezza non sono state registrate"_s));
        EXPECT_EQ(f->ListPezze->currentRow(), 0);
        EXPECT_EQ(f->txtCampo(41)->text(), numero);
        EXPECT_EQ(f->txtCampo(35)->text(), u"123"_s);
        prompt.answer(Answer::Yes);
        altra(*f);
        EXPECT_EQ(f->ListPezze->currentRow(), 1);
        EXPECT_NE(f->txtCampo(41)->text(), numero);
    }
}

TEST_P(FrmStampaCartTest, MapsOfAllPiecesAreOneDocumentOfAPagePerPiece)
{
    QByteArray ini = "[Generale]\r\nNumero=9\r\n";
    for (int n : {3, 7, 9})
        ini += "[Etichetta" + QByteArray::number(n) + "]\r\nNome=Layout" + QByteArray::number(n)
               + "\r\nFontName=Arial\r\nLabel03=10 00100 00100 Testo" + QByteArray::number(n) + "\r\n";
    m_folder->write(u"QzMagaEtic.ini"_s, ini);
    auto f = apri(u"D1"_s);
    f->agganciRistampa.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
    f->agganciRistampa.zerirad = [](const QString &s, const QString &k) {
        return s == u"Mappatura" && k == u"Etichetta" ? u"9"_s : QString();
    };
    f->agganciRistampa.azioni = [](const QString &, const QString &) { return QString(); };
    QStringList documenti;
    f->inviaDocumento = [&](const QString &chiave, const std::vector<draw::Page> &pagine) {
        documenti << chiave + u':' + QString::number(pagine.size());
    };
    f->pulsante(u"cmdStampaMap"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u":3"_s}));
    EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);

    documenti.clear();
    f->ListPezze->setCurrentRow(0);
    f->pulsante(u"StampaSingMap"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u":1"_s}));

    // The labels: each piece's documents (one per printer of its slots)
    // end before the next piece loads.
    sql(u"UPDATE KQ11_NORME SET KQ11_st1 = '2', KQ11_st3 = '7' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    documenti.clear();
    prompt.answer(Answer::Yes);
    f->pulsante(u"CmdStampaTutti"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u"Stamp002:1"_s, u"Stamp007:1"_s, u"Stamp002:1"_s, u"Stamp007:1"_s,
                                      u"Stamp002:1"_s, u"Stamp007:1"_s}));

    // "Stampa pdf": a document on Stamp099 for each printable slot, whatever
    // the slots' printers; the button's closing end sends nothing more.
    documenti.clear();
    f->ListPezze->setCurrentRow(0);
    f->pulsante(u"cmdstampacc"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u"Stamp099:1"_s, u"Stamp099:1"_s}));

    // Without the customer's parameters each piece of the walk is refused
    // with the same message, and nothing prints.
    sql(u"DELETE FROM KQ12_CliNorm"_s);
    documenti.clear();
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    f->pulsante(u"CmdStampaTutti"_s)->click();
    const QString cliente = u"Si è verificato un errore: cliente inesistente o non specificato"_s;
    EXPECT_EQ(prompt.messages(),
              (QStringList{u"Sei sicuro di voler stampare tutti i cartellini della disposizione?"_s, cliente, cliente,
                           cliente}));
    EXPECT_TRUE(documenti.isEmpty());
    sql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01) VALUES (12)"_s);

    // The print wrote the piece's row: a save right after it is no clash
    // with another workstation.
    prompt.shown.clear();
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
}

TEST_P(FrmStampaCartTest, TestMapButtonPrintsThePieceMapAsADocumentOfItsOwn)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150 WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG IN (1, 9001)"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 0 WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s);
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_DIMENSIONE"_s, u"M"_s},
                               {u"KQ03_DA_METRI"_s, Amount(10)}, {u"KQ03_A_METRI"_s, Amount(12)}});
    auto f = apri(u"D1"_s);
    ASSERT_NE(f->pulsante(u"cmdMappa"_s), nullptr);
    ASSERT_EQ(f->pulsante(u"cmdMappa"_s)->text(), u"Prova mappatura"_s);
    std::vector<std::vector<draw::Page>> documenti;
    QStringList chiavi;
    f->inviaDocumento = [&](const QString &chiave, const std::vector<draw::Page> &pagine) {
        chiavi << chiave;
        documenti.push_back(pagine);
    };
    auto testi = [](const std::vector<draw::Page> &pagine) {
        QStringList t;
        for (const draw::Page &p : pagine)
            for (const draw::Item &it : p.items)
                if (it.kind == draw::Item::Kind::Text)
                    t << it.text;
        return t;
    };
    struct Caso {
        int riga;
        QString chiave; // the document sent, "-" none
        QStringList testi;
        QString messaggio;
    };
    const Caso casi[] = {
        // The piece's map on the current printer: ruler, code, foot, header.
        {0, u""_s, {u"0 mt"_s, u"BUCM"_s, u"80"_s, u"Articolo:"_s, u"ART"_s}, QString()},
        // No width to draw it across: nothing printed, nothing said.
        {1, u"-"_s, {}, QString()},
        // No gross metres: no scale along the piece, and that is told.
        {2, u"-"_s, {}, u"Mappa difetti non stampata: la pezza non ha metri lordi"_s},
    };
    for (const Caso &c : casi) {
        chiavi.clear();
        documenti.clear();
        prompt.shown.clear();
        f->ListPezze->setCurrentRow(c.riga);
        f->pulsante(u"cmdMappa"_s)->click();
        if (c.chiave == u"-") {
            EXPECT_TRUE(chiavi.isEmpty()) << c.riga;
            EXPECT_EQ(prompt.messages(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio}) << c.riga;
            continue;
        }
        ASSERT_EQ(chiavi, QStringList{c.chiave}) << c.riga;
        ASSERT_EQ(documenti[0].size(), size_t(1)) << c.riga;
        const QStringList t = testi(documenti[0]);
        for (const QString &atteso : c.testi)
            EXPECT_TRUE(t.contains(atteso)) << c.riga << " " << atteso.toStdString();
    }
}

TEST_P(FrmStampaCartTest, DefectListOfTheWorkOrderWithItsGrossMetres)
{
    // Hidden defects and those of scrap pieces are listed too.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(9001)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_STATO"_s, u"N"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s}, {u"KQ03_GRPDIF"_s, u"B"_s}});
    // A code of two groups: described by the defect's own group, listed once.
    for (const auto &[gruppo, descrizione] : {std::pair{u"A"_s, u"Macchia"_s}, std::pair{u"B"_s, u"Macula"_s}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, gruppo + u"MAC"_s}, {u"KQ08_GrpDif"_s, gruppo},
                                      {u"KQ08_CodDif"_s, u"MAC"_s}, {u"KQ08_DESC_DIF"_s, descrizione}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D2"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}});
    struct Visto {
        QString mtril;
        QStringList righe;
    };
    auto visto = std::make_shared<Visto>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [visto] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &testa = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        testa.addField(u"MTRIL"_s, {0, 0, 2000, 250}, QString());
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"fldDif"_s, {0, 0, 1500, 250}, u"KQ03_DIFETTO_KQ08"_s);
        det.addField(u"fldDesc"_s, {1500, 0, 3000, 250}, u"KQ08_DESC_DIF"_s);
        rpt::Report *p = r.get();
        testa.onFormat = [p, visto] { visto->mtril = p->text(u"MTRIL"_s); };
        det.onFormat = [p, visto] {
            visto->righe << (p->text(u"fldDif"_s) + u" "_s + p->text(u"fldDesc"_s)).trimmed();
        };
        return r;
    });
    // A work order without defects still shows its gross metres; one
    // without pieces has none to show.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 25 WHERE KQ02_COD_NUMERO_KQ01 = 'D5'"_s);
    scheda(u"D6"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    const struct {
        QString dispo;
        QStringList righe;
        QString mtril;
    } casi[] = {
        {u"D1"_s, {u"MAC Macula"_s, u"BUC"_s}, u"190"_s},
        {u"D5"_s, {}, u"25"_s},
        {u"D6"_s, {}, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        *visto = {};
        visto->mtril = u"<none>"_s;
        auto f = apri(c.dispo);
        ASSERT_TRUE(f->pulsante(u"cmdStampaDife"_s)->isEnabled());
        rpt::RecordingSink sink;
        f->uscitaReport = &sink;
        f->pulsante(u"cmdStampaDife"_s)->click();
        EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(visto->righe, c.righe);
        EXPECT_EQ(visto->mtril, c.mtril);
    }
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}


TEST_P(FrmStampaCartTest, StepButtonsAndTheOpenPiecesBox)
{
    auto f = apri(u"D1"_s);
    const struct {
        int da, index, atteso;
        QString numero;
    } casi[] = {
        {0, 0, 0, u"501"_s}, // "<<<" on the first line: nothing
        {0, 1, 1, u"502"_s}, {1, 1, 2, u"504"_s},
        {2, 1, 2, u"504"_s}, // ">>>" on the last line: nothing
        {2, 0, 1, u"502"_s},
    };
    for (const auto &c : casi) {
        f->ListPezze->setCurrentRow(c.da);
        f->pulsante(u"cmdPrec_%1"_s.arg(c.index))->click();
        EXPECT_EQ(f->ListPezze->currentRow(), c.atteso) << c.da << " " << c.index;
        EXPECT_EQ(f->txtCampo(41)->text(), c.numero) << c.da << " " << c.index;
    }
    // Ticking asks; No unticks the box again and the open piece stays out.
    prompt.answer(Answer::No);
    f->chkTuttePezze->click();
    EXPECT_FALSE(f->chkTuttePezze->isChecked());
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    prompt.answer(Answer::Yes);
    f->chkTuttePezze->click();
    EXPECT_TRUE(f->chkTuttePezze->isChecked());
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    const int domande = prompt.shown.size();
    f->chkTuttePezze->click(); // unticking asks nothing
    EXPECT_EQ(prompt.shown.size(), domande);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));

    // Over a selection's result the buttons step its lines, each with its work order.
    f->txtCampo(119)->setText(u"D1"_s);
    f->txtCampo(120)->setText(u"D2"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    f->GridPezze->setCurrentIndex(f->vistaGriglia()->index(2, 0));
    f->pulsante(u"cmdPrec_1"_s)->click();
    EXPECT_EQ(f->txtCampo(0)->text(), u"D2"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
    f->pulsante(u"cmdPrec_1"_s)->click(); // the last line
    EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
}

TEST_P(FrmStampaCartTest, PieceSearchShowsTheFoundPieceWithItsWorkOrder)
{
    const struct {
        const char *nome;
        QString risposta;
        QString dispo, numero;
        int riga;
        QString messaggio;
    } casi[] = {
        {"listed piece of another work order", u"602"_s, u"D2"_s, u"602"_s, 1, {}},
        {"open piece the list hides", u"503"_s, u"D1"_s, u"503"_s, 0,
         pieces::messaggioPezzaNonElencata(u"D1"_s, Amount(3))},
        {"gone: no piece shown", u"999"_s, u"D1"_s, QString(), 0, u"Pezza inesistente"_s},
        {"cancelled", QString(), u"D1"_s, u"501"_s, 0, {}},
    };
    // The piece shown first has a defect.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                               {u"KQ03_DA_METRI"_s, Amount(2)}, {u"KQ03_A_METRI"_s, Amount(3)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(u"D1"_s);
        ASSERT_GT(f->listdif->count(), 0);
        f->scegliPezza = [&](const RichiestaRicerca &r) {
            EXPECT_EQ(r.pCaption, u"Trova PEZZA"_s);
            return c.risposta;
        };
        prompt.shown.clear();
        // A choice empties the defect list before the piece is read: a
        // piece gone is told over an empty list; a cancel keeps it.
        int difettiAlMessaggio = -1;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) { difettiAlMessaggio = f->listdif->count(); };
        f->pulsante(u"cmdCercaPezza"_s)->click();
        prompt.whileShown = {};
        EXPECT_EQ(f->txtCampo(0)->text(), c.dispo);
        EXPECT_EQ(f->txtCampo(41)->text(), c.numero);
        EXPECT_EQ(f->ListPezze->currentRow(), c.riga);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        if (c.messaggio == u"Pezza inesistente"_s) {
            EXPECT_EQ(difettiAlMessaggio, 0);
            // The panel shows no piece; the work order's list stays.
            EXPECT_EQ(f->txtCampo(10)->text(), QString());
            EXPECT_FALSE(f->pulsante(u"cmdsalva"_s)->isEnabled());
            EXPECT_EQ(f->ListPezze->count(), 3);
        }
        if (c.risposta.isEmpty()) {
            EXPECT_GT(f->listdif->count(), 0);
        }
    }
    // The hidden piece stands over the list's first entry, which stays
    // current: a click on that entry shows its own piece.
    auto f = apri(u"D1"_s);
    f->show();
    f->scegliPezza = [](const RichiestaRicerca &) { return u"503"_s; };
    f->pulsante(u"cmdCercaPezza"_s)->click();
    ASSERT_EQ(f->txtCampo(41)->text(), u"503"_s);
    ASSERT_EQ(f->ListPezze->currentRow(), 0);
    QTest::mouseClick(f->ListPezze->viewport(), Qt::LeftButton, {},
                      f->ListPezze->visualItemRect(f->ListPezze->item(0)).center());
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
}

TEST_P(FrmStampaCartTest, NewPieceIsWrittenListedAndShown)
{
    auto f = apri(u"D1"_s);
    prompt.answer(Answer::No);
    f->pulsante(u"cmdNuovaPezza"_s)->click();
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdNuovaPezza"_s)->click();
    // Closed, so an open work order lists it; after 9001 comes 9002.
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s, u"9002"_s}));
    EXPECT_EQ(f->txtCampo(10)->text(), u"9002"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"902"_s);
    EXPECT_EQ(testoPezza(902, u"KQ02_SOSP"_s), u"S"_s);
    EXPECT_EQ(f->vista(), 0);
}

TEST_P(FrmStampaCartTest, SaveStoresTheTypedFieldsOrRefusesAndKeepsThem)
{
    const struct {
        const char *nome;
        int indice;
        QString testo, colonna, salvato;
        bool ok;
    } casi[] = {
        {"grade", 17, u"2"_s, u"KQ02_SCELTA"_s, u"2"_s, true},
        {"weight with a point", 35, u"40.5"_s, u"KQ02_PESO_NETTO"_s, u"40,5"_s, true},
        {"note", 21, u"lato destro"_s, u"KQ02_COMMENTO"_s, u"lato destro"_s, true},
        {"grade no number", 17, u"abc"_s, u"KQ02_SCELTA"_s, QString(), false},
        {"weight no number", 35, u"4x"_s, u"KQ02_PESO_NETTO"_s, QString(), false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = NULL, KQ02_PESO_NETTO = NULL, KQ02_COMMENTO = NULL"_s);
        auto f = apri(u"D1"_s);
        stampacartDigita(*f, c.indice, c.testo);
        EXPECT_TRUE(f->modifichePendenti());
        prompt.shown.clear();
        EXPECT_EQ(f->cmdsalva_Click(), c.ok);
        EXPECT_EQ(testoPezza(501, c.colonna), c.salvato);
        // Refused: the save's message, the text as typed, still unsaved.
        EXPECT_EQ(prompt.messages().size(), c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(
                u"Si è verificato un errore in fase di salvataggio della pezza. Si prega di verificare i singoli valori.\n"_s))
                << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(f->txtCampo(c.indice)->text(), c.ok ? c.salvato : c.testo);
        EXPECT_EQ(f->modifichePendenti(), !c.ok);
        EXPECT_EQ(f->lblStatus->text(), c.ok ? u"Pezza salvata"_s : u"Pezza non salvata"_s);
    }
    // A refusal after a save does not keep the earlier save's status.
    {
        auto f = apri(u"D1"_s);
        stampacartDigita(*f, 17, u"2"_s);
        ASSERT_TRUE(f->cmdsalva_Click());
        ASSERT_EQ(f->lblStatus->text(), u"Pezza salvata"_s);
        stampacartDigita(*f, 35, u"4x"_s);
        EXPECT_FALSE(f->cmdsalva_Click());
        EXPECT_EQ(f->lblStatus->text(), u"Pezza non salvata"_s);
    }
    // The field rules run on typing and their results are saved: the weight
    // per metre of 40 kg over the piece's 80 m.
    auto f = apri(u"D1"_s);
    stampacartDigita(*f, 35, u"40"_s);
    EXPECT_EQ(f->txtCampo(15)->text(), u"500"_s);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(testoPezza(501, u"KQ02_PESOMTL"_s), u"500"_s);
    // "Stampata" unticked is stored as the empty text.
    f->chksosp->setChecked(false);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(colonnaPezza(501, u"KQ02_SOSP"_s), DbValue(QString()));
    // The invoice number chosen, then emptied by a cancelled input: each
    // stored with the save, the emptied one as no number.
    const struct {
        std::optional<QString> digitato;
        DbValue salvato;
    } fatture[] = {{u"21"_s, DbValue(Amount(21))}, {std::nullopt, DbValue()}};
    for (const auto &k : fatture) {
        prompt.answer(Answer::Yes);
        prompt.typeIn(k.digitato);
        f->txtFTnum_DblClick();
        ASSERT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(colonnaPezza(501, u"KQ02_FATNUM"_s), k.salvato);
    }
}

// Another workstation holds SQLite's write lock: the form's save waits a
// moment only (not the connection's minute), says that another workstation
// is writing and offers to try again; "No" stores nothing and keeps what was
// typed, "Sì" once the lock is gone stores it.
// A number typed over and then typed back as loaded keeps the number
// stored: the text the form keeps for the field is never the column's value.
TEST_P(FrmStampaCartTest, MetresTypedBackAsLoadedKeepTheStoredNumber)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 80.5 WHERE KQ02_NUM_PEZZA = 501"_s);
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(11)->text(), u"80,5"_s);
    stampacartDigita(*f, 11, u"81"_s);
    stampacartDigita(*f, 11, u"80,5"_s);
    ASSERT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonnaPezza(501, u"KQ02_MT_LORDI"_s), DbValue(*Amount::fromDecimalString(u"80.5"_s)));
}

TEST_P(FrmStampaCartTest, AnotherWorkstationWritingIsSaidAndTheSaveTriedAgain)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "the write lock of a whole database is SQLite's";
    QSqlDatabase altra = Database::openDedicated(conn(), u"altraPostazione"_s);
    ASSERT_TRUE(altra.isOpen());
    auto f = apri(u"D1"_s);
    stampacartDigita(*f, 35, u"41"_s);
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(risposta == Answer::Yes ? "tried again" : "not tried again");
        QSqlQuery blocco(altra);
        ASSERT_TRUE(blocco.exec(u"BEGIN IMMEDIATE"_s)) << blocco.lastError().text().toStdString();
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == kSalvaAltraPostazioneScrive && risposta == Answer::Yes)
                QSqlQuery(altra).exec(u"COMMIT"_s);
        };
        prompt.answer(risposta);
        QElapsedTimer t;
        t.start();
        const bool salvata = f->cmdsalva_Click();
        prompt.whileShown = {};
        EXPECT_LT(t.elapsed(), 10000);
        EXPECT_EQ(prompt.messages(), QStringList{kSalvaAltraPostazioneScrive});
        EXPECT_EQ(salvata, risposta == Answer::Yes);
        if (risposta == Answer::No)
            QSqlQuery(altra).exec(u"COMMIT"_s);
        EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), salvata ? u"41"_s : QString());
        EXPECT_EQ(f->txtCampo(35)->text(), u"41"_s);
        EXPECT_EQ(f->modifichePendenti(), !salvata);
    }
    altra.close();
}

// Two workplaces with one piece open. The form's save over a save of the
// other since the load is refused naming what the other stored; the form
// keeps what was typed and shows the stored values in the fields left
// alone, and a second save writes the typing over the stored piece without
// undoing the other's fields. A piece gone meanwhile is never written.
TEST_P(FrmStampaCartTest, ASaveOverAnotherWorkplacesSaveIsRefusedAndASecondSaveWritesTheTyping)
{
    const QString rifiuto = u"La pezza 1 della dispo D1 è stata salvata da un'altra postazione dopo che è stata "
                            "aperta qui: le modifiche non sono state salvate. Quanto scritto qui è rimasto, gli altri "
                            "campi mostrano i dati registrati: salvare di nuovo per registrare quanto scritto.\n\n"_s;
    const struct {
        const char *caso;
        QString altra;       // the other workplace's write over piece 501
        QString messaggio;   // the first save's
        QString notaMostrata; // field 21 after the refusal
        bool secondaSalvata;
        QString peso, nota;  // stored at the end
    } casi[] = {
        {"the other stored the note", u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'lato destro' WHERE KQ02_NUM_PEZZA = 501"_s,
         rifiuto + u"L'altra postazione ha cambiato:\nNote: qui \"\", registrato \"lato destro\""_s, u"lato destro"_s, true, u"41"_s, u"lato destro"_s},
        {"both stored the weight", u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 39 WHERE KQ02_NUM_PEZZA = 501"_s,
         rifiuto + u"L'altra postazione ha cambiato:\nKg: qui \"\", registrato \"39\""_s, QString(), true, u"41"_s,
         QString()},
        {"the other added a defect",
         u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_DIFETTO_KQ08, "
         "KQ03_DA_METRI) VALUES ('D1', 1, 501, 'NOD', 10)"_s,
         rifiuto + u"L'altra postazione ha cambiato i difetti della pezza."_s, QString(), true, u"41"_s, QString()},
        {"the piece deleted meanwhile", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 501"_s,
         u"La pezza 1 della dispo D1 aperta qui non è più in archivio: un'altra postazione l'ha spostata, rinumerata "
         "o eliminata. Le modifiche non sono state salvate."_s,
         QString(), false, u"<no row>"_s, u"<no row>"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL, KQ02_COMMENTO = NULL WHERE KQ02_NUM_PEZZA = 501"_s);
        auto f = apri(u"D1"_s);
        stampacartDigita(*f, 35, u"41"_s);
        sql(c.altra);
        prompt.shown.clear();
        EXPECT_FALSE(f->cmdsalva_Click());
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_EQ(f->txtCampo(35)->text(), u"41"_s);
        EXPECT_EQ(f->txtCampo(21)->text(), c.notaMostrata);
        EXPECT_TRUE(f->modifichePendenti());
        prompt.shown.clear();
        EXPECT_EQ(f->cmdsalva_Click(), c.secondaSalvata);
        EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), c.peso);
        EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), c.nota);
        EXPECT_EQ(f->modifichePendenti(), !c.secondaSalvata);
    }
}

// Leaving the weight compares it with the work order's weight per metre
// over its width, and a difference written into the note ("si") is not
// offered again for that piece, not even once the piece is saved and read
// back, until a piece is chosen from the list.
TEST_P(FrmStampaCartTest, WeightDifferenceOfferedOnceForThePieceChosen)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n");
    // 200 g/m over 150 cm: 133,33 g/m2 declared.
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_PESOMTL = 200, KQ01_ALTEZZA = 150 WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTTOTRIL = '150', KQ02_COMMENTO = 'ok'"_s);
    ScriptedDialogs dialoghi;
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    // 12 kg over 80 m of 150 cm: 100 g/m2, -25 %.
    const auto pesa = [&f] {
        stampacartDigita(*f, 35, u"12"_s);
        f->txtCampo_LostFocus(35);
    };
    dialoghi.rispondi(0); // "si"
    pesa();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"La differenza di peso è del -25%. Si desidera indicarla nelle note?"_s);
    EXPECT_EQ(f->txtCampo(21)->text(), u"ok *899 -25%"_s);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"ok *899 -25%"_s);
    pesa();
    EXPECT_EQ(dialoghi.domande.size(), 1);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"ok *899 -25%"_s);
    // Another piece chosen, then this one again: asked again.
    f->ListPezze->setCurrentRow(1);
    f->ListPezze->setCurrentRow(0);
    dialoghi.rispondi(1); // "no"
    pesa();
    EXPECT_EQ(dialoghi.domande.size(), 2);
}

// The weight is checked each time its box is left for another field, as
// typed: a difference answered "no" is offered again when the box is left
// again unchanged, and Enter in the box does not leave it.
TEST_P(FrmStampaCartTest, WeightCheckedAtEachLeavingOfItsBox)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n");
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_PESOMTL = 200, KQ01_ALTEZZA = 150 WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTTOTRIL = '150', KQ02_COMMENTO = 'ok'"_s);
    ScriptedDialogs dialoghi;
    auto f = apri(u"D1"_s);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QLineEdit *peso = f->txtCampo(35);
    QLineEdit *altro = f->txtCampo(21);
    const struct {
        const char *passo;
        const char16_t *digitato;
        Qt::Key tasto;
        qsizetype domande;
    } passi[] = {
        {"typed and left", u"12", Qt::Key_Tab, 1},
        {"left again unchanged", u"", Qt::Key_Tab, 2},
        {"Enter only", u"", Qt::Key_Return, 2},
    };
    for (const auto &p : passi) {
        SCOPED_TRACE(p.passo);
        dialoghi.rispondi(1); // "no"
        peso->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(peso, QString::fromUtf16(p.digitato));
        if (p.tasto == Qt::Key_Tab)
            altro->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(peso, p.tasto);
        QApplication::processEvents();
        EXPECT_EQ(dialoghi.domande.size(), p.domande);
        EXPECT_EQ(altro->text(), u"ok"_s);
    }
}

TEST_P(FrmStampaCartTest, UnlockStoresATypedNumberOnly)
{
    const struct {
        const char *nome;
        std::optional<QString> risposta;
        QString scelta;
        bool nascosto, datata;
    } casi[] = {
        {"cancelled", std::nullopt, u"7"_s, false, false},
        // Refused with its message; the button goes all the same.
        {"not a number", u"x"_s, u"7"_s, true, false},
        {"a grade", u"3"_s, u"3"_s, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 7 WHERE KQ02_NUM_PEZZA = 501"_s);
        auto f = apri(u"D1"_s);
        f->pulsante(u"cmdSblocca"_s)->show();
        prompt.typeIn(c.risposta);
        prompt.shown.clear();
        f->cmdSblocca_Click();
        if (c.risposta == u"x"_s) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Si è verificato un errore in fase di salvataggio della pezza."_s));
        }
        EXPECT_EQ(testoPezza(501, u"KQ02_SCELTA"_s), c.scelta);
        EXPECT_EQ(f->pulsante(u"cmdSblocca"_s)->isHidden(), c.nascosto);
        EXPECT_EQ(colonnaPezza(501, u"KQ02_DSBLOCCO"_s).isNull(), !c.datata);
    }
}

TEST_P(FrmStampaCartTest, DefectPanelCommandsRecomputeThePiece)
{
    const auto difetto = [this](const char *codice, const char *taglia, int da, int bonifico) {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                   {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(taglia)},
                                   {u"KQ03_DA_METRI"_s, Amount(da)}, {u"KQ03_A_METRI"_s, Amount(da + 1)},
                                   {u"KQ03_BONIFICO"_s, Amount(bonifico)}, {u"KQ03_STATO"_s, u"A"_s}});
    };
    difetto("AB", "P", 2, 70);
    difetto("CD", "G", 5, 50);
    const auto conta = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s) && q.next());
        return NullInIntero(q.value(0));
    };
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 2);
    ASSERT_EQ(f->difetti().id.size(), 2);
    EXPECT_FALSE(f->listLeg->count() < 0);

    // A row clicked fills the entry fields.
    f->listdif_Click(0);
    EXPECT_EQ(f->txtCampo(150)->text(), u"AB"_s);
    EXPECT_EQ(f->txtCampo(151)->text(), u"P"_s);

    // A save leaves the defect list as it was: the row clicked stays
    // current and selected, and "conferma" replaces its defect.
    f->listdif->setCurrentRow(0);
    f->listdif_Click(0);
    stampacartDigita(*f, 35, u"12"_s);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(f->listdif->currentRow(), 0);
    EXPECT_TRUE(f->listdif->item(0)->isSelected());
    f->pulsante(u"cmdAddDife"_s)->click();
    EXPECT_EQ(conta(), 2);
    ASSERT_EQ(f->listdif->count(), 2);
    EXPECT_EQ(f->listdif->currentRow(), -1);
    // So does the unlock, which saves the piece with the grade typed.
    f->listdif->setCurrentRow(1);
    f->listdif_Click(1);
    prompt.typeIn(u"2"_s);
    f->cmdSblocca_Click();
    EXPECT_EQ(testoPezza(501, u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_EQ(f->listdif->currentRow(), 1);
    EXPECT_TRUE(f->listdif->item(1)->isSelected());
    f->listdif->clearSelection();

    // The selected defect deleted, the piece's allowance from the one left.
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::No);
    f->pulsante(u"cmdElimDifetto"_s)->click();
    EXPECT_EQ(conta(), 2);
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdElimDifetto"_s)->click();
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"50"_s);
    EXPECT_EQ(f->txtCampo(13)->text(), u"50"_s);
    ASSERT_EQ(f->listdif->count(), 1);

    // A new defect from the entry fields, the allowance summed again.
    f->pulsante(u"cmdNuovoDife"_s)->click();
    const std::pair<int, const char *> voce[] = {{150, "EF"}, {151, "M"}, {152, "8"}, {153, "9"}, {154, "7"},
                                                 {155, "0"},  {156, "0"}};
    for (const auto &[indice, testo] : voce)
        f->txtCampo(indice)->setText(QString::fromLatin1(testo));
    f->pulsante(u"cmdAddDife"_s)->click();
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"57"_s);
    EXPECT_EQ(f->listdif->count(), 2);

    // A selected defect deleted meanwhile: refused, nothing written, the list reloaded.
    f->listdif->item(0)->setSelected(true);
    sql(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_ID = "_s + f->difetti().id[0]);
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f->pulsante(u"cmdDimezza"_s)->click();
    EXPECT_FALSE(prompt.messages().isEmpty());
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"57"_s);
    EXPECT_EQ(f->listdif->count(), 1);

    // Halved: the entry fields are left with the last defect halved.
    f->txtCampo(150)->setText(u"ZZ"_s);
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDimezza"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"3,5"_s);
    const std::pair<int, const char *> dimezzato[] = {{150, "EF"}, {151, "M"}, {152, "8"}, {153, "9"}, {154, "3,5"},
                                                      {155, "0"},  {156, "0"}};
    for (const auto &[indice, testo] : dimezzato)
        EXPECT_EQ(f->txtCampo(indice)->text(), QString::fromLatin1(testo)) << indice;
}

// An entry refused for what was typed writes nothing and keeps the row it
// replaces: corrected, "conferma" replaces that defect, it does not add a
// second one beside it.
TEST_P(FrmStampaCartTest, ARefusedEntryKeepsTheRowItReplaces)
{
    for (const auto &[codice, da] : {std::pair{"AB", 2}, std::pair{"CD", 5}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(da)},
                                   {u"KQ03_A_METRI"_s, Amount(da)}, {u"KQ03_BONIFICO"_s, Amount(3)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
    const auto difetti = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_BONIFICO FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1 "
                           "ORDER BY KQ03_DA_METRI"_s));
        QStringList l;
        while (q.next())
            l << NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1));
        return l;
    };
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 2);
    f->listdif->setCurrentRow(0);
    f->listdif_Click(0);
    for (const char *sbagliato : {"mezzo", "123456789"}) {
        SCOPED_TRACE(sbagliato);
        f->txtCampo(154)->setText(QString::fromLatin1(sbagliato));
        prompt.shown.clear();
        f->pulsante(u"cmdAddDife"_s)->click();
        EXPECT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(difetti(), (QStringList{u"AB 3"_s, u"CD 3"_s}));
        EXPECT_EQ(f->txtCampo(154)->text(), QString::fromLatin1(sbagliato));
    }
    f->txtCampo(154)->setText(u"1"_s);
    f->pulsante(u"cmdAddDife"_s)->click();
    EXPECT_EQ(difetti(), (QStringList{u"AB 1"_s, u"CD 3"_s}));
}

// The piece's allowance after a defect change is the sum of both faces,
// whichever face the list shows: the defects of the other face stay on the
// piece. Added on the back, deleted on the back, halved on the front.
TEST_P(FrmStampaCartTest, ADefectChangedOnOneFaceKeepsTheOtherFacesAllowanceOnThePiece)
{
    const auto difetto = [this](const char *codice, int da, int bonifico, const DbValue &retro) {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(da)},
                                   {u"KQ03_A_METRI"_s, Amount(da + 1)}, {u"KQ03_BONIFICO"_s, Amount(bonifico)},
                                   {u"KQ03_STATO"_s, u"A"_s}, {u"KQ03_RETRO"_s, retro}});
    };
    difetto("AB", 2, 2, DbValue());
    difetto("CD", 5, 3, u"R"_s);
    auto f = apri(u"D1"_s, {.retro = u"Retro"_s});
    ASSERT_FALSE(f->chRetro->isHidden());
    ASSERT_EQ(f->listdif->count(), 1);
    f->chRetro->setChecked(true);
    ASSERT_EQ(f->listdif->count(), 1);
    ASSERT_TRUE(f->listdif->item(0)->text().startsWith(u"CDP"_s));

    f->pulsante(u"cmdNuovoDife"_s)->click();
    const std::pair<int, const char *> voce[] = {{150, "EF"}, {151, "P"}, {152, "8"}, {153, "9"}, {154, "1"},
                                                 {155, "0"},  {156, "0"}};
    for (const auto &[indice, testo] : voce)
        f->txtCampo(indice)->setText(QString::fromLatin1(testo));
    f->pulsante(u"cmdAddDife"_s)->click();
    ASSERT_EQ(f->listdif->count(), 2);
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"6"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_DIFCONT"_s), u"3"_s);

    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdElimDifetto"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"3"_s);

    f->chRetro->setChecked(false);
    ASSERT_EQ(f->listdif->count(), 1);
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDimezza"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"2"_s);
}

// The skew replaced and recomputed from its absolute value takes the
// measured width the piece shows, as the width is written: "140.0", kept so
// by an older save, is 140 cm, not 1400, so 7 cm of skew is 5 %.
TEST_P(FrmStampaCartTest, ASkewRecomputedTakesTheWidthAsWritten)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"STF"_s},
                               {u"KQ03_DA_METRI"_s, Amount(12)}, {u"KQ03_A_METRI"_s, Amount(9)},
                               {u"KQ03_DIFORA"_s, Amount(7)}, {u"KQ03_STATO"_s, u"A"_s}});
    for (const char *larghezza : {"140.0", "140,0", "140"}) {
        SCOPED_TRACE(larghezza);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = '%1' WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s.arg(
            QString::fromLatin1(larghezza)));
        sql(u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = 9"_s);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->listdif->count(), 1);
        f->listdif->setCurrentRow(0);
        f->listdif_Click(0);
        f->txtCampo(156)->setText(u"7"_s);
        prompt.answer(Answer::Yes);
        f->pulsante(u"cmdAddDife"_s)->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_A_METRI FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"5"_s);
    }
}

// A defect stored without a size letter shows its code alone at the head
// of its row: clicked and confirmed, it keeps its code whole and no size,
// rather than the code's last letter taken for a size.
TEST_P(FrmStampaCartTest, ADefectStoredWithoutASizeKeepsItsCodeWhenReplaced)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"ABC"_s},
                               {u"KQ03_DA_METRI"_s, Amount(4)}, {u"KQ03_A_METRI"_s, Amount(4)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 1);
    f->listdif->setCurrentRow(0);
    f->listdif_Click(0);
    EXPECT_EQ(f->txtCampo(150)->text(), u"ABC"_s);
    EXPECT_EQ(f->txtCampo(151)->text(), QString());
    f->pulsante(u"cmdAddDife"_s)->click();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"ABC"_s);
    EXPECT_EQ(NullInTesto(q.value(1)), QString());
    EXPECT_FALSE(q.next());
}

TEST_P(FrmStampaCartTest, ListCommandsRunOverTheListedPieces)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_COMMSC1 = 'Ottima'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1, KQ02_COMMENTO = 'Nota'"_s);
    auto f = apri(u"D1"_s);
    // Grades: No does nothing; Yes grades the listed pieces (scrap gets 9), then one summary.
    // Each pass walks the list and leaves its last piece shown.
    const auto sullUltima = [&f] {
        EXPECT_EQ(f->ListPezze->currentRow(), f->ListPezze->count() - 1);
        EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
        f->ListPezze->setCurrentRow(0);
    };
    prompt.answer(Answer::No);
    f->pulsante(u"cmdRicScelta"_s)->click();
    EXPECT_EQ(testoPezza(504, u"KQ02_SCELTA"_s), u"1"_s);
    EXPECT_EQ(f->ListPezze->currentRow(), 0);
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f->pulsante(u"cmdRicScelta"_s)->click();
    EXPECT_EQ(testoPezza(504, u"KQ02_SCELTA"_s), u"9"_s);
    sullUltima();
    EXPECT_EQ(testoPezza(503, u"KQ02_SCELTA"_s), u"1"_s); // not listed
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Ricalcolo completato"_s)) << prompt.lastMessage().toStdString();

    // Allowances: the question, then the summary.
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f->pulsante(u"cmdRicBon"_s)->click();
    EXPECT_EQ(prompt.messages().size(), 2);
    sullUltima();

    // Automatic comments: the norm's texts through the dialog, appended by grade.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1"_s);
    CommentiScelta proposte;
    f->dialogoCommenti = [&](const CommentiScelta &p, CommentiScelta &testi) {
        proposte = p;
        testi = p;
    };
    f->pulsante(u"cmdCommAut"_s)->click();
    EXPECT_EQ(proposte[0], u"Ottima"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"Nota Ottima"_s);
    EXPECT_EQ(testoPezza(503, u"KQ02_COMMENTO"_s), u"Nota"_s);
    sullUltima();

    // "Modifica pezze" leaves the list for the piece.
    EXPECT_EQ(f->vista(), 1);
    f->pulsante(u"cmdMODIFICA"_s)->click();
    EXPECT_EQ(f->vista(), 0);

    // The exchange pair of a work order that lists no piece: two empty
    // files all the same; the import offers text, data and all files.
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->path() + u'/'));
    // A value wider than its field refuses the export: the fault told once.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 123456 WHERE KQ02_NUM_PEZZA = 501"_s);
    f->pulsante(u"cmdExp"_s)->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Esportazione non eseguita"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.lastMessage().count(u"KQ02_MT_LORDI"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    auto vuota = apri(u"D5"_s);
    ASSERT_EQ(vuota->ListPezze->count(), 0);
    vuota->pulsante(u"cmdExp"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
    // Both closing notices are plain, under the program's title.
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_folder->file(u"D5p.txt"_s)));
    EXPECT_TRUE(QFileInfo::exists(m_folder->file(u"D5d.txt"_s)));
    prompt.chooseFile(m_folder->file(u"D5d.txt"_s));
    vuota->pulsante(u"cmdImp"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Importazione completata"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty());
    prompt.chooseFile(QString());
    vuota->pulsante(u"cmdImp"_s)->click();
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().kind, u"open"_s);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString();
    EXPECT_EQ(prompt.shown.last().filter, u"File di testo (*.txt);;File dati (*.dat);;Tutti i file (*.*)"_s);

    // The pieces of an imported pair are not listed until the work order is
    // loaded again: the import leaves the form as it stands.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 80 WHERE KQ02_NUM_PEZZA = 501"_s);
    f->pulsante(u"cmdExp"_s)->click();
    ASSERT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 1000 WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s);
    prompt.chooseFile(m_folder->file(u"D1p.txt"_s));
    vuota->pulsante(u"cmdImp"_s)->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Importazione completata"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testoPezza(504, u"KQ02_COD_NUMERO_KQ01"_s), u"D5"_s);
    EXPECT_EQ(vuota->ListPezze->count(), 0);
    vuota->cmdTrovaDispo_Click();
    EXPECT_GT(vuota->ListPezze->count(), 0);
}

TEST_P(FrmStampaCartTest, SerialsAndProcessingDateButtons)
{
    for (const char *s : {"M1", "M2", "M3"})
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"D1"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(s)}});
    auto f = apri(u"D1"_s, {}, u"1"_s);
    // The serial of the piece shown.
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        c.utente = u"test"_s;
        c.scegliMatricola = [](const QString &) { return u"M2"_s; };
        return c;
    };
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdKalvio"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_NUMPEZCLI"_s), u"M2"_s);
    EXPECT_EQ(f->txtCampo(24)->text(), u"M2"_s);
    // The serials to the three listed pieces in turn: the pass ends on the
    // list's last piece, which shows the last serial.
    f->ListPezze->setCurrentRow(0);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdKalvioAuto"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_NUMPEZCLI"_s) + testoPezza(502, u"KQ02_NUMPEZCLI"_s)
                  + testoPezza(504, u"KQ02_NUMPEZCLI"_s),
              u"M1M2M3"_s);
    EXPECT_EQ(f->ListPezze->currentRow(), 2);
    EXPECT_EQ(f->txtCampo(24)->text(), u"M3"_s);
    // One new piece per serial, stored closed: listed with the closed and
    // scrap pieces, the open piece 3 still out of the list.
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdKalviocrea"_s)->click();
    EXPECT_FALSE(f->chkTuttePezze->isChecked());
    EXPECT_FALSE(f->chkTuttePezze->isHidden());
    EXPECT_EQ(f->ListPezze->count(), 6);

    // The processing date of the piece shown, then of every listed piece:
    // the notice is read over the grid with the new date (column "Data").
    constexpr int kColonnaDataLav = 16;
    const struct {
        int16_t scelta;
        QString data, avviso;
        QDate attesa501;
        bool nulla502;
        bool sullUltima; // the whole list walked: the form ends on its last entry
    } date[] = {
        {0, u"05/03/2026"_s, u"Modifica effettuata"_s, QDate(2026, 3, 5), true, false},
        {1, u"06/03/2026"_s, u"Modifica completata"_s, QDate(2026, 3, 6), false, true},
    };
    for (const auto &d : date) {
        SCOPED_TRACE(d.avviso.toStdString());
        impostaMostraDomanda([&d](const RichiestaDomanda &) { return d.scelta; });
        f->ListPezze->setCurrentRow(0);
        prompt.typeIn(d.data);
        prompt.answer(Answer::Yes);
        QString mostrata;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == d.avviso)
                mostrata = f->vistaGriglia()->index(0, kColonnaDataLav).data().toString();
        };
        f->pulsante(u"cmdDataLav"_s)->click();
        prompt.whileShown = {};
        impostaMostraDomanda({});
        EXPECT_EQ(colonnaPezza(501, u"KQ02_DATA_LAV"_s), DbValue(d.attesa501));
        EXPECT_EQ(colonnaPezza(502, u"KQ02_DATA_LAV"_s).isNull(), d.nulla502);
        EXPECT_TRUE(mostrata.startsWith(d.data)) << mostrata.toStdString();
        EXPECT_EQ(f->ListPezze->currentRow(), d.sullUltima ? f->ListPezze->count() - 1 : 0);
        EXPECT_EQ(f->txtCampo(10)->text(), f->ListPezze->currentItem()->text());
    }
}

TEST_P(FrmStampaCartTest, ReprintWithoutAPrinterGoesToThePdfFolder)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta3]\r\nNome=Layout3\r\nFontName=Arial\r\n"
                                         "Label03=10 00100 00100 Testo\r\n");
    sql(u"UPDATE KQ11_NORME SET KQ11_carte3 = NULL"_s);
    auto f = apri(u"D1"_s);
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}).size(), 1);
    EXPECT_TRUE(f->lblStatus->text().startsWith(u"Etichetta salvata in "_s)) << f->lblStatus->text().toStdString() << " / " << prompt.lastMessage().toStdString();

    // A folder that cannot be written to: the label is said not to have
    // come out, and the status line does not call the print done.
    m_folder->write(u"bloccata"_s, "x");
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"bloccata"_s));
    prompt.shown.clear();
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(f->lblStatus->text(), u"Stampa non riuscita"_s);
}

// The piece shown renumbered at another workstation, another piece now at
// its place: the label is not printed for that piece nor its mark stored.
TEST_P(FrmStampaCartTest, AReprintOfAPieceRenumberedMeanwhilePrintsNoOtherPiece)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta3]\r\nNome=Layout3\r\nFontName=Arial\r\n"
                                         "Label03=10 00100 00100 Testo\r\n");
    sql(u"UPDATE KQ11_NORME SET KQ11_carte3 = NULL"_s);
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 999 WHERE KQ02_NUM_PEZZA = 501"_s);
    const DbValue versione = colonnaPezza(999, u"KQ02_VERSIONE"_s);
    prompt.shown.clear();
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_EQ(prompt.messages(), QStringList{pieces::RistampaEtichette::messaggioPezzaAssente(u"D1"_s, Amount(1))});
    EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}), QStringList());
    // The other piece's row is not written.
    EXPECT_EQ(colonnaPezza(999, u"KQ02_VERSIONE"_s), versione);
}

// The map printer dialog's "Stampa su file (PDF)": the maps go to the file
// chosen there, whatever printer is installed, and the next job goes back
// to the printer.
TEST_P(FrmStampaCartTest, MapPrinterDialogPrintingToAFileWritesThatFile)
{
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=9\r\n[Etichetta9]\r\nNome=Layout9\r\nFontName=Arial\r\n"
                                         "Label03=10 00100 00100 Mappa\r\n");
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Mappatura"_s, u"Etichetta"_s, u"9"_s));
    CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s});
    auto f = apri(u"D1"_s);
    const QString file = m_folder->file(u"mappe.pdf"_s);
    prompt.choosePrintFile(file);
    f->pulsante(u"StampaMap2"_s)->click();
    EXPECT_TRUE(QFileInfo(file).size() > 0) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(f->lblStatus->text().startsWith(u"Etichetta salvata in "_s)) << f->lblStatus->text().toStdString();
    EXPECT_TRUE(CurrentPrinter::takeOutputFile().isEmpty());
    CurrentPrinter::setInstalledForTest(std::nullopt);
}

// A defect command saves what was typed into the piece first; a typed
// value the save refuses stops the command.
TEST_P(FrmStampaCartTest, DefectCommandsSaveTheTypedPieceFirst)
{
    const struct {
        const char *nome;
        QString peso, salvato;
        int difetti;
    } casi[] = {{"a number", u"12"_s, u"12"_s, 0}, {"no number", u"x"_s, QString(), 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL"_s);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(2)},
                                   {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_BONIFICO"_s, Amount(4)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->listdif->count(), 1);
        stampacartDigita(*f, 35, c.peso);
        f->listdif->item(0)->setSelected(true);
        prompt.answer(Answer::Yes);
        f->pulsante(u"cmdElimDifetto"_s)->click();
        EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), c.salvato);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s) && q.next());
        EXPECT_EQ(NullInIntero(q.value(0)), c.difetti);
        EXPECT_EQ(f->txtCampo(35)->text(), c.salvato.isEmpty() ? c.peso : c.salvato);
    }
}

// A label printed over typed edits prints them: the piece is stored as
// typed before the reprint reads it; a value the save refuses prints nothing
// and stays as typed.
TEST_P(FrmStampaCartTest, LabelsPrintThePieceAsTyped)
{
    const struct {
        const char *nome;
        QString peso, salvato;
        bool stampata;
    } casi[] = {{"a number", u"12"_s, u"12"_s, true}, {"no number", u"x"_s, QString(), false}};
    for (const char *pulsante : {"CmdStampaSingCart", "cmdstampacc", "StampaSingMap"}) {
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(pulsante) + " " + c.nome);
            sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL"_s);
            auto f = apri(u"D1"_s);
            QStringList letti;
            f->ristampa = [&](const pieces::RichiestaRistampa &) {
                letti << testoPezza(501, u"KQ02_PESO_NETTO"_s);
                return stampacartRiuscita();
            };
            stampacartDigita(*f, 35, c.peso);
            f->pulsante(QString::fromLatin1(pulsante))->click();
            EXPECT_EQ(letti, c.stampata ? QStringList{c.salvato} : QStringList());
            EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), c.salvato);
            EXPECT_EQ(f->txtCampo(35)->text(), c.salvato.isEmpty() ? c.peso : c.salvato);
        }
    }
}

// Every panel fits the 1280x1024 screen, the defect entry and the test frame shown.
TEST_P(FrmStampaCartTest, FitsTheScreenWithEveryFrameShown)
{
    auto f = apri(u"D1"_s);
    f->Frame4->show();
    f->cmdtest_Click();
    for (int v : {0, 1, 2}) {
        f->cmdMODIFICA_Click();
        if (v == 1)
            f->pulsante(u"cmdVediLista"_s)->click();
        if (v == 2)
            f->cmdTornaric_Click();
        const QSize s = f->minimumSizeHint();
        EXPECT_LE(s.width(), 1280) << v;
        EXPECT_LE(s.height(), 1024) << v;
    }
    EXPECT_LE(f->width(), 1280);
    EXPECT_LE(f->height(), 1024);
    EXPECT_EQ(f->pulsante(u"cmdtest"_s)->text(), u"Nascondi test"_s);
}

// A result line of the selection brings its own work order's norm, slots
// and language: what a print of it uses.
TEST_P(FrmStampaCartTest, ResultLineLoadsItsWorkOrdersSlotsAndLanguage)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2"_s}, {u"KQ11_carte2"_s, u"5"_s}});
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N2', KQ01_LINGUA = '2', KQ01_ARTICOLO = 'ART2' "
        "WHERE KQ01_COD_NUMERO_KQ02 = 'D2'"_s);
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        return c;
    };
    f->txtCampo(119)->setText(u"D1"_s);
    f->txtCampo(120)->setText(u"D2"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    QList<pieces::RichiestaRistampa> richieste;
    f->ristampa = [&](const pieces::RichiestaRistampa &r) {
        richieste << r;
        return stampacartRiuscita();
    };
    const struct {
        int riga;
        QString dispo, articolo;
        std::array<bool, 5> visibili;
        int lingua;
    } casi[] = {
        {3, u"D2"_s, u"ART2"_s, {false, true, false, false, false}, 2},
        {0, u"D1"_s, u"ART"_s, {true, false, true, false, false}, 0}, // no language: Italian
    };
    for (const auto &c : casi) {
        f->GridPezze_RigaCorrente(c.riga);
        EXPECT_EQ(f->txtCampo(0)->text(), c.dispo);
        EXPECT_EQ(f->txtCampo(4)->text(), c.articolo);
        EXPECT_EQ(f->cmbLingua->currentIndex(), c.lingua);
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        ASSERT_FALSE(richieste.isEmpty());
        EXPECT_EQ(richieste.last().dispo, c.dispo);
        EXPECT_EQ(richieste.last().visibili, c.visibili) << c.riga;
        // Shown slots ticked, hidden ones unticked whatever the last work order left.
        EXPECT_EQ(richieste.last().spuntati, c.visibili) << c.riga;
    }
}

TEST_P(FrmStampaCartTest, RegisteredByName)
{
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"FrmStampaCart"_s));
}

TZ_INSTANTIATE_DB_TEST(FrmStampaCartTest);

} // namespace
} // namespace tz
