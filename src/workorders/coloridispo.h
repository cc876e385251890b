#pragma once
// What the work-order form shows beside its fields in colour: the VAT
// section's description next to field 104, the print lamp of field 96 and
// the colour of a field by its state. Plain values; the form paints them.
#include <QColor>
#include <QString>
#include <QStringList>

namespace tz {

enum class StatoSezioneIva { Valida, NonDefinita, Errata };

struct DescrizioneSezioneIva {
    QString testo;
    StatoSezioneIva stato = StatoSezioneIva::NonDefinita;
    QColor colore() const;
};

// Field 104 read as a number (its leading digits, rounded; 0 when none):
// from 1 to `numeroSezioni` the description of that section (`sezioni`
// holds them in slots 1 to 20) on grey; otherwise "Sezione Iva NON
// definita" on orange for a blank field, "Sezione Iva ERRATA" on red for
// anything else (0, too high, text).
DescrizioneSezioneIva descrizioneSezioneIva(const QString &campo, const QStringList &sezioni, int numeroSezioni);

// The print lamp by field 96 (KQ01_STAMP, trimmed): "I" sent to the
// warehouse yellow, "S" printed green, anything else dark red.
QColor coloreLampadaStampa(const QString &campo96);

// A field's background: locked light grey, with the focus pale yellow,
// otherwise `normale` (the window's own).
QColor coloreCampo(bool bloccato, bool conFuoco, const QColor &normale);

} // namespace tz
