/*
 * Translates printed labels by looking up their Italian text in a fixed table. The row is the
 * entry's number and the column the language, so with column 0 as filler, Dizionario[1][2] is
 * "Customer" and Dizionario[1][4] is "Kunde". Traduci normalises the label with chiave, compares
 * it with the Italian column prepared once by chiaviItaliane, and reads the wanted language from
 * the row that matches. The Italian column is thus both a translation and the search key: changing
 * its wording also changes which labels are found. A text the table lacks comes back as it was
 * given.
 */
#include "dizionario.h"

#include "convert.h"

namespace tz {

// Italian, English, French, German, Spanish.
const std::array<RigaDizionario, 101> Dizionario = {{
    {},
    /*  1 */ {u"", u"Cliente", u"Customer", u"Client", u"Kunde", u"Cliente"},
    /*  2 */ {u"", u"Ordine", u"Order", u"Ordre", u"Auftrag", u"Pedido"},
    /*  3 */ {u"", u"Disposizione", u"Disposition", u"Disposition", u"Einteilung N°", u"Albarán"},
    /*  4 */ {u"", u"del", u"of", u"du", u"vom", u"del"},
    /*  5 */ {u"", u"Articolo", u"Article", u"Article", u"Artikel", u"Artículo"},
    /*  6 */ {u"", u"Disegno", u"Design", u"Dessin", u"Dessin", u"Diseño"},
    /*  7 */ {u"", u"Variante", u"Color", u"Coloris", u"Farbe", u"Variante"},
    /*  8 */ {u"", u"Mt.Totali dichiarati", u"Tot.mts declared", u"Mt totaux déclarés", u"Gesamte Mts angegeben", u"Mts.totales declarados"},
    /*  9 */ {u"", u"Mt.Totali Riscontrati", u"Tot.mts inspected", u"Mt totaux contrôlés", u"Gesamte Mts geprüft", u"Mts.totales controlados"},
    /* 10 */ {u"", u"Mt.Totali Scartati", u"Tot.mts rejected", u"Mt totaux rebutés", u"Gesamte Mts Ausschuss", u"Mts.totales rechazados"},
    /* 11 */ {u"", u"Mt.Tot.Bonif.", u"Tot.mts Allow.", u"Tot.Mt Bonifiés", u"Gesamte Mts Verguetung", u"Mts.Bonificados"},
    /* 12 */ {u"", u"Note Dispo", u"Notes Disposition", u"Notes Disposition", u"Kommentar", u"Notas del albarán"},
    /* 13 */ {u"", u"Pezza N.", u"Roll Nr.", u"Rouleau N.", u"Rolle N.", u"Pieza N."},
    /* 14 */ {u"", u"Metri", u"Metres", u"Mètres", u"Meter", u"Metros"},
    /* 15 */ {u"", u"kg", u"kg", u"kg", u"kg", u"kg"},
    /* 16 */ {u"", u"Altezza", u"Width", u"Laize", u"Breite", u"Ancho"},
    /* 17 */ {u"", u"Scelta", u"Quality", u"Choix", u"Klassifiz.", u"Calidad"},
    /* 18 */ {u"", u"Note", u"Notes", u"Notes", u"Kommentar", u"Notas"},
    /* 19 */ {u"", u"Stampa Riepilogo Pezze", u"Piece Summary", u"Récapitulatif des pièces", u"Rollenübersicht", u"Resumen de piezas"},
    /* 20 */ {u"", u"Stampa Difetti", u"Defect List", u"Liste des défauts", u"Fehlerliste", u"Lista de defectos"},
    /* 21 */ {u"", u"Pezza", u"Piece", u"Pièce", u"Rolle", u"Pieza"},
    /* 22 */ {u"", u"Bagno", u"Shade", u"Bain", u"Farbpartie", u"Acabado"},
    /* 23 */ {u"", u"Difettosità", u"Defects", u"Défauts", u"Fehler", u"Defectos"},
    /* 24 */ {u"", u"Pezza for", u"Roll Supplier", u"Pièce Fourn.", u"N.Rolle Lieferant", u"Pieza proveedor"},
    /* 25 */ {u"", u"Mt.dichiarati", u"Declared mts", u"Mt déclarés", u"Mts angegeben", u"Mts.declarados"},
    /* 26 */ {u"", u"Mt.rilevati", u"Measured mts", u"Mt mesurés", u"Mts gemessen", u"Mts.medidos"},
    /* 27 */ {u"", u"Bonifico", u"Allow.", u"Bonific.", u"Verguetung", u"Bonificación"},
    /* 28 */ {u"", u"Mt.Netti", u"Net mts", u"Mt nets", u"Netto Mts", u"Mts.netos"},
    /* 29 */ {u"", u"Totale num.Difetti", u"Total no. of defects", u"Nombre total de défauts", u"Gesamtzahl Fehler", u"Número total de defectos"},
    /* 30 */ {u"", u"P", u"L", u"P", u"K", u"P"},
    /* 31 */ {u"", u"M", u"M", u"M", u"M", u"M"},
    /* 32 */ {u"", u"G", u"B", u"G", u"G", u"G"},
    /* 33 */ {u"", u"C", u"C", u"C", u"D", u"C"},
    /* 34 */ {u"", u"Tot.", u"Tot.", u"Tot.", u"Ges.", u"Tot."},
    /* 35 */ {u"", u"Tot.dif. su 100mt", u"Tot.defect 100mts", u"Tot.défauts 100mts", u"Fehler /100mts", u"Tot. Def. en 100 mts"},
    /* 36 */ {u"", u"Note", u"Notes:", u"Notes", u"Komm.", u"Notas"},
    /* 37 */ {u"", u"Descrizione Difetto", u"Defect Description", u"Description du défaut", u"Fehlerbeschreibung", u"Descripción del defecto"},
    /* 38 */ {u"", u"inizio", u"start", u"début", u"Anfang", u"inicio"},
    /* 39 */ {u"", u"fine", u"end", u"fin", u"Ende", u"fin"},
    /* 40 */ {u"", u"Note Dispo:", u"Notes Dispostion:", u"Notes:", u"Kommentar Lief:", u"Notas del albarán:"},
    /* 41 */ {u"", u"Note:", u"Note:", u"Note:", u"Komm.:", u"Notas:"},
    /* 42 */ {u"", u"Pezza for.:", u"Roll Supplier:", u"Piece Fourn.:", u"N.Rolle Lieferant:", u"Piezas proveedor:"},
    /* 43 */ {u"", u"Mt.Tot.Bonif.", u"Mt.Tot.Bonif.", u"Mt.Tot.Bonif.", u"Gesamte mts Verguetung", u"Mts.Tot.Bonificación"},
    /* 44 */ {u"", u"Fornitore", u"Manifacturer", u"Fournisseur", u"Lieferant", u"Proveedor"},
    /* 45 */ {u"", u"Composizione", u"Composition", u"Composition", u"Zusammensetzung", u"Composición"},
    /* 46 */ {u"", u"Data", u"Date", u"Date", u"Datum", u"Fecha"},
    /* 47 */ {u"", u"Data C", u"Date C", u"Date C", u"Datum C", u"Fecha C"},
    /* 48 */ {u"", u"Lato Controllo", u"Inspection Side:", u"Coté à controler:", u"zu schauende Seite", u"Lado de control"},
    /* 49 */ {u"", u"Colore\\Variante a campione", u"Color", u"Coloris", u"Farbe", u"Color\\variante de la muestra"},
    /* 50 */ {u"", u"Centro\\Cimossa", u"Side center Side", u"Centre/Lisiere ", u"Kantenablauf", u"Centro/Orilla"},
    /* 51 */ {u"", u"Altezza riscontrata", u"Checked Width", u"Laize controlé", u"Breite Ist", u"Ancho real"},
    /* 52 */ {u"", u"Peso al mt2", u"Weight gr/m2", u"Poids m2", u"Gewicht m2", u"Peso al m2"},
    /* 53 */ {u"", u"Peso al mtl", u"Weigth gr/mtl", u"Poids gr/ml", u"Gewicht gr/ml", u"Peso al metro lineal"},
    /* 54 */ {u"", u"Stabilità al lavaggio", u"Stability to the washing", u"Stabilité au lavage", u"Washbeständig", u"Estabilidad al lavado"},
    /* 55 */ {u"", u"a gradi:", u"degree", u"degré", u"Temperatur", u"grados:"},
    /* 56 */ {u"", u"trama", u"Weft", u"Trame", u"Schuss", u"trama"},
    /* 57 */ {u"", u"catena", u"Warp", u"Chaine", u"Kette", u"urdimbre"},
    /* 58 */ {u"", u"Stabilità allo stiro", u"Stability to Iron", u"Stabilité au repassage", u"Buegelbeständigkeit", u"Estabilidad al planchado"},
    /* 59 */ {u"", u"n.punti", u"no. of points", u"nb. de points", u"Anz. Punkte", u"n.º de puntos"},
    /* 60 */ {u"", u"Stabilità alla pressa", u"Hoffman steam Press", u"Hoffman Presse", u"Druckfestigkeit", u"Estabilidad al prensado"},
    /* 61 */ {u"", u"Spray Test", u"Spray test", u"Spray test", u"Spray test", u"Spray Test"},
    /* 62 */ {u"", u"Sfregamento", u"Crocking test", u"Solidité au frottement", u"Reibefest", u"Roce"},
    /* 63 */ {u"", u"Solidità", u"Fastness", u"Solidité", u"Soliditet beständikeit", u"Solidaz"},
    /* 64 */ {u"", u"Testa\\Coda", u"End to End", u"Tete Queue", u"Farbablauf Anfang/Ende", u"Cabeza\\Cola"},
    /* 65 */ {u"", u"Secco", u"dry", u"sec", u"trocken", u"Seco"},
    /* 66 */ {u"", u"Umido", u"wet", u"humide", u"feucht", u"Húmedo"},
    /* 67 */ {u"", u"Sc.", u"Ql", u"Ch", u"Kl", u"Cal."},
    /* 68 */ {u"", u"Totale", u"Total", u"Total", u"Gesamt", u"Total"},
    /* 69 */ {u"", u"DDT", u"Delivery Note", u"Bon de livraison", u"Lieferschein", u"Albarán de entrega"},
    /* 70 */ {u"", u"Data DDT", u"Delivery Note Date", u"Date bon de livraison", u"Lieferscheindatum", u"Fecha albarán de entrega"},
    /* 71 */ {u"", u"Dettaglio Fattura Emessa", u"Issued Invoice Detail", u"Détail facture émise", u"Details der ausgestellten Rechnung", u"Detalle factura emitida"},
    /* 72 */ {u"", u"Totale Articolo", u"Article Total", u"Total article", u"Summe Artikel", u"Total artículo"},
    /* 73 */ {u"", u"Totale Fattura", u"Invoice Total", u"Total facture", u"Rechnungssumme", u"Total factura"},
    /* 74 */ {u"", u"Pezze", u"Pieces", u"Pièces", u"Rollen", u"Piezas"},
    /* 75 */ {u"", u"Fattura", u"Invoice", u"Facture", u"Rechnung", u"Factura"},
    /* 76 */ {u"", u"Prezzo", u"Price", u"Prix", u"Preis", u"Precio"},
    /* 77 */ {u"", u"Imballaggio", u"Packing", u"Emballage", u"Verpackung", u"Embalaje"},
    /* 78 */ {u"", u"Stampa Mappatura Pezze", u"Defect List 2", u"Liste Defauts 2", u"Fehler List 2", u"Mapeos de defectos"},
    /* 79 */ {u"", u"Legenda", u"Legend", u"Légende", u"Legende", u"Leyenda"},
    /* 80 */ {u"", u"Pezza for.:", u"Mft piece", u"", u"N.Rolle Lieferant:", u"Pezza for.:"},
    /* 81 */ {u"", u"ALTEZZA", u"WIDTH", u"LAIZE", u"BREITE", u"Ancho"},
    /* 82 */ {u"", u"RAPPORTO", u"REPEAT", u"RAPPORT", u"RAPPORT", u"REPETICIÓN"},
    /* 83 */ {u"", u"SPANCIATURA", u"BOWING", u"SPANCIATURA", u"SPANCIATURA", u"Panza"},
    /* 84 */ {u"", u"ZODIZAZAZA FINISSAGGIO", u"ZODIZAZAZA FINISHING", u"ZODIZAZAZA APPRÊTS", u"ZODIZAZAZA AUSRÜSTUNG", u"ZODIZAZAZA ACABADO"},
    /* 85 */ {u"", u"ZODIZAZAZA STAMPA", u"ZODIZAZAZA PRINTING", u"ZODIZAZAZA IMPRESSION", u"ZODIZAZAZA DRUCK", u"ZODIZAZAZA ESTAMPADO"},
    /* 86 */ {u"", u"Scheda di Lavorazione", u"Technical Sheet", u"Technical Sheet", u"Technical Sheet", u"Ficha de elaboración"},
    /* 87 */ {u"", u"Dettaglio fattura", u"Invoice detail", u"Détail facture", u"Rechnungsdetails", u"Detalle factura"},
    /* 88 */ {u"", u"per articolo", u"by article", u"par article", u"nach Artikel", u"por artículo"},
    /* 89 */ {u"", u"per fornitore", u"by supplier", u"par fournisseur", u"nach Lieferant", u"por proveedor"},
    /* 90 */ {u"", u"per ddt", u"by delivery note", u"par bon de livraison", u"nach Lieferschein", u"por albarán de entrega"},
    /* 91 */ {u"", u"CONTROLLO FRONTE-RETRO", u"CONTROLLO FRONTE-RETRO", u"CONTROLLO FRONTE-RETRO", u"CONTROLLO FRONTE-RETRO", u"CONTROL DELANTE E DETRàS"},
    /* 92 */ {u"", u"Merce in giacenza al momento della fatturazione", u"Inspected and stocked in our warehouse:", u"Controlées et dans notre magasin:", u"Lagerbestande rollen:", u"Piezas en existencia"},
    /* 93 */ {u"", u"N° vs DDT", u"Your Delivery Note No.", u"Votre bon de livraison N°", u"Ihr Lieferschein Nr.", u"Su albarán de entrega N°"},
    /* 94 */ {u"", u"N° vs Dispo", u"Your Disposition No.", u"Votre disposition N°", u"Ihre Einteilung Nr.", u"Su albarán N°"},
    /* 95 */ {u"", u"Stabilità", u"Stability", u"Stabilité", u"Maßbeständigkeit", u"Estabilidad"},
    /* 96 */ {u"", u"A Secco", u"Dry Cleaning", u"Nettoyage à Sec", u"Trocken Reinigung Bestaendig", u"Tejido estable en lavado en seco"},
    {}, {}, {}, {},
}};

namespace {

// Both sides of the comparison pass through here, the table's Italian texts and the caller's
// label, so any change to the normalising applies to both and they keep matching. Case and
// surrounding blanks do not count: " cliente " and "Cliente" both become "CLIENTE". Accents and
// punctuation do count, so "Note:" finds row 41 and not "Note" in row 18, and "Stabilita" without
// its accent does not find "Stabilità".
QString chiave(QStringView text)
{
    return trimBlanks(text.toString()).toUpper();
}

// The Italian keys as compared: trimmed and upper-cased once.
const std::array<QString, NumeroVoci + 1> &chiaviItaliane()
{
    // Built on the first call and kept for the life of the program, so later translations
    // normalise only the label they look for. The language guarantees that a local static is
    // initialised once even when two threads arrive together, and afterwards the array is only
    // read. Building it on first use also means that no key is computed at program start.
    static const auto keys = [] {
        std::array<QString, NumeroVoci + 1> k;
        // Keys keep the table's row numbers, hence the extra element: k[0] stays unset and no
        // search looks at it. NumeroVoci must stay within the table's last index, 100, or this
        // loop would read past its end. An entry added in one of the empty rows after 96 is found
        // by its text only if its number is not above NumeroVoci.
        for (int r = 1; r <= NumeroVoci; ++r)
            k[r] = chiave(QStringView(Dizionario[r][LinguaItaliano]));
        return k;
    }();
    return keys;
}

} // namespace

// `lingua` is used directly as the column: 1 Italian, 2 English, 3 French, 4 German, 5 Spanish.
// Traduci(4, "pezza n.") becomes "PEZZA N.", matches row 13 and gives "Rolle N.". The whole label
// must match, so a caller that adds a number or a colon to a label has to translate the label
// first and add the rest afterwards. Italian goes through the table as well: Traduci(1, "cliente")
// returns "Cliente", in the table's spelling and not the caller's.
QString Traduci(int16_t lingua, const QString &etichetta)
{
    const QString cercata = chiave(etichetta);
    const auto &keys = chiaviItaliane();
    for (int r = 1; r <= NumeroVoci; ++r) {
        // The lowest row wins when Italian texts repeat. "Note" stands in rows 18 and 36, so
        // German gives "Kommentar" from row 18 and not "Komm."; "ALTEZZA" has the same key as
        // "Altezza", so English gives "Width" from row 16 and not "WIDTH" from row 81. The later
        // rows can be had only by their number, straight from Dizionario, and reordering rows can
        // change what a repeated label returns.
        if (keys[r] == cercata) {
            // Guards the column index before it is used, negative values included, as lingua is
            // signed. A language outside the table gives the same result as an unknown label: the
            // caller's text with its own case and blanks, not the Italian spelling of the row
            // found.
            if (lingua < 0 || lingua > 5)
                return etichetta;
            // Trimmed on the way out because some cells carry a blank at the end: the French text
            // of row 50 is stored as "Centre/Lisiere " and is returned without it. Code that reads
            // the table directly gets the cell as stored.
            return trimBlanks(QStringView(Dizionario[r][lingua]).toString());
        }
    }
    // An unknown label is no error, and the caller gets no sign that nothing was found. Texts that
    // are not in the table, such as a customer's own wording, can thus be passed through and print
    // unchanged.
    return etichetta;
}

} // namespace tz
