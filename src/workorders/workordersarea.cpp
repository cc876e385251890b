#include "workordersarea.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "frmgesttarno.h"
#include "quality/qualityarea.h"
#include "workorders/ciclo/registraciclo.h"
#include "workorders/prenotazioni/prenotazioni.h"

namespace tz {

void registerWorkordersArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQualityArea();
    SchemaRegistry &registry = SchemaRegistry::instance();
    registerWorkOrderTables(registry);
    registerPrenotazioniSchema();
    registraFormPrenotazioni();
    // The lifecycle forms: dispatch, the open-order monitor, the closure
    // check, the clean-up.
    registerWorkordersCiclo();
    // The article sheets belong to the master data; here the columns the
    // work order copies from them.
    TableDef articoli{QStringLiteral("KQ13_ARTICOLI"), QStringLiteral("workorders"), {}, {}};
    articoli.columns = {
        moneyCol(QStringLiteral("KQ13_CODCLI"), QStringLiteral("customer code, a number (KQ12_CodCli_KQ01)")),
        textCol(QStringLiteral("KQ13_CODART"), 25, QStringLiteral("article code")),
        textCol(QStringLiteral("KQ13_DESCRIZIONE"), 50, QStringLiteral("article description (a work order's KQ01_ARTICOLO)")),
        textCol(QStringLiteral("KQ13_ALTTOT"), 7, QStringLiteral("total width")),
        textCol(QStringLiteral("KQ13_ALTUTI"), 7, QStringLiteral("usable width")),
        textCol(QStringLiteral("KQ13_ALTINT"), 10, QStringLiteral("inner width")),
        textCol(QStringLiteral("KQ13_BAGNO"), 20, QStringLiteral("dye bath")),
        textCol(QStringLiteral("KQ13_ARTCLI"), 50, QStringLiteral("customer's article")),
        textCol(QStringLiteral("KQ13_VARCLI"), 50, QStringLiteral("customer's variant")),
        textCol(QStringLiteral("KQ13_DISEGNO"), 20, QStringLiteral("design")),
        textCol(QStringLiteral("KQ13_VARIANTE"), 20, QStringLiteral("variant")),
        textCol(QStringLiteral("KQ13_COMPOS"), 50, QStringLiteral("composition")),
        moneyCol(QStringLiteral("KQ13_MTL"), QStringLiteral("weight per linear metre")),
        moneyCol(QStringLiteral("KQ13_MTQ"), QStringLiteral("weight per square metre")),
        moneyCol(QStringLiteral("KQ13_MTQRIL"), QStringLiteral("measured weight per square metre")),
        textCol(QStringLiteral("KQ13_LATOTESS"), 30, QStringLiteral("fabric side")),
        textCol(QStringLiteral("KQ13_NOTEZERIRAD"), 500, QStringLiteral("note shown at the station for the article")),
        moneyCol(QStringLiteral("KQ13_franchigia"), QStringLiteral("tolerance in percent")),
        moneyCol(QStringLiteral("KQ13_limitefran"), QStringLiteral("maximum tolerance")),
        textCol(QStringLiteral("KQ13_ALTMINMAX"), 20, QStringLiteral("width range")),
        moneyCol(QStringLiteral("KQ13_PREZZO"), QStringLiteral("price of the article")),
    };
    articoli.columns << textCol(QStringLiteral("KQ13_CCOLORE"), 10, QStringLiteral("colour folder code; empty when none"));
    for (int n = 1; n <= 14; ++n)
        articoli.columns << textCol(QStringLiteral("KQ13_TEST") + QString::number(n), 50, QStringLiteral("test requirement"));
    registry.addTable(articoli);
    // The returns' packing lists are named "RNL" + order + "-" + progressive.
    // clang-format off
    registry.addColumns(QStringLiteral("KQ04_PACKINGLIST"),
                        {textCol(QStringLiteral("KQ04_NUMERO"), 20, QStringLiteral("packing-list number within its year")),
                         textCol(QStringLiteral("KQ04_ANNO"), 4, QStringLiteral("year of the packing list"))});
    // clang-format on
    // The customers' processing price lists (the processing register owns
    // them): what a work order's processing lines are copied from.
    TableDef listino{QStringLiteral("KQ14_LAVORAZIONI"), QStringLiteral("workorders"), {}, {}};
    listino.columns = {
        textCol(QStringLiteral("KQ14_CODICE"), 25, QStringLiteral("customer code")),
        // The laboratory's test codes reach 19 characters ("SOL CLORATA PISCINA").
        textCol(QStringLiteral("KQ14_CODLAV"), 20, QStringLiteral("processing or test code")),
        moneyCol(QStringLiteral("KQ14_PREZZO"), QStringLiteral("price of the processing for the customer")),
    };
    registry.addTable(listino);
    // The box a piece was packed in (the pieces-per-box grid of the order).
    registry.addColumns(QStringLiteral("KQ02_PEZZE"),
                        {textCol(QStringLiteral("KQ02_CASSA"), 20, QStringLiteral("box the piece was packed in"))});
    // The export number of a piece: for the origin pieces cut into several
    // pieces, the customer piece number they were cut from.
    registry.addColumns(QStringLiteral("KQ02_PEZZE"),
                        {textCol(QStringLiteral("KQ02_NUMEXP"), 30,
                                 QStringLiteral("export number (LMR cuts, TRZ \"G\" numbers)"))});
    // The box of a customer's article, design and colour (the warehouse
    // keeps them; the work order shows and hands them over).
    TableDef scatole{QStringLiteral("KQ35_SCATOLE"), QStringLiteral("workorders"), {}, {}};
    scatole.columns = {
        textCol(QStringLiteral("KQ35_cliente"), 25, QStringLiteral("customer code")),
        textCol(QStringLiteral("KQ35_ARTICOLO"), 60, QStringLiteral("article, as wide as KQ01_ARTICOLO")),
        textCol(QStringLiteral("KQ35_disegno"), 25, QStringLiteral("design, as wide as KQ01_DISEGNO")),
        textCol(QStringLiteral("KQ35_colore"), 30, QStringLiteral("colour variant, as wide as KQ01_COLORE")),
        textCol(QStringLiteral("KQ35_scatola"), 20, QStringLiteral("box code")),
    };
    // One box per combination: two workstations storing the box of one
    // combination at once leave one row (see shipping/prelievo/scatole.h).
    scatole.indexes = {{QStringLiteral("UX_KQ35_SCATOLE_Combinazione"),
                        {QStringLiteral("KQ35_cliente"), QStringLiteral("KQ35_ARTICOLO"),
                         QStringLiteral("KQ35_disegno"), QStringLiteral("KQ35_colore")},
                        true}};
    registry.addTable(scatole);
    // The number of the form opened by a station or a processing form
    // ("Tarno") or by the main menu (no argument).
    FormRegistry::instance().registerForm(QStringLiteral("frmGestTarno"), [](const QString &argomento) -> QWidget * {
        return new frmGestTarno(argomento);
    });
}

} // namespace tz
