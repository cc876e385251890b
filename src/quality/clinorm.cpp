/*
 * Turns a customer's row of KQ12_CliNorm into a CliNorm record and holds the fixed tables that
 * describe its numbered fields, packing-list presets and print types. A customer code given as
 * text passes through codiceDelCliente, then caricaPerCodice runs the query and leggiCliNorm
 * copies the row it stands on. The column names of prices and presets are built by small helpers,
 * which the loader and the field table share so that both name the same column. Prices, norms and
 * presets are numbered from 1 or 2 outside and stored from index 0, and the accessors make the
 * shift and check the range. The tables are built at first use and do not change afterwards.
 */
#include "clinorm.h"

#include "clinormcampi.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "normevalori.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/sqlnumeri.h"
#include "platform/db/database.h"
#include "platform/regional.h"

#include <climits>

namespace tz {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- fields

namespace {

// Price n (index n-1): its field and its description's field.
constexpr int kCampiPrezzo[15][2] = {
    {3, 19}, {17, 20}, {18, 21}, {32, 34}, {33, 35}, {36, 37}, {56, 54}, {55, 53},
    {52, 51}, {62, 60}, {61, 59}, {58, 57}, {68, 66}, {67, 65}, {64, 63},
};

// Price 1 has the bare column name and the others carry their number: 1 gives KQ12_PREZZO, 2 gives
// KQ12_PREZZO2. The range is not checked here; the callers loop from 1 to 15.
QString nomePrezzo(int n)
{
    return n == 1 ? u"KQ12_PREZZO"_s : u"KQ12_PREZZO%1"_s.arg(n);
}

// Same numbering as nomePrezzo, so price n and its description stay paired by n.
QString nomeDescrizione(int n)
{
    return n == 1 ? u"KQ12_DESCPREZZO"_s : u"KQ12_DESCPREZZO%1"_s.arg(n);
}

// Lists the fields with one column each, then adds the 30 price and description fields from
// kCampiPrezzo and sorts the whole by field number. Numbers 16, 23, 24 and 25 have no entry, so
// field numbers are not positions in the list.
QList<CampoCliNorm> costruisciCampi()
{
    using C = ConversioneCampo;
    // The norm codes shown as stored: of a norm kept under both spellings
    // ("N7" and "N7 ", two norms), a field shown trimmed and left alone
    // would be saved as the other norm.
    QList<CampoCliNorm> c = {
        {1, u"KQ12_CodNorm_KQ11"_s, C::TestoGrezzo, 3, u"Norma"_s},
        {2, u"KQ12_CONTA"_s, C::Numero, 0, u"Contatore"_s},
        {4, u"KQ12_NOTEZERIRAD"_s, C::TestoDigitato, 0, u"Nota zerirad"_s},
        {5, u"KQ12_LOGO"_s, C::TestoPulito, 255, u"Logo DDT"_s},
        {6, u"KQ12_NOTAFT"_s, C::TestoDigitato, 0, u"Commento fattura"_s},
        {7, u"KQ12_NOTELABO"_s, C::TestoDigitato, 0, u"Nota laboratorio"_s},
        {8, u"KQ12_NOTEAMMI"_s, C::TestoDigitato, 0, u"Nota amministraz."_s},
        {9, u"KQ12_MAXDIF"_s, C::Numero, 0, u"Verifica limite difettosità"_s},
        {10, u"KQ12_MAIL1"_s, C::TestoDigitato, 255, u"Mail PL"_s},
        {11, u"KQ12_MAIL2"_s, C::TestoDigitato, 255, u"Mail bolle"_s},
        {12, u"KQ12_MAIL3"_s, C::TestoDigitato, 255, u"Mail stampe"_s},
        {13, u"KQ12_PREZZONETTO"_s, C::Numero, 0, u"Prezzo Netto"_s},
        {14, u"KQ12_STAMPA1"_s, C::TestoGrezzo, 5, u"Stampa 1"_s},
        {15, u"KQ12_STAMPA2"_s, C::TestoGrezzo, 5, u"Stampa 2"_s},
        {22, u"KQ12_NOTEUFFI"_s, C::TestoDigitato, 0, u"Nota ufficio"_s},
        {26, u"KQ12_MAILR"_s, C::TestoDigitato, 255, u"Mail Responsabile"_s},
        {27, u"KQ12_PREZZOMAN"_s, C::Numero, 0, u"Prezzo man."_s},
        {28, u"KQ12_PREZZOSTA"_s, C::Numero, 0, u"Prezzo stab."_s},
        {29, u"KQ12_NOTEMAG"_s, C::TestoDigitato, 0, u"Nota magaz."_s},
        {30, u"KQ12_PREZZORITOCCHI"_s, C::Numero, 0, u"Ritocchi"_s},
        {31, u"KQ12_PREZZOLAVORI"_s, C::Numero, 0, u"Lavorazioni"_s},
        {38, u"KQ12_NOME"_s, C::TestoGrezzo, 80, u"Ragione sociale"_s},
        {39, u"KQ12_Norm2"_s, C::TestoGrezzo, 3, u"Norma 2"_s},
        {40, u"KQ12_DNorm2"_s, C::TestoDigitato, 50, {}},
        {41, u"KQ12_Norm3"_s, C::TestoGrezzo, 3, u"Norma 3"_s},
        {42, u"KQ12_DNorm3"_s, C::TestoDigitato, 50, {}},
        {43, u"KQ12_Norm4"_s, C::TestoGrezzo, 3, u"Norma 4"_s},
        {44, u"KQ12_DNorm4"_s, C::TestoDigitato, 50, {}},
        {45, u"KQ12_Norm5"_s, C::TestoGrezzo, 3, u"Norma 5"_s},
        {46, u"KQ12_DNorm5"_s, C::TestoDigitato, 50, {}},
        {47, u"KQ12_NOTEOPPL"_s, C::TestoDigitato, 0, u"Note operative PL"_s},
        {48, u"KQ12_LOGOPL"_s, C::TestoPulito, 255, u"Logo PL"_s},
        {49, u"KQ12_PSP"_s, C::TestoPulito, 10, u"Param. supp."_s},
        {50, u"KQ12_CLIFAT"_s, C::FatturareA, 10, u"Fatturare a:"_s},
        {69, u"KQ12_PSP2"_s, C::TestoPulito, 10, u"Par. supp. 2"_s},
        {70, u"KQ12_PSP3"_s, C::TestoPulito, 10, u"Altri parametri"_s},
    };
    // Each price adds two fields: n = 4 gives field 32 on KQ12_PREZZO4 and field 34 on
    // KQ12_DESCPREZZO4. Only price 1 is converted as a plain Numero; prices 2 to 15 use
    // PrezzoAggiuntivo.
    for (int n = 1; n <= 15; ++n) {
        // From price 3 on the caption is empty, as it is for every description field.
        const QString didascalia = n == 1 ? u"Prezzo"_s : n == 2 ? u"Altri Prezzi"_s : QString();
        c.append({kCampiPrezzo[n - 1][0], nomePrezzo(n), n == 1 ? C::Numero : C::PrezzoAggiuntivo, 0, didascalia});
        c.append({kCampiPrezzo[n - 1][1], nomeDescrizione(n), C::TestoPulito, 50, {}});
    }
    // The prices were appended in price order, which is not field order (price 7 is field 56,
    // price 9 is field 52). No number occurs twice, so the result does not depend on how the sort
    // treats equal entries.
    std::sort(c.begin(), c.end(), [](const CampoCliNorm &a, const CampoCliNorm &b) { return a.campo < b.campo; });
    return c;
}

} // namespace

const QList<CampoCliNorm> &campiCliNorm()
{
    // Built once, at the first call, and constant from then on; the pointers campoCliNorm hands
    // out point into this list and stay valid while the program runs.
    static const QList<CampoCliNorm> campi = costruisciCampi();
    return campi;
}

// Searches by field number, since the numbering has gaps and cannot index the list. A number
// without an entry, such as 16, gives nullptr, which the caller has to check before using the
// result.
const CampoCliNorm *campoCliNorm(int campo)
{
    for (const CampoCliNorm &c : campiCliNorm())
        if (c.campo == campo)
            return &c;
    return nullptr;
}

// Field number of price n, -1 outside 1 to 15: price 7 gives 56. As no field has the number -1,
// passing it on to campoCliNorm gives nullptr.
int campoPrezzo(int n)
{
    return n >= 1 && n <= 15 ? kCampiPrezzo[n - 1][0] : -1;
}

// Field number of price n's description, with the same range and the same -1: price 7 gives 54.
int campoDescrizionePrezzo(int n)
{
    return n >= 1 && n <= 15 ? kCampiPrezzo[n - 1][1] : -1;
}

// The price fields in pairs, price then description, in price order and not in field order: the
// list starts 3, 19, 17, 20, 18, 21.
QList<int> campiListinoPrezzi()
{
    QList<int> out;
    for (int n = 1; n <= 15; ++n)
        out << campoPrezzo(n) << campoDescrizionePrezzo(n);
    return out;
}

// Kept by hand, apart from the conversions in campiCliNorm: the fifteen price fields plus 9, 13,
// 27, 28, 30 and 31. Field 2 is converted as Numero but is not in this list, so the list cannot be
// derived from the conversion; a price moved to another field number has to be changed here as
// well as in kCampiPrezzo.
const QList<int> &campiNumerici()
{
    static const QList<int> campi = {3, 9, 13, 17, 18, 27, 28, 30, 31, 32, 33,
                                     36, 52, 55, 56, 58, 61, 62, 64, 67, 68};
    return campi;
}

// ---------------------------------------------------------------- record

Amount CliNorm::prezzo(int n) const
{
    // A number outside 1 to 15 gives a default Amount instead of reading past the array.
    return n >= 1 && n <= 15 ? PREZZO[size_t(n - 1)] : Amount();
}

QString CliNorm::descPrezzo(int n) const
{
    return n >= 1 && n <= 15 ? DESCPREZZO[size_t(n - 1)] : QString();
}

// The price as text, empty when the column was Null; prezzo() alone does not show that difference.
QString CliNorm::testoPrezzo(int n) const
{
    return n >= 1 && n <= 15 ? TESTOPREZZO[size_t(n - 1)] : QString();
}

// Only norms 2 to 5 are in the array, norm 2 at index 0. The first norm is kept apart in
// CodNorm_KQ11, so norma(1) gives an empty text.
QString CliNorm::norma(int n) const
{
    return n >= 2 && n <= 5 ? Norm[size_t(n - 2)] : QString();
}

QString CliNorm::descNorma(int n) const
{
    return n >= 2 && n <= 5 ? DNorm[size_t(n - 2)] : QString();
}

// An unknown preset number gives a default PresetPL, so callers get a usable value without a check
// of their own.
PresetPL CliNorm::preset(int k) const
{
    return k >= 1 && k <= 5 ? PL[size_t(k - 1)] : PresetPL{};
}

// Language i (1 to 3) as a number from 0 to 4. An empty or non-numeric text, a value such as 5, or
// an i outside 1 to 3 all end in nullopt; 0 is a valid language and must not be taken for a
// missing one.
std::optional<int> CliNorm::lingua(int i) const
{
    const QString t = i == 1 ? Lingua : i == 2 ? Lingua2 : i == 3 ? Lingua3 : QString();
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (!ok || v < 0 || v > 4)
        return std::nullopt;
    return v;
}

// The flag number is padded to two digits, as the columns are named: preset 1, flag 5 gives
// KQ12_PL1F05.
QString colonnaFlagPreset(int k, int n)
{
    return u"KQ12_PL%1F%2"_s.arg(k).arg(n, 2, 10, QLatin1Char('0'));
}

QString colonnaTipoPreset(int k)
{
    return u"KQ12_PL%1TP"_s.arg(k);
}

// Copies the row the query stands on, so next() must have returned true before the call. Columns
// are found by name, which leaves the reading independent of the column order of SELECT *.
CliNorm leggiCliNorm(const Query &q)
{
    auto v = [&](const QString &c) { return valoreColonna(q, c); };
    auto testo = [&](const QString &c) { return NullInTesto(v(c)); };
    auto valuta = [&](const QString &c) { return NullInValuta(v(c)); };

    CliNorm r;
    r.CodCli_KQ01 = valuta(u"KQ12_CodCli_KQ01"_s);
    r.NOME = testo(u"KQ12_NOME"_s);
    // The norms as a norm's code is read (codiceDellaChiave): of a norm
    // kept under both spellings, the one blank an importer leaves after the
    // code names the other norm than the code without.
    auto norma = [&](const QString &c) { return codiceDellaChiave(testoComeSalvato(v(c))); };
    // The first norm goes through the same reading as norms 2 to 5, so that all five codes compare
    // alike with a norm's key.
    r.CodNorm_KQ11 = norma(u"KQ12_CodNorm_KQ11"_s);
    for (int n = 2; n <= 5; ++n) {
        // Norm n goes to index n - 2, the shift norma() and descNorma() undo.
        r.Norm[size_t(n - 2)] = norma(u"KQ12_Norm%1"_s.arg(n));
        r.DNorm[size_t(n - 2)] = testo(u"KQ12_DNorm%1"_s.arg(n));
    }
    r.CLIFAT = testo(u"KQ12_CLIFAT"_s);
    // The languages are kept as text and only lingua() parses them, so a value it rejects does not
    // stop the row from loading.
    r.Lingua = testo(u"KQ12_Lingua"_s);
    r.Lingua2 = testo(u"KQ12_Lingua2"_s);
    r.Lingua3 = testo(u"KQ12_Lingua3"_s);
    r.Yard = testo(u"KQ12_Yard"_s);
    r.ATTCONT = testo(u"KQ12_ATTCONT"_s);
    r.CONTA = valuta(u"KQ12_CONTA"_s);
    r.NUMCOMP = testo(u"KQ12_NUMCOMP"_s);
    r.KIT = testo(u"KQ12_KIT"_s);
    r.NOFOR = testo(u"KQ12_NOFOR"_s);
    r.NONUMFT = testo(u"KQ12_NONUMFT"_s);
    r.FLARTCLI = testo(u"KQ12_FLARTCLI"_s);
    r.FATCON = NullInIntero(v(u"KQ12_FATCON"_s));
    r.PSP = testo(u"KQ12_PSP"_s);
    r.PSP2 = testo(u"KQ12_PSP2"_s);
    r.PSP3 = testo(u"KQ12_PSP3"_s);
    r.MAXDIF = valuta(u"KQ12_MAXDIF"_s);
    // The print choices keep their blanks: five blanks is a choice.
    const DbValue s1 = v(u"KQ12_STAMPA1"_s), s2 = v(u"KQ12_STAMPA2"_s);
    // Taken straight from the value and not through the testo helper; a Null gives an empty text,
    // which stays distinct from the choice of five blanks.
    r.STAMPA1 = s1.isText() ? s1.text() : QString();
    r.STAMPA2 = s2.isText() ? s2.text() : QString();
    for (int n = 1; n <= 15; ++n) {
        r.PREZZO[size_t(n - 1)] = valuta(nomePrezzo(n));
        // Null is tested on the column itself, because the Amount read just before no longer tells
        // an unset price from a stored one.
        r.TESTOPREZZO[size_t(n - 1)] =
            v(nomePrezzo(n)).isNull() ? QString() : regional::numberText(r.PREZZO[size_t(n - 1)]);
        r.DESCPREZZO[size_t(n - 1)] = testo(nomeDescrizione(n));
    }
    r.PREZZONETTO = valuta(u"KQ12_PREZZONETTO"_s);
    r.PREZZOMAN = valuta(u"KQ12_PREZZOMAN"_s);
    r.PREZZOSTA = valuta(u"KQ12_PREZZOSTA"_s);
    r.PREZZORITOCCHI = valuta(u"KQ12_PREZZORITOCCHI"_s);
    r.PREZZOLAVORI = valuta(u"KQ12_PREZZOLAVORI"_s);
    r.NOTEZERIRAD = testo(u"KQ12_NOTEZERIRAD"_s);
    r.NOTELABO = testo(u"KQ12_NOTELABO"_s);
    r.NOTEAMMI = testo(u"KQ12_NOTEAMMI"_s);
    r.NOTEUFFI = testo(u"KQ12_NOTEUFFI"_s);
    r.NOTEMAG = testo(u"KQ12_NOTEMAG"_s);
    r.NOTEOPPL = testo(u"KQ12_NOTEOPPL"_s);
    r.NOTAFT = testo(u"KQ12_NOTAFT"_s);
    r.LOGO = testo(u"KQ12_LOGO"_s);
    r.LOGOPL = testo(u"KQ12_LOGOPL"_s);
    r.MAIL1 = testo(u"KQ12_MAIL1"_s);
    r.MAIL2 = testo(u"KQ12_MAIL2"_s);
    r.MAIL3 = testo(u"KQ12_MAIL3"_s);
    r.MAILR = testo(u"KQ12_MAILR"_s);
    for (int k = 1; k <= 5; ++k) {
        PresetPL &p = r.PL[size_t(k - 1)];
        p.TP = NullInIntero(v(colonnaTipoPreset(k)));
        // F is indexed by the flag's own number, not by its place in flagPreset(). Flag 9 is not
        // in that list, so F[9] keeps its default value.
        for (const FlagPreset &f : flagPreset())
            p.F[size_t(f.numero)] = flagSpuntato(v(colonnaFlagPreset(k, f.numero)));
    }
    // Flag 75 is read for preset 1 only. It is not in flagPreset(), so the loop above does not
    // reach it and it has a field of its own.
    r.PL1F75 = flagSpuntato(v(colonnaFlagPreset(1, 75)));
    return r;
}

namespace {

// Nullopt means either that the customer has no row or that the query failed, and `letto` tells
// the two apart: it becomes false when the query fails and is otherwise left alone. It is never
// set to true here, so a caller that tests it must start it at true.
std::optional<CliNorm> caricaPerCodice(Amount codice, const QString &connection, bool *letto = nullptr)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT * FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {codice})) {
        if (letto)
            *letto = false;
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return leggiCliNorm(q);
}

} // namespace

std::optional<CliNorm> caricaCliNorm(int64_t codiceCliente, const QString &connection, bool *letto)
{
    return caricaPerCodice(Amount((long long)codiceCliente), connection, letto);
}

// The customer code as a whole number from 1 to 2147483647, or 0 for a text that names no
// customer. Zero, negative, fractional and larger values all give 0; callers test for a code above
// 0 before they query.
int64_t codiceDelCliente(const QString &testo)
{
    const Amount a = NullInValuta(DbValue(trimBlanks(testo)));
    // The limits are checked before the conversion to an integer, so a fraction is refused and not
    // cut off: 12,5 does not become customer 12.
    if (a <= Amount() || a.fractionDigits4() != 0 || a > Amount(static_cast<long long>(INT32_MAX)))
        return 0;
    return int64_t(a.toInteger());
}

// Gives an SQL condition and the one value to bind to its placeholder; the two must be used
// together. `colonna` is placed in the SQL text as it is, so it has to be a column name.
CondizioneClienteDispo condizioneClienteDispo(const Dialect &dialetto, const QString &cliente, const QString &colonna)
{
    const int64_t codice = codiceDelCliente(cliente);
    // A text that reads as a customer code is compared as a number, so the column's text need not
    // be spelled the same way.
    if (codice > 0)
        return {testoComeNumero(dialetto, colonna) + u" = ?"_s, DbValue(Amount(static_cast<long long>(codice)))};
    // Any other text is compared exactly as it was passed, without trimming.
    return {colonna + u" = ?"_s, DbValue(cliente)};
}

// A text that names no customer returns nullopt without a query and leaves `letto` alone, so it
// looks like a customer without a row and not like a failed read.
std::optional<CliNorm> caricaCliNorm(const QString &codiceCliente, const QString &connection, bool *letto)
{
    const int64_t codice = codiceDelCliente(codiceCliente);
    return codice > 0 ? caricaCliNorm(codice, connection, letto) : std::nullopt;
}

// ---------------------------------------------------------------- presets

const QList<FlagPreset> &flagPreset()
{
    // Flags 24 to 32 follow the order of the boxes in the frame "Nascondi"
    // and the options of the packing-list form alike; "Difetti / 100 mt"
    // has flag 32 of its own and "Aggiungi rapporto" keeps 33 alone.
    static const QList<FlagPreset> flags = {
        {1, u"PL a punti MTL"_s, u"PL a punti MTL (vecchio sistema)"_s, false},
        {2, u"PL a punti MTQ"_s, u"PL a PUNTI MTQ"_s, false},
        {3, u"stampa anche pl per imbalaggio"_s, u"stampa anche pl per imballaggio"_s, false},
        {4, u"anche pezze non chiuse"_s, {}, false},
        {5, u"considera difetti generici"_s, u"considera dif.gen."_s, false},
        {6, u"Stampa destinatario"_s, u"st.destinat."_s, false},
        {7, u"utilizza scelte non standard"_s, u"utilizza scelte non standard"_s, false},
        {8, u"Segnala var. scelta"_s, u"variaz. scelta"_s, false},
        {10, u"N° pezza produttore"_s, u"N° pezza produttore"_s, true},
        {11, u"Scelta"_s, u"Scelta"_s, true},
        {12, u"Lunghezza Dichiarata"_s, u"Lunghezza Dichiarata"_s, true},
        {13, u"Lunghezza Riscontrata"_s, u"Lunghezza Riscontrata"_s, true},
        {14, u"Differenza Lunghezza"_s, u"Differenza Lunghezza"_s, true},
        {15, u"Difetti"_s, u"Difetti"_s, true},
        {16, u"Bonifici"_s, u"Bonifici"_s, true},
        {17, u"Netto"_s, u"Netto"_s, true},
        {18, u"Altezza totale"_s, u"Altezza totale"_s, true},
        {19, u"Altezza utile"_s, u"Altezza utile"_s, true},
        {20, u"Hoffaman test"_s, u"Hoffaman test"_s, true},
        {21, u"Grammatura"_s, u"Grammatura"_s, true},
        {22, u"Peso"_s, u"Peso"_s, true},
        {23, u"Fornitore"_s, u"Fornitore"_s, true},
        {24, u"Altezza utile dic."_s, u"Altezza utile dic."_s, true},
        {25, u"Altezza totale dic."_s, u"Altezza totale dic."_s, true},
        {26, u"Logo"_s, u"Logo"_s, true},
        {27, u"Data"_s, u"Data"_s, true},
        {28, u"Numero dispo"_s, u"Numero dispo"_s, true},
        {29, u"Titolo"_s, u"Titolo"_s, true},
        {30, u"Altezza totale ril."_s, u"Altezza totale ril."_s, true},
        {31, u"Altezza utile ril."_s, u"Altezza utile ril."_s, true},
        {32, u"Difetti / 100 mt"_s, u"Difetti / 100 mt"_s, true},
        {33, u"Aggiungi rapporto"_s, u"aggiungi rapporto"_s, false},
        {34, u"Intestazione libera"_s, u"intest.cliente"_s, false},
    };
    // An entry's number selects both its column (through colonnaFlagPreset) and its slot in
    // PresetPL::F. Entries can be reordered, but a changed number would read another column.
    return flags;
}

// ---------------------------------------------------------------- print types

const QList<TipoStampaPL> &tipiStampaPL()
{
    // Each entry's position equals its code, 0 to 27, and opzioneTipoStampaPL indexes by code; a
    // new type therefore goes at the end.
    static const QList<TipoStampaPL> tipi = {
        {0, u"nessuno"_s, {}, 0, {}},
        {1, u"standard"_s, {}, 12, u"standard"_s},
        {2, u"standard + note"_s, {}, 18, u"standard + note"_s},
        {3, u"no dichiarati"_s, {}, 21, u"no dichiarati"_s},
        {4, u"minimo"_s, {}, 16, u"minimo"_s},
        {5, u"minimo + difetti"_s, {}, 19, u"minimo + difetti"_s},
        {6, u"commerciale"_s, {}, 14, u"commerciale"_s},
        {7, u"commerciale + note"_s, {}, 20, u"commerciale + note"_s},
        {8, u"note"_s, {}, 15, u"note"_s},
        {9, u"pulito"_s, {}, 13, u"pulito"_s},
        {10, u"pulito + note"_s, {}, 17, u"pulito + note"_s},
        {11, u"ordine"_s, {}, 24, u"per ordine"_s},
        {12, u"pezza cliente"_s, {}, 25, u"pz cliente"_s},
        {13, u"Folvetti"_s, u"PL27"_s, 27, u"Folvetti"_s},
        {14, u"Pendraso"_s, u"PL29"_s, 29, u"Pendraso"_s},
        {15, u"Stabilità"_s, u"PL26"_s, 26, u"con stabilità"_s},
        {16, u"Stabilità + note"_s, u"PL28"_s, 28, u"con stabilità + note"_s},
        {17, u"Pulito + Stabilità"_s, {}, 30, u"pulito + stabilità"_s},
        {18, u"Pulito + Stabilità + note"_s, {}, 31, u"pulito + stabilità e note"_s},
        {19, u"Minimo + Scelta"_s, {}, 22, u"minimo + scelta"_s},
        {20, u"zodizazaza"_s, u"PL32"_s, 32, u"zodizazaza"_s},
        {21, u"morlo"_s, u"PL33"_s, 33, u"Morlo"_s},
        {22, u"Pulito + difetti"_s, {}, 34, u"pulito + difetti"_s},
        {23, u"gessaro"_s, u"PL35"_s, 35, u"Gessaro"_s},
        {24, u"quendoral"_s, u"PL37"_s, 37, u"Quen."_s},
        {25, u"pulito  pz cli"_s, u"PL38"_s, 38, u"pulito pz cli"_s},
        {26, u"pulito + peso netto"_s, u"PL39"_s, 39, u"pulito netto"_s},
        {27, u"Braskelli"_s, u"PL40"_s, 40, u"Braskelli"_s},
    };
    return tipi;
}

// Stands in the list of choices for a print type that is not enabled.
QString segnapostoTipoStampaPL()
{
    return u"----"_s;
}

// One entry per print type in code order, so the index of a choice is its code. A type with a key
// shows its name only if that key in section PL holds S, in either case: code 13 needs PL27.
// Otherwise the placeholder takes its place, since dropping the entry would shift the codes after
// it.
QStringList vociTipoStampaPL(const ProfileFile::Parsed &zerirad)
{
    QStringList out;
    for (const TipoStampaPL &t : tipiStampaPL()) {
        if (t.chiave.isEmpty() || zerirad.value(u"PL"_s, t.chiave).toUpper() == u"S")
            out << t.voce;
        else
            out << segnapostoTipoStampaPL();
    }
    return out;
}

// Code 0, no print type, has no option and gives nullopt like any code outside the table. Options
// do not follow the codes (1 gives 12, 11 gives 24), hence the look-up.
std::optional<int> opzioneTipoStampaPL(int codice)
{
    // The upper bound is the last code in tipiStampaPL() and has to grow with that table; it also
    // keeps the index below within the list.
    if (codice < 1 || codice > 27)
        return std::nullopt;
    return tipiStampaPL()[codice].opzione;
}

} // namespace tz
