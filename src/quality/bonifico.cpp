#include "bonifico.h"

#include "core/convert.h"
#include "core/metri.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "rigadifetto.h"

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A size kept as text, read as a typed number: 0 when empty or not a number
// ("---"), which the station takes as "not given yet".
Amount misuraTesto(const QString &t)
{
    return regional::readTypedAmount(t).value_or(Amount());
}

const QString kDomandaPannello = u"Inserisci la dimensione del pannello in cm"_s;
const QString kDomandaCapo = u"Inserisci la dimensione del capo in cm"_s;

// Asks for a size until a number above 0 is typed, or until the operator
// gives no answer: a question answered with nothing is not asked again.
// The answer is kept as text in `campo`. A size of 0 or less would allow
// nothing or take length away from the customer, so neither is accepted;
// nor is a text that is no number, or a number beyond what an amount holds.
bool chiediMisura(QString &campo, const QString &domanda)
{
    while (misuraTesto(campo) <= Amount()) {
        const std::optional<QString> risposta = PromptService::current().input(domanda);
        if (!risposta || risposta->trimmed().isEmpty())
            return false;
        const Amount valore = misuraTesto(*risposta);
        if (valore <= Amount()) {
            msgBox(u"Il valore inserito non è corretto"_s, Buttons::Ok);
            continue;
        }
        campo = regional::numberText(valore);
    }
    return true;
}

enum class MisuraRiga { Nessuna, Pannello, Capo };

// The size the allowance of a row is made of, if any: panel mode and
// criterion "7" the panel, criterion "8" the garment.
MisuraRiga misuraDellaRiga(const QString &riga, const CriteriNorma &norma, const MisurePannello &misure,
                           ProfiloBonificoRiga profilo)
{
    if (!profilo.completa || rigaDiMisura(riga))
        return MisuraRiga::Nessuna;
    if (profilo.daPezza)
        return norma.critBon == u"7"_s ? MisuraRiga::Pannello : MisuraRiga::Nessuna;
    if (misure.bonificaPannello)
        return MisuraRiga::Pannello;
    if (norma.critBon == u"7"_s)
        return MisuraRiga::Pannello;
    if (norma.critBon == u"8"_s)
        return MisuraRiga::Capo;
    return MisuraRiga::Nessuna;
}

Amount centesimi(Amount cm)
{
    return *cm.dividedBy(Amount(100));
}

// The share of the length credited: L x percentage / 100, four decimals at each step.
Amount quotaLunghezza(Amount lunghezza, Amount percentuale)
{
    return centesimi(lunghezza * percentuale);
}

} // namespace

MisureMancanti misureMancanti(const QStringList &righe, const CriteriNorma &norma, const MisurePannello &misure,
                              ProfiloBonificoRiga profilo)
{
    MisureMancanti m;
    if (profilo.daPezza)
        return m; // the stored panel length or none: nothing to ask
    for (const QString &riga : righe) {
        switch (misuraDellaRiga(riga, norma, misure, profilo)) {
        case MisuraRiga::Pannello: m.pannello = m.pannello || misuraTesto(misure.pannello) <= Amount(); break;
        case MisuraRiga::Capo: m.capo = m.capo || misuraTesto(misure.capo) <= Amount(); break;
        case MisuraRiga::Nessuna: break;
        }
    }
    return m;
}

bool chiediMisure(const QStringList &righe, const CriteriNorma &norma, MisurePannello &misure)
{
    const MisureMancanti m = misureMancanti(righe, norma, misure);
    if (m.pannello && !chiediMisura(misure.pannello, kDomandaPannello))
        return false;
    if (m.capo && !chiediMisura(misure.capo, kDomandaCapo))
        return false;
    return true;
}

Amount calcolaBonificoRiga(const QString &riga, const CriteriNorma &norma, MisurePannello &misure,
                           ProfiloBonificoRiga profilo)
{
    const bool completa = profilo.completa;
    // A component mark records a component, not a defect: reloaded from its
    // stored row it carries its number where a defect keeps its to-metres
    // and the M of COM where a size stands, which would make it an M defect
    // running from its metre to its number.
    if (RigaDifetto::leggi(riga).tipo() == TipoRiga::Componente)
        return {};
    if (profilo.soloTaglia) {
        const RigaDifetto r = RigaDifetto::leggi(riga);
        const Amount lunghezza = r.a() - r.da();
        switch (r.dimensione.unicode()) {
        case u'P': return norma.bonP + quotaLunghezza(lunghezza, norma.bonPp);
        case u'M': return norma.bonM + quotaLunghezza(lunghezza, norma.bonMp);
        case u'G': return norma.bonG + quotaLunghezza(lunghezza, norma.bonGp);
        case u'+': return norma.bonS + quotaLunghezza(lunghezza, norma.bonSp);
        default: return {};
        }
    }
    if (rigaDiMisura(riga) || (profilo.daPezza && rigaNascosta(riga)))
        return {};
    const RigaDifetto r = RigaDifetto::leggi(riga);
    const Amount l = r.lunghezza();
    const QChar dimensione = r.dimensione;

    // Panel mode, whatever the norm: every row allows the panel size, "Z"
    // none; criterion "7" the panel size, criterion "8" the garment size.
    // Without the size (none given when asked) the row allows nothing.
    switch (misuraDellaRiga(riga, norma, misure, profilo)) {
    case MisuraRiga::Pannello:
        if (profilo.daPezza)
            return misuraTesto(misure.pannello) > Amount() ? centesimi(misuraTesto(misure.pannello)) : Amount();
        if (!chiediMisure({riga}, norma, misure) || (misure.bonificaPannello && dimensione == u'Z'))
            return {};
        return centesimi(misuraTesto(misure.pannello));
    case MisuraRiga::Capo:
        if (!chiediMisure({riga}, norma, misure))
            return {};
        return centesimi(misuraTesto(misure.capo));
    case MisuraRiga::Nessuna:
        break;
    }
    const QString &criterio = norma.critBon;
    if (criterio == u"0"_s)
        return {};
    // Running defects by their length only.
    if (norma.noBonLin == u"V"_s && l > Amount())
        return quotaLunghezza(l, norma.bonPp);
    // The allowance the operator typed for the row, read from its column:
    // its last five characters would cut a six- or seven-character value
    // ("1234,56" read as 34,56) and, on a row without the column, take the
    // end of the position across for it.
    if (completa && dimensione == u'W')
        return misuraTesto(r.bonifico);
    // Criterion "4": one point per started stretch of KQ11_PTMT centimetres.
    if (completa && criterio == u"4"_s && norma.ptmt > Amount() && l > Amount()) {
        const Amount cento = Amount(100) * l;
        int64_t punti = cento.raw() / norma.ptmt.raw() + 1;
        const int64_t a = cento.toInteger(Rounding::HalfEven);
        const int64_t b = norma.ptmt.toInteger(Rounding::HalfEven);
        // A stretch below half a centimetre rounds to 0: there is then no
        // exact division to test, and every started stretch counts.
        if (b != 0 && a % b == 0)
            --punti;
        return Amount(static_cast<long long>(punti));
    }
    // Criterion "3": four points per started metre.
    if (completa && criterio == u"3"_s && l > Amount()) {
        int64_t punti = 4 * (l.wholePart() + 1);
        if ((Amount(100) * l).toInteger(Rounding::HalfEven) % 100 == 0)
            punti -= 4;
        return Amount(static_cast<long long>(punti));
    }

    Amount bon, bonPerc;
    int punti3 = 0, punti4 = 0;
    switch (dimensione.unicode()) {
    case u'P': bon = norma.bonP; bonPerc = norma.bonPp; punti3 = 1; punti4 = 1; break;
    case u'M': bon = norma.bonM; bonPerc = norma.bonMp; punti3 = 2; punti4 = 2; break;
    case u'G': bon = norma.bonG; bonPerc = norma.bonGp; punti3 = 4; punti4 = 3; break;
    case u'+': bon = norma.bonS; bonPerc = norma.bonSp; punti3 = 4; punti4 = 4; break;
    default: return {};
    }
    if (!completa) {
        if (criterio == u"1"_s || criterio == u"6"_s)
            return bon + quotaLunghezza(l, bonPerc);
        return criterio == u"4"_s ? Amount(punti4) * norma.k() : Amount();
    }
    if (criterio == u"1"_s || criterio == u"2"_s || criterio == u"6"_s)
        return ArrotondaMetri(bon + quotaLunghezza(l, bonPerc), norma.arrD);
    if (criterio == u"9"_s) {
        if (l > Amount() && bonPerc > Amount())
            return ArrotondaMetri(quotaLunghezza(l, bonPerc), norma.arrD);
        return bon;
    }
    if (criterio == u"3"_s)
        return Amount(punti3) * norma.k();
    if (criterio == u"4"_s)
        return Amount(punti4) * norma.k();
    return {};
}

bool rigaNascosta(const QString &riga)
{
    return riga.endsWith(u"*****"_s);
}

Amount bonificoRiga(const QString &riga, const CriteriNorma &norma, MisurePannello &misure,
                    ProfiloBonificoRiga profilo)
{
    return bonificoInColonna(calcolaBonificoRiga(riga, norma, misure, profilo));
}

Amount bonificoInColonna(Amount valore)
{
    const int larghezza = ColonneRiga::Bonifico.larghezza;
    for (int decimali = 2; decimali >= 0; --decimali) {
        const Amount v = valore.round(decimali, Rounding::HalfEven);
        if (testoValoreRiga(v).size() <= larghezza)
            return v;
    }
    // "9999999" and "-999999": the widest whole numbers of the column.
    int64_t massimo = 1;
    for (int i = 0; i < larghezza; ++i)
        massimo *= 10;
    return valore > Amount() ? Amount((long long)(massimo - 1)) : Amount((long long)(-(massimo / 10 - 1)));
}

std::optional<Amount> bonificoRigaManutenzione(const QString &riga, const CriteriNorma &norma)
{
    const QChar lettera = RigaDifetto::leggi(riga).dimensione;
    if (lettera != u'P' && !lettera.isNull() && norma.taglieSenzaBonifico.contains(lettera))
        return std::nullopt;
    MisurePannello nessuna;
    return calcolaBonificoRiga(riga, norma, nessuna, ProfiloBonificoRiga::manutenzione());
}

Amount totaleBonifico(const QStringList &righe, const CriteriNorma &norma, MisurePannello &misure,
                      const PezzaBonifico &pezza, bool franchigia, Amount *contaPuntiformi,
                      ProfiloBonificoRiga profilo, QList<Amount> *perRiga)
{
    Amount totale;
    Amount puntiformi;
    if (perRiga)
        perRiga->clear();
    for (const QString &riga : righe) {
        Amount tenuto;
        if (!franchigia) {
            tenuto = bonificoRiga(riga, norma, misure, profilo);
        } else {
            // The first KQ11_NoBon spot defects of the piece, in metre order,
            // earn nothing; running and "+" defects always earn theirs. A
            // component mark is no defect: reloaded, its number stands where
            // an end would, and read so it took a free place from a defect.
            const RigaDifetto r = RigaDifetto::leggi(riga);
            if (!r.misura && r.tipo() != TipoRiga::Componente && r.dimensione != u'+' && r.puntiforme())
                puntiformi += Amount(1);
            if (r.dimensione == u'+' || puntiformi > norma.noBon || !r.puntiforme())
                tenuto = bonificoRiga(riga, norma, misure, profilo);
        }
        totale += tenuto;
        if (perRiga)
            perRiga->append(tenuto);
    }
    if (contaPuntiformi)
        *contaPuntiformi = puntiformi;

    if (!profilo.daPezza && norma.percBonAlt > Amount() && pezza.altezzaDichiarata > pezza.altezzaMisurata)
        totale += pezza.mtLordi * (pezza.altezzaDichiarata - pezza.altezzaMisurata) * norma.percBonAlt;
    if (norma.bonGen > Amount())
        totale += norma.bonGen * pezza.nDifetti;
    const QString &criterio = norma.critBon;
    // Never more than the metres measured so far; a counter set back below
    // the piece's start measures nothing, which caps at 0, not below.
    if (!profilo.daPezza && (criterio == u"1"_s || criterio == u"9"_s || criterio == u"6"_s || criterio == u"2"_s)
        && totale > pezza.metriMisurati)
        totale = std::max(pezza.metriMisurati, Amount());
    if (criterio == u"4"_s && totale < norma.k() * norma.num1)
        totale = Amount();
    return totale;
}

std::optional<QString> bonificoDaTesto(const QString &testo, bool *nonNumero)
{
    if (nonNumero)
        *nonNumero = false;
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    // Read as every typed number: "1.5" and "1,5" alike, "1.234,5" with its
    // thousands. A text that is no number is no allowance: stored as 0, the
    // defect would carry one nobody typed.
    const std::optional<Amount> v = regional::readTypedAmount(testo);
    if (!v) {
        if (nonNumero)
            *nonNumero = true;
        return std::nullopt;
    }
    return NullInTesto(*v);
}

std::optional<QString> rifiutoBonificoManuale(const QString &valore)
{
    if (valore.trimmed().size() <= ColonneRiga::Bonifico.larghezza)
        return std::nullopt;
    return u"Il valore inserito non è corretto"_s;
}

QString bonificoManualeDellaRiga(const std::function<std::optional<QString>()> &chiedi)
{
    const QString prima = BonificoManuale;
    while (chiedi) {
        const std::optional<QString> b = chiedi();
        if (!b) {
            BonificoManuale = prima;
            break;
        }
        const std::optional<QString> rifiuto = rifiutoBonificoManuale(*b);
        if (!rifiuto) {
            BonificoManuale = *b;
            break;
        }
        // The asking dialog may have kept the wide value already.
        BonificoManuale = prima;
        msgBox(*rifiuto);
    }
    return BonificoManuale.trimmed();
}

} // namespace tz
