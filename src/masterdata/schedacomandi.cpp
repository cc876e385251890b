// The record form's commands beside its look-up and save: "&Elimina" and
// what may refuse it, the listing of "&Stampa", and what entering and leaving a data field does to its text
// (the colour folder numbered per customer, the decimal comma, the empty
// weight made 0).
#include "schedaanagrafica.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "reports/defects/riep1_tabelladifetti.h"

namespace tz::masterdata {

using namespace Qt::StringLiterals;

void SchedaAnagrafica::elimina()
{
    using D = ProfiloScheda::DomandaElimina;
    const QString codice = (unSoloCodice() || m_p.domandaElimina == D::ConSecondoCodice ? codice2 : codice1).trimmed();
    const bool chiede =
        m_p.domandaElimina == D::Sempre || (m_p.domandaElimina == D::ConRecord ? m_mostrato : !codice.isEmpty());
    bool eliminato = false;
    if (chiede && askYesNo(u"Sei sicuro di voler eliminare questa voce ?"_s, u"Elimina"_s)) {
        eliminato = true;
        // A new code not stored yet has no row to delete.
        if (m_mostrato && !m_nuova) {
            Params chiave;
            QString where;
            condizioneMostrata(&where, &chiave);
            Transaction tx(m_conn);
            // The record as it was looked up goes: one another workstation
            // saved otherwise since stays, the user told what it holds now.
            const std::optional<QStringList> cambiati = cambiatiAltrove(tx);
            // What still names the record is counted as the delete runs, a
            // row another workstation stored since the question included; a
            // count that cannot be read deletes nothing.
            QStringList usata;
            bool letto = cambiati.has_value();
            for (const UsoScheda &u : m_p.usi) {
                if (!letto || !cambiati->isEmpty())
                    break;
                const auto [condizioneUso, valoriUso] = u.condizione(Database::dialect(m_conn), m_k1, m_k2);
                const std::optional<DbValue> n =
                    (!u.blocca || tx.lockTable(u.tabella))
                        ? tx.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(u.tabella, condizioneUso), valoriUso)
                        : std::nullopt;
                if (!n) {
                    letto = false;
                    break;
                }
                if (NullInValuta(*n) > Amount())
                    usata << u"%1: %2"_s.arg(u.descrizione, NullInTesto(*n));
            }
            if (letto && !cambiati->isEmpty()) {
                tx.rollback();
                eliminato = false;
                msgBox(u"La voce %1 è stata modificata da un'altra postazione dopo essere stata richiamata (%2): "
                       "nulla è stato eliminato."_s.arg(voce(), cambiati->join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"Elimina"_s);
            } else if (letto && !usata.isEmpty()) {
                tx.rollback();
                eliminato = false;
                msgBox(u"La voce %1 non è stata eliminata: è ancora usata (%2)."_s.arg(voce(), usata.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"Elimina"_s);
            } else {
                eliminato = letto && tx.exec(u"DELETE FROM %1 WHERE %2"_s.arg(m_p.tabella, where), chiave)
                            && tx.commit();
                if (!eliminato) {
                    const QString errore = tx.lastError();
                    tx.rollback();
                    erroreDb(u"Eliminazione da %1 non riuscita."_s.arg(m_p.tabella), errore);
                }
            }
        }
        if (eliminato)
            m_inserimento = false;
    }
    // A record left in the table leaves the screen all the same: its
    // typing is not dropped unasked.
    if (!eliminato && !lasciaRecord())
        return;
    pulisci();
}

bool SchedaAnagrafica::stampa(rpt::OutputSink &uscita)
{
    // A listing of the table ends on a clean form; asked first, a save
    // chosen is in the listing too.
    if (!m_p.stampaRecord && !lasciaRecord())
        return false;
    if (m_p.stampaPerPrimo) {
        const rpt::RunResult r = reports::runTabellaDifetti(uscita, m_conn, codice1);
        if (!r.ok) {
            msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical);
            return false;
        }
        pulisci();
        return true;
    }
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(m_p.stampaLayout);
    if (!report) {
        msgBox(u"Layout %1 non disponibile"_s.arg(m_p.stampaLayout), Buttons::Ok, Icon::Information);
        return false;
    }
    report->dataControl.connectionString = m_conn;
    report->dataControl.source = m_p.stampaQuery;
    if (m_p.stampaRecord) {
        // The sheet as stored: a pair not stored prints an empty sheet. Of
        // a code kept under both spellings, the record shown.
        const auto n = regional::readTypedNumber(codice1);
        const QString c2 = codice2.trimmed();
        report->dataControl.params = {n ? DbValue(*n) : DbValue(), testoDigitato(c2), DbValue(c2 + u' '),
                                      testoDigitato(m_mostrato ? m_k2 : grafia(codice2))};
    }
    if (!m_p.stampaTitolo.isEmpty())
        report->setText(u"lbltitolo"_s, m_p.stampaTitolo);
    const rpt::RunResult r = report->run();
    if (!r.ok) {
        msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical);
        return false;
    }
    uscita.preview(report->document());
    if (!m_p.stampaRecord)
        pulisci();
    return true;
}

void SchedaAnagrafica::esceCampo(int k)
{
    if (!m_mostrato || k < 0 || k >= m_p.campi.size() || k >= valori.size())
        return;
    switch (m_p.campi[k].uscita) {
    case CampoScheda::Uscita::Nulla: break;
    case CampoScheda::Uscita::Virgola: valori[k].replace(u'.', u','); break;
    case CampoScheda::Uscita::VuotoZero:
        if (valori[k].trimmed().isEmpty())
            valori[k] = u"0"_s;
        break;
    }
}

namespace {

// A colour folder's number: its text right-aligned on ten characters, the
// leading zeros passed over, the digits that follow (0 for none).
qlonglong numeroCartella(const QString &testo)
{
    const QString t = (u"0000000000"_s + testo).right(10);
    qlonglong n = 0;
    int i = 0;
    while (i < t.size() && t[i] == u'0')
        ++i;
    while (i < t.size() && t[i].isDigit() && n < 1000000000000LL)
        n = n * 10 + t[i++].digitValue();
    return n;
}

} // namespace

std::optional<QString> SchedaAnagrafica::cartellaPresa(Transaction &tx) const
{
    int k = -1;
    for (int i = 0; i < m_p.campi.size(); ++i)
        if (!m_p.colonnaCartella.isEmpty() && m_p.campi[i].colonna == m_p.colonnaCartella)
            k = i;
    if (k < 0 || m_cartellaProposta.isEmpty() || valori.value(k).trimmed() != m_cartellaProposta
        || valori.value(k) == m_letti.value(k))
        return QString();
    const auto cliente = regional::readTypedNumber(m_k1);
    if (!cliente)
        return QString();
    if (!tx.lockTable(m_p.tabella))
        return std::nullopt;
    std::optional<Query> q =
        tx.select(u"SELECT %1, %2 FROM %3 WHERE %4 = ? AND %2 IS NOT NULL"_s.arg(m_p.colonna2, m_p.colonnaCartella,
                                                                                m_p.tabella, m_p.colonna1),
                  {DbValue(*cliente)});
    if (!q)
        return std::nullopt;
    const qlonglong proposta = m_cartellaProposta.toLongLong();
    while (q->next()) {
        const DbValue codice = q->value(0);
        // The record shown itself holds what it held when read.
        if ((codice.type() == DbValue::Type::Text ? codice.text() : NullInTesto(codice)) == m_k2)
            continue;
        if (numeroCartella(NullInTesto(q->value(1))) == proposta)
            return NullInTesto(codice);
    }
    return tx.ok() ? std::optional<QString>(QString()) : std::nullopt;
}

void SchedaAnagrafica::entraCampo(int k)
{
    // Asked in either mode: a number proposed while no record is shown is
    // only on screen, as "&Registra" there stores nothing.
    if (m_p.colonnaCartella.isEmpty() || k < 0 || k >= m_p.campi.size() || k >= valori.size()
        || m_p.campi[k].colonna != m_p.colonnaCartella || !valori[k].trimmed().isEmpty())
        return;
    m_focus = 2 + k;
    if (!askYesNo(u"Vuoi generare automaticamente la cartella colore?"_s))
        return;
    const auto cliente = regional::readTypedNumber(codice1);
    QString massimo;
    Query q(m_conn);
    if (cliente) {
        // Folders that cannot be read propose nothing: a number taken from
        // none would be stored beside a folder already in use.
        const auto illeggibili = [&] {
            erroreDb(u"Lettura delle cartelle colore del cliente %1 non riuscita."_s.arg(codice1.trimmed()),
                     q.lastError());
        };
        if (!q.exec(u"SELECT %1 FROM %2 WHERE %3 = ? AND %1 IS NOT NULL"_s.arg(m_p.colonnaCartella, m_p.tabella,
                                                                              m_p.colonna1),
                    {DbValue(*cliente)}))
            return illeggibili();
        // Compared right-aligned on ten characters.
        while (q.next()) {
            const QString t = (u"0000000000"_s + NullInTesto(q.value(0))).right(10);
            if (t > massimo)
                massimo = t;
        }
        // A failure met at a folder ends the walk as the last one does: the
        // highest is not known, and one after it may hold the number.
        if (letturaInterrotta(q))
            return illeggibili();
    }
    const qlonglong n = numeroCartella(massimo);
    valori[k] = QString::number(n == 0 ? 1 : n + 1);
    // Proposed, not taken: the save checks again that no other article
    // took it meanwhile.
    m_cartellaProposta = valori[k];
}

} // namespace tz::masterdata
