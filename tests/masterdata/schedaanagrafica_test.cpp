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

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;
using Modo = SchedaAnagrafica::Modo;

void anaTestAree()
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

struct Caso {
    const char *nome;
    QString profilo;
    QList<Params> righe; // rows already in the table: codes, then the data fields
    QList<Answer> risposte;
    QList<Passo> passi;
    QStringList attese;    // the table afterwards, codes and fields joined by "|"
    QStringList messaggi;  // every message and question shown, in order
    Modo modo;
    int focus;
    QString codice2 = {};  // the second code shown at the end
    QList<std::optional<QString>> digitati = {}; // the input boxes' answers
    QStringList mostrati = {}; // the first data fields shown at the end (none: not looked at)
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

void anaEsegui(SchedaAnagrafica &s, const Passo &p)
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

const QString kDomArt = u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s;
const QString kDomDiv = u"La divisione richiesta non esiste. Si desidera inserirla?"_s;
const QString kDomDif = u"Il difetto richiesto non esiste. Si desidera inserirlo?"_s;
const QString kDomGrp = u"Il gruppo richiesto non esiste. Si desidera crearla?"_s;
const QString kDomCom = u"Il commento richiesto non esiste. Si desidera inserirlo?"_s;
const QString kElimina = u"Sei sicuro di voler eliminare questa voce ?"_s;
// The question of a record left with unsaved edits.
QString anaSalva(const QString &voce)
{
    return u"Registrare le modifiche della voce %1 ?"_s.arg(voce);
}
const QString kPesoMtl = u"Il campo \"Peso MTL\" deve contenere un numero."_s;
const QString kSenzaDescrizione = u"Il difetto AX1 non ha nessuna descrizione: inserirne almeno una prima di registrare."_s;
// Three articles of customer 5, the second of which is edited.
const QList<Params> kTreArticoli = {{5, u"A1"_s, u"Uno"_s, u"1"_s}, {5, u"B2"_s, u"Due"_s, u"2"_s},
                                    {5, u"C3"_s, u"Tre"_s, u"3"_s}};
const QStringList kTreArticoliInTabella = {u"5|A1|Uno|1"_s, u"5|B2|Due|2"_s, u"5|C3|Tre|3"_s};
const QList<Params> kDueDifetti = {{u"A"_s, u"X1"_s, u"Buco"_s}, {u"A"_s, u"X2"_s, u"Nodo"_s}};
const QStringList kDueDifettiInTabella = {u"A|X1|Buco|||||||||"_s, u"A|X2|Nodo|||||||||"_s};
const Passo kCercaB2 = {u"cerca"_s, u"5"_s, u"B2"_s, {}};
const Passo kScriviB2 = {u"scrivi"_s, {}, {}, {u"Nuova"_s}};
const Passo kCercaX1 = {u"cerca"_s, u"A"_s, u"X1"_s, {}};
const Passo kScriviX1 = {u"scrivi"_s, {}, {}, {u"Foro"_s}};

const QList<Caso> &anaCasi()
{
    static const QList<Caso> casi = {
        {"ArticoloMancanteNo", u"FrmArt"_s, {}, {Answer::No}, {{u"cerca"_s, u"5"_s, u"A1"_s, {}}}, {}, {kDomArt},
         Modo::Ricerca, 0, u"A1"_s},
        {"ArticoloMancanteSi", u"FrmArt"_s, {}, {Answer::Yes}, {{u"cerca"_s, u"5"_s, u" A1 "_s, {}}},
         {u"5|A1||"_s}, {kDomArt}, Modo::Modifica, 2, u" A1 "_s},
        {"NuovoSenzaDomanda", u"FrmArt"_s, {}, {},
         {{u"nuovo"_s, {}, {}, {}},
          {u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Prima"_s, u"7"_s}},
          {u"cerca"_s, u"5"_s, u"A2"_s, {}}},
         {u"5|A1|Prima|7"_s, u"5|A2||"_s}, {}, Modo::Modifica, 2, u"A2"_s},
        {"CodiceEsistenteNonDuplicato", u"FrmArt"_s, {{5, u"A1"_s, u"Vecchia"_s}}, {},
         {{u"nuovo"_s, {}, {}, {}}, {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"registra"_s, {}, {}, {u"Nuova"_s, u""_s}}},
         {u"5|A1|Nuova|"_s}, {}, Modo::Modifica, 2, u"A1"_s},
        {"PesoNonNumerico", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"uno"_s}}},
         {u"5|A1|D|"_s}, {u"Il campo \"Peso MTL\" deve contenere un numero."_s}, Modo::Modifica, 14, u"A1"_s},
        {"DuplicaCodiceLibero", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s, u"12"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|12"_s, u"5|B7|Raso|12"_s}, {},
         Modo::Modifica, 2, u"B7"_s, {u" B7 "_s}},
        {"DuplicaCodicePresente", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}, {5, u"B7"_s, u"Altro"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s, u"5|B7|Altro|"_s},
         {u"Articolo già presente. Impossibile duplicare"_s}, Modo::Ricerca, 0, u""_s, {u"B7"_s}},
        // A description stored wider than the box takes is copied whole.
        {"DuplicaTestoPiuLungoDelCampo", u"FrmArt"_s, {{5, u"A1"_s, QString(45, u'r')}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}},
         {u"5|A1|"_s + QString(45, u'r') + u"|"_s, u"5|B7|"_s + QString(45, u'r') + u"|"_s}, {}, Modo::Modifica, 2,
         u"B7"_s, {u"B7"_s}},
        // A code longer than the code box takes could never be typed to
        // find the copy again: refused, nothing written, the record stays.
        {"DuplicaCodiceTroppoLungo", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s},
         {u"Il nuovo codice può avere al più 20 caratteri."_s}, Modo::Modifica, 2, u"A1"_s, {QString(21, u'B')}},
        {"DuplicaAnnullata", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s}, {}, Modo::Modifica, 2,
         u"A1"_s, {std::nullopt}},
        {"CartellaSuccessiva", u"FrmArt"_s,
         {{5, u"A1"_s, u""_s, u"7"_s}, {5, u"A2"_s, u""_s, u"12"_s}, {5, u"A3"_s, u""_s, u"0009"_s}, {6, u"Z"_s, u""_s, u"99"_s},
          {5, u"A4"_s}},
         {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A4"_s, {}}, {u"cartella"_s, {}, {}, {}},
          {u"registra"_s, {}, {}, {}}},
         {u"5|A1||7"_s, u"5|A2||12"_s, u"5|A3||0009"_s, u"5|A4||13"_s, u"6|Z||99"_s},
         {u"Vuoi generare automaticamente la cartella colore?"_s}, Modo::Modifica, 3, u"A4"_s},
        // Right-aligned on ten characters, "A5" is the highest and reads 0.
        {"CartellaConLettera", u"FrmArt"_s, {{5, u"A1"_s, u""_s, u"12"_s}, {5, u"A2"_s, u""_s, u"A5"_s}, {5, u"A4"_s}},
         {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A4"_s, {}}, {u"cartella"_s, {}, {}, {}}, {u"registra"_s, {}, {}, {}}},
         {u"5|A1||12"_s, u"5|A2||A5"_s, u"5|A4||1"_s}, {u"Vuoi generare automaticamente la cartella colore?"_s},
         Modo::Modifica, 3, u"A4"_s},
        {"CartellaPrimaDelCliente", u"FrmArt"_s, {{6, u"Z"_s, u""_s, u"99"_s}, {5, u"A4"_s}}, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A4"_s, {}}, {u"cartella"_s, {}, {}, {}}, {u"registra"_s, {}, {}, {}}},
         {u"5|A4||1"_s, u"6|Z||99"_s}, {u"Vuoi generare automaticamente la cartella colore?"_s}, Modo::Modifica, 3,
         u"A4"_s},
        // The empty folder asks in search mode too; nothing is stored.
        {"CartellaInRicerca", u"FrmArt"_s, {{5, u"A1"_s, u""_s, u"7"_s}}, {Answer::Yes},
         {{u"cartella"_s, u"5"_s, {}, {}}, {u"registra"_s, {}, {}, {}}}, {u"5|A1||7"_s},
         {u"Vuoi generare automaticamente la cartella colore?"_s}, Modo::Ricerca, 3, u""_s},
        {"ClienteNonNumerico", u"FrmArt"_s, {}, {}, {{u"cerca"_s, u"abc"_s, u"A1"_s, {}}}, {},
         {u"Il campo \"Cliente\" deve contenere un numero."_s}, Modo::Ricerca, 0, u"A1"_s},
        // An "e" struck beside the digits is no power of ten: "5e2" is not
        // customer 500, whose article would open and take the edits.
        {"ClienteConEsponente", u"FrmArt"_s, {{500, u"A1"_s, u"Cinquecento"_s}}, {},
         {{u"cerca"_s, u"5e2"_s, u"A1"_s, {}}}, {u"500|A1|Cinquecento|"_s},
         {u"Il campo \"Cliente\" deve contenere un numero."_s}, Modo::Ricerca, 0, u"A1"_s},
        {"PesoConEsponente", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"1e3"_s}}},
         {u"5|A1|D|"_s}, {kPesoMtl}, Modo::Modifica, 14, u"A1"_s},
        // Beyond what a figure of the sheet holds: refused on every engine
        // alike, where one stored it and the other failed.
        {"PesoFuoriMisura", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"99999999999999999999"_s}}},
         {u"5|A1|D|"_s}, {kPesoMtl}, Modo::Modifica, 14, u"A1"_s},
        // Thousands dots before the decimal comma, as the users write figures.
        {"PesoConMigliaia", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"1.234,5"_s}}},
         {u"5|A1|Nuova|"_s}, {}, Modo::Modifica, 2, u"A1"_s},
        // A code stored with a blank after it (as an importer leaves it) is
        // the code typed without: found, saved, deleted and walked in place,
        // never offered as missing nor stored a second time.
        {"CodiceConBlancoRegistra", u"FrmArt"_s, {{5, u"B2 "_s, u"Due"_s, u"2"_s}}, {},
         {kCercaB2, kScriviB2, {u"registra"_s, {}, {}, {}}}, {u"5|B2|Nuova|2"_s}, {}, Modo::Modifica, 2, u"B2"_s, {},
         {u"Nuova"_s, u"2"_s}},
        {"CodiceConBlancoElimina", u"FrmArt"_s, {{5, u"B2 "_s, u"Due"_s, u"2"_s}, {5, u"C3"_s, u"Tre"_s, u"3"_s}},
         {Answer::Yes}, {kCercaB2, {u"elimina"_s, {}, {}, {}}}, {u"5|C3|Tre|3"_s}, {kElimina}, Modo::Ricerca, 0},
        {"CodiceConBlancoSucc", u"FrmArt"_s,
         {{5, u"A1"_s, u"Uno"_s, u"1"_s}, {5, u"B2 "_s, u"Due"_s, u"2"_s}, {5, u"C3"_s, u"Tre"_s, u"3"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}}, kTreArticoliInTabella,
         {}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"CodiceConBlancoNonDuplicato", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}, {5, u"B7 "_s, u"Altro"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s, u"5|B7|Altro|"_s},
         {u"Articolo già presente. Impossibile duplicare"_s}, Modo::Ricerca, 0, u""_s, {u"B7"_s}},
        {"CodiceVuotoNonCerca", u"FrmArt"_s, {}, {}, {{u"cerca"_s, u"5"_s, u"  "_s, {}}}, {}, {}, Modo::Ricerca, 0,
         u"  "_s},
        {"EliminaNo", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {Answer::No},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {u"5|A1|D|"_s}, {kElimina}, Modo::Ricerca, 0},
        {"EliminaSi", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}, {5, u"A2"_s, u"E"_s}}, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {u"5|A2|E|"_s}, {kElimina}, Modo::Ricerca, 0},
        {"EliminaSenzaCodice", u"FrmArt"_s, {}, {}, {{u"elimina"_s, u""_s, u"A1"_s, {}}}, {}, {}, Modo::Ricerca, 0},
        {"AnnullaTieneLaRigaCreata", u"FrmArt"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"annulla"_s, {}, {}, {}}}, {u"5|A1||"_s}, {kDomArt}, Modo::Ricerca, 0},
        {"DopoUltimoStessoRecord", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}, {6, u"Z9"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"B2"_s, {}}, {u"succ"_s, {}, {}, {}}}, {u"5|A1||"_s, u"5|B2||"_s, u"6|Z9||"_s}, {},
         Modo::Modifica, 2, u"B2"_s},
        {"PrimaDiB2", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"B2"_s, {}}, {u"prec"_s, {}, {}, {}}}, {u"5|A1||"_s, u"5|B2||"_s}, {}, Modo::Modifica,
         2, u"A1"_s},
        // Found in other capitals, the code is not among the customer's codes
        // as the steps compare them: "<<<" does nothing.
        {"PassoConAltreMaiuscole", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"b2"_s, {}}, {u"prec"_s, {}, {}, {}}}, {u"5|A1||"_s, u"5|B2||"_s}, {}, Modo::Modifica,
         2, u"b2"_s},
        {"PassoSuCodiceAssente", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}}, {},
         {{u"prec"_s, u"5"_s, u"B3"_s, {}}}, {u"5|A1||"_s, u"5|B2||"_s}, {}, Modo::Ricerca, 0, u"B3"_s},
        {"RicercaAnnullata", u"FrmArt"_s, {{5, u"A1"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"ricerca"_s, {}, u""_s, {}}}, {u"5|A1||"_s}, {}, Modo::Modifica, 2,
         u""_s},
        {"GeneraleCliente999", u"FrmArtGen"_s, {}, {Answer::Yes}, {{u"cerca"_s, {}, u"X1"_s, {}}}, {u"X1||"_s},
         {kDomArt}, Modo::Modifica, 2, u"X1"_s},
        // The general articles ask even with nothing shown, and delete nothing.
        {"GeneraleEliminaSenzaCodice", u"FrmArtGen"_s, {{u"X1"_s}}, {Answer::Yes},
         {{u"elimina"_s, {}, u""_s, {}}}, {u"X1||"_s}, {kElimina}, Modo::Ricerca, 1},
        // The general catalogue steps through every article by code, and
        // stays on the last and on the first.
        {"GeneraleAvantiFinoAllUltimo", u"FrmArtGen"_s, {{u"A1"_s}, {u"B2"_s}, {u"C3"_s}}, {},
         {{u"cerca"_s, {}, u"B2"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A1||"_s, u"B2||"_s, u"C3||"_s}, {}, Modo::Modifica, 2, u"C3"_s},
        {"GeneraleIndietroFinoAlPrimo", u"FrmArtGen"_s, {{u"A1"_s}, {u"B2"_s}, {u"C3"_s}}, {},
         {{u"cerca"_s, {}, u"B2"_s, {}}, {u"prec"_s, {}, {}, {}}, {u"prec"_s, {}, {}, {}}},
         {u"A1||"_s, u"B2||"_s, u"C3||"_s}, {}, Modo::Modifica, 2, u"A1"_s},
        {"DivisioneConApostrofo", u"FrmDivi"_s, {}, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"D'1"_s, {}}, {u"annulla"_s, {}, {}, {}}, {u"cerca"_s, u"6"_s, u"D'1"_s, {}}},
         {u"5|D'1"_s, u"6|D'1"_s}, {kDomDiv, kDomDiv}, Modo::Modifica, 0, u"D'1"_s},
        // A pair stored by "Sì" stays after "&Annulla"; "&Elimina" confirmed
        // removes it.
        {"DivisioneEliminataDopoAnnulla", u"FrmDivi"_s, {}, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"D1"_s, {}}, {u"annulla"_s, {}, {}, {}}, {u"cerca"_s, u"5"_s, u"D1"_s, {}},
          {u"elimina"_s, {}, {}, {}}},
         {}, {kDomDiv, kElimina}, Modo::Ricerca, 0, u""_s},
        {"DivisioneRegistraResta", u"FrmDivi"_s, {{5, u"D1"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"D1"_s, {}}, {u"registra"_s, {}, {}, {}}}, {u"5|D1"_s}, {}, Modo::Modifica, 0,
         u"D1"_s},
        {"DivisioneEliminaSenzaCliente", u"FrmDivi"_s, {{5, u"D1"_s}}, {},
         {{u"elimina"_s, u""_s, u"D1"_s, {}}}, {u"5|D1"_s}, {}, Modo::Ricerca, 0, u""_s},
        // A new defect is on screen only until "&Registra" stores it with
        // what was typed; refused, cancelled or left, it leaves no row.
        {"DifettoCreatoSoloASchermo", u"FrmGestDife"_s, {}, {Answer::Yes}, {{u"cerca"_s, u"A"_s, u"12"_s, {}}},
         {}, {kDomDif}, Modo::Modifica, 2, u"12"_s},
        {"DifettoNuovoRegistrato", u"FrmGestDife"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"12"_s, {}},
          {u"registra"_s, {}, {}, {u"Buco"_s, {}, {}, {}, {}, u"catena"_s, u"tessitura e tintoria"_s,
                                   u"ALIAS-DI-TRENTADUE-CARATTERI-032"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|12|Buco|||||catena|tessitura e tintoria|ALIAS-DI-TRENTADUE-CARATTERI-032|3|P"_s}, {kDomDif},
         Modo::Ricerca, 1, u""_s},
        {"DifettoNuovoSenzaDescrizioneEAnnullato", u"FrmGestDife"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"ZZ"_s, {}}, {u"registra"_s, {}, {}, {}}, {u"annulla"_s, {}, {}, {}}},
         {}, {kDomDif, u"Il difetto AZZ non ha nessuna descrizione: inserirne almeno una prima di registrare."_s},
         Modo::Ricerca, 1, u""_s},
        {"DifettoNuovoEliminato", u"FrmGestDife"_s, {}, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"12"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {}, {kDomDif, kElimina}, Modo::Ricerca, 1,
         u""_s},
        // The group is always set: with no code typed "&Elimina" asks nothing.
        {"DifettoEliminaSenzaCodice", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"elimina"_s, u"A"_s, u" "_s, {}}}, {u"A|X1|Buco|||||||||"_s}, {}, Modo::Ricerca, 1, u""_s},
        {"DifettoTrovatoSenzaMaiuscole", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"a"_s, u"x1"_s, {}}}, {u"A|X1|Buco|||||||||"_s}, {}, Modo::Modifica, 2, u"x1"_s},
        {"TipologiaInParole", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"trama"_s, {}, {}, {}}}},
         {u"A|X1|Foro|||||trama||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        {"GravitaNonNumerica", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, {}, {}, u"alta"_s}}},
         {u"A|X1|Buco|||||||||"_s}, {u"Il campo \"Gravità\" deve contenere un numero."_s}, Modo::Modifica, 10,
         u"X1"_s},
        // The seriousness is a whole number: "2,5" would be kept as typed by
        // one engine and refused by the other.
        {"GravitaConDecimali", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, {}, {}, u"2,5"_s}}},
         {u"A|X1|Buco|||||||||"_s}, {u"Il campo \"Gravità\" deve contenere un numero intero."_s}, Modo::Modifica,
         10, u"X1"_s},
        {"DifettoRegistratoEPulito", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|X1|Foro|||||1|F|X1|3|P"_s}, {}, Modo::Ricerca, 1, u""_s},
        // The code and the full key stored with a blank after them.
        {"DifettoConBlancoRegistrato", u"FrmGestDife"_s, {{u"A"_s, u"X1 "_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|X1|Foro|||||1|F|X1|3|P"_s}, {}, Modo::Ricerca, 1, u""_s},
        // The stored letter comes back as its item and goes out as itself.
        {"PuntiformeRestaPuntiforme", u"FrmGestDife"_s,
         {{u"A"_s, u"X1"_s, u"Buco"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"P"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {}}},
         {u"A|X1|Buco|||||||||P"_s}, {}, Modo::Ricerca, 1, u""_s},
        {"LineareRestaLineare", u"FrmGestDife"_s,
         {{u"A"_s, u"X1"_s, u"Buco"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"L"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {}}},
         {u"A|X1|Buco|||||||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        // Only the capital is a point defect, as every reader tests it.
        {"MinuscolaDiventaLineare", u"FrmGestDife"_s,
         {{u"A"_s, u"X1"_s, u"Buco"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"p"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {}}},
         {u"A|X1|Buco|||||||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        // A defect with no description at all is not stored; the screen stays.
        {"DifettoSenzaDescrizioni", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u" "_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|X1|Buco|||||||||"_s},
         {u"Il difetto AX1 non ha nessuna descrizione: inserirne almeno una prima di registrare."_s}, Modo::Modifica,
         2, u"X1"_s},
        {"SoloDescrizioneSpagnola", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {{}, {}, {}, {}, u"Agujero"_s, {}, {}, {}, {}, {}}}},
         {u"A|X1|||||Agujero|||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        // The same code in another group is the other group's defect.
        {"StessoCodiceAltroGruppo", u"FrmGestDife"_s, {{u"A"_s, u"12"_s, u"Buco"_s}}, {Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"12"_s, {}}, {u"cambia"_s, u"B"_s, {}, {}}, {u"cerca"_s, {}, u"12"_s, {}}},
         {u"A|12|Buco|||||||||"_s}, {kDomDif}, Modo::Modifica, 2, u"12"_s},
        // A group left while a defect is edited opens the code box; the
        // defect stays editable, and the next code is sought in that group.
        {"GruppoLasciatoInModifica", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"gruppo"_s, u"A"_s, {}, {}}}, {u"A|X1|Buco|||||||||"_s}, {},
         Modo::Modifica, 1, u"X1"_s},
        // Cleared, the group stays and the code box takes the focus.
        {"AnnullaTieneIlGruppo", u"FrmGestDife"_s, {{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"1"_s, {}}, {u"annulla"_s, {}, {}, {}}, {u"cerca"_s, {}, u"2"_s, {}}},
         {u"A|1||||||||||"_s, u"A|2||||||||||"_s}, {}, Modo::Modifica, 2, u"2"_s},
        {"DifettoPassoNelGruppo", u"FrmGestDife"_s, {{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}, {u"B"_s, u"3"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"1"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A|1||||||||||"_s, u"A|2||||||||||"_s, u"B|3||||||||||"_s}, {}, Modo::Modifica, 2, u"2"_s},
        // The walk from a defect whose key is stored with a blank after it.
        {"DifettoConBlancoPasso", u"FrmGestDife"_s, {{u"A"_s, u"1 "_s}, {u"A"_s, u"2"_s}, {u"B"_s, u"3"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"1"_s, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A|1||||||||||"_s, u"A|2||||||||||"_s, u"B|3||||||||||"_s}, {}, Modo::Modifica, 2, u"2"_s},
        {"CommentoTroppoCorto", u"FrmDesc"_s, {}, {}, {{u"cerca"_s, {}, u"A"_s, {}}}, {}, {}, Modo::Ricerca, 1,
         u"A"_s},
        {"CommentoCreatoERegistrato", u"FrmDesc"_s, {}, {Answer::Yes},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"registra"_s, {}, {}, {u"Macchia"_s, u"Stain"_s, {}, {}, {}}}},
         {u"AB1|Macchia|Stain|||"_s}, {kDomCom}, Modo::Ricerca, 1, u""_s},
        // "&Registra" ends the insertion begun by "&Nuovo": the next missing
        // comment is asked for.
        {"CommentoNuovoPoiChiede", u"FrmDesc"_s, {}, {Answer::No},
         {{u"nuovo"_s, {}, {}, {}},
          {u"cerca"_s, {}, u"AB1"_s, {}},
          {u"registra"_s, {}, {}, {u"Macchia"_s, {}, {}, {}, {}}},
          {u"cerca"_s, {}, u"AB2"_s, {}}},
         {u"AB1|Macchia||||"_s}, {kDomCom}, Modo::Ricerca, 1, u"AB2"_s},
        {"GruppoChiedeSempre", u"frmGestGRPDif"_s, {}, {Answer::No},
         {{u"cerca"_s, {}, u"Z"_s, {}}}, {}, {kDomGrp}, Modo::Ricerca, 1, u"Z"_s},
        // With no group loaded "Elimina" asks nothing and only clears the form.
        {"GruppoEliminaSenzaGruppo", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {Answer::No},
         {{u"cerca"_s, {}, u"Y"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {u"Z|Zona"_s}, {kDomGrp}, Modo::Ricerca, 1,
         u""_s},
        // On a loaded group "Elimina" asks: No keeps it (found again without
        // a question), Yes removes it; the form is empty after either.
        {"GruppoEliminaNoPoiSi", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {Answer::No, Answer::Yes},
         {{u"cerca"_s, {}, u"Z"_s, {}}, {u"elimina"_s, {}, {}, {}}, {u"cerca"_s, {}, u"Z"_s, {}},
          {u"elimina"_s, {}, {}, {}}},
         {}, {kElimina, kElimina}, Modo::Ricerca, 1, u""_s},
        // Blanks typed after the code are no part of it: the stored group is
        // found and written, no second one asked for.
        {"GruppoBlankDopoIlCodice", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {},
         {{u"cerca"_s, {}, u"Z "_s, {}}, {u"registra"_s, {}, {}, {u"Zone"_s}}}, {u"Z|Zone"_s}, {}, Modo::Ricerca, 1,
         u""_s},
        // "Annulla" drops a description typed over the stored one.
        {"GruppoAnnullaLaDescrizione", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {},
         {{u"cerca"_s, {}, u"Z"_s, {}}, {u"scrivi"_s, {}, {}, {u"Altra"_s}}, {u"annulla"_s, {}, {}, {}}},
         {u"Z|Zona"_s}, {}, Modo::Ricerca, 1, u""_s},
        // "Sì" stores the group at once, before its description: "Annulla"
        // then leaves it in the table.
        {"GruppoSiRestaDopoAnnulla", u"frmGestGRPDif"_s, {}, {Answer::Yes},
         {{u"cerca"_s, {}, u"Z"_s, {}}, {u"annulla"_s, {}, {}, {}}}, {u"Z|"_s}, {kDomGrp}, Modo::Ricerca, 1, u""_s},
        // "Nuova" asks the code, cuts it to three characters and looks it up.
        {"NuovaChiedeIlCodice", u"frmGestGRPDif"_s, {}, {Answer::Yes},
         {{u"nuovo"_s, {}, {}, {}}, {u"registra"_s, {}, {}, {u"Tessitura"_s}}}, {u"ESS|Tessitura"_s},
         {kDomGrp}, Modo::Ricerca, 1, u""_s, {u"ESSX"_s}},
        {"NuovaCodiceEsistente", u"frmGestGRPDif"_s, {{u"T"_s, u"Tessitura"_s}}, {},
         {{u"nuovo"_s, {}, {}, {}}}, {u"T|Tessitura"_s}, {}, Modo::Modifica, 2,
         u"T"_s, {u"T"_s}},
        // Cancel's empty answer is looked up like any code: asked, refused.
        {"NuovaAnnullata", u"frmGestGRPDif"_s, {}, {Answer::No}, {{u"nuovo"_s, {}, {}, {}}}, {},
         {kDomGrp}, Modo::Ricerca, 1, u""_s, {std::nullopt}},

        // Leaving a record: with nothing changed no question; with unsaved
        // edits Yes stores them and goes on, No drops them and goes on,
        // Cancel stays on the record with the typing, and a save refused
        // stays too.
        {"SuccSenzaModifiche", u"FrmArt"_s, kTreArticoli, {}, {kCercaB2, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"SuccRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"succ"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"C3"_s, {},
         {u"Tre"_s, u"3"_s}},
        {"SuccScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"SuccResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"SuccRegistraRifiutata", u"FrmArt"_s, kTreArticoli, {Answer::Yes},
         {kCercaB2,
          {u"scrivi"_s, {}, {}, {u"Nuova"_s, u"2"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"uno"_s}},
          {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s), kPesoMtl}, Modo::Modifica, 14, u"B2"_s, {},
         {u"Nuova"_s, u"2"_s}},
        // Past the last code the record is read again: its typing is asked about.
        {"SuccDopoUltimoScarta", u"FrmArt"_s, kTreArticoli, {Answer::No},
         {{u"cerca"_s, u"5"_s, u"C3"_s, {}}, {u"scrivi"_s, {}, {}, {u"Altra"_s}}, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5C3"_s)}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"PrecRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"prec"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"A1"_s, {},
         {u"Uno"_s, u"1"_s}},
        {"PrecScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"prec"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"A1"_s, {}, {u"Uno"_s, u"1"_s}},
        {"PrecResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"prec"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"SceltaSenzaModifiche", u"FrmArt"_s, kTreArticoli, {}, {kCercaB2, {u"scelta"_s, {}, u"A1"_s, {}}},
         kTreArticoliInTabella, {}, Modo::Modifica, 2, u"A1"_s, {}, {u"Uno"_s, u"1"_s}},
        {"SceltaRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"C3"_s, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"C3"_s, {},
         {u"Tre"_s, u"3"_s}},
        {"SceltaScarta", u"FrmArt"_s, kTreArticoli, {Answer::No},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"C3"_s, {}}}, kTreArticoliInTabella, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"SceltaResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"C3"_s, {}}}, kTreArticoliInTabella, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        // The same record chosen again would be read over the typing.
        {"SceltaStessoRecordResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"B2"_s, {}}}, kTreArticoliInTabella, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"SceltaAnnullataNonChiede", u"FrmArt"_s, kTreArticoli, {},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u""_s, {}}}, kTreArticoliInTabella, {}, Modo::Modifica, 2, u"B2"_s,
         {}, {u"Nuova"_s, u"2"_s}},
        // Another defect code typed in the box a group left open: Yes
        // stores the defect (the form clears) and shows the one typed.
        {"CodiceDigitatoSenzaModifiche", u"FrmGestDife"_s, kDueDifetti, {},
         {kCercaX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella, {},
         Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"CodiceDigitatoRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes},
         {kCercaX1, kScriviX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}},
         {u"A|X1|Foro|||||||||L"_s, u"A|X2|Nodo|||||||||"_s}, {anaSalva(u"AX1"_s)}, Modo::Modifica, 2, u"X2"_s, {},
         {u"Nodo"_s}},
        {"CodiceDigitatoScarta", u"FrmGestDife"_s, kDueDifetti, {Answer::No},
         {kCercaX1, kScriviX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella,
         {anaSalva(u"AX1"_s)}, Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        // Staying keeps the code typed in the open box.
        {"CodiceDigitatoResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella,
         {anaSalva(u"AX1"_s)}, Modo::Modifica, 1, u"X2"_s, {}, {u"Foro"_s}},
        {"CodiceDigitatoRegistraRifiutata", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes},
         {kCercaX1, {u"scrivi"_s, {}, {}, {u""_s}}, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}},
         kDueDifettiInTabella, {anaSalva(u"AX1"_s), kSenzaDescrizione}, Modo::Modifica, 2, u"X2"_s, {}, {u""_s}},
        // "&Cambia Gruppo" keeps the defect on screen, locked; the code
        // then typed in the other group is asked about the same way.
        {"CambiaGruppoPoiCodiceRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes, Answer::No},
         {kCercaX1, kScriviX1, {u"cambia"_s, u"B"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}},
         {u"A|X1|Foro|||||||||L"_s, u"A|X2|Nodo|||||||||"_s}, {anaSalva(u"AX1"_s), kDomDif}, Modo::Ricerca, 1,
         u"X2"_s, {}, {u""_s}},
        {"CambiaGruppoPoiCodiceResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"cambia"_s, u"B"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella,
         {anaSalva(u"AX1"_s)}, Modo::Ricerca, 1, u"X2"_s, {}, {u"Foro"_s}},
        // A new defect on screen only, typed in and left.
        {"DifettoNuovoLasciatoRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"X9"_s, {}}, {u"scrivi"_s, {}, {}, {u"Macchia"_s}}, {u"gruppo"_s, u"A"_s, {}, {}},
          {u"cerca"_s, {}, u"X2"_s, {}}},
         {u"A|X1|Buco|||||||||"_s, u"A|X2|Nodo|||||||||"_s, u"A|X9|Macchia|||||||X9||L"_s},
         {kDomDif, anaSalva(u"AX9"_s)}, Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"NuovoSenzaModifiche", u"FrmArt"_s, kTreArticoli, {}, {kCercaB2, {u"nuovo"_s, {}, {}, {}}},
         kTreArticoliInTabella, {}, Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"NuovoRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"nuovo"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Ricerca, 0, u""_s, {},
         {u""_s, u""_s}},
        {"NuovoScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"nuovo"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"NuovoResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"nuovo"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        // "Nuova" of the groups asks no code while the user stays.
        {"GruppoNuovaResta", u"frmGestGRPDif"_s, {{u"T"_s, u"Tessitura"_s}}, {Answer::Cancel},
         {{u"cerca"_s, {}, u"T"_s, {}}, {u"scrivi"_s, {}, {}, {u"Tintoria"_s}}, {u"nuovo"_s, {}, {}, {}}},
         {u"T|Tessitura"_s}, {anaSalva(u"T"_s)}, Modo::Modifica, 2, u"T"_s, {}, {u"Tintoria"_s}},
        // A record not deleted leaves the screen all the same; a deleted
        // one takes its typing with it.
        {"EliminaNoRegistra", u"FrmArt"_s, kTreArticoli, {Answer::No, Answer::Yes},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s},
         {kElimina, anaSalva(u"5B2"_s)}, Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"EliminaNoScarta", u"FrmArt"_s, kTreArticoli, {Answer::No, Answer::No},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, kTreArticoliInTabella, {kElimina, anaSalva(u"5B2"_s)},
         Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"EliminaNoResta", u"FrmArt"_s, kTreArticoli, {Answer::No, Answer::Cancel},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, kTreArticoliInTabella, {kElimina, anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"EliminaSiNonChiede", u"FrmArt"_s, kTreArticoli, {Answer::Yes},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, {u"5|A1|Uno|1"_s, u"5|C3|Tre|3"_s}, {kElimina},
         Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        // The listing of the comments ends on a clean form.
        {"StampaRegistra", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}}, {Answer::Yes},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"scrivi"_s, {}, {}, {u"Alone"_s}}, {u"stampa"_s, {}, {}, {}}},
         {u"AB1|Alone||||"_s}, {anaSalva(u"AB1"_s)}, Modo::Ricerca, 1, u""_s, {}, {u""_s}},
        {"StampaScarta", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}}, {Answer::No},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"scrivi"_s, {}, {}, {u"Alone"_s}}, {u"stampa"_s, {}, {}, {}}},
         {u"AB1|Macchia||||"_s}, {anaSalva(u"AB1"_s)}, Modo::Ricerca, 1, u""_s, {}, {u""_s}},
        {"StampaResta", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}}, {Answer::Cancel},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"scrivi"_s, {}, {}, {u"Alone"_s}}, {u"stampa"_s, {}, {}, {}}},
         {u"AB1|Macchia||||"_s}, {anaSalva(u"AB1"_s)}, Modo::Modifica, 2, u"AB1"_s, {}, {u"Alone"_s}},
        // The defect search starts from a clean form: asked before it opens.
        {"RicercaDaCapoRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes},
         {kCercaX1, kScriviX1, {u"scelta"_s, {}, u"X2"_s, {}}}, {u"A|X1|Foro|||||||||L"_s, u"A|X2|Nodo|||||||||"_s},
         {anaSalva(u"AX1"_s)}, Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"RicercaDaCapoScarta", u"FrmGestDife"_s, kDueDifetti, {Answer::No},
         {kCercaX1, kScriviX1, {u"scelta"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"RicercaDaCapoResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"scelta"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Modifica, 2, u"X1"_s, {}, {u"Foro"_s}},
        {"RicercaGruppoScarta", u"FrmGestDife"_s, kDueDifetti, {Answer::No},
         {kCercaX1, kScriviX1, {u"sceltaGruppo"_s, u"B"_s, {}, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Ricerca, 1, u""_s, {}, {u""_s}},
        {"RicercaGruppoResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"sceltaGruppo"_s, u"B"_s, {}, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Modifica, 2, u"X1"_s, {}, {u"Foro"_s}},
        // The copy takes what is on screen; the article copied is asked about.
        {"DuplicaRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"duplica"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s, u"5|D4|Nuova|2"_s}, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"D4"_s, {u"D4"_s}, {u"Nuova"_s, u"2"_s}},
        {"DuplicaScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"duplica"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Due|2"_s, u"5|C3|Tre|3"_s, u"5|D4|Nuova|2"_s}, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"D4"_s, {u"D4"_s}, {u"Nuova"_s, u"2"_s}},
        {"DuplicaResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"duplica"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {u"D4"_s}, {u"Nuova"_s, u"2"_s}},
    };
    return casi;
}

TEST_P(SchedaAnagraficaTest, Azioni)
{
    for (const Caso &c : anaCasi()) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        semina(*p, c.righe);
        for (Answer a : c.risposte)
            m_prompt.answer(a);
        for (const auto &t : c.digitati)
            m_prompt.typeIn(t);
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        for (const Passo &passo : c.passi)
            anaEsegui(s, passo);
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), c.messaggi);
        EXPECT_EQ(s.modo(), c.modo);
        EXPECT_EQ(s.focus(), c.focus);
        EXPECT_EQ(s.codice2, c.codice2);
        if (!c.mostrati.isEmpty()) {
            EXPECT_EQ(s.valori.mid(0, c.mostrati.size()), c.mostrati);
        }
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// The customer's colour folders that cannot be read propose no number:
// "1" (or any guess) would be stored beside a folder already in use.
TEST_P(SchedaAnagraficaTest, CartelleIlleggibiliNessunNumero)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    ASSERT_NE(p, nullptr);
    semina(*p, {{5, u"A1"_s, u""_s, u"7"_s}, {5, u"A4"_s}});
    SchedaAnagrafica s(*p, conn());
    ASSERT_TRUE(s.carica());
    anaEsegui(s, {u"cerca"_s, u"5"_s, u"A4"_s, {}});
    ASSERT_TRUE(s.recordMostrato());
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"ALTER TABLE KQ13_ARTICOLI RENAME TO KQ13_ALTROVE"_s));
    }
    m_prompt.answer(Answer::Yes);
    s.entraCampo(1);
    EXPECT_EQ(s.valori[1], QString());
    ASSERT_EQ(m_prompt.messages().size(), 2);
    EXPECT_TRUE(m_prompt.messages()[1].startsWith(u"Lettura delle cartelle colore del cliente 5 non riuscita."_s))
        << qPrintable(m_prompt.messages()[1]);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ13_ALTROVE RENAME TO KQ13_ARTICOLI"_s));
}

// The general catalogue finds an article by its code alone, also one that
// the customer form stored under two customers: what it saves or deletes
// is the row it shows, the namesake of the other customer stays as it was.
TEST_P(SchedaAnagraficaTest, GeneraleScriveSoloLaRigaMostrata)
{
    const ProfiloScheda *art = profiloScheda(u"FrmArt"_s);
    const ProfiloScheda *gen = profiloScheda(u"FrmArtGen"_s);
    ASSERT_TRUE(art && gen);
    const struct {
        const char *nome;
        bool senzaCliente; // a namesake without customer code too
        QList<Answer> risposte;
        Passo passo;
        QString mostrato;
        QStringList attese;
    } casi[] = {
        {"Registra", false, {}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"9"_s}}, u"Di 5"_s,
         {u"5|A1|Nuova|9"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}},
        {"Elimina", false, {Answer::Yes}, {u"elimina"_s, {}, {}, {}}, u"Di 5"_s,
         {u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}},
        // The row without customer comes first on either engine.
        {"RegistraSenzaCliente", true, {}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"9"_s}}, u"Senza"_s,
         {u"5|A1|Di 5|1"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s, u"|A1|Nuova|9"_s}},
        {"EliminaSenzaCliente", true, {Answer::Yes}, {u"elimina"_s, {}, {}, {}}, u"Senza"_s,
         {u"5|A1|Di 5|1"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        // The customer of the higher code first, as a table fills.
        semina(*art, {{6, u"A1"_s, u"Di 6"_s, u"2"_s},
                      {5, u"A1"_s, u"Di 5"_s, u"1"_s},
                      {999, u"B1"_s, u"Altro"_s, u"3"_s}});
        if (c.senzaCliente)
            semina(*art, {{DbValue(), u"A1"_s, u"Senza"_s, u"0"_s}});
        for (Answer a : c.risposte)
            m_prompt.answer(a);
        SchedaAnagrafica s(*gen, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, {}, u"A1"_s, {}});
        ASSERT_EQ(s.valori.value(0), c.mostrato);
        anaEsegui(s, c.passo);
        // The engines list a Null customer at either end: compared sorted.
        QStringList righe = tabella(*art);
        righe.sort();
        EXPECT_EQ(righe, c.attese);
    }
}

// The general catalogue saves what it shows, the spray test among it, and
// leaves the columns only the customer sheet shows as they were.
TEST_P(SchedaAnagraficaTest, GeneraleTieneLeColonneNonMostrate)
{
    const ProfiloScheda *gen = profiloScheda(u"FrmArtGen"_s);
    ASSERT_TRUE(gen);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_TEST10, "
                           "KQ13_TEST11, KQ13_TEST15) VALUES (5, 'A1', 'Raso', 'vecchio', 'secco 4', 'solidita 3')"_s))
            << qPrintable(q.lastError());
    }
    qsizetype spray = -1;
    for (qsizetype i = 0; i < gen->campi.size(); ++i)
        if (gen->campi[i].colonna.compare(u"KQ13_TEST10"_s, Qt::CaseInsensitive) == 0)
            spray = i;
    ASSERT_GE(spray, 0);
    SchedaAnagrafica s(*gen, conn());
    ASSERT_TRUE(s.carica());
    anaEsegui(s, {u"cerca"_s, {}, u"A1"_s, {}});
    ASSERT_EQ(s.valori.value(spray), u"vecchio"_s);
    QStringList valori = s.valori;
    valori[0] = u"Raso blu"_s;
    valori[spray] = u"nuovo"_s;
    anaEsegui(s, {u"registra"_s, {}, {}, valori});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE, KQ13_TEST10, KQ13_TEST11, KQ13_TEST15 FROM KQ13_ARTICOLI"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ((QStringList{NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                           NullInTesto(q.value(3))}),
              (QStringList{u"Raso blu"_s, u"nuovo"_s, u"secco 4"_s, u"solidita 3"_s}));
    EXPECT_FALSE(q.next());
}

// Another workstation deletes the record while this one edits it: the save
// finds no row to write, says so and offers to store the record again as
// the screen shows it; refused, the typing stays on screen, stored nowhere.
TEST_P(SchedaAnagraficaTest, RecordEliminatoNelFrattempo)
{
    const QString domanda = u"La voce %1 è stata eliminata da un'altra postazione dopo essere stata richiamata. "
                            "Registrarla di nuovo con i dati a schermo?"_s;
    const struct {
        const char *nome;
        QString profilo;
        Params riga;
        Passo cerca;
        QStringList valori;
        Answer risposta;
        QStringList attese;
        QString codice; // as the question names it
        Modo modo;
    } casi[] = {
        {"Articolo", u"FrmArt"_s, {5, u"A1"_s, u"Raso"_s, u"1"_s}, {u"cerca"_s, u"5"_s, u"A1"_s, {}},
         {u"Raso blu"_s, u"2"_s}, Answer::Yes, {u"5|A1|Raso blu|2"_s}, u"5A1"_s, Modo::Modifica},
        {"ArticoloNo", u"FrmArt"_s, {5, u"A1"_s, u"Raso"_s, u"1"_s}, {u"cerca"_s, u"5"_s, u"A1"_s, {}},
         {u"Raso blu"_s, u"2"_s}, Answer::No, {}, u"5A1"_s, Modo::Modifica},
        // The general catalogue stores it again under its own customer.
        {"Generale", u"FrmArtGen"_s, {u"A1"_s, u"Raso"_s, u"1"_s}, {u"cerca"_s, {}, u"A1"_s, {}},
         {u"Raso blu"_s, u"2"_s}, Answer::Yes, {u"A1|Raso blu|2"_s}, u"A1"_s, Modo::Modifica},
        {"Difetto", u"FrmGestDife"_s, {u"A"_s, u"X1"_s, u"Buco"_s}, {u"cerca"_s, u"A"_s, u"X1"_s, {}},
         {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}, Answer::Yes,
         {u"A|X1|Foro|||||1|F|X1|3|P"_s}, u"AX1"_s, Modo::Ricerca},
        {"DifettoNo", u"FrmGestDife"_s, {u"A"_s, u"X1"_s, u"Buco"_s}, {u"cerca"_s, u"A"_s, u"X1"_s, {}},
         {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}, Answer::No, {}, u"AX1"_s,
         Modo::Modifica},
        {"Commento", u"FrmDesc"_s, {u"AB1"_s, u"Macchia"_s}, {u"cerca"_s, {}, u"AB1"_s, {}},
         {u"Macchia"_s, u"Stain"_s, {}, {}, {}}, Answer::Yes, {u"AB1|Macchia|Stain|||"_s}, u"AB1"_s, Modo::Ricerca},
        // Saved without a change: nothing to write, the loss is told all the same.
        {"CommentoComeMostrato", u"FrmDesc"_s, {u"AB1"_s, u"Macchia"_s}, {u"cerca"_s, {}, u"AB1"_s, {}}, {},
         Answer::Yes, {u"AB1|Macchia||||"_s}, u"AB1"_s, Modo::Ricerca},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        semina(*p, {c.riga});
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, c.cerca);
        ASSERT_TRUE(s.recordMostrato());
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        m_prompt.answer(c.risposta);
        anaEsegui(s, {u"registra"_s, {}, {}, c.valori});
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), QStringList{domanda.arg(c.codice)});
        EXPECT_EQ(s.modo(), c.modo);
        if (c.risposta == Answer::No) {
            EXPECT_EQ(s.valori, c.valori);
        }
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// A code missing at the look-up is stored by another workstation while the
// question is on screen: "Sì" shows that record, and the code is not stored
// twice.
TEST_P(SchedaAnagraficaTest, MancanteInseritoDuranteLaDomanda)
{
    const struct {
        QString profilo;
        Passo cerca;
        Params altrove;
        QStringList attese;
        QString mostrato; // the first data field shown; divisions have none
    } casi[] = {
        {u"FrmArt"_s, {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {5, u"A1"_s, u"Altrove"_s}, {u"5|A1|Altrove|"_s}, u"Altrove"_s},
        {u"FrmArtGen"_s, {u"cerca"_s, {}, u"A1"_s, {}}, {u"A1"_s, u"Altrove"_s}, {u"A1|Altrove|"_s}, u"Altrove"_s},
        {u"FrmDivi"_s, {u"cerca"_s, u"5"_s, u"D1"_s, {}}, {5, u"D1"_s}, {u"5|D1"_s}, {}},
        {u"FrmDesc"_s, {u"cerca"_s, {}, u"AB1"_s, {}}, {u"AB1"_s, u"Altrove"_s}, {u"AB1|Altrove||||"_s}, u"Altrove"_s},
        {u"frmGestGRPDif"_s, {u"cerca"_s, {}, u"Z"_s, {}}, {u"Z"_s, u"Altrove"_s}, {u"Z|Altrove"_s}, u"Altrove"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.profilo.toStdString());
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        m_prompt.answer(Answer::Yes);
        m_prompt.whileShown = [&](const ScriptedPromptService::Shown &) { semina(*p, {c.altrove}); };
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, c.cerca);
        m_prompt.whileShown = {};
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(s.modo(), Modo::Modifica);
        EXPECT_EQ(s.valori.value(0), c.mostrato);
    }
}

// A table that cannot be read at load: the error in brackets, after the
// form's own sentence where it has one; the form stays open.
TEST_P(SchedaAnagraficaTest, TabellaIlleggibileAlCaricamento)
{
    const struct {
        QString profilo;
        QString inizio;
    } casi[] = {
        {u"FrmGestDife"_s, u"Errore nell'apertura della gestione difetti. ("_s},
        {u"FrmDesc"_s, u"("_s},
        {u"FrmArt"_s, u"("_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.profilo.toStdString());
        ProfiloScheda p = *profiloScheda(c.profilo);
        p.tabella = u"KQ99_ASSENTE"_s;
        SchedaAnagrafica s(p, conn());
        EXPECT_FALSE(s.carica());
        const QString m = m_prompt.lastMessage();
        EXPECT_TRUE(m.startsWith(c.inizio) && m.endsWith(u")"_s) && m.size() > c.inizio.size() + 1)
            << m.toStdString();
    }
}

// Another workstation stores the same new code while this one types its
// descriptions: the save finds it under the table's lock, stores nothing
// and says so; the typing stays on screen.
TEST_P(SchedaAnagraficaTest, NuovoDifettoInseritoNelFrattempo)
{
    const ProfiloScheda *p = profiloScheda(u"FrmGestDife"_s);
    ASSERT_NE(p, nullptr);
    m_prompt.answer(Answer::Yes);
    SchedaAnagrafica s(*p, conn());
    ASSERT_TRUE(s.carica());
    anaEsegui(s, {u"cerca"_s, u"A"_s, u"12"_s, {}});
    ASSERT_TRUE(s.recordNuovo());
    EXPECT_EQ(s.valori.value(7), u"12"_s) << "the alias shows the code";
    semina(*p, {{u"A"_s, u"12"_s, u"Altrove"_s}});
    anaEsegui(s, {u"registra"_s, {}, {}, {u"Qui"_s}});
    EXPECT_EQ(tabella(*p), QStringList{u"A|12|Altrove|||||||||"_s});
    EXPECT_TRUE(m_prompt.lastMessage().startsWith(u"Il codice A12 è stato inserito da un'altra postazione"_s))
        << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(s.valori.value(0), u"Qui"_s);
    EXPECT_EQ(s.modo(), Modo::Modifica);
    EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
}

// Two clerks on the same record: each save writes the record whole, and
// the one saved last is what stays.
TEST_P(SchedaAnagraficaTest, UltimoSalvataggioVince)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    semina(*p, {{5, u"A1"_s, u"Origine"_s}});
    SchedaAnagrafica a(*p, conn()), b(*p, conn());
    for (SchedaAnagrafica *s : {&a, &b}) {
        s->carica();
        s->codice1 = u"5"_s;
        s->codice2 = u"A1"_s;
        ASSERT_TRUE(s->cerca());
    }
    a.valori = {u"Di A"_s, u"1"_s};
    b.valori = {u"Di B"_s, u"2"_s};
    ASSERT_TRUE(a.registra());
    ASSERT_TRUE(b.registra());
    EXPECT_EQ(tabella(*p), QStringList{u"5|A1|Di B|2"_s});
    EXPECT_FALSE(b.modificato());
}

// The sheet stays open while others write to it: the laboratory's results
// set the colour folder. A save writes what the clerk changed; a field left
// as shown keeps what is stored, a Null stays Null and a price keeps the
// decimals its field does not show.
TEST_P(SchedaAnagraficaTest, RegistraSoloICampiCambiati)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    ASSERT_TRUE(p);
    const struct {
        const char *colonna;
        const char *iniziale;  // SQL literal stored before the look-up
        const char *altrove;   // SQL literal written meanwhile by another workplace (nullptr: none)
        const char *digitato;  // typed into the field (nullptr: left as shown)
        std::optional<double> numero; // the value expected, a number
        const char *testo;     // ... or a text (nullptr: Null)
    } casi[] = {
        {"KQ13_CCOLORE", "'C1'", "'C9'", nullptr, {}, "C9"},
        {"KQ13_CCOLORE", "'C1'", "'C9'", "C5", {}, "C5"},
        {"KQ13_BAGNO", "NULL", nullptr, nullptr, {}, nullptr},
        {"KQ13_BAGNO", "NULL", nullptr, "B7", {}, "B7"},
        {"KQ13_franchigia", "2.125", nullptr, nullptr, 2.125, nullptr},
        {"KQ13_franchigia", "2.125", nullptr, "3", 3.0, nullptr},
    };
    for (const auto &c : casi) {
        const QString colonna = QString::fromLatin1(c.colonna);
        SCOPED_TRACE(std::string(c.colonna) + " " + (c.digitato ? c.digitato : "left"));
        qsizetype campo = -1;
        for (qsizetype i = 0; i < p->campi.size(); ++i)
            if (p->campi[i].colonna.compare(colonna, Qt::CaseInsensitive) == 0)
                campo = i;
        ASSERT_GE(campo, 0);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, %1) "
                               "VALUES (5, 'A1', 'Raso', %2)"_s.arg(colonna, QString::fromLatin1(c.iniziale))))
                << qPrintable(q.lastError());
        }
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_EQ(s.valori.value(0), u"Raso"_s);
        if (c.altrove) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"UPDATE KQ13_ARTICOLI SET %1 = %2"_s.arg(colonna, QString::fromLatin1(c.altrove))));
        }
        QStringList valori = s.valori;
        valori[0] = u"Raso blu"_s;
        if (c.digitato)
            valori[campo] = QString::fromLatin1(c.digitato);
        anaEsegui(s, {u"registra"_s, {}, {}, valori});
        EXPECT_EQ(m_prompt.messages(), QStringList{});
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE, %1 FROM KQ13_ARTICOLI"_s.arg(colonna)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"Raso blu"_s);
        const DbValue v = q.value(1);
        if (c.numero) {
            EXPECT_DOUBLE_EQ(NullInValuta(v).toDouble(), *c.numero);
        } else if (c.testo) {
            EXPECT_EQ(NullInTesto(v), QString::fromLatin1(c.testo));
        } else {
            EXPECT_TRUE(v.isNull()) << qPrintable(NullInTesto(v));
        }
    }
}

// The comment table listed with its title, then the form emptied.
TEST_P(SchedaAnagraficaTest, StampaCommenti)
{
    const ProfiloScheda *p = profiloScheda(u"FrmDesc"_s);
    // MM1 was created by its code alone and never given an Italian text.
    semina(*p, {{u"ZZ1"_s, u"Zeta"_s}, {u"AA1"_s, u"Alfa"_s, u"Alpha"_s}, {u"MM1"_s}, {u"QQ2"_s, u"Uguale"_s},
                {u"PP2"_s, u"UGUALE"_s}});
    SchedaAnagrafica s(*p, conn());
    s.carica();
    s.codice2 = u"AA1"_s;
    ASSERT_TRUE(s.cerca());
    rpt::RecordingSink sink;
    ASSERT_TRUE(s.stampa(sink));
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const QString testo = rpt::dump(sink.calls.front().document);
    EXPECT_TRUE(testo.contains(u"Tabella commenti"_s));
    EXPECT_LT(testo.indexOf(u"Alfa"_s), testo.indexOf(u"Zeta"_s));
    // A comment without its Italian text heads the list on every engine.
    EXPECT_NE(testo.indexOf(u"MM1"_s), -1);
    EXPECT_LT(testo.indexOf(u"MM1"_s), testo.indexOf(u"AA1"_s));
    // One Italian text for two comments, in any case: by code, on every engine.
    EXPECT_NE(testo.indexOf(u"QQ2"_s), -1);
    EXPECT_LT(testo.indexOf(u"PP2"_s), testo.indexOf(u"QQ2"_s));
    EXPECT_EQ(s.codice2, QString());
    EXPECT_EQ(s.modo(), Modo::Ricerca);
}

// The defect form lists the rows of its group only, in key order, under
// the group's description (nothing after " - " for a group not in the
// group table); the form is then emptied, the group kept.
TEST_P(SchedaAnagraficaTest, StampaGruppoDifetti)
{
    const ProfiloScheda *p = profiloScheda(u"FrmGestDife"_s);
    semina(*p, {{u"A"_s, u"2"_s, u"Macchia"_s}, {u"A"_s, u"1"_s, u"Buco"_s}, {u"B"_s, u"3"_s, u"Nodo"_s}});
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ32_GRPDIF (KQ32_CODICE, KQ32_DESCRIZIONE) VALUES ('A', 'Tessitura')"_s));
    }
    const struct {
        QString gruppo;
        QString titolo;
        QStringList presenti;
        QString assente;
    } casi[] = {
        {u"A"_s, u"Tabella difetti - gruppo A - Tessitura"_s, {u"Buco"_s, u"Macchia"_s}, u"Nodo"_s},
        {u"B"_s, u"Tabella difetti - gruppo B - "_s, {u"Nodo"_s}, u"Buco"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.gruppo.toStdString());
        SchedaAnagrafica s(*p, conn());
        s.carica();
        s.codice1 = c.gruppo;
        ASSERT_TRUE(s.accettaPrimo());
        s.codice2 = c.presenti.first() == u"Nodo" ? u"3"_s : u"1"_s;
        ASSERT_TRUE(s.cerca());
        rpt::RecordingSink sink;
        ASSERT_TRUE(s.stampa(sink)) << m_prompt.lastMessage().toStdString();
        ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
        const QString testo = rpt::dump(sink.calls.front().document);
        EXPECT_TRUE(testo.contains(c.titolo)) << testo.toStdString();
        int ultimo = -1;
        for (const QString &r : c.presenti) {
            EXPECT_GT(testo.indexOf(r), ultimo) << r.toStdString();
            ultimo = testo.indexOf(r);
        }
        EXPECT_FALSE(testo.contains(c.assente));
        EXPECT_EQ(s.codice1, c.gruppo);
        EXPECT_EQ(s.codice2, QString());
        EXPECT_EQ(s.modo(), Modo::Ricerca);
        EXPECT_EQ(s.focus(), SchedaAnagrafica::FocusCodice2);
    }
}

// The article sheet prints the record as stored, and the form stays on it.
TEST_P(SchedaAnagraficaTest, StampaScheda)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    semina(*p, {{5, u"RL-0077"_s, u"Raso lucido"_s}, {6, u"XY-0001"_s, u"Altro cliente"_s}});
    // The sheet's heading names the customer from the accounting package.
    for (const QString &sql :
         {u"INSERT INTO CLIA0000 (Entita, Sottoc, CodAnagrafico) VALUES (%1, 5, 77)"_s.arg(globals().CodiceDitta),
          u"INSERT INTO ANAA0000 (CodAnagrafico, RagSocCognome) VALUES (77, 'Tessiture Rossi')"_s}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError());
    }
    SchedaAnagrafica s(*p, conn());
    s.carica();
    s.codice1 = u"5"_s;
    s.codice2 = u"RL-0077"_s;
    ASSERT_TRUE(s.cerca());
    s.valori[0] = u"Non salvata"_s;
    rpt::RecordingSink sink;
    ASSERT_TRUE(s.stampa(sink)) << m_prompt.lastMessage().toStdString();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const QString testo = rpt::dump(sink.calls.front().document);
    EXPECT_TRUE(testo.contains(u"RL-0077"_s));
    EXPECT_FALSE(testo.contains(u"XY-0001"_s));
    EXPECT_FALSE(testo.contains(u"Non salvata"_s));
    EXPECT_TRUE(testo.contains(u"Tessiture Rossi"_s));
    EXPECT_EQ(s.modo(), Modo::Modifica);

    // An article whose code is stored with a blank after it prints the
    // sheet the form shows, not an empty one.
    semina(*p, {{5, u"RL-0078 "_s, u"Raso opaco"_s}});
    s.valori = s.letti();
    s.codice2 = u"RL-0078"_s;
    ASSERT_TRUE(s.cerca());
    rpt::RecordingSink foglio;
    ASSERT_TRUE(s.stampa(foglio)) << m_prompt.lastMessage().toStdString();
    ASSERT_EQ(foglio.kinds(), QStringList{u"preview"_s});
    EXPECT_TRUE(rpt::dump(foglio.calls.front().document).contains(u"RL-0078"_s));
}

// Leaving a field of the article sheets: prices take the decimal comma,
// an empty weight becomes 0; an empty price stays empty. Saved and read
// again, the price shows four decimals and the allowances two.
TEST_P(SchedaAnagraficaTest, UscitaDaiCampiDellArticolo)
{
    for (const QString &nome : {u"FrmArt"_s, u"FrmArtGen"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const ProfiloScheda *p = profiloScheda(nome);
        ASSERT_NE(p, nullptr);
        auto indice = [&](const QString &col) {
            for (int i = 0; i < p->campi.size(); ++i)
                if (p->campi[i].colonna == col)
                    return i;
            return -1;
        };
        const struct {
            QString colonna, digitato, mostrato, memorizzato, riletto;
        } casi[] = {
            {u"KQ13_PREZZO"_s, u"12.5"_s, u"12,5"_s, u"12,5"_s, u"12,5000"_s},
            {u"KQ13_franchigia"_s, u"1.5"_s, u"1,5"_s, u"1,5"_s, u"1,50"_s},
            {u"KQ13_limitefran"_s, u""_s, u""_s, u""_s, u""_s},
            {u"KQ13_MTL"_s, u""_s, u"0"_s, u"0"_s, u"0"_s},
            {u"KQ13_MTQ"_s, u"  "_s, u"0"_s, u"0"_s, u"0"_s},
            {u"KQ13_MTQRIL"_s, u"3,5"_s, u"3,5"_s, u"3,5"_s, u"3,5"_s},
            {u"KQ13_DESCRIZIONE"_s, u"a.b"_s, u"a.b"_s, u"a.b"_s, u"a.b"_s},
        };
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        m_prompt.answer(Answer::Yes);
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_TRUE(s.recordMostrato());
        for (const auto &c : casi) {
            const int k = indice(c.colonna);
            ASSERT_GE(k, 0) << c.colonna.toStdString();
            s.valori[k] = c.digitato;
            s.esceCampo(k);
            EXPECT_EQ(s.valori[k], c.mostrato) << c.colonna.toStdString();
        }
        ASSERT_TRUE(s.registra());
        for (const auto &c : casi) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT %1 FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'A1'"_s.arg(c.colonna)) && q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), c.memorizzato) << c.colonna.toStdString();
        }
        for (const auto &c : casi)
            EXPECT_EQ(s.valori[indice(c.colonna)], c.riletto) << "saved " << c.colonna.toStdString();
        SchedaAnagrafica letta(*p, conn());
        ASSERT_TRUE(letta.carica());
        anaEsegui(letta, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_TRUE(letta.recordMostrato());
        for (const auto &c : casi)
            EXPECT_EQ(letta.valori[indice(c.colonna)], c.riletto) << "read " << c.colonna.toStdString();
    }
}

// How much of a long text each article sheet stores: the customer sheet
// its own limits, the general one only its description's and note's, the
// rest as much as the column holds. A text stored wider than the sheet's
// limit (by the import or the other sheet) and shortened by the clerk
// keeps what is left of it.
TEST_P(SchedaAnagraficaTest, LunghezzeDelleSchedeArticolo)
{
    const struct {
        QString profilo, colonna;
        int digitati, memorizzati;
        int giaMemorizzati = 0;
    } casi[] = {
        {u"FrmArt"_s, u"KQ13_ARTCLI"_s, 38, 38, 40},
        {u"FrmArt"_s, u"KQ13_DESCRIZIONE"_s, 44, 44, 45},
        {u"FrmArt"_s, u"KQ13_ARTCLI"_s, 60, 25},
        {u"FrmArtGen"_s, u"KQ13_ARTCLI"_s, 60, 50},
        {u"FrmArt"_s, u"KQ13_ALTMINMAX"_s, 30, 15},
        {u"FrmArtGen"_s, u"KQ13_ALTMINMAX"_s, 30, 20},
        {u"FrmArtGen"_s, u"KQ13_TEST2"_s, 60, 50},
        {u"FrmArtGen"_s, u"KQ13_ALTTOT"_s, 30, 7},
        {u"FrmArtGen"_s, u"KQ13_DESCRIZIONE"_s, 60, 32},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.profilo + u" "_s + c.colonna).toStdString());
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        int k = -1;
        for (int i = 0; i < p->campi.size(); ++i)
            if (p->campi[i].colonna == c.colonna)
                k = i;
        ASSERT_GE(k, 0);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
            if (c.giaMemorizzati > 0) {
                ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, %1) VALUES (5, 'A1', ?)"_s.arg(
                                       c.colonna),
                                   {QString(c.giaMemorizzati, u'w')}));
            } else {
                m_prompt.answer(Answer::Yes);
            }
        }
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_TRUE(s.recordMostrato());
        s.valori[k] = QString(c.digitati, u'x');
        ASSERT_TRUE(s.registra());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT %1 FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'A1'"_s.arg(c.colonna)) && q.next());
        EXPECT_EQ(NullInTesto(q.value(0)).size(), c.memorizzati);
    }
}

TZ_INSTANTIATE_DB_TEST(SchedaAnagraficaTest);

} // namespace
} // namespace tz::masterdata
