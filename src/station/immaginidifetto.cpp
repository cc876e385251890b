#include "immaginidifetto.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace tz {

void registerFrmCapture(); // frmcapture.cpp

namespace {

void immaginiDichiaraTabelle()
{
    TableDef t{u"KQ31_immagini"_s, u"station"_s, {}, {}};
    t.columns = {
        identityCol(u"KQ31_ID"_s, u"id given by the database; names the picture file"_s),
        textCol(u"KQ31_jpg"_s, 255, u"file name of the picture in the picture folder, e.g. 125.bmp"_s),
    };
    SchemaRegistry::instance().addTable(t);
}

// A bitmap written into a temporary file beside `cartella`'s files; the
// file is removed with the object unless it was renamed.
// Not through ScritturaFile: the picture must be on the disk before its row
// is written, and its name (the row's id) is known only inside that
// transaction; the file is renamed to it once the row has committed.
std::unique_ptr<QTemporaryFile> immaginiScriviTemporaneo(const QImage &immagine, const QString &cartellaFile,
                                                         QString *errore)
{
    auto tmp = std::make_unique<QTemporaryFile>(cartellaFile + u"/.tarnozt-XXXXXX.tmp"_s);
    if (!tmp->open()) {
        *errore = u"Impossibile scrivere nella cartella delle immagini %1 (%2)."_s.arg(
            QDir::toNativeSeparators(cartellaFile), tmp->errorString());
        return nullptr;
    }
    // Not through ScritturaFile: into the temporary file above, for the reason
    // given there.
    if (!immagine.save(tmp.get(), "BMP") || !tmp->flush()) {
        *errore = u"Impossibile scrivere l'immagine nella cartella %1 (%2)."_s.arg(
            QDir::toNativeSeparators(cartellaFile), tmp->errorString());
        return nullptr;
    }
    tmp->close();
    return tmp;
}

} // namespace

void registerCatturaImmagini()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    immaginiDichiaraTabelle();
    registerFrmCapture();
}

std::optional<QString> cartellaImmagini(QString *errore)
{
    bool illeggibile = false;
    QString testo = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Webcam"_s, u"Percorso"_s);
    if (illeggibile) {
        if (errore)
            *errore = u"Impossibile leggere le impostazioni da %1: la cartella delle immagini non è nota e l'immagine non "
                       u"è stata salvata."_s.arg(
                QDir::toNativeSeparators(resolveIniPath(pathZeriradIni())));
        return std::nullopt;
    }
    testo.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(testo))
        return testo;
    return programFolder() + u'/' + testo;
}

ImmagineSalvata salvaImmagineStazione(const QString &connessione, const QImage &immagine)
{
    ImmagineSalvata out;
    const std::optional<QString> cartella = cartellaImmagini(&out.errore);
    if (!cartella)
        return out;
    return salvaImmagineDifetto(connessione, immagine, *cartella);
}

bool scriviBitmap(const QImage &immagine, const QString &percorso)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return immagine.save(&buffer, "BMP") && scriviFile(percorso, bytes);
}

ImmagineSalvata salvaImmagineDifetto(const QString &connessione, const QImage &immagine, const QString &cartella)
{
    ImmagineSalvata out;
    if (immagine.isNull()) {
        out.errore = u"Nessuna immagine da salvare."_s;
        return out;
    }
    // The folder of the files: the prefix may end with a part of a name.
    const QString cartellaFile = QFileInfo(cartella + u"0.bmp"_s).absolutePath();
    if (!QFileInfo(cartellaFile).isDir()) {
        out.errore = u"La cartella delle immagini %1 non esiste."_s.arg(QDir::toNativeSeparators(cartellaFile));
        return out;
    }
    // The picture is on disk before the row's lock is taken.
    auto tmp = immaginiScriviTemporaneo(immagine, cartellaFile, &out.errore);
    if (!tmp)
        return out;

    const RecordWriter immagini(u"KQ31_immagini"_s);
    Transaction tx(connessione);
    const RecordResult r = immagini.insert(tx, {});
    if (!r.ok || !r.id) {
        tx.rollback();
        out.errore = u"Errore nel salvataggio dell'immagine (%1)."_s.arg(r.ok ? tx.lastError() : r.error);
        return out;
    }
    const QString nome = QString::number(*r.id) + u".bmp"_s;
    const QString percorso = cartella + nome;
    const RecordResult u = immagini.update(tx, {{u"KQ31_jpg"_s, nome}}, u"KQ31_ID = ?"_s, {*r.id});
    if (!u.ok || u.rowsAffected != 1) {
        tx.rollback();
        out.errore = u"Errore nel salvataggio dell'immagine (%1)."_s.arg(u.ok ? tx.lastError() : u.error);
        return out;
    }
    // The id is ours while the transaction is open and no stored row has
    // it, so a file already under its name belongs to no picture of the
    // database: it is what a save cut short before its commit left behind
    // (SQLite hands the id out again after a rollback or a crash). It gives
    // way to this picture rather than block every save that gets its id.
    if (QFileInfo::exists(percorso) && !QFile::remove(percorso)) {
        tx.rollback();
        out.errore = u"Il file %1, lasciato da un salvataggio non concluso, non può essere sostituito: "
                     u"l'immagine non è stata salvata."_s.arg(QDir::toNativeSeparators(percorso));
        return out;
    }
    if (!tmp->rename(percorso)) {
        tx.rollback();
        out.errore = u"Impossibile scrivere il file %1 (%2)."_s.arg(QDir::toNativeSeparators(percorso),
                                                                   tmp->errorString());
        return out;
    }
    tmp->setAutoRemove(false);
    if (!tx.commit()) {
        QFile::remove(percorso);
        out.errore = u"Errore nel salvataggio dell'immagine (%1)."_s.arg(tx.lastError());
        return out;
    }
    out.ok = true;
    out.nome = nome;
    out.percorso = percorso;
    out.id = r.id;
    return out;
}

} // namespace tz
