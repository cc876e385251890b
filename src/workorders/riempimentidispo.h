#pragma once
// Filling a work order from master data: from its customer (the accounting
// package's record and the customer parameters), from the customer's
// article sheet, and the choice among the customer's prices. Each is one
// routine; the commands that run it differ only by the profile they pass.
#include <QString>

namespace tz {

// Filling from the customer.
struct ProfiloCliente {
    const char *nome;
    // [Varie] NoAna = "S": nothing from the accounting registry; a profile
    // that fills from the parameters then fills nothing at all.
    bool rispettaNoAna;
    bool nonCodificato;     // a customer the accounting package lacks shows "CLIENTE NON CODIFICATO"
    bool fornitore;         // the customer's name also as the supplier (fields 11, 98)
    bool indirizzoSeVuota;  // an empty destination takes the address too (else only the name)
    // Invoicing customer (57): true, the parameters' one or else the customer
    // as typed; false, the customer when the accounting package knows it,
    // then the parameters' one when they name one.
    bool fattSempre;
    bool scelte;            // the price and norm choices are offered (else the first price, the default norm)
    bool articolo;          // then the article step from the sheet of field 5
    bool destinazioneSempre; // the destination taken without a question, filled or not
    bool parametri;         // norm, yards, price and languages from the parameters (else only field 57)
};

namespace profili {
// The customer search and the validation of field 1.
inline constexpr ProfiloCliente CaricaCliente{"CaricaCliente", true, true, true, true, true, true, false, false, true};
// The public filler other forms call (reservations): no questions but the
// destination, then the article.
inline constexpr ProfiloCliente VerCli{"VerCli", false, false, false, false, false, false, true, false, true};
// Leaving the customer field while no invoicing customer is set: names,
// supplier and destination without a question, the invoicing customer.
inline constexpr ProfiloCliente UscitaCliente{"UscitaCliente", true, false, true, true, true, false, false, true, false};
} // namespace profili

// When a fill warns of an article text longer than [Dispo] MaxArt: the
// customer's fill as soon as the description is in, the article search
// once the whole sheet is copied.
enum class AvvisoLunghezza { No, DopoDescrizione, AllaFine };

// Copying an article sheet (KQ13_ARTICOLI) into the work order.
struct ProfiloArticolo {
    const char *nome;
    bool soloMisure;        // only the widths and weights (3, 4, 17, 20)
    bool datiCliente;       // customer article and variant, station note, tolerances, the price offer
    bool disegnoVariante;   // design and variant (6, 7)
    int test;               // KQ01_TEST1 .. TEST<n> copied (0 none)
    bool generico;          // [Varie] Articoli = "Gen" decides whether the customer is part of the look-up
    AvvisoLunghezza avvisoLunghezza; // [Dispo] MaxArt: the warning on a longer article text, and when
    bool controllaNumero;   // the duplicate-number check of a new order
};

namespace profili {
inline constexpr ProfiloArticolo CmdRicArt{"CmdRicArt", false, true, true, 14, true, AvvisoLunghezza::AllaFine, true};
// "v" beside the article copies the sheet as the article search does.
inline constexpr ProfiloArticolo cmdArt = CmdRicArt;
inline constexpr ProfiloArticolo cmdVerArtImp{"cmdVerArtImp", false, false, true, 14, false, AvvisoLunghezza::No, false};
inline constexpr ProfiloArticolo mnAggART{"mnAggART", true, false, false, 0, false, AvvisoLunghezza::No, false};
// The article step of VerCli: no design, no variant, tests 1 to 9, the length warning.
inline constexpr ProfiloArticolo VerCliArticolo{"VerCli", false, false, false, 9, false, AvvisoLunghezza::DopoDescrizione, false};
} // namespace profili

} // namespace tz
