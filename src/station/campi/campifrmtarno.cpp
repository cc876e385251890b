#include "campifrmtarno.h"

#include "core/convert.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "quality/datidispo.h"
#include "quality/recordpezza.h"
#include "quality/stazione.h"
#include "station/campi/frmnumpos.h"
#include "station/campi/pezzacliente.h"
#include "station/difetti/difettitarno.h"
#include "station/pezzamostrata.h"
#include "station/frmtarno.h"
#include "station/pezza/avviopezza.h"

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


} // namespace

PezzaStazione campiFrmPezza(FrmTarno &f)
{
    const CampiTarno &c = f.campi;
    const auto importo = [&c](int i) {
        const auto a = regional::readTypedAmount(c.testo(i));
        return a ? DbValue(*a) : DbValue();
    };
    PezzaStazione p;
    // The key of the piece shown, the importer's blank kept: the rows an
    // allowance is worked out again from are read under it.
    p.dispo = dispoPezzaMostrata(c);
    p.progressivo = c.testo(10);
    p.numeroPezza = importo(41);
    p.altezzaDichiarata = c.testo(18);
    p.altezzaMisurata = c.testo(28);
    p.scelta = c.testo(17);
    const QLineEdit *scelta = f.controlliStazione.campoWidget(17);
    p.sceltaModificabile = scelta && scelta->isEnabled();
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
    const ControlliStazione &k = f.controlliStazione;
    const Controllo contatore = k.c("txtValore");
    p.contatore = contatore.presente() ? contatore.testo() : QString();
    p.inizio = f.stato.lblinizio;
    p.retro = k.c("LRetro").visibile() && !f.stato.LRetro.trimmed().isEmpty();
    const Controllo lista = k.c("listdif");
    for (int r = 0; r < lista.righe(); ++r)
        p.listaDifetti << lista.riga(r);
    // Without them a row would ask again for a size already given, or take
    // its size letter's allowance where the panel box gives the panel's.
    p.misure.pannello = f.pezza.txtPanL;
    if (f.difetti) {
        p.misure.bonificaPannello = f.difetti->valori.chkBonPan;
        p.misure.capo = f.difetti->valori.lblCAPO;
    }
    return p;
}

void misureInStazione(FrmTarno &f, const PezzaStazione &p)
{
    bool cambiate = false;
    if (f.pezza.txtPanL != p.misure.pannello) {
        f.pezza.txtPanL = p.misure.pannello;
        f.mostraDidascaliePezza();
        cambiate = true;
    }
    if (f.difetti && f.difetti->valori.lblCAPO != p.misure.capo) {
        f.difetti->valori.lblCAPO = p.misure.capo;
        f.difetti->mostraValori();
        cambiate = true;
    }
    // The recovery file keeps the piece's sizes with its rows.
    if (cambiate && f.difetti)
        f.difetti->scriviDopoModifica();
}


CampiFrmTarno::CampiFrmTarno(FrmTarno &form)
    : m_form(form)
    , m_st(form.contesto())
    , m_k(form.controlliStazione)
    , m_c{m_st, m_stato, {}, {}}
    , m_reazioni(m_c)
    , m_controlli(m_c)
    , m_tasti(m_c, m_reazioni, m_controlli)
{
    collegaVista();
    collegaForm();
    m_reazioni.collega();
    for (int i : CampiTarno::esistenti(0, CampiTarno::IndiceMassimo))
        if (QLineEdit *t = m_k.campoWidget(i))
            t->installEventFilter(this);
    // The piece panel shown again (a new piece, another work order): no
    // stored piece is open for changes any more.
    m_k.c("frmPezza").oggetto()->installEventFilter(this);
}

void CampiFrmTarno::contaPannelli()
{
    if (const auto n = numeroPannelli(m_form.pezza.txtPanL, m_form.metri.txtvalore, m_k.c("frmPanQvd").visibile())) {
        m_form.pezza.txtPanN = *n;
        m_form.mostraDidascaliePezza();
    }
}

CampiFrmTarno::~CampiFrmTarno()
{
    for (int i : CampiTarno::esistenti(0, CampiTarno::IndiceMassimo))
        if (QLineEdit *t = m_k.campoWidget(i))
            t->removeEventFilter(this);
    if (const Controllo pezza = m_k.c("frmPezza"); pezza.presente())
        pezza.oggetto()->removeEventFilter(this);
}

void CampiFrmTarno::collegaVista()
{
    FrmTarno &f = m_form;
    const ControlliStazione &k = m_k;
    VistaCampi &v = m_c.vista;
    v.bloccato = [&k](int i) {
        const QLineEdit *t = k.campoWidget(i);
        return t && t->isReadOnly();
    };
    v.blocca = [&f, &k](int i, bool b) {
        QLineEdit *t = k.campoWidget(i);
        if (!t || t->isReadOnly() == b)
            return;
        t->setReadOnly(b);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, b ? kCampiFrmGrigio : f.palette().color(QPalette::Base));
        t->setPalette(p);
    };
    v.visibile = [&f, &k](int i) {
        const QLineEdit *t = k.campoWidget(i);
        return t && t->isVisibleTo(&f);
    };
    v.pannelloPezza = [&k] { return k.c("frmPezza").visibile(); };
    v.sartena = [&k] { return k.c("FrmSartena").visibile(); };
    v.cornicQvd = [&k] { return k.c("frmQVD").visibile(); };
    v.contatoreAttivo = [&k] { return k.c("Timer1").attivo(); };
    v.lretro = [&f] { return f.stato.LRetro; };
}

void CampiFrmTarno::collegaForm()
{
    FrmTarno &f = m_form;
    const ControlliStazione &k = m_k;
    AgganciCampi &a = m_c.agganci;
    a.chiudiPesa = [&f] { f.ChiudiPesa(); };
    // The space bar in the weight field: the key handler reads the settings
    // as they stand at the key and starts the scale here.
    a.avviaPesa = [&f] { f.AvviaPesa(); };
    a.caricaDispo = [&f](const QString &chiave) {
        return f.cmdTrovaDispo_Click(FrmTarno::NoteCarico::Nessuna, chiave);
    };
    a.salvaModifiche = [&f] {
        return salvaModifichePezzaFinita(
            f.contesto(), f.pezza, f.agganciPezza,
            u"Le modifiche della pezza non sono state salvate: nessun'altra pezza è stata aperta."_s);
    };
    a.nascondiPannelloPezza = [&k] { k.c("frmPezza").mostra(false); };
    a.righeDifetti = [&k] {
        QStringList righe;
        const Controllo lista = k.c("listdif");
        for (int r = 0; r < lista.righe(); ++r)
            righe << lista.riga(r);
        return righe;
    };
    a.calcolaScelta = [&f]() -> std::optional<Amount> {
        PezzaStazione p = campiFrmPezza(f);
        ValutazioneStazione v(p);
        const Amount scelta = v.CalcolaScelta();
        // A grade that could not be worked out (its message shown) is none.
        if (v.sceltaFallita())
            return std::nullopt;
        return scelta;
    };
    a.puntiVisita = [&f](bool g4) {
        PezzaStazione p = campiFrmPezza(f);
        ValutazioneStazione v(p);
        return g4 ? v.PuntiVisitaG4() : v.PuntiVisita();
    };
    a.valoreNorma = [](const QString &scelta, const QString &norma) { return ValoreNorma(scelta, norma); };
    a.fineDatiAggiuntivi = [this, &f, &k] {
        // The declared metres go onto the piece at its end (KQ02_MT_DICHIAR):
        // a text typed here that is no number would be stored as 0 m.
        // Refused before anything is copied: the frame stays open on them.
        // The panel's own text ("---" before any piece) is no typing.
        if (const QString metri = f.campi.testo(302).trimmed();
            !metri.isEmpty() && f.campi.testo(302) != f.pezza.lblmt) {
            const std::optional<Amount> n = regional::readTypedAmount(metri);
            const std::optional<QString> rifiuto =
                n ? rifiutoLimitePezza(u"KQ02_MT_DICHIAR"_s, *n, CampiTarno::didascalia(302))
                  : std::optional<QString>(u"Il dato deve essere numerico"_s);
            if (rifiuto) {
                msgBox(*rifiuto);
                vaiA(302);
                return;
            }
        }
        f.pezza.lblpezza = f.campi.testo(301).toUpper();
        f.pezza.lblmt = f.campi.testo(302);
        f.pezza.lbltessi = f.campi.testo(303).toUpper();
        f.pezza.lbltela = f.campi.testo(304).toUpper();
        f.pezza.lblpztessi = f.campi.testo(305).toUpper();
        f.mostraDidascaliePezza();
        // The piece's identifier and declared metres are the recovery
        // file's own: a crash before the next key must not bring back the
        // ones the panel showed before.
        scriviRecupero();
        // An entry that cannot take the focus (locked once the piece has
        // ended) ends the closing there: the captions stay copied and the
        // frame stays open.
        Controllo entrata = k.c("txtdif");
        if (!entrata.abilitato() || !entrata.visibile())
            return;
        entrata.fuoco();
        k.c("frmStorto").mostra(false);
    };
    a.azzeraCapi = [&f] {
        if (!f.difetti)
            return;
        f.difetti->valori.lblCAPO = u"---"_s;
        f.difetti->valori.lblncapi = u"---"_s;
        f.difetti->mostraValori();
    };
    a.contaCassa = [&k](std::optional<int> n) {
        k.c("txtCONTACASSA").impostaTesto(n ? QString::number(*n) : QString());
    };
    a.mostraQvd = [&f, &k](const MetriPezzaQvd &m) {
        k.c("txtQVDR4").impostaTesto(m.numero);
        f.pezza.qvdr = {m.annunciati,    m.ispezionati,      m.ispezionati,      m.residuo,
                        m.caricatiDispo, m.ispezionatiDispo, m.ispezionatiDispo, m.residuoDispo};
        f.pezza.lblmt = m.caricatiDispo;
        f.pezza.lblpezza = m.numero;
        f.mostraDidascaliePezza();
        k.c("pnlQVDR").mostra(true);
        k.c("pnlQVDR2").mostra(true);
        k.c("frmtessi").mostra(false);
        f.mostraCausale();
    };
    a.entraInModifica = [this, &f, &k](const QString &metri) {
        Controllo taglia = k.c("cmdTaglia");
        taglia.mostra(true);
        taglia.impostaTesto(u"Salva modifiche (F1)"_s);
        Controllo etichetta = k.c(f.stato.gemelle ? "cmdSdoppia" : "CmdStampaCart");
        etichetta.mostra(true);
        // The label print is not in this build: the reprint waits for it.
        etichetta.abilita(bool(m_c.agganci.stampaCartellino));
        if (Controllo f2 = k.c("stampacart"); f2.presente())
            f2.abilita(bool(m_c.agganci.stampaCartellino));
        k.c("cmdStartTarno").mostra(true);
        if (Controllo b = k.c("cmdInternav(4)"); b.presente())
            b.abilita(true);
        Controllo entrata = k.c("txtdif");
        entrata.abilita(false);
        entrata.colora(kCampiFrmGrigio);
        k.c("cmdCercaDife").mostra(false);
        k.c("Timer1").ferma();
        k.c("Timer2").avvia();
        f.metri.impostaValore(metri);
    };
    // The metres scaled are the piece's: the added metres carry them, so a
    // poll or a save that follows reads them.
    a.mostraContatore = [&f](const QString &metri) {
        if (!f.metri.impostaRaggiunti(metri))
            f.metri.impostaValore(metri);
    };
    a.scriviRecupero = [this] { scriviRecupero(); };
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
    return ok && m_k.campoWidget(i) == t ? i : -1;
}

void CampiFrmTarno::vaiA(int fuoco)
{
    if (fuoco == kFuocoDifetti) {
        m_k.c("txtdif").fuoco();
        return;
    }
    QLineEdit *t = fuoco >= 0 ? m_k.campoWidget(fuoco) : nullptr;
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
    // What was typed is in the recovery file before the next key.
    scriviRecupero();
}

void CampiFrmTarno::scriviRecupero()
{
    // Enter in field 0 may have started a piece (the work order loaded as
    // the focus left it): until its zeroings are over the station shows the
    // piece before with the new one's fields, and the file would mix them.
    if (m_form.avvioPezzaInCorso())
        return;
    if (m_form.difetti && !m_form.difetti->entrata().fileDaRecuperare())
        m_form.difetti->entrata().scriviSalvaPezza();
}

bool CampiFrmTarno::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Show && o == m_k.c("frmPezza").oggetto())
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
        // Typed into, the field is entered whether or not its entry came up.
        m_entrato = i;
        m_daInvio = invio;
        const EsitoTasto esito = m_tasti.tasto(i, codice);
        if (esito.fuoco != kFuocoNessuno)
            vaiA(esito.fuoco);
        m_daInvio = false;
        // The field left by Enter is not left again as the focus goes: what
        // was typed and confirmed is in the recovery file here, as when the
        // field is left by the mouse; a value refused is not, there either.
        if (invio && !esito.rifiutato)
            scriviRecupero();
        // Enter is never typed into a field.
        return esito.annulla || invio;
    }
    case QEvent::FocusIn:
        if (focoTraCampi(e))
            QTimer::singleShot(0, this, [this, i] {
                // The field left before it may have refused its value and
                // taken the focus back: this one was never entered, and its
                // entry (a scrap piece stored on its customer number, a
                // grade forced) would act on the value refused.
                const QLineEdit *t = m_k.campoWidget(i);
                if (!t || !t->hasFocus())
                    return;
                m_entrato = i;
                const EsitoEntrata esito = m_reazioni.entrata(i);
                if (esito.disabilitaDispo) {
                    m_k.c("cmdRicerca").abilita(false);
                    if (QLineEdit *t = m_k.campoWidget(0))
                        t->setEnabled(false);
                }
                if (esito.fuoco != kFuocoNessuno)
                    vaiA(esito.fuoco);
            });
        break;
    case QEvent::FocusOut:
        if (focoTraCampi(e) && !m_daInvio && m_entrato == i)
            QTimer::singleShot(0, this, [this, i] { uscita(i); });
        break;
    default:
        break;
    }
    return false;
}

} // namespace tz
