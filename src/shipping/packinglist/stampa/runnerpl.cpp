#include "shipping/packinglist/stampa/runnerpl.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/ui/prompt.h"
#include "reports/packinglist/slippl.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/layoutpl.h"
#include "shipping/packinglist/gestionepl.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/packinglist/stampa/instradamentopl.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace tz::pl {

using namespace Qt::StringLiterals;

namespace {

// The hide options name each column's controls as the standard list lays
// them out; a layout of the family that holds another column's value under
// one of those names keeps that control (LayoutPL::restaAiNascondi).
void runnerNascondiUno(rpt::Report &l, const char *n)
{
    const QString nome = QString::fromLatin1(n);
    const auto *famiglia = dynamic_cast<const reports::packinglist::LayoutPL *>(&l);
    if (!famiglia || !famiglia->restaAiNascondi(nome))
        l.trySet(nome, u"Visible"_s, false);
}

void runnerNascondi(rpt::Report &l, std::initializer_list<const char *> nomi)
{
    for (const char *n : nomi)
        runnerNascondiUno(l, n);
}

void runnerMostra(rpt::Report &l, std::initializer_list<const char *> nomi)
{
    const auto *famiglia = dynamic_cast<const reports::packinglist::LayoutPL *>(&l);
    for (const char *n : nomi) {
        const QString nome = QString::fromLatin1(n);
        if (!famiglia || !famiglia->restaNascosto(nome))
            l.trySet(nome, u"Visible"_s, true);
    }
}

void runnerLega(rpt::Report &l, const char *n, const QString &colonna)
{
    const QString nome = QString::fromLatin1(n);
    const auto *famiglia = dynamic_cast<const reports::packinglist::LayoutPL *>(&l);
    if (!famiglia || !famiglia->restaLegato(nome))
        l.trySet(nome, u"DataField"_s, colonna);
}

// The K7 option boxes: the layout members each one changes.
struct RunnerK7 {
    const char *nuovo;
    const char *gemello;
    std::initializer_list<const char *> nascosti;
};

} // namespace

QString ServiziStampaPL::conn() const { return connessione.isEmpty() ? mainConnection() : connessione; }

rpt::OutputSink &ServiziStampaPL::sink() const
{
    static rpt::QtOutputSink qt;
    return uscita ? *uscita : qt;
}

std::unique_ptr<rpt::Report> ServiziStampaPL::layout(const QString &classe) const
{
    return creaLayout ? creaLayout(classe) : FormRegistry::instance().createLayout(classe);
}

rpt::DataControl ServiziStampaPL::dati(const QString &modo, const ControlliPL &c, const Amount &idLista,
                                       int tipoLayout) const
{
    if (sorgenteDati)
        return sorgenteDati(modo, c, idLista);
    const reports::packinglist::QueryPL q =
        reports::packinglist::queryDatiPL(idLista.wholePart(), modo, c.par, Database::dialect(conn()), tipoLayout);
    rpt::DataControl d;
    d.source = q.sql;
    d.params = q.params;
    return d;
}

bool ServiziStampaPL::imballo(bool conDomanda, const Amount &idLista, const DatiImballo &d, bool giaChiesto) const
{
    if (const auto &f = conDomanda ? aggiornaPlImb : aggiornaPlImb2) {
        f(idLista, d);
        return true;
    }
    return aggiornaDatiImballo(conn(), idLista.wholePart(), d.destinazione, d.corriere, d.data, d.note, conDomanda,
                               giaChiesto);
}

void applicaPrimoGruppoPL(rpt::Report &l, const ControlliPL &c)
{
    if (c.spuntato(u"OPPRO(28)"_s) && c.opst() == 18) {
        runnerLega(l, "Field307", u"KQ02_Test1"_s);
        runnerLega(l, "lbldato23b", u"KQ02_Test2"_s);
    }
    if (c.spuntato(u"chkSaldoK7b"_s) || c.spuntato(u"chkSaldoK7"_s))
        runnerMostra(l, {"dpart", "dpart1", "dpart2", "dpart3", "dpart4", "dpart5"});
    if (c.selezionatoInUno(3))
        runnerMostra(l, {"txttotm4", "txttotm2", "txttotm5", "txttotm3"});
    if (c.selezionatoInUno(2))
        runnerNascondi(l, {"txttotm4", "txttotm2", "txttotm5", "txttotm3"});
    if (c.selezionatoInUno(22))
        runnerMostra(l, {"lbldato5", "lblINT4"});
    if (c.selezionatoInUno(20))
        runnerMostra(l, {"fldNote"});
    bool rapporto = false;
    for (int t : {12, 24, 26, 28, 18})
        rapporto = rapporto || c.selezionatoInUno(t);
    if (rapporto && c.spuntato(c.tab() == 3 ? u"OPPROb(23)"_s : u"OPPRO(23)"_s)) {
        runnerNascondi(l, {"Field277"});
        runnerMostra(l, {"Field322"});
        runnerNascondi(l, {"lbldato14b"});
        runnerMostra(l, {"Field323"});
    }
    if (!(c.selezionatoInUno(1) || c.selezionatoInUno(4)))
        return;
    const bool ristampa = c.tab() == 3;
    if (ristampa && c.opstb() == 4) {
        l.trySet(u"GroupHeader3"_s, u"DataField"_s, u"KQ02_COD_NUMERO_KQ01"_s);
        l.trySet(u"grpcoloreHeader"_s, u"DataField"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    }
    static const RunnerK7 k7[] = {
        {"k71", "k71b", {"Detail", "GroupFooter2"}},
        {"k72", "k72b",
         {"Field149", "Field153", "Field148", "Field152", "txttot2", "txttot3", "txttotm2", "txttotm3", "txttotm4",
          "txttotm5", "txttotm6", "txttotm7"}},
        {"k73", "k73b", {"Field84", "Field85", "Field86", "Field87"}},
        {"K74", "K74b", {"txtnote", "txtnote2"}},
        {"K75", "K75b", {"GroupHeader1"}},
        {"K76", "K76b", {"Field80", "Field81", "Field82", "Field83"}},
        {"K77", "K77b", {"Field190", "Field191"}},
        {"K78", "K78b", {"Field129", "Field130", "txtTotPan", "txttotpan2", "txttot5"}},
        {"K79", "K79b", {"percdif", "percdif1"}},
        {"K710", "K710b", {"Field192", "Field193"}},
        // The note as the K7 list prints it, and the note field itself,
        // which "commerciale + note" left selected on the other tab shows.
        {"K711", "K711B", {"FldNote2", "notepl", "FldNote"}},
        {"K712", "K712B", {"txttotm6", "txttotm7", "txttotm8", "txttotm9"}},
        {"K713", "K713B",
         {"Field192", "Field193", "Field194", "Field195", "txttotm6", "txttotm7", "txttotm8", "txttotm9"}},
        {"K714", "K714B", {}},
        {"K715", "K715b", {"Field53", "Field54"}},
        {"K716", "K716b", {"Label12", "txtpt"}},
    };
    for (const RunnerK7 &r : k7) {
        const QString box = QString::fromLatin1(ristampa ? r.gemello : r.nuovo);
        if (QLatin1StringView(r.nuovo) == "K714"_L1) {
            if (c.spuntato(box)) {
                l.trySet(u"Field130"_s, u"Text"_s, u"Lotto"_s);
                l.trySet(u"Field129"_s, u"DataField"_s, u"KQ02_LOTTO"_s);
                l.trySet(u"Field136"_s, u"Text"_s, u"Rapp."_s);
                l.trySet(u"Field135"_s, u"DataField"_s, u"KQ02_RAPPORTO"_s);
                for (const auto &[n, x] : {std::pair{"Field135", 8917}, {"Field136", 9200}, {"Field80", 7846},
                                           {"Field81", 8301}, {"Field82", 8100}, {"Field83", 8525}})
                    l.trySet(QString::fromLatin1(n), u"Left"_s, x);
            }
            continue;
        }
        if (c.box(box) != 0)
            continue; // only an unticked box hides (a greyed one does nothing)
        // The K7 list's bands and fields by name: another layout of the
        // family holding its own band or value under one of them keeps it.
        for (const char *n : r.nascosti)
            runnerNascondiUno(l, n);
        if (ristampa && QLatin1StringView(r.nuovo) == "k72"_L1)
            runnerNascondi(l, {"percdif", "percdif1"});
    }
}

namespace {

// One row of the second stage: the box number on each side and what a
// ticked box does. Captions go through "Caption" (labels) or "Text".
struct RunnerNascondi {
    const char *nuovo;
    const char *gemello;
    std::initializer_list<const char *> nascosti;
};

} // namespace

void applicaSecondoGruppoPL(rpt::Report &l, const ControlliPL &c)
{
    if (!c.visibile(u"opDORVA(0)"_s) && !c.visibile(u"opDORVA(1)"_s))
        return;
    const bool ristampa = c.tab() == 3;
    auto box = [&](const char *nuovo, const char *gemello) {
        return c.spuntato(QString::fromLatin1(ristampa ? gemello : nuovo));
    };
    auto scrivi = [&](const char *nome, const QString &testo) {
        l.trySet(QString::fromLatin1(nome), u"Caption"_s, testo);
    };
    auto punti = [&](const QString &lblpt, const QString &f277) {
        scrivi("lblpt", lblpt);
        for (const auto &[n, t] : {std::pair{"lblINT16", "1"}, {"lblINT17", "2"}, {"lblINT18", "3"}, {"lblINT19", "4"}})
            scrivi(n, QString::fromLatin1(t));
        scrivi("Field277", f277);
        scrivi("lblINT8", u"PUNTI (points)"_s);
        if (!ristampa)
            runnerNascondi(l, {"Field323"});
    };
    if (box("ChkPT", "ChkPTb"))
        punti(u"PUNTI"_s, u"Punti (points) / 100 mt"_s);
    if (box("ChkPTQ", "ChkPTQb"))
        punti(u"PUNTIQ"_s, u"Punti / 100 mtq"_s);
    if (box("chkSCpers", "chkSCpersb"))
        scrivi("lblscpers", u"PERS"_s);
    if (box("OPPRO(0)", "OPPROb(0)"))
        runnerNascondi(l, {"lbldato4", "lblINT3"});
    if (box("chkVarnelli", "chkVarnelliB")) {
        l.trySet(u"lbldato4"_s, u"Text"_s, u"Part_V"_s);
        l.trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s);
        scrivi("lblINT3", u"Partita"_s);
    }
    static const RunnerNascondi righe[] = {
        {"OPPRO(1)", "OPPROb(1)", {"lbldato5", "lblINT4", "grpBagnoFooter", "txttotqti", "Field276", "txttotqt", "txttotqtn"}},
        {"OPPRO(2)", "OPPROb(2)", {"lbldato6", "lblINT5", "mtdicpl", "dtot5", "ptot5", "TOT5", "Tot7", "Tot7b"}},
        {"OPPRO(3)", "OPPROb(3)", {"lbldato7", "lblINT6", "TotMtPKL", "dtot6"}},
        {"OPPRO(4)", "OPPROb(4)",
         {"lbldato8", "lbldato9", "lblINT7", "Field198", "Field199", "dtot7", "ptot7", "dtot7b", "ptot7b"}},
        {"OPPRO(5)", "OPPROb(5)",
         {"lblINT8", "lblINT16", "lblINT17", "lblINT18", "lblINT19", "Field205", "lbldato10", "lbldato11", "lbldato12",
          "lbldato13", "lbldato14", "Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "dtot8", "ptot8", "dtot8b", "ptot8b",
          "dtot8c", "ptot8c", "dtot8d", "ptot8d", "dtot8e", "ptot8e"}},
        {"OPPRO(6)", "OPPROb(6)",
         {"lblINT9", "lblINT9b", "lblINT9c", "lblINT9d", "Tot9", "FldPerBon", "lbldato15", "lbldato16", "lbldato17"}},
        {"OPPRO(7)", "OPPROb(7)", {"lbldato18", "lblINT10", "txtTOTQn", "txttotqtn", "Tot10"}},
        {"OPPRO(8)", "OPPROb(8)", {"lblINT11", "lblINT20", "lblINT21", "lbldato19", "lbldato20"}},
        {"OPPRO(9)", "OPPROb(9)", {"lblINT12", "lblINT22", "lblINT23", "lbldato21", "lbldato22"}},
        {"OPPRO(10)", "OPPROb(10)", {"lblINT13", "lblint13b", "lblint13c"}},
        {"OPPRO(11)", "OPPROb(11)",
         {"lblINT14", "lblINT24", "lblINT25", "lblINT26", "Field250", "Field251", "Field221", "lbldato24", "lbldato25",
          "lbldato26", "Field313", "Field314", "Field315"}},
        {"OPPRO(12)", "OPPROb(12)", {"lbldato27", "lblINT15", "tot15", "ptot15"}},
        {"OPPRO(13)", "OPPROb(13)", {"lbltesta32", "Field162"}},
        {"OPPRO(15)", "OPPROb(15)", {"lbldato19", "lblINT20"}},
        {"OPPRO(14)", "OPPROb(14)", {"lbldato21", "lblINT22"}},
        {"OPPRO(16)", "OPPROb(16)", {"Image1"}},
    };
    for (const RunnerNascondi &r : righe)
        if (box(r.nuovo, r.gemello))
            for (const char *n : r.nascosti)
                runnerNascondiUno(l, n);
    if (box("OPPRO(24)", "OPPROb(24)")) {
        runnerNascondi(l, {"Image1"});
        runnerMostra(l, {"lblintesta"});
    }
    static const RunnerNascondi coda[] = {
        {"OPPRO(17)", "OPPROb(17)", {"lbldata", "fldDATA", "Field306"}},
        {"OPPRO(18)", "OPPROb(18)", {"lbldispo", "KQ01_COD_NUMERO_KQ02"}},
        {"OPPRO(19)", "OPPROb(19)", {"lbltesta"}},
        {"OPPRO(20)", "OPPROb(20)", {"lbldato20", "lblINT21"}},
        {"OPPRO(21)", "OPPROb(21)", {"lbldato22", "lblINT23"}},
        {"OPPRO(22)", "OPPROb(22)", {"Field277", "lbldato14b"}},
        {"OPPRO(25)", "OPPROb(25)", {"lbldato3", "lblINT2", "grpBagnoFooter"}},
        {"OPPRO(26)", "OPPROb(26)", {"KQ01_NOTEPL"}},
        {"OPPRO(27)", "OPPROb(27)", {"Field275", "lbltesta19"}},
    };
    for (const RunnerNascondi &r : coda)
        if (box(r.nuovo, r.gemello))
            for (const char *n : r.nascosti)
                runnerNascondiUno(l, n);
}

rpt::DataControl datiNotaImballoPL(const Amount &idLista, bool conDatiImballo)
{
    rpt::DataControl d;
    d.source = u"SELECT KQ02_NUM_PACKL_KQ04 AS numeroPL, KQ04_NUMERO, KQ04_ANNO, "_s +
               (conDatiImballo ? u"KQ04_CORRIEREIMB, KQ04_DESTINAIMB, KQ04_DATAIMB, KQ04_NOTEIMB, "_s : QString()) +
               u"KQ01_CODDES AS CLIENTE, KQ01_Schede.*, KQ02_Pezze.* FROM KQ01_Schede "
               // A work order's pieces also where an importer left the one
               // blank after its code in them, or in the work order only;
               // but of a work order kept under both spellings, two work
               // orders, each piece under its own only, or it would be
               // printed twice, once with the other's customer.
               "LEFT JOIN KQ02_Pezze ON "_s +
               stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) +
               u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE "_s;
    if (conDatiImballo) {
        d.source += u"KQ02_NUM_PACKL_KQ04 = ?"_s;
        d.params = {DbValue(idLista)};
    } else {
        // The work orders that have a piece on the list: the other spelling
        // of one has none there, and its free pieces are not the list's.
        d.source += condizioneDispoDellaLista() +
                    u" AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 = 0 OR KQ02_NUM_PACKL_KQ04 = ?)"_s;
        d.params = {DbValue(idLista), DbValue(idLista), DbValue(idLista)};
    }
    // The list's own pieces before the free ones on both engines (a Null
    // link sorts last), so the note's heading is the printed list's. A work
    // order sorts by its code without letter case or the blank after it:
    // its pieces in both spellings come together, the list's first, as the
    // print forms give the same note its rows; a piece stored without a
    // progressive first among them, as in the list's rows, on both engines.
    // Two work orders kept under both spellings one after the other, each
    // with its own pieces: in turns, the note would head each again.
    d.source += u" ORDER BY LOWER(RTRIM(KQ02_COD_NUMERO_KQ01)), KQ01_COD_NUMERO_KQ02, "
                "KQ02_NUM_PACKL_KQ04 DESC NULLS LAST, KQ02_COD_PROG NULLS FIRST"_s;
    return d;
}

namespace {

struct RunnerRigaPezza {
    QString numPezza, commento;
    DbValue lingua2;
};

// The portal name of the list as the layouts write it: from the list's own
// date and number, so that every run (not only one that follows a print)
// names the same file. A list not dated yet takes the day of the print
// (`oggi`), as its heading does. A list whose row cannot be read, or whose
// date is no date, has no name: the one an earlier list left would have its
// copy written over that list's. False when the workstation's settings,
// which name the portal folder, stand but cannot be read: no name either,
// since the bare one would put the copy in the program folder, where the
// portal never finds it. A row that could not be read is no missing row:
// `erroreLettura`, when given, receives why, for the print to stop on it.
bool runnerNomePortale(const Amount &id, ControlliPL &c, const QString &conn, const QDate &oggi,
                       QString *erroreLettura = nullptr)
{
    c.par.txtPdfPortale.clear();
    bool illeggibili = false;
    const QString pkl = LeggiIniTutto(u"zerirad.ini"_s, &illeggibili).value(u"Portale"_s, u"PKL"_s);
    if (illeggibili)
        return false;
    Query q(conn);
    const bool letta =
        q.exec(u"SELECT KQ04_DATA, KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {DbValue(id)});
    if (!letta || !q.next()) {
        // SQLite meets a row it cannot compute only at the step, which then
        // ends as if no row were there.
        if ((!letta || letturaInterrotta(q)) && erroreLettura)
            *erroreLettura = q.lastError();
        return true;
    }
    const DbValue d = q.value(0);
    const QDate data = d.isNull() ? oggi : NullInData(d).date();
    const auto nome =
        reports::packinglist::nomePdfPortale(pkl, data, NullInTesto(q.value(1)).trimmed(), c.par.pdfalt);
    if (nome)
        c.par.txtPdfPortale = *nome;
    return true;
}

void runnerScriviLog(const Amount &id, const ControlliPL &c)
{
    // A file that stands but cannot be read names no log, yet may well
    // name one: the portal would hear nothing of the missing copy, so the
    // clerk is told.
    bool illeggibile = false;
    const QString logp = LeggiIniTutto(u"zerirad.ini"_s, &illeggibile).value(u"Portale"_s, u"logp"_s).trimmed();
    if (illeggibile) {
        msgBox(u"Lettura delle impostazioni della postazione zerirad.ini, [Portale] logp, non riuscita: la copia "
               "mancante del packing list per il portale non è stata registrata nel log del portale."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    if (logp.isEmpty())
        return;
    const QString sezione = NullInTesto(DbValue(id));
    const QDateTime ora = QDateTime::currentDateTime();
    // The system's time text is hours, minutes and seconds: Qt's long
    // format adds the time zone ("14:05:33 UTC"), which is taken off.
    QString formatoOra = QLocale::system().timeFormat(QLocale::LongFormat);
    formatoOra.remove(QRegularExpression(u"\\s*t+"_s));
    // The entry in one write: another workstation logging meanwhile never
    // leaves it half written. The log is all the portal hears of a missing
    // copy: a log that cannot be written is said.
    if (!ScriviIni(logp, {{sezione, u"file"_s, c.testo(u"txtPdfPortale"_s)},
                          {sezione, u"data"_s, QLocale::system().toString(ora.date(), QLocale::ShortFormat)},
                          {sezione, u"ora"_s, QLocale::system().toString(ora.time(), formatoOra.trimmed())},
                          {sezione, u"utente"_s, globals().UtenteWindows}}))
        msgBox(u"Impossibile registrare nel log del portale %1 la copia mancante del packing list (%2)."_s.arg(
                   logp, c.testo(u"txtPdfPortale"_s)),
               Buttons::Ok, Icon::Warning);
}

// Whether the run gave a document to show or write. Rows that leave every
// piece of the list out (its scrap pieces under "Dettaglio Scarto", or
// pieces taken off the list by another workstation since they were read)
// print nothing, as a list without pieces does: a blank page would go out
// as the list, and over its portal copy.
// `riuscita`, when given, tells a run that failed (and was said) from one
// that printed or had nothing to print.
bool runnerEsegui(rpt::Report &layout, const ServiziStampaPL &s, bool *riuscita = nullptr)
{
    const rpt::RunResult r = layout.run();
    if (riuscita)
        *riuscita = r.ok;
    if (!r.ok) {
        const QString testo = u"Errore nella stampa della packing list: "_s + r.error;
        if (s.erroreStampa)
            s.erroreStampa(testo);
        else
            msgBox(testo, Buttons::Ok, Icon::Critical);
    }
    return r.ok && !r.withoutRows;
}

} // namespace

QString ConfiguraReportPL(const Amount &idLista, rpt::Report &layout, const QString &modo, const QString &uscita,
                          ControlliPL &c, const ServiziStampaPL &s)
{
    const QString conn = s.conn();
    applicaPrimoGruppoPL(layout, c);
    applicaSecondoGruppoPL(layout, c);

    // The list's pieces, as the form's piece data shows them.
    QList<RunnerRigaPezza> pezze;
    {
        const SqlConParametri dp = sqlPezzeLista(idLista);
        Query q(conn);
        if (!q.exec(dp.sql, dp.parametri)) {
            // Said, and nothing printed: a list that could not be read is not
            // a list without pieces. A portal run logs the list as missing,
            // as a run that failed does.
            msgBox(u"Impossibile leggere le pezze del packing list: nessuna stampa eseguita. (%1)"_s.arg(q.lastError()),
                   Buttons::Ok, Icon::Warning);
            if (uscita == u"pdf" || c.spuntato(u"chkPDFMail"_s)) {
                runnerNomePortale(idLista, c, conn, layout.now().date());
                if (!QFileInfo::exists(c.testo(u"txtPdfPortale"_s)))
                    runnerScriviLog(idLista, c);
            }
            return {};
        }
        while (q.next()) {
            // The comment goes into the summary as the piece stores it.
            const DbValue commento = q.value(u"KQ02_COMMENTO"_s);
            pezze.append({NullInTesto(q.value(u"KQ02_NUM_PEZZA"_s)), testoComeSalvato(commento),
                          q.value(u"KQ01_LINGUA2"_s)});
        }
    }
    if (c.selezionatoInUno(0)) {
        const bool r3 = c.tab() == 3;
        if (r3 ? c.spuntato(u"OpFCT1b"_s) : c.spuntato(u"OpFCT1"_s)) {
            runnerNascondi(layout, {"Field53", "lbl14"});
            layout.trySet(u"lbl13"_s, u"Text"_s, u"Nr.Pezza"_s);
            layout.trySet(u"Field56"_s, u"DataField"_s, u"KQ02_NUM_PEZZA"_s);
        }
        if (r3 ? c.spuntato(u"OpFct2b"_s) : c.box(u"OpFCT2"_s) == 2)
            runnerMostra(layout, {"RNP", "RNP1"});
        QString note;
        int conta = 0;
        if (!pezze.isEmpty()) {
            const Amount lingua = NullInValuta(pezze.first().lingua2);
            if (lingua >= Amount(0) && lingua <= Amount(5)) {
                c.par.cmbLingua.nuova = int(lingua.wholePart());
                c.par.cmbLingua.ristampa = int(lingua.wholePart());
            }
            for (const RunnerRigaPezza &p : pezze)
                if (!p.commento.trimmed().isEmpty()) {
                    note += p.numPezza + u" - "_s + p.commento + u'\r';
                    ++conta;
                }
        }
        c.setTesto(u"TxtNotePezze"_s, note);
        if (layout.tryGet(u"RNP1"_s, u"Visible"_s).toBool()) {
            layout.trySet(u"RNP1"_s, u"Text"_s, note);
            layout.trySet(u"RNP1"_s, u"Height"_s, 280 * conta);
            const int h = layout.tryGet(u"GroupFooter1"_s, u"Height"_s).toInt();
            layout.trySet(u"GroupFooter1"_s, u"Height"_s, h + 280 * conta);
        }
    }
    if (pezze.isEmpty())
        return {};

    // The layouts of the family read the print options from the block
    // itself and write the portal name back into it.
    auto *lp = dynamic_cast<reports::packinglist::LayoutPL *>(&layout);
    if (lp)
        lp->imposta(&c.par, reports::packinglist::serviziPLDalDatabase(conn));
    if (const rpt::DataControl dc = s.dati(modo, c, idLista, lp ? lp->tipoOrdinePL() : -1); !dc.source.isEmpty()) {
        layout.dataControl = dc;
        layout.dataControl.connectionString = conn;
    }
    layout.dataControl.commandTimeout = 60000;
    QString erroreLista;
    const bool nomeLetto = runnerNomePortale(idLista, c, conn, layout.now().date(), &erroreLista);
    if (!erroreLista.isEmpty()) {
        // Said, and nothing printed, as for pieces that cannot be read: the
        // copy would go out under no name, and the clerk be told only that
        // the PDF could not be written. A portal run logs the list as missing.
        msgBox(u"Impossibile leggere il packing list: nessuna stampa eseguita. (%1)"_s.arg(erroreLista), Buttons::Ok,
               Icon::Warning);
        if (uscita == u"pdf" || c.spuntato(u"chkPDFMail"_s))
            runnerScriviLog(idLista, c);
        return {};
    }

    const bool mail = c.spuntato(u"chkPDFMail"_s);
    if (uscita == u"pdf" && !mail && !nomeLetto) {
        // Nor can the portal log be read: the clerk is the one told.
        msgBox(u"Lettura delle impostazioni della postazione zerirad.ini, [Portale] PKL, non riuscita: la copia del "
               "packing list per il portale non è stata scritta."_s,
               Buttons::Ok, Icon::Warning);
    } else if (uscita == u"pdf" || mail) {
        const QString file = mail ? c.testo(u"txtPDFMail"_s) : c.testo(u"txtPdfPortale"_s);
        const bool eseguito = runnerEsegui(layout, s);
        if (eseguito) {
            QString errore;
            if (!s.sink().pdf(layout.document(), file, &errore))
                msgBox(u"Impossibile scrivere il PDF %1: %2"_s.arg(file, errore), Buttons::Ok, Icon::Warning);
            QCoreApplication::processEvents();
        }
        // A run that failed leaves no portal copy either: the log still
        // tells the portal which list is missing.
        if (!QFileInfo::exists(c.testo(u"txtPdfPortale"_s)))
            runnerScriviLog(idLista, c);
        if (eseguito && mail)
            s.sink().preview(layout.document());
    } else if (runnerEsegui(layout, s)) {
        s.sink().preview(layout.document());
    }

    // Unread, the key would pass for one that keeps no packing data, and
    // what was typed for them would be dropped without a word.
    bool impostazioniIlleggibili = false;
    const QString plimbwj = LeggiIniTutto(u"zerirad.ini"_s, &impostazioniIlleggibili).value(u"PL"_s, u"PLIMBWJ"_s);
    const bool datiImballoScritti = c.tab() == 2 ? !c.campo(70).trimmed().isEmpty() || !c.campo(71).trimmed().isEmpty() ||
                                                       !c.campo(72).trimmed().isEmpty()
                                                 : !c.campo(15).trimmed().isEmpty() || !c.campo(16).trimmed().isEmpty();
    if (impostazioniIlleggibili && datiImballoScritti)
        msgBox(u"Lettura delle impostazioni della postazione zerirad.ini, [PL] PLIMBWJ, non riuscita: i dati per "
               "l'imballo non sono stati salvati."_s,
               Buttons::Ok, Icon::Warning);
    else if (plimbwj == u"S" && datiImballoScritti) {
        if (c.tab() == 2) {
            s.imballo(false, idLista, {c.campo(70), c.campo(71), c.campo(73), c.campo(72)});
        } else {
            // What was not stored stays in the fields, to be put right.
            if (msgBox(u"Vuoi aggiornare i dati per l'imballo"_s, Buttons::YesNo) == Answer::Yes &&
                s.imballo(true, idLista, {c.campo(14), c.campo(15), c.campo(17), c.campo(16)}, true)) {
                c.setCampo(14, {});
                c.setCampo(15, {});
                c.setCampo(16, {});
            }
        }
    }

    if ((c.tab() == 2 && c.spuntato(u"chkLPIMB"_s)) || (c.tab() == 3 && c.spuntato(u"chkLPIMBb"_s))) {
        const QString idTesto = NullInTesto(DbValue(idLista));
        // Nor do unread settings say which note this workstation uses: the
        // note of the wider choice would ship pieces that are on no list.
        // Not marked as handled, so the next print of the list tries again.
        if (impostazioniIlleggibili) {
            msgBox(u"Lettura delle impostazioni della postazione zerirad.ini, [PL] PLIMBWJ, non riuscita: la nota di "
                   "imballo non è stata stampata."_s,
                   Buttons::Ok, Icon::Warning);
            return {};
        }
        // A note whose run failed was said and is not marked as printed: the
        // next print of the list prints it.
        bool stampata = true;
        if (c.testo(u"lblultimo"_s) != idTesto) {
            const bool wj = plimbwj == u"S";
            const QString classe = wj ? u"actPLImbWJ"_s : u"actPLImb"_s;
            if (auto nota = s.layout(classe)) {
                nota->trySet(u"lblProv"_s, u"Caption"_s, u"PL"_s);
                // The packaging data of the tab in use.
                if (auto *slip = dynamic_cast<reports::packinglist::SlipPL *>(nota.get()))
                    slip->imballo = c.tab() == 2
                                        ? reports::packinglist::ImballoPL{c.campo(70), c.campo(71), c.campo(72), c.campo(73)}
                                        : reports::packinglist::ImballoPL{c.campo(14), c.campo(15), c.campo(16), c.campo(17)};
                nota->dataControl = datiNotaImballoPL(idLista, wj);
                nota->dataControl.connectionString = conn;
                nota->dataControl.commandTimeout = 60000;
                if (runnerEsegui(*nota, s, &stampata))
                    s.sink().preview(nota->document());
            } else {
                msgBox(u"Layout %1 non ancora disponibile"_s.arg(classe));
            }
        }
        if (stampata)
            c.setTesto(u"lblultimo"_s, idTesto);
    }
    return {};
}

} // namespace tz::pl
