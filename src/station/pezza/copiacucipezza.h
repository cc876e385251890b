#pragma once
// Two operations on the piece just ended: the copy of another piece's data
// ("Copia pezza", "COP") and the sewing of a suspended piece onto it
// ("Cuci sospesa (F11)").
//
// Copy: after "Sei sicuro di voler copiare tutti i dati da un'altra pezza?",
// the operator picks an open work order and types the piece's progressive
// (read as the classic Val: "12 x" and "12,7" are 12); the source piece's
// defects go into the defect list, the end of piece saves the piece under
// inspection without its questions, and only when it saved do the 32 values
// of the source piece go into the station's piece record (stored with its
// next store, as the label print does), its metres as the metres reached
// too, which every save of the station reads; when it stored nothing, the rows
// typed on the piece are given back to its list. With no piece under inspection the
// copy is refused: it would overwrite the data of the stored piece shown.
//
// Sewing: defect rows of the piece shown taken away or changed since its
// save are stored first (the join works on its stored rows); the suspended
// pieces (progressives 7000 to 7999) of the work order are offered, the
// piece shown itself left out; the chosen one becomes the first stretch of the piece shown: its defects keep their positions, the
// piece's own ones move on by its length ("ALT" and "RAP" rows only their
// start), lengths and net weights are summed and the suspended row is
// deleted, all in one transaction that also checks the suspended piece is
// still there (another station may have sewn it meanwhile, and another
// piece may have been suspended into its progressive since: the row chosen
// names the piece by its global number too). Then the defect
// list is reloaded and the allowance and grade recomputed.
#include "station/pezza/schermopezza.h"

#include <QList>
#include <QString>

namespace tz {

class CopiaPezza {
public:
    CopiaPezza(ContestoStazione &ctx, SchermoPezza &schermo, const AgganciPezza &hook)
        : m_ctx(ctx), m_schermo(schermo), m_hook(hook) {}

    enum class Esito { Annullata, PezzaMancante, NonSalvata, Copiata, Errore };
    // cmdCopia_Click.
    Esito esegui();

    // The columns copied, in order.
    static const QStringList &colonne();

private:
    ContestoStazione &m_ctx;
    SchermoPezza &m_schermo;
    const AgganciPezza &m_hook;
};

// One row of the suspended-piece list.
struct RigaSospesa {
    QString testo; // progressive in 5 characters, a blank, metres in 10, "mt"
    Amount prog;
    Amount numero; // KQ02_NUM_PEZZA (0 when Null)
    QString dispo; // the work order as the row stores it (codiceDellaChiave)
};
QString rigaSospesa(const QString &prog, const DbValue &metri);

class CuciPezza {
public:
    CuciPezza(ContestoStazione &ctx, const AgganciPezza &hook) : m_ctx(ctx), m_hook(hook) {}

    // The suspended pieces of the work order in field 0, but the piece shown
    // (field 10). nullopt, with the database's reason, when they cannot be
    // read: no list is offered then, as an empty one would say there are none.
    std::optional<QList<RigaSospesa>> elenco(QString *errore = nullptr) const;

    enum class Esito { Cucita, Sparita, Errore };
    // The join of the suspended piece `prog` onto the piece shown. `numero`:
    // the global number the piece listed there carries (a row read before,
    // whose progressive another suspended piece may hold since); another
    // one is no such piece (Sparita). `chiave`: the work order as the row
    // listed stores it (a work order kept under both spellings holds a
    // suspended piece at one progressive under each); empty: the row of
    // either spelling, the number's own first.
    Esito cuci(Amount prog, QString *errore = nullptr, std::optional<Amount> numero = std::nullopt,
               const QString &chiave = {});

private:
    ContestoStazione &m_ctx;
    const AgganciPezza &m_hook;
};

} // namespace tz
