#include "labarea.h"

#include "lab/laboratorio/frmlavoq.h"
#include "lab/lavorazioni/frmgestlavo.h"
#include "lab/lavorazioni/frmgestlavodafatt.h"
#include "lab/lavorazioni/frmeprove.h"
#include "lab/lavorazioni/frmlavo.h"
#include "lab/schede/blocchi_b.h"
#include "lab/schede/blocchi_a.h"
#include "lab/schede/frmgestlavoqs.h"
#include "lab/registroprove/registroprovearea.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerLabSchema(SchemaRegistry &registry)
{
    // The processing and test catalogue: the columns the other areas have
    // not declared yet (code, customer, price, description, group and
    // supplier are theirs).
    // clang-format off
    registry.addColumns(u"KQ14_LAVORAZIONI"_s, {
        textCol(u"KQ14_KIT"_s, 255, u"accessory test codes, each followed by \";\""_s),
        textCol(u"KQ14_RTF"_s, 100, u"file name of the test's rich-text document"_s),
    });
    // clang-format on
    // The dye bath of a processing line of a work order.
    registry.addColumns(u"KQ05_PROVE"_s, {textCol(u"KQ05_BAGNO"_s, 25, u"dye bath the processing refers to"_s)});
    // The invoiced mark of a work order's technical test sheet.
    registry.addColumns(u"KQ17_TABPROVE"_s, {textCol(u"KQ17_FATTURATA"_s, 10, u"invoiced mark of the test sheet"_s)});
}

void registerLabArea()
{
    registerLabSchema(SchemaRegistry::instance());
    lab::registerCatalogoLavorazioni();
    lab::registerRegistroLavorazioni();
    lab::registerDisposizioniLaboratorio();
    lab::registerLavorazioniDaFatturare();
    lab::registerEsitoProve();
    lab::registerSchedeProva();
    lab::registraSchedeProvaB();
    lab::registerRegistroProve();
    lab::blocchi::registraSchedeProvaA();
}

} // namespace tz
