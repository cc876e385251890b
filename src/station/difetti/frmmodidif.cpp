#include "frmmodidif.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"
#include "quality/bonifico.h"
#include "quality/rigadifetto.h"
#include "station/difetti/codicedifetto.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The captions of the boxes typed as numbers: from and to metre, position
// across from and to (the dialog's boxes 2 to 5).
const char16_t *const kMdDidascalie[] = {u"Da", u"A", u"Pos. da", u"Pos. a"};

} // namespace

ModificaDifetti::ModificaDifetti(QList<VoceDifetto> voci, Opzioni opzioni)
    : m_voci(std::move(voci)), m_o(std::move(opzioni))
{
}

QString ModificaDifetti::messaggioCodice()
{
    return u"Il codice difetto inserito non è corretto (se il cliente utilizza degli alias, indicare il difetto "
           "con il codice del cliente. Oppure eliminare il difetto e reinserirlo)"_s;
}

QString ModificaDifetti::messaggioMetri()
{
    return u"Il metro iniziale non può essere maggiore del metro finale"_s;
}

CampiModificaDifetto ModificaDifetti::campi(int i) const
{
    if (i < 0 || i >= m_voci.size())
        return {};
    const RigaDifetto r = RigaDifetto::leggi(m_voci.at(i).riga);
    auto t = [](Amount v) { return regional::numberText(v); };
    return {r.codiceDifetto(), r.codice.right(1), t(r.da()), t(r.a()), t(r.daOrd()), t(r.aOrd()),
            m_voci.at(i).riga.right(7).trimmed()};
}

ModificaDifetti::Esito ModificaDifetti::modifica(int i, const CampiModificaDifetto &c)
{
    if (i < 0 || i >= m_voci.size())
        return Esito::NessunaRiga;
    const QString coppia = c.codice.trimmed().toUpper() + c.dimensione.trimmed().toUpper();
    const bool misura = coppia == u"ALT"_s || coppia == u"RAP"_s;
    if (!misura && m_o.alias) {
        // By the defect entry's own look-up of a code in the norm's group:
        // as typed or with the one blank an importer leaves after it.
        const EsitoCercaDifetto e = cercaDifetto(m_o.gruppo, codiceDigitato(c.codice), false, m_o.connection);
        if (!e.riuscita) {
            // Unread is not unknown: the operator must not retype a right code.
            erroreDb(u"Impossibile verificare il codice difetto: la tabella dei difetti non si può leggere."_s,
                     e.errore);
            return Esito::CodiceIlleggibile;
        }
        if (!e.trovato) {
            msgBox(messaggioCodice());
            return Esito::CodiceErrato;
        }
    }
    // The numbers typed, by the one reader; an empty box is 0, any other
    // text that is no number is refused with the box's caption.
    Amount numeri[4];
    const QString *testi[] = {&c.da, &c.a, &c.posDa, &c.posA};
    for (int k = 0; k < 4; ++k) {
        if (testi[k]->trimmed().isEmpty())
            continue;
        const std::optional<Amount> v = regional::readTypedAmount(*testi[k]);
        if (!v) {
            msgBox(regional::typedNumberRefused(QString::fromUtf16(kMdDidascalie[k])));
            m_campoRifiutato = 2 + k;
            return Esito::NumeroErrato;
        }
        // Wider than its column, the row could not hold it: said at its box,
        // not taken for a wrong code. An ALT or RAP row drops its positions.
        const ColonnaRiga colonne[] = {ColonneRiga::DaMetri, ColonneRiga::AMetri, ColonneRiga::DaOrdito,
                                       ColonneRiga::AOrdito};
        if ((k < 2 || !misura) && testoValoreRiga(*v).size() > colonne[k].larghezza) {
            msgBox(u"Il valore inserito non è corretto"_s);
            m_campoRifiutato = 2 + k;
            return Esito::NumeroErrato;
        }
        numeri[k] = *v;
    }
    const Amount da = numeri[0], a = numeri[1];
    if (!misura && da > a) {
        msgBox(messaggioMetri());
        return Esito::MetriInvertiti;
    }
    RigaDifetto r;
    r.codice = c.codice.trimmed() + c.dimensione.trimmed();
    r.daMetri = da;
    r.aMetri = a;
    if (misura) {
        r.forma = FormaRiga::Chiusa;
    } else {
        r.forma = FormaRiga::Posizioni;
        r.daOrdito = numeri[2];
        r.aOrdito = numeri[3];
    }
    std::optional<QString> riga = r.scrivi();
    if (!riga) {
        // The numbers fit: the code and size letter are what the row cannot hold.
        msgBox(messaggioCodice());
        return Esito::CodiceErrato;
    }
    if (!misura) {
        QString bonifico;
        if (c.dimensione.trimmed().toUpper() == u"W"_s) {
            bonifico = bonificoManualeDellaRiga(m_o.bonificoManuale);
        } else {
            MisurePannello nessuna;
            const Amount b = m_o.norma ? calcolaBonificoRiga(*riga, *m_o.norma, nessuna,
                                                             ProfiloBonificoRiga::modificaDifetti())
                                       : Amount();
            bonifico = testoValoreRiga(bonificoInColonna(b));
        }
        *riga += bonifico.rightJustified(7, u' ');
    }
    m_voci[i].riga = *riga;
    return Esito::Modificata;
}

void ModificaDifetti::elimina(QList<int> indici)
{
    std::sort(indici.begin(), indici.end(), std::greater<int>());
    for (int i : indici)
        if (i >= 0 && i < m_voci.size())
            m_voci.removeAt(i);
}

// --- the dialog -------------------------------------------------------------------

FrmModiDif::FrmModiDif(QList<VoceDifetto> voci, ModificaDifetti::Opzioni opzioni, QWidget *parent)
    : QDialog(parent), m_logica(std::move(voci), std::move(opzioni))
{
    setObjectName(u"FrmModiDif"_s);
    setModal(true);
    auto *lay = new QVBoxLayout(this);
    listdif = new QListWidget(this);
    listdif->setObjectName(u"listdif"_s);
    listdif->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::TypeWriter);
    listdif->setFont(f);
    listdif->installEventFilter(this);
    lay->addWidget(listdif);
    auto *riga = new QHBoxLayout;
    const char *etichette[] = {"Cod.", "Dim.", "Da", "A", "Pos. da", "Pos. a", "Bon."};
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(QString::fromUtf8(etichette[i]), this);
        txtCampo[i] = new QLineEdit(this);
        txtCampo[i]->setObjectName(u"txtCampo%1"_s.arg(i));
        txtCampo[i]->installEventFilter(this);
        riga->addWidget(l);
        riga->addWidget(txtCampo[i]);
        if (i == 6) {
            l->hide();
            txtCampo[i]->hide();
        }
    }
    lay->addLayout(riga);
    auto *bottoni = new QHBoxLayout;
    // Enter in a field or in the list presses none of them: "modifica" would
    // write the fields into the current row and close.
    cmdmodidif = makeButton(u"cmdmodidif"_s, u"modifica"_s, this);
    cmddeldif = makeButton(u"cmddeldif"_s, u"elimina"_s, this);
    cmdRitorna = makeButton(u"cmdRitorna"_s, u"ritorna"_s, this);
    for (QPushButton *b : {cmdmodidif, cmddeldif, cmdRitorna})
        bottoni->addWidget(b);
    lay->addLayout(bottoni);
    connect(cmdmodidif, &QPushButton::clicked, this, &FrmModiDif::cmdmodidif_Click);
    connect(cmddeldif, &QPushButton::clicked, this, &FrmModiDif::cmddeldif_Click);
    connect(cmdRitorna, &QPushButton::clicked, this, &FrmModiDif::cmdRitorna_Click);
    connect(listdif, &QListWidget::itemClicked, this, &FrmModiDif::listdif_Click);
    // The arrow keys move the current row too, and "modifica" writes into the
    // current row: the fields must show that row, not the one clicked before.
    connect(listdif, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (riga >= 0)
            listdif_Click();
    });
    // "ritorna" drops the fields typed and not written with "modifica"; Esc
    // and the window's close button never do: over them they do nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    for (QLineEdit *c : txtCampo)
        guardia->segui({c});
    mostra();
    listdif->setFocus();
}

void FrmModiDif::mostra()
{
    listdif->clear();
    for (const VoceDifetto &v : m_logica.voci())
        listdif->addItem(v.riga);
}

void FrmModiDif::listdif_Click()
{
    const CampiModificaDifetto c = m_logica.campi(listdif->currentRow());
    const QString valori[] = {c.codice, c.dimensione, c.da, c.a, c.posDa, c.posA, c.bonifico};
    for (int i = 0; i < 7; ++i)
        txtCampo[i]->setText(valori[i]);
    GuardiaUscita::di(this)->segnaSalvato();
}

void FrmModiDif::cmdRitorna_Click()
{
    m_risultato = m_logica.voci();
    accept();
}

void FrmModiDif::cmddeldif_Click()
{
    QList<int> indici;
    for (QListWidgetItem *it : listdif->selectedItems())
        indici << listdif->row(it);
    m_logica.elimina(indici);
    cmdRitorna_Click();
}

void FrmModiDif::cmdmodidif_Click()
{
    const int i = listdif->currentRow();
    if (i < 0 || listdif->selectedItems().isEmpty()) {
        cmdRitorna_Click();
        return;
    }
    for (int k = 2; k < 7; ++k) {
        QString t = txtCampo[k]->text();
        txtCampo[k]->setText(PuntoInVirgola(t));
    }
    const CampiModificaDifetto c{txtCampo[0]->text(), txtCampo[1]->text(), txtCampo[2]->text(), txtCampo[3]->text(),
                                 txtCampo[4]->text(), txtCampo[5]->text(), txtCampo[6]->text()};
    switch (m_logica.modifica(i, c)) {
    case ModificaDifetti::Esito::CodiceErrato:
    case ModificaDifetti::Esito::CodiceIlleggibile: txtCampo[0]->setFocus(); return;
    case ModificaDifetti::Esito::MetriInvertiti: txtCampo[3]->setFocus(); return;
    case ModificaDifetti::Esito::NumeroErrato: txtCampo[m_logica.campoRifiutato()]->setFocus(); return;
    default: cmdRitorna_Click();
    }
}

bool FrmModiDif::eventFilter(QObject *o, QEvent *e)
{
    if (o == listdif && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1) {
        cmdRitorna_Click();
        return true;
    }
    // The first arrow chooses the first row, and its fields show it.
    if (o == listdif && primaFrecciaSullaPrimaRiga(listdif, e)) {
        listdif_Click();
        return true;
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        for (QLineEdit *t : txtCampo)
            if (t == o) {
                QPalette p = t->palette();
                p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? QColor(253, 245, 174)
                                                                        : palette().color(QPalette::Base));
                t->setPalette(p);
                if (e->type() == QEvent::FocusOut && t != txtCampo[0] && t != txtCampo[1]) {
                    QString s = t->text();
                    t->setText(PuntoInVirgola(s));
                }
            }
    return QDialog::eventFilter(o, e);
}

} // namespace tz
