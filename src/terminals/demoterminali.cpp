/*
 * Fills a demo folder and its databases with what the terminals need to be tried out: the
 * handhelds' piece file, a second site's database, packing lists for the kiosk, sounds, an RFID
 * reader script, clock-in settings and a closed work order with open origin pieces.
 * preparaTerminaliDemo runs the steps in order and stops at the first failure, with the reason in
 * `errore`. Each step looks for its own result before writing, so a repeated run keeps existing
 * settings and files and adds only what is absent. Piece numbers all derive from kDtPrimaPezza,
 * which ties the script's tags to the kiosk's lists.
 */
#include "terminals/demoterminali.h"

#include "core/convert.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/filewrite.h"
#include "platform/db/database.h"
#include "terminals/mobile/pezzepalmare.h"
#include "terminals/suoni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace tz::terminals {

using namespace Qt::StringLiterals;

namespace {

// Pieces of the kiosk's packing lists carry eight-digit numbers, as tags
// hold them: the RFID reader's stand-in reads these.
constexpr qint64 kDtPrimaPezza = 20000001;

// The result is always false, so a caller can store the reason and give up in a single return
// statement; `errore` may be null.
bool dtFallito(QString *errore, const QString &m)
{
    if (errore)
        *errore = m;
    return false;
}

// One packing list together with the single work order its pieces belong to. The pointers refer to
// string literals; `operatore` is read only when `stato` is 1 or more, and `ordine` also names the
// lot of the pieces.
struct DtLista {
    const char *numero;
    int stato;
    const char *operatore; // who took it, state 1
    int ordine;            // work order number in the year
    const char *articolo, *colore, *destinazione, *corriere;
    int pezze;
};

// Work orders, pieces and packing lists sent to packing on one database;
// nothing when its first list is there already. `pezza` is the next piece
// number, advanced.
bool dtListeChiosco(const QString &conn, const QList<DtLista> &liste, qint64 &pezza, QString *errore)
{
    const QDate oggi = QDate::currentDate();
    const QString yy = QString::number(oggi.year() % 100).rightJustified(2, u'0');
    // The first list stands for the whole set, so `liste` must not be empty. The sets are written
    // in one transaction, which is why finding the first is enough to skip the rest.
    const auto gia = RitornoChecked(u"SELECT COUNT(*) AS Ritorno FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ? "
                                    "AND KQ04_ANNO = ?"_s,
                                    {QString::fromLatin1(liste.first().numero), oggi.year()}, conn);
    // An empty result means the read failed, which is not the same as a count of zero: going on
    // would risk writing the lists twice.
    if (!gia)
        return dtFallito(errore, u"lettura delle packing list in "_s + conn + u" non riuscita"_s);
    if (NullInLong(*gia) > 0) {
        // The number still moves on when nothing is written, by the same 100 that separate the
        // main site's range from the second site's.
        pezza += 100;
        return true;
    }
    Transaction tx(conn);
    QString perche;
    // Keeps only the first failure in `perche`, since later ones may just follow from it. The
    // result is the new record's id, 0 when the insert reports none, and nullopt when it failed.
    const auto scrivi = [&](const QString &tabella, const RecordValues &v) -> std::optional<qint64> {
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        if (!r.ok && perche.isEmpty())
            perche = r.error;
        return r.ok ? std::optional<qint64>(r.id.value_or(0)) : std::nullopt;
    };
    for (const DtLista &l : liste) {
        // Two digits of the year and five of the order: in 2025 order 801 becomes 2500801. The
        // pieces below carry the same text, which is what joins them to the order.
        const QString dispo = yy + QString::number(l.ordine).rightJustified(5, u'0');
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ01_DATA"_s, oggi.addDays(-5)},
                                  {u"KQ01_CLIENTE"_s, u"1005"_s},
                                  {u"KQ01_CODDES"_s, QString::fromUtf8(l.destinazione)},
                                  {u"KQ01_ARTICOLO"_s, QString::fromUtf8(l.articolo)},
                                  {u"KQ01_COLORE"_s, QString::fromUtf8(l.colore)},
                                  {u"KQ01_MT_CARICO"_s, Amount(60 * l.pezze)}});
        RecordValues v{{u"KQ04_STATO"_s, u"A"_s},
                       {u"KQ04_NUMERO"_s, QString::fromLatin1(l.numero)},
                       {u"KQ04_ANNO"_s, oggi.year()},
                       {u"KQ04_DATA"_s, oggi},
                       {u"KQ04_DESTINATAR"_s, u"1005"_s},
                       {u"KQ04_N_BOLLA"_s, u"0"_s},
                       {u"KQ04_COLLI"_s, Amount(l.pezze)},
                       {u"KQ04_CORRIEREIMB"_s, QString::fromUtf8(l.corriere)},
                       {u"KQ04_CESSIONARI"_s, u"P"_s},
                       {u"KQ04_STATOM"_s, l.stato}};
        // A list already taken also needs who took it and when; one still waiting gets neither
        // field.
        if (l.stato >= 1)
            v << std::pair{u"KQ04_S1OP"_s, DbValue(QString::fromLatin1(l.operatore))}
              << std::pair{u"KQ04_S1DATA"_s, DbValue(QDateTime(oggi, QTime(7, 30)))};
        // The list goes in before its pieces because they refer to it by record id, not by the
        // number printed on it. Without an id there is nothing to attach them to, so the loop
        // ends.
        const std::optional<qint64> id = scrivi(u"KQ04_PACKINGLIST"_s, v);
        if (!id)
            break;
        // `pezza` runs on across the lists: with 4 and 3 pieces, list 801 gets 20000001 to
        // 20000004 and list 802 gets 20000005 to 20000007. The first piece is thus TZ0001 with 53
        // metres. The counter `i` is also the minute of the processing time, so a list must stay
        // below 60 pieces.
        for (int i = 1; i <= l.pezze; ++i, ++pezza)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_STATO"_s, u"A"_s},
                                     {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                     {u"KQ02_COD_PROG"_s, Amount(i)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount((long long)pezza)},
                                     {u"KQ02_NUMPEZCLI"_s, u"TZ%1"_s.arg(pezza % 10000, 4, 10, QLatin1Char('0'))},
                                     {u"KQ02_MT_LORDI"_s, Amount(50 + 3 * i)},
                                     {u"KQ02_SCELTA"_s, Amount(1)},
                                     {u"KQ02_BAGNO"_s, u"B%1"_s.arg(l.ordine)},
                                     {u"KQ02_DATA_LAV"_s, QDateTime(oggi.addDays(-1), QTime(9, i))},
                                     {u"KQ02_OPERATORE_KQ06"_s, u"OP1"_s},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, Amount((long long)*id)}});
    }
    // A failed insert does not stop the loop at once; it is caught here, before the commit, so a
    // set with a missing row is never committed.
    if (!perche.isEmpty() || !tx.commit())
        return dtFallito(errore, u"packing list del chiosco in "_s + conn + u": "_s +
                                     (perche.isEmpty() ? tx.lastError() : perche));
    return true;
}

// The second site's database, with the tables of the main one, named in
// [DataBase] ConnessioneBis.
bool dtSecondaBase(const QString &cartella, QString *bis, QString *errore)
{
    // The file is opened by its absolute path, whatever the current folder, while the setting
    // below names it by file name alone.
    const QString tarno = QDir(cartella).filePath(u"TarnoZT.ini"_s);
    const QString file = QDir(cartella).absoluteFilePath(u"tarnozt-bis.db"_s);
    *bis = u"Driver=QSQLITE;Database="_s + file;
    if (!QFile::exists(file) && !Database::createIfMissing(*bis))
        return dtFallito(errore, Database::lastOpenError());
    // This runs for an existing file too, so the tables are checked at every start and not just
    // when the database is created.
    QStringList errori;
    if (!SchemaRegistry::instance().ensure(*bis, {}, &errori))
        return dtFallito(errore, errori.join(u'\n'));
    // A connection already named there is kept; the caller receives the demo file's connection in
    // either case.
    if (LeggiIni(tarno, u"DataBase"_s, u"ConnessioneBis"_s).trimmed().isEmpty()
        && !ScriviIni(tarno, u"DataBase"_s, u"ConnessioneBis"_s, u"Driver=QSQLITE;Database=tarnozt-bis.db"_s))
        return dtFallito(errore, u"impossibile scrivere [DataBase] ConnessioneBis in "_s + tarno);
    return true;
}

// The reader program's stand-in: each run leaves the next of three tags in
// the result file (two pieces of the kiosk's lists, then a tag of no piece).
bool dtLettoreRfid(const QString &cartella, QString *errore)
{
    const QDir d(cartella);
    const QString script = d.absoluteFilePath(u"lettore-rfid.sh"_s);
    const QString tarno = d.filePath(u"TarnoZT.ini"_s);
    // A script already in the folder is left as it is, including any changes made to it by hand.
    if (!QFile::exists(script)) {
        // The run counter lives in a hidden file beside the script, and its remainder by 3 picks
        // the tag: runs 0 and 1 give pieces 20000001 and 20000002, both on list 801, run 2 the
        // unknown one, and run 3 starts again. The final mv puts the result in place in one step,
        // so a program waiting for the file does not meet a half-written one.
        const QByteArray testo =
            "#!/bin/sh\n"
            "# Stand-in for the RFID reader program: writes the next of three tags\n"
            "# into the result file ($1), through a temporary file.\n"
            "out=${1:-RFID-LETTURE.ini}\n"
            "conta=\"$(dirname \"$0\")/.lettore-rfid.n\"\n"
            "n=$(cat \"$conta\" 2>/dev/null || echo 0)\n"
            "case $((n % 3)) in\n"
            "  0) epc=E2801160600002" + QByteArray::number(kDtPrimaPezza) + "; usr=" +
            QByteArray::number(kDtPrimaPezza) + " ;;\n"
            "  1) epc=E2801160600002" + QByteArray::number(kDtPrimaPezza + 1) + "; usr=" +
            QByteArray::number(kDtPrimaPezza + 1) + " ;;\n"
            "  *) epc=E28011606000029999; usr=99999999 ;;\n"
            "esac\n"
            "echo $((n + 1)) > \"$conta\"\n"
            "printf '[RFID]\\r\\nEPC=%s\\r\\nUSR=%s\\r\\n' \"$epc\" \"$usr\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        if (!scriviFile(script, testo))
            return dtFallito(errore, u"impossibile scrivere "_s + script);
        // Adds the execute bits to the permissions the file already has. The setting below starts
        // the script through sh and does not depend on them; they serve a direct start.
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    // Named from the program folder, where the reader runs: a setting holds
    // 255 characters, which two full paths of a deep folder pass.
    if (LeggiIni(tarno, u"RFID"_s, u"Lettore"_s).trimmed().isEmpty()
        && !ScriviIni(tarno, u"RFID"_s, u"Lettore"_s, u"sh lettore-rfid.sh RFID-LETTURE.ini"_s))
        return dtFallito(errore, u"impossibile scrivere [RFID] Lettore in "_s + tarno);
    return true;
}

// The clock-in file of the clock terminal, and the demo operators' badge
// numbers its records carry.
bool dtPresenze(const QString &cartella, const QString &connessione, QString *errore)
{
    const QString ini = QDir(cartella).filePath(u"PresenzeZT.ini"_s);
    if (LeggiIni(ini, u"CTS"_s, u"percorso"_s).trimmed().isEmpty()
        && !ScriviIni(ini, u"CTS"_s, u"percorso"_s, QDir(cartella).absoluteFilePath(u"timbrature.txt"_s)))
        return dtFallito(errore, u"impossibile scrivere [CTS] percorso in "_s + ini);
    // Only an empty badge is filled, so numbers assigned by hand survive and a second run changes
    // nothing.
    Transaction tx(connessione);
    for (const auto &[op, badge] : {std::pair{"OP1", "101"}, std::pair{"OP2", "102"}})
        tx.exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = ? WHERE KQ06_OPERATORE_KQ02 = ? "
                "AND COALESCE(KQ06_BADGE, '') = ''"_s,
                {QString::fromLatin1(badge), QString::fromLatin1(op)});
    if (!tx.commit())
        return dtFallito(errore, tx.lastError());
    return true;
}

} // namespace

namespace {

// Writes the handhelds' piece file from pieces already in the database. The folder comes from
// [Varie] PercoPL, or is set to a default under the demo folder when that is empty.
bool dtFileLettore(const QString &cartella, const QString &connessione, QString *errore)
{
    const QString tarno = QDir(cartella).filePath(u"TarnoZT.ini"_s);
    QString lettore = LeggiIni(tarno, u"Varie"_s, u"PercoPL"_s).trimmed();
    // The trailing slash is part of the stored value: without it the file name would run into the
    // folder's last name.
    if (lettore.isEmpty()) {
        // The handhelds join the folder and the file name with nothing between them.
        lettore = QDir(cartella).filePath(u"lettore"_s) + u'/';
        if (!ScriviIni(tarno, u"Varie"_s, u"PercoPL"_s, lettore)) {
            if (errore)
                *errore = u"impossibile scrivere [Varie] PercoPL in "_s + tarno;
            return false;
        }
    }
    QDir dir(lettore);
    if (!dir.exists() && !QDir().mkpath(lettore)) {
        if (errore)
            *errore = u"impossibile creare la cartella "_s + lettore;
        return false;
    }
    // Any text file in the folder counts as a piece file already delivered, whatever its name, and
    // nothing is written over it or beside it.
    if (!dir.entryList({u"*.txt"_s}, QDir::Files).isEmpty())
        return true;
    Query q(connessione);
    // The six lowest piece numbers are taken. The LEFT JOIN keeps a piece whose work order is
    // missing; its customer is then null and goes through NullInTesto like the other fields.
    if (!q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ01_CLIENTE, KQ02_BAGNO FROM KQ02_PEZZE "
                "LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                "ORDER BY KQ02_NUM_PEZZA LIMIT 6"_s)) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    QStringList righe;
    while (q.next())
        righe << mobile::rigaPezza(NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                                   NullInTesto(q.value(3)));
    // The time is fixed at 8:00 of today, so the file's stamp does not depend on when the demo is
    // prepared.
    const mobile::EsitoFileLettore e =
        mobile::scriviFileLettore(lettore, righe, QDateTime(QDate::currentDate(), QTime(8, 0)));
    if (!e.ok && errore)
        *errore = e.errore;
    return e.ok;
}

// A closed work order of customer 1001 whose origin pieces are not all
// matched yet, for the open-origin-pieces monitor ([EXP] Ostrani of
// zerirad.ini names the customer).
bool dtOstrani(const QString &cartella, const QString &conn, QString *errore)
{
    const QString zerirad = QDir(cartella).filePath(u"zerirad.ini"_s);
    // A customer already set is kept. If it is not 1001, the order written below does not show up
    // in that customer's list.
    if (LeggiIni(zerirad, u"EXP"_s, u"Ostrani"_s).trimmed().isEmpty()
        && !ScriviIni(zerirad, u"EXP"_s, u"Ostrani"_s, u"1001"_s))
        return dtFallito(errore, u"impossibile scrivere [EXP] Ostrani in "_s + zerirad);
    const QDate oggi = QDate::currentDate();
    // Built like the kiosk's order numbers, 2500803 in 2025, and clear of 801 and 802, which share
    // this database.
    const QString dispo = QString::number(oggi.year() % 100).rightJustified(2, u'0') + u"00803"_s;
    const auto gia = RitornoChecked(u"SELECT COUNT(*) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                    {dispo}, conn);
    if (!gia)
        return dtFallito(errore, u"lettura delle disposizioni non riuscita"_s);
    if (NullInLong(*gia) > 0)
        return true;
    Transaction tx(conn);
    QString perche;
    const auto scrivi = [&](const QString &tabella, const RecordValues &v) {
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        if (!r.ok && perche.isEmpty())
            perche = r.error;
    };
    // State C and customer 1001 are what elencoOstrani selects on. With its inspection date given,
    // the order is also left alone by the repair that fills in missing dates.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                              {u"KQ01_DATA"_s, oggi.addDays(-4)},
                              {u"KQ01_D_VISITATA"_s, oggi.addDays(-1)},
                              {u"KQ01_CLIENTE"_s, u"1001"_s},
                              {u"KQ01_ARTICOLO"_s, u"TWILL 300"_s},
                              {u"KQ01_DISEGNO"_s, u"D12"_s},
                              {u"KQ01_COLORE"_s, u"BLU"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(300)}});
    // The monitor counts origin pieces whose KQ21_ZERIRAD is empty or 0. Of OS-801, OS-802 and
    // OS-803 the first carries a 1, so the order is listed with 2 pieces not assigned.
    for (int i = 1; i <= 3; ++i)
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, dispo},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, u"OS-80%1"_s.arg(i)},
                                        {u"KQ21_CODCLI"_s, u"1001"_s},
                                        {u"KQ21_METRI"_s, Amount(100)},
                                        // the first one found its piece already
                                        {u"KQ21_ZERIRAD"_s, i == 1 ? DbValue(u"1"_s) : DbValue()}});
    // The inspected piece answering to OS-801: the monitor shows 1 piece and 98 metres for the
    // order. Its number, 20000201, lies beyond both ranges used for the kiosk's lists.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_STATO"_s, u"A"_s},
                             {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount((long long)kDtPrimaPezza + 200)},
                             {u"KQ02_NUMPEZCLI"_s, u"OS-801"_s},
                             {u"KQ02_MT_LORDI"_s, Amount(98)}});
    if (!perche.isEmpty() || !tx.commit())
        return dtFallito(errore, u"disposizione chiusa per il controllo Ostrani: "_s +
                                     (perche.isEmpty() ? tx.lastError() : perche));
    return true;
}

// The handhelds' sounds, in SUONI of the demo folder, so that a read is
// heard as well as seen; a file already there (the mill's own) is kept.
bool dtSuoni(const QString &cartella, QString *errore)
{
    const QDir d(cartella);
    if (!d.mkpath(u"SUONI"_s))
        return dtFallito(errore, u"impossibile creare la cartella "_s + d.filePath(u"SUONI"_s));
    // Each sound is checked by itself, so a folder holding only some of them is completed without
    // touching those present.
    for (const QString &nome : {u"OK"_s, u"NO"_s, u"RILETTO"_s, u"ERRORE"_s}) {
        const QString f = d.filePath(u"SUONI/"_s + nome + u".wav"_s);
        QString e;
        if (!QFile::exists(f) && !scriviFile(f, wavToni(toniSuono(nome)), &e))
            return dtFallito(errore, e);
    }
    return true;
}

} // namespace

// `connessione` must lead to a database that already has its tables: only the second site's are
// created here. Steps done before a failure stay in place, and the next run picks up from there.
bool preparaTerminaliDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    if (!dtFileLettore(cartella, connessione, errore))
        return false;
    // Filled by dtSecondaBase, which has to come before the second site's lists: they need both
    // the connection and its tables.
    QString bis;
    if (!dtSecondaBase(cartella, &bis, errore))
        return false;
    // The main site's lists: one waiting, one being prepared by OP2; the
    // second site's: one waiting.
    qint64 pezza = kDtPrimaPezza;
    if (!dtListeChiosco(connessione,
                        {{"801", 0, "", 801, "GABARDINE 240", "NAVY", "Lanificio Nord", "BRT", 4},
                         {"802", 1, "OP2", 802, "FLANELLA 280", "GRIGIO", "Drapperia Toscana", "GLS", 3}},
                        pezza, errore))
        return false;
    // The second site starts at 20000101, well past the 7 numbers the main lists use, so a piece
    // number read by a terminal belongs to one site only.
    pezza = kDtPrimaPezza + 100;
    if (!dtListeChiosco(bis, {{"901", 0, "", 901, "POPELINE 120", "BIANCO", "Confezioni Bis", "SDA", 2}}, pezza,
                        errore))
        return false;
    Database::closeThreadConnections();
    // The && chain stops at the first step that fails, so `errore` keeps that step's reason and is
    // not overwritten by a later one.
    return dtSuoni(cartella, errore) && dtLettoreRfid(cartella, errore) && dtPresenze(cartella, connessione, errore)
           && dtOstrani(cartella, connessione, errore);
}

} // namespace tz::terminals
