#include "core/dialoghiscriptati.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "station/caricadispo.h"
#include "station/comandidispo.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
TEST(RicercaDispo, TheListFollowsSowreQvdAndBackSide)
{
    struct Caso {
        const char *nome;
        SceltaRicercaDispo scelta;
        DialogoRicerca dialogo;
        QString colonnaDistintiva; // in pSelect
        QString terzoCampo;        // caption of the third searchable column
    };
    const QList<Caso> casi = {
        {"sowre", {u" S "_s, true, u"RETRO"_s}, DialogoRicerca::frmZTricerca, u"KQ01_NOTEINT as DescArticolo"_s, u"Dispo"_s},
        {"sowre lower case", {u"s"_s, false, {}}, DialogoRicerca::frmZTricerca, u"KQ01_CLIENTE as Cliente  FROM"_s, u"Cliente"_s},
        {"qvd before back side", {{}, true, u"RETRO"_s}, DialogoRicerca::frmZTricercaGrande, u"KQ01_CLIENTE as Cliente  FROM"_s, u"Cliente"_s},
        {"back side", {{}, false, u"RETRO "_s}, DialogoRicerca::frmZTricerca, u"KQ01_DISPOCLI as DispoCliente"_s, u"DispoCliente"_s},
        {"plain", {{}, false, u"  "_s}, DialogoRicerca::frmZTricerca, u"KQ01_CLIENTE as Cliente  FROM"_s, u"Cliente"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const RicercaDispo r = ricercaDispo(c.scelta);
        EXPECT_EQ(r.dialogo, c.dialogo);
        EXPECT_TRUE(r.richiesta.pSelect.contains(c.colonnaDistintiva)) << r.richiesta.pSelect.toStdString();
        EXPECT_EQ(r.richiesta.pCaption, u"Trova Disposizione"_s);
        EXPECT_EQ(r.richiesta.pWhere, u"KQ01_STATO='A'"_s);
        EXPECT_EQ(r.richiesta.pOrder, u"KQ01_COD_NUMERO_KQ02 DESC"_s);
        EXPECT_EQ(r.richiesta.pCampoRitorno, u"Codice"_s);
        ASSERT_EQ(r.richiesta.campi.size(), 3);
        EXPECT_EQ(r.richiesta.campi[0].colonna, u"KQ01_COD_NUMERO_KQ02"_s);
        EXPECT_EQ(r.richiesta.campi[2].caption, c.terzoCampo);
    }
    const RicercaDispo cambia = ricercaCambiaDispo();
    EXPECT_EQ(cambia.dialogo, DialogoRicerca::frmZTricerca);
    EXPECT_EQ(cambia.richiesta.pOrder, u"KQ01_COD_NUMERO_KQ02"_s);
    EXPECT_EQ(cambia.richiesta.pWhere, u"KQ01_STATO='A'"_s);
}

class ComandiDispoTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationComandiDispo);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_CLIENTE"_s, u"15"_s},
                                  {u"KQ01_NORMA"_s, u"N1"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART9"_s},
                                  {u"KQ01_NOTEZERIRAD"_s, u"  nota scheda\r\n"_s}});
        norma(u"N1"_s, {{u"KQ11_NOTEZERIRAD"_s, u"nota norma"_s}});
        cliente(15, {{u"KQ12_NOTEZERIRAD"_s, u"nota cliente"_s}});
        // The same article of another customer has a note of its own.
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(16)},
                                    {u"KQ13_DESCRIZIONE"_s, u"ART9"_s},
                                    {u"KQ13_NOTEZERIRAD"_s, u"altro cliente"_s}});
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(15)},
                                    {u"KQ13_DESCRIZIONE"_s, u"ART9"_s},
                                    {u"KQ13_NOTEZERIRAD"_s, u"   "_s}});
    }
    DispoStazione dispo() const
    {
        DispoStazione d;
        d.numero = u"2600001"_s;
        d.scheda = {{u"KQ01_NORMA"_s, DbValue(u"N1 "_s)}, {u"KQ01_CLIENTE"_s, DbValue(u" 15"_s)},
                    {u"KQ01_ARTICOLO"_s, DbValue(u"ART9"_s)}};
        return d;
    }
};

TEST_P(ComandiDispoTest, NotesInOrderCustomerOnlyWhenAsked)
{
    const auto note = noteZerirad(dispo(), conn());
    ASSERT_TRUE(note);
    // Shown as stored; the blank article note is left out.
    EXPECT_EQ(*note, QStringList({u"nota norma"_s, u"  nota scheda\r\n"_s}));

    for (const char *valore : {"S", " S ", "s"}) {
        SCOPED_TRACE(valore);
        m_folder->write(u"zerirad.ini"_s, QByteArray("[Zerirad]\nNoteCli=") + valore + "\n");
        const auto conCliente = noteZerirad(dispo(), conn());
        ASSERT_TRUE(conCliente);
        EXPECT_EQ(conCliente->contains(u"nota cliente"_s), QByteArray(valore).trimmed() == "S");
    }

    // The article's note of this customer comes after the norm's, before the work order's.
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ13_ARTICOLI SET KQ13_NOTEZERIRAD = 'nota articolo' WHERE KQ13_CODCLI = 15"_s));
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\nNoteCli=S\n");
    EXPECT_EQ(noteZerirad(dispo(), conn()).value_or(QStringList()),
              QStringList({u"nota norma"_s, u"nota articolo"_s, u"  nota scheda\r\n"_s, u"nota cliente"_s}));
    // The article stored with the blank an importer leaves after it is the
    // work order's article all the same.
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ13_ARTICOLI SET KQ13_DESCRIZIONE = 'ART9 ' WHERE KQ13_CODCLI = 15"_s));
    EXPECT_EQ(noteZerirad(dispo(), conn()).value_or(QStringList()),
              QStringList({u"nota norma"_s, u"nota articolo"_s, u"  nota scheda\r\n"_s, u"nota cliente"_s}));

    // So are the work order and the norm stored with that blank.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_Codice_KQ12 = 'N1 '"_s));
    EXPECT_EQ(noteZerirad(dispo(), conn()).value_or(QStringList()),
              QStringList({u"nota norma"_s, u"nota articolo"_s, u"  nota scheda\r\n"_s, u"nota cliente"_s}));

    // A zerirad.ini that stands but cannot be read (a folder of that name)
    // may well ask for the customer's note: no notes without it, the
    // station says it could not read them.
    {
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        QString errore;
        EXPECT_FALSE(noteZerirad(dispo(), conn(), &errore));
        EXPECT_TRUE(errore.contains(u"zerirad.ini"_s)) << errore.toStdString();
        ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"zerirad.ini"_s));
    }

    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ13_ARTICOLI"_s));
    QString errore;
    EXPECT_FALSE(noteZerirad(dispo(), conn(), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

// A norm or an article kept under both spellings is two rows, each with
// its note: the work order's own is shown, the one it names as stored.
TEST_P(ComandiDispoTest, NotesOfTheNormAndArticleTheWorkOrderNames)
{
    norma(u"N5"_s, {{u"KQ11_NOTEZERIRAD"_s, u"norma N5"_s}});
    norma(u"N5 "_s, {{u"KQ11_NOTEZERIRAD"_s, u"norma N5 con lo spazio"_s}});
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(15)},
                                {u"KQ13_DESCRIZIONE"_s, u"ART7"_s},
                                {u"KQ13_NOTEZERIRAD"_s, u"articolo ART7"_s}});
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(15)},
                                {u"KQ13_DESCRIZIONE"_s, u"ART7 "_s},
                                {u"KQ13_NOTEZERIRAD"_s, u"articolo ART7 con lo spazio"_s}});
    const struct {
        QString norma, articolo; // as the work order stores them
        QStringList note;
    } casi[] = {
        {u"N5"_s, u"ART7"_s, {u"norma N5"_s, u"articolo ART7"_s, u"  nota scheda\r\n"_s}},
        {u"N5 "_s, u"ART7 "_s, {u"norma N5 con lo spazio"_s, u"articolo ART7 con lo spazio"_s, u"  nota scheda\r\n"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.norma.toStdString());
        DispoStazione d = dispo();
        d.scheda.insert(u"KQ01_NORMA"_s, DbValue(c.norma));
        d.scheda.insert(u"KQ01_ARTICOLO"_s, DbValue(c.articolo));
        EXPECT_EQ(noteZerirad(d, conn()).value_or(QStringList()), c.note);
    }
}

TEST_P(ComandiDispoTest, NoteLineSavedUpperCaseWhateverTheState)
{
    EXPECT_EQ(salvaNotaDispo(u"2600001"_s, u"piega al centro"_s, conn()), EsitoNotaDispo::Salvata);
    EXPECT_EQ(leggiNotaDispo(u"2600001"_s, conn()), u"PIEGA AL CENTRO"_s);

    EXPECT_EQ(salvaNotaDispo(u"2600001"_s, QString(41, u'x'), conn()), EsitoNotaDispo::TroppoLunga);
    EXPECT_EQ(salvaNotaDispo(u"2600001"_s, QString(40, u'x'), conn()), EsitoNotaDispo::Salvata);
    EXPECT_EQ(leggiNotaDispo(u"2600001"_s, conn()), QString(40, u'X'));
    EXPECT_EQ(salvaNotaDispo(u"2600099"_s, u"a"_s, conn()), EsitoNotaDispo::DispoInesistente);
    // A number is a value, never part of the statement.
    EXPECT_EQ(salvaNotaDispo(u"' OR 1=1 --"_s, u"a"_s, conn()), EsitoNotaDispo::DispoInesistente);
    EXPECT_EQ(leggiNotaDispo(u"2600001"_s, conn()), QString(40, u'X'));
    // A note cleared is an empty text, not Null (the box gives no text at all).
    EXPECT_EQ(salvaNotaDispo(u"2600001"_s, QString(), conn()), EsitoNotaDispo::Salvata);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ? "
                                  u"AND KQ01_NOTE = ''"_s,
                                  {u"2600001"_s}, conn())),
              u"1"_s);
}

TEST_P(ComandiDispoTest, NoteLineOfAWorkOrderStoredWithABlank)
{
    // The station holds the number without the blank an importer left after it.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ', KQ01_NOTE = 'vecchia'"_s));
    EXPECT_EQ(leggiNotaDispo(u"2600001"_s, conn()), u"vecchia"_s);
    EXPECT_EQ(salvaNotaDispo(u"2600001"_s, u"nuova"_s, conn(), nullptr, u"vecchia"_s), EsitoNotaDispo::Salvata);
    EXPECT_EQ(leggiNotaDispo(u"2600001"_s, conn()), u"NUOVA"_s);
    EXPECT_EQ(salvaNotaDispo(u"2600001"_s, u"terza"_s, conn()), EsitoNotaDispo::Salvata);
    EXPECT_EQ(leggiNotaDispo(u"2600001"_s, conn()), u"TERZA"_s);
}

TZ_INSTANTIATE_DB_TEST(ComandiDispoTest);

} // namespace
} // namespace tz
