#include "frmwebuser.h"
#include "platform/ui/widgets.h"

#include "core/clifor.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tz::masterdata {

using namespace Qt::StringLiterals;

namespace {

struct WuCampo {
    const char16_t *etichetta;
    int larghezza;
};
constexpr WuCampo kWuCampi[8] = {
    {u"Id", 0},    {u"Cliente", 10}, {u"Utente", 20},  {u"Password", 20},
    {u"Nome", 50}, {u"Livello", 10}, {u"eMail", 100}, {u"Cod.Deposito", 10},
};

} // namespace

frmWebUser::frmWebUser(const QString &connessione, QWidget *parent)
    : QDialog(parent), m_conn(connessione), m_logica(connessione)
{
    setObjectName(u"frmWebUser"_s);
    setWindowTitle(u"WebUser    -  Abilitazione utenti per accesso via web a  eTarnoZT"_s);
    QFont f(u"Tahoma"_s);
    f.setPointSizeF(font().pointSizeF());
    setFont(f);
    auto *colonna = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    m_griglia = new QTableWidget;
    m_griglia->setObjectName(u"DataGrid1"_s);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns of the users' list as the table gives them, customer and
    // user first: every one but the password.
    const QStringList colonne = {u"Cliente"_s,      u"Utente"_s,     u"KQ18_ID"_s,
                                 u"KQ18_CODCLI"_s,  u"KQ18_USER"_s,  u"KQ18_DESCRIZIONE"_s,
                                 u"KQ18_LIVELLO"_s, u"KQ18_EMAIL"_s, u"KQ18_Deposito"_s};
    m_griglia->setColumnCount(int(colonne.size()));
    m_griglia->setHorizontalHeaderLabels(colonne);
    m_griglia->setMinimumWidth(560);
    connect(m_griglia, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (m_mostra || r < 0)
            return;
        raccogli();
        m_logica.vai(r);
        mostra();
    });
    riga->addWidget(m_griglia, 1);

    auto *destra = new QVBoxLayout;
    auto *pannello = new QGroupBox(u"Utente abilitato all'accesso via web"_s);
    pannello->setObjectName(u"Frame1"_s);
    auto *g = new QGridLayout(pannello);
    for (int i = 0; i < 8; ++i) {
        m_campi[i] = new QLineEdit;
        m_campi[i]->setObjectName(u"txtFields%1"_s.arg(i));
        if (kWuCampi[i].larghezza > 0)
            m_campi[i]->setMaxLength(kWuCampi[i].larghezza);
        m_campi[i]->installEventFilter(this);
    }
    m_campi[0]->setReadOnly(true);
    // The stored password is never shown: the box takes a new one.
    m_campi[3]->setEchoMode(QLineEdit::Password);
    auto etichetta = [](int i) {
        auto *l = new QLabel(QString::fromUtf16(kWuCampi[i].etichetta));
        l->setObjectName(u"lblLabels%1"_s.arg(i));
        return l;
    };
    g->addWidget(etichetta(0), 0, 0);
    g->addWidget(m_campi[0], 0, 1);
    g->addWidget(etichetta(1), 1, 0);
    auto *cli = new QHBoxLayout;
    cli->addWidget(m_campi[1]);
    auto *ricCli = new QToolButton;
    ricCli->setObjectName(u"CmdRicCli1"_s);
    // The customer and warehouse searches are pictures, no caption.
    ricCli->setIcon(searchPicture(this));
    connect(ricCli, &QToolButton::clicked, this, [this] { cercaCliente(); });
    cli->addWidget(ricCli);
    m_lblCliente = new QLabel(u"-"_s);
    m_lblCliente->setObjectName(u"lbldescli1"_s);
    cli->addWidget(m_lblCliente, 1);
    g->addLayout(cli, 1, 1, 1, 3);
    g->addWidget(etichetta(2), 2, 0);
    g->addWidget(m_campi[2], 2, 1);
    g->addWidget(etichetta(3), 2, 2);
    g->addWidget(m_campi[3], 2, 3);
    g->addWidget(etichetta(4), 3, 0);
    g->addWidget(m_campi[4], 3, 1, 1, 3);
    g->addWidget(etichetta(5), 4, 0);
    g->addWidget(m_campi[5], 4, 1);
    g->addWidget(etichetta(7), 4, 2);
    auto *dep = new QHBoxLayout;
    dep->addWidget(m_campi[7]);
    auto *ricDep = new QToolButton;
    ricDep->setObjectName(u"CmdRicDepo0"_s);
    ricDep->setIcon(searchPicture(this));
    connect(ricDep, &QToolButton::clicked, this, [this] { cercaDeposito(); });
    dep->addWidget(ricDep);
    g->addLayout(dep, 4, 3);
    g->addWidget(etichetta(6), 5, 0);
    g->addWidget(m_campi[6], 5, 1, 1, 3);
    destra->addWidget(pannello);
    connect(m_campi[1], &QLineEdit::textChanged, this, [this] { clienteCambiato(); });

    auto *registro = new QGroupBox(u"Registro degli accessi al portale"_s);
    registro->setObjectName(u"Frame2"_s);
    auto *r = new QVBoxLayout(registro);
    const QStringList testiAccessi = {u"Visualizza gli accessi al portale da parte di questo cliente"_s,
                                      u"Visualizza tutti gli accessi al portale da parte di tutti i clienti"_s};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(testiAccessi[i]);
        b->setObjectName(u"cmdAccessiUser%1"_s.arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { accessi(i); });
        r->addWidget(b);
    }
    auto *classifiche = new QHBoxLayout;
    const QStringList testiClassifica = {u"Classifica Accessi: Globale"_s, u"ultimi 100gg"_s, u"ultimi 10gg"_s};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(testiClassifica[i]);
        b->setObjectName(u"cmdAccessiUserClassifica%1"_s.arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { classifica(i); });
        classifiche->addWidget(b);
    }
    r->addLayout(classifiche);
    destra->addWidget(registro);
    destra->addStretch();
    riga->addLayout(destra);
    colonna->addLayout(riga, 1);

    auto *bottoni = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> azioni = {
        {u"cmdAdd"_s, u"&Nuovo"_s, [this] { nuovo(); }},
        {u"cmdUpdate"_s, u"&Registra"_s, [this] { registra(); }},
        {u"cmdDelete"_s, u"&Elimina"_s, [this] { elimina(); }},
        {u"cmdRefresh"_s, u"Refresh"_s, [this] { aggiorna(); }},
        {u"cmdClose"_s, u"Esci \\ E&xit"_s, [this] { esci(); }},
    };
    for (const auto &[nome, testo, fn] : azioni) {
        auto *b = new QPushButton(testo);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        bottoni->addWidget(b);
    }
    bottoni->addStretch();
    m_posizione = new QLabel;
    m_posizione->setObjectName(u"datPrimaryRS"_s);
    bottoni->addWidget(m_posizione);
    colonna->addLayout(bottoni);

    auto *guardia = new GuardiaUscita(this, [this] { esci(); });
    guardia->setUscitaChiede(true);
    guardia->setModifiche([this] {
        raccogli();
        return m_logica.inSospeso();
    });
    resize(1180, 560);
    aggiorna();
    m_campi[1]->setFocus();
}

frmWebUser::~frmWebUser()
{
    for (QLineEdit *e : m_campi) {
        e->removeEventFilter(this);
        disconnect(e, nullptr, this, nullptr);
    }
}

void frmWebUser::riempiGriglia()
{
    const QList<UtenteWeb> &righe = m_logica.righe();
    m_griglia->setRowCount(int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
        const UtenteWeb &u = righe[i];
        const QStringList celle = {u.cliente, u.utente, u.id ? QString::number(*u.id) : QString(),
                                   u.cliente, u.utente, u.nome, u.livello, u.email, u.deposito};
        for (int c = 0; c < celle.size(); ++c)
            m_griglia->setItem(i, c, new QTableWidgetItem(celle[c]));
    }
    m_griglia->resizeColumnsToContents();
}

void frmWebUser::mostra()
{
    m_mostra = true;
    riempiGriglia();
    const int r = m_logica.corrente();
    const UtenteWeb u = r >= 0 ? m_logica.righe()[r] : UtenteWeb();
    m_campi[0]->setText(u.id ? QString::number(*u.id) : QString());
    m_campi[1]->setText(u.cliente);
    m_campi[2]->setText(u.utente);
    m_campi[3]->clear();
    m_campi[3]->setPlaceholderText(u.conPassword ? u"(registrata)"_s : QString());
    m_campi[4]->setText(u.nome);
    m_campi[5]->setText(u.livello);
    m_campi[6]->setText(u.email);
    m_campi[7]->setText(u.deposito);
    if (r >= 0)
        m_griglia->setCurrentCell(r, 0);
    m_posizione->setText(m_logica.didascalia());
    m_mostra = false;
    // The name beside "Cliente" follows the code's changes alone (its
    // textChanged): a row shown with the same code keeps the name, and a
    // form over no user keeps the design's "-".
}

void frmWebUser::raccogli()
{
    if (m_mostra || m_logica.corrente() < 0)
        return;
    UtenteWeb v;
    v.cliente = m_campi[1]->text();
    v.utente = m_campi[2]->text();
    v.nuovaPassword = m_campi[3]->text();
    v.nome = m_campi[4]->text();
    v.livello = m_campi[5]->text();
    v.email = m_campi[6]->text();
    v.deposito = m_campi[7]->text();
    m_logica.modifica(v);
}

void frmWebUser::nuovo()
{
    raccogli();
    m_logica.nuovo();
    mostra();
}

void frmWebUser::registra()
{
    raccogli();
    QString errore;
    if (!m_logica.registra(&errore))
        msgBox(errore);
    mostra();
}

void frmWebUser::elimina()
{
    raccogli();
    QString errore;
    // A failure, or the deletion of the only row, which leaves no row to
    // move to: the user hears of it either way.
    if (!m_logica.elimina(&errore) || !errore.isEmpty())
        msgBox(errore);
    mostra();
}

void frmWebUser::aggiorna()
{
    // Reading the users again drops what is not saved yet, on any row:
    // not without the user's word.
    raccogli();
    if (m_logica.inSospeso()
        && !askYesNo(u"Le modifiche non registrate andranno perse. Rileggere comunque gli utenti?"_s))
        return;
    QString errore;
    if (!m_logica.leggi(&errore))
        msgBox(errore);
    mostra();
}

void frmWebUser::esci()
{
    raccogli();
    if (m_logica.inSospeso() && !askYesNo(u"Le modifiche non registrate andranno perse. Uscire comunque?"_s))
        return;
    accept();
}

void frmWebUser::clienteCambiato()
{
    if (m_campi[1]->text().trimmed().isEmpty()) {
        m_lblCliente->clear();
        return;
    }
    if (m_nascondiNome)
        return;
    bool illeggibile = false;
    const bool noAna = LeggiIniTutto(pathTarnoIni(), &illeggibile).value(u"Varie"_s, u"NoAna"_s) == u"S";
    // Unread, the shared settings may say there is no registry to ask: no
    // name is looked up, and the label says why there is none.
    if (illeggibile) {
        m_lblCliente->setText(u"Impostazioni TarnoZT.ini non lette"_s);
        return;
    }
    QString errore;
    const std::optional<QString> nome =
        UtentiWeb::nomeCliente(m_conn, m_campi[1]->text(), noAna, globals().CodiceDitta, &errore);
    if (!nome) {
        m_nascondiNome = true;
        m_lblCliente->hide();
        return;
    }
    // Each keystroke reads the name: a failed read says so in the label,
    // never an empty name as for a code no customer has.
    m_lblCliente->setText(errore.isEmpty() ? *nome : u"(errore nella lettura del cliente)"_s);
}

void frmWebUser::accessi(int indice)
{
    const int64_t cliente = UtentiWeb::numeroCliente(m_campi[1]->text());
    if (cliente <= 0) {
        QApplication::beep();
        return;
    }
    Params p;
    const QString sql = UtentiWeb::queryAccessi(indice == 0 ? cliente : 0, globals().CodiceDitta, &p);
    const QString titolo = indice == 0 ? u"Accessi al portale di: "_s + m_lblCliente->text()
                                       : u"Accessi al portale di tutti i clienti"_s;
    // The lists join the accounting package's tables: no deletion from them.
    frmZTgrid::Apri(titolo, sql, u"ESCLUSIVO"_s, false, p);
}

void frmWebUser::classifica(int indice)
{
    static const int giorni[3] = {0, 100, 10};
    static const char16_t *titoli[3] = {u"Classifica Accessi al portale GLOBALE",
                                        u"Classifica Accessi al portale ultimi 100gg",
                                        u"Classifica Accessi al portale ultimi 10gg"};
    Params p;
    const QString sql =
        UtentiWeb::queryClassifica(giorni[indice], QDate::currentDate(), globals().CodiceDitta, &p);
    frmZTgrid::Apri(QString::fromUtf16(titoli[indice]), sql, u"ESCLUSIVO"_s, false, p);
}

void frmWebUser::colora(QLineEdit *attivo)
{
    coloraCampi(QList<QLineEdit *>(std::begin(m_campi), std::end(m_campi)), attivo, palette().color(QPalette::Window));
}

bool frmWebUser::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn)
        colora(qobject_cast<QLineEdit *>(o));
    else if (e->type() == QEvent::FocusOut)
        colora(nullptr);
    return QDialog::eventFilter(o, e);
}

void frmWebUser::cercaCliente()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, m_campi[1]->text(), {});
    if (d.Codice > 0)
        m_campi[1]->setText(QString::number(d.Codice));
}

void frmWebUser::cercaDeposito()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Deposito"_s;
    r.pSelect = u"Codice, Descrizione , TipoMagazzino  FROM DEPO0000 "_s;
    r.pWhere = u"Entita = ?"_s;
    r.pParametri = {DbValue(int(globals().CodiceDitta))};
    r.pOrder = u"Descrizione NULLS FIRST"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"Descrizione"_s, u"Descrizione"_s, u"String"_s}, {u"Codice"_s, u"Codice"_s, u"String"_s}};
    const QString scelto = frmZTricerca::Apri(r);
    if (scelto.trimmed().isEmpty())
        return;
    m_campi[7]->setText(scelto.trimmed());
    // The warehouse chosen is written at once, with every pending change.
    registra();
}

} // namespace tz::masterdata
