#pragma once
// "Registro Lavorazioni" (frmLavo): the processings of one work order in a
// grid; "Nuova" adds a row at once and offers the general price list,
// "Modifica" edits the current row in the frame frmDati. The work-order form
// hands it the work order as "dispo" and the register loads it; the user
// types one, picks an open one ("...") or makes a new one ("+").
#include "lab/lavorazioni/registro.h"

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz {
struct RichiestaRicerca;
}

namespace tz::lab {

class FrmLavo : public QDialog {
    Q_OBJECT
public:
    explicit FrmLavo(const QString &argomento = {}, QWidget *parent = nullptr);

    using Ricerca = std::function<QString(const RichiestaRicerca &)>;
    void impostaRicerca(Ricerca r) { m_ricerca = std::move(r); }

    QLineEdit *txtCampo(int i) const;
    QTableWidget *GridLavo() const { return m_griglia; }
    QFrame *frmDati() const { return m_dati; }
    QLabel *UltNum() const { return m_ultNum; }
    bool modifica() const { return m_aperta.has_value(); }

    void cmdTrovaDispo_Click();
    // The search over the open work orders; "+": a new work order on the
    // work-order form. Each loads the work order it gives.
    void cmdRicerca2_Click();
    void cmdnuovadispo_Click();
    void CmdNewLavo_Click();
    void cmdModiLavo_Click();
    void cmdDelLavo_Click();
    void CmdRegLavo_Click();
    void CmdAnnLavo_Click();
    void CmdTrovaLav_Click();
    void aggiorna();

protected:
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void apri(const RigaRegistro &r, const QString &etichetta);
    void chiudi();
    void leggi();
    // The boxes of the array txtCampo, which share the focus colours.
    QList<QLineEdit *> campi() const;

    RegistroLavorazioni m_logica;
    Ricerca m_ricerca;
    QList<RigaRegistro> m_righe;
    std::optional<RigaRegistro> m_aperta;
    std::optional<RigaRegistro> m_letta; // the open row as stored when it was opened or last written
    QString m_caricata; // the work order whose rows the grid shows
    // The field names another work order than the grid's (looked up in
    // vain, or typed and not yet left): told, and true. The rows a command
    // would add to, open or delete are the grid's.
    bool rifiutaNonCaricata();
    QLineEdit *m_dispo, *m_cliente, *m_articolo, *m_numero, *m_decod;
    QLineEdit *m_prog, *m_lav, *m_prezzo, *m_qta, *m_esito, *m_bagno, *m_fatt;
    QLabel *m_ultNum;
    QTableWidget *m_griglia;
    QFrame *m_dati;
    QPushButton *m_nuova, *m_modi, *m_elim;
};

void registerRegistroLavorazioni();

} // namespace tz::lab
