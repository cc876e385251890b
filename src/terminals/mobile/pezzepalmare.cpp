#include "terminals/mobile/pezzepalmare.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "pieces/selezionepezze.h"
#include "shipping/ddt/ddt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/testodigitato.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/db/sqlnumeri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

QString rigaPezza(const QString &pezza, const QString &dispo, const QString &cliente, const QString &bagno)
{
    return CampoFisso(pezza, 10) + CampoFisso(dispo, 10) + CampoFisso(cliente, 5) + bagno;
}

qint64 numeroDaRiga(const QString &riga)
{
    return NullInValuta(DbValue(pezzaDaRiga(riga))).wholePart();
}

QString pezzaDaRiga(const QString &riga)
{
    return riga.left(10).trimmed();
}

QString dispoDaRiga(const QString &riga)
{
    return riga.mid(10, 10).trimmed();
}

PezzaLetta cercaPezza(const QString &connessione, qint64 numero, bool soloLibere)
{
    PezzaLetta p;
    // The piece's work order, whichever keeps the blank an importer leaves
    // after the code; but of one kept under both spellings (two work
    // orders) only the one the piece's code names: joined to both, the
    // piece would be two rows, a failed read.
    QString sql = u"SELECT KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ01_CLIENTE, KQ02_BAGNO, KQ02_PEZZE.* "
                  "FROM KQ02_PEZZE "
                  "LEFT JOIN KQ01_SCHEDE ON "_s
                  + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                  + u" WHERE KQ02_NUM_PEZZA = ?"_s;
    if (soloLibere)
        sql += u" AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 = 0)"_s;
    Query q(connessione);
    if (!q.exec(sql, {Amount((long long)numero)})) {
        p.errore = q.lastError();
        return p;
    }
    while (q.next()) {
        if (++p.righe == 1) {
            p.riga = rigaPezza(NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                               NullInTesto(q.value(3)));
            for (int i = 4; i < q.columnCount(); ++i)
                p.letta.campi.insert(q.columnName(i).toUpper(), q.value(i));
            p.letta.versione = versionePezza(p.letta.campi.value(colonnaVersionePezza()));
        }
    }
    // A row that cannot be read ends the walk as the last does: the rows
    // before it are not all there are, and one of several would pass for
    // the piece read.
    if (letturaInterrotta(q)) {
        p = PezzaLetta();
        p.errore = q.lastError();
    }
    return p;
}

namespace {

// The texts typed into a handheld's fields as the pieces keep them: an
// empty field is the empty text (no crate, no dye bath), never Null.
RecordValues testiDigitati(RecordValues valori)
{
    for (auto &[colonna, valore] : valori)
        if (valore.isText())
            valore = testoDigitato(valore.text());
    return valori;
}

} // namespace

EsitoModifica spostaCassa(const QString &connessione, const QString &da, const QString &a)
{
    EsitoModifica e;
    Transaction tx(connessione);
    // The crate as the label press finds it: a crate kept with blanks after
    // it, or in another case, is the same crate and its pieces move with it.
    const RecordResult r = RecordWriter(u"KQ02_PEZZE"_s)
                               .update(tx, testiDigitati({{u"KQ02_CASSA"_s, a.trimmed()}}),
                                       u"UPPER(RTRIM(KQ02_CASSA)) = UPPER(?)"_s, {da.trimmed()});
    if (!r.ok || !tx.commit()) {
        e.errore = r.ok ? tx.lastError() : r.error;
        return e;
    }
    e.ok = true;
    e.pezze = r.rowsAffected;
    return e;
}

namespace {

// The piece of a number as stored now (upper-case names); empty unless
// exactly one piece has the number.
QHash<QString, DbValue> pezzaDelNumero(Transaction &tx, const Amount &numero, bool *errore)
{
    QHash<QString, DbValue> riga;
    std::optional<Query> q = tx.select(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {numero});
    if (!q) {
        *errore = true;
        return riga;
    }
    int righe = 0;
    while (q->next())
        if (++righe == 1)
            for (int i = 0; i < q->columnCount(); ++i)
                riga.insert(q->columnName(i).toUpper(), q->value(i));
    if (letturaInterrotta(*q)) {
        *errore = true;
        return {};
    }
    return righe == 1 ? riga : QHash<QString, DbValue>();
}

// What another terminal changed of a piece since its read, by the columns
// the handheld shows and a read's row names.
QString cambiatoDallaLettura(QHash<QString, DbValue> letta, const QHash<QString, DbValue> &registrata)
{
    const QString dispo = u"KQ02_COD_NUMERO_KQ01"_s;
    const QString qui = testoComeSalvato(letta.value(dispo)), ora = testoComeSalvato(registrata.value(dispo));
    // A work order kept under both spellings is two: a piece moved to the
    // other one reads as the same code, and would pass for one whose
    // defects alone changed.
    QString gemella;
    if (qui != ora && qui.trimmed() == ora.trimmed()) {
        gemella = u"Dispo: qui \""_s + qui + u"\", registrato \""_s + ora + u"\" (l'altra grafia della dispo)"_s;
        letta.remove(dispo);
    }
    const QString testo = differenzePezza(letta, registrata,
                                          {{dispo, u"Dispo"_s},
                                           {u"KQ02_BAGNO"_s, u"Bagno"_s},
                                           {u"KQ02_CASSA"_s, u"Cassa"_s},
                                           {u"KQ02_NUM_PACKL_KQ04"_s, u"Packing list"_s}});
    if (gemella.isEmpty())
        return testo;
    // Nothing else shown changed: the text of a change of the defects alone.
    if (testo == differenzePezza({}, registrata))
        return u"L'altra postazione ha cambiato:\n"_s + gemella;
    return testo + u"\n"_s + gemella;
}

} // namespace

EsitoModifica assegnaAPezze(const QString &connessione, const QList<qint64> &numeri, const RecordValues &valori,
                            const QHash<qint64, LetturaPezza> &lette)
{
    EsitoModifica e;
    Transaction tx(connessione);
    const RecordWriter w(u"KQ02_PEZZE"_s);
    const RecordValues testi = testiDigitati(valori);
    // A number read twice is written twice: its second write finds the
    // count its first one moved, no other terminal's save.
    QList<qint64> scritte;
    for (qint64 n : numeri) {
        if (e.cambiate.contains(n))
            continue;
        const Amount numero((long long)n);
        // A number that several pieces share is no piece of the list.
        QString dove = u"KQ02_NUM_PEZZA = ? AND (SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?) = 1"_s;
        Params parametri{numero, numero};
        // The piece as it was read: compared and written in one statement,
        // so a save of another terminal in between is never overwritten.
        const bool confronta = lette.contains(n) && !scritte.contains(n);
        if (confronta) {
            dove += u" AND COALESCE("_s + colonnaVersionePezza() + u", 0) = ?"_s;
            parametri << DbValue(qlonglong(lette.value(n).versione));
        }
        const RecordResult r = w.update(tx, testi, dove, parametri);
        if (!r.ok) {
            e.errore = r.error;
            return e;
        }
        e.pezze += r.rowsAffected;
        if (r.rowsAffected > 0) {
            scritte << n;
            continue;
        }
        if (confronta) {
            bool errore = false;
            const QHash<QString, DbValue> registrata = pezzaDelNumero(tx, numero, &errore);
            if (errore) {
                e.errore = tx.lastError();
                e.pezze = 0;
                return e;
            }
            // Still one piece of that number: another terminal wrote it.
            if (!registrata.isEmpty()) {
                e.cambiate.insert(n, cambiatoDallaLettura(lette.value(n).campi, registrata));
                continue;
            }
        }
        // Read as one piece, it is none now.
        if (!e.saltate.contains(n))
            e.saltate << n;
    }
    if (!tx.commit()) {
        e.errore = tx.lastError();
        e.pezze = 0;
        return e;
    }
    e.ok = true;
    return e;
}

EsitoModifica assegnaADispo(const QString &connessione, const QString &dispo, const RecordValues &valori)
{
    EsitoModifica e;
    // No work order typed names no piece: not those kept without one.
    if (dispo.trimmed().isEmpty()) {
        e.ok = true;
        return e;
    }
    Transaction tx(connessione);
    // The work order as typed: a piece that carries it with the blank an
    // importer leaves after it, or in another case (the column compares
    // case-blind), is one of its pieces. But a work order kept under both
    // spellings is two work orders: the one typed is the one stored as
    // typed, and the other's pieces keep their crate and dye bath.
    const QString digitata = dispo.trimmed();
    const auto salvata = tx.scalar(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                                   "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
                                   codiceComeSalvato(digitata) << DbValue(digitata));
    if (!salvata) {
        e.errore = tx.lastError();
        return e;
    }
    const QString chiave = salvata->isText() ? salvata->text() : digitata;
    const RecordResult r =
        RecordWriter(u"KQ02_PEZZE"_s)
            .update(tx, testiDigitati(valori), condizionePezzeDellaDispo(), parametriPezzeDellaDispo(chiave));
    if (!r.ok || !tx.commit()) {
        e.errore = r.ok ? tx.lastError() : r.error;
        return e;
    }
    e.ok = true;
    e.pezze = r.rowsAffected;
    return e;
}

QByteArray rigaFileLettore(const QString &rigaPezza)
{
    const QString numero = (u"000000000"_s + rigaPezza.left(9).trimmed()).right(9);
    return (u"000000000;"_s + numero + u";00000000:000000;001\r\n"_s).toLatin1();
}

QString nomeFileLettore(const QDateTime &quando)
{
    return quando.toString(u"yyyy-MM-dd-HH-mm"_s) + u".txt"_s;
}

std::optional<QString> cartellaFileLettore(QString *errore)
{
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        if (errore)
            *errore = u"impossibile leggere "_s + QDir::toNativeSeparators(pathTarnoIni())
                      + u", che indica la cartella dei file del lettore"_s;
        return std::nullopt;
    }
    return tarno.value(u"Varie"_s, u"PercoPL"_s).trimmed();
}

EsitoFileLettore scriviFileLettore(const QString &cartella, const QStringList &righePezze, const QDateTime &quando)
{
    EsitoFileLettore e;
    // Every read as the handheld listed it: the importing list drops a
    // piece it already holds.
    QByteArray dati;
    for (const QString &r : righePezze)
        dati += rigaFileLettore(r);
    const QString base = (cartella.isEmpty() ? programFolder() + u'/' : cartella) + nomeFileLettore(quando);
    const QFileInfo info(base);
    // Written under a name of its own, then renamed to the first free name:
    // a rename never replaces an existing file, so two handhelds in the same
    // minute keep both their files.
    const QString temporaneo = info.absolutePath() + u"/."_s + info.completeBaseName() + u"-"_s
                               + QUuid::createUuid().toString(QUuid::Id128) + u".part"_s;
    if (!scriviFile(temporaneo, dati, &e.errore))
        return e;
    for (int i = 1; i < 1000; ++i) {
        const QString nome = i == 1 ? base
                                    : info.absolutePath() + u"/"_s + info.completeBaseName() + u"-"_s
                                          + QString::number(i) + u".txt"_s;
        if (QFile::exists(nome))
            continue;
        if (QFile::rename(temporaneo, nome)) {
            e.ok = true;
            e.percorso = nome;
            return e;
        }
        if (!QFile::exists(nome))
            break; // not a name taken meanwhile: the folder refuses it
    }
    QFile::remove(temporaneo);
    e.errore = u"Impossibile scrivere "_s + base;
    return e;
}

InfoPezza infoPezza(const QString &connessione, qint64 numero)
{
    InfoPezza p;
    Query q(connessione);
    if (!q.exec(u"SELECT * FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                "WHERE KQ02_NUM_PEZZA = ?"_s,
                {Amount((long long)numero)})) {
        p.errore = q.lastError();
        return p;
    }
    while (q.next()) {
        if (++p.righe == 1)
            for (int i = 0; i < q.columnCount(); ++i)
                p.campi.insert(q.columnName(i).toUpper(), NullInTesto(q.value(i)));
    }
    return p;
}

EsitoBolla evadiBolla(const QString &connessione, const CodiceDocumento &codice, const QDateTime &adesso)
{
    EsitoBolla e;
    Transaction tx(connessione);
    // The note as every reader of notes finds it, by value: one numbered by
    // hand with leading zeros or a blank about its number is the note whose
    // code was scanned.
    auto id = tx.scalar(u"SELECT MIN(KQ16_ID) FROM KQ16_BROGLIACCIO WHERE "_s + condizioneTestaDellaBolla(tx.dialect()),
                        {DbValue(qlonglong(codice.numero)), DbValue(qlonglong(codice.anno))});
    if (!id) {
        e.errore = tx.lastError();
        return e;
    }
    if (id->isNull())
        return e;
    const RecordResult r = RecordWriter(u"KQ16_BROGLIACCIO"_s)
                               .update(tx,
                                       {{u"KQ16_DATAC"_s, adesso.toString(u"dd/MM/yyyy"_s)},
                                        {u"KQ16_ORAC"_s, adesso.toString(u"HH:mm"_s)}},
                                       u"KQ16_ID = ?"_s, {*id});
    if (!r.ok || !tx.commit()) {
        e.errore = r.ok ? tx.lastError() : r.error;
        return e;
    }
    e.trovata = true;
    return e;
}

QString clienteDaCodice(const QString &codice)
{
    qsizetype n = 0;
    while (n < codice.size() && codice[n].isDigit() && codice[n].unicode() < 128)
        ++n;
    const QString cifre = codice.left(n);
    return cifre.isEmpty() ? u"0"_s : NullInTesto(NullInValuta(DbValue(cifre)));
}

InfoCliente infoCliente(const QString &connessione, const QString &cliente)
{
    InfoCliente c;
    Query q(connessione);
    if (!q.exec(u"SELECT KQ12_NOTEMAG FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s,
                {NullInValuta(DbValue(cliente))})) {
        c.errore = q.lastError();
        return c;
    }
    if (q.next())
        c.nota = NullInTesto(q.value(0));
    // The destination is a customer number, as the office's notes read it:
    // kept with a blank around it, or with a leading zero, it is this one.
    Query b(connessione);
    if (!b.exec(u"SELECT KQ16_NUMERO, KQ16_ANNO, KQ16_VETTORE1 FROM KQ16_BROGLIACCIO WHERE "_s
                    + testoComeNumero(Database::dialect(connessione), u"KQ16_DESTINAZIONE"_s)
                    + u" = ? AND TRIM(COALESCE(KQ16_DATAC, '')) = '' "
                      "ORDER BY KQ16_DATA DESC NULLS LAST, KQ16_ID DESC"_s,
                {NullInValuta(DbValue(cliente))})) {
        c.errore = b.lastError();
        return c;
    }
    while (b.next())
        c.bolle << NullInTesto(b.value(0)) + u' ' + NullInTesto(b.value(1)) + u' ' + NullInTesto(b.value(2));
    return c;
}

} // namespace tz::terminals::mobile
