// The master-data sheets' fields and prints: a save of the changed fields only,
// the comment, defect-group and sheet prints, the article's field exits and lengths.
#include "masterdata/schedaanagraficatest.h"

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;
using namespace schedaanagraficatest;

// The sheet stays open while others write to it: the laboratory's results
// set the colour folder. A save writes what the clerk changed; a field left
// as shown keeps what is stored, a Null stays Null and a price keeps the
// decimals its field does not show. A field changed on both sides is
// written over the other's value only once the clerk, told it, says so.
TEST_P(SchedaAnagraficaTest, RegistraSoloICampiCambiati)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    ASSERT_TRUE(p);
    const struct {
        const char *colonna;
        const char *iniziale;  // SQL literal stored before the look-up
        const char *altrove;   // SQL literal written meanwhile by another workplace (nullptr: none)
        const char *digitato;  // typed into the field (nullptr: left as shown)
        std::optional<double> numero; // the value expected, a number
        const char *testo;     // ... or a text (nullptr: Null)
        const char *detto = nullptr; // what the question names as stored meanwhile (answered Yes)
    } casi[] = {
        {"KQ13_CCOLORE", "'C1'", "'C9'", nullptr, {}, "C9"},
        {"KQ13_CCOLORE", "'C1'", "'C9'", "C5", {}, "C5", "Cartella colore: C9"},
        {"KQ13_BAGNO", "NULL", nullptr, nullptr, {}, nullptr},
        {"KQ13_BAGNO", "NULL", nullptr, "B7", {}, "B7"},
        {"KQ13_franchigia", "2.125", nullptr, nullptr, 2.125, nullptr},
        {"KQ13_franchigia", "2.125", nullptr, "3", 3.0, nullptr},
    };
    for (const auto &c : casi) {
        const QString colonna = QString::fromLatin1(c.colonna);
        SCOPED_TRACE(std::string(c.colonna) + " " + (c.digitato ? c.digitato : "left"));
        qsizetype campo = -1;
        for (qsizetype i = 0; i < p->campi.size(); ++i)
            if (p->campi[i].colonna.compare(colonna, Qt::CaseInsensitive) == 0)
                campo = i;
        ASSERT_GE(campo, 0);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, %1) "
                               "VALUES (5, 'A1', 'Raso', %2)"_s.arg(colonna, QString::fromLatin1(c.iniziale))))
                << qPrintable(q.lastError());
        }
        m_prompt.shown.clear();
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_EQ(s.valori.value(0), u"Raso"_s);
        if (c.altrove) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"UPDATE KQ13_ARTICOLI SET %1 = %2"_s.arg(colonna, QString::fromLatin1(c.altrove))));
        }
        QStringList valori = s.valori;
        valori[0] = u"Raso blu"_s;
        if (c.digitato)
            valori[campo] = QString::fromLatin1(c.digitato);
        QStringList domande;
        if (c.detto) {
            m_prompt.answer(Answer::Yes);
            domande << u"La voce 5A1 è stata modificata da un'altra postazione dopo essere stata richiamata (%1). "
                       "Registrare comunque i dati a schermo?"_s.arg(QString::fromUtf8(c.detto));
        }
        anaEsegui(s, {u"registra"_s, {}, {}, valori});
        EXPECT_EQ(m_prompt.messages(), domande);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE, %1 FROM KQ13_ARTICOLI"_s.arg(colonna)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"Raso blu"_s);
        const DbValue v = q.value(1);
        if (c.numero) {
            EXPECT_DOUBLE_EQ(NullInValuta(v).toDouble(), *c.numero);
        } else if (c.testo) {
            EXPECT_EQ(NullInTesto(v), QString::fromLatin1(c.testo));
        } else {
            EXPECT_TRUE(v.isNull()) << qPrintable(NullInTesto(v));
        }
    }
}

// The comment table listed with its title, then the form emptied.
TEST_P(SchedaAnagraficaTest, StampaCommenti)
{
    const ProfiloScheda *p = profiloScheda(u"FrmDesc"_s);
    // MM1 was created by its code alone and never given an Italian text.
    semina(*p, {{u"ZZ1"_s, u"Zeta"_s}, {u"AA1"_s, u"Alfa"_s, u"Alpha"_s}, {u"MM1"_s}, {u"QQ2"_s, u"Uguale"_s},
                {u"PP2"_s, u"UGUALE"_s}});
    SchedaAnagrafica s(*p, conn());
    s.carica();
    s.codice2 = u"AA1"_s;
    ASSERT_TRUE(s.cerca());
    rpt::RecordingSink sink;
    ASSERT_TRUE(s.stampa(sink));
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const QString testo = rpt::dump(sink.calls.front().document);
    EXPECT_TRUE(testo.contains(u"Tabella commenti"_s));
    EXPECT_LT(testo.indexOf(u"Alfa"_s), testo.indexOf(u"Zeta"_s));
    // A comment without its Italian text heads the list on every engine.
    EXPECT_NE(testo.indexOf(u"MM1"_s), -1);
    EXPECT_LT(testo.indexOf(u"MM1"_s), testo.indexOf(u"AA1"_s));
    // One Italian text for two comments, in any case: by code, on every engine.
    EXPECT_NE(testo.indexOf(u"QQ2"_s), -1);
    EXPECT_LT(testo.indexOf(u"PP2"_s), testo.indexOf(u"QQ2"_s));
    EXPECT_EQ(s.codice2, QString());
    EXPECT_EQ(s.modo(), Modo::Ricerca);
}

// The defect form lists the rows of its group only, in key order, under
// the group's description (nothing after " - " for a group not in the
// group table); the form is then emptied, the group kept.
TEST_P(SchedaAnagraficaTest, StampaGruppoDifetti)
{
    const ProfiloScheda *p = profiloScheda(u"FrmGestDife"_s);
    semina(*p, {{u"A"_s, u"2"_s, u"Macchia"_s}, {u"A"_s, u"1"_s, u"Buco"_s}, {u"B"_s, u"3"_s, u"Nodo"_s}});
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ32_GRPDIF (KQ32_CODICE, KQ32_DESCRIZIONE) VALUES ('A', 'Tessitura')"_s));
    }
    const struct {
        QString gruppo;
        QString titolo;
        QStringList presenti;
        QString assente;
    } casi[] = {
        {u"A"_s, u"Tabella difetti - gruppo A - Tessitura"_s, {u"Buco"_s, u"Macchia"_s}, u"Nodo"_s},
        {u"B"_s, u"Tabella difetti - gruppo B - "_s, {u"Nodo"_s}, u"Buco"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.gruppo.toStdString());
        SchedaAnagrafica s(*p, conn());
        s.carica();
        s.codice1 = c.gruppo;
        ASSERT_TRUE(s.accettaPrimo());
        s.codice2 = c.presenti.first() == u"Nodo" ? u"3"_s : u"1"_s;
        ASSERT_TRUE(s.cerca());
        rpt::RecordingSink sink;
        ASSERT_TRUE(s.stampa(sink)) << m_prompt.lastMessage().toStdString();
        ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
        const QString testo = rpt::dump(sink.calls.front().document);
        EXPECT_TRUE(testo.contains(c.titolo)) << testo.toStdString();
        int ultimo = -1;
        for (const QString &r : c.presenti) {
            EXPECT_GT(testo.indexOf(r), ultimo) << r.toStdString();
            ultimo = testo.indexOf(r);
        }
        EXPECT_FALSE(testo.contains(c.assente));
        EXPECT_EQ(s.codice1, c.gruppo);
        EXPECT_EQ(s.codice2, QString());
        EXPECT_EQ(s.modo(), Modo::Ricerca);
        EXPECT_EQ(s.focus(), SchedaAnagrafica::FocusCodice2);
    }
}

// The article sheet prints the record as stored, and the form stays on it.
TEST_P(SchedaAnagraficaTest, StampaScheda)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    semina(*p, {{5, u"RL-0077"_s, u"Raso lucido"_s}, {6, u"XY-0001"_s, u"Altro cliente"_s}});
    // The sheet's heading names the customer from the accounting package.
    for (const QString &sql :
         {u"INSERT INTO CLIA0000 (Entita, Sottoc, CodAnagrafico) VALUES (%1, 5, 77)"_s.arg(globals().CodiceDitta),
          u"INSERT INTO ANAA0000 (CodAnagrafico, RagSocCognome) VALUES (77, 'Tessiture Rossi')"_s}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError());
    }
    SchedaAnagrafica s(*p, conn());
    s.carica();
    s.codice1 = u"5"_s;
    s.codice2 = u"RL-0077"_s;
    ASSERT_TRUE(s.cerca());
    s.valori[0] = u"Non salvata"_s;
    rpt::RecordingSink sink;
    ASSERT_TRUE(s.stampa(sink)) << m_prompt.lastMessage().toStdString();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const QString testo = rpt::dump(sink.calls.front().document);
    EXPECT_TRUE(testo.contains(u"RL-0077"_s));
    EXPECT_FALSE(testo.contains(u"XY-0001"_s));
    EXPECT_FALSE(testo.contains(u"Non salvata"_s));
    EXPECT_TRUE(testo.contains(u"Tessiture Rossi"_s));
    EXPECT_EQ(s.modo(), Modo::Modifica);

    // An article whose code is stored with a blank after it prints the
    // sheet the form shows, not an empty one.
    semina(*p, {{5, u"RL-0078 "_s, u"Raso opaco"_s}});
    s.valori = s.letti();
    s.codice2 = u"RL-0078"_s;
    ASSERT_TRUE(s.cerca());
    rpt::RecordingSink foglio;
    ASSERT_TRUE(s.stampa(foglio)) << m_prompt.lastMessage().toStdString();
    ASSERT_EQ(foglio.kinds(), QStringList{u"preview"_s});
    EXPECT_TRUE(rpt::dump(foglio.calls.front().document).contains(u"RL-0078"_s));

    // Of a code kept under both spellings, the sheet of the record chosen.
    semina(*p, {{5, u"RL-0079"_s, u"Raso nudo"_s}, {5, u"RL-0079 "_s, u"Raso col blanco"_s}});
    for (const QString &scelto : {u"RL-0079 "_s, u"RL-0079"_s}) {
        SCOPED_TRACE(qPrintable(u'"' + scelto + u'"'));
        s.valori = s.letti();
        s.sceltaRicerca(scelto);
        ASSERT_TRUE(s.recordMostrato());
        rpt::RecordingSink gemello;
        ASSERT_TRUE(s.stampa(gemello)) << m_prompt.lastMessage().toStdString();
        ASSERT_EQ(gemello.kinds(), QStringList{u"preview"_s});
        // The sheet prints the code as its row stores it.
        const QString t = rpt::dump(gemello.calls.front().document);
        EXPECT_TRUE(t.contains(u"\"RL-0079 \" [Detail.KQ13_CODART]"_s) == scelto.endsWith(u' ')) << qPrintable(t);
        EXPECT_TRUE(t.contains(u"\"RL-0079\" [Detail.KQ13_CODART]"_s) == !scelto.endsWith(u' ')) << qPrintable(t);
    }
}

// Leaving a field of the article sheets: prices take the decimal comma,
// an empty weight becomes 0; an empty price stays empty. Saved and read
// again, the price shows four decimals and the allowances two.
TEST_P(SchedaAnagraficaTest, UscitaDaiCampiDellArticolo)
{
    for (const QString &nome : {u"FrmArt"_s, u"FrmArtGen"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const ProfiloScheda *p = profiloScheda(nome);
        ASSERT_NE(p, nullptr);
        auto indice = [&](const QString &col) {
            for (int i = 0; i < p->campi.size(); ++i)
                if (p->campi[i].colonna == col)
                    return i;
            return -1;
        };
        const struct {
            QString colonna, digitato, mostrato, memorizzato, riletto;
        } casi[] = {
            {u"KQ13_PREZZO"_s, u"12.5"_s, u"12,5"_s, u"12,5"_s, u"12,5000"_s},
            {u"KQ13_franchigia"_s, u"1.5"_s, u"1,5"_s, u"1,5"_s, u"1,50"_s},
            {u"KQ13_limitefran"_s, u""_s, u""_s, u""_s, u""_s},
            {u"KQ13_MTL"_s, u""_s, u"0"_s, u"0"_s, u"0"_s},
            {u"KQ13_MTQ"_s, u"  "_s, u"0"_s, u"0"_s, u"0"_s},
            {u"KQ13_MTQRIL"_s, u"3,5"_s, u"3,5"_s, u"3,5"_s, u"3,5"_s},
            {u"KQ13_DESCRIZIONE"_s, u"a.b"_s, u"a.b"_s, u"a.b"_s, u"a.b"_s},
        };
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        m_prompt.answer(Answer::Yes);
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_TRUE(s.recordMostrato());
        for (const auto &c : casi) {
            const int k = indice(c.colonna);
            ASSERT_GE(k, 0) << c.colonna.toStdString();
            s.valori[k] = c.digitato;
            s.esceCampo(k);
            EXPECT_EQ(s.valori[k], c.mostrato) << c.colonna.toStdString();
        }
        ASSERT_TRUE(s.registra());
        for (const auto &c : casi) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT %1 FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'A1'"_s.arg(c.colonna)) && q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), c.memorizzato) << c.colonna.toStdString();
        }
        for (const auto &c : casi)
            EXPECT_EQ(s.valori[indice(c.colonna)], c.riletto) << "saved " << c.colonna.toStdString();
        SchedaAnagrafica letta(*p, conn());
        ASSERT_TRUE(letta.carica());
        anaEsegui(letta, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_TRUE(letta.recordMostrato());
        for (const auto &c : casi)
            EXPECT_EQ(letta.valori[indice(c.colonna)], c.riletto) << "read " << c.colonna.toStdString();
    }
}

// How much of a long text each article sheet stores: the customer sheet
// its own limits, the general one only its description's and note's, the
// rest as much as the column holds. A text stored wider than the sheet's
// limit (by the import or the other sheet) and shortened by the clerk
// keeps what is left of it.
TEST_P(SchedaAnagraficaTest, LunghezzeDelleSchedeArticolo)
{
    const struct {
        QString profilo, colonna;
        int digitati, memorizzati;
        int giaMemorizzati = 0;
    } casi[] = {
        {u"FrmArt"_s, u"KQ13_ARTCLI"_s, 38, 38, 40},
        {u"FrmArt"_s, u"KQ13_DESCRIZIONE"_s, 44, 44, 45},
        {u"FrmArt"_s, u"KQ13_ARTCLI"_s, 60, 25},
        {u"FrmArtGen"_s, u"KQ13_ARTCLI"_s, 60, 50},
        {u"FrmArt"_s, u"KQ13_ALTMINMAX"_s, 30, 15},
        {u"FrmArtGen"_s, u"KQ13_ALTMINMAX"_s, 30, 20},
        {u"FrmArtGen"_s, u"KQ13_TEST2"_s, 60, 50},
        {u"FrmArtGen"_s, u"KQ13_ALTTOT"_s, 30, 7},
        {u"FrmArtGen"_s, u"KQ13_DESCRIZIONE"_s, 60, 32},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.profilo + u" "_s + c.colonna).toStdString());
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        int k = -1;
        for (int i = 0; i < p->campi.size(); ++i)
            if (p->campi[i].colonna == c.colonna)
                k = i;
        ASSERT_GE(k, 0);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
            if (c.giaMemorizzati > 0) {
                ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, %1) VALUES (5, 'A1', ?)"_s.arg(
                                       c.colonna),
                                   {QString(c.giaMemorizzati, u'w')}));
            } else {
                m_prompt.answer(Answer::Yes);
            }
        }
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
        ASSERT_TRUE(s.recordMostrato());
        s.valori[k] = QString(c.digitati, u'x');
        ASSERT_TRUE(s.registra());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT %1 FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'A1'"_s.arg(c.colonna)) && q.next());
        EXPECT_EQ(NullInTesto(q.value(0)).size(), c.memorizzati);
    }
}

} // namespace
} // namespace tz::masterdata
