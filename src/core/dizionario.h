#pragma once
// The report captions in the customer's language. Packing lists, defect
// lists, test sheets and invoice details print their fixed captions through
// Traduci with the Italian caption and the language slot of the print.
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace tz {

// Language slots of the dictionary (the language options of the print forms).
enum LinguaDizionario : int16_t {
    LinguaItaliano = 1,
    LinguaInglese = 2,
    LinguaFrancese = 3,
    LinguaTedesco = 4,
    LinguaSpagnolo = 5,
};

// Rows 1..NumeroVoci are filled; row 0, rows 97..100 and slot 0 stay empty.
// Slot 1 is the Italian key. Some entries end with a blank: Traduci trims
// what it returns. The order matters: the first matching row wins, so a row
// whose key repeats an earlier one (36, 43, 80, 81) is never returned.
inline constexpr int16_t NumeroVoci = 96;
using RigaDizionario = std::array<std::u16string_view, 6>;
extern const std::array<RigaDizionario, 101> Dizionario;

// The caption in the language slot: the first row whose Italian key, trimmed
// and upper-cased (accented capitals included), equals the label trimmed and
// upper-cased gives its entry in that slot, trimmed. A label that matches no
// row comes back exactly as given, blanks included; slot 0 gives the empty
// text for a matched label. A slot outside 0..5 has nothing to translate
// into: the label comes back as given.
QString Traduci(int16_t lingua, const QString &etichetta);

} // namespace tz
