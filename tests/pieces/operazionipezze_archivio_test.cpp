// The piece operations that rewrite the archive: duplicates, deletions,
// packing-list assignment, renumbering, maintenance profiles, and what a
// failure or another workstation does to each.
#include "operazionipezze_fixture.h"

namespace tz::test::operazioni {
namespace {

// The target starts with pieces 1, 12 and 7000, so the two copies get 7001 and 7002 whatever range
// their originals stood in: 3 and 9001 end side by side. Each copy also gets the next free global
// number, here 7101 and 7102.
TEST_P(OperazioniPezzeTest, DuplicateCopiesPieceAndDefectsUnderNewNumbers)
{
    lista(7, 12);
    pezza(kOrigine, 3, 503, {{u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)},
                             {u"KQ02_COMMENTO"_s, u"nota"_s}});
    pezza(kOrigine, 9001, 504);
    // The context's default choices supply the target and the answers. Results come back in the
    // order the pieces were passed, which is why 7001 can be read below as the copy of 3 and 7002
    // as the copy of 9001.
    const RisultatoOperazione r = duplicaPezze(ctx(), {Amount(3), Amount(9001)});
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    // After the highest of any range of the target; global numbers after the table's highest.
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(7001), Amount(7002)}));
    EXPECT_EQ(prompt.lastMessage(), u"Duplicazione completata"_s);
    EXPECT_EQ(progressivi(kOrigine), u"3 9001"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s), u"7101"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7002"_s), u"7102"_s);
    // The original carries invoice 15 and list 7, yet its copy must have 0 in both. A copy that
    // kept them would count as invoiced and packed, and the deletion rules tested below would then
    // refuse to remove it.
    for (const char *c : {"KQ02_FATNUM", "KQ02_NUM_PACKL_KQ04"})
        EXPECT_EQ(valore(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s.arg(QLatin1String(c))), u"0"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_OPERATORE_KQ06 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s), u"."_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COMMENTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s), u"nota"_s);
    // A piece made by pezza comes with two defect rows. The copies must carry both halves of the
    // new key: progressive 7001 and, in KQ03_CODUNI, the copy's global number 7101 instead of the
    // original's 503.
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 7001 AND KQ03_CODUNI = 7101"_s,
                    {kDest}),
              2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 7001 AND KQ03_STATO = 'N'"_s), 1);
    // The log row is filed under the global number of the piece copied from, 503, and not under
    // the new 7101.
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'DUPLICATA' AND KQ30_PEZZA = '503'"_s), 1);
}

// Each case duplicates one piece numbered 3 and then removes both original and copy, so all cases
// start from the same rows. What varies is the origin, the target's spelling and whether the piece
// has defects.
TEST_P(OperazioniPezzeTest, DuplicateByTargetAndOrigin)
{
    lista(7, 12);
    scheda(u"2600004"_s, u"N1"_s);        // no pieces
    scheda(u"2600008"_s, u"N1"_s, u"C"_s); // an origin no longer open
    // A number kept under both spellings (two work orders), the one with
    // the blank holding a piece; one kept only with the blank.
    scheda(u"2600005"_s, u"N1"_s);
    scheda(u"2600005 "_s, u"N1"_s);
    // Piece 4 stands only under the spelling with the blank. A copy sent there must become 5,
    // while a copy sent to the bare spelling must become 1; a mix-up of the two work orders shows
    // up in the number.
    pezza(u"2600005 "_s, 4, 505);
    scheda(u"2600006 "_s, u"N1"_s);
    // These columns hold recognisable non-default values, so that a column the copy drops can be
    // told from one it resets on purpose. Three of them, invoice number, invoice date and list
    // number, are expected to come out cleared.
    const RecordValues valori = {{u"KQ02_FATNUM"_s, Amount(15)},
                                 {u"KQ02_FATDAT"_s, QDate(2026, 2, 1)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)},
                                 {u"KQ02_PACKL"_s, u"S"_s},
                                 {u"KQ02_FATTURA_KQ19"_s, Amount(4)},
                                 {u"KQ02_SCELTA"_s, u"2"_s},
                                 {u"KQ02_BONIFICO"_s, Amount(3)},
                                 {u"KQ02_NUMPEZCLI"_s, u"C-1"_s},
                                 {u"KQ02_DATA_LAV"_s, QDate(2026, 1, 10)},
                                 {u"KQ02_MACCHINA"_s, u"Z3"_s}};
    struct Caso {
        const char *nome;
        QString origine, destinazione;
        bool difetti;
        int progressivo;
        // Needed for the last case: the user picks 2600006, but the work order exists only with
        // the trailing blank, and the copied rows must be filed under that stored form.
        QString chiave = {}; // the target's key as stored, when not the one chosen
    };
    const Caso casi[] = {
        {"a target without pieces starts at 1", kOrigine, u"2600004"_s, true, 1},
        {"a piece without defects: its row and the log row only", kOrigine, kDest, false, 7001},
        {"an origin no longer open", u"2600008"_s, kDest, true, 7001},
        {"the bare spelling of a twin, its own pieces only", kOrigine, u"2600005"_s, true, 1},
        {"the spelling with the blank of a twin", kOrigine, u"2600005 "_s, true, 5},
        {"kept only with the blank, chosen without it", kOrigine, u"2600006"_s, true, 1, u"2600006 "_s},
    };
    // Joins every column of both target work orders into one string, Null included as text.
    // Comparing it before and after the loop shows that duplicating into a work order leaves the
    // work order's own row alone.
    const auto schedaDest = [&] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ('2600002', '2600004') "
                           "ORDER BY KQ01_COD_NUMERO_KQ02"_s));
        QStringList r;
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                r << NullInTesto(q.value(i));
        return r.join(u'|');
    };
    const QString schedePrima = schedaDest();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        pezza(c.origine, 3, 503, valori);
        // pezza gives each piece its defect rows, so the case without defects has to take them
        // away again before the command runs.
        if (!c.difetti)
            esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3"_s, {c.origine});
        // Counts over the whole tables, taken before the command. The differences checked later
        // therefore also catch a row written under a wrong key, which a query by the expected key
        // would miss.
        const int difettiPrima = conta(u"KQ03_DIFETTI"_s);
        const int logPrima = conta(u"KQ30_LOGOPERAZIONI"_s);
        ContestoOperazioni x = ctx(c.origine);
        const QString dest = c.destinazione;
        x.scegliDispo = [dest] { return dest; };
        const RisultatoOperazione r = duplicaPezze(x, {Amount(3)});
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivi, QList<Amount>{Amount(c.progressivo)});
        const QString dove = u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
        // The copy is looked up under the key as stored, which differs from the one chosen in the
        // last case only: 2600006 is picked and "2600006 " is searched.
        const Params chiave = {c.chiave.isEmpty() ? c.destinazione : c.chiave, Amount(c.progressivo)};
        // Copied as they stand: nothing re-graded, no list, no invoice.
        for (const auto &[colonna, atteso] :
             {std::pair{"KQ02_SCELTA", "2"}, {"KQ02_BONIFICO", "3"}, {"KQ02_NUMPEZCLI", "C-1"}, {"KQ02_MACCHINA", "Z3"},
              {"KQ02_PACKL", "S"}, {"KQ02_FATTURA_KQ19", "4"}, {"KQ02_FATNUM", "0"}, {"KQ02_NUM_PACKL_KQ04", "0"},
              {"KQ02_FATDAT", "<null>"}})
            EXPECT_EQ(valore(u"SELECT "_s + QLatin1String(colonna) + dove, chiave), QString::fromLatin1(atteso))
                << colonna;
        // Only the first ten characters, the date, are compared, since the text of a date column
        // may carry a time part after it. The original is found by its global number 503, which
        // the copy does not share.
        EXPECT_EQ(valore(u"SELECT KQ02_DATA_LAV"_s + dove, chiave).left(10),
                  valore(u"SELECT KQ02_DATA_LAV FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s).left(10));
        EXPECT_EQ(conta(u"KQ03_DIFETTI"_s) - difettiPrima, c.difetti ? 2 : 0);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s, chiave),
                  c.difetti ? 2 : 0);
        // One log row for one piece, whether or not defects were copied with it.
        EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s) - logPrima, 1);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s, {c.origine}), 1);
        // The copy has to go before the next case. Were 7001 left in the target, the following
        // case that expects 7001 would get 7002.
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s, chiave);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, chiave);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 503"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s);
    }
    EXPECT_EQ(schedaDest(), schedePrima);
}

// The three cases leave the origin empty after each round, so no cleanup is needed between them,
// and the checks can ask for zero rows in the whole work order instead of looking for one piece.
TEST_P(OperazioniPezzeTest, DeleteRemovesPieceAndDefectsAndLogsIt)
{
    // A piece without a global number is logged with the empty text, not Null.
    // A piece without defects is deleted and logged like any other.
    const struct {
        int prog, numero;
        bool senzaNumero;
        QString pezza;
        bool senzaDifetti = false;
    } casi[] = {{3, 512, false, u"512"_s}, {4, 0, true, u""_s}, {5, 515, false, u"515"_s, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.prog);
        pezza(kOrigine, c.prog, c.numero);
        if (c.senzaDifetti)
            esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = ?"_s, {Amount(c.prog)});
        // The number in the case table is an int and cannot carry Null, so the piece is first
        // stored with 0 and its number is then set to Null directly.
        if (c.senzaNumero) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = ?"_s,
                               {Amount(c.prog)}));
        }
        const RisultatoOperazione r = eliminaPezze(ctx(), {Amount(c.prog)});
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kOrigine}), 0);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), 0);
        // The details column joins work order and progressive, for example 2600001-3. For a piece
        // without a global number this is the one part of the log row that still tells which piece
        // was deleted.
        EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'ELIMINATA' AND KQ30_PEZZA = ? "
                        u"AND KQ30_DETTAGLI = ?"_s,
                        {c.pezza, kOrigine + u"-"_s + QString::number(c.prog)}),
                  1);
    }
}

// A piece's defects an importer stored under its work order's code with
// the one blank after it are the piece's own while no piece of the other
// spelling stands at its progressive: they go with it when it is deleted
// copied, moved or renumbered. Of a work order kept under both spellings,
// each with a piece 5, the other piece's defects stay its own.
TEST_P(OperazioniPezzeTest, DeleteCopyAndMoveTakeThePiecesDefectsUnderEitherSpelling)
{
    // The same code with one trailing blank. Whether it is merely another spelling of kOrigine or
    // a work order in its own right depends on a row for it in KQ01_SCHEDE, and the cases below
    // switch exactly that.
    const QString conBlank = kOrigine + u' ';
    enum class Comando { Elimina, Copia, Sposta, Rinumera, RinumeraTutte };
    // How the counts arise: piece 5 has two defect rows of its own. Without a twin one more lies
    // under the blank, so three belong to it. With a twin the other piece 5 has two of its own, so
    // a copy leaves 2 + 2 = 4 behind and takes 2, and a move leaves 2 and takes 2.
    const struct {
        const char *nome;
        bool gemella; // conBlank a work order of its own, with its own piece 5
        Comando comando;
        int restano; // defect rows left at progressive 5 under either spelling
        int giunti;  // defect rows of the copy or the moved piece in the target, or at the new number
    } casi[] = {
        {"delete, defect under the blank", false, Comando::Elimina, 0, 0},
        {"delete, twin work order's piece", true, Comando::Elimina, 2, 0},
        {"copy, defect under the blank", false, Comando::Copia, 3, 3},
        {"copy, twin work order's piece", true, Comando::Copia, 4, 2},
        {"move, defect under the blank", false, Comando::Sposta, 0, 3},
        {"move, twin work order's piece", true, Comando::Sposta, 2, 2},
        {"renumber, defect under the blank", false, Comando::Rinumera, 0, 3},
        {"renumber, twin work order's piece", true, Comando::Rinumera, 2, 2},
        {"renumber the list, defect under the blank", false, Comando::RinumeraTutte, 0, 3},
        {"renumber the list, twin work order's piece", true, Comando::RinumeraTutte, 2, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The work orders' pieces and those copied or moved into the target.
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?) "
               u"OR (KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG NOT IN (1, 12, 7000))"_s,
               {kOrigine, conBlank, kDest});
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) "
               u"OR (KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG NOT IN (1, 12, 7000))"_s,
               {kOrigine, conBlank, kDest});
        // Cases with and without a twin alternate. If the twin's row survived into the next case,
        // the stray defect there would belong to a separate work order and the expected 3 would
        // become 2.
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {conBlank});
        pezza(kOrigine, 5, 505);
        if (c.gemella) {
            scheda(conBlank, u"N1"_s);
            pezza(conBlank, 5, 506);
        } else {
            // One defect row with no piece of its own under that spelling. It differs from the
            // piece's other rows in the work order code, and carries the same progressive 5 and
            // global number 505.
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, conBlank},
                                       {u"KQ03_COD_PROG"_s, Amount(5)},
                                       {u"KQ03_CODUNI"_s, Amount(505)},
                                       {u"KQ03_DIFETTO_KQ08"_s, u"Y"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(7)}});
        }
        ContestoOperazioni x = ctx(kOrigine);
        // The global number the form had on screen. The commands compare it with the piece they
        // find, so it must match the 505 stored above or they would take the piece for a different
        // one.
        x.numeroCaricato = Amount(505);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        // Only the single renumbering asks for a number. The piece goes to 20 there, while
        // renumbering the list sends it to 1, the first free number; both are read back from
        // r.progressivi.
        if (c.comando == Comando::Rinumera)
            prompt.typeIn(u"20"_s);
        const RisultatoOperazione r = c.comando == Comando::Copia ? duplicaPezze(x, {Amount(5)})
                                      : c.comando == Comando::Sposta
                                          ? spostaPezzeUfficio(x, {Amount(5)}, ModoOperazione::Multipla)
                                      : c.comando == Comando::Rinumera      ? rinumeraPezza(x, Amount(5))
                                      : c.comando == Comando::RinumeraTutte ? rinumeraPezze(x, {Amount(5)})
                                                                            : eliminaPezze(x, {Amount(5)});
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        // Counts both spellings together at the old progressive 5, so a defect left behind under
        // either one is noticed, as is a twin's defect taken by mistake.
        EXPECT_EQ(
            conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?) AND KQ03_COD_PROG = 5"_s, {kOrigine, conBlank}),
            c.restano);
        if (c.comando == Comando::Copia || c.comando == Comando::Sposta) {
            // The copy lands at 7001 and the moved piece at 13, so the new progressive is taken
            // from the result instead of being written here. If the result were empty, value(0)
            // would yield a default value and the count would not match.
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                            {kDest, r.progressivi.value(0)}),
                      c.giunti);
        } else if (c.comando != Comando::Elimina) {
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?) AND KQ03_COD_PROG = ?"_s,
                            {kOrigine, conBlank, r.progressivi.value(0)}),
                      c.giunti);
        }
    }
}

// By progressive, an invoice number alone blocks the deletion. By global number it blocks only
// together with a delivered list, and the right in potere lifts even that. Without an invoice, a
// Null or 0 number, the piece is deleted, on a delivered list too.
TEST_P(OperazioniPezzeTest, DeleteRefusalsByModeAndSettings)
{
    lista(7, 12);
    struct Caso {
        ModoOperazione modo;
        bool generale;
        bool potere;
        int lista;
        bool eliminata;
        // Rows that leave this out describe an invoiced piece, number 15. The later rows override
        // it with Null or 0.
        DbValue fattura = Amount(15);
    };
    // Read before the loop so that each case can prove the delivery note number of list 7 did not
    // change along with its pieces.
    const QString bolla = valore(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 7"_s);
    const Caso casi[] = {
        {ModoOperazione::Singola, false, false, 0, false},
        {ModoOperazione::Singola, true, false, 0, true},
        {ModoOperazione::Multipla, false, true, 7, false},  // the invoice test by progressive ignores the right
        {ModoOperazione::Multipla, true, true, 7, true},
        {ModoOperazione::Multipla, true, false, 7, false},
        {ModoOperazione::Multipla, true, false, 0, true},
        {ModoOperazione::Singola, false, false, 0, true, DbValue()}, // no invoice number
        {ModoOperazione::Singola, false, false, 0, true, Amount(0)},
        // On a delivered list but not invoiced: deleted in either mode.
        {ModoOperazione::Singola, false, false, 7, true, Amount(0)},
        {ModoOperazione::Singola, true, false, 7, true, Amount(0)},
        {ModoOperazione::Multipla, false, false, 7, true, Amount(0)},
    };
    int i = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(i);
        // Refused pieces stay in the table, so every case needs numbers of its own: progressives
        // 20 to 30 for the piece under test, 70 to 80 for its companion, and global numbers from
        // 620 and 720.
        const int prog = 20 + i++;
        pezza(kOrigine, prog, 600 + prog, {{u"KQ02_FATNUM"_s, c.fattura}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(c.lista)}});
        // A companion with no invoice or list given, deleted together with the tested piece in the
        // multiple form. It shows whether one refusal stops the rest.
        pezza(kOrigine, prog + 50, 700 + prog);
        ContestoOperazioni x = ctx();
        x.generale = c.generale;
        x.potere = c.potere;
        // An entry means a global number when generale is set and a progressive otherwise. For the
        // first case that is 20, for the second, at progressive 21, it is 621.
        const Amount voce(c.generale ? 600 + prog : prog);
        const Amount altra(c.generale ? 700 + prog : prog + 50);
        QList<Amount> voci{voce};
        if (c.modo == ModoOperazione::Multipla)
            voci.append(altra);
        // The result is not looked at, because a multiple deletion can refuse one piece and still
        // remove another. The rows left in the table and the last message decide.
        eliminaPezze(x, voci, {c.modo});
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog)}), c.eliminata ? 0 : 1);
        // The packing list itself is left as it was.
        EXPECT_EQ(valore(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 7"_s), bolla);
        // The companion must be gone even where the tested piece was refused: the multiple form
        // passes over what it may not delete and carries on.
        if (c.modo == ModoOperazione::Multipla) {
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog + 50)}), 0);
        }
        // A single deletion names the reason for the one piece, whereas the multiple form closes
        // with a general notice about the pieces it passed over.
        if (!c.eliminata) {
            EXPECT_EQ(prompt.lastMessage(), c.modo == ModoOperazione::Singola
                                                ? u"La pezza risulta già fatturata. Impossibile eliminarla."_s
                                                : u"Non è stato possibile eliminare le pezze già fatturate"_s);
        }
    }
}

// One piece goes onto a delivered list, is refused a second assignment, comes off again, and then
// meets an unreadable and a differently spelled work order. Each step starts from the state the
// previous one left, so the order matters.
TEST_P(OperazioniPezzeTest, PackingListAssignmentAndRemoval)
{
    lista(7, 0);
    lista(8, 12);
    pezza(kOrigine, 3, 503);
    ContestoOperazioni c = ctx();
    QString cliente;
    // The callback stands in for the search dialog. It records the customer it was asked for and
    // picks list 8, which has delivery note 12 and so brings up the warning checked below.
    c.scegliPL = [&](const QString &cl) {
        cliente = cl;
        return u"8"_s;
    };
    ASSERT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(cliente, u"15"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s), u"8"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il packinglist selezionato è già stato evaso"_s));
    // Already on a list: refused before the search.
    const int mostrati = int(prompt.shown.size());
    EXPECT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Rifiutata);
    // Exactly one more message, the refusal itself. A confirmation question would make it two, and
    // an opened search would mean the user chose a list for nothing.
    EXPECT_EQ(prompt.shown.size(), mostrati + 1);
    ASSERT_EQ(eliminaDaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s), u"0"_s);
    // Taking a piece off its list sets the work order's state to C.
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), u"C"_s);
    EXPECT_EQ(prompt.shown.size(), mostrati + 3); // question and warning
    // The work order's customer cannot be read: the lists offered would be
    // those of no customer. Nothing is offered nor assigned.
    cliente = u"mai chiesto"_s;
    // Renaming the table makes the read of the customer fail while the piece itself stays
    // readable. The marker put into cliente just before must survive, which proves the search was
    // never opened.
    esegui(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s);
    EXPECT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere il cliente della disposizione "_s))
        << prompt.lastMessage().toStdString();
    // The table must get its name back before the steps that follow, which read and update
    // KQ01_SCHEDE again.
    esegui(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s);
    EXPECT_EQ(cliente, u"mai chiesto"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s), u"0"_s);
    // The work order stored with the blank an importer leaves after its
    // code, its piece without: its customer's lists are offered, and taking
    // the piece off its list marks that work order inspected.
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?, KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
           {kOrigine + u' ', kOrigine});
    ASSERT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(cliente, u"15"_s);
    // The state was put back to A together with the changed code, so the C found afterwards can
    // come only from this removal and must have reached the row stored with the blank.
    ASSERT_EQ(eliminaDaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine + u' '}),
              u"C"_s);
}

// Runs the search request against real rows instead of comparing its text. Of nine lists three
// remain: those numbered 0, empty or Null drop out, as do both RNL spellings and the list of
// customer 16.
TEST_P(OperazioniPezzeTest, PackingListSearchOffersTheCustomersNumberedLists)
{
    const struct {
        int id;
        DbValue numero;
        const char *cliente;
        QDate data;
    } liste[] = {
        {11, u"12"_s, "15", QDate(2026, 3, 1)},  {12, u"0"_s, "15", QDate(2026, 3, 2)},
        {13, u""_s, "15", QDate(2026, 3, 3)},    {14, DbValue(), "15", QDate(2026, 3, 4)},
        {15, u"RNL1"_s, "15", QDate(2026, 3, 6)}, {16, u"A7"_s, "15", QDate(2026, 3, 5)},
        {17, u"20"_s, "16", QDate(2026, 3, 7)},
        // A list of unworked returns whose number was typed in lower case.
        {18, u"rnl2"_s, "15", QDate(2026, 3, 8)},
        // The customer's code stored with the blank an importer leaves after it.
        {19, u"21"_s, "15 ", QDate(2026, 2, 1)},
    };
    for (const auto &l : liste)
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(l.id)},
                                       {u"KQ04_NUMERO"_s, l.numero},
                                       {u"KQ04_DESTINATAR"_s, QString::fromLatin1(l.cliente)},
                                       {u"KQ04_DATA"_s, l.data}});
    // Only the request is built here and no dialog opens. The test joins its parts into a
    // statement itself, so pSelect has to bring the FROM clause along with the columns.
    const RichiestaRicerca q = richiestaScegliPL(u"15"_s);
    EXPECT_EQ(q.pCaption, u"Seleziona numero PL"_s);
    Query s(conn());
    ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE "_s + q.pWhere + u" ORDER BY "_s + q.pOrder, q.pParametri))
        << s.lastError().toStdString();
    QStringList offerte;
    // The columns are read by the names codice and NUMERO, which makes those aliases part of what
    // the request must deliver. Each row becomes text such as 16/A7, so one list comparison checks
    // content and order together.
    while (s.next())
        offerte << NullInTesto(s.value(u"codice"_s)) + u'/' + NullInTesto(s.value(u"NUMERO"_s));
    // Newest first; a number beginning with a letter is above "0".
    EXPECT_EQ(offerte, (QStringList{u"16/A7"_s, u"11/12"_s, u"19/21"_s}));
}

// The same two commands as above, now over the possible starting links and states. Assigning
// leaves the work order's state as it was, while removing sets it to C from A and from S, even for
// a piece that was on no list.
TEST_P(OperazioniPezzeTest, PackingListAssignmentAndRemovalByListAndState)
{
    lista(7, 0);
    lista(8, 12);
    struct Caso {
        const char *nome;
        bool assegna;
        DbValue prima;  // the piece's link before
        QString scelta; // the list chosen in the search
        QString stato;  // the work order's state before
        QString dopo;   // the link after
        QString statoDopo;
        bool avviso;
        // One confirmation, plus one more when the list has a delivery note and the warning
        // follows. A closed search shows nothing at all.
        int domande; // questions and messages shown
    };
    const Caso casi[] = {
        {"no link: the search opens, no warning", true, DbValue(), u"7"_s, u"A"_s, u"7"_s, u"A"_s, false, 1},
        {"link 0: assigned, then the warning", true, Amount(0), u"8"_s, u"A"_s, u"8"_s, u"A"_s, true, 2},
        {"search closed: nothing asked or written", true, DbValue(), QString(), u"A"_s, u"<null>"_s, u"A"_s, false, 0},
        {"removed from a list without delivery note, dispatched", false, Amount(7), {}, u"S"_s, u"0"_s, u"C"_s, false, 1},
        {"removed from a delivered list, open", false, Amount(8), {}, u"A"_s, u"0"_s, u"C"_s, true, 2},
        {"removed though on no list", false, DbValue(), {}, u"A"_s, u"0"_s, u"C"_s, false, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Removal goes by global number 503, so it finds the piece whatever link the previous case
        // left on it.
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 503"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s);
        pezza(kOrigine, 3, 503, {{u"KQ02_NUM_PACKL_KQ04"_s, c.prima}});
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {c.stato, kOrigine});
        ContestoOperazioni x = ctx();
        const QString scelta = c.scelta;
        x.scegliPL = [scelta](const QString &) { return scelta; };
        // The messages are counted from zero in each case, so those of earlier cases must be
        // dropped first.
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        const RisultatoOperazione r = c.assegna ? assegnaPL(x, Amount(3)) : eliminaDaPL(x, Amount(3));
        // Removal cases have an empty scelta as well, because they open no search. An empty choice
        // therefore means a cancelled command only when the case assigns.
        EXPECT_EQ(r.esito, c.scelta.isEmpty() && c.assegna ? EsitoOperazione::Annullata : EsitoOperazione::Eseguita)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), c.dopo);
        EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}),
                  c.statoDopo);
        EXPECT_EQ(int(prompt.shown.size()), c.domande);
        EXPECT_EQ(prompt.lastMessage().startsWith(u"Il packinglist selezionato è già stato evaso"_s), c.avviso);
    }
}

// The rules for a typed number: a whole number other than 0, within a limit, held by no piece of
// the work order. Negative numbers and any of the usual ranges are accepted.
TEST_P(OperazioniPezzeTest, RenumberOnePieceTypedNumber)
{
    pezza(kOrigine, 4, 504);
    pezza(kOrigine, 9, 509);
    // Zero, empty text, letters, fractions with comma or point, the largest 64-bit integer and a
    // sixteen-digit number must all be turned down before anything is written.
    for (const char *testo : {"0", "", "abc", "3,5", "2.5", "9223372036854775807", "1000000000000000"}) {
        SCOPED_TRACE(testo);
        prompt.typeIn(QString::fromLatin1(testo));
        EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(), u"Numero non valido"_s);
    }
    EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Rifiutata); // cancelled
    // Number 11 is held by a piece an importer stored with a blank after the
    // work order's code: a piece of the work order all the same.
    pezza(kOrigine + u' ', 11, 511);
    // The first entry, 4, is the piece's present number. It is refused like any other number in
    // use, so renumbering a piece to itself does not count as done.
    for (const char *testo : {"4", "9", "11"}) {
        prompt.typeIn(QString::fromLatin1(testo));
        EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Non è possibile assegnare alla pezza il numero richiesto. Esiste già una pezza con quel numero"_s);
    }
    EXPECT_EQ(progressivi(kOrigine), u"4 9"_s);
    // Blanks around the number are ignored, so this is read as 20.
    prompt.typeIn(u" 20 "_s);
    ASSERT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), u"9 20"_s);
    // Both defect rows move to progressive 20, while their global number stays 504: renumbering
    // changes the piece's place in the work order and not its identity.
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 20 AND KQ03_CODUNI = 504"_s), 2);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 20"_s), u"504"_s);
    // Any range, a negative number too: the defects follow.
    const struct {
        const char *testo;
        // One piece goes through both steps, from 20 to 9001 and from there to -3, so the second
        // step depends on the first having succeeded.
        int da, a;
    } numeri[] = {{"9001", 20, 9001}, {"-3", 9001, -3}};
    for (const auto &n : numeri) {
        SCOPED_TRACE(n.testo);
        prompt.typeIn(QString::fromLatin1(n.testo));
        ASSERT_EQ(rinumeraPezza(ctx(), Amount(n.da)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 504"_s), QString::number(n.a));
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = ? AND KQ03_CODUNI = 504"_s, {Amount(n.a)}), 2);
    }
    // By global number in the "generale" mode: the entry 9 names the piece
    // numbered 9, not the one whose progressive is 9.
    pezza(kOrigine, 6, 9);
    ContestoOperazioni g = ctx();
    g.generale = true;
    prompt.typeIn(u"30"_s);
    ASSERT_EQ(rinumeraPezza(g, Amount(9)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    // The piece at progressive 9, with global number 509, has stayed in place, while the one
    // numbered 9 went from 6 to 30. The piece stored with the blank at 11 is not in this text,
    // which covers the bare code alone.
    EXPECT_EQ(progressivi(kOrigine), u"-3 9 30"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 30"_s), u"9"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 30 AND KQ03_CODUNI = 9"_s), 2);
}

// The number typed is held under the code with the one blank an importer
// leaves: by a piece of this work order when no work order is kept so, by
// the twin work order's own piece when one is, which leaves it free here.
TEST_P(OperazioniPezzeTest, RenumberOnePieceToANumberHeldUnderTheOtherSpelling)
{
    const QString conBlank = kOrigine + u' ';
    const struct {
        const char *nome;
        bool gemella; // a work order kept under the code with the blank
        EsitoOperazione esito;
        QString progressivi; // of kOrigine after
    } casi[] = {
        {"the work order's own piece", false, EsitoOperazione::Rifiutata, u"4"_s},
        {"the twin work order's piece", true, EsitoOperazione::Eseguita, u"11"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?)"_s, {kOrigine, conBlank});
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s, {kOrigine, conBlank});
        // Removing the twin's row matters as much as removing the pieces, because that row alone
        // decides between the two outcomes.
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {conBlank});
        if (c.gemella)
            scheda(conBlank, u"N1"_s);
        pezza(kOrigine, 4, 504);
        // This piece exists in both cases with the same key. Without a twin it makes 11 taken and
        // the command is refused; with one, piece 4 may become 11 beside it.
        pezza(conBlank, 11, 511);
        prompt.typeIn(u"11"_s);
        EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, c.esito) << prompt.lastMessage().toStdString();
        EXPECT_EQ(progressivi(kOrigine), c.progressivi);
        // Refused or not, the piece that held 11 under the other spelling must not have been
        // touched.
        EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 511"_s), u"11"_s);
    }
}

// Listed pieces are numbered from 1 in the order given, passing over numbers held by pieces
// outside the list. Here 3 becomes 1, the unlisted 2 is skipped, 5 becomes 3 and 9001 becomes 4.
TEST_P(OperazioniPezzeTest, RenumberListedPiecesSkipsNumbersOfUnlistedOnes)
{
    pezza(kOrigine, 3, 503);
    pezza(kOrigine, 5, 505);
    pezza(kOrigine, 9001, 509);
    pezza(kOrigine, 2, 502); // not listed (a piece not closed)
    // Null counts as 0, so a piece that was never saved compares cleanly with one whose count was
    // raised.
    const auto versione = [&](int numero) {
        return valore(u"SELECT COALESCE(KQ02_VERSIONE, 0) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = %1"_s.arg(numero));
    };
    const QString versione502 = versione(502), versione509 = versione(509);
    const RisultatoOperazione r = rinumeraPezze(ctx(), {Amount(3), Amount(5), Amount(9001)});
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(1), Amount(3), Amount(4)}));
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 509"_s), u"4"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 502"_s), u"2"_s);
    // The piece left where it was keeps its save count: a workplace holding
    // it saves on; one moved holds another.
    EXPECT_EQ(versione(502), versione502);
    EXPECT_NE(versione(509), versione509);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 4 AND KQ03_CODUNI = 509"_s), 2);
    // Pieces in each other's way pass through numbers from 90000 on. None may still be there once
    // the command has finished.
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG >= 90000"_s), 0);
    // By global number in the "generale" mode.
    ContestoOperazioni c = ctx();
    c.generale = true;
    // Before this call 503 is at 1, 502 at 2, 505 at 3 and 509 at 4. Listed first, 509 takes 1;
    // then 2 and 3 are held by unlisted pieces, so 503 gets 4. The two swap places, which works
    // only if one steps aside first.
    ASSERT_EQ(rinumeraPezze(c, {Amount(509), Amount(503)}).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 509"_s), u"1"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"4"_s);
}

// A piece that stepped out to the numbers past 90000 in an older
// renumbering and stayed there: a piece that steps out of another's way now
// takes a number nobody holds, rather than that one's, which the unique key
// refuses and with it the whole renumbering.
TEST_P(OperazioniPezzeTest, RenumberStepsOutPastAPieceLeftInTheTemporaryNumbers)
{
    const struct {
        // The first entry, piece 2, wants number 1 while piece 1 still holds it, so one of them
        // has to step out. The number 90000 is already taken by 590, listed or not.
        const char *nome;
        QList<Amount> voci;  // the list's order: not by number
        const char *attesi;  // progressives of 502, 501, 590
    } casi[] = {
        {"listed", {Amount(2), Amount(1), Amount(90000)}, "1 2 3"},
        {"not listed", {Amount(2), Amount(1)}, "1 2 90000"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied completely, the target's starting pieces included, because this
        // test looks at nothing but its own three pieces.
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        pezza(kOrigine, 2, 502);
        pezza(kOrigine, 1, 501);
        pezza(kOrigine, 90000, 590);
        const RisultatoOperazione r = rinumeraPezze(ctx(), c.voci);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        QStringList ora;
        // Same order as in attesi. Each piece's new progressive is then used to count its defects,
        // so a piece that arrived without them fails here too.
        for (int numero : {502, 501, 590}) {
            ora << valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = %1"_s.arg(numero));
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = %1 AND KQ03_CODUNI = %2"_s.arg(ora.last()).arg(numero)),
                      2);
        }
        EXPECT_EQ(ora.join(u' '), QString::fromLatin1(c.attesi));
    }
}

// A number held by a piece an importer stored under the work order's code
// with a blank after it stays that piece's: renumbered pieces pass it over.
TEST_P(OperazioniPezzeTest, RenumberSkipsNumbersHeldUnderTheCodeWithABlank)
{
    pezza(kOrigine, 3, 503);
    pezza(kOrigine, 5, 505);
    pezza(kOrigine + u' ', 1, 501);
    const RisultatoOperazione r = rinumeraPezze(ctx(), {Amount(3), Amount(5)});
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    // The number 1 is held under the spelling with the blank, and no twin work order exists. So 3
    // becomes 2 and 5 becomes 3, the second taking the number the first has just left.
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(2), Amount(3)}));
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 505"_s), u"3"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 501"_s), u"1"_s);
}

// The maintenance form: deletion without invoice tests or log row,
// renumbering of every piece of the work order, defect codes regenerated.
TEST_P(OperazioniPezzeTest, MaintenanceProfiles)
{
    // Piece 3 is invoiced and on a delivered list, the combination that the ordinary deletion
    // refuses. It stays for the second maintenance deletion below.
    lista(7, 12);
    pezza(kOrigine, 3, 503, {{u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    pezza(kOrigine, 7001, 504);
    pezza(kOrigine, 9002, 505);
    pezza(kOrigine, 9003, 506);
    ASSERT_EQ(eliminaPezze(ctx(), {Amount(9003)}, ProfiloElimina::manutenzione()).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 0);
    // With tutte set the list of entries is empty and the command gathers the pieces itself. The
    // progressives 3, 7001 and 9002 close up to 1, 2 and 3, so ranges are not kept apart.
    ProfiloRinumera tutte;
    tutte.tutte = true;
    ASSERT_EQ(rinumeraPezze(ctx(), {}, tutte).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), u"1 2 3"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 505"_s), u"3"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3 AND KQ03_CODUNI = 505"_s,
                    {kOrigine}),
              2);
    // Progressive 1 is now the invoiced piece 503. Its deletion goes through because the
    // maintenance profile leaves out the invoice test.
    ASSERT_EQ(eliminaPezze(ctx(), {Amount(1)}, ProfiloElimina::manutenzione()).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), u"2 3"_s);

    // Clearing every code first means that a right value afterwards can only have been written by
    // the regeneration.
    esegui(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = 0"_s);
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kOrigine}, {u"KQ03_COD_PROG"_s, Amount(77)},
                               {u"KQ03_CODUNI"_s, Amount(9)}});
    ASSERT_EQ(rigeneraCodiciDifetti(ctx()).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(prompt.lastMessage(), u"FINE"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 2 AND KQ03_CODUNI = 504"_s), 2);
    // The target's piece 12 gets its code 112 back although the context was not opened on that
    // work order: the regeneration covers more than the current one.
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 12 AND KQ03_CODUNI = 112"_s,
                    {kDest}),
              2);
    // No piece stands at progressive 77, so there is no global number to copy. The orphan row
    // keeps the 9 it had.
    EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 77"_s), u"9"_s);
}

// Each command with the database refusing each of its writes in turn: one
// message naming the piece and the step, nothing of it left written.
TEST_P(OperazioniPezzeTest, AFailureAtAnyWriteStepLeavesTheDatabaseUnchanged)
{
    scheda(u"2600003"_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 10);
    // Piece 3 is tied to this serial through KQ02_NUMEXP. Without that link a move would have no
    // metres to adjust, and the fault on KQ21_PEZZEORIGINE would never be hit.
    matricola(kOrigine, u"OLD1"_s, 200);
    lista(7, 0);
    pezza(kOrigine, 3, 503, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    pezza(kOrigine, 4, 504);
    struct Caso {
        const char *comando;
        const char *tabella;
        const char *operazione;
        const char *passo;
        const char *passoSqlite = nullptr; // where SQLite fails at another step
    };
    const Caso casi[] = {
        {"sposta", "KQ03_DIFETTI", "UPDATE", "spostamento dei difetti"},
        {"sposta", "KQ21_PEZZEORIGINE", "UPDATE", "metri delle matricole"},
        {"sposta", "KQ30_LOGOPERAZIONI", "INSERT", "registro operazioni"},
        // The piece's row is the move's first write of the piece table on
        // both engines: its defect rows follow it, and no trigger writes the
        // piece again for them.
        {"sposta", "KQ02_PEZZE", "UPDATE", "spostamento della pezza"},
        {"duplica", "KQ02_PEZZE", "INSERT", "copia della pezza"},
        {"duplica", "KQ03_DIFETTI", "INSERT", "copia dei difetti"},
        {"duplica", "KQ30_LOGOPERAZIONI", "INSERT", "registro operazioni"},
        {"elimina", "KQ03_DIFETTI", "DELETE", "eliminazione dei difetti"},
        {"elimina", "KQ30_LOGOPERAZIONI", "INSERT", "registro operazioni"},
        {"elimina", "KQ02_PEZZE", "DELETE", "eliminazione della pezza"},
        {"rinumera", "KQ02_PEZZE", "UPDATE", "rinumerazione della pezza"},
        {"rinumera", "KQ03_DIFETTI", "UPDATE", "rinumerazione dei difetti"},
        {"rinumeraUna", "KQ03_DIFETTI", "UPDATE", "rinumerazione dei difetti"},
        {"assegnaPL", "KQ02_PEZZE", "UPDATE", "assegnazione della pezza"},
        {"eliminaDaPL", "KQ01_SCHEDE", "UPDATE", "stato della disposizione"},
        {"eliminaDaPL", "KQ02_PEZZE", "UPDATE", "rimozione della pezza dal PL"},
    };
    // Taken once for all cases. Every case must return to exactly this state, so a leftover from
    // one would also spoil the comparison of each case after it.
    const QString prima = istantanea();
    for (const Caso &c : casi) {
        const QString comando = QString::fromLatin1(c.comando);
        SCOPED_TRACE(comando.toStdString() + " " + c.tabella + " " + c.operazione);
        // From here until togliGuasto the database refuses this one operation on this one table,
        // and every other write goes through. Writes made before the refused one must therefore be
        // rolled back.
        guasto(QString::fromLatin1(c.tabella), QString::fromLatin1(c.operazione));
        ContestoOperazioni x = ctx();
        x.scegliDispo = [] { return u"2600003"_s; };
        x.scegliPL = [](const QString &) { return u"7"_s; };
        // Two pieces where the command takes several.
        const QList<Amount> due{Amount(4), Amount(3)};
        RisultatoOperazione r;
        if (comando == u"sposta")
            r = spostaPezzeUfficio(x, due, ModoOperazione::Multipla);
        else if (comando == u"duplica")
            r = duplicaPezze(x, due);
        else if (comando == u"elimina")
            r = eliminaPezze(x, due, {ModoOperazione::Multipla});
        else if (comando == u"rinumera")
            r = rinumeraPezze(x, due);
        else if (comando == u"rinumeraUna") {
            prompt.typeIn(u"30"_s);
            r = rinumeraPezza(x, Amount(3));
        } else if (comando == u"assegnaPL")
            r = assegnaPL(x, Amount(3));
        else
            r = eliminaDaPL(x, Amount(3));
        // The fault is lifted before the checks and the next case, so that it cannot disturb
        // anything beyond the command it was meant for.
        togliGuasto();
        EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
        EXPECT_TRUE(prompt.lastMessage().contains(u"pezza "_s)) << prompt.lastMessage().toStdString();
        const char *passo = engine() == Engine::SQLite && c.passoSqlite ? c.passoSqlite : c.passo;
        // The message must name the step in words the user can report, and not merely that
        // something failed.
        EXPECT_TRUE(prompt.lastMessage().contains(QString::fromLatin1(passo))) << prompt.lastMessage().toStdString();
        EXPECT_EQ(istantanea(), prima);
    }
    // On PostgreSQL the injected faults rest on a function that outlives the single case, so it is
    // dropped once at the end.
    if (engine() == Engine::PostgreSQL)
        esegui(u"DROP FUNCTION tz_guasto()"_s);
}

// Two workstations moving pieces into one work order, and renumbering one
// work order, at the same moment: no progressive is ever given twice.
TEST_P(OperazioniPezzeTest, TwoConnectionsAtOnceKeepProgressivesUnique)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "two connections writing at once: PostgreSQL";
    constexpr int kPezze = 15;
    scheda(u"2600004"_s, u"N1"_s);
    for (int i = 1; i <= kPezze; ++i) {
        pezza(kOrigine, i, 1000 + i);
        pezza(u"2600004"_s, i, 2000 + i);
    }
    // Failures are counted in an atomic and checked after the threads have ended, so the worker
    // threads themselves do no test assertions.
    std::atomic<int> falliti{0};
    std::atomic<bool> via{false};
    const QString connessione = conn();
    auto sposta = [&](const QString &origine) {
        // Both threads wait here until the flag is set, so that neither has finished its moves
        // before the other has started.
        while (!via.load())
            std::this_thread::yield();
        for (int i = 1; i <= kPezze; ++i) {
            ContestoOperazioni c = ctx(origine);
            c.connessione = connessione;
            // One call per piece gives fifteen separate commands in each thread, and so many
            // chances for the two to pick the next number at the same moment.
            if (spostaPezzeUfficio(c, {Amount(i)}, ModoOperazione::Multipla).esito != EsitoOperazione::Eseguita)
                ++falliti;
        }
        // Qt allows a database connection to be used only by the thread that opened it, so each
        // thread must close its own before it ends.
        Database::closeThreadConnections();
    };
    {
        std::thread a(sposta, kOrigine), b(sposta, u"2600004"_s);
        via = true;
        a.join();
        b.join();
    }
    EXPECT_EQ(falliti.load(), 0);
    // The target had three pieces and receives fifteen from each side: 3 + 30 = 33. The next check
    // asks for the same number of distinct progressives, so any number given twice lowers it.
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}), 3 + 2 * kPezze);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_COD_PROG) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}),
              QString::number(3 + 2 * kPezze));
    // Moved pieces continue after 12, the highest number below 7000, and not after 7000 as copies
    // do. Thirty of them without a gap end at 42.
    EXPECT_EQ(valore(u"SELECT MAX(KQ02_COD_PROG) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG < 7000"_s,
                     {kDest}),
              QString::number(12 + 2 * kPezze));

    // Both renumber the target's listed pieces, each from the list it saw.
    QList<Amount> elenco;
    // The numbers 1 to 42 as both workstations saw them. At this point 2 to 11 name no piece, and
    // 7000 is left out, so it has to keep its place.
    for (int i = 1; i <= 12 + 2 * kPezze; ++i)
        elenco.append(Amount(i));
    std::atomic<int> riusciti{0};
    // The gate is shut again, otherwise the second pair of threads would run straight through it.
    via = false;
    auto rinumera = [&] {
        while (!via.load())
            std::this_thread::yield();
        for (int giro = 0; giro < 3; ++giro) {
            ContestoOperazioni c = ctx(kDest);
            c.connessione = connessione;
            QList<Amount> voci = elenco;
            // Reversing the order gives the pieces different numbers in every successful round. In
            // ascending order a second round would find nothing to move.
            std::reverse(voci.begin(), voci.end());
            if (rinumeraPezze(c, voci, {false}).esito == EsitoOperazione::Eseguita)
                ++riusciti;
        }
        Database::closeThreadConnections();
    };
    {
        std::thread a(rinumera), b(rinumera);
        via = true;
        a.join();
        b.join();
    }
    // A workstation may find its list out of date and be refused, so not all six rounds have to
    // succeed. At least one must, or the checks below would prove nothing.
    EXPECT_GT(riusciti.load(), 0);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_COD_PROG) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}),
              QString::number(3 + 2 * kPezze));
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG >= 90000"_s), 0);
}

// Another workstation writes while this one's dialog or question is open:
// each command finds the piece again inside its transaction and refuses
// what no longer holds, writing nothing, or passes over what its multiple
// form passes over.
TEST_P(OperazioniPezzeTest, WhatAnotherWorkstationChangesDuringTheDialogIsCheckedAgain)
{
    const QString nome = u"zz-altra-postazione"_s;
    // A connection of its own, so that what it writes is committed independently of the
    // transaction the tested command opens.
    QSqlDatabase altraDb = Database::openDedicated(conn(), nome);
    ASSERT_TRUE(altraDb.isOpen());
    auto altra = [&](const QString &sql) {
        Query q(altraDb);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().toStdString();
    };
    const QString pezza3 = u" WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s;
    const QString inFattura = u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 555"_s + pezza3;
    // Invoice and delivered list together, since list 5 has a delivery note. By global number an
    // invoice alone would not stop the command, so the cases with generale need both.
    const QString evasa = u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 555, KQ02_NUM_PACKL_KQ04 = 5"_s + pezza3;
    // Moved away, and a new piece took its progressive.
    const QString sostituita = u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 999"_s + pezza3;
    const QString giaFatturata = u"La pezza risulta già fatturata. Impossibile "_s;
    const QString evasaFatturata = u"La pezza risulta già fatturata ed evasa con una bolla. Impossibile "_s;
    const QString nonCaricata = u"non è più quella caricata"_s;
    struct Caso {
        const char *nome;
        QString scrittura;   // what the other workstation writes
        // A case writes either while the search dialog is open or while a named question is shown.
        // The moment matters: the command has read the piece by then but has not yet begun to
        // write.
        QString durante;     // the question it writes during; empty: the search dialog
        std::function<RisultatoOperazione(ContestoOperazioni &)> comando;
        EsitoOperazione esito;
        QString messaggio;   // contained in the last message
        QString dopo;        // the piece's work order, progressive and list afterwards
    };
    const Caso casi[] = {
        {"assign: put meanwhile on list 5, which has a delivery note", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 5"_s + pezza3,
         {}, [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata,
         u"già inclusa in un PL"_s, u"2600001 3 5"_s},
        {"assign: another piece in its place", sostituita, {},
         [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata, nonCaricata,
         u"2600001 3 0"_s},
        {"assign: the list chosen deleted", u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 6"_s, {},
         [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata,
         u"il PL scelto non esiste più"_s, u"2600001 3 0"_s},
        {"assign: nothing changed", {}, {}, [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); },
         EsitoOperazione::Eseguita, u"Confermi l'assegnazione"_s, u"2600001 3 6"_s},
        {"single move: invoiced meanwhile", inFattura, {},
         [](ContestoOperazioni &c) { return spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Singola); },
         EsitoOperazione::Rifiutata, giaFatturata + u"spostarla."_s, u"2600001 3 0"_s},
        {"single move by global number: invoiced and delivered meanwhile", evasa, {},
         [](ContestoOperazioni &c) {
             c.generale = true;
             return spostaPezzeUfficio(c, {Amount(503)}, ModoOperazione::Singola);
         },
         EsitoOperazione::Rifiutata, evasaFatturata + u"spostarla."_s, u"2600001 3 5"_s},
        {"single move by global number, with the right: moved", evasa, {},
         [](ContestoOperazioni &c) {
             // The same change as in the case before, but the right lifts the refusal. The piece
             // moves to 13 in the target and keeps list 5.
             c.generale = true;
             c.potere = true;
             return spostaPezzeUfficio(c, {Amount(503)}, ModoOperazione::Singola);
         },
         EsitoOperazione::Eseguita, u"Sei sicuro di voler spostare"_s, u"2600002 13 5"_s},
        {"single move: another piece in its place", sostituita, u"Sei sicuro di voler spostare"_s,
         [](ContestoOperazioni &c) { return spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Singola); },
         EsitoOperazione::Rifiutata, nonCaricata, u"2600001 3 0"_s},
        {"multiple move: the invoiced and delivered one passed over", evasa, {},
         [](ContestoOperazioni &c) {
             // Piece 3 is passed over and piece 4 is moved, so the command counts as carried out
             // even though its last message speaks of pieces left behind.
             return spostaPezzeUfficio(c, {Amount(3), Amount(4)}, ModoOperazione::Multipla);
         },
         EsitoOperazione::Eseguita, u"Non è stato possibile spostare le pezze già fatturate"_s, u"2600001 3 5"_s},
        {"duplicate: another piece in its place", sostituita, {},
         [](ContestoOperazioni &c) { return duplicaPezze(c, {Amount(3), Amount(4)}); }, EsitoOperazione::Rifiutata,
         u"Duplicazione non eseguita: "_s, u"2600001 3 0"_s},
        {"duplicate: the piece changed, said as it is", sostituita, {},
         [](ContestoOperazioni &c) { return duplicaPezze(c, {Amount(3), Amount(4)}); }, EsitoOperazione::Rifiutata,
         nonCaricata, u"2600001 3 0"_s},
        {"single deletion: invoiced between the two questions", inFattura, u"Tutti i dati relativi"_s,
         [](ContestoOperazioni &c) { return eliminaPezze(c, {Amount(3)}); }, EsitoOperazione::Rifiutata,
         giaFatturata + u"eliminarla."_s, u"2600001 3 0"_s},
        {"removal from the list: invoiced and delivered meanwhile", evasa, u"Confermi l'eliminazione della pezza"_s,
         [](ContestoOperazioni &c) { return eliminaDaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata,
         evasaFatturata + u"toglierla dal PL."_s, u"2600001 3 5"_s},
        {"renumbering: another piece in its place", sostituita, u"L'operazione non sarà reversibile"_s,
         [this](ContestoOperazioni &c) {
             // Only this command reads a typed number, so it is supplied here and not for every
             // case in the loop.
             prompt.typeIn(u"30"_s);
             return rinumeraPezza(c, Amount(3));
         },
         EsitoOperazione::Rifiutata, nonCaricata, u"2600001 3 0"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the origin and whatever an earlier case moved into the target, such as 13,
        // leaving the target's own 1, 12 and 7000. The checks below count on exactly three pieces
        // there.
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? OR KQ03_COD_PROG NOT IN (1, 12, 7000)"_s, {kOrigine});
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? OR KQ02_COD_PROG NOT IN (1, 12, 7000)"_s, {kOrigine});
        esegui(u"DELETE FROM KQ04_PACKINGLIST"_s);
        esegui(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
        // The lists are made anew each time because one case deletes list 6 and others depend on
        // it: 5 has delivery note 2, 6 has none.
        lista(5, 2);
        lista(6, 0);
        pezza(kOrigine, 3, 503);
        pezza(kOrigine, 4, 504);
        const QString prima = istantanea();
        ContestoOperazioni x = ctx();
        // This is what reveals an exchanged piece. Progressive 3 still exists after the other
        // workstation's write, but it holds 999 and not the 503 loaded.
        x.numeroCaricato = Amount(503); // as the form loaded the piece shown
        bool scritto = false;
        // Within the loop this name hides the fixture's scrivi. It writes at most once, since the
        // same question or dialog could come up again, and it notes its call even when the case
        // has nothing to write.
        auto scrivi = [&] {
            if (!scritto && !c.scrittura.isEmpty())
                altra(c.scrittura);
            scritto = true;
        };
        if (c.durante.isEmpty()) {
            x.scegliDispo = [&] {
                scrivi();
                return kDest;
            };
            x.scegliPL = [&](const QString &) {
                scrivi();
                return u"6"_s;
            };
        } else {
            // Called for every prompt shown, so the start of its text picks the one question
            // during which the other workstation is to act.
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text.startsWith(c.durante))
                    scrivi();
            };
        }
        const RisultatoOperazione r = c.comando(x);
        // The hook refers to variables of this round of the loop. It must be gone before they are,
        // and before the next case shows its first message.
        prompt.whileShown = {};
        // Without this a case could pass although its dialog or question never appeared and the
        // other workstation therefore wrote nothing.
        EXPECT_TRUE(scritto || c.scrittura.isEmpty());
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_TRUE(prompt.lastMessage().contains(c.messaggio)) << prompt.lastMessage().toStdString();
        // An invoice refusal is the plain notice it is before any dialog.
        if (prompt.lastMessage().startsWith(giaFatturata) || prompt.lastMessage().startsWith(evasaFatturata)) {
            EXPECT_EQ(prompt.shown.last().icon, Icon::None);
        }
        // The piece is found under 503 or, after the exchange, under 999. The inner cast to
        // integer drops any decimals, so both engines give a plain text such as 2600001 3 5, and a
        // Null list reads as 0.
        EXPECT_EQ(valore(u"SELECT KQ02_COD_NUMERO_KQ01 || ' ' || CAST(CAST(KQ02_COD_PROG AS INTEGER) AS VARCHAR(10)) "
                         u"|| ' ' || CAST(CAST(COALESCE(KQ02_NUM_PACKL_KQ04, 0) AS INTEGER) AS VARCHAR(10)) "
                         u"FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA IN (503, 999)"_s),
                  c.dopo);
        if (r.esito == EsitoOperazione::Rifiutata) {
            // Nothing of the command is written: only the other workstation's change.
            EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 0);
            // The target still has its three starting pieces, so nothing was copied or moved
            // before the refusal.
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}), 3);
            EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), u"A"_s);
            // Two pieces with two defect rows each make four: none was removed, moved or written
            // twice.
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), 4);
        }
        if (c.scrittura.isEmpty() && r.esito == EsitoOperazione::Rifiutata) {
            EXPECT_EQ(istantanea(), prima);
        }
    }
    altraDb.close();
    // The handle must be released before the connection is removed by name. Qt warns that a
    // connection is still in use when a QSqlDatabase object refers to it at that point.
    altraDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
}

} // namespace
} // namespace tz::test::operazioni
