#pragma once
// The search dialogs: the caller hands a column list with its FROM part, a
// fixed filter, an order and the columns the user may search on; the dialog
// shows the rows in a grid, narrows them by what the user types, re-sorts
// them by a header click and hands back the chosen row's value.
//
// frmZTricerca is the standard dialog; frmZTricercaGrande shows the grid in a
// large font and starts on "Contiene"; frmZTricercaINDI also writes the
// chosen destination address into the delivery-note form. frmZTricerca2
// (frmztricerca2.h) is the member with typed fields and multiple choice.
//
// Apri shows the dialog modally and returns the chosen value ("" when
// cancelled), or shows it without blocking ("NON ESCLUSIVO") and returns ""
// at once. Tests load a dialog with carica(), show() it and drive it.
#include "ricerca.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace tz {

class ControlloDati;
class ModelloGriglia;

// What a search dialog says when rows chosen can no longer be read: the
// list's pages are read as they are needed, and a row another workstation
// took away since the count (or a page the database refused) has no value
// to hand back.
extern const QString kRigheSceltePerse;

// What the search dialogs have in common: the grid, the data control, the
// toolbar, the search strip and the refresh, typed search, header click and
// resize rules.
class frmZTricercaBase : public QDialog {
    Q_OBJECT
public:
    ~frmZTricercaBase() override;

    // Apri without the showing: caption, return column, query, refresh,
    // search fields, company.
    virtual void carica(const RichiestaRicerca &r);
    // The value Apri hands back.
    const QString &risultato() const { return m_risultato; }

    // A toolbar command (index of cmdMenuBar).
    virtual void comando(int index) = 0;
    // Runs the query as it stands; false (and the grid as it was) when the
    // database rejects it.
    bool aggiorna();
    // Enter in the search box.
    void cercaTesto();
    // A click on the header of a grid column.
    void ordinaColonna(int colonna);
    // Command 4: the typed search is removed.
    void pulisciRicerca();
    // Whether the current row can be read, for a command that chooses it;
    // when it cannot the user is told (kRigheSceltePerse) and the dialog
    // stays as it is. No current row (an empty list) is no such row.
    bool rigaCorrenteLeggibile();

    const StatoRicerca &stato() const { return m_stato; }
    ModelloGriglia *modello() const { return m_modello; }
    // The query the grid shows now, with its bound values.
    QueryComposta queryCorrente() const { return m_stato.query(); }
    // The current row's text of a column named in the query ("" when none).
    QString valoreCorrente(const QString &colonna) const;
    // The data control's caption: the number of rows.
    QString captionDati() const;

    QToolButton *cmdMenuBar[6] = {};
    QTableView *DataGrid1 = nullptr;
    ControlloDati *ctlADO = nullptr;
    QPushButton *cmdAggiorna = nullptr;
    QGroupBox *FrameRicerca = nullptr;
    QComboBox *cmbCampoRicerca = nullptr;
    QComboBox *cmbOper = nullptr;
    QLineEdit *txtRicerca = nullptr;
    QLineEdit *txtDitta = nullptr;
    QLineEdit *txtCampoRit = nullptr;

protected:
    frmZTricercaBase(int slotCampi, int grigliaTwips, QWidget *parent);
    // Fills the search-field list after a load (each dialog its own way).
    virtual void riempiCampi(const RichiestaRicerca &r) = 0;
    virtual void aggiornaCampiRitorno();
    // The grid's double click and Enter.
    void scegli() { comando(0); }
    void chiudi(bool scelto);

    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    template <class F, class Prepara>
    static QString apriForm(QPointer<F> &aperto, const RichiestaRicerca &r, Prepara prepara);

    StatoRicerca m_stato;
    ModelloGriglia *m_modello = nullptr;
    QString m_risultato;
    QString m_campoRitorno;
};

class frmZTricerca : public frmZTricercaBase {
    Q_OBJECT
public:
    explicit frmZTricerca(QWidget *parent = nullptr);

    static QString Apri(const RichiestaRicerca &r);

    void carica(const RichiestaRicerca &r) override;
    void comando(int index) override;

    QLineEdit *txtCampoRit2 = nullptr;
    QLineEdit *txtCampoRit3 = nullptr;

protected:
    void riempiCampi(const RichiestaRicerca &r) override;
    void aggiornaCampiRitorno() override;
    // Command 0 of the address variant writes the address first.
    virtual void primaDiScegliere() {}

    QString m_campoRitorno2, m_campoRitorno3;
};

class frmZTricercaGrande : public frmZTricerca {
    Q_OBJECT
public:
    explicit frmZTricercaGrande(QWidget *parent = nullptr);
    static QString Apri(const RichiestaRicerca &r);
};

class frmZTricercaINDI : public frmZTricerca {
    Q_OBJECT
public:
    explicit frmZTricercaINDI(QWidget *parent = nullptr);
    // `scrivi` receives the chosen row's address (the delivery-note form
    // puts it into its destination fields 28 to 34).
    static QString Apri(const RichiestaRicerca &r, const ScriviIndirizzoFn &scrivi);
    void setScriviIndirizzo(const ScriviIndirizzoFn &scrivi) { m_scrivi = scrivi; }
    // The current row's address.
    IndirizzoDestinazione indirizzoCorrente() const;

protected:
    void primaDiScegliere() override;

private:
    ScriviIndirizzoFn m_scrivi;
};

template <class F, class Prepara>
QString frmZTricercaBase::apriForm(QPointer<F> &aperto, const RichiestaRicerca &r, Prepara prepara)
{
    // A dialog still open without blocking is reused as the user left it
    // (search text, match mode); otherwise a fresh one is loaded.
    QPointer<F> f = aperto;
    if (!f)
        f = new F;
    prepara(f.data());
    f->carica(r);
    if (r.nonEsclusivo()) {
        f->setAttribute(Qt::WA_DeleteOnClose);
        aperto = f;
        f->show();
        f->raise();
        f->activateWindow();
        return {};
    }
    aperto = nullptr;
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    if (f->isVisible())
        f->hide();
    f->exec();
    QString out;
    if (f) {
        out = f->risultato();
        delete f.data();
    }
    return out;
}

} // namespace tz
