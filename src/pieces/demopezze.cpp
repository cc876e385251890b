/*
 * Writes a small set of work orders, pieces, defects, serials and shipping rows into a demo
 * database, plus two kinds of files beside it. preparaPezzeDemo drives it all: printer map first,
 * then a check for an earlier run, then one transaction in which DemoScrittura builds the rows.
 * DemoScrittura holds the running piece number and the first error; once an error is set its row
 * methods do nothing, so the long sequence needs no test after each call. The exchange files lie
 * outside the transaction, so a failure deletes them separately.
 */
#include "demopezze.h"

#include "core/convert.h"
#include "core/frmgestionestampe.h"
#include "exchange/export/esportazione.h"
#include "pieces/scambiopezze.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "shipping/ddt/ddt.h"
#include "shipping/packinglist/packinglist.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

// The global numbers of the exchange pair's pieces: another site's, far
// from this one's.
constexpr int kDemoNumeroScambio = 500001;

// A defect's code, size and metre range, with `da` equal to `a` for a defect at one point. The
// pointers hold string literals, which outlive the copies kept in the pieces' lists.
struct DemoDifetto {
    const char *codice;
    const char *dimensione;
    int da, a;
    const char *stato = "A";
};

// One piece of a work order, as listed in the tables below. `matricola` comes last and has a
// default, so the lists that need no serial can stop at the defects.
struct DemoPezza {
    int prog;
    const char *sosp;   // "S" closed, "" open
    int scelta;
    int metri;
    QList<DemoDifetto> difetti;
    QString matricola = {};  // KQ02_NUMPEZCLI
};

// Row writer for a single transaction. It keeps a reference to the transaction, which must
// therefore outlive it, and remembers the first failure until the caller reads it with passo().
class DemoScrittura {
public:
    // `globale` is the highest piece number already in use: pezza raises it before using it, so 0
    // makes the first piece number 1.
    DemoScrittura(Transaction &tx, int64_t globale) : m_tx(tx), m_globale(globale) {}

    void riga(const QString &tabella, const RecordValues &valori)
    {
        // After a failure the later rows are skipped: they may depend on the one that is missing,
        // and the whole transaction is going to be dropped anyway.
        if (!m_passo.isEmpty())
            return;
        const RecordResult r = RecordWriter(tabella).insert(m_tx, valori);
        if (!r.ok)
            fallito(r.error);
    }

    // A row of `tabella` copied from the one `where` finds, `cambi` put in.
    void copia(const QString &tabella, const QString &where, const Params &params, const RecordValues &cambi)
    {
        if (!m_passo.isEmpty())
            return;
        // The table definition supplies the column list and types for the copy; a table unknown to
        // the schema, a failed select and a select without rows all end in the same message.
        const TableDef *t = SchemaRegistry::instance().table(tabella);
        std::optional<Query> q = m_tx.select(u"SELECT * FROM "_s + tabella + u" WHERE "_s + where, params);
        if (!t || !q || !q->next()) {
            fallito(tabella + u": riga di partenza non trovata"_s);
            return;
        }
        // The changed values go in first, then the source columns they do not name. Names are
        // compared without regard to case, so a column spelled differently in `cambi` is not added
        // a second time.
        RecordValues v = cambi;
        for (const ColumnDef &c : t->columns) {
            const int i = q->indexOf(c.name);
            bool cambiata = false;
            for (const auto &[nome, valore] : cambi)
                cambiata = cambiata || nome.compare(c.name, Qt::CaseInsensitive) == 0;
            // An identity column is left out so that the database numbers the copy itself; a
            // schema column absent from the result is left out too.
            if (i >= 0 && !cambiata && c.type != ColumnType::Identity)
                v.append({c.name, q->value(i)});
        }
        riga(tabella, v);
    }

    // A work order of customer 1001. The loaded metres follow from the piece count, 60 each, so 7
    // pieces give 420; the bath is B7 and the last two digits of the code, so an order ending in
    // 71 gets B771. pezza derives the same bath for the pieces, and the two must stay alike.
    void scheda(const QString &dispo, const QString &stato, const QString &norma, QDate data, const QString &articolo,
                const QString &colore, int pezze)
    {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                {u"KQ01_STATO"_s, stato},
                                {u"KQ01_DATA"_s, data},
                                {u"KQ01_CLIENTE"_s, u"1001"_s},
                                {u"KQ01_CODDES"_s, u"Lanificio Demo S.p.A."_s},
                                {u"KQ01_NORMA"_s, norma},
                                {u"KQ01_ARTICOLO"_s, articolo},
                                {u"KQ01_COLORE"_s, colore},
                                {u"KQ01_BAGNO"_s, u"B7"_s + dispo.right(2)},
                                {u"KQ01_ALTEZZA"_s, u"150"_s},
                                {u"KQ01_MT_CARICO"_s, Amount(60 * pezze)},
                                {u"KQ01_PEZZETOT"_s, Amount(pezze)}});
    }

    // The piece and its defects; its global number (the next one, or `numero`).
    int64_t pezza(const QString &dispo, const DemoPezza &p, QDate lavorata, const RecordValues &altro = {},
                  int64_t numero = 0)
    {
        // A given `numero` leaves the counter where it is, so the exchange pieces do not push the
        // numbers of the site's own pieces up to theirs.
        const int64_t n = numero ? numero : ++m_globale;
        // Time, weight and duration are derived from the piece so that rows differ yet repeat from
        // run to run. Piece 1 of 62 metres is worked at 9:15, weighs 18 (186 / 10 in whole
        // numbers) and takes 637; the modulo keeps the hour between 8 and 16 and the duration
        // below 900.
        RecordValues v = {{u"KQ02_STATO"_s, u"A"_s},
                          {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                          {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(static_cast<long long>(n))},
                          {u"KQ02_MT_LORDI"_s, Amount(p.metri)},
                          {u"KQ02_SCELTA"_s, Amount(p.scelta)},
                          {u"KQ02_BAGNO"_s, u"B7"_s + dispo.right(2)},
                          {u"KQ02_ALTEZZA_P"_s, u"148"_s},
                          {u"KQ02_GR_MTQ"_s, Amount(210)},
                          {u"KQ02_PESO_NETTO"_s, Amount(p.metri * 3 / 10)},
                          {u"KQ02_DATA_LAV"_s, QDateTime(lavorata, QTime(8 + p.prog % 9, 15))},
                          {u"KQ02_OPERATORE_KQ06"_s, u"OP1"_s},
                          {u"KQ02_MACCHINA"_s, u"TAVOLO1"_s},
                          {u"KQ02_TEMPO_LAV"_s, Amount(600 + 37 * p.prog % 300)},
                          {u"KQ02_N_DIFETTI"_s, Amount(static_cast<long long>(p.difetti.size()))},
                          {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}};
        // An open piece has an empty string here, and its row then leaves the column unset instead
        // of storing an empty text.
        if (*p.sosp)
            v.append({u"KQ02_SOSP"_s, QString::fromLatin1(p.sosp)});
        if (!p.matricola.isEmpty())
            v.append({u"KQ02_NUMPEZCLI"_s, p.matricola});
        // The caller's values come last so that they prevail over the defaults above, as SITO2
        // does over TAVOLO1 and a real packing list over 0.
        for (const auto &[colonna, valore] : altro)
            setRecordValue(v, colonna, valore);
        riga(u"KQ02_PEZZE"_s, v);
        // Every second defect of a piece found on the back: a piece of two
        // defects or more shows some on either side, whichever side the
        // workstation opens on ([Varie] Retro).
        for (qsizetype k = 0; k < p.difetti.size(); ++k) {
            const DemoDifetto &d = p.difetti[k];
            // A defect refers to its piece twice: by work order and progressive, and by the global
            // number `n` in KQ03_CODUNI, which must be the one just stored in KQ02_NUM_PEZZA.
            riga(u"KQ03_DIFETTI"_s, {{u"KQ03_STATO"_s, QString::fromLatin1(d.stato)},
                                     {u"KQ03_RETRO"_s, k % 2 ? DbValue(u"R"_s) : DbValue()},
                                     {u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                     {u"KQ03_COD_PROG"_s, Amount(p.prog)},
                                     {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(d.codice)},
                                     {u"KQ03_GRPDIF"_s, u"A"_s},
                                     {u"KQ03_DA_METRI"_s, Amount(d.da)},
                                     {u"KQ03_A_METRI"_s, Amount(d.a)},
                                     {u"KQ03_CODUNI"_s, Amount(static_cast<long long>(n))},
                                     {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(d.dimensione)},
                                     {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(u"0.25"_s)}});
        }
        return n;
    }

    // An origin serial of the customer's roll: the record as the customer
    // sends it, the supplier's piece at 106-115 and the declared length in
    // thousandths of a metre at 154-162.
    void matricola(const QString &dispo, const QString &seriale, int metri, bool presa, QDate oggi)
    {
        // Each padding step brings the text to the column before the next field: 105, then 115,
        // then 153. Serial VRD73-001 gives FVRD73-001 at 106, and 56 metres give 000056250 at 154.
        // The padding does not cut, so a serial longer than 105 characters would shift all that
        // follows.
        QString origine = seriale.leftJustified(105, u' ');
        origine += (u"F"_s + seriale.right(9)).leftJustified(10, u' ');
        origine = origine.leftJustified(153, u' ');
        origine += QString::number(metri * 1000 + 250).rightJustified(9, u'0');
        RecordValues v = {{u"KQ21_DISPNUM_KQ01"_s, dispo},
                          {u"KQ21_NUMPEZCLI_KQ02"_s, seriale},
                          {u"KQ21_ORIGINE"_s, origine},
                          {u"KQ21_CODCLI"_s, u"1001"_s},
                          {u"KQ21_METRI"_s, Amount(metri)}};
        // A serial already taken by a piece also carries the flag and the date; for a free one
        // both columns are left out of the insert.
        if (presa)
            v << std::pair{u"KQ21_ZERIRAD"_s, DbValue(u"0"_s)} << std::pair{u"KQ21_DATAI"_s, DbValue(oggi)};
        riga(u"KQ21_PEZZEORIGINE"_s, v);
    }

    // Public because preparaPezzeDemo also has steps of its own that can fail, such as numbering
    // and export. The first message is kept, since later failures are often mere consequences of
    // it.
    void fallito(const QString &passo)
    {
        if (m_passo.isEmpty())
            m_passo = passo;
        m_tx.fail(passo);
    }
    const QString &passo() const { return m_passo; }

private:
    Transaction &m_tx;
    int64_t m_globale;
    QString m_passo;
};

// The program folder pointed at the demo folder while the pair is written
// (the export folder is read from its TarnoZT.ini), the previous one back after.
class CartellaDemo {
public:
    // The old folder is saved before the new one is set, and the destructor puts it back on every
    // way out of the scope. Copying is barred because a second object would restore the folder too
    // early.
    explicit CartellaDemo(const QString &cartella) : m_prima(programFolder()) { setProgramFolder(cartella); }
    ~CartellaDemo() { setProgramFolder(m_prima); }
    CartellaDemo(const CartellaDemo &) = delete;
    CartellaDemo &operator=(const CartellaDemo &) = delete;

private:
    QString m_prima;
};

// The label keys of the demo norms' slots and of the PDF copy, each mapped
// to the PDF printers of Windows and of CUPS (the first installed serves).
bool stampantiDemo(const QString &cartella, QString *errore)
{
    // The path found here is also the one written to, so an existing map is recognised whatever
    // the case of its name, and is left untouched.
    const QString file = findFileNoCase(cartella, u"QzPrinters.ini"_s);
    if (QFile::exists(file))
        return true;
    // Three keys by two printers make six rows, the Windows printer before the CUPS one for each
    // key; the last field joins the two, as in Stamp001;PDF.
    QList<AbbinamentoStampa> righe;
    for (const QString &chiave : {u"Stamp001"_s, u"Stamp002"_s, u"Stamp099"_s})
        for (const QString &stampante : {u"Microsoft Print to PDF"_s, u"PDF"_s})
            righe.append({chiave, stampante, true, chiave + u';' + stampante});
    return ScriviMappaStampanti(righe, file, errore);
}

} // namespace

// Two digits of the current year and five of the number: 71 in 2025 gives 2500071. The year is
// read at each call, so the codes change with it.
QString dispoDemoPezze(int n)
{
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
    return yy + QString::number(n).rightJustified(5, u'0');
}

bool preparaPezzeDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    // Done before the check on the database, so a missing printer map is written again even when
    // the demo orders are already there.
    if (!stampantiDemo(cartella, errore))
        return false;
    {
        // The query lives in its own block so that it is closed before the transaction opens on
        // the same connection.
        Query q(connessione);
        if (!q.exec(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {dispoDemoPezze(71)}))
            return fallito(q.lastError());
        if (q.next() && NullInLong(q.value(0)) > 0)
            return true; // made on an earlier run
    }

    const QDate oggi = QDate::currentDate();
    // Early enough in last year that in January, when the invoicing demo's
    // invoices of the last months are of last year too, this order's
    // invoice (a number below theirs) comes before them.
    const QDate annoScorso(oggi.year() - 1, 6, 10);
    const QString anno = QString::number(annoScorso.year());
    const DemoDifetto mac{"MAC", "M", 12, 12}, bar{"BAR", "G", 30, 34}, nod{"NOD", "P", 5, 5, "N"},
        buc{"BUC", "P", 21, 21}, str{"STR", "G", 2, 9};
    // Stays in force until the function returns, because both cartellaExport and the export itself
    // depend on the program folder.
    CartellaDemo programma(cartella);
    // Declared outside the transaction's block: the files to remove and the error message are
    // needed after the transaction has ended.
    QStringList scritti;
    QString passo;
    {
        Transaction tx(connessione);
        // Numbering continues from the highest piece in the database, and an empty table starts it
        // from 0. Read inside the transaction, before any piece is added.
        const std::optional<DbValue> ultima = tx.scalar(u"SELECT MAX(KQ02_NUM_PEZZA) FROM KQ02_PEZZE"_s);
        DemoScrittura s(tx, ultima ? NullInValuta(*ultima).toInteger() : 0);

        // The two profiled norms, copies of STD (customer 1001 keeps its parameters).
        for (const auto &[codice, descrizione, profilo] :
             {std::tuple{u"VRD"_s, u"Norma matricole VRD"_s, u"VRD"_s},
              std::tuple{u"KEV"_s, u"Norma K&V"_s, u"K&V"_s}}) {
            s.copia(u"KQ11_NORME"_s, u"KQ11_Codice_KQ12 = ?"_s, {u"STD"_s},
                    {{u"KQ11_Codice_KQ12"_s, codice}, {u"KQ11_Descrizione"_s, descrizione}, {u"KQ11_PSP"_s, profilo}});
        }

        // Open and closed work orders: closed, open and scrap pieces.
        const QString aperta = dispoDemoPezze(71), chiusa = dispoDemoPezze(72);
        s.scheda(aperta, u"A"_s, u"STD"_s, oggi.addDays(-3), u"RASO 120"_s, u"BLU"_s, 7);
        // Seven entries, scrap piece included, to match the count given to scheda. Piece 6 has no
        // closing mark and is the open one.
        const DemoPezza pezzeAperta[] = {{1, "S", 1, 62, {mac, nod}},      {2, "S", 1, 58, {bar}},
                                         {3, "S", 2, 55, {mac, bar, buc}}, {4, "S", 3, 47, {str, bar, mac, buc}},
                                         {5, "S", 1, 60, {}},              {6, "", 1, 31, {buc}},
                                         {9001, "S", 9, 6, {str}}};
        for (const DemoPezza &p : pezzeAperta)
            s.pezza(aperta, p, oggi.addDays(-1));
        s.scheda(chiusa, u"C"_s, u"STD"_s, oggi.addDays(-6), u"TWILL 80"_s, u"NERO"_s, 4);
        const DemoPezza pezzeChiusa[] = {
            {1, "S", 1, 64, {nod}}, {2, "S", 2, 51, {mac, bar}}, {3, "S", 1, 59, {buc}}, {9001, "S", 9, 4, {str, mac}}};
        for (const DemoPezza &p : pezzeChiusa)
            s.pezza(chiusa, p, oggi.addDays(-4));

        // VRD: four serials, the first two taken by its pieces.
        const QString vrd = dispoDemoPezze(73);
        s.scheda(vrd, u"A"_s, u"VRD"_s, oggi.addDays(-2), u"POPELINE"_s, u"BIANCO"_s, 4);
        // The serial text is built here and again for the pieces, and the two must agree:
        // VRD73-001 and VRD73-002 are marked as taken and appear on pieces 1 and 2, while 003 and
        // 004 stay free.
        for (int k = 1; k <= 4; ++k)
            s.matricola(vrd, u"VRD73-%1"_s.arg(k, 3, 10, QLatin1Char('0')), 55 + k, k <= 2, oggi);
        for (int k = 1; k <= 2; ++k)
            s.pezza(vrd, {k, "S", 1, 54 + k, {mac}, u"VRD73-%1"_s.arg(k, 3, 10, QLatin1Char('0'))}, oggi.addDays(-1));

        // K&V: as many free serials as pieces, none linked yet.
        const QString kev = dispoDemoPezze(74);
        s.scheda(kev, u"A"_s, u"KEV"_s, oggi.addDays(-2), u"SATIN 90"_s, u"ROSSO"_s, 4);
        for (int k = 1; k <= 4; ++k)
            s.matricola(kev, u"KV74-%1"_s.arg(k, 3, 10, QLatin1Char('0')), 48 + k, false, oggi);
        // Pieces 1 and 3 get a defect and piece 3 the second grade. No serial is passed, so all
        // four remain to be linked.
        for (int k = 1; k <= 4; ++k)
            s.pezza(kev, {k, "S", k == 3 ? 2 : 1, 47 + k, k % 2 ? QList<DemoDifetto>{bar} : QList<DemoDifetto>{}},
                    oggi.addDays(-1));

        // Shipped last year on a delivery note, the first piece invoiced. The
        // note takes the year's next number: in January the invoicing demo's
        // notes of last month are notes of last year too.
        const QString spedita = dispoDemoPezze(75);
        // The dates follow the order of the work, counted from 10 June: pieces worked on the 15th,
        // packing list on the 19th, delivery note on the 20th, invoice on the 30th.
        s.scheda(spedita, u"S"_s, u"STD"_s, annoScorso, u"JERSEY 160"_s, u"NAVY"_s, 2);
        QString errNumero;
        const std::optional<QString> numeroBolla = prossimoNumeroBolla(tx, anno, &errNumero);
        if (!numeroBolla)
            s.fallito(u"numero della bolla: "_s + errNumero);
        // Without a number the failure is already recorded, so the empty text is never written:
        // riga skips the row.
        const QString bolla = numeroBolla.value_or(QString());
        s.riga(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, bolla},
                                       {u"KQ16_ANNO"_s, anno},
                                       {u"KQ16_DATA"_s, annoScorso.addDays(10)},
                                       {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s}});
        const std::optional<QString> numeroLista = prossimoNumeroPL(tx, anno, &errNumero);
        if (!numeroLista)
            s.fallito(u"numero del packing list: "_s + errNumero);
        int64_t lista = 0;
        // This insert does not go through riga, because the new row's id is needed for the pieces.
        // It must therefore test for earlier failures itself, also because numeroLista is
        // dereferenced below.
        if (s.passo().isEmpty()) {
            const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                       .insert(tx, {{u"KQ04_STATO"_s, u"A"_s},
                                                    {u"KQ04_NUMERO"_s, *numeroLista},
                                                    {u"KQ04_ANNO"_s, anno},
                                                    {u"KQ04_DATA"_s, annoScorso.addDays(9)},
                                                    {u"KQ04_DESTINATAR"_s, u"1001"_s},
                                                    {u"KQ04_DISPOSIZ"_s, spedita},
                                                    {u"KQ04_N_BOLLA"_s, bolla},
                                                    {u"KQ04_ANNO_B"_s, anno},
                                                    {u"KQ04_DATA_B"_s, annoScorso.addDays(10)},
                                                    {u"KQ04_COLLI"_s, Amount(2)}});
            if (!r.ok || !r.id)
                s.fallito(r.error);
            lista = r.id.value_or(0);
        }
        const Amount listaPezze(static_cast<long long>(lista));
        s.pezza(spedita, {1, "S", 1, 61, {mac}}, annoScorso.addDays(5),
                {{u"KQ02_NUM_PACKL_KQ04"_s, listaPezze},
                 {u"KQ02_FATNUM"_s, Amount(kDemoFatturaAnnoScorso)},
                 {u"KQ02_FATDAT"_s, annoScorso.addDays(20)}});
        s.pezza(spedita, {2, "S", 2, 57, {bar, buc}}, annoScorso.addDays(5), {{u"KQ02_NUM_PACKL_KQ04"_s, listaPezze}});

        // The exchange pair: another site's pieces, written out as the pair
        // and then taken away again, so that the pair imports whole.
        const QString scambio = dispoDemoPezze(76);
        s.scheda(scambio, u"A"_s, u"STD"_s, oggi.addDays(-1), u"FELPA 300"_s, u"GRIGIO"_s, 3);
        const DemoPezza pezzeScambio[] = {{1, "S", 1, 66, {mac, nod}}, {2, "S", 2, 52, {bar, str}}, {3, "S", 1, 63, {}}};
        QList<scambiopezze::PezzaElencata> elenco;
        for (const DemoPezza &p : pezzeScambio) {
            // Progressives 1 to 3 become global numbers 500001 to 500003.
            s.pezza(scambio, p, oggi.addDays(-1), {{u"KQ02_MACCHINA"_s, u"SITO2"_s}}, kDemoNumeroScambio + p.prog - 1);
            elenco.append({scambio, Amount(p.prog)});
        }
        // The export comes after the pieces are inserted and before they are deleted. They are not
        // committed yet, so it works through the same connection the transaction was opened on.
        if (s.passo().isEmpty()) {
            QDir().mkpath(esportazione::cartellaExport());
            const scambiopezze::Esito e = scambiopezze::esporta(connessione, scambio, elenco);
            if (!e.ok)
                s.fallito(u"coppia di scambio: "_s + e.messaggio);
            // Taken over even when the export fails, so that any file it reports is removed at the
            // end.
            scritti = e.file;
        }
        // Defects go before their pieces, and a failed first delete stops the second. The work
        // order itself stays, empty, ready to receive the import.
        if (s.passo().isEmpty()
            && !(tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {scambio})
                 && tx.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {scambio})))
            s.fallito(u"pezze della coppia di scambio: "_s + tx.lastError());

        // The message is copied out before the writer goes. With an error present there is no
        // commit, and leaving the block rolls back all the rows.
        passo = s.passo();
        if (passo.isEmpty() && !tx.commit())
            passo = tx.lastError();
    }
    // A failed commit arrives here as well. The rollback does not reach the disk, so the exchange
    // files are deleted one by one; otherwise they would remain for a work order that does not
    // exist.
    if (!passo.isEmpty()) {
        for (const QString &f : std::as_const(scritti))
            QFile::remove(f);
        return fallito(u"dati demo delle pezze: "_s + passo);
    }
    return true;
}

} // namespace tz::pieces
