// How the parts of the station reach each other. Each part declares the
// hooks it calls into the others (the fields into the piece start, the piece
// start into the defect list and the end of piece, ...); they are joined
// here, once, after every part has built its controls, so no part includes
// another part's form code.
#include "station/frmtarno.h"

#include "platform/dbvalue.h"
#include "station/campi/campifrmtarno.h"
#include "station/pezza/trovapezza.h"
#include "quality/stazione.h"

namespace tz {

void FrmTarno::collegaParti()
{
    AgganciCampi &c = campiDati->agganci();
    // The fields' origin-piece search and the loading of a stored piece (a
    // customer barcode, a piece opened for changes) are the piece start's.
    c.trovaPezzaOrigine = [this] { TrovaPezzaOrigine(); };
    c.caricaPezza = [this](const QString &dispo, Amount numero, bool generale) {
        ContestoStazione ctx = contesto();
        TrovaPezza trova(ctx, pezza, agganciPezza);
        const bool trovata = generale ? trova.perNumero(dispo, numero) : trova.perProgressivo(dispo, numero);
        if (trovata)
            mostraPezza();
        return trovata;
    };

    // The allowance and grade recomputed from the stored rows (the copy of
    // another piece's data): what the grading writes goes back into the
    // fields it came from.
    agganciPezza.ricalcolaBonifico = [this] {
        PezzaStazione p = campiFrmPezza(*this);
        ValutazioneStazione(p).RicalcolaBonifico();
        campi.imposta(13, NullInTesto(p.bonifico));
        campi.imposta(17, NullInTesto(p.sceltaRecord));
        campi.imposta(54, p.punti);
        campi.imposta(164, p.sceltaNorma);
    };
}

} // namespace tz
