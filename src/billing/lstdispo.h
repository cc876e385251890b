#pragma once
// The list of invoices to issue (`LstDispo`): what the preview of work orders
// to invoice or an invoicing wizard hands to the registration. A row is a
// check box and 28 text fields numbered 1 to 28, as the operator sees them;
// the registration reads the rows back by their texts, so the texts are the
// contract (numbers in the Italian display forms, "T-000001" heads, "R-"
// group totals, the "T " / "FINE" end row).
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace tz {

struct RigaDispo {
    // Fields 1..28 at their own numbers; index 0 is unused.
    std::array<QString, 29> campo{};
    bool spunta = false;
    // A wizard's piece row: the piece as the wizard read it, its global
    // number (0: not known) and its save count (none: not known), so that
    // the registration refuses a piece another workstation saved, or put
    // another in the place of, since. Not shown.
    int64_t numeroPezza = 0;
    std::optional<int64_t> versionePezza;
    // A preview's work-order row: its work order as that row stores it, the
    // importer's blank kept (field 1 shows it trimmed), so that of one kept
    // under both spellings the registration checks the row it showed.
    // Empty when not known. Not shown.
    QString chiaveDispo;

    QString &operator[](int n) { return campo[size_t(n)]; }
    const QString &operator[](int n) const { return campo[size_t(n)]; }
};

enum class TipoRigaDispo { Separatore, Testa, Disposizione, TotaleGruppo, Fine };

// The kind of a row, by the first character of field 1 and, for the end row,
// by field 2: "=" separator, "T-" head, "R" group total, "T " + "FINE" end,
// anything else a work-order row.
inline TipoRigaDispo tipoRigaDispo(const RigaDispo &r)
{
    const QString &c1 = r[1];
    if (c1.startsWith(QLatin1Char('=')))
        return TipoRigaDispo::Separatore;
    if (c1.startsWith(QLatin1String("T-")))
        return TipoRigaDispo::Testa;
    if (c1.startsWith(QLatin1Char('T')) && r[2] == QLatin1String("FINE"))
        return TipoRigaDispo::Fine;
    if (c1.startsWith(QLatin1Char('R')))
        return TipoRigaDispo::TotaleGruppo;
    return TipoRigaDispo::Disposizione;
}

// Captions of fields 1..28 (index 0 empty).
inline const std::array<QString, 29> &intestazioniLstDispo()
{
    static const std::array<QString, 29> t{
        QString(), QStringLiteral("Dispo."), QStringLiteral("Data"), QStringLiteral("Cliente"),
        QStringLiteral("Articolo"), QStringLiteral("Disegno"), QStringLiteral("Variante"),
        QStringLiteral("Mt.Dichiarati"), QStringLiteral("Mt.Visitati"), QStringLiteral("Mt.Consegnati"),
        QStringLiteral("Mt.Fatturati"), QStringLiteral("Mt. da Fattur."), QStringLiteral("Prezzo/Mt"),
        QStringLiteral("Importo"), QStringLiteral("CodCliFatt"),
        QStringLiteral("Ragione sociale cliente a cui fatturare"), QStringLiteral("StLav"), QStringLiteral("StSti"),
        QStringLiteral("StPre"), QStringLiteral("Spray"), QStringLiteral("Sfreg"), QStringLiteral("Solid"),
        QStringLiteral("NumPezze"), QStringLiteral("Documenti di Trasporto"),
        QStringLiteral("Visitate In giacenza da fatturare"), QStringLiteral("Visitate in giacenza"),
        QStringLiteral("RifPezza"), QStringLiteral("NumPezze TG"), QStringLiteral("StabSec")};
    return t;
}

using LstDispo = QList<RigaDispo>;

} // namespace tz
