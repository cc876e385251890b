#include "actplvosk.h"

#include "platform/report/format.h"

#include <QDir>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// The buyer's order caption in English; the rest as the compact heading's.
const SezioniPlVoce kVociVoskPL[] = {
    {"lbltesta18", {nullptr, "HVX (ordine)", nullptr, nullptr, nullptr}},
};

constexpr const char *kVoskTahoma = "Tahoma";

// A dye lot's line of the work-order footer: the first five characters of
// the lot, its net length right-aligned in ten, its pieces.
QString rigaBagnoVosk(const QString &bagno, const QString &metri, const QString &pezzi)
{
    return QStringLiteral("Tot bagno: ") + bagno.leftJustified(10, u' ').left(5) + u' ' + metri.rightJustified(10, u' ') +
           QStringLiteral(" mt   ") + pezzi.leftJustified(10, u' ').left(5) + QStringLiteral("pz") + QChar(13);
}

} // namespace

std::span<const SezioniPlVoce> captionProprieVoskPL()
{
    return kVociVoskPL;
}

const TabellaCompattaPL &tabellaVoskPL()
{
    static const TabellaCompattaPL tabella = [] {
        using A = Align;
        const auto S = Summary::None;
        TabellaCompattaPL t = tabellaCompattaPL();
        t.titolo = "Packing-List Vosk";
        // The heading's committente line is not this layout's: its Field326
        // is the row's hidden dye lot.
        togliCellaPL(t.testata, "Field326");
        togliCellaPL(t.testata, "Field325");
        cellaPL(t.testata, "lbltesta18").testo = "N.Ordine (p.o. N°)";
        // The column headings are the same in every language.
        auto intestazione = [](const char *nome, Tw l, Tw w, const char *testo) {
            return CellaPL{nome, l, 5244, w, 425, nullptr, testo, nullptr, Align::Center, true, Summary::None, 6, true};
        };
        t.intestazioni = {
            intestazione("lblINT1", 283, 993, "cde VORANTE"),
            intestazione("lblINT2", 1276, 567, "OF"),
            intestazione("lblINT3", 1843, 1133, "N°PIECE"),
            intestazione("lblINT4", 2976, 851, "NBR DEFAULT"),
            intestazione("lblINT5", 3827, 4960, "TYPE DEFAULT"),
            intestazione("lblINT6", 8787, 851, "bonification"),
            intestazione("lblINT7", 9638, 850, "écart angulaire"),
            intestazione("lblINT8", 10488, 992, "métrege pièce"),
        };
        t.lineeTestata = {{"Line80", 283, 5244, 11480, 5244}, {"Line135", 283, 5669, 11480, 5669}};
        auto dato = [](const char *nome, Tw l, Tw w, const char *colonna, const char *formato, A a, Tw h = 142) {
            return CellaPL{nome, l, 0, w, h, colonna, nullptr, formato, a, true, Summary::None, 7, false, kVoskTahoma};
        };
        t.riga = {
            dato("ldo1", 283, 993, "KQ01_RD1", nullptr, A::Left),
            dato("ldo2", 1276, 567, "KQ02_BAGNO", nullptr, A::Left),
            dato("ldo3", 1843, 1133, "KQ02_NUM_PEZZA", nullptr, A::Left),
            dato("ldo4", 3118, 567, nullptr, "#,##0", A::Right),
            dato("ldo5", 3827, 4960, nullptr, nullptr, A::Left, 425),
            dato("ldo6", 8929, 709, "KQ02_BONIFICO", "#,##0.00", A::Right),
            dato("ldo7", 9780, 566, nullptr, nullptr, A::Right),
            dato("ldo8", 10630, 709, nullptr, "#,##0.00", A::Right),
            // What the line's computations read.
            {"lbldato7", 283, 0, 567, 142, "KQ02_MT_LORDI", nullptr, "#,##0.00", A::Right, false, S, 7},
            {"lbldato10", 850, 0, 283, 142, "KQ02_NUMDIFP", nullptr, nullptr, A::Right, false, S, 7},
            {"lbldato11", 1133, 0, 283, 142, "KQ02_NUMDIFM", nullptr, nullptr, A::Right, false, S, 7},
            {"lbldato12", 1416, 0, 283, 142, "KQ02_NUMDIFG", nullptr, nullptr, A::Right, false, S, 7},
            {"lbldato13", 1699, 0, 283, 142, "KQ02_NUMDIFS", nullptr, nullptr, A::Right, false, S, 7},
            {"Field326", 1982, 0, 567, 142, "KQ02_BAGNO", nullptr, nullptr, A::Left, false, S, 7},
        };
        t.lineeRiga = {};
        t.altezzaRiga = 495;
        t.piedeBagno = {};
        t.lineePiedeBagno = {};
        t.altezzaPiedeBagno = 0;
        t.piedeDispo = {
            {"totbagni", 283, 0, 11197, 567, nullptr, nullptr, nullptr, A::Left, true, S, 7, false, "Courier New"},
        };
        t.lineePiedeDispo = {};
        t.altezzaPiedeDispo = 585;
        t.piedeLista = {
            {"Field305", 283, 283, 1417, 283, nullptr, "Tot.PKL", nullptr, A::Left, true, S, 8, true, kVoskTahoma},
            {"totpz", 1984, 283, 851, 283, nullptr, nullptr, nullptr, A::Right, true, S, 8, true, kVoskTahoma},
            {"totdf", 2835, 283, 851, 283, nullptr, nullptr, nullptr, A::Right, true, S, 8, true, kVoskTahoma},
            {"totbo", 8787, 283, 851, 283, nullptr, nullptr, nullptr, A::Right, true, S, 8, true, kVoskTahoma},
            {"totmt", 10488, 283, 992, 283, nullptr, nullptr, nullptr, A::Right, true, S, 8, true, kVoskTahoma},
        };
        t.lineePiedeLista = {{"Line143", 283, 227, 11480, 227}};
        // No column heading changes with the language or the unit.
        t.caption.colonne = {};
        t.caption.colonneMetri = {};
        t.caption.colonneYarde = {};
        t.captionProprie = kVociVoskPL;
        return t;
    }();
    return tabella;
}

ActPLVosk::ActPLVosk() : CompactPackingList(tabellaVoskPL())
{
    sectionNamed(QStringLiteral("GrpDispoHeader")).height = 5730;
    for (const char *n : {"bcode1", "bcode2"})
        get(QString::fromLatin1(n)).rect.left = 3402;
    // The dye lot's figures are taken when its footer is formatted, which
    // happens also when the runner hides that footer.
    sectionNamed(QStringLiteral("grpBagnoFooter")).onFormat = [this] { piedeBagnoFormat(); };
}

// ---- work-order heading ----------------------------------------------------

void ActPLVosk::testataFormat()
{
    ++numpag;
    setText(QStringLiteral("txtPage"), u' ' + QString::number(numpag));
    get<Picture>(QStringLiteral("Image1")).load(QDir(servizi().cartellaProgramma).filePath(QStringLiteral("logo.jpg")));
}

void ActPLVosk::logoTestata()
{
    // The logo the reprint asked for: the mill's, Pendraso's or Tesmira's; a
    // file that cannot be read leaves logo.jpg of the Format.
    const int scelta = parametri().logoLstf();
    const char *file = scelta == 0 ? "logo.jpg" : scelta == 1 ? "pendraso2.jpg" : "tesmira.jpg";
    get<Picture>(QStringLiteral("Image1")).load(QDir(servizi().cartellaProgramma).filePath(QString::fromLatin1(file)));
}

int linguaCaptionVoskPL(int lingua)
{
    return lingua >= 1 && lingua <= 3 ? lingua : 0;
}

void ActPLVosk::scriviCaption(int lingua, bool yarde)
{
    CompactPackingList::scriviCaption(linguaCaptionVoskPL(lingua), yarde);
}

// ---- piece line -------------------------------------------------------------

void ActPLVosk::dettaglioFormat()
{
    // A piece without a gross length has no net length either: taking its
    // allowance off nothing would print a negative length and shorten the
    // sums as if the piece had been measured at 0.
    const QString lordi = QStringLiteral("lbldato7");
    const bool misurata = importoPL(text(lordi)).has_value();
    if (yarde() && misurata)
        setText(lordi, yardePL(text(lordi)));
    // A count missing counts 0 beside the others; a piece never counted by
    // size has no number of defects to print, nor to add to the list's.
    Amount difetti;
    bool contata = false;
    for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"}) {
        const std::optional<Amount> conto = importoPL(text(QString::fromLatin1(n)));
        contata = contata || conto.has_value();
        difetti = difetti + conto.value_or(Amount());
    }
    setText(QStringLiteral("ldo4"), contata ? formatValue(DbValue(difetti), QStringLiteral("#,##0")) : QString());
    // An allowance not recorded takes nothing off the piece, and adds
    // nothing to the list's: a list none of whose pieces holds one has no
    // allowance total.
    const std::optional<Amount> bonificoLetto = importoPL(text(QStringLiteral("ldo6")));
    const Amount bonifico = bonificoLetto.value_or(Amount());
    const std::optional<Amount> netti =
        misurata ? std::optional<Amount>(valorePL(text(lordi)) - bonifico) : std::nullopt;
    setText(QStringLiteral("ldo8"), netti ? formatValue(DbValue(*netti), QStringLiteral("#,##0.00")) : QString());

    const QString pezza = text(QStringLiteral("ldo3")).trimmed();
    if (pezza.isEmpty()) {
        setText(QStringLiteral("ldo5"), {});
        setText(QStringLiteral("ldo7"), {});
    } else {
        const Amount numero = valorePL(pezza);
        setText(QStringLiteral("ldo5"),
                servizi().descrizioniDifetti ? servizi().descrizioniDifetti(lingua(), numero) : QString());
        setText(QStringLiteral("ldo7"), servizi().sbiegoPezza ? servizi().sbiegoPezza(numero) : QString());
    }

    auto aggiungi = [&netti](std::optional<Amount> &somma) {
        somma = somma && netti ? std::optional<Amount>(*somma + *netti) : std::nullopt;
    };
    aggiungi(dtotmt);
    aggiungi(btotmt);
    if (bonificoLetto)
        dtotbo = dtotbo.value_or(Amount()) + *bonificoLetto;
    if (contata)
        dtotdf = dtotdf.value_or(Amount()) + difetti;
    dtotpz = dtotpz + Amount(1);
    btotpz = btotpz + Amount(1);
    rbagno = text(QStringLiteral("Field326"));
}

// ---- footers ----------------------------------------------------------------

void ActPLVosk::piedeBagnoFormat()
{
    m_bagni.push_back({rbagno, btotpz, btotmt});
    btotmt = Amount();
    btotpz = Amount();
}

void ActPLVosk::piedeDispoBeforePrint()
{
    // Always " mt", whatever the unit of the run.
    QString righe;
    for (const BagnoVosk &b : m_bagni)
        righe += rigaBagnoVosk(b.bagno,
                               b.metri ? formatValue(DbValue(*b.metri), QStringLiteral("###,##0.00")).trimmed() : QString(),
                               numeroPL(b.pezzi));
    setText(QStringLiteral("totbagni"), righe);
    m_bagni.clear();
}

void ActPLVosk::piedeListaBeforePrint()
{
    setText(QStringLiteral("totmt"), dtotmt ? formatValue(DbValue(*dtotmt), QStringLiteral("###,##0.00")) : QString());
    setText(QStringLiteral("totbo"), dtotbo ? formatValue(DbValue(*dtotbo), QStringLiteral("###,##0.00")) : QString());
    setText(QStringLiteral("totpz"), formatValue(DbValue(dtotpz), QStringLiteral("###,##0")));
    setText(QStringLiteral("totdf"), dtotdf ? formatValue(DbValue(*dtotdf), QStringLiteral("###,##0")) : QString());
    codiceBarreLista();
}

} // namespace tz::reports::packinglist
