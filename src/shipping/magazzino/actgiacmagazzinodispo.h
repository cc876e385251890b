#pragma once
// actGiacMagazzinoDispo, "Registro generale giacenze disposizioni": one row
// per work order grouped by customer and article, with its situation on the
// chosen day, the loaded, inspected and delivered metres, the stock on the
// day and the stock per grade; article and customer stock totals. The
// opener sets the data control (the work orders, ordered by customer name,
// customer code, article, design, colour and number), the day as
// "dd/mm/yyyy" in the caption of lblSitGiorno, and the switches of the
// stock form. With "Esporta csv" every row that prints (and every settled
// work order) is also kept as a line for the form's side file.
#include "giacenza.h"

#include "platform/report/report.h"

namespace tz::magazzino {

// The switches of the stock form that the stock reports read.
struct OpzioniGiacenza {
    bool stampaAltezza = false; // "Stampa altezza"
    bool qtVisSeChiusa = false; // "Qt.Vis se chiusa"
    bool nascondeZero = false;  // "Nasconde giac. a zero"
    bool esportaCsv = false;    // "Esporta csv"
};

// The common part of the stock reports: the rows and the pieces read as one
// picture when the rows open, the cut-off day and the side-file lines.
class LayoutGiacenza : public rpt::Report {
public:
    LayoutGiacenza();
    OpzioniGiacenza opzioni;
    // The lines for the side file, in print order, each with its ";"s,
    // without the line end.
    const QStringList &righeCsv() const { return m_righeCsv; }

protected:
    // The day of lblSitGiorno; a caption that is no date stops the run.
    QDate giorno() const { return m_giorno; }
    DispoMagazzino dispoCorrente() const;
    void aggiungiRigaCsv(const QStringList &valori);
    // Frame, side text, title, "Situazione al giorno:", page N of M, rule.
    rpt::Section &testataGiacenza(const QString &titolo, rpt::Tw larghezza);

private:
    FotoMagazzino m_foto;
    QDate m_giorno;
    QStringList m_righeCsv;
};

class ActGiacMagazzinoDispo : public LayoutGiacenza {
public:
    ActGiacMagazzinoDispo();

private:
    void dettaglio();
    Amount m_totArticolo, m_totCliente;
};

// The header line of the side file of this report.
QString intestazioneCsvGiacenza();

void registerActGiacMagazzinoDispo();

} // namespace tz::magazzino
