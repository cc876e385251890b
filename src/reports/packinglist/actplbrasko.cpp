#include "actplbrasko.h"

#include "platform/report/format.h"

#include <utility>
#include <vector>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

QString braskoFormato(Amount v)
{
    return formatValue(DbValue(v), QStringLiteral("###,##0.00"));
}

// The commercial metres of the dye lot, the work order and the list.
constexpr const char *kCommercialiPiedi[] = {"Tot10", "dtot10", "ptot10"};

} // namespace

const TabellaColonnePL &tabellaColonneBraskoPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaWJPL();
        // The supplier's piece number in the place of the defects per 100,
        // the spirality in the place of the panels.
        togliCellaPL(t.intestazioni, "Field277");
        togliCellaPL(t.intestazioni, "Field325");
        sostituisciCellaPL(t.intestazioni, {"Field327", 8079, 3827, 567, 567, nullptr, "N.PZ. FOR.", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"Field329", 10772, 3260, 708, 1134, nullptr, "Spir.", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT9c", 9213, 3827, 425, 567, nullptr, "Da Coc.", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT9d", 9638, 3827, 425, 567, nullptr, "%", nullptr, Align::Center,
                                            true});

        togliCellaPL(t.riga, "lbldato14b");
        togliCellaPL(t.riga, "Field324");
        sostituisciCellaPL(t.riga, {"Field323", 8079, 0, 567, 150, "KQ02_RP1", nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga, {"lbldato16", 9213, 0, 425, 150, nullptr, nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga, {"lbldato18", 10063, 0, 709, 150, "KQ02_MTCOMME", nullptr, nullptr, Align::Right,
                                    true});
        sostituisciCellaPL(t.riga, {"Field328", 10772, 0, 708, 150, "KQ02_test5", nullptr, nullptr, Align::Right,
                                    true});
        // The piece's comment on a second line, starting inside the row: a
        // comment grows the row to its text, a row without one keeps 225.
        sostituisciCellaPL(t.riga, {"fldNote", 1559, 142, 12614, 83, "KQ02_COMMENTO", nullptr, nullptr, Align::Left,
                                    true, Summary::None, 6});

        sostituisciCellaPL(t.piedeBagno, {"Tot10", 10205, 0, 567, 142, "KQ02_MTCOMME", nullptr, nullptr, Align::Right,
                                          true, Summary::Sum});
        sostituisciCellaPL(t.piedeBagno, {"totcb", 9213, 0, 425, 142});
        sostituisciCellaPL(t.piedeBagno, {"pbb", 9638, 0, 425, 142});

        sostituisciCellaPL(t.piedeDispo, {"dtot10", 10205, 1200, 567, 283, "KQ02_MTCOMME", nullptr, nullptr,
                                          Align::Right, true, Summary::Sum});
        sostituisciCellaPL(t.piedeDispo, {"totcd", 9213, 1200, 425, 283});

        // The list's defects, allowance and commercial metres are the
        // engine's sums of the columns.
        for (auto [nome, sinistra, larghezza, colonna] :
             {std::tuple{"ptot8", 6520, 283, "KQ02_NUMDIFP"}, {"ptot8b", 6803, 284, "KQ02_NUMDIFM"},
              {"ptot8c", 7087, 283, "KQ02_NUMDIFG"}, {"ptot8d", 7370, 284, "KQ02_NUMDIFS"},
              {"ptot8e", 7795, 284, "KQ02_N_DIFETTI"}, {"ptot9", 8787, 426, "KQ02_BONIFICO"},
              {"ptot10", 10205, 567, "KQ02_MTCOMME"}})
            sostituisciCellaPL(t.piedeLista, {nome, Tw(sinistra), t.altoRigaLista, Tw(larghezza), 284, colonna,
                                              nullptr, nullptr, Align::Right, true, Summary::Sum});
        sostituisciCellaPL(t.piedeLista,
                           {"totct", 9213, t.altoRigaLista, 425, 284, nullptr, nullptr, nullptr, Align::Center});
        rigaTotaliListaPL(t.piedeLista, {"TotMtPKL", "totct"});
        return t;
    }();
    return tabella;
}

ActPLBrasko::ActPLBrasko() : ActPLDorvaDorvaWJ(tabellaColonneBraskoPL())
{
    caption = QStringLiteral("Packing-List Braskelli");
    sectionNamed(QStringLiteral("Detail")).height = 225;
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 1440;
    // Commercial metres that no piece of the group recorded are no 0
    // metres of them.
    for (const char *n : kCommercialiPiedi)
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
}

void ActPLBrasko::testataBeforePrint()
{
    ActPLDorvaDorvaWJ::testataBeforePrint();
    // The totals under the allowance sub-columns go with their headings, as
    // every column's do: allowances hidden from the customer ("Bonifici")
    // print neither their per cent nor the gross less commercial metres
    // beside them, at any level.
    static const struct {
        const char *intestazione;
        std::vector<const char *> totali;
    } colonne[] = {{"lblINT9c", {"totcb", "totcd", "totct"}}, {"lblINT9d", {"pbb"}}};
    for (const auto &c : colonne) {
        if (get(QString::fromLatin1(c.intestazione)).visible)
            continue;
        for (const char *t : c.totali)
            get(QString::fromLatin1(t)).visible = false;
    }
}

void ActPLBrasko::dettaglioFormat()
{
    // Gross less commercial metres, from the metres as bound (the yards
    // follow from them), only for a piece that carries both lengths:
    // without either, the other taken against 0 would print its whole
    // length as the difference. An empty one stays empty, not the 0 yards
    // the conversion gives an empty length.
    const auto lordi = importoPL(text(QStringLiteral("lbldato7")));
    const auto commerciali = importoPL(text(QStringLiteral("lbldato18")));
    const bool entrambi = lordi && commerciali;
    setText(QStringLiteral("lbldato16"), entrambi ? braskoFormato(*lordi - *commerciali) : QString());
    if (entrambi)
        for (LunghezzeRighe *l : {&m_bagno, &m_dispo, &m_lista}) {
            l->lordi += *lordi;
            l->commerciali += *commerciali;
            l->righe = true;
        }
    ActPLDorvaDorvaWJ::dettaglioFormat();
    if (!entrambi)
        setText(QStringLiteral("lbldato16"), {});
    // Commercial metres never recorded are no 0 yards: they stay empty, as
    // in metres.
    if (yarde())
        yardeCampiRiga({"lbldato18"});
}

QString ActPLBrasko::lordiMenoCommerciali(const LunghezzeRighe &l) const
{
    if (!l.righe)
        return {};
    // Each length in the list's unit before the difference, as the totals
    // beside it print.
    auto inUnita = [this](Amount v) { return yarde() ? valorePL(yardePL(numeroPL(v))) : v; };
    return braskoFormato(inUnita(l.lordi) - inUnita(l.commerciali));
}

void ActPLBrasko::piedeBagnoFormat()
{
    ActPLDorvaDorvaWJ::piedeBagnoFormat();
    m_piedeBagno = std::exchange(m_bagno, {});
}

void ActPLBrasko::piedeDispoFormat()
{
    ActPLDorvaDorvaWJ::piedeDispoFormat();
    m_piedeDispo = std::exchange(m_dispo, {});
}

void ActPLBrasko::piedeListaFormat()
{
    ActPLDorvaDorvaWJ::piedeListaFormat();
    m_piedeLista = std::exchange(m_lista, {});
}

void ActPLBrasko::piedeBagnoBeforePrint()
{
    ActPLDorvaDorvaWJ::piedeBagnoBeforePrint();
    totaleNonRegistrato("Tot10");
    setText(QStringLiteral("totcb"), lordiMenoCommerciali(m_piedeBagno));
    // A dye lot none of whose pieces was measured has no gross total (Tot6
    // empty, in yards too): no percentage of it either, rather than the
    // "0,00" of a lot measured at 0 or without allowance.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("Tot6")));
    if (!lordi) {
        setText(QStringLiteral("pbb"), {});
        return;
    }
    // Nor of a lot none of whose pieces recorded an allowance (Tot9 empty).
    const std::optional<Amount> bonifico = importoPL(text(QStringLiteral("Tot9")));
    if (!bonifico) {
        setText(QStringLiteral("pbb"), {});
        return;
    }
    const auto p = *bonifico > Amount() ? percentualePL(*bonifico, *lordi, 2) : std::nullopt;
    setText(QStringLiteral("pbb"), p ? braskoFormato(*p) : QStringLiteral("0,00"));
}

void ActPLBrasko::piedeDispoBeforePrint()
{
    ActPLDorvaDorvaWJ::piedeDispoBeforePrint();
    totaleNonRegistrato("dtot10");
    setText(QStringLiteral("totcd"), lordiMenoCommerciali(m_piedeDispo));
}

void ActPLBrasko::piedeListaBeforePrint()
{
    ActPLDorvaDorvaWJ::piedeListaBeforePrint();
    totaleNonRegistrato("ptot10");
    // The list's allowance is the engine's sum here, not the rows' total.
    totaleNonRegistrato("ptot9");
    setText(QStringLiteral("totct"), lordiMenoCommerciali(m_piedeLista));
}

} // namespace tz::reports::packinglist
