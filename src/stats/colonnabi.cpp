#include "colonnabi_interno.h"

#include "core/convert.h"
#include "stats/costopersonale.h"
#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/profilefile.h"
#include "platform/regional.h"
#include "quality/letturaafette.h"
#include "platform/db/sqlnumeri.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QSet>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace bi {

Amount biDaDouble(double v)
{
    return Amount::fromDouble(v).value_or(Amount());
}
Amount biValuta(const QString &t)
{
    return NullInValuta(DbValue(t));
}
double bi2(double v)
{
    return roundDecimal(v, 2, Rounding::HalfEven);
}
// A format pattern rounds to its last digit, a half away from zero, once:
// through an amount's four decimals first, 500,004983 would become 500,0050
// and then 500,01.
QString biFmt(double v, int decimali)
{
    if (decimali > 4) // beyond the amount's decimals
        return regional::formatFixed(v, decimali, true);
    const auto a = Amount::fromDouble(roundDecimal(v, decimali, Rounding::HalfAwayFromZero));
    if (a)
        return regional::formatFixed(*a, decimali, true, Rounding::HalfAwayFromZero);
    return regional::formatFixed(v, decimali, true);
}
QString biFmt(Amount v, int decimali)
{
    return regional::formatFixed(v, decimali, true, Rounding::HalfAwayFromZero);
}
QString biPiano(Amount v)
{
    return regional::numberText(v);
}
QString biPiano(double v)
{
    return regional::numberText(v);
}
Amount biQuantita(const CifreBI &c, QuantitaBI q)
{
    return q == QuantitaBI::Metri ? c.metri : q == QuantitaBI::Pezze ? c.pezze : c.difetti;
}

} // namespace bi

using namespace bi;

// ---- Calculator ----------------------------------------------------------

MatriceBI::MatriceBI(ProfiloMatrice profilo, const QString &connection)
    : griglia(profilo), m_profilo(profilo), m_conn(connection)
{
    for (QString &l : passaggio.lcosto)
        l = u"Label1"_s;
}

QString MatriceBI::percorsoQzbi()
{
    return fileDeiCosti();
}

TotaliPersonaleBI sommaTotaliBI(const QList<TotaliPersonaleBI> &mesi, bool *oltre)
{
    Amount tempo, costi, costitot;
    for (const TotaliPersonaleBI &m : mesi) {
        tempo += biValuta(m.tottempo);
        costi += biValuta(m.totcosti);
        costitot += biValuta(m.totcostitot);
    }
    if (oltre)
        *oltre = tempo.overflowed() || costi.overflowed() || costitot.overflowed();
    return {biFmt(tempo, 2), biFmt(costi, 2), biFmt(costitot, 2)};
}

void MatriceBI::impostaPeriodoColonna(const PeriodoColonnaBI &p)
{
    campi.daData = p.dal.toString(u"dd/MM/yyyy"_s);
    campi.aData = p.al.toString(u"dd/MM/yyyy"_s);
    campi.prezzo = u"-1"_s;
    totali = p.totali;
    fileCosti = p.fileCosti;
}

// Operator codes are case-blind in the database: the operator's record, his
// clock rows and his pieces may spell one code differently and are still
// one operator, so the per-operator figures are kept under the code as the
// engine compares it (and so are the article columns' figures).
QString MatriceBI::chiaveOperatore(const QString &codice) const
{
    return testoRaggruppato(codice, Database::dialect(connectionOrMain(m_conn)).isPostgres());
}

QString MatriceBI::chiaveDelCampo() const
{
    switch (chiave) {
    case ChiaveMatrice::Cliente:
        if (!campi.cliente.trimmed().isEmpty() && !biClienteNumerico(campi.cliente))
            return biChiaveClienteTesto(campi.cliente, Database::dialect(connectionOrMain(m_conn)).isPostgres());
        return QString::number(biCliente(campi.cliente));
    case ChiaveMatrice::Articolo:
        return chiaveOperatore(campi.articolo.trimmed());
    case ChiaveMatrice::Operatore:
        return chiaveOperatore(campi.operatore.trimmed());
    case ChiaveMatrice::Prezzo: {
        // The column builder writes the price with a decimal point.
        const auto p = Amount::fromDecimalString(campi.prezzo.trimmed());
        return p ? p->toDecimalString() : campi.prezzo.trimmed();
    }
    case ChiaveMatrice::SoloTotali:
        break;
    }
    return {};
}

void MatriceBI::preparaInsieme(const QList<PeriodoStatistica> &periodi)
{
    m_daPreparare = periodi;
    m_pronti.clear();
    m_firmaPronti.clear();
}

QString MatriceBI::firmaSelezione() const
{
    return QStringList{campi.cliente, campi.articolo, campi.operatore, campi.prezzo, campi.mtDa, campi.mtA,
                       QString::number(int(chiave)), m_conn}
        .join(u'\x1f');
}

bool MatriceBI::preparaPeriodi(const QString &firma, QString *errore)
{
    m_pronti.clear();
    m_firmaPronti.clear();
    const FiltriBI f = biFiltri(campi, false, chiave);
    const QString conn = connectionOrMain(m_conn);
    const QList<PeriodoStatistica> &periodi = m_daPreparare;
    // The whole calendar years of each period go with the periods themselves.
    QList<PeriodoStatistica> conAnni = periodi;
    QList<int> indiceAnni;
    for (const PeriodoStatistica &p : periodi) {
        const PeriodoStatistica anni{QDate(p.first.year(), 1, 1), QDate(p.second.year(), 12, 31)};
        qsizetype i = conAnni.indexOf(anni);
        if (i < 0) {
            i = conAnni.size();
            conAnni << anni;
        }
        indiceAnni << int(i);
    }
    // The selection, the period's pieces within the load metres only and the
    // whole period, read together (the periods' years are read for the
    // selection alone).
    const auto cifre = biCifreInsieme({SceltaBI{f.colonna, true}, SceltaBI{f.periodo, true}, SceltaBI{f.colonna, false, true}},
                                      std::nullopt, &conAnni, conn, errore);
    if (!cifre)
        return false;
    const QHash<QString, CifreBI> *colonna = &cifre->at(0), *periodo = &cifre->at(1), *tutti = &cifre->at(2);
    const auto previsti = StatGiorniPrevistiPeriodiChecked(periodi, conn);
    if (!previsti) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (giorni previsti)"_s;
        return false;
    }
    const auto ricavi = StatRicaviPeriodiChecked(periodi, conn);
    if (!ricavi) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (ricavi del periodo)"_s;
        return false;
    }
    QList<QHash<QString, Amount>> orologio, tempo;
    if (chiave == ChiaveMatrice::Operatore && !leggiOperatori(periodi, orologio, tempo, errore))
        return false;
    for (int i = 0; i < periodi.size(); ++i) {
        Periodo p;
        const QString k = biChiavePeriodo(i);
        p.totale = colonna->value(k);
        p.periodo = periodo->value(k);
        const CifreBI t = tutti->value(k);
        p.metriTutti = t.metri;
        p.valoreTutti = t.valore;
        p.giorniTutti = t.giorniSenzaReparto;
        p.metriAnni = colonna->value(biChiavePeriodo(indiceAnni.at(i))).metri;
        p.giorniPrevisti = previsti->value(i);
        p.ricavi = ricavi->value(i);
        p.minutiOrologio = orologio.value(i);
        p.tempoOperatore = tempo.value(i);
        m_pronti.insert(periodi.at(i), p);
    }
    m_firmaPronti = firma;
    return true;
}

bool MatriceBI::leggiOperatori(const QList<PeriodoStatistica> &periodi, QList<QHash<QString, Amount>> &orologio,
                               QList<QHash<QString, Amount>> &tempo, QString *errore)
{
    const QString conn = connectionOrMain(m_conn);
    orologio = QList<QHash<QString, Amount>>(periodi.size());
    tempo = QList<QHash<QString, Amount>>(periodi.size());
    if (!biEsegui(u"SELECT KQ06_OPERATORE_KQ02, KQ06_reparto FROM KQ06_OPERATORI"_s, {}, conn,
                  u"reparti degli operatori"_s, errore, [&](Query &q) {
                      m_reparti.insert(chiaveOperatore(NullInTesto(q.value(0))), NullInTesto(q.value(1)));
                  }))
        return false;
    // The badge joins the clock rows to their operator as the cost run pairs them.
    Params params;
    if (!biEsegui(u"SELECT PERIODI.PIDX, KQ06_OPERATORE_KQ02, SUM(KQ24_TEMPOTOT) FROM "_s
                      + tabellaPeriodi(periodi, conn, &params)
                      + u" INNER JOIN KQ24_CTIME ON KQ24_DATA >= PERIODI.PDAL AND KQ24_DATA < PERIODI.PAL "_s
                      + joinTimbratureOperatori() + u" GROUP BY PERIODI.PIDX, KQ06_OPERATORE_KQ02"_s,
                  params, conn, u"timbrature"_s, errore, [&](Query &q) {
                      const int i = int(NullInValuta(q.value(0)).toInteger());
                      if (i >= 0 && i < orologio.size())
                          orologio[i][chiaveOperatore(NullInTesto(q.value(1)))] += NullInValuta(q.value(2));
                  }))
        return false;
    // Each operator's own work time, bounded only by the load metres.
    const FiltriBI f = biFiltri(campi, false, chiave);
    FiltriStatistica op = f.periodo;
    op.mtCaricoDa = f.colonna.mtCaricoDa;
    op.mtCaricoA = f.colonna.mtCaricoA;
    const auto tempi = biCifre(op, true, ChiaveMatrice::Operatore, &periodi, conn, errore);
    if (!tempi)
        return false;
    for (int i = 0; i < periodi.size(); ++i) {
        const QString prefisso = biChiavePeriodo(i);
        for (auto it = tempi->cbegin(); it != tempi->cend(); ++it)
            if (it.key().startsWith(prefisso))
                tempo[i].insert(chiaveOperatore(it.key().mid(prefisso.size())), it.value().tempoLavoro);
    }
    return true;
}

bool MatriceBI::preparaRun(QString *errore)
{
    m_pronto = false;
    m_ricaviPronti.reset();
    const FiltriBI f = biFiltri(campi, false, chiave);
    if (!biSelezioneValida(f, errore))
        return false;
    const QString conn = connectionOrMain(m_conn);
    const PeriodoStatistica questo{f.colonna.dal, f.colonna.al};
    if (biProfilo(m_profilo).periodoPerColonna && m_daPreparare.contains(questo)) {
        const QString firma = firmaSelezione();
        if (m_firmaPronti != firma) {
            m_reparti.clear();
            if (!preparaPeriodi(firma, errore))
                return false;
        }
        const Periodo &p = m_pronti[questo];
        m_totale = p.totale;
        m_periodo = p.periodo;
        m_metriTutti = p.metriTutti;
        m_valoreTutti = p.valoreTutti;
        m_giorniTutti = p.giorniTutti;
        m_metriAnni = p.metriAnni;
        m_giorniPrevisti = p.giorniPrevisti;
        m_minutiOrologio = p.minutiOrologio;
        m_tempoOperatore = p.tempoOperatore;
        m_ricaviPronti = p.ricavi;
        m_gruppi.clear();
        m_pronto = true;
        return true;
    }
    auto uno = [&](const FiltriStatistica &ff, bool filtri, CifreBI *dove) {
        const auto r = cifreRaggruppate(ff, filtri, std::nullopt, conn, errore);
        if (!r)
            return false;
        *dove = r->value(QString());
        return true;
    };
    // The selection, the period within the load metres only and the whole
    // period: one statement for each kind of figure, however many of them
    // coincide. The columns of the dimension, when the selection is theirs
    // but for the dimension (the key field empty), come from the same read,
    // the selection's figures being those of all its groups.
    const bool perColonna = biProfilo(m_profilo).periodoPerColonna;
    const FiltriBI g = biFiltri(campi, true, chiave);
    const bool raggruppa = !perColonna && chiave != ChiaveMatrice::SoloTotali;
    const SelezioneStatistica cg = condizioneFiltriStatistica(g.colonna, conn);
    const SelezioneStatistica cf = condizioneFiltriStatistica(f.colonna, conn);
    const bool insieme = raggruppa && cg.sql == cf.sql && cg.params == cf.params;
    QList<CifreBI> totaliScelte;
    const auto cifre = biCifreInsieme({SceltaBI{f.colonna, true}, SceltaBI{f.periodo, true}, SceltaBI{f.colonna, false, true}},
                                      insieme ? std::optional(chiave) : std::nullopt, nullptr, conn, errore,
                                      insieme ? &totaliScelte : nullptr);
    if (!cifre)
        return false;
    auto totaleScelta = [&](int i) { return insieme ? totaliScelte.at(i) : cifre->at(i).value(QString()); };
    m_totale = totaleScelta(0);
    m_periodo = totaleScelta(1);
    const CifreBI tutti = totaleScelta(2);
    m_metriTutti = tutti.metri;
    m_valoreTutti = tutti.valore;
    m_giorniTutti = tutti.giorniSenzaReparto;
    m_gruppi.clear();
    if (insieme)
        m_gruppi = cifre->at(0);
    m_metriAnni = Amount();
    if (perColonna) {
        // The spread of the period's metres over its calendar years.
        FiltriStatistica anni = f.colonna;
        anni.dal = QDate(f.colonna.dal.year(), 1, 1);
        anni.al = QDate(f.colonna.al.year(), 12, 31);
        CifreBI cifreAnni;
        if (!uno(anni, true, &cifreAnni))
            return false;
        m_metriAnni = cifreAnni.metri;
    } else if (raggruppa && !insieme) {
        const auto r = cifreRaggruppate(g.colonna, true, chiave, conn, errore);
        if (!r)
            return false;
        m_gruppi = *r;
    }
    // An article's or operator's groups are named by the first spelling
    // the figures met, the columns by the first the listing met: each read
    // may meet another of the spellings that differ in case only, so the
    // groups are looked up by the code as the engine compares it.
    if (chiave == ChiaveMatrice::Articolo || chiave == ChiaveMatrice::Operatore) {
        QHash<QString, CifreBI> piegati;
        for (auto it = m_gruppi.cbegin(); it != m_gruppi.cend(); ++it)
            piegati.insert(chiaveOperatore(it.key()), it.value());
        m_gruppi = std::move(piegati);
    }
    const auto previsti = StatGiorniPrevistiChecked(f.colonna.dal, f.colonna.al, conn);
    if (!previsti) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (giorni previsti)"_s;
        return false;
    }
    m_giorniPrevisti = *previsti;
    m_reparti.clear();
    m_minutiOrologio.clear();
    m_tempoOperatore.clear();
    if (chiave == ChiaveMatrice::Operatore) {
        QList<QHash<QString, Amount>> orologio, tempo;
        if (!leggiOperatori({questo}, orologio, tempo, errore))
            return false;
        m_minutiOrologio = orologio.value(0);
        m_tempoOperatore = tempo.value(0);
    }
    m_pronto = true;
    return true;
}

bool MatriceBI::CalcolaColonnaBI(int colonna, QString *errore)
{
    if (colonna < 1 || colonna >= griglia.colonne())
        return true;
    const ProfiloRigheBI &profilo = biProfilo(m_profilo);
    // A column that is a period of its own prepares and hands over for itself.
    const bool proprio = colonna == 1 || profilo.periodoPerColonna;
    // The cost file read once for the column. One that is there and cannot
    // be read is no file without values: the items would cost nothing and
    // the value added would count them as earned.
    const QString qzbi = fileCosti.isEmpty() ? percorsoQzbi() : fileCosti;
    bool illeggibile = false;
    const ProfileFile::Parsed voci = LeggiIniTutto(qzbi, &illeggibile);
    auto valuni = [&voci](const char *sezione) { return voci.value(QString::fromLatin1(sezione), u"VALUNI"_s); };
    // Nor is a statistics folder that zerirad.ini could not be read to name.
    if (illeggibile || globals().CartellaBINonLetta) {
        if (proprio)
            m_pronto = false;
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (file dei costi)"_s;
        return false;
    }
    if (proprio && !preparaRun(errore))
        return false;
    if (!m_pronto) {
        if (errore)
            *errore = u"Calcolo interrotto: manca la colonna dei totali"_s;
        return false;
    }
    const bool tot = colonna == 1;
    const CifreBI c = proprio ? m_totale : m_gruppi.value(chiaveDelCampo());
    const Amount tottempo = biValuta(totali.tottempo);
    const Amount totcosti = biValuta(totali.totcosti);
    const Amount valuni901 = biValuta(valuni("901"));
    const Amount valuni902 = biValuta(valuni("902"));
    // A section that holds no number (none in the file, letters) prices
    // nothing, where its text read as an amount would price at 0.
    const bool ha901 = regional::parseNumber(valuni("901")).has_value();
    const bool ha902 = regional::parseNumber(valuni("902")).has_value();
    const QDate dal = biFiltri(campi, false, chiave).colonna.dal;
    const QDate al = biFiltri(campi, false, chiave).colonna.al;
    const double gp = double(m_giorniPrevisti);

    double minpagati = 0;
    Amount costocolonna;
    Amount vendextracolonna;
    if (proprio) {
        const auto ricavi = m_ricaviPronti ? m_ricaviPronti : StatRicaviChecked(dal, al, m_conn);
        if (!ricavi) {
            m_pronto = false;
            if (errore)
                *errore = u"Calcolo interrotto: lettura non riuscita (ricavi del periodo)"_s;
            return false;
        }
        costocolonna = biValuta(totali.totcostitot);
        minpagati = tottempo.toDouble();
        vendextracolonna = *ricavi;
        passaggio.vendextra = biPiano(vendextracolonna);
        passaggio.lcosto[0] = tottempo > Amount() ? biPiano(totcosti.toDouble() / tottempo.toDouble()) : u"0"_s;
        for (int k = 0; k < 3; ++k) {
            // A rate that cannot be formed (no number, no metres) is none, never the last run's.
            const auto u = regional::parseNumber(valuni(kVociBI[k].sezione));
            passaggio.lcosto[1 + k] = u && m_periodo.metri > Amount()
                                          ? biPiano(*u * gp / m_periodo.metri.toDouble())
                                          : QString();
        }
        for (int k = 3; k < 10; ++k)
            passaggio.lcosto[1 + k] = valuni(kVociBI[k].sezione).trimmed();
        passaggio.lcosto[11] = biPiano(m_periodo.tempoLavoro);
    }
    const Amount tempototale = biValuta(passaggio.lcosto[11]);
    // A column's paid minutes are the period's shared out by work time: a
    // period whose pieces hold none has nothing to share them by, and the
    // column's share (and the personnel cost on it) is no figure rather
    // than 0 minutes paid. A column that is its own period keeps its own.
    bool pagatiNoti = proprio;
    bool inQuota = false; // shared out by the column's own work time
    if (tempototale > Amount()) {
        minpagati = (c.tempoLavoro * tottempo).toDouble() / tempototale.toDouble();
        pagatiNoti = inQuota = true;
    } else if (!proprio) {
        minpagati = 0;
    }
    if (chiave == ChiaveMatrice::Operatore && (!tot || profilo.periodoPerColonna)) {
        const QString op = chiaveOperatore(campi.operatore.trimmed());
        const Amount proprioOp = m_tempoOperatore.value(op);
        if (m_reparti.value(op).trimmed() == u"1"_s && proprioOp > Amount()) {
            minpagati = (m_minutiOrologio.value(op) * c.tempoLavoro).toDouble() / proprioOp.toDouble();
            pagatiNoti = inQuota = true;
        }
    }
    // Pieces none of which recorded a work time weigh nothing in the share:
    // 0 minutes would read as a column paid nothing, and its value added
    // would count its personnel as free.
    if (inQuota && !c.pezze.isZero() && !c.lavoroRilevato) {
        minpagati = 0;
        pagatiNoti = false;
    }
    // The cost items charged to the column, each a rate times its quantity.
    Amount vociColonna[10];
    for (int k = 0; k < 10; ++k)
        vociColonna[k] = biValuta(passaggio.lcosto[1 + k]) * biQuantita(c, kVociBI[k].quantita);
    const double quotaPersonale = biValuta(passaggio.lcosto[0]).toDouble() * minpagati;
    costocolonna = biDaDouble(quotaPersonale);
    double costoIntero = quotaPersonale;
    for (const Amount &v : vociColonna) {
        costocolonna += v;
        costoIntero += v.toDouble();
    }
    const Amount vacolonna = c.valore - costocolonna;
    const Amount vendcolonna = c.valore;
    const Amount vendextra = biValuta(passaggio.vendextra);
    double vendextraIntera = vendextracolonna.toDouble();
    if (m_metriTutti > Amount())
        vendextraIntera = (percentualeStatistica(c.metri, m_metriTutti) * vendextra).toDouble() / 100.0;
    else if (!proprio)
        vendextraIntera = 0;
    // The value added as the profile forms it: from the cost at four
    // decimals, or (month matrix) as it was formed. The column's share of
    // the outside revenue is a quotient and is shown as it was formed in
    // every profile: taken to four decimals first, 265,31496 would become
    // 265,3150 and show a cent more. Added to an amount of four decimals it
    // makes one: -57,3933 and 195,88827 are 138,4950.
    const bool intero = profilo.costoIntero;
    const double vaIntero = c.valore.toDouble() - costoIntero;
    const double va = intero ? vaIntero : vacolonna.toDouble();
    const double vaConExtra = intero ? vaIntero + vendextraIntera : biDaDouble(va + vendextraIntera).toDouble();

    QVector<QString> r(kBIIndicatori);
    const bool haVendite = vendcolonna > Amount();
    // The share of a cost in the sales: a negative sales value gives a
    // negative share where the profile keeps the sign.
    auto quota = [&](bool conSegno) { return conSegno ? !vendcolonna.isZero() : haVendite; };
    // A column whose paid minutes are no figure has no personnel cost, so
    // no cost to set against its sales: no value added, no share of it and
    // no cost per metre, rather than a value added that counts the
    // personnel as free.
    // A personnel cost with no paid minutes to share it by has no cost a
    // minute (the "0" handed over is none): the column's share of it is no
    // figure either, where 0 would count the personnel as free.
    const bool costoMinutoNoto = tottempo > Amount() || totcosti.isZero();
    const bool costoNoto = pagatiNoti && costoMinutoNoto;
    // Pieces none of which has a sales value (their work orders hold no
    // price) sold what cannot be told: no sales, nor anything formed from
    // them, rather than 0,00 as if the metres had been given away. No piece
    // at all sold nothing.
    const bool venditeNote = c.pezze.isZero() || c.valoreRilevato;
    const bool vaNoto = costoNoto && venditeNote;
    if (vaNoto)
        r[1] = intero ? biFmt(vaIntero, 2) : biFmt(vacolonna, 2);
    if (venditeNote && ha902 && c.tempoLavoro > Amount() && c.metri > Amount() && valuni901 > Amount()) {
        const double costo = c.tempoLavoro.toDouble() / valuni901.toDouble() * valuni902.toDouble();
        const Amount vateorico = c.valore - biDaDouble(bi2(costo));
        r[2] = biFmt(vateorico, 2);
        if (!c.valore.isZero())
            r[3] = biFmt(vateorico.toDouble() * 100.0 / c.valore.toDouble(), 2);
    }
    // Sales that are not above 0 give the value added no share of them:
    // "100" would read as a column earning all it sold.
    if (haVendite && costoNoto)
        r[4] = biFmt(va * 100.0 / vendcolonna.toDouble(), 2);
    // Against the totals' share as shown; a share that is not there has no
    // difference from the other either.
    const QString quotaTotali = griglia.testo(4, 1);
    if (tot)
        r[5] = u"0"_s;
    else if (!r[4].isEmpty() && !quotaTotali.trimmed().isEmpty())
        r[5] = biFmt(biValuta(r[4]) - biValuta(quotaTotali), 2);
    // Pieces none of which holds its metres measured none (0,00 would read
    // as measured); no piece at all inspected none.
    const bool metriNoti = c.pezze.isZero() || c.metriRilevati;
    // A period without metres gives a column of pieces no share of the
    // outside revenue to show (the share divides by them), nor do pieces
    // none of which was measured (their share is by the metres they hold),
    // while a column without pieces has none of it whatever the divisor;
    // row 8 then counts the value added alone.
    if (proprio || (m_metriTutti > Amount() && metriNoti) || c.pezze.isZero())
        r[7] = biFmt(vendextraIntera, 2);
    if (vaNoto)
        r[8] = biFmt(vaConExtra, 2);
    if (haVendite && costoNoto)
        r[9] = biFmt(vaConExtra * 100.0 / vendcolonna.toDouble(), 2);
    if (venditeNote)
        r[10] = biFmt(c.valore, 2);
    // A period whose sales are not above 0 gives the column no share of
    // them: "100" would read as the column selling all the period sold.
    if (m_valoreTutti > Amount() && venditeNote)
        r[11] = biPiano(percentualeStatistica(c.valore, m_valoreTutti));
    if (metriNoti)
        r[13] = biFmt(c.metri, 2);
    // A period without metres (or without pieces, for the days) has no share
    // to show: the cell stays empty rather than claiming the whole of nothing.
    if (m_metriTutti > Amount() && metriNoti)
        r[14] = biPiano(percentualeStatistica(c.metri, m_metriTutti));
    if (c.metri > Amount()) {
        if (venditeNote)
            r[15] = biFmt(roundDecimal(c.valore.toDouble() / c.metri.toDouble(), 4), 4);
        const double costo = tot ? biValuta(totali.totcostitot).toDouble()
                                 : intero ? costoIntero : costocolonna.toDouble();
        // "TOT" divides the period's total cost, known whatever its paid minutes.
        if (tot || costoNoto)
            r[16] = biFmt(costo / c.metri.toDouble(), 4);
    }
    // No paid minutes give no sales per paid hour: the sales value itself
    // would read as one.
    if (tot && !tottempo.isZero() && venditeNote)
        r[17] = biFmt(c.valore.toDouble() / tottempo.toDouble() * 60.0, 4);
    if (c.tempoLavoro > Amount() && venditeNote && ha901) {
        const double a = bi2(c.metri.toDouble() / c.tempoLavoro.toDouble());
        const double b = c.metri.isZero() ? 0.0 : roundDecimal(c.valore.toDouble() / c.metri.toDouble(), 4);
        r[18] = biFmt(a * valuni901.toDouble() * b * 60.0, 2);
    }
    // Pieces none of which recorded the time show no minutes of it (0
    // would read as timed); no piece at all worked none.
    const bool senzaPezze = c.pezze.isZero();
    if (senzaPezze || c.nettoRilevato)
        r[19] = biFmt(c.tempoNetto, 0);
    if (senzaPezze || c.lavoroRilevato)
        r[20] = biFmt(c.tempoLavoro, 0);
    if (pagatiNoti)
        r[21] = biFmt(minpagati, 0);
    // Metres none of which were measured give no metres a minute, a day, a
    // piece or a work order either: 0,00 would read as measured.
    if (c.tempoNetto > Amount() && metriNoti)
        r[22] = biFmt(bi2(c.metri.toDouble() / c.tempoNetto.toDouble()), 2);
    if (c.tempoLavoro > Amount() && metriNoti)
        r[23] = biFmt(bi2(c.metri.toDouble() / c.tempoLavoro.toDouble()), 2);
    // The paid minutes the shares divide by, as the profile takes them.
    const double mp = intero ? minpagati : biDaDouble(minpagati).toDouble();
    if (mp > 0) {
        if (metriNoti)
            r[24] = biFmt(bi2(c.metri.toDouble() / mp), 2);
        // A time none of the pieces recorded shares out nothing: the net
        // share needs the net time, closing and standing both times.
        const bool nettoNoto = senzaPezze || c.nettoRilevato;
        const bool entrambi = nettoNoto && (senzaPezze || c.lavoroRilevato);
        const double visita = bi2((c.tempoNetto * Amount(100)).toDouble() / mp);
        const double chiusura = bi2((c.tempoLavoro - c.tempoNetto).toDouble() * 100.0 / mp);
        if (nettoNoto)
            r[25] = biPiano(visita);
        if (entrambi) {
            r[26] = biPiano(chiusura);
            r[27] = biPiano(Amount(100) - (biDaDouble(visita) + biDaDouble(chiusura)));
        }
    }
    r[29] = biPiano(c.giorniOper);
    if (c.giorniOper > Amount() && metriNoti)
        r[30] = biFmt(roundDecimal(c.metri.toDouble() / c.giorniOper.toDouble(), 0), 0);
    r[31] = gp > 0 ? biFmt(gp, 0) : u"0"_s;
    if (gp > 0 && metriNoti)
        r[32] = biFmt(roundDecimal(c.metri.toDouble() / gp, 0), 0);
    r[33] = gp > 0 ? biFmt(bi2((c.giorniOper * Amount(100)).toDouble() / gp), 2) : u"------"_s;
    if (m_giorniTutti > Amount())
        r[34] = biPiano(percentualeStatistica(c.giorniSenzaReparto, m_giorniTutti));
    r[35] = biPiano(c.pezze);
    if (c.pezze > Amount() && metriNoti)
        r[36] = biFmt(bi2(c.metri.toDouble() / c.pezze.toDouble()), 2);
    r[37] = biPiano(c.difetti);
    if (c.metri > Amount())
        r[38] = biPiano(bi2((c.difetti * Amount(100)).toDouble() / c.metri.toDouble()));
    r[39] = biPiano(c.dispo);
    if (c.dispo > Amount() && metriNoti)
        r[40] = biFmt(roundDecimal(c.metri.toDouble() / c.dispo.toDouble(), 0), 0);

    // The paid minutes are a quotient in double precision: they enter the
    // product as they are, so the cost is rounded once, by its format.
    const QString personaleColonna =
        costoNoto ? biFmt(minpagati * biValuta(passaggio.lcosto[0]).toDouble(), 2) : QString();
    const bool metriPeriodoNoti = m_periodo.pezze.isZero() || m_periodo.metriRilevati;
    if (tot) {
        if (tottempo > Amount())
            r[42] = biFmt(totcosti.toDouble() / tottempo.toDouble(), 5);
        r[43] = totali.totcosti;
        if (totcosti > Amount() && quota(profilo.quoteConSegno))
            r[44] = biFmt((totcosti * Amount(100)).toDouble() / vendcolonna.toDouble(), 2);
        for (int k = 0; k < 10; ++k) {
            const VoceBI &v = kVociBI[k];
            const int p = 46 + 4 * k;
            const QString unitario = valuni(v.sezione);
            const auto u = regional::parseNumber(unitario);
            QString costovoce;
            if (v.giornaliera) {
                if (u && c.metri > Amount())
                    r[p] = biFmt(*u * gp / c.metri.toDouble(), 5);
                if (u)
                    costovoce = biFmt(*u * gp, 2);
            } else {
                if (u)
                    r[p] = biFmt(*u, 5);
                else if (profilo.unitarioComeTesto)
                    r[p] = unitario;
                // Metres none of the period's pieces measured charge nothing that can be told.
                if (u && (v.quantita != QuantitaBI::Metri || metriPeriodoNoti))
                    costovoce = biFmt(*u * biQuantita(m_periodo, v.quantita).toDouble(), 2);
            }
            r[p + 1] = costovoce;
            const Amount cv = biValuta(costovoce);
            // The consumption share stays empty on sales that are not above 0.
            if (cv > Amount() && quota(profilo.quoteConSegno && qstrcmp(v.sezione, "120") != 0))
                r[p + 2] = biFmt(100.0 * cv.toDouble() / vendcolonna.toDouble(), 2);
        }
    } else {
        r[43] = personaleColonna;
        // An item without a rate (no unit value, or one that is no number)
        // has no total in "TOT" and costs the column no figure either; one
        // charged by the metre none on metres never measured.
        for (int k = 0; k < 10; ++k)
            if (regional::parseNumber(passaggio.lcosto[1 + k])
                && (kVociBI[k].quantita != QuantitaBI::Metri || metriNoti))
                r[47 + 4 * k] = biFmt(vociColonna[k], 2);
    }

    // The month matrix: its own rows.
    if (m_metriAnni > Amount() && metriNoti)
        r[kBISpalmatura] = biFmt((c.metri * Amount(100)).toDouble() / m_metriAnni.toDouble(), 2);
    // Per paid minute as the minutes stand: only no minutes at all give no
    // figure (paid minutes below zero, from clock rows below zero, show the
    // quotient they make rather than hiding it).
    if (tot && !tottempo.isZero() && venditeNote)
        r[kBIEuroMinuto] = biFmt(c.valore.toDouble() / tottempo.toDouble(), 4);
    if (!tottempo.isZero())
        r[kBICostoMinuto] = biFmt(totcosti.toDouble() / tottempo.toDouble(), 5);
    r[kBICostoPersonale] = personaleColonna;
    // The items charged by the metre cost metres never measured nothing told.
    if (metriNoti) {
        r[kBICostiGiornalieri] = biFmt(vociColonna[0] + vociColonna[1] + vociColonna[2], 2);
        r[kBICostiMetro] = biFmt(vociColonna[3] + vociColonna[4], 2);
    }
    Amount pezzo;
    for (int k = 5; k < 10; ++k)
        pezzo += vociColonna[k];
    r[kBICostiPezzo] = biFmt(pezzo, 2);

    for (int riga = 1; riga <= profilo.indicatori.size(); ++riga)
        if (const int i = profilo.indicatori.at(riga - 1); i != kBINonScritta)
            griglia.scrivi(riga, colonna, r[i]);
    return true;
}

bool MatriceBI::ElencaColonneBI(QString *errore)
{
    const auto colonne = elencoColonneBI(campi, chiave, m_conn, errore, ProfiloElencoBI::ElencoVecchio());
    if (!colonne)
        return false;
    codiciColonne = colonne->codici;
    griglia.impostaColonne(1 + int(codiciColonne.size()));
    for (int i = 0; i < colonne->intestazioni.size(); ++i)
        griglia.scrivi(0, 1 + i, colonne->intestazioni.at(i));
    codiceCorrente = codiciColonne.isEmpty() ? -1 : 0;
    chiaveGriglia = chiave;
    return true;
}

bool MatriceBI::calcolaGriglia(QString *errore, const std::function<void(int, int)> &avanzamento)
{
    QString &campoChiave = chiave == ChiaveMatrice::Cliente    ? campi.cliente
                           : chiave == ChiaveMatrice::Articolo ? campi.articolo
                           : chiave == ChiaveMatrice::Operatore ? campi.operatore
                                                                : campi.prezzo;
    // The dimension's own field is no filter: the columns stand for it.
    if (chiave != ChiaveMatrice::SoloTotali && chiave != ChiaveMatrice::Prezzo)
        campoChiave.clear();
    // A box that refuses the run leaves the matrix of the last run on show.
    if (!biSelezioneValida(biFiltri(campi, false, chiave), errore))
        return false;
    // A run that stops on a failed read puts back the matrix it found: new
    // headings over figures never computed must not stand as a matrix (and
    // be exported as one).
    const GrigliaMatriceBI grigliaPrima = griglia;
    const QStringList codiciPrima = codiciColonne;
    const PassaggioBI passaggioPrima = passaggio;
    const QString prezzoPrima = campi.prezzo;
    auto ferma = [&] {
        griglia = grigliaPrima;
        codiciColonne = codiciPrima;
        passaggio = passaggioPrima;
        campi.prezzo = prezzoPrima;
        if (chiave != ChiaveMatrice::SoloTotali && chiave != ChiaveMatrice::Prezzo)
            campoChiave.clear();
        return false;
    };
    griglia.impostaColonne(2);
    codiciColonne.clear();
    const auto colonne = elencoColonneBI(campi, chiave, m_conn, errore);
    if (!colonne)
        return ferma();
    if (chiave != ChiaveMatrice::SoloTotali) {
        codiciColonne = colonne->codici;
        griglia.impostaColonne(2 + int(codiciColonne.size()));
        for (int i = 0; i < colonne->intestazioni.size(); ++i)
            griglia.scrivi(0, 2 + i, colonne->intestazioni.at(i));
    }
    griglia.scrivi(0, 1, u"TOT"_s);
    campi.prezzo = u"-1"_s;
    bool ok = true;
    for (int i = 1; i < griglia.colonne() && ok; ++i) {
        if (avanzamento)
            avanzamento(i, griglia.colonne());
        if (chiave == ChiaveMatrice::Prezzo) {
            QString p = i > 1 ? codiciColonne.at(i - 2) : u"-1"_s;
            campi.prezzo = VirgolaInPunto(p).trimmed();
        } else if (chiave != ChiaveMatrice::SoloTotali) {
            campoChiave = i > 1 ? codiciColonne.at(i - 2) : QString();
        }
        ok = CalcolaColonnaBI(i, errore);
        if (ok && i > 1)
            ok = ColoraColonnaBI(i, errore);
    }
    if (!ok)
        return ferma();
    if (chiave != ChiaveMatrice::SoloTotali && chiave != ChiaveMatrice::Prezzo)
        campoChiave.clear();
    chiaveGriglia = chiave;
    return true;
}

} // namespace tz::stats
