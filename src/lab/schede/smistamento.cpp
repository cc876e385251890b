/*
 * Turns a test code into the settings the result form opens with, and a form tab into the class
 * name of the sheet it prints. Small helpers each return a preparation by value, and the table
 * builder stacks them and sets the remaining flags before storing a row. The table is built at the
 * first lookup and only read afterwards. The two public lookups meet in the tab number: the tab a
 * row carries is the index the sheet lookup takes.
 */
#include "smistamento.h"

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// The code pointer refers to a string literal, which lives as long as the program, so a row may
// keep it without owning a copy.
struct SmistamentoRiga {
    const char16_t *codice;
    PreparazioneModulo p;
};

// A null titolare leaves both title texts empty and titolo unread. For norma, nullopt and an empty
// string differ: the first sets no norm at all, the second is a norm that happens to be empty, as
// in the row STAB DIM LAV SECCO.
PreparazioneModulo smistTitolo(int tab, const char16_t *titolare, const char16_t *titolo,
                               std::optional<QString> norma)
{
    PreparazioneModulo p;
    p.tab = tab;
    if (titolare) {
        p.titolare = QString::fromUtf16(titolare);
        p.titolo = QString::fromUtf16(titolo);
    }
    p.norma = std::move(norma);
    return p;
}

PreparazioneModulo smistSolo(int tab) { return smistTitolo(tab, nullptr, nullptr, std::nullopt); }

// Works on its own copy of p and returns it, so calls can be nested around lbl. The tab is not
// checked here: it has to be 8 or 9 already, the tabs with direction lists.
PreparazioneModulo smistSensi(PreparazioneModulo p, int quanti, const QStringList &coppia)
{
    p.sensi = quanti;
    p.coppiaSensi = coppia;
    return p;
}

// In the order of comparison: the first equal code applies.
const QList<SmistamentoRiga> &smistTabella()
{
    // The lambda runs once, at the first call. The helpers inside capture its locals by reference,
    // which is sound only because none of them outlives it; the rows keep copies.
    static const QList<SmistamentoRiga> tabella = [] {
        const QStringList apertura{u"SENSO ORDITO/TRAMA"_s, u"SENSO TRAMA/ORDITO"_s};
        const QStringList allungamento{u"Senso Trama"_s, u"Senso Ordito"_s};
        const QStringList grab{u"SENSO TRAMA"_s, u"SENSO CATENA"_s};
        const QStringList lacerazione{u"LACERAZIONE FILI DI TRAMA"_s, u"LACERAZIONE FILI DI ORDITO"_s};
        // The code doubles as the title shown in lblTIPO, so respelling a code here also changes
        // the title. Rows whose title differs from their code call smistTitolo directly.
        auto lbl = [](int tab, const char16_t *codice, const QString &norma) {
            return smistTitolo(tab, u"lblTIPO", codice, norma);
        };
        auto trazione = [&](const char16_t *codice, const QString &norma, int quanti, const QStringList &coppia) {
            PreparazioneModulo p = smistSensi(lbl(8, codice, norma), quanti, coppia);
            p.aperturaNascosta = true;
            return SmistamentoRiga{codice, p};
        };
        // One number drives two settings: SCORR CUCI CAR 2 gets both direction lists and has the
        // value column of both blocks hidden, SCORR CUCI CAR 1 one of each.
        auto carico = [&](const char16_t *codice, int quanti) {
            PreparazioneModulo p = smistSensi(lbl(8, codice, u"UNI EN ISO 13936-2 (*)"_s), quanti, apertura);
            p.caricoForza = true;
            p.colonneValoreNascoste = quanti;
            return SmistamentoRiga{codice, p};
        };
        // These three share tab 5 and are told apart by their flags, which lbl cannot set, so they
        // are completed before the list is written.
        PreparazioneModulo acqua = lbl(5, u"SOL ACQUA", u"UNI EN ISO 105 E01:2010 (*)"_s);
        acqua.layoutAcqua = true;
        PreparazioneModulo mare = lbl(5, u"SOL MARE", u"UNI EN ISO 105-E02"_s);
        mare.autoinduNascosto = true;
        PreparazioneModulo domestico = lbl(5, u"SOL LAV DOMESTICO", u"UNI EN ISO 105-C06"_s);
        domestico.autoinduNascosto = true;
        domestico.lavaggioVisibile = true;
        return QList<SmistamentoRiga>{
            {u"SOL SUDORE ACIDO", smistTitolo(0, u"TIPOSUD", u"SOLUZIONE ACIDA", u"UNI EN ISO 105 E04:2009 (*)"_s)},
            {u"SOL SUDORE ALCAL", smistTitolo(0, u"TIPOSUD", u"SOLUZIONE ALCALINA", u"UNI EN ISO 105 E04:2009 (*)"_s)},
            {u"SOL SFREG SECCO", smistTitolo(1, u"tipoprova", u"PROVA A SECCO", u"UNI EN ISO 105 X12:2003 (*)"_s)},
            {u"SOL SFREG UMIDO", smistTitolo(1, u"tipoprova", u"PROVA A UMIDO", u"UNI EN ISO 105 X12:2003 (*)"_s)},
            {u"PH ESTRATTO ACQU", smistTitolo(2, nullptr, nullptr, u"UNI EN ISO 3071+ GB/T7573-2009 (*)"_s)},
            {u"STAB DIM VAPORE", smistTitolo(3, u"tipoprova", u"VAPORE", u"DIN 53894-2:1979 (*)"_s)},
            {u"STAB DIM LAV SECCO", smistTitolo(3, u"tipoprova", u"LAV SECCO", QString())},
            {u"STAB DIM LAV UMIDO",
             smistTitolo(4, u"tipolav", u"STABILITA’ DIMENSIONALE AL LAVAGGIO IN ACQUA",
                         u"UNI EN ISO 3759:2011 + UNI EN ISO 6330.2009.+ UNI EN 5077.2008  (*)"_s)},
            {u"SOL ACQUA", acqua},
            {u"SOL MARE", mare},
            {u"SOL LAV DOMESTICO", domestico},
            {u"SOL SFREGAMENTI", smistTitolo(6, nullptr, nullptr, u"UNI EN ISO 105 X12:2003 (*)"_s)},
            {u"FORMALDEIDE", smistTitolo(7, nullptr, nullptr, u"UNI EN ISO14184-1+GB/T2912.1-2009 (*)"_s)},
            {u"SCORR CUCI AP 1", smistSensi(lbl(8, u"SCORR CUCI AP 1", u"UNI EN ISO 13936-1 (*)"_s), 1, apertura)},
            {u"SCORR CUCI AP 2", smistSensi(lbl(8, u"SCORR CUCI AP 2", u"UNI EN ISO 13936-1 (*)"_s), 2, apertura)},
            trazione(u"TRAZ FORZA ALL 1", u"UNI EN ISO 13934-1 (*)"_s, 1, allungamento),
            trazione(u"TRAZ FORZA ALL 2", u"UNI EN ISO 13934-1 (*)"_s, 2, allungamento),
            trazione(u"TRAZ FORZA GRAB 1", u"UNI EN ISO 13934-2 (*)"_s, 1, grab),
            trazione(u"TRAZ FORZA GRAB 2", u"UNI EN ISO 13934-2 (*)"_s, 2, grab),
            carico(u"SCORR CUCI CAR 1", 1),
            carico(u"SCORR CUCI CAR 2", 2),
            {u"LACE PANT 1", smistSensi(lbl(9, u"LACE PANT 1", u"UNI EN ISO 13937-2 (*)"_s), 1, lacerazione)},
            {u"LACE PANT 2", smistSensi(lbl(9, u"LACE PANT 2", u"UNI EN ISO 13937-2 (*)"_s), 2, lacerazione)},
            {u"LACE ALA 1", smistSensi(lbl(9, u"LACE ALA 1", u"UNI EN ISO 13937-3 (*)"_s), 1, lacerazione)},
            {u"LACE ALA 2", smistSensi(lbl(9, u"LACE ALA 2", u"UNI EN ISO 13937-3 (*)"_s), 2, lacerazione)},
            {u"SOL.COL.ACQUA", smistTitolo(10, u"lblTIPO", u"SOLIDITA’ DEL COLORE ALL’ACQUA ",
                                           u"UNI EN ISO 105 E01:2010 (*)"_s)},
            {u"SOL.COL.SUD.AC.", smistTitolo(10, u"lblTIPO", u"SOLIDITA’ DEL COLORE AL SUDORE ACIDO ",
                                             u"UNI EN ISO 105 E01:2010 (*)"_s)},
            {u"SOL.COL.SUD.ALC.", smistTitolo(10, u"lblTIPO", u"SOLIDITA’ DEL COLORE AL SUDORE ALCALINO",
                                              u"UNI EN ISO 105 E01:2010 (*)"_s)},
            {u"MASSA AREICA", smistTitolo(11, nullptr, nullptr, u"UNI 5114 + UNI 12 127 (*)"_s)},
            {u"PILLING", smistSolo(12)},
            {u"ABRASIONE 20000", smistSolo(13)},
            {u"ABRASIONE 40000", smistSolo(13)},
            {u"ABRASIONE>40000", smistSolo(13)},
            {u"ABRASIONE ASPETTO", smistSolo(14)},
            {u"SOL COL STIRA", smistSolo(15)},
            {u"N TRAME AL CM", smistSolo(16)},
            {u"SOL CLORATA PISCINA", smistSolo(17)},
            {u"SOL LAV SECCO", smistTitolo(0, u"TIPOSUD", u"LAVAGGIO SECCO", u"UNI EN ISO 105 D01:2010 (*)"_s)},
            {u"LIBERO", smistSolo(18)},
        };
    }();
    return tabella;
}

} // namespace

std::optional<PreparazioneModulo> SmistamentoSchede::perTest(const QString &codice)
{
    // The comparison is exact, so "SOL MARE " with a trailing blank finds nothing. The row is
    // returned as a copy, which the caller may change without touching the table.
    for (const SmistamentoRiga &r : smistTabella())
        if (codice == QStringView(r.codice))
            return r.p;
    return std::nullopt;
}

QString SmistamentoSchede::classeScheda(int tab)
{
    // The position is the tab. Tabs 0 to 9 give the tab plus one, tab 10 repeats the 6 of tab 5,
    // and from 11 on tab and sheet number agree: tab 4 gives actSchedaProvaTEST5, tab 14 gives
    // actSchedaProvaTEST14.
    static const int numeri[19] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 6, 11, 12, 13, 14, 15, 16, 17, 18};
    // Guards the array index; the -1 of a preparation with no tab set ends here with an empty
    // name. The upper limit must follow the array's size when a tab is added.
    if (tab < 0 || tab > 18)
        return {};
    return u"actSchedaProvaTEST"_s + QString::number(numeri[tab]);
}

} // namespace tz::lab
