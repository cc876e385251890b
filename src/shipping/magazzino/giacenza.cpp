#include "giacenza.h"

#include "core/convert.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/regional.h"

namespace tz::magazzino {

using namespace Qt::StringLiterals;

namespace {

QDateTime giacMezzanotte(QDate d)
{
    return QDateTime(d, QTime(0, 0));
}

// A stored date-time against the days D and T, as SQL compares it with the
// midnight literals; `mancante` stands in for a missing value.
QDateTime giacData(const std::optional<QDateTime> &v, QDate mancante)
{
    return v ? *v : giacMezzanotte(mancante);
}

bool giacFra(const QDateTime &v, QDate da, QDate a)
{
    return v >= giacMezzanotte(da) && v <= giacMezzanotte(a);
}

bool giacEntro(const QDateTime &v, QDate giorno)
{
    return v <= giacMezzanotte(giorno);
}

const QDate kGiac2000(2000, 1, 1);
const QDate kGiac2050(2050, 1, 1);

Amount giacArrotonda(Amount v, int decimali)
{
    return v.round(decimali, Rounding::HalfAwayFromZero);
}

// Pieces whose delivery note (missing, or no list: 1 January 2000) is dated
// between the day and today: goods of the work order still held on the day.
bool giacConsegnaDopo(const DispoMagazzino &d, QDate giorno, QDate oggi)
{
    for (const PezzaMagazzino &p : d.pezze)
        if (giacFra(giacData(p.dataBolla, kGiac2000), giorno, oggi))
            return true;
    return false;
}

bool giacVisitaDopo(const DispoMagazzino &d, QDate giorno, QDate oggi, QDate mancante)
{
    for (const PezzaMagazzino &p : d.pezze)
        if (giacFra(giacData(p.visitata, mancante), giorno, oggi))
            return true;
    return false;
}

bool giacChiusaEntro(const DispoMagazzino &d, QDate giorno)
{
    return !d.chiusaIl || *d.chiusaIl <= giorno;
}

} // namespace

bool PezzaMagazzino::reso() const
{
    return progressivo >= Amount(8000) && progressivo < Amount(9000);
}

QString testoSituazione(Situazione s)
{
    switch (s) {
    case Situazione::Aperta:
        return u"Aperta (a)"_s;
    case Situazione::Chiusa:
        return u"Aperta (c)"_s;
    case Situazione::Saldata:
        break;
    }
    return u"Saldata (S)"_s;
}

Situazione situazione(const DispoMagazzino &d, QDate giorno, QDate oggi, RegolaChiusura regola)
{
    const QString stato = d.stato.trimmed();
    if (stato == u"A"_s)
        return Situazione::Aperta;
    if (regola == RegolaChiusura::DalloStato)
        return Situazione::Chiusa;
    if (stato == u"C"_s) {
        if (regola == RegolaChiusura::DallaChiusura)
            return giacChiusaEntro(d, giorno) ? Situazione::Chiusa : Situazione::Aperta;
        return giacVisitaDopo(d, giorno, oggi, kGiac2000) ? Situazione::Aperta : Situazione::Chiusa;
    }
    if (!giacConsegnaDopo(d, giorno, oggi))
        return Situazione::Saldata;
    if (regola == RegolaChiusura::DallaChiusura)
        return giacChiusaEntro(d, giorno) ? Situazione::Chiusa : Situazione::Aperta;
    return giacVisitaDopo(d, giorno, oggi, kGiac2050) ? Situazione::Aperta : Situazione::Chiusa;
}

GiacenzaDispo calcolaGiacenza(const DispoMagazzino &d, QDate giorno, QDate oggi, const ProfiloGiacenza &profilo)
{
    GiacenzaDispo g;
    g.situazione = situazione(d, giorno, oggi, profilo.chiusura);
    if (profilo.senzaGiorno)
        giorno = QDate(9999, 12, 31);
    const int dec = profilo.decimali;
    Amount rilevati, lavorati, resi, tutte[4], consegnate[4];
    for (const PezzaMagazzino &p : d.pezze) {
        if (!p.reso() && giacEntro(giacData(p.visitata, kGiac2000), giorno))
            rilevati += p.metri;
        if (p.conBolla && giacEntro(giacData(p.dataBolla, kGiac2000), giorno))
            (p.reso() ? resi : lavorati) += p.metri;
        int grado = -1;
        if (p.scelta == Amount(1))
            grado = 0;
        else if (p.scelta == Amount(2))
            grado = 1;
        else if (p.scelta == Amount(3) || p.scelta == Amount(5))
            grado = 2;
        else if (p.scelta == Amount(9))
            grado = 3;
        if (grado >= 0) {
            tutte[grado] += p.metri;
            if (p.conBolla)
                consegnate[grado] += p.metri;
        }
    }
    g.prima = tutte[0] - consegnate[0];
    g.seconda = tutte[1] - consegnate[1];
    g.terza = tutte[2] - consegnate[2];
    g.scarto = tutte[3] - consegnate[3];
    g.scaricatiResi = giacArrotonda(resi, dec);
    if (g.situazione == Situazione::Saldata)
        return g;
    g.rilevati = giacArrotonda(rilevati, dec);
    g.scaricatiLavorati = giacArrotonda(lavorati, dec);
    g.scaricati = giacArrotonda(lavorati + resi, dec);
    const bool daVisitati = profilo.daVisitati && g.situazione == Situazione::Chiusa;
    const Amount base = daVisitati ? g.rilevati : giacArrotonda(d.caricati, dec);
    g.giacenzaGrezza = base - g.scaricati;
    g.giacenza = g.giacenzaGrezza < Amount() ? Amount() : g.giacenzaGrezza;
    return g;
}

DispoMagazzino FotoMagazzino::dispo(const std::function<DbValue(const QString &)> &col) const
{
    DispoMagazzino d;
    d.numero = NullInTesto(col(u"KQ01_COD_NUMERO_KQ02"_s));
    d.stato = NullInTesto(col(u"KQ01_STATO"_s));
    d.caricati = NullInValuta(col(u"KQ01_MT_CARICO"_s));
    const DbValue chiusa = col(u"KQ01_D_VISITATA"_s);
    if (!chiusa.isNull())
        d.chiusaIl = NullInData(chiusa).date();
    d.pezze = pezze.value(d.numero);
    return d;
}

std::optional<FotoMagazzino> leggiFotoMagazzino(const QString &connectionString, const QString &sql,
                                                const Params &params, QString *errore, bool conPezze)
{
    auto fallita = [&](const QString &cosa, const QString &dettaglio) -> std::optional<FotoMagazzino> {
        if (errore)
            *errore = u"Lettura del magazzino non riuscita (%1): %2"_s.arg(cosa, dettaglio);
        return std::nullopt;
    };
    Transaction t(connectionString);
    if (!t.ok())
        return fallita(u"transazione"_s, t.lastError());
    // The work orders and their pieces are one picture of the warehouse.
    if (t.engine() == Engine::PostgreSQL
        && !t.exec(u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"_s))
        return fallita(u"transazione"_s, t.lastError());
    FotoMagazzino f;
    {
        std::optional<Query> q = t.select(sql, params);
        if (!q)
            return fallita(u"disposizioni"_s, t.lastError());
        for (int i = 0; i < q->columnCount(); ++i)
            f.colonne << q->columnName(i);
        while (q->next()) {
            std::vector<DbValue> r;
            r.reserve(std::size_t(f.colonne.size()));
            for (int i = 0; i < f.colonne.size(); ++i)
                r.push_back(q->value(i));
            f.righe.push_back(std::move(r));
        }
        if (!q->lastError().isEmpty())
            return fallita(u"disposizioni"_s, q->lastError());
    }
    int indice = -1;
    for (int i = 0; i < f.colonne.size(); ++i)
        if (f.colonne[i].compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) == 0)
            indice = i;
    if (conPezze && indice < 0 && !f.righe.empty())
        return fallita(u"disposizioni"_s, u"manca la colonna KQ01_COD_NUMERO_KQ02"_s);
    if (conPezze) {
        // The pieces of every work order of the rows in one statement over
        // the same selection, inside the same transaction, in the order of
        // the work orders and their progressives.
        for (const std::vector<DbValue> &r : f.righe)
            f.pezze.insert(NullInTesto(r[std::size_t(indice)]), {});
        std::optional<Query> q = t.select(
            u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_SCELTA, KQ02_DATA_LAV, "
            "KQ02_NUM_PACKL_KQ04, KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_DATA_B FROM KQ02_PEZZE "
            "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
            "WHERE KQ02_COD_NUMERO_KQ01 IN (SELECT sel.KQ01_COD_NUMERO_KQ02 FROM (%1) AS sel) "
            "ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s.arg(sql),
            params);
        if (!q)
            return fallita(u"pezze delle disposizioni"_s, t.lastError());
        QString corrente;
        std::vector<PezzaMagazzino> *pezze = nullptr;
        while (q->next()) {
            const QString numero = NullInTesto(q->value(0));
            if (!pezze || numero != corrente) {
                corrente = numero;
                pezze = &f.pezze[numero];
            }
            // Each value read once: reading converts it.
            const DbValue visitata = q->value(4), idLista = q->value(6), dataBolla = q->value(8);
            PezzaMagazzino p;
            p.progressivo = NullInValuta(q->value(1));
            p.metri = NullInValuta(q->value(2));
            p.scelta = NullInValuta(q->value(3));
            if (!visitata.isNull())
                p.visitata = NullInData(visitata);
            const bool lista = !idLista.isNull() && NullInValuta(q->value(5)) > Amount();
            p.inPackingList = lista;
            p.conBolla = lista && NullInValuta(q->value(7)) > Amount();
            if (lista && !dataBolla.isNull())
                p.dataBolla = NullInData(dataBolla);
            pezze->push_back(p);
        }
        if (!q->lastError().isEmpty())
            return fallita(u"pezze delle disposizioni"_s, q->lastError());
    }
    if (!t.commit())
        return fallita(u"transazione"_s, t.lastError());
    return f;
}

QString testoMetri(Amount v)
{
    return regional::formatFixed(v, 1, true, Rounding::HalfAwayFromZero);
}

bool scriviCsvMagazzino(const QString &percorso, const QString &intestazione, const QStringList &righe,
                        QString *errore)
{
    QByteArray dati = cp1252::encode(intestazione) + "\r\n";
    for (const QString &r : righe)
        dati += cp1252::encode(r) + "\r\n";
    return scriviFile(percorso, dati, errore);
}

} // namespace tz::magazzino
