#pragma once
// Building bricks of the result blocks of the test sheets: captions and
// values in the blocks' type, rows of a caption beside its value, the
// English captions as pairs, the rows shown only when their box was filled.
#include "platform/report/report.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace tz::lab::blocchi {

// Fixed captions and values print in Arial 9, as the frame; headings in bold.
rpt::Label &etichetta(rpt::Section &sezione, const QString &nome, const rpt::TwRect &r, const QString &testo);
rpt::Field &campo(rpt::Section &sezione, const QString &nome, const rpt::TwRect &r, const QString &testo = {});
rpt::Field &intestazione(rpt::Section &sezione, const QString &nome, const rpt::TwRect &r, const QString &testo);

// Where the captions and the values of a block's rows stand.
struct Colonne {
    rpt::Tw sinistraEtichetta = 142;
    rpt::Tw larghezzaEtichetta = 2834;
    rpt::Tw sinistraValore = 3402;
    rpt::Tw larghezzaValore = 1133;
};

// One row: the caption (a label) and its value (a field written by the
// opener), side by side at one height.
void riga(rpt::Section &sezione, const Colonne &colonne, const QString &nomeEtichetta, const QString &nomeValore,
          rpt::Tw top, rpt::Tw altezza, const QString &testo);

// The English captions of a block: control name, English text.
using Testi = std::initializer_list<std::pair<const char *, QString>>;
void scriviTesti(rpt::Report &scheda, Testi testi);

// Shows or hides the controls named.
void mostra(rpt::Report &scheda, std::initializer_list<const char *> nomi, bool visibile);

// A value that prints only when its box holds more than blanks: then the
// text as typed, else the value and its caption are hidden (their room
// stays empty).
void valoreSePieno(rpt::Report &scheda, const QString &nomeValore, const QString &nomeEtichetta,
                   const QString &testo);

// The sheets of this set, by class name, in the form registry's layouts.
void registraSchedeProvaA();

} // namespace tz::lab::blocchi
