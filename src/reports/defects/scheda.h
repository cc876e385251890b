#pragma once
// ActDIFE1: the defect sheet ("Stampa Difetti", print code DIFE1). Per work
// order a header with its metre totals, per piece its measures, defect
// counts, allowance and density (or points), under it one row per defect,
// and after each piece and each work order the defective components
// counted. On request (`lblFileName`) the run also writes the data file of
// work-order, piece and defect lines (schedafile.h).
#include "schedafile.h"

#include "platform/report/report.h"

#include <QHash>
#include <array>
#include <optional>

namespace tz::reports {

// The print form's choices the sheet reads while it runs.
struct OpzioniFoglioDifetti {
    bool stampaCodice = false;           // "Stampa codice"
    QString voceSelezionata;             // selected entry of the print list
    bool nascondiAnomalieScelta = false; // "Nascondi anomalie scelta"
    bool stampaAltRap = false;           // "Stampa alt e rap"
    QString filtroScelta;                // grade filter as typed (ActDIFE1p)
};

// The sheets of one family: the model, and the Qvd workplace's one, whose
// piece header adds the panel and garment counts and which counts no
// components (a "COM" row is then an ordinary row, the footers are empty);
// and the sheet of workplaces that name pieces by work order and
// progressive, whose header adds the customer's article, the customer's
// reference, the points per dye bath and the metres of a chosen grade,
// whose rows stay in metres and which counts no components either.
// The loom sheet (print code DIFT1) adds the weaving mill, loom and weaving
// piece number, and has no Qvd rule, no norm G allowance and no yards.
enum class ProfiloScheda { Base, Qvd, IdPezza, Telaio };

class ActDIFE1 : public rpt::Report {
public:
    explicit ActDIFE1(ProfiloScheda profilo = ProfiloScheda::Base);
    ProfiloScheda profilo() const { return m_profilo; }

    OpzioniFoglioDifetti opzioni;
    // Why the data file was not written ("" when it was, or not asked).
    const QString &erroreFile() const { return m_erroreFile; }

private:
    void inizioRun();
    void attiva();
    void testataDisposizione();
    void testataPezza();
    void dettaglio();
    void dettaglioStampa();
    void piedePezza();
    void piedeDisposizione();
    void fineRun();

    int lingua() const;
    Amount filtroScelta() const;
    bool conFile() const;
    bool inYarde();
    DbValue scalare(const QString &sql, const Params &params);
    QString tradotto(const QString &testo) const;

    ProfiloScheda m_profilo;
    bool m_componenti = true;   // component rows counted and listed in the footers
    bool m_righeInYarde = true; // defect rows follow their headers into yards

    // Per run.
    FileDifetti m_file;
    long m_ultimaPezzaFile = 0;
    Amount m_bonificoResiduo;
    std::array<int, 101> m_contaCompPezza{};
    std::array<int, 101> m_contaCompDispo{};
    bool m_flagCompPezza = false;
    bool m_flagCompDispo = false;
    bool m_qvd = false;
    bool m_colonnaBonifico = true; // "Stampa: Bonifico" as the opener left it
    QHash<QString, bool> m_yardeCliente;
    QHash<QString, QString> m_captionBase; // design captions, translated afresh
    QString m_erroreFile;
};

// Registers the defect sheets by class name.
void registerSchedeDifetti();

} // namespace tz::reports
