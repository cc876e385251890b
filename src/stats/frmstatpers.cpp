#include "stats/frmstatpers.h"
#include "stats/esportamatricebi.h"
#include "stats/frmstatbi.h"
#include "platform/ui/widgets.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tz::stats {

namespace {

constexpr int kSpRigheTasto = 45; // the view's last row for the arrow keys
const QString kStatPersDataErrata = u"La txtCampo(1).Text inserita non è corretta"_s;

// The caption of an item's unit, by its trimmed code; none for any other.
QString spDidascaliaUnita(const QString &um)
{
    static const QHash<QString, QString> didascalie{
        {u"MT"_s, u"/ MT"_s},
        {u"PZ"_s, u"/ PEZZA"_s},
        {u"GGL"_s, u"/ GIORNO LAVORATO"_s},
        {u"GG"_s, u"/ GIORNO PREVISTO"_s},
        {u"GNL"_s, u"/ GIORNO NON PREVISTO"_s},
        {u"DIF"_s, u"/ DIFETTO"_s}};
    return didascalie.value(um);
}

} // namespace

std::optional<QList<QStringList>> minutiOrologioCosto(QDate dal, QDate al, const QString &connessione)
{
    Query q(connessione.isEmpty() ? mainConnection() : connessione);
    if (!q.exec(u"SELECT KQ06_REPARTO AS REPARTO, UPPER(KQ06_OPERATORE_KQ02) AS NOME, KQ06_COSTO1 AS CostoOrdMin, "
                "SUM(KQ24_TEMPOTOT) AS MinLav, KQ06_COSTO1 * SUM(KQ24_TEMPOTOT) AS EuGiorno "
                "FROM KQ24_CTIME "_s + joinTimbratureOperatori() + u" "
                "WHERE KQ24_DATA >= ? AND KQ24_DATA < ? "
                "GROUP BY KQ06_REPARTO, KQ06_OPERATORE_KQ02, KQ06_COSTO1 ORDER BY KQ06_REPARTO NULLS FIRST, "
                "KQ06_OPERATORE_KQ02 NULLS FIRST"_s,
                intervalloGiorni(dal, al)))
        return std::nullopt;
    QList<QStringList> righe;
    while (q.next()) {
        QStringList r;
        // A figure no row holds (the rate of a badge no operator carries, a
        // day's minutes never clocked) stays empty: "0" would read as held.
        for (int c = 0; c < 5; ++c)
            r << (c < 2 ? NullInTesto(q.value(c))
                  : q.value(c).isNull() ? QString()
                                        : regional::numberText(NullInValuta(q.value(c))));
        righe << r;
    }
    // A failure met while walking the groups is no end of them.
    if (letturaInterrotta(q))
        return std::nullopt;
    return righe;
}

FrmStatPers::FrmStatPers(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmStatPers"_s);
    setWindowTitle(u"Statistiche B.I."_s);
    resize(1270, 900);

    auto *periodo = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *lbl = new QLabel(i == 0 ? u"Da Data"_s : u"A Data"_s, this);
        lbl->setObjectName(u"lblCampo(%1)"_s.arg(i == 0 ? 6 : 5));
        txtCampo[i] = new QLineEdit(i == 0 ? u"01/01/2000"_s : QString(), this);
        txtCampo[i]->setObjectName(u"txtCampo(%1)"_s.arg(i));
        // The calendar buttons carry the picture of the other period forms, no caption.
        QPushButton *cal = makeSearchButton(u"CmdRicData(%1)"_s.arg(i), this);
        connect(cal, &QPushButton::clicked, this, [this, i] { CmdRicData_Click(i); });
        // Checked each time the box is left for another field: a box refused
        // once and left again unchanged is refused again (editingFinished is
        // not emitted a second time).
        txtCampo[i]->installEventFilter(this);
        periodo->addWidget(lbl);
        periodo->addWidget(txtCampo[i]);
        periodo->addWidget(cal);
    }
    // The form opens on the period of the indicator matrix when the matrix
    // is open, from whichever form opens it (the matrix by month, opened
    // from the matrix, included).
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *bi = qobject_cast<FrmStatBI *>(w)) {
            for (int i = 0; i < 2; ++i)
                txtCampo[i]->setText(bi->txtCampo[i]->text());
            break;
        }
    // Pressed only when clicked: Enter in a period box would press the
    // dialog's default button and run "Calcola" on a period still typed.
    auto bottone = [this, periodo](const QString &nome, const QString &testo, auto slot) {
        QPushButton *b = makeButton(nome, testo, this);
        connect(b, &QPushButton::clicked, this, slot);
        periodo->addWidget(b);
    };
    bottone(u"cmdCalcola"_s, u"Calcola"_s, [this] { cmdCalcola_Click(); });
    bottone(u"cmdCalcola2"_s, u"Calcola"_s, [this] { cmdCalcola2_Click(); });
    bottone(u"cmdXLS"_s, u"xls"_s, [this] { cmdXLS_Click(); });
    bottone(u"cmdCosti"_s, u"Costi"_s, [this] { cmdCosti_Click(); });
    bottone(u"cmdEsci"_s, u"Esci"_s, [this] { close(); });
    periodo->addStretch();

    // The seventeen columns side by side, each as wide as its widest figure
    // (mostraPagina); when they are wider than the screen together they
    // scroll sideways as one.
    auto *scorrimento = new QScrollArea(this);
    scorrimento->setObjectName(u"scrColonne"_s);
    scorrimento->setWidgetResizable(true);
    scorrimento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorrimento->setFrameShape(QFrame::NoFrame);
    auto *colonne = new QWidget(scorrimento);
    scorrimento->setWidget(colonne);
    auto *liste = new QHBoxLayout(colonne);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(1);
    for (int c = 0; c < kColonneCosto; ++c) {
        lstvisu[c] = new QListWidget(colonne);
        lstvisu[c]->setObjectName(u"lstvisu(%1)"_s.arg(c));
        lstvisu[c]->setMinimumWidth(c == 0 ? 110 : 60);
        lstvisu[c]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lstvisu[c]->setTextElideMode(Qt::ElideNone); // the rules run to the edge, no "…"
        QFont f(u"Courier New"_s, 8);
        lstvisu[c]->setFont(f);
        connect(lstvisu[c], &QListWidget::currentRowChanged, this, &FrmStatPers::selezionaRiga);
        lstvisu[c]->installEventFilter(this);
        liste->addWidget(lstvisu[c], c == 0 ? 2 : 1);
    }

    // The paging controls sit in a frame that shows its caption.
    frmpagine = new QGroupBox(u"Frame1"_s, this);
    frmpagine->setObjectName(u"frmpagine"_s);
    // Read left to right: "Pag. 1 di 3", then the page buttons.
    auto *pag = new QHBoxLayout(frmpagine);
    lblpagina = new QLabel(u"0"_s, frmpagine);
    lblpagina->setObjectName(u"lblpagina"_s);
    lblpagine = new QLabel(u"0"_s, frmpagine);
    lblpagine->setObjectName(u"lblpagine"_s);
    pag->addWidget(new QLabel(u"Pag."_s, frmpagine));
    pag->addWidget(lblpagina);
    pag->addWidget(new QLabel(u"di"_s, frmpagine));
    pag->addWidget(lblpagine);
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = makeButton(u"CmdPag(%1)"_s.arg(i), i == 0 ? u"<<<"_s : u">>>"_s, frmpagine);
        connect(b, &QPushButton::clicked, this, [this, i] { CmdPag_Click(i); });
        pag->addWidget(b);
    }
    pag->addStretch();
    frmpagine->hide();
    NElem = new QLabel(u"45"_s, this);
    NElem->setObjectName(u"NElem"_s);
    NElem->hide();

    DataGrid1 = new QTableWidget(this);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setMaximumHeight(180);

    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(periodo);
    tutto->addWidget(scorrimento, 1);
    tutto->addWidget(frmpagine);
    tutto->addWidget(DataGrid1);
}

FrmStatPers::~FrmStatPers()
{
    staccaRegole(this);
}

bool FrmStatPers::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && focoTraCampi(e))
        for (int i = 0; i < 2; ++i)
            if (o == txtCampo[i]) {
                m_rifiutoUscendo.reset();
                if (!txtCampo_Validate(i))
                    m_rifiutoUscendo = std::pair{i, txtCampo[i]->text()};
            }
    if (e->type() == QEvent::KeyPress && std::find(lstvisu.begin(), lstvisu.end(), o) != lstvisu.end()) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        const int riga = lstvisu[0]->currentRow();
        if ((tasto == Qt::Key_Down && riga == kSpRigheTasto) || (tasto == Qt::Key_Up && riga == 0)) {
            lstvisu_KeyDown(tasto);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool FrmStatPers::pagineVisibili() const
{
    return !frmpagine->isHidden();
}

QString FrmStatPers::pagine() const
{
    return lblpagine->text();
}

bool FrmStatPers::txtCampo_Validate(int indice)
{
    // Read as the matrix reads the period it hands over.
    if (dataMatrice(txtCampo[indice]->text()))
        return true;
    // The form's own wording, the same for both fields.
    PromptService::current().message(kStatPersDataErrata, Buttons::Ok);
    txtCampo[indice]->setFocus();
    return false;
}

void FrmStatPers::CmdRicData_Click(int indice)
{
    txtCampo[indice]->setText(frmSelezionaData::CercaStr(txtCampo[indice]->text()));
}

std::optional<std::pair<QDate, QDate>> FrmStatPers::periodo()
{
    // A button pressed from a box that holds no date: leaving the box for
    // the button has just said so and kept the focus there; the button's
    // own check of that box, as it stands, says nothing more.
    const auto detto = std::exchange(m_rifiutoUscendo, std::nullopt);
    for (int i = 0; i < 2; ++i) {
        if (dataMatrice(txtCampo[i]->text()))
            continue;
        if (detto && detto->first == i && detto->second == txtCampo[i]->text()
            && QApplication::focusWidget() == txtCampo[i])
            return std::nullopt;
        if (!txtCampo_Validate(i))
            return std::nullopt;
    }
    return std::pair{*dataMatrice(txtCampo[0]->text()), *dataMatrice(txtCampo[1]->text())};
}

EsitoCosto FrmStatPers::esegui(const ProfiloCosto &p)
{
    const auto per = periodo();
    if (!per) {
        EsitoCosto e;
        e.errore = kStatPersDataErrata;
        return e;
    }
    m_contaPagine = p.contaPagine;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EsitoCosto e = CostoPersonale(p).calcola(per->first, per->second);
    QApplication::restoreOverrideCursor();
    if (!e.riuscito()) {
        // Nothing half-shown: the previous table goes, the message says why.
        m_tabella = TabellaCosto();
        mostraPagina(1);
        PromptService::current().message(e.errore, Buttons::Ok, Icon::Critical);
        return e;
    }
    m_tabella = e.tabella;
    mostraPagina(1);
    return e;
}

EsitoCosto FrmStatPers::CalcolaCostoPerso() { return esegui(ProfiloCosto::Periodo()); }
EsitoCosto FrmStatPers::CalcolaCostoPersoStorico() { return esegui(ProfiloCosto::Mese()); }
EsitoCosto FrmStatPers::CalcolaCostoPersoStoricoAP() { return esegui(ProfiloCosto::MeseAP()); }
EsitoCosto FrmStatPers::CalcolaCostoPersoStorico2() { return esegui(ProfiloCosto::MeseVecchio()); }
EsitoCosto FrmStatPers::CalcolaCostoPerso2() { return esegui(ProfiloCosto::PeriodoVecchio()); }
void FrmStatPers::cmdCalcola2_Click() { esegui(ProfiloCosto::Interattivo()); }

void FrmStatPers::mostraPagina(int n)
{
    const int nElem = NullInValuta(DbValue(NElem->text())).toInteger();
    m_pagina = n;
    const auto v = paginaCosto(m_tabella, n, nElem);
    for (int c = 0; c < kColonneCosto; ++c) {
        const QSignalBlocker b(lstvisu[c]);
        lstvisu[c]->clear();
        lstvisu[c]->addItems(v[c]);
        // Wide enough for its widest figure, whole: "22.080,50", not
        // "22.080…". The rules between the blocks ("=====", "*****") are
        // drawn as far as the column goes.
        const QFontMetrics fm = lstvisu[c]->fontMetrics();
        int larghezza = 0;
        for (const QString &t : v[c]) {
            const QString r = t.trimmed();
            if (!r.isEmpty() && (r.front() == u'=' || r.front() == u'*') && r.count(r.front()) == r.size())
                continue;
            larghezza = std::max(larghezza, fm.horizontalAdvance(t));
        }
        const int margini = 2 * lstvisu[c]->frameWidth() + 4 * fm.averageCharWidth()
                            + lstvisu[c]->verticalScrollBar()->sizeHint().width();
        lstvisu[c]->setMinimumWidth(std::max(c == 0 ? 110 : 60, larghezza + margini));
    }
    lblpagina->setText(QString::number(n));
    lblpagine->setText(QString::number(pagineCosto(m_tabella, nElem, m_contaPagine)));
    frmpagine->setVisible(m_tabella.lunghezza(1) > nElem);
}

void FrmStatPers::CmdPag_Click(int indice)
{
    int n = m_pagina;
    if (indice == 1)
        ++n;
    else if (n > 1)
        --n;
    mostraPagina(n);
}

void FrmStatPers::selezionaRiga(int riga)
{
    for (auto *l : lstvisu) {
        const QSignalBlocker b(l);
        l->setCurrentRow(riga);
    }
}

void FrmStatPers::lstvisu_KeyDown(int tasto)
{
    const int riga = lstvisu[0]->currentRow();
    if (tasto == Qt::Key_Down && riga == kSpRigheTasto) {
        CmdPag_Click(1);
        selezionaRiga(kSpRigheTasto);
    }
    if (tasto == Qt::Key_Up && lstvisu[0]->currentRow() == 0) {
        CmdPag_Click(0);
        selezionaRiga(0);
    }
}

void FrmStatPers::cmdCalcola_Click()
{
    const auto per = periodo();
    if (!per)
        return;
    const auto righe = minutiOrologioCosto(per->first, per->second);
    DataGrid1->clear();
    if (!righe) {
        DataGrid1->setRowCount(0);
        PromptService::current().message(u"Impossibile leggere le timbrature del periodo."_s, Buttons::Ok,
                                         Icon::Critical);
        return;
    }
    DataGrid1->setColumnCount(5);
    DataGrid1->setHorizontalHeaderLabels(
        {u"Reparto"_s, u"Nome"_s, u"Costo ord./min"_s, u"Minuti lavorati"_s, u"Euro/giorno"_s});
    DataGrid1->setRowCount(int(righe->size()));
    for (int r = 0; r < righe->size(); ++r)
        for (int c = 0; c < 5; ++c)
            DataGrid1->setItem(r, c, new QTableWidgetItem((*righe)[r][c]));
    DataGrid1->resizeColumnsToContents();
}

void FrmStatPers::cmdXLS_Click()
{
    // A run always leaves its heading row: no rows is no run, or one that
    // stopped, and an empty file would pass for its result.
    if (m_tabella.righe() == 0) {
        PromptService::current().message(
            u"Nessuna tabella da esportare: il calcolo non è stato eseguito o si è interrotto."_s, Buttons::Ok,
            Icon::Warning);
        return;
    }
    // The dialog and the messages are the matrix's file's; a failure is told
    // under the program's own title, as this form has always told it.
    esportaFileStatistiche(
        [this](const QString &percorso, QStringList *sostituzioni) {
            return esportaCsvCosto(m_tabella, percorso, sostituzioni);
        },
        QString());
}

void FrmStatPers::cmdCosti_Click()
{
    FrmCosti f(this);
    f.exec();
}

// ---- frmCosti ------------------------------------------------------------

FrmCosti::FrmCosti(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmCosti"_s);
    setWindowTitle(u"Costi ammortamenti"_s);
    cmbCosti = new QComboBox(this);
    cmbCosti->setObjectName(u"cmbCosti"_s);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    txtcosto = new QLineEdit(this);
    txtcosto->setObjectName(u"txtcosto"_s);
    // Pressed only when clicked: Enter in the value box writes nothing.
    QPushButton *salva = makeButton(u"cmdSalva"_s, u"Salva"_s, this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(cmbCosti);
    auto *r = new QHBoxLayout;
    r->addWidget(txtcosto);
    r->addWidget(Label1);
    l->addLayout(r);
    l->addWidget(salva);
    connect(cmbCosti, &QComboBox::activated, this, [this] { cmbCosti_Click(); });
    connect(txtcosto, &QLineEdit::editingFinished, this, &FrmCosti::txtcosto_Validate);
    connect(salva, &QPushButton::clicked, this, [this] {
        txtcosto_Validate();
        cmdsalva_Click();
    });
    // The window's close button is the form's way out and drops a value not
    // saved; Esc never does: over a value typed it does nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setChiusuraEsce(true);
    guardia->segui({txtcosto});
    Form_Activate();
}

FrmCosti::~FrmCosti()
{
    staccaRegole(this);
}

// The cost file read whole; one there but unreadable is said so, not
// taken for a file of no items (nor its values for empty ones).
std::optional<ProfileFile::Parsed> FrmCosti::leggiVoci() const
{
    // No folder known to read the file in: not a file of no items.
    if (const QString motivo = motivoCartellaBINonNota(); !motivo.isEmpty()) {
        PromptService::current().message(motivo, Buttons::Ok, Icon::Critical);
        return std::nullopt;
    }
    bool illeggibile = false;
    ProfileFile::Parsed voci = LeggiIniTutto(fileDeiCosti(), &illeggibile);
    if (!illeggibile)
        return voci;
    PromptService::current().message(u"Impossibile leggere il file dei costi "_s + nomeFileDeiCosti(), Buttons::Ok,
                                     Icon::Critical);
    return std::nullopt;
}

void FrmCosti::Form_Activate()
{
    cmbCosti->clear();
    m_sezioni.clear();
    const auto voci = leggiVoci();
    if (!voci)
        return;
    for (int n = 0; n <= 999; ++n) {
        const QString d = voci->value(QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')), u"Descrizione"_s).trimmed();
        if (d.isEmpty())
            continue;
        cmbCosti->addItem(d);
        m_sezioni << n;
    }
    if (!m_sezioni.isEmpty()) {
        cmbCosti->setCurrentIndex(0);
        cmbCosti_Click();
    }
}

QString FrmCosti::sezione() const
{
    const int i = cmbCosti->currentIndex();
    return i < 0 || i >= m_sezioni.size() ? QString() : QStringLiteral("%1").arg(m_sezioni[i], 3, 10, QChar(u'0'));
}

void FrmCosti::cmbCosti_Click()
{
    const QString s = sezione();
    if (s.isEmpty())
        return;
    // Read again: the value another workplace saved meanwhile is the one shown.
    const auto voci = leggiVoci();
    m_valoreLetto = bool(voci);
    if (!voci) {
        // Nothing of the item shown, and nothing to save over its value.
        Label1->clear();
        txtcosto->clear();
        GuardiaUscita::di(this)->segnaSalvato();
        return;
    }
    // The item as it stands now: its description and unit are what a save
    // compares, so that a value typed for one item never lands on another.
    m_descrizioneMostrata = voci->value(s, u"Descrizione"_s).trimmed();
    if (!m_descrizioneMostrata.isEmpty())
        cmbCosti->setItemText(cmbCosti->currentIndex(), m_descrizioneMostrata);
    m_umMostrata = voci->value(s, u"UM"_s).trimmed();
    Label1->setText(spDidascaliaUnita(m_umMostrata));
    m_valoreMostrato = voci->value(s, u"VALUNI"_s);
    txtcosto->setText(m_valoreMostrato.trimmed());
    GuardiaUscita::di(this)->segnaSalvato();
}

void FrmCosti::txtcosto_Validate()
{
    // Read as typed: "0.5", the keypad's point, is 0,5 (as a stored text it
    // would read 5, and the item would cost ten times over). What is no
    // number stands as 0.
    const Amount v = regional::readTypedAmount(txtcosto->text()).value_or(Amount());
    txtcosto->setText(NullInTesto(DbValue(v)));
}

bool FrmCosti::cmdsalva_Click()
{
    const QString s = sezione();
    // Nothing to write to, or a value never shown: the box holds no value of
    // the item's, and a press that writes nothing says so.
    if (s.isEmpty()) {
        PromptService::current().message(u"Nessuna voce da salvare."_s, Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!m_valoreLetto) {
        PromptService::current().message(
            u"Il valore della voce %1 non è stato letto: sceglierla di nuovo prima di salvare."_s.arg(
                cmbCosti->currentText()),
            Buttons::Ok, Icon::Warning);
        return false;
    }
    const QString digitato = txtcosto->text();
    if (const QString motivo = motivoCartellaBINonNota(); !motivo.isEmpty()) {
        PromptService::current().message(motivo + u" Il costo non è stato salvato."_s, Buttons::Ok, Icon::Critical);
        return false;
    }
    // The file is shared by the workplaces: the value is written only while
    // it still reads as shown here. Twice at most: a write refused because
    // the file changed between the look and the write looks again.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        bool illeggibile = false;
        const ProfileFile::Parsed ora = LeggiIniTutto(fileDeiCosti(), &illeggibile);
        if (illeggibile)
            break;
        // The item itself changed meanwhile (its description or unit written
        // anew, or taken out of the file): said, the typed value kept. Taken
        // out, it never takes the value; changed, "Salva" again gives the
        // value to the item as it now stands.
        const QString descrizione = ora.value(s, u"Descrizione"_s).trimmed();
        const QString um = ora.value(s, u"UM"_s).trimmed();
        if (descrizione.isEmpty()) {
            PromptService::current().message(
                u"La voce %1 è stata tolta dal file dei costi da un'altra postazione mentre era aperta qui: "
                "il valore digitato non è stato salvato."_s.arg(cmbCosti->currentText()),
                Buttons::Ok, Icon::Warning);
            return false;
        }
        if (descrizione != m_descrizioneMostrata || um != m_umMostrata) {
            const QString unita = spDidascaliaUnita(um);
            PromptService::current().message(
                u"La voce %1 è stata cambiata da un'altra postazione mentre era aperta qui: ora è \"%2\" %3. "
                "Premere di nuovo Salva per darle il valore digitato."_s.arg(
                    cmbCosti->currentText(), descrizione, unita.isEmpty() ? u"senza unità"_s : unita),
                Buttons::Ok, Icon::Warning);
            m_descrizioneMostrata = descrizione;
            m_umMostrata = um;
            cmbCosti->setItemText(cmbCosti->currentIndex(), descrizione);
            Label1->setText(unita);
            return false;
        }
        const QString salvato = ora.value(s, u"VALUNI"_s);
        if (salvato != m_valoreMostrato && salvato != digitato) {
            // Said, and the typed value kept: "Salva" again puts it over.
            PromptService::current().message(
                u"Il valore della voce %1 è stato cambiato da un'altra postazione in \"%2\" mentre era aperto qui. "
                "Premere di nuovo Salva per sostituirlo con quello digitato."_s.arg(cmbCosti->currentText(),
                                                                                   salvato.trimmed()),
                Buttons::Ok, Icon::Warning);
            m_valoreMostrato = salvato;
            return false;
        }
        if (salvato == digitato
            || ProfileFile::writeIfUnchanged(resolveIniPath(fileDeiCosti()), s, u"VALUNI"_s, salvato, digitato)) {
            m_valoreMostrato = digitato;
            GuardiaUscita::di(this)->segnaSalvato();
            return true;
        }
    }
    PromptService::current().message(u"Impossibile salvare il costo nel file "_s + nomeFileDeiCosti(), Buttons::Ok,
                                     Icon::Critical);
    return false;
}

void registerCostoPersonale()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerForm(u"frmStatPers"_s, [](const QString &) { return new FrmStatPers; });
    r.registerForm(u"frmCosti"_s, [](const QString &) { return new FrmCosti; });
}

} // namespace tz::stats
