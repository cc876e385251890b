#pragma once
// An existing .xlsx workbook used as its own template: open it, take a
// sheet, read its cells, rewrite chosen cells and save it again. Everything
// the program did not change stays as the workbook held it: every other
// entry of the file (styles, other sheets, pictures, the workbook's own
// settings) is copied byte for byte, and in the sheet that changed
// everything outside its cell data (columns, merged cells, page set-up) is
// kept as it stood, as is every cell and row the program did not touch.
//
// A cell written keeps its format (the style index of the cell); one the
// sheet did not hold takes the format its row gives the empty cells there,
// or else its column's, as the spreadsheet gives a cell typed into a
// formatted row or column. A text is written as an inline string, a number
// as a number. A cell emptied keeps
// its format and loses its value (and formula), as typing nothing into it
// would. A formula replaced leaves the workbook's calculation chain too
// (the one other entry that may then change; the whole chain goes when no
// formula of it is left), since Excel "repairs" a workbook whose chain
// names a cell without a formula.
//
// Cell formats: a cell given a background, a font size or bold gets a
// format of its own made from the one it had (number format, borders,
// alignment and the rest of its font kept), added to the workbook's styles
// once and shared by every cell that asks for the same; the styles part is
// then the one more entry a save rewrites. A cell holding a formula keeps
// it when only its format changes.
//
// Saving writes the whole file through platform/filewrite.h: a temporary
// file renamed over the target, so a failed save leaves the old workbook as
// it was. A legacy .xls (or any file that is not a zip package) is refused
// on opening with a message naming the file.
//
// Rows and columns count from 1, as the spreadsheet shows them.
//
// The files beside this one: workbook.cpp reads the package and its
// sheets, writes the sheets back and saves; formats.cpp gives cells their
// formats; cells.h, styles.h, xmltext.h and package.h are the pieces those
// two share (a sheet's cells, the styles part, the text of the XML parts,
// the zip package in memory).
#include <QColor>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace tz::workbook {

// "A1" <-> (1, 1); "XFD1048576" is the last cell. column 0 / row 0 when the
// reference does not read.
QString cellName(int row, int column);
QString columnName(int column);
bool parseCellName(const QString &name, int *row, int *column);

// The text as a cell written with it holds it: the characters a workbook
// cannot carry (the control characters but tab, line feed and carriage
// return) left out.
QString textAsCellHolds(const QString &text);

class Workbook;

class Sheet {
public:
    ~Sheet();
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    QString name() const { return m_name; }

    // The value of the cell: invalid for an empty cell, a QString for a
    // text (shared, inline or formula text), a double for a number, a bool
    // for a Boolean. An error value ("#N/A") reads as its text.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const { return value(row, column).toString(); }
    // The highest row holding a cell; 0 for an empty sheet.
    int lastRow() const;

    // A text as an inline string; the empty text empties the cell.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    // A QString as text, a number as number, invalid/null as empty.
    void setValue(int row, int column, const QVariant &value);
    void clear(int row, int column);
    // Every cell of the block emptied (their formats kept).
    void clearRange(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // The cell's format changed: a solid background of the colour, the font
    // size in points, bold or not. False (with the workbook's error()) when
    // the workbook has no styles to add a format to.
    bool setFill(int row, int column, const QColor &colour);
    bool setFontSize(int row, int column, double points);
    bool setBold(int row, int column, bool bold);
    // The cell's format as the workbook holds it: the colour of a solid
    // background (invalid for none), the font size (0 when the styles do
    // not say), bold.
    QColor fill(int row, int column) const;
    double fontSize(int row, int column) const;
    bool bold(int row, int column) const;

    bool modified() const { return m_modified; }

private:
    friend class Workbook;
    struct Format;
    bool restyle(int row, int column, const Format &change);
    QString styleOf(int row, int column) const;
    // The format of a cell the sheet does not hold: its row's, else its column's.
    QString inheritedStyle(int row, int column) const;
    // The other cells of shared formula `group`, whose first cell (at row,
    // column, with `formula`) is written over, made formulas of their own.
    void unshare(int group, int row, int column, const QString &formula);
    struct Cell;
    struct Row;
    Sheet() = default;
    bool load(const QString &xml, const QStringList &sharedStrings, QString *error);
    QString xml() const;
    Cell &cellFor(int row, int column);
    Cell *findCell(int row, int column) const;

    Workbook *m_book = nullptr;
    QString m_name;
    QString m_entry;
    QString m_source;       // the sheet part as read
    int m_dataStart = 0;    // the <sheetData> element within m_source
    int m_dataEnd = 0;
    QString m_dataOpen;     // its start tag, its end tag
    QString m_dataClose;
    QString m_prefix;       // namespace prefix of the cell elements ("" or "x:")
    QString m_trailing;     // what stood after the last row inside sheetData
    std::unique_ptr<QMap<int, Row>> m_rows;
    bool m_modified = false;
    QSet<QString> m_formulasRemoved; // cells whose formula a write replaced
    struct ColumnStyle {
        int first = 0, last = 0;
        QString style;
    };
    QList<ColumnStyle> m_columnStyles; // the <col> elements that carry a style
};

class Workbook {
public:
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // Reads the workbook file. nullptr with `error` when it cannot be read,
    // is a legacy .xls or is no workbook.
    static std::unique_ptr<Workbook> open(const QString &path, QString *error = nullptr);

    QString path() const { return m_path; }
    // The sheets' names in the workbook's order (the tabs as shown).
    QStringList sheetNames() const;
    // The sheet by position (0 is the first) or name (in any letter case,
    // as the spreadsheet program tells them apart); nullptr with error()
    // when it is missing or cannot be read.
    Sheet *sheet(int index);
    Sheet *sheet(const QString &name);

    // Writes the workbook back to its own file, or to another; the sheets
    // not changed and every other entry are copied unchanged. False with
    // `error`: the target file is then as it was.
    bool save(QString *error = nullptr);
    bool saveAs(const QString &path, QString *error = nullptr);

    QString error() const { return m_error; }

private:
    friend class Sheet;
    struct Styles;
    Workbook();
    Styles *styles();
    struct Entry {
        QString name;
        QByteArray data;
    };
    bool read(const QByteArray &file, QString *error);
    QByteArray entry(const QString &name) const;
    // The calculation chain without the cells whose formulas were replaced;
    // nullopt when it is left as it is, an empty array when it goes.
    std::optional<QByteArray> calcChainWithout(const QSet<QPair<QString, QString>> &removed) const;

    QString m_path;
    QByteArray m_file;                      // the package as read
    std::vector<Entry> m_entries;           // uncompressed, in package order
    QStringList m_sheetNames;
    QStringList m_sheetEntries;             // parallel to m_sheetNames
    QStringList m_sheetIds;                 // parallel: "sheetId"
    QString m_calcChain;                    // the calculation chain's entry, if any
    QString m_workbookRels;                 // the workbook's relationships entry
    QStringList m_sharedStrings;
    bool m_sharedRead = false;
    std::vector<std::unique_ptr<Sheet>> m_sheets; // loaded, parallel to names
    QString m_stylesPart;                   // the styles entry, if any
    std::unique_ptr<Styles> m_styles;       // read at the first format asked or read
    QString m_error;
};

} // namespace tz::workbook
