#include "controllicampi.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"
#include "station/campitarno.h"

namespace tz {

using namespace Qt::StringLiterals;

std::optional<TolleranzaCampo> tolleranzaDaTesto(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    TolleranzaCampo r;
    r.percento = t.front() == u'%';
    r.limite = regional::readTypedAmount(t.mid(1)).value_or(Amount());
    return r;
}

std::optional<TolleranzaCampo> leggiTolleranza(const QString &chiave, bool *illeggibile)
{
    return tolleranzaDaTesto(LeggiIniTutto(pathZeriradIni(), illeggibile).value(u"Zerirad"_s, chiave));
}

namespace {

// The tolerance of `chiave` for one check; a zerirad.ini that cannot be
// read is said, naming what was not compared, and gives none.
std::optional<TolleranzaCampo> tolleranzaDelControllo(const QString &chiave, const QString &nonControllato)
{
    bool illeggibile = false;
    const std::optional<TolleranzaCampo> t = leggiTolleranza(chiave, &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] "_s + chiave + u"): "_s + nonControllato, Buttons::Ok,
               Icon::Warning);
        return std::nullopt;
    }
    return t;
}

std::optional<TolleranzaCampo> tolleranzaPesi()
{
    return tolleranzaDelControllo(u"CPes"_s, u"il peso non è stato confrontato con quello dichiarato."_s);
}

std::optional<TolleranzaCampo> tolleranzaAltezze()
{
    return tolleranzaDelControllo(u"CAlt"_s, u"l'altezza non è stata confrontata con quella dichiarata."_s);
}

} // namespace

bool fuoriTolleranza(const TolleranzaCampo &t, Amount misurato, Amount dichiarato, Amount base)
{
    const Amount diff = (misurato - dichiarato).abs();
    if (!t.percento)
        return diff > t.limite;
    if (base.isZero())
        return false;
    return Amount(100).toDouble() * diff.toDouble() / base.abs().toDouble() > t.limite.toDouble();
}

bool ControlliCampi::controllatoSuInvio(int i)
{
    switch (i) {
    case 11: case 12: case 13: case 17: case 18: case 28: case 59: case 60: case 93:
        return true;
    default:
        return false;
    }
}

EsitoControllo ControlliCampi::controllaNumero(int i)
{
    const QString t = testo(i).trimmed();
    if (t.isEmpty())
        return EsitoControllo::Accettato;
    if (const std::optional<Amount> n = regional::readTypedAmount(t)) {
        // A number outside the field's range is refused as well, by name.
        const std::optional<QString> fuori = rifiutoLimitePezza(CampiTarno::colonna(i), *n, CampiTarno::didascalia(i));
        if (!fuori)
            return EsitoControllo::Accettato;
        msgBox(*fuori);
        return EsitoControllo::Rifiutato;
    }
    if (i == 17) {
        const QString retro = m_c.vista.lretro ? m_c.vista.lretro().trimmed() : QString();
        if (!retro.isEmpty() && (t.toUpper() == u"S" || t.toUpper() == u"R"))
            return EsitoControllo::Accettato;
        if (m_c.st.dispo.dispo() && m_c.st.dispo.dispo()->norma.PSP.trimmed() == u"BSK")
            return EsitoControllo::Accettato;
    }
    // The operator is in the field itself: the stations' own short wording.
    msgBox(u"Il dato deve essere numerico"_s);
    return EsitoControllo::Rifiutato;
}

void ControlliCampi::controllaPesi()
{
    QString t = testo(35);
    if (!t.contains(u','))
        t.replace(u'.', u',');
    m_c.campi().imposta(35, t);
    // One reading for both weights: a file that cannot be read is said once.
    if (v(8) <= Amount() && v(46) <= Amount())
        return;
    const std::optional<TolleranzaCampo> tol = tolleranzaPesi();
    if (!tol)
        return;
    if (v(8) > Amount() && fuoriTolleranza(*tol, v(15), v(8), v(8)))
        msgBox(u"Il peso al metro lineare è diverso da quello dichiarato"_s);
    if (v(46) > Amount() && fuoriTolleranza(*tol, v(16), v(46), v(46)))
        msgBox(u"Il peso al metro quadro è diverso da quello dichiarato"_s);
}

void ControlliCampi::annota(const QString &nota)
{
    m_c.campi().imposta(21, (testo(21) + nota).trimmed());
}

void ControlliCampi::declassa()
{
    if (regional::readTypedAmount(testo(17)) == Amount(1))
        m_c.campi().imposta(17, u"2"_s);
}

EsitoControllo ControlliCampi::controllaAltezze(int i)
{
    const bool domande = m_c.st.stato.lblVarALT;
    const bool conferma = m_c.st.dispo.dispo() && m_c.st.dispo.dispo()->norma.flag18;
    const auto chiedi = [](const QString &domanda) {
        return Domanda3(domanda, u"SI"_s, u"NO"_s, QString()) == 0;
    };
    if (i == 59 && v(60) > Amount() && domande && v(18).isZero() && v(60) > v(59)) {
        if (conferma) {
            if (!chiedi(u"L'altezza totale è inferiore di quella dichiarata. Confermi l'altezza totale inserita?"_s))
                return EsitoControllo::Al28;
            declassa();
            annota(u" Altezza totale insufficiente"_s);
        } else if (chiedi(u"L'altezza totale è inferiore di quella dichiarata. Vuoi segnalarlo nelle note?"_s)) {
            annota(u" Altezza totale insufficiente"_s);
        }
    }
    if (i == 28 && v(18) > Amount()) {
        if (domande) {
            if (v(18) > v(28)) {
                if (conferma) {
                    if (!chiedi(u"L'altezza utile è inferiore di quella dichiarata. Confermi l'altezza utile inserita?"_s))
                        return EsitoControllo::Al28;
                    declassa();
                    annota(u" Altezza insufficiente"_s);
                } else if (chiedi(u"L'altezza utile è inferiore di quella dichiarata. Vuoi segnalarlo nelle note?"_s)) {
                    annota(u" Altezza insufficiente"_s);
                }
            }
        } else if (const auto tol = tolleranzaAltezze(); tol && fuoriTolleranza(*tol, v(28), v(18), v(28))) {
            msgBox(u"L'altezza utile è diversa da quella dichiarata"_s);
        }
    }
    if (i == 59 && v(60) > Amount()) {
        if (const auto tol = tolleranzaAltezze(); tol && fuoriTolleranza(*tol, v(59), v(60), v(60)))
            // The width it is about: the usable one may be within its tolerance.
            msgBox(u"L'altezza totale è diversa da quella dichiarata"_s);
    }
    return EsitoControllo::Accettato;
}

void ControlliCampi::controllaRapporto(int i)
{
    if (i != 57 || !m_c.st.dispo.dispo() || m_c.st.dispo.dispo()->norma.PSP.trimmed() != u"SVN")
        return;
    // The limits stand in fixed columns of the text as stored: a limit
    // right-aligned in its five characters begins with blanks, which a
    // trimmed text would shift into the other column.
    const DbValue valore = m_c.st.dispo.dispo()->campo(u"KQ01_RP2"_s);
    const QString rp2 = valore.isText() ? valore.text() : NullInTesto(valore);
    if (rp2.trimmed().size() <= 10)
        return;
    const Amount minimo = regional::readTypedAmount(rp2.mid(0, 5).trimmed()).value_or(Amount());
    const Amount massimo = regional::readTypedAmount(rp2.mid(5, 5).trimmed()).value_or(Amount());
    if (v(57) < minimo)
        msgBox(u"La pezza non raggiunge il rapporto minimo richiesto dal cliente"_s);
    if (v(57) > massimo)
        msgBox(u"La pezza supera il rapporto massimo richiesto dal cliente"_s);
}

bool ControlliCampi::suffissoAttivo() const
{
    if (!m_c.st.dispo.dispo() || !m_c.st.dispo.dispo()->norma.CBAGNO1)
        return false;
    // A file that stands but cannot be read says nothing of Bagno1: the lot
    // would go to the save without the suffix its norm asks for, unsaid.
    bool illeggibile = false;
    const QString bagno1 = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Norme"_s, u"Bagno1"_s);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Norme] Bagno1): il suffisso del bagno non è stato controllato."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    }
    return bagno1 == u"s";
}

bool ControlliCampi::suffissoBagno()
{
    const QString lotto = testo(20);
    const QString t = lotto.trimmed();
    if (t.endsWith(u'A') || t.endsWith(u'B') || t.endsWith(u'S') || t.endsWith(u'H'))
        return false;
    Amount b2, b3, b4;
    if (const auto &d = m_c.st.dispo.dispo()) {
        b2 = d->norma.Num2;
        b3 = d->norma.Num3;
        b4 = d->norma.Num4;
    }
    const Amount p = v(14);
    QString suffisso;
    if (b3 < Amount(999)) {
        if (b2 < p && p <= b3)
            suffisso = u"A"_s;
        if (b3 < p && p <= b4)
            suffisso = u"B"_s;
        if (p > b4)
            suffisso = u"S"_s;
    } else if (p > b2) {
        suffisso = u"A"_s;
    }
    // A width not measured yet says nothing about a shortfall.
    if (v(28) > Amount() && v(18) - v(28) >= Amount(3))
        suffisso += u'H';
    if (suffisso.isEmpty())
        return false;
    // After the lot's last character: a blank typed after it would end up
    // inside the lot printed and stored ("1234 B").
    QString base = lotto;
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    m_c.campi().imposta(20, base + suffisso);
    msgBox(u"Il bagno è stato modificato in "_s + testo(20));
    return true;
}

bool ControlliCampi::valida(int i, int *fuoco)
{
    if (i == 0)
        return true;
    if (i == 11 || i == 12 || i == 13 || i == 35) {
        QString t = testo(i);
        if (!t.contains(u',') && t.contains(u'.')) {
            t.replace(u'.', u',');
            m_c.campi().imposta(i, t);
        }
    }
    if ((i == 11 || i == 12 || i == 13 || i == 28 || i == 35 || i == 59 || i == 60)
        && controllaNumero(i) == EsitoControllo::Rifiutato)
        return false;
    switch (controllaAltezze(i)) {
    case EsitoControllo::Accettato:
        break;
    case EsitoControllo::Rifiutato:
        return false;
    case EsitoControllo::Al28:
        if (i == 28)
            return false;
        if (fuoco)
            *fuoco = 28;
        return true;
    }
    // The lot's letters follow the usable width once it stands: a width the
    // operator did not confirm would leave its "H" on the lot, and the lot
    // once suffixed is never suffixed again by the width typed next.
    if (i == 28 && suffissoAttivo())
        suffissoBagno();
    controllaRapporto(i);
    return true;
}

} // namespace tz
