#include "valoripezza.h"

#include "core/convert.h"
#include "editpezza.h"
#include "frmstampacartdati.h"

#include <QList>
#include <QSet>
#include <utility>

namespace tz::pieces {

using namespace Qt::StringLiterals;

std::optional<RecordValues> valoriDaSalvare(const PezzaCaricata &caricata, const PezzaMostrata &mostrata,
                                            QString *errore)
{
    // The fields bound to the piece as they stand; the keys and the fields
    // kept read-only are not the save's to write.
    // A field left as loaded is not written either: what another
    // workstation stores meanwhile is the other's (the save count refuses
    // the save then anyway, and the form's own write stays its own).
    QList<std::pair<QString, QString>> testi;
    QHash<QString, QString> didascalie;
    QSet<QString> scritte;
    const QHash<int, QString> caricati = testiCampiPezza(caricata.riga);
    for (const CampoPezza &c : campiPezza()) {
        const std::optional<CampoMostrato> e = mostrata.campo(c.indice);
        const QString col = QString::fromLatin1(c.colonna);
        if (!e || !e->modificabile || c.indice == 10 || scritte.contains(col.toUpper()))
            continue;
        if (caricati.contains(c.indice) && caricati.value(c.indice) == e->testo)
            continue;
        if (c.indice == 54 && mostrata.puntiStaccati)
            continue; // 54 shows the points computed, no longer the stored column
        // Two fields of one column: the one the settings show.
        if ((c.indice >= 701 && c.indice <= 704 && !mostrata.sartena)
            || ((c.indice == 57 || c.indice == 235) && mostrata.sartena))
            continue;
        scritte.insert(col.toUpper());
        testi.append({col, e->testo});
        if (const std::optional<QString> lab = mostrata.didascalia(c.indice))
            didascalie.insert(col, *lab);
    }
    // The invoice boxes take no typing; a choice from their lists changes them.
    if (mostrata.numeroFattura != NullInTesto(caricata.campo(u"KQ02_FATNUM"_s)))
        testi.append({u"KQ02_FATNUM"_s, mostrata.numeroFattura});
    if (mostrata.dataFattura != NullInTesto(caricata.campo(u"KQ02_FATDAT"_s)))
        testi.append({u"KQ02_FATDAT"_s, mostrata.dataFattura});
    didascalie.insert(u"KQ02_FATNUM"_s, u"Numero fattura"_s);
    didascalie.insert(u"KQ02_FATDAT"_s, u"Data fattura"_s);
    scritte << u"KQ02_FATNUM"_s << u"KQ02_FATDAT"_s;
    // The columns the field rules computed. What the form keeps as text for
    // a column a field shows is that field's text ("80,5" typed back over a
    // number, a weight rewritten on leaving): it is read like a typed field,
    // and not written at all when it reads as loaded, or a number column
    // would get the text and the save be refused.
    QHash<QString, int> campoDiColonna;
    for (const CampoPezza &c : campiPezza())
        campoDiColonna.insert(QString::fromLatin1(c.colonna).toUpper(), c.indice);
    RecordValues calcolati;
    for (auto it = mostrata.record.cbegin(); it != mostrata.record.cend(); ++it) {
        const DbValue &caricato = caricata.riga.value(it.key());
        if (scritte.contains(it.key()) || it.value() == caricato)
            continue;
        const auto campo = campoDiColonna.constFind(it.key());
        if (campo == campoDiColonna.cend() || !it.value().isText()) {
            calcolati.append({it.key(), it.value()});
            continue;
        }
        if (it.value().text() == NullInTesto(caricato))
            continue;
        testi.append({it.key(), it.value().text()});
        if (const std::optional<QString> lab = mostrata.didascalia(*campo))
            didascalie.insert(it.key(), *lab);
    }
    std::optional<RecordValues> v = valoriPezzaDaTesti(testi, didascalie, errore);
    if (!v)
        return v;
    v->append(calcolati);
    const bool accettata = mostrata.accettata;
    if (accettata != (NullInIntero(caricata.campo(u"KQ02_ACCETTATA"_s)) != 0))
        v->append({u"KQ02_ACCETTATA"_s, DbValue(accettata ? 1 : 0)});
    return v;
}

bool modifichePendenti(const PezzaCaricata &caricata, const PezzaMostrata &mostrata)
{
    if (!caricata.trovata)
        return false;
    if (mostrata.numeroFattura != NullInTesto(caricata.campo(u"KQ02_FATNUM"_s))
        || mostrata.dataFattura != NullInTesto(caricata.campo(u"KQ02_FATDAT"_s)))
        return true;
    const QHash<int, QString> caricati = testiCampiPezza(caricata.riga);
    for (auto it = caricati.cbegin(); it != caricati.cend(); ++it) {
        if (it.key() == 54 && mostrata.puntiStaccati)
            continue; // the points computed, which the save does not write
        if (const std::optional<CampoMostrato> e = mostrata.campo(it.key());
            e && e->modificabile && e->testo != it.value())
            return true;
    }
    return false;
}

} // namespace tz::pieces
