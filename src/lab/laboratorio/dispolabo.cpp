#include "dispolabo.h"

#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QString filtro = u"SUBSTR(KQ33_COD_NUMERO, 1, 2) = ? AND LENGTH(KQ33_COD_NUMERO) = 7"_s;
    Params p{DbValue(yy)};
    if (prima) {
        filtro += u" AND KQ33_COD_NUMERO < ?"_s;
        p << DbValue(soglia);
    } else if (seconda) {
        filtro += u" AND KQ33_COD_NUMERO >= ?"_s;
        p << DbValue(soglia);
    }
    Transaction tx(connessione);
    tx.lockTable(u"KQ33_DISPOLABO"_s);
    const std::optional<DbValue> alto =
        tx.scalar(u"SELECT MAX(KQ33_COD_NUMERO) FROM KQ33_DISPOLABO WHERE "_s + filtro, p);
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
    // QSaveFile writes a temporary file beside the target and renames it
    // over the old one only when every write went through.
    QSaveFile out(destinazione);
    if (!out.open(QIODevice::WriteOnly))
        return fallito(out.errorString());
    while (!in.atEnd()) {
        const QByteArray blocco = in.read(1 << 16);
        if (blocco.isEmpty() && in.error() != QFileDevice::NoError)
            return fallito(in.errorString());
        if (out.write(blocco) != blocco.size())
            return fallito(out.errorString());
    }
    if (!out.commit())
        return fallito(out.errorString());
    return true;
}

bool legaFileRisultato(const QString &origine, const QString &pathPdf, const QString &codice,
                       const QString &progressivo)
{
    auto errore = [](const QString &e) {
        msgBox(u"Errore nella ricerca del file!\r("_s + e + u")"_s, Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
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
               Buttons::YesNo, Icon::Question, u"TarnoZT"_s) == Answer::Yes) {
        QFile f(origine);
        if (!f.remove())
            return errore(f.errorString());
    }
    return true;
}

} // namespace tz::lab
