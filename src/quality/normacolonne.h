#pragma once
// The 98 columns of KQ11_NORME in table order, with the editor's control of
// each: the schema declares them from here, the norm editor binds its
// fields and boxes by it, and its duplicate copies columns 2 to 88 by it.
#include <QList>
#include <QString>

namespace tz {

enum class TipoColonnaNorma { Testo, Valuta, Flag };

struct ColonnaNorma {
    int numero;               // 1 to 98, the table order
    QString nome;             // "KQ11_BonP"
    TipoColonnaNorma tipo;
    int larghezza;            // texts: the longest value the column holds
    int campo;                // the editor's numbered field, -1 when none
    QString didascalia;       // caption of the field or box ("" when none)
    QString significato;      // meaning, for the schema's documentation
};

const QList<ColonnaNorma> &colonneNorma();
// The column with that number (1 to 98), or with that name (any case); nullptr when none.
const ColonnaNorma *colonnaNorma(int numero);
const ColonnaNorma *colonnaNorma(const QString &nome);
// The column edited by numbered field n of the editor; nullptr when none.
const ColonnaNorma *colonnaDelCampo(int campo);

} // namespace tz
