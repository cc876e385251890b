#pragma once
// The customer files of a packing list, beside the other customer exports
// whose frame they share (export folder, safe names, all-or-none files,
// piece and defect look-ups):
//  - DORMAK ("Esporta" of the frame "Ristampa numero", job "EsportaDORMAK"):
//    IMPDORMAK.TXT in the export folder, one record of 1736 characters per
//    piece: the customer's origin record, the results, twenty defect slots
//    of 44 characters, the comment;
//  - SVN (job "EsportaSVN", the reprint with "dat" ticked): TarnoZT.ini
//    [SVN] Percorso + list number + ".dat" (the export folder when empty),
//    a record of 437 characters per piece followed by one of 46 per defect;
//  - Tesmira "Tipo 33" (job "EsportaTesmiraPL"): the delivery-note CSV's
//    Dorva profile on the list's pieces, "PKL_" + number + the year's last
//    two digits + ".csv"; the form closes after the closing message;
//  - Vantora (job "EsportaVantoraPL"): rows in the group's staging tables
//    (see scrittori_clientidb.h), document type "P".
// Defects are the active ones whose size is not "X". A number too wide for
// its field refuses the file naming piece and field; line breaks in texts
// become blanks; a list without pieces writes nothing and says nothing.
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_clientidb.h"
#include "shipping/plexport/richiestapl.h"

namespace tz::plexport {

esportazione::EsitoEsportazione esportaDormak(const RichiestaEsportazionePL &r);
esportazione::EsitoEsportazione esportaSvn(const RichiestaEsportazionePL &r);
esportazione::EsitoEsportazione esportaTesmiraPL(const RichiestaEsportazionePL &r);
esportazione::EsitoEsportazione esportaVantoraPL(const RichiestaEsportazionePL &r,
                                                 const esportazione::OpzioniDbCliente &opzioni = {});

// The demo folder's part: a styled Template.xlsx in it (a bold heading row,
// number formats in the columns filled, a second sheet of notes) and
// TarnoZT.ini [SVN] Percorso its export/svn/, each only when missing.
bool preparaEsportazioniPLDemo(const QString &cartella, QString *errore = nullptr);

// The jobs of the packing-list form's exports, the spreadsheet files
// ("EsportaPL") among them, with the export folder.
void registraEsportazioniPL();

} // namespace tz::plexport
