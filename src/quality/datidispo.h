#pragma once
// Small figures of one work order, one piece or one norm: metres and defect
// counts by key, points by dye bath, test counts for invoicing, a piece with
// its work order for the shop-floor lists, the defect counts printed on a
// label, the grade in the norm's notation, the delivery notes still to invoice.
// They show nothing; a failure gives a neutral result (0, empty text, the
// record filled so far).
#include "core/convert.h" // haNumeroGlobale
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

namespace draw {
class Canvas;
}

// One figure of a work order by key (upper-cased and trimmed):
// "MT2_TESS", "MT2_STAMP", "MT2_FIN" (defects of nature T, S, F on grade-2
// pieces), "MT3_..." (grades 3 and 5), "METRIVISITATI", "METRIVISITATI1",
// "METRIVISITATI2", "METRIVISITATI35", "RNL", "METRICONSEGNATI",
// "METRICONSEGNATILAVO", "METRICONSEGNATI1", "...2", "...3", "...9". Unworked
// returns (progressives 8000 to 8999) count only where the key says so. Any
// other key is 0, without a query. Its pieces are found also where an
// importer left a blank after the code (on the work order or the pieces);
// of a work order kept under both spellings, only those of the spelling
// given (codiceDellaChiave: a code typed is trimmed and names the one
// without the blank), as condizioneSpellingDellaDispo takes them.
// std::nullopt when its query fails: no caller shows or writes a 0 it
// could not read.
std::optional<Amount> MetriDispoLetto(const QString &dispo, const QString &chiave, const QString &connection = {});

// "b." dye bath ": " sum of the points "; " for each dye bath of the work order
// (no figure for a bath whose pieces hold no points). `dispo` is the work
// order as its row stores it (codiceDellaChiave); its pieces are found as
// condizionePezzeDellaDispo finds them.
// `letti`, when given, says false when the points could not be read (the
// text is then empty, as for a work order without pieces).
QString PuntiPerBagno(const QString &dispo, const QString &connection = {}, bool *letti = nullptr);

// Filled results of the fabric tests of a work order, by kind of test.
struct ContaProve {
    int32_t totale = 0;
    int32_t lavaggio = 0;
    int32_t stiro = 0;
    int32_t hoffman = 0;
    int32_t spray = 0;
    int32_t sfregamento = 0;
    int32_t solidita = 0;
    int32_t secco = 0;
    bool operator==(const ContaProve &) const = default;
};
// `saltaPrimo` not 0: the first step of every test is not counted.
ContaProve LeggiProve(const QString &dispo, int saltaPrimo, const QString &connection = {});

// A piece with its work order, for the shop-floor lists.
struct DatiPezza {
    bool trovata = false;
    int32_t numeroPezza = 0;
    QString dispo;
    QString articolo;
    double metri = 0;
    QString bagno;
    QString scelta;
    QString bonifico;
    Amount valoreBonifico; // the allowance as a number, for lists that format it
    QString altezze;
    QString pesoNetto;
    QString disegno;
    QString colore;
    QString composizione;
    QString commento;
    QString errore; // set when the piece could not be read: not found is not told apart otherwise
};
// The first piece whose `colonna` (a column of the pieces or of the work
// orders) equals the value. A name that is not such a column finds nothing;
// a read that fails finds nothing either, with `errore` saying why.
DatiPezza RigaPezza(int32_t valore, const QString &colonna, const QString &connection = {});

// How many defects of each code a piece has, as printed on a label or
// picture: entries "code: count", five to a line 1000 apart, lines 150 apart,
// in Courier New 9, from x and y (twips on labels; y comes from the label
// layout as text). A piece without a global number (haNumeroGlobale) has
// none to count.
struct VoceContaDifetti {
    QString testo;
    int x = 0;
    int y = 0;
};
struct ContaDifettiStampa {
    QString font = QStringLiteral("Courier New");
    int puntiFont = 9;
    QList<VoceContaDifetti> voci;
    bool letta = false; // false when the defects could not be read
};
ContaDifettiStampa StampaContaDifetti(Amount numeroPezza, int x, const QString &y, const QString &connection = {});
// Draws the entries on the surface, each from its place as a printer prints
// at its pen position (nothing is cut). As on a printer object the surface
// then has its font name back and keeps the size 9; defects that could not
// be read leave it untouched.
void DisegnaContaDifetti(draw::Canvas &canvas, const ContaDifettiStampa &stampa);
// Both: what the label engine calls.
ContaDifettiStampa StampaContaDifetti(Amount numeroPezza, draw::Canvas &canvas, int x, const QString &y,
                                      const QString &connection = {});

// The grade in the notation of the norm of that code (unchanged when the
// norm does not exist or the grade is not 1, 2 or 3). Unchanged too when
// the norm cannot be read; `illeggibile`, when given, says so.
QString ValoreNorma(const QString &scelta, const QString &codiceNorma, const QString &connection = {},
                    bool *illeggibile = nullptr);

// The delivery-note numbers of the work order's pieces not yet invoiced
// whose delivery note and inspection date are on or before the date, leaving
// out one grade when given, joined by "; ".
QString BolleDaFatturare(const QString &dispo, QDate data, const QString &scelta, const QString &connection = {});

// The same two figures for many work orders in one read each: the work
// orders whose number satisfies `condizioneDispo` (an SQL condition on "%1",
// the work-order column, with its bound values), keyed by the trimmed
// work-order number; a work order with nothing found is missing from the
// result. std::nullopt when the read fails, so that a failure is never taken
// for "no tests" or "no delivery notes".
std::optional<QHash<QString, ContaProve>> LeggiProveDispo(const QString &condizioneDispo, const Params &params,
                                                          int saltaPrimo, const QString &connection = {});
// The tests and the notes go with the work order their own code names, keyed as
// chiaveDispoDellaPezza keys it: of a work order kept under both spellings,
// the one with the importer's blank by its code as stored (look an entry up
// with valoreDellaDispo).
std::optional<QHash<QString, QString>> BolleDaFatturareDispo(const QString &condizioneDispo, const Params &params,
                                                             QDate data, const QString &scelta,
                                                             const QString &connection = {});
// The same for a list of work-order numbers (trimmed), read a few hundred at
// a time.
std::optional<QHash<QString, ContaProve>> LeggiProveDispo(const QStringList &dispo, int saltaPrimo,
                                                          const QString &connection = {});
std::optional<QHash<QString, QString>> BolleDaFatturareDispo(const QStringList &dispo, QDate data,
                                                             const QString &scelta, const QString &connection = {});

// The defect code found most often among every defect row of the piece
// (KQ03_CODUNI = KQ02_NUM_PEZZA, hidden and size "X" rows too) and how many
// rows carry it, a code stored with blanks after it or in another case
// counted as the same code (and given trimmed). Codes with equal counts go by code, rows without a code
// after every code, so that every engine gives the same one. A piece
// without a global number (haNumeroGlobale) has no rows of its own: the 0
// it would look for is every unnumbered piece's. An empty code and 0 when
// there is none; nullopt when the query fails (`errore` says why).
struct DifettoFrequente {
    QString codice;
    int righe = 0;
};
std::optional<DifettoFrequente> difettoPiuFrequente(const QString &connessione, const DbValue &numeroPezza,
                                                    QString *errore = nullptr);

} // namespace tz
