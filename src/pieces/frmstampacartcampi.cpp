// The office piece form's fields and their save: the invoice boxes, the
// focus colours and keys of the fields, the fields' view for their rules,
// the unsaved edits, the save and the unblocking of the piece shown, and the
// test frame's button.
#include "frmstampacart.h"

#include "core/convert.h"
#include "core/frmselezionadata.h"
#include "core/versionepezza.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tz::pieces {

using namespace Qt::StringLiterals;

// ------------------------------------------------------------ invoice boxes

void FrmStampaCart::txtFTdata_DblClick()
{
    // The invoice boxes ask in plain Yes / No boxes.
    if (msgBox(u"Sei sicuro di voler modificare la data fattura?"_s, Buttons::YesNo) != Answer::Yes)
        return;
    const QString scelta = frmSelezionaData::CercaStr(txtFTdata->text());
    const QDate d = QDate::fromString(scelta.trimmed(), u"dd/MM/yyyy"_s);
    // No day chosen on an empty box: the box stays empty.
    if (d.isValid())
        txtFTdata->setText(d.toString(u"dd/MM/yyyy"_s));
}

void FrmStampaCart::txtFTnum_DblClick()
{
    if (msgBox(u"Sei sicuro di voler modificare il numero di fattura?"_s, Buttons::YesNo) != Answer::Yes)
        return;
    const std::optional<QString> numero = PromptService::current().input(u"Inserisci il nuovo numero"_s);
    txtFTnum->setText(numero.value_or(QString()));
}

void FrmStampaCart::txtCampo_GotFocus(int indice)
{
    const QColor finestra = palette().color(QPalette::Base);
    for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it) {
        const std::optional<QColor> c = CampiPezzaUfficio::colore(it.value()->isReadOnly(), it.key() == indice);
        QPalette p = it.value()->palette();
        p.setColor(QPalette::Base, c.value_or(finestra));
        it.value()->setPalette(p);
    }
}

bool FrmStampaCart::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it)
            if (it.value() == o) {
                txtCampo_GotFocus(it.key());
                break;
            }
    }
    // A message or a dialog over the form leaves no field.
    if (e->type() == QEvent::FocusOut && focoTraCampi(e)) {
        for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it)
            if (it.value() == o) {
                txtCampo_LostFocus(it.key());
                break;
            }
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == txtFTdata) {
            txtFTdata_DblClick();
            return true;
        }
        if (o == txtFTnum) {
            txtFTnum_DblClick();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && o == txtCampo(116)
        && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(e)->key() == Qt::Key_Enter)) {
        lstDispo->addItem(txtCampo(116)->text());
        txtCampo(116)->clear();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------------ fields and save

const QHash<QString, DbValue> &FrmStampaCart::schedaDellaPezza() const
{
    return m_dispoPezza.altra ? m_dispoPezza.righe.scheda : m_dispo.scheda;
}

const QHash<QString, DbValue> &FrmStampaCart::normaDellaPezza() const
{
    return m_dispoPezza.altra ? m_dispoPezza.righe.rigaNorma : m_dispo.rigaNorma;
}

VistaCampiUfficio FrmStampaCart::vistaCampi()
{
    VistaCampiUfficio v;
    v.testo = [this](int i) {
        const QLineEdit *e = txtCampo(i);
        return e ? e->text() : QString();
    };
    v.imposta = [this](int i, const QString &t) {
        if (QLineEdit *e = txtCampo(i))
            e->setText(t);
        const QString col = colonnaCampoPezza(i);
        if (!col.isEmpty() && !(i == 54 && m_gestoreCampi && m_gestoreCampi->puntiStaccati()))
            m_record.insert(col.toUpper(), DbValue(t));
    };
    v.colonnaPezza = [this](const QString &c) { return m_record.value(c.toUpper()); };
    v.impostaColonnaPezza = [this](const QString &c, const DbValue &valore) {
        m_record.insert(c.toUpper(), valore);
        for (const CampoPezza &cp : campiPezza())
            if (QString::fromLatin1(cp.colonna).compare(c, Qt::CaseInsensitive) == 0)
                if (QLineEdit *e = txtCampo(cp.indice))
                    e->setText(NullInTesto(valore));
    };
    v.colonnaDispo = [this](const QString &c) { return schedaDellaPezza().value(c.toUpper()); };
    v.colonnaNorma = [this](const QString &c) { return normaDellaPezza().value(c.toUpper()); };
    v.descrizioneCliente = [this](const QString &t) { lbldescli->setText(t); };
    v.nota = [this](const QString &t) { lblnote->setText(t); };
    v.didascalie = [this](const DidascalieVoce &d) {
        const std::pair<int, QString> testi[] = {{151, d.dim},  {152, d.da},  {153, d.a},
                                                 {155, d.posDa}, {156, d.posA}, {154, d.bon}};
        for (const auto &[indice, testo] : testi)
            if (auto *lab = findChild<QLabel *>(u"lblCampo_%1"_s.arg(indice)))
                lab->setText(testo);
    };
    v.aggiungiDispo = [this](const QString &t) { lstDispo->addItem(t); };
    return v;
}

void FrmStampaCart::txtCampo_Change(int indice)
{
    if (m_caricando)
        return;
    const QString col = colonnaCampoPezza(indice);
    if (m_pezza.trovata && !col.isEmpty())
        m_record.insert(col.toUpper(), DbValue(txtCampo(indice)->text()));
    m_gestoreCampi->cambiato(indice);
}

void FrmStampaCart::txtCampo_LostFocus(int indice)
{
    m_gestoreCampi->valida(indice);
    const int fuoco = m_gestoreCampi->lascia(indice);
    if (fuoco != kUfficioFuocoNessuno)
        if (QLineEdit *e = txtCampo(fuoco))
            e->setFocus();
}

bool FrmStampaCart::modifichePendenti() const
{
    return pieces::modifichePendenti(m_pezza, pezzaMostrata());
}

PezzaMostrata FrmStampaCart::pezzaMostrata() const
{
    PezzaMostrata m;
    m.campo = [this](int indice) -> std::optional<CampoMostrato> {
        const QLineEdit *e = txtCampo(indice);
        if (!e)
            return std::nullopt;
        return CampoMostrato{e->text(), !e->isReadOnly()};
    };
    m.didascalia = [this](int indice) -> std::optional<QString> {
        if (auto *lab = findChild<QLabel *>(u"lblCampo_%1"_s.arg(indice)))
            return lab->text();
        return std::nullopt;
    };
    m.numeroFattura = txtFTnum->text();
    m.dataFattura = txtFTdata->text();
    m.accettata = chkaccettata->isChecked();
    m.puntiStaccati = m_gestoreCampi->puntiStaccati();
    m.sartena = m_imp.sartena();
    m.record = m_record;
    return m;
}

ContestoPezza FrmStampaCart::contestoPezza() const
{
    ContestoPezza c;
    c.connessione = contestoDi(m_pezza.dispo).connessione;
    c.dispo = m_pezza.dispo;
    c.progressivo = m_pezza.progressivo;
    c.numero = m_pezza.numero;
    c.senzaPotere = !m_imp.haPotere();
    c.versione = versionePezza(m_pezza.campo(colonnaVersionePezza()));
    c.caricata = m_pezza.riga;
    for (const CampoPezza &campo : campiPezza())
        if (auto *lab = findChild<QLabel *>(u"lblCampo_%1"_s.arg(campo.indice)); lab && !lab->text().trimmed().isEmpty())
            c.didascalie.insert(QString::fromLatin1(campo.colonna).toUpper(), lab->text().trimmed());
    c.didascalie.insert(u"KQ02_FATNUM"_s, u"Numero fattura"_s);
    c.didascalie.insert(u"KQ02_FATDAT"_s, u"Data fattura"_s);
    return c;
}

std::optional<RecordValues> FrmStampaCart::valoriDaSalvare(QString *errore) const
{
    return pieces::valoriDaSalvare(m_pezza, pezzaMostrata(), errore);
}

bool FrmStampaCart::cmdsalva_Click()
{
    if (!m_pezza.trovata || rifiutaDispoNonCaricata())
        return false;
    // Not by the commands that save first either.
    if (rifiutaPezzaFatturata())
        return false;
    if (rifiutaDispoPezzaIlleggibile()) {
        stato(u"Pezza non salvata"_s);
        return false;
    }
    // A refused save must not leave an earlier save's "Pezza salvata" on
    // the status line: the values stay as typed, unsaved.
    QString errore;
    const std::optional<RecordValues> valori = valoriDaSalvare(&errore);
    if (!valori) {
        stato(u"Pezza non salvata"_s);
        erroreSalvataggioPezza(contestoPezza(), errore);
        return false;
    }
    ContestoPezza ctx = contestoPezza();
    ctx.riportaDigitati = true;
    bool cambiata = false;
    if (!salvaPezza(ctx, *valori, chksosp->isChecked(), &cambiata)) {
        if (cambiata)
            riportaSullaPezzaRegistrata();
        stato(u"Pezza non salvata"_s);
        return false;
    }
    ricaricaDopoSalvataggio();
    aggiornaVoceSalvata();
    stato(u"Pezza salvata"_s);
    return true;
}

void FrmStampaCart::riportaSullaPezzaRegistrata()
{
    // What this user changed over the piece as loaded: the fields, the
    // invoice boxes and the two check boxes.
    const QHash<int, QString> caricati = testiCampiPezza(m_pezza.riga);
    QList<std::pair<int, QString>> digitati;
    for (const CampoPezza &c : campiPezza())
        if (const QLineEdit *e = txtCampo(c.indice);
            e && !e->isReadOnly() && caricati.contains(c.indice) && caricati.value(c.indice) != e->text())
            digitati.append({c.indice, e->text()});
    const std::optional<QString> ftNum = txtFTnum->text() != NullInTesto(m_pezza.campo(u"KQ02_FATNUM"_s))
                                             ? std::optional<QString>(txtFTnum->text())
                                             : std::nullopt;
    const std::optional<QString> ftData = txtFTdata->text() != NullInTesto(m_pezza.campo(u"KQ02_FATDAT"_s))
                                              ? std::optional<QString>(txtFTdata->text())
                                              : std::nullopt;
    const bool stampata = chksosp->isChecked();
    const bool stampataCambiata = stampata != m_pezza.stampata;
    const bool accettata = chkaccettata->isChecked();
    const bool accettataCambiata = accettata != (NullInIntero(m_pezza.campo(u"KQ02_ACCETTATA"_s)) != 0);
    // The piece as stored now is the one the form holds, its count with it;
    // the typing goes back over it as typed, its field rules with it, so
    // that the next save writes these edits alone.
    ricaricaDopoSalvataggio();
    if (!m_pezza.trovata)
        return;
    for (const auto &[indice, testo] : digitati)
        if (QLineEdit *e = txtCampo(indice); e && e->text() != testo) {
            e->setText(testo);
            txtCampo_Change(indice);
        }
    if (ftNum)
        txtFTnum->setText(*ftNum);
    if (ftData)
        txtFTdata->setText(*ftData);
    if (stampataCambiata)
        chksosp->setChecked(stampata);
    if (accettataCambiata)
        chkaccettata->setChecked(accettata);
}

bool FrmStampaCart::rifiutaDispoPezzaIlleggibile()
{
    // A piece moved since the load whose own work order could not be read:
    // its commercial metres were worked out without its thresholds.
    if (!m_dispoPezza.altra || m_dispoPezza.letta)
        return false;
    erroreDb(u"Impossibile leggere la disposizione %1 della pezza: la pezza non è stata salvata."_s.arg(
                 m_pezza.dispo.trimmed()),
             m_dispoPezza.errore);
    return true;
}

bool FrmStampaCart::rifiutaPezzaFatturata()
{
    if (m_pezza.operazioniVisibili)
        return false;
    msgBox(u"La pezza è fatturata e consegnata: le modifiche non possono essere salvate."_s);
    return true;
}

void FrmStampaCart::cmdSblocca_Click()
{
    // The unlock saves the piece with what was typed: refused where the save is.
    if (!m_pezza.trovata || rifiutaDispoNonCaricata() || rifiutaPezzaFatturata() || rifiutaDispoPezzaIlleggibile())
        return;
    QString errore;
    const std::optional<RecordValues> valori = valoriDaSalvare(&errore);
    if (!valori) {
        erroreSalvataggioPezza(contestoPezza(), errore);
        return;
    }
    // Refused for another workplace's save, it is the save's refusal: what
    // was typed goes back over the piece as stored, for the next save.
    ContestoPezza ctx = contestoPezza();
    ctx.riportaDigitati = true;
    const RisultatoSblocco r = sbloccaPezza(ctx, *valori, chksosp->isChecked());
    if (r.esito == EsitoSblocco::Annullata)
        return; // cancelled: nothing changed, the button stays
    // Refused or failed after its message, the button goes all the same: the
    // next load of a blocked piece shows it again.
    pulsante(u"cmdSblocca"_s)->hide();
    // The piece as the other stored it then shows the button by its grade.
    if (r.cambiata)
        riportaSullaPezzaRegistrata();
    if (r.esito != EsitoSblocco::Sbloccata)
        return;
    ricaricaDopoSalvataggio();
    aggiornaVoceSalvata();
    stato(u"Pezza sbloccata"_s);
}

void FrmStampaCart::cmdtest_Click()
{
    m_test.alterna();
    frmtest->setVisible(m_test.visibile());
    pulsante(u"cmdtest"_s)->setText(m_test.didascalia());
}

} // namespace tz::pieces
