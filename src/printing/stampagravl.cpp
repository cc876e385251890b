#include "dispatch.h"
#include "dispatch_aiuti.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"

#include <cmath>
#include <optional>

namespace tz::stampe {

using namespace Qt::StringLiterals;
using namespace aiuti;

// ---- MATCO ------------------------------------------------------------------------------

namespace {

// An entry of the list as "year - number", split where the list joins
// them: a year typed with a blank before or after it moves the number off
// any fixed column, and the note read would be another one.
QString annoDellaVoce(const QString &voce)
{
    return trimBlanks(voce.section(u" - "_s, 0, 0));
}

QString numeroDellaVoce(const QString &voce)
{
    return trimBlanks(voce.section(u" - "_s, 1));
}

} // namespace

Frammento queryGravl(const QStringList &lstddt, const Dialect &d)
{
    const QString condizione = u" or (%1 = ? AND %2 = ?)"_s.arg(testoComeNumero(d, u"KQ04_ANNO_B"_s),
                                                                 testoComeNumero(d, u"KQ04_N_BOLLA"_s));
    Frammento condizioni;
    for (const QString &voce : lstddt) {
        // "year - number", each by its leading digits.
        condizioni += Frammento(condizione,
                                {DbValue(qint64(regional::leadingNumber(annoDellaVoce(voce)))),
                                 DbValue(qint64(regional::leadingNumber(numeroDellaVoce(voce))))});
    }
    condizioni.sql = condizioni.sql.mid(3);
    // The pieces' work orders under either spelling of the code; of two
    // kept under both spellings, the one each piece's own code names, or
    // each roll came twice, once with the twin's work order.
    return Frammento(u"select * from KQ02_Pezze left join KQ01_Schede on "_s
                     + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_Pezze.KQ02_COD_NUMERO_KQ01"_s)
                     + u" left join KQ04_PACKINGLIST "
                       " ON KQ02_Pezze.KQ02_NUM_PACKL_KQ04 = KQ04_PACKINGLIST.KQ04_NUM_PACKL_KQ02 "
                       " where ("_s)
           + condizioni
           // The notes of one number in two years each keep their lines
           // together; a note by its number and year as values, as the lists
           // were chosen, so that a list keeping "057" comes with note 57's.
           + u") order by %1 NULLS FIRST, %2 NULLS FIRST, KQ01_ARTICOLO NULLS FIRST, "
             "KQ01_COLORE NULLS FIRST, "
             "KQ01_FINISSAGGIO NULLS FIRST, KQ01_RD1 NULLS FIRST, KQ01_Data NULLS FIRST, "
             "KQ01_COD_NUMERO_KQ02, KQ02_BAGNO NULLS FIRST, KQ02_RP1 NULLS FIRST  "_s.arg(
                 testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s));
}

void StampaGravl(SelezioneStampa &sel, EsitoStampa &esito)
{
    esito.runner = u"ActStGravl"_s;
    if (sel.lstddt.isEmpty()) {
        esito.ok = false;
        avvisa(esito, u"Occorre selezionare almeno una bolla"_s, Icon::None, QString());
        return;
    }
    // Each delivery note of the list as "year - number": a year typed with
    // letters would look for the notes of another year, a number with
    // letters (or 0) for note 0, the pieces that left on no delivery note.
    for (const QString &voce : std::as_const(sel.lstddt)) {
        if (!regional::readTypedYear(annoDellaVoce(voce), 1, 9999)) {
            esito.ok = false;
            avvisa(esito, u"La bolla \"%1\" della lista ha un anno non valido: toglierla e aggiungerla di nuovo "
                          "con l'anno in cifre."_s.arg(voce),
                   Icon::Warning, QString());
            return;
        }
        const std::optional<double> numero = regional::readTypedNumber(numeroDellaVoce(voce));
        if (!numero || *numero < 1 || *numero != std::trunc(*numero) || *numero > 2147483647.0) {
            esito.ok = false;
            avvisa(esito, u"La bolla \"%1\" della lista ha un numero non valido: toglierla e aggiungerla di nuovo "
                          "con il numero in cifre."_s.arg(voce),
                   Icon::Warning, QString());
            return;
        }
    }
    QueryStampa q;
    q.query = queryGravl(sel.lstddt, Database::dialect(mainConnection()));
    std::unique_ptr<rpt::Report> l = preparaLayout(layout(u"ActStGravl"_s, u"StampaGravl"_s), sel, q, esito);
    if (!l)
        return;
    const rpt::RunResult r = rpt::runAndPreview(*l, reports::launcherOutput());
    if (!r.ok)
        fallito(esito, u"Errore nella stampa MATCO (layout ActStGravl): "_s + r.error);
}

} // namespace tz::stampe
