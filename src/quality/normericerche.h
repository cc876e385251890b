#pragma once
// The look-ups the norm editor and the customer parameters form open: the
// generic search dialog, the customer search of the accounting package and
// the four choice dialogs of the norm editor (label layout, printer, grading
// and allowance criteria). The editors reach them only through this seam;
// tests install a scripted one.
#include "core/ricerca.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

// The search of the norms (code and description) that both editors open.
RichiestaRicerca ricercaNorme();
// Narrows a norm search to the norms the work orders of the customer the
// code text names (codiceDelCliente()) name; none for a text naming no
// customer. An order's customer is read as a number too: "012" is 12.
void soloNormeDelCliente(RichiestaRicerca &richiesta, const QString &cliente, const QString &connection = {});

class RicercheNorme {
public:
    virtual ~RicercheNorme() = default;

    // The value of the return column in the row chosen; empty when cancelled.
    virtual QString apri(const RichiestaRicerca &richiesta) = 0;
    // A customer (modo "A", "C", "D") or supplier ("F") code; 0 when cancelled.
    virtual int64_t cercaCliFor(int16_t ditta, const QString &modo) = 0;

    // The four choice dialogs (sceltedialogo.h): the number of the row
    // double-clicked; std::nullopt when closed without a choice.
    virtual std::optional<int> scegliCarte() = 0;
    virtual std::optional<int> scegliStampante() = 0;
    virtual std::optional<int> criteriScelta() = 0;
    virtual std::optional<int> criteriBonifico() = 0;

    // The seam in use (the program's own unless a test set another).
    static RicercheNorme &current();
    // Installs one; nullptr restores the program's own. Not owned.
    static void setCurrent(RicercheNorme *ricerche);
};

// The program's own: the search dialog frmZTricerca, the customer search of
// the start-up area and the choice dialogs of sceltedialogo.h.
class RicercheNormeQt : public RicercheNorme {
public:
    QString apri(const RichiestaRicerca &richiesta) override;
    int64_t cercaCliFor(int16_t ditta, const QString &modo) override;
    std::optional<int> scegliCarte() override;
    std::optional<int> scegliStampante() override;
    std::optional<int> criteriScelta() override;
    std::optional<int> criteriBonifico() override;
};

} // namespace tz
