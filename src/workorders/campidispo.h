#pragma once
// The 105 numbered fields of the work-order form (txtCampo 0 to 104) and
// the column each one shows. Every routine that reads or writes a field by
// its number goes through this one table: load, save, reset, duplicate.
//
// Field 0 is the number, bound to no column (the save writes it); fields 2
// and 58 show names looked up elsewhere; 8, 34 and 72 are bound to nothing.
// Two columns have two boxes: KQ01_CODDES (10 and 56) and KQ01_TEST1 to 9
// (37 to 45 and 84 to 92); the second box of each pair (`gemello`) follows
// the first and is never written on its own.
#include <QString>
#include <array>

namespace tz {

enum class TipoCampo {
    Nessuno, // bound to no column
    Testo,
    Valuta,  // four-decimal amount typed as a number
    Data,
    DataOra, // the last-save time, to the second
    Intero,
};

enum class FonteCampo { Scheda, Prove }; // KQ01_SCHEDE, or the test-result row KQ17_TABPROVE

struct CampoDispo {
    int indice = 0;
    const char16_t *colonna = nullptr; // nullptr: no column
    TipoCampo tipo = TipoCampo::Nessuno;
    const char16_t *didascalia = u"";
    int massimo = 0;                   // characters the box takes; 0 = the column's width
    bool solaLettura = false;          // read-only at design (edit mode unlocks all but 2, 10, 58)
    bool nascosto = false;
    int gemello = -1;                  // the field this one repeats
    FonteCampo fonte = FonteCampo::Scheda;

    QString nomeColonna() const { return colonna ? QString::fromUtf16(colonna) : QString(); }
    bool legato() const { return colonna != nullptr; }
};

inline constexpr int NumeroCampiDispo = 105;

const std::array<CampoDispo, NumeroCampiDispo> &campiDispo();
const CampoDispo &campoDispo(int indice);
// The field of a column (the first box when it has two); -1 when none.
int campoDellaColonna(const QString &colonna);

// Fields a duplicate starts without: the metre and piece totals.
bool campoNonDuplicato(int indice);
// Fields that stay read-only in edit mode: the names.
bool campoSempreBloccato(int indice);
// Fields disabled whatever the mode: the two state dates, which the state
// commands set, and the sample number, which its look-up fills.
bool campoDisabilitato(int indice);
// Fields the Tab key passes over: the two names and the sample number.
bool campoSenzaTabulazione(int indice);

} // namespace tz
