#include "caricadifetti.h"

#include "station/pezzamostrata.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

#include <QSet>

namespace tz {

using namespace Qt::StringLiterals;

ProfiloCaricaDifetti profiloCaricaDifetti(VarianteCaricaDifetti v)
{
    switch (v) {
    case VarianteCaricaDifetti::Dife: return {FacciaDifetti::Tutte, true};
    case VarianteCaricaDifetti::NOr: return {FacciaDifetti::Tutte, false};
    case VarianteCaricaDifetti::Fronte: return {FacciaDifetti::Fronte, false};
    case VarianteCaricaDifetti::Retro: return {FacciaDifetti::Retro, false};
    }
    return {};
}

namespace {

// The stored rows of the piece for a loader, or the reason they cannot be
// read: the engine's error or the stored row that does not fit, for the
// operator (and whoever is called) to know which it was.
std::optional<QList<RigaCaricata>> righeCaricaDifetti(const QString &dispo, Amount progressivo,
                                                      VarianteCaricaDifetti v, const QString &connection,
                                                      QString *errore)
{
    QString motivo;
    auto righe = caricaRigheDifetti(dispo, progressivo, profiloCaricaDifetti(v), connection, &motivo);
    if (!righe && errore)
        *errore = u"Impossibile leggere i difetti della pezza (%1)"_s.arg(motivo);
    return righe;
}

void mostraRigheCaricate(ListaDifetti &lista, const QList<RigaCaricata> &righe, VarianteCaricaDifetti v)
{
    QList<VoceDifetto> voci;
    voci.reserve(righe.size());
    for (const RigaCaricata &r : righe)
        voci.append({r.riga, {}, {}, r.immagine, r.lato});
    lista.sostituisci(voci);
    lista.setEntrambiLati(profiloCaricaDifetti(v).faccia == FacciaDifetti::Tutte);
    lista.segnaRegistrata();
}

} // namespace

bool caricaDifetti(ListaDifetti &lista, const QString &dispo, Amount progressivo, VarianteCaricaDifetti v,
                   const QString &connection, QString *errore)
{
    const auto righe = righeCaricaDifetti(dispo, progressivo, v, connection, errore);
    if (!righe)
        return false;
    mostraRigheCaricate(lista, *righe, v);
    return true;
}

bool CaricaDife(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection)
{
    return caricaDifetti(lista, CodDispo, codpezza, VarianteCaricaDifetti::Dife, connection);
}
bool CaricaDifeNOr(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection)
{
    return caricaDifetti(lista, CodDispo, codpezza, VarianteCaricaDifetti::NOr, connection);
}
bool CaricaDifeFronte(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection)
{
    return caricaDifetti(lista, CodDispo, codpezza, VarianteCaricaDifetti::Fronte, connection);
}
bool CaricaDifeRetro(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection)
{
    return caricaDifetti(lista, CodDispo, codpezza, VarianteCaricaDifetti::Retro, connection);
}

PosizioneSpecchiata specchiaPosizione(Amount da, Amount a, Amount l, bool misura, bool oltreAZero)
{
    const auto specchio = [l, oltreAZero](Amount m) {
        return oltreAZero && m > l ? Amount() : (m - l).abs().round(2, Rounding::HalfEven);
    };
    if (misura)
        return {specchio(da), a};
    return {specchio(a), (da - l).abs().round(2, Rounding::HalfEven)};
}

QStringList invertiRighe(const QStringList &righe, Amount l)
{
    QStringList fuori;
    fuori.reserve(righe.size());
    for (const QString &riga : righe) {
        RigaDifetto r = RigaDifetto::leggi(riga);
        // A measure keeps its value where a defect keeps its end, and a
        // component mark its number: only their place turns.
        const bool soloInizio = parolaDiMisura(r.codice.left(3)) || r.tipo() == TipoRiga::Componente;
        const PosizioneSpecchiata nuova = specchiaPosizione(r.da(), r.a(), l, soloInizio);
        if (r.daMetri)
            r.daMetri = nuova.da;
        if (r.aMetri && !soloInizio)
            r.aMetri = nuova.a;
        const std::optional<QString> scritta = r.scrivi();
        fuori << scritta.value_or(riga);
    }
    return fuori;
}

bool invertiDifetti(ListaDifetti &lista, const QString &dispoTesto, Amount progressivo, Amount l, bool retro,
                    const QString &connection, QString *errore, ScritturaPezzaMostrata *mostrata)
{
    if (lista.vuota())
        return true;
    // Turned against no length every start would be stored at 0: the
    // positions stay as they are, and the caller says so.
    if (l <= Amount()) {
        if (errore)
            *errore = u"la pezza non ha una lunghezza"_s;
        return false;
    }
    // The piece's key as the station loaded it (dispoPezzaMostrata): an
    // importer's blank after the number stays, or its rows are not found and
    // the list reloaded empty.
    const QString dispo = codiceDellaChiave(dispoTesto);
    const QString conn = connectionOrMain(connection);
    Transaction t(conn);
    if (const QString rifiuto = mostrata ? mostrata->controlla(t) : QString(); !rifiuto.isEmpty()) {
        // With what the other workplace stored over the piece.
        const QString cambiato = mostrata->cosaCambiata(t);
        t.rollback();
        if (errore)
            *errore = rifiuto + cambiato;
        return false;
    }
    QSet<qint64> fatte;
    auto millesimi = [](Amount a) { return a.round(3, Rounding::HalfEven); };
    for (const VoceDifetto &voce : lista.voci()) {
        // Each row on its own side, by its code without the back-side mark.
        const RigaSulLato sua = rigaSulSuoLato(voce.riga, voce.lato, retro);
        const RigaDifetto r = RigaDifetto::leggi(sua.riga);
        const QString parola = r.codice.left(3);
        const bool misura = parolaDiMisura(parola);
        // A component mark is found as the end of the piece stores it and
        // turns its place alone, as the office and the rows not stored yet
        // turn it.
        const std::optional<ComponenteSalvato> comp = misura ? std::nullopt : componenteSalvato(r);
        const bool componente = comp.has_value();
        const int numero = componente ? comp->numero : 0;
        // The code as the list shows it or with the blank an importer leaves
        // after it: the loader shows both alike, so both are the row. The
        // piece's rows as the loader reads them, the work order under either
        // spelling.
        QString sql = u"SELECT KQ03_ID, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI WHERE "_s
                      + condizioneDifettiDellaPezza() + u" AND KQ03_DIFETTO_KQ08 IN (?, ?)"_s;
        sql += sua.retro ? u" AND KQ03_RETRO = 'R'"_s : u" AND (KQ03_RETRO IS NULL OR KQ03_RETRO <> 'R')"_s;
        Params p = parametriDifettiDellaPezza(dispo, progressivo);
        p << codiceComeSalvato(misura ? parola.toUpper() : componente ? ComponenteSalvato::codice : r.codiceDifetto());
        if (componente) {
            sql += u" AND "_s + ComponenteSalvato::condizioneDimensione;
        } else if (!misura) {
            sql += u" AND KQ03_DIMENSIONE = ?"_s;
            p.append(QString(r.codice.right(1)));
        }
        std::optional<Query> q = t.select(sql, p);
        if (!q)
            break;
        qint64 id = 0;
        int trovate = 0;
        Amount da, a;
        while (q->next()) {
            const qint64 chiave = NullInValuta(q->value(0)).toInteger();
            if (fatte.contains(chiave) || millesimi(NullInValuta(q->value(1))) != millesimi(r.da()))
                continue;
            // Two marks at one metre are told apart by their numbers.
            if (componente && NullInValuta(q->value(2)) != Amount(numero))
                continue;
            ++trovate;
            id = chiave;
            da = NullInValuta(q->value(1));
            a = NullInValuta(q->value(2));
        }
        if (trovate != 1)
            continue;
        fatte.insert(id);
        const bool soloInizio = misura || componente;
        const PosizioneSpecchiata nuova = specchiaPosizione(da, a, l, soloInizio);
        if (soloInizio)
            t.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ? WHERE KQ03_ID = ?"_s, {nuova.da, DbValue(int64_t(id))});
        else
            t.exec(u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = ?, KQ03_DA_METRI = ? WHERE KQ03_ID = ?"_s,
                   {nuova.a, nuova.da, DbValue(int64_t(id))});
        if (!t.ok())
            break;
    }
    if (mostrata && t.ok())
        mostrata->leggi(t);
    // The side shown as the turn stored it, read inside the transaction: a
    // row that cannot be read back (a stored row the list cannot hold)
    // stores nothing, rather than leave the positions turned in the
    // database under a list that shows them as they were.
    const VarianteCaricaDifetti lato = retro ? VarianteCaricaDifetti::Retro : VarianteCaricaDifetti::Fronte;
    QString erroreLettura;
    const std::optional<QList<RigaCaricata>> righe =
        t.ok() ? righeCaricaDifetti(dispo, progressivo, lato, conn, &erroreLettura) : std::nullopt;
    if (!t.ok() || !righe || !t.commit()) {
        const QString e = !t.ok() || righe ? t.lastError() : erroreLettura;
        t.rollback();
        if (errore)
            *errore = e;
        return false;
    }
    if (mostrata)
        mostrata->prendi();
    mostraRigheCaricate(lista, *righe, lato);
    return true;
}

} // namespace tz
