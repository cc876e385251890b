// The work-order form's repository on its own: the save's numbering of new
// orders and its refusals of an existing one, the grids and the searches the
// form opens, each query run on both engines. Nothing here asks the user.
#include "core/ricerca.h"
#include "platform/regional.h"
#include "workorders/archiviodispo.h"
#include "workorders/numerazionedispo.h"
#include "workorderstest.h"

#include <QDir>

#include <chrono>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

const QDateTime kAdSalva(QDate(2026, 3, 1), QTime(10, 20, 30));

class ArchivioDispoTest : public test::WorkordersDbTest {
protected:
    // A save of `numero` as the form would make it on what it loaded.
    SalvataggioDispo salvataggio(SalvataggioDispo::Tipo tipo, const QString &numero)
    {
        SalvataggioDispo s;
        s.tipo = tipo;
        s.numero = numero;
        s.numeroCaricato = tipo == SalvataggioDispo::Tipo::Modifica ? numero : QString();
        s.campi[0] = numero;
        s.campi[5] = u"RASO"_s;
        s.campiCaricati = s.campi;
        s.valori = valoriCampiDispo(s.campi).valori;
        s.righeLog = {u"salva"_s};
        return s;
    }
    // The rows a query gives, each its columns joined by "|".
    QStringList righe(const QString &sql, const Params &p)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << "\n" << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList colonne;
            for (int i = 0; i < q.columnCount(); ++i)
                colonne << NullInTesto(q.value(i)).trimmed();
            out << colonne.join(u'|');
        }
        return out;
    }
};

// New orders: the number asked for when free, else the next one (a new
// order) or the next letter (a copy), said through `cambiato`; a copy with
// no letter left is refused with its reason and writes nothing.
TEST_P(ArchivioDispoTest, TheSaveNumbersNewOrders)
{
    using Tipo = SalvataggioDispo::Tipo;
    const QString anno = yy();
    const struct {
        const char *caso;
        Tipo tipo;
        QString chiesto;
        QStringList presenti;   // orders stored before
        QString numero;         // stored as; empty: nothing written
        bool cambiato;
        const char *motivo;     // part of the refusal
        bool esterno = false;   // the number given from outside ("Nuova Esterna")
        bool iniIlleggibile = false; // zerirad.ini stands but cannot be read
    } casi[] = {
        {"new, free", Tipo::Inserimento, anno + u"00050"_s, {}, anno + u"00050"_s, false, ""},
        {"new, taken", Tipo::Inserimento, anno + u"00050"_s, {anno + u"00050"_s}, anno + u"00051"_s, true, ""},
        // The customer's own number is his order's: another number would
        // be nobody's.
        {"external, free", Tipo::Inserimento, anno + u"00050"_s, {}, anno + u"00050"_s, false, "", true},
        {"external, taken meanwhile", Tipo::Inserimento, anno + u"00050"_s, {anno + u"00050"_s}, QString(), false,
         "Esiste già una dispo con il numero richiesto: un'altra postazione l'ha creata nel frattempo.", true},
        // Read as no band, the number taken would be moved on into another
        // workplace's band.
        {"new, taken, settings unreadable", Tipo::Inserimento, anno + u"00050"_s, {anno + u"00050"_s}, QString(),
         false, "Impossibile leggere zerirad.ini ([Varie] dispomin, dispomax): nulla è stato salvato.", false, true},
        {"copy, free", Tipo::Duplicazione, anno + u"00060A"_s, {}, anno + u"00060A"_s, false, ""},
        {"copy, taken", Tipo::Duplicazione, anno + u"00060A"_s, {anno + u"00060"_s, anno + u"00060A"_s},
         anno + u"00060B"_s, true, ""},
        {"copy, no letter left", Tipo::Duplicazione, anno + u"00060A"_s, {anno + u"00060A"_s, anno + u"00060Z"_s},
         QString(), false, "Non ci sono più lettere libere per duplicare la disposizione"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM KQ01_SCHEDE"_s);
            tx.exec(u"DELETE FROM KQ17_TABPROVE"_s);
            tx.exec(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
            ASSERT_TRUE(tx.commit());
        }
        for (const QString &n : c.presenti)
            scheda(n);
        const QString ini = m_folder->file(u"zerirad.ini"_s);
        if (c.iniIlleggibile) {
            ASSERT_TRUE(QDir().mkpath(ini));
        }
        SalvataggioDispo s = salvataggio(c.tipo, c.chiesto);
        s.numeroEsterno = c.esterno;
        const EsitoSalvataggioDispo e = ArchivioDispo(conn()).salva(s);
        if (c.iniIlleggibile) {
            ASSERT_TRUE(QDir(ini).removeRecursively());
        }
        EXPECT_EQ(e.salvata, !c.numero.isEmpty()) << e.errore.toStdString();
        EXPECT_FALSE(e.rifiutata);
        EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
        EXPECT_TRUE(e.motivo.contains(QString::fromUtf8(c.motivo))) << e.motivo.toStdString();
        EXPECT_EQ(e.motivo.isEmpty(), *c.motivo == 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), int(c.presenti.size()) + (c.numero.isEmpty() ? 0 : 1));
        if (c.numero.isEmpty()) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI"_s), 0);
            continue;
        }
        EXPECT_EQ(e.numero, c.numero);
        EXPECT_EQ(e.cambiato, c.cambiato);
        EXPECT_EQ(testo(c.numero, u"KQ01_ARTICOLO"_s), u"RASO"_s);
        EXPECT_EQ(testo(c.numero, u"KQ01_STATO"_s), u"A"_s);
        EXPECT_FALSE(colonna(c.numero, u"KQ01_SALVA"_s).isNull());
        EXPECT_EQ(righeLog(c.numero), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ?"_s, {c.numero}), 1);
    }
}

// An existing order under its lock token: saved while the stored token is
// the one loaded (or the row has none), refused when another save moved
// it, the token is no time or the row is gone; a refusal writes nothing.
TEST_P(ArchivioDispoTest, TheSaveOfAnExistingOrderStandsOnItsToken)
{
    const QString numero = u"2600010"_s;
    const struct {
        const char *caso;
        DbValue salvaRegistrato;  // KQ01_SALVA stored; "<none>": no row
        QString tokenCaricato;    // field 74 as loaded
        bool salvata;
    } casi[] = {
        {"token as loaded", DbValue(kAdSalva), regional::dateTimeText(kAdSalva), true},
        {"imported row, no token", DbValue(), QString(), true},
        {"another save moved it", DbValue(kAdSalva.addSecs(5)), regional::dateTimeText(kAdSalva), false},
        {"a token that is no time", DbValue(kAdSalva), u"ieri"_s, false},
        {"the row is gone", DbValue(u"<none>"_s), regional::dateTimeText(kAdSalva), false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM KQ01_SCHEDE"_s);
            tx.exec(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
            ASSERT_TRUE(tx.commit());
        }
        const bool riga = !(c.salvaRegistrato.isText() && c.salvaRegistrato.text() == u"<none>");
        if (riga)
            scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                            {u"KQ01_SALVA"_s, c.salvaRegistrato}});
        SalvataggioDispo s = salvataggio(SalvataggioDispo::Tipo::Modifica, numero);
        s.campi[74] = s.campiCaricati[74] = c.tokenCaricato;
        s.campi[5] = u"SETA"_s;
        s.valori = valoriCampiDispo(s.campi).valori;
        const EsitoSalvataggioDispo e = ArchivioDispo(conn()).salva(s);
        EXPECT_EQ(e.salvata, c.salvata) << e.errore.toStdString();
        EXPECT_EQ(e.rifiutata, !c.salvata);
        EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
        EXPECT_EQ(righeLog(numero), c.salvata ? 1 : 0);
        if (!riga) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
            continue;
        }
        EXPECT_EQ(testo(numero, u"KQ01_ARTICOLO"_s), c.salvata ? u"SETA"_s : u"RASO"_s);
        if (c.salvata)
            EXPECT_GT(NullInData(colonna(numero, u"KQ01_SALVA"_s)), kAdSalva);
        else
            EXPECT_TRUE(stessoValoreDispo(colonna(numero, u"KQ01_SALVA"_s), c.salvaRegistrato));
    }
}

// The grids on one order among others: each query runs as the form opens it.
TEST_P(ArchivioDispoTest, TheGridsShowTheRowsOfTheirOrder)
{
    const QString numero = u"2600400"_s;
    scheda(numero);
    scheda(u"2600401"_s);
    auto ins = [&](const QString &t, const RecordValues &v) {
        const RecordResult r = RecordWriter(t).insert(conn(), v);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    };
    const int64_t pl = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
    // A list no delivery note has taken yet.
    const int64_t plSenzaBolla = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"0"_s}});
    // The list of a piece stored with the blank an importer leaves after the number.
    const int64_t plImportata = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"9"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
    // Another list of note 12, its head kept as "012".
    const int64_t plZeri = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"012"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
    scheda(u"2600402"_s); // an order without pieces
    const struct {
        const char *numero;
        int prog;
        const char *cassa;
        int lista; // 0 on no list, 1 the delivered one, 2 the one without a delivery note, 3 the imported one's,
                   // 4 the other list of the delivered one's note
    } pezze[] = {{"2600400", 1, "C1", 1}, {"2600400", 2, "C1", 4}, {"2600400", 3, "C2", 0},
                 {"2600401", 1, "C1", 1}, {"2600400", 4, "C3", 2},
                 {"2600400 ", 5, "C2", 3}}; // stored with the blank an importer leaves after the number
    for (const auto &p : pezze) {
        DbValue lista;
        if (p.lista > 0)
            lista = Amount(int(p.lista == 1 ? pl : p.lista == 2 ? plSenzaBolla : p.lista == 3 ? plImportata : plZeri));
        ins(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(p.numero)},
                              {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                              {u"KQ02_NUM_PEZZA"_s, Amount(p.prog)},
                              {u"KQ02_CASSA"_s, QString::fromLatin1(p.cassa)},
                              {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    }
    for (const char *n : {"2600400", "2600401"})
        ins(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, QString::fromLatin1(n)},
                                     {u"KQ21_NUMPEZCLI_KQ02"_s, u"M1"_s},
                                     {u"KQ21_ORIGINE"_s, u"RIGA M1"_s}});
    // Announced with the blank an importer leaves after the order's number.
    ins(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600400 "_s},
                                 {u"KQ21_NUMPEZCLI_KQ02"_s, u"M2"_s},
                                 {u"KQ21_ORIGINE"_s, u"RIGA M2"_s}});
    QString errore;
    ASSERT_TRUE(ArchivioDispo(conn()).logga(numero, u"salva"_s, &errore)) << errore.toStdString();
    ASSERT_TRUE(ArchivioDispo(conn()).logga(u"2600401"_s, u"salva"_s, &errore)) << errore.toStdString();

    const struct {
        GrigliaDispo griglia;
        const char *titolo;
        int colonna; // the column compared; -1 all
        QStringList righe;
        bool conElimina;
        QStringList intestazioni; // the grid's captions
        bool ordinate;            // the rows in the order the grid shows them
        const char *altra = nullptr; // another order than 2600400
    } casi[] = {
        {GrigliaDispo::PezzePerCassa, "Pezze per cassa", -1, {u"C1|2"_s, u"C2|2"_s, u"C3|1"_s}, false,
         {u"CASSA"_s, u"PEZZE"_s}, true},
        {GrigliaDispo::Salvataggi, "Elenco salvataggi", 1, {u"tester"_s}, false, {u"Salvata il"_s, u"Salvata da"_s}, true},
        // A piece on no list gives the empty row, a list without a delivery note the number 0;
        // the notes once each and in the order of their numbers ("012" is note 12, 9 comes before it).
        {GrigliaDispo::Bolle, "Bolle con cui è stata evasa la disposizione corrente", -1,
         {u"|"_s, u"0|"_s, u"9|2026"_s, u"12|2026"_s}, false, {u"Bolla"_s, u"Anno"_s}, true},
        {GrigliaDispo::Bolle, "Bolle con cui è stata evasa la disposizione corrente", -1, {}, false,
         {u"Bolla"_s, u"Anno"_s}, true, "2600402"},
        {GrigliaDispo::PezzeOrigine, "Pezze di Origine disposizione 2600400", -1, {u"M1|RIGA M1"_s, u"M2|RIGA M2"_s}, true,
         {u"NumeroPezza"_s, u"Origine"_s}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.altra ? c.altra : c.titolo);
        const VistaGriglia v = ArchivioDispo::griglia(c.griglia, c.altra ? QString::fromLatin1(c.altra) : numero);
        EXPECT_EQ(v.titolo, QString::fromUtf8(c.titolo));
        EXPECT_EQ(v.conElimina, c.conElimina);
        QStringList trovate = righe(v.sql, v.parametri);
        if (c.colonna >= 0)
            for (QString &r : trovate)
                r = r.section(u'|', c.colonna, c.colonna);
        if (!c.ordinate)
            std::sort(trovate.begin(), trovate.end());
        EXPECT_EQ(trovate, c.righe);
        Query q(conn());
        ASSERT_TRUE(q.exec(v.sql, v.parametri)) << q.lastError().toStdString();
        QStringList intestazioni;
        for (int i = 0; i < q.columnCount(); ++i)
            intestazioni << q.columnName(i);
        EXPECT_EQ(intestazioni, c.intestazioni);
    }
}

// The searches as their dialogs first run them (no typed criterion).
TEST_P(ArchivioDispoTest, TheSearchesFindTheirRows)
{
    scheda(u"2600501"_s, {{u"KQ01_STATO"_s, u"A"_s}});   // inspection started
    scheda(u"2600502"_s, {{u"KQ01_STATO"_s, u"C"_s}});   // not started (returns only)
    scheda(u"2600503"_s, {{u"KQ01_STATO"_s, u"S"_s}});   // dispatched
    scheda(u"2600504"_s);                                 // no state, no piece
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600501"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(10)}, {u"KQ02_NUMEXP"_s, u"M1"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600501"_s}, {u"KQ02_COD_PROG"_s, Amount(2)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(2)}, {u"KQ02_MT_LORDI"_s, Amount(5)}, {u"KQ02_NUMEXP"_s, u"M1"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600502"_s}, {u"KQ02_COD_PROG"_s, Amount(8001)}});
    for (const char *m : {"M1", "M2"})
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600501"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(m)}});
    // Announced by an importer that leaves a blank after the order's number:
    // a station takes it all the same, so the unlock must list it.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600501 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M4"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600501"_s}, {u"KQ02_COD_PROG"_s, Amount(4)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(4)}, {u"KQ02_MT_LORDI"_s, Amount(6)}, {u"KQ02_NUMEXP"_s, u"M4"_s}});

    auto codici = [&](const RichiestaRicerca &r) {
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        QStringList out;
        for (const QString &riga : righe(q.sql, q.params))
            out << riga.section(u'|', 0, 0);
        return out;
    };
    const struct {
        bool evase;
        int visitaIniziata;
        QStringList codici;
    } dispo[] = {
        {true, 0, {u"2600504"_s, u"2600503"_s, u"2600502"_s, u"2600501"_s}},
        {false, 0, {u"2600504"_s, u"2600502"_s, u"2600501"_s}},
        {false, 1, {u"2600501"_s}},
        {false, 2, {u"2600504"_s, u"2600502"_s}},
    };
    for (const auto &c : dispo)
        EXPECT_EQ(codici(ArchivioDispo::ricercaDispo(c.evase, c.visitaIniziata)), c.codici)
            << c.evase << " " << c.visitaIniziata;

    // Origin pieces: one row each, with the pieces inspected from it when asked.
    const RichiestaRicerca semplice = ArchivioDispo::ricercaPezzeOrigine(u"2600501"_s, false);
    EXPECT_EQ(codici(semplice), (QStringList{u"M1"_s, u"M2"_s, u"M4"_s}));
    // One the importer stored with the customer's blanks: its pieces carry it trimmed.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600501"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M3   "_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600501"_s}, {u"KQ02_COD_PROG"_s, Amount(3)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(3)}, {u"KQ02_MT_LORDI"_s, Amount(7)}, {u"KQ02_NUMEXP"_s, u"M3"_s}});
    const RichiestaRicerca conPezze = ArchivioDispo::ricercaPezzeOrigine(u"2600501"_s, true);
    const QueryComposta q = componiQuery(conPezze.pSelect, conPezze.pWhere, conPezze.pParametri, {}, conPezze.pOrder);
    QStringList trovate;
    for (const QString &r : righe(q.sql, q.params))
        trovate << r.section(u'|', 0, 0) + u':' + r.section(u'|', 3, 4);
    EXPECT_EQ(trovate, (QStringList{u"M1:2|15"_s, u"M2:0|"_s, u"M3:1|7"_s, u"M4:1|6"_s}));

    // A twin kept under the other spelling ("2600501 ", another order, no
    // piece of its own): its row shows no inspected metres and counts as not
    // started, the other's pieces being not its.
    scheda(u"2600501 "_s, {{u"KQ01_STATO"_s, u"A"_s}});
    const auto visitati = [&](int visitaIniziata) {
        const RichiestaRicerca r = ArchivioDispo::ricercaDispo(false, visitaIniziata);
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        QStringList out;
        for (const QString &riga : righe(q.sql, q.params))
            if (riga.startsWith(u"2600501"_s))
                out << u'(' + riga.section(u'|', 8, 8) + u')';
        out.sort();
        return out;
    };
    EXPECT_EQ(visitati(0), (QStringList{u"()"_s, u"(28)"_s}));
    EXPECT_EQ(visitati(1), (QStringList{u"(28)"_s}));
    EXPECT_EQ(visitati(2), (QStringList{u"()"_s}));
}

// A number kept under both spellings is two orders, each with its origin
// pieces and the pieces inspected from them: the unlock list of one counts
// its own pieces of each origin piece, not the twin's of the same customer
// piece number.
TEST_P(ArchivioDispoTest, TheOriginPieceListOfATwinCountsItsOwnPieces)
{
    for (const QString &n : {u"2601011"_s, u"2601011 "_s}) {
        scheda(n, {{u"KQ01_STATO"_s, u"A"_s}});
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, n}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M1"_s}});
    }
    const struct {
        const char16_t *dispo;
        int prog, metri;
    } pezze[] = {{u"2601011", 1, 10}, {u"2601011", 2, 10}, {u"2601011 ", 1, 7}};
    for (const auto &p : pezze)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf16(p.dispo)},
                                 {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(p.prog + (p.dispo[7] ? 100 : 0))},
                                 {u"KQ02_MT_LORDI"_s, Amount(p.metri)},
                                 {u"KQ02_NUMEXP"_s, u"M1"_s}});
    const struct {
        const char16_t *chiave;
        QStringList attese; // piece number: pieces|metres
    } casi[] = {{u"2601011", {u"M1:2|20"_s}}, {u"2601011 ", {u"M1:1|7"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(("\"" + QString::fromUtf16(c.chiave) + "\"").toStdString());
        const RichiestaRicerca r = ArchivioDispo::ricercaPezzeOrigine(QString::fromUtf16(c.chiave), true);
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        QStringList trovate;
        for (const QString &riga : righe(q.sql, q.params))
            trovate << riga.section(u'|', 0, 0) + u':' + riga.section(u'|', 3, 4);
        EXPECT_EQ(trovate, c.attese);
    }
}

// Another workstation saving the order while it is marked printed here:
// its save, not yet committed when the mark reads the lock token, is waited
// for and seen, so the form is not told the token is still its own (and
// handed one that would let its next save pass over the other's).
TEST_P(ArchivioDispoTest, ASaveUnderWayElsewhereWhileMarkedPrintedIsNotTakenForTheFormsOwn)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "two connections writing at once: PostgreSQL (SQLite's writers wait for each other)";
    scheda(u"2600601"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_SALVA"_s, kAdSalva}});
    const QString caricato = regional::dateTimeText(kAdSalva);
    Transaction altra(conn());
    ASSERT_TRUE(altra.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'SETA', KQ01_SALVA = ? "
                           "WHERE KQ01_COD_NUMERO_KQ02 = '2600601'"_s,
                           {kAdSalva.addDays(1)}));
    bool segnata = false;
    bool mioToken = true;
    const QString c = conn();
    std::thread t([&] {
        QString errore;
        segnata = ArchivioDispo(c).segnaStampata(u"2600601"_s, caricato, &mioToken, &errore);
        Database::closeThreadConnections();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(altra.commit());
    t.join();
    EXPECT_TRUE(segnata);
    EXPECT_FALSE(mioToken);
    EXPECT_EQ(NullInTesto(colonna(u"2600601"_s, u"KQ01_STAMP"_s)), u"S"_s);
    // Unhindered, the token loaded is the form's own.
    scheda(u"2600602"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_SALVA"_s, kAdSalva}});
    QString errore;
    ASSERT_TRUE(ArchivioDispo(conn()).segnaStampata(u"2600602"_s, caricato, &mioToken, &errore))
        << errore.toStdString();
    EXPECT_TRUE(mioToken);
}

TZ_INSTANTIATE_DB_TEST(ArchivioDispoTest);

} // namespace
} // namespace tz
