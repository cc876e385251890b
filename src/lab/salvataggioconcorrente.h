#pragma once
// A laboratory row held open on a form while another workstation may write
// it: the catalogue row, a processing line, a laboratory work order, a test.
// A save compares, inside its transaction, the row as stored now with the
// row as the form read it. A field typed here that the other workstation
// stored otherwise is a conflict: the save is refused and says what stands
// now, and the form shows the stored row with this user's typing laid over
// it, so nothing typed is lost and a second save, compared with the row now
// shown as read, writes it knowingly. A field changed there only is kept.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tz::lab {

template <class Riga>
struct CampoConcorrente {
    const char16_t *etichetta;
    QString Riga::*campo;
};

template <class Riga>
struct ConfrontoConcorrente {
    QStringList conflitti; // "label: what is stored now", in the fields' order
    Riga mostrata;         // the stored row with what was typed here laid over it
};

template <class Riga>
ConfrontoConcorrente<Riga> confrontaConcorrente(const Riga &letta, const Riga &digitata, const Riga &ora,
                                                std::initializer_list<CampoConcorrente<Riga>> campi)
{
    ConfrontoConcorrente<Riga> esito{{}, ora};
    for (const CampoConcorrente<Riga> &c : campi) {
        const QString &prima = letta.*c.campo, &qui = digitata.*c.campo, &adesso = ora.*c.campo;
        if (qui == prima)
            continue;
        esito.mostrata.*c.campo = qui;
        if (adesso != prima && adesso != qui)
            esito.conflitti << QString::fromUtf16(c.etichetta) + QStringLiteral(": ") + adesso;
    }
    return esito;
}

} // namespace tz::lab
