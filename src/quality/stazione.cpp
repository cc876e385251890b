#include "stazione.h"

#include <QScopeGuard>

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "puntidifetti.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A typed number field the grading reads: its caption for the message, and
// the column of the piece record it is kept in (none for the counter).
struct CampoStazione {
    const char16_t *nome;
    const char16_t *colonna;
};
const CampoStazione kCampoAltezzaDichiarata{u"Altezza dichiarata", u"KQ02_ALTEZZADIC"};
const CampoStazione kCampoAltezzaMisurata{u"Altezza misurata", u"KQ02_ALTEZZA_P"};
const CampoStazione kCampoContatore{u"Metri contatore", nullptr};
const CampoStazione kCampoInizio{u"Inizio pezza", nullptr};

// Whether a typed number fits the column it is kept in: every number the
// amount reader gives fits a money column (NUMERIC(19,4)); a text column
// keeps as many characters as its declared width.
bool numeroEntraInColonna(const QString &testo, const char16_t *colonna)
{
    if (!colonna)
        return true;
    const TableDef *t = SchemaRegistry::instance().table(u"KQ02_PEZZE"_s);
    const ColumnDef *c = t ? t->column(QString::fromUtf16(colonna)) : nullptr;
    return !c || c->type != ColumnType::Text || c->width <= 0 || testo.trimmed().size() <= c->width;
}

// The field as a number: empty is 0; a text that is no number, or that its
// column cannot keep, is refused with the field's message.
std::optional<Amount> leggiCampoStazione(const QString &testo, const CampoStazione &campo)
{
    if (testo.trimmed().isEmpty())
        return Amount();
    const std::optional<Amount> v = regional::readTypedAmount(testo);
    if (v && numeroEntraInColonna(testo, campo.colonna))
        return v;
    msgBox(regional::typedNumberRefused(QString::fromUtf16(campo.nome)), Buttons::Ok, Icon::Warning);
    return std::nullopt;
}

const QString kNormaMancante = u"Si è verificato un errore: norma inesistente o non specificata"_s;

} // namespace

ValutazioneStazione::ValutazioneStazione(PezzaStazione &pezza, const QString &connection)
    : m_pezza(pezza), m_conn(connection)
{
}

ValutazioneStazione::Contesto ValutazioneStazione::caricaContesto() const
{
    if (m_contestoInCorso)
        return *m_contestoInCorso;
    Contesto c;
    const QString conn = connectionOrMain(m_conn);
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
    return righeDifettiPezza(m_pezza.dispo, regional::readTypedAmount(m_pezza.progressivo).value_or(Amount()), faccia,
                             m_conn);
}

std::optional<ValoriScelta> ValutazioneStazione::valoriScelta() const
{
    const std::optional<Amount> altezza = leggiCampoStazione(m_pezza.altezzaMisurata, kCampoAltezzaMisurata);
    if (!altezza)
        return std::nullopt;
    ValoriScelta v;
    v.mtLordi = valoreScelta(m_pezza.mtLordi);
    v.bonifico = valoreScelta(m_pezza.bonifico);
    v.numDifP = valoreScelta(m_pezza.numDifP);
    v.numDifM = valoreScelta(m_pezza.numDifM);
    v.numDifG = valoreScelta(m_pezza.numDifG);
    v.numDifS = valoreScelta(m_pezza.numDifS);
    v.numDifK = valoreScelta(m_pezza.numDifK);
    v.altezzaMisurata = *altezza;
    v.commento = m_pezza.commento;
    v.numPezCli = m_pezza.numPezCli;
    return v;
}

std::optional<PezzaBonifico> ValutazioneStazione::valoriBonifico() const
{
    const std::optional<Amount> dichiarata = leggiCampoStazione(m_pezza.altezzaDichiarata, kCampoAltezzaDichiarata);
    if (!dichiarata)
        return std::nullopt;
    const std::optional<Amount> misurata = leggiCampoStazione(m_pezza.altezzaMisurata, kCampoAltezzaMisurata);
    if (!misurata)
        return std::nullopt;
    const std::optional<Amount> contatore = leggiCampoStazione(m_pezza.contatore, kCampoContatore);
    if (!contatore)
        return std::nullopt;
    const std::optional<Amount> inizio = leggiCampoStazione(m_pezza.inizio, kCampoInizio);
    if (!inizio)
        return std::nullopt;
    PezzaBonifico p;
    p.mtLordi = valoreScelta(m_pezza.mtLordi).value_or(Amount());
    p.altezzaDichiarata = *dichiarata;
    p.altezzaMisurata = *misurata;
    p.nDifetti = valoreScelta(m_pezza.nDifetti).value_or(Amount());
    p.metriMisurati = *contatore - *inizio;
    return p;
}

std::optional<int> ValutazioneStazione::punti(ScalaPunti scala, const QString &codiceNorma, bool totali)
{
    const std::optional<Amount> numero = valoreScelta(m_pezza.numeroPezza);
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
    return punteggioFinestre(*difetti, valoreScelta(m_pezza.mtLordi).value_or(Amount()), s);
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
    const std::optional<ValoriScelta> valori = valoriScelta();
    if (!valori)
        return {};
    const RisultatoScelta r = calcolaSceltaDaNorma(SceltaStazione, *valori, *c.norma, fonte);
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
    m_contestoInCorso = c;
    const auto fine = qScopeGuard([this] { m_contestoInCorso.reset(); });
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    const CriteriNorma &norma = *c.norma;
    const std::optional<PezzaBonifico> valori = valoriBonifico();
    if (!valori)
        return {};

    const Amount totale = totaleBonifico(m_pezza.listaDifetti, norma, m_pezza.misure, *valori, true,
                                         &m_pezza.contaDifePR);
    m_pezza.bonifico = bonificoEntroMetri(totale, valoreScelta(m_pezza.mtLordi).value_or(Amount()));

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
        && valoreScelta(m_pezza.sceltaRecord).value_or(Amount()) > Amount() && m_pezza.sceltaModificabile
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
    const std::optional<PezzaBonifico> valori = valoriBonifico();
    if (!valori)
        return {};
    return totaleBonifico(m_pezza.listaDifetti, *c.norma, m_pezza.misure, *valori, false);
}

} // namespace tz
