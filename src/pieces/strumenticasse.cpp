#include "strumenticasse.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The trimmed value, then blanks up to the width (a longer value takes the room it needs).
QString colonna(const QString &v, int larghezza)
{
    return trimBlanks(v).leftJustified(larghezza, u' ');
}

} // namespace

AssegnazioneCasse::AssegnazioneCasse(QString connessione) : m_conn(std::move(connessione)) {}

bool AssegnazioneCasse::caricaL(const QString &idPackingList, QString *errore)
{
    m_righe.clear();
    m_id = trimBlanks(idPackingList);
    // Pieces on no list carry 0: an id that is no whole number above 0
    // names no list, and must not bring them in for their crates to be
    // cleared by the confirmation.
    const std::optional<Amount> id = regional::readTypedAmount(m_id);
    if (!id || *id <= Amount(0) || id->fractionDigits4() != 0)
        return false;
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_NUM_PEZZA, "_s
                    + colonnaVersionePezza()
                    + u" FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                {*id})) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    while (q.next())
        // The work order as the piece stores it (an importer may leave a
        // blank after it): the key the confirmation writes by. The row shows it trimmed.
        m_righe.append({testoComeSalvato(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)), {},
                        NullInValuta(q.value(3)), versionePezza(q.value(4))});
    return !m_righe.isEmpty();
}

QStringList AssegnazioneCasse::righe() const
{
    QStringList r;
    for (const Riga &x : m_righe) {
        const QString base = colonna(x.dispo, 12) + colonna(x.prog, 7) + colonna(x.pezzaCliente, 30);
        r << (x.assegnata ? base.left(40).leftJustified(40, u' ') + x.cassa : base);
    }
    return r;
}

void AssegnazioneCasse::seleziona(int riga, bool si)
{
    if (riga >= 0 && riga < m_righe.size())
        m_righe[riga].selezionata = si;
}

bool AssegnazioneCasse::assegna(const QString &cassa)
{
    // The piece's own rule for the column (its width).
    const RecordCampi r = recordPezzaDaCampi({{u"KQ02_CASSA"_s, trimBlanks(cassa)}},
                                             [](const QString &) { return u"Cassa"_s; });
    if (!r.ok()) {
        msgBox(r.rifiuto, Buttons::Ok, Icon::Warning);
        return false;
    }
    for (Riga &x : m_righe)
        if (x.selezionata) {
            x.cassa = cassa;
            x.assegnata = true;
            x.selezionata = false;
        }
    return true;
}

int AssegnazioneCasse::conferma(QStringList *saltate)
{
    Transaction t(m_conn);
    int scritte = 0;
    QString pezza;
    QString cambiata; // the refusal, said once the transaction is over
    QStringList fuori;
    for (Riga &x : m_righe) {
        pezza = trimBlanks(x.dispo) + u'/' + x.prog;
        // A row given no crate clears the piece's crate to the empty text.
        const QString cassa = trimBlanks(x.cassa);
        // The piece of the row by its place and, when it has one, its global
        // number: another piece renumbered into the place since the load
        // would take the crate chosen for the one the row showed.
        QString dove = u"KQ02_NUM_PACKL_KQ04 = ? AND KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
        Params chiave{NullInValuta(DbValue(m_id)), x.dispo, NullInValuta(DbValue(x.prog))};
        if (x.numero > Amount()) {
            dove += u" AND KQ02_NUM_PEZZA = ?"_s;
            chiave << x.numero;
        }
        // Written only over the piece as loaded: another workstation's save
        // of it since (its crate among the rest) is not overwritten unseen.
        const std::optional<Query> q =
            t.select(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = ? WHERE "_s + dove + u" AND COALESCE("_s
                         + colonnaVersionePezza() + u", 0) = ?"_s,
                     Params{cassa.isEmpty() ? u""_s : cassa} + chiave + Params{DbValue(static_cast<long long>(x.versione))});
        if (!q)
            break;
        if (q->rowsAffected() > 0) {
            ++scritte;
            continue;
        }
        std::optional<Query> ora =
            t.select(u"SELECT KQ02_CASSA, "_s + colonnaVersionePezza() + u" FROM KQ02_PEZZE WHERE "_s + dove, chiave);
        if (!ora)
            break;
        if (!ora->next()) {
            fuori << pezza; // no longer on the list: passed over
            continue;
        }
        // Still on the list, stored since: the crates typed stay, and the
        // next confirmation writes over the piece as it is now stored.
        x.versione = versionePezza(ora->value(1));
        cambiata = messaggioPezzaCambiata(x.dispo, NullInValuta(DbValue(x.prog)), NonEseguito::ModificheRiportate)
                   + u"\nLa pezza ha ora la cassa \""_s + trimBlanks(NullInTesto(ora->value(0)))
                   + u"\". Nessuna cassa scritta."_s;
        t.rollback();
        break;
    }
    if (!cambiata.isEmpty()) {
        msgBox(cambiata, Buttons::Ok, Icon::Warning);
        return -1;
    }
    const bool ok = t.ok();
    const QString err = t.lastError();
    if (!ok || !t.commit()) {
        t.rollback();
        erroreDb(u"Assegnazione delle casse non riuscita sulla pezza %1; nessuna cassa scritta."_s.arg(pezza),
                 ok ? t.lastError() : err);
        return -1;
    }
    if (saltate)
        *saltate << fuori;
    return scritte;
}

} // namespace tz
