/*
 * Decides whether a piece may be stored, through one ordered run of checks in controllaPezza that
 * ends at the first refusal. The profile chooses between variants of a check, while the callbacks
 * in DatiControlli supply field texts and settings as they are needed. A callback left unset reads
 * as empty text. The two text tests serve the stricter "generale" block.
 */
#include "labels/controllipezza.h"

#include "core/convert.h"
#include "labels/layoutfile.h"

namespace tz::labels {

using namespace Qt::StringLiterals;

ProfiloControlli ProfiloControlli::cartellino()
{
    ProfiloControlli p;
    // Grades are matched exactly, with no trimming or case folding, so both cases of a letter are
    // listed.
    p.scelte = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"b"_s, u"B"_s, u"t"_s,
                u"T"_s, u"c"_s, u"C"_s, u"m"_s, u"M"_s, u"r"_s, u"R"_s};
    return p;
}

ProfiloControlli ProfiloControlli::gemelle()
{
    ProfiloControlli p;
    p.bagnoSaltatoQvd = true;
    p.sceltaPrimaDiGenerale = false;
    p.altezzePulite = false;
    p.scelte = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"B"_s, u"b"_s, u"T"_s, u"t"_s};
    p.bagnoSoloPresente = false;
    p.scelta5 = false;
    p.altezzeObbligatorie = false;
    return p;
}

bool numeroPulito(const QString &testo)
{
    return testo.trimmed() == NullInTesto(DbValue(NullInValuta(DbValue(testo)))).trimmed();
}

bool bagnoGemellaValido(const QString &bagno)
{
    const QString b = bagno.trimmed();
    auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    switch (b.size()) {
    case 1:
        return cifra(b[0]) || (b[0] >= u'A' && b[0] <= u'M');
    case 2:
        // "7B" passes by the second test; "7b" does not, as its range holds capitals only.
        return numeroPulito(b) || (cifra(b[0]) && b[1] >= u'A' && b[1] <= u'Z');
    case 3:
        return numeroPulito(b);
    default:
        return false;
    }
}

EsitoControlli controllaPezza(const ProfiloControlli &p, const DatiControlli &d)
{
    EsitoControlli e;
    auto f = [&](int i) { return d.campo ? d.campo(i) : QString(); };
    auto ini = [&](const QString &s, const QString &k) { return d.zerirad ? d.zerirad(s, k) : QString(); };
    auto valore = [](const QString &t) { return NullInValuta(DbValue(t)); };
    // The leading number of a text (a point as decimal separator).
    auto iniziale = [](const QString &t) { return val(t.trimmed()); };
    // The result returned here equals that of a piece which passed: no refusal and no weight
    // warning.
    if (d.primaEsecuzione || iniziale(f(10)) >= 7000)
        return e;
    auto rifiuta = [&](const char16_t *t) {
        e.rifiuto = QString::fromUtf16(t);
        return e;
    };

    if (!d.qvd && d.flag3 != u"N" && valore(f(35)).isZero())
        return rifiuta(u"Peso mancante. Impossibile salvare la pezza");
    // Only a truly empty lot stops here; one made of blanks is refused later, under "generale".
    if (!(d.qvd && p.bagnoSaltatoQvd) && f(20).isEmpty() && ini(u"Zerirad"_s, u"NoBagno"_s).trimmed() != u"s")
        return rifiuta(u"Bagno mancante. Impossibile salvare la pezza");
    // Without this early check, an empty grade under "generale" gets "Scelta non corretta", since
    // the list does not hold it.
    if (p.sceltaPrimaDiGenerale && f(17).isEmpty())
        return rifiuta(u"Scelta mancante. Impossibile salvare la pezza");
    if (ini(u"Zerirad"_s, u"IdPezza"_s) == u"generale") {
        auto altezzaBuona = [&](int i) {
            // "95" is enough for the clean-number rule but too short for the three-character one.
            return p.altezzePulite ? numeroPulito(f(i)) && f(i).trimmed().size() >= 2 : f(i).trimmed().size() >= 3;
        };
        if (!altezzaBuona(28))
            return rifiuta(u"Altezza utile non corretta. Impossibile salvare la pezza");
        if (!altezzaBuona(59))
            return rifiuta(u"Altezza totale non corretta. Impossibile salvare la pezza");
        if (!p.scelte.contains(f(17)))
            return rifiuta(u"Scelta non corretta. Impossibile salvare la pezza");
        if (!numeroPulito(f(57)) && f(57).trimmed().size() < 3)
            return rifiuta(u"Rapporto non corretto. Impossibile salvare la pezza");
        if (p.bagnoSoloPresente ? f(20).trimmed().isEmpty() : !bagnoGemellaValido(f(20)))
            return rifiuta(u"Bagno non corretto. Impossibile salvare la pezza");
        // Placed last in the block so that a piece refused above keeps its "3".
        if (p.scelta5 && d.sc5 && f(17) == u"3" && d.scrivi)
            d.scrivi(17, u"5"_s);
    }
    if (p.altezzeObbligatorie && d.flag16 && (iniziale(f(28)) == 0 || iniziale(f(59)) == 0))
        return rifiuta(u"Altezze macanti. Impossibile salvare la pezza");
    if (f(17).isEmpty())
        return rifiuta(u"Scelta mancante. Impossibile salvare la pezza");
    const auto maxKg = valore(ini(u"Zerirad"_s, u"MaxKG"_s));
    // A limit of zero turns the warning off. The limit itself is allowed: with 30, a weight of 30
    // passes and 31 warns.
    e.pesoEccessivo = maxKg > Amount(0) && valore(f(35)) > maxKg;
    return e;
}

} // namespace tz::labels
