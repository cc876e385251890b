/*
 * Builds three handheld dialogs that each look something up, or record something, from one scanned
 * code. Each constructor ties its entry field to a ScannerSource, whose codice signal starts the
 * look-up, and the database helper answers with a struct whose errore is tested before its other
 * fields are used. On an error the operator is told and what the form showed before stays. The
 * piece and customer forms fill their boxes from the answer, while the delivery-note form writes,
 * and does so only after a "SI".
 */
#include "terminals/mobile/frmmobileinfo.h"

#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "terminals/mobile/formpalmare.h"
#include "terminals/mobile/pezzepalmare.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

namespace {

// "Azzera" and "Esci" under a form.
QHBoxLayout *infoBottoni(QDialog *form, QLineEdit *codice, const QString &azzera)
{
    // The row has no parent here, and each constructor hands it over with addLayout as its last
    // layout step.
    auto *r = new QHBoxLayout;
    auto *reset = bottonePalmare(form, u"cmdReset"_s, azzera);
    // Only the entry field is emptied, so the result of the last look-up stays readable. Naming
    // the field as context drops the connection when the field is destroyed.
    QObject::connect(reset, &QPushButton::clicked, codice, [codice] {
        codice->clear();
        codice->setFocus();
    });
    auto *esci = bottonePalmare(form, u"cmdEsci"_s, u"Esci"_s);
    QObject::connect(esci, &QPushButton::clicked, form, &QDialog::accept);
    r->addWidget(reset);
    r->addWidget(esci);
    return r;
}

} // namespace

// ---- frmMobileINFO --------------------------------------------------------

FrmMobileINFO::FrmMobileINFO(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMobileINFO"_s);
    setWindowTitle(u"Info pezze"_s);
    auto *l = new QVBoxLayout(this);
    m_lettura = campoPalmare(this, u"txtLeggeBarCode"_s);
    m_lettore = new ScannerSource(m_lettura, RegolaLettura::Palmare9, this);
    connect(m_lettore, &ScannerSource::codice, this, &FrmMobileINFO::lettura);
    l->addWidget(m_lettura);
    m_esito = new EsitoLettura(this);
    l->addWidget(m_esito);
    auto *g = new QGridLayout;
    const char *didascalie[] = {"Dispo", "Metri", "Scelta", "Peso", "H.Uti.", "H.Tot.",
                                "Bagno", "Pz.Cli", "Pezza", "Cassa", "PL"};
    // Two caption and box pairs share a grid row, so i / 2 is the row and the pair starts at
    // column 0 or 2. "Peso", index 3, gets its caption at row 1, column 2 and its box at column 3;
    // "PL", index 10, starts row 5 at column 0.
    int i = 0;
    for (const char *d : didascalie) {
        const QString t = QString::fromLatin1(d);
        g->addWidget(new QLabel(t, this), i / 2, (i % 2) * 2);
        auto *e = new QLineEdit(this);
        e->setObjectName(u"txt_"_s + t);
        e->setReadOnly(true);
        // Without this, Tab or a tap could move the focus from the reading field into a box that
        // takes no typing.
        e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        // The caption is the key by which lettura finds the box again. A caption used there must
        // exist here too, because value() gives a null pointer for an unknown key and the result
        // is used directly.
        m_campi.insert(t, e);
        ++i;
    }
    l->addLayout(g);
    l->addStretch();
    l->addLayout(infoBottoni(this, m_lettura, u"Azzera"_s));
    resize(320, 420);
}

void FrmMobileINFO::lettura(const QString &codice)
{
    const std::optional<qint64> numero = letturaPalmare(codice);
    // A read that is not nine digits names no piece: the boxes keep what
    // they show and nothing is looked up.
    if (!numero) {
        m_esito->rifiutata(testoRifiuto(codice, u"codice non valido"_s));
        return;
    }
    // The connection is fetched for each look-up and not kept in the form.
    const InfoPezza p = infoPezza(mainConnection(), *numero);
    // Tested before the boxes are touched: after a failed query they still show the previous
    // piece, while the outcome line names the code just read.
    if (!p.errore.isEmpty()) {
        m_esito->rifiutata(testoRifiuto(codice, u"errore del database"_s));
        erroreDb(u"Lettura della pezza non riuscita"_s, p.errore);
        return;
    }
    // Pairs each caption with its column in the look-up result. The captions must match the
    // constructor's list letter for letter, dots included.
    static const std::pair<const char *, const char *> colonne[] = {
        {"Dispo", "KQ02_COD_NUMERO_KQ01"}, {"Metri", "KQ02_MT_LORDI"}, {"Scelta", "KQ02_SCELTA"},
        {"Peso", "KQ02_PESO_NETTO"},      {"H.Uti.", "KQ02_ALTEZZA_P"}, {"H.Tot.", "KQ02_ALTTOTRIL"},
        {"Bagno", "KQ02_BAGNO"},          {"Pz.Cli", "KQ02_NUMPEZCLI"}, {"Pezza", "KQ02_NUM_PEZZA"},
        {"Cassa", "KQ02_CASSA"},          {"PL", "KQ04_NUMERO"}};
    // The boxes show the first row of the last look-up; none leaves them empty.
    for (const auto &[d, c] : colonne)
        m_campi.value(QString::fromLatin1(d))->setText(p.campi.value(QString::fromLatin1(c)));
    // An unknown piece is refused only after the boxes were blanked, so no data of the previous
    // piece stands beside the refusal.
    if (p.righe)
        m_esito->buona(u"Letta: "_s + codice.trimmed());
    else
        m_esito->rifiutata(testoRifiuto(codice, u"pezza inesistente"_s));
}

// ---- frmMobileBOLLA -------------------------------------------------------

FrmMobileBOLLA::FrmMobileBOLLA(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMobileBOLLA"_s);
    setWindowTitle(u"Evadi bolla"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"Bolla"_s, this));
    m_codice = campoPalmare(this, u"txtbolla"_s);
    m_lettore = new ScannerSource(m_codice, RegolaLettura::Palmare9, this);
    connect(m_lettore, &ScannerSource::codice, this, &FrmMobileBOLLA::lettura);
    l->addWidget(m_codice);
    l->addStretch();
    l->addLayout(infoBottoni(this, m_codice, u"Azzera"_s));
    resize(320, 240);
}

void FrmMobileBOLLA::lettura(const QString &codice)
{
    const std::optional<CodiceDocumento> c = codiceDocumento(codice);
    // The focus goes back before any message opens, so the way out is the same for every return
    // below.
    m_codice->setFocus();
    if (!c) {
        // Not two year digits and seven digits: no note to ask about.
        msgBox(u"Codice bolla non valido: "_s + codice, Buttons::Ok, Icon::Warning);
        return;
    }
    // Answering no leaves here before the write, with nothing recorded.
    if (!chiediSiNo(u"Sei sicuro di voler evadere la bolla numero "_s + QString::number(c->numero) + u"?"_s))
        return;
    // The time is taken after the answer, not at the scan, and through the replaceable adesso
    // function, so a caller can supply a fixed clock. A dispatch that succeeds shows no message.
    const EsitoBolla e = evadiBolla(mainConnection(), *c, adesso());
    if (!e.errore.isEmpty())
        erroreDb(u"Evasione della bolla non riuscita"_s, e.errore);
    else if (!e.trovata)
        // After "SI" silence would read as a dispatch that never happened.
        msgBox(u"Bolla numero %1 del %2 non trovata: nessuna evasione registrata."_s.arg(c->numero).arg(c->anno),
               Buttons::Ok, Icon::Warning);
}

// ---- frmMobileCLI ---------------------------------------------------------

FrmMobileCLI::FrmMobileCLI(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMobileCLI"_s);
    setWindowTitle(u"Info cliente"_s);
    auto *l = new QVBoxLayout(this);
    // The note frame sits above the entry field and starts hidden, when it takes no room in the
    // layout.
    m_frameNota = new QFrame(this);
    m_frameNota->setObjectName(u"FrmNota"_s);
    m_frameNota->setFrameShape(QFrame::Box);
    auto *fn = new QVBoxLayout(m_frameNota);
    fn->addWidget(new QLabel(u"Nota"_s, m_frameNota));
    m_nota = new QTextEdit(m_frameNota);
    m_nota->setObjectName(u"txtnota"_s);
    m_nota->setReadOnly(true);
    fn->addWidget(m_nota);
    auto *ok = bottonePalmare(m_frameNota, u"Command1"_s, u"Ok"_s);
    // Ok only hides the frame; the text stays in it until the next customer replaces it.
    connect(ok, &QPushButton::clicked, m_frameNota, &QWidget::hide);
    fn->addWidget(ok);
    l->addWidget(m_frameNota);
    m_frameNota->hide();
    l->addWidget(new QLabel(u"Cliente numero..."_s, this));
    m_codice = campoPalmare(this, u"txtbolla"_s);
    m_lettore = new ScannerSource(m_codice, RegolaLettura::Palmare9, this);
    connect(m_lettore, &ScannerSource::codice, this, [this](const QString &c) { cmdEsegui_Click(c); });
    // A customer number is short: Enter runs it at any length.
    connect(m_codice, &QLineEdit::returnPressed, this, [this] {
        // The text is copied before clear() empties the field, and the field is emptied before the
        // look-up, so the next code starts from nothing.
        const QString t = m_codice->text();
        m_codice->clear();
        cmdEsegui_Click(t);
    });
    l->addWidget(m_codice);
    m_bolle = new QListWidget(this);
    m_bolle->setObjectName(u"ListPL"_s);
    l->addWidget(m_bolle, 1);
    auto *esegui = bottonePalmare(this, u"cmdEsegui"_s, u"Esegui"_s);
    // Never shown by this form, but a click sent from code takes the same path as Enter.
    esegui->hide();
    connect(esegui, &QPushButton::clicked, this, [this] {
        const QString t = m_codice->text();
        m_codice->clear();
        cmdEsegui_Click(t);
    });
    l->addLayout(infoBottoni(this, m_codice, u"Azzera"_s));
    resize(320, 480);
}

void FrmMobileCLI::cmdEsegui_Click(const QString &codice)
{
    m_codice->setFocus();
    // No code names no customer: the Enter a reader sends after the nine
    // characters it read finds the field emptied already, and would
    // replace the customer just shown with nobody's notes.
    if (codice.trimmed().isEmpty())
        return;
    // Scanned codes and typed numbers both arrive here, and clienteDaCodice turns either into the
    // value the look-up takes.
    const InfoCliente c = infoCliente(mainConnection(), clienteDaCodice(codice.trimmed()));
    if (!c.errore.isEmpty()) {
        erroreDb(u"Lettura del cliente non riuscita"_s, c.errore);
        return;
    }
    // Note and list are replaced together, after the error test, so the two belong to the same
    // customer.
    m_nota->setPlainText(c.nota);
    m_bolle->clear();
    m_bolle->addItems(c.bolle);
    // A note made only of blanks does not open the frame.
    if (!c.nota.trimmed().isEmpty())
        m_frameNota->show();
}

} // namespace tz::terminals::mobile
