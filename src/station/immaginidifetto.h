#pragma once
// Defect pictures: the still picture the operator takes of a defect at the
// station is stored as a bitmap file in the station's picture folder
// (zerirad.ini [Webcam] Percorso) and recorded in KQ31_immagini; its file
// name then goes with the defect (KQ03_JPG) when the piece is stored.
//
// The file is named by the id the database gives the new row ("125.bmp" for
// id 125), never by the last id read plus one: two stations saving at the
// same moment get two ids, so they can never write over each other's
// picture. The save is all or nothing:
//   1. the bitmap is written to a temporary file inside the picture folder
//      (before any lock is taken);
//   2. in one transaction the row is inserted, its id read back and
//      KQ31_jpg set to the name;
//   3. the temporary file is renamed to the name. A file already under it
//      is an orphan: the id is the open transaction's, no stored row has
//      it, so the file was left by a save cut short before its commit
//      (SQLite gives the id again after a rollback or a crash). It is
//      replaced, and never blocks the saves that get its id;
//   4. the transaction is committed.
// Any failure leaves neither row nor file (the temporary file is removed;
// a file renamed before a failed commit is removed again).
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

// KQ31_immagini into the schema registry and the capture window into the
// form registry, once.
void registerCatturaImmagini();

// The folder text of zerirad.ini [Webcam] Percorso, as file names are put
// after it: the text unchanged ("\" read as a folder separator), so
// "/srv/foto/" gives "/srv/foto/125.bmp" and "/srv/foto" gives
// "/srv/foto125.bmp", as every reader of the pictures composes them. A
// relative or empty text is taken in the program folder. nullopt, with
// `errore` saying why, when zerirad.ini stands but cannot be read: the
// folder is then not known, and the program folder, where an empty text
// puts the pictures, is not it.
std::optional<QString> cartellaImmagini(QString *errore = nullptr);

struct ImmagineSalvata {
    bool ok = false;
    QString nome;          // "125.bmp": the entry of the station's picture list
    QString percorso;      // the file written
    std::optional<int64_t> id;
    QString errore;        // why nothing was saved, for the operator
};

// Saves `immagine` as a defect picture with the folder prefix `cartella`
// (see cartellaImmagini) on the database `connessione`. Shows nothing: the
// caller tells the operator about a failure.
ImmagineSalvata salvaImmagineDifetto(const QString &connessione, const QImage &immagine,
                                     const QString &cartella);

// The capture window's save: `immagine` into the station's picture folder
// (cartellaImmagini); nothing saved, and the reason said, when that folder
// is not known.
ImmagineSalvata salvaImmagineStazione(const QString &connessione, const QImage &immagine);

// Writes `immagine` as a bitmap to `percorso` through a temporary file in
// the same folder renamed over it, so a reader never sees half a picture
// (the snapshot file, a file the operator chose). False when it could not.
bool scriviBitmap(const QImage &immagine, const QString &percorso);

} // namespace tz
