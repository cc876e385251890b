#pragma once
// The manual-pieces form's logic apart from its window: the piece grid
// (heading row 0, pieces from row 1: progressive, customer piece, metres,
// weight, dye bath), the customer-name look-up in the accounting package,
// and the packing list's lines and document.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

namespace tz::semplificate {

class GrigliaPezze {
public:
    static constexpr int Colonne = 5;
    // "Genera pezze" makes at most this many rows.
    static constexpr int MaxPezze = 9999;

    // The heading row and one empty piece row.
    GrigliaPezze();

    static QStringList intestazioni();

    // Rows, the heading included.
    int righe() const { return int(m_righe.size()); }
    QString cella(int riga, int colonna) const;
    void impostaCella(int riga, int colonna, const QString &testo);
    // The grid to n rows (at least the heading): rows beyond are dropped,
    // new ones empty.
    void impostaRighe(int n);

    enum class EsitoGenera {
        Invariata, // Cancel, or an answer that is not a whole number from 0
        Generata,
        Limitata,  // more than MaxPezze asked: MaxPezze made
    };
    // "Genera pezze" with the answer to "Quante pezze vuoi generare": rows 1
    // to N numbered 1 to N, keeping their other columns; the rest dropped.
    EsitoGenera genera(const std::optional<QString> &risposta);
    // "Elimina Ultima": the last row goes, unless only the heading is left.
    bool eliminaUltima();
    // Some piece row holds typed text (a progressive counts only when it is
    // not the row's generated number): the form would drop it on closing,
    // since it keeps it nowhere else.
    bool digitata() const;

    // Where the editor goes after Enter on a cell: the next column, or
    // column 1 of the next row (the progressive is passed over); on the last
    // row it stays on that row.
    static std::pair<int, int> cellaSuccessiva(int riga, int colonna, int righe);

private:
    QList<QStringList> m_righe;
};

// The packing list's lines (90 characters: bath, label number, customer
// piece, metres, weight, bath) for every piece row, ordered as the list box
// keeps them: alphabetically without regard to case, rows that compare
// equal in grid order.
QStringList righePackingList(const GrigliaPezze &griglia, const QString &dispo);
void ordinaListaPL(QStringList &righe);

// The customer-name look-up of a typed code ("00123" looks up 123, text
// that is no number 0). `letto` false with `errore` when the database could
// not be read; `nome` unset when no customer has the code; a Null name
// reads as empty. The name is cut to 30 characters. The form shows the
// name only while it is the code's: no customer, or no reading, shows none.
struct EsitoNomeCliente {
    bool letto = false;
    std::optional<QString> nome;
    QString errore;
};
EsitoNomeCliente cercaNomeCliente(const QString &connessione, int16_t ditta, const QString &codiceDigitato);

// PREVIEW.rtf in the program folder.
QString percorsoAnteprima();
// The document's text saved as rich text under `percorso` (written whole
// under a temporary name); false with the reason when it cannot be.
bool salvaDocumentoPL(const QString &testo, const QString &percorso, QString *errore);

} // namespace tz::semplificate
