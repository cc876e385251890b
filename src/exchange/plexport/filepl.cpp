#include "exchange/plexport/filepl.h"

#include "core/convert.h"
#include "core/settings.h"
#include "exchange/export/scrittori_csvddt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/filewrite.h"
#include "platform/ui/prompt.h"
#include "shipping/plexport/esportapl.h"
#include "workorders/statodispo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace tz::plexport {

using namespace Qt::StringLiterals;
using esportazione::EsitoEsportazione;
using esportazione::Riga;
using records::Forma;
using records::Tipo;

namespace {

// ---- shared -----------------------------------------------------------------------

EsitoEsportazione fpErrore(const QString &testo)
{
    EsitoEsportazione e;
    e.errore = testo;
    e.chiudiModulo = false;
    return e;
}

// Line breaks become blanks: a record is one line.
QString fpUnaRiga(QString t)
{
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

DbValue fpTesto(const DbValue &v) { return DbValue(fpUnaRiga(NullInTesto(v))); }

// A quantity times the factor, halves to even, sign dropped; Null counts 0.
DbValue fpScalato(const DbValue &v, int fattore)
{
    return DbValue((long long)(NullInValuta(v).abs() * Amount(fattore)).toInteger(Rounding::HalfEven));
}

QString fpEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

// The active defects of the piece whose size is not "X", by the piece's
// global number: where it and the work order's progressive disagree, the
// files follow the global number.
std::optional<QList<Riga>> fpDifetti(const QString &conn, const Riga &p, QString *errore)
{
    auto d = esportazione::difettiAttiviDelNumero(conn, p.value(u"KQ02_NUM_PEZZA"_s), errore);
    if (!d)
        return d;
    QList<Riga> out;
    for (const Riga &x : *d)
        if (!esportazione::difettoDiTagliaX(x))
            out.append(x);
    return out;
}

records::Formato fpFisso(const QString &nome, QList<records::Campo> campi)
{
    records::Formato f;
    f.nome = nome;
    int col = 1;
    for (records::Campo &c : campi) {
        c.inizio = col;
        col += c.larghezza;
    }
    f.campi = std::move(campi);
    return f;
}

records::Campo fpT(const QString &n, int w) { return records::campoTestoFisso(n, 0, w); }
records::Campo fpZ(const QString &n, int w) { return records::campoZeri(n, 0, w); }
records::Campo fpE(const QString &n, int w) { return records::campoEsatto(n, 0, w); }
records::Campo fpK(const QString &testo) { return records::campoCostante(u"costante"_s, 0, testo); }

// The list's pieces, or why not: nullopt with `e` set when they cannot be
// read; an empty list when it has none.
std::optional<QList<Riga>> fpPezze(const QList<Amount> &idListe, const QString &conn, EsitoEsportazione &e)
{
    QString errore;
    auto pezze = esportazione::pezzeDelleListe(conn, idListe, &errore);
    if (!pezze)
        e = fpErrore(u"Impossibile leggere le pezze del packing list: "_s + errore);
    return pezze;
}

EsitoEsportazione fpNienteDaFare()
{
    EsitoEsportazione e;
    e.ok = true;
    e.chiudiModulo = false;
    return e;
}

// ---- DORMAK -----------------------------------------------------------------------

const records::Formato &fpDormak(int slot)
{
    static QList<records::Formato> formati;
    if (formati.isEmpty()) {
        for (int n = 0; n <= 20; ++n) {
            QList<records::Campo> c{fpT(u"KQ21_ORIGINE"_s, 258), fpT(u"Dispo-Prog"_s, 10),
                                    fpZ(u"KQ02_MT_LORDI"_s, 6), fpZ(u"Metri netti"_s, 6),
                                    fpZ(u"KQ02_PESO_NETTO"_s, 8), fpT(u"KQ02_SCELTA"_s, 1),
                                    fpE(u"KQ02_DATA_LAV"_s, 8), fpK(QString(309, u' '))};
            for (int k = 1; k <= n; ++k)
                c << fpE(u"Difetto %1 codice"_s.arg(k), 2) << fpT(u"Difetto %1 descrizione"_s.arg(k), 30)
                  << fpZ(u"Difetto %1 KQ03_DA_METRI"_s.arg(k), 6) << fpZ(u"Difetto %1 KQ03_BONIFICO"_s.arg(k), 6);
            if (n < 20)
                c << fpK(QString((20 - n) * 44, u' '));
            c << fpT(u"KQ02_COMMENTO"_s, 250);
            formati.append(fpFisso(u"DORMAK"_s, c));
        }
    }
    return formati[slot];
}

// ---- SVN ------------------------------------------------------------------------------

// The SVN texts are shaped to their width (trimmed, padded, cut) before
// the record's line breaks become blanks, so a text that starts with one
// keeps a blank there: the fields are written as shaped.
const records::Formato &fpSvnPezza()
{
    static const records::Formato f = fpFisso(
        u"SVN pezza"_s,
        {fpE(u"Origine"_s, 1), fpE(u"KQ02_NUMPEZCLI"_s, 6), fpE(u"KQ01_DISPOCLI"_s, 9), fpZ(u"KQ02_MT_LORDI"_s, 7),
         fpZ(u"KQ02_BONIFICO"_s, 7), fpZ(u"KQ02_RP2"_s, 5), fpE(u"KQ02_SCELTA"_s, 1), fpE(u"KQ02_RP1"_s, 2),
         fpZ(u"KQ02_PESO_NETTO"_s, 7), fpE(u"KQ02_ALTEZZA_P"_s, 3), fpE(u"KQ02_ALTTOTRIL"_s, 3),
         fpE(u"KQ01_ORDINE"_s, 9), fpE(u"Dispo e commento"_s, 50), fpE(u"Completata"_s, 1),
         fpE(u"KQ04_DATA_B"_s, 8), fpE(u"KQ04_N_BOLLA"_s, 10), fpK(u" "_s), fpE(u"KQ01_RD5"_s, 50), fpK(u" "_s),
         fpE(u"Imbarco"_s, 1), fpE(u"KQ02_COMMENTO"_s, 255)});
    return f;
}

const records::Formato &fpSvnDifetto()
{
    static const records::Formato f = fpFisso(
        u"SVN difetto"_s,
        {fpK(u"D"_s), fpE(u"KQ02_NUMPEZCLI"_s, 6), fpE(u"KQ03_DIFETTO_KQ08"_s, 3), fpE(u"KQ03_DIMENSIONE"_s, 1),
         fpZ(u"KQ03_DA_METRI"_s, 7), fpZ(u"KQ03_A_METRI"_s, 7), fpZ(u"KQ03_DIFORDA"_s, 7), fpZ(u"KQ03_DIFORA"_s, 7),
         fpE(u"Retro"_s, 1), fpZ(u"KQ03_BONIFICO"_s, 6)});
    return f;
}

// A text of the SVN file: trimmed, padded with blanks and cut to `w`, then
// its line breaks made blanks.
DbValue fpSvnTesto(const QString &t, int w) { return DbValue(fpUnaRiga(trimBlanks(t).leftJustified(w, u' ', true))); }
DbValue fpSvnTesto(const DbValue &v, int w) { return fpSvnTesto(NullInTesto(v), w); }

// "S" when the work order is not open and every piece of it is on a list.
std::optional<QString> fpCompletata(const QString &conn, const Riga &p, QString *errore)
{
    // Open in any case, as the column compares.
    if (letteraStato(p.value(u"KQ01_STATO"_s)) == statodispo::Aperta)
        return u"N"_s;
    // The work order's pieces under either spelling of its code: a free
    // piece that keeps the blank an importer leaves after it (or lacks the
    // one the listed piece keeps) still waits on no list. But a code kept
    // under both spellings is two work orders, and the twin's free pieces
    // are no pieces of this one. The work order as its row stores it; the
    // piece's own code when no work order row came with the piece.
    const DbValue scheda = p.value(u"KQ01_COD_NUMERO_KQ02"_s);
    const QString dispo = testoComeSalvato(scheda.isNull() ? p.value(u"KQ02_COD_NUMERO_KQ01"_s) : scheda);
    Query q(conn);
    if (!q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                    + u" AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 = 0)"_s,
                parametriPezzeDellaDispo(dispo))
        || !q.next()) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return NullInValuta(q.value(0)).isZero() ? u"S"_s : u"N"_s;
}

// The right end of a code, right-aligned in `w` characters.
QString fpCoda(const QString &codice, int w) { return codice.trimmed().right(w).rightJustified(w, u' '); }

} // namespace

// ---- the writers -------------------------------------------------------------------------

static EsitoEsportazione scriviDormak(const RichiestaEsportazionePL &r)
{
    const QString conn = r.conn();
    EsitoEsportazione e;
    const auto pezze = fpPezze({r.idLista}, conn, e);
    if (!pezze)
        return e;
    if (pezze->isEmpty())
        return fpNienteDaFare();
    esportazione::FileEsportazione out;
    records::FileRecord &f = out.file(esportazione::percorsoFile(u"IMPDORMAK.TXT"_s));
    QString errore;
    for (const Riga &p : *pezze) {
        const QString etichetta = fpEtichetta(p);
        const QString dispo = NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s));
        const auto difetti = fpDifetti(conn, p, &errore);
        if (!difetti)
            return fpErrore(u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore));
        const qsizetype n = std::min<qsizetype>(difetti->size(), 20);
        const DbValue lav = p.value(u"KQ02_DATA_LAV"_s);
        QList<DbValue> v{
            // Its own work order's record: of a number kept under both
            // spellings (two work orders) the trimmed one is the other's.
            DbValue(
                fpUnaRiga(esportazione::origineDellaPezza(conn, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                          NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s))))),
            DbValue(dispo.right(5) + u'-' + QString::number(NullInLong(p.value(u"KQ02_COD_PROG"_s)))),
            fpScalato(p.value(u"KQ02_MT_LORDI"_s), 100),
            DbValue((long long)((NullInValuta(p.value(u"KQ02_MT_LORDI"_s)) - NullInValuta(p.value(u"KQ02_BONIFICO"_s)))
                                    .abs()
                                * Amount(100))
                        .toInteger(Rounding::HalfEven)),
            fpScalato(p.value(u"KQ02_PESO_NETTO"_s), 1000), fpTesto(p.value(u"KQ02_SCELTA"_s)),
            // No processing date: blanks in its place.
            DbValue(lav.isNull() ? QString(8, u' ') : NullInData(lav).date().toString(u"ddMMyyyy"_s)), DbValue()};
        for (qsizetype k = 0; k < n; ++k) {
            const Riga &x = (*difetti)[k];
            v << DbValue(fpCoda(NullInTesto(x.value(u"KQ03_DIFETTO_KQ08"_s)), 2))
              << DbValue(fpUnaRiga(esportazione::descrizioneDifetto(conn, DbValue(NullInTesto(x.value(u"KQ03_GRPDIF"_s))),
                                                                    DbValue(NullInTesto(x.value(u"KQ03_DIFETTO_KQ08"_s))))))
              << fpScalato(x.value(u"KQ03_DA_METRI"_s), 100) << fpScalato(x.value(u"KQ03_BONIFICO"_s), 100);
        }
        if (n < 20)
            v << DbValue();
        v << fpTesto(p.value(u"KQ02_COMMENTO"_s));
        f.aggiungiInOrdine(fpDormak(int(n)), v, etichetta);
    }
    e.anomalie = f.anomalie();
    if (!esportazione::salvaEsportazione(out, e))
        return e;
    e.chiudiModulo = false;
    e.avvisi << u"ESPORTAZIONE COMPLETATA"_s;
    return e;
}

static EsitoEsportazione scriviSvn(const RichiestaEsportazionePL &r)
{
    if (r.idLista.isZero())
        return fpNienteDaFare();
    const QString conn = r.conn();
    EsitoEsportazione e;
    const auto pezze = fpPezze({r.idLista}, conn, e);
    if (!pezze)
        return e;
    if (pezze->isEmpty())
        return fpNienteDaFare();
    const QString numero = NullInTesto(pezze->first().value(u"KQ04_NUMERO"_s)).trimmed();
    QString messaggio;
    if (!esportazione::nomeSicuro(numero, &messaggio))
        return fpErrore(messaggio);
    // Settings that cannot be read are no settings without the folder: the
    // file would land in the export folder, reported done, where the
    // customer never takes it.
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return fpErrore(u"Impossibile leggere "_s + QDir::toNativeSeparators(pathTarnoIni())
                        + u", che indica la cartella del file SVN ([SVN] Percorso): file non scritto"_s);
    QString cartella = tarno.value(u"SVN"_s, u"Percorso"_s).trimmed();
    cartella.replace(u'\\', u'/');
    const QString percorso = esportazione::percorsoFile(cartella + numero + u".dat"_s);
    esportazione::FileEsportazione out;
    records::FileRecord &f = out.file(percorso);
    QString errore;
    for (const Riga &p : *pezze) {
        const QString etichetta = fpEtichetta(p);
        const auto completata = fpCompletata(conn, p, &errore);
        if (!completata)
            return fpErrore(u"%1: impossibile contare le pezze della dispo: %2"_s.arg(etichetta, errore));
        const DbValue dataBolla = p.value(u"KQ04_DATA_B"_s);
        const QString note = NullInTesto(p.value(u"KQ01_NOTEZERIRAD"_s));
        f.aggiungiInOrdine(
            fpSvnPezza(),
            // The origin kind, as the defect's side below, in any case: the
            // queries compare both case-blind.
            {DbValue(NullInTesto(p.value(u"KQ01_PEZZAORIGINE"_s)).toUpper() == u"G" ? u"G"_s : u"P"_s),
             fpSvnTesto(p.value(u"KQ02_NUMPEZCLI"_s), 6), fpSvnTesto(p.value(u"KQ01_DISPOCLI"_s), 9),
             fpScalato(p.value(u"KQ02_MT_LORDI"_s), 100), fpScalato(p.value(u"KQ02_BONIFICO"_s), 100),
             fpScalato(p.value(u"KQ02_RP2"_s), 1), fpSvnTesto(p.value(u"KQ02_SCELTA"_s), 1),
             fpSvnTesto(p.value(u"KQ02_RP1"_s), 2), fpScalato(p.value(u"KQ02_PESO_NETTO"_s), 100),
             fpSvnTesto(p.value(u"KQ02_ALTEZZA_P"_s), 3), fpSvnTesto(p.value(u"KQ02_alttotril"_s), 3),
             fpSvnTesto(p.value(u"KQ01_ORDINE"_s), 9),
             fpSvnTesto(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)) + u' ' + NullInTesto(p.value(u"KQ02_COMMENTO"_s)),
                        50),
             DbValue(*completata),
             DbValue(dataBolla.isNull() ? QString(8, u' ') : NullInData(dataBolla).date().toString(u"yyyyMMdd"_s)),
             fpSvnTesto(p.value(u"KQ04_N_BOLLA"_s), 10), DbValue(), fpSvnTesto(p.value(u"KQ01_RD5"_s), 50), DbValue(),
             DbValue(note.contains(u"imbarc"_s) || note.contains(u"IMBARC"_s) ? u"B"_s : u" "_s),
             fpSvnTesto(p.value(u"KQ02_COMMENTO"_s), 255)},
            etichetta);
        const auto difetti = fpDifetti(conn, p, &errore);
        if (!difetti)
            return fpErrore(u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore));
        for (const Riga &x : *difetti)
            f.aggiungiInOrdine(fpSvnDifetto(),
                               {DbValue(), fpSvnTesto(p.value(u"KQ02_NUMPEZCLI"_s), 6),
                                DbValue(fpCoda(NullInTesto(x.value(u"KQ03_DIFETTO_KQ08"_s)), 3)),
                                fpSvnTesto(x.value(u"KQ03_DIMENSIONE"_s), 1), fpScalato(x.value(u"KQ03_DA_METRI"_s), 100),
                                fpScalato(x.value(u"KQ03_A_METRI"_s), 100), fpScalato(x.value(u"KQ03_DIFORDA"_s), 100),
                                fpScalato(x.value(u"KQ03_DIFORA"_s), 100),
                                DbValue(NullInTesto(x.value(u"KQ03_RETRO"_s)).toUpper() == u"R" ? u"R"_s : u"D"_s),
                                fpScalato(x.value(u"KQ03_BONIFICO"_s), 100)},
                               etichetta);
    }
    e.anomalie = f.anomalie();
    if (!esportazione::salvaEsportazione(out, e))
        return e;
    e.chiudiModulo = false;
    e.avvisi << u"ESPORTAZIONE COMPLETATA"_s;
    return e;
}

static EsitoEsportazione scriviTesmiraPL(const RichiestaEsportazionePL &r)
{
    const QString conn = r.conn();
    EsitoEsportazione e;
    const auto pezze = fpPezze({r.idLista}, conn, e);
    if (!pezze)
        return e;
    if (pezze->isEmpty())
        return fpNienteDaFare();
    const QString numero = r.numero.trimmed();
    const QString anno = r.anno.trimmed();
    return esportazione::esportaCsvDdt(esportazione::TesmiraPL,
                                       {*pezze, numero, u"PKL_"_s + numero + anno.right(2), u"KQ04_DATA"_s}, conn);
}

static EsitoEsportazione scriviVantoraPL(const RichiestaEsportazionePL &r,
                                         const esportazione::OpzioniDbCliente &opzioni)
{
    const QString conn = r.conn();
    // The list and its extracted parts "x" + number + A..Z of the same year.
    QList<Amount> liste{r.idLista};
    Query q(conn);
    QStringList parti;
    Params p{DbValue(r.anno.trimmed())};
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        parti << u"?"_s;
        p.append(DbValue(u"x"_s + r.numero.trimmed() + QChar(c)));
    }
    if (!q.exec(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? AND KQ04_NUMERO IN (%1) "
                "ORDER BY KQ04_NUMERO NULLS FIRST"_s.arg(parti.join(u", "_s)),
                p))
        return fpErrore(u"Impossibile leggere le parti del packing list: "_s + q.lastError());
    while (q.next())
        if (const Amount id = NullInValuta(q.value(0)); id > Amount() && id != r.idLista)
            liste << id;
    // The parts come in the index's order, as read: one that cannot be read
    // ends the walk as the last does, and the pieces of the parts after it
    // would go missing from the list sent.
    if (letturaInterrotta(q))
        return fpErrore(u"Impossibile leggere le parti del packing list: "_s + q.lastError());
    // The list's own date goes with every piece, those of its parts too.
    if (!q.exec(u"SELECT KQ04_DATA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {DbValue(r.idLista)}))
        return fpErrore(u"Impossibile leggere la data del packing list: "_s + q.lastError());
    const DbValue data = q.next() ? q.value(0) : DbValue();
    EsitoEsportazione e;
    const auto pezze = fpPezze(liste, conn, e);
    if (!pezze)
        return e;
    if (pezze->isEmpty())
        return fpNienteDaFare();
    return esportazione::esportaVantora(esportazione::VantoraLista, *pezze, r.numero.trimmed(), conn, opzioni,
                                        data);
}

namespace {

// How a job of the form ends: the error, or the writer's messages; the
// Tesmira file closes the form.
void fpConcludi(const EsitoEsportazione &e, esportazione::Chiusura chiusura, const RichiestaEsportazionePL &r)
{
    if (e.ok && e.file.isEmpty() && e.avvisi.isEmpty())
        return; // nothing to do (no pieces)
    if (esportazione::concludiEsportazione(chiusura, e) && r.chiudiModulo)
        r.chiudiModulo();
}

// The demo's template of the packing-list workbook, made at `percorso`.
bool filePLModello(const QString &percorso)
{
    // Not through ScritturaFile: libxlsxwriter writes only under a name; the
    // scratch file of scriviDaProvvisorio, which the house writer copies.
    lxw_workbook *wb = workbook_new(QFile::encodeName(percorso).constData());
    if (!wb)
        return false;
    lxw_worksheet *s = workbook_add_worksheet(wb, "Packing list");
    lxw_worksheet *n = workbook_add_worksheet(wb, "Note");
    lxw_format *testa = workbook_add_format(wb);
    format_set_bold(testa);
    format_set_bg_color(testa, 0xD9E1F2);
    format_set_border(testa, LXW_BORDER_THIN);
    lxw_format *intero = workbook_add_format(wb);
    format_set_num_format(intero, "0");
    lxw_format *metri = workbook_add_format(wb);
    format_set_num_format(metri, "#,##0.00");
    const char *nomi[] = {"Ordine", "Colore", "Altezza", "Bagno", "Pezza", "Metri", "Metri lordi", "Peso", "Peso lordo"};
    for (int c = 0; c < 9; ++c) {
        worksheet_write_string(s, 0, lxw_col_t(c), nomi[c], testa);
        worksheet_set_column(s, lxw_col_t(c), lxw_col_t(c), c == 4 ? 14 : 11, c < 3 ? intero : (c > 4 ? metri : nullptr));
    }
    worksheet_freeze_panes(s, 1, 0);
    worksheet_write_string(n, 0, 0, "Il primo foglio si compila dal rigo 2.", nullptr);
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

bool preparaEsportazioniPLDemo(const QString &cartella, QString *errore)
{
    const QString tarno = QDir(cartella).filePath(u"TarnoZT.ini"_s);
    const QString svn = QDir(cartella).absoluteFilePath(u"export/svn"_s) + u'/';
    if (LeggiIni(tarno, u"SVN"_s, u"Percorso"_s).trimmed().isEmpty()) {
        if (!QDir().mkpath(svn) || !ScriviIni(tarno, u"SVN"_s, u"Percorso"_s, svn)) {
            if (errore)
                *errore = u"cannot write [SVN] Percorso in "_s + tarno;
            return false;
        }
    }
    const QString modello = QDir(cartella).filePath(u"Template.xlsx"_s);
    if (QFileInfo::exists(modello))
        return true;
    return scriviDaProvvisorio(modello, filePLModello, errore);
}

// A look-up that cannot be read refuses the file (esportazione::eseguiScrittore).
EsitoEsportazione esportaDormak(const RichiestaEsportazionePL &r)
{
    return esportazione::eseguiScrittore([&] { return scriviDormak(r); });
}

EsitoEsportazione esportaSvn(const RichiestaEsportazionePL &r)
{
    return esportazione::eseguiScrittore([&] { return scriviSvn(r); });
}

EsitoEsportazione esportaTesmiraPL(const RichiestaEsportazionePL &r)
{
    return esportazione::eseguiScrittore([&] { return scriviTesmiraPL(r); });
}

EsitoEsportazione esportaVantoraPL(const RichiestaEsportazionePL &r, const esportazione::OpzioniDbCliente &opzioni)
{
    return esportazione::eseguiScrittore([&] { return scriviVantoraPL(r, opzioni); });
}

void registraEsportazioniPL()
{
    registraEsportazionePL(u"EsportaPL"_s, [](const RichiestaEsportazionePL &r) {
        OpzioniEsportaPL o;
        o.cartella = esportazione::cartellaExport();
        o.nomeSicuro = [](const QString &n) { return esportazione::nomeSicuro(n); };
        EsportaPL(r, o);
    });
    registraEsportazionePL(u"EsportaSVN"_s, [](const RichiestaEsportazionePL &r) {
        fpConcludi(esportaSvn(r), esportazione::Chiusura::Messaggi, r);
    });
    registraEsportazionePL(u"EsportaDORMAK"_s, [](const RichiestaEsportazionePL &r) {
        fpConcludi(esportaDormak(r), esportazione::Chiusura::Messaggi, r);
    });
    registraEsportazionePL(u"EsportaTesmiraPL"_s, [](const RichiestaEsportazionePL &r) {
        fpConcludi(esportaTesmiraPL(r), esportazione::Chiusura::VerificaDispo, r);
    });
    registraEsportazionePL(u"EsportaVantoraPL"_s, [](const RichiestaEsportazionePL &r) {
        fpConcludi(esportaVantoraPL(r), esportazione::Chiusura::Messaggi, r);
    });
}

} // namespace tz::plexport
