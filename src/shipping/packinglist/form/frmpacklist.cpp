/*
 * Builds the packing-list dialog, fills it with its opening defaults and reacts to typing and to
 * the preset buttons. Options travel a round trip: raccogliControlli copies the widgets into m_c,
 * the logic changes m_c, and mostraControlli writes m_c back to the widgets. Handlers keep that
 * order, because whatever was not collected first is overwritten by the write-back. While the
 * write-back runs, m_inMostra silences the field handlers that its own setText calls set off.
 */
#include "shipping/packinglist/form/frmpacklist.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "reports/packinglist/parametripl.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "shipping/packinglist/stampa/presetpl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;
namespace rp = reports::packinglist;

namespace {

// The fields of the reprint search: each change runs it again.
constexpr int kFplFiltriRistampa[] = {3, 5, 6, 7, 10, 11, 12, 13};

} // namespace

// The pages are built first because the loop below can only connect the fields that m_campi holds
// by then. apertura follows the connections, so its writes do emit textChanged, and the flag
// raised in mostraControlli keeps them from starting searches or look-ups.
FrmPackList::FrmPackList(QWidget *parent, const QString &connection)
    : QDialog(parent), m_conn(connection), m_c(pl::ControlliPL::allApertura())
{
    setObjectName(u"FrmPackList"_s);
    setWindowTitle(u"TarnoZT    Gestione PackingList"_s);
    servizi.connessione = m_conn;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    TabSele = new QTabWidget(this);
    TabSele->setObjectName(u"TabSele"_s);
    root->addWidget(TabSele);
    TabSele->addTab(costruisciFiltri(), u"Filtri di base"_s);
    TabSele->addTab(costruisciDispo(), u"Seleziona disposizioni"_s);
    TabSele->addTab(costruisciPezze(), u"Seleziona pezze"_s);
    TabSele->addTab(costruisciRistampa(), u"Ristampa Packing List"_s);
    TabSele->addTab(costruisciManutenzione(), u"Manutenzione"_s);
    // Fires for tab changes made by code too, including the one mostraControlli makes, since
    // m_inMostra is not tested here.
    connect(TabSele, &QTabWidget::currentChanged, this, [this] { m_c.setTesto(u"lblultimo"_s, u"0"_s); });

    for (auto &[n, campo] : m_campi) {
        campo->installEventFilter(this);
        // The init-capture gives each lambda its own copy of the field number; a C++17 lambda
        // cannot capture the structured binding by name.
        connect(campo, &QLineEdit::textChanged, this, [this, n = n] { cambioCampo(n); });
    }
    apertura();

    // The form has no exit button: the window's close is its exit and asks
    // nothing. A list being composed (work orders or pieces ticked, notes
    // typed, not yet "Fine") is unsaved: Esc and the close then do nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setModifiche([this] {
        // Ticks and notes count as unsaved only while the work-order or piece tab is in front;
        // from the other tabs the form closes freely. Notes made of blanks alone do not count.
        if (TabSele->currentIndex() != 1 && TabSele->currentIndex() != 2)
            return false;
        for (const QTreeWidget *l : {LstDispo, lstpezze})
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                if (l->topLevelItem(i)->checkState(0) != Qt::Unchecked)
                    return true;
        return !TxtNote->text().trimmed().isEmpty();
    });
}

QLineEdit *FrmPackList::txtCampo(int n) const
{
    // Uses find because operator[] is not available on a const map and would insert a null entry
    // for an unknown number. Callers must expect nullptr for a number no field has.
    const auto it = m_campi.find(n);
    return it == m_campi.end() ? nullptr : it->second;
}

QCheckBox *FrmPackList::box(const QString &nome) const { return m_casellePerNome.value(nome.toLower()); }
QRadioButton *FrmPackList::opst(int indice) const { return m_opst.value(indice); }
QRadioButton *FrmPackList::opstb(int indice) const { return m_opstb.value(indice); }

// ---- The controls and the print options ---------------------------------------------

void FrmPackList::raccogliControlli()
{
    m_c.setTab(TabSele->currentIndex());
    // A box holds 0 clear, 1 ticked, 2 greyed.
    for (const auto &[nome, c] : m_caselle)
        m_c.setBox(nome, c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
    // checkedId gives -1 when no button of the group is ticked; the value is kept as it is, and
    // mostraControlli turns an id without a button back into an empty group.
    m_c.par.opst = m_grpOpst->checkedId();
    m_c.par.opstb = m_grpOpstb->checkedId();
    m_c.par.cmbLingua = {cmbLingua->currentIndex(), cmbLingua1->currentIndex()};
    m_c.par.cmbyarde = {cmbyarde->currentIndex(), cmbyarde1->currentIndex()};
    // Unlike the two groups above, no logo ticked is stored as 0, not -1.
    m_c.par.optTipoLogo = std::max(0, m_grpLogo->checkedId());
    m_c.par.ordine = {OpOrd2->isChecked() ? rp::OrdinePL::PerBagno : rp::OrdinePL::PerPezza,
                      OpOrd2B->isChecked() ? rp::OrdinePL::PerBagno : rp::OrdinePL::PerPezza};
    for (const auto &[n, campo] : m_campi)
        m_c.setCampo(n, campo->text());
    m_c.setTesto(u"TxtNote"_s, TxtNote->text());
    m_c.setTesto(u"TxtNotePezze"_s, TxtNotePezze->toPlainText());
    m_c.setTesto(u"txtPDFMail"_s, txtPDFMail->text());
    m_c.setTesto(u"txtPdfPortale"_s, txtPdfPortale->text());
    m_c.setTesto(u"pdfalt"_s, pdfalt->text());
}

void FrmPackList::mostraControlli()
{
    // Raised for the whole write-back, as setText emits textChanged at once: without it, writing
    // field 0 would load the customer's preset again and each changed filter would run the reprint
    // search. There must be no return before the flag is lowered at the end.
    m_inMostra = true;
    for (const auto &[nome, c] : m_caselle) {
        const int stato = m_c.box(nome);
        // Three states are allowed only while the stored value is 2, so a box shown as 0 or 1 goes
        // on toggling between clear and ticked when clicked.
        c->setTristate(stato == 2);
        c->setCheckState(stato == 2 ? Qt::PartiallyChecked : stato == 1 ? Qt::Checked : Qt::Unchecked);
    }
    auto seleziona = [](QButtonGroup *g, int id) {
        if (QAbstractButton *b = g->button(id)) {
            b->setChecked(true);
        } else if (QAbstractButton *s = g->checkedButton()) {
            // An exclusive group refuses to untick its checked button, so exclusivity is lifted
            // for that one call.
            g->setExclusive(false);
            s->setChecked(false);
            g->setExclusive(true);
        }
    };
    seleziona(m_grpOpst, m_c.opst());
    seleziona(m_grpOpstb, m_c.opstb());
    seleziona(m_grpLogo, m_c.par.optTipoLogo);
    cmbLingua->setCurrentIndex(m_c.par.cmbLingua.nuova);
    cmbLingua1->setCurrentIndex(m_c.par.cmbLingua.ristampa);
    cmbyarde->setCurrentIndex(m_c.par.cmbyarde.nuova);
    cmbyarde1->setCurrentIndex(m_c.par.cmbyarde.ristampa);
    (m_c.par.ordine.nuova == rp::OrdinePL::PerBagno ? OpOrd2 : OpOrd)->setChecked(true);
    (m_c.par.ordine.ristampa == rp::OrdinePL::PerBagno ? OpOrd2B : opOrdB)->setChecked(true);
    // Writes only a text that differs, because setText moves the cursor to the end. Typing 5
    // inside "12" gives "152" and passes through here at that keystroke; rewriting the same text
    // would throw the cursor from after the 5 to after the 2.
    auto testo = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            e->setText(t);
    };
    for (const auto &[n, campo] : m_campi)
        testo(campo, m_c.campo(n));
    testo(TxtNote, m_c.testo(u"TxtNote"_s));
    testo(txtPDFMail, m_c.testo(u"txtPDFMail"_s));
    testo(txtPdfPortale, m_c.testo(u"txtPdfPortale"_s));
    if (TxtNotePezze->toPlainText() != m_c.testo(u"TxtNotePezze"_s))
        TxtNotePezze->setPlainText(m_c.testo(u"TxtNotePezze"_s));
    pdfalt->setText(m_c.testo(u"pdfalt"_s));
    // A stored tab outside the existing pages leaves the current page in front.
    if (TabSele->currentIndex() != m_c.tab() && m_c.tab() >= 0 && m_c.tab() < TabSele->count())
        TabSele->setCurrentIndex(m_c.tab());
    m_inMostra = false;
}

// ---- Opening ------------------------------------------------------------------------

void FrmPackList::apertura()
{
    TabSele->setCurrentIndex(0);
    m_imp = pl::ImpostazioniFormPL::leggi();
    m_c.mostra(u"CmdRicCli"_s, !m_imp.noAna);
    m_c.mostra(u"cmdTesmiraDorva"_s, !m_imp.idPezzaGenerale);
    m_c.mostra(u"cmdManutenzione"_s, m_imp.vantora);
    chkNonStamp->setChecked(m_imp.nonChiuse);
    m_c.mostra(u"chkdat"_s, m_imp.retro);
    m_c.setTesto(u"lblEva"_s, m_imp.evaNonChiuse ? u"S"_s : u"N"_s);
    m_c.setTesto(u"pdfalt"_s, {});
    pl::MostraTipiStampaPL(m_c);
    m_c.par.cmbLingua = {0, 0};
    m_c.par.cmbyarde = {0, 0};
    const QString anno = QString::number(QDate::currentDate().year());
    const QString oggi = NullInTesto(DbValue(QDate::currentDate()));
    m_c.setCampo(8, anno);
    m_c.setCampo(22, anno);
    m_c.setCampo(17, oggi);
    m_c.setCampo(73, oggi);
    for (const char *n : {"chkLPIMB", "chkLPIMBb", "frmPLIMB", "frmPLIMBb"})
        m_c.mostra(QString::fromLatin1(n), m_imp.plimb);
    m_c.mostra(u"chkVarnelli"_s, m_imp.varnelli);
    m_c.mostra(u"chkVarnelliB"_s, m_imp.varnelli);

    // The mostra calls above change only m_c; this loop carries them to the widgets and so has to
    // come after them. Code that reveals a control later, such as showEvent, must also call show()
    // on the widget.
    for (auto it = m_visibili.cbegin(); it != m_visibili.cend(); ++it)
        it.value()->setVisible(m_c.visibile(it.key()));
    disponiTipi(false);
    disponiTipi(true);
    mostraControlli();

    // Opened all the same, with what the missing keys give: the clerk hears
    // why the workstation's controls and print types are not there.
    if (!m_imp.illeggibili.isEmpty())
        msgBox(u"Errore nell'apertura del modulo packing list. (impossibile leggere %1: il modulo si apre con le "
               "impostazioni predefinite)"_s.arg(m_imp.illeggibili.join(u", "_s)),
               Buttons::Ok, Icon::Warning, u"Errore"_s);

    // The pieces of this workstation's drafts, and of drafts left from an
    // earlier day, are free again.
    if (!pulisciBozze(m_conn.isEmpty() ? mainConnection() : m_conn, postazionePL(), false))
        msgBox(u"Errore nell'apertura del modulo packing list. (impossibile liberare le pezze delle liste provvisorie)"_s,
               Buttons::Ok, Icon::Warning, u"Errore"_s);
}

void FrmPackList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_imp.vantora) {
        m_c.mostra(u"cmdVantora"_s);
        cmdVantora->show();
    }
}

// ---- Fields -------------------------------------------------------------------------

void FrmPackList::cambioCampo(int n)
{
    // Changes written by mostraControlli stop here; only edits made outside it go on.
    if (m_inMostra)
        return;
    if (n == 0) {
        cambioCliente();
        return;
    }
    if (std::find(std::begin(kFplFiltriRistampa), std::end(kFplFiltriRistampa), n) != std::end(kFplFiltriRistampa)) {
        cercaRistampa();
        return;
    }
    // The button appears once field 4 reads as a positive number: "0012" gives 12 and reveals it,
    // "AB" gives 0 and does not. Clearing the field does not hide it again here.
    if (n == 4 && m_imp.vantora && pl::codiceClientePL(txtCampo(4)->text()) > 0) {
        m_c.mostra(u"cmdVantora"_s);
        cmdVantora->show();
    }
}

void FrmPackList::cambioCliente()
{
    // With a blank code, or with the look-up switched off, the name and the options stay as they
    // were, and no preset is loaded either.
    const QString codice = txtCampo(0)->text();
    if (codice.trimmed().isEmpty() || m_imp.noAna)
        return;
    // Only a failed query leaves the old name standing; an unknown code comes back as a text of
    // its own and is shown. The preset is loaded in both cases.
    if (const auto nome = pl::descrizioneClientePL(m_conn.isEmpty() ? mainConnection() : m_conn,
                                                   globals().CodiceDitta, codice))
        lbldescli->setText(*nome);
    // At every keystroke: a preset that cannot be read leaves the options
    // without a word, as the name label is left.
    raccogliControlli();
    // Must follow raccogliControlli: m_c would otherwise still hold the code from before this
    // keystroke, and mostraControlli would put it back over what was just typed. Index 0 is the
    // preset that the first button loads.
    pl::caricaPresetPL(m_c, pl::TabPreset::NuovaLista, 0, m_conn);
    mostraControlli();
}

namespace {

// A button pressed over a preset that cannot be read: the clerk would print
// with the options there were, believing them the customer's.
void fplPresetNonLetto(const QString &errore, int indice, const QString &cliente)
{
    // The preset number is shown from 1, so index 0 reads as preset 1. Customer and error go in
    // through one arg call, so a "%3" typed in the customer field is not taken for a placeholder.
    if (!errore.isEmpty())
        msgBox(u"Lettura del preset %1 del cliente %2 non riuscita: le opzioni di stampa non sono cambiate. (%3)"_s
                   .arg(indice + 1)
                   .arg(cliente.trimmed(), errore),
               Buttons::Ok, Icon::Warning);
}

} // namespace

// The message comes last, when the widgets already show the resulting options; an empty errore
// means there is nothing to report.
void FrmPackList::ImpPL_Click(int indice)
{
    raccogliControlli();
    QString errore;
    pl::caricaPresetPL(m_c, pl::TabPreset::NuovaLista, indice, m_conn, &errore);
    mostraControlli();
    fplPresetNonLetto(errore, indice, m_c.campo(0));
}

// Same steps for the reprint side, whose customer is in field 3 instead of field 0.
void FrmPackList::ImpPLb_Click(int indice)
{
    raccogliControlli();
    QString errore;
    pl::caricaPresetPL(m_c, pl::TabPreset::Ristampa, indice, m_conn, &errore);
    mostraControlli();
    fplPresetNonLetto(errore, indice, m_c.campo(3));
}

// Repaints every field, so the one that had the focus before loses its highlight without being
// remembered. Read-only is tested first: such a field stays grey even with the focus. nullptr
// highlights none.
void FrmPackList::coloraCampi(QLineEdit *conFuoco)
{
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (const auto &[n, campo] : m_campi) {
        QPalette p = campo->palette();
        p.setColor(QPalette::Base, campo->isReadOnly() ? QColor(224, 224, 224)
                                   : campo == conFuoco ? QColor(253, 245, 174)
                                                       : base);
        campo->setPalette(p);
    }
}

// Only watches focus changes and passes every event on, so the fields behave as usual. Moving
// between two fields repaints twice: the FocusOut clears the highlight, then the FocusIn sets it
// on the new field.
bool FrmPackList::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *campo = qobject_cast<QLineEdit *>(o);
        if (campo)
            coloraCampi(e->type() == QEvent::FocusIn ? campo : nullptr);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tz
