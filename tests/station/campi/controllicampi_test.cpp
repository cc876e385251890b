/*
 * Exercises the checks on typed measures, weights, widths, dye lots and repeats through the field
 * model alone, with no form and no database. A test puts the norm, the flags and the field texts
 * into a CampiStazioneFinta, runs one check of ControlliCampi or an Enter through TastiCampi, and
 * compares the result, the texts left in the fields and the messages. The tolerances and the
 * dye-lot switch come from a zerirad.ini in the scratch folder, so it has to be in place before
 * the check runs. The recorded messages and questions last for a whole test, so its loops clear
 * them or count from a mark.
 */
#include "campitest.h"

#include "platform/regional.h"
#include "station/campi/tasticampi.h"
#include "station/campitarno.h"

#include <QDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// googletest builds this fixture anew for each test, so files, messages and queued answers never
// pass from one test to the next. Inside a test the members are shared, which is why most loops
// build their own station g and leave f for the single scenarios.
class CampiControlliTest : public testing::Test {
protected:
    void zerirad(const QByteArray &testo) { dir.write(u"zerirad.ini"_s, testo); }
    test::ScratchFolder dir;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    test::CampiStazioneFinta f;
};

// One row of the number check: the text goes into the field campo, retro is what the view answers
// for lretro, and profilo becomes the PSP of the norm. The last two matter to field 17, which lets
// some letters through.
struct CampiNumeroCaso {
    int campo;
    QString testo;
    QString retro;
    QString profilo;
    bool accettato;
};

TEST_F(CampiControlliTest, MeasuresMustBeNumbers)
{
    // Empty texts and zeros in any spelling pass, and so do both decimal signs. Field 17 depends
    // on its surroundings: "A" is refused with a blank profile and accepted with BSK, while "r"
    // and "s" need the view to answer RETRO, which does not help "x".
    const CampiNumeroCaso casi[] = {
        {11, u""_s, {}, {}, true},        {11, u"0"_s, {}, {}, true},      {11, u"0,0"_s, {}, {}, true},
        {11, u"00"_s, {}, {}, true},      {12, u"12.5"_s, {}, {}, true},   {13, u"1.234,5"_s, {}, {}, true},
        {11, u"0,000"_s, {}, {}, true},   {60, u"abc"_s, {}, {}, false},
        {28, u"abc"_s, {}, {}, false},    {59, u"12a"_s, {}, {}, false},   {93, u"1,2,3"_s, {}, {}, false},
        {17, u"A"_s, {}, {}, false},      {17, u"A"_s, {}, u"BSK"_s, true}, {17, u"r"_s, u"RETRO"_s, {}, true},
        {17, u"s"_s, u"RETRO"_s, {}, true}, {17, u"r"_s, {}, {}, false},  {17, u"x"_s, u"RETRO"_s, {}, false},
    };
    for (const auto &c : casi) {
        // A fresh station per row keeps the profile and lretro of one row from deciding the next.
        test::CampiStazioneFinta g;
        g.lretro = c.retro;
        g.dispoCon([&](Norma &n) { n.PSP = c.profilo; });
        g.campi.imposta(c.campo, c.testo);
        // The prompt outlives the row, so one new message is proved by the growth of the list and
        // not by its size.
        const qsizetype prima = prompt.messages().size();
        const EsitoControllo e = g.controlli.controllaNumero(c.campo);
        EXPECT_EQ(e == EsitoControllo::Accettato, c.accettato) << c.campo << " " << c.testo.toStdString();
        if (!c.accettato) {
            // An assertion that stops the test, since the last message means nothing for this row
            // unless exactly one was added.
            ASSERT_EQ(prompt.messages().size(), prima + 1);
            EXPECT_EQ(prompt.lastMessage(), u"Il dato deve essere numerico"_s);
            EXPECT_EQ(g.campi.testo(c.campo), c.testo); // nothing lost
        }
    }
}

// What the operator types into the measures and the weight, by field: left
// (the validation before the focus moves, where the field has it) and Enter
// (the key handler) refuse alike what is no number, and what lies outside
// the field's range (too large, below 0, a fraction of a whole count), the
// latter with a message naming the field, and keep the text; a number is read by the one
// reader, "." for the decimal comma.
TEST_F(CampiControlliTest, TypedNumbersByField)
{
    // This message names no field. The parameter is there only so that the caption can be passed
    // as to the other builders below.
    const auto noNumero = [](const char *) { return u"Il dato deve essere numerico"_s; };
    // The expected text comes from the same regional function that words the limit, so this test
    // pins which limit and caption are used and not the wording. The limit itself must be
    // readable, as the result is dereferenced at once.
    const auto troppo = [](const char *d, const char *m) {
        return regional::typedNumberTooLarge(QString::fromUtf8(d), *regional::readTypedAmount(QString::fromUtf8(m)));
    };
    const auto sotto = [](const char *d) {
        return u"Il valore del campo \"%1\" non può essere inferiore a 0"_s.arg(QString::fromUtf8(d));
    };
    const auto intero = [](const char *d) {
        return u"Il valore del campo \"%1\" deve essere un numero intero"_s.arg(QString::fromUtf8(d));
    };
    // One field with its caption and range. Where lasciando is false, as for 17 and 18, only the
    // Enter path is tried; intero marks the field that takes whole numbers only.
    struct Campo {
        int indice;
        const char *didascalia;
        const char *massimo;
        const char *oltre; // the least number above the range
        bool lasciando;    // checked when left too
        bool intero = false;
    };
    // The values in oltre show that the text is compared as typed, before any rounding: 9999,991
    // is already too large for 9999,99, and 999,5 for 999. Yet field 28 accepts 2,5, so its limit
    // of 999 does not make it a whole-number field.
    const Campo campi[] = {
        {11, "Mt. Ril", "9999,99", "9999,991", true},     {12, "Mt.Dich.", "9999,99", "10000", true},
        {13, "Bon.Dif.", "9999,99", "10000", true},       {35, "Kg", "9999,99", "10000", true},
        {17, "Scelta", "9", "10", false, true},           {18, "Alt.Ut.Dic.", "999,99", "1000", false},
        {28, "Alt.Ut.Ril.", "999", "999,5", true},        {59, "Alt.Tot.Ril.", "999", "1000", true},
        {60, "Alt.Tot.Dic.", "999,99", "1000", true},
    };
    enum class Atteso { Letto, NonNumero, Troppo, Sotto, Intero };
    // The valore is written with a decimal point, whatever the typed text uses. Null on an
    // accepted row means that the expected amount is the field's own maximum.
    struct Caso {
        QString testo;
        Atteso atteso;
        const char *valore = nullptr; // as the station reads it
    };
    for (const Campo &campo : campi) {
        const QString massimo = QString::fromUtf8(campo.massimo);
        // The rows also fix which refusal wins. A number too long for an amount is no number at
        // all, whereas 123456789 can be read and is too large. A negative one is reported as below
        // 0 however big it is, as with -123456789. In field 17 the text 2,5 lies between 0 and 9,
        // so only the whole-number rule refuses it. An empty text counts as 0.
        const Caso casi[] = {
            {u"abc"_s, Atteso::NonNumero},   {u"1e3"_s, Atteso::NonNumero},     {u"dodici"_s, Atteso::NonNumero},
            {u"12a"_s, Atteso::NonNumero},   {u"1,2,3"_s, Atteso::NonNumero},
            {u"99999999999999999"_s, Atteso::NonNumero}, // beyond any amount
            {u"1000000000000000000000000000,000000000000000000000000000001"_s, Atteso::NonNumero},
            {u"123456789"_s, Atteso::Troppo}, {u"99999999999"_s, Atteso::Troppo},
            {QString::fromUtf8(campo.oltre), Atteso::Troppo},
            {u"-5"_s, Atteso::Sotto},         {u"-123456789"_s, Atteso::Sotto}, {u"-0,01"_s, Atteso::Sotto},
            {u"2,5"_s, campo.intero ? Atteso::Intero : Atteso::Letto, "2.5"},
            {u"2.5"_s, campo.intero ? Atteso::Intero : Atteso::Letto, "2.5"},
            {u"3"_s, Atteso::Letto, "3"},     {u""_s, Atteso::Letto, "0"},      {u"0"_s, Atteso::Letto, "0"},
            {massimo, Atteso::Letto, nullptr},
        };
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::to_string(campo.indice) + " " + c.testo.toStdString());
            // The same text goes through both ways out of a field: false validates as the focus
            // leaves, true sends Enter to the key handler.
            for (bool invio : {false, true}) {
                if (!invio && !campo.lasciando)
                    continue;
                // Each way gets its own station, because an accepted value may be rewritten in the
                // field, as 141.5 becomes 141,5, and the second way must start from the text as
                // typed.
                test::CampiStazioneFinta g;
                g.stato.NoUpdt = true;
                // The key handler works on the context, reactions and checks of g, so what it does
                // shows in g.campi.
                TastiCampi tasti(g.c, g.reazioni, g.controlli);
                g.campi.imposta(campo.indice, c.testo);
                prompt.shown.clear();
                // Enter refused keeps the focus (some fields have no next one to go to).
                const bool accettato = invio ? tasti.tasto(campo.indice, TastiCampi::Invio).fuoco != kFuocoNessuno
                                                   || prompt.messages().isEmpty()
                                             : g.controlli.valida(campo.indice);
                EXPECT_EQ(accettato, c.atteso == Atteso::Letto) << (invio ? "Enter" : "left");
                if (c.atteso == Atteso::Letto) {
                    const Amount atteso = c.valore ? *Amount::fromDecimalString(QString::fromLatin1(c.valore))
                                                   : *regional::readTypedAmount(massimo);
                    // The widths are read as the labels read them, whole centimetres.
                    const bool larghezza = campo.indice == 18 || campo.indice == 28 || campo.indice == 59
                                           || campo.indice == 60;
                    // Only the other fields are compared by value; for the widths the test asks
                    // just that they are accepted without a message.
                    if (!larghezza) {
                        EXPECT_EQ(valoreDelCampo(g.campi, campo.indice), atteso);
                    }
                    EXPECT_TRUE(prompt.messages().isEmpty());
                    EXPECT_FALSE(prompt.messages().contains(noNumero(campo.didascalia)));
                } else {
                    const QString messaggio = c.atteso == Atteso::NonNumero ? noNumero(campo.didascalia)
                                              : c.atteso == Atteso::Troppo ? troppo(campo.didascalia, campo.massimo)
                                              : c.atteso == Atteso::Sotto  ? sotto(campo.didascalia)
                                                                           : intero(campo.didascalia);
                    // Comparing the whole list also proves that the refusal is said once and that
                    // no second rule adds its own message.
                    EXPECT_EQ(prompt.messages(), QStringList{messaggio}) << (invio ? "Enter" : "left");
                    EXPECT_EQ(g.campi.testo(campo.indice), c.testo); // nothing lost
                }
            }
        }
    }
}

// The setting is the text after CPes=. The declared weight goes into field 8 and the measured one
// into field 15, both per linear metre.
struct CampiTolleranzaCaso {
    QString setting;
    int dichiarato, misurato;
    bool avviso;
};

TEST_F(CampiControlliTest, WeightToleranceOnTheDeclaredWeight)
{
    // The limit itself is still inside: on 200, "%5" lets a difference of 10 pass and reports 11,
    // and "+3" lets 197 pass and reports 196. A bare "3" is taken as the kind with nothing after
    // it, so the limit is 0 and 201 is reported. With no setting at all even 400 passes.
    const CampiTolleranzaCaso casi[] = {
        {u"%5"_s, 200, 211, true}, {u"%5"_s, 200, 210, false}, {u"+3"_s, 200, 196, true},
        {u"+3"_s, 200, 197, false}, {u"3"_s, 200, 201, true},  {u"3"_s, 200, 200, false},
        {u""_s, 200, 400, false},
    };
    for (const auto &c : casi) {
        // Written for every row, the blank setting included, so that no tolerance is left over
        // from the row before.
        zerirad("[Zerirad]\r\nCPes=" + c.setting.toUtf8() + "\r\n");
        test::CampiStazioneFinta g;
        g.stato.NoUpdt = true; // the piece weights as typed here
        // Field 35 takes no part in the comparison. Its 12.5 is there to show that the weight
        // check also rewrites the decimal point as a comma.
        g.imposta({{8, QString::number(c.dichiarato)}, {15, QString::number(c.misurato)}, {35, u"12.5"_s}});
        const qsizetype prima = prompt.messages().size();
        g.controlli.controllaPesi();
        EXPECT_EQ(g.campi.testo(35), u"12,5"_s);
        EXPECT_EQ(prompt.messages().size() - prima, c.avviso ? 1 : 0) << c.setting.toStdString() << c.misurato;
        if (c.avviso) {
            EXPECT_EQ(prompt.lastMessage(), u"Il peso al metro lineare è diverso da quello dichiarato"_s);
        }
    }
    // Both weights beyond: two messages, the linear one first; no declared
    // weight per square metre: only the linear one.
    zerirad("[Zerirad]\r\nCPes=%1\r\n");
    // Both pairs differ by 20, far beyond 1 percent. The rows above left fields 46 and 16 empty,
    // which is why they gave one message at most.
    f.stato.NoUpdt = true;
    f.imposta({{8, u"200"_s}, {15, u"220"_s}, {46, u"100"_s}, {16, u"120"_s}});
    prompt.shown.clear();
    f.controlli.controllaPesi();
    EXPECT_EQ(prompt.messages(), (QStringList{u"Il peso al metro lineare è diverso da quello dichiarato"_s,
                                              u"Il peso al metro quadro è diverso da quello dichiarato"_s}));
}

// A zerirad.ini that stands but cannot be read holds no tolerance of 0 and
// no blank one: the check that could not be made is said, once, and no
// deviation is reported from a limit nobody set.
TEST_F(CampiControlliTest, AToleranceThatCannotBeReadIsSaid)
{
    // A folder with the name of the settings file makes the path exist while opening it as a file
    // fails, which is a different case from a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"zerirad.ini"_s));
    struct Caso {
        const char *nome;
        int campo; // 35 the weights, 28 and 59 the widths
        QString messaggio;
    };
    const Caso casi[] = {
        {"weights", 35, u"Impossibile leggere zerirad.ini ([Zerirad] CPes): il peso non è stato confrontato con quello "
                        u"dichiarato."_s},
        {"usable width", 28, u"Impossibile leggere zerirad.ini ([Zerirad] CAlt): l'altezza non è stata confrontata "
                             u"con quella dichiarata."_s},
        {"total width", 59, u"Impossibile leggere zerirad.ini ([Zerirad] CAlt): l'altezza non è stata confrontata "
                            u"con quella dichiarata."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::CampiStazioneFinta g;
        g.stato.NoUpdt = true;
        // Every measured value differs from its declared one, so a failed reading taken as a
        // tolerance of 0 would add a deviation message and break the comparison below.
        g.imposta({{8, u"200"_s}, {15, u"260"_s}, {46, u"100"_s}, {16, u"150"_s}, {18, u"150"_s}, {28, u"140"_s},
                   {60, u"160"_s}, {59, u"150"_s}});
        prompt.shown.clear();
        // The weights have two pairs to compare but must complain of the unread setting once. The
        // widths are still accepted, so a setting that cannot be read does not hold the operator
        // in the field.
        if (c.campo == 35)
            g.controlli.controllaPesi();
        else
            EXPECT_EQ(g.controlli.controllaAltezze(c.campo), EsitoControllo::Accettato);
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
    }
}

TEST_F(CampiControlliTest, ToleranceSettingForms)
{
    // The first character gives the kind and the rest is the limit: "%" means a percentage, any
    // other character used here an absolute amount. So "c5" gives 5, while "5" has used up its
    // only character and gives 0. A blank text gives no tolerance at all, which is not the same as
    // a limit of 0.
    EXPECT_FALSE(tolleranzaDaTesto(u"  "_s));
    EXPECT_TRUE(tolleranzaDaTesto(u"%2,5"_s)->percento);
    EXPECT_EQ(tolleranzaDaTesto(u"%2,5"_s)->limite, *Amount::fromDecimalString(u"2.5"));
    EXPECT_EQ(tolleranzaDaTesto(u"c5"_s)->limite, Amount(5));
    EXPECT_FALSE(tolleranzaDaTesto(u"c5"_s)->percento);
    EXPECT_EQ(tolleranzaDaTesto(u"5"_s)->limite, Amount());
    // A percentage on a base of 0 reports nothing.
    EXPECT_FALSE(fuoriTolleranza(*tolleranzaDaTesto(u"%1"_s), Amount(5), Amount(0), Amount(0)));
}

// One width check from start to end. The risposte are the answers queued for the dialog and
// domande the number of questions expected; sceltaDopo and commentoDopo are fields 17 and 21
// afterwards. The result Al28 sends the operator back to field 28.
struct CampiAltezzaCaso {
    const char *nome;
    bool varAlt, flag18;
    QString calt;
    int campo;
    int dichiarata, misurata; // 18/28 or 60/59
    int dichUtile;            // field 18 for the total-width cases
    QString scelta;
    QList<int16_t> risposte;
    int domande;
    EsitoControllo esito;
    QString sceltaDopo, commentoDopo;
    QStringList messaggi;
    QString commentoPrima = {};
};

TEST_F(CampiControlliTest, WidthsAgainstTheDeclaredOnes)
{
    const QString utileDiversa = u"L'altezza utile è diversa da quella dichiarata"_s;
    // The total width is named as the total width, never as the usable one.
    const QString totaleDiversa = u"L'altezza totale è diversa da quella dichiarata"_s;
    // With varAlt on, a narrower width raises a question. Answer 0 adds the note and, if flag18 is
    // on, turns grade 1 into 2 but leaves 3 alone; answer 1 gives Al28 with flag18 and otherwise
    // just skips the note. The percentage is taken on the measured width: 2 percent of 147 is
    // 2,94, less than the difference of 3, while 2 percent of 153 is 3,06, which covers it. For
    // the total width a declared usable width suppresses the question, and the tolerance is
    // checked even after a confirmation.
    const CampiAltezzaCaso casi[] = {
        {"conferma e declassa", true, true, {}, 28, 150, 148, 0, u"1"_s, {0}, 1, EsitoControllo::Accettato,
         u"2"_s, u"Altezza insufficiente"_s, {}},
        {"conferma senza declassare", true, true, {}, 28, 150, 148, 0, u"3"_s, {0}, 1, EsitoControllo::Accettato,
         u"3"_s, u"Altezza insufficiente"_s, {}},
        {"rifiuta", true, true, {}, 28, 150, 148, 0, u"1"_s, {1}, 1, EsitoControllo::Al28, u"1"_s, u""_s, {}},
        {"solo nota, no", true, false, {}, 28, 150, 148, 0, u"1"_s, {1}, 1, EsitoControllo::Accettato, u"1"_s,
         u""_s, {}},
        {"piu larga", true, true, u"+0"_s, 28, 150, 152, 0, u"1"_s, {}, 0, EsitoControllo::Accettato, u"1"_s, u""_s,
         {}},
        {"tolleranza +2 fuori", false, true, u"+2"_s, 28, 150, 147, 0, u"1"_s, {}, 0, EsitoControllo::Accettato,
         u"1"_s, u""_s, {utileDiversa}},
        {"tolleranza +2 dentro", false, true, u"+2"_s, 28, 150, 148, 0, u"1"_s, {}, 0, EsitoControllo::Accettato,
         u"1"_s, u""_s, {}},
        {"percento sulla misurata fuori", false, true, u"%2"_s, 28, 150, 147, 0, u"1"_s, {}, 0,
         EsitoControllo::Accettato, u"1"_s, u""_s, {utileDiversa}},
        {"percento sulla misurata dentro", false, true, u"%2"_s, 28, 150, 153, 0, u"1"_s, {}, 0,
         EsitoControllo::Accettato, u"1"_s, u""_s, {}},
        {"centimetri c5 dentro", false, true, u"c5"_s, 28, 150, 146, 0, u"1"_s, {}, 0, EsitoControllo::Accettato,
         u"1"_s, u""_s, {}},
        // The kind alone: the limit is the empty rest, 0.
        {"solo il tipo, ogni differenza", false, true, u"5"_s, 28, 150, 149, 0, u"1"_s, {}, 0,
         EsitoControllo::Accettato, u"1"_s, u""_s, {utileDiversa}},
        {"uguale non chiede", true, true, {}, 28, 150, 150, 0, u"1"_s, {}, 0, EsitoControllo::Accettato, u"1"_s,
         u""_s, {}},
        {"totale con utile dichiarata: solo tolleranza", true, true, u"+1"_s, 59, 160, 158, 150, u"1"_s, {}, 0,
         EsitoControllo::Accettato, u"1"_s, u""_s, {totaleDiversa}},
        {"totale confermata poi tolleranza", true, true, u"+1"_s, 59, 160, 158, 0, u"1"_s, {0}, 1,
         EsitoControllo::Accettato, u"2"_s, u"Altezza totale insufficiente"_s, {totaleDiversa}},
        {"totale rifiutata", true, true, u"+1"_s, 59, 160, 158, 0, u"1"_s, {1}, 1, EsitoControllo::Al28, u"1"_s,
         u""_s, {}},
        {"totale da annotare", true, false, {}, 59, 160, 158, 0, u"1"_s, {0}, 1, EsitoControllo::Accettato, u"1"_s,
         u"Altezza totale insufficiente"_s, {}},
        // A comment already there: the note follows it after a blank.
        {"nota dopo il commento", true, true, {}, 28, 150, 148, 0, u"1"_s, {0}, 1, EsitoControllo::Accettato,
         u"2"_s, u"macchia Altezza insufficiente"_s, {}, u"macchia"_s},
        {"nota dopo un commento di spazi", true, true, {}, 28, 150, 148, 0, u"1"_s, {0}, 1,
         EsitoControllo::Accettato, u"2"_s, u"Altezza insufficiente"_s, {}, u"   "_s},
    };
    for (const auto &c : casi) {
        // An empty calt still writes the file, with no content, so the CAlt of the previous row
        // cannot linger.
        zerirad(c.calt.isEmpty() ? QByteArray() : "[Zerirad]\r\nCAlt=" + c.calt.toUtf8() + "\r\n");
        test::CampiStazioneFinta g;
        g.stato.NoUpdt = true;
        g.stato.lblVarALT = c.varAlt;
        g.dispoCon([&](Norma &n) { n.flag18 = c.flag18; });
        // Field 28 is measured against 18 and field 59 against 60. For the total width, field 18
        // is filled as well, because a declared usable width there decides whether a question is
        // asked; 0 stands for none.
        if (c.campo == 28)
            g.imposta({{18, QString::number(c.dichiarata)}, {28, QString::number(c.misurata)}});
        else
            g.imposta({{18, QString::number(c.dichUtile)}, {60, QString::number(c.dichiarata)},
                       {59, QString::number(c.misurata)}});
        g.imposta({{17, c.scelta}, {21, c.commentoPrima}});
        // The answers must be queued before the check runs, since it asks its question while it is
        // running.
        for (int16_t r : c.risposte)
            dialoghi.rispondi(r);
        // The dialogs keep the questions of all rows, so the count is taken as a difference.
        const qsizetype domande = dialoghi.domande.size();
        prompt.shown.clear();
        EXPECT_EQ(g.controlli.controllaAltezze(c.campo), c.esito) << c.nome;
        EXPECT_EQ(dialoghi.domande.size() - domande, c.domande) << c.nome;
        EXPECT_EQ(g.campi.testo(17), c.sceltaDopo) << c.nome;
        EXPECT_EQ(g.campi.testo(21), c.commentoDopo) << c.nome;
        EXPECT_EQ(prompt.messages(), c.messaggi) << c.nome;
        // Only the rows with flag18 off look at the wording, as their question offers the note and
        // nothing more. It must name the width that was measured.
        if (c.domande > 0 && !c.flag18) {
            EXPECT_EQ(dialoghi.domande.last().domanda,
                      c.campo == 28 ? u"L'altezza utile è inferiore di quella dichiarata. Vuoi segnalarlo nelle note?"_s
                                    : u"L'altezza totale è inferiore di quella dichiarata. Vuoi segnalarlo nelle note?"_s)
                << c.nome;
        }
    }
}

TEST_F(CampiControlliTest, ValidationRefusesANonNumberAndStops)
{
    // CAlt=+0 makes every difference in width reportable, and Bagno1=s switches on the dye-lot
    // suffix that the norm asks for with CBAGNO1.
    zerirad("[Zerirad]\r\nCAlt=+0\r\n[Norme]\r\nBagno1=s\r\n");
    f.dispoCon([](Norma &n) { n.CBAGNO1 = true; n.Num2 = 2; n.Num3 = 5; n.Num4 = 8; });
    f.stato.NoUpdt = true;
    f.imposta({{18, u"150"_s}, {28, u"abc"_s}, {20, u"1234"_s}, {14, u"6"_s}});
    // A refused text ends the validation at once: the lot in field 20 keeps its 1234 although the
    // 6 in field 14 would already earn it a suffix.
    EXPECT_FALSE(f.controlli.valida(28));
    EXPECT_EQ(f.campi.testo(20), u"1234"_s);
    EXPECT_EQ(prompt.messages(), QStringList{u"Il dato deve essere numerico"_s});
    // Now 146 is 4 below the declared 150. The width is reported, and the lot gets B for the 6 in
    // field 14 and H for the narrow width.
    f.campi.imposta(28, u"146"_s);
    EXPECT_TRUE(f.controlli.valida(28));
    EXPECT_EQ(f.campi.testo(20), u"1234BH"_s);
    // The width's own check first, then the lot it gives.
    EXPECT_EQ(prompt.messages(), (QStringList{u"Il dato deve essere numerico"_s,
                                              u"L'altezza utile è diversa da quella dichiarata"_s,
                                              u"Il bagno è stato modificato in 1234BH"_s}));
    f.campi.imposta(11, u"141.5"_s);
    EXPECT_TRUE(f.controlli.valida(11));
    EXPECT_EQ(f.campi.testo(11), u"141,5"_s);
}

// The dye-lot suffix of a norm that asks for it, on a station whose
// zerirad.ini stands but cannot be read: whether the station appends it is
// not known, and said; the lot stays as typed. A norm without the suffix
// needs no setting and says nothing.
TEST_F(CampiControlliTest, ADyeLotSettingThatCannotBeReadIsSaid)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"zerirad.ini"_s));
    const QString nonLetto =
        u"Impossibile leggere zerirad.ini ([Norme] Bagno1): il suffisso del bagno non è stato controllato."_s;
    // The only difference between the two rounds is whether the norm asks for the suffix, so the
    // message can come only from that request.
    for (bool suffisso : {true, false}) {
        SCOPED_TRACE(suffisso);
        test::CampiStazioneFinta g;
        g.stato.NoUpdt = true;
        g.stato.lblVarALT = true; // no width tolerance read
        g.dispoCon([&](Norma &n) { n.CBAGNO1 = suffisso; n.Num2 = 2; n.Num3 = 5; n.Num4 = 8; });
        // The 6 in field 14 would give the suffix B, so a lot still reading 1234 shows that
        // nothing was appended on a guess.
        g.imposta({{18, u"150"_s}, {28, u"150"_s}, {20, u"1234"_s}, {14, u"6"_s}});
        prompt.shown.clear();
        EXPECT_TRUE(g.controlli.valida(28));
        EXPECT_EQ(g.campi.testo(20), u"1234"_s);
        EXPECT_EQ(prompt.messages(), suffisso ? QStringList{nonLetto} : QStringList{});
    }
}

TEST_F(CampiControlliTest, ValidationOfTheTotalWidthAndTheRepeat)
{
    f.stato.NoUpdt = true;
    f.stato.lblVarALT = true;
    // Here flag18 makes a refused question send the focus to 28, and the row of the work order
    // carries the repeat limits, 30 to 40.
    f.dispoCon([](Norma &n) { n.flag18 = true; n.PSP = u"SVN"_s; }, {{u"KQ01_RP2"_s, u"30   40   xxx"_s}});
    f.imposta({{60, u"160"_s}, {59, u"150"_s}, {57, u"45"_s}});
    int fuoco = kFuocoNessuno;
    dialoghi.rispondi(1);
    // Validation succeeds although the width was not confirmed, because the operator may leave
    // field 59. The new target comes back through the pointer, which is optional, as the calls
    // without it show.
    EXPECT_TRUE(f.controlli.valida(59, &fuoco)); // left, but sent to 28
    EXPECT_EQ(fuoco, 28);
    // A repeat of 45 is over the maximum of 40, but this only warns; the field can be left.
    EXPECT_TRUE(f.controlli.valida(57));
    EXPECT_EQ(prompt.lastMessage(), u"La pezza supera il rapporto massimo richiesto dal cliente"_s);
    // The first answer was used up by the total width, so the question on the usable width needs
    // its own.
    dialoghi.rispondi(1);
    f.imposta({{18, u"150"_s}, {28, u"148"_s}});
    EXPECT_FALSE(f.controlli.valida(28)); // the usable width not confirmed: stays
}

// The three limits b2, b3 and b4 are the norm's Num2, Num3 and Num4, perc is field 14, and dich
// and mis are the declared and measured usable widths.
struct CampiBagnoCaso {
    int b2, b3, b4;
    QString perc, lotto;
    int dich, mis;
    QString attesi;
};

TEST_F(CampiControlliTest, DyeLotSuffixFromTheNormBands)
{
    // The value must exceed a limit to reach its letter: with 2, 5 and 8, 4 gives A, 6 gives B and
    // 9 gives S, but 2 gives nothing. A limit of 0 is not in force, so 10 against 3, 999 and 0
    // stays A. H is added when the width is short by 3 or more, as 147 on 150, but not by 2. A lot
    // already ending in S is left alone, while one ending in a small a still gets its letter.
    const CampiBagnoCaso casi[] = {
        {2, 5, 8, u"4"_s, u"1234"_s, 0, 0, u"1234A"_s},   {2, 5, 8, u"6"_s, u"1234"_s, 0, 0, u"1234B"_s},
        {2, 5, 8, u"9"_s, u"1234"_s, 0, 0, u"1234S"_s},   {2, 5, 8, u"2"_s, u"1234"_s, 0, 0, u"1234"_s},
        {3, 999, 0, u"4"_s, u"1234"_s, 0, 0, u"1234A"_s}, {3, 999, 0, u"10"_s, u"1234"_s, 0, 0, u"1234A"_s},
        {2, 5, 8, u"0"_s, u"1234"_s, 150, 147, u"1234H"_s}, {2, 5, 8, u"0"_s, u"1234"_s, 150, 148, u"1234"_s},
        {2, 5, 8, u"6"_s, u"1234"_s, 150, 146, u"1234BH"_s}, {2, 5, 8, u"6"_s, u"123a"_s, 0, 0, u"123aB"_s},
        {2, 5, 8, u"6"_s, u"123S"_s, 0, 0, u"123S"_s},     {2, 5, 8, u"6"_s, u""_s, 0, 0, u"B"_s},
        {2, 5, 8, u"0"_s, u"1234"_s, 150, 0, u"1234"_s},   // width not measured: no H
        {2, 5, 8, u"6"_s, u"1234 "_s, 0, 0, u"1234B"_s},  // a blank typed after it: no blank inside
    };
    for (const auto &c : casi) {
        test::CampiStazioneFinta g;
        g.stato.NoUpdt = true;
        g.dispoCon([&](Norma &n) { n.Num2 = c.b2; n.Num3 = c.b3; n.Num4 = c.b4; });
        g.imposta({{14, c.perc}, {20, c.lotto}, {18, QString::number(c.dich)}, {28, QString::number(c.mis)}});
        const qsizetype prima = prompt.messages().size();
        // Called directly, the suffix needs neither CBAGNO1 nor the station setting; those are
        // looked at by the validation around it.
        const bool cambiato = g.controlli.suffissoBagno();
        EXPECT_EQ(g.campi.testo(20), c.attesi) << c.lotto.toStdString() << " " << c.perc.toStdString();
        // The return value has to agree with the text, since a message is expected exactly when
        // the lot has changed.
        EXPECT_EQ(cambiato, c.attesi != c.lotto);
        if (cambiato) {
            EXPECT_EQ(prompt.lastMessage(), u"Il bagno è stato modificato in "_s + c.attesi);
        } else {
            EXPECT_EQ(prompt.messages().size(), prima);
        }
    }
}

TEST_F(CampiControlliTest, RepeatWithinTheCustomersLimits)
{
    // The limits stand in fixed columns, left- or right-aligned in them.
    for (const QString &rp2 : {u"30   40   xxx"_s, u"   30   40 123"_s}) {
        // Both texts hold the same limits: the minimum lies somewhere in the first five characters
        // and the maximum in the next five, and what follows is no limit. The same three repeats
        // must therefore give the same answers.
        test::CampiStazioneFinta g;
        g.dispoCon([](Norma &n) { n.PSP = u"SVN"_s; }, {{u"KQ01_RP2"_s, rp2}});
        const std::pair<QString, QString> casi[] = {
            {u"29"_s, u"La pezza non raggiunge il rapporto minimo richiesto dal cliente"_s},
            {u"41"_s, u"La pezza supera il rapporto massimo richiesto dal cliente"_s},
            {u"35"_s, QString()}};
        for (const auto &[rapporto, messaggio] : casi) {
            // Without this, the repeat of 35, which lies within the limits and must say nothing,
            // would find the message of 41 still standing as the last one.
            prompt.shown.clear();
            g.campi.imposta(57, rapporto);
            g.controlli.controllaRapporto(57);
            EXPECT_EQ(prompt.lastMessage(), messaggio) << rp2.toStdString() << " " << rapporto.toStdString();
        }
    }
}

} // namespace
} // namespace tz
