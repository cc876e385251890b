#include "datistampefatt.h"

#include "core/formattazione.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "platform/db/sqlnumeri.h"

#include <QSet>
#include <memory>
#include <stdexcept>

namespace tz::reports::billing {

using namespace Qt::StringLiterals;

namespace {

const QDate kDsfNessunaData(2000, 1, 1);
constexpr int kDsfLotto = 400;

QString dsfConnessione(const QString &c)
{
    return c.isEmpty() ? mainConnection() : c;
}

QDate dsfData(const QString &testo)
{
    const auto d = regional::parseDateTime(testo.trimmed());
    return d ? d->date() : QDate();
}

// The piece filter P over the pieces of the query below, values bound.
CondizioneSql dsfFiltroP(const RichiestaFigureFatt &r, const Dialect &d)
{
    QStringList parti;
    Params valori;
    const ParametriStampeFatt &p = r.parametri;
    if (p.chkSeleDataPez) {
        // Whole days: a piece inspected on the last day counts whatever the
        // time the station wrote.
        parti << u"COALESCE(KQ02_DATA_LAV, ?) >= ? AND COALESCE(KQ02_DATA_LAV, ?) < ?"_s;
        valori << DbValue(kDsfNessunaData) << inizioGiorno(p.dataInizio()) << DbValue(kDsfNessunaData)
               << fineGiorno(p.dataFine());
    }
    if (p.chkZG)
        parti << testoComeNumero(d, u"KQ02_MACCHINA"_s) + u" > 100"_s;
    if (r.filtro == FiltroPezzeFatt::ConScelta) {
        if (const auto s = p.sceltaEsclusa()) {
            parti << u"COALESCE(KQ02_SCELTA, 0) <> ?"_s;
            valori << DbValue(*s);
        }
    }
    return {parti.isEmpty() ? u"1 = 1"_s : parti.join(u" AND "_s), valori};
}

} // namespace

QString titoloDaFatturare(bool nonConsegnate, bool dettaglio)
{
    QString t = nonConsegnate ? u"Disposizioni da fatturare anche se non ancora consegnate"_s
                              : u"Disposizioni da fatturare"_s;
    if (dettaglio)
        t += u" - Dettaglio Pezze"_s;
    return t;
}

bool primaProvaInclusa(const QString &codiceCliente, const QString &codicePrimaProva)
{
    // No code names no processing of a price list: a form whose code was
    // cleared, and a customer whose list does not hold it, bill every test.
    const QString codice = codicePrimaProva.trimmed();
    return !codice.isEmpty() && codiceCliente.trimmed() == codice;
}

QDate ParametriStampeFatt::dataFine() const { return dsfData(txtCampo7); }
QDate ParametriStampeFatt::dataInizio() const { return dsfData(txtCampo6); }

std::optional<Amount> ParametriStampeFatt::sceltaEsclusa() const
{
    const auto v = regional::parseAmount(txtCampo9.trimmed());
    if (!v || *v <= Amount(0))
        return std::nullopt;
    return v;
}

EsitoFigureFatt figureDispoFatt(const QString &connection, const QStringList &dispo,
                                const RichiestaFigureFatt &r)
{
    EsitoFigureFatt esito;
    const QString conn = dsfConnessione(connection);
    const Dialect d = Database::dialect(conn);
    const CondizioneSql p = dsfFiltroP(r, d);
    const QString bolla = testoComeNumero(d, u"KQ04_N_BOLLA"_s);
    // The notes' heads by their number's value, as every reader of notes
    // joins them: a list keeping "031" is on note 31.
    for (qsizetype da = 0; da < dispo.size(); da += kDsfLotto) {
        const QStringList lotto = dispo.mid(da, kDsfLotto);
        // Each work order as typed and with the one blank after it an
        // importer leaves on the code (on the work order and its pieces
        // alike): values of the column itself, which its index serves. The
        // figures are keyed by the code without it, as the layout asks.
        QStringList segni;
        Params chiavi;
        QSet<QString> messi;
        for (const QString &w : lotto) {
            const QString codice = w.trimmed();
            if (codice.isEmpty() || messi.contains(codice))
                continue;
            messi.insert(codice);
            segni << u"?, ?"_s;
            chiavi << DbValue(codice) << DbValue(codice + u' ');
        }
        if (segni.isEmpty())
            continue;
        const QString in = u"KQ02_COD_NUMERO_KQ01 IN ("_s + segni.join(u", "_s) + u')';
        // Each piece with the work order its own code names: of a work order
        // kept under both spellings, the one with the blank is keyed so, its
        // twin and every other one by the code without it.
        const QString unisciDispo = u"LEFT JOIN KQ01_SCHEDE ON "_s
                                    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                                    + u' ';
        const QString chiaveDispo = chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
        // Each piece once, with its flags; the sums over the flags.
        const QString sql =
            u"SELECT DISPO, SUM(INP * MT) AS MTRIL, SUM(INP * SCAR * MT) AS MTSCAR, "
            "SUM(INP * FATT * MT) AS MTFATT, SUM(INP * RESO * MT) AS MTRESI, "
            "COUNT(CASE WHEN INP = 1 AND FATT = 0 THEN NP END) AS NPEZ FROM ("
            "SELECT %5 AS DISPO, COALESCE(KQ02_MT_LORDI, 0) AS MT, KQ02_NUM_PEZZA AS NP, "
            "CASE WHEN %1 THEN 1 ELSE 0 END AS INP, "
            "CASE WHEN KQ02_NUM_PACKL_KQ04 > 0 AND %2 > 0 AND KQ16_DATA < ? THEN 1 ELSE 0 END AS SCAR, "
            "CASE WHEN COALESCE(KQ02_FATNUM, 0) > 0 THEN 1 ELSE 0 END AS FATT, "
            "CASE WHEN KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG <= 8999 THEN 1 ELSE 0 END AS RESO "
            "FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
            "%4%6WHERE %3) T GROUP BY DISPO"_s.arg(p.sql, bolla, in, giunteTestaDellaBolla(d), chiaveDispo,
                                                    unisciDispo);
        Params valori = p.params;
        // A note dated on the last day is delivered whatever its time, as the
        // list of the notes still to invoice takes it.
        valori << fineGiorno(r.parametri.dataFine());
        valori << chiavi;
        Query q(conn);
        if (!q.exec(sql, valori)) {
            esito.errore = u"Errore nel calcolo dei metri delle disposizioni: "_s + q.lastError();
            return esito;
        }
        // A work order whose pieces carry both spellings sums them.
        while (q.next()) {
            FigureDispoFatt &f = esito.figure[codiceDellaChiave(testoComeSalvato(q.value(u"DISPO"_s)))];
            f.visitati = f.visitati + NullInValuta(q.value(u"MTRIL"_s));
            f.scaricati = f.scaricati + NullInValuta(q.value(u"MTSCAR"_s));
            f.fatturati = f.fatturati + NullInValuta(q.value(u"MTFATT"_s));
            f.resi = f.resi + NullInValuta(q.value(u"MTRESI"_s));
            f.pezzeNonFatturate += NullInIntero(q.value(u"NPEZ"_s));
        }
        // A failure met at a work order ends the walk as the last one does:
        // the work orders after it would print no metres as if measured none.
        if (letturaInterrotta(q)) {
            esito.errore = u"Errore nel calcolo dei metri delle disposizioni: "_s + q.lastError();
            return esito;
        }
        // The pieces still to invoice under the invoicing form's own piece
        // condition (not P), which reads the work order's columns: the work
        // order joined whether either keeps the importer's blank, and keyed
        // as above.
        QString sqlForm = u"SELECT "_s + chiaveDispo + u" AS DISPO, COUNT(KQ02_NUM_PEZZA) AS NPEZ FROM KQ02_PEZZE "_s
                          + unisciDispo
                          + u"LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                            "WHERE COALESCE(KQ02_FATNUM, 0) = 0 AND "_s
                          + in;
        Params valoriForm = chiavi;
        if (!r.condizionePezze.vuota()) {
            sqlForm += u" AND ("_s + r.condizionePezze.sql + u')';
            valoriForm << r.condizionePezze.params;
        }
        sqlForm += u" GROUP BY "_s + chiaveDispo;
        Query qf(conn);
        if (!qf.exec(sqlForm, valoriForm)) {
            esito.errore = u"Errore nel conteggio delle pezze da fatturare: "_s + qf.lastError();
            return esito;
        }
        while (qf.next())
            esito.figure[codiceDellaChiave(testoComeSalvato(qf.value(u"DISPO"_s)))].pezzeQueryFattura +=
                NullInIntero(qf.value(u"NPEZ"_s));
        if (letturaInterrotta(qf)) {
            esito.errore = u"Errore nel conteggio delle pezze da fatturare: "_s + qf.lastError();
            return esito;
        }
    }
    esito.ok = true;
    return esito;
}

std::optional<bool> listinoComprendeProva(const QString &connection, qint64 cliente, const QString &prova)
{
    if (cliente < 0 || cliente > 9999999)
        return false; // no code of the list's seven digits
    // The columns compare without letter case on both engines: any row found
    // holds the code.
    const std::optional<DbValue> voce =
        RitornoChecked(u"SELECT KQ14_CodLav AS Ritorno FROM KQ14_Lavorazioni "
                       "WHERE KQ14_GrpLav = ? AND KQ14_Codice IN (?, ?) AND KQ14_CodLav IN (?, ?)"_s,
                       Params{u"C"_s} + codiceComeSalvato(ZeriSinistra(int32_t(cliente), 7)) +
                           codiceComeSalvato(prova),
                       connection);
    if (!voce)
        return std::nullopt;
    return !voce->isNull();
}

ServiziStampeFatt serviziStampeFattDalDatabase(const QString &connection, PrecalcoloStampeFatt letti)
{
    ServiziStampeFatt s;
    const QString conn = connection;
    auto pre = std::make_shared<PrecalcoloStampeFatt>(std::move(letti));
    s.figure = [pre](const QString &dispo) -> std::optional<FigureDispoFatt> {
        if (!pre->figureLette)
            return std::nullopt;
        // A work order read with the importer's blank has figures of its own
        // where its twin without the blank stands beside it.
        return valoreDellaDispo(pre->figure, dispo);
    };
    auto memoria = std::make_shared<QHash<QString, ContaProve>>();
    s.prove = [conn, pre, memoria](const QString &dispo, bool saltaPrimo) {
        // By the work order as its row keeps it: of one kept under both
        // spellings, each its own tests.
        if (const auto &letti = pre->prove[saltaPrimo ? 1 : 0])
            return valoreDellaDispo(*letti, dispo);
        const QString chiave = (saltaPrimo ? u"1|"_s : u"0|"_s) + codiceDellaChiave(dispo);
        auto it = memoria->constFind(chiave);
        if (it != memoria->constEnd())
            return *it;
        const ContaProve c = LeggiProve(dispo, saltaPrimo ? 1 : 0, conn);
        memoria->insert(chiave, c);
        return c;
    };
    s.bolle = [conn, pre](const QString &dispo, QDate data, const QString &scelta) {
        if (pre->bolle)
            return valoreDellaDispo(*pre->bolle, dispo);
        return BolleDaFatturare(dispo, data, scelta, conn);
    };
    auto nomi = std::make_shared<QHash<qint64, QString>>();
    s.nomeCliente = [conn, nomi](qint64 codice) -> QString {
        if (codice == 0)
            return {};
        if (auto it = nomi->constFind(codice); it != nomi->constEnd())
            return *it;
        const std::optional<DbValue> nome = RitornoChecked(u"SELECT CG16_RAGSOANAG AS Ritorno FROM CG44_CLIFOR "
                                                           "JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                                                           "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? "
                                                           "AND CG44_CLIFOR = ?"_s,
                                                           {DbValue(int(globals().CodiceDitta)), DbValue(codice)}, conn);
        if (!nome)
            throw std::runtime_error(u"Lettura del nome del cliente %1 non riuscita"_s.arg(codice).toStdString());
        return (*nomi)[codice] = NullInTesto(*nome);
    };
    auto listini = std::make_shared<QHash<qint64, bool>>();
    s.primaInclusa = [conn, listini](qint64 codice) {
        if (auto it = listini->constFind(codice); it != listini->constEnd())
            return *it;
        const std::optional<bool> inclusa = listinoComprendeProva(conn, codice, u"PRIMAINCLUSA"_s);
        // Unread is not "not included": the first test would be counted.
        if (!inclusa)
            throw std::runtime_error(
                u"Lettura del listino del cliente %1 non riuscita"_s.arg(codice).toStdString());
        return (*listini)[codice] = *inclusa;
    };
    s.piedeStampa = globals().PiePagina;
    return s;
}

namespace {

class DsfRigheInMemoria : public rpt::RowSource {
public:
    explicit DsfRigheInMemoria(std::vector<rpt::Row> righe) : m_righe(std::move(righe)) {}
    bool next(rpt::Row &row) override
    {
        if (m_i >= m_righe.size())
            return false;
        row = m_righe[m_i++];
        return true;
    }

private:
    std::vector<rpt::Row> m_righe;
    size_t m_i = 0;
};

} // namespace

RigheStampaFatt leggiRigheStampaFatt(rpt::RowSource &sorgente)
{
    RigheStampaFatt r;
    QSet<QString> viste;
    try {
        rpt::Row riga;
        while (sorgente.next(riga)) {
            const QString w = NullInTesto(riga.value(u"KQ01_COD_NUMERO_KQ02"_s));
            if (!w.isEmpty() && !viste.contains(w)) {
                viste.insert(w);
                r.dispo << w;
            }
            r.righe.push_back(riga);
        }
    } catch (const std::exception &e) {
        r.errore = QString::fromStdString(e.what());
        if (r.errore.isEmpty())
            r.errore = u"righe non leggibili"_s;
    }
    return r;
}

std::unique_ptr<rpt::RowSource> righeInMemoriaFatt(std::vector<rpt::Row> righe)
{
    return std::make_unique<DsfRigheInMemoria>(std::move(righe));
}

QString testoFigura(Amount v, const QString &formato)
{
    return rpt::formatValue(DbValue(v), formato);
}

Amount valoreTesto(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

QString testoImportoSemplice(Amount v)
{
    return regional::numberText(v);
}

QString testoProve(const ContaProve &c)
{
    QString t;
    const std::pair<int32_t, const char *> tipi[] = {{c.lavaggio, " Lav "},    {c.stiro, " Sti "},
                                                    {c.hoffman, " Pre "},     {c.spray, " Spr "},
                                                    {c.sfregamento, " Sfr "}, {c.solidita, " Sol "},
                                                    {c.secco, " Sec "}};
    for (const auto &[n, tag] : tipi)
        if (n > 0)
            t += QString::number(n) + QLatin1String(tag);
    return t;
}

} // namespace tz::reports::billing
