#pragma once
// Everything a print of the work-order print forms is chosen by: the selected
// entry of the print list, the numbered filter fields, the check boxes, the
// option groups, the explicit lists of work orders and delivery notes. The
// forms fill it from their widgets, other forms and jobs fill it directly;
// the run routine, the query builders and the layouts read their options
// from it and never from a widget.
#include "frammento.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tz::stampe {

// The four fragments the run rebuilds before its chain and that the queries
// append behind their own conditions. They live as long as the selection:
// a run that leaves one unchanged (no state option chosen, no language
// chosen) keeps the previous run's text.
struct FiltriCondivisi {
    Frammento FiltroDate;
    Frammento FiltroPezze;
    Frammento FiltroDispo;
    QString ColonnaDescDifetto; // a select-list item, never user text
    // The state condition FiltroDispo started from: a run with no state
    // option chosen starts from it again rather than from the whole of
    // the previous FiltroDispo (whose other conditions it rebuilds).
    Frammento statoDispo;
};

// Conditions a query hands over to its layout, so that the layout can run
// sums of its own on the same selection.
struct Consegne {
    Frammento lblq1;
    Frammento lblq2;
    Frammento lblqr;
    Frammento cwhere1;
    // The reduced form's card report: the piece selection's conditions,
    // which the layout repeats in its totals per dye bath.
    Frammento lblwhere;
};

struct SelezioneStampa {
    // The chosen row of the print list as it stands ("MATNA - Matricole non
    // assegnate "), or the text a caller wrote.
    QString voce = QStringLiteral("selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)");
    // The selected row of lstStampeDisponibili as listed (not trimmed);
    // empty when no row is selected (a caller that only wrote the code).
    QString voceSelezionata;
    // txtCampo(n) by index.
    QMap<int, QString> campi;
    // Check boxes by control name ("chkNome", "chkAstScelta"): 0 clear,
    // 1 ticked, 2 greyed. Absent reads 0.
    QHash<QString, int> caselle;
    // Option groups by control name ("optStatoDispo", "optLingua",
    // "optRaggAgg", "OpSvn", "opdtddt", "OpCon", "optDettFattTR",
    // "optDettFattForm", "optDisegno"; "optempo" 1 or 2): the selected index,
    // -1 (absent) when none is selected.
    QHash<QString, int> opzioni;
    // Other text boxes by control name: "txtLingua", "txtNomeFileXls7",
    // "txtParamFATT0", "txtdaR", "txtdaC", "Txtfascia1", "txtfascia2",
    // "txtnoteco", "txtcampoddt".
    QHash<QString, QString> testi;
    // The work order an opener handed by its key as its row stores it (the
    // importer's blank kept): while both ends of the work-order range are
    // that code, the range is that work order alone. A range of one code
    // typed takes every spelling of it (of a code kept under both, two
    // work orders); handed from a row, it is that row's. Empty: none.
    QString dispoAperta;
    QStringList lstDispo;      // explicit work orders (frame frmMultiDispo)
    QStringList lstddt;        // "year - number" of chosen delivery notes
    bool multiDispo = false;   // frame frmMultiDispo shown
    bool frameQvd = false;     // frame frmQVD shown (customer piece numbers)
    bool flgbrux = false;      // cards on label sheets ("su etichette")
    QString lblRitorno = QStringLiteral("NO"); // "SI" while printing for another form
    int scheda = 0;            // SSTab1.Tab: the option page in front

    FiltriCondivisi filtri;
    Consegne consegne;

    // The print code: the first five characters of the trimmed, upper-cased
    // entry; ten for "CSVVANTORA".
    QString codice() const;
    static QString codiceDi(const QString &voce);

    QString campo(int indice) const { return campi.value(indice); }
    void setCampo(int indice, const QString &testo) { campi.insert(indice, testo); }
    int casella(const QString &nome) const { return caselle.value(nome, 0); }
    bool spuntata(const QString &nome) const { return casella(nome) == 1; }
    void setCasella(const QString &nome, int valore) { caselle.insert(nome, valore); }
    int opzione(const QString &gruppo) const { return opzioni.value(gruppo, -1); }
    void setOpzione(const QString &gruppo, int indice) { opzioni.insert(gruppo, indice); }
    QString testo(const QString &nome) const { return testi.value(nome); }
    void setTesto(const QString &nome, const QString &valore) { testi.insert(nome, valore); }
    bool perAltroForm() const { return lblRitorno == QLatin1String("SI"); }
};

} // namespace tz::stampe
