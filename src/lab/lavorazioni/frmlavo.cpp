#include "frmlavo.h"

#include "billing/lavorazionidafatturare.h"
#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "core/startup.h"
#include "platform/db/codicesalvato.h"
#include "pieces/selezionepezze.h"
#include "platform/db/database.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

QLineEdit *frmLavoCasella(const QString &nome, int lunghezza = 0, bool solaLettura = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    // A limit on the typing only: a stored value wider than what may be
    // typed (a processing code copied from a customer's price list) shows
    // whole and is saved whole, never cut.
    if (lunghezza)
        limitaDigitazione(e, lunghezza);
    e->setReadOnly(solaLettura);
    return e;
}

QPushButton *frmLavoBottone(const QString &nome, const QString &testo)
{
    auto *b = new QPushButton(testo);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmLavo::FrmLavo(const QString &argomento, QWidget *parent)
    : QDialog(parent), m_logica(mainConnection()), m_ricerca(&frmZTricerca::Apri)
{
    setObjectName(u"frmLavo"_s);
    setWindowTitle(u"Registro Lavorazioni"_s);
    auto *v = new QVBoxLayout(this);

    auto *dispo = new QGroupBox(u"Dispo"_s);
    auto *dl = new QHBoxLayout(dispo);
    m_dispo = frmLavoCasella(u"txtCampo_0"_s, 8);
    m_cliente = frmLavoCasella(u"txtCampoDispo_1"_s, 0, true);
    m_articolo = frmLavoCasella(u"txtCampoDispo_4"_s, 0, true);
    auto *trova = frmLavoBottone(u"cmdTrovaDispo"_s, u"TrovaDispo"_s);
    connect(trova, &QPushButton::clicked, this, &FrmLavo::cmdTrovaDispo_Click);
    auto *cerca = frmLavoBottone(u"cmdRicerca2"_s, u"..."_s);
    cerca->setToolTip(u"Trova Disposizione"_s);
    connect(cerca, &QPushButton::clicked, this, &FrmLavo::cmdRicerca2_Click);
    auto *nuovaDispo = frmLavoBottone(u"cmdnuovadispo"_s, u"+"_s);
    connect(nuovaDispo, &QPushButton::clicked, this, &FrmLavo::cmdnuovadispo_Click);
    dl->addWidget(new QLabel(u"Disposizione n."_s));
    dl->addWidget(m_dispo);
    dl->addWidget(trova);
    dl->addWidget(cerca);
    dl->addWidget(nuovaDispo);
    dl->addWidget(new QLabel(u"Cliente"_s));
    dl->addWidget(m_cliente, 1);
    dl->addWidget(new QLabel(u"Articolo"_s));
    dl->addWidget(m_articolo, 1);
    v->addWidget(dispo);

    m_griglia = new QTableWidget;
    m_griglia->setObjectName(u"GridLavo"_s);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setColumnCount(8);
    m_griglia->setHorizontalHeaderLabels({u"Progressivo"_s, u"Lavorazione"_s, u"Prezzo"_s, u"Quantità"_s,
                                          u"Esito"_s, u"Bagno"_s, u"Fatturata"_s, u"Disposizione"_s});
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    connect(m_griglia, &QTableWidget::cellDoubleClicked, this, [this] { cmdModiLavo_Click(); });
    v->addWidget(m_griglia, 1);

    m_dati = new QFrame;
    m_dati->setObjectName(u"frmDati"_s);
    auto *f = new QFormLayout(m_dati);
    m_numero = frmLavoCasella(u"txtCampoLavorNum_1"_s, 0, true);
    m_prog = frmLavoCasella(u"txtCampo_15"_s, 2, true);
    m_lav = frmLavoCasella(u"txtCampo_32"_s, 15);
    m_decod = frmLavoCasella(u"txtdecodLav"_s, 0, true);
    m_prezzo = frmLavoCasella(u"txtCampo_10"_s);
    m_qta = frmLavoCasella(u"txtCampo_11"_s);
    m_esito = frmLavoCasella(u"txtCampo_12"_s, 20);
    m_bagno = frmLavoCasella(u"txtCampo_13"_s, 25);
    m_fatt = frmLavoCasella(u"txtCampo_14"_s, 1);
    // Every box of the array shows which one is being typed in.
    for (QLineEdit *e : campi())
        e->installEventFilter(this);
    m_ultNum = new QLabel;
    m_ultNum->setObjectName(u"UltNum"_s);
    connect(m_lav, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Unread is not "in no list": the box says so rather than stand empty.
        m_decod->setText(m_logica.descrizione(t).value_or(u"(descrizione non letta)"_s));
    });
    auto *lavRiga = new QHBoxLayout;
    auto *trovaLav = frmLavoBottone(u"CmdTrovaLav"_s, u"..."_s);
    connect(trovaLav, &QPushButton::clicked, this, &FrmLavo::CmdTrovaLav_Click);
    lavRiga->addWidget(m_lav);
    lavRiga->addWidget(trovaLav);
    lavRiga->addWidget(m_decod, 1);
    f->addRow(m_ultNum, m_numero);
    f->addRow(u"Progressivo"_s, m_prog);
    f->addRow(u"Lavorazione"_s, lavRiga);
    f->addRow(u"Prezzo"_s, m_prezzo);
    f->addRow(u"Quantità"_s, m_qta);
    f->addRow(u"Esito"_s, m_esito);
    f->addRow(u"Bagno"_s, m_bagno);
    f->addRow(u"Fatturata"_s, m_fatt);
    auto *datiBottoni = new QHBoxLayout;
    auto *reg = frmLavoBottone(u"CmdRegLavo"_s, u"Registra"_s);
    auto *ann = frmLavoBottone(u"CmdAnnLavo"_s, u"Annulla"_s);
    connect(reg, &QPushButton::clicked, this, &FrmLavo::CmdRegLavo_Click);
    connect(ann, &QPushButton::clicked, this, &FrmLavo::CmdAnnLavo_Click);
    datiBottoni->addWidget(reg);
    datiBottoni->addWidget(ann);
    f->addRow(datiBottoni);
    m_dati->hide();
    v->addWidget(m_dati, 1);

    auto *barra = new QHBoxLayout;
    m_nuova = frmLavoBottone(u"CmdNewLavo"_s, u"Nuova"_s);
    m_modi = frmLavoBottone(u"cmdModiLavo"_s, u"Modifica"_s);
    m_elim = frmLavoBottone(u"cmdDelLavo"_s, u"Elimina"_s);
    auto *esci = frmLavoBottone(u"cmdRitorno"_s, u"Esci"_s);
    connect(m_nuova, &QPushButton::clicked, this, &FrmLavo::CmdNewLavo_Click);
    connect(m_modi, &QPushButton::clicked, this, &FrmLavo::cmdModiLavo_Click);
    connect(m_elim, &QPushButton::clicked, this, &FrmLavo::cmdDelLavo_Click);
    connect(esci, &QPushButton::clicked, this, &FrmLavo::reject);
    // "Esci" drops the open row's edits; Esc and the window's close button
    // never do: with a row open they do nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setModifiche([this] { return m_aperta.has_value(); });
    for (QPushButton *b : {m_nuova, m_modi, m_elim})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(esci);
    v->addLayout(barra);
    resize(900, 600);

    const QString d = leggiArgomento(argomento, u"dispo"_s);
    if (!d.isEmpty()) {
        m_dispo->setText(d);
        cmdTrovaDispo_Click();
    }
}

QLineEdit *FrmLavo::txtCampo(int i) const
{
    switch (i) {
    case 0: return m_dispo;
    case 10: return m_prezzo;
    case 11: return m_qta;
    case 12: return m_esito;
    case 13: return m_bagno;
    case 14: return m_fatt;
    case 15: return m_prog;
    case 32: return m_lav;
    default: return nullptr;
    }
}

QList<QLineEdit *> FrmLavo::campi() const
{
    return {m_dispo, m_prezzo, m_qta, m_esito, m_bagno, m_fatt, m_prog, m_lav};
}

bool FrmLavo::eventFilter(QObject *o, QEvent *e)
{
    auto *campo = qobject_cast<QLineEdit *>(o);
    if (campo && e->type() == QEvent::FocusIn)
        coloraCampi(campi(), campo, palette().color(QPalette::Base));
    if (e->type() == QEvent::FocusOut) {
        if (o == m_prezzo) {
            // A point typed for the decimal comma becomes the comma. A price
            // that already has its comma keeps its thousands dots: the
            // catalogue's price arrives as "1.234,50", and turning those dots
            // too would leave a text that is no number.
            QString t = m_prezzo->text();
            if (!t.contains(u','))
                m_prezzo->setText(PuntoInVirgola(t));
        } else if (o == m_dispo && !m_dispo->text().trimmed().isEmpty()) {
            // Leaving the field loads its work order, the one shown too (the
            // register read again); another window taking the focus (the
            // message of a missing work order among them) is no leaving.
            if (focoTraCampi(e))
                cmdTrovaDispo_Click();
        }
        if (campo)
            coloraCampi(campi(), nullptr, palette().color(QPalette::Base));
    }
    return QDialog::eventFilter(o, e);
}

void FrmLavo::cmdTrovaDispo_Click()
{
    const QString d = m_dispo->text();
    // The number as typed or chosen, and with the blank an importer leaves
    // after it (its own spelling first): the search hands numbers back
    // trimmed, and an order stored so would be answered as missing. Of a
    // work order kept under both spellings, the one typed.
    Query q(mainConnection());
    Params p = codiceComeSalvato(d);
    p << DbValue(codiceDellaChiave(d));
    // The work order loaded is its number as stored, without the blank but
    // for one kept under both spellings: a blank typed after a number no
    // work order keeps so is no spelling of its own.
    if (!q.exec(u"SELECT KQ01_CLIENTE, KQ01_ARTICOLO, "_s
                    + chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s)
                    + u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                      "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                p)) {
        msgBox(u"Errore nella lettura della disposizione: "_s + q.lastError(), Buttons::Ok, Icon::Critical,
               windowTitle());
        return;
    }
    if (!q.next()) {
        m_cliente->clear();
        m_articolo->clear();
        // Told by the question form, its one answer "Ok".
        Domanda3(u"La scheda richiesta non esiste"_s, u"Ok"_s, {}, {});
        m_dispo->setFocus();
        return;
    }
    m_cliente->setText(NullInTesto(q.value(0)));
    m_articolo->setText(NullInTesto(q.value(1)));
    m_caricata = codiceDellaChiave(testoComeSalvato(q.value(2)));
    aggiorna();
}

void FrmLavo::cmdRicerca2_Click()
{
    const QString scelto = m_ricerca ? m_ricerca(pieces::richiestaDispoAperte()).trimmed() : QString();
    if (scelto.isEmpty())
        return;
    m_dispo->setText(scelto);
    cmdTrovaDispo_Click();
}

void FrmLavo::cmdnuovadispo_Click()
{
    // The field shows what the work-order form saved, nothing when it saved none.
    const QString numero = nuovaDispoDaScheda();
    m_dispo->setText(numero);
    if (!numero.trimmed().isEmpty())
        cmdTrovaDispo_Click();
}

void FrmLavo::aggiorna()
{
    // The rows of the work order loaded, whatever the field holds since: a
    // code typed that does not exist must not hide the row "Nuova" has just
    // added to the loaded one.
    const std::optional<QList<RigaRegistro>> r = m_logica.righe(m_caricata);
    // A register that could not be read (said by the read) shows no rows:
    // those of the work order shown before are not this one's, and
    // "Modifica" or "Elimina" would act on them.
    m_righe = r.value_or(QList<RigaRegistro>());
    m_griglia->setRowCount(int(m_righe.size()));
    for (int i = 0; i < m_righe.size(); ++i) {
        const RigaRegistro &x = m_righe[i];
        const QString celle[] = {x.progressivo, x.lavorazione, x.prezzo,    x.quantita,
                                 x.esito,       x.bagno,       x.fatturata, x.dispo};
        for (int c = 0; c < 8; ++c)
            m_griglia->setItem(i, c, new QTableWidgetItem(celle[c]));
    }
    // The register is shown as just read: on its first row.
    if (!m_righe.isEmpty())
        m_griglia->setCurrentCell(0, 0);
}

void FrmLavo::apri(const RigaRegistro &r, const QString &etichetta)
{
    m_aperta = r;
    m_letta = r;
    m_numero->setText(r.dispo);
    m_prog->setText(r.progressivo);
    m_lav->setText(r.lavorazione);
    m_prezzo->setText(r.prezzo);
    m_qta->setText(r.quantita);
    m_esito->setText(r.esito);
    m_bagno->setText(r.bagno);
    m_fatt->setText(r.fatturata);
    m_ultNum->setText(etichetta);
    for (QPushButton *b : {m_nuova, m_modi, m_elim})
        b->setEnabled(false);
    m_griglia->hide();
    m_dati->show();
}

void FrmLavo::chiudi()
{
    m_aperta.reset();
    m_letta.reset();
    m_ultNum->clear();
    aggiorna();
    m_dati->hide();
    m_griglia->show();
    for (QPushButton *b : {m_nuova, m_modi, m_elim})
        b->setEnabled(true);
}

void FrmLavo::leggi()
{
    if (!m_aperta)
        return;
    m_aperta->lavorazione = m_lav->text();
    m_aperta->prezzo = m_prezzo->text();
    m_aperta->quantita = m_qta->text();
    m_aperta->esito = m_esito->text();
    m_aperta->bagno = m_bagno->text();
    m_aperta->fatturata = m_fatt->text();
}

bool FrmLavo::rifiutaNonCaricata()
{
    const QString mostrata = m_dispo->text().trimmed();
    if (mostrata == m_caricata.trimmed())
        return false;
    msgBox(u"La disposizione %1 non è stata caricata: il registro mostra la disposizione %2."_s.arg(
               mostrata, m_caricata.trimmed()),
           Buttons::Ok, Icon::Warning, windowTitle());
    return true;
}

void FrmLavo::CmdNewLavo_Click()
{
    if (m_caricata.isEmpty() || rifiutaNonCaricata())
        return;
    const std::optional<QString> prog = m_logica.nuovaRiga(m_caricata);
    if (!prog)
        return;
    RigaRegistro r;
    r.dispo = codiceDellaChiave(m_caricata);
    r.progressivo = *prog;
    apri(r, QString::number(prog->toInt()));
    CmdTrovaLav_Click();
}

void FrmLavo::cmdModiLavo_Click()
{
    const int i = m_griglia->currentRow();
    if (m_righe.isEmpty() || m_aperta || rifiutaNonCaricata())
        return;
    apri(m_righe[i < 0 ? 0 : i], u"MODI"_s);
    m_prezzo->setFocus();
}

void FrmLavo::cmdDelLavo_Click()
{
    const int i = m_griglia->currentRow();
    if (m_righe.isEmpty() || rifiutaNonCaricata())
        return;
    // Deleted or refused, the register shows its lines as they stand: a
    // line another workstation changed is shown as it holds it now.
    m_logica.elimina(m_righe[i < 0 ? 0 : i]);
    aggiorna();
}

void FrmLavo::CmdRegLavo_Click()
{
    leggi();
    std::optional<RegistroLavorazioni::Rilettura> rilettura;
    if (m_aperta && !m_logica.registra(*m_aperta, m_letta, &rilettura)) {
        // Refused: the row stays open for correcting; after another
        // workstation's change it shows what is stored, this user's typing
        // laid over it, and the next Registra compares with that.
        if (rilettura) {
            apri(rilettura->mostrata, m_ultNum->text());
            m_letta = rilettura->letta;
        }
        return;
    }
    chiudi();
}

void FrmLavo::CmdAnnLavo_Click()
{
    chiudi();
}

void FrmLavo::CmdTrovaLav_Click()
{
    if (!m_aperta)
        return;
    RichiestaRicerca r;
    r.pCaption = u"Trova Lavorazione"_s;
    r.pSelect = u"KQ14_CODLAV AS Codice, KQ14_DESCRIZIONE AS Descrizione, KQ14_PREZZO FROM KQ14_LAVORAZIONI"_s;
    r.pWhere = lavorazioneDelCatalogoGenerale(u"KQ14_CODICE"_s); // the general list, as the price is read
    r.pOrder = u"KQ14_CODICE"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.pCampoRitorno2 = u"KQ14_PREZZO"_s;
    r.campi = {{u"KQ14_CODICE"_s, u"Codice"_s, u"String"_s}, {u"KQ14_DESCRIZIONE"_s, u"descrizione"_s, u"String"_s}};
    const QString codice = m_ricerca ? m_ricerca(r).trimmed() : QString();
    if (codice.isEmpty())
        return;
    leggi();
    // A price that cannot be read writes nothing: the row keeps what it has.
    bool letto = false;
    const std::optional<Amount> prezzo = m_logica.prezzoGenerale(codice, &letto);
    if (!letto)
        return;
    if (m_logica.sceltaLavorazione(*m_aperta, codice, prezzo, m_letta))
        apri(*m_aperta, m_ultNum->text());
}

void FrmLavo::reject()
{
    // Closing while a row is open drops its edits first.
    if (m_aperta)
        chiudi();
    QDialog::reject();
}

void registerRegistroLavorazioni()
{
    FormRegistry::instance().registerForm(u"frmLavo"_s,
                                          [](const QString &a) -> QWidget * { return new FrmLavo(a); });
}

} // namespace tz::lab
