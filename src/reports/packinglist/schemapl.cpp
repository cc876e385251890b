#include "schemapl.h"

#include "core/coreschema.h"
#include "platform/db/schema.h"

using namespace Qt::StringLiterals;

namespace tz::reports::packinglist {

namespace {

struct ColonneTabella {
    QString tabella;
    QList<ColumnDef> colonne;
};

// Type and width as the area that writes each column declares it, so the
// registry sees one column however many areas are registered.
QList<ColonneTabella> colonnePL()
{
    return {
        {u"KQ02_PEZZE"_s,
         {
             moneyCol(u"KQ02_NUMDIFK"_s, u"count of defects of size \"K\""_s),
             moneyCol(u"KQ02_RAPPORTO"_s, u"repeat ratio"_s),
             textCol(u"KQ02_alttotdic"_s, 7, u"declared total width"_s),
             textCol(u"KQ02_alttotril"_s, 7, u"measured total width"_s),
             textCol(u"KQ02_TEST1"_s, 10, u"cause of an unloaded piece (Remaldi mode): LI, JQC, JQN, JQT"_s),
             textCol(u"KQ02_TEST2"_s, 10, u"test value 2"_s),
             textCol(u"KQ02_TEST3"_s, 10, u"test value 3"_s),
             textCol(u"KQ02_TEST4"_s, 10, u"test value 4"_s),
             textCol(u"KQ02_TEST5"_s, 10, u"test value 5"_s),
             // Bound by the net-metres column of the layouts, which then
             // write gross less allowance over it; nothing stores it.
             moneyCol(u"KQ02_MT_NETTI"_s, u"net metres (the packing lists compute their own)"_s),
             // The stability list prints it; the print form's area declares
             // it alike.
             moneyCol(u"KQ02_PESO"_s, u"weight of the piece"_s),
         }},
        {u"KQ04_PACKINGLIST"_s,
         {
             textCol(u"KQ04_NUMERO"_s, 20, u"packing-list number within its year"_s),
             dateCol(u"KQ04_DATA"_s, u"packing-list date"_s),
             textCol(u"KQ04_ANNO"_s, 4, u"year of the packing list"_s),
         }},
        // The notes of the stability list are written out in the norm's
        // second language.
        {u"KQ11_NORME"_s, {textCol(u"KQ11_LING2"_s, 3, u"second language number"_s)}},
        {u"KQ12_CliNorm"_s,
         {
             textCol(u"KQ12_LOGOPL"_s, 255, u"path of the logo of packing lists"_s),
             // As the customer parameters declare it (free text).
             memoCol(u"KQ12_NOTEMAG"_s, u"warehouse note printed on the packaging note"_s),
             textCol(u"KQ12_NUMCOMP"_s, 1, u"\"C\": nine-digit global piece number on packing lists"_s),
         }},
    };
}

} // namespace

void registerPackingListSchema()
{
    registerCoreArea(); // the tables first, with their own group
    SchemaRegistry &registry = SchemaRegistry::instance();
    for (const ColonneTabella &t : colonnePL())
        registry.addColumns(t.tabella, t.colonne);
}

QStringList colonneSchemaPL()
{
    QStringList out;
    for (const ColonneTabella &t : colonnePL())
        for (const ColumnDef &c : t.colonne)
            out << t.tabella + u'.' + c.name;
    return out;
}

} // namespace tz::reports::packinglist
