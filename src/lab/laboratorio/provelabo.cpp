#include "provelabo.h"

#include "lab/lavorazioni/catalogo.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

void proveLaboErrore(const QString &testo, const QString &errore)
{
    msgBox(testo + u" ("_s + errore + u")"_s, Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
}

std::optional<int> proveLaboProssima(Transaction &tx, const QString &ordine)
{
    const std::optional<int64_t> n =
        tx.nextNumber(u"KQ34_TESTLABO"_s, u"KQ34_PROG"_s, u"KQ34_COD_NUMERO_KQ33 = ?"_s, {DbValue(ordine)});
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

} // namespace

ProveLabo::ProveLabo(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<int> ProveLabo::nuovaProva(const QString &ordine)
{
    Transaction tx(m_conn);
    const std::optional<int> prog = proveLaboProssima(tx, ordine);
    if (prog)
        tx.exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_STATO) VALUES (?, ?, ?)"_s,
                {DbValue(ordine), DbValue(*prog), DbValue(QString::fromUtf16(StatoDaVerificare))});
    if (!prog || !tx.commit()) {
        proveLaboErrore(u"La prova non è stata aggiunta"_s, tx.lastError());
        return std::nullopt;
    }
    return prog;
}

std::optional<int> ProveLabo::sceltaTest(const QString &ordine, int prog, const QString &codice, int *ultimo)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    Transaction tx(m_conn);
    std::optional<Query> g = tx.select(
        u"SELECT KQ14_PREZZO, KQ14_KIT FROM KQ14_LAVORAZIONI WHERE KQ14_GRPLAV = 'G' AND KQ14_CODLAV = ?"_s,
        {DbValue(c)});
    DbValue prezzo;
    QString kit;
    if (g && g->next()) {
        prezzo = g->value(0);
        kit = NullInTesto(g->value(1));
    }
    tx.exec(u"UPDATE KQ34_TESTLABO SET KQ34_TEST = ?, KQ34_STATO = ?, KQ34_PREZZO = ? "
            "WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ?"_s,
            {DbValue(c), DbValue(QString::fromUtf16(StatoDaEseguire)), prezzo, DbValue(ordine), DbValue(prog)});
    int mostrato = prog;
    const QStringList membri = kit.trimmed().isEmpty() ? QStringList() : caricaKit(kit);
    for (const QString &m : membri) {
        const std::optional<int> p = proveLaboProssima(tx, ordine);
        if (!p)
            break;
        tx.exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_TEST, KQ34_PROG, KQ34_PREZZO, KQ34_STATO) "
                "VALUES (?, ?, ?, ?, ?)"_s,
                {DbValue(ordine), DbValue(m), DbValue(*p), DbValue(Amount()),
                 DbValue(QString::fromUtf16(StatoDaEseguire))});
        mostrato = *p;
    }
    if (!g || !tx.commit()) {
        proveLaboErrore(u"La prova non è stata registrata"_s, tx.lastError());
        return std::nullopt;
    }
    if (ultimo)
        *ultimo = mostrato;
    if (!membri.isEmpty())
        msgBox(u"Sono stati aggiunti tutti gli elementi del kit"_s, Buttons::Ok, Icon::Information, u"TarnoZT"_s);
    return int(membri.size());
}

} // namespace tz::lab
