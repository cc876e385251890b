#include "billing/righefattura.h"
#include "billing/filtrofatturazione.h"
#include "billing/lavorazionidafatturare.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

#include <utility>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The customer a piece is invoiced to: its work order's customer to
// invoice, or the work order's own customer when that is missing or 0
// ("Medesimo"), as the registration resolves each invoice's customer.
QString rfClienteFatturare(const Dialect &d)
{
    const QString cli1 = testoComeNumero(d, u"KQ01_CLI_1"_s);
    return u"(CASE WHEN COALESCE(%1, 0) > 0 THEN %1 ELSE %2 END)"_s.arg(cli1, testoComeNumero(d, u"KQ01_CLIENTE"_s));
}

// Pieces carrying the invoice number in the section and year of the invoice,
// each with its own work order: of one kept under both spellings, joined to
// both, a piece would be billed twice, once at the other one's price.
const QString kRfPezzeFatturaTutte =
    u" FROM (KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s
    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
    + u")"
      " LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"
      " WHERE KQ02_FATNUM = ? AND COALESCE(KQ01_SezioneIva, 0) = ? AND KQ02_FATDAT >= ? AND KQ02_FATDAT < ?"_s;

Params rfParamsFattura(int32_t numero, int32_t sezione, QDate data)
{
    return {numero, sezione, DbValue(QDate(data.year(), 1, 1)), DbValue(QDate(data.year() + 1, 1, 1))};
}

// ... and invoiced to the customer of the journal being written: a list of
// several invoices gives each journal its own customer's metres, once.
QString rfPezzeFattura(const ContestoFattura &c)
{
    return kRfPezzeFatturaTutte + u" AND "_s + rfClienteFatturare(c.tx.dialect()) + u" = ?"_s;
}

Params rfParamsFattura(const ContestoFattura &c, int32_t numero, int32_t sezione, QDate data)
{
    return rfParamsFattura(numero, sezione, data) + Params{c.cliente};
}

int rfLingua(const ParametriFattura &p)
{
    return int(regional::leadingNumber(p.txtLingua));
}

// The customer's price-list price of a code. A code the list lacks is 0 with
// its warning in the log; a read that fails stops the registration, which
// must not invoice at 0 a price the database did not give.
std::optional<Amount> rfPrezzoListino(ContestoFattura &c, const QString &codice, QString &errore)
{
    const std::optional<Amount> prezzo = PrezzoLavorazione(QString(), c.cliente, trimBlanks(codice), &errore);
    if (!prezzo)
        c.tx.fail(errore);
    return prezzo;
}

} // namespace

Amount quantitaDaLista(Amount v)
{
    return v.round(2, Rounding::HalfAwayFromZero);
}

Amount prezzoDaLista(Amount v)
{
    return v.round(4, Rounding::HalfAwayFromZero);
}

Amount numeroCampo(const QString &testo)
{
    return NullInValuta(DbValue(trimBlanks(testo)));
}

std::optional<Amount> prezzoDigitato(const QString &testo)
{
    if (trimBlanks(testo).isEmpty())
        return Amount();
    return regional::readTypedAmount(testo);
}

const std::array<TipoProva, 7> &tipiProva()
{
    static const std::array<TipoProva, 7> t{{{16, 1}, {17, 2}, {18, 3}, {19, 4}, {20, 5}, {21, 6}, {28, 8}}};
    return t;
}

QString rigaDescrizione(ContestoFattura &c, const QString &testo, const QString &articolo)
{
    RigaBrogliaccio r;
    r.tipoRigo = u"2"_s;
    r.articolo = articolo;
    r.descrizione = testo;
    r.um = u" "_s;
    r.centro = c.centro;
    r.contoCentro = c.contoCentro;
    r.sottocCentro = c.sottocCentro;
    if (c.numero != 0)
        c.inAttesa.append(r);
    return {};
}

QString scriviRigheInAttesa(ContestoFattura &c)
{
    const QList<RigaBrogliaccio> righe = std::exchange(c.inAttesa, {});
    return ScriviRigheBrogliaccio(c.tx, c.entita, c.numero, righe, c.sottocCentro).errore;
}

QString rigaPrezzo(ContestoFattura &c, const QString &articolo, const QString &descrizione, const QString &um,
                   Amount qta, Amount netto)
{
    RigaBrogliaccio r;
    r.tipoRigo = u"3"_s;
    r.articolo = articolo;
    r.descrizione = descrizione;
    r.um = um;
    r.qta = qta;
    r.prezzoNetto = netto;
    r.prezzoLordo = netto * c.fattoreLordo;
    r.codIva = c.codIva;
    r.centro = c.centro;
    r.contoCentro = c.contoCentro;
    r.sottocCentro = c.sottocCentro;
    if (r.qta.overflowed() || r.prezzoNetto.overflowed() || r.prezzoLordo.overflowed()) {
        const QString e = u"importo fuori misura nella riga \""_s + trimBlanks(descrizione) + u"\""_s;
        c.tx.fail(e);
        return e;
    }
    if (c.numero != 0)
        c.inAttesa.append(r);
    return {};
}

QString passoTotaleGruppo(ContestoFattura &c, const RigaDispo &r)
{
    const Amount giacenza = numeroCampo(r[24]);
    const Amount prezzo = numeroCampo(r[12]);
    if (giacenza > Amount()) {
        if (c.giacenze.size() >= kMaxGiacenzeFattura) {
            const QString e = u"più di %1 righe di pezze in giacenza in una fattura"_s.arg(kMaxGiacenzeFattura);
            c.tx.fail(e);
            return e;
        }
        c.giacenze.append({CampoFisso(trimBlanks(c.p.txtContab[2]) + u" "_s + r[4], 140), quantitaDaLista(giacenza),
                           prezzoDaLista(prezzo)});
    }
    const Amount consegnate = numeroCampo(r[11]) - giacenza;
    if (consegnate > Amount() && c.open) {
        const QString descr = trimBlanks(c.p.txtContab[2]) + u" "_s + r[4] + u" (DDT: "_s + TogliDoppioni(r[23]) +
                              u")"_s;
        if (QString e = rigaPrezzo(c, articoloRiga::Consegnate, descr, u"MTL"_s, consegnate, prezzo); !e.isEmpty())
            return e;
    }
    for (const TipoProva &t : tipiProva())
        c.prove[size_t(t.campo)] += numeroCampo(r[t.campo]);
    c.imballi += numeroCampo(r[22]);
    c.tubiGrossi += numeroCampo(r[27]);
    return {};
}

QString chiudiFattura(ContestoFattura &c)
{
    const ParametriFattura &p = c.p;
    // The registration refuses a typed price that is no number before the
    // transaction; here only as a guard.
    const auto digitato = [&c](const QString &testo, QString &errore) -> std::optional<Amount> {
        const std::optional<Amount> v = prezzoDigitato(testo);
        if (!v) {
            errore = u"prezzo \""_s + trimBlanks(testo) + u"\" non valido"_s;
            c.tx.fail(errore);
        }
        return v;
    };
    // In-stock rows.
    if (!p.chkUnicoCriterioDDT && !c.giacenze.isEmpty() && c.open) {
        if (QString e = rigaDescrizione(c, p.txtContab[7]); !e.isEmpty())
            return e;
        for (const ContestoFattura::Giacenza &g : std::as_const(c.giacenze))
            if (QString e = rigaPrezzo(c, articoloRiga::Giacenza, g.descrizione, u"MTL"_s, g.qta, g.prezzo);
                !e.isEmpty())
                return e;
    }
    c.giacenze.clear();

    // Laboratory tests.
    Amount totale;
    for (const TipoProva &t : tipiProva())
        totale += c.prove[size_t(t.campo)];
    if (totale > Amount()) {
        if (p.optFattProve == 1 && c.open) {
            QString errore;
            const std::optional<Amount> prezzo = digitato(p.txtContab[4], errore);
            if (!prezzo)
                return errore;
            if (QString e = rigaPrezzo(c, articoloRiga::ProveForfait, p.txtContab[3], u"NR"_s, totale, *prezzo);
                !e.isEmpty())
                return e;
        }
        if (p.optFattProve == 2) {
            const int lingua = rfLingua(p);
            if (lingua < 1 || lingua > 4) {
                const QString e = u"lingua della fattura %1 senza le descrizioni delle prove"_s.arg(p.txtLingua);
                c.tx.fail(e);
                return e;
            }
            for (const TipoProva &t : tipiProva()) {
                const Amount n = c.prove[size_t(t.campo)];
                if (n <= Amount())
                    continue;
                // The price list is looked at for every kind, so a kind it
                // lacks is reported whichever price is used.
                QString errore;
                const std::optional<Amount> listino = rfPrezzoListino(c, p.txtCodProva[size_t(t.indice)], errore);
                if (!listino)
                    return errore;
                std::optional<Amount> netto = listino;
                if (!p.chkListinoProve && !(netto = digitato(p.txtContab[4], errore)))
                    return errore;
                if (c.open)
                    if (QString e = rigaPrezzo(c, articoloRiga::ProvaTipo, p.txtTrad_PR[size_t(t.indice)][size_t(lingua)],
                                               u"NR"_s, n, *netto);
                        !e.isEmpty())
                        return e;
            }
        }
    }
    c.prove.fill(Amount());

    // Packaging, ordinary and on large tubes: the typed price, or the
    // customer's list price when the box says so.
    const auto imballo = [&](Amount quantita, const QString &articolo, const QString &descrizione,
                             const QString &prezzo, const QString &codice) -> QString {
        if (!(quantita > Amount()) || p.optFattImballo != 4)
            return {};
        QString errore;
        const std::optional<Amount> netto =
            p.chkListinoImballo ? rfPrezzoListino(c, codice, errore) : digitato(prezzo, errore);
        if (!netto)
            return errore;
        return c.open ? rigaPrezzo(c, articolo, descrizione, u"NR"_s, quantita, *netto) : QString();
    };
    if (QString e = imballo(c.imballi - c.tubiGrossi, articoloRiga::Imballo, p.txtContab[8], p.txtContab[9],
                            p.txtCodProva[0]);
        !e.isEmpty())
        return e;
    if (QString e = imballo(c.tubiGrossi, articoloRiga::TubiGrossi, p.txtContab[16], p.txtContab[15],
                            p.txtCodProva[7]);
        !e.isEmpty())
        return e;
    c.imballi = Amount();
    c.tubiGrossi = Amount();

    // Logistics, once per invoice.
    if (p.optFattLog == 1 && c.open) {
        QString errore;
        const std::optional<Amount> prezzo = digitato(p.txtContab[10], errore);
        if (!prezzo)
            return errore;
        if (QString e = rigaPrezzo(c, articoloRiga::Logistica, p.txtContab[11], u"NR"_s, Amount(1), *prezzo);
            !e.isEmpty())
            return e;
    }
    return {};
}

QString righeLavorazioni(ContestoFattura &c, int32_t sezioneSelezione)
{
    if (!c.open)
        return {};
    // The lines read here and the lines marked below must be the same: a
    // line another workstation added in between would be marked invoiced
    // and never billed. Locked for the rest of the registration (on SQLite
    // the write lock it already holds).
    if (!c.tx.lockTable(u"KQ05_PROVE"_s))
        return u"blocco delle lavorazioni non riuscito: "_s + c.tx.lastError();
    const Dialect d = c.tx.dialect();
    // Every line the marking below reaches, also one stored under the other
    // spelling of its work order or of its processing code: a line left out
    // here would be marked invoiced and never billed.
    // Of a work order kept under both spellings, two work orders, each line
    // goes with its own: joined to both, it would be billed twice, or on the
    // other one's customer's invoice.
    QString sql = u"SELECT KQ05_CODNUMERO_KQ02, KQ05_QUANTITA, KQ05_PREZZO,"
                  " (SELECT L.KQ14_DESCRIZIONE FROM KQ14_LAVORAZIONI L WHERE "_s
                  + stessoCodiceSalvato(u"L.KQ14_CODLAV"_s, u"KQ05_COD_APROVA"_s) + u" ORDER BY CASE WHEN "_s
                  + lavorazioneDelCatalogoGenerale(u"L.KQ14_CODICE"_s)
                  + u" THEN 0 ELSE 1 END LIMIT 1),"
                    " KQ01_COD_NUMERO_KQ02"
                    " FROM KQ05_PROVE INNER JOIN KQ01_SCHEDE ON "_s
                  + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ05_CODNUMERO_KQ02"_s)
                  + u" WHERE EXISTS (SELECT 1 FROM KQ14_LAVORAZIONI G WHERE "_s
                  + stessoCodiceSalvato(u"G.KQ14_CODLAV"_s, u"KQ05_COD_APROVA"_s) + u" AND "_s
                  + lavorazioneDelCatalogoGenerale(u"G.KQ14_CODICE"_s) + u") AND "_s
                  + QLatin1String(kLavorazioneNonFatturata) + u" AND "_s + testoComeNumero(d, u"KQ01_CLIENTE"_s)
                  + u" = ?"_s;
    Params par = {c.cliente};
    if (sezioneSelezione > 0) {
        sql += u" AND KQ01_SezioneIva = ?"_s;
        par << sezioneSelezione;
    }
    sql += u" ORDER BY KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA NULLS FIRST"_s;
    auto q = c.tx.select(sql, par);
    if (!q)
        return u"lettura delle lavorazioni non riuscita: "_s + c.tx.lastError();
    struct Linea {
        QString dispo, descr;
        Amount qta, prezzo;
        QString chiave; // its work order as that row stores it
    };
    QList<Linea> linee;
    while (q->next())
        linee.append({trimBlanks(NullInTesto(q->value(0))), NullInTesto(q->value(3)), NullInValuta(q->value(1)),
                      NullInValuta(q->value(2)), testoComeSalvato(q->value(4))});
    if (linee.isEmpty())
        return {};
    if (QString e = rigaDescrizione(c, u"Effettuate le seguenti lavorazioni:"_s, articoloRiga::Lavorazione);
        !e.isEmpty())
        return e;
    QStringList dispo;
    for (const Linea &l : std::as_const(linee)) {
        if (QString e = rigaPrezzo(c, articoloRiga::Lavorazione, u"Dispo."_s + l.dispo + u" "_s + l.descr, u"NR"_s,
                                   l.qta, l.prezzo);
            !e.isEmpty())
            return e;
        if (!dispo.contains(l.chiave))
            dispo << l.chiave;
    }
    // Every line of those work orders is invoiced now, in one statement:
    // each work order's lines under its code and with the one blank after
    // it an importer leaves, or they would stay to invoice and come back on
    // the next invoice; but of a work order kept under both spellings only
    // its own, or the other one's would be marked and never billed.
    Params marche;
    QStringList segni;
    for (const QString &n : std::as_const(dispo)) {
        marche << codiceComeSalvato(n) << parametriSpellingDellaDispo(n);
        segni << u"(KQ05_CODNUMERO_KQ02 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ05_CODNUMERO_KQ02"_s)
                     + u")"_s;
    }
    if (!c.tx.exec(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = 'X' WHERE "_s + segni.join(u" OR "_s), marche))
        return u"lavorazioni non segnate come fatturate: "_s + c.tx.lastError();
    return {};
}

QString righePerDdt(ContestoFattura &c, int32_t numeroFattura, int32_t sezione, QDate dataFattura)
{
    // One row per note however its lists keep its number.
    const QString bolla = numeroDellaBolla(c.tx.dialect());
    auto q = c.tx.select(u"SELECT "_s + bolla + u", KQ01_PREZZO, SUM(KQ02_MT_LORDI)"_s + rfPezzeFattura(c) +
                             u" GROUP BY "_s + bolla + u", KQ01_PREZZO ORDER BY COALESCE("_s + bolla +
                             u", ''), KQ01_PREZZO NULLS FIRST"_s,
                         rfParamsFattura(c, numeroFattura, sezione, dataFattura));
    if (!q)
        return u"lettura delle pezze per DDT non riuscita: "_s + c.tx.lastError();
    struct Linea {
        QString ddt;
        Amount prezzo, metri;
    };
    QList<Linea> linee;
    while (q->next())
        linee.append({NullInTesto(q->value(0)), NullInValuta(q->value(1)), NullInValuta(q->value(2))});
    if (!c.open)
        return {};
    for (const Linea &l : std::as_const(linee))
        if (QString e = rigaPrezzo(c, articoloRiga::PerDdt, u"DDT n. "_s + l.ddt, u" "_s, l.metri, l.prezzo);
            !e.isEmpty())
            return e;
    return {};
}

QString ricostruisciPerDdtArticolo(ContestoFattura &c, int32_t numeroFattura, int32_t sezione, QDate dataFattura)
{
    if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
        return e;
    if (c.numero != 0) {
        QString del = u"DELETE FROM BROR0000 WHERE NumBrogliaccio = ? AND Entita = ?"
                      " AND (Articolo IS NULL OR Articolo NOT IN ('Lavoraz', 'Visita-03', 'Visita-04', 'Visita-05',"
                      " 'Visita-06', 'Visita-07'))"_s;
        // The customer's comment is the journal's first row, and stays.
        if (!trimBlanks(c.commento).isEmpty())
            del += u" AND NumRigo > 1000"_s;
        if (!c.tx.exec(del, {c.numero, c.entita}))
            return u"righe del brogliaccio non rimosse: "_s + c.tx.lastError();
    }
    const QDate base(2000, 1, 1);
    const QString dataDdt = u"COALESCE(KQ04_DATA_B, ?)"_s;
    // One heading per note however its lists keep its number.
    const QString numeroBolla = numeroDellaBolla(c.tx.dialect());
    const QString colonne = u"SELECT "_s + numeroBolla + u", KQ04_DATA_B, KQ01_PREZZO, KQ01_ARTICOLO, KQ01_DISEGNO,"
                            " KQ01_COLORE, SUM(KQ02_MT_LORDI)"_s;
    const QString gruppi = u" GROUP BY "_s + numeroBolla +
                           u", KQ04_DATA_B, KQ01_PREZZO, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE"_s;
    const Params base4 = rfParamsFattura(c, numeroFattura, sezione, dataFattura);
    const QString pezzeFattura = rfPezzeFattura(c);
    struct Interrogazione {
        QString sql;
        Params par;
    };
    // The texts sorted as the billing lists sort them, the same on both
    // engines (a bare COALESCE is case-blind on one and not on the other).
    const Engine engine = c.tx.dialect().engine();
    const QString articolo = chiaveOrdineTesto(engine, u"KQ01_ARTICOLO"_s) + u", "_s
                             + chiaveOrdineTesto(engine, u"KQ01_DISEGNO"_s) + u", "_s
                             + chiaveOrdineTesto(engine, u"KQ01_COLORE"_s);
    const QString bolla = chiaveOrdineTesto(engine, numeroBolla);
    const QList<Interrogazione> interrogazioni = {
        // Stock: no delivery note, or one dated after the invoice's day.
        {colonne + pezzeFattura + u" AND ("_s + dataDdt + u" = ? OR "_s + dataDdt + u" >= ?)"_s + gruppi +
             u" ORDER BY "_s + articolo + u", "_s + bolla + u", KQ04_DATA_B NULLS FIRST, KQ01_PREZZO NULLS FIRST"_s,
         base4 + Params{DbValue(base), DbValue(base), DbValue(base), fineGiorno(dataFattura)}},
        // Delivered on or before the invoice date, whatever the note's time of day.
        {colonne + pezzeFattura + u" AND "_s + dataDdt + u" > ? AND "_s + dataDdt + u" < ?"_s + gruppi +
             u" ORDER BY "_s + bolla + u", KQ04_DATA_B NULLS FIRST, "_s + articolo + u", KQ01_PREZZO NULLS FIRST"_s,
         base4 + Params{DbValue(base), DbValue(base), DbValue(base), fineGiorno(dataFattura)}},
    };
    for (const Interrogazione &i : interrogazioni) {
        auto q = c.tx.select(i.sql, i.par);
        if (!q)
            return u"lettura delle pezze per DDT e articolo non riuscita: "_s + c.tx.lastError();
        struct Linea {
            QString ddt;
            QDate data;
            Amount prezzo, metri;
            QString articolo, disegno, colore;
        };
        QList<Linea> linee;
        while (q->next()) {
            const DbValue d = q->value(1);
            linee.append({trimBlanks(NullInTesto(q->value(0))), d.isNull() ? QDate() : NullInData(d).date(),
                          NullInValuta(q->value(2)), NullInValuta(q->value(6)), trimBlanks(NullInTesto(q->value(3))),
                          trimBlanks(NullInTesto(q->value(4))), trimBlanks(NullInTesto(q->value(5)))});
        }
        QString corrente = u"aaa"_s;
        for (const Linea &l : std::as_const(linee)) {
            const bool dopo = l.data.isValid() && dataFattura < l.data;
            if (dopo)
                corrente.clear();
            if (l.ddt != corrente) {
                corrente = l.ddt;
                const QString testoData = l.data.isValid() ? l.data.toString(u"dd/MM/yyyy"_s) : QString();
                if (dopo)
                    corrente.clear();
                const QString titolo = corrente.isEmpty()
                                           ? u"Visitate ed in giacenza presso ns. magazzino:"_s
                                           : u"Merce evasa con DDT "_s + corrente + u" del "_s + testoData;
                if (QString e = rigaDescrizione(c, titolo); !e.isEmpty())
                    return e;
            }
            QString descr = l.articolo;
            if (!l.disegno.isEmpty())
                descr += u" dis.: "_s + l.disegno;
            if (!l.colore.isEmpty())
                descr += u" var.: "_s + l.colore;
            if (QString e = rigaPrezzo(c, corrente.isEmpty() ? articoloRiga::Giacenza : articoloRiga::Consegnate, descr,
                                       u"MTL"_s, l.metri, l.prezzo);
                !e.isEmpty())
                return e;
        }
    }
    return {};
}

QString pezzeSenzaFattura(Transaction &tx, int32_t numeroFattura, int32_t sezione, QDate dataFattura,
                          const QList<int32_t> &clienti)
{
    QStringList segni;
    Params par = rfParamsFattura(numeroFattura, sezione, dataFattura);
    for (int32_t cliente : clienti) {
        segni << u"?"_s;
        par << cliente;
    }
    QString sql = u"SELECT COUNT(*), SUM(KQ02_MT_LORDI), MIN(KQ02_COD_NUMERO_KQ01)"_s + kRfPezzeFatturaTutte;
    if (!segni.isEmpty())
        sql += u" AND COALESCE("_s + rfClienteFatturare(tx.dialect()) + u", 0) NOT IN ("_s + segni.join(u", "_s) +
               u")"_s;
    auto q = tx.select(sql, par);
    if (!q || !q->next())
        return u"lettura dei clienti delle pezze fatturate non riuscita: "_s + tx.lastError();
    const int64_t n = NullInValuta(q->value(0)).wholePart();
    if (n == 0)
        return {};
    const QString e = u"%1 pezze fatturate (%2 m, disposizione %3) sono di un cliente che non ha una fattura nella "
                      "lista: rifare l'anteprima"_s.arg(n)
                          .arg(regional::numberText(NullInValuta(q->value(1))))
                          .arg(trimBlanks(NullInTesto(q->value(2))));
    tx.fail(e);
    return e;
}

} // namespace tz
