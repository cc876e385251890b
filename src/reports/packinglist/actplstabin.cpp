#include "actplstabin.h"

#include "platform/db/codicesalvato.h"
#include "platform/regional.h"

#include <cmath>

namespace tz::reports::packinglist {

using namespace tz::rpt;

const TabellaColonnePL &tabellaColonneStabiNPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneStabiPL();
        // The steam heading spans exactly its two sub-headings.
        sostituisciCellaPL(t.intestazioni, {"lblINT9s", 8646, 3402, 1417, 283, nullptr, "STABILITA' AL VAPORE", nullptr,
                                            Align::Center, true});
        // The note on a second line of the row, from under the dye lot to the
        // washing stability's right edge.
        sostituisciCellaPL(t.riga, {"fldNote", 1559, 142, 12615, 142, "KQ02_COMMENTO", nullptr, nullptr, Align::Left,
                                    true, Summary::None, 7});
        return t;
    }();
    return tabella;
}

ActPLStabiN::ActPLStabiN() : ActPLStabi(tabellaColonneStabiNPL())
{
    caption = QStringLiteral("Packing-List StabiN");
    sectionNamed(QStringLiteral("Detail")).height = 300;
    get(QStringLiteral("fldNote")).font.family = QStringLiteral("Tahoma");
}

QString ActPLStabiN::secondaLingua(const QString &norma)
{
    // The norm as the work order names it: of one kept under both
    // spellings, each prints in its own language.
    const QString k = codiceDellaChiave(norma);
    auto it = m_lingueNorma.find(k);
    if (it == m_lingueNorma.end())
        it = m_lingueNorma
                 .emplace(k, servizi().secondaLinguaNorma ? servizi().secondaLinguaNorma(k) : QString())
                 .first;
    return it->second;
}

int ActPLStabiN::linguaCommento() const
{
    // Halves to the even number (the default rounding mode); anything far
    // out of the codes' range takes the default descriptions.
    const double v = std::nearbyint(regional::leadingNumber(text(QStringLiteral("lingua"))));
    return std::isfinite(v) && std::abs(v) < 1000 ? int(v) : 0;
}

void ActPLStabiN::dettaglioBeforePrint()
{
    azzeraEAccumulaRiga();

    // Every row writes its norm's second language over the heading's
    // choice: the row's note and the work order's footers follow it.
    m_linguaRighe = secondaLingua(text(QStringLiteral("NormaB")));
    setText(QStringLiteral("lingua"), *m_linguaRighe);
    scriviCommento();

    ActPLDorvaDorva::dettaglioBeforePrint();
}

void ActPLStabiN::testataBeforePrint()
{
    ActPLStabi::testataBeforePrint();
    // On a page the work order's rows or footers go on to, the heading's
    // captions are the list's; the language left for the footers stays
    // the one the rows wrote, as on the page where they began.
    if (m_linguaRighe)
        setText(QStringLiteral("lingua"), *m_linguaRighe);
}

void ActPLStabiN::piedeDispoBeforePrint()
{
    ActPLStabi::piedeDispoBeforePrint();
    // The next work order's heading chooses its language afresh.
    m_linguaRighe.reset();
}

} // namespace tz::reports::packinglist
