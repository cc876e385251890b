#pragma once
// The operator form: four buttons at rest; "Nuovo" and "Modifica" open the
// editing panel in their mode, which "Conferma", "Elimina" and "Annulla"
// close again. What the buttons do is SchedaOperatore's.
#include "operatori.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tz::masterdata {

class FrmOperatore : public QDialog {
    Q_OBJECT
public:
    explicit FrmOperatore(const QString &connessione, QWidget *parent = nullptr);
    ~FrmOperatore() override;

    bool inModifica() const;
    bool aperto() const; // the editing panel is shown
    QLineEdit *campo(int i) const { return m_txt[i]; }
    QCheckBox *oreFisse() const { return m_oreFisse; }
    QPushButton *pulsante(const QString &nome) const;

    void nuovo();
    void modifica();
    void conferma();
    void eliminaCorrente();
    void annulla();
    void lista();
    void esci();
    // The user-code check on leaving "Nome utente": false keeps the focus there.
    bool controllaCodice();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void apri(bool modifica);
    void chiudiPannello();
    void pulisci();
    DatiOperatore dati() const;
    bool modificato() const;
    void cercaOperatore();

    QString m_conn;
    SchedaOperatore m_logica;
    QGroupBox *m_pannello = nullptr;
    QLineEdit *m_txt[12] = {};
    QLabel *m_lblVecchia = nullptr;
    QCheckBox *m_oreFisse = nullptr;
    bool m_controllo = false; // a user-code check is running
};

} // namespace tz::masterdata
