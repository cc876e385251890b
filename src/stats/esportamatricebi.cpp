#include "esportamatricebi.h"

#include "core/dialoghicomuni.h"
#include "core/formattazione.h"
#include "core/apridocumento.h"
#include "core/frmztgrid.h"
#include "platform/programfolder.h"
#include "platform/records/records.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

const QString kEsportaTitolo = u"Esporta in Excel"_s;
const QString kLibroTitolo = u"QAX - Esporta in Excel"_s;
const QString kModello = u"MatriceBI.xlsx"_s;

// One record of `colonne` text fields, each closed by ";".
records::Formato esportaBIFormato(int colonne)
{
    records::Formato f;
    f.nome = u"riga della matrice"_s;
    f.separatore = u';';
    // A character the code page lacks is written "?" (as any ANSI text
    // file gets it) and reported, rather than losing the whole file.
    f.sostituisci = true;
    f.perFoglio = true;
    for (int c = 0; c < colonne; ++c) {
        records::Campo campo;
        campo.nome = u"colonna %1"_s.arg(c + 1);
        f.campi << campo;
    }
    return f;
}

QColor esportaBIColore(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The fill of a sheet cell: the heading row and the titles grey, the totals
// column light grey, else the cell's own colour when it has one above 0
// (black and the system colours, whose high bit is set, leave the
// template's fill alone).
std::optional<QColor> esportaBIFill(const GrigliaMatriceBI &g, int r, int c)
{
    if (r == 0 || c == 0)
        return QColor(128, 128, 128);
    if (c == 1)
        return QColor(180, 180, 180);
    const auto proprio = g.colore(r, c);
    if (proprio && int32_t(*proprio) > 0)
        return esportaBIColore(*proprio);
    return std::nullopt;
}

QString esportaBIAssoluto(const QString &percorso)
{
    const QFileInfo fi(percorso);
    const QString canonico = fi.canonicalFilePath();
    return canonico.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonico;
}

// Whether an export path is the template: its own file, or a name the
// template is looked up by (in the program folder, without regard to case):
// a workbook saved there would stand in for the template at the next export.
bool esportaBIeModello(const QString &percorso, const QString &modello)
{
    if (esportaBIAssoluto(percorso) == esportaBIAssoluto(modello))
        return true;
    const QFileInfo p(percorso), m(modello);
    return p.fileName().compare(m.fileName(), Qt::CaseInsensitive) == 0
           && esportaBIAssoluto(p.absolutePath()) == esportaBIAssoluto(m.absolutePath());
}

} // namespace

// ---- Text file -------------------------------------------------------------

bool scriviTestoMatriceBI(const GrigliaMatriceBI &griglia, const QString &percorso, QString *errore,
                          QStringList *sostituzioni)
{
    const records::Formato formato = esportaBIFormato(griglia.colonne());
    records::FileRecord file(percorso, records::FineRiga::CrLf);
    // What each row changed, in the order of the file: its line breaks here,
    // then what the record layer substituted (a ";", a character the code
    // page lacks), which it says itself.
    QStringList cambi;
    for (int r = 0; r < griglia.righe(); ++r) {
        const QString etichetta = u"riga %1"_s.arg(r);
        QList<DbValue> campi;
        campi.reserve(griglia.colonne());
        for (int c = 0; c < griglia.colonne(); ++c) {
            const QString testo = griglia.testo(r, c);
            const QString piano = AcapoInBlank(testo);
            if (piano != testo)
                cambi << u"%1: Record %2, campo %3: a capo in \"%4\" scritto come spazio"_s.arg(
                    etichetta, formato.nome, formato.campi.at(c).nome, piano.trimmed());
            campi << DbValue(piano);
        }
        const qsizetype prima = file.sostituzioni().size();
        if (!file.aggiungiInOrdine(formato, campi, etichetta))
            break;
        cambi << file.sostituzioni().mid(prima);
    }
    if (!file.salva()) {
        if (errore)
            *errore = file.errore();
        return false;
    }
    if (sostituzioni)
        *sostituzioni = cambi;
    return true;
}

bool esportaFileStatistiche(const ScriviFileStatisticheFn &scrivi, const QString &titoloErrore)
{
    const QString percorso = PromptService::current().saveFile(QString(), u"statistiche.csv"_s,
                                                                u"Excel (*.csv);;Tutti i file (*.*)"_s);
    if (percorso.isEmpty())
        return false;
    QString errore;
    QStringList sostituzioni;
    {
        Clessidra clessidra;
        errore = scrivi(percorso, &sostituzioni);
    }
    if (!errore.isEmpty()) {
        msgBox(u"File non creato: "_s + errore, Buttons::Ok, Icon::Critical, titoloErrore);
        return false;
    }
    QString testo = u"File creato"_s;
    if (!sostituzioni.isEmpty())
        testo += u"\n"_s + sostituzioni.join(u"\n"_s);
    msgBox(testo, Buttons::Ok);
    return true;
}

bool esportaTestoMatriceBI(const GrigliaMatriceBI &griglia)
{
    return esportaFileStatistiche(
        [&griglia](const QString &percorso, QStringList *sostituzioni) {
            QString errore;
            return scriviTestoMatriceBI(griglia, percorso, &errore, sostituzioni) ? QString() : errore;
        },
        kEsportaTitolo);
}

// ---- Workbook ----------------------------------------------------------------

QVector<int> righeLibroBI(RigheLibroBI scelta, int righe)
{
    QVector<int> out;
    switch (scelta) {
    case RigheLibroBI::Tutte:
        for (int r = 0; r < righe; ++r)
            out << r;
        return out;
    case RigheLibroBI::Semplificata:
        // "minuti globali" (20) stands right under "MT/gg lav." (30).
        out = {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 29, 30, 20, 35, 36, 41, 42, 43, 44};
        break;
    case RigheLibroBI::SemplificataOperatore:
        out = {0, 13, 14, 21, 28, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
        break;
    }
    out.removeIf([righe](int r) { return r >= righe; });
    return out;
}

QString nomeLibroBI(const QString &scelto)
{
    if (scelto.endsWith(u".xls"_s, Qt::CaseInsensitive))
        return scelto + u'x';
    return scelto;
}

QString modelloMatriceBI()
{
    return programFile(kModello);
}

QVariant valoreCellaBI(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return {};
    if (regional::readsAsNumber(t))
        if (const auto n = regional::parseNumber(t))
            return *n;
    return t;
}

bool scriviLibroMatriceBI(const GrigliaMatriceBI &griglia, RigheLibroBI scelta, const QString &modello,
                          const QString &percorso, QString *errore, QStringList *cambi)
{
    auto fallisce = [errore](const QString &e) {
        if (errore)
            *errore = e;
        return false;
    };
    if (!QFileInfo::exists(modello))
        return fallisce(u"Modello %1 non trovato"_s.arg(QDir::toNativeSeparators(modello)));
    if (esportaBIeModello(percorso, modello))
        return fallisce(u"Il modello %1 non può essere sovrascritto"_s.arg(QDir::toNativeSeparators(modello)));
    QString e;
    const auto libro = workbook::Workbook::open(modello, &e);
    if (!libro)
        return fallisce(e);
    workbook::Sheet *foglio = libro->sheet(0);
    if (!foglio)
        return fallisce(libro->error());
    const QVector<int> righe = righeLibroBI(scelta, griglia.righe());
    QStringList fatti;
    for (int i = 0; i < righe.size(); ++i) {
        const int r = righe[i];
        for (int c = 0; c < griglia.colonne(); ++c) {
            // The fill first, then the value, as each cell is written.
            if (const auto fill = esportaBIFill(griglia, r, c); fill && !foglio->setFill(i + 1, c + 1, *fill))
                return fallisce(libro->error());
            const QVariant valore = valoreCellaBI(griglia.testo(r, c));
            if (valore.typeId() == QMetaType::QString) {
                const QString tenuto = workbook::textAsCellHolds(valore.toString());
                if (tenuto != valore.toString())
                    fatti << u"cella %1: caratteri di controllo tolti, scritto \"%2\""_s.arg(
                        workbook::cellName(i + 1, c + 1), tenuto);
            }
            foglio->setValue(i + 1, c + 1, valore);
        }
    }
    if (!libro->saveAs(percorso, &e))
        return fallisce(e);
    if (cambi)
        *cambi = fatti;
    return true;
}

bool esportaLibroMatriceBI(const GrigliaMatriceBI &griglia, RigheLibroBI scelta)
{
    const QString scelto = PromptService::current().saveFile(
        QString(), u"Export.xlsx"_s, u"Formato Excel XLSX (*.xlsx);;Formato testo (*.txt)"_s);
    auto fallita = [](const QString &errore) {
        esportazioneNonRiuscita(errore, kLibroTitolo);
        return false;
    };
    if (scelto.isEmpty()) {
        // The whole matrix takes a cancel quietly; the short one has always
        // told it in its failure box, and the office reads that box as "no
        // file was made".
        if (scelta == RigheLibroBI::Tutte)
            return false;
        return fallita(u"È stato scelto Annulla."_s);
    }
    // A missing template is one failure of the export like the others: told
    // in its box, with no file written and a file of the chosen name kept.
    const QString modello = modelloMatriceBI();
    if (!QFileInfo::exists(modello))
        return fallita(u"modello %1 non trovato nella cartella del programma"_s.arg(kModello));
    const QString percorso = nomeLibroBI(scelto);
    if (esportaBIeModello(percorso, modello)) {
        msgBox(u"Il modello %1 non può essere sovrascritto: scegliere un altro nome."_s.arg(kModello), Buttons::Ok,
               Icon::Warning, kLibroTitolo);
        return false;
    }
    // The dialog asked about the name it gave; a name changed here is asked about again.
    if (percorso != scelto && QFileInfo::exists(percorso)
        && !askYesNo(u"Il file %1 esiste già. Sostituirlo?"_s.arg(QDir::toNativeSeparators(percorso)),
                     kLibroTitolo))
        return false;
    QString errore;
    QStringList cambi;
    bool ok;
    {
        Clessidra clessidra;
        ok = scriviLibroMatriceBI(griglia, scelta, modello, percorso, &errore, &cambi);
    }
    if (!ok)
        return fallita(errore);
    if (!cambi.isEmpty())
        msgBox(u"Documento salvato. Nel foglio:\n"_s + cambi.join(u"\n"_s), Buttons::Ok, Icon::None, kLibroTitolo);
    chiediAperturaDocumento(percorso);
    return true;
}

} // namespace tz::stats
