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
    bool puntiMtl = false;               // "Punti MTL" (the commercial sheet)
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
// The face-and-back sheet (DIFER) splits each piece's active counts and
// allowance between the face and the back of the fabric (a code beginning
// with "X", or the back mark "R"), with each side's share of the gross
// metres or, on a points norm, each side's four-point score; no Qvd rule,
// no yards, no components.
// The commercial sheet (DIFEC) prints gross less commercial metres as the
// allowance of each piece and order (none for a piece whose commercial
// metres were never stored), and takes allowance off the first
// defect rows of a piece until they add up to it; it never prints the
// measure rows, warns once per order graded by points and, with "Punti
// MTL", shows the stored points in place of the total; no Qvd rule, no
// yards, no components.
enum class ProfiloScheda { Base, Qvd, IdPezza, Telaio, FronteRetro, Commerciale };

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
    // The sum of `espressione` over the order's pieces (`params`: the order,
    // then those of `condizione`): 0 when no piece meets the condition,
    // nullopt when pieces do but none holds the figure.
    std::optional<Amount> totalePezze(const QString &espressione, const QString &condizione, const Params &params);
    QString tradotto(const QString &testo) const;
    QString captionDiProgetto(const QString &nome) const;
    void latiPezza(const QString &dispo, Amount progressivo, Amount lordi);
    void puntiLati(int criterio, Amount lordi);

    ProfiloScheda m_profilo;
    bool m_componenti = true;   // component rows counted and listed in the footers
    bool m_righeInYarde = true; // defect rows follow their headers into yards
    bool m_datiCliente = true;  // norm's G allowance, Qvd mark, yard flags in the order header
    QString m_bonifico;         // the defect rows' allowance field

    // Per run.
    FileDifetti m_file;
    QString m_ultimaPezzaFile; // the last piece written to the data file: empty, none
    Amount m_bonificoResiduo;
    bool m_ripartisci = true; // the piece has an allowance its rows share out
    std::array<int, 101> m_contaCompPezza{};
    std::array<int, 101> m_contaCompDispo{};
    bool m_flagCompPezza = false;
    bool m_flagCompDispo = false;
    bool m_senzaPezza = false; // the record of a work order without pieces
    bool m_qvd = false;
    bool m_generale = false; // [Zerirad] IdPezza = "generale"
    bool m_colonnaBonifico = true; // "Stampa: Bonifico" as the opener left it
    QHash<QString, bool> m_yardeCliente;
    QHash<QString, QString> m_captionBase; // design captions, translated afresh
    QString m_erroreFile;
};

// Registers the defect sheets by class name.
void registerSchedeDifetti();

} // namespace tz::reports
