/*
 * Sets up a complete, valid end of piece, so that a case only changes the detail it is about.
 * SetUp writes the settings and the database rows, loads the work order, then fills the fields,
 * the defect rows and the counter. The run goes through fine(), which builds a FinePezza on the
 * shared ctx and dati and keeps its report in rapporto. Cases then read the outcome back from the
 * database, the scripted dialogs or that report.
 */
#pragma once
// The end of piece on the test database: work order 2600001 of customer 15
// under norm N1, a new piece of four rows at 120,5 m on station ST1. The
// command's cases are split by what they look at (the save itself, the
// warnings after it, the rows and totals stored), all on this fixture.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/attesablocco.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "quality/stazione.h"
#include "station/campirifiutati.h"
#include "station/difetti/caricadifetti.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"
#include "station/stationtest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {

using namespace Qt::StringLiterals;

inline void registraFinePezzaTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
}

// Whole metres only. The result is dereferenced, so the code and metres must be ones
// scriviRigaDifetto accepts.
inline QString rigaFp(const QString &codice, int da, int a)
{
    return *scriviRigaDifetto(codice, Amount(da), Amount(a));
}

class FinePezzaTest : public StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraFinePezzaTest);
        zerirad("Scarto=NO\r\n");
        // The work order, customer and norm are stored before caricaDispo(), which expects the
        // load to succeed.
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s},
                        {u"KQ11_BonP"_s, *Amount::fromDecimalString(u"0.5")},
                        {u"KQ11_BonM"_s, Amount(1)},
                        {u"KQ11_BonG"_s, Amount(2)},
                        {u"KQ11_BonS"_s, *Amount::fromDecimalString(u"0.25")},
                        {u"KQ11_Perc2"_s, Amount(1)},
                        {u"KQ11_Perc3"_s, Amount(3)}});
        caricaDispo();
        campi.imposta(0, u"2600001"_s);
        campi.imposta(42, u"mario"_s);
        campi.imposta(43, u"ST1"_s);
        stato.FrmNascosto = StatoPezza::Nuovo;
        // Rows and pictures run in parallel by index: AP at 10 m has a.jpg, DG at 50 m has d.jpg,
        // and the two rows between them have none.
        dati.righe = {rigaFp(u"AP"_s, 10, 10), rigaFp(u"BM"_s, 20, 20), rigaFp(u"C+"_s, 30, 36),
                      rigaFp(u"DG"_s, 50, 50)};
        dati.immagini = {u"a.jpg"_s, QString(), QString(), u"d.jpg"_s};
        contatore = u"120,5"_s;
    }
    void TearDown() override
    {
        // Checked after every case on this fixture, so none has to ask for it.
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    // The section header is added here; callers pass only the lines, each ending in \r\n.
    void zerirad(const QByteArray &righe) { m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\n" + righe); }
    void caricaDispo() { ASSERT_EQ(dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata); }
    EsitoFinePezza fine(AgganciFinePezza a = {})
    {
        // A fixed clock unless the case brings its own, so stored dates and times can be compared
        // exactly.
        if (!a.adesso)
            a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        FinePezza f(ctx, dati, a);
        const EsitoFinePezza e = f.esegui();
        // Copied out because f ends with this call.
        rapporto = f.rapporto();
        return e;
    }
    // Takes what follows FROM: a table name, with a WHERE clause if needed and its values in p.
    int conta(const QString &sql, const Params &p = {})
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM "_s + sql, p)).toInteger());
    }
    DbValue valore(const QString &sql, const Params &p = {}) { return Ritorno(sql, p); }
    // Whether the run asked the cut question.
    bool domandaTaglio() const
    {
        // Compares the full text: if the question's wording changes, this returns false even when
        // it was asked.
        return std::any_of(dialoghi.domande.begin(), dialoghi.domande.end(),
                           [](const RichiestaDomanda &d) { return d.domanda == u"Vuoi creare un taglio?"_s; });
    }
    // A stored piece with its defect rows.
    // The row of a stored piece as a reopening loads it: its key and its save count.
    QHash<QString, DbValue> rigaRiaperta(int prog, int numero)
    {
        return {{u"KQ02_COD_PROG"_s, Amount(prog)},
                {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                {u"KQ02_VERSIONE"_s, valore(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                            {Amount(prog)})}};
    }
    void pezzaSalvata(int prog, int numero, const QStringList &codici)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                 {u"KQ02_MT_LORDI"_s, Amount(40)},
                                 {u"KQ02_SOSP"_s, u""_s}});
        int i = 0;
        // Braced lists are evaluated left to right, so ++i comes before the plain i and each
        // defect starts and ends at the same metre: the first code at 1, the second at 2.
        for (const QString &c : codici)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_CODUNI"_s, Amount(numero)},
                                       {u"KQ03_DIFETTO_KQ08"_s, c},
                                       {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(++i)},
                                       {u"KQ03_A_METRI"_s, Amount(i)}});
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    QString &contatore = metri.txtvalore; // what the counter shows
    // Declared after the members it is built from, since members are initialised in declaration
    // order.
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
    DatiFinePezza dati;
    FinePezza::Rapporto rapporto;
};

} // namespace tz::test
