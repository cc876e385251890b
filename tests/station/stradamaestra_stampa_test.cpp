// The main road's label press: the sample copies, a printers' map that
// cannot be read, a real label job with its RFID tag.
#include "station/stradamaestratest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::StradaMaestraTest;
using test::StradaRigaSalvata;
using test::stazioneAttendi;

// Samples taken from the piece ("MAN", "STA" typed during the inspection):
// the label of the norm's first slot once more for each, at every press
// after the end of the piece; the row counts them once, however often the
// piece is saved.
TEST_P(StradaMaestraTest, SampleCopiesOfTheFirstLabelAfterTheEnd)
{
    FrmTarno *f = apriConPezza(u"CLI-70"_s, u"60"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(12, u"12,00"_s);
    digita(u"MAN"_s);
    digita(u"MAN"_s);
    digita(u"STA"_s);
    metri(40, u"40,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    f->campi.imposta(35, u"18"_s);
    QStringList etichette;
    f->collegamenti.stampa.stampaEtichetta = [&](FrmTarno &, int et, int, int, const QString &) {
        etichette << QString::number(et);
        return true;
    };
    const QStringList attese = {u"2"_s, u"2"_s, u"2"_s, u"2"_s};
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(etichette, attese) << qPrintable(prompt.lastMessage());
    // "Salva modifiche", then a second press: the copies again, the samples
    // counted once.
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    etichette.clear();
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(etichette, attese) << qPrintable(prompt.lastMessage());
    const QHash<QString, DbValue> p = pezzaSalvata(Amount(1));
    EXPECT_EQ(NullInValuta(p.value(u"KQ02_MANICHETTE"_s)), Amount(2));
    EXPECT_EQ(NullInValuta(p.value(u"KQ02_STABILITA"_s)), Amount(1));
    // The next piece, without samples: its label alone.
    numeroCliente = u"CLI-71"_s;
    vista(f).menuVoci.value(u"nuovapezza"_s)->trigger();
    attendiPezzaArmata();
    metri(30, u"30,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtCampo(10)->text() == u"2"_s; }))
        << qPrintable(prompt.lastMessage());
    f->campi.imposta(35, u"18"_s);
    etichette.clear();
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(etichette, QStringList{u"2"_s}) << qPrintable(prompt.lastMessage());
}

// The work order kept under both spellings ("2600001" and "2600001 ") is
// two: the press counts in the crate the station's work order's pieces, not
// the other's piece in a crate of the same name.
TEST_P(StradaMaestraTest, TheCrateCountOfThePressIsTheStationsWorkOrders)
{
    scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                             {u"KQ02_COD_PROG"_s, Amount(5)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(900)},
                             {u"KQ02_CASSA"_s, u"C1"_s}});
    FrmTarno *f = apriConPezza(u"CLI-70"_s, u"60"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(40, u"40,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    f->campi.imposta(35, u"18"_s);
    f->campi.imposta(93, u"C1"_s);
    f->stato.lblCASSA = u"C1"_s;
    f->collegamenti.stampa.stampaEtichetta = [](FrmTarno &, int, int, int, const QString &) { return true; };
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    const Amount prog = NullInValuta(DbValue(f->campi.testo(10)));
    EXPECT_EQ(NullInTesto(pezzaSalvata(prog).value(u"KQ02_SOSP"_s)), u"S"_s) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(vista(f).txtCONTACASSA->text(), u"1"_s);
}

// F2 with the printers' map there but not to be read: the labels would go
// to whatever printer is current, the piece stored as printed. The press is
// refused before anything is stored; with the map read it prints on.
TEST_P(StradaMaestraTest, LabelPressRefusedWhenThePrintersMapCannotBeRead)
{
    FrmTarno *f = apriConPezza(u"CLI-60"_s, u"60"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(12, u"12,00"_s);
    digita(u"12P"_s);
    metri(40, u"40,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    f->campi.imposta(35, u"18"_s);
    // A station with a printer: its labels go to printers, not to files.
    CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s});
    QStringList etichette;
    f->collegamenti.stampa.stampaEtichetta = [&](FrmTarno &, int et, int, int, const QString &stampante) {
        etichette << u"%1 [%2]"_s.arg(et).arg(stampante);
        return true;
    };
    const struct {
        const char *nome;
        bool mappaLeggibile;
        QStringList etichette;
        QString sosp;
    } casi[] = {
        {"map unreadable", false, {}, QString()},
        {"map read", true, {u"2 []"_s}, u"S"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(m_folder->file(u"QzPrinters.ini"_s));
        QDir(m_folder->path()).rmdir(u"QzPrinters.ini"_s);
        if (c.mappaLeggibile)
            m_folder->write(u"QzPrinters.ini"_s, "Stamp007;Ufficio\r\n");
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzPrinters.ini"_s));
        etichette.clear();
        prompt.shown.clear();
        vista(f).menuVoci.value(u"stampacart"_s)->trigger();
        EXPECT_EQ(etichette, c.etichette) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(NullInTesto(pezzaSalvata(Amount(1)).value(u"KQ02_SOSP"_s)), c.sosp);
        if (!c.mappaLeggibile) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << qPrintable(prompt.lastMessage());
            EXPECT_TRUE(prompt.lastMessage().contains(u"QzPrinters.ini"_s)) << qPrintable(prompt.lastMessage());
        }
    }
    CurrentPrinter::setInstalledForTest(std::nullopt);
}

// F2 on a real label job: the engine draws the norm's layout into the PDF
// folder and, the norm asking for RFID tags, the tag job goes to the tag
// printer on loopback. A refused press before it writes no file, stores
// nothing and sends no tag.
TEST_P(StradaMaestraTest, PieceLabelWrittenAsPdfAndTagSent)
{
    QTcpServer stampanteRfid;
    ASSERT_TRUE(stampanteRfid.listen(QHostAddress::LocalHost, 0));
    QByteArray ricevuti;
    QObject::connect(&stampanteRfid, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *c = stampanteRfid.nextPendingConnection())
            QObject::connect(c, &QTcpSocket::readyRead, c, [&ricevuti, c] { ricevuti += c->readAll(); });
    });
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\nNoBagno=s\r\n[Stampa]\r\nCartellaPdf=stampe\r\n"
                                      "[RFID]\r\nStampante=tcp:127.0.0.1:"
                                          + QByteArray::number(stampanteRfid.serverPort()) + "\r\n");
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nLabel03=10B00200 00300 Pezza\r\n"
                                         "[Etichetta4]\r\nFontName=Arial\r\nMappa=MAPPAOK\r\n"
                                         "Label03=10B06000 00300 Pezza\r\n"
                                         "[Etichetta5]\r\nFontName=Arial\r\nMappa=MAPPA\r\n"
                                         "[Etichetta6]\r\nFontName=Arial\r\nMappa=MAPPAA4\r\n");
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ11_NORME SET KQ11_PSP = ? WHERE KQ11_Codice_KQ12 = ?"_s, {u"RFI"_s, u"N1"_s}));
    }
    auto pdf = [&] { return QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}, QDir::Files); };

    FrmTarno *f = apriConPezza(u"CLI-90"_s, u"60"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(12, u"12,00"_s);
    digita(u"12P"_s);
    metri(40, u"40,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    const QHash<QString, DbValue> salvata = pezzaSalvata(Amount(1));
    ASSERT_FALSE(salvata.isEmpty());

    // --- No weight: the press is refused ---
    QLineEdit *peso = vista(f).txtCampo(35);
    ASSERT_TRUE(peso);
    peso->setFocus();
    peso->selectAll();
    QTest::keyClick(peso, Qt::Key_Delete);
    QLineEdit *note = vista(f).txtCampo(21);
    note->setFocus();
    QTest::keyClicks(note, u"controllata"_s);
    ASSERT_TRUE(vista(f).CmdStampaCart->isEnabled());
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(prompt.lastMessage(), u"Peso mancante. Impossibile salvare la pezza"_s);
    EXPECT_TRUE(pdf().isEmpty());
    const QHash<QString, DbValue> rifiutata = pezzaSalvata(Amount(1));
    for (const char *col : {"KQ02_SOSP", "KQ02_COMMENTO", "KQ02_PESO_NETTO", "KQ02_NUMEXP", "KQ02_IMPORTSTATUS"})
        EXPECT_EQ(NullInTesto(rifiutata.value(QString::fromLatin1(col))),
                  NullInTesto(salvata.value(QString::fromLatin1(col))))
            << col;
    QTest::qWait(100);
    EXPECT_TRUE(ricevuti.isEmpty());

    // --- The weight typed, but the label cannot be drawn: refused before
    // the piece is stored, which would stand marked printed with no label ---
    peso->setFocus();
    QTest::keyClicks(peso, u"18,2"_s);
    const QByteArray layoutBuono = m_folder->read(u"QzMagaEtic.ini"_s);
    const QString tarno = m_folder->file(u"TarnoZT.ini"_s);
    const struct {
        const char *nome;
        QByteArray layout;
        QString messaggio;
        // TarnoZT.ini there but not to be read: it places the label's
        // order-and-piece box.
        bool tarnoIlleggibile = false;
    } nonDisegnabili[] = {
        {"layout absent", "[Etichetta4]\r\nFontName=Arial\r\n",
         u"Layout Etichetta2 assente in QzMagaEtic.ini: nessuna etichetta stampata. Impossibile salvare la pezza"_s},
        {"value beyond the page", "[Etichetta2]\r\nFontName=Arial\r\nMappaDif=SI\r\nMappaY2=1E20\r\n",
         u"Layout Etichetta2, chiave MappaY2: il valore 1E20 è fuori dalla pagina; etichetta non stampata. "
         "Impossibile salvare la pezza"_s},
        {"TarnoZT.ini unreadable", layoutBuono,
         u"TarnoZT.ini non letto ("_s + tarno + u"): etichetta non stampata. Impossibile salvare la pezza"_s, true},
    };
    for (const auto &c : nonDisegnabili) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"QzMagaEtic.ini"_s, c.layout);
        const QByteArray tarnoBuono = m_folder->read(u"TarnoZT.ini"_s);
        if (c.tarnoIlleggibile) {
            ASSERT_TRUE(QFile::remove(tarno));
            ASSERT_TRUE(QDir().mkpath(tarno));
        }
        vista(f).menuVoci.value(u"stampacart"_s)->trigger();
        if (c.tarnoIlleggibile) {
            ASSERT_TRUE(QDir(tarno).removeRecursively());
            m_folder->write(u"TarnoZT.ini"_s, tarnoBuono);
        }
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_TRUE(pdf().isEmpty());
        const QHash<QString, DbValue> ferma = pezzaSalvata(Amount(1));
        for (const char *col : {"KQ02_SOSP", "KQ02_COMMENTO", "KQ02_PESO_NETTO", "KQ02_NUMEXP"})
            EXPECT_EQ(NullInTesto(ferma.value(QString::fromLatin1(col))),
                      NullInTesto(salvata.value(QString::fromLatin1(col))))
                << col;
    }
    m_folder->write(u"QzMagaEtic.ini"_s, layoutBuono);
    QTest::qWait(100);
    EXPECT_TRUE(ricevuti.isEmpty());

    // --- The layout drawable: stored, one PDF job, the tag job sent ---
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    const QHash<QString, DbValue> stampata = pezzaSalvata(Amount(1));
    EXPECT_EQ(NullInTesto(stampata.value(u"KQ02_SOSP"_s)), u"S"_s) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(NullInTesto(stampata.value(u"KQ02_COMMENTO"_s)), u"CONTROLLATA"_s);
    EXPECT_EQ(NullInValuta(stampata.value(u"KQ02_PESO_NETTO"_s)), *Amount::fromDecimalString(u"18.2"));
    const QStringList file = pdf();
    ASSERT_EQ(file.size(), 1) << qPrintable(prompt.lastMessage() + u" | "_s + f->windowTitle() + u" | "_s
                                            + QDir(m_folder->path()).entryList().join(u' '));
    EXPECT_TRUE(file[0].startsWith(u"Etichetta2_"_s)) << qPrintable(file[0]);
    // The status names the file, not a printer the job never reached.
    EXPECT_TRUE(f->windowTitle().startsWith(u"Etichetta salvata in "_s)) << qPrintable(f->windowTitle());
    EXPECT_TRUE(f->windowTitle().endsWith(file[0])) << qPrintable(f->windowTitle());
    QFile lavoro(QDir(m_folder->file(u"stampe"_s)).filePath(file[0]));
    ASSERT_TRUE(lavoro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lavoro.read(5) == "%PDF-");
    const QString etichetta = f->campi.testo(70).trimmed();
    ASSERT_FALSE(etichetta.isEmpty());
    const QByteArray atteso = labels::rfidZpl(etichetta).value();
    EXPECT_TRUE(stazioneAttendi([&] { return ricevuti.size() >= atteso.size(); }));
    EXPECT_EQ(ricevuti, atteso);
    EXPECT_EQ(f->lavoriRfid->stampante().inSospeso(), 0);

    // A second press of the same piece: one more label, no second tag.
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(pdf().size(), 2);
    QTest::qWait(100);
    EXPECT_EQ(ricevuti, atteso);

    // --- The layouts with a defect map: the fixed maps on the label's job ---
    f->campi.imposta(28, u"140"_s);
    auto mappa = [](const draw::Page &pg, bool dellaMappa) {
        return std::count_if(pg.items.begin(), pg.items.end(), [&](const draw::Item &i) {
            return (i.section == u"MappaDifetti") == dellaMappa;
        });
    };
    {
        // "MAPPAOK": the map and the label over it on one page.
        draw::RecordingCanvas rec;
        labels::PrinterObject p(rec);
        EXPECT_EQ(PrintEtichetta(*f, 4, 10, 10, p), labels::EsitoEtichetta::Stampata);
        ASSERT_EQ(rec.pages().size(), 1u);
        EXPECT_GT(mappa(rec.pages()[0], true), 0);
        EXPECT_GT(mappa(rec.pages()[0], false), 0);
        EXPECT_TRUE(p.ended());
    }
    {
        // "MAPPA": the map alone, a document the map ends.
        draw::RecordingCanvas rec;
        labels::PrinterObject p(rec);
        EXPECT_EQ(PrintEtichetta(*f, 5, 10, 10, p), labels::EsitoEtichetta::SoloMappa);
        ASSERT_FALSE(rec.pages().empty());
        EXPECT_GT(mappa(rec.pages()[0], true), 0);
        EXPECT_TRUE(p.ended());
    }
    // The map-only job is a file of its own too.
    EXPECT_TRUE(stampaEtichetta(*f, 5, 10, 10, QString())) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(pdf().size(), 3);
    // The office's A4 map is no station layout: nothing drawn, no file, and
    // the status does not name the previous one.
    EXPECT_TRUE(stampaEtichetta(*f, 6, 10, 10, QString()));
    EXPECT_EQ(pdf().size(), 3);
    EXPECT_EQ(f->windowTitle(), u"Etichetta 6: nulla da stampare"_s);
    // Without a width the map is not drawn and the status says why; the
    // label still prints.
    f->campi.imposta(28, QString());
    f->campi.imposta(59, QString());
    {
        draw::RecordingCanvas rec;
        labels::PrinterObject p(rec);
        EXPECT_EQ(PrintEtichetta(*f, 4, 10, 10, p), labels::EsitoEtichetta::Stampata);
        ASSERT_EQ(rec.pages().size(), 1u);
        EXPECT_EQ(mappa(rec.pages()[0], true), 0);
        EXPECT_GT(mappa(rec.pages()[0], false), 0);
    }
    EXPECT_EQ(f->windowTitle(), u"Mappa difetti non stampata: la pezza non ha larghezza"_s);
    // A map alone that is not drawn sends nothing: no blank sheet through
    // the label printer, no file.
    {
        draw::RecordingCanvas rec;
        labels::PrinterObject p(rec);
        EXPECT_EQ(PrintEtichetta(*f, 5, 10, 10, p), labels::EsitoEtichetta::SoloMappa);
        EXPECT_TRUE(rec.pages().empty());
    }
    EXPECT_EQ(f->windowTitle(), u"Mappa difetti non stampata: la pezza non ha larghezza"_s);
    const qsizetype fileFatti = pdf().size();
    stampaEtichetta(*f, 5, 10, 10, QString());
    EXPECT_EQ(pdf().size(), fileFatti);
}

} // namespace
} // namespace tz
