#include "actpldorvapd.h"

#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/report/format.h"

#include <QDir>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// English order caption of these lists: the customer's "KTW".
const SezioniPlVoce kPDCaptionProprie[] = {
    {"lbltesta18", {nullptr, "KTW (ordine)", nullptr, nullptr, nullptr}},
};

constexpr const char *kPDTahoma = "Tahoma";

CellaPL pdTotale(const char *nome, Tw l, Tw top, Tw w, const char *testo = nullptr, Align a = Align::Right,
                 const char *colonna = nullptr)
{
    return CellaPL{nome, l, top, w, 142, colonna, testo, nullptr, a, true, Summary::None, 7};
}

// The list with defects: the model's heading and row, the defect line, and
// footers written by the handlers from the per-piece totals.
TabellaCompattaPL creaTabellaPD(bool sartena)
{
    using A = Align;
    TabellaCompattaPL t = tabellaCompattaPL();
    t.titolo = sartena ? "Packing-List PDZG" : "Packing-List PD";
    t.difettiPerPezza = true;
    t.altezzaRiga = 150;
    t.altezzaDifetto = 165;
    t.captionProprie = kPDCaptionProprie;
    auto dato = [](const char *nome, Tw l, Tw w, const char *colonna, A a) {
        return CellaPL{nome, l, 0, w, 142, colonna, nullptr, nullptr, a, true, Summary::None, 7, false, kPDTahoma};
    };
    // The row in Tahoma throughout, the identifier in the first cell only.
    cellaPL(t.riga, "LBLPEZZA").larghezza = 1418;
    cellaPL(t.riga, "lbldato3").carattere = kPDTahoma;
    t.difetto = {
        dato("lbldatodif", 7512, 425, "KQ03_DIFETTO_KQ08", A::Right),
        dato("lbldatodif4", 7937, 283, "KQ03_DIMENSIONE", A::Center),
        dato("lbldatodif6i", 8220, 2410, "KQ08_DESC_DIF", A::Left),
        dato("lbldatodif2", 10630, 850, "KQ03_DA_METRI", A::Right),
    };
    t.lineeDifetto = {{"Line250", 11520, 0, 11520, 165}};

    const Tw xMetri = sartena ? 3260 : 2693;
    t.piedeBagno = {pdTotale("Field262", 283, 50, 1843, "Tot.Bagno", A::Left), pdTotale("Tot3", 1559, 50, 709, nullptr, A::Left),
                    pdTotale("Tot6", xMetri, 50, 709), pdTotale("tot15", 10205, 50, 850)};
    t.lineePiedeBagno = {{"Line147", 11520, 0, 11520, 345}, {"Line136", 283, 0, 11520, 0}, {"Line241", 283, 283, 11480, 283}};
    t.piedeDispo = {
        pdTotale("Field291", 283, 50, 1843, "Tot.Dispo", A::Left),
        pdTotale("dtot3", 1559, 50, 709, nullptr, A::Left),
        pdTotale("dtot6", xMetri, 50, 709),
        pdTotale("Field313", 8787, 50, 851),
        pdTotale("Field312", 8787, 50, 1418),
        pdTotale("dtot15", 10205, 50, 850),
        {"KQ01_NOTEPL", 283, 283, 11197, 284, "KQ01_NOTEPL", nullptr, nullptr, A::Left, true, Summary::None, 7, false,
         kPDTahoma},
        // The list the model's footer reads its gross metres by.
        {"NUMPL", 6661, 0, 1418, 142, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Left, false, Summary::None, 7},
    };
    t.piedeLista = {
        pdTotale("Field305", 283, 283, 1843, "Tot.PKL", A::Left), pdTotale("ptot3", 1559, 283, 709, nullptr, A::Left),
        pdTotale("ptot6", xMetri, 283, 709),  pdTotale("Field315", 8787, 283, 851),
        pdTotale("Field314", 8787, 283, 1418), pdTotale("ptot15", 10205, 283, 850),
    };
    if (!sartena)
        return t;

    // Sartena: the pattern repeat where the declared widths stand, and in
    // every footer the checked length, the allowance and the defect counts.
    togliCellaPL(t.riga, "lbldato19");
    togliCellaPL(t.riga, "lbldato21");
    CellaPL rapporto = dato("Field329", 5102, 567, "KQ02_RAPPORTO", A::Right);
    rapporto.testo = "-";
    sostituisciCellaPL(t.riga, rapporto);
    sostituisciCellaPL(t.riga, dato("lbldato20", 6024, 567, "KQ02_alttotril", A::Right));
    t.lineeRiga.clear();
    static const std::pair<const char *, Tw> righe[] = {
        {"Line83", 283},   {"Line84", 1417},  {"Line85", 2409},  {"Line86", 3260},   {"Line87", 3969},
        {"Line247", 4677}, {"Line101", 5882}, {"Line102", 6661}, {"Line104", 7512},  {"Line239", 8079},
        {"Line105", 8504}, {"Line106", 9071}, {"Line107", 9638}, {"Line108", 10205}, {"Line109", 11520}};
    for (const auto &[nome, x] : righe)
        t.lineeRiga.push_back({nome, x, 0, x, 200});
    for (const char *n : {"lblINT20", "lblINT21", "lblINT22", "lblINT23"})
        togliCellaPL(t.intestazioni, n);
    auto titolo = [](const char *nome, Tw l, Tw w, const char *testo) {
        return CellaPL{nome, l, 5598, w, 425, nullptr, testo, nullptr, A::Center, true, Summary::None, 6, true};
    };
    sostituisciCellaPL(t.intestazioni, titolo("Field330", 4961, 708, "Rapporto"));
    sostituisciCellaPL(t.intestazioni, titolo("lblINT11", 5882, 779, "Altezza totale (Overall Widht)"));
    sostituisciCellaPL(t.intestazioni, titolo("lblINT12", 6661, 851, "Altezza utile (Cuttable Widht)"));
    std::vector<LineaPL> linee;
    for (const LineaPL &l : t.lineeTestata) {
        const QLatin1StringView n(l.nome);
        if (n == QLatin1String("Line128") || n == QLatin1String("Line127") || n == QLatin1String("Line129"))
            continue;
        linee.push_back(n == QLatin1String("Line237") ? LineaPL{l.nome, 7512, l.y1, 8504, l.y2} : l);
    }
    linee.push_back({"Line251", 5882, 5244, 5882, 6520});
    linee.push_back({"Line252", 6661, 5244, 6661, 6520});
    t.lineeTestata = linee;
    for (auto [piede, riscontrati, bonifico, difetti, top] :
         {std::tuple{&t.piedeBagno, "Tot7", "tbon", "totdif", Tw(50)}, {&t.piedeDispo, "dtot7", "tbond", "difd", Tw(50)},
          {&t.piedeLista, "ptot7", "tbonp", "tdifp", Tw(283)}}) {
        piede->push_back(pdTotale(riscontrati, 2551, top, 709));
        piede->push_back(pdTotale(bonifico, 4039, top, 1063));
        piede->push_back(pdTotale(difetti, 5102, top, 3615));
    }
    return t;
}

const TabellaCompattaPL &tabellaPD()
{
    static const TabellaCompattaPL t = creaTabellaPD(false);
    return t;
}

const TabellaCompattaPL &tabellaPDZG()
{
    static const TabellaCompattaPL t = creaTabellaPD(true);
    return t;
}

QString pdFormatoTotale(const Amount &v)
{
    return formatValue(DbValue(v), QStringLiteral("###,##0.00"));
}

// A level none of whose pieces carries the value prints no total.
QString pdFormatoTotale(const std::optional<Amount> &v)
{
    return v ? pdFormatoTotale(*v) : QString();
}

// A weight as the engine's average reads it: a number, or nothing.
std::optional<Amount> pdNumero(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Integer: return Amount(static_cast<long long>(v.integer()));
    case DbValue::Type::Amount: return v.amount();
    case DbValue::Type::Double: return Amount::fromDouble(v.real());
    case DbValue::Type::Text:
        if (regional::readsAsNumber(v.text()))
            return regional::parseAmount(v.text());
        return std::nullopt;
    default: return std::nullopt;
    }
}

// Empty when no piece carries the weight, as the model's averages. The
// average is rounded once to the whole number it prints, as the format
// rounds (halves away from zero).
QString pdMedia(const Amount &somma, qint64 n)
{
    if (!n)
        return {};
    const std::optional<Amount> media =
        quozienteArrotondato(somma, Amount(static_cast<long long>(n)), 0, Rounding::HalfAwayFromZero);
    return formatValue(DbValue(media.value_or(Amount())), QStringLiteral("0"));
}

QString pdRigaDifetti(qint64 p, qint64 m, qint64 g, qint64 c)
{
    return QStringLiteral("DIF.: %1P - %2M - %3G - %4C - TOT: %5").arg(p).arg(m).arg(g).arg(c).arg(p + m + g + c);
}

} // namespace

ActPLDorvaPD::ActPLDorvaPD() : ActPLDorvaPD(tabellaPD(), {}) {}

ActPLDorvaPD::ActPLDorvaPD(const TabellaCompattaPL &tabella, Variante v) : CompactPackingList(tabella), m_variante(v)
{
    caption = QString::fromLatin1(tabella.titolo);
    // The footers print and clear their level's totals as they format, so a
    // footer the runner hides still starts its next group from 0.
    sectionNamed(QStringLiteral("grpBagnoFooter")).onFormat = [this] { chiudiLivello(Bagno); };
    sectionNamed(QStringLiteral("GrpDispoFooter")).onFormat = [this] { chiudiLivello(Dispo); };
    sectionNamed(QStringLiteral("GroupFooter1")).onFormat = [this] { chiudiLivello(Lista); };
}

ActPLDorvaPDZG::ActPLDorvaPDZG() : ActPLDorvaPD(tabellaPDZG(), {true}) {}

void ActPLDorvaPD::scriviCaption(int lingua, bool yarde)
{
    CompactPackingList::scriviCaption(lingua, yarde);
    // In Spanish the net heading in yards reads as in English. In Italian it
    // says yards as the model's does: "Metri Netti (Net Lenght mt)" over the
    // yards of the column would have the customer take them for metres.
    if (yarde && lingua == 4)
        setText(QStringLiteral("lblINT10"), QStringLiteral("Net Length (Lunghezza netta) yds"));
}

void ActPLDorvaPD::dettaglioFormat()
{
    // The piece adds once, in metres as its row reads them (two decimals for
    // the net length, one for the checked length), before any yards.
    const std::optional<Amount> netti = importoPL(text(QStringLiteral("lbldato18")));
    const std::optional<Amount> riscontrati = importoPL(text(QStringLiteral("lbldato7")));
    const std::optional<Amount> peso = importoPL(text(QStringLiteral("lbldato27")));
    const auto aggiungi = [](std::optional<Amount> &totale, const std::optional<Amount> &v) {
        if (v)
            totale = totale.value_or(Amount()) + *v;
    };
    const auto mtq = pdNumero(value(QStringLiteral("KQ02_PESOMTQ")));
    const auto mtl = pdNumero(value(QStringLiteral("KQ02_PESOMTL")));
    for (TotaliPD &t : m_totali) {
        aggiungi(t.metri, netti);
        aggiungi(t.metriRiscontrati, riscontrati);
        aggiungi(t.peso, peso);
        ++t.pezzi;
        if (mtq) {
            t.sommaMtq = t.sommaMtq + *mtq;
            ++t.pezziMtq;
        }
        if (mtl) {
            t.sommaMtl = t.sommaMtl + *mtl;
            ++t.pezziMtl;
        }
    }
    pezzaRiga();
    // The yards print as converted, plain and with two decimals, past the
    // columns' metre patterns (one decimal in lbldato7 would drop one). A
    // piece without a length has none in yards either, not 0.
    if (yarde())
        for (const char *n : {"lbldato7", "lbldato18"})
            if (importoPL(text(QString::fromLatin1(n))))
                get(QString::fromLatin1(n)).setText(inYarde(text(QString::fromLatin1(n))));
    if (!m_variante.sartena && m_idPezza == QLatin1String("generale"))
        for (const char *n : {"lblINT10", "lbldato18"})
            get(QString::fromLatin1(n)).visible = false;
    // The print form's "Hoffaman test" hides the test's headings by name;
    // the values under them go too, so the column prints empty.
    if (!get(QStringLiteral("lblINT13")).visible)
        for (const char *n : {"Field307", "lbldato23b"})
            get(QString::fromLatin1(n)).visible = false;
}

void ActPLDorvaPD::pezzaRiga()
{
    const QString globale = text(QStringLiteral("lblproggen")).trimmed();
    setText(QStringLiteral("LBLPEZZA"),
            m_idPezza == QLatin1String("generale")
                ? (QStringLiteral("000000000") + QString::number(valorePL(globale).wholePart())).right(9)
                : idPezzaPL(text(QStringLiteral("lbldato1")), text(QStringLiteral("lbldato2")), globale, {}, {}));
}

void ActPLDorvaPD::dettaglioBeforePrint()
{
    // Sartena prints no declared widths: "alt.inferiori" has nothing to cap.
    if (m_variante.sartena || !parametri().spunta(parametri().chkAltInf, LatoForma::Stretta))
        return;
    for (auto [ril, dic] : coppieAltezza()) {
        const QString dichiarata = text(QString::fromLatin1(dic));
        if (altezzaOltreDichiarataPL(text(QString::fromLatin1(ril)), dichiarata))
            setText(QString::fromLatin1(ril), dichiarata);
    }
}

void ActPLDorvaPD::difettoFormat()
{
    if (!m_variante.sartena)
        return;
    const QString taglia = text(QStringLiteral("lbldatodif4")).trimmed().toUpper();
    for (TotaliPD &t : m_totali) {
        if (taglia == QLatin1String("P"))
            ++t.p;
        else if (taglia == QLatin1String("M"))
            ++t.m;
        else if (taglia == QLatin1String("G"))
            ++t.g;
        else if (taglia == QLatin1String("C"))
            ++t.c;
    }
}

void ActPLDorvaPD::chiudiLivello(LivelloPD livello)
{
    TotaliPD &t = m_totali[livello];
    static const char *const nomi[3][7] = {
        {"Tot3", "Tot6", "tot15", "Tot7", "tbon", "totdif", nullptr},
        {"dtot3", "dtot6", "dtot15", "dtot7", "tbond", "difd", nullptr},
        {"ptot3", "ptot6", "ptot15", "ptot7", "tbonp", "tdifp", nullptr},
    };
    const auto &n = nomi[livello];
    setText(QString::fromLatin1(n[0]), QString::number(t.pezzi));
    setText(QString::fromLatin1(n[1]), pdFormatoTotale(t.metri));
    setText(QString::fromLatin1(n[2]), pdFormatoTotale(t.peso));
    if (m_variante.sartena) {
        setText(QString::fromLatin1(n[3]), pdFormatoTotale(t.metriRiscontrati));
        // No allowance where neither length of any piece was measured.
        setText(QString::fromLatin1(n[4]),
                t.metri || t.metriRiscontrati
                    ? QStringLiteral("Bon.: ") +
                          pdFormatoTotale(t.metriRiscontrati.value_or(Amount()) - t.metri.value_or(Amount()))
                    : QString());
        setText(QString::fromLatin1(n[5]), pdRigaDifetti(t.p, t.m, t.g, t.c));
        // The work order's checked length prints whatever the runner hid.
        if (livello == Dispo)
            get(QStringLiteral("dtot7")).visible = true;
    }
    // The weights per metre average over the pieces, each once however many
    // defect lines it has.
    if (livello == Dispo) {
        setText(QStringLiteral("Field313"), pdMedia(t.sommaMtq, t.pezziMtq));
        setText(QStringLiteral("Field312"), pdMedia(t.sommaMtl, t.pezziMtl));
    } else if (livello == Lista) {
        setText(QStringLiteral("Field315"), pdMedia(t.sommaMtq, t.pezziMtq));
        setText(QStringLiteral("Field314"), pdMedia(t.sommaMtl, t.pezziMtl));
    }
    if (livello != Lista)
        t = TotaliPD{};
}

void ActPLDorvaPD::piedeListaBeforePrint()
{
    // The lengths are this list's own totals, only the list's converted to
    // yards; the barcode and the band's height as the model's.
    if (yarde()) {
        // An empty total stays empty: no length is not 0 yards.
        std::vector<QString> lunghezze{QStringLiteral("ptot6")};
        if (m_variante.sartena)
            lunghezze.push_back(QStringLiteral("ptot7"));
        for (const QString &n : lunghezze)
            if (importoPL(text(n)))
                setText(n, inYarde(text(n)));
    }
    codiceBarreLista();
}

} // namespace tz::reports::packinglist
