#include "verificachiuse.h"

#include "workorders/statodispo.h"

#include "core/convert.h"
#include "platform/cellafoglio.h"
#include "core/globals.h"
#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"


namespace tz {

namespace {

// The pieces under both spellings of the number: a piece stored with the
// blank an importer leaves after it is the order's too; but of an order
// kept under both spellings, two orders, each sums its own.
const QString kChiuseColonne =
    QStringLiteral(
        "KQ01_D_VISITATA AS DataChiusura, KQ01_COD_NUMERO_KQ02 AS %1, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, "
        "KQ01_CODDES AS RagSoc, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE, "
        "SUM(KQ02_MT_LORDI) AS VISITATI FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON ")
    + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"));
const QString kChiuseGruppo = QStringLiteral(
    " GROUP BY KQ01_D_VISITATA, KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, KQ01_CODDES, KQ01_ARTICOLO, "
    "KQ01_DISEGNO, KQ01_COLORE");
// Latest closing first; an order closed without a visit date (a packing
// list deleted under it) last, as on the mill's earlier server: PostgreSQL
// would put it first. Orders closed on one day come later number first,
// the same in the search as in the export, whatever order the grouping
// leaves them in.
const QString kChiuseOrdine = QStringLiteral("KQ01_D_VISITATA DESC NULLS LAST, KQ01_COD_NUMERO_KQ02 DESC");
const QString kChiuseNonSegnalate = QStringLiteral("KQ01_STATO = 'C' AND (KQ01_FLAG5 IS NULL OR KQ01_FLAG5 <> 'V')");

QString chiuseTestoData(const DbValue &v)
{
    if (v.isNull())
        return {};
    return regional::dateText(NullInData(v).date());
}

} // namespace

RichiestaRicerca ricercaDispoChiuse(int16_t codDitta)
{
    RichiestaRicerca r;
    r.pCaption = QStringLiteral("Verifica disposizioni chiuse");
    r.pSelect = kChiuseColonne.arg(QStringLiteral("Codice"));
    r.pWhere = kChiuseNonSegnalate + QStringLiteral(" AND (KQ01_DATAEVA IS NULL OR KQ01_DATAEVA = ?)") + kChiuseGruppo;
    r.pParametri = {DbValue(QDate(2001, 1, 1))};
    r.pOrder = kChiuseOrdine;
    r.pCodDitta = codDitta;
    r.pCampoRitorno = QStringLiteral("Codice");
    r.campi = {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("Codice"), QStringLiteral("String")},
               {QStringLiteral("KQ01_DATA"), QStringLiteral("Data"), QStringLiteral("Date")},
               {QStringLiteral("KQ01_CLIENTE"), QStringLiteral("Cliente"), QStringLiteral("String")},
               {QStringLiteral("KQ01_DISPOCLI"), QStringLiteral("DispoCli"), QStringLiteral("String")}};
    return r;
}

bool SegnalaDispoChiusa(const QString &connection, const QString &chiave, QDate oggi, QString *errore)
{
    const QString &n = chiave;
    Transaction tx(connectionOrMain(connection));
    // Only a closed order the search would still offer takes the mark: one
    // reopened or dispatched since the search is left as it is, and so is
    // one another workstation has signalled meanwhile (its day stays). The
    // row is held from this read to the write, so a change another
    // workstation is writing is waited for and seen.
    auto q = tx.selectForUpdate(
        QStringLiteral("SELECT KQ01_STATO, KQ01_FLAG5, KQ01_DATAEVA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"),
        {n});
    const bool trovata = q && q->next();
    QString e;
    bool ok = false;
    if (!q || !tx.ok()) {
        e = tx.lastError();
    } else if (!trovata) {
        e = QStringLiteral("la disposizione ") + n.trimmed() + QStringLiteral(" non esiste più");
    } else if (letteraStato(q->value(0)) != statodispo::Visitata) {
        // What the other workstation made of it, so the clerk knows why.
        e = QStringLiteral("la disposizione %1 non è più chiusa (ora \"%2\")")
                .arg(n.trimmed(), letteraStato(q->value(0)));
    } else {
        const bool flag = NullInTesto(q->value(1)).compare(u"V", Qt::CaseInsensitive) == 0;
        const DbValue dataEva = q->value(2);
        // The very mark this one writes (the last row of a selection marked
        // again) is no other workstation's: it is written again, unchanged.
        const bool stessoSegnale = flag && chiusuraSegnalata(dataEva) && NullInData(dataEva).date() == oggi;
        if ((flag || chiusuraSegnalata(dataEva)) && !stessoSegnale) {
            e = QStringLiteral("la disposizione ") + n.trimmed()
                + QStringLiteral(" è già segnalata da un'altra postazione")
                + (chiusuraSegnalata(dataEva)
                       ? QStringLiteral(" il ") + regional::dateText(NullInData(dataEva).date())
                       : QString());
        } else if (applicaTransizione(tx, n, Transizione::SegnalaChiusura, oggi, false, &e)) {
            ok = tx.commit();
        }
    }
    if (!ok) {
        if (e.isEmpty())
            e = tx.lastError();
        tx.rollback();
        if (errore)
            *errore = e;
    }
    return ok;
}

void SelezioneMultipla::imposta(const QStringList &numeri)
{
    svuota();
    for (const QString &n : numeri) {
        if (righe.size() >= Massimo)
            break;
        if (n.trimmed().isEmpty())
            continue;
        righe << codiceDellaChiave(n);
        spunte << true;
    }
    if (!righe.isEmpty())
        marcatore = 1;
}

void SelezioneMultipla::svuota()
{
    righe.clear();
    spunte.clear();
    marcatore = 0;
    contatore = 0;
}

QString SelezioneMultipla::corrente() const
{
    return marcatore > 0 && marcatore <= righe.size() ? righe[marcatore - 1] : QString();
}

SelezioneMultipla::Passo SelezioneMultipla::avanti()
{
    if (marcatore <= 0)
        return Passo::Ricerca;
    const int n = int(righe.size());
    Passo passo = Passo::Resta;
    if (marcatore <= n)
        spunte[marcatore - 1] = false;
    if (marcatore < n) {
        ++marcatore;
        passo = Passo::Carica;
    }
    if (n == marcatore)
        ++contatore;
    if (contatore > 2)
        return Passo::Ricerca;
    return passo;
}

std::optional<QList<RigaListaDispo>> RigheListaDispo(const QString &connection, QString *errore)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(QStringLiteral("SELECT ") + kChiuseColonne.arg(QStringLiteral("NUMERO")) + QStringLiteral(" WHERE ")
                + kChiuseNonSegnalate + kChiuseGruppo + QStringLiteral(" ORDER BY ") + kChiuseOrdine)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<RigaListaDispo> out;
    while (q.next()) {
        RigaListaDispo r;
        r.valori = {chiuseTestoData(q.value(0)), NullInTesto(q.value(1)), chiuseTestoData(q.value(2)),
                    NullInTesto(q.value(3)),     NullInTesto(q.value(4)), NullInTesto(q.value(5)),
                    NullInTesto(q.value(6)),     NullInTesto(q.value(7)), NullInTesto(q.value(8))};
        out.append(r);
    }
    return out;
}

QByteArray TestoListaDispo(const QList<RigaListaDispo> &righe)
{
    // A text holding the separator, a quote or a line end is quoted (quotes
    // doubled), as spreadsheets read it: a name such as "Rossi; Bianchi"
    // must not shift the columns after it.
    auto campo = [](const QString &v) {
        if (!v.contains(u';') && !v.contains(u'"') && !v.contains(u'\r') && !v.contains(u'\n'))
            return v;
        QString q = v;
        q.replace(u'"', QStringLiteral("\"\""));
        return u'"' + q + u'"';
    };
    QString testo = QStringLiteral("DataChiusura;Numero;Data;Cliente;RagSoc;Articolo;Disegno;Variante;MetriLordi\r\n");
    for (const RigaListaDispo &r : righe) {
        QStringList valori;
        for (const QString &v : r.valori)
            valori << campo(foglio::comeTesto(v));
        testo += valori.join(u';') + QStringLiteral("\r\n");
    }
    return cp1252::encode(testo);
}

bool ScriviListaDispo(const QString &percorso, const QList<RigaListaDispo> &righe, QString *errore)
{
    ScritturaFile f(percorso);
    if (f.apri() && f.scrivi(TestoListaDispo(righe)) && f.concludi())
        return true;
    if (errore)
        *errore = f.motivo();
    return false;
}

} // namespace tz
