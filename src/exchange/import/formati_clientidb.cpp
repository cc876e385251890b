#include "exchange/import/formati_clientidb.h"

#include "core/convert.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/customerdatabase.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "platform/ui/prompt.h"
#include "quality/sqlnumeri.h"
#include "workorders/statodispo.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSet>

#include <memory>

namespace tz::importazione {

using namespace Qt::StringLiterals;

namespace {

// ---------------------------------------------------------------- the customer's values

// A text column of ours from a customer's value: Null stays Null, any other
// value its text without leading and trailing blanks, cut to `massimo`
// characters when given.
DbValue jeRifilato(const DbValue &v, int massimo = 0)
{
    if (v.isNull())
        return DbValue();
    const QString t = NullInTesto(v);
    return DbValue(massimo > 0 ? t.left(massimo) : t);
}

// A customer's value as text: Null gives the empty text, stored as such
// (the driver would bind a null QString as Null).
QString jeNonNullo(const QString &t)
{
    return testoNonNullo(t);
}

QString jeTesto(const CustomerRow &r, const QString &colonna)
{
    return jeNonNullo(NullInTesto(r.value(colonna)));
}

// The columns' texts joined without separator, a Null part as empty.
QString jeUnite(const CustomerRow &r, const QStringList &colonne)
{
    QString t;
    for (const QString &c : colonne)
        t += jeTesto(r, c);
    return t;
}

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

// Metres of a customer's row: nullopt for Null or blank (no metres); a text
// takes "," or "." as its decimal point. `valido` false when it is no number.
std::optional<Amount> jeMetri(const DbValue &v, bool *valido)
{
    *valido = true;
    switch (v.type()) {
    case DbValue::Type::Null:
        return std::nullopt;
    case DbValue::Type::Integer:
    case DbValue::Type::Amount:
    case DbValue::Type::Double:
        return NullInValuta(v);
    case DbValue::Type::Text: {
        QString t = v.text().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        t.replace(u',', u'.');
        if (std::optional<Amount> a = Amount::fromDecimalString(t))
            return a;
        break;
    }
    default:
        break;
    }
    *valido = false;
    return std::nullopt;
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

// A row as messages show it: "COL1=v1, COL2=v2".
QString jeRigaMostrata(const CustomerRow &r, const QStringList &colonne)
{
    QStringList parti;
    for (const QString &c : colonne) {
        const DbValue v = r.value(c);
        parti << c + u'=' + (v.isNull() ? u"Null"_s : v.debugString());
    }
    return parti.join(u", "_s);
}

// A row's key as one text, to tell rows apart within a run.
QString jeChiaveRiga(const CustomerRow &r, const QStringList &colonne)
{
    QStringList parti;
    for (const QString &c : colonne) {
        const DbValue v = r.value(c);
        parti << QString::number(int(v.type())) + u':' + v.debugString();
    }
    return parti.join(QChar(0x1f));
}

// The rows of one run to mark after the local commit, each once.
struct JeSegni {
    CustomerMarks segni;
    QSet<QString> gia;
    void aggiungi(const CustomerTable &t, const CustomerRow &r)
    {
        const QString k = t.table + QChar(0x1e) + jeChiaveRiga(r, t.keyColumns);
        if (gia.contains(k))
            return;
        gia.insert(k);
        segni.add(t, r);
    }
};

// The marks written after the commit, and what the log says of them. A
// failure is also said at once: the work orders stand, but the rows will
// be offered again by the next run.
QString jeSegnaDopoCommit(CustomerDatabase &db, const JeSegni &s,
                          QStringList (*chiavi)(const QString &tabella))
{
    if (s.segni.isEmpty())
        return {};
    const CustomerMarkReport r = db.markTaken(s.segni);
    if (!r.ok) {
        const QString t = r.error
                          + u". Le disposizioni sono state scritte, ma le righe non sono segnate come lette nel "
                            "database del cliente: la prossima importazione le proporrà di nuovo."_s;
        msgBox(t, Buttons::Ok, Icon::Critical);
        return t;
    }
    QStringList righe;
    for (const auto &[tabella, riga] : r.notWaiting)
        righe << db.tableMessage(tabella, u"riga "_s + jeRigaMostrata(riga, chiavi(tabella))
                                              + u" cambiata nel frattempo nel database del cliente: non segnata"_s);
    for (const auto &[tabella, riga] : r.ambiguous)
        righe << db.tableMessage(tabella, u"più righe con la chiave "_s + jeRigaMostrata(riga, chiavi(tabella))
                                              + u": segnate tutte"_s);
    return righe.join(u"\r\n"_s);
}

// ---------------------------------------------------------------- rows taken over

// The customer's rows are marked only after our commit, in a database of
// their own, so a second workplace reading the same waiting rows meanwhile
// would make their work orders again. Each row taken over is recorded in the
// mill's database with the run's work orders (KQ43_RIGHEIMPORTATE, one
// unique key per row): a run that finds its rows recorded for a work order
// that still stands writes nothing, and a reading that finds them skips them
// and marks them again (the mark of the run that took them may have failed).
// A row whose work order has been deleted since is the customer's to send
// again, and is imported as new.
const QString kJeRighePrese = u"KQ43_RIGHEIMPORTATE"_s;

// The row's key as a fixed-width text: exact (case and type kept) whatever
// the columns' widths, and compared alike by both engines.
QString jeImpronta(const CustomerRow &r, const QStringList &colonne)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(jeChiaveRiga(r, colonne).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The recorded rows among `impronte` of the layout's table whose work order
// still stands, other than the work orders in `escluse`: impronta ->
// work-order number. nullopt on a failed read.
template <class Q>
std::optional<QHash<QString, QString>> jeRighePrese(Q &&select, const QString &formato, const QString &tabella,
                                                    const QStringList &impronte, const QStringList &escluse = {})
{
    QHash<QString, QString> prese;
    constexpr int kBlocco = 200;
    for (int i = 0; i < impronte.size(); i += kBlocco) {
        const QStringList parte = impronte.mid(i, kBlocco);
        Params p{DbValue(formato), DbValue(tabella)};
        QStringList segni;
        for (const QString &k : parte) {
            segni << u"?"_s;
            p << DbValue(k);
        }
        QString sql = u"SELECT KQ43_CHIAVE, KQ43_DISPO FROM KQ43_RIGHEIMPORTATE "
                      "JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ43_DISPO "
                      "WHERE KQ43_FORMATO = ? AND KQ43_TABELLA = ? AND KQ43_CHIAVE IN ("_s
                      + segni.join(u',') + u')';
        if (!escluse.isEmpty()) {
            QStringList altri;
            for (const QString &n : escluse) {
                altri << u"?"_s;
                p << DbValue(n);
            }
            sql += u" AND KQ43_DISPO NOT IN ("_s + altri.join(u',') + u')';
        }
        std::optional<Query> q = select(sql, p);
        if (!q)
            return std::nullopt;
        while (q->next())
            prese.insert(NullInTesto(q->value(0)), NullInTesto(q->value(1)));
    }
    return prese;
}

std::optional<QHash<QString, QString>> jeRighePreseLette(const QString &connessione, const QString &formato,
                                                         const QString &tabella, const QStringList &impronte,
                                                         QString *errore)
{
    auto leggi = [&](const QString &sql, const Params &p) -> std::optional<Query> {
        Query q(connessione);
        if (!q.exec(sql, p)) {
            *errore = kJeRighePrese + u": "_s + q.lastError();
            return std::nullopt;
        }
        return q;
    };
    return jeRighePrese(leggi, formato, tabella, impronte);
}

// Inside the run's transaction: records the rows of one work order, or says
// why the run must write nothing (another workplace took them meanwhile).
// `scritteOra` are the work orders this run has written so far, `numero` among
// them: a record naming one of them is a stale one whose number the run drew
// again (its work order deleted since).
QString jeRegistraPrese(Transaction &tx, const QString &formato, const QString &tabella,
                        const QStringList &impronte, const QStringList &mostrate, const QString &numero,
                        const QStringList &scritteOra)
{
    if (impronte.isEmpty())
        return {};
    // Two runs record one after the other; the second sees the first's rows.
    if (!tx.lockTable(kJeRighePrese))
        return tx.lastError();
    auto leggi = [&tx](const QString &sql, const Params &p) { return tx.select(sql, p); };
    const std::optional<QHash<QString, QString>> prese = jeRighePrese(leggi, formato, tabella, impronte, scritteOra);
    if (!prese)
        return tx.lastError();
    for (int i = 0; i < impronte.size(); ++i)
        if (const auto it = prese->constFind(impronte[i]); it != prese->cend())
            return u"riga "_s + mostrate.value(i) + u" già importata nel frattempo nella disposizione "_s + *it
                   + u" (un'altra postazione): ripetere l'importazione"_s;
    // What stands recorded for these rows names work orders deleted since.
    Params del{DbValue(formato), DbValue(tabella)};
    QStringList segni;
    QList<Params> righe;
    for (const QString &k : impronte) {
        segni << u"?"_s;
        del << DbValue(k);
        righe.append({DbValue(formato), DbValue(tabella), DbValue(k), DbValue(numero), DbValue(QDate::currentDate())});
    }
    if (!tx.exec(u"DELETE FROM KQ43_RIGHEIMPORTATE WHERE KQ43_FORMATO = ? AND KQ43_TABELLA = ? AND KQ43_CHIAVE IN ("_s
                     + segni.join(u',') + u')',
                 del))
        return tx.lastError();
    const RecordResult r = RecordWriter(kJeRighePrese)
                               .insertMany(tx,
                                           {u"KQ43_FORMATO"_s, u"KQ43_TABELLA"_s, u"KQ43_CHIAVE"_s, u"KQ43_DISPO"_s,
                                            u"KQ43_DATA"_s},
                                           righe);
    return r.ok ? QString() : r.error;
}

// ---------------------------------------------------------------- Vantora

const QString kJeVantoraTabella = u"DXCBIGROLLEXP"_s;

QStringList jeVantoraChiaveOrdine()
{
    return {u"PDCOUNTERCOMPANYCODE"_s, u"PDCOUNTERCODE"_s, u"PDCODE"_s};
}

QStringList jeVantoraContenitore()
{
    return {u"CONTAINERITEMTYPECODE"_s, u"CONTAINERSUBCODE01"_s, u"CONTAINERELEMENTCODE"_s};
}

QStringList jeVantoraChiavi(const QString &)
{
    return jeVantoraChiaveOrdine() + jeVantoraContenitore();
}

CustomerTable jeVantoraTabella()
{
    CustomerTable t;
    t.table = kJeVantoraTabella;
    t.keyColumns = jeVantoraChiavi({});
    t.waiting = {{u"STATUS"_s, CustomerCondition::Op::Equal, 0}};
    t.mark = {{u"STATUS"_s, 2}};
    t.columns = {
        u"bigrollquantity"_s, u"ITEMDESCRIPTION"_s, u"CUSTOMERITEMCODE"_s, u"SEASONCODE"_s,
        u"DESIGNDESCRIPTION"_s, u"COLORDESCRIPTION"_s, u"CUSTOMERDESIGNDESCR"_s, u"CUSTOMERCOLORDESCRIPTION"_s,
        u"COMPOSITIONDESCRIPTION"_s, u"EXTERNALREFERENCE"_s, u"DLVSALORDLINESALORDCNTCODE"_s,
        u"DLVSALESORDERLINEORDERLINE"_s, u"DLVSALESORDERLINEORDERSUBLINE"_s, u"DLVSALORDLINECMPORDERLINE"_s,
        u"DELIVERYDELIVERYLINE"_s, u"DELPTCODE"_s, u"COMPANYDESTCODE"_s, u"DELPTDESC"_s, u"DELPTADDR"_s,
        u"DELPTTOWN"_s, u"DELPTCAP"_s, u"DELPTCOUNTRY"_s, u"POCODE"_s, u"Altezza"_s, u"CUSTOMERDESCRIPTION"_s,
        u"PESOMTL"_s, u"PESOMTQ"_s, u"COMPANYCODE"_s, u"EnviromentType"_s, u"EnviromentCode"_s,
        u"DLVSALORDERLINESALESORDERCODE"_s, u"ItemTypeCode"_s, u"COMPANYDESCRIPTION"_s,
    };
    return t;
}

// The work order's own columns, from the row that opens it.
RecordValues jeVantoraColonne(const CustomerRow &r, const QString &chiave)
{
    auto v = [&](const char *c) { return r.value(QString::fromLatin1(c)); };
    auto testo = [&](const char *c) { return DbValue(jeNonNullo(NullInTesto(v(c)))); };
    auto valuta = [&](const char *c) { return DbValue(NullInValuta(v(c))); };
    RecordValues c = {
        {u"KQ01_DISPOCLI"_s, chiave},
        {u"KQ01_ARTICOLO"_s, jeRifilato(v("ITEMDESCRIPTION"), 40)},
        {u"KQ01_CLI_ARTIC"_s, jeRifilato(v("CUSTOMERITEMCODE"))},
        {u"KQ01_STAGIONE"_s, jeRifilato(v("SEASONCODE"))},
        {u"KQ01_DISEGNO"_s, jeRifilato(v("DESIGNDESCRIPTION"), 25)},
        {u"KQ01_COLORE"_s, jeRifilato(v("COLORDESCRIPTION"), 30)},
        // Crosswise, as the group's data has always been read: the design
        // text to the customer's colour column, the colour to the design.
        {u"KQ01_COLOCLI"_s, jeRifilato(v("CUSTOMERDESIGNDESCR"), 30)},
        {u"KQ01_DISCLI"_s, jeRifilato(v("CUSTOMERCOLORDESCRIPTION"), 30)},
        {u"KQ01_COMPOSIZ"_s, jeRifilato(v("COMPOSITIONDESCRIPTION"), 50)},
        {u"KQ01_ORDINE"_s, jeRifilato(v("EXTERNALREFERENCE"), 20)},
        {u"KQ01_BOLLAN"_s, jeRifilato(v("DLVSALORDLINESALORDCNTCODE"))},
        {u"KQ01_IMP_n1"_s, jeRifilato(v("DLVSALESORDERLINEORDERLINE"))},
        {u"KQ01_IMP_n2"_s, jeRifilato(v("DLVSALESORDERLINEORDERSUBLINE"))},
        {u"KQ01_IMP_n3"_s, jeRifilato(v("DLVSALORDLINECMPORDERLINE"))},
        {u"KQ01_IMP_n4"_s, jeRifilato(v("DELIVERYDELIVERYLINE"))},
        {u"KQ01_RD4"_s, jeRifilato(v("DELPTCODE"))},
        {u"KQ01_RD5"_s, jeRifilato(v("COMPANYDESTCODE"))},
        {u"KQ01_IMP_T1"_s, jeRifilato(v("DELPTDESC"), 50)},
        {u"KQ01_IMP_T2"_s, jeRifilato(v("DELPTADDR"), 50)},
        {u"KQ01_IMP_T3"_s, jeRifilato(v("DELPTTOWN"), 50)},
        {u"KQ01_IMP_T4"_s, jeRifilato(v("DELPTCAP"), 50)},
        {u"KQ01_IMP_T5"_s, jeRifilato(v("DELPTCOUNTRY"), 50)},
        {u"KQ01_IMP_T6"_s, testo("POCODE")},
        {u"KQ01_ALTEZZAUT"_s, jeRifilato(v("Altezza"), 3)},
        {u"KQ01_NOTEZERIRAD"_s, jeRifilato(v("CUSTOMERDESCRIPTION"))},
        {u"KQ01_PESOMTL"_s, valuta("PESOMTL")},
        {u"KQ01_PESOMTQ"_s, valuta("PESOMTQ")},
        {u"KQ01_RD1"_s, testo("COMPANYCODE")},
        {u"KQ01_RD2"_s, testo("EnviromentType")},
        {u"KQ01_RD3"_s, testo("EnviromentCode")},
        {u"KQ01_TXT3"_s, jeRifilato(v("DLVSALORDERLINESALESORDERCODE"))},
        {u"KQ01_DESTINA"_s, jeRifilato(v("DELPTDESC"), 50)},
        {u"KQ01_INDIRDEST"_s, jeRifilato(v("DELPTADDR"))},
        {u"KQ01_INDIRDEST2"_s, jeTesto(r, u"DELPTCAP"_s) + u' ' + jeTesto(r, u"DELPTTOWN"_s) + u' '
                                   + jeTesto(r, u"DELPTCOUNTRY"_s)},
        // A number kept as text: 0 when the code is no number.
        {u"KQ01_FINISSAGGIO"_s, NullInTesto(DbValue(NullInValuta(v("ItemTypeCode"))))},
        {u"KQ01_FORNITORE"_s, testo("COMPANYDESCRIPTION")},
    };
    return c;
}

// What the customer's article sheet adds to a work order (KQ13_ARTICOLI of
// the form's customer and the work order's article). No sheet: nothing; no
// sheet is made either. False when the look-up itself failed.
bool jeVantoraScheda(const QString &connessione, const Amount &cliente, bool copiaNote, RecordValues &c,
                     QString *errore)
{
    const QString articolo = NullInTesto(recordValue(c, u"KQ01_ARTICOLO"_s));
    Query q(connessione);
    // The sheet as it may be stored: the article, or the article with the
    // one blank after it an importer leaves; of two, the one without.
    Params p{cliente};
    p << codiceComeSalvato(articolo);
    if (!q.exec(u"SELECT KQ13_ALTTOT, KQ13_ALTUTI, KQ13_BAGNO, KQ13_MTL, KQ13_MTQ, KQ13_MTQRIL, KQ13_LATOTESS, "
                "KQ13_NOTEZERIRAD, KQ13_franchigia, KQ13_limitefran FROM KQ13_ARTICOLI "
                "WHERE KQ13_CODCLI = ? AND KQ13_CODART IN (?, ?) ORDER BY KQ13_CODART"_s,
                p)) {
        *errore = u"KQ13_ARTICOLI: "_s + q.lastError();
        return false;
    }
    if (!q.next())
        return true;
    auto zero = [&](const QString &colonna) { return NullInValuta(recordValue(c, colonna)).isZero(); };
    setRecordValue(c, u"KQ01_ALTEZZA"_s, jeNonNullo(NullInTesto(q.value(0))));
    // The total width, not the usable one, where the group gave none.
    if (zero(u"KQ01_ALTEZZAUT"_s))
        setRecordValue(c, u"KQ01_ALTEZZAUT"_s, jeNonNullo(NullInTesto(q.value(0))));
    setRecordValue(c, u"KQ01_ALTFIT"_s, jeNonNullo(NullInTesto(q.value(1))));
    setRecordValue(c, u"KQ01_BAGNO"_s, jeNonNullo(NullInTesto(q.value(2))));
    if (zero(u"KQ01_PESOMTL"_s))
        setRecordValue(c, u"KQ01_PESOMTL"_s, NullInValuta(q.value(3)));
    if (zero(u"KQ01_PESOMTQ"_s))
        setRecordValue(c, u"KQ01_PESOMTQ"_s, NullInValuta(q.value(4)));
    if (zero(u"KQ01_PMQRIL"_s))
        setRecordValue(c, u"KQ01_PMQRIL"_s, NullInValuta(q.value(5)));
    setRecordValue(c, u"KQ01_FINISSAG"_s, jeNonNullo(NullInTesto(q.value(6))));
    if (copiaNote)
        setRecordValue(c, u"KQ01_NOTEINT"_s, jeNonNullo(NullInTesto(q.value(7))));
    if (const Amount f = NullInValuta(q.value(8)); f > Amount())
        setRecordValue(c, u"KQ01_NUM5"_s, f);
    if (const Amount l = NullInValuta(q.value(9)); l > Amount())
        setRecordValue(c, u"KQ01_NUM6"_s, l);
    return true;
}

struct JeStatoVantora {
    std::unique_ptr<CustomerDatabase> db;
    JeSegni segni;
    // The rows of each work order by its first row: keys and how messages show them.
    QHash<int, std::pair<QStringList, QStringList>> prese;
    QStringList numeri; // the work orders the run's transaction has written
};

PianoImportazione jeVantoraPiano(JeStatoVantora &st, const SorgenteImportazione &s)
{
    PianoImportazione piano;
    st.segni = {};
    st.prese.clear();
    st.numeri.clear();
    st.db = std::make_unique<CustomerDatabase>(CustomerDatabase::fromSettings(u"EXP"_s, u"Vantora"_s));
    CustomerDatabase &db = *st.db;
    const CustomerTable tabella = jeVantoraTabella();
    const std::optional<QList<CustomerRow>> righe = db.readWaiting(tabella);
    if (!righe) {
        piano.errore = db.lastError();
        return piano;
    }
    if (righe->isEmpty()) {
        msgBox(u"Non ci sono nuove disposizioni"_s);
        return piano;
    }
    // Every row's metres read before the user is asked to go on.
    QList<std::optional<Amount>> metriRighe;
    metriRighe.reserve(righe->size());
    for (const CustomerRow &r : *righe) {
        bool valido = true;
        metriRighe.append(jeMetri(r.value(u"bigrollquantity"_s), &valido));
        if (!valido) {
            piano.errore = db.tableMessage(tabella.table, u"riga "_s + jeRigaMostrata(r, tabella.keyColumns)
                                                              + u": bigrollquantity non è un numero: \""_s
                                                              + NullInTesto(r.value(u"bigrollquantity"_s)) + u'"');
            return piano;
        }
    }
    if (msgBox(u"Ci sono "_s + QString::number(righe->size()) + u" nuove righe. Procedo con l'importazione?"_s,
               Buttons::YesNo, Icon::None)
        != Answer::Yes)
        return piano;

    // Read after the question: a run another workplace committed while it
    // was read counts too.
    QStringList impronte;
    impronte.reserve(righe->size());
    for (const CustomerRow &r : *righe)
        impronte << jeImpronta(r, tabella.keyColumns);
    QString erroreLettura;
    const std::optional<QHash<QString, QString>> giaPrese =
        jeRighePreseLette(s.connessione, u"Vantora"_s, tabella.table, impronte, &erroreLettura);
    if (!giaPrese) {
        piano.errore = erroreLettura;
        return piano;
    }

    // Consecutive rows of one order key are one work order.
    QString chiavePrecedente;
    for (int i = 0; i < righe->size(); ++i) {
        const CustomerRow &r = righe->at(i);
        const QString chiave = jeUnite(r, jeVantoraChiaveOrdine());
        const QString contenitore = jeUnite(r, jeVantoraContenitore());
        if (const auto presa = giaPrese->constFind(impronte[i]); presa != giaPrese->cend()) {
            // Ours already: marked again, never a second work order.
            piano.saltate.append({i + 1, u"riga già importata nella disposizione "_s + *presa
                                             + u": segnata come letta"_s});
            st.segni.aggiungi(tabella, r);
            continue;
        }
        if (chiave.isEmpty()) {
            // No order to put it in: the customer has to complete the row.
            piano.saltate.append({i + 1, u"riga senza ordine (contenitore \""_s + contenitore
                                             + u"\"): resta da importare"_s});
            continue;
        }
        const std::optional<Amount> &metri = metriRighe.at(i);
        if (piano.dispo.isEmpty() || chiave != chiavePrecedente) {
            DispoDaScrivere d;
            d.riga = i + 1;
            d.colonne = jeVantoraColonne(r, chiave);
            d.pezzeTot = 0;
            d.descrizioneLog = chiave + u" -"_s;
            piano.dispo.append(std::move(d));
            chiavePrecedente = chiave;
        }
        DispoDaScrivere &d = piano.dispo.last();
        *d.pezzeTot += 1;
        d.metri += metri.value_or(Amount());
        PezzaDaScrivere p;
        p.riga = i + 1;
        p.numeroCliente = contenitore;
        p.metri = metri; // a roll without metres is still a piece, its metres Null
        d.pezze.append(std::move(p));
        st.segni.aggiungi(tabella, r);
        auto &[chiavi, mostrate] = st.prese[d.riga];
        chiavi << impronte[i];
        mostrate << jeRigaMostrata(r, tabella.keyColumns);
    }

    const Amount cliente = numeroIniziale(s.dati.cliente);
    const bool copiaNote = LeggiIni(pathZeriradIni(), u"Dispo"_s, u"RipNoteOp"_s) == u"S"_s;
    for (DispoDaScrivere &d : piano.dispo) {
        QString errore;
        if (!jeVantoraScheda(s.connessione, cliente, copiaNote, d.colonne, &errore)) {
            piano.errore = errore;
            st.segni = {};
            return piano;
        }
    }
    return piano;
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
QString jeVeltrascoDispoSql(const QString &connessione, const QString &cliente, const QString &ndis,
                            const QString &ddis, const QString &rdis, const QStringList &escluse, Params *p)
{
    QString sql = u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO FROM KQ01_SCHEDE WHERE "_s
                  + testoComeNumero(Database::dialect(connessione), u"KQ01_CLIENTE"_s)
                  + u" = ? "
                    "AND LOWER(TRIM(COALESCE(KQ01_DISPOCLI, ''))) = LOWER(TRIM(COALESCE(?, ''))) "
                    "AND LOWER(TRIM(COALESCE(KQ01_RD5, ''))) = LOWER(TRIM(COALESCE(?, ''))) "
                    "AND LOWER(TRIM(COALESCE(KQ01_ANNORDINE, ''))) = LOWER(TRIM(COALESCE(?, '')))"_s;
    *p = {DbValue(numeroIniziale(cliente)), ndis, ddis, rdis};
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
    QSet<QString> ordiniPresi, pezziPresi;
    for (int i = 0; i < righe->size(); ++i) {
        const CustomerRow &l = righe->at(i);
        auto rigaErrata = [&](const QString &testo) {
            return db.tableMessage(kJeRighe, u"riga "_s + jeRigaMostrata(l, tabRighe.keyColumns) + u": "_s + testo);
        };
        const std::optional<DbValue> ndis = jeNumero(l.value(u"HPNDIS"_s));
        const std::optional<DbValue> rdis = jeNumero(l.value(u"HPRDIS"_s));
        if (!ndis || !rdis)
            return fallita(rigaErrata(u"HPNDIS e HPRDIS devono essere numeri"_s));
        bool dataValida = true;
        const DbValue consegna = jeDataAaaaMmGg(l.value(u"HPDCON"_s), &dataValida);
        if (!dataValida)
            return fallita(rigaErrata(u"data di consegna HPDCON non valida: \""_s + jeTesto(l, u"HPDCON"_s) + u'"'));
        const QString testoNdis = jeTesto(l, u"HPNDIS"_s), testoRdis = jeTesto(l, u"HPRDIS"_s),
                      testoDdis = jeTesto(l, u"HPDDIS"_s), articolo = jeTesto(l, u"HPCPAR"_s);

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
                Query p(s.connessione);
                if (!p.exec(u"SELECT KQ21_ID, KQ21_NUMPEZCLI_KQ02, KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE "
                            "WHERE KQ21_DISPNUM_KQ01 IN (?, ?) ORDER BY KQ21_ID"_s,
                            codiceComeSalvato(numero)))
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
                d.sostituisciPezze = true;
                d.pezzeTenute = tenute;
                // The common columns of a new work order, but its number and
                // the number it was created with, which stay.
                const QString nome = s.dati.nomeCliente.trimmed().left(50).trimmed();
                d.colonne = {{u"KQ01_STATO"_s, u"A"_s},
                             {u"KQ01_SezioneIva"_s,
                              DbValue(static_cast<long long>(numeroIniziale(s.dati.sezioneIva).toInteger()))},
                             {u"KQ01_DATA"_s, oggi},
                             {u"KQ01_CLIENTE"_s, cliente},
                             {u"KQ01_CLI_1"_s, cliente},
                             {u"KQ01_NORMA"_s, s.dati.norma.trimmed()},
                             {u"KQ01_CODDES"_s, nome}};
            } else {
                st.nuove.insert(d.riga, {testoNdis, testoDdis, testoRdis, jeRigaMostrata(l, tabRighe.keyColumns)});
            }
        }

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
            p << *ndis << *rdis;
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
            p << *ndis << *rdis;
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

FormatoImportazione formatoVantora()
{
    FormatoImportazione f;
    f.nome = u"Vantora"_s;
    // The group's rows come with no name of their own: the work order keeps
    // the customer's name as the form's label shows it.
    f.nomeClienteInvariato = true;
    // The run is told by its messages alone: the log box keeps what the
    // last file import wrote.
    f.scriveLog = false;
    f.chiusura = Chiusura::Messaggio;
    f.testoChiusura = u"Importazine completata"_s;
    auto stato = std::make_shared<JeStatoVantora>();
    f.pianifica = [stato](const SorgenteImportazione &s) { return jeVantoraPiano(*stato, s); };
    f.scriviAltro = [stato](Transaction &tx, const DispoDaScrivere &d, const QString &numero) {
        const auto &[chiavi, mostrate] = stato->prese.value(d.riga);
        stato->numeri << numero;
        return jeRegistraPrese(tx, u"Vantora"_s, kJeVantoraTabella, chiavi, mostrate, numero, stato->numeri);
    };
    f.dopoCommit = [stato](const EsitoImportazione &e) {
        if (!stato->db)
            return QString();
        QStringList righe;
        if (const QString t = jeSegnaDopoCommit(*stato->db, stato->segni, &jeVantoraChiavi); !t.isEmpty())
            righe << t;
        stato->segni = {};
        // The rows left waiting are told: the closing message alone would
        // read as every row counted in the question taken over.
        for (const RigaSaltata &r : e.saltate)
            righe << stato->db->tableMessage(kJeVantoraTabella,
                                             u"riga "_s + QString::number(r.riga) + u": "_s + r.motivo);
        return righe.join(u"\r\n"_s);
    };
    return f;
}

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
    QList<std::tuple<QString, QString, QString>> daScrivere; // number as stored, as shown, HPDORD
    {
        // The customer code as a number: a work order whose code the office
        // typed with a leading zero or blank is the same customer's.
        Query q(connessione);
        if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_DISPOCLI, KQ01_RD1 FROM KQ01_SCHEDE WHERE "_s
                        + testoComeNumero(Database::dialect(connessione), u"KQ01_CLIENTE"_s)
                        + u" = ? AND TRIM(COALESCE(KQ01_ORDINE, '')) <> '' AND TRIM(COALESCE(KQ01_RD1, '')) <> '' "
                          "ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                    {DbValue(numeroIniziale(cliente))})) {
            esito.errore = u"KQ01_SCHEDE: "_s + q.lastError();
            return esito;
        }
        QList<std::tuple<QString, QString, QString, QString>> schede;
        while (q.next())
            schede.append({testoComeSalvato(q.value(0)), NullInTesto(q.value(0)), NullInTesto(q.value(1)),
                           NullInTesto(q.value(2))});
        for (const auto &[chiave, numero, dispocli, rd1] : schede) {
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
                daScrivere.append({chiave, numero, jeTesto(righe->front(), u"HPDORD"_s)});
        }
    }

    for (int i = 0; i < daScrivere.size(); ++i)
        msgBox(u"ok"_s);
    if (!daScrivere.isEmpty()) {
        const RecordWriter schede(u"KQ01_SCHEDE"_s);
        Transaction tx(connessione);
        QString errore;
        for (const auto &[chiave, numero, data] : std::as_const(daScrivere)) {
            const RecordResult r = schede.update(tx, {{u"KQ01_ORDINEold"_s, data}}, u"KQ01_COD_NUMERO_KQ02 = ?"_s,
                                                 {chiave});
            if (!r.ok) {
                errore = numero + u": "_s + r.error;
                break;
            }
            esito.aggiornate.append(numero);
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
