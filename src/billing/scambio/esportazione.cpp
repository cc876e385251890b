// The export of suspended pieces and their defects to the other site.
#include "billing/scambio/scambio.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/filewrite.h"


namespace tz::scambio {

using namespace Qt::StringLiterals;

namespace {

// A piece waits while it is kept suspended and has not been sent.
const QString kEsAttesa = u"(KQ02_ACCETTATA IS NULL OR KQ02_ACCETTATA = 0) AND KQ02_SOSP = 'S'"_s;
// Pieces in the order of their key, so that "the first n" is a range the
// defects and the marks can name.
const QString kEsNumero = u"COALESCE(KQ02_COD_NUMERO_KQ01, '')"_s;
const QString kEsProg = u"COALESCE(KQ02_COD_PROG, 0)"_s;

struct EsChiave {
    DbValue numero;
    DbValue prog;
};

// One flag file: one empty line, written anew.
bool esScriviFlag(const QString &percorso, QString *errore)
{
    ScritturaFile f(percorso);
    if (f.apri() && f.scrivi("\r\n") && f.concludi())
        return true;
    *errore = f.motivo();
    return false;
}

} // namespace

RisultatoScambio esportaPezze(const QString &conn, const ImpostazioniScambio &imp, LogScambio &log,
                              const Avanzamento &av, const OpzioniEsportazione &opzioni)
{
    std::optional<Semaforo> semaforo;
    if (std::optional<RisultatoScambio> fine = avviaScambio(
            imp,
            {u"[files] semaforo"_s, u"[files] pezze"_s, u"[files] difetti"_s, u"[files] blocco1"_s,
             u"[files] blocco2"_s},
            imp.pezze.trimmed().isEmpty() || imp.difetti.trimmed().isEmpty()
                ? u"Esportazione non eseguita: export.ini non indica i file delle pezze e dei difetti."_s
                : QString(),
            semaforo, log, av))
        return *fine;

    // The pieces' table stays locked against other writers until the marks
    // commit: the pieces read, the defects read and the pieces marked are
    // the same set.
    Transaction tx(conn);
    tx.lockTable(u"KQ02_PEZZE"_s);
    auto pezze = tx.select(
        u"SELECT KQ01_DISPOCLI, KQ01_RD1, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ01_RD3, KQ01_ARTICOLO,"
        " KQ01_RD5, KQ02_PESO_NETTO, KQ02_MACCHINA, KQ02_SCELTA, KQ02_BAGNO, KQ02_alttotril, KQ02_COMMENTO,"
        " KQ02_ALTEZZA_P, KQ01_DIVISIONE, KQ01_COMMITT, %1, %2"
        " FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON %4"
        " WHERE %3 ORDER BY %1, %2 LIMIT ?"_s.arg(
            kEsNumero, kEsProg, kEsAttesa,
            stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)),
        {opzioni.limitePezze + 1}); // one more tells whether some must wait
    if (!pezze)
        return scambioFallito(log, u"Esportazione non eseguita: lettura delle pezze non riuscita (%1)."_s.arg(tx.lastError()));

    records::FileRecord filePezze(imp.pezze, records::FineRiga::CrLf, records::FileRecord::Modo::Accoda);
    records::FileRecord fileDifetti(imp.difetti, records::FineRiga::CrLf, records::FileRecord::Modo::Accoda);
    const records::Formato &fp = formatoPezza();
    const records::Formato &fd = formatoDifetto();
    int nPezze = 0;
    EsChiave ultima;
    QString erroreRecord;
    // The same fields every row: the values are replaced in place.
    records::Valori v;
    bool limitato = false;
    while (pezze->next()) {
        if (nPezze >= opzioni.limitePezze) {
            limitato = true;
            break;
        }
        // The record's field names, made once.
        static const QStringList kEsTesti = {u"KQ01_DISPOCLI"_s, u"KQ01_RD1"_s, u"KQ02_NUM_PEZZA"_s};
        static const QStringList kEsAltri = {u"KQ01_RD3"_s,       u"KQ01_ARTICOLO"_s,  u"KQ01_RD5"_s,
                                             u"KQ02_PESO_NETTO"_s, u"KQ02_MACCHINA"_s,  u"KQ02_SCELTA"_s,
                                             u"KQ02_BAGNO"_s,      u"KQ02_alttotril"_s, u"KQ02_COMMENTO"_s,
                                             u"KQ02_ALTEZZA_P"_s,  u"KQ01_DIVISIONE"_s, u"KQ01_COMMITT"_s};
        static const QString kEsLordi = u"KQ02_MT_LORDI"_s, kEsNetti = u"metri netti"_s,
                             kEsBonifico = u"KQ02_BONIFICO"_s;
        for (int i = 0; i < 3; ++i)
            v.insert(kEsTesti[i], NullInTesto(pezze->value(i)));
        const DbValue lordi = pezze->value(3);
        const DbValue bonifico = pezze->value(4);
        v.insert(kEsLordi, lordi.isNull() ? DbValue() : DbValue(NullInValuta(lordi)));
        // Gross metres never recorded give no net length: 0,00 would reach
        // the other site as a piece measured at nothing. An allowance never
        // recorded takes nothing off.
        v.insert(kEsNetti, lordi.isNull() ? DbValue() : DbValue(NullInValuta(lordi) - NullInValuta(bonifico)));
        // Columns 5 to 16, each a text field (KQ02_BONIFICO goes in its plain form).
        for (int i = 0; i < 12; ++i)
            v.insert(kEsAltri[i], NullInTesto(pezze->value(5 + i)));
        v.insert(kEsBonifico, NullInTesto(bonifico));
        if (!filePezze.aggiungi(fp, v)) {
            erroreRecord = u"pezza %1 della disposizione %2: %3"_s.arg(NullInTesto(pezze->value(2)),
                                                                        NullInTesto(pezze->value(17)),
                                                                        filePezze.errore());
            break;
        }
        ultima = {pezze->value(17), pezze->value(18)};
        ++nPezze;
    }
    if (!erroreRecord.isEmpty())
        return scambioFallito(log, u"Esportazione non eseguita: %1."_s.arg(erroreRecord));

    // Every defect of the pieces read (whatever its state), none of the
    // others; a code missing from the table leaves its description empty.
    // A piece, its work order, its defects and the defect table may each
    // keep the one blank an importer leaves after a code: the same code, or
    // a piece would be marked sent without its defects. A code kept under
    // both spellings is two rows, each with rows of its own: a defect goes
    // with the piece, and takes the description, of its own spelling (the
    // other's only when its own names none), or it would go out twice, once
    // under a piece of another work order.
    // When some pieces must wait, the pieces read are those up to the last
    // key read.
    const QString fino = limitato ? u" AND (%1 < ? OR (%1 = ? AND %2 <= ?))"_s.arg(kEsNumero, kEsProg) : QString();
    const Params finoParams = limitato ? Params{ultima.numero, ultima.numero, ultima.prog} : Params{};
    int nDifetti = 0;
    if (nPezze > 0) {
        auto difetti = tx.select(
            u"SELECT KQ02_NUM_PEZZA, KQ03_COD_PROG, KQ03_DIFETTO_KQ08,"
            " (SELECT MIN(KQ08_DESC_DIF) FROM KQ08_TABDIFETTI WHERE %5"
            " AND KQ08_GrpDif = KQ03_GRPDIF AND %7),"
            " KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, KQ03_BONIFICO"
            " FROM KQ03_DIFETTI JOIN KQ02_PEZZE ON %6"
            " AND KQ03_COD_PROG = KQ02_COD_PROG AND %8 WHERE %3%4 ORDER BY %1, %2, KQ03_ID"_s.arg(
                kEsNumero, kEsProg, kEsAttesa, fino, inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s),
                stessoCodiceSalvato(u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s),
                soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GrpDif"_s),
                soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                    u"KQ02_COD_PROG"_s)),
            finoParams);
        if (!difetti)
            return scambioFallito(log,
                             u"Esportazione non eseguita: lettura dei difetti non riuscita (%1)."_s.arg(tx.lastError()));
        static const QStringList kEsDifetti = {u"KQ02_NUM_PEZZA"_s, u"KQ03_COD_PROG"_s, u"KQ03_DIFETTO_KQ08"_s,
                                               u"KQ08_DESC_DIF"_s,  u"KQ03_DA_METRI"_s, u"KQ03_A_METRI"_s,
                                               u"KQ03_DIFORDA"_s,   u"KQ03_DIFORA"_s,   u"KQ03_BONIFICO"_s};
        records::Valori vd;
        while (difetti->next()) {
            for (int i = 0; i < 4; ++i)
                vd.insert(kEsDifetti[i], NullInTesto(difetti->value(i)));
            for (int i = 4; i < 9; ++i) {
                const DbValue x = difetti->value(i);
                vd.insert(kEsDifetti[i], x.isNull() ? DbValue() : DbValue(NullInValuta(x)));
            }
            if (!fileDifetti.aggiungi(fd, vd)) {
                erroreRecord = u"difetto della pezza %1: %2"_s.arg(NullInTesto(difetti->value(0)),
                                                                   fileDifetti.errore());
                break;
            }
            ++nDifetti;
        }
        if (!erroreRecord.isEmpty())
            return scambioFallito(log, u"Esportazione non eseguita: %1."_s.arg(erroreRecord));
    }

    if (av.fase)
        av.fase(u"Esportazione in corso..."_s);
    if (av.passo)
        av.passo(0, nPezze + nDifetti + 1);

    // The marks, in one statement over the range read.
    if (nPezze > 0 &&
        !tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_ACCETTATA = 1 WHERE %1%2"_s.arg(kEsAttesa, fino), finoParams))
        return scambioFallito(log, u"Esportazione non eseguita: marcatura delle pezze non riuscita (%1)."_s.arg(
                                  tx.lastError()));

    // Defects first, then pieces; a file that fails puts the other back.
    if (!fileDifetti.salva())
        return scambioFallito(log, u"Esportazione non eseguita: %1."_s.arg(fileDifetti.errore()));
    if (av.passo)
        av.passo(nDifetti, nPezze + nDifetti + 1);
    if (!filePezze.salva()) {
        const QString errore = filePezze.errore();
        if (!fileDifetti.ripristina())
            log.scrivi(fileDifetti.errore());
        return scambioFallito(log, u"Esportazione non eseguita: %1."_s.arg(errore));
    }
    if (!tx.commit()) {
        const QString errore = tx.lastError();
        if (!filePezze.ripristina())
            log.scrivi(filePezze.errore());
        if (!fileDifetti.ripristina())
            log.scrivi(fileDifetti.errore());
        return scambioFallito(log, u"Esportazione non eseguita: marcatura delle pezze non riuscita (%1)."_s.arg(errore));
    }
    if (av.passo)
        av.passo(nPezze + nDifetti, nPezze + nDifetti + 1);

    // The flags only now: a reader waiting for them finds the data complete.
    const QString *flags[] = {&imp.blocco1, &imp.blocco2};
    for (const QString *flag : flags) {
        if (flag->trimmed().isEmpty())
            continue; // logged with the missing keys
        QString errore;
        if (!esScriviFlag(*flag, &errore))
            log.scrivi(u"Impossibile scrivere %1 (%2)."_s.arg(*flag, errore));
    }
    RisultatoScambio r;
    r.pezze = nPezze;
    r.difetti = nDifetti;
    log.scrivi(u"Esportate %1 pezze e %2 difetti."_s.arg(nPezze).arg(nDifetti));
    if (!semaforo->rilascia())
        log.scrivi(u"Impossibile eliminare il semaforo %1."_s.arg(imp.semaforo));
    return r;
}

} // namespace tz::scambio
