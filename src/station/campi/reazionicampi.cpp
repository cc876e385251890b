/*
 * Keeps the numbered fields of a piece in step with one another. A change reported by the field
 * model runs the rules that depend on that field; they read texts as amounts, compute, and write
 * back through the model, so one write can set off further rules. Leaving a field first normalises
 * its text and then runs the main rules again, while entering one may redirect the focus, lower
 * the grade or end a scrap piece. The arithmetic sits in free functions that touch no field, and
 * database, scale and screen work goes through optional hooks, tested before they are called.
 */
#include "reazionicampi.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "labels/stampacartellino.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

// Text that does not read as a number counts as 0, so the rules cannot tell an empty field from a
// typed 0 and guard their divisors instead.
Amount valoreDelCampo(const CampiTarno &campi, int i)
{
    return regional::readTypedAmount(campi.testo(i)).value_or(Amount());
}

QString testoDelValore(Amount v)
{
    // A figure beyond the amount's range is no figure: the field stays empty.
    return v.overflowed() ? QString() : regional::numberText(v);
}

namespace {

// A whole number from a double quotient, halves to even; nullopt when the
// quotient has no value (a divisor of 0).
std::optional<QString> reazioniIntero(std::optional<double> v)
{
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return regional::numberText(roundDecimal(*v, 0));
}

// With no work order loaded the result is empty and matches no code: the grading rule stays off
// and the points fall to the plain sum.
QString reazioniParolaNorma(const ContestoStazione &st, QString Norma::*campo)
{
    return st.dispo.dispo() ? (st.dispo.dispo()->norma.*campo).trimmed() : QString();
}

// With no work order loaded the figure is 0, which switches off the minimum length check in
// entrata.
Amount reazioniNumNorma(const ContestoStazione &st, Amount Norma::*campo)
{
    return st.dispo.dispo() ? st.dispo.dispo()->norma.*campo : Amount();
}

} // namespace

void ReazioniCampi::collega()
{
    // The earlier handler is kept by copy and runs first. A second call would wrap this handler
    // too and run every rule twice. The lambda holds this object, which must therefore live as
    // long as the field model may call it.
    auto prima = m_c.campi().cambiato;
    m_c.campi().cambiato = [this, prima](int i) {
        if (prima)
            prima(i);
        cambiato(i);
    };
}

QString ReazioniCampi::testo(int i) const
{
    return m_c.campi().testo(i);
}

Amount ReazioniCampi::v(int i) const
{
    return valoreDelCampo(m_c.campi(), i);
}

// The write goes through the model, so the reactions of field i run before this returns; a rule
// that writes several fields must count on that nesting.
void ReazioniCampi::scrivi(int i, const QString &t)
{
    m_c.campi().imposta(i, t);
}

// NoUpdt lets a loader fill the fields with stored values without the rules replacing them;
// AperturaModifiche sets it for the time of its loading.
bool ReazioniCampi::attive() const
{
    return !m_c.vista.isPannelloPezza() && !m_c.st.stato.NoUpdt;
}

void ReazioniCampi::cambiato(int i)
{
    // Stands before the attive() test because the garment labels must be cleared even while the
    // other rules are off.
    if (i == 0) {
        if (m_c.agganci.azzeraCapi)
            m_c.agganci.azzeraCapi();
    }
    if (!attive())
        return;
    // A grading without a result leaves the grade as it was. Writing 17 brings 164 up to date
    // through its own rule.
    if (i == 28 && reazioniParolaNorma(m_c.st, &Norma::critscelta) == u"5" && m_c.agganci.calcolaScelta) {
        if (const auto s = m_c.agganci.calcolaScelta())
            scrivi(17, testoDelValore(*s));
    }
    if (i == 18 || i == 60)
        scrivi(63, testo(18).trimmed() + u'/' + testo(60).trimmed());
    if (i == 28 || i == 59)
        scrivi(64, testo(28).trimmed() + u'/' + testo(59).trimmed());
    if (i == 11 || i == 35)
        regolaPesi();
    if (i == 11 || i == 12)
        regolaDifferenzaMetri();
    if (i == 11 || i == 13 || i == 35)
        regolaBonifico();
    if (i == 14)
        regolaMetriCommerciali();
    if (i == 17 && m_c.agganci.valoreNorma) {
        const QString norma =
            m_c.st.dispo.dispo() ? testoComeSalvato(m_c.st.dispo.dispo()->campo(u"KQ01_NORMA"_s)) : QString();
        scrivi(164, m_c.agganci.valoreNorma(testo(17), norma));
    }
    if (i == 22 || i == 23)
        scrivi(40, testoDelValore(v(22) - v(23)));
    // Without a window or G4 code, 3, 1, 2 and 0 in fields 30 to 33 give 3 + 2 x (1 + 2 + 0) = 9.
    // Field 34 is not in that sum; it matters only to the grading hook, whose argument is true for
    // codes 2 and 3.
    if (i >= 30 && i <= 34) {
        const QString critbon = reazioniParolaNorma(m_c.st, &Norma::critbon);
        if (critbon == u"5" || critbon == u"6" || critbon == u"3" || critbon == u"2") {
            if (m_c.agganci.puntiVisita) {
                if (const auto p = m_c.agganci.puntiVisita(critbon == u"3" || critbon == u"2"))
                    scrivi(54, QString::number(*p));
            }
        } else {
            scrivi(54, testoDelValore(v(30) + Amount(2) * (v(31) + v(32) + v(33))));
        }
    }
}

// For example 30 kg over 100 m give 300 grams per metre, and with a width of 150 cm 300 x 100 /
// 150 = 200 per square metre. The second figure starts from the unrounded quotient, so the
// rounding of the first does not enter it.
PesiPezza pesiDellaPezza(Amount pesoNetto, Amount metri, Amount larghezza)
{
    const double grammi = 1000.0 * pesoNetto.toDouble();
    const double m = metri.toDouble();
    const double l = larghezza.toDouble();
    const auto intero = [](double q) -> std::optional<Amount> {
        if (!std::isfinite(q))
            return std::nullopt;
        return Amount::fromDouble(roundDecimal(q, 0));
    };
    PesiPezza p;
    if (m != 0) {
        p.perMetro = intero(grammi / m);
        if (l != 0)
            p.perMetroQuadro = intero(grammi / m * 100.0 / l);
    }
    return p;
}

void ReazioniCampi::regolaPesi()
{
    // Both fields are unlocked for the writes and locked again afterwards, whatever their state
    // was before.
    if (m_c.vista.blocca) {
        m_c.vista.blocca(15, false);
        m_c.vista.blocca(16, false);
    }
    const PesiPezza p = pesiDellaPezza(v(35), v(11), v(59));
    scrivi(15, p.perMetro ? testoDelValore(*p.perMetro) : QString());
    // The weight per square metre is worked out before it is written: one
    // that cannot be (no metres, no width) is written as 0.
    scrivi(16, p.perMetroQuadro ? testoDelValore(*p.perMetroQuadro) : u"0"_s);
    if (m_c.vista.blocca) {
        m_c.vista.blocca(15, true);
        m_c.vista.blocca(16, true);
    }
}

void ReazioniCampi::regolaDifferenzaMetri()
{
    // No result at all leaves 25 and 26 untouched; a result with an empty member clears the field
    // it belongs to.
    const std::optional<DifferenzaMetri> d = differenzaMetri(testo(24), v(12), v(11), kDifferenzaMetriStazione);
    if (!d)
        return;
    scrivi(25, d->metri ? testoDelValore(*d->metri) : QString());
    scrivi(26, d->percentuale ? testoDelValore(*d->percentuale) : QString());
}

void ReazioniCampi::regolaBonifico()
{
    // For twin pieces the percentage in 14 stays as it is, so 114 is not refreshed from here
    // either; the net metres are still worked out.
    if (!m_c.st.stato.gemelle) {
        const auto perc = percentualeBonifico(v(13), v(11));
        scrivi(14, perc ? testoDelValore(*perc) : QString());
    }
    scrivi(52, testoDelValore(v(11) - v(13)));
}

void ReazioniCampi::regolaMetriCommerciali()
{
    // Without a work order both thresholds stay 0 and the commercial metres equal the gross ones.
    SoglieCommerciali s;
    if (const auto &d = m_c.st.dispo.dispo())
        s = soglieCommerciali(NullInValuta(d->campo(u"KQ01_NUM5"_s)), NullInValuta(d->campo(u"KQ01_NUM6"_s)),
                              d->norma.Num2, d->norma.Num3);
    const Amount p = v(14);
    const Amount l = v(11);
    const Amount m = metriCommerciali(p, l, s);
    // Nothing deducted: the gross metres as typed.
    scrivi(114, m == l ? testo(11) : testoDelValore(m));
}

std::optional<Amount> percentualeBonifico(Amount bonifico, Amount metriLordi)
{
    // An allowance of 3 on 120 metres gives 2.5.
    return quozienteArrotondato(Amount(100) * bonifico, metriLordi, 2);
}

std::optional<DifferenzaMetri> differenzaMetri(const std::optional<QString> &numeroCliente,
                                               std::optional<Amount> dichiarati, std::optional<Amount> lordi,
                                               const ProfiloDifferenzaMetri &profilo)
{
    // "no" in the customer piece number, exactly as written.
    if (!numeroCliente || *numeroCliente == u"no")
        return std::nullopt;
    if (profilo.mancanteComeZero) {
        dichiarati = dichiarati.value_or(Amount());
        lordi = lordi.value_or(Amount());
    }
    // An empty result, unlike nullopt, tells the caller to clear both figures. With 120 declared
    // and 117 gross the result is 3 metres and 2.5 percent.
    if (!dichiarati || !lordi)
        return DifferenzaMetri{};
    const Amount metri = *dichiarati - *lordi;
    return DifferenzaMetri{metri, quozienteArrotondato(Amount(100) * metri, *dichiarati, 2)};
}

SoglieCommerciali soglieCommerciali(Amount num5Dispo, Amount num6Dispo, Amount num2Norma, Amount num3Norma)
{
    // Each threshold is chosen on its own, so the tolerance may come from the work order and the
    // limit from the norm.
    return {num5Dispo > Amount() ? num5Dispo : num2Norma, num6Dispo > Amount() ? num6Dispo : num3Norma};
}

Amount metriCommerciali(Amount p, Amount l, const SoglieCommerciali &s)
{
    const Amount t1 = s.tolleranza;
    const Amount t2 = s.limite;
    const Amount zero;
    // With tolerance 2, limit 5 and 200 gross metres, 4 percent deducts 2 and gives 196, while 6
    // percent deducts all 6 and gives 188. A tolerance with a limit of 0 meets neither condition
    // and deducts nothing. The divisor is the constant 100, so the quotient can be dereferenced.
    if (t1 > zero && t1 < p && p <= t2)
        return *quozienteArrotondato((Amount(100) - (p - t1)) * l, Amount(100), 2);
    if (t1 > zero && t2 > zero && p > t2)
        return *quozienteArrotondato((Amount(100) - p) * l, Amount(100), 2);
    return l;
}

QString testoDifferenzaPeso(Amount differenza)
{
    QString t = differenza.round(2).toDecimalString();
    if (t.startsWith(u"0."))
        t.remove(0, 1);
    else if (t.startsWith(u"-0."))
        t.remove(1, 1);
    return t;
}

DomandaPeso chiediDifferenzaPeso(double misurato, double dich)
{
    DomandaPeso esito;
    if (dich == 0)
        return esito;
    // Positive when the piece is heavier than declared: 210 against 200 gives 5.
    const auto diff = Amount::fromDouble(roundDecimal((misurato - dich) / dich * 100.0, 2));
    if (!diff)
        return esito;
    // Both limits from one reading. A file that stands but cannot be read
    // holds no limits of 0: every difference would be asked about.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] MinPeso, MaxPeso): la differenza di peso non è stata "
               u"controllata."_s,
               Buttons::Ok, Icon::Warning);
        return esito;
    }
    // A limit that does not read as a number counts as 0.
    const auto soglia = [&zerirad](const QString &chiave) {
        return regional::readTypedAmount(zerirad.value(u"Zerirad"_s, chiave)).value_or(Amount());
    };
    // The limits themselves are accepted: with -3 and 3, a difference of 3.00 passes and 3.01
    // asks.
    if (!(*diff > soglia(u"MaxPeso"_s) || *diff < soglia(u"MinPeso"_s)))
        return esito;
    esito.differenza = testoDifferenzaPeso(*diff);
    const int r = Domanda3(u"La differenza di peso è del "_s + esito.differenza
                               + u"%. Si desidera indicarla nelle note?"_s,
                           u"si"_s, u"no"_s, u"rivedi dati"_s);
    // The answer is the position of the button; anything other than the first or third counts as
    // no.
    esito.risposta = r == 0 ? RispostaPeso::Si : r == 2 ? RispostaPeso::RivediDati : RispostaPeso::No;
    return esito;
}

EsitoUscita ReazioniCampi::lascia(int i)
{
    EsitoUscita esito;
    // The text is put right before the rules below read it: "12.5" becomes "12,5", while "1.234,5"
    // is kept.
    if (i == 11 || i == 12 || i == 13) {
        QString t = testo(i);
        if (t.trimmed().isEmpty())
            t = u"0"_s;
        // "." typed for the decimal comma; with a comma there the points
        // separate thousands and stay.
        if (!t.contains(u','))
            t.replace(u'.', u',');
        scrivi(i, t);
    }
    if (i == 18 || i == 28 || i == 59 || i == 60) {
        const auto a = regional::readTypedAmount(testo(i));
        scrivi(i, a ? QString::number(a->round(0, Rounding::Floor).wholePart()) : u"0"_s);
    }
    if (i == 24)
        scrivi(24, testo(24).trimmed().toUpper());
    if (i == 93) {
        const QString cassa = testo(93).trimmed();
        // The count is read only when the box differs from the last one. The hook receives the
        // stored count plus one, so 7 pieces found are passed on as 8.
        if (cassa != m_c.st.stato.lblCASSA) {
            m_c.st.stato.lblCASSA = cassa;
            // A count that cannot be read clears the one shown: that was the
            // previous box's, not this one's.
            const auto n = labels::pezzeNellaCassa(
                chiaveCaricata(testo(0), m_c.st.dispo.dispo() ? m_c.st.dispo.dispo()->numero : QString()), cassa,
                m_c.st.connection);
            if (m_c.agganci.contaCassa)
                m_c.agganci.contaCassa(n ? std::optional<int>(int(*n + 1)) : std::nullopt);
        }
    }
    // These calls do not depend on attive(), so the figures are also refreshed on leaving a field
    // while the change reactions are off.
    if (i == 11 || i == 12)
        regolaDifferenzaMetri();
    if (i == 11 || i == 35)
        regolaPesi();
    if (i == 11 || i == 13 || i == 35) {
        regolaBonifico();
        // Called directly because 114 depends on the gross metres too, while the change reactions
        // reach it only through a write to 14, which twin pieces do not get.
        regolaMetriCommerciali();
    }
    // The gross metres corrected after the end of the piece are its metres:
    // the counter follows them (the added metres carry the difference), so
    // the recovery file and the next save hold the metres the field shows,
    // which the weights and the commercial metres were worked out from.
    if (i == 11 && attive() && m_c.agganci.mostraContatore)
        m_c.agganci.mostraContatore(regional::formatFixed(v(11), 2, false));
    if (i != 35)
        return esito;

    // The scale is closed before the text of 35 is read and normalised.
    if (m_c.agganci.chiudiPesa)
        m_c.agganci.chiudiPesa();
    QString t = testo(35);
    if (t.trimmed().isEmpty())
        t = u"0"_s;
    if (!t.contains(u','))
        t.replace(u'.', u',');
    scrivi(35, t);

    // The weight per square metre against the declared one (grams per
    // linear metre over the total width, else over the usable width).
    const double dichMtl = v(8).toDouble();
    const double base = v(2) > Amount() ? v(2).toDouble() : v(36).toDouble();
    const double metri = v(11).toDouble();
    const double larghezza = v(59).toDouble();
    if (base == 0 || metri == 0 || larghezza == 0)
        return esito;
    const double dich = dichMtl / base * 100.0;
    const double misurato = v(35).toDouble() * 1000.0 / metri * 100.0 / larghezza;
    scrivi(16, regional::numberText(roundDecimal(misurato, 0)));
    // Only a yes sets DIFFPESO here. After a no or "rivedi dati" the next leaving of 35 asks again
    // if the difference is still outside the limits.
    if (m_c.st.stato.DIFFPESO)
        return esito;
    const DomandaPeso d = chiediDifferenzaPeso(misurato, dich);
    if (d.risposta == RispostaPeso::Si) {
        scrivi(21, testo(21) + u" *899 "_s + d.differenza + u'%');
        m_c.st.stato.DIFFPESO = true;
    } else if (d.risposta == RispostaPeso::RivediDati) {
        esito.fuoco = 24;
    }
    return esito;
}

int ReazioniCampi::successivo(int i) const
{
    const VistaCampi &w = m_c.vista;
    // Tests the lock alone; where a field may be hidden, the cases below ask isVisibile
    // separately.
    const auto libero = [&w](int k) { return !w.isBloccato(k); };
    const bool sartena = w.sartena && w.sartena();
    switch (i) {
    case 11: return 12;
    case 12: return 28;
    case 13: return libero(27) ? 27 : 35;
    case 17: return libero(19) ? 19 : 20;
    case 19: return 20;
    // The order of the tests is the priority: box, the 701 group, 58, 57, 235, then 21. Field 235
    // shares the list, and the test on i keeps it from naming itself as its own successor.
    case 20:
    case 235:
        if (w.isVisibile(93))
            return 93;
        if (sartena)
            return 701;
        if (libero(58))
            return 58;
        if (libero(57))
            return 57;
        if (i == 20 && w.isVisibile(235))
            return 235;
        return 21;
    case 21: return w.cornicQvd && w.cornicQvd() ? 901 : 94;
    case 24: return 12;
    case 27: return 35;
    case 28: return 59;
    case 35: return 17;
    case 57: return w.isVisibile(221) ? 221 : 21;
    case 58: return libero(57) ? 57 : 21;
    case 59: return libero(13) ? 13 : libero(27) ? 27 : 35;
    case 93: return libero(58) ? 58 : libero(57) ? 57 : 21;
    case 94: return 95;
    case 95: return 96;
    case 96: return 97;
    case 97: return 24;
    case 221: return 222;
    case 222: return 223;
    case 223: return 21;
    case 701: return 702;
    case 702: return 703;
    case 703: return 704;
    case 704: return 21;
    case 901: return 902;
    case 902: return 903;
    case 903: return 927;
    case 927: return 24;
    default: return kFuocoNessuno;
    }
}

int ReazioniCampi::campoSuccessivo(int i)
{
    // Leaving comes first because it may claim the focus itself, and because its hooks may change
    // the locks that successivo reads.
    const EsitoUscita u = lascia(i);
    if (u.fuoco != kFuocoNessuno)
        return u.fuoco;
    return successivo(i);
}

EsitoEntrata ReazioniCampi::entrata(int i)
{
    EsitoEntrata e;
    // Returns at once, so no other entry rule runs while the counter is going.
    if (i == 0 && !testo(0).trimmed().isEmpty() && m_c.vista.contatoreAttivo && m_c.vista.contatoreAttivo()) {
        e.fuoco = kFuocoDifetti;
        e.disabilitaDispo = true;
        return e;
    }
    const bool pannello = m_c.vista.isPannelloPezza();
    // The order matters: writing 35 can run regolaPesi, which fills 16 from width 59, so the
    // figure based on width 60 is written after it, and finePezza comes last to find both in
    // place. At 300 grams per metre, 20 m weigh 6 kg, and a width of 150 gives 200 in field 16.
    if (i == 24 && v(10) >= Amount(9000) && !pannello) {
        // A scrap piece is stored on reaching its customer piece number: its
        // weight from the declared grams per metre, no weighing.
        scrivi(35, regional::numberText(v(8).toDouble() * v(11).toDouble() / 1000.0));
        const double metri = v(11).toDouble();
        const double larghezza = v(60).toDouble();
        std::optional<double> mtq;
        if (metri != 0 && larghezza != 0)
            mtq = 1000.0 * v(35).toDouble() / metri * 100.0 / larghezza;
        scrivi(16, reazioniIntero(mtq).value_or(u"0"_s));
        if (m_c.agganci.finePezza)
            m_c.agganci.finePezza();
    }
    if (i == 17) {
        const Amount minimo = reazioniNumNorma(m_c.st, &Norma::Num5);
        // A minimum of 0 means no check, and a piece exactly at the minimum keeps its grade.
        if (minimo > Amount() && v(11) < minimo) {
            msgBox(u"La pezza deve essere considerata di scelta 9 in quanto non raggiunge il metraggio minimo "
                   u"richiesto dal ciente"_s);
            scrivi(17, u"9"_s);
        }
    }
    if (i == 24 && m_c.st.stato.qvd())
        e.fuoco = 28;
    return e;
}

} // namespace tz
