#pragma once
// The invoicing form's buttons whose work lies in the invoicing modules
// (preview, prints, piece views, look-ups, corrections, wizards,
// registration): each name of frmFattura::eseguiComando gets its routine
// here, so that the form stays a view over the parameter block.
namespace tz {

class frmFattura;

void collegaComandiFattura(frmFattura &f);

} // namespace tz
