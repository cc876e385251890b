/*
 * Prints colour fastness with the staining of adjacent fibres, for two tabs of the result form.
 * The constructor lays out every line either tab may need, hiding the optional ones; riempi then
 * picks the fill for the tab, which writes values, switches lines on or off and registers the
 * English title. applicaInglese has to run after the fill, since it reads the eighth fibre's name
 * and the self-staining flags the fill left behind, and a later fill would write Italian over it.
 */
#include "actschedaprovatest6.h"

#include "core/convert.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test6Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST6"_s;
    p.titolo = u"SOLIDITA’ DEL COLORE ALL’ACQUA"_s;
    return p;
}

// The fibre lines in print order: caption, English, value. The eighth
// fibre's caption is the name typed on the form; silk and the eighth fibre
// are hidden as laid out.
struct Test6Fibra {
    const char16_t *etichetta;
    const char16_t *italiano;
    // nullptr for the eighth fibre: its English word depends on the name the form supplies, so
    // applicaInglese decides it.
    const char16_t *inglese;
    const char16_t *campo;
};
constexpr Test6Fibra kTest6Fibre[] = {
    {u"Label80", u"LANA", u"WOOL", u"risultato2"},
    {u"Label90", u"VISCOSA", nullptr, u"risultato9"},
    {u"Label89", u"SETA", u"SILK", u"risultato8"},
    {u"Label81", u"POLIACRILICO", u"ACRYLIC", u"risultato3"},
    {u"Label82", u"POLIESTERE", u"POLYESTER", u"risultato4"},
    {u"Label83", u"POLIAMMIDE", u"NYLON", u"risultato5"},
    {u"Label84", u"COTONE", u"COTTON", u"risultato6"},
    {u"Label85", u"ACETATO", u"ACETATE", u"risultato7"},
};

// The six fixed fibres, wool to acetate, with the box of each tab.
struct Test6Casella {
    const char16_t *etichetta;
    const char16_t *campo;
    int lavaggio;    // washing tab
    int acquaSudore; // water and perspiration tab
};
// Going from wool to acetate the boxes run down from 29 to 24 on one tab and up from 57 to 62 on
// the other. No single offset links the two, so each pair is written out.
constexpr Test6Casella kTest6Caselle[] = {
    {u"Label80", u"risultato2", 29, 57}, {u"Label81", u"risultato3", 28, 58}, {u"Label82", u"risultato4", 27, 59},
    {u"Label83", u"risultato5", 26, 60}, {u"Label84", u"risultato6", 25, 61}, {u"Label85", u"risultato7", 24, 62},
};

struct Test6Titolo {
    const char16_t *italiano;
    const char16_t *inglese;
};
// The titles of the water and perspiration tab.
constexpr Test6Titolo kTest6TitoliAcquaSudore[] = {
    {u"SOLIDITA’ DEL COLORE ALL’ACQUA", u"COLOUR FASTNESS TO WATER"},
    {u"SOLIDITA’ DEL COLORE AL SUDORE ACIDO", u"COLOUR FASTNESS TO ACID PERSPIRATION"},
    {u"SOLIDITA’ DEL COLORE AL SUDORE ALCALINO", u"COLOUR FASTNESS TO ALKALINE PERSPIRATION"},
};

// A null pointer becomes an empty string, which lets the tables leave a text out.
QString t6(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// Drops spaces at the end only; leading ones and tabs stay. "AB  " goes from n = 4 to 2 and gives
// "AB". The n > 0 test comes first so that an all-blank or empty text ends as an empty string
// without reading before its start.
QString test6SenzaBlankFinali(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

constexpr Tw kT6Etichetta = 142;
constexpr Tw kT6LargEtichetta = 3600;
constexpr Tw kT6Valore = 3900;
constexpr Tw kT6LargValore = 3000;
constexpr Tw kT6Passo = 340;

} // namespace

// The base is constructed before m_blocco, so dettaglio() can already be called in the initialiser
// list.
ActSchedaProvaTEST6::ActSchedaProvaTEST6() : SchedaProva(test6Profilo()), m_blocco(dettaglio())
{
    BloccoRisultati &b = m_blocco;
    b.campo(u"tiposol"_s, {142, 2650, 10771, 284}).font.bold = true;
    b.campo(u"Field13"_s, {142, 3050, 5000, 284}, u"RISULTATI PROVA:"_s, u"TEST RESULTS:"_s).font.bold = true;
    Tw y = 3400;
    b.etichetta(u"Label79"_s, {kT6Etichetta, y, kT6LargEtichetta, 284}, u"CAMBIAMENTO COLORE"_s, u"COLOR CHANGE"_s);
    b.campo(u"risultato0"_s, {kT6Valore, y, kT6LargValore, 284});
    y += kT6Passo;
    b.etichetta(u"Label86"_s, {kT6Etichetta, y, kT6LargEtichetta, 284}, u"AUTOTINZIONE"_s, u"SELF-DYE"_s);
    b.campo(u"risultato1"_s, {kT6Valore, y, kT6LargValore, 284});
    // The washing temperature takes the self-staining line's place.
    b.etichetta(u"lava1"_s, {kT6Etichetta, y, kT6LargEtichetta, 284}, u"TEMPERATURA DI LAVAGGIO:"_s,
                u"WASHING TEMPERATURE:"_s)
        .visible = false;
    // y has not moved since the self-staining line, so both pairs sit at 3740. A fill must leave
    // just one pair visible: the domestic wash hides Label86 and risultato1 before it shows lava1
    // and lava2.
    b.campo(u"lava2"_s, {kT6Valore, y, kT6LargValore, 284}).visible = false;
    y += kT6Passo + 100;
    b.campo(u"Field14"_s, {142, y, 5000, 284}, u"SCARICO COLORE SU:"_s, u"STAINING ON:"_s).font.bold = true;
    // y advances before each fibre, so with the heading at 4180 wool lands on 4520, viscose on
    // 4860, silk on 5200 and acetate on 6900. Reordering the table moves the printed lines.
    for (const Test6Fibra &f : kTest6Fibre) {
        y += kT6Passo;
        b.etichetta(t6(f.etichetta), {kT6Etichetta, y, kT6LargEtichetta, 284}, t6(f.italiano), t6(f.inglese));
        b.campo(t6(f.campo), {kT6Valore, y, kT6LargValore, 284});
    }
    for (const char16_t *nascosto : {u"Label90", u"risultato9", u"Label89", u"risultato8"})
        get(t6(nascosto)).visible = false;
    y += kT6Passo + 100;
    b.campo(u"lava3"_s, {142, y, 5000, 284}, u"Durate la prova:"_s, u"During the test:"_s).visible = false;
    y += kT6Passo;
    b.etichetta(u"lava4"_s, {kT6Etichetta, y, kT6LargEtichetta, 284}, u"DETERSIVO ECE"_s, u"DETERGENT ECE"_s)
        .visible = false;
    b.spunta(u"lava5"_s, {kT6Valore, y, 284, 284}).visible = false;
    y += kT6Passo;
    b.etichetta(u"lava6"_s, {kT6Etichetta, y, kT6LargEtichetta, 284}, u"SFERE IN ACCIAIO"_s, u"STEEL BALLS"_s)
        .visible = false;
    b.spunta(u"lava7"_s, {kT6Valore, y, 284, 284}).visible = false;
    onInglese = [this] { applicaInglese(); };
}

// The block's registered texts go first, then the two that depend on the fill. For sea water and
// domestic washing m_conAutotinzione stays false, so the hidden risultato1 is left alone.
void ActSchedaProvaTEST6::applicaInglese()
{
    m_blocco.applicaInglese();
    // Only the default fibre name has an English name; any other prints
    // as typed.
    Control &ottava = get(u"Label90"_s);
    if (trimBlanks(ottava.text()) == u"VISCOSA"_s)
        ottava.setText(u"RAYONVISCOSE"_s);
    if (m_conAutotinzione)
        setText(u"risultato1"_s, m_autotinzioneSi ? u"YES"_s : u"NO"_s);
}

void ActSchedaProvaTEST6::riempi(const ValoriModulo &valori)
{
    if (valori.tab == 10)
        riempiAcquaSudore(valori);
    else
        riempiLavaggio(valori);
}

// Fills the sheet from the washing tab. Visibility starts from what the constructor set and is not
// reset here: a fibre caption hidden for an empty box stays hidden if the same object is filled
// again, so each print needs a fresh sheet.
void ActSchedaProvaTEST6::riempiLavaggio(const ValoriModulo &v)
{
    BloccoRisultati &b = m_blocco;
    const QString tipo = v.testo(u"lblTIPO"_s);
    const bool mare = tipo == u"SOL MARE"_s;
    const bool domestico = tipo == u"SOL LAV DOMESTICO"_s;
    const QString titolo = profilo().nomeTitolo;

    setText(u"risultato0"_s, v.campo(30));
    for (const Test6Casella &c : kTest6Caselle) {
        setText(t6(c.campo), v.campo(c.lavaggio));
        // The fibre's name goes, its empty value keeps the place.
        if (vuotoB(v.campo(c.lavaggio)))
            get(t6(c.etichetta)).visible = false;
    }
    // Silk and the eighth fibre get their texts whether or not they show; the tests below only
    // decide visibility. Box 67 holds the eighth fibre's name and box 66 its value.
    setText(u"risultato8"_s, v.campo(71));
    setText(u"risultato9"_s, v.campo(66));
    setText(u"Label90"_s, v.campo(67));
    if (!vuotoB(v.campo(71))) {
        get(u"Label89"_s).visible = true;
        get(u"risultato8"_s).visible = true;
    }
    if (!vuotoB(v.campo(66))) {
        get(u"Label90"_s).visible = true;
        get(u"risultato9"_s).visible = true;
    }

    if (mare) {
        setText(titolo, u"SOLIDITA' DEL COLORE ALL'ACQUA DI MARE"_s);
        b.inglese(titolo, u"COLOUR FASTNESS TO SEA WATER"_s);
    } else if (domestico) {
        setText(titolo, u"SOLIDITA' DEL COLORE AL LAVAGGIO DOMESTICO E COMMERCIALE"_s);
        b.inglese(titolo, u"COLOUR FASTNESS TO DOMESTIC AND COMMERCIAL LAUNDERING"_s);
    } else {
        // The Italian title is already the profile's, so only the English one is registered. The
        // profile has no English title because it differs by test.
        b.inglese(titolo, u"COLOUR FASTNESS TO WATER"_s);
    }

    if (mare || domestico) {
        get(u"Label86"_s).visible = false;
        get(u"risultato1"_s).visible = false;
    } else {
        // The answer is kept as a flag as well as printed, so that applicaInglese can write YES or
        // NO without reading the Italian word back.
        m_conAutotinzione = true;
        m_autotinzioneSi = v.spuntato(u"autoindu"_s);
        setText(u"risultato1"_s, m_autotinzioneSi ? u"SI"_s : u"NO"_s);
    }

    // Outside the domestic wash the instrument line is emptied but keeps its place at the top.
    setText(u"tiposol"_s, domestico ? u"STRUMENTO: ROTAWASH COLOURS FASTNESS TESTER"_s : QString());
    if (domestico) {
        b.inglese(u"tiposol"_s, u"STRUMENT: ROTAWASH COLOURS FASTNESS TESTER"_s);
        for (const char16_t *nome : {u"lava1", u"lava2", u"lava3", u"lava4", u"lava5", u"lava6", u"lava7"})
            get(t6(nome)).visible = true;
        setText(u"lava2"_s, v.campo(54) + u"°C"_s);
        // The names differ between form and sheet: the form's lava1 and lava2 are tick boxes,
        // while on the sheet those names are the temperature's caption and value. The ticks
        // therefore go to lava5 (detergent) and lava7 (steel balls).
        get<CheckBox>(u"lava5"_s).checked = v.spuntato(u"lava1"_s);
        get<CheckBox>(u"lava7"_s).checked = v.spuntato(u"lava2"_s);
    }

    // The water test's form puts wool on the silk line: so does the sheet.
    if (v.lanaSuRigaSeta) {
        get(u"Label80"_s).rect.top = get(u"Label89"_s).rect.top;
        get(u"risultato2"_s).rect.top = get(u"risultato8"_s).rect.top;
    }
}

// Fills the sheet from the water and perspiration tab. The title prints as the form gives it, and
// the copy without trailing blanks serves only to find its English text. A title absent from the
// table gets no English one registered here.
void ActSchedaProvaTEST6::riempiAcquaSudore(const ValoriModulo &v)
{
    BloccoRisultati &b = m_blocco;
    const QString titolo = profilo().nomeTitolo;
    const QString tipo = v.testo(u"lblTIPO"_s);
    setText(titolo, tipo);
    const QString chiave = test6SenzaBlankFinali(tipo);
    for (const Test6Titolo &t : kTest6TitoliAcquaSudore) {
        if (chiave == t6(t.italiano))
            b.inglese(titolo, t6(t.inglese));
    }

    setText(u"tiposol"_s, QString());
    setText(u"risultato0"_s, v.campo(55));
    // Each title of this tab keeps the self-staining line, so the flag is set without a condition.
    m_conAutotinzione = true;
    m_autotinzioneSi = v.spuntato(u"chkautoindu"_s);
    setText(u"risultato1"_s, m_autotinzioneSi ? u"SI"_s : u"NO"_s);
    // As on the washing tab, an empty box hides the fibre's caption while the lines below stay
    // where they are.
    for (const Test6Casella &c : kTest6Caselle) {
        setText(t6(c.campo), v.campo(c.acquaSudore));
        if (vuotoB(v.campo(c.acquaSudore)))
            get(t6(c.etichetta)).visible = false;
    }
    setText(u"risultato8"_s, v.campo(56));
    setText(u"Label90"_s, v.campo(63));
    setText(u"risultato9"_s, v.campo(64));
    if (!vuotoB(v.campo(56))) {
        get(u"Label89"_s).visible = true;
        get(u"risultato8"_s).visible = true;
    }
    if (!vuotoB(v.campo(63))) {
        get(u"Label90"_s).visible = true;
        get(u"risultato9"_s).visible = true;
    }
}

} // namespace tz::lab
