#pragma once
// The label layout file QzMagaEtic.ini in the program folder: one numbered
// layout per section "Etichetta"n, read by the label engines key by key.
//
// The file is parsed once with the settings-file rules (ProfileFile) and the
// parse is kept; it is parsed again only when the file's size or modification
// time has changed, so a value read here is always the one LeggiIni would
// return for the same key.
#include "platform/profilefile.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace tz::labels {

// ------------------------------------------------------------ numbers
// The number of a layout value, as the classic Val() reads it: an optional
// sign, digits with at most one "." and an optional exponent (E or D);
// blanks, tabs and line feeds are skipped wherever they stand ("1 000" =
// 1000); reading stops at the first other character, a decimal comma
// included ("1500,5" = 1500). "&H" and "&O" start a hexadecimal or octal
// whole number. An empty or non-numeric text gives 0.
double val(QStringView text);
// A number as a whole number (a Long): the nearest one, halves to the even
// neighbour; nullopt when it lies outside the Long range (an overflow).
std::optional<qint32> toLong(double v);
// val() then toLong(); 0 on overflow.
qint32 valLong(QStringView text);

// ------------------------------------------------------------ key names
enum class Lingua { Italiano = 0, Inglese = 1, Francese = 2, Tedesco = 3 };
// "", "i", "f", "t".
QString linguaSuffix(Lingua lingua);
// The section of layout n: "Etichetta" and n in decimal ("Etichetta-2").
QString layoutSectionName(int number);
// A numbered caption or box key: prefix and n in two digits (Label05).
QString numberedKey(const QString &prefix, int n);
// A numbered field's key: two digits below 100, three from 100
// (CampoP_XX05, CampoP_XX105).
QString fieldKey(const QString &prefix, int field);
// RipNCampo / RipDCampo: the field number without leading zeros (RipNCampo5).
QString repeatKey(const QString &prefix, int field);

// ------------------------------------------------------------ columns
// A caption line "Label"NN, cut by fixed columns of the text as read.
struct CaptionLine {
    double size = 0;   // characters 1-2
    bool bold = false; // character 3 is "B"
    qint32 x = 0;      // characters 4-8, whole number
    double y = 0;      // characters 10-14
    QString text;      // characters 16-215, trimmed
};
CaptionLine parseCaptionLine(const QString &line);

// A box line "BoxLn"NN, cut by fixed columns of the trimmed text.
struct BoxLine {
    double width = 0; // characters 1-2
    qint32 x1 = 0;    // characters 4-8, whole number
    double y1 = 0;    // characters 10-14
    double x2 = 0;    // characters 16-20
    double y2 = 0;    // characters 22-26
};
BoxLine parseBoxLine(const QString &line);

// ------------------------------------------------------------ the file
class LayoutSection;

class LayoutFile {
public:
    static QString fileName() { return QStringLiteral("QzMagaEtic.ini"); }

    // The file at this path (the program folder's file by default).
    explicit LayoutFile(QString path = {});

    // The shared file of the program folder, brought up to date.
    static LayoutFile &program();

    // Parses the file again when its size or modification time changed since
    // the last parse (or it appeared or went away). True when it parsed.
    bool refresh();
    // How many times the file was parsed.
    int parseCount() const { return m_parseCount; }
    // Why the file, which is there, could not be read at the last refresh();
    // empty when it was read or is not there.
    const QString &erroreLettura() const { return m_erroreLettura; }

    // The key's value as LeggiIni returns it (after refresh()).
    QString value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    // The key names of a section, case-folded.
    QStringList keys(const QString &section) const { return m_content.keys(section); }
    LayoutSection layout(int number) const;

    // [Generale] Numero: the highest layout number in use.
    int highestLayout() const;

private:
    QString m_path;
    bool m_fixedPath = false;
    QString m_parsedPath;
    bool m_parsed = false;
    bool m_exists = false;
    qint64 m_size = -1;
    QDateTime m_mtime;
    int m_parseCount = 0;
    QString m_erroreLettura;
    ProfileFile::Parsed m_content;
    // Values already read, by section and key as asked; emptied by a parse.
    mutable QHash<QString, QHash<QString, QString>> m_lookups;
    mutable QMutex m_lookupLock;
};

// One layout section, read through the parsed file.
class LayoutSection {
public:
    LayoutSection(const LayoutFile &file, int number)
        : m_file(&file)
        , m_section(layoutSectionName(number))
    {
    }
    const QString &sectionName() const { return m_section; }
    bool exists() const { return m_file->hasSection(m_section); }
    // The numbers of the fields the section places (a CampoP_XX or
    // CampoP_YY key), in ascending order: the fields worth looking at.
    QList<int> placedFields() const;
    // The numbers of the fields the section gives a repeat distance
    // (RipDCampo), in ascending order, placed or not.
    QList<int> repeatedFields() const;

    // The value as read; empty when missing.
    QString text(const QString &key) const { return m_file->value(m_section, key); }
    QString trimmed(const QString &key) const { return text(key).trimmed(); }
    double number(const QString &key) const { return val(text(key)); }
    qint32 whole(const QString &key) const { return valLong(text(key)); }
    // A switch word: exactly that text, case and blanks counting.
    bool is(const QString &key, const QString &word) const { return text(key) == word; }
    // Same, after trimming (the keys read "trimmed": POrient, ItFontLabel, ...).
    bool isTrimmed(const QString &key, const QString &word) const { return trimmed(key) == word; }
    // A key with language variants: the variant of the language when it is
    // not blank after trimming, else the plain key.
    QString languageText(const QString &key, Lingua lingua) const;

    // Caption c (1..51) and box b (1..11).
    QString captionLineText(int c, Lingua lingua) const
    {
        return languageText(numberedKey(QStringLiteral("Label"), c), lingua);
    }
    CaptionLine caption(int c, Lingua lingua) const { return parseCaptionLine(captionLineText(c, lingua)); }
    BoxLine box(int b) const { return parseBoxLine(text(numberedKey(QStringLiteral("BoxLn"), b))); }

    // Numbered-field keys.
    QString fieldText(const QString &prefix, int field) const { return text(fieldKey(prefix, field)); }
    double fieldNumber(const QString &prefix, int field) const { return number(fieldKey(prefix, field)); }
    double repeatNumber(const QString &prefix, int field) const { return number(repeatKey(prefix, field)); }
    // Whether the field is drawn at a place of the label: its x (a whole
    // number) or its y above 0. A field kept at 0 or less across and down
    // is switched off, whatever placedFields() lists.
    bool placesField(int field) const
    {
        return valLong(fieldText(QStringLiteral("CampoP_XX"), field)) > 0
               || fieldNumber(QStringLiteral("CampoP_YY"), field) > 0;
    }

private:
    const LayoutFile *m_file;
    QString m_section;
};

inline LayoutSection LayoutFile::layout(int number) const
{
    return LayoutSection(*this, number);
}

// The label layouts in use, for the norm editor's choice list: for n from 0
// to [Generale] Numero, each layout whose Nome is not blank, as n with zeros
// to three digits (the last three of a larger one), " - " and the name.
// `errore` says why the file, which is there, could not be read (nothing is
// listed then); it is emptied otherwise.
QStringList righeCartellini(QString *errore = nullptr);

// Hands righeCartellini() to the norm editor's choice dialog.
void registerLabelsArea();

} // namespace tz::labels
