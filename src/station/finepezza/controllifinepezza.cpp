// The end of the piece's calibration run and the checks of a modification
// run, before anything of the piece is asked or stored.
#include "station/finepezza/pianofinepezza.h"

#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace tz {

using namespace Qt::StringLiterals;

EsitoFinePezza FinePezza::verificaZerirad()
{
    m_rapporto.verifica = true;
    // A file that stands but cannot be read names no folder: said as that,
    // not as a folder missing.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] Verifica): verifica non registrata."_s, Buttons::Ok,
               Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }
    QString cartella = ini.value(u"Zerirad"_s, u"Verifica"_s);
    const QFileInfo info(QString(cartella).replace(u'\\', u'/'));
    if (cartella.trimmed().isEmpty() || !info.isDir() || !info.isWritable()) {
        msgBox(u"Verifica non registrata: la cartella del file di verifica (zerirad.ini, [Zerirad] Verifica) "
               u"manca o non è scrivibile."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }
    const QString file = QString(cartella).replace(u'\\', u'/') + u"testzerirad.ini"_s;
    const QString sezione = m_ctx.campi.testo(43);
    const QDate oggi = m_agganci.adesso ? m_agganci.adesso().date() : QDate::currentDate();
    // The day and the metres in one write: another station's write between
    // two would leave today's date beside the metres of an earlier run.
    if (!ScriviIni(file, {{sezione, u"data"_s, oggi.toString(u"dd/MM/yyyy"_s)},
                          {sezione, u"metri"_s, m_ctx.metriContatore()}})) {
        msgBox(u"Verifica non registrata: impossibile scrivere "_s + QDir::toNativeSeparators(file) + u"."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }
    m_ctx.stato.NoUpdt = true;
    if (m_agganci.azzeraMaschera)
        m_agganci.azzeraMaschera();
    m_ctx.stato.NoUpdt = false;
    m_ctx.stato.lblVer = false;
    m_dati.frmPezzaVisibile = true;
    if (m_agganci.verificaFatta)
        m_agganci.verificaFatta();
    msgBox(u"VERIFICA ZERIRAD COMPLETATA"_s);
    return EsitoFinePezza::NonSalvata;
}

bool FinePezza::controlliModifica()
{
    const CampiTarno &c = m_ctx.campi;
    const Amount peso = numeroFp(c.testo(35));
    if (peso.isZero()) {
        msgBox(u"Peso mancante. Impossibile salvare la pezza"_s);
        return false;
    }
    // Blanks are no bath and no grade: a bath of blanks would be stored and
    // printed as none, and a grade of blanks is stored as no grade.
    if (c.testo(20).trimmed().isEmpty() && zerirad(u"NoBagno"_s).trimmed() != u"s"_s) {
        msgBox(u"Bagno mancante. Impossibile salvare la pezza"_s);
        return false;
    }
    if (c.testo(17).trimmed().isEmpty()) {
        msgBox(u"Scelta mancante. Impossibile salvare la pezza"_s);
        return false;
    }
    const Amount limite = numeroFp(zerirad(u"MaxKG"_s));
    if (limite > Amount() && peso > limite)
        msgBox(u"Il peso della pezza supera il peso massimo consentito"_s, Buttons::Ok, Icon::Warning,
               u"Attenzione!"_s);
    return true;
}

} // namespace tz
