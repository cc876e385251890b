/*
 * Works out which state columns of a KQ01_SCHEDE row to write, and with what values, for a
 * lifecycle step or a form save. valoriTransizione and valoriStatoSalvataggio only build column
 * lists from the values the row held before; applicaTransizione alone touches the database,
 * reading the row, building the list and updating it inside the caller's transaction. Both
 * builders ask dataVuota whether a visit date is missing, so one rule decides when it is filled.
 */
#include "statodispo.h"

#include "core/convert.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kSdStato = u"KQ01_STATO"_s;
const QString kSdVisitata = u"KQ01_D_VISITATA"_s;
const QString kSdEvasa = u"KQ01_D_EVASA"_s;

QDateTime sdGiornoSolo(QDate d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

QDateTime adessoAlSecondo()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

QDateTime prossimoSalva(const DbValue &attuale)
{
    const QDateTime adesso = adessoAlSecondo();
    if (attuale.isNull())
        return adesso;
    const QDateTime prima = NullInData(attuale);
    // Two writes within one second still get different values: with 10:00:05 stored and the clock
    // at 10:00:05, the result is 10:00:06. A clock running behind gives the same step: 10:00:09
    // stored yields 10:00:10. A stored value that does not convert to a valid date counts as none.
    return prima.isValid() && adesso <= prima ? prima.addSecs(1) : adesso;
}

QString letteraStato(const DbValue &stato)
{
    return NullInTesto(stato).trimmed().toUpper();
}

CaselleStato caselleDaStato(const QString &stato)
{
    const QString s = stato.trimmed().toUpper();
    if (s == statodispo::Evasa)
        return {true, true, false};
    if (s == statodispo::Visitata)
        return {false, true, false};
    if (s == statodispo::Fatturata)
        return {true, true, true};
    return {};
}

QString testoStatoVisita(const CaselleStato &c)
{
    return c.evasa || c.visitata || c.fatturata ? u"VISITATA"_s : u"NON VISITATA"_s;
}

bool dataVuota(const DbValue &v)
{
    if (v.isNull())
        return true;
    if (v.isText() && v.text().trimmed().isEmpty())
        return true;
    const QDateTime d = NullInData(v);
    // Only the day is compared, so 2001-01-01 at any hour is empty and 2001-01-02 is the first
    // date that counts.
    return !d.isValid() || d.date() <= QDate(2001, 1, 1);
}

bool chiusuraSegnalata(const DbValue &dataEva)
{
    return !dataVuota(dataEva);
}

RecordValues valoriTransizione(Transizione t, const RigaStato &riga, QDate giorno, bool evasaSpuntata)
{
    const DbValue data = sdGiornoSolo(giorno);
    const bool visitaVuota = dataVuota(riga.dataVisitata);
    RecordValues v;
    switch (t) {
    case Transizione::ChiusuraStazione:
        v = {{kSdStato, statodispo::Visitata}, {kSdVisitata, data}};
        break;
    case Transizione::DataVisitata:
        v = {{kSdVisitata, data}, {kSdStato, evasaSpuntata ? statodispo::Evasa : statodispo::Visitata}};
        break;
    case Transizione::DataEvasa:
    case Transizione::EvasioneMassiva:
    case Transizione::ChiusuraEvasa:
    case Transizione::PackingListDefinitivo:
        v = {{kSdEvasa, data}, {kSdStato, statodispo::Evasa}};
        // An inspection that ended earlier keeps its day: visited on 3 March and dispatched on 5
        // March, the row gets only the dispatch date and the state.
        if (visitaVuota)
            v.append({kSdVisitata, data});
        break;
    case Transizione::ResoCompleto:
    case Transizione::PackingListApertaPerDispo:
        v = {{kSdStato, statodispo::Evasa}, {kSdVisitata, data}, {kSdEvasa, data}};
        break;
    case Transizione::PackingListEliminato:
        v = {{kSdStato, statodispo::Visitata}};
        break;
    case Transizione::SegnalaChiusura:
        v = {{u"KQ01_FLAG5"_s, u"V"_s}, {u"KQ01_Dataeva"_s, data}};
        break;
    case Transizione::SegnalaSoloFlag:
        // chiusuraSegnalata looks at the date alone, so this mark does not change its answer.
        v = {{u"KQ01_FLAG5"_s, u"V"_s}};
        break;
    case Transizione::DesegnalaChiusura:
        v = {{u"KQ01_FLAG5"_s, u""_s}, {u"KQ01_Dataeva"_s, DbValue()}};
        break;
    case Transizione::InviaMagazzino:
        v = {{u"KQ01_STAMP"_s, u"I"_s}};
        break;
    case Transizione::Stampata:
        v = {{u"KQ01_STAMP"_s, u"S"_s},
             {u"KQ01_SALVA"_s, prossimoSalva(riga.salva)}};
        break;
    }
    return v;
}

bool applicaTransizione(Transaction &tx, const QString &numero, Transizione t, QDate giorno, bool evasaSpuntata,
                        QString *errore, RecordValues *scritti)
{
    auto q = tx.select(u"SELECT KQ01_STATO, KQ01_D_VISITATA, KQ01_SALVA FROM KQ01_SCHEDE "
                       "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                       {numero});
    if (!q) {
        if (errore)
            *errore = tx.lastError();
        return false;
    }
    if (!q->next()) {
        if (errore)
            *errore = u"KQ01_SCHEDE: la disposizione "_s + numero + u" non esiste"_s;
        return false;
    }
    // dataEvasa stays at its Null default, since valoriTransizione never reads it.
    const RigaStato riga{q->value(0), q->value(1), q->value(2)};
    const RecordValues valori = valoriTransizione(t, riga, giorno, evasaSpuntata);
    const RecordResult r = RecordWriter(u"KQ01_SCHEDE"_s).update(tx, valori, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    if (!r.ok && errore)
        *errore = r.error;
    // On failure the caller's list is left as it was.
    if (r.ok && scritti)
        *scritti = valori;
    return r.ok;
}

RecordValues valoriStatoSalvataggio(const CaselleStato &c, const RigaStato &riga, QDate oggi, bool perDuplicazione,
                                    bool nuova)
{
    const DbValue data = sdGiornoSolo(oggi);
    // Evasa must be tested first: a loaded "F" ticks all three boxes, and testing Visitata earlier
    // would turn an invoiced order back to "C".
    if (c.evasa) {
        if (perDuplicazione)
            return {{kSdStato, statodispo::Evasa}};
        if (nuova) {
            RecordValues v{{kSdStato, statodispo::Evasa}, {kSdEvasa, data}};
            if (dataVuota(riga.dataVisitata))
                v.append({kSdVisitata, data});
            return v;
        }
        // An empty list means the save touches no state column, so the stored dispatch date stays.
        if (riga.stato.isNull() || letteraStato(riga.stato) == statodispo::Evasa)
            return {};
        // An invoiced order was dispatched before: the box is ticked by its
        // load, and each save would move its dispatch to today.
        if (letteraStato(riga.stato) == statodispo::Fatturata && !dataVuota(riga.dataEvasa))
            return {};
        // The state is deliberately absent from this list: a stored "C" saved with Evasa ticked
        // gets today's dispatch date and remains "C".
        RecordValues v{{kSdEvasa, data}};
        if (dataVuota(riga.dataVisitata))
            v.append({kSdVisitata, data});
        return v;
    }
    if (c.visitata)
        return {{kSdStato, statodispo::Visitata}};
    if (c.fatturata)
        return {{kSdStato, statodispo::Fatturata}};
    return {{kSdStato, statodispo::Aperta}};
}

} // namespace tz
