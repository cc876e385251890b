/*
 * Runs the packing station's dialog: a scanned or typed code finds pieces, the chosen one fills
 * the fields, and its RFID label is printed from there. A reading passes through cmdCerca, which
 * keeps the rows in m_risultato, and then mostra, which sets m_riga, the fields and m_teliLetti.
 * cmdAzioni relies on all three, so mostra must have run on the current result before a label is
 * built. The label bytes then go out through m_invio, whose failures come back either at once or
 * later by signal. Almost every path ends by giving the focus back to the search field, ready for
 * the next reading.
 */
#include "terminals/imballatrice/frmimballatrice.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmgestionestampe.h"
#include "core/globals.h"
#include "pieces/selezionepezze.h"
#include "platform/ui/prompt.h"
#include "printing/frmstampedispoext.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace tz::terminals::imballatrice {

using namespace Qt::StringLiterals;

namespace {

// Read-only unless the caller passes false, as the code and the two year fields do; the piece's
// data can be changed only by the program. The parent owns the field.
QLineEdit *imbCampo(const QString &nome, QWidget *parent, bool solaLettura = true)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(solaLettura);
    return e;
}

} // namespace

frmImballatrice::frmImballatrice(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmImballatrice"_s);
    setWindowTitle(u"Imballatrice 4.0"_s);
    resize(1200, 900);
    auto *vl = new QVBoxLayout(this);

    auto *ricerca = new QGridLayout;
    ricerca->addWidget(new QLabel(u"Codice da Cercare per la Pezza"_s, this), 0, 0);
    m_txtCodiceRicerca = imbCampo(u"txtCodiceRicerca"_s, this, false);
    QFont grande = m_txtCodiceRicerca->font();
    grande.setPointSize(20);
    m_txtCodiceRicerca->setFont(grande);
    ricerca->addWidget(m_txtCodiceRicerca, 0, 1, 1, 3);
    auto *bottCerca = new QPushButton(u"CERCA PEZZA"_s, this);
    bottCerca->setObjectName(u"cmdCerca"_s);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would also click one.
    // With this off on all of them, Enter only does what is connected to it.
    bottCerca->setAutoDefault(false);
    ricerca->addWidget(bottCerca, 0, 4);
    ricerca->addWidget(new QLabel(u"Dispo. Anni: 20"_s, this), 1, 0);
    m_txtDispoDA = imbCampo(u"txtDispoDA"_s, this, false);
    m_txtDispoAL = imbCampo(u"txtDispoAL"_s, this, false);
    ricerca->addWidget(m_txtDispoDA, 1, 1);
    ricerca->addWidget(new QLabel(u" Fino al:  20"_s, this), 1, 2);
    ricerca->addWidget(m_txtDispoAL, 1, 3);
    auto *opz = new QHBoxLayout;
    const auto casella = [&](const QString &nome, const QString &testo) {
        auto *c = new QCheckBox(testo, this);
        c->setObjectName(nome);
        opz->addWidget(c);
        return c;
    };
    m_chkNumPezCli = casella(u"chkNumPezCli"_s, u"Num.Pezza Cliente"_s);
    m_chkNumPezInterno = casella(u"chkNumPezInterno"_s, u"Num.Pezza Interno"_s);
    m_chkCommento = casella(u"chkCommento"_s, u"Commento"_s);
    m_chkCommento2 = casella(u"chkCommento2"_s, u"Commento 2"_s);
    m_chkLike = casella(u"chkLike"_s, u"anche porzione"_s);
    // A search needs a column to look in, so the dialog opens with the customer piece number
    // ticked.
    m_chkNumPezCli->setChecked(true);
    ricerca->addLayout(opz, 2, 0, 1, 5);
    vl->addLayout(ricerca);

    m_lblAttendere = new QLabel(u"ATTENDERE"_s, this);
    m_lblAttendere->setObjectName(u"lblAttendere"_s);
    m_lblAttendere->hide();
    m_lblEsito = new QLabel(this);
    m_lblEsito->setObjectName(u"lblEsito"_s);
    m_lblEsito->setAlignment(Qt::AlignCenter);
    m_lblEsito->setFont(grande);
    vl->addWidget(m_lblAttendere);
    vl->addWidget(m_lblEsito);

    auto *dati = new QGridLayout;
    dati->addWidget(new QLabel(QString::fromLatin1(kCampoDispo.didascalia), this), 0, 0);
    m_txtDispoNum = imbCampo(u"txtDispoNum"_s, this);
    dati->addWidget(m_txtDispoNum, 0, 1);
    // Two label and field pairs to a row, below the work order in row 0. Field 5, for example,
    // lands in row 1 + 5 / 2 = 3, with its label in column 2 and its text in column 3.
    for (int i = 0; i < 8; ++i) {
        dati->addWidget(new QLabel(QString::fromLatin1(kCampiDatiArt[i].didascalia), this), 1 + i / 2, (i % 2) * 2);
        m_txtDatiArt[i] = imbCampo(u"txtDatiArt"_s + QString::number(i), this);
        dati->addWidget(m_txtDatiArt[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    // Never shown and in no layout: it carries the current piece's KQ02_NUM_PEZZA from mostra to
    // cmdDifeM.
    m_txtPezzaNum = imbCampo(u"txtPezzaNum"_s, this);
    m_txtPezzaNum->hide();
    dati->addWidget(new QLabel(u"Difet.410"_s, this), 5, 0);
    m_txtDatiDifet410 = imbCampo(u"txtDatiDifet410"_s, this);
    dati->addWidget(m_txtDatiDifet410, 5, 1);
    vl->addLayout(dati);

    auto *etichetteRfid = new QGridLayout;
    const QString auto1[3] = {u"Stampa Automatica Gen"_s, u"Stampa Automatica ZPL1"_s, QString()};
    const QString azioni[3] = {u"Stampa Etichetta Generica"_s, u"Stampa Etichetta RFID ZPL 1"_s, QString()};
    for (int i = 0; i < 3; ++i) {
        m_chkStampaAuto1[i] = new QCheckBox(auto1[i], this);
        m_chkStampaAuto1[i]->setObjectName(u"chkStampaAuto1_"_s + QString::number(i));
        // Only the middle box can be ticked, and it is the one cmdCerca reads to print without a
        // click.
        m_chkStampaAuto1[i]->setEnabled(i == 1);
        m_cmdAzioni[i] = new QPushButton(azioni[i], this);
        m_cmdAzioni[i]->setObjectName(u"cmdAzioni"_s + QString::number(i));
        m_cmdAzioni[i]->setEnabled(i != 0);
        m_cmdAzioni[i]->setAutoDefault(false);
        etichetteRfid->addWidget(m_chkStampaAuto1[i], 0, i);
        etichetteRfid->addWidget(m_cmdAzioni[i], 1, i);
        connect(m_cmdAzioni[i], &QPushButton::clicked, this, [this, i] { cmdAzioni(i); });
        // A tick takes the focus away; without this the next reading would miss the search field.
        connect(m_chkStampaAuto1[i], &QCheckBox::clicked, this, [this] { m_txtCodiceRicerca->setFocus(); });
    }
    vl->addLayout(etichetteRfid);

    auto *trovati = new QHBoxLayout;
    trovati->addWidget(new QLabel(u"Trovati:"_s, this));
    m_lblTrovati = new QLabel(u"0"_s, this);
    m_lblTrovati->setObjectName(u"lblTrovati"_s);
    trovati->addWidget(m_lblTrovati, 1);
    vl->addLayout(trovati);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"DataGrid1"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    vl->addWidget(m_grid, 1);

    auto *piede = new QHBoxLayout;
    const auto bottone = [&](const QString &nome, const QString &testo) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        piede->addWidget(b);
        return b;
    };
    QPushButton *sel = bottone(u"cmdSelZebra"_s, u"Seleziona Stampante ZPL"_s);
    QPushButton *dife = bottone(u"cmdDifeM"_s, u"Dife"_s);
    QPushButton *rist = bottone(u"cmdRistampaCartTarno"_s, u"Ristampa Cartellino con GestTarno"_s);
    QPushButton *esci = bottone(u"cmdAnnulla"_s, u"Uscita"_s);
    vl->addLayout(piede);

    m_lettore = new ScannerSource(m_txtCodiceRicerca, RegolaLettura::Invio, this);
    // The scanned code is the search; the field is already empty.
    connect(m_lettore, &ScannerSource::codice, this, [this](const QString &c) {
        // cmdCerca takes its input from the field, not from the signal, so the code has to be
        // written back first. The source is suspended around the write because it watches this
        // same field, and resumed before the search starts.
        m_lettore->sospendi(true);
        m_txtCodiceRicerca->setText(c);
        m_lettore->sospendi(false);
        cmdCerca();
    });
    connect(bottCerca, &QPushButton::clicked, this, &frmImballatrice::cmdCerca);
    connect(m_txtDispoDA, &QLineEdit::returnPressed, this, &frmImballatrice::cmdCerca);
    connect(m_txtDispoAL, &QLineEdit::returnPressed, this, &frmImballatrice::cmdCerca);
    // clicked comes only from the operator, so setChecked in this constructor starts no search. A
    // finished search empties the code field, so a tick made after it just returns the focus
    // there.
    for (QCheckBox *c : {m_chkNumPezCli, m_chkNumPezInterno, m_chkCommento, m_chkCommento2, m_chkLike})
        connect(c, &QCheckBox::clicked, this, &frmImballatrice::cmdCerca);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) { rigaCorrente(r); });
    connect(sel, &QPushButton::clicked, this, &frmImballatrice::cmdSelZebra);
    connect(dife, &QPushButton::clicked, this, &frmImballatrice::cmdDifeM);
    connect(rist, &QPushButton::clicked, this, &frmImballatrice::cmdRistampaCartTarno);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    // Network and serial sends can fail after invia has already returned true; this is where such
    // a failure reaches the operator.
    connect(&m_invio, &InvioEtichette::fallito, this, [](const QString &m) {
        suona(u"ERRORE"_s);
        msgBox(m, Buttons::Ok, Icon::Critical, u"Errore"_s);
    });

    // The captions already print "20", so the fields hold only the last two digits: in 2025 they
    // start as 23 and 25, meaning 2023 to 2025.
    const int anno = QDate::currentDate().year();
    m_txtDispoDA->setText(QString::number(anno - 2002));
    m_txtDispoAL->setText(QString::number(anno - 2000));
}

// The values are matched by position and are all bool: two swapped here would still compile and
// search the wrong columns.
OpzioniRicerca frmImballatrice::opzioni() const
{
    return {m_chkNumPezCli->isChecked(), m_chkNumPezInterno->isChecked(), m_chkCommento->isChecked(),
            m_chkCommento2->isChecked(), m_chkLike->isChecked()};
}

void frmImballatrice::cmdCerca()
{
    const QString codice = m_txtCodiceRicerca->text().trimmed();
    if (codice.isEmpty()) {
        m_txtCodiceRicerca->setFocus();
        return;
    }
    m_lblAttendere->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_risultato = cercaPezze(mainConnection(), codice, m_txtDispoDA->text(), m_txtDispoAL->text(), opzioni());
    if (!m_risultato.ok)
        m_risultato.righe.clear(); // the banner then says nothing was found; the reason goes below
    {
        // Filling the grid moves its current cell, which would call rigaCorrente and read the
        // panels from the database. With signals blocked, the single call to mostra below does
        // that once, when the rows are complete.
        const QSignalBlocker b(m_grid);
        m_grid->clear();
        m_grid->setColumnCount(int(m_risultato.colonne.size()));
        // The packer reads captions, not column names: the name stays in
        // the header's tooltip for whoever looks a column up.
        for (int c = 0; c < m_risultato.colonne.size(); ++c) {
            auto *h = new QTableWidgetItem(didascaliaGrigliaImballo(m_risultato.colonne[c]));
            h->setToolTip(m_risultato.colonne[c]);
            m_grid->setHorizontalHeaderItem(c, h);
        }
        m_grid->setRowCount(m_risultato.conta());
        for (int r = 0; r < m_risultato.conta(); ++r)
            for (int c = 0; c < m_risultato.colonne.size(); ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(NullInTesto(m_risultato.righe[size_t(r)][size_t(c)])));
        if (m_risultato.conta() > 0)
            m_grid->setCurrentCell(0, 0);
        m_grid->resizeColumnsToContents();
    }
    m_lblTrovati->setText(QString::number(m_risultato.conta()));
    // With nothing found, -1 also resets m_riga, so the previous piece can no longer be printed by
    // cmdAzioni.
    mostra(m_risultato.conta() > 0 ? 0 : -1);
    // Restored before the automatic label, whose error box would otherwise open under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    m_lblAttendere->hide();

    const Esito e = m_risultato.ok ? esitoRicerca(m_risultato.conta()) : esitoRicercaFallita(m_risultato.errore);
    m_lblEsito->setText(e.testo);
    m_lblEsito->setStyleSheet(u"background: rgb(%1, %2, %3);"_s.arg(e.rosso).arg(e.verde).arg(e.blu));
    // One piece sounds OK, none NO, several RILETTO. A failed search has had its rows cleared and
    // so sounds NO too; only the banner tells the two apart.
    suona(m_risultato.conta() == 1 ? u"OK"_s : (m_risultato.conta() == 0 ? u"NO"_s : u"RILETTO"_s));
    // Prints by itself only when the match is unique; among several the operator has to choose the
    // row. It must follow mostra, because the label is built from the fields.
    if (m_risultato.conta() == 1 && m_chkStampaAuto1[1]->isChecked())
        cmdAzioni(1);
    m_txtCodiceRicerca->clear();
    m_txtCodiceRicerca->setFocus();
}

// The grid reports row -1 when it has no current cell; that is ignored here, and only cmdCerca
// empties the fields.
void frmImballatrice::rigaCorrente(int riga)
{
    if (riga >= 0 && riga < m_risultato.conta())
        mostra(riga);
}

// Makes a row the current piece. Row -1 stands for no piece and still goes through the same
// lookups, so valore has to accept it.
void frmImballatrice::mostra(int riga)
{
    m_riga = riga;
    const auto v = [&](const char *c) { return NullInTesto(m_risultato.valore(riga, QString::fromLatin1(c))); };
    m_txtDispoNum->setText(v("KQ02_COD_NUMERO_KQ01"));
    for (int i = 0; i < 8; ++i)
        m_txtDatiArt[i]->setText(v(kCampiDatiArt[i].colonna));
    m_txtPezzaNum->setText(v("KQ02_NUM_PEZZA"));
    // Starts as an empty text, not as nullopt: with no piece the panels count as read and no
    // warning shows. Only a failed testoTeli leaves it without a value.
    std::optional<QString> teli = QString();
    if (riga >= 0)
        teli = testoTeli(mainConnection(), m_risultato.valore(riga, u"KQ02_COD_NUMERO_KQ01"_s),
                         m_risultato.valore(riga, u"KQ02_COD_PROG"_s));
    // Panels that could not be counted are not "no panels": the field says
    // so, and the label, which would print none, is refused.
    m_teliLetti = teli.has_value();
    m_txtDatiDifet410->setText(teli.value_or(QString()));
    m_txtDatiDifet410->setPlaceholderText(m_teliLetti ? QString() : u"teli non letti"_s);
}

void frmImballatrice::cmdAzioni(int)
{
    // No current piece, as after a search that found nothing: there is nothing to print and no
    // message is given.
    if (m_riga < 0 || m_riga >= m_risultato.conta())
        return;
    if (!m_teliLetti) {
        suona(u"ERRORE"_s);
        msgBox(u"Etichetta RFID non stampata: impossibile leggere i teli della pezza (difetti 410)"_s, Buttons::Ok,
               Icon::Critical, u"Errore"_s);
        m_txtCodiceRicerca->setFocus();
        return;
    }
    // The row supplies the base data; the three assignments below replace gross metres, customer
    // piece and bagno with the displayed text. Net metres are worked out later from this gross: 50
    // on screen with a bonifico of 2 prints 48.
    DatiEtichettaRFID d = datiEtichetta(m_risultato, m_riga, m_txtDatiDifet410->text());
    // What the operator sees is what the label carries.
    d.metriLordi = DbValue(NullInValuta(DbValue(m_txtDatiArt[2]->text())));
    // These positions follow the order of kCampiDatiArt; reordering that table would put other
    // data on the label and into the tag.
    d.pezzaCliente = m_txtDatiArt[1]->text();
    d.bagno = m_txtDatiArt[3]->text();
    QString errore;
    const std::optional<QByteArray> lavoro = lavoroEtichettaRFID(d, &errore);
    bool ok = false;
    // A refused format and a failed send both leave ok false with the reason in errore, so one
    // message below serves both. For a network or serial printer, true does not yet mean printed.
    if (lavoro) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = m_invio.invia(*lavoro, &errore);
        QApplication::restoreOverrideCursor();
    }
    if (!ok) {
        suona(u"ERRORE"_s);
        msgBox(u"Etichetta RFID non stampata: "_s + errore, Buttons::Ok, Icon::Critical, u"Errore"_s);
    }
    m_txtCodiceRicerca->setFocus();
}

void frmImballatrice::cmdDifeM()
{
    // An empty field converts to 0, so with no piece shown the button does nothing.
    const qint64 pezza = NullInLong(DbValue(m_txtPezzaNum->text().toLongLong()));
    if (pezza <= 0)
        return;
    // The form is never shown from here and dies with this pointer at the end of the method; f
    // only borrows it. The cast gives null both for a form that was not created and for one of
    // another type.
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"FrmStampeDispoExt"_s));
    auto *f = dynamic_cast<stampe::FrmStampeDispoExt *>(w.get());
    if (!f) {
        msgBox(u"Non ancora disponibile"_s);
        return;
    }
    // The reduced form reads its piece range as global numbers only where
    // the workplace lists them, as progressives otherwise; within the
    // piece's own work order a progressive names this piece alone.
    const std::optional<bool> generale = pieces::idPezzaGenerale(u"nessuna stampa eseguita"_s);
    if (!generale)
        return;
    const QString n = *generale ? QString::number(pezza) : m_txtDatiArt[7]->text().trimmed();
    const QString dispo = m_txtDispoNum->text().trimmed();
    // Both ends of the range get the same work order, and fields 21 and 22 below the same piece,
    // so the print covers this piece alone.
    for (int campo : {2, 3})
        if (f->txtCampo(campo))
            f->txtCampo(campo)->setText(dispo);
    if (f->txtCampo(21))
        f->txtCampo(21)->setText(n);
    if (f->txtCampo(22))
        f->txtCampo(22)->setText(n);
    const int scelta = Domanda3(u"Seleziona la stampa da utilizzare"_s, u"Lista difetti"_s, u"Mappatura"_s, QString());
    // Answer 0 is the defect list; any other answer gives the map. The fields and this name are
    // set before cmdEsegue_Click starts the print.
    f->stato().lblstampa = scelta == 0 ? u"DIFE1"_s : u"DIFEM"_s;
    f->cmdEsegue_Click(0);
    m_txtCodiceRicerca->setFocus();
}

// Opens the printer pairing with the label's key already filled in. InvioEtichette::invia reads
// the map again for each job, so a saved change counts from the next label without reopening the
// station.
void frmImballatrice::cmdSelZebra()
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestioneStampe"_s));
    if (auto *g = dynamic_cast<frmGestioneStampe *>(w.get())) {
        if (g->txtStampa)
            g->txtStampa->setText(QString::fromLatin1(kChiaveStampanteRFID));
        g->exec();
    } else {
        msgBox(u"Non ancora disponibile"_s);
    }
    m_txtCodiceRicerca->setFocus();
}

void frmImballatrice::cmdRistampaCartTarno()
{
    // A raw pointer, unlike the two methods above: show returns at once and the window outlives
    // this call, so it deletes itself when closed.
    QWidget *w = FormRegistry::instance().create(u"frmGestTarno"_s);
    if (!w) {
        msgBox(u"Non ancora disponibile"_s);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

// Until this has run, the registry cannot create the station by name. The form is made without a
// parent, so whoever asks for it must see to its deletion.
void registraImballatrice()
{
    FormRegistry::instance().registerForm(u"frmImballatrice"_s,
                                          [](const QString &) -> QWidget * { return new frmImballatrice; });
}

} // namespace tz::terminals::imballatrice
