/*
 * Keeps two ordered registries, one of row writers and one of file writers, and runs each in
 * ascending key order, whatever order the parts registered in. Registration must come before the
 * matching write call, which runs just what is there by then. The insert and update helpers drop
 * columns the schema registry doesn't declare, so a writer may name columns of areas that are
 * absent.
 */
#include "demoparti.h"

#include "platform/db/schema.h"

#include <QDir>
#include <map>

namespace tz::demo {

namespace {

std::map<TurnoRighe, RigheDemo> &righe()
{
    // Built on first call, so registering during static initialisation works too.
    static std::map<TurnoRighe, RigheDemo> parti;
    return parti;
}

struct ParteFile {
    FileDemo scrivi;
    QString cosa;
};

std::map<TurnoFile, ParteFile> &file()
{
    static std::map<TurnoFile, ParteFile> parti;
    return parti;
}

} // namespace

void registraRighe(TurnoRighe turno, RigheDemo scrivi)
{
    // The first registration of a turn wins; a later one with the same turn is ignored.
    righe().try_emplace(turno, std::move(scrivi));
}

void registraFile(TurnoFile turno, FileDemo scrivi, const QString &cosa)
{
    file().try_emplace(turno, ParteFile{std::move(scrivi), cosa});
}

void scriviRigheRegistrate(Transaction &tx, const QString &yy, int &global)
{
    // The counter goes by reference, so each part continues from where the previous one left it.
    for (const auto &[turno, scrivi] : righe())
        scrivi(tx, yy, global);
}

bool scriviFileRegistrati(const QDir &cartella, QString *cosa)
{
    for (const auto &[turno, parte] : file())
        if (!parte.scrivi(cartella)) {
            // Set only on failure; files written by earlier turns stay in place.
            if (cosa)
                *cosa = parte.cosa;
            return false;
        }
    return true;
}

RecordResult inserisci(Transaction &tx, const QString &tabella, const RecordValues &riga)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t)
        return {};
    RecordValues dichiarate;
    for (const auto &colonna : riga)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    return RecordWriter(tabella).insert(tx, dichiarate);
}

void aggiornaDemo(Transaction &tx, const QString &tabella, const RecordValues &valori, const QString &where,
                  const Params &params)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t)
        return;
    RecordValues dichiarate;
    for (const auto &colonna : valori)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    // With no declared column left there is nothing to set, so no update runs.
    if (!dichiarate.isEmpty())
        RecordWriter(tabella).update(tx, dichiarate, where, params);
}

bool tabellaDemo(const QString &tabella, const QString &colonna)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    return t && (colonna.isEmpty() || t->column(colonna));
}

Amount importo(const char *testo)
{
    return *Amount::fromDecimalString(QString::fromLatin1(testo));
}

} // namespace tz::demo
