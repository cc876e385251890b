#include "stazione.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "puntidifetti.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A number field of the station: a "." typed stands for the decimal comma;
// 0 when empty or not a number.
Amount numeroCampo(const QString &testo)
{
    QString t = testo.trimmed();
    PuntoInVirgola(t);
    return regional::parseAmount(t).value_or(Amount());
}

// A value of the piece record: Null is missing.
std::optional<Amount> valoreRecord(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return std::nullopt;
    case DbValue::Type::Amount: return v.amount();
    case DbValue::Type::Text: {
        QString t = v.text().trimmed();
        PuntoInVirgola(t);
        return regional::parseAmount(t);
    }
    default: return NullInValuta(v);
    }
}

const QString kNormaMancante = u"Si è verificato un errore: norma inesistente o non specificata"_s;

} // namespace

ValutazioneStazione::ValutazioneStazione(PezzaStazione &pezza, const QString &connection)
    : m_pezza(pezza), m_conn(connection)
{
}

ValutazioneStazione::Contesto ValutazioneStazione::caricaContesto() const
{
    Contesto c;
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    Query q(conn);
    if (q.exec(u"SELECT KQ01_NORMA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ? LIMIT 1"_s,
               {m_pezza.dispo.trimmed()})
        && q.next()) {
        c.dispoTrovata = true;
        c.codiceNorma = NullInTesto(q.value(0));
        c.norma = caricaCriteriNorma(c.codiceNorma, conn);
    }
    return c;
}

void ValutazioneStazione::avvisaNormaMancante() const
{
    msgBox(kNormaMancante, Buttons::Ok);
}

QStringList ValutazioneStazione::carica(FacciaDifetti faccia) const
{
    if (m_carica)
        return m_carica(faccia);
    return righeDifettiPezza(m_pezza.dispo, numeroCampo(m_pezza.progressivo), faccia, m_conn);
}

ValoriScelta ValutazioneStazione::valoriScelta() const
{
    ValoriScelta v;
    v.mtLordi = valoreRecord(m_pezza.mtLordi);
    v.bonifico = valoreRecord(m_pezza.bonifico);
    v.numDifP = valoreRecord(m_pezza.numDifP);
    v.numDifM = valoreRecord(m_pezza.numDifM);
    v.numDifG = valoreRecord(m_pezza.numDifG);
    v.numDifS = valoreRecord(m_pezza.numDifS);
    v.numDifK = valoreRecord(m_pezza.numDifK);
    v.altezzaMisurata = numeroCampo(m_pezza.altezzaMisurata);
    v.commento = m_pezza.commento;
    v.numPezCli = m_pezza.numPezCli;
    return v;
}

PezzaBonifico ValutazioneStazione::valoriBonifico() const
{
    PezzaBonifico p;
    p.mtLordi = valoreRecord(m_pezza.mtLordi).value_or(Amount());
    p.altezzaDichiarata = numeroCampo(m_pezza.altezzaDichiarata);
    p.altezzaMisurata = numeroCampo(m_pezza.altezzaMisurata);
    p.nDifetti = valoreRecord(m_pezza.nDifetti).value_or(Amount());
    p.metriMisurati = numeroCampo(m_pezza.contatore) - numeroCampo(m_pezza.inizio);
    return p;
}

std::optional<int> ValutazioneStazione::punti(ScalaPunti scala, const QString &codiceNorma, bool totali)
{
    const std::optional<Amount> numero = valoreRecord(m_pezza.numeroPezza);
    if (!numero) {
        m_errore = u"numero della pezza mancante"_s;
        return std::nullopt;
    }
    const auto difetti = caricaDifettiPunti(*numero, m_conn);
    if (!difetti) {
        m_errore = u"lettura dei difetti della pezza non riuscita"_s;
        return std::nullopt;
    }
    const ScalaFinestre s = scala == ScalaPunti::Visita ? ScalaFinestre::visita() : ScalaFinestre::visitaG4();
    if (totali || (scala == ScalaPunti::Visita && codiceNorma == u"KRO"_s))
        return punteggioTotale(*difetti, s);
    return punteggioFinestre(*difetti, valoreRecord(m_pezza.mtLordi).value_or(Amount()), s);
}

std::optional<int> ValutazioneStazione::PuntiVisita()
{
    m_errore.clear();
    return punti(ScalaPunti::Visita, caricaContesto().codiceNorma, false);
}

std::optional<int> ValutazioneStazione::PuntiVisitaG4()
{
    m_errore.clear();
    return punti(ScalaPunti::VisitaG4, {}, false);
}

std::optional<int> ValutazioneStazione::PuntiVisitaTotali()
{
    m_errore.clear();
    return punti(ScalaPunti::Visita, {}, true);
}

Amount ValutazioneStazione::CalcolaScelta()
{
    m_errore.clear();
    const Amount progressivo = Amount::fromDouble(regional::leadingNumber(m_pezza.progressivo)).value_or(Amount());
    if (progressivoDiScarto(progressivo))
        return Amount(9);

    auto mostraErrore = [](const QString &descrizione) {
        msgBox(u"Si è verificato un errore durante il calcolo della scelta. ("_s + descrizione + u")"_s, Buttons::Ok,
               Icon::Warning, u"Errore"_s);
        return Amount();
    };
    const Contesto c = caricaContesto();
    if (!c.dispoTrovata)
        return mostraErrore(u"disposizione %1 inesistente"_s.arg(m_pezza.dispo.trimmed()));
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    FontePunti fonte = [&](ScalaPunti scala, QString *errore) -> std::optional<Amount> {
        auto p = punti(scala, c.codiceNorma, false);
        if (!p) {
            *errore = m_errore;
            return std::nullopt;
        }
        return Amount(*p);
    };
    const RisultatoScelta r = calcolaSceltaDaNorma(SceltaStazione, valoriScelta(), *c.norma, fonte);
    m_errore.clear();
    if (!r.riuscito())
        return mostraErrore(r.errore);
    return Amount(r.scelta);
}

Amount ValutazioneStazione::CalcolaBonificoRigaDifetto(int indice)
{
    const Contesto c = caricaContesto();
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    if (indice < 0 || indice >= m_pezza.listaDifetti.size())
        return {};
    return calcolaBonificoRiga(m_pezza.listaDifetti.at(indice), *c.norma, m_pezza.misure);
}

Amount ValutazioneStazione::BonificoRigaDifetto(int indice)
{
    return CalcolaBonificoRigaDifetto(indice).round(2, Rounding::HalfEven);
}

Amount ValutazioneStazione::RicalcolaBonifico()
{
    m_errore.clear();
    // The allowance covers both faces, whatever face the station shows.
    m_pezza.contaDifePR = Amount();
    m_pezza.listaDifetti = carica(FacciaDifetti::Tutte);
    const Contesto c = caricaContesto();
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    const CriteriNorma &norma = *c.norma;

    const Amount totale = totaleBonifico(m_pezza.listaDifetti, norma, m_pezza.misure, valoriBonifico(), true,
                                         &m_pezza.contaDifePR);
    m_pezza.bonifico = bonificoEntroMetri(totale, valoreRecord(m_pezza.mtLordi).value_or(Amount()));

    // The piece's points, by the allowance criterion.
    const QString &criterio = norma.critBon;
    std::optional<ScalaPunti> scala;
    if (criterio == u"5"_s || criterio == u"6"_s)
        scala = ScalaPunti::Visita;
    else if (criterio == u"3"_s || criterio == u"2"_s)
        scala = ScalaPunti::VisitaG4;
    if (scala) {
        const auto p = punti(*scala, c.codiceNorma, false);
        if (!p)
            return {}; // passed on: errore() tells why
        m_pezza.punti = QString::number(*p);
    }

    // The grade: the operator may keep one typed that differs from it.
    const int calcolata = int(CalcolaScelta().toInteger());
    bool scrivi = true;
    if (regional::leadingNumber(m_pezza.scelta) != calcolata
        && valoreRecord(m_pezza.sceltaRecord).value_or(Amount()) > Amount() && m_pezza.sceltaModificabile
        && !m_pezza.pesoNetto.trimmed().isEmpty()) {
        scrivi = PromptService::current().message(
                     u"La scelta indicata è diversa da quella calcolata. Vuoi mantenere la scelta attuale?"_s,
                     Buttons::YesNo, Icon::Question)
                 != Answer::Yes;
    }
    if (scrivi) {
        m_pezza.sceltaRecord = Amount(calcolata);
        m_pezza.sceltaNorma = notazioneScelta(QString::number(calcolata), norma);
    }

    m_pezza.listaDifetti = carica(m_pezza.retro ? FacciaDifetti::Retro : FacciaDifetti::Fronte);
    return {};
}

Amount ValutazioneStazione::controllaBonifico()
{
    const Contesto c = caricaContesto();
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    return totaleBonifico(m_pezza.listaDifetti, *c.norma, m_pezza.misure, valoriBonifico(), false);
}

} // namespace tz
