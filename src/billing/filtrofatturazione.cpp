#include "billing/filtrofatturazione.h"

#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/dialect.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

#include <QStringList>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Missing dates never pass a cut-off: a missing delivery-note, dispatch or
// inspection date is far in the future, a missing work-order or work date
// far in the past.
const QDate kFfDataFutura(2100, 1, 1);
const QDate kFfDataPassata(2000, 1, 1);

// Writes the clauses once for both uses: bound ("?" and the values in
// order, numbers held in text columns compared as numbers) or readable
// (plain column names and literals, for the copy the form shows).
class FfScrittore {
public:
    FfScrittore(Engine engine, bool letterale) : m_d(engine), m_letterale(letterale) {}

    QString valore(const DbValue &v)
    {
        if (!m_letterale) {
            m_params << v;
            return u"?"_s;
        }
        switch (v.type()) {
        case DbValue::Type::Text:
            return u"'"_s + RaddoppiaApici(v.text()) + u"'"_s;
        case DbValue::Type::DateTime:
            return u"'"_s + v.dateTime().date().toString(u"yyyyMMdd"_s) + u"'"_s;
        case DbValue::Type::Amount:
            return v.amount().toDecimalString();
        case DbValue::Type::Integer:
            return QString::number(v.integer());
        default:
            return v.debugString();
        }
    }
    // A text column holding a number, as a number.
    QString numero(const QString &colonna) const
    {
        return m_letterale ? colonna : testoComeNumero(m_d, colonna);
    }
    // A text column holding a number, from..to, both included.
    // `stimabile`, for a selection read from the pieces: PostgreSQL keeps
    // no statistics on the number a text holds and reckons a range over it
    // to keep one row in two hundred whatever its bounds; read from the
    // pieces, everything joined after the work order is planned for that
    // few, and the detail of "Include sempre le pezze evase" read every
    // piece for each packing list (seconds for a month). Written as one
    // comparison, the distance from the middle of the range at most half
    // its width (the same rows, in exact arithmetic), it is reckoned as one
    // in three. A range of one number stays as it is: that is near the
    // truth. The selections read from the work orders (preview, control
    // print) keep the range: there the work orders lead and their pieces
    // are found by index whatever the reckoning.
    QString traNumeri(const QString &colonna, long long da, long long a, bool stimabile)
    {
        const QString n = numero(colonna);
        if (!stimabile || m_letterale || !m_d.isPostgres() || da == a) {
            const QString primo = valore(da);
            return u"%1 BETWEEN %2 AND %3"_s.arg(n, primo, valore(a));
        }
        const QString v1 = valore(da), v2 = valore(a), v3 = valore(a), v4 = valore(da);
        return u"ABS(2 * %1 - CAST(%2 AS NUMERIC) - CAST(%3 AS NUMERIC)) <= CAST(%4 AS NUMERIC) - CAST(%5 AS NUMERIC)"_s
            .arg(n, v1, v2, v3, v4);
    }
    // A text column compared byte by byte on both engines.
    QString testo(const QString &colonna) const
    {
        return (!m_letterale && m_d.isPostgres()) ? colonna + u" COLLATE \"C\""_s : colonna;
    }
    // Calendar days from..to, both included; a missing date counts as
    // `mancante` (the one rule of condizioneGiorniOMancante), its values
    // written as this writer writes them.
    QString traDate(const QString &colonna, QDate mancante, QDate da, QDate a)
    {
        Params p;
        const QString sql = condizioneGiorniOMancante(colonna, da, a, mancante, p);
        QString out;
        qsizetype k = 0;
        for (const QChar ch : sql)
            out += ch == u'?' && k < p.size() ? valore(p[k++]) : QString(ch);
        return out;
    }
    // On or before the day, whatever the time of day.
    QString entro(const QString &colonna, QDate mancante, QDate giorno)
    {
        const QString s = valore(fineGiorno(giorno));
        if (mancante <= giorno)
            return u"(%1 < %2 OR %1 IS NULL)"_s.arg(colonna, s);
        return u"%1 < %2"_s.arg(colonna, s);
    }

    Params &params() { return m_params; }
    const Dialect &dialetto() const { return m_d; }

private:
    Dialect m_d;
    bool m_letterale;
    Params m_params;
};

long long ffVal(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    if (v >= 9.2e18 || v <= -9.2e18)
        return 0;
    return static_cast<long long>(v);
}

QDate ffData(const QString &testo)
{
    const auto dt = regional::parseDateTime(testo.trimmed());
    return dt ? dt->date() : QDate();
}

// The clauses, in the order each profile writes them.
QStringList ffClausole(const FiltroFatturazione &f, ProfiloFiltro profilo, FfScrittore &w)
{
    QStringList c;
    const bool soloPezze = profilo == ProfiloFiltro::PezzeDelleDisposizioni;
    if (soloPezze)
        profilo = ProfiloFiltro::DettaglioPezze;
    auto cliente = [&] {
        if (soloPezze)
            return;
        c << w.traNumeri(u"KQ01_CLIENTE"_s, f.daCliente, f.aCliente, profilo == ProfiloFiltro::DettaglioPezze);
    };
    auto dispo = [&] {
        if (soloPezze)
            return;
        const QString col = w.testo(u"KQ01_COD_NUMERO_KQ02"_s);
        const QString da = w.valore(f.daDispo);
        // The upper bound takes the code with the one blank an importer
        // leaves after it, which sorts right after the code: a range of one
        // work order finds it however it was stored, on the bare column.
        c << u"%1 BETWEEN %2 AND %3"_s.arg(col, da, w.valore(f.aDispo + u' '));
    };
    auto dataDispo = [&] {
        if (!soloPezze)
            c << w.traDate(u"KQ01_DATA"_s, kFfDataPassata, f.daData, f.aData);
    };
    auto stato = [&] {
        QStringList s;
        if (f.unicoCriterioDdt) {
            s << w.entro(u"KQ04_DATA_B"_s, kFfDataFutura, f.dataTaglio);
        } else if (!soloPezze) {
            switch (f.statoDispo) {
            case 1:
                s << u"KQ01_STATO = 'A'"_s;
                break;
            case 2:
                s << u"KQ01_STATO = 'S'"_s << w.entro(u"KQ01_D_EVASA"_s, kFfDataFutura, f.dataTaglio);
                break;
            case 3:
                s << u"KQ01_STATO IN ('S', 'C')"_s << w.entro(u"KQ01_D_VISITATA"_s, kFfDataFutura, f.dataTaglio);
                break;
            case 4:
                s << u"KQ01_STATO IN ('S', 'A', 'C')"_s;
                break;
            default:
                break;
            }
        }
        if (!f.unicoCriterioDdt) {
            if (!f.nonConsegnate)
                s << u"%1 > 0"_s.arg(w.numero(u"KQ04_N_BOLLA"_s))
                  << w.entro(u"KQ04_DATA_B"_s, kFfDataFutura, f.dataTaglio);
        }
        c << s;
    };
    auto clienteFatturare = [&] {
        if (!soloPezze && f.daCliente == f.aCliente && f.clienteFatturare > 0)
            c << u"%1 = %2"_s.arg(w.numero(u"KQ01_CLI_1"_s), w.valore(f.clienteFatturare));
    };
    auto dataPezze = [&] {
        if (f.dataPezze)
            c << w.traDate(u"KQ02_DATA_LAV"_s, kFfDataPassata, f.daDataPezze, f.aDataPezze);
    };
    auto zg = [&] {
        if (f.soloZG)
            c << u"%1 > 100"_s.arg(w.numero(u"KQ02_MACCHINA"_s));
    };
    auto ddt = [&] {
        if (f.numeroDdt != 0) {
            const QString n = w.valore(f.numeroDdt);
            c << u"%1 = %2 AND KQ04_ANNO_B = %3"_s.arg(w.numero(u"KQ04_N_BOLLA"_s), n, w.valore(f.annoDdt));
        }
    };
    auto nonFatturate = [&] { c << u"(KQ02_FATNUM = 0 OR KQ02_FATNUM IS NULL)"_s; };
    auto scelta = [&](bool perNumero) {
        if (f.sceltaEsclusa.isEmpty())
            return;
        std::optional<Amount> grado;
        if (perNumero)
            grado = Amount::fromDouble(regional::leadingNumber(f.sceltaEsclusa));
        else
            grado = regional::parseAmount(f.sceltaEsclusa);
        // A grade that is no number is held by no piece: nothing to leave out.
        // A missing grade counts as 0.
        if (grado && grado->isZero())
            c << u"KQ02_SCELTA <> %1"_s.arg(w.valore(*grado));
        else if (grado)
            c << u"(KQ02_SCELTA <> %1 OR KQ02_SCELTA IS NULL)"_s.arg(w.valore(*grado));
    };
    auto sezione = [&] {
        if (!soloPezze && f.sezioneIva > 0)
            c << u"KQ01_SezioneIva = %1"_s.arg(w.valore(f.sezioneIva));
    };
    // Delivered pieces, whatever the state, returned pieces left out.
    auto sempreEvase = [&] {
        c << w.entro(u"KQ04_DATA_B"_s, kFfDataFutura, f.dataTaglio);
        cliente();
        nonFatturate();
        c << u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG > 8999)"_s;
        clienteFatturare();
    };

    switch (profilo) {
    case ProfiloFiltro::Selezione:
        if (f.includeSempreEvase) {
            sempreEvase();
        } else {
            cliente();
            dispo();
            dataDispo();
            stato();
            clienteFatturare();
            dataPezze();
            zg();
            ddt();
            if (f.nonRifatturare)
                nonFatturate();
            scelta(false);
        }
        sezione();
        break;
    case ProfiloFiltro::DettaglioPezze:
        if (f.includeSempreEvase) {
            sempreEvase();
        } else {
            cliente();
            dispo();
            dataDispo();
            stato();
            if (f.nonRifatturare)
                nonFatturate();
            scelta(true);
            clienteFatturare();
            sezione();
            dataPezze();
            zg();
            ddt();
            if (!f.nonConsegnate)
                c << u"%1 > 0"_s.arg(w.numero(u"KQ04_N_BOLLA"_s));
        }
        break;
    case ProfiloFiltro::DisposizioniAperte:
        cliente();
        dispo();
        dataDispo();
        c << u"KQ01_STATO = 'A'"_s;
        if (f.nonRifatturare)
            nonFatturate();
        scelta(true);
        sezione();
        dataPezze();
        zg();
        ddt();
        if (!f.nonConsegnate)
            c << u"%1 > 0"_s.arg(w.numero(u"KQ04_N_BOLLA"_s));
        break;
    case ProfiloFiltro::ClientiDaFatturare:
        if (f.includeSempreEvase) {
            sempreEvase();
        } else {
            dispo();
            dataDispo();
            stato();
            dataPezze();
            zg();
            ddt();
            if (f.nonRifatturare)
                nonFatturate();
            scelta(true);
        }
        sezione();
        break;
    case ProfiloFiltro::PezzeDelleDisposizioni:
        break; // read as DettaglioPezze above
    case ProfiloFiltro::Controllo:
        cliente();
        dispo();
        dataDispo();
        clienteFatturare();
        dataPezze();
        zg();
        ddt();
        nonFatturate();
        scelta(true);
        sezione();
        break;
    }
    return c;
}

QString ffUnisci(const QStringList &clausole)
{
    QStringList parti;
    for (const QString &c : clausole)
        parti << (c.contains(u" OR "_s) && !c.startsWith(u'(') ? u"("_s + c + u")"_s : c);
    return parti.join(u" AND "_s);
}

QString ffTabelle(const FiltroFatturazione &f, FfScrittore &w, bool daPezze)
{
    // A work order and its pieces whether either keeps the blank an
    // importer leaves after the code; of a work order kept under both
    // spellings, each piece under its own.
    const QString stesso = stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    const QString inizio = daPezze ? u"(KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s + stesso + u")"_s
                                   : u"KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s + stesso;
    // The company is the program's own number, never typed text: a literal,
    // so that the joins can stand in a search dialog's column list.
    const QString cliente = w.numero(u"KQ01_CLIENTE"_s);
    return inizio +
           u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"
           " LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %2"
           " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s.arg(cliente, QString::number(f.ditta));
}

QString ffOrdineTesto(const Dialect &d, const QString &colonna)
{
    return chiaveOrdineTesto(d.engine(), colonna);
}

} // namespace

QString chiaveOrdineTesto(Engine engine, const QString &colonna)
{
    // Null as the empty text, then the dialect's one order by character
    // codes, so the invoicing lists sort as every exact-text key does.
    return Dialect(engine).exactSortKey(u"COALESCE(%1, '')"_s.arg(colonna));
}

FiltroFatturazione leggiFiltroFatturazione(ParametriFattura &p, int ditta, bool regolaStato)
{
    if (regolaStato && p.chkUnicoCriterioDDT)
        p.chkOpzNonCons = false;
    FiltroFatturazione f;
    f.daCliente = ffVal(p.txtCampo[0]);
    f.aCliente = ffVal(p.txtCampo[1]);
    f.daDispo = p.txtCampo[2].trimmed();
    f.aDispo = p.txtCampo[3].trimmed();
    f.daData = ffData(p.txtCampo[4]);
    f.aData = ffData(p.txtCampo[5]);
    f.dataPezze = p.chkSeleDataPez;
    f.daDataPezze = ffData(p.txtCampo[6]);
    f.aDataPezze = ffData(p.txtCampo[7]);
    f.sceltaEsclusa = p.txtCampo[9].trimmed();
    f.numeroDdt = ffVal(p.txtCampo[10]);
    f.annoDdt = p.txtCampo[11].trimmed();
    f.sezioneIva = ffVal(p.txtCampo[12]);
    f.soloZG = p.chkZG;
    f.statoDispo = p.optStatoDispo;
    f.nonConsegnate = p.chkOpzNonCons;
    f.unicoCriterioDdt = p.chkUnicoCriterioDDT;
    f.includeSempreEvase = p.chkIncludeSemprePezzeEVASE;
    f.nonRifatturare = p.chkNonRifatturare;
    f.dataTaglio = ffData(p.txtWizard[0]);
    f.clienteFatturare = ffVal(p.txtWizard[2]);
    f.dettaglio = p.chkAntDettaglio;
    f.raggruppaArticolo = p.chkRaggArt;
    f.ditta = ditta;
    return f;
}

QString campoDataNonValido(const FiltroFatturazione &f, ProfiloFiltro profilo)
{
    struct Campo {
        QDate data;
        const char *nome;
        bool serve;
    };
    // The control print and the open work orders read neither the
    // delivered-pieces selection nor the cut-off date.
    const bool senzaTaglio = profilo == ProfiloFiltro::Controllo || profilo == ProfiloFiltro::DisposizioniAperte;
    const bool sempre = f.includeSempreEvase && !senzaTaglio;
    const bool taglio = !senzaTaglio &&
                        (sempre || f.unicoCriterioDdt || f.statoDispo == 2 || f.statoDispo == 3 || !f.nonConsegnate);
    const Campo campi[] = {
        {f.daData, "Da Data", !sempre},
        {f.aData, "A Data", !sempre},
        {f.daDataPezze, "Dal", !sempre && f.dataPezze},
        {f.aDataPezze, "fino al", !sempre && f.dataPezze},
        {f.dataTaglio, "Fattura i lavori fino al ", taglio},
    };
    for (const Campo &c : campi)
        if (c.serve && !c.data.isValid())
            return QString::fromUtf8(c.nome).trimmed();
    return {};
}

QString erroreDateFiltro(const FiltroFatturazione &f, ProfiloFiltro profilo)
{
    const QString campo = campoDataNonValido(f, profilo);
    if (!campo.isEmpty())
        return u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(campo);
    // The delivery note's year beside its number: letters would select
    // the pieces of no note without a word.
    if (f.numeroDdt != 0 && !regional::readTypedYear(f.annoDdt, 1, 9999))
        return regional::typedYearRefused(u"anno del DDT"_s, 1, 9999);
    return {};
}

EsitoFiltro costruisciFiltroFatturazione(ParametriFattura &p, int ditta)
{
    EsitoFiltro e;
    FiltroFatturazione f = leggiFiltroFatturazione(p, ditta, true);
    e.errore = erroreDateFiltro(f, ProfiloFiltro::Selezione);
    if (e.errore.isEmpty())
        e.filtro = f;
    return e;
}

CondizioneSql condizioneFatturazione(const FiltroFatturazione &f, Engine engine, ProfiloFiltro profilo)
{
    FfScrittore w(engine, false);
    CondizioneSql c;
    c.sql = ffUnisci(ffClausole(f, profilo, w));
    c.params = w.params();
    return c;
}

CondizioneSql condizioneFatturazione(const FiltroFatturazione &f, Engine engine)
{
    return condizioneFatturazione(f, engine, ProfiloFiltro::Selezione);
}

QString testoCondizioneFatturazione(const FiltroFatturazione &f, ProfiloFiltro profilo)
{
    FfScrittore w(Engine::SQLite, true);
    return ffUnisci(ffClausole(f, profilo, w));
}

QString testoCondizioneFatturazione(const FiltroFatturazione &f)
{
    return testoCondizioneFatturazione(f, ProfiloFiltro::Selezione);
}

QueryComposta tabelleDaDisposizioni(const FiltroFatturazione &f, Engine engine)
{
    FfScrittore w(engine, false);
    QueryComposta q;
    q.sql = ffTabelle(f, w, false);
    q.params = w.params();
    return q;
}

QueryComposta tabelleDaPezze(const FiltroFatturazione &f, Engine engine)
{
    FfScrittore w(engine, false);
    QueryComposta q;
    q.sql = ffTabelle(f, w, true);
    q.params = w.params();
    return q;
}

QString testoTabelleDaPezze(const FiltroFatturazione &f)
{
    FfScrittore w(Engine::SQLite, true);
    return ffTabelle(f, w, true);
}

QueryComposta queryDisposizioniDaFatturare(const FiltroFatturazione &f, Engine engine, ProfiloFiltro profilo,
                                           bool daFatturare)
{
    const Dialect d(engine);
    const QueryComposta tabelle = tabelleDaDisposizioni(f, engine);
    const CondizioneSql cond = condizioneFatturazione(f, engine, profilo);
    QueryComposta q;
    QString ordine = ffOrdineTesto(d, u"CG16_RAGSOANAG"_s) + u", "_s + ffOrdineTesto(d, u"KQ01_CLI_1"_s) + u", "_s +
                     ffOrdineTesto(d, u"KQ01_ARTICOLO"_s) + u", COALESCE(KQ01_PREZZO, 0)"_s;
    if (f.dettaglio) {
        q.sql = u"SELECT CG16_RAGSOANAG, KQ01_SCHEDE.*, KQ02_PEZZE.* FROM "_s + tabelle.sql + u" WHERE "_s +
                cond.sql + u" ORDER BY "_s + ordine + u", KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s;
    } else {
        QStringList chiavi{u"CG16_RAGSOANAG"_s, u"KQ01_CLIENTE"_s, u"KQ01_CLI_1"_s};
        if (profilo == ProfiloFiltro::Controllo)
            chiavi << u"KQ01_TGROSSO"_s << u"KQ01_STATO"_s;
        else
            chiavi << u"KQ01_STATO"_s;
        chiavi << u"KQ01_ARTICOLO"_s << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s;
        if (profilo != ProfiloFiltro::Controllo)
            chiavi << u"KQ01_TGROSSO"_s;
        if (!f.raggruppaArticolo)
            chiavi << u"KQ01_DATA"_s << u"KQ01_COD_NUMERO_KQ02"_s;
        const QString colonne =
            chiavi.join(u", "_s) +
            u", COALESCE(KQ01_MT_CARICO, 0) AS MtCaricati, COALESCE(KQ01_MT_FATTUR, 0) AS MtFatturati"
            ", SUM(COALESCE(KQ02_MT_LORDI, 0)) AS MtFatturare, COALESCE(KQ01_PREZZO, 0) AS Prezzo"
            ", SUM(COALESCE(KQ02_MT_LORDI, 0)) * COALESCE(KQ01_PREZZO, 0) AS Importo"_s +
            (daFatturare ? u", SUM(CASE WHEN KQ02_COD_NUMERO_KQ01 IS NOT NULL AND COALESCE(KQ02_FATNUM, 0) = 0"
                           " THEN 1 ELSE 0 END) AS PezzeDaFatturare, SUM(CASE WHEN COALESCE(KQ02_FATNUM, 0) = 0"
                           " THEN COALESCE(KQ02_MT_LORDI, 0) ELSE 0 END) AS MetriDaFatturare, SUM(CASE WHEN"
                           " COALESCE(KQ02_FATNUM, 0) = 0 THEN COALESCE(KQ02_VERSIONE, 0) ELSE 0 END)"
                           " AS SalvataggiDaFatturare"_s
                         : QString());
        QStringList gruppo = chiavi;
        gruppo << u"KQ01_MT_CARICO"_s << u"KQ01_MT_FATTUR"_s << u"KQ01_PREZZO"_s;
        q.sql = u"SELECT "_s + colonne + u" FROM "_s + tabelle.sql + u" WHERE "_s + cond.sql + u" GROUP BY "_s +
                gruppo.join(u", "_s) + u" ORDER BY "_s + ordine +
                (f.raggruppaArticolo ? QString() : u", KQ01_COD_NUMERO_KQ02"_s);
    }
    q.params = tabelle.params + cond.params;
    return q;
}

QueryComposta queryDisposizioniDaFatturare(const FiltroFatturazione &f, Engine engine)
{
    return queryDisposizioniDaFatturare(f, engine, ProfiloFiltro::Selezione);
}

} // namespace tz
