#pragma once
// What the Ostrani family of customer writers (Rudeva, Ostrani, Terzolo,
// the fixed-width Ostrani layouts) share, for them alone: the field tables
// of their records, the values as their layouts write them, and the reads
// of the delivery note's pieces. The files along their jobs:
//   scrittori_ostrani.cpp        the writers;
//   scrittori_ostrani_campi.cpp  the parts they share.
#include "exchange/export/esportazione.h"

#include <optional>

namespace tz::esportazione::ostrani {

using records::Campo;
using records::Formato;

// A literal at its column, as the tables below list them.
Campo xcCostante(const QString &testo, int inizio);

// A fixed-width record whose fields are each followed by ";" (the
// customers read them by position and by separator alike): the columns
// follow from the widths, a ";" after every field that `aperti` does not
// name. Positions are those of the layout tables when every field has its
// full width, which the record layer enforces. A ";" inside a value would
// shift every later field for the customer's reader: it becomes a blank
// and is listed.
Formato xcSeparato(const QString &nome, const QList<Campo> &campi, const QStringList &aperti = {});

// A figure of a layout that writes the digits of its size: a value below
// zero goes without its sign (an allowance entered with a minus, a defect
// ending before its start).
Campo xcSenzaSegno(Campo c);

// Metres, allowances and positions so, as amounts.
Campo xcMetri(const QString &nome, int inizio, int larghezza);

// The column as a number times `fattore`, made whole with halves to the even
// neighbour.
DbValue xcScalato(const DbValue &v, int fattore);

DbValue xcArrotondato(Amount a);

DbValue xcTestoDi(const DbValue &v);

// The last `n` characters of the text (all of it when shorter).
QString xcDestra(const QString &t, int n);

// The leading number of a text, as Val reads it: 0 when there is none.
int64_t xcValNumero(const QString &t);

// The delivery-note number as the form shows it.
QString xcNumeroBolla(const DatiEsportazione &d);

// Characters `da` to `a` (from 1) of a text; what lies beyond its end is missing.
QString xcTratto(const QString &t, int da, int a);

QString xcEtichetta(const Riga &r);

std::optional<QList<Riga>> xcLeggi(const QString &connessione, const QString &sql, const Params &p, QString *errore);

DbValue xcScalare(const QString &connessione, const QString &sql, const Params &p, QString *errore);

// The pieces of the delivery note ordered by customer piece number, as
// Ostrani and Terzolo want them.
std::optional<QList<Riga>> xcPezzePerNumeroCliente(const QString &connessione, const DatiEsportazione &d,
                                                   QString *errore);

// The end of a run: the files written all or none, the run's outcome.
EsitoEsportazione xcChiudi(FileEsportazione &files, EsitoEsportazione esito);

} // namespace tz::esportazione::ostrani
