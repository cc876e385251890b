/*
 * Fills an installation with demonstration reservations: a workbook in the given folder, rows in
 * KQ23_PRENOTAZIONI and a plan for the current month. The three steps run in that order, and the
 * first failure ends the run with its message in `errore`. Before writing, each step looks for
 * what is already there and leaves it alone. The rows are committed before the month is loaded, so
 * a failure in the planning leaves the workbook and the rows in place.
 */
#include "demoprenotazioni.h"

#include "pianifica.h"

#include "platform/amount.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include "platform/filewrite.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <xlsxwriter.h>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Returns false in every case, so a caller can store the message and leave in one statement; a
// null `errore` just drops the text.
bool demoPrenFallito(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
    return false;
}

// The customer's workbook, made at `provvisorio`.
bool demoPrenLibro(const QString &provvisorio)
{
    // Not through ScritturaFile: libxlsxwriter writes only under a name; the
    // scratch file of scriviDaProvvisorio, which the house writer copies.
    lxw_workbook *wb = workbook_new(QFile::encodeName(provvisorio).constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Foglio1");
    lxw_format *data = workbook_add_format(wb);
    // A spreadsheet keeps a date as a serial number: without this format the arrival column would
    // show that number.
    format_set_num_format(data, "dd/mm/yyyy");
    static const char *const colonne[] = {"ARTICOLO", "DISEGNO", "VARIANTE", "METRI_DICHIARATI",
                                          "DATA_PREVISTA_ARRIVO", "DISPOSIZIONE_CLIENTE", "COMPOSIZIONE",
                                          "ALTEZZA_TOTALE", "ALTEZZA_UTILE", "PESO_MTL", "PESO_MTQ", "CLIENTE"};
    // The 12 is the length of `colonne`, and the position of each heading is the column index used
    // for the row cells below; a column added or moved must change in both places.
    for (int c = 0; c < 12; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), colonne[c], nullptr);
    struct Riga {
        const char *articolo, *disegno, *variante;
        double metri; // < 0: the cell holds a text
        int giorni;   // expected arrival, days from today
        const char *ordine;
    };
    static const Riga righe[] = {
        {"RASO 120", "D100", "AVORIO", 1500, 10, "ORD-501"},
        {"TWILL 80", "D200", "BLU", 800, 20, "ORD-502"},
        {"TWILL 80", "D200", "BLU", 800, 25, "ORD-502"}, // the duplicate: the later delivery stays
        {"POPELINE", "P1", "BIANCO", 2500.5, 30, "ORD-503"},
        {"POPELINE", "P2", "ROSSO", -1, 35, "ORD-504"},   // metres that are no number
    };
    const QDate oggi = QDate::currentDate();
    // The 5 must follow the length of `righe`. Sheet row 0 holds the headings, so entry 0 goes to
    // row 1 and entry 4 to row 5.
    for (int r = 0; r < 5; ++r) {
        const Riga &x = righe[r];
        const lxw_row_t riga = lxw_row_t(r + 1);
        worksheet_write_string(ws, riga, 0, x.articolo, nullptr);
        worksheet_write_string(ws, riga, 1, x.disegno, nullptr);
        worksheet_write_string(ws, riga, 2, x.variante, nullptr);
        if (x.metri < 0)
            worksheet_write_string(ws, riga, 3, "circa mille", nullptr);
        else
            worksheet_write_number(ws, riga, 3, x.metri, nullptr);
        // Counting in days carries over month ends: 10 days from 25 January give 4 February.
        const QDate d = oggi.addDays(x.giorni);
        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(ws, riga, 4, &dt, data);
        worksheet_write_string(ws, riga, 5, x.ordine, nullptr);
        worksheet_write_string(ws, riga, 6, "100% CO", nullptr);
        // Heights and weights go in as text cells, unlike the metres, so a reader of this workbook
        // has to convert them.
        worksheet_write_string(ws, riga, 7, "150", nullptr);
        worksheet_write_string(ws, riga, 8, "145", nullptr);
        worksheet_write_string(ws, riga, 9, "180", nullptr);
        worksheet_write_string(ws, riga, 10, "120", nullptr);
        worksheet_write_string(ws, riga, 11, "Confezioni Rossi", nullptr);
    }
    worksheet_set_column(ws, 0, 11, 16, nullptr);
    // The file is written only here, and `wb` is freed by the call, so nothing may use it
    // afterwards. The results of the single cell writes are not looked at; this one decides.
    return workbook_close(wb) == LXW_NO_ERROR;
}

bool demoPrenCartella(const QString &cartella, QString *errore)
{
    const QString finale = QDir(cartella).absoluteFilePath(u"prenotazioni.xlsx"_s);
    // A workbook already there is kept whatever it holds, so its arrival dates stay relative to
    // the day it was made.
    if (QFile::exists(finale))
        return true;
    QString perche;
    if (!scriviDaProvvisorio(finale, demoPrenLibro, &perche))
        return demoPrenFallito(errore, u"prenotazioni.xlsx non scritto in "_s + cartella + u": "_s + perche);
    return true;
}

} // namespace

bool preparaPrenotazioniDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    if (!demoPrenCartella(cartella, errore))
        return false;
    {
        // The inner block ends the transaction's life before the planning below works on the same
        // connection.
        Transaction tx(connessione);
        const std::optional<DbValue> n = tx.scalar(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI"_s);
        if (!n)
            return demoPrenFallito(errore, tx.lastError());
        // A single row of any origin is enough to skip all four inserts, so demonstration rows are
        // not mixed into a table in use.
        if (n->isNull() || n->integer() == 0) {
            const QDate oggi = QDate::currentDate();
            struct Pren {
                const char *articolo, *disegno, *variante, *fornitore;
                int metri, arrivo, consegna, campione;
            };
            // `arrivo` and `consegna` are days from today: with -5 and 7 the first row gets a
            // KQ23_DATAPREN five days back and a KQ23_DATACPREV a week ahead.
            static const Pren prenotazioni[] = {
                {"RASO120", "D100", "AVORIO", "Tessitura Alpina", 1200, -5, 7, 1},
                {"TWILL80", "D200", "BLU", "Tessitura Alpina", 650, -2, 14, 2},
                {"POPELINE", "P1", "BIANCO", "Filati del Lario", 3000, 0, 21, 3},
                {"RASO120", "D101", "NERO", "Filati del Lario", 0, -30, -10, 4}, // used up: not listed
            };
            for (const Pren &p : prenotazioni) {
                const RecordResult r = RecordWriter(u"KQ23_PRENOTAZIONI"_s)
                                           .insert(tx, {{u"KQ23_CLIENTE"_s, u"1001"_s},
                                                        {u"KQ23_ARTICOLO"_s, QString::fromLatin1(p.articolo)},
                                                        {u"KQ23_DISEGNO"_s, QString::fromLatin1(p.disegno)},
                                                        {u"KQ23_VARIANTE"_s, QString::fromLatin1(p.variante)},
                                                        {u"KQ23_FORNITORE"_s, QString::fromLatin1(p.fornitore)},
                                                        {u"KQ23_MTPREN"_s, Amount(p.metri)},
                                                        {u"KQ23_DATAPREN"_s, oggi.addDays(p.arrivo)},
                                                        {u"KQ23_DATACPREV"_s, oggi.addDays(p.consegna)},
                                                        {u"KQ23_CAMPIONE"_s, Amount(p.campione)},
                                                        {u"KQ23_COMPOSIZIONE"_s, u"100% CO"_s}});
                // Leaving here skips the commit, so the rows inserted before the failed one are
                // not committed either.
                if (!r.ok)
                    return demoPrenFallito(errore, r.error);
            }
        }
        if (!tx.commit())
            return demoPrenFallito(errore, tx.lastError());
    }
    // The current month planned, unless someone planned it already.
    const QDate oggi = QDate::currentDate();
    PianificaMese mese(oggi.year(), oggi.month());
    QString e;
    if (!mese.carica(connessione, &e))
        return demoPrenFallito(errore, e);
    // The states tested are those just loaded by carica(), so it has to come first. One cell in
    // Produzione is enough to leave the whole month as it stands.
    for (int c = 0; c < PianificaMese::kCelle; ++c)
        if (mese.stato(c) == PianificaMese::Stato::Produzione)
            return true;
    mese.proponi();
    if (!mese.salva(connessione, &e))
        return demoPrenFallito(errore, e);
    return true;
}

} // namespace tz
