#pragma once
// "Registro Lavorazioni": the processings charged to one work order, rows
// of KQ05_PROVE told apart by work order and progressive ("01" to "99").
// RegistroLavorazioni is the logic of the form frmLavo: a new row takes the
// next progressive under the table's lock, so two workstations adding to
// the same work order never share one; progressives are compared by their
// value ("10" after "9"); a work order holds at most 99 rows.
#include "core/ricerca.h"
#include "platform/amount.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz::lab {

struct RigaRegistro {
    QString dispo, progressivo, lavorazione, esito, bagno, fatturata;
    QString prezzo, quantita; // as shown: decimal comma
};

class RegistroLavorazioni {
public:
    explicit RegistroLavorazioni(QString connessione);

    // Its rows in progressive order; nullopt (message shown) on a failed read.
    std::optional<QList<RigaRegistro>> righe(const QString &dispo);
    // "Nuova": the next progressive, written at once with the work order
    // only. nullopt when the work order already has 99 rows, is no longer
    // there (deleted meanwhile) or the write failed (message shown).
    std::optional<QString> nuovaRiga(const QString &dispo);
    // The processing chosen from the general list: code, price rounded to
    // two decimals, quantity 1, written at once as registra() writes the
    // row (`letta`: the row as stored).
    bool sceltaLavorazione(RigaRegistro &r, const QString &codice, const std::optional<Amount> &prezzo,
                           const std::optional<RigaRegistro> &letta = std::nullopt);
    // "Registra": the edited row; a price or quantity that is no number is
    // refused. With the row as it was read, only the fields changed since
    // are written: one left as shown keeps what is stored, the invoiced
    // mark the invoicing set meanwhile above all; the row is then addressed
    // by its processing code as read too.
    // A field typed here that another workstation stored otherwise since
    // the row was read, or a line it invoiced meanwhile whose code, price or
    // quantity this save changes, refuses the save with what stands now;
    // `rilettura` then gets the row as stored (the new `letta`) and the row
    // to show: the stored one with what was typed here laid over it, so a
    // second "Registra" writes it knowingly and nothing typed is lost.
    struct Rilettura {
        RigaRegistro letta, mostrata;
    };
    bool registra(const RigaRegistro &r, const std::optional<RigaRegistro> &letta = std::nullopt,
                  std::optional<Rilettura> *rilettura = nullptr);
    // "Elimina": asks first; true when deleted. The row as listed, its
    // processing code included (two rows may share a progressive); one no
    // longer there, listed still to invoice and invoiced since, or whose
    // outcome, dye bath, price or quantity another workstation changed
    // since, is a message naming what it holds now, not a deletion done.
    bool elimina(const RigaRegistro &r);
    // The price of the general row of a processing code (nullopt: none or
    // Null). A failed read is a message, nullopt and `letto` false.
    std::optional<Amount> prezzoGenerale(const QString &codice, bool *letto = nullptr);
    // The description of a processing code: the general list's, else the
    // first customer list's by customer code; empty when no list has it,
    // nullopt when it could not be read (said by the caller, which runs
    // this at every keystroke).
    std::optional<QString> descrizione(const QString &codice);

private:
    QString m_conn;
};

} // namespace tz::lab
