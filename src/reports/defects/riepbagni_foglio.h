#pragma once
// The workbook copy of the dye-bath summary: while the summary is formatted,
// one workbook for each colour group, copied from the template of the
// program folder ("REPORT7.xlsx", the English "REPORT7i.xlsx") and filled
// cell by cell: the colour's work-order data, a heading block for each
// grade, a row for each grouping of pieces, a total row for each dye lot and
// each grade, and the customer's totals, with grey backgrounds.
//
// Files: the base name without its extension, "-", a counter of the run of
// three digits at least and ".xlsx" ("Bagni-001.xlsx", "Bagni-002.xlsx",
// "Bagni-1000.xlsx"); a file of the same name is replaced. The files are
// written when the summary has run to its end, each through a temporary
// file renamed over the target: a run that stops part way writes none.
//
// A copy that cannot be made (no template, a template that is no workbook, a
// file that cannot be written) never stops the printed summary: the reason
// is kept and told once after the run. Rows and columns count from 1.
#include "platform/workbook/workbook.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace tz::reports::defects {

// A colour number of the spreadsheet's automation (blue in the high byte,
// red in the low one) as a colour.
QColor coloreDaNumero(quint32 numero);

// The three greys of the copy.
QColor grigioTitoloScelta();   // 8421504: the grade title row
QColor grigioIntestazione();   // 14737632: the grade heading cells, the dye-lot rows
QColor grigioTotali();         // 12632256: metres and "OK" headings, grade totals, customer block

// The texts of a copy, Italian or English.
struct TestiFoglioBagni {
    const char16_t *scelta;          // grade title, grade total with "scelta 0"
    const char16_t *lotto;
    const char16_t *origine;         // nothing written when empty
    const char16_t *controllo;
    const char16_t *metri;
    const char16_t *note;
    const char16_t *totScelta;
    const char16_t *totPezze;
    const char16_t *totBagno;
    const char16_t *bobina;
    const char16_t *ricevuti;
    const char16_t *riscontrati;
    const char16_t *differenza;
    const char16_t *richiesti;
    const char16_t *diffPerc;
    const char16_t *stabilita;
    const char16_t *trama;
    const char16_t *catena;
    const char16_t *noteCliente;
};
const TestiFoglioBagni &testiFoglioBagni(bool inglese);

// What a colour group's file starts with (the header cells).
struct TestataFoglioBagni {
    QString data;        // (2, 8) today, dd/mm/yyyy
    QString consegna;    // (3, 8), left out when `conConsegna` is false
    QString articolo;    // (5, 2)
    QString disegno;     // (5, 5)
    QString variante;    // (5, 8)
    QString destinatario; // (7, 2)
    QString fornitore;   // (7, 7)
    QString committente; // (8, 7), left out with the delivery date
    QString ordine;      // (9, 2)
    QString tipoControllo; // (9, 5)
    QString dispoC;      // (9, 8)
    QString altezza;     // (11, 2)
    QString peso;        // (11, 5)
    QString mano;        // (11, 8)
    bool conConsegna = true;
};

struct ClienteFoglioBagni {
    QString ricevuti, riscontrati, differenza, richiesti, percentuale;
    QString stabilita, trama, catena, note;
};

class CopiaBagni {
public:
    // The file name of the copy number `contatore` for the base name; empty
    // when the base name is too short (four characters or fewer). A base
    // without a folder lies in `cartella`.
    static QString nomeCopia(const QString &base, int contatore, const QString &cartella);

    // A new colour group: closes the file of the colour before, starts the
    // next one from the template of the folder. False when no copy is made
    // for this colour (the reason is kept for avvisi()).
    bool nuovoColore(const QString &base, const QString &cartella, bool inglese, const TestataFoglioBagni &t);
    bool attiva() const { return m_attiva; }
    int riga() const { return m_riga; }
    int contatore() const { return m_contatore; }
    QString file() const { return m_file; }

    // A grade's heading block; `scelta` as it is to be written.
    void intestazioneScelta(const QString &scelta, const QString &ok);
    // A grouping row; `bobine` the bobbin references, or nullptr for no first cell.
    void raggruppamento(const QString *bobine, const QString &metri, const QString &descrizione);
    void totaleBagno(const QString &bagno, const QString &metri);
    // `sceltaZero`: the first cell holds the grade title in the default font.
    void totaleScelta(const QString &scelta, bool sceltaZero, const QString &metri, const QString &pezze);
    void totaleCliente(const ClienteFoglioBagni &c);
    // Writes the files of the run, each colour's in turn, at its end: until
    // then nothing is on the disk, so a run that stops part way leaves no
    // copy (and the files an earlier run left under those names as they
    // were), where the colours before the stop passed for the summary.
    void chiudi();

    // What went wrong, each reason once, in the order met.
    QStringList avvisi() const { return m_avvisi; }

private:
    void testo(int riga, int colonna, const QString &t);
    void colore(int riga, int primaColonna, int ultimaColonna, const QColor &c);
    void avviso(const QString &testo);

    bool m_attiva = false;
    bool m_inglese = false;
    int m_contatore = 0;
    int m_riga = 0;
    QString m_file;
    std::unique_ptr<workbook::Workbook> m_libro;
    workbook::Sheet *m_foglio = nullptr;
    // The files of the colours already closed, with their names.
    std::vector<std::pair<QString, std::unique_ptr<workbook::Workbook>>> m_pronti;
    QStringList m_avvisi;
};

} // namespace tz::reports::defects
