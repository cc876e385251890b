#pragma once
// The one runner of every packing-list layout: shapes a fresh layout
// instance from the print controls (two switch stages, by control name
// without regard to case, skipping names the layout lacks), gives it its
// data, shows it or writes its PDF (portal or mail copy), records a portal
// copy that is missing after the export, stores the packing data and
// prints the packaging note. The dispatchers create one instance per run.
#include "platform/report/outputsink.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/plexport/richiestapl.h"

#include <functional>
#include <memory>

namespace tz::pl {

struct DatiImballo {
    QString destinazione, corriere, data, note;
};

// What the runner reaches outside the form; tests put fakes here.
struct ServiziStampaPL {
    QString connessione;              // empty: the program's main connection
    rpt::OutputSink *uscita = nullptr; // default: the Qt outputs
    // The layout's data source for a mode ("", "D", "C"); default: the
    // packing-list data of the report area. Empty SQL keeps the layout's
    // own data control.
    std::function<rpt::DataControl(const QString &modo, const ControlliPL &c, const Amount &idLista)> sorgenteDati;
    // Layouts by class; default: the form registry.
    std::function<std::unique_ptr<rpt::Report>(const QString &classe)> creaLayout;
    // The packing data of a list: with its own question about packaging
    // (AggiornaPlImb) and without (AggiornaPlImb2); default: the
    // composition's routine.
    std::function<void(const Amount &, const DatiImballo &)> aggiornaPlImb;
    std::function<void(const Amount &, const DatiImballo &)> aggiornaPlImb2;
    // Exports of a list by job name ("EsportaPL", "EsportaSVN", ...) with
    // what the form holds for them (tab, boxes, number and year); default:
    // the registered export jobs, a message while one is not built.
    std::function<void(const QString &job, const plexport::RichiestaEsportazionePL &r)> esporta;
    // The defect map of a "VDR" customer; default: the work-order print
    // form's job "StampaMappaPL" with the list number and, on a line of its
    // own, its year (the number alone is another year's list too); nothing
    // while it is not built.
    std::function<void(const QString &numeroLista, const QString &annoLista)> mappaDifetti;
    // A layout run that failed, told; default: a message box. A run inside
    // a transaction (the preview of a list that is not stored) keeps it to
    // tell it afterwards.
    std::function<void(const QString &testo)> erroreStampa;

    QString conn() const;
    rpt::OutputSink &sink() const;
    std::unique_ptr<rpt::Report> layout(const QString &classe) const;
    // tipoLayout: the layout's own ordering type (queryDatiPL), -1 for none.
    rpt::DataControl dati(const QString &modo, const ControlliPL &c, const Amount &idLista, int tipoLayout = -1) const;
    // The packing data stored by the composition's routine unless replaced;
    // false when they were not stored (refused, or the list is gone).
    // `giaChiesto`: the user was asked about this list's packing data first.
    bool imballo(bool conDomanda, const Amount &idLista, const DatiImballo &d, bool giaChiesto = false) const;
};

// The first switch stage: stability, balance totals, the demo totals, grade
// and note columns, the repeat column and the K7 options.
void applicaPrimoGruppoPL(rpt::Report &layout, const ControlliPL &c);
// The second stage: hide boxes, customer heading, points, non-standard
// grades and the lot box; runs only when a "Nascondi" frame is shown.
void applicaSecondoGruppoPL(rpt::Report &layout, const ControlliPL &c);

// The rows of the packaging note: with the packing data kept in the list
// (PLIMBWJ "S") the list's pieces; otherwise every piece of the work orders
// that have a piece on the list, when it is on this list or on none. The
// accounting package's customer tables add no column to the note, so they
// are not joined.
rpt::DataControl datiNotaImballoPL(const Amount &idLista, bool conDatiImballo);

// Runs the layout for the list: output "pdf" exports, anything else shows
// the preview. Always returns the empty text.
QString ConfiguraReportPL(const Amount &idLista, rpt::Report &layout, const QString &modo, const QString &uscita,
                          ControlliPL &c, const ServiziStampaPL &s);

} // namespace tz::pl
