#include "workorders/regoledispo.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The save's merge over a row another writer changed since the load: the
// article (field 5) and the "Tubo Grosso" box, each as loaded, as the user
// left it and as stored now.
TEST(RegoleDispo, TheMergeKeepsWhatEachChangedAndRefusesTheSameColumnChangedTwice)
{
    const struct {
        const char16_t *caricato, *utente, *registrato;
        bool tgCaricato, tgUtente, tgRegistrato;
        bool toccato, conflitto, tgSalvato;
    } casi[] = {
        {u"RASO", u"RASO", u"TELA", false, false, true, false, false, true},   // only the other writer: his values
        {u"RASO", u"SETA", u"RASO", false, true, false, true, false, true},    // only the user: his values
        {u"RASO", u"TELA", u"TELA", false, true, true, true, false, true},     // both, to the same: no conflict
        {u"RASO", u"SETA", u"TELA", false, false, false, true, true, false},   // the article twice: refused
        {u"RASO", u"RASO", u"RASO", false, true, false, false, false, true},   // the box by the user alone
        {u"RASO", u"RASO", u"RASO", true, false, false, false, false, false},  // ... and untick by both
    };
    for (const auto &c : casi) {
        std::array<QString, NumeroCampiDispo> caricati{}, campi{};
        std::array<DbValue, NumeroCampiDispo> valori{};
        caricati[5] = QString::fromUtf16(c.caricato);
        campi[5] = QString::fromUtf16(c.utente);
        valori[5] = campi[5];
        CaselleDispo prima, utente;
        prima.tgrosso = c.tgCaricato;
        utente.tgrosso = c.tgUtente;
        QHash<QString, DbValue> riga{{u"KQ01_ARTICOLO"_s, QString::fromUtf16(c.registrato)},
                                     {u"KQ01_TGROSSO"_s, c.tgRegistrato ? u"G"_s : QString()}};
        const UnioneDispo u = unisciModifiche(campi, caricati, valori, utente, prima,
                                              [&](const QString &colonna) { return riga.value(colonna); });
        const std::string caso = QString::fromUtf16(c.utente).toStdString() + "/" + std::to_string(c.tgUtente);
        EXPECT_EQ(u.toccato[5], c.toccato) << caso;
        EXPECT_EQ(u.conflitto(), c.conflitto) << caso;
        EXPECT_EQ(u.caselle.tgrosso, c.tgSalvato) << caso;
    }
}

// A refusal names each field: the three that share the label "Lingua" by
// their order on the form.
TEST(RegoleDispo, AFieldIsNamedByItsLabel)
{
    const struct {
        int campo;
        const char16_t *nome;
    } casi[] = {{5, u"Articolo"}, {50, u"Lingua"}, {51, u"Lingua 2"}, {52, u"Lingua 3"}};
    for (const auto &c : casi)
        EXPECT_EQ(nomeCampoDispo(campoDispo(c.campo)), QString::fromUtf16(c.nome)) << c.campo;
}

TEST(RegoleDispo, TheDoubleInspectionPriceAndTheNextDyeBath)
{
    EXPECT_EQ(prezzoDoppiaVisita(u" 3,5 "_s, true), Amount::fromDecimalString(u"7").value());
    EXPECT_EQ(prezzoDoppiaVisita(u"3,5"_s, false), Amount::fromDecimalString(u"1.75").value());
    EXPECT_EQ(prezzoDoppiaVisita(u"tre"_s, true), std::nullopt);
    EXPECT_EQ(prossimoBagno({}), u"1"_s);
    EXPECT_EQ(prossimoBagno({u"9"_s, u" 12"_s, u"3"_s}), u"13"_s);
    EXPECT_EQ(prossimoBagno({u"9"_s, u"A1"_s}), std::nullopt);
}

// The save reads each field it writes from its text: blank is Null, an
// amount or a date as typed, the VAT section by its leading number; the
// first text that cannot be stored names its field, with the message the
// user gets.
TEST(RegoleDispo, TheSavedFieldsReadFromTheirTexts)
{
    const struct {
        const char *caso;
        int campo;
        const char16_t *testo;
        int rifiutato;             // the field refused, -1 none
        const char16_t *messaggio; // part of its message
        DbValue valore;            // the value read when not refused
    } casi[] = {
        {"blank amount", 32, u"  ", -1, u"", DbValue()},
        {"typed amount", 32, u"1.234,5", -1, u"", DbValue(Amount::fromDecimalString(u"1234.5").value())},
        {"amount that is no number", 32, u"12x", 32, u"Mt.Caricati", DbValue()},
        {"date", 15, u"03/02/2026", -1, u"", DbValue(QDateTime(QDate(2026, 2, 3), QTime(0, 0)))},
        {"impossible date", 15, u"31/02/2026", 15, u"non è valida", DbValue()},
        {"text kept as typed", 5, u" RASO ", -1, u"", DbValue(u" RASO "_s)},
        {"blank VAT section", 104, u"", -1, u"", DbValue()},
        {"VAT section", 104, u"3", -1, u"", DbValue(int64_t(3))},
        {"VAT section that is no number", 104, u"tre", 104, u"Sezione Iva", DbValue()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        std::array<QString, NumeroCampiDispo> campi{};
        campi[size_t(c.campo)] = QString::fromUtf16(c.testo);
        const ValoriCampiDispo v = valoriCampiDispo(campi);
        EXPECT_EQ(v.campo, c.rifiutato);
        if (c.rifiutato >= 0) {
            EXPECT_TRUE(v.messaggio.contains(QString::fromUtf16(c.messaggio))) << v.messaggio.toStdString();
            continue;
        }
        EXPECT_TRUE(v.messaggio.isEmpty());
        const DbValue &letto = v.valori[size_t(c.campo)];
        EXPECT_EQ(letto.isNull(), c.valore.isNull());
        if (!c.valore.isNull()) {
            EXPECT_TRUE(stessoValoreDispo(letto, c.valore)) << NullInTesto(letto).toStdString();
        }
    }
}

// When the save asks whether the order goes to the warehouse, and when a
// WJ mill is asked for the certification type.
TEST(RegoleDispo, TheSavesQuestions)
{
    const struct {
        bool daRegistra, stampDispo;
        const char16_t *provenienza, *campo96, *cliente;
        bool chiede;
    } magazzino[] = {
        {true, true, u"", u"", u"12", true},
        {false, true, u"", u"", u"12", false},          // the hidden save of another command
        {true, false, u"", u"", u"12", false},          // no print lamp at this workplace
        {true, true, u"ApriScheda", u"", u"12", false}, // opened by a sheet
        {true, true, u"", u"I", u"12", false},          // sent already
        {true, true, u"", u"S", u"12", true},
        {true, true, u"", u"", u"  ", false},           // no customer
    };
    for (const auto &c : magazzino)
        EXPECT_EQ(chiedeInvioMagazzino(c.daRegistra, c.stampDispo, QString::fromUtf16(c.provenienza),
                                       QString::fromUtf16(c.campo96), QString::fromUtf16(c.cliente)),
                  c.chiede)
            << c.daRegistra << c.stampDispo << QString::fromUtf16(c.provenienza).toStdString()
            << QString::fromUtf16(c.campo96).toStdString();
    EXPECT_TRUE(mancaCertificazione(u"WJ"_s, {}));
    EXPECT_TRUE(mancaCertificazione(u" wj "_s, {}));
    EXPECT_FALSE(mancaCertificazione(u"WJ"_s, u"GOTS"_s));
    EXPECT_FALSE(mancaCertificazione(u"ALTRA"_s, {}));
}

// A deletion refused names what still hangs on the order, 30 of each at most.
TEST(RegoleDispo, TheRefusedDeletionListsWhatHangsOnTheOrder)
{
    QStringList trentuno;
    for (int i = 1; i <= 31; ++i)
        trentuno << QString::number(i);
    const QString testa = u"Impossibile eliminare la disposizione 2600010: ci sono ancora delle pezze o dei packing "
                          "list collegati."_s;
    EXPECT_EQ(eliminazioneRifiutata(u"2600010"_s, {u"1"_s, u"2"_s}, {}), testa + u"\nPezze: 1, 2"_s);
    EXPECT_EQ(eliminazioneRifiutata(u"2600010"_s, {}, {u"45"_s}), testa + u"\nPacking list: 45"_s);
    const QString lunga = eliminazioneRifiutata(u"2600010"_s, trentuno, {u"45"_s});
    EXPECT_TRUE(lunga.contains(u", 29, 30, ...\nPacking list: 45"_s)) << lunga.toStdString();
    EXPECT_FALSE(lunga.contains(u"31"_s));
}

TEST(RegoleDispo, TheLabelsNoteOfACopy)
{
    const struct {
        const char16_t *profilo, *note;
        bool chiede;
        const char16_t *senza; // the notes on No
    } casi[] = {
        {u"SVN", u"DA IMBARCHETTARE", true, u"DA HETTARE"},
        {u"SVN", u"imbarc. e IMBARC", true, u"imbarc. e "},   // the upper-case mark goes first
        {u"SVN", u"imbarchettare", true, u"hettare"},
        {u"SVN", u"Imbarc", false, u"Imbarc"},                // neither case as written
        {u"VRD", u"IMBARC", false, u"IMBARC"},                // another norm's profile
    };
    for (const auto &c : casi) {
        const QString note = QString::fromUtf16(c.note);
        EXPECT_EQ(chiedeImbarchettatura(QString::fromUtf16(c.profilo), note), c.chiede) << note.toStdString();
        if (c.chiede) {
            EXPECT_EQ(senzaImbarchettatura(note), QString::fromUtf16(c.senza));
        }
    }
}

// The metres of a return: nothing for blank or 0, refused when no number or
// below 0; the order is offered as done once inspected and returned reach
// the loaded metres.
TEST(RegoleDispo, TheReturnedMetres)
{
    const struct {
        const char16_t *testo;
        std::optional<Amount> metri;
        const char16_t *rifiuto;
    } casi[] = {
        {u"", std::nullopt, u""},
        {u"  ", std::nullopt, u""},
        {u"0", std::nullopt, u""},
        {u"12,5", Amount::fromDecimalString(u"12.5"), u""},
        // Half a metre is a return whichever separator is typed.
        {u"0,5", Amount::fromDecimalString(u"0.5"), u""},
        {u"0.5", Amount::fromDecimalString(u"0.5"), u""},
        {u" 7 ", Amount(7), u""},
        {u"dodici", std::nullopt, u"Metri resi"},
        {u"-3", std::nullopt, u"I metri resi devono essere più di zero."},
    };
    for (const auto &c : casi) {
        QString rifiuto = u"prima"_s;
        EXPECT_EQ(metriResi(QString::fromUtf16(c.testo), &rifiuto), c.metri) << QString::fromUtf16(c.testo).toStdString();
        EXPECT_EQ(rifiuto.isEmpty(), QStringView(c.rifiuto).isEmpty()) << rifiuto.toStdString();
        EXPECT_TRUE(rifiuto.contains(QString::fromUtf16(c.rifiuto)));
    }
    const Amount cento(100);
    EXPECT_TRUE(resoCompleto(cento, Amount(60), Amount(40)));
    EXPECT_TRUE(resoCompleto(cento, Amount(90), Amount(40)));
    EXPECT_FALSE(resoCompleto(cento, Amount(60), Amount::fromDecimalString(u"39.99").value()));
    for (const auto &[testo, valido] : {std::pair{u"260001", false}, {u"2600010", true}, {u"2600010A", true},
                                        {u"2600010AB", false}})
        EXPECT_EQ(numeroEsternoValido(QString::fromUtf16(testo)), valido) << QString::fromUtf16(testo).toStdString();
}

// The fields whose text has a rule of its own, refused with its message.
TEST(RegoleDispo, TheFieldRulesRefuseTheirTexts)
{
    const QString tempo = u"Il tempo dedicato ai ritocchi deve essere espresso in formato HHH:MM. Per esempio: 2 ore "
                          "e 12 minuti va scritto: 002:12"_s;
    const struct {
        int campo;
        const char16_t *testo;
        QString rifiuto;
    } casi[] = {
        {76, u"002:12", {}},       {77, u" 002:12 ", {}},      {76, u"2:12", tempo},
        {77, u"002.12", tempo},    {76, u"", {}},              {3, u"150", {}},
        {4, u"150.5", {}},         {30, u"0150", u"Dato non corretto"_s},
        {3, u"150,5", u"Dato non corretto"_s},                 {30, u"150cm", u"Dato non corretto"_s},
        {14, u"28/02/2026", {}},   {15, u"31/02/2026", u"La data inserita non è valida"_s},
        {15, u"  ", {}},           {5, u"qualsiasi", {}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(rifiutoCampoDispo(c.campo, QString::fromUtf16(c.testo)), c.rifiuto)
            << c.campo << " " << QString::fromUtf16(c.testo).toStdString();
    EXPECT_TRUE(articoloOltreIlLimite(u"RASO12345"_s, u"8"_s));
    EXPECT_FALSE(articoloOltreIlLimite(u"RASO1234"_s, u"8"_s));
    EXPECT_FALSE(articoloOltreIlLimite(u"RASO12345"_s, u""_s));
    EXPECT_FALSE(articoloOltreIlLimite(u"RASO12345"_s, u"0"_s));
}

} // namespace
} // namespace tz
