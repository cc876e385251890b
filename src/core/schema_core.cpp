#include "core/versionepezza.h"
#include "coreschema.h"

#include "passwords.h"
#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

// The twelve core tables, columns in the order they are created. Every
// number is four-decimal money, every text case-insensitive with its width
// checked. Other areas add the further columns they store in these tables.
void registerCoreSchema(SchemaRegistry &registry)
{
    const QString group = u"core"_s;

    // KQ01_SCHEDE: work orders
    {
        TableDef t{u"KQ01_SCHEDE"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ01_STATO"_s, 1, u"work-order state: \"A\" open, \"C\" inspected, \"S\" dispatched, \"F\" invoiced"_s),
            textCol(u"KQ01_COD_NUMERO_KQ02"_s, 8, u"work-order number, the row's key: two-character year prefix and five-digit progressive"_s),
            dateCol(u"KQ01_DATA"_s, u"work-order date"_s),
            textCol(u"KQ01_CLIENTE"_s, 25, u"customer code (the accounting package's customer; equals KQ12_CodCli_KQ01)"_s),
            textCol(u"KQ01_DISPOCLI"_s, 30, u"the customer's own order reference"_s),
            textCol(u"KQ01_CLI_ARTIC"_s, 50, u"the customer's article code"_s),
            textCol(u"KQ01_ARTICOLO"_s, 60, u"article"_s),
            textCol(u"KQ01_ALTEZZA"_s, 8, u"fabric width"_s),
            textCol(u"KQ01_ALTEZZAUT"_s, 8, u"usable width"_s),
            textCol(u"KQ01_COLORE"_s, 30, u"colour"_s),
            textCol(u"KQ01_COLOCLI"_s, 50, u"the customer's colour code"_s),
            moneyCol(u"KQ01_MT_CARICO"_s, u"metres received (base of the stock)"_s),
            moneyCol(u"KQ01_PESOMTL"_s),
            moneyCol(u"KQ01_PESOMTQ"_s),
            moneyCol(u"KQ01_MT_SCARICO"_s),
            moneyCol(u"KQ01_PEZZETOT"_s, u"pieces announced"_s),
            moneyCol(u"KQ01_PEZZECON"_s, u"pieces delivered"_s),
            moneyCol(u"KQ01_MT_SCARTO"_s, u"scrap metres"_s),
            moneyCol(u"KQ01_NUM1"_s, u"spare number"_s),
            moneyCol(u"KQ01_NUM2"_s, u"spare number"_s),
            moneyCol(u"KQ01_NUM3"_s, u"spare number"_s),
            moneyCol(u"KQ01_NUM4"_s, u"spare number"_s),
            moneyCol(u"KQ01_NUM5"_s, u"tolerance in percent, from the article sheet"_s),
            moneyCol(u"KQ01_NUM6"_s, u"maximum tolerance, from the article sheet"_s),
            moneyCol(u"KQ01_MT_SPECULA"_s),
            textCol(u"KQ01_FLAG1"_s, 1, u"\"L\" = free choice of grade"_s),
            textCol(u"KQ01_FLAG2"_s, 1, u"\"Y\" lengths in yards, \"M\" metres"_s),
            textCol(u"KQ01_FLAG3"_s, 1, u"\"L\" weights in pounds, \"K\" kilograms"_s),
            textCol(u"KQ01_FLAG4"_s, 1),
            textCol(u"KQ01_FLAG5"_s, 1, u"\"V\" = closure signalled"_s),
            moneyCol(u"KQ01_MT_BONIFIC"_s, u"allowance metres"_s),
            textCol(u"KQ01_TXT1"_s, 30, u"spare text"_s),
            textCol(u"KQ01_TXT2"_s, 30, u"spare text"_s),
            textCol(u"KQ01_TXT3"_s, 30, u"spare text"_s),
            textCol(u"KQ01_COMPOSIZ"_s, 80, u"composition"_s),
            textCol(u"KQ01_FINISSAG"_s, 30, u"fabric side"_s),
            textCol(u"KQ01_DISEGNO"_s, 25, u"design"_s),
            textCol(u"KQ01_BAGNO"_s, 20, u"dye bath"_s),
            textCol(u"KQ01_PAN"_s, 8),
            textCol(u"KQ01_LINGUA"_s, 1, u"language"_s),
            textCol(u"KQ01_INDIRDEST"_s, 120, u"destination address, first line"_s),
            textCol(u"KQ01_INDIRDEST2"_s, 120, u"destination address, second line"_s),
            textCol(u"KQ01_PACKL"_s, 1),
            textCol(u"KQ01_SPECULATA"_s, 1),
            moneyCol(u"KQ01_GRAMMI"_s),
            textCol(u"KQ01_UM"_s, 1),
            textCol(u"KQ01_B"_s, 1),
            moneyCol(u"KQ01_MT_FATTUR"_s, u"metres invoiced"_s),
            moneyCol(u"KQ01_CLI_COLLI"_s),
            textCol(u"KQ01_CLI_1"_s, 7, u"invoiced customer"_s),
            textCol(u"KQ01_CLI_2"_s, 7),
            textCol(u"KQ01_CLI_3"_s, 7),
            textCol(u"KQ01_VARIANTE"_s, 20, u"variant"_s),
            textCol(u"KQ01_NOTE"_s, 40, u"notes"_s),
            textCol(u"KQ01_PRNSCELTA"_s, 1),
            moneyCol(u"KQ01_MT_PRIMA"_s),
            textCol(u"KQ01_MASDES"_s, 3),
            textCol(u"KQ01_CODDES"_s, 80, u"the customer's name as kept with the work order"_s),
            textCol(u"KQ01_BOLLAN"_s, 20, u"number of the customer's incoming delivery note"_s),
            dateCol(u"KQ01_BOLLAD"_s, u"date of that delivery note"_s),
            textCol(u"KQ01_CODLISTINO"_s, 15),
            moneyCol(u"KQ01_PREZZO_ML"_s),
            textCol(u"KQ01_ORDINE"_s, 30, u"customer order number"_s),
            textCol(u"KQ01_CLI_4"_s, 7),
            moneyCol(u"KQ01_SECONDA"_s),
            dateCol(u"KQ01_CONSEGNA"_s, u"delivery date"_s),
            textCol(u"KQ01_FORNITORE"_s, 50, u"supplier"_s),
            dateCol(u"KQ01_FINE"_s),
            textCol(u"KQ01_PESO_B"_s, 7),
            textCol(u"KQ01_PRNPESO"_s, 1),
        };
        // Columns the working databases hold beyond the set-up's seventy.
        t.columns += {
            dateCol(u"KQ01_SALVA"_s, u"time of the last save from the work-order form or of a print mark; the form's lock token"_s),
            textCol(u"KQ01_STAMP"_s, 1, u"print mark: empty, \"I\" sent to the warehouse, \"S\" printed"_s),
            textCol(u"testrob"_s, 8, u"the number the row was created with"_s),
            dateCol(u"KQ01_D_VISITATA"_s, u"date the inspection ended (state \"C\")"_s),
            dateCol(u"KQ01_D_EVASA"_s, u"date of dispatch (state \"S\")"_s),
            textCol(u"KQ01_NORMA"_s, 3, u"norm of the work order (KQ11_Codice_KQ12)"_s),
            moneyCol(u"KQ01_PREZZO"_s, u"price per metre of the work"_s),
            textCol(u"KQ01_LINGUA2"_s, 1, u"second language of labels and prints"_s),
            textCol(u"KQ01_LINGUA3"_s, 1, u"third language of labels and prints"_s),
            textCol(u"KQ01_DISCLI"_s, 30, u"customer's design"_s),
            textCol(u"KQ01_STAGIONE"_s, 50, u"season"_s),
            textCol(u"KQ01_ANNORDINE"_s, 12, u"year of the customer order"_s),
            textCol(u"KQ01_COMMITT"_s, 40, u"principal on whose behalf the fabric comes"_s),
            textCol(u"KQ01_FORNITORE2"_s, 50, u"supplier, second line"_s),
            textCol(u"KQ01_DESTINA"_s, 50, u"name of the destination"_s),
            textCol(u"KQ01_DIVISIONE"_s, 30, u"division (KQ33_Divisione)"_s),
            textCol(u"KQ01_INTESTA"_s, 50, u"heading printed on the work order"_s),
            intCol(u"KQ01_SezioneIva"_s, u"VAT section of the invoice; 0 or Null = not defined"_s),
            memoCol(u"KQ01_NOTEINT"_s, u"internal notes"_s),
            memoCol(u"KQ01_NOTEPL"_s, u"notes for the packing list"_s),
            textCol(u"KQ01_NOTEZERIRAD"_s, 1000, u"note shown at the station after a load"_s),
            textCol(u"KQ01_RIFDDT"_s, 255, u"note of the work order for its delivery notes"_s),
            textCol(u"KQ01_RD1"_s, 50, u"first extra reference of the work order"_s),
            textCol(u"KQ01_RD2"_s, 50, u"work-order reference 2"_s),
            textCol(u"KQ01_RD3"_s, 50, u"work-order reference 3"_s),
            textCol(u"KQ01_RD4"_s, 50, u"work-order reference 4"_s),
            textCol(u"KQ01_RD5"_s, 100, u"work-order reference 5"_s),
            textCol(u"KQ01_ALTFIT"_s, 10, u"inner width, a number as text"_s),
            textCol(u"KQ01_ALTMINMAX"_s, 20, u"width tolerance, minimum and maximum"_s),
            textCol(u"KQ01_PESMINMAX"_s, 20, u"weight tolerance, minimum and maximum"_s),
            moneyCol(u"KQ01_PMQRIL"_s, u"measured weight per square metre"_s),
            textCol(u"KQ01_FINISSAGGIO"_s, 30, u"finishing"_s),
            textCol(u"KQ01_RITOCCHI"_s, 12, u"touch-up time, \"HHH:MM\""_s),
            textCol(u"KQ01_LAVORI"_s, 12, u"processing time, \"HHH:MM\""_s),
            textCol(u"KQ01_NPFat_StLav"_s, 50, u"washing-stability tests already invoiced"_s),
            textCol(u"KQ01_NPFat_StStiro"_s, 50, u"ironing-stability tests already invoiced"_s),
            textCol(u"KQ01_NPFat_Hoff"_s, 50, u"Hoffman tests already invoiced"_s),
            textCol(u"KQ01_NPFat_Spray"_s, 50, u"spray tests already invoiced"_s),
            textCol(u"KQ01_NPFat_Sfreg"_s, 50, u"rubbing tests already invoiced"_s),
            textCol(u"KQ01_NPFat_Solid"_s, 50, u"fastness tests already invoiced"_s),
            textCol(u"KQ01_IMP_T1"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_T2"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_T3"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_T4"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_T5"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_T6"_s, 50, u"conversion date"_s),
            textCol(u"KQ01_IMP_n1"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_n2"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_n3"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_IMP_n4"_s, 50, u"value of the customer's file"_s),
            textCol(u"KQ01_AGENTE"_s, 50, u"agent, from the customer's file"_s),
            textCol(u"KQ01_ORDINEold"_s, 25, u"former order number, from the customer's file"_s),
            textCol(u"KQ01_PEZZAORIGINE"_s, 50, u"origin piece, from the customer's file"_s),
            memoCol(u"KQ01_IMPORTATO"_s, u"the whole imported record"_s),
            textCol(u"KQ01_TGROSSO"_s, 1, u"\"G\" = large tube"_s),
            textCol(u"KQ01_DOPPIA"_s, 1, u"\"D\" = double inspection"_s),
            textCol(u"KQ01_FLGFATT"_s, 1, u"processing to invoice: \"S\" yes, \"N\" no, \"P\" only the tests"_s),
            dateCol(u"KQ01_Dataeva"_s, u"day the closure was signalled; Null or 2001-01-01 = not signalled"_s),
            textCol(u"KQ01_SCHEDAST"_s, 1, u"sheet printed: \"X\" processing sheet, \"S\" test sheet"_s),
            dateCol(u"KQ01_SCHEDADT"_s, u"date the sheet was printed"_s),
            textCol(u"KQ01_CertifTraccia"_s, 50, u"traceability certification; empty or \"Nulla\" = none"_s),
            textCol(u"KQ01_Certif1"_s, 50, u"first certificate code"_s),
            textCol(u"KQ01_Certif2"_s, 50, u"certificate shown on delivery notes"_s),
            textCol(u"KQ01_C1"_s, 1, u"\"C\" = reported by the speed check (inspection time)"_s),
            textCol(u"KQ01_C2"_s, 1, u"\"C\" = reported by the speed check (priced, no longer open)"_s),
            textCol(u"KQ01_RP1"_s, 50, u"extra reference"_s),
            textCol(u"KQ01_RP2"_s, 50, u"extra reference"_s),
            textCol(u"KQ01_TELAIO"_s, 50, u"loom"_s),
            textCol(u"KQ01_TESSITURA"_s, 50, u"weaving mill"_s),
            textCol(u"KQ01_TEMPO"_s, 50, u"time"_s),
            textCol(u"KQ01_CAMPIONE"_s, 50, u"sample"_s),
        };
        for (int n = 1; n <= 14; ++n)
            t.columns << textCol(u"KQ01_TEST"_s + QString::number(n), 50, u"test requirement from the article sheet"_s);
        // New numbers are "highest + 1": the index makes the second of two
        // workstations that take the same number fail instead of saving it twice.
        t.indexes = {{u"KQ01_UX_NUMERO"_s, {u"KQ01_COD_NUMERO_KQ02"_s}, true}};
        registry.addTable(t);
    }
    // The body of a PostgreSQL trigger for each statement running `sql`
    // ("%1" before each table it names) on the tables of the trigger's own
    // schema, whatever the writing connection's search path: as it stands
    // when that schema comes first (the program's connections; its plan is
    // kept from one call to the next), else qualified by it and planned at
    // each call.
    const auto nelloSchema = [](const QString &sql) {
        return u"IF current_schema() = TG_TABLE_SCHEMA THEN "_s + QString(sql).replace(u"%1"_s, QString())
               + u"; ELSE EXECUTE format('"_s + QString(sql).replace(u"%1"_s, u"%1$I."_s)
               + u"', TG_TABLE_SCHEMA); END IF; RETURN NULL;"_s;
    };
    // The same for a statement whose rows are many: planned at each call
    // for the rows it has, hash joins and whole-table reads allowed (their
    // settings come back as the function ends), so that a bulk write of a
    // hundred thousand rows does not look each of them up by the index one
    // at a time; a statement of fewer rows keeps the plan kept above. A
    // look-up through the case-blind index costs about as much as reading
    // fourteen piece rows, which the planner does not know: when the pieces
    // to look up are more than about a tenth of the piece table (`confronto`
    // scales the table's rows to the bound the statement's rows must pass:
    // defect rows come some 25 to a piece) the piece table is read whole and
    // hashed instead. The rows are not counted: a count reads the whole
    // transition table (written out to a temporary file once it passes
    // work_mem), where a row past the bound reads up to it and stops.
    // `soloInBlocco` is added to `sql` for the many rows only.
    const auto nelloSchemaInBlocco = [&nelloSchema](const QString &righe, const QString &confronto, const QString &sql,
                                                    const QString &soloInBlocco = {}) {
        return u"IF EXISTS (SELECT 1 FROM %1 OFFSET 1000) THEN PERFORM set_config('enable_hashjoin', 'on', true), "
               u"set_config('enable_seqscan', 'on', true); IF EXISTS (SELECT 1 FROM %1 OFFSET COALESCE((SELECT "
               u"CAST(GREATEST(0, floor(reltuples %2)) AS bigint) FROM pg_class WHERE oid = "
               u"to_regclass(format('%I.kq02_pezze', TG_TABLE_SCHEMA))), 9223372036854775807)) THEN "
               u"PERFORM set_config('enable_nestloop', 'off', true); END IF; EXECUTE format('"_s.arg(righe, confronto)
               + QString(sql + soloInBlocco).replace(u"%1"_s, u"%1$I."_s) + u"', TG_TABLE_SCHEMA); ELS"_s
               + nelloSchema(sql);
    };
    // KQ02_PEZZE: inspected pieces (rolls) of the work orders
    {
        TableDef t{u"KQ02_PEZZE"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ02_STATO"_s, 1),
            textCol(u"KQ02_COD_NUMERO_KQ01"_s, 8, u"work order of the piece"_s),
            moneyCol(u"KQ02_COD_PROG"_s, u"progressive within the work order: below 7000 finished, 7000 to 7999 suspended, 8000 to 8999 returned unworked, 9000 and above scrap"_s),
            textCol(u"KQ02_NUMPEZCLI"_s, 30, u"customer piece number"_s),
            moneyCol(u"KQ02_NUM_PEZZA"_s, u"global piece number (labels, barcodes; KQ03_CODUNI points to it)"_s),
            moneyCol(u"KQ02_MT_LORDI"_s, u"gross metres"_s),
            moneyCol(u"KQ02_BONIFICO"_s, u"allowance"_s),
            moneyCol(u"KQ02_BONMT"_s, u"allowance metres"_s),
            moneyCol(u"KQ02_GR_MTQ"_s),
            moneyCol(u"KQ02_PERCDIFMT"_s),
            moneyCol(u"KQ02_NUMDIFP"_s, u"count of defects of size \"P\""_s),
            moneyCol(u"KQ02_NUMDIFM"_s, u"count of defects of size \"M\""_s),
            moneyCol(u"KQ02_NUMDIFG"_s, u"count of defects of size \"G\""_s),
            moneyCol(u"KQ02_NUMDIFS"_s, u"count of defects of size \"S\""_s),
            moneyCol(u"KQ02_BONCONC"_s),
            moneyCol(u"KQ02_PESO_LORDO"_s, u"gross weight"_s),
            moneyCol(u"KQ02_PERCBON"_s, u"allowance percentage"_s),
            moneyCol(u"KQ02_ALTEZZADIC"_s),
            moneyCol(u"KQ02_PESOMTL"_s),
            moneyCol(u"KQ02_PESOMTQ"_s),
            moneyCol(u"KQ02_PERCBONTOT"_s, u"total allowance percentage"_s),
            moneyCol(u"KQ02_PESO_NETTO"_s, u"net weight"_s),
            moneyCol(u"KQ02_DIFCONT"_s),
            textCol(u"KQ02_BAGNO"_s, 8, u"dye bath"_s),
            textCol(u"KQ02_PANNELLO"_s, 8, u"panel"_s),
            moneyCol(u"KQ02_SCELTA"_s, u"grade: 1, 2, 3; 5 and 9 are scrap kinds"_s),
            textCol(u"KQ02_SOSP"_s, 1, u"\"S\" = kept suspended"_s),
            textCol(u"KQ02_PACKL"_s, 1),
            textCol(u"KQ02_ALTEZZA_P"_s, 7, u"measured width"_s),
            moneyCol(u"KQ02_NUM_PACKL_KQ04"_s, u"packing list of the piece (KQ04_NUM_PACKL_KQ02; 0 or no value = on no list)"_s),
            dateCol(u"KQ02_DATA_LAV"_s, u"inspection date"_s),
            moneyCol(u"KQ02_N_DIFETTI"_s),
            textCol(u"KQ02_OPERATORE_KQ06"_s, 8, u"operator (KQ06_OPERATORE_KQ02)"_s),
            moneyCol(u"KQ02_TEMPO_LAV"_s, u"working time, seconds"_s),
            textCol(u"KQ02_PEZZA_FORN"_s, 15),
            moneyCol(u"KQ02_MT_DICHIAR"_s, u"declared metres"_s),
            textCol(u"KQ02_LAVOR"_s, 30),
            textCol(u"KQ02_COMMENTO"_s, 250, u"comment"_s),
            textCol(u"KQ02_COMMENTO2"_s, 250, u"second comment"_s),
            moneyCol(u"KQ02_TEMPO_PAUS"_s, u"pause time, seconds"_s),
            moneyCol(u"KQ02_TEMPO_NET"_s, u"net time, seconds"_s),
            textCol(u"KQ02_MACCHINA"_s, 15, u"inspection station"_s),
            textCol(u"KQ02_COMMENTO3"_s, 250, u"third comment"_s),
            // The customer's references of the piece, returned by the exports.
            textCol(u"KQ02_RP1"_s, 50, u"customer reference: RP1 numbers, a sample's \"CAMP\", the former GZL number"_s),
            textCol(u"KQ02_RP2"_s, 50, u"second customer reference (SVN: the defect tally)"_s),
            textCol(u"KQ02_RP3"_s, 50, u"third customer reference"_s),
            moneyCol(u"KQ02_MTCOMME"_s, u"commercial metres"_s),
            textCol(u"KQ02_HOFFTC"_s, 10, u"press test value C, as measured"_s),
            textCol(u"KQ02_HOFFTT"_s, 10, u"press test value T, as measured"_s),
            intCol(u"KQ02_VERSIONE"_s, u"count of the saves of the piece by the stations and the office; a save "
                                       u"compares it with the count it loaded (versionepezza.h); Null = 0"_s),
            textCol(u"KQ02_RECUPERO"_s, 40, u"mark of the inspection a station's save stored, named by its recovery "
                                            u"file: a piece stored since the file was written is never recovered "
                                            u"again (recuperopezza.h); a scrap piece a new piece was taken up into "
                                            u"keeps two, cut and joined (contrassegniUniti)"_s),
        };
        // A piece is its work order plus its progressive (defects point to it
        // by the pair), numbered "highest + 1" within its range; renumbering
        // goes through temporary numbers, so the pair stays unique throughout.
        // The unique index also serves every look-up of a work order's pieces;
        // a packing list's pieces come in piece order, its first one at once,
        // a piece without a number first on both engines (the kiosk names a
        // list's customer by that piece at every scan). It takes the place of
        // the one PostgreSQL built with Null numbers last.
        t.indexes = {{u"KQ02_UX_PEZZA"_s, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s}, true},
                     {u"KQ02_IX_PACKL_NUMERO"_s,
                      {u"KQ02_NUM_PACKL_KQ04"_s, u"KQ02_NUM_PEZZA"_s},
                      false,
                      {u"KQ02_IX_PACKL_PEZZA"_s},
                      true}};
        // A month's pieces are marked in one statement when they are
        // invoiced (number, date and copy, none of them indexed): with room
        // on each page those updates stay on the page and leave the indexes
        // alone, several times cheaper on PostgreSQL.
        t.fillFactor = 50;
        // Every write of a piece row moves its save count on, whoever writes
        // it and whatever it writes there (versionepezza.h): never below the
        // stored count plus one. SQLite writes the row again only when the
        // statement itself did not raise the count (a defect's trigger does).
        //
        // A piece stored where another was deleted starts above every count
        // the deleted one held: a workplace still holding the deleted piece
        // is refused, even when the new piece took the same global number.
        // KQ02_PEZZE_ELIMINATE keeps one bound per work order (progressive
        // kEliminateDispo), the highest count any piece deleted from it
        // held: a deletion of many pieces writes one row, not one per piece.
        // A new piece of the work order starts above it, wherever it stands;
        // rows per key, which older releases wrote, still count for their key.
        const QString tutte = QString::number(kEliminateDispo);
        t.triggers = {
            triggerContaSalvataggi(u"TZ_KQ02_VERSIONE"_s, u"KQ02_PEZZE"_s, u"KQ02_VERSIONE"_s),
            {u"TZ_KQ02_VERSIONE_DEL"_s, u"DELETE"_s, u"AFTER"_s,
             u"INSERT INTO KQ02_PEZZE_ELIMINATE (KQ02E_COD_NUMERO_KQ01, KQ02E_COD_PROG, KQ02E_VERSIONE) "
             u"VALUES (OLD.KQ02_COD_NUMERO_KQ01, %1, COALESCE(OLD.KQ02_VERSIONE, 0)) "
             u"ON CONFLICT (KQ02E_COD_NUMERO_KQ01, KQ02E_COD_PROG) "
             u"DO UPDATE SET KQ02E_VERSIONE = excluded.KQ02E_VERSIONE WHERE KQ02E_VERSIONE < excluded.KQ02E_VERSIONE;"_s
                 .arg(tutte),
             u"AFTER"_s,
             nelloSchema(u"INSERT INTO %1KQ02_PEZZE_ELIMINATE AS e (KQ02E_COD_NUMERO_KQ01, KQ02E_COD_PROG, "
                         u"KQ02E_VERSIONE) SELECT KQ02_COD_NUMERO_KQ01, "_s
                         + tutte
                         + u", max(COALESCE(KQ02_VERSIONE, 0)) FROM vecchie GROUP BY KQ02_COD_NUMERO_KQ01 "
                           u"ON CONFLICT (KQ02E_COD_NUMERO_KQ01, KQ02E_COD_PROG) "
                           u"DO UPDATE SET KQ02E_VERSIONE = EXCLUDED.KQ02E_VERSIONE WHERE e.KQ02E_VERSIONE < "
                           u"EXCLUDED.KQ02E_VERSIONE"_s),
             {}, u"REFERENCING OLD TABLE AS vecchie"_s},
            {u"TZ_KQ02_VERSIONE_INS"_s, u"INSERT"_s, u"AFTER"_s,
             u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = (SELECT max(KQ02E_VERSIONE) + 1 FROM KQ02_PEZZE_ELIMINATE "
             u"WHERE KQ02E_COD_NUMERO_KQ01 = NEW.KQ02_COD_NUMERO_KQ01 AND KQ02E_COD_PROG IN (NEW.KQ02_COD_PROG, %1)) "
             u"WHERE rowid = NEW.rowid;"_s.arg(tutte),
             u"AFTER"_s,
             // The bound of the work order and the older row of the key, each
             // joined on its own whole key, the higher taken.
             nelloSchemaInBlocco(
                 u"nuove"_s, u"/ 10"_s,
                 u"UPDATE %1KQ02_PEZZE p SET KQ02_VERSIONE = m.v + 1 FROM (SELECT x.d, x.g, max(x.v) AS v FROM ("
                 u"SELECT n.KQ02_COD_NUMERO_KQ01 AS d, n.KQ02_COD_PROG AS g, n.KQ02_VERSIONE AS nv, e.KQ02E_VERSIONE AS v "
                 u"FROM nuove n JOIN %1KQ02_PEZZE_ELIMINATE e ON e.KQ02E_COD_NUMERO_KQ01 = n.KQ02_COD_NUMERO_KQ01 "
                 u"AND e.KQ02E_COD_PROG = n.KQ02_COD_PROG UNION ALL "
                 u"SELECT n.KQ02_COD_NUMERO_KQ01, n.KQ02_COD_PROG, n.KQ02_VERSIONE, e.KQ02E_VERSIONE "
                 u"FROM nuove n JOIN %1KQ02_PEZZE_ELIMINATE e ON e.KQ02E_COD_NUMERO_KQ01 = n.KQ02_COD_NUMERO_KQ01 "
                 u"AND e.KQ02E_COD_PROG = "_s
                     + tutte
                     + u") x WHERE COALESCE(x.nv, 0) <= x.v GROUP BY x.d, x.g) m "
                       u"WHERE p.KQ02_COD_NUMERO_KQ01 = m.d AND p.KQ02_COD_PROG = m.g"_s),
             u"EXISTS (SELECT 1 FROM KQ02_PEZZE_ELIMINATE WHERE KQ02E_COD_NUMERO_KQ01 = NEW.KQ02_COD_NUMERO_KQ01 "
             u"AND KQ02E_COD_PROG IN (NEW.KQ02_COD_PROG, %1) AND KQ02E_VERSIONE >= COALESCE(NEW.KQ02_VERSIONE, 0))"_s
                 .arg(tutte),
             u"REFERENCING NEW TABLE AS nuove"_s},
        };
        t.companions = {u"KQ02_PEZZE_ELIMINATE"_s};
        registry.addTable(t);
    }
    // KQ02_PEZZE_ELIMINATE: the highest save count a piece deleted from a
    // work order held (progressive kEliminateDispo; older releases wrote one
    // row per key), written by the piece table's trigger: a piece stored in
    // that work order later starts above it.
    {
        TableDef t{u"KQ02_PEZZE_ELIMINATE"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ02E_COD_NUMERO_KQ01"_s, 8, u"work order of the deleted piece"_s),
            moneyCol(u"KQ02E_COD_PROG"_s, u"-1: every piece of the work order; older rows: the progressive of one"_s),
            intCol(u"KQ02E_VERSIONE"_s, u"the highest count a piece deleted there held"_s),
        };
        t.indexes = {{u"KQ02E_UX_CHIAVE"_s, {u"KQ02E_COD_NUMERO_KQ01"_s, u"KQ02E_COD_PROG"_s}, true}};
        // A key deleted again raises its row's count in place: with room on
        // the page the update leaves the index alone (PostgreSQL).
        t.fillFactor = 50;
        registry.addTable(t);
    }
    // KQ02_PEZZE_TRATTENUTE: on SQLite, the pieces whose count a writer of
    // many defect rows moves itself (trattieniVersioni, versionepezza.h):
    // the piece's row and count as they stood when the writer named its
    // key. Written and emptied inside that writer's transaction: empty
    // outside one. PostgreSQL never writes it.
    {
        TableDef t{u"KQ02_PEZZE_TRATTENUTE"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ02T_COD_NUMERO_KQ01"_s, 8, u"work order of the key named"_s),
            moneyCol(u"KQ02T_COD_PROG"_s, u"its progressive"_s),
            intCol(u"KQ02T_RIGA"_s, u"rowid of the piece then at the key; Null = none"_s),
            intCol(u"KQ02T_VERSIONE"_s, u"the piece's count then"_s),
        };
        t.indexes = {{u"KQ02T_UX_CHIAVE"_s, {u"KQ02T_COD_NUMERO_KQ01"_s, u"KQ02T_COD_PROG"_s}, true}};
        registry.addTable(t);
    }
    // KQ03_DIFETTI: defects of the pieces
    {
        TableDef t{u"KQ03_DIFETTI"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ03_STATO"_s, 1, u"\"A\" active, \"N\" hidden"_s),
            textCol(u"KQ03_COD_NUMERO_KQ02"_s, 8, u"work order of the piece"_s),
            moneyCol(u"KQ03_COD_PROG"_s, u"progressive of the piece"_s),
            textCol(u"KQ03_DIFETTO_KQ08"_s, 8, u"defect code (KQ08_CodDif)"_s),
            moneyCol(u"KQ03_DA_METRI"_s, u"from metre"_s),
            moneyCol(u"KQ03_CODUNI"_s, u"global number of the piece (KQ02_NUM_PEZZA)"_s),
            moneyCol(u"KQ03_A_METRI"_s, u"to metre"_s),
            textCol(u"KQ03_DIMENSIONE"_s, 1, u"size letter (\"P\", \"M\", \"G\", \"+\", \"Z\", \"K\")"_s),
            moneyCol(u"KQ03_BONIFICO"_s, u"allowance of the defect"_s),
            moneyCol(u"KQ03_DIFORDA"_s, u"position across the width, from"_s),
            moneyCol(u"KQ03_DIFORA"_s, u"position across the width, to"_s),
            textCol(u"KQ03_NOTE"_s, 2),
            // Addresses a single defect row; given by the database, never written
            // by the program.
            identityCol(u"KQ03_ID"_s, u"id of the defect row"_s),
        };
        t.indexes = {{u"KQ03_IX_PEZZA"_s, {u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s}, false},
                     {u"KQ03_IX_CODUNI"_s, {u"KQ03_CODUNI"_s}, false}};
        // A defect row written, added or deleted is a write of its piece: the
        // piece's save count moves on (a row moved to another piece moves
        // both). On PostgreSQL once for each statement, one update of each
        // piece the statement's rows name, leaving alone the pieces this
        // transaction has already written (their count moved, and nobody
        // else can have read it) or deleted. SQLite moves it for each row,
        // except where the writer holds the piece's key and moves the count
        // itself (KQ02_PEZZE_TRATTENUTE); a row moved from a held key to one
        // no piece holds has no count to move either. A row added or deleted
        // at a key no piece holds (the pieces went first, or a fill writes
        // the defects before their pieces) is passed over by the same
        // look-up the update would make, without running the update.
        const auto trattenuta = [](const QString &r) {
            return u"EXISTS (SELECT 1 FROM KQ02_PEZZE_TRATTENUTE WHERE KQ02T_COD_NUMERO_KQ01 = %1.KQ03_COD_NUMERO_KQ02 "
                   u"AND KQ02T_COD_PROG = %1.KQ03_COD_PROG)"_s.arg(r);
        };
        const auto pezza = [](const QString &r) {
            return u"EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = %1.KQ03_COD_NUMERO_KQ02 "
                   u"AND KQ02_COD_PROG = %1.KQ03_COD_PROG)"_s.arg(r);
        };
        const QString quando[] = {
            u"NOT "_s + trattenuta(u"NEW"_s) + u" AND "_s + pezza(u"NEW"_s),
            u"NOT ("_s + trattenuta(u"OLD"_s)
                + u" AND ((NEW.KQ03_COD_NUMERO_KQ02 IS OLD.KQ03_COD_NUMERO_KQ02 AND NEW.KQ03_COD_PROG IS OLD.KQ03_COD_PROG) OR "_s
                + trattenuta(u"NEW"_s)
                + u" OR NOT "_s + pezza(u"NEW"_s) + u"))"_s,
            u"NOT "_s + trattenuta(u"OLD"_s) + u" AND "_s + pezza(u"OLD"_s),
        };
        const auto contaPezza = [&nelloSchemaInBlocco](const QString &evento, const QStringList &righe, const QStringList &tabelle,
                                               const QString &quandoSqlite) {
            QStringList sqlite, chiavi;
            for (const QString &r : righe)
                sqlite << u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = COALESCE(KQ02_VERSIONE, 0) + 1 WHERE "
                          u"KQ02_COD_NUMERO_KQ01 = %1.KQ03_COD_NUMERO_KQ02 AND KQ02_COD_PROG = %1.KQ03_COD_PROG%2;"_s
                              .arg(r, r == u"NEW"_s && righe.size() > 1
                                          ? u" AND (NEW.KQ03_COD_NUMERO_KQ02 IS NOT OLD.KQ03_COD_NUMERO_KQ02 "
                                            u"OR NEW.KQ03_COD_PROG IS NOT OLD.KQ03_COD_PROG)"_s
                                          : QString());
            // Each piece once: one look-up of it by its key, not one per
            // defect row. The rows are grouped by the key's plain text, and
            // the group's text made case-blind again for the look-up:
            // grouping by the case-blind work order, or carrying it through
            // the group, compares each row case-blind, and two spellings of
            // one key only look the piece up twice (it is updated once).
            for (const QString &tab : tabelle)
                chiavi << u"SELECT CAST(KQ03_COD_NUMERO_KQ02 AS text) AS KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG FROM "_s + tab;
            QStringList riferimenti;
            for (const QString &tab : tabelle)
                riferimenti << (tab == u"vecchie"_s ? u"OLD TABLE AS vecchie"_s : u"NEW TABLE AS nuove"_s);
            // Defect rows deleted by the thousand mostly go after their
            // pieces (a deletion of pieces, the cleaning of a year): first
            // whether any piece stands in the rows' work orders, grouped by
            // work order alone, which the planner asks once before the
            // grouping by key and the look-up run at all. A few rows are
            // looked up by the index at once.
            const QString conPezze =
                evento == u"DELETE"_s
                    ? u" AND EXISTS (SELECT 1 FROM %1KQ02_PEZZE q WHERE q.KQ02_COD_NUMERO_KQ01 IN (SELECT CAST(w AS "
                      u"citext) FROM (SELECT CAST(KQ03_COD_NUMERO_KQ02 AS text) AS w FROM vecchie GROUP BY 1) z))"_s
                    : QString();
            return TriggerDef{
                u"TZ_KQ03_VERSIONE_"_s + evento.left(3), evento, u"AFTER"_s, sqlite.join(u' '), u"AFTER"_s,
                nelloSchemaInBlocco(tabelle.first(), u"* 2"_s,
                                    u"UPDATE %1KQ02_PEZZE p SET KQ02_VERSIONE = COALESCE(p.KQ02_VERSIONE, 0) + 1 FROM "
                                    u"(SELECT KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG FROM ("_s
                                        + chiavi.join(u" UNION ALL "_s)
                                        + u") r GROUP BY KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) d "
                                          u"WHERE p.KQ02_COD_NUMERO_KQ01 = CAST(d.KQ03_COD_NUMERO_KQ02 AS citext) "
                                          u"AND p.KQ02_COD_PROG = d.KQ03_COD_PROG "
                                          u"AND p.xmin <> CAST(pg_current_xact_id() AS xid)"_s,
                                    conPezze),
                quandoSqlite, u"REFERENCING "_s + riferimenti.join(u' ')};
        };
        t.triggers = {contaPezza(u"INSERT"_s, {u"NEW"_s}, {u"nuove"_s}, quando[0]),
                      contaPezza(u"UPDATE"_s, {u"OLD"_s, u"NEW"_s}, {u"vecchie"_s, u"nuove"_s}, quando[1]),
                      contaPezza(u"DELETE"_s, {u"OLD"_s}, {u"vecchie"_s}, quando[2])};
        t.companions = {u"KQ02_PEZZE_TRATTENUTE"_s};
        registry.addTable(t);
    }
    // KQ04_PACKINGLIST: packing lists
    {
        TableDef t{u"KQ04_PACKINGLIST"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ04_STATO"_s, 1, u"\"A\" when created"_s),
            // The id is given by the database when the row is inserted and read
            // back by the code that added it (RETURNING); it grows with the
            // order of creation, which the yearly numbering relies on.
            identityCol(u"KQ04_NUM_PACKL_KQ02"_s, u"packing-list id; pieces point to it"_s),
            textCol(u"KQ04_DESTINATAR"_s, 7, u"consignee"_s),
            textCol(u"KQ04_ARTICOLO"_s, 25),
            textCol(u"KQ04_DISEGNO"_s, 10),
            textCol(u"KQ04_VARIANTE"_s, 2),
            textCol(u"KQ04_BAGNO"_s, 8),
            moneyCol(u"KQ04_MT_LORDI"_s),
            moneyCol(u"KQ04_BONIFICO"_s),
            moneyCol(u"KQ04_COLLI"_s),
            textCol(u"KQ04_DISPOSIZ"_s, 8),
            textCol(u"KQ04_CESSIONARI"_s, 7),
            textCol(u"KQ04_ARTICOLCLI"_s, 25),
            textCol(u"KQ04_N_BOLLA"_s, 10, u"delivery-note number (\"0\" until a delivery note takes the list)"_s),
            textCol(u"KQ04_NOTE"_s, 254),
            textCol(u"KQ04_NOTESPED"_s, 254, u"shipping notes"_s),
            textCol(u"KQ04_N_FATTURA"_s, 10),
            textCol(u"KQ04_N_FATT2"_s, 10),
        };
        registry.addTable(t);
    }
    // KQ05_PROVE: processing and test lines of the work orders
    {
        TableDef t{u"KQ05_PROVE"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ05_STATO"_s, 1),
            textCol(u"KQ05_CODNUMERO_KQ02"_s, 8, u"work order (no underscore between COD and NUMERO)"_s),
            textCol(u"KQ05_COD_SPROVA"_s, 2, u"line number within the work order (highest plus one)"_s),
            // As wide as the catalogue's codes (KQ14_CODLAV): the processing
            // sheet copies a customer's price list into the lines.
            textCol(u"KQ05_COD_APROVA"_s, 20, u"processing code of the processing catalogue"_s),
            textCol(u"KQ05_ESITO"_s, 20),
            moneyCol(u"KQ05_PREZZO"_s, u"price"_s),
            moneyCol(u"KQ05_QUANTITA"_s, u"quantity"_s),
            textCol(u"KQ05_FATTURATA"_s, 1, u"\"X\" = invoiced"_s),
        };
        registry.addTable(t);
    }
    // KQ06_OPERATORI: operators
    {
        TableDef t{u"KQ06_OPERATORI"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ06_STATO"_s, 1),
            textCol(u"KQ06_OPERATORE_KQ02"_s, 8, u"operator code"_s),
            dateCol(u"KQ06_DATA_LAVOR"_s),
            textCol(u"KQ06_INIZIO"_s, 8),
            textCol(u"KQ06_NOME"_s, 30, u"name"_s),
            // Wide enough for a salted hash with its parameters: a password is
            // never stored in a form that gives it back.
            textCol(u"KQ06_PWD"_s, 255, u"login password, stored as a salted hash"_s),
            textCol(u"KQ06_FINE"_s, 8),
            moneyCol(u"KQ06_ORELAVORAT"_s),
            // Older versions kept the badge code here in clear, later as a
            // fast hash in KQ06_MACCHINA_HASH. The code is the password, and
            // is checked against KQ06_PWD only: both columns stay declared
            // for the databases that have them, are never written, and are
            // emptied at every set-up (RitiraCopieBadge, passwords.h).
            textCol(u"KQ06_MACCHINA"_s, 10, u"emptied at set-up"_s),
            textCol(u"KQ06_ARCHIVIATO"_s, 1),
            textCol(u"KQ06_MACCHINA_HASH"_s, 80, u"emptied at set-up"_s),
        };
        // The operator code is the key of every look-up and of the pieces' operator.
        t.indexes = {{u"KQ06_UX_OPERATORE"_s, {u"KQ06_OPERATORE_KQ02"_s}, true}};
        registry.addTable(t);
        registry.addDataStep(u"KQ06_OPERATORI"_s, u"KQ06 copie del codice badge"_s,
                             [](const QString &conn, QString *errore) { return RitiraCopieBadge(conn, errore); });
        registry.addDataStep(u"KQ06_OPERATORI"_s, u"KQ06 password nella vecchia codifica"_s,
                             [](const QString &conn, QString *errore) { return RitiraVecchieCodifiche(conn, errore); });
    }
    // KQ26_LOGOPERATORI: the operators' day at the stations, written by the
    // station's login and shutdown and read by the production prints.
    {
        TableDef t{u"KQ26_LOGOPERATORI"_s, u"station"_s, {}, {}};
        t.columns = {
            textCol(u"KQ26_OPERATORE"_s, 8, u"operator code (KQ06_OPERATORE_KQ02)"_s),
            dateCol(u"KQ26_DATA"_s, u"the day, without time"_s),
            textCol(u"KQ26_DENTRO"_s, 5, u"first arrival of the day, hh:mm"_s),
            textCol(u"KQ26_FUORI"_s, 5, u"last departure of the day, hh:mm"_s),
        };
        t.indexes = {{u"KQ26_IX_OPERATORE_DATA"_s, {u"KQ26_OPERATORE"_s, u"KQ26_DATA"_s}, false}};
        registry.addTable(t);
    }
    // KQ07_TLNM: kept for the set-up; nothing reads or writes it
    {
        TableDef t{u"KQ07_TLNM"_s, group, {}, {}};
        t.columns = {
            moneyCol(u"KQ07_NUMP_PACKL"_s),
            textCol(u"KQ07_DISPOZIS"_s, 8),
            moneyCol(u"KQ07_PEZ_CLI"_s),
            dateCol(u"KQ07_U_DATA"_s),
        };
        registry.addTable(t);
    }
    // KQ08_TABDIFETTI: defect codes
    {
        TableDef t{u"KQ08_TABDIFETTI"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ08_COD_DIF_KQ03"_s, 7),
            textCol(u"KQ08_DESC_DIF"_s, 32, u"description"_s),
            textCol(u"KQ08_GrpDif"_s, 1, u"defect group"_s),
            textCol(u"KQ08_CodDif"_s, 5, u"defect code; with the group, what KQ03_DIFETTO_KQ08 and KQ03_GRPDIF point to"_s),
            textCol(u"KQ08_PUNTIFORM"_s, 1, u"point-defect flag"_s),
            moneyCol(u"KQ08_RECORD_DIF"_s),
            textCol(u"KQ08_DD_I"_s, 32),
            textCol(u"KQ08_DD_F"_s, 32),
            textCol(u"KQ08_T"_s, 32),
            textCol(u"KQ08_S"_s, 32),
        };
        registry.addTable(t);
    }
    // KQ09_DESCLING: kept for the set-up; nothing reads or writes it
    {
        TableDef t{u"KQ09_DESCLING"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ09_CODICE_KQ08"_s, 8),
            textCol(u"KQ09_GruppoDif"_s, 1),
            textCol(u"KQ09_CodDif"_s, 3),
            textCol(u"KQ09_DESC0"_s, 255),
            textCol(u"KQ09_DESC1"_s, 255),
            textCol(u"KQ09_DESC2"_s, 255),
            textCol(u"KQ09_DESC3"_s, 255),
        };
        registry.addTable(t);
    }
    // KQ10_MEMORIA: named numeric values
    {
        TableDef t{u"KQ10_MEMORIA"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ10_VARIABILE"_s, 20, u"name of the value"_s),
            moneyCol(u"KQ10_VALORE"_s, u"the value"_s),
        };
        registry.addTable(t);
    }
    // KQ11_NORME: quality norms
    {
        TableDef t{u"KQ11_NORME"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ11_Codice_KQ12"_s, 3, u"norm code (KQ01_NORMA points to it)"_s),
            textCol(u"KQ11_Descrizione"_s, 20, u"description"_s),
            moneyCol(u"KQ11_BonP"_s, u"allowance for a defect of size \"P\""_s),
            moneyCol(u"KQ11_BonPp"_s, u"points for a defect of size \"P\""_s),
            moneyCol(u"KQ11_BonM"_s, u"allowance for a defect of size \"M\""_s),
            moneyCol(u"KQ11_BonMp"_s, u"points for a defect of size \"M\""_s),
            moneyCol(u"KQ11_BonG"_s, u"allowance for a defect of size \"G\""_s),
            moneyCol(u"KQ11_BonGp"_s, u"points for a defect of size \"G\""_s),
            moneyCol(u"KQ11_BonS"_s, u"allowance for a defect of size \"S\""_s),
            moneyCol(u"KQ11_BonSp"_s, u"points for a defect of size \"S\""_s),
            moneyCol(u"KQ11_Perc2"_s, u"grading value for grade 2, percentage"_s),
            moneyCol(u"KQ11_Perc3"_s, u"grading value for grade 3, percentage"_s),
            moneyCol(u"KQ11_Freq2"_s, u"grading value for grade 2, frequency"_s),
            moneyCol(u"KQ11_Freq3"_s, u"grading value for grade 3, frequency"_s),
            textCol(u"KQ11_carte1"_s, 2, u"label slot 1"_s),
            textCol(u"KQ11_GruppoDif"_s, 1, u"defect group of the norm"_s),
            textCol(u"KQ11_st1"_s, 2, u"printer key of label slot 1"_s),
            textCol(u"KQ11_st2"_s, 2, u"printer key of label slot 2"_s),
            textCol(u"KQ11_critscelta"_s, 1, u"grading criterion"_s),
            textCol(u"KQ11_critbon"_s, 1, u"allowance criterion"_s),
            textCol(u"KQ11_st3"_s, 2, u"printer key of label slot 3"_s),
            textCol(u"KQ11_st4"_s, 2, u"printer key of label slot 4"_s),
            textCol(u"KQ11_st5"_s, 2, u"printer key of label slot 5"_s),
            textCol(u"KQ11_carte2"_s, 2, u"label slot 2"_s),
            textCol(u"KQ11_carte3"_s, 2, u"label slot 3"_s),
            textCol(u"KQ11_flag1"_s, 1),
            textCol(u"KQ11_flag2"_s, 1),
            textCol(u"KQ11_flag3"_s, 1),
            textCol(u"KQ11_carte4"_s, 2, u"label slot 4"_s),
            textCol(u"KQ11_NoBonLin"_s, 1),
            moneyCol(u"KQ11_Dife2"_s, u"grading value for grade 2, defects"_s),
            moneyCol(u"KQ11_PercBonAlt"_s),
            moneyCol(u"KQ11_Dife3"_s, u"grading value for grade 3, defects"_s),
            moneyCol(u"KQ11_BonxPnt"_s, u"allowance per point"_s),
            moneyCol(u"KQ11_Num1"_s),
            moneyCol(u"KQ11_Num2"_s),
            moneyCol(u"KQ11_Num3"_s),
            moneyCol(u"KQ11_Num4"_s),
            moneyCol(u"KQ11_Num5"_s),
            textCol(u"KQ11_carte5"_s, 2, u"label slot 5"_s),
        };
        // One row per norm: work orders name their norm by its code.
        t.indexes = {{u"KQ11_UX_CODICE"_s, {u"KQ11_Codice_KQ12"_s}, true}};
        registry.addTable(t);
    }
    // KQ12_CliNorm: parameters of each customer
    {
        TableDef t{u"KQ12_CliNorm"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ12_CodNorm_KQ11"_s, 3, u"default norm of the customer"_s),
            moneyCol(u"KQ12_CodCli_KQ01"_s, u"customer code (KQ01_CLIENTE)"_s),
            textCol(u"KQ12_Lingua"_s, 3, u"language"_s),
        };
        // One row per customer: a second row for the same customer would make
        // "the first row" of every look-up depend on the database's order.
        t.indexes = {{u"KQ12_UX_CODCLI"_s, {u"KQ12_CodCli_KQ01"_s}, true}};
        registry.addTable(t);
    }
}

// The tables that hang on a work order beside its pieces: the test-result
// row, the origin pieces, the sample numbers, the operation log, and the
// divisions and destinations its form looks up. Not part of the set-up's
// twelve; declared here once, registered by the work-order area (and
// extended by the areas that own more of them).
void registerWorkOrderTables(SchemaRegistry &registry)
{
    const QString group = u"workorders"_s;

    // KQ17_TABPROVE: the test-result row of each work order (the grading
    // area adds the result columns).
    {
        TableDef t{u"KQ17_TABPROVE"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ17_COD_NUM_KQ01"_s, 8, u"work order of the results"_s),
            textCol(u"KQ17_COLORE1"_s, 50, u"colour of the sample"_s),
        };
        t.indexes = {{u"KQ17_IX_DISPO"_s, {u"KQ17_COD_NUM_KQ01"_s}, false}};
        registry.addTable(t);
    }
    // KQ21_PEZZEORIGINE: the customer's origin pieces (rolls) of a work order
    {
        TableDef t{u"KQ21_PEZZEORIGINE"_s, group, {}, {}};
        t.columns = {
            identityCol(u"KQ21_ID"_s, u"id of the row"_s),
            textCol(u"KQ21_DISPNUM_KQ01"_s, 8, u"work order of the origin piece"_s),
            textCol(u"KQ21_NUMPEZCLI_KQ02"_s, 50, u"the customer's piece number"_s),
            memoCol(u"KQ21_ORIGINE"_s, u"the customer's whole record of the piece"_s),
            textCol(u"KQ21_CODCLI"_s, 25, u"customer code"_s),
            moneyCol(u"KQ21_METRI"_s, u"metres announced by the customer"_s),
            textCol(u"KQ21_ZERIRAD"_s, 20, u"station that took the piece; Null or \"0\" = free"_s),
            dateCol(u"KQ21_DATAI"_s, u"date the piece was taken"_s),
            moneyCol(u"KQ21_VISITATI"_s, u"gross metres inspected from it so far"_s),
        };
        t.indexes = {{u"KQ21_IX_DISPO"_s, {u"KQ21_DISPNUM_KQ01"_s, u"KQ21_NUMPEZCLI_KQ02"_s}, false}};
        registry.addTable(t);
    }
    // KQ29_CAMPIONI (sample numbers) is the grading area's.
    // KQ30_LOGOPERAZIONI: the operation log (work orders, pieces, packing lists)
    {
        TableDef t{u"KQ30_LOGOPERAZIONI"_s, group, {}, {}};
        t.columns = {
            dateCol(u"KQ30_QUANDO"_s, u"date and time of the operation"_s),
            textCol(u"KQ30_CHI"_s, 50, u"Windows user name"_s),
            textCol(u"KQ30_PEZZA"_s, 50, u"code of the object"_s),
            textCol(u"KQ30_COSA"_s, 20, u"kind of object: \"DISPO\" a work order"_s),
            textCol(u"KQ30_DETTAGLI"_s, 255, u"the operation: \"salva\", \"elimina\", \"ritocchi\", \"stato\""_s),
        };
        t.indexes = {{u"KQ30_IX_PEZZA"_s, {u"KQ30_PEZZA"_s}, false}};
        registry.addTable(t);
    }
    // KQ33_DIVISIONI: the divisions of the customers
    {
        TableDef t{u"KQ33_DIVISIONI"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ33_Divisione"_s, 30, u"division code"_s),
            moneyCol(u"KQ33_Cliente"_s, u"customer the division belongs to"_s),
        };
        registry.addTable(t);
    }
    // KQ37_DESTINAZIONI: destinations of the delivery notes
    {
        TableDef t{u"KQ37_DESTINAZIONI"_s, group, {}, {}};
        t.columns = {
            moneyCol(u"KQ37_CODICE"_s, u"destination code"_s),
            textCol(u"KQ37_RagSoc"_s, 50, u"name"_s),
            textCol(u"KQ37_INDIRIZZO"_s, 120, u"address"_s),
            textCol(u"KQ37_Cap"_s, 10, u"post code"_s),
            textCol(u"KQ37_Citta"_s, 50, u"town"_s),
            textCol(u"KQ37_Prov"_s, 20, u"province, or a foreign region in full"_s),
        };
        registry.addTable(t);
    }
}

} // namespace tz
