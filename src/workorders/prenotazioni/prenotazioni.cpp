#include "prenotazioni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/workbook/workbook.h"

#include <QHash>
#include <map>
#include <tuple>
#include <vector>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

enum class PrenTipo { Testo, Metri, Data };

struct PrenColonna {
    const char16_t *foglio;  // caption in the sheet's first row
    const char16_t *colonna; // reservation column
    PrenTipo tipo;
    int larghezza;           // texts: the column's width
};

// The sheet's weights are crossed on purpose: the customers' workbooks carry
// the linear weight under PESO_MTL's neighbour and the other way round.
const PrenColonna kPrenColonne[] = {
    {u"ARTICOLO", u"KQ23_ARTICOLO", PrenTipo::Testo, 60},
    {u"DISEGNO", u"KQ23_DISEGNO", PrenTipo::Testo, 50},
    {u"VARIANTE", u"KQ23_VARIANTE", PrenTipo::Testo, 50},
    {u"METRI_DICHIARATI", u"KQ23_MTPREN", PrenTipo::Metri, 0},
    {u"DATA_PREVISTA_ARRIVO", u"KQ23_DATACPREV", PrenTipo::Data, 0},
    {u"DISPOSIZIONE_CLIENTE", u"KQ23_ORDINE", PrenTipo::Testo, 50},
    {u"COMPOSIZIONE", u"KQ23_COMPOSIZIONE", PrenTipo::Testo, 100},
    {u"ALTEZZA_TOTALE", u"KQ23_ALTTOT", PrenTipo::Testo, 20},
    {u"ALTEZZA_UTILE", u"KQ23_ALTUT", PrenTipo::Testo, 20},
    {u"PESO_MTL", u"KQ23_PESOMTQ", PrenTipo::Testo, 20},
    {u"PESO_MTQ", u"KQ23_PESOMTL", PrenTipo::Testo, 20},
    {u"CLIENTE", u"KQ23_DESTINATARIO", PrenTipo::Testo, 100},
};

QString prenTestoCella(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? u"VERO"_s : u"FALSO"_s;
    return v.toString().trimmed();
}

// The cell as its column takes it; std::nullopt when it cannot.
std::optional<DbValue> prenConverti(const QVariant &v, const PrenColonna &c)
{
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return DbValue();
    switch (c.tipo) {
    case PrenTipo::Testo: {
        const QString t = prenTestoCella(v);
        if (t.size() > c.larghezza)
            return std::nullopt;
        return DbValue(t);
    }
    case PrenTipo::Metri: {
        if (v.typeId() == QMetaType::Double) {
            if (const auto a = Amount::fromDouble(v.toDouble()))
                return DbValue(*a);
            return std::nullopt;
        }
        // Metres written as text read as a person types them: "12.5" is
        // twelve and a half, never 125.
        if (const auto a = regional::readTypedAmount(v.toString().trimmed()))
            return DbValue(*a);
        return std::nullopt;
    }
    case PrenTipo::Data: {
        if (v.typeId() == QMetaType::Double) {
            // A spreadsheet date: days since 30 December 1899.
            const double giorni = v.toDouble();
            if (giorni < 1 || giorni > 2958465)
                return std::nullopt;
            return DbValue(QDate(1899, 12, 30).addDays(qint64(giorni)));
        }
        const QString t = v.toString().trimmed();
        for (const QString &formato : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s, u"yyyy-MM-dd"_s}) {
            const QDate d = QDate::fromString(t, formato);
            if (d.isValid())
                return DbValue(d);
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

void registerPrenotazioniSchema()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SchemaRegistry &registry = SchemaRegistry::instance();
    // Fabric a customer has announced before it reaches the mill.
    TableDef t{u"KQ23_PRENOTAZIONI"_s, u"workorders"_s, {}, {}};
    t.columns = {
        identityCol(u"KQ23_ID"_s, u"key of the reservation"_s),
        textCol(u"KQ23_CLIENTE"_s, 25, u"customer code (as KQ01_CLIENTE)"_s),
        dateCol(u"KQ23_DATAPREN"_s, u"reservation date (\"Data Arrivo\")"_s),
        dateCol(u"KQ23_DATACPREV"_s, u"expected delivery date"_s),
        moneyCol(u"KQ23_MTPREN"_s, u"metres still reserved"_s),
        textCol(u"KQ23_ZERIRAD"_s, 50, u"station, free text"_s),
        moneyCol(u"KQ23_CAMPIONE"_s, u"sample number of the reservation"_s),
        memoCol(u"KQ23_NOTE"_s, u"notes"_s),
        textCol(u"KQ23_FORNITORE"_s, 100, u"supplier of the fabric, as a name"_s),
    };
    for (const PrenColonna &c : kPrenColonne) {
        const QString nome = QString::fromUtf16(c.colonna);
        if (c.tipo == PrenTipo::Testo)
            t.columns << textCol(nome, c.larghezza, QString::fromUtf16(c.foglio).toLower());
    }
    registry.addTable(t);
    // One row per production day.
    TableDef p{u"KQ25_PIANIFICA"_s, u"workorders"_s, {}, {}};
    p.columns = {dateCol(u"KQ25_DATA"_s, u"production day, without time"_s)};
    p.indexes = {{u"KQ25_IX_DATA"_s, {u"KQ25_DATA"_s}, false}};
    registry.addTable(p);
}

std::optional<int> pulisciPrenotazioni(Transaction &tx)
{
    // The rows are compared as read and deleted afterwards by their key: a
    // reservation lowered by a work order on another workstation in between
    // would go with the metres just taken from it. That writer waits for us.
    if (!tx.lockTable(u"KQ23_PRENOTAZIONI"_s))
        return std::nullopt;
    auto q = tx.select(u"SELECT KQ23_ID, KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_DISEGNO, KQ23_VARIANTE, KQ23_MTPREN, "
                       "KQ23_DATACPREV FROM KQ23_PRENOTAZIONI ORDER BY KQ23_ID"_s);
    if (!q)
        return std::nullopt;
    using Chiave = std::tuple<QString, QString, QString, QString, int64_t>;
    struct Migliore {
        DbValue id;
        QDateTime consegna; // invalid: undated
    };
    std::map<Chiave, Migliore> migliori;
    std::vector<DbValue> daTogliere;
    while (q->next()) {
        bool vuota = false;
        for (int i = 1; i <= 5; ++i)
            vuota = vuota || q->value(i).isNull();
        if (vuota)
            continue; // an empty value equals nothing
        // Texts as stored: a trailing blank or a letter case makes another reservation.
        const Chiave k{testoComeSalvato(q->value(1)), testoComeSalvato(q->value(2)), testoComeSalvato(q->value(3)),
                       testoComeSalvato(q->value(4)), NullInValuta(q->value(5)).raw()};
        const DbValue id = q->value(0);
        const QDateTime consegna = q->value(6).isNull() ? QDateTime() : NullInData(q->value(6));
        auto it = migliori.find(k);
        if (it == migliori.end()) {
            migliori.emplace(k, Migliore{id, consegna});
            continue;
        }
        // Later dated beats earlier dated beats undated; on a tie the older row stays.
        const bool meglio = consegna.isValid() && (!it->second.consegna.isValid() || consegna > it->second.consegna);
        if (meglio) {
            daTogliere.push_back(it->second.id);
            it->second = Migliore{id, consegna};
        } else {
            daTogliere.push_back(id);
        }
    }
    for (const DbValue &id : daTogliere)
        if (!tx.exec(u"DELETE FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s, {id}))
            return std::nullopt;
    return int(daTogliere.size());
}

EsitoImportPrenotazioni importaPrenotazioni(const QString &percorso, Amount cliente, QDate oggi,
                                            const QString &connessione)
{
    EsitoImportPrenotazioni esito;
    QString errore;
    const std::unique_ptr<workbook::Workbook> libro = workbook::Workbook::open(percorso, &errore);
    if (!libro) {
        esito.errore = errore;
        return esito;
    }
    workbook::Sheet *foglio = libro->sheet(u"Foglio1"_s);
    if (!foglio) {
        esito.errore = u"Il file %1 non contiene il foglio \"Foglio1\"."_s.arg(percorso);
        return esito;
    }
    // Columns by their caption, in any order; others are ignored.
    QHash<QString, int> posizioni;
    const int ultimaRiga = foglio->lastRow();
    for (int c = 1; c <= 16384; ++c) {
        const QString nome = foglio->text(1, c).trimmed().toUpper();
        if (nome.isEmpty() && c > 256)
            break;
        if (!nome.isEmpty() && !posizioni.contains(nome))
            posizioni.insert(nome, c);
    }
    // The whole sheet first: nothing is written from a sheet that cannot be read.
    std::vector<RecordValues> righe;
    const QString codiceCliente = regional::formatFixed(cliente, 0, false);
    for (int r = 2; r <= ultimaRiga; ++r) {
        RecordValues v = {{u"KQ23_CLIENTE"_s, codiceCliente}, {u"KQ23_DATAPREN"_s, oggi}};
        bool qualcosa = false;
        for (const PrenColonna &c : kPrenColonne) {
            const int colonna = posizioni.value(QString::fromUtf16(c.foglio), 0);
            if (colonna == 0)
                continue;
            const QVariant cella = foglio->value(r, colonna);
            if (cella.isValid() && !prenTestoCella(cella).isEmpty())
                qualcosa = true;
            const std::optional<DbValue> valore = prenConverti(cella, c);
            if (!valore) {
                esito.rifiutate << u"%1 (%2): %3"_s.arg(workbook::cellName(r, colonna), QString::fromUtf16(c.foglio),
                                                         prenTestoCella(cella));
                continue;
            }
            if (!valore->isNull())
                v.append({QString::fromUtf16(c.colonna), *valore});
        }
        if (qualcosa) // a row left blank in the sheet is no reservation
            righe.push_back(v);
    }
    Transaction tx(connectionOrMain(connessione));
    for (const RecordValues &v : righe) {
        const RecordResult r = RecordWriter(u"KQ23_PRENOTAZIONI"_s).insert(tx, v);
        if (!r.ok) {
            esito.errore = r.error;
            break;
        }
    }
    std::optional<int> rimosse;
    if (esito.errore.isEmpty())
        rimosse = pulisciPrenotazioni(tx);
    if (!tx.commit()) {
        if (esito.errore.isEmpty())
            esito.errore = tx.lastError();
        esito.rifiutate.clear();
        return esito;
    }
    esito.ok = true;
    esito.importate = int(righe.size());
    esito.rimosse = rimosse.value_or(0);
    return esito;
}

} // namespace tz
