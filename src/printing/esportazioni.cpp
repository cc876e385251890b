#include "esportazioni.h"

#include "esportcomune.h"

#include "core/globals.h"
#include "platform/db/schema.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"

#include <QDir>
#include <QFileInfo>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

} // namespace

namespace esport {

QString filtri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d, bool conStato, bool conLista)
{
    SelezioneStampa copia = sel;
    copia.setCampo(107, QString());
    copia.setOpzione(u"optDisegno"_s, 0);
    if (!conStato)
        copia.setOpzione(u"optStatoDispo"_s, 0);
    if (!conLista)
        copia.multiDispo = false;
    const QString errore = costruisciFiltri(copia, imp, d);
    if (!errore.isEmpty())
        return errore;
    // The export leaves the fragments as it built them, as the run does.
    sel.filtri = copia.filtri;
    return {};
}

Frammento selezioneDispo(const SelezioneStampa &sel, const Dialect &d)
{
    return rangeClienti(sel, d) + rangeDispo(sel) + sel.filtri.FiltroDispo + sel.filtri.FiltroDate;
}

records::Formato formatoIntestazione(const QStringList &nomi)
{
    records::Formato f;
    f.nome = u"intestazione"_s;
    f.separatore = u';';
    for (const QString &n : nomi) {
        records::Campo c;
        c.nome = n;
        c.costante = n;
        f.campi << c;
    }
    return f;
}

void chiediApertura(const QString &percorso, const QString &participio)
{
    const QString nome = QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath());
    if (msgBox(u"Esportazione completata. Si desidera aprire il documento %1 ? \r(%2)"_s.arg(participio, nome),
               Buttons::YesNo, Icon::None, u"Esportazione completata"_s)
        == Answer::Yes)
        apriDocumento(nome);
}

} // namespace esport

QString propostaFile(const QString &nome)
{
    return PromptService::cartellaDialogo(nome);
}

namespace {

// The workbook first, then the column-separated text and every file, as
// the spreadsheet dialogs of the prints have always listed them.
const QString kFiltroFoglio =
    u"File excel (*.xlsx)|*.xlsx|File con Separatore di colonna (*.csv)|*.csv|Tutti i file (*.*)|*.*"_s;

} // namespace

bool salvaCopiaFoglio(rpt::Report &layout, const QString &nomeProposto, bool chiediApertura,
                      rpt::OutputSink &uscita)
{
    // A run that fails is told by the caller, with the print it belongs to
    // (the layout keeps its result): told here too, the user got it twice.
    const rpt::RunResult r = layout.run();
    if (!r.ok)
        return false;
    // A run without pages saves nothing and asks nothing.
    if (r.pageCount < 1)
        return false;
    // The copy is always an .xlsx workbook: the name proposed says so.
    QString nome = nomeProposto;
    if (nome.endsWith(u".xls"_s, Qt::CaseInsensitive))
        nome += u'x';
    // The system's own save title, as the list prints always had.
    const QString scelto = PromptService::current().saveFile(QString(), propostaFile(nome), kFiltroFoglio);
    if (scelto.isEmpty())
        return false;
    // The spreadsheet output writes ".xlsx" for a name ending in ".xls".
    QString scritto = scelto;
    if (scritto.endsWith(u".xls"_s, Qt::CaseInsensitive))
        scritto += u'x';
    QString errore;
    if (!uscita.spreadsheet(layout.document(), scelto, &errore)) {
        msgBox(u"Esportazione non eseguita: "_s + errore, Buttons::Ok, Icon::Critical, u"Errore"_s);
        return false;
    }
    if (chiediApertura)
        esport::chiediApertura(scritto, u"generato"_s);
    return true;
}

bool salvaCopiaFoglio(rpt::Report &layout, const QString &nomeProposto, bool chiediApertura)
{
    return salvaCopiaFoglio(layout, nomeProposto, chiediApertura, reports::launcherOutput());
}

QString nomeRiepilogoBagni(const SelezioneStampa &sel)
{
    // The typed work order names the file, never a folder: a separator in
    // it would have the dialog propose (and a hurried Enter save) the copy
    // somewhere else.
    QString dispo = sel.campo(51).trimmed();
    for (QChar &c : dispo)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    return u"RiepilogoBagni-Dispo"_s + dispo + u".xlsx"_s;
}

bool chiediFileXls7(SelezioneStampa &sel)
{
    const QString scelto = PromptService::current().saveFile(QString(), propostaFile(nomeRiepilogoBagni(sel)),
                                                             kFiltroFoglio);
    if (scelto.isEmpty())
        return false;
    sel.setTesto(u"txtNomeFileXls7"_s, scelto);
    return true;
}

} // namespace tz::stampe
