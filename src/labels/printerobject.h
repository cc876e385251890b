#pragma once
// The print surface a label layout is drawn on, as the layouts were written
// for it: a current position (CurrentX, CurrentY in twips), a font carried
// from one drawing step to the next, a print that ends the line, a line
// width in device dots, lines, pictures in their own size, new pages and the
// end of the document. It draws on a tz::draw::Canvas, so the same label
// goes to a recording (tests), a PDF, an image or a printer.
//
// Values the layouts leave empty are refused as the old surface refused
// them: an empty font name, a font size of 0 or below and a line width of 0
// or below keep the previous value.
//
// The first page begins only when something is drawn (a label that draws
// nothing makes no page), and ending the document twice ends it once: no
// blank page is ever added.
#include "platform/canvas/canvas.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace tz::labels {

// How the texts printed in a barcode font become bars: the fonts a site's
// layouts name for barcodes, each with its symbology. The text printed is
// the font's character string (CodiceEan13, CodiceCoppie, "*...*" for Code
// 39); decodeBarcodeFontText() gives back the data the symbology carries.
struct BarcodeFontMap {
    struct Entry {
        draw::Symbology symbology = draw::Symbology::Code39;
        // Width of one character of the font, in ems: the bars fill the
        // width the font's text would take.
        double emPerCharacter = 1.0;
    };
    // By font name, lower case and trimmed.
    QHash<QString, Entry> fonts;

    // The usual names of the barcode fonts of the mills' workstations.
    static BarcodeFontMap standard();
    // standard() with the site's own names added from zerirad.ini
    // [BarcodeFont]: each key a font name, its value "Code39", "Ean13",
    // "I2of5" or "Codabar". A zerirad.ini that stands but cannot be read
    // sets `illeggibile`: its names are not known, and a job that went on
    // would print the site's barcodes as their characters.
    static BarcodeFontMap site(bool *illeggibile = nullptr);

    const Entry *find(const QString &fontName) const;
};

// The data a barcode font's character string stands for; empty when the
// text is not a string of that font.
//   Code 39: the text without its framing "*".
//   EAN-13: the 15 characters of CodiceEan13 give back the 13 digits.
//   Interleaved 2 of 5: start (code 201), pair characters, stop (code 202)
//   give back the digits, two per character.
//   Codabar: the text as it stands.
QString decodeBarcodeFontText(draw::Symbology symbology, const QString &text);

class PrinterObject {
public:
    // Device dots per inch that line widths are counted in; the label
    // printers of the stations print at 300.
    static constexpr int DefaultDotsPerInch = 300;

    // The printer, whose document has pages, or a form's picture box: one
    // drawing of its own size, with no orientation, no pages and no
    // document to end. The calls a picture box does not have are refused
    // (false) and left undone; everything else draws as on the printer.
    enum class Surface { Printer, PictureBox };

    explicit PrinterObject(draw::Canvas &canvas, draw::TwSize paper = draw::A4Portrait,
                           int dotsPerInch = DefaultDotsPerInch, Surface surface = Surface::Printer);
    ~PrinterObject();

    Surface surface() const { return m_surface; }
    // The calls refused so far, by their member names ("Orientation",
    // "NewPage", "EndDoc"), in order.
    const QStringList &refused() const { return m_refused; }

    // Position of the next print, twips from the top-left corner of the page.
    double CurrentX = 0;
    double CurrentY = 0;

    void setLandscape(bool landscape);
    bool landscape() const { return m_landscape; }

    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold) { m_font.bold = bold; }
    void setFontItalic(bool italic) { m_font.italic = italic; }
    const draw::FontSpec &font() const { return m_font; }

    // The line width in whole pixels, a half going to the even one (2.5
    // draws 2); a width that comes to less than a pixel is refused and the
    // width in force stays.
    void setDrawWidth(double dots);
    double drawWidth() const { return m_drawWidth; }

    // Prints the text at the current position and moves to the start of the
    // next line: CurrentX 0, CurrentY one line of the current font lower.
    // A line end inside the text (a multi-line box's) does the same, so the
    // lines after it stand one under the other from the left edge instead of
    // being cut off below the first. A text in a barcode font of the map is
    // drawn as bars.
    void print(const QString &text);
    // The height of one line of the current font, twips.
    double lineHeight() const;
    // The height of the page in the orientation set, twips: where its foot is.
    double pageHeight() const;
    // The paper the surface was made for.
    draw::TwSize paper() const { return m_paper; }

    void line(double x1, double y1, double x2, double y2);
    // The picture in its own size (at 96 dots per inch when the file names
    // none) with its top-left corner at the point; false when the file
    // cannot be read (nothing drawn).
    bool paintPicture(const QString &file, double x, double y);
    // The same with a picture already loaded (a picture box's); false when
    // it is empty.
    bool paintPicture(const QImage &image, double x, double y);

    // On a surface without pages (a picture box) nothing happens.
    void newPage();
    // Ends the document; the drawing handed to primaDellaFine runs first,
    // once, whoever ends it (a label's second copy ends the document the
    // label began).
    void endDoc();
    // What must be drawn just before the document ends (the pages a map's
    // legend goes on with): kept until endDoc, which runs it.
    void primaDellaFine(std::function<void(PrinterObject &)> disegna) { m_primaDellaFine = std::move(disegna); }
    // Opens the page now when none is: what another routine then draws
    // straight on the canvas (a defect map) lands on the page the label
    // goes on with, not on one of its own.
    void beginPage() { ensurePage(); }

    bool begun() const { return m_begun; }
    bool ended() const { return m_ended; }
    int pageCount() const { return m_pages; }

    void setBarcodeFonts(const BarcodeFontMap *map)
    {
        m_barcodes = map;
        m_barcodeFamilyKnown = false;
    }
    const BarcodeFontMap *barcodeFonts() const { return m_barcodes; }
    draw::Canvas &canvas() { return m_canvas; }

private:
    void ensurePage();
    void applyPen();
    // The map's entry for the current font, or null: looked up once for each
    // font name in turn (a label prints many texts in one font).
    const BarcodeFontMap::Entry *barcodeEntry();

    draw::Canvas &m_canvas;
    draw::TwSize m_paper;
    int m_dpi;
    bool m_landscape = false;
    draw::FontSpec m_font;
    double m_drawWidth = 1;
    bool m_begun = false;
    bool m_ended = false;
    std::function<void(PrinterObject &)> m_primaDellaFine;
    bool m_pageWanted = false;
    int m_pages = 0;
    Surface m_surface = Surface::Printer;
    QStringList m_refused;
    const BarcodeFontMap *m_barcodes = nullptr;
    QString m_barcodeFamily;
    bool m_barcodeFamilyKnown = false;
    bool m_barcodeFamilyFound = false;
    BarcodeFontMap::Entry m_barcodeFamilyEntry;
};

} // namespace tz::labels
