#include "actpldorvacomm.h"

#include "platform/report/format.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;


const TabellaColonnePL &tabellaColonneCommPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // The commercial metres take the column of the standard list's
        // requested allowance, inside the rules every band draws: one
        // allowance heading over the allowance and that column's gap.
        for (const char *n : {"lblINT9b", "lblINT9c", "lblINT9d"})
            nascondiCellaPL(t.intestazioni, n);
        // Field322 to Field325 are this list's commercial metres: the
        // standard list's ratio, panels and their heading go.
        togliCellaPL(t.intestazioni, "Field325");
        togliCellaPL(t.riga, "Field323");
        togliCellaPL(t.riga, "Field324");
        sostituisciCellaPL(t.intestazioni, {"lblINT9", 8646, 3402, 992, 992, nullptr, "BONIFICI  (ALLOWANCES)", nullptr,
                                     Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"Field322", 9638, 3402, 425, 992, nullptr, "Metri commerciali", nullptr,
                                     Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT10", 10063, 3260, 709, 1134, nullptr, "Metri Utili (Net Lenght mt)",
                                     nullptr, Align::Center, true});

        nascondiCellaPL(t.riga, "lbldato16");
        sostituisciCellaPL(t.riga, {"lbldato17", 9638, 0, 425, 150, "KQ02_MTCOMME", nullptr, nullptr, Align::Right, true});
        // The comment line under the row, hidden until the runner shows it.
        sostituisciCellaPL(t.riga, {"fldNote", 1559, 425, 12614, 150, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, false,
                             Summary::None, 7});

        // The commercial metres summed at every level; the allowance of the
        // work order and the list is their gross less these.
        sostituisciCellaPL(t.piedeBagno, {"Field323", 9638, 0, 425, 142, "KQ02_MTCOMME", nullptr, "#,##0.00", Align::Right,
                                   true, Summary::Sum});
        sostituisciCellaPL(t.piedeDispo, {"Field324", 9638, 1200, 425, 283, "KQ02_MTCOMME", nullptr, nullptr, Align::Right,
                                   true, Summary::Sum});
        sostituisciCellaPL(t.piedeLista, {"Field325", 9638, 100, 425, 283, "KQ02_MTCOMME", nullptr, nullptr, Align::Right,
                                   true, Summary::Sum});
        return t;
    }();
    return tabella;
}

ActPLDorvaComm::ActPLDorvaComm() : ActPLDorvaDorva(tabellaColonneCommPL())
{
    caption = QStringLiteral("Packing-List Commerciale");
}

void ActPLDorvaComm::piedeBagnoBeforePrint()
{
    ActPLDorvaDorva::piedeBagnoBeforePrint();
    if (yarde())
        setText(QStringLiteral("Field323"), yardePL(text(QStringLiteral("Field323"))));
}

void ActPLDorvaComm::piedeDispoFormat()
{
    ActPLDorvaDorva::piedeDispoFormat();
    // Never the sum of the pieces' allowances: the net total then equals
    // the commercial total.
    const Amount lordi = valorePL(text(QStringLiteral("dtot6")));
    setText(QStringLiteral("dtot9"), formatValue(DbValue(lordi - valorePL(text(QStringLiteral("Field324")))),
                                                 QStringLiteral("###,##0.00")));
}

void ActPLDorvaComm::piedeDispoBeforePrint()
{
    ActPLDorvaDorva::piedeDispoBeforePrint();
    if (yarde())
        setText(QStringLiteral("Field324"), yardePL(text(QStringLiteral("Field324"))));
}

void ActPLDorvaComm::piedeListaFormat()
{
    ActPLDorvaDorva::piedeListaFormat();
    const Amount lordi = valorePL(text(QStringLiteral("TotMtPKL")));
    setText(QStringLiteral("ptot9"), formatValue(DbValue(lordi - valorePL(text(QStringLiteral("Field325")))),
                                                 QStringLiteral("###,##0.00")));
}

void ActPLDorvaComm::piedeListaBeforePrint()
{
    ActPLDorvaDorva::piedeListaBeforePrint();
    if (yarde())
        setText(QStringLiteral("Field325"), yardePL(text(QStringLiteral("Field325"))));
}

void ActPLDorvaComm::dettaglioFormat()
{
    ActPLDorvaDorva::dettaglioFormat();
    // The comment's codes in the list's language.
    scriviCommento();
}

void ActPLDorvaComm::dettaglioBeforePrint()
{
    // The recorded allowance went into the dye lot's running total when the
    // row was laid out; what prints is what the customer is not billed:
    // gross less commercial metres (both already in yards in yard mode).
    const Amount lordi = valorePL(text(QStringLiteral("lbldato7")));
    const Amount commerciali = valorePL(text(QStringLiteral("lbldato17")));
    setText(QStringLiteral("lbldato15"), formatValue(DbValue(lordi - commerciali), QStringLiteral("###,##0.00")));
    if (parametri().spunta(parametri().nobon1sc, LatoForma::Stretta) &&
        text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1"))
        setText(QStringLiteral("lbldato15"), QStringLiteral("0,00"));
    ActPLDorvaDorva::dettaglioBeforePrint();
}

} // namespace tz::reports::packinglist
