#pragma once
// The search buttons of both work-order print forms: what each asks the
// search dialog (caption, columns, fixed filter with bound values, order,
// return column) and where its answer goes. Numbers taken from the form's
// fields are their leading number (0 when there is none); the text columns
// that hold numbers (customer codes, years) are compared as numbers.
#include "impostazionistampe.h"
#include "selezionestampa.h"

#include "core/ricerca.h"
#include "platform/db/dialect.h"

namespace tz::stampe {

// The main connection's dialect, for the searches that compare numbers kept as text.
Dialect dialettoPrincipale();

// CmdRicCli at a workplace without the accounting package's registry
// (TarnoZT.ini [Varie] NoAna "S"): the customers of the norms table.
RichiestaRicerca ricercaClienteNorme(const ImpostazioniStampe &imp);
// CmdRicArt(2): the article descriptions of the customers of fields 0 to 1.
RichiestaRicerca ricercaArticolo(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d);
// CmdRicDispo(0..2), CmdRicDispoDWK: the work orders of the state option and
// the customers of fields 0 to 1, newest first.
RichiestaRicerca ricercaDispo(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d);
// CmdRicDDT(3): the delivery notes of the year of field 88 (of the customer
// of field 89 when above 0), the destination named as [Varie] Destina says.
RichiestaRicerca ricercaDdtMatricole(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d);
// CmdRicFattEmess: the issued invoices of the document type and the year of field 37.
RichiestaRicerca ricercaFatture(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d);
// cmdCercaBolla: the delivery notes of the year of field 40 (for DDTDT).
RichiestaRicerca ricercaBolla(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d);

// Where the answers go.
// CmdRicCli(indice): NoAna "S" writes the answer whatever it is (a cancel
// empties the field); the accounting package's search writes a code above 0 only.
void rispostaCliente(SelezioneStampa &sel, int indice, const QString &risposta, bool noAna);
// CmdRicArt(2): field 18, when the trimmed answer is not empty.
void rispostaArticolo(SelezioneStampa &sel, const QString &risposta);
// CmdRicDispo: Index 0 field 2, 1 field 3, 2 field 66; -1 (CmdRicDispoDWK)
// field 51; only when the trimmed answer is not empty. True when written.
bool rispostaDispo(SelezioneStampa &sel, int indice, const QString &risposta);
// cmdCerca3: field 89 receives a code above 0; 0 (cancelled) changes nothing.
void rispostaClienteDdt(SelezioneStampa &sel, int codice);
// CmdRicFattEmess: field 36, always. cmdCercaBolla: field 41, always.
void rispostaFattura(SelezioneStampa &sel, const QString &risposta);
void rispostaBolla(SelezioneStampa &sel, const QString &risposta);

// CmdNomeFile: the name the save dialog opens with, and its filter.
QString nomeFileDifetti(const SelezioneStampa &sel);
QString filtroFileDifetti();
// The dialog's answer into field 27; empty (cancelled) leaves the field as it was.
void rispostaNomeFile(SelezioneStampa &sel, const QString &scelto);

} // namespace tz::stampe
