#include "difettitarno.h"

#include "station/pezzamostrata.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/bonifico.h"
#include "station/difetti/caricadifetti.h"
#include "station/difetti/cercadifetto.h"
#include "station/difetti/frmlung.h"
#include "station/difetti/frmmodidif.h"
#include "station/frmtarno.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <memory>

namespace tz {

using namespace Qt::StringLiterals;

std::optional<QString> chiediBonificoManuale()
{
    // The program's manual allowance form: Enter on a value stores it in
    // BonificoManuale and closes; closed any other way, nothing. A value the
    // row cannot hold is said where it was typed: the same form is shown
    // again, its box as the operator left it (a new one would open empty,
    // and all of it would have to be typed again), the value confirmed
    // before standing meanwhile.
    const QString form = u"frmBonManuale"_s;
    if (FormRegistry::instance().hasForm(form)) {
        const std::unique_ptr<QWidget> w(FormRegistry::instance().create(form));
        if (auto *d = qobject_cast<QDialog *>(w.get())) {
            const QString prima = BonificoManuale;
            while (d->exec() == QDialog::Accepted) {
                const std::optional<QString> rifiuto = rifiutoBonificoManuale(BonificoManuale);
                if (!rifiuto)
                    return BonificoManuale;
                BonificoManuale = prima;
                msgBox(*rifiuto, Buttons::Ok, Icon::Warning);
            }
            return std::nullopt;
        }
    }
    // A text that is no number, or one the row cannot hold, is said and
    // asked again with what was typed.
    QString proposta;
    for (;;) {
        const std::optional<QString> t = PromptService::current().input(u"Inserisci il bonifico:"_s, QString(), proposta);
        if (!t)
            return std::nullopt;
        bool nonNumero = false;
        if (const std::optional<QString> v = bonificoDaTesto(*t, &nonNumero)) {
            const std::optional<QString> rifiuto = rifiutoBonificoManuale(*v);
            if (!rifiuto)
                return v;
            msgBox(*rifiuto, Buttons::Ok, Icon::Warning);
            proposta = *t;
        } else if (nonNumero) {
            msgBox(regional::typedNumberRefused(u"Bonifico"_s), Buttons::Ok, Icon::Warning);
            proposta = *t;
        }
    }
}

DifettiTarno::DifettiTarno(FrmTarno &f, const VistaListaDifetti::Caselle &liste)
    : QObject(&f)
    , m_f(f)
    , m_c(f.controlliStazione)
{
    m_timerMetri = new QTimer(this);
    m_timerMetri->setSingleShot(true);
    m_timerMetri->setInterval(1000);
    connect(m_timerMetri, &QTimer::timeout, this, &DifettiTarno::scriviMetri);
    lstjpg = new QListWidget(&f);
    lstjpg->setObjectName(u"lstjpg"_s);
    lstjpg->hide();
    listDescDif2 = new QListWidget(&f);
    listDescDif2->setObjectName(u"listDescDif2"_s);
    listDescDif2->hide();
    lista.setDescrittore([this](const QString &r) {
        const int lingua = m_f.dispo.dispo() ? m_f.dispo.dispo()->indiceLingua : 0;
        return descrizioneRigaDifetto(r, m_f.stato.lblGRUPPODIF, lingua);
    });
    VistaListaDifetti::Caselle caselle = liste;
    caselle.listDescDif2 = listDescDif2;
    caselle.lstjpg = lstjpg;
    new VistaListaDifetti(lista, caselle, this);

    AgganciDifetti h;
    h.posizioneOrizzontale = [this](const ValoriDifetti &) {
        const PosizioneOrizzontale p =
            chiediPosizioneOrizzontale(larghezzaRiferimento(m_f.campi, m_f.stato.gemelle), m_f.stato.gemelle, &m_f);
        // The typing goes back to the entry: the station's window activated
        // and the side's cue put back. Once another dialog has been shown,
        // the window system may hand the focus back without a focus-in, and
        // the entry would stay as the dialog's opening left it (white).
        m_f.activateWindow();
        Controllo entrata = m_c.c("txtdif");
        if (entrata.abilitato()) {
            entrata.fuoco();
            colora(true);
        }
        return p;
    };
    h.bonificoManuale = [this]() -> std::optional<QString> {
        if (m_f.collegamenti.difetti.bonificoManuale)
            return m_f.collegamenti.difetti.bonificoManuale(m_f);
        return chiediBonificoManuale();
    };
    h.modificaDifetti = [this](const QList<VoceDifetto> &voci) -> std::optional<QList<VoceDifetto>> {
        ModificaDifetti::Opzioni o;
        o.alias = m_f.stato.lblAlias == u"A"_s;
        o.gruppo = m_f.stato.lblGRUPPODIF;
        if (m_f.dispo.dispo())
            o.norma = criteriDaNorma(m_f.dispo.dispo()->norma);
        o.bonificoManuale = [this]() -> std::optional<QString> {
            if (m_f.collegamenti.difetti.bonificoManuale)
                return m_f.collegamenti.difetti.bonificoManuale(m_f);
            return chiediBonificoManuale();
        };
        FrmModiDif d(voci, o, &m_f);
        d.exec();
        return d.risultato();
    };
    h.inviaCimossa = [this] { return m_f.InviaCimossa(); };
    h.azzeraContatore = [this] {
        m_f.cmdAzz_Click();
        m_f.cmdResetCM_Click();
    };
    h.mostraNoteZerirad = [this] { m_f.MostraNoteZerirad(); };
    h.svuotaCampo = [this] { m_c.c("txtdif").impostaTesto({}); };
    // Saved ("Salva modifiche") or a stored piece taken up again: the piece
    // has its row, and the recovery file must never bring it back.
    h.pezzaRegistrata = [this] {
        return m_c.c("cmdTaglia").testo().left(10) != u"Fine Pezza"_s || m_f.stato.FrmNascosto == StatoPezza::Riapri;
    };
    // Saved and shown as saved: a piece reopened to be inspected again, one
    // whose save was refused, or one typed on since its save ("Salva
    // modifiche" not pressed yet: a field, or a defect row taken away)
    // holds typing the database does not.
    h.comeRegistrata = [this] {
        return m_c.c("cmdTaglia").testo().left(10) != u"Fine Pezza"_s && m_f.stato.FrmNascosto != StatoPezza::Riapri
               && !m_f.pezzaRifiutata() && !m_f.campi.pezzaModificata() && !lista.modificataDaRegistrata();
    };
    h.finita = [this] { return m_c.c("cmdTaglia").testo().left(10) != u"Fine Pezza"_s; };
    h.retroMostrato = [this] { return m_c.c("LRetro").visibile(); };
    // The reopened piece is the station's piece state: what the recovery
    // puts over it is shown once the rows are in.
    h.riapriPezza = [this](const QString &dispo, Amount numero, Amount progressivo, LatoDifetti lato,
                           std::function<void(bool)> poi) {
        m_f.riapriPezzaRegistrata(
            dispo, numero, lato,
            [this, poi = std::move(poi)](bool riaperta) {
                poi(riaperta);
                mostraValori();
            },
            progressivo);
    };
    h.statoFileRecupero = [this](const QString &errore) { m_f.mostraStatoRecupero(errore); };
    h.copiaPezza = [this] {
        if (m_f.collegamenti.difetti.copiaPezza)
            m_f.collegamenti.difetti.copiaPezza(m_f);
    };
    h.mostraDatiAggiuntivi = [this](int campo, std::optional<bool> pzTess) {
        if (m_f.collegamenti.difetti.mostraDatiAggiuntivi)
            m_f.collegamenti.difetti.mostraDatiAggiuntivi(m_f, campo, pzTess);
    };
    m_entrata = std::make_unique<InserimentoDifetti>(f.contesto(), lista, valori, f.pezza, h);
    m_c.c("txtdif").oggetto()->installEventFilter(this);
}

DifettiTarno::~DifettiTarno() = default;

void DifettiTarno::cmdDelDife_Click()
{
    // The row alone: its description and picture entries stay where they
    // are, and nothing is counted again.
    if (lista.selezionata() >= 0) {
        lista.togliSoloRiga(lista.selezionata());
        scriviDopoModifica();
    }
}

void DifettiTarno::cmdeldifape_Click()
{
    if (lista.apertoSelezionato() >= 0) {
        lista.chiudiAperto(lista.apertoSelezionato());
        scriviDopoModifica();
    }
}

void DifettiTarno::scriviDopoModifica()
{
    // A crash before the next Enter would bring the piece back with "RECU"
    // as it was before the change.
    if (m_entrata->fileDaRecuperare())
        return;
    m_entrata->scriviSalvaPezza();
}

void DifettiTarno::metriCambiati()
{
    if (m_chiusa)
        return;
    if (!m_timerMetri->isActive() && m_f.metri.txtvalore != m_metriNelFile)
        m_timerMetri->start();
}

void DifettiTarno::scriviMetri()
{
    // A question on screen (the end of the piece's among them) may be
    // storing the piece: the write waits until it is answered. The station
    // itself is shown modal: that is no question.
    // Nor while a piece start is under way: its zeroings run on timers,
    // and the station then shows the piece before with the new one's
    // fields; written then, the file would name the one with the other's.
    const QWidget *modale = QApplication::activeModalWidget();
    if ((modale && modale != m_f.window()) || QApplication::activePopupWidget() || m_f.avvioPezzaInCorso()) {
        m_timerMetri->start();
        return;
    }
    const QString metri = m_f.metri.txtvalore;
    if (metri == m_metriNelFile)
        return;
    m_metriNelFile = metri;
    scriviDopoModifica();
}

void DifettiTarno::prendiPosizioni()
{
    // The operator's own input: the position across typed or slid into
    // the boxes since the last key.
    for (int n = 0; n < 2; ++n)
        valori.txtPosDifOrizz[n] = m_c[u"txtPosDifOrizz(%1)"_s.arg(n)].testo();
}

void DifettiTarno::mostraValori()
{
    // The piece's captions and counts are the station's piece state: the
    // entry has written them there, the form shows them from there.
    m_f.mostraDidascaliePezza();
    const std::pair<const char *, const QString *> testi[] = {
        {"txtNUMDIFE", &valori.txtNUMDIFE}, {"lblCAPO", &valori.lblCAPO}, {"lblncapi", &valori.lblncapi},
        {"PtProvv", &valori.PtProvv},       {"PtProvMT", &valori.PtProvMT},
    };
    for (const auto &[nome, testo] : testi)
        if (Controllo c = m_c.c(nome); c.presente())
            c.impostaTesto(*testo);
    m_c.c("chkBonPan").spunta(valori.chkBonPan);
    m_c.c("frmpt").mostra(valori.frmpt);
}

bool DifettiTarno::ScriviSalvaPezza(bool chiusura)
{
    // The close's write is the last: what the close does after it (the
    // added metres zeroed) is no change of the piece, and a write of the
    // metres due while the window waits to go would store the piece short.
    if (chiusura) {
        m_chiusa = true;
        m_timerMetri->stop();
    }
    // A piece lost before this run stays in the file for "RECU" until the
    // station has a row of its own.
    if (m_entrata->lasciaFileDaRecuperare())
        return true;
    // A first failure is a message of the entry's own.
    const bool giaGuasto = m_entrata->fileRecuperoGuasto();
    if (m_entrata->scriviSalvaPezza(ScritturaSalvaPezza::Subito))
        return true;
    if (chiusura && giaGuasto)
        msgBox(m_entrata->salvaPezza().errore(), Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    return false;
}

bool DifettiTarno::riprendiDopoRifiuto()
{
    const bool riapribile = m_entrata->riprendiDopoRifiuto();
    mostraValori();
    return riapribile;
}

void DifettiTarno::svuota()
{
    lista.svuota();
    lista.svuotaAperti();
}

void DifettiTarno::AggDescDif()
{
    lista.aggiornaDescrizioni();
}

void DifettiTarno::ContaDifettiLista()
{
    m_entrata->contaDifettiLista();
    mostraValori();
}

void DifettiTarno::PtProvvisori_Click()
{
    m_entrata->ptProvvisori();
    mostraValori();
}

bool DifettiTarno::carica(int variante, const QString &dispo, Amount prog)
{
    QString errore;
    if (!caricaDifetti(lista, dispo, prog, VarianteCaricaDifetti(variante), {}, &errore)) {
        msgBox(errore, Buttons::Ok, Icon::Critical);
        return false;
    }
    return true;
}

bool DifettiTarno::CaricaDife(const QString &d, Amount p) { return carica(int(VarianteCaricaDifetti::Dife), d, p); }
bool DifettiTarno::CaricaDifeNOr(const QString &d, Amount p) { return carica(int(VarianteCaricaDifetti::NOr), d, p); }
bool DifettiTarno::CaricaDifeFronte(const QString &d, Amount p)
{
    return carica(int(VarianteCaricaDifetti::Fronte), d, p);
}
bool DifettiTarno::CaricaDifeRetro(const QString &d, Amount p)
{
    return carica(int(VarianteCaricaDifetti::Retro), d, p);
}

bool DifettiTarno::cmdInverti_Click()
{
    const Amount prog = regional::readTypedAmount(m_f.campi.testo(10).trimmed()).value_or(Amount());
    const Amount l = NullInValuta(m_f.campi.testo(11));
    QString errore;
    ScritturaPezzaMostrata suaPezza(m_f.campi);
    if (!invertiDifetti(lista, dispoPezzaMostrata(m_f.campi), prog, l, m_c.c("LRetro").visibile(), {}, &errore,
                        &suaPezza)) {
        erroreDb(u"Impossibile invertire le posizioni dei difetti"_s, errore);
        return false;
    }
    return true;
}

void DifettiTarno::cerca(bool perCodice)
{
    ModoCercaDifetto m;
    m.perCodice = perCodice;
    m.grande = m_f.stato.lblqvd == u"O"_s;
    m.alias = m_f.stato.lblAlias == u"A"_s;
    Controllo entrata = m_c.c("txtdif");
    if (const std::optional<QString> t = cercaDifettoPerCampo(m, m_f.stato.lblGRUPPODIF))
        entrata.impostaTesto(*t);
    entrata.fuoco();
    colora(true);
}

void DifettiTarno::cmdCercaDife_Click()
{
    cerca(false);
}

void DifettiTarno::cmdCercaCod_Click()
{
    cerca(true);
}

void DifettiTarno::cueDopoDialogo()
{
    // An entry may have shown a dialog (the metres of "M", "MET", a
    // question): once it is gone the window system may hand the focus back
    // without a focus-in, and the entry would take typing as the dialog's
    // opening left it (white). The typing stays where the entry sent it;
    // if that is the entry, it shows its side's cue, now and once the
    // window system has settled.
    auto cue = [this] {
        auto *entrata = qobject_cast<QWidget *>(m_c.c("txtdif").oggetto());
        if (entrata && entrata->isEnabled() && m_f.focusWidget() == entrata) {
            if (!m_f.isActiveWindow() && !QApplication::activeModalWidget())
                m_f.activateWindow();
            colora(true);
        }
    };
    cue();
    QTimer::singleShot(0, this, cue);
}

void DifettiTarno::colora(bool fuoco)
{
    const bool retro = m_c.c("LRetro").visibile();
    m_c.c("txtdif").colora(!fuoco  ? m_f.palette().color(QPalette::Base)
                           : retro ? QColor(192, 255, 192)
                                   : QColor(253, 245, 174));
}

bool DifettiTarno::eventFilter(QObject *o, QEvent *e)
{
    Controllo entrata = m_c.c("txtdif");
    if (o != entrata.oggetto())
        return QObject::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        colora(true);
    } else if (e->type() == QEvent::FocusOut) {
        colora(false);
        // While the counter is polled the focus stays in the entry field.
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        if (m_c.c("Timer1").attivo() && (motivo == Qt::TabFocusReason || motivo == Qt::MouseFocusReason
                                         || motivo == Qt::BacktabFocusReason))
            QTimer::singleShot(0, static_cast<QWidget *>(o), qOverload<>(&QWidget::setFocus));
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key();
        if (key == Qt::Key_F1 && m_f.collegamenti.difetti.finePezza) {
            m_f.collegamenti.difetti.finePezza(m_f);
            return true;
        }
        if (key == Qt::Key_Alt) {
            m_entrata->modificaLista();
            entrata.svuota();
            mostraValori();
            // The rows as the dialog left them, in the file as well.
            scriviDopoModifica();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            const int codici[] = {37, 38, 39, 40};
            const QString prima = m_f.metri.txtvalore;
            m_entrata->frecce(codici[key - Qt::Key_Left]);
            mostraValori();
            // The metres put right are the piece's from now on: a crash
            // before the next Enter would bring the old ones back.
            if (m_f.metri.txtvalore != prima)
                scriviDopoModifica();
            return false;
        }
        QChar c;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            c = QChar(13);
        else if (!k->text().isEmpty())
            c = k->text().at(0);
        if (c.isNull())
            return false;
        prendiPosizioni();
        const QString contatiPrima = m_f.pezza.txtNDif;
        const QString testo = m_entrata->tasto(entrata.testo(), c);
        mostraValori();
        // A defect counted with the space bar is the piece's from now on,
        // as a row is: a crash before the next Enter would lose it.
        if (c != QChar(13) && m_f.pezza.txtNDif != contatiPrima)
            scriviDopoModifica();
        // A row taken puts the position across back to 0.
        for (int n = 0; n < 2; ++n)
            m_c[u"txtPosDifOrizz(%1)"_s.arg(n)].impostaTesto(valori.txtPosDifOrizz[n]);
        if (testo != entrata.testo())
            entrata.impostaTesto(testo);
        if (c == QChar(13))
            cueDopoDialogo();
        return c == QChar(13);
    }
    return QObject::eventFilter(o, e);
}

} // namespace tz
