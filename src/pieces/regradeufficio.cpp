/*
 * Reads a piece, its work order with the norm, and its defects, works out defect counts,
 * allowance, window points and grade, and writes the results to the piece's row. The loading and
 * calculating functions only return values; the writing commands open a transaction with
 * regradeApri, read and calculate while it is open, update the row through regradeAggiornaPezza
 * and end with regradeConcludi. The bulk commands run such a step piece by piece, each in its own
 * transaction, so a refused piece does not undo the others. Reasons for a failure travel back
 * through an optional string pointer.
 */
#include "regradeufficio.h"

#include "core/convert.h"
#include "core/globals.h"
#include "pieces/frmstampacartdati.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/bonifico.h"
#include "quality/puntidifetti.h"
#include "quality/rigadifetto.h"
#include "quality/scelta.h"
#include "station/campi/reazionicampi.h"

#include <QHash>
#include <algorithm>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

const QString kRegradeNormaMancante = u"Si è verificato un errore: norma inesistente o non specificata"_s;

QString regradeNomePezza(const QString &dispo, Amount progressivo)
{
    return u"Pezza %1 della disposizione %2"_s.arg(regional::numberText(progressivo), dispo.trimmed());
}

// Puts the piece's name before the step that failed, so a line still tells which piece it is about
// when the bulk run lists many of them. Progressive 3 of work order "1234" with step "x" gives
// "Pezza 3 della disposizione 1234: x".
QString regradeFallimento(const QString &dispo, Amount progressivo, const QString &passo)
{
    return regradeNomePezza(dispo, progressivo) + u": "_s + passo;
}

// Lets a caller pass no error string: the text is then dropped, and the caller learns of the
// failure from the return value alone.
void regradeDai(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
}

// The descriptions of one look-up code, Italian and the language columns.
struct RegradeDescrizioni {
    QString italiano, inglese, francese, tedesco;
};

// A sorted legend with repeated lines and measure lines after the first removed.
void regradePulisciLegenda(QStringList &l)
{
    // Sorting comes first because the loop compares neighbours only: equal lines must stand side
    // by side to be found. The order ignores case while the comparison below does not, so two
    // lines that differ in case both stay.
    std::stable_sort(l.begin(), l.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The index moves on only when nothing was removed, since removeAt brings the next line to the
    // same place. The walk starts at 1, so the first line is never dropped, even when it is a
    // measure. For A, A, B the second A goes, B moves to index 1 and is then compared with the A
    // left at 0.
    for (qsizetype i = 1; i < l.size();) {
        if (l.at(i) == l.at(i - 1) || parolaDiMisura(l.at(i).left(3)))
            l.removeAt(i);
        else
            ++i;
    }
}

// The defect metres of one row: end minus start, except for measures, the
// code "AL" (and a row without code) and a component mark, which keeps its
// number where a defect keeps its end.
Amount regradeMetriDifetto(const QString &codice, const std::optional<Amount> &da, const std::optional<Amount> &a)
{
    // Only the code is filled in, so tipo() has nothing but the code to tell a component mark by.
    RigaDifetto riga;
    riga.codice = codice;
    if (codice.isEmpty() || codice == u"AL"_s || parolaDiMisura(codice) || riga.tipo() == TipoRiga::Componente)
        return {};
    // A missing start or end counts as 0. A defect from 10 to 12.5 gives 2.5 metres, and one with
    // no start that ends at 3 gives 3.
    return a.value_or(Amount()) - da.value_or(Amount());
}

// The share of a part in a whole as a percentage with two decimals, rounded half to even: 3 of 80
// gives 3.75, 1 of 3 gives 33.33. A whole of 0 gives no value instead of a division by zero, so a
// caller may dereference the result only after ruling that out.
std::optional<Amount> regradeRapportoCento(Amount parte, Amount tutto)
{
    if (tutto.isZero())
        return std::nullopt;
    return Amount::fromDouble(roundDecimal(100.0 * parte.toDouble() / tutto.toDouble(), 2, Rounding::HalfEven));
}

} // namespace

// ------------------------------------------------------------ defect list

FacciaDifetti facciaDifettiUfficio(bool stampa, bool retroVisibile, bool retroSpuntato)
{
    // A print takes both sides whatever the form shows. So does a form without the back-side
    // choice, whose tick would otherwise filter rows with no control on view to change it.
    if (stampa || !retroVisibile)
        return FacciaDifetti::Tutte;
    return retroSpuntato ? FacciaDifetti::Retro : FacciaDifetti::Fronte;
}

// Chooses the side to open: the one asked for, unless it has no defects and the other one has
// some. With the front asked for, 0 rows there and 4 on the back, the answer is the back.
bool retroDaAprire(const QString &dispo, Amount progressivo, bool retro, const QString &connection)
{
    // A side that cannot be read counts as -1, which is neither 0 nor above 0. Either failed read
    // therefore keeps the side asked for, and an unreadable side is not mistaken for an empty one.
    auto righe = [&](bool r) {
        OpzioniDifettiUfficio o;
        o.faccia = r ? FacciaDifetti::Retro : FacciaDifetti::Fronte;
        const std::optional<DifettiUfficio> d = caricaDifettiUfficio(dispo, progressivo, o, connection);
        return d ? d->righe.size() : qsizetype(-1);
    };
    return righe(retro) == 0 && righe(!retro) > 0 ? !retro : retro;
}

bool sceltaBloccata(const QString &scelta)
{
    // The value is compared as it comes, without trimming: "T" matches, "T" followed by a blank
    // does not.
    return scelta == u"t"_s || scelta == u"b"_s || scelta == u"T"_s || scelta == u"B"_s;
}

// Loads the defect rows, then looks up the words of their codes to build two legends, one in
// Italian and one in the language asked for. The result is complete or absent: one unreadable
// description makes the whole load fail, with the reason in `errore`. The lists of rows, ids and
// codes run in parallel, index i being the same defect in all three, and calcolaBonificoPezza and
// regradeBonificoPezza rely on that.
std::optional<DifettiUfficio> caricaDifettiUfficio(const QString &dispo, Amount progressivo,
                                                   const OpzioniDifettiUfficio &opzioni, const QString &connection,
                                                   QString *errore)
{
    ProfiloCaricaDifetti profilo;
    // Printing overrides the side chosen in the options and has the back-side rows marked, since
    // both sides then come in one list.
    profilo.faccia = opzioni.stampa ? FacciaDifetti::Tutte : opzioni.faccia;
    profilo.segnaRetro = opzioni.stampa;
    profilo.ufficio = true;
    QString motivo;
    const auto righe = caricaRigheDifetti(dispo, progressivo, profilo, connection, &motivo);
    if (!righe) {
        regradeDai(errore, regradeFallimento(dispo, progressivo,
                                             u"lettura dei difetti non riuscita ("_s + motivo + u")"_s));
        return std::nullopt;
    }
    const QString conn = connectionOrMain(connection);
    // Descriptions already read in this call, by code, so a code repeated over many defects costs
    // one query. A code without a row is kept too, with empty words; a failed read is not kept.
    QHash<QString, RegradeDescrizioni> descrizioni;
    // A description that cannot be read would list and print the code
    // without its words, as a code the table does not hold.
    std::optional<QString> descrizioneIlleggibile;
    auto descrivi = [&](const QString &codice) {
        auto it = descrizioni.constFind(codice);
        if (it != descrizioni.constEnd())
            return *it;
        RegradeDescrizioni d;
        Query q(conn);
        // The code as the defect stores it, the blank after it an importer
        // leaves kept, under either spelling in the table (the column
        // compares without case): of a code kept under both spellings, two
        // codes with their own words, the defect's own one. Compared with
        // the blanks cut, a defect stored with the blank found no row.
        const QString chiave = codiceDellaChiave(codice);
        // The order of the parameters follows the statement: the two spellings for the IN list
        // first, then the code twice for the condition soloLaGrafiaPropria adds. Changing that
        // condition means changing this list with it.
        Params p = codiceComeSalvato(chiave);
        p << DbValue(chiave) << DbValue(chiave);
        if (!q.exec(u"SELECT KQ08_DESC_DIF, KQ08_DD_I, KQ08_DD_F, KQ08_DD_T FROM KQ08_TABDIFETTI "
                    "WHERE KQ08_COD_DIF_KQ03 IN (?, ?) AND "_s
                        + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_COD_DIF_KQ03"_s, u"?"_s)
                        + u" ORDER BY KQ08_COD_DIF_KQ03"_s,
                    p)) {
            // The first error is the one reported; later ones do not replace it. The loop over the
            // defects still runs to its end, and the failure is returned after it.
            if (!descrizioneIlleggibile)
                descrizioneIlleggibile = q.lastError();
            return d;
        }
        if (q.next()) {
            // The Italian text stands as stored, blanks included; the
            // language texts are trimmed, an empty one falling back to it.
            const DbValue italiano = q.value(0);
            d = {testoComeSalvato(italiano), NullInTesto(q.value(1)),
                 NullInTesto(q.value(2)), NullInTesto(q.value(3))};
        }
        descrizioni.insert(codice, d);
        return d;
    };

    DifettiUfficio out;
    for (const RigaCaricata &r : *righe) {
        out.righe << r.riga;
        out.id << r.id;
        out.codici << r.codice;
        // A code marked "X" is listed and described by the three characters after it.
        const bool x = r.codice.startsWith(u'X');
        // The legend shows at most three characters, while the look-up below takes the group
        // followed by the whole code, or by the three characters after the "X". "XAB1" is shown as
        // AB1 and looked up as the group plus AB1; "AB12" is shown as AB1 but looked up as the
        // group plus AB12.
        const QString chiave = (x ? r.codice.mid(1, 3) : r.codice.left(3)).trimmed();
        const RegradeDescrizioni d = descrivi(r.gruppo + (x ? r.codice.mid(1, 3) : r.codice));
        QString lingua;
        // Languages 1, 2 and 3 have their own column. Another value leaves the text empty, and the
        // fallback below then takes the Italian one.
        switch (opzioni.lingua) {
        case 1: lingua = d.inglese; break;
        case 2: lingua = d.francese; break;
        case 3: lingua = d.tedesco; break;
        default: break;
        }
        if (lingua.isEmpty())
            lingua = d.italiano;
        out.legenda << chiave + u" - "_s + d.italiano;
        out.legenda2 << chiave + u" - "_s + lingua;
    }
    if (descrizioneIlleggibile) {
        regradeDai(errore, regradeFallimento(dispo, progressivo,
                                             u"lettura delle descrizioni dei difetti non riuscita ("_s
                                                 + *descrizioneIlleggibile + u")"_s));
        return std::nullopt;
    }
    // Cleaned only now, when all rows are in: the legends lose lines here and no longer match the
    // rows by index.
    regradePulisciLegenda(out.legenda);
    regradePulisciLegenda(out.legenda2);
    return out;
}

// ------------------------------------------------ the piece as graded

std::optional<PezzaUfficio> leggiPezzaUfficio(const QString &dispo, Amount progressivo, const QString &connection,
                                              QString *errore)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_N_DIFETTI, KQ02_RAPPORTO, "
                "KQ02_ALTEZZA_P, KQ02_COMMENTO FROM KQ02_PEZZE "
                "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                {codiceDellaChiave(dispo), progressivo})) {
        regradeDai(errore, regradeFallimento(dispo, progressivo, u"lettura della pezza non riuscita ("_s + q.lastError() + u")"_s));
        return std::nullopt;
    }
    // A piece that is gone is told apart from a read that failed above; both return nothing, but
    // with different reasons.
    if (!q.next()) {
        regradeDai(errore, regradeFallimento(dispo, progressivo, u"la pezza non esiste più"_s));
        return std::nullopt;
    }
    PezzaUfficio p;
    // The key form used in the query is kept in the result, so later steps that start from the
    // PezzaUfficio address the same row.
    p.dispo = codiceDellaChiave(dispo);
    p.progressivo = progressivo;
    // The numeric columns stay as database values, so the calculations can still see a null; the
    // two texts are turned into strings at once.
    p.numeroPezza = q.value(0);
    p.mtLordi = q.value(1);
    p.bonifico = q.value(2);
    p.nDifetti = q.value(3);
    p.rapporto = q.value(4);
    p.altezzaMisurata = NullInTesto(q.value(5));
    p.commento = NullInTesto(q.value(6));
    return p;
}

// Returns the work order's norm and thresholds with its failures inside the result. Test
// erroreLettura before trovata: a read that failed leaves trovata false as well, and would
// otherwise be told as a work order that does not exist. A norm that cannot be read leaves trovata
// true with erroreLettura set, while a missing norm leaves both without complaint and only `norma`
// empty.
DispoUfficio leggiDispoUfficio(const QString &dispo, const QString &connection)
{
    DispoUfficio d;
    const QString conn = connectionOrMain(connection);
    Query q(conn);
    // As stored or with the one blank an importer leaves after the code; of
    // a work order kept under both spellings, two work orders, the one the
    // piece's own code names, with its own norm and thresholds.
    Params p = codiceComeSalvato(dispo);
    p << DbValue(codiceDellaChiave(dispo));
    if (!q.exec(u"SELECT KQ01_NORMA, KQ01_NUM5, KQ01_NUM6 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                p)) {
        d.erroreLettura = u"lettura della disposizione non riuscita ("_s + q.lastError() + u")"_s;
        return d;
    }
    if (!q.next())
        return d;
    d.trovata = true;
    d.codiceNorma = NullInTesto(q.value(0));
    d.num5 = NullInValuta(q.value(1));
    d.num6 = NullInValuta(q.value(2));
    bool illeggibile = false;
    d.norma = caricaCriteriNorma(d.codiceNorma, conn, &illeggibile);
    if (illeggibile)
        d.erroreLettura = u"lettura della norma non riuscita"_s;
    return d;
}

// ------------------------------------------------ counts by size

std::optional<ContaDifettiUfficio> contaDifettiUfficio(const QString &dispo, Amount progressivo,
                                                       const QString &connection)
{
    // Counts the defects in state A, in either case, with one row per size letter. Rows P 3 and +
    // 1 give p = 3 and s = 1; a size that is absent keeps its initial value, and a letter not
    // listed below, or a missing size, goes into none of the five counts.
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT UPPER(KQ03_DIMENSIONE), COUNT(*) FROM KQ03_DIFETTI "
                "WHERE "_s
                    + condizioneDifettiDellaPezza() + u" AND UPPER(KQ03_STATO) = 'A' GROUP BY UPPER(KQ03_DIMENSIONE)"_s,
                parametriDifettiDellaPezza(dispo, progressivo)))
        return std::nullopt;
    ContaDifettiUfficio c;
    while (q.next()) {
        const QString lettera = NullInTesto(q.value(0));
        const Amount n = NullInValuta(q.value(1));
        if (lettera == u"P"_s)
            c.p = n;
        else if (lettera == u"M"_s)
            c.m = n;
        else if (lettera == u"G"_s)
            c.g = n;
        else if (lettera == u"+"_s)
            c.s = n;
        else if (lettera == u"K"_s)
            c.k = n;
    }
    return c;
}

namespace {

// The placeholders here and the values of regradeParametriConta must keep the same order: P, M, G,
// S, K, total. The statements that include this text put their own columns before it, and so add
// these parameters after their own.
const QString kRegradeAggiornaConta = u"KQ02_NUMDIFP = ?, KQ02_NUMDIFM = ?, KQ02_NUMDIFG = ?, KQ02_NUMDIFS = ?, "
                               "KQ02_NUMDIFK = ?, KQ02_N_DIFETTI = ?"_s;

Params regradeParametriConta(const ContaDifettiUfficio &c)
{
    return {c.p, c.m, c.g, c.s, c.k, c.totale()};
}

// One UPDATE of the piece inside `t` that must change exactly its row.
bool regradeAggiornaPezza(Transaction &t, const QString &dispo, Amount progressivo, const QString &assegnazioni,
                   Params parametri, const QString &passo, QString *errore)
{
    // The key goes last because the WHERE placeholders follow those of the SET list.
    // `assegnazioni` must therefore hold exactly as many placeholders as `parametri` brings in.
    parametri << codiceDellaChiave(dispo) << progressivo;
    // The UPDATE goes through select because that hands back the Query, whose count of changed
    // rows is needed below.
    std::optional<Query> q = t.select(u"UPDATE KQ02_PEZZE SET "_s + assegnazioni
                                          + u" WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                      parametri);
    if (!q || !t.ok()) {
        regradeDai(errore, regradeFallimento(dispo, progressivo, passo + u" non riuscita ("_s + t.lastError() + u")"_s));
        return false;
    }
    // An UPDATE that finds no row is no database error, so the count is what reveals a missing
    // piece. The transaction is marked as failed as well, and rolling it back is left to the
    // caller.
    if (q->rowsAffected() != 1) {
        t.fail(u"pezza assente"_s);
        regradeDai(errore, regradeFallimento(dispo, progressivo, passo + u": la pezza non esiste più"_s));
        return false;
    }
    return true;
}

bool regradeConcludi(Transaction &t, const QString &dispo, Amount progressivo, QString *errore)
{
    if (!t.commit()) {
        // The error text is taken before the rollback, which is itself a further operation on the
        // transaction.
        const QString e = t.lastError();
        t.rollback();
        regradeDai(errore, regradeFallimento(dispo, progressivo, u"salvataggio non riuscito ("_s + e + u")"_s));
        return false;
    }
    return true;
}

// The command's transaction begins on the piece as loaded, found again and
// locked: what it reads next is what it writes over. False with the reason
// (a piece another workstation moved, renumbered or deleted since), the
// transaction rolled back.
bool regradeApri(Transaction &t, const ChiavePezza &k, QString *errore, bool potere = true)
{
    QString motivo;
    // The piece is found again by its whole key, global number included, before anything is
    // calculated. `potere` tells whether the workstation may change a piece already invoiced and
    // delivered; the two single-piece recalculations and the callers that leave it out pass true.
    if (const std::optional<SituazionePezza> s = rileggiPezza(t, k, &motivo)) {
        // As stored now: a delivery note issued since the list was read
        // counts too.
        if (!evasaEFatturata(*s, potere))
            return true;
        t.rollback();
        regradeDai(errore, regradeFallimento(k.dispo, k.progressivo,
                                             u"fatturata ed evasa con una bolla, la postazione non ha il diritto "
                                             u"di cambiarla"_s));
        return false;
    }
    // If the transaction is still sound, the piece was refused and `motivo` is already a full
    // sentence, needing only its capital. Otherwise the read itself failed, and the database's
    // words are wrapped with the piece's name.
    if (t.ok()) {
        motivo[0] = motivo[0].toUpper();
        regradeDai(errore, motivo);
    } else {
        regradeDai(errore, regradeFallimento(k.dispo, k.progressivo, u"lettura della pezza non riuscita ("_s + motivo + u")"_s));
    }
    t.rollback();
    return false;
}

} // namespace

// Recounts the defects and stores the six figures. The count runs on the transaction's connection
// after regradeApri has locked the piece, so the figures written belong to the piece just checked.
bool ContaDifetti(const ChiavePezza &pezza, const QString &connection, QString *errore)
{
    const QString &dispo = pezza.dispo;
    const Amount progressivo = pezza.progressivo;
    Transaction t(connectionOrMain(connection));
    if (!regradeApri(t, pezza, errore))
        return false;
    const auto conta = contaDifettiUfficio(dispo, progressivo, connection);
    if (!conta) {
        t.rollback();
        regradeDai(errore, regradeFallimento(dispo, progressivo, u"conteggio dei difetti non riuscito"_s));
        return false;
    }
    if (!regradeAggiornaPezza(t, dispo, progressivo, kRegradeAggiornaConta, regradeParametriConta(*conta),
                       u"scrittura del conteggio dei difetti"_s, errore)) {
        t.rollback();
        return false;
    }
    return regradeConcludi(t, dispo, progressivo, errore);
}

// ------------------------------------------------ window points

std::optional<int> puntiVisitaUfficio(PuntiUfficio tipo, const PezzaUfficio &pezza, const QString &codiceNorma,
                                      const QString &connection, QString *errore)
{
    // An unnumbered piece keeps 0, as the defects of every unnumbered piece
    // do: scored by it, the piece would take all of theirs.
    const std::optional<Amount> numero = valoreScelta(pezza.numeroPezza);
    // The defects are fetched by the piece's global number, not by work order and progressive,
    // hence the refusal of a piece without a number of its own.
    if (!numero || !haNumeroGlobale(pezza.numeroPezza)) {
        regradeDai(errore, u"numero della pezza mancante"_s);
        return std::nullopt;
    }
    const auto difetti = caricaDifettiPunti(*numero, connection);
    if (!difetti) {
        regradeDai(errore, u"lettura dei difetti della pezza non riuscita"_s);
        return std::nullopt;
    }
    // The KRO score is a total over all defects and does not use the piece's length. It applies
    // when asked for directly, or when the norm's code is KRO and the Visita points are asked for;
    // VisitaG4 goes to the window scales even under that norm.
    if (tipo == PuntiUfficio::KRO || (tipo == PuntiUfficio::Visita && codiceNorma == u"KRO"_s))
        return punteggioTotale(*difetti, ScalaFinestre::visita());
    const ScalaFinestre scala =
        tipo == PuntiUfficio::Visita ? ScalaFinestre::visitaUfficio() : ScalaFinestre::visitaG4Ufficio();
    // The other scales score by windows along the piece, which is why the gross metres go in here.
    return punteggioFinestre(*difetti, NullInValuta(pezza.mtLordi), scala);
}

// ------------------------------------------------ allowance

Amount bonificoDifettoUfficio(const QString &riga, const CriteriNorma &norma, const DbValue &rapporto)
{
    // Works out the allowance of one defect row, with the panel measure taken from the piece's
    // stored ratio and handed over as regional text, just as calcolaBonificoPezza does for the
    // whole piece. Keep the two alike, or a row shown alone would differ from its share in the
    // total.
    MisurePannello misure;
    misure.pannello = regional::numberText(NullInValuta(rapporto));
    return bonificoRiga(riga, norma, misure, ProfiloBonificoRiga::ufficio());
}

// Calculates everything the allowance command stores, without writing: the allowance of each
// defect, the defect metres, the points where the criterion asks for them, the allowance of the
// piece, its percentage and the commercial metres. When it returns a value, percBon and mtComme
// are set, and regradeBonificoPezza dereferences them on that ground.
std::optional<BonificoPezzaUfficio> calcolaBonificoPezza(const PezzaUfficio &pezza, const DispoUfficio &dispo,
                                                         const DifettiUfficio &difetti, const QString &connection,
                                                         QString *errore)
{
    auto rifiuta = [&](const QString &passo) {
        regradeDai(errore, regradeFallimento(pezza.dispo, pezza.progressivo, passo));
        return std::nullopt;
    };
    // The order of the three tests matters: a failed read also leaves the work order not found or
    // the norm empty, and its own reason must win over those.
    if (!dispo.erroreLettura.isEmpty())
        return rifiuta(dispo.erroreLettura);
    if (!dispo.trovata)
        return rifiuta(u"la disposizione non esiste"_s);
    if (!dispo.norma)
        return rifiuta(kRegradeNormaMancante);
    const CriteriNorma &norma = *dispo.norma;
    const Amount lordi = NullInValuta(pezza.mtLordi);
    // The percentage divides by the gross metres: a piece without them is
    // refused rather than stored with an allowance and no percentage.
    if (lordi <= Amount())
        return rifiuta(u"metri lordi mancanti o pari a 0"_s);

    MisurePannello misure;
    misure.pannello = regional::numberText(NullInValuta(pezza.rapporto));
    PezzaBonifico valori;
    valori.mtLordi = lordi;
    valori.nDifetti = NullInValuta(pezza.nDifetti);
    BonificoPezzaUfficio b;
    // Besides the total, the call fills bonificoDifetti with one allowance per row, in the order
    // of difetti.righe. The ids copied below stand in that same order, which is how each allowance
    // later reaches its defect.
    Amount totale = totaleBonifico(difetti.righe, norma, misure, valori, true, nullptr,
                                   ProfiloBonificoRiga::ufficio(), &b.bonificoDifetti);
    b.id = difetti.id;
    // The code as stored: the row's head joins the size letter to it, and
    // a defect stored without a size would lose its code's last letter.
    for (qsizetype i = 0; i < difetti.righe.size(); ++i) {
        const RigaDifetto r = RigaDifetto::leggi(difetti.righe.at(i));
        b.difCont += regradeMetriDifetto(difetti.codici.value(i), r.daMetri, r.aMetri);
    }

    const QString &criterio = norma.critBon;
    std::optional<PuntiUfficio> punti;
    if (criterio == u"5"_s || criterio == u"6"_s)
        punti = PuntiUfficio::Visita;
    else if (criterio == u"2"_s || criterio == u"3"_s)
        punti = PuntiUfficio::VisitaG4;
    // Criteria 2, 3, 5 and 6 call for points; under the others `lavor` stays empty and the stored
    // value is left untouched. Points that cannot be calculated refuse the whole piece.
    if (punti) {
        QString e;
        const auto p = puntiVisitaUfficio(*punti, pezza, dispo.codiceNorma, connection, &e);
        if (!p)
            return rifiuta(e);
        b.lavor = QString::number(*p);
    }

    b.bonifico = bonificoEntroMetri(totale, lordi);
    // The gross metres are above 0 from here on, so the ratio has a value. It is taken from the
    // allowance as limited by the line above, not from the raw total: 2 metres out of 80 store 2.5
    // percent.
    const Amount pc = *regradeRapportoCento(b.bonifico, lordi);
    b.percBon = pc;
    // The piece fields' own rule, with the work order's thresholds over the norm's.
    b.mtComme = metriCommerciali(pc, lordi, soglieCommerciali(dispo.num5, dispo.num6, norma.num2, norma.num3));
    return b;
}

namespace {

// The step behind both the single and the bulk allowance commands. It writes the defects first and
// the piece last, in one transaction, so a failure at either leaves neither changed.
bool regradeBonificoPezza(const ChiavePezza &chiave, const QString &connection, QString *errore, bool potere)
{
    const QString &dispo = chiave.dispo;
    const Amount progressivo = chiave.progressivo;
    Transaction t(connectionOrMain(connection));
    if (!regradeApri(t, chiave, errore, potere))
        return false;
    const auto pezza = leggiPezzaUfficio(dispo, progressivo, connection, errore);
    if (!pezza)
        return false;
    const DispoUfficio d = leggiDispoUfficio(dispo, connection);
    const auto difetti = caricaDifettiUfficio(dispo, progressivo, {}, connection, errore);
    if (!difetti)
        return false;
    const auto b = calcolaBonificoPezza(*pezza, d, *difetti, connection, errore);
    if (!b)
        return false;

    for (qsizetype i = 0; i < b->id.size(); ++i) {
        std::optional<Query> q = t.select(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = ? WHERE KQ03_ID = ?"_s,
                                          {b->bonificoDifetti.value(i), DbValue(int64_t(b->id.at(i).toLongLong()))});
        // A defect deleted between the read and this write changes no row. That stops the piece as
        // a database error does, since its total would still contain that defect; t.ok() tells
        // which of the two reasons to report.
        if (!q || !t.ok() || q->rowsAffected() != 1) {
            const QString e = t.ok() ? u"il difetto %1 non esiste più"_s.arg(b->id.at(i)) : t.lastError();
            t.rollback();
            regradeDai(errore, regradeFallimento(dispo, progressivo, u"scrittura del bonifico del difetto non riuscita ("_s + e + u")"_s));
            return false;
        }
    }
    // Columns and parameters are built side by side, and the optional pair goes at the end of
    // both, so the placeholders stay matched with or without the points.
    QString assegnazioni = u"KQ02_BONIFICO = ?, KQ02_DIFCONT = ?, KQ02_PERCBON = ?, KQ02_MTCOMME = ?"_s;
    Params p{b->bonifico, b->difCont, *b->percBon, *b->mtComme};
    if (b->lavor) {
        assegnazioni += u", KQ02_LAVOR = ?"_s;
        p << *b->lavor;
    }
    if (!regradeAggiornaPezza(t, dispo, progressivo, assegnazioni, p, u"scrittura del bonifico della pezza"_s, errore)) {
        t.rollback();
        return false;
    }
    return regradeConcludi(t, dispo, progressivo, errore);
}

} // namespace

bool RicalcolaBonificoPezza(const ChiavePezza &chiave, const QString &connection, QString *errore)
{
    return regradeBonificoPezza(chiave, connection, errore, true);
}

// Adds up the allowances already stored for the listed defects instead of calculating them from
// the norm, then stores the sum with the defect metres and a fresh count. The percentage, the
// commercial metres and the defects' own allowances are not written here; RicalcolaBonificoPezza
// does that. An id listed twice is added twice.
bool AggiornaBonificoPezza(const ChiavePezza &chiave, const QStringList &id, const QString &connection,
                           QString *errore)
{
    const QString &dispo = chiave.dispo;
    const Amount progressivo = chiave.progressivo;
    Transaction t(connectionOrMain(connection));
    if (!regradeApri(t, chiave, errore))
        return false;
    const auto pezza = leggiPezzaUfficio(dispo, progressivo, connection, errore);
    if (!pezza)
        return false;
    const DispoUfficio d = leggiDispoUfficio(dispo, connection);
    if (!d.norma) {
        // Picks the most precise reason: a failed read first, then a work order that exists
        // without a usable norm, and last a work order that was not found.
        regradeDai(errore, regradeFallimento(dispo, progressivo,
                                             !d.erroreLettura.isEmpty() ? d.erroreLettura
                                             : d.trovata                ? kRegradeNormaMancante
                                                                        : u"la disposizione non esiste"_s));
        return false;
    }

    // The stored defects of the piece by id: what the list's ids point to.
    struct Stored {
        std::optional<QString> stato; // nullopt: no state stored
        QString codice;
        DbValue bonifico;
        std::optional<Amount> da, a;
    };
    // All the defects of the piece, whatever their state, so an id that is not in here does not
    // belong to the piece as stored now.
    QHash<QString, Stored> archivio;
    {
        Query q(connectionOrMain(connection));
        if (!q.exec(u"SELECT KQ03_ID, KQ03_STATO, KQ03_BONIFICO, KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI "
                    "FROM KQ03_DIFETTI WHERE "_s
                        + condizioneDifettiDellaPezza(),
                    parametriDifettiDellaPezza(dispo, progressivo))) {
            regradeDai(errore, regradeFallimento(dispo, progressivo, u"lettura dei difetti non riuscita"_s));
            return false;
        }
        auto metri = [&q](int i) -> std::optional<Amount> {
            return q.value(i).isNull() ? std::nullopt : std::optional<Amount>(NullInValuta(q.value(i)));
        };
        while (q.next())
            archivio.insert(NullInTesto(q.value(0)),
                            {q.value(1).isNull() ? std::nullopt : std::optional(NullInTesto(q.value(1))),
                             NullInTesto(q.value(3)),
                             q.value(2), metri(4), metri(5)});
        // A failure met at a row ends the walk as the last row does: the
        // defects before it are not the piece's, and one missing from them
        // is not gone.
        if (letturaInterrotta(q)) {
            regradeDai(errore, regradeFallimento(dispo, progressivo,
                                                 u"lettura dei difetti non riuscita ("_s + q.lastError() + u")"_s));
            return false;
        }
    }
    BonificoPezzaUfficio b;
    // One unknown id refuses the whole update, because a sum without that defect would not be the
    // one of the list the user sees.
    for (const QString &chiave : id) {
        auto it = archivio.constFind(chiave.trimmed());
        if (it == archivio.constEnd()) {
            regradeDai(errore, regradeFallimento(dispo, progressivo, u"il difetto %1 non esiste più: ricaricare la pezza"_s.arg(chiave)));
            return false;
        }
        // A defect without a state, like a hidden one, adds no allowance;
        // an empty state is a state, and not the hidden one. Hidden as the
        // list shows it and every query of the column takes it: "n" too.
        if (it->stato && it->stato->compare(u"N"_s, Qt::CaseInsensitive) != 0)
            b.bonifico += NullInValuta(it->bonifico);
        // The metres are added outside the test above, so a hidden defect still counts here. With
        // stored allowances 1.5 in state A and 2 in state N, the allowance is 1.5 while the metres
        // of both go into difCont.
        b.difCont += regradeMetriDifetto(it->codice, it->da, it->a);
    }
    const QString &criterio = d.norma->critBon;
    std::optional<PuntiUfficio> punti;
    if (criterio == u"5"_s || criterio == u"6"_s)
        punti = PuntiUfficio::Visita;
    else if (criterio == u"3"_s)
        punti = PuntiUfficio::VisitaG4;
    if (punti) {
        QString e;
        const auto p = puntiVisitaUfficio(*punti, *pezza, d.codiceNorma, connection, &e);
        if (!p) {
            regradeDai(errore, regradeFallimento(dispo, progressivo, e));
            return false;
        }
        b.lavor = QString::number(*p);
    }
    // The counts cover the active defects of the whole piece, not just the ids received.
    b.conta = contaDifettiUfficio(dispo, progressivo, connection);
    if (!b.conta) {
        regradeDai(errore, regradeFallimento(dispo, progressivo, u"conteggio dei difetti non riuscito"_s));
        return false;
    }

    // The two columns of this command come before the shared count columns, and the parameters
    // below are added in the same order.
    QString assegnazioni = u"KQ02_BONIFICO = ?, KQ02_DIFCONT = ?, "_s + kRegradeAggiornaConta;
    Params p{b.bonifico, b.difCont};
    p << regradeParametriConta(*b.conta);
    if (b.lavor) {
        assegnazioni += u", KQ02_LAVOR = ?"_s;
        p << *b.lavor;
    }
    if (!regradeAggiornaPezza(t, dispo, progressivo, assegnazioni, p, u"scrittura del bonifico della pezza"_s, errore)) {
        t.rollback();
        return false;
    }
    return regradeConcludi(t, dispo, progressivo, errore);
}

// ------------------------------------------------ grade

EsitoSceltaUfficio calcolaSceltaUfficio(const PezzaUfficio &pezza, const QString &connection)
{
    EsitoSceltaUfficio s;
    const auto conta = contaDifettiUfficio(pezza.dispo, pezza.progressivo, connection);
    // Turns the result into a failed one: the grade goes back to 0 and the reason is wrapped in
    // the common sentence.
    auto errore = [&s](const QString &descrizione) {
        s.scelta = 0;
        s.errore = u"Si è verificato un errore durante il calcolo della scelta. ("_s + descrizione + u")"_s;
        return s;
    };
    if (!conta)
        return errore(u"conteggio dei difetti non riuscito"_s);
    s.conta = *conta;
    // A scrap progressive gets grade 9 at once, before the work order is read, so it is graded
    // even when the work order or its norm is missing.
    if (progressivoDiScarto(pezza.progressivo)) {
        s.scelta = 9;
        return s;
    }
    const DispoUfficio d = leggiDispoUfficio(pezza.dispo, connection);
    if (!d.erroreLettura.isEmpty())
        return errore(d.erroreLettura);
    if (!d.trovata)
        return errore(u"disposizione %1 inesistente"_s.arg(pezza.dispo));
    if (!d.norma) {
        // Set without the helper above, because this text already opens with its own "Si è
        // verificato un errore".
        s.errore = kRegradeNormaMancante;
        return s;
    }
    ValoriScelta v;
    v.mtLordi = valoreScelta(pezza.mtLordi);
    // The grade rests on the allowance stored on the piece, not on a newly calculated one. When
    // both have to be renewed, recalculate the allowance first.
    v.bonifico = valoreScelta(pezza.bonifico);
    v.numDifP = conta->p;
    v.numDifM = conta->m;
    v.numDifG = conta->g;
    v.numDifS = conta->s;
    v.numDifK = conta->k;
    // The measured height is text as typed, read by the regional rules; text that is not a number
    // counts as 0.
    v.altezzaMisurata = regional::readTypedAmount(pezza.altezzaMisurata).value_or(Amount());
    v.commento = pezza.commento;
    // Handed over as a callback, so the points are calculated if the grading asks for them, and
    // the reason of a failure comes back through `e`. A scale other than Visita is scored as
    // VisitaG4.
    FontePunti fonte = [&](ScalaPunti scala, QString *e) -> std::optional<Amount> {
        const auto p = puntiVisitaUfficio(scala == ScalaPunti::Visita ? PuntiUfficio::Visita : PuntiUfficio::VisitaG4,
                                          pezza, d.codiceNorma, connection, e);
        if (!p)
            return std::nullopt;
        return Amount(*p);
    };
    const RisultatoScelta r = calcolaSceltaDaNorma(tz::SceltaUfficio, v, *d.norma, fonte);
    if (!r.riuscito())
        return errore(r.errore);
    s.scelta = r.scelta;
    return s;
}

namespace {

// The step behind both the single and the bulk grade commands. Grade and counts go into one
// UPDATE, so the stored counts are those the grade was worked out from.
bool regradeSceltaPezza(const ChiavePezza &chiave, const QString &connection, QString *errore, bool potere)
{
    const QString &dispo = chiave.dispo;
    const Amount progressivo = chiave.progressivo;
    Transaction t(connectionOrMain(connection));
    if (!regradeApri(t, chiave, errore, potere))
        return false;
    const auto pezza = leggiPezzaUfficio(dispo, progressivo, connection, errore);
    if (!pezza)
        return false;
    const EsitoSceltaUfficio s = calcolaSceltaUfficio(*pezza, connection);
    if (!s.riuscita()) {
        regradeDai(errore, regradeFallimento(dispo, progressivo, s.errore));
        return false;
    }
    Params p{Amount(s.scelta)};
    p << regradeParametriConta(s.conta);
    if (!regradeAggiornaPezza(t, dispo, progressivo, u"KQ02_SCELTA = ?, "_s + kRegradeAggiornaConta, p,
                       u"scrittura della scelta"_s, errore)) {
        t.rollback();
        return false;
    }
    return regradeConcludi(t, dispo, progressivo, errore);
}

} // namespace

bool ricalcolaSceltaPezza(const ChiavePezza &chiave, const QString &connection, QString *errore)
{
    return regradeSceltaPezza(chiave, connection, errore, true);
}

// ------------------------------------------------ bulk recomputation

QString EsitoRicalcolo::riepilogo() const
{
    // The text names the pieces left out and gives their number, not the number of those done. The
    // reasons are joined on after arg has run, so a percent sign in one of them is not taken for a
    // placeholder.
    QString testo = u"Ricalcolo completato"_s;
    if (!fallite.isEmpty())
        testo += u"\n\nPezze non ricalcolate, lasciate come erano (%1):\n"_s.arg(fallite.size()) + fallite.join(u'\n');
    return testo;
}

namespace {

using PassoRicalcolo = bool (*)(const ChiavePezza &, const QString &, QString *, bool potere);

// Runs `passo` on each listed progressive and collects the outcomes. A failure adds its reason and
// the run goes on, because every step commits or gives up on its own. `numeri` goes with
// `progressivi` by index and may be shorter: a missing number counts as 0 and turns off the
// comparison with the stored one.
EsitoRicalcolo regradeRicalcola(const QString &dispo, const QList<Amount> &progressivi, const QList<Amount> &numeri,
                                const QString &connection, PassoRicalcolo passo, bool potere)
{
    EsitoRicalcolo esito;
    const QString chiaveDispo = codiceDispoSalvato(dispo, connection);
    for (qsizetype i = 0; i < progressivi.size(); ++i) {
        const Amount prog = progressivi.at(i);
        // The global number the listed piece had: another piece put at its
        // place since is refused by the step, and left as it is.
        const Amount numero = i < numeri.size() ? numeri.at(i) : Amount();
        // The pieces at the place, each under the spelling its row keeps of
        // the work order's code (the list lists both): the step finds each
        // again by that key. Of a work order kept under both spellings, two
        // work orders, only those of its own.
        QStringList codici;
        {
            Query q(connectionOrMain(connection));
            const auto illeggibile = [&] {
                esito.fallite << regradeFallimento(dispo, prog,
                                                   u"lettura della pezza non riuscita ("_s + q.lastError() + u")"_s);
            };
            if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE "_s
                            + condizionePezzeDellaDispo() + u" AND KQ02_COD_PROG = ? ORDER BY KQ02_COD_NUMERO_KQ01"_s,
                        parametriPezzeDellaDispo(chiaveDispo) << DbValue(prog))) {
                illeggibile();
                continue;
            }
            // With a listed number above 0, only rows still carrying it are taken. If 5012 was
            // listed and 5040 stands there now, no code is collected, and the step is run with
            // 5012 so that it gives the refusal.
            while (q.next())
                if (numero <= Amount() || NullInValuta(q.value(1)) == numero)
                    codici << testoComeSalvato(q.value(0));
            // A failure met at a piece ends the walk as the last piece does:
            // a piece after it would be left out of the run unnamed.
            if (letturaInterrotta(q)) {
                illeggibile();
                continue;
            }
        }
        // None there (or not the one listed): the step says so.
        if (codici.isEmpty())
            codici << dispo;
        for (const QString &codice : codici) {
            QString e;
            // Successes are counted per stored row, so a progressive found under both spellings
            // counts as two.
            if (passo({codice, prog, numero}, connection, &e, potere))
                ++esito.ricalcolate;
            else
                esito.fallite << e;
        }
    }
    return esito;
}

std::optional<EsitoRicalcolo> regradeComando(const QString &domanda, const QString &dispo,
                                               const QList<Amount> &progressivi, const QList<Amount> &numeri,
                                               const QString &connection, PassoRicalcolo passo, bool potere)
{
    // A plain Yes / No box, no icon.
    if (msgBox(domanda, Buttons::YesNo) != Answer::Yes || progressivi.isEmpty())
        return std::nullopt;
    // Reached only after a Yes with at least one piece listed. No value returned means that
    // nothing was run, which differs from a run where every piece failed.
    const EsitoRicalcolo esito = regradeRicalcola(dispo, progressivi, numeri, connection, passo, potere);
    msgBox(esito.riepilogo(), Buttons::Ok, esito.fallite.isEmpty() ? Icon::None : Icon::Warning);
    return esito;
}

} // namespace

EsitoRicalcolo ricalcolaScelte(const QString &dispo, const QList<Amount> &progressivi, const QString &connection,
                               const QList<Amount> &numeri, bool potere)
{
    // Runs without question or message, leaving the outcome to the caller; cmdRicScelta is the
    // same run with both.
    return regradeRicalcola(dispo, progressivi, numeri, connection, &regradeSceltaPezza, potere);
}

EsitoRicalcolo ricalcolaBonifici(const QString &dispo, const QList<Amount> &progressivi, const QString &connection,
                                 const QList<Amount> &numeri, bool potere)
{
    return regradeRicalcola(dispo, progressivi, numeri, connection, &regradeBonificoPezza, potere);
}

std::optional<EsitoRicalcolo> cmdRicScelta(const QString &dispo, const QList<Amount> &progressivi,
                                           const QString &connection, const QList<Amount> &numeri, bool potere)
{
    return regradeComando(u"Sei sicuro di voler ricalcolare tutte le scelte della dispo aperta?"_s, dispo,
                          progressivi, numeri, connection, &regradeSceltaPezza, potere);
}

std::optional<EsitoRicalcolo> cmdRicBon(const QString &dispo, const QList<Amount> &progressivi,
                                        const QString &connection, const QList<Amount> &numeri, bool potere)
{
    return regradeComando(u"Sei sicuro di voler ricalcolare tutti i bonifici della dispo aperta?"_s, dispo,
                          progressivi, numeri, connection, &regradeBonificoPezza, potere);
}

} // namespace tz::pieces
