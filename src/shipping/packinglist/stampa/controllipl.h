#pragma once
// The print controls of the packing-list form as plain state: the print
// type chosen on each side (OPST on the new-list side, OPSTb on the reprint
// tab), the visible print types and frames, the check boxes (0 clear,
// 1 ticked, 2 greyed: only 1 counts) and the few texts and labels the print
// routines read and write (txtCampo(n), txtPdfPortale, pdfalt, lstf, ...).
// The form mirrors its widgets into it; the print logic and the tests work
// on it directly. Names are compared without regard to case, as the runner
// addresses them ("OPPRO(5)", "chkVarnelliB", "txtCampo(70)").
#include <QHash>
#include <QSet>
#include <QString>

namespace tz::pl {

class ControlliPL {
public:
    // The tab in front of TabSele: 2 the new list, 3 the reprint.
    int tab = 0;

    // Print type selected among OPST / OPSTb; -1 none. Selecting an OPST type
    // selects the same OPSTb type, as the option's click does.
    int opst() const { return m_opst; }
    int opstb() const { return m_opstb; }
    void selezionaOpst(int indice);
    void selezionaOpstb(int indice) { m_opstb = indice; }
    bool selezionatoInUno(int indice) const { return m_opst == indice || m_opstb == indice; }

    // Shown print types ("OPST(i)" and "OPSTb(i)" go together) and frames.
    QSet<int> tipiVisibili;
    bool visibile(const QString &nome) const { return m_visibili.contains(nome.toLower()); }
    void mostra(const QString &nome, bool si = true);

    // Check boxes. Setting "OPPRO(5)" / "OPPROb(5)" also sets box 22 of the
    // same array, as their click does.
    int box(const QString &nome) const { return m_box.value(nome.toLower(), 0); }
    bool spuntato(const QString &nome) const { return box(nome) == 1; }
    void setBox(const QString &nome, int stato);

    // Side rule: the new-list control on tab 2, its twin on tab 3, none on
    // any other tab.
    bool spuntatoLato(const QString &nuovo, const QString &gemello) const;
    // The twin on tab 3, the new-list control on any other tab.
    bool spuntatoLato2(const QString &nuovo, const QString &gemello) const
    {
        return tab == 3 ? spuntato(gemello) : spuntato(nuovo);
    }

    QString testo(const QString &nome) const { return m_testi.value(nome.toLower()); }
    void setTesto(const QString &nome, const QString &valore) { m_testi.insert(nome.toLower(), valore); }
    QString campo(int n) const { return testo(QStringLiteral("txtCampo(%1)").arg(n)); }
    void setCampo(int n, const QString &v) { setTesto(QStringLiteral("txtCampo(%1)").arg(n), v); }

    // The form's state at load: "standard" selected on the new-list side,
    // Definitiva and both portal boxes ticked, lblstampato "NO".
    static ControlliPL allApertura();

private:
    int m_opst = -1;
    int m_opstb = -1;
    QSet<QString> m_visibili;
    QHash<QString, int> m_box;
    QHash<QString, QString> m_testi;
};

} // namespace tz::pl
