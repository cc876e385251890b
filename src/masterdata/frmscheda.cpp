#include "frmscheda.h"

#include "platform/db/codicesalvato.h"
#include "platform/ui/widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "core/argomentiform.h"
#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/report/outputsink.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tz::masterdata {

using namespace Qt::StringLiterals;

FrmScheda::FrmScheda(const ProfiloScheda &profilo, const QString &connessione, QWidget *parent)
    : QDialog(parent), m_logica(profilo, connessione)
{
    setWindowTitle(profilo.titolo);
    setObjectName(profilo.nome);
    auto *colonna = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    if (!m_logica.unSoloCodice()) {
        riga->addWidget(new QLabel(profilo.etichetta1));
        m_codice1 = new QLineEdit;
        m_codice1->setObjectName(u"txtCampo0"_s);
        if (profilo.larghezza1 > 0)
            limitaDigitazione(m_codice1, profilo.larghezza1);
        riga->addWidget(m_codice1);
        auto *gruppo = new QToolButton;
        gruppo->setObjectName(u"cmdcercagruppo"_s);
        // Both searches are pictures beside their code, no caption.
        gruppo->setIcon(searchPicture(this));
        riga->addWidget(gruppo);
        connect(gruppo, &QToolButton::clicked, this, [this] { azione([this] { cercaPrimoCodice(); }); });
        connect(m_codice1, &QLineEdit::editingFinished, this, [this] {
            // Enter in the first code, or leaving it with one typed: the
            // code chosen is accepted.
            if (m_logica.profilo().sceltaPrimo) {
                if (m_occupato || m_codice1->isReadOnly())
                    return;
                azione([this] { m_logica.accettaPrimo(); });
                return;
            }
            // A locked code holds the record shown: leaving it looks nothing up.
            if (!m_codice1->isReadOnly())
                cercaSeCompleti();
        });
    }
    riga->addWidget(new QLabel(profilo.etichetta2));
    m_codice2 = new QLineEdit;
    m_codice2->setObjectName(u"txtCampo1"_s);
    if (profilo.larghezza2 > 0)
        limitaDigitazione(m_codice2, profilo.larghezza2);
    riga->addWidget(m_codice2);
    m_codice2->installEventFilter(this);
    if (m_codice1)
        m_codice1->installEventFilter(this);
    // A locked code holds the record shown: Enter in it or leaving it looks
    // nothing up, so the record's typing is not read over.
    auto cercaSecondo = [this] {
        if (!m_codice2->isReadOnly())
            cercaSeCompleti();
    };
    if (profilo.cercaSoloInvio)
        connect(m_codice2, &QLineEdit::returnPressed, this, cercaSecondo);
    else
        connect(m_codice2, &QLineEdit::editingFinished, this, cercaSecondo);
    if (!profilo.ricercaTitolo.isEmpty()) {
        auto *ricerca = new QToolButton;
        ricerca->setObjectName(u"cmdRicerca"_s);
        ricerca->setIcon(searchPicture(this));
        riga->addWidget(ricerca);
        connect(ricerca, &QToolButton::clicked, this, [this] { azione([this] { apriRicerca(); }); });
    }
    if (profilo.passi) {
        auto *prima = new QPushButton(u"<<<"_s);
        auto *dopo = new QPushButton(u">>>"_s);
        prima->setAutoDefault(false);
        dopo->setAutoDefault(false);
        riga->addWidget(prima);
        riga->addWidget(dopo);
        m_pulsanti << prima << dopo;
        connect(prima, &QPushButton::clicked, this, [this] { azione([this] { m_logica.precedente(); }); });
        connect(dopo, &QPushButton::clicked, this, [this] { azione([this] { m_logica.successivo(); }); });
    }
    riga->addStretch();
    colonna->addLayout(riga);
    if (profilo.inserimentoVisibile) {
        m_operazione = new QLabel;
        m_operazione->setObjectName(u"lbloperazione"_s);
        colonna->addWidget(m_operazione);
    }
    // A long sheet stands in columns side by side, so the window fits the screen.
    auto *righeCampi = new QHBoxLayout;
    const int perColonna = profilo.campi.size() > 14 ? (int(profilo.campi.size()) + 2) / 3 : 14;
    QFormLayout *campi = nullptr;
    for (int i = 0; i < profilo.campi.size(); ++i) {
        if (i % perColonna == 0) {
            campi = new QFormLayout;
            righeCampi->addLayout(campi);
        }
        auto *e = new QLineEdit;
        e->setObjectName(u"txtCampo%1"_s.arg(i + 2));
        // A drop-down field's box holds the item shown, not the letter.
        const int larghezza = larghezzaCampo(profilo.tabella, profilo.campi[i]);
        if (larghezza > 0 && profilo.campi[i].scelte.isEmpty())
            limitaDigitazione(e, larghezza);
        e->setMinimumWidth(profilo.campi.size() > 14 ? 160 : larghezza > 40 ? 600 : 200);
        if (!profilo.campi[i].scelte.isEmpty()) {
            // A drop-down list; its box stays behind it, hidden, for the
            // logic's sake.
            auto *lista = new QComboBox;
            lista->setObjectName(u"cmbCampo%1"_s.arg(i + 2));
            lista->addItems(profilo.campi[i].scelte);
            campi->addRow(profilo.campi[i].etichetta, lista);
            e->setParent(this);
            e->hide();
            m_scelte.insert(i, lista);
        } else if (const QString nota = m_logica.nota(i); !nota.isEmpty()) {
            auto *conNota = new QHBoxLayout;
            conNota->addWidget(e);
            auto *l = new QLabel(nota);
            l->setObjectName(u"lblNota%1"_s.arg(i + 2));
            conNota->addWidget(l);
            campi->addRow(profilo.campi[i].etichetta, conNota);
        } else {
            campi->addRow(profilo.campi[i].etichetta, e);
        }
        e->installEventFilter(this);
        m_campi << e;
    }
    colonna->addLayout(righeCampi);
    auto *bottoni = new QHBoxLayout;
    QList<PulsanteScheda> pulsanti = profilo.pulsanti;
    if (pulsanti.isEmpty()) {
        pulsanti = {{AzioneScheda::Registra, u"&Registra"_s},
                    {AzioneScheda::Annulla, u"&Annulla"_s},
                    {AzioneScheda::Nuovo, u"&Nuovo"_s}};
        if (profilo.duplica)
            pulsanti << PulsanteScheda{AzioneScheda::Duplica, u"&Duplica"_s};
        if (!profilo.stampaLayout.isEmpty())
            pulsanti << PulsanteScheda{AzioneScheda::Stampa, u"&Stampa"_s};
        pulsanti << PulsanteScheda{AzioneScheda::Elimina, u"&Elimina"_s}
                 << PulsanteScheda{AzioneScheda::Esci, u"Esci e&xit"_s};
    }
    QPushButton *esci = nullptr;
    for (const PulsanteScheda &ps : pulsanti) {
        auto *b = new QPushButton(ps.testo);
        b->setAutoDefault(false);
        bottoni->addWidget(b);
        m_pulsanti << b;
        std::function<void()> fn;
        switch (ps.azione) {
        case AzioneScheda::Registra: fn = [this] { m_logica.registra(); }; break;
        case AzioneScheda::Annulla: fn = [this] { m_logica.annulla(); }; break;
        case AzioneScheda::Nuovo: fn = [this] { m_logica.nuovo(); }; break;
        case AzioneScheda::Elimina: fn = [this] { m_logica.elimina(); }; break;
        case AzioneScheda::Duplica: fn = [this] { m_logica.duplicaRecord(); }; break;
        case AzioneScheda::CambiaPrimo: fn = [this] { m_logica.cambiaPrimo(); }; break;
        case AzioneScheda::Stampa:
            fn = [this] {
                rpt::QtOutputSink qt;
                m_logica.stampa(qt);
            };
            break;
        case AzioneScheda::Esci: esci = b; continue;
        }
        // The bottom row waits while the first code is being chosen.
        if (profilo.sceltaPrimo && ps.azione != AzioneScheda::Esci)
            m_bloccati << b;
        connect(b, &QPushButton::clicked, this, [this, fn] { azione(fn); });
    }
    colonna->addLayout(bottoni);
    colonna->addStretch();

    // The exit leaves the record as every other way does: unsaved edits
    // are stored, dropped or kept on screen as the user answers.
    auto esciFn = [this] {
        bool lascia = false;
        azione([this, &lascia] { lascia = m_logica.lasciaRecord(); });
        if (lascia)
            accept();
    };
    if (esci)
        connect(esci, &QPushButton::clicked, this, esciFn);
    auto *guardia = new GuardiaUscita(this, esciFn);
    guardia->setUscitaChiede(true);
    guardia->setModifiche([this] {
        raccogli();
        return m_logica.modificato();
    });

    m_logica.carica();
    mostra();
}

// Leaving a code field looks the record up once the codes are complete; a
// group typed without its code yet leaves the focus where the user moves it.
void FrmScheda::cercaSeCompleti()
{
    if (m_occupato)
        return;
    raccogli();
    if (!m_logica.codiciCompleti())
        return;
    azione([this] { m_logica.cerca(); });
}

void FrmScheda::done(int r)
{
    m_occupato = true;
    QDialog::done(r);
}

FrmScheda::~FrmScheda()
{
    staccaRegole(this);
}

void FrmScheda::colora(QLineEdit *attivo)
{
    if (!m_logica.profilo().colori)
        return;
    QList<QLineEdit *> tutti = m_campi;
    if (m_codice1)
        tutti.prepend(m_codice1);
    tutti.insert(m_codice1 ? 1 : 0, m_codice2);
    coloraCampi(tutti, attivo, palette().color(QPalette::Window));
}

bool FrmScheda::eventFilter(QObject *o, QEvent *e)
{
    // Where the code is looked up on leaving its box alone, Enter in it
    // does nothing: the box keeps the focus and the code stays to be left.
    if (e->type() == QEvent::KeyPress && (o == m_codice1 || o == m_codice2) && !m_logica.profilo().cercaInvio
        && !m_logica.profilo().cercaSoloInvio && !(o == m_codice1 && m_logica.profilo().sceltaPrimo)) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
            return true;
    }
    if (e->type() == QEvent::FocusIn)
        colora(qobject_cast<QLineEdit *>(o));
    else if (e->type() == QEvent::FocusOut)
        colora(nullptr);
    // A focus taken by another window (a question) has not left the field.
    if (e->type() == QEvent::FocusOut && !m_occupato && focoTraCampi(e)) {
        const int k = m_campi.indexOf(qobject_cast<QLineEdit *>(o));
        if (k >= 0 && m_logica.recordMostrato() && k < m_logica.valori.size()
            && m_logica.profilo().campi[k].uscita != CampoScheda::Uscita::Nulla) {
            raccogli();
            m_logica.esceCampo(k);
            m_campi[k]->setText(m_logica.valori[k]);
        }
    }
    // The focus given back when a question closes is no new entry into the
    // field: asking again there would never end.
    if (e->type() == QEvent::FocusIn && !m_occupato && focoTraCampi(e)) {
        const int k = m_campi.indexOf(qobject_cast<QLineEdit *>(o));
        if (k >= 0 && m_logica.profilo().campi[k].colonna == m_logica.profilo().colonnaCartella) {
            raccogli();
            m_logica.entraCampo(k);
            if (k < m_logica.valori.size())
                m_campi[k]->setText(m_logica.valori[k]);
        }
    }
    return QDialog::eventFilter(o, e);
}

QPushButton *FrmScheda::pulsante(const QString &testo) const
{
    for (QPushButton *b : m_pulsanti)
        if (b->text() == testo)
            return b;
    return nullptr;
}

void FrmScheda::raccogli()
{
    if (m_codice1)
        m_logica.codice1 = m_codice1->text();
    m_logica.codice2 = m_codice2->text();
    if (m_logica.recordMostrato())
        for (int i = 0; i < m_campi.size(); ++i)
            m_logica.valori[i] = m_scelte.contains(i) ? m_scelte[i]->currentText() : m_campi[i]->text();
}

void FrmScheda::mostra()
{
    m_occupato = true;
    const ProfiloScheda &p = m_logica.profilo();
    const bool scelta = m_logica.inSceltaPrimo();
    const bool modifica = !scelta && m_logica.modo() == SchedaAnagrafica::Modo::Modifica;
    // Edit mode with the code box opened again by a first code accepted.
    const bool chiuso = modifica && !m_logica.codiceAperto();
    if (m_codice1) {
        m_codice1->setText(m_logica.codice1);
        // Working inside one first code: it takes input while it is being
        // chosen and, like the data fields, in edit mode.
        m_codice1->setReadOnly(p.sceltaPrimo ? !(scelta || chiuso) : modifica);
    }
    m_codice2->setText(m_logica.codice2);
    m_codice2->setReadOnly(chiuso || scelta);
    // Without field colours a locked code shows as the system shows a
    // disabled box.
    if (!p.colori)
        m_codice2->setEnabled(!(chiuso || scelta));
    if (auto *g = findChild<QToolButton *>(u"cmdcercagruppo"_s))
        g->setEnabled(p.sceltaPrimo || !modifica);
    if (m_operazione)
        m_operazione->setText(m_logica.inserimento() ? u"Inserimento"_s : QString());
    if (auto *r = findChild<QToolButton *>(u"cmdRicerca"_s))
        r->setEnabled(!(p.ricercaSoloInRicerca && modifica));
    for (QPushButton *b : m_bloccati)
        b->setEnabled(!scelta);
    for (int i = 0; i < m_campi.size(); ++i) {
        const QString v = i < m_logica.valori.size() ? m_logica.valori[i] : QString();
        m_campi[i]->setText(v);
        m_campi[i]->setReadOnly(!modifica);
        if (QComboBox *lista = m_scelte.value(i)) {
            // The item the stored letter stands for.
            lista->setCurrentIndex(std::max(0, int(p.campi[i].scelte.indexOf(sceltaDiValore(p.campi[i], v)))));
            lista->setEnabled(modifica);
        }
    }
    const int f = m_logica.focus();
    QLineEdit *fuoco = f == 0 ? (m_codice1 ? m_codice1 : m_codice2) : f == 1 ? m_codice2 : m_campi.value(f - 2);
    if (fuoco)
        fuoco->setFocus();
    colora(fuoco && fuoco->hasFocus() ? fuoco : nullptr);
    m_occupato = false;
}

void FrmScheda::azione(const std::function<void()> &fn)
{
    // Focus moves made by the screen update raise no look-up of their own.
    if (m_occupato)
        return;
    m_occupato = true;
    raccogli();
    const QString secondo = m_logica.codice2;
    fn();
    m_occupato = false;
    if (m_logica.daChiudere()) {
        // The code of the record saved as its row stores it: of an article
        // kept under both spellings, the work order takes the one shown.
        setProperty(ProprietaRitorno,
                    m_logica.recordMostrato() ? codiceDellaChiave(m_logica.codiceMostrato()) : secondo.trimmed());
        accept();
        return;
    }
    mostra();
}

void FrmScheda::preimposta(const QString &argomento)
{
    if (argomento.isEmpty())
        return;
    m_logica.codice1 = leggiArgomento(argomento, u"cliente"_s).trimmed();
    m_logica.codice2 = codiceDellaChiave(leggiArgomento(argomento, u"articolo"_s));
    m_logica.provenienza = leggiArgomento(argomento, u"lblProv"_s);
    mostra();
    // Both codes preset: the record is shown (or offered) once the window is up.
    if (!m_logica.codice2.isEmpty())
        QTimer::singleShot(0, this, [this] { azione([this] { m_logica.cerca(); }); });
}

void FrmScheda::cercaPrimoCodice()
{
    const ProfiloScheda &p = m_logica.profilo();
    if (!p.ricercaPrimoTitolo.isEmpty()) {
        // What is on screen is dropped first, as by "&Annulla", once its
        // unsaved edits are stored or let go.
        if (!m_logica.primaDellaRicercaPrimo())
            return;
        RichiestaRicerca r;
        r.pCaption = p.ricercaPrimoTitolo;
        r.pSelect = p.ricercaPrimoSelect;
        r.pWhere = u"1=1"_s;
        r.pOrder = p.ricercaPrimoOrdine;
        r.pCodDitta = globals().CodiceDitta;
        r.pCampoRitorno = u"Codice"_s;
        r.campi = {{p.ricercaPrimoColonne.value(0), u"Codice"_s, u"String"_s},
                   {p.ricercaPrimoColonne.value(1), u"Descrizione"_s, u"String"_s}};
        m_logica.sceltaCodice1(frmZTricerca::Apri(r));
        return;
    }
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, m_logica.codice1, {});
    if (d.Codice > 0)
        m_logica.sceltaCodice1(QString::number(d.Codice));
}

void FrmScheda::apriRicerca()
{
    const ProfiloScheda &p = m_logica.profilo();
    if (!m_logica.primaDellaRicerca())
        return;
    RichiestaRicerca r;
    r.pCaption = p.ricercaTitolo;
    r.pSelect = p.ricercaSelect;
    r.pWhere = m_logica.filtroRicerca(&r.pParametri);
    r.pOrder = p.ricercaOrdine;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"codice"_s;
    r.campi = {{p.colonna2, u"Codice"_s, u"String"_s}, {p.campi.isEmpty() ? p.colonna2 : p.campi.first().colonna,
                                                        u"Descrizione"_s, u"String"_s}};
    m_logica.sceltaRicerca(frmZTricerca::Apri(r));
}

void registerMasterdataForms()
{
    for (const ProfiloScheda &p : profiliSchede()) {
        const QString nome = p.nome;
        FormRegistry::instance().registerForm(nome, [nome](const QString &argomento) -> QWidget * {
            auto *f = new FrmScheda(*profiloScheda(nome), mainConnection());
            f->preimposta(argomento);
            return f;
        });
    }
}

} // namespace tz::masterdata
