#include "pezzemanuali.h"

#include "campisemplificati.h"
#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "reports/packinglist/actpldorvamano.h"
#include "station/frmanteprima.h"

#include <QSqlError>
#include <algorithm>
#include <cmath>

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

std::pair<int, int> GrigliaPezze::cellaSuccessiva(int riga, int colonna, int righe)
{
    if (colonna < Colonne - 1)
        return {riga, colonna + 1};
    return {std::min(riga + 1, std::max(righe - 1, 1)), 1};
}

void ordinaListaPL(QStringList &righe)
{
    std::stable_sort(righe.begin(), righe.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QStringList righePackingList(const GrigliaPezze &g, const QString &dispo)
{
    QStringList r;
    for (int i = 1; i < g.righe(); ++i)
        r.append(reports::packinglist::rigaPezzaManualePL(g.cella(i, 4), numeroEtichetta(dispo, g.cella(i, 0)),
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
        const QSqlError err = q.raw().lastError();
        if (err.type() != QSqlError::NoError) {
            e.errore = err.text();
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
