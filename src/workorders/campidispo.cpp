/*
 * Holds the one constant table describing the work-order form's fields and answers questions about
 * a field by its number. The table is built and its numbering checked at compile time, so each
 * lookup by number is a plain array access and there is no mutable state or order of calls to
 * keep. Column names are resolved by scanning the same table, passing over the entries that only
 * repeat another box. The four yes/no rules at the end do not read the table: they hold their
 * field numbers literally, so renumbering a field means changing them by hand too.
 */
#include "campidispo.h"

namespace tz {

namespace {

using T = TipoCampo;

// Fills the trailing members with the usual case, so that a row of the table states only what is
// special about it. Arguments are positional: to reach `ro`, `hidden` or `twin`, the ones before
// must be written out, as in field 2, whose 0 is there only so that `true` lands on `ro`. A bool
// put in the place of `max` would compile as a length of 1.
constexpr CampoDispo c(int i, const char16_t *col, T t, const char16_t *did, int max = 0, bool ro = false,
                       bool hidden = false, int twin = -1, FonteCampo f = FonteCampo::Scheda)
{
    // Positional initialisation: the order must match the members of CampoDispo. The two
    // neighbouring bools, read-only then hidden, would swap without a compile error.
    return CampoDispo{i, col, t, did, max, ro, hidden, twin, f};
}

// The position of a row is its field number. A twin names the field it repeats: 56 points to 10,
// and 37 to 45 point forward to 84 to 92 (each 47 higher), so for the tests the higher-numbered
// box is the one that stands for the column. Field 102 is the only one read from the test-result
// row.
constexpr std::array<CampoDispo, NumeroCampiDispo> kCampi = {{
    c(0, nullptr, T::Nessuno, u"Numero", 8),
    c(1, u"KQ01_CLIENTE", T::Testo, u"Cliente"),
    c(2, nullptr, T::Nessuno, u"Cliente", 0, true),
    c(3, u"KQ01_ALTEZZA", T::Testo, u"Altezza tot."),
    c(4, u"KQ01_ALTEZZAUT", T::Testo, u"Alt.Utile"),
    c(5, u"KQ01_ARTICOLO", T::Testo, u"Articolo", 60),
    c(6, u"KQ01_DISEGNO", T::Testo, u"Disegno", 20),
    c(7, u"KQ01_COLORE", T::Testo, u"Variante", 20),
    c(8, nullptr, T::Nessuno, u"", 0, true, true),
    c(9, u"KQ01_COMPOSIZ", T::Testo, u"Composiz.", 50),
    c(10, u"KQ01_CODDES", T::Testo, u"Cliente", 0, true, true),
    c(11, u"KQ01_FORNITORE", T::Testo, u"Fornitore", 30),
    c(12, u"KQ01_ORDINE", T::Testo, u"Ordine", 12),
    c(13, u"KQ01_BOLLAN", T::Testo, u"DDT Forn.", 20),
    c(14, u"KQ01_BOLLAD", T::Data, u"del"),
    c(15, u"KQ01_DATA", T::Data, u"Data dispo"),
    c(16, u"KQ01_MT_SCARICO", T::Valuta, u"Mt.Dic.Greggi"),
    c(17, u"KQ01_PESOMTL", T::Valuta, u"Peso MTL"),
    c(18, u"KQ01_COLOCLI", T::Testo, u"Variante cli.", 25),
    c(19, u"KQ01_CLI_ARTIC", T::Testo, u"Articolo cli.", 25),
    c(20, u"KQ01_PESOMTQ", T::Valuta, u"Peso MTQ"),
    c(21, u"KQ01_BAGNO", T::Testo, u"Bagno", 20),
    c(22, u"KQ01_INDIRDEST", T::Testo, u"Ind. dest.", 50),
    c(23, u"KQ01_INDIRDEST2", T::Testo, u"Ind. dest. 2", 50),
    c(24, u"KQ01_PEZZETOT", T::Valuta, u"Pezze tot."),
    c(25, u"KQ01_PEZZECON", T::Valuta, u"Pezze cons.", 0, false, true),
    c(26, u"KQ01_MT_FATTUR", T::Valuta, u"Mt.Fatturati", 0, true, true),
    c(27, u"KQ01_DISPOCLI", T::Testo, u"Dispo Cliente", 30),
    c(28, u"KQ01_INTESTA", T::Testo, u"Intestazione", 50),
    c(29, u"KQ01_NOTEINT", T::Testo, u"Note Interne"),
    c(30, u"KQ01_ALTFIT", T::Testo, u"Alt.Interna"),
    c(31, u"KQ01_PMQRIL", T::Valuta, u"Peso MTQ Ril."),
    c(32, u"KQ01_MT_CARICO", T::Valuta, u"Mt.Caricati"),
    c(33, u"KQ01_CONSEGNA", T::Data, u"Ric.consegna"),
    c(34, nullptr, T::Nessuno, u"", 0, false, true),
    c(35, u"KQ01_FINISSAG", T::Testo, u"Lato Tessuto", 30),
    c(36, u"KQ01_COMMITT", T::Testo, u"Committente", 30),
    c(37, u"KQ01_TEST1", T::Testo, u"Test 1", 20, false, true, 84),
    c(38, u"KQ01_TEST2", T::Testo, u"Test 2", 20, false, true, 85),
    c(39, u"KQ01_TEST3", T::Testo, u"Test 3", 20, false, true, 86),
    c(40, u"KQ01_TEST4", T::Testo, u"Test 4", 20, false, true, 87),
    c(41, u"KQ01_TEST5", T::Testo, u"Test 5", 20, false, true, 88),
    c(42, u"KQ01_TEST6", T::Testo, u"Test 6", 20, false, true, 89),
    c(43, u"KQ01_TEST7", T::Testo, u"Test 7", 20, false, true, 90),
    c(44, u"KQ01_TEST8", T::Testo, u"Test 8", 20, false, true, 91),
    c(45, u"KQ01_TEST9", T::Testo, u"Test 9", 20, false, true, 92),
    c(46, u"KQ01_DESTINA", T::Testo, u"Cliente Dest.", 30),
    c(47, u"KQ01_NORMA", T::Testo, u"Norma", 3),
    c(48, u"KQ01_PREZZO", T::Valuta, u"Prezzo"),
    c(49, u"KQ01_FINISSAGGIO", T::Testo, u"Finissaggio", 30),
    c(50, u"KQ01_LINGUA", T::Testo, u"Lingua"),
    c(51, u"KQ01_LINGUA2", T::Testo, u"Lingua"),
    c(52, u"KQ01_LINGUA3", T::Testo, u"Lingua"),
    c(53, u"KQ01_NOTE", T::Testo, u"Note inserite dall'operatore sulla zerirad"),
    c(54, u"KQ01_DISCLI", T::Testo, u"Disegno cli.", 20),
    c(55, u"KQ01_STAGIONE", T::Testo, u"Stagione", 30),
    c(56, u"KQ01_CODDES", T::Testo, u"Cliente fatt.", 0, true, true, 10),
    c(57, u"KQ01_CLI_1", T::Testo, u"Cliente fatt."),
    c(58, nullptr, T::Nessuno, u"Cliente fatt.", 0, true),
    c(59, u"KQ01_PESMINMAX", T::Testo, u"Peso Min\\max"),
    c(60, u"KQ01_ALTMINMAX", T::Testo, u"Altezza Min\\max"),
    c(61, u"KQ01_RD1", T::Testo, u"Rif. 1", 50),
    c(62, u"KQ01_RD3", T::Testo, u"Rif. 3", 50),
    c(63, u"KQ01_RD5", T::Testo, u"Rif. 5", 100),
    c(64, u"KQ01_RD2", T::Testo, u"Rif. 2", 50),
    c(65, u"KQ01_RD4", T::Testo, u"Rif. 4", 50),
    c(66, u"KQ01_NOTEZERIRAD", T::Testo, u"Note per l'operatore"),
    c(67, u"KQ01_TXT2", T::Testo, u"Lavaggio", 30),
    c(68, u"KQ01_D_VISITATA", T::Data, u"Fine visita", 0, true),
    c(69, u"KQ01_D_EVASA", T::Data, u"Evasa il", 0, true),
    c(70, u"KQ01_NUM6", T::Valuta, u"Limite max franchigia", 32),
    c(71, u"KQ01_NUM5", T::Valuta, u"Franchigia %", 32),
    c(72, nullptr, T::Nessuno, u"Campione", 20, true),
    c(73, u"KQ01_ANNORDINE", T::Testo, u"Anno", 12),
    c(74, u"KQ01_SALVA", T::DataOra, u"Ultima modifica", 20, true),
    c(75, u"KQ01_DIVISIONE", T::Testo, u"Divisione", 30),
    c(76, u"KQ01_RITOCCHI", T::Testo, u"Ritocchi:", 12),
    c(77, u"KQ01_LAVORI", T::Testo, u"Lavoraz.:", 12),
    c(78, u"KQ01_NPFat_Spray", T::Testo, u"Spray test", 50),
    c(79, u"KQ01_NPFat_StStiro", T::Testo, u"Stabilità allo stiro", 50),
    c(80, u"KQ01_NPFat_Sfreg", T::Testo, u"Sfregamento", 50),
    c(81, u"KQ01_NPFat_Hoff", T::Testo, u"Hoffman test", 50),
    c(82, u"KQ01_NPFat_StLav", T::Testo, u"Stabilità al lavaggio", 50),
    c(83, u"KQ01_NPFat_Solid", T::Testo, u"Solidità", 50),
    c(84, u"KQ01_TEST1", T::Testo, u"Test 1", 20, false, true),
    c(85, u"KQ01_TEST2", T::Testo, u"Test 2", 20, false, true),
    c(86, u"KQ01_TEST3", T::Testo, u"Test 3", 20, false, true),
    c(87, u"KQ01_TEST4", T::Testo, u"Test 4", 20, false, true),
    c(88, u"KQ01_TEST5", T::Testo, u"Test 5", 20, false, true),
    c(89, u"KQ01_TEST6", T::Testo, u"Test 6", 20, false, true),
    c(90, u"KQ01_TEST7", T::Testo, u"Test 7", 20, false, true),
    c(91, u"KQ01_TEST8", T::Testo, u"Test 8", 20, false, true),
    c(92, u"KQ01_TEST9", T::Testo, u"Test 9", 20, false, true),
    c(93, u"KQ01_TEST10", T::Testo, u"Test 10", 20, false, true),
    c(94, u"KQ01_NOTEPL", T::Testo, u"Note per il PL"),
    c(95, u"KQ01_RIFDDT", T::Testo, u"Riferimenti DDT"),
    c(96, u"KQ01_STAMP", T::Testo, u"Stampa", 1, false, true),
    c(97, u"KQ01_TEST11", T::Testo, u"Test 11", 50, false, true),
    c(98, u"KQ01_FORNITORE2", T::Testo, u"Fornitore 2", 30),
    c(99, u"KQ01_TEST12", T::Testo, u"Test 12", 50, false, true),
    c(100, u"KQ01_TEST13", T::Testo, u"Test 13", 50, false, true),
    c(101, u"KQ01_TEST14", T::Testo, u"Test 14", 50, false, true),
    c(102, u"KQ17_COLORE1", T::Testo, u"Col.Camp.:", 0, false, false, -1, FonteCampo::Prove),
    c(103, u"KQ01_IMP_T6", T::Testo, u"D.Conv.:", 50),
    c(104, u"KQ01_SezioneIva", T::Intero, u"Sezione Iva", 50),
}};

// Compares each row's own number with its position. With row 50 left out, position 50 would hold
// 51 and the check fails; a row missing at the end leaves a default entry numbered 0 at position
// 104, which fails as well.
constexpr bool indiciInOrdine()
{
    for (int i = 0; i < NumeroCampiDispo; ++i)
        if (kCampi[size_t(i)].indice != i)
            return false;
    return true;
}
// Stops the build on a misplaced, repeated or missing row, which would otherwise make a field load
// and save another field's column.
static_assert(indiciInOrdine(), "one entry per field, in the order of the numbers");

} // namespace

// The reference is to constant data that lives as long as the program, so callers may keep it.
const std::array<CampoDispo, NumeroCampiDispo> &campiDispo()
{
    return kCampi;
}

const CampoDispo &campoDispo(int indice)
{
    // An index out of range is clamped, not reported: -1 gives field 0 and 200 gives field 104. A
    // result of campoDellaColonna must therefore be tested for -1 before it is passed here.
    return kCampi[size_t(qBound(0, indice, NumeroCampiDispo - 1))];
}

int campoDellaColonna(const QString &colonna)
{
    // An unbound field has an empty name, so without the legato() test an empty `colonna` would
    // match field 0. Skipping twins leaves one answer per column: KQ01_CODDES gives 10, KQ01_TEST1
    // gives 84 and not 37. Case is ignored, blanks are not.
    for (const CampoDispo &f : kCampi)
        if (f.legato() && f.gemello < 0 && colonna.compare(f.nomeColonna(), Qt::CaseInsensitive) == 0)
            return f.indice;
    return -1;
}

bool campoNonDuplicato(int indice)
{
    // Not every amount is listed: the weights (17, 20) and the price (48) answer false.
    return indice == 16 || indice == 24 || indice == 25 || indice == 26 || indice == 32;
}

bool campoSempreBloccato(int indice)
{
    // Field 56 shows the same column as 10 and is read-only in the table, but is not locked here.
    return indice == 2 || indice == 10 || indice == 58;
}

bool campoDisabilitato(int indice)
{
    // All three are also read-only in the table, a flag that edit mode can lift; this answer does
    // not depend on the mode.
    return indice == 68 || indice == 69 || indice == 72;
}

bool campoSenzaTabulazione(int indice)
{
    // Differs from the locked fields by one number: 72 is here in place of 10, which the table
    // hides.
    return indice == 2 || indice == 58 || indice == 72;
}

} // namespace tz
