#include "richiesteprelievo.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/modellogriglia.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/giorni.h"
#include "platform/db/record.h"
#include "platform/regional.h"

namespace tz::prelievo {

using namespace Qt::StringLiterals;

namespace {

const QString kRpTabella = u"KQ42_RichiestePrelievo"_s;

// The day a filter box stands for: its text read as a date, 1 January 1900
// when it is none.
QDate rpGiorno(const QString &testo)
{
    return NullInData(DbValue(testo.trimmed())).date();
}

EsitoRichiesta rpFallita(const QString &errore)
{
    EsitoRichiesta e;
    e.errore = errore;
    return e;
}

// Two decimals as a format writes them ("###0.00"): a half rounds away
// from zero (10,125 shows 10,13), not to even.
QString rpDueDecimali(Amount v)
{
    return regional::formatFixed(v, 2, false, Rounding::HalfAwayFromZero);
}

QString rpQuantita(const DbValue &v)
{
    return v.isNull() ? QString() : rpDueDecimali(NullInValuta(v));
}

QString rpData(const DbValue &v)
{
    return v.isNull() ? QString() : NullInData(v).toString(u"dd/MM/yyyy"_s);
}

// The corrected boxes: column, caption, value as read.
struct RpBox {
    const char16_t *colonna;
    const char16_t *didascalia;
    DbValue LettiRichiesta::*letto;
    QString ModificheRichiesta::*testo;
};

constexpr RpBox kRpBox[] = {
    {u"KQ42_QuantRichiesto", u"Qt Richiesta", &LettiRichiesta::quantRichiesto, &ModificheRichiesta::quantRichiesto},
    {u"KQ42_QtaEvasa", u"Qt Evasa", &LettiRichiesta::qtaEvasa, &ModificheRichiesta::qtaEvasa},
    {u"KQ42_DataConsegna", u"Data Cons.", &LettiRichiesta::dataConsegna, &ModificheRichiesta::dataConsegna},
    {u"KQ42_RifPezze", u"Rif.Pezze", &LettiRichiesta::rifPezze, &ModificheRichiesta::rifPezze},
    {u"KQ42_Annotazioni", u"Annotazioni", &LettiRichiesta::annotazioni, &ModificheRichiesta::annotazioni},
};

} // namespace

QueryComposta rpSenzaArticoloGemello(const QString &tabella, const QString &prefisso, int ditta, const QString &serie,
                                     const QString &articolo)
{
    const QString propria = codiceDellaChiave(articolo);
    QueryComposta q;
    q.sql = senzaAltraGrafia(
        u"ARTA0000"_s, u"Articolo"_s,
        u"(SELECT MIN(ARTA0000.Articolo) FROM ARTA0000 WHERE Entita = ? AND Serie IN (?, ?) AND Articolo IN (?, ?) "
        "AND "_s
            + soloLaGrafiaPropria(u"ARTA0000"_s, u"Articolo"_s, u"?"_s, u"Entita"_s, u"ESATTA.Serie = ARTA0000.Serie"_s)
            + u")"_s,
        tabella + u'.' + prefisso + u"Articolo"_s, {},
        u"ESATTA.Entita = %1.%2Entita AND "_s.arg(tabella, prefisso)
            + inCodiceComeSalvato(u"ESATTA.Serie"_s, tabella + u'.' + prefisso + u"Serie"_s));
    q.params = Params{int64_t(ditta)} + codiceComeSalvato(serie) + codiceComeSalvato(articolo)
               + Params{DbValue(propria), DbValue(propria)};
    return q;
}

ModificheRichiesta testiRichiesta(const LettiRichiesta &v)
{
    return {rpQuantita(v.quantRichiesto), rpQuantita(v.qtaEvasa), rpData(v.dataConsegna),
            ModelloGriglia::testoValore(v.rifPezze), ModelloGriglia::testoValore(v.annotazioni)};
}

QueryComposta queryRichieste(const FiltroRichieste &f, OrdineRichieste ordine, int ditta, const Dialect &dialetto)
{
    // The article a request names: of one kept under both spellings in one
    // series (two articles), the one its code names, one padded with more
    // blanks the code itself; or it was listed, printed and labelled once
    // for each.
    const QString articoloDellaRichiesta = codiceDellaChiaveDi(u"KQ42_Articolo"_s);
    QueryComposta q;
    q.sql = u"SELECT ARTH0000.Dislocazione AS Dislocazione, KQ42_DataRichiesta AS Data, KQ42_Magazzino AS Magazzino, "
            "ANAA0000.RagSocCognome AS Cliente, KQ42_Serie AS Serie, KQ42_Articolo AS Articolo, "
            "ARTA0000.Descrizione AS DescrizioneArticolo, KQ42_QuantRichiesto AS QuantRichiestaEvasione, "
            "KQ42_DataConsegna AS DataConsegna, "
            "RPDEST.RagSocCognome || ' ' || RPDEST.RagSocNome || ' (' || RPDEST.ComuneFiscale || ' )' "
            "AS LuogoDestinazioneMerce, "
            "KQ42_CodDestinazione AS CodDest, DESM0000.CodAnagrafico AS CodDestAnagraf, KQ42_QtaEvasa AS QtaEvasa, "
            "KQ42_FlEvasa AS Evasa, KQ42_RichiestePrelievo.*, ARTA0000.*, ANAA0000.* "
            "FROM KQ42_RichiestePrelievo "
            "LEFT JOIN ARTH0000 ON ARTH0000.Entita = KQ42_Entita AND %1 AND %2 AND %3 AND %6 "
            "LEFT JOIN ARTA0000 ON ARTA0000.Entita = KQ42_Entita AND %4 AND %5 AND %7 "
            "LEFT JOIN CLIA0000 ON CLIA0000.Entita = KQ42_Entita AND CLIA0000.Mastro = 155 AND CLIA0000.Conto = 2 "
            "AND CLIA0000.Sottoc = KQ42_CodCli "
            "LEFT JOIN ANAA0000 ON ANAA0000.CodAnagrafico = CLIA0000.CodAnagrafico "
            "LEFT JOIN DESM0000 ON DESM0000.ProgrDest = KQ42_CodDestinazione AND DESM0000.Sottoc = KQ42_CodCli "
            "AND DESM0000.Entita = KQ42_Entita "
            "LEFT JOIN ANAA0000 RPDEST ON RPDEST.CodAnagrafico = DESM0000.CodAnagrafico "
            "WHERE KQ42_Entita = ? "
            "AND COALESCE(KQ42_DataRichiesta, ?) >= ? AND COALESCE(KQ42_DataRichiesta, ?) < ?"_s
                // The request's series, article and warehouse without the
                // blanks a fixed-width column of the other application
                // hands over after them: the article and its storage place
                // are those of the codes themselves (the function over the
                // request's side only, so the article tables' keys serve).
                .arg(inCodiceComeSalvato(u"ARTH0000.Serie"_s, u"KQ42_Serie"_s),
                     inCodiceComeSalvato(u"ARTH0000.Articolo"_s, u"KQ42_Articolo"_s),
                     inCodiceComeSalvato(u"ARTH0000.Deposito"_s, u"KQ42_Magazzino"_s),
                     inCodiceComeSalvato(u"ARTA0000.Serie"_s, u"KQ42_Serie"_s),
                     inCodiceComeSalvato(u"ARTA0000.Articolo"_s, u"KQ42_Articolo"_s),
                     soloLaGrafiaPropria(u"ARTH0000"_s, u"Articolo"_s, articoloDellaRichiesta, u"Entita"_s,
                                         u"ESATTA.Serie = ARTH0000.Serie AND ESATTA.Deposito = ARTH0000.Deposito"_s),
                     soloLaGrafiaPropria(u"ARTA0000"_s, u"Articolo"_s, articoloDellaRichiesta, u"Entita"_s,
                                         u"ESATTA.Serie = ARTA0000.Serie"_s));
    const QDateTime senzaData(QDate(2000, 1, 1), QTime(0, 0));
    q.params << int64_t(ditta) << senzaData << QDateTime(rpGiorno(f.daData), QTime(0, 0)) << senzaData
             << fineGiorno(rpGiorno(f.aData));
    // The warehouse read without its blanks, as the open quantity of the
    // same requests reads it: one stored "M1 " by the application that
    // writes the rows is listed under M1, not lost from the filter while
    // it still counts as open.
    if (const QString d = f.deposito.trimmed(); !d.isEmpty()) {
        q.sql += u" AND LOWER(TRIM(KQ42_Magazzino)) = LOWER(?)"_s;
        q.params << d;
    }
    if (const QString a = f.articolo.trimmed(); !a.isEmpty()) {
        q.sql += u" AND "_s + dialetto.likeInsensitive(u"KQ42_Articolo"_s);
        q.params << Dialect::likePattern(a, LikeMode::Contains);
    }
    if (const QString d = f.destinazione.trimmed(); !d.isEmpty()) {
        q.sql += u" AND KQ42_CodDestinazione = ?"_s;
        q.params << int64_t(regional::leadingNumber(d));
    }
    // The mark read without its blanks, as the form shows it: a fixed-width
    // column hands "X" over followed by blanks, and such a request must stay
    // with the fulfilled ones rather than drop out of both lists. TRIM gives
    // a plain text, without the column's case-insensitive comparison, so the
    // letter is compared upper-cased: x reads as X, as on the column itself.
    if (f.tipo == TipoRicerca::DaEvadere)
        q.sql += u" AND COALESCE(TRIM(KQ42_FlEvasa), '') = ''"_s;
    else if (f.tipo == TipoRicerca::SoloEvase)
        q.sql += u" AND UPPER(TRIM(KQ42_FlEvasa)) = 'X'"_s;
    // The picking list heads its columns once per storage place as written,
    // while the storage place sorts without letter case: the place as written
    // follows it, so one in small letters does not interleave by article.
    q.sql += ordine == OrdineRichieste::PerPrelievo
                 ? u" ORDER BY KQ42_Magazzino NULLS FIRST, LuogoDestinazioneMerce NULLS FIRST, "
                   "Dislocazione NULLS FIRST, "_s
                       + dialetto.exactSortKey(u"ARTH0000.Dislocazione"_s)
                       + u", KQ42_Serie NULLS FIRST, KQ42_Articolo NULLS FIRST, KQ42_ID"_s
                 : u" ORDER BY KQ42_ID DESC"_s;
    return q;
}

int ElencoRighe::indice(const QString &colonna) const
{
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne[i].compare(colonna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DbValue ElencoRighe::valore(int riga, const QString &colonna) const
{
    const int i = indice(colonna);
    if (i < 0 || riga < 0 || riga >= righe.size())
        return {};
    return righe[riga].value(i);
}

std::optional<ElencoRighe> leggiElenco(const QString &connection, const QueryComposta &q, QString *errore)
{
    // The grid model reads the rows and spells the columns as the query and
    // the registry write them (PostgreSQL hands them back in lower case).
    ModelloGriglia m;
    if (!m.esegui(connection, q.sql, q.params) || !m.completaConteggio()) {
        if (errore) {
            Query r(connection);
            *errore = r.exec(q.sql, q.params) ? u"lettura non riuscita"_s : r.lastError();
        }
        return std::nullopt;
    }
    ElencoRighe e;
    e.colonne = m.intestazioni();
    for (int r = 0; r < m.rowCount(); ++r) {
        QList<DbValue> riga;
        riga.reserve(e.colonne.size());
        for (int c = 0; c < e.colonne.size(); ++c)
            riga << m.valore(r, c);
        e.righe << riga;
    }
    return e;
}

EsitoRichiesta scriviRichiesta(const QString &connection, int64_t id, const ModificheRichiesta &prima,
                               const ModificheRichiesta &dopo, const LettiRichiesta &letti)
{
    RecordValues valori;
    const auto quantita = [&](const QString &colonna, const QString &p, const QString &d) -> bool {
        if (p == d)
            return true;
        if (d.trimmed().isEmpty()) {
            valori.append({colonna, DbValue()});
            return true;
        }
        const auto v = regional::readTypedAmount(d.trimmed());
        if (!v)
            return false;
        valori.append({colonna, *v});
        return true;
    };
    EsitoRichiesta rifiuto;
    rifiuto.rifiutata = true;
    if (!quantita(u"KQ42_QuantRichiesto"_s, prima.quantRichiesto, dopo.quantRichiesto)) {
        rifiuto.errore = u"Qt Richiesta: \""_s + dopo.quantRichiesto.trimmed() + u"\" non è un numero."_s;
        return rifiuto;
    }
    if (!quantita(u"KQ42_QtaEvasa"_s, prima.qtaEvasa, dopo.qtaEvasa)) {
        rifiuto.errore = u"Qt Evasa: \""_s + dopo.qtaEvasa.trimmed() + u"\" non è un numero."_s;
        return rifiuto;
    }
    if (prima.dataConsegna != dopo.dataConsegna) {
        if (dopo.dataConsegna.trimmed().isEmpty()) {
            valori.append({u"KQ42_DataConsegna"_s, DbValue()});
        } else {
            const auto d = regional::parseDateTime(dopo.dataConsegna.trimmed());
            if (!d) {
                rifiuto.errore = u"Data Cons.: \""_s + dopo.dataConsegna.trimmed() + u"\" non è una data."_s;
                return rifiuto;
            }
            valori.append({u"KQ42_DataConsegna"_s, *d});
        }
    }
    if (prima.rifPezze != dopo.rifPezze)
        valori.append({u"KQ42_RifPezze"_s, dopo.rifPezze});
    if (prima.annotazioni != dopo.annotazioni)
        valori.append({u"KQ42_Annotazioni"_s, dopo.annotazioni});
    EsitoRichiesta e;
    if (valori.isEmpty()) {
        e.ok = true;
        return e;
    }
    // Each box written only while it holds what the list read for it.
    QString dove = u"KQ42_ID = ?"_s;
    Params parametri{id};
    QList<const RpBox *> scritte;
    for (const auto &valore : valori)
        for (const RpBox &b : kRpBox)
            if (const QString &colonna = valore.first; colonna == QString::fromUtf16(b.colonna)) {
                scritte << &b;
                const DbValue &letto = letti.*b.letto;
                if (letto.isNull()) {
                    dove += u" AND "_s + colonna + u" IS NULL"_s;
                } else {
                    dove += u" AND "_s + colonna + u" = ?"_s;
                    parametri << letto;
                }
            }
    Transaction tx(connection);
    const RecordResult r = RecordWriter(kRpTabella).update(tx, valori, dove, parametri);
    std::optional<LettiRichiesta> ora;
    if (r.ok && r.rowsAffected == 0) {
        // Gone, or a box written elsewhere since the list read it: which,
        // and what it holds now.
        if (auto q = tx.select(u"SELECT KQ42_QuantRichiesto, KQ42_QtaEvasa, KQ42_DataConsegna, KQ42_RifPezze, "
                               "KQ42_Annotazioni FROM KQ42_RichiestePrelievo WHERE KQ42_ID = ?"_s,
                               {id});
            q && q->next())
            ora = LettiRichiesta{q->value(0), q->value(1), q->value(2), q->value(3), q->value(4)};
    }
    if (!tx.commit())
        return rpFallita(r.ok ? tx.lastError() : r.error);
    if (ora) {
        EsitoRichiesta c;
        c.cambiata = true;
        c.attuali = *ora;
        const ModificheRichiesta testiOra = testiRichiesta(*ora), testiLetti = testiRichiesta(letti);
        for (const RpBox *b : scritte)
            if (testiOra.*(b->testo) != testiLetti.*(b->testo))
                c.cambiate << QString::fromUtf16(b->didascalia) + u": "_s + testiOra.*(b->testo);
        // A change the boxes do not show (a third decimal): every box written.
        if (c.cambiate.isEmpty())
            for (const RpBox *b : scritte)
                c.cambiate << QString::fromUtf16(b->didascalia) + u": "_s + testiOra.*(b->testo);
        return c;
    }
    e.ok = true;
    e.trovata = r.rowsAffected > 0;
    return e;
}

bool marcaEvasa(const QString &marca)
{
    return marca.trimmed().compare(u"X"_s, Qt::CaseInsensitive) == 0;
}

EsitoRichiesta forzaEvasione(const QString &connection, int64_t id, const QString &marcaAttuale, QString *marca)
{
    // Empty text, not Null: a non-null empty string binds as ''. A request
    // the other application marked "x" is listed with the fulfilled ones:
    // forcing takes it back among those to fulfil, as it does an X.
    const QString nuova = marcaEvasa(marcaAttuale) ? u""_s : u"X"_s;
    Transaction tx(connection);
    const RecordResult r = RecordWriter(kRpTabella).update(tx, {{u"KQ42_FlEvasa"_s, nuova}}, u"KQ42_ID = ?"_s, {id});
    if (!tx.commit())
        return rpFallita(r.ok ? tx.lastError() : r.error);
    EsitoRichiesta e;
    e.ok = true;
    e.trovata = r.rowsAffected > 0;
    if (marca && e.trovata)
        *marca = nuova;
    return e;
}

EsitoRichiesta eliminaRichiesta(const QString &connection, int64_t id, const LettiRichiesta &letti,
                                const DbValue &marcaLetta)
{
    // The request the user confirmed: every box and the mark as the list
    // read them.
    QString dove = marcaLetta.isNull() ? u"KQ42_ID = ? AND KQ42_FlEvasa IS NULL"_s
                                       : u"KQ42_ID = ? AND KQ42_FlEvasa = ?"_s;
    Params parametri{id};
    if (!marcaLetta.isNull())
        parametri << marcaLetta;
    for (const RpBox &b : kRpBox) {
        const DbValue &letto = letti.*b.letto;
        if (letto.isNull()) {
            dove += u" AND "_s + QString::fromUtf16(b.colonna) + u" IS NULL"_s;
        } else {
            dove += u" AND "_s + QString::fromUtf16(b.colonna) + u" = ?"_s;
            parametri << letto;
        }
    }
    Transaction tx(connection);
    const auto r = tx.select(u"DELETE FROM KQ42_RichiestePrelievo WHERE "_s + dove, parametri);
    const int righe = r ? r->rowsAffected() : 0;
    std::optional<LettiRichiesta> ora;
    QString marcaOra;
    if (r && righe == 0) {
        auto q = tx.select(u"SELECT KQ42_QuantRichiesto, KQ42_QtaEvasa, KQ42_DataConsegna, KQ42_RifPezze, "
                           "KQ42_Annotazioni, KQ42_FlEvasa FROM KQ42_RichiestePrelievo WHERE KQ42_ID = ?"_s,
                           {id});
        if (!q)
            return rpFallita(tx.lastError());
        if (q->next()) {
            ora = LettiRichiesta{q->value(0), q->value(1), q->value(2), q->value(3), q->value(4)};
            marcaOra = NullInTesto(q->value(5));
        }
    }
    if (!r || !tx.commit())
        return rpFallita(tx.lastError());
    EsitoRichiesta e;
    if (ora) {
        e.cambiata = true;
        e.attuali = *ora;
        const ModificheRichiesta testiOra = testiRichiesta(*ora), testiLetti = testiRichiesta(letti);
        for (const RpBox &b : kRpBox)
            if (testiOra.*(b.testo) != testiLetti.*(b.testo))
                e.cambiate << QString::fromUtf16(b.didascalia) + u": "_s + testiOra.*(b.testo);
        if (marcaOra != NullInTesto(marcaLetta))
            e.cambiate << u"Evasa: "_s + marcaOra;
        if (e.cambiate.isEmpty())
            e.cambiate << u"un valore non mostrato"_s;
        return e;
    }
    e.ok = true;
    e.trovata = righe > 0;
    return e;
}

std::optional<SituazioneArticolo> situazioneArticolo(const QString &connection, int ditta, const QString &magazzino,
                                                     const QString &anno, const QString &serie,
                                                     const QString &articolo, QString *errore)
{
    SituazioneArticolo s;
    Query q(connection);
    // The codes as the balance row keeps them, bare or with the importer's
    // blank after them; but of an article with a balance row under each
    // spelling (two articles), the request's own one's.
    const QString propria = codiceDellaChiave(articolo);
    if (!q.exec(u"SELECT GiacenzaAttuale FROM SALM0000 WHERE Entita = ? AND Magazzino IN (?, ?) AND Anno = ? "
                "AND Serie IN (?, ?) AND Articolo IN (?, ?) AND "_s
                    + soloLaGrafiaPropria(u"SALM0000"_s, u"Articolo"_s, u"?"_s, u"Entita"_s,
                                          u"ESATTA.Magazzino = SALM0000.Magazzino AND ESATTA.Anno = SALM0000.Anno "
                                          "AND ESATTA.Serie = SALM0000.Serie"_s),
                Params{int64_t(ditta)} + codiceComeSalvato(magazzino) + Params{int64_t(regional::leadingNumber(anno))}
                    + codiceComeSalvato(serie) + codiceComeSalvato(articolo)
                    + Params{DbValue(propria), DbValue(propria)})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    // The balance as the accounting package holds it, in its plain text
    // form: only the quantities of the request are shown with two decimals.
    if (q.next())
        s.giacenza = ModelloGriglia::testoValore(q.value(0));
    // The open quantity of the company's requests: a request whose fulfilled
    // quantity is Null adds nothing, as SQL computes the difference. The
    // codes compared trimmed and case-blind, as the balance above finds them;
    // a request spelling the other twin of the article is left out.
    const QueryComposta gemello = rpSenzaArticoloGemello(kRpTabella, u"KQ42_"_s, ditta, serie, articolo);
    Query t(connection);
    if (!t.exec(
            u"SELECT SUM(KQ42_QuantRichiesto - KQ42_QtaEvasa) FROM KQ42_RichiestePrelievo "
            "WHERE KQ42_Entita = ? AND LOWER(TRIM(KQ42_Magazzino)) = LOWER(?) AND LOWER(TRIM(KQ42_Serie)) = LOWER(?) "
            "AND LOWER(TRIM(KQ42_Articolo)) = LOWER(?) AND COALESCE(UPPER(TRIM(KQ42_FlEvasa)), '') <> 'X' AND "_s
                + gemello.sql,
            Params{int64_t(ditta), magazzino.trimmed(), serie.trimmed(), articolo.trimmed()} + gemello.params)) {
        if (errore)
            *errore = t.lastError();
        return std::nullopt;
    }
    s.totRicEvas = rpDueDecimali(t.next() ? NullInValuta(t.value(0)) : Amount());
    return s;
}

std::optional<QString> descrizioneDeposito(const QString &connection, int ditta, const QString &codice)
{
    Query q(connection);
    // The code as typed or as the importer kept it, with its blank after it,
    // as the stock and the receipts of the warehouse are found.
    if (!q.exec(u"SELECT Descrizione FROM DEPO0000 WHERE Entita = ? AND Codice IN (?, ?)"_s,
                Params{int64_t(ditta)} + codiceComeSalvato(codice)))
        return std::nullopt;
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

RichiestaRicerca ricercaDeposito(int ditta)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Deposito"_s;
    r.pSelect = u"SELECT Codice, Descrizione, TipoMagazzino FROM DEPO0000"_s;
    r.pWhere = u"Entita = ?"_s;
    r.pParametri = {int64_t(ditta)};
    r.pOrder = u"Descrizione NULLS FIRST"_s;
    r.pCodDitta = int16_t(ditta);
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"Descrizione"_s, u"Descrizione"_s, u"String"_s}, {u"Codice"_s, u"Codice"_s, u"String"_s}};
    return r;
}

QueryComposta queryCarichi(int ditta, const QString &serie, const QString &articolo, const QString &deposito)
{
    QueryComposta q;
    q.sql = u"SELECT DataRegistrazione AS DataCarico, Articolo AS Codice_Articolo, "
            "Descrizione AS Riferimento_Pezza_ubicazione_del_carico, UmInput AS UM, QuantitaInput AS Quantita, "
            "Commessa AS NumeroPezza, RigaCommessa AS IdRichiestaPrelievo, MOMA0000.* FROM MOMA0000 "
            "WHERE Entita = ? AND Serie IN (?, ?) AND Articolo IN (?, ?) AND Deposito IN (?, ?) "
            "AND CausaleMagazzino = '427' AND "_s;
    // The request's codes as the movements keep them, bare or with the one
    // blank after them, whatever blanks the request's own columns hand over;
    // of an article kept under both spellings, its own article's receipts.
    const QueryComposta gemello = rpSenzaArticoloGemello(u"MOMA0000"_s, {}, ditta, serie, articolo);
    q.sql += gemello.sql + u" ORDER BY DateTimeCreation DESC NULLS LAST"_s;
    q.params = Params{int64_t(ditta)} + codiceComeSalvato(serie) + codiceComeSalvato(articolo)
               + codiceComeSalvato(deposito) + gemello.params;
    return q;
}

QString rigaCsvIntestazioneRichieste(const QStringList &intestazioni)
{
    QString riga;
    for (const QString &i : intestazioni)
        riga += u'"' + i.trimmed() + u"\" ;"_s;
    return riga;
}

QString rigaCsvRichiesta(const QStringList &celle)
{
    QString riga;
    for (const QString &c : celle)
        riga += PulisciPerCsv(c.trimmed()) + u';';
    return riga;
}

} // namespace tz::prelievo
