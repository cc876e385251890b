#pragma once
// The users of the customers' web portal (KQ18_WEBUSER) and the portal's
// access log (KQ22_LOG). The portal lives outside this system: it reads
// the users as stored (the password too, in the form it expects) and writes
// the log, which is only read here.
//
// The portal password never leaves the table through this program: the
// rows read here carry only whether one is stored, the grid and the exports
// never show it, and a new one is written only when typed.
#include "platform/dbvalue.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace tz::masterdata {

struct UtenteWeb {
    std::optional<int64_t> id; // none: added, not saved yet
    QString cliente;           // "Cliente", a customer code
    QString utente;
    QString nome;
    QString livello;
    QString email;
    QString deposito;
    bool conPassword = false;  // a password is stored
    QString nuovaPassword;     // typed, to be written; empty keeps the stored one
    bool modificato = false;
};

class UtentiWeb {
public:
    explicit UtentiWeb(QString connessione);

    // Load / "Refresh": the rows by customer and user. False with the
    // reason when the read fails (the rows stay as they were).
    bool leggi(QString *errore);
    const QList<UtenteWeb> &righe() const { return m_righe; }
    int corrente() const { return m_corrente; }
    void vai(int riga);
    // "Record: " and the position of the current row.
    QString didascalia() const;

    // The panel's edits of the current row.
    void modifica(const UtenteWeb &valori);
    // "&Nuovo": an empty row, made current.
    void nuovo();
    bool inSospeso() const;
    // "&Registra": every pending row written in one transaction; a refused
    // value (a customer code or level that is no number) names its field
    // and writes nothing. So does a user that another workstation deleted
    // since the read, or whose fields changed here were changed there too
    // (a change to other fields stays beside this one); the typing stays
    // pending. Saved, the rows are read again and the user current before
    // stays current, wherever the order now puts it.
    bool registra(QString *errore);
    // "&Elimina": the current row goes at once (a saved one from the table,
    // as it was read: one another workstation changed since stays, and
    // false with `errore` naming what it holds now); the next row, or the
    // last, becomes current. With no row left there is none to move to: the
    // deletion stands and `errore` says so.
    bool elimina(QString *errore);

    // The name beside "Cliente": nullopt hides the label for good
    // ([Varie] NoAna = "S"); otherwise the customer's name, empty for a
    // blank or unknown code. A read that fails gives an empty name too, and
    // `errore` (when given) says why: the caller tells it apart from a code
    // no customer has.
    static std::optional<QString> nomeCliente(const QString &connessione, const QString &cliente,
                                              bool noAna, int16_t ditta, QString *errore = nullptr);

    // The customer code as the access lists read it: the leading digits, 0 when none.
    static int64_t numeroCliente(const QString &cliente);

    // The access list (of one customer, or of all when `cliente` is 0) and
    // the ranking (all time when `giorni` is 0), with their bound values.
    static QString queryAccessi(int64_t cliente, int16_t ditta, Params *params);
    static QString queryClassifica(int giorni, QDate oggi, int16_t ditta, Params *params);

private:
    QString m_conn;
    QList<UtenteWeb> m_righe;
    // Each stored user as it was read, by id: what the save compares with.
    QHash<int64_t, UtenteWeb> m_letti;
    int m_corrente = -1;
};

} // namespace tz::masterdata
