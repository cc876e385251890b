#pragma once
// Texts from the data into a device's command language. Every job the
// program composes for a printer or an encoder (ZPL labels and RFID tags,
// the selvedge printers, the encoders' input file) passes each text from
// the data through here, so that an article, a composition, a dye bath or
// a piece number is only ever printed, never read as a command: a "^" or
// "~" that would open a ZPL command, a CR that ends a Zanasi message, an
// ETX that closes a VJ frame.
//
// Where the language has an escape the text is escaped and always goes
// out (ZPL field data, through ^FH hex escapes). Where it has none, or
// where the data must reach a tag or a barcode byte for byte, a text with
// such a character is refused: the job is not sent, and the message names
// the field and the character. Every job goes out in Windows-1252, so a
// character that code page lacks (a Greek letter, an emoji) is refused in
// every language, never printed as "?". Nothing is dropped or changed
// silently.
#include <QString>
#include <optional>

namespace tz::devices {

enum class Linguaggio {
    // Printed text of a ZPL field, after "^FH\": the ZPL prefixes ^ and ~,
    // the escape \ itself and every control character (CR and LF included)
    // become \hh, their byte. Characters past ASCII stay as they are: the
    // job goes out in Windows-1252 like the label's texts; refused only for
    // a character that code page lacks.
    ZplTesto,
    // ZPL field data written into an RFID tag or a barcode: printable ASCII
    // without ^ ~ \ , or refused.
    ZplDato,
    // Product text of the VJ printer, inside STX ... ETX with LF between
    // items: no control character, or refused.
    StampanteVJ,
    // Text of a Zanasi message ("^N4^", "|G020|" are its commands, CR ends
    // it): no control character, no ^ and no |, or refused.
    Zanasi,
    // A value between the double quotes of an encoder program's input line
    // (rfid.txt): no control character and no ", or refused.
    FileEncoder,
};

// The text as the language carries it, or nullopt when it holds a
// character the language would read as a command and cannot escape;
// `errore` then says which, naming `campo` (the field as the user knows
// it, "Articolo", "Bagno"...).
std::optional<QString> codificaTesto(Linguaggio linguaggio, const QString &testo, const QString &campo,
                                     QString *errore = nullptr);

// A whole ZPL printed field: "^FH\^FD", the text escaped (ZplTesto), "^FS";
// nullopt, `errore` naming `campo`, as codificaTesto refuses.
std::optional<QString> campoZpl(const QString &testo, const QString &campo, QString *errore = nullptr);

} // namespace tz::devices
