// The confirmation of a new piece: the norm's profiles, the origin pieces
// reserved for the station, the checks made again when reserved, and the
// dialog's activation.
#include "station/pezza/pezzadbtest.h"
#include "platform/regional.h"

#include <QDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::kPezzaDispo;
using test::PezzaDbTest;

// --- confirming a new piece -------------------------------------------------

struct CasoConferma {
    const char *nome;
    QString psp;
    QStringList origini;       // announced customer pieces ("A1" or "A1=3" reserved by 3)
    QStringList pezzeCliente;  // customer numbers of pieces already there
    QString digitato;
    QList<int16_t> risposte;
    bool barocchi = false;
    bool cflag14 = false;
    bool completata = true;
    QString messaggio;         // the last message, when refused
    QString lblpezza;          // when completed
    QString prenotataA1;       // KQ21_ZERIRAD of A1 afterwards
    QByteArray pztalima = {};  // pztalima.ini [Ultima] Ultima; empty: no file
    QString lretro = {};       // the workplace's name of the back side
    bool dispoConBlank = false; // the work order's number typed with blanks after it
    bool pezzeIlleggibili = false; // the pieces cannot be read (their table renamed for the run)
    bool originiIlleggibili = false; // nor the origin pieces (their table renamed for the run)
    bool originiDispoConBlank = false; // the origin pieces stored under the work order's number and a blank
    bool pezzeDispoConBlank = false; // the pieces already there stored under the work order's number and a blank
    bool pztalimaIlleggibile = false; // pztalima.ini stands but cannot be read (a folder of its name)
    bool pezzeSenzaNumero = false; // the pieces already there stored without a global number
    // A second work order stands under the number with a blank after it
    // (closed; the station loaded the bare one): what is stored under that
    // spelling is that work order's.
    bool gemella = false;
};

TEST_P(PezzaDbTest, ConfirmationByProfile)
{
    const QString nonValida = u"La matricola selezionata non è valida."_s;
    // clang-format off
    const QList<CasoConferma> casi = {
        {"wyk-no-origins", u"WYK"_s, {}, {}, u""_s, {}, false, false, true, {}, u""_s, u"<none>"_s},
        {"wyk-trimmed", u"WYK"_s, {u"A1"_s}, {}, u" A1 "_s, {}, false, false, true, {}, u" A1 "_s, u"7"_s},
        {"wyk-case", u"WYK"_s, {u"A1"_s}, {}, u"a1"_s, {}, false, false, false, nonValida, {}, u""_s},
        {"hzm-blank", u"HZM"_s, {u"A1"_s}, {}, u""_s, {}, false, false, false, nonValida, {}, u""_s},
        {"kv-used", u"K&V"_s, {u"A1=3"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"3"_s},
        // Reserved by this very station: a second piece from it is refused all the same.
        {"kv-used-here", u"K&V"_s, {u"A1=7"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"7"_s},
        {"kv-free", u"K&V"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s},
        {"g-unknown", u"G"_s, {u"A1"_s}, {}, u"B9"_s, {}, false, false, false, nonValida, {}, u""_s},
        {"lmr-cut", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {0}, false, false, true, {}, u"A1"_s, u"7"_s},
        {"lmr-change", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {1}, false, false, false, {}, {}, u""_s},
        {"pxw-cancelled", u"PXW"_s, {}, {}, u"X"_s, {1}, false, false, true, {}, u""_s, u"<none>"_s},
        {"pxw-mandatory", u"PXW"_s, {}, {}, u"X"_s, {1}, false, true, false,
         u"Per questo cliente è obbligatorio indicare un numero di matricola"_s, {}, u"<none>"_s},
        {"pl-cut", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {}, u"125"_s, u""_s},
        {"pl-named", u""_s, {u"A1=3"_s}, {}, u"A1"_s, {0}, true, false, true, {}, u"A1"_s, u"7"_s},
        {"pl-change", u""_s, {u"A1=3"_s}, {}, u"A1"_s, {1}, true, false, false, {}, {}, u"3"_s},
        // A station named by no number: nothing asked, the reservation taken over.
        {"pl-named-not-a-number", u""_s, {u"A1=ST3"_s}, {}, u"A1"_s, {}, true, false, true, {}, u"A1"_s, u"7"_s},
        // A number that is no number, already used: the first free one from 1.
        {"pl-cut-not-numeric", u""_s, {u"AB"_s}, {u"AB"_s, u"1"_s}, u"AB"_s, {0}, true, false, true, {}, u"2"_s,
         u""_s},
        // "T" takes the last number the numbering left, when it has its 10 characters.
        {"t-last-number", u""_s, {}, {}, u"t"_s, {}, false, false, true, {}, u"L260000400"_s, u""_s,
         "[Ultima]\r\nUltima=L260000400\r\n"},
        {"t-short-last-number", u""_s, {}, {}, u"t"_s, {}, false, false, true, {}, u"t"_s, u""_s,
         "[Ultima]\r\nUltima=L26000040\r\n"},
        {"t-no-file", u""_s, {}, {}, u"T"_s, {}, false, false, true, {}, u"T"_s, u""_s},
        // A file that cannot be read is no file without a number: the piece
        // would be labelled with the letter, and nothing is reserved.
        {"t-file-unreadable", u""_s, {u"T"_s}, {}, u"T"_s, {}, false, false, false,
         u"Impossibile leggere pztalima.ini: l'ultimo numero pezza del cliente non è noto."_s, {}, u""_s, {}, {},
         false, false, false, false, false, true},
        // The weaving piece takes the customer number, trimmed.
        {"qv7", u"QV7"_s, {}, {}, u" Q7 "_s, {}, false, false, true, {}, u" Q7 "_s, u""_s},
        {"qv6", u"QV6"_s, {}, {}, u"Q6"_s, {}, false, false, true, {}, u"Q6"_s, u""_s},
        // A back side named "Rovescio" is where a new piece starts.
        {"rovescio", u""_s, {}, {}, u"R1"_s, {}, false, false, true, {}, u"R1"_s, u""_s, {}, u"Rovescio"_s},
        {"retro", u""_s, {}, {}, u"R1"_s, {}, false, false, true, {}, u"R1"_s, u""_s, {}, u"Retro"_s},
        // The work order typed with blanks after it is the one loaded: its
        // origin pieces and its pieces are checked, reserved and counted all the same.
        {"wyk-unknown-blanks", u"WYK"_s, {u"A1"_s}, {}, u"B9"_s, {}, false, false, false, nonValida, {}, u""_s, {}, {},
         true},
        {"kv-free-blanks", u"K&V"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s, {}, {}, true},
        {"pl-cut-blanks", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {}, u"125"_s, u""_s,
         {}, {}, true},
        // An origin number announced with a blank after it is the number
        // typed: checked, taken, counted and reserved as the plain one.
        {"wyk-announced-blank", u"WYK"_s, {u"A1 "_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s},
        {"kv-used-announced-blank", u"K&V"_s, {u"A1 =3"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"3"_s},
        {"lmr-change-announced-blank", u"LMR"_s, {u"A1 "_s}, {u"A1 "_s}, u"A1"_s, {1}, false, false, false, {}, {},
         u""_s},
        // A reservation mark stored with a blank after it, or blanks alone:
        // the one the question named, or none, is taken over all the same.
        {"pl-named-mark-blank", u""_s, {u"A1=3 "_s}, {}, u"A1"_s, {0}, true, false, true, {}, u"A1"_s, u"7"_s},
        {"kv-free-mark-blanks", u"K&V"_s, {u"A1=  "_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s},
        // The pieces already there cannot be counted: the number is not
        // handed over as a free one (a second piece would carry it), nothing
        // is reserved, and the database's message is shown.
        {"pl-unreadable", u""_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {}, true, false, false,
         u"Impossibile leggere le pezze della disposizione."_s, {}, u""_s, {}, {}, false, true},
        {"lmr-unreadable", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze della disposizione."_s, {}, u""_s, {}, {}, false, true},
        // The origin pieces cannot be read: no check passes or refuses on
        // what was not read; the number typed stays for another try.
        {"wyk-origins-unreadable", u"WYK"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        {"kv-origins-unreadable", u"K&V"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        {"g-origins-unreadable", u"G"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        {"pl-origins-unreadable", u""_s, {u"A1"_s}, {}, u"A1"_s, {}, true, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        // Origin pieces an importer stored under the work order's number
        // with a blank after it are the work order's: checked, refused and
        // reserved as the others.
        {"wyk-unknown-under-blank", u"WYK"_s, {u"A1"_s}, {}, u"B9"_s, {}, false, false, false, nonValida, {}, u""_s,
         {}, {}, false, false, false, true},
        {"kv-used-under-blank", u"K&V"_s, {u"A1=3"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"3"_s, {}, {}, false, false, false, true},
        {"g-free-under-blank", u"G"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s, {}, {},
         false, false, false, true},
        {"pl-named-under-blank", u""_s, {u"A1=3"_s}, {}, u"A1"_s, {0}, true, false, true, {}, u"A1"_s, u"7"_s, {}, {},
         false, false, false, true},
        // Pieces stored under the work order's number with a blank after it
        // carry their customer numbers all the same: a cut never takes one.
        {"pl-cut-pieces-under-blank", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {},
         u"125"_s, u""_s, {}, {}, false, false, false, false, true},
        // Pieces stored without a global number (another program's) carry
        // their customer numbers all the same: counted, a cut never takes
        // one, and the question on an origin piece already begun is asked.
        {"pl-cut-pieces-without-number", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true,
         {}, u"125"_s, u""_s, {}, {}, false, false, false, false, false, false, true},
        {"lmr-change-pieces-without-number", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {1}, false, false, false, {},
         {}, u""_s, {}, {}, false, false, false, false, false, false, true},
        // Of a number kept under both spellings, two work orders, the other
        // one's origin pieces and pieces are not this one's: not checked,
        // counted nor reserved from here.
        {"wyk-twins-origin", u"WYK"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u""_s, {}, {},
         false, false, false, true, false, false, false, true},
        {"kv-twins-origin", u"K&V"_s, {u"A1=3"_s}, {}, u"A1"_s, {}, false, false, false, nonValida, {}, u"3"_s, {},
         {}, false, false, false, true, false, false, false, true},
        {"pl-twins-pieces", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {}, u"123"_s,
         u""_s, {}, {}, false, false, false, false, true, false, false, true},
    };
    // clang-format on
    for (const CasoConferma &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 <> ?"_s, {kPezzaDispo}, conn());
        if (k.gemella)
            scheda(kPezzaDispo + u' ', u"C"_s, u"15"_s, u"N1"_s);
        conNorma({{u"KQ11_PSP"_s, k.psp}, {u"KQ11_CFLAG14"_s, k.cflag14}});
        if (k.dispoConBlank)
            campi.imposta(0, kPezzaDispo + u"  "_s);
        for (const QString &o : k.origini)
            origine(o.section(u'=', 0, 0), o.section(u'=', 1));
        if (k.originiDispoConBlank)
            EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = ?"_s, {kPezzaDispo + u' '}, conn());
        int prog = 1;
        for (const QString &p : k.pezzeCliente)
            pezza(prog++, {{u"KQ02_NUMPEZCLI"_s, p}, {u"KQ02_NUM_PEZZA"_s, Amount(prog)}});
        if (k.pezzeDispoConBlank)
            EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s, {kPezzaDispo + u' '}, conn());
        if (k.pezzeSenzaNumero)
            EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s, {}, conn());
        for (int16_t r : k.risposte)
            dialoghi.rispondi(r);
        QFile::remove(m_folder->path() + u"/pztalima.ini"_s);
        if (!k.pztalima.isEmpty())
            m_folder->write(u"pztalima.ini"_s, k.pztalima);
        if (k.pztalimaIlleggibile) {
            ASSERT_TRUE(QDir().mkpath(m_folder->path() + u"/pztalima.ini"_s));
        }
        schermo = SchermoPezza();
        schermo.ldrittoVisibile = true;
        stato.LRetro = k.lretro;
        schermo.lblBarocchi = k.barocchi ? u"PL"_s : u"NO"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        const int messaggi = prompt.messages().size();
        if (k.pezzeIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        }
        if (k.originiIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ21_ALTROVE"_s));
        }
        DatiSceltaPezza d;
        d.campo0 = k.digitato;
        d.campo1 = u"12.5"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(s.conferma(), k.completata) << prompt.lastMessage().toStdString();
        if (k.pezzeIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
        }
        if (k.originiIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s));
            EXPECT_EQ(d.campo0, k.digitato);
        }
        if (k.pztalimaIlleggibile) {
            ASSERT_TRUE(QDir(m_folder->path() + u"/pztalima.ini"_s).removeRecursively());
            EXPECT_EQ(prenotata(u"T"_s), u""_s);
        }
        if (k.completata) {
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nuovo);
            EXPECT_EQ(schermo.lblpezza, k.lblpezza);
            EXPECT_EQ(schermo.lblmt, u"12,5"_s);
            const bool qv = k.psp == u"QV7" || k.psp == u"QV6";
            EXPECT_EQ(schermo.lblpztessi, qv ? k.digitato.trimmed() : QString());
            EXPECT_EQ(schermo.lretroVisibile, k.lretro == u"Rovescio");
            EXPECT_EQ(schermo.ldrittoVisibile, k.lretro != u"Rovescio");
            EXPECT_EQ(schermo.coloreContatore, QColor(128, 128, 255));
            EXPECT_EQ(schermo.coloreDifetti, QColor(253, 245, 174));
            // A cut's new number is checked again when the piece is stored;
            // any other piece's is not.
            const bool taglio = k.barocchi && k.risposte.value(0, -1) == 0 && k.lblpezza != k.digitato;
            EXPECT_EQ(stato.numeroTaglio, taglio ? k.lblpezza : QString());
        } else {
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
            if (k.messaggio.isEmpty()) {
                EXPECT_EQ(prompt.messages().size(), messaggi) << prompt.lastMessage().toStdString();
            } else {
                ASSERT_GT(prompt.messages().size(), messaggi);
                if (k.pezzeIlleggibili || k.originiIlleggibili) {
                    // The database's own words follow in brackets.
                    EXPECT_TRUE(prompt.lastMessage().startsWith(k.messaggio + u" ("_s))
                        << prompt.lastMessage().toStdString();
                } else {
                    EXPECT_EQ(prompt.lastMessage(), k.messaggio);
                }
            }
        }
        const auto unoA1 = [](const QString &o) { return o.section(u'=', 0, 0).trimmed() == u"A1"; };
        if (std::any_of(k.origini.cbegin(), k.origini.cend(), unoA1)) {
            EXPECT_EQ(prenotata(u"A1"_s), k.prenotataA1);
        }
        if (k.psp == u"G" || k.psp == u"LMR") {
            EXPECT_TRUE(schermo.campo24SolaLettura);
            EXPECT_EQ(schermo.lblCampo24, u"Matricola"_s);
        }
    }
}

// "Proseguio" lists the customer numbers of the work order's pieces begun,
// with the metres inspected of each: those stored under its number with the
// blank an importer leaves after it among them, as the cut counts them.
TEST_P(PezzaDbTest, TheContinuationListsEveryBegunPieceOfTheWorkOrder)
{
    conNorma({{u"KQ11_PSP"_s, u"PXW"_s}});
    pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
    pezza(2, {{u"KQ02_NUMPEZCLI"_s, u"B2"_s}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
    pezza(3, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_MT_LORDI"_s, Amount(5)}});
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG > 1"_s, {kPezzaDispo + u' '},
              conn());
    dialoghi.rispondi(1); // "Proseguio"
    dialoghi.scegli(u"B2"_s);
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    ASSERT_TRUE(s.conferma()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(schermo.lblpezza, u"B2"_s);
    ASSERT_FALSE(dialoghi.ricerche.isEmpty());
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    Query q(conn());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"Pezza"_s)) + u" "_s + regional::numberText(NullInValuta(q.value(u"Visitati"_s)));
    EXPECT_EQ(righe, (QStringList{u"A1 15"_s, u"B2 20"_s}));
}

// The declared metres of a new piece: a number is taken as typed, "." for
// the comma; what is no number, or outside the declared metres' range, is
// refused by the field's name before any
// question or reservation, never taken as 0 m, and the dialog stays open on it.
TEST_P(PezzaDbTest, DeclaredMetresThatAreNoNumberOrOutOfRangeAreRefused)
{
    conNorma();
    origine(u"A1"_s);
    const QString noNumero = u"Il valore del campo \"Mt.Dic.\" non è un numero valido"_s;
    const QString troppo = u"Il valore del campo \"Mt.Dic.\" non può superare 9999,99"_s;
    const QString sotto = u"Il valore del campo \"Mt.Dic.\" non può essere inferiore a 0"_s;
    struct Caso {
        QString digitato;
        std::optional<QString> lblmt; // nullopt: refused
        QString rifiuto = {};
    };
    const Caso casi[] = {
        {u"12.5"_s, u"12,5"_s},
        {u"1.234,5"_s, u"1234,5"_s},
        {u""_s, u"0"_s},
        {u"9999,99"_s, u"9999,99"_s},
        {u"dodici"_s, std::nullopt, noNumero},
        {u"12a"_s, std::nullopt, noNumero},
        {u"1e3"_s, std::nullopt, noNumero},
        {u"1000000000000000000000000000,000000000000000000000000000001"_s, std::nullopt, noNumero},
        // Outside the declared metres' range, as the station's field refuses them.
        {u"99999999999"_s, std::nullopt, troppo},
        {u"10000"_s, std::nullopt, troppo},
        {u"-5"_s, std::nullopt, sotto},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.digitato.toStdString());
        EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s, {}, conn());
        schermo = SchermoPezza();
        stato.FrmNascosto = StatoPezza::Nessuno;
        prompt.shown.clear();
        DatiSceltaPezza d;
        d.campo0 = u"A1"_s;
        d.campo1 = k.digitato;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(s.conferma(), k.lblmt.has_value());
        if (k.lblmt) {
            EXPECT_EQ(schermo.lblmt, *k.lblmt);
            EXPECT_EQ(prenotata(u"A1"_s), u"7"_s);
        } else {
            EXPECT_EQ(prompt.messages(), QStringList{k.rifiuto});
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
            EXPECT_TRUE(s.fuocoCampo1);
            EXPECT_EQ(d.campo1, k.digitato); // nothing lost
            EXPECT_EQ(d.campo0, u"A1"_s);
            EXPECT_EQ(prenotata(u"A1"_s), QString()); // nothing reserved
        }
    }
}

// The customer piece number goes onto the piece as it stands: one wider than
// the piece keeps would end an inspection that cannot be stored. It is
// refused by the field's name when the piece is chosen, before any question
// or reservation, and the dialog stays open on it with nothing lost.
TEST_P(PezzaDbTest, ACustomerPieceNumberWiderThanThePieceKeepsIsRefused)
{
    conNorma();
    const QString lungo = QString(31, u'7');
    origine(lungo);
    origine(QString(29, u'7'));
    const QString rifiuto = u"Il campo \"Num.Pezza Cli.\" può contenere al massimo 30 caratteri."_s;
    struct Caso {
        const char *nome;
        QString campo0;
        bool scarto;
        bool scelta;
    };
    const QList<Caso> casi = {
        {"new piece, 31 characters", lungo, false, false},
        {"new piece, 30 with a blank after them", QString(29, u'7') + u' ', false, true},
        {"new scrap piece, 31 characters", lungo, true, false},
        {"new scrap piece, blanks after 30", QString(30, u'7') + u' ', true, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s, {}, conn());
        schermo = SchermoPezza();
        stato.FrmNascosto = StatoPezza::Nessuno;
        prompt.shown.clear();
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        d.campo0 = k.campo0;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(k.scarto ? s.nuovaPezzaScarto() : s.conferma(), k.scelta) << prompt.lastMessage().toStdString();
        if (k.scelta) {
            EXPECT_EQ(schermo.lblpezza, k.campo0);
            continue;
        }
        EXPECT_EQ(prompt.messages(), QStringList{rifiuto});
        EXPECT_TRUE(dialoghi.domande.isEmpty());
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(d.campo0, k.campo0); // nothing lost
        EXPECT_TRUE(s.fuocoCampo0);
        EXPECT_EQ(prenotata(lungo), QString()); // nothing reserved
    }
}

TEST_P(PezzaDbTest, ProseguiOverwritesOnlyTheReservationItNamed)
{
    // Another station reserves the origin piece while a question is open:
    // the reservation this station saw (another station's, or none) is the
    // only one it takes over.
    struct Caso {
        const char *nome;
        QString psp;
        QString zerirad;       // A1's reservation when the confirmation starts
        bool pezzaLegata;      // a piece of A1 already there
        QString domanda;
        int16_t risposta;      // "Prosegui comunque"
    };
    const Caso casi[] = {
        {"reserved by 3, named", u""_s, u"3"_s, false,
         u"La pezza di origine selezionata risulta prenotata dalla zerirad 3"_s, 0},
        // Seen free (not yet used, as K&V requires): not taken from the station
        // that reserved it since.
        {"k&v seen free", u"K&V"_s, u""_s, true, u"Esiste già una pezza legata a questa pezza di origine"_s, 1},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, k.psp}});
        origine(u"A1"_s, k.zerirad);
        if (k.pezzaLegata)
            pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(1)}});
        impostaMostraDomanda([this, &k](const RichiestaDomanda &r) -> int16_t {
            EXPECT_EQ(r.domanda, k.domanda);
            EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5'"_s, {}, conn());
            return k.risposta;
        });
        schermo.lblBarocchi = u"PL"_s;
        DatiSceltaPezza d;
        d.campo0 = u"A1"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.conferma());
        EXPECT_EQ(prenotata(u"A1"_s), u"5"_s);
        EXPECT_EQ(prompt.lastMessage(),
                  u"La pezza di origine selezionata è stata prenotata nel frattempo dalla zerirad 5"_s);
        EXPECT_FALSE(d.completata);
    }
    EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5'"_s, {}, conn());

    // The reservation seen is the one overwritten; another one is not.
    EXPECT_EQ(prenotaOrigine(kPezzaDispo, u"A1"_s, u"7"_s, u"3"_s).esito, EsitoPrenotazione::PresaNelFrattempo);
    EXPECT_EQ(prenotata(u"A1"_s), u"5"_s);
    EXPECT_EQ(prenotaOrigine(kPezzaDispo, u"A1"_s, u"7"_s, u"5"_s).esito, EsitoPrenotazione::Prenotata);
    EXPECT_EQ(prenotata(u"A1"_s), u"7"_s);
    EXPECT_EQ(prenotaOrigine(kPezzaDispo, u"ZZ"_s, u"7"_s, std::nullopt).esito, EsitoPrenotazione::NessunaOrigine);
}

// The origin piece found announced before a question is announced still
// when it is reserved: taken away meanwhile (the work order's origin pieces
// imported again without it), the number is refused as not announced,
// never handed to the new piece unchecked.
TEST_P(PezzaDbTest, AnOriginPieceCheckedBeforeAQuestionIsCheckedAgainWhenReserved)
{
    struct Caso {
        const char *nome;
        QString psp;
        bool pl;
        QString zerirad;  // A1's reservation
        QString domanda;
        int16_t risposta; // go on with A1
    };
    const Caso casi[] = {
        {"lmr, pieces of it there", u"LMR"_s, false, u""_s, u"Esiste già una pezza legata a questa pezza di origine"_s,
         0},
        {"g, numbered per origin piece", u"G"_s, true, u"3"_s,
         u"La pezza di origine selezionata risulta prenotata dalla zerirad 3"_s, 0},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, k.psp}});
        origine(u"A1"_s, k.zerirad);
        if (!k.pl)
            pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(1)}});
        impostaMostraDomanda([this, &k](const RichiestaDomanda &r) -> int16_t {
            EXPECT_EQ(r.domanda, k.domanda);
            EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
            return k.risposta;
        });
        schermo = SchermoPezza();
        schermo.lblBarocchi = k.pl ? u"PL"_s : u"NO"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        DatiSceltaPezza d;
        d.campo0 = u"A1"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.conferma());
        EXPECT_EQ(prompt.lastMessage(), u"La matricola selezionata non è valida."_s);
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
        EXPECT_TRUE(s.fuocoCampo0);
    }
}

TEST_P(PezzaDbTest, ActivationAndTheQvdFocusRule)
{
    conNorma({{u"KQ11_PSP"_s, u"WYK"_s}});
    ContestoStazione c = ctx();
    {
        DatiSceltaPezza d;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.attivazione());
        EXPECT_TRUE(d.campiSolaLettura);
        // Off the Qvd mode the focus confirms nothing.
        EXPECT_FALSE(s.ingressoCampo0());
        EXPECT_FALSE(d.completata);
    }
    {
        // The barcode entry filled the piece: confirmed at once.
        schermo.lblWyk = u"WYK"_s;
        DatiSceltaPezza d;
        d.campo0 = u"B1"_s;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_TRUE(s.attivazione());
        EXPECT_EQ(schermo.lblpezza, u"B1"_s);
        schermo.lblWyk.clear();
    }
    {
        // New pieces barred (the metre limit passed, suspended pieces to
        // see to): the barcode starts no new piece past the bar, nor
        // reserves its origin piece; reopening and scrap pieces remain.
        origine(u"B2"_s);
        schermo.lblWyk = u"WYK"_s;
        schermo.lblpezza = u"---"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        DatiSceltaPezza d;
        d.campo0 = u"B2"_s;
        d.frame1Visibile = false;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.attivazione());
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
        EXPECT_EQ(schermo.lblpezza, u"---"_s);
        EXPECT_EQ(prenotata(u"B2"_s), u""_s);
        schermo.lblWyk.clear();
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
    }
    stato.lblqvd = u"O"_s;
    {
        DatiSceltaPezza d;
        d.ListPezze = {{u"x"_s, kPezzaDispo, Amount(1), Amount(0)}};
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.ingressoCampo0());
    }
    {
        // The work order's pieces cannot be read: the empty list is no sign
        // of a work order without pieces, and nothing is confirmed or reserved.
        origine(u"Q2"_s);
        schermo.lblpezza = u"Q2"_s;
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
        EXPECT_EQ(d.campo0, u"Q2"_s);
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.ingressoCampo0());
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(prenotata(u"Q2"_s), u""_s);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
    }
    {
        DatiSceltaPezza d;
        d.campo0 = u"Q1"_s;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_TRUE(s.ingressoCampo0());
        EXPECT_EQ(schermo.lblpezza, u"Q1"_s);
    }
}

} // namespace
} // namespace tz
