#pragma once
// The delivery statistics: how many working days a work order takes from
// the customer's delivery note to its load, and from its load to its first
// and last inspection and its first and last delivery. One layout, three
// profiles:
// - ActConse (CONSE): one line per work order delivered in the period;
//   every date looked up; spans that are not two dates, or negative, are 0;
// - ActConPR (CONPR): one line per work order inspected in the period, the
//   inspection dates on the row; spans start "---" and keep their sign;
// - ActConseC (CONCL): the CONSE figures condensed to one line per customer
//   (work orders, metres, average lot, average spans) and a report line.
// A look-up that fails stops the run.
#include "elenco.h"

#include "platform/amount.h"

#include <QDate>
#include <array>
#include <optional>

namespace tz::reports {

enum class ProfiloConsegne { Consegne, Produzione, PerCliente };

// What the statistics read of the work-order print form: the two dates of
// its "Consegna" frame as typed, and the print-code choice of the frame.
struct SceltaConsegne {
    QString daData;
    QString aData;
    CodiceStampa codice;
};

// First and last dates of a work order: inspection of any of its pieces,
// delivery-note date of the packing lists holding them. The pieces are
// found with the code `dispo` or with the one blank after it an importer
// leaves, whichever of the work order and its pieces keeps it (`dispo` as
// the work order's row stores it: of a code kept under both spellings, two
// work orders, each takes its own spelling's pieces). nullopt when a
// look-up fails.
struct DateDispo {
    std::optional<QDate> inizio, fine, primaConsegna, ultimaConsegna;
};
std::optional<DateDispo> dateDispo(const QString &dispo, const QString &connection);

// The span between two dates in working days as the profile prints it:
// nullopt (the profile's initial text) when either date is missing.
// `azzeraNegativi`: a negative span prints 0.
std::optional<int> spanConsegna(const std::optional<QDate> &dopo, const std::optional<QDate> &prima,
                                bool azzeraNegativi);

class ActConseFamiglia : public rpt::Report {
public:
    explicit ActConseFamiglia(ProfiloConsegne profilo);
    ProfiloConsegne profilo() const { return m_profilo; }
    SceltaConsegne scelta; // set by the opener from the print form

private:
    void riga();
    void piedeCliente();
    void piedeReport();

    struct Somme {
        int64_t righe = 0;
        std::array<Amount, 5> giorni{};
        Amount metri;
    };
    ProfiloConsegne m_profilo;
    Somme m_report, m_cliente;
};

class ActConse : public ActConseFamiglia {
public:
    ActConse() : ActConseFamiglia(ProfiloConsegne::Consegne) {}
};
class ActConPR : public ActConseFamiglia {
public:
    ActConPR() : ActConseFamiglia(ProfiloConsegne::Produzione) {}
};
class ActConseC : public ActConseFamiglia {
public:
    ActConseC() : ActConseFamiglia(ProfiloConsegne::PerCliente) {}
};

// The three layouts in the form registry, by class name.
void registerListe1Consegne();

} // namespace tz::reports
