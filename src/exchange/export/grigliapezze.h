#pragma once
// What the export form does with the pieces of a delivery note, apart from
// its window: the numbers read from its fields, the transfer file's name,
// the command's check and the options' order, and the customer piece
// numbers proposed from the origin pieces the customer announced.
#include "exchange/export/esportazione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz::esportazione {

// The format options of the form.
inline constexpr int NumeroOpzioni = 41;
// "TIPO1", "FTP", "TIPO1 /Bis", "Solo PEZZE", "TIPO 2" ... "TIPO 39" (the
// numbers skip 12).
QString didascaliaOpzione(int opzione);
// The order the command tests the options in: 0, 2, 3, 4, 1, 5 ... 39.
// Option 40 ("TIPO 39") runs nothing.
QList<int> ordineOpzioni();
// The option the command runs for the chosen one, or -1: option 0 only with
// "Tipo 1 standard", option 2 only with "Tipo 1 /Bis", option 40 never.
int opzioneDaEseguire(int scelta, bool tipo1Standard);
// The tab of the parameters an option shows; -1 leaves the tab as it is.
int schedaOpzione(int opzione);
// The option a click on a tab selects when the chosen one does not show that
// tab: the tab's first option (tab 2 "TIPO 3", tab 3 "TIPO 5", tab 4 "TIPO 28").
int opzioneDellaScheda(int scheda);

// The number a numeric field holds: the leading digits after blanks, 0 when
// there are none ("12a" is 12, "abc" and "" are 0).
int numeroCampo(const QString &testo);
// The command's check: the message (title "Dati Mancanti") when no delivery
// note is given (number 0 by its value, so also empty or not a number, or a
// value other than the whole number its leading digits read, "12,5" or
// "1.234"; the option is not "TIPO 28"; no delivery note is listed for
// "TIPO 15", the one option that exports the notes of its list), else the
// empty text.
QString controllaComando(const QString &numero, int opzione, int listate);
// Whether the typed number names a delivery note: its value as a whole is
// the whole number its leading digits read, and not 0 ("12abc", "12-1",
// "12,5", "1.234" and "" name none).
bool nominaUnaBolla(const QString &numero);
// The option "TIPO 15": the delivery notes of the list lstmulti.
inline constexpr int kOpzioneMultiBolla = 16;
// The transfer file the number field proposes: the export folder, "XXX",
// the number (rounded, halves to even, without sign) in 11 digits, ".dat";
// a number of more than 11 digits leaves them out ("XXX.dat").
QString nomeFileTrasferimento(const QString &numero);

// Announced metres of an origin record: characters 42 to 46, a comma,
// characters 47 and 48 ("00125,50").
QString metriAnnunciati(const QString &origine);

// "Proponi associazione": each piece (in the grid's order) whose customer
// number is Null or blank gets the lowest origin piece of its work order
// that no piece holds yet (empty text when none is left; an origin whose
// number is blank is none to hand out); pieces with a
// number keep it, also one given since the grid was read; a piece stored
// at the place of the grid's since (its global number another) gets none.
// One transaction
// for all the pieces, under a lock of the origin pieces, so two offices
// never hand out the same one. The number
// of pieces changed, or nullopt with the reason (nothing changed then).
// `lasciate` gets one line for each piece of the grid left as another
// workplace left it (the number it gave meanwhile, or the piece no longer
// at its place), for the office to see what it did not number.
std::optional<int> proponiAssociazione(const QString &connessione, const QList<Riga> &pezze,
                                       QString *errore = nullptr, QStringList *lasciate = nullptr);
// "Selez./Cambia Pezza": the customer number of one piece of the grid,
// named by its work order as stored (blanks kept) and its progressive, as
// the grid read it (its save count KQ02_VERSIONE and global number
// KQ02_NUM_PEZZA among its columns). False with the reason when it failed,
// when the piece no longer stands there, or when another workplace saved
// it since the grid read it (nothing is written then).
bool cambiaNumeroCliente(const QString &connessione, const Riga &pezza, const QString &numero,
                         QString *errore = nullptr);

} // namespace tz::esportazione
