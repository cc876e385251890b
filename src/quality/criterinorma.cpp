#include "criterinorma.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

namespace tz {

CriteriNorma criteriDaNorma(const Norma &n, const std::optional<DbValue> &critSceltaGrezzo)
{
    CriteriNorma c;
    c.codice = n.Codice_KQ12;
    c.profilo = n.PSP;
    if (critSceltaGrezzo) {
        const DbValue &v = *critSceltaGrezzo;
        if (!v.isNull())
            c.critScelta = testoComeSalvato(v);
    } else if (!n.critscelta.isEmpty()) {
        c.critScelta = n.critscelta;
    }
    c.freq2 = n.Freq2;
    c.freq3 = n.Freq3;
    c.dife2 = n.Dife2;
    c.dife3 = n.Dife3;
    c.perc2 = n.Perc2;
    c.perc3 = n.Perc3;

    c.critBon = n.critbon;
    c.bonP = n.BonP;
    c.bonPp = n.BonPp;
    c.bonM = n.BonM;
    c.bonMp = n.BonMp;
    c.bonG = n.BonG;
    c.bonGp = n.BonGp;
    c.bonS = n.BonS;
    c.bonSp = n.BonSp;
    c.arrD = n.ArrD;
    c.noBonLin = n.NoBonLin;
    c.bonxPnt = n.BonxPnt;
    c.ptmt = n.PTMT;
    c.noBon = n.NoBon;
    c.percBonAlt = n.PercBonAlt;
    c.bonGen = n.BonGen;
    c.num1 = n.Num1;
    c.num2 = n.Num2;
    c.num3 = n.Num3;

    c.scABC = n.SCABC;
    c.scZero = n.SCZERO;
    c.sc5 = n.SC5;
    return c;
}

std::optional<CriteriNorma> caricaCriteriNorma(const QString &codice, const QString &connection, bool *illeggibile)
{
    if (illeggibile)
        *illeggibile = false;
    // The code as the work order stores it: of a norm kept under both
    // spellings, the one it names.
    const QString code = codiceDellaChiave(codice);
    if (code.isEmpty())
        return std::nullopt;
    Query q(connectionOrMain(connection));
    // The norm stored as named or with the one blank after its code an
    // importer leaves: the work order names it without.
    if (!selezionaNorma(q, code)) {
        if (illeggibile)
            *illeggibile = true;
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    // The norm record's own reading, plus the criterion as stored: Null and
    // blank grade differently.
    CriteriNorma c = criteriDaNorma(leggiNorma(q), q.value(QStringLiteral("KQ11_critscelta")));
    const struct {
        QChar lettera;
        const char *fisso, *percentuale;
    } taglie[] = {{u'M', "KQ11_BonM", "KQ11_BonMp"}, {u'G', "KQ11_BonG", "KQ11_BonGp"}, {u'+', "KQ11_BonS", "KQ11_BonSp"}};
    for (const auto &t : taglie)
        if (q.value(QLatin1String(t.fisso)).isNull() || q.value(QLatin1String(t.percentuale)).isNull())
            c.taglieSenzaBonifico += t.lettera;
    return c;
}

} // namespace tz
