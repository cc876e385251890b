#pragma once
// The current laboratory work order of the laboratory form: create (the
// firm question when two firms share the year's numbers), find, copy from an
// inspection work order, save and delete. Each write is one transaction.
#include <QDate>
#include <QString>
#include <optional>

namespace tz::lab {

struct OrdineLabo {
    QString numero, dispoVisita, pezza, cliente, clienteN, articolo, disegno, variante, composizione;
    bool operator==(const OrdineLabo &) const = default;
};

class OrdiniLabo {
public:
    explicit OrdiniLabo(QString connessione);

    // "Nuova dispo": [Test] MaxLogo1 above 0 asks "Per quale ditta è la
    // disposizione?" with Ditta1 and Ditta2 (closed without an answer: no
    // order). A zerirad.ini that cannot be read makes no order, said: whether
    // two firms share the year is unknown. nullopt when no order was made
    // (message shown on a failure).
    std::optional<QString> nuova(QDate oggi);
    // The order with this number; `letto` false (message shown) on a failed read.
    std::optional<OrdineLabo> trova(const QString &numero, bool *letto = nullptr);
    // "Salva dispo". With the order as it was read (`letto`), only the
    // fields changed since are written: another workstation may hold the
    // same order, and what it stored in a field left as read stays.
    // A field typed here that another workstation stored otherwise since
    // the read refuses the save with what stands now; `rilettura` then gets
    // the order as stored (the new `letto`) and, to show, the stored one
    // with what was typed here laid over it.
    struct Rilettura {
        OrdineLabo letto, mostrato;
    };
    bool salva(const OrdineLabo &o, const std::optional<OrdineLabo> &letto = std::nullopt,
               std::optional<Rilettura> *rilettura = nullptr);
    // The inspection work order's customer, article, design, colour, name and
    // composition copied into `o`, then saved as salva() saves, what it
    // copied written in any case; false when it does not exist. The number as typed, trimmed, names the work order
    // stored with it or with the one blank an importer leaves after it.
    bool copiaDaVisita(OrdineLabo &o, const QString &dispoVisita,
                       const std::optional<OrdineLabo> &letto = std::nullopt);
    // The latest laboratory order of an inspection work order (the
    // work-order form opens the window on it); empty when none, nullopt
    // (message shown) on a failed read.
    std::optional<QString> ultimaPerVisita(const QString &dispoVisita);
    // "Elimina dispo": the order's row; its tests stay. With `letto`, the
    // order as the form read it: one another workstation changed since is
    // not deleted, said with what it stores now.
    bool elimina(const QString &numero, const std::optional<OrdineLabo> &letto = std::nullopt);

private:
    // salva(); with `copiati` the fields the copy from an inspection work
    // order brings are written whatever was read.
    bool scrivi(const OrdineLabo &o, const std::optional<OrdineLabo> &letto, bool copiati,
                std::optional<Rilettura> *rilettura = nullptr);
    QString m_conn;
};

} // namespace tz::lab
