// Registration of the invoices to issue, on both engines: a two-invoice
// list checked row by row against the journal it writes, the amounts of
// group totals at the rounding boundaries, every refusal (nothing asked,
// nothing written), a failure half-way that leaves nothing behind, the
// "Gamma" import command, and a wizard's list.
#include "billing/billingarea.h"
#include "billing/forzatura.h"
#include "billing/registrazione.h"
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

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

RigaDispo rigaLista(std::initializer_list<std::pair<int, QString>> campi)
{
    RigaDispo r;
    for (const auto &[n, v] : campi)
        r[n] = v;
    return r;
}

RigaDispo separatore()
{
    return rigaLista({{1, u"========"_s}, {2, u"=========="_s}});
}
RigaDispo testa(int blocco, const QString &cliente)
{
    return rigaLista({{1, u"T-%1"_s.arg(blocco, 6, 10, QLatin1Char('0'))}, {2, u"----------"_s}, {3, cliente}});
}
RigaDispo fine()
{
    return rigaLista({{1, u"T "_s}, {2, u"FINE"_s}});
}
// A group total: article, metres to invoice, price, pieces, delivery notes, in stock.
RigaDispo totale(int blocco, const QString &articolo, const QString &metri, const QString &prezzo,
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
RigaDispo dispo(const QString &numero, const QString &cliente)
{
    return rigaLista({{1, numero}, {2, u"10/01/2024"_s}, {3, cliente}});
}

struct RigaAttesa {
    int rigo;
    QString tipo, articolo, descrizione, um, qta, netto, lordo, iva;
    bool operator==(const RigaAttesa &) const = default;
};

void PrintTo(const RigaAttesa &r, std::ostream *os)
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
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000 + prog + (n.endsWith(u'2') ? 100 : 0))},
                                 {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(metri)}});
    }
    QString valore(const QString &sql, const Params &par = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, par)) << q.lastError().toStdString();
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
    CondizioneSql pezze;
};

TEST_P(RegistrazioneTest, DueFattureRigaPerRiga)
{
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
    EXPECT_EQ(e.brogliacci, (QList<int64_t>{25, 26}));
    EXPECT_EQ(e.pezzeMarcate, 5);
    EXPECT_TRUE(e.chiudiForm());
    ASSERT_GE(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].text, u"Conferma registrazione fatture nel Gestionale ?"_s);
    EXPECT_EQ(prompt.shown[0].title, u"Registra"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Operazione terminata, è stato trasferito il Brogliaccio n. 26 è possibile "
                                    "procedere alla stampa della relativa fattura in Contavia."_s);

    // Headers: each with its own customer and payment terms, the same invoice.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT NumBrogliaccio, SottocCli, CodPagamento, NumFattura, DataFattura, Sezione, MastroCli,"
                       " ContoCli, CausaleContabile, TipoFattura, CodEsenzIva FROM BROT0000 ORDER BY NumBrogliaccio"_s));
    QStringList testate;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 11; ++i)
            c << NullInTesto(q.value(i));
        testate << c.join(u'|');
    }
    EXPECT_EQ(testate, (QStringList{u"25|42|RB60|12|31/01/2024|2|155|2|003|F|022"_s,
                                    u"26|40043|BB30|12|31/01/2024|2|155|2|003|F|"_s}));
    EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), u"26"_s);

    const QList<RigaAttesa> primo = {
        {1000, u"2"_s, {}, u"Consegna franco"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
        {2000, u"2"_s, u"Lavoraz"_s, u"Effettuate le seguenti lavorazioni:"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
        {3000, u"3"_s, u"Lavoraz"_s, u"Dispo.2400001 Finissaggio"_s, u"NR"_s, u"2"_s, u"10"_s, u"12,2"_s, u"022"_s},
        {4000, u"2"_s, {}, u"Visitate le seguenti pezze:"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
        {5000, u"3"_s, u"Visita-09"_s, u"Art. TELA (DDT: 5 7)"_s, u"MTL"_s, u"150,5"_s, u"1,5"_s, u"1,83"_s, u"022"_s},
        {6000, u"2"_s, {}, u"Visitate ed in giacenza presso ns. magazzino:"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
        {7000, u"3"_s, u"Visita-02"_s, u"Art. TELA"_s, u"MTL"_s, u"20"_s, u"1,5"_s, u"1,83"_s, u"022"_s},
        {8000, u"3"_s, u"Visita-05"_s, u"Imballaggio"_s, u"NR"_s, u"3"_s, u"0,9"_s, u"1,098"_s, u"022"_s},
    };
    EXPECT_EQ(righe(25), primo);
    const QList<RigaAttesa> secondo = {
        {1000, u"2"_s, {}, u"Visitate le seguenti pezze:"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
        {2000, u"3"_s, u"Visita-09"_s, u"Art. RASO (DDT: )"_s, u"MTL"_s, u"80"_s, u"2"_s, u"2,44"_s, u"022"_s},
        {3000, u"3"_s, u"Visita-05"_s, u"Imballaggio"_s, u"NR"_s, u"2"_s, u"0,9"_s, u"1,098"_s, u"022"_s},
        {4000, u"2"_s, {}, u"Nota del cliente"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
        {5000, u"2"_s, {}, u"Piede di tutte le fatture"_s, {}, u"0"_s, u"0"_s, u"0"_s, {}},
    };
    EXPECT_EQ(righe(26), secondo);

    // Marks: every piece, its log row, the processing lines of the work order.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12 AND KQ02_VERFAT = 12"
                     " AND KQ02_FATDAT = ?"_s,
                     {DbValue(QDate(2024, 1, 31))}),
              u"5"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA WHERE KQ39_FATNUM = 12 AND KQ39_operatore = 'mario'"_s),
              u"5"_s);
    EXPECT_EQ(valore(u"SELECT SUM(KQ39_MT) FROM KQ39_LOGFATTURA"_s), u"250,5"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_FATTURATA = 'X'"_s), u"2"_s);
    EXPECT_EQ(p.txtDatiRegFatt[0], u"12"_s);
    EXPECT_EQ(p.txtDatiRegFatt[1], u"31/01/2024"_s);

    // The same number again is refused: the pieces carry it now.
    prompt.shown.clear();
    EXPECT_EQ(registra().stato, EsitoRegistrazione::Stato::Rifiutata);
}

TEST_P(RegistrazioneTest, ImportiDeiTotaliDiGruppo)
{
    struct Caso {
        const char *nome;
        QString metri, prezzo, giacenza, fattore;
        QList<QStringList> attese; // article, quantity, net, gross
    };
    const Caso casi[] = {
        {"consegnate e in giacenza", u"170,5"_s, u"1,5000"_s, u"20,0"_s, u"1.22"_s,
         {{u"Visita-09"_s, u"150,5"_s, u"1,5"_s, u"1,83"_s}, {u"Visita-02"_s, u"20"_s, u"1,5"_s, u"1,83"_s}}},
        {"tutto consegnato", u"1.234,5"_s, u"0,7500"_s, u"0,0"_s, u"1.22"_s,
         {{u"Visita-09"_s, u"1234,5"_s, u"0,75"_s, u"0,915"_s}}},
        {"tutto in giacenza", u"50,0"_s, u"2,0000"_s, u"50,0"_s, u"1"_s, {{u"Visita-02"_s, u"50"_s, u"2"_s, u"2"_s}}},
        {"giacenza a metà centesimo, per eccesso", u"12,325"_s, u"1,0000"_s, u"12,325"_s, u"1"_s,
         {{u"Visita-02"_s, u"12,33"_s, u"1"_s, u"1"_s}}},
        {"lordo a metà decimo di millesimo, al pari", u"10,0"_s, u"0,0125"_s, u"0,0"_s, u"1.22"_s,
         {{u"Visita-09"_s, u"10"_s, u"0,0125"_s, u"0,0152"_s}}},
        {"lordo arrotondato", u"10,0"_s, u"1,2345"_s, u"0,0"_s, u"1.22"_s,
         {{u"Visita-09"_s, u"10"_s, u"1,2345"_s, u"1,5061"_s}}},
        {"niente da fatturare", u"0,0"_s, u"1,0000"_s, u"0,0"_s, u"1"_s, {}},
    };
    int64_t numero = 1;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction tx(conn());
            ContestoFattura ctx(tx, p);
            ctx.entita = 7;
            ctx.numero = numero;
            ctx.codIva = u"022"_s;
            ctx.fattoreLordo = *Amount::fromDecimalString(c.fattore);
            ASSERT_TRUE(passoTotaleGruppo(ctx, totale(1, u"TELA"_s, c.metri, c.prezzo, u"0"_s, {}, c.giacenza)).isEmpty());
            p.txtContab[7] = QString(); // no heading: only the priced rows
            ASSERT_TRUE(chiudiFattura(ctx).isEmpty());
            ASSERT_TRUE(scriviRigheInAttesa(ctx).isEmpty());
            ASSERT_TRUE(tx.commit());
        }
        QList<QStringList> scritte;
        for (const RigaAttesa &r : righe(numero))
            if (r.tipo == u"3")
                scritte.append({r.articolo, r.qta, r.netto, r.lordo});
        EXPECT_EQ(scritte, c.attese);
        ++numero;
    }
}

TEST_P(RegistrazioneTest, ArrotondamentiDellaLista)
{
    struct Caso {
        const char *testo;
        const char *quantita; // 2 decimals, halves away from zero
        const char *prezzo;   // 4 decimals
    };
    const Caso casi[] = {{"12,325", "12.33", "12.325"}, {"12,335", "12.34", "12.335"}, {"1.234,5", "1234.5", "1234.5"},
                         {"0,005", "0.01", "0.005"},    {"abc", "0", "0"},            {"", "0", "0"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        const Amount v = numeroCampo(QString::fromUtf8(c.testo));
        EXPECT_EQ(quantitaDaLista(v).toDecimalString(), QString::fromUtf8(c.quantita));
        EXPECT_EQ(prezzoDaLista(v).toDecimalString(), QString::fromUtf8(c.prezzo));
    }
}

TEST_P(RegistrazioneTest, OgniControlloRifiutaSenzaChiedereNeScrivere)
{
    struct Caso {
        const char *nome;
        std::function<void(RegistrazioneTest &)> prepara;
        QString messaggio; // the start of the refusal
    };
    const auto totaleGiacenze = [](int n) {
        LstDispo l = {testa(1, u"42"_s)};
        for (int i = 0; i < n; ++i)
            l << totale(1, u"A%1"_s.arg(i), u"1,0"_s, u"1,0000"_s, u"0"_s, {}, u"1,0"_s);
        l << fine();
        return l;
    };
    const Caso casi[] = {
        {"entità mancante", [](RegistrazioneTest &t) { t.p.txtEntita = u"abc"_s; },
         u"Codice dell'entità del gestionale non valido"_s},
        {"sezione oltre 32 bit", [](RegistrazioneTest &t) { t.p.txtParametriFTom[0] = u"99999999999"_s; },
         u"Codice della sezione IVA non valido"_s},
        {"numero fattura zero", [](RegistrazioneTest &t) { t.p.txtContab[1] = u"0"_s; },
         u"Numero fattura non valido"_s},
        {"data impossibile", [](RegistrazioneTest &t) { t.p.txtContab[0] = u"31/02/2024"_s; },
         u"Data fattura non valida"_s},
        {"cliente oltre 32 bit", [](RegistrazioneTest &t) { t.lista[1][3] = u"4294967296"_s; },
         u"Codice del cliente da fatturare non valido"_s},
        {"prezzo a zero", [](RegistrazioneTest &t) { t.lista[3][12] = u"0,0000"_s; }, u"Prezzo a zero per l'articolo"_s},
        {"manca la fine", [](RegistrazioneTest &t) { t.lista.removeLast(); }, u"La lista delle fatture da emettere non"_s},
        {"lista vuota", [](RegistrazioneTest &t) { t.lista = {fine()}; }, u"Nessuna fattura da registrare"_s},
        {"501 righe in giacenza", [&](RegistrazioneTest &t) { t.lista = totaleGiacenze(501); },
         u"La fattura del cliente 42 ha 501 righe di pezze in giacenza"_s},
        {"numero già sulle pezze",
         [](RegistrazioneTest &t) {
             t.scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2300009"_s}, {u"KQ01_SezioneIva"_s, 2}});
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2300009"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                        {u"KQ02_FATNUM"_s, Amount(12)}, {u"KQ02_FATDAT"_s, DbValue(QDate(2024, 1, 5))}});
         },
         u"Trovate 1 pezze già fatturate con questo numero:12\n(Probabilmente"_s},
        // A wizard's list is held to the same number check: a second invoice
        // under a number the section already used that year would reach the
        // package twice.
        {"numero già sulle pezze, lista guidata",
         [](RegistrazioneTest &t) {
             t.p.txtMode = u"Wizard"_s;
             t.pezze = {};
             t.lista.insert(2, rigaLista({{1, u"2400001"_s}, {26, u"00000002"_s}}));
             t.scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2300009"_s}, {u"KQ01_SezioneIva"_s, 2}});
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2300009"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                        {u"KQ02_FATNUM"_s, Amount(12)}, {u"KQ02_FATDAT"_s, DbValue(QDate(2024, 1, 5))}});
         },
         u"Trovate 1 pezze già fatturate con questo numero:12\n(Probabilmente"_s},
        {"numero già nel brogliaccio",
         [](RegistrazioneTest &t) {
             t.scrivi(u"BROT0000"_s, {{u"Entita"_s, 7}, {u"NumBrogliaccio"_s, 3}, {u"NumFattura"_s, 12},
                                      {u"Sezione"_s, 2}, {u"DataFattura"_s, DbValue(QDate(2024, 1, 10))}});
         },
         u"Il numero fattura 12 del 2024 è già registrato nel brogliaccio n. 3"_s},
        {"cliente assente dal gestionale", [](RegistrazioneTest &t) { t.lista[5][3] = u"40044"_s; },
         u"Cliente 40044 non trovato nel gestionale"_s},
        {"selezione vuota", [](RegistrazioneTest &t) { t.pezze = {}; },
         u"Attenzione, non è stata effettuata la corretta selezione"_s},
        {"selezione vuota e numero già sulle pezze",
         [](RegistrazioneTest &t) {
             t.pezze = {};
             t.scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2300009"_s}, {u"KQ01_SezioneIva"_s, 2}});
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2300009"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                        {u"KQ02_FATNUM"_s, Amount(12)}, {u"KQ02_FATDAT"_s, DbValue(QDate(2024, 1, 5))}});
         },
         u"Attenzione, non è stata effettuata la corretta selezione"_s},
        {"selezione senza pezze", [](RegistrazioneTest &t) { t.pezze = {u"KQ01_COD_NUMERO_KQ02 = ?"_s, {u"x"_s}}; },
         u"Nessuna pezza da fatturare nella selezione"_s},
        {"medesimo di clienti diversi",
         [](RegistrazioneTest &t) {
             t.lista = {testa(1, u"00000"_s), dispo(u"2400001"_s, u"00042 - Rossi"_s),
                        dispo(u"2400002"_s, u"40043 - Bianchi"_s), totale(1, u"TELA"_s, u"1,0"_s, u"1,0000"_s), fine()};
         },
         u"Una fattura della lista raggruppa disposizioni di clienti diversi (42, 40043)"_s},
        {"lingua senza descrizioni",
         [](RegistrazioneTest &t) {
             t.lista[3][16] = u"2"_s;
             t.p.txtLingua = u"7"_s;
         },
         u"Lingua della fattura non valida"_s},
        {"prezzo della logistica a zero", [](RegistrazioneTest &t) { t.p.optFattLog = 1; },
         u"Prezzo del servizio di gestione logistica a zero"_s},
        {"pezza della fattura guidata assente",
         [](RegistrazioneTest &t) {
             t.p.txtMode = u"Wizard"_s;
             t.lista.insert(2, rigaLista({{1, u"2400001"_s}, {26, u"00000009"_s}}));
         },
         u"Pezze della fattura guidata non trovate: 2400001/9"_s},
        {"numero già tra i documenti Gamma",
         [](RegistrazioneTest &t) {
             t.p.txtTipoGestionale = u"Gamma"_s;
             t.scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 7}, {u"DO11_NUMDOC"_s, 12},
                                             {u"DO11_DOCUM_MG36"_s, u"CLS-FATIMM"_s},
                                             {u"DO11_DATADOC"_s, DbValue(QDate(2024, 1, 20))}});
         },
         u"Il numero fattura 12 del 2024 è già presente tra i documenti del gestionale"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case on a fresh database.
        TearDown();
        SetUp();
        c.prepara(*this);
        const EsitoRegistrazione e = registra();
        EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Rifiutata);
        EXPECT_TRUE(e.messaggio.startsWith(c.messaggio)) << e.messaggio.toStdString();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12 AND KQ02_COD_NUMERO_KQ01 <> '2300009'"_s),
                  u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROR0000"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), u"25"_s);
        prompt.shown.clear();
    }
}

TEST_P(RegistrazioneTest, NoAllaDomandaNonScriveNulla)
{
    prompt.answer(Answer::No);
    EXPECT_EQ(registra().stato, EsitoRegistrazione::Stato::NonConfermata);
    nienteScritto();
}

TEST_P(RegistrazioneTest, GuastoAMetaNonLasciaNulla)
{
    // The second invoice's processing line overflows its gross price once the
    // first invoice, its processing marks and the piece marks are written.
    scrivi(u"TIVA0000"_s, {{u"Codice"_s, u"ENORME"_s}, {u"aliquotaiva"_s, Amount(1000000)}});
    ASSERT_TRUE(EseguiSql(u"UPDATE CLIA0000 SET CodIva = 'ENORME' WHERE Sottoc = 40043"_s, {}, conn()));
    scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400002"_s}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                             {u"KQ05_COD_APROVA"_s, u"FINISS"_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                             {u"KQ05_PREZZO"_s, Amount(900000000000LL)}});
    const EsitoRegistrazione e = registra();
    EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore);
    EXPECT_TRUE(e.brogliacci.isEmpty());
    EXPECT_TRUE(p.txtErrLog.startsWith(u"ERRORE: importo fuori misura"_s)) << p.txtErrLog.toStdString();
    EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
    nienteScritto();
}

// A price of the customer's list that cannot be read stops the
// registration with what failed: never an invoice row at 0 nor a "not in the
// list" warning.
TEST_P(RegistrazioneTest, PrezzoIlleggibileFermaLaRegistrazione)
{
    // Packaging priced from the list; no processing rows, whose query reads
    // the catalogue too.
    p.chkListinoImballo = true;
    p.chkFattLavoraz = false;
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"0000042"_s}, {u"KQ14_CODLAV"_s, u"IMBALLAGGIO"_s},
                                   {u"KQ14_PREZZO"_s, *Amount::fromDecimalString(u"0.8")}});
    // The damage done, and undone for the next case.
    struct Caso {
        const char *nome, *guasto, *rimedio;
    } casi[] = {
        {"price list renamed", "ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTRO",
         "ALTER TABLE KQ14_ALTRO RENAME TO KQ14_LAVORAZIONI"},
        {"price column renamed", "ALTER TABLE KQ14_LAVORAZIONI RENAME COLUMN KQ14_PREZZO TO KQ14_ALTRO",
         "ALTER TABLE KQ14_LAVORAZIONI RENAME COLUMN KQ14_ALTRO TO KQ14_PREZZO"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(QString::fromLatin1(c.guasto), {}, conn()));
        const EsitoRegistrazione e = registra();
        EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore);
        EXPECT_TRUE(p.txtErrLog.startsWith(
            u"ERRORE: lettura del prezzo della lavorazione IMBALLAGGIO per il cliente cod.42 non riuscita: "_s))
            << p.txtErrLog.toStdString();
        EXPECT_FALSE(p.txtErrLog.contains(u"non è quotata"_s));
        EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        nienteScritto();
        ASSERT_TRUE(EseguiSql(QString::fromLatin1(c.rimedio), {}, conn()));
    }
    // Readable again, the same list registers.
    EXPECT_EQ(registra().stato, EsitoRegistrazione::Stato::Registrata);
}

TEST_P(RegistrazioneTest, GammaSoloMarcheEPoiIlComando)
{
    struct Caso {
        const char *nome;
        QString comando;
        Answer risposta;
        QString programma;
        QStringList argomenti;
        QString ultimo;
    };
    const Caso casi[] = {
        {"comando avviato", u"  \"/opt/gest/import tool\" -f \"fatture 2024.txt\" x  "_s, Answer::Yes,
         u"/opt/gest/import tool"_s, {u"-f"_s, u"fatture 2024.txt"_s, u"x"_s}, {}},
        {"comando rifiutato", u"/opt/gest/import"_s, Answer::No, {}, {},
         u"ATTENZIONE, avete deciso di non importare automaticamente il documento, ricordarsi di gestirlo "
         "manualmente!"_s},
        {"senza comando", QString(), Answer::Yes, {}, {},
         u"Operazione terminata, è possibile procedere all'importazione manuale nel gestionale. (E' possibile "
         "impostare l'importazione automatica mediante lo specifico comando)"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        RecordingShellService shell;
        p.txtTipoGestionale = u"Gamma"_s;
        p.txtComandoRegGest = c.comando;
        prompt.answer(Answer::Yes);
        prompt.answer(c.risposta);
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        EXPECT_EQ(e.pezzeMarcate, 5);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_FATTURATA = 'X'"_s), u"0"_s);
        EXPECT_EQ(e.comandoAvviato, !c.programma.isEmpty());
        if (c.programma.isEmpty()) {
            EXPECT_EQ(shell.count(u"program"_s), 0);
            EXPECT_EQ(prompt.lastMessage(), c.ultimo);
        } else {
            ASSERT_EQ(shell.calls.size(), 1);
            EXPECT_EQ(shell.calls[0].target, c.programma);
            EXPECT_EQ(shell.calls[0].arguments, c.argomenti);
            EXPECT_EQ(prompt.lastMessage(), u"Conferma registrazione automatica nel gestionale ?"_s);
        }
    }
}

TEST_P(RegistrazioneTest, ListaGuidataMarcaLePezzeIndicate)
{
    p.txtMode = u"Wizard"_s;
    pezze = {}; // a wizard's list names its pieces
    // A piece an importer stored with a blank after its work order's code.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2400001 ' WHERE KQ02_COD_PROG = 3"_s, {},
                          conn()));
    lista = {separatore(),
             testa(1, u"00042"_s),
             rigaLista({{1, u"2400001"_s}, {26, u"00000002"_s}}),
             rigaLista({{1, u"2400001 "_s}, {26, u"00000003"_s}}),
             totale(1, u"TELA"_s, u"70,5"_s, u"1,5000"_s, u"2"_s, u"5"_s, u"0,0"_s),
             fine()};
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    EXPECT_EQ(e.pezzeMarcate, 2);
    EXPECT_EQ(e.brogliacci, (QList<int64_t>{25}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12"
                       " AND KQ02_FATDAT = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                       {DbValue(QDate(2024, 1, 31))}));
    QStringList marcate;
    while (q.next())
        marcate << NullInTesto(q.value(0)) + u"/"_s + NullInTesto(q.value(1));
    EXPECT_EQ(marcate, (QStringList{u"2400001/2"_s, u"2400001/3"_s}));
    // The wizard's marks leave the copy and the log alone.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_VERFAT IS NOT NULL"_s), u"0"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA"_s), u"0"_s);
    EXPECT_EQ(p.txtDatiRegFatt[0], u"000"_s);
    // A piece already invoiced is refused the next time.
    prompt.shown.clear();
    p.txtContab[1] = u"13"_s;
    const EsitoRegistrazione ancora = registra();
    EXPECT_EQ(ancora.stato, EsitoRegistrazione::Stato::Rifiutata);
    EXPECT_TRUE(ancora.messaggio.startsWith(u"Pezze della fattura guidata già fatturate: 2400001/2, 2400001/3"_s))
        << ancora.messaggio.toStdString();
}

// The prompts of another workstation: answered Yes or Ok, recorded, and
// never the service the test installed.
class PromptAltraPostazione : public PromptService {
public:
    QStringList messaggi;
    QStringList inTransazione;

protected:
    Answer showMessage(const QString &text, Buttons, Icon, const QString &) override
    {
        messaggi << text;
        return Answer::Yes;
    }
    std::optional<QString> showInput(const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showChooseFolder(const QString &, const QString &) override { return {}; }
    void transactionPrompt(const QString &, const QString &text) override { inTransazione << text; }
};

// Runs on a thread of its own: another workstation, on a connection of its own.
void altraPostazione(const std::function<void()> &fn)
{
    std::thread t([&] {
        fn();
        Database::closeThreadConnections();
    });
    t.join();
}

// Two workstations register the same pieces: the other one registers invoice
// 12 (after this one's preview, or while this one's confirmation is open),
// then this one goes on with invoice 13. This one is refused with the
// message that the preview is out of date and writes nothing: every piece
// carries 12 alone, and there are only the other one's journals and log rows.
TEST_P(RegistrazioneTest, DuePostazioniNonFatturanoDueVolteLeStessePezze)
{
    const LstDispo guidata = {separatore(),
                              testa(1, u"00042"_s),
                              rigaLista({{1, u"2400001"_s}, {11, u"    100,00"_s}, {26, u"00000001"_s}}),
                              rigaLista({{1, u"2400001"_s}, {11, u"     50,50"_s}, {26, u"00000002"_s}}),
                              totale(1, u"TELA"_s, u"150,50"_s, u"1,5000"_s, u"2"_s, {}, u"150,50"_s),
                              fine()};
    struct Caso {
        const char *nome;
        bool guidata;
        bool domandaAperta; // the other one registers while the question is open
        EsitoRegistrazione::Stato stato;
        int pezzeDodici, brogliacci, righeLog;
    };
    const Caso casi[] = {
        {"anteprima superata", false, false, EsitoRegistrazione::Stato::Rifiutata, 5, 2, 5},
        {"anteprima, l'altra registra durante la domanda", false, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, 5, 2, 5},
        {"guidata, l'altra registra durante la domanda", true, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, 2, 1, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.guidata) {
            p.txtMode = u"Wizard"_s;
            lista = guidata;
        }
        // Both preview the pieces still to invoice.
        const ImprontaPezze mia = anteprima(conn());
        ParametriFattura altraP = p;
        EsitoRegistrazione altra;
        PromptAltraPostazione altroPrompt;
        const auto registraAltra = [&] {
            altraPostazione([&] {
                altra = registraFatture(altraP, lista, pezze, anteprima(conn()), conn(), altroPrompt);
            });
        };
        if (c.domandaAperta)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s)
                    registraAltra();
            };
        else
            registraAltra();
        p.txtContab[1] = u"13"_s;
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, mia, conn(), prompt);
        prompt.whileShown = nullptr;
        ASSERT_EQ(altra.stato, EsitoRegistrazione::Stato::Registrata) << altra.messaggio.toStdString();
        EXPECT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        EXPECT_TRUE(e.messaggio.startsWith(u"L'anteprima non è più aggiornata: "_s)) << e.messaggio.toStdString();
        EXPECT_TRUE(e.messaggio.endsWith(u"Rifare l'anteprima."_s)) << e.messaggio.toStdString();
        EXPECT_EQ(prompt.lastMessage(), e.messaggio);
        EXPECT_TRUE(e.brogliacci.isEmpty());
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        EXPECT_TRUE(altroPrompt.inTransazione.isEmpty());

        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12"_s), QString::number(c.pezzeDodici));
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 13 OR KQ02_VERFAT = 13"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000 WHERE NumFattura = 12"_s), QString::number(c.brogliacci));
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000 WHERE NumFattura <> 12"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA"_s), QString::number(c.righeLog));
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), QString::number(25 + c.brogliacci - 1));
    }
}

// The invoice number is taken elsewhere while the confirmation is on screen
// (other pieces of the section marked with it, or its journal written in the
// package): the registration, plain or from the wizard, refuses it once its
// transaction is open, says which, and writes nothing.
TEST_P(RegistrazioneTest, UnNumeroPresoDuranteLaDomandaNonVieneUsatoDueVolte)
{
    struct Caso {
        const char *nome;
        bool guidata;
        bool nelBrogliaccio; // else on the pieces
        QString motivo;
    };
    const Caso casi[] = {
        {"sulle pezze", false, false, u"numero fattura già usato da un'altra postazione"_s},
        {"sulle pezze, lista guidata", true, false, u"numero fattura già usato da un'altra postazione"_s},
        {"nel brogliaccio", false, true,
         u"Il numero fattura 12 del 2024 è già registrato nel brogliaccio n. 3 del gestionale."_s},
        {"nel brogliaccio, lista guidata", true, true,
         u"Il numero fattura 12 del 2024 è già registrato nel brogliaccio n. 3 del gestionale."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.guidata) {
            p.txtMode = u"Wizard"_s;
            pezze = {};
            lista = {separatore(), testa(1, u"00042"_s), rigaLista({{1, u"2400001"_s}, {26, u"00000002"_s}}),
                     totale(1, u"TELA"_s, u"70,5"_s, u"1,5000"_s, u"1"_s, {}, u"0,0"_s), fine()};
        }
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text != u"Conferma registrazione fatture nel Gestionale ?"_s)
                return;
            if (c.nelBrogliaccio) {
                scrivi(u"BROT0000"_s, {{u"Entita"_s, 7}, {u"NumBrogliaccio"_s, 3}, {u"NumFattura"_s, 12},
                                       {u"Sezione"_s, 2}, {u"DataFattura"_s, DbValue(QDate(2024, 1, 10))}});
                return;
            }
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2300009"_s}, {u"KQ01_SezioneIva"_s, 2}});
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2300009"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_FATNUM"_s, Amount(12)}, {u"KQ02_FATDAT"_s, DbValue(QDate(2024, 1, 5))}});
        };
        const EsitoRegistrazione e = registra();
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio, c.motivo);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Registrazione annullata, nulla è stato scritto nel gestionale né sulle pezze:\n"_s + c.motivo);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 <> '2300009' AND "
                         "(KQ02_FATNUM > 0 OR KQ02_FATDAT IS NOT NULL)"_s),
                  u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000"_s), c.nelBrogliaccio ? u"1"_s : u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROR0000"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), u"25"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA"_s), u"0"_s);
    }
}

// The selection picks other pieces than the preview did (one inspected
// since): nothing is marked, the preview must be made again.
TEST_P(RegistrazioneTest, UnaPezzaNuovaDopoLAnteprimaLaRendeVecchia)
{
    const ImprontaPezze vecchia = anteprima(conn());
    pezza(u"2400002"_s, 3, u"33.3"_s);
    const EsitoRegistrazione e = registraFatture(p, lista, pezze, vecchia, conn(), prompt);
    EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Rifiutata);
    EXPECT_EQ(e.messaggio, u"L'anteprima non è più aggiornata: le pezze da fatturare sono cambiate dopo l'anteprima, "
                           "forse fatturate da un'altra postazione (disposizione 2400002: 2 pezze, 80 m "
                           "nell'anteprima, ora 3 pezze, 113,3 m). Rifare l'anteprima."_s);
    nienteScritto();
}

TEST_P(RegistrazioneTest, MedesimoRegistratoPerIlClienteDelleDisposizioni)
{
    lista = {separatore(), testa(1, u"00000"_s), dispo(u"2400002"_s, u"40043 - Bianchi"_s),
             totale(1, u"RASO"_s, u"80,0"_s, u"2,0000"_s), fine()};
    pezze = {u"KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2400002"_s}};
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    EXPECT_EQ(valore(u"SELECT SottocCli FROM BROT0000"_s), u"40043"_s);
    EXPECT_EQ(valore(u"SELECT CodPagamento FROM BROT0000"_s), u"BB30"_s);
}

TEST_P(RegistrazioneTest, ProveImballiLogisticaEAnomalie)
{
    // Tests of two kinds per kind in English, packaging from the price list
    // (which lacks the large tubes), logistics invoiced.
    lista[3][16] = u"2"_s;
    lista[3][21] = u"1"_s;
    lista[3][27] = u"1"_s;
    p.txtLingua = u"2"_s;
    p.chkListinoProve = true;
    p.chkListinoImballo = true;
    p.optFattLog = 1;
    p.txtContab[10] = u"5,00"_s;
    p.txtContab[12].clear();
    p.txtContab[13].clear();
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"0000042"_s}, {u"KQ14_CODLAV"_s, u"STAB.LAV"_s},
                                   {u"KQ14_PREZZO"_s, Amount(8)}});
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"0000042"_s}, {u"KQ14_CODLAV"_s, u"IMBALLAGGIO"_s},
                                   {u"KQ14_PREZZO"_s, *Amount::fromDecimalString(u"0.8")}});
    lista.removeAt(7); // the second invoice has nothing but its logistics
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    EXPECT_TRUE(e.anomalie);
    EXPECT_FALSE(e.chiudiForm());
    EXPECT_TRUE(p.txtErrLog.contains(u"ATTENZIONE La lavorazione SOLIDIT non è quotata per il cliente cod.42"_s));
    EXPECT_TRUE(p.txtErrLog.contains(u"ATTENZIONE La lavorazione TUBI GROSSI non è quotata per il cliente cod.42"_s));
    EXPECT_EQ(prompt.lastMessage(), u"Attenzione sono state riscontrate anomalie, verificare"_s);
    QStringList primo;
    for (const RigaAttesa &r : righe(25))
        if (r.tipo == u"3" && r.articolo != u"Lavoraz")
            primo << r.articolo + u" "_s + r.descrizione + u" "_s + r.qta + u" x "_s + r.netto;
    EXPECT_EQ(primo, (QStringList{u"Visita-09 Art. TELA (DDT: 5 7) 150,5 x 1,5"_s, u"Visita-02 Art. TELA 20 x 1,5"_s,
                                  u"Visita-04 Stability to the washing 2 x 8"_s, u"Visita-04 Fastness 1 x 0"_s,
                                  u"Visita-05 Imballaggio 2 x 0,8"_s,
                                  u"Visita-06 Imballaggio con TUBI GROSSI 1 x 0"_s,
                                  u"Visita-07 Servizio di gestione Logistica 1 x 5"_s}));
    QStringList secondo;
    for (const RigaAttesa &r : righe(26))
        secondo << r.articolo;
    EXPECT_EQ(secondo, (QStringList{QString(), u"Visita-07"_s}));
}

// Delivery notes of the fixture's pieces: note 5 of 20 January on the first
// two pieces, note 9 of 10 February (after the invoice) on the third; the
// second work order's pieces lie on no list.
void bolleDelleDisposizioni(RegistrazioneTest &t)
{
    for (const auto &[bolla, data, progs] :
         {std::tuple{u"5"_s, QDate(2024, 1, 20), QList<int>{1, 2}}, std::tuple{u"9"_s, QDate(2024, 2, 10), QList<int>{3}}}) {
        Transaction tx(t.connessione());
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(tx, {{u"KQ04_N_BOLLA"_s, bolla}, {u"KQ04_DATA_B"_s, DbValue(data)}});
        ASSERT_TRUE(r.ok && r.id) << r.error.toStdString();
        for (int prog : progs)
            tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = '2400001'"
                    " AND KQ02_COD_PROG = ?"_s,
                    {DbValue(Amount(qint64(*r.id))), DbValue(Amount(prog))});
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }
}

// The two options that bill the marked pieces rather than the list's totals,
// on a list of one and of two customers: each journal carries its own
// customer's pieces, once. "Unico criterio" skips the group totals and writes
// one row per delivery note and price when the journal closes; "Fattura per
// DDT\\Art." rebuilds each journal's metre rows per delivery note and article,
// keeping its comment, processings and packaging.
TEST_P(RegistrazioneTest, OpzioniPerDdtOgniFatturaIlSuoCliente)
{
    bolleDelleDisposizioni(*this);
    const QStringList talima42 = {
        u"1000 | Consegna franco"_s,
        u"2000 Lavoraz | Effettuate le seguenti lavorazioni:"_s,
        u"3000 Lavoraz | Dispo.2400001 Finissaggio 2 x 10"_s,
        u"8000 Visita-05 | Imballaggio 3 x 0,9"_s,
        u"9000 | Visitate ed in giacenza presso ns. magazzino:"_s,
        u"10000 Visita-02 | TELA 20 x 1"_s,
        u"11000 | Merce evasa con DDT 5 del 20/01/2024"_s,
        u"12000 Visita-09 | TELA 150,5 x 1"_s,
    };
    struct Caso {
        const char *nome;
        bool unico, talima, dueClienti;
        QList<QStringList> giornali; // rows of journals 25, 26...
        bool bollaZero = false; // the second work order's pieces on a list of note 0 without a date
        bool stessoCliente = false; // the second work order the first one's customer's, its article in lower case
        // Note 9's date when not its own 10 February.
        std::optional<QDateTime> nota9 = std::nullopt;
    };
    const QList<Caso> casi = {
        {"unico criterio, un cliente", true, false, false,
         {{u"1000 | Consegna franco"_s, u"2000 | Visitate le seguenti pezze:"_s, u"3000 Visita-10 | DDT n. 5 150,5 x 1"_s,
           u"4000 Visita-10 | DDT n. 9 20 x 1"_s, u"5000 | Nota del cliente"_s, u"6000 | Piede di tutte le fatture"_s}}},
        {"unico criterio, due clienti", true, false, true,
         {{u"1000 | Consegna franco"_s, u"2000 | Visitate le seguenti pezze:"_s, u"3000 Visita-10 | DDT n. 5 150,5 x 1"_s,
           u"4000 Visita-10 | DDT n. 9 20 x 1"_s},
          {u"1000 | Visitate le seguenti pezze:"_s, u"2000 Visita-10 | DDT n. 80 x 2"_s, u"3000 | Nota del cliente"_s,
           u"4000 | Piede di tutte le fatture"_s}}},
        {"per DDT e articolo, un cliente", false, true, false, {talima42}},
        {"per DDT e articolo, due clienti", false, true, true,
         {talima42,
          {u"3000 Visita-05 | Imballaggio 2 x 0,9"_s, u"4000 | Visitate ed in giacenza presso ns. magazzino:"_s,
           u"5000 Visita-02 | RASO 80 x 2"_s}}},
        // A note numbered 0 without a date is still a note the goods left with.
        {"per DDT e articolo, nota 0 senza data", false, true, true,
         {talima42,
          {u"3000 Visita-05 | Imballaggio 2 x 0,9"_s, u"4000 | Merce evasa con DDT 0 del"_s,
           u"5000 Visita-09 | RASO 80 x 2"_s}},
         true},
        // Stock rows by article as the billing lists sort them, character
        // codes compared: "TELA" before "raso" on either engine.
        {"per DDT e articolo, articoli in maiuscolo e minuscolo", false, true, false,
         {{u"1000 | Consegna franco"_s, u"2000 Lavoraz | Effettuate le seguenti lavorazioni:"_s,
           u"3000 Lavoraz | Dispo.2400001 Finissaggio 2 x 10"_s, u"8000 Visita-05 | Imballaggio 3 x 0,9"_s,
           u"9000 | Visitate ed in giacenza presso ns. magazzino:"_s, u"10000 Visita-02 | TELA 20 x 1"_s,
           u"11000 Visita-02 | raso 80 x 2"_s, u"12000 | Merce evasa con DDT 5 del 20/01/2024"_s,
           u"13000 Visita-09 | TELA 150,5 x 1"_s}},
         false, true},
        // A note of the invoice's own day, written that afternoon, left on
        // or before the invoice date: its goods are delivered, not in stock.
        {"per DDT e articolo, nota del giorno della fattura", false, true, false,
         {{u"1000 | Consegna franco"_s, u"2000 Lavoraz | Effettuate le seguenti lavorazioni:"_s,
           u"3000 Lavoraz | Dispo.2400001 Finissaggio 2 x 10"_s, u"8000 Visita-05 | Imballaggio 3 x 0,9"_s,
           u"9000 | Merce evasa con DDT 5 del 20/01/2024"_s, u"10000 Visita-09 | TELA 150,5 x 1"_s,
           u"11000 | Merce evasa con DDT 9 del 31/01/2024"_s, u"12000 Visita-09 | TELA 20 x 1"_s}},
         false, false, QDateTime(QDate(2024, 1, 31), QTime(15, 20))},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL, KQ02_FATDAT = NULL, KQ02_VERFAT = NULL"_s));
        for (const char *t : {"BROT0000", "BROR0000", "KQ39_LOGFATTURA"})
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM "_s + QString::fromUtf8(t)));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE TLTM0000 SET LastNumber = 25"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA_B = ? WHERE KQ04_N_BOLLA = '9'"_s,
                                       {DbValue(c.nota9.value_or(QDateTime(QDate(2024, 2, 10), QTime(0, 0))))}));
        if (c.bollaZero) {
            const RecordResult l = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), {{u"KQ04_N_BOLLA"_s, u"0"_s}});
            ASSERT_TRUE(l.ok && l.id) << l.error.toStdString();
            ASSERT_TRUE(Query(conn()).exec(
                u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = '2400002'"_s,
                {DbValue(Amount(qint64(*l.id)))}));
        }
        SetUpLista();
        p.chkUnicoCriterioDDT = c.unico;
        p.chkFattLavoraz = !c.unico;
        p.chkTalima = c.talima;
        if (!c.dueClienti) {
            lista = {lista[0], lista[1], lista[2], lista[3], fine()};
            pezze = {u"KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2400001"_s}};
        }
        if (c.stessoCliente) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '42', KQ01_ARTICOLO = 'raso' "
                                           "WHERE KQ01_COD_NUMERO_KQ02 = '2400002'"_s));
            ASSERT_TRUE(Query(conn()).exec(
                u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = NULL WHERE KQ02_COD_NUMERO_KQ01 = '2400002'"_s));
            pezze = {u"KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s, {u"2400001"_s, u"2400002"_s}};
        }
        prompt.shown.clear();
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        EXPECT_FALSE(p.chkTalima);
        ASSERT_EQ(e.brogliacci.size(), c.giornali.size());
        for (qsizetype g = 0; g < c.giornali.size(); ++g) {
            QStringList scritte;
            for (const RigaAttesa &r : righe(e.brogliacci[g]))
                scritte << QString::number(r.rigo) + (r.articolo.isEmpty() ? QString() : u" "_s + r.articolo) + u" | "_s +
                               r.descrizione + (r.tipo == u"3" ? u" "_s + r.qta + u" x "_s + r.netto : QString());
            EXPECT_EQ(scritte, c.giornali[g]) << "brogliaccio " << e.brogliacci[g];
        }
        // Every metre marked is in exactly one journal.
        EXPECT_EQ(valore(u"SELECT SUM(qta) FROM BROR0000 WHERE Articolo IN ('Visita-02', 'Visita-09', 'Visita-10')"_s),
                  c.dueClienti || c.stessoCliente ? u"250,5"_s : u"170,5"_s);
    }
}

// Where the options cannot give each invoice its own customer's pieces the
// registration is refused, or rolled back, saying why.
TEST_P(RegistrazioneTest, OpzioniPerDdtRifiutateSenzaUnaFatturaPerCliente)
{
    bolleDelleDisposizioni(*this);
    p.chkTalima = true;
    // Two invoices of customer 42: the first invoiced to it, the second to
    // itself ("Medesimo").
    lista = {separatore(), testa(1, u"00042"_s), dispo(u"2400001"_s, u"00042 - Rossi"_s),
             totale(1, u"TELA"_s, u"170,5"_s, u"1,5000"_s), separatore(), testa(2, u"00000"_s),
             dispo(u"2400009"_s, u"00042 - Rossi"_s), totale(2, u"TELA"_s, u"0,0"_s, u"1,5000"_s), fine()};
    EsitoRegistrazione e = registra();
    EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Rifiutata);
    EXPECT_EQ(e.messaggio, u"La lista ha più fatture per il cliente 42: con \"Fattura per DDT\\Art.\" ogni fattura "
                           "riceve tutte le pezze fatturate del suo cliente, che andrebbero così in due fatture. Rifare "
                           "l'anteprima con una fattura per cliente, o registrare senza l'opzione."_s);
    nienteScritto();
    EXPECT_TRUE(p.chkTalima);

    // Pieces of customer 40043 marked while the list has no invoice for it.
    SetUpLista();
    lista = {lista[0], lista[1], lista[2], lista[3], fine()};
    p.chkTalima = false;
    p.chkUnicoCriterioDDT = true;
    prompt.shown.clear();
    e = registra();
    EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore);
    EXPECT_TRUE(e.messaggio.contains(u"2 pezze fatturate (80 m, disposizione 2400002) sono di un cliente che non ha "
                                     "una fattura nella lista"_s))
        << e.messaggio.toStdString();
    nienteScritto();

    // The rebuild per delivery note and article fails: the run is rolled
    // back and the option stays ticked for the next try.
    const bool pg = engine() == Engine::PostgreSQL;
    const QStringList guasto =
        pg ? QStringList{u"CREATE FUNCTION tz_guasto_talima() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "RAISE EXCEPTION 'righe bloccate'; END $$"_s,
                         u"CREATE TRIGGER tz_guasto_talima BEFORE DELETE ON BROR0000 FOR EACH ROW "
                         "EXECUTE FUNCTION tz_guasto_talima()"_s}
           : QStringList{u"CREATE TRIGGER tz_guasto_talima BEFORE DELETE ON BROR0000 "
                         "BEGIN SELECT RAISE(ABORT, 'righe bloccate'); END"_s};
    for (const QString &s : guasto) {
        Query q(conn());
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    }
    SetUpLista();
    lista = {lista[0], lista[1], lista[2], lista[3], fine()};
    pezze = {u"KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2400001"_s}};
    p.chkUnicoCriterioDDT = false;
    p.chkTalima = true;
    prompt.shown.clear();
    e = registra();
    EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore);
    EXPECT_TRUE(e.messaggio.contains(u"righe del brogliaccio non rimosse"_s)) << e.messaggio.toStdString();
    nienteScritto();
    EXPECT_TRUE(p.chkTalima);
}

TEST_P(RegistrazioneTest, ProveForfettarieOppureNessuna)
{
    struct Caso {
        const char *nome;
        int opzione;
        QStringList attese; // priced test rows of the first journal
    };
    const Caso casi[] = {
        {"forfait", 1, {u"Visita-03 Prove di laboratorio 5 x 13"_s}},
        {"non fatturarle", 0, {}},
        {"R.Dispo", 3, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        lista[3][17] = u"3"_s; // ironing
        lista[3][28] = u"2"_s; // dry cleaning
        p.optFattProve = c.opzione;
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        QStringList prove;
        for (const RigaAttesa &r : righe(25))
            if (r.articolo == u"Visita-03" || r.articolo == u"Visita-04")
                prove << r.articolo + u" "_s + r.descrizione + u" "_s + r.qta + u" x "_s + r.netto;
        EXPECT_EQ(prove, c.attese);
    }
}

// A processing line is still to invoice while its mark is missing or blank,
// as the list of processings to invoice shows it; only "X" keeps it off.
TEST_P(RegistrazioneTest, LavorazioniDaFatturareFinCheNonHannoLaX)
{
    struct Caso {
        const char *nome;
        DbValue segno;
        QStringList attese; // processing rows of the first journal
    };
    const QStringList fatturata = {u"Effettuate le seguenti lavorazioni:"_s, u"Dispo.2400001 Finissaggio"_s};
    const Caso casi[] = {
        {"senza segno", DbValue(), fatturata},
        {"segno vuoto", DbValue(QString()), fatturata},
        {"segno di spazi", DbValue(u" "_s), fatturata},
        {"già fatturata", DbValue(u"X"_s), {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = ? WHERE KQ05_COD_APROVA = 'FINISS'"_s,
                              {c.segno}, conn()));
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        QStringList lavorazioni;
        for (const RigaAttesa &r : righe(25))
            if (r.articolo == u"Lavoraz")
                lavorazioni << r.descrizione;
        EXPECT_EQ(lavorazioni, c.attese);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_FATTURATA = 'X'"_s),
                  c.attese.isEmpty() ? u"1"_s : u"2"_s);
    }
}

// The processing lines of a work order an importer stored with a blank after
// its code are marked once invoiced: a second registration leaves them out.
TEST_P(RegistrazioneTest, LavorazioniDiUnaDisposizioneConUnBiancoSegnate)
{
    dispoDb(u"2400009 "_s, u"42"_s, u"TELA"_s, 1);
    scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400009 "_s}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                             {u"KQ05_COD_APROVA"_s, u"FINISS"_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                             {u"KQ05_PREZZO"_s, Amount(4)}});
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    QStringList lavorazioni;
    for (const RigaAttesa &r : righe(25))
        if (r.articolo == u"Lavoraz" && r.tipo == u"3")
            lavorazioni << r.descrizione;
    EXPECT_EQ(lavorazioni, (QStringList{u"Dispo.2400001 Finissaggio"_s, u"Dispo.2400009 Finissaggio"_s}));
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE COALESCE(KQ05_FATTURATA, '') <> 'X'"_s), u"0"_s);
}

// Processing lines go with the work order's own customer: a work order of
// 40043 invoiced to 42 brings its lines to 40043's invoice, not to 42's.
TEST_P(RegistrazioneTest, LavorazioniDelClienteDellaDisposizione)
{
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_CLI_1 = '42' WHERE KQ01_COD_NUMERO_KQ02 = '2400002'"_s, {},
                          conn()));
    scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400002"_s}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                             {u"KQ05_COD_APROVA"_s, u"FINISS"_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                             {u"KQ05_PREZZO"_s, Amount(7)}});
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    ASSERT_EQ(e.brogliacci.size(), 2);
    QList<QStringList> lavorazioni;
    for (int64_t numero : e.brogliacci) {
        QStringList l;
        for (const RigaAttesa &r : righe(numero))
            if (r.articolo == u"Lavoraz" && r.tipo == u"3")
                l << r.descrizione;
        lavorazioni << l;
    }
    EXPECT_EQ(lavorazioni, (QList<QStringList>{{u"Dispo.2400001 Finissaggio"_s}, {u"Dispo.2400002 Finissaggio"_s}}));
}

// The packed pieces of an invoice: those on large tubes get their own row,
// the rest the ordinary packaging row; nothing when packaging is not invoiced.
TEST_P(RegistrazioneTest, ImballiETubiGrossi)
{
    struct Caso {
        const char *nome;
        const char *pezze, *tubi;
        int opzione;
        QStringList attese; // packaging rows of the first journal
    };
    const Caso casi[] = {
        {"solo imballo", "3", "0", 4, {u"Visita-05 3 x 0,9"_s}},
        {"tutte su tubi grossi", "3", "3", 4, {u"Visita-06 3 x 1,5"_s}},
        {"in parte su tubi grossi", "3", "1", 4, {u"Visita-05 2 x 0,9"_s, u"Visita-06 1 x 1,5"_s}},
        {"imballo non fatturato", "3", "1", 5, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        lista[3][22] = QString::fromLatin1(c.pezze);
        lista[3][27] = QString::fromLatin1(c.tubi);
        p.optFattImballo = c.opzione;
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        QStringList imballi;
        for (const RigaAttesa &r : righe(25))
            if (r.articolo == u"Visita-05" || r.articolo == u"Visita-06")
                imballi << r.articolo + u" "_s + r.qta + u" x "_s + r.netto;
        EXPECT_EQ(imballi, c.attese);
    }
}

// A processing is of the general catalogue when its catalogue row has no
// owner: a missing, empty or blank code, as the list of processings to
// invoice shows it.
TEST_P(RegistrazioneTest, LavorazioniDelCatalogoGenerale)
{
    struct Caso {
        const char *nome;
        DbValue codice; // KQ14_CODICE of FINISS's general row
        bool fatturata;
    };
    const Caso casi[] = {
        {"codice vuoto", DbValue(QString()), true},
        {"codice mancante", DbValue(), true},
        {"codice di spazi", DbValue(u"       "_s), true},
        {"solo nel listino di un cliente", DbValue(u"0000043"_s), false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ14_LAVORAZIONI SET KQ14_CODICE = ? WHERE KQ14_CODLAV = 'FINISS'"
                              " AND KQ14_DESCRIZIONE = 'Finissaggio'"_s,
                              {c.codice}, conn()));
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        QStringList lavorazioni;
        for (const RigaAttesa &r : righe(25))
            if (r.articolo == u"Lavoraz" && r.tipo == u"3")
                lavorazioni << r.descrizione;
        EXPECT_EQ(lavorazioni.size(), c.fatturata ? 1 : 0) << lavorazioni.join(u'|').toStdString();
    }
}

// With cost and revenue centres every row of the journals carries the
// form's profit centre and revenue account, and the sub-account of the
// settings (5 for VAT section 4); without them, none.
TEST_P(RegistrazioneTest, CentriDiRicavoSuOgniRiga)
{
    struct Caso {
        const char *nome;
        bool centri;
        const char *sezione, *centro, *conto;
        QStringList attese; // distinct "centre/account/sub-account/percentage" of the rows
    };
    const Caso casi[] = {
        {"senza centri", false, "002", "10", "10", {u"0/0/0/0"_s}},
        {"centri, sezione 2", true, "002", "10", "20", {u"10/20/12/100"_s}},
        {"centri, sezione 4", true, "004", "70", "20", {u"70/20/5/100"_s}},
        {"centro 0", true, "002", "0", "20", {u"0/20/0/0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        ScriviIni(pathZeriradIni(), u"Fatturazione"_s, u"SCRicavi"_s, u"12"_s);
        p.chkGestCR = c.centri;
        p.txtParametriFTom[0] = QString::fromLatin1(c.sezione);
        p.txtParametriFTom[7] = QString::fromLatin1(c.centro);
        p.txtParametriFTom[9] = QString::fromLatin1(c.conto);
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT DISTINCT CProfRicavi1, ContoCRRicavi1, SottocCRRicavi1, PercCompetenza1"
                           " FROM BROR0000"_s));
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(0)) + u'/' + NullInTesto(q.value(1)) + u'/' + NullInTesto(q.value(2)) +
                         u'/' + NullInTesto(q.value(3));
        EXPECT_EQ(righe, c.attese);
    }
}

TEST_P(RegistrazioneTest, ComandoDivisoSenzaShell)
{
    EXPECT_EQ(argomentiComandoGestionale(u"  imp.exe /a \"b c\" 'd'  "_s),
              (QStringList{u"imp.exe"_s, u"/a"_s, u"b c"_s, u"'d'"_s}));
    EXPECT_TRUE(argomentiComandoGestionale(u"   "_s).isEmpty());
    EXPECT_EQ(argomentiComandoGestionale(u"a;rm -rf x"_s), (QStringList{u"a;rm"_s, u"-rf"_s, u"x"_s}));
}

TZ_INSTANTIATE_DB_TEST(RegistrazioneTest);

} // namespace
} // namespace tz::test
