#pragma once
// Linear barcodes drawn from their data, not from a barcode font: Code 39 in
// the reports, Codabar, EAN-13 and interleaved 2 of 5 on labels.
#include <QString>
#include <vector>

namespace tz::draw {

enum class Symbology { Code39, Codabar, Ean13, Interleaved2of5 };

struct Bar {
    double x = 0;     // in modules from the left edge of the symbol
    double width = 0; // in modules
};

struct BarcodeBars {
    std::vector<Bar> bars;
    double totalWidth = 0; // modules, quiet zones excluded
    bool isEmpty() const { return bars.empty(); }
};

// The bars of the data in the symbology; empty when the data holds a
// character the symbology cannot carry (then nothing is drawn). For Code 39
// the framing "*" of a barcode-font text ("*230000045*") are the start and
// stop characters and are taken off before encoding; a "*" inside the data
// cannot be carried.
BarcodeBars encodeBarcode(Symbology symbology, const QString &data);

// Whether the symbology carries the data as written, so that a reader gives
// it back unchanged: Code 39 only its digits, capitals, blank and - . $ / + %
// (the framing "*" aside; the encoder would take a small letter for its
// capital); any other symbology whatever encodeBarcode draws.
bool carriesAsWritten(Symbology symbology, const QString &data);

} // namespace tz::draw
