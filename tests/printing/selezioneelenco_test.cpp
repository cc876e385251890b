// The print lists of both work-order print forms: order, texts and the
// setting (exact key and letter case) that offers each gated entry.
#include "printing/elencostampe.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

// Every gate open.
ImpostazioniStampe tutteLeImpostazioni()
{
    // The values are written in the exact letter case that opens their gate: telaio takes "s" but
    // not "S", Qvd takes "O" but not "o". Changing the case of one here closes its gate and breaks
    // the counts of 93 and 66.
    return ImpostazioniStampe::daTabella({
        {u"zerirad.ini/Zerirad/Qvd"_s, u"O"_s},
        {u"zerirad.ini/Zerirad/telaio"_s, u"s"_s},
        {u"zerirad.ini/Varie/WJ"_s, u"WJ"_s},
        {u"zerirad.ini/Varie/JY"_s, u"JY"_s},
        {u"zerirad.ini/Varie/Retro"_s, u"S"_s},
        {u"TarnoZT.ini/Varie/MargCon"_s, u"S"_s},
        {u"zerirad.ini/Varie/KV"_s, u"KV"_s},
        {u"zerirad.ini/Varie/Scatole"_s, u"s"_s},
        {u"zerirad.ini/Zerirad/Logga"_s, u"s"_s},
        {u"zerirad.ini/Varie/TollSvn"_s, u"5"_s},
        {u"zerirad.ini/PL/Varnelli"_s, u"S"_s},
        {u"zerirad.ini/Zerirad/ZG"_s, u"S"_s},
        {u"zerirad.ini/Zerirad/IdPezza"_s, u"generale"_s},
        {u"zerirad.ini/EXP/Vantora"_s, u"DSN=vantora"_s},
    });
}

// Cuts each row at the first " - ", so "DIFE1 - Dettaglio Difetti stampa 1" becomes "DIFE1". A row
// without that separator would come back whole.
QStringList codici(const QStringList &voci)
{
    QStringList out;
    for (const QString &v : voci)
        out << v.section(u" - "_s, 0, 0);
    return out;
}

} // namespace

TEST(ElencoStampe, WithoutSettingsTheFullFormOffersItsSixtyFiveFixedEntries)
{
    const QStringList l = elencoStampe(Profilo::Completo, ImpostazioniStampe{});
    // Fatal on purpose: the fixed positions read below are valid only for a list of the expected
    // length.
    ASSERT_EQ(l.size(), 65);
    EXPECT_EQ(l.first(), u"DISPO - Elenco generale delle disposizioni"_s);
    EXPECT_EQ(l[1], u"LST2A - Listato 2  Disposizioni per Cliente + Ordine"_s);
    EXPECT_EQ(l[10], u"DIFE1 - Dettaglio Difetti stampa 1"_s);
    EXPECT_EQ(l[11], u"DIFE2 - Riepilogo Pezze Commenti "_s);
    EXPECT_EQ(l[13], u"DIFE4 - Riepilogo Difetti per tipologia\\articolo"_s);
    EXPECT_EQ(l.last(), u"RSTAG - Riepilogo stagione"_s);
    EXPECT_TRUE(l.contains(u"GIAAR - Giacenze per articolo - disegno - variante "_s));
    EXPECT_TRUE(l.contains(u"PROD5 - Riepilogo Produttività Zerirad"_s));
    EXPECT_TRUE(l.contains(u"PLSTA - Packing List Stabilità"_s));
    // PZCAS needs the KV setting, so it must be absent when no setting is given.
    EXPECT_FALSE(l.contains(u"PZCAS - Pezze per cassa"_s));
}

TEST(ElencoStampe, EveryGateOpenGivesEveryEntryInOrder)
{
    const QStringList l = elencoStampe(Profilo::Completo, tutteLeImpostazioni());
    // With every gate open the filtered list must be as long as the unfiltered one. The 93 are the
    // 65 fixed entries plus the 28 that the gates in the next test add.
    ASSERT_EQ(l.size(), vociElenco(Profilo::Completo).size());
    ASSERT_EQ(l.size(), 93);
    // DIFE1 stays at 10. The four Qvd entries take 11 to 14, which moves DIFT1 to 15, although
    // with its own gate alone it directly follows DIFE1.
    EXPECT_EQ(l[11], u"RDIPD - Riepilogo Difetti Prevalenti per disposizione "_s);
    EXPECT_EQ(l[15], u"DIFT1 - Dettaglio Difetti stampa 1 con dati telaio"_s);
    EXPECT_EQ(l[91], u"XLDWK - XLS Pendraso\\DWK "_s);
    EXPECT_EQ(l.last(), u"CSVVANTORA - CSV Gruppo Vantora "_s);
    // Each code once; five characters, the Vantora export ten.
    const QStringList c = codici(l);
    // A set drops duplicates, so equal sizes prove that no code occurs twice.
    EXPECT_EQ(QSet<QString>(c.begin(), c.end()).size(), c.size());
    for (const QString &v : l)
        EXPECT_EQ(SelezioneStampa::codiceDi(v), v.section(u" - "_s, 0, 0)) << v.toStdString();
}

// Each gate alone: exactly its entries are added, at their place (after the
// entry named), and a value of another letter case adds nothing.
TEST(ElencoStampe, EachSettingOffersItsOwnEntriesOnItsExactValue)
{
    // attese lists the codes the setting adds, in list order, and dopo names the entry just before
    // the first of them. A row that adds nothing has an empty attese and needs a null dopo,
    // because first() must not be called on an empty list.
    const struct {
        const char16_t *chiave;
        const char16_t *valore;
        QStringList attese;
        const char16_t *dopo;
    } casi[] = {
        {u"zerirad.ini/Zerirad/Qvd", u"O", {u"RDIPD"_s, u"RDIPV"_s, u"RDIPA"_s, u"PROO1"_s}, u"DIFE1"},
        {u"zerirad.ini/Zerirad/Qvd", u"o", {}, nullptr},
        {u"zerirad.ini/Zerirad/telaio", u"s", {u"DIFT1"_s}, u"DIFE1"},
        {u"zerirad.ini/Zerirad/telaio", u"S", {}, nullptr},
        {u"zerirad.ini/Varie/WJ", u"WJ", {u"DIFMC"_s}, u"DIFEM"},
        {u"zerirad.ini/Varie/WJ", u"wj", {}, nullptr},
        {u"zerirad.ini/Varie/JY", u"JY", {u"DIFMP"_s}, u"DIFEM"},
        {u"zerirad.ini/Varie/Retro", u"no", {u"DIFMR"_s}, u"DIFER"},
        {u"zerirad.ini/Varie/Retro", u"   ", {}, nullptr},
        {u"TarnoZT.ini/Varie/MargCon", u"S", {u"PROD7"_s, u"PROD8"_s, u"PROD9"_s}, u"PROD6"},
        {u"TarnoZT.ini/Varie/MargCon", u"s", {}, nullptr},
        // The workplace's file does not count for the shared key.
        {u"zerirad.ini/Varie/MargCon", u"S", {}, nullptr},
        {u"zerirad.ini/Varie/KV", u"KV", {u"PZORI"_s, u"PZORN"_s, u"PZCAS"_s, u"SCVLK"_s, u"SCVLD"_s}, u"PLSTA"},
        {u"zerirad.ini/Varie/KV", u"kv", {}, nullptr},
        {u"zerirad.ini/Varie/Scatole", u"s", {u"SCATO"_s}, u"PLSTA"},
        {u"zerirad.ini/Zerirad/Logga", u"s", {u"LGOPE"_s}, u"PLSTA"},
        {u"zerirad.ini/Zerirad/Logga", u"S", {}, nullptr},
        {u"zerirad.ini/Varie/TollSvn", u"0", {u"ANSVN"_s, u"SBSVN"_s}, u"PLSTA"},
        {u"zerirad.ini/PL/Varnelli", u"S", {u"MATCO"_s}, u"TESTE"},
        {u"zerirad.ini/Zerirad/ZG", u"S", {u"DRUX1"_s}, u"RSTAG"},
        {u"zerirad.ini/Zerirad/IdPezza", u"generale", {u"RIEFO"_s, u"XLSRI"_s, u"MATNA"_s, u"SPELO"_s}, u"RSTAG"},
        {u"zerirad.ini/Zerirad/IdPezza", u"Generale", {}, nullptr},
        {u"zerirad.ini/EXP/Vantora", u"0", {u"XLDWK"_s, u"CSVVANTORA"_s}, u"RSTAG"},
    };
    const QStringList base = elencoStampe(Profilo::Completo, ImpostazioniStampe{});
    for (const auto &c : casi) {
        const QString chiave = QString::fromUtf16(c.chiave);
        SCOPED_TRACE(chiave.toStdString() + " = " + QString::fromUtf16(c.valore).toStdString());
        // The table passed in holds a single key, so whatever is added comes from that setting
        // alone.
        const QStringList l =
            codici(elencoStampe(Profilo::Completo, ImpostazioniStampe::daTabella({{chiave, QString::fromUtf16(c.valore)}})));
        // Collects the codes the base list lacks in the order they are offered, so the comparison
        // checks their order as well as their presence.
        QStringList aggiunte;
        for (const QString &k : l)
            if (!codici(base).contains(k))
                aggiunte << k;
        EXPECT_EQ(aggiunte, c.attese);
        if (c.dopo) {
            const qsizetype i = l.indexOf(c.attese.first());
            // indexOf gives -1 for a missing code, and 0 would leave no entry before it; either
            // would make l[i - 1] read outside the list.
            ASSERT_GT(i, 0);
            EXPECT_EQ(l[i - 1], QString::fromUtf16(c.dopo));
        }
    }
}

// The reduced form has its own fixed entries and knows fewer gates: the same open settings add 9
// entries here (57 to 66) against 28 on the full form.
TEST(ElencoStampe, TheReducedFormOffersFiftySevenToSixtySix)
{
    const QStringList nessuna = elencoStampe(Profilo::Ridotto, ImpostazioniStampe{});
    ASSERT_EQ(nessuna.size(), 57);
    EXPECT_EQ(nessuna.first(), u"DISPO - Elenco generale delle disposizioni"_s);
    EXPECT_EQ(nessuna[8], u"DIFE1 - Dettaglio Difetti stampa 1"_s);
    EXPECT_EQ(nessuna[13], u"DIFEM - Mappatura Difetti Pezze "_s);
    EXPECT_EQ(nessuna.last(), u"TESTL - Riepilogo test di laboratorio"_s);

    const QStringList tutte = codici(elencoStampe(Profilo::Ridotto, tutteLeImpostazioni()));
    ASSERT_EQ(tutte.size(), 66);
    // DIFT1 directly follows DIFE1 here even with Qvd open, while on the full form the four Qvd
    // entries come between them.
    EXPECT_EQ(tutte.indexOf(u"DIFT1"_s), tutte.indexOf(u"DIFE1"_s) + 1);
    EXPECT_EQ(tutte.indexOf(u"PROD7"_s), tutte.indexOf(u"PROD6"_s) + 1);
    // Three settings meet after PLSTA: KV gives four entries here instead of five, then Scatole
    // gives SCATO and Logga gives LGOPE.
    EXPECT_EQ(tutte.mid(tutte.indexOf(u"PLSTA"_s) + 1, 7),
              (QStringList{u"PZORI"_s, u"PZORN"_s, u"PZCAS"_s, u"SCVLK"_s, u"SCATO"_s, u"LGOPE"_s, u"SCDIS"_s}));
    // The full form's gates that the reduced form does not know offer nothing there.
    EXPECT_FALSE(tutte.contains(u"PROD9"_s));
    EXPECT_FALSE(tutte.contains(u"SCVLD"_s));
    EXPECT_FALSE(tutte.contains(u"XLSRI"_s));

    // Both values are in the wrong letter case, so the list must stay at its 57 fixed entries.
    const QStringList maiuscolo = codici(elencoStampe(
        Profilo::Ridotto, ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/telaio"_s, u"S"_s},
                                                         {u"TarnoZT.ini/Varie/MargCon"_s, u"s"_s}})));
    EXPECT_EQ(maiuscolo.size(), 57);
}
