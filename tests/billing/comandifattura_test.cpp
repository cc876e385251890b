// The invoicing window's buttons reach their routines: the preview fills the
// list and keeps the selection, the print runs its layout on the same rows,
// and the piece views and the forced marking work on the kept selection.
#include "billing/frmfattura.h"
#include "platform/ui/prompt.h"
#include "fatturazionedati.h"
#include "platform/report/outputsink.h"
#include "platform/report/document.h"
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "reports/lists/registrazione.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTreeWidget>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class ComandiFatturaTest : public FatturazioneDbTest {
protected:
    void SetUp() override
    {
        FatturazioneDbTest::SetUp();
        globals().TipoGestionale = u"Gamma"_s;
        fdCliente(1005, u"ALFA"_s);
        fdBolla(u"7"_s, QDate(2024, 3, 15));
        fdLista(1, u"7"_s, QDate(2024, 3, 15));
        fdDispo(u"24000001"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, *Amount::fromDecimalString(u"0.50"_s)}});
        fdPezza(u"24000001"_s, 1, u"100.0"_s, 1);
        fdPezza(u"24000001"_s, 2, u"50.5"_s, 1);
        reports::setLauncherSink(&m_sink);
    }
    void TearDown() override
    {
        reports::setLauncherSink(nullptr);
        if (frmFattura *f = frmFattura::aperta())
            delete f;
        globals().TipoGestionale.clear();
        globals().CodiceDitta = 0;
        DbTest::TearDown();
    }
    frmFattura *apri()
    {
        frmFattura *f = frmFattura::istanza();
        ParametriFattura &p = f->parametri();
        const ParametriFattura d = fdParametri();
        p.txtCampo = d.txtCampo;
        p.txtWizard[0] = d.txtWizard[0];
        p.optStatoDispo = d.optStatoDispo;
        f->aggiorna();
        return f;
    }
    // The form after its preview, ready to register invoice 77.
    frmFattura *apriPerRegistrare()
    {
        frmFattura *f = apri();
        f->cmdInternav_Click(2);
        EXPECT_FALSE(f->lstDispo().isEmpty());
        ParametriFattura &p = f->parametri();
        p.txtContab[0] = u"31/03/2024"_s;
        p.txtContab[1] = u"77"_s;
        p.txtTipoGestionale = u"Gamma"_s;
        return f;
    }
    rpt::RecordingSink m_sink;
};

TEST_P(ComandiFatturaTest, PreviewPrintAndTheKeptSelection)
{
    frmFattura *f = apri();
    f->cmdInternav_Click(2);
    const LstDispo &l = f->lstDispo();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(tipoRigaDispo(l.last()), TipoRigaDispo::Fine);
    bool trovata = false;
    for (const RigaDispo &r : l)
        if (r[1].trimmed() == u"24000001"_s) {
            trovata = true;
            EXPECT_EQ(r[11], u"150,5"_s);
            EXPECT_EQ(r[13], u"75,25"_s);
        }
    EXPECT_TRUE(trovata);
    EXPECT_EQ(f->LstDispo->topLevelItemCount(), l.size());
    // Each value is drawn whole: the columns take their widest value.
    const QFontMetrics fm = f->LstDispo->fontMetrics();
    for (int r = 0; r < f->LstDispo->topLevelItemCount(); ++r)
        for (int c = 1; c < f->LstDispo->columnCount(); ++c) {
            const QString t = f->LstDispo->topLevelItem(r)->text(c);
            EXPECT_LE(fm.horizontalAdvance(t), f->LstDispo->header()->sectionSize(c)) << r << "/" << c << " " << t.toStdString();
        }
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_FALSE(f->parametri().selezionePezze.vuota());
    EXPECT_FALSE(f->parametri().txtSelezionePezzeWHERE.isEmpty());

    // "Stampa": the layout on the same selection, the list emptied.
    f->cmdInternav_Click(0);
    EXPECT_EQ(m_sink.kinds(), QStringList{u"preview"_s});
    EXPECT_TRUE(f->lstDispo().isEmpty());
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);

    // The forced marking writes on the kept selection, after its question.
    ScriptedPromptService prompt;
    f->parametri().txtDatiRegFatt[0] = u"55"_s;
    f->parametri().txtDatiRegFatt[1] = u"31/03/2024"_s;
    f->eseguiComando(u"cmdForzaVal"_s);
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(NullInIntero(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_FATNUM = 55"_s, {}, conn())),
              2);
}

TEST_P(ComandiFatturaTest, ThePiecesDetailPrintLeavesThePreviewAsItWas)
{
    frmFattura *f = apriPerRegistrare();
    const LstDispo lista = f->lstDispo();
    const QString selezione = f->parametri().txtSelezionePezzeWHERE;
    f->eseguiComando(u"cmdDettaglioFatturazione(0)"_s);
    EXPECT_EQ(m_sink.kinds(), QStringList{u"preview"_s});
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(f->lstDispo().size(), lista.size());
    EXPECT_EQ(f->LstDispo->topLevelItemCount(), lista.size());
    EXPECT_EQ(f->parametri().txtSelezionePezzeWHERE, selezione);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
}

// "Clienti a cui fatturare" hands the chosen pair to the guided frame: the
// customer first (which copies itself into "Fatturare a:"), then the row's
// customer to invoice, empty when the row has none; a cancelled list empties
// both.
TEST_P(ComandiFatturaTest, TheChosenCustomersGoIntoTheGuidedFrame)
{
    struct Caso {
        const char *nome;
        ScriptedDialogs::SceltaRicerca scelta;
        QString commit, fatturareA;
    };
    const Caso casi[] = {
        {"invoiced to another", {u"1005"_s, u"2001"_s, {}, {}}, u"1005"_s, u"2001"_s},
        {"no customer to invoice", {u"1005"_s, QString(), {}, {}}, u"1005"_s, QString()},
        {"customer to invoice Null", {u"1005"_s, std::nullopt, {}, {}}, u"1005"_s, QString()},
        {"cancelled", {QString(), QString(), {}, {}}, QString(), QString()},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialoghi;
        dialoghi.scegli(c.scelta);
        frmFattura *f = apri();
        f->parametri().txtWizard[1] = u"999"_s;
        f->parametri().txtWizard[2] = u"998"_s;
        f->eseguiComando(u"cmdCercaClienteFatturare"_s);
        EXPECT_EQ(dialoghi.ricerche.size(), 1);
        EXPECT_EQ(f->parametri().txtWizard[1], c.commit);
        EXPECT_EQ(f->parametri().txtWizard[2], c.fatturareA);
    }
}

TEST_P(ComandiFatturaTest, ADoubleClickOnThePreviewsGridOpensItsWorkOrder)
{
    frmFattura *f = apri();
    f->cmdInternav_Click(2);
    QAbstractItemModel *m = f->DataGrid1->model();
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->rowCount(), 0);
    QStringList aperte;
    f->apriScheda = [&](const QString &n) { aperte << n; };
    f->DataGrid1->setCurrentIndex(m->index(0, 0));
    f->DataGrid1_DblClick();
    EXPECT_EQ(aperte, QStringList{u"24000001"_s});
}

TEST_P(ComandiFatturaTest, TheControlPrintRefreshesTheLastInvoiceFirst)
{
    frmFattura *f = apri();
    f->parametri().txtContab[0] = u"31/03/2024"_s;
    f->parametri().txtContab[1] = u"77"_s;
    f->eseguiComando(u"cmdStampaTUTTO"_s);
    EXPECT_EQ(m_sink.kinds(), QStringList{u"preview"_s});
    // No invoice issued yet in the package: the proposal starts again at 1.
    EXPECT_EQ(f->parametri().txtContab[1], u"1"_s);
    EXPECT_TRUE(f->lstDispo().isEmpty());
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
}

// The control print lists every work order, delivered or not, but counts
// the pieces still to invoice under the form's piece query: while delivered
// pieces are required, a closed work order whose pieces have not left counts
// none and is marked. "Unico criterio" makes that query unticks "anche se
// non ancora consegnate" for the lines' figures, after the title has named it.
TEST_P(ComandiFatturaTest, TheControlPrintCountsPiecesByTheFormsPieceQuery)
{
    fdDispo(u"24000002"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, *Amount::fromDecimalString(u"0.50"_s)}});
    fdPezza(u"24000002"_s, 1, u"30.0"_s);
    struct Caso {
        const char *nome;
        bool unicoCriterio, nonConsegnate;
        const char *titolo;
    };
    const Caso casi[] = {
        {"consegnate", false, false, "Disposizioni da fatturare"},
        {"unico criterio", true, true, "Disposizioni da fatturare anche se non ancora consegnate"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        m_sink.calls.clear();
        frmFattura *f = apri();
        f->parametri().chkUnicoCriterioDDT = c.unicoCriterio;
        f->parametri().chkOpzNonCons = c.nonConsegnate;
        f->eseguiComando(u"cmdStampaTUTTO"_s);
        ASSERT_EQ(m_sink.kinds(), QStringList{u"preview"_s});
        const rpt::Document &d = *m_sink.last(u"preview"_s);
        EXPECT_EQ(rpt::texts(d, u"Titolo"_s).value(0), QString::fromLatin1(c.titolo));
        EXPECT_EQ(rpt::texts(d, u"KQ01_COD_NUMERO_KQ02"_s), (QStringList{u"24000001"_s, u"24000002"_s}));
        EXPECT_EQ(rpt::texts(d, u"NUMPEZ"_s), (QStringList{u"2"_s, u"0"_s}));
        // The undelivered 30 metres are in stock, not to invoice.
        EXPECT_EQ(rpt::texts(d, u"MTDAFATT"_s), (QStringList{u"150,5"_s, u"0,0"_s}));
        const auto bande = rpt::itemsOf(d, u"ShAlert"_s);
        ASSERT_EQ(bande.size(), 1u); // drawn on the second line only
        const auto numeri = rpt::itemsOf(d, u"KQ01_COD_NUMERO_KQ02"_s);
        ASSERT_EQ(numeri.size(), 2u);
        EXPECT_EQ(bande[0]->box.top, numeri[1]->box.top);
    }
}

TEST_P(ComandiFatturaTest, PieceViewsOfNoKeptSelection)
{
    frmFattura *f = apri();
    ScriptedPromptService prompt;
    f->eseguiComando(u"cmdVisPezze"_s);
    f->eseguiComando(u"cmdMetri"_s);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].title, u"Dati non visualizzabili"_s);
    EXPECT_EQ(prompt.shown[0].text, u"La visualizzazione è possibile impostando un criterio"_s);
    EXPECT_EQ(prompt.shown[1].title, u"Totale metri lordi delle pezze selezionate"_s);
    EXPECT_EQ(prompt.shown[1].text, u"0,0 metri"_s);
}

TEST_P(ComandiFatturaTest, TheMetresOfAnIssuedInvoiceAreToldOnce)
{
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 55, KQ02_FATDAT = ?"_s, {DbValue(QDate(2024, 3, 31))},
                          conn()));
    frmFattura *f = apri();
    ParametriFattura &p = f->parametri();
    p.txtDatiRegFatt[2] = u"55"_s;
    p.txtDatiRegFatt[3] = u"2024"_s;
    p.txtDatiRegFatt[6] = u"000"_s;
    ScriptedPromptService prompt;
    f->eseguiComando(u"cmdQuantiMetriQFat"_s);
    ASSERT_EQ(prompt.shown.size(), 1) << prompt.messages().join(u" | "_s).toStdString();
    EXPECT_EQ(prompt.shown[0].title, u"Totale metri lordi delle pezze selezionate"_s);
    EXPECT_EQ(prompt.shown[0].text, u"150,5 metri"_s);
}

TEST_P(ComandiFatturaTest, RegistrationMarksThePreviewsPieces)
{
    frmFattura *f = apriPerRegistrare();
    ScriptedPromptService prompt;
    f->eseguiComando(u"cmdRegistra"_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.first().text, u"Conferma registrazione fatture nel Gestionale ?"_s);
    EXPECT_EQ(NullInIntero(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_FATNUM = 77"_s, {}, conn())),
              2)
        << prompt.messages().join(u" | "_s).toStdString();
}

TEST_P(ComandiFatturaTest, RegistrationRefusesAPreviewWhosePiecesWereInvoicedSince)
{
    frmFattura *f = apriPerRegistrare();
    // Another workstation invoices a piece of the preview.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 76, KQ02_FATDAT = ? WHERE KQ02_COD_PROG = 2"_s,
                          {DbValue(QDate(2024, 3, 31))}, conn()));
    ScriptedPromptService prompt;
    f->eseguiComando(u"cmdRegistra"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"L'anteprima non è più aggiornata: "_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInIntero(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_FATNUM = 77"_s, {}, conn())),
              0);
}

TEST_P(ComandiFatturaTest, ABadDateStopsThePreviewWithItsMessage)
{
    frmFattura *f = apri();
    f->parametri().txtCampo[5] = u"31/13/2024"_s;
    ScriptedPromptService prompt;
    f->cmdInternav_Click(2);
    EXPECT_TRUE(f->lstDispo().isEmpty());
    EXPECT_TRUE(prompt.lastMessage().contains(u"data valida"_s)) << prompt.lastMessage().toStdString();
}

} // namespace

TZ_INSTANTIATE_DB_TEST(ComandiFatturaTest);

} // namespace tz::test
