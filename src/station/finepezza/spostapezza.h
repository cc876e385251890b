#pragma once
// "Sposta Dispo (F4)": the piece just saved moves, with its defect rows, into
// another open work order. It takes the next progressive of its range there
// (finished below 7000, scrap from 9000; a suspended piece not yet labelled
// goes into the finished range) and the target's dye bath, keeps its global
// number and everything else, and the move is logged in KQ30_LOGOPERAZIONI.
// The rows, the log and the piece move in one transaction: all or nothing.
//
// A piece whose label is printed (KQ02_SOSP "S"), or no stored piece, is
// refused; the two questions and the choice of the target come before
// anything is written.
#include "platform/amount.h"
#include "station/contestostazione.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace tz {

enum class EsitoSposta {
    Spostata,
    Rifiutata,  // label printed or no piece: the refusal was shown
    Annullata,  // a question answered no, no target chosen, or the button hidden
    NonRiuscita,// the database refused: the message was shown, nothing moved
};

struct RisultatoSposta {
    EsitoSposta esito = EsitoSposta::Annullata;
    QString dispo;       // the target work order
    Amount progressivo;  // the piece's progressive there
};

struct OpzioniSposta {
    bool pulsanteVisibile = true;            // cmdSposta shown
    std::function<QString()> scegliDispo;    // the target; empty: the search over the open work orders
    std::function<QDateTime()> adesso;       // empty: now
};

// cmdSposta_Click over the piece of fields 0 (work order), 10 (progressive),
// 41 (global number) and 42 (operator). On success field 0 holds the target
// and the piece fields show the moved row; the caller loads the target.
RisultatoSposta spostaPezza(ContestoStazione &ctx, const OpzioniSposta &opzioni = {});

} // namespace tz
