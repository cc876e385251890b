#pragma once
// Previews of the processing lines still to invoice: those of the reference
// customer ("Anteprima Lavorazioni da Fatt.") and those of every customer of
// the configured customer ledger ("Anteprima Generale delle  Lavorazioni da
// Fatturare"), in the shared grid dialog. They change nothing: the grid's
// delete command is not offered on these joined lists.
#include "billing/parametrifattura.h"
#include "core/ricerca.h"

#include <QString>
#include <optional>

namespace tz {

// A processing line is still to invoice while its mark is missing or blank:
// "X" alone, written by the registration, keeps it off the preview and off
// the next invoice. One condition for both, so neither lists a line the
// other leaves out.
inline constexpr const char *kLavorazioneNonFatturata = "COALESCE(TRIM(KQ05_FATTURATA), '') = ''";

// A catalogue row of KQ14_LAVORAZIONI belongs to the general catalogue when
// its owner code `colonna` (KQ14_CODICE) is missing, empty or blank; a
// customer's price list has its seven-digit code there.
inline QString lavorazioneDelCatalogoGenerale(const QString &colonna)
{
    return QStringLiteral("COALESCE(TRIM(%1), '') = ''").arg(colonna);
}

// A look-up of one catalogue code (KQ14_CODLAV in `colonna`) bound as a
// parameter: an older program left codes with a blank after them, which
// the lists show and the forms trim, so the code is compared trimmed and
// case-blind. For a code at a time, never in a join over many rows.
inline QString codiceDelCatalogo(const QString &colonna)
{
    return QStringLiteral("LOWER(TRIM(%1)) = LOWER(?)").arg(colonna);
}

struct EsitoQueryLavorazioni {
    std::optional<QueryComposta> query;
    QString errore; // the ledger account field that holds no number
};

// The preview's query; `perCliente` adds the reference customer txtRefCodCli
// (0 when it holds no number, which lists nothing).
EsitoQueryLavorazioni queryLavorazioniDaFatturare(const ParametriFattura &p, bool perCliente, Engine engine);

// cmdAnteProveCli and cmdAntProve. Both first apply the selection's ticking
// rule (chkUnicoCriterioDDT unticks chkOpzNonCons). A ledger account that
// holds no number shows nothing, without a message.
void anteprimaLavorazioniCliente(ParametriFattura &p);
void anteprimaLavorazioni(ParametriFattura &p);

} // namespace tz
