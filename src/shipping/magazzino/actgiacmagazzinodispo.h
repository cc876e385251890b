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

#include <vector>

namespace tz::magazzino {

// The switches of the stock form that the stock reports read.
struct OpzioniGiacenza {
    bool stampaAltezza = false; // "Stampa altezza"
    bool qtVisSeChiusa = false; // "Qt.Vis se chiusa"
    bool nascondeZero = false;  // "Nasconde giac. a zero"
    bool esportaCsv = false;    // "Esporta csv"
    bool stampaTeorico = true;  // "Stampa teorico" (hidden on the form, ticked)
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
    // The values those lines hold changed: a ";", a carriage return or a
    // line feed in a value would shift the fields after it or break the
    // line, so each is written as a blank and named here ("riga 3, campo
    // 6: ...").
    const QStringList &cambiCsv() const { return m_cambiCsv; }

    // A column of a stock report: its caption in the customer header and
    // its detail control, bound to the column of its name when `legata`.
    struct Colonna {
        const char16_t *intestazione;
        const char16_t *nome;
        bool legata;
        rpt::Tw x, w;
        rpt::Align allinea;
        const char16_t *formato = u""; // output format of a bound field
    };

protected:
    // Captions into `testa` at `y`, fields into `det`.
    void aggiungiColonne(rpt::Section &testa, rpt::Tw y, rpt::Section &det, const std::vector<Colonna> &colonne);
    // The side-file line of the current row: every column as the row holds
    // it for printing, hidden ones included.
    void rigaCsvDi(const std::vector<Colonna> &colonne);
    // The day of lblSitGiorno; a caption that is no date stops the run.
    QDate giorno() const { return m_giorno; }
    // Today, once for the whole run.
    QDate oggi() const { return m_oggi; }
    DispoMagazzino dispoCorrente() const;
    // A side-file line of these values, each followed by ";" (the last one
    // too unless `separatoreFinale` is false); see cambiCsv().
    void aggiungiRigaCsv(const QStringList &valori, bool separatoreFinale = true);
    // Frame, side text, title, "Situazione al giorno:", page N of M, rule.
    rpt::Section &testataGiacenza(const QString &titolo, rpt::Tw larghezza);
    // The customer heading (code and name) that both work-order reports
    // group by, each customer apart.
    rpt::Section &gruppoCliente();

    // What a layout's run reads: the cut-off day from lblSitGiorno (the
    // layouts of the inspected pieces have none), the pieces of the work
    // orders of the rows (summed by the database for the stock rule on the
    // day and today: no layout prints them one by one from the picture).
    bool m_conGiorno = true;
    bool m_conPezze = true;

private:
    FotoMagazzino m_foto;
    QDate m_giorno, m_oggi;
    QStringList m_righeCsv;
    QStringList m_cambiCsv;
};

class ActGiacMagazzinoDispo : public LayoutGiacenza {
public:
    ActGiacMagazzinoDispo();

private:
    void dettaglio();
    Amount m_totArticolo, m_totCliente;
    // A row of the customer counted in its total (a settled one counts
    // nothing, an unknown stock is not counted): none, no total.
    bool m_clienteContato = false;
};

// actGiacMagazzinoDispoInventario, "INVENTARIO GENERALE": per work order the
// metres delivered apart from the unworked returns delivered, the
// theoretical metres (loaded, neither inspected, delivered nor returned),
// the stock of inspected goods and what the inventory counts; customer
// totals. A work order in state "C" is complete on the day by its
// completion day.
class ActGiacMagazzinoDispoInventario : public LayoutGiacenza {
public:
    ActGiacMagazzinoDispoInventario();

private:
    void dettaglio();
    Amount m_totTeorico, m_totGiacenza, m_totTotale;
    // A row of the customer counted in the theoretical, the stock and the
    // total.
    bool m_teoricoContato = false, m_totaleContato = false, m_giacenzaContata = false;
};

QString intestazioneCsvInventario();

// The header line of the side file of this report.
QString intestazioneCsvGiacenza();

// Both layouts by class name.
void registerActGiacMagazzinoDispo();

} // namespace tz::magazzino
