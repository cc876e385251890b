/*
 * Turns a row of KQ11_NORME into a Norma value and looks that row up by its code. A load by code
 * cleans the code, lets selezionaNorma run the ordered query, moves to the first row and hands the
 * query to leggiNorma, which copies the columns by name. Callers with a query of their own can use
 * the last two steps separately, but must call next() in between. The numbered getters then read
 * the filled value without touching the database.
 */
#include "norma.h"

#include "core/convert.h"
#include "core/globals.h"
#include "normevalori.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

namespace tz {

// Slots count from 1, so slot 0 or 6 gives the same empty text as a slot left unused, and a caller
// cannot tell the two apart.
QString Norma::carte(int slot) const
{
    switch (slot) {
    case 1: return carte1;
    case 2: return carte2;
    case 3: return carte3;
    case 4: return carte4;
    case 5: return carte5;
    default: return {};
    }
}

QString Norma::st(int slot) const
{
    switch (slot) {
    case 1: return st1;
    case 2: return st2;
    case 3: return st3;
    case 4: return st4;
    case 5: return st5;
    default: return {};
    }
}

QString Norma::lingua(int i) const
{
    switch (i) {
    case 1: return LING1;
    case 2: return LING2;
    case 3: return LING3;
    default: return {};
    }
}

// Reads the row the query stands on and never moves it, so next() must have succeeded first.
Norma leggiNorma(const Query &q)
{
    // These three readers hold the Null rules for the whole record; a new column takes the one
    // matching its member's type.
    auto testo = [&](const char *c) { return NullInTesto(valoreColonna(q, QLatin1String(c))); };
    auto valuta = [&](const char *c) { return NullInValuta(valoreColonna(q, QLatin1String(c))); };
    auto flag = [&](const char *c) { return flagSpuntato(valoreColonna(q, QLatin1String(c))); };

    Norma n;
    n.Codice_KQ12 = testo("KQ11_Codice_KQ12");
    n.Descrizione = testo("KQ11_Descrizione");
    n.BonP = valuta("KQ11_BonP");
    n.BonPp = valuta("KQ11_BonPp");
    n.BonM = valuta("KQ11_BonM");
    n.BonMp = valuta("KQ11_BonMp");
    n.BonG = valuta("KQ11_BonG");
    n.BonGp = valuta("KQ11_BonGp");
    n.BonS = valuta("KQ11_BonS");
    n.BonSp = valuta("KQ11_BonSp");
    n.Perc2 = valuta("KQ11_Perc2");
    n.Perc3 = valuta("KQ11_Perc3");
    n.Freq2 = valuta("KQ11_Freq2");
    n.Freq3 = valuta("KQ11_Freq3");
    n.Dife2 = valuta("KQ11_Dife2");
    n.Dife3 = valuta("KQ11_Dife3");
    n.carte1 = testo("KQ11_carte1");
    n.carte2 = testo("KQ11_carte2");
    n.carte3 = testo("KQ11_carte3");
    n.carte4 = testo("KQ11_carte4");
    n.carte5 = testo("KQ11_carte5");
    n.st1 = testo("KQ11_st1");
    n.st2 = testo("KQ11_st2");
    n.st3 = testo("KQ11_st3");
    n.st4 = testo("KQ11_st4");
    n.st5 = testo("KQ11_st5");
    n.GruppoDif = testo("KQ11_GruppoDif");
    n.critscelta = testo("KQ11_critscelta");
    n.critbon = testo("KQ11_critbon");
    // Unlike flag16 to flag18, these three are texts, since their letters matter: flag1 tells "V"
    // from "C", which a bool would lose.
    n.flag1 = testo("KQ11_flag1");
    n.flag2 = testo("KQ11_flag2");
    n.flag3 = testo("KQ11_flag3");
    n.NoBonLin = testo("KQ11_NoBonLin");
    n.ArrD = testo("KQ11_ArrD");
    n.PercBonAlt = valuta("KQ11_PercBonAlt");
    n.BonxPnt = valuta("KQ11_BonxPnt");
    n.Num1 = valuta("KQ11_Num1");
    n.Num2 = valuta("KQ11_Num2");
    n.Num3 = valuta("KQ11_Num3");
    n.Num4 = valuta("KQ11_Num4");
    n.Num5 = valuta("KQ11_Num5");
    n.GruppoLav = testo("KQ11_GruppoLav");
    n.CFLAG1 = flag("KQ11_CFLAG1");
    n.CFLAG2 = flag("KQ11_CFLAG2");
    n.CFLAG3 = flag("KQ11_CFLAG3");
    n.CFLAG4 = flag("KQ11_CFLAG4");
    n.CFLAG5 = flag("KQ11_CFLAG5");
    n.CFLAG6 = flag("KQ11_CFLAG6");
    n.CFLAG7 = flag("KQ11_CFLAG7");
    n.CFLAG8 = flag("KQ11_CFLAG8");
    n.CFLAG9 = flag("KQ11_CFLAG9");
    n.CFLAG10 = flag("KQ11_CFLAG10");
    n.CFLAG11 = flag("KQ11_CFLAG11");
    n.CFLAG12 = flag("KQ11_CFLAG12");
    n.CFLAG13 = flag("KQ11_CFLAG13");
    n.CFLAG14 = flag("KQ11_CFLAG14");
    n.CFLAG15 = flag("KQ11_CFLAG15");
    n.LING1 = testo("KQ11_LING1");
    n.LING2 = testo("KQ11_LING2");
    n.LING3 = testo("KQ11_LING3");
    n.SCABC = flag("KQ11_SCABC");
    n.NOTEZERIRAD = testo("KQ11_NOTEZERIRAD");
    n.BonGen = valuta("KQ11_BonGen");
    n.CBAGNO1 = flag("KQ11_CBAGNO1");
    n.PTMT = valuta("KQ11_PTMT");
    n.PROGORIG = flag("KQ11_PROGORIG");
    n.SCZERO = flag("KQ11_SCZERO");
    n.COMMSC1 = testo("KQ11_COMMSC1");
    n.COMMSC2 = testo("KQ11_COMMSC2");
    n.COMMSC3 = testo("KQ11_COMMSC3");
    n.flag16 = flag("KQ11_flag16");
    n.flag17 = flag("KQ11_flag17");
    n.flag18 = flag("KQ11_flag18");
    n.PSP = testo("KQ11_PSP");
    n.PSP2 = testo("KQ11_PSP2");
    n.VJTIPO = testo("KQ11_VJTIPO");
    n.GestComponenti = flag("KQ11_GestComponenti");
    n.conta = valuta("KQ11_conta");
    n.FCONTA = flag("KQ11_FCONTA");
    n.conta2 = valuta("KQ11_conta2");
    n.conta3 = valuta("KQ11_conta3");
    n.CONTEST = testo("KQ11_CONTEST");
    n.boncon = flag("KQ11_boncon");
    n.maggiora = valuta("KQ11_maggiora");
    n.NoBon = valuta("KQ11_NoBon");
    n.SC5 = flag("KQ11_SC5");
    return n;
}

std::optional<Norma> caricaNorma(const QString &codice, const QString &connection, bool *letto)
{
    // Set before any early return, so a blank code and a norm not found both leave it true.
    if (letto)
        *letto = true;
    // As given: of a norm kept under both spellings, a code with the one
    // blank an importer leaves names that one (selezionaNorma).
    const QString c = codiceDellaChiave(codice);
    if (c.isEmpty())
        return std::nullopt;
    Query q(connectionOrMain(connection));
    if (!selezionaNorma(q, c)) {
        if (letto)
            *letto = false;
        return std::nullopt;
    }
    // Only the first row is used, so the choice between two spellings rests on the query's ORDER
    // BY.
    if (!q.next())
        return std::nullopt;
    return leggiNorma(q);
}

// Leaves the query before its first row. The two stored spellings fill the IN list and the cleaned
// code, appended last, fills the CASE, so the parameters must stay in this order. With "AB" and
// "AB " both stored, the code "AB " ranks its own row 0 and the other 1; with only "AB " stored,
// the code "AB" still finds it.
bool selezionaNorma(Query &q, const QString &codice)
{
    // Of a norm kept under both spellings (two norms), the one the code
    // names as given; a code given trimmed names the one without the blank.
    return q.exec(QStringLiteral("SELECT * FROM KQ11_NORME WHERE KQ11_Codice_KQ12 IN (?, ?) "
                                 "ORDER BY CASE WHEN KQ11_Codice_KQ12 = ? THEN 0 ELSE 1 END, KQ11_Codice_KQ12"),
                  codiceComeSalvato(codice) << DbValue(codiceDellaChiave(codice)));
}

} // namespace tz
