// The list click of the full print form (page in front, captions, presets),
// the field events, the language choice and the small buttons.
#include "printing/pagine.h"

#include <gtest/gtest.h>

using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

// A fixed day keeps the expected presets constant: 15/03/2026 for today and 01/01/2026 for the
// start of its year.
const QDate kOggi(2026, 3, 15);

// Bundles the settings, the selection and the appearance of one form, so that successive clicks
// work on the same state as they would on screen. The selection starts from the presets for kOggi
// and the appearance from the settings.
struct Modulo {
    explicit Modulo(const ImpostazioniStampe &i = {}) : imp(i), sel(predefinitiStampeDispo(i, kOggi)), asp(aspettoIniziale(i)) {}
    void click(const QString &voce) { clickElenco(sel, asp, voce, imp, kOggi); }
    ImpostazioniStampe imp;
    SelezioneStampa sel;
    Aspetto asp;
};

} // namespace

TEST(PagineStampe, EachCodeShowsItsPage)
{
    const struct {
        const char16_t *voce;
        // The flag changes the page for some codes only: DIFE1 moves from page 5 to 0 when it is
        // set, while DIFT1 stays on 5 and DIFE5 on 19.
        bool qvd;
        int pagina;
    } casi[] = {
        {u"DISPO - Elenco generale delle disposizioni", false, 0},
        {u"SCLAV - RiStampa Scheda di Lavorazione", false, 17},
        {u"GANTT - Diagramma", false, 1},
        {u"GANT2 - Elenco", false, 0},
        {u"RDF03 - Lista", false, 2},
        {u"PROD9 - Riepilogo", false, 3},
        {u"PROO1 - Riepilogo", false, 3},
        {u"XLSRI - Riepilogo XLS ", false, 3},
        {u"SBDWK - Sblocchi", false, 3},
        {u"CONPR - Consegna", false, 4},
        {u"BAGNI - Bagni", false, 4},
        {u"DIFE1 - Dettaglio", false, 5},
        {u"DIFE1 - Dettaglio", true, 0},
        {u"DIFMR - Mappatura", true, 0},
        // The defect-rate bands win over the defect page, frmQVD or not.
        {u"DIFE5 - Riepilogo difettosità per articolo", false, 19},
        {u"DIFE5 - Riepilogo difettosità per articolo", true, 19},
        {u"DIFT1 - Dettaglio", true, 5},
        {u"DRUX1 - Riepilogo DRUX", false, 5},
        {u"RDIPA - Riepilogo", false, 0},
        {u"SPELO - Spedizioni logistica ", false, 20},
        {u"CARTO - Cartoncino", false, 5},
        {u"LST2X - Listato", false, 5},
        {u"LSTSX - Listato S", false, 5},
        {u"LST10 - Listato 10", false, 0},
        {u"RITOC - Ritocchi", false, 5},
        {u"RSTAG - Riepilogo stagione", false, 5},
        {u"EVAPL - Stato evasione PL", false, 16},
        {u"GIACL - Giacenze", false, 6},
        {u"GIAAR - Giacenze", false, 6},
        {u"DETFA - Dettaglio Fattura Emessa", false, 7},
        {u"DDTDT - Dettaglio Bolla Emessa", false, 8},
        {u"PLRIE - PL RIEPILOGATIVO", false, 9},
        {u"PLSTA - Packing List", false, 9},
        {u"DDTRI - Riepilogo", false, 10},
        {u"DDTVT - Elenco", false, 10},
        {u"RIEFO - Riepilogo per fornitore ", false, 10},
        {u"PZOPE - Riepilogo", false, 11},
        {u"MOMAS - Movimenti", false, 12},
        {u"GIARE - Giacenze Residue", false, 13},
        {u"PZORN - Pezze", false, 15},
        {u"MATCO - Riepilogo matricole V.", false, 18},
        {u"CSVVANTORA - CSV Gruppo Vantora ", false, 0},
        {u"  difem - typed in lower case", false, 5},
    };
    for (const auto &c : casi) {
        const QString voce = QString::fromUtf16(c.voce);
        EXPECT_EQ(paginaDi(voce, c.qvd), c.pagina) << voce.toStdString() << " qvd " << c.qvd;
        // A new form for each case, so a page left by the previous click cannot make a case pass.
        Modulo m;
        // Must be set before the click, which reads it to choose the page.
        m.sel.frameQvd = c.qvd;
        m.click(voce);
        EXPECT_EQ(m.sel.scheda, c.pagina) << voce.toStdString();
        // The stored entry loses its outer blanks but keeps its letter case: "  difem - typed in
        // lower case" is kept as "difem - typed in lower case", although its page is found as for
        // DIFEM.
        EXPECT_EQ(m.sel.voce, voce.trimmed());
    }
}

TEST(PagineStampe, TheClickPresetsItsCodesCaptionsAndOptions)
{
    // One form serves the whole test, so each click starts from what the earlier ones left. The
    // order of the steps matters: several checks show that a click undoes, or leaves alone, an
    // earlier effect.
    Modulo m;
    m.click(u"CSVVANTORA - CSV Gruppo Vantora "_s);
    EXPECT_EQ(m.sel.voce, u"CSVVANTORA - CSV Gruppo Vantora"_s);
    // This entry brings its own customer range, 2414 to 2418, and starts the dates at the first
    // day of the current year.
    EXPECT_EQ(m.sel.campo(0), u"2414"_s);
    EXPECT_EQ(m.sel.campo(1), u"2418"_s);
    EXPECT_EQ(m.sel.campo(4), u"01/01/2026"_s);
    EXPECT_EQ(m.sel.opzione(u"optStatoDispo"_s), 4);

    m.click(u"PROD9 - Riepilogo Produzione Pezze Già Fatturate"_s);
    EXPECT_EQ(m.asp.didascalia(u"lblCampo_15"_s), u"Da data FT"_s);
    EXPECT_EQ(m.asp.didascalia(u"lblCampo_16"_s), u"A data FT"_s);
    EXPECT_EQ(m.sel.opzione(u"optStatoDispo"_s), 0);
    // Another PROD code has to put the usual caption back, or the "FT" wording of PROD9 would stay
    // on the shared page.
    m.click(u"PROD1 - Produzione"_s);
    EXPECT_EQ(m.asp.didascalia(u"lblCampo_15"_s), u"Da Data prod."_s);

    // Field 11 first gets a date of its own; finding it equal to field 4 afterwards shows that the
    // XLSRI click brought the two together.
    m.sel.setCampo(11, u"01/02/2026"_s);
    m.click(u"XLSRI - Riepilogo XLS "_s);
    EXPECT_EQ(m.sel.campo(11), m.sel.campo(4));
    EXPECT_FALSE(m.asp.mostra(u"frmSblocco"_s));
    m.click(u"SBSVN - Sblocchi Gessaro"_s);
    EXPECT_TRUE(m.asp.mostra(u"frmSblocco"_s));
    // ANSVN and SBSVN share a page, so the frame shown for SBSVN has to be hidden again here.
    m.click(u"ANSVN - Anomalie Gessaro"_s);
    EXPECT_FALSE(m.asp.mostra(u"frmSblocco"_s));

    m.click(u"CONPR - Consegna pezze prodotte per singolo cliente"_s);
    EXPECT_EQ(m.asp.didascalia(u"frmConse"_s), u"Produzione:"_s);
    m.click(u"CONSE - Consegne per singolo cliente"_s);
    EXPECT_EQ(m.asp.didascalia(u"frmConse"_s), u"Consegna:"_s);
    m.click(u"BAGNI - Bagni per articolo - disegno - variante "_s);
    EXPECT_EQ(m.asp.didascalia(u"frmConse"_s), u"Produzione:"_s);

    // A state chosen for one code stays for the next.
    m.sel.setOpzione(u"optStatoDispo"_s, 3);
    m.click(u"CONCL - Consegne generali"_s);
    m.click(u"LST2A - Listato 2  Disposizioni per Cliente + Ordine"_s);
    // After the two clicks the option reads 0, no longer the 3 set before them.
    EXPECT_EQ(m.sel.opzione(u"optStatoDispo"_s), 0);

    // The old date makes the effect visible: GIAAR replaces it with today, while GIACL, given the
    // same old date below, must leave it as it is.
    m.sel.setCampo(32, u"01/01/2026"_s);
    m.click(u"GIAAR - Giacenze per articolo - disegno - variante "_s);
    EXPECT_TRUE(m.asp.mostra(u"frmGIAAAR"_s));
    EXPECT_EQ(m.sel.campo(32), u"15/03/2026"_s);
    m.sel.setCampo(32, u"01/01/2026"_s);
    m.click(u"GIACL - Giacenze pezze per Servizi di Logistica"_s);
    EXPECT_FALSE(m.asp.mostra(u"frmGIAAAR"_s));
    EXPECT_EQ(m.sel.campo(32), u"01/01/2026"_s);

    // Starts from 0 so that the 2 found after DDTRI can only come from the click. DDTRI hides the
    // frame and fixes the choice; DDTEL shows the frame and keeps the 1 chosen before it.
    m.sel.setOpzione(u"OpCon"_s, 0);
    m.click(u"DDTRI - Riepilogo Bolle Emesse"_s);
    EXPECT_FALSE(m.asp.mostra(u"frmCon"_s));
    EXPECT_EQ(m.sel.opzione(u"OpCon"_s), 2);
    m.click(u"RIEFO - Riepilogo per fornitore "_s);
    EXPECT_FALSE(m.asp.mostra(u"frmCon"_s));
    m.sel.setOpzione(u"OpCon"_s, 1);
    m.click(u"DDTEL - Elenco Bolle Emesse"_s);
    EXPECT_TRUE(m.asp.mostra(u"frmCon"_s));
    EXPECT_EQ(m.sel.opzione(u"OpCon"_s), 1);

    m.click(u"DIFE1 - Dettaglio Difetti stampa 1"_s);
    EXPECT_TRUE(m.asp.mostra(u"chkd100"_s));
    // The box shown for DIFE1 must disappear for DIFEC, although both entries use the defect page.
    m.click(u"DIFEC - Dettaglio Difetti stampa 1 commerciale"_s);
    EXPECT_FALSE(m.asp.mostra(u"chkd100"_s));
}

TEST(PagineStampe, HideCommercialMetresOnlyRightAfterDife2AtAPieceNumberingOtherThanGeneral)
{
    // The comparison is case-sensitive: "generale" hides the box, while "Generale" counts as
    // another numbering and shows it, as an empty setting does.
    const struct {
        const char16_t *idPezza;
        bool visibile;
    } casi[] = {{u"", true}, {u"Generale", true}, {u"generale", false}};
    for (const auto &c : casi) {
        Modulo m(ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, QString::fromUtf16(c.idPezza)}}));
        m.click(u"DIFE2 - Riepilogo Pezze Commenti "_s);
        EXPECT_EQ(m.asp.mostra(u"chkNoComme"_s), c.visibile) << QString::fromUtf16(c.idPezza).toStdString();
        // The next entry hides the box under all three settings, so it never outlasts DIFE2.
        m.click(u"DIFE3 - Riepilogo Difetti per tipologia"_s);
        EXPECT_FALSE(m.asp.mostra(u"chkNoComme"_s));
    }
}

TEST(PagineStampe, TheLanguageNumberOfEachOption)
{
    // Indexed by option: 0 and 1 both give language "1", and from 1 on the number equals the
    // index.
    const char16_t *attesi[] = {u"1", u"1", u"2", u"3", u"4", u"5"};
    SelezioneStampa s;
    // The shuffled order gives 2, 1, 5, 1, 4, 3: no two neighbours are equal, so a click that
    // wrote nothing would be noticed.
    for (int i : {2, 0, 5, 1, 4, 3}) {
        optLinguaClick(s, i);
        EXPECT_EQ(s.testo(u"txtLingua"_s), QString::fromUtf16(attesi[i])) << i;
        EXPECT_EQ(s.opzione(u"optLingua"_s), i);
    }
}

TEST(PagineStampe, FieldChangesMirrorAndLookUp)
{
    // Records every customer code asked for, so the test can tell a lookup that found nothing from
    // one that was not made.
    QList<int> clientiCercati;
    LettureCampi l;
    l.nomeCliente = [&](int ditta, int codice) {
        clientiCercati << codice;
        EXPECT_EQ(ditta, 7);
        return codice == 123 ? u"ROSSI SPA"_s : QString();
    };
    // Answers only to the trimmed number "15" with year "2026", so a number passed on with its
    // blanks would find no date.
    l.dataPackingList = [](const QString &n, const QString &a) {
        return n == u"15" && a == u"2026" ? u"02/03/2026"_s : QString();
    };
    l.stabilita = [](const QString &d) { return d == u"2601000" ? u"1,5 2,0"_s : u" "_s; };

    // The 7 is the company number that the customer lookup must receive as ditta.
    Modulo m(ImpostazioniStampe::daTabella({}, 7));
    // Acts like typing: setCampo only stores the value, and cambioCampo then runs the reaction to
    // it.
    const auto cambia = [&](int i, const QString &t) {
        m.sel.setCampo(i, t);
        cambioCampo(m.sel, m.asp, i, m.imp, l);
    };
    cambia(0, u"00123"_s);
    EXPECT_EQ(m.asp.didascalia(u"lbldescli_0"_s), u"ROSSI SPA"_s);
    cambia(1, u"abc"_s);
    // "00123" is looked up as 123 and "abc" as 0; the text without a number is still asked for,
    // but finds no name.
    EXPECT_EQ(clientiCercati, (QList<int>{123, 0}));
    EXPECT_EQ(m.asp.didascalia(u"lbldescli_1"_s), QString());
    cambia(0, u"  "_s);
    EXPECT_EQ(m.asp.didascalia(u"lbldescli_0"_s), QString());
    // A field of blanks clears the caption without a lookup, so the count stays at 2.
    EXPECT_EQ(clientiCercati.size(), 2);

    cambia(44, u" 15 "_s);
    EXPECT_EQ(m.sel.campo(73), u"02/03/2026"_s);
    // Field 69 holds the year of the packing list. Changing it repeats the lookup for number 15,
    // and the date found for 2026 must not remain.
    cambia(69, u"2025"_s);
    EXPECT_EQ(m.sel.campo(73), QString());

    cambia(23, u"12"_s);
    cambia(24, u"14"_s);
    EXPECT_EQ(m.sel.campo(94), u"12"_s);
    EXPECT_EQ(m.sel.campo(106), u"14"_s);
    // The mirroring runs one way: 23 writes 94 and 24 writes 106, but a change in 94 leaves 23 at
    // 12.
    cambia(94, u"99"_s);
    EXPECT_EQ(m.sel.campo(23), u"12"_s);

    cambia(2, u"2601000"_s);
    EXPECT_EQ(m.sel.campo(55), u"1,5 2,0"_s);
    cambia(2, u"2601999"_s);
    // The single blank returned for an unknown work order is written as it is, not turned into an
    // empty string.
    EXPECT_EQ(m.sel.campo(55), u" "_s);
}

TEST(PagineStampe, ACustomerCodeNoCustomerCanHaveShowsNoName)
{
    // Only customer 123 has a name. A code the customers' whole numbers
    // cannot hold (decimals, past their range) names no customer: never
    // the one it would round or wrap to.
    const struct {
        const char16_t *digitato;
        const char16_t *nome;
    } casi[] = {
        {u"00123", u"ROSSI SPA"},
        {u"123 ", u"ROSSI SPA"},
        {u"122,6", u""},
        {u"123,0001", u""},
        {u"4294967419", u""}, // 2^32 + 123
        {u"-4294967173", u""},
        // The point a keypad types is the decimal comma, as the customer
        // range reads the field: 12.3 is no customer 123.
        {u"12.3", u""},
        {u"1.23", u""},
    };
    // The numbers are chosen to hit 123 if converted carelessly: 122,6 rounds to it, 4294967419
    // less 2^32 is 123, and -4294967173 plus 2^32 is 123 too.
    for (const auto &c : casi) {
        LettureCampi l;
        l.nomeCliente = [](int, int codice) { return codice == 123 ? u"ROSSI SPA"_s : QString(); };
        Modulo m;
        // The caption starts with an old text, so an expected empty name proves that the caption
        // was cleared rather than never written.
        m.asp.didascalie.insert(u"lbldescli_0"_s, u"prima"_s);
        m.sel.setCampo(0, QString::fromUtf16(c.digitato));
        cambioCampo(m.sel, m.asp, 0, m.imp, l);
        EXPECT_EQ(m.asp.didascalia(u"lbldescli_0"_s), QString::fromUtf16(c.nome)) << QString::fromUtf16(c.digitato).toStdString();
        // The name is kept in the selection as well as in the caption, and the two must agree.
        EXPECT_EQ(m.sel.testo(u"lbldescli_0"_s), QString::fromUtf16(c.nome)) << QString::fromUtf16(c.digitato).toStdString();
    }
}

TEST(PagineStampe, WithoutTheAccountingRegistryTheCustomerLabelsGoAndStayAway)
{
    // Must still be 0 at the end: with NoAna set, neither a filled nor an emptied field may read a
    // customer.
    int letture = 0;
    LettureCampi l;
    l.nomeCliente = [&](int, int) {
        ++letture;
        return u"X"_s;
    };
    Modulo m(ImpostazioniStampe::daTabella({{u"TarnoZT.ini/Varie/NoAna"_s, u"S"_s}}));
    m.sel.setCampo(0, u"12"_s);
    cambioCampo(m.sel, m.asp, 0, m.imp, l);
    EXPECT_FALSE(m.asp.mostra(u"lbldescli_0"_s));
    // A label is hidden when its own field changes; field 1 has not changed yet, so its label
    // still shows.
    EXPECT_TRUE(m.asp.mostra(u"lbldescli_1"_s));
    // Emptying still empties the caption, and the label stays hidden.
    m.sel.setCampo(0, QString());
    // An old caption is put in by hand, because this form has never looked up a name that emptying
    // the field could clear.
    m.asp.didascalie.insert(u"lbldescli_0"_s, u"vecchio"_s);
    cambioCampo(m.sel, m.asp, 0, m.imp, l);
    EXPECT_EQ(m.asp.didascalia(u"lbldescli_0"_s), QString());
    EXPECT_FALSE(m.asp.mostra(u"lbldescli_0"_s));
    EXPECT_EQ(letture, 0);
}

TEST(PagineStampe, TheResetPutsTheRangesBackAndLeavesTheRest)
{
    Modulo m;
    // Fills fields 0 to 107 with a marker, so a field that still reads "x" after the reset was not
    // touched by it.
    for (int i = 0; i <= 107; ++i)
        m.sel.setCampo(i, u"x"_s);
    m.sel.setOpzione(u"optStatoDispo"_s, 1);
    m.sel.setCasella(u"chkNome"_s, 1);
    m.sel.lstddt << u"2026 - 15"_s;
    m.sel.lstDispo << u"2601000"_s;
    m.sel.voce = u"DIFE1 - Dettaglio Difetti stampa 1"_s;
    // Takes the day as a parameter: the upper dates return to it, and field 14 to the first day of
    // its year.
    ripristina(m.sel, kOggi);
    const struct {
        int campo;
        const char16_t *valore;
    } casi[] = {
        {0, u"0"}, {1, u"9999999"}, {2, u"00000000"}, {3, u"ZZZZZZZZ"}, {4, u"01/01/2000"}, {5, u"15/03/2026"},
        {10, u""}, {11, u"15/03/2026"}, {12, u"15/03/2026"}, {15, u""}, {16, u""}, {17, u""}, {18, u""},
        {19, u""}, {20, u""}, {21, u"0"}, {22, u"999999999999"}, {23, u"0"}, {24, u"999999999999"},
        {38, u""}, {39, u""}, {46, u"01/01/2000"}, {47, u"15/03/2026"}, {52, u"15/03/2026"},
        {53, u"15/03/2026"}, {14, u"01/01/2026"}, {13, u"15/03/2026"},
        // Followed by their change.
        {94, u"0"}, {106, u"999999999999"},
        // Left alone.
        {6, u"x"}, {25, u"x"}, {66, u"x"}, {76, u"x"}, {93, u"x"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(m.sel.campo(c.campo), QString::fromUtf16(c.valore)) << "campo " << c.campo;
    // The state goes back to 4 from the 1 set above, whereas the tick box, both lists and the
    // chosen entry checked next must survive.
    EXPECT_EQ(m.sel.opzione(u"optStatoDispo"_s), 4);
    EXPECT_TRUE(m.sel.spuntata(u"chkNome"_s));
    EXPECT_EQ(m.sel.lstddt.size(), 1);
    EXPECT_EQ(m.sel.lstDispo.size(), 1);
    EXPECT_EQ(m.sel.codice(), u"DIFE1"_s);
    // A second reset must change no field, so resetting twice is the same as resetting once.
    const QMap<int, QString> una = m.sel.campi;
    ripristina(m.sel, kOggi);
    EXPECT_EQ(m.sel.campi, una);
}

TEST(PagineStampe, FieldsACommandWroteReactAsTyped)
{
    QList<int> cercati;
    LettureCampi l;
    l.nomeCliente = [&](int, int codice) {
        cercati << codice;
        return u"C%1"_s.arg(codice);
    };
    Modulo m;
    m.sel.setCampo(0, u"5"_s);
    // Taken after field 0 is filled, so that only field 1, written by the button, differs. An
    // earlier copy would make field 0 count as changed too, and 5 would be looked up twice.
    const QMap<int, QString> prima = m.sel.campi;
    cmdUgualeDispo(m.sel, 0);
    // Compares the fields with the earlier copy and runs the change reaction for those that
    // differ, because a button's write does not trigger it.
    cambiDopo(prima, m.sel, m.asp, m.imp, l);
    EXPECT_EQ(cercati, QList<int>{5});
    EXPECT_EQ(m.asp.didascalia(u"lbldescli_1"_s), u"C5"_s);
}

TEST(PagineStampe, TheSmallButtonsMoveValuesBetweenControls)
{
    Modulo m;
    m.sel.setCampo(0, u"10"_s);
    m.sel.setCampo(2, u"2601000"_s);
    m.sel.setCampo(21, u"7"_s);
    m.sel.setCampo(93, u"A1"_s);
    // The four buttons copy 0 to 1, 2 to 3, 21 to 22 and 93 to 92; the last one goes from the
    // higher field to the lower.
    for (int i = 0; i < 4; ++i)
        cmdUgualeDispo(m.sel, i);
    EXPECT_EQ(m.sel.campo(1), u"10"_s);
    EXPECT_EQ(m.sel.campo(3), u"2601000"_s);
    EXPECT_EQ(m.sel.campo(22), u"7"_s);
    EXPECT_EQ(m.sel.campo(92), u"A1"_s);

    // "+" opens the range wide, Enter adds (an empty entry too), "-" empties.
    cmdMulti(m.sel);
    EXPECT_TRUE(m.sel.multiDispo);
    EXPECT_EQ(m.sel.campo(2), u"00000000"_s);
    EXPECT_EQ(m.sel.campo(3), u"ZZZZZZZZ"_s);
    m.sel.setCampo(66, u"2601000"_s);
    // The first call adds the number and empties field 66, so the second one adds an empty entry.
    invioDispo(m.sel);
    invioDispo(m.sel);
    EXPECT_EQ(m.sel.lstDispo, (QStringList{u"2601000"_s, QString()}));
    EXPECT_EQ(m.sel.campo(66), QString());
    // The same button switches back: it empties the list, but field 2 keeps the wide range and
    // does not return to 2601000.
    cmdMulti(m.sel);
    EXPECT_FALSE(m.sel.multiDispo);
    EXPECT_TRUE(m.sel.lstDispo.isEmpty());
    EXPECT_EQ(m.sel.campo(2), u"00000000"_s);

    // The delivery notes of the serial-number print.
    m.sel.setTesto(u"txtcampoddt"_s, u"   "_s);
    // An entry of blanks only is refused and left in the field as typed.
    EXPECT_FALSE(invioDdt(m.sel));
    EXPECT_EQ(m.sel.testo(u"txtcampoddt"_s), u"   "_s);
    m.sel.setTesto(u"txtcampoddt"_s, u" 15"_s);
    // The text is added untrimmed after the year, so " 15" becomes "2026 -  15" with two blanks;
    // the empty number added next leaves no entry.
    EXPECT_TRUE(invioDdt(m.sel));
    aggiungiDdt(m.sel, QString());
    aggiungiDdt(m.sel, u"16"_s);
    EXPECT_EQ(m.sel.lstddt, (QStringList{u"2026 -  15"_s, u"2026 - 16"_s}));
    // Index -1 points to no row and must leave the list unchanged.
    rimuoviDdt(m.sel, -1);
    EXPECT_EQ(m.sel.lstddt.size(), 2);
    rimuoviDdt(m.sel, 0);
    EXPECT_EQ(m.sel.lstddt, QStringList{u"2026 - 16"_s});
}

TEST(PagineStampe, EachCalendarButtonWritesItsField)
{
    // Each button family has a fixed distance to its field: CmdRicData adds 4 (42 gives 46),
    // CmdRicDatagiac 31 (1 gives 32) and CmdRicDataProd 11 (84 gives 95).
    const struct {
        const char16_t *pulsante;
        int indice;
        int campo;
    } casi[] = {
        {u"CmdRicData", 0, 4},       {u"CmdRicData", 1, 5},       {u"CmdRicData", 9, 13},
        {u"CmdRicData", 10, 14},     {u"CmdRicData", 42, 46},     {u"CmdRicData", 64, 68},
        {u"CmdRicDatagiac", 0, 31},  {u"CmdRicDatagiac", 1, 32},  {u"CmdRicDataProd", 0, 11},
        {u"CmdRicDataProd", 42, 53}, {u"CmdRicDataProd", 84, 95}, {u"CmdRicDataProd", 85, 96},
    };
    for (const auto &c : casi)
        EXPECT_EQ(campoDelCalendario(QString::fromUtf16(c.pulsante), c.indice), c.campo);
}

// The reduced form clicks its entries with the same steps: for every code
// it offers (and without frmQVD) they give the pages its own table names.
TEST(PagineStampe, TheReducedFormsEntriesGetTheirPagesFromTheSameSteps)
{
    const struct {
        const char16_t *voce;
        int pagina;
    } casi[] = {
        {u"DIFE1 - Dettaglio Difetti stampa 1", 5},
        {u"DIFEM - Mappatura Difetti Pezze ", 5},
        {u"DIFT1 - Dettaglio", 5},
        {u"PROD2 - Riepilogo", 3},
        {u"LGOPE - Log Operatori", 3},
        {u"SCLAV - RiStampa", 17},
        {u"RDF02 - Lista", 2},
        {u"CONPR - Consegna", 4},
        {u"BAGNI - Bagni", 4},
        {u"CARTO - Cartoncino", 5},
        {u"RITOC - Ritocchi", 5},
        {u"EVAPL - Stato", 16},
        {u"GIAAR - Giacenze", 6},
        {u"DETFA - Dettaglio", 7},
        {u"DDTDT - Dettaglio", 8},
        {u"PLBCI - Packing", 9},
        {u"DDTVT - Elenco", 10},
        {u"PZOPE - Riepilogo", 11},
        {u"MOMAC - Movimenti", 12},
        {u"GIARE - Giacenze", 13},
        {u"PZORI - Pezze", 15},
        {u"DISPO - Elenco", 0},
        {u"LST10 - Listato 10", 0},
        {u"PZCAS - Pezze per cassa", 0},
        {u"SCDIS - Scheda disposizione", 0},
        {u"TESTL - Riepilogo", 0},
        {u"GANTT - Diagramma", 1},
    };
    for (const auto &c : casi) {
        const QString voce = QString::fromUtf16(c.voce);
        // The flag is passed as false because the reduced form has no frmQVD; with true, DIFE1
        // would give page 0 instead of 5.
        EXPECT_EQ(paginaDi(voce, false), c.pagina) << voce.toStdString();
    }

}

// The layouts that print the list row (TESTx, RDIPx, "Stampa codice") read
// it as listed, trailing blanks included; the code is read from the trimmed text.
TEST(PagineStampe, ClickKeepsTheRowAsListed)
{
    // voceSelezionata keeps both leading blanks and the trailing one, yet codice() still gives
    // "TESTI".
    Modulo m;
    m.click(u"  TESTI - Riepilogo test interni "_s);
    EXPECT_EQ(m.sel.voceSelezionata, u"  TESTI - Riepilogo test interni "_s);
    EXPECT_EQ(m.sel.codice(), u"TESTI"_s);
    // A double click must store the row in the same untrimmed form as a single one.
    doppioClickElenco(m.sel, u"RDIPA - Riepilogo "_s);
    EXPECT_EQ(m.sel.voceSelezionata, u"RDIPA - Riepilogo "_s);
}
