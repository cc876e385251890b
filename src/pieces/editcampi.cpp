/*
 * Recomputes dependent fields and record columns when a numbered field of the piece form changes
 * or is left. Control enters through cambiato(), lascia(), valida() and tasto(), which read and
 * write only through the callbacks of m_v. Derived texts go through scrivi(), which calls
 * cambiato() again for the field written, so one edit can set off further rules. Two flags carry
 * state between calls: whether the weight difference is already in the note, and whether field 54
 * has been detached.
 */
#include "editcampi.h"

#include "station/campi/reazionicampi.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "pieces/editdifetti.h"
#include "platform/ui/colorecampi.h"
#include "platform/regional.h"
#include "quality/datidispo.h"
#include "quality/testi.h"
#include "shipping/packinglist/form/formpl.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Keeps missing apart from unreadable: Null or blank text gives nullopt, which clears a result
// further on, while text that is no number counts as 0.
std::optional<Amount> campiNumero(const DbValue &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isText() && v.text().trimmed().isEmpty())
        return std::nullopt;
    if (v.isText())
        return regional::readTypedAmount(v.text()).value_or(Amount());
    return NullInValuta(v);
}

// A quotient written into a column: Null when an operand is, unchanged
// (nullopt) when the divisor is 0.
std::optional<DbValue> campiQuoziente(std::optional<Amount> dividendo, std::optional<Amount> divisore, int decimali,
                                      Amount per = Amount(1))
{
    // Missing operands are tested before the zero divisor, so a Null dividend over 0 still clears
    // the column instead of leaving it.
    if (!dividendo || !divisore)
        return DbValue();
    if (*divisore == Amount())
        return std::nullopt;
    // The factor is applied before the division: a net weight of 12 over 50 gross metres with
    // factor 1000 gives 12000 / 50 = 240.
    const double q = (*dividendo * per).toDouble() / divisore->toDouble();
    const auto a = Amount::fromDouble(roundDecimal(q, decimali));
    if (!a)
        return std::nullopt;
    return DbValue(*a);
}

} // namespace

QString CampiPezzaUfficio::testo(int i) const
{
    return m_v.testo ? m_v.testo(i) : QString();
}

Amount CampiPezzaUfficio::valore(int i) const
{
    QString t = testo(i);
    // Only the local copy is changed; the field keeps the point as typed.
    PuntoInVirgola(t);
    return regional::readTypedAmount(t).value_or(Amount());
}

void CampiPezzaUfficio::scrivi(int i, const QString &t)
{
    if (m_v.imposta)
        m_v.imposta(i, t);
    // Runs even when no write callback is set. The chain ends because the derived fields 40, 52,
    // 54, 63, 64 and 164 start no rule of their own; a new rule must not write back to its own
    // trigger without a stopping test.
    cambiato(i);
}

std::optional<QString> metriNettiEtichetta(const DbValue &lordi, const DbValue &bonifico)
{
    const std::optional<Amount> l = campiNumero(lordi), b = campiNumero(bonifico);
    if (!l || !b)
        return std::nullopt;
    return regional::numberText(*l - *b);
}

std::optional<Amount> CampiPezzaUfficio::numeroPezza(const QString &col) const
{
    return m_v.colonnaPezza ? campiNumero(m_v.colonnaPezza(col)) : std::nullopt;
}

void CampiPezzaUfficio::regolaPesoMetro()
{
    // Two levels of empty: an outer nullopt (divisor 0) skips the write, while a Null value inside
    // it is written and clears the column.
    if (const auto v = campiQuoziente(numeroPezza(u"KQ02_PESO_NETTO"_s), numeroPezza(u"KQ02_MT_LORDI"_s), 0,
                                      Amount(1000));
        v && m_v.impostaColonnaPezza)
        m_v.impostaColonnaPezza(u"KQ02_PESOMTL"_s, *v);
}

void CampiPezzaUfficio::regolaDifferenzaMetri()
{
    if (!m_v.colonnaPezza || !m_v.impostaColonnaPezza)
        return;
    const DbValue cli = m_v.colonnaPezza(u"KQ02_NUMPEZCLI"_s);
    // A Null column is passed as nullopt, not as an empty text, so that differenzaMetri can tell
    // the two apart.
    const std::optional<DifferenzaMetri> d =
        differenzaMetri(cli.isNull() ? std::nullopt : std::optional<QString>(NullInTesto(cli)),
                        numeroPezza(u"KQ02_MT_DICHIAR"_s), numeroPezza(u"KQ02_MT_LORDI"_s), kDifferenzaMetriUfficio);
    if (!d)
        return;
    // Metres and percentage are written separately: one that could not be computed is cleared even
    // when the other has a value.
    m_v.impostaColonnaPezza(u"KQ02_BONMT"_s, d->metri ? DbValue(*d->metri) : DbValue());
    m_v.impostaColonnaPezza(u"KQ02_PERCDIFMT"_s, d->percentuale ? DbValue(*d->percentuale) : DbValue());
}

void CampiPezzaUfficio::regolaBonifico()
{
    if (!m_v.colonnaPezza || !m_v.impostaColonnaPezza)
        return;
    const auto bonifico = numeroPezza(u"KQ02_BONIFICO"_s);
    const auto lordi = numeroPezza(u"KQ02_MT_LORDI"_s);
    // Written first because KQ02_PERCBON is read back below for the commercial metres. An
    // allowance of 3 on 50 gross metres stores 6 here, and 47 goes into field 52. With gross
    // metres 0 the percentage already stored is the one read back.
    if (const auto p = campiQuoziente(bonifico, lordi, 2, Amount(100)))
        m_v.impostaColonnaPezza(u"KQ02_PERCBON"_s, *p);
    if (const auto netti = metriNettiEtichetta(m_v.colonnaPezza(u"KQ02_MT_LORDI"_s), m_v.colonnaPezza(u"KQ02_BONIFICO"_s)))
        scrivi(52, *netti);
    const auto colonna = [this](const std::function<DbValue(const QString &)> &f, const QString &c) {
        // A missing callback gives a threshold of 0, so the rule still runs without a work order
        // or norm behind it.
        return f ? NullInValuta(f(c)) : Amount();
    };
    const SoglieCommerciali s =
        soglieCommerciali(colonna(m_v.colonnaDispo, u"KQ01_NUM5"_s), colonna(m_v.colonnaDispo, u"KQ01_NUM6"_s),
                          colonna(m_v.colonnaNorma, u"KQ11_NUM2"_s), colonna(m_v.colonnaNorma, u"KQ11_NUM3"_s));
    const auto perc = numeroPezza(u"KQ02_PERCBON"_s);
    if (!lordi) {
        m_v.impostaColonnaPezza(u"KQ02_MTCOMME"_s, DbValue());
        return;
    }
    // No allowance percentage: nothing deducted.
    m_v.impostaColonnaPezza(u"KQ02_MTCOMME"_s, perc ? metriCommerciali(*perc, *lordi, s) : *lordi);
}

void CampiPezzaUfficio::cliente()
{
    const QString codice = testo(115).trimmed();
    if (codice.isEmpty())
        return;
    // A TarnoZT.ini that stands but cannot be read does not say the
    // workstation has a customer register: the label keeps what it shows.
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile || tarno.value(u"Varie"_s, u"NoAna"_s) == u"S")
        return;
    // The packing-list form's look-up: active customers of the company, the
    // code read as a number (leading zeros dropped, no number is customer 0).
    const auto nome = pl::descrizioneClientePL(connectionOrMain(m_v.connessione), globals().CodiceDitta, codice);
    if (nome && m_v.descrizioneCliente)
        m_v.descrizioneCliente(*nome); // a failed query leaves the label as it was
}

void CampiPezzaUfficio::cambiato(int i)
{
    const QString conn = connectionOrMain(m_v.connessione);
    if (i == 115)
        cliente();
    // Both parts are read afresh whichever of the two changed, and an empty part still leaves the
    // slash.
    if (i == 18 || i == 60)
        scrivi(63, testo(18).trimmed() + u'/' + testo(60).trimmed());
    if (i == 28 || i == 59)
        scrivi(64, testo(28).trimmed() + u'/' + testo(59).trimmed());
    if (i == 35 || i == 11)
        regolaPesoMetro();
    if (i == 11 || i == 12)
        regolaDifferenzaMetri();
    if (i == 11 || i == 13)
        regolaBonifico();
    if (i == 22 || i == 23)
        scrivi(40, regional::numberText(valore(22) - valore(23)));
    if (i >= 30 && i <= 34) {
        const DbValue cb = m_v.colonnaNorma ? m_v.colonnaNorma(u"KQ11_critbon"_s) : DbValue();
        // The criterion is read as a number: under the windowed criteria 54
        // shows the points the allowance recomputation stores; a norm
        // without one, or with a text that is no number, leaves it alone too.
        const std::optional<double> critbon =
            cb.isNull() ? std::nullopt : regional::parseNumber(NullInTesto(cb));
        if (critbon && *critbon != 5 && *critbon != 6) {
            if (!m_puntiStaccati) {
                // Set before the callback, so detaching happens once. It must also precede the
                // write below: while 54 is bound, writing it would overwrite KQ02_LAVOR.
                m_puntiStaccati = true;
                if (m_v.staccaPunti)
                    m_v.staccaPunti();
            }
            // With 4 in field 30 and 1, 2 and 0 in 31 to 33, the result is 4 + 2 x 3 = 10.
            scrivi(54, regional::numberText(valore(30) + Amount(2) * (valore(31) + valore(32) + valore(33))));
        }
    }
    if (i == 21 && m_v.nota)
        m_v.nota(DescrizioneCommento(testo(21), 0, conn));
    if (i == 17) {
        // The norm as stored: of one kept under both spellings, the blank
        // names its own notation.
        const QString norma = m_v.colonnaDispo ? testoComeSalvato(m_v.colonnaDispo(u"KQ01_NORMA"_s)) : QString();
        scrivi(164, ValoreNorma(testo(17), norma, conn));
    }
    if (i == 0) {
        // The comparison stops the recursion: the write re-enters with a text already in upper
        // case, which is not written again.
        const QString t = testo(0);
        if (t != t.toUpper())
            scrivi(0, t.toUpper());
        return;
    }
    if (i == 150 && m_v.didascalie)
        m_v.didascalie(didascalieVoce(testo(150)));
}

bool CampiPezzaUfficio::nonNumerico(int i) const
{
    QString t = testo(i);
    PuntoInVirgola(t);
    // Blank text is not reported here, so callers go on and read it as 0.
    return !t.trimmed().isEmpty() && !regional::readTypedAmount(t);
}

void CampiPezzaUfficio::pesoEDomanda(int &fuoco)
{
    // A weight that is no number stays as typed, for the save to refuse by
    // name: rewritten as "0" it would be stored as a weighed zero.
    if (nonNumerico(35))
        return;
    // This write already runs the weight-per-metre rule through cambiato(), on the normalised
    // text.
    scrivi(35, regional::numberText(valore(35)));
    const double w = valore(8).toDouble();
    // Field 2 is the divisor when above 0, otherwise field 36. Both weights end on the same scale:
    // 300 in field 8 over 150 gives 200 declared, and 15 in field 35 with 50 in 11 and 150 in 59
    // gives 15000 / 50 x 100 / 150 = 200 measured.
    const double b = valore(2) > Amount() ? valore(2).toDouble() : valore(36).toDouble();
    const double dich = b != 0 ? w / b * 100.0 : 0.0;
    const double g = valore(11).toDouble();
    const double h = valore(59).toDouble();
    // A measure that cannot be computed counts as 0.
    const double misurato = g != 0 && h != 0 ? (valore(35) * Amount(1000)).toDouble() / g * 100.0 / h : 0.0;
    if (m_v.impostaColonnaPezza) {
        if (const auto mtq = Amount::fromDouble(roundDecimal(misurato, 0)))
            m_v.impostaColonnaPezza(u"KQ02_PESOMTQ"_s, *mtq);
    }
    // Placed after the column write, so KQ02_PESOMTQ stays current even once the question has been
    // answered with Yes.
    if (m_diffPeso)
        return;
    const DomandaPeso d = chiediDifferenzaPeso(misurato, dich);
    if (d.risposta == RispostaPeso::Si) {
        // Only Yes sets the flag; after any other answer the question can come again the next time
        // field 35 is left.
        m_diffPeso = true;
        scrivi(21, testo(21) + u" *899 "_s + d.differenza + u'%');
    } else if (d.risposta == RispostaPeso::RivediDati) {
        fuoco = 24;
    }
}

int CampiPezzaUfficio::lascia(int i)
{
    int fuoco = kUfficioFuocoNessuno;
    if (i == 0) {
        const QString t = testo(0);
        if (t != t.toUpper())
            scrivi(0, t.toUpper());
    }
    if (i == 11 || i == 12)
        regolaDifferenzaMetri();
    if (i == 35 || i == 11)
        regolaPesoMetro();
    if (i == 11 || i == 13)
        regolaBonifico();
    // Runs last: it may open a question, and it alone can move the focus.
    if (i == 35)
        pesoEDomanda(fuoco);
    if (i == 25 && !nonNumerico(25))
        scrivi(25, regional::numberText(valore(25)));
    return fuoco;
}

void CampiPezzaUfficio::valida(int i)
{
    if (i != 11 && i != 35)
        return;
    QString t = testo(i);
    // Text without a point is not written back, which avoids running the change rules for nothing.
    if (t.contains(u'.'))
        scrivi(i, PuntoInVirgola(t));
}

void CampiPezzaUfficio::tasto(int i, int carattere)
{
    if (i != 116 || carattere != 13)
        return;
    // The text is handed over before the field is emptied below; the other way round an empty
    // entry would be added.
    if (m_v.aggiungiDispo)
        m_v.aggiungiDispo(testo(116));
    scrivi(116, QString());
}

std::optional<QColor> CampiPezzaUfficio::colore(bool bloccato, bool conFuoco)
{
    // Tested first, so a locked field keeps its colour even while it has the focus.
    if (bloccato)
        return ColoreBloccato;
    if (conFuoco)
        return ColoreFuoco;
    return std::nullopt;
}

} // namespace tz
