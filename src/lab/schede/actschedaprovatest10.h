#pragma once
// Tear strength of trouser ("LACE PANT") or wing ("LACE ALA") specimens in
// one or two directions (codes ending in "1" or "2"): each direction with
// its average force in newton. A test code of neither kind fills nothing.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST10 : public SchedaProva {
public:
    ActSchedaProvaTEST10();
    void riempi(const ValoriModulo &valori) override;

    struct Variante {
        const char16_t *codice;
        const char16_t *titolo;
        const char16_t *titoloInglese;
        bool dueSensi;
    };
    // The variant of a test code, compared exactly; nullptr for any other.
    static const Variante *variante(const QString &codice);
    // The English word of a direction list's text.
    static QString sensoInglese(const QString &senso);

private:
    const Variante *m_variante = nullptr;
    QString m_senso[2]; // the direction lists' texts, as filled
};

} // namespace tz::lab
