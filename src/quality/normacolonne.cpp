/*
 * Holds one fixed table describing the columns of a norm record and answers three kinds of lookup
 * on it. The table is built once, on the first call that needs it, and is only read afterwards.
 * Lookup by number goes straight to a list position, while lookups by name and by editor field
 * walk the rows from the top and stop at the first match. All three return a pointer into the
 * shared table, or nullptr when nothing fits, so callers test the result and never delete it.
 */
#include "normacolonne.h"

namespace tz {

using namespace Qt::StringLiterals;

// Row order is part of the contract: the row numbered n must stand at list index n - 1, because
// the lookup by number never reads the number stored in the row. A row put in the middle therefore
// means renumbering all the rows after it, and it also shifts any range of column numbers used
// elsewhere, such as the 2 to 88 the editor duplicates. Text rows carry a width above zero; Valuta
// and Flag rows carry 0, which there means no width applies, not an empty column.
const QList<ColonnaNorma> &colonneNorma()
{
    // Number, column, type, width, editor field, caption, meaning. The four
    // allowance captions carry the size letter between double quotes;
    // "Bagno F&&P" shows one ampersand.
    static const QList<ColonnaNorma> colonne = {
        {1, u"KQ11_Codice_KQ12"_s, TipoColonnaNorma::Testo, 3, 0, u"Codice"_s, u"norm code (KQ01_NORMA points to it)"_s},
        {2, u"KQ11_Descrizione"_s, TipoColonnaNorma::Testo, 20, 1, u"Descrizione"_s, u"description"_s},
        {3, u"KQ11_BonP"_s, TipoColonnaNorma::Valuta, 0, 2, u"Bonifico dif. \"P\""_s, u"allowance of a defect of size \"P\", metres"_s},
        {4, u"KQ11_BonPp"_s, TipoColonnaNorma::Valuta, 0, 3, u"+ % dimensione:"_s, u"percentage of the defect length added for size \"P\""_s},
        {5, u"KQ11_BonM"_s, TipoColonnaNorma::Valuta, 0, 4, u"Bonifico dif. \"M\""_s, u"allowance of a defect of size \"M\", metres"_s},
        {6, u"KQ11_BonMp"_s, TipoColonnaNorma::Valuta, 0, 5, u"+ % dimensione:"_s, u"percentage of the defect length added for size \"M\""_s},
        {7, u"KQ11_BonG"_s, TipoColonnaNorma::Valuta, 0, 6, u"Bonifico dif. \"G\""_s, u"allowance of a defect of size \"G\", metres"_s},
        {8, u"KQ11_BonGp"_s, TipoColonnaNorma::Valuta, 0, 7, u"+ % dimensione:"_s, u"percentage of the defect length added for size \"G\""_s},
        {9, u"KQ11_BonS"_s, TipoColonnaNorma::Valuta, 0, 8, u"Bonifico dif. \"+\""_s, u"allowance of a defect of size \"+\", metres"_s},
        {10, u"KQ11_BonSp"_s, TipoColonnaNorma::Valuta, 0, 9, u"+ % dimensione:"_s, u"percentage of the defect length added for size \"+\""_s},
        {11, u"KQ11_Perc2"_s, TipoColonnaNorma::Valuta, 0, 10, u"% 2a scelta"_s, u"allowance percentage from which a piece is second grade"_s},
        {12, u"KQ11_Perc3"_s, TipoColonnaNorma::Valuta, 0, 11, u"% 3a scelta"_s, u"allowance percentage from which a piece is third grade"_s},
        {13, u"KQ11_Freq2"_s, TipoColonnaNorma::Valuta, 0, 15, u"Freq. 2a scelta"_s, u"frequency from which a piece is second grade"_s},
        {14, u"KQ11_Freq3"_s, TipoColonnaNorma::Valuta, 0, 14, u"Freq. 3a scelta"_s, u"frequency from which a piece is third grade"_s},
        {15, u"KQ11_carte1"_s, TipoColonnaNorma::Testo, 2, 51, u"Cartellini"_s, u"label slot 1: layout number; empty = unused"_s},
        {16, u"KQ11_GruppoDif"_s, TipoColonnaNorma::Testo, 1, 26, u"Gruppo Dif."_s, u"defect group the station accepts (KQ32_Codice)"_s},
        {17, u"KQ11_st1"_s, TipoColonnaNorma::Testo, 2, 56, u"Stampante"_s, u"printer number of label slot 1"_s},
        {18, u"KQ11_st2"_s, TipoColonnaNorma::Testo, 2, 57, u""_s, u"printer number of label slot 2"_s},
        {19, u"KQ11_critscelta"_s, TipoColonnaNorma::Testo, 1, 28, u"Crit.calc. scelta"_s, u"grading criterion"_s},
        {20, u"KQ11_critbon"_s, TipoColonnaNorma::Testo, 1, 27, u"Crit.calc.bonif."_s, u"allowance criterion"_s},
        {21, u"KQ11_st3"_s, TipoColonnaNorma::Testo, 2, 58, u""_s, u"printer number of label slot 3"_s},
        {22, u"KQ11_st4"_s, TipoColonnaNorma::Testo, 2, 59, u""_s, u"printer number of label slot 4"_s},
        {23, u"KQ11_st5"_s, TipoColonnaNorma::Testo, 2, 60, u""_s, u"printer number of label slot 5"_s},
        {24, u"KQ11_carte2"_s, TipoColonnaNorma::Testo, 2, 52, u""_s, u"label slot 2"_s},
        {25, u"KQ11_carte3"_s, TipoColonnaNorma::Testo, 2, 53, u""_s, u"label slot 3"_s},
        {26, u"KQ11_flag1"_s, TipoColonnaNorma::Testo, 1, -1, u"Arr.metri"_s, u"metres rounding: \"V\" 10 cm, \"C\" 50 cm, other none"_s},
        {27, u"KQ11_flag2"_s, TipoColonnaNorma::Testo, 1, -1, u"Non invertire difetti"_s, u"\"N\": never invert defect positions; \"I\" invert"_s},
        {28, u"KQ11_flag3"_s, TipoColonnaNorma::Testo, 1, -1, u"Non pesare le pezze"_s, u"\"N\": pieces need no weight; \"P\" weight required"_s},
        {29, u"KQ11_carte4"_s, TipoColonnaNorma::Testo, 2, 54, u""_s, u"label slot 4"_s},
        {30, u"KQ11_NoBonLin"_s, TipoColonnaNorma::Testo, 1, -1, u""_s, u"\"V\": running defects by length only; the editor stores \"F\""_s},
        {31, u"KQ11_Dife2"_s, TipoColonnaNorma::Valuta, 0, 19, u"Tot.Dif. 2a sc."_s, u"total from which a piece is second grade"_s},
        {32, u"KQ11_PercBonAlt"_s, TipoColonnaNorma::Valuta, 0, 30, u"Bon % Dif.Alt."_s, u"allowance percentage of a width shortfall"_s},
        {33, u"KQ11_Dife3"_s, TipoColonnaNorma::Valuta, 0, 20, u"Tot. Dif. 3a sc."_s, u"total from which a piece is third grade"_s},
        {34, u"KQ11_BonxPnt"_s, TipoColonnaNorma::Valuta, 0, 29, u"Bon. per pnt."_s, u"allowance per point, metres (Null or 0 counts as 1)"_s},
        {35, u"KQ11_Num1"_s, TipoColonnaNorma::Valuta, 0, 13, u"Franchigia PT"_s, u"points franchise (allowance criterion 4)"_s},
        {36, u"KQ11_Num2"_s, TipoColonnaNorma::Valuta, 0, 16, u"Franchigia %"_s, u"allowance-percentage franchise; first dye-lot band"_s},
        {37, u"KQ11_Num3"_s, TipoColonnaNorma::Valuta, 0, 17, u"Limite max franchigia"_s, u"upper limit of the franchise; second dye-lot band"_s},
        {38, u"KQ11_Num4"_s, TipoColonnaNorma::Valuta, 0, 21, u"S:"_s, u"third dye-lot band"_s},
        {39, u"KQ11_Num5"_s, TipoColonnaNorma::Valuta, 0, 37, u"Lunghezza minima"_s, u"minimum piece length"_s},
        {40, u"KQ11_carte5"_s, TipoColonnaNorma::Testo, 2, 55, u""_s, u"label slot 5"_s},
        {41, u"KQ11_GruppoLav"_s, TipoColonnaNorma::Testo, 3, 31, u"Gruppo Lav."_s, u"processing group (KQ14_GrpLav), kept with the norm"_s},
        {42, u"KQ11_CFLAG1"_s, TipoColonnaNorma::Flag, 0, -1, u"mt dichiarati"_s, u"label part: declared metres"_s},
        {43, u"KQ11_CFLAG2"_s, TipoColonnaNorma::Flag, 0, -1, u"altezza risc."_s, u"label part: measured width"_s},
        {44, u"KQ11_CFLAG3"_s, TipoColonnaNorma::Flag, 0, -1, u"gr\\mtl risc."_s, u"label part: measured grams per linear metre"_s},
        {45, u"KQ11_CFLAG4"_s, TipoColonnaNorma::Flag, 0, -1, u"gr\\mtq risc."_s, u"label part: measured grams per square metre"_s},
        {46, u"KQ11_CFLAG5"_s, TipoColonnaNorma::Flag, 0, -1, u"altezza dic."_s, u"label part: declared width"_s},
        {47, u"KQ11_CFLAG6"_s, TipoColonnaNorma::Flag, 0, -1, u"gr\\mtl dic."_s, u"label part: declared grams per linear metre"_s},
        {48, u"KQ11_CFLAG7"_s, TipoColonnaNorma::Flag, 0, -1, u"gr\\mtq dic."_s, u"label part: declared grams per square metre"_s},
        {49, u"KQ11_CFLAG8"_s, TipoColonnaNorma::Flag, 0, -1, u"bonifico"_s, u"label part: allowance"_s},
        {50, u"KQ11_CFLAG9"_s, TipoColonnaNorma::Flag, 0, -1, u"ragione sociale cliente"_s, u"label part: customer company name"_s},
        {51, u"KQ11_CFLAG10"_s, TipoColonnaNorma::Flag, 0, -1, u"intestazione"_s, u"label part: heading"_s},
        {52, u"KQ11_CFLAG11"_s, TipoColonnaNorma::Flag, 0, -1, u"Peso"_s, u"label part: weight"_s},
        {53, u"KQ11_CFLAG12"_s, TipoColonnaNorma::Flag, 0, -1, u"Commento"_s, u"label part: comment"_s},
        {54, u"KQ11_CFLAG13"_s, TipoColonnaNorma::Flag, 0, -1, u"scelta"_s, u"label part: grade"_s},
        {55, u"KQ11_CFLAG14"_s, TipoColonnaNorma::Flag, 0, -1, u"Matricola obbligatoria"_s, u"origin serial number required at piece choice"_s},
        {56, u"KQ11_CFLAG15"_s, TipoColonnaNorma::Flag, 0, -1, u"Stampante VJ"_s, u"selvedge inkjet printer in use"_s},
        {57, u"KQ11_LING1"_s, TipoColonnaNorma::Testo, 3, 32, u"Lingua"_s, u"first language number"_s},
        {58, u"KQ11_LING2"_s, TipoColonnaNorma::Testo, 3, 33, u""_s, u"second language number"_s},
        {59, u"KQ11_LING3"_s, TipoColonnaNorma::Testo, 3, 34, u""_s, u"third language number"_s},
        {60, u"KQ11_SCABC"_s, TipoColonnaNorma::Flag, 0, -1, u"Scelta ABC"_s, u"grades 1, 2, 3 printed A, B, C"_s},
        {61, u"KQ11_NOTEZERIRAD"_s, TipoColonnaNorma::Testo, 500, 35, u"Nota zerirad"_s, u"station note"_s},
        {62, u"KQ11_BonGen"_s, TipoColonnaNorma::Valuta, 0, 12, u"Bon.Dif.Gen."_s, u"general allowance per defect"_s},
        {63, u"KQ11_CBAGNO1"_s, TipoColonnaNorma::Flag, 0, -1, u"Bagno F&&P"_s, u"dye-lot suffix by allowance percentage"_s},
        {64, u"KQ11_PTMT"_s, TipoColonnaNorma::Valuta, 0, 18, u"PT per cm"_s, u"centimetres per point of a running defect (criterion 4)"_s},
        {65, u"KQ11_PROGORIG"_s, TipoColonnaNorma::Flag, 0, -1, u"Progressivo pz.origine"_s, u"pieces tied to announced origin pieces"_s},
        {66, u"KQ11_SCZERO"_s, TipoColonnaNorma::Flag, 0, -1, u"Scelta 0"_s, u"grades 1, 2, 3 printed 0, 1, 2"_s},
        {67, u"KQ11_COMMSC1"_s, TipoColonnaNorma::Testo, 200, 22, u"Comm. sc. 1"_s, u"automatic comment of grade 1"_s},
        {68, u"KQ11_COMMSC2"_s, TipoColonnaNorma::Testo, 200, 23, u""_s, u"automatic comment of grade 2"_s},
        {69, u"KQ11_COMMSC3"_s, TipoColonnaNorma::Testo, 200, 24, u""_s, u"automatic comment of grade 3"_s},
        {70, u"KQ11_flag16"_s, TipoColonnaNorma::Flag, 0, -1, u"Altezze obbligatorie"_s, u"widths mandatory"_s},
        {71, u"KQ11_flag17"_s, TipoColonnaNorma::Flag, 0, -1, u"composiz."_s, u"label part: composition"_s},
        {72, u"KQ11_flag18"_s, TipoColonnaNorma::Flag, 0, -1, u"Cambia scelta x altezza insuf."_s, u"ask and downgrade on insufficient width"_s},
        {73, u"KQ11_flag19"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {74, u"KQ11_flag20"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {75, u"KQ11_flag21"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {76, u"KQ11_flag22"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {77, u"KQ11_flag23"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {78, u"KQ11_flag24"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {79, u"KQ11_flag25"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {80, u"KQ11_flag26"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {81, u"KQ11_flag27"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {82, u"KQ11_flag28"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {83, u"KQ11_flag29"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {84, u"KQ11_flag30"_s, TipoColonnaNorma::Flag, 0, -1, u""_s, u"reserved"_s},
        {85, u"KQ11_ArrD"_s, TipoColonnaNorma::Testo, 1, -1, u"Arr.difetti"_s, u"defect allowance rounding: \"V\" 10 cm, \"P\" 5 cm, other none"_s},
        // As wide as the customer's profile code (KQ12_PSP): the profile
        // grading's own codes ("Quzo", "Quzp") have four characters.
        {86, u"KQ11_PSP"_s, TipoColonnaNorma::Testo, 10, 25, u"Altri Par."_s, u"profile code"_s},
        {87, u"KQ11_PSP2"_s, TipoColonnaNorma::Testo, 3, 42, u"Parametri Sup."_s, u"second profile code (packing lists)"_s},
        {88, u"KQ11_VJTIPO"_s, TipoColonnaNorma::Testo, 4, 36, u""_s, u"selvedge message kind: \"EURO\", \"EXT\", \"MONO\", \"FREE\""_s},
        {89, u"KQ11_GestComponenti"_s, TipoColonnaNorma::Flag, 0, -1, u"Gestione Componenti"_s, u"component entries at the station"_s},
        {90, u"KQ11_conta"_s, TipoColonnaNorma::Valuta, 0, 39, u"Contatore:"_s, u"piece counter of the norm"_s},
        {91, u"KQ11_FCONTA"_s, TipoColonnaNorma::Flag, 0, -1, u"Contatore automatico"_s, u"automatic counter"_s},
        {92, u"KQ11_conta2"_s, TipoColonnaNorma::Valuta, 0, 43, u"Cont. 2:"_s, u"scrap counter"_s},
        {93, u"KQ11_conta3"_s, TipoColonnaNorma::Valuta, 0, 44, u"Cont. 3:"_s, u"short-piece counter"_s},
        {94, u"KQ11_CONTEST"_s, TipoColonnaNorma::Testo, 3, 41, u"Cont.Est.:"_s, u"norm whose counters number this norm's pieces"_s},
        {95, u"KQ11_boncon"_s, TipoColonnaNorma::Flag, 0, -1, u"Bonifico conc."_s, u"agreed allowance field open at the station"_s},
        {96, u"KQ11_maggiora"_s, TipoColonnaNorma::Valuta, 0, 40, u"% magg."_s, u"percentage increase of the measured metres"_s},
        {97, u"KQ11_NoBon"_s, TipoColonnaNorma::Valuta, 0, 38, u"Abbuono dif."_s, u"point defects free of allowance"_s},
        {98, u"KQ11_SC5"_s, TipoColonnaNorma::Flag, 0, -1, u"Scelta 5"_s, u"grades 1, 2, 3 printed 1, 2, 5"_s},
    };
    // Hands out the static list by reference, so its rows keep their addresses until the program
    // ends, and the lookups below can return pointers to them. Returning a copy instead would
    // leave those pointers aimed at a temporary. The list is const, so reading it through this
    // reference never makes it detach and move its rows. C++ also guarantees that the first call
    // builds it once even when several threads arrive together.
    return colonne;
}

// Direct lookup by table position, with no search. Numbers count from 1 while the list counts from
// 0, so 1 gives KQ11_Codice_KQ12 at index 0, 16 gives KQ11_GruppoDif at index 15, and 98 gives
// KQ11_SC5 at index 97.
const ColonnaNorma *colonnaNorma(int numero)
{
    // This must stay a reference: the address returned below is that of a row in the shared table,
    // and with a local copy it could outlive the list it belongs to.
    const QList<ColonnaNorma> &c = colonneNorma();
    // Both bounds are tested before the index is formed, since QList does not turn an index
    // outside its range into a harmless result. Thus 0, negative numbers and 99 all give nullptr.
    // The upper bound is the list's own size, so a row appended at the end is reachable without a
    // change here.
    return numero >= 1 && numero <= c.size() ? &c[numero - 1] : nullptr;
}

// The whole name has to match apart from letter case: "kq11_bonp" finds column 3, but a name with
// a blank around it or without its KQ11_ prefix finds nothing. Case matters little here because
// the names themselves mix styles, as in KQ11_flag1 and KQ11_CFLAG1, which remain two different
// columns. No two rows may differ by case alone, or the later one could not be reached by name.
const ColonnaNorma *colonnaNorma(const QString &nome)
{
    // The loop variable is a reference so that its address is that of the table row; taken by
    // value, it would be a local object gone at the return. The scan is linear, which is cheap for
    // a table this small, but a caller that repeats a lookup can keep the pointer.
    for (const ColonnaNorma &c : colonneNorma())
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    // An empty name ends here too, because no row has an empty column name.
    return nullptr;
}

// Field numbers follow the editor, not the table, so they cannot be used as column numbers: field
// 12 is column 62, and field 13 is column 35. They do run in sequence where the columns do not:
// label slots 1 to 5 are fields 51 to 55 and their printers fields 56 to 60, although the columns
// are scattered between 15 and 40.
const ColonnaNorma *colonnaDelCampo(int campo)
{
    // Here -1 marks a row without a numbered field, and many rows share it. Without this test, a
    // search for -1 would match the first of them, column 26 (KQ11_flag1), and return it as if it
    // were edited by that field.
    if (campo < 0)
        return nullptr;
    // First match wins, so a field number from 0 up may stand in one row only; a second row given
    // the same number would never be found through its field.
    for (const ColonnaNorma &c : colonneNorma())
        if (c.campo == campo)
            return &c;
    // Reached for numbers no row uses, such as the gap from 45 to 50 or anything above 60, so a
    // caller looping over a range of fields has to expect nullptr in between.
    return nullptr;
}

} // namespace tz
