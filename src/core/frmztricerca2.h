#pragma once
// The search dialog with selectable field: up to 17 searchable columns, each
// with a type that decides the match modes offered (comparisons for
// amounts), and the choice of several rows at once (command 2, into
// SceltiRicerca / NumSceltiRicerca). Everything else as frmZTricerca.
#include "frmztricerca.h"

namespace tz {

// The layout "Stampa" runs, a query job of the form registry: the closed
// work orders (DataChiusura, Codice, Data, Cliente, RagSoc, Articolo,
// Disegno, Variante, VISITATI); rows without those columns print them empty.
inline constexpr char LayoutDisposizioniChiuse[] = "ActDispoChiu";

class frmZTricerca2 : public frmZTricercaBase {
    Q_OBJECT
public:
    explicit frmZTricerca2(QWidget *parent = nullptr);

    static QString Apri(const RichiestaRicerca &r);

    void comando(int index) override;
    // The choice of a search field: the match modes of its type.
    void sceltaCampo(int index);
    // "Stampa": the closed-work-order report over the rows shown, in the
    // preview (enabled when the report is registered).
    void stampa();

    QComboBox *cmbtiporic = nullptr; // hidden, parallel to cmbCampoRicerca
    QPushButton *cmdStampa = nullptr;

protected:
    void riempiCampi(const RichiestaRicerca &r) override;
};

} // namespace tz
