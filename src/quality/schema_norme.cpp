/*
 * Supplies the quality area's share of the database schema and of the form registry.
 * registerNormeSchema adds columns to the norm, customer-parameter and work-order tables and
 * declares the password table KQ36_PWD. Most of those columns are generated from the lists
 * colonneNorma(), campiCliNorm() and flagPreset(), so a change to one of these lists changes the
 * schema too. registerNormeForms is independent of the schema step and ties form names to
 * functions that create the forms.
 */
#include "qualityarea.h"

#include "clinorm.h"
#include "clinormcampi.h"
#include "core/formregistry.h"
#include "frmclinorm.h"
#include "frmgestnorme.h"
#include "norme_scelte.h"
#include "normacolonne.h"
#include "platform/db/schema.h"

#include <QHash>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

ColumnDef flagCol(const QString &n, const QString &m = {})
{
    return {n, ColumnType::Boolean, 0, false, m};
}

// Columns 41 to 98 of the norm record; the core declares 1 to 40.
QList<ColumnDef> colonneNormaAggiunte()
{
    QList<ColumnDef> out;
    for (const ColonnaNorma &c : colonneNorma()) {
        // Number 40 is skipped and 41 is the first one kept; without this test the core's columns
        // would be declared a second time.
        if (c.numero <= 40)
            continue;
        // There is no default case: a type added to the enumeration needs a case here, or its
        // columns are silently left out of the schema.
        switch (c.tipo) {
        case TipoColonnaNorma::Testo: out << textCol(c.nome, c.larghezza, c.significato); break;
        case TipoColonnaNorma::Valuta: out << moneyCol(c.nome, c.significato); break;
        case TipoColonnaNorma::Flag: out << flagCol(c.nome, c.significato); break;
        }
    }
    return out;
}

// Finds a column's description by its exact name, upper and lower case included, so a key here
// must be spelled as campiCliNorm() spells the column.
QString significatoCliNorm(const QString &colonna)
{
    static const QHash<QString, QString> m = {
        {u"KQ12_NOME"_s, u"customer name kept with the parameters"_s},
        {u"KQ12_CLIFAT"_s, u"customer to invoice instead of this one; Null when none"_s},
        {u"KQ12_CONTA"_s, u"customer piece counter: the last number given"_s},
        {u"KQ12_PSP"_s, u"first profile code (station, work-order import)"_s},
        {u"KQ12_PSP2"_s, u"second profile code (packing lists)"_s},
        {u"KQ12_PSP3"_s, u"third profile code (station)"_s},
        {u"KQ12_MAXDIF"_s, u"defect limit (packing-list composition)"_s},
        {u"KQ12_STAMPA1"_s, u"print choice 1: \"DIFE1\", \"DIFE2\" or five blanks"_s},
        {u"KQ12_STAMPA2"_s, u"print choice 2: \"DIFE1\", \"DIFE2\" or five blanks"_s},
        {u"KQ12_LOGO"_s, u"path of the logo of delivery notes"_s},
        {u"KQ12_LOGOPL"_s, u"path of the logo of packing lists"_s},
        {u"KQ12_MAIL2"_s, u"recipient of delivery notes"_s},
        {u"KQ12_MAILR"_s, u"the customer's person in charge (inspection-speed mails)"_s},
    };
    // A name not in the table gives an empty text: the column is still declared, only without a
    // description.
    return m.value(colonna);
}

// Joins three groups: the columns derived from the form's field list, those written out by hand,
// and the numbered columns of the five packing-list presets.
QList<ColumnDef> colonneCliNormAggiunte()
{
    QList<ColumnDef> out;
    for (const CampoCliNorm &c : campiCliNorm()) {
        if (c.colonna.compare(u"KQ12_CodNorm_KQ11"_s, Qt::CaseInsensitive) == 0)
            continue; // declared by the core
        const QString m = significatoCliNorm(c.colonna);
        switch (c.conversione) {
        case ConversioneCampo::PrezzoAggiuntivo:
        case ConversioneCampo::Numero: out << moneyCol(c.colonna, m); break;
        default:
            // The width decides the kind of text: a field of width 20 becomes a text column of 20,
            // one of width 0 a memo column.
            out << (c.larghezza > 0 ? textCol(c.colonna, c.larghezza, m) : memoCol(c.colonna, m));
            break;
        }
    }
    const QString lingue = u"language position as text: \"0\" Italiano ... \"4\" Spagnolo, \"-1\" none"_s;
    out << textCol(u"KQ12_Lingua2"_s, 3, lingue + u" (packing lists)"_s)
        << textCol(u"KQ12_Lingua3"_s, 3, lingue + u" (invoices)"_s)
        << textCol(u"KQ12_Yard"_s, 1, u"\"Y\" yards, \"M\" metres"_s)
        << textCol(u"KQ12_ATTCONT"_s, 1, u"piece numbering: \"S\" counter, \"A\" automatic, \"E\" with cuts, \"Q\" cuts and prefix, \"N\" none"_s)
        << textCol(u"KQ12_NUMCOMP"_s, 1, u"\"C\": nine-digit global piece number on packing lists"_s)
        << textCol(u"KQ12_KIT"_s, 1, u"\"K\": test kit"_s)
        << textCol(u"KQ12_NOFOR"_s, 1, u"\"N\": delivery notes without the supplier"_s)
        << textCol(u"KQ12_NONUMFT"_s, 1, u"\"N\": delivery notes without the invoice number"_s)
        << textCol(u"KQ12_FLARTCLI"_s, 1, u"\"A\": delivery notes with the customer's article"_s)
        << intCol(u"KQ12_FATCON"_s, u"1: invoice only delivered goods"_s);
    // Each preset gets one print-type column and one flag per entry of flagPreset(), so an entry
    // added there adds five columns here.
    for (int k = 1; k <= 5; ++k) {
        out << intCol(colonnaTipoPreset(k), u"print type code of packing-list preset %1 (0 none, -1 not chosen)"_s.arg(k));
        // A flag is described by its option, or by its caption when the option is empty.
        for (const FlagPreset &f : flagPreset())
            out << flagCol(colonnaFlagPreset(k, f.numero),
                           u"preset %1: %2"_s.arg(k).arg(f.opzione.isEmpty() ? f.didascalia : f.opzione));
    }
    // Flag 75 exists for preset 1 alone, hence its place outside the loop; listing 75 in
    // flagPreset() as well would declare this column twice.
    out << flagCol(colonnaFlagPreset(1, 75), u"attach packing-list PDF copies by article, design, variant"_s);
    return out;
}

} // namespace

// Has no once-only guard, unlike registerNormeForms: each call passes all the definitions to the
// registry it is given.
void registerNormeSchema(SchemaRegistry &registry)
{
    registry.addColumns(u"KQ11_NORME"_s, colonneNormaAggiunte());
    registry.addColumns(u"KQ12_CliNorm"_s, colonneCliNormAggiunte());

    // The norm a work order is graded by; the customer form lists the norms
    // a customer's work orders use.
    registry.addColumns(u"KQ01_SCHEDE"_s, {textCol(u"KQ01_NORMA"_s, 3, u"norm of the work order (KQ11_Codice_KQ12)"_s)});

    // Passwords of protected functions, one row per function ("PREZZI": the
    // customers' price lists), stored as salted one-way hashes.
    TableDef pwd{u"KQ36_PWD"_s, u"quality"_s, {}, {}};
    // The table starts with empty column and index lists, so both are filled before it is handed
    // to the registry.
    pwd.columns = {
        textCol(u"KQ36_USER"_s, 20, u"protected function"_s),
        memoCol(u"KQ36_Password"_s, u"its password: a salted hash (older rows: plain text)"_s),
    };
    pwd.indexes = {{u"KQ36_UX_USER"_s, {u"KQ36_USER"_s}, true}};
    registry.addTable(pwd);
}

void registerNormeForms()
{
    static bool fatto = false;
    if (fatto)
        return;
    // Set ahead of the registrations, so a call made again from within them returns at once.
    fatto = true;
    FormRegistry &r = FormRegistry::instance();
    // No form is built at this point: the function creates a new one at each call, ignores the
    // text passed to it and keeps no pointer to the form.
    r.registerForm(u"frmGestNorme"_s, [](const QString &) { return new frmGestNorme; });
    r.registerForm(u"FrmCliNorm"_s, [](const QString &) { return new FrmCliNorm; });
    registerSceltaNormeForms();
}

} // namespace tz
