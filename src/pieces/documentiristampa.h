#pragma once
// The label documents of the office prints drawn without a window of their
// own: the piece form's reprint buttons (frmstampacart.h), the maintenance
// module's labels (frmmanut.h) and the command-line reprints. One document
// per printer key at a time, drawn on a recording surface and sent when it
// ends (by the run itself, or by the caller's "end the document"), so a
// walk over several pieces can keep one document open. The runs
// (ristampaetichette.h, manutpezza.h) draw on the surface superficie()
// hands them; what a finished document's pages become is the sender's (the
// printer or a PDF through inviaStampante, or a test's recorder).
#include "platform/canvas/canvas.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tz::labels {
class LayoutFile;
class PrinterObject;
} // namespace tz::labels

namespace tz::pieces {

class DocumentiRistampa {
public:
    // A finished document of a printer key ("" the current printer), never empty.
    using Invio = std::function<void(const QString &chiave, const std::vector<draw::Page> &pagine)>;

    // The paper every document is drawn on, so that a run can tell a
    // layout beyond it before it stores anything.
    static constexpr draw::TwSize carta = draw::A4Portrait;

    // Why a label of this layout could not be drawn on these documents (the
    // file unread, the layout absent, a value beyond the page), or empty:
    // asked of every label before a run stores anything.
    static QString rifiutoLayout(const labels::LayoutFile &file, int layout);

    explicit DocumentiRistampa(Invio invio);
    ~DocumentiRistampa();

    // The open surface of a key. A document the run ended is sent first,
    // and the next label opens another.
    labels::PrinterObject *superficie(const QString &chiave);
    // A new page on the open document of a key, if there is one (the walk
    // of the maps: a page per piece in one document).
    void nuovaPagina(const QString &chiave);
    // Ends every open document and sends those with pages, in the order
    // they were opened: a document of the current printer ("") goes to the
    // printer the documents sent before it left current.
    void fine();

private:
    struct Documento {
        QString chiave;
        std::unique_ptr<draw::RecordingCanvas> tela;
        std::unique_ptr<labels::PrinterObject> superficie;
    };
    void invia(Documento &d);

    Invio m_invio;
    std::vector<Documento> m_aperti; // in the order they were opened
};

// A finished document's pages to the printer of a key (a key names a
// printer of the settings and makes it the current one, as StampanteDaIni
// does; "" the current printer, the job then captioned "Cartellino"): as
// the station's labels, the printer, or a PDF in the PDF folder when
// zerirad.ini names one or no printer is installed. Each page goes in its
// own orientation.
struct EsitoInvioStampante {
    bool ok = false;
    QString errore;  // when not ok: the output's words
    QString filePdf; // the PDF written, when the job went to one
};
// `filePdf`, when not empty, is where a document of the current printer
// (key "") goes instead: the file a printer dialog chose to print to.
EsitoInvioStampante inviaStampante(const QString &chiave, const std::vector<draw::Page> &pagine,
                                   const QString &filePdf = {});

// The sender of the prints that say a failure once, at the end (the
// maintenance module, the command-line reprints): each document through
// inviaStampante until one fails; `errore` then holds its words and the
// documents after it are not sent.
DocumentiRistampa::Invio inviaFinoAlPrimoErrore(QString *errore);

} // namespace tz::pieces
