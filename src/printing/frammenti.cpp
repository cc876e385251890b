#include "frammenti.h"

#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

using namespace Qt::Literals::StringLiterals;

namespace tz::stampe {

// Named, so that the helpers keep to this file in a unity build.
namespace frammenti {
namespace {

Frammento statoDaOpzione(int opzione, const Frammento &precedente)
{
    switch (opzione) {
    case 0: return Frammento(u" "_s);
    case 1: return Frammento(u" AND (KQ01_STATO = 'A') "_s);
    case 3: return Frammento(u" AND (KQ01_STATO = 'C') "_s);
    case 4: return Frammento(u" AND ((KQ01_STATO = 'A') OR (KQ01_STATO = 'C')) "_s);
    case 2: return Frammento(u" AND (KQ01_STATO = 'S') "_s);
    default: return precedente; // no option chosen: as the previous run left it
    }
}

QString colonnaLingua(int opzione)
{
    switch (opzione) {
    case 0:
    case 1: return u" , KQ08_DESC_DIF as DescDifetto "_s;
    case 2: return u" , KQ08_DD_I as DescDifetto "_s;
    case 3: return u" , KQ08_DD_F as DescDifetto "_s;
    case 4: return u" , KQ08_T as DescDifetto "_s;
    case 5: return u" , KQ08_S as DescDifetto "_s;
    default: return {};
    }
}

} // namespace
} // namespace frammenti

void intervalloPackingList(SelezioneStampa &sel)
{
    if (numeroDi(sel, 106) == 0)
        sel.setCampo(106, sel.campo(94));
}

QString costruisciFiltri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &dialect)
{
    return costruisciFiltri(sel, imp, dialect, Profilo::Completo);
}

QString costruisciFiltri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &dialect, Profilo profilo)
{
    const bool completo = profilo == Profilo::Completo;
    if (completo)
        intervalloPackingList(sel);

    // Everything that can refuse the run first, so that a refused run
    // leaves the fragments of the previous one.
    QString errore;
    const auto da = dataCampo(sel, 4, u"Da Data"_s, &errore);
    if (!da)
        return errore;
    const auto a = dataCampo(sel, 5, u"A Data"_s, &errore);
    if (!a)
        return errore;
    if (sel.multiDispo && sel.lstDispo.isEmpty())
        return u"L'elenco \"Selezione disposizioni\" è vuoto: aggiungere almeno una disposizione "
               "oppure chiudere l'elenco con il pulsante \"-\"."_s;

    FiltriCondivisi f = sel.filtri;

    // FiltroDate: the work order's date and, on the full form, its VAT section.
    f.FiltroDate = eTraDate(u"KQ01_DATA"_s, *da, *a);
    if (completo)
        f.FiltroDate += sezioneIva(sel);

    // FiltroPezze: piece range, customer piece range, closed pieces, box.
    f.FiltroPezze = Frammento();
    if (completo && sel.frameQvd) {
        // The customer piece numbers compare as the texts of their values,
        // each as the number it is however it was stored (numeropezzacliente.h):
        // one an importer kept with blanks after it sorts past the number
        // itself and fell out of the range that ends with it.
        f.FiltroPezze += Frammento(u" AND (KQ02_NUM_PEZZA BETWEEN ? AND ?) "_s,
                                   {numeroCampo(sel, 21), numeroCampo(sel, 22)});
        f.FiltroPezze += Frammento(u" AND (TRIM(KQ02_NUMPEZCLI) BETWEEN ? AND ?) "_s,
                                   {testoNumericoCampo(sel, 93), testoNumericoCampo(sel, 92)});
    } else {
        const bool generale = imp.zerirad(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
        f.FiltroPezze += Frammento(u" AND (%1 BETWEEN ? AND ?) "_s.arg(generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s),
                                   {numeroCampo(sel, 21), numeroCampo(sel, 22)});
    }
    if (!sel.spuntata(u"chkNonStamp"_s))
        f.FiltroPezze += u" AND (KQ02_SOSP = 'S' OR KQ02_COD_PROG >= 9000) "_s;
    // The box as typed: one stored with blanks typed after it is the same
    // box, in either case of letters, as the label press counts its pieces
    // (the column has no index to lose).
    if (campoPieno(sel, 76))
        f.FiltroPezze += Frammento(u" AND (LOWER(RTRIM(KQ02_CASSA)) = LOWER(?)) "_s, {testoCampo(sel, 76)});

    // FiltroDispo: state, article, packing list, delivery note, design,
    // colour, supplier, printed or plain, explicit work orders.
    f.statoDispo = frammenti::statoDaOpzione(sel.opzione(u"optStatoDispo"_s), sel.filtri.statoDispo);
    f.FiltroDispo = f.statoDispo;
    const Confronto confronto = confrontoArticolo(sel, profilo);
    aggiungiConfronto(f.FiltroDispo, dialect, u"KQ01_ARTICOLO"_s, sel.campo(18), confronto);
    if (campoPieno(sel, 81))
        f.FiltroDispo += Frammento(u" AND ("_s) + DispoDelPL(sel.campo(81), sel.campo(82)) + u") "_s;
    if (campoPieno(sel, 84))
        f.FiltroDispo += Frammento(u" AND ("_s) + DispoDellaBolla(sel.campo(84), sel.campo(83), dialect) + u") "_s;
    aggiungiConfronto(f.FiltroDispo, dialect, u"KQ01_DISEGNO"_s, sel.campo(17), confronto);
    aggiungiConfronto(f.FiltroDispo, dialect, u"KQ01_COLORE"_s, sel.campo(20), confronto);
    f.FiltroDispo += seUguale(sel, 77, u"KQ01_FORNITORE"_s);
    if (completo) {
        const int disegno = sel.opzione(u"optDisegno"_s);
        if (disegno == 1)
            f.FiltroDispo += u" AND (LTRIM(COALESCE(KQ01_DISEGNO, '')) <> '') "_s;
        else if (disegno == 2)
            f.FiltroDispo += u" AND (LTRIM(COALESCE(KQ01_DISEGNO, '')) = '') "_s;
    }
    if (sel.multiDispo) {
        // Each work order also as stored with a blank after its code; but
        // of a code kept under both spellings, two work orders, the one the
        // entry spells (an entry taken from a row keeps its blank).
        Frammento elenco(u" AND ("_s);
        for (qsizetype i = 0; i < sel.lstDispo.size(); ++i) {
            const QString &voce = sel.lstDispo.at(i);
            elenco += Frammento(i ? u" OR "_s : QString());
            elenco += Frammento(u"(KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s, codiceComeSalvato(voce));
            elenco += Frammento(condizioneSpellingDellaDispo(u"KQ01_COD_NUMERO_KQ02"_s) + u')',
                                parametriSpellingDellaDispo(voce));
        }
        elenco += u") "_s;
        f.FiltroDispo += elenco;
    }

    // ColonnaDescDifetto: the language chosen; with none, the full form
    // keeps the previous run's column and the reduced one names none.
    const int lingua = sel.opzione(u"optLingua"_s);
    if (lingua >= 0 || !completo)
        f.ColonnaDescDifetto = frammenti::colonnaLingua(lingua);

    sel.filtri = f;
    return {};
}

Frammento DispoDelPL(const QString &numero, const QString &anno)
{
    // The work orders with pieces on the packing list, as a subquery: a list
    // that does not exist or holds no pieces selects no work order. A piece
    // may carry its work order's code with the blank after it the order
    // lacks, or the other way round: both spellings of the pieces' codes,
    // but of a work order kept under both, the one a piece's code names.
    // The list's number likewise as typed and with the blank after it an
    // importer leaves ("7 " is list 7), as the reprint finds the list.
    const Frammento lista = listaDelNumero(numero.trimmed());
    return Frammento(u"KQ01_COD_NUMERO_KQ02 IN ("_s
                         + codiciDellaLoroGrafiaDa(u"KQ02_COD_NUMERO_KQ01"_s,
                                                   u"FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 IN (SELECT "
                                                   "KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE "_s
                                                       + lista.sql + u" AND KQ04_ANNO = ?)"_s,
                                                   u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s)
                         + u')',
                     lista.params + Params{DbValue(testoNumerico(anno))});
}

Frammento DispoDellaBolla(const QString &numero, const QString &anno, const Dialect &d)
{
    // The note's number and year as numbers, as every delivery-note read
    // compares them: "050" typed, or kept, is note 50. A list on no note
    // (note 0, and year 0 once its note was deleted) is on no note asked.
    // The pieces' codes in both spellings, as for the packing list, each
    // of a work order kept under both in the spelling it names.
    const Params bolla{DbValue(regional::readTypedNumber(numero.trimmed()).value_or(0)),
                       DbValue(regional::readTypedNumber(anno.trimmed()).value_or(0))};
    return Frammento(
        u"KQ01_COD_NUMERO_KQ02 IN ("_s
            + codiciDellaLoroGrafiaDa(
                u"KQ02_COD_NUMERO_KQ01"_s,
                u"FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 IN (SELECT "
                "KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE %1 = ? AND %2 = ? AND %3)"_s.arg(
                    testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s), listaSuBolla(d)),
                u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s)
            + u')',
        bolla);
}

QueryStampa FiltroScatole(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QueryStampa q;
    // The customer range of the boxes compares the fields as typed, as text.
    q.query = Frammento(u"SELECT * FROM KQ35_SCATOLE WHERE KQ35_CLIENTE >= ? AND KQ35_CLIENTE <= ? "_s,
                        {sel.campo(0), sel.campo(1)});
    const Confronto c = confrontoArticolo(sel, ctx.profilo);
    aggiungiConfronto(q.query, ctx.dialect, u"KQ35_ARTICOLO"_s, sel.campo(18), c);
    aggiungiConfronto(q.query, ctx.dialect, u"KQ35_DISEGNO"_s, sel.campo(17), c);
    aggiungiConfronto(q.query, ctx.dialect, u"KQ35_COLORE"_s, sel.campo(20), c);
    q.query += u"ORDER BY KQ35_CLIENTE NULLS FIRST, KQ35_ARTICOLO NULLS FIRST, KQ35_DISEGNO NULLS FIRST, "
               "KQ35_COLORE NULLS FIRST"_s;
    return q;
}

} // namespace tz::stampe
