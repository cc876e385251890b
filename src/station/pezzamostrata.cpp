/*
 * Guards a write onto the piece on show with an optimistic check. The constructor takes the key,
 * progressive, global number and save count from the loaded fields, controlla() holds them against
 * the stored row inside the transaction, and leggi() and prendi() carry the new count back to the
 * fields. For a piece never stored, m_registrata stays false and all of these steps do nothing.
 */
#include "pezzamostrata.h"

#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "station/campitarno.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {
// Text that does not read as a number gives zero, so a blank global number counts as none when
// m_registrata is decided.
Amount numeroDi(const QString &t)
{
    return regional::readTypedAmount(t.trimmed()).value_or(Amount());
}
} // namespace

QString dispoPezzaMostrata(const CampiTarno &campi)
{
    return chiaveCaricata(campi.testo(0), campi.riga(OrigineCampo::Pezza).value(u"KQ02_COD_NUMERO_KQ01"_s));
}

ScritturaPezzaMostrata::ScritturaPezzaMostrata(CampiTarno &campi)
    : ScritturaPezzaMostrata(campi, dispoPezzaMostrata(campi), numeroDi(campi.testo(10)))
{
}

ScritturaPezzaMostrata::ScritturaPezzaMostrata(CampiTarno &campi, const QString &dispo, Amount progressivo)
    : m_campi(campi)
{
    const QHash<QString, QString> riga = campi.riga(OrigineCampo::Pezza);
    m_dispo = codiceDellaChiave(dispo);
    m_progressivo = progressivo;
    m_numero = numeroDi(riga.value(u"KQ02_NUM_PEZZA"_s));
    m_versione = versionePezza(riga.value(colonnaVersionePezza()));
    // Only a stored row carries its key (no field shows it) or its global
    // number. A piece stored without a global number (another program's)
    // carries its save count all the same: without it, another workplace's
    // save since the load would be written over.
    m_registrata = !m_dispo.isEmpty() && (m_numero > Amount() || riga.contains(u"KQ02_COD_NUMERO_KQ01"_s));
}

QString ScritturaPezzaMostrata::controlla(Transaction &tx, NonEseguito cosa)
{
    if (!m_registrata)
        return {};
    const VersioneRegistrata v = controllaVersionePezza(tx, m_dispo, m_progressivo, m_numero, m_versione);
    // Set anew by each comparison, so cosaCambiata() speaks of the latest one; a piece gone from
    // its place leaves it false.
    m_cambiata = v.stato == StatoVersionePezza::Cambiata;
    if (v.stato == StatoVersionePezza::Cambiata)
        return messaggioPezzaCambiata(m_dispo, m_progressivo, cosa);
    if (v.stato == StatoVersionePezza::Assente)
        return messaggioPezzaAssente(m_dispo, m_progressivo, cosa);
    return {};
}

QString ScritturaPezzaMostrata::cosaCambiata(Transaction &tx) const
{
    if (!m_cambiata)
        return {};
    return u"\n\n"_s
           + differenzePezza(m_campi.rigaComeRegistrata(), rigaPezzaRegistrata(tx, m_dispo, m_progressivo),
                             CampiTarno::didascalieColonnePezza());
}

void ScritturaPezzaMostrata::leggi(Transaction &tx)
{
    // Read inside the transaction, the count includes what its own writes moved. Taken before the
    // last of them it would fall short, and the station's next save would be refused.
    if (m_registrata)
        m_scritta = versioneScritta(tx, m_dispo, m_progressivo);
}

void ScritturaPezzaMostrata::prendi(const QStringList &scritte)
{
    // Without a count from leggi() nothing is marked as stored, the columns in scritte included.
    if (!m_scritta)
        return;
    m_campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(), QString::number(*m_scritta));
    m_campi.segnaColonneRegistrate(QStringList(scritte) << colonnaVersionePezza());
}

} // namespace tz
