/*
 * Fills a demo folder and database with one laboratory order whose tests stand at different
 * stages. The steps depend on their order: the ini folders, a check that ends the run when the
 * order is already there, a number from nuovaDispoLabo, the rows, and last the PDF, whose name
 * needs both folder and number. nuovaDispoLabo commits on its own; the order's data, catalogue
 * rows and tests then share a second transaction, and the new order is deleted again if that one
 * fails. The PDF is put together in memory as plain bytes, without a PDF library.
 */
#include "demolabo.h"

#include "lab/laboratorio/dispolabo.h"
#include "lab/laboratorio/provelabo.h"

#include "core/convert.h"
#include "core/settings.h"
#include "pieces/demopezze.h"
#include "platform/amount.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"

#include <QDir>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// A one-page PDF saying which test it is the result of.
QByteArray demoLaboPdf(const QString &numero)
{
    // The text stands between parentheses unescaped, so numero must hold no parenthesis or
    // backslash; nuovaDispoLabo gives seven digits.
    const QByteArray testo = "BT /F1 18 Tf 72 720 Td (Laboratorio - disposizione " + numero.toLatin1() +
                             ", prova 1: PILLING) Tj ET";
    // An object's number is its place in this list plus one, and the "2 0 R" style references rely
    // on it, so inserting or reordering entries means renumbering them. /Length counts the bytes
    // of testo alone, not the line breaks around it.
    QList<QByteArray> oggetti = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(testo.size()) + " >>\nstream\n" + testo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // Byte offset of each object, taken before it is appended; the first is 9, the length of the
    // header line.
    QList<qsizetype> posizioni;
    for (int i = 0; i < oggetti.size(); ++i) {
        posizioni << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + oggetti[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the objects, six here, because entry 0 heads the list of free
    // ones.
    pdf += "xref\n0 " + QByteArray::number(oggetti.size() + 1) + "\n0000000000 65535 f \n";
    // Entries have a fixed width of 20 bytes: ten digits of offset and ten more characters,
    // counting the blank before the line break. Offset 9 becomes 0000000009.
    for (const qsizetype p : posizioni)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(oggetti.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool demoLaboScrivi(const QString &percorso, const QByteArray &dati)
{
    return scriviFile(percorso, dati);
}

} // namespace

bool preparaLaboratorioDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    const QDir d(cartella);
    const QString ini = d.absoluteFilePath(u"zerirad.ini"_s);
    for (const auto &[chiave, sotto] : {std::pair{u"Path"_s, u"lab"_s}, std::pair{u"PathPDF"_s, u"lab/pdf"_s}}) {
        // A folder already set is kept, and this runs before the database check, so a blanked
        // setting is filled in on later runs too.
        if (!LeggiIni(ini, u"Test"_s, chiave).trimmed().isEmpty())
            continue;
        // The closing slash is needed: fileRisultato joins folder and number with nothing between
        // them.
        if (!QDir().mkpath(d.absoluteFilePath(sotto)) ||
            !ScriviIni(ini, u"Test"_s, chiave, QDir(d.absoluteFilePath(sotto)).absolutePath() + u'/'))
            return fallito(u"cannot prepare the laboratory folder %1"_s.arg(d.absoluteFilePath(sotto)));
    }
    const QString visita = pieces::dispoDemoPezze(71);
    {
        Query q(connessione);
        if (!q.exec(u"SELECT COUNT(*) FROM KQ33_DISPOLABO WHERE KQ33_DISPOVISITA = ?"_s, {DbValue(visita)}))
            return fallito(q.lastError());
        if (q.next() && NullInLong(q.value(0)) > 0)
            return true; // made on an earlier run
    }
    const QDate oggi = QDate::currentDate();
    QString e;
    // With limit 0 the year's numbers are not split between two companies: the first of 2025 would
    // be 2500001. The order is already committed when this returns.
    const std::optional<QString> numero = nuovaDispoLabo(connessione, oggi, DittaLabo::Unica, 0, &e);
    if (!numero)
        return fallito(e);

    Transaction tx(connessione);
    // The order takes the inspection work order's fabric.
    std::optional<Query> s = tx.select(u"SELECT KQ01_CLIENTE, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
                                       "KQ01_COMPOSIZ FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {DbValue(visita)});
    // Filled in the order of the SELECT's columns and used in that order by the UPDATE, so
    // KQ01_COLORE lands in KQ33_VARIANTE. Without a matching row the texts stay empty and the
    // order is still made.
    QString c[6];
    if (s && s->next())
        for (int i = 0; i < 6; ++i)
            c[i] = NullInTesto(s->value(i));
    // KQ33_DISPOVISITA is what the count above looks for, so it is this write that stops a later
    // run.
    tx.exec(u"UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = ?, KQ33_PEZZAVISITA = ?, KQ33_CLIENTE = ?, "
            "KQ33_CLIENTEN = ?, KQ33_ARTICOLO = ?, KQ33_DISEGNO = ?, KQ33_VARIANTE = ?, KQ33_COMPOSIZIONE = ? "
            "WHERE KQ33_COD_NUMERO = ?"_s,
            {DbValue(visita), DbValue(u"1"_s), DbValue(c[0]), DbValue(c[1]), DbValue(c[2]), DbValue(c[3]),
             DbValue(c[4]), DbValue(c[5]), DbValue(*numero)});
    // The general catalogue rows the tests name, where the catalogue lacks them.
    // "KIT SUDORE" brings its two perspiration tests along when chosen.
    const struct {
        const char16_t *codice, *descrizione, *fornitore;
        int prezzo;
        const char16_t *kit = u"";
    } voci[] = {{u"PILLING", u"Resistenza al pilling", u"", 40},
                {u"SOL ACQUA", u"Solidità del colore all'acqua", u"", 35},
                {u"FORMALDEIDE", u"Contenuto di formaldeide", u"Laboratorio Esterno Srl", 55},
                {u"SOL SUDORE ACIDO", u"Solidità al sudore acido", u"", 30},
                {u"SOL SUDORE ALCAL", u"Solidità al sudore alcalino", u"", 30},
                {u"KIT SUDORE", u"Solidità al sudore, acido e alcalino", u"", 50,
                 u"SOL SUDORE ACIDO;SOL SUDORE ALCAL;"}};
    for (const auto &v : voci) {
        const std::optional<DbValue> n = tx.scalar(
            u"SELECT COUNT(*) FROM KQ14_LAVORAZIONI WHERE KQ14_GRPLAV = 'G' AND KQ14_CODLAV = ?"_s,
            {DbValue(QString::fromUtf16(v.codice))});
        // A code already in the catalogue keeps its own description, supplier and price.
        if (n && NullInLong(*n) == 0)
            tx.exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, "
                    "KQ14_FORNITORE, KQ14_PREZZO, KQ14_KIT) VALUES ('G', '', ?, ?, ?, ?, ?)"_s,
                    {DbValue(QString::fromUtf16(v.codice)), DbValue(QString::fromUtf16(v.descrizione)),
                     DbValue(QString::fromUtf16(v.fornitore)), DbValue(Amount(v.prezzo)),
                     DbValue(QString::fromUtf16(v.kit))});
    }
    const struct {
        int prog;
        const char16_t *test, *stato, *operatore, *inizio, *fine;
        int prezzo;
        // A negative value stores a null date, for a test not begun; 2 dates PILLING two days
        // before today.
        int giorni; // days ago
    } prove[] = {{1, u"PILLING", StatoVerificata, u"ROSSI", u"08:30", u"11:15", 40, 2},
                 {2, u"SOL ACQUA", StatoDaEseguire, u"", u"", u"", 35, -1},
                 {3, u"FORMALDEIDE", StatoDaVerificare, u"", u"", u"", 55, -1}};
    for (const auto &p : prove)
        tx.exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO, KQ34_PREZZO, "
                "KQ34_OPERATORE, KQ34_DATAINIZIO, KQ34_ORAINIZIO, KQ34_ORAFINE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {DbValue(*numero), DbValue(p.prog), DbValue(QString::fromUtf16(p.test)),
                 DbValue(QString::fromUtf16(p.stato)), DbValue(Amount(p.prezzo)),
                 DbValue(QString::fromUtf16(p.operatore)), p.giorni < 0 ? DbValue() : DbValue(oggi.addDays(-p.giorni)),
                 DbValue(QString::fromUtf16(p.inizio)), DbValue(QString::fromUtf16(p.fine))});
    // The single exec results are not looked at; the commit decides for them. A failed read of the
    // inspection order also ends here, while one that finds no row does not.
    if (!s || !tx.commit()) {
        const QString motivo = tx.lastError();
        // The number was committed separately, so the order row has to be removed by a transaction
        // of its own, or an empty order would remain.
        Transaction via(connessione);
        via.exec(u"DELETE FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = ?"_s, {DbValue(*numero)});
        via.commit();
        return fallito(motivo);
    }
    // The finished test's result file.
    const std::optional<QString> pdf =
        fileRisultato(LeggiIni(ini, u"Test"_s, u"PathPDF"_s), *numero, u"1"_s);
    // The name comes from the same function the test area uses, so "Stampa" finds the file: order
    // 2500001, test 1 gives 250000100001.pdf.
    if (!pdf || !demoLaboScrivi(*pdf, demoLaboPdf(*numero)))
        return fallito(u"cannot write the test's result file"_s);
    return true;
}

} // namespace tz::lab
