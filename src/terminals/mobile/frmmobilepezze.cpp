/*
 * Reads pieces by barcode into a list and then acts on the whole list. FormListaPezze owns the
 * reading: each good read adds a row and stores in m_lette what was found for that piece number.
 * Two derived forms turn the rows back into numbers and pass them with those stored reads to
 * assegnaAPezze, and tieniSaltate then decides whether the form is cleared or keeps the pieces not
 * written. The packing-list form writes the rows to a file instead. Row 0 of the list is the
 * caption, and the code that walks the rows relies on it.
 */
#include "terminals/mobile/frmmobilepezze.h"

#include "core/domande.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/porte.h"
#include "labels/stampacartellino.h"
#include "pieces/selezionepezze.h"
#include "platform/ui/prompt.h"
#include "terminals/mobile/formpalmare.h"
#include "terminals/mobile/pezzepalmare.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

// ---- FormListaPezze -------------------------------------------------------

FormListaPezze::FormListaPezze(const QString &nome, const QString &annulla, const QString &nomeAnnulla,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(nome);
    auto *l = new QVBoxLayout(this);
    // Left empty here for the derived constructors, which run later: corpo() lands above the
    // reading field, piede() between the list and the buttons.
    m_corpo = new QVBoxLayout;
    l->addLayout(m_corpo);
    m_lettura = campoPalmare(this, u"txtLeggeBarCode"_s);
    m_lettore = new ScannerSource(m_lettura, RegolaLettura::Palmare9, this);
    connect(m_lettore, &ScannerSource::codice, this, &FormListaPezze::lettura);
    l->addWidget(m_lettura);
    m_esito = new EsitoLettura(this);
    l->addWidget(m_esito);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(u"lstpezze"_s);
    QFont mono(u"Monospace"_s);
    // The hint makes Qt choose another fixed-width font where "Monospace" is missing, so the
    // columns of the rows still line up under the caption.
    mono.setStyleHint(QFont::TypeWriter);
    m_lista->setFont(mono);
    l->addWidget(m_lista, 1);
    m_piede = new QVBoxLayout;
    l->addLayout(m_piede);
    auto *r = new QHBoxLayout;
    auto *reset = bottonePalmare(this, u"cmdReset"_s, u"Azzera lettura"_s);
    connect(reset, &QPushButton::clicked, this, [this] {
        m_lettura->clear();
        m_lettura->setFocus();
    });
    auto *ann = bottonePalmare(this, nomeAnnulla, annulla);
    // The call is virtual and made at click time, so a derived form's own reset runs and its extra
    // fields are cleared too.
    connect(ann, &QPushButton::clicked, this, [this] { cmdannulla_Click(); });
    auto *esci = bottonePalmare(this, u"cmdesci"_s, u"Esci"_s);
    connect(esci, &QPushButton::clicked, this, &QDialog::accept);
    r->addWidget(reset);
    r->addWidget(ann);
    r->addWidget(esci);
    l->addLayout(r);
    // Puts the caption row in before the first read; righe() counts on it.
    azzeraLista();
    resize(320, 480);
}

QStringList FormListaPezze::righe() const
{
    QStringList r;
    // Starts at 1 to pass over the caption. With nothing read the count is 1, the loop does not
    // run and the result is empty.
    for (int i = 1; i < m_lista->count(); ++i)
        r << m_lista->item(i)->text();
    return r;
}

void FormListaPezze::azzeraLista()
{
    // Clearing and restoring the caption go together: without the caption, righe() would drop the
    // first piece read.
    m_lista->clear();
    m_lista->addItem(QString::fromUtf16(IntestazionePezze));
}

bool FormListaPezze::tieniSaltate(const QList<qint64> &saltate, const QMap<qint64, QString> &cambiate)
{
    if (saltate.isEmpty() && cambiate.isEmpty())
        return true;
    // The rows are copied first because azzeraLista empties the list they come from. With rows for
    // 100, 200 and 300 and 200 skipped, the list ends as the caption and the row of 200, and the
    // result is false.
    const QStringList r = righe();
    azzeraLista();
    for (const QString &riga : r)
        if (saltate.contains(numeroDaRiga(riga)) || cambiate.contains(numeroDaRiga(riga)))
            m_lista->addItem(riga);
    m_lettura->clear();
    QStringList testo;
    if (!saltate.isEmpty()) {
        QStringList numeri;
        for (qint64 n : saltate)
            numeri << QString::number(n);
        testo << u"Pezze non assegnate: nessuna pezza ha più il loro numero (eliminate o rinumerate da un'altra "
                 "postazione dopo la lettura): "_s
                     + numeri.join(u", "_s);
    }
    // Each changed piece gets a paragraph of its own, since its text on what the other workstation
    // did differs from piece to piece.
    for (auto it = cambiate.cbegin(); it != cambiate.cend(); ++it)
        testo << u"Pezza "_s + QString::number(it.key())
                     + u" non assegnata: salvata da un'altra postazione dopo la lettura; rileggerla per "
                       "assegnarla.\n"_s
                     + it.value();
    msgBox(testo.join(u"\n\n"_s), Buttons::Ok, Icon::Warning);
    // Once the message is closed the reading field has the focus, ready for the pieces to be read
    // again. A new read replaces the stored one in m_lette.
    m_lettura->setFocus();
    return false;
}

void FormListaPezze::cmdannulla_Click()
{
    // Rows and stored reads are dropped together, so m_lette does not outlive the list it
    // describes.
    m_lettura->clear();
    azzeraLista();
    m_lette.clear();
    m_lettura->setFocus();
}

void FormListaPezze::lettura(const QString &codice)
{
    const std::optional<qint64> numero = letturaPalmare(codice);
    if (!numero) {
        // Not nine digits: no piece, nothing looked up.
        m_esito->rifiutata(testoRifiuto(codice, u"codice non valido"_s));
        return;
    }
    // soloLibere() is asked at each read, so the derived form decides which pieces count as found.
    // A refused read leaves both the list and m_lette as they were.
    const PezzaLetta p = cercaPezza(mainConnection(), *numero, soloLibere());
    if (!p.errore.isEmpty()) {
        m_esito->rifiutata(testoRifiuto(codice, u"errore del database"_s));
        erroreDb(u"Lettura della pezza non riuscita"_s, p.errore);
        return;
    }
    if (!p.buona()) {
        // When only free pieces are searched, a missing piece and one already on a packing list
        // give the same empty answer, so the text names both.
        m_esito->rifiutata(testoRifiuto(codice, soloLibere() ? u"pezza inesistente o già in un packing list"_s
                                                             : u"pezza inesistente"_s));
        return;
    }
    // The piece as this read shows it is what the assignment writes over.
    m_lette.insert(*numero, p.letta);
    // A piece read twice gets two rows but one entry in m_lette, the later read replacing the
    // earlier.
    m_lista->addItem(p.riga);
    // Selecting the new row keeps the latest read in view as the list grows.
    m_lista->setCurrentRow(m_lista->count() - 1);
    // Lets a derived form move the focus on; by default nothing happens.
    dopoLettura();
    m_esito->buona(u"Letta: "_s + codice.trimmed());
}

// ---- frmMobileBAGNO -------------------------------------------------------

FrmMobileBAGNO::FrmMobileBAGNO(const QString &modo, QWidget *parent)
    : FormListaPezze(u"frmMobileBAGNO"_s, u"Annulla tutto"_s, u"cmdannulla"_s, parent)
{
    // The hidden label is where the mode is stored. It must exist before the first modoBagno()
    // call, a few lines below, which reads its text.
    m_campo = new QLabel(modo, this);
    m_campo->setObjectName(u"lblcampo"_s);
    m_campo->hide();
    setWindowTitle(modoBagno() ? u"Gestione bagni"_s : u"Gestione casse"_s);
    auto *r = new QHBoxLayout;
    m_desc = new QLabel(modoBagno() ? u"Nuovo bagno:"_s : u"Nuova cassa:"_s, this);
    m_desc->setObjectName(u"lbldesc"_s);
    m_bagno = campoPalmare(this, u"txtbagno"_s);
    r->addWidget(m_desc);
    r->addWidget(m_bagno);
    corpo()->addLayout(r);
    m_frameDispo = new QFrame(this);
    m_frameDispo->setObjectName(u"frmDispo"_s);
    auto *fd = new QHBoxLayout(m_frameDispo);
    fd->addWidget(new QLabel(u"Dispo:"_s, m_frameDispo));
    m_dispo = campoPalmare(m_frameDispo, u"txtdispo"_s);
    fd->addWidget(m_dispo);
    auto *perDispo = bottonePalmare(m_frameDispo, u"cmdAssegnabagno"_s, u"Assegna"_s);
    perDispo->hide();
    connect(perDispo, &QPushButton::clicked, this, &FrmMobileBAGNO::cmdAssegnabagno_Click);
    fd->addWidget(perDispo);
    corpo()->addWidget(m_frameDispo);
    m_frameDispo->hide();
    auto *assegna = bottonePalmare(this, u"cmdassegna"_s, u"Assegna"_s);
    assegna->hide();
    connect(assegna, &QPushButton::clicked, this, &FrmMobileBAGNO::cmdassegna_Click);
    auto *mostraDispo = bottonePalmare(this, u"Command1"_s, u"Per dispo"_s);
    connect(mostraDispo, &QPushButton::clicked, this, &FrmMobileBAGNO::Command1_Click);
    piede()->addWidget(mostraDispo);
    // Enter in the value field starts both kinds of assignment; cmdassegna_Click tells them apart.
    connect(m_bagno, &QLineEdit::returnPressed, this, &FrmMobileBAGNO::cmdassegna_Click);
}

bool FrmMobileBAGNO::modoBagno() const
{
    // The comparison is exact, capitals included: "Bagno" would open the form in crate mode.
    return m_campo->text() == u"bagno"_s;
}

void FrmMobileBAGNO::Command1_Click()
{
    // Showing the frame is also what switches Enter to the whole work order. It stays so until the
    // full reset hides the frame again.
    m_frameDispo->show();
    m_dispo->setFocus();
}

void FrmMobileBAGNO::cmdassegna_Click()
{
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the dialog is not on screen, and would pick the wrong branch.
    if (!m_frameDispo->isHidden())
        cmdAssegnabagno_Click();
    else
        assegnaLista();
}

static RecordValues bgValore(bool bagno, const QString &valore)
{
    // The mode picks the one column to write: " 12 " gives KQ02_BAGNO = "12" in dye-bath mode and
    // KQ02_CASSA = "12" in crate mode.
    return {{bagno ? u"KQ02_BAGNO"_s : u"KQ02_CASSA"_s, valore.trimmed()}};
}

void FrmMobileBAGNO::assegnaLista()
{
    const bool bagno = modoBagno();
    if (!chiediSiNo(bagno ? u"Assegno il bagno prescelto a tutte le pezze selezionate?"_s
                          : u"Assegno tutte le pezze selezionate alla cassa prescelta?"_s))
        return;
    // This copy is used to the end of the method, because tieniSaltate rewrites the list before
    // the reprint.
    const QStringList r = righe();
    QList<qint64> numeri;
    for (const QString &riga : r)
        numeri << numeroDaRiga(riga);
    // The stored reads go along so that a piece changed since its read comes back in saltate or
    // cambiate.
    const EsitoModifica e = assegnaAPezze(mainConnection(), numeri, bgValore(bagno, m_bagno->text()), lette());
    if (!e.ok) {
        // Nothing written: the list stays for another try.
        erroreDb(u"Assegnazione non riuscita"_s, e.errore);
        return;
    }
    // Only the pieces written are reprinted.
    QStringList modificate;
    // With rows 100, 200 and 300, 200 in saltate and 300 in cambiate, only the row of 100 is
    // reprinted, and the list keeps the other two.
    for (const QString &riga : r)
        if (!e.saltate.contains(numeroDaRiga(riga)) && !e.cambiate.contains(numeroDaRiga(riga)))
            modificate << riga;
    // Called before the reprint question, so the operator first learns which pieces were left out.
    const bool tutte = tieniSaltate(e.saltate, e.cambiate);
    // Crate mode never asks for a reprint.
    if (bagno && !modificate.isEmpty() && chiediSiNo(u"Vuoi ristampare i cartellini delle pezze modificate?"_s))
        ristampa(modificate);
    // After a skip the form is not reset: the remaining rows and the typed value are needed for
    // the next try.
    if (tutte)
        cmdannulla_Click();
}

void FrmMobileBAGNO::ristampa(const QStringList &righe)
{
    // The office module finds the piece in its list, which shows global
    // numbers or progressives as the workplace says.
    const std::optional<bool> generale = pieces::idPezzaGenerale(u"nessun cartellino ristampato"_s);
    if (!generale)
        return;
    for (const QString &riga : righe) {
        QString errore;
        // The piece's work order as stored now: moved since it was read,
        // the list's row would name another piece at its progressive.
        const std::optional<labels::PezzaInElenco> pezza =
            labels::pezzaInElencoUfficio(mainConnection(), numeroDaRiga(riga), *generale, &errore);
        // A failed look-up ends the whole reprint, unlike a piece that is gone, which only skips
        // its own row.
        if (!pezza) {
            erroreDb(u"Ristampa dei cartellini non riuscita"_s, errore);
            return;
        }
        if (pezza->numero.isEmpty())
            continue; // the piece is gone: nothing to print
        // The request travels as text: componiApertura packs these fields into the opening string
        // handed to the registry.
        pieces::Apertura a;
        a.modo = pieces::ModoApertura::StPez;
        a.dispo = pezza->dispo;
        a.pezza = pezza->numero;
        a.dispoBloccata = true;
        a.chiudeForm = true;
        QWidget *w = FormRegistry::instance().create(u"FrmStampaCart"_s, pieces::componiApertura(a));
        // No form for this row means none for the next ones either, so one message ends the loop.
        if (!w) {
            msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information);
            return;
        }
        mostraModale(w);
    }
}

void FrmMobileBAGNO::cmdAssegnabagno_Click()
{
    const bool bagno = modoBagno();
    // This path works from the work order alone. The rows read and their stored reads are not
    // used, so no piece is reported as skipped.
    const QString dispo = m_dispo->text().trimmed();
    // An empty work order is refused before the question, so the confirmation always concerns a
    // named one.
    if (dispo.isEmpty()) {
        msgBox(u"Dispo non indicata"_s);
        m_dispo->setFocus();
        return;
    }
    if (!chiediSiNo(bagno ? u"Assegno il bagno prescelto a tutte le pezze della dispo selezionata?"_s
                          : u"Assegno tutte le pezze della dispo selezionata alla cassa prescelta?"_s))
        return;
    const EsitoModifica e = assegnaADispo(mainConnection(), dispo, bgValore(bagno, m_bagno->text()));
    if (!e.ok) {
        erroreDb(u"Assegnazione non riuscita"_s, e.errore);
        return;
    }
    if (e.pezze == 0) {
        // A mistyped work order changed nothing: the form is kept as it was,
        // not cleared as after an assignment done.
        msgBox(u"Nessuna pezza della dispo "_s + dispo);
        m_dispo->setFocus();
        m_dispo->selectAll();
        return;
    }
    // The full reset also hides the frame, so the next Enter assigns to the list again.
    cmdannulla_Click();
}

void FrmMobileBAGNO::cmdannulla_Click()
{
    m_bagno->clear();
    m_dispo->clear();
    // The base reset comes last and puts the focus in the reading field.
    m_frameDispo->hide();
    FormListaPezze::cmdannulla_Click();
}

// ---- frmMobilePLcrea ------------------------------------------------------

FrmMobilePLcrea::FrmMobilePLcrea(const QString &modo, QWidget *parent)
    : FormListaPezze(u"frmMobilePLcrea"_s, u"Annulla tutto"_s, u"cmdannulla"_s, parent)
{
    // Keeps the opening text for soloLibere(), which reads it back at each search.
    m_mini = new QLabel(modo, this);
    m_mini->setObjectName(u"lblMINI"_s);
    m_mini->hide();
    setWindowTitle(modo == u"MINI"_s ? u"MINI PL"_s : u"CREA PL"_s);
    auto *crea = bottonePalmare(this, u"cmdCrea"_s, u"Crea file"_s);
    connect(crea, &QPushButton::clicked, this, &FrmMobilePLcrea::cmdCrea_Click);
    piede()->addWidget(crea);
    // Both widgets send their events through eventFilter: the field for its colour, the list for
    // stray keys.
    txtLeggeBarCode()->installEventFilter(this);
    lstpezze()->installEventFilter(this);
    txtLeggeBarCode()->setAutoFillBackground(true);
}

bool FrmMobilePLcrea::soloLibere() const
{
    return m_mini->text() != u"MINI"_s;
}

bool FrmMobilePLcrea::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtLeggeBarCode() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Green while it reads, dark red when a read would go elsewhere.
        QPalette p = txtLeggeBarCode()->palette();
        // Only the Base colour changes, on a copy of the field's palette, so its other colours
        // stay as they are.
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? QColor(128, 255, 128) : QColor(192, 0, 0));
        txtLeggeBarCode()->setPalette(p);
    } else if (o == lstpezze() && e->type() == QEvent::KeyPress) {
        // A key that reaches the list is not a read, and the sound tells an operator who is not
        // looking at the screen.
        suona(u"NO"_s);
    }
    // Neither case swallows its event: the field still gets its focus change and the list its key.
    return FormListaPezze::eventFilter(o, e);
}

void FrmMobilePLcrea::cmdCrea_Click()
{
    // With no piece read the button does nothing, and no empty file is written.
    const QStringList r = righe();
    if (r.isEmpty())
        return;
    QString perche;
    const std::optional<QString> cartella = cartellaFileLettore(&perche);
    if (!cartella) {
        // The list stays for another try.
        msgBox(u"File non creato: "_s + perche, Buttons::Ok, Icon::Critical);
        return;
    }
    // The rows go out as the list shows them, in reading order, with the time taken from the
    // replaceable adesso.
    const EsitoFileLettore e = scriviFileLettore(*cartella, r, adesso());
    if (!e.ok) {
        msgBox(u"File non creato: "_s + e.errore, Buttons::Ok, Icon::Critical);
        return;
    }
    // 0 is the first answer, "SI". Any other result keeps the reads, and the same rows can be
    // written again.
    if (Domanda3(u"File creato. Azzero le letture?"_s, u"SI"_s, u"NO"_s, {}) == 0)
        cmdannulla_Click();
}

// ---- frmMobileSTABI -------------------------------------------------------

FrmMobileSTABI::FrmMobileSTABI(QWidget *parent)
    : FormListaPezze(u"frmMobileSTABI"_s, u"Annulla"_s, u"cmdAnnulla"_s, parent)
{
    setWindowTitle(u"Stabilità"_s);
    auto *r = new QHBoxLayout;
    r->addWidget(new QLabel(u"Stab. catena:"_s, this));
    m_hoff = campoPalmare(this, u"txthoff"_s);
    r->addWidget(m_hoff);
    r->addWidget(new QLabel(u"Stab.trama:"_s, this));
    m_lava = campoPalmare(this, u"txtlava"_s);
    r->addWidget(m_lava);
    corpo()->addLayout(r);
    auto *assegna = bottonePalmare(this, u"cmdassegna"_s, u"Assegna"_s);
    assegna->hide();
    connect(assegna, &QPushButton::clicked, this, &FrmMobileSTABI::cmdassegna_Click);
    // Enter walks the form: from the first value to the second, and from the second to the
    // assignment.
    connect(m_hoff, &QLineEdit::returnPressed, m_lava, [this] { m_lava->setFocus(); });
    connect(m_lava, &QLineEdit::returnPressed, this, &FrmMobileSTABI::cmdassegna_Click);
}

void FrmMobileSTABI::dopoLettura()
{
    // After each good read the operator can type the first value without touching the screen.
    m_hoff->setFocus();
}

void FrmMobileSTABI::cmdassegna_Click()
{
    if (!chiediSiNo(u"Assegno i dati di stabilità a tutte le pezze selezionate?"_s))
        return;
    // A piece read twice gives its number twice in this list.
    QList<qint64> numeri;
    for (const QString &riga : righe())
        numeri << numeroDaRiga(riga);
    // Both values are written in one call, txthoff to KQ02_HOFFTC and txtlava to KQ02_HOFFTT, each
    // trimmed.
    const EsitoModifica e = assegnaAPezze(
        mainConnection(), numeri,
        {{u"KQ02_HOFFTC"_s, m_hoff->text().trimmed()}, {u"KQ02_HOFFTT"_s, m_lava->text().trimmed()}}, lette());
    // On an error the rows and both values stay for another try.
    if (!e.ok) {
        erroreDb(u"Assegnazione dei dati di stabilità non riuscita"_s, e.errore);
        return;
    }
    // Cleared only when no piece was skipped; otherwise the skipped rows and the two values
    // remain.
    if (tieniSaltate(e.saltate, e.cambiate))
        cmdannulla_Click();
}

void FrmMobileSTABI::cmdannulla_Click()
{
    // The form's own fields go first, then the base empties the list and takes the focus back to
    // the reading field.
    m_hoff->clear();
    m_lava->clear();
    FormListaPezze::cmdannulla_Click();
}

} // namespace tz::terminals::mobile
