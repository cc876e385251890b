#pragma once
// The direct print of a packing list from the layout file QzPackList.ini,
// section "Etichetta1": header lines placed by fixed columns and, for each
// work order of the list, seven work-order fields with their captions.
// Nothing in the program calls it; it draws on any drawing surface.
//
// Choices where the layout file says nothing: every work order gets a page
// of its own (the file has one place per field); a field whose position
// keys are missing or not numbers is left out (its place is unknown); an
// empty FontName keeps the surface's face; a size of 0 keeps the size in
// force. Missing keys read empty.
#include "platform/canvas/canvas.h"
#include "platform/dbvalue.h"

#include <QString>

namespace tz::pl {

// Draws the list on the surface; false (nothing drawn, no page started)
// when the list has no pieces, or when it or the layout file cannot be
// read, or the file holds no section "Etichetta1" (said). The file defaults to QzPackList.ini in the
// program folder.
bool StampaDirettaPL(const Amount &idLista, draw::Canvas &canvas, const QString &connessione = {},
                     const QString &fileLayout = QStringLiteral("QzPackList.ini"));

// On the program's current printer.
bool StampaDirettaPLStampante(const Amount &idLista);

} // namespace tz::pl
