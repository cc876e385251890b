// The numeric filter fields of both print forms: a field the chosen print
// reads that holds letters stops the run with its caption, a blank one is
// no filter, a typed number of any form passes and reads as typed; fields
// of another options page, and those a form compares as text, are left to
// their prints; a year box takes digits only.
#include "printing/campistampa.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tz::stampe;

namespace {

QString rifiuto(const char *caption)
{
    return u"Il valore del campo \"%1\" non è un numero valido"_s.arg(QString::fromUtf8(caption));
}

SelezioneStampa selezione(const char *codice, bool qvd = false)
{
    SelezioneStampa s;
    s.voce = QString::fromUtf8(codice) + u" - stampa "_s;
    s.frameQvd = qvd;
    return s;
}

TEST(CampiNumerici, ICampiLettiDallaStampaRifiutanoCioCheNonENumero)
{
    const struct Campo {
        int indice;
        const char *codice;
        Profilo profilo;
        const char *caption;
        bool qvd = false;
    } campi[] = {
        {0, "DISPO", Profilo::Completo, "Da Cliente"},
        {1, "DIFE2", Profilo::Ridotto, "A Cliente"},
        {21, "GIACL", Profilo::Completo, "Da Pezza Numero"},
        {22, "DISPO", Profilo::Ridotto, "A Pezza Numero"},
        {107, "DISPO", Profilo::Completo, "Sez.Iva"},
        {84, "DIFE1", Profilo::Ridotto, "Dispo in DDT"},
        {93, "DIFE1", Profilo::Completo, "Da Pezza Remaldi", true},
        {92, "DISPO", Profilo::Completo, "A Pezza Remaldi", true},
        {29, "RDF01", Profilo::Completo, "Scelta"},
        {23, "DIFE1", Profilo::Completo, "Da PL n."},
        {24, "DIFE1", Profilo::Ridotto, "a numero"},
        {26, "LST2A", Profilo::Completo, "Scelta"},
        {35, "GIACL", Profilo::Completo, "Franchigia gg"},
        {15, "GIARE", Profilo::Completo, "Scelta"},
        {42, "DETFA", Profilo::Completo, "Test"},
        {43, "DETFA", Profilo::Ridotto, "Imballaggio"},
        {36, "DETFA", Profilo::Completo, "Fattura n."},
        {41, "DDTDT", Profilo::Completo, "Bolla n."},
        {94, "SCLAV", Profilo::Completo, "PL da"},
        // A blank upper number is the lower one: letters must not pass as blank.
        {106, "SCLAV", Profilo::Completo, "a"},
        {98, "SPELO", Profilo::Completo, "Movimento carico"},
        // The warehouse registers number their pages from it.
        {65, "MOMAC", Profilo::Completo, "Da pag."},
        {65, "MOMAS", Profilo::Ridotto, "Da pag."},
    };
    const struct Valore {
        const char *testo;
        bool numero;
    } valori[] = {
        {"abc", false}, {"12a", false}, {"a12", false}, {"1e3", false}, {"1,2,3", false}, {"-", false},
        {"", true},     {"   ", true},  {"-3", true},   {"1,5", true},  {"000123", true}, {" 42 ", true},
    };
    for (const Campo &c : campi) {
        for (const Valore &v : valori) {
            SCOPED_TRACE("campo " + std::to_string(c.indice) + " " + c.codice + " \"" + v.testo + "\"");
            SelezioneStampa sel = selezione(c.codice, c.qvd);
            sel.setCampo(c.indice, QString::fromUtf8(v.testo));
            EXPECT_EQ(erroreNumeri(sel, c.profilo), v.numero ? QString() : rifiuto(c.caption));
        }
    }
}

// Every year box of both forms takes a year and nothing else: digits only,
// from 1 to 9999; letters, a comma or a sign stop the run naming the box.
TEST(CampiNumerici, GliAnniVoglionoSoloCifre)
{
    const struct Campo {
        int indice;
        const char *codice;
        Profilo profilo;
        const char *caption;
    } campi[] = {
        // The years of the work orders on a packing list or a delivery note,
        // read whichever print is chosen.
        {82, "DISPO", Profilo::Completo, "Dispo in PL (anno)"},
        {82, "DIFEM", Profilo::Ridotto, "Dispo in PL (anno)"},
        {83, "GIACL", Profilo::Completo, "Dispo in DDT (anno)"},
        {83, "DIFE1", Profilo::Ridotto, "Dispo in DDT (anno)"},
        {97, "DIFEM", Profilo::Completo, "anno PL"},
        {37, "DETFA", Profilo::Ridotto, "Anno"},
        {40, "DDTDT", Profilo::Completo, "Anno"},
        {69, "PLRIE", Profilo::Completo, "Anno"},
        {64, "MOMA", Profilo::Completo, "Anno"},
        {87, "EVAPL", Profilo::Ridotto, "Anno"},
        {87, "EVAPL", Profilo::Completo, "Anno"},
        {88, "MATCO", Profilo::Completo, "Anno"},
        {101, "SPELO", Profilo::Completo, "anno"},
    };
    const struct Valore {
        const char *testo;
        bool anno;
    } valori[] = {
        {"2x", false}, {"x26", false}, {"2 6", false}, {"2,5", false}, {"-3", false}, {"0", false},
        {"10000", false}, {"", true}, {"  ", true}, {"26", true}, {" 2026 ", true}, {"07", true},
    };
    for (const Campo &c : campi) {
        for (const Valore &v : valori) {
            SCOPED_TRACE("campo " + std::to_string(c.indice) + " " + c.codice + " \"" + v.testo + "\"");
            SelezioneStampa sel = selezione(c.codice);
            sel.setCampo(c.indice, QString::fromUtf8(v.testo));
            EXPECT_EQ(erroreNumeri(sel, c.profilo),
                      v.anno ? QString()
                             : u"Il campo \"%1\" vuole un anno da 1 a 9999, solo cifre"_s.arg(
                                   QString::fromUtf8(c.caption)));
        }
    }
}

TEST(CampiNumerici, ICampiCheLaStampaNonLeggeComeNumeroRestanoAlleStampe)
{
    const struct Caso {
        const char *nome;
        int indice;
        const char *codice;
        Profilo profilo;
        bool qvd = false;
    } casi[] = {
        {"a field of another page", 36, "DISPO", Profilo::Completo},
        {"packing lists of the page hidden by frmQVD", 23, "DIFE1", Profilo::Completo, true},
        {"frmQVD not shown", 93, "DIFE1", Profilo::Completo},
        {"no VAT section on the reduced form", 107, "DISPO", Profilo::Ridotto},
        {"no packing-list year on the reduced form", 97, "DIFEM", Profilo::Ridotto},
        {"the packing-list year of a print of another page", 97, "DISPO", Profilo::Completo},
        {"a text field", 2, "DISPO", Profilo::Completo},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SelezioneStampa sel = selezione(c.codice, c.qvd);
        sel.setCampo(c.indice, u"abc"_s);
        EXPECT_EQ(erroreNumeri(sel, c.profilo), QString());
    }
}

TEST(CampiNumerici, IlPrimoCampoCheNonLeggeENominato)
{
    SelezioneStampa sel = selezione("DETFA");
    sel.setCampo(37, u"duemila"_s);
    sel.setCampo(1, u"ultimo"_s);
    EXPECT_EQ(erroreNumeri(sel, Profilo::Completo), rifiuto("A Cliente"));
    sel.setCampo(1, u"9999999"_s);
    EXPECT_EQ(erroreNumeri(sel, Profilo::Completo), u"Il campo \"Anno\" vuole un anno da 1 a 9999, solo cifre"_s);
}

TEST(CampiNumerici, UnNumeroCheIlControlloAccettaSiLeggeComeDigitato)
{
    const struct {
        const char *testo;
        double numero;
        const char *comeTesto;
    } casi[] = {
        {"000123", 123, "123"}, {" 42 ", 42, "42"},       {"1,5", 1.5, "1.5"},     {"2.5", 2.5, "2.5"},
        {"1.234,5", 1234.5, "1234.5"}, {"-3", -3, "-3"}, {"", 0, "0"},
        // Only a field nobody checks can hold these: read by the leading digits.
        {"12ab", 12, "12"},     {"abc", 0, "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        SelezioneStampa sel;
        sel.setCampo(5, QString::fromUtf8(c.testo));
        EXPECT_DOUBLE_EQ(numeroDi(sel, 5), c.numero);
        EXPECT_EQ(testoNumericoCampo(sel, 5), QString::fromUtf8(c.comeTesto));
    }
}

} // namespace
