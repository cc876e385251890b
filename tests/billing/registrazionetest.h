/*
 * Builds a small billing database and the matching invoice list for tests that register invoices,
 * then reads the outcome back as text. Free helpers make list rows keyed by column number, while
 * the fixture stores customers, work orders and pieces for company 7 whose metres add up to the
 * totals in that list. The list, the condition that selects the pieces and the form parameters are
 * members a case can alter before it calls registra, which takes a preview and passes it on with
 * them. Afterwards valore and righe read values and journal rows, and nienteScritto checks that
 * nothing was stored.
 */
#pragma once
// Registration of the invoices to issue, on both engines: the billing area's
// tables, the rows a list of work orders is built from, and the journal rows
// a case expects.
#include "billing/billingarea.h"
#include "billing/forzatura.h"
#include "billing/registrazione.h"
#include "billing/regolefattura.h"
#include "billing/righefattura.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test::registrazionetest {

using namespace Qt::StringLiterals;

// Columns not named keep what a default RigaDispo holds, and a number given twice ends with its
// last text, since each pair is a plain assignment.
inline RigaDispo rigaLista(std::initializer_list<std::pair<int, QString>> campi)
{
    RigaDispo r;
    for (const auto &[n, v] : campi)
        r[n] = v;
    return r;
}

inline RigaDispo separatore()
{
    return rigaLista({{1, u"========"_s}, {2, u"=========="_s}});
}
// The block number is zero-padded to six digits, so testa(1, ...) starts with "T-000001". totale
// pads in the same way, so a header and its total carry the same number when given the same
// blocco.
inline RigaDispo testa(int blocco, const QString &cliente)
{
    return rigaLista({{1, u"T-%1"_s.arg(blocco, 6, 10, QLatin1Char('0'))}, {2, u"----------"_s}, {3, cliente}});
}
inline RigaDispo fine()
{
    return rigaLista({{1, u"T "_s}, {2, u"FINE"_s}});
}
// A group total: article, metres to invoice, price, pieces, delivery notes, in stock.
inline RigaDispo totale(int blocco, const QString &articolo, const QString &metri, const QString &prezzo,
                        const QString &pezze = u"0"_s, const QString &ddt = {}, const QString &giacenza = u"0,0"_s)
{
    return rigaLista({{1, u"R-%1"_s.arg(blocco, 6, 10, QLatin1Char('0'))},
                      {2, u"----------"_s},
                      {3, u"-----"_s},
                      {4, articolo},
                      {11, metri},
                      {12, prezzo},
                      {22, pezze},
                      {23, ddt},
                      {24, giacenza}});
}
inline RigaDispo dispo(const QString &numero, const QString &cliente)
{
    return rigaLista({{1, numero}, {2, u"10/01/2024"_s}, {3, cliente}});
}

// Quantities and prices are held as text because righe reads the columns through NullInTesto; an
// expected row must spell them exactly as that conversion does.
struct RigaAttesa {
    int rigo;
    QString tipo, articolo, descrizione, um, qta, netto, lordo, iva;
    bool operator==(const RigaAttesa &) const = default;
};

// GoogleTest finds this function through the namespace of RigaAttesa and uses it when a comparison
// fails; the brackets make an empty text or a trailing blank visible.
inline void PrintTo(const RigaAttesa &r, std::ostream *os)
{
    *os << r.rigo << " " << r.tipo.toStdString() << " [" << r.articolo.toStdString() << "] ["
        << r.descrizione.toStdString() << "] [" << r.um.toStdString() << "] " << r.qta.toStdString() << " x "
        << r.netto.toStdString() << " / " << r.lordo.toStdString() << " " << r.iva.toStdString();
}

class RegistrazioneTest : public DbTest {
public:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        p = ParametriFattura{};
        // The customer rows, the counter key, txtEntita and the query in righe use the same 7, so
        // changing the company here alone would part it from its data.
        globals().CodiceDitta = 7;
        globals().UtenteWindows = u"mario"_s;
        // Two customers of the package: 42 with its comment, 40043 (beyond
        // 16 bits) with no VAT code of its own.
        for (const auto &[cod, iva, pag] : {std::tuple{42, u"022"_s, u"RB60"_s}, std::tuple{40043, QString(), u"BB30"_s}}) {
            scrivi(u"CLIA0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, cod},
                                   {u"CodIva"_s, iva}});
            scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, cod}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 7},
                                      {u"CG44_CODPAG_CG62"_s, pag}});
        }
        scrivi(u"CLIB0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 42},
                               {u"CommentiDoc"_s, u"Consegna franco"_s}});
        scrivi(u"TIVA0000"_s, {{u"Codice"_s, u"022"_s}, {u"aliquotaiva"_s, Amount(22)}});
        scrivi(u"TLTM0000"_s, {{u"EntityKey"_s, u"BRO 7   "_s}, {u"LastNumber"_s, 25}});
        dispoDb(u"2400001"_s, u"42"_s, u"TELA"_s, 1);
        dispoDb(u"2400002"_s, u"40043"_s, u"RASO"_s, 2);
        // 100 + 50.5 + 20 makes the 170,5 metres of the first total in SetUpLista, and 40 + 40
        // below makes the 80,0 of the second; the list and the pieces have to change together.
        pezza(u"2400001"_s, 1, u"100"_s);
        pezza(u"2400001"_s, 2, u"50.5"_s);
        pezza(u"2400001"_s, 3, u"20"_s);
        pezza(u"2400002"_s, 1, u"40"_s);
        pezza(u"2400002"_s, 2, u"40"_s);
        // A processing line of the first work order, in the general catalogue.
        scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400001"_s}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                                 {u"KQ05_COD_APROVA"_s, u"FINISS"_s}, {u"KQ05_QUANTITA"_s, Amount(2)},
                                 {u"KQ05_PREZZO"_s, Amount(10)}});
        scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400001"_s}, {u"KQ05_COD_SPROVA"_s, u"2"_s},
                                 {u"KQ05_COD_APROVA"_s, u"SOLO-CLIENTE"_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                                 {u"KQ05_PREZZO"_s, Amount(3)}});
        scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, QString()}, {u"KQ14_CODLAV"_s, u"FINISS"_s},
                                       {u"KQ14_DESCRIZIONE"_s, u"Finissaggio"_s}});
        scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"0000042"_s}, {u"KQ14_CODLAV"_s, u"FINISS"_s},
                                       {u"KQ14_DESCRIZIONE"_s, u"Finissaggio del cliente"_s}});

        p.txtTipoGestionale = u"Open"_s;
        p.txtEntita = u"7"_s;
        p.txtParametriFTom[0] = u"002"_s;
        p.txtContab[0] = u"31/01/2024"_s;
        p.txtContab[1] = u"12"_s;
        p.txtContab[12] = u"Nota del cliente"_s;
        p.txtContab[13] = u"Piede di tutte le fatture"_s;
        p.chkListinoImballo = false;
        SetUpLista();
    }

    // The selection of both work orders and its list of two invoices.
    void SetUpLista()
    {
        pezze = {u"KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s, {u"2400001"_s, u"2400002"_s}};
        lista = {separatore(),
                 testa(1, u"00042"_s),
                 dispo(u"2400001"_s, u"00042 - Rossi"_s),
                 totale(1, u"TELA"_s, u"170,5"_s, u"1,5000"_s, u"3"_s, u"5 5 7"_s, u"20,0"_s),
                 separatore(),
                 testa(2, u"40043"_s),
                 dispo(u"2400002"_s, u"40043 - Bianchi"_s),
                 totale(2, u"RASO"_s, u"80,0"_s, u"2,0000"_s, u"2"_s),
                 fine()};
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // ASSERT_TRUE leaves this function but not its caller, which goes on to its next insert.
        // The failure is fatal all the same: when it happens during SetUp, GoogleTest skips the
        // test body.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void dispoDb(const QString &n, const QString &cliente, const QString &articolo, int prezzo)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, n}, {u"KQ01_CLIENTE"_s, cliente},
                                  {u"KQ01_ARTICOLO"_s, articolo}, {u"KQ01_PREZZO"_s, Amount(prezzo)},
                                  {u"KQ01_SezioneIva"_s, 2}});
    }
    void pezza(const QString &n, int prog, const QString &metri)
    {
        // The piece number is 1000 plus prog, with 100 more for a work order ending in 2: piece 3
        // of 2400001 is 1003, piece 1 of 2400002 is 1101. metri has to be text that parses, such
        // as "50.5", since the result is dereferenced at once.
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000 + prog + (n.endsWith(u'2') ? 100 : 0))},
                                 {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(metri)}});
    }
    QString valore(const QString &sql, const Params &par = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, par)) << q.lastError().toStdString();
        // "<nessuna riga>" sets a query that found no row apart from one that found an empty
        // value.
        return q.next() ? NullInTesto(q.value(0)) : u"<nessuna riga>"_s;
    }
    QList<RigaAttesa> righe(int64_t numero)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT NumRigo, TipoRigo, Articolo, Descrizione, UM, qta, PrezzoNetto, PrezzoLordo, CodIVA"
                           " FROM BROR0000 WHERE Entita = 7 AND NumBrogliaccio = ? ORDER BY NumRigo"_s,
                           {numero}));
        QList<RigaAttesa> out;
        while (q.next())
            out.append({int(NullInIntero(q.value(0))), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                        NullInTesto(q.value(3)), NullInTesto(q.value(4)), NullInTesto(q.value(5)),
                        NullInTesto(q.value(6)), NullInTesto(q.value(7)), NullInTesto(q.value(8))});
        return out;
    }
    // Nothing written anywhere: no marks, no journal, the counter as it was.
    void nienteScritto()
    {
        // The counts run over whole tables, so the check suits a case that has put no marks or
        // journals of its own there. A null or zero KQ02_FATNUM counts as unmarked.
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM > 0 OR KQ02_FATDAT IS NOT NULL"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROR0000"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), u"25"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_FATTURATA = 'X'"_s), u"0"_s);
    }
    const QString &connessione() const { return conn(); }
    // The pieces still to invoice under the selection, as a preview reads them.
    ImprontaPezze anteprima(const QString &c)
    {
        // A failed read marks the test as failed and yields a default ImprontaPezze, so the caller
        // still gets a value to continue with.
        QString errore;
        const std::optional<ImprontaPezze> i = improntaPezzeDaFatturare(c, pezze, &errore);
        EXPECT_TRUE(i.has_value()) << errore.toStdString();
        return i.value_or(ImprontaPezze{});
    }
    // A registration right after its preview.
    EsitoRegistrazione registra() { return registraFatture(p, lista, pezze, anteprima(conn()), conn(), prompt); }

    ScriptedPromptService prompt;
    ParametriFattura p;
    LstDispo lista;
    // registra uses this condition for the preview and for the registration, with nothing in
    // between; a case that needs the pieces to change after the preview calls anteprima and
    // registraFatture itself.
    CondizioneSql pezze;
};

} // namespace tz::test::registrazionetest
