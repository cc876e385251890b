// The work order's sheets: the order sheet (current or definitive, marked
// printed), the processing sheet with its portal copy, and its PDF opened.
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/argomentiform.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "archiviodispo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace tz {

using namespace Qt::StringLiterals;

void GestTarno::stampaSchedaDispo(ProfiloSchedaDispo profilo)
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty() || m_operazione == gesttarno::kInserimento || m_operazione == gesttarno::kDuplicazione)
        return;
    // The mark would go to that number under the loaded order's lock token.
    if (rifiutaNonCaricato(numero, u"nulla è stato stampato."_s))
        return;
    if (profilo == ProfiloSchedaDispo::Definitiva)
        ConfermaStampaDefinitiva();
    // The print form on this work order, whatever its state, with the sheet
    // chosen: the user prints it from there. The order by its key as its
    // row stores it: of a number kept under both spellings, the twin's
    // sheet is another order's.
    if (apriForm)
        apriForm(formDellaPorta(Porta::StampeDispo),
                 componiArgomenti({{u"dispo"_s, chiaveDi(numero)},
                                   {u"stato"_s, u"0"_s},
                                   {u"stampa"_s, u"SCDIS - Scheda disposizione"_s}}));
    if (profilo == ProfiloSchedaDispo::Corrente && askYesNo(u"Considero la disposizione stampata?"_s))
        segnaSchedaStampata(numero);
}

void GestTarno::ConfermaStampaDefinitiva()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty() || rifiutaNonCaricato(numero, u"nulla è stato stampato."_s))
        return;
    if (Domanda3(u"Stampo la scheda in modo definitivo?"_s, u"Si"_s, u"No"_s, QString()) == 0)
        segnaSchedaStampata(numero);
}

bool GestTarno::segnaSchedaStampata(const QString &numero)
{
    // The mark moves the lock token too. The form takes the new token only
    // when nobody else saved since it loaded the row: otherwise its next save
    // must still be refused.
    QString errore;
    bool mioToken = false;
    DbValue salvaScritto;
    const bool ok =
        archivio().segnaStampata(chiaveDi(numero), m_campi[74].trimmed(), &mioToken, &errore, &salvaScritto);
    if (!ok) {
        erroreDb(u"Errore nella marcatura della disposizione stampata."_s, errore);
        return false;
    }
    setCampo(96, u"S"_s);
    if (mioToken) {
        // The time this mark wrote is the one the form now holds the row by:
        // read back, it could already be a save another workstation made
        // since, which the form's next save would then pass over.
        setCampo(74, testoColonnaDispo(salvaScritto, TipoCampo::DataOra));
        m_campiCaricati[74] = m_campi[74];
    }
    return true;
}

void GestTarno::CmdScheda()
{
    if (m_imp.stampaScheda) {
        SD();
        return;
    }
    // A save that does not go through (a number the form did not load,
    // another workstation's save since, a field that does not read) has said
    // why and stops here: the lines would take the price list of a customer
    // typed but not stored, and the save below would write the typing over
    // the other workstation's before the user has looked at it.
    const EsitoSalvataggio primo = registra();
    if (primo == EsitoSalvataggio::Errore || primo == EsitoSalvataggio::Rifiutata)
        return;
    const QString numero = trimBlanks(m_campi[0]);
    const QString cliente = trimBlanks(m_campi[1]);
    QString errore;
    const bool ok =
        numero.isEmpty() || cliente.isEmpty() || archivio().copiaListino(chiaveDi(numero), cliente, &errore);
    if (!ok) {
        erroreDb(u"Errore nella scrittura delle lavorazioni della disposizione."_s, errore);
        return;
    }
    if (numero.size() < 7)
        return;
    if (cliente.isEmpty()) {
        msgBox(u"Dati incompleti"_s);
        m_fuoco = 1;
        return;
    }
    m_operazione.clear();
    for (int i : {24, 25, 26})
        if (trimBlanks(m_campi[size_t(i)]).isEmpty())
            setCampo(i, u"0"_s);
    // The order last printed here, for the forms that opened this one.
    globals().UltimaDispoGestita = m_campi[0];
    if (registra() != EsitoSalvataggio::Salvata)
        return;
    const QString sql = ArchivioDispo::sqlSchedaLavorazione();
    // The order shown by its key as stored: of one kept under both
    // spellings, the trimmed number would print its twin's sheet.
    const Params parametri = ArchivioDispo::parametriSchedaLavorazione(chiaveDi(m_campi[0]));
    // A sheet that could not be shown is neither copied nor marked printed.
    if (!stampaReport || !stampaReport(layoutSchedaLavorazione(), sql, parametri, {u"ANTEPRIMA"_s, u"-1"_s}))
        return;
    // The customer portal's copy: the folder prefix, the number, ".pdf". A
    // zerirad.ini that cannot be read may name the folder: the copy not
    // made is said, or the portal would lack it unseen.
    bool illeggibile = false;
    const QString portale = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Portale"_s, u"SKL"_s);
    if (illeggibile)
        msgBox(u"Impossibile leggere %1: la copia in pdf della scheda di lavorazione per il portale non è stata "
               "fatta."_s.arg(QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
               Buttons::Ok, Icon::Warning);
    else if (!trimBlanks(portale).isEmpty() && askYesNo(u"Desideri esportare la scheda di lavorazione in pdf?"_s))
        stampaReport(layoutSchedaLavorazione(), sql, parametri, {u"PDF"_s, pdfSchedaLavorazione(portale)});
    if (!askYesNo(u"Desideri considerare stampata la scheda?"_s))
        return;
    bool assente = false;
    if (archivio().segnaSchedaLavorazione(chiaveDi(numero), &errore, &assente))
        return;
    if (assente)
        msgBox(u"La disposizione "_s + numero
                   + u" non esiste più: è stata eliminata da un'altra postazione, la scheda non è stata segnata "
                     "stampata."_s,
               Buttons::Ok, Icon::Warning);
    else
        erroreDb(u"Errore nella marcatura della scheda stampata."_s, errore);
}

QString GestTarno::pdfSchedaLavorazione(const QString &portale) const
{
    // Only the prefix names folders: a number given outside the form may
    // hold a separator or "..", which would write (or, for "v", remove) a
    // file elsewhere. The number as its row stores it: of one kept under
    // both spellings (two orders), the order with the importer's blank has
    // its own file, the blank before ".pdf", and its twin's stays as the
    // portal has always read it.
    const QString chiave = codiceDellaChiave(chiaveDi(m_campi[0]));
    const QString numero = parteNomeFile(chiave.trimmed()) + (chiave.endsWith(u' ') ? u" "_s : QString());
    if (!trimBlanks(portale).isEmpty())
        return portale + numero + u".pdf"_s;
    // No portal folder: the sheet is written for this order in the temporary
    // folder, one file per user and order, replaced at every "v".
    return QDir(QDir::tempPath())
        .filePath(u"TarnoZT-scheda-%1-%2.pdf"_s.arg(parteNomeFile(globals().UtenteWindows), numero));
}

void GestTarno::Command1()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return;
    // A zerirad.ini that cannot be read may name the portal's folder: the
    // sheet written in the temporary folder would stand for the portal's copy.
    bool illeggibile = false;
    const QString skl = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Portale"_s, u"SKL"_s);
    if (illeggibile) {
        msgBox(u"Impossibile leggere %1: la scheda di lavorazione non è stata aperta."_s.arg(
                   QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
               Buttons::Ok, Icon::Warning);
        return;
    }
    const QString pdf = pdfSchedaLavorazione(skl);
    const bool portale = !trimBlanks(skl).isEmpty();
    if (!portale) {
        // The report runtime writes the file whole or not at all.
        QFile::remove(pdf);
        if (stampaReport)
            stampaReport(layoutSchedaLavorazione(), ArchivioDispo::sqlSchedaLavorazione(),
                         ArchivioDispo::parametriSchedaLavorazione(chiaveDi(m_campi[0])), {u"PDF"_s, pdf});
    }
    if (!QFileInfo(pdf).isFile()) {
        msgBox(u"Il file della scheda di lavorazione non esiste: "_s + QDir::toNativeSeparators(pdf), Buttons::Ok,
               Icon::Warning, u"File mancante"_s);
        return;
    }
    if (!ShellService::current().openUrl(QUrl::fromLocalFile(QFileInfo(pdf).absoluteFilePath())))
        msgBox(u"Impossibile aprire il file "_s + QDir::toNativeSeparators(pdf), Buttons::Ok, Icon::Warning);
}

} // namespace tz
