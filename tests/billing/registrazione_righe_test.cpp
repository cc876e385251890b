// Registration of the invoices to issue: the rows beyond the metres, the options
// per delivery note, processings, packaging, revenue centres and the split command.
#include "billing/registrazionetest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using registrazionetest::dispo;
using registrazionetest::fine;
using registrazionetest::RegistrazioneTest;
using registrazionetest::RigaAttesa;
using registrazionetest::separatore;
using registrazionetest::testa;
using registrazionetest::totale;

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
        // One piece of note 5 on a second list, which keeps the number as "005".
        bool bollaInZeri = false;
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
        // Note 5 is one note however its lists keep its number: one row, one
        // heading, its number as the note has it.
        {"unico criterio, nota scritta 005 su una lista", true, false, false,
         {{u"1000 | Consegna franco"_s, u"2000 | Visitate le seguenti pezze:"_s, u"3000 Visita-10 | DDT n. 5 150,5 x 1"_s,
           u"4000 Visita-10 | DDT n. 9 20 x 1"_s, u"5000 | Nota del cliente"_s, u"6000 | Piede di tutte le fatture"_s}},
         false, false, std::nullopt, true},
        {"per DDT e articolo, nota scritta 005 su una lista", false, true, false, {talima42}, false, false, std::nullopt,
         true},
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
        if (c.bollaInZeri && valore(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_N_BOLLA = '005'"_s) == u"0"_s) {
            const RecordResult l = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                       .insert(conn(), {{u"KQ04_N_BOLLA"_s, u"005"_s},
                                                        {u"KQ04_DATA_B"_s, DbValue(QDate(2024, 1, 20))}});
            ASSERT_TRUE(l.ok && l.id) << l.error.toStdString();
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? "
                                           "WHERE KQ02_COD_NUMERO_KQ01 = '2400001' AND KQ02_COD_PROG = 2"_s,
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
        bool conProve = true; // the group total counts 3 ironing and 2 dry-cleaning tests
        // The warnings of kinds the customer's price list lacks, looked up
        // also when the typed price is used.
        QStringList anomalie = {};
        bool listino = true; // "Determina il prezzo dal listino del cliente"
    };
    const Caso casi[] = {
        {"forfait", 1, {u"Visita-03 Prove di laboratorio 5 x 13"_s}},
        {"non fatturarle", 0, {}},
        {"R.Dispo", 3, {}},
        {"dettaglio al prezzo del form",
         2,
         {u"Visita-04 Stabilità allo Stiro 3 x 13"_s, u"Visita-04 Stabilità a Secco 2 x 13"_s},
         true,
         {u"ATTENZIONE La lavorazione STAB.STIRO non è quotata per il cliente cod.42"_s,
          u"ATTENZIONE La lavorazione STAB.SEC non è quotata per il cliente cod.42"_s},
         false},
        {"forfait senza prove", 1, {}, false},
        {"dettaglio senza prove", 2, {}, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.conProve) {
            lista[3][17] = u"3"_s; // ironing
            lista[3][28] = u"2"_s; // dry cleaning
        }
        p.optFattProve = c.opzione;
        p.chkListinoProve = c.listino;
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        QStringList prove;
        for (const RigaAttesa &r : righe(25))
            if (r.articolo == u"Visita-03" || r.articolo == u"Visita-04")
                prove << r.articolo + u" "_s + r.descrizione + u" "_s + r.qta + u" x "_s + r.netto;
        EXPECT_EQ(prove, c.attese);
        for (const QString &a : c.anomalie)
            EXPECT_TRUE(p.txtErrLog.contains(a)) << p.txtErrLog.toStdString();
        EXPECT_EQ(e.anomalie, !c.anomalie.isEmpty());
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

// A work order whose lines are stored in both spellings of its code, the
// code and the code with an importer's blank after it: every line is billed
// before all of them are marked, none marked without being on the invoice.
TEST_P(RegistrazioneTest, LavorazioniNelleDueScrittureDellaDisposizioneFatturate)
{
    dispoDb(u"2400009"_s, u"42"_s, u"TELA"_s, 1);
    scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400009"_s}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                             {u"KQ05_COD_APROVA"_s, u"FINISS"_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                             {u"KQ05_PREZZO"_s, Amount(4)}});
    scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400009 "_s}, {u"KQ05_COD_SPROVA"_s, u"2"_s},
                             {u"KQ05_COD_APROVA"_s, u"FINISS"_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                             {u"KQ05_PREZZO"_s, Amount(5)}});
    // And one whose processing code has the blank after it.
    scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400009"_s}, {u"KQ05_COD_SPROVA"_s, u"3"_s},
                             {u"KQ05_COD_APROVA"_s, u"FINISS "_s}, {u"KQ05_QUANTITA"_s, Amount(1)},
                             {u"KQ05_PREZZO"_s, Amount(6)}});
    const EsitoRegistrazione e = registra();
    ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
    QStringList lavorazioni;
    for (const RigaAttesa &r : righe(25))
        if (r.articolo == u"Lavoraz" && r.tipo == u"3")
            lavorazioni << r.descrizione;
    EXPECT_EQ(lavorazioni, (QStringList{u"Dispo.2400001 Finissaggio"_s, u"Dispo.2400009 Finissaggio"_s,
                                        u"Dispo.2400009 Finissaggio"_s, u"Dispo.2400009 Finissaggio"_s}));
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE COALESCE(KQ05_FATTURATA, '') <> 'X'"_s), u"0"_s);
}

// A work order kept under both spellings of its number is two work orders,
// each with its own processing lines: each line is billed once, on the
// invoice of its own work order's customer, and the marking of one work
// order's lines leaves the other's to invoice until its own invoice.
TEST_P(RegistrazioneTest, LavorazioniDiOgniScritturaDellaDisposizione)
{
    struct Caso {
        const char *nome;
        const char *clienteGemella; // customer of "2400001 "
        QList<QStringList> attese;  // processing rows of the journals, in order
        // The twin listed on its customer's invoice too, as the preview
        // hands it: shown trimmed, kept as stored.
        bool gemellaInLista = false;
    };
    const Caso casi[] = {
        {"gemella dello stesso cliente",
         "42",
         {{u"Dispo.2400001 Finissaggio 2 x 10"_s, u"Dispo.2400001 Finissaggio 1 x 4"_s}, {}}},
        {"gemella di un altro cliente",
         "40043",
         {{u"Dispo.2400001 Finissaggio 2 x 10"_s}, {u"Dispo.2400001 Finissaggio 1 x 4"_s}}},
        {"gemella di un altro cliente nella lista",
         "40043",
         {{u"Dispo.2400001 Finissaggio 2 x 10"_s}, {u"Dispo.2400001 Finissaggio 1 x 4"_s}},
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        dispoDb(u"2400001 "_s, QString::fromLatin1(c.clienteGemella), u"TELA"_s, 1);
        scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400001 "_s},
                                 {u"KQ05_COD_SPROVA"_s, u"1"_s},
                                 {u"KQ05_COD_APROVA"_s, u"FINISS"_s},
                                 {u"KQ05_QUANTITA"_s, Amount(1)},
                                 {u"KQ05_PREZZO"_s, Amount(4)}});
        if (c.gemellaInLista) {
            RigaDispo gemella = dispo(u"2400001"_s, u"40043 - Bianchi"_s);
            gemella.chiaveDispo = u"2400001 "_s;
            lista.insert(7, gemella);
        }
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        ASSERT_EQ(e.brogliacci.size(), 2);
        QList<QStringList> lavorazioni;
        for (int64_t numero : e.brogliacci) {
            QStringList l;
            for (const RigaAttesa &r : righe(numero))
                if (r.articolo == u"Lavoraz" && r.tipo == u"3")
                    l << r.descrizione + u' ' + r.qta + u" x "_s + r.netto;
            lavorazioni << l;
        }
        EXPECT_EQ(lavorazioni, c.attese);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE COALESCE(KQ05_FATTURATA, '') <> 'X'"_s), u"0"_s);
    }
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

// A work order kept under both spellings of its number is two work orders:
// 40043's "2400002 " at price 3, with no piece, bills nothing, and the
// pieces of its "2400002" are billed once, at that one's price 2.
TEST_P(RegistrazioneTest, PezzeDiOgniScritturaFatturateUnaVolta)
{
    dispoDb(u"2400002 "_s, u"40043"_s, u"SATIN"_s, 3);
    const struct {
        const char *nome;
        bool unico;
        QStringList righe; // the piece rows of 40043's journal
    } casi[] = {
        {"unico criterio", true, {u"Visita-10 | DDT n. 80 x 2"_s}},
        {"per DDT e articolo", false, {u"Visita-02 | RASO 80 x 2"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Transaction pulizia(conn());
        p.chkUnicoCriterioDDT = c.unico;
        p.chkFattLavoraz = !c.unico;
        p.chkTalima = !c.unico;
        const EsitoRegistrazione e = registra();
        ASSERT_EQ(e.stato, EsitoRegistrazione::Stato::Registrata) << e.messaggio.toStdString();
        ASSERT_EQ(e.brogliacci.size(), 2);
        QStringList pezze;
        for (const RigaAttesa &r : righe(e.brogliacci[1]))
            if (r.articolo.startsWith(u"Visita-"_s) && r.articolo != u"Visita-05"_s)
                pezze << r.articolo + u" | "_s + r.descrizione + u' ' + r.qta + u" x "_s + r.netto;
        EXPECT_EQ(pezze, c.righe);
        pulizia.rollback();
    }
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
        const char *prezzoImballo = "0,90"; // txtContab(9)
    };
    const Caso casi[] = {
        {"solo imballo", "3", "0", 4, {u"Visita-05 3 x 0,9"_s}},
        {"tutte su tubi grossi", "3", "3", 4, {u"Visita-06 3 x 1,5"_s}},
        // No ordinary packaging row to price: its price at 0 refuses nothing.
        {"tutte su tubi grossi, imballo a zero", "3", "3", 4, {u"Visita-06 3 x 1,5"_s}, "0"},
        // The keypad's point typed for the decimal comma.
        {"prezzo dell'imballaggio col punto", "3", "0", 4, {u"Visita-05 3 x 0,9"_s}, "0.90"},
        {"in parte su tubi grossi", "3", "1", 4, {u"Visita-05 2 x 0,9"_s, u"Visita-06 1 x 1,5"_s}},
        {"imballo non fatturato", "3", "1", 5, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // Both invoices pack their pieces alike.
        for (int totale : {3, 7}) {
            lista[totale][22] = QString::fromLatin1(c.pezze);
            lista[totale][27] = QString::fromLatin1(c.tubi);
        }
        p.optFattImballo = c.opzione;
        p.txtContab[9] = QString::fromLatin1(c.prezzoImballo);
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

} // namespace
} // namespace tz::test
