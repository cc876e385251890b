#pragma once
// The three register forms of the delivery notes. Thin: each copies its
// boxes into the register's logic (registri.h) and shows what it answers.
#include "shipping/ddt/registri/registri.h"

#include <QDialog>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz {

// "Gestione vettori".
class FrmVettori : public QDialog {
    Q_OBJECT
public:
    explicit FrmVettori(QWidget *parent = nullptr);
    std::array<QLineEdit *, 9> txtCampo{}; // 0 code, 1 name ... 8 second contacts line (5 unused)
    std::array<QPushButton *, 5> cmdInternav{}; // Registra, Annulla, Elimina, Nuovo, Stampa
    QPushButton *cmdRicerca = nullptr;
    QLabel *lblOperazione = nullptr;

    void cmdCercaCodice();
    void cmdInternavClick(int indice);
    void cmdRicercaClick();
    GestioneVettori &logica() { return m_logica; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void mostra();
    GestioneVettori m_logica;
    bool m_aperta = false;
};

// "TarnoZT    Gestione Destinazioni".
class FrmDestina : public QDialog {
    Q_OBJECT
public:
    explicit FrmDestina(QWidget *parent = nullptr);
    std::array<QLineEdit *, 6> txtCampo{}; // 0 code, 1 name, 2 post code, 3 town, 4 province, 5 address
    std::array<QPushButton *, 4> cmdInternav{}; // Registra, Nuovo (con scelta cliente), (Elimina), Nuovo
    QPushButton *cmdRicerca = nullptr;
    QPushButton *cmdCli = nullptr;
    QPushButton *cmdEsci = nullptr;

    void invioCodice();
    void cmdInternavClick(int indice);
    void cmdCliClick();
    void cmdRicercaClick();
    GestioneDestinazioni &logica() { return m_logica; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Destinazione campi() const;
    void mostra();
    void senzaDestinazione(QLineEdit *fuoco);
    GestioneDestinazioni m_logica;
};

// "Gestione indirizzi aggiuntivi": a grid of KQ41_INDIRIZZIAGGIUNTIVI.
class FrmIndirizziAggiuntivi : public QWidget {
    Q_OBJECT
public:
    explicit FrmIndirizziAggiuntivi(QWidget *parent = nullptr);
    QTableWidget *DataGrid1 = nullptr;
    QPushButton *cmdNuovo = nullptr, *Command1 = nullptr, *cmdElimina = nullptr;

    void carica();
    void nuovo();        // "Nuovo"
    void modifica();     // "Modifica"
    void elimina();      // "Elimina"
    bool salvaRiga(int riga); // stores a row left or edited
    const QList<IndirizzoAggiuntivo> &righe() const { return m_righe; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void riempi();
    QList<IndirizzoAggiuntivo> m_righe;
    int m_ultimaRiga = -1;
    bool m_riempie = false;
};

} // namespace tz
