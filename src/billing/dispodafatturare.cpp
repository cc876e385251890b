#include "billing/dispodafatturare.h"

#include "billing/forzatura.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "quality/datidispo.h"
#include "reports/billing/datistampefatt.h"
#include "shipping/ddt/ddt.h"
#include "platform/db/sqlnumeri.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <vector>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Distinct delivery-note texts a group total holds.
constexpr int kDfMaxTestiDdt = 49;

QString dfMetri(Amount v)
{
    return regional::formatFixed(v, 1, true, Rounding::HalfAwayFromZero);
}
QString dfPrezzo(Amount v)
{
    return regional::formatFixed(v, 4, true, Rounding::HalfAwayFromZero);
}
QString dfImporto(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}
QString dfPezzi(int64_t n)
{
    return regional::formatFixed(Amount(static_cast<long long>(n)), 0, true, Rounding::HalfAwayFromZero);
}
QString dfProve(int32_t n)
{
    return n > 0 ? QString::number(n) : QString();
}
QString dfCinqueCifre(long long n)
{
    return u"%1"_s.arg(n, 5, 10, QLatin1Char('0'));
}
long long dfVal(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    return (v >= 9.2e18 || v <= -9.2e18) ? 0 : static_cast<long long>(v);
}

// The figures of one work order that the work-order query does not carry.
struct DfFigure {
    Amount visitati, consegnati, fatturati, giacenza;
    int64_t pezze = 0, pezzeTG = 0;
};

// One row of the work-order query.
struct DfRiga {
    QString dispo, data, nomeCliente, articolo, disegno, colore, caricati;
    // The work order's code as its row stores it, the importer's blank
    // kept: of one kept under both spellings, each row's figures its own.
    QString chiave;
    long long cliente = 0, clienteFatturare = 0;
    Amount prezzo;
};

// The work orders of a list, as a condition on "%1" with one bound value
// (the numbers as a JSON array): one statement whatever their count.
QString dfElencoDispo(Engine engine)
{
    return engine == Engine::PostgreSQL ? u"%1 IN (SELECT json_array_elements_text(CAST(? AS json)))"_s
                                        : u"%1 IN (SELECT value FROM json_each(?))"_s;
}

} // namespace

QString condizioneElencoDispo(Engine engine)
{
    return dfElencoDispo(engine);
}

QueryComposta queryFigureDisposizioni(const FiltroFatturazione &f, const QString &elenco, Engine engine)
{
    const Dialect d(engine);
    Params params;
    QStringList regola;
    if (f.dataPezze) {
        regola << u"COALESCE(KQ02_DATA_LAV, ?) >= ? AND COALESCE(KQ02_DATA_LAV, ?) < ?"_s;
        params << QDate(2000, 1, 1) << f.daDataPezze << QDate(2000, 1, 1) << fineGiorno(f.aDataPezze);
    }
    if (!f.sceltaEsclusa.isEmpty()) {
        if (const auto grado = regional::parseAmount(f.sceltaEsclusa)) {
            regola << u"COALESCE(KQ02_SCELTA, 0) <> ?"_s;
            params << *grado;
        }
    }
    if (regola.isEmpty())
        regola << u"1 = 1"_s;
    // The note's number is read last: the cheap tests settle most pieces.
    const QString consegnata = u"COALESCE(KQ02_NUM_PACKL_KQ04, 0) > 0 AND COALESCE(KQ16_DATA, ?) < ? "
                               "AND COALESCE(%1, 0) > 0"_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s));
    params << QDate(2100, 1, 1) << fineGiorno(f.aDataPezze);
    // The work orders are the selection's: only the clauses on pieces remain.
    const CondizioneSql dettaglio = condizioneFatturazione(f, engine, ProfiloFiltro::PezzeDelleDisposizioni);
    params << dettaglio.params;
    params << elenco;
    // The pieces by the work order they join, whether either keeps the
    // blank an importer leaves after the code: the figures are the order's
    // as the list names it.
    const QString sql = u"SELECT Dispo, SUM(CASE WHEN Pr = 1 THEN Mt ELSE 0 END) AS Visitati, "
                        "SUM(CASE WHEN Pr = 1 AND Co = 1 THEN Mt ELSE 0 END) AS Consegnati, "
                        "SUM(CASE WHEN Pr = 1 AND Fa > 0 THEN Mt ELSE 0 END) AS Fatturati, "
                        "SUM(CASE WHEN Pr = 1 AND Fa = 0 AND Co = 0 THEN Mt ELSE 0 END) AS Giacenza, "
                        "SUM(CASE WHEN De = 1 AND Fa = 0 THEN 1 ELSE 0 END) AS Pezze, "
                        "SUM(CASE WHEN De = 1 AND Fa = 0 AND Tg = 'G' THEN 1 ELSE 0 END) AS PezzeTG "
                        "FROM (SELECT KQ01_COD_NUMERO_KQ02 AS Dispo, COALESCE(KQ02_MT_LORDI, 0) AS Mt, "
                        "COALESCE(KQ02_FATNUM, 0) AS Fa, KQ01_TGROSSO AS Tg, "
                        "CASE WHEN %1 THEN 1 ELSE 0 END AS Pr, CASE WHEN %2 THEN 1 ELSE 0 END AS Co, "
                        "CASE WHEN %3 THEN 1 ELSE 0 END AS De "
                        "FROM (KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON %5) "
                        "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                        "%6"
                        "WHERE %4) Pz GROUP BY Dispo"_s.arg(
                            regola.join(u" AND "_s), consegnata, dettaglio.vuota() ? u"1 = 1"_s : dettaglio.sql,
                            dfElencoDispo(engine).arg(u"KQ01_COD_NUMERO_KQ02"_s),
                            stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s),
                            // The note's head by value: a head kept as "007"
                            // dates the delivery of note 7's pieces.
                            giunteTestaDellaBolla(d));
    return {sql, params};
}

namespace {

// The figures of the listed work orders, by work order.
std::optional<QString> dfLeggiFigure(const FiltroFatturazione &f, const QString &elenco, const QString &conn,
                                     QHash<QString, DfFigure> &out)
{
    const QueryComposta fq = queryFigureDisposizioni(f, elenco, Database::engine(conn));
    Query q(conn);
    if (!q.exec(fq.sql, fq.params))
        return q.lastError();
    while (q.next()) {
        // By the work order as stored: its pieces under either spelling of
        // its number are its own, and one kept under both is two orders.
        DfFigure &fg = out[testoComeSalvato(q.value(0))];
        fg.visitati = fg.visitati + NullInValuta(q.value(1));
        fg.consegnati = fg.consegnati + NullInValuta(q.value(2));
        fg.fatturati = fg.fatturati + NullInValuta(q.value(3));
        fg.giacenza = fg.giacenza + NullInValuta(q.value(4));
        fg.pezze += NullInValuta(q.value(5)).toInteger();
        fg.pezzeTG += NullInValuta(q.value(6)).toInteger();
    }
    return std::nullopt;
}

// The running group of one block: article, price, metres and sums.
struct DfGruppo {
    bool attivo = false;
    QString articolo;
    Amount metri, prezzo, giacenza;
    std::array<int64_t, 29> somme{}; // fields 16..22, 27, 28
    QStringList ddt;

    void pulisci() { *this = DfGruppo(); }
    bool nienteDaFatturare() const
    {
        return metri.isZero() && giacenza.isZero() &&
               std::all_of(somme.begin(), somme.end(), [](int64_t n) { return n == 0; });
    }
};

RigaDispo dfTotale(const DfGruppo &g, int blocco)
{
    RigaDispo r;
    r[1] = u"R-"_s + u"%1"_s.arg(blocco, 6, 10, QLatin1Char('0'));
    r[2] = u"----------"_s;
    r[3] = u"-----"_s;
    r[4] = g.articolo;
    r[11] = dfMetri(g.metri);
    r[12] = dfPrezzo(g.prezzo);
    r[13] = dfImporto(importoMetriPrezzo(g.metri, g.prezzo));
    for (int c = 16; c <= 22; ++c)
        r[c] = QString::number(g.somme[size_t(c)]);
    QString testi;
    for (const QString &t : g.ddt)
        testi += u' ' + t;
    r[23] = testi;
    r[24] = dfMetri(g.giacenza);
    r[27] = QString::number(g.somme[27]);
    r[28] = QString::number(g.somme[28]);
    return r;
}

Amount dfTestoImporto(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

} // namespace

Amount importoMetriPrezzo(Amount metri, Amount prezzo)
{
    // Both have four decimals: the exact product has eight, rounded once.
    const __int128 esatto = static_cast<__int128>(metri.raw()) * prezzo.raw();
    constexpr __int128 passo = 1000000; // from 1e-8 to cents
    __int128 centesimi = esatto / passo;
    const __int128 resto = esatto % passo;
    if ((resto < 0 ? -resto : resto) * 2 >= passo)
        centesimi += esatto < 0 ? -1 : 1;
    const __int128 raw = centesimi * 100;
    if (raw > Amount::max().raw())
        return Amount::max();
    if (raw < Amount::min().raw())
        return Amount::min();
    return Amount::fromRaw(static_cast<int64_t>(raw));
}

EsitoLstDispo componiLstDispo(ParametriFattura &p, const FiltroFatturazione &f, const QString &connection)
{
    EsitoLstDispo esito;
    p.txtProvPrAttivo.fill(false);
    p.txtProvPrRosso.fill(false);
    // The pieces' work dates bound the figures of every work order, and the
    // last one is the day by which a delivery note counts.
    if (!f.aDataPezze.isValid() || (f.dataPezze && !f.daDataPezze.isValid())) {
        esito.errore = u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(
            f.aDataPezze.isValid() ? u"Dal"_s : u"fino al"_s);
        return esito;
    }
    if (const QString e = erroreDateFiltro(f, ProfiloFiltro::Selezione); !e.isEmpty()) {
        esito.errore = e;
        return esito;
    }
    if (f.dettaglio)
        return esito;
    const QString conn = connectionOrMain(connection);
    const Engine engine = Database::engine(conn);

    // The work orders, in the query's order.
    std::vector<DfRiga> righe;
    QStringList numeri;
    {
        const QueryComposta qd = queryDisposizioniDaFatturare(f, engine, ProfiloFiltro::Selezione, true);
        Query q(conn);
        if (!q.exec(qd.sql, qd.params)) {
            esito.errore = u"Disposizioni da fatturare non lette: "_s + q.lastError();
            return esito;
        }
        // Column places looked up once (-1: not in this shape of the query).
        const int iDispo = q.indexOf(u"KQ01_COD_NUMERO_KQ02"_s), iData = q.indexOf(u"KQ01_DATA"_s);
        const int iCliente = q.indexOf(u"KQ01_CLIENTE"_s), iNome = q.indexOf(u"CG16_RAGSOANAG"_s);
        const int iFatturare = q.indexOf(u"KQ01_CLI_1"_s), iArticolo = q.indexOf(u"KQ01_ARTICOLO"_s);
        const int iDisegno = q.indexOf(u"KQ01_DISEGNO"_s), iColore = q.indexOf(u"KQ01_COLORE"_s);
        const int iCaricati = q.indexOf(u"MtCaricati"_s), iPrezzo = q.indexOf(u"Prezzo"_s);
        const int iPezze = q.indexOf(u"PezzeDaFatturare"_s), iMetri = q.indexOf(u"MetriDaFatturare"_s);
        const int iSalvataggi = q.indexOf(u"SalvataggiDaFatturare"_s);
        // One row per work order: then its sums are the pieces' own.
        ImprontaPezze impronta;
        bool unaRigaPerDispo = iDispo >= 0 && iPezze >= 0 && iMetri >= 0 && iSalvataggi >= 0;
        QSet<QString> visti;
        while (q.next()) {
            DfRiga r;
            if (iDispo >= 0) {
                r.dispo = NullInTesto(q.value(iDispo));
                r.chiave = testoComeSalvato(q.value(iDispo));
            }
            if (iData >= 0) {
                const DbValue v = q.value(iData);
                r.data = v.isNull() || v.isEmptyText() ? QString() : regional::dateText(NullInData(v).date());
            }
            r.cliente = dfVal(NullInTesto(q.value(iCliente)));
            r.nomeCliente = NullInTesto(q.value(iNome));
            r.clienteFatturare = dfVal(NullInTesto(q.value(iFatturare)));
            r.articolo = NullInTesto(q.value(iArticolo));
            r.disegno = NullInTesto(q.value(iDisegno));
            r.colore = NullInTesto(q.value(iColore));
            r.caricati = regional::numberText(NullInValuta(q.value(iCaricati)));
            r.prezzo = NullInValuta(q.value(iPrezzo)).round(4);
            if (unaRigaPerDispo) {
                const ImprontaDispo d{NullInValuta(q.value(iPezze)).wholePart(), NullInValuta(q.value(iMetri)),
                                      NullInValuta(q.value(iSalvataggi)).wholePart()};
                unaRigaPerDispo = !impronta.contains(r.dispo);
                if (d.pezze > 0)
                    impronta.insert(r.dispo, d);
            }
            // Each work order as its code and with the one blank after it an
            // importer leaves (on the work order and its pieces alike): values
            // of the column, which its index serves. Figures are keyed by the
            // code without it.
            if (!r.dispo.isEmpty() && !visti.contains(r.dispo)) {
                visti.insert(r.dispo);
                numeri << r.dispo << r.dispo + u' ';
            }
            righe.push_back(r);
        }
        if (unaRigaPerDispo)
            esito.impronta = impronta;
    }

    // Their figures, tests and delivery notes: one read each for all of them.
    QHash<QString, DfFigure> figure;
    QHash<QString, ContaProve> prove;
    QHash<QString, QString> bolle;
    if (!numeri.isEmpty()) {
        const QString elenco =
            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numeri)).toJson(QJsonDocument::Compact));
        if (const auto errore = dfLeggiFigure(f, elenco, conn, figure)) {
            esito.errore = u"Metri e pezze delle disposizioni non letti: "_s + *errore;
            return esito;
        }
        const int saltaPrimo = reports::billing::primaProvaInclusa(p.txtContab[14], p.txtCodPrimaProva) ? 1 : 0;
        const auto p1 = LeggiProveDispo(dfElencoDispo(engine), {elenco}, saltaPrimo, conn);
        if (!p1) {
            esito.errore = u"Prove di laboratorio delle disposizioni non lette."_s;
            return esito;
        }
        prove = *p1;
        // A grade that is no number is held by no piece and leaves none
        // out, as in the figures: the notes are those of every piece then,
        // not none, or the invoice rows would name no delivery note.
        const QString scelta = regional::parseAmount(f.sceltaEsclusa.trimmed()) ? f.sceltaEsclusa : QString();
        const auto b1 = BolleDaFatturareDispo(dfElencoDispo(engine), {elenco}, f.aDataPezze, scelta, conn);
        if (!b1) {
            esito.errore = u"Documenti di trasporto delle disposizioni non letti."_s;
            return esito;
        }
        bolle = *b1;
    }

    // The names of the customers to invoice.
    QHash<long long, QString> nomi;
    for (const DfRiga &r : righe) {
        if (r.clienteFatturare < 1 || nomi.contains(r.clienteFatturare))
            continue;
        const auto nome = RitornoChecked(u"SELECT CG16_RAGSOANAG AS Ritorno FROM CG44_CLIFOR "
                                         "INNER JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                                         "WHERE CG44_CLIFOR = ? AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"_s,
                                         {r.clienteFatturare, f.ditta}, conn);
        if (!nome) {
            esito.errore = u"Ragione sociale del cliente %1 non letta."_s.arg(r.clienteFatturare);
            return esito;
        }
        nomi.insert(r.clienteFatturare, NullInTesto(*nome));
    }

    LstDispo &lista = esito.lista;
    int blocco = 0;
    bool primo = true;
    long long fatturarePrima = 0, clientePrima = 0;
    DfGruppo g;
    for (const DfRiga &r : righe) {
        // The article column compares blind to case, as the query groups and
        // orders it: "art1" on one work order is the same article as "ART1".
        const QString articolo = r.articolo.trimmed();
        if (g.attivo && (articolo.compare(g.articolo.trimmed(), Qt::CaseInsensitive) != 0 || r.prezzo != g.prezzo)) {
            lista << dfTotale(g, blocco);
            g.pulisci();
        }
        // A new invoice for another customer to invoice; work orders invoiced
        // to their own customer make one invoice per customer.
        if (primo || r.clienteFatturare != fatturarePrima ||
            (r.clienteFatturare < 1 && r.cliente != clientePrima)) {
            if (g.attivo) {
                lista << dfTotale(g, blocco);
                g.pulisci();
            }
            ++blocco;
            RigaDispo sep;
            sep[1] = u"========"_s;
            sep[2] = u"=========="_s;
            sep[3] = u"====================================="_s;
            sep[4] = sep[5] = sep[6] = u"=========="_s;
            lista << sep;
            RigaDispo testa;
            testa[1] = u"T-"_s + u"%1"_s.arg(blocco, 6, 10, QLatin1Char('0'));
            testa[2] = u"----------"_s;
            testa[3] = dfCinqueCifre(r.clienteFatturare < 0 ? 0 : r.clienteFatturare);
            lista << testa;
        }
        primo = false;
        fatturarePrima = r.clienteFatturare;
        clientePrima = r.cliente;
        // The group keeps the spelling of its first work order.
        if (!g.attivo)
            g.articolo = r.articolo;

        const DfFigure fg = figure.value(r.chiave);
        const ContaProve pr = r.dispo.isEmpty() ? ContaProve() : valoreDellaDispo(prove, r.chiave);
        RigaDispo w;
        w.spunta = true;
        w[1] = r.dispo;
        w.chiaveDispo = r.chiave;
        w[2] = r.data;
        w[3] = dfCinqueCifre(r.cliente) + u" - "_s + r.nomeCliente;
        w[4] = r.articolo;
        w[5] = r.disegno;
        w[6] = r.colore;
        w[7] = r.caricati;
        w[8] = dfMetri(fg.visitati);
        w[9] = dfMetri(fg.consegnati);
        w[10] = dfMetri(fg.fatturati);
        // Never a negative quantity to invoice: more metres invoiced than
        // delivered leaves nothing to invoice.
        Amount daFatturare;
        if (fg.visitati > fg.fatturati) {
            const Amount resto = (f.nonConsegnate ? fg.visitati : fg.consegnati) - fg.fatturati;
            if (resto > Amount())
                daFatturare = resto.round(1, Rounding::HalfAwayFromZero);
        }
        w[11] = daFatturare.isZero() ? u"0"_s : dfMetri(daFatturare);
        w[12] = dfPrezzo(r.prezzo);
        w[13] = dfImporto(importoMetriPrezzo(daFatturare, r.prezzo));
        if (r.clienteFatturare < 1) {
            w[14] = u"Medesimo"_s;
        } else {
            w[14] = dfCinqueCifre(r.clienteFatturare);
            w[15] = nomi.value(r.clienteFatturare);
        }
        const int32_t conti[7] = {pr.lavaggio, pr.stiro, pr.hoffman, pr.spray, pr.sfregamento, pr.solidita, pr.secco};
        for (int k = 0; k < 7; ++k) {
            const int campo = k < 6 ? 16 + k : 28;
            const int prezzo = k < 6 ? k + 1 : 8;
            w[campo] = dfProve(conti[k]);
            if (conti[k] > 0)
                p.txtProvPrAttivo[size_t(prezzo)] = true;
            g.somme[size_t(campo)] += conti[k];
        }
        w[22] = dfPezzi(fg.pezze);
        w[27] = dfPezzi(fg.pezzeTG);
        w[23] = r.dispo.isEmpty() ? QString() : valoreDellaDispo(bolle, r.chiave);
        Amount giacenza;
        if (f.nonConsegnate && fg.giacenza > Amount())
            giacenza = fg.giacenza;
        w[24] = f.nonConsegnate ? dfMetri(giacenza) : u"0"_s;
        w[25] = dfMetri(fg.visitati - fg.consegnati);
        lista << w;

        g.attivo = true;
        g.metri = g.metri + daFatturare;
        g.prezzo = r.prezzo;
        g.somme[22] += fg.pezze;
        g.somme[27] += fg.pezzeTG;
        g.giacenza = g.giacenza + giacenza.round(1, Rounding::HalfAwayFromZero);
        if (!w[23].isEmpty() && !g.ddt.contains(w[23]) && g.ddt.size() < kDfMaxTestiDdt)
            g.ddt << w[23];
    }
    // The last group's total is left out only when it bills nothing: the
    // registration takes the tests and the packaging from the total rows,
    // so tests still to invoice on work orders whose metres are all
    // invoiced would never be billed.
    if (g.attivo && !g.nienteDaFatturare())
        lista << dfTotale(g, blocco);
    RigaDispo fine;
    fine[1] = u"T "_s;
    fine[2] = u"FINE"_s;
    lista << fine;

    // Colour checks: a price of 0 for a kind of test listed, and the
    // packaging price of 0.
    for (int k : {1, 2, 3, 4, 5, 6, 8})
        p.txtProvPrRosso[size_t(k)] = p.txtProvPrAttivo[size_t(k)] && dfTestoImporto(p.txtProvPr[size_t(k)]).isZero();
    p.txtContab9Rosso = dfTestoImporto(p.txtContab[9]).isZero();
    return esito;
}

EsitoAnteprima anteprimaDisposizioni(ParametriFattura &p, int ditta, const QString &connection)
{
    EsitoAnteprima a;
    p.txtMode.clear();
    p.txtProvPrAttivo.fill(false);
    p.txtProvPrRosso.fill(false);
    const EsitoFiltro e = costruisciFiltroFatturazione(p, ditta);
    if (!e.filtro) {
        a.errore = e.errore;
        return a;
    }
    const Engine engine = Database::engine(connectionOrMain(connection));
    a.query = queryDisposizioniDaFatturare(*e.filtro, engine);
    a.selezione = condizioneFatturazione(*e.filtro, engine);
    p.txtSelezionePezzeWHERE = testoCondizioneFatturazione(*e.filtro);
    // The pieces still to invoice are read with the work orders when their
    // shape allows it; else on their own, before the list: pieces invoiced
    // after that read then only make the registration refuse the list,
    // never bill them twice.
    const auto leggiImpronta = [&]() {
        QString errore;
        const std::optional<ImprontaPezze> impronta = improntaPezzeDaFatturare(connection, a.selezione, &errore);
        if (!impronta)
            a.errore = u"Pezze da fatturare non lette: "_s + errore;
        else
            a.impronta = *impronta;
        return impronta.has_value();
    };
    if ((e.filtro->dettaglio || e.filtro->raggruppaArticolo) && !leggiImpronta())
        return a;
    EsitoLstDispo l = componiLstDispo(p, *e.filtro, connection);
    if (l.ok() && !e.filtro->dettaglio && !e.filtro->raggruppaArticolo) {
        if (l.impronta) {
            a.impronta = *l.impronta;
        } else {
            // A work order on more than one row (its customer twice in the
            // package's registry): read them first, then the list again.
            if (!leggiImpronta())
                return a;
            l = componiLstDispo(p, *e.filtro, connection);
        }
    }
    a.errore = l.errore;
    a.lista = std::move(l.lista);
    return a;
}

DatiStampaFatturazione stampaDisposizioniDaFatturare(ParametriFattura &p, int ditta, Engine engine)
{
    DatiStampaFatturazione d;
    p.txtMode.clear();
    p.txtProvPrAttivo.fill(false);
    p.txtProvPrRosso.fill(false);
    const EsitoFiltro e = costruisciFiltroFatturazione(p, ditta);
    if (!e.filtro) {
        d.errore = e.errore;
        return d;
    }
    d.layout = p.optFormatoSt == 0 ? u"ActDispoFatturare"_s : u"ActDispoFattDDT"_s;
    d.titolo = titoloDaFatturare(p);
    d.sottotitolo = p.txtCampo[8];
    d.conValori = p.optFormatoSt == 0 && p.chkConValori;
    d.query = queryDisposizioniDaFatturare(*e.filtro, engine);
    d.selezione = condizioneFatturazione(*e.filtro, engine);
    d.testoSelezione = testoCondizioneFatturazione(*e.filtro);
    p.txtSelezionePezzeWHERE = d.testoSelezione;
    return d;
}

} // namespace tz
