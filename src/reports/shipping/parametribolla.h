#pragma once
// The print options of a delivery note: the switches of the delivery-note
// form that the five layouts read while they print, gathered in one value
// the print run hands to the layout (LayoutBolla::imposta) instead of the
// layouts reading the form. A box counts as ticked when it holds 1; the
// form's print run turns its check boxes into these flags.
//
// The print run itself still sets, by name and before the run, the fields
// it shows or moves (txtordine, txtartcli, RD5, fldstamp ...): those are the
// layouts' controls, reached with Report::trySet.
#include <QString>

namespace tz::reports::shipping {

struct ParametriBolla {
    // Frame "Logo in stampa bolle/DDT": "Logo Divisione" instead of "Logo
    // Istituzionale" (division logo and sender heading).
    bool logoDivisione = false;
    bool chkFor = false;      // "Reso a for.": the destination is the addressee
    bool chkLuogoD = false;   // "luogo d.": separate place of delivery
    bool chkTotMT = false;    // "Stampa totale metri"
    bool chkNoDDT = false;    // "Nascondi DDT ingresso"
    bool ChcFor = false;      // "Stampa Fornitore"
    bool chkcom = false;      // "Stampa Committente"
    bool chkdic = false;      // "Stampa metri dic."
    bool chkgreggi = false;   // "Stampa dic. greggi" (standard, per packing list)
    bool chkMTnet = false;    // "Stampa metri netti"
    bool chk0bon = false;     // "sc 1 = 0 bon."
    bool chkfat2 = false;     // "Nascondi num.fattura" (standard)
    bool chkFatt = false;     // "Segnala Fatturate"
    bool chkDispoCli = false; // "DispoCli" (article and dye bath)

    // The note's supplementary address: txtRifBolla(28), (29), (30) and
    // (32), (33), (34), as the boxes hold them (blanks included).
    QString indSup1, indSup2, indSup3;
    QString cap, citta, nazione;
};

} // namespace tz::reports::shipping
