#pragma once
// The common shape of the small list reports: on every page the frame and
// side text, a title across the top and the column captions over a rule;
// one detail row per record with a field per column; optionally the page
// footer "Pagina" N "di" M. Layouts build themselves with it and add what
// is their own.
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <functional>
#include <vector>

namespace tz::reports {

struct Colonna {
    QString caption;
    QString campo;          // data field; empty: unbound
    rpt::Tw width;
    QString formato = {};   // output format
    rpt::Align align = rpt::Align::Left;
    QString nome = {};      // control name; the data field when empty
};

struct Elenco {
    rpt::Section *pageHeader = nullptr;
    rpt::Section *detail = nullptr;
    rpt::Section *pageFooter = nullptr;
};

struct OpzioniElenco {
    QString titolo;
    QString nomeTitolo = QStringLiteral("lblTitolo");
    bool piePagina = true;       // "Pagina" N "di" M
    rpt::Tw sinistra = 800;      // left edge of title, columns and rules
    rpt::Tw destra = 11100;      // right end of the rules
    // The side text of the frame, asked at every page (the variants of the
    // frame differ only in it).
    std::function<QString()> testoLaterale;
};

Elenco costruisciElenco(rpt::Report &report, const OpzioniElenco &opzioni, const std::vector<Colonna> &colonne);

// The print-code variant's choice, read from the work-order print form by
// the opener: "Stampa codice" and the selected entry of the print list.
struct CodiceStampa {
    bool stampaCodice = false;
    QString voceSelezionata;
    // zerirad.ini stood but could not be read when the choice was taken
    // from it: a list that prints on it would name no code the settings may
    // ask for, and stops instead (letturaNonRiuscita).
    bool iniIlleggibile = false;
    // The print form as it opens, what a list opened by another form finds
    // there: "Stampa codice" ticked when the settings ask for it, no entry.
    static CodiceStampa alCaricamento();
    // Throws, naming the file, when the choice could not be read.
    void letturaNonRiuscita() const;
    // The frame's side text of the print-code variant: the print credit,
    // with the code when asked for. Throws as letturaNonRiuscita: a list
    // that a form other than the print form opens would print without the
    // code the settings may ask for.
    QString testoLaterale() const;
};

// The usual opener of a list: the layout on the rows of its query (bound
// values as given) on the connection, shown in the preview.
rpt::RunResult runElenco(rpt::Report &layout, rpt::OutputSink &sink, const QString &connectionString,
                         const QString &sql, const Params &params = {});

} // namespace tz::reports
