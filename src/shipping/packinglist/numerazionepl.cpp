// The packing-list record's further columns, the yearly numbering and the
// numbers of extracted lists.
#include "shipping/packinglist/packinglist.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "reports/packinglist/parametripl.h"
#include "platform/db/schema.h"


#include <limits>

namespace tz {

using namespace Qt::StringLiterals;

void registerPackingListSchema()
{
    SchemaRegistry &registry = SchemaRegistry::instance();
    // clang-format off
    registry.addColumns(u"KQ04_PACKINGLIST"_s, {
        textCol(u"KQ04_DESTINAIMB"_s, 100, u"packing data: destination"_s),
        textCol(u"KQ04_CORRIEREIMB"_s, 100, u"packing data: carrier"_s),
        textCol(u"KQ04_DATAIMB"_s, 30, u"packing data: shipping date as typed"_s),
        textCol(u"KQ04_NOTEIMB"_s, 254, u"packing data: note"_s),
        intCol(u"KQ04_STATOM"_s, u"packing station: 0 waiting, 1 taken, 2 finished"_s),
        dateCol(u"KQ04_DATA_B"_s, u"date of the delivery note that took the list"_s),
        textCol(u"KQ04_S1OP"_s, 20, u"packing station: operator who took the list"_s),
        dateCol(u"KQ04_S1DATA"_s, u"packing station: when the list was taken"_s),
        textCol(u"KQ04_S2OP"_s, 20, u"packing station: operator who finished the list"_s),
        dateCol(u"KQ04_S2DATA"_s, u"packing station: when the list was finished"_s),
        textCol(u"KQ04_POSTAZIONE"_s, 64, u"workstation that created the list (drafts are cleaned per workstation)"_s),
        dateCol(u"KQ04_CREATO"_s, u"when the list was created"_s),
    });
    // clang-format on
    // The piece columns the wizard's lists show.
    registry.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_RP1"_s, 50, u"customer reference: RP1 numbers, a sample's \"CAMP\", the former GZL number"_s),
    });
    // Two offices never share a number: the numbering takes the table lock,
    // and the index refuses what slipped past it. Drafts have neither year
    // nor number (Nulls are distinct on both engines). Some databases
    // completed for a while got a plain index on the same pair as well.
    registry.addIndex(u"KQ04_PACKINGLIST"_s,
                      {u"KQ04_UX_ANNONUMERO"_s, {u"KQ04_ANNO"_s, u"KQ04_NUMERO"_s}, true, {u"KQ04_IX_ANNONUMERO"_s}});
}

bool numeroFuoriNumerazione(const DbValue &numero)
{
    if (numero.isNull())
        return true;
    const QString t = NullInTesto(numero).trimmed();
    // The number column compares case-blind, as every search of return
    // lists and extracted parts does: an "rnl" or "X" prefix is one too.
    return t.isEmpty() || t == u"0"_s || t.startsWith(u"RNL"_s, Qt::CaseInsensitive) ||
           t.startsWith(u'x', Qt::CaseInsensitive);
}

std::optional<int64_t> numeroLetto(const QString &numero)
{
    const QString t = numero.trimmed();
    qsizetype cifre = 0;
    while (cifre < t.size() && t[cifre] >= u'0' && t[cifre] <= u'9')
        ++cifre;
    if (cifre == 0)
        return 0;
    bool ok = false;
    const qlonglong n = t.left(cifre).toLongLong(&ok);
    // Room for the one added: a number that long is no list of a year.
    if (!ok || n >= std::numeric_limits<qlonglong>::max())
        return std::nullopt;
    return n;
}

namespace {

// A number is given when a list carries it, also with the one blank an
// importer leaves after it: the unique index tells the two apart, the
// clerk and every search by number do not.
bool numplEsiste(Transaction &tx, const QString &anno, const QString &numero, bool *errore)
{
    Params p{anno};
    p << codiceComeSalvato(numero);
    const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? AND KQ04_NUMERO IN (?, ?)"_s, p);
    if (!n) {
        *errore = true;
        return true;
    }
    return NullInLong(*n) > 0;
}

} // namespace

std::optional<QString> prossimoNumeroPL(Transaction &tx, const QString &anno, QString *errore)
{
    auto sbaglia = [&](const QString &e) -> std::optional<QString> {
        if (errore)
            *errore = e;
        return std::nullopt;
    };
    if (!tx.lockTable(u"KQ04_PACKINGLIST"_s))
        return sbaglia(tx.lastError());
    // Newest first; the rows left out of the numbering are passed over here,
    // in one place, whatever the engine's text comparison rules.
    auto q = tx.select(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? "
                       "AND KQ04_NUMERO IS NOT NULL ORDER BY KQ04_NUM_PACKL_KQ02 DESC"_s,
                       {anno});
    if (!q)
        return sbaglia(tx.lastError());
    int64_t prossimo = 1;
    while (q->next()) {
        const DbValue v = q->value(0);
        if (numeroFuoriNumerazione(v))
            continue;
        // Read as the number its leading digits make ("E2" and "A7" make
        // none: 0); the loop below keeps the result off numbers given.
        const QString t = NullInTesto(v).trimmed();
        const auto n = numeroLetto(t);
        if (!n)
            return sbaglia(u"Il numero del packing list %1 dell'anno %2 è troppo grande: impossibile numerare il nuovo."_s
                               .arg(t, anno));
        prossimo = *n + 1;
        break;
    }
    // Creation order decides, but a number already given (a list created
    // earlier with a higher number) is never given twice.
    bool guasto = false;
    while (numplEsiste(tx, anno, QString::number(prossimo), &guasto)) {
        if (guasto)
            return sbaglia(tx.lastError());
        ++prossimo;
    }
    return QString::number(prossimo);
}

BaseEstrazione baseEstrazione(const QString &numeroVecchio, const QString &sceltaFiltro)
{
    BaseEstrazione b;
    // The number as the list carries it: the field finds the list whatever
    // blanks were typed around the number, and a blank kept in the base
    // would make "x12 B" beside an "x12B" already given.
    const QString t = numeroVecchio.trimmed();
    if (t.startsWith(u'x')) {
        b.base = t.size() >= 2 ? t.mid(1, t.size() - 2) : QString();
        b.lettera = u'D';
        return b;
    }
    b.base = t;
    const QString s = sceltaFiltro.trimmed();
    b.lettera = s == u"1"_s ? u'A' : s == u"2"_s ? u'B' : (s == u"3"_s || s == u"5"_s) ? u'C' : u'D';
    return b;
}

std::optional<QString> numeroEstrazioneLibero(Transaction &tx, const QString &anno, const BaseEstrazione &b)
{
    bool guasto = false;
    if (b.lettera < u'D') {
        const QString n = u"x"_s + b.base + b.lettera;
        if (!numplEsiste(tx, anno, n, &guasto))
            return n;
        if (guasto)
            return std::nullopt;
    }
    // From "D" on, in character order; the search never returns to A to C.
    for (char16_t c = u'D'; c < 0xD800; ++c) {
        const QString n = u"x"_s + b.base + QChar(c);
        if (!numplEsiste(tx, anno, n, &guasto))
            return n;
        if (guasto)
            return std::nullopt;
    }
    return std::nullopt;
}

QString nomePortalePL(const QString &pkl, const QString &anno, const QString &numero, const QString &lettera)
{
    // The name the print gave the copy.
    return reports::packinglist::nomePdfPortale(pkl, anno, numero, lettera);
}

} // namespace tz
