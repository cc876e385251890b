#include "frmoperatore.h"

#include "platform/db/codicesalvato.h"
#include "platform/ui/widgets.h"

#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace tz::masterdata {

using namespace Qt::StringLiterals;

namespace {

// Field, caption, column of its width (empty: the form's own limit of 8).
struct OpCampo {
    int indice;
    const char16_t *etichetta;
    const char16_t *colonna;
};
constexpr OpCampo kOpCampi[] = {
    {0, u"Nome utente", u"KQ06_OPERATORE_KQ02"},
    {4, u"Nome completo", u"KQ06_NOME"},
    {5, u"Badge", u"KQ06_BADGE"},
    {6, u"Reparto", u"KQ06_REPARTO"},
    {1, u"Vecchia password", u""},
    {2, u"Nuova password", u""},
    {3, u"Conferma password", u""},
    {7, u"Costo ordinario", u""},
    {8, u"Costo straord.", u""},
    {9, u"Costo straord. dom.", u""},
};

} // namespace

FrmOperatore::FrmOperatore(const QString &connessione, QWidget *parent)
    : QDialog(parent), m_conn(connessione), m_logica(connessione)
{
    setObjectName(u"FrmOperatore"_s);
    // The window carries no caption of its own.
    auto *riga = new QHBoxLayout(this);
    auto *bottoni = new QVBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> azioni = {
        {u"CmdNuovo"_s, u"Nuovo"_s, [this] { nuovo(); }},
        {u"cmdmodifica"_s, u"Modifica"_s, [this] { modifica(); }},
        {u"cmdlista"_s, u"Lista"_s, [this] { lista(); }},
        {u"cmdesci"_s, u"Esci"_s, [this] { esci(); }},
    };
    for (const auto &[nome, testo, fn] : azioni) {
        auto *b = new QPushButton(testo);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        bottoni->addWidget(b);
        connect(b, &QPushButton::clicked, this, fn);
    }
    bottoni->addStretch();
    riga->addLayout(bottoni);

    m_pannello = new QGroupBox(u"Conferma"_s);
    m_pannello->setObjectName(u"Frame1"_s);
    auto *griglia = new QGridLayout(m_pannello);
    // Every box belongs to the form: the grid takes the ones it lays out,
    // the two hidden costs stay with the form (and go with it).
    for (int i = 0; i < 12; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(u"txtCampo%1"_s.arg(i));
    }
    // Typing stops at the column's width (8 for a box of no column); a
    // stored text wider than that is shown whole, never cut.
    int larghezze[12];
    std::fill(std::begin(larghezze), std::end(larghezze), 8);
    int r = 0;
    for (const OpCampo &c : kOpCampi) {
        QLineEdit *e = m_txt[c.indice];
        auto *l = new QLabel(QString::fromUtf16(c.etichetta));
        l->setObjectName(u"lblCampo%1"_s.arg(c.indice));
        if (*c.colonna)
            larghezze[c.indice] = SchedaOperatore::larghezza(QString::fromUtf16(c.colonna));
        if (c.indice >= 1 && c.indice <= 3)
            e->setEchoMode(QLineEdit::Password);
        if (c.indice == 1)
            m_lblVecchia = l;
        // "Reparto" stands on the row of "Badge", "Ore fisse" on that of the first cost.
        if (c.indice == 6) {
            griglia->addWidget(l, r - 1, 2);
            griglia->addWidget(e, r - 1, 3);
            continue;
        }
        griglia->addWidget(l, r, 0);
        if (c.indice == 0) {
            auto *box = new QHBoxLayout;
            box->addWidget(e);
            auto *cerca = new QToolButton;
            cerca->setObjectName(u"cmdRicerca"_s);
            // A picture beside the code, no caption.
            cerca->setIcon(searchPicture(this));
            // Tab goes on from the code to the name; the search is a click.
            cerca->setFocusPolicy(Qt::ClickFocus);
            connect(cerca, &QToolButton::clicked, this, [this] { cercaOperatore(); });
            box->addWidget(cerca);
            griglia->addLayout(box, r, 1);
        } else {
            griglia->addWidget(e, r, 1, 1, c.indice == 4 ? 3 : 1);
        }
        if (c.indice == 7) {
            m_oreFisse = new QCheckBox(u"Ore fisse"_s);
            m_oreFisse->setObjectName(u"chkOreFisse"_s);
            griglia->addWidget(m_oreFisse, r, 2, 1, 2);
        }
        ++r;
    }
    for (int i = 0; i < 12; ++i)
        limitaDigitazione(m_txt[i], larghezze[i]);
    for (int i = 7; i <= 11; ++i)
        connect(m_txt[i], &QLineEdit::editingFinished, this,
                [this, i] { m_txt[i]->setText(SchedaOperatore::testoCosto(m_txt[i]->text())); });
    m_txt[10]->hide();
    m_txt[11]->hide();
    m_txt[0]->installEventFilter(this);
    auto *piede = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> comandi = {
        {u"cmdok"_s, u"Conferma"_s, [this] { conferma(); }},
        {u"cmdDelete"_s, u"Elimina"_s, [this] { eliminaCorrente(); }},
        {u"cmdannulla"_s, u"Annulla"_s, [this] { annulla(); }},
    };
    for (const auto &[nome, testo, fn] : comandi) {
        auto *b = new QPushButton(testo);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        piede->addWidget(b);
        connect(b, &QPushButton::clicked, this, fn);
    }
    griglia->addLayout(piede, r, 0, 1, 4);
    riga->addWidget(m_pannello);

    auto *guardia = new GuardiaUscita(this, [this] { esci(); });
    guardia->setUscitaChiede(true);
    guardia->setModifiche([this] { return modificato(); });
    chiudiPannello();
    m_lblVecchia->hide();
    m_txt[1]->hide();
}

FrmOperatore::~FrmOperatore()
{
    staccaRegole(this);
}

bool FrmOperatore::inModifica() const
{
    return !m_txt[1]->isHidden();
}

bool FrmOperatore::aperto() const
{
    return !m_pannello->isHidden();
}

QPushButton *FrmOperatore::pulsante(const QString &nome) const
{
    return findChild<QPushButton *>(nome);
}

void FrmOperatore::pulisci()
{
    for (QLineEdit *e : m_txt)
        e->setText(QString());
}

void FrmOperatore::apri(bool modifica)
{
    pulisci();
    if (!modifica)
        m_oreFisse->setChecked(false);
    m_lblVecchia->setVisible(modifica);
    m_txt[1]->setVisible(modifica);
    m_pannello->show();
    adjustSize();
    m_txt[0]->setFocus();
}

void FrmOperatore::chiudiPannello()
{
    m_pannello->hide();
    adjustSize();
}

void FrmOperatore::nuovo()
{
    apri(false);
}

void FrmOperatore::modifica()
{
    apri(true);
}

DatiOperatore FrmOperatore::dati() const
{
    DatiOperatore d;
    d.codice = m_txt[0]->text();
    d.nome = m_txt[4]->text();
    d.badge = m_txt[5]->text();
    d.reparto = m_txt[6]->text();
    d.nuova = m_txt[2]->text();
    d.conferma = m_txt[3]->text();
    for (int i = 0; i < 4; ++i)
        d.costi[i] = m_txt[7 + i]->text();
    d.oreFisse = m_oreFisse->isChecked();
    return d;
}

bool FrmOperatore::modificato() const
{
    if (!aperto())
        return false;
    for (QLineEdit *e : m_txt)
        if (!e->text().isEmpty())
            return true;
    return false;
}

bool FrmOperatore::controllaCodice()
{
    if (m_controllo)
        return true;
    m_controllo = true;
    DatiOperatore d = dati();
    const ModoOperatore modo = inModifica() ? ModoOperatore::Modifica : ModoOperatore::Nuovo;
    const SchedaOperatore::Controllo esito = m_logica.controllaCodice(modo, d);
    bool ok = true;
    switch (esito) {
    case SchedaOperatore::Controllo::Caricato:
        // A stored rate may be wider than the eight characters typed here:
        // shown whole, it goes back to the table as it stands.
        m_txt[4]->setText(d.nome);
        m_txt[5]->setText(d.badge);
        m_txt[6]->setText(d.reparto);
        for (int i = 0; i < 4; ++i)
            m_txt[7 + i]->setText(d.costi[i]);
        m_oreFisse->setChecked(d.oreFisse);
        break;
    case SchedaOperatore::Controllo::Inesistente:
        msgBox(u"Utente inesistente"_s);
        ok = false;
        break;
    case SchedaOperatore::Controllo::GiaInserito:
        msgBox(u"Utente già inserito"_s);
        ok = false;
        break;
    case SchedaOperatore::Controllo::Errore:
        msgBox(m_logica.ultimoErrore(), Buttons::Ok, Icon::Critical);
        ok = false;
        break;
    default:
        break;
    }
    if (!ok)
        m_txt[0]->setFocus();
    m_controllo = false;
    return ok;
}

bool FrmOperatore::eventFilter(QObject *o, QEvent *e)
{
    // A refused code keeps the focus until it is corrected or cleared.
    if (o == m_txt[0] && e->type() == QEvent::FocusOut && aperto() && !m_controllo) {
        if (!controllaCodice())
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void FrmOperatore::conferma()
{
    QString messaggio, titolo;
    const ModoOperatore modo = inModifica() ? ModoOperatore::Modifica : ModoOperatore::Nuovo;
    if (!m_logica.salva(modo, dati(), &messaggio, &titolo)) {
        if (!messaggio.isEmpty())
            msgBox(messaggio, Buttons::Ok, Icon::None, titolo);
        return;
    }
    chiudiPannello();
}

void FrmOperatore::eliminaCorrente()
{
    if (!inModifica()) {
        chiudiPannello();
        return;
    }
    if (!askYesNo(u"Sei sicuro di voler eliminare l'operatore corrente?"_s))
        return;
    QString errore;
    if (!m_logica.elimina(m_txt[0]->text(), &errore)) {
        msgBox(errore, Buttons::Ok, Icon::Critical);
        return;
    }
    chiudiPannello();
}

void FrmOperatore::annulla()
{
    chiudiPannello();
}

void FrmOperatore::lista()
{
    rpt::QtOutputSink uscita;
    QString errore;
    if (!m_logica.lista(uscita, &errore))
        msgBox(errore, Buttons::Ok, Icon::Critical);
}

void FrmOperatore::esci()
{
    if (modificato() && !askYesNo(u"Le modifiche non registrate andranno perse. Uscire comunque?"_s))
        return;
    accept();
}

void FrmOperatore::cercaOperatore()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova operatore"_s;
    r.pSelect = u"KQ06_OPERATORE_KQ02 as Codice, KQ06_NOME as NOME from KQ06_OPERATORI "_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ06_OPERATORE_KQ02"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ06_OPERATORE_KQ02"_s, u"Codice"_s, u"String"_s}};
    const QString scelto = frmZTricerca::Apri(r);
    if (scelto.trimmed().isEmpty())
        return;
    // As its row stores it: of a code kept twice, the operator chosen.
    m_txt[0]->setText(codiceDellaChiave(scelto));
    m_txt[0]->setFocus();
}

} // namespace tz::masterdata
