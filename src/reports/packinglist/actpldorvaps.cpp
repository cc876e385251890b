#include "actpldorvaps.h"

#include "platform/db/codicesalvato.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr const char *kNsTahoma = "Tahoma";

struct NsBox {
    const char *nome;
    Tw l, t, w, h;
};

void nsPosiziona(std::vector<CellaPL> &celle, std::initializer_list<NsBox> boxes)
{
    for (const NsBox &b : boxes) {
        CellaPL &c = cellaPL(celle, b.nome);
        c.sinistra = b.l;
        c.alto = b.t;
        c.larghezza = b.w;
        c.altezza = b.h;
    }
}

// Left edges only, tops and sizes kept.
void nsSinistra(std::vector<CellaPL> &celle, std::initializer_list<std::pair<const char *, Tw>> lati)
{
    for (const auto &[nome, l] : lati)
        cellaPL(celle, nome).sinistra = l;
}

void nsLinee(std::vector<LineaPL> &linee, std::initializer_list<LineaPL> nuove)
{
    for (const LineaPL &n : nuove)
        sostituisciLineaPL(linee, n);
}

void nsTogliLinea(std::vector<LineaPL> &linee, const char *nome)
{
    std::erase_if(linee, [&](const LineaPL &l) { return std::strcmp(l.nome, nome) == 0; });
}

// A second line under the piece's values, from the shade column to the
// right frame. The column rules it runs across stop at the values' line: a
// rule would strike the note's characters.
void nsNote(TabellaCompattaPL &t)
{
    const CellaPL nota{"fldNote", 1559, 142, 9921, 141, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, true,
                       Summary::None, 7, false, kNsTahoma};
    t.riga.push_back(nota);
    for (LineaPL &l : t.lineeRiga)
        if (l.x1 == l.x2 && l.x1 > nota.sinistra && l.x1 < nota.sinistra + nota.larghezza)
            l.y2 = std::min(l.y2, nota.alto);
}

// ---- the notes layout: a tighter heading without the ordering party and
// without the panels column ---------------------------------------------------
TabellaCompattaPL creaTabellaPN()
{
    TabellaCompattaPL t = tabellaCompattaPL();
    t.titolo = "Packing-List PN";
    t.altezzaTestata = 6375;
    t.altezzaPiedeBagno = 315;
    t.altezzaPiedeDispo = 960;

    // The heading block stands 142 twips higher; a few boxes of the
    // customer-article box move down into the room of the ordering party.
    // The article box's colour caption rises with its value: left at the
    // model's 4394 it would run into the composition caption under it.
    togliCellaPL(t.testata, "Field326");
    togliCellaPL(t.testata, "Field325");
    for (CellaPL &c : t.testata)
        c.alto = c.alto == 1984 ? 1843 : c.alto == 4110 ? 3969 : std::max<Tw>(0, c.alto - 142);
    for (const auto &[nome, alto] : std::initializer_list<std::pair<const char *, Tw>>{
             {"lbltesta8b", 3260}, {"lbltesta11", 3543}, {"Field244", 3543}, {"lbltesta14b", 3827},
             {"Field318", 3827}, {"lbltesta12", 4110}, {"Field260", 4110}, {"lbltesta34", 4394},
             {"Field320", 4394}, {"lbltesta18", 4677}, {"Field272", 4677}, {"fldDest", 2793},
             {"fldDest2", 2976}})
        cellaPL(t.testata, nome).alto = alto;
    cellaPL(t.testata, "lbltesta18").testo = "N.Ordine (p.o. N°)";
    t.logo.top -= 142;
    t.riquadri = {{"Shape11", {283, 1417, 2268, 425}},
                  {"Shape10", {283, 1417, 4678, 1701}},
                  {"Shape12", {7228, 3260, 4252, 1701}},
                  {"Shape13", {283, 3260, 4678, 1700}}};
    t.altoPagina = 2126;
    t.puntiInTestata = true;
    t.punti = {10063, 0, 1134, 850};

    togliCellaPL(t.intestazioni, "Field328");
    nsPosiziona(t.intestazioni, {{"lblINT1", 283, 5244, 851, 850},     {"lblINT2", 1559, 5244, 850, 992},
                                 {"lblINT6", 2551, 5102, 709, 1134},   {"lblINT10", 3260, 5244, 709, 850},
                                 {"lblINT11", 4535, 5244, 1276, 567},  {"lblINT20", 4252, 5811, 709, 425},
                                 {"lblINT21", 5244, 5811, 567, 425},   {"lblINT12", 6094, 5244, 1276, 425},
                                 {"lblINT22", 6094, 5811, 709, 425},   {"lblINT23", 6803, 5811, 567, 425},
                                 {"lblINT13", 7654, 5244, 850, 992},   {"lblint13b", 7654, 5811, 425, 425},
                                 {"lblint13c", 8079, 5811, 425, 425},  {"lblINT14", 8504, 5244, 1701, 284},
                                 {"lblINT24", 8504, 5528, 567, 425},   {"Field250", 8504, 5953, 567, 283},
                                 {"lblINT25", 9071, 5528, 567, 425},   {"Field251", 9071, 5953, 567, 283},
                                 {"lblINT26", 9638, 5528, 567, 425},   {"Field221", 9638, 5953, 567, 283},
                                 {"lblINT15", 10488, 5244, 567, 992},  {"Field322", 3402, 5102, 567, 142}});
    t.lineeTestata.clear();
    for (const auto &[nome, x] : std::initializer_list<std::pair<const char *, Tw>>{
             {"Line81", 283}, {"Line110", 1417}, {"Line111", 2409}, {"Line112", 3260}, {"Line126", 3969},
             {"Line128", 5953}, {"Line130", 7512}, {"Line131", 8504}, {"Line134", 10205}, {"Line242", 11480}})
        t.lineeTestata.push_back({nome, x, 5102, x, 6378});
    nsLinee(t.lineeTestata, {{"Line132", 9071, 5528, 9071, 6378},
                             {"Line133", 9638, 5528, 9638, 6378},
                             {"Line127", 5102, 5669, 5102, 6378},
                             {"Line129", 6803, 5669, 6803, 6378},
                             {"Line240", 8079, 5669, 8079, 6378},
                             {"Line80", 283, 5102, 11480, 5102},
                             {"Line238", 8504, 5528, 10205, 5528},
                             {"Line237", 3969, 5669, 7512, 5669},
                             {"Line135", 283, 6236, 11480, 6236}});

    // The row: no panels; the widths move left into their place; the note
    // under the values, and the work order's norm its language comes from.
    togliCellaPL(t.riga, "Field327");
    nsSinistra(t.riga, {{"lbldato19", 4535}, {"lbldato20", 5102}, {"lbldato21", 6236}, {"lbldato22", 6803}});
    // The norm, hidden: kept inside the page frame under the first column.
    t.riga.push_back({"norma", 283, 0, 850, 142, "KQ01_NORMA", nullptr, nullptr, Align::Left, false, Summary::None, 7});
    nsTogliLinea(t.lineeRiga, "Line247");
    nsLinee(t.lineeRiga, {{"Line101", 5102, 0, 5102, 200}, {"Line102", 5953, 0, 5953, 200}, {"Line103", 6803, 0, 6803, 200}});
    nsNote(t);

    // The footers' right borders run down their own bands, as high as the
    // model's run down its: no longer (the dye lot's band would stretch
    // over the row after it), no shorter (the work order's would leave a
    // gap in the table's edge beside the room under its note).
    sostituisciLineaPL(t.lineePiedeBagno, {"Line147", 11520, 0, 11520, t.altezzaPiedeBagno});
    sostituisciLineaPL(t.lineePiedeDispo, {"Line243", 11520, 0, 11520, t.altezzaPiedeDispo});

    // The work order's net weight prints as the engine sums it.
    cellaPL(t.piedeDispo, "dtot15").formato = nullptr;
    t.sinistraBarre = 3685;
    return t;
}

// ---- the stability layout: a steam group beside the washing one ---------------
TabellaCompattaPL creaTabellaPS()
{
    TabellaCompattaPL t = tabellaCompattaPL();
    t.titolo = "Packing-List PS";
    t.altezzaRiga = 105;
    cellaPL(t.testata, "fldDest").alto = 2650;

    nsPosiziona(t.intestazioni, {{"lblINT6", 2409, 5244, 709, 1134},   {"lblINT10", 3118, 5386, 709, 850},
                                 {"Field328", 3827, 5528, 567, 425},   {"lblINT11", 4394, 5386, 1134, 567},
                                 {"lblINT20", 4394, 5953, 567, 425},   {"lblINT21", 4961, 5953, 567, 425},
                                 {"lblINT12", 5528, 5386, 1133, 425},  {"lblINT22", 5528, 5953, 566, 425},
                                 {"lblINT23", 6094, 5953, 567, 425},   {"lblINT13", 7937, 5386, 1276, 425},
                                 {"lblint13b", 8079, 5953, 425, 425},  {"lblint13c", 8787, 5953, 426, 425},
                                 {"lblINT14", 9213, 5386, 1700, 283},  {"lblINT24", 9213, 5669, 567, 425},
                                 {"Field250", 9213, 6094, 567, 284},   {"lblINT25", 9780, 5669, 566, 425},
                                 {"Field251", 9780, 6094, 566, 284},   {"lblINT26", 10346, 5669, 567, 425},
                                 {"Field221", 10346, 6094, 567, 284},  {"lblINT15", 10913, 5386, 567, 992}});
    cellaPL(t.intestazioni, "lblINT13").testo = "Stabilità al lavaggio";
    cellaPL(t.intestazioni, "lblINT20").testo = "Dich. (Decl.)";
    cellaPL(t.intestazioni, "lblINT22").testo = "Dich. (Decl.)";
    const auto S = Summary::None;
    for (const CellaPL &c : std::initializer_list<CellaPL>{
             {"Field332", 6661, 5386, 1276, 425, nullptr, "Stabilità al vapore", nullptr, Align::Center, true, S, 6, true},
             {"Field330", 6661, 5953, 567, 425, nullptr, "C \\ wa", nullptr, Align::Center, true, S, 6, true},
             {"Field331", 7228, 5953, 709, 425, nullptr, "T \\ we", nullptr, Align::Center, true, S, 6, true}})
        t.intestazioni.push_back(c);
    nsLinee(t.lineeTestata, {{"Line112", 3118, 5244, 3118, 6520},  {"Line126", 3827, 5244, 3827, 6520},
                             {"Line246", 4394, 5244, 4394, 6520},  {"Line127", 4961, 5811, 4961, 6520},
                             {"Line128", 5528, 5244, 5528, 6520},  {"Line129", 6094, 5811, 6094, 6520},
                             {"Line130", 6661, 5244, 6661, 6520},  {"Line249", 7228, 5811, 7228, 6520},
                             {"Line248", 7937, 5244, 7937, 6520},  {"Line240", 8646, 5811, 8646, 6520},
                             {"Line131", 9213, 5244, 9213, 6520},  {"Line132", 9780, 5669, 9780, 6520},
                             {"Line133", 10346, 5669, 10346, 6520}, {"Line134", 10913, 5244, 10913, 6520},
                             {"Line237", 4394, 5811, 9213, 5811},  {"Line238", 9213, 5669, 10913, 5669}});

    for (const auto &[nome, l, w] : std::initializer_list<std::tuple<const char *, Tw, Tw>>{
             {"lbldato7", 2551, 567},   {"lbldato18", 3118, 567},  {"Field327", 3827, 567},  {"lbldato19", 4394, 567},
             {"lbldato20", 4961, 567},  {"lbldato21", 5528, 566},  {"lbldato22", 6094, 567}, {"Field307", 7937, 709},
             {"lbldato23b", 8646, 567}, {"lbldato24", 9213, 567},  {"lbldato25", 9780, 566}, {"lbldato26", 10346, 567},
             {"lbldato27", 10913, 567}, {"lbldato2", 3827, 283}}) {
        CellaPL &c = cellaPL(t.riga, nome);
        c.sinistra = l;
        c.larghezza = w;
    }
    // The steam values as stored: no format, no conversion.
    for (const auto &[nome, l, w, colonna] : std::initializer_list<std::tuple<const char *, Tw, Tw, const char *>>{
             {"Field333", 6661, 567, "KQ02_TEST1"}, {"Field334", 7228, 709, "KQ02_TEST2"}})
        t.riga.push_back({nome, l, 0, w, 142, colonna, "-", nullptr, Align::Center, true, S, 7, false, kNsTahoma});
    t.lineeRiga.clear();
    for (const auto &[nome, x] : std::initializer_list<std::pair<const char *, Tw>>{
             {"Line83", 283},   {"Line234", 283},  {"Line84", 1417},   {"Line85", 2409},   {"Line86", 3118},
             {"Line87", 3827},  {"Line247", 4394}, {"Line101", 4961},  {"Line102", 5528},  {"Line103", 6094},
             {"Line104", 6661}, {"Line251", 7228}, {"Line250", 7937},  {"Line239", 8646},  {"Line105", 9213},
             {"Line106", 9780}, {"Line107", 10346}, {"Line108", 10913}, {"Line109", 11520}})
        t.lineeRiga.push_back({nome, x, 0, x, 200});

    // The weight totals under the shifted weight columns.
    const auto spostaPiede = [](std::vector<CellaPL> &celle, const char *nome, Tw l, Tw a, Tw w) {
        CellaPL &c = cellaPL(celle, nome);
        c.sinistra = l;
        c.alto = a;
        c.larghezza = w;
    };
    spostaPiede(t.piedeBagno, "Tot6", 2551, 0, 567);
    spostaPiede(t.piedeBagno, "tot15", 10630, 0, 850);
    spostaPiede(t.piedeDispo, "dtot6", 2551, 0, 567);
    spostaPiede(t.piedeDispo, "Field312", 9354, 0, 1418);
    spostaPiede(t.piedeDispo, "Field313", 9354, 0, 851);
    spostaPiede(t.piedeDispo, "dtot15", 10630, 0, 850);
    spostaPiede(t.piedeLista, "Field314", 9496, 283, 1417);
    spostaPiede(t.piedeLista, "Field315", 9496, 283, 850);
    spostaPiede(t.piedeLista, "ptot15", 10630, 283, 850);
    return t;
}

TabellaCompattaPL creaTabellaPSN()
{
    TabellaCompattaPL t = tabellaCompattaPS();
    t.titolo = "Packing-List PSN";
    cellaPL(t.testata, "fldDest").alto = 2651;
    nsNote(t);
    return t;
}

} // namespace

const TabellaCompattaPL &tabellaCompattaPN()
{
    static const TabellaCompattaPL tabella = creaTabellaPN();
    return tabella;
}

const TabellaCompattaPL &tabellaCompattaPS()
{
    static const TabellaCompattaPL tabella = creaTabellaPS();
    return tabella;
}

const TabellaCompattaPL &tabellaCompattaPSN()
{
    static const TabellaCompattaPL tabella = creaTabellaPSN();
    return tabella;
}

int linguaNotePL(const QString &testo)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(testo);
    if (!m.hasMatch())
        return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    return int(std::nearbyint(m.captured(0).trimmed().toDouble()));
}

CompattaNoteStabilitaPL::CompattaNoteStabilitaPL(const TabellaCompattaPL &tabella, Note note, bool metriListaSemplici)
    : CompactPackingList(tabella), m_note(note), m_metriListaSemplici(metriListaSemplici)
{
}

QString CompattaNoteStabilitaPL::secondaLingua(const QString &norma)
{
    // The norm as the work order names it: of one kept under both
    // spellings, each prints in its own language.
    const QString k = codiceDellaChiave(norma);
    auto it = m_lingueNorma.find(k);
    if (it == m_lingueNorma.end())
        it = m_lingueNorma.emplace(k, servizi().secondaLinguaNorma ? servizi().secondaLinguaNorma(k) : QString()).first;
    return it->second;
}

QString CompattaNoteStabilitaPL::nota(const QString &testo, int lingua)
{
    if (testo.isEmpty() || !servizi().descrizioneCommento)
        return testo;
    const std::pair<QString, int> k{testo, lingua};
    auto it = m_descrizioni.find(k);
    if (it == m_descrizioni.end())
        it = m_descrizioni.emplace(k, servizi().descrizioneCommento(testo, lingua)).first;
    return it->second;
}

void CompattaNoteStabilitaPL::dettaglioFormat()
{
    CompactPackingList::dettaglioFormat();
    if (m_note == Note::Nessuna)
        return;
    // The notes layout speaks its norm's second language from the piece on:
    // the dye lot's caption after it reads the same field.
    if (m_note == Note::LinguaNorma)
        setText(QStringLiteral("lingua"), secondaLingua(text(QStringLiteral("norma"))));
    setText(QStringLiteral("fldNote"), nota(text(QStringLiteral("fldNote")), linguaNotePL(text(QStringLiteral("lingua")))));
}

QString CompattaNoteStabilitaPL::testoMetriDispo(const std::optional<Amount> &metri) const
{
    // The plain sum; no piece with a length is an empty total, in yards
    // too, never an earlier text.
    return metri ? numeroPL(*metri) : QString();
}

QString CompattaNoteStabilitaPL::testoMetriLista(const std::optional<Amount> &metri) const
{
    return m_metriListaSemplici ? testoMetriDispo(metri) : CompactPackingList::testoMetriLista(metri);
}

ActPLDorvaPN::ActPLDorvaPN() : CompattaNoteStabilitaPL(tabellaCompattaPN(), Note::LinguaNorma, false) {}

ActPLDorvaPS::ActPLDorvaPS() : CompattaNoteStabilitaPL(tabellaCompattaPS(), Note::Nessuna, true) {}

ActPLDorvaPSN::ActPLDorvaPSN() : CompattaNoteStabilitaPL(tabellaCompattaPSN(), Note::LinguaTestata, true) {}

} // namespace tz::reports::packinglist
