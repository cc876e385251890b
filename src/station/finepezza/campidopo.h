#pragma once
// The fields of a piece once it is stored: the station waits with "Salva
// modifiche (F1)", the piece's own fields open for corrections, the
// computed ones closed, some by the station's settings, and the focus on
// the customer piece number or the gross metres.
//
// Rules in the order they are applied (a later one overrides an earlier):
//   - open: 11 to 90, 220 to 223, 235; 94 with [Zerirad] txt1 "s", 95 with txt2 "s";
//   - field 24 closed when its caption reads "Matricola";
//   - closed, grey, out of the tab order: 22, 23, 36, 40, 41, 25, 26, 60, 18,
//     30, 31, 32, 33, 54, 15, 16, 29, 164; 34 closed and grey, tab kept;
//   - 27 grey, open only when the norm's agreed allowance (KQ11_boncon) is on;
//   - [Campi] Bon "b" closes 13; Pan, Lot, rap other than "s" close 19, 58,
//     57; PaD "s" opens 58 again (background kept) captioned "Pan.Dif.";
//   - focus on 11 with 24 closed for a customer counting "A", else on 24;
//     24 closed for the norm profiles "K&V" and "TZW", open for the others;
//     "Matricola" closes 24 and moves the focus to 11; customer profiles
//     "Wyk" and "HZM" close 24 and 94; the Remaldi mode closes 24, grey.
#include "platform/profilefile.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz {

struct InputCampiDopo {
    QString txt1, txt2;                    // zerirad.ini [Zerirad]
    QString bon, pan, lot, pad, rap;       // zerirad.ini [Campi] Bon, Pan, Lot, PaD, rap
    bool matricola = false;                // lblCampo(24) reads "Matricola"
    bool bonificoConcordato = false;       // KQ11_boncon
    QString attCont;                       // KQ12_ATTCONT
    QString profiloNorma, profiloCliente;  // KQ11_PSP, KQ12_PSP
    bool remaldi = false;
};

struct StatoCampo {
    int indice = 0;
    bool bloccato = false;
    std::optional<bool> grigio;       // nullopt: the background as the lock gives it
    std::optional<bool> tabulazione;  // nullopt: unchanged
};

struct CampiDopoSalvataggio {
    QList<StatoCampo> campi;  // in the order to apply
    int fuoco = 24;
    QString etichetta40;      // caption for lblCampo(40); empty: unchanged
};

CampiDopoSalvataggio campiDopoSalvataggio(const InputCampiDopo &in);
// The settings part of the input, from zerirad.ini as the end of the piece
// read it at its start: read again after the save, a file unreadable by then
// would open what the settings close.
InputCampiDopo leggiInputCampiDopo(const ProfileFile::Parsed &zerirad);

} // namespace tz
