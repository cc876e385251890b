#include "platform/cp1252.h"
#include "platform/regional.h"
#include "quality/rigadifetto.h"
#include "station/difetti/inserimentodifetti.h"
#include "station/difetti/listadifetti.h"
#include "station/difetti/salvapezza.h"
#include "station/difetti/recuperopezza.h"
#include "station/stationtest.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

class DifettiSalvaPezzaTest : public testing::Test {
protected:
    InserimentoDifetti &entrata()
    {
        if (!m_entrata)
            m_entrata = std::make_unique<InserimentoDifetti>(
                ContestoStazione{campi, stato, dispo, conteggio, {}, [this](const QString &t) { note << t; }},
                lista, valori, schermo, agganci(), cartella);
        return *m_entrata;
    }
    // A station started afresh on the same folder: what "RECU" finds there.
    std::unique_ptr<InserimentoDifetti> riavvio()
    {
        return std::make_unique<InserimentoDifetti>(
            ContestoStazione{campi, stato, dispo, conteggio, {}, [this](const QString &t) { note << t; }},
            lista, valori, schermo, agganci(), cartella);
    }
    AgganciDifetti agganci()
    {
        AgganciDifetti a;
        a.pezzaRegistrata = [this] { return registrata; };
        a.comeRegistrata = [this] { return registrata; };
        return a;
    }

    test::ScratchFolder dir;
    QString cartella = dir.path();
    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    ListaDifetti lista;
    ValoriDifetti valori;
    SchermoPezza schermo; // the station's piece state
    devices::ConteggioMetri conteggio; // the station's metres
    QString &metri = conteggio.txtvalore = u"12,5"_s; // what the counter shows
    bool registrata = false; // the piece on the station has its stored row
    QStringList note;

private:
    std::unique_ptr<InserimentoDifetti> m_entrata;
};

TEST_F(DifettiSalvaPezzaTest, RoundTripWithQuotesInWindows1252)
{
    SalvaPezza s(cartella);
    const DatiSalvaPezza d{u"123,45"_s, u"PZ \"7\""_s, u"100"_s,
                           {u"012P          10        10         0         0   1,25"_s, u"ALT   \"è\""_s, QString()}};
    ASSERT_EQ(s.scrivi(d, false), SalvaPezza::Esito::Scritto);
    QFile f(s.percorso());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    // The piece line names no stored row and no mark here, after its check
    // of the whole file; each row with its side, mark and picture entry (all
    // empty: the side shown) before it.
    const QByteArray testa = "\"123,45\"\r\n\"PZ \"7\"\"\r\n\"100\"\r\n\"#TZ3\t";
    const QByteArray resto = "\t\t\tF\t1\"\r\n"
                             "\"\t\t\t012P          10        10         0         0   1,25\"\r\n"
                             "\"\t\t\tALT   \"\xe8\"\"\r\n\"\t\t\t\"\r\n";
    ASSERT_EQ(byte.size(), testa.size() + 16 + resto.size()) << byte.constData();
    EXPECT_EQ(byte.left(testa.size()), testa);
    EXPECT_EQ(byte.mid(testa.size() + 16), resto);
    EXPECT_EQ(byte.mid(testa.size(), 16), QCryptographicHash::hash(testa + resto, QCryptographicHash::Sha1).toHex().left(16));

    const std::optional<DatiSalvaPezza> letti = s.leggi();
    ASSERT_TRUE(letti);
    EXPECT_EQ(letti->contatore, d.contatore);
    EXPECT_EQ(letti->pezza, d.pezza);
    EXPECT_EQ(letti->metri, d.metri);
    EXPECT_EQ(letti->righe, d.righe);
}

// Each row keeps its side, back-side mark and picture entry, and the file
// names the piece: what "RECU" needs to put a reopened piece's rows back on
// their sides and to ask the database whether the piece was stored since.
TEST_F(DifettiSalvaPezzaTest, TheFileKeepsEachRowsSideAndThePieceItNames)
{
    auto dati = [](bool retro, bool entrambi, QStringList righe, QList<LatoRiga> lati, QStringList immagini,
                   std::optional<PezzaSalvaPezza> registrata, QStringList aperti = {}) {
        DatiSalvaPezza d(u"31,5"_s, u"CLI 7"_s, u"120"_s, std::move(righe));
        d.aperti = std::move(aperti);
        d.lati = std::move(lati);
        d.immagini = std::move(immagini);
        d.contrassegno = u"6f1c2a4e-0000-4000-8000-000000000001"_s;
        d.dispo = u"2600001 "_s;
        d.retro = retro;
        d.entrambiLati = entrambi;
        d.registrata = registrata;
        return d;
    };
    const QString a = *scriviRigaDifetto(u"MACG"_s, Amount(5), Amount(5));
    const QString b = *scriviRigaDifetto(u"RFILP"_s, Amount(20), Amount(22));
    struct Caso {
        const char *nome;
        DatiSalvaPezza d;
    };
    const Caso casi[] = {
        {"new piece, back side shown", dati(true, false, {a}, {{}}, {u"-"_s}, std::nullopt)},
        {"face pass of a stored piece", dati(false, false, {a, u"ALT   \"x\""_s}, {{}, {}}, {u"f1.jpg"_s, QString()},
                                               PezzaSalvaPezza{Amount(3), Amount(2600045), 4})},
        {"both sides of a stored piece", dati(false, true, {a, b}, {{false, {}}, {true, u"R"_s}}, {QString(), u"-"_s},
                                                PezzaSalvaPezza{Amount(9001), Amount(17), 0})},
        // Running defects still open, after the rows and before any: what a
        // crash must not take away.
        {"open defects", dati(false, false, {a}, {{}}, {QString()}, std::nullopt,
                              {u"013M          40"_s, u"X012P        7,5"_s})},
        {"open defects only, stored piece", dati(true, false, {}, {}, {},
                                                 PezzaSalvaPezza{Amount(3), Amount(2600045), 4}, {u"013M          40"_s})},
        // The values the entry words keep: the first height, the notes.
        {"values of the piece", [&] {
             DatiSalvaPezza d = dati(false, false, {a}, {{}}, {QString()}, std::nullopt, {u"013M          40"_s});
             d.valori = {{u"PrimaALT"_s, u"148,5"_s}, {u"lblAppunti"_s, u" uno\tdue"_s}};
             return d;
         }()},
        // A note pasted over two lines into a field or an input box (the
        // box shows it on one line, the text keeps the break), a roll
        // number scanned with one: each comes back as typed, and with it
        // everything else the file holds.
        {"line breaks in what was typed", [&] {
             DatiSalvaPezza d = dati(false, false, {a}, {{}}, {QString()}, std::nullopt, {u"013M          40"_s});
             d.pezza = u"CLI\r\n7"_s;
             d.campi = {{21, u"prima riga\r\nseconda \\n riga"_s}, {35, u"12"_s}};
             d.valori = {{u"lblAppunti"_s, u" uno\ndue\r"_s}, {u"lbltessi"_s, u"C:\\tessi\\"_s}};
             return d;
         }()},
        // Letters the file's code page has not (a weaver's name, a note
        // pasted from a mail): as typed, never "?".
        {"letters outside the code page", [&] {
             DatiSalvaPezza d = dati(false, false, {a}, {{}}, {QString()}, std::nullopt);
             d.campi = {{21, u"cimossa \u0219i \u021Bes\u0103tur\u0103 \u2265 2 \U0001F600"_s}};
             d.valori = {{u"lbltessi"_s, u"\u0160\u010Dep\u00E1nek \u00E8"_s}};
             return d;
         }()},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SalvaPezza s(cartella);
        ASSERT_EQ(s.scrivi(c.d, false), SalvaPezza::Esito::Scritto);
        const std::optional<DatiSalvaPezza> l = s.leggi();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->contatore, c.d.contatore);
        EXPECT_EQ(l->pezza, c.d.pezza);
        EXPECT_EQ(l->metri, c.d.metri);
        EXPECT_EQ(l->righe, c.d.righe);
        EXPECT_EQ(l->lati, c.d.lati);
        EXPECT_EQ(l->immagini, c.d.immagini);
        EXPECT_EQ(l->contrassegno, c.d.contrassegno);
        EXPECT_EQ(l->dispo, c.d.dispo);
        EXPECT_EQ(l->retro, c.d.retro);
        EXPECT_EQ(l->entrambiLati, c.d.entrambiLati);
        EXPECT_EQ(l->registrata, c.d.registrata);
        EXPECT_EQ(l->aperti, c.d.aperti);
        EXPECT_EQ(l->valori, c.d.valori);
        EXPECT_EQ(l->campi, c.d.campi);
    }
    // A file of the older layout: rows of the side shown, no piece named.
    dir.write(SalvaPezza::nomeFile(), "\"5\"\r\n\"P\"\r\n\"M\"\r\n\"r1\"\r\n");
    const std::optional<DatiSalvaPezza> vecchio = SalvaPezza(cartella).leggi();
    ASSERT_TRUE(vecchio);
    EXPECT_EQ(vecchio->righe, QStringList{u"r1"_s});
    EXPECT_TRUE(vecchio->lati.isEmpty());
    EXPECT_FALSE(vecchio->registrata);
    EXPECT_TRUE(vecchio->contrassegno.isEmpty());
    // A piece line cut short is a bad file, not a row.
    dir.write(SalvaPezza::nomeFile(), "\"5\"\r\n\"P\"\r\n\"M\"\r\n\"#TZ2\tx\"\r\n");
    EXPECT_FALSE(SalvaPezza(cartella).leggi());
}

// Which rows of the file a stored piece does not hold: the same code, size
// and positions on the same side are the same defect whatever the
// allowance column says, and each stored row answers for one row only.
TEST(RecuperoPezzaRigheTest, ARowIsStoredWhenCodePositionsAndSideAre)
{
    const QString ap = *scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10));
    const QString apBonifico = *scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10), {}, {}, Amount(2));
    const QString ap11 = *scriviRigaDifetto(u"AP"_s, Amount(11), Amount(11));
    const QString bg = *scriviRigaDifetto(u"BG"_s, Amount(10), Amount(12), Amount(3), Amount(40));
    struct Caso {
        const char *nome;
        QList<RigaSulLato> righe, registrate;
        QList<int> attese;
    };
    const Caso casi[] = {
        {"the same row", {{ap, false}}, {{ap, false}}, {}},
        {"the allowance worked out since", {{ap, false}}, {{apBonifico, false}}, {}},
        {"the other side", {{ap, true}}, {{ap, false}}, {0}},
        {"another position", {{ap11, false}}, {{ap, false}}, {0}},
        {"twice typed, once stored", {{ap, false}, {ap, false}}, {{ap, false}}, {1}},
        {"stored rows not in the file leave the file's rows alone", {{bg, false}}, {{ap, false}, {bg, false}}, {}},
        {"nothing stored", {{ap, false}, {bg, true}}, {}, {0, 1}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(righeNonRegistrate(c.righe, c.registrate), c.attese) << c.nome;
}

TEST_F(DifettiSalvaPezzaTest, NothingWrittenForAnEmptyStation)
{
    SalvaPezza s(cartella);
    dir.write(SalvaPezza::nomeFile(), "\"5\"\r\n\"\"\r\n\"\"\r\n");
    EXPECT_EQ(s.scrivi({u"0,00"_s, {}, {}, {}}, false), SalvaPezza::Esito::NienteDaScrivere);
    EXPECT_EQ(dir.read(SalvaPezza::nomeFile()), QByteArray("\"5\"\r\n\"\"\r\n\"\"\r\n"));
    // A row alone is enough, and so is an open defect alone.
    EXPECT_EQ(s.scrivi({u"0"_s, {}, {}, {u"x"_s}}, false), SalvaPezza::Esito::Scritto);
    DatiSalvaPezza aperto{u"0"_s, {}, {}, {}};
    aperto.aperti = {u"00AP          0"_s};
    EXPECT_EQ(s.scrivi(aperto, false), SalvaPezza::Esito::Scritto);
    EXPECT_EQ(s.leggi()->aperti, aperto.aperti);
}

TEST_F(DifettiSalvaPezzaTest, AWriteCutBeforeTheRenameLeavesTheOldFileWhole)
{
    SalvaPezza s(cartella);
    ASSERT_EQ(s.scrivi({u"10"_s, u"A"_s, u"B"_s, {u"riga vecchia"_s}}, false), SalvaPezza::Esito::Scritto);
    const QByteArray vecchio = dir.read(SalvaPezza::nomeFile());
    bool interrotta = false;
    s.primaDellaSostituzione = [&] {
        // The new content is written; the old file is still what it was.
        EXPECT_EQ(dir.read(SalvaPezza::nomeFile()), vecchio);
        interrotta = true;
        return false;
    };
    EXPECT_EQ(s.scrivi({u"20"_s, u"A"_s, u"B"_s, {u"riga nuova"_s}}, false), SalvaPezza::Esito::Errore);
    EXPECT_TRUE(interrotta);
    EXPECT_EQ(dir.read(SalvaPezza::nomeFile()), vecchio);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{SalvaPezza::nomeFile()});
}

TEST_F(DifettiSalvaPezzaTest, EveryEnterWritesTheStateBeforeAndAfterItButRecu)
{
    lista.aggiungi(u"riga 1"_s, u"-"_s);
    schermo.lblpezza = u"P1"_s;
    entrata().invio(u"ZERO"_s);
    SalvaPezza s(cartella);
    ASSERT_TRUE(s.leggi());
    EXPECT_EQ(s.leggi()->righe, QStringList{u"riga 1"_s});
    // The row an entry adds is in the file once the entry is handled.
    prompt.typeIn(u"148"_s);
    entrata().invio(u"ALT"_s);
    ASSERT_EQ(lista.conta(), 2);
    EXPECT_EQ(s.leggi()->righe, lista.righe());
    lista.rimuovi(1);
    entrata().invio(u"ZERO"_s);
    EXPECT_EQ(s.leggi()->contatore, u"12,5"_s);
    EXPECT_EQ(s.leggi()->pezza, u"P1"_s);
    lista.aggiungi(u"riga 2"_s);
    entrata().invio(u" recu "_s);
    EXPECT_EQ(s.leggi()->righe, QStringList{u"riga 1"_s});
    // A folder that cannot be written: a note in the status line, the entry goes on.
    InserimentoDifetti altrove(ContestoStazione{campi, stato, dispo, conteggio, {}, [this](const QString &t) { note << t; }},
                               lista, valori, schermo, AgganciDifetti{}, dir.file(u"manca/ancora"_s));
    schermo.txtNDif = u"4"_s;
    altrove.invio(u"ZERO"_s);
    EXPECT_EQ(schermo.txtNDif, u"0"_s);
    // The write runs in the background; its failure comes back as a note.
    SalvaPezza::attendiScritture();
    EXPECT_TRUE(test::stazioneAttendi([this] { return !note.isEmpty(); }));
    ASSERT_FALSE(note.isEmpty());
    EXPECT_TRUE(note[0].startsWith(u"Impossibile scrivere il file di recupero salvapezza.txt"_s));
}

TEST_F(DifettiSalvaPezzaTest, RecuBringsBackAnUnsavedPieceOnceIntoAnEmptyList)
{
    SalvaPezza s(cartella);
    // Measure rows: rows the operator types without the defect table.
    ASSERT_EQ(s.scrivi({u"55,5"_s, u"PZ9"_s, u"300"_s, {u"ALT 1"_s, u"ALT \"2\""_s}}, false), SalvaPezza::Esito::Scritto);
    // A list that is not empty is not mixed with the file.
    lista.aggiungi(u"presente"_s);
    entrata().invio(u"RECU"_s);
    EXPECT_EQ(lista.righe(), QStringList{u"presente"_s});
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    lista.svuota();
    // "NO" changes nothing.
    dialoghi.rispondi(1);
    entrata().invio(u"RECU"_s);
    EXPECT_TRUE(lista.vuota());
    dialoghi.rispondi(0);
    entrata().invio(u"recu"_s);
    ASSERT_EQ(dialoghi.domande.size(), 2);
    EXPECT_EQ(dialoghi.domande[1].domanda, u"Vuoi recuperare l'ultima pezza?"_s);
    EXPECT_EQ(lista.righe(), (QStringList{u"ALT 1"_s, u"ALT \"2\""_s}));
    // The pictures stay in step: one empty entry per restored row.
    EXPECT_EQ(lista.immagini(), (QStringList{QString(), QString()}));
    EXPECT_EQ(conteggio.txtAddMetri, u"55,5"_s);
    EXPECT_EQ(schermo.lblpezza, u"PZ9"_s);
    EXPECT_EQ(schermo.lblmt, u"300"_s);
    // Twice: refused.
    lista.svuota();
    prompt.shown.clear();
    entrata().invio(u"RECU"_s);
    EXPECT_TRUE(lista.vuota());
    EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
    EXPECT_EQ(dialoghi.domande.size(), 2);
}

TEST_F(DifettiSalvaPezzaTest, RecuRefusesASavedPieceAndABadFile)
{
    SalvaPezza s(cartella);
    ASSERT_EQ(s.scrivi({u"10"_s, u"P"_s, u"M"_s, {u"r1"_s}}, false), SalvaPezza::Esito::Scritto);
    // The end of the piece marks it after its commit.
    ASSERT_TRUE(s.segnaSalvata());
    EXPECT_FALSE(s.recuperabile());
    entrata().invio(u"RECU"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
    // A later write of a piece not stored yet: offered again.
    ASSERT_EQ(s.scrivi({u"11"_s, u"P"_s, u"M"_s, {u"r1"_s, u"r2"_s}}, false), SalvaPezza::Esito::Scritto);
    EXPECT_TRUE(s.recuperabile());

    const QByteArray cattivi[] = {
        QByteArray("\"10\"\r\n\"P\"\r\n"),                 // fewer than three lines
        QByteArray("\"10\"\r\nP\r\n\"M\"\r\n"),            // a line without its quotes
        QByteArray("\"10\"\r\n\"P\"\r\n\"M\"\r\n\"r1\r\n"), // one quote only
        QByteArray(),                                      // empty
    };
    for (const QByteArray &c : cattivi) {
        dir.write(SalvaPezza::nomeFile(), c);
        prompt.shown.clear();
        entrata().invio(u"RECU"_s);
        EXPECT_TRUE(lista.vuota()) << c.constData();
        // Said to be damaged: never read as rows, never "nothing to recover".
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file di recupero salvapezza.txt è danneggiato"_s))
            << prompt.lastMessage().toStdString() << c.constData();
    }
    // There but not to be read (here a folder in its place): said, never
    // "nothing to recover", which would let the next piece write over it.
    QFile::remove(s.percorso());
    ASSERT_TRUE(QDir(cartella).mkdir(SalvaPezza::nomeFile()));
    prompt.shown.clear();
    entrata().invio(u"RECU"_s);
    EXPECT_TRUE(lista.vuota());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file di recupero salvapezza.txt non si può leggere"_s))
        << prompt.lastMessage().toStdString();
    ASSERT_TRUE(QDir(cartella).rmdir(SalvaPezza::nomeFile()));
    prompt.shown.clear();
    entrata().invio(u"RECU"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
    EXPECT_EQ(dialoghi.domande.size(), 0);
}

// Once the end of the piece has stored it, no later write brings the piece
// back through "RECU": not the close with the counter as it shows it, not
// an F1 that stops at a question, not an Enter, not the metres marked up,
// not a write cut short before its rename, on this station or after a
// restart. The next piece, not stored yet, is offered again.
TEST_F(DifettiSalvaPezzaTest, AStoredPieceStaysOutOfReachWhateverIsWrittenAfterIt)
{
    struct Caso {
        const char *nome;
        QString contatore;   // the counter display at the later write
        QStringList righe;   // the list at the later write
        bool invio = false;  // written by an Enter (in the background)
        bool interrotta = false; // cut before the new file takes the old one's place
    };
    const Caso casi[] = {
        {"close: the counter as shown", u"55,5"_s, {u"r1"_s}},
        {"F1 refused: the same piece again", u"55,50"_s, {u"r1"_s}},
        {"Enter in the entry field", u"55,50"_s, {u"r1"_s}, true},
        {"metres marked up", u"58,28"_s, {u"r1"_s}},
        {"rows reloaded and mirrored", u"58,28"_s, {u"r1 invertita"_s}},
        {"a write cut before its rename", u"60"_s, {u"r1"_s}, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        note.clear();
        QFile::remove(dir.file(SalvaPezza::nomeFile()));
        QFile::remove(dir.file(SalvaPezza::nomeStato()));
        lista.svuota();
        lista.aggiungi(u"r1"_s);
        schermo.lblpezza = u"PZ1"_s;
        registrata = false;
        metri = u"55,50"_s;
        // The end of the piece: the file first, the mark after the commit.
        std::unique_ptr<InserimentoDifetti> stazione = riavvio();
        ASSERT_TRUE(stazione->scriviSalvaPezza(ScritturaSalvaPezza::Subito));
        ASSERT_TRUE(stazione->segnaPezzaSalvata());
        registrata = true;

        metri = c.contatore;
        lista.svuota();
        for (const QString &r : c.righe)
            lista.aggiungi(r);
        if (c.interrotta)
            stazione->salvaPezza().primaDellaSostituzione = [] { return false; };
        if (c.invio) {
            // A word that types nothing of the piece: a sample, a note or a
            // tally typed now is the piece's next save's, and comes back.
            stazione->invio(u"PROC"_s);
            SalvaPezza::attendiScritture();
        } else {
            EXPECT_EQ(stazione->scriviSalvaPezza(ScritturaSalvaPezza::Subito), !c.interrotta);
        }
        EXPECT_EQ(note.size(), c.interrotta ? 1 : 0);
        note.clear();
        SalvaPezza sulDisco(cartella);
        if (!c.interrotta) {
            ASSERT_TRUE(sulDisco.leggi());
            EXPECT_EQ(sulDisco.leggi()->contatore, c.contatore);
            EXPECT_EQ(sulDisco.leggi()->righe, c.righe);
        }
        EXPECT_FALSE(sulDisco.recuperabile());
        // The same station, and one started afresh.
        lista.svuota();
        prompt.shown.clear();
        stazione->invio(u"RECU"_s);
        EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
        prompt.shown.clear();
        riavvio()->invio(u"RECU"_s);
        EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
        EXPECT_TRUE(lista.vuota());
        EXPECT_TRUE(dialoghi.domande.isEmpty());
    }

    // The next piece, not stored: an Enter makes it the one offered.
    registrata = false;
    metri = u"3,00"_s;
    lista.aggiungi(u"nuova"_s);
    riavvio()->invio(u"MAN"_s);
    SalvaPezza::attendiScritture();
    EXPECT_TRUE(SalvaPezza(cartella).recuperabile());
    EXPECT_TRUE(note.isEmpty()) << qPrintable(note.join(u'|'));
}

// A mark that cannot be written (here a folder stands where it goes) is said
// in the status line and never stops the station. This station keeps the
// stored piece out of "RECU" all the same; its later writes leave the file
// with the contents last marked rather than write contents no mark covers.
TEST_F(DifettiSalvaPezzaTest, AMarkThatCannotBeWrittenIsSaidAndTheStationGoesOn)
{
    ASSERT_TRUE(QDir(cartella).mkdir(SalvaPezza::nomeStato()));
    lista.aggiungi(u"r1"_s);
    metri = u"55,50"_s;
    ASSERT_TRUE(entrata().scriviSalvaPezza(ScritturaSalvaPezza::Subito));
    const QByteArray salvato = dir.read(SalvaPezza::nomeFile());
    EXPECT_FALSE(entrata().segnaPezzaSalvata());
    ASSERT_EQ(note.size(), 1);
    EXPECT_TRUE(
        note[0].startsWith(u"Impossibile segnare la pezza come salvata nel file di recupero salvapezza.stato ("_s))
        << qPrintable(note[0]);
    lista.svuota();
    entrata().invio(u"RECU"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);

    // The close after the save.
    registrata = true;
    lista.aggiungi(u"r1"_s);
    metri = u"55,5"_s;
    EXPECT_FALSE(entrata().scriviSalvaPezza(ScritturaSalvaPezza::Subito));
    ASSERT_EQ(note.size(), 2);
    EXPECT_TRUE(note[1].startsWith(u"Impossibile segnare la pezza come salvata"_s));
    EXPECT_EQ(dir.read(SalvaPezza::nomeFile()), salvato);
    // An Enter: the note comes from the background, the entry is handled.
    // The writer writes the latest content it was handed, so the writes
    // still pending from the steps before may come back as one note or as
    // several: each says the same.
    prompt.typeIn(u"30"_s);
    entrata().invio(u"CAPO"_s);
    EXPECT_EQ(valori.lblCAPO, u"30"_s);
    SalvaPezza::attendiScritture();
    EXPECT_TRUE(test::stazioneAttendi([this] { return note.size() >= 3; })) << qPrintable(note.join(u'|'));
    for (qsizetype i = 2; i < note.size(); ++i)
        EXPECT_TRUE(note[i].startsWith(u"Impossibile segnare la pezza come salvata"_s)) << qPrintable(note[i]);
    EXPECT_EQ(dir.read(SalvaPezza::nomeFile()), salvato);
}

// --- the row model ------------------------------------------------------------

TEST(DifettiListaTest, TheListsStayInStep)
{
    ListaDifetti l;
    int descritte = 0;
    l.setDescrittore([&descritte](const QString &r) {
        ++descritte;
        return std::make_pair(u"it "_s + r, u"xx "_s + r);
    });
    QListWidget listdif, listdescdif, listDescDif2, lstjpg, listdifape;
    VistaListaDifetti vista(l, {&listdif, &listdescdif, &listDescDif2, &lstjpg, &listdifape});
    auto inPasso = [&] {
        const int n = l.conta();
        EXPECT_EQ(l.immagini().size(), n);
        EXPECT_EQ(l.descrizioni().size(), n);
        EXPECT_EQ(l.descrizioni2().size(), n);
        EXPECT_EQ(listdif.count(), n);
        EXPECT_EQ(listdescdif.count(), n);
        EXPECT_EQ(listDescDif2.count(), n);
        EXPECT_EQ(lstjpg.count(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(listdif.item(i)->text(), l.riga(i));
            EXPECT_EQ(listdescdif.item(i)->text(), l.voce(i).descrizione);
            EXPECT_TRUE(l.riga(i).startsWith(l.voce(i).descrizione.mid(3)));
            EXPECT_EQ(lstjpg.item(i)->text(), l.voce(i).immagine);
        }
    };
    l.aggiungi(u"a"_s, u"a.jpg"_s);
    l.aggiungi(u"b"_s);
    l.aggiungi(u"c"_s, u"-"_s);
    inPasso();
    l.rimuovi(1);
    inPasso();
    EXPECT_EQ(l.immagini(), (QStringList{u"a.jpg"_s, u"-"_s}));
    l.modificaRiga(0, u"a2"_s);
    inPasso();
    EXPECT_EQ(l.voce(0).immagine, u"a.jpg"_s);
    l.accodaARiga(1, u"  1,5"_s);
    inPasso();
    l.sostituisci({{u"x"_s, {}, {}, u"x.jpg"_s, {}}, {u"y"_s, {}, {}, {}, {}}});
    inPasso();
    EXPECT_EQ(l.descrizioni2(), (QStringList{u"xx x"_s, u"xx y"_s}));
    l.aggiornaDescrizioni();
    inPasso();
    EXPECT_FALSE(l.rimuovi(5));
    l.svuota();
    inPasso();
    // Selecting a row selects its description.
    l.aggiungi(u"p"_s);
    l.aggiungi(u"q"_s);
    l.selezionaUltima();
    EXPECT_EQ(listdif.currentRow(), 1);
    EXPECT_EQ(listdescdif.currentRow(), 1);
    listdif.setCurrentRow(0);
    EXPECT_EQ(l.selezionata(), 0);
    // Open defects.
    l.apri(u"013M          10"_s);
    EXPECT_EQ(listdifape.count(), 1);
    l.chiudiAperto(0);
    EXPECT_EQ(listdifape.count(), 0);
}

// --- count and provisional points ---------------------------------------------

TEST(DifettiPuntiTest, CountAndProvisionalPoints)
{
    auto r = [](const char *testa, const char *da, const char *a) {
        RigaDifetto x;
        x.forma = FormaRiga::Posizioni;
        x.codice = QString::fromLatin1(testa);
        x.daMetri = regional::readTypedAmount(QString::fromLatin1(da));
        x.aMetri = regional::readTypedAmount(QString::fromLatin1(a));
        return *x.scrivi();
    };
    EXPECT_EQ(contaDifetti({}), 0);
    EXPECT_EQ(contaDifetti({u"ALT          1       148"_s, u"stf   1 2"_s, r("012P", "1", "1"), r("COM1", "2", "2")}), 2);
    struct Caso {
        const char *nome;
        QStringList righe;
        const char *tipo;
        const char *cliente;
        int punti;
    };
    const Caso casi[] = {
        {"empty", {}, "3", "", 0},
        {"whole metre: the metre is full at 4",
         {r("1P", "10,20", "10,20"), r("1M", "10,70", "10,70"), r("1G", "10,90", "10,90")}, "3", "", 4},
        {"whole metre: running", {r("1P", "10,5", "12,3")}, "2", "", 12},
        {"whole metre: K scores nothing", {r("1K", "10", "10")}, "3", "", 0},
        {"exact: two positions", {r("1G", "10,2", "10,2"), r("1G", "10,7", "10,7")}, "4", "", 6},
        {"exact: one position", {r("1G", "10,2", "10,2"), r("1G", "10,2", "10,2")}, "4", "", 4},
        {"exact: customer 1860", {r("1P", "10", "15")}, "4", "1860", 4},
        {"exact: other customer", {r("1P", "10", "15")}, "5", "18", 24},
        {"measures and components are left out",
         {u"ALT          1       148"_s, r("COM12", "30", "0"), r("1P", "10", "10")}, "3", "", 1},
        {"points kind 0", {r("1P", "10", "10")}, "0", "", 0},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(puntiProvvisori(c.righe, QString::fromLatin1(c.tipo), QString::fromLatin1(c.cliente)), c.punti)
            << c.nome;
}

TEST_F(DifettiSalvaPezzaTest, PointsShownPer100Metres)
{
    stato.tipopt = u"3"_s;
    valori.frmpt = true;
    RigaDifetto x;
    x.forma = FormaRiga::Posizioni;
    x.codice = u"012P"_s;
    x.daMetri = Amount(10);
    x.aMetri = Amount(12);
    lista.aggiungi(*x.scrivi());
    metri = u"300"_s;
    entrata().contaDifettiLista();
    EXPECT_EQ(valori.PtProvv, u"12"_s);
    EXPECT_EQ(valori.PtProvMT, u"4"_s);
    metri = u"0"_s;
    entrata().contaDifettiLista();
    EXPECT_EQ(valori.PtProvMT, u"0"_s);
    // The frame hidden: no points.
    valori.frmpt = false;
    entrata().ptProvvisori();
    EXPECT_EQ(valori.PtProvv, u"0"_s);
}

} // namespace

namespace {

// Without a database the look-up fails: a message naming it, the entry left
// in the field, nothing recorded.
TEST_F(DifettiSalvaPezzaTest, ALookUpThatFailsKeepsTheEntry)
{
    stato.lblGRUPPODIF = u"A"_s;
    EXPECT_EQ(entrata().invio(u"12p"_s), u"12P"_s);
    EXPECT_TRUE(lista.vuota());
    EXPECT_TRUE(lista.aperti().isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Impossibile cercare il codice difetto"_s));
}

} // namespace
