#pragma once
// Where a label job goes: one job per label.
//   - a printer (the current printer, or one named by the caller; "" is the
//     current printer), painted over the full page; the stock size of the
//     printer is never set, the label printer's own stock stands;
//   - a PDF file at 1440 dots per inch on a set paper, drawn in memory and
//     written through the house writer (platform/filewrite.h): a file the
//     disk cannot take whole is refused, the old file kept;
//   - PNG files at a set paper and resolution (page n of a job > 1 goes to
//     "<name>-n.png").
// When zerirad.ini [Stampa] CartellaPdf names a folder, or no printer is
// installed, printer jobs go to PDF files in that folder (the program
// folder's "stampe" when the key is empty), each under a name of its own.
#include "printerobject.h"

#include <QString>
#include <functional>

namespace tz::labels {

class LabelOutput {
public:
    enum class Tipo { Stampante, Pdf, Png };

    static LabelOutput stampante(const QString &nome);
    // A printer job sent to a PDF file by the printer itself (QPrinter in
    // PDF mode), as a print-to-file queue does: printed into a scratch
    // folder, then written to `file` through the house writer. The printer
    // tells no failed write, so a scratch file that does not end as a PDF
    // ends (a disk that cut it) refuses the job and the old file stays.
    static LabelOutput stampanteSuFile(const QString &file);
    static LabelOutput pdf(const QString &file, draw::TwSize paper = draw::A4Portrait);
    static LabelOutput png(const QString &file, draw::TwSize paper = draw::A4Portrait, int dpi = 150);
    // A station job: the printer, or a PDF in the PDF folder (see above);
    // `nomeLavoro` names the file ("Etichetta2" gives Etichetta2_<time>.pdf).
    // With a zerirad.ini that stands but cannot be read the job's place is
    // not known: the job is refused (rifiuto(), and esegui() fails with it).
    static LabelOutput perStazione(const QString &stampante, const QString &nomeLavoro);

    // The PDF folder when jobs must go to files, empty when they go to the
    // printer. `illeggibile`: zerirad.ini stands but could not be read (the
    // folder is then not known; what is given is as for no key).
    static QString cartellaPdf(bool *illeggibile = nullptr);
    // "zerirad.ini non letto (<path>): etichetta non stampata".
    static QString messaggioZeriradIlleggibile();
    // Why the job is refused before it starts; empty when it can run.
    const QString &rifiuto() const { return m_rifiuto; }

    // Runs one job: the drawing gets a fresh PrinterObject. False with
    // errore() when the destination cannot be opened or written.
    bool esegui(const std::function<void(PrinterObject &)> &disegna);

    Tipo tipo() const { return m_tipo; }
    QString file() const { return m_file; }
    QString stampanteScelta() const { return m_nome; }
    QString errore() const { return m_errore; }
    // The paper the job's surface is made for.
    draw::TwSize paper() const { return m_paper; }
    void setBarcodeFonts(const BarcodeFontMap *map) { m_barcodes = map; }

private:
    // The printer job, to `fileLavoro` in PDF mode when one is given;
    // `disegnato` tells whether anything was drawn.
    bool stampa(const std::function<void(PrinterObject &)> &disegna, const QString &fileLavoro, bool *disegnato);

    Tipo m_tipo = Tipo::Stampante;
    QString m_nome;
    QString m_file;
    draw::TwSize m_paper = draw::A4Portrait;
    int m_dpi = 150;
    QString m_errore;
    QString m_rifiuto;
    const BarcodeFontMap *m_barcodes = nullptr;
};

} // namespace tz::labels
