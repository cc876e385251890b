#pragma once
// The portal users' form: the grid of every user, the panel of the current
// one, the buttons that add, save, delete and reload, and the access log's
// lists. What they do is UtentiWeb's.
#include "utentiweb.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace tz::masterdata {

class frmWebUser : public QDialog {
    Q_OBJECT
public:
    explicit frmWebUser(const QString &connessione, QWidget *parent = nullptr);
    ~frmWebUser() override;

    UtentiWeb &logica() { return m_logica; }
    QLineEdit *campo(int i) const { return m_campi[i]; }
    QTableWidget *griglia() const { return m_griglia; }
    QLabel *nomeCliente() const { return m_lblCliente; }
    QLabel *posizione() const { return m_posizione; }

    void nuovo();
    void registra();
    void elimina();
    void aggiorna();
    void esci();
    void accessi(int indice);
    void classifica(int indice);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostra();
    void raccogli();
    void riempiGriglia();
    void clienteCambiato();
    void colora(QLineEdit *attivo);
    void cercaCliente();
    void cercaDeposito();

    QString m_conn;
    UtentiWeb m_logica;
    QTableWidget *m_griglia = nullptr;
    QLineEdit *m_campi[8] = {};
    QLabel *m_lblCliente = nullptr;
    QLabel *m_posizione = nullptr;
    bool m_mostra = false;
    bool m_nascondiNome = false;
};

} // namespace tz::masterdata
