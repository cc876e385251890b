#pragma once
// The check of closed work orders whose closure has not been signalled to
// the customer yet: the search offered, the customer's name, the marking
// "signalled", the walk through a multiple selection and the CSV export.
#include "core/ricerca.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

// The search dialog's request: closed ("C") orders with KQ01_FLAG5 not "V"
// and KQ01_DATAEVA missing or 2001-01-01, with their pieces' gross metres;
// newest closing first; returns the column "Codice".
RichiestaRicerca ricercaDispoChiuse(int16_t codDitta);

// "OK SEGNALATO": KQ01_FLAG5 "V" and KQ01_DATAEVA `oggi` on the order, when
// it is still what the search offered: closed ("C") and not signalled (no
// "V", KQ01_DATAEVA empty), or signalled with this very mark (V and `oggi`,
// written again). `chiave` is the number as the row stores it (blanks after
// it included), the key the order was loaded by. False when nothing was
// written: the order is gone or no longer closed (said in *errore with the
// state it has now), or another workstation has signalled it (said as
// such, with its day), or the write failed.
bool SegnalaDispoChiusa(const QString &connection, const QString &chiave, QDate oggi, QString *errore = nullptr);

// The walk through the work orders chosen together in the search.
class SelezioneMultipla {
public:
    static constexpr int Massimo = 499;

    // The chosen numbers in order, blanks skipped, at most 499, each as its
    // row stores it (codiceDellaChiave: the one blank an importer leaves
    // after it kept, else trimmed), so that of an order kept under both
    // spellings each row loads its own; every row ticked, the marker on row
    // 1, the last-row counter at 0.
    void imposta(const QStringList &numeri);
    void svuota();
    bool attiva() const { return marcatore > 0; }
    // The number at the marker; empty when none.
    QString corrente() const;

    enum class Passo { Resta, Carica, Ricerca };
    // After "OK SEGNALATO" or "ANNULLA": the current row is unticked and
    // the marker moves to the next; the search opens again once the last row
    // has been given its third command (on the third command after the
    // marker reached it). Without a multiple selection: the search.
    Passo avanti();

    QStringList righe;
    QList<bool> spunte;
    int marcatore = 0; // 1-based; 0 = no multiple selection
    int contatore = 0; // the last-row counter
};

// The CSV export "ListaDispo.csv": closed orders not signalled (no test on
// KQ01_DATAEVA), newest closing first. nullopt when the query fails.
struct RigaListaDispo {
    QStringList valori; // DataChiusura, Numero, Data, Cliente, RagSoc, Articolo, Disegno, Variante, MetriLordi
};
std::optional<QList<RigaListaDispo>> RigheListaDispo(const QString &connection, QString *errore = nullptr);
// Header and rows, ";" between values, CR LF after each line, Windows-1252;
// a value holding ";", a quote or a line end is quoted.
QByteArray TestoListaDispo(const QList<RigaListaDispo> &righe);
// Written under a temporary name and renamed: a failed write leaves any
// earlier file whole. False with the reason.
bool ScriviListaDispo(const QString &percorso, const QList<RigaListaDispo> &righe, QString *errore = nullptr);

} // namespace tz
