#include "billing/lavorazionidafatturare.h"

#include "core/frmztgrid.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

#include <QRegularExpression>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The leading number of a field, or nullopt when it begins with none.
std::optional<long long> lavorazioniNumero(const QString &testo)
{
    static const QRegularExpression re(u"^\\s*[-+]?\\s*\\d"_s);
    if (!re.match(testo).hasMatch())
        return std::nullopt;
    return static_cast<long long>(regional::leadingNumber(testo));
}

void lavorazioniMostra(ParametriFattura &p, bool perCliente)
{
    // The selection's ticking rule runs on every press that reads the selection.
    if (p.chkUnicoCriterioDDT)
        p.chkOpzNonCons = false;
    // A ledger field without a number gives no list, and nothing is said:
    // the office sees the empty press and checks the parameters tab.
    const EsitoQueryLavorazioni q = queryLavorazioniDaFatturare(p, perCliente, Database::engine(mainConnection()));
    if (!q.query)
        return;
    const QString titolo = perCliente ? u"Elenco Lavorazioni per il cliente "_s + p.txtRefDesCli
                                      : u"Elenco Lavorazioni"_s;
    frmZTgrid::Apri(titolo, q.query->sql, u"ESCLUSIVO"_s, false, q.query->params);
}

} // namespace

EsitoQueryLavorazioni queryLavorazioniDaFatturare(const ParametriFattura &p, bool perCliente, Engine engine)
{
    // The entity is the field's leading number, 0 when it holds none: that
    // lists no ledger record rather than refusing the press.
    const auto entita = static_cast<long long>(regional::leadingNumber(p.txtEntita));
    const auto mastro = lavorazioniNumero(p.txtParametriFTom[1]);
    if (!mastro)
        return {std::nullopt, u"Il campo \"Mastro Cli\" non contiene un numero."_s};
    const auto conto = lavorazioniNumero(p.txtParametriFTom[3]);
    if (!conto)
        return {std::nullopt, u"Il campo del conto clienti non contiene un numero."_s};
    const Dialect d(engine);
    QueryComposta q;
    q.sql = u"SELECT ANAA0000.RagSocCognome, KQ01_DATA, KQ05_CODNUMERO_KQ02 AS Disposizione, KQ14_DESCRIZIONE, "
            "KQ05_PREZZO, KQ05_QUANTITA, KQ01_STATO, KQ01_CLIENTE, KQ05_STATO, KQ05_FATTURATA, "
            "ANAA0000.RagSocNome, CLIA0000.Entita, CLIA0000.Mastro, CLIA0000.Sottoc "
            "FROM KQ05_PROVE INNER JOIN KQ14_LAVORAZIONI ON %4 "
            "INNER JOIN KQ01_SCHEDE ON %5 "
            "INNER JOIN CLIA0000 ON CLIA0000.Sottoc = %1 "
            "INNER JOIN ANAA0000 ON ANAA0000.CodAnagrafico = CLIA0000.CodAnagrafico "
            "WHERE CLIA0000.Entita = ? AND %2 "
            "AND CLIA0000.Mastro = ? AND CLIA0000.Conto = ? AND %3"_s
                .arg(testoComeNumero(d, u"KQ01_CLIENTE"_s), lavorazioneDelCatalogoGenerale(u"KQ14_CODICE"_s),
                     QLatin1String(kLavorazioneNonFatturata),
                     // Both spellings of the work order and of the code, as
                     // the registration bills the lines; of a work order
                     // kept under both, each line under its own.
                     stessoCodiceSalvato(u"KQ14_CODLAV"_s, u"KQ05_COD_APROVA"_s),
                     stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ05_CODNUMERO_KQ02"_s));
    q.params = {DbValue(entita), DbValue(*mastro), DbValue(*conto)};
    if (perCliente) {
        q.sql += u" AND "_s + testoComeNumero(d, u"KQ01_CLIENTE"_s) + u" = ?"_s;
        q.params << DbValue(static_cast<long long>(regional::leadingNumber(p.txtRefCodCli)));
    }
    const auto sezione = static_cast<long long>(regional::leadingNumber(p.txtCampo[12]));
    if (sezione > 0) {
        q.sql += u" AND KQ01_SezioneIva = ?"_s;
        q.params << DbValue(sezione);
    }
    return {q, {}};
}

void anteprimaLavorazioniCliente(ParametriFattura &p)
{
    lavorazioniMostra(p, true);
}

void anteprimaLavorazioni(ParametriFattura &p)
{
    lavorazioniMostra(p, false);
}

} // namespace tz
