#include "actpldorvaliscio.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

void rigaTotaliListaLiscioPL(TabellaColonnePL &t)
{
    spostaRigaListaPL(t, 283);
    spostaCellePL(t.piedeLista, {{"Field309", 1559, 567}});
    for (CellaPL &c : t.piedeLista) {
        if (qstrcmp(c.nome, "Field309") == 0)
            c.allinea = Align::Center;
        if (qstrcmp(c.nome, "TotMtPKL") == 0)
            c.grassetto = true;
    }
}

const TabellaColonnePL &tabellaColonneLiscioPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        rigaTotaliListaLiscioPL(t);
        return t;
    }();
    return tabella;
}

ActPLDorvaLiscio::ActPLDorvaLiscio() : ActPLDorvaDorva(tabellaColonneLiscioPL())
{
    caption = QStringLiteral("Packing-List Liscio");

    unaPaginaPerDispo();
    // The defects column is bound to the piece's stored total, which stands
    // when one of the counts is missing: a sum without it would be lower.
    m_totaleDifettiSoloLeggibili = true;
    // In yards the row's declared length and allowances go through the
    // conversion even when empty, which reads 0.
    m_yardeVuoteComeZero = true;
    // A work order or list with a piece missing its checked length prints
    // no difference and no net, as the piece's row prints none (and no
    // checked total where no piece has one).
    m_totaliSenzaLordiVuoti = true;
    // Nor a defect size none of a work order's or the list's pieces
    // counted any total of 0.
    m_conteggiNonRegistratiVuoti = true;
    // Nor has a work order or list none of whose pieces declares a length
    // any declared metres: the engine's sum over none would print 0 (a
    // piece declaring 0 declares a length; the work order's delivery-note
    // metres still stand in for none).
    for (const char *n : {"dtot5", "ptot5"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor a work order or list of unweighed pieces any net weight, nor one
    // whose pieces recorded no weight per metre an average of it: 0 kg or
    // 0 g/m would read as weighed (a piece weighed at 0 is weighed).
    for (const char *n : {"dtot15", "ptot15", "Field312"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor an allowance of 0,00 (0 yards) for a work order none of whose
    // pieces recorded one, nor for the list where none of its work orders
    // holds one: the rows print none.
    for (const char *n : {"Tot9", "dtot9"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    m_bonificiNonRegistratiVuoti = true;
    // Nor a grade's (or the scrap's) 0,00 in the grade block where its
    // pieces were never measured; a grade without pieces still reads 0,00.
    m_scelteNonMisurateVuote = true;

    // The dye-lot footer is laid out but never printed.
    Section &bagno = sectionNamed(QStringLiteral("grpBagnoFooter"));
    bagno.visible = false;
    bagno.height = 0;

    setText(QStringLiteral("Field276"), QStringLiteral("Tot. per scelta"));
    setText(QStringLiteral("Field321"), QStringLiteral("Mt. Caricati"));

    Section &piede = sectionNamed(QStringLiteral("GroupFooter1"));
    piede.height = 1765;
    piede.printAtBottom = true;
    // This list prints neither the list's note nor the delivery-note date.
    get(QStringLiteral("txtnote")).visible = false;
    get(QStringLiteral("Field327")).visible = false;
}

void ActPLDorvaLiscio::testataAfterPrint()
{
    ActPLDorvaDorva::testataAfterPrint();
    get(QStringLiteral("Field327")).visible = false;
}

void ActPLDorvaLiscio::piedeBagnoFormat()
{
    // A hidden band never reaches its BeforePrint: the totals of the dye lot
    // are worked out here, as the standard list does before printing them.
    ActPLDorvaDorva::piedeBagnoFormat();
    ActPLDorvaDorva::piedeBagnoBeforePrint();
}

void ActPLDorvaLiscio::piedeDispoBeforePrint()
{
    Section &piede = sectionNamed(QStringLiteral("GrpDispoFooter"));
    m_bloccoScelte.ripristina(piede);
    ActPLDorvaDorva::piedeDispoBeforePrint();
    // In English the grade block is captioned with the plain grades also
    // in the custom-grade mode, as the notes list beside it.
    if (scelteNonStandard() && lingua() == 1)
        setText(QStringLiteral("txttotqti"), etichetteScelteDispoPL(1, NotazioneNormaPL{}));
    // More custom grades than the boxes hold: the received metres stand
    // beside the block's lower lines, and move down with the totals.
    BloccoScelteDispoPL::allunga(piede, get(QStringLiteral("Field321")).rect.top);
}

} // namespace tz::reports::packinglist
