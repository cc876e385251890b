// CSVVANTORA: the customer group's work orders as a ";" file, one line per
// work order that is no longer open, with the inspected metres by grade and
// the grade-2 and scrap metres put under the origin of their defects.
#include "esportazioni.h"

#include "esportcomune.h"

#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/formattazione.h"
#include "core/frmztgrid.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/records/records.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"

#include <array>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace vantora {

const QStringList kIntestazione = {
    u"DATA REPORT"_s,
    u"ORDERSAP"_s,
    u" FORNITORE"_s,
    u"CLIENTE"_s,
    u"ARTICOLO"_s,
    u"DISEGNO"_s,
    u"VARIANTE"_s,
    u"MT CONTROLLATI"_s,
    u"MT MANCANTI"_s,
    u"MT SCELTA 1"_s,
    u"MT SCELTA 2"_s,
    u"MT SCARTO"_s,
    u"MT2ORIG TESSITURA"_s,
    u"MT2ORIG STAMPERIA"_s,
    u"MT2ORIG FINISSAGGIO"_s,
    u"MT SCARTO ORIG TESSITURA"_s,
    u"MT SCARTO ORIG STAMPERIA"_s,
    u"MT SCARTO ORIG FINISSAGGIO"_s,
    u"MT SCARTO ORIG ARROTOLATURA"_s,
    u"MT RICHIESTI"_s,
};

records::Formato formatoRiga()
{
    records::Formato f;
    f.nome = u"disposizione"_s;
    f.separatore = u';';
    // The customer code is the one text written uncleaned: a ";" in it
    // becomes a blank, reported.
    f.sostituisci = true;
    // Opened in a spreadsheet: a text that would run as a formula stays text.
    f.perFoglio = true;
    for (const QString &n : kIntestazione) {
        records::Campo c;
        c.nome = n;
        f.campi << c;
    }
    return f;
}

// "###0.00": two decimals, decimal comma, no thousands; a half away from zero.
QString metri(Amount a)
{
    return regional::formatFixed(a, 2, false, Rounding::HalfAwayFromZero);
}

// M under the one origin the counts name: weaving when it outnumbers
// printing or finishing, else printing when it outnumbers weaving or
// finishing, else finishing (equal counts included). Nothing for M = 0.
std::array<QString, 3> perOrigine(Amount m, int64_t t, int64_t s, int64_t f)
{
    std::array<QString, 3> out{u"0"_s, u"0"_s, u"0"_s};
    if (m == Amount(0))
        return out;
    const int i = (t > s || t > f) ? 0 : (s > t || s > f) ? 1 : 2;
    out[size_t(i)] = metri(m);
    return out;
}

// The figures of one work order's line; false when one cannot be read, so
// that no line carries a 0 or an origin it did not read.
struct Figure {
    Amount m, m1, m2, m35;
    int64_t t2 = 0, s2 = 0, f2 = 0, t3 = 0, s3 = 0, f3 = 0;
};

bool leggiFigure(const QString &dispo, const QString &conn, Figure &out)
{
    bool ok = true;
    auto metri = [&](const char *chiave) {
        const std::optional<Amount> v = MetriDispoLetto(dispo, QString::fromLatin1(chiave), conn);
        ok = ok && v.has_value();
        return v.value_or(Amount());
    };
    out.m = metri("METRIVISITATI");
    out.m1 = metri("METRIVISITATI1");
    out.m2 = metri("METRIVISITATI2");
    out.m35 = metri("METRIVISITATI35");
    out.t2 = metri("MT2_Tess").toInteger();
    out.s2 = metri("MT2_Stamp").toInteger();
    out.f2 = metri("MT2_Fin").toInteger();
    out.t3 = metri("MT3_Tess").toInteger();
    out.s3 = metri("MT3_Stamp").toInteger();
    out.f3 = metri("MT3_Fin").toInteger();
    return ok;
}

bool esporta(SelezioneStampa &sel, int index, const ImpostazioniStampe &imp)
{
    const QString conn = mainConnection();
    const Dialect d = Database::dialect(conn);
    const QString titolo = u"Esportazione Gruppo Vantora"_s;
    const QString errFiltri = esport::filtri(sel, imp, d, false, false);
    if (!errFiltri.isEmpty()) {
        msgBox(errFiltri, Buttons::Ok, Icon::Warning, titolo);
        return false;
    }
    // Open work orders are never exported, whatever the state options say.
    sel.filtri.FiltroDispo = Frammento(u" and (KQ01_STATO <> 'A') "_s) + sel.filtri.FiltroDispo;
    const Frammento query = Frammento(u"SELECT KQ01_SCHEDE.* FROM KQ01_SCHEDE WHERE "_s) + esport::selezioneDispo(sel, d)
        + u" ORDER BY KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02 "_s;

    if (index == 1) {
        frmZTgrid::Apri(titolo, query.sql, u"ESCLUSIVO"_s, false, query.params);
        return true;
    }

    struct Grezza {
        DbValue codice, data, note, fornitore, cliente, articolo, disegno, colore, carico;
    };
    QList<Grezza> grezze;
    const auto leggiGrezze = [&] {
        grezze.clear();
        Query q(conn);
        if (!q.exec(query.sql, query.params)) {
            erroreDb(u"Lettura delle disposizioni da esportare non riuscita."_s, q.lastError());
            return false;
        }
        while (q.next())
            grezze << Grezza{q.value(u"KQ01_COD_NUMERO_KQ02"_s), q.value(u"KQ01_DATA"_s), q.value(u"KQ01_NOTEINT"_s),
                             q.value(u"KQ01_FORNITORE"_s),       q.value(u"KQ01_CLIENTE"_s), q.value(u"KQ01_ARTICOLO"_s),
                             q.value(u"KQ01_DISEGNO"_s),         q.value(u"KQ01_COLORE"_s), q.value(u"KQ01_MT_CARICO"_s)};
        // A failure met at a work order ends the walk as the last one does:
        // the orders read until then are not the group's.
        if (letturaInterrotta(q)) {
            erroreDb(u"Lettura delle disposizioni da esportare non riuscita."_s, q.lastError());
            return false;
        }
        return true;
    };
    if (!leggiGrezze())
        return false;
    if (grezze.isEmpty()) {
        msgBox(u"Non ci sono dati da esportare"_s);
        return false;
    }

    // The file first: the work orders and the metres of each are read once
    // it is chosen, as they stand then (one another workstation deleted
    // meanwhile leaves no line of what it was).
    const QString scelto = PromptService::current().saveFile(
        u"Salva con nome"_s, propostaFile(u"EsportazioneGruppoVantora.csv"_s),
        u"Exel-Csv (*.csv)|*.csv|Testo (*.txt)|*.txt|Tutti i file (*.*)|*.*"_s);
    if (scelto.isEmpty())
        return false;
    if (!leggiGrezze())
        return false;
    if (grezze.isEmpty()) {
        msgBox(u"Non ci sono dati da esportare: nessun file scritto."_s);
        return false;
    }

    QList<records::Valori> righe;
    std::optional<QString> letturaFallita;
    {
        Clessidra clessidra;
        for (const Grezza &g : std::as_const(grezze)) {
            const QString dispo = NullInTesto(g.codice);
            // Its figures by the code as the row stores it: of a number kept
            // under both spellings (two work orders), its own, not its twin's.
            Figure fig;
            if (!leggiFigure(testoComeSalvato(g.codice), conn, fig)) {
                letturaFallita = dispo;
                break;
            }
            const Amount &m = fig.m, &m1 = fig.m1, &m2 = fig.m2, &m35 = fig.m35;
            const Amount carico = NullInValuta(g.carico);
            QString nota = NullInTesto(g.note);
            if (nota.startsWith(u"ORDERSAP "_s))
                nota = nota.mid(9, 13);
            const auto seconda = perOrigine(m2, fig.t2, fig.s2, fig.f2);
            const auto scarto = perOrigine(m35, fig.t3, fig.s3, fig.f3);
            const QStringList campi = {
                regional::dateText(NullInData(g.data).date()),
                PulisciPerCsvSql(nota),
                PulisciPerCsvSql(NullInTesto(g.fornitore)),
                NullInTesto(g.cliente),
                PulisciPerCsvSql(NullInTesto(g.articolo)),
                PulisciPerCsvSql(NullInTesto(g.disegno)),
                PulisciPerCsvSql(NullInTesto(g.colore)),
                metri(m),
                carico > m ? metri(carico - m) : u"0"_s,
                metri(m1),
                metri(m2),
                metri(m35),
                seconda[0],
                seconda[1],
                seconda[2],
                scarto[0],
                scarto[1],
                scarto[2],
                u"0"_s,
                metri(carico),
            };
            records::Valori r;
            for (int i = 0; i < campi.size(); ++i)
                r.insert(kIntestazione.at(i), DbValue(campi.at(i)));
            righe << r;
        }
    }

    if (letturaFallita) {
        msgBox(u"Esportazione non eseguita: nessun file scritto.\r\nLettura dei metri della disposizione %1 non "
               "riuscita."_s.arg(*letturaFallita),
               Buttons::Ok, Icon::Critical, titolo);
        return false;
    }

    records::FileRecord file(scelto);
    const records::Formato riga = formatoRiga();
    file.aggiungi(esport::formatoIntestazione(kIntestazione), {});
    for (int i = 0; i < righe.size(); ++i)
        file.aggiungi(riga, righe.at(i), u"riga %1"_s.arg(i + 2));
    bool ok;
    {
        Clessidra clessidra;
        ok = file.salva();
    }
    if (!ok) {
        msgBox(u"Esportazione non eseguita: nessun file scritto.\r\n"_s + file.errore(), Buttons::Ok, Icon::Critical,
               titolo);
        return false;
    }
    if (!file.sostituzioni().isEmpty())
        msgBox(u"Valori scritti con un carattere sostituito:\r\n"_s + file.sostituzioni().join(u"\r\n"_s), Buttons::Ok,
               Icon::Warning, titolo);
    esport::chiediApertura(scelto, u"salvato"_s);
    return true;
}

} // namespace vantora

bool cmdCsvVantora_Click(SelezioneStampa &sel, int index, const ImpostazioniStampe &imp)
{
    return vantora::esporta(sel, index, imp);
}

} // namespace tz::stampe
