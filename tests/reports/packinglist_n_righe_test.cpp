// The packing list "standard + note" row by row: the piece lines and notes, the
// lot, greige metres, the portal and logo, the footers of one piece, the figures.
#include "reports/packinglistntest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistntest;

// The piece lines of a dye lot, a note under the second: a line without a
// note takes the band's height alone, one with its note the room of the
// note; the table's borders and the rule after the piece's identity run on
// unbroken from each line to the next.
TEST(PackingListN, RigheDellePezzeConESenzaNota)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int p = 1; p <= 4; ++p)
        pezzi.push_back({"2300045", "B1", p, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi[1].commento = u"Pezza corta"_s;
    // A note of a comment code with no description in the language is a
    // blank: the line keeps the band's height.
    pezzi[2].commento = u"*ZZZ"_s;
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "NWJ" : "N");
        EsecuzionePL e = esecuzioneN(twin);
        e.ritocca = [](ServiziPL &s) {
            s.descrizioneCommento = [](const QString &testo, int) {
                return testo.startsWith(u'*') ? u" "_s : testo;
            };
        };
        const Document &doc = e.esegui({}, {}, pezzi);
        const auto righe = itemsOf(doc, u"LBLPEZZA"_s);
        ASSERT_EQ(righe.size(), 4u);
        // The standard band of 195 twips down to its borders' 200.
        const rpt::Tw banda = twin ? 210 : 200;
        const rpt::Tw passi[] = {banda, 354, banda};
        for (size_t r = 0; r + 1 < righe.size(); ++r)
            EXPECT_EQ(righe[r + 1]->box.top - righe[r]->box.top, passi[r]) << r;
        for (const char *bordo : {"Line234", "Line84", "Line109"}) {
            const auto linee = itemsOf(doc, QString::fromLatin1(bordo));
            ASSERT_EQ(linee.size(), 4u);
            for (size_t r = 0; r + 1 < righe.size(); ++r)
                EXPECT_GE(linee[r]->box.top + linee[r]->box.height, righe[r + 1]->box.top) << bordo << " " << r;
        }
        EXPECT_EQ(e.t("fldNote"), QStringList{"Pezza corta"});
    }
}

// The piece's identity: the global number in nine digits with the global
// setting, else the work order's progressive; the customer's numbering does
// not count here, nor does a numbering that cannot be read stop the list.
TEST(PackingListN, IdentitaDellaPezza)
{
    const std::function<QString(const QString &)> numerazioni[] = {
        [](const QString &) { return u"C"_s; },
        [](const QString &) -> QString { throw std::runtime_error("Lettura della numerazione non riuscita"); },
    };
    for (const auto &numerazione : numerazioni)
        for (const char *idPezza : {"generale", ""}) {
            SCOPED_TRACE(idPezza);
            EsecuzionePL e = esecuzioneN();
            e.ritocca = [numerazione](ServiziPL &s) { s.numerazioneCliente = numerazione; };
            e.esegui({{"Zerirad/IdPezza", idPezza}});
            EXPECT_EQ(e.t("LBLPEZZA"), *idPezza ? (QStringList{"000000881", "000000882", "000000883", "000000884"})
                                                : (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
        }
}

// The lot caption "Partita" prints in Italian only: a language's caption
// of the column writes over it, the twin's Spanish too.
TEST(PackingListN, CaptionDellaPartita)
{
    const struct {
        bool twin;
        int lingua;
        QString lblINT3;
    } casi[] = {
        {false, 0, u"Partita"_s},
        {false, 1, u"Manufacturer Piece N° (N° pezza produttore)"_s},
        {false, 4, u"Partita"_s},
        {true, 4, u"Pieza del fabricante n.° (N° pezza produttore)"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        EsecuzionePL e = esecuzioneN(c.twin);
        ASSERT_TRUE(e.layout->trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(e.t("lblINT3").value(0), c.lblINT3);
        EXPECT_EQ(e.t("lbldato4").value(0), "05C307B1");
    }
}

// The greige metres only with the global piece number; without, the
// composition moves up into their row.
TEST(PackingListN, RigaDeiMetriGreggi)
{
    for (const QString &idPezza : {u"generale"_s, u"Generale"_s}) {
        SCOPED_TRACE(idPezza.toStdString());
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_MT_SCARICO"_s, amountPL(500)}, {u"KQ01_COMPOSIZ"_s, u"100% CO"_s}};
        e.esegui({{"Zerirad/IdPezza", idPezza}}, o);
        const bool greggi = idPezza == u"generale"_s;
        EXPECT_EQ(e.t("Field326").value(0), greggi ? u"500,00"_s : QString());
        EXPECT_EQ(e.t("Field271").value(0), "100% CO");
        EXPECT_EQ(e.layout->get(u"Field271"_s).rect.top, greggi ? 2764 : 2551);
    }
}

// A dye lot coded with its outcome is captioned with the outcome's text,
// the longest one whole on its line in both layouts.
TEST(PackingListN, BagnoConEsito)
{
    const struct {
        QString bagno, caption;
    } casi[] = {
        {u"A-12"_s, u"OK FIRST CHOICE - GREEN"_s},
        {u"L-4"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >> METRAGGIO CORTO"_s},
        // The dash in third place: the outcome of two letters.
        {u"AC-3"_s, u"OK FIRST CHOICE – GREEN /DEPOSITO WJ"_s},
        // Typed in small letters at a station: the same lot, the same outcome.
        {u"a-12"_s, u"OK FIRST CHOICE - GREEN"_s},
        {u"ac-3"_s, u"OK FIRST CHOICE – GREEN /DEPOSITO WJ"_s},
        {u"12-3"_s, u"12 - "_s},
        {u"B1"_s, u"Tot.Bagno"_s},
        {u"7"_s, u"Tot.Bagno"_s},
    };
    const bool facce = tz::test::facceDelleStampe();
    for (bool gemello : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(c.bagno.toStdString() + (gemello ? " NWJ" : " N"));
            std::vector<PezzoFixturePL> pezzi = {pezziFixturePL()[0]};
            pezzi[0].bagno = c.bagno;
            EsecuzionePL e = esecuzioneN(gemello);
            const Document &d = e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("Field262"), QStringList{c.caption});
            if (!facce)
                continue;
            // The caption crosses the rules of the empty columns beside it,
            // as designed; it must not be cut.
            QStringList tagliati = tz::test::testiCheNonStanno(u"N"_s, d);
            tagliati.removeIf([](const QString &e) {
                return !e.contains(u"Field262"_s) || e.contains(u"struck by the rule"_s);
            });
            EXPECT_EQ(tagliati, QStringList());
        }
}

// The work order's notes under its totals with [PL] NoteNote "S" only.
TEST(PackingListN, NoteDellaDispo)
{
    for (const char *valore : {"S", "s", ""}) {
        SCOPED_TRACE(valore);
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_NOTE"_s, u"Consegna urgente"_s}, {u"KQ01_NOTEPL"_s, u"Imballo in casse"_s}};
        const Document &doc = e.esegui({{"PL/NoteNote", valore}}, o);
        const bool note = QString::fromLatin1(valore) == u"S"_s;
        EXPECT_EQ(e.t("FNOTE1"), note ? (QStringList{"Note Dispo:", "Note Dispo:"}) : QStringList());
        EXPECT_EQ(e.t("FNOTE2"), note ? (QStringList{"Consegna urgente", "Consegna urgente"}) : QStringList());
        // The packing-list note under the work order's note, inside its totals.
        EXPECT_EQ(rpt::dump(doc).count(u"\"Imballo in casse\" [GrpDispoFooter.KQ01_NOTEPL]"_s), 2);
    }
}

// Faults of the printed list: a line's computed cell never shows the
// previous piece's value, an empty total reads as 0, and a list whose date
// cannot be read has no portal name (never an earlier list's).
TEST(PackingListN, CelleVuoteTotaliVuotiENomePortale)
{
    for (bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        // The dye lot B2: no gross metres recorded.
        pezzi[2].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.oppro[29] = 1;
        e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        o.dataTesto = u"31/02/2023"_s;
        e.esegui({{"Portale/PKL", "/portale/PKL"}, {"Varie/BCBolla", "s"}}, o, pezzi);
        // Piece 3 declares nothing: no difference of its own.
        EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
        // Its dye lot holds no gross metres: no gross total of 0,00 and no
        // net of minus its allowance, but the net the piece stored.
        EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "190,00"}));
        EXPECT_EQ(e.t("Tot10").value(1), "29,5");
        // Nor 0,00 yards in the twin's yard column: the lot B2 and its
        // piece have no cell of their own there.
        if (twin) {
            EXPECT_EQ(e.t("TotYGr1"), (QStringList{"161,93", "207,88"}));
            EXPECT_EQ(e.t("Field307"), (QStringList{"107,22", "54,70", "207,88"}));
        }
        EXPECT_EQ(e.parametri.txtPdfPortale, QString());
        EXPECT_TRUE(e.t("bcode1").isEmpty());
    }
    // A dye lot (B2) and a whole work order (2300046A, 200 m declared,
    // 2 m allowance, 188 m net stored) without gross metres, in metres and
    // in yards: no gross total, not 0 yards either, no difference against
    // the declared metres, the stored net. 148 m are 161,93 yd.
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi[2].extra[u"KQ02_MT_LORDI"_s] = DbValue();
    pezzi[3].extra[u"KQ02_MT_LORDI"_s] = DbValue();
    const struct {
        const char *unita;
        QStringList tot6, dtot6, dtot7, dtot10;
    } casi[] = {
        {"M", {"148,00"}, {"148"}, {"2"}, {"146", "188"}},
        // Nor in yards: the work order measured nothing, its difference
        // is no 0 yards.
        {"Y", {"161,93"}, {"161,93"}, {"2,19"}, {"159,74", "205,69"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Tot6"), c.tot6);
        EXPECT_EQ(e.t("dtot6"), c.dtot6);
        EXPECT_EQ(e.t("dtot7"), c.dtot7);
        EXPECT_EQ(e.t("dtot10"), c.dtot10);
    }
}

// The portal name from the list's year and number and the preset copy's
// letter; the principal, as written, in the supplier's place.
TEST(PackingListN, NomePortaleECommittente)
{
    for (bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.pdfalt = u" B "_s;
        OpzioniFixturePL o;
        o.numero = u"123"_s;
        o.data = QDate(2024, 6, 1);
        o.committente = u" Rossi SpA"_s;
        e.esegui({{"Portale/PKL", "/portale/"}}, o);
        EXPECT_EQ(e.parametri.txtPdfPortale, "/portale/2024-000123B.pdf");
        EXPECT_EQ(e.t("Field162").value(0), " Rossi SpA");
    }
}

// The personal logo of the twin: its file, or no picture at all. The file
// is found whatever its letter case, as on the workstations it was copied
// from: the other lists name it after the form's button.
TEST(PackingListN, LogoPersonaleDelGemello)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(cartella.filePath(u"logo.jpg"_s)));
    const struct {
        bool twin;
        int opzione;
        const char *personale; // the personal logo's file, if any
        bool logo;
    } casi[] = {
        {true, 1, "Logo_PKL_Pers1.jpg", true},  {true, 1, nullptr, false}, {true, 2, nullptr, true},
        {false, 1, "Logo_PKL_Pers1.jpg", true}, {true, 0, "Logo_PKL_Pers1.jpg", true},
        {true, 1, "Logo_PKL_PERS1.jpg", true},  {true, 1, "LOGO_PKL_PERS1.JPG", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.twin).arg(c.opzione).arg(QLatin1String(c.personale)).toStdString());
        for (const QString &f : QDir(cartella.path()).entryList({u"*pkl*"_s}, QDir::Files))
            QFile::remove(cartella.filePath(f));
        if (c.personale) {
            ASSERT_TRUE(img.save(cartella.filePath(QString::fromLatin1(c.personale)), "JPG"));
        }
        EsecuzionePL e = esecuzioneN(c.twin);
        e.parametri.optTipoLogo = c.opzione;
        e.ritocca = [&](ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
        e.esegui();
        EXPECT_EQ(!e.layout->get<Picture>(u"Image1"_s).image().isNull(), c.logo);
    }
    // Without logo.jpg the list keeps the picture it had, the twin too
    // whenever the standard logo is the one asked for.
    ASSERT_TRUE(QFile::remove(cartella.filePath(u"logo.jpg"_s)));
    QFile::remove(cartella.filePath(u"Logo_PKL_Pers1.jpg"_s));
    const struct {
        bool twin;
        int opzione;
    } senzaLogo[] = {{false, 0}, {true, 0}, {true, 2}};
    for (const auto &c : senzaLogo) {
        SCOPED_TRACE(QStringLiteral("senza logo.jpg %1 %2").arg(c.twin).arg(c.opzione).toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        e.parametri.optTipoLogo = c.opzione;
        e.layout->get<Picture>(u"Image1"_s).set(img);
        e.ritocca = [&](ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
        e.esegui();
        EXPECT_FALSE(e.layout->get<Picture>(u"Image1"_s).image().isNull());
    }
    // The standard logo copied as "Logo.JPG" is the logo: it replaces the
    // picture the list had.
    QImage blu(4, 4, QImage::Format_RGB32);
    blu.fill(Qt::blue);
    ASSERT_TRUE(blu.save(cartella.filePath(u"Logo.JPG"_s), "JPG"));
    for (const auto &c : senzaLogo) {
        SCOPED_TRACE(QStringLiteral("Logo.JPG %1 %2").arg(c.twin).arg(c.opzione).toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        e.parametri.optTipoLogo = c.opzione;
        e.layout->get<Picture>(u"Image1"_s).set(img);
        e.ritocca = [&](ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
        e.esegui();
        const QImage logo = e.layout->get<Picture>(u"Image1"_s).image();
        ASSERT_FALSE(logo.isNull());
        EXPECT_GT(qBlue(logo.pixel(1, 1)), qRed(logo.pixel(1, 1)));
    }
}

// The piece line's own figures, in both layouts, one piece of grade 2 (or 1
// under "sc.1 = bon.0"): the difference and its percentage (halves to even),
// the defects per 100 m, the first grade without allowance, the overall
// width capped at the declared one.
TEST(PackingListN, CifreDellaRigaDellaPezza)
{
    struct Caso {
        const char *nome;
        PezzoFixturePL pezza;
        std::map<QString, QString> impostazioni;
        std::function<void(EsecuzionePL &, OpzioniFixturePL &)> prepara;
        std::map<QString, QString> attesi; // control -> its text on the line ("" when not drawn)
    };
    const auto pezza = [](int scelta, double dichiarati, double lordi, int p, int m, int generali, double bonifico) {
        return PezzoFixturePL{"2300045", "B1", 1, scelta, dichiarati, lordi, p, m, 0, 0, generali, bonifico, 0, 0, 0};
    };
    const Caso casi[] = {
        {"dichiarati 100, misurati 98", pezza(2, 100, 98, 0, 0, 0, 0), {}, nullptr,
         {{"lbldato8", "2"}, {"lbldato9", "2"}}},
        {"differenza invertita", pezza(2, 100, 98, 0, 0, 0, 0), {{"PL/DIFMT", "INV"}}, nullptr,
         {{"lbldato8", "-2"}, {"lbldato9", "-2"}}},
        {"senza dichiarati", pezza(2, 0, 98, 0, 0, 0, 0), {}, nullptr, {{"lbldato8", ""}, {"lbldato9", ""}}},
        {"mezzo metro su quaranta", pezza(2, 40, 39.5, 0, 0, 0, 0), {}, nullptr,
         {{"lbldato8", "0,5"}, {"lbldato9", "1,25"}}},
        {"senza misurati", pezza(2, 100, 0, 1, 0, 0, 0), {}, nullptr, {{"lbldato14b", ""}}},
        {"tre difetti su 120 m", pezza(2, 100, 120, 2, 1, 0, 0), {}, nullptr,
         {{"lbldato14", "3"}, {"lbldato14b", "2"}}},
        {"cinque difetti su 140 m", pezza(2, 100, 140, 3, 2, 0, 0), {}, nullptr,
         {{"lbldato14", "5"}, {"lbldato14b", "4"}}},
        // A piece never counted has no defect total (nor a rate per 100),
        // unless the general defects add to it: no 0 defects it was never
        // counted by.
        {"nessun difetto contato", pezza(2, 100, 98, 0, 0, 2, 0), {},
         [](EsecuzionePL &, OpzioniFixturePL &o) {
             for (const char *n : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 o.extra[QString::fromLatin1(n)] = DbValue();
         },
         {{"lbldato14", ""}, {"lbldato14b", ""}}},
        {"nessun difetto contato, i generici dal davanti", pezza(2, 100, 98, 0, 0, 2, 0), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkDifGen = {1, 0};
             for (const char *n : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 o.extra[QString::fromLatin1(n)] = DbValue();
         },
         {{"lbldato14", "2"}, {"lbldato14b", "2"}}},
        {"scelta 1 senza bonifico", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.nobon1sc = {1, 0}; },
         {{"lbldato15", "0,00"}, {"lbldato10", "0"}, {"lbldato18", "98"}, {"lbldato14", "0"}}},
        {"scelta 1 senza bonifico con i difetti generici", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &) {
             e.parametri.nobon1sc = {1, 0};
             e.parametri.chkDifGen = {1, 0};
         },
         {{"lbldato14", "2"}}},
        {"scelta 1 senza bonifico a punti", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.nobon1sc = {1, 0};
             o.punti = qint64(12);
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         {{"lbldato14", "12"}}},
        {"scelta 1 senza bonifico solo sull'altro lato", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.nobon1sc = {0, 1}; },
         {{"lbldato15", "1,50"}, {"lbldato10", "1"}, {"lbldato18", "96,5"}, {"lbldato14", "2"}}},
        {"altezza totale oltre la dichiarata", pezza(2, 100, 98, 0, 0, 0, 0), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkAltInf = {1, 0};
             o.extra = {{u"KQ02_alttotdic"_s, qint64(150)}, {u"KQ02_alttotril"_s, qint64(152)}};
         },
         {{"lbldato20", "150"}}},
        {"altezza totale sotto la dichiarata", pezza(2, 100, 98, 0, 0, 0, 0), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkAltInf = {1, 0};
             o.extra = {{u"KQ02_alttotdic"_s, qint64(150)}, {u"KQ02_alttotril"_s, qint64(148)}};
         },
         {{"lbldato20", "148"}}},
        // No declared width recorded (none, or the 0 of a width never
        // typed): nothing to cap at, the measured widths print as measured.
        {"altezze senza dichiarate", pezza(2, 100, 98, 0, 0, 0, 0), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkAltInf = {1, 0};
             o.extra = {{u"KQ02_alttotdic"_s, DbValue()}, {u"KQ02_alttotril"_s, qint64(152)},
                        {u"KQ02_ALTEZZADIC"_s, u"0"_s}, {u"KQ02_ALTEZZA_P"_s, u"139"_s}};
         },
         {{"lbldato20", "152"}, {"lbldato22", "139"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin);
            OpzioniFixturePL o;
            if (c.prepara)
                c.prepara(e, o);
            e.esegui(c.impostazioni, o, {c.pezza});
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// The dye lot's footer on one piece, in both layouts: the difference by
// "DIFMT", none without declared metres (the net still the gross less the
// allowance), the general defects by the tab in front. A piece that
// declares no length at all gives its lot no declared total, nor one
// without an allowance recorded an allowance total, nor one never counted
// defect totals, nor one never weighed a weight or an average weight per
// metre, nor one never measured and without a net a net: a declared 0 is
// one, an empty column none, in metres and in yards alike.
TEST(PackingListN, PiedeDelBagnoDiUnaPezza)
{
    struct Caso {
        const char *nome;
        DbValue dichiarati;
        int tab;
        CheckPL difGen;
        const char *difmt;
        std::map<QString, QString> attesi; // control -> its text ("" when not drawn)
        const char *flag2 = "M";
        // Other columns of the piece's row (a work order without received
        // metres, a piece without an allowance).
        std::map<QString, DbValue> colonne = {};
    };
    const std::map<QString, DbValue> senzaCarico{{u"KQ01_MT_CARICO"_s, DbValue()}};
    const std::map<QString, DbValue> senzaConteggi{{u"KQ02_NUMDIFP"_s, DbValue()},
                                                   {u"KQ02_NUMDIFM"_s, DbValue()},
                                                   {u"KQ02_NUMDIFG"_s, DbValue()},
                                                   {u"KQ02_NUMDIFS"_s, DbValue()}};
    const std::map<QString, DbValue> senzaPesi{
        {u"KQ02_PESO_NETTO"_s, DbValue()}, {u"KQ02_PESOMTL"_s, DbValue()}, {u"KQ02_PESOMTQ"_s, DbValue()}};
    const std::map<QString, DbValue> pesiAZero{
        {u"KQ02_PESO_NETTO"_s, Amount()}, {u"KQ02_PESOMTL"_s, Amount()}, {u"KQ02_PESOMTQ"_s, Amount()}};
    const std::map<QString, DbValue> senzaMisure{{u"KQ02_MT_LORDI"_s, DbValue()}, {u"KQ02_MT_NETTI"_s, DbValue()}};
    const std::map<QString, DbValue> senzaBonifico{{u"KQ02_BONIFICO"_s, DbValue()}, {u"KQ02_MT_NETTI"_s, amountPL(490)}};
    const Caso casi[] = {
        {"dichiarati 500, misurati 490", amountPL(500), 2, {}, "", {{"Tot7", "10"}, {"Tot7b", "2"}, {"Tot10", "488"}}},
        {"differenza invertita", amountPL(500), 2, {}, "INV", {{"Tot7", "-10"}, {"Tot7b", "-2"}}},
        {"senza dichiarati", amountPL(0), 2, {}, "", {{"TOT5", "0"}, {"Tot7", ""}, {"Tot7b", ""}, {"Tot10", "488"}}},
        {"nessuna lunghezza dichiarata", DbValue(), 2, {}, "",
         {{"TOT5", ""}, {"Tot7", ""}, {"Tot7b", ""}, {"Tot10", "488"}}},
        {"nessuna lunghezza dichiarata, in yarde", DbValue(), 2, {}, "", {{"TOT5", ""}, {"Tot7", ""}, {"Tot7b", ""}},
         "Y"},
        {"nessuna lunghezza dichiarata né metri ricevuti", DbValue(), 2, {}, "",
         {{"TOT5", ""}, {"dtot5", ""}, {"dtot7", ""}, {"ptot5", ""}, {"ptot7", ""}}, "M", senzaCarico},
        {"nessuna lunghezza dichiarata né metri ricevuti, in yarde", DbValue(), 2, {}, "",
         {{"TOT5", ""}, {"dtot5", ""}, {"dtot7", ""}, {"ptot5", ""}, {"ptot7", ""}}, "Y", senzaCarico},
        {"nessun bonifico registrato", amountPL(500), 2, {}, "",
         {{"Tot9", ""}, {"Tot10", "490"}, {"dtot9", ""}, {"dtot10", "490"}, {"ptot9", ""}, {"ptot10", "490,00"}}, "M",
         senzaBonifico},
        {"nessun bonifico registrato, in yarde", amountPL(500), 2, {}, "",
         {{"Tot9", ""}, {"Tot10", "536,11"}, {"dtot9", ""}, {"dtot10", "536,11"}, {"ptot9", ""}, {"ptot10", "536,11"}},
         "Y", senzaBonifico},
        {"nessun difetto contato",
         amountPL(500),
         2,
         {},
         "",
         {{"Tot8", ""}, {"Tot8b", ""}, {"Tot8c", ""}, {"Tot8d", ""}, {"Tot8e", ""}, {"dtot8", ""}, {"dtot8b", ""},
          {"dtot8c", ""}, {"dtot8d", ""}, {"dtot8e", ""}, {"ptot8", ""}, {"ptot8b", ""}, {"ptot8c", ""}, {"ptot8d", ""},
          {"ptot8e", ""}},
         "M",
         senzaConteggi},
        {"nessun difetto contato, i generici dal davanti",
         amountPL(500),
         2,
         {1, 0},
         "",
         {{"Tot8", ""}, {"Tot8e", "3"}, {"dtot8", ""}, {"dtot8e", "3"}, {"ptot8", ""}, {"ptot8e", "3"}},
         "M",
         senzaConteggi},
        {"nessun peso", amountPL(500), 2, {}, "",
         {{"tot15", ""}, {"dtot15", ""}, {"Field312", ""}, {"Field313", ""}, {"ptot15", ""}}, "M", senzaPesi},
        {"pesi registrati a zero", amountPL(500), 2, {}, "",
         {{"tot15", "0,00"}, {"ptot15", "0"}}, "M", pesiAZero},
        {"non misurata, senza netto", amountPL(500), 2, {}, "",
         {{"Tot6", ""}, {"Tot10", ""}, {"dtot6", ""}, {"dtot10", ""}, {"TotMtPKL", ""}, {"ptot10", ""}}, "M",
         senzaMisure},
        {"non misurata, senza netto, in yarde", amountPL(500), 2, {}, "",
         {{"Tot6", ""}, {"Tot10", ""}, {"dtot6", ""}, {"dtot10", ""}, {"TotMtPKL", ""}, {"ptot10", ""}}, "Y",
         senzaMisure},
        {"difetti generici dal davanti", amountPL(500), 2, {1, 0}, "", {{"Tot8e", "6"}}},
        {"difetti generici spuntati sul davanti, stampa dalla ristampa", amountPL(500), 3, {1, 0}, "", {{"Tot8e", "3"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin, c.tab);
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.flag2);
            PezzoFixturePL pezza{"2300045", "B1", 1, 2, 0, 490, 2, 1, 0, 0, 3, 2, 0, 0, 0};
            pezza.extra = c.colonne;
            pezza.extra[u"KQ02_MT_DICHIAR"_s] = c.dichiarati;
            e.esegui({{"PL/DIFMT", c.difmt}}, o, {pezza});
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// A piece not yet measured beside one measured, in one dye lot, in both
// layouts: its declared metres are none short in the footers' differences
// (the declared totals still print them).
TEST(PackingListN, PezzaNonMisurataNeiPiedi)
{
    const struct {
        const char *nome, *flag2;
        std::map<QString, QString> attesi; // control -> its text
    } casi[] = {
        {"in metri",
         "M",
         {{"TOT5", "150"}, {"Tot7", "2"}, {"Tot7b", "2"}, {"dtot5", "150"}, {"dtot7", "2"}, {"dtot7b", "2"},
          {"ptot5", "150"}, {"ptot7", "2"}, {"ptot7b", "2"}}},
        {"in yarde",
         "Y",
         {{"TOT5", "164,11"}, {"Tot7", "2,19"}, {"Tot7b", "2"}, {"dtot7", "2,19"}, {"dtot7b", "2"}, {"ptot7", "2,19"},
          {"ptot7b", "2"}}},
    };
    for (const bool twin : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin);
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.flag2);
            PezzoFixturePL misurata{"2300045", "B1", 1, 2, 100, 98, 0, 0, 0, 0, 0, 1, 0, 0, 0};
            PezzoFixturePL nonMisurata{"2300045", "B1", 2, 2, 50, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
            nonMisurata.extra = {{u"KQ02_MT_LORDI"_s, DbValue()}, {u"KQ02_MT_NETTI"_s, DbValue()}};
            e.esegui({}, o, {misurata, nonMisurata});
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// A grade whose pieces none was measured has no metres: its line of the
// dye lot's and the work order's grade blocks prints empty, in yards too,
// in both layouts; a grade without pieces still reads 0,00.
TEST(PackingListN, ScelteNonMisurate)
{
    const struct {
        const char *nome;
        int cmbyarde;
        QStringList lordiBagno, lordiDispo; // the first work order's lots and its own block
    } casi[] = {
        {"in metri", 0, {"\r50,00\r0,00", "\r0,00\r0,00"}, {"\r50,00\r0,00\r0,00"}},
        {"in yarde", 2, {"\r54,70\r0,00", "\r0,00\r0,00"}, {"\r54,70\r0,00\r0,00"}},
    };
    auto righeNude = [](const QString &t) {
        QStringList r = t.split(u'\r');
        for (QString &l : r)
            l = l.trimmed();
        return r.join(u'\r');
    };
    for (const bool twin : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
            // Both grade-1 pieces of the first work order, one in each lot.
            for (size_t i : {0u, 2u})
                pezzi[i].extra[u"KQ02_MT_LORDI"_s] = DbValue();
            EsecuzionePL e = esecuzioneN(twin);
            e.parametri.cmbyarde.nuova = c.cmbyarde;
            // The database's sum of those pieces' metres: none, as they hold none.
            e.ritocca = [](ServiziPL &s) {
                s.somma = [fixture = s.somma](const SommaPL &f) -> std::optional<Amount> {
                    if (f.scelta == 1 && f.dispo == u"2300045"_s && f.misura != SommaPL::Misura::Bonifico)
                        return std::nullopt;
                    return fixture(f);
                };
            };
            e.esegui({}, {}, pezzi);
            const QStringList bagni = e.t("txtTOTQ");
            ASSERT_EQ(bagni.size(), 3);
            EXPECT_EQ(righeNude(bagni[0]), c.lordiBagno[0]);
            EXPECT_EQ(righeNude(bagni[1]), c.lordiBagno[1]);
            const QStringList dispo = e.t("txttotqt");
            ASSERT_EQ(dispo.size(), 2);
            EXPECT_EQ(righeNude(dispo[0]), c.lordiDispo[0]);
        }
}

// The work order's footer, in both layouts: the delivery-note metres in
// place of missing declared ones (rounded to two decimals), none of either,
// grade 1's net line by "sc.1 = bon.0" of the tab in front, the weight
// average over the weighed pieces (halves to even), the defect total.
TEST(PackingListN, PiedeDellaDispoDiUnaPezza)
{
    struct Caso {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        DbValue consegnati;
        QString flag2;
        int tab;
        CheckPL nobon, difGen;
        std::map<QString, QString> attesi; // control -> its text ("" when not drawn)
    };
    const auto pezza = [](int prog, double dichiarati, double lordi, double bonifico, double peso, int mtq) {
        return PezzoFixturePL{"2300045", "B1", prog, 1, dichiarati, lordi, 3, 2, 1, 0, 4, bonifico, peso, mtq, 0};
    };
    const std::vector<PezzoFixturePL> mille = {pezza(1, 0, 1000, 12.5, 0, 0)};
    const Caso casi[] = {
        {"senza dichiarati, 1234,567 consegnati",
         {pezza(1, 0, 1200, 0, 0, 0)},
         DbValue(amountPL(1234.567)),
         u"M"_s,
         2,
         {},
         {},
         {{"dtot5", "1234,57"}, {"dtot7", "34,57"}, {"dtot7b", "2,8"}}},
        {"senza dichiarati né consegnati",
         mille,
         DbValue(),
         u"M"_s,
         2,
         {},
         {},
         {{"dtot5", "0"}, {"dtot7", ""}, {"dtot7b", ""}}},
        {"senza dichiarati né consegnati in yarde",
         mille,
         DbValue(),
         u"Y"_s,
         2,
         {},
         {},
         {{"dtot7", ""}, {"dtot7b", ""}}},
        {"scelta 1 con il suo bonifico",
         mille,
         DbValue(amountPL(300)),
         u"M"_s,
         2,
         {},
         {},
         {{"txttotqtn", "      987,50"}, {"dtot10", "987,5"}}},
        {"sc.1 = bon.0 dal davanti",
         mille,
         DbValue(amountPL(300)),
         u"M"_s,
         2,
         {1, 0},
         {},
         {{"txttotqtn", "    1.000,00"}}},
        {"sc.1 = bon.0 solo sull'altro lato",
         mille,
         DbValue(amountPL(300)),
         u"M"_s,
         3,
         {1, 0},
         {},
         {{"txttotqtn", "      987,50"}}},
        {"due pesate di 146 e 147",
         {pezza(1, 10, 10, 0, 5, 146), pezza(2, 10, 10, 0, 5, 147), pezza(3, 10, 10, 0, 0, 900)},
         DbValue(amountPL(300)),
         u"M"_s,
         2,
         {},
         {},
         {{"Field313", "146"}}},
        {"nessuna pesata", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {}, {{"Field313", ""}}},
        {"difetti senza generici", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {}, {{"dtot8e", "6"}}},
        {"difetti con i generici", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {1, 0}, {{"dtot8e", "10"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin, c.tab);
            e.parametri.nobon1sc = c.nobon;
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.flag2 = c.flag2;
            o.extra[u"KQ01_MT_CARICO"_s] = c.consegnati;
            e.esegui({}, o, c.pezzi);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0).section(u'\r', 0, 0), atteso) << controllo.toStdString();
        }
}

// The list's footer, in both layouts: the difference by "DIFMT", none
// without declared metres (in yards the empty text converted), the net,
// the defect total by the tab in front, the weight averages.
TEST(PackingListN, PiedeDellaListaDiUnaPezza)
{
    struct Caso {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        const char *difmt;
        QString flag2;
        int tab;
        CheckPL difGen;
        std::map<QString, QString> attesi; // control -> its text ("" when not drawn)
    };
    const auto pezza = [](double dichiarati, double lordi, double peso, int mtl) {
        return PezzoFixturePL{"2300045", "B1", 1, 2, dichiarati, lordi, 3, 2, 1, 0, 4, 12.5, peso, 0, mtl};
    };
    const std::vector<PezzoFixturePL> una = {pezza(1000, 987.5, 0, 0)};
    // A list none of whose pieces holds gross metres.
    std::vector<PezzoFixturePL> senzaLordi = una;
    senzaLordi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
    const Caso casi[] = {
        {"dichiarati 1000, misurati 987,50",
         una,
         "",
         u"M"_s,
         2,
         {},
         {{"ptot7", "12,5"}, {"ptot7b", "1,25"}, {"ptot10", "975,00"}, {"Field314", "0"}, {"Field315", "0"}}},
        {"differenza invertita", una, "INV", u"M"_s, 2, {}, {{"ptot7", "-12,5"}, {"ptot7b", "-1,25"}}},
        {"senza dichiarati", {pezza(0, 987.5, 0, 0)}, "", u"M"_s, 2, {}, {{"ptot7", ""}, {"ptot7b", ""}}},
        {"senza dichiarati in yarde",
         {pezza(0, 1000, 0, 0)},
         "",
         u"Y"_s,
         2,
         {},
         {{"ptot7", ""}, {"ptot7b", ""}, {"TotMtPKL", "1094,09"}}},
        {"difetti con i generici", una, "", u"M"_s, 2, {1, 0}, {{"ptot8e", "10"}}},
        {"generici spuntati sul davanti, stampa dalla ristampa", una, "", u"M"_s, 3, {1, 0}, {{"ptot8e", "6"}}},
        {"due pesate per 293 g/m",
         {pezza(100, 100, 5, 146), pezza(100, 100, 5, 147)},
         "",
         u"M"_s,
         2,
         {},
         {{"Field314", "146"}}},
        // No gross total of 0,00, no difference of the whole declared
        // metres, no net of minus the allowance; in yards no 0 either.
        {"senza misurati",
         senzaLordi,
         "",
         u"M"_s,
         2,
         {},
         {{"TotMtPKL", ""}, {"ptot7", ""}, {"ptot7b", ""}, {"ptot10", ""}, {"ptot9", "12,50"}}},
        {"senza misurati in yarde", senzaLordi, "", u"Y"_s, 2, {}, {{"TotMtPKL", ""}, {"ptot10", ""}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin, c.tab);
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.flag2 = c.flag2;
            e.esegui({{"PL/DIFMT", c.difmt}}, o, c.pezzi);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// Points per square metre count in the footers only: the lines print their
// defects and the rate per 100 m as without points.
TEST(PackingListN, PuntiAlMetroQuadroSoloNeiPiedi)
{
    EsecuzionePL e = esecuzioneN();
    ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
    OpzioniFixturePL o;
    o.punti = qint64(12);
    o.altezzaUtile = qint64(150);
    e.esegui({}, o);
    EXPECT_EQ(e.t("lbldato10").value(0), "1");
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("lbldato14b"), (QStringList{"1", "4", "10", "1"})); // 100 x defects / gross, halves to even
    EXPECT_EQ(e.t("lblINT16").value(0), "P\\l");
    for (const char *n : {"Tot8", "Tot8e", "dtot8", "dtot8e", "ptot8", "ptot8e"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
}

// A work order over three pages of rows repeats its heading, captions
// included, also on the fourth page that carries only its totals; the page
// count is the whole list's and the next work order starts a new page.
TEST(PackingListN, TestataRipetutaSuOgniPagina)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 80; ++i)
        pezzi.push_back({"2300045", i <= 40 ? "B1" : "B2", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}});
    pezzi.push_back({"2300046A", "C1", 1, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}});
    EsecuzionePL e = esecuzioneN();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"5", "5", "5", "5", "5"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300045", "2300045", "2300046A"}));
    EXPECT_EQ(e.t("lblINT1").size(), 5);
    const QString pagina4 = rpt::dump(doc).section(u"page 4 "_s, 1).section(u"page 5 "_s, 0, 0);
    EXPECT_FALSE(pagina4.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina4.contains(u"[GrpDispoFooter.Field291]"_s));
    EXPECT_EQ(e.t("Field308"), (QStringList{"80", "1"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"80", "1"})); // 8000 declared, 7920 checked
    EXPECT_EQ(e.t("Field309"), QStringList{"81"});
}

// The washing-stability results replace the season, the German caption
// included; the German customer's other captions stand.
TEST(PackingListN, StabilitaAlLavaggioInTedesco)
{
    EsecuzionePL e = esecuzioneN();
    OpzioniFixturePL o;
    o.lingua = 3;
    e.esegui({{"PL/PL", "WJ"}}, o);
    EXPECT_EQ(e.t("lbltesta34").value(0), "Stabilità al lavaggio:");
    EXPECT_EQ(e.t("Field320").value(0), "4 / 5");
    EXPECT_EQ(e.t("lbltesta33").value(0), "Kunden Auftrag (dispo cli.)");
}

// A work order of twenty thousand metres in four rolls with the customer's
// piece numbers of nineteen digits: every figure of the piece lines and of
// the dye-lot, work-order and list totals stands on one line, in metres and
// in yards, never broken between its digits.
TEST(PackingListN, CifreGrandiSuUnaRiga)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int p = 1; p <= 4; ++p)
        pezzi.push_back({"2300045", "B1", p, 1, 5000, 4938.27, 25, 25, 25, 25, 25, 500, 300, 150, 200});
    const QRegularExpression cifra(u"^ *-?[0-9][0-9.,]*$"_s);
    for (const bool twin : {false, true})
        for (const char *unita : {"M", "Y"})
            for (const char *pl : {"", "DV"}) {
                SCOPED_TRACE(std::string(twin ? "NWJ " : "N ") + unita + " " + pl);
                EsecuzionePL e = esecuzioneN(twin);
                e.parametri.oppro[29] = 1;
                OpzioniFixturePL o;
                o.flag2 = QString::fromLatin1(unita);
                o.pezzaCliente = u"1234567890123456789"_s;
                o.extra = {{u"KQ02_PERCBON"_s, amountPL(10.25)}, {u"KQ01_MT_CARICO"_s, amountPL(22345.67)}};
                const Document &doc = e.esegui({{"PL/PL", pl}}, o, pezzi);
                QStringList spezzate;
                for (const auto &pagina : doc.pages)
                    for (const draw::Item &it : pagina.items)
                        if (it.kind == draw::Item::Kind::Text && cifra.match(it.text).hasMatch() &&
                            draw::layoutText(it.text, it.font, it.box.width, it.wrap).lines.size() > 1)
                            spezzate << it.section + u'.' + it.control + u' ' + it.text;
                EXPECT_EQ(spezzate, QStringList());
            }
}

// The footers' figures on small lists of their own: net and difference of
// the work order, its average weight over the weighed pieces, an allowance
// past a thousand in yards as plain text, the dye lot's difference turned
// round, the delivery-note variant without delivery-note metres, the twin's
// yard fields of a dye lot without metres.
TEST(PackingListN, CifreAiMargini)
{
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 987.5, 0, 0, 0, 0, 0, 12.5, 10, 146, 0},
                                             {"2300045", "B1", 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 10, 147, 0}};
        EsecuzionePL e = esecuzioneN();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("dtot10"), QStringList{"975"});
        EXPECT_EQ(e.t("dtot7"), QStringList{"12,5"});
        EXPECT_EQ(e.t("dtot7b"), QStringList{"1,25"});
        EXPECT_EQ(e.t("Field313"), QStringList{"146"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 500, 490, 0, 0, 0, 0, 0, 1234.5, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o; o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("dtot9"), QStringList{"1350,66"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 500, 490, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        e.esegui({{"PL/DIFMT", "INV"}}, {}, pezzi);
        EXPECT_EQ(e.t("Tot7"), QStringList{"-10"});
        EXPECT_EQ(e.t("Tot7b"), QStringList{"-2"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 500, 490, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o; o.extra = {{u"KQ01_MT_CARICO"_s, DbValue()}};
        e.esegui({{"PL/PL", "DV"}}, o, pezzi);
        // No delivery-note metres: nothing to set the gross against.
        EXPECT_TRUE(e.t("dtot7").isEmpty());
        EXPECT_TRUE(e.t("dtot7b").isEmpty());
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN(true);
        e.parametri.oppro[29] = 1;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("TotYGr1"), QStringList{"0,00"});
        EXPECT_EQ(e.t("TotYNt1"), QStringList{"0,00"});
    }
    {
        // A grade past the twelve places of its line prints as asterisks in
        // both grade blocks, the lines after it as they are.
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 12000000, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("txtTOTQ").value(0).split(u'\r').value(0), u"************"_s);
        EXPECT_EQ(e.t("txttotqt").value(0).split(u'\r').value(0), u"************"_s);
        EXPECT_EQ(e.t("txttotqt").value(0).split(u'\r').value(1), u"        0,00"_s);
    }
    {
        // The customer's own grades: one of 0,4 m is listed in the dye lot's
        // block, but rounds to no metre when the band makes room, so five
        // lines stand in the room of four.
        std::vector<PezzoFixturePL> pezzi;
        const double lordi[] = {100, 0.4, 50, 20, 10};
        for (int g = 1; g <= 5; ++g)
            pezzi.push_back({"2300045", "B1", g, g, 100, lordi[g - 1], 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e = esecuzioneN();
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("txttotqi"), QStringList{u"t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\rt.bgn.q5\r"_s});
        EXPECT_EQ(e.t("txtTOTQ").value(0).split(u'\r').value(1), u"        0,40"_s);
        EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 5 * 177);
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 202 + 4 * 177);
    }
}

} // namespace
} // namespace tz
