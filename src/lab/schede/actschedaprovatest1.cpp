/*
 * Lays out a colour fastness sheet that serves two tests, perspiration and dry cleaning. The
 * constructor places the captions of both, with the dry-cleaning ones hidden, and riempi chooses
 * between them from the TIPOSUD value. It keeps that choice in m_secco and m_soluzione, which the
 * onInglese callback reads, so riempi has to run before the English captions are set.
 */
#include "actschedaprovatest1.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

// Goes to the base class before the constructor body runs, which is why the body can already use
// profilo() and dettaglio().
ProfiloScheda profiloTest1()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST1"_s;
    p.titolo = u"SOLIDITA’ DEL COLORE AL SUDORE"_s;
    p.topTitolo = 1843;
    p.topNorma = 2126;
    p.topNote = 11339;
    p.altezzaNote = 1630;
    p.altezzaDettaglio = 13335;
    p.altezzaPiede = 915;
    return p;
}

} // namespace

ActSchedaProvaTEST1::ActSchedaProvaTEST1() : SchedaProva(profiloTest1())
{
    rpt::Section &d = dettaglio();
    get(profilo().nomeTitolo).rect.height = 283;
    const Colonne c;

    // The solution line, or in its place the instrument and the solvent.
    etichetta(d, u"secco1"_s, {142, 2693, 2834, 283}, u"Strumento: "_s).visible = false;
    campo(d, u"secco2"_s, {3402, 2693, 2551, 283}, u"LINITEST – Heraeus"_s).visible = false;
    intestazione(d, u"tiposol"_s, {142, 3118, 3118, 284}, u"SOLUZIONE ACIDA"_s);
    // Shares its position with tiposol (142, 3118), so only one of the two may be visible at a
    // time.
    etichetta(d, u"secco3"_s, {142, 3118, 2834, 284}, u"Solvente utilizzato: "_s).visible = false;
    campo(d, u"secco4"_s, {3402, 3118, 2409, 284}, u"PERCLOROETILENE "_s).visible = false;

    intestazione(d, u"Field13"_s, {142, 3685, 3118, 284}, u"RISULTATI PROVA:"_s);
    // The names risultato0 to risultato6 are built again by number in riempi; a row added or
    // renamed here needs its loop changed too.
    riga(d, c, u"Label79"_s, u"risultato0"_s, 4110, 284, u"Degradazione del colore:"_s);
    intestazione(d, u"Field14"_s, {142, 4677, 3118, 284}, u"SCARICO SU:"_s);
    riga(d, c, u"Label80"_s, u"risultato1"_s, 5102, 284, u"LANA"_s);
    riga(d, c, u"Label81"_s, u"risultato2"_s, 5528, 284, u"ACRILICO"_s);
    riga(d, c, u"Label82"_s, u"risultato3"_s, 5953, 284, u"POLIESTERE"_s);
    riga(d, c, u"Label83"_s, u"risultato4"_s, 6378, 284, u"POLIAMMIDE"_s);
    riga(d, c, u"Label84"_s, u"risultato5"_s, 6803, 284, u"COTONE"_s);
    riga(d, c, u"Label85"_s, u"risultato6"_s, 7228, 284, u"ACETATO"_s);

    // Only stored here: m_secco and m_soluzione are read when it is called, not at construction.
    onInglese = [this] {
        // A dry-cleaning sheet keeps a dry-cleaning title in English too:
        // the perspiration title would name another test.
        setText(profilo().nomeTitolo,
                m_secco ? u"COLOR FASTNESS TO DRY CLEANING"_s : u"COLOR FASTNESS TO PERSPIRATION"_s);
        // Tests the stored Italian text, not the caption on the sheet, so calling it twice gives
        // the same result. For dry cleaning the box is hidden and this text is not seen.
        setText(u"tiposol"_s,
                m_soluzione == u"SOLUZIONE ACIDA"_s ? u"ACID SOLUTION"_s : u"ALCALINE SOLUTION"_s);
        scriviTesti(*this, {
            {"secco1", u"Instrument:"_s},
            {"secco3", u"Solvent used:"_s},
            {"Field13", u"TEST RESULTS"_s},
            {"Label79", u"color degradation:"_s},
            {"Field14", u"DRAIN ON:"_s},
            {"Label80", u"WOOL"_s},
            {"Label81", u"ACRYLIC"_s},
            {"Label82", u"POLYESTER"_s},
            {"Label83", u"NYLON"_s},
            {"Label84", u"COTTON"_s},
            {"Label85", u"ACETATE"_s},
        });
    };
}

void ActSchedaProvaTEST1::riempi(const ValoriModulo &valori)
{
    for (int i = 0; i <= 6; ++i)
        setText(u"risultato"_s + QString::number(i), valori.campo(i));
    m_soluzione = valori.testo(u"TIPOSUD"_s);
    // An exact match: any other value of TIPOSUD leaves the perspiration layout as constructed.
    m_secco = m_soluzione == u"LAVAGGIO SECCO"_s;
    if (m_secco) {
        get(u"tiposol"_s).visible = false;
        mostra(*this, {"secco1", "secco2", "secco3", "secco4"}, true);
        setText(profilo().nomeTitolo, u"SOLIDITA' DEL COLORE AL LAVAGGIO A SECCO"_s);
    }
    // Replaces the constructor's acid caption with the value received, so an empty TIPOSUD leaves
    // the box blank.
    setText(u"tiposol"_s, m_soluzione);
}

} // namespace tz::lab
