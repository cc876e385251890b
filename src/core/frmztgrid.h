#pragma once
// The grid dialog: the rows of any query in a resizable grid with their
// count, exported as a word-processor document (an HTML table in a .doc
// file) or as semicolon-separated text for a spreadsheet, and, when the
// caller asks for it, the guarded deletion of the current row.
//
// Exports escape what would change the file's meaning: every value of the
// document is HTML-escaped, and a spreadsheet value that would run as a
// formula (beginning with =, +, -, @) is written so that it stays text.
// Deleting removes the one row shown, read with its row identity, never
// every row that holds the same values.
#include "platform/dbvalue.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QPushButton;
class QTableView;
class QToolButton;

namespace tz {

class ControlloDati;
class ModelloGriglia;

enum class FormatoEsportazione { Doc, Csv };

// The lines of the two export files (without the line end).
QString testoHtml(const QString &text);
QString rigaDocIntestazione(const QStringList &captions);
QString rigaDocDati(const QStringList &celle);
// A value as the spreadsheet file holds it: trimmed, CR, LF and ";" as
// blanks, then a text between double quotes, its quotes doubled, with an
// apostrophe inside when it would run as a formula (the one rule of
// platform/cellafoglio.h); a figure and the empty text stay bare. The
// captions of the first line are quoted the same way.
QString cellaCsv(const QString &text);
QString rigaCsvIntestazione(const QStringList &captions);
QString rigaCsvDati(const QStringList &celle);
// The file bytes of a line in the workstation's code page, CR LF after it.
// In the document, characters the code page lacks become character references.
QByteArray bytesRiga(const QString &line, FormatoEsportazione formato);

// Writes the export of the query's rows (columns named `nascosta` left out)
// to the file. False with the error's description when it fails; what was
// written so far stays in the file.
bool scriviEsportazione(const QString &connection, const QString &sql, const Params &params,
                        const QStringList &captions, const QString &nascosta, FormatoEsportazione formato,
                        const QString &path, QString *errore);

// The one table whose rows a query shows one for one (a plain SELECT of
// columns from one table, no DISTINCT, grouping, joins or functions in the
// column list), or nullopt. `qualificatore` is the alias or table name that
// names its rows in the query, `posFrom` where the FROM clause starts.
struct TabellaRighe {
    QString tabella;
    QString qualificatore;
    qsizetype posFrom = 0;
};
std::optional<TabellaRighe> tabellaDiRighe(const QString &query);

// What the delete button of a grid may remove besides a row still shown as
// it stands: `vincolo`, when given, a condition on the table's row (its
// columns, no placeholders), checked again under the row's lock once the
// user has answered; a row that does not meet it stays, and `rifiuto` is
// what the user is told.
struct EliminazioneGriglia {
    QString vincolo;
    QString rifiuto;
};

class frmZTgrid : public QDialog {
    Q_OBJECT
public:
    explicit frmZTgrid(QWidget *parent = nullptr);

    // Shows the query's rows; blocks unless pModoEscl is exactly "NON
    // ESCLUSIVO". `conElimina` shows the delete button for this call.
    // `pParametri`: the values of the query's "?" placeholders (a work
    // order's number, a customer's code), always bound, never spliced in.
    static void Apri(const QString &pCaption, const QString &pQuery, const QString &pModoEscl,
                     bool conElimina = false, const Params &pParametri = {},
                     const EliminazioneGriglia &eliminazione = {});

    // Apri without the showing.
    void carica(const QString &pCaption, const QString &pQuery, bool conElimina = false,
                const Params &pParametri = {}, const EliminazioneGriglia &eliminazione = {});
    // cmdDEL: two questions, then the current row goes.
    void elimina();
    // cmdEsportaDOC / cmdEsportaXLS.
    void esporta(FormatoEsportazione formato);

    ModelloGriglia *modello() const { return m_modello; }
    QString captionDati() const;
    bool eliminabile() const { return m_righe.has_value() && m_conIdentita; }

    QToolButton *cmdMenuBar[6] = {};
    ControlloDati *ctlADO = nullptr;
    QToolButton *cmdEsportaXLS = nullptr;
    QToolButton *cmdEsportaDOC = nullptr;
    QPushButton *cmdDEL = nullptr;
    QTableView *DataGrid1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    bool esegui();
    // Deletes grid row `riga` when the table still holds it as the grid
    // shows it and it meets the grid's condition (`*rifiutata` set when it
    // does not).
    bool eliminaRigaMostrata(const QString &conn, int riga, bool *rifiutata);
    ModelloGriglia *m_modello = nullptr;
    QString m_query;
    Params m_parametri;
    std::optional<TabellaRighe> m_righe;
    EliminazioneGriglia m_eliminazione;
    bool m_conIdentita = false;
    bool m_letto = false; // whether the last run of the query was read
};

// Seams for tests and code under test: the dialog's showing, and the
// opening of a saved document with the program associated with its type.
using MostraGrigliaFn = std::function<void(const QString &pCaption, const QString &pQuery, const QString &pModoEscl,
                                           bool conElimina, const Params &pParametri)>;
void impostaMostraGriglia(MostraGrigliaFn fn);

} // namespace tz
