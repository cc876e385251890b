#include "stazione.h"

#include <QScopeGuard>

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "puntidifetti.h"
#include "recordpezza.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The typed number fields the grading reads: their captions for the
// message, and the column of the piece record each is kept in (none for the
// counter). Their rule is the piece record's (rifiutoNumeroCampo), so a field
// the save would store is one the grading reads.
struct CampoStazione {
    const char16_t *nome;
    const char16_t *colonna;
};
const CampoStazione kCampoAltezzaDichiarata{u"Altezza dichiarata", u"KQ02_ALTEZZADIC"};
const CampoStazione kCampoAltezzaMisurata{u"Altezza misurata", u"KQ02_ALTEZZA_P"};
const CampoStazione kCampoContatore{u"Metri contatore", nullptr};
const CampoStazione kCampoInizio{u"Inizio pezza", nullptr};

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
    // Field 0 holds the number without the blank an importer may have left
    // after it in the row: both spellings, through the index (once a piece).
    // The spelling given first: of a number kept under both (two work
    // orders) the piece's own, not the one that sorts first.
    if (!q.exec(u"SELECT KQ01_NORMA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02 LIMIT 1"_s,
                codiceComeSalvato(m_pezza.dispo) << DbValue(codiceDellaChiave(m_pezza.dispo)))) {
        c.illeggibile = u"lettura della disposizione %1 non riuscita: %2"_s.arg(m_pezza.dispo.trimmed(), q.lastError());
        return c;
    }
    if (q.next()) {
        c.dispoTrovata = true;
        c.codiceNorma = NullInTesto(q.value(0));
        bool normaIlleggibile = false;
        // As stored: of a norm kept under both spellings, the one it names.
        c.norma = caricaCriteriNorma(testoComeSalvato(q.value(0)), conn, &normaIlleggibile);
        if (normaIlleggibile)
            c.illeggibile = u"lettura della norma %1 non riuscita"_s.arg(c.codiceNorma.trimmed());
    }
    return c;
}

bool ValutazioneStazione::letturaFallita(const Contesto &c, const QString &calcolo)
{
    if (c.illeggibile.isEmpty())
        return false;
    // Unread is not missing: the norm message would have the save store a
    // grade 0 and an allowance the norm never gave.
    if (m_mantieniScelta)
        m_errore = c.illeggibile;
    else
        msgBox(u"Si è verificato un errore durante il calcolo %1. ("_s.arg(calcolo) + c.illeggibile + u")"_s,
               Buttons::Ok, Icon::Warning, u"Errore"_s);
    return true;
}

void ValutazioneStazione::senzaDomande(bool mantieniScelta)
{
    m_mantieniScelta = mantieniScelta;
}

void ValutazioneStazione::avvisa(const QString &testo, Icon icona, const QString &titolo)
{
    if (m_mantieniScelta)
        m_avvisi.append({testo, titolo, icona});
    else
        msgBox(testo, Buttons::Ok, icona, titolo);
}

void ValutazioneStazione::avvisaNormaMancante()
{
    avvisa(kNormaMancante, Icon::None);
}

bool ValutazioneStazione::misureDate(const QStringList &righe, const CriteriNorma &norma)
{
    const MisureMancanti mancanti = misureMancanti(righe, norma, m_pezza.misure);
    if (mancanti.nessuna())
        return true;
    // In a save they were asked before it began: one still missing stops it.
    if (m_mantieniScelta) {
        m_errore = mancanti.pannello ? u"dimensione del pannello non indicata"_s : u"dimensione del capo non indicata"_s;
        return false;
    }
    // A size left without an answer is not asked again by the same computation.
    if ((mancanti.pannello && m_senzaPannello) || (mancanti.capo && m_senzaCapo))
        return false;
    if (chiediMisure(righe, norma, m_pezza.misure))
        return true;
    const MisureMancanti ancora = misureMancanti(righe, norma, m_pezza.misure);
    m_senzaPannello = m_senzaPannello || ancora.pannello;
    m_senzaCapo = m_senzaCapo || ancora.capo;
    return false;
}

std::optional<Amount> ValutazioneStazione::campo(const QString &testo, const char16_t *nome,
                                                const char16_t *colonna)
{
    if (const auto rifiuto = rifiutoNumeroCampo(testo, QString::fromUtf16(nome),
                                                colonna ? QString::fromUtf16(colonna) : QString())) {
        // In a save the field stops it: storing it with grade 0 and the
        // refusal shown afterwards would keep what the operator is told is wrong.
        if (m_mantieniScelta)
            m_errore = *rifiuto;
        else
            msgBox(*rifiuto, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    return regional::readTypedAmount(testo).value_or(Amount());
}

std::optional<QStringList> ValutazioneStazione::carica(FacciaDifetti faccia) const
{
    if (m_carica)
        return m_carica(faccia);
    return righeDifettiPezzaLette(m_pezza.dispo, regional::readTypedAmount(m_pezza.progressivo).value_or(Amount()), faccia,
                             m_conn);
}

std::optional<ValoriScelta> ValutazioneStazione::valoriScelta()
{
    const std::optional<Amount> altezza = campo(m_pezza.altezzaMisurata, kCampoAltezzaMisurata.nome, kCampoAltezzaMisurata.colonna);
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

std::optional<PezzaBonifico> ValutazioneStazione::valoriBonifico()
{
    const std::optional<Amount> dichiarata = campo(m_pezza.altezzaDichiarata, kCampoAltezzaDichiarata.nome, kCampoAltezzaDichiarata.colonna);
    if (!dichiarata)
        return std::nullopt;
    const std::optional<Amount> misurata = campo(m_pezza.altezzaMisurata, kCampoAltezzaMisurata.nome, kCampoAltezzaMisurata.colonna);
    if (!misurata)
        return std::nullopt;
    const std::optional<Amount> contatore = campo(m_pezza.contatore, kCampoContatore.nome, kCampoContatore.colonna);
    if (!contatore)
        return std::nullopt;
    const std::optional<Amount> inizio = campo(m_pezza.inizio, kCampoInizio.nome, kCampoInizio.colonna);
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
    // An unnumbered piece keeps 0, as the defects of every unnumbered piece
    // do: scored by it, the piece would take all of theirs.
    const std::optional<Amount> numero = valoreScelta(m_pezza.numeroPezza);
    if (!numero || !haNumeroGlobale(m_pezza.numeroPezza)) {
        m_errore = u"numero della pezza mancante"_s;
        return std::nullopt;
    }
    const auto difetti = m_caricaPunti ? m_caricaPunti() : caricaDifettiPunti(*numero, m_conn);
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
    // The work order says whether its norm is KRO (the total, uncapped): one
    // unread or not there is no norm of another kind.
    const Contesto c = caricaContesto();
    if (!c.dispoTrovata) {
        m_errore = !c.illeggibile.isEmpty() ? c.illeggibile
                                            : u"disposizione %1 inesistente"_s.arg(m_pezza.dispo.trimmed());
        return std::nullopt;
    }
    return punti(ScalaPunti::Visita, c.codiceNorma, false);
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
    m_sceltaFallita = false;
    m_motivoSceltaFallita.clear();
    const Amount progressivo = Amount::fromDouble(regional::leadingNumber(m_pezza.progressivo)).value_or(Amount());
    if (progressivoDiScarto(progressivo))
        return Amount(9);

    auto mostraErrore = [this](const QString &descrizione) {
        avvisa(u"Si è verificato un errore durante il calcolo della scelta. ("_s + descrizione + u")"_s, Icon::Warning,
               u"Errore"_s);
        m_sceltaFallita = true;
        m_motivoSceltaFallita = descrizione;
        return Amount();
    };
    const Contesto c = caricaContesto();
    if (!c.illeggibile.isEmpty()) {
        m_errore = c.illeggibile;
        return mostraErrore(c.illeggibile);
    }
    if (!c.dispoTrovata)
        return mostraErrore(u"disposizione %1 inesistente"_s.arg(m_pezza.dispo.trimmed()));
    if (!c.norma) {
        avvisaNormaMancante();
        m_sceltaFallita = true;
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
    if (!valori) {
        m_sceltaFallita = true;
        return {};
    }
    const RisultatoScelta r = calcolaSceltaDaNorma(SceltaStazione, *valori, *c.norma, fonte);
    m_errore.clear();
    if (!r.riuscito())
        return mostraErrore(r.errore);
    return Amount(r.scelta);
}

Amount ValutazioneStazione::CalcolaBonificoRigaDifetto(int indice)
{
    m_bonificoRigaFallito = true;
    m_bonificoRigaIlleggibile = false;
    const Contesto c = caricaContesto();
    if (letturaFallita(c, u"del bonifico"_s)) {
        m_bonificoRigaIlleggibile = true;
        return {};
    }
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    m_bonificoRigaFallito = false;
    if (indice < 0 || indice >= m_pezza.listaDifetti.size())
        return {};
    // A row whose size was not given allows nothing.
    if (!misureDate({m_pezza.listaDifetti.at(indice)}, *c.norma)) {
        m_bonificoRigaFallito = true;
        return {};
    }
    return calcolaBonificoRiga(m_pezza.listaDifetti.at(indice), *c.norma, m_pezza.misure);
}

Amount ValutazioneStazione::BonificoRigaDifetto(int indice)
{
    return bonificoInColonna(CalcolaBonificoRigaDifetto(indice));
}

Amount ValutazioneStazione::RicalcolaBonifico()
{
    m_errore.clear();
    // The allowance covers both faces, whatever face the station shows.
    m_pezza.contaDifePR = Amount();
    const QStringList listaPrima = m_pezza.listaDifetti;
    const std::optional<QStringList> tutte = carica(FacciaDifetti::Tutte);
    if (!tutte) {
        m_errore = u"lettura dei difetti della pezza non riuscita"_s;
        if (!m_mantieniScelta)
            msgBox(u"Si è verificato un errore durante il calcolo del bonifico. ("_s + m_errore + u")"_s, Buttons::Ok,
                   Icon::Warning, u"Errore"_s);
        return {};
    }
    m_pezza.listaDifetti = *tutte;
    const Contesto c = caricaContesto();
    m_contestoInCorso = c;
    const auto fine = qScopeGuard([this] { m_contestoInCorso.reset(); });
    if (letturaFallita(c, u"del bonifico"_s))
        return {};
    if (!c.norma) {
        // In a save, gone since the end of the piece read it: the save
        // stops, rather than store the piece without a grade.
        if (m_mantieniScelta)
            m_errore = kNormaMancante;
        else
            avvisaNormaMancante();
        return {};
    }
    const CriteriNorma &norma = *c.norma;
    const std::optional<PezzaBonifico> valori = valoriBonifico();
    if (!valori)
        return {};
    if (!misureDate(m_pezza.listaDifetti, norma))
        return {};

    const Amount totale = totaleBonifico(m_pezza.listaDifetti, norma, m_pezza.misure, *valori, true,
                                         &m_pezza.contaDifePR);

    // The piece's points, by the allowance criterion: read before anything
    // is written, so that a score that cannot be had leaves the piece as it
    // was, not an allowance beside the grade and points of before.
    const QString &criterio = norma.critBon;
    std::optional<ScalaPunti> scala;
    if (criterio == u"5"_s || criterio == u"6"_s)
        scala = ScalaPunti::Visita;
    else if (criterio == u"3"_s || criterio == u"2"_s)
        scala = ScalaPunti::VisitaG4;
    std::optional<int> puntiPezza;
    if (scala) {
        puntiPezza = punti(*scala, c.codiceNorma, false);
        if (!puntiPezza)
            return {}; // passed on: errore() tells why
    }
    const DbValue bonificoPrima = m_pezza.bonifico;
    const QString puntiPrima = m_pezza.punti;
    m_pezza.bonifico = bonificoEntroMetri(totale, valoreScelta(m_pezza.mtLordi).value_or(Amount()));
    if (puntiPezza)
        m_pezza.punti = QString::number(*puntiPezza);

    // The grade: the operator may keep one typed that differs from it.
    const int calcolata = int(CalcolaScelta().toInteger());
    if (m_errore.isEmpty() && m_sceltaFallita)
        m_errore = m_motivoSceltaFallita.isEmpty() ? u"scelta non calcolata"_s : m_motivoSceltaFallita;
    if (!m_errore.isEmpty()) {
        // Its 0 is no grade (the failure is said): the piece stays as it
        // was, and a save stops rather than store grade 0 beside a new
        // allowance.
        m_pezza.bonifico = bonificoPrima;
        m_pezza.punti = puntiPrima;
        m_pezza.listaDifetti = listaPrima;
        return {};
    }
    bool scrivi = true;
    if (regional::leadingNumber(m_pezza.scelta) != calcolata
        && valoreScelta(m_pezza.sceltaRecord).value_or(Amount()) > Amount() && m_pezza.sceltaModificabile
        && !m_pezza.pesoNetto.trimmed().isEmpty()) {
        const bool mantieni = m_mantieniScelta ? *m_mantieniScelta : mantieniSceltaIndicata();
        scrivi = !mantieni;
    }
    if (scrivi) {
        m_pezza.sceltaRecord = Amount(calcolata);
        m_pezza.sceltaNorma = notazioneScelta(QString::number(calcolata), norma);
    }

    // The face shown again; read no more, the list keeps both faces.
    if (const auto faccia = carica(m_pezza.retro ? FacciaDifetti::Retro : FacciaDifetti::Fronte))
        m_pezza.listaDifetti = *faccia;
    return {};
}

Amount ValutazioneStazione::controllaBonifico()
{
    const Contesto c = caricaContesto();
    if (letturaFallita(c, u"del bonifico"_s))
        return {};
    if (!c.norma) {
        avvisaNormaMancante();
        return {};
    }
    const std::optional<PezzaBonifico> valori = valoriBonifico();
    if (!valori || !misureDate(m_pezza.listaDifetti, *c.norma))
        return {};
    return totaleBonifico(m_pezza.listaDifetti, *c.norma, m_pezza.misure, *valori, false);
}

bool mantieniSceltaIndicata()
{
    return Domanda3(u"La scelta indicata è diversa da quella calcolata. Vuoi mantenere la scelta attuale?"_s,
                    u"SI"_s, u"NO"_s, QString())
           == 0;
}

} // namespace tz
