#pragma once
// "Pezze origine": the origin pieces (KQ21_PEZZEORIGINE) of one work order:
// listed, added by hand (origin "VELKA", numbered from a counter of their
// own across every work order, nine digits), deleted, and exported as
// "E20" + work order + ".txt", one 115-character record per origin piece,
// the work order's values read from its stored row.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz {

class PezzeOrigine {
public:
    // The work order (its code as its row stores it) and customer handed by
    // the work-order form.
    PezzeOrigine(QString connessione, QString dispo, QString cliente);

    struct Riga {
        DbValue id, pezza, metri; // ID, PEZZA, METRI
    };
    bool aggiorna(QString *errore = nullptr);
    const QList<Riga> &righe() const { return m_righe; }

    // "nuovo": the number the next row would get now (shown in the entry
    // frame; the row takes the one drawn when it is written, which differs
    // only when another workplace added one meanwhile); nullopt when the
    // table cannot be read.
    std::optional<QString> numeroProposto() const;
    // "nuovo" then Enter: the metres typed are checked, then the next
    // "VELKA" number is drawn under the table's lock and the row written in
    // one transaction. The number written, or nullopt (message through the
    // prompt service).
    std::optional<QString> nuova(const QString &metri);
    // "elimina": the row of the grid's current line, without a question,
    // when it is still as listed and no station holds it (the work-order
    // grid's rule, checked under the row's lock); otherwise the clerk is
    // told why and it stays. The list is read again either way.
    bool elimina(int riga);

    // The export file's name in `cartella`, or nullopt when the work
    // order's number cannot make a file name.
    std::optional<QString> nomeFile(const QString &cartella) const;
    // "esporta": every record composed first (a value that does not fit
    // its field refuses the export naming the piece), then the file written
    // whole and "ESPORTAZIONE COMPLETATA".
    bool esporta(const QString &cartella);

private:
    Params codice() const; // the work order's code as the look-ups bind it
    // The condition of the work order's rows (its own row, its origin
    // pieces) in `colonna`, bound by codice().
    static QString dellaDispo(const QString &colonna);
    QString m_conn, m_dispo, m_cliente;
    QList<Riga> m_righe;
};

} // namespace tz
