/*
 * Fills a test database with related work orders, pieces, packing lists and defects, then builds
 * print queries over them and reads their rows back. SetUp writes the parents first, because
 * pieces store the ids the database gave the packing lists. A test then takes a selection, lets
 * costruisci write the filters into it and build the query, and passes the result to righe. The
 * same selection can go to pezzeFiltrate afterwards, which reads those filters and does not build
 * them itself.
 */
#include "datistampe.h"

#include "billing/billingarea.h"
#include "core/convert.h"
#include "labels/layoutfile.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"

using namespace Qt::StringLiterals;

namespace tz::test {

namespace {

void registraAree()
{
    registerBillingArea();
    registerWorkordersArea();
    registerQualityArea();
    labels::registerLabelsArea();
    reports::registerReportLayouts();
    registerPrintingArea();
}

// One work order as plain literals. An empty string is stored as empty text; only an invalid date
// leaves its column out of the insert.
struct Dispo {
    const char *numero, *cliente, *articolo, *disegno, *colore, *stato;
    QDate data;
    const char *fornitore, *stagione, *ordine, *bagno;
    int sezioneIva;
};

// One piece, tied to its work order by the text of dispo, which must match a numero above digit
// for digit, leading zeros included.
struct Pezza {
    const char *dispo;
    int prog, numPezza;
    const char *sosp, *cassa;
    int pl; // 0 none, else 7, 8
    const char *numPezCli;
    QDate dataLav;
    const char *bagno;
    int scelta;
    const char *tessitura, *telaio;
};

} // namespace

void DatiStampeTest::SetUp()
{
    DbTest::SetUp();
    useDatabase(&registraAree);

    // The near twins are deliberate test material: under LIKE an unescaped underscore matches any
    // character, so a search for Blu_1 would also return Blu11 of order 4. Order 2 is the one
    // without a date.
    const Dispo dispo[] = {
        {"00000001", "1001", "ART-A", "D1", "Rosso", "A", QDate(2024, 3, 10), "O'Brien", "E24", "ORD1", "B1", 1},
        {"00000002", "1005", "Art-B%", "", "Blu_1", "C", QDate(), "F2", "I24", "ORD2", "B2", 0},
        {"00000003", "1001", "ART-A", "D2", "Rosso", "S", QDate(2025, 6, 1), "F2", "E24", "ORD1", "B1", 0},
        {"00000004", "1005", "O'Brien", "X", "Blu11", "A", QDate(2024, 5, 5), "F3", "", "", "", 0},
        {"00000005", "1001", "%' OR 1=1 --", "", "Giallo", "C", QDate(2024, 7, 7), "F3", "", "", "", 0},
    };
    for (const Dispo &d : dispo) {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, d.numero}, {u"KQ01_CLIENTE"_s, d.cliente},
                       {u"KQ01_ARTICOLO"_s, d.articolo},        {u"KQ01_DISEGNO"_s, d.disegno},
                       {u"KQ01_COLORE"_s, d.colore},            {u"KQ01_STATO"_s, d.stato},
                       {u"KQ01_FORNITORE"_s, d.fornitore},      {u"KQ01_STAGIONE"_s, d.stagione},
                       {u"KQ01_ORDINE"_s, d.ordine},            {u"KQ01_BAGNO"_s, d.bagno},
                       {u"KQ01_SezioneIva"_s, d.sezioneIva},    {u"KQ01_MT_CARICO"_s, 100}};
        if (d.data.isValid())
            v.append({u"KQ01_DATA"_s, d.data});
        scrivi(u"KQ01_SCHEDE"_s, v);
    }

    // Packing lists 7 and 8 on delivery note 50, list 9 (no pieces) on note 51.
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUMERO"_s, "7"}, {u"KQ04_ANNO"_s, "2024"}, {u"KQ04_N_BOLLA"_s, "50"}, {u"KQ04_ANNO_B"_s, "2024"}}, &m_pl7);
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUMERO"_s, "8"}, {u"KQ04_ANNO"_s, "2024"}, {u"KQ04_N_BOLLA"_s, "50"}, {u"KQ04_ANNO_B"_s, "2024"}}, &m_pl8);
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUMERO"_s, "9"}, {u"KQ04_ANNO"_s, "2024"}, {u"KQ04_N_BOLLA"_s, "51"}, {u"KQ04_ANNO_B"_s, "2024"}}, &m_pl9);

    // Values overlap across columns so that a filter on the wrong one shows: 5 is the piece number
    // of 4/1, the progressive of 4/5 and the customer's number of 2/1. List 7 spans orders 1 and
    // 3, and bath B2 also occurs with blanks around it.
    const Pezza pezze[] = {
        {"00000001", 1, 101, "S", "C1", 7, "000123", QDate(2024, 3, 11), "B1", 1, "T1", "L1"},
        {"00000001", 2, 102, "N", "", 0, "124", QDate(2024, 3, 12), "B2", 2, "T2", "L2"},
        {"00000001", 9001, 103, "N", "C1", 0, "", QDate(), "B1", 1, "", ""},
        {"00000002", 1, 201, "S", "C2", 8, "5", QDate(2024, 4, 1), " B2 ", 1, "", ""},
        {"00000003", 1, 301, "S", "", 7, "", QDate(2025, 6, 2), "B1", 1, "", ""},
        {"00000004", 1, 5, "S", "", 0, "4", QDate(2024, 5, 6), "B4", 2, "", ""},
        {"00000004", 5, 401, "S", "", 0, "", QDate(2024, 5, 7), "B4", 1, "", ""},
        {"00000005", 1, 501, "S", "%' OR 1=1 --", 0, "", QDate(2024, 7, 8), "B5", 1, "", ""},
    };
    for (const Pezza &p : pezze) {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, p.dispo}, {u"KQ02_COD_PROG"_s, p.prog},
                       {u"KQ02_NUM_PEZZA"_s, p.numPezza},   {u"KQ02_SOSP"_s, p.sosp},
                       {u"KQ02_CASSA"_s, p.cassa},          {u"KQ02_NUMPEZCLI"_s, p.numPezCli},
                       {u"KQ02_BAGNO"_s, p.bagno},          {u"KQ02_SCELTA"_s, p.scelta},
                       {u"KQ02_TESSITURA"_s, p.tessitura},  {u"KQ02_TELAIO"_s, p.telaio},
                       {u"KQ02_MT_LORDI"_s, 50}};
        // The link holds the id returned by the insert, not the list number, so the lists must
        // already be written. Any value other than 0 and 7 ends up on list 8.
        if (p.pl)
            v.append({u"KQ02_NUM_PACKL_KQ04"_s, p.pl == 7 ? m_pl7 : m_pl8});
        if (p.dataLav.isValid())
            v.append({u"KQ02_DATA_LAV"_s, p.dataLav});
        scrivi(u"KQ02_PEZZE"_s, v);
    }

    // Group A here matches the KQ03_GRPDIF written on the defect rows below, so code and group
    // together find a description.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_CODDIF"_s, "D01"}, {u"KQ08_GrpDif"_s, "A"}, {u"KQ08_DESC_DIF"_s, "Buco"}, {u"KQ08_DD_I"_s, "Hole"}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_CODDIF"_s, "D02"}, {u"KQ08_GrpDif"_s, "A"}, {u"KQ08_DESC_DIF"_s, "Macchia"}, {u"KQ08_DD_I"_s, "Stain"}});
    // Piece 1/1 has three rows, two of them with the same code, so a query joining pieces to
    // defects repeats that piece unless it groups or removes duplicates.
    const struct {
        const char *dispo;
        int prog;
        const char *difetto;
        const char *stato; // nullptr: Null
        double daMetri;
    } difetti[] = {
        {"00000001", 1, "D01", "A", 10}, {"00000001", 1, "D01", nullptr, 5}, {"00000001", 1, "D02", "N", 20},
        {"00000001", 2, "D02", "A", 1},  {"00000002", 1, "D01", "A", 3},
    };
    for (const auto &d : difetti) {
        RecordValues v{{u"KQ03_COD_NUMERO_KQ02"_s, d.dispo}, {u"KQ03_COD_PROG"_s, d.prog},
                       {u"KQ03_DIFETTO_KQ08"_s, d.difetto}, {u"KQ03_GRPDIF"_s, "A"},
                       {u"KQ03_DA_METRI"_s, d.daMetri},      {u"KQ03_BONIFICO"_s, 1}};
        // A Null state is not the same as 'N': in SQL a condition such as <> 'N' is not true for
        // Null and drops the row.
        if (d.stato)
            v.append({u"KQ03_STATO"_s, d.stato});
        scrivi(u"KQ03_DIFETTI"_s, v);
    }
}

// ASSERT_TRUE needs a void function and leaves only this one: after a failed insert the caller
// carries on and *id keeps its old value.
void DatiStampeTest::scrivi(const QString &tabella, const RecordValues &v, int64_t *id)
{
    const RecordResult r = RecordWriter(tabella).insert(conn(), v);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    if (id)
        *id = r.id.value_or(0);
}

stampe::SelezioneStampa DatiStampeTest::selezioneBase()
{
    stampe::SelezioneStampa s;
    // Bounds do not always rise with the index: 67 and 92 hold the upper end, 68 and 93 the lower.
    const QHash<int, QString> campi{
        {0, u"0"_s},           {1, u"9999999"_s},     {2, u"00000000"_s},    {3, u"ZZZZZZZZ"_s},
        {4, u"01/01/2000"_s},  {5, u"31/12/2030"_s},  {11, u"01/01/2000"_s}, {12, u"31/12/2030"_s},
        {21, u"0"_s},          {22, u"9999999999"_s}, {23, u"0"_s},          {24, u"999999"_s},
        {68, u"01/01/2000"_s}, {67, u"31/12/2030"_s}, {92, u"999999999999"_s}, {93, u"000000000000"_s},
        {94, u"0"_s},          {106, u"0"_s},         {97, u"2024"_s},
    };
    for (auto it = campi.begin(); it != campi.end(); ++it)
        s.setCampo(it.key(), it.value());
    s.setOpzione(u"optStatoDispo"_s, 0);
    s.setOpzione(u"optLingua"_s, 0);
    s.setOpzione(u"optDisegno"_s, 0);
    s.setCasella(u"chkNonStamp"_s, 1);
    return s;
}

// The settings come from an in-memory table, so no ini file on the machine can change a result.
stampe::ImpostazioniStampe DatiStampeTest::impostazioni(const QString &idPezza) const
{
    return stampe::ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, idPezza}}, 1);
}

// A failed query marks the test as failed and gives an empty list, so the caller still runs on. If
// two columns share a name, the rightmost value wins.
QList<QHash<QString, QString>> DatiStampeTest::righe(const stampe::Frammento &f)
{
    QList<QHash<QString, QString>> out;
    Query q(conn());
    const bool ok = q.exec(f.sql, f.params);
    EXPECT_TRUE(ok) << q.lastError().toStdString() << "\n" << f.sql.toStdString();
    if (!ok)
        return out;
    QStringList nomi; // read once: the defect sheets carry hundreds of columns
    while (q.next()) {
        if (nomi.isEmpty())
            for (int i = 0, n = q.columnCount(); i < n; ++i)
                nomi << q.columnName(i).toLower();
        QHash<QString, QString> r;
        for (int i = 0; i < nomi.size(); ++i)
            r.insert(nomi.at(i), NullInTesto(q.value(i)));
        out.append(r);
    }
    return out;
}

// WHERE 1 = 1 keeps the statement valid when the fragments are empty and lets each add its own
// condition. The set hides repeated rows, so it shows which pieces were selected, not how often.
QSet<QString> DatiStampeTest::pezzeFiltrate(const stampe::SelezioneStampa &sel)
{
    const stampe::Frammento q =
        stampe::Frammento(u"SELECT KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG FROM KQ01_SCHEDE "
                          "LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 WHERE 1 = 1 "_s) +
        sel.filtri.FiltroDate + sel.filtri.FiltroPezze + sel.filtri.FiltroDispo;
    QSet<QString> s;
    // Trimming comes first, or a padded code would yield a blank: "00000004" with progressive 5
    // gives "4/5". Orders ending in the same digit would merge.
    for (const auto &r : righe(q))
        s.insert(r.value(u"kq01_cod_numero_kq02"_s).trimmed().right(1) + u'/' + r.value(u"kq02_cod_prog"_s));
    return s;
}

// Changes the caller's selection: the entry text and the filters stay in it after the call.
stampe::QueryStampa DatiStampeTest::costruisci(const QString &codice, stampe::SelezioneStampa &sel,
                                               stampe::Profilo profilo, const QString &idPezza)
{
    sel.voce = codice + u" - prova "_s;
    const stampe::ImpostazioniStampe imp = impostazioni(idPezza);
    const QString errore = stampe::costruisciFiltri(sel, imp, dialetto(), profilo);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    const stampe::CostruttoreQuery *c = stampe::TabellaQuery::instance().trova(codice);
    EXPECT_NE(c, nullptr) << codice.toStdString();
    // An unregistered code has already failed the test above; returning an empty query avoids
    // calling through a null pointer.
    if (!c)
        return {};
    stampe::ContestoQuery ctx{sel, imp, dialetto(), conn(), profilo};
    return (*c)(ctx);
}

} // namespace tz::test
