#pragma once
// The two layouts of the inspected pieces of the stock form:
//
// actGiacMagazzino ("Giacenze pezze visitate", also "... per dispo"): the
// pieces still in stock on the situation day, one line per piece, grouped
// by customer and work order, with the work order's loaded metres and the
// metres of its listed pieces, and a customer total. Which pieces are in
// stock is the form's query; the layout only sums them.
//
// actInventario ("Inventario pezze visitate a oggi"): the work orders not
// dispatched with their pieces off any delivery note; each work order's
// footer gives loaded, inspected, returned, delivered, theoretical and
// stock metres, from the one stock rule over all its pieces, every
// inspection and delivery counted whatever its date.
//
// With "Esporta csv" each piece (actGiacMagazzino) or work order
// (actInventario) is kept as a line for the form's side file.
#include "actgiacmagazzinodispo.h"

namespace tz::magazzino {

class ActGiacMagazzino : public LayoutGiacenza {
public:
    ActGiacMagazzino();

private:
    void dettaglio();
};

class ActInventario : public LayoutGiacenza {
public:
    ActInventario();

private:
    void piedeDispo();
    Amount m_totGiacenza, m_totTeorico;
    // A row of the customer printed theoretical metres / a total: none, the
    // customer has no such total to print.
    bool m_teoricoContato = false, m_totaleContato = false, m_giacenzaContata = false;
    int m_pagina = 0;
};

// Header lines of their side files.
QString intestazioneCsvPezze();
QString intestazioneCsvInventarioPezze();

void registerActGiacMagazzino();

} // namespace tz::magazzino
