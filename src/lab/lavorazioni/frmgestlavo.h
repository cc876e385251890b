#pragma once
// "Gestione lavorazioni": the catalogue form. One class serves both
// variants; the laboratory one (FrmGestLavoQ) adds the supplier, the
// document and the kit of accessory tests. The opener fills txtChiave_0,
// txtChiave_1 and txtDecodChiave before showing it.
#include "lab/lavorazioni/catalogo.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tz {
struct RichiestaRicerca;
}

namespace tz::lab {

class FrmGestLavo : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestLavo(bool laboratorio, QWidget *parent = nullptr);

    // The search dialog (frmZTricerca by default); a test puts its own.
    using Ricerca = std::function<QString(const RichiestaRicerca &)>;
    void impostaRicerca(Ricerca r) { m_ricerca = std::move(r); }

    CatalogoLavorazioni &logica() { return m_logica; }
    QLineEdit *txtCampo(int i) const { return m_campo[i]; }
    QTableWidget *GridLavo() const { return m_griglia; }
    QLabel *lblOperazione() const { return m_operazione; }
    QListWidget *lstkit() const { return m_kit; }

    void cmdCercaCodice();
    void cmdInternav(int index);
    void cmdRicerca();
    void addKit();
    void delKit();
    // The document button: the file-open dialog on [Test] Path, "*.rtf".
    void sceltaDocumento();
    // The list of the current key again.
    // The list of the current key read again; the read's error, or a null
    // text when it was read.
    QString rileggiLista();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostraRiga();
    // The row held with what its boxes show now.
    RigaCatalogo mostrata() const;
    void leggiCampi();
    void modo(bool modifica);
    void colori(QLineEdit *focus);
    QString sceltaGenerale();

    CatalogoLavorazioni m_logica;
    Ricerca m_ricerca;
    QLineEdit *m_chiave0, *m_chiave1, *m_decod;
    QLineEdit *m_campo[6] = {};
    QLineEdit *m_kampo[2] = {};
    QLabel *m_operazione;
    QTableWidget *m_griglia;
    QListWidget *m_kit = nullptr;
    QPushButton *m_cerca;
    bool m_occupato = false;
    bool m_aperta = false; // shown once already
};

void registerCatalogoLavorazioni();

} // namespace tz::lab
