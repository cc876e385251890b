/*
 * Fills a demo database with one inspected work order, taken from tables in the code. A count
 * query first ends the run if the order is there. Then a single transaction takes the order, each
 * piece followed by its defects, and the map types of four defect codes. The settings file is
 * touched only after the commit. The first failure stops later writes and becomes the reason
 * handed back.
 */
#include "demodifetti.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/programfolder.h"

#include <QDate>
#include <QDir>

namespace tz::reports {

using namespace Qt::StringLiterals;

namespace {

// Rows are filled by position and the last three members may be left out: {"BUC", "P", 4, 4, 20,
// 22} is a front defect, active, with allowance "0". To give an allowance, retro and stato must be
// spelled out before it. In a measure record "da" is still the position: ALT with 10 and 149 is a
// width of 149 read at metre 10.
struct DemoDifettoMappa {
    const char *codice;
    const char *dimensione; // size letter; "X" for the measure records
    double da, a;           // metres; a measure record's value in "a"
    double orda, ora;       // across the width, cm (0/0: the whole width)
    const char *retro = ""; // "R": on the back
    const char *stato = "A";
    const char *bonifico = "0";
};

// prog ties a piece to its defects and must be unique in the table. It also sets the hour of
// inspection, 9 + prog, so a value above 14 would make an invalid QTime.
struct DemoPezzaMappa {
    int prog;
    int metri;
    int commerciali;
    int scelta;
    int altezza;
    const char *operatore;
    int tempoLavoro, tempoNetto; // seconds
    const char *commento;
    std::vector<DemoDifettoMappa> difetti;
};

// Built at the first call and kept for the whole run, so the reference stays valid. Point defects
// have equal "da" and "a"; running ones end further on, as FIL does from 41 to 44.
const std::vector<DemoPezzaMappa> &pezzeDemoMappe()
{
    static const std::vector<DemoPezzaMappa> pezze = {
        {1, 98, 96, 1, 150, "OP1", 1260, 1080, "Pezza controllata",
         {{"BUC", "P", 4, 4, 20, 22},
          {"ALT", "X", 10, 149, 0, 0},
          {"MAC", "M", 12, 12.5, 60, 70, "", "A", "0.2"},
          {"NOD", "G", 25, 25, 110, 116, "R"},
          {"RAP", "X", 30, 64, 0, 0},
          {"FIL", "+", 41, 44, 0, 150, "", "A", "0.5"},
          {"BAR", "Z", 52, 58, 0, 0, "", "A", "1"},
          {"STF", "X", 60, 2.5, 0, 0},
          {"MAC", "P", 71, 71, 130, 134, "R"},
          {"STR", "K", 80, 80, 40, 48, "", "A", "0.3"},
          {"BUC", "P", 90, 90, 75, 76, "", "N"}}},
        {2, 102, 99, 1, 149, "OP2", 1380, 1140, "",
         {{"ALT", "X", 5, 148, 0, 0},
          {"OLI", "M", 18, 18, 30, 40, "R"},
          {"STS", "X", 33, 1.8, 0, 0},
          {"RIG", "+", 47, 53, 20, 60, "", "A", "0.5"},
          {"BUC", "G", 61, 61, 140, 146},
          {"SPA", "X", 70, 1.2, 0, 0},
          {"CIM", "Z", 84, 95, 0, 6, "R", "A", "0.8"}}},
        {3, 87, 82, 2, 148, "OP1", 1500, 1290, "Differenza di tono sul rovescio",
         {{"TON", "Z", 0, 87, 0, 0, "R", "A", "2"},
          {"MAC", "G", 15, 15.5, 50, 62, "", "A", "0.4"},
          {"NOD", "P", 22, 22, 10, 11},
          {"PIE", "M", 40, 41, 0, 150, "R", "A", "0.3"},
          {"SFI", "+", 66, 70, 90, 100, "", "A", "0.5"}}},
    };
    return pezze;
}

// A number that Amount cannot hold becomes the default Amount instead of an error.
Amount importoDemo(double v) { return Amount::fromDouble(v).value_or(Amount()); }

} // namespace

QString dispoDemoDifetti()
{
    // The year is today's: in 2031 the code is "3100081".
    return QDate::currentDate().toString(u"yy"_s) + u"00081"_s;
}

bool preparaDifettiDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    // Taken once, so that the order, its pieces and its defects carry the same code even if the
    // year turns during the run.
    const QString dispo = dispoDemoDifetti();
    auto fallito = [&](const QString &motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    {
        Query q(connessione);
        if (!q.exec(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {dispo}) || !q.next())
            return fallito(q.lastError());
        // An order already there counts as success, and neither the database nor the settings file
        // is changed.
        if (NullInValuta(q.value(0)) > Amount())
            return true;
    }
    Transaction tx(connessione);
    const std::optional<DbValue> massimo = tx.scalar(u"SELECT MAX(KQ02_NUM_PEZZA) FROM KQ02_PEZZE"_s);
    // Piece numbers run on from the highest in the table: after 500 the three pieces get 501, 502
    // and 503. With no maximum read, the count starts from 0 and the first piece is 1.
    long long globale = massimo ? NullInValuta(*massimo).wholePart() : 0;
    QString passo;
    // Once passo holds an error, later calls do nothing, so the message names the table that
    // failed first and not one that failed as a result.
    auto scrivi = [&](const QString &tabella, const RecordValues &v) {
        if (!passo.isEmpty())
            return;
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        if (!r.ok) {
            passo = tabella + u": "_s + r.error;
            tx.fail(passo);
        }
    };
    const QDate oggi = QDate::currentDate();
    // The order's row is written before its pieces, so their metres are added up beforehand: 98 +
    // 102 + 87 = 287, stored as 292 with the 5 added below.
    int metriCarico = 0;
    for (const DemoPezzaMappa &p : pezzeDemoMappe())
        metriCarico += p.metri;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                              {u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_DATA"_s, oggi},
                              {u"KQ01_D_VISITATA"_s, oggi},
                              {u"KQ01_CLIENTE"_s, u"1001"_s},
                              {u"KQ01_CODDES"_s, u"Lanificio Demo S.p.A."_s},
                              {u"KQ01_NORMA"_s, u"LUX"_s},
                              {u"KQ01_ARTICOLO"_s, u"RASO 120"_s},
                              {u"KQ01_DISEGNO"_s, u"D81"_s},
                              {u"KQ01_COLORE"_s, u"ROSSO"_s},
                              {u"KQ01_ORDINE"_s, u"ORD-LD-0481"_s},
                              {u"KQ01_ALTEZZA"_s, u"150"_s},
                              {u"KQ01_ALTFIT"_s, Amount(150)},
                              {u"KQ01_ALTEZZAUT"_s, Amount(148)},
                              {u"KQ01_MT_CARICO"_s, Amount(metriCarico + 5)},
                              {u"KQ01_PEZZETOT"_s, Amount(static_cast<long long>(pezzeDemoMappe().size()))}});
    for (const DemoPezzaMappa &p : pezzeDemoMappe()) {
        const long long numero = ++globale;
        int attivi = 0;
        for (const DemoDifettoMappa &d : p.difetti)
            attivi += QByteArray(d.stato) == "A" && QByteArray(d.dimensione) != "X";
        // Several figures are derived, so changing the table keeps them in step: piece 1 has 98
        // gross and 96 commercial metres, hence an allowance of 2, 100 declared metres and a
        // weight of 98 * 0.31 = 30.38.
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_STATO"_s, u"A"_s},
                                 {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                 {u"KQ02_SOSP"_s, u"S"_s},
                                 {u"KQ02_MT_LORDI"_s, Amount(p.metri)},
                                 {u"KQ02_MT_DICHIAR"_s, Amount(p.metri + 2)},
                                 {u"KQ02_MTCOMME"_s, Amount(p.commerciali)},
                                 {u"KQ02_BONIFICO"_s, Amount(p.metri - p.commerciali)},
                                 {u"KQ02_SCELTA"_s, Amount(p.scelta)},
                                 {u"KQ02_ALTEZZA_P"_s, QString::number(p.altezza)},
                                 {u"KQ02_alttotril"_s, Amount(p.altezza + 2)},
                                 {u"KQ02_BAGNO"_s, p.prog < 3 ? u"B811"_s : u"B812"_s},
                                 {u"KQ02_PESO_NETTO"_s, importoDemo(p.metri * 0.31)},
                                 {u"KQ02_COMMENTO"_s, QString::fromUtf8(p.commento)},
                                 {u"KQ02_N_DIFETTI"_s, Amount(attivi)},
                                 {u"KQ02_DATA_LAV"_s, QDateTime(oggi.addDays(-1), QTime(9 + p.prog, 10))},
                                 {u"KQ02_OPERATORE_KQ06"_s, QString::fromLatin1(p.operatore)},
                                 {u"KQ02_MACCHINA"_s, u"TAVOLO1"_s},
                                 {u"KQ02_TEMPO_LAV"_s, Amount(p.tempoLavoro)},
                                 {u"KQ02_TEMPO_NET"_s, Amount(p.tempoNetto)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
        for (const DemoDifettoMappa &d : p.difetti) {
            // A defect finds its piece by order code and progressive, and also carries the piece's
            // global number in KQ03_CODUNI. The allowance is kept as text and parsed as a decimal,
            // which avoids binary rounding of values such as 0.2. The result is used unchecked, so
            // each text in the table must be a valid decimal.
            RecordValues v = {{u"KQ03_STATO"_s, QString::fromLatin1(d.stato)},
                              {u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                              {u"KQ03_COD_PROG"_s, Amount(p.prog)},
                              {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(d.codice)},
                              {u"KQ03_GRPDIF"_s, u"A"_s},
                              {u"KQ03_DA_METRI"_s, importoDemo(d.da)},
                              {u"KQ03_A_METRI"_s, importoDemo(d.a)},
                              {u"KQ03_DIFORDA"_s, importoDemo(d.orda)},
                              {u"KQ03_DIFORA"_s, importoDemo(d.ora)},
                              {u"KQ03_CODUNI"_s, Amount(numero)},
                              {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(d.dimensione)},
                              {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(QString::fromLatin1(d.bonifico))}};
            // Front defects leave the column out of the insert altogether, rather than store an
            // empty text.
            if (*d.retro)
                v.append({u"KQ03_RETRO"_s, QString::fromLatin1(d.retro)});
            scrivi(u"KQ03_DIFETTI"_s, v);
        }
    }
    // Map types: threads and creases as lengthened boxes, stripes as hairlines.
    const struct {
        // These codes are FIL, PIE, RIG and SFI from the table with the group letter "A", as
        // stored in KQ03_GRPDIF, in front.
        const char *codice, *tipo;
    } tipi[] = {{"AFIL", "1"}, {"APIE", "1"}, {"ARIG", "2"}, {"ASFI", "2"}};
    for (const auto &t : tipi)
        if (passo.isEmpty()) {
            const RecordResult r = RecordWriter(u"KQ08_TABDIFETTI"_s)
                                       .update(tx, {{u"KQ08_TIPO"_s, QString::fromLatin1(t.tipo)}},
                                               u"KQ08_COD_DIF_KQ03 = ?"_s, {QString::fromLatin1(t.codice)});
            if (!r.ok) {
                passo = u"KQ08_TABDIFETTI: "_s + r.error;
                tx.fail(passo);
            }
        }
    // passo is preferred because it names the table; the transaction's own error serves when every
    // write went through and the commit itself failed.
    if (!tx.commit())
        return fallito(passo.isEmpty() ? tx.lastError() : passo);
    const QString zerirad = findFileNoCase(cartella, u"zerirad.ini"_s);
    // A Retro text already set is kept. The rows are committed by now, so a failure here returns
    // false with the work order in place.
    if (LeggiIni(zerirad, u"Varie"_s, u"Retro"_s).isEmpty()
        && !ScriviIni(zerirad, u"Varie"_s, u"Retro"_s, u"Rovescio"_s))
        return fallito(u"zerirad.ini: [Varie] Retro non scritto"_s);
    return true;
}

} // namespace tz::reports
