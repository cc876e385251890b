/*
 * Makes a demo database ready for an export run, settings first and rows after. The settings steps
 * run at each call, then a look-up of the note's head decides whether the rows are still to be
 * made. The sample goes through the ordinary import, and the work order numbers it returns drive
 * everything that follows. One transaction then holds the head, the packing lists, the pieces and
 * the defects. Keys pass downwards: a list's id goes into its pieces, and a piece's work order,
 * progressive and global number go into its defects.
 */
#include "exchange/export/demoesportazione.h"

#include "core/convert.h"
#include "core/settings.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"
#include "exchange/plexport/filepl.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "shipping/packinglist/packinglist.h"

#include <QDate>
#include <QDir>

namespace tz::esportazione {

using namespace Qt::StringLiterals;

namespace {

// One row; the columns no registered area declares are left out, as the
// rest of the demo does.
void demoEspInserisci(Transaction &tx, const QString &tabella, const RecordValues &riga, int64_t *id = nullptr)
{
    // Failures are handed to the transaction instead of being returned, so the callers go on
    // without a check and the outcome is read once, at the commit.
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t) {
        tx.fail(tabella + u": table not declared"_s);
        return;
    }
    RecordValues dichiarate;
    for (const auto &colonna : riga)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    const RecordResult r = RecordWriter(tabella).insert(tx, dichiarate);
    if (!r.ok)
        tx.fail(r.error);
    // An insert that yields no id gives 0. With an undeclared table the caller's variable is left
    // untouched, so it has to be initialised.
    if (id)
        *id = r.id.value_or(0);
}

} // namespace

bool preparaEsportazioneDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    // Returns false itself, so that each failing step is a single return; a caller that wants no
    // message may pass a null `errore`.
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    // Taken once: the note's year, the import's year and the dates of all rows derive from the
    // same day, even if the run passes midnight.
    const QDate oggi = QDate::currentDate();
    const QString anno = QString::number(oggi.year());
    const QString numero = QString::number(BollaDemo);
    const QString tarno = findFileNoCase(cartella, u"TarnoZT.ini"_s);
    QDir().mkpath(cartella + u"/export"_s);
    // Only a blank setting is filled, so a folder already chosen stays. The path is made absolute
    // because cartellaExport() would place a relative one under the program's own export folder.
    if (LeggiIni(tarno, u"EXP"_s, u"PercPre"_s).trimmed().isEmpty()
        && !ScriviIni(tarno, u"EXP"_s, u"PercPre"_s, QDir(cartella).absoluteFilePath(u"export"_s) + u'/'))
        return fallito(u"cannot write [EXP] PercPre in "_s + tarno);
    if (QString e; !plexport::preparaEsportazioniPLDemo(cartella, &e))
        return fallito(e);
    {
        Query q(connessione);
        // The head is written in the same transaction as its pieces, so finding it means that the
        // whole note was committed. The year is part of the test: a note 50 of last year does not
        // count, and a new one is made for this year.
        if (!q.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = ? AND KQ16_ANNO = ?"_s,
                    {numero, anno}))
            return fallito(q.lastError());
        if (q.next() && NullInLong(q.value(0)) > 0)
            return true; // made on an earlier run
    }

    // The work orders, as the import form makes them from the sample.
    const QDir campioni(cartella + u"/import/ostrani"_s);
    // Sorted by name, so that with several samples in the folder the same one, the first, is taken
    // at each run.
    const QStringList file = campioni.entryList(QDir::Files, QDir::Name);
    if (file.isEmpty())
        return fallito(u"no Ostrani sample in "_s + campioni.path());
    QString e;
    const auto righe = records::caricaFile(campioni.filePath(file.first()), records::ProfiloCaricamento::Testo, &e);
    const std::optional<importazione::FormatoImportazione> formato = importazione::formatoPerNome(u"ostrani"_s);
    // Two failures share this exit: `e` holds a message only when the file could not be loaded, so
    // a missing layout gets its own text.
    if (!righe || !formato)
        return fallito(righe ? u"no Ostrani import layout"_s : e);
    importazione::DatiModulo dati;
    dati.cliente = u"1001"_s;
    dati.norma = u"STD"_s;
    // The import takes the year in two digits, 2031 as 31, while the note and the lists carry it
    // in full.
    dati.anno = oggi.year() % 100;
    dati.nomeCliente = u"Lanificio Demo S.p.A."_s;
    dati.file = campioni.filePath(file.first());
    const importazione::EsitoImportazione importate = importazione::importa(*formato, dati, *righe, connessione);
    if (!importate.ok)
        return fallito(importate.errore);

    // Each announced roll inspected as one piece, on a packing list of its
    // work order, all on the delivery note.
    Transaction tx(connessione);
    // Global numbers go on from the highest one present: after 1200 the first demo piece is 1201.
    const std::optional<DbValue> ultima = tx.scalar(u"SELECT MAX(KQ02_NUM_PEZZA) FROM KQ02_PEZZE"_s);
    int64_t globale = ultima ? NullInValuta(*ultima).toInteger() : 0;
    demoEspInserisci(tx, u"KQ16_BROGLIACCIO"_s,
                     {{u"KQ16_NUMERO"_s, numero},
                      {u"KQ16_ANNO"_s, anno},
                      {u"KQ16_DATA"_s, oggi},
                      {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s},
                      {u"KQ16_CLIENTE"_s, u"1001"_s}});
    for (const QString &dispo : importate.numeri) {
        // Numbered as the office numbers them, so the next list made after
        // them follows on.
        QString errNumero;
        // Asked for through the open transaction, after the previous pass has inserted its list,
        // so that the lists of one run are numbered one after the other.
        const std::optional<QString> numeroLista = prossimoNumeroPL(tx, anno, &errNumero);
        if (!numeroLista)
            return fallito(u"demo packing list number: "_s + errNumero);
        // Filled by the insert below and written into each piece; the export joins pieces to their
        // list, and so to the note, by this id.
        int64_t pl = 0;
        demoEspInserisci(tx, u"KQ04_PACKINGLIST"_s,
                         {{u"KQ04_STATO"_s, u"A"_s},
                          {u"KQ04_NUMERO"_s, *numeroLista},
                          {u"KQ04_ANNO"_s, anno},
                          {u"KQ04_DATA"_s, oggi.addDays(-1)},
                          {u"KQ04_DESTINATAR"_s, u"1001"_s},
                          {u"KQ04_N_BOLLA"_s, numero},
                          {u"KQ04_ANNO_B"_s, anno},
                          {u"KQ04_DATA_B"_s, oggi},
                          {u"KQ04_COLLI"_s, Amount(1)}},
                         &pl);
        // The order matters: it gives each roll its progressive, and from that follow its metres,
        // its grade and the place of its defects.
        std::optional<Query> rotoli = tx.select(
            u"SELECT KQ21_NUMPEZCLI_KQ02, KQ21_METRI FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ? "
            "ORDER BY KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s,
            {dispo});
        if (!rotoli)
            break;
        // Read to the end first, so that no insert falls between two reads of the selection.
        QList<std::pair<QString, Amount>> annunciati;
        while (rotoli->next())
            annunciati.append({NullInTesto(rotoli->value(0)).trimmed(), NullInValuta(rotoli->value(1))});
        int prog = 0;
        // `prog` starts again at 1 for each work order while `globale` runs on: with two orders of
        // three rolls and no earlier pieces, the second order has progressives 1 to 3 and global
        // numbers 4 to 6.
        for (const auto &[rotolo, metri] : annunciati) {
            ++prog;
            ++globale;
            // A little less than announced; the second piece a grade lower.
            const Amount lordi = metri.isZero() ? Amount(100 + prog) : metri - Amount(prog);
            // For a second roll announced at 80 metres the gross is 78, and the net an export
            // computes is 77.5; announced without metres it would be 102 gross. The 0.5 allowance
            // is the sum of the two active defects' 0.25.
            demoEspInserisci(tx, u"KQ02_PEZZE"_s,
                             {{u"KQ02_STATO"_s, u"A"_s},
                              {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                              {u"KQ02_COD_PROG"_s, Amount(prog)},
                              {u"KQ02_NUM_PEZZA"_s, Amount(static_cast<long long>(globale))},
                              {u"KQ02_MT_LORDI"_s, lordi},
                              {u"KQ02_BONIFICO"_s, *Amount::fromDecimalString(u"0.5"_s)},
                              {u"KQ02_SCELTA"_s, Amount(prog == 2 ? 2 : 1)},
                              {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"31.4"_s)},
                              {u"KQ02_ALTEZZA_P"_s, u"150"_s},
                              {u"KQ02_DATA_LAV"_s, QDateTime(oggi.addDays(-2), QTime(9 + prog, 0))},
                              {u"KQ02_OPERATORE_KQ06"_s, u"OP1"_s},
                              {u"KQ02_MACCHINA"_s, u"TAVOLO1"_s},
                              {u"KQ02_NUMPEZCLI"_s, rotolo},
                              {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(pl))}});
            // Two active defects and one the inspector hid.
            const struct {
                // The second defect covers a stretch that moves with the piece, metres 32 to 36
                // for progressive 2; the others stand at one metre. The exports select state A, so
                // the N row shows that a hidden defect stays out.
                const char *stato, *codice, *dimensione;
                int da, a;
            } difetti[] = {{"A", "MAC", "M", 12, 12}, {"A", "BAR", "G", 30 + prog, 34 + prog}, {"N", "NOD", "P", 5, 5}};
            // Each defect carries both keys of its piece, since the layouts may look defects up by
            // work order and progressive (difettiAttivi) or by global number in KQ03_CODUNI
            // (difettiAttiviDelNumero).
            for (const auto &d : difetti)
                demoEspInserisci(tx, u"KQ03_DIFETTI"_s,
                                 {{u"KQ03_STATO"_s, QString::fromLatin1(d.stato)},
                                  {u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ03_COD_PROG"_s, Amount(prog)},
                                  {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(d.codice)},
                                  {u"KQ03_GRPDIF"_s, u"A"_s},
                                  {u"KQ03_DA_METRI"_s, Amount(d.da)},
                                  {u"KQ03_A_METRI"_s, Amount(d.a)},
                                  {u"KQ03_CODUNI"_s, Amount(static_cast<long long>(globale))},
                                  {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(d.dimensione)},
                                  {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(u"0.25"_s)}});
        }
    }
    // Errors noted by the inserts above come out here, as the message of the whole note.
    if (!tx.commit())
        return fallito(u"demo delivery note: "_s + tx.lastError());
    return true;
}

} // namespace tz::esportazione
