#include "pezzemanuali.h"

#include "campisemplificati.h"
#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "reports/packinglist/actpldorvamano.h"
#include "station/frmanteprima.h"

#include <QSqlError>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace tz::semplificate {

GrigliaPezze::GrigliaPezze()
{
    m_righe.append(intestazioni());
    impostaRighe(2);
}

QStringList GrigliaPezze::intestazioni()
{
    return {QStringLiteral("Pezza"), QStringLiteral("Pezza cli"), QStringLiteral("Metri"), QStringLiteral("Peso"),
            QStringLiteral("Bagno")};
}

QString GrigliaPezze::cella(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= Colonne)
        return {};
    return m_righe[riga][colonna];
}

void GrigliaPezze::impostaCella(int riga, int colonna, const QString &testo)
{
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= Colonne)
        return;
    m_righe[riga][colonna] = testo;
}

void GrigliaPezze::impostaRighe(int n)
{
    n = std::max(n, 1);
    while (righe() > n)
        m_righe.removeLast();
    while (righe() < n)
        m_righe.append(QStringList(Colonne, QString()));
}

GrigliaPezze::EsitoGenera GrigliaPezze::genera(const std::optional<QString> &risposta)
{
    if (!risposta)
        return EsitoGenera::Invariata;
    const std::optional<double> v = regional::readTypedNumber(risposta->trimmed());
    if (!v || *v < 0 || *v != std::floor(*v))
        return EsitoGenera::Invariata;
    const bool limitata = *v > MaxPezze;
    const int n = limitata ? MaxPezze : int(*v);
    impostaRighe(n + 1);
    for (int i = 1; i <= n; ++i)
        m_righe[i][0] = QString::number(i);
    return limitata ? EsitoGenera::Limitata : EsitoGenera::Generata;
}

bool GrigliaPezze::eliminaUltima()
{
    if (righe() <= 1)
        return false;
    m_righe.removeLast();
    return true;
}

bool GrigliaPezze::digitata() const
{
    for (int r = 1; r < righe(); ++r) {
        // The progressive is typed when it is not the one "Genera pezze"
        // gives the row.
        const QString progressivo = m_righe[r].value(0).trimmed();
        if (!progressivo.isEmpty() && progressivo != QString::number(r))
            return true;
        for (int c = 1; c < Colonne; ++c)
            if (!m_righe[r].value(c).trimmed().isEmpty())
                return true;
    }
    return false;
}

std::pair<int, int> GrigliaPezze::cellaSuccessiva(int riga, int colonna, int righe)
{
    if (colonna < Colonne - 1)
        return {riga, colonna + 1};
    return {std::min(riga + 1, std::max(righe - 1, 1)), 1};
}

namespace {

// A line's sort key: lines of plain ASCII (all the station makes, bar what
// is typed by hand) are folded to lower case once, so the sort compares
// bytes instead of folding every character of both lines at each step.
struct ChiavePL {
    qsizetype inizio = 0; // in the folded bytes
    qsizetype lunghezza = 0;
    bool ascii = true;
};

} // namespace

void ordinaListaPL(QStringList &righe)
{
    const qsizetype n = righe.size();
    std::vector<ChiavePL> chiavi(static_cast<size_t>(n));
    qsizetype totale = 0;
    for (const QString &r : righe)
        totale += r.size();
    std::string piegate(size_t(totale), '\0');
    char *d = piegate.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QString &r = righe[i];
        ChiavePL &k = chiavi[size_t(i)];
        k.inizio = d - piegate.data();
        k.lunghezza = r.size();
        const char16_t *c = reinterpret_cast<const char16_t *>(r.constData());
        const char16_t *const fine = c + r.size();
        char *const primo = d;
        for (; c < fine; ++c) {
            const char16_t u = *c;
            if (u >= 0x80)
                break;
            *d++ = char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        }
        if (c < fine) {
            k.ascii = false;
            d = primo;
        }
    }
    // For ASCII, folding is lower case and the comparison ends on the first
    // differing character, then on length: the same order as comparing the
    // lines without regard to case. Any other line is compared as it is.
    const auto prima = [&](qsizetype a, qsizetype b) {
        const ChiavePL &ka = chiavi[size_t(a)], &kb = chiavi[size_t(b)];
        if (ka.ascii && kb.ascii) {
            const qsizetype l = std::min(ka.lunghezza, kb.lunghezza);
            const int c = l ? std::memcmp(piegate.data() + ka.inizio, piegate.data() + kb.inizio, size_t(l)) : 0;
            return c != 0 ? c < 0 : ka.lunghezza < kb.lunghezza;
        }
        return QString::compare(righe[a], righe[b], Qt::CaseInsensitive) < 0;
    };
    std::vector<qsizetype> ordine(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        ordine[size_t(i)] = i;
    std::stable_sort(ordine.begin(), ordine.end(), prima);
    QStringList ordinate;
    ordinate.reserve(n);
    for (const qsizetype i : ordine)
        ordinate.append(std::move(righe[i]));
    righe = std::move(ordinate);
}

QStringList righePackingList(const GrigliaPezze &g, const QString &dispo)
{
    // The work order's part of the label number is the same for every row.
    const QString etichettaDispo = parteDispoEtichetta(dispo);
    QStringList r;
    r.reserve(std::max(0, g.righe() - 1));
    for (int i = 1; i < g.righe(); ++i)
        r.append(reports::packinglist::rigaPezzaManualePL(g.cella(i, 4), etichettaDispo + g.cella(i, 0).trimmed(),
                                                          g.cella(i, 1), g.cella(i, 2), g.cella(i, 3)));
    ordinaListaPL(r);
    return r;
}

EsitoNomeCliente cercaNomeCliente(const QString &connessione, int16_t ditta, const QString &codiceDigitato)
{
    EsitoNomeCliente e;
    if (connessione.isEmpty()) {
        e.errore = QStringLiteral("Nessun database configurato");
        return e;
    }
    const Amount codice = NullInValuta(DbValue(codiceDigitato.trimmed()));
    // A code with decimals names no customer.
    if (codice.round(0) != codice) {
        e.letto = true;
        return e;
    }
    Query q(connessione);
    if (!q.exec(QStringLiteral("SELECT CG16_RAGSOANAG AS RagioneSociale FROM CG44_CLIFOR "
                               "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                               "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"),
                {DbValue(int(ditta)), DbValue(qint64(codice.toInteger()))})) {
        e.errore = q.lastError();
        return e;
    }
    if (!q.next()) {
        // A walk that ended on a failure found nothing to say of the code.
        if (letturaInterrotta(q)) {
            e.errore = q.raw().lastError().text();
            return e;
        }
        e.letto = true;
        return e;
    }
    e.letto = true;
    e.nome = NullInTesto(q.value(0)).left(30);
    return e;
}

QString percorsoAnteprima()
{
    return programFile(QStringLiteral("PREVIEW.rtf"));
}

bool salvaDocumentoPL(const QString &testo, const QString &percorso, QString *errore)
{
    return frmAnteprima::salvaRtf(frmAnteprima::paragrafi(testo), percorso, errore);
}

} // namespace tz::semplificate
