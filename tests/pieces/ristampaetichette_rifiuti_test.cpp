// The office reprint's refusals: bad input, reads that fail and a piece
// gone meanwhile print nothing and store nothing; the count the flag's
// write leaves goes back to the caller that held the stored one.
#include "core/versionepezza.h"
#include "labels/mappadifetti.h"
#include "platform/printers.h"
#include "platform/ui/prompt.h"
#include "ristampaetichette_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <string_view>
#include <gtest/gtest.h>

namespace tz::pieces {
namespace {

using namespace Qt::StringLiterals;

class RistampaRifiutiDb : public RistampaDb {};

// Bad input: a clear message, nothing stored, nothing drawn.
TEST_P(RistampaRifiutiDb, RefusalsStoreAndPrintNothing)
{
    struct Caso {
        const char *nome;
        std::function<void()> prima;
        QSet<QString> mancanti;
        QString messaggio;
        std::function<void(RichiestaRistampa &, AgganciRistampa &)> imposta = {};
        std::function<void()> dopo = {};
    };
    const Caso casi[] = {
        // TarnoZT.ini places the order-and-piece box on every label: one
        // there but not to be read would print the labels without it, the
        // piece marked printed. First: the folder left in its place is read by
        // no later case, each refused before it.
        {"TarnoZtThatCannotBeRead",
         [this] {
             const QString file = m_folder->file(u"TarnoZT.ini"_s);
             QFile::remove(file);
             ASSERT_TRUE(QDir().mkpath(file));
         },
         {},
         u"Lettura dei dati dell'etichetta della pezza non riuscita: TarnoZT.ini non letto ("_s
             + m_folder->file(u"TarnoZT.ini"_s) + u")"_s},
        // azioni.ini names the labels of a destination: one there but not
        // to be read would print none of them, the piece marked printed.
        {"AzioniIniThatCannotBeRead",
         [this] { ASSERT_TRUE(QDir().mkpath(m_folder->file(u"azioni.ini"_s))); },
         {},
         u"Lettura dei dati dell'etichetta della pezza non riuscita: azioni.ini non letto"_s,
         [](RichiestaRistampa &r, AgganciRistampa &a) {
             r.qvd = true;
             a.azioni = {};
         }},
        // A layout that prints the map alone, for a piece without gross
        // metres: no scale, so no map and no label, as the map button says.
        {"MapAloneWithoutGrossMetres",
         [this] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150, KQ02_MT_LORDI = 0"_s));
             m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nMappa=MAPPA\r\n"
                                                  "Label03=10 00100 00100 Layout1\r\n");
         },
         {},
         u"Mappa difetti non stampata: la pezza non ha metri lordi"_s,
         [](RichiestaRistampa &r, AgganciRistampa &) { r.spuntati = {true, false, false, false, false}; }},
        // Nor without a width: the map is left out, and the layout has
        // nothing else to print.
        {"MapAloneWithoutWidth",
         [this] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 0, KQ02_MT_LORDI = 100"_s));
             m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nMappa=MAPPA\r\n"
                                                  "Label03=10 00100 00100 Layout1\r\n");
         },
         {},
         u"Mappa difetti non stampata: la pezza non ha larghezza"_s,
         [](RichiestaRistampa &r, AgganciRistampa &) { r.spuntati = {true, false, false, false, false}; }},
        // A value beyond the page would keep the surface busy for ever, so
        // the label is not drawn: the piece is not marked printed either.
        {"LayoutValueBeyondThePage",
         [this] {
             m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nMappaY2=1E20\r\n"
                                                  "Label03=10 00100 00100 Layout1\r\n");
         },
         {},
         u"Layout Etichetta1, chiave MappaY2: il valore 1E20 è fuori dalla pagina; etichetta non stampata"_s,
         [](RichiestaRistampa &r, AgganciRistampa &) { r.spuntati = {true, false, false, false, false}; }},
        {"PrinterKeyWithoutPrinter", {}, {u"Stamp007"_s}, RistampaEtichette::messaggioStampante(u"Stamp007"_s)},
        // The printer map there but not to be read: taken as a map without
        // the slots' keys, every label would go to the current printer and
        // the piece be marked printed. The printers are the program's own.
        {"PrinterMapThatCannotBeRead",
         [this] {
             CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s});
             ASSERT_TRUE(QDir().mkpath(m_folder->file(u"QzPrinters.ini"_s)));
         },
         {},
         u"Impossibile leggere "_s + QDir::toNativeSeparators(m_folder->file(u"QzPrinters.ini"_s))
             + u" (file to open is a directory): la stampante delle etichette non è nota, nessuna etichetta stampata"_s,
         [](RichiestaRistampa &, AgganciRistampa &a) { a.stampanteDaChiave = {}; },
         [this] {
             QDir(m_folder->file(u"QzPrinters.ini"_s)).removeRecursively();
             CurrentPrinter::setInstalledForTest(std::nullopt);
         }},
        // A slot names a layout the file does not have: that label cannot
        // be drawn, so the piece is not marked printed, nor the reprint
        // said done.
        {"SlotLayoutNotInTheFile",
         [this] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150, KQ02_MT_LORDI = 100"_s));
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_carte3 = '4'"_s));
             m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nLabel03=10 00100 00100 Layout1\r\n"
                                                  "[Etichetta20]\r\nLabel03=10 00100 00100 Layout20\r\n");
         },
         {},
         u"Layout Etichetta4 assente in QzMagaEtic.ini: nessuna etichetta stampata"_s},
        // The operator closes the choice without choosing: no layout 0, no
        // printer 0.
        {"LayoutChoiceClosedWithoutAChoice", {}, {}, u"Nessun cartellino scelto: nessuna etichetta stampata"_s,
         [](RichiestaRistampa &r, AgganciRistampa &a) {
             r.qvd = true;
             r.lblstato = u"QAXscelta"_s;
             a.scegliCarte = [] { return std::optional<int>(); };
         }},
        {"PrinterChoiceClosedWithoutAChoice", {}, {}, u"Nessuna stampante scelta: nessuna etichetta stampata"_s,
         [](RichiestaRistampa &r, AgganciRistampa &a) {
             r.qvd = true;
             a.scegliStampante = [] { return std::optional<int>(); };
         }},
        {"NoNorm",
         [this] { ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {u"XYZ"_s})); },
         {},
         u"Si è verificato un errore: norma inesistente o non specificata"_s},
        // The parameters kept under code 0 are nobody's.
        {"CustomerNamesNone",
         [this] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '0'"_s));
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CliNorm SET KQ12_CodCli_KQ01 = 0"_s));
         },
         {},
         RistampaEtichette::messaggioClienteAssente()},
        {"NoCustomerParameters",
         [this] { ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ12_CliNorm"_s)); },
         {},
         RistampaEtichette::messaggioClienteAssente()},
        {"PieceDeletedMeanwhile",
         [this] { ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s)); },
         {},
         RistampaEtichette::messaggioPezzaAssente(u"2400123"_s, Amount(5))},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompts;
        if (c.prima)
            c.prima();
        RistStampanti st;
        AgganciRistampa a = agganci(st, c.mancanti);
        RichiestaRistampa r = richiesta();
        if (c.imposta)
            c.imposta(r, a);
        RistampaEtichette run(a, conn());
        const EsitoRistampa e = run.esegui(r);
        if (c.dopo)
            c.dopo();
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.messaggio, c.messaggio);
        EXPECT_TRUE(st.canvas.isEmpty()) << "nothing drawn";
        EXPECT_TRUE(e.stampate.isEmpty());
        EXPECT_NE(sosp(), QString()) << "flag untouched";
        EXPECT_TRUE(prompts.messages().isEmpty()) << "the refusal is the run's message alone";
    }
    EXPECT_EQ(RistampaEtichette::messaggioPezzaAssente(u"2400123"_s, Amount(5)),
              u"La pezza 5 della dispo 2400123 non esiste più: nessuna etichetta stampata"_s);
}

// The piece's defects, its origin rolls or the comments of its note cannot
// be read, or a stored defect does not fit the defect list the labels are
// drawn from: the labels would print no allowance, no prevailing defect, no
// roll, no defect rows or a note with its codes dropped, as for a piece
// without them. Nothing is printed nor stored, the map button draws nothing
// where it needs what was not read, and the reason is given.
TEST_P(RistampaRifiutiDb, DefectsOrRollThatCannotBeReadPrintNothing)
{
    const struct {
        const char *nome;
        QString guasta, ripara;
        bool mappa = false; // the map button still draws: it prints no note
    } casi[] = {
        {"defects unreadable", u"ALTER TABLE KQ03_DIFETTI RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ03_DIFETTI"_s},
        {"origin rolls unreadable", u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s},
        {"defect kinds unreadable", u"ALTER TABLE KQ08_TABDIFETTI RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ08_TABDIFETTI"_s},
        // The legend and the list would print the codes without their words.
        {"defect descriptions unreadable", u"ALTER TABLE KQ08_TABDIFETTI RENAME COLUMN KQ08_DD_T TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ08_TABDIFETTI RENAME COLUMN KQ_ALTROVE TO KQ08_DD_T"_s},
        // An across position of eleven digits has no place in the list's
        // ten characters.
        {"defect wider than the list", u"UPDATE KQ03_DIFETTI SET KQ03_DIFORDA = 12345678901"_s,
         u"UPDATE KQ03_DIFETTI SET KQ03_DIFORDA = NULL"_s},
        // The note's comment code would print as a blank.
        {"comments unreadable", u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ15_COMMENTI"_s, true},
        // Not a customer without parameters, nor a norm that is not there.
        {"customer parameters unreadable", u"ALTER TABLE KQ12_CLINORM RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ12_CLINORM"_s, true},
        {"norm unreadable", u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ11_NORME"_s, true},
    };
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ?"_s, {u"*AB1 da rifinire"_s}));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(c.guasta));
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        const EsitoRistampa e = run.esegui(richiesta());
        QString errore;
        const bool mappa = run.sorgenteMappa(richiesta(1), &errore).has_value();
        ASSERT_TRUE(Query(conn()).exec(c.ripara));
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.messaggio.startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
            << e.messaggio.toStdString();
        EXPECT_TRUE(st.canvas.isEmpty()) << "nothing drawn";
        EXPECT_TRUE(e.stampate.isEmpty());
        EXPECT_NE(sosp(), QString()) << "flag untouched";
        EXPECT_EQ(mappa, c.mappa) << "the map button";
        if (!c.mappa) {
            EXPECT_TRUE(errore.startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
                << errore.toStdString();
        }
    }
}

// The defects can no longer be read once the printers are chosen (the
// database gone from under the reprint): a layout that prints the piece's
// defect counts would come out with none, as for a piece without defects.
// Nothing is printed nor stored, and the reason is given; a layout that
// asks for no counts prints as before.
TEST_P(RistampaRifiutiDb, DefectCountsThatCannotBeReadPrintNothing)
{
    const struct {
        const char *conta;
        bool stampata;
    } casi[] = {{"S", false}, {"", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.conta);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S'"_s));
        m_folder->write(u"QzMagaEtic.ini"_s, QByteArray("[Etichetta1]\r\nFontName=Arial\r\nContaDifX=300\r\n"
                                                        "ContaDifY=5000\r\nLabel03=10 00100 00100 Layout1\r\n"
                                                        "ContaDif=")
                                                 + c.conta + "\r\n");
        RistStampanti st;
        AgganciRistampa a = agganci(st);
        a.stampanteDaChiave = [this](const QString &k) {
            Query(conn()).exec(u"ALTER TABLE KQ03_DIFETTI RENAME TO KQ_ALTROVE"_s);
            return u"P-"_s + k;
        };
        RistampaEtichette run(a, conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ03_DIFETTI"_s));
        EXPECT_EQ(e.ok, c.stampata) << e.messaggio.toStdString();
        if (c.stampata) {
            EXPECT_EQ(st.testi(u"Stamp002"_s), QStringList{u"Layout1"_s});
            continue;
        }
        EXPECT_TRUE(e.messaggio.startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
            << e.messaggio.toStdString();
        EXPECT_TRUE(st.canvas.isEmpty()) << "nothing drawn";
        EXPECT_NE(sosp(), QString()) << "flag untouched";
    }
}

// The defects can no longer be read once the printers are chosen: a
// layout's map (MAPPA, MAPPAOK, MAPPAA4) would be left off the label, or
// the map alone never printed, while the reprint says it was done and the
// piece is marked printed. Nothing is printed nor stored, and the reason is
// given; a layout without a map prints as before.
TEST_P(RistampaRifiutiDb, DefectMapThatCannotBeReadPrintsNothing)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150"_s));
    const struct {
        const char *mappa;
        bool stampata;
    } casi[] = {{"MAPPA", false}, {"MAPPAOK", false}, {"MAPPAA4", false}, {"", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.mappa);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S'"_s));
        m_folder->write(u"QzMagaEtic.ini"_s, QByteArray("[Etichetta1]\r\nFontName=Arial\r\n"
                                                        "Label03=10 00100 00100 Layout1\r\nMappa=")
                                                 + c.mappa + "\r\n");
        RistStampanti st;
        AgganciRistampa a = agganci(st);
        a.stampanteDaChiave = [this](const QString &k) {
            Query(conn()).exec(u"ALTER TABLE KQ03_DIFETTI RENAME TO KQ_ALTROVE"_s);
            return u"P-"_s + k;
        };
        RistampaEtichette run(a, conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ03_DIFETTI"_s));
        EXPECT_EQ(e.ok, c.stampata) << e.messaggio.toStdString();
        if (c.stampata) {
            EXPECT_EQ(st.testi(u"Stamp002"_s), QStringList{u"Layout1"_s});
            continue;
        }
        EXPECT_TRUE(e.messaggio.startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
            << e.messaggio.toStdString();
        EXPECT_TRUE(st.canvas.isEmpty()) << st.testi(u"Stamp002"_s).join(u" // "_s).toStdString();
        EXPECT_NE(sosp(), QString()) << "flag untouched";
    }
}

// The norm can no longer be read once the printers are chosen: the grade
// would print as stored ("2") where the customer's norm writes it "B".
// Nothing is printed nor stored, and the reason is given.
TEST_P(RistampaRifiutiDb, GradeNotationThatCannotBeReadPrintsNothing)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_SCABC = ?, KQ11_CFLAG13 = ?"_s, {true, true}));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2"_s));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nCampoP_XX17=1000\r\nCampoP_YY17=3000\r\n"
                                         "CampoPers17=Scelta\r\n");
    for (const bool guasta : {false, true}) {
        SCOPED_TRACE(guasta ? "norm unreadable" : "norm read");
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S'"_s));
        RistStampanti st;
        AgganciRistampa a = agganci(st);
        a.stampanteDaChiave = [this, guasta](const QString &k) {
            if (guasta)
                Query(conn()).exec(u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTROVE"_s);
            return u"P-"_s + k;
        };
        RistampaEtichette run(a, conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        const EsitoRistampa e = run.esegui(r);
        if (guasta) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ11_NORME"_s));
        } else {
            ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
            EXPECT_EQ(st.testi(u"Stamp002"_s), QStringList{u"Scelta|B"_s});
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.messaggio.startsWith(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s))
            << e.messaggio.toStdString();
        EXPECT_TRUE(st.canvas.isEmpty()) << st.testi(u"Stamp002"_s).join(u" // "_s).toStdString();
        EXPECT_NE(sosp(), QString()) << "flag untouched";
    }
}

// Another workstation deletes the piece after it was read, before the flag
// is stored: no label.
TEST_P(RistampaRifiutiDb, PieceDeletedBeforeTheFlagPrintsNothing)
{
    RistStampanti st;
    AgganciRistampa a = agganci(st);
    a.stampanteDaChiave = [this](const QString &k) {
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        return u"P-"_s + k;
    };
    RistampaEtichette run(a, conn());
    const EsitoRistampa e = run.esegui(richiesta());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(st.canvas.isEmpty());
    EXPECT_EQ(e.messaggio, RistampaEtichette::messaggioPezzaAssente(u"2400123"_s, Amount(5)));
}

// Another workstation stores the piece, or one of its defects, after the
// reprint read it and before the flag is stored: the label would carry the
// length, weight or defects the piece no longer has, and the flag's write
// would put back the weight read before. Nothing is printed nor stored,
// and the clerk is told to print again.
TEST_P(RistampaRifiutiDb, PieceStoredMeanwhileElsewherePrintsNothing)
{
    const struct {
        const char *nome;
        QString scrittura;
    } casi[] = {
        {"metres", u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 120"_s},
        {"weight", u"UPDATE KQ02_PEZZE SET KQ02_PESOMTQ = 200"_s},
        {"defect", u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = 12"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const bool tenuta : {false, true}) {
            SCOPED_TRACE(tenuta ? "the form holds the piece" : "no count held");
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S', KQ02_PESOMTQ = ?"_s,
                                           {*Amount::fromDecimalString(u"152.455")}));
            RistStampanti st;
            AgganciRistampa a = agganci(st);
            bool scritta = false;
            a.stampanteDaChiave = [&](const QString &k) {
                if (!scritta)
                    scritta = Query(conn()).exec(c.scrittura);
                return u"P-"_s + k;
            };
            RichiestaRistampa r = richiesta();
            r.sospesa = false;
            if (tenuta)
                r.versione = versionePezza(Ritorno(
                    u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s, {}, conn()));
            RistampaEtichette run(a, conn());
            const EsitoRistampa e = run.esegui(r);
            ASSERT_TRUE(scritta);
            EXPECT_FALSE(e.ok);
            EXPECT_EQ(e.messaggio, RistampaEtichette::messaggioPezzaCambiataIntanto(u"2400123"_s, Amount(5)));
            EXPECT_TRUE(st.canvas.isEmpty()) << "nothing drawn";
            EXPECT_EQ(sosp(), u"S"_s) << "flag untouched";
            EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESOMTQ AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())),
                      c.nome == std::string_view("weight") ? Amount(200) : *Amount::fromDecimalString(u"152.455"))
                << "the stored weight kept";
            // The next run reads the piece as now stored and prints it.
            RistStampanti st2;
            RistampaEtichette run2(agganci(st2), conn());
            RichiestaRistampa r2 = richiesta();
            r2.sospesa = true;
            EXPECT_TRUE(run2.esegui(r2).ok);
            EXPECT_FALSE(st2.canvas.isEmpty());
        }
    }
    EXPECT_EQ(RistampaEtichette::messaggioPezzaCambiataIntanto(u"2400123"_s, Amount(5)),
              u"La pezza 5 della dispo 2400123 è stata salvata da un'altra postazione mentre si preparava "
              u"l'etichetta: nessuna etichetta stampata. Ristampare per stampare i dati registrati."_s);
}

// The flag's write moves the piece's save count: a caller that held the
// stored count gets the new one back, one that held an older count (another
// workstation stored the piece since) gets none, and the label prints in
// every case.
TEST_P(RistampaRifiutiDb, TheCountTheFlagLeavesGoesBackToTheCallerThatHeldTheStoredOne)
{
    auto conta = [this] {
        return versionePezza(Ritorno(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s, {},
                                     conn()));
    };
    const int64_t caricata = conta();
    const struct {
        const char *nome;
        std::optional<int64_t> tenuta;
        bool restituita;
    } casi[] = {{"held the stored count", caricata, true},
                {"held an older count", caricata - 1, false},
                {"holds no piece", std::nullopt, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        RichiestaRistampa r = richiesta();
        r.versione = c.tenuta && *c.tenuta == caricata ? std::optional<int64_t>(conta()) : c.tenuta;
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_FALSE(st.canvas.isEmpty());
        EXPECT_EQ(e.versione.has_value(), c.restituita);
        if (c.restituita) {
            EXPECT_EQ(*e.versione, conta());
        }
    }
}

// The "Stampata" box as the form loaded it is no edit: another workstation
// that marked or unmarked the piece since keeps its mark, where the reprint
// wrote the box back over it. A box the clerk changed is written.
TEST_P(RistampaRifiutiDb, TheStampataFlagIsWrittenOnlyWhenTheBoxWasChanged)
{
    const struct {
        const char *nome;
        bool caricata;      // the flag as the form loaded it
        QString registrata; // KQ02_SOSP as stored now
        bool casella;       // the box at the print
        QString attesa;
    } casi[] = {
        {"UnmarkedElsewhereBoxLeft", true, QString(), true, QString()},
        {"MarkedElsewhereBoxLeft", false, u"S"_s, false, u"S"_s},
        {"BoxTicked", false, QString(), true, u"S"_s},
        {"BoxUnticked", true, u"S"_s, false, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ?"_s, {c.registrata}));
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        RichiestaRistampa r = richiesta();
        r.sospesa = c.casella;
        r.sospesaCaricata = c.caricata;
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_FALSE(st.canvas.isEmpty());
        EXPECT_EQ(sosp(), c.attesa);
    }
}

TZ_INSTANTIATE_DB_TEST(RistampaRifiutiDb);

} // namespace
} // namespace tz::pieces
