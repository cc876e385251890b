#pragma once
// The documents of the office reprint (the piece form's label and map
// buttons, frmstampacart.h): one per printer key, drawn on a recording
// surface and sent when it ends (by the run itself, or by the button's "end
// the document"), so a walk over several pieces can keep one document open.
// The reprint run (ristampaetichette.h) draws on the surface superficie()
// hands it; what a finished document's pages become is the sender's (the
// form's: the printer or a PDF, or a test's recorder).
#include "platform/canvas/canvas.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tz::labels {
class PrinterObject;
}

namespace tz::pieces {

class DocumentiRistampa {
public:
    // A finished document of a printer key ("" the current printer), never empty.
    using Invio = std::function<void(const QString &chiave, const std::vector<draw::Page> &pagine)>;

    explicit DocumentiRistampa(Invio invio);
    ~DocumentiRistampa();

    // The open surface of a key. A document the run ended is sent first,
    // and the next label opens another.
    labels::PrinterObject *superficie(const QString &chiave);
    // A new page on the open document of a key, if there is one (the walk
    // of the maps: a page per piece in one document).
    void nuovaPagina(const QString &chiave);
    // Ends every open document and sends those with pages.
    void fine();

private:
    struct Documento {
        std::unique_ptr<draw::RecordingCanvas> tela;
        std::unique_ptr<labels::PrinterObject> superficie;
    };
    void invia(const QString &chiave, Documento &d);

    Invio m_invio;
    std::map<QString, Documento> m_perChiave;
};

// A finished document's pages to the printer of a key (a key names a
// printer of the settings, "" the current printer, the job then captioned
// "Cartellino"): as the station's labels, the printer, or a PDF in the PDF
// folder when zerirad.ini names one or no printer is installed.
struct EsitoInvioStampante {
    bool ok = false;
    QString errore;  // when not ok: the output's words
    QString filePdf; // the PDF written, when the job went to one
};
EsitoInvioStampante inviaStampante(const QString &chiave, const std::vector<draw::Page> &pagine);

} // namespace tz::pieces
