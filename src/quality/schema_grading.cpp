#include "qualityarea.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

// What the grade, the allowance, the defect points, the texts by language,
// the work-order figures and the statistic sums read beyond the core
// columns. Tables that later areas own in full are declared here with only
// the columns these calculations use; those areas add the rest.
void registerGradingSchema(SchemaRegistry &registry)
{
    const QString group = u"quality"_s;

    // clang-format off
    registry.addColumns(u"KQ01_SCHEDE"_s, {
        textCol(u"KQ01_RIFDDT"_s, 255, u"note of the work order for its delivery notes"_s),
        textCol(u"KQ01_RD1"_s, 50, u"first extra reference of the work order"_s),
        moneyCol(u"KQ01_PREZZO"_s, u"price per metre of the work"_s),
    });
    // clang-format on
    // The statistics select by article; the stock and price look-ups as well.
    registry.addIndex(u"KQ01_SCHEDE"_s, {u"KQ01_IX_ARTICOLO"_s, {u"KQ01_ARTICOLO"_s}, false});

    // clang-format off
    registry.addColumns(u"KQ02_PEZZE"_s, {
        moneyCol(u"KQ02_NUMDIFK"_s, u"count of defects of size \"K\""_s),
        textCol(u"KQ02_alttotril"_s, 7, u"measured total width"_s),
        moneyCol(u"KQ02_FATNUM"_s, u"invoice number of the piece; Null or 0 = not invoiced"_s),
    });
    // clang-format on
    // Every statistic selects a period of work dates; the operator figures an
    // operator; the printed sheets and the labels find a piece by its number.
    registry.addIndex(u"KQ02_PEZZE"_s, {u"KQ02_IX_DATA_LAV"_s, {u"KQ02_DATA_LAV"_s}, false});
    registry.addIndex(u"KQ02_PEZZE"_s, {u"KQ02_IX_OPERATORE"_s, {u"KQ02_OPERATORE_KQ06"_s}, false});
    registry.addIndex(u"KQ02_PEZZE"_s, {u"KQ02_IX_NUM_PEZZA"_s, {u"KQ02_NUM_PEZZA"_s}, false});
    // The personnel cost sums the pieces' seconds by work date and operator:
    // the index holds every column it reads, in its grouping's order.
    registry.addIndex(u"KQ02_PEZZE"_s, {u"KQ02_IX_DATA_OPERATORE_TEMPI"_s,
                                        {u"KQ02_DATA_LAV"_s, u"KQ02_OPERATORE_KQ06"_s, u"KQ02_COD_PROG"_s,
                                         u"KQ02_TEMPO_LAV"_s, u"KQ02_TEMPO_NET"_s},
                                        false});
    // The statistics count each piece's defects of the sizes they count:
    // the index holds both, so the count reads no defect row.
    registry.addIndex(u"KQ03_DIFETTI"_s, {u"KQ03_IX_PEZZA_DIFETTO"_s,
                                          {u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s, u"KQ03_DIFETTO_KQ08"_s,
                                           u"KQ03_DIMENSIONE"_s},
                                          false});

    // clang-format off
    registry.addColumns(u"KQ03_DIFETTI"_s, {
        textCol(u"KQ03_GRPDIF"_s, 1, u"defect group of the code (KQ08_GrpDif)"_s),
        textCol(u"KQ03_RETRO"_s, 1, u"\"R\" = found on the back face"_s),
        textCol(u"KQ03_JPG"_s, 255, u"picture of the defect: file name, \"-\" or empty"_s),
    });
    // clang-format on

    // clang-format off
    registry.addColumns(u"KQ04_PACKINGLIST"_s, {
        textCol(u"KQ04_ANNO_B"_s, 4, u"year of the delivery note that took the list"_s),
        dateCol(u"KQ04_DATA_B"_s, u"date of the delivery note that took the list"_s),
    });
    // clang-format on

    // clang-format off
    registry.addColumns(u"KQ06_OPERATORI"_s, {
        textCol(u"KQ06_BADGE"_s, 20, u"badge number of the operator's clock-in"_s),
        textCol(u"KQ06_reparto"_s, 10, u"department; \"999\" = left out of the statistics"_s),
    });
    // clang-format on

    // clang-format off
    registry.addColumns(u"KQ08_TABDIFETTI"_s, {
        textCol(u"KQ08_NATURA"_s, 32, u"nature of the defect: \"T\" weaving, \"S\" printing, \"F\" finishing"_s),
        // The rows of group "X" decode the mill's code (the alias) into a customer's.
        textCol(u"KQ08_ALIAS"_s, 32, u"the customer's alias of the code, typed in alias mode"_s),
        // Read by the label maps and the printed maps, typed in the defect register.
        textCol(u"KQ08_TIPO"_s, 32, u"how the defect maps draw the code: 0 box, 1 lengthened box, other hairline"_s),
    });
    // clang-format on
    registry.addIndex(u"KQ08_TABDIFETTI"_s, {u"KQ08_IX_CODICE"_s, {u"KQ08_CodDif"_s, u"KQ08_GrpDif"_s}, false});

    // KQ15_COMMENTI: comment texts by language, cited in piece comments as "*" and the code.
    {
        TableDef t{u"KQ15_COMMENTI"_s, group, {}, {}};
        t.columns = {
            // The comment form takes codes of 2 to 5 characters; texts cite
            // a comment by exactly three after the "*".
            textCol(u"KQ15_CODICE"_s, 5, u"comment code"_s),
            textCol(u"KQ15_DESC0"_s, 255, u"text in Italian"_s),
            textCol(u"KQ15_DESC1"_s, 255, u"text in English"_s),
            textCol(u"KQ15_DESC2"_s, 255, u"text in French"_s),
            textCol(u"KQ15_DESC3"_s, 255, u"text in German"_s),
            textCol(u"KQ15_DESC4"_s, 255, u"text in Spanish"_s),
        };
        t.indexes = {{u"KQ15_IX_CODICE"_s, {u"KQ15_CODICE"_s}, false}};
        registry.addTable(t);
    }
    // KQ16_BROGLIACCIO: the delivery notes, numbered per year.
    {
        TableDef t{u"KQ16_BROGLIACCIO"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ16_NUMERO"_s, 10, u"note number within its year, digits as text"_s),
            textCol(u"KQ16_ANNO"_s, 4, u"year of the note, four digits"_s),
            dateCol(u"KQ16_DATA"_s, u"date of the note"_s),
        };
        // The pair is indexed by the delivery notes' own declarations: one
        // unique index serves both the look-ups and the numbering.
        registry.addTable(t);
    }
    // KQ17_TABPROVE: fabric test results of a work order, five steps per test.
    {
        TableDef t{u"KQ17_TABPROVE"_s, group, {}, {}};
        t.columns = {textCol(u"KQ17_COD_NUM_KQ01"_s, 8, u"work order of the results"_s)};
        const QStringList tests = {u"KQ17_LAVAGGIOT"_s, u"KQ17_STIROT"_s, u"KQ17_HOFFMANT"_s, u"KQ17_SPRAY"_s,
                                   u"KQ17_SFREGS"_s,    u"KQ17_SOLIDITA"_s, u"KQ17_SECCOT"_s, u"KQ17_SECCOC"_s};
        for (const QString &test : tests)
            for (int step = 1; step <= 5; ++step)
                t.columns << textCol(test + QString::number(step), 50, u"result of the step; empty = not done"_s);
        // The washing result on the colour side and the sample's centre flag.
        t.columns << textCol(u"KQ17_LAVAGGIOC1"_s, 50, u"washing result, colour side"_s)
                  << textCol(u"KQ17_CENTRO1"_s, 50, u"centre of the sample; empty = not taken"_s);
        t.indexes = {{u"KQ17_IX_DISPO"_s, {u"KQ17_COD_NUM_KQ01"_s}, false}};
        registry.addTable(t);
    }
    // KQ29_CAMPIONI: sample numbers registered per customer and article.
    {
        TableDef t{u"KQ29_CAMPIONI"_s, group, {}, {}};
        t.columns = {
            identityCol(u"KQ29_ID"_s, u"row number of the sample, given by the database"_s),
            moneyCol(u"KQ29_CLIENTE"_s, u"customer code"_s),
            textCol(u"KQ29_CLIFINALE"_s, 60, u"the customer's own final customer, upper case"_s),
            textCol(u"KQ29_ARTICOLO"_s, 32, u"article; blank = any"_s),
            textCol(u"KQ29_DISEGNO"_s, 10, u"design; blank = any"_s),
            textCol(u"KQ29_VARIANTE"_s, 20, u"variant (the work order's colour); blank = any"_s),
            moneyCol(u"KQ29_CAMPIONE"_s, u"sample number, the customer's highest plus one"_s),
        };
        // One number per customer: the unique key backs the locked draw.
        t.indexes = {{u"KQ29_IX_CLIENTE"_s, {u"KQ29_CLIENTE"_s}, false},
                     {u"KQ29_UX_NUMERO"_s, {u"KQ29_CLIENTE"_s, u"KQ29_CAMPIONE"_s}, true}};
        registry.addTable(t);
    }

    // CG42_MOVCONT: the accounting package's ledger movements, read for the
    // revenue of a period. Stand-in with only the columns the program reads.
    {
        TableDef t{u"CG42_MOVCONT"_s, u"accounting"_s, {}, {}};
        t.columns = {
            intCol(u"CG42_DITTA_CG18"_s, u"company number"_s),
            textCol(u"CG42_CONTOPAR_CG24"_s, 20, u"account"_s),
            intCol(u"CG42_INDDAAV"_s, u"1 debit side, 2 credit side"_s),
            dateCol(u"CG42_DATAREG"_s, u"registration date"_s),
            moneyCol(u"cg42_imptotale"_s, u"amount of the movement"_s),
        };
        t.indexes = {{u"CG42_IX_CONTO"_s,
                      {u"CG42_DITTA_CG18"_s, u"CG42_CONTOPAR_CG24"_s, u"CG42_INDDAAV"_s, u"CG42_DATAREG"_s},
                      false}};
        registry.addTable(t);
    }
}

} // namespace tz
