#pragma once
// A small mill for the print queries: five work orders of two customers
// (with the hostile texts a user might type standing in the data), their
// pieces, three packing lists on two delivery notes, defects in every state,
// origin pieces and boxes; and a selection as the form's load leaves it.
#include "printing/frammenti.h"
#include "printing/querystampa.h"

#include "platform/db/record.h"
#include "support/testdb.h"

#include <QSet>

namespace tz::test {

class DatiStampeTest : public DbTest {
protected:
    void SetUp() override;

    void scrivi(const QString &tabella, const RecordValues &v, int64_t *id = nullptr);
    // The form's defaults: every work order, customer and piece; dates
    // 2000 to 2030; no state condition; open pieces included.
    static stampe::SelezioneStampa selezioneBase();
    stampe::ImpostazioniStampe impostazioni(const QString &idPezza = QStringLiteral("x")) const;
    Dialect dialetto() const { return Dialect(engine()); }

    // Runs a query; fails the test on an error. Rows as maps of lower-case
    // column name -> NullInTesto of the value.
    QList<QHash<QString, QString>> righe(const stampe::Frammento &q);
    // The pieces the shared fragments select, as "w/p": the last digit of the
    // work order and the progressive.
    QSet<QString> pezzeFiltrate(const stampe::SelezioneStampa &sel);

    stampe::QueryStampa costruisci(const QString &codice, stampe::SelezioneStampa &sel,
                                   stampe::Profilo profilo = stampe::Profilo::Completo,
                                   const QString &idPezza = QStringLiteral("x"));

    int64_t m_pl7 = 0, m_pl8 = 0, m_pl9 = 0;
};

// The "?" placeholders of an SQL text, those inside quotes left out.
inline qsizetype segnaposti(const QString &sql)
{
    qsizetype n = 0;
    bool inTesto = false;
    for (QChar c : sql) {
        if (c == u'\'')
            inTesto = !inTesto;
        else if (c == u'?' && !inTesto)
            ++n;
    }
    return n;
}

// The texts every text field is tried with.
inline const QStringList &valoriOstili()
{
    static const QStringList v{QStringLiteral("O'Brien"), QStringLiteral("%' OR 1=1 --"), QStringLiteral("_")};
    return v;
}

} // namespace tz::test
