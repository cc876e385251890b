#pragma once
// The one loader of customers' files: the bytes of a file become numbered
// lines, each kept as bytes so that record fields are cut by byte position
// (records/lettura.h) and decoded from Windows-1252 only then.
//
// Three profiles:
//   Testo  a carriage return or a line feed ends a line, and the other one
//          of the pair right after it belongs to the same line end (CR LF
//          and LF CR are one line end each); bytes 177 to 255 are dropped
//          from the line, as the lists of customers' files have always
//          been read (fields are placed by the positions that result);
//   Xml    as Testo, each line then trimmed of blanks at both ends;
//   SoloCr only a carriage return ends a line and a line feed is ignored
//          wherever it stands; no byte is dropped and nothing is trimmed.
//          A file with no carriage return at all is a line-feed file: its
//          line feeds end its lines.
// In every profile a last line that no line end follows is a line like the
// others; a line end at the very end of the file opens no further line. A
// Ctrl-Z (26) as the file's very last byte, the end-of-file mark of old DOS
// files, stays at the end of the last line, which says so (fineDos): the
// check of control characters (records/lettura.h) lets it pass.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace tz::records {

enum class ProfiloCaricamento { Testo, Xml, SoloCr };

struct RigaCaricata {
    int numero = 0;        // from 1, in file order
    QByteArray testo;      // the line without its line end
    // The file's last line, ending with the Ctrl-Z that ends the file.
    bool fineDos = false;
    // The row number as the import lists show it: seven digits ("0000001").
    QString numeroTesto() const;
    // The line decoded from Windows-1252.
    QString decodificata() const;
};

// The lines of a file's content by the profile.
QList<RigaCaricata> dividiRighe(QByteArrayView contenuto, ProfiloCaricamento profilo);

// The lines of the file; nullopt with `errore` naming the file when it
// cannot be read.
std::optional<QList<RigaCaricata>> caricaFile(const QString &percorso, ProfiloCaricamento profilo,
                                              QString *errore = nullptr);

} // namespace tz::records
