#pragma once
// The stock of a work order on a day, the one rule every warehouse report
// reads: what was loaded (or, on request, inspected) less what left on a
// delivery note dated on or before the day. The reports differ only in how
// they decide that a work order's inspection is complete and in which of
// the figures below they print; they all take them from `calcolaGiacenza`.
//
// The figures come from one read of the database per report
// (`FotoMagazzino`): the work orders and all their pieces with their
// packing lists are read inside one transaction, so a piece moved onto a
// delivery note while the report runs counts either in stock or as
// delivered, never both and never neither. A failed read stops the report
// with its message; it is never taken as 0.
//
// Dates compare as the database compares a stored date-time with the
// midnight that starts the day: a time of day on day D is after D.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tz::magazzino {

// One piece as the stock reads it, or a bucket of pieces of one work order
// that the rule cannot tell apart on the days the picture was read for
// (`giorniDellaRegola`): `metri` is then their sum, and the other values
// stand for all of them (a progressive 8000 for unworked returns, 0 for the
// others; the grade 1, 2, 3 or 9, 0 for none; each date a stand-in on the
// same side of every one of those days' midnights as theirs). The rule
// adds the metres of what it is given, so a list of pieces is a list of
// buckets of one piece each.
struct PezzaMagazzino {
    Amount progressivo;                 // KQ02_COD_PROG
    Amount metri;                       // KQ02_MT_LORDI
    bool misurata = true;               // ... held a value (a bucket: one of its pieces did)
    Amount scelta;                      // KQ02_SCELTA
    std::optional<QDateTime> visitata;  // KQ02_DATA_LAV; none when missing
    bool inPackingList = false;         // KQ02_NUM_PACKL_KQ04 above 0 and the list exists
    bool conBolla = false;              // ... and the list carries a delivery note (KQ04_N_BOLLA above 0)
    std::optional<QDateTime> dataBolla; // KQ04_DATA_B; none when missing or no list

    // Unworked return: progressive 8000 to 8999.
    bool reso() const;
};

// A work order's situation on the day.
enum class Situazione { Aperta, Chiusa, Saldata };
// "Aperta (a)", "Aperta (c)", "Saldata (S)".
QString testoSituazione(Situazione s);

// How a work order in state "C" (or one still holding goods) is found
// inspection-complete on the day.
enum class RegolaChiusura {
    // No piece inspected between the day and today (the register of stock).
    DallePezze,
    // Its completion day KQ01_D_VISITATA on or before the day; a missing day
    // counts as complete (the general inventory).
    DallaChiusura,
    // Open in state "A", complete in any other, never settled (the
    // inventory of today, which lists only work orders not dispatched).
    DalloStato,
};

struct ProfiloGiacenza {
    RegolaChiusura chiusura = RegolaChiusura::DallePezze;
    // The stock of an inspection-complete work order starts from the
    // inspected metres instead of the loaded ones ("Qt.Vis se chiusa").
    bool daVisitati = false;
    // The inventory of today: every inspection and every delivery note
    // counts, whatever its date.
    bool senzaGiorno = false;
    // The decimals the report prints its figures with; each figure is
    // rounded to them before the later ones are computed from it.
    int decimali = 1;
};

struct DispoMagazzino {
    QString numero;                      // trimmed
    QString stato;                       // KQ01_STATO
    Amount caricati;                     // KQ01_MT_CARICO
    bool caricatiNoti = true;            // ... held a value (none: nothing was loaded in)
    std::optional<QDate> chiusaIl;       // KQ01_D_VISITATA
    std::vector<PezzaMagazzino> pezze;
    // The days the pieces were summed for; empty when they are single pieces.
    std::vector<QDate> sommatePer;
};

// Every figure rounded to the profile's decimals, as the reports print
// them; the later ones are computed from the rounded earlier ones.
struct GiacenzaDispo {
    Situazione situazione = Situazione::Aperta;
    Amount rilevati;          // inspected up to the day, unworked returns left out
    Amount scaricati;         // delivered up to the day, every progressive
    Amount scaricatiLavorati; // of those, not unworked returns
    Amount scaricatiResi;     // of those, unworked returns
    Amount resi;              // every unworked return, delivered or not, whatever its dates
    Amount giacenza;          // base less delivered, never below 0; 0 when settled
    Amount giacenzaGrezza;    // the same before the floor at 0 (negative kept)
    // False when the base is the loaded metres and the work order holds
    // none, or when the figures it rests on are unknown: its stock is
    // unknown, not 0, and prints and counts nothing.
    bool giacenzaNota = true;
    // False when pieces count for the figure and none of them holds metres
    // (announced, never measured): it is unknown, not 0. No piece at all is
    // a known 0.
    bool rilevatiNoti = true, scaricatiNoti = true, scaricatiLavoratiNoti = true, scaricatiResiNoti = true,
         resiNoti = true;
    bool gradiNoti[4] = {true, true, true, true}; // prima, seconda, terza, scarto
    // Per grade over every date: all pieces of the grade less those of the
    // grade on a delivery note; negative kept. 1, 2, 3 and 5, 9.
    Amount prima, seconda, terza, scarto;
};

// The situation on `giorno` seen from `oggi`. The state letter reads in
// either case, as the state column compares it.
Situazione situazione(const DispoMagazzino &d, QDate giorno, QDate oggi, RegolaChiusura regola);

// Pieces summed for other days than the rule compares with throw
// std::logic_error: their buckets would mix pieces the rule tells apart.
GiacenzaDispo calcolaGiacenza(const DispoMagazzino &d, QDate giorno, QDate oggi, const ProfiloGiacenza &profilo);

// Every day whose midnight `calcolaGiacenza` compares a piece's dates with
// for `giorno` seen from `oggi`, under any profile (invalid days left out).
std::vector<QDate> giorniDellaRegola(QDate giorno, QDate oggi);

// The rows of a report's query and the pieces of their work orders, read in
// one transaction (repeatable read on PostgreSQL).
struct FotoMagazzino {
    QStringList colonne;
    std::vector<std::vector<DbValue>> righe;
    QHash<QString, std::vector<PezzaMagazzino>> pezze; // by `chiave` of the work order number
    std::vector<QDate> sommatePer;                     // see DispoMagazzino

    // A work order number as the row stores it, in either case (the number
    // columns compare case-blind), so a piece written "ab1" is one of work
    // order "AB1". The importer's blank after it is kept: two work orders
    // kept under both spellings are two keys.
    static QString chiave(const DbValue &numero);
    // The key of the work order a piece's own code names: its spelling,
    // else the other (with or without the importer's blank) when no row of
    // the picture is kept under the piece's. Empty when neither is.
    QString chiaveDellaPezza(const DbValue &numero) const;

    // The work order of a row, its columns read through `colonna`, with its
    // pieces.
    DispoMagazzino dispo(const std::function<DbValue(const QString &)> &colonna) const;
};

// Reads the query (its rows must carry KQ01_COD_NUMERO_KQ02) and the
// pieces (none with `conPezze` false: a report that prints the rows
// alone). std::nullopt and `errore` set when any read fails.
std::optional<FotoMagazzino> leggiFotoMagazzino(const QString &connectionString, const QString &sql,
                                                const Params &params, QString *errore, bool conPezze = true);

// The query's rows read as leggiFotoMagazzino reads them (one transaction,
// repeatable read on PostgreSQL), each handed to `riga` as it comes, its
// columns to `colonne` first: a dump of many rows keeps none of them. The
// reason of the failure, or empty.
QString scorriRigheMagazzino(const QString &connectionString, const QString &sql, const Params &params,
                             const std::function<void(const QStringList &)> &colonne,
                             const std::function<void(std::vector<DbValue> &&)> &riga);

// The same picture for a report that needs only the stock figures: the
// pieces come as the buckets the rule tells apart (a few per work order
// instead of every piece), each piece classed by the database and added up
// here, in the same transaction. `giorni` are the days of the rule
// (`giorniDellaRegola`); `calcolaGiacenza` gives the same figures from the
// buckets as from the pieces for them.
std::optional<FotoMagazzino> leggiFotoMagazzinoSomme(const QString &connectionString, const QString &sql,
                                                     const Params &params, const std::vector<QDate> &giorni,
                                                     QString *errore);

// The text a report prints for a figure: "##,##0.0".
QString testoMetri(Amount v);

// The reason a warehouse file was not written, with what the user needs to
// know next: the file written before under that name is still there, as it
// was (every file is written to a temporary name and renamed over it).
QString fileMagazzinoNonScritto(const QString &motivo);

// A CSV file of the warehouse forms: the header line, then the lines, each
// ended by CR LF, in the Windows-1252 code page; written through a
// temporary file renamed over the old one, so a failed write leaves the
// old file whole. False with `errore` when it cannot be written.
bool scriviCsvMagazzino(const QString &percorso, const QString &intestazione, const QStringList &righe,
                        QString *errore);

} // namespace tz::magazzino
