// The values of the piece the entry words keep beside its rows, by the
// names the recovery file carries them under (see inserimentodifetti.h).
#include "inserimentodifetti.h"

#include "station/pezza/sceltapezza.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {
struct ValorePezzaRecupero {
    const char *nome;
    QString StationState::*stato;   // or
    QString SchermoPezza::*pezza;   // or
    QString ValoriDifetti::*valore; // or, all null, the allowance box or the flag below
    bool registrato = false;        // a reopening loads it from the stored piece
    bool StationState::*segno = nullptr; // a flag of the piece, "1" or "0"
    int StationState::*conta = nullptr;  // a count of the piece
};
const ValorePezzaRecupero kValoriPezzaRecupero[] = {
    {"PrimaALT", &StationState::PrimaALT, nullptr, nullptr},
    {"lblAppunti", &StationState::lblAppunti, nullptr, nullptr},
    {"txtNDif", nullptr, &SchermoPezza::txtNDif, nullptr, true},
    {"txtPanL", nullptr, &SchermoPezza::txtPanL, nullptr},
    {"chkBonPan", nullptr, nullptr, nullptr},
    {"lblCAPO", nullptr, nullptr, &ValoriDifetti::lblCAPO},
    {"lblncapi", nullptr, nullptr, &ValoriDifetti::lblncapi},
    // The rest of the origin roll the number and metres of lines 2 and 3
    // name: the end of the piece stores it with them.
    {"lbltessi", nullptr, &SchermoPezza::lbltessi, nullptr, true},
    {"lbltela", nullptr, &SchermoPezza::lbltela, nullptr, true},
    {"lblpztessi", nullptr, &SchermoPezza::lblpztessi, nullptr, true},
    // The weight difference is in the notes: once noted it is not asked
    // again. Over another workplace's save the notes may be the stored
    // ones, so there the flag stays as the reopening left it.
    {"DIFFPESO", nullptr, nullptr, nullptr, true, &StationState::DIFFPESO},
    // The samples taken (MAN, STA): the end of the piece adds them to the
    // stored ones and prints their labels.
    {"contaman", nullptr, nullptr, nullptr, false, nullptr, &StationState::contaman},
    {"contasta", nullptr, nullptr, nullptr, false, nullptr, &StationState::contasta},
};
} // namespace

QList<std::pair<QString, QString>> valoriPezzaRecupero(const StationState &stato, const SchermoPezza &p,
                                                       const ValoriDifetti &v)
{
    QList<std::pair<QString, QString>> out;
    for (const ValorePezzaRecupero &k : kValoriPezzaRecupero)
        out.append({QString::fromLatin1(k.nome), k.stato    ? stato.*k.stato
                                                 : k.pezza  ? p.*k.pezza
                                                 : k.valore ? v.*k.valore
                                                 : k.segno  ? (stato.*k.segno ? u"1"_s : u"0"_s)
                                                 : k.conta  ? QString::number(stato.*k.conta)
                                                            : (v.chkBonPan ? u"1"_s : u"0"_s)});
    return out;
}

void impostaValoriPezzaRecupero(StationState &stato, SchermoPezza &p, ValoriDifetti &v,
                                const QList<std::pair<QString, QString>> &valori, bool sopraAltraPostazione)
{
    for (const auto &[nome, testo] : valori)
        for (const ValorePezzaRecupero &k : kValoriPezzaRecupero) {
            if (nome != QLatin1StringView(k.nome) || (sopraAltraPostazione && k.registrato))
                continue;
            if (k.stato)
                stato.*k.stato = testo;
            else if (k.pezza)
                p.*k.pezza = testo;
            else if (k.valore)
                v.*k.valore = testo;
            else if (k.segno)
                stato.*k.segno = testo == u"1"_s;
            else if (k.conta) {
                bool ok = false;
                const int n = testo.toInt(&ok);
                if (ok && n >= 0)
                    stato.*k.conta = n;
            } else
                v.chkBonPan = testo == u"1"_s;
        }
}

} // namespace tz
