#pragma once
// The page marks every defect, dye-bath and lot summary carries: the rounded
// frame 500 twips inside the paper's edges and the credit line written
// upward along the left margin in 6-point Tahoma (the one drawing routine of
// the lists, `disegnaCornice`), in five variants that differ only in the
// side text and in one page-header label some layouts fill; and the
// piece-number switch of the activation, which shows either the global
// piece number or the progressive of the piece within its work order.
//
// A summary reads its switches from the print form that runs it; the
// opener hands them over in `moduloStampa`. A summary opened by another
// form (office pieces, maintenance, master data) reads the work-order print
// form as it stands when loaded: "Stampa codice" ticked only with
// [Varie] CodStampe = "S", no entry selected.
#include "reports/lists/elenco.h"

#include "platform/report/report.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tz::reports {

enum class VarianteCornice {
    Semplice,  // credit line alone; the print form is never read
    ConCodice, // credit line, " - stampa: " and the print code when "Stampa codice" is ticked
    ConDate,   // as ConCodice, then Label5 = "dal " + from + " al " + to
    Protetta,  // as ConCodice, each step attempted even when the one before failed
    ConOra,    // as ConCodice, then lblStampatoil = "Stampato il dd/mm/yyyy alle ore hh:mm:ss"
};

// What the summaries read of the running print form.
struct ModuloStampa {
    CodiceStampa codice; // chkNome and the selected entry of lstStampeDisponibili
    QString dal;         // txtCampo(4), as typed
    QString al;          // txtCampo(5), as typed
    bool nascondiAnomalieScelta = false; // chkAstScelta "Nascondi anomalie scelta"
};

// The work-order print form as it stands when loaded and not yet used.
ModuloStampa moduloStampaAlCaricamento();

// The side text of a variant (Semplice ignores the print form).
QString testoCorniceRiepilogo(VarianteCornice variante, const QString &piedeStampa, const ModuloStampa &modulo);
// "dal " + from + " al " + to, the dates as typed.
QString testoDalAl(const QString &dal, const QString &al);
// "Stampato il dd/mm/yyyy alle ore hh:mm:ss".
QString testoStampatoIl(const QDateTime &quando);

// zerirad.ini [Zerirad] IdPezza is exactly "generale", read now (no cache);
// throws, naming the file, when it stands but cannot be read.
bool numeroPezzaGenerale();
// The column a piece field shows: KQ02_NUM_PEZZA when global, else KQ02_COD_PROG.
QString colonnaNumeroPezza(bool generale);

// Base of the summary layouts: the frame on every page and the switch.
class Riepilogo : public rpt::Report {
public:
    // Set by the opener from the print form that runs the layout; unset,
    // the work-order print form as loaded.
    std::optional<ModuloStampa> moduloStampa;

    // The print form's state the layout reads now.
    ModuloStampa modulo() const;
    // "Nascondi anomalie scelta" as the print form has it. Asked once a
    // piece: the form as loaded leaves it unticked, so no settings file is
    // read for it.
    bool nascondiAnomalieScelta() const { return moduloStampa && moduloStampa->nascondiAnomalieScelta; }

protected:
    // The variant's frame on every formatting of the page header, before
    // whatever the layout's own Format of that section does.
    void impostaCornice(rpt::Section &pageHeader, VarianteCornice variante);
    // Binds the field to the piece number the workplace uses, at every
    // activation, before the first row.
    void impostaNumeroPezza(const QString &campo);
    // Two piece fields: the one bound to KQ02_NUM_PEZZA shows with the global
    // number, the one bound to KQ02_COD_PROG otherwise.
    void impostaNumeroPezzaDoppio(const QString &campoGenerale, const QString &campoProgressivo);
    // Adds a step to the activation, after those already there.
    void aggiungiAttivazione(std::function<void()> passo);
};

} // namespace tz::reports
