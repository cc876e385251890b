#include "liste1fornitori.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/report/format.h"
#include "platform/db/sqlnumeri.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

ActRIEFO::ActRIEFO()
{
    caption = u"Riepilogo per fornitori"_s;
    const Tw x0 = 600, destra = 11100;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1400);
    page.bottomMargin = 500; // the rows and the page footer inside the frame
    Label &titolo = ph.addLabel(u"lbltitolo"_s, {x0, 650, 9000, 320}, u"Riepilogo per fornitori"_s);
    titolo.font.size = 12;
    titolo.font.bold = true;
    ph.addLine(u"LineTitoli"_s, x0, 1360, destra, 1360);
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    struct Colonna {
        const char *titolo, *campo, *dato, *formato;
    };
    const Colonna colonne[] = {
        {"Fornitore", "Field4", "fornitore", nullptr},
        {"Mt.Dich.", "Field3", nullptr, nullptr},
        {"Mt.Risc.", "Field5", "mtRiscontratiLordi", "#,##0.00"},
        {"Diff.Mt.", "Field6", nullptr, nullptr},
        {"Bon.Dic.", "Field7", "BonificoDichirato", "#,##0.00"},
        {"Bon.Risc.", "Field8", "BonificoConcesso", "#,##0.00"},
        {"Dif.Bon.", "Field9", "DifferenzaBonifico", "#,##0.00"},
        {"Difetti", "Field12", "Contadifetti", "#,##0"},
        {"Spedito", "fspedito", nullptr, nullptr},
        {"Reso", "freso", nullptr, nullptr},
    };
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    Tw x = x0;
    int n = 0;
    for (const Colonna &c : colonne) {
        const bool primo = n == 0;
        const Tw w = primo ? 1500 : 1000;
        Label &l = ph.addLabel(u"lblCol"_s + QString::number(++n), {x, 1080, w - 40, 240}, QString::fromLatin1(c.titolo));
        l.font.size = 7;
        l.font.bold = true;
        l.align = primo ? Align::Left : Align::Right;
        Field &f = det.addField(QString::fromLatin1(c.campo), {x, 0, w - 40, 240},
                                c.dato ? QString::fromLatin1(c.dato) : QString(),
                                c.formato ? QString::fromLatin1(c.formato) : QString());
        f.font.size = 7;
        f.canGrow = false;
        f.align = primo ? Align::Left : Align::Right;
        x += w;
    }
    det.onFormat = [this] {
        // The supplier as printed; the row of the work orders without one
        // (the query groups them apart from those with the empty supplier)
        // sums the pieces without one.
        std::optional<QString> fornitore;
        if (!value(u"fornitore"_s).isNull())
            fornitore = text(u"Field4"_s);
        const QString fmt = u"###,##0.00"_s;
        // None of the supplier's pieces measured: nothing found, so nothing
        // shipped or returned to split it into; 0,00 would read as lengths
        // measured.
        const bool trovati = !trimBlanks(text(u"Field5"_s)).isEmpty();
        setText(u"fspedito"_s, trovati ? formatValue(DbValue(somma(fornitore, false)), fmt) : QString());
        setText(u"freso"_s, trovati ? formatValue(DbValue(somma(fornitore, true)), fmt) : QString());
        const std::optional<DbValue> dich = dichiarati ? dichiarati(fornitore) : std::optional<DbValue>(Amount());
        if (!dich)
            throw std::runtime_error(
                ("Errore nella lettura dei metri dichiarati del fornitore " + fornitore.value_or(QString())).toStdString());
        // None of the supplier's work orders declared metres: none to print
        // and no difference from them, rather than all it delivered as a
        // difference from 0.
        if (dich->isNull()) {
            setText(u"Field3"_s, QString());
            setText(u"Field6"_s, QString());
            return;
        }
        setText(u"Field3"_s, formatValue(DbValue(NullInValuta(*dich)), fmt));
        // No metres found to take the declared ones from, rather than all
        // it declared as missing.
        if (!trovati) {
            setText(u"Field6"_s, QString());
            return;
        }
        // Found less declared, both as printed.
        const Amount diff = NullInValuta(DbValue(text(u"Field5"_s))) - NullInValuta(DbValue(text(u"Field3"_s)));
        setText(u"Field6"_s, formatValue(DbValue(diff), fmt));
    };

    aggiungiPiePaginaElenco(addSection(SectionKind::PageFooter, u"PageFooter"_s, 420), x0, destra);
}

Amount ActRIEFO::somma(const std::optional<QString> &fornitore, bool conTracking)
{
    // The pieces' work orders as the supplier query joins them, whichever of
    // the two keeps the blank an importer leaves after the code: joined
    // exactly, such a piece fell to the row of the work orders without a
    // supplier, and shipped and returned no longer made up the metres found.
    // Of a code kept under both spellings, two work orders, a piece joins
    // the one its own code names: joined to both, it counted for the
    // twin's supplier too.
    QString sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                  + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                  + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s
                  // The note's head by value, as the supplier query finds
                  // it: one kept as "050" is note 50's.
                  + giunteTestaDellaBolla(Database::dialect(dataControl.connectionString));
    sql += condizione.trimmed().isEmpty() ? u" WHERE "_s : condizione + u" AND "_s;
    Params p = parametri;
    if (fornitore && fornitore->trimmed().isEmpty()) {
        // The empty supplier's row holds the suppliers of blanks only too.
        sql += u"TRIM(KQ01_FORNITORE) = '' AND "_s;
    } else if (fornitore) {
        // Also as kept with the importer's blank after it: the row is both.
        sql += u"KQ01_FORNITORE IN (?, ?) AND "_s;
        p << codiceComeSalvato(*fornitore);
    } else {
        sql += u"KQ01_FORNITORE IS NULL AND "_s;
    }
    // A tracking number of blanks is no tracking number: the note's pieces
    // were shipped, not returned.
    sql += conTracking ? u"COALESCE(TRIM(KQ16_TRACKING), '') <> ''"_s : u"COALESCE(TRIM(KQ16_TRACKING), '') = ''"_s;
    const std::optional<DbValue> v = RitornoChecked(sql, p, dataControl.connectionString);
    if (!v)
        throw std::runtime_error(("Errore nella lettura dei metri del fornitore " + fornitore.value_or(QString())).toStdString());
    return NullInValuta(*v);
}

void registerListe1Fornitori()
{
    FormRegistry::instance().registerLayout(u"actRIEFO"_s, [] { return std::make_unique<ActRIEFO>(); });
}

} // namespace tz::reports
