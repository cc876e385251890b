#pragma once
// Texts in the customer's language for labels, reports, delivery notes and
// customer files: comment codes written into a piece's comment, the defect
// descriptions of a piece, the delivery-note notes of the work orders of a
// delivery note, the extra references of a grade and dye bath, and the unit
// placeholders of a label text.
//
// Language numbers: 1 English, 2 French, 3 German, 4 Spanish; 0 and every
// other value Italian. The routines that read the database show nothing and
// give the empty text (or an empty description) when it cannot be read.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <optional>

#include <QString>

namespace tz {

// Every "*" followed by a three-character comment code becomes the comment's
// text in the language (trimmed) and one blank; a code without text leaves
// the blank alone. Every other character stays; the result is not trimmed.
QString DescrizioneCommento(const QString &testo, int lingua, const QString &connection = {});
// The comment of a piece with its codes spelled out, as KQ02_COMMENTO2
// keeps it: in the first language, an empty text rather than Null, and cut
// to what the column holds. A short comment whose codes spell out long is
// still stored with its piece (the spelled-out text is a copy; the comment
// itself is kept whole in KQ02_COMMENTO). nullopt, with `errore`, when a
// comment cannot be read: stored without its text, the copy would be wrong.
std::optional<QString> commentoSpiegatoPezza(const QString &commento, const QString &connection = {},
                                             QString *errore = nullptr);
// The same, with twelve measuring remarks whose Italian text is fixed in every language.
QString DescrizioneCommentoEsteso(const QString &testo, int lingua, const QString &connection = {});
// The same two, for what goes into a file: nullopt, with `errore`, when a
// comment cannot be read, where the forms above would leave its text out.
std::optional<QString> DescrizioneCommentoLetta(const QString &testo, int lingua, const QString &connection,
                                                QString *errore);
std::optional<QString> DescrizioneCommentoEstesoLetta(const QString &testo, int lingua, const QString &connection,
                                                      QString *errore);

// The text without its parenthesised parts: "(" starts a dropped part and
// the first ")" ends it (parentheses do not nest). The second argument is ignored.
QString TogliParentesi(const QString &testo, const QString &ignorato = {});

// The distinct descriptions of the defects of size P, M, G or "+" of a piece
// (its global number), ordered, joined by "; ". A code without a row in the
// defect table gives an empty entry, which comes first. A piece without a
// global number (0) has none.
QString DifettiDesc(int lingua, Amount numeroPezza, const QString &connection = {});
// The same, std::nullopt (with `errore`) when the defects cannot be read,
// where the forms here would describe the piece as without defects.
std::optional<QString> DifettiDescLetta(int lingua, Amount numeroPezza, const QString &connection, QString *errore);
QString DifettiDescIt(Amount numeroPezza, const QString &connection = {});
QString DifettiDescI(Amount numeroPezza, const QString &connection = {});
QString DifettiDescF(Amount numeroPezza, const QString &connection = {});
QString DifettiDescT(Amount numeroPezza, const QString &connection = {});
QString DifettiDescS(Amount numeroPezza, const QString &connection = {});

// The distinct delivery-note notes (KQ01_RIFDDT) of the work orders whose
// pieces left on the delivery note of that number and year, joined by ", ",
// in the order of their work orders.
QString NoteDdt(const QString &numero, const QString &anno, const QString &connection = {});
// The same, std::nullopt when the read fails (the database's text in
// `errore`); a number or year that is not a number names no note: empty.
std::optional<QString> NoteDdtChecked(const QString &numero, const QString &anno, const QString &connection = {},
                                      QString *errore = nullptr);

// The distinct KQ01_RD1 references of the work orders of the pieces of that
// grade and dye bath that meet the report's own selection `filtro` (" WHERE"
// followed by conditions), joined by ", ", in the order of their work orders.
QString ListaRd1(const QString &filtro, const QString &scelta, const QString &bagno, const QString &connection = {});
// The same on the report's own data source: `da` its FROM clause (joins
// included), `condizione` its selection without the WHERE, whose values
// travel bound (`parametri`, one for each "?", in order); std::nullopt when
// the read fails.
std::optional<QString> ListaRd1Checked(const QString &da, const QString &condizione, const Params &parametri,
                                       const QString &scelta, const QString &bagno, const QString &connection = {});

// The first unit placeholder of the text replaced: "[UML]" by "Yds" when the
// flag is exactly "Y" (else "Mt"), or "[UMP]" by "Lbs" when it is exactly "L"
// (else "Kg"). The third argument is ignored.
QString UnitaMisuraCliente(const QString &testo, const QString &flag, const QString &ignorato = {});

} // namespace tz
