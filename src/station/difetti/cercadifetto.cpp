#include "cercadifetto.h"

#include "core/convert.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

RichiestaRicerca richiestaCercaDifetto(const ModoCercaDifetto &modo, const QString &gruppo)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Difetto"_s;
    const bool conAlias = modo.alias && !modo.grande;
    const QString colCodice = conAlias ? u"KQ08_Alias"_s : u"KQ08_CodDif"_s;
    // The large dialog widens the description column with its header.
    const QString capDescr = modo.grande && !modo.perCodice ? u"Descrizione"_s + QString(78, u'_') : u"Descrizione"_s;
    r.pSelect = u"%1 AS Codice, KQ08_DESC_DIF AS %2 FROM KQ08_TABDIFETTI"_s.arg(colCodice, capDescr);
    r.pWhere = u"KQ08_GrpDif = ?"_s;
    r.pParametri = {gruppo};
    r.pOrder = modo.perCodice ? u"KQ08_CodDif"_s : u"KQ08_DESC_DIF"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = modo.perCodice ? u"CODICE"_s : u"Codice"_s;
    const CampoRicerca codice{colCodice, u"Codice"_s, u"String"_s};
    const CampoRicerca descr{u"KQ08_DESC_DIF"_s, u"Descrizione"_s, u"String"_s};
    // The large dialog searches by description first on F12; the others by code first.
    if (modo.grande && !modo.perCodice)
        r.campi = {descr, codice};
    else
        r.campi = {codice, descr};
    return r;
}

std::optional<QString> cercaDifettoPerCampo(const ModoCercaDifetto &modo, const QString &gruppo,
                                            const QString &connection)
{
    const RichiestaRicerca r = richiestaCercaDifetto(modo, gruppo);
    const QString scelto = (modo.grande ? frmZTricercaGrande::Apri(r) : frmZTricerca::Apri(r)).trimmed();
    if (scelto.isEmpty())
        return std::nullopt;
    QString campo = scelto;
    if (modo.grande && modo.alias) {
        // The large dialog gives the table's code, and in alias mode the
        // entry reads what it is given as an alias: the code picked would
        // be refused, or taken for the defect of the group whose alias it
        // is. The field takes the picked code's alias; a code without one
        // stays as it is.
        Query q(connectionOrMain(connection));
        if (!q.exec(u"SELECT KQ08_Alias FROM KQ08_TABDIFETTI WHERE KQ08_GrpDif = ? AND KQ08_CodDif IN (?, ?) "
                    "ORDER BY KQ08_COD_DIF_KQ03"_s,
                    {gruppo, scelto, scelto + u' '})) {
            erroreDb(u"Impossibile leggere l'alias del difetto scelto"_s, q.lastError());
            return std::nullopt;
        }
        if (q.next())
            if (const QString alias = NullInTesto(q.value(0)); !alias.isEmpty())
                campo = alias;
    }
    if (const std::optional<QString> dim =
            PromptService::current().input(u"Inserire la dimensione del difetto (P,M,G)"_s))
        campo += dim->trimmed();
    return campo;
}

} // namespace tz
