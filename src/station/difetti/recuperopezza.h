#pragma once
// "RECU", and the way on after a save refused because another workplace
// stored the piece meanwhile: the piece of the recovery file (salvapezza.h)
// brought back after asking the database, so that nothing is stored twice
// and nothing typed here is laid over another workplace's work unseen.
//
// What the database says of the file (esaminaRecupero):
//   Registrata  a piece holds the file's mark (KQ02_RECUPERO, alone or
//               beside another: contrassegniUniti): this station
//               stored it after the file was written. Never offered;
//               "RECU" marks the contents saved (their mark was lost to a
//               crash between the commit and the mark).
//   Nuova       the file names no stored row: a new piece, offered; its
//               rows come back on their sides.
//   Assente     the stored piece it names (work order, global number) is
//               gone: refused, the file left as it is.
//   Uguale      the piece as the file names it (same save count, same
//               progressive) and its rows of the file's sides as stored:
//               nothing to bring back.
//   Riaperta    the piece as the file names it, rows typed on it: offered.
//               The stored piece is reopened on the file's side and the
//               file's rows take the place of its rows of that side (they
//               are the operator's latest list over that very save).
//               Found so again once the piece is reopened: stored by
//               another workplace while "RECU" asked, it is Cambiata.
//   Cambiata    another workplace stored the piece since (another count, or
//               renumbered): the stored piece is reopened and the file's
//               rows that are not among its stored ones are shown beside
//               them, to be taken over or dropped, as after a refusal.
//   Errore      the database failed: said, nothing changed.
// Two rows are the same when their code, size letter, positions and side
// are: the allowance is worked out again by the save.
//
// Nuova, Riaperta and Cambiata come back only on the work order the file
// names (field 0), and Nuova only while the station holds no stored piece:
// otherwise the refusal says so and the file stays as it is. A file that is
// there but cannot be read is said, never taken for none.
//
// Where the stored piece and the station's typing differ in the metres
// reached or in a datum of the piece, both are shown and the operator
// chooses (closing the question keeps the station's): neither is stored
// over the other unseen. Over the very save the file was typed on
// (Riaperta) the file's are the latest and are taken.
//
// Taken over or dropped, the station's state is written to the file at once
// (the stored piece reopened, the rows, metres and data taken over): what
// was dropped is not offered again, what was taken is not lost.
#include "platform/amount.h"
#include "quality/rigadifetto.h"
#include "station/contestostazione.h"
#include "station/difetti/listadifetti.h"
#include "station/difetti/salvapezza.h"
#include "station/pezza/schermopezza.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

struct ValoriDifetti;

enum class StatoRecupero { Registrata, Nuova, Assente, Uguale, Riaperta, Cambiata, Errore };

struct EsameRecupero {
    StatoRecupero stato = StatoRecupero::Errore;
    Amount progressivo;            // the stored piece's progressive now
    QList<RigaSulLato> registrate; // its stored rows of the file's sides
    QList<int> nonRegistrate;      // the file's rows (by index) that are not among them
    QString errore;                // Errore: the database's reason
};
EsameRecupero esaminaRecupero(const DatiSalvaPezza &d, const QString &connection = {});

// The rows of the file as they are stored: text without the back-side mark
// and side (a list of one side: every row of the side shown).
QList<RigaSulLato> righeRecupero(const DatiSalvaPezza &d);
// The indexes of `righe` not among `registrate`, each stored row matching
// one row at most.
QList<int> righeNonRegistrate(const QList<RigaSulLato> &righe, const QList<RigaSulLato> &registrate);

// The rows of the file that could not be typed (a row that does not read
// as written; in a file of a layout without its check, a code not in the
// norm's defect group `gruppo` or a size letter the station refuses),
// named; empty when every row could.
QString righeRecuperoNonValide(const DatiSalvaPezza &d, const QString &gruppo, const QString &connection = {});

// The side a stored piece is reopened on to show the file's list.
LatoDifetti latoRecupero(const DatiSalvaPezza &d);

struct AgganciRecupero {
    // Reopens the stored piece of the work order by its global number on
    // `lato` (Tutti: both sides), as the reopening does, without asking for
    // the side (a piece stored without a number, `numero` 0: by its
    // progressive); then `poi` with whether it was loaded. Empty: nothing
    // reopens.
    std::function<void(const QString &dispo, Amount numero, Amount progressivo, LatoDifetti lato,
                       std::function<void(bool)> poi)>
        riapri;
    // What the station holds now, for the file (InserimentoDifetti).
    std::function<DatiSalvaPezza()> dati;
    // Written to the file at once; false when it could not be.
    std::function<bool()> scrivi;
    // ContaDifettiLista.
    std::function<void()> conta;
};

class RecuperoPezza {
public:
    RecuperoPezza(ContestoStazione ctx, ListaDifetti &lista, ValoriDifetti &valori, SchermoPezza &pezza,
                  SalvaPezza &salva, AgganciRecupero agganci);

    // RecuperaSalvaPezza: "RECU".
    void recupera();
    // After a refusal: the station's rows written to the file, the stored
    // piece reopened and the rows shown beside its stored ones. False when
    // the piece is no longer there to reopen (the rows stay in the file and
    // the station may go on to another piece).
    bool riprendiDopoRifiuto();

    // The question after the reopening (both lists shown).
    static QString domandaRipresa(const QString &dispo, Amount progressivo, const QStringList &registrate,
                                  const QStringList &nonRegistrate);

    // The question on the metres and data that differ (each line "caption:
    // registrato …, qui …").
    static QString domandaDatiRipresa(const QString &dispo, Amount progressivo, const QStringList &righe);

private:
    struct Differenze {
        bool metri = false;                   // the metres reached differ
        QList<std::pair<int, QString>> campi; // the station's data that differ
        QStringList righe;                    // both figures of each, for the question
        bool vuote() const { return righe.isEmpty(); }
    };
    Differenze differenzeRipresa(const DatiSalvaPezza &d) const;
    static bool stessoNumero(const QString &a, const QString &b);
    void prendiDifferenze(const DatiSalvaPezza &d, const Differenze &diff);
    // The open defects of the file, in place of the list's.
    void riapriAperti(const DatiSalvaPezza &d);
    void riapri(const DatiSalvaPezza &d, const EsameRecupero &e);
    // Whether the work order the file names (`delFile`, its key as loaded)
    // is the one the station has loaded: the same key, or the other
    // spelling of its number while no work order is stored under it.
    // nullopt, with the reason, when the database cannot tell.
    std::optional<bool> dispoCaricata(const QString &delFile, QString *errore) const;
    void dopoRiapertura(const DatiSalvaPezza &d, const EsameRecupero &esame);

    ContestoStazione m_ctx;
    ListaDifetti &m_lista;
    ValoriDifetti &m_v;
    SchermoPezza &m_p;
    SalvaPezza &m_salva;
    AgganciRecupero m_h;
};

} // namespace tz
