// Every file the program writes goes through the house writer
// (platform/filewrite.h). This check reads the sources outside src/platform
// and lists each place that writes a file another way: a QSaveFile, a
// QTemporaryFile (or a name given to either by using or typedef), a QFile
// opened with any mode that is not read-only (a mode in a variable
// included, a QFile made and opened in one expression), QFile::copy and
// std::filesystem's copies, an output file stream (basic_ forms too), an
// fopen or freopen for writing (a mode in a variable included), a POSIX open
// for writing, a QPdfWriter, QImageWriter or QTextDocumentWriter or a
// QImage/QPixmap saved to a file rather than to a buffer (a picture made in
// the same expression, scaled() or grab(), too), a printer sent to a file, a
// QSettings written (however it was made), a libxlsxwriter workbook, a zip
// archive opened for anything but reading, a shell command (system, popen),
// a database copied with VACUUM INTO or made by ATTACH. A place that truly needs another way
// says why in a comment "Not through ScritturaFile: <why>" on the line or in
// the few lines above it; that comment covers its own write (the first
// below it, and the later lines in reach that name the same object) and
// nothing else.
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

// Whether the quote at `i` opens a raw string literal (R"delim(...)delim",
// with an optional u8, u, U or L in front); `chiusura` then gets what ends
// it, `inizio` the first character of its content.
bool grezza(const QString &testo, qsizetype i, QString *chiusura, qsizetype *inizio)
{
    if (i == 0 || testo[i - 1] != u'R')
        return false;
    qsizetype p = i - 2;
    while (p >= 0 && (testo[p] == u'u' || testo[p] == u'U' || testo[p] == u'L' || testo[p] == u'8'))
        --p;
    if (p >= 0 && (testo[p].isLetterOrNumber() || testo[p] == u'_'))
        return false; // an identifier ending in R
    const qsizetype aperta = testo.indexOf(u'(', i + 1);
    if (aperta < 0 || aperta - i - 1 > 16)
        return false;
    *chiusura = u')' + testo.mid(i + 1, aperta - i - 1) + u'"';
    *inizio = aperta + 1;
    return true;
}

Sorgente separa(const QString &testo)
{
    Sorgente s;
    QString codice, conTesti, commento;
    enum { Codice, Riga, Blocco, Stringa, Carattere, Grezza } stato = Codice;
    QString chiusura; // of a raw string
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
            } else if (qsizetype inizio = 0; c == u'"' && grezza(testo, i, &chiusura, &inizio)) {
                // A raw string: no escapes, and a quote inside does not end it.
                stato = Grezza;
                for (qsizetype k = i; k < inizio; ++k) {
                    codice += testo[k];
                    conTesti += testo[k];
                }
                i = inizio - 1;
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
        case Grezza:
            if (QStringView(testo).sliced(i).startsWith(chiusura)) {
                codice += chiusura;
                conTesti += chiusura;
                i += chiusura.size() - 1;
                stato = Codice;
            } else {
                codice += u' ';
                conTesti += c;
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

// One place that writes: its line (from 0) and the object it writes
// through, when it names one.
struct Scrittura {
    int riga;
    QString nome;
};

// Lines (1-based) of `testo` that write a file with no reason given.
QList<int> scrittureSenzaMotivo(const QString &testo)
{
    auto re = [](const char16_t *p) { return QRegularExpression(QString::fromUtf16(p)); };
    // A file object made: declared by name, or made on the heap or as a
    // temporary (a type named in a declaration alone makes nothing).
    static const QRegularExpression salvaFile =
        re(u"\\b(?:QSaveFile|QTemporaryFile)\\s+([A-Za-z_]\\w*)\\s*[({;]|(?:\\bnew\\s+|\\bmake_(?:unique|shared)\\s*<\\s*)"
           u"(?:QSaveFile|QTemporaryFile)\\b|\\b(?:QSaveFile|QTemporaryFile)\\s*[({]");
    static const QRegularExpression flusso =
        re(u"\\b(?:std::)?(?:basic_)?w?o?fstream\\b(?:\\s*<[^<>;]*>)?(?:\\s*[*&]*\\s*([A-Za-z_]\\w*))?");
    // The arguments of an fopen or a freopen, up to the end of the statement.
    static const QRegularExpression fopen = re(u"(?<![\\w.>])(?:std::|::)?f(?:re)?open\\s*\\(([^;]*)");
    static const QRegularExpression apre = re(u"([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*open\\s*\\(([^;]*)");
    static const QRegularExpression soloLettura = re(u"\\bReadOnly\\b");
    static const QRegularExpression modoScrittura = re(u"\\b(?:WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b");
    static const QRegularExpression dichiarato = re(
        u"\\b(QBuffer|QFile|QImage|QPixmap|QPicture|QSettings|QImageWriter|QTextDocumentWriter)\\b\\s*[>*&]*\\s*"
        u"([A-Za-z_]\\w*)\\s*[({=;,)]");
    // An object made on the heap and held by a name of no stated type.
    static const QRegularExpression fattoAlVolo =
        re(u"([A-Za-z_]\\w*)\\s*[={]\\s*(?:new\\s+|std::make_(?:unique|shared)\\s*<\\s*)(QBuffer|QFile|QImage|QPixmap|"
           u"QPicture|QSettings|QImageWriter|QTextDocumentWriter)\\b");
    // A file made and opened in one expression.
    static const QRegularExpression apertoAlVolo = re(u"\\bQFile\\s*[({][^;]*?[)}]\\s*(?:\\.|->)\\s*open\\s*\\(([^;]*)");
    // A name given to a type that writes files.
    static const QRegularExpression alias =
        re(u"\\busing\\s+([A-Za-z_]\\w*)\\s*=\\s*([A-Za-z_:][\\w:]*)\\s*;|\\btypedef\\s+([A-Za-z_:][\\w:]*)\\s+"
           u"([A-Za-z_]\\w*)\\s*;");
    static const QRegularExpression copiaFs = re(
        u"(?<![\\w.>])(?:std::)?(?:filesystem|fs)::copy(?:_file|_symlink)?\\s*\\(|(?<![\\w.>:])copy_file\\s*\\(");
    static const QRegularExpression scrittore = re(u"([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*setFileName\\s*\\(");
    // A picture made in the expression that saves it (img.scaled(...).save(p),
    // grab().save(p)): onto a name unless a device is handed.
    static const QRegularExpression salvaAlVolo = re(u"\\)\\s*(?:\\.|->)\\s*save\\s*\\(\\s*(?!&|\\))");
    static const QRegularExpression zip = re(u"\\bzip_open\\s*\\(([^;]*)");
    static const QRegularExpression copia = re(u"\\bQFile::copy\\s*\\(");
    static const QRegularExpression copiaDi = re(u"([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*copy\\s*\\(");
    static const QRegularExpression pdf = re(u"\\b(?:QPdfWriter|QImageWriter|QTextDocumentWriter)\\b\\s*>?\\s*(?:([A-Za-z_]\\w*)\\s*)?"
                                             u"[({]\\s*(&?)\\s*([A-Za-z_]\\w*)?(\\s*\\))?");
    static const QRegularExpression suFile = re(u"\\bsetOutputFileName\\s*\\(\\s*[^\\s)]");
    static const QRegularExpression salva = re(u"([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*save\\s*\\(\\s*&?\\s*([A-Za-z_]\\w*)?");
    static const QRegularExpression impostazione =
        re(u"([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*(?:setValue|remove|clear|sync|beginWriteArray)\\s*\\(");
    static const QRegularExpression impostazioneAlVolo = re(u"\\bQSettings\\s*\\([^;]*\\)\\s*\\.\\s*setValue\\s*\\(");
    static const QRegularExpression xlsx = re(u"\\bworkbook_new(?:_opt)?\\s*\\(");
    static const QRegularExpression posix =
        re(u"(?<![\\w.>])(?:::)?(?:open|openat)\\s*\\([^;]*\\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\\b");
    static const QRegularExpression crea = re(u"(?<![\\w.>])(?:::)?creat\\s*\\(");
    // std::system, ::system or system, not a member named so (QLocale::system()).
    static const QRegularExpression comando =
        re(u"(?:\\bstd::|(?<![\\w.>:])::|(?<![\\w.>:]))(?:system|popen)\\s*\\(");
    static const QRegularExpression vacuum(u"\\bVACUUM\\s+INTO\\b|\\bATTACH\\s+(?:DATABASE\\b|['?:])"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression motivo(u"Not through ScritturaFile:\\s*\\S"_s,
                                           QRegularExpression::CaseInsensitiveOption);

    Sorgente s = separa(testo);
    // Naming a header writes nothing.
    for (QString &riga : s.codice)
        if (riga.trimmed().startsWith(u"#include"_s))
            riga.clear();
    QString codice = s.codice.join(u'\n');
    QString conTesti = s.conTesti.join(u'\n');
    // A type under another name is that type: the other name is read as it.
    static const QStringList scriventi = {u"QSaveFile"_s, u"QTemporaryFile"_s, u"QFile"_s, u"QSettings"_s,
                                          u"QImageWriter"_s, u"QTextDocumentWriter"_s, u"QPdfWriter"_s,
                                          u"ofstream"_s, u"fstream"_s, u"wofstream"_s};
    for (auto it = alias.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1).isEmpty() ? m.captured(4) : m.captured(1);
        QString tipo = m.captured(1).isEmpty() ? m.captured(3) : m.captured(2);
        if (tipo.startsWith(u"std::"_s))
            tipo = tipo.mid(5);
        if (!scriventi.contains(tipo) || nome == tipo)
            continue;
        const QRegularExpression uso(u"\\b"_s + QRegularExpression::escape(nome) + u"\\b"_s);
        codice.replace(uso, tipo);
        conTesti.replace(uso, tipo);
    }
    // The objects declared by type (parameters included): memory
    // (buffers), files, pictures, settings.
    QHash<QString, QSet<QString>> perTipo;
    for (auto it = dichiarato.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        perTipo[m.captured(1)].insert(m.captured(2));
    }
    for (auto it = fattoAlVolo.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        perTipo[m.captured(2)].insert(m.captured(1));
    }
    const QSet<QString> &buffers = perTipo[u"QBuffer"_s];
    const QSet<QString> &files = perTipo[u"QFile"_s];
    const QSet<QString> immagini = perTipo[u"QImage"_s] + perTipo[u"QPixmap"_s] + perTipo[u"QPicture"_s];
    const QSet<QString> &settings = perTipo[u"QSettings"_s];
    const QSet<QString> scrittori = perTipo[u"QImageWriter"_s] + perTipo[u"QTextDocumentWriter"_s];

    // The calls are looked for in the whole text: an open's mode may stand
    // on a line of its own below the call.
    QList<Scrittura> trovate;
    auto riga = [](const QString &t, qsizetype pos) { return int(t.left(pos).count(u'\n')); };
    auto aggiungi = [&](const QString &t, const QRegularExpressionMatch &m, const QString &nome = {}) {
        trovate.append({riga(t, m.capturedStart()), nome});
    };
    for (const QRegularExpression *r : {&salvaFile, &flusso})
        for (auto it = r->globalMatch(codice); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            aggiungi(codice, m, m.captured(1));
        }
    for (auto it = vacuum.globalMatch(conTesti); it.hasNext();)
        aggiungi(conTesti, it.next());
    // An fopen's mode is its second argument: written out with w, a or +,
    // or held in a variable (a mode that is no literal may be any).
    for (auto it = fopen.globalMatch(conTesti); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString a = m.captured(1);
        int livello = 0;
        bool inTesto = false;
        qsizetype virgola = -1, fine = a.size();
        for (qsizetype k = 0; k < a.size(); ++k) {
            const QChar c = a[k];
            if (inTesto) {
                inTesto = c != u'"';
                continue;
            }
            if (c == u'"')
                inTesto = true;
            else if (c == u'(')
                ++livello;
            else if (c == u')' && livello-- == 0) {
                fine = k;
                break;
            } else if (c == u',' && livello == 0) {
                if (virgola >= 0) {
                    fine = k; // freopen's stream follows
                    break;
                }
                virgola = k;
            }
        }
        const QString modo = virgola < 0 ? QString() : a.mid(virgola + 1, fine - virgola - 1).trimmed();
        static const QRegularExpression letterale(u"^(?:u8|u|U|L)?\"([^\"]*)\"$"_s);
        const QRegularExpressionMatch l = letterale.match(modo);
        if (!l.hasMatch() || l.captured(1).contains(QRegularExpression(u"[wa+]"_s)))
            aggiungi(conTesti, m);
    }
    for (const QRegularExpression *r :
         {&copia, &suFile, &impostazioneAlVolo, &xlsx, &posix, &crea, &comando, &copiaFs, &salvaAlVolo})
        for (auto it = r->globalMatch(codice); it.hasNext();)
            aggiungi(codice, it.next());
    // A zip archive not opened read-only is written when it is closed.
    for (auto it = zip.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).contains(u"ZIP_RDONLY"_s))
            aggiungi(codice, m);
    }
    for (auto it = apertoAlVolo.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString argomenti = m.captured(1).trimmed();
        if (argomenti.contains(modoScrittura) || (!argomenti.startsWith(u')') && !argomenti.contains(soloLettura)))
            aggiungi(codice, m);
    }
    for (auto it = scrittore.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (scrittori.contains(m.captured(1)))
            aggiungi(codice, m, m.captured(1));
    }
    for (auto it = apre.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString argomenti = m.captured(2).trimmed();
        // Any mode but read-only, written out or held in a variable.
        const bool scrive = argomenti.contains(modoScrittura)
                            || (!argomenti.startsWith(u')') && !argomenti.contains(soloLettura));
        if (scrive && !buffers.contains(m.captured(1)))
            aggiungi(codice, m, m.captured(1));
    }
    for (auto it = copiaDi.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (files.contains(m.captured(1)))
            aggiungi(codice, m, m.captured(1));
    }
    // Drawn or saved into a buffer is memory; onto a name it is a file.
    // A writer made without a device (QImageWriter w;) is caught where its
    // file name is set.
    for (auto it = pdf.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool senzaNulla = m.captured(3).isEmpty() && !m.captured(4).isEmpty();
        if (!buffers.contains(m.captured(3)) && !senzaNulla)
            aggiungi(codice, m, m.captured(1));
    }
    for (auto it = salva.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (immagini.contains(m.captured(1)) && !buffers.contains(m.captured(2)))
            aggiungi(codice, m, m.captured(1));
    }
    for (auto it = impostazione.globalMatch(codice); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (settings.contains(m.captured(1)))
            aggiungi(codice, m, m.captured(1));
    }
    std::sort(trovate.begin(), trovate.end(), [](const Scrittura &a, const Scrittura &b) { return a.riga < b.riga; });

    // Each reason covers the first write at or below its line within reach,
    // and the later ones in reach that name the same object.
    QSet<int> spiegate; // indexes into trovate
    for (int e = 0; e < s.commenti.size(); ++e) {
        if (!s.commenti[e].contains(motivo))
            continue;
        qsizetype prima = -1;
        for (qsizetype k = 0; k < trovate.size(); ++k) {
            const Scrittura &w = trovate[k];
            if (w.riga < e || w.riga > e + kRigheMotivo)
                continue;
            if (prima < 0) {
                prima = k;
                spiegate.insert(int(k));
            } else if (!w.nome.isEmpty() && w.nome == trovate[prima].nome) {
                spiegate.insert(int(k));
            }
        }
    }
    QList<int> out;
    for (qsizetype k = 0; k < trovate.size(); ++k)
        if (!spiegate.contains(int(k)) && !out.contains(trovate[k].riga + 1))
            out << trovate[k].riga + 1;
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
        {"a mode in a variable", "const auto modo = QIODevice::WriteOnly;\nQFile f(p);\nf.open(modo);\n", {3}},
        {"a mode read from elsewhere", "QFile f(p);\nif (!f.open(modoDi(p)))\n", {2}},
        {"a device opened without arguments", "QSqlDatabase db;\ndb.open();\n", {}},
        {"QFile::copy", "QFile::copy(sorgente, destinazione);\n", {1}},
        {"a QFile copied", "QFile f(sorgente);\nf.copy(destinazione);\n", {2}},
        {"an image copied, not saved", "QImage img(p);\nconst QImage parte = img.copy(r);\n", {}},
        {"a QPdfWriter on a file", "QPdfWriter writer(percorso);\n", {1}},
        {"a QPdfWriter made on the heap", "auto w = std::make_unique<QPdfWriter>(percorso);\n", {1}},
        {"a QPdfWriter into a buffer", "QBuffer buffer(&dati);\nbuffer.open(QIODevice::WriteOnly);\nQPdfWriter writer(&buffer);\n",
         {}},
        {"a printer sent to a file", "QPrinter printer;\nprinter.setOutputFileName(percorso);\n", {2}},
        {"an image saved to a file", "QImage image(w, h, QImage::Format_RGB32);\nimage.save(percorso, \"PNG\");\n", {2}},
        {"an image handed in, saved to a file", "bool f(const QImage &img, const QString &p)\n{\n    return img.save(p);\n",
         {3}},
        {"a pixmap saved to a file", "QPixmap pm = grab();\npm.save(percorso);\n", {2}},
        {"an image saved into a buffer",
         "QImage image(w, h, QImage::Format_RGB32);\nQBuffer b(&png);\nimage.save(&b, \"PNG\");\n", {}},
        {"a workbook saved (the house's own)", "wb->save(&errore);\n", {}},
        {"QSettings written", "QSettings s(percorso, QSettings::IniFormat);\ns.setValue(chiave, valore);\n", {2}},
        {"QSettings made and written at once", "QSettings(percorso, QSettings::IniFormat).setValue(k, v);\n", {1}},
        {"QSettings only read", "QSettings s(percorso, QSettings::IniFormat);\nconst auto v = s.value(chiave);\n", {}},
        {"a libxlsxwriter workbook", "lxw_workbook *wb = workbook_new(nome.constData());\n", {1}},
        {"POSIX open for writing", "const int fd = ::open(p, O_WRONLY | O_CREAT, 0644);\n", {1}},
        {"POSIX open, flags below", "int fd = open(p,\n              O_RDWR);\n", {1}},
        {"POSIX open for reading", "const int fd = ::open(p, O_RDONLY);\n", {}},
        {"a shell command", "std::system(comando.constData());\n", {1}},
        {"a member named system", "const QLocale l = QLocale::system();\n", {}},
        {"a file type named in a declaration only", "std::unique_ptr<QTemporaryFile> scrivi(const QImage &i);\n", {}},
        {"a shell command through a pipe", "FILE *p = popen(comando, \"r\");\n", {1}},
        {"a database copied", "q.exec(u\"VACUUM INTO ?\"_s, {percorso});\n", {1}},
        {"VACUUM alone", "q.exec(u\"VACUUM\"_s);\n", {}},
        {"a raw string with a quote before a write",
         "const auto x = uR\"(<a href=\"x\">)\"_s;\nQFile f(p);\nf.open(QIODevice::WriteOnly);\n", {3}},
        {"a raw string with a delimiter", "auto t = R\"--(\")\" QSaveFile)--\";\nstd::ofstream o(p);\n", {2}},
        {"one reason, two writes",
         "// Not through ScritturaFile: the lock file.\nQFile f(p);\nf.open(QIODevice::NewOnly);\nQFile g(q);\n"
         "g.open(QIODevice::WriteOnly);\n",
         {5}},
        // Forms a first version of the check let through.
        {"a QFile made and opened at once", "QFile(p).open(QIODevice::WriteOnly);\n", {1}},
        {"a QFile made and read at once", "const QByteArray b = QFile(p).open(QIODevice::ReadOnly);\n", {}},
        {"a basic_ofstream", "std::basic_ofstream<char> out(p);\n", {1}},
        {"a wide fstream", "std::wfstream out(p);\n", {1}},
        {"freopen", "freopen(p, \"w\", stdout);\n", {1}},
        {"freopen for reading", "std::freopen(p, \"r\", stdin);\n", {}},
        {"fopen with the mode in a variable", "FILE *f = fopen(p, modo);\n", {1}},
        {"fopen, a literal path, mode in a variable", "FILE *f = fopen(\"dati.txt\", modo);\n", {1}},
        {"fopen with the mode on the next line", "FILE *f = fopen(nomeDi(p, 2),\n              \"ab\");\n", {1}},
        {"a QImageWriter on a file", "QImageWriter w(percorso, \"png\");\nw.write(img);\n", {1}},
        {"a QImageWriter given its name later", "QImageWriter w;\nw.setFileName(percorso);\nw.write(img);\n", {2}},
        {"a QImageWriter into a buffer", "QBuffer b(&png);\nQImageWriter w(&b, \"png\");\n", {}},
        {"a QTextDocumentWriter", "QTextDocumentWriter w(percorso);\nw.write(&doc);\n", {1}},
        {"a scaled image saved", "img.scaled(100, 100).save(percorso);\n", {1}},
        {"a widget's picture saved", "grab().save(percorso, \"PNG\");\n", {1}},
        {"a scaled image saved into a buffer", "img.scaled(100, 100).save(&b, \"PNG\");\n", {}},
        {"QSettings made on the heap, then written",
         "auto s = std::make_unique<QSettings>(percorso, QSettings::IniFormat);\ns->setValue(k, v);\n", {2}},
        {"QSettings made with braces, then written", "QSettings s{percorso, QSettings::IniFormat};\ns.setValue(k, v);\n",
         {2}},
        {"a zip archive created", "zip_t *z = zip_open(nome, ZIP_CREATE | ZIP_TRUNCATE, &errore);\n", {1}},
        {"a zip archive opened to change", "zip_t *z = zip_open(nome, flags, &errore);\n", {1}},
        {"a zip archive only read", "zip_t *z = zip_open(nome, ZIP_RDONLY, &errore);\n", {}},
        {"std::filesystem::copy_file", "std::filesystem::copy_file(da, a);\n", {1}},
        {"fs::copy", "fs::copy(da, a, fs::copy_options::overwrite_existing);\n", {1}},
        {"an alias of QSaveFile", "using Salvataggio = QSaveFile;\nSalvataggio f(p);\n", {2}},
        {"a typedef of QFile", "typedef QFile File;\nFile f(p);\nf.open(QIODevice::WriteOnly);\n", {3}},
        {"a database attached", "q.exec(u\"ATTACH DATABASE ? AS copia\"_s, {percorso});\n", {1}},
        {"a database attached by name", "q.exec(u\"attach 'copia.db' as c\"_s);\n", {1}},
        {"attach in a message", "msg(u\"Attach the file\"_s);\n", {}},
        {"one reason, its own object on two lines",
         "// Not through ScritturaFile: a spool file.\nQTemporaryFile t;\nt.setAutoRemove(false);\n"
         "t.open(QIODevice::ReadWrite);\n",
         {}},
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
