/*
 * Builds the fixed-width text files that four customer layouts expect for one delivery note. Each
 * export reads the note's pieces, opens its files in memory through XdRaccolta, adds records piece
 * by piece from static layout tables, and calls concludi last, which is where the files are saved.
 * Values the customer could not use are gathered as refusals while the loop goes on, so one run
 * reports them together, and a failed database read returns before concludi; in both cases nothing
 * is saved. A layout and its values meet by field name, so a name changed in one must change in
 * the other.
 */
#include "exchange/export/scrittori_kalvio.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/regional.h"

#include <QRegularExpression>
#include <QSet>
#include <cstdlib>

namespace tz::esportazione {

using namespace Qt::StringLiterals;

namespace {

// ---- Field builders: the layouts' tables read like the customers' sheets --

records::Campo xdBianchi(int inizio, int larghezza)
{
    // The start column goes into the name so that two fillers of one layout stay distinct, as
    // "riempimento 38" and "riempimento 64". The field is a constant, so the callers pass no value
    // for it.
    return records::campoCostante(u"riempimento %1"_s.arg(inizio), inizio, QString(larghezza, u' '));
}

// The figures of these layouts carry no sign: metres, lengths, allowances,
// positions, widths, quantities and counts below zero go as the digits of
// their size. Weights below zero stay refused (a weight is never below 0),
// and so do the numbers that name a thing (customer piece number, dye
// bath, the customer's codes): written without sign they would name
// another.
records::Campo xdMetri(const QString &nome, int inizio, int larghezza)
{
    records::Campo c = records::campoZeri(nome, inizio, larghezza);
    // This flag is the whole difference from a plain campoZeri field. Picking one builder or the
    // other in a layout table therefore decides whether a value below zero goes out as its size or
    // is refused.
    c.senzaSegno = true;
    return c;
}

// ---- Values ----------------------------------------------------------------

// The value scaled (× 100, × 1000 ...) and made whole, halves to even.
qint64 xdScalato(Amount valore, int fattore)
{
    // The scaling comes before the rounding, so only digits beyond the wanted precision are lost.
    // With a factor of 100, 12.345 becomes 1234.5 and then 1234, while 12.355 becomes 1235.5 and
    // then 1236: a tie goes to the even neighbour.
    return (valore * Amount(fattore)).toInteger(Rounding::HalfEven);
}

qint64 xdIntero(Amount valore)
{
    return valore.toInteger(Rounding::HalfEven);
}

// Characters da..da+n-1 (from 1) of a customer's record, as stored, padded
// with blanks to n when the record ends before.
QString xdTratto(const QString &record, int da, int n)
{
    // Customer positions count from 1 and mid counts from 0, hence da - 1. Past the end of the
    // record mid returns an empty text, so the result is n characters long in any case: a record
    // of 35 characters read at 33 for 66 gives its last 3 characters and 63 blanks. Fields after a
    // short stretch would shift without that padding.
    const QString t = record.mid(da - 1, n);
    return t + QString(n - t.size(), u' ');
}

// A whole number written in a text (a customer's stretch, a dye bath): the
// blank text is 0; nullopt when the text is not a number.
std::optional<qint64> xdInteroDiTesto(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return 0;
    // A number with decimals is accepted here and rounded to a whole one, not refused. Only a text
    // that parseAmount cannot read gives nullopt, which lets the caller tell it apart from a true
    // 0.
    const std::optional<Amount> a = regional::parseAmount(t);
    if (!a)
        return std::nullopt;
    return xdIntero(*a);
}

QString xdData(const DbValue &v, const QString &formato)
{
    // Qt formats an invalid date as an empty text. The formats passed by the exports give 8
    // characters (yyyyMMdd) or 10 (dd/MM/yyyy), the widths of the date fields they fill.
    return NullInData(v).date().toString(formato);
}

// The piece as the messages name it.
QString xdEtichetta(const Riga &r)
{
    return u"Pezza n.%1 (disposizione %2, progressivo %3)"_s.arg(NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)),
                                                                 NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                                 NullInTesto(r.value(u"KQ02_COD_PROG"_s)));
}

// The delivery-note number as the form holds it.
QString xdNumeroBolla(const DatiEsportazione &d)
{
    // The typed text only goes into records and, in the last export, into file names. The pieces
    // are read by d.bolla and d.anno, so what is typed here does not change which pieces are
    // exported.
    const QString t = d.campi[2].trimmed();
    return t.isEmpty() ? QString::number(d.bolla) : t;
}

// The piece rows of the run; nullopt with the reason in the outcome when
// they cannot be read. A note without pieces gives the layout's four
// files, empty.
std::optional<QList<Riga>> xdPezze(const DatiEsportazione &d, const QString &connessione, EsitoEsportazione &e)
{
    QString errore;
    auto pezze = pezzeDellaBolla(connessione, d.bolla, d.anno, &errore);
    // A failed read and a note without pieces are different results: the first is nullopt and ends
    // the run with a reason, the second is an empty list that goes on through the export. Callers
    // must test the optional, not the size of the list.
    if (!pezze) {
        e.errore = u"Lettura delle pezze della bolla %1/%2 non riuscita: %3"_s.arg(d.bolla).arg(d.anno).arg(errore);
        return std::nullopt;
    }
    return pezze;
}

// The file names of the form's fields (the form's default when a field is
// empty), in the export folder unless they name one. Two contents named to
// one file are refused by the export's writer, as in every other format.
QStringList xdPercorsi(const DatiEsportazione &d, const QList<std::pair<int, QString>> &campi)
{
    QStringList percorsi;
    // The paths come back in the order of the list, not in the order of the form's field numbers.
    // The callers index percorsi by position, so reordering the list without reordering the apri
    // calls would send one file's contents to another's path.
    for (const auto &[k, predefinito] : campi) {
        const QString nome = d.campi[k].trimmed().isEmpty() ? predefinito : d.campi[k].trimmed();
        percorsi.append(percorsoFile(nome));
    }
    return percorsi;
}

// The customer's record stored with the work order, as stored; nullopt
// (and the piece listed) when the work order has none: the fields copied
// from it would be blanks the customer cannot match.
std::optional<QString> xdRecordOrdine(const Riga &r, QStringList &rifiuti)
{
    const DbValue v = r.value(u"KQ01_IMPORTATO"_s);
    // Trimming serves only the test for blanks. The record is returned with its leading blanks,
    // because the exports cut it by position and a trimmed text would shift each stretch.
    if (v.isText() && !v.text().trimmed().isEmpty())
        return v.text();
    rifiuti.append(xdEtichetta(r) + u": manca il record del cliente della disposizione %1 (KQ01_IMPORTATO)"_s.arg(
                                         NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s))));
    // The callers turn this into an empty text and carry on, so refusals of later pieces are still
    // found. The blanks this gives stay in memory, because the refusal just added keeps concludi
    // from saving.
    return std::nullopt;
}

// Gathers the refusals of a run: the record layer's (a value that does not
// fit) and the writer's own; the run writes nothing while there is one.
struct XdRaccolta {
    FileEsportazione uscita;
    // These pointers lead to the records that uscita hands out by reference, so they are good only
    // as long as uscita lives and keeps its records in place. A copy of this struct would still
    // point into the original's files.
    QList<records::FileRecord *> file;
    QStringList rifiuti;

    // Opens a file in memory only and remembers it, so that concludi can collect its anomalies. A
    // file taken directly from uscita would be saved without its anomalies having been looked at.
    records::FileRecord &apri(const QString &percorso, records::FineRiga fine)
    {
        records::FileRecord &f = uscita.file(percorso, fine);
        file.append(&f);
        return f;
    }
    // Writes the files when nothing was refused; the outcome either way.
    void concludi(EsitoEsportazione &e)
    {
        // The writer's own refusals come first, then each file's anomalies in the order the files
        // were opened. This has to run after the last record is added, since an anomaly is known
        // only once its record has been built. A single message blocks all files of the run, not
        // just the one it concerns.
        QStringList tutti = rifiuti;
        for (records::FileRecord *f : file)
            tutti += f->anomalie();
        if (!tutti.isEmpty()) {
            e.ok = false;
            e.errore = u"Esportazione non eseguita, nessun file scritto:\r\n"_s + tutti.join(u"\r\n"_s);
            return;
        }
        salvaEsportazione(uscita, e);
    }
};

// The size letter of a defect left out of the defect records: "X" in any
// case, and no size at all.
bool xdDifettoEscluso(const Riga &difetto)
{
    const DbValue v = difetto.value(u"KQ03_DIMENSIONE"_s);
    // The Null test comes first, so difettoDiTagliaX is asked only about rows that hold a size.
    return v.isNull() || difettoDiTagliaX(difetto);
}

// ---- Kalvio ------------------------------------------------------------------

const records::Formato &xdKalvioSpedizione()
{
    // The table is built at the first call and shared afterwards. Its fields follow one another
    // without gaps (1-10, 11-20, 21-28, 29-37, 38-51) and make a record of 51 characters; widening
    // one means moving the start of each field after it.
    static const records::Formato f{u"Pezze spedite"_s,
                           {
                               records::campoZeri(u"numero pezza cliente"_s, 1, 10),
                               records::campoEsatto(u"numero bolla"_s, 11, 10),
                               records::campoEsatto(u"data bolla"_s, 21, 8),
                               xdMetri(u"lunghezza"_s, 29, 9),
                               xdBianchi(38, 14),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdKalvioControllo()
{
    // A record of 201 characters. Some figures appear twice, and the second field's name ends in a
    // blank: "lunghezza" and "lunghezza " are different keys, each needing its own value. Dropping
    // that blank here or in the value list would break the match. The numbers in the "origine"
    // names are positions in the customer's record, not in this one.
    static const records::Formato f{u"Pezze controllo"_s,
                           {
                               records::campoZeri(u"numero pezza cliente"_s, 1, 10),
                               records::campoTestoFisso(u"origine 267-272"_s, 11, 6),
                               records::campoTestoFisso(u"origine 273-277"_s, 17, 5),
                               records::campoTestoFisso(u"colore"_s, 22, 5),
                               records::campoZeri(u"origine 278-280"_s, 27, 3),
                               records::campoZeri(u"bagno"_s, 30, 4),
                               xdMetri(u"lunghezza dichiarata"_s, 34, 9),
                               xdMetri(u"altezza dichiarata"_s, 43, 3),
                               xdMetri(u"lunghezza"_s, 46, 9),
                               xdMetri(u"altezza"_s, 55, 3),
                               xdMetri(u"lunghezza "_s, 58, 9),
                               xdMetri(u"altezza "_s, 67, 3),
                               xdMetri(u"abbuono oltre quantità origine"_s, 70, 9),
                               xdMetri(u"abbuono"_s, 79, 9),
                               records::campoZeri(u"peso netto"_s, 88, 9),
                               records::campoCostante(u"zeri 97"_s, 97, u"000000000"_s),
                               records::campoCostante(u"T"_s, 106, u"T"_s),
                               records::campoZeri(u"bagno "_s, 107, 5),
                               xdMetri(u"altezza in millesimi"_s, 112, 9),
                               xdMetri(u"quantità origine"_s, 121, 9),
                               xdMetri(u"lunghezza netta"_s, 130, 9),
                               xdBianchi(139, 9),
                               xdMetri(u"lavaggio T"_s, 148, 9),
                               records::campoEsatto(u"segno T"_s, 157, 1),
                               xdMetri(u"lavaggio C"_s, 158, 9),
                               records::campoEsatto(u"segno C"_s, 167, 1),
                               xdBianchi(168, 4),
                               records::campoEsatto(u"centro"_s, 172, 1),
                               xdBianchi(173, 29),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdKalvioDifetto()
{
    // A record of 50 characters mixing two scales: the metre positions hold hundredths in 5
    // digits, so they reach 999.99 m, while the allowance holds thousandths in 9 digits. The
    // caller scales the values, so layout and scaling must be changed together.
    static const records::Formato f{u"Difetti"_s,
                           {
                               records::campoZeri(u"numero pezza cliente"_s, 1, 10),
                               records::campoEsatto(u"progressivo difetto"_s, 11, 3),
                               records::campoEsatto(u"dimensione"_s, 14, 1),
                               xdMetri(u"da metri"_s, 15, 5),
                               xdMetri(u"a metri"_s, 20, 5),
                               xdMetri(u"abbuono"_s, 25, 9),
                               records::campoTestoFisso(u"codice difetto"_s, 34, 4, false),
                               xdBianchi(38, 13),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdKalvioNota()
{
    // A record of 70 characters with room for 50 of comment. The note line number is the constant
    // "001", which fits because the export adds at most one note per piece.
    static const records::Formato f{u"Note"_s,
                           {
                               records::campoZeri(u"numero pezza cliente"_s, 1, 10),
                               records::campoCostante(u"riga nota"_s, 11, u"001"_s),
                               records::campoTestoFisso(u"commento"_s, 14, 50),
                               xdBianchi(64, 7),
                           },
                           std::nullopt};
    return f;
}

// A figure kept as text (a panel length, a washing result): empty is 0,
// anything else must read as a number; nullopt when it does not.
std::optional<Amount> xdFiguraDiTesto(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return Amount();
    // Unlike xdInteroDiTesto this keeps the decimals, because the callers scale the figure later:
    // "2,5" has to arrive as 2.5 to be written as 2500 thousandths. Rounding here would lose them.
    return regional::parseAmount(t);
}

// A washing result "+2,5" / "-2,5" / "2,5": its sign and the text of its
// value.
std::pair<QString, QString> xdLavaggio(const QString &testo)
{
    // The sign is split off because the value goes to a field that carries none, and the sign has
    // a column of its own. "-2,5" gives "-" and "2,5"; an unsigned "2,5" gives "+" and "2,5"; an
    // empty text gives "+" and an empty value, which xdFiguraDiTesto then reads as 0.
    const QString t = testo.trimmed();
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        return {t.left(1), t.mid(1)};
    return {u"+"_s, t};
}

} // namespace

// For each piece this adds a shipped record, a control record, one record per reported defect, and
// a note when the piece has a comment. The customer's piece number leads each of them and is what
// ties the four files together. A return inside the loop leaves only records in memory behind,
// since saving waits for concludi.
EsitoEsportazione esportaKalvio(const DatiEsportazione &d, const QString &connessione)
{
    EsitoEsportazione e;
    const auto pezze = xdPezze(d, connessione, e);
    if (!pezze)
        return e;
    const QStringList percorsi = xdPercorsi(d, {{7, u"C:\\PZTR2OYF.txt"_s},
                                                {6, u"C:\\PZTR3OZF.txt"_s},
                                                {9, u"C:\\PZTR4O0F.txt"_s},
                                                {8, u"C:\\PZTR5P2F.txt"_s}});
    XdRaccolta out;
    records::FileRecord &controllo = out.apri(percorsi[0], records::FineRiga::CrCrLf);
    records::FileRecord &difetti = out.apri(percorsi[1], records::FineRiga::CrCrLf);
    records::FileRecord &note = out.apri(percorsi[2], records::FineRiga::CrCrLf);
    records::FileRecord &spedite = out.apri(percorsi[3], records::FineRiga::CrLf);

    QString bolla = xdNumeroBolla(d).right(10);
    // The number ends up exactly 10 characters wide and right-aligned: "1234" gets six blanks
    // before it, and a text of 12 characters has already been cut to its last 10. That cut also
    // keeps the count of blanks from going below zero.
    bolla = QString(10 - bolla.size(), u' ') + bolla;
    // The customer's defect codes, read once: a file that stands but cannot
    // be read is no file without translations (the mill's codes would go
    // out as if they were the customer's).
    bool qzdifeIlleggibile = false;
    const ProfileFile::Parsed traduzioni = LeggiIniTutto(u"qzdife.ini"_s, &qzdifeIlleggibile);
    QStringList codiciMancanti;
    int conPannello = 0;

    for (const Riga &r : *pezze) {
        const QString etichetta = xdEtichetta(r);
        auto intero = [&](const QString &campo, const QString &testo) -> qint64 {
            const std::optional<qint64> n = xdInteroDiTesto(testo);
            if (!n)
                out.rifiuti.append(etichetta + u": campo %1: \"%2\" non è un numero"_s.arg(campo, testo.trimmed()));
            // After a refusal the 0 only lets the piece go on to its remaining fields, so that
            // more errors can be reported in one run. It cannot reach the customer, because the
            // entry in rifiuti stops concludi from saving.
            return n.value_or(0);
        };
        // A figure the customer reads that is held as text: one that is not
        // a number is refused, never written as 0 (a piece of no length, a
        // fabric that does not shrink).
        auto figura = [&](const QString &campo, const QString &testo) -> Amount {
            const std::optional<Amount> a = xdFiguraDiTesto(testo);
            if (!a)
                out.rifiuti.append(etichetta + u": campo %1: \"%2\" non è un numero"_s.arg(campo, testo.trimmed()));
            return a.value_or(Amount());
        };
        auto figuraColonna = [&](const QString &campo, const QString &colonna) -> Amount {
            const DbValue v = r.value(colonna);
            // A column may deliver text or a number. Text is parsed and can be refused with the
            // field's name; other values, Null included, go through NullInValuta and cannot raise
            // a refusal here.
            return v.isText() ? figura(campo, v.text()) : NullInValuta(v);
        };
        // The customer knows the piece by this number alone: a piece without
        // one is refused, never written as piece 0.
        const QString numeroClienteTesto = NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s));
        // This test cannot be left to intero: it takes an empty text as 0 without a refusal, and
        // the piece would go out under number 0.
        if (numeroClienteTesto.isEmpty())
            out.rifiuti.append(etichetta + u": campo numero pezza cliente: la pezza non ha numero pezza cliente"_s);
        const qint64 numeroCliente = intero(u"numero pezza cliente"_s, numeroClienteTesto);
        // The customer's record of the piece, by position as stored.
        const QString origine =
            xdTratto(origineDellaPezza(connessione, testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)),
                                       NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s))),
                     1, 500);
        // Any text in KQ02_PANNELLO makes the piece a panel. Its length then comes from that
        // column and its allowance from KQ02_LOTTO, in place of the gross metres and
        // KQ02_BONIFICO. The net length below follows the same choice, so the three figures stay
        // consistent with one another.
        const bool pannello = !NullInTesto(r.value(u"KQ02_PANNELLO"_s)).isEmpty();
        const Amount lunghezza = pannello ? figuraColonna(u"pannello"_s, u"KQ02_PANNELLO"_s)
                                          : NullInValuta(r.value(u"KQ02_MT_LORDI"_s));
        const Amount abbuono = pannello ? figuraColonna(u"abbuono del pannello"_s, u"KQ02_LOTTO"_s)
                                        : NullInValuta(r.value(u"KQ02_BONIFICO"_s));
        // A figure of the customer's record like its lengths and widths:
        // blank is 0, a text that is not a number is no quantity of 0.
        const Amount quantitaOrigine =
            figura(u"quantità origine"_s, origine.mid(175, 9)).dividedBy(Amount(1000)).value_or(Amount());
        // Held as text too: a width that is not a number is no width of 0.
        const qint64 altezza = intero(u"altezza"_s, NullInTesto(r.value(u"KQ02_ALTEZZA_P"_s)));
        // The dye bath is parsed once and written twice, into a field of 4 digits and one of 5.
        // The narrower one sets the limit: a bath above 9999 does not fit there, even though the
        // other field would take it.
        const qint64 bagno = intero(u"bagno"_s, NullInTesto(r.value(u"KQ02_BAGNO"_s)));
        if (pannello)
            ++conPannello;

        // Lengths go out in thousandths here: 52.3 m becomes 52300 and is written as 000052300.
        // The delivery-note text was already brought to 10 characters, the width of its field.
        spedite.aggiungi(xdKalvioSpedizione(),
                         {{u"numero pezza cliente"_s, numeroCliente},
                          {u"numero bolla"_s, bolla},
                          {u"data bolla"_s, xdData(r.value(u"KQ04_DATA_B"_s), u"yyyyMMdd"_s)},
                          {u"lunghezza"_s, xdScalato(lunghezza, 1000)}},
                         etichetta);

        // The washing results of the work order, its code as given or with
        // the one blank after it an importer leaves; of a sheet kept under
        // both, the one under the code itself, as the test sheet shows it,
        // on every engine alike. Of two work orders, one under each
        // spelling, each takes its own.
        QString t, c, centro;
        {
            // The values are bound in the order of the question marks: the two spellings for the
            // IN list first, then those of the spelling condition. Changing the SQL text means
            // changing this order too.
            Query q(connessione);
            const QString dispo = testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s));
            if (!q.exec(u"SELECT KQ17_LAVAGGIOT1, KQ17_LAVAGGIOC1, KQ17_CENTRO1 FROM KQ17_TABPROVE "
                        "WHERE KQ17_COD_NUM_KQ01 IN (?, ?) AND "_s
                            + condizioneSpellingDellaDispo(u"KQ17_COD_NUM_KQ01"_s) + u" ORDER BY KQ17_COD_NUM_KQ01"_s,
                        codiceComeSalvato(dispo) << parametriSpellingDellaDispo(dispo))) {
                e.errore = u"Lettura delle prove della disposizione %1 non riuscita: %2"_s.arg(
                    NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s)), q.lastError());
                return e;
            }
            // Only the first row is taken. A work order without a test sheet leaves the three
            // texts empty, which is no error: both washing results are then written as "+" and 0,
            // and the centre mark as "0".
            if (q.next()) {
                t = NullInTesto(q.value(0));
                c = NullInTesto(q.value(1));
                centro = NullInTesto(q.value(2));
            }
        }
        const auto [segnoT, testoT] = xdLavaggio(t);
        const auto [segnoC, testoC] = xdLavaggio(c);
        const Amount valoreT = figura(u"lavaggio T"_s, testoT);
        const Amount valoreC = figura(u"lavaggio C"_s, testoC);
        const qint64 lunghezzaMillesimi = xdScalato(lunghezza, 1000);
        // A panel is the length it names; a piece never measured has no net
        // length, not its allowance as one (metriNettiDellaPezza).
        const Amount nettaSenzaSegno = (pannello ? lunghezza - abbuono : metriNettiDellaPezza(r)).abs();
        // origine.mid counts from 0 while the field names count from 1: mid(266, 6) is characters
        // 267 to 272. The allowance beyond the origin quantity stops at zero. With a quantity of
        // 12.5, an allowance of 15 gives 2.5, written 000002500, and an allowance of 10 gives 0; a
        // bare subtraction would give -2.5 there, and the unsigned field would show it as an
        // excess of 2.5.
        controllo.aggiungi(xdKalvioControllo(),
                           {{u"numero pezza cliente"_s, numeroCliente},
                            {u"origine 267-272"_s, origine.mid(266, 6)},
                            {u"origine 273-277"_s, origine.mid(272, 5)},
                            {u"colore"_s, NullInTesto(r.value(u"KQ01_COLORE"_s))},
                            {u"origine 278-280"_s, intero(u"origine 278-280"_s, origine.mid(277, 3))},
                            {u"bagno"_s, bagno},
                            {u"lunghezza dichiarata"_s, intero(u"lunghezza dichiarata"_s, origine.mid(153, 9))},
                            {u"altezza dichiarata"_s, intero(u"altezza dichiarata"_s, origine.mid(162, 3))},
                            {u"lunghezza"_s, lunghezzaMillesimi},
                            {u"altezza"_s, altezza},
                            {u"lunghezza "_s, lunghezzaMillesimi},
                            {u"altezza "_s, altezza},
                            {u"abbuono oltre quantità origine"_s,
                             quantitaOrigine > abbuono ? qint64(0) : xdScalato(abbuono - quantitaOrigine, 1000)},
                            {u"abbuono"_s, xdScalato(abbuono, 1000)},
                            {u"peso netto"_s, xdScalato(NullInValuta(r.value(u"KQ02_PESO_NETTO"_s)), 1000)},
                            {u"bagno "_s, bagno},
                            {u"altezza in millesimi"_s, altezza * 1000},
                            {u"quantità origine"_s, xdScalato(quantitaOrigine, 1000)},
                            {u"lunghezza netta"_s, xdScalato(nettaSenzaSegno, 1000)},
                            {u"lavaggio T"_s, xdScalato(valoreT, 1000)},
                            {u"segno T"_s, segnoT},
                            {u"lavaggio C"_s, xdScalato(valoreC, 1000)},
                            {u"segno C"_s, segnoC},
                            {u"centro"_s, centro.isEmpty() ? u"0"_s : u"1"_s}},
                           etichetta);

        QString errore;
        const auto elenco = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                          r.value(u"KQ02_COD_PROG"_s), &errore);
        // No list means the read failed, while an empty list means a piece without active defects.
        // Going on after a failure would present the piece to the customer as faultless, so the
        // run ends here.
        if (!elenco) {
            e.errore = u"Lettura dei difetti non riuscita (%1): %2"_s.arg(etichetta, errore);
            return e;
        }
        // Counts the defects written for this piece, not those read: skipped ones do not advance
        // it, so the numbers have no gaps. It has three digits and wraps, the 1000th defect being
        // "000" and the next "001".
        int progressivo = 1;
        for (const Riga &dif : *elenco) {
            if (xdDifettoEscluso(dif))
                continue;
            // The sizes the customer accepts, keyed in capitals, which is why the stored size is
            // raised to capitals before the lookup. A size without an entry, such as "S", is
            // refused; the blank used as its fallback in the record only keeps the field one
            // character wide.
            static const QMap<QString, QString> misure = {
                {u"P"_s, u"L"_s}, {u"M"_s, u"M"_s}, {u"G"_s, u"G"_s}, {u"+"_s, u"C"_s}};
            // The size in any case, as the station counts it.
            const QString dimensione = NullInTesto(dif.value(u"KQ03_DIMENSIONE"_s)).toUpper();
            if (!misure.contains(dimensione))
                out.rifiuti.append(etichetta + u": dimensione del difetto \"%1\" senza corrispondenza per il cliente"_s
                                                   .arg(dimensione));
            // The customer's defect code: the translation table, else the
            // mill's code as a number.
            if (qzdifeIlleggibile) {
                // The unreadable table matters only once a defect needs a code. A note whose
                // pieces have no reported defects is therefore still exported when the table
                // cannot be read.
                e.errore = u"Impossibile leggere la traduzione dei codici difetto (qzdife.ini). Nessun file scritto."_s;
                return e;
            }
            // The last three characters of the mill's code are the key in section KV, so "0123" is
            // looked up as "123". A translation that is found is used as it stands, apart from the
            // blanks around it.
            const QString chiave = NullInTesto(dif.value(u"KQ03_DIFETTO_KQ08"_s)).right(3);
            const QString tradotto = traduzioni.value(u"KV"_s, chiave).trimmed();
            QString codice = tradotto;
            if (codice.isEmpty()) {
                bool numerico = false;
                const int n = chiave.toInt(&numerico);
                // Without a translation, a key that reads as a number of 0 or more becomes the
                // code in four digits: "017" is 17 and then "0017". A key such as "A17", a
                // negative one or an empty one is listed once, however many defects carry it, and
                // the list stops the run after the loop.
                if (numerico && n >= 0)
                    codice = QString::number(n).rightJustified(4, u'0');
                else if (!codiciMancanti.contains(chiave.isEmpty() ? u"(vuoto)"_s : chiave))
                    codiciMancanti.append(chiave.isEmpty() ? u"(vuoto)"_s : chiave);
            }
            // Positions are in hundredths and the allowance in thousandths: a defect at 12.5 m is
            // written 01250, an allowance of 0.3 as 000000300. The record is added even when its
            // code is still empty, because the return on missing codes comes before any saving.
            difetti.aggiungi(xdKalvioDifetto(),
                             {{u"numero pezza cliente"_s, numeroCliente},
                              {u"progressivo difetto"_s, QString::number(progressivo % 1000).rightJustified(3, u'0')},
                              {u"dimensione"_s, misure.value(dimensione, u" "_s)},
                              {u"da metri"_s, xdScalato(NullInValuta(dif.value(u"KQ03_DA_METRI"_s)), 100)},
                              {u"a metri"_s, xdScalato(NullInValuta(dif.value(u"KQ03_A_METRI"_s)), 100)},
                              {u"abbuono"_s, xdScalato(NullInValuta(dif.value(u"KQ03_BONIFICO"_s)), 1000)},
                              {u"codice difetto"_s, codice}},
                             etichetta);
            ++progressivo;
        }

        const QString commento = NullInTesto(r.value(u"KQ02_COMMENTO"_s));
        if (!commento.isEmpty())
            note.aggiungi(xdKalvioNota(), {{u"numero pezza cliente"_s, numeroCliente}, {u"commento"_s, commento}},
                          etichetta);
    }

    // The translation table first: nothing is written while a code has none.
    if (!codiciMancanti.isEmpty()) {
        e.errore = u"Manca la traduzione dei codici difetto in qzdife.ini [KV]: %1. Nessun file scritto."_s.arg(
            codiciMancanti.join(u", "_s));
        // Returning here skips concludi, so refusals gathered in the same run are not shown yet.
        // They appear on the next run, once the codes have their translations.
        return e;
    }
    out.concludi(e);
    // The count of panel pieces is a notice about files that exist, so it waits for e.ok, which is
    // settled in concludi.
    if (e.ok && conPannello > 0)
        e.avvisi.append(u"%1 pezze su %2 utilizzano i pannelli"_s.arg(conPannello).arg(pezze->size()));
    return e;
}

// ---- Plumeri -----------------------------------------------------------------

namespace {

// The piece number of both records: the twelve digits of its size.
records::Campo xdNumeroPezzaPlumeri(int inizio)
{
    // Both record types take the number from this one builder, so a piece and its defects carry it
    // with the same width and sign handling and can be matched to each other.
    records::Campo c = records::campoValuta(u"numero pezza"_s, inizio, 12);
    c.senzaSegno = true;
    return c;
}

const records::Formato &xdPlumeriPezza()
{
    // A record of 309 characters. The ranges in the "ordine" names are positions in the customer's
    // stored record: "ordine 33-98" is read there and written here at 41 to 106. When a field
    // moves, only its start column changes, not the range in its name.
    static const records::Formato f{u"P"_s,
                           {
                               records::campoCostante(u"tipo record"_s, 1, u"P"_s),
                               records::campoEsatto(u"ordine"_s, 2, 23),
                               xdMetri(u"metri lordi"_s, 25, 5),
                               records::campoZeri(u"scelta"_s, 30, 1),
                               xdMetri(u"differenza metri"_s, 31, 5),
                               records::campoCostante(u"zeri 36"_s, 36, u"00000"_s),
                               records::campoEsatto(u"ordine 33-98"_s, 41, 66),
                               xdMetri(u"altezza totale"_s, 107, 3),
                               records::campoTestoFisso(u"bagno"_s, 110, 7, false),
                               xdBianchi(117, 1),
                               records::campoTestoFisso(u"terzista"_s, 118, 4, false),
                               records::campoTestoFisso(u"commento"_s, 122, 75),
                               records::campoTestoFisso(u"note disposizione"_s, 197, 75),
                               xdNumeroPezzaPlumeri(272),
                               xdMetri(u"abbuono"_s, 284, 5),
                               records::campoZeri(u"peso netto"_s, 289, 9),
                               records::campoTestoFisso(u"motivazione"_s, 298, 2, false),
                               records::campoEsatto(u"ordine 99-101"_s, 300, 3),
                               records::campoEsatto(u"ordine 434-437"_s, 303, 4),
                               xdMetri(u"altezza"_s, 307, 3),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdPlumeriDifetto()
{
    // A record of 27 characters that shares its file with the piece records, the letter in the
    // first column telling them apart. Allowance and start metre use different scales: 4 digits of
    // hundredths reach 99.99, 5 digits of tenths reach 9999.9.
    static const records::Formato f{u"D"_s,
                           {
                               records::campoCostante(u"tipo record"_s, 1, u"D"_s),
                               xdNumeroPezzaPlumeri(2),
                               xdMetri(u"abbuono"_s, 14, 4),
                               xdMetri(u"da metri"_s, 18, 5),
                               records::campoTestoFisso(u"codice difetto"_s, 23, 4),
                               records::campoTestoFisso(u"dimensione"_s, 27, 1),
                           },
                           std::nullopt};
    return f;
}

} // namespace

// Writes a single file in which each piece record is followed directly by the records of its
// defects. Two kinds of problem are kept apart: refusals stop the saving, while entries in
// e.anomalie let it go ahead and only affect whether the form closes.
EsitoEsportazione esportaPlumeri(const DatiEsportazione &d, const QString &connessione)
{
    EsitoEsportazione e;
    // The offset names every piece for the customer: typed as anything but
    // a whole number ("12O000000", "120.000.000") its leading digits alone
    // would number every piece wrongly. Empty is no offset.
    static const QRegularExpression intero(u"^[+-]?[0-9]+$"_s);
    const QString offset = d.progPlumeri.trimmed();
    // The check comes before the pieces are read, so a mistyped offset ends the run at once.
    // "+120000000" passes, "1e6" does not; blanks around the number are not counted against it.
    if (!offset.isEmpty() && !intero.match(offset).hasMatch()) {
        e.errore = u"Il valore assoluto progr. \"%1\" non è un numero intero: nessun file scritto."_s.arg(offset);
        return e;
    }
    const auto pezze = xdPezze(d, connessione, e);
    if (!pezze)
        return e;
    const QStringList percorsi = xdPercorsi(d, {{4, u"C:\\WJG.dat"_s}});
    XdRaccolta out;
    records::FileRecord &file = out.apri(percorsi[0], records::FineRiga::CrCrLf);

    for (const Riga &r : *pezze) {
        const QString etichetta = xdEtichetta(r);
        const NumeroAssoluto numero = numeroAssoluto(r, d.progPlumeri);
        // A piece without a valid absolute number is reported as an anomaly, not refused, so its
        // records are still added with whatever numero.valore holds.
        if (!numero.valido)
            e.anomalie.append(senzaNumeroAssoluto(r));
        const QString ordine = xdRecordOrdine(r, out.rifiuti).value_or(QString());
        const DbValue scelta = r.value(u"KQ02_SCELTA"_s);
        // Gross and commercial metres are kept as database values because Null must stay distinct
        // from 0. With a gross length of 50 and no commercial length the difference is 0; treating
        // the Null as 0 would report a difference of 50 metres.
        const DbValue lordi = r.value(u"KQ02_MT_LORDI"_s);
        const DbValue commerciali = r.value(u"KQ02_MTCOMME"_s);
        // Gross less commercial length, as the customer reads it: its size.
        const Amount differenza = lordi.isNull() || commerciali.isNull()
                                      ? Amount()
                                      : (NullInValuta(lordi) - NullInValuta(commerciali)).abs();
        const qint64 altezzaTotale = misuraDellaPezza(r, u"KQ02_alttotril"_s);
        if (altezzaTotale == 0)
            e.anomalie.append(u"Altezza non corretta nella pezza: %1;"_s.arg(NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s))));
        qint64 grado = NullInIntero(scelta);
        // Only the written grade changes from 9 to 6. The choice of the order stretch below looks
        // at the stored value, so it is not affected. The field has one digit, so a grade of 10 or
        // more does not fit.
        if (grado == 9)
            grado = 6;

        // Every defect row of the piece counts in its allowance, whatever its
        // state; the piece's defects as its defect records find them, under
        // the work order as given or with the one blank after it an importer
        // leaves, never those of a piece of the other spelling's work order.
        Query q(connessione);
        // The sum also takes in defects that get no record of their own further down, so the
        // piece's allowance can be larger than the sum over its "D" records. The condition and its
        // parameters come from a matching pair of helpers and have to be used together.
        if (!q.exec(u"SELECT SUM(KQ03_BONIFICO) FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza(),
                    parametriDifettiDellaPezza(testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                               r.value(u"KQ02_COD_PROG"_s)))) {
            e.errore = u"Lettura degli abbuoni non riuscita (%1): %2"_s.arg(etichetta, q.lastError());
            return e;
        }
        // In SQL a SUM over no rows still returns one row, holding Null, so a piece without
        // defects passes through NullInValuta here. The empty Amount covers the case of no row at
        // all.
        const Amount abbuoni = q.next() ? NullInValuta(q.value(0)) : Amount();

        // A piece of grade 1 gets characters 2 to 24 of the customer's record. Any other grade
        // gets 11 blanks and then characters 13 to 24, so the 23 columns stay filled and the
        // second part keeps its place. The allowance is rounded down, unlike the other figures:
        // 1.29 gives 12 tenths, where rounding to the nearest would give 13.
        file.aggiungi(xdPlumeriPezza(),
                      {{u"ordine"_s, NullInValuta(scelta) == Amount(1) ? xdTratto(ordine, 2, 23)
                                                                        : QString(11, u' ') + xdTratto(ordine, 13, 12)},
                       {u"metri lordi"_s, xdScalato(NullInValuta(lordi), 10)},
                       {u"scelta"_s, grado},
                       {u"differenza metri"_s, xdScalato(differenza, 10)},
                       {u"ordine 33-98"_s, xdTratto(ordine, 33, 66)},
                       {u"altezza totale"_s, altezzaTotale},
                       {u"bagno"_s, QString::number(NullInIntero(r.value(u"KQ02_BAGNO"_s)))},
                       {u"terzista"_s, d.param[3]},
                       {u"commento"_s, NullInTesto(r.value(u"KQ02_COMMENTO"_s))},
                       {u"note disposizione"_s, NullInTesto(r.value(u"KQ01_NOTE"_s))},
                       {u"numero pezza"_s, numero.valore},
                       {u"abbuono"_s, (abbuoni * Amount(10)).toInteger(Rounding::Floor)},
                       {u"peso netto"_s, xdScalato(NullInValuta(r.value(u"KQ02_PESO_NETTO"_s)), 100)},
                       {u"motivazione"_s, d.param[4]},
                       {u"ordine 99-101"_s, xdTratto(ordine, 99, 3)},
                       {u"ordine 434-437"_s, xdTratto(ordine, 434, 4)},
                       {u"altezza"_s, qint64(misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s))}},
                      etichetta);

        QString errore;
        const auto elenco = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                          r.value(u"KQ02_COD_PROG"_s), &errore);
        if (!elenco) {
            e.errore = u"Lettura dei difetti non riuscita (%1): %2"_s.arg(etichetta, errore);
            return e;
        }
        for (const Riga &dif : *elenco) {
            if (xdDifettoEscluso(dif))
                continue;
            const QString dimensione = NullInTesto(dif.value(u"KQ03_DIMENSIONE"_s));
            // The allowance is in hundredths here but in tenths in the piece record: 1.5 is 0150
            // in this record and 00015 in that one. Only the size "+" is translated, to "C"; other
            // sizes keep their stored letter and case.
            file.aggiungi(xdPlumeriDifetto(),
                          {{u"numero pezza"_s, numero.valore},
                           {u"abbuono"_s, xdScalato(NullInValuta(dif.value(u"KQ03_BONIFICO"_s)), 100)},
                           {u"da metri"_s, xdScalato(NullInValuta(dif.value(u"KQ03_DA_METRI"_s)), 10)},
                           {u"codice difetto"_s, NullInTesto(dif.value(u"KQ03_DIFETTO_KQ08"_s))},
                           {u"dimensione"_s, dimensione == u"+"_s ? u"C"_s : dimensione}},
                          etichetta);
        }
    }
    out.concludi(e);
    // The form closes by itself only when there is no anomaly left for the user to read.
    e.chiudiModulo = e.anomalie.isEmpty();
    return e;
}

// ---- Orbeno ------------------------------------------------------------------

namespace {

const records::Formato &xdOrbenoPezza()
{
    // A record of 308 characters. The fixed code has 8 characters and is filled with blanks to the
    // 20 of its field, so the next field starts where the table says. The same code is repeated
    // near the end under a name with a trailing blank, which keeps the two fields distinct.
    static const records::Formato f{u"Pezze in bolla"_s,
                           {
                               records::campoTestoFisso(u"numero bolla"_s, 1, 20),
                               records::campoEsatto(u"data bolla"_s, 21, 8),
                               records::campoCostante(u"codice fisso"_s, 29, u"IT760540"_s.leftJustified(20)),
                               records::campoTestoFisso(u"articolo"_s, 49, 20),
                               records::campoTestoFisso(u"colore"_s, 69, 20),
                               records::campoTestoFisso(u"bagno"_s, 89, 3),
                               records::campoTestoFisso(u"numero pezza cliente"_s, 92, 20),
                               xdMetri(u"altezza totale"_s, 112, 9),
                               xdMetri(u"altezza"_s, 121, 9),
                               xdMetri(u"metri lordi"_s, 130, 9),
                               xdMetri(u"metri netti"_s, 139, 9),
                               records::campoValuta(u"peso lordo"_s, 148, 9),
                               records::campoValuta(u"peso netto"_s, 157, 9),
                               xdBianchi(166, 20),
                               xdMetri(u"totale difetti"_s, 186, 9),
                               xdMetri(u"difetti per 100 metri"_s, 195, 9),
                               xdMetri(u"abbuono"_s, 204, 9),
                               xdBianchi(213, 56),
                               records::campoCostante(u"codice fisso "_s, 269, u"IT760540"_s.leftJustified(20)),
                               records::campoTestoFisso(u"packing list"_s, 289, 20),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdOrbenoControllo()
{
    // A record of 257 characters, closed by a "*" in the last column. Article, allowance and gross
    // metres appear twice; a trailing blank in the second name gives each its own key.
    static const records::Formato f{u"Difetti delle pezze"_s,
                           {
                               records::campoEsatto(u"data controllo"_s, 1, 10),
                               records::campoZeri(u"progressivo"_s, 11, 5),
                               records::campoTestoFisso(u"fornitore"_s, 16, 100),
                               records::campoTestoFisso(u"articolo"_s, 116, 30),
                               records::campoTestoFisso(u"articolo "_s, 146, 11),
                               records::campoTestoFisso(u"colore"_s, 157, 8),
                               records::campoTestoFisso(u"bagno"_s, 165, 5),
                               records::campoTestoFisso(u"numero pezza"_s, 170, 15, false),
                               xdMetri(u"metri lordi"_s, 185, 8),
                               xdMetri(u"altezza"_s, 193, 8),
                               xdMetri(u"difetti P M G"_s, 201, 8),
                               xdMetri(u"difetti S"_s, 209, 8),
                               records::campoCostante(u"zeri 217"_s, 217, u"00000000"_s),
                               xdMetri(u"abbuono"_s, 225, 8),
                               xdMetri(u"abbuono "_s, 233, 8),
                               xdMetri(u"metri lordi "_s, 241, 8),
                               xdMetri(u"metri dichiarati"_s, 249, 8),
                               records::campoCostante(u"fine"_s, 257, u"*"_s),
                           },
                           std::nullopt};
    return f;
}

} // namespace

// Adds one record per piece to each of the two files, in the same order. Single defects are not
// read: the counts come from the piece's own columns, so they are only as current as those
// columns.
EsitoEsportazione esportaOrbeno(const DatiEsportazione &d, const QString &connessione)
{
    EsitoEsportazione e;
    const auto pezze = xdPezze(d, connessione, e);
    if (!pezze)
        return e;
    const QStringList percorsi = xdPercorsi(d, {{0, u"C:\\Pezzeinbolla.txt"_s}, {1, u"C:\\DifettiPezze.txt"_s}});
    XdRaccolta out;
    records::FileRecord &pezzeFile = out.apri(percorsi[0], records::FineRiga::CrLf);
    records::FileRecord &controlli = out.apri(percorsi[1], records::FineRiga::CrLf);

    // Runs through the whole note and is not reset for each piece. It is raised before use, so the
    // first control record carries 00001.
    qint64 progressivo = 0;
    for (const Riga &r : *pezze) {
        const QString etichetta = xdEtichetta(r);
        auto numero = [&](const char *colonna) { return NullInValuta(r.value(QString::fromLatin1(colonna))); };
        const DbValue lordiV = r.value(u"KQ02_MT_LORDI"_s);
        const DbValue bonificoV = r.value(u"KQ02_BONIFICO"_s);
        const Amount lordi = NullInValuta(lordiV);
        // Net metres, as the customer reads them: the size of the difference;
        // a piece without an allowance nets its gross length, and one never
        // measured has none (metriNettiDellaPezza).
        const Amount netti = metriNettiDellaPezza(r).abs();
        const Amount pmg = numero("KQ02_NUMDIFP") + numero("KQ02_NUMDIFM") + numero("KQ02_NUMDIFG");
        // The first file receives this total, the second the two parts separately, so the two
        // files agree as long as both are taken from the same columns.
        const Amount totale = pmg + numero("KQ02_NUMDIFS");
        // Defects per 100 metres; a piece without metres has no rate to give.
        qint64 tasso = 0;
        // A piece without defects keeps the rate 0 and needs no division, so missing metres do no
        // harm there. With defects but no gross metres the division has no result and the piece is
        // refused. For 7 defects on 56 m the rate is 700 / 56 = 12.5, written as 12 because ties
        // go to the even number.
        if (!totale.isZero()) {
            const std::optional<Amount> t = (Amount(100) * totale).dividedBy(lordi);
            if (t)
                tasso = xdIntero(*t);
            else
                out.rifiuti.append(etichetta + u": difetti per 100 metri non calcolabili senza metri lordi"_s);
        }
        // The allowance is in thousandths while the metres next to it are in hundredths: 1.5
        // becomes 1500, and 52.3 m becomes 5230. Both values are computed once and used in both
        // files.
        const qint64 abbuono = xdScalato(NullInValuta(bonificoV), 1000);
        const qint64 metriLordi = xdScalato(lordi, 100);
        // Widths are multiplied by 1000 in this file and by 100 in the control file, so 150 is
        // written as 000150000 here and 00015000 there. The two weights are passed as unrounded
        // amounts, to fields built for amounts, and not as whole numbers.
        pezzeFile.aggiungi(xdOrbenoPezza(),
                           {{u"numero bolla"_s, d.campi[2].isEmpty() ? QString::number(d.bolla) : d.campi[2]},
                            {u"data bolla"_s, xdData(r.value(u"KQ04_DATA_B"_s), u"yyyyMMdd"_s)},
                            {u"articolo"_s, NullInTesto(r.value(u"KQ01_ARTICOLO"_s))},
                            {u"colore"_s, NullInTesto(r.value(u"KQ01_COLORE"_s))},
                            {u"bagno"_s, NullInTesto(r.value(u"KQ02_BAGNO"_s))},
                            {u"numero pezza cliente"_s, NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s))},
                            {u"altezza totale"_s, qint64(misuraDellaPezza(r, u"KQ02_alttotril"_s)) * 1000},
                            {u"altezza"_s, qint64(misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s)) * 1000},
                            {u"metri lordi"_s, metriLordi},
                            {u"metri netti"_s, xdScalato(netti, 100)},
                            {u"peso lordo"_s, numero("KQ02_PESO_LORDO") * Amount(1000)},
                            {u"peso netto"_s, numero("KQ02_PESO_NETTO") * Amount(1000)},
                            {u"totale difetti"_s, xdIntero(totale)},
                            {u"difetti per 100 metri"_s, tasso},
                            {u"abbuono"_s, abbuono},
                            {u"packing list"_s, NullInTesto(r.value(u"KQ04_NUMERO"_s))}},
                           etichetta);
        ++progressivo;
        controlli.aggiungi(xdOrbenoControllo(),
                           {{u"data controllo"_s, xdData(r.value(u"KQ02_DATA_LAV"_s), u"dd/MM/yyyy"_s)},
                            {u"progressivo"_s, progressivo},
                            {u"fornitore"_s, NullInTesto(r.value(u"KQ01_FORNITORE"_s))},
                            {u"articolo"_s, NullInTesto(r.value(u"KQ01_ARTICOLO"_s))},
                            {u"articolo "_s, NullInTesto(r.value(u"KQ01_ARTICOLO"_s))},
                            {u"colore"_s, NullInTesto(r.value(u"KQ01_COLORE"_s))},
                            {u"bagno"_s, NullInTesto(r.value(u"KQ02_BAGNO"_s))},
                            {u"numero pezza"_s, NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s))},
                            {u"metri lordi"_s, metriLordi},
                            {u"altezza"_s, qint64(misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s)) * 100},
                            {u"difetti P M G"_s, xdIntero(pmg)},
                            {u"difetti S"_s, xdIntero(numero("KQ02_NUMDIFS"))},
                            {u"abbuono"_s, abbuono},
                            {u"abbuono "_s, abbuono},
                            {u"metri lordi "_s, metriLordi},
                            {u"metri dichiarati"_s, xdScalato(numero("KQ02_MT_DICHIAR"), 100)}},
                           etichetta);
    }
    out.concludi(e);
    return e;
}

// ---- Talima ------------------------------------------------------------------

namespace {

const records::Formato &xdTalimaPezza()
{
    // A record of 198 characters. The ranges in the "cliente" names are positions in the
    // customer's stored record and do not follow the order of the columns here: characters 206 to
    // 225 are written at 23, ahead of 18 to 33 at 43.
    static const records::Formato f{u"Pezze"_s,
                           {
                               records::campoEsatto(u"cliente 12-17"_s, 1, 6),
                               records::campoZeri(u"numero bolla"_s, 7, 6),
                               records::campoEsatto(u"data bolla"_s, 13, 10),
                               records::campoEsatto(u"cliente 206-225"_s, 23, 20),
                               records::campoEsatto(u"cliente 18-33"_s, 43, 16),
                               records::campoEsatto(u"numero pezza cliente"_s, 59, 13),
                               records::campoEsatto(u"cliente 226-229"_s, 72, 4),
                               xdBianchi(76, 7),
                               records::campoEsatto(u"cliente 34-65"_s, 83, 32),
                               xdMetri(u"metri lordi"_s, 115, 7),
                               xdMetri(u"abbuono"_s, 122, 7),
                               xdMetri(u"altezza totale"_s, 129, 3),
                               xdMetri(u"metri scarto"_s, 132, 7),
                               records::campoCostante(u"zero 139"_s, 139, u"0"_s),
                               xdMetri(u"altezza"_s, 140, 3),
                               records::campoZeri(u"scelta"_s, 143, 1),
                               records::campoCostante(u"zeri 144"_s, 144, u"000000000"_s),
                               records::campoEsatto(u"cliente 184-205"_s, 153, 22),
                               records::campoZeri(u"bagno"_s, 175, 3),
                               records::campoCostante(u"campo libero"_s, 178, u"campolibero"_s),
                               records::campoZeri(u"peso netto"_s, 189, 5),
                               records::campoZeri(u"peso al metro"_s, 194, 5),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdTalimaDifetto()
{
    // A record of 77 characters. Metres and allowance are text fields of 10 characters and not
    // zero-padded numbers, because their decimal comma is written out; xdMetriTalima supplies
    // exactly that width.
    static const records::Formato f{u"Difetti"_s,
                           {
                               records::campoEsatto(u"numero pezza cliente"_s, 1, 13),
                               records::campoTestoFisso(u"codice difetto"_s, 14, 3),
                               records::campoTestoFisso(u"descrizione"_s, 17, 30),
                               records::campoTestoFisso(u"dimensione"_s, 47, 1),
                               records::campoEsatto(u"da metri"_s, 48, 10),
                               records::campoEsatto(u"a metri"_s, 58, 10),
                               records::campoEsatto(u"abbuono"_s, 68, 10),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xdTalimaNota()
{
    // A record of 57 characters with 40 for the comment. The line number is the constant "01", as
    // a piece gives at most one note.
    static const records::Formato f{u"Note"_s,
                           {
                               records::campoCostante(u"tipo record"_s, 1, u"N "_s),
                               records::campoEsatto(u"numero pezza cliente"_s, 3, 13),
                               records::campoCostante(u"riga nota"_s, 16, u"01"_s),
                               records::campoTestoFisso(u"commento"_s, 18, 40),
                           },
                           std::nullopt};
    return f;
}

// Metres as "0000012,34": hundredths, half to even, 7 whole digits, a comma
// and 2 decimals, whatever the regional settings. nullopt when it does not
// fit.
std::optional<QString> xdMetriTalima(Amount metri)
{
    // The customer's figures carry no sign: a value below 0 goes as its size.
    const qint64 centesimi = std::abs(xdScalato(metri, 100));
    // The limit is tested after the rounding. 9999999.995 m rounds up to 1000000000 hundredths and
    // is turned down, where a test on the unrounded metres could let ten digits through and push
    // the comma out of place.
    if (centesimi > 999999999)
        return std::nullopt;
    const QString t = QString::number(centesimi).rightJustified(9, u'0');
    return t.left(7) + u',' + t.right(2);
}

} // namespace

EsitoEsportazione esportaTalima(const DatiEsportazione &d, const QString &connessione)
{
    EsitoEsportazione e;
    // The files are named after the typed delivery-note number.
    const QString numeroBolla = xdNumeroBolla(d);
    // The typed number becomes part of three file paths below, so it has to be accepted as a name
    // before anything else is done with it. The reason for a refusal goes straight into e.errore.
    if (!nomeSicuro(numeroBolla, &e.errore))
        return e;
    // Its digits alone: the pieces are the note's of the leading digits, and
    // a figure such as "123e1" would put another note's number (1230) into
    // every piece record.
    static const QRegularExpression cifre(u"^[0-9]+$"_s);
    // The pattern runs before the parser because the parser accepts more than digits. Leading
    // zeros are dropped in the records but stay in the file names: "00123" is written as 000123 in
    // the piece record, and the files start with wj00123. The record field has 6 digits, so a
    // longer number does not fit.
    const std::optional<qint64> bollaNumero =
        cifre.match(numeroBolla).hasMatch() ? xdInteroDiTesto(numeroBolla) : std::nullopt;
    if (!bollaNumero) {
        e.errore = u"Il numero della bolla \"%1\" non è un numero."_s.arg(numeroBolla);
        return e;
    }
    const auto pezze = xdPezze(d, connessione, e);
    if (!pezze)
        return e;
    XdRaccolta out;
    const QString radice = cartellaExport() + u"wj"_s + numeroBolla;
    records::FileRecord &pezzeFile = out.apri(radice + u"p.txt"_s, records::FineRiga::CrLf);
    records::FileRecord &difetti = out.apri(radice + u"d.txt"_s, records::FineRiga::CrLf);
    records::FileRecord &note = out.apri(radice + u"n.txt"_s, records::FineRiga::CrLf);

    for (const Riga &r : *pezze) {
        const QString etichetta = xdEtichetta(r);
        // This layout does not write the absolute number; it is computed only to warn about pieces
        // that lack one. The warning leaves the files to be written and keeps the form open.
        if (!numeroAssoluto(r, d.progPlumeri).valido)
            e.anomalie.append(senzaNumeroAssoluto(r));
        const QString cliente = xdRecordOrdine(r, out.rifiuti).value_or(QString());
        const QString numeroCliente =
            (u"000000000000000"_s + NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s))).right(13);
        const qint64 lordi = xdScalato(NullInValuta(r.value(u"KQ02_MT_LORDI"_s)), 100);
        // The customer's piece number, filled with zeros to 13 characters ("4521" becomes
        // 0000000004521), is repeated in the defect and note records and links the three files. A
        // piece of grade 9 reports its whole gross length as scrap as well; other grades report 0.
        // Metres and net weight are in hundredths, the weight per metre is a whole number.
        pezzeFile.aggiungi(
            xdTalimaPezza(),
            {{u"cliente 12-17"_s, xdTratto(cliente, 12, 6)},
             {u"numero bolla"_s, *bollaNumero},
             {u"data bolla"_s, xdData(r.value(u"KQ04_DATA_B"_s), u"dd/MM/yyyy"_s)},
             {u"cliente 206-225"_s, xdTratto(cliente, 206, 20)},
             {u"cliente 18-33"_s, xdTratto(cliente, 18, 16)},
             {u"numero pezza cliente"_s, numeroCliente},
             {u"cliente 226-229"_s, xdTratto(cliente, 226, 4)},
             {u"cliente 34-65"_s, xdTratto(cliente, 34, 32)},
             {u"metri lordi"_s, lordi},
             {u"abbuono"_s, xdScalato(NullInValuta(r.value(u"KQ02_BONIFICO"_s)), 100)},
             {u"altezza totale"_s, qint64(misuraDellaPezza(r, u"KQ02_alttotril"_s))},
             {u"metri scarto"_s, NullInTesto(r.value(u"KQ02_SCELTA"_s)) == u"9"_s ? lordi : qint64(0)},
             {u"altezza"_s, qint64(misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s))},
             {u"scelta"_s, xdIntero(NullInValuta(r.value(u"KQ02_SCELTA"_s)))},
             {u"cliente 184-205"_s, xdTratto(cliente, 184, 22)},
             {u"bagno"_s, qint64(NullInIntero(r.value(u"KQ02_BAGNO"_s)))},
             {u"peso netto"_s, xdScalato(NullInValuta(r.value(u"KQ02_PESO_NETTO"_s)), 100)},
             {u"peso al metro"_s, xdIntero(NullInValuta(r.value(u"KQ02_PESOMTL"_s)))}},
            etichetta);

        QString errore;
        const auto elenco = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                          r.value(u"KQ02_COD_PROG"_s), &errore);
        if (!elenco) {
            e.errore = u"Lettura dei difetti non riuscita (%1): %2"_s.arg(etichetta, errore);
            return e;
        }
        for (const Riga &dif : *elenco) {
            if (xdDifettoEscluso(dif))
                continue;
            const QString dimensione = NullInTesto(dif.value(u"KQ03_DIMENSIONE"_s));
            // The record shows only the last three characters of the defect code, but the
            // description is looked up with the full code and its group, because the shortened
            // code may not identify the row.
            records::Valori v{{u"numero pezza cliente"_s, numeroCliente},
                     {u"codice difetto"_s, NullInTesto(dif.value(u"KQ03_DIFETTO_KQ08"_s)).right(3)},
                     {u"descrizione"_s,
                      descrizioneDifetto(connessione, dif.value(u"KQ03_GRPDIF"_s), dif.value(u"KQ03_DIFETTO_KQ08"_s))},
                     {u"dimensione"_s, dimensione == u"+"_s ? u"C"_s : dimensione}};
            // The allowance goes through the same text format as the two positions, so one loop
            // serves the three columns and a refusal can name the field concerned.
            for (const auto &[campo, colonna] : {std::pair{u"da metri"_s, u"KQ03_DA_METRI"_s},
                                                 std::pair{u"a metri"_s, u"KQ03_A_METRI"_s},
                                                 std::pair{u"abbuono"_s, u"KQ03_BONIFICO"_s}}) {
                const Amount m = NullInValuta(dif.value(colonna));
                const std::optional<QString> testo = xdMetriTalima(m);
                if (!testo)
                    out.rifiuti.append(etichetta + u": Record Difetti, campo %1: %2 non sta in 7 cifre e 2 decimali"_s
                                                       .arg(campo, regional::numberText(m)));
                // When the figure does not fit, ten blanks keep the record at its full width. They
                // are never saved, since the refusal just added stops the run in concludi.
                v.insert(campo, testo.value_or(QString(10, u' ')));
            }
            difetti.aggiungi(xdTalimaDifetto(), v, etichetta);
        }

        const QString commento = NullInTesto(r.value(u"KQ02_COMMENTO"_s));
        if (!commento.isEmpty())
            note.aggiungi(xdTalimaNota(), {{u"numero pezza cliente"_s, numeroCliente}, {u"commento"_s, commento}},
                          etichetta);
    }
    out.concludi(e);
    // Looks at the anomalies alone, which here are the pieces without an absolute number; the form
    // stays open so that the user can read them.
    e.chiudiModulo = e.anomalie.isEmpty();
    return e;
}

} // namespace tz::esportazione
