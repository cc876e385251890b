#include "exchange/import/formati_clientidb.h"
#include "exchange/import/formati_clientidb_interno.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/customerdatabase.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "platform/ui/prompt.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSet>

#include <memory>

namespace tz::importazione {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- the customer's values

namespace clientidb {

// What they do, and why, is said in formati_clientidb_interno.h.

QString jeNonNullo(const QString &t)
{
    return testoNonNullo(t);
}

QString jeTesto(const CustomerRow &r, const QString &colonna)
{
    return jeNonNullo(NullInTesto(r.value(colonna)));
}

QString jeRigaMostrata(const CustomerRow &r, const QStringList &colonne)
{
    QStringList parti;
    for (const QString &c : colonne) {
        const DbValue v = r.value(c);
        parti << c + u'=' + (v.isNull() ? u"Null"_s : v.debugString());
    }
    return parti.join(u", "_s);
}

QString jeChiaveRiga(const CustomerRow &r, const QStringList &colonne)
{
    QStringList parti;
    for (const QString &c : colonne) {
        const DbValue v = r.value(c);
        parti << QString::number(int(v.type())) + u':' + v.debugString();
    }
    return parti.join(QChar(0x1f));
}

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

} // namespace clientidb

using namespace clientidb;

namespace {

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

// The columns' texts joined without separator, a Null part as empty.
QString jeUnite(const CustomerRow &r, const QStringList &colonne)
{
    QString t;
    for (const QString &c : colonne)
        t += jeTesto(r, c);
    return t;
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

} // namespace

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
const QString clientidb::kJeRighePrese = u"KQ43_RIGHEIMPORTATE"_s;

namespace {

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
        // The work order under its number as stored, the blank after it an
        // importer leaves included: one kept so still stands.
        QString sql = u"SELECT KQ43_CHIAVE, KQ43_DISPO FROM KQ43_RIGHEIMPORTATE JOIN KQ01_SCHEDE ON "_s
                      + inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ43_DISPO"_s)
                      + u" WHERE KQ43_FORMATO = ? AND KQ43_TABELLA = ? AND KQ43_CHIAVE IN ("_s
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
    // The rows counted in the question that no longer waited once it was
    // answered, as the log tells them.
    QStringList cambiate;
    // The rows of each work order by its first row: keys and how messages show them.
    QHash<int, std::pair<QStringList, QStringList>> prese;
    QStringList numeri; // the work orders the run's transaction has written
};

PianoImportazione jeVantoraPiano(JeStatoVantora &st, const SorgenteImportazione &s)
{
    PianoImportazione piano;
    st.segni = {};
    st.cambiate.clear();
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
    // A row's metres; false, with the message, when they are no number.
    auto leggiMetri = [&](const CustomerRow &r, std::optional<Amount> *metri) {
        bool valido = true;
        *metri = jeMetri(r.value(u"bigrollquantity"_s), &valido);
        if (!valido)
            piano.errore = db.tableMessage(tabella.table, u"riga "_s + jeRigaMostrata(r, tabella.keyColumns)
                                                              + u": bigrollquantity non è un numero: \""_s
                                                              + NullInTesto(r.value(u"bigrollquantity"_s)) + u'"');
        return valido;
    };
    // Every row's metres read before the user is asked to go on.
    for (const CustomerRow &r : *righe) {
        std::optional<Amount> metri;
        if (!leggiMetri(r, &metri))
            return piano;
    }
    if (msgBox(u"Ci sono "_s + QString::number(righe->size()) + u" nuove righe. Procedo con l'importazione?"_s,
               Buttons::YesNo, Icon::None)
        != Answer::Yes)
        return piano;

    // The rows read again once the answer is given: while the question was
    // read the group may have taken a row elsewhere or corrected it. A row
    // counted in the question is imported as it waits now, or, waiting no
    // more, not at all (the log says so); a row come meanwhile is left to
    // the next run, whose question counts it.
    const std::optional<QList<CustomerRow>> ancora = db.readWaiting(tabella);
    if (!ancora) {
        piano.errore = db.lastError();
        return piano;
    }
    QHash<QString, CustomerRow> inAttesa;
    for (const CustomerRow &r : *ancora)
        inAttesa.insert(jeChiaveRiga(r, tabella.keyColumns), r);
    QList<std::optional<CustomerRow>> attuali;
    QList<std::optional<Amount>> metriRighe;
    attuali.reserve(righe->size());
    metriRighe.reserve(righe->size());
    for (const CustomerRow &r : *righe) {
        const auto it = inAttesa.constFind(jeChiaveRiga(r, tabella.keyColumns));
        std::optional<Amount> metri;
        if (it == inAttesa.cend()) {
            st.cambiate << u"riga "_s + jeRigaMostrata(r, tabella.keyColumns)
                               + u" cambiata nel frattempo nel database del cliente: non importata"_s;
            attuali.append(std::nullopt);
        } else {
            if (!leggiMetri(*it, &metri))
                return piano;
            attuali.append(*it);
        }
        metriRighe.append(metri);
    }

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
        if (!attuali.at(i))
            continue;
        const CustomerRow &r = *attuali.at(i);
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
        for (const QString &c : std::as_const(stato->cambiate))
            righe << stato->db->tableMessage(kJeVantoraTabella, c);
        stato->cambiate.clear();
        // The rows left waiting are told: the closing message alone would
        // read as every row counted in the question taken over.
        for (const RigaSaltata &r : e.saltate)
            righe << stato->db->tableMessage(kJeVantoraTabella,
                                             u"riga "_s + QString::number(r.riga) + u": "_s + r.motivo);
        return righe.join(u"\r\n"_s);
    };
    return f;
}

} // namespace tz::importazione
