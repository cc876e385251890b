/*
 * Picks the question that ends a piece and turns the clicked button into a result code, keeping no
 * state between calls. The question and its reading walk the same branches over the same input, so
 * a caption moved in one needs its index moved in the other, and both calls must get equal input.
 * When the reading asks for a cause, the second question follows and its button index selects the
 * stored code.
 */
#include "causafine.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kConfermaFine = u"Confermi la fine della pezza?"_s;
const QString kConfermaSospesa = u"PEZZA SOSPESA: Confermi la fine della pezza?"_s;

bool profiloCampioni(const QString &psp)
{
    return psp == u"Quzo"_s || psp == u"Quzp"_s;
}

} // namespace

bool progressivoSospeso(Amount progressivo)
{
    // 8000 is the first progressive of the unworked returns, yet at the end of
    // the piece it is asked as a suspended one: the operator may still make it
    // definitive, as the stations have always let him.
    return progressivo >= Amount(7000) && progressivo <= Amount(8000);
}

std::optional<DomandaCausaFine> domandaCausaFine(const InputCausaFine &in)
{
    if (in.stato == StatoPezza::Nuovo) {
        // Only a new piece skips the question; a stored one is asked even with the copy flag set.
        if (in.copiando)
            return std::nullopt;
        if (in.remaldi)
            return DomandaCausaFine{true, kConfermaFine, {u"SI"_s, u"NO"_s, u"SCARTO"_s, u"SOSPENDI"_s, u"SCARICO"_s}};
        // Any text but exactly "NO", empty included, offers the scrap button, so the sample
        // profiles get their own question only under "NO".
        if (in.scarto != u"NO"_s)
            return DomandaCausaFine{true, kConfermaFine, {u"SI"_s, u"NO"_s, u"SCARTO"_s, u"SOSPENDI"_s, {}}};
        if (profiloCampioni(in.profiloNorma))
            return DomandaCausaFine{true, kConfermaFine, {u"SI"_s, u"NO"_s, u"CAMPIONE"_s, u"SCARTO"_s, {}}};
        return DomandaCausaFine{false, kConfermaFine, {u"SI"_s, u"NO"_s, {}}};
    }
    const bool sospesa = progressivoSospeso(in.progressivo);
    if (sospesa && in.remaldi)
        return DomandaCausaFine{true, kConfermaSospesa,
                                {u"SI (ANCORA SOSPESA)"_s, u"NO"_s, u"DEFINITIVA"_s, u"SCARICO"_s, {}}};
    if (sospesa)
        return DomandaCausaFine{false, kConfermaSospesa, {u"SI (ANCORA SOSPESA)"_s, u"NO"_s, u"DEFINITIVA"_s}};
    if (in.progressivo > Amount(8000))
        return DomandaCausaFine{false, kConfermaFine, {u"SI"_s, u"NO"_s, {}}};
    // Only progressives below 7000 get this far.
    if (in.remaldi)
        return DomandaCausaFine{true, kConfermaFine, {u"SI"_s, u"NO"_s, u"SOSPENDI"_s, u"SCARICO"_s, {}}};
    return DomandaCausaFine{false, kConfermaFine,
                            {u"COMPLETATA (inverte dif.)"_s, u"NO"_s, u"SOSPENDI (non inverte difetti)"_s}};
}

SceltaCausaFine sceltaCausaFine(const InputCausaFine &in, int risposta)
{
    SceltaCausaFine s;
    if (in.stato == StatoPezza::Nuovo) {
        if (in.copiando) {
            s.codice = 0;
            return s;
        }
        if (risposta < 0 || risposta > 4) {
            s.codice = 1;
            return s;
        }
        if (in.remaldi) {
            // Buttons 0 to 3 are already the codes; the fifth, "SCARICO", finishes the piece as 0
            // and asks the cause.
            s.codice = risposta == 4 ? 0 : risposta;
            s.chiediCausa = risposta == 4;
        } else if (in.scarto != u"NO"_s) {
            s.codice = risposta <= 3 ? risposta : 1;
        } else if (profiloCampioni(in.profiloNorma)) {
            // "CAMPIONE" and "SCARTO" both finish with code 0 here, told apart by the mark alone:
            // button 3 gives 0 with "SCA", not the scrap code 2.
            s.codice = risposta <= 1 ? risposta : (risposta <= 3 ? 0 : 1);
            if (risposta == 2)
                s.campione = u"CAMP"_s;
            else if (risposta == 3)
                s.campione = u"SCA"_s;
        } else {
            s.codice = risposta <= 1 ? risposta : 1;
        }
        return s;
    }
    const bool sospesa = progressivoSospeso(in.progressivo);
    // Cancel unless a button means something for this progressive: answer 2 at 8500 stays 1.
    int codice = 1;
    if (risposta == 0)
        codice = 0;
    else if (risposta == 2 && (sospesa || in.progressivo < Amount(8000)))
        codice = 2;
    else if (risposta == 3 && in.remaldi && (sospesa || in.progressivo < Amount(8000))) {
        // "SCARICO": definitive for a suspended piece, a plain end otherwise.
        codice = sospesa ? 2 : 0;
        s.chiediCausa = true;
    }
    // Up to here 2 only stands for the third button's choice, not for scrap: progressive 7500
    // turns it into 5, 1200 into 7.
    if (codice == 2)
        codice = sospesa ? 5 : 7;
    s.codice = codice;
    return s;
}

DomandaCausaFine domandaCausale()
{
    return DomandaCausaFine{true, u"Seleziona la causale"_s,
                            {u"Nessuna"_s, u"Lavorazioni interne"_s, u"Campioni e referenze"_s, u"Testane"_s,
                             u"Test di laboratorio"_s}};
}

QString codiceCausale(int causa)
{
    // "Nessuna" is stored as empty text over any cause stored before, never as Null.
    static const QString codici[] = {u""_s, u"LI"_s, u"JQC"_s, u"JQN"_s, u"JQT"_s};
    // An index outside the table, such as -1 for a closed dialog, counts as "Nessuna".
    return causa >= 0 && causa <= 4 ? codici[causa] : codici[0];
}

} // namespace tz
