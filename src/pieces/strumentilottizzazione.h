#pragma once
// "Qualità e Lottizzazione ": inspected pieces with their lot-quality class
// (KQ02_RP1, described by KQ15_COMMENTI) and defect counts, for one work
// order, for the packing lists of a date range or for the delivery notes of
// a date range, narrowed by grade, VAT section, customer and article; or,
// with "Report Lot/Qual Lx", one row per piece of the packing lists or the
// metre totals per delivery note and grade. Read only.
#include "pieces/strumenticsv.h"

#include <QDate>
#include <QString>
#include <optional>

namespace tz {

struct SelezioneLottizzazione {
    enum class Tipo { Disposizione, PackingList, Bolla };
    Tipo tipo = Tipo::PackingList;
    QString dispo;             // "per Disposizione"
    QString numero, anno;      // packing-list or delivery-note number, year
    QString cliente;
    QString daData, aData;
    QString sezioneIva;
    QString articolo;          // LIKE pattern on colour or article
    int scelta = 0;            // 0 every grade, 1 to 3 only that one
    bool limita1000 = true;
};

// As the form opens: packing lists, the current year from 1 January to
// today, the VAT section of zerirad.ini [Fatturazione] SezioneIva. A file
// that cannot be read proposes none and sets `avviso`, to be said: an empty
// box would pass for a workstation of every section.
SelezioneLottizzazione selezioneLottizzazionePredefinita(QDate oggi, QString *avviso = nullptr);

// The list's query for button `k` (0 "Anteprima", 1 "Stampa", 2 "Report
// Lot/Qual Lx"); nullopt with `errore` when a typed value is refused (a
// work order code that does not start with a number above 0, a date that
// is not a date, a number that is not a number).
std::optional<SqlSelezione> sqlLottizzazione(const QString &connessione, const SelezioneLottizzazione &s, int k,
                                             QString *errore);

} // namespace tz
