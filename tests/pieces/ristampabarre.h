#pragma once
// The barcode-font texts of the reprinted labels, read back as the bars
// carry them.
#include "labels/printerobject.h"

#include <QString>

namespace tz::pieces {

inline QString ristEan(const QString &t) { return labels::decodeBarcodeFontText(draw::Symbology::Ean13, t); }
inline QString ristI25(const QString &t) { return labels::decodeBarcodeFontText(draw::Symbology::Interleaved2of5, t); }

} // namespace tz::pieces
