// The box codes per customer article on both engines: the upsert with two
// workstations at once and the dialog offscreen.
#include "shipping/prelievotest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::prelievo;
using prelievotest::PrelievoDb;

TEST_P(PrelievoDb, ScatolaUnaRigaConDuePostazioni)
{
    const CombinazioneScatola c{u"1001"_s, u"TELA"_s, u"D1"_s, u"ROSSO "_s};
    QString errore;
    ASSERT_TRUE(salvaScatola(conn(), c, u"S1"_s, QString(), &errore)) << errore.toStdString();
    ASSERT_TRUE(salvaScatola(conn(), c, u" S2 "_s, u"S1"_s, &errore)) << errore.toStdString();
    QString scatola;
    ASSERT_TRUE(leggiScatola(conn(), c, &scatola, &errore));
    EXPECT_EQ(scatola, u" S2 "_s);
    // Blanks count: another colour is another row.
    ASSERT_TRUE(salvaScatola(conn(), {u"1001"_s, u"TELA"_s, u"D1"_s, u"ROSSO"_s}, u""_s, QString(), &errore));

    // Two workstations store one new combination at once, many times, each
    // over the box it last saw: one row, and every write either stored or
    // refused for the other's box (which it then sees), never failed.
    const CombinazioneScatola nuova{u"2002"_s, u"RASO"_s, u""_s, u"BLU"_s};
    const QString cs = conn();
    std::atomic<int> falliti{0};
    auto postazione = [&](const QString &box) {
        QString vista;
        for (int i = 0; i < 15; ++i) {
            QString err, ora;
            bool cambiata = false;
            if (salvaScatola(cs, nuova, box + QString::number(i), vista, &err, &cambiata, &ora))
                vista = box + QString::number(i);
            else if (cambiata)
                vista = ora;
            else
                ++falliti;
        }
        Database::closeThreadConnections();
    };
    std::thread a(postazione, u"A"_s), b(postazione, u"B"_s);
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ35_SCATOLE WHERE KQ35_cliente = ?"_s, {u"2002"_s}) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 1);
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ35_SCATOLE"_s) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 3);
}

TEST_P(PrelievoDb, FormScatoleConfermaEAnnulla)
{
    ScriptedPromptService prompt;
    const QString arg = componiArgomenti({{u"cliente"_s, u"1001"_s},
                                          {u"articolo"_s, u"TELA"_s},
                                          {u"disegno"_s, u"D1"_s},
                                          {u"colore"_s, u"ROSSO"_s},
                                          {u"scatola"_s, u"OLD"_s}});
    {
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestScatole"_s, arg));
        auto *f = dynamic_cast<frmGestScatole *>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->txtcampo[0]->isReadOnly());
        EXPECT_EQ(f->txtcampo[4]->text(), u"OLD"_s);
        f->txtcampo[4]->setText(u"NUOVA"_s);
        f->cmdConferma_Click(1);
    }
    QString scatola, errore;
    ASSERT_TRUE(leggiScatola(conn(), {u"1001"_s, u"TELA"_s, u"D1"_s, u"ROSSO"_s}, &scatola, &errore));
    EXPECT_EQ(scatola, QString());
    frmGestScatole f(arg);
    f.show();
    f.txtcampo[4]->setText(u"NUOVA"_s);
    // Esc does not drop the box typed: the user confirms or cancels.
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_TRUE(f.isVisible());
    f.cmdConferma_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.property(ProprietaRitorno).toString(), u"NUOVA"_s);
    ASSERT_TRUE(leggiScatola(conn(), {u"1001"_s, u"TELA"_s, u"D1"_s, u"ROSSO"_s}, &scatola, &errore));
    EXPECT_EQ(scatola, u"NUOVA"_s);
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A work order without design, its box emptied by the user: confirmed
    // twice, one row, its design and box empty text as the work order's
    // look-up compares them.
    const QString senzaDisegno = componiArgomenti({{u"cliente"_s, u"1001"_s},
                                                   {u"articolo"_s, u"TELA"_s},
                                                   {u"disegno"_s, QString()},
                                                   {u"colore"_s, u"ROSSO"_s},
                                                   {u"scatola"_s, u"S9"_s}});
    for (int volta = 0; volta < 2; ++volta) {
        frmGestScatole g(senzaDisegno);
        g.txtcampo[4]->selectAll();
        g.txtcampo[4]->del();
        g.cmdConferma_Click(0);
    }
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ35_SCATOLE WHERE KQ35_cliente = '1001' AND KQ35_ARTICOLO = 'TELA' "
                       "AND KQ35_disegno = '' AND KQ35_colore = 'ROSSO' AND KQ35_scatola = ''"_s)
                && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 1);
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ35_SCATOLE WHERE KQ35_cliente = '1001'"_s) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 2);
}

// Another workstation stores a box for the combination while the dialog
// is open: confirming (the box untouched or typed) does not overwrite it
// unseen. The dialog stays with what was typed and names the box stored
// now; confirming again stores the typed box over the one now seen.
TEST_P(PrelievoDb, FormScatolaScrittaDaUnAltraPostazione)
{
    const struct {
        const char *caso;
        QString prima;  // the box as the dialog is opened on it; empty: no row
        QString altra;  // what the other workstation stores meanwhile
        QString digitata;
    } casi[] = {
        {"box confirmed untouched", u"S1"_s, u"S2"_s, u"S1"_s},
        {"box typed", u"S1"_s, u"S2"_s, u"S3"_s},
        {"combination without a box yet", QString(), u"S5"_s, u"S6"_s},
    };
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ScriptedPromptService prompt;
        const CombinazioneScatola comb{u"300%1"_s.arg(++n), u"TELA"_s, u"D1"_s, u"ROSSO"_s};
        QString errore, scatola;
        if (!c.prima.isEmpty()) {
            ASSERT_TRUE(salvaScatola(conn(), comb, c.prima, QString(), &errore)) << errore.toStdString();
        }
        frmGestScatole f(componiArgomenti({{u"cliente"_s, comb.cliente},
                                           {u"articolo"_s, comb.articolo},
                                           {u"disegno"_s, comb.disegno},
                                           {u"colore"_s, comb.colore},
                                           {u"scatola"_s, c.prima}}));
        f.show();
        ASSERT_TRUE(salvaScatola(conn(), comb, c.altra, c.prima, &errore)) << errore.toStdString();
        f.txtcampo[4]->setText(c.digitata);
        f.cmdConferma_Click(0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.txtcampo[4]->text(), c.digitata);
        EXPECT_TRUE(prompt.lastMessage().contains(u"\""_s + c.altra + u"\""_s)) << prompt.lastMessage().toStdString();
        ASSERT_TRUE(leggiScatola(conn(), comb, &scatola, &errore));
        EXPECT_EQ(scatola, c.altra);
        f.cmdConferma_Click(0);
        EXPECT_FALSE(f.isVisible());
        ASSERT_TRUE(leggiScatola(conn(), comb, &scatola, &errore));
        EXPECT_EQ(scatola, c.digitata);
    }
}

} // namespace
} // namespace tz::test
