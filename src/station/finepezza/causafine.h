#pragma once
// The confirmation of the end of a piece and what the answer makes of it.
//
// The question asked depends on the piece's state word, its progressive, the
// station mode, the key Scarto of zerirad.ini and the norm's profile code;
// the answer gives a code:
//   0 finish (a new piece as a finished piece, a stored one with its numbers)
//   1 cancel: the end of piece stops there, nothing changed
//   2 scrap a new piece (state "SCARTO", scrap dialog, progressive from 9000)
//   3 suspend a new piece (state "SOSPESA", progressive 7000 to 7999)
//   5 a suspended piece made definitive (its stored rows replaced, finished range)
//   7 a stored finished piece kept without the automatic inversion
// "SCARICO" (Remaldi mode) is followed by the question of the cause, 0 to 4,
// whose code the piece keeps in KQ02_TEST1.
//
// Suspended pieces are the progressives 7000 to 7999; the question treats 8000
// as one too. Above 8000 are returns and scrap pieces: the plain question.
#include "platform/amount.h"
#include "station/statostazione.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

struct InputCausaFine {
    StatoPezza stato = StatoPezza::Nessuno; // the piece's state word
    Amount progressivo;                     // field 10 read as a number (empty: 0)
    bool remaldi = false;                   // station mode "O"
    bool copiando = false;                  // the copy command runs the end of piece
    QString scarto;                         // zerirad.ini [Zerirad] Scarto
    QString profiloNorma;                   // KQ11_PSP of the work order's norm
};

// One question: Domanda3 (three buttons) or Domanda5; an empty caption hides its button.
struct DomandaCausaFine {
    bool cinque = false;
    QString testo;
    QStringList risposte;
};

// What the answer means.
struct SceltaCausaFine {
    int codice = 1;            // 0, 1, 2, 3, 5, 7
    bool chiediCausa = false;  // "SCARICO": the cause question follows
    QString campione;          // "CAMP" or "SCA" for the profiles Quzo/Quzp
};

bool progressivoSospeso(Amount progressivo);

// The question to ask; nullopt when none is asked (a copy run: answer 0).
std::optional<DomandaCausaFine> domandaCausaFine(const InputCausaFine &in);
// The meaning of the button clicked (0-based; -1, the dialog closed, is a cancel).
SceltaCausaFine sceltaCausaFine(const InputCausaFine &in, int risposta);

// The cause question and the code of each cause ("", "LI", "JQC", "JQN", "JQT").
DomandaCausaFine domandaCausale();
QString codiceCausale(int causa);

} // namespace tz
