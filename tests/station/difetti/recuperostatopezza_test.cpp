// What the station held of a piece comes back with it through a crash:
// the rows as the entry field took them, the list as it stood whatever its
// codes, the kind of the piece and the counter offset in force for it.
#include "station/difetti/recuperopezzatest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

// Whatever the entry field takes it writes into the list, and the list into
// the recovery file: a piece lost right after comes back with the rows as
// typed, a skew or a bowing read the other way (a value below 0) too.
TEST_P(RecuperoPezzaFormTest, TheRowsTheEntryTookComeBackWithRecu)
{
    struct Caso {
        const char *nome;
        QList<std::pair<QString, QString>> voci; // word typed, answer of its box
    };
    const QList<Caso> casi = {
        {"a height and a skew", {{u"ALT"_s, u"148"_s}, {u"STF"_s, u"3"_s}}},
        {"a skew read the other way", {{u"ALT"_s, u"148"_s}, {u"STF"_s, u"-3"_s}}},
        {"a bowing read the other way", {{u"ALT"_s, u"150"_s}, {u"SPA"_s, u"-3"_s}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        FrmTarno *f = nuovaPezza(u"20,00"_s);
        ASSERT_TRUE(f);
        for (const auto &[parola, risposta] : c.voci) {
            prompt.typeIn(risposta);
            digita(f, parola);
        }
        const QStringList digitate = f->difetti->lista.righe();
        ASSERT_EQ(digitate.size(), c.voci.size()) << prompt.lastMessage().toStdString();

        // Killed; started again, "RECU" asks and brings the rows back.
        f = nuovaPezza(u"0,00"_s);
        ASSERT_TRUE(f);
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        prompt.shown.clear();
        digita(f, u"RECU"_s);
        EXPECT_EQ(f->difetti->lista.righe(), digitate) << prompt.lastMessage().toStdString();
    }
}

// The rows in a recovery file whose check holds are the list the station
// held, which its F1 would have stored as they stand: "RECU" brings them
// back whatever the norm's defect group holds now, not refusing the whole
// piece over one row copied from a piece of another group or whose code
// has since left the defect table.
TEST_P(RecuperoPezzaFormTest, TheListTheStationHeldComesBackWhateverItsCodes)
{
    struct Caso {
        const char *nome;
        QStringList righe;           // in the list when the station is lost, 10 m apart from 10
        std::function<void()> prima; // what happens before "RECU"
    };
    const QList<Caso> casi = {
        {"a row copied from a piece of another defect group", {u"AP"_s, u"ZZP"_s}, [] {}},
        {"a code that left the defect table since",
         {u"AP"_s, u"BG"_s},
         [this] {
             ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 = '00A'"_s));
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        FrmTarno *f = nuovaPezza(u"30,00"_s);
        ASSERT_TRUE(f);
        righe(f, c.righe, 10);
        digita(f, u"MAN"_s);
        const QStringList tenute = f->difetti->lista.righe();

        // Killed; started again, "RECU" asks and brings the rows back.
        c.prima();
        f = nuovaPezza(u"0,00"_s);
        ASSERT_TRUE(f);
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        prompt.shown.clear();
        digita(f, u"RECU"_s);
        EXPECT_EQ(f->difetti->lista.righe(), tenute) << prompt.lastMessage().toStdString();
    }
}

// What kind of piece was lost (a new piece or a new scrap piece, with the
// counter offset in force for it) comes back with it: "RECU" on the piece
// the restarted station began, and its F1 stores it in its own range.
TEST_P(RecuperoPezzaFormTest, TheKindOfTheLostPieceComesBackWithIt)
{
    struct Caso {
        const char *nome;
        StatoPezza persa, riavviata; // the kind lost, the kind the restarted station began
        QString offset;              // the offset in force for the piece lost
        bool scarto;                 // stored among the scrap pieces
    };
    const QList<Caso> casi = {
        {"a scrap piece, a new piece begun after the crash", StatoPezza::Scarto, StatoPezza::Nuovo, u"0"_s, true},
        {"a new piece, a scrap piece begun after the crash", StatoPezza::Nuovo, StatoPezza::Scarto, u"150"_s, false},
    };
    // As the piece start leaves each kind: a scrap piece placed without the offset.
    const auto inizia = [](FrmTarno *f, StatoPezza tipo) {
        f->stato.FrmNascosto = tipo;
        f->metri.impostaOffsetStandard(u"150"_s);
        f->metri.impostaOffset(tipo == StatoPezza::Scarto ? u"0"_s : u"150"_s);
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        FrmTarno *f = nuovaPezza(u"12,00"_s);
        ASSERT_TRUE(f);
        inizia(f, c.persa);
        righe(f, {u"BUCP"_s}, 5);
        digita(f, u"MAN"_s);

        // Killed; started again on a piece of the other kind.
        f = nuovaPezza(u"0,00"_s);
        ASSERT_TRUE(f);
        inizia(f, c.riavviata);
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->stato.FrmNascosto, c.persa);
        EXPECT_EQ(f->metri.txtmet, c.offset);

        f->metri.impostaValore(u"12,00"_s);
        f1(f);
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        const Amount prog = NullInValuta(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE"_s));
        EXPECT_EQ(prog >= Amount(9000), c.scarto) << regional::numberText(prog).toStdString();
    }
}

// A stored piece taken up again keeps the counter offset it was taken up
// with (none for a scrap piece from the scrap list) through a crash:
// "RECU" reopens it as the lost station held it, not with the standard one.
TEST_P(RecuperoPezzaFormTest, AReopenedPieceKeepsItsOffsetThroughACrash)
{
    const struct {
        const char *nome;
        QString offset; // in force for the piece reopened
    } casi[] = {
        {"taken up from the scrap list, without the offset", u"0"_s},
        {"taken up with the standard offset", u"150"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        registrata(u""_s, false);
        FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(f);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        f->metri.impostaOffsetStandard(u"150"_s);
        f->metri.impostaOffset(c.offset);
        f->metri.impostaValore(u"40,00"_s);
        righe(f, {u"BG"_s}, 20);
        digita(f, u"MAN"_s);

        // Killed; started again with the standard offset.
        f = avvio(u""_s, false);
        ASSERT_TRUE(f);
        f->metri.impostaOffsetStandard(u"150"_s);
        f->metri.impostaOffset(u"150"_s);
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        EXPECT_TRUE(test::stazioneAttendi([&] { return f->difetti->lista.conta() == 2; }, 3000))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->metri.txtmet, c.offset);
    }
}

} // namespace
} // namespace tz
