#include "campifrmtarno.h"

#include "core/convert.h"
#include "platform/regional.h"
#include "quality/datidispo.h"
#include "quality/stazione.h"
#include "station/campi/frmnumpos.h"
#include "station/campi/pezzacliente.h"
#include "station/frmtarno.h"

#include <QAction>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QColor kCampiFrmGrigio(0xE0, 0xE0, 0xE0);

bool campiFrmSpostamentoVero(QEvent *e)
{
    // A focus that only moves with the window (a message over the form) is
    // no entering or leaving of the field.
    const auto motivo = static_cast<QFocusEvent *>(e)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}


} // namespace

PezzaStazione campiFrmPezza(FrmTarno &f)
{
    const CampiTarno &c = f.campi;
    const auto importo = [&c](int i) {
        const auto a = regional::readTypedAmount(c.testo(i));
        return a ? DbValue(*a) : DbValue();
    };
    PezzaStazione p;
    p.dispo = c.testo(0).trimmed();
    p.progressivo = c.testo(10);
    p.numeroPezza = importo(41);
    p.altezzaDichiarata = c.testo(18);
    p.altezzaMisurata = c.testo(28);
    p.scelta = c.testo(17);
    p.sceltaModificabile = f.txtCampo(17) && f.txtCampo(17)->isEnabled();
    p.pesoNetto = c.testo(35);
    p.punti = c.testo(54);
    p.sceltaNorma = c.testo(164);
    p.mtLordi = importo(11);
    p.numDifP = importo(30);
    p.numDifM = importo(31);
    p.numDifG = importo(32);
    p.numDifS = importo(33);
    p.numDifK = importo(350);
    p.bonifico = importo(13);
    p.sceltaRecord = importo(17);
    p.nDifetti = importo(91);
    p.commento = c.testo(21);
    p.numPezCli = c.testo(24);
    p.contatore = f.txtvalore ? f.txtvalore->text() : QString();
    p.inizio = f.stato.lblinizio;
    p.retro = !f.LRetro->isHidden() && !f.stato.LRetro.trimmed().isEmpty();
    for (int r = 0; r < f.listdif->count(); ++r)
        p.listaDifetti << f.listdif->item(r)->text();
    return p;
}


CampiFrmTarno::CampiFrmTarno(FrmTarno &form)
    : m_form(form)
    , m_st(form.contesto())
    , m_c{m_st, m_stato, {}, {}}
    , m_reazioni(m_c)
    , m_controlli(m_c)
    , m_tasti(m_c, m_reazioni, m_controlli)
{
    collegaVista();
    collegaForm();
    m_reazioni.collega();
    for (int i : CampiTarno::esistenti(0, CampiTarno::IndiceMassimo))
        if (QLineEdit *t = form.txtCampo(i))
            t->installEventFilter(this);
    const auto pannelli = [this] {
        if (const auto n = numeroPannelli(m_form.txtPanL->text(), m_form.txtvalore->text(),
                                          !m_form.frmPanQvd->isHidden()))
            m_form.txtPanN->setText(*n);
    };
    // The piece panel shown again (a new piece, another work order): no
    // stored piece is open for changes any more.
    form.frmPezza->installEventFilter(this);
    connect(form.txtPanL, &QLineEdit::textChanged, this, pannelli);
    connect(form.txtvalore, &QLineEdit::textChanged, this, pannelli);
}

CampiFrmTarno::~CampiFrmTarno()
{
    for (int i : CampiTarno::esistenti(0, CampiTarno::IndiceMassimo))
        if (QLineEdit *t = m_form.txtCampo(i))
            t->removeEventFilter(this);
    m_form.frmPezza->removeEventFilter(this);
}

void CampiFrmTarno::collegaVista()
{
    FrmTarno &f = m_form;
    VistaCampi &v = m_c.vista;
    v.bloccato = [&f](int i) { return f.txtCampo(i) && f.txtCampo(i)->isReadOnly(); };
    v.blocca = [&f](int i, bool b) {
        QLineEdit *t = f.txtCampo(i);
        if (!t || t->isReadOnly() == b)
            return;
        t->setReadOnly(b);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, b ? kCampiFrmGrigio : f.palette().color(QPalette::Base));
        t->setPalette(p);
    };
    v.visibile = [&f](int i) { return f.txtCampo(i) && f.txtCampo(i)->isVisibleTo(&f); };
    v.pannelloPezza = [&f] { return !f.frmPezza->isHidden(); };
    v.sartena = [&f] { return !f.FrmSartena->isHidden(); };
    v.cornicQvd = [&f] { return !f.frmQVD->isHidden(); };
    v.contatoreAttivo = [&f] { return f.Timer1->isActive(); };
    v.lretro = [&f] { return f.stato.LRetro; };
}

void CampiFrmTarno::collegaForm()
{
    FrmTarno &f = m_form;
    AgganciCampi &a = m_c.agganci;
    a.chiudiPesa = [&f] { f.ChiudiPesa(); };
    a.caricaDispo = [&f] { return f.cmdTrovaDispo_Click(); };
    a.nascondiPannelloPezza = [&f] { f.frmPezza->setVisible(false); };
    a.righeDifetti = [&f] {
        QStringList righe;
        for (int r = 0; r < f.listdif->count(); ++r)
            righe << f.listdif->item(r)->text();
        return righe;
    };
    a.calcolaScelta = [&f]() -> std::optional<Amount> {
        PezzaStazione p = campiFrmPezza(f);
        return ValutazioneStazione(p).CalcolaScelta();
    };
    a.puntiVisita = [&f](bool g4) {
        PezzaStazione p = campiFrmPezza(f);
        ValutazioneStazione v(p);
        return g4 ? v.PuntiVisitaG4() : v.PuntiVisita();
    };
    a.valoreNorma = [](const QString &scelta, const QString &norma) { return ValoreNorma(scelta, norma); };
    a.fineDatiAggiuntivi = [&f] {
        f.LBLPEZZA->setText(f.campi.testo(301).toUpper());
        f.lblmt->setText(f.campi.testo(302));
        f.lbltessi->setText(f.campi.testo(303).toUpper());
        f.lbltela->setText(f.campi.testo(304).toUpper());
        f.lblpztessi->setText(f.campi.testo(305).toUpper());
        f.txtdif->setFocus();
        f.frmStorto->setVisible(false);
    };
    a.azzeraCapi = [&f] {
        f.lblCAPO->setText(u"---"_s);
        f.lblncapi->setText(u"---"_s);
    };
    a.contaCassa = [&f](int n) { f.txtCONTACASSA->setText(QString::number(n)); };
    a.mostraQvd = [&f](const MetriPezzaQvd &m) {
        f.txtQVDR1->setText(m.annunciati);
        f.txtQVDR2->setText(m.ispezionati);
        f.lblQvdrVisP->setText(m.ispezionati);
        f.txtQVDR3->setText(m.residuo);
        f.lblQVDR1->setText(m.caricatiDispo);
        f.lblQVDR2->setText(m.ispezionatiDispo);
        f.LblQvdrVisD->setText(m.ispezionatiDispo);
        f.lblQVDR3->setText(m.residuoDispo);
        f.txtQVDR4->setText(m.numero);
        f.LBLPEZZA->setText(m.numero);
        f.lblmt->setText(m.caricatiDispo);
        f.pnlQVDR->setVisible(true);
        f.pnlQVDR2->setVisible(true);
        f.frmtessi->setVisible(false);
        f.mostraCausale();
    };
    a.entraInModifica = [this, &f](const QString &metri) {
        f.cmdTaglia->setVisible(true);
        f.cmdTaglia->setText(u"Salva modifiche (F1)"_s);
        QPushButton *etichetta = f.stato.gemelle ? f.cmdSdoppia : f.CmdStampaCart;
        etichetta->setVisible(true);
        // The label print is not in this build: the reprint waits for it.
        etichetta->setEnabled(bool(m_c.agganci.stampaCartellino));
        if (QAction *f2 = f.menuVoci.value(u"stampacart"_s))
            f2->setEnabled(bool(m_c.agganci.stampaCartellino));
        f.cmdStartTarno->setVisible(true);
        if (QPushButton *b = f.cmdInternav.value(4))
            b->setEnabled(true);
        f.txtdif->setEnabled(false);
        QPalette p = f.txtdif->palette();
        p.setColor(QPalette::Base, kCampiFrmGrigio);
        f.txtdif->setPalette(p);
        f.cmdCercaDife->setVisible(false);
        f.Timer1->stop();
        f.Timer2->start();
        f.metri.impostaValore(metri);
    };
    a.mostraContatore = [&f](const QString &metri) { f.metri.impostaValore(metri); };
}

int CampiFrmTarno::indice(QObject *o) const
{
    auto *t = qobject_cast<QLineEdit *>(o);
    if (!t)
        return -1;
    const QString nome = t->objectName();
    if (!nome.startsWith(u"txtCampo_"))
        return -1;
    bool ok = false;
    const int i = nome.mid(9).toInt(&ok);
    return ok && m_form.txtCampo(i) == t ? i : -1;
}

void CampiFrmTarno::vaiA(int fuoco)
{
    if (fuoco == kFuocoDifetti) {
        m_form.txtdif->setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit *t = fuoco >= 0 ? m_form.txtCampo(fuoco) : nullptr;
    if (t && t->isEnabled() && t->isVisibleTo(&m_form))
        t->setFocus(Qt::OtherFocusReason);
}

void CampiFrmTarno::uscita(int i)
{
    int fuoco = kFuocoNessuno;
    if (!m_controlli.valida(i, &fuoco)) {
        vaiA(i);
        return;
    }
    if (i != 0) {
        const EsitoUscita u = m_reazioni.lascia(i);
        if (u.fuoco != kFuocoNessuno)
            fuoco = u.fuoco;
    }
    if (fuoco != kFuocoNessuno)
        vaiA(fuoco);
}

bool CampiFrmTarno::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_form.frmPezza && e->type() == QEvent::Show)
        m_stato.modifiche = false;
    const int i = indice(o);
    if (i < 0)
        return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QString testo = k->text();
        if (!invio && testo.isEmpty())
            return false;
        const int codice = invio ? TastiCampi::Invio : testo.front().unicode();
        m_daInvio = invio;
        const EsitoTasto esito = m_tasti.tasto(i, codice);
        if (esito.fuoco != kFuocoNessuno)
            vaiA(esito.fuoco);
        m_daInvio = false;
        // Enter is never typed into a field.
        return esito.annulla || invio;
    }
    case QEvent::FocusIn:
        if (campiFrmSpostamentoVero(e))
            QTimer::singleShot(0, this, [this, i] {
                const EsitoEntrata esito = m_reazioni.entrata(i);
                if (esito.disabilitaDispo) {
                    m_form.cmdRicerca->setEnabled(false);
                    if (QLineEdit *t = m_form.txtCampo(0))
                        t->setEnabled(false);
                }
                if (esito.fuoco != kFuocoNessuno)
                    vaiA(esito.fuoco);
            });
        break;
    case QEvent::FocusOut:
        if (campiFrmSpostamentoVero(e) && !m_daInvio)
            QTimer::singleShot(0, this, [this, i] { uscita(i); });
        break;
    default:
        break;
    }
    return false;
}

} // namespace tz
