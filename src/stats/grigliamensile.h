#pragma once
// The indicator matrix by month: 33 columns over the year of the system date
// and the year before. Each month of both years is a column of its own, each
// four months and each whole year a total column, every column computed by
// the one matrix calculator with the month profile.
//
// A month column is priced by the monthly personnel cost (this year's cost
// file for the current year, last year's for the year before), the months'
// runs sharing their reads (CostoPersonalePeriodi); a total column
// gets the sums of the figures of its months as the monthly run showed them
// (minutes whole, costs at two decimals), so every total is exactly the sum
// of its months. The run works on a copy: when a personnel cost or a column
// fails, or a total's sum goes beyond what an amount holds, it stops with one
// message naming the column and the matrix stays as it was.
#include "colonnabi.h"
#include "costopersonale.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace tz::stats {

inline constexpr int kColonneMensili = 33;

enum class TipoColonnaMensile { Titoli, Mese, Quadrimestre, Anno };

struct ColonnaMensile {
    int colonna = 0;
    QString intestazione; // row 0; none for the year before's total
    QDate dal, al;
    bool annoPrecedente = false;
    TipoColonnaMensile tipo = TipoColonnaMensile::Titoli;
    bool larga = false; // the totals columns are drawn wider
};

// The 33 columns of a run in the year `anno`, indexed by column number
// (entry 0 stands for the titles and has no period).
QVector<ColonnaMensile> colonneMensili(int anno);

// The personnel cost of one month with a profile: the three totals, or
// nullopt with the message.
using CostoMeseFn =
    std::function<std::optional<TotaliCosto>(const ProfiloCosto &profilo, QDate dal, QDate al, QString *errore)>;
// The calculator of one column, run on the matrix with its fields and
// totals set for that column.
using ColonnaMeseFn = std::function<bool(MatriceBI &matrice, int colonna, QString *errore)>;

class GrigliaMensile {
public:
    explicit GrigliaMensile(const QString &connessione = {});

    // Fields, totals and grid as the form holds them; after a run the
    // fields hold the whole year before, the price "-1" and the totals the
    // year before's sums.
    MatriceBI matrice;
    // The year the run is for; 0, the form's way: the year of the day
    // "Calcola" is pressed (a form left open over New Year computes the
    // new year, not the one it was opened in).
    int anno = 0;

    // Told when the build itself starts (after the older builder's notice).
    std::function<void()> inizioLavoro;

    // In place of the months' runs read together (none: those).
    void impostaCosto(CostoMeseFn fn) { m_costo = std::move(fn); }
    void impostaColonna(ColonnaMeseFn fn) { m_colonna = std::move(fn); }

    // "Calcola": the months of the year before priced with last year's file.
    bool calcola(QString *errore);
    // The older builder nobody runs: first the notice that the year before
    // is not yet kept apart, then every month priced with this year's file.
    bool CalcolaGrigliaBIOLD(QString *errore);

    // The totals each column was computed with, by column number, as the
    // calculator found them in the boxes (empty before a run).
    const QVector<TotaliCosto> &totaliColonne() const { return m_totaliColonne; }

private:
    bool esegui(bool vecchio, QString *errore);

    QString m_connessione;
    CostoMeseFn m_costo;
    ColonnaMeseFn m_colonna;
    QVector<TotaliCosto> m_totaliColonne;
};

// The notice of the older builder.
QString avvisoGrigliaBIOLD();

} // namespace tz::stats
