/*
 * Binds each export layout to the function that writes it, in a single table held for the life of
 * the program, and finds an entry by its text key or by the option number of the form. Both
 * searches walk that table from the top and hand back a pointer into it, or null when nothing
 * matches. The table is the only shared state and is constant once built, so the searches may be
 * called in any order. A new writer needs its header included here and one line in the table.
 */
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_varostel.h"
#include "exchange/export/scrittori_dravimo.h"
#include "exchange/export/scrittori_tesmira.h"
#include "exchange/export/scrittori_tipo1.h"
#include "exchange/export/scrittori_clientidb.h"
#include "exchange/export/scrittori_kalvio.h"
#include "exchange/export/scrittori_ostrani.h"
#include "exchange/export/scrittori_montevarri.h"
#include "exchange/export/scrittori_quarvl.h"
#include "exchange/export/scrittori_velka.h"
#include "exchange/export/scrittori_cimaroli.h"
#include "exchange/export/scrittori_csvddt.h"
#include "exchange/export/scrittori_zeltra.h"
#include "exchange/export/scrittori_vendropalk.h"
#include "exchange/export/scrittori_barocchi.h"

namespace tz::esportazione {

// Built on the first call, so it does not depend on the start-up order of other static objects.
// Values go by position, and a line that stops early takes the type's defaults for the rest.
// Writers serving several layouts (esportaDravimo, esportaTesmira, esportaVelka) are wrapped in
// lambdas that fix the layout argument; the lambdas capture nothing. Digits in a key are not the
// option: "dravimo21" is run by option 22. ComeDaTracciato leaves a note without pieces to the
// writer: Barocchi saves an empty file, while Bessoni writes none and says so.
const QList<FormatoEsportazione> &registroEsportazioni()
{
    // One line per writer; the ones no option runs have option -1. The last
    // value is what a delivery note without pieces gives: the one warning,
    // or what the layout itself says.
    static const QList<FormatoEsportazione> voci = {
        {"vandoro", 10, Chiusura::Semplice, &esportaVandoro, SenzaPezze::ComeDaTracciato},
        {"varostel", 19, Chiusura::Semplice, &esportaVarostel, SenzaPezze::ComeDaTracciato},
        {"nuvra", 27, Chiusura::Silenziosa, &esportaNuvra, SenzaPezze::ComeDaTracciato},
        {"nuvranc", 30, Chiusura::Silenziosa, &esportaNuvraNonCommerciale, SenzaPezze::ComeDaTracciato},
        {"braskelli", 31, Chiusura::Semplice, &esportaBraskelli, SenzaPezze::ComeDaTracciato},
        {"braskellidravimo", 39, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kBraskelliDravimo, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"dimorra", 18, Chiusura::Semplice, &esportaDimorra, SenzaPezze::ComeDaTracciato},
        {"dravimo21", 22, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kDravimoT21, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"dravimo22", 23, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kDravimoT22, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"dravimo35", 36, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kDravimoT35, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"moravel", 24, Chiusura::Silenziosa, &esportaMoravel, SenzaPezze::ComeDaTracciato},
        {"gastrelo", 26, Chiusura::Semplice, &esportaGastrelo, SenzaPezze::ComeDaTracciato},
        {"morlo", 33, Chiusura::Semplice, &esportaMorlo, SenzaPezze::ComeDaTracciato},
        {"tesmira20", 20, Chiusura::VerificaDispo,
         [](const DatiEsportazione &d, const QString &c) { return esportaTesmira(TesmiraWJ, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"tesmira34", 34, Chiusura::VerificaDispo,
         [](const DatiEsportazione &d, const QString &c) { return esportaTesmira(TesmiraDorva, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"dorvalin", 17, Chiusura::Semplice, &esportaDorvalin, SenzaPezze::ComeDaTracciato},
        {"pelvanto", 35, Chiusura::Silenziosa, &esportaPelvantoOra, SenzaPezze::ComeDaTracciato},
        {"tipo1", 0, Chiusura::Semplice, &esportaTipo1Modulo, SenzaPezze::ComeDaTracciato},
        {"trasferimento", 1, Chiusura::Anomalie, &esportaTrasferimento, SenzaPezze::ComeDaTracciato},
        {"tipo1bis", 2, Chiusura::Semplice, &esportaTipo1Bis, SenzaPezze::ComeDaTracciato},
        {"tipo1p", -1, Chiusura::Semplice, &esportaTipo1P, SenzaPezze::ComeDaTracciato},
        {"veltrasco", 21, Chiusura::Messaggi, &esportaVeltrascoDaForm, SenzaPezze::ComeDaTracciato},
        {"vantora", -1, Chiusura::Messaggi, &esportaVantoraDaForm, SenzaPezze::Avviso},
        {"kessalo", -1, Chiusura::Semplice, &esportaKessalo, SenzaPezze::ComeDaTracciato},
        {"plumeri", 5, Chiusura::Anomalie, &esportaPlumeri, SenzaPezze::ComeDaTracciato},
        {"talima", 6, Chiusura::ControlloPezzeDoppio, &esportaTalima, SenzaPezze::ComeDaTracciato},
        {"kalvio", 7, Chiusura::Successo, &esportaKalvio, SenzaPezze::ComeDaTracciato},
        {"orbeno", 9, Chiusura::Successo, &esportaOrbeno, SenzaPezze::ComeDaTracciato},
        {"rudeva", 13, Chiusura::Semplice, &esportaRudeva, SenzaPezze::ComeDaTracciato},
        {"ostrani", 14, Chiusura::Successo, &esportaOstrani, SenzaPezze::ComeDaTracciato},
        {"terzolo", 11, Chiusura::ControlloPezze, &esportaTerzolo, SenzaPezze::ComeDaTracciato},
        {"ostranidorva", 37, Chiusura::CodiciDifetto, &esportaOstraniDorvalin, SenzaPezze::ComeDaTracciato},
        {"ostranidorva38", 38, Chiusura::CodiciDifetto, &esportaOstraniDorvalinNumExp, SenzaPezze::ComeDaTracciato},
        {"ostraniwj", 32, Chiusura::Semplice, &esportaOstraniWJ, SenzaPezze::ComeDaTracciato},
        {"montevarri", 28, Chiusura::VerificaDispo, &esportaMontevarri, SenzaPezze::ComeDaTracciato},
        {"quarvl", 3, Chiusura::Semplice, &esportaQuarvl, SenzaPezze::ComeDaTracciato},
        {"velka", 8, Chiusura::Successo,
         [](const DatiEsportazione &d, const QString &c) { return esportaVelka(VelkaT6, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"velka14", 15, Chiusura::Semplice,
         [](const DatiEsportazione &d, const QString &c) { return esportaVelka(VelkaT14, d, c); },
         SenzaPezze::ComeDaTracciato},
        {"cimaroli", 12, Chiusura::Semplice, &esportaCimaroli, SenzaPezze::ComeDaTracciato},
        {"bessoni", 25, Chiusura::VerificaDispo, &esportaBessoni, SenzaPezze::ComeDaTracciato},
        {"zeltra", 16, Chiusura::Semplice, &esportaZeltra, SenzaPezze::Avviso, true, true},
        // A period, not the form's delivery note.
        {"vendropalk", 29, Chiusura::Messaggi, &esportaVendroPalk, SenzaPezze::ComeDaTracciato, false},
        {"barocchi", 4, Chiusura::Anomalie, &esportaBarocchi, SenzaPezze::ComeDaTracciato},
    };
    // Handed out by reference to the one static list, never a temporary copy: the searches below
    // return addresses of its elements, which would dangle otherwise.
    return voci;
}

// The key must match exactly, case included: "velka14" finds its entry, "Velka14" does not. This
// is the way to reach the writers with option -1, such as "kessalo", which the search by option
// never returns.
const FormatoEsportazione *esportazionePerNome(const QString &chiave)
{
    // The first match wins, so a key used twice would hide the later line; the keys in the table
    // are all different.
    for (const FormatoEsportazione &f : registroEsportazioni())
        if (chiave == QLatin1StringView(f.chiave))
            return &f;
    // An unknown or empty key ends here, as no entry has an empty one; the caller must test for
    // null before using the result.
    return nullptr;
}

// Takes the option's index, not the number in its caption: 16 is "TIPO 15" and gives "zeltra".
// Options 0 to 39 each have exactly one entry.
const FormatoEsportazione *esportazionePerOpzione(int opzione)
{
    // Without the test for a negative option, -1, which opzioneDaEseguire gives when nothing is to
    // run, would match the first entry no option runs, "tipo1p", and start its writer.
    for (const FormatoEsportazione &f : registroEsportazioni())
        if (f.opzione == opzione && opzione >= 0)
            return &f;
    // Reached for 40, which has no entry, and for negative values.
    return nullptr;
}

} // namespace tz::esportazione
