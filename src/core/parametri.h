#pragma once
// Loading of the global settings at start-up (see globals.h).
#include <QString>
#include <cstdint>

namespace tz {

// The fixed trailer of the report footer, after the mill's name.
inline constexpr char16_t PiePaginaTrailer[] =
    u"    Elaborato con il sistema TarnoZT  - Tutti i diritti riservati";

// Fills the global settings from TarnoZT.ini (the path in PercorsoIni, or the
// program folder's TarnoZT.ini when it is still empty) and zerirad.ini:
// StringaConnessione, CodiceDitta, NomeDittaCorrente, TipoGestionale,
// PiePagina, then the VAT sections. False when the program must end at once
// and silently: the connection string is blank or the company number is 0 (a
// missing, non-numeric or out-of-range Ditta counts as 0). Then nothing else
// is loaded and nothing is shown or written; the caller ends the program.
bool CaricaParametri();
// CaricaParametri without the VAT sections, which need the database: the
// start checks that the database opens in between.
bool LeggiParametri();

// Fills Sezioni and NumeroSezioni with the company's VAT sections of the
// current year from the accounting package (ENTC0000, in section order, at
// most 20), or the single section "Unica" when TarnoZT.ini [Varie] NoAna is
// exactly "S". A query that cannot run, or whose rows fail part way, leaves
// the list empty. Returns the count.
int16_t CaricaSezioni();

// "Open" when zerirad.ini [Varie] Gestionale is exactly "O", else "Gamma".
QString LeggiTipoGestionale();

// The start-up globals that come from the settings files: PercorsoIni,
// CartellaBI (zerirad.ini [Varie] ParBI; CartellaBINonLetta when the file
// stands but cannot be read), IndirizzoIP40 (TarnoZT.ini
// [Ambiente] ZeriradIP40) and the waits AttesaT1 / AttesaT2 (ZeriradRAL40T1,
// ZeriradRAL40T2). Only reads; may run before or after CaricaParametri.
void CaricaAmbiente();
// Why the statistics folder is not known: zerirad.ini stood but could not
// be read when CaricaAmbiente read [Varie] ParBI (CartellaBINonLetta); empty
// when it was read. Its files would otherwise be looked for, and written,
// in a folder nobody chose.
QString motivoCartellaBINonNota();

// The company number from the text of Ditta: the number at the start of the
// text rounded half to even; 0 when there is none or it does not fit in 16 bits.
int16_t codiceDittaDaTesto(const QString &text);
// A wait in milliseconds from its text: the number at the start of the text
// rounded half to even, 0 when there is none, held to 0..32767.
int16_t attesaDaTesto(const QString &text);

} // namespace tz
