#include "ciclotest.h"
#include "core/argomentiform.h"
#include "core/dialoghiscriptati.h"
#include "platform/cp1252.h"
#include "platform/report/outputsink.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "workorders/archiviodispo.h"
#include "workorders/ciclo/frmchkchiuse.h"
#include "workorders/ciclo/registraciclo.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using test::CicloDbTest;

class ChkChiuseTest : public CicloDbTest {
protected:
    void TearDown() override
    {
        agganciDocumenti() = {};
        CicloDbTest::TearDown();
    }
    void chiusa(const QString &n, const DbValue &visitata, const DbValue &flag5 = {}, const DbValue &dataeva = {})
    {
        scrivi(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), n},
                                               {QStringLiteral("KQ01_STATO"), QStringLiteral("C")},
                                               {QStringLiteral("KQ01_CLIENTE"), QStringLiteral("1001")},
                                               {QStringLiteral("KQ01_CODDES"), QStringLiteral("Tessiture Rossi")},
                                               {QStringLiteral("KQ01_ARTICOLO"), QStringLiteral("ART1")},
                                               {QStringLiteral("KQ01_DATA"), DbValue(QDate(2026, 1, 2))},
                                               {QStringLiteral("KQ01_D_VISITATA"), visitata},
                                               {QStringLiteral("KQ01_FLAG5"), flag5},
                                               {QStringLiteral("KQ01_DATAEVA"), dataeva}});
    }
    QStringList numeriDellaRicerca()
    {
        const RichiestaRicerca r = ricercaDispoChiuse(1);
        const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        Query q(conn());
        EXPECT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(QStringLiteral("Codice")));
        return out;
    }
    ScriptedDialogs dialoghi;
};

TEST_P(ChkChiuseTest, TheSearchOffersClosedOrdersNotSignalledAndTheCsvListsThemAll)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    pezza(QStringLiteral("2600001"), 1, Amount(0));
    // Its piece stored with the blank an importer leaves after the number.
    pezza(QStringLiteral("2600001 "), 2, Amount(0));
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 12.5")));
    chiusa(QStringLiteral("2600002"), DbValue(QDate(2026, 3, 2)), {}, DbValue(QDate(2001, 1, 1)));
    // Signalled on another day: not offered, but still exported.
    chiusa(QStringLiteral("2600003"), DbValue(QDate(2026, 3, 3)), {}, DbValue(QDate(2026, 3, 4)));
    chiusa(QStringLiteral("2600004"), DbValue(QDate(2026, 3, 4)), QStringLiteral("V"), DbValue(QDate(2026, 3, 5)));
    scheda(QStringLiteral("2600005"), QStringLiteral("A"));
    // Closed without a visit date: after the dated ones, on either engine.
    chiusa(QStringLiteral("2600006"), DbValue());
    // Signalled with the mark typed in lower case: signalled, on either engine.
    chiusa(QStringLiteral("2600007"), DbValue(QDate(2026, 3, 5)), QStringLiteral("v"));
    // Closed on the same day as 2600002: the later number first, in the
    // search as in the export, on either engine.
    chiusa(QStringLiteral("2600008"), DbValue(QDate(2026, 3, 2)));
    // Not signalled, the day written with its midnight by another writer.
    chiusa(QStringLiteral("2600009"), DbValue(QDate(2026, 2, 28)), {}, DbValue(QDateTime(QDate(2001, 1, 1), QTime(0, 0))));

    EXPECT_EQ(numeriDellaRicerca(),
              (QStringList{QStringLiteral("2600008"), QStringLiteral("2600002"), QStringLiteral("2600001"),
                           QStringLiteral("2600009"), QStringLiteral("2600006")}));

    const auto righe = RigheListaDispo(conn());
    ASSERT_TRUE(righe);
    const QString file = m_folder->file(QStringLiteral("ListaDispo.csv"));
    ASSERT_TRUE(ScriviListaDispo(file, *righe));
    EXPECT_EQ(cp1252::decode(m_folder->read(QStringLiteral("ListaDispo.csv"))),
              QStringLiteral("DataChiusura;Numero;Data;Cliente;RagSoc;Articolo;Disegno;Variante;MetriLordi\r\n"
                             "03/03/2026;2600003;02/01/2026;1001;Tessiture Rossi;ART1;;;\r\n"
                             "02/03/2026;2600008;02/01/2026;1001;Tessiture Rossi;ART1;;;\r\n"
                             "02/03/2026;2600002;02/01/2026;1001;Tessiture Rossi;ART1;;;\r\n"
                             "01/03/2026;2600001;02/01/2026;1001;Tessiture Rossi;ART1;;;25\r\n"
                             "28/02/2026;2600009;02/01/2026;1001;Tessiture Rossi;ART1;;;\r\n"
                             ";2600006;02/01/2026;1001;Tessiture Rossi;ART1;;;\r\n"));
}

// An order kept under both spellings of its number is two orders: each
// row sums the metres of its own pieces, never the other's too.
TEST_P(ChkChiuseTest, AnOrderKeptUnderBothSpellingsSumsItsOwnPieces)
{
    chiusa(QStringLiteral("2600011"), DbValue(QDate(2026, 3, 2)));
    chiusa(QStringLiteral("2600011 "), DbValue(QDate(2026, 3, 1)));
    pezza(QStringLiteral("2600011"), 1, Amount(0));
    pezza(QStringLiteral("2600011 "), 1, Amount(0));
    pezza(QStringLiteral("2600011 "), 2, Amount(0));
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 10")));
    const auto righe = RigheListaDispo(conn());
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->size(), 2);
    EXPECT_EQ(righe->at(0).valori.last(), QStringLiteral("10"));
    EXPECT_EQ(righe->at(1).valori.last(), QStringLiteral("20"));
}

TEST_P(ChkChiuseTest, TheExportAsksForTheFileAndWritesNothingWhenCancelledOrEmpty)
{
    FrmChkChiuse form;
    form.cmdXLS_Click(); // nothing to export: no question, no message
    EXPECT_TRUE(prompt.shown.isEmpty());
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    form.cmdXLS_Click(); // cancelled
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(prompt.shown[0].title, QString()); // the platform's own title
    const QString file = m_folder->file(QStringLiteral("scelto.csv"));
    prompt.chooseFile(file);
    form.cmdXLS_Click();
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("File creato"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(ChkChiuseCsv, AValueWithTheSeparatorIsQuoted)
{
    const RigaListaDispo r{{QStringLiteral("01/03/2026"), QStringLiteral("2600001"), {}, QStringLiteral("1001"),
                            QStringLiteral("Rossi; \"Bianchi\""), QStringLiteral("ART"), {}, {}, QStringLiteral("5")}};
    EXPECT_TRUE(TestoListaDispo({r}).endsWith(
        "01/03/2026;2600001;;1001;\"Rossi; \"\"Bianchi\"\"\";ART;;;5\r\n"));
}

TEST(ChkChiuseSelezione, AWalkThroughThreeOrders)
{
    SelezioneMultipla s;
    s.imposta({QStringLiteral(" 2600001 "), QStringLiteral(""), QStringLiteral("2600002"), QStringLiteral("2600003")});
    ASSERT_EQ(s.righe.size(), 3);
    EXPECT_EQ(s.corrente(), QStringLiteral("2600001"));
    using P = SelezioneMultipla::Passo;
    EXPECT_EQ(s.avanti(), P::Carica); // row 1 done, on to row 2
    EXPECT_EQ(s.corrente(), QStringLiteral("2600002"));
    EXPECT_EQ(s.avanti(), P::Carica); // row 3 reached: counter 1
    EXPECT_EQ(s.contatore, 1);
    EXPECT_EQ(s.avanti(), P::Resta); // counter 2, stays on row 3
    EXPECT_EQ(s.spunte, (QList<bool>{false, false, false}));
    EXPECT_EQ(s.avanti(), P::Ricerca); // counter 3
    SelezioneMultipla nessuna;
    EXPECT_EQ(nessuna.avanti(), P::Ricerca);
}

TEST_P(ChkChiuseTest, OkSegnalatoMarksTheCurrentOrderAndWalksTheSelection)
{
    for (const char *n : {"2600001", "2600002", "2600003"})
        chiusa(QString::fromLatin1(n), DbValue(QDate(2026, 3, 1)));
    dialoghi.scegli(ScriptedDialogs::SceltaRicerca{
        {}, {}, {}, {QStringLiteral("2600001"), QStringLiteral("2600002"), QStringLiteral("2600003")}});
    FrmChkChiuse form;
    ASSERT_TRUE(form.cmdTrova_Click());
    // The list: one column under the heading "Disposizione", a tick a row.
    const QTreeWidget *lista = form.findChild<QTreeWidget *>(QStringLiteral("ListDispo"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->columnCount(), 1);
    EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("Disposizione"));
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(form.txtCampo[0]->text(), QStringLiteral("2600001"));
    // A click on a row loads its work order and leaves the ticks alone.
    emit form.ListDispo->itemClicked(form.ListDispo->topLevelItem(1), 0);
    EXPECT_EQ(form.txtCampo[0]->text(), QStringLiteral("2600002"));
    emit form.ListDispo->itemClicked(form.ListDispo->topLevelItem(0), 0);
    EXPECT_EQ(form.txtCampo[0]->text(), QStringLiteral("2600001"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista->topLevelItem(i)->checkState(0), Qt::Checked);
    form.cmdOK_Click(0);                                // marks row 1
    EXPECT_EQ(form.txtCampo[0]->text(), QStringLiteral("2600002"));
    form.cmdOK_Click(1);                                // passes over row 2
    form.cmdOK_Click(0);                                // marks row 3, stays
    EXPECT_EQ(form.txtCampo[0]->text(), QStringLiteral("2600003"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista->topLevelItem(i)->checkState(0), Qt::Unchecked);
    const QDate oggi = QDate::currentDate();
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600001"))), QStringLiteral("V"));
    EXPECT_EQ(data(QStringLiteral("KQ01_DATAEVA"), QStringLiteral("2600001")), oggi);
    EXPECT_TRUE(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600002")).isNull());
    EXPECT_EQ(data(QStringLiteral("KQ01_DATAEVA"), QStringLiteral("2600003")), oggi);
    // The third command on the last row opens the search; cancelled, the form closes.
    form.show();
    form.cmdOK_Click(1);
    EXPECT_EQ(dialoghi.ricerche.size(), 2);
    EXPECT_FALSE(form.isVisible());
}

// The name beside the customer and the mail's recipient name follow each
// work order as it is loaded, one after the other on the same form.
TEST_P(ChkChiuseTest, TheCustomerNameAndTheRecipientFollowTheLoadedOrder)
{
    globals().CodiceDitta = 3;
    ASSERT_TRUE(Query(conn()).exec(
        QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (90, 'Tessiture Alfa')")));
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, "
                                                  "CG44_CODICE_CG16) VALUES (1001, 0, 3, 90), (1003, 0, 4, 90)")));
    struct Caso {
        const char *numero, *cliente, *noAna; // noAna null: TarnoZT.ini stands but cannot be read
        const char *nome;  // beside the customer; null when hidden
        const char *destinatario;
    };
    const Caso casi[] = {
        {"2600001", "1001", "", "Tessiture Alfa", "Tessiture Alfa"},
        {"2600002", "", "", "cliente non trovato", ""},
        {"2600003", "1001", "", "Tessiture Alfa", "Tessiture Alfa"},
        // Another company's customer, or none with that code: no name.
        {"2600004", "1003", "N", "", ""},
        {"2600005", "ROSSI", "", "", ""},
        {"2600006", "1001", "", "Tessiture Alfa", "Tessiture Alfa"},
        // Without the accounting registry the name hides and the recipient stays.
        {"2600007", "1002", "s", nullptr, "Tessiture Alfa"},
        // Whether there is a registry is not known: no name is looked up,
        // the recipient stays as it was, and that is said.
        {"2600008", "1003", nullptr, nullptr, "Tessiture Alfa"},
    };
    for (const Caso &c : casi) {
        scrivi(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(c.numero)},
                                               {QStringLiteral("KQ01_STATO"), QStringLiteral("C")},
                                               {QStringLiteral("KQ01_CLIENTE"), QString::fromLatin1(c.cliente)}});
    }
    FrmChkChiuse form;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        QFile::remove(m_folder->file(QStringLiteral("TarnoZT.ini")));
        if (c.noAna)
            m_folder->write(QStringLiteral("TarnoZT.ini"), QByteArray("[Varie]\r\nNoAna=") + c.noAna + "\r\n");
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(QStringLiteral("TarnoZT.ini")));
        prompt.shown.clear();
        dialoghi.scegli(QString::fromLatin1(c.numero));
        ASSERT_TRUE(form.cmdTrova_Click());
        QDir(m_folder->path()).rmdir(QStringLiteral("TarnoZT.ini"));
        EXPECT_EQ(prompt.messages().size(), c.noAna ? 0 : 1) << prompt.lastMessage().toStdString();
        if (!c.noAna) {
            EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("TarnoZT.ini"))) << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(form.lbldescliWiz->isHidden(), c.nome == nullptr);
        if (c.nome) {
            EXPECT_EQ(form.lbldescliWiz->text(), QString::fromLatin1(c.nome));
        }
        EXPECT_EQ(form.mail.campi().txtToName, QString::fromLatin1(c.destinatario));
    }
    globals().CodiceDitta = 0;
}

TEST_P(ChkChiuseTest, AnOrderReopenedOrSignalledMeanwhileIsNotMarked)
{
    // What another workstation leaves between the search and the mark: a
    // state, and the closure mark with its day. A closed state written in
    // lower case is still closed, as the search that offered it reads the
    // column; a closure signalled elsewhere keeps its day, unless it is
    // the very mark this one writes (the last row of a selection given
    // "OK SEGNALATO" twice).
    const QDate oggi = QDate::currentDate();
    const struct {
        const char *stato;
        const char *flag5;
        DbValue dataeva;
        bool segnalata;
        const char *messaggio;
        QDate giorno; // KQ01_DATAEVA afterwards
    } casi[] = {
        // The refusal says what the order is now.
        {"A", nullptr, {}, false, "non è più chiusa (ora \"A\")", {}},
        {"S", nullptr, {}, false, "non è più chiusa (ora \"S\")", {}},
        {"c", nullptr, {}, true, nullptr, oggi},
        {"C", "V", DbValue(QDate(2026, 3, 5)), false, "già segnalata", QDate(2026, 3, 5)},
        {"C", "v", {}, false, "già segnalata", {}},
        {"C", nullptr, DbValue(QDate(2026, 3, 6)), false, "già segnalata", QDate(2026, 3, 6)},
        {"C", "V", DbValue(oggi), true, nullptr, oggi},
        {"C", nullptr, DbValue(QDate(2001, 1, 1)), true, nullptr, oggi},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.stato) + " " + (c.flag5 ? c.flag5 : "-") + " " + NullInTesto(c.dataeva).toStdString());
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        prompt.shown.clear();
        chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
        dialoghi.scegli(QStringLiteral("2600001"));
        FrmChkChiuse form;
        ASSERT_TRUE(form.cmdTrova_Click());
        altraPostazione(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = ?, KQ01_FLAG5 = ?, KQ01_DATAEVA = ?"),
                        {QString::fromLatin1(c.stato), c.flag5 ? DbValue(QString::fromLatin1(c.flag5)) : DbValue(),
                         c.dataeva});
        form.cmdOK_Click(0);
        const QString messaggi = prompt.messages().join(u'\n');
        if (c.messaggio) {
            EXPECT_TRUE(messaggi.contains(QString::fromUtf8(c.messaggio))) << messaggi.toStdString();
        } else {
            EXPECT_FALSE(messaggi.contains(QStringLiteral("non segnalata"))) << messaggi.toStdString();
        }
        EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600001"))).toUpper(),
                  c.segnalata || c.flag5 ? QStringLiteral("V") : QString());
        EXPECT_EQ(data(QStringLiteral("KQ01_DATAEVA"), QStringLiteral("2600001")), c.giorno);
    }
}

// A reopening another workstation is writing while "OK SEGNALATO" is
// given: waited for and seen, so the mark does not go on an open order.
TEST_P(ChkChiuseTest, AReopeningUnderWayElsewhereIsWaitedForAndNotMarked)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    const QString nome = QStringLiteral("altra-segnala-") + QString::fromLatin1(
                                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    {
        QSqlDatabase altra = Database::openDedicated(conn(), nome);
        ASSERT_TRUE(altra.isOpen());
        ASSERT_TRUE(altra.transaction());
        Query q(altra);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                           {DbValue(QStringLiteral("2600001"))}))
            << q.lastError().toStdString();
        std::atomic<bool> segnalata{true};
        QString errore;
        const QString c = conn();
        std::thread ufficio([&] {
            segnalata = SegnalaDispoChiusa(c, QStringLiteral("2600001"), QDate(2026, 3, 10), &errore);
            Database::closeThreadConnections();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(altra.commit());
        ufficio.join();
        EXPECT_FALSE(segnalata.load());
        EXPECT_TRUE(errore.contains(QStringLiteral("non è più chiusa"))) << errore.toStdString();
        altra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("A"));
    EXPECT_TRUE(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600001")).isNull());
}

rpt::Document chkChiuseDocumento(const QString &titolo)
{
    rpt::Document d;
    d.caption = titolo;
    d.pages.push_back({draw::A4Portrait, {}});
    return d;
}

// A closed order an importer stored with a blank after its number is
// offered by the search: it loads and takes the mark on its own row.
TEST_P(ChkChiuseTest, AnOrderStoredWithABlankAfterItsNumberLoadsAndIsMarked)
{
    chiusa(QStringLiteral("2600010 "), DbValue(QDate(2026, 3, 1)));
    ASSERT_EQ(numeriDellaRicerca(), QStringList{QStringLiteral("2600010")});
    dialoghi.scegli(QStringLiteral("2600010 "));
    FrmChkChiuse form;
    ASSERT_TRUE(form.cmdTrova_Click());
    EXPECT_EQ(form.txtCampo[0]->text(), QStringLiteral("2600010"));
    EXPECT_EQ(form.txtCampo[1]->text(), QStringLiteral("1001"));
    // Its work sheet is made from the row as stored, not from none.
    QStringList chieste;
    agganciDocumenti().schedaLavorazione = [&](const QString &n) {
        chieste << n;
        return std::optional(chkChiuseDocumento(QStringLiteral("SL")));
    };
    rpt::RecordingSink sink(true);
    form.setUscita(&sink);
    prompt.answer(Answer::No);
    form.cmdVerificaSchedaLav_Click();
    EXPECT_EQ(chieste, QStringList{QStringLiteral("2600010 ")});
    form.cmdOK_Click(0);
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600010 "))), QStringLiteral("V"));
    EXPECT_EQ(data(QStringLiteral("KQ01_DATAEVA"), QStringLiteral("2600010 ")), QDate::currentDate());
}

// An order kept under both spellings of its number is two orders: the one
// chosen in the search is loaded, its own free pieces make its packing
// list, and it takes the mark; the other keeps its pieces and no mark.
TEST_P(ChkChiuseTest, OfAnOrderKeptUnderBothSpellingsTheOneChosenIsMarked)
{
    struct Caso {
        const char *scelta, *pezza; // the spelling chosen, its one free piece
    };
    QList<PezzaLibera> viste;
    agganciDocumenti().anteprimaPackingList = [&](const QString &, const QString &, const QList<PezzaLibera> &p) {
        viste = p;
        return std::optional(chkChiuseDocumento(QStringLiteral("PL")));
    };
    // "Altra" opens the report form on the order chosen, never on its twin.
    QString richiesta;
    FormRegistry::instance().registerForm(QStringLiteral("FrmStampeDispo"), [&](const QString &argomento) {
        richiesta = argomento;
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    const auto via = qScopeGuard([] { FormRegistry::instance().unregister(QStringLiteral("FrmStampeDispo")); });
    for (const Caso c : {Caso{"2600013", "1"}, Caso{"2600013 ", "2"}}) {
        const QString scelto = QString::fromLatin1(c.scelta);
        const QString altro = scelto.endsWith(u' ') ? scelto.trimmed() : scelto + u' ';
        SCOPED_TRACE(c.scelta);
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ02_PEZZE")));
        chiusa(QStringLiteral("2600013"), DbValue(QDate(2026, 3, 1)));
        chiusa(QStringLiteral("2600013 "), DbValue(QDate(2026, 3, 1)));
        pezza(QStringLiteral("2600013"), 1, Amount(0));
        pezza(QStringLiteral("2600013 "), 2, Amount(0));
        dialoghi.scegli(scelto);
        FrmChkChiuse form;
        rpt::RecordingSink sink(true);
        form.setUscita(&sink);
        ASSERT_TRUE(form.cmdTrova_Click());
        viste.clear();
        prompt.answer(Answer::No);
        form.cmdMostraPKL_Click();
        ASSERT_EQ(viste.size(), 1);
        EXPECT_EQ(viste[0].pezza, QString::fromLatin1(c.pezza));
        richiesta.clear();
        form.CmdStampe_Click(0);
        EXPECT_EQ(leggiArgomento(richiesta, QStringLiteral("dispo")), scelto);
        form.cmdOK_Click(0);
        EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), scelto)), QStringLiteral("V"));
        EXPECT_TRUE(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), altro)).isEmpty());
    }
}

// The work sheet mailed with an order: its own row and test results. An
// order kept under both spellings of its number is two orders, each with
// its sheet; one stored with the blank alone is found by the number typed,
// and its results under either spelling are its own.
// Both spellings of an order in one multiple selection are two orders:
// each row loads and marks its own.
TEST_P(ChkChiuseTest, AMultipleSelectionOfBothSpellingsMarksEachOrder)
{
    chiusa(QStringLiteral("2600017"), DbValue(QDate(2026, 3, 1)));
    chiusa(QStringLiteral("2600017 "), DbValue(QDate(2026, 3, 1)));
    dialoghi.scegli(
        ScriptedDialogs::SceltaRicerca{{}, {}, {}, {QStringLiteral("2600017 "), QStringLiteral("2600017")}});
    FrmChkChiuse form;
    ASSERT_TRUE(form.cmdTrova_Click());
    EXPECT_EQ(form.ListDispo->topLevelItem(0)->text(0), QStringLiteral("2600017"));
    form.cmdOK_Click(0); // row 1, the order stored with the blank
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600017 "))), QStringLiteral("V"));
    EXPECT_TRUE(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600017"))).isEmpty());
    form.cmdOK_Click(0); // row 2
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600017"))), QStringLiteral("V"));
}

TEST_P(ChkChiuseTest, TheWorkSheetIsTheOrdersOwnRowAndResults)
{
    chiusa(QStringLiteral("2600015"), DbValue(QDate(2026, 3, 1)));
    chiusa(QStringLiteral("2600015 "), DbValue(QDate(2026, 3, 1)));
    chiusa(QStringLiteral("2600016 "), DbValue(QDate(2026, 3, 1)));
    for (const char *n : {"2600015", "2600015 ", "2600016"})
        scrivi(QStringLiteral("KQ17_TABPROVE"), {{QStringLiteral("KQ17_COD_NUM_KQ01"), QString::fromLatin1(n)}});
    struct Caso {
        const char *chiave;
        QStringList righe; // each row's order and test result, as stored
    };
    const Caso casi[] = {
        {"2600015", {"2600015|2600015"}},
        {"2600015 ", {"2600015 |2600015 "}},
        {"2600016", {"2600016 |2600016"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        Query q(conn());
        ASSERT_TRUE(q.exec(ArchivioDispo::sqlSchedaLavorazione(),
                           ArchivioDispo::parametriSchedaLavorazione(QString::fromLatin1(c.chiave))))
            << q.lastError().toStdString();
        QStringList righe;
        while (q.next())
            righe << q.value(QStringLiteral("KQ01_COD_NUMERO_KQ02")).text() + u'|'
                         + q.value(QStringLiteral("KQ17_COD_NUM_KQ01")).text();
        EXPECT_EQ(righe, c.righe);
    }
}

TEST_P(ChkChiuseTest, DocumentsArePdfFilesOfTheJobAttachedOnceAndTheProvisionalPackingListOnlyOnYes)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    pezza(QStringLiteral("2600001"), 1, Amount(0));
    pezza(QStringLiteral("2600001"), 2, DbValue()); // a missing packing list is not free
    scrivi(QStringLiteral("KQ12_CLINORM"), {{QStringLiteral("KQ12_CODCLI_KQ01"), Amount(1001)},
                                            {QStringLiteral("KQ12_MAIL1"), QStringLiteral("pl@cliente.it")},
                                            {QStringLiteral("KQ12_MAIL3"), QStringLiteral("qualita@cliente.it")}});
    int registrate = 0;
    QList<PezzaLibera> viste;
    AgganciDocumenti &a = agganciDocumenti();
    a.anteprimaPackingList = [&](const QString &, const QString &cliente, const QList<PezzaLibera> &p) {
        EXPECT_EQ(cliente, QStringLiteral("1001"));
        viste = p;
        return std::optional(chkChiuseDocumento(QStringLiteral("PL")));
    };
    a.registraPackingList = [&](const QString &, const QString &, const QList<PezzaLibera> &) {
        ++registrate;
        return true;
    };
    a.schedaDifetti = [](const QString &codice, const QString &, QString *) {
        return std::optional(chkChiuseDocumento(codice));
    };
    rpt::RecordingSink sink(true);
    dialoghi.scegli(QStringLiteral("2600001"));
    FrmChkChiuse form;
    form.setUscita(&sink);
    ASSERT_TRUE(form.cmdTrova_Click());
    EXPECT_TRUE(form.chkCosaSped[0]->isEnabled());
    EXPECT_TRUE(form.cmdMostraPKL->isEnabled());
    EXPECT_FALSE(form.cmdVerificaSchedaLav->isEnabled()); // no work-sheet layout yet

    prompt.answer(Answer::No);
    form.cmdMostraPKL_Click();
    ASSERT_EQ(viste.size(), 1);
    EXPECT_EQ(viste[0].pezza, QStringLiteral("1"));
    EXPECT_FALSE(form.chkCosaSped[0]->isChecked());
    EXPECT_EQ(registrate, 0);
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("Spedizione Packing List"));
    prompt.answer(Answer::Yes);
    form.cmdMostraPKL_Click();
    EXPECT_TRUE(form.chkCosaSped[0]->isChecked());
    EXPECT_EQ(registrate, 1);
    EXPECT_EQ(sink.kinds(), (QStringList{QStringLiteral("pdf"), QStringLiteral("preview"), QStringLiteral("pdf"),
                                         QStringLiteral("preview")}));
    const QString pl = sink.calls[0].path;
    EXPECT_TRUE(pl.endsWith(QStringLiteral("/PackingList_2600001.pdf")));
    EXPECT_FALSE(pl.startsWith(QStringLiteral("c:"), Qt::CaseInsensitive));

    form.CmdStampe_Click(1);
    form.CmdStampe_Click(1); // twice: listed once
    form.CmdStampe_Click(2);
    const QStringList allegati = form.allegatiDaInviare();
    ASSERT_EQ(allegati.size(), 3);
    EXPECT_TRUE(allegati[0].endsWith(QStringLiteral("/dife1.pdf")));
    EXPECT_TRUE(allegati[1].endsWith(QStringLiteral("/dife2.pdf")));
    EXPECT_EQ(allegati[2], pl);
    for (const QString &f : allegati)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_EQ(form.txtAttach->text(), allegati.mid(0, 2).join(u';'));

    // Without "Invia mail" the sheet is only shown.
    form.chkmail->setChecked(false);
    sink.calls.clear();
    form.CmdStampe_Click(1);
    EXPECT_EQ(sink.kinds(), QStringList{QStringLiteral("preview")});

    // Passing over empties the list and the boxes.
    form.cmdOK_Click(1);
    EXPECT_TRUE(form.txtAttach->text().isEmpty());
    EXPECT_TRUE(form.documenti.allegati().isEmpty());
}

// A customer without a packing-list address: the box stays disabled, yet
// the preview runs and a Yes ticks it, so the list goes with the mail.
TEST_P(ChkChiuseTest, WithoutAPackingListAddressThePreviewStillTicksTheBox)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    pezza(QStringLiteral("2600001"), 1, Amount(0));
    scrivi(QStringLiteral("KQ12_CLINORM"), {{QStringLiteral("KQ12_CODCLI_KQ01"), Amount(1001)},
                                            {QStringLiteral("KQ12_MAIL1"), QStringLiteral("  ")},
                                            {QStringLiteral("KQ12_MAIL3"), QStringLiteral("qualita@cliente.it")}});
    AgganciDocumenti &a = agganciDocumenti();
    a.anteprimaPackingList = [](const QString &, const QString &, const QList<PezzaLibera> &) {
        return std::optional(chkChiuseDocumento(QStringLiteral("PL")));
    };
    a.registraPackingList = [](const QString &, const QString &, const QList<PezzaLibera> &) { return true; };
    rpt::RecordingSink sink(true);
    dialoghi.scegli(QStringLiteral("2600001"));
    FrmChkChiuse form;
    form.setUscita(&sink);
    ASSERT_TRUE(form.cmdTrova_Click());
    EXPECT_FALSE(form.chkCosaSped[0]->isEnabled());
    EXPECT_TRUE(form.chkCosaSped[2]->isEnabled());
    EXPECT_TRUE(form.cmdMostraPKL->isEnabled());
    prompt.answer(Answer::Yes);
    form.cmdMostraPKL_Click();
    EXPECT_TRUE(form.chkCosaSped[0]->isChecked());
    const QStringList allegati = form.allegatiDaInviare();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_TRUE(allegati[0].endsWith(QStringLiteral("/PackingList_2600001.pdf")));
}

// A read that fails is said: the work order left empty would read as none,
// the addresses and prints left empty as a customer who wants no mail.
TEST_P(ChkChiuseTest, AReadThatFailsIsSaid)
{
    const struct {
        const char *tabella;
        const char *messaggio;
        bool trovata;
    } casi[] = {
        {"KQ12_CLINORM", "Lettura dei parametri del cliente 1001 non riuscita", true},
        {"KQ01_SCHEDE", "Lettura della disposizione 2600001 non riuscita", false},
        // The name would go into the mail as an empty recipient's name.
        {"CG16_ANAGGEN", "Lettura del nome del cliente 1001 non riuscita", true},
    };
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '1001'")));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        const QString tabella = QString::fromLatin1(c.tabella);
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("ALTER TABLE %1 RENAME TO ALTROVE").arg(tabella)));
        dialoghi.scegli(QStringLiteral("2600001"));
        FrmChkChiuse form;
        const bool trovata = form.cmdTrova_Click();
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("ALTER TABLE ALTROVE RENAME TO %1").arg(tabella)));
        EXPECT_EQ(trovata, c.trovata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(QString::fromLatin1(c.messaggio)))
            << prompt.lastMessage().toStdString();
        EXPECT_FALSE(form.chkCosaSped[0]->isEnabled());
        EXPECT_FALSE(form.chkCosaSped[1]->isEnabled());
    }
}

TEST_P(ChkChiuseTest, AFailedExportIsSaidAndNothingIsAttachedAndTheJobFolderGoesWithTheForm)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    agganciDocumenti().schedaDifetti = [](const QString &codice, const QString &, QString *) {
        return std::optional(chkChiuseDocumento(codice));
    };
    rpt::RecordingSink sink(false); // writes no file
    dialoghi.scegli(QStringLiteral("2600001"));
    QString cartella;
    {
        FrmChkChiuse form;
        form.setUscita(&sink);
        ASSERT_TRUE(form.cmdTrova_Click());
        form.CmdStampe_Click(1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(QStringLiteral("Impossibile scrivere il documento PDF")));
        EXPECT_TRUE(form.allegatiDaInviare().isEmpty());
        EXPECT_TRUE(form.txtAttach->text().isEmpty());
        cartella = QFileInfo(form.documenti.percorso(TipoDocumento::Dife1, {})).path();
        EXPECT_TRUE(QFileInfo(cartella).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(cartella));
}

// The job's files keep to the job's folder whatever the number holds, under
// the names the mail of the job uses.
TEST(ChkChiuseDocumenti, EachDocumentHasItsFileInTheJobsFolder)
{
    const struct {
        TipoDocumento tipo;
        const char *numero, *nome;
    } casi[] = {
        {TipoDocumento::PackingList, " 2600001 ", "PackingList_2600001.pdf"},
        {TipoDocumento::SchedaProve, "2600001A", "SchedaProve_2600001A.pdf"},
        {TipoDocumento::Dife1, "2600001", "dife1.pdf"},
        {TipoDocumento::Dife2, "2600001", "dife2.pdf"},
        {TipoDocumento::PackingList, "26/001", "PackingList_26_001.pdf"},
        {TipoDocumento::SchedaProve, "../26 001", "SchedaProve____26_001.pdf"},
    };
    DocumentiChiusura documenti;
    ASSERT_FALSE(documenti.cartella().isEmpty());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(documenti.percorso(c.tipo, QString::fromLatin1(c.numero)),
                  QDir(documenti.cartella()).filePath(QString::fromLatin1(c.nome)));
    }
}

TEST_P(ChkChiuseTest, TheFormDoesNotOpenWhenTheSearchIsCancelled)
{
    registerWorkordersCiclo();
    EXPECT_EQ(FormRegistry::instance().create(QStringLiteral("FrmChkChiuse")), nullptr);
    EXPECT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, QStringLiteral("Verifica disposizioni chiuse"));
}

TEST_P(ChkChiuseTest, NoFreePieceIsSaidAndNothingIsBuilt)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    pezza(QStringLiteral("2600001"), 1, Amount(3));
    // A piece whose packing-list link is missing is not a free piece either.
    pezza(QStringLiteral("2600001"), 2, DbValue());
    int anteprime = 0;
    agganciDocumenti().anteprimaPackingList = [&](const QString &, const QString &, const QList<PezzaLibera> &) {
        ++anteprime;
        return std::optional<rpt::Document>();
    };
    dialoghi.scegli(QStringLiteral("2600001"));
    FrmChkChiuse form;
    ASSERT_TRUE(form.cmdTrova_Click());
    form.cmdMostraPKL_Click();
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("Nessuna pezza disponibile nelle disposizioni selezionate"));
    EXPECT_EQ(anteprime, 0);
}

// The piece column follows [Zerirad] IdPezza: unread, it would give the
// progressive where the mill lists its piece numbers.
TEST_P(ChkChiuseTest, AWorkplaceSettingsFileThatCannotBeReadBuildsNoPackingList)
{
    chiusa(QStringLiteral("2600001"), DbValue(QDate(2026, 3, 1)));
    pezza(QStringLiteral("2600001"), 1, Amount(0), {}, Amount(77));
    QList<PezzaLibera> viste;
    int anteprime = 0;
    agganciDocumenti().anteprimaPackingList = [&](const QString &, const QString &, const QList<PezzaLibera> &p) {
        ++anteprime;
        viste = p;
        return std::optional(chkChiuseDocumento(QStringLiteral("PL")));
    };
    agganciDocumenti().registraPackingList = [](const QString &, const QString &, const QList<PezzaLibera> &) {
        return true;
    };
    const struct {
        const char *caso;
        bool illeggibile;
        const char *pezza;
        const char *messaggio;
    } casi[] = {
        {"the file reads", false, "77", "Spedizione Packing List"},
        {"the file stands but cannot be read", true, nullptr,
         "Lettura delle impostazioni della postazione (zerirad.ini, [Zerirad] IdPezza) non riuscita: nessuna "
         "anteprima del packing list."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QFile::remove(m_folder->file(QStringLiteral("zerirad.ini")));
        if (c.illeggibile)
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(QStringLiteral("zerirad.ini")));
        else
            ASSERT_TRUE(ScriviIni(pathZeriradIni(), QStringLiteral("Zerirad"), QStringLiteral("IdPezza"),
                                  QStringLiteral("Generale")));
        anteprime = 0;
        viste.clear();
        rpt::RecordingSink sink(true);
        dialoghi.scegli(QStringLiteral("2600001"));
        FrmChkChiuse form;
        form.setUscita(&sink);
        ASSERT_TRUE(form.cmdTrova_Click());
        prompt.answer(Answer::No);
        form.cmdMostraPKL_Click();
        QDir(m_folder->path()).rmdir(QStringLiteral("zerirad.ini"));
        if (c.pezza) {
            EXPECT_EQ(anteprime, 1);
            ASSERT_EQ(viste.size(), 1);
            EXPECT_EQ(viste[0].pezza, QString::fromLatin1(c.pezza));
            EXPECT_EQ(prompt.shown.last().title, QString::fromLatin1(c.messaggio));
        } else {
            EXPECT_EQ(anteprime, 0);
            EXPECT_TRUE(sink.calls.empty());
            EXPECT_FALSE(form.chkCosaSped[0]->isChecked());
            EXPECT_TRUE(form.lblATTENDERE->isHidden());
            EXPECT_EQ(prompt.lastMessage(), QString::fromLatin1(c.messaggio));
        }
    }
}

TZ_INSTANTIATE_DB_TEST(ChkChiuseTest);

} // namespace
} // namespace tz
