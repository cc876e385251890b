#include "demostazione.h"

#include "settings.h"

#include <QDate>
#include <QDir>

namespace tz {

// The metre counter is a protocol "039" unit whose device is the link the
// simulator makes in the folder (run-demo.sh /TARNO starts it there and
// writes the same keys).
bool impostazioniStazioneDemo(const QDir &d)
{
    const QString tarno = d.absoluteFilePath(QStringLiteral("TarnoZT.ini"));
    const QString zerirad = d.absoluteFilePath(QStringLiteral("zerirad.ini"));
    const QString stazione = QStringLiteral("TAVOLO1");
    QString cartella = d.absolutePath();
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    const struct {
        QString file, sezione, chiave, valore;
    } chiavi[] = {
        {tarno, QStringLiteral("Zerirad"), QStringLiteral("NomeZerirad"), stazione},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("NumeroPorta"), QStringLiteral("1")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("ImpostazioniPorta"), QStringLiteral("9600,n,8,1")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Versione"), QStringLiteral("039")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Indirizzo"), QStringLiteral("01")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Dispositivo"), cartella + QStringLiteral("ttyLettoreCM78")},
        {tarno, QStringLiteral("Varie"), QStringLiteral("Metraggio"), QStringLiteral("100")},
        {zerirad, QStringLiteral("Varie"), QStringLiteral("pezzamin"), QStringLiteral("1")},
        {zerirad, QStringLiteral("Varie"), QStringLiteral("pezzamax"), QStringLiteral("999999")},
        {zerirad, QStringLiteral("Zerirad"), QStringLiteral("Verifica"), cartella},
        {zerirad, QStringLiteral("Zerirad"), QStringLiteral("ScadVerifica"), QStringLiteral("30")},
        {zerirad, QStringLiteral("Zerirad"), QStringLiteral("Logga"), QStringLiteral("s")},
        // Last calibration run: the day the demo was made, so no reminder for a month.
        {d.absoluteFilePath(QStringLiteral("testzerirad.ini")), stazione, QStringLiteral("data"),
         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
    };
    for (const auto &c : chiavi)
        if (LeggiIni(c.file, c.sezione, c.chiave).isEmpty() && !ScriviIni(c.file, c.sezione, c.chiave, c.valore))
            return false;
    return true;
}

} // namespace tz
