#pragma once
// The search dialog with selectable field: up to 17 searchable columns, each
// with a type that decides the match modes offered (comparisons for
// amounts), and the choice of several rows at once (command 2, into
// SceltiRicerca / NumSceltiRicerca). Everything else as frmZTricerca.
#include "frmztricerca.h"

namespace tz {

class frmZTricerca2 : public frmZTricercaBase {
    Q_OBJECT
public:
    explicit frmZTricerca2(QWidget *parent = nullptr);

    static QString Apri(const RichiestaRicerca &r);

    void comando(int index) override;
    // The choice of a search field: the match modes of its type.
    void sceltaCampo(int index);

    QComboBox *cmbtiporic = nullptr; // hidden, parallel to cmbCampoRicerca
    QPushButton *cmdStampa = nullptr;

protected:
    void riempiCampi(const RichiestaRicerca &r) override;
};

} // namespace tz
