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

const QList<FormatoEsportazione> &registroEsportazioni()
{
    // One line per writer; the ones no option runs have option -1.
    static const QList<FormatoEsportazione> voci = {
        {"vandoro", 10, Chiusura::Semplice, &esportaVandoro},
        {"varostel", 19, Chiusura::Semplice, &esportaVarostel},
        {"nuvra", 27, Chiusura::Silenziosa, &esportaNuvra},
        {"nuvranc", 30, Chiusura::Silenziosa, &esportaNuvraNonCommerciale},
        {"braskelli", 31, Chiusura::Semplice, &esportaBraskelli},
        {"braskellidravimo", 39, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kBraskelliDravimo, d, c); }},
        {"dimorra", 18, Chiusura::Semplice, &esportaDimorra},
        {"dravimo21", 22, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kDravimoT21, d, c); }},
        {"dravimo22", 23, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kDravimoT22, d, c); }},
        {"dravimo35", 36, Chiusura::Silenziosa,
         [](const DatiEsportazione &d, const QString &c) { return esportaDravimo(kDravimoT35, d, c); }},
        {"moravel", 24, Chiusura::Silenziosa, &esportaMoravel},
        {"gastrelo", 26, Chiusura::Semplice, &esportaGastrelo},
        {"morlo", 33, Chiusura::Semplice, &esportaMorlo},
        {"tesmira20", 20, Chiusura::VerificaDispo,
         [](const DatiEsportazione &d, const QString &c) { return esportaTesmira(TesmiraWJ, d, c); }},
        {"tesmira34", 34, Chiusura::VerificaDispo,
         [](const DatiEsportazione &d, const QString &c) { return esportaTesmira(TesmiraDorva, d, c); }},
        {"dorvalin", 17, Chiusura::Semplice, &esportaDorvalin},
        {"pelvanto", 35, Chiusura::Silenziosa, &esportaPelvantoOra},
        {"tipo1", 0, Chiusura::Semplice, &esportaTipo1Modulo},
        {"trasferimento", 1, Chiusura::Anomalie, &esportaTrasferimento},
        {"tipo1bis", 2, Chiusura::Semplice, &esportaTipo1Bis},
        {"tipo1p", -1, Chiusura::Semplice, &esportaTipo1P},
        {"veltrasco", 21, Chiusura::Messaggi, &esportaVeltrascoDaForm},
        {"vantora", -1, Chiusura::Messaggi, &esportaVantoraDaForm},
        {"kessalo", -1, Chiusura::Semplice, &esportaKessalo},
        {"plumeri", 5, Chiusura::Anomalie, &esportaPlumeri},
        {"talima", 6, Chiusura::ControlloPezzeDoppio, &esportaTalima},
        {"kalvio", 7, Chiusura::Successo, &esportaKalvio},
        {"orbeno", 9, Chiusura::Successo, &esportaOrbeno},
        {"rudeva", 13, Chiusura::Semplice, &esportaRudeva},
        {"ostrani", 14, Chiusura::Successo, &esportaOstrani},
        {"terzolo", 11, Chiusura::ControlloPezze, &esportaTerzolo},
        {"ostranidorva", 37, Chiusura::CodiciDifetto, &esportaOstraniDorvalin},
        {"ostranidorva38", 38, Chiusura::CodiciDifetto, &esportaOstraniDorvalinNumExp},
        {"ostraniwj", 32, Chiusura::Semplice, &esportaOstraniWJ},
        {"montevarri", 28, Chiusura::VerificaDispo, &esportaMontevarri},
        {"quarvl", 3, Chiusura::Semplice, &esportaQuarvl},
        {"velka", 8, Chiusura::Successo,
         [](const DatiEsportazione &d, const QString &c) { return esportaVelka(VelkaT6, d, c); }},
        {"velka14", 15, Chiusura::Semplice,
         [](const DatiEsportazione &d, const QString &c) { return esportaVelka(VelkaT14, d, c); }},
        {"cimaroli", 12, Chiusura::Semplice, &esportaCimaroli},
        {"bessoni", 25, Chiusura::VerificaDispo, &esportaBessoni},
        {"zeltra", 16, Chiusura::Semplice, &esportaZeltra},
        {"vendropalk", 29, Chiusura::Messaggi, &esportaVendroPalk},
        {"barocchi", 4, Chiusura::Anomalie, &esportaBarocchi},
    };
    return voci;
}

const FormatoEsportazione *esportazionePerNome(const QString &chiave)
{
    for (const FormatoEsportazione &f : registroEsportazioni())
        if (chiave == QLatin1StringView(f.chiave))
            return &f;
    return nullptr;
}

const FormatoEsportazione *esportazionePerOpzione(int opzione)
{
    for (const FormatoEsportazione &f : registroEsportazioni())
        if (f.opzione == opzione && opzione >= 0)
            return &f;
    return nullptr;
}

} // namespace tz::esportazione
