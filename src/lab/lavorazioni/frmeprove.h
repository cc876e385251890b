#pragma once
// "Esito prove" (frmEProve): the technical test sheet of the work order the
// opener names ("dispo", "ccolore", "cliente", "articolo"). Enter saves the
// row and moves down the column; "Conferma" saves and closes.
#include "lab/lavorazioni/esitoprove.h"

#include <QDialog>
#include <QMap>

class QLineEdit;

namespace tz::lab {

class FrmEProve : public QDialog {
    Q_OBJECT
public:
    explicit FrmEProve(const QString &argomento = {}, QWidget *parent = nullptr);

    // The box of an index (0 the work order, 101 the invoiced flag); nullptr when none.
    QLineEdit *txtFields(int indice) const { return m_caselle.value(indice); }
    QLineEdit *txtccolore() const { return m_ccolore; }
    bool modificata() const { return m_modificata; }

    // Enter in a box: saves the row, then moves the focus.
    void invio(int indice);
    // False when the save was refused; the sheet stays open.
    bool cmdOK_Click();
    // Closing with typed results asks whether to save them.
    void reject() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QHash<QString, QString> valori() const;
    void colora(QLineEdit *conFuoco);

    EsitoProve m_logica;
    AperturaEsitoProve m_apertura;
    QMap<int, QLineEdit *> m_caselle;
    QLineEdit *m_ccolore = nullptr;
    bool m_modificata = false;
};

void registerEsitoProve();

} // namespace tz::lab
