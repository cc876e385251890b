#pragma once
// The master-data sheets on every engine: the program's schema with the
// core, quality, report, work-order and master-data areas, a scripted prompt
// answering the questions, the table's rows seeded and read back through a
// sheet's profile; one step of the user played on a sheet.
#include "masterdata/schedaanagrafica.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::masterdata::schedaanagraficatest {

using namespace Qt::StringLiterals;
using Modo = SchedaAnagrafica::Modo;

inline void anaTestAree()
{
    registerCoreArea();
    registerQualityArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerMasterdataArea();
}

// One step of the user: the codes typed (or values, for "registra"), then
// the button.
struct Passo {
    // cerca, registra, annulla, elimina, nuovo, prec, succ, ricerca, gruppo, cambia; scrivi (values typed,
    // nothing saved), scelta (the search opened and a code chosen), sceltaGruppo (the same for the first
    // code), stampa
    QString azione;
    QString c1;
    QString c2;
    QStringList valori;
};

class SchedaAnagraficaTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&anaTestAree);
        PromptService::setCurrent(&m_prompt);
    }
    void TearDown() override
    {
        PromptService::setCurrent(nullptr);
        DbTest::TearDown();
    }

    QStringList colonne(const ProfiloScheda &p) const
    {
        QStringList c;
        if (!p.colonna1.isEmpty())
            c << p.colonna1;
        c << p.colonna2;
        // The article sheet is long: its first two fields stand for it.
        const int mostrati = p.tabella == u"KQ13_ARTICOLI" ? 2 : int(p.campi.size());
        for (int i = 0; i < mostrati; ++i)
            c << p.campi[i].colonna;
        return c;
    }

    void semina(const ProfiloScheda &p, const QList<Params> &righe)
    {
        for (const Params &r : righe) {
            QStringList c = colonne(p).mid(0, r.size());
            Params v = r;
            if (!p.colonnaChiave.isEmpty()) {
                c << p.colonnaChiave;
                v << DbValue(r[0].text() + r[1].text());
            }
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                                   p.tabella, c.join(u", "_s), QStringList(QList<QString>(c.size(), u"?"_s)).join(u","_s)),
                               v))
                << qPrintable(q.lastError());
        }
    }

    QStringList tabella(const ProfiloScheda &p)
    {
        const QStringList c = colonne(p);
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT %1 FROM %2 ORDER BY %1"_s.arg(c.join(u", "_s), p.tabella)));
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < c.size(); ++i)
                r << NullInTesto(q.value(i));
            out << r.join(u'|');
        }
        return out;
    }

    ScriptedPromptService m_prompt;
};

inline void anaEsegui(SchedaAnagrafica &s, const Passo &p)
{
    if (p.azione == u"registra") {
        // No values typed: what the screen shows is saved.
        if (!p.valori.isEmpty())
            s.valori = p.valori;
        s.registra();
        return;
    }
    if (p.azione == u"gruppo") {
        // A group typed into the group box and left.
        s.codice1 = p.c1;
        s.accettaPrimo();
        return;
    }
    if (p.azione == u"scrivi") {
        for (int i = 0; i < p.valori.size() && i < s.valori.size(); ++i)
            s.valori[i] = p.valori[i];
        return;
    }
    // The searches as the form runs them: the search opens, then the code
    // chosen is handed back.
    if (p.azione == u"scelta") {
        if (s.primaDellaRicerca())
            s.sceltaRicerca(p.c2);
        return;
    }
    if (p.azione == u"sceltaGruppo") {
        if (s.primaDellaRicercaPrimo())
            s.sceltaCodice1(p.c1);
        return;
    }
    if (p.azione == u"stampa") {
        rpt::RecordingSink sink;
        s.stampa(sink);
        return;
    }
    if (p.azione == u"cambia") {
        s.cambiaPrimo();
        s.codice1 = p.c1;
        s.accettaPrimo();
        return;
    }
    if (!p.c1.isNull()) {
        s.codice1 = p.c1;
        // A form working inside one group takes the group typed first.
        if (s.inSceltaPrimo())
            s.accettaPrimo();
    }
    if (!p.c2.isNull())
        s.codice2 = p.c2;
    if (p.azione == u"cerca")
        s.cerca();
    else if (p.azione == u"annulla")
        s.annulla();
    else if (p.azione == u"elimina")
        s.elimina();
    else if (p.azione == u"nuovo")
        s.nuovo();
    else if (p.azione == u"prec")
        s.precedente();
    else if (p.azione == u"succ")
        s.successivo();
    else if (p.azione == u"ricerca")
        s.sceltaRicerca(p.c2);
    else if (p.azione == u"duplica")
        s.duplicaRecord();
    else if (p.azione == u"cartella")
        s.entraCampo(1);
}

} // namespace tz::masterdata::schedaanagraficatest
