#include "terminals/pos/statopl.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"

namespace tz::terminals::pos {

using namespace Qt::StringLiterals;

rpt::DataControl datiStatoPL(const QString &connessione, TipoStatoPL tipo, QDate giorno)
{
    rpt::DataControl d;
    d.connectionString = connessione;
    const QString bolla =
        u"COALESCE("_s + testoComeNumero(Database::dialect(connessione), u"KQ04_N_BOLLA"_s) + u", 0)"_s;
    QString colonne = u"KQ04_NUMERO AS \"NUMERO\", KQ04_DATA AS \"DATA\", KQ01_CODDES AS \"CLIENTE\""_s;
    QString gruppo = u"KQ04_NUMERO, KQ04_DATA, KQ01_CODDES, KQ04_S1OP, KQ04_S1DATA"_s;
    // The piece's work order, whichever keeps the blank an importer leaves
    // after the code; of one kept under both spellings (two work orders)
    // the one the piece's code names, or the list would stand once more
    // under the other's customer.
    QString da = u"KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                 + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                 + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s;
    QString dove;
    switch (tipo) {
    case TipoStatoPL::PresiInCarico:
        colonne += u", KQ04_S1OP AS \"PresoDa\", KQ04_S1DATA AS \"DataLavorazione\""_s;
        dove = u"KQ04_STATOM = 1"_s;
        break;
    case TipoStatoPL::ProntiDaSpedire:
        colonne += u", KQ04_S1OP AS \"PresoDa\", KQ04_S1DATA AS \"DataLavorazione\", KQ04_S2OP AS \"FinitoDa\", "
                   "KQ04_S2DATA AS \"DataConclusione\""_s;
        gruppo += u", KQ04_S2OP, KQ04_S2DATA"_s;
        dove = u"KQ04_STATOM = 2 AND "_s + bolla + u" = 0"_s;
        break;
    case TipoStatoPL::Spediti:
        colonne += u", KQ16_NUMERO AS \"Bolla\", KQ16_DATA AS \"DataBolla\", KQ16_VETTORE1 AS \"Corriere\", "
                   "KQ16_DATAC AS \"DataSpedizione\", KQ16_ORAC AS \"OraSpedizione\""_s;
        gruppo += u", KQ04_S2OP, KQ04_S2DATA, KQ16_NUMERO, KQ16_DATA, KQ16_VETTORE1, KQ16_DATAC, KQ16_ORAC"_s;
        // The note the list names, its number read as a number as every
        // reader of notes reads it: one kept as "07" or "7 " is note 7.
        da += giunteTestaDellaBolla(Database::dialect(connessione));
        dove = u"KQ04_STATOM = 2 AND "_s + bolla + u" <> 0 AND KQ04_DATA >= ? AND KQ04_DATA < ?"_s;
        d.params = {DbValue(giorno), DbValue(giorno.addDays(1))};
        break;
    }
    d.source = u"SELECT "_s + colonne + u" FROM "_s + da + u" WHERE "_s + dove + u" GROUP BY "_s + gruppo +
               u" ORDER BY KQ04_DATA DESC NULLS LAST, KQ04_NUMERO NULLS FIRST"_s;
    return d;
}

} // namespace tz::terminals::pos
