// Every file the program writes goes through the house writer
// (platform/filewrite.h). This check reads the sources outside src/platform
// and lists each place that opens a file for writing another way: a
// QSaveFile, a QTemporaryFile, a QFile opened with a write mode, an output
// file stream, an fopen for writing. A place that truly needs another way says why in a
// comment "Not through ScritturaFile: <why>" on the line or in the few
// lines above it; the check accepts that and nothing else.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// How far above a write its reason may stand.
constexpr int kRigheMotivo = 8;

// The source with comments and string literals blanked out (line breaks
// kept, so line numbers stay), and the comment text of each line apart.
struct Sorgente {
    QStringList codice;     // strings blanked too
    QStringList conTesti;   // strings kept: the mode of an fopen is one
    QStringList commenti;
};

Sorgente separa(const QString &testo)
{
    Sorgente s;
    QString codice, conTesti, commento;
    enum { Codice, Riga, Blocco, Stringa, Carattere } stato = Codice;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        const QChar dopo = i + 1 < testo.size() ? testo[i + 1] : QChar();
        if (c == u'\n') {
            s.codice << codice;
            s.conTesti << conTesti;
            s.commenti << commento;
            codice.clear();
            conTesti.clear();
            commento.clear();
            if (stato == Riga)
                stato = Codice;
            continue;
        }
        switch (stato) {
        case Codice:
            if (c == u'/' && dopo == u'/') {
                stato = Riga;
                ++i;
            } else if (c == u'/' && dopo == u'*') {
                stato = Blocco;
                ++i;
            } else if (c == u'"') {
                stato = Stringa;
                codice += c;
                conTesti += c;
            } else if (c == u'\'' && !(i > 0 && testo[i - 1].isDigit() && dopo.isLetterOrNumber())) {
                // Not a digit separator (1'000).
                stato = Carattere;
                codice += c;
                conTesti += c;
            } else {
                codice += c;
                conTesti += c;
            }
            break;
        case Riga:
            commento += c;
            break;
        case Blocco:
            if (c == u'*' && dopo == u'/') {
                stato = Codice;
                ++i;
            } else {
                commento += c;
            }
            break;
        case Stringa:
        case Carattere:
            if (c == u'\\') {
                ++i;
                codice += u' ';
                conTesti += u' ';
            } else if (c == (stato == Stringa ? u'"' : u'\'')) {
                stato = Codice;
                codice += c;
                conTesti += c;
            } else {
                codice += u' ';
                conTesti += c;
            }
            break;
        }
    }
    s.codice << codice;
    s.conTesti << conTesti;
    s.commenti << commento;
    return s;
}

// Lines (1-based) of `testo` that open a file for writing with no reason given.
QList<int> scrittureSenzaMotivo(const QString &testo)
{
    static const QRegularExpression salvaFile(u"\\b(QSaveFile|QTemporaryFile)\\b"_s);
    static const QRegularExpression flusso(u"\\b(std::)?(ofstream|fstream|wofstream)\\b"_s);
    static const QRegularExpression fopen(u"\\bfopen\\s*\\([^;]*\"[^\"]*[wa+][^\"]*\""_s);
    static const QRegularExpression apre(u"([A-Za-z_]\\w*)\\s*(\\.|->)\\s*open\\s*\\(([^;]*)"_s);
    static const QRegularExpression modoScrittura(u"\\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b"_s);
    static const QRegularExpression buffer(u"\\bQBuffer\\s*[>*&]*\\s*([A-Za-z_]\\w*)"_s);
    static const QRegularExpression motivo(u"Not through ScritturaFile:\\s*\\S"_s,
                                           QRegularExpression::CaseInsensitiveOption);

    Sorgente s = separa(testo);
    // Naming a header writes nothing.
    for (QString &riga : s.codice)
        if (riga.trimmed().startsWith(u"#include"_s))
            riga.clear();
    const QString codice = s.codice.join(u'\n');
    const QString conTesti = s.conTesti.join(u'\n');
    // Memory, not files: the receivers declared as buffers.
    QSet<QString> buffers;
    for (auto it = buffer.globalMatch(codice); it.hasNext();)
        buffers.insert(it.next().captured(1));

    // The calls are looked for in the whole text: an open's mode may stand
    // on a line of its own below the call.
    QSet<int> righe;
    auto riga = [](const QString &t, qsizetype pos) { return int(t.left(pos).count(u'\n')); };
    for (const QRegularExpression *r : {&salvaFile, &flusso})
        for (auto it = r->globalMatch(codice); it.hasNext();)
            righe.insert(riga(codice, it.next().capturedStart()));
    for (auto it = fopen.globalMatch(conTesti); it.hasNext();)
        righe.insert(riga(conTesti, it.next().capturedStart()));
    for (auto it = apre.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(3).contains(modoScrittura) && !buffers.contains(m.captured(1)))
            righe.insert(riga(codice, m.capturedStart()));
    }

    QList<int> out;
    for (const int i : std::as_const(righe)) {
        bool spiegata = false;
        for (int j = std::max(0, i - kRigheMotivo); j <= i && !spiegata; ++j)
            spiegata = s.commenti[j].contains(motivo);
        if (!spiegata)
            out << i + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ScrittureProprie, WhatTheCheckFlags)
{
    struct Caso {
        const char *nome;
        const char *testo;
        QList<int> righe;
    } casi[] = {
        {"a QSaveFile", "QSaveFile f(p);\nf.open(QIODevice::WriteOnly);\n", {1, 2}},
        {"a temporary file", "#include <QTemporaryFile>\nQTemporaryFile t;\nt.open();\n", {2}},
        {"a QFile opened for writing", "QFile f(p);\nif (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))\n", {2}},
        {"a QFile appended to", "QFile f(p);\nf.open(QFile::Append);\n", {2}},
        {"a QFile through a pointer", "auto f = std::make_unique<QFile>(p);\nf->open(QIODevice::ReadWrite);\n", {2}},
        {"a QFile only read", "QFile f(p);\nf.open(QIODevice::ReadOnly);\n", {}},
        {"the mode on the line below", "QFile f(p);\nif (!f.open(\n        QIODevice::WriteOnly))\n", {2}},
        {"character literals before it", "if (c == u'\\'' || c == '\"')\n    f.open(QIODevice::Append);\n", {2}},
        {"a buffer in memory", "QBuffer buffer(&dati);\nbuffer.open(QIODevice::WriteOnly);\n", {}},
        {"an output stream", "std::ofstream out(p);\n", {1}},
        {"fopen for writing", "FILE *f = fopen(p, \"wb\");\n", {1}},
        {"fopen for appending", "FILE *f = std::fopen(p, \"a\");\n", {1}},
        {"fopen for reading", "FILE *f = fopen(p, \"rb\");\n", {}},
        {"named in a comment only", "// QSaveFile alone is not enough: f.open(QIODevice::WriteOnly)\n", {}},
        {"named in a string only", "msg(\"QSaveFile std::ofstream\");\n", {}},
        {"with its reason above",
         "// Not through ScritturaFile: the file is the lock.\nQFile f(p);\nf.open(QIODevice::NewOnly);\n", {}},
        {"with its reason in a block comment",
         "/* Not through ScritturaFile: appended in place. */\nQFile f(p);\nf.open(QIODevice::Append);\n", {}},
        {"a reason with nothing said", "// Not through ScritturaFile:\nQFile f(p);\nf.open(QIODevice::Append);\n", {3}},
        {"a reason too far above",
         "// Not through ScritturaFile: far away.\n\n\n\n\n\n\n\n\n\nQFile f(p);\nf.open(QIODevice::Append);\n", {12}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(scrittureSenzaMotivo(QString::fromUtf8(c.testo)), c.righe) << c.nome;
}

TEST(ScrittureProprie, NoSourceOutsideThePlatformWritesAFileItsOwnWay)
{
    const QDir radice(QStringLiteral(TZ_SOURCE_DIR));
    ASSERT_TRUE(radice.exists(u"platform/filewrite.h"_s)) << TZ_SOURCE_DIR;
    QStringList trovate;
    int lette = 0;
    QDirIterator it(radice.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        const QString relativo = radice.relativeFilePath(percorso);
        if (relativo.startsWith(u"platform/"_s))
            continue;
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
        ++lette;
        for (const int riga : scrittureSenzaMotivo(QString::fromUtf8(f.readAll())))
            trovate << u"src/%1:%2"_s.arg(relativo).arg(riga);
    }
    ASSERT_GT(lette, 0);
    trovate.sort();
    EXPECT_TRUE(trovate.isEmpty()) << "Files written other than through ScritturaFile (platform/filewrite.h), "
                                      "with no \"Not through ScritturaFile: <why>\" comment:\n"
                                   << trovate.join(u'\n').toStdString();
}

} // namespace
