// The piece start's steps, cut and reopen, the Qvd pause and panel.
#include "station/pezza/pezzadbtest.h"
#include "station/pezzamostrata.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::kPezzaDispo;
using test::PezzaDbTest;

// --- the piece start -----------------------------------------------------------

class PezzaAvvioTest : public PezzaDbTest {
protected:
    void SetUp() override
    {
        PezzaDbTest::SetUp();
        // The zeroing ends later, on the event loop, as the counter's does.
        hook.azzeraContatore = [this](std::function<void()> poi) {
            ++azzeramenti;
            QTimer::singleShot(1, [poi] { poi(); });
        };
        hook.avviaTempi = [this] { ++tempi; };
        hook.timer1 = [this](bool a) { timer1 = a; };
        hook.arma = [this](const ArmaPezza &a) { armata = a; };
        hook.inverti = [this] { ++invertiti; };
        hook.chiudiDispo = [this] { ++chiusure; };
        hook.mostraScelta = [this](SceltaPezza &s) {
            ++scelte;
            if (sceltaFinta)
                sceltaFinta(s);
        };
    }
    std::optional<EsitoAvvioPezza> avvia(AvvioPezza &a)
    {
        std::optional<EsitoAvvioPezza> esito;
        a.avvia([&esito](EsitoAvvioPezza e) { esito = e; });
        test::stazioneAttendi([&] { return esito.has_value(); });
        return esito;
    }
    int azzeramenti = 0, tempi = 0, invertiti = 0, chiusure = 0, scelte = 0;
    bool timer1 = false;
    std::optional<ArmaPezza> armata;
    QString &contatore2 = metri.txtvalore2; // the counter between pieces
    std::function<void(SceltaPezza &)> sceltaFinta;
};

TEST_P(PezzaAvvioTest, NewPieceFromTheChoiceAfterThreeZeroings)
{
    conNorma();
    origine(u"ORIG1"_s);
    QString etichettaAllaScelta;
    sceltaFinta = [&](SceltaPezza &s) {
        etichettaAllaScelta = schermo.lblpezza;
        s.dati().campo0 = u"N-1"_s;
        s.conferma();
    };
    campi.imposta(55, u"160,4"_s);
    contatore = u"3.5"_s;
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    schermo.lblpezza = u"---"_s;
    stato.lblQAX = u"QAXs"_s;
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(azzeramenti, 3);
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nuovo);
    EXPECT_EQ(etichettaAllaScelta, u"ORIG1"_s);
    EXPECT_EQ(schermo.lblpezza, u"N-1"_s);
    EXPECT_EQ(stato.lblQAX, u"QAX"_s);
    EXPECT_TRUE(stato.visita);
    EXPECT_FALSE(stato.NoUpdt);
    EXPECT_EQ(tempi, 1);
    EXPECT_TRUE(timer1);
    ASSERT_TRUE(armata.has_value());
    EXPECT_FALSE(armata->riaperta);
    EXPECT_EQ(armata->massimoLarghezza, 160);
    EXPECT_EQ(stato.lblinizio, u"3,5"_s);
    EXPECT_EQ(schermo.txtNDif, u"0"_s);
    EXPECT_EQ(invertiti, 0);
}

// "---" takes the work order's first announced origin piece, whatever its
// number, the same on every engine, also once a station has reserved it (an
// update that moves the row on some engines).
TEST_P(PezzaAvvioTest, TheFirstOriginPieceIsTheFirstAnnounced)
{
    for (bool prenotata : {false, true}) {
        SCOPED_TRACE(prenotata ? "reserved" : "free");
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma();
        origine(u"Z9"_s);
        origine(u"A1"_s);
        origine(u"M5"_s);
        if (prenotata)
            EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5' WHERE KQ21_NUMPEZCLI_KQ02 = 'Z9'"_s, {},
                      conn());
        QString etichettaAllaScelta;
        sceltaFinta = [&](SceltaPezza &s) {
            etichettaAllaScelta = schermo.lblpezza;
            s.dati().campo0 = u"N-1"_s;
            s.conferma();
        };
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        schermo.lblpezza = u"---"_s;
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(etichettaAllaScelta, u"Z9"_s);
    }
}

// The origin pieces an importer stored under the work order's number with a
// blank after it are the work order's; when they cannot be read the label
// keeps "---" (not an empty label, as if none were announced) and the
// operator is told.
TEST_P(PezzaAvvioTest, FirstOriginPieceStoredWithABlankOrUnreadable)
{
    struct Caso {
        const char *nome;
        bool illeggibile;
        QString etichetta; // at the choice
        // A second work order (closed) stands under the number with the
        // blank: the origin pieces under that spelling are that one's.
        bool gemella = false;
    };
    const QList<Caso> casi = {
        {"stored with a blank after the work order", false, u"Z9"_s},
        {"origin pieces unreadable", true, u"---"_s},
        {"stored under a twin work order", false, u""_s, true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 <> ?"_s, {kPezzaDispo}, conn());
        if (k.gemella)
            scheda(kPezzaDispo + u' ', u"C"_s, u"15"_s, u"N1"_s);
        conNorma();
        scrivi(u"KQ21_PEZZEORIGINE"_s,
               {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo + u' '}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"Z9"_s}});
        if (k.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ21_ALTROVE"_s));
        }
        QString etichettaAllaScelta;
        sceltaFinta = [&](SceltaPezza &s) {
            etichettaAllaScelta = schermo.lblpezza;
            if (k.illeggibile) {
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s));
            }
            s.dati().campo0 = u"N-1"_s;
            s.conferma();
        };
        prompt.shown.clear();
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        schermo.lblpezza = u"---"_s;
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(etichettaAllaScelta, k.etichetta);
        const QStringList messaggi = prompt.messages();
        EXPECT_EQ(std::any_of(messaggi.cbegin(), messaggi.cend(),
                              [](const QString &m) { return m.startsWith(u"Impossibile leggere le pezze di origine"_s); }),
                  k.illeggibile)
            << prompt.lastMessage().toStdString();
    }
}

// The lists of the choice follow zerirad.ini as the start found it readable
// ([Zerirad] VediChiuse, IdPezza): the file turned unreadable while the
// counter is zeroed is no file without them, which would leave the pieces
// kept suspended out and show progressives for global numbers.
TEST_P(PezzaAvvioTest, TheChoicesListsFollowTheSettingsTheStartRead)
{
    conNorma();
    pezza(1, {{u"KQ02_NUM_PEZZA"_s, Amount(555)}, {u"KQ02_SOSP"_s, u"S"_s}});
    pezza(2, {{u"KQ02_NUM_PEZZA"_s, Amount(556)}});
    const auto azzera = hook.azzeraContatore;
    for (const bool illeggibile : {false, true}) {
        SCOPED_TRACE(illeggibile ? "unreadable during the zeroing" : "readable");
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nVediChiuse=s\r\nIdPezza=generale\r\n");
        hook.azzeraContatore = [&](std::function<void()> poi) {
            if (illeggibile && QFileInfo(pathZeriradIni()).isFile()) {
                QFile::remove(pathZeriradIni());
                QDir().mkpath(pathZeriradIni()); // a folder of its name
            }
            azzera(std::move(poi));
        };
        QStringList identificatori;
        sceltaFinta = [&](SceltaPezza &s) {
            for (const RigaPezzaLista &r : s.dati().ListPezze)
                identificatori << r.testo.left(9).trimmed();
            s.dati().campo0 = u"N"_s;
            s.conferma();
        };
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        EXPECT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(identificatori, (QStringList{u"555"_s, u"556"_s}));
        if (illeggibile) {
            ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
        }
    }
    hook.azzeraContatore = azzera;
}

TEST_P(PezzaAvvioTest, LabelFromTheFirstOriginPieceAndCustomerCounter)
{
    // "---": the first origin piece of the work order; none: the customer
    // counter numbers it (KQ12_ATTCONT "A"), stored.
    EseguiSql(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = 'A'"_s, {}, conn());
    conNorma();
    sceltaFinta = [](SceltaPezza &s) {
        // The label as the piece start left it, then a new piece keeping it.
        s.dati().campo0.clear();
        s.conferma();
    };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(schermo.lblpezza, u"42"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA FROM KQ12_CLINORM"_s)), u"42"_s);

    // A scrap piece keeps its label: no number drawn.
    sceltaFinta = [this](SceltaPezza &s) {
        dialoghi.rispondi(0);
        s.nuovaPezzaScarto();
    };
    schermo.lblpezza = u"---"_s;
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(schermo.lblpezza, u"SCARTO"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA FROM KQ12_CLINORM"_s)), u"42"_s);

    // A stored piece reopened without a customer number draws one too; with
    // its own number it keeps it and draws none.
    sceltaFinta = [](SceltaPezza &s) { EXPECT_TRUE(s.riapri(SceltaPezza::Lista::Pezze, 0)); };
    for (const auto &[numero, atteso, conta] :
         {std::tuple{DbValue(), u"43"_s, u"43"_s}, std::tuple{DbValue(u"C4"_s), u"C4"_s, u"43"_s}}) {
        SCOPED_TRACE(atteso.toStdString());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        pezza(4, {{u"KQ02_NUMPEZCLI"_s, numero}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
        schermo.lblpezza = u"PRIMA"_s;
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
        EXPECT_EQ(schermo.lblpezza, atteso);
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA FROM KQ12_CLINORM"_s)), conta);
    }
}

TEST_P(PezzaAvvioTest, MetreLimit)
{
    struct Caso {
        const char *nome;
        QString blocco;
        QString ispezionati;
        int prog;
        QList<int16_t> risposte;
        EsitoAvvioPezza esito;
        bool domanda;
        bool frame1;
        QString campo0 = kPezzaDispo; // field 0 as typed
        // The load metres another workstation stored since the station
        // loaded the work order with 100.
        std::optional<int> caricoDopo = std::nullopt;
        bool illeggibile = false; // the work order's metres cannot be read
        bool zeriradIlleggibile = false; // zerirad.ini stands but cannot be read
        // A second work order under the number with the importer's blank
        // after it ("2600001 "): the station loads it instead when true
        // (the bare one closed), and the piece is stored under `pezzaSotto`.
        bool gemella = false;
        bool caricataGemella = false;
        QString pezzaSotto = kPezzaDispo;
    };
    // clang-format off
    const QList<Caso> casi = {
        {"no-limit", u""_s, u"500"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"limit-0", u"0"_s, u"500"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"limit-not-a-number", u"x"_s, u"500"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"equal", u"10"_s, u"110"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"over-close", u"10"_s, u"110.01"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true},
        {"over-change", u"10"_s, u"110.01"_s, 1, {0}, EsitoAvvioPezza::CambioDispo, true, true},
        {"over-suspended", u"10"_s, u"110.01"_s, 7000, {}, EsitoAvvioPezza::Avviata, false, false},
        {"over-7999", u"10"_s, u"110.01"_s, 7999, {}, EsitoAvvioPezza::Avviata, false, false},
        // 8000 is a returned piece, not a suspended one.
        {"over-8000", u"10"_s, u"110.01"_s, 8000, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true},
        // The work order found with blanks typed after it is the same work
        // order here: its pieces are over the limit.
        {"over, typed with blanks after", u"10"_s, u"110.01"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true,
         kPezzaDispo + u"  "_s},
        {"over-suspended, typed with blanks after", u"10"_s, u"110.01"_s, 7000, {}, EsitoAvvioPezza::Avviata, false,
         false, kPezzaDispo + u"  "_s},
        // The limit over the load as it is stored now, as the end of piece
        // that warned of it reads it.
        {"load raised since", u"10"_s, u"110.01"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true, kPezzaDispo, 200},
        {"load lowered since", u"10"_s, u"60"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true, kPezzaDispo, 50},
        // Unread, the limit is not taken for none unsaid: the start goes on
        // and says that it was not checked.
        {"metres unread", u"10"_s, u"110.01"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true, kPezzaDispo, {}, true},
        // A settings file that cannot be read is no file without a limit:
        // nothing is started, nothing zeroed, and the operator is told.
        {"zerirad.ini unreadable", u"10"_s, u"110.01"_s, 1, {}, EsitoAvvioPezza::ImpostazioniIlleggibili, false,
         true, kPezzaDispo, {}, false, true},
        // Of a number kept under both spellings, two work orders, each has
        // its own pieces and its own load: the other's pieces over the
        // limit stop nothing here, its own do.
        {"the twin's pieces", u"10"_s, u"110.01"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true, kPezzaDispo, {},
         false, false, true, false, kPezzaDispo + u' '},
        {"the twin's pieces, loaded with the blank", u"10"_s, u"110.01"_s, 1, {}, EsitoAvvioPezza::Avviata, false,
         true, kPezzaDispo, {}, false, false, true, true, kPezzaDispo},
        {"its own pieces, loaded with the blank", u"10"_s, u"110.01"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true,
         true, kPezzaDispo, {}, false, false, true, true, kPezzaDispo + u' '},
        {"its own load, loaded with the blank", u"10"_s, u"60"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true,
         kPezzaDispo, 50, false, false, true, true, kPezzaDispo + u' '},
    };
    // clang-format on
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 <> ?"_s, {kPezzaDispo}, conn());
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s, {}, conn());
        if (k.gemella)
            scheda(kPezzaDispo + u' ', k.caricataGemella ? u"A"_s : u"C"_s, u"15"_s, u"N1"_s);
        if (k.caricataGemella)
            EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kPezzaDispo},
                      conn());
        conNorma();
        ASSERT_EQ(dispo.dispo()->numero, k.caricataGemella ? kPezzaDispo + u' ' : kPezzaDispo);
        // Raised on the loaded one alone: the other keeps a load of 100.
        if (k.caricoDopo)
            EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                      {Amount(*k.caricoDopo), dispo.dispo()->numero}, conn());
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nBloccoMetri=" + k.blocco.toLatin1() + "\r\n");
        if (k.zeriradIlleggibile) {
            QFile::remove(pathZeriradIni());
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni())); // a folder of its name
        }
        pezza(k.prog, {{u"KQ02_COD_NUMERO_KQ01"_s, k.pezzaSotto},
                       {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(k.ispezionati)}});
        stato.lblchiudi.reset();
        dialoghi.domande.clear();
        for (int16_t r : k.risposte)
            dialoghi.rispondi(r);
        bool frame1 = false;
        // The work orders unread for the limit only: the choice that
        // follows reads them again (the pieces are the work order's own).
        bool ripristinata = !k.illeggibile;
        sceltaFinta = [this, &frame1, &ripristinata](SceltaPezza &s) {
            if (!ripristinata)
                ripristinata = Query(conn()).exec(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s);
            frame1 = s.dati().frame1Visibile;
            // New pieces barred: the suspended piece is taken up instead.
            if (!frame1) {
                s.riapri(SceltaPezza::Lista::Pezze, 0);
                return;
            }
            s.dati().campo0 = u"N"_s;
            s.conferma();
        };
        const int chiusurePrima = chiusure;
        campi.imposta(0, k.campo0);
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        const qsizetype messaggiPrima = prompt.messages().size();
        if (k.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s));
        }
        const int azzeramentiPrima = azzeramenti, sceltePrima = scelte;
        EXPECT_EQ(avvia(a), k.esito);
        if (k.zeriradIlleggibile) {
            ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
            EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere zerirad.ini ([Zerirad] BloccoMetri, Continua, "
                                            u"VediChiuse, IdPezza): la pezza non è stata avviata."_s);
            EXPECT_EQ(azzeramenti, azzeramentiPrima);
            EXPECT_EQ(scelte, sceltePrima);
        }
        if (k.illeggibile) {
            if (!ripristinata) {
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s));
            }
            ASSERT_GT(prompt.messages().size(), messaggiPrima);
            EXPECT_EQ(prompt.messages().at(messaggiPrima),
                      u"Impossibile leggere i metri della disposizione: il limite di metri non è stato verificato."_s);
        }
        EXPECT_EQ(dialoghi.domande.size(), k.domanda ? 1 : 0);
        if (k.esito == EsitoAvvioPezza::ChiusuraDispo) {
            EXPECT_EQ(stato.testoChiudi(), kPezzaDispo);
            EXPECT_EQ(chiusure, chiusurePrima + 1);
            // The next start does nothing while the closing is pending.
            const int prima = azzeramenti;
            EXPECT_EQ(avvia(a), EsitoAvvioPezza::Fermata);
            EXPECT_EQ(azzeramenti, prima);
        }
        if (k.esito == EsitoAvvioPezza::Avviata) {
            EXPECT_EQ(frame1, k.frame1);
        }
        if (k.prog == 7000) {
            EXPECT_EQ(prompt.lastMessage(), u"E' stato superato il limite di metri previsto per la disposizione ma ci "
                                            u"sono delle pezze in sospeso. Si prega di verificare le pezze sospese"_s);
        }
    }
}

TEST_P(PezzaAvvioTest, SelvedgePrinterGetsAZeroingAndItsMessage)
{
    struct Caso {
        const char *nome;
        const char *ini;
        int azzeramenti, messaggi;
    } casi[] = {
        {"a VJ printer", "[StampaCimossa]\r\nNumeroPorta=1\r\n", 4, 1},
        {"none", "", 3, 0},
    };
    conNorma();
    pezza(4);
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const QString ini = m_folder->file(u"TarnoZT.ini"_s);
        QFile::remove(ini);
        QDir().rmdir(ini);
        m_folder->write(u"TarnoZT.ini"_s, k.ini);
        azzeramenti = 0;
        int messaggi = 0;
        hook.inviaCimossa = [&messaggi] { ++messaggi; };
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        sceltaFinta = [](SceltaPezza &s) { s.conferma(); };
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(azzeramenti, k.azzeramenti);
        EXPECT_EQ(messaggi, k.messaggi);
        // A reopened piece: no extra zeroing.
        sceltaFinta = [](SceltaPezza &s) { s.riapri(SceltaPezza::Lista::Pezze, 0); };
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(azzeramenti, k.azzeramenti + 3);
        EXPECT_EQ(messaggi, 2 * k.messaggi);
    }

    // A TarnoZT.ini that stands but cannot be read is no station without a
    // selvedge printer: the piece would be inspected unmarked, unsaid.
    // Nothing is started, nothing zeroed, and the operator is told; the
    // cut of the piece under inspection does not save it either.
    azzeramenti = 0;
    int messaggi = 0;
    hook.inviaCimossa = [&messaggi] { ++messaggi; };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni())); // a folder of its name
    int fini = 0;
    hook.finePezza = [&fini](bool) {
        ++fini;
        return EsitoFinePezza::Salvata;
    };
    const auto taglia = [&a] {
        std::optional<EsitoAvvioPezza> esito;
        a.tagliaRiapri([&esito](EsitoAvvioPezza e) { esito = e; });
        test::stazioneAttendi([&] { return esito.has_value(); });
        return esito;
    };
    const QString atteso =
        u"Impossibile leggere TarnoZT.ini ([StampaCimossa] NumeroPorta): la pezza non è stata avviata."_s;
    EXPECT_EQ(avvia(a), EsitoAvvioPezza::ImpostazioniIlleggibili);
    EXPECT_EQ(prompt.lastMessage(), atteso);
    prompt.shown.clear();
    EXPECT_EQ(taglia(), EsitoAvvioPezza::ImpostazioniIlleggibili);
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere TarnoZT.ini ([StampaCimossa] NumeroPorta): la pezza non è "
                                    u"stata tagliata né riaperta."_s);
    ASSERT_TRUE(QDir(pathTarnoIni()).removeRecursively());
    EXPECT_EQ(azzeramenti, 0);
    EXPECT_EQ(messaggi, 0);
    EXPECT_EQ(fini, 0);
}

TEST_P(PezzaAvvioTest, CalibrationRunAndCarriedMetres)
{
    // "TEST": no dialog, no counter, armed at once; Continua "s" with the
    // panel hidden carries the second counter's metres over.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nContinua=s\r\n");
    campi.imposta(0, u"TEST"_s);
    schermo.pezzaVisibile = false;
    contatore = u"100,00"_s;
    devices::Lettura traPezze;
    traPezze.versione = u"024"_s;
    traPezze.inputValue = u"125.40"_s;
    metri.timer2(traPezze);
    ASSERT_EQ(metri.txtvalore2, u"125,4"_s);
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(metri.txtAddMetri, u"25,4"_s);
    EXPECT_TRUE(schermo.pezzaVisibile);
}

// The counter that does not answer between pieces tells nothing of the
// metres run since the last piece: none are carried over (its last figures
// are no such metres), and the operator is told. Nor does one that has
// given no reading yet since the end of the piece (a piece started at once,
// the networked machine's read still under way): the figure between pieces
// is then one from before the piece just ended, or none, and taken it would
// start the new piece short by the whole piece before.
TEST_P(PezzaAvvioTest, NoMetresCarriedFromACounterThatDoesNotAnswer)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nContinua=s\r\n");
    campi.imposta(0, u"TEST"_s);
    const QString nonRisponde = u"Il contatore non risponde: i metri percorsi dalla fine della pezza precedente non "
                                u"sono stati riportati sulla nuova pezza."_s;
    const QString nessunaLettura = u"Il contatore non ha ancora letto i metri percorsi dalla fine della pezza "
                                   u"precedente: non sono stati riportati sulla nuova pezza."_s;
    const struct {
        const char *nome;
        devices::Collegamento collegamento;
        int pollMuti;
        const QString &messaggio;
    } casi[] = {
        {"silent on a working link", devices::Collegamento::Attivo, devices::ConteggioMetri::PollSenzaLettura,
         nonRisponde},
        {"link gone", devices::Collegamento::Perso, devices::ConteggioMetri::PollSenzaLettura, nonRisponde},
        {"no poll between pieces yet", devices::Collegamento::Attivo, 0, nessunaLettura},
        {"one poll without a reading yet", devices::Collegamento::Attivo, 1, nessunaLettura},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        devices::ConteggioMetri fermo;
        metri = fermo;
        schermo.pezzaVisibile = false;
        contatore = u"100,00"_s;
        // What the box between pieces held before the piece just ended.
        metri.txtvalore2 = u"80,00"_s;
        devices::Lettura muta;
        muta.nuova = false;
        muta.collegamento = k.collegamento;
        for (int i = 0; i < k.pollMuti; ++i)
            metri.timer2(muta);
        ASSERT_EQ(metri.risponde(), k.pollMuti < devices::ConteggioMetri::PollSenzaLettura);
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(NullInValuta(DbValue(metri.txtAddMetri)), Amount(0)) << metri.txtAddMetri.toStdString();
        EXPECT_EQ(prompt.lastMessage(), k.messaggio);
    }
}

// The width sliders reach the usable width, else the width, else 140, each
// rounded to a whole number.
TEST_P(PezzaAvvioTest, WidthSlidersReachTheWorkOrdersWidth)
{
    const struct {
        const char *utile, *altezza;
        int massimo;
    } casi[] = {
        {"160,4", "180", 160}, {"0", "160", 160}, {"", "160", 160}, {"0", "0", 140},
        {"", "", 140},         {"x", "150,5", 150}, {"151,5", "", 152},
    };
    campi.imposta(0, u"TEST"_s);
    for (const auto &k : casi) {
        SCOPED_TRACE(std::string(k.utile) + " / " + k.altezza);
        campi.imposta(55, QString::fromUtf8(k.utile));
        campi.imposta(2, QString::fromUtf8(k.altezza));
        armata.reset();
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        ASSERT_TRUE(armata.has_value());
        EXPECT_EQ(armata->massimoLarghezza, k.massimo);
    }
}

TEST_P(PezzaAvvioTest, NewPieceStartsFromCleanFields)
{
    // The station shows piece 1 as its end left it: counts, points, grade,
    // weight, notes, the skew and new-roll data, "Sospesa" and "Accettata"
    // ticked, open for changes. A new piece (new, scrap, calibration run)
    // starts clean once the piece shown has been stored with what it showed,
    // accepted only where its customer's profile accepts it; a reopened one
    // shows its own row.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nVediChiuse=s\r\n"); // suspended pieces listed
    conNorma();
    campi.caricaRiga(OrigineCampo::Dispo, {{u"KQ01_CLIENTE"_s, u"15"_s}});
    pezza(2, {{u"KQ02_NUMDIFP"_s, Amount(7)}, {u"KQ02_COMMENTO"_s, u"SECONDA"_s}, {u"KQ02_SOSP"_s, u"S"_s}});
    origine(u"A1"_s);
    const RecordPezza mostrata = {
        {u"KQ02_COD_PROG"_s, Amount(1)},        {u"KQ02_NUM_PEZZA"_s, Amount(900)},
        {u"KQ02_NUMDIFP"_s, Amount(3)},         {u"KQ02_NUMDIFM"_s, Amount(2)},
        {u"KQ02_NUMDIFG"_s, Amount(1)},         {u"KQ02_NUMDIFS"_s, Amount(1)},
        {u"KQ02_DIFCONT"_s, Amount(4)},         {u"KQ02_NUMDIFK"_s, Amount(1)},
        {u"KQ02_LAVOR"_s, u"12,5"_s},           {u"KQ02_PESO_NETTO"_s, Amount(21)},
        {u"KQ02_COMMENTO"_s, u"PRIMA"_s},       {u"KQ02_SOSP"_s, u"S"_s},
        {u"KQ02_TEST1"_s, u"LI"_s},
    };
    struct Caso {
        const char *nome;
        std::function<void(SceltaPezza &)> scelta; // empty: the calibration run, no dialog
        bool nuova;                                 // not a reopening
        const char *campo30, *campo21;              // what the next piece shows
        bool sospesa;
        bool accettata = false; // "Accettata" of the next piece
        QString psp = {};       // the norm's profile
    };
    const Caso casi[] = {
        {"nuova pezza",
         [](SceltaPezza &s) {
             s.dati().campo0 = u"N-2"_s;
             s.conferma();
         },
         true, "", "", false},
        {"nuova pezza di scarto",
         [this](SceltaPezza &s) {
             dialoghi.rispondi(0); // "SI"
             s.nuovaPezzaScarto();
         },
         true, "", "", false},
        {"taratura", {}, true, "", "", false},
        {"riapertura",
         [](SceltaPezza &s) {
             const QList<RigaPezzaLista> &righe = s.dati().ListPezze;
             for (int i = 0; i < righe.size(); ++i)
                 if (righe[i].prog == Amount(2))
                     s.riapri(SceltaPezza::Lista::Pezze, i);
         },
         false, "7", "SECONDA", true},
        {"nuova pezza di un profilo che la accetta",
         [](SceltaPezza &s) {
             s.dati().campo0 = u"A1"_s;
             s.conferma();
         },
         true, "", "", false, true, u"LMR"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EseguiSql(u"UPDATE KQ11_NORME SET KQ11_PSP = ?"_s, {c.psp}, conn());
        ASSERT_EQ(dispo.carica(kPezzaDispo, {}), EsitoCaricamento::Caricata);
        campi.imposta(0, c.scelta ? kPezzaDispo : u"TEST"_s);
        campi.caricaRiga(OrigineCampo::Pezza, mostrata);
        campi.imposta(164, u"2"_s);
        campi.imposta(201, u"1,5"_s);
        campi.imposta(301, u"ROTOLO"_s);
        campi.imposta(35, u"21,4"_s); // typed after the end
        stato.FrmNascosto = StatoPezza::Nessuno;
        schermo.chksosp = true;
        schermo.chkAccettata = true;
        schermo.cmdTaglia = SchermoPezza::captionSalvaModifiche();
        QStringList salvata;
        hook.finePezza = [&](bool) {
            salvata = {campi.testo(10), campi.testo(30), campi.testo(35), campi.testo(164)};
            return EsitoFinePezza::Salvata;
        };
        sceltaFinta = c.scelta;
        ContestoStazione ct = ctx();
        AvvioPezza a(ct, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(campi.testo(30), QString::fromUtf8(c.campo30));
        EXPECT_EQ(campi.testo(21), QString::fromUtf8(c.campo21));
        EXPECT_EQ(schermo.chksosp, c.sospesa);
        EXPECT_EQ(schermo.chkAccettata, c.accettata);
        // The piece shown is stored as it shows, before anything is emptied
        // or another piece loaded.
        EXPECT_EQ(salvata, (QStringList{u"1"_s, u"3"_s, u"21,4"_s, u"2"_s}));
        if (c.nuova) {
            for (int i : {10, 31, 32, 33, 34, 35, 41, 54, 164, 201, 301, 350})
                EXPECT_TRUE(campi.testo(i).isEmpty()) << i << " " << qPrintable(campi.testo(i));
            // Nothing of piece 1 goes into the new piece's row.
            EXPECT_TRUE(campi.rigaDaSalvare(OrigineCampo::Pezza).value(u"KQ02_COMMENTO"_s).isEmpty());
            EXPECT_TRUE(campi.testoColonna(OrigineCampo::Pezza, u"KQ02_TEST1"_s).isEmpty());
        } else {
            EXPECT_EQ(campi.testo(10), u"2"_s);
        }
        // The work order and the station stay.
        EXPECT_EQ(campi.testo(1), u"15"_s);
        EXPECT_EQ(campi.testo(43), u"7"_s);
    }
}

TEST_P(PezzaAvvioTest, ReopenedSuspendedPieceMirroredUnlessTheNormSaysNo)
{
    for (const QString &flag2 : {u"N"_s, u""_s}) {
        SCOPED_TRACE(flag2.toStdString());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_flag2"_s, flag2}});
        pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(20)}});
        sceltaFinta = [](SceltaPezza &s) { s.riapri(SceltaPezza::Lista::Pezze, 0); };
        invertiti = 0;
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
        EXPECT_TRUE(armata->riaperta);
        EXPECT_EQ(invertiti, flag2 == u"N" ? 0 : 1);
    }
}

TEST_P(PezzaAvvioTest, CutAndReopenStopsUnlessSaved)
{
    conNorma({{u"KQ11_maggiora"_s, Amount(5)}});
    pezza(3, {{u"KQ02_NUM_PEZZA"_s, Amount(900)}, {u"KQ02_MT_LORDI"_s, Amount(126)},
              {u"KQ02_LUNGORIGINALE"_s, Amount(120)}, {u"KQ02_NUMPEZCLI"_s, u"C3"_s}});
    campi.imposta(0, kPezzaDispo);
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    const auto taglia = [&a] {
        std::optional<EsitoAvvioPezza> esito;
        a.tagliaRiapri([&esito](EsitoAvvioPezza e) { esito = e; });
        test::stazioneAttendi([&] { return esito.has_value(); });
        return esito;
    };
    hook.finePezza = [](bool) { return EsitoFinePezza::NonSalvata; };
    schermo.lblpezza = u"PRIMA"_s;
    EXPECT_EQ(taglia(), EsitoAvvioPezza::NonSalvata);
    EXPECT_EQ(azzeramenti, 0);
    EXPECT_EQ(schermo.lblpezza, u"PRIMA"_s);
    EXPECT_NE(stato.FrmNascosto, StatoPezza::Riapri);

    // Saved: the row just saved (field 41) comes back under inspection.
    hook.finePezza = [this](bool copia) {
        EXPECT_FALSE(copia);
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_NUM_PEZZA"_s, Amount(900)}});
        return EsitoFinePezza::Salvata;
    };
    EXPECT_EQ(taglia(), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(azzeramenti, 3);
    EXPECT_EQ(schermo.lblpezza, u"C3"_s);
    EXPECT_EQ(metri.txtAddMetri, u"120"_s);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_EQ(stato.lblPezzaTemp, u"900"_s);
    EXPECT_EQ(scelte, 0);

    // A piece stored without a global number (by another program) comes
    // back by the progressive its save wrote.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s, {}, conn()));
    hook.finePezza = [this](bool) {
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_PROG"_s, Amount(3)}, {u"KQ02_NUM_PEZZA"_s, DbValue()}});
        return EsitoFinePezza::Salvata;
    };
    schermo.lblpezza.clear();
    prompt.shown.clear();
    EXPECT_EQ(taglia(), EsitoAvvioPezza::Avviata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(schermo.lblpezza, u"C3"_s);
    EXPECT_EQ(campi.testo(10), u"3"_s);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);

    // Saved at the key an importer stored it under, the blank after the
    // work order's number, while the work order's number itself holds
    // another piece at that progressive: the piece saved comes back.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s, {kPezzaDispo + u' '}, conn()));
    pezza(3, {{u"KQ02_NUMPEZCLI"_s, u"ALTRA"_s}});
    hook.finePezza = [this](bool) {
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo + u' '},
                                               {u"KQ02_COD_PROG"_s, Amount(3)},
                                               {u"KQ02_NUM_PEZZA"_s, DbValue()}});
        return EsitoFinePezza::Salvata;
    };
    schermo.lblpezza.clear();
    EXPECT_EQ(taglia(), EsitoAvvioPezza::Avviata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(schermo.lblpezza, u"C3"_s);
    EXPECT_EQ(dispoPezzaMostrata(campi), kPezzaDispo + u' ');

    // Saved accepted, and gone before it comes back (another workplace
    // deleted it): the station still shows the piece as it saved it,
    // "Accettata" with it, for nothing to store it otherwise.
    hook.finePezza = [this](bool) {
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_NUM_PEZZA"_s, Amount(999)}});
        return EsitoFinePezza::Salvata;
    };
    schermo.chkAccettata = true;
    EXPECT_EQ(taglia(), EsitoAvvioPezza::PezzaMancante);
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile riaprire la pezza appena salvata."_s);
    EXPECT_TRUE(schermo.chkAccettata);
}

TEST_P(PezzaAvvioTest, QvdPauseReopensThePieceJustEnded)
{
    conNorma();
    stato.lblqvd = u"O"_s;
    pezza(3, {{u"KQ02_NUM_PEZZA"_s, Amount(900)}, {u"KQ02_MT_LORDI"_s, Amount(50)}});
    campi.imposta(41, u"900"_s);
    sceltaFinta = [](SceltaPezza &s) { s.attivazione(); };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    schermo.pezzaVisibile = true;
    EXPECT_TRUE(a.pausaQvd()); // a piece under inspection: nothing
    EXPECT_EQ(scelte, 0);
    schermo.pezzaVisibile = false;
    std::optional<EsitoAvvioPezza> esito;
    EXPECT_TRUE(a.pausaQvd([&esito](EsitoAvvioPezza e) { esito = e; }));
    ASSERT_TRUE(test::stazioneAttendi([&] { return esito.has_value(); }));
    EXPECT_EQ(*esito, EsitoAvvioPezza::Avviata);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_EQ(metri.txtAddMetri, u"50"_s);
    EXPECT_EQ(schermo.lblqvdr, u"QVDR"_s);
    EXPECT_EQ(invertiti, 1);

    // The piece just ended gone meanwhile (another workplace deleted it):
    // the dialog stays, and a piece the operator then reopens by hand is
    // reopened as it is, its defects not turned end to end.
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s, {}, conn()));
    pezza(4, {{u"KQ02_NUM_PEZZA"_s, Amount(901)}, {u"KQ02_MT_LORDI"_s, Amount(40)}});
    campi.imposta(41, u"900"_s);
    sceltaFinta = [](SceltaPezza &s) {
        if (!s.attivazione())
            s.riapri(SceltaPezza::Lista::Pezze, 0);
    };
    schermo.pezzaVisibile = false;
    esito.reset();
    EXPECT_TRUE(a.pausaQvd([&esito](EsitoAvvioPezza e) { esito = e; }));
    ASSERT_TRUE(test::stazioneAttendi([&] { return esito.has_value(); }));
    EXPECT_EQ(*esito, EsitoAvvioPezza::Avviata);
    EXPECT_EQ(campi.testo(10), u"4"_s);
    EXPECT_EQ(schermo.lblqvdr, u"QVDR"_s);
    EXPECT_EQ(invertiti, 1);

    // A piece stored without a global number (another program's, reopened
    // and ended here) is the piece just ended all the same: it comes back
    // by the progressive its save wrote, turned end to end.
    pezza(6, {{u"KQ02_MT_LORDI"_s, Amount(30)}});
    campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_PROG"_s, Amount(6)}, {u"KQ02_NUM_PEZZA"_s, DbValue()}});
    sceltaFinta = [](SceltaPezza &s) { s.attivazione(); };
    schermo.pezzaVisibile = false;
    prompt.shown.clear();
    esito.reset();
    EXPECT_TRUE(a.pausaQvd([&esito](EsitoAvvioPezza e) { esito = e; }));
    ASSERT_TRUE(test::stazioneAttendi([&] { return esito.has_value(); }));
    EXPECT_EQ(*esito, EsitoAvvioPezza::Avviata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(campi.testo(10), u"6"_s);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_EQ(metri.txtAddMetri, u"30"_s);
    EXPECT_EQ(schermo.lblqvdr, u"QVDR"_s);
    EXPECT_EQ(invertiti, 2);

    // Ended at the key an importer stored it under, the blank after the
    // work order's number, while the number itself holds another piece at
    // that progressive: the piece just ended comes back, not the other.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = 6"_s,
                          {kPezzaDispo + u' '}, conn()));
    pezza(6, {{u"KQ02_MT_LORDI"_s, Amount(77)}});
    campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo + u' '},
                                           {u"KQ02_COD_PROG"_s, Amount(6)},
                                           {u"KQ02_NUM_PEZZA"_s, DbValue()}});
    schermo.pezzaVisibile = false;
    prompt.shown.clear();
    esito.reset();
    EXPECT_TRUE(a.pausaQvd([&esito](EsitoAvvioPezza e) { esito = e; }));
    ASSERT_TRUE(test::stazioneAttendi([&] { return esito.has_value(); }));
    EXPECT_EQ(*esito, EsitoAvvioPezza::Avviata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(metri.txtAddMetri, u"30"_s);
    EXPECT_EQ(dispoPezzaMostrata(campi), kPezzaDispo + u' ');
    EXPECT_EQ(invertiti, 3);

    stato.lblqvd.clear();
    EXPECT_FALSE(a.pausaQvd());
}

TEST_P(PezzaAvvioTest, QvdPieceTakesTheCustomerPieceReadIntoThePanel)
{
    // A work order without load metres.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL"_s));
    conNorma();
    origine(u"P1"_s, {}, 100);
    stato.lblqvd = u"O"_s;
    // Field 24 still shows the customer piece of the piece ended before; the
    // one read into the panel (txtQVDR4) is the piece now under inspection.
    stato.txtQVDR4 = u"P1"_s;
    campi.imposta(24, u"P0"_s);
    schermo.lblmt = u"100"_s;
    std::optional<PannelloQvdr> pannello;
    hook.mostraPannelloQvdr = [&](const PannelloQvdr &p) { pannello = p; };
    sceltaFinta = [](SceltaPezza &s) { s.conferma(); };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(schermo.lblpezza, u"P1"_s);
    ASSERT_TRUE(pannello.has_value());
    EXPECT_EQ(pannello->txtQVDR1, u"100,00"_s);
    // The load the work order lacks shows empty, the remainder counting it 0.
    EXPECT_EQ(pannello->lblQVDR1, QString());
    EXPECT_EQ(pannello->lblQVDR3, u"0,00"_s);
    EXPECT_EQ(schermo.lblmt, QString());
}

TEST_P(PezzaAvvioTest, QvdWithoutWorkOrderNumberStopsOnLetturaNonValida)
{
    stato.lblqvd = u"O"_s;
    campi.imposta(0, u"TEST"_s);
    // The calibration run in the Qvd mode still needs the number back in field 0.
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    campi.imposta(0, u" "_s);
    sceltaFinta = [](SceltaPezza &s) {
        s.dati().campo0 = u"X"_s;
        s.conferma();
    };
    armata.reset();
    EXPECT_EQ(avvia(a), EsitoAvvioPezza::LetturaNonValida);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
    EXPECT_EQ(campi.testo(0), QString());
    EXPECT_FALSE(armata.has_value());
}

TZ_INSTANTIATE_DB_TEST(PezzaAvvioTest);

} // namespace
} // namespace tz
