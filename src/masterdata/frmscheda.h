#pragma once
// The window of a master-data record form: the code row, the data fields
// and the row of buttons; what they do is the record logic's.
#include "schedaanagrafica.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tz::masterdata {

class FrmScheda : public QDialog {
    Q_OBJECT
public:
    FrmScheda(const ProfiloScheda &profilo, const QString &connessione, QWidget *parent = nullptr);
    // The fields let go of the form first: a field losing the focus while
    // the window is taken down would run a look-up on a form half gone.
    ~FrmScheda() override;

    SchedaAnagrafica &logica() { return m_logica; }
    QLineEdit *codice1() const { return m_codice1; }
    QLineEdit *codice2() const { return m_codice2; }
    const QList<QLineEdit *> &campi() const { return m_campi; }
    QPushButton *pulsante(const QString &testo) const;

    // What the opener handed over: "cliente", "articolo" and "lblProv".
    void preimposta(const QString &argomento);
    // The screen from the logic, and back.
    void mostra();
    void raccogli();

    // Closing takes the focus off the code being typed: the form that goes
    // looks nothing up.
    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cercaSeCompleti();
    void azione(const std::function<void()> &fn);
    // Locked fields grey, the field being typed in pale yellow, the others
    // in the window's colour.
    void colora(QLineEdit *attivo);
    void cercaPrimoCodice();
    void apriRicerca();

    SchedaAnagrafica m_logica;
    QLineEdit *m_codice1 = nullptr;
    QLineEdit *m_codice2 = nullptr;
    QList<QLineEdit *> m_campi;
    QHash<int, QComboBox *> m_scelte; // the drop-down lists, by field
    QList<QPushButton *> m_pulsanti;
    QList<QPushButton *> m_bloccati; // disabled while the first code is chosen
    QLabel *m_operazione = nullptr;  // the insertion mark, where the form shows it
    bool m_occupato = false;
};

// Registers every master-data form by its name.
void registerMasterdataForms();

} // namespace tz::masterdata
