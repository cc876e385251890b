// Control characters in a customer's file: a field holding one refuses the
// whole file before anything is written, with the same message on every
// engine; a tab passes, and so does the Ctrl-Z that ends an old DOS file,
// which no record keeps.
// Through the loader and the frame, with a fixed-width layout and a
// delimited one.
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/records/caricamento.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::importazione;

struct CcCaso {
    const char *nome;
    QByteArray carattere;  // put in the middle of the article of line 2 ("AR" x "T2")
    QByteArray coda;       // after the last line's line end
    bool fineSenzaRiga;    // the coda follows the last line with no line end
    int codice;            // the character's code in the message; -1: the file imports
};

const CcCaso kCcCasi[] = {
    {"Nul", QByteArray(1, '\0'), {}, false, 0},
    {"StartOfHeading", "\x01", {}, false, 1},
    {"Escape", "\x1b", {}, false, 27},
    {"Delete", "\x7f", {}, false, 127},
    {"CtrlZInsideAField", "\x1a", {}, false, 26},
    {"TabPasses", "\t", {}, false, -1},
    {"DosEndOfFileOnItsOwnLine", "-", "\x1a", false, -1},
    {"DosEndOfFileAfterTheLastRecord", "-", "\x1a", true, -1},
};

struct CcFormato {
    const char *chiave;
    // The line with `articolo` in the article field; where that field
    // starts (position from 1) and how wide the message shows it.
    QByteArray (*riga)(const QByteArray &articolo);
    int inizioArticolo;
    int larghezzaArticolo; // 0: as long as the text
};

QByteArray ccTipo1(const QByteArray &articolo)
{
    return rigaDaCoppie({{48, "0001000"}, {65, "150324"}, {95, "080090"}, {104, articolo}, {154, "20240401"}});
}

QByteArray ccNuvra12(const QByteArray &articolo)
{
    return "B1,20260301,O1,D1," + articolo + ",ROSSO,AC1,CC1,COMP,150,0001000,FORN1X";
}

// A layout whose every line must run to its metres (56).
QByteArray ccVandoro(const QByteArray &articolo)
{
    return rigaDaCoppie({{1, "VD0000001"}, {10, "PZ1"}, {21, articolo}, {52, "00100"}});
}

// A layout read by code of its own, whose lines start with a date.
QByteArray ccNurva(const QByteArray &articolo)
{
    return rigaDaCoppie({{1, "15/03/26"}, {9, "0000004567"}, {28, articolo}, {188, "0000000120"}});
}

const CcFormato kCcFormati[] = {
    {"tipo1", &ccTipo1, 104, 25},
    {"nuvra12", &ccNuvra12, 19, 0},
    {"vandoro", &ccVandoro, 21, 7},
    
    {"nurva", &ccNurva, 28, 8},
};

class ImportCaratteriControllo : public ExchangeDbTest {};

TEST_P(ImportCaratteriControllo, AControlCharacterRefusesTheFileWithTheSameMessageOnEveryEngine)
{
    const DatiModulo dati = datiModuloProva();
    for (const CcFormato &f : kCcFormati) {
        const std::optional<FormatoImportazione> formato = formatoPerNome(QString::fromLatin1(f.chiave));
        ASSERT_TRUE(formato);
        for (const CcCaso &c : kCcCasi) {
            SCOPED_TRACE(std::string(f.chiave) + " " + c.nome);
            const QByteArray articolo = "AR" + c.carattere + "T2";
            QByteArray file = f.riga("ART1") + "\r\n" + f.riga(articolo) + "\r\n" + f.riga("ART3");
            file += c.fineSenzaRiga ? c.coda : "\r\n" + c.coda;
            const auto righe = records::dividiRighe(file, records::ProfiloCaricamento::Testo);
            const EsitoImportazione e = importa(*formato, dati, righe, conn());
            if (c.codice < 0) {
                ASSERT_TRUE(e.ok) << e.errore.toStdString();
                ASSERT_EQ(e.numeri.size(), 3);
                Query q(conn());
                ASSERT_TRUE(q.exec(u"SELECT KQ01_ARTICOLO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {e.numeri[1]}));
                ASSERT_TRUE(q.next());
                EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(articolo));
                // The end mark is no part of the last record the customer gets back.
                Query o(conn());
                ASSERT_TRUE(o.exec(u"SELECT KQ21_ORIGINE FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID DESC"_s));
                if (o.next()) {
                    EXPECT_EQ(NullInTesto(o.value(0)), QString::fromLatin1(f.riga("ART3")).trimmed());
                }
                Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
                Query(conn()).exec(u"DELETE FROM KQ13_ARTICOLI"_s);
                Query(conn()).exec(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
                continue;
            }
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.numeri.isEmpty());
            EXPECT_TRUE(e.log.isEmpty());
            EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
            EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);
            EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), 0);
            QString visibile = u"AR<%1>T2"_s.arg(c.codice);
            if (f.larghezzaArticolo > 0)
                visibile += QString(f.larghezzaArticolo - 5, u' ');
            EXPECT_EQ(e.errore, u"ordini.txt: riga 2, posizione %1 (articolo): \"%2\" contiene un carattere di "
                                "controllo (codice %3)"_s.arg(f.inizioArticolo + 2).arg(visibile).arg(c.codice));
        }
    }
}

// A character outside every field (here before the first one) is named by
// the record kind; only a Ctrl-Z that is the file's very last byte passes.
TEST(CaratteriControllo, OutsideTheFieldsTheRecordKindIsNamed)
{
    const records::Tracciato t = formatoTipo1().tracciato;
    records::ErroreLettura err;
    EXPECT_FALSE(records::leggiRecord(t, QByteArray("A\x1b") + ccTipo1("ART1").mid(2), 4, u"ordini.txt"_s, &err));
    EXPECT_EQ(err.messaggio().left(47), u"ordini.txt: riga 4, posizione 2 (disposizione):"_s);
    for (const auto &[contenuto, passa] : {std::pair{ccTipo1("A") + "\x1a", true},
                                           std::pair{ccTipo1("A") + "\r\n\x1a", true},
                                           std::pair{ccTipo1("A") + "\x1a\r\n", false},
                                           std::pair{ccTipo1("A") + "\x1a\x1a", false}}) {
        const auto righe = records::dividiRighe(contenuto, records::ProfiloCaricamento::Testo);
        EXPECT_EQ(records::primoCarattereDiControllo(righe.last().testo, righe.last().fineDos) < 0, passa)
            << contenuto.toPercentEncoding().toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(ImportCaratteriControllo);

} // namespace
} // namespace tz::test
