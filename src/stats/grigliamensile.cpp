#include "grigliamensile.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

// The headings of row 0, columns 1 to 32 (the July heading with its blank,
// the first previous-year four months with two blanks before "a.p.").
const char *const kIntestazioniMensili[kColonneMensili] = {
    "",         "TOT",            "",       "G",        "G a.p.",        "F",      "F a.p.",
    "M",        "M a.p.",         "A",      "A a.p.",   "TOT 1 QM",      "TOT 1 QM  a.p.",
    "M",        "M a.p.",         "G",      "G a.p.",   "L ",            "L a.p.", "A",
    "A a.p.",   "TOT 2 QM",       "TOT 2 QM a.p.",      "S",             "S a.p.", "O",
    "O a.p.",   "N",              "N a.p.", "D",        "D a.p.",        "TOT 3 QM",
    "TOT 3 QM a.p.",
};

QString mensileData(QDate d)
{
    return d.toString(u"dd/MM/yyyy"_s);
}

} // namespace

QVector<ColonnaMensile> colonneMensili(int anno)
{
    QVector<ColonnaMensile> out(kColonneMensili);
    for (int c = 0; c < kColonneMensili; ++c) {
        ColonnaMensile &k = out[c];
        k.colonna = c;
        k.intestazione = QString::fromLatin1(kIntestazioniMensili[c]);
        if (c == 0)
            continue;
        if (c <= 2) {
            k.annoPrecedente = c == 2;
            const int a = anno - (k.annoPrecedente ? 1 : 0);
            k.dal = QDate(a, 1, 1);
            k.al = QDate(a, 12, 31);
            k.tipo = TipoColonnaMensile::Anno;
            k.larga = c == 1;
        } else {
            // Pairs from column 3: this year, then the same period a year before.
            const int coppia = (c - 3) / 2;
            k.annoPrecedente = (c - 3) % 2 == 1;
            const int a = anno - (k.annoPrecedente ? 1 : 0);
            const int quadrimestre = coppia / 5, posto = coppia % 5;
            if (posto == 4) {
                k.tipo = TipoColonnaMensile::Quadrimestre;
                k.dal = QDate(a, quadrimestre * 4 + 1, 1);
                const QDate ultimo(a, quadrimestre * 4 + 4, 1);
                k.al = QDate(a, ultimo.month(), ultimo.daysInMonth());
                k.larga = true;
            } else {
                k.tipo = TipoColonnaMensile::Mese;
                k.dal = QDate(a, quadrimestre * 4 + posto + 1, 1);
                k.al = QDate(a, k.dal.month(), k.dal.daysInMonth()); // February of a leap year: the 29th
            }
        }
    }
    return out;
}

QString avvisoGrigliaBIOLD()
{
    return u"anno precedente da storicizzare creando un tarno parallelo che non deve cambiare se si cambiano i costi"_s;
}

GrigliaMensile::GrigliaMensile(const QString &connessione)
    : matrice(ProfiloMatrice::Mensile, connessione)
    , m_connessione(connessione)
{
    m_colonna = [](MatriceBI &m, int colonna, QString *errore) { return m.CalcolaColonnaBI(colonna, errore); };
}

bool GrigliaMensile::calcola(QString *errore)
{
    return esegui(false, errore);
}

bool GrigliaMensile::CalcolaGrigliaBIOLD(QString *errore)
{
    msgBox(avvisoGrigliaBIOLD());
    return esegui(true, errore);
}

bool GrigliaMensile::esegui(bool vecchio, QString *errore)
{
    // Refused before any month is priced: the filter is the same for all.
    if (!clienteMatriceValido(matrice.campi.cliente)) {
        if (errore)
            *errore = clienteMatriceNonValido();
        return false;
    }
    if (const QString metri = metriMatriceNonValidi(matrice.campi); !metri.isEmpty()) {
        if (errore)
            *errore = metri;
        return false;
    }
    if (inizioLavoro)
        inizioLavoro();
    // The cost files as they stand now price every month and column of the
    // run: a save from another workstation meanwhile reaches the next run.
    const LetturaIniUnica unaLettura;
    // What the form showed stays when the run stops half-way.
    const GrigliaMatriceBI grigliaPrima = matrice.griglia;
    const CampiMatriceBI campiPrima = matrice.campi;
    const TotaliCosto totaliPrima = matrice.totali;
    const PassaggioBI passaggioPrima = matrice.passaggio;
    auto ferma = [&](const ColonnaMensile &k, const QString &motivo) {
        matrice.preparaInsieme({});
        matrice.griglia = grigliaPrima;
        matrice.campi = campiPrima;
        matrice.totali = totaliPrima;
        matrice.passaggio = passaggioPrima;
        m_totaliColonne.clear();
        if (errore)
            *errore = u"Calcolo interrotto alla colonna %1 (%2 - %3): %4"_s.arg(k.colonna)
                          .arg(mensileData(k.dal), mensileData(k.al), motivo);
        return false;
    };

    const QVector<ColonnaMensile> colonne = colonneMensili(anno != 0 ? anno : QDate::currentDate().year());
    GrigliaMatriceBI &g = matrice.griglia;
    g.impostaColonne(2); // columns 2 on go with their contents
    g.impostaColonne(kColonneMensili);
    for (int c = 1; c < kColonneMensili; ++c)
        g.scrivi(0, c, colonne[c].intestazione);
    m_totaliColonne = QVector<TotaliCosto>(kColonneMensili);
    // The columns' figures are read for all their periods at once, when the
    // first column is computed.
    QList<PeriodoStatistica> periodi;
    for (int c = 1; c < kColonneMensili; ++c)
        periodi << PeriodoStatistica{colonne[c].dal, colonne[c].al};
    matrice.preparaInsieme(periodi);

    // The months' personnel costs share their reads: every month's run is
    // one of the same months read together.
    QList<PeriodoStatistica> mesi;
    for (const ColonnaMensile &k : colonne)
        if (k.tipo == TipoColonnaMensile::Mese)
            mesi << PeriodoStatistica{k.dal, k.al};
    std::optional<CostoPersonalePeriodi> costiMesi;
    if (!m_costo)
        costiMesi.emplace(mesi, m_connessione);
    auto costo = [&](const ProfiloCosto &p, QDate dal, QDate al, QString *motivo) -> std::optional<TotaliCosto> {
        if (m_costo)
            return m_costo(p, dal, al, motivo);
        const EsitoCosto e = costiMesi->calcola(p, dal, al);
        if (!e.totali && motivo)
            *motivo = e.errore.isEmpty() ? u"Il costo del personale non ha dato totali"_s : e.errore;
        return e.totali;
    };

    // The months as their monthly run showed them, summed for each
    // four-month and year column: [0] this year, [1] the year before.
    QList<TotaliCosto> annuali[2], quadrimestrali[2];
    auto calcolaColonna = [&](const ColonnaMensile &k) {
        const int y = k.annoPrecedente ? 1 : 0;
        TotaliCosto totali;
        if (k.tipo == TipoColonnaMensile::Mese) {
            const ProfiloCosto profilo = k.annoPrecedente && !vecchio ? ProfiloCosto::MeseAP() : ProfiloCosto::Mese();
            QString motivo;
            const auto t = costo(profilo, k.dal, k.al, &motivo);
            if (!t)
                return ferma(k, motivo);
            totali = *t;
            annuali[y] << *t;
            quadrimestrali[y] << *t;
        } else {
            bool oltre = false;
            totali = sommaTotaliBI(k.tipo == TipoColonnaMensile::Quadrimestre ? quadrimestrali[y] : annuali[y], &oltre);
            if (k.tipo == TipoColonnaMensile::Quadrimestre)
                quadrimestrali[y].clear();
            if (oltre)
                return ferma(k, u"la somma dei mesi è troppo grande per essere calcolata"_s);
        }
        // The rates of every column come from this year's cost file.
        matrice.impostaPeriodoColonna({k.dal, k.al, totali, QString()});
        m_totaliColonne[k.colonna] = matrice.totali;
        QString motivo;
        if (!m_colonna(matrice, k.colonna, &motivo))
            return ferma(k, motivo);
        return true;
    };
    for (int c = 3; c < kColonneMensili; ++c)
        if (!calcolaColonna(colonne[c]))
            return false;
    if (!calcolaColonna(colonne[1]) || !calcolaColonna(colonne[2]))
        return false;
    // What was read together served this run only.
    matrice.preparaInsieme({});
    return true;
}

} // namespace tz::stats
