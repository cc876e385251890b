/*
 * Lists picking requests by filter and lets the current one be corrected in place, marked,
 * deleted, printed and exported. cmdVisualRic_Click builds the query, elenca loads it into
 * m_elenco and the grid, and mostraRiga puts one row into the boxes. salvaCorrente writes
 * corrections on leaving a box, and again before a command that changes row, lists again or
 * closes; its answer decides whether that command goes on. It compares the boxes with m_prima, the
 * texts last taken as stored. While m_mostrando is set, the signals caused by the form's own
 * filling are ignored. An m_riga of -1 means that no request is current.
 */
#include "frmricprelievo.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/apridocumento.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "reports/lists/registrazione.h"
#include "shipping/magazzino/giacenza.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tz::prelievo {

using namespace Qt::StringLiterals;

namespace {

// A width of 0 or less leaves the box at Qt's own minimum.
QLineEdit *frpBox(QWidget *parent, const QString &nome, bool modificabile, int larghezza)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(nome);
    t->setReadOnly(!modificabile);
    if (larghezza > 0)
        t->setMinimumWidth(larghezza);
    return t;
}

} // namespace

// Builds the window, sets the default filters and connects the signals. No list is read here: the
// operator asks for the first one.
frmRicPrelievo::frmRicPrelievo(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmRicPrelievo"_s);
    setWindowTitle(u"Richieste Preleivo Merce a Magazzino (VX)"_s);
    auto *principale = new QVBoxLayout(this);

    // Search.
    auto *ricerca = new QGroupBox(u"Ricerca"_s, this);
    auto *gr = new QGridLayout(ricerca);
    const char16_t *didascalie[] = {u"Da Data", u"A Data", u"Cod.Deposito", u"Articolo", u"Cod.Destinazione"};
    // Each filter takes two grid columns, its box in the first and its search button, if it has
    // one, in the second: the box of filter 2 is in column 4 and its button in column 5.
    for (int i = 0; i < 5; ++i) {
        gr->addWidget(new QLabel(QString::fromUtf16(didascalie[i]), ricerca), 0, i * 2, 1, 2);
        txtCampo[size_t(i)] = frpBox(ricerca, u"txtCampo_%1"_s.arg(i), true, i == 3 ? 160 : 100);
        gr->addWidget(txtCampo[size_t(i)], 1, i * 2);
        connect(txtCampo[size_t(i)], &QLineEdit::returnPressed, this, [this] { cmdVisualRic_Click(0); });
    }
    for (int i = 0; i < 2; ++i) {
        CmdRicData[size_t(i)] = new QPushButton(u"..."_s, ricerca);
        CmdRicData[size_t(i)]->setObjectName(u"CmdRicData_%1"_s.arg(i));
        CmdRicData[size_t(i)]->setAutoDefault(false);
        gr->addWidget(CmdRicData[size_t(i)], 1, i * 2 + 1);
        connect(CmdRicData[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdRicData_Click(i); });
    }
    CmdRicDepo = new QPushButton(u"..."_s, ricerca);
    CmdRicDepo->setObjectName(u"CmdRicDepo_0"_s);
    CmdRicDepo->setAutoDefault(false);
    gr->addWidget(CmdRicDepo, 1, 5);
    connect(CmdRicDepo, &QPushButton::clicked, this, [this] { CmdRicDepo_Click(); });
    decodDepo = new QLabel(ricerca);
    decodDepo->setObjectName(u"decodDepo"_s);
    decodDepo->setMinimumWidth(240);
    gr->addWidget(decodDepo, 2, 4, 1, 4);
    const char16_t *opzioni[] = {u"Tutte", u"Da Evadere", u"Solo le evase"};
    auto *ho = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optTipoRic[size_t(i)] = new QRadioButton(QString::fromUtf16(opzioni[i]), ricerca);
        optTipoRic[size_t(i)]->setObjectName(u"optTipoRic_%1"_s.arg(i));
        // The event filter sees the mouse release itself; a toggled signal could not tell it from
        // a change made with the keyboard.
        optTipoRic[size_t(i)]->installEventFilter(this);
        ho->addWidget(optTipoRic[size_t(i)]);
    }
    optTipoRic[1]->setChecked(true);
    gr->addLayout(ho, 1, 10, 1, 3);
    txtCampo[0]->setText(u"01/01/2000"_s);
    txtCampo[1]->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    // textChanged fires for typing and for setText alike, so a code picked through
    // CmdRicDepo_Click is described too.
    connect(txtCampo[2], &QLineEdit::textChanged, this, [this] { aggiornaDeposito(); });
    principale->addWidget(ricerca);

    // The current request and the stock of its article.
    auto *fila = new QHBoxLayout;
    auto *richieste = new QGroupBox(u"Richieste"_s, this);
    auto *grq = new QGridLayout(richieste);
    // The position in this table is the index into txtRicPrel used all through the form: 0 number,
    // 1 series, 2 article, 3 mark, 4 to 8 the five values that can be corrected, 9 warehouse, 10
    // customer. Moving a line means changing those indexes everywhere.
    const struct {
        const char16_t *didascalia;
        int riga, colonna;
        bool modificabile;
        int larghezza;
    } boxes[] = {
        {u"Identificativo", 0, 0, false, 90}, {u"Articolo", 0, 2, false, 60}, {nullptr, 0, 3, false, 160},
        {u"Stato", 0, 5, false, 30},           {u"Qt Richiesta", 1, 0, true, 90}, {u"Qt Evasa", 1, 2, true, 90},
        {u"Data Cons.", 1, 5, true, 90},       {u"Rif.Pezze", 2, 0, true, 380},  {u"Annotazioni", 3, 0, true, 380},
        {u"Magazzino", 4, 0, false, 90},       {u"Cod.Cliente", 4, 2, false, 90},
    };
    for (int i = 0; i < 11; ++i) {
        const auto &b = boxes[i];
        if (b.didascalia)
            grq->addWidget(new QLabel(QString::fromUtf16(b.didascalia), richieste), b.riga, b.colonna);
        QLineEdit *t = frpBox(richieste, u"txtRicPrel_%1"_s.arg(i), b.modificabile, b.larghezza);
        txtRicPrel[size_t(i)] = t;
        const int span = (i == 7 || i == 8) ? 6 : 1;
        grq->addWidget(t, b.riga, i == 2 ? 3 : b.colonna + 1, 1, span);
        if (b.modificabile)
            connect(t, &QLineEdit::editingFinished, this, [this] {
                // Disabling the box that has the focus makes Qt emit editingFinished. mostraRiga
                // disables boxes while m_mostrando is set, so no write starts halfway through a
                // change of row.
                if (!m_mostrando)
                    salvaCorrente();
            });
    }
    txtRicPrel[8]->setMaxLength(250);
    {
        QPalette p = txtRicPrel[4]->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 192));
        txtRicPrel[4]->setPalette(p);
    }
    decodStato = new QLabel(richieste);
    decodStato->setObjectName(u"decodStato"_s);
    decodStato->setMinimumWidth(90);
    grq->addWidget(decodStato, 0, 7);
    cmdForzaEv = new QPushButton(u"Forza Evasione"_s, richieste);
    cmdForzaEv->setObjectName(u"cmdForzaEv"_s);
    grq->addWidget(cmdForzaEv, 4, 5, 1, 2);
    cmdVCarichi = new QPushButton(u"VCaric"_s, richieste);
    cmdVCarichi->setObjectName(u"cmdVCarichi"_s);
    grq->addWidget(cmdVCarichi, 4, 7);
    fila->addWidget(richieste, 3);

    auto *situazione = new QGroupBox(u"Situazione Anno"_s, this);
    auto *gs = new QGridLayout(situazione);
    txtDatSalmAnno = frpBox(situazione, u"txtDatSalmAnno"_s, true, 60);
    txtDatSalmAnno->setText(QString::number(QDate::currentDate().year()));
    gs->addWidget(txtDatSalmAnno, 0, 0);
    cmdAggSALM = new QPushButton(u"agg"_s, situazione);
    cmdAggSALM->setObjectName(u"cmdAggSALM"_s);
    gs->addWidget(cmdAggSALM, 0, 1);
    gs->addWidget(new QLabel(u"Giacenza"_s, situazione), 1, 0);
    txtValSalm = frpBox(situazione, u"txtValSalm_11"_s, false, 100);
    gs->addWidget(txtValSalm, 1, 1);
    gs->addWidget(new QLabel(u"Tot.Ric.Evas"_s, situazione), 2, 0);
    txtRicEvas = frpBox(situazione, u"txtRicEvas"_s, false, 100);
    gs->addWidget(txtRicEvas, 2, 1);
    cmdElimina = new QPushButton(u"Elimina Richiesta"_s, situazione);
    cmdElimina->setObjectName(u"cmdElimina"_s);
    gs->addWidget(cmdElimina, 3, 0, 1, 2);
    fila->addWidget(situazione, 1);
    principale->addLayout(fila);

    // Commands.
    auto *comandi = new QHBoxLayout;
    const char16_t *testi[] = {u"AGGIORNA Visualizza Richieste", u"Stampa Lista Prelievo", u"Etichette", u"Vis LP"};
    for (int i = 0; i < 4; ++i) {
        cmdVisualRic[size_t(i)] = new QPushButton(QString::fromUtf16(testi[i]), this);
        cmdVisualRic[size_t(i)]->setObjectName(u"cmdVisualRic_%1"_s.arg(i));
        cmdVisualRic[size_t(i)]->setAutoDefault(false);
        comandi->addWidget(cmdVisualRic[size_t(i)]);
        connect(cmdVisualRic[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdVisualRic_Click(i); });
    }
    cmdEsportaXLS = new QPushButton(u"Esporta CSV"_s, this);
    cmdEsportaXLS->setObjectName(u"cmdEsportaXLS"_s);
    comandi->addWidget(cmdEsportaXLS);
    comandi->addStretch();
    cmdFine = new QPushButton(u"Uscita"_s, this);
    cmdFine->setObjectName(u"cmdFine"_s);
    comandi->addWidget(cmdFine);
    principale->addLayout(comandi);
    // Without this, Enter in a filter box would list the requests and also press one of these
    // buttons, as a QDialog does with auto-default ones.
    for (QPushButton *b : {cmdAggSALM, cmdElimina, cmdForzaEv, cmdVCarichi, cmdEsportaXLS, cmdFine})
        b->setAutoDefault(false);

    ctlADO = new QLabel(this);
    ctlADO->setObjectName(u"ctlADO"_s);
    principale->addWidget(ctlADO);
    DataGrid1 = new QTableWidget(this);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setDefaultSectionSize(20);
    principale->addWidget(DataGrid1, 1);

    connect(cmdAggSALM, &QPushButton::clicked, this, [this] { cmdAggSALM_Click(); });
    connect(txtDatSalmAnno, &QLineEdit::textEdited, this, [this] { cmdAggSALM_Click(); });
    connect(cmdForzaEv, &QPushButton::clicked, this, [this] { cmdForzaEv_Click(); });
    connect(cmdElimina, &QPushButton::clicked, this, [this] { cmdElimina_Click(); });
    connect(cmdVCarichi, &QPushButton::clicked, this, [this] { cmdVCarichi_Click(); });
    connect(cmdEsportaXLS, &QPushButton::clicked, this, [this] { cmdEsportaXLS_Click(); });
    connect(cmdFine, &QPushButton::clicked, this, [this] { cmdFine_Click(); });
    // Reacts to a change of row only: moving between columns keeps the request, and moves made by
    // the form itself are left out through m_mostrando.
    connect(DataGrid1, &QTableWidget::currentCellChanged, this, [this](int riga, int, int, int) {
        if (!m_mostrando && riga != m_riga)
            scegliRiga(riga);
    });

    // Esc and the close button go through "Uscita", which writes what is
    // still to be written first.
    auto *guardia = new GuardiaUscita(this, [this] { cmdFine_Click(); });
    // A change is pending when a request is shown and its boxes differ from m_prima, the same
    // texts that salvaCorrente works from.
    guardia->setModifiche([this] { return m_riga >= 0 && !(modificheMostrate() == m_prima); });
    guardia->setUscitaChiede(true);
    resize(1200, 860);
    // Starts without a current request: the five boxes and the commands on a single request stay
    // disabled until a list has rows.
    mostraRiga(-1);
}

frmRicPrelievo::~frmRicPrelievo()
{
    staccaRegole(this);
}

// The texts are passed on as typed, with no check here. If neither "Tutte" nor "Solo le evase" is
// chosen, the open requests are asked for.
FiltroRichieste frmRicPrelievo::filtro() const
{
    FiltroRichieste f;
    f.daData = txtCampo[0]->text();
    f.aData = txtCampo[1]->text();
    f.deposito = txtCampo[2]->text();
    f.articolo = txtCampo[3]->text();
    f.destinazione = txtCampo[4]->text();
    f.tipo = optTipoRic[0]->isChecked()   ? TipoRicerca::Tutte
             : optTipoRic[2]->isChecked() ? TipoRicerca::SoloEvase
                                          : TipoRicerca::DaEvadere;
    return f;
}

// Index 0 lists, 1 lists and previews the picking list, 2 lists and previews the labels, 3 lists
// in picking order without printing. A correction that cannot be saved stops all four, since a new
// list would replace the boxes and lose the typing.
void frmRicPrelievo::cmdVisualRic_Click(int index)
{
    if (!salvaCorrente())
        return;
    const QString conn = mainConnection();
    const OrdineRichieste ordine =
        (index == 1 || index == 3) ? OrdineRichieste::PerPrelievo : OrdineRichieste::PerIdentificativo;
    const int ditta = globals().CodiceDitta;
    const QueryComposta q = queryRichieste(filtro(), ordine, ditta, Database::dialect(conn));
    QString errore;
    // The screen is refreshed with the same query that is printed, so both show the same
    // selection. If the reading fails nothing is printed.
    if (!elenca(q, &errore)) {
        erroreDb(u"Errore nella lettura delle richieste di prelievo."_s, errore);
        return;
    }

    if (index == 1 || index == 2) {
        // The list's own query: in picking order for the picking list,
        // newest first for the labels.
        const QString classe = index == 1 ? u"actOrdCliListaPrelievo"_s : u"actEticSSCC"_s;
        std::unique_ptr<rpt::Report> layout = FormRegistry::instance().createLayout(classe);
        if (!layout) {
            msgBox(u"Stampa non disponibile: "_s + classe, Buttons::Ok, Icon::Information);
            return;
        }
        // The report receives the query and its parameters, not the rows in m_elenco, and reads
        // the data for itself.
        layout->dataControl.connectionString = conn;
        layout->dataControl.source = q.sql;
        layout->dataControl.params = q.params;
        const rpt::RunResult r = layout->run();
        if (!r.ok) {
            erroreDb(u"Errore nella stampa delle richieste di prelievo."_s, r.error);
            return;
        }
        reports::launcherOutput().preview(layout->document());
    }
}

// Reads the whole list before touching anything on screen: after a failure the grid, m_query and
// the current row are still the old ones, and the form can go on with them.
bool frmRicPrelievo::elenca(const QueryComposta &q, QString *errore)
{
    std::optional<ElencoRighe> e = leggiElenco(mainConnection(), q, errore);
    if (!e)
        return false;
    m_query = q;
    m_elenco = std::move(*e);
    // Clearing and refilling can move the current cell. Without the flag such a move would reach
    // scegliRiga, which would save the old m_riga against the new list.
    m_mostrando = true;
    DataGrid1->clear();
    DataGrid1->setColumnCount(int(m_elenco.colonne.size()));
    DataGrid1->setRowCount(int(m_elenco.righe.size()));
    DataGrid1->setHorizontalHeaderLabels(m_elenco.colonne);
    for (int r = 0; r < m_elenco.righe.size(); ++r)
        for (int c = 0; c < m_elenco.colonne.size(); ++c)
            DataGrid1->setItem(r, c, new QTableWidgetItem(ModelloGriglia::testoValore(m_elenco.righe[r].value(c))));
    // Captions and values whole: the grid scrolls sideways instead.
    DataGrid1->resizeColumnsToContents();
    m_mostrando = false;
    ctlADO->setText(QString::number(m_elenco.righe.size()));
    m_riga = -1;
    mostraRiga(m_elenco.righe.isEmpty() ? -1 : 0);
    return true;
}

// Makes the row current and fills the boxes from m_elenco. It does not save the row being left, so
// the callers must have saved it or given it up before; -1 shows no request.
void frmRicPrelievo::mostraRiga(int riga)
{
    m_mostrando = true;
    m_riga = riga;
    const auto v = [&](const QString &c) { return m_elenco.valore(riga, c); };
    txtRicPrel[0]->setText(NullInTesto(v(u"KQ42_ID"_s)));
    txtRicPrel[1]->setText(ModelloGriglia::testoValore(v(u"KQ42_Serie"_s)));
    txtRicPrel[2]->setText(ModelloGriglia::testoValore(v(u"KQ42_Articolo"_s)));
    txtRicPrel[3]->setText(ModelloGriglia::testoValore(v(u"Evasa"_s)));
    // letti() reads the row in m_riga, which is why that is set before the boxes are filled.
    mostraModifiche(testiRichiesta(letti()));
    txtRicPrel[9]->setText(ModelloGriglia::testoValore(v(u"KQ42_Magazzino"_s)));
    txtRicPrel[10]->setText(NullInTesto(v(u"KQ42_CodCli"_s)));
    decodStato->setText(marcaEvasa(txtRicPrel[3]->text()) ? u"EVASA"_s : u"Da Evadere"_s);
    for (int i = 4; i <= 8; ++i)
        txtRicPrel[size_t(i)]->setEnabled(riga >= 0);
    for (QPushButton *b : {cmdForzaEv, cmdElimina, cmdVCarichi})
        b->setEnabled(riga >= 0);
    // Taken from the boxes, not from the stored values, so a change made by the box itself is no
    // correction. A note of 300 characters is cut to 250 by the box, and m_prima holds the same
    // 250: leaving it untouched is not a change.
    m_prima = modificheMostrate();
    // Still under m_mostrando, so that moving the grid to the row does not come back here through
    // scegliRiga.
    if (riga >= 0 && DataGrid1->currentRow() != riga)
        DataGrid1->setCurrentCell(riga, 0);
    m_mostrando = false;
    // Comes last, because it reads warehouse, series and article from the boxes just filled.
    cmdAggSALM_Click();
}

// The values as the list holds them, not their texts in the boxes. Writing and deleting receive
// them as the state the request was read in, to notice a change made elsewhere.
LettiRichiesta frmRicPrelievo::letti() const
{
    const auto v = [&](const QString &c) { return m_elenco.valore(m_riga, c); };
    return {v(u"KQ42_QuantRichiesto"_s), v(u"KQ42_QtaEvasa"_s), v(u"KQ42_DataConsegna"_s), v(u"KQ42_RifPezze"_s),
            v(u"KQ42_Annotazioni"_s)};
}

void frmRicPrelievo::mostraModifiche(const ModificheRichiesta &m)
{
    txtRicPrel[4]->setText(m.quantRichiesto);
    txtRicPrel[5]->setText(m.qtaEvasa);
    txtRicPrel[6]->setText(m.dataConsegna);
    txtRicPrel[7]->setText(m.rifPezze);
    txtRicPrel[8]->setText(m.annotazioni);
}

// Filled by position, like letti(): quantity asked, quantity fulfilled, delivery date, pieces,
// notes. Changing the order of the fields in the structure would swap values here without an
// error, since all five are texts.
ModificheRichiesta frmRicPrelievo::modificheMostrate() const
{
    return {txtRicPrel[4]->text(), txtRicPrel[5]->text(), txtRicPrel[6]->text(), txtRicPrel[7]->text(),
            txtRicPrel[8]->text()};
}

// The number passes through a double, which holds whole numbers exactly up to 9007199254740992.
int64_t frmRicPrelievo::idCorrente() const
{
    return int64_t(NullInValuta(m_elenco.valore(m_riga, u"KQ42_ID"_s)).toDouble());
}

// Changes m_elenco and the grid together, so letti() and the export see the new value without a
// new reading. It needs a current row; a column that the list does not have is passed over.
void frmRicPrelievo::aggiornaCella(const QString &colonna, const DbValue &v)
{
    // Every column of that name (the request's own and the list's alias).
    for (int c = 0; c < m_elenco.colonne.size(); ++c) {
        if (m_elenco.colonne[c].compare(colonna, Qt::CaseInsensitive) != 0)
            continue;
        m_elenco.righe[m_riga][c] = v;
        if (QTableWidgetItem *it = DataGrid1->item(m_riga, c))
            it->setText(ModelloGriglia::testoValore(v));
    }
}

// Writes the boxes of the current request. True means that the caller may leave the row: it was
// written, there is none, or it no longer exists. False means that the typing is still unsaved and
// the row must stay; except for a repeated refusal, the operator has been told why.
bool frmRicPrelievo::salvaCorrente()
{
    if (m_riga < 0)
        return true;
    const ModificheRichiesta dopo = modificheMostrate();
    // Values refused a moment ago (leaving the box, then the row) are
    // refused again without saying it twice.
    if (m_rifiutate && *m_rifiutate == dopo)
        return false;
    const EsitoRichiesta e = scriviRichiesta(mainConnection(), idCorrente(), m_prima, dopo, letti());
    // A new attempt forgets the earlier refusal: a value refused, corrected and then typed wrong
    // again is reported again.
    m_rifiutate.reset();
    if (e.cambiata) {
        // The request as stored now, with what was typed here laid over it:
        // leaving the box again writes the typing over the other's.
        const ModificheRichiesta ora = testiRichiesta(e.attuali);
        // Both quantities and the delivery date stand in the list twice, under the table's name
        // and under an alias. Refreshing the list also makes letti() return the state stored now,
        // so the next attempt is no longer compared with the outdated one.
        const std::pair<const char16_t *, const DbValue *> colonne[] = {
            {u"KQ42_QuantRichiesto", &e.attuali.quantRichiesto}, {u"QuantRichiestaEvasione", &e.attuali.quantRichiesto},
            {u"KQ42_QtaEvasa", &e.attuali.qtaEvasa},             {u"QtaEvasa", &e.attuali.qtaEvasa},
            {u"KQ42_DataConsegna", &e.attuali.dataConsegna},     {u"DataConsegna", &e.attuali.dataConsegna},
            {u"KQ42_RifPezze", &e.attuali.rifPezze},             {u"KQ42_Annotazioni", &e.attuali.annotazioni}};
        for (const auto &[colonna, valore] : colonne)
            aggiornaCella(QString::fromUtf16(colonna), *valore);
        // A box left alone takes the other workstation's value, a typed one keeps the typing. Read
        // as 65 asked and 0 fulfilled, typed 70 asked, stored meanwhile as 60 and 10: the boxes
        // show 70 and 10.
        ModificheRichiesta mostrate = dopo;
        for (QString ModificheRichiesta::*b : {&ModificheRichiesta::quantRichiesto, &ModificheRichiesta::qtaEvasa,
                                               &ModificheRichiesta::dataConsegna, &ModificheRichiesta::rifPezze,
                                               &ModificheRichiesta::annotazioni})
            if (dopo.*b == m_prima.*b)
                mostrate.*b = ora.*b;
        m_mostrando = true;
        mostraModifiche(mostrate);
        m_mostrando = false;
        // The state stored now becomes the basis, so only the boxes typed here still count as
        // corrections. In the example above m_prima becomes 60 and 10, and 70 is the one pending
        // change.
        m_prima = ora;
        msgBox(u"La richiesta n. "_s + txtRicPrel[0]->text()
                   + u" è stata modificata da un'altra postazione dopo che è stata letta qui: nulla è stato salvato."
                     "\nOra è registrato: "_s
                   + e.cambiate.join(u"; "_s)
                   + u".\nSul modulo resta il valore digitato: uscendo di nuovo dalla casella lo si salva."_s,
               Buttons::Ok, Icon::Warning, u"Richieste prelievo"_s);
        return false;
    }
    if (!e.ok) {
        if (e.rifiutata) {
            // Remembered for refused values only. After a database failure the same values are
            // tried again the next time.
            m_rifiutate = dopo;
            msgBox(e.errore, Buttons::Ok, Icon::Warning, u"Richieste prelievo"_s);
        } else
            erroreDb(u"Errore nel salvataggio della richiesta n. "_s + txtRicPrel[0]->text() + u"."_s, e.errore);
        return false;
    }
    if (!e.trovata) {
        msgBox(u"La richiesta n. "_s + txtRicPrel[0]->text() + u" non c'è più: le modifiche non sono state salvate."_s,
               Buttons::Ok, Icon::Warning, u"Richieste prelievo"_s);
        // Nothing was stored, yet the typing is taken as the basis: with the request gone there is
        // nothing to write to, and a pending change would keep the guard's test true.
        m_prima = dopo;
        return true;
    }
    // Takes the parsed amount without a test: it runs only after a successful write and relies on
    // that write having refused a text that is no amount. An empty box becomes null, not zero.
    const auto quantita = [](const QString &t) {
        return t.trimmed().isEmpty() ? DbValue() : DbValue(*regional::readTypedAmount(t.trimmed()));
    };
    // Only the corrected columns are refreshed; the others keep the value read from the database
    // instead of one parsed back from its displayed text.
    if (dopo.quantRichiesto != m_prima.quantRichiesto) {
        aggiornaCella(u"KQ42_QuantRichiesto"_s, quantita(dopo.quantRichiesto));
        aggiornaCella(u"QuantRichiestaEvasione"_s, quantita(dopo.quantRichiesto));
    }
    if (dopo.qtaEvasa != m_prima.qtaEvasa) {
        aggiornaCella(u"KQ42_QtaEvasa"_s, quantita(dopo.qtaEvasa));
        aggiornaCella(u"QtaEvasa"_s, quantita(dopo.qtaEvasa));
    }
    if (dopo.dataConsegna != m_prima.dataConsegna) {
        const DbValue d = dopo.dataConsegna.trimmed().isEmpty()
                              ? DbValue()
                              : DbValue(*regional::parseDateTime(dopo.dataConsegna.trimmed()));
        aggiornaCella(u"KQ42_DataConsegna"_s, d);
        aggiornaCella(u"DataConsegna"_s, d);
    }
    if (dopo.rifPezze != m_prima.rifPezze)
        aggiornaCella(u"KQ42_RifPezze"_s, dopo.rifPezze);
    if (dopo.annotazioni != m_prima.annotazioni)
        aggiornaCella(u"KQ42_Annotazioni"_s, dopo.annotazioni);
    m_prima = dopo;
    return true;
}

// The grid has already moved when this is called. A successful save lets the form follow it, a
// failed one brings the grid back to the row still in the boxes.
void frmRicPrelievo::scegliRiga(int riga)
{
    if (riga == m_riga)
        return;
    if (!salvaCorrente()) {
        // The refused correction stays on screen with its row; again once
        // the click that chose another row is over, which would select it.
        auto torna = [this] {
            m_mostrando = true;
            DataGrid1->setCurrentCell(m_riga, 0);
            DataGrid1->selectRow(m_riga);
            m_mostrando = false;
        };
        torna();
        QTimer::singleShot(0, this, torna);
        return;
    }
    // A row outside the list counts as no request.
    mostraRiga(riga < m_elenco.righe.size() ? riga : -1);
}

// Stock and open quantity are those of the current request's warehouse and article, not of the
// filters above. Without a request, or when the reading fails, both boxes are emptied, so that the
// figures of another article do not stay on view.
void frmRicPrelievo::cmdAggSALM_Click()
{
    if (m_riga < 0) {
        txtValSalm->clear();
        txtRicEvas->clear();
        return;
    }
    // The year is read at every keystroke, by its leading number (0 when it
    // has none): a year without stock rows leaves the stock box empty, and
    // the open quantity, which no year limits, is shown all the same.
    QString errore;
    const auto s = situazioneArticolo(mainConnection(), globals().CodiceDitta, txtRicPrel[9]->text(),
                                      txtDatSalmAnno->text(), txtRicPrel[1]->text(), txtRicPrel[2]->text(), &errore);
    if (!s) {
        txtValSalm->clear();
        txtRicEvas->clear();
        erroreDb(u"Errore nella lettura della giacenza."_s, errore);
        return;
    }
    txtValSalm->setText(s->giacenza);
    txtRicEvas->setText(s->totRicEvas);
}

// Pending corrections are written first, and a failed save leaves the mark as it is. The new mark
// comes back from forzaEvasione, which is given the one on screen.
void frmRicPrelievo::cmdForzaEv_Click()
{
    if (m_riga < 0 || !salvaCorrente())
        return;
    QString marca;
    const EsitoRichiesta e = forzaEvasione(mainConnection(), idCorrente(), txtRicPrel[3]->text(), &marca);
    if (!e.ok) {
        erroreDb(u"Errore nel salvataggio della richiesta n. "_s + txtRicPrel[0]->text() + u"."_s, e.errore);
        return;
    }
    if (!e.trovata) {
        msgBox(u"La richiesta n. "_s + txtRicPrel[0]->text() + u" non c'è più."_s, Buttons::Ok, Icon::Warning,
               u"Richieste prelievo"_s);
        return;
    }
    // The mark, too, is in the list under two names. The row stays visible even if the chosen
    // filter would now leave it out, until the list is read again.
    aggiornaCella(u"KQ42_FlEvasa"_s, marca);
    aggiornaCella(u"Evasa"_s, marca);
    txtRicPrel[3]->setText(marca);
    decodStato->setText(marcaEvasa(marca) ? u"EVASA"_s : u"Da Evadere"_s);
    cmdAggSALM_Click();
}

// Saving before the question brings letti() up to the operator's own last corrections, so these
// are not mistaken for a change made by another workstation.
void frmRicPrelievo::cmdElimina_Click()
{
    if (m_riga < 0 || !salvaCorrente())
        return;
    if (msgBox(u"Sei sicuro di voler eliminare la richiesta n. "_s + txtRicPrel[0]->text() + u" ?"_s, Buttons::YesNo,
               Icon::None)
        != Answer::Yes)
        return;
    const EsitoRichiesta e =
        eliminaRichiesta(mainConnection(), idCorrente(), letti(), m_elenco.valore(m_riga, u"KQ42_FlEvasa"_s));
    if (e.cambiata) {
        // Kept: the list shows it again as it is stored now.
        msgBox(u"La richiesta n. "_s + txtRicPrel[0]->text()
                   + u" è stata modificata da un'altra postazione dopo che è stata letta qui: non è stata eliminata.\n"_s
                   + e.cambiate.join(u'\n'),
               Buttons::Ok, Icon::Warning, u"Richieste prelievo"_s);
    } else if (!e.ok) {
        erroreDb(u"Errore nell'eliminazione della richiesta n. "_s + txtRicPrel[0]->text() + u"."_s, e.errore);
    }
    // Reached after a conflict or a failure as well as after a deletion: in each case the list is
    // read again and shows what is stored.
    m_riga = -1; // the deleted row has nothing left to write
    cmdVisualRic_Click(0);
}

// The receipts are those of the warehouse in the request, whatever deposit the filter names.
void frmRicPrelievo::cmdVCarichi_Click()
{
    if (m_riga < 0 || !salvaCorrente())
        return;
    const QueryComposta q =
        queryCarichi(globals().CodiceDitta, txtRicPrel[1]->text(), txtRicPrel[2]->text(), txtRicPrel[9]->text());
    frmZTgrid::Apri(u"Carichi di questo articolo nel magazzino indicato"_s, q.sql, u"ESCLUSIVO"_s, false, q.params);
}

// Exports the grid as it stands on screen, with its column order and the displayed texts, after
// saving a pending correction so that the file contains it.
void frmRicPrelievo::cmdEsportaXLS_Click()
{
    const QString titolo = u"Esporta in Excel"_s;
    if (!salvaCorrente())
        return;
    // Rows come only through elenca, so past this point m_query holds the query that the new
    // reading further down needs.
    if (m_elenco.righe.isEmpty()) {
        msgBox(u"Nessun dato da esportare."_s, Buttons::Ok, Icon::Warning, titolo);
        return;
    }
    // The dialog keeps the platform's own title; the text choice's caption
    // already names its pattern.
    const QString percorso = PromptService::current().saveFile(
        QString(), u"Export.csv"_s, u"Formato Excel CSV (.csv)|*.csv|Formato testo (*.txt)|*.txt"_s);
    if (percorso.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList intestazioni;
    for (int c = 0; c < DataGrid1->columnCount(); ++c)
        intestazioni << (DataGrid1->horizontalHeaderItem(c) ? DataGrid1->horizontalHeaderItem(c)->text() : QString());
    QStringList righe;
    for (int r = 0; r < DataGrid1->rowCount(); ++r) {
        // A missing cell gives an empty text, which keeps the following values under their
        // headings.
        QStringList celle;
        for (int c = 0; c < DataGrid1->columnCount(); ++c)
            celle << (DataGrid1->item(r, c) ? DataGrid1->item(r, c)->text() : QString());
        righe << rigaCsvRichiesta(celle);
    }
    QString errore;
    const bool scritto =
        magazzino::scriviCsvMagazzino(percorso, rigaCsvIntestazioneRichieste(intestazioni), righe, &errore);
    // The list is read again once it is written: the rows changed meanwhile
    // show, and the first row is current again. A reading that fails then
    // is that reading's failure, not the export's: the file stands whole.
    QString erroreLettura;
    const bool riletto = scritto && elenca(m_query, &erroreLettura);
    // Restored before the messages and the question about opening the file, which would otherwise
    // appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!scritto) {
        esportazioneNonRiuscita(errore, titolo);
        return;
    }
    if (!riletto)
        erroreDb(u"Errore nella lettura delle richieste di prelievo."_s, erroreLettura);
    chiediAperturaDocumento(percorso);
}

// Index 0 is the first date of the range, 1 the last. The dialog starts from the text in the box,
// its answer goes back there, and the list is read again whatever the answer is.
void frmRicPrelievo::CmdRicData_Click(int index)
{
    QLineEdit *box = txtCampo[size_t(index)];
    box->setText(frmSelezionaData::CercaStr(box->text()));
    cmdVisualRic_Click(0);
}

void frmRicPrelievo::CmdRicDepo_Click()
{
    const QString codice = frmZTricerca::Apri(ricercaDeposito(globals().CodiceDitta)).trimmed();
    if (codice.isEmpty())
        return;
    // Setting the text calls aggiornaDeposito through textChanged, so the description is already
    // renewed when the list is read.
    txtCampo[2]->setText(codice);
    cmdVisualRic_Click(0);
}

// Runs at each change of the code, half-typed ones included. A missing value means that the
// reading failed; the description is then emptied before the error is shown.
void frmRicPrelievo::aggiornaDeposito()
{
    const auto d = descrizioneDeposito(mainConnection(), globals().CodiceDitta, txtCampo[2]->text());
    decodDepo->setText(d.value_or(QString()));
    if (!d)
        erroreDb(u"Errore nella lettura dei depositi."_s, u"DEPO0000"_s);
}

// A correction that cannot be saved keeps the window open with the typing in it.
void frmRicPrelievo::cmdFine_Click()
{
    if (!salvaCorrente())
        return;
    // Leaves no difference for the guard's test, so close() does not find a pending change.
    m_prima = modificheMostrate();
    close();
}

// The filter runs before the button has handled the release, when the old option is still checked.
// The zero timer puts the listing off until the choice has changed; a direct call would let
// filtro() read the previous one.
bool frmRicPrelievo::eventFilter(QObject *o, QEvent *e)
{
    // A mouse release on an option lists again; the keyboard changes the
    // option only.
    if (e->type() == QEvent::MouseButtonRelease)
        for (QRadioButton *r : optTipoRic)
            if (o == r)
                QTimer::singleShot(0, this, [this] { cmdVisualRic_Click(0); });
    return QDialog::eventFilter(o, e);
}

// The argument is ignored: the form opens with its default filters.
void registerFrmRicPrelievo()
{
    FormRegistry::instance().registerForm(u"frmRicPrelievo"_s, [](const QString &) { return new frmRicPrelievo; });
}

} // namespace tz::prelievo
