// The piece maintenance form on the database: the reprint of one piece and
// of a whole work order on the norm's slots, the piece list, the defect
// report's query, the identity changes and the command-line label jobs.
#include "manutpezza_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace tz::pieces::manut_db_test {
namespace {

TEST_P(ManutDb, PieceListAndPieceInHand)
{
    QString errore;
    const auto pezze = pezzeDispoManut(kManutDispo, conn(), &errore);
    ASSERT_TRUE(pezze) << errore.toStdString();
    EXPECT_EQ(*pezze, (QList<Amount>{Amount(3), Amount(7001), Amount(9002)}));
    EXPECT_FALSE(pezzeDispoManut(u"9999999"_s, conn(), &errore));
    EXPECT_EQ(errore, u"La scheda richiesta non esiste"_s);

    const auto p = caricaPezzaManut(kManutDispo, Amount(3), conn());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->campi.value(0), kManutDispo);
    EXPECT_EQ(p->campi.value(4), u"ART5"_s);
    EXPECT_EQ(p->campi.value(47), u"123"_s);
    EXPECT_EQ(p->campi.value(10), u"3"_s);
    EXPECT_EQ(p->campi.value(41), u"501"_s);
    EXPECT_FALSE(p->sospesa);
    // Ascending from-metres; code and size in 7, then four columns of 10.
    EXPECT_EQ(p->righeDifetti, (QStringList{u"MACM            5         8                    "_s,
                                            u"BUCP           10        11                    "_s}));
    EXPECT_TRUE(caricaPezzaManut(kManutDispo, Amount(7001), conn())->sospesa);
    EXPECT_FALSE(caricaPezzaManut(kManutDispo, Amount(4), conn()));

    // A defect without its from-metre comes first, and defects at one metre
    // in the order they were entered, on every engine.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kManutDispo}, {u"KQ03_COD_PROG"_s, Amount(9002)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s}, {u"KQ03_DIMENSIONE"_s, u"M"_s},
                               {u"KQ03_A_METRI"_s, Amount(4)}});
    difetto(9002, u"ZZZ"_s, u"P"_s, 1, 3);
    const auto scarto = caricaPezzaManut(kManutDispo, Amount(9002), conn());
    ASSERT_TRUE(scarto);
    EXPECT_EQ(scarto->righeDifetti, (QStringList{rigaDifettoManut(u"NOD"_s, u"M"_s, {}, u"4"_s, {}, {}),
                                                 rigaDifettoManut(u"BUC"_s, u"G"_s, u"1"_s, u"2"_s, {}, {}),
                                                 rigaDifettoManut(u"ZZZ"_s, u"P"_s, u"1"_s, u"3"_s, {}, {})}));
}

TEST(ManutPasso, StepsStayInsideTheList)
{
    struct Caso {
        int indice, voci;
        bool avanti;
        int atteso;
    };
    const Caso casi[] = {{0, 3, true, 1}, {2, 3, true, 2}, {0, 3, false, 0}, {2, 3, false, 1}, {0, 0, true, -1}};
    for (const Caso &c : casi)
        EXPECT_EQ(passoPezzaManut(c.indice, c.voci, c.avanti), c.atteso) << c.indice << " " << c.voci;
}

TEST_P(ManutDb, LabelsOfThePieceOnTheSlotsPrinters)
{
    struct Caso {
        const char *nome;
        std::array<bool, 5> spuntati;
        bool sospesa;
        QStringList stampate;
        QString sosp;
        QStringList prima = {}; // statements before the case (the rows after it keep them)
    };
    const Caso casi[] = {
        // Slots 1 and 3 hold layouts; slot 3 has no printer number: Stamp000.
        {"BothSlots", {true, true, true, true, true}, true, {u"1@Stamp002"_s, u"3@Stamp000"_s}, u"S"_s},
        {"SlotThreeUnticked", {true, true, false, true, true}, false, {u"1@Stamp002"_s}, QString()},
        // Nothing drawn, the flag still stored, empty rather than Null.
        {"NoneTicked", {false, false, false, false, false}, false, {}, QString()},
        // The norm as an importer stores it, one blank after its code: the
        // same slots, printers and allowance.
        {"NormStoredWithABlank",
         {true, true, true, true, true},
         true,
         {u"1@Stamp002"_s, u"3@Stamp000"_s},
         u"S"_s,
         {u"UPDATE KQ11_NORME SET KQ11_Codice_KQ12 = 'ST '"_s, u"UPDATE KQ12_CLINORM SET KQ12_CodNorm_KQ11 = 'ST'"_s}},
        // A norm kept under both spellings is two norms: the customer's,
        // by its code as stored, gives the slots and printers.
        {"TwinNormTheCustomerNamesWithout",
         {true, true, true, true, true},
         false,
         {u"3@Stamp005"_s},
         QString(),
         {u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_carte1, KQ11_st1, KQ11_BonP) VALUES ('ST', '3', '5', 0.5)"_s}},
        {"TwinNormTheCustomerNamesWithTheBlank",
         {true, true, true, true, true},
         false,
         {u"1@Stamp002"_s, u"3@Stamp000"_s},
         QString(),
         {u"UPDATE KQ12_CLINORM SET KQ12_CodNorm_KQ11 = 'ST '"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : c.prima)
            ASSERT_TRUE(Query(conn()).exec(sql)) << sql.toStdString();
        ManutStampanti st;
        ManutPezze run(agganci(st), conn());
        RichiestaManut r;
        r.dispo = kManutDispo;
        r.progressivo = Amount(3);
        r.sospesa = c.sospesa;
        r.spuntati = c.spuntati;
        const EsitoManut e = run.stampaCartellino(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.stampate, c.stampate);
        EXPECT_EQ(sosp(3), c.sosp);
        for (const QString &s : c.stampate) {
            const QString chiave = s.section(u'@', 1);
            const QStringList pagine = st.pagine(chiave);
            ASSERT_EQ(pagine.size(), 1) << chiave.toStdString();
            // The layout's caption, field 10, the rows in from-metre order
            // with the allowance where the norm gives one.
            EXPECT_EQ(pagine[0], u"Layout"_s + s.section(u'@', 0, 0) + u"|3|MAC|BUC|0,50"_s);
        }
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ManutDb, RefusalsStoreAndPrintNothing)
{
    struct Caso {
        const char *nome;
        QString sql;
        QStringList senzaStampante;
        QString messaggio;
        QString cliente = u"123"_s; // of the work order
        QString ripristino = {};    // run after the case
        bool soloInizio = false;    // the message begins so (the database's own words follow)
        bool mappaIlleggibile = false; // QzPrinters.ini stands but cannot be read, the printers real
    };
    // A read that fails (its table out of the way) refuses with the
    // reason, not as a customer or norm missing, nor with a label that
    // drops the piece's defects or their descriptions.
    const auto via = [](const char *t) { return u"ALTER TABLE "_s + QString::fromLatin1(t) + u" RENAME TO TMP_VIA"_s; };
    const auto torna = [](const char *t) { return u"ALTER TABLE TMP_VIA RENAME TO "_s + QString::fromLatin1(t); };
    const auto illeggibile = [](const char *cosa) {
        return u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + QString::fromUtf8(cosa);
    };
    const Caso casi[] = {
        // The parameters kept under code 0 are nobody's: a work order whose
        // customer names none does not take their norm.
        {"CustomerNamesNone", u"UPDATE KQ12_CLINORM SET KQ12_CodCli_KQ01 = 0"_s, {},
         u"Si è verificato un errore: cliente inesistente o non specificato"_s, u"0"_s},
        {"NoCustomerParameters", u"UPDATE KQ12_CLINORM SET KQ12_CodCli_KQ01 = 999"_s, {},
         u"Si è verificato un errore: cliente inesistente o non specificato"_s},
        {"NoNorm", u"UPDATE KQ12_CLINORM SET KQ12_CodNorm_KQ11 = 'XX'"_s, {},
         u"Si è verificato un errore: norma inesistente o non specificata"_s},
        {"PrinterKeyUnmapped", QString(), {u"Stamp000"_s}, RistampaEtichette::messaggioStampante(u"Stamp000"_s)},
        // Taken as a map without the slot's key, the label would go to the
        // current printer and the piece be marked printed.
        {"PrinterMapThatCannotBeRead", QString(), {},
         u"Impossibile leggere "_s + QDir::toNativeSeparators(m_folder->file(u"QzPrinters.ini"_s))
             + u" (file to open is a directory): la stampante delle etichette non è nota, nessuna etichetta stampata"_s,
         u"123"_s, {}, false, true},
        {"DefectsUnreadable", via("KQ03_DIFETTI"), {}, u"Istruzione rifiutata dal database"_s, u"123"_s,
         torna("KQ03_DIFETTI"), true},
        {"DescriptionsUnreadable", via("KQ08_TABDIFETTI"), {}, illeggibile("descrizioni dei difetti non lette"),
         u"123"_s, torna("KQ08_TABDIFETTI")},
        {"CustomerParametersUnreadable", via("KQ12_CLINORM"), {}, u"Lettura dei parametri del cliente non riuscita: "_s,
         u"123"_s, torna("KQ12_CLINORM"), true},
        {"NormUnreadable", via("KQ11_NORME"), {}, u"Lettura della norma STD non riuscita: "_s, u"123"_s,
         torna("KQ11_NORME"), true},
        // The work order gives the customer: unread, it is no customer missing.
        {"WorkOrderUnreadable", via("KQ01_SCHEDE"), {}, u"Lettura della disposizione 2600001 non riuscita: "_s,
         u"123"_s, torna("KQ01_SCHEDE"), true},
        // A slot whose label cannot be drawn: the piece is not marked.
        {"SlotLayoutNotInTheFile", u"UPDATE KQ11_NORME SET KQ11_carte1 = '5'"_s, {},
         u"Layout Etichetta5 assente in QzMagaEtic.ini: nessuna etichetta stampata"_s, u"123"_s,
         u"UPDATE KQ11_NORME SET KQ11_carte1 = '1'"_s},
        {"LayoutValueBeyondThePage", u"UPDATE KQ11_NORME SET KQ11_carte1 = '8'"_s, {},
         u"Layout Etichetta8, chiave MappaY2: il valore 1E20 è fuori dalla pagina; etichetta non stampata"_s,
         u"123"_s, u"UPDATE KQ11_NORME SET KQ11_carte1 = '1'"_s},
        {"PieceGone", u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s, {},
         u"La pezza 3 della dispo 2600001 non è più presente in archivio"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"_s, {c.cliente}));
        if (!c.sql.isEmpty()) {
            Query q(conn());
            ASSERT_TRUE(q.exec(c.sql)) << q.lastError().toStdString();
        }
        ManutStampanti st;
        AgganciManut a = agganci(st, c.senzaStampante);
        if (c.mappaIlleggibile) {
            CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s});
            ASSERT_TRUE(QDir().mkpath(m_folder->file(u"QzPrinters.ini"_s)));
            a.stampanteDaChiave = {};
        }
        ManutPezze run(a, conn());
        RichiestaManut r;
        r.dispo = kManutDispo;
        r.progressivo = Amount(3);
        r.sospesa = true;
        const EsitoManut e = run.stampaCartellino(r);
        if (c.mappaIlleggibile) {
            QDir(m_folder->file(u"QzPrinters.ini"_s)).removeRecursively();
            CurrentPrinter::setInstalledForTest(std::nullopt);
        }
        EXPECT_FALSE(e.ok);
        if (c.soloInizio) {
            EXPECT_TRUE(e.messaggio.startsWith(c.messaggio)) << e.messaggio.toStdString();
        } else {
            EXPECT_EQ(e.messaggio, c.messaggio);
        }
        EXPECT_TRUE(st.canvas.isEmpty());
        if (!c.ripristino.isEmpty()) {
            ASSERT_TRUE(Query(conn()).exec(c.ripristino));
        }
        EXPECT_NE(sosp(3), u"S"_s);
        Query q(conn());
        if (c.sql.startsWith(u"UPDATE KQ12"_s)) {
            ASSERT_TRUE(q.exec(u"UPDATE KQ12_CLINORM SET KQ12_CodCli_KQ01 = 123, KQ12_CodNorm_KQ11 = 'STD'"_s));
        }
    }
}

// Another workstation stores the piece, or one of its defects, after the
// reprint read it and before the flag is stored: the label would carry the
// length or defects the piece no longer has. Nothing is printed nor stored;
// the next reprint prints the piece as now stored.
TEST_P(ManutDb, PieceStoredMeanwhileElsewherePrintsNothing)
{
    const struct {
        const char *nome;
        QString scrittura;
        // Written before the label is read, after the form loaded the piece
        // (its count handed over): the flag's box is the form's, of a piece
        // it no longer shows as stored.
        bool dopoIlCaricamento = false;
    } casi[] = {
        {"metres", u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 120 WHERE KQ02_COD_PROG = 3"_s},
        {"defect", u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = 12 WHERE KQ03_COD_PROG = 3 AND KQ03_DA_METRI = 10"_s},
        {"flag after the load", u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = 3"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ManutStampanti st;
        AgganciManut a = agganci(st);
        RichiestaManut r;
        r.dispo = kManutDispo;
        r.progressivo = Amount(3);
        r.sospesa = true;
        const std::optional<PezzaManut> caricata = caricaPezzaManut(kManutDispo, Amount(3), conn());
        ASSERT_TRUE(caricata);
        r.versione = caricata->versione;
        bool scritta = false;
        if (c.dopoIlCaricamento)
            scritta = Query(conn()).exec(c.scrittura);
        a.stampanteDaChiave = [&](const QString &k) {
            if (!scritta)
                scritta = Query(conn()).exec(c.scrittura);
            return u"P-"_s + k;
        };
        r.sospesa = !c.dopoIlCaricamento;
        const QString prima = sosp(3);
        const EsitoManut e = ManutPezze(a, conn()).stampaCartellino(r);
        ASSERT_TRUE(scritta);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.messaggio, RistampaEtichette::messaggioPezzaCambiataIntanto(kManutDispo, Amount(3)));
        EXPECT_TRUE(st.canvas.isEmpty()) << "nothing drawn";
        EXPECT_EQ(sosp(3), prima) << "flag untouched";
        ManutStampanti st2;
        r.versione.reset();
        EXPECT_TRUE(ManutPezze(agganci(st2), conn()).stampaCartellino(r).ok);
        EXPECT_FALSE(st2.canvas.isEmpty());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ''"_s));
    }
}

// The customer's language code read as a number: anything else is Italian.
TEST_P(ManutDb, CustomersLanguageCode)
{
    const struct {
        const char *testo; // nullptr: Null
        int lingua;
        bool numerica;
    } casi[] = {{"2", 2, true},   {" 3 ", 3, true}, {"-1", -1, true}, {"EN", 0, false},
                {"", 0, false},   {"7", 7, true},   {nullptr, -2, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo ? c.testo : "Null");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ12_CLINORM SET KQ12_Lingua = ?"_s,
                           {c.testo ? DbValue(QString::fromLatin1(c.testo)) : DbValue()}));
        ManutStampanti st;
        ManutPezze run(agganci(st), conn());
        QString messaggio;
        const std::optional<NormaManut> n = run.normaCliente(u" 123"_s, &messaggio);
        ASSERT_TRUE(n) << messaggio.toStdString();
        EXPECT_EQ(n->lingua, c.lingua);
        EXPECT_EQ(n->linguaNumerica, c.numerica);
        EXPECT_EQ(n->layout[0], u"1"_s);
        EXPECT_EQ(n->stampante[0], u"2"_s);
    }
}

TEST_P(ManutDb, DefectReportOfTheWorkOrder)
{
    // A defect of no piece is listed too, without its piece's columns.
    difetto(77, u"XXX"_s, u"P"_s, 1, 1);
    Query q(conn());
    ASSERT_TRUE(q.exec(queryDifettiDispo(), parametriDifettiDispoManut(kManutDispo))) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ03_COD_PROG"_s)) + u":"_s + NullInTesto(q.value(u"KQ02_NUM_PEZZA"_s));
    EXPECT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[0].startsWith(u"3:501"_s));
    EXPECT_TRUE(righe[1].startsWith(u"3:501"_s));
    EXPECT_EQ(righe[2], u"77:"_s);
    EXPECT_EQ(righe[3], u"9002:503"_s);
    ASSERT_TRUE(q.exec(queryDifettiDispo(), parametriDifettiDispoManut(QString())));
    EXPECT_FALSE(q.next()) << "an empty work-order field: an empty report";

    // Not registered yet: said so, nothing shown.
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
    rpt::RecordingSink sink;
    EXPECT_FALSE(stampaDifettiDispo(kManutDispo, &sink, conn()));
    EXPECT_EQ(prompt.lastMessage(), u"Layout ActDifeDispo non ancora disponibile"_s);
    EXPECT_TRUE(sink.kinds().isEmpty());
    // Registered: the rows of the work order typed, trimmed, in a preview.
    auto stampate = std::make_shared<QStringList>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [stampate] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"Field1"_s, {0, 0, 1500, 250}, u"KQ03_COD_PROG"_s);
        rpt::Report *p = r.get();
        det.onFormat = [p, stampate] { *stampate << p->text(u"Field1"_s); };
        return r;
    });
    EXPECT_TRUE(stampaDifettiDispo(u" "_s + kManutDispo + u" "_s, &sink, conn()));
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
    EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(*stampate, (QStringList{u"3"_s, u"3"_s, u"77"_s, u"9002"_s}));
}

// The found metres over the work order's heading: the sum of its pieces,
// empty for a work order without pieces, and no print at all when they
// cannot be read (an empty field would pass for a work order without
// metres).
TEST_P(ManutDb, DefectReportHeadingMetresOfTheWorkOrder)
{
    auto metri = std::make_shared<QStringList>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [metri] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &ph = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        ph.addField(u"MTRIL"_s, {0, 0, 1500, 250});
        rpt::Report *p = r.get();
        ph.onFormat = [p, metri] { *metri << p->text(u"MTRIL"_s); };
        r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        return r;
    });
    const struct Caso {
        const char *nome;
        QString dispo;
        bool colonnaMancante;
        bool stampata;
        QStringList attesi;
    } casi[] = {
        {"pieces of the work order", kManutDispo, false, true, {u"300"_s}},
        {"work order without pieces", u"2699999"_s, false, true, {QString()}},
        {"metres that cannot be read", kManutDispo, true, false, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        metri->clear();
        Query q(conn());
        if (c.colonnaMancante) {
            // The defect rows still read (they select the pieces' columns
            // by the table's star); only the metres sum fails.
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_MT_LORDI TO KQ02_MT_ALTRO"_s))
                << q.lastError().toStdString();
        }
        rpt::RecordingSink sink;
        EXPECT_EQ(stampaDifettiDispo(c.dispo, &sink, conn()), c.stampata);
        EXPECT_EQ(sink.kinds(), c.stampata ? QStringList{u"preview"_s} : QStringList{});
        EXPECT_EQ(*metri, c.attesi);
        if (!c.stampata) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Stampa difetti della dispo non eseguita"_s))
                << prompt.lastMessage().toStdString();
        }
    }
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}

// An importer may leave a blank after a work order's code, on the work
// order, its pieces and their defects: the list still holds every defect of
// it, under the metres of its pieces.
TEST_P(ManutDb, DefectReportOfAWorkOrderStoredWithABlankAfterItsCode)
{
    Query q(conn());
    for (const char *sql : {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = KQ01_COD_NUMERO_KQ02 || ' '",
                            "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = KQ02_COD_NUMERO_KQ01 || ' '",
                            "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = KQ03_COD_NUMERO_KQ02 || ' '"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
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
    rpt::RecordingSink sink;
    EXPECT_TRUE(stampaDifettiDispo(kManutDispo, &sink, conn()));
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
    EXPECT_EQ(*stampate, (QStringList{u"mt 300"_s, u"3"_s, u"3"_s, u"9002"_s}));
}

TEST_P(ManutDb, DefectReportDescribesEachCodeWithinItsGroup)
{
    // MAC is a code of two groups, each with its own description.
    const struct {
        const char *chiave, *gruppo, *codice, *descrizione;
    } codici[] = {{"AMAC", "A", "MAC", "Macchia"}, {"BMAC", "B", "MAC", "Macula"}, {"ABUC", "A", "BUC", "Buco"}};
    for (const auto &c : codici)
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromLatin1(c.chiave)},
                                      {u"KQ08_GrpDif"_s, QString::fromLatin1(c.gruppo)},
                                      {u"KQ08_CodDif"_s, QString::fromLatin1(c.codice)},
                                      {u"KQ08_DESC_DIF"_s, QString::fromLatin1(c.descrizione)}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_GRPDIF = 'A'"_s)) << q.lastError().toStdString();
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kManutDispo}, {u"KQ03_COD_PROG"_s, Amount(7001)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s}, {u"KQ03_GRPDIF"_s, u"B"_s},
                               {u"KQ03_DA_METRI"_s, Amount(4)}});
    auto stampate = std::make_shared<QStringList>();
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [stampate] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"Prog"_s, {0, 0, 1500, 250}, u"KQ03_COD_PROG"_s);
        det.addField(u"Cod"_s, {1500, 0, 1500, 250}, u"KQ03_DIFETTO_KQ08"_s);
        det.addField(u"Desc"_s, {3000, 0, 3000, 250}, u"KQ08_DESC_DIF"_s);
        rpt::Report *p = r.get();
        det.onFormat = [p, stampate] {
            *stampate << p->text(u"Prog"_s) + u" "_s + p->text(u"Cod"_s) + u" "_s + p->text(u"Desc"_s);
        };
        return r;
    });
    rpt::RecordingSink sink;
    EXPECT_TRUE(stampaDifettiDispo(kManutDispo, &sink, conn()));
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
    // One line per defect, each piece's in start-metre order.
    EXPECT_EQ(*stampate, (QStringList{u"3 MAC Macchia"_s, u"3 BUC Buco"_s, u"7001 MAC Macula"_s, u"9002 BUC Buco"_s}));
}

TEST_P(ManutDb, IdentityChangesUseTheFormsProgressives)
{
    ContestoOperazioni ctx;
    ctx.connessione = conn();
    ctx.dispo = kManutDispo;
    ctx.generale = true; // the workstation's setting plays no part on this form
    // No to either question changes nothing.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    EXPECT_EQ(rinumeraPezzeManut(ctx).esito, EsitoOperazione::Annullata);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG IN (3, 7001, 9002)"_s), u"3"_s);
    // The questions of each, asked as plain Yes/No boxes; the input box of
    // the single renumbering offers nothing.
    {
        const struct {
            const char *nome;
            std::function<void()> operazione;
            QStringList testi;
        } domande[] = {
            {"deletion", [&] { eliminaPezzaManut(ctx, Amount(3)); },
             {u"Sei sicuro di voler eliminare la pezza selezionata?"_s,
              u"Tutti i dati relativi alla pezza andranno irrimediabilmente persi. Confermi?"_s}},
            {"one piece", [&] { rinumeraPezzaManut(ctx, Amount(3)); },
             {u"Sei sicuro di voler procedere alla rinumerazione della pezza?"_s,
              u"L'operazione non sarà reversibile. Preseguo?"_s, u"Inserisci il nuovo numero della pezza"_s,
              u"Numero non valido"_s}},
            {"every piece", [&] { rinumeraPezzeManut(ctx); },
             {u"Sei sicuro di voler procedere alla rinumerazione delle pezze della disposizione corrente?"_s,
              u"L'operazione non sarà reversibile. Si consiglia di fare un backup del database prima di "
              u"proseguire. Preseguo?"_s}},
        };
        for (const auto &d : domande) {
            SCOPED_TRACE(d.nome);
            prompt.shown.clear();
            prompt.answer(Answer::Yes);
            // The last question of the two declined; the input box cancelled.
            const bool chiedeNumero = d.testi.size() > 2;
            prompt.answer(chiedeNumero ? Answer::Yes : Answer::No);
            if (chiedeNumero)
                prompt.typeIn(std::nullopt);
            d.operazione();
            QStringList visti;
            for (const auto &v : prompt.shown) {
                visti << v.text;
                if (v.kind == u"message"_s && v.text != u"Numero non valido"_s) {
                    EXPECT_EQ(v.buttons, Buttons::YesNo) << v.text.toStdString();
                }
                if (v.kind == u"input"_s) {
                    EXPECT_EQ(v.proposto, QString());
                }
            }
            EXPECT_EQ(visti, d.testi);
            EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG IN (3, 7001, 9002)"_s), u"3"_s);
        }
    }
    // No to the first question: the second is not asked.
    for (const auto &operazione : std::initializer_list<std::function<EsitoOperazione()>>{
             [&] { return rinumeraPezzeManut(ctx).esito; }, [&] { return eliminaPezzaManut(ctx, Amount(3)).esito; },
             [&] { return rinumeraPezzaManut(ctx, Amount(3)).esito; }}) {
        prompt.shown.clear();
        prompt.answer(Answer::No);
        EXPECT_EQ(operazione(), EsitoOperazione::Annullata);
        EXPECT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG IN (3, 7001, 9002)"_s), u"3"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), u"3"_s);
    }
    // Every piece, whatever its range, numbered 1 to n; defects follow.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(rinumeraPezzeManut(ctx).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"3"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s), u"2"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), u"1"_s);
    // One piece to a typed number; its own number is taken.
    struct Caso {
        std::optional<QString> testo;
        QString messaggio;
    };
    const Caso casi[] = {
        {QString(), u"Numero non valido"_s},
        {u"0"_s, u"Numero non valido"_s},
        {u"abc"_s, u"Numero non valido"_s},
        {std::nullopt, u"Numero non valido"_s},
        {u"1"_s, u"Non è possibile assegnare alla pezza il numero richiesto. Esiste già una pezza con quel numero"_s},
    };
    for (const Caso &c : casi) {
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        prompt.typeIn(c.testo);
        EXPECT_EQ(rinumeraPezzaManut(ctx, Amount(1)).esito, EsitoOperazione::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u" 9500 "_s);
    ASSERT_EQ(rinumeraPezzaManut(ctx, Amount(1)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 9500"_s), u"2"_s);
    // Delete by progressive, with its defects.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(eliminaPezzaManut(ctx, Amount(9500)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), u"2"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), u"1"_s);
    // A piece without defects: its row alone.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(eliminaPezzaManut(ctx, Amount(2)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), u"1"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), u"1"_s);
    // Renumbering a work order without pieces changes nothing.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600009"_s}});
    ContestoOperazioni vuota = ctx;
    vuota.dispo = u"2600009"_s;
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    EXPECT_NE(rinumeraPezzeManut(vuota).esito, EsitoOperazione::Rifiutata);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE"_s), u"3"_s);
    // Unique codes from the global numbers, asked nothing; a defect of no
    // piece keeps its code.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600009"_s}, {u"KQ03_COD_PROG"_s, Amount(4)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s}, {u"KQ03_CODUNI"_s, Amount(77)}});
    ASSERT_EQ(rigeneraProgressiviManut(ctx).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {kManutDispo}),
              u"503"_s);
    EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600009'"_s), u"77"_s);
    EXPECT_EQ(prompt.lastMessage(), u"FINE"_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

TEST_P(ManutDb, GlobalNumberFindsThePiece)
{
    const auto p = pezzaDaNumero(u" 502"_s, conn());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->dispo, kManutDispo);
    EXPECT_EQ(p->progressivo, Amount(7001));
    // 0 is what every piece without a global number carries: it names none
    // of them, nor does a number below it.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kManutDispo}, {u"KQ02_COD_PROG"_s, Amount(40)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(0)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kManutDispo}, {u"KQ02_COD_PROG"_s, Amount(41)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(-3)}});
    for (const QString &n : {u"999"_s, u"abc"_s, QString(), u"502,5"_s, u"0"_s, u" 00 "_s, u"-3"_s})
        EXPECT_FALSE(pezzaDaNumero(n, conn())) << n.toStdString();
}

// "/PrintEtic" and "/PrintCarte" outside the Qvd mode: the office reprint
// of the piece on its norm's slots, sent as a print job (to the PDF folder
// here); an unknown number prints and asks nothing.
// The command-line label of a piece is the office form's: the work order's
// unit and the piece's stored flag.
TEST_P(ManutDb, CommandLineLabelOfThePieceAsTheFormHoldsIt)
{
    const struct {
        const char *flag2; // nullptr: Null
        int prog;
        bool yarde, sospesa;
        const char *sosp; // the piece's stored mark, set first (nullptr: as the fixture has it)
    } casi[] = {{"Y", 3, true, false, nullptr},
                {"N", 7001, false, true, nullptr},
                {nullptr, 3, false, false, nullptr},
                {"y", 3, false, false, nullptr},
                // The mark as every query reads it, case-blind: the print
                // writes the flag back, and must not reopen the piece.
                {"N", 9002, false, true, "s"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag2 ? c.flag2 : "Null");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = ?"_s,
                           {c.flag2 ? DbValue(QString::fromLatin1(c.flag2)) : DbValue()}));
        if (c.sosp) {
            ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ? WHERE KQ02_COD_PROG = ?"_s,
                               {QString::fromLatin1(c.sosp), Amount(c.prog)}));
        }
        const std::optional<RichiestaRistampa> r =
            richiestaDaComando({kManutDispo, Amount(c.prog), Amount()}, u"QAX"_s, conn());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->dispo, kManutDispo);
        EXPECT_EQ(r->progressivo, Amount(c.prog));
        EXPECT_EQ(r->yarde, c.yarde);
        EXPECT_EQ(r->sospesa, c.sospesa);
        EXPECT_EQ(r->lblstato, u"QAX"_s);
    }
}

// The command-line label takes the piece's unit and "Stampata" mark from
// the piece as stored: when that read fails, the label would come out in
// metres for a customer in yards and the mark would be cleared. Nothing is
// printed nor stored, and the reason is given.
TEST_P(ManutDb, CommandLineLabelWhosePieceCannotBeReadPrintsNothing)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'STD', KQ01_FLAG2 = 'Y'"_s));
    const QString prima = sosp(7001);
    ASSERT_EQ(prima, u"S"_s);
    QString errore;
    const std::optional<RichiestaRistampa> r =
        richiestaDaComando({kManutDispo, Amount(7001), Amount()}, u"QAX"_s, u"nessuna-connessione"_s, &errore);
    ManutStampanti st;
    if (r) {
        AgganciRistampa a;
        a.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
        a.superficie = [&st](const QString &k) { return st.superficie(k); };
        EXPECT_FALSE(RistampaEtichette(a, conn()).esegui(*r).ok);
    }
    EXPECT_FALSE(r);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_TRUE(st.canvas.isEmpty()) << "printed in metres";
    EXPECT_EQ(sosp(7001), prima) << "mark cleared";
}

// The command-line label names its piece by its global number: another
// piece that took its work order and progressive since the number was
// looked up (a renumbering at another workstation) is refused, never
// printed and marked in its place.
TEST_P(ManutDb, CommandLineLabelOfAPieceRenumberedMeanwhilePrintsNothing)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'STD'"_s));
    const std::optional<PezzaGlobale> p = pezzaDaNumero(u"501"_s, conn());
    ASSERT_TRUE(p);
    ASSERT_EQ(p->progressivo, Amount(3));
    const std::optional<RichiestaRistampa> r = richiestaDaComando(*p, u"QAX"_s, conn());
    ASSERT_TRUE(r);
    // Another workstation: piece 3 becomes 5, piece 7001 takes its place.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 5 WHERE KQ02_COD_PROG = 3"_s));
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 3 WHERE KQ02_COD_PROG = 7001"_s));
    const QString prima = sosp(3);
    ManutStampanti st;
    AgganciRistampa a;
    a.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
    a.superficie = [&st](const QString &k) { return st.superficie(k); };
    const EsitoRistampa e = RistampaEtichette(a, conn()).esegui(*r);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio, RistampaEtichette::messaggioPezzaAssente(kManutDispo, Amount(3)));
    EXPECT_TRUE(st.canvas.isEmpty()) << "piece 502 printed as 501";
    EXPECT_EQ(sosp(3), prima) << "piece 502 marked";
}

// The command-line label reads the piece's "Stampata" mark before the
// print reads the piece again: a mark another workstation set in between
// is kept, not cleared by the flag read first.
TEST_P(ManutDb, CommandLineLabelKeepsAMarkSetMeanwhile)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_carte1"_s, u"1"_s}, {u"KQ11_st1"_s, u"2"_s}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N1'"_s));
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = '' WHERE KQ02_COD_PROG = 3"_s));
    const std::optional<PezzaGlobale> p = pezzaDaNumero(u"501"_s, conn());
    ASSERT_TRUE(p);
    const std::optional<RichiestaRistampa> r = richiestaDaComando(*p, u"QAX"_s, conn());
    ASSERT_TRUE(r);
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = 3"_s));
    ManutStampanti st;
    AgganciRistampa a;
    a.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
    a.superficie = [&st](const QString &k) { return st.superficie(k); };
    const EsitoRistampa e = RistampaEtichette(a, conn()).esegui(*r);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_FALSE(st.canvas.isEmpty());
    EXPECT_EQ(sosp(3), u"S"_s);
}

TEST_P(ManutDb, CommandLineLabelJobs)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    m_folder->write(u"QzPrinters.ini"_s, "Stamp002;Zebra\r\n");
    CurrentPrinter::setInstalledForTest(QStringList{u"Zebra"_s});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_carte1"_s, u"1"_s}, {u"KQ11_st1"_s, u"2"_s}});
    // A work order an importer stored with the blank it leaves after the
    // code, its piece too: the piece of the number all the same.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002 "_s}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600002 "_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(601)}, {u"KQ02_MT_LORDI"_s, Amount(80)}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N1'"_s));
    struct Caso {
        const char *job;
        QString numero;
        int pdf;
        QString messaggio; // what the user is told, empty for none
    };
    const Caso casi[] = {
        {"StampaEtichettaDaComando", u"777"_s, 0, u"Pezza 777 inesistente: nessuna etichetta stampata"_s},
        {"StampaEtichettaDaComando", u"501"_s, 1, {}},
        {"StampaCarteDaComando", u"abc"_s, 0, u"Pezza abc inesistente: nessuna etichetta stampata"_s},
        {"StampaCarteDaComando", u"502"_s, 1, {}},
        {"StampaEtichettaDaComando", u"601"_s, 1, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.job) + " " + c.numero.toStdString());
        QDir(m_folder->file(u"stampe"_s)).removeRecursively();
        const qsizetype prima = prompt.messages().size();
        ASSERT_TRUE(FormRegistry::instance().runJob(QString::fromLatin1(c.job), c.numero));
        EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}).size(), c.pdf);
        EXPECT_EQ(prompt.messages().size() > prima ? prompt.lastMessage() : QString(), c.messaggio);
    }
    // A piece that cannot be read is not a piece that does not exist: the
    // user is told the read failed, and nothing prints.
    QDir(m_folder->file(u"stampe"_s)).removeRecursively();
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_PEZZE_ALTROVE"_s));
    for (const char *job : {"StampaEtichettaDaComando", "StampaCarteDaComando"}) {
        SCOPED_TRACE(job);
        const qsizetype prima = prompt.messages().size();
        ASSERT_TRUE(FormRegistry::instance().runJob(QString::fromLatin1(job), u"501"_s));
        EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}).size(), 0);
        ASSERT_GT(prompt.messages().size(), prima);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura della pezza 501 non riuscita ("_s))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().endsWith(u"): nessuna etichetta stampata"_s))
            << prompt.lastMessage().toStdString();
    }
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_PEZZE_ALTROVE RENAME TO KQ02_PEZZE"_s));
    CurrentPrinter::setInstalledForTest(std::nullopt);
}

TZ_INSTANTIATE_DB_TEST(ManutDb);

} // namespace
} // namespace tz::pieces::manut_db_test
