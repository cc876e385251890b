#pragma once
// The sheets of one work order (or article) per page:
// - ActSchedaLav: the processing sheet, the work order's identity and fabric
//   data over the grid of its test results with their reference values, in
//   the language asked (txtLINGUA: -1 the first work order's own language,
//   0 Italian .. 4 Spanish), with the face-and-back note;
// - the technical sheet, one design with two profiles: actRavelton on an
//   article sheet (customer name from the accounting package) and
//   actRaveltonDaDispo on work orders (sample number of the customer's
//   article);
// - the summary work sheets, one design with two profiles: ActSchedaVelka
//   (with the customer's own codes of the fabric) and ActSchedaVelkaDispo
//   (with the work-order number).
// A look-up that fails stops the run: a sheet with a value read as empty
// would look complete and be wrong.
#include "elenco.h"

#include "platform/report/document.h"

#include <QStringList>
#include <optional>

namespace tz::reports {

class ActSchedaLav : public rpt::Report {
public:
    ActSchedaLav();

    // The dictionary column of a language number as text: the number plus
    // one, rounded; empty or non-numeric text is Italian, and so is any
    // number without a column (below 0 or above 4).
    static int colonnaLingua(const QString &lingua);

private:
    void articolo();
    void prepara();
    // The layout's own captions, translated again from them at every sheet.
    QList<std::pair<QString, QString>> m_originali;
};

// The processing sheet on the rows of `sql` in the language number given,
// as a document; nullopt when the run failed, with why in `errore`.
std::optional<rpt::Document> documentoSchedaLav(const QString &connection, const QString &sql,
                                                 const Params &params, const QString &lingua,
                                                 QString *errore = nullptr);

enum class ProfiloRavelton { Articolo, Dispo };

class ActRaveltonFamiglia : public rpt::Report {
public:
    explicit ActRaveltonFamiglia(ProfiloRavelton profilo);
    ProfiloRavelton profilo() const { return m_profilo; }
    // The print-code choice of the work-order print form, for the side
    // text; until an opener sets it, the form's initial state ("Stampa
    // codice" by the settings, no entry selected).
    CodiceStampa codiceStampa;

private:
    void intestazione();
    ProfiloRavelton m_profilo;
};

class ActRavelton : public ActRaveltonFamiglia {
public:
    ActRavelton() : ActRaveltonFamiglia(ProfiloRavelton::Articolo) {}
};
class ActRaveltonDaDispo : public ActRaveltonFamiglia {
public:
    ActRaveltonDaDispo() : ActRaveltonFamiglia(ProfiloRavelton::Dispo) {}
};

enum class ProfiloVelka { Sintetica, ConDispo };

class ActSchedaVelkaFamiglia : public rpt::Report {
public:
    explicit ActSchedaVelkaFamiglia(ProfiloVelka profilo);
};

class ActSchedaVelka : public ActSchedaVelkaFamiglia {
public:
    ActSchedaVelka() : ActSchedaVelkaFamiglia(ProfiloVelka::Sintetica) {}
};
class ActSchedaVelkaDispo : public ActSchedaVelkaFamiglia {
public:
    ActSchedaVelkaDispo() : ActSchedaVelkaFamiglia(ProfiloVelka::ConDispo) {}
};

// Columns of shared tables the sheets print that no area has declared yet.
void registerListe2Schema();

// The sheets and the serial-number lists in the form registry, by class
// name, and the query job "ActSchedaLav" of the work-order form: arguments
// {"ANTEPRIMA", language number} show it, {"PDF", path} write it unseen.
void registerListe2();

} // namespace tz::reports
