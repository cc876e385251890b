#include "rigadifetto.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

Amount valoreColonna(const QString &riga, ColonnaRiga c)
{
    return regional::readTypedAmount(QStringView(riga).mid(c.inizio, c.larghezza)).value_or(Amount());
}

// The value in its column: right-aligned, two decimals; false when it is wider.
bool scriviColonna(QString &riga, ColonnaRiga c, Amount valore)
{
    const QString testo = regional::formatFixed(valore, 2, false, Rounding::HalfEven);
    if (testo.size() > c.larghezza)
        return false;
    riga += testo.rightJustified(c.larghezza, u' ');
    return true;
}

} // namespace

bool rigaDiMisura(const QString &riga)
{
    static const QStringList parole = {u"ALT"_s, u"RAP"_s, u"STF"_s, u"STS"_s, u"SPA"_s};
    return parole.contains(riga.left(3));
}

RigaDifetto RigaDifetto::leggi(const QString &riga)
{
    RigaDifetto r;
    r.misura = rigaDiMisura(riga);
    r.codice = riga.mid(ColonneRiga::Codice.inizio, ColonneRiga::Codice.larghezza).trimmed();
    if (!r.codice.isEmpty())
        r.dimensione = r.codice.back().toUpper();
    r.daMetri = valoreColonna(riga, ColonneRiga::DaMetri);
    r.aMetri = valoreColonna(riga, ColonneRiga::AMetri);
    r.finale = riga.right(5);
    return r;
}

std::optional<QString> scriviRigaDifetto(const QString &bloccoCodice, Amount daMetri, Amount aMetri,
                                         Amount daOrdito, Amount aOrdito, const std::optional<Amount> &bonifico)
{
    const ColonnaRiga codice = ColonneRiga::Codice;
    QString riga = bloccoCodice.left(codice.larghezza).leftJustified(codice.larghezza, u' ');
    if (!scriviColonna(riga, ColonneRiga::DaMetri, daMetri) || !scriviColonna(riga, ColonneRiga::AMetri, aMetri)
        || !scriviColonna(riga, ColonneRiga::DaOrdito, daOrdito)
        || !scriviColonna(riga, ColonneRiga::AOrdito, aOrdito)
        || (bonifico && !scriviColonna(riga, ColonneRiga::Bonifico, *bonifico)))
        return std::nullopt;
    return riga;
}

QStringList righeDifettiPezza(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                              const QString &connection)
{
    QString sql = u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, "
                  "KQ03_DIFORA, KQ03_BONIFICO FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? "
                  "AND KQ03_COD_PROG = ?"_s;
    if (faccia == FacciaDifetti::Fronte)
        sql += u" AND (KQ03_RETRO IS NULL OR KQ03_RETRO <> 'R')"_s;
    else if (faccia == FacciaDifetti::Retro)
        sql += u" AND KQ03_RETRO = 'R'"_s;
    sql += u" ORDER BY KQ03_DA_METRI"_s;
    Query q(connectionOrMain(connection));
    QStringList righe;
    if (!q.exec(sql, {dispo.trimmed(), progressivo}))
        return righe;
    while (q.next()) {
        const QString codice = NullInTesto(q.value(0));
        const QString dimensione = NullInTesto(q.value(1)).toUpper();
        // A measure record is stored with the size "X" and its word as the code.
        const QString blocco = dimensione == u"X"_s ? codice : codice + dimensione;
        const std::optional<QString> riga =
            scriviRigaDifetto(blocco, NullInValuta(q.value(2)), NullInValuta(q.value(3)), NullInValuta(q.value(4)),
                              NullInValuta(q.value(5)), NullInValuta(q.value(6)));
        if (!riga)
            return {};
        righe << *riga;
    }
    return righe;
}

} // namespace tz
