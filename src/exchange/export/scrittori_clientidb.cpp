#include "exchange/export/scrittori_clientidb.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "shipping/ddt/ddt.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>

namespace tz::esportazione {

using namespace Qt::StringLiterals;

namespace {

// ---- shared by the two customer databases -----------------------------------

// One row for a customer's table: columns in the order they are filled.
using XgColonne = QList<std::pair<QString, DbValue>>;

QString xgInsert(const QString &tabella, const XgColonne &riga, Params *p)
{
    QStringList nomi, segni;
    for (const auto &[c, v] : riga) {
        nomi << c;
        segni << u"?"_s;
        p->append(v);
    }
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabella, nomi.join(u", "_s), segni.join(u", "_s));
}

QStringList xgNomi(const XgColonne &riga)
{
    QStringList n;
    for (const auto &c : riga)
        n << c.first;
    return n;
}

QDateTime xgAdesso(const OpzioniDbCliente &o)
{
    return o.adesso ? o.adesso() : QDateTime::currentDateTime();
}

QString xgOggi(const QDateTime &t)
{
    return t.date().toString(u"yyyyMMdd"_s);
}

QString xgOra(const QDateTime &t)
{
    return t.time().toString(u"HHmmss"_s);
}

// The delivery-note number as the customer's columns carry it: the typed
// number without blanks (the number of the form when nothing was typed).
QString xgNumeroBolla(const DatiEsportazione &d)
{
    const QString t = d.campi[2].trimmed();
    return t.isEmpty() ? QString::number(d.bolla) : t;
}

// The typed number after "000000", its last six characters.
QString xgBollaSeiCifre(const DatiEsportazione &d)
{
    return (u"000000"_s + xgNumeroBolla(d)).right(6);
}

// A value read as a four-decimal number: 0 when Null, empty or not numeric.
DbValue xgNumero(const DbValue &v)
{
    return DbValue(NullInValuta(v));
}

// The same after reading the value as trimmed text first.
DbValue xgNumeroDaTesto(const DbValue &v)
{
    return DbValue(NullInValuta(DbValue(NullInTesto(v))));
}

// Text trimmed, Null kept Null.
DbValue xgTestoONull(const DbValue &v)
{
    return v.isNull() ? DbValue() : DbValue(NullInTesto(v));
}

// A first scalar of our database; Null when there is no row, nullopt with
// `errore` when the query fails: what the rows carry (the table they go to,
// the last piece of a customer piece, the end of the work) is never decided
// on a read that did not happen.
std::optional<DbValue> xgScalare(const QString &connessione, const QString &sql, const Params &p, QString *errore)
{
    Query q(connessione);
    if (!q.exec(sql, p)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return q.next() ? q.value(0) : DbValue();
}

// The text of a date "yyyyMMdd"; 19000101 for a Null or non-date value.
QString xgDataTesto(const DbValue &v)
{
    return NullInData(v).date().toString(u"yyyyMMdd"_s);
}

EsitoEsportazione xgErrore(const QString &testo)
{
    EsitoEsportazione e;
    e.errore = testo;
    e.chiudiModulo = false;
    return e;
}

// The customer's database of zerirad.ini [EXP] `chiave`. nullopt, with the
// message in `errore`, when the settings file stands but cannot be read:
// its connection string is not missing, and the user would look in vain.
std::optional<CustomerDatabase> xgDatabaseCliente(const QString &chiave, QString *errore)
{
    if (!impostazioneTracciato(pathZeriradIni(), u"EXP"_s, chiave, errore))
        return std::nullopt;
    return CustomerDatabase::fromSettings(u"EXP"_s, chiave);
}

// ---- Veltrasco ---------------------------------------------------------------

struct XgDifettoVeltrasco {
    Riga riga;
    QString descrizione;
};

struct XgPezzaVeltrasco {
    Riga riga;
    QString chiave;                      // "Q" + global number
    QList<XgDifettoVeltrasco> difetti;   // those written (size letter not "X", not Null)
    bool ultimaDellaPezzaCliente = true; // PHFSAL "S"
    DbValue altezzaTotale;               // KQ02_alttotril read (misuraEsattaDellaPezza)
};

XgColonne xgTestaVeltrasco(const Riga &r, const QDateTime &t)
{
    const DbValue annoOrdine = xgNumeroDaTesto(r.value(u"KQ01_ANNORDINE"_s));
    const Amount a = annoOrdine.amount();
    return {{u"PHTDIS"_s, u"Z"_s},
            {u"PHDREG"_s, xgOggi(t)},
            {u"PHOREG"_s, xgOra(t)},
            {u"PHDDIS"_s, xgNumeroDaTesto(r.value(u"KQ01_RD5"_s))},
            {u"PHNDIS"_s, xgNumeroDaTesto(r.value(u"KQ01_DISPOCLI"_s))},
            {u"PHRDIS"_s, a > Amount() && a < Amount(99) ? annoOrdine : xgNumeroDaTesto(r.value(u"KQ01_RD1"_s))}};
}

XgColonne xgEventoVeltrasco(const Riga &r, const QDateTime &t, bool pezzeFuoriLista)
{
    XgColonne c = xgTestaVeltrasco(r, t);
    c << std::pair{u"PHSCIC"_s, DbValue(u"0001"_s)} << std::pair{u"PHCSEQ"_s, DbValue(u"0010"_s)}
      << std::pair{u"PHCLAV"_s, DbValue(u"CONT"_s)}
      << std::pair{u"PHCEVE"_s, DbValue(pezzeFuoriLista ? u"EV019"_s : u"EV002"_s)}
      << std::pair{u"PHXEVE"_s, DbValue(pezzeFuoriLista ? u"ACCONTO MATERIALI"_s : u"FINE LAVORAZIONE"_s)}
      << std::pair{u"PHTEVE"_s, DbValue(pezzeFuoriLista ? u"M"_s : u"F"_s)}
      << std::pair{u"PHDEVE"_s, DbValue(xgOggi(t))} << std::pair{u"PHOEVE"_s, DbValue(xgOra(t))}
      << std::pair{u"PHNPGM"_s, DbValue(u"W&J"_s)};
    return c;
}

XgColonne xgDifettoVeltrasco(const Riga &pezza, const XgDifettoVeltrasco &d, const QString &chiave,
                             const QDateTime &t)
{
    XgColonne c = xgTestaVeltrasco(pezza, t);
    const Riga &r = d.riga;
    const Amount da = NullInValuta(r.value(u"KQ03_DIFORDA"_s));
    const Amount a = NullInValuta(r.value(u"KQ03_DIFORA"_s));
    c << std::pair{u"PHCDDI"_s, DbValue(NullInTesto(r.value(u"KQ03_DIFETTO_KQ08"_s)))}
      << std::pair{u"PHDEDI"_s, DbValue(d.descrizione)} << std::pair{u"PHTPDI"_s, DbValue(u"L"_s)}
      << std::pair{u"PHSGDI"_s, DbValue(u"S"_s)}
      << std::pair{u"PHIDIY"_s, xgNumero(r.value(u"KQ03_DA_METRI"_s))}
      << std::pair{u"PHFDIY"_s, xgNumero(r.value(u"KQ03_A_METRI"_s))}
      << std::pair{u"PHLDIY"_s, xgNumero(r.value(u"KQ03_BONIFICO"_s))} << std::pair{u"PHIDIX"_s, DbValue(da)}
      << std::pair{u"PHFDIX"_s, DbValue(a)} << std::pair{u"PHLDIX"_s, DbValue(a - da)}
      << std::pair{u"PHNPMA15"_s, DbValue(chiave)};
    return c;
}

XgColonne xgPezzaVeltrasco(const XgPezzaVeltrasco &p, const DatiEsportazione &dati, bool articoloBreve,
                           const QDateTime &t)
{
    const Riga &r = p.riga;
    XgColonne c = xgTestaVeltrasco(r, t);
    QString parte;
    if (articoloBreve)
        parte = trimBlanks(NullInTesto(r.value(u"KQ01_ARTICOLO"_s)).left(6));
    else
        parte = NullInTesto(r.value(u"KQ01_FINISSAG"_s));
    // 0 only for a piece without an inspection date: one dated 1 January
    // 1900 is dated all the same.
    const DbValue lav = r.value(u"KQ02_DATA_LAV"_s);
    const DbValue dataLav = NullInTesto(lav).isEmpty()
                                ? DbValue(Amount())
                                : DbValue(Amount(NullInData(lav).date().toString(u"yyyyMMdd"_s).toLongLong()));
    c << std::pair{u"PHNPMA"_s, DbValue(p.chiave)} << std::pair{u"PHSCIC"_s, DbValue(u"0001"_s)}
      << std::pair{u"PHCSEQ"_s, DbValue(u"0010"_s)} << std::pair{u"PHCLAV"_s, DbValue(u"CONT"_s)}
      << std::pair{u"PHCPAR"_s, DbValue(parte)}
      << std::pair{u"PHCCOL"_s, DbValue(NullInTesto(r.value(u"KQ01_COLORE"_s)))}
      << std::pair{u"PHQLOR"_s, xgNumero(r.value(u"KQ02_MT_LORDI"_s))}
      << std::pair{u"PHQBON"_s, xgNumero(r.value(u"KQ02_BONIFICO"_s))} << std::pair{u"PHNPZN"_s, DbValue(1)}
      << std::pair{u"PHFQUA"_s, DbValue(NullInTesto(r.value(u"KQ02_SCELTA"_s)))}
      << std::pair{u"PHDORD"_s, xgNumero(r.value(u"KQ01_ORDINEold"_s))}
      << std::pair{u"PHNORD"_s, xgNumero(r.value(u"KQ01_ORDINE"_s))}
      << std::pair{u"PHRORD"_s, xgNumero(r.value(u"KQ01_RD3"_s))}
      << std::pair{u"PHAPMA"_s, xgNumero(p.altezzaTotale)}
      << std::pair{u"PHPPMA"_s, xgNumero(r.value(u"KQ02_PESO_NETTO"_s))} << std::pair{u"PHDPRO"_s, dataLav}
      << std::pair{u"PHOPRO"_s, DbValue(0)} << std::pair{u"PHNPEP"_s, xgNumero(r.value(u"KQ02_NUMPEZCLI"_s))}
      << std::pair{u"PHFSAL"_s, DbValue(p.ultimaDellaPezzaCliente ? u"S"_s : QString())}
      << std::pair{u"PHCTER"_s, DbValue(u"600392"_s)} << std::pair{u"PHTTER"_s, DbValue(u"F"_s)}
      << std::pair{u"PHDDOC"_s, DbValue(xgDataTesto(r.value(u"KQ04_DATA_B"_s)))}
      << std::pair{u"PHNDOC"_s, DbValue(xgBollaSeiCifre(dati))} << std::pair{u"PHCMAG"_s, DbValue(u"01"_s)}
      << std::pair{u"PHVAR1"_s, xgTestoONull(r.value(u"KQ01_DISEGNO"_s))}
      << std::pair{u"PHVAR2"_s, xgTestoONull(r.value(u"KQ01_STAGIONE"_s))}
      << std::pair{u"PHNPMA15"_s, DbValue(p.chiave)};
    return c;
}

XgColonne xgRigaTwbod(const Riga &r, const DatiEsportazione &dati, const QDateTime &t)
{
    const QString bolla = xgBollaSeiCifre(dati);
    const DbValue dataB = r.value(u"KQ04_DATA_B"_s);
    // Year 0 only for a note without a date: one dated 1 January 1900 is
    // dated all the same.
    const bool senzaData = NullInTesto(dataB).isEmpty();
    const QString anno = senzaData ? u"0"_s : QString::number(NullInData(dataB).date().year());
    return {{u"TWPRIC"_s, u"R"_s},
            {u"TWPREG"_s, xgOggi(t)},
            {u"TWPORE"_s, xgOra(t)},
            {u"TWPNBO"_s, bolla},
            {u"TWPDBO"_s, xgDataTesto(dataB)},
            {u"TWPPAR"_s, trimBlanks(NullInTesto(r.value(u"KQ01_ARTICOLO"_s)).left(6))},
            {u"TWPCOL"_s, NullInTesto(r.value(u"KQ01_COLORE"_s))},
            {u"TWPDIS"_s, NullInTesto(r.value(u"KQ01_DISEGNO"_s))},
            {u"TWPUNM"_s, u"MT"_s},
            {u"TWPQTD"_s, xgNumero(r.value(u"KQ02_MT_LORDI"_s))},
            {u"TWPPAG"_s, anno + bolla},
            {u"TWPMAT"_s, r.value(u"KQ02_NUM_PEZZA"_s)},
            {u"TWPMMA"_s, r.value(u"KQ02_NUM_PEZZA"_s)},
            {u"TWPESN"_s, xgNumero(r.value(u"KQ02_PESO_NETTO"_s))},
            {u"TWQUAL"_s, r.value(u"KQ02_SCELTA"_s)},
            {u"TWCMAG"_s, u"01"_s},
            {u"TWDETE"_s, u"600392"_s}};
}

// The names of a table's columns as the rows fill them (for the check
// before the run): those of a row built from an empty piece.
QStringList xgColonneDi(const XgColonne &c)
{
    return xgNomi(c);
}

EsitoEsportazione xgVeltrascoVecchia(const DatiEsportazione &dati, const QList<Riga> &pezze,
                                     CustomerDatabase &db, const OpzioniDbCliente &opzioni)
{
    const QString tabella = u"TWBOD00F"_s;
    if (!db.checkTable(tabella, xgColonneDi(xgRigaTwbod(Riga(), dati, QDateTime::currentDateTime()))))
        return xgErrore(db.lastError());
    QString messaggio;
    const CustomerRun run = runSerializable(db, [&](CustomerTransaction &tx) {
        messaggio.clear();
        if (opzioni.dopoLettura)
            opzioni.dopoLettura(0);
        for (const Riga &r : pezze) {
            Params p;
            const QString sql = xgInsert(tabella, xgRigaTwbod(r, dati, xgAdesso(opzioni)), &p);
            if (!tx.exec(sql, p)) {
                messaggio = db.tableMessage(tabella, u"riga della pezza %1 rifiutata (%2)"_s
                                                         .arg(NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)), tx.lastError()));
                return false;
            }
        }
        return true;
    });
    if (!run.ok)
        return xgErrore(messaggio.isEmpty() || run.conflict ? db.keyName() + u": esportazione non riuscita ("_s
                                                                  + run.error + u')'
                                                            : messaggio);
    EsitoEsportazione e;
    e.ok = true;
    e.avvisi << u"Esportazione completata"_s;
    return e;
}

} // namespace

EsitoEsportazione esportaVeltrasco(const DatiEsportazione &dati, const QString &connessione,
                                   const OpzioniDbCliente &opzioni)
{
    // Our side first, whole: nothing is asked of the customer's database
    // while our rows are still being read.
    QString errore;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &errore);
    if (!pezze)
        return xgErrore(u"Pezze della bolla non lette: "_s + errore);
    // Each piece's work order as the rows above found it, whichever spelling
    // of the code it keeps: an older order missed here would send the note
    // to the newer tables.
    const std::optional<DbValue> minima = xgScalare(
        connessione,
        u"SELECT MIN(KQ01_DATA) FROM KQ02_PEZZE "_s + unisciDispoDellaPezza()
            + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
              "WHERE "_s + condizioneListeDellaBolla(Database::dialect(connessione)),
        {dati.bolla, dati.anno}, &errore);
    if (!minima)
        return xgErrore(u"Date delle disposizioni della bolla non lette: "_s + errore);
    // An invalid date when the note has no dated work order; a work order
    // dated 1 January 1900 is dated, and older than the newer tables.
    const QDate primaData = NullInTesto(*minima).isEmpty() ? QDate() : NullInData(*minima).date();

    std::optional<CustomerDatabase> cliente = xgDatabaseCliente(u"Conn20"_s, &errore);
    if (!cliente)
        return xgErrore(errore);
    CustomerDatabase &db = *cliente;
    if (!db.refusal().isEmpty())
        return xgErrore(db.refusal());
    if (primaData.isValid() && primaData < veltrascoDataTabellaNuova())
        return xgVeltrascoVecchia(dati, *pezze, db, opzioni);
    const bool articoloBreve = primaData.isValid() && primaData < QDate(2014, 10, 2);

    QList<XgPezzaVeltrasco> elenco;
    QMap<QString, bool> fuoriLista; // work order -> a piece of it on no packing list
    // The customer knows a piece by "Q" and its global number alone: one
    // stored without it would go as "Q", and every later such piece would
    // be taken for it and never sent.
    QStringList senzaNumero;
    for (const Riga &r : *pezze)
        if (!haNumeroGlobale(r.value(u"KQ02_NUM_PEZZA"_s)))
            senzaNumero << u"Pezza %1/%2"_s.arg(NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                NullInTesto(r.value(u"KQ02_COD_PROG"_s)));
    if (!senzaNumero.isEmpty())
        return xgErrore(u"Pezze senza numero pezza generale, che il cliente non può riconoscere; "
                        "nessuna riga inviata:\r\n"_s
                        + senzaNumero.join(u"\r\n"_s));
    for (const Riga &r : *pezze) {
        XgPezzaVeltrasco p;
        p.riga = r;
        p.chiave = u"Q"_s + NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s));
        // A width typed as no number would reach the customer as 0.
        const std::optional<DbValue> altezza = misuraEsattaDellaPezza(r, u"KQ02_alttotril"_s, &errore);
        if (!altezza)
            return xgErrore(errore);
        p.altezzaTotale = *altezza;
        const auto difetti = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s), &errore);
        if (!difetti)
            return xgErrore(u"Difetti della pezza %1 non letti: %2"_s.arg(p.chiave, errore));
        for (const Riga &d : *difetti) {
            const DbValue dim = d.value(u"KQ03_DIMENSIONE"_s);
            if (dim.isNull() || difettoDiTagliaX(d))
                continue;
            p.difetti.append({d, descrizioneDifetto(connessione, d.value(u"KQ03_GRPDIF"_s),
                                                    d.value(u"KQ03_DIFETTO_KQ08"_s))});
        }
        // The same customer piece as the other readers of the number take
        // it: trimmed and case-blind, since a station may take the number
        // with a blank after it or in another case. A piece without one is
        // the last of its own. The work order's pieces under either
        // spelling of its code: a later piece keeping the importer's blank
        // still follows; never one of a work order kept under the other
        // spelling, another customer's order.
        // A cut still at the station has no global number yet (0 or none)
        // and is later than every numbered one: it follows too.
        const QString numeroCliente = NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s));
        if (!numeroCliente.isEmpty()) {
            Params valori = parametriPezzeDellaDispo(dispoComeSalvata(r));
            valori << DbValue(numeroCliente) << r.value(u"KQ02_NUM_PEZZA"_s);
            const std::optional<DbValue> dopo = xgScalare(
                connessione,
                u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo() + u" AND "_s
                    + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s)
                    + u" AND (KQ02_NUM_PEZZA > ? OR KQ02_NUM_PEZZA = 0 OR KQ02_NUM_PEZZA IS NULL)"_s,
                valori, &errore);
            if (!dopo)
                return xgErrore(u"Pezze successive della pezza %1 non lette: %2"_s.arg(p.chiave, errore));
            p.ultimaDellaPezzaCliente = !(NullInValuta(*dopo) > Amount());
        }
        // The work order as stored: of one kept under both spellings, each
        // has its own event.
        const QString lavoro = testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s));
        if (!fuoriLista.contains(lavoro)) {
            // The work order's pieces under either spelling of its code (the
            // order or its pieces may keep the blank an importer left after
            // it), never those of a work order kept under the other one: a
            // piece left off every list still makes the event partial,
            // counted as a row: one still at the station has no global
            // number yet, and its work is not finished.
            const std::optional<DbValue> fuori =
                xgScalare(connessione,
                          u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                              + u" AND KQ02_NUM_PACKL_KQ04 = 0"_s,
                          parametriPezzeDellaDispo(dispoComeSalvata(r)), &errore);
            if (!fuori)
                return xgErrore(
                    u"Pezze fuori lista della disposizione %1 non lette: %2"_s.arg(lavoro.trimmed(), errore));
            fuoriLista.insert(lavoro, NullInValuta(*fuori) > Amount());
        }
        elenco.append(p);
    }

    // Every column the rows fill must be there before anything is written.
    const QDateTime ora = QDateTime::currentDateTime();
    const XgPezzaVeltrasco vuota{Riga(), QString(), {}, true, DbValue()};
    if (!db.checkTable(u"PHPE200F"_s, xgNomi(xgPezzaVeltrasco(vuota, dati, false, ora)))
        || !db.checkTable(u"PHDI200F"_s, xgNomi(xgDifettoVeltrasco(Riga(), {}, QString(), ora)))
        || !db.checkTable(u"PHAV200F"_s, xgNomi(xgEventoVeltrasco(Riga(), ora, false))))
        return xgErrore(db.lastError());

    int presenti = 0;
    int scritte = 0;
    QString messaggio;
    const CustomerRun run = runSerializable(db, [&](CustomerTransaction &tx) {
        presenti = 0;
        scritte = 0;
        messaggio.clear();
        auto scrivi = [&](const QString &tabella, const XgColonne &c, const QString &chiave) {
            Params p;
            const QString sql = xgInsert(tabella, c, &p);
            if (tx.exec(sql, p))
                return true;
            messaggio = db.tableMessage(tabella, u"riga della pezza %1 rifiutata (%2)"_s.arg(chiave, tx.lastError()));
            return false;
        };
        auto evento = [&](const Riga &r) {
            return scrivi(u"PHAV200F"_s,
                          xgEventoVeltrasco(r, xgAdesso(opzioni),
                                            fuoriLista.value(testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)))),
                          NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s)));
        };
        if (opzioni.dopoLettura)
            opzioni.dopoLettura(0);
        QString precedente;
        int dellaDispo = 0;
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            const XgPezzaVeltrasco &p = elenco[i];
            // As stored: two work orders under the two spellings of one
            // code are two runs, each closed by its own event.
            const QString lavoro = testoComeSalvato(p.riga.value(u"KQ01_COD_NUMERO_KQ02"_s));
            if (!precedente.isEmpty() && precedente != lavoro) {
                if (dellaDispo > 0 && !evento(elenco[i - 1].riga))
                    return false;
                dellaDispo = 0;
            }
            precedente = lavoro;
            const auto gia = tx.select(u"SELECT PHNPMA15 FROM PHPE200F WHERE PHNPMA15 = ?"_s, {p.chiave});
            if (!gia) {
                messaggio = db.tableMessage(u"PHPE200F"_s, u"lettura non riuscita (%1)"_s.arg(tx.lastError()));
                return false;
            }
            if (!gia->isEmpty()) {
                ++presenti;
                continue;
            }
            ++dellaDispo;
            ++scritte;
            for (const XgDifettoVeltrasco &d : p.difetti)
                if (!scrivi(u"PHDI200F"_s, xgDifettoVeltrasco(p.riga, d, p.chiave, xgAdesso(opzioni)), p.chiave))
                    return false;
            if (!scrivi(u"PHPE200F"_s, xgPezzaVeltrasco(p, dati, articoloBreve, xgAdesso(opzioni)), p.chiave))
                return false;
        }
        if (dellaDispo > 0 && !evento(elenco.last().riga))
            return false;
        return true;
    });
    if (!run.ok)
        return xgErrore(messaggio.isEmpty() || run.conflict ? db.keyName() + u": esportazione non riuscita ("_s
                                                                  + run.error + u')'
                                                            : messaggio);
    EsitoEsportazione e;
    e.ok = true;
    e.avvisi << u"Esportazione completata"_s;
    if (presenti > 0)
        e.avvisi << u"Non è stato possibile esportare "_s + QString::number(presenti)
                        + u" pezze in quanto già presenti nel sistema del cliente"_s;
    return e;
}

EsitoEsportazione esportaVeltrascoDaForm(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaVeltrasco(dati, connessione, {});
}

// ---- Vantora -------------------------------------------------------------------

namespace {

// Characters `da` (from 0) on, at most `quanti` (all when negative); Null stays Null.
DbValue xgTaglio(const DbValue &v, qsizetype da, qsizetype quanti = -1)
{
    if (v.isNull())
        return DbValue();
    const QString t = testoComeSalvato(v);
    return DbValue(t.mid(da, quanti));
}

// A document number made only of digits, without the zeros in front
// ("0157" and "157" give "157", "000" gives "0"); nullopt for any other
// text, which only the same text names.
std::optional<QString> xgCifreDocumento(const QString &numero)
{
    const QString t = numero.trimmed();
    if (t.isEmpty() || std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return std::nullopt;
    qsizetype i = 0;
    while (i + 1 < t.size() && t[i] == u'0')
        ++i;
    return t.mid(i);
}

DbValue xgCoda(const DbValue &v, qsizetype quanti)
{
    if (v.isNull())
        return DbValue();
    const QString t = testoComeSalvato(v);
    return DbValue(t.right(quanti));
}

// A quantity as a four-decimal number; Null stays Null.
DbValue xgQuantita(const DbValue &v)
{
    return v.isNull() ? DbValue() : DbValue(NullInValuta(v));
}

// "000" when the work order's finishing code is empty, not numeric or zero.
DbValue xgFinissaggio(const Riga &r)
{
    const DbValue fin = r.value(u"KQ01_FINISSAGGIO"_s);
    return NullInValuta(fin) == Amount() ? DbValue(u"000"_s) : fin;
}

struct XgPezzaVantora {
    Riga riga;
    int difetti = 0;
    QString predominante;
    QList<Riga> righeDifetto;    // the defect rows written under it
    DbValue larghezzaLorda;      // KQ02_alttotril read (misuraEsattaDellaPezza)
    DbValue larghezzaNetta;      // KQ02_ALTEZZA_P read
};

XgColonne xgDifettoVantora(const XgPezzaVantora &p, const Riga &d, int64_t importCode, int progressivo, int64_t id)
{
    const Riga &r = p.riga;
    const auto differenza = [&d](const char *a, const char *da) {
        const DbValue x = d.value(QString::fromLatin1(a)), y = d.value(QString::fromLatin1(da));
        return x.isNull() || y.isNull() ? DbValue() : DbValue(NullInValuta(x) - NullInValuta(y));
    };
    return {{u"DXCPEZZAIMPIMPORTCODE"_s, DbValue(qlonglong(importCode))},
            {u"IMPORTSTATUS"_s, 1},
            {u"ELEMENTSCODE"_s, r.value(u"KQ02_RP1"_s)},
            {u"dxcpezzaimpCOMPANYCODE"_s, u"001"_s},
            {u"dxcpezzaimpEnviromentType"_s, r.value(u"KQ01_RD2"_s)},
            {u"dxcpezzaimpEnviromentCode"_s, r.value(u"KQ01_RD3"_s)},
            {u"ELEMENTPROGRESSIVEDEFECT"_s, progressivo},
            {u"DEFECTCODE"_s, d.value(u"KQ03_DIFETTO_KQ08"_s)},
            {u"DEFECTSTART"_s, xgQuantita(d.value(u"KQ03_DA_METRI"_s))},
            {u"DEFECTEND"_s, xgQuantita(d.value(u"KQ03_A_METRI"_s))},
            {u"DEFECTLENGHT"_s, differenza("KQ03_A_METRI", "KQ03_DA_METRI")},
            {u"DEFECTCIMSTART"_s, xgQuantita(d.value(u"KQ03_DIFORDA"_s))},
            {u"DEFECTCIMEND"_s, xgQuantita(d.value(u"KQ03_DIFORA"_s))},
            {u"DEFECTCIMLENGHT"_s, differenza("KQ03_DIFORA", "KQ03_DIFORDA")},
            {u"ITEMTYPEELEMENTCODE"_s, xgFinissaggio(r)},
            {u"ABSUNIQUEID"_s, DbValue(qlonglong(id))}};
}

XgColonne xgRigaVantora(const ProfiloVantora &pr, const XgPezzaVantora &p, int64_t id, int64_t invio,
                        const QString &bolla, const std::optional<DbValue> &data)
{
    const Riga &r = p.riga;
    return {{u"IMPORTCODE"_s, DbValue(qlonglong(id))},
            {u"PROGRESSSEND"_s, DbValue(qlonglong(invio))},
            {u"IMPORTSTATUS"_s, 1},
            {u"OPERATIONTYPE"_s, 1},
            {u"UOMCODE"_s, u"m"_s},
            {u"ITEMTYPEELEMENTCODE"_s, xgFinissaggio(r)},
            {u"PDCOUNTERCODE"_s, xgTaglio(r.value(u"KQ01_DISPOCLI"_s), 3, 5)},
            {u"PDCODE"_s, xgCoda(r.value(u"KQ01_DISPOCLI"_s), 8)},
            {u"ELEMENTSCODE"_s, r.value(u"KQ02_RP1"_s)},
            {u"CONTAINERITEMTYPECODE"_s, xgTaglio(r.value(u"KQ02_NUMPEZCLI"_s), 0, 3)},
            {u"CONTAINERSUBCODE01"_s, xgTaglio(r.value(u"KQ02_NUMPEZCLI"_s), 3, 3)},
            {u"CONTAINERELEMENTCODE"_s, xgCoda(r.value(u"KQ02_NUMPEZCLI"_s), 10)},
            {u"QUALITYLEVELCODE"_s, r.value(u"KQ02_SCELTA"_s)},
            {u"WEIGHTGROSS"_s, xgQuantita(r.value(u"KQ02_PESO_NETTO"_s))},
            {u"WIDTHGROSS"_s, p.larghezzaLorda},
            {u"WIDTHNET"_s, p.larghezzaNetta},
            {u"UserQuantity"_s, xgQuantita(r.value(u"KQ02_MT_LORDI"_s))},
            {u"TOTALCREDITS"_s, xgQuantita(r.value(u"KQ02_BONIFICO"_s))},
            {u"NUMBEROFDEFECTS"_s, p.difetti},
            {u"LOTCODE"_s, r.value(u"KQ02_BAGNO"_s)},
            {u"NRDDT"_s, bolla},
            {u"dateddt"_s, data ? *data : r.value(pr.colonnaData)},
            {u"ABSUNIQUEID"_s, DbValue(qlonglong(id))},
            {u"COMPANYCODE"_s, r.value(u"KQ01_RD1"_s)},
            {u"EnviromentType"_s, r.value(u"KQ01_RD2"_s)},
            {u"ORDERCOMPANYCODE"_s, r.value(u"KQ01_RD5"_s)},
            {u"DLVSALORDLINESALORDCNTCODE"_s, r.value(u"KQ01_BOLLAN"_s)},
            {u"DLVSALORDERLINESALESORDERCODE"_s, r.value(pr.colonnaOrdineVendita)},
            {u"DLVSALESORDERLINEORDERLINE"_s, r.value(u"KQ01_IMP_n1"_s)},
            {u"DLVSALESORDERLINEORDERSUBLINE"_s, r.value(u"KQ01_IMP_n2"_s)},
            {u"DLVSALORDLINECMPORDERLINE"_s, r.value(u"KQ01_IMP_n3"_s)},
            {u"DELIVERYDELIVERYLINE"_s, r.value(u"KQ01_IMP_n4"_s)},
            {u"EnviromentCode"_s, r.value(u"KQ01_RD3"_s)},
            {u"dispostatus"_s, 1},
            {u"numberofpieces"_s, 1},
            {u"deliveryuniqueid"_s, 0},
            {u"tipodoc"_s, pr.tipoDocumento},
            {u"pezzacdc"_s, r.value(u"KQ02_NUM_PEZZA"_s)},
            {u"PREDOMINANTDEFECTCODE"_s, p.predominante},
            {u"DIFECTCD"_s, p.predominante}};
}

} // namespace

const ProfiloVantora VantoraBolla{u"B"_s, u"KQ04_DATA_B"_s, u"KQ01_TXT2"_s, false};
const ProfiloVantora VantoraLista{u"P"_s, u"KQ04_DATA"_s, u"KQ01_TXT3"_s, true};

EsitoEsportazione esportaVantora(const DatiEsportazione &dati, const QString &connessione,
                                 const OpzioniDbCliente &opzioni)
{
    QString errore;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &errore);
    if (!pezze)
        return xgErrore(u"Pezze della bolla non lette: "_s + errore);
    // The send counter counts within the year of the note's date: without
    // a piece there is no date, and nothing to send.
    if (pezze->isEmpty()) {
        EsitoEsportazione e;
        senzaPezze(dati.bolla, dati.anno, e);
        return e;
    }
    return esportaVantora(VantoraBolla, *pezze, xgNumeroBolla(dati), connessione, opzioni);
}

EsitoEsportazione esportaVantora(const ProfiloVantora &profilo, const QList<Riga> &pezze, const QString &bolla,
                                 const QString &connessione, const OpzioniDbCliente &opzioni,
                                 const std::optional<DbValue> &data)
{
    QString errore;
    // The sends are counted within the year of the document's date; a
    // document without one among the sends of its number made without one
    // (NullInData's 1900 would count a dated document's and never its own).
    const DbValue dataDocumento = data ? *data : pezze.first().value(profilo.colonnaData);
    const bool senzaData = NullInTesto(dataDocumento).isEmpty();
    const int anno = NullInData(dataDocumento).date().year();

    QList<XgPezzaVantora> elenco;
    for (const Riga &r : pezze) {
        XgPezzaVantora p;
        p.riga = r;
        // A width typed as no number would reach the customer as 0.
        const std::optional<DbValue> lorda = misuraEsattaDellaPezza(r, u"KQ02_alttotril"_s, &errore);
        if (!lorda)
            return xgErrore(errore);
        const std::optional<DbValue> netta = misuraEsattaDellaPezza(r, u"KQ02_ALTEZZA_P"_s, &errore);
        if (!netta)
            return xgErrore(errore);
        p.larghezzaLorda = *lorda;
        p.larghezzaNetta = *netta;
        // The defect rows under a list's piece are those carrying its global
        // number, as the list's other files take them; the note's count
        // stays with the piece's work order and progressive.
        const auto difetti = profilo.conDifetti
                                 ? difettiAttiviDelNumero(connessione, r.value(u"KQ02_NUM_PEZZA"_s), &errore)
                                 : difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                 r.value(u"KQ02_COD_PROG"_s), &errore);
        if (!difetti)
            return xgErrore(u"Difetti della pezza %1 non letti: %2"_s.arg(NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)),
                                                                         errore));
        if (profilo.conDifetti) {
            for (const Riga &d : *difetti)
                if (!difettoDiTagliaX(d))
                    p.righeDifetto.append(d);
            p.difetti = int(p.righeDifetto.size());
        } else
            p.difetti = int(difetti->size());
        // The code found most often among every defect of the piece, whatever
        // its state. A failing read stops the send: the empty code would
        // tell the customer the piece has no defect.
        const std::optional<DifettoFrequente> frequente =
            difettoPiuFrequente(connessione, r.value(u"KQ02_NUM_PEZZA"_s), &errore);
        if (!frequente)
            return xgErrore(u"Difetto prevalente della pezza %1 non letto: %2"_s.arg(
                NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)), errore));
        p.predominante = frequente->codice;
        elenco.append(p);
    }

    std::optional<CustomerDatabase> cliente = xgDatabaseCliente(u"Vantora"_s, &errore);
    if (!cliente)
        return xgErrore(errore);
    CustomerDatabase &db = *cliente;
    const QString tabella = u"DXCPEZZAIMP"_s;
    if (!db.checkTable(tabella, xgNomi(xgRigaVantora(profilo, XgPezzaVantora(), 0, 0, bolla, data))))
        return xgErrore(db.lastError());
    const QString tabellaDifetti = u"DXCPEZZADIFETTIIMP"_s;
    if (profilo.conDifetti && !db.checkTable(tabellaDifetti, xgNomi(xgDifettoVantora({}, {}, 0, 0, 0))))
        return xgErrore(db.lastError());

    QString messaggio;
    int64_t primoId = 0;
    int64_t invio = 0;
    int giro = 0;
    const CustomerRun run = runSerializable(db, [&](CustomerTransaction &tx) {
        messaggio.clear();
        const auto massimo = tx.select(u"SELECT MAX(ABSUNIQUEID) AS Ritorno FROM DXCPEZZAIMP"_s);
        // The document's earlier sends, its number compared by value: typed
        // "0157" once and "157" another time, note 157 is one document, and
        // its sends go on counting. The rows that may hold it are narrowed
        // by its digits (read as text, whatever type the customer gave the
        // column), then compared here.
        const std::optional<QString> cifre = xgCifreDocumento(bolla);
        const QString inviatiSql = u"SELECT NRDDT, PROGRESSSEND FROM DXCPEZZAIMP WHERE "_s
                                   + (cifre ? u"CAST(NRDDT AS VARCHAR(60)) LIKE ?"_s : u"NRDDT = ?"_s)
                                   + u" AND tipodoc = ? AND "_s;
        const DbValue numero(cifre ? u'%' + *cifre + u'%' : bolla);
        const auto inviati =
            senzaData ? tx.select(inviatiSql + u"dateddt IS NULL"_s, {numero, profilo.tipoDocumento})
                      : tx.select(inviatiSql + u"dateddt >= ? AND dateddt < ?"_s,
                                  {numero, profilo.tipoDocumento, QDate(anno, 1, 1), QDate(anno + 1, 1, 1)});
        const auto massimoDifetti = profilo.conDifetti
                                        ? tx.select(u"SELECT MAX(ABSUNIQUEID) AS Ritorno FROM DXCPEZZADIFETTIIMP"_s)
                                        : std::optional<QList<CustomerRow>>(QList<CustomerRow>());
        if (!massimoDifetti) {
            messaggio = db.tableMessage(tabellaDifetti, u"lettura non riuscita (%1)"_s.arg(tx.lastError()));
            return false;
        }
        if (!massimo || !inviati) {
            messaggio = db.tableMessage(tabella, u"lettura non riuscita (%1)"_s.arg(tx.lastError()));
            return false;
        }
        const auto intero = [](const QList<CustomerRow> &righe) {
            return righe.isEmpty() ? int64_t(0)
                                   : int64_t(NullInValuta(righe.first().value(u"Ritorno"_s)).toDouble() + 0.5);
        };
        primoId = intero(*massimo) + 1;
        int64_t ultimoInvio = 0;
        for (const CustomerRow &r : *inviati)
            if (!cifre || xgCifreDocumento(NullInTesto(r.value(u"NRDDT"_s))) == cifre)
                ultimoInvio = std::max(
                    ultimoInvio, int64_t(NullInValuta(r.value(u"PROGRESSSEND"_s)).toDouble() + 0.5));
        invio = ultimoInvio + 1;
        int64_t idDifetto = intero(*massimoDifetti);
        if (opzioni.dopoLettura)
            opzioni.dopoLettura(++giro);
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            Params p;
            const QString sql =
                xgInsert(tabella, xgRigaVantora(profilo, elenco[i], primoId + i, invio, bolla, data), &p);
            if (!tx.exec(sql, p)) {
                messaggio = db.tableMessage(
                    tabella, u"riga della pezza %1 rifiutata (%2)"_s.arg(
                                 NullInTesto(elenco[i].riga.value(u"KQ02_NUM_PEZZA"_s)), tx.lastError()));
                return false;
            }
            int progressivo = 0;
            for (const Riga &d : elenco[i].righeDifetto) {
                Params pd;
                const QString sqlDifetto = xgInsert(
                    tabellaDifetti, xgDifettoVantora(elenco[i], d, primoId + i, ++progressivo, ++idDifetto), &pd);
                if (!tx.exec(sqlDifetto, pd)) {
                    messaggio = db.tableMessage(
                        tabellaDifetti, u"difetto %1 della pezza %2 rifiutato (%3)"_s.arg(progressivo).arg(
                                            NullInTesto(elenco[i].riga.value(u"KQ02_NUM_PEZZA"_s)), tx.lastError()));
                    return false;
                }
            }
        }
        return true;
    });
    if (!run.ok)
        return xgErrore(messaggio.isEmpty() || run.conflict ? db.keyName() + u": invio non riuscito ("_s
                                                                  + run.error + u')'
                                                            : messaggio);
    EsitoEsportazione e;
    e.ok = true;
    e.chiudiModulo = false;
    e.avvisi << u"Invio completato"_s;
    return e;
}

EsitoEsportazione esportaVantoraDaForm(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaVantora(dati, connessione, {});
}

// ---- Kessalo Moda-ML -----------------------------------------------------------

QStringList kessaloChiavi()
{
    return {u"PIvaCliente"_s,    u"RagioneSocialeCliente"_s,    u"IndirizzoCliente"_s,
            u"CittaCliente"_s,   u"CapCliente"_s,               u"PIvaFornitore"_s,
            u"RagioneSocialeFornitore"_s, u"IndirizzoFornitore"_s, u"CapFornitore"_s};
}

namespace {

// XML 1.0 holds no control characters but tab, CR and LF; a value keeps
// to one line: every one of them becomes a blank.
QString xgXmlTesto(const QString &t)
{
    QString out = t;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = u' ';
    return out;
}

} // namespace

QByteArray kessaloDocumento(const QStringList &articoli, const QMap<QString, QString> &identita)
{
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    using Attributi = QList<std::pair<QString, QString>>;
    // Every line after the first: CR LF, then its blanks.
    const auto riga = [&](int spazi) { w.writeCharacters(u"\r\n"_s + QString(spazi, u' ')); };
    const auto apri = [&](int spazi, const QString &nome, const Attributi &attr = {}) {
        riga(spazi);
        w.writeStartElement(nome);
        for (const auto &[a, v] : attr)
            w.writeAttribute(a, v);
    };
    const auto chiudi = [&](int spazi) {
        riga(spazi);
        w.writeEndElement();
    };
    const auto testo = [&](int spazi, const QString &nome, const QString &valore, const Attributi &attr = {}) {
        apri(spazi, nome, attr);
        w.writeCharacters(xgXmlTesto(valore));
        w.writeEndElement();
    };
    const auto id = [&](const QString &chiave) { return identita.value(chiave).trimmed(); };
    const QString ns = u"urn:moda-ml:repository:schema:TEXDesAdvise"_s;

    w.writeStartDocument();
    riga(0);
    w.writeNamespace(ns, u"ns0"_s);
    w.writeStartElement(ns, u"TEXDesAdvise"_s);
    apri(3, u"TAheader"_s);
    testo(6, u"msgN"_s, u"20260528104859"_s);
    testo(6, u"msgDate"_s, u"2026-05-28"_s, {{u"dateForm"_s, u"D"_s}});
    apri(6, u"refDoc"_s, {{u"docType"_s, u"DDT"_s}});
    testo(9, u"docID"_s, u"602595"_s, {{u"numberingOrg"_s, u"CL"_s}});
    testo(9, u"docDate"_s, u"2026-05-21"_s);
    chiudi(6);
    apri(6, u"buyer"_s);
    testo(9, u"id"_s, id(u"PIvaCliente"_s), {{u"numberingOrg"_s, u"MF"_s}});
    testo(9, u"legalName"_s, id(u"RagioneSocialeCliente"_s));
    testo(9, u"street"_s, id(u"IndirizzoCliente"_s));
    testo(9, u"city"_s, id(u"CittaCliente"_s));
    testo(9, u"postCode"_s, id(u"CapCliente"_s));
    chiudi(6);
    apri(6, u"supplier"_s);
    testo(9, u"id"_s, id(u"PIvaFornitore"_s), {{u"numberingOrg"_s, u"MF"_s}});
    testo(9, u"legalName"_s, id(u"RagioneSocialeFornitore"_s));
    testo(9, u"street"_s, id(u"IndirizzoFornitore"_s));
    testo(9, u"city"_s, QString());
    testo(9, u"subCountry"_s, QString());
    testo(9, u"postCode"_s, id(u"CapFornitore"_s));
    chiudi(6);
    testo(6, u"note"_s, u"FINITA"_s, {{u"noteLabel"_s, u"SPECIFICA_PEZZE"_s}});
    chiudi(3);
    apri(0, u"shipInfo"_s);
    apri(3, u"transInfo"_s, {{u"transReason"_s, u"WRK"_s}});
    testo(6, u"carrier"_s, QString());
    testo(6, u"grossWeight"_s, u"1050.00"_s, {{u"um"_s, u"KGM"_s}});
    testo(6, u"netWeight"_s, u"1050.00"_s, {{u"um"_s, u"KGM"_s}});
    chiudi(3);
    apri(3, u"packages"_s);
    testo(6, u"packageQty"_s, u"1"_s);
    chiudi(3);
    chiudi(0);
    apri(0, u"TAbody"_s);
    apri(2, u"TAitem"_s);
    int numero = 0;
    for (const QString &articolo : articoli) {
        testo(6, u"lineN"_s, QString::number(++numero));
        apri(9, u"refDoc"_s, {{u"docType"_s, u"TPC"_s}});
        testo(12, u"docID"_s, u"Y0189626"_s, {{u"numberingOrg"_s, u"CL"_s}});
        testo(10, u"docDate"_s, u"2026-05-21"_s);
        testo(10, u"itemID"_s, u"1"_s);
        chiudi(7);
        apri(6, u"texCode"_s, {{u"numberingOrg"_s, u"CL"_s}});
        testo(9, u"art"_s, articolo);
        testo(11, u"color"_s, u"2000"_s);
        testo(10, u"added"_s, u"Y601896"_s, {{u"addType"_s, u"LT"_s}});
        testo(10, u"description"_s, u"xxxxxx"_s);
        chiudi(6);
        testo(6, u"qty"_s, u"000.0"_s, {{u"um"_s, u"MTR"_s}});
        apri(7, u"piece"_s);
        testo(9, u"serialN"_s, u"S0008026018"_s, {{u"numberingOrg"_s, u"CL"_s}});
        testo(9, u"pieceLength"_s, u"0"_s, {{u"um"_s, u"MTR"_s}});
        testo(9, u"pieceWidth"_s, u"140"_s, {{u"um"_s, u"CMT"_s}});
        testo(8, u"pieceCutWidth"_s, u"135"_s, {{u"um"_s, u"CMT"_s}});
        testo(8, u"pieceWeight"_s, u"393.0"_s, {{u"um"_s, u"KGM"_s}});
        testo(7, u"pieceWeightM"_s, u"350"_s, {{u"um"_s, u"KGM"_s}});
        chiudi(6);
    }
    chiudi(4); // TAitem
    chiudi(1); // TAbody
    chiudi(0); // the message
    // No writeEndDocument(): it would end the file with a bare LF.
    buffer.close();
    // The writer turns a double quote in a text into "&quot;"; the advice
    // escapes only the ampersand and the angle brackets. Every attribute
    // of the template is quote-free and a typed "&" is "&amp;" by now, so
    // each "&quot;" here is a quote of a value.
    dati.replace("&quot;", "\"");
    dati += "\r\n";
    return dati;
}

EsitoEsportazione esportaKessalo(const DatiEsportazione &dati, const QString &connessione)
{
    // Everything the file needs is checked before it is written.
    // A settings file that stands but cannot be read is said so: its keys
    // are not missing, and the user would look for them in vain.
    QMap<QString, QString> identita;
    QStringList mancano;
    for (const QString &k : kessaloChiavi()) {
        QString errore;
        const std::optional<QString> letto = impostazioneTracciato(pathZeriradIni(), u"Kessalo"_s, k, &errore);
        if (!letto)
            return xgErrore(errore);
        const QString v = letto->trimmed();
        if (v.isEmpty())
            mancano << k;
        identita.insert(k, v);
    }
    if (!mancano.isEmpty())
        return xgErrore(u"Mancano in zerirad.ini, sezione [Kessalo], le chiavi: "_s + mancano.join(u", "_s));
    const QString nome = dati.campi[0].trimmed();
    if (nome.isEmpty())
        return xgErrore(u"Manca il nome del file (\"Pezze in Bolla\")."_s);
    QString errore;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &errore);
    if (!pezze)
        return xgErrore(u"Pezze della bolla non lette: "_s + errore);
    QStringList articoli;
    for (const Riga &r : *pezze)
        articoli << NullInTesto(r.value(u"KQ01_ARTICOLO"_s));

    const QString percorso = percorsoFile(nome);
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    ScritturaFile f(percorso);
    const QByteArray contenuto = kessaloDocumento(articoli, identita);
    if (!f.apri() || !f.scrivi(contenuto) || !f.concludi())
        return xgErrore(u"Il file %1 non si può scrivere (%2)"_s.arg(QDir::toNativeSeparators(percorso), f.motivo()));
    EsitoEsportazione e;
    e.ok = true;
    e.file << percorso;
    return e;
}

} // namespace tz::esportazione
