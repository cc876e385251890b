#include "strumentimanutenzione.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/versionepezza.h"
#include "pieces/strumentimodifica.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A whole number typed in a box named by its caption; the message otherwise.
std::optional<int64_t> intero(const QString &testo, const QString &didascalia, QString *errore)
{
    const std::optional<Amount> n = regional::readTypedAmount(testo);
    if (!n || n->fractionDigits4() != 0) {
        *errore = regional::typedNumberRefused(didascalia);
        return std::nullopt;
    }
    return n->wholePart();
}

// A bound or a start typed: empty or no number counts as 0, a number with
// decimals is refused.
std::optional<int64_t> interoOZero(const QString &testo, const QString &didascalia, QString *errore)
{
    if (!regional::readTypedAmount(testo))
        return 0;
    return intero(testo, didascalia, errore);
}

// The refusal of a piece another workstation stored since the listing:
// which piece, and what changed in the columns the listing shows, by their
// captions there.
QString pezzaCambiata(Transaction &t, const PezzaManutenzione &p, NonEseguito cosa)
{
    const QHash<QString, DbValue> letta{{u"KQ02_SCELTA"_s, p.scelta},         {u"KQ02_MT_LORDI"_s, p.mtLordi},
                                        {u"KQ02_BONIFICO"_s, p.bonifico},     {u"KQ02_BAGNO"_s, p.bagno},
                                        {u"KQ02_NUMPEZCLI"_s, p.pezzaCliente}, {u"KQ02_RP1"_s, p.matricola}};
    static const QHash<QString, QString> didascalie{
        {u"KQ02_SCELTA"_s, u"Scelta"_s},         {u"KQ02_MT_LORDI"_s, u"MtLordi"_s},
        {u"KQ02_BONIFICO"_s, u"Bonifico"_s},     {u"KQ02_BAGNO"_s, u"bagno"_s},
        {u"KQ02_NUMPEZCLI"_s, u"PezzaCliente"_s}, {u"KQ02_RP1"_s, u"Matricola_ElementsCode"_s}};
    const QString codice = testoComeSalvato(p.dispo);
    const Amount prog = NullInValuta(p.prog);
    return messaggioPezzaCambiata(codice, prog, cosa) + u"\n\n"_s
           + differenzePezza(letta, rigaPezzaRegistrata(t, codice, prog), didascalie);
}

int larghezzaMatricola()
{
    const TableDef *t = SchemaRegistry::instance().table(u"KQ02_PEZZE"_s);
    const ColumnDef *c = t ? t->column(u"KQ02_RP1"_s) : nullptr;
    return c ? c->width : 0;
}

} // namespace

ManutenzioneMassiva::ManutenzioneMassiva(QString connessione, QString dispo)
    : m_conn(std::move(connessione)), m_dispo(trimBlanks(dispo)), m_chiave(codiceDellaChiave(dispo))
{
}

QString ManutenzioneMassiva::prefissoPredefinito(QDate oggi)
{
    return u"01"_s + QString::number(oggi.year() % 100).rightJustified(2, u'0');
}

std::optional<QString> ManutenzioneMassiva::matricola(const QString &prefisso, int64_t contatore, int lunghezza,
                                                      const QString &suffisso)
{
    if (contatore < 0)
        return std::nullopt;
    const QString cifre = QString::number(contatore);
    if (cifre.size() > lunghezza)
        return std::nullopt;
    return trimBlanks(prefisso) + cifre.rightJustified(lunghezza, u'0') + trimBlanks(suffisso);
}

bool ManutenzioneMassiva::anteprima(const QString &daPezza, const QString &aPezza)
{
    QString errore;
    const std::optional<int64_t> da = interoOZero(daPezza, u"da pezza n."_s, &errore);
    const std::optional<int64_t> a = da ? interoOZero(aPezza, u"a pezza n."_s, &errore) : std::nullopt;
    if (!da || !a) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    m_da = daPezza;
    m_a = aPezza;
    Query q(m_conn);
    // The code and the code with the one blank after it an importer leaves:
    // two values of the column itself, so its index serves. Of a work order
    // kept under both spellings, two work orders, its own pieces only: the
    // other's would take serials of a work order not theirs.
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BAGNO, KQ02_NUMPEZCLI, KQ02_RP1, "
                "KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA, "_s + colonnaVersionePezza()
                    + u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" AND KQ02_COD_PROG BETWEEN ? AND ? ORDER BY KQ02_COD_PROG"_s,
                codiceComeSalvato(m_chiave) + parametriSpellingDellaDispo(m_chiave)
                    + Params{Amount(static_cast<long long>(*da)), Amount(static_cast<long long>(*a))})) {
        erroreDb(u"Lettura delle pezze della disposizione %1 non riuscita."_s.arg(m_dispo), q.lastError());
        return false;
    }
    m_pezze.clear();
    while (q.next())
        m_pezze.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                        q.value(8), q.value(9)});
    return true;
}

QString ManutenzioneMassiva::didascalia() const
{
    return QString::number(m_pezze.size());
}

bool ManutenzioneMassiva::assegnaMatricole(const QString &prefisso, const QString &contaDa, const QString &lunghezza,
                                           const QString &suffisso)
{
    if (!anteprima(m_da.isEmpty() ? u"1"_s : m_da, m_a.isEmpty() ? u"9999"_s : m_a))
        return false;
    QString errore;
    const std::optional<int64_t> inizio = interoOZero(contaDa, u"Conta da"_s, &errore);
    const std::optional<int64_t> cifre = inizio ? intero(lunghezza, u"Lunghezza"_s, &errore) : std::nullopt;
    if (!inizio || !cifre) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    // Every serial is made, and checked, before the question.
    QStringList matricole;
    const int larghezza = larghezzaMatricola();
    for (int n = 0; n < m_pezze.size(); ++n) {
        const std::optional<QString> m =
            *cifre > 0 && *cifre <= 50 ? matricola(prefisso, *inizio + n, int(*cifre), suffisso) : std::nullopt;
        if (!m) {
            msgBox(u"Il numero %1 non sta in %2 cifre: matricole non assegnate"_s.arg(*inizio + n).arg(*cifre),
                   Buttons::Ok, Icon::Warning);
            return false;
        }
        if (larghezza > 0 && m->size() > larghezza) {
            msgBox(u"La matricola %1 supera i %2 caratteri: matricole non assegnate"_s.arg(*m).arg(larghezza),
                   Buttons::Ok, Icon::Warning);
            return false;
        }
        matricole << *m;
    }
    if (msgBox(u"Conferma esecuzione manutenzione massiva ?"_s, Buttons::YesNo, Icon::None, u"Esegue"_s) !=
        Answer::Yes)
        return false;
    {
        Transaction t(m_conn);
        QString passo;
        for (int n = 0; n < m_pezze.size() && t.ok(); ++n) {
            passo = NullInTesto(m_pezze[n].prog);
            // The piece listed, by its place and, when it has one, its
            // global number: another piece put at its progressive since
            // (renumbered, moved in) is not the one the serial was shown for.
            QString dove = u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
            Params chiave{m_pezze[n].dispo, m_pezze[n].prog};
            if (NullInValuta(m_pezze[n].numero) > Amount()) {
                dove += u" AND KQ02_NUM_PEZZA = ?"_s;
                chiave << m_pezze[n].numero;
            }
            // The piece as listed: a station's save, a packing list or an
            // invoice since would have its serial (a field they fill too)
            // written over unseen.
            const PezzaManutenzione &p = m_pezze[n];
            const QString codice = testoComeSalvato(p.dispo);
            const VersioneRegistrata v = controllaVersionePezza(t, codice, NullInValuta(p.prog), NullInValuta(p.numero),
                                                                versionePezza(p.versione));
            if (v.stato == StatoVersionePezza::Cambiata) {
                const QString testo = pezzaCambiata(t, p, NonEseguito::Modifiche) + u"\nNessuna matricola assegnata."_s;
                t.rollback();
                msgBox(testo, Buttons::Ok, Icon::Warning);
                anteprima(m_da, m_a);
                return false;
            }
            const std::optional<Query> q = v.stato == StatoVersionePezza::Errore
                                               ? std::nullopt
                                               : t.select(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = ? WHERE "_s + dove,
                                                          Params{matricole[n]} + chiave);
            // A piece deleted, moved or replaced by another workstation since
            // the listing: numbering the others around it would leave a gap
            // the displays do not show, so the run writes nothing.
            if (q && q->rowsAffected() == 0) {
                t.rollback();
                msgBox(u"La pezza %1 non esiste più: nessuna matricola assegnata"_s.arg(passo), Buttons::Ok,
                       Icon::Warning);
                anteprima(m_da, m_a);
                return false;
            }
        }
        const bool ok = t.ok();
        const QString err = t.lastError();
        if (!ok || !t.commit()) {
            t.rollback();
            erroreDb(u"Assegnazione delle matricole non riuscita sulla pezza %1; nessuna matricola assegnata."_s.arg(passo),
                     ok ? t.lastError() : err);
            return false;
        }
    }
    // An empty listing is still asked about; it writes nothing and leaves the displays as they were.
    if (!matricole.isEmpty()) {
        m_ultimoNumero = QString::number(*inizio + m_pezze.size() - 1);
        m_ultimaMatricola = matricole.last();
    }
    anteprima(m_da, m_a);
    return true;
}

bool ManutenzioneMassiva::cambiaBagno(int riga, const QString &bagno)
{
    if (riga < 0 || riga >= m_pezze.size())
        return false;
    QString errore;
    const std::optional<DbValue> v = valoreCampo(campiModificaBagno().first(), bagno, &errore);
    if (!v) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    const DbValue prog = m_pezze[riga].prog;
    const QString dispo = testoComeSalvato(m_pezze[riga].dispo);
    const Amount progressivo = NullInValuta(prog);
    Transaction t(m_conn);
    // The piece as listed, or another workstation's save since then (a
    // station, the office piece form) would be written over unseen.
    const VersioneRegistrata stato = controllaVersionePezza(t, dispo, progressivo, NullInValuta(m_pezze[riga].numero),
                                                            versionePezza(m_pezze[riga].versione));
    if (stato.stato == StatoVersionePezza::Cambiata || stato.stato == StatoVersionePezza::Assente) {
        // The form keeps the lot typed on its row: stored again, it is written.
        const QString testo = stato.stato == StatoVersionePezza::Cambiata
                                  ? pezzaCambiata(t, m_pezze[riga], NonEseguito::ModificheRiportate)
                                  : u"La pezza %1 non esiste più"_s.arg(NullInTesto(prog));
        t.rollback();
        msgBox(testo, Buttons::Ok, Icon::Warning);
        anteprima(m_da, m_a);
        return false;
    }
    std::optional<Query> q = stato.stato == StatoVersionePezza::Attuale
                                 ? t.select(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = ? WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                            "AND KQ02_COD_PROG = ?"_s,
                                            {*v, m_pezze[riga].dispo, prog})
                                 : std::nullopt;
    const int righe = q ? q->rowsAffected() : 0;
    const std::optional<int64_t> versione = q && righe > 0 ? versioneScritta(t, dispo, progressivo) : std::nullopt;
    if (!q || (righe > 0 && !versione) || !t.commit()) {
        t.rollback();
        erroreDb(u"Cambio bagno della pezza %1 non riuscito."_s.arg(NullInTesto(prog)), t.lastError());
        return false;
    }
    if (righe == 0) { // held locked since the check: not expected, still said
        msgBox(u"La pezza %1 non esiste più"_s.arg(NullInTesto(prog)), Buttons::Ok, Icon::Warning);
        anteprima(m_da, m_a);
        return false;
    }
    m_pezze[riga].bagno = *v;
    m_pezze[riga].versione = DbValue(static_cast<long long>(*versione));
    return true;
}

} // namespace tz
