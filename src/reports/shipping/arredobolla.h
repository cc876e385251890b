#pragma once
// The page furniture of every delivery-note layout, built once: the page
// header (frame and credit line, the column rules, sender logo and heading,
// addressee, customer logo, destination, return-to-supplier and
// place-of-delivery boxes, title, number, date, "Pag." n "di" m, column
// titles), the note footer GroupBollaFooter (the five free rows, the further
// row, the hidden note total, the barcode) and the page footer (notes, total
// metres, the transport box with its ticks, signatures; blanked on every
// page but the last).
//
// The five layouts carry the same controls under the same names and run the
// same handlers; a profile per layout gives the few positions that differ,
// the header's height, the layout's own hidden fields, the caption of the
// tracking cell and whether the notes take the work orders' reference notes.
//
// Every page starts from the design: texts, visibility and fills that a
// page's handlers change do not carry over to the next page, so a page
// never shows what the previous page's rows left.
#include "layoutbolla.h"

#include <vector>

namespace tz::reports::shipping {

struct PosizioneArredoBolla {
    const char *controllo;
    rpt::TwRect rettangolo;
};

struct ProfiloArredoBolla {
    ModelloBolla modello;
    rpt::Tw altezzaTestata;
    rpt::Tw fineRighe;           // right end of the header's two rules
    QString captionTracking;     // "Tracking Nr" / "Tracking Nr."
    bool noteConRiferimenti;     // the notes end with the work orders' reference notes
    bool destinazioneNascostaA0; // the hidden destination code at 0, 0
    bool campiSetArticolo;       // the hidden Field221 of the layout by article
    // Positions that differ from the standard layout's.
    std::vector<PosizioneArredoBolla> posizioni;
};

const ProfiloArredoBolla &profiloArredoBolla(ModelloBolla modello);
// The place of a header control under a profile.
rpt::TwRect rettangoloTestataBolla(const ProfiloArredoBolla &p, const QString &controllo);

// Builders: the page header first (before any other section), the note's
// group header right after it, the note footer and the page footer last.
void aggiungiTestataBolla(LayoutBolla &l);
void aggiungiGruppoNotaBolla(LayoutBolla &l);
void aggiungiPiediBolla(LayoutBolla &l);

// Texts the handlers compose, for tests and the bodies.
// "*", the year's last two digits, the number padded with zeros to its last
// seven characters, "*"; empty when the date is not a date.
QString testoCodiceBarreBolla(const DbValue &data, const QString &numero);
// The height of the note footer from its five free rows.
rpt::Tw altezzaRigheLibereBolla(const QStringList &righe);
// True when the page's rows are in yards (the header's KQ01_FLAG2 is "Y").
bool inYardeBolla(const rpt::Report &r);

} // namespace tz::reports::shipping
