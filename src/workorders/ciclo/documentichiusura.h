#pragma once
// The quality documents of a closed work order, made as PDF files for the
// mail to the customer: the packing list of its free pieces, the work sheet
// with its test results and the defect sheets "DIFE1" and "DIFE2".
//
// Each check form is one job with a temporary folder of its own, removed
// with it: two workstations, or two orders, never write the same file. A
// document joins the attachment list only after its PDF was written, and
// only once.
//
// The layouts belong to other areas and reach this one through hooks; a hook
// not installed leaves its document unavailable (its button disabled). The
// packing-list preview builds its document without storing anything: only
// the user's Yes records the packing list, so a No leaves nothing behind.
#include "platform/report/document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {

namespace rpt {
class OutputSink;
}

// A piece on no packing list, as the packing-list form lists it.
struct PezzaLibera {
    QString dispo;    // KQ02_COD_NUMERO_KQ01
    QString pezza;    // KQ02_NUM_PEZZA when the piece ids are global, else KQ02_COD_PROG
    QString scelta;   // KQ02_SCELTA
    QString lordi;    // KQ02_MT_LORDI
    QString bonifico; // KQ02_BONIFICO
    QString altezza;  // KQ02_ALTEZZA_P " / " KQ02_alttotril
    QString bagno;    // KQ02_BAGNO
    QString peso;     // KQ02_PESO_NETTO
    QString commento; // KQ02_COMMENTO
    // Its save count as listed: what is recorded after the clerk has seen
    // the list is the piece as it was shown.
    std::optional<int64_t> versione;
    // Whether `pezza` is the global number: the ids as they were listed,
    // which is how whoever records the list must find the pieces again.
    bool idGenerale = false;
    // The work order as the piece stores it, the importer's blank after the
    // number kept: of a work order kept under both spellings, two work
    // orders each with pieces of the same progressives, which one's.
    QString dispoSalvata;
};

// The pieces of the work order whose packing list is 0 or below (a missing
// one does not qualify), by progressive; also those stored with the blank
// an importer leaves after the number, unless another work order stands
// under that spelling. `numero` is the key as the order's row stores it.
// nullopt when the query fails.
std::optional<QList<PezzaLibera>> PezzeLibere(const QString &connection, const QString &numero, bool idGenerale,
                                              QString *errore = nullptr);

struct AgganciDocumenti {
    // The provisional (not definitive) packing list of the pieces for the
    // customer, as a document; nothing is written.
    std::function<std::optional<rpt::Document>(const QString &numero, const QString &cliente,
                                               const QList<PezzaLibera> &pezze)>
        anteprimaPackingList;
    // The user's Yes: the packing list of those pieces is recorded (one
    // transaction). False when it could not be (the hook has said why).
    std::function<bool(const QString &numero, const QString &cliente, const QList<PezzaLibera> &pezze)>
        registraPackingList;
    // The work sheet of the order with its test results.
    std::function<std::optional<rpt::Document>(const QString &numero)> schedaLavorazione;
    // A defect sheet by its print code ("DIFE1", "DIFE2"); when there is
    // none, why (empty: the print form has no such print), not yet shown.
    std::function<std::optional<rpt::Document>(const QString &codice, const QString &numero, QString *errore)>
        schedaDifetti;
};
// The hooks the other areas install (all empty until they do).
AgganciDocumenti &agganciDocumenti();

enum class TipoDocumento { PackingList, SchedaProve, Dife1, Dife2 };

class DocumentiChiusura {
public:
    DocumentiChiusura();

    // The job's file of a document: "PackingList_<n>.pdf", "SchedaProve_<n>.pdf",
    // "dife1.pdf", "dife2.pdf" in the job's folder.
    QString percorso(TipoDocumento tipo, const QString &numero) const;
    // Writes the PDF of the document; its path, or nullopt with the reason.
    std::optional<QString> esporta(rpt::OutputSink &sink, const rpt::Document &doc, TipoDocumento tipo,
                                   const QString &numero, QString *errore = nullptr);

    // The attachment list ("Allegati"): full paths joined by ";".
    QString testo() const { return m_allegati.join(u';'); }
    // What the user typed into it.
    void impostaTesto(const QString &testo);
    // Adds a file that exists and is not listed yet; false otherwise.
    bool aggiungi(const QString &percorso);
    QStringList allegati() const { return m_allegati; }
    // Takes a file out of the list (a document that could not be made again).
    void togli(const QString &percorso) { m_allegati.removeAll(percorso); }
    // The job's folder; empty when it could not be made.
    QString cartella() const { return m_cartella.isValid() ? m_cartella.path() : QString(); }
    void svuota() { m_allegati.clear(); }
    // The attachments of the mail: the list, then the previewed packing list
    // and work sheet when their boxes are ticked (each once, if written).
    QStringList daInviare(const QString &numero, bool packingList, bool schedaProve) const;

private:
    QTemporaryDir m_cartella;
    QStringList m_allegati;
};

} // namespace tz
