// The footers of the plain full packing list: the dye lot's, the work
// order's and the list's totals.
#include "actpldorvadorva.h"
#include "sezionipl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/regional.h"
#include "platform/report/format.h"

#include <algorithm>
#include <utility>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// The line break inside a footer's many-line box.
constexpr QChar kDorvaCr = u'\r';

// A figure of a footer's box: twelve characters, two decimals.
QString dorvaF(Amount v)
{
    return NumeroFormattato(v, 12, 2);
}

QString dorvaFormato(Amount v, const char *formato)
{
    return formatValue(DbValue(v), QString::fromLatin1(formato));
}

} // namespace

QString ActPLDorvaDorva::rigaScelta(const std::optional<Amount> &metri, bool inMetri) const
{
    if (!metri && m_scelteNonMisurateVuote)
        return QString();
    const Amount v = metri.value_or(Amount());
    return dorvaF(yarde() && !inMetri ? valorePL(yardePL(numeroPL(v))) : v);
}

bool ActPLDorvaDorva::totaliConteggiNascosti() const
{
    return punti() == QLatin1String("PUNTIQ") && conteggiInPunti() != ConteggiInPuntiPL::PuntiQSoloNelleRighe;
}

void ActPLDorvaDorva::totaleDifettiPiede(const char *totale, std::initializer_list<const char *> conteggi,
                                         const char *generici)
{
    // A count none of the group's pieces recorded is no 0 defects: the
    // total is then the pieces' stored totals as the engine summed them
    // (none where it has none), as a row keeps its own.
    Amount difetti;
    for (const char *n : conteggi) {
        const std::optional<Amount> c = importoPL(text(QString::fromLatin1(n)));
        if (!c)
            return;
        difetti = difetti + *c;
    }
    if (difettiGenerici())
        difetti = difetti + valorePL(text(QString::fromLatin1(generici)));
    setText(QString::fromLatin1(totale), numeroPL(difetti));
}

void ActPLDorvaDorva::dichiaratiInYarde(const char *nome)
{
    // A declared total left empty (no piece of the group declares a length,
    // no delivery-note metres stand in) declares none in yards either: the
    // conversion of its empty text would print 0.
    if (importoPL(text(QString::fromLatin1(nome))))
        scriviInYarde(nome);
}

// ---- dye-lot footer -----------------------------------------------------------

void ActPLDorvaDorva::piedeBagnoFormat()
{
    if (!altezzeBagnoRestano()) {
        for (const auto &[nome, altezza] : m_altezzeBloccoBagno)
            get(nome).rect.height = altezza;
        sectionNamed(QStringLiteral("grpBagnoFooter")).height = m_altezzaPiedeBagno;
    }
    if (!totaliDaMotore() && totaliDalleRighe()) {
        setText(QStringLiteral("Tot8"), numeroPL(btp));
        setText(QStringLiteral("Tot8b"), numeroPL(btm));
        setText(QStringLiteral("Tot8c"), numeroPL(btg));
        setText(QStringLiteral("Tot8d"), numeroPL(bts));
        setText(QStringLiteral("Tot8e"), QString::number(btt));
        setText(QStringLiteral("Tot9"), dorvaFormato(btbon, "###,##0.00"));
    }
    if (m_bonificiNonRegistratiVuoti)
        totaleNonRegistrato("Tot9");
    btp = btm = btg = bts = btbon = Amount();
    btt = 0;
    m_nonMisuratePiedeBagno = std::exchange(bNonMisurate, {});
    if (!scelteNonStandard())
        return;
    int righe = 0;
    for (int g = 1; g <= 99; ++g) {
        const Amount lordi = somma(SommaPL::Misura::Lordi, text(QStringLiteral("NUMPL2")),
                                   dispoDelPiede(m_righeBagno, "NUMDISPO2"), text(QStringLiteral("KQ02_BAGNO")), g)
                                 .value_or(Amount());
        // A grade counts with a metre or more (rounded, halves to even): a
        // lesser one is still listed, its line carried by the block.
        if ((altezzaPiedeBagnoAMetriInteri() ? lordi.round(0, Rounding::HalfEven) : lordi) > Amount())
            ++righe;
    }
    if (righe > 3) {
        for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
            get(QString::fromLatin1(n)).rect.height = 177 * righe;
        sectionNamed(QStringLiteral("grpBagnoFooter")).height = 177 * righe + 202;
    }
}

void ActPLDorvaDorva::piedeBagnoBeforePrint()
{
    if (totaliConteggiNascosti())
        for (const char *n : {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e"})
            get(QString::fromLatin1(n)).visible = false;

    // A dye lot none of whose pieces holds gross metres has no gross total
    // (TotMtCol binds empty), and so no difference and no net computed
    // from a 0 no piece measured: its net is the one its pieces stored.
    setText(QStringLiteral("Tot6"), text(QStringLiteral("TotMtCol")));
    // The declared metres of the pieces measured: one without gross metres
    // is none short.
    const Amount dichiarati = valorePL(text(QStringLiteral("TOT5"))) - m_nonMisuratePiedeBagno.dichiarati;
    // A gross total left empty (no piece of the lot measured) is no 0: no
    // difference to the declared metres, no net.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("Tot6")));
    if (dichiarati > Amount() && lordi) {
        // Against the gross metres of the pieces that declared a length.
        const Amount controllati = *lordi - m_nonMisuratePiedeBagno.lordiSenzaDichiarati;
        const Amount diff = m_difmt == QLatin1String("INV") ? controllati - dichiarati : dichiarati - controllati;
        setText(QStringLiteral("Tot7"), numeroPL(diff));
        setText(QStringLiteral("Tot7b"), numeroPL(*percentualePL(diff, dichiarati, 2)));
    } else {
        setText(QStringLiteral("Tot7"), {});
        setText(QStringLiteral("Tot7b"), {});
    }
    // Without a gross total the net is the one the pieces stored, or none
    // where the layout leaves the unmeasured pieces out.
    if (totaliDalleRighe() && (lordi || m_soloPezzeMisurate))
        setText(QStringLiteral("Tot10"),
                lordi ? numeroPL(*lordi - (valorePL(text(QStringLiteral("Tot9"))) - m_nonMisuratePiedeBagno.bonifico))
                      : QString());

    totaleDifettiPiede("Tot8e", {"Tot8", "Tot8b", "Tot8c", "Tot8d"}, "DifGenB");

    const QString lista = text(QStringLiteral("NUMPL2"));
    const PezzePiedePL dispo = dispoDelPiede(m_righeBagno, "NUMDISPO2");
    const QString bagno = text(QStringLiteral("KQ02_BAGNO"));
    auto inUnita = [this](Amount v) { return yarde() ? valorePL(yardePL(numeroPL(v))) : v; };
    if (!scelteNonStandard()) {
        QStringList lordiRighe, nettiRighe;
        for (int g = 1; g <= 3; ++g) {
            lordiRighe << rigaScelta(somma(SommaPL::Misura::Lordi, lista, dispo, bagno, g));
            nettiRighe << rigaScelta(somma(misuraScelte(), lista, dispo, bagno, g));
        }
        setText(QStringLiteral("txtTOTQ"), lordiRighe.join(kDorvaCr));
        setText(QStringLiteral("txtTOTQn"), nettiRighe.join(kDorvaCr));
        const int l = linguaPiedi();
        setText(QStringLiteral("Field262"), captionPiedeBagnoPL(l));
        setText(QStringLiteral("txttotqi"), etichetteScelteBagnoPL(l, notazione(text(QStringLiteral("NormaB")))));
    } else {
        setText(QStringLiteral("Field262"), QStringLiteral("Tot.Bagno"));
        QString etichette, lordiTesto, nettiTesto;
        int righe = 0;
        for (int g = 1; g <= 99; ++g) {
            const Amount lordoMetri = somma(SommaPL::Misura::Lordi, lista, dispo, bagno, g).value_or(Amount());
            const Amount lordo = inUnita(lordoMetri);
            if (!(lordo > Amount()))
                continue;
            const Amount netto = inUnita(nettoSceltaNonStandard(lista, dispo, bagno, g, lordoMetri));
            ++righe;
            etichette += QStringLiteral("t.bgn.q") + QString::number(g) + kDorvaCr;
            lordiTesto += dorvaF(lordo) + kDorvaCr;
            nettiTesto += dorvaF(netto) + kDorvaCr;
        }
        setText(QStringLiteral("txttotqi"), etichette);
        setText(QStringLiteral("txtTOTQ"), lordiTesto);
        setText(QStringLiteral("txtTOTQn"), nettiTesto);
        if (righe > 3)
            for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
                get(QString::fromLatin1(n)).rect.height = 177 * righe;
    }

    // Without a gross total there is no difference to convert: its empty
    // text would print as 0 yards, every declared metre found.
    if (yarde()) {
        dichiaratiInYarde("TOT5");
        for (const char *n : {"Tot6", "Tot7", "Tot9", "Tot10"})
            if (lordi || qstrcmp(n, "Tot9") == 0
                || (!m_soloPezzeMisurate && qstrcmp(n, "Tot6") != 0 && qstrcmp(n, "Tot7") != 0))
                scriviInYarde(n);
    }
    senzaDifferenza(m_lordiBagno, "Tot6", {"Tot7", "Tot7b", "Tot10"});
    senzaConteggi(m_conteggiBagno, {"Tot8", "Tot8b", "Tot8c", "Tot8d"}, "Tot8e", "DifGenB");
}

// ---- work-order footer ----------------------------------------------------------

void ActPLDorvaDorva::piedeDispoFormat()
{
    if (pesateMtqD <= 0)
        setText(QStringLiteral("Field313"), {});
    else
        setText(QStringLiteral("Field313"), numeroPL(arrotondaPL(GM2d.toDouble() / double(pesateMtqD), 0)));
    if (!totaliDaMotore() && totaliDalleRighe()) {
        setText(QStringLiteral("dtot8"), numeroPL(dtp));
        setText(QStringLiteral("dtot8b"), numeroPL(dtm));
        setText(QStringLiteral("dtot8c"), numeroPL(dtg));
        setText(QStringLiteral("dtot8d"), numeroPL(dts));
        setText(QStringLiteral("dtot8e"), QString::number(dtt));
        setText(QStringLiteral("dtot9"), dorvaFormato(dtbon, "###,##0.00"));
    }
    if (m_bonificiNonRegistratiVuoti) {
        totaleNonRegistrato("dtot9");
        if (importoPL(text(QStringLiteral("dtot9"))))
            m_bonificoNellaLista = true;
    }
    dtp = dtm = dtg = dts = dtbon = GMd = GM2d = Amount();
    dtt = 0;
    m_nonMisuratePiedeDispo = std::exchange(dNonMisurate, {});
    NonScD = 0;
    pesateMtqD = 0;
}

void ActPLDorvaDorva::piedeDispoBeforePrint()
{
    // A group of several work orders was loaded with the metres of them all;
    // when one of them records none (its work order gone, or received
    // metres never entered), the group's are unknown: the others' sum is no
    // total of them all, to set its gross against or to add to the list's.
    if (m_righeDispo.dispo.size() > 1) {
        std::optional<Amount> carico = Amount();
        for (const auto &d : m_righeDispo.dispo)
            carico = carico && d.second ? std::optional<Amount>(*carico + *d.second) : std::nullopt;
        setText(QStringLiteral("mtdicpl"), carico ? numeroPL(*carico) : QString());
    }
    // Pieces that declare nothing take the metres received with the note;
    // a work order without those recorded has none to give them.
    bool dichiaratiDaCarico = false;
    if (valorePL(text(QStringLiteral("dtot5"))).isZero())
        if (const auto carico = importoPL(text(QStringLiteral("mtdicpl")))) {
            setText(QStringLiteral("dtot5"), numeroPL(carico->round(2, Rounding::HalfEven)));
            dichiaratiDaCarico = true;
        }
    if (totaliConteggiNascosti())
        for (const char *n : {"dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"})
            get(QString::fromLatin1(n)).visible = false;

    const QString lista = text(QStringLiteral("NUMPL"));
    const PezzePiedePL dispo = dispoDelPiede(m_righeDispo, "NUMDISPO");
    const std::optional<Amount> scarto = somma(SommaPL::Misura::Lordi, lista, dispo, std::nullopt, std::nullopt);
    auto inUnita = [this](Amount v) { return yarde() ? valorePL(yardePL(numeroPL(v))) : v; };
    const int l = linguaPiedi();
    setText(QStringLiteral("Field276"), QStringLiteral("Tot.Scelta"));
    setText(QStringLiteral("Field321"), QStringLiteral("Mt. da bolla"));
    if (!scelteNonStandard()) {
        std::optional<Amount> lordi[4], netti[4];
        for (int g = 1; g <= 3; ++g) {
            lordi[g] = somma(SommaPL::Misura::Lordi, lista, dispo, std::nullopt, g);
            netti[g] = somma(misuraScelte(), lista, dispo, std::nullopt, g);
        }
        if (nobon1sc(NobonPL::ScelteStandard))
            netti[1] = lordi[1];
        QStringList righeL, righeN;
        for (int g = 1; g <= 3; ++g) {
            righeL << rigaScelta(lordi[g]);
            righeN << rigaScelta(netti[g]);
        }
        righeL << rigaScelta(scarto, scartoInMetri());
        setText(QStringLiteral("txttotqt"), righeL.join(kDorvaCr));
        setText(QStringLiteral("txttotqtn"), righeN.join(kDorvaCr));
        setText(QStringLiteral("txttotqti"), etichetteScelteDispoPL(l, notazione(text(QStringLiteral("NormaB")))));
        if (l >= 1)
            setText(QStringLiteral("Field276"), captionPiedeDispoPL(l));
    } else {
        QString etichette, lordiTesto, nettiTesto;
        m_scelteNonStandardDispo.clear();
        for (int g = 1; g <= 99; ++g) {
            Amount lordo = somma(SommaPL::Misura::Lordi, lista, dispo, std::nullopt, g).value_or(Amount());
            if (!(lordo > Amount()))
                continue;
            Amount netto = nettoSceltaNonStandard(lista, dispo, std::nullopt, g, lordo);
            m_scelteNonStandardDispo.push_back(g);
            etichette += u'Q' + QString::number(g) + kDorvaCr;
            lordo = inUnita(lordo);
            netto = inUnita(netto);
            if (g == 1 && nobon1sc(NobonPL::ScelteNonStandard) && nettiScelta1ComeLordi())
                netto = lordo;
            lordiTesto += dorvaF(lordo) + kDorvaCr;
            nettiTesto += dorvaF(netto) + kDorvaCr;
        }
        setText(QStringLiteral("txttotqti"), etichette + QStringLiteral("Scarto"));
        setText(QStringLiteral("txttotqt"), lordiTesto + rigaScelta(scarto, scartoInMetri()));
        setText(QStringLiteral("txttotqtn"), nettiTesto);
    }
    if (l == 1) {
        setText(QStringLiteral("Field276"), QStringLiteral("Tot.Quality"));
        setText(QStringLiteral("Field321"), QStringLiteral("Mts received"));
    }

    const Amount dichiarati = valorePL(text(QStringLiteral("dtot5"))) - m_nonMisuratePiedeDispo.dichiarati;
    // No piece of the work order measured (its gross total left empty): no
    // difference and no net, never every declared metre short.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("dtot6")));
    const bool inv = m_difmt == QLatin1String("INV");
    if (dichiarati > Amount() && lordi) {
        // Against the gross metres of the pieces that declared a length, or
        // all of them where the received metres stand for the declared ones.
        const Amount controllati =
            *lordi - (dichiaratiDaCarico ? Amount() : m_nonMisuratePiedeDispo.lordiSenzaDichiarati);
        const Amount diff = inv ? controllati - dichiarati : dichiarati - controllati;
        setText(QStringLiteral("dtot7"), numeroPL(diff));
        setText(QStringLiteral("dtot7b"), numeroPL(*percentualePL(diff, dichiarati, 2)));
    } else {
        setText(QStringLiteral("dtot7"), {});
        setText(QStringLiteral("dtot7b"), {});
    }
    // Without a gross total the net is the one the pieces stored, or none
    // where the layout leaves the unmeasured pieces out.
    if (totaliDalleRighe() && (lordi || m_soloPezzeMisurate))
        setText(QStringLiteral("dtot10"),
                lordi ? numeroPL(*lordi - (valorePL(text(QStringLiteral("dtot9"))) - m_nonMisuratePiedeDispo.bonifico))
                      : QString());

    totaleDifettiPiede("dtot8e", {"dtot8", "dtot8b", "dtot8c", "dtot8d"}, "DifGenD");

    const Amount caricoMetri = valorePL(text(QStringLiteral("mtdicpl")));
    if (yarde()) {
        dichiaratiInYarde("dtot5");
        for (const char *n : {"dtot6", "dtot7", "dtot9", "dtot10"})
            if (lordi || qstrcmp(n, "dtot9") == 0
                || (!m_soloPezzeMisurate && qstrcmp(n, "dtot6") != 0 && qstrcmp(n, "dtot7") != 0))
                scriviInYarde(n);
        // A work order without received metres recorded has received no 0
        // yards: its "Mt. da bolla" stays empty, as in metres.
        if (importoPL(text(QStringLiteral("mtdicpl"))))
            scriviInYarde("mtdicpl");
    }

    if (const Control *h = control(QStringLiteral("lblINT9")); h && !h->visible)
        get(QStringLiteral("dtot9")).visible = false;
    if (!get(QStringLiteral("lblINT10")).visible)
        get(QStringLiteral("dtot10")).visible = false;
    if (!get(QStringLiteral("lblINT15")).visible)
        get(QStringLiteral("dtot15")).visible = false;

    // A layout without the allowance percentage of the totals lacks the field.
    // A layout without the allowance columns lacks the heading.
    const Control *percentuale = control(QStringLiteral("lblINT9d"));
    const bool perc = percentuale && percentuale->text() == QLatin1String("%") && percentuale->visible;
    if (Control *flbmbon = control(QStringLiteral("flbmbon"))) {
        if (perc) {
            flbmbon->visible = true;
            // No allowance recorded: no per cent of the gross either.
            const auto bonifico = importoPL(text(QStringLiteral("dtot9")));
            const auto p =
                bonifico ? percentualePL(*bonifico, valorePL(text(QStringLiteral("dtot6"))), 2) : std::nullopt;
            flbmbon->setText(p ? dorvaFormato(*p, "###,##0.00") : QString());
        } else {
            flbmbon->visible = false;
        }
    }

    if (metriCaricati()) {
        get(QStringLiteral("dtot5")).rect.top = 980;
        get(QStringLiteral("mtdicpl")).rect.top = 1200;
        setText(QStringLiteral("Field321"), QStringLiteral("Tot.Dic."));
        mttotbolla = mttotbolla + caricoMetri;
        // A work order without delivery-note metres has nothing to set its
        // gross against: no difference as if the note had declared 0 (nor
        // without a gross of its own).
        const std::optional<Amount> carico = importoPL(text(QStringLiteral("mtdicpl")));
        const std::optional<Amount> lordiOra = importoPL(text(QStringLiteral("dtot6")));
        if (carico)
            m_caricoLetto = true;
        else
            m_caricoMancante = true;
        if (carico && lordiOra) {
            const Amount diff = inv ? *lordiOra - *carico : *carico - *lordiOra;
            setText(QStringLiteral("dtot7"), numeroPL(diff));
            const auto p = percentualePL(diff, *carico, 2);
            setText(QStringLiteral("dtot7b"), p ? numeroPL(*p) : QString());
        } else {
            setText(QStringLiteral("dtot7"), {});
            setText(QStringLiteral("dtot7b"), {});
        }
    }
    senzaDifferenza(m_lordiDispo, "dtot6", {"dtot7", "dtot7b", "dtot10"});
    senzaConteggi(m_conteggiDispo, {"dtot8", "dtot8b", "dtot8c", "dtot8d"}, "dtot8e", "DifGenD");
}

// ---- list footer ----------------------------------------------------------------

void ActPLDorvaDorva::piedeListaFormat()
{
    if (!totaliDalleRighe())
        return;
    setText(QStringLiteral("ptot8"), numeroPL(ttp));
    setText(QStringLiteral("ptot8b"), numeroPL(ttm));
    setText(QStringLiteral("ptot8c"), numeroPL(ttg));
    setText(QStringLiteral("ptot8d"), numeroPL(tts));
    setText(QStringLiteral("ptot8e"), QString::number(ttt));
    setText(QStringLiteral("ptot9"), dorvaFormato(ttbon, "###,##0.00"));
    if (m_bonificiNonRegistratiVuoti && !std::exchange(m_bonificoNellaLista, false))
        setText(QStringLiteral("ptot9"), {});
    ttp = ttm = ttg = tts = ttbon = Amount();
    ttt = 0;
}

void ActPLDorvaDorva::piedeListaBeforePrint()
{
    // The barcode carries the year and number; the asterisks of the text
    // are the symbol's start and stop characters, drawn by the symbology.
    // The year is that of the list's own date as stored: the heading shows
    // today's for a list without one, and the code of that number in this
    // year may be another list's.
    codiceBarreListaPL(*this, controlloCodiceBarre(),
                       dataListaPL(NullInTesto(get<Field>(QStringLiteral("fldDATA")).value())),
                       text(QStringLiteral("Field45")), m_bcBolla == QLatin1String("s"));

    if (totaliConteggiNascosti())
        for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
            get(QString::fromLatin1(n)).visible = false;

    // No piece weighed: averages of 0. Weighed pieces none of which carries
    // the weight per metre: no average to print.
    if (NonSc < 1) {
        setText(QStringLiteral("Field314"), QStringLiteral("0"));
        setText(QStringLiteral("Field315"), QStringLiteral("0"));
    } else {
        auto media = [](Amount somma, int64_t pezze) {
            return pezze > 0 ? numeroPL(arrotondaPL(somma.toDouble() / double(pezze), 0)) : QString();
        };
        setText(QStringLiteral("Field314"), media(GM, pesateMtl));
        setText(QStringLiteral("Field315"), media(GM2, pesateMtq));
    }

    if (metriCaricati())
        // A work order of the list without delivery-note metres leaves
        // their total unknown: no 0,00, and no sum of the others' set
        // against the gross of all.
        setText(QStringLiteral("ptot5"),
                m_caricoLetto && !m_caricoMancante ? dorvaFormato(mttotbolla, "###,##0.00") : QString());

    const Amount dichiarati =
        valorePL(text(QStringLiteral("ptot5"))) - (metriCaricati() ? Amount() : tNonMisurate.dichiarati);
    // No piece of the list measured: no difference and no net.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("TotMtPKL")));
    if (dichiarati > Amount() && lordi) {
        // Against the gross metres of the pieces that declared a length,
        // unless the received metres stand for the declared ones.
        const Amount controllati = *lordi - (metriCaricati() ? Amount() : tNonMisurate.lordiSenzaDichiarati);
        const Amount diff = m_difmt == QLatin1String("INV") ? controllati - dichiarati : dichiarati - controllati;
        setText(QStringLiteral("ptot7"), numeroPL(diff));
        setText(QStringLiteral("ptot7b"), numeroPL(*percentualePL(diff, dichiarati, 2)));
    } else {
        setText(QStringLiteral("ptot7"), {});
        setText(QStringLiteral("ptot7b"), {});
    }
    if (totaliDalleRighe())
        setText(QStringLiteral("ptot10"),
                lordi ? dorvaFormato(*lordi - (valorePL(text(QStringLiteral("ptot9"))) - tNonMisurate.bonifico),
                                     "##,##0.00")
                      : QString());

    totaleDifettiPiede("ptot8e", {"ptot8", "ptot8b", "ptot8c", "ptot8d"}, "DifGenP");

    if (yarde()) {
        dichiaratiInYarde("ptot5");
        for (const char *n : {"TotMtPKL", "ptot7", "ptot9", "ptot10"})
            if (lordi || qstrcmp(n, "ptot9") == 0
                || (!m_soloPezzeMisurate && qstrcmp(n, "TotMtPKL") != 0 && qstrcmp(n, "ptot10") != 0
                    && qstrcmp(n, "ptot7") != 0))
                scriviInYarde(n);
    }

    // A layout without the allowance columns lacks the heading.
    const Control *percentuale = control(QStringLiteral("lblINT9d"));
    const bool perc = percentuale && percentuale->text() == QLatin1String("%") && percentuale->visible;
    if (Control *flbmbonp = control(QStringLiteral("flbmbonp"))) {
        if (perc) {
            const auto bonifico = importoPL(text(QStringLiteral("ptot9")));
            const auto p =
                bonifico ? percentualePL(*bonifico, valorePL(text(QStringLiteral("TotMtPKL"))), 2) : std::nullopt;
            flbmbonp->setText(p ? dorvaFormato(*p, "###,##0.00") : QString());
            flbmbonp->visible = true;
        } else {
            flbmbonp->visible = false;
        }
    }

    if (const Control *h = control(QStringLiteral("lblINT9")); h && !h->visible)
        get(QStringLiteral("ptot9")).visible = false;
    if (!get(QStringLiteral("lblINT10")).visible)
        get(QStringLiteral("ptot10")).visible = false;
    if (!get(QStringLiteral("lblINT15")).visible)
        get(QStringLiteral("ptot15")).visible = false;
    senzaDifferenza(m_lordiLista, "TotMtPKL", {"ptot7", "ptot7b", "ptot10"});
    // Nor in yards does a list missing a work order's received metres have
    // a received total or a difference (the conversion makes an empty one 0).
    if (metriCaricati() && m_caricoMancante)
        for (const char *n : {"ptot5", "ptot7", "ptot7b"})
            setText(QString::fromLatin1(n), {});
    senzaConteggi(m_conteggiLista, {"ptot8", "ptot8b", "ptot8c", "ptot8d"}, "ptot8e", "DifGenP");
}

} // namespace tz::reports::packinglist
