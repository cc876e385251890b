#pragma once
// The samples register (KQ29_CAMPIONI) as its form works it: the filtered,
// sorted list, one sample loaded, saved or deleted. A new sample is numbered
// by the one sample allocator when it is saved.
#include "platform/amount.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace tz {

struct Campione {
    std::optional<int64_t> id;  // none for a new sample
    QString cliente, cliFinale, articolo, disegno, variante, campione;
    // The fields as loaded, in the order above: a save of a stored sample
    // writes only those typed since, as another workstation may have stored
    // the others meanwhile; one of those typed that it changed too refuses
    // the save.
    std::optional<std::array<QString, 6>> letti = std::nullopt;
};

class RegistroCampioni {
public:
    // The filter boxes: customer, article, design, variant, sample, final customer.
    enum Filtro { FCliente, FArticolo, FDisegno, FVariante, FCampione, FCliFinale };
    explicit RegistroCampioni(const QString &connessione = {});

    // The list's captions, "ID" last.
    static QStringList colonne();
    // The rows passing every filter that is not blank, ordered by the sort
    // column (a list caption). std::nullopt with `errore` when the read failed.
    std::optional<QList<QStringList>> cerca(const std::array<QString, 6> &filtri, const QString &ordine,
                                            QString *errore) const;
    std::optional<Campione> carica(int64_t id, QString *errore) const;
    // The register's first sample (by row number); an empty new one when
    // the register holds none.
    std::optional<Campione> primo(QString *errore) const;
    // The number a new sample of the customer would take now.
    std::optional<int64_t> prossimo(int64_t cliente, QString *errore) const;
    // Writes the sample; a new one whose number is still `proposto` gets the
    // allocator's number, which is returned (it may differ when another
    // workstation took that one meanwhile). std::nullopt with `errore` when refused.
    // A field typed over what another workstation stored since the load is
    // refused (nothing written, `errore` saying what it holds); `registrati`
    // gets such fields as stored (by their index in Campione::letti): taken
    // as loaded, the same values saved again go in over them.
    std::optional<QString> registra(const Campione &c, const QString &proposto, QString *errore,
                                    QHash<int, QString> *registrati = nullptr) const;
    // The sample deleted; with `letti` (its fields as loaded) only while it
    // still holds them: one another workstation changed since stays, and
    // `errore` says what it holds now.
    bool elimina(int64_t id, QString *errore, const std::optional<std::array<QString, 6>> &letti = std::nullopt) const;

private:
    QString m_conn;
};

} // namespace tz
