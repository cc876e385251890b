#include "dispolabo.h"

#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>

#include <functional>

namespace tz::lab {

using namespace Qt::StringLiterals;

int limiteSecondaDitta(const QString &maxLogo1)
{
    bool ok = false;
    const int b = maxLogo1.trimmed().left(5).toInt(&ok);
    return ok && b > 0 ? b : 0;
}

std::optional<QString> nuovaDispoLabo(const QString &connessione, QDate oggi, DittaLabo ditta, int limite,
                                      QString *errore)
{
    const QString yy = QString::number(oggi.year() % 100).rightJustified(2, u'0');
    const bool seconda = ditta == DittaLabo::Seconda && limite > 0;
    const bool prima = ditta != DittaLabo::Seconda && limite > 0;
    const QString soglia = yy + QString::number(limite).rightJustified(5, u'0');
    // Every candidate is of this year: a number of the next year is no
    // reason to go on from it.
    QString filtro = u"SUBSTR(N, 1, 2) = ? AND LENGTH(N) = 7"_s;
    Params p{DbValue(yy)};
    if (prima) {
        filtro += u" AND N < ?"_s;
        p << DbValue(soglia);
    } else if (seconda) {
        filtro += u" AND N >= ?"_s;
        p << DbValue(soglia);
    }
    Transaction tx(connessione);
    tx.lockTable(u"KQ33_DISPOLABO"_s);
    // A deleted order leaves its tests, and their result files are named
    // from its number: a number still carried by tests is never given
    // again, or a new order would take another order's tests as its own.
    const std::optional<DbValue> alto =
        tx.scalar(u"SELECT MAX(N) FROM (SELECT KQ33_COD_NUMERO AS N FROM KQ33_DISPOLABO UNION ALL "
                  "SELECT KQ34_COD_NUMERO_KQ33 FROM KQ34_TESTLABO) NUMERI WHERE "_s + filtro,
                  p);
    if (!alto) {
        if (errore)
            *errore = tx.lastError();
        tx.rollback();
        return std::nullopt;
    }
    int n = seconda ? limite - 1 : 0;
    if (!alto->isNull())
        n = alto->text().mid(2, 5).toInt();
    const int prossimo = n + 1;
    if (prossimo > 99999 || (prima && prossimo >= limite)) {
        if (errore)
            *errore = u"Numerazione delle disposizioni di laboratorio esaurita per l'anno."_s;
        tx.rollback();
        return std::nullopt;
    }
    const QString numero = yy + QString::number(prossimo).rightJustified(5, u'0');
    tx.exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO) VALUES (?)"_s, {DbValue(numero)});
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return std::nullopt;
    }
    return numero;
}

std::optional<QString> fileRisultato(const QString &pathPdf, const QString &codice, const QString &progressivo)
{
    if (codice.trimmed().isEmpty() || codice.contains(u'/') || codice.contains(u'\\') || codice.contains(u':') ||
        codice.contains(u".."_s))
        return std::nullopt;
    bool ok = false;
    const int prog = progressivo.trimmed().toInt(&ok);
    if (!ok || prog < 0 || prog > 99999)
        return std::nullopt;
    return pathPdf + codice + QString::number(prog).rightJustified(5, u'0') + u".pdf"_s;
}

namespace {

// What a copy is compared by: its length and its digest.
struct Impronta {
    qint64 byte = 0;
    QByteArray hash;
    bool operator==(const Impronta &) const = default;
};

// Reads an open file to its end, block by block, handing each block to
// `blocco` when given; nullopt when a read fails or `blocco` says no.
std::optional<Impronta> leggi(QFile &f, const std::function<bool(const QByteArray &)> &blocco = {})
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    Impronta i;
    while (!f.atEnd()) {
        const QByteArray dati = f.read(1 << 16);
        if (dati.isEmpty())
            break;
        if (blocco && !blocco(dati))
            return std::nullopt;
        h.addData(dati);
        i.byte += dati.size();
    }
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    i.hash = h.result();
    return i;
}

} // namespace

bool copiaFileRisultato(const QString &origine, const QString &destinazione, QString *errore)
{
    auto fallito = [errore](const QString &e) {
        if (errore)
            *errore = e;
        return false;
    };
    QFile in(origine);
    if (!in.open(QIODevice::ReadOnly))
        return fallito(in.errorString());
    const qint64 attesi = in.size();
    // Through the house writer: a temporary file beside the target, every
    // write and the flush checked, renamed over the old result only when
    // all of it is on the disk. A cut copy never takes the result's name.
    ScritturaFile out(destinazione);
    if (!out.apri())
        return fallito(out.errore());
    const std::optional<Impronta> letta = leggi(in, [&out](const QByteArray &b) { return out.scrivi(b); });
    if (!letta)
        return fallito(out.errore().isEmpty() ? in.errorString() : out.errore());
    // A source that changed size while it was read (still being written,
    // a share that dropped) is not a whole copy either.
    if (letta->byte != attesi)
        return fallito(u"letti %1 byte di %2 da %3"_s.arg(letta->byte).arg(attesi).arg(QDir::toNativeSeparators(origine)));
    if (!out.concludi())
        return fallito(out.errore());
    // What lies under the result's name now is read back and compared:
    // only a copy equal to the source, byte for byte, counts as linked.
    QFile scritto(destinazione);
    const std::optional<Impronta> copia = scritto.open(QIODevice::ReadOnly) ? leggi(scritto) : std::nullopt;
    if (!copia || !(*copia == *letta))
        return fallito(u"la copia %1 non è uguale al file di origine"_s.arg(QDir::toNativeSeparators(destinazione)));
    return true;
}

void erroreLegaFile(const QString &causa)
{
    msgBox(u"Errore nella ricerca del file!\r("_s + causa + u")"_s, Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
}

bool legaFileRisultato(const QString &origine, const QString &pathPdf, const QString &codice,
                       const QString &progressivo)
{
    auto errore = [](const QString &e) {
        erroreLegaFile(e);
        return false;
    };
    const std::optional<QString> destinazione = fileRisultato(pathPdf, codice, progressivo);
    if (!destinazione)
        return errore(u"nome del file non valido"_s);
    if (QFileInfo(origine).absoluteFilePath() == QFileInfo(*destinazione).absoluteFilePath())
        return true; // already the result file: nothing to copy, nothing to delete
    QString e;
    if (!copiaFileRisultato(origine, *destinazione, &e))
        return errore(e);
    if (msgBox(u"Il file è stato correttamente legato alla lavorazione. Vuoi eliminare il file di origine?"_s,
               Buttons::YesNo, Icon::None, u"TarnoZT"_s) == Answer::Yes) {
        QFile f(origine);
        if (!f.remove())
            return errore(f.errorString());
    }
    return true;
}

} // namespace tz::lab
