// The export form's grids of a delivery note offscreen, on both engines:
// the pieces and their active defects, a grid that cannot be read, and
// the customer piece numbers proposed or chosen from the origin pieces.
#include "exchange/frmdispoouttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace frmdispoouttest;

TEST_P(FrmDispoOUT, TheGridsShowThePiecesAndActiveDefects)
{
    bolla();
    for (const bool generale : {false, true}) {
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, generale ? u"generale"_s : u""_s));
        frmDispoOUT f;
        f.txtCampo[3]->setText(u"2026"_s);
        f.txtCampo[2]->setText(u"12"_s);
        // Article first (PIQUET before RASO); then work order and progressive,
        // or the global number under "generale". The piece of another year's
        // note with the same number is not there.
        EXPECT_EQ(colonna(f.elePezze, u"Disposizione"_s), (QStringList{u"2600002"_s, u"2600001"_s, u"2600001"_s}));
        EXPECT_EQ(colonna(f.elePezze, u"NumPezza"_s),
                  generale ? (QStringList{u"1"_s, u"2"_s, u"1"_s}) : (QStringList{u"1"_s, u"1"_s, u"2"_s}));
        EXPECT_EQ(f.elePezze->horizontalHeaderItem(0)->text(), u"NumPezza"_s);
        // After the four named ones, the work order's columns, then the
        // piece's, the packing list's and the delivery note's.
        QStringList prefissi;
        for (int c = 4; c < f.elePezze->columnCount(); ++c) {
            const QString p = f.elePezze->horizontalHeaderItem(c)->text().left(5).toUpper();
            if (p.startsWith(u"KQ"_s) && (prefissi.isEmpty() || prefissi.last() != p))
                prefissi << p;
        }
        EXPECT_EQ(prefissi, (QStringList{u"KQ01_"_s, u"KQ02_"_s, u"KQ04_"_s, u"KQ16_"_s}));
        EXPECT_EQ(f.txtJoin[0]->text(), u"2600002"_s);
        EXPECT_EQ(f.txtJoin[2]->text(), u"7"_s);
        // The first piece's active defects, by start metre; the hidden one is not there.
        EXPECT_EQ(colonna(f.eleDifetti, u"KQ03_DIFETTO_KQ08"_s), (QStringList{u"NOD"_s, u"MAC"_s}));
        f.elePezze->setCurrentCell(1, 0);
        EXPECT_EQ(f.txtJoin[0]->text(), u"2600001"_s);
        EXPECT_EQ(f.eleDifetti->rowCount(), 0);
        EXPECT_EQ(f.dati().bolla, 12);
    }
    // An unknown note empties the grids.
    frmDispoOUT f;
    f.txtCampo[2]->setText(u"abc"_s);
    EXPECT_EQ(f.elePezze->rowCount(), 0);
    EXPECT_TRUE(f.txtJoin[0]->text().isEmpty());
}

// A grid that cannot be read says so, naming what was being read: shown
// empty it would pass for a delivery note without pieces, or a piece
// without defects.
TEST_P(FrmDispoOUT, AGridThatCannotBeReadSaysSo)
{
    bolla();
    struct Caso {
        const char *nome;
        const char *tabella;
        const char *frase;
        int righe;
    };
    const Caso casi[] = {
        {"pieces", "KQ04_PACKINGLIST", "Lettura delle pezze della bolla 12/2026 non riuscita (", 0},
        {"defects", "KQ03_DIFETTI", "Lettura dei difetti della pezza 2600002/1 non riuscita (", 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString tabella = QString::fromLatin1(c.tabella);
        ScriptedPromptService prompt;
        frmDispoOUT f;
        f.txtCampo[3]->setText(u"2026"_s);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO KQ_ALTROVE"_s.arg(tabella)));
        f.txtCampo[2]->setText(u"12"_s);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO %1"_s.arg(tabella)));
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
        EXPECT_TRUE(prompt.lastMessage().startsWith(QString::fromLatin1(c.frase))) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f.elePezze->rowCount(), c.righe);
        EXPECT_EQ(f.eleDifetti->rowCount(), 0);
    }
}

TEST_P(FrmDispoOUT, ProposeAssociationAsksThenNumbersThePieces)
{
    bolla();
    ScriptedPromptService prompt;
    frmDispoOUT f;
    f.txtCampo[3]->setText(u"2026"_s);
    f.txtCampo[2]->setText(u"12"_s);
    prompt.answer(Answer::No);
    f.CmdAutosele_Click();
    EXPECT_EQ(prompt.shown.last().title, u"Cambia numero di pezza cliente"_s);
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s, u""_s}));
    prompt.answer(Answer::Yes);
    f.CmdAutosele_Click();
    // 2600001/2 gets the lowest of its origin pieces; 2600002 has none left.
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s, u"O1"_s}));
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// "Selez./Cambia Pezza": the origin pieces of the current piece's work
// order, with their announced and inspected metres, as the search finds
// them on the engine; the one chosen becomes the piece's customer number, a
// blank choice keeps the old one. The list of the work order's origin
// pieces runs on the same join.
TEST_P(FrmDispoOUT, TheOriginSearchChangesTheCustomerNumber)
{
    bolla();
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ORIGINE = ? WHERE KQ21_NUMPEZCLI_KQ02 = 'O1'"_s,
                           {QString(41, u' ') + u"0012550 RASO"_s}));
    }
    const auto righe = [this](const QString &sql, const Params &p) {
        QList<QStringList> out;
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < q.columnCount(); ++c)
                r << NullInTesto(q.value(c));
            out << r;
        }
        return out;
    };
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    frmDispoOUT f;
    f.txtCampo[3]->setText(u"2026"_s);
    f.txtCampo[2]->setText(u"12"_s);
    f.elePezze->setCurrentCell(2, 0);
    ASSERT_EQ(f.txtJoin[0]->text(), u"2600001"_s);
    prompt.answer(Answer::No);
    f.cmdCambiaPzCli_Click();
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());

    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"O2"_s);
    f.cmdCambiaPzCli_Click();
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s, u"O2"_s}));
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    EXPECT_EQ(r.pCaption, u"Trova Pezza di origine"_s);
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    EXPECT_EQ(righe(qc.sql, qc.params),
              (QList<QStringList>{{u"O1"_s, u"00125,50"_s, u"2600001"_s, u""_s}, {u"O2"_s, u""_s, u"2600001"_s, u""_s}}));

    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"  "_s);
    f.cmdCambiaPzCli_Click();
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s).value(2), u"O2"_s);

    // The piece deleted at another workplace while the grid showed it: the
    // choice is stored nowhere, and the user is told so.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 2"_s));
    }
    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"O1"_s);
    f.cmdCambiaPzCli_Click();
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"2600001/2 non esiste più"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s}));
    f.elePezze->setCurrentCell(1, 0);
    ASSERT_EQ(f.txtJoin[0]->text(), u"2600001"_s);

    f.cmdElencoPezOrg_Click();
    ASSERT_EQ(dialoghi.griglie.size(), 1);
    EXPECT_EQ(dialoghi.griglie.last().caption, u"Pezze di Origine disposizione 2600001"_s);
    EXPECT_EQ(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri).size(), 2);

    // An origin number the importer stored with the customer's blanks joins
    // the pieces given it trimmed: both lists show their inspected metres.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = 'O1   ' WHERE KQ21_NUMPEZCLI_KQ02 = 'O1'"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 42 WHERE KQ02_NUMPEZCLI = 'C1'"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'O1' WHERE KQ02_NUMPEZCLI = 'C1'"_s));
    }
    const auto visitatiDiO1 = [&](const QList<QStringList> &tutte, int colonnaMetri) {
        for (const QStringList &r : tutte)
            if (r.value(0).trimmed() == u"O1")
                return r.value(colonnaMetri);
        return u"<none>"_s;
    };
    EXPECT_EQ(visitatiDiO1(righe(qc.sql, qc.params), 3), u"42"_s);
    EXPECT_EQ(visitatiDiO1(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), 3), u"42"_s);
    // The same origin announced twice (a work-order file imported again):
    // one row in each list, its pieces' metres counted once.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
                           "SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE FROM KQ21_PEZZEORIGINE "
                           "WHERE KQ21_NUMPEZCLI_KQ02 = 'O1   '"_s))
            << q.lastError().toStdString();
    }
    EXPECT_EQ(visitatiDiO1(righe(qc.sql, qc.params), 3), u"42"_s);
    EXPECT_EQ(visitatiDiO1(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), 3), u"42"_s);
    // Origin pieces announced under the work order with the blank after it
    // that an importer leaves are still this order's: both lists find them.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = '2600001 ' "
                           "WHERE KQ21_DISPNUM_KQ01 = '2600001'"_s));
    }
    EXPECT_EQ(righe(qc.sql, qc.params).size(), 2);
    EXPECT_EQ(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri).size(), 2);
    // An origin announced without a number has no piece inspected from it:
    // the metres of the pieces that have no number either are not its own.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = '', KQ02_MT_LORDI = 30 "
                           "WHERE KQ02_NUMPEZCLI IS NULL"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02) "
                           "VALUES ('2600001', '  ')"_s));
    }
    const auto visitatiSenzaNumero = [](const QList<QStringList> &tutte, int colonnaMetri) {
        for (const QStringList &r : tutte)
            if (r.value(0).trimmed().isEmpty())
                return r.value(colonnaMetri);
        return u"<none>"_s;
    };
    EXPECT_EQ(visitatiSenzaNumero(righe(qc.sql, qc.params), 3), u""_s);
    EXPECT_EQ(visitatiSenzaNumero(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), 3), u""_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// A work order kept under both spellings ("2600001" and "2600001 ") is two
// work orders, each with the origin pieces announced under its own: the
// search of "Selez./Cambia Pezza" and the list of the origin pieces of the
// current piece offer its own order's only, the number chosen from them
// going to that piece.
TEST_P(FrmDispoOUT, TheOriginListsOfATwinWorkOrderAreItsOwn)
{
    bolla();
    {
        const auto ins = [&](const QString &t, const RecordValues &v) {
            const RecordResult r = RecordWriter(t).insert(conn(), v);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
        };
        ins(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                               {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                               {u"KQ01_COLORE"_s, u"BLU"_s}});
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_ANNO_B = '2026' "
                           "ORDER BY KQ04_NUM_PACKL_KQ02"_s)
                    && q.next());
        ins(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                              {u"KQ02_COD_PROG"_s, Amount(1)},
                              {u"KQ02_NUM_PEZZA"_s, Amount(30)},
                              {u"KQ02_NUM_PACKL_KQ04"_s, q.value(0)}});
        for (const char *n : {"T2", "T1"})
            ins(u"KQ21_PEZZEORIGINE"_s,
                {{u"KQ21_DISPNUM_KQ01"_s, u"2600001 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(n)}});
    }
    struct Caso {
        const char *dispo;   // the current piece's work order, as stored
        const char *numero;  // its global number
        QStringList offerte; // the origin pieces both lists show
        const char *scelta;  // chosen in the search
    };
    const Caso casi[] = {
        {"2600001", "9", {u"O1"_s, u"O2"_s}, "O1"},
        {"2600001 ", "30", {u"T1"_s, u"T2"_s}, "T2"},
    };
    const auto numeri = [this](const QString &sql, const Params &p) {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
        while (q.next())
            out << NullInTesto(q.value(0));
        out.sort();
        return out;
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string("piece of '") + c.dispo + "'");
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        frmDispoOUT f;
        f.txtCampo[3]->setText(u"2026"_s);
        f.txtCampo[2]->setText(u"12"_s);
        const QString dispo = QString::fromLatin1(c.dispo);
        int riga = -1;
        for (int r = 0; r < f.elePezze->rowCount(); ++r) {
            f.elePezze->setCurrentCell(r, 0);
            if (f.txtJoin[2]->text() == QString::fromLatin1(c.numero))
                riga = r;
        }
        ASSERT_GE(riga, 0);
        f.elePezze->setCurrentCell(riga, 0);
        prompt.answer(Answer::Yes);
        dialoghi.scegli(QString::fromLatin1(c.scelta));
        f.cmdCambiaPzCli_Click();
        ASSERT_EQ(dialoghi.ricerche.size(), 1);
        const RichiestaRicerca &r = dialoghi.ricerche.last().second;
        const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        EXPECT_EQ(numeri(qc.sql, qc.params), c.offerte);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                               "AND KQ02_COD_PROG = 1"_s,
                               {dispo})
                        && q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(c.scelta));
        }
        f.elePezze->setCurrentCell(riga, 0);
        f.cmdElencoPezOrg_Click();
        ASSERT_EQ(dialoghi.griglie.size(), 1);
        EXPECT_EQ(numeri(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), c.offerte);
    }
}

} // namespace
} // namespace tz::test
