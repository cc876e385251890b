#include "normericerche.h"

#include "clinorm.h"
#include "core/clifor.h"
#include "core/globals.h"
#include "core/frmztricerca.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "sceltedialogo.h"
#include "platform/db/sqlnumeri.h"

namespace tz {

RichiestaRicerca ricercaNorme()
{
    return RichiestaRicerca::suTabella(QStringLiteral("Trova Norma"), QStringLiteral("KQ11_Norme"),
                                       {{QStringLiteral("KQ11_Codice_KQ12"), QStringLiteral("Codice")},
                                        {QStringLiteral("KQ11_Descrizione"), QStringLiteral("Descrizione")}});
}

void soloNormeDelCliente(RichiestaRicerca &richiesta, const QString &cliente, const QString &connection)
{
    // A work order's norm and customer are kept as typed; the stations take
    // "n1 " as norm N1 of customer 12 typed "12 " or "012", so it is his,
    // and a norm stored with the blank an importer leaves after its code is
    // the one they grade by. A search of the office, not run per piece.
    const int64_t codice = codiceDelCliente(cliente);
    if (codice <= 0) {
        richiesta.pWhere = QStringLiteral("1 = 0");
        richiesta.pParametri = {};
        return;
    }
    // Of a norm kept under both spellings (two norms), the one an order
    // names as it names it; its twin only for an order whose spelling
    // names no norm.
    const Dialect d = Database::dialect(connectionOrMain(connection));
    richiesta.pWhere =
        QStringLiteral("EXISTS (SELECT 1 FROM KQ01_SCHEDE WHERE %1 = ? "
                       "AND LOWER(TRIM(KQ01_NORMA)) = LOWER(TRIM(KQ11_NORME.KQ11_Codice_KQ12)) AND %2)")
            .arg(testoComeNumero(d, QStringLiteral("KQ01_CLIENTE")),
                 senzaAltraGrafia(QStringLiteral("KQ11_NORME"), QStringLiteral("KQ11_Codice_KQ12"),
                                  QStringLiteral("KQ11_NORME.KQ11_Codice_KQ12"), QStringLiteral("KQ01_NORMA")));
    richiesta.pParametri = {DbValue(static_cast<long long>(codice))};
}

using namespace Qt::StringLiterals;

namespace {
RicercheNorme *g_corrente = nullptr;
} // namespace

RicercheNorme &RicercheNorme::current()
{
    static RicercheNormeQt predefinite;
    return g_corrente ? *g_corrente : predefinite;
}

void RicercheNorme::setCurrent(RicercheNorme *ricerche)
{
    g_corrente = ricerche;
}

QString RicercheNormeQt::apri(const RichiestaRicerca &richiesta)
{
    return frmZTricerca::Apri(richiesta);
}

int64_t RicercheNormeQt::cercaCliFor(int16_t ditta, const QString &modo)
{
    return CercaCliFor(ditta, modo, QString(), u"ESCLUSIVO"_s).Codice;
}

std::optional<int> RicercheNormeQt::scegliCarte()
{
    return ScegliCarte();
}

std::optional<int> RicercheNormeQt::scegliStampante()
{
    return ScegliStampante();
}

std::optional<int> RicercheNormeQt::criteriScelta()
{
    return CriteriScelta();
}

std::optional<int> RicercheNormeQt::criteriBonifico()
{
    return CriteriBonifico();
}

} // namespace tz
