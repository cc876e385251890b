// Veltrasco's database (formati_clientidb.h): its disposition lines, order
// rows and announced pieces read as work orders, by the current reading and
// the older one, and the order dates the older reading left out.
#include "exchange/import/formati_clientidb_interno.h"

#include "core/convert.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/customerdatabase.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"
#include "workorders/statodispo.h"

#include <QDate>
#include <QSet>

#include <memory>

namespace tz::importazione {

using namespace Qt::StringLiterals;
using namespace clientidb;

namespace {

// ---------------------------------------------------------------- the customer's values

// A customer's number to compare with as a number: whole numbers bound as
// integers, others as amounts; nullopt when the value is no number.
std::optional<DbValue> jeNumero(const DbValue &v)
{
    std::optional<Amount> a;
    switch (v.type()) {
    case DbValue::Type::Integer:
        return v;
    case DbValue::Type::Amount:
        a = v.amount();
        break;
    case DbValue::Type::Double:
        a = Amount::fromDouble(v.real());
        break;
    case DbValue::Type::Text:
        a = Amount::fromDecimalString(v.text().trimmed());
        break;
    default:
        break;
    }
    if (!a)
        return std::nullopt;
    if (a->fractionDigits4() == 0)
        return DbValue(static_cast<long long>(a->toInteger()));
    return DbValue(*a);
}

// A date of eight digits, year, month and day (yyyymmdd), or a date column
// as it stands. Null or blank: no date. `valido` false for anything else.
DbValue jeDataAaaaMmGg(const DbValue &v, bool *valido)
{
    *valido = true;
    if (v.isNull())
        return DbValue();
    if (v.type() == DbValue::Type::DateTime)
        return v.dateTime().isValid() ? DbValue(v.dateTime().date()) : DbValue();
    const QString t = NullInTesto(v);
    if (t.isEmpty())
        return DbValue();
    bool cifre = t.size() == 8;
    for (QChar c : t)
        cifre = cifre && c >= u'0' && c <= u'9';
    const QDate d = cifre ? QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.right(2).toInt()) : QDate();
    if (!d.isValid()) {
        *valido = false;
        return DbValue();
    }
    return DbValue(d);
}

// ---------------------------------------------------------------- Veltrasco

const QString kJeRighe = u"HPDI211L"_s;
const QString kJeOrdini = u"HPOC211L"_s;
const QString kJePezzi = u"HPIM211L"_s;

QStringList jeVeltrascoChiavi(const QString &tabella)
{
    if (tabella == kJeRighe)
        return {u"HPNDIS"_s, u"HPRDIS"_s, u"HPDDIS"_s};
    if (tabella == kJeOrdini)
        return {u"HPNDIS"_s, u"HPRDIS"_s, u"HPNORD"_s, u"HPRORD"_s, u"HPNORC"_s};
    return {u"HPNDIS"_s, u"HPRDIS"_s, u"HPNPEZ"_s};
}

enum class JeAttesa {
    NonLetta,        // HPFRI1 <> '*' AND HPFAN1 <> 'A'
    NonAnnullata,    // HPFAN1 <> 'A' (read again whatever its read mark)
    Annullata,       // HPFRI1 <> '*' AND HPFAN1 = 'A'
};

CustomerTable jeVeltrascoTabella(const QString &nome, JeAttesa attesa)
{
    CustomerTable t;
    t.table = nome;
    t.keyColumns = jeVeltrascoChiavi(nome);
    const CustomerCondition nonLetta{u"HPFRI1"_s, CustomerCondition::Op::NotEqual, u"*"_s};
    switch (attesa) {
    case JeAttesa::NonLetta:
        t.waiting = {nonLetta, {u"HPFAN1"_s, CustomerCondition::Op::NotEqual, u"A"_s}};
        break;
    case JeAttesa::NonAnnullata:
        t.waiting = {{u"HPFAN1"_s, CustomerCondition::Op::NotEqual, u"A"_s}};
        break;
    case JeAttesa::Annullata:
        t.waiting = {nonLetta, {u"HPFAN1"_s, CustomerCondition::Op::Equal, u"A"_s}};
        break;
    }
    t.mark = {{u"HPFRI1"_s, u"*"_s}};
    return t;
}

QStringList jeColonneRighe()
{
    return {u"HPCPAR"_s, u"HPDPAR"_s, u"HPCCOL"_s, u"HPVAR1"_s, u"HPVAR2"_s,
            u"HPHPAR"_s, u"HPDCOM"_s, u"HPDCON"_s, u"HPQDIS"_s};
}

QStringList jeColonneOrdini(bool note)
{
    QStringList c = {u"HPCCLI"_s, u"HPDCLI"_s, u"HPNORD"_s, u"HPDORD"_s, u"HPRORD"_s, u"HPNORC"_s, u"HPCARC"_s,
                     u"HPASCL"_s, u"HPNDCL"_s, u"HPAPCL"_s, u"HPOCCL"_s, u"HPROCL"_s, u"HPCNAZ"_s};
    if (note)
        c << u"HPNOTE"_s;
    return c;
}

QStringList jeColonnePezzi()
{
    return {u"HPNPEZ"_s, u"HPQLOR"_s};
}

// "SELECT <key and columns> FROM <table> WHERE <conditions> AND HPNDIS = ? AND HPRDIS = ?".
QString jeVeltrascoSelect(const CustomerTable &t, const QStringList &colonne, bool perDisposizione, Params *p)
{
    QStringList lista = t.keyColumns;
    for (const QString &c : colonne)
        if (!lista.contains(c, Qt::CaseInsensitive))
            lista << c;
    QStringList dove;
    for (const CustomerCondition &c : t.waiting) {
        dove << c.column + (c.op == CustomerCondition::Op::Equal ? u" = ?"_s : u" <> ?"_s);
        *p << c.value;
    }
    if (perDisposizione)
        dove << u"HPNDIS = ?"_s << u"HPRDIS = ?"_s;
    return u"SELECT "_s + lista.join(u", "_s) + u" FROM "_s + t.table + u" WHERE "_s + dove.join(u" AND "_s);
}

struct JeProfiloVeltrasco {
    QString nome;
    // Looks the work order up and updates it (HPRDIS in KQ01_ANNORDINE,
    // notes in KQ01_RD1, every piece not cancelled); otherwise every line is
    // a new work order (HPRDIS in KQ01_RD1, only the unread pieces).
    bool aggiorna = true;
};

// The work orders a line sent again belongs to: the customer's (its code
// compared as a number, so one the office typed with a leading zero is
// still the customer's), with the line's number, year and disposition
// (Null and empty the same; case- and blank-blind as the columns are,
// which the COALESCE alone would lose: a reference kept in another case or
// with a blank the office typed after it is still the line's work order,
// not a new one announcing its pieces again), first by number; other than
// those in `escluse`.
// The condition alone: the update of the work order found asks it again.
QString jeVeltrascoDispoDove(const QString &connessione, const QString &cliente, const QString &ndis,
                             const QString &ddis, const QString &rdis, Params *p)
{
    *p = {DbValue(numeroIniziale(cliente)), ndis, ddis, rdis};
    return testoComeNumero(Database::dialect(connessione), u"KQ01_CLIENTE"_s)
           + u" = ? "
             "AND LOWER(TRIM(COALESCE(KQ01_DISPOCLI, ''))) = LOWER(TRIM(COALESCE(?, ''))) "
             "AND LOWER(TRIM(COALESCE(KQ01_RD5, ''))) = LOWER(TRIM(COALESCE(?, ''))) "
             "AND LOWER(TRIM(COALESCE(KQ01_ANNORDINE, ''))) = LOWER(TRIM(COALESCE(?, '')))"_s;
}

QString jeVeltrascoDispoSql(const QString &connessione, const QString &cliente, const QString &ndis,
                            const QString &ddis, const QString &rdis, const QStringList &escluse, Params *p)
{
    QString sql = u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_SALVA FROM KQ01_SCHEDE WHERE "_s
                  + jeVeltrascoDispoDove(connessione, cliente, ndis, ddis, rdis, p);
    if (!escluse.isEmpty()) {
        QStringList segni;
        for (const QString &n : escluse) {
            segni << u"?"_s;
            *p << DbValue(n);
        }
        sql += u" AND KQ01_COD_NUMERO_KQ02 NOT IN ("_s + segni.join(u',') + u')';
    }
    return sql + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s;
}

struct JeLineaNuova {
    QString ndis, ddis, rdis, mostrata;
};

struct JeStatoVeltrasco {
    std::unique_ptr<CustomerDatabase> db;
    JeSegni segni;
    QString cliente;
    QString connessione; // ours
    // The lines that make a new work order, by their row in the run.
    QHash<int, JeLineaNuova> nuove;
    QStringList numeri; // the work orders the run's transaction has written
};

PianoImportazione jeVeltrascoPiano(const JeProfiloVeltrasco &profilo, JeStatoVeltrasco &st,
                                   const SorgenteImportazione &s)
{
    PianoImportazione piano;
    st.segni = {};
    st.nuove.clear();
    st.numeri.clear();
    st.db = std::make_unique<CustomerDatabase>(CustomerDatabase::fromSettings(u"EXP"_s, u"Conn20"_s));
    CustomerDatabase &db = *st.db;
    auto fallita = [&](const QString &errore) {
        piano.dispo.clear();
        piano.errore = errore;
        st.segni = {};
        return piano;
    };

    CustomerTable tabRighe = jeVeltrascoTabella(kJeRighe, JeAttesa::NonLetta);
    tabRighe.columns = jeColonneRighe();
    const CustomerTable tabOrdini = jeVeltrascoTabella(kJeOrdini, JeAttesa::NonLetta);
    const CustomerTable tabPezzi =
        jeVeltrascoTabella(kJePezzi, profilo.aggiorna ? JeAttesa::NonAnnullata : JeAttesa::NonLetta);
    const std::optional<QList<CustomerRow>> righe = db.readWaiting(tabRighe);
    if (!righe)
        return fallita(db.lastError());
    const QStringList marche = {u"HPFRI1"_s, u"HPFAN1"_s};
    if (!db.checkTable(kJeOrdini, tabOrdini.keyColumns + jeColonneOrdini(profilo.aggiorna) + marche)
        || !db.checkTable(kJePezzi, tabPezzi.keyColumns + jeColonnePezzi() + marche))
        return fallita(db.lastError());

    const QString cliente = numeroIniziale(s.dati.cliente).toDecimalString();
    st.cliente = cliente;
    st.connessione = s.connessione;
    const QDate oggi = QDate::currentDate();
    // A line with the work order it updates (or none, a new one).
    struct JeDecisa {
        int i = 0;                  // the line's index in the first reading
        DispoDaScrivere d;          // the work order found (aggiorna) or none
        QSet<QString> numeriTenuti; // keys of the customer piece numbers of the pieces kept
    };
    // A line's key and delivery date as the work order takes them; the
    // empty text, or why the line does not read.
    struct JeLinea {
        DbValue ndis, rdis, consegna;
        QString testoNdis, testoRdis, testoDdis;
    };
    auto leggiLinea = [&](const CustomerRow &l, JeLinea *out) {
        auto rigaErrata = [&](const QString &testo) {
            return db.tableMessage(kJeRighe, u"riga "_s + jeRigaMostrata(l, tabRighe.keyColumns) + u": "_s + testo);
        };
        const std::optional<DbValue> ndis = jeNumero(l.value(u"HPNDIS"_s));
        const std::optional<DbValue> rdis = jeNumero(l.value(u"HPRDIS"_s));
        if (!ndis || !rdis)
            return rigaErrata(u"HPNDIS e HPRDIS devono essere numeri"_s);
        bool dataValida = true;
        out->consegna = jeDataAaaaMmGg(l.value(u"HPDCON"_s), &dataValida);
        if (!dataValida)
            return rigaErrata(u"data di consegna HPDCON non valida: \""_s + jeTesto(l, u"HPDCON"_s) + u'"');
        out->ndis = *ndis;
        out->rdis = *rdis;
        out->testoNdis = jeTesto(l, u"HPNDIS"_s);
        out->testoRdis = jeTesto(l, u"HPRDIS"_s);
        out->testoDdis = jeTesto(l, u"HPDDIS"_s);
        return QString();
    };
    // First every line's work order and every question: a line whose update
    // is refused leaves no work order.
    QList<JeDecisa> decise;
    for (int i = 0; i < righe->size(); ++i) {
        const CustomerRow &l = righe->at(i);
        JeLinea linea;
        if (const QString e = leggiLinea(l, &linea); !e.isEmpty())
            return fallita(e);
        const QString &testoNdis = linea.testoNdis, &testoRdis = linea.testoRdis, &testoDdis = linea.testoDdis;

        DispoDaScrivere d;
        d.riga = i + 1;
        QSet<QString> numeriTenuti; // keys of the customer piece numbers of the pieces kept
        if (profilo.aggiorna) {
            Query q(s.connessione);
            Params pd;
            const QString sql = jeVeltrascoDispoSql(s.connessione, cliente, testoNdis, testoDdis, testoRdis, {}, &pd);
            if (!q.exec(sql, pd))
                return fallita(u"KQ01_SCHEDE: "_s + q.lastError());
            if (q.next()) {
                // Written by its number as stored (the blank an importer
                // left after it included), told and counted by it trimmed.
                const QString numeroSalvato = testoComeSalvato(q.value(0));
                const QString numero = NullInTesto(q.value(0));
                // Case-blind, as the column compares: an "a" is open. The
                // write checks the text as read, so that is what it is given.
                const QString statoLetto = NullInTesto(q.value(1));
                const QString stato = letteraStato(q.value(1));
                // Its own pieces: a work order kept under the other
                // spelling of the number is another one, with its own.
                Query p(s.connessione);
                if (!p.exec(u"SELECT KQ21_ID, KQ21_NUMPEZCLI_KQ02, KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE "
                            "WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                                + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                            codiceComeSalvato(numero) << parametriSpellingDellaDispo(numeroSalvato)))
                    return fallita(u"KQ21_PEZZEORIGINE: "_s + p.lastError());
                QList<long long> tenute;
                while (p.next())
                    if (pezzaOriginePresa(p.value(2))) {
                        tenute.append(p.value(0).integer());
                        numeriTenuti.insert(chiaveNumeroPezza(NullInTesto(p.value(1))));
                    }
                if (stato != statodispo::Aperta || !tenute.isEmpty()) {
                    QString domanda = u"La disposizione "_s + numero + u" (disposizione del cliente "_s + testoNdis
                                      + u'/' + testoRdis + u' ' + testoDdis
                                      + u") è già stata importata e il cliente l'ha inviata di nuovo."_s;
                    if (stato != statodispo::Aperta)
                        domanda += u"\nÈ nello stato \""_s + stato + u"\": aggiornandola torna aperta (A)."_s;
                    if (!tenute.isEmpty())
                        domanda += u'\n' + QString::number(tenute.size())
                                   + u" pezze di origine sono già prese da una stazione: restano come sono, "
                                     "le altre vengono sostituite."_s;
                    domanda += u"\nAggiornare la disposizione?"_s;
                    if (msgBox(domanda, Buttons::YesNo, Icon::None, profilo.nome) != Answer::Yes) {
                        piano.saltate.append({i + 1, u"disposizione "_s + numero
                                                         + u" non aggiornata: la riga del cliente resta da leggere"_s});
                        continue;
                    }
                }
                d.aggiorna = numeroSalvato;
                d.statoLetto = statoLetto;
                d.doveLetto = jeVeltrascoDispoDove(s.connessione, cliente, testoNdis, testoDdis, testoRdis,
                                                   &d.parametriLetti);
                // The work-order form's lock as read: a save there since
                // (what the office typed, the question's state) is not
                // written over unseen.
                d.salvaLetto = q.value(2);
                d.sostituisciPezze = true;
                d.pezzeTenute = tenute;
                // The common columns of a new work order, state "A" and
                // today's date among them.
                d.comuniInAggiornamento = true;
            } else {
                st.nuove.insert(d.riga, {testoNdis, testoDdis, testoRdis, jeRigaMostrata(l, tabRighe.keyColumns)});
            }
        }
        decise.append({i, std::move(d), std::move(numeriTenuti)});
    }

    // Then the lines read again: while a question was read the customer's
    // system may have cancelled, taken or corrected one. A line is written
    // as it waits now, or, waiting no more, not at all (the log says so); a
    // line come meanwhile is left to the next run. Its order rows and
    // pieces are read after every question too.
    const std::optional<QList<CustomerRow>> ancora = db.readWaiting(tabRighe);
    if (!ancora)
        return fallita(db.lastError());
    QHash<QString, CustomerRow> inAttesa;
    for (const CustomerRow &r : *ancora)
        inAttesa.insert(jeChiaveRiga(r, tabRighe.keyColumns), r);
    QSet<QString> ordiniPresi, pezziPresi;
    for (JeDecisa &decisa : decise) {
        const int i = decisa.i;
        const auto attesa = inAttesa.constFind(jeChiaveRiga(righe->at(i), tabRighe.keyColumns));
        if (attesa == inAttesa.cend()) {
            piano.avvisi << db.tableMessage(kJeRighe, u"riga "_s + jeRigaMostrata(righe->at(i), tabRighe.keyColumns)
                                                          + u" cambiata nel frattempo nel database del cliente: "
                                                            "non importata"_s);
            continue;
        }
        const CustomerRow &l = *attesa;
        // The key is the one read first; the rest may have changed.
        JeLinea linea;
        if (const QString e = leggiLinea(l, &linea); !e.isEmpty())
            return fallita(e);
        const QString &testoNdis = linea.testoNdis, &testoRdis = linea.testoRdis, &testoDdis = linea.testoDdis;
        const DbValue &ndis = linea.ndis, &rdis = linea.rdis, &consegna = linea.consegna;
        const QString articolo = jeTesto(l, u"HPCPAR"_s);
        DispoDaScrivere &d = decisa.d;
        const QSet<QString> &numeriTenuti = decisa.numeriTenuti;

        // The line's columns: every one written, empty ones too.
        setRecordValue(d.colonne, u"KQ01_DISPOCLI"_s, testoNdis);
        setRecordValue(d.colonne, profilo.aggiorna ? u"KQ01_ANNORDINE"_s : u"KQ01_RD1"_s, testoRdis);
        setRecordValue(d.colonne, u"KQ01_RD5"_s, testoDdis);
        setRecordValue(d.colonne, u"KQ01_FINISSAG"_s, articolo);
        setRecordValue(d.colonne, u"KQ01_ARTICOLO"_s, articolo + u' ' + jeTesto(l, u"HPDPAR"_s));
        setRecordValue(d.colonne, u"KQ01_COLORE"_s, jeTesto(l, u"HPCCOL"_s));
        setRecordValue(d.colonne, u"KQ01_DISEGNO"_s, jeTesto(l, u"HPVAR1"_s));
        setRecordValue(d.colonne, u"KQ01_STAGIONE"_s, jeTesto(l, u"HPVAR2"_s));
        setRecordValue(d.colonne, u"KQ01_ALTEZZA"_s, jeTesto(l, u"HPHPAR"_s));
        setRecordValue(d.colonne, u"KQ01_ALTEZZAUT"_s, jeTesto(l, u"HPHPAR"_s));
        setRecordValue(d.colonne, u"KQ01_COMPOSIZ"_s, jeTesto(l, u"HPDCOM"_s));
        setRecordValue(d.colonne, u"KQ01_CONSEGNA"_s, consegna);
        setRecordValue(d.colonne, u"KQ01_BOLLAD"_s, oggi);
        d.metri = NullInValuta(l.value(u"HPQDIS"_s));
        // "IMPORTATA   2600001 - ART - 12.5 mt": the word in a column of 12
        // before the number; a line without metres gives no figure.
        if (profilo.aggiorna)
            d.testaLog = (d.aggiorna.isEmpty() ? u"IMPORTATA"_s : u"AGGIORNATA"_s).leftJustified(12);
        d.descrizioneLog = articolo + u" -"_s;
        if (l.value(u"HPQDIS"_s).isNull()) {
            d.descrizioneLog += u"  mt"_s;
            d.logSenzaMetri = true;
        }

        // The order data: the first unread order row not taken by an
        // earlier line of this run.
        {
            Params p;
            const QString sql = jeVeltrascoSelect(tabOrdini, jeColonneOrdini(profilo.aggiorna), true, &p);
            p << ndis << rdis;
            const std::optional<QList<CustomerRow>> ordini = db.select(kJeOrdini, sql, p);
            if (!ordini)
                return fallita(db.lastError());
            for (const CustomerRow &o : *ordini) {
                const QString k = jeChiaveRiga(o, tabOrdini.keyColumns);
                if (ordiniPresi.contains(k))
                    continue;
                ordiniPresi.insert(k);
                setRecordValue(d.colonne, u"KQ01_RD2"_s, jeTesto(o, u"HPCCLI"_s).left(50));
                setRecordValue(d.colonne, u"KQ01_COMMITT"_s, jeTesto(o, u"HPDCLI"_s).left(30));
                setRecordValue(d.colonne, u"KQ01_ORDINE"_s, jeTesto(o, u"HPNORD"_s).left(12));
                setRecordValue(d.colonne, u"KQ01_ORDINEold"_s, jeTesto(o, u"HPDORD"_s));
                setRecordValue(d.colonne, u"KQ01_RD3"_s, jeTesto(o, u"HPRORD"_s));
                setRecordValue(d.colonne, u"KQ01_RD4"_s, jeTesto(o, u"HPNORC"_s));
                setRecordValue(d.colonne, u"KQ01_CLI_ARTIC"_s, jeTesto(o, u"HPCARC"_s).left(25));
                setRecordValue(d.colonne, u"KQ01_DESTINA"_s, jeTesto(o, u"HPASCL"_s).left(30));
                setRecordValue(d.colonne, u"KQ01_INDIRDEST"_s, jeTesto(o, u"HPNDCL"_s));
                setRecordValue(d.colonne, u"KQ01_INDIRDEST2"_s,
                               jeTesto(o, u"HPAPCL"_s) + u' ' + jeTesto(o, u"HPOCCL"_s) + u" ("_s
                                   + jeTesto(o, u"HPROCL"_s) + u')' + jeTesto(o, u"HPCNAZ"_s));
                if (profilo.aggiorna) {
                    const QString note = jeTesto(o, u"HPNOTE"_s);
                    setRecordValue(d.colonne, u"KQ01_RD1"_s, note.size() > 236 ? note.right(15).trimmed() : u""_s);
                }
                st.segni.aggiungi(tabOrdini, o);
                break;
            }
        }

        // The announced pieces.
        {
            Params p;
            const QString sql = jeVeltrascoSelect(tabPezzi, jeColonnePezzi(), true, &p);
            p << ndis << rdis;
            const std::optional<QList<CustomerRow>> pezzi = db.select(kJePezzi, sql, p);
            if (!pezzi)
                return fallita(db.lastError());
            for (const CustomerRow &r : *pezzi) {
                if (!profilo.aggiorna) {
                    // A piece goes to the first work order that takes it.
                    const QString k = jeChiaveRiga(r, tabPezzi.keyColumns);
                    if (pezziPresi.contains(k))
                        continue;
                    pezziPresi.insert(k);
                }
                const QString numeroPezza = jeTesto(r, u"HPNPEZ"_s);
                // A piece a station holds stands for itself: not added twice,
                // whatever blanks or case the customer sends its number with.
                if (!numeriTenuti.contains(chiaveNumeroPezza(numeroPezza))) {
                    PezzaDaScrivere pezza;
                    pezza.riga = i + 1;
                    pezza.numeroCliente = numeroPezza;
                    pezza.metri = NullInValuta(r.value(u"HPQLOR"_s));
                    d.pezze.append(std::move(pezza));
                }
                st.segni.aggiungi(tabPezzi, r);
            }
        }
        st.segni.aggiungi(tabRighe, l);
        piano.dispo.append(std::move(d));
    }

    // The cancelled rows still unread are read now and marked with the rest.
    for (const QString &nome : {kJePezzi, kJeRighe, kJeOrdini}) {
        const CustomerTable t = jeVeltrascoTabella(nome, JeAttesa::Annullata);
        Params p;
        const QString sql = jeVeltrascoSelect(t, {}, false, &p);
        const std::optional<QList<CustomerRow>> annullate = db.select(nome, sql, p);
        if (!annullate)
            return fallita(db.lastError());
        for (const CustomerRow &r : *annullate)
            st.segni.aggiungi(t, r);
    }
    return piano;
}

FormatoImportazione jeFormatoVeltrasco(const JeProfiloVeltrasco &profilo)
{
    FormatoImportazione f;
    f.nome = profilo.nome;
    f.scriveLingue = false;
    f.scrivePrezzo = false;
    f.scriveNomeCliente = true;
    f.chiusura = Chiusura::Messaggio;
    f.testoChiusura = u"IMPORTAZIONE COMPLETATA"_s;
    auto stato = std::make_shared<JeStatoVeltrasco>();
    f.pianifica = [profilo, stato](const SorgenteImportazione &s) { return jeVeltrascoPiano(profilo, *stato, s); };
    if (profilo.aggiorna)
        f.scriviAltro = [stato](Transaction &tx, const DispoDaScrivere &d, const QString &numero) {
            // The customer's rows are marked only after our commit: a second
            // workplace reading the same line meanwhile found no work order
            // for it either. The runs look again one after the other, under
            // the imports' lock, and the second writes nothing.
            stato->numeri << numero;
            const auto it = stato->nuove.constFind(d.riga);
            if (it == stato->nuove.cend())
                return QString();
            if (!tx.lockTable(kJeRighePrese))
                return tx.lastError();
            Params p;
            const QString sql = jeVeltrascoDispoSql(stato->connessione, stato->cliente, it->ndis, it->ddis, it->rdis, stato->numeri, &p);
            std::optional<Query> q = tx.select(sql, p);
            if (!q)
                return tx.lastError();
            if (q->next())
                return u"riga "_s + it->mostrata + u" già importata nel frattempo nella disposizione "_s
                       + NullInTesto(q->value(0)) + u" (un'altra postazione): ripetere l'importazione"_s;
            return QString();
        };
    f.dopoCommit = [stato](const EsitoImportazione &) {
        if (!stato->db)
            return QString();
        const QString t = jeSegnaDopoCommit(*stato->db, stato->segni, &jeVeltrascoChiavi);
        stato->segni = {};
        return t;
    };
    return f;
}

} // namespace

FormatoImportazione formatoVeltrasco()
{
    return jeFormatoVeltrasco({u"Veltrasco"_s, true});
}

FormatoImportazione formatoVeltrascoVecchio()
{
    return jeFormatoVeltrasco({u"Veltrasco"_s, false});
}

EsitoDateOrdine aggiornaDateOrdineVeltrasco(const QString &connessione, const QString &cliente)
{
    EsitoDateOrdine esito;
    CustomerDatabase db = CustomerDatabase::fromSettings(u"EXP"_s, u"Conn20"_s);
    if (!db.checkTable(kJeOrdini, {u"HPNDIS"_s, u"HPRDIS"_s, u"HPFAN1"_s, u"HPDORD"_s})) {
        esito.errore = db.lastError();
        return esito;
    }

    // Everything read first, then one transaction for every update. A work
    // order is written by its number as stored (a blank an importer left
    // after it included) and listed by the number trimmed.
    struct DaScrivere {
        QString chiave, numero, data;
        DbValue dispocli, rd1; // as read: the order the date is that of
    };
    QList<DaScrivere> daScrivere;
    // The customer code as a number: a work order whose code the office
    // typed with a leading zero or blank is the same customer's.
    const QString selezione = testoComeNumero(Database::dialect(connessione), u"KQ01_CLIENTE"_s)
                              + u" = ? AND TRIM(COALESCE(KQ01_ORDINE, '')) <> '' AND TRIM(COALESCE(KQ01_RD1, '')) <> ''"_s;
    const DbValue codiceCliente(numeroIniziale(cliente));
    {
        Query q(connessione);
        if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_DISPOCLI, KQ01_RD1 FROM KQ01_SCHEDE WHERE "_s + selezione
                        + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                    {codiceCliente})) {
            esito.errore = u"KQ01_SCHEDE: "_s + q.lastError();
            return esito;
        }
        QList<std::tuple<QString, QString, DbValue, DbValue>> schede;
        while (q.next())
            schede.append({testoComeSalvato(q.value(0)), NullInTesto(q.value(0)), q.value(1), q.value(2)});
        // The work orders come in their number's index order, as read: one
        // that cannot be read ends the walk as the last does, and the orders
        // after it would get no date while the update says it is done.
        if (letturaInterrotta(q)) {
            esito.errore = u"KQ01_SCHEDE: "_s + q.lastError();
            return esito;
        }
        for (const auto &[chiave, numero, dispocliLetto, rd1Letto] : schede) {
            const QString dispocli = NullInTesto(dispocliLetto);
            const QString rd1 = NullInTesto(rd1Letto);
            // KQ01_RD1 holds the customer's HPRDIS: 1 to 98 only.
            const Amount rdis = NullInValuta(DbValue(rd1));
            if (rdis <= Amount() || rdis >= Amount(99))
                continue;
            const std::optional<DbValue> ndis = jeNumero(DbValue(dispocli));
            const std::optional<DbValue> nrdis = jeNumero(DbValue(rdis));
            if (!ndis || !nrdis)
                continue;
            // Read or not, only not cancelled.
            const std::optional<QList<CustomerRow>> righe =
                db.select(kJeOrdini, u"SELECT HPDORD FROM HPOC211L WHERE HPFAN1 <> ? AND HPNDIS = ? AND HPRDIS = ?"_s,
                          {u"A"_s, *ndis, *nrdis});
            if (!righe) {
                esito.errore = db.lastError();
                return esito;
            }
            if (!righe->isEmpty())
                daScrivere.append({chiave, numero, jeTesto(righe->front(), u"HPDORD"_s), dispocliLetto, rd1Letto});
        }
    }

    for (int i = 0; i < daScrivere.size(); ++i)
        msgBox(u"ok"_s);
    if (!daScrivere.isEmpty()) {
        const RecordWriter schede(u"KQ01_SCHEDE"_s);
        Transaction tx(connessione);
        QString errore;
        for (const DaScrivere &w : std::as_const(daScrivere)) {
            // The work order as the reading selected it, asked again: one
            // given to another customer, or to another of the customer's
            // orders, while the "ok"s were read would take a date that is
            // not its order's.
            const RecordResult r = schede.update(
                tx, {{u"KQ01_ORDINEold"_s, w.data}},
                u"KQ01_COD_NUMERO_KQ02 = ? AND "_s + selezione + u" AND KQ01_DISPOCLI = ? AND KQ01_RD1 = ?"_s,
                {w.chiave, codiceCliente, w.dispocli, w.rd1});
            if (!r.ok) {
                errore = w.numero + u": "_s + r.error;
                break;
            }
            // Listed as updated, it would say a date was written that is not.
            if (r.rowsAffected == 0) {
                const std::optional<DbValue> c = tx.scalar(
                    u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {w.chiave});
                if (!c) {
                    errore = w.numero + u": "_s + tx.lastError();
                    break;
                }
                errore = u"La disposizione "_s + w.numero
                         + (NullInValuta(*c).isZero()
                                ? u" è stata eliminata o rinumerata nel frattempo"_s
                                : u" ha cambiato nel frattempo cliente o riferimenti del cliente"_s)
                         + u": nessuna data scritta, ripetere l'aggiornamento."_s;
                break;
            }
            esito.aggiornate.append(w.numero);
        }
        if (!errore.isEmpty())
            tx.fail(errore);
        if (!tx.commit()) {
            esito.aggiornate.clear();
            esito.errore = errore.isEmpty() ? tx.lastError() : errore;
            return esito;
        }
    }
    msgBox(u"FINE"_s);
    esito.ok = true;
    return esito;
}

} // namespace tz::importazione
