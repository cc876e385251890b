// The values of the piece the entry words keep beside its rows, by the
// names the recovery file carries them under (see inserimentodifetti.h).
#include "inserimentodifetti.h"

#include "core/convert.h"
#include "platform/regional.h"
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
    // Of a value the reopening loads, the column it loads it from: the file
    // carries the column as the station loaded it, under the column's name.
    const char *colonna = nullptr;
    bool SchermoPezza::*spunta = nullptr; // a box of the piece, "1" or "0"
};
const ValorePezzaRecupero kValoriPezzaRecupero[] = {
    {"PrimaALT", &StationState::PrimaALT, nullptr, nullptr},
    {"lblAppunti", &StationState::lblAppunti, nullptr, nullptr},
    {"txtNDif", nullptr, &SchermoPezza::txtNDif, nullptr, true, nullptr, nullptr, "KQ02_N_DIFETTI"},
    // The panel length is stored as the piece's ratio, a whole number.
    {"txtPanL", nullptr, &SchermoPezza::txtPanL, nullptr, false, nullptr, nullptr, "KQ02_RAPPORTO"},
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
    // The acceptance: the end of the piece stores the box. A reopening
    // ticks it from the stored piece.
    {"chkAccettata", nullptr, nullptr, nullptr, true, nullptr, nullptr, "KQ02_ACCETTATA", &SchermoPezza::chkAccettata},
};
} // namespace

QList<std::pair<QString, QString>> valoriPezzaRecupero(const StationState &stato, const SchermoPezza &p,
                                                       const ValoriDifetti &v, const QHash<QString, QString> *caricata)
{
    QList<std::pair<QString, QString>> out;
    for (const ValorePezzaRecupero &k : kValoriPezzaRecupero) {
        out.append({QString::fromLatin1(k.nome), k.stato    ? stato.*k.stato
                                                 : k.pezza  ? p.*k.pezza
                                                 : k.valore ? v.*k.valore
                                                 : k.segno  ? (stato.*k.segno ? u"1"_s : u"0"_s)
                                                 : k.conta  ? QString::number(stato.*k.conta)
                                                 : k.spunta ? (p.*k.spunta ? u"1"_s : u"0"_s)
                                                            : (v.chkBonPan ? u"1"_s : u"0"_s)});
        if (k.colonna && caricata)
            out.append({QString::fromLatin1(k.colonna), caricata->value(QString::fromLatin1(k.colonna))});
    }
    return out;
}

namespace {
// One stored value written two ways ("3" and "3,00", "" and "0") is one.
bool valoreRecuperoUguale(const QString &a, const QString &b)
{
    QString ta = a.trimmed(), tb = b.trimmed();
    if (ta == tb)
        return true;
    PuntoInVirgola(ta);
    PuntoInVirgola(tb);
    return regional::readTypedAmount(ta.isEmpty() ? u"0"_s : ta).value_or(Amount(-1))
           == regional::readTypedAmount(tb.isEmpty() ? u"0"_s : tb).value_or(Amount(-2));
}
} // namespace

bool valoriRecuperoDigitati(const QList<std::pair<QString, QString>> &valori)
{
    const auto valore = [&valori](const char *nome) -> std::optional<QString> {
        for (const auto &[n, testo] : valori)
            if (n == QLatin1StringView(nome))
                return testo;
        return std::nullopt;
    };
    const auto numero = [](QString t) {
        t = t.trimmed();
        PuntoInVirgola(t);
        return regional::readTypedAmount(t).value_or(Amount());
    };
    // The samples and the notes start at none with every piece: its start
    // and its end put them back.
    if (numero(valore("contaman").value_or(QString())) > Amount()
        || numero(valore("contasta").value_or(QString())) > Amount()
        || !valore("lblAppunti").value_or(QString()).trimmed().isEmpty())
        return true;
    // A panel length: every piece starts at 0; a piece loaded or just
    // stored holds its own as its ratio.
    const int64_t pannello = numero(valore("txtPanL").value_or(QString())).wholePart();
    const std::optional<QString> rapporto = valore("KQ02_RAPPORTO");
    if (pannello != 0 && (!rapporto || numero(*rapporto).wholePart() != pannello))
        return true;
    // The acceptance as the piece was loaded or stored (none on a new piece).
    if (const std::optional<QString> accettata = valore("chkAccettata");
        accettata && (*accettata == u"1") != !numero(valore("KQ02_ACCETTATA").value_or(QString())).isZero())
        return true;
    // The tally at the one the piece started with: 0 for a new piece, the
    // stored one for a piece loaded or just stored.
    return numero(valore("txtNDif").value_or(QString())) != numero(valore("KQ02_N_DIFETTI").value_or(QString()));
}

bool impostaValoriPezzaRecupero(StationState &stato, SchermoPezza &p, ValoriDifetti &v,
                                const QList<std::pair<QString, QString>> &valori, bool sopraAltraPostazione,
                                const QHash<QString, QString> *registrataOra)
{
    // Over another workplace's save a value the reopening loaded is this
    // station's typing still when that workplace left its column as the
    // station had loaded it: nobody else's work lies under it.
    const auto lasciato = [&](const ValorePezzaRecupero &k) {
        if (!k.colonna || !registrataOra)
            return false;
        const QString colonna = QString::fromLatin1(k.colonna);
        for (const auto &[nome, testo] : valori)
            if (nome == colonna)
                return valoreRecuperoUguale(testo, registrataOra->value(colonna));
        return false;
    };
    bool presi = false;
    for (const auto &[nome, testo] : valori)
        for (const ValorePezzaRecupero &k : kValoriPezzaRecupero) {
            if (nome != QLatin1StringView(k.nome))
                continue;
            if (sopraAltraPostazione && k.registrato) {
                if (!lasciato(k))
                    continue;
                if (k.pezza && !valoreRecuperoUguale(p.*k.pezza, testo))
                    presi = true;
            }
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
            } else if (k.spunta)
                p.*k.spunta = testo == u"1"_s;
            else
                v.chkBonPan = testo == u"1"_s;
        }
    return presi;
}

} // namespace tz
