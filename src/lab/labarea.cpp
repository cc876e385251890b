#include "labarea.h"

#include "lab/lavorazioni/frmgestlavo.h"
#include "lab/lavorazioni/frmlavo.h"
#include "lab/schede/blocchi_a.h"
#include "lab/schede/frmgestlavoqs.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerLabSchema(SchemaRegistry &registry)
{
    // The processing and test catalogue: the columns the other areas have
    // not declared yet (code, customer, price, description, group and
    // supplier are theirs).
    registry.addColumns(u"KQ14_LAVORAZIONI"_s, {
        textCol(u"KQ14_KIT"_s, 255, u"accessory test codes, each followed by \";\""_s),
        textCol(u"KQ14_RTF"_s, 100, u"file name of the test's rich-text document"_s),
    });
    // The dye bath of a processing line of a work order.
    registry.addColumns(u"KQ05_PROVE"_s, {textCol(u"KQ05_BAGNO"_s, 25, u"dye bath the processing refers to"_s)});
}

void registerLabArea()
{
    registerLabSchema(SchemaRegistry::instance());
    lab::registerCatalogoLavorazioni();
    lab::registerRegistroLavorazioni();
    lab::registerSchedeProva();
    lab::blocchi::registraSchedeProvaA();
}

} // namespace tz
