#pragma once
// The print controls of the packing-list form as the print routines see
// them: the report parameter block (ParametriPL, handed to the layouts)
// plus what only the form's print routines use: the shown print types and
// frames, the customer, number and filter fields (txtCampo(n)) and the
// hidden state labels (lblstampato, lblultimo).
//
// The runner and the presets address controls by the form's names, without
// regard to case ("OPPRO(5)", "chkVarnelliB", "k714", "txtPdfPortale"):
// each name reaches its field of the block, so the block stays the one
// place an option lives. A box holds 0 clear, 1 ticked, 2 greyed; only 1
// counts. A name that the block does not hold lives here beside it.
#include "reports/packinglist/parametripl.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace tz::pl {

using ParametriPL = reports::packinglist::ParametriPL;

class ControlliPL {
public:
    ParametriPL par;

    int tab() const { return par.tabSele; }
    void setTab(int t) { par.tabSele = t; }

    // Print type selected among OPST / OPSTb; -1 none. Selecting an OPST type
    // that is not selected yet selects the same OPSTb type, as the option's
    // click does; selecting the one in force changes nothing.
    int opst() const { return par.opst; }
    int opstb() const { return par.opstb; }
    void selezionaOpst(int indice);
    void selezionaOpstb(int indice) { par.opstb = indice; }
    bool selezionatoInUno(int indice) const { return par.tipoSelezionato(indice); }

    // Shown print types (OPST(i) and OPSTb(i) together) and controls.
    QSet<int> tipiVisibili;
    bool visibile(const QString &nome) const { return m_visibili.contains(nome.toLower()); }
    void mostra(const QString &nome, bool si = true);

    // Check boxes by name. Setting "OPPRO(5)" / "OPPROb(5)" also sets box 22
    // of the same array, as their click does.
    int box(const QString &nome) const;
    bool spuntato(const QString &nome) const { return box(nome) == 1; }
    void setBox(const QString &nome, int stato);

    // Side rule: the new-list control on tab 2, its twin on tab 3, none on
    // any other tab.
    bool spuntatoLato(const QString &nuovo, const QString &gemello) const;

    QString testo(const QString &nome) const;
    void setTesto(const QString &nome, const QString &valore);
    QString campo(int n) const { return testo(QStringLiteral("txtCampo(%1)").arg(n)); }
    void setCampo(int n, const QString &v) { setTesto(QStringLiteral("txtCampo(%1)").arg(n), v); }

    // The form at load: the block's defaults, the preset buttons of the
    // reprint tab shown, lblstampato "NO".
    static ControlliPL allApertura();

private:
    int *boxPtr(const QString &nome);
    const int *boxPtr(const QString &nome) const { return const_cast<ControlliPL *>(this)->boxPtr(nome); }
    QString *testoPtr(const QString &nome);
    QSet<QString> m_visibili;
    QHash<QString, int> m_box;
    QHash<QString, QString> m_testi;
};

} // namespace tz::pl
