#pragma once
// The piece, packing-list and log lists of the work-order print forms: the
// customer serial numbers of announced pieces (PZORI, PZORN), the releases
// and the anomalies of pieces (SBSVN, ANSVN), the summary packing list
// (PLRIE), the delivery state of packing lists (EVAPL), the boxes (SCATO)
// and the operators' entries and exits (LGOPE). One row per record of the
// opener's query; only the serial-number list computes anything itself.
#include "elenco.h"

#include "platform/amount.h"

#include <optional>

namespace tz::reports {

// A list whose page frame may end with the print code: the opener copies
// the print form's choice here before the run.
class ElencoConCodice : public rpt::Report {
public:
    CodiceStampa codiceStampa = CodiceStampa::alCaricamento();

protected:
    // The frame's side text of the print-code variant.
    QString testoConCodice() const;
};

// The customer's raw import record of an origin piece (KQ21_ORIGINE),
// counted from position 1:
// - the supplier's piece number: positions 106 to 115, trimmed; a record
//   shorter than 115 characters gives its last 10 characters;
// - the declared metres: positions 154 to 162, in thousandths of a metre;
//   a record shorter than 162 characters gives its last 9 characters.
//   Blanks or a text that is not a number there declare nothing (none,
//   not 0 metres).
QString pezzaFornitoreOrigine(const QString &record);
std::optional<Amount> metriDichiaratiOrigine(const QString &record);
// The declared metres as "Mt.Dic." prints them ("###,##0.00"); empty when
// the record declares none.
QString testoMetriDichiaratiOrigine(const QString &record);

// "Matricole cliente": one line per origin piece. The dye lot printed is
// that of the mill's piece numbered like the supplier's piece (empty when
// there is none or the number is not one), not the row's own; a failed
// look-up stops the run.
class ActPZORI : public rpt::Report {
public:
    ActPZORI();
};

// "Stampa sblocchi": released pieces with the total of their metres.
class ActSBSVN : public rpt::Report {
public:
    ActSBSVN();
};

// "Anomalie segnalate": pieces whose length anomaly was reported.
class ActANSVN : public rpt::Report {
public:
    ActANSVN();
};

// The summary packing list: a heading per packing list (a new one wherever
// two consecutive rows belong to different lists), its pieces and the sum
// of their metres. No page frame.
class actIndi : public rpt::Report {
public:
    actIndi();
};

// "Stato evasione PL": who took each packing list and when, who completed
// it and when, its delivery note.
class actStatoPL : public ElencoConCodice {
public:
    actStatoPL();
};

// "Lista scatole": the boxes of each customer's articles.
class ActScato : public rpt::Report {
public:
    ActScato();
};

// "Ingressi e uscite operatori", by day.
class ActLog : public ElencoConCodice {
public:
    ActLog();
};

} // namespace tz::reports
