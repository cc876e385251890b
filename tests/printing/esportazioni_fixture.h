/*
 * Gives each export test a seeded database, a filled-in print selection and scripted dialogs.
 * SetUp opens the database with the areas registered, semina writes the rows through disposizione,
 * pezza and difetto, which all end in inserisci, and the selection is then set to ranges that take
 * in the seeded work orders. A test adds rows of its own if it needs them, runs an export with sel
 * and imp, then reads prompt and shell or compares the output through confrontaGolden. The seeded
 * figures and the golden files belong together: changing a row here changes what the exports
 * write.
 */
#pragma once
// The work-order print form's exports' fixture: a small set of work orders,
// pieces and defects on every engine, the form's settings, and the golden
// files the exports are compared with.
#include "printing/esportazioni.h"

#include "core/coreschema.h"
#include "core/frmztgrid.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"
#include "support/modelloxlsx.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test::esportazioni {

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

inline void registraAree()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerShippingArea();
    registerPrintingArea();
}

// A file of the printing fixtures' folder (defined where the folder's path
// is compiled in: esportazioni_test.cpp).
QString percorsoGolden(const QString &nome);

// A file that cannot be opened reads as empty, so a missing golden file shows up as a difference
// from any output that is not empty.
inline QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the golden file (bytes, as the export writes them); under
// TARNOZT_UPDATE_GOLDEN (test::aggiornaGolden) writes it instead.
inline void confrontaGolden(const QByteArray &ottenuto, const QString &nome)
{
    const QString p = percorsoGolden(nome);
    // In update mode nothing is compared: the function returns once the file is written.
    if (test::aggiornaGolden()) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ottenuto);
        return;
    }
    // As std::string the comparison covers every byte, NULs included, and GoogleTest can print
    // both sides.
    EXPECT_EQ(ottenuto.toStdString(), leggi(p).toStdString()) << nome.toStdString();
}

// One column of a row to insert. The name is a bare pointer, so it has to outlive the insert;
// string literals do.
struct Colonna {
    const char *nome;
    DbValue valore;
};

class EsportazioniTest : public test::DbTest {
protected:
    // The order matters: semina writes through conn(), so the database comes first. A derived
    // SetUp calls this one before adding its own files.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraAree);
        semina();
        // The customer range 2414 to 2418 holds the four seeded customers, 2414 to 2417. Tests use
        // 2419 and 2420 as customers outside it.
        sel.setCampo(0, u"2414"_s);
        sel.setCampo(1, u"2418"_s);
        sel.setCampo(2, u"00000000"_s);
        sel.setCampo(3, u"ZZZZZZZZ"_s);
        sel.setCampo(4, u"01/01/2000"_s);
        sel.setCampo(5, u"31/12/2030"_s);
        sel.setCampo(11, u"01/01/2000"_s);
        sel.setCampo(12, u"31/12/2030"_s);
        sel.setCampo(21, u"0"_s);
        sel.setCampo(22, u"9999999999"_s);
        sel.setOpzione(u"optStatoDispo"_s, 0);
        sel.setCasella(u"chkNonStamp"_s, 1);
    }

    // Table and column names are spliced into the statement and only the values are bound: two
    // columns A and B give "(A, B) VALUES (?, ?)". A failed insert marks the test as failed but
    // leaves only this helper, so the caller's next inserts still run.
    void inserisci(const QString &tabella, const QList<Colonna> &colonne)
    {
        QStringList nomi, segni;
        Params valori;
        for (const Colonna &c : colonne) {
            nomi << QString::fromLatin1(c.nome);
            segni << u"?"_s;
            valori << c.valore;
        }
        ASSERT_TRUE(EseguiSql(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabella, nomi.join(u", "_s), segni.join(u", "_s)),
                              valori, conn()))
            << tabella.toStdString();
    }

    // A null stato stores NULL, a work order without a state. The columns in altre must not repeat
    // the four set here, or the INSERT would name a column twice.
    void disposizione(const char *numero, const char *stato, const char *cliente, QDate data,
                      const QList<Colonna> &altre)
    {
        QList<Colonna> c = {{"KQ01_COD_NUMERO_KQ02", numero},
                            {"KQ01_STATO", stato ? DbValue(stato) : DbValue()},
                            {"KQ01_CLIENTE", cliente},
                            {"KQ01_DATA", DbValue(data)}};
        inserisci(u"KQ01_SCHEDE"_s, c + altre);
    }

    // The metres come as text so that Amount takes them as a decimal, not through a double; the
    // text must parse, since the result is dereferenced directly.
    void pezza(const char *dispo, int prog, int numero, const char *mt, int scelta, QList<Colonna> altre = {})
    {
        inserisci(u"KQ02_PEZZE"_s, QList<Colonna>{{"KQ02_COD_NUMERO_KQ01", dispo},
                                                  {"KQ02_COD_PROG", prog},
                                                  {"KQ02_NUM_PEZZA", numero},
                                                  {"KQ02_MT_LORDI", *Amount::fromDecimalString(QString::fromLatin1(mt))},
                                                  {"KQ02_SCELTA", scelta},
                                                  {"KQ02_SOSP", "S"}}
                                       + altre);
    }

    // A defect belongs to its piece by work order and progressive, not by the piece's global
    // number. Its group is A, like that of the seeded defect codes. A test that needs a KQ03_STATO
    // inserts the row itself.
    void difetto(const char *dispo, int prog, const char *codice, const char *bonifico)
    {
        inserisci(u"KQ03_DIFETTI"_s, {{"KQ03_COD_NUMERO_KQ02", dispo},
                                      {"KQ03_COD_PROG", prog},
                                      {"KQ03_DIFETTO_KQ08", codice},
                                      {"KQ03_GRPDIF", "A"},
                                      {"KQ03_BONIFICO", *Amount::fromDecimalString(QString::fromLatin1(bonifico))}});
    }

    void semina()
    {
        // The customer's reference is longer than the eight characters the workbook keeps:
        // "PO-2024-000123" becomes "4-000123", while the next order's "SHORT" stays whole.
        disposizione("00000001", "C", "2414", {2024, 3, 10},
                     {{"KQ01_D_VISITATA", DbValue(QDate(2024, 3, 20))},
                      {"KQ01_DISPOCLI", "PO-2024-000123"},
                      {"KQ01_FORNITORE", "Tessitura Uno"},
                      {"KQ01_DESTINA", "Pendraso"},
                      {"KQ01_ARTICOLO", "ART1"},
                      {"KQ01_DISEGNO", "D1"},
                      {"KQ01_COLORE", "V1"},
                      {"KQ01_IMP_T6", "CONV77"},
                      {"KQ01_MT_CARICO", 500},
                      {"KQ01_NOTEINT", "ORDERSAP 1234567890123456789012"},
                      {"KQ01_BOLLAN", "B10"},
                      {"KQ01_CLI_ARTIC", "CA1"},
                      {"KQ01_COLOCLI", "CC1"},
                      {"KQ01_DISCLI", "CD1"},
                      {"KQ01_PEZZETOT", 5},
                      {"KQ01_ORDINE", "ORD-7"}});
        // Semicolons, an apostrophe and a CR LF inside the values show how an export that writes
        // these columns treats them.
        disposizione("00000002", "S", "2415", {2024, 4, 1},
                     {{"KQ01_DISPOCLI", "SHORT"},
                      {"KQ01_FORNITORE", "Tess; Due"},
                      {"KQ01_DESTINA", "Dest;2"},
                      {"KQ01_ARTICOLO", "ART2"},
                      {"KQ01_COLORE", "V2"},
                      {"KQ01_NOTEINT", "nota; d'uso\r\nfine"},
                      {"KQ01_PEZZETOT", 2}});
        disposizione("00000003", "A", "2416", {2024, 5, 1}, {{"KQ01_ARTICOLO", "ART3"}, {"KQ01_MT_CARICO", 40}});
        // The failing-read test makes this row unreadable as the last of the selection, so a
        // seeded order with a higher number would weaken that case.
        disposizione("00000004", nullptr, "2417", {2024, 5, 2}, {{"KQ01_ARTICOLO", "ART4"}});

        // These rows form a chain: a piece with packing list 1 leads to delivery note 50 of 2024,
        // and that to destination 3, "Magazzino Nord". Pieces 101 and 201 carry that list.
        inserisci(u"KQ37_DESTINAZIONI"_s, {{"KQ37_CODICE", 3}, {"KQ37_RAGSOC", "Magazzino Nord"}});
        inserisci(u"KQ16_BROGLIACCIO"_s, {{"KQ16_NUMERO", "50"},
                                          {"KQ16_ANNO", "2024"},
                                          {"KQ16_DATA", DbValue(QDate(2024, 5, 2))},
                                          {"KQ16_DESTINAZIONE", "3"}});
        inserisci(u"KQ04_PACKINGLIST"_s, {{"KQ04_NUM_PACKL_KQ02", 1}, {"KQ04_N_BOLLA", "50"}, {"KQ04_ANNO_B", "2024"}});

        // D3 and D4 share seriousness 2 on purpose, so that between them the allowance decides.
        for (const auto &[cod, natura, grave] :
             {std::tuple{"D1", "T", 1}, {"D2", "S", 3}, {"D3", "T", 2}, {"D4", "F", 2}})
            inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", cod},
                                             {"KQ08_GrpDif", "A"},
                                             {"KQ08_DESC_DIF", cod},
                                             {"KQ08_NATURA", natura},
                                             {"KQ08_GRAVE", grave}});
        // Code 701 has neither nature nor seriousness. In the workbook its allowance counts as
        // scrap and again in column 21: 10 m of scrap with 1.5 of it give 11,5 and 1,5.
        inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", "701"}, {"KQ08_GrpDif", "A"}, {"KQ08_DESC_DIF", "Arrotolatura"}});

        // The card test prints exactly this order's four pieces from row 2, column 3. With three
        // columns to a sheet they end at row 3, column 3, and the next start is row 4, column 1;
        // another piece would move it.
        pezza("00000001", 1, 101, "100.5", 1, {{"KQ02_NUM_PACKL_KQ04", 1}, {"KQ02_BONIFICO", 2}, {"KQ02_BAGNO", "B1"}});
        pezza("00000001", 2, 102, "80.25", 2, {{"KQ02_BONIFICO", 5}, {"KQ02_COMMENTO", "C1"}, {"KQ02_BAGNO", "B1"}});
        pezza("00000001", 3, 103, "60", 3, {{"KQ02_BAGNO", "B2"}});
        pezza("00000001", 9001, 104, "10", 9, {{"KQ02_BAGNO", "B3"}});
        pezza("00000002", 1, 201, "50", 1, {{"KQ02_NUM_PACKL_KQ04", 1}, {"KQ02_BONIFICO", 1}});
        pezza("00000003", 1, 301, "30", 1);
        // 0,03 m of allowance on 59,95 m are 0,05004 %: 0,1, rounded once.
        pezza("00000004", 1, 401, "59.95", 1, {{"KQ02_BONIFICO", *Amount::fromDecimalString(u"0.03")}});
        // Grade 2: weaving of seriousness 1 against printing of 3: printing.
        difetto("00000001", 2, "D1", "3");
        // D1 has the larger allowance, 3 against 1, but seriousness is looked at first, so the
        // piece's 80.25 m go to the printing column.
        difetto("00000001", 2, "D2", "1");
        // Scrap: weaving and finishing equally serious, finishing larger.
        difetto("00000001", 3, "D3", "4");
        difetto("00000001", 3, "D4", "6");
        difetto("00000001", 3, "701", "1.5");
    }

public:
    // The cases' set-up functions reach these.
    using DbTest::conn;
    // Gives only a path in the test's folder; the file need not exist, and one test relies on
    // that.
    QString file(const QString &nome) const { return m_folder->file(nome); }

    // GoogleTest builds a new fixture for each test, so changes to the selection end with the
    // test. Within one test they carry over from case to case, and a loop has to set or restore
    // them.
    SelezioneStampa sel;
    ImpostazioniStampe imp = ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, u"generale"_s}});
    // The exports are not handed this object, yet it answers their dialogs. Its shown list keeps
    // growing during a test, so a loop counts from the size it had before the call.
    ScriptedPromptService prompt;
    RecordingShellService shell;
};

} // namespace tz::test::esportazioni
