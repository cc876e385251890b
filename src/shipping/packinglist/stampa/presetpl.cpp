#include "shipping/packinglist/stampa/presetpl.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "quality/clinorm.h"

namespace tz::pl {

using namespace Qt::StringLiterals;

namespace {

// Column suffix -> control of the new-list tab; the reprint twin adds "b"
// (OPPRO(i) -> OPPROb(i)).
struct PresetColonna {
    int numero;
    const char *nuovo;
    const char *ristampa;
};
const PresetColonna kPresetColonne[] = {
    {1, "ChkPT", "ChkPTb"},         {2, "ChkPTQ", "ChkPTQb"},   {3, "chkLPIMB", "chkLPIMBb"},
    {5, "chkDifGen", "chkDifGenb"}, {6, "chkPDest", "chkPDestb"}, {7, "chkSCpers", "chkSCpersb"},
    {8, "chkVarSC", "chkVarSCb"},
};

// The customer the tab's field names, as every reader of a customer code
// takes it: a text that names none (empty, no whole number, 0: the row kept
// under code 0 is nobody's) has no presets.
std::optional<Amount> presetCodiceCliente(const ControlliPL &c, TabPreset tab)
{
    const int64_t codice = codiceDelCliente(c.campo(tab == TabPreset::NuovaLista ? 0 : 3));
    if (codice <= 0)
        return std::nullopt;
    return Amount(static_cast<long long>(codice));
}

DbValue presetValore(Query &q, const QString &colonna)
{
    const int i = q.indexOf(colonna);
    return i < 0 ? DbValue() : q.value(i);
}

} // namespace

const QStringList &didascaliePresetPL(TabPreset tab)
{
    static const QStringList nuova{u"predefinito 1"_s, u"predefinito 2"_s, u"predefinito 3"_s, u"predefinito 4"_s,
                                   u"predefinito 5"_s};
    static const QStringList ristampa{u"perdefinito 1"_s, u"predefinito 2"_s, u"perdefinito 3"_s, u"predefinito 4"_s,
                                      u"perdefinito 5"_s};
    return tab == TabPreset::NuovaLista ? nuova : ristampa;
}

int statoCasellaPreset(const DbValue &v)
{
    const int64_t n = NullInValuta(v).abs().toInteger(Rounding::HalfEven);
    return n >= 2 ? 2 : int(n);
}

int opstDaCodicePreset(const Amount &codice)
{
    // The customer form stores the code; the customer record says which
    // option each code selects, for that form and this one alike.
    for (int k = 1; k <= 27; ++k)
        if (codice == Amount(k))
            return opzioneTipoStampaPL(k).value_or(-1);
    return -1;
}

bool caricaPresetPL(ControlliPL &c, TabPreset tab, int indice, const QString &connessione, QString *errore,
                    Amount *codiceTipo)
{
    if (indice < 0 || indice > 4)
        return false;
    const auto codice = presetCodiceCliente(c, tab);
    if (!codice)
        return false;
    Query q(connessione.isEmpty() ? mainConnection() : connessione);
    if (!q.exec(u"SELECT * FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {DbValue(*codice)})) {
        if (errore)
            *errore = q.lastError().isEmpty() ? u"lettura non riuscita"_s : q.lastError();
        return false;
    }
    if (!q.next())
        return false;
    const int n = indice + 1;
    const Amount codiceLetto = NullInValuta(presetValore(q, u"KQ12_PL%1TP"_s.arg(n)));
    if (codiceTipo)
        *codiceTipo = codiceLetto;
    const int opst = opstDaCodicePreset(codiceLetto);
    const bool nuova = tab == TabPreset::NuovaLista;
    // The new-list type carries its reprint twin along; a reprint preset
    // chooses the reprint's type only, and the next new list keeps its own.
    if (opst >= 0 && nuova)
        c.selezionaOpst(opst);
    else if (opst >= 0)
        c.selezionaOpstb(opst);
    auto colonna = [n](int f) { return u"KQ12_PL%1F%2"_s.arg(n).arg(f, 2, 10, QLatin1Char('0')); };
    for (const PresetColonna &p : kPresetColonne)
        c.setBox(QString::fromLatin1(nuova ? p.nuovo : p.ristampa), statoCasellaPreset(presetValore(q, colonna(p.numero))));
    for (int i = 0; i <= 24; ++i)
        c.setBox((nuova ? u"OPPRO(%1)"_s : u"OPPROb(%1)"_s).arg(i), statoCasellaPreset(presetValore(q, colonna(10 + i))));
    return true;
}

std::optional<QList<Amount>> codiciPresetSuccessivi(const ControlliPL &c, const QString &connessione, QString *errore)
{
    QList<Amount> out{Amount(), Amount(), Amount(), Amount()};
    const auto codice = presetCodiceCliente(c, TabPreset::NuovaLista);
    if (!codice)
        return out;
    Query q(connessione.isEmpty() ? mainConnection() : connessione);
    if (!q.exec(u"SELECT * FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {DbValue(*codice)})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return out;
    for (int k = 2; k <= 5; ++k)
        out[k - 2] = NullInValuta(presetValore(q, u"KQ12_PL%1TP"_s.arg(k)));
    return out;
}

} // namespace tz::pl
