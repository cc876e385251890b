// The picking requests on stand-in warehouse rows, on both engines: the
// list's filters (typed text bound, LIKE wildcards literal), corrections,
// forced mark and deletion, the stock situation, the export bytes and the
// forms offscreen. The picking list printed: prelievo_lista_test.cpp.
#include "shipping/prelievotest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::prelievo;

using prelievotest::PrelievoDb;

TEST_P(PrelievoDb, FiltriDellElenco)
{
    const auto f = [](auto modifica) {
        FiltroRichieste r;
        r.aData = u"31/12/2026"_s;
        modifica(r);
        return r;
    };
    const struct {
        const char *caso;
        FiltroRichieste filtro;
        QList<int> attesi;
    } casi[] = {
        {"da evadere, newest first", f([](FiltroRichieste &) {}), {4, 2, 1}},
        {"tutte", f([](FiltroRichieste &r) { r.tipo = TipoRicerca::Tutte; }), {4, 3, 2, 1}},
        {"solo evase", f([](FiltroRichieste &r) { r.tipo = TipoRicerca::SoloEvase; }), {3}},
        {"A Data whole day", f([](FiltroRichieste &r) { r.aData = u"05/03/2026"_s; }), {2, 1}},
        {"no date counts as 2000", f([](FiltroRichieste &r) { r.daData = u"02/01/2000"_s; }), {4, 1}},
        {"A Data not a date", f([](FiltroRichieste &r) { r.aData = u"abc"_s; }), {}},
        {"article underscore literal", f([](FiltroRichieste &r) { r.articolo = u"A_1"_s; }), {2, 1}},
        {"article contained", f([](FiltroRichieste &r) { r.articolo = u"x1"_s; }), {4}},
        {"article quote bound", f([](FiltroRichieste &r) { r.articolo = u"' OR 1=1 --"_s; }), {}},
        {"destination 12x", f([](FiltroRichieste &r) { r.destinazione = u"12x"_s; }), {4}},
        {"destination without digits", f([](FiltroRichieste &r) { r.destinazione = u"x"_s; }), {2, 1}},
        {"warehouse trimmed", f([](FiltroRichieste &r) { r.deposito = u" M1 "_s; }), {4, 2, 1}},
        {"other warehouse", f([](FiltroRichieste &r) { r.deposito = u"M2"_s; }), {}},
        // Request 9 of 2027 stores its warehouse with a blank after it, as
        // the open quantity finds it: typed as it reads, in either case.
        {"warehouse stored with a blank after it", f([](FiltroRichieste &r) {
             r.aData = u"31/12/2027"_s;
             r.deposito = u"m3"_s;
         }), {9}},
    };
    scrivi(u"KQ42_RichiestePrelievo"_s,
           {{u"KQ42_ID"_s, 9}, {u"KQ42_Entita"_s, 1}, {u"KQ42_DataRichiesta"_s, QDateTime(QDate(2027, 1, 4), QTime(9, 0))},
            {u"KQ42_Magazzino"_s, u"M3 "_s}, {u"KQ42_Serie"_s, u"T"_s}, {u"KQ42_Articolo"_s, u"TELA_100"_s},
            {u"KQ42_CodCli"_s, 500}, {u"KQ42_QuantRichiesto"_s, Amount(5)}});
    for (const auto &c : casi)
        EXPECT_EQ(ids(c.filtro), c.attesi) << c.caso;
    FiltroRichieste tutte = f([](FiltroRichieste &r) { r.tipo = TipoRicerca::Tutte; });
    // Picking order: warehouse, destination (Null first), storage place (Null first), series, article.
    EXPECT_EQ(ids(tutte, OrdineRichieste::PerPrelievo), (QList<int>{1, 2, 3, 4}));
}

// A fulfilled mark written with blanks after the X (as a fixed-width
// column hands it over) is the fulfilled mark everywhere the form shows it
// as "EVASA": listed with the fulfilled ones, not with those to fulfil, and
// out of the open quantity. The letter reads in either case, as the column
// compares it.
TEST_P(PrelievoDb, MarcaConSpaziDopoLaX)
{
    richiesta(6, 1, QDate(2026, 3, 8), u"TELA_100"_s, 0, Amount(40), Amount(0), u"X  "_s);
    richiesta(7, 1, QDate(2026, 3, 8), u"TELA_100"_s, 0, Amount(8), Amount(0), u" "_s);
    richiesta(8, 1, QDate(2026, 3, 8), u"TELA_100"_s, 0, Amount(300), Amount(0), u"x"_s);
    const struct {
        TipoRicerca tipo;
        QList<int> attesi;
    } casi[] = {
        {TipoRicerca::DaEvadere, {7, 4, 2, 1}},
        {TipoRicerca::SoloEvase, {8, 6, 3}},
        {TipoRicerca::Tutte, {8, 7, 6, 4, 3, 2, 1}},
    };
    for (const auto &c : casi) {
        FiltroRichieste f;
        f.aData = u"31/12/2026"_s;
        f.tipo = c.tipo;
        EXPECT_EQ(ids(f), c.attesi) << int(c.tipo);
    }
    QString errore;
    const auto s = situazioneArticolo(conn(), 1, u"M1"_s, u"2026"_s, u"T"_s, u"TELA_100"_s, &errore);
    ASSERT_TRUE(s) << errore.toStdString();
    // 100 - 30 of request 1 and the 8 of request 7, whose mark is a blank.
    EXPECT_EQ(s->totRicEvas, u"78,00"_s);

    // The form shows such a request as fulfilled, and "Forza Evasione" takes
    // it back among those to fulfil, as it does a plain X.
    ScriptedPromptService prompt;
    frmRicPrelievo form;
    form.txtCampo[1]->setText(u"31/12/2026"_s);
    form.optTipoRic[2]->setChecked(true);
    form.cmdVisualRic_Click(0); // 8, 6, 3
    ASSERT_EQ(form.DataGrid1->rowCount(), 3);
    for (int riga = 0; riga < 2; ++riga) {
        form.scegliRiga(riga);
        const QString id = form.txtRicPrel[0]->text();
        EXPECT_EQ(form.decodStato->text(), u"EVASA"_s) << id.toStdString();
        form.cmdForzaEv_Click();
        EXPECT_EQ(form.decodStato->text(), u"Da Evadere"_s) << id.toStdString();
        EXPECT_EQ(NullInTesto(colonna(id.toInt(), u"KQ42_FlEvasa"_s)), QString()) << id.toStdString();
    }
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
}

TEST_P(PrelievoDb, ColonneDellElenco)
{
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.destinazione = u"12"_s;
    const auto e = leggiElenco(conn(), queryRichieste(f, OrdineRichieste::PerIdentificativo, 1,
                                                      Database::dialect(conn())), nullptr);
    ASSERT_TRUE(e && e->righe.size() == 1);
    EXPECT_EQ(e->colonne.mid(0, 3), (QStringList{u"Dislocazione"_s, u"Data"_s, u"Magazzino"_s}));
    EXPECT_EQ(NullInTesto(e->valore(0, u"LuogoDestinazioneMerce"_s)), u"Magazzino Beta srl (Biella )"_s);
    EXPECT_EQ(NullInTesto(e->valore(0, u"Cliente"_s)), u"Confezioni Alfa"_s);
    EXPECT_EQ(NullInTesto(e->valore(0, u"DescrizioneArticolo"_s)), u"Tela lino"_s);
    EXPECT_EQ(NullInTesto(e->valore(0, u"UmMagazzino"_s)), u"MT"_s);

    // A request whose warehouse, series and article come with blanks after
    // them, as a fixed-width column hands them over: its article and its
    // storage place are those of the codes without them.
    scrivi(u"KQ42_RichiestePrelievo"_s,
           {{u"KQ42_ID"_s, 9}, {u"KQ42_Entita"_s, 1}, {u"KQ42_DataRichiesta"_s, QDateTime(QDate(2026, 3, 9), QTime(8, 0))},
            {u"KQ42_Magazzino"_s, u"M1   "_s}, {u"KQ42_Serie"_s, u"T "_s}, {u"KQ42_Articolo"_s, u"TELA_100  "_s},
            {u"KQ42_CodCli"_s, 500}, {u"KQ42_QuantRichiesto"_s, Amount(5)}});
    f.destinazione.clear();
    f.tipo = TipoRicerca::Tutte;
    const auto tutte =
        leggiElenco(conn(), queryRichieste(f, OrdineRichieste::PerIdentificativo, 1, Database::dialect(conn())), nullptr);
    ASSERT_TRUE(tutte && !tutte->righe.isEmpty());
    ASSERT_EQ(NullInValuta(tutte->valore(0, u"KQ42_ID"_s)), Amount(9));
    EXPECT_EQ(NullInTesto(tutte->valore(0, u"DescrizioneArticolo"_s)), u"Tela cotone"_s);
    EXPECT_EQ(NullInTesto(tutte->valore(0, u"Dislocazione"_s)), u"A-01"_s);
    EXPECT_EQ(NullInTesto(tutte->valore(0, u"UmMagazzino"_s)), u"MT"_s);
}

// An article the accounting package keeps under both spellings ("TELA_100"
// and "TELA_100 ", each with its description and storage place) is two
// articles: each request is listed once, with the article its own code
// names; an article kept under one spelling still joins a request under
// the other.
TEST_P(PrelievoDb, ArticoloSottoDueGrafie)
{
    scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100 "_s},
                           {u"Descrizione"_s, u"Tela bis"_s},
                           {u"UmMagazzino"_s, u"KG"_s}});
    scrivi(u"ARTH0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100 "_s},
                           {u"Deposito"_s, u"M1"_s},
                           {u"Dislocazione"_s, u"B-02"_s}});
    // Another series' article of the bare spelling is no twin of these.
    scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"S"_s},
                           {u"Articolo"_s, u"TELAX100 "_s},
                           {u"Descrizione"_s, u"Seta"_s},
                           {u"UmMagazzino"_s, u"MT"_s}});
    scrivi(u"KQ42_RichiestePrelievo"_s, {{u"KQ42_ID"_s, 9},
                                         {u"KQ42_Entita"_s, 1},
                                         {u"KQ42_DataRichiesta"_s, QDateTime(QDate(2026, 3, 9), QTime(8, 0))},
                                         {u"KQ42_Magazzino"_s, u"M1"_s},
                                         {u"KQ42_Serie"_s, u"T"_s},
                                         {u"KQ42_Articolo"_s, u"TELA_100 "_s},
                                         {u"KQ42_CodCli"_s, 500},
                                         {u"KQ42_QuantRichiesto"_s, Amount(5)}});
    scrivi(u"KQ42_RichiestePrelievo"_s, {{u"KQ42_ID"_s, 10},
                                         {u"KQ42_Entita"_s, 1},
                                         {u"KQ42_DataRichiesta"_s, QDateTime(QDate(2026, 3, 9), QTime(8, 0))},
                                         {u"KQ42_Magazzino"_s, u"M1"_s},
                                         {u"KQ42_Serie"_s, u"T"_s},
                                         {u"KQ42_Articolo"_s, u"TELAX100 "_s},
                                         {u"KQ42_CodCli"_s, 500},
                                         {u"KQ42_QuantRichiesto"_s, Amount(5)}});
    scrivi(u"KQ42_RichiestePrelievo"_s, {{u"KQ42_ID"_s, 11},
                                         {u"KQ42_Entita"_s, 1},
                                         {u"KQ42_DataRichiesta"_s, QDateTime(QDate(2026, 3, 9), QTime(8, 0))},
                                         {u"KQ42_Magazzino"_s, u"M1"_s},
                                         {u"KQ42_Serie"_s, u"T"_s},
                                         {u"KQ42_Articolo"_s, u"TELA_100  "_s},
                                         {u"KQ42_CodCli"_s, 500},
                                         {u"KQ42_QuantRichiesto"_s, Amount(5)}});
    const struct {
        int id;
        const char *articolo; // as the request stores it
        const char *descrizione;
        const char *dislocazione;
        const char *um;
    } casi[] = {
        {1, "TELA_100", "Tela cotone", "A-01", "MT"},
        {9, "TELA_100 ", "Tela bis", "B-02", "KG"},
        {4, "TELAX100", "Tela lino", "", "MT"},
        {10, "TELAX100 ", "Tela lino", "", "MT"},
        // Padded with two blanks: the code itself, once, not its twin too.
        {11, "TELA_100  ", "Tela cotone", "A-01", "MT"},
    };
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.tipo = TipoRicerca::Tutte;
    for (OrdineRichieste o : {OrdineRichieste::PerIdentificativo, OrdineRichieste::PerPrelievo}) {
        const auto e = leggiElenco(conn(), queryRichieste(f, o, 1, Database::dialect(conn())), nullptr);
        ASSERT_TRUE(e);
        for (const auto &c : casi) {
            SCOPED_TRACE(c.articolo);
            QList<int> righe;
            for (int i = 0; i < e->righe.size(); ++i)
                if (NullInValuta(e->valore(i, u"KQ42_ID"_s)) == Amount(c.id))
                    righe << i;
            ASSERT_EQ(righe.size(), 1);
            // As stored: the grid shows the request's own spelling.
            EXPECT_EQ(e->valore(righe[0], u"Articolo"_s).text(), QString::fromLatin1(c.articolo));
            EXPECT_EQ(NullInTesto(e->valore(righe[0], u"DescrizioneArticolo"_s)), QString::fromLatin1(c.descrizione));
            EXPECT_EQ(NullInTesto(e->valore(righe[0], u"Dislocazione"_s)), QString::fromLatin1(c.dislocazione));
            EXPECT_EQ(NullInTesto(e->valore(righe[0], u"UmMagazzino"_s)), QString::fromLatin1(c.um));
        }
    }
}

// "VCaric": the receipts ("427") of the request's article in its
// warehouse, newest first, found also when the request's codes come with
// the blanks a fixed-width column leaves after them.
TEST_P(PrelievoDb, CarichiDellArticolo)
{
    const auto movimento = [&](const QString &causale, const QString &pezza, QDateTime quando) {
        scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, u"TELA_100"_s},
                               {u"Deposito"_s, u"M1"_s}, {u"CausaleMagazzino"_s, causale},
                               {u"Commessa"_s, pezza}, {u"DateTimeCreation"_s, quando}});
    };
    movimento(u"427"_s, u"123"_s, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    movimento(u"427"_s, u"124"_s, QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    movimento(u"501"_s, u"125"_s, QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
    // The article's twin under the other spelling, another article, with a
    // receipt of its own; and a receipt under the blank of the linen, which
    // has no twin.
    scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100 "_s},
                           {u"Descrizione"_s, u"Tela bis"_s},
                           {u"UmMagazzino"_s, u"KG"_s}});
    scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100 "_s},
                           {u"Deposito"_s, u"M1"_s},
                           {u"CausaleMagazzino"_s, u"427"_s},
                           {u"Commessa"_s, u"126"_s},
                           {u"DateTimeCreation"_s, QDateTime(QDate(2026, 3, 4), QTime(8, 0))}});
    scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELAX100 "_s},
                           {u"Deposito"_s, u"M1"_s},
                           {u"CausaleMagazzino"_s, u"427"_s},
                           {u"Commessa"_s, u"127"_s},
                           {u"DateTimeCreation"_s, QDateTime(QDate(2026, 3, 4), QTime(8, 0))}});
    const struct {
        const char *caso;
        QString serie, articolo, deposito;
        QStringList pezze;
    } casi[] = {
        {"codes as stored", u"T"_s, u"TELA_100"_s, u"M1"_s, {u"124"_s, u"123"_s}},
        {"codes with blanks after them", u"T "_s, u"TELA_100  "_s, u"M1   "_s, {u"124"_s, u"123"_s}},
        {"the twin article", u"T"_s, u"TELA_100 "_s, u"M1"_s, {u"126"_s}},
        {"an article without twin, its receipt with the blank", u"T"_s, u"TELAX100"_s, u"M1"_s, {u"127"_s}},
        {"another warehouse", u"T"_s, u"TELA_100"_s, u"M2"_s, {}},
    };
    for (const auto &c : casi) {
        const auto e = leggiElenco(conn(), queryCarichi(1, c.serie, c.articolo, c.deposito), nullptr);
        ASSERT_TRUE(e) << c.caso;
        QStringList pezze;
        for (int i = 0; i < e->righe.size(); ++i)
            pezze << NullInTesto(e->valore(i, u"NumeroPezza"_s));
        EXPECT_EQ(pezze, c.pezze) << c.caso;
    }
}

TEST_P(PrelievoDb, CorrezioniMarcaEdEliminazione)
{
    const ModificheRichiesta prima{u"100,00"_s, u"30,00"_s, u""_s, u"10>123+5>124"_s, u"Urgente"_s};
    // A quantity that is no number refuses the whole write.
    ModificheRichiesta dopo = prima;
    dopo.quantRichiesto = u"12a"_s;
    dopo.annotazioni = u"cambiata"_s;
    EsitoRichiesta e = scriviRichiesta(conn(), 1, prima, dopo, letti(1));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.rifiutata);
    EXPECT_EQ(NullInTesto(colonna(1, u"KQ42_Annotazioni"_s)), u"Urgente<CUSTOMER@DES 4>"_s);
    dopo = prima;
    dopo.dataConsegna = u"31/02/2026"_s;
    EXPECT_TRUE(scriviRichiesta(conn(), 1, prima, dopo, letti(1)).rifiutata);
    // Only the boxes changed are written; an emptied quantity stores Null.
    dopo = prima;
    dopo.quantRichiesto = u"1.250,5"_s;
    dopo.qtaEvasa = u""_s;
    dopo.dataConsegna = u"15/04/2026"_s;
    e = scriviRichiesta(conn(), 1, prima, dopo, letti(1));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(NullInValuta(colonna(1, u"KQ42_QuantRichiesto"_s)), *Amount::fromDouble(1250.5));
    EXPECT_TRUE(colonna(1, u"KQ42_QtaEvasa"_s).isNull());
    EXPECT_EQ(NullInData(colonna(1, u"KQ42_DataConsegna"_s)).date(), QDate(2026, 4, 15));
    EXPECT_EQ(NullInTesto(colonna(1, u"KQ42_Annotazioni"_s)), u"Urgente<CUSTOMER@DES 4>"_s);
    // Gone meanwhile: said, nothing written.
    EXPECT_FALSE(scriviRichiesta(conn(), 99, prima, dopo, letti(1)).trovata);

    // Forced twice: empty text, not Null.
    QString marca;
    ASSERT_TRUE(forzaEvasione(conn(), 2, u""_s, &marca).ok);
    EXPECT_EQ(marca, u"X"_s);
    ASSERT_TRUE(forzaEvasione(conn(), 2, marca, &marca).ok);
    const DbValue m = colonna(2, u"KQ42_FlEvasa"_s);
    EXPECT_FALSE(m.isNull());
    EXPECT_EQ(NullInTesto(m), QString());
    // Any other mark becomes X.
    ASSERT_TRUE(forzaEvasione(conn(), 2, u"S"_s, &marca).ok);
    EXPECT_EQ(marca, u"X"_s);

    ASSERT_TRUE(eliminaRichiesta(conn(), 3, letti(3), colonna(3, u"KQ42_FlEvasa"_s)).ok);
    EXPECT_EQ(NullInTesto(colonna(3, u"KQ42_ID"_s)), u"<nessuna riga>"_s);
    EXPECT_FALSE(eliminaRichiesta(conn(), 3, letti(3), colonna(3, u"KQ42_FlEvasa"_s)).trovata);
}

// The request confirmed for deletion is the one the list showed: another
// workplace's correction after the question keeps it, said with what changed.
TEST_P(PrelievoDb, EliminazioneDopoUnaCorrezioneAltrove)
{
    const struct {
        const char *caso;
        QString colonna;
        DbValue ora;
        QString cambiata; // empty: deleted
    } casi[] = {
        {"a quantity corrected", u"KQ42_QtaEvasa"_s, DbValue(*Amount::fromDouble(45)), u"Qt Evasa: 45,00"_s},
        {"notes emptied", u"KQ42_Annotazioni"_s, DbValue(), u"Annotazioni: "_s},
        {"marked fulfilled", u"KQ42_FlEvasa"_s, DbValue(u"X"_s), u"Evasa: X"_s},
        {"nothing changed since", {}, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const LettiRichiesta visti = letti(1);
        ASSERT_FALSE(visti.quantRichiesto.isNull());
        const DbValue marcaVista = colonna(1, u"KQ42_FlEvasa"_s);
        if (!c.colonna.isEmpty()) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"UPDATE KQ42_RichiestePrelievo SET "_s + c.colonna + u" = ? WHERE KQ42_ID = 1"_s,
                               {c.ora}))
                << q.lastError().toStdString();
        }
        const EsitoRichiesta e = eliminaRichiesta(conn(), 1, visti, marcaVista);
        if (c.cambiata.isEmpty()) {
            EXPECT_TRUE(e.ok && e.trovata);
            EXPECT_EQ(NullInTesto(colonna(1, u"KQ42_ID"_s)), u"<nessuna riga>"_s);
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.cambiata);
        EXPECT_EQ(e.cambiate, QStringList{c.cambiata});
        EXPECT_EQ(NullInTesto(colonna(1, u"KQ42_ID"_s)), u"1"_s);
    }
}

// The balance row of the accounting package kept with the importer's blank
// after a code is the article's balance, as a bare one is.
TEST_P(PrelievoDb, SituazioneDellArticoloConSpazioDopo)
{
    const struct {
        const char *caso;
        QString magazzino, serie, articolo;
    } casi[] = {
        {"warehouse with the blank", u"M1 "_s, u"T"_s, u"TELA_100"_s},
        {"series with the blank", u"M1"_s, u"T "_s, u"TELA_100"_s},
        {"article with the blank", u"M1"_s, u"T"_s, u"TELA_100 "_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM SALM0000"_s)) << q.lastError().toStdString();
        scrivi(u"SALM0000"_s, {{u"Entita"_s, 1}, {u"Magazzino"_s, c.magazzino}, {u"Anno"_s, 2026},
                               {u"Serie"_s, c.serie}, {u"Articolo"_s, c.articolo},
                               {u"GiacenzaAttuale"_s, *Amount::fromDouble(12.5)}});
        QString errore;
        const auto s = situazioneArticolo(conn(), 1, u"M1"_s, u"2026"_s, u"T"_s, u"TELA_100"_s, &errore);
        ASSERT_TRUE(s) << errore.toStdString();
        EXPECT_EQ(s->giacenza, u"12,5"_s);
    }
}

// An article kept under both spellings, each with its balance row, is two
// articles: the request's own spelling shows its own stock, whichever row
// the package wrote first, and the open quantity of its own requests.
TEST_P(PrelievoDb, SituazioneDellArticoloSottoDueGrafie)
{
    scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100 "_s},
                           {u"Descrizione"_s, u"Tela bis"_s},
                           {u"UmMagazzino"_s, u"KG"_s}});
    scrivi(u"KQ42_RichiestePrelievo"_s, {{u"KQ42_ID"_s, 9},
                                         {u"KQ42_Entita"_s, 1},
                                         {u"KQ42_Magazzino"_s, u"M1"_s},
                                         {u"KQ42_Serie"_s, u"T"_s},
                                         {u"KQ42_Articolo"_s, u"TELA_100 "_s},
                                         {u"KQ42_CodCli"_s, 500},
                                         {u"KQ42_QuantRichiesto"_s, Amount(5)},
                                         {u"KQ42_QtaEvasa"_s, Amount(0)}});
    const struct {
        QString articolo; // as the request stores it
        QString giacenza, aperta;
    } casi[] = {
        // 100 - 30 of request 1 (its fixture's), not the twin's 5.
        {u"TELA_100"_s, u"12,5"_s, u"70,00"_s},
        {u"TELA_100 "_s, u"7"_s, u"5,00"_s},
        // Neither spelling as it stands: the bare code's.
        {u"TELA_100  "_s, u"12,5"_s, u"70,00"_s},
    };
    for (bool gemellaPrima : {false, true}) {
        SCOPED_TRACE(gemellaPrima);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM SALM0000"_s)) << q.lastError().toStdString();
        const auto saldo = [&](const QString &articolo, double giacenza) {
            scrivi(u"SALM0000"_s, {{u"Entita"_s, 1},
                                   {u"Magazzino"_s, u"M1"_s},
                                   {u"Anno"_s, 2026},
                                   {u"Serie"_s, u"T"_s},
                                   {u"Articolo"_s, articolo},
                                   {u"GiacenzaAttuale"_s, *Amount::fromDouble(giacenza)}});
        };
        if (gemellaPrima)
            saldo(u"TELA_100 "_s, 7);
        saldo(u"TELA_100"_s, 12.5);
        if (!gemellaPrima)
            saldo(u"TELA_100 "_s, 7);
        for (const auto &c : casi) {
            SCOPED_TRACE(c.articolo.toStdString());
            QString errore;
            const auto s = situazioneArticolo(conn(), 1, u"M1"_s, u"2026"_s, u"T"_s, c.articolo, &errore);
            ASSERT_TRUE(s) << errore.toStdString();
            EXPECT_EQ(s->giacenza, c.giacenza);
            EXPECT_EQ(s->totRicEvas, c.aperta);
        }
    }
}

// The warehouse filter names the warehouse whose code the importer kept
// with its blank ("M2 "), typed bare or with blanks around it, as the list
// finds its requests.
TEST_P(PrelievoDb, DescrizioneDelDepositoConSpazioDopo)
{
    scrivi(u"DEPO0000"_s, {{u"Entita"_s, 1}, {u"Codice"_s, u"M2 "_s}, {u"Descrizione"_s, u"Magazzino greggi"_s}});
    const struct {
        const char *caso;
        QString digitato, atteso;
    } casi[] = {
        {"bare", u"M2"_s, u"Magazzino greggi"_s},
        {"with blanks", u" M2 "_s, u"Magazzino greggi"_s},
        {"stored bare", u"M1"_s, u"Magazzino tessuti"_s},
        {"another", u"M3"_s, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(descrizioneDeposito(conn(), 1, c.digitato).value_or(u"?"_s), c.atteso);
    }
}

TEST_P(PrelievoDb, SituazioneDellArticolo)
{
    QString errore;
    auto s = situazioneArticolo(conn(), 1, u"M1 "_s, u"2026"_s, u"T"_s, u"TELA_100"_s, &errore);
    ASSERT_TRUE(s) << errore.toStdString();
    // The balance as stored, in its plain text form.
    EXPECT_EQ(s->giacenza, u"1500"_s);
    // 100 - 30, plus nothing from request 2 (fulfilled quantity Null), not 3
    // (marked "X"), not 5 (another company).
    EXPECT_EQ(s->totRicEvas, u"70,00"_s);
    // The same article named in another letter case: the same requests.
    s = situazioneArticolo(conn(), 1, u"m1"_s, u"2026"_s, u"t"_s, u"tela_100"_s, &errore);
    ASSERT_TRUE(s) << errore.toStdString();
    EXPECT_EQ(s->giacenza, u"1500"_s);
    EXPECT_EQ(s->totRicEvas, u"70,00"_s);
    scrivi(u"SALM0000"_s, {{u"Entita"_s, 1}, {u"Magazzino"_s, u"M1"_s}, {u"Anno"_s, 2025}, {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100"_s}, {u"GiacenzaAttuale"_s, *Amount::fromDouble(12.5)}});
    s = situazioneArticolo(conn(), 1, u"M1"_s, u"2025"_s, u"T"_s, u"TELA_100"_s, &errore);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->giacenza, u"12,5"_s);
    s = situazioneArticolo(conn(), 1, u"M1"_s, u"abcd"_s, u"T"_s, u"TELA_100"_s, &errore);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->giacenza, QString());
    s = situazioneArticolo(conn(), 1, u"M1"_s, u"2026"_s, u"T"_s, u"NESSUNO"_s, &errore);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totRicEvas, u"0,00"_s);
    // Two decimals as a format writes them: a half rounds away from zero,
    // in the open quantity and in the request's quantity boxes alike.
    scrivi(u"KQ42_RichiestePrelievo"_s,
           {{u"KQ42_ID"_s, 10}, {u"KQ42_Entita"_s, 1}, {u"KQ42_Magazzino"_s, u"M1"_s}, {u"KQ42_Serie"_s, u"T"_s},
            {u"KQ42_Articolo"_s, u"RASO_1"_s}, {u"KQ42_CodCli"_s, 500},
            {u"KQ42_QuantRichiesto"_s, *Amount::fromDecimalString(u"0.125")}, {u"KQ42_QtaEvasa"_s, Amount()}});
    s = situazioneArticolo(conn(), 1, u"M1"_s, u"2026"_s, u"T"_s, u"RASO_1"_s, &errore);
    ASSERT_TRUE(s) << errore.toStdString();
    EXPECT_EQ(s->totRicEvas, u"0,13"_s);
    const ModificheRichiesta testi =
        testiRichiesta({*Amount::fromDecimalString(u"10.125"), *Amount::fromDecimalString(u"-2.005"), {}, {}, {}});
    EXPECT_EQ(testi.quantRichiesto, u"10,13"_s);
    EXPECT_EQ(testi.qtaEvasa, u"-2,01"_s);
    EXPECT_EQ(descrizioneDeposito(conn(), 1, u"M1"_s).value_or(u"?"_s), u"Magazzino tessuti"_s);
    EXPECT_EQ(descrizioneDeposito(conn(), 2, u"M1"_s).value_or(u"?"_s), QString());
}

class ShellRegistrata : public ShellService {
public:
    ShellRegistrata() { setCurrent(this); }
    ~ShellRegistrata() override { setCurrent(nullptr); }
    bool openUrl(const QUrl &u) override
    {
        aperti << u;
        return true;
    }
    bool startProgram(const QString &, const QStringList &, const QString &) override { return true; }
    void endProgram() override {}
    QList<QUrl> aperti;
};

TEST_P(PrelievoDb, FormElencoCorrezioneEdEsportazione)
{
    ScriptedPromptService prompt;
    ShellRegistrata shell;
    frmRicPrelievo f;
    f.txtCampo[1]->setText(u"31/12/2026"_s);
    f.txtCampo[4]->setText(u"12"_s);
    f.cmdVisualRic_Click(0);
    ASSERT_EQ(f.DataGrid1->rowCount(), 1);
    EXPECT_EQ(f.ctlADO->text(), u"1"_s); // the count of the rows listed, bare
    EXPECT_EQ(f.txtRicPrel[0]->text(), u"4"_s);
    EXPECT_EQ(f.decodStato->text(), u"Da Evadere"_s);
    EXPECT_EQ(f.txtRicPrel[4]->text(), u"10,00"_s);
    // A refused correction is said and stays; a good one is written.
    f.txtRicPrel[5]->setText(u"tre"_s);
    EXPECT_FALSE(f.salvaCorrente());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Qt Evasa"_s));
    EXPECT_EQ(f.txtRicPrel[5]->text(), u"tre"_s);
    f.txtRicPrel[5]->setText(u"3"_s);
    f.txtRicPrel[8]->setText(u"Nota; su\r\ndue righe"_s);
    ASSERT_TRUE(f.salvaCorrente());
    EXPECT_EQ(NullInValuta(colonna(4, u"KQ42_QtaEvasa"_s)), Amount(3));
    f.cmdForzaEv_Click();
    EXPECT_EQ(f.decodStato->text(), u"EVASA"_s);
    EXPECT_EQ(NullInTesto(colonna(4, u"KQ42_FlEvasa"_s)), u"X"_s);

    // The export: captions each quoted with " ;", cells cleaned, ";" after each.
    const QString file = m_folder->file(u"Export.csv"_s);
    prompt.chooseFile(file);
    prompt.answer(Answer::Yes);
    f.cmdEsportaXLS_Click();
    const auto salva = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                    [](const auto &s) { return s.kind == u"save"_s; });
    ASSERT_NE(salva, prompt.shown.cend());
    EXPECT_TRUE(salva->title.isEmpty());
    EXPECT_EQ(QFileInfo(salva->dir).fileName(), u"Export.csv"_s);
    EXPECT_EQ(salva->filter, u"Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"_s);
    const QByteArray dati = m_folder->read(u"Export.csv"_s);
    const QList<QByteArray> righe = dati.split('\n');
    ASSERT_EQ(righe.size(), 3) << dati.toStdString(); // two lines, each ended by CR LF
    EXPECT_TRUE(righe[0].startsWith("\"Dislocazione\" ;\"Data\" ;\"Magazzino\" ;\"Cliente\" ;")) << righe[0].toStdString();
    EXPECT_TRUE(righe[0].endsWith(" ;\r"));
    EXPECT_TRUE(righe[1].startsWith(";07/03/2026")) << righe[1].toStdString();
    EXPECT_TRUE(righe[1].contains(";Nota  su  due righe;"));
    EXPECT_TRUE(righe[1].endsWith(";\r"));
    ASSERT_EQ(shell.aperti.size(), 1);
    EXPECT_EQ(shell.aperti[0].toLocalFile(), file);
    // The list is read again after the export: the request forced to
    // fulfilled no longer matches "Da Evadere".
    EXPECT_EQ(f.DataGrid1->rowCount(), 0);
    EXPECT_EQ(f.rigaCorrente(), -1);

    // An empty list exports nothing.
    f.txtCampo[4]->setText(u"77"_s);
    f.cmdVisualRic_Click(0);
    f.cmdEsportaXLS_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Nessun dato da esportare."_s);

    // The file written whole, the list's reading again failing after it:
    // the export is not told as failed, the failed reading is, and the
    // file is offered to open.
    f.txtCampo[4]->clear();
    f.cmdVisualRic_Click(0);
    ASSERT_GT(f.DataGrid1->rowCount(), 0);
    ASSERT_TRUE(EseguiSql(u"DROP TABLE ARTH0000"_s));
    const QString secondo = m_folder->file(u"Export2.csv"_s);
    prompt.chooseFile(secondo);
    prompt.answer(Answer::Yes);
    f.cmdEsportaXLS_Click();
    EXPECT_EQ(m_folder->read(u"Export2.csv"_s).count("\r\n"), f.DataGrid1->rowCount() + 1);
    EXPECT_FALSE(prompt.messages().join(u'|').contains(u"Verificate le operazioni"_s))
        << prompt.messages().join(u'|').toStdString();
    EXPECT_TRUE(prompt.messages().join(u'|').contains(u"lettura delle richieste"_s))
        << prompt.messages().join(u'|').toStdString();
    ASSERT_EQ(shell.aperti.size(), 2);
    EXPECT_EQ(shell.aperti[1].toLocalFile(), secondo);
}

// Another workplace writes a box of the request after the list read it:
// a correction of that box is refused, says what is stored now and keeps
// what was typed, and leaving the box again writes it over knowingly. A
// correction of another box is written and leaves the other's change.
TEST_P(PrelievoDb, FormCorrezioneDopoLaScritturaDiUnAltraPostazione)
{
    ScriptedPromptService prompt;
    frmRicPrelievo f;
    f.txtCampo[1]->setText(u"31/12/2026"_s);
    f.txtCampo[4]->setText(u"12"_s);
    f.cmdVisualRic_Click(0);
    ASSERT_EQ(f.txtRicPrel[0]->text(), u"4"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ42_RichiestePrelievo SET KQ42_QtaEvasa = ?, KQ42_Annotazioni = ? WHERE KQ42_ID = 4"_s,
                       {Amount(7), u"Da altrove"_s}));
    f.txtRicPrel[5]->setText(u"3"_s);
    f.txtRicPrel[7]->setText(u"3>55"_s);
    EXPECT_FALSE(f.salvaCorrente());
    EXPECT_TRUE(prompt.lastMessage().contains(u"un'altra postazione"_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"Qt Evasa: 7,00"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(colonna(4, u"KQ42_QtaEvasa"_s)), Amount(7));
    EXPECT_EQ(NullInTesto(colonna(4, u"KQ42_RifPezze"_s)), u"7>200"_s);
    // The typing stays; the box nobody here touched shows what is stored.
    EXPECT_EQ(f.txtRicPrel[5]->text(), u"3"_s);
    EXPECT_EQ(f.txtRicPrel[7]->text(), u"3>55"_s);
    EXPECT_EQ(f.txtRicPrel[8]->text(), u"Da altrove"_s);
    ASSERT_TRUE(f.salvaCorrente());
    EXPECT_EQ(NullInValuta(colonna(4, u"KQ42_QtaEvasa"_s)), Amount(3));
    EXPECT_EQ(NullInTesto(colonna(4, u"KQ42_RifPezze"_s)), u"3>55"_s);
    EXPECT_EQ(NullInTesto(colonna(4, u"KQ42_Annotazioni"_s)), u"Da altrove"_s);

    // Another box written elsewhere does not stop a correction of this one.
    ASSERT_TRUE(q.exec(u"UPDATE KQ42_RichiestePrelievo SET KQ42_Annotazioni = ? WHERE KQ42_ID = 4"_s,
                       {u"Ancora altrove"_s}));
    f.txtRicPrel[4]->setText(u"12"_s);
    ASSERT_TRUE(f.salvaCorrente()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(colonna(4, u"KQ42_QuantRichiesto"_s)), Amount(12));
    EXPECT_EQ(NullInTesto(colonna(4, u"KQ42_Annotazioni"_s)), u"Ancora altrove"_s);

    // A delivery date corrected twice: the second write finds the first.
    f.txtRicPrel[6]->setText(u"15/04/2026"_s);
    ASSERT_TRUE(f.salvaCorrente()) << prompt.lastMessage().toStdString();
    f.txtRicPrel[6]->setText(u"16/04/2026"_s);
    ASSERT_TRUE(f.salvaCorrente()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInData(colonna(4, u"KQ42_DataConsegna"_s)).date(), QDate(2026, 4, 16));
    // And once more after the list read it back from the database.
    f.cmdVisualRic_Click(0);
    ASSERT_EQ(f.txtRicPrel[6]->text(), u"16/04/2026"_s);
    f.txtRicPrel[6]->setText(u"17/04/2026"_s);
    f.txtRicPrel[4]->setText(u"13"_s);
    ASSERT_TRUE(f.salvaCorrente()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInData(colonna(4, u"KQ42_DataConsegna"_s)).date(), QDate(2026, 4, 17));
}

TEST_P(PrelievoDb, FormEliminaChiedePrima)
{
    ScriptedPromptService prompt;
    frmRicPrelievo f;
    f.txtCampo[1]->setText(u"31/12/2026"_s);
    f.cmdVisualRic_Click(0);
    ASSERT_EQ(f.txtRicPrel[0]->text(), u"4"_s);
    prompt.answer(Answer::No);
    f.cmdElimina_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Sei sicuro di voler eliminare la richiesta n. 4 ?"_s);
    EXPECT_EQ(f.DataGrid1->rowCount(), 3);
    prompt.answer(Answer::Yes);
    f.cmdElimina_Click();
    EXPECT_EQ(f.DataGrid1->rowCount(), 2);
    EXPECT_EQ(f.txtRicPrel[0]->text(), u"2"_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

TEST_P(PrelievoDb, FormStampeEVisLP)
{
    reports::registerReportLayouts();
    ScriptedPromptService prompt;
    rpt::RecordingSink sink;
    rpt::OutputSink *prima = reports::setLauncherSink(&sink);
    frmRicPrelievo f;
    f.txtCampo[1]->setText(u"31/12/2026"_s);
    // "Vis LP": picking order, nothing printed.
    f.cmdVisualRic_Click(3);
    EXPECT_EQ(f.txtRicPrel[0]->text(), u"1"_s);
    EXPECT_TRUE(sink.calls.empty());
    // The picking list, in picking order.
    f.cmdVisualRic_Click(1);
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(rpt::texts(sink.calls[0].document, u"Articolo"_s),
              (QStringList{u"TELA_100"_s, u"TELA_100"_s, u"TELAX100"_s}));
    // The labels: one per request, newest first.
    f.cmdVisualRic_Click(2);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(rpt::texts(sink.calls[1].document, u"KQ42_Articolo"_s),
              (QStringList{u"TELAX100"_s, u"TELA_100"_s, u"TELA_100"_s}));
    EXPECT_EQ(f.txtRicPrel[0]->text(), u"4"_s);
    reports::setLauncherSink(prima);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
}

// The stock's year box is read at every keystroke by its leading number: a
// year with letters finds no stock (an empty box, no message box) while the
// open quantity stays, and digits show the stock again.
TEST_P(PrelievoDb, FormAnnoDellaGiacenzaConLettere)
{
    ScriptedPromptService prompt;
    frmRicPrelievo f;
    f.txtCampo[1]->setText(u"31/12/2026"_s);
    f.cmdVisualRic_Click(0);
    ASSERT_GT(f.DataGrid1->rowCount(), 0);
    f.scegliRiga(0);
    const QString giacenza = f.txtValSalm->text();
    const QString aperta = f.txtRicEvas->text();
    ASSERT_FALSE(aperta.isEmpty());
    for (const QString &anno : {u"2x"_s, u"x2026"_s, u"anno"_s}) {
        f.txtDatSalmAnno->setText(anno);
        f.cmdAggSALM_Click();
        EXPECT_EQ(f.txtValSalm->text(), QString()) << anno.toStdString();
        EXPECT_EQ(f.txtRicEvas->text(), aperta) << anno.toStdString();
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
    f.txtDatSalmAnno->setText(QString::number(QDate::currentDate().year()));
    f.cmdAggSALM_Click();
    EXPECT_EQ(f.txtValSalm->text(), giacenza);
}

TEST_P(PrelievoDb, FormCambioRigaEscEOpzioni)
{
    ScriptedPromptService prompt;
    frmRicPrelievo f;
    f.txtCampo[1]->setText(u"31/12/2026"_s);
    f.cmdVisualRic_Click(0); // 4, 2, 1
    ASSERT_EQ(f.DataGrid1->rowCount(), 3);
    // Choosing another row writes the corrections of the one left.
    f.txtRicPrel[7]->setText(u"1>9"_s);
    f.scegliRiga(1);
    EXPECT_EQ(f.txtRicPrel[0]->text(), u"2"_s);
    EXPECT_EQ(NullInTesto(colonna(4, u"KQ42_RifPezze"_s)), u"1>9"_s);
    // A refused one keeps its row and its text, and is said once when the
    // box is left and then another row chosen.
    f.txtRicPrel[6]->setText(u"32/13/2026"_s);
    const qsizetype detti = prompt.messages().size();
    emit f.txtRicPrel[6]->editingFinished();
    f.scegliRiga(2);
    EXPECT_EQ(prompt.messages().size(), detti + 1);
    EXPECT_EQ(f.DataGrid1->currentRow(), 1);
    EXPECT_EQ(f.txtRicPrel[0]->text(), u"2"_s);
    EXPECT_EQ(f.txtRicPrel[6]->text(), u"32/13/2026"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Data Cons."_s));
    // Esc with a refused correction leaves the form open; put right, Esc writes and closes.
    f.show();
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_TRUE(f.isVisible());
    f.txtRicPrel[6]->setText(u"01/04/2026"_s);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(NullInData(colonna(2, u"KQ42_DataConsegna"_s)).date(), QDate(2026, 4, 1));

    // The options: a mouse release lists again, the keyboard does not.
    frmRicPrelievo g;
    g.txtCampo[1]->setText(u"31/12/2026"_s);
    g.show();
    QTest::mouseClick(g.optTipoRic[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.DataGrid1->rowCount(), 4);
    g.optTipoRic[2]->setFocus();
    g.optTipoRic[2]->setChecked(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.DataGrid1->rowCount(), 4);
}

// The demo's requests on an empty database: made once, listed by the form's
// default filters, their picking list printed.
class PrelievoDemo : public DbTest {};

TEST_P(PrelievoDemo, RichiesteDemo)
{
    useDatabase(&registerShippingArea);
    const int16_t ditta = globals().CodiceDitta;
    globals().CodiceDitta = 1;
    QString errore;
    ASSERT_TRUE(preparaPrelievoDemo(conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(preparaPrelievoDemo(conn(), &errore)) << errore.toStdString();
    FiltroRichieste f;
    f.aData = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    auto e = leggiElenco(conn(), queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn())), &errore);
    ASSERT_TRUE(e) << errore.toStdString();
    EXPECT_EQ(e->righe.size(), 5); // 104 is fulfilled
    magazzino::actOrdCliListaPrelievo l;
    l.dataControl.connectionString = conn();
    const QueryComposta q = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    l.dataControl.source = q.sql;
    l.dataControl.params = q.params;
    const rpt::RunResult r = l.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(rpt::texts(l.document(), u"lblDistPezze"_s)
                    .contains(u"40 da Pezza nPezza 1201 scaffale A-01-03\r\n25 da Pezza nPezza 1202 scaffale A-01-03\r\n"_s));
    globals().CodiceDitta = ditta;
}

TZ_INSTANTIATE_DB_TEST(PrelievoDemo);

TZ_INSTANTIATE_DB_TEST(PrelievoDb);

} // namespace
} // namespace tz::test
