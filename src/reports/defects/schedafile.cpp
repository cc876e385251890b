/*
 * Collects the data file in memory and writes it in one go. The adding methods shape each text to
 * its column width and queue the values with a pointer to the layout of their line type. salva()
 * then writes the head block, the queued rows in the order they were added and one closing empty
 * line. A work order must therefore be added before its pieces, and a piece before its defects.
 * salva() leaves the queue untouched.
 */
#include "schedafile.h"

#include "core/formattazione.h"

using namespace Qt::StringLiterals;

namespace tz::reports {

namespace {

constexpr int kLarghezzaD[] = {40, 20, 10, 12, 40, 40, 40, 20, 20, 20, 20, 100};
constexpr int kLarghezzaP[] = {10, 10, 20, 10, 5, 40, 5, 5, 20, 20, 20, 20, 20, 10, 10, 10, 10, 10, 20};
constexpr int kLarghezzaF[] = {5, 10, 60, 20, 20, 20};

// The values arrive already shaped to their widths: the fields take them
// as they are. A ";" inside a value would add a field for the reader, so
// it becomes a blank (and a character Windows-1252 lacks a "?").
records::Formato schedaFormato(const QString &nome, const QString &tipo, int campi)
{
    records::Formato f;
    f.nome = nome;
    f.separatore = u';';
    f.sostituisci = true;
    if (!tipo.isEmpty()) {
        records::Campo c;
        c.nome = u"Tipo"_s;
        c.costante = tipo;
        f.campi.append(c);
    }
    for (int i = 1; i <= campi; ++i) {
        records::Campo c;
        c.nome = QString::number(i);
        // The last field stays open, so no ";" ends the line: with campi = 6, fields 1 to 5 are
        // closed and 6 is not.
        c.chiusoDaSeparatore = i < campi;
        f.campi.append(c);
    }
    return f;
}

const records::Formato &formatoTesto()
{
    // Star lines, credit and date lines, the title: one free text.
    static const records::Formato f = [] {
        records::Formato t = schedaFormato(u"Testata"_s, {}, 1);
        t.sostituisci = false; // an unclosed last field keeps its ";"
        return t;
    }();
    return f;
}
// These statics live until the program ends, so the format pointers kept in m_righe stay valid
// however long the rows are held.
const records::Formato &formatoD()
{
    static const records::Formato f = schedaFormato(u"Disposizione"_s, u"D"_s, 12);
    return f;
}
const records::Formato &formatoP()
{
    static const records::Formato f = schedaFormato(u"Pezza"_s, u"P"_s, 20);
    return f;
}
const records::Formato &formatoF()
{
    static const records::Formato f = schedaFormato(u"Difetto"_s, u"F"_s, 6);
    return f;
}

records::Valori valoriTesto(const QString &testo)
{
    return {{u"1"_s, DbValue(testo)}};
}

const QString kStelle = QString(114, u'*');

} // namespace

void FileDifetti::aggiungiDisposizione(const QString &titolo, const QStringList &campi)
{
    m_righe.push_back({&formatoTesto(), valoriTesto(kStelle)});
    m_righe.push_back({&formatoTesto(), valoriTesto(u"*"_s + titolo)});
    records::Valori v;
    // value(i) gives an empty string past the end of the list, so a short list still yields all
    // twelve fields.
    for (int i = 0; i < 12; ++i)
        v.insert(QString::number(i + 1), DbValue(CampoFissoPulito(campi.value(i), kLarghezzaD[i])));
    m_righe.push_back({&formatoD(), v});
}

void FileDifetti::aggiungiPezza(const QStringList &campi)
{
    records::Valori v;
    for (int i = 0; i < 19; ++i)
        v.insert(QString::number(i + 1), DbValue(CampoFissoPulito(campi.value(i), kLarghezzaP[i])));
    // The comment is cut at 500 characters and then loses its padding: it ends the line and needs
    // no fixed width.
    v.insert(u"20"_s, DbValue(CampoFissoPulito(campi.value(19), 500).trimmed()));
    m_righe.push_back({&formatoP(), v});
}

void FileDifetti::aggiungiDifetto(const QStringList &campi)
{
    records::Valori v;
    for (int i = 0; i < 6; ++i)
        v.insert(QString::number(i + 1), DbValue(CampoFisso(campi.value(i), kLarghezzaF[i])));
    m_righe.push_back({&formatoF(), v});
}

bool FileDifetti::salva(const QString &percorso, const QString &piedeStampa, const QDateTime &quando,
                        QString *errore) const
{
    records::FileRecord file(percorso, records::FineRiga::CrLf);
    const QString testa[] = {kStelle, u"* "_s + piedeStampa,
                             u"* Data della stampa: "_s + quando.toString(u"dd/MM/yyyy"_s) + u" ore: "_s
                                 + quando.toString(u"hh:mm:ss"_s),
                             kStelle};
    // The && chain stops at the first failure: no later line is added and file.salva() is not
    // reached.
    bool ok = true;
    for (const QString &t : testa)
        ok = ok && file.aggiungi(formatoTesto(), valoriTesto(t));
    for (const Riga &r : m_righe)
        ok = ok && file.aggiungi(*r.formato, r.valori);
    // The body ends with one more line end: an empty last line.
    ok = ok && file.aggiungi(formatoTesto(), valoriTesto(QString())) && file.salva();
    if (!ok && errore)
        *errore = file.errore();
    return ok;
}

} // namespace tz::reports
