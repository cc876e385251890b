// The piece maintenance form's logic where a work order is kept under both
// spellings of its number (with and without the blank an importer leaves):
// the piece list, the defect list and the renumbering take its own rows.
#include "manutpezza_fixture.h"
#include "pieces/frmmanut.h"

namespace tz::pieces::manut_db_test {
namespace {

// A work order kept under both spellings of its number (with and without
// the blank an importer leaves), each with its pieces: each lists its own.
// A spelling no work order stands under is the work order's own still,
// the station storing its pieces without the blank.
TEST_P(ManutDb, EachSpellingOfTheNumberListsItsOwnPieces)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, kManutDispo + u" "_s}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kManutDispo + u" "_s}, {u"KQ02_COD_PROG"_s, Amount(4)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(601)}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002 "_s}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    for (const char *codice : {"2600002", "2600002 "})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(codice)},
                                 {u"KQ02_COD_PROG"_s, Amount(QString::fromLatin1(codice).size())},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(700 + QString::fromLatin1(codice).size())}});
    const struct {
        QString dispo;
        QList<Amount> pezze;
        QStringList codici;
    } casi[] = {
        {kManutDispo, {Amount(3), Amount(7001), Amount(9002)}, {kManutDispo, kManutDispo, kManutDispo}},
        {kManutDispo + u" "_s, {Amount(4)}, {kManutDispo + u" "_s}},
        {u"2600002"_s, {Amount(7), Amount(8)}, {u"2600002"_s, u"2600002 "_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        QString errore;
        QStringList codici;
        const auto pezze = pezzeDispoManut(c.dispo, conn(), &errore, &codici);
        ASSERT_TRUE(pezze) << errore.toStdString();
        EXPECT_EQ(*pezze, c.pezze);
        EXPECT_EQ(codici, c.codici);
    }
}

// A work order kept under both spellings of its number, each with a piece
// and its defects: each one's list holds its own defects under its own
// metres, never the other's.
TEST_P(ManutDb, DefectReportOfEachSpellingOfTheNumber)
{
    const QString altra = kManutDispo + u" "_s;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, altra}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, altra}, {u"KQ02_COD_PROG"_s, Amount(4)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(601)}, {u"KQ02_MT_LORDI"_s, Amount(50)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, altra}, {u"KQ03_COD_PROG"_s, Amount(4)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s}, {u"KQ03_DA_METRI"_s, Amount(2)}});
    auto stampate = std::make_shared<QStringList>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [stampate] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &ph = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        ph.addField(u"MTRIL"_s, {0, 0, 1500, 250});
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"Field1"_s, {0, 0, 1500, 250}, u"KQ03_COD_PROG"_s);
        rpt::Report *p = r.get();
        ph.onFormat = [p, stampate] { *stampate << u"mt "_s + p->text(u"MTRIL"_s); };
        det.onFormat = [p, stampate] { *stampate << p->text(u"Field1"_s); };
        return r;
    });
    const struct {
        QString dispo;
        QStringList righe;
    } casi[] = {
        {kManutDispo, {u"mt 300"_s, u"3"_s, u"3"_s, u"9002"_s}},
        {altra, {u"mt 50"_s, u"4"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        stampate->clear();
        rpt::RecordingSink sink;
        EXPECT_TRUE(stampaDifettiDispo(c.dispo, &sink, conn()));
        EXPECT_EQ(*stampate, c.righe);
    }
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}

// A piece's defects under either spelling of its work order's number: an
// importer's piece stored with the blank after the number whose defects
// were written without it, or the other way round, lists and deletes them;
// of a work order kept under both spellings, each piece its own alone.
TEST_P(ManutDb, DefectsOfAPieceListedAndDeletedUnderEitherSpelling)
{
    const struct {
        const char *dispo, *difetti; // the piece's key, its defects' key
        QString codice;
    } righe[] = {
        {"2600003 ", "2600003", u"NOD"_s},
        {"2600004", "2600004 ", u"FIL"_s},
        {"2600001 ", "2600001 ", u"NEP"_s},
    };
    int numero = 800;
    for (const auto &r : righe) {
        const QString dispo = QString::fromLatin1(r.dispo);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, u"123"_s}});
        const int prog = dispo.trimmed() == kManutDispo ? 3 : 1;
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(++numero)}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, QString::fromLatin1(r.difetti)},
                                   {u"KQ03_COD_PROG"_s, Amount(prog)},
                                   {u"KQ03_DIFETTO_KQ08"_s, r.codice},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(4)}});
    }
    const struct {
        QString dispo;
        int prog;
        QStringList teste;
    } casi[] = {
        {u"2600003 "_s, 1, {u"NODP"_s}},
        {u"2600004"_s, 1, {u"FILP"_s}},
        {kManutDispo, 3, {u"MACM"_s, u"BUCP"_s}},
        {kManutDispo + u" "_s, 3, {u"NEPP"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString() + "|");
        const auto teste = [&] {
            QString errore;
            const std::optional<QStringList> lette = righeDifettiManut(c.dispo, Amount(c.prog), conn(), &errore);
            EXPECT_TRUE(lette) << errore.toStdString();
            QStringList out;
            for (const QString &l : lette.value_or(QStringList()))
                out << l.left(7).trimmed();
            return std::pair{out, lette.value_or(QStringList())};
        };
        const auto [prima, lette] = teste();
        ASSERT_EQ(prima, c.teste);
        const QString tutti = valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s);
        EXPECT_TRUE(eliminaDifettoManut({c.dispo, Amount(c.prog), {}}, lette.first(), conn()))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(teste().first, c.teste.mid(1));
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), QString::number(tutti.toInt() - 1))
            << "one defect deleted, the other spelling's kept";
    }
}

// "Rinumera pezze" of a work order kept under both spellings of its number
// numbers its own pieces alone: the other spelling's keep theirs, whichever
// of the two is renumbered.
TEST_P(ManutDb, RenumberingEverySpellingNumbersItsOwnPiecesAlone)
{
    const QString altra = kManutDispo + u" "_s;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, altra}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    for (int p : {40, 50})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, altra}, {u"KQ02_COD_PROG"_s, Amount(p)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(600 + p)}});
    const auto progressivi = [this](const QString &dispo) {
        Query q(conn());
        QStringList out;
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                           "ORDER BY KQ02_COD_PROG"_s,
                           {dispo}));
        while (q.next())
            out << NullInTesto(q.value(0));
        return out;
    };
    const struct {
        QString dispo;
        QStringList propri, altri;
    } casi[] = {
        {altra, {u"1"_s, u"2"_s}, {u"3"_s, u"7001"_s, u"9002"_s}},
        {kManutDispo, {u"1"_s, u"2"_s, u"3"_s}, {u"1"_s, u"2"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        ContestoOperazioni ctx;
        ctx.connessione = conn();
        ctx.dispo = c.dispo;
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        EXPECT_EQ(rinumeraPezzeManut(ctx).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(progressivi(c.dispo), c.propri);
        EXPECT_EQ(progressivi(c.dispo == altra ? kManutDispo : altra), c.altri);
    }
}

// "Rinumera pezze" of a work order whose pieces stand under both spellings
// of its code (an importer's piece with the blank beside the station's
// without): every piece of the list takes part, in its order, each under
// its own code, its defects following it.
TEST_P(ManutDb, RenumberingEveryPieceOfAWorkOrderWhosePiecesKeepEitherSpelling)
{
    const QString conBianco = kManutDispo + u" "_s;
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, conBianco}, {u"KQ02_COD_PROG"_s, Amount(4)}, {u"KQ02_NUM_PEZZA"_s, Amount(604)}});
    scrivi(
        u"KQ03_DIFETTI"_s,
        {{u"KQ03_COD_NUMERO_KQ02"_s, conBianco}, {u"KQ03_COD_PROG"_s, Amount(4)}, {u"KQ03_DIFETTO_KQ08"_s, u"D4"_s}});
    ContestoOperazioni ctx;
    ctx.connessione = conn();
    ctx.dispo = kManutDispo;
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(rinumeraPezzeManut(ctx).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    const struct {
        int numero;    // the piece's global number
        QString dispo; // its code as stored, unchanged
        QString progressivo;
    } casi[] = {
        {501, kManutDispo, u"1"_s}, {604, conBianco, u"2"_s}, {502, kManutDispo, u"3"_s}, {503, kManutDispo, u"4"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(
            valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ? AND KQ02_COD_NUMERO_KQ01 = ?"_s,
                   {Amount(c.numero), c.dispo}),
            c.progressivo);
    }
    EXPECT_EQ(valore(u"SELECT KQ03_COD_PROG FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'D4'"_s), u"2"_s);
}

// "Rigenera progressivi" gives each defect the global number of the piece
// it is listed under: of a work order kept under both spellings, each
// piece's own defects; a defect under the other spelling of a piece's
// number, where no piece of its progressive stands (an importer's piece
// with the blank, its defects written without it, or the other way round),
// is that piece's as well. A defect of no piece keeps its code.
TEST_P(ManutDb, RegeneratedCodesOfDefectsUnderEitherSpelling)
{
    const QString altra = kManutDispo + u" "_s;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, altra}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    scrivi(u"KQ02_PEZZE"_s,
           {{u"KQ02_COD_NUMERO_KQ01"_s, altra}, {u"KQ02_COD_PROG"_s, Amount(3)}, {u"KQ02_NUM_PEZZA"_s, Amount(603)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600002 "_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(801)}});
    const struct {
        const char *nome;
        QString dispo; // the defect's work order as stored
        int progressivo;
        QString codice; // its code, to find it again
        QString atteso; // its KQ03_CODUNI after
    } casi[] = {
        {"own spelling, without the blank", kManutDispo, 3, u"D1"_s, u"501"_s},
        {"own spelling, with the blank", altra, 3, u"D2"_s, u"603"_s},
        {"with the blank, its piece without", kManutDispo + u" "_s, 9002, u"D3"_s, u"503"_s},
        {"without the blank, its piece with", u"2600002"_s, 1, u"D4"_s, u"801"_s},
        {"of no piece", u"2600002"_s, 2, u"D5"_s, u"77"_s},
    };
    for (const auto &c : casi)
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, c.dispo},
                                   {u"KQ03_COD_PROG"_s, Amount(c.progressivo)},
                                   {u"KQ03_DIFETTO_KQ08"_s, c.codice},
                                   {u"KQ03_CODUNI"_s, Amount(77)}});
    ContestoOperazioni ctx;
    ctx.connessione = conn();
    ctx.dispo = kManutDispo;
    ASSERT_EQ(rigeneraProgressiviManut(ctx).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = ?"_s, {c.codice}), c.atteso);
    }
}

} // namespace
} // namespace tz::pieces::manut_db_test
