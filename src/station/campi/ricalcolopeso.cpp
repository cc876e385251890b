#include "ricalcolopeso.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"
#include "station/campitarno.h"
#include "station/pezzamostrata.h"

#include <QSet>
#include <tuple>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

bool ricalcoloMisura(const QString &h)
{
    return h == u"ALT" || h == u"RAP" || h == u"STF" || h == u"STS" || h == u"SPA";
}

DbValue ricalcoloImporto(const QString &testo)
{
    const auto a = regional::readTypedAmount(testo);
    return a ? DbValue(*a) : DbValue();
}

} // namespace

bool RicalcoloPeso::esegui()
{
    CampiTarno &campi = m_c.campi();
    // Under inspection the defect list holds defects not stored yet: the
    // reload from the database at the end would drop them, and the save
    // after it would store the piece without them.
    if (m_c.st.stato.visita) {
        msgBox(u"Pezza in visita: terminare la pezza prima di ricalcolare i metraggi."_s, Buttons::Ok,
               Icon::Warning);
        return false;
    }
    if (!askYesNo(u"Sei sicuro di voler ricalcolare i metraggi sulla base del pmq rilevato?"_s))
        return false;
    if (!askYesNo(u"Verranno ricalcolati il metraggio della pezza, i rapporti e le posizioni di tutti i difetti. "
                  u"Confermi?"_s))
        return false;
    const std::optional<QString> scritto = PromptService::current().input(u"Inserisci il peso al metro quadro reale."_s);
    const Amount reale = scritto ? regional::readTypedAmount(*scritto).value_or(Amount()).round(0) : Amount();
    const Amount calcolato = valoreDelCampo(campi, 16);
    const std::optional<Amount> rapporto =
        calcolato.isZero() ? std::nullopt : reale.dividedBy(calcolato);
    // A weight below 0 would turn the metres and every position negative.
    if (reale.isZero() || reale < Amount() || !rapporto || rapporto->isZero()) {
        msgBox(u"Il peso al metro quadro inserito non è valido"_s);
        return false;
    }
    const Amount r = *rapporto;
    // The ratio keeps four decimals; each length divided by it is rounded once.
    const auto scala = [&r](Amount v, int decimali) { return *quozienteArrotondato(v, r, decimali); };
    const int campoRapporto = m_c.vista.sartena && m_c.vista.sartena() ? 701 : 57;
    const Amount metri = scala(valoreDelCampo(campi, 11), 1);
    const Amount ripetizione = scala(valoreDelCampo(campi, campoRapporto), 0);
    if (metri.overflowed() || ripetizione.overflowed()) {
        msgBox(u"Il peso al metro quadro inserito non è valido"_s);
        return false;
    }
    // The piece's ranges hold for the scaled figures as for typed ones:
    // refused by the field's caption before anything changes.
    for (const auto &[campo, valore] : {std::pair{16, reale}, std::pair{11, metri}, std::pair{campoRapporto, ripetizione}})
        if (const auto fuori = rifiutoLimitePezza(CampiTarno::colonna(campo), valore, CampiTarno::didascalia(campo))) {
            msgBox(*fuori);
            return false;
        }

    // The fields as they were: a refused store puts them back, so that the
    // station never shows (and a later save never writes) rescaled metres
    // over defects that stayed where they were.
    QList<std::pair<int, QString>> prima;
    for (int i : CampiTarno::esistenti(0, CampiTarno::IndiceMassimo))
        prima.append({i, campi.testo(i)});
    const auto ripristina = [&] {
        const bool noUpdtPrima = m_c.st.stato.NoUpdt;
        m_c.st.stato.NoUpdt = true;
        for (const auto &[i, testo] : prima)
            if (campi.testo(i) != testo)
                campi.imposta(i, testo);
        m_c.st.stato.NoUpdt = noUpdtPrima;
    };

    campi.imposta(16, testoDelValore(reale));
    campi.imposta(11, testoDelValore(metri));
    campi.imposta(campoRapporto, testoDelValore(ripetizione));

    // The piece at the key the station loaded it from, as that row stores
    // it: its list is read again there (by the number alone, an importer's
    // piece reads empty), and its row is the one written (by both spellings,
    // a row of the same progressive under the other would be scaled too).
    const QString dispo = dispoPezzaMostrata(campi);
    const Amount prog = valoreDelCampo(campi, 10);
    const QStringList righe = m_c.agganci.righeDifetti ? m_c.agganci.righeDifetti() : QStringList();

    Transaction tx(connectionOrMain(m_c.st.connection));
    // Onto the piece as the station loaded it.
    ScritturaPezzaMostrata suaPezza(campi);
    if (const QString rifiuto = suaPezza.controlla(tx); !rifiuto.isEmpty()) {
        // With what the other workplace stored over the piece.
        const QString cambiato = suaPezza.cosaCambiata(tx);
        tx.rollback();
        ripristina();
        msgBox(rifiuto + cambiato, Buttons::Ok, Icon::Warning);
        return false;
    }
    // The columns stored here, by the fields that show them.
    const int scritti[] = {11, 16, 15, campoRapporto, 25, 26, 14, 114};
    QStringList colonne;
    Params valori;
    for (int i : scritti) {
        colonne << CampiTarno::colonna(i);
        valori << ricalcoloImporto(campi.testo(i));
    }
    tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ?, KQ02_PESOMTQ = ?, KQ02_PESOMTL = ?, KQ02_RAPPORTO = ?, "
            u"KQ02_BONMT = ?, KQ02_PERCDIFMT = ?, KQ02_PERCBON = ?, KQ02_MTCOMME = ? "
            u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
            valori << DbValue(dispo) << DbValue(prog));
    // The stored rows a row of the list names, moved or (named by more than
    // one) left alone on purpose.
    QSet<QString> viste;
    for (const QString &riga : righe) {
        if (!tx.ok())
            break;
        const QString c = riga.left(7).trimmed();
        const QString h = c.left(3).toUpper();
        const std::optional<Amount> da = regional::readTypedAmount(riga.mid(8, 10).trimmed());
        if (c.isEmpty() || !da)
            continue;
        // The piece's own rows (of a work order kept under both spellings,
        // the other's piece of the progressive has its own), the code as
        // typed or with the importer's blank.
        QString sql = u"SELECT KQ03_ID, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI WHERE "_s
                      + condizioneDifettiDellaPezza()
                      + u" AND KQ03_DA_METRI = ? AND KQ03_DIFETTO_KQ08 IN (?, ?)"_s;
        Params p = parametriDifettiDellaPezza(dispo, DbValue(prog));
        p << DbValue(*da);
        const bool misura = ricalcoloMisura(h);
        if (misura) {
            p << codiceComeSalvato(h);
        } else {
            sql += u" AND KQ03_DIMENSIONE = ?"_s;
            p << codiceComeSalvato(c.left(c.size() - 1)) << DbValue(c.right(1));
        }
        std::optional<Query> q = tx.select(sql, p);
        if (!q) {
            if (tx.ok())
                tx.fail(tx.lastError().isEmpty() ? u"lettura dei difetti non riuscita"_s : tx.lastError());
            break;
        }
        QList<std::pair<DbValue, std::pair<Amount, Amount>>> trovate;
        while (q->next()) {
            trovate.append({q->value(0), {NullInValuta(q->value(1)), NullInValuta(q->value(2))}});
            viste.insert(NullInTesto(q->value(0)));
        }
        if (trovate.size() != 1)
            continue;
        const auto &[id, posizione] = trovate.front();
        const Amount daNuovo = scala(posizione.first, 1), aNuovo = scala(posizione.second, 1);
        if (daNuovo.overflowed() || aNuovo.overflowed()) {
            tx.fail(u"posizione del difetto fuori scala"_s);
            break;
        }
        if (!misura || h == u"RAP")
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ?, KQ03_A_METRI = ? WHERE KQ03_ID = ?"_s,
                    {daNuovo, aNuovo, id});
        else
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ? WHERE KQ03_ID = ?"_s, {daNuovo, id});
    }
    // The rows the list does not show, the other side of the piece above all,
    // lie along the same fabric: left where they were they would end past
    // the piece's new length, and every later save of it would be refused.
    // A component row keeps its number where its end would be.
    if (tx.ok()) {
        std::optional<Query> q = tx.select(u"SELECT KQ03_ID, KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI "
                                           u"FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza(),
                                           parametriDifettiDellaPezza(dispo, DbValue(prog)));
        QList<std::tuple<DbValue, DbValue, DbValue>> altre;
        if (!q) {
            if (tx.ok())
                tx.fail(tx.lastError().isEmpty() ? u"lettura dei difetti non riuscita"_s : tx.lastError());
        } else {
            while (q->next()) {
                if (viste.contains(NullInTesto(q->value(0))))
                    continue;
                const QString codice = NullInTesto(q->value(1)).trimmed().toUpper();
                const bool soloInizio = (ricalcoloMisura(codice) && codice != u"RAP") || codice == u"COM";
                const auto scalato = [&](const DbValue &v) -> DbValue {
                    return v.isNull() ? v : DbValue(scala(NullInValuta(v), 1));
                };
                altre.append({q->value(0), scalato(q->value(2)), soloInizio ? q->value(3) : scalato(q->value(3))});
            }
        }
        for (const auto &[id, da, a] : std::as_const(altre)) {
            if (!tx.ok())
                break;
            const auto fuori = [](const DbValue &v) { return v.type() == DbValue::Type::Amount && v.amount().overflowed(); };
            if (fuori(da) || fuori(a)) {
                tx.fail(u"posizione del difetto fuori scala"_s);
                break;
            }
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ?, KQ03_A_METRI = ? WHERE KQ03_ID = ?"_s, {da, a, id});
        }
    }
    if (tx.ok())
        suaPezza.leggi(tx);
    const QString errore = tx.lastError();
    if (!tx.ok() || !tx.commit()) {
        tx.rollback();
        ripristina();
        erroreDb(u"Impossibile salvare il ricalcolo della pezza: nessun difetto è stato spostato."_s,
                 errore.isEmpty() ? tx.lastError() : errore);
        return false;
    }
    // What was stored is the piece as stored, its count with it: no edit
    // waiting for a save. What was typed before stays typed.
    suaPezza.prendi(colonne);
    if (m_c.agganci.mostraContatore)
        m_c.agganci.mostraContatore(regional::formatFixed(valoreDelCampo(campi, 11), 2, false));
    if (righe.isEmpty()) {
        // No end of piece follows to write the recovery file: it still held
        // the metres before, which a crash, "RECU" and F1 would store over
        // the ones just stored.
        if (m_c.agganci.scriviRecupero)
            m_c.agganci.scriviRecupero();
        return true;
    }
    // The end of the piece stores the list's rows over the stored ones: a
    // list not read again still holds the rows where they were before, and
    // would move them back. The recalculation stands; the piece is ended
    // once its list can be read.
    if (m_c.agganci.caricaDifetti && !m_c.agganci.caricaDifetti(dispo, prog))
        return true;
    if (m_c.agganci.finePezza)
        m_c.agganci.finePezza();
    return true;
}

} // namespace tz
