// Registration of the invoices to issue: a two-invoice list row by row against
// its journal, group totals and roundings, every refusal, a failure half-way,
// the "Gamma" command and a wizard's list (what another workstation changes
// meanwhile: registrazione_altrapostazione_test.cpp).
#include "billing/registrazionetest.h"
#include "support/rigaguasta.h"

#include <QDir>
#include <QFile>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using registrazionetest::dispo;
using registrazionetest::fine;
using registrazionetest::RegistrazioneTest;
using registrazionetest::RigaAttesa;
using registrazionetest::rigaLista;
using registrazionetest::separatore;
using registrazionetest::testa;
using registrazionetest::totale;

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

// The package pads its VAT codes with blanks: "022  " is the customer's
// 022, and its rate gives the gross price, never the net one as if the
// rate were 0.
TEST_P(RegistrazioneTest, AliquotaDiUnCodiceIvaConSpazi)
{
    for (const char *codice : {"022  ", "022 "}) {
        SCOPED_TRACE(codice);
        TearDown();
        SetUp();
        ASSERT_TRUE(EseguiSql(u"UPDATE TIVA0000 SET Codice = '%1'"_s.arg(QLatin1String(codice)), {}, conn()));
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        const QList<RigaAttesa> r = righe(25);
        ASSERT_GE(r.size(), 5);
        EXPECT_EQ(r[4].lordo, u"1,83"_s) << r[4].descrizione.toStdString();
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
        // The pieces whose metres cannot be computed (a read of them fails
        // at their row), if any.
        const char *pezzeGuaste = nullptr;
        // The work orders whose price cannot be computed, if any.
        const char *dispoGuaste = nullptr;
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
        {"prezzo a zero", [](RegistrazioneTest &t) { t.lista[3][12] = u"0,0000"_s; },
         u"Prezzo a zero per l'articolo"_s},
        {"manca la fine", [](RegistrazioneTest &t) { t.lista.removeLast(); },
         u"La lista delle fatture da emettere non"_s},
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
        // Its work order kept under both spellings, two work orders: the
        // piece is counted once, with its own.
        {"numero già sulle pezze, disposizione in due grafie",
         [](RegistrazioneTest &t) {
             for (const QString &n : {u"2300009"_s, u"2300009 "_s})
                 t.scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, n}, {u"KQ01_SezioneIva"_s, 2}});
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2300009"_s},
                                        {u"KQ02_COD_PROG"_s, Amount(1)},
                                        {u"KQ02_FATNUM"_s, Amount(12)},
                                        {u"KQ02_FATDAT"_s, DbValue(QDate(2024, 1, 5))}});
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
        {"selezione senza pezze",
         [](RegistrazioneTest &t) {
             t.pezze = {u"KQ01_COD_NUMERO_KQ02 = ?"_s, {u"x"_s}};
         },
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
        // The revenue sub-account of a file that cannot be read is unknown,
        // not 0: every row would be allocated to sub-account 0.
        {"sottoconto di ricavo illeggibile",
         [](RegistrazioneTest &t) {
             t.p.chkGestCR = true;
             t.p.txtParametriFTom[7] = u"10"_s;
             t.p.txtParametriFTom[9] = u"20"_s;
             QFile::remove(pathZeriradIni());
             ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
         },
         u"Impossibile leggere zerirad.ini ([Fatturazione] SCRicavi)"_s},
        // A typed price that is no number is refused, never billed at the
        // digits it holds nor at 0.
        {"prezzo dell'imballaggio non numerico",
         [](RegistrazioneTest &t) {
             t.lista[3][22] = u"3"_s;
             t.p.txtContab[9] = u"1.2.3"_s;
         },
         u"Il valore del campo \"Prezzo dell'imballaggio\" non è un numero valido"_s},
        {"prezzo della logistica non numerico",
         [](RegistrazioneTest &t) {
             t.p.optFattLog = 1;
             t.p.txtContab[10] = u"2,5 euro"_s;
         },
         u"Il valore del campo \"Prezzo del servizio di gestione logistica\" non è un numero valido"_s},
        {"pezza della fattura guidata assente",
         [](RegistrazioneTest &t) {
             t.p.txtMode = u"Wizard"_s;
             t.lista.insert(2, rigaLista({{1, u"2400001"_s}, {26, u"00000009"_s}}));
         },
         u"Pezze della fattura guidata non trovate: 2400001/9"_s},
        // Read part way, the named piece kept with the blank after its
        // twin is not gone: the read failed.
        {"pezza della fattura guidata illeggibile dopo la sua gemella",
         [this](RegistrazioneTest &t) {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2400001 '"
                                              " WHERE KQ02_NUM_PEZZA = 1002"_s));
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_COD_PROG"_s, Amount(2)},
                                        {u"KQ02_NUM_PEZZA"_s, Amount(2002)}, {u"KQ02_MT_LORDI"_s, Amount(33)}});
             t.p.txtMode = u"Wizard"_s;
             t.pezze = {};
             RigaDispo nominata = rigaLista({{1, u"2400001"_s}, {26, u"00000002"_s}});
             nominata.numeroPezza = 1002;
             t.lista = {separatore(), testa(1, u"00042"_s), nominata,
                        totale(1, u"TELA"_s, u"50,5"_s, u"1,5000"_s, u"1"_s, u"5"_s, u"0,0"_s), fine()};
         },
         u"Lettura non riuscita (pezze della fattura guidata): "_s, "KQ02_NUM_PEZZA = 1002"},
        // Read part way, the pieces of the work order after the failure are
        // not gone: the read failed, the preview is not out of date.
        {"pezze di una disposizione della selezione illeggibili", [](RegistrazioneTest &) {},
         u"Lettura non riuscita (pezze selezionate): "_s, "KQ02_COD_NUMERO_KQ01 = '2400002'"},
        // Read part way, the work order after the failure is not gone: its
        // price may have changed since the preview.
        {"prezzo di una disposizione della lista illeggibile", [](RegistrazioneTest &) {},
         u"Lettura non riuscita (prezzi e clienti delle disposizioni): "_s, nullptr,
         "KQ01_COD_NUMERO_KQ02 = '2400002'"},
        {"numero già tra i documenti Gamma",
         [](RegistrazioneTest &t) {
             t.p.txtTipoGestionale = u"Gamma"_s;
             t.scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 7}, {u"DO11_NUMDOC"_s, 12},
                                             {u"DO11_DOCUM_MG36"_s, u"CLS-FATIMM"_s},
                                             {u"DO11_DATADOC"_s, DbValue(QDate(2024, 1, 20))}});
         },
         u"Il numero fattura 12 del 2024 è già presente tra i documenti del gestionale"_s},
        // The package pads its document types with blanks.
        {"numero già tra i documenti Gamma, tipo con spazi",
         [](RegistrazioneTest &t) {
             t.p.txtTipoGestionale = u"Gamma"_s;
             t.scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 7}, {u"DO11_NUMDOC"_s, 12},
                                             {u"DO11_DOCUM_MG36"_s, u"CLS-FATIMM    "_s},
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
        // The preview made before any row turned unreadable.
        const ImprontaPezze mia = anteprima(conn());
        std::optional<RigaGuasta> guasta;
        if (c.pezzeGuaste)
            guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.pezzeGuaste));
        if (c.dispoGuaste)
            guasta.emplace(conn(), u"KQ01_SCHEDE"_s, u"KQ01_PREZZO"_s, QString::fromLatin1(c.dispoGuaste));
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, mia, conn(), prompt);
        guasta.reset();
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

// A work order kept under both spellings of its code holds two pieces at
// one progressive: the wizard named the one of its global number, and only
// that one is invoiced and marked, whatever the other one holds.
TEST_P(RegistrazioneTest, ListaGuidataMarcaSoloLaPezzaLettaTraDueConLoStessoProgressivo)
{
    const struct {
        const char *nome;
        QString nominata, gemella; // the spellings of the named piece and of its twin
        int fatturaGemella;
        bool gemellaSenzaNumero; // the twin has no global number
    } casi[] = {{"the twin kept with the blank", u"2400001"_s, u"2400001 "_s, 0, false},
                {"the named piece kept with the blank", u"2400001 "_s, u"2400001"_s, 0, false},
                {"the twin invoiced already", u"2400001"_s, u"2400001 "_s, 9, false},
                {"the twin without a global number", u"2400001"_s, u"2400001 "_s, 0, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM BROR0000"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM BROT0000"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE TLTM0000 SET LastNumber = 25"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2 AND"
                                       " COALESCE(KQ02_NUM_PEZZA, 0) IN (0, 2002)"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL, KQ02_FATDAT = NULL,"
                                       " KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_NUM_PEZZA = 1002"_s,
                                       {c.nominata}));
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, c.gemella}, {u"KQ02_COD_PROG"_s, Amount(2)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(2002)}, {u"KQ02_MT_LORDI"_s, Amount(33)}});
        if (c.gemellaSenzaNumero) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_NUM_PEZZA = 2002"_s));
        }
        if (c.fatturaGemella) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = ? WHERE KQ02_NUM_PEZZA = 2002"_s,
                                           {c.fatturaGemella}));
        }
        p.txtMode = u"Wizard"_s;
        p.txtContab[1] = u"12"_s;
        pezze = {};
        RigaDispo nominata = rigaLista({{1, u"2400001"_s}, {11, u"50,50"_s}, {26, u"00000002"_s}});
        nominata.numeroPezza = 1002;
        lista = {separatore(), testa(1, u"00042"_s), nominata,
                 totale(1, u"TELA"_s, u"50,5"_s, u"1,5000"_s, u"1"_s, u"5"_s, u"0,0"_s), fine()};
        prompt.shown.clear();
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        EXPECT_EQ(e.pezzeMarcate, 1);
        EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12"_s), u"1002"_s);
        EXPECT_EQ(valore(u"SELECT COALESCE(KQ02_FATNUM, 0) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"
                         " AND KQ02_COD_PROG = 2"_s,
                         {c.gemella}),
                  QString::number(c.fatturaGemella));
    }
}

// The invoicing settings stand but cannot be read when the form loads them
// (the workstation's, or the document type shared by every workstation), or
// when a change of section reads them again: the parameters shown are the
// design's, not the installation's, and no journal is written with them.
TEST_P(RegistrazioneTest, ParametriNonLettiNonRegistrano)
{
    const QString zerirad = u"Impossibile leggere zerirad.ini ([Fatturazione]): la sezione IVA, la causale, i conti "
                            "e il tipo fattura mostrati possono essere quelli predefiniti e non quelli della "
                            "postazione. Chiudere e riaprire la fatturazione quando il file è leggibile."_s;
    const struct {
        const char *nome;
        bool tarno;             // TarnoZT.ini, else zerirad.ini
        bool dopoIlCaricamento; // the file turns unreadable after the load
        QString messaggio;
    } casi[] = {
        {"zerirad.ini all'apertura", false, false, zerirad},
        {"zerirad.ini al cambio di sezione", false, true, zerirad},
        {"TarnoZT.ini all'apertura", true, false,
         u"Impossibile leggere TarnoZT.ini ([Varie] DocFatturaSuGestionale): il tipo documento mostrato può essere "
         "quello predefinito e non quello in uso. Chiudere e riaprire la fatturazione quando il file è leggibile."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        RegoleFattura::Ambiente a;
        a.fattura = {conn(), 7, u"Open"_s};
        for (int i = 1; i <= 4; ++i)
            a.sezioni[i] = u"Sezione %1"_s.arg(i);
        a.numeroSezioni = 4;
        a.oggi = QDate(2024, 2, 15);
        RegoleFattura regole(p, a);
        // The scratch program folder is the set-up's own.
        const QString file = c.tarno ? pathTarnoIni() : pathZeriradIni();
        QFile::remove(file);
        if (!c.dopoIlCaricamento) {
            ASSERT_TRUE(QDir().mkdir(file));
        }
        regole.carica();
        if (c.dopoIlCaricamento) {
            ASSERT_TRUE(QDir().mkdir(file));
            regole.setTxtCampo(12, u"3"_s);
            regole.setTxtCampo(12, u"2"_s);
        }
        p.txtContab[0] = u"31/01/2024"_s;
        p.txtContab[1] = u"12"_s;
        const EsitoRegistrazione e = registra();
        EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Rifiutata) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio, c.messaggio);
        EXPECT_EQ(prompt.lastMessage(), e.messaggio);
        nienteScritto();
        ASSERT_TRUE(QDir().rmdir(file));
    }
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

// A work order an importer stored with the blank after its number, its
// pieces inspected at the station under the number itself (or the other
// way round): its pieces are its own, invoiced at its price and marked.
TEST_P(RegistrazioneTest, UnaDisposizioneConLoSpazioDellImportatoreFatturaLeSuePezze)
{
    const struct {
        const char *nome;
        QString dispo, pezze;
    } casi[] = {{"the order kept with the blank", u"2400002 "_s, u"2400002"_s},
                {"its pieces kept with the blank", u"2400002"_s, u"2400002 "_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM BROR0000"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM BROT0000"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ39_LOGFATTURA"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE TLTM0000 SET LastNumber = 25"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL, KQ02_FATDAT = NULL, KQ02_VERFAT = NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ? WHERE TRIM(KQ01_COD_NUMERO_KQ02) = '2400002'"_s,
                                       {c.dispo}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE TRIM(KQ02_COD_NUMERO_KQ01) = '2400002'"_s,
                                       {c.pezze}));
        pezze = {u"KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s, {u"2400001"_s, c.dispo}};
        prompt.shown.clear();
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        EXPECT_EQ(e.pezzeMarcate, 5);
        EXPECT_EQ(valore(u"SELECT SUM(KQ39_MT) FROM KQ39_LOGFATTURA"_s), u"250,5"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12"_s), u"5"_s);
        EXPECT_EQ(valore(u"SELECT qta FROM BROR0000 WHERE NumBrogliaccio = 26 AND Descrizione LIKE 'Art. RASO%'"_s),
                  u"80"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(RegistrazioneTest);

} // namespace
} // namespace tz::test
