#pragma once
// "Gestione campioni": the customers' samples, filtered and listed, one of
// them edited in the record fields below the list.
#include "registrocampioni.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tz {

class FrmCampioni : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampioni(QWidget *parent = nullptr);
    ~FrmCampioni() override;

    void cmdCerca_Click();
    // Starts a new sample of the customer (the search's choice for "&Nuovo").
    void nuovoCampione(int64_t cliente);
    void cmdNuovo_Click();
    void cmdPredefinito_Click();
    // False when the save was refused (the user was told).
    bool cmdRegistra_Click();
    void cmdAnnulla_Click();
    void cmdElimina_Click();
    void leggiCampionePre();
    // The searches beside the boxes: the record's customer (cmdcercagruppo)
    // and article (cmdRicerca), the filter's customer (Command2) and article (Command1).
    void cmdcercagruppo_Click();
    void cmdRicerca_Click();
    void Command2_Click();
    void Command1_Click();

    // Record fields by their index: 0 customer, 1 final customer, 2 article,
    // 3 sample, 5 variant, 7 design.
    std::array<QLineEdit *, 8> txtCampo{};
    // Filters: 0 customer, 1 article, 2 design, 3 variant, 4 sample, 5 final customer.
    std::array<QLineEdit *, 6> txtcerca{};
    QTreeWidget *lstCamp = nullptr;
    std::array<QPushButton *, 5> cmdInternav{};

    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void mostraCampione(const Campione &c);
    Campione campioneDeiCampi() const;
    void seguiLista();
    void aggiornaBottoni();

    RegistroCampioni m_reg;
    Campione m_corrente;
    QString m_proposto; // the number a new sample was started with
    QString m_propostoCliente; // and the customer it was taken for
    QString m_ordine = QStringLiteral("Cliente");
    bool m_modificato = false;
    bool m_carico = false;
    // zerirad.ini could not be read at the last reading of the default
    // customer (said once, until it reads again).
    bool m_campionePreIlleggibile = false;
};

} // namespace tz
