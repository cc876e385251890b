// The reservation register's list, detail page, look-ups and prints on both
// engines, and the sample form's searches.
#include "workorders/prenotazioni/creadispo.h"
#include "workorders/prenotazioni/demoprenotazioni.h"
#include "workorders/prenotazioni/elencoprenotazioni.h"
#include "workorders/prenotazioni/prenotazioni.h"
#include "workorders/prenotazioni/frmcampioni.h"
#include "workorders/prenotazioni/frmprenotazioni.h"

#include "../workorderstest.h"

#include "core/ricerca.h"
#include "platform/db/dialect.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "reports/lists/liste3scheda.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The filters with one box filled.
FiltriPrenotazioni unFiltro(int box, const QString &testo)
{
    FiltriPrenotazioni f;
    f[size_t(box)] = testo;
    return f;
}

class PrenotazioniElencoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        // Customer 45 of the configured company, and a customer 45 of
        // company 1000 who is somebody else: every list, print and look-up
        // names the configured company's.
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 5}, {u"CG16_RAGSOANAG"_s, u"Tessitura Alfa"_s}});
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 6}, {u"CG16_RAGSOANAG"_s, u"Cliente di un'altra ditta"_s}});
        for (const auto &[ditta, anagrafica] : {std::pair{1000, 6}, std::pair{7, 5}})
            scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 45},
                                      {u"CG44_TIPOCF"_s, 0},
                                      {u"CG44_DITTA_CG18"_s, ditta},
                                      {u"CG44_FLGATTIVO"_s, 1},
                                      {u"CG44_CODICE_CG16"_s, anagrafica}});
        globals().CodiceDitta = 7;
    }
    void pren(const QString &cli, const QString &art, const DbValue &arrivo, const DbValue &consegna, Amount metri,
              const DbValue &campione = {})
    {
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, cli},
                                        {u"KQ23_ARTICOLO"_s, art},
                                        {u"KQ23_DATAPREN"_s, arrivo},
                                        {u"KQ23_DATACPREV"_s, consegna},
                                        {u"KQ23_MTPREN"_s, metri},
                                        {u"KQ23_CAMPIONE"_s, campione},
                                        {u"KQ23_FORNITORE"_s, u"Forn "_s + art}});
    }
    void exec(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    // Article (then week when asked) of each listed row, in order.
    QStringList elenco(const FiltriPrenotazioni &f, OrdinePrenotazioni o = OrdinePrenotazioni::Elenco,
                       bool settimana = false)
    {
        const SqlPrenotazioni s = sqlPrenotazioni(Database::dialect(conn()), f, o);
        Query q(conn());
        EXPECT_TRUE(q.exec(s.sql, s.params)) << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(q.indexOf(u"Articolo"_s)))
                       + (settimana ? u":"_s + NullInTesto(q.value(q.indexOf(u"Settimana"_s))) : QString());
        return out;
    }
};

TEST_P(PrenotazioniElencoTest, FiltersOrderAndWeeks)
{
    pren(u"45"_s, u"A"_s, QDate(2024, 1, 1), QDate(2024, 3, 1), Amount(100));
    pren(u"12"_s, u"B"_s, QDate(2024, 1, 7), {}, Amount(50));
    pren(u"45"_s, u"C"_s, {}, QDate(2024, 2, 1), Amount(10));
    pren(u"12"_s, u"D"_s, QDate(2023, 1, 1), QDate(2024, 2, 1), Amount(5));
    pren(u"45"_s, u"ESAURITA"_s, QDate(2024, 1, 1), QDate(2024, 1, 1), Amount(0), Amount(7));
    struct Caso {
        const char *nome;
        FiltriPrenotazioni filtri;
        QStringList attese;
    };
    const Caso casi[] = {
        {"no filter: by delivery (undated first), then customer", {}, {u"B"_s, u"D"_s, u"C"_s, u"A"_s}},
        {"customer", unFiltro(0, u" 45 "_s), {u"C"_s, u"A"_s}},
        {"article, in any letter case as the database compares", unFiltro(1, u"a"_s), {u"A"_s}},
        {"article, whole", unFiltro(1, u"AB"_s), {}},
        {"a date of 8 characters is ignored", unFiltro(4, u"1/2/2024"_s), {u"B"_s, u"D"_s, u"C"_s, u"A"_s}},
        {"reserved from: an undated reservation fails", unFiltro(4, u"02/01/2024"_s), {u"B"_s}},
        {"delivered by: an undated delivery passes", unFiltro(5, u"01/02/2024"_s), {u"B"_s, u"D"_s, u"C"_s}},
        {"delivered by a day before 2000", unFiltro(5, u"31/12/1999"_s), {}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(elenco(c.filtri), c.attese) << c.nome;
    // The prints' orders, and the week counted from 0 with weeks starting on
    // Sunday. By customer each reservation here is a supplier of its own
    // ("Forn " and the article), so the rows of a customer go by supplier.
    EXPECT_EQ(elenco({}, OrdinePrenotazioni::PerCliente), (QStringList{u"B"_s, u"D"_s, u"A"_s, u"C"_s}));
    EXPECT_EQ(elenco({}, OrdinePrenotazioni::PerSettimana, true),
              (QStringList{u"C:"_s, u"D:0"_s, u"A:0"_s, u"B:1"_s}));
}

// The detail page stores what was typed, a blank after it too: the filters
// still find such a reservation by its value.
TEST_P(PrenotazioniElencoTest, FiltersFindValuesStoredWithABlankAfterThem)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"45 "_s},
                                    {u"KQ23_ARTICOLO"_s, u"ART1 "_s},
                                    {u"KQ23_DISEGNO"_s, u"D7 "_s},
                                    {u"KQ23_VARIANTE"_s, u"Blu "_s},
                                    {u"KQ23_MTPREN"_s, Amount(10)}});
    pren(u"45"_s, u"ART2"_s, {}, {}, Amount(5));
    const struct {
        int box;
        const char *testo;
        QStringList attese;
    } casi[] = {
        {0, "45", {u"ART1"_s, u"ART2"_s}}, // one customer: as entered
        {1, "art1", {u"ART1"_s}},
        {2, "D7", {u"ART1"_s}},
        {3, "BLU", {u"ART1"_s}},
        {1, "ART", {}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(elenco(unFiltro(c.box, QString::fromLatin1(c.testo))), c.attese) << c.box << " " << c.testo;
}

TEST_P(PrenotazioniElencoTest, ReservationWithoutCustomerComesFirstOnBothEngines)
{
    // Every column of a typed reservation may stay empty, the customer too.
    pren(u"45"_s, u"A"_s, QDate(2024, 1, 1), QDate(2024, 3, 1), Amount(100));
    pren({}, u"N"_s, QDate(2024, 1, 1), QDate(2024, 3, 1), Amount(10));
    const struct {
        const char *nome;
        OrdinePrenotazioni ordine;
        QStringList attese;
    } casi[] = {
        {"list", OrdinePrenotazioni::Elenco, {u"N"_s, u"A"_s}},
        {"print by customer", OrdinePrenotazioni::PerCliente, {u"N"_s, u"A"_s}},
        {"print by week", OrdinePrenotazioni::PerSettimana, {u"N"_s, u"A"_s}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(elenco({}, c.ordine), c.attese) << c.nome;
}

TEST_P(PrenotazioniElencoTest, DetailPageNewChangeCancelAndDelete)
{
    FrmPrenotazioni f;
    EXPECT_EQ(f.pagina(), 0);
    f.cmdNew->click();
    EXPECT_EQ(f.pagina(), 1);
    EXPECT_EQ(f.txtCampo[PDataArrivo]->text(), regional::dateText(QDate::currentDate()));
    f.txtCampo[PCliente]->setText(u"45"_s);
    EXPECT_EQ(f.lblnome->text(), u"Tessitura Alfa"_s); // the configured company's customer
    f.txtCampo[PArticolo]->setText(u"RASO"_s);
    f.txtCampo[PMetri]->setText(u"12.5"_s);
    f.txtCampo[PDataConsegna]->setText(u"31/02/2024"_s);
    // Leaving a date that is none: the plain OK box under the program's title.
    QFocusEvent lascia(QEvent::FocusOut);
    QApplication::sendEvent(f.txtCampo[PDataConsegna], &lascia);
    EXPECT_EQ(prompt.shown.last().text, u"Il formato della data non è corretto"_s);
    EXPECT_EQ(prompt.shown.last().title, QString());
    EXPECT_TRUE(prompt.shown.last().icon == Icon::None);
    // Esc keeps the page and its values.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
    EXPECT_EQ(f.pagina(), 1);
    EXPECT_FALSE(f.cmdConferma_Click());
    EXPECT_TRUE(prompt.lastMessage().contains(u"Data Cons."_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), 0);
    f.txtCampo[PDataConsegna]->setText(u"15/03/2024"_s);
    f.cmdCampione_Click();
    EXPECT_EQ(f.txtCampo[PCampione]->text(), u"1"_s); // empty table
    ASSERT_TRUE(f.cmdConferma_Click()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.pagina(), 0);
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    QTreeWidgetItem *r = f.DataGrid1->topLevelItem(0);
    EXPECT_EQ(r->text(FrmPrenotazioni::CCliente), u"Tessitura Alfa"_s);
    EXPECT_EQ(r->text(FrmPrenotazioni::CMetri), u"12,50"_s);
    EXPECT_EQ(r->text(FrmPrenotazioni::CDataConsegna), u"15/03/2024"_s);

    // Change: the row read again, the metres shown with thousands.
    exec(u"UPDATE KQ23_PRENOTAZIONI SET KQ23_MTPREN = 1234.5"_s);
    f.cmdCerca_Click();
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
    f.cmdMODIFICA->click();
    EXPECT_EQ(f.pagina(), 1);
    EXPECT_EQ(f.txtCampo[PMetri]->text(), u"1.234,50"_s);
    EXPECT_EQ(f.txtCampo[PCampione]->text(), u"1"_s);
    f.txtCampo[PNote]->setText(u"urgente"_s);
    f.cmdAnnulla->click();
    EXPECT_EQ(f.pagina(), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_NOTE IS NULL"_s), 1);
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
    f.cmdMODIFICA->click();
    f.txtCampo[PNote]->setText(u"urgente"_s);
    ASSERT_TRUE(f.cmdConferma_Click());
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_NOTE = 'urgente' AND KQ23_MTPREN = 1234.5"_s), 1);

    // Delete: No leaves it, Yes removes it.
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
    prompt.answer(Answer::No);
    f.cmdElimina->click();
    EXPECT_EQ(prompt.shown.last().text, u"Sei sicuro di voler eliminare la prenotazione selezionata?"_s);
    EXPECT_EQ(prompt.shown.last().title, QString()); // a plain Yes/No box under the program's title
    EXPECT_TRUE(prompt.shown.last().icon == Icon::None);
    EXPECT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    prompt.answer(Answer::Yes);
    f.cmdElimina->click();
    EXPECT_EQ(f.DataGrid1->topLevelItemCount(), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), 0);
}

// A reservation stays open on the detail page while a work order made from
// it takes its metres: the save writes what the user changed, so a field
// left as shown keeps what is stored, the metres taken meanwhile and the
// decimals and time of day the page does not show. Metres typed over those
// taken meanwhile are refused with what is stored now, the typing kept.
TEST_P(PrenotazioniElencoTest, ConfirmWritesOnlyTheFieldsChanged)
{
    const QDateTime arrivo(QDate(2024, 3, 1), QTime(14, 30));
    const struct {
        const char *nome;
        int campo;            // typed into, besides the note
        const char *digitato; // nullptr: left as shown
        bool visitato;        // the metres field entered and left, nothing typed
        Amount metri;
        QDateTime arrivo;
        bool rifiutata = false; // the save refused, nothing written
    } casi[] = {
        {"LeftAsShown", PMetri, nullptr, false, Amount::fromRaw(6001250), arrivo},
        // Entering the field shows the plain number of the two decimals shown.
        {"MetresVisited", PMetri, nullptr, true, Amount::fromRaw(6001250), arrivo},
        {"MetresTyped", PMetri, "900", false, Amount::fromRaw(6001250), arrivo, true},
        {"ArrivalTyped", PDataArrivo, "02/03/2024", false, Amount::fromRaw(6001250),
         QDateTime(QDate(2024, 3, 2), QTime(0, 0))},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ23_PRENOTAZIONI"_s);
        pren(u"45"_s, u"RASO"_s, DbValue(arrivo), {}, Amount::fromRaw(10001250));
        FrmPrenotazioni f;
        ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
        f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
        f.cmdMODIFICA->click();
        ASSERT_EQ(f.pagina(), 1);
        Query id(conn());
        ASSERT_TRUE(id.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && id.next());
        {
            Transaction tx(conn());
            QString avviso;
            ASSERT_TRUE(scalaPrenotazione(tx, NullInLong(id.value(0)), Amount(400), &avviso) && tx.commit())
                << tx.lastError().toStdString();
        }
        f.txtCampo[PNote]->setText(u"urgente"_s);
        if (c.digitato)
            f.txtCampo[size_t(c.campo)]->setText(QString::fromLatin1(c.digitato));
        if (c.visitato) {
            QFocusEvent entra(QEvent::FocusIn), esce(QEvent::FocusOut);
            QApplication::sendEvent(f.txtCampo[PMetri], &entra);
            QApplication::sendEvent(f.txtCampo[PMetri], &esce);
        }
        ASSERT_EQ(f.cmdConferma_Click(), !c.rifiutata) << prompt.lastMessage().toStdString();
        if (c.rifiutata) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"MT Pren.: \"600,12\" (era \"1.000,12\")"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(f.pagina(), 1);
            EXPECT_EQ(f.txtCampo[size_t(c.campo)]->text(), QString::fromLatin1(c.digitato));
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_NOTE IS NULL"_s), 1);
            // Told what is stored, the user confirms again: his values go in.
            ASSERT_TRUE(f.cmdConferma_Click()) << prompt.lastMessage().toStdString();
            EXPECT_EQ(
                conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_NOTE = 'urgente' AND KQ23_MTPREN = 900"_s), 1);
            continue;
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ23_MTPREN, KQ23_DATAPREN, KQ23_NOTE, KQ23_DATACPREV FROM KQ23_PRENOTAZIONI"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), c.metri) << NullInValuta(q.value(0)).toDouble();
        EXPECT_EQ(NullInData(q.value(1)), c.arrivo) << NullInData(q.value(1)).toString().toStdString();
        EXPECT_EQ(NullInTesto(q.value(2)), c.rifiutata ? QString() : u"urgente"_s);
        EXPECT_TRUE(q.value(3).isNull());
    }
}

// "elimina" deletes the reservation the list showed when the question was
// answered: one another workstation changed in what the list shows since
// (the metres a work order took) is refused with what it holds now, and the
// list shows it so; a change the list does not show deletes it all the same.
TEST_P(PrenotazioniElencoTest, DeleteRefusesAReservationChangedSinceListed)
{
    const struct {
        const char *nome;
        const char *cambia; // on the reservation after the listing
        bool eliminata;
        QString messaggio;
    } casi[] = {
        {"metres lowered", "KQ23_MTPREN = 600", false,
         u"L'altra postazione ha cambiato:\nMT Pren.: \"600,00\" (era \"1.000,00\")\n"
         "La prenotazione non è stata eliminata."_s},
        {"a note the list does not show", "KQ23_NOTE = 'urgente'", true, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ23_PRENOTAZIONI"_s);
        pren(u"45"_s, u"RASO"_s, QDate(2024, 3, 1), {}, Amount(1000));
        FrmPrenotazioni f;
        ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
        exec(u"UPDATE KQ23_PRENOTAZIONI SET "_s + QString::fromLatin1(c.cambia));
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        f.cmdElimina->click();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), c.eliminata ? 0 : 1);
        if (!c.eliminata) {
            EXPECT_EQ(prompt.lastMessage(), c.messaggio);
            ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
            EXPECT_EQ(f.DataGrid1->topLevelItem(0)->text(FrmPrenotazioni::CMetri), u"600,00"_s);
        }
    }
}

TEST_P(PrenotazioniElencoTest, ArchiveRefusesBadValuesAndCountsSamplesOfEveryRow)
{
    pren(u"45"_s, u"ESAURITA"_s, {}, {}, Amount(0), Amount(7));
    ArchivioPrenotazioni a(conn());
    QString errore;
    EXPECT_EQ(a.prossimoCampione(&errore), std::optional<int64_t>(8)); // a row without metres counts too
    Prenotazione p;
    p.campi[PMetri] = u"tanti"_s;
    EXPECT_FALSE(a.registra(p, &errore));
    EXPECT_TRUE(errore.contains(u"MT Pren."_s)) << errore.toStdString();
    p.campi[PMetri] = u"3"_s;
    p.campi[PDataArrivo] = u"ieri"_s;
    EXPECT_FALSE(a.registra(p, &errore));
    EXPECT_TRUE(errore.contains(u"Data Arrivo"_s));
    p.campi[PDataArrivo].clear();
    p.campi[PZerirad] = QString(51, u'z');
    EXPECT_FALSE(a.registra(p, &errore));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), 1);
    // A reservation deleted meanwhile is not written back.
    p.campi[PZerirad] = u"Z1"_s;
    const std::optional<int64_t> id = a.registra(p, &errore);
    ASSERT_TRUE(id);
    ASSERT_TRUE(a.elimina(*id, &errore));
    p.id = id;
    EXPECT_FALSE(a.registra(p, &errore));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), 1);
}

TEST_P(PrenotazioniElencoTest, LookUpsFillTheirBoxes)
{
    FrmPrenotazioni f;
    f.cmdNew->click();
    f.txtCampo[PFornitore]->setText(u"vecchio"_s);
    dialoghi.scegli(u""_s); // cancelled: nothing changes
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo[PFornitore]->text(), u"vecchio"_s);
    dialoghi.scegli(u"45"_s);
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo[PCliente]->text(), u"45"_s);
    EXPECT_EQ(f.txtCampo[PFornitore]->text(), u"Tessitura Alfa"_s);
    f.txtCampo[PFornitore]->clear();
    dialoghi.scegli(u"45"_s);
    f.RicFor_Click();
    EXPECT_EQ(f.txtCampo[PFornitore]->text(), u"Tessitura Alfa"_s);
    dialoghi.scegli(u"R1"_s);
    f.cmdCercaArt_Click();
    EXPECT_EQ(f.txtCampo[PArticolo]->text(), u"R1"_s);
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    EXPECT_EQ(r.pCaption, u"Trova Articolo"_s);
    EXPECT_EQ(r.pParametri, (Params{DbValue(Amount(45))}));
    f.cmdAnnulla->click();

    dialoghi.scegli(u"45"_s);
    f.cmdCli2_Click();
    EXPECT_EQ(f.filtro[0]->text(), u"45"_s);
    dialoghi.scegli(u"R2"_s);
    f.cmdart2_Click();
    EXPECT_EQ(f.filtro[1]->text(), u"R2"_s);
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri, (Params{DbValue(Amount(45))}));

    // A name that cannot be read is said, and the supplier typed stays.
    f.cmdNew->click();
    exec(u"DROP TABLE CG16_ANAGGEN"_s);
    for (const bool dalCliente : {true, false}) {
        SCOPED_TRACE(dalCliente ? "customer look-up" : "supplier look-up");
        f.txtCampo[PFornitore]->setText(u"vecchio"_s);
        const qsizetype detti = prompt.shown.size();
        dialoghi.scegli(u"45"_s);
        if (dalCliente)
            f.CmdRicCli_Click();
        else
            f.RicFor_Click();
        EXPECT_EQ(f.txtCampo[PFornitore]->text(), u"vecchio"_s);
        EXPECT_GT(prompt.shown.size(), detti);
    }
}

TEST_P(PrenotazioniElencoTest, PrintsByCustomerAndByWeekFollowTheFilters)
{
    reports::registerListe3();
    pren(u"45"_s, u"A"_s, QDate(2024, 1, 1), QDate(2024, 3, 1), Amount(100));
    pren(u"12"_s, u"B"_s, QDate(2024, 1, 7), {}, Amount(50));
    FrmPrenotazioni f;
    rpt::RecordingSink sink;
    f.impostaUscita(&sink);
    f.filtro[0]->setText(u"45"_s);
    for (const int scelta : {0, 1}) {
        f.cmbStampe->setCurrentIndex(scelta);
        f.cmdStampa->click();
    }
    ASSERT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"preview"_s}));
    for (const auto &c : sink.calls) {
        const QString testo = rpt::texts(c.document).join(u'\n');
        EXPECT_TRUE(testo.contains(u"Forn A"_s));
        EXPECT_FALSE(testo.contains(u"Forn B"_s)); // filtered out as in the list
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The print by customer closes each supplier of a customer with its metres:
// reservations of one supplier (its name as written, letter case included)
// come together whatever their dates, or the supplier closes once per run.
TEST_P(PrenotazioniElencoTest, PrintByCustomerKeepsEachSupplierTogether)
{
    reports::registerListe3();
    const struct {
        const char *fornitore;
        int giorno;
        int metri;
    } righe[] = {{"Forn X", 1, 100}, {"Forn Y", 2, 50}, {"forn x", 3, 7}, {"Forn X", 4, 20}};
    for (const auto &r : righe)
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"45"_s},
                                        {u"KQ23_DATAPREN"_s, QDate(2024, 1, r.giorno)},
                                        {u"KQ23_MTPREN"_s, Amount(r.metri)},
                                        {u"KQ23_FORNITORE"_s, QString::fromLatin1(r.fornitore)}});
    FrmPrenotazioni f;
    rpt::RecordingSink sink;
    f.impostaUscita(&sink);
    f.cmbStampe->setCurrentIndex(0);
    f.cmdStampa->click();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = sink.calls.back().document;
    EXPECT_EQ(rpt::texts(d, u"fldFornitore"_s), (QStringList{u"Forn X"_s, u"forn x"_s, u"Forn Y"_s}));
    EXPECT_EQ(rpt::texts(d, u"fldTotale"_s), (QStringList{u"120,00"_s, u"7,00"_s, u"50,00"_s}));
    // Within a supplier, by date of arrival.
    EXPECT_EQ(rpt::texts(d, u"DataArrivo"_s),
              (QStringList{u"01/01/24"_s, u"04/01/24"_s, u"03/01/24"_s, u"02/01/24"_s}));
}

TEST_P(PrenotazioniElencoTest, PrintByCustomerKeepsACustomerTypedWithABlankAfterItTogether)
{
    // The detail page stores the customer as typed: "45 " is customer 45,
    // named as such in the list, and closes with the others of 45.
    reports::registerListe3();
    const struct {
        const char *cliente;
        int giorno;
        int metri;
    } righe[] = {{"45", 1, 100}, {"45 ", 2, 20}, {"45", 3, 5}};
    for (const auto &r : righe)
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, QString::fromLatin1(r.cliente)},
                                        {u"KQ23_DATAPREN"_s, QDate(2024, 1, r.giorno)},
                                        {u"KQ23_MTPREN"_s, Amount(r.metri)},
                                        {u"KQ23_FORNITORE"_s, u"Forn X"_s}});
    FrmPrenotazioni f;
    rpt::RecordingSink sink;
    f.impostaUscita(&sink);
    f.cmbStampe->setCurrentIndex(0);
    f.cmdStampa->click();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = sink.calls.back().document;
    EXPECT_EQ(rpt::texts(d, u"fldClie"_s), QStringList{u"45"_s});
    EXPECT_EQ(rpt::texts(d, u"fldCliente"_s), QStringList{u"Tessitura Alfa"_s});
    EXPECT_EQ(rpt::texts(d, u"fldTotale"_s), QStringList{u"125,00"_s});
    EXPECT_EQ(rpt::texts(d, u"DataArrivo"_s), (QStringList{u"01/01/24"_s, u"02/01/24"_s, u"03/01/24"_s}));
}

TEST_P(PrenotazioniElencoTest, SampleFormSearchesAndLiteralFilters)
{
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(45)}, {u"KQ29_ARTICOLO"_s, u"A%B"_s}, {u"KQ29_CAMPIONE"_s, Amount(1)}});
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(45)}, {u"KQ29_ARTICOLO"_s, u"AXB"_s}, {u"KQ29_CAMPIONE"_s, Amount(2)}});
    FrmCampioni f;
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 2);
    f.txtcerca[1]->setText(u"%"_s);
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 1); // "%" is no wildcard
    f.txtcerca[1]->setText(u"axb"_s);
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 1); // any letter case
    f.txtcerca[1]->clear();

    dialoghi.scegli(u"45"_s);
    f.findChild<QPushButton *>(u"Command2"_s)->click();
    EXPECT_EQ(f.txtcerca[0]->text(), u"45"_s);
    dialoghi.scegli(u"AXB"_s);
    f.findChild<QPushButton *>(u"Command1"_s)->click();
    EXPECT_EQ(f.txtcerca[1]->text(), u"AXB"_s);
    EXPECT_EQ(dialoghi.ricerche.last().second.pCaption, u"Trova Articolo"_s);
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 1);

    dialoghi.scegli(u"45"_s);
    f.cmdNuovo_Click();
    dialoghi.scegli(u"R7"_s);
    f.findChild<QPushButton *>(u"cmdRicerca"_s)->click();
    EXPECT_EQ(f.txtCampo[2]->text(), u"R7"_s);
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri, (Params{DbValue(Amount(45))}));
    dialoghi.scegli(u""_s);
    f.findChild<QPushButton *>(u"cmdRicerca"_s)->click(); // cancelled: nothing changes
    EXPECT_EQ(f.txtCampo[2]->text(), u"R7"_s);
    dialoghi.scegli(u"12"_s);
    f.findChild<QPushButton *>(u"cmdcercagruppo"_s)->click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"12"_s);
    f.cmdAnnulla_Click();
}

TEST_P(PrenotazioniElencoTest, DemoWorkbookImportsWithOneDuplicateAndOneRefusedCell)
{
    QTemporaryDir cartella;
    QString errore;
    ASSERT_TRUE(preparaPrenotazioniDemo(cartella.path(), conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(preparaPrenotazioniDemo(cartella.path(), conn(), &errore)) << errore.toStdString(); // once only
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), 4);
    const int giorni = conta(u"SELECT COUNT(*) FROM KQ25_PIANIFICA"_s);
    EXPECT_GE(giorni, 18);
    EXPECT_LE(giorni, 23);
    const EsitoImportPrenotazioni e =
        importaPrenotazioni(cartella.filePath(u"prenotazioni.xlsx"_s), Amount(1001), QDate::currentDate(), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.importate, 5);
    EXPECT_EQ(e.rimosse, 1);
    EXPECT_EQ(e.rifiutate, (QStringList{u"D6 (METRI_DICHIARATI): circa mille"_s}));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s), 8);
}

TZ_INSTANTIATE_DB_TEST(PrenotazioniElencoTest);

} // namespace
} // namespace tz
