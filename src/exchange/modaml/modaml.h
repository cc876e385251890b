#pragma once
// Work orders sent as Moda-ML documents (the XML vocabulary of the textile
// supply chain), read as XML with QXmlStreamReader: no document type is
// used (a DOCTYPE that declares entities is refused, nothing is fetched,
// and an entity the file does not declare is an error, never a value with
// a gap), the predefined entities and character references are decoded,
// and an element may spread over several lines. A file that is not well-formed yields no work order
// and an error naming the file, line and column where the reader stopped.
//
// Two kinds of document arrive:
//   Disposizione      a disposition file: one work order for each
//                     <qty um="MTR"> inside a <fabricProd>, made when it
//                     is read, with what the file said before it;
//   AvvisoSpedizione  a despatch advice (one per delivery note): one work
//                     order for each <TAitem>, made at its end.
// The values an element gives hold until another element of its kind
// replaces them. In a despatch advice, what an item says is the item's own:
// at the end of a <TAitem> every value goes back to what it was when the
// item began, so the header's values (message id, delivery note, date,
// buyer) reach every order and nothing of one item leaks into the next.
//
// Which element fills which column (a work order's customer columns; the
// import frame adds the columns it takes from the form):
//   msgID                                KQ01_DISPOCLI and KQ01_ORDINE
//   art / description                    KQ01_ARTICOLO / KQ01_CLI_ARTIC
//   color / pattern                      KQ01_COLORE / KQ01_DISEGNO (first 20 characters)
//   percCompos fibre="CO" (text 98)      "CO98% " added to KQ01_COMPOSIZ; in a despatch
//                                        advice each <fabricCompos> starts it afresh, a
//                                        disposition file adds every one of its lines
//   qty um="MTR"                         KQ01_MT_CARICO
//   despatch advice only:
//   docID numberingOrg="CL"              KQ01_RD1 (the last one before the order: the
//                                        item's own reference)
//   added addType="LT"                   KQ01_RD2 (batch)
//   serialN numberingOrg="CL"            KQ01_RD3
//   legalName inside <buyer>             KQ01_FORNITORE (first 40 characters)
//   docID numberingOrg="CL" inside
//     <refDoc docType="DDT">             KQ01_BOLLAN
//   msgDate dateForm="D" (yyyy-mm-dd)    KQ01_BOLLAD (1 January 1900 when the document
//                                        has none; a date that is not one is an error)
//   pieceCutWidth / pieceWidth um="CMT"  KQ01_ALTEZZAUT / KQ01_ALTEZZA
//   pieceWeightM um="KGM"                KQ01_PESOMTL, and "w/w" in KQ01_PESMINMAX
//   (with several <piece> elements the last one's values stand)
//   disposition file only:
//   added numberingOrg="CL" addType="LT" KQ01_RD1
//   fabricWidth um="CMT" after the start
//     or end of <fabricCompos>, before
//     any other block or characteristic  KQ01_ALTEZZAUT
//   specValue um="CMT" after a <fabricCharText> "Altezza Totale" / "Peso Gr/Mtl Da" /
//                                        "Peso Gr/Mtl A": KQ01_ALTEZZA / weight / maximum
//                                        weight; "w/max" in KQ01_PESMINMAX
//   (KQ01_BOLLAN is the empty text; KQ01_BOLLAD, KQ01_FORNITORE, KQ01_RD2
//   and KQ01_RD3 are not written)
// Both kinds also write KQ01_TXT2 and KQ01_COMMITT as the empty text.
//
// Numbers: metres are a decimal number with a point ("250.75"); anything
// else, "250,75" and an empty quantity included, is an error, never 250 or
// 0. Widths and weights are such numbers rounded to a whole one (a half to
// the even neighbour: 135.5 gives 136, 134.5 gives 134); empty they are 0,
// negative or beyond 32 bits an error. A weight in KQ01_PESMINMAX has at
// least three digits ("095/095"); one of 1000 or more keeps all its digits.
// A text longer than its column (message id, article, ...) is an error
// naming the element, not a value cut short: only the cuts listed above are
// deliberate.
#include "platform/amount.h"
#include "platform/db/record.h"
#include "platform/records/lettura.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tz {

enum class TipoModaMl { Disposizione, AvvisoSpedizione };

// The kind a chosen file is read as: a disposition file when its name,
// upper-cased, contains "DISPOSIZIONE", otherwise a despatch advice.
TipoModaMl tipoModaMlDaNome(const QString &nomeFile);

struct OrdineModaMl {
    RecordValues colonne;   // the KQ01_SCHEDE columns the document fills
    Amount metri;           // the same as KQ01_MT_CARICO, for the log line
    int riga = 0;           // the line of the file that completed the order
    // Characters 32 to 36 of that line once the blanks (spaces, not tabs)
    // at both ends are taken off: what the log line shows after the number;
    // usually nothing, as a closing tag's line is short.
    QString testoLog;
};

struct LetturaModaMl {
    QList<OrdineModaMl> ordini;
    // Set when the document did not read; `ordini` is then empty.
    std::optional<records::ErroreLettura> errore;
    bool ok() const { return !errore.has_value(); }
    // The error as the user reads it (empty when there is none).
    QString messaggio() const;
};

// Reads a document's bytes; `file` names it in errors.
LetturaModaMl leggiModaMl(const QByteArray &contenuto, TipoModaMl tipo, const QString &file);
// Reads the file at `percorso` (errors name the file without its folder).
LetturaModaMl leggiFileModaMl(const QString &percorso, TipoModaMl tipo);

} // namespace tz
