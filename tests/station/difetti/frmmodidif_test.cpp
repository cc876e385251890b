#include "platform/db/database.h"
#include "platform/regional.h"
#include "quality/bonifico.h"
#include "quality/rigadifetto.h"
#include "station/difetti/frmmodidif.h"
#include "station/difetti/registradifetti.h"
#include "station/stationtest.h"
#include "support/chiusura.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

Amount mdtNum(const char *t)
{
    return regional::readTypedAmount(QString::fromLatin1(t)).value();
}

CriteriNorma mdtNorma(const char *criterio)
{
    CriteriNorma c;
    c.critBon = QString::fromLatin1(criterio);
    c.bonM = mdtNum("0.2");
    c.bonPp = Amount(10);
    c.ptmt = Amount(25);
    c.arrD = u"V"_s;
    return c;
}

QList<VoceDifetto> mdtVoci(const QStringList &righe)
{
    QList<VoceDifetto> v;
    for (int i = 0; i < righe.size(); ++i)
        v.append({righe[i], {}, {}, u"f%1.jpg"_s.arg(i), {}});
    return v;
}

TEST(DifettiModifica, EditedRowsAndTheirAllowance)
{
    ScriptedPromptService prompt;
    const QString g3p = u"G3P          12,5      12,5         0         0    0,5"_s;
    struct Caso {
        const char *nome;
        const char *criterio;
        const char *noBonLin;
        CampiModificaDifetto campi;
        QString bonifico; // the allowance column, trimmed
    };
    const Caso casi[] = {
        {"criterion 1, size M", "1", "", {u"G3"_s, u"m"_s, u"12.50"_s, u"12,50"_s, u"0"_s, u"0"_s, {}}, u"0,2"_s},
        {"criterion 4: no stretches", "4", "", {u"G3"_s, u"G"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"3"_s},
        {"criterion 4: +", "4", "", {u"G3"_s, u"+"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"4"_s},
        {"linear rule", "1", "V", {u"G3"_s, u"P"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0,3"_s},
        {"criterion 8: no garment size", "8", "", {u"G3"_s, u"P"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0"_s},
        {"criterion 3: none", "3", "", {u"G3"_s, u"G"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0"_s},
        {"linear rule: any size letter", "1", "V", {u"G3"_s, u"Z"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0,3"_s},
        {"linear rule: under criterion 9 too", "9", "V", {u"G3"_s, u"G"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0,3"_s},
        {"linear rule: a criterion left empty", "", "V", {u"G3"_s, u"G"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0,3"_s},
        {"linear rule: not under criterion 0", "0", "V", {u"G3"_s, u"P"_s, u"10"_s, u"13"_s, u"0"_s, u"0"_s, {}}, u"0"_s},
        {"linear rule: a spot defect by its size", "1", "V", {u"G3"_s, u"m"_s, u"12"_s, u"12"_s, u"0"_s, u"0"_s, {}}, u"0,2"_s},
        {"criterion 4: a letter without points", "4", "", {u"G3"_s, u"Z"_s, u"10"_s, u"10"_s, u"0"_s, u"0"_s, {}}, u"0"_s},
        // As the column holds it: the value the end of the piece stores.
        {"too wide", "1", "V", {u"G3"_s, u"P"_s, u"10"_s, u"123466,7"_s, u"0"_s, u"0"_s, {}}, u"12345,7"_s},
        {"no decimal fits", "1", "V", {u"G3"_s, u"P"_s, u"10"_s, u"123456799"_s, u"0"_s, u"0"_s, {}}, u"9999999"_s},
    };
    for (const Caso &c : casi) {
        ModificaDifetti::Opzioni o;
        o.norma = mdtNorma(c.criterio);
        o.norma->noBonLin = QString::fromLatin1(c.noBonLin);
        ModificaDifetti m(mdtVoci({g3p}), o);
        ASSERT_EQ(m.modifica(0, c.campi), ModificaDifetti::Esito::Modificata) << c.nome;
        const QString r = m.voci()[0].riga;
        EXPECT_EQ(r.size(), 54) << c.nome;
        EXPECT_EQ(r.right(7).trimmed(), c.bonifico) << c.nome;
        EXPECT_EQ(m.voci()[0].immagine, u"f0.jpg"_s) << c.nome;
    }
    // The fields a click fills.
    ModificaDifetti m(mdtVoci({g3p}), {});
    const CampiModificaDifetto f = m.campi(0);
    EXPECT_EQ(f.codice, u"G3"_s);
    EXPECT_EQ(f.dimensione, u"P"_s);
    EXPECT_EQ(f.da, u"12,5"_s);
    EXPECT_EQ(f.bonifico, u"0,5"_s);
    // A from metre typed with a point; an ALT row keeps code, from and to only.
    ASSERT_EQ(m.modifica(0, {u"AL"_s, u"T"_s, u"12.5"_s, u"148"_s, u"3"_s, u"4"_s, {}}),
              ModificaDifetti::Esito::Modificata);
    EXPECT_EQ(m.voci()[0].riga, u"ALT          12,5       148"_s);
    // From beyond to: refused, the row unchanged.
    EXPECT_EQ(m.modifica(0, {u"G3"_s, u"P"_s, u"15"_s, u"12"_s, u"0"_s, u"0"_s, {}}),
              ModificaDifetti::Esito::MetriInvertiti);
    EXPECT_EQ(prompt.lastMessage(), ModificaDifetti::messaggioMetri());
    EXPECT_EQ(m.voci()[0].riga, u"ALT          12,5       148"_s);
    // The metres and positions typed: the one reader, each box refused by
    // its caption, the row unchanged; a number wider than its column is
    // refused in its box too, never taken for a wrong code.
    struct {
        int box;
        const char *testo;
        const char *messaggio; // nullptr: accepted
        bool nonEntra = false; // the value does not fit its column
    } numeri[] = {
        {2, "abc", "Da"},  {3, "1e3", "A"}, {4, "dodici", "Pos. da"}, {5, "99999999999999999", "Pos. a"},
        {2, "12,5", nullptr}, {2, "12.5", nullptr}, {4, "", nullptr},
        {3, "123456789,5", "A", true}, {5, "-12345678,25", "Pos. a", true},
    };
    for (const auto &c : numeri) {
        ModificaDifetti n(mdtVoci({g3p}), {});
        QString t[] = {u"G3"_s, u"P"_s, u"1"_s, u"20"_s, u"0"_s, u"0"_s, {}};
        t[c.box] = QString::fromLatin1(c.testo);
        prompt.shown.clear();
        const ModificaDifetti::Esito e = n.modifica(0, {t[0], t[1], t[2], t[3], t[4], t[5], t[6]});
        if (c.messaggio) {
            EXPECT_EQ(e, ModificaDifetti::Esito::NumeroErrato) << c.testo;
            EXPECT_EQ(n.campoRifiutato(), c.box);
            EXPECT_EQ(prompt.messages(), QStringList{c.nonEntra ? u"Il valore inserito non è corretto"_s
                                                                : regional::typedNumberRefused(
                                                                      QString::fromUtf8(c.messaggio))})
                << c.testo;
            EXPECT_EQ(n.voci()[0].riga, g3p);
        } else {
            EXPECT_EQ(e, ModificaDifetti::Esito::Modificata) << c.testo;
            EXPECT_TRUE(prompt.messages().isEmpty());
        }
    }
    EXPECT_EQ(RigaDifetto::leggi([&] {
                  ModificaDifetti n(mdtVoci({g3p}), {});
                  n.modifica(0, {u"G3"_s, u"P"_s, u"12.5"_s, u"20"_s, u"0"_s, u"0"_s, {}});
                  return n.voci()[0].riga;
              }())
                  .daMetri,
              mdtNum("12.5"));
    // "W": the typed allowance.
    ModificaDifetti::Opzioni ow;
    ow.bonificoManuale = [] { return std::optional<QString>(u" 1,5"_s); };
    ModificaDifetti w(mdtVoci({g3p}), ow);
    ASSERT_EQ(w.modifica(0, {u"G3"_s, u"W"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, {}}), ModificaDifetti::Esito::Modificata);
    EXPECT_TRUE(w.voci()[0].riga.endsWith(u"    1,5"_s));
    // Closed without a confirmation at a later opening of the editor: the
    // value last confirmed stays, the program's and not one dialog's.
    ow.bonificoManuale = [] { return std::optional<QString>(); };
    ModificaDifetti w2(mdtVoci({g3p}), ow);
    ASSERT_EQ(w2.modifica(0, {u"G3"_s, u"W"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, {}}), ModificaDifetti::Esito::Modificata);
    EXPECT_TRUE(w2.voci()[0].riga.endsWith(u"    1,5"_s)) << w2.voci()[0].riga.toStdString();
    // A value wider than the allowance column would run into the position
    // across and be read back cut: said and asked again, as the defect entry
    // does; the value confirmed before stands when the asking is closed.
    struct {
        const char *nome;
        QStringList risposte; // "-": closed without a confirmation
        const char *fine;
        const char *confermato; // BonificoManuale afterwards
    } larghi[] = {
        {"asked again", {u"12345678,5"_s, u"2,5"_s}, "    2,5", "2,5"},
        {"closed after a wide value", {u"12345678,5"_s, u"-"_s}, "    1,5", "1,5"},
    };
    for (const auto &c : larghi) {
        prompt.shown.clear();
        BonificoManuale = u"1,5"_s;
        int n = 0;
        ow.bonificoManuale = [&]() -> std::optional<QString> {
            const QString r = c.risposte.value(n++, u"-"_s);
            if (r == u"-"_s)
                return std::nullopt;
            return r;
        };
        ModificaDifetti wl(mdtVoci({g3p}), ow);
        ASSERT_EQ(wl.modifica(0, {u"G3"_s, u"W"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, {}}),
                  ModificaDifetti::Esito::Modificata)
            << c.nome;
        const QString r = wl.voci()[0].riga;
        EXPECT_EQ(r.size(), 54) << c.nome << ": " << r.toStdString();
        EXPECT_TRUE(r.endsWith(QString::fromLatin1(c.fine))) << c.nome << ": " << r.toStdString();
        EXPECT_EQ(RigaDifetto::leggi(r).aOrd(), Amount()) << c.nome;
        EXPECT_EQ(prompt.messages(), QStringList{u"Il valore inserito non è corretto"_s}) << c.nome;
        EXPECT_EQ(BonificoManuale, QString::fromLatin1(c.confermato)) << c.nome;
    }
    ow.bonificoManuale = [] { return std::optional<QString>(); };
    // Deleting rows deletes their pictures with them.
    ModificaDifetti d(mdtVoci({u"a"_s, u"b"_s, u"c"_s}), {});
    d.elimina({0, 2});
    ASSERT_EQ(d.voci().size(), 1);
    EXPECT_EQ(d.voci()[0].riga, u"b"_s);
    EXPECT_EQ(d.voci()[0].immagine, u"f1.jpg"_s);
}

class DifettiModificaDbTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationDifetti);
    }
};

TEST_P(DifettiModificaDbTest, AliasModeChecksTheCode)
{
    ScriptedPromptService prompt;
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"A105"_s}, {u"KQ08_GrpDif"_s, u"A"_s}});
    // Stored with the blank an importer leaves after it.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"A107 "_s}, {u"KQ08_GrpDif"_s, u"A"_s}});
    ModificaDifetti::Opzioni o;
    o.alias = true;
    o.gruppo = u"A"_s;
    o.connection = conn();
    // The code as typed, joined to the norm's group, is looked up as the
    // database compares codes: in any case, blanks after it left out.
    const std::pair<QString, ModificaDifetti::Esito> casi[] = {
        {u"999"_s, ModificaDifetti::Esito::CodiceErrato},
        {u" 105"_s, ModificaDifetti::Esito::CodiceErrato},
        {u"105"_s, ModificaDifetti::Esito::Modificata},
        {u"105 "_s, ModificaDifetti::Esito::Modificata},
        {u"107"_s, ModificaDifetti::Esito::Modificata},
    };
    for (const auto &[codice, esito] : casi) {
        SCOPED_TRACE(codice.toStdString());
        prompt.shown.clear();
        ModificaDifetti m(mdtVoci({u"105P           1         1         0         0      0"_s}), o);
        EXPECT_EQ(m.modifica(0, {codice, u"M"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, {}}), esito);
        if (esito == ModificaDifetti::Esito::CodiceErrato) {
            EXPECT_EQ(prompt.lastMessage(), ModificaDifetti::messaggioCodice());
            EXPECT_TRUE(m.voci()[0].riga.startsWith(u"105P   "_s));
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty());
            EXPECT_TRUE(m.voci()[0].riga.startsWith(codice.trimmed() + u"M   "_s));
        }
    }

    // A table that cannot be read is not a wrong code: said as it is, and
    // the row stays as it was.
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ08_TABDIFETTI"_s));
    prompt.shown.clear();
    ModificaDifetti m(mdtVoci({u"105P           1         1         0         0      0"_s}), o);
    EXPECT_EQ(m.modifica(0, {u"105"_s, u"M"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, {}}),
              ModificaDifetti::Esito::CodiceIlleggibile);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_NE(prompt.lastMessage(), ModificaDifetti::messaggioCodice());
    EXPECT_TRUE(m.voci()[0].riga.startsWith(u"105P   "_s));
}

TZ_INSTANTIATE_DB_TEST(DifettiModificaDbTest);

TEST(DifettiModifica, TheDialogReturnsTheRowsOnlyThroughItsButtons)
{
    ScriptedPromptService prompt;
    const QStringList righe = {u"AB1P           1         1         0         0      0"_s,
                               u"AB2M           2         3         0         0      0"_s};
    FrmModiDif chiuso(mdtVoci(righe), {});
    chiuso.reject();
    EXPECT_FALSE(chiuso.risultato());

    FrmModiDif f(mdtVoci(righe), {});
    f.listdif->setCurrentRow(1);
    f.listdif_Click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"AB2"_s);
    EXPECT_EQ(f.txtCampo[3]->text(), u"3"_s);
    f.txtCampo[2]->setText(u"5"_s);
    f.cmdmodidif_Click();
    EXPECT_FALSE(f.risultato()); // refused: from beyond to, the dialog stays
    f.txtCampo[3]->setText(u"6.5"_s);
    f.cmdmodidif_Click();
    ASSERT_TRUE(f.risultato());
    EXPECT_EQ(f.risultato()->at(1).riga.left(27), u"AB2M            5       6,5"_s);

    // Enter in a field or in the list is no button: nothing written, the
    // dialog stays open.
    FrmModiDif k(mdtVoci(righe), {});
    k.show();
    k.listdif->setCurrentRow(0);
    k.txtCampo[3]->setText(u"9"_s);
    QTest::keyClick(k.txtCampo[3], Qt::Key_Return);
    QTest::keyClick(k.listdif, Qt::Key_Return);
    EXPECT_FALSE(k.risultato());
    EXPECT_TRUE(k.isVisible());
    // Esc and the window's close button never drop the fields typed (the
    // buttons decide); with the fields as the row shows them Esc leaves.
    QTest::keyClick(k.txtCampo[3], Qt::Key_Escape);
    tz::test::chiudiFinestra(&k);
    EXPECT_TRUE(k.isVisible());
    EXPECT_EQ(k.txtCampo[3]->text(), u"9"_s);
    FrmModiDif n(mdtVoci(righe), {});
    n.show();
    n.listdif->setCurrentRow(1);
    QTest::keyClick(n.listdif, Qt::Key_Escape);
    EXPECT_FALSE(n.isVisible());
    EXPECT_FALSE(n.risultato());

    FrmModiDif e(mdtVoci(righe), {});
    e.listdif->item(0)->setSelected(true);
    e.cmddeldif_Click();
    ASSERT_TRUE(e.risultato());
    ASSERT_EQ(e.risultato()->size(), 1);
    EXPECT_EQ(e.risultato()->at(0).immagine, u"f1.jpg"_s);
}

// The fields follow the row the operator moves to, by mouse or by the arrow
// keys: "modifica" writes them into the current row, so fields still showing
// the row left behind would overwrite another defect with that row's code
// and metres.
TEST(DifettiModifica, FieldsFollowTheRowReachedByTheKeys)
{
    ScriptedPromptService prompt;
    const QStringList righe = {u"AB1P           1         1         0         0      0"_s,
                               u"AB2M           2         3         0         0      0"_s};
    {
        // Opened, nothing chosen: the first arrow chooses the first row.
        FrmModiDif d(mdtVoci(righe), {});
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.listdif->setFocus();
        QTest::keyClick(d.listdif, Qt::Key_Down);
        EXPECT_EQ(d.listdif->currentRow(), 0);
        EXPECT_EQ(d.listdif->selectedItems().size(), 1);
        EXPECT_EQ(d.txtCampo[0]->text(), u"AB1"_s);
    }
    FrmModiDif f(mdtVoci(righe), {});
    f.listdif->setCurrentRow(0);
    f.listdif_Click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"AB1"_s);
    QTest::keyClick(f.listdif, Qt::Key_Down);
    ASSERT_EQ(f.listdif->currentRow(), 1);
    EXPECT_EQ(f.txtCampo[0]->text(), u"AB2"_s);
    EXPECT_EQ(f.txtCampo[2]->text(), u"2"_s);
    f.txtCampo[3]->setText(u"4"_s);
    f.cmdmodidif_Click();
    ASSERT_TRUE(f.risultato());
    EXPECT_EQ(f.risultato()->at(0).riga, righe.at(0));
    EXPECT_EQ(f.risultato()->at(1).riga.left(27), u"AB2M            2         4"_s);
}

} // namespace
