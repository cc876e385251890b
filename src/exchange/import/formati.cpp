/*
 * Builds two fixed-width import profiles and answers lookups on the form's option table. A profile
 * is plain data (name, shape, field list, flags) plus lambdas, stored here and called later with a
 * line already read. Those lambdas reach the line in two ways: by field name, which must match a
 * name in the field list, or by start and width, which repeat the numbers in that list. Moving or
 * renaming a field therefore means changing both places.
 */
#include "exchange/import/formati.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "exchange/import/registro.h"

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {




} // namespace

FormatoImportazione formatoTipo1()
{
    FormatoImportazione f;
    f.nome = u"TIPO1"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"disposizione"_s;
    f.tracciato.piuLungaDi = -1; // no minimum length: a blank line has no metres
    // Fields given a KQ01 column go to that column; those without one are read for the lambdas
    // below, which join or convert them. The order, for example, is two separate fields here and
    // becomes one column in colonneDispo.
    f.tracciato.campi = {
        records::campoTesto(u"bagno"_s, 5, 6, u"KQ01_BAGNO"_s),
        records::campoTesto(u"finissaggio"_s, 19, 15, u"KQ01_FINISSAG"_s),
        records::campoTesto(u"disegno"_s, 24, 4, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 28, 5, u"KQ01_COLORE"_s),
        records::campoNumero(u"metri"_s, 48, 7, Lettura::Val, 100),
        records::campoTesto(u"numero bolla"_s, 59, 6, u"KQ01_BOLLAN"_s),
        records::campoData(u"data bolla"_s, 65, 6, Lettura::DataGgMmAa, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"ordine"_s, 71, 6),
        records::campoTesto(u"ordine, seconda parte"_s, 79, 2),
        records::campoTesto(u"altezza minima"_s, 89, 3, u"KQ01_ALTEZZA"_s),
        records::campoTesto(u"altezza massima"_s, 92, 3),
        records::campoNumero(u"peso minimo"_s, 95, 3, Lettura::Valuta),
        records::campoNumero(u"peso massimo"_s, 98, 3, Lettura::Valuta),
        records::campoTesto(u"articolo"_s, 104, 25, u"KQ01_ARTICOLO"_s, Rifila::Entrambi),
        records::campoTesto(u"fornitore"_s, 129, 25, u"KQ01_FORNITORE"_s),
        records::campoData(u"data consegna"_s, 154, 8, Lettura::DataAaaaMmGg, u"KQ01_CONSEGNA"_s),
    };
    // Must be the name of a field in the list above.
    f.campoMetri = u"metri"_s;
    f.saltaMetriNonPositivi = true;
    // The five parts of the composition, one blank between each two, as a
    // field of exactly 20 characters: the work order and the article keep
    // the same 20 the customer's other documents print.
    auto composizione = [](const Letto &l) {
        QStringList parti;
        // The parts start at 162, 168, 174, 180 and 186, so the composition ends at position 191.
        for (int k = 0; k < 5; ++k)
            parti.append(l.posizioni(162 + 6 * k, 6));
        return CampoFisso(parti.join(u' '), 20);
    };
    // The helper is captured by value because this lambda is kept in the profile and runs after
    // formatoTipo1 has returned, when a reference to the local would dangle.
    f.colonneDispo = [composizione](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_COMPOSIZ"_s, composizione(l));
        for (const QString &data : {u"KQ01_BOLLAD"_s, u"KQ01_CONSEGNA"_s})
            dataVuotaComeNulla(v, data);
        // The customer's order as its two parts stand, one right after the
        // other: the blanks that pad the first part are the order's own
        // ("ORD1  AB"), and trimmed away they would make another order
        // ("ORD1AB"). Only the blanks around the whole are left out.
        setRecordValue(v, u"KQ01_ORDINE"_s, (l.posizioni(71, 6) + l.posizioni(79, 2)).trimmed());
        // Both halves are taken by position, so the blanks inside each three-character part stay:
        // " 90" and "150" give " 90/150".
        setRecordValue(v, u"KQ01_ALTMINMAX"_s, l.posizioni(89, 3) + u"/"_s + l.posizioni(92, 3));
        setRecordValue(v, u"KQ01_PESMINMAX"_s, l.posizioni(95, 3) + u"/"_s + l.posizioni(98, 3));
        const Amount minimo = l.numero(u"peso minimo"), massimo = l.numero(u"peso massimo");
        setRecordValue(v, u"KQ01_PESO_B"_s, NullInTesto(DbValue(minimo)));
        // The mean of the two weights: 120 and 130 give 250 / 2 = 125. If the division yields no
        // value, zero is written.
        setRecordValue(v, u"KQ01_GRAMMI"_s, (minimo + massimo).dividedBy(Amount(2)).value_or(Amount()));
    };
    f.descrizioneLog = [](const Letto &l) { return l.posizioni(104, 25); };
    f.articolo = [composizione](const Letto &l) {
        Articolo a;
        // One code for the row written and for the look-up that finds it again.
        a.codice = l.campo(u"articolo");
        // The width comes from the minimum width alone. The article field is 25 characters wide,
        // so the cut at 35 does not shorten the description. The composition is the same text the
        // work order gets.
        a.colonne = {{u"KQ13_ALTTOT"_s, l.posizioni(89, 3)},
                     {u"KQ13_BAGNO"_s, l.posizioni(5, 6)},
                     {u"KQ13_DESCRIZIONE"_s, a.codice.left(35).trimmed()},
                     {u"KQ13_DISEGNO"_s, l.posizioni(24, 4)},
                     {u"KQ13_VARIANTE"_s, l.posizioni(28, 5)},
                     {u"KQ13_COMPOS"_s, composizione(l)}};
        return a;
    };
    f.chiusura = Chiusura::Nessuna;
    return f;
}

FormatoImportazione formatoFtp()
{
    FormatoImportazione f;
    f.nome = u"FTP"_s;
    f.forma = Forma::UnaPerFile;
    f.colonneDaUltima = true;
    f.tracciato.nome = u"pezza"_s;
    f.tracciato.piuLungaDi = -1; // every line is a piece, an empty one too
    // The raw piece number and the work-order line have no column of their own: numeroPezzaCliente
    // below reads them by position.
    f.tracciato.campi = {
        records::campoTesto(u"pezza greggia"_s, 2, 9),
        records::campoTesto(u"ordine"_s, 11, 12, u"KQ01_ORDINE"_s),
        records::campoTesto(u"fornitore"_s, 24, 6, u"KQ01_FORNITORE"_s),
        records::campoTesto(u"riga disposizione"_s, 37, 5),
        records::campoNumero(u"metri"_s, 42, 7, Lettura::Val, 100),
        records::campoTesto(u"descrizione articolo"_s, 49, 12, {}, Rifila::Entrambi),
        records::campoTesto(u"articolo"_s, 61, 6, u"KQ01_ARTICOLO"_s, Rifila::Entrambi),
        records::campoTesto(u"disegno"_s, 70, 7, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 77, 5, u"KQ01_COLORE"_s),
        records::campoTesto(u"altezza minima"_s, 82, 3, u"KQ01_ALTEZZA"_s),
        records::campoTesto(u"altezza massima"_s, 85, 3),
        records::campoTesto(u"riferimento 2"_s, 93, 1, u"KQ01_RD2"_s),
        records::campoTesto(u"bagno"_s, 94, 2, u"KQ01_BAGNO"_s),
        records::campoTesto(u"riferimento 1"_s, 106, 6, u"KQ01_RD1"_s),
    };
    f.campoMetri = u"metri"_s;
    f.saltaMetriNonPositivi = true; // on the file's total
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_ALTMINMAX"_s, l.posizioni(82, 3) + u"/"_s + l.posizioni(85, 3));
    };
    f.descrizioneLog = [](const Letto &l) { return l.campo(u"articolo"); };
    f.larghezzaOrigine = 250;
    // The customer's piece number depends on the form's setting: 1 takes the five characters from
    // 37, 2 the line's number in the file, and any other value the nine characters from 2. Every
    // branch must return a QString, since the lambda's return type is deduced from them.
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &d) {
        switch (d.idPezzaOrigine) {
        case 1:
            return l.posizioni(37, 5).trimmed();
        case 2:
            return QString::number(l.riga->numero);
        default:
            return l.posizioni(2, 9).trimmed();
        }
    };
    f.articolo = [](const Letto &l) {
        Articolo a;
        a.codice = l.campo(u"articolo");
        // The article row keeps only the last four characters of the design: the field covers 70
        // to 76 and this reads 73 to 76, so "ABC1234" gives "1234", while KQ01_DISEGNO has all
        // seven.
        a.colonne = {{u"KQ13_ALTTOT"_s, l.posizioni(82, 3)},
                     {u"KQ13_BAGNO"_s, l.posizioni(94, 2)},
                     {u"KQ13_DESCRIZIONE"_s, l.campo(u"descrizione articolo").left(35).trimmed()},
                     {u"KQ13_DISEGNO"_s, l.posizioni(73, 4)},
                     {u"KQ13_VARIANTE"_s, l.posizioni(77, 5)}};
        return a;
    };
    f.chiusura = Chiusura::Nessuna;
    return f;
}

// An option outside 0 to 26 gives a null string instead of reading past the table.
QString didascaliaOpzione(int opzione)
{
    // The position in the table is the option number, which is not the number in the caption:
    // option 3 shows "TIPO2", option 9 "TIPO9" and option 10 "TIPO8". A new caption in the middle
    // would shift all those after it.
    static const char *const didascalie[NumeroOpzioni] = {
        " TIPO1", "FTP",    "TIPO1/bis", "TIPO2",  "TIPO3",  "SOLO DISPO", "TIPO4  Tlm", "TIPO5",  "TIPO6",
        "TIPO9",  "TIPO8",  "TIPO10",    "TIPO12", "TIPO13", "TIPO15",     "TIPO18",     "TIPO22", "TIPO20",
        "TIPO21", "TIPO25", "TIPO26",    "TIPO29", "TIPO31", "TIPO32",     "TIPO34",     "TIPO35", "TIPO36 xml",
    };
    return opzione >= 0 && opzione < NumeroOpzioni ? QString::fromUtf8(didascalie[opzione]) : QString();
}

// Searches the registry in order and calls only the matching entry's factory, so the first entry
// wins if two carry the same option.
std::optional<FormatoImportazione> formatoPerOpzione(int opzione)
{
    for (const VoceFormato &v : registroFormati())
        if (v.opzione == opzione)
            return v.crea();
    return std::nullopt;
}

QList<int> ordineOpzioni()
{
    // Option 10 ("TIPO8") comes before option 9 ("TIPO9"); the rest ascend. These 11 entries and
    // the 16 appended below make 27, each option once, so the bound 26 has to follow
    // NumeroOpzioni.
    QList<int> o = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9};
    for (int k = 11; k <= 26; ++k)
        o.append(k);
    return o;
}

} // namespace tz::importazione
