// XLDWK: the Pendraso workbook. The workbook the user picks is its own
// template: the block of rows 1 to 1000, columns 1 to 21 of its first sheet
// is emptied and written again, one row per work order that is no longer
// open; formats, other sheets and everything outside the block stay.
#include "esportazioni.h"

#include "esportcomune.h"

#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"

#include <QFileInfo>
#include <array>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace dwk {

const QStringList kIntestazioni = {
    u"Data report"_s,         u"PD Fabbrica"_s,         u"Riga DWK"_s,
    u"Fornitore"_s,           u"Cliente"_s,             u"Articolo"_s,
    u"Disegno"_s,             u"Variante"_s,            u"PD Converter"_s,
    u"Mt Controllati"_s,      u"Mt Mancanti"_s,         u"Mt Scelta 1"_s,
    u"Mt Scelta 2"_s,         u"Mt Scarto"_s,           u"Mt 2 Tessitura"_s,
    u"Mt 2 Stamperia"_s,      u"Mt 2 Finissaggio"_s,    u"Mt Scarto Tessitura"_s,
    u"Mt Scarto Stamperia"_s, u"Mt Scarto Finissaggio"_s, u"Mt Scarto orig Arrotolatura "_s,
};

constexpr int kUltimaRigaBlocco = 1000;
constexpr int kColonne = 21;
constexpr int kMassimoDisposizioni = 32766; // rows 2 to 32767, as the sheet always held

// One row of the sheet: a value per column (1 to 21), invalid for empty.
using RigaDwk = QList<QVariant>;

QVariant comeCella(const DbValue &v)
{
    if (v.isNull())
        return {};
    if (v.isNumber()) {
        switch (v.type()) {
        case DbValue::Type::Integer: return double(v.integer());
        case DbValue::Type::Amount: return v.amount().toDouble();
        default: return v.real();
        }
    }
    const QString t = NullInTesto(v);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A quantity's cell: empty for a total no piece measured (Null).
QVariant metri(const DbValue &a)
{
    if (a.isNull())
        return {};
    return regional::numberText(NullInValuta(a));
}

struct Lettore {
    QString conn;
    QString errore;

    // The total of `colonna` over the rows of `daDove` (its FROM and
    // WHERE): 0 over no row, Null where rows stand but none holds a value
    // (metres no piece measured are none, not 0), else the values held.
    std::optional<DbValue> somma(const QString &colonna, const QString &daDove, const Params &p)
    {
        const auto v = RitornoChecked(
            u"SELECT CASE WHEN COUNT(*) = 0 THEN 0 ELSE SUM(%1) END AS Ritorno "_s.arg(colonna) + daDove, p, conn);
        if (!v) {
            errore = u"Lettura dei metri non riuscita."_s;
            return std::nullopt;
        }
        return v->isNull() ? DbValue() : DbValue(NullInValuta(*v));
    }
};

// The sum of two totals: none when either was measured by no piece.
DbValue piu(const DbValue &a, const DbValue &b)
{
    if (a.isNull() || b.isNull())
        return {};
    return DbValue(NullInValuta(a) + NullInValuta(b));
}

// The rows of the work order `dispo` (its code as listed) in `colonna`:
// either spelling of the code, as an importer or the station may have
// stored it, but not a row whose own spelling is another work order's. A
// work order kept under both spellings is two work orders, each with its
// pieces and defects, as an export joins a piece to its work order.
struct DellaDisposizione {
    QString sql;
    Params params;
};
DellaDisposizione dellaDisposizione(const QString &colonna, const QString &dispo)
{
    return {colonna + u" IN (?, ?) AND "_s
                + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"?"_s, colonna),
            codiceComeSalvato(dispo) + Params{DbValue(dispo)}};
}

// The nature ("T", "S", "F", or another text) of the piece's dominant
// defect group: the most serious, then the largest allowance; between
// groups equal on both, the nature first in the alphabet, so that both
// engines split the piece's metres alike. The piece is the one its
// work order and progressive name, the key it was read by: a piece without
// a global number has its defects all the same.
std::optional<QString> naturaDominante(const QString &dispo, const DbValue &progressivo, Lettore &l)
{
    Query q(l.conn);
    // A nature kept with a blank after it, or in another case, is the same
    // nature, as the old server grouped it; of a group spelt both ways the
    // text read is the first in code order on both engines ("T" before "t").
    const Dialect d = Database::dialect(l.conn);
    const QString sql =
        u"SELECT MIN("_s + d.exactSortKey(u"TRIM(KQ08_NATURA)"_s)
        + u") AS NATURA, COALESCE(KQ08_GRAVE, 0) AS GRAVE, SUM(COALESCE(KQ03_BONIFICO, 0)) AS BON "
          "FROM KQ03_DIFETTI JOIN KQ08_TABDIFETTI ON "_s
        // The defect's code in either spelling, as an importer may leave it;
        // of a code kept under both in its group, two codes, its own
        // spelling's row alone: joined to both, a defect would take the
        // other's nature and seriousness too.
        + inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s) + u" AND KQ08_GrpDif = KQ03_GRPDIF AND "_s
        + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GrpDif"_s)
        + u" WHERE "_s + dellaDisposizione(u"KQ03_COD_NUMERO_KQ02"_s, dispo).sql
        + u" AND KQ03_COD_PROG = ? AND KQ08_NATURA IS NOT NULL "
          "AND TRIM(KQ08_NATURA) <> '' "
          "GROUP BY UPPER(TRIM(KQ08_NATURA)), COALESCE(KQ08_GRAVE, 0) "
          "ORDER BY GRAVE DESC, BON DESC, NATURA"_s;
    if (!q.exec(sql, dellaDisposizione(u"KQ03_COD_NUMERO_KQ02"_s, dispo).params + Params{progressivo})) {
        l.errore = q.lastError();
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

// The metres of the pieces of one grade condition split by the dominant
// nature of each piece: T, S, F. A nature whose pieces hold no gross
// metres has none (Null); one without pieces 0.
std::optional<std::array<DbValue, 3>> perNatura(const QString &dispo, const QString &condizioneScelta, Lettore &l)
{
    std::array<Amount, 3> acc{};
    std::array<int, 3> pezzeNatura{}, misurate{};
    Query q(l.conn);
    const DellaDisposizione sue = dellaDisposizione(u"KQ02_COD_NUMERO_KQ01"_s, dispo);
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_MT_LORDI FROM KQ02_PEZZE WHERE "_s + sue.sql + u" AND "_s
                    + condizioneScelta + u" ORDER BY KQ02_COD_PROG"_s,
                sue.params)) {
        l.errore = q.lastError();
        return std::nullopt;
    }
    QList<std::pair<DbValue, DbValue>> pezze;
    while (q.next())
        pezze.append({q.value(0), q.value(1)});
    for (const auto &[progressivo, mt] : pezze) {
        const auto natura = naturaDominante(dispo, progressivo, l);
        if (!natura)
            return std::nullopt;
        const int i = *natura == u"T"_s ? 0 : *natura == u"S"_s ? 1 : *natura == u"F"_s ? 2 : -1;
        if (i < 0)
            continue;
        ++pezzeNatura[size_t(i)];
        if (!mt.isNull()) {
            ++misurate[size_t(i)];
            acc[size_t(i)] += NullInValuta(mt);
        }
    }
    std::array<DbValue, 3> totali;
    for (size_t i = 0; i < 3; ++i)
        totali[i] = pezzeNatura[i] > 0 && misurate[i] == 0 ? DbValue() : DbValue(acc[i]);
    return totali;
}

std::optional<RigaDwk> rigaDisposizione(const QString &dispo, Lettore &l)
{
    Query q(l.conn);
    if (!q.exec(u"SELECT KQ01_D_VISITATA, KQ01_DISPOCLI, KQ01_FORNITORE, KQ01_DESTINA, KQ01_ARTICOLO, KQ01_DISEGNO, "
                "KQ01_COLORE, KQ01_IMP_T6, KQ01_MT_CARICO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                {DbValue(dispo)})) {
        l.errore = q.lastError();
        return std::nullopt;
    }
    // Deleted by another workstation since the list was read: no row at
    // all (an empty one, which the caller leaves out), not a blank line
    // among the others.
    if (!q.next())
        return RigaDwk();
    RigaDwk r(kColonne);
    const DbValue visitata = q.value(0);
    if (!visitata.isNull())
        r[0] = regional::dateText(NullInData(visitata).date());
    const DbValue dispocli = q.value(1);
    if (!dispocli.isNull()) {
        // The reference as stored, less the blanks an importer leaves after
        // it: counted among the last eight, they would push its characters
        // out of the cell.
        QString t = testoComeSalvato(dispocli);
        while (t.endsWith(u' '))
            t.chop(1);
        if (!t.isEmpty())
            r[1] = t.right(8);
    }
    for (int c = 3; c <= 8; ++c)
        r[c] = comeCella(q.value(c - 1));
    const DbValue carico = q.value(8);

    // The pieces and defects by the work order's code as they may store
    // it: the work order kept with the blank an importer leaves after it,
    // its pieces written by the station with the code trimmed, or the
    // other way round.
    const DellaDisposizione sue = dellaDisposizione(u"KQ02_COD_NUMERO_KQ01"_s, dispo);
    const QString pezze = u"FROM KQ02_PEZZE WHERE "_s + sue.sql;
    const Params &p = sue.params;
    const QString lordi = u"KQ02_MT_LORDI"_s;
    const auto m = l.somma(lordi, pezze, p);
    const auto m1 = m ? l.somma(lordi, pezze + u" AND KQ02_SCELTA = 1"_s, p) : std::nullopt;
    const auto m2 = m1 ? l.somma(lordi, pezze + u" AND KQ02_SCELTA = 2"_s, p) : std::nullopt;
    const auto scarto = m2 ? l.somma(lordi, pezze + u" AND KQ02_SCELTA > 2"_s, p) : std::nullopt;
    if (!scarto)
        return std::nullopt;
    const auto seconda = perNatura(dispo, u"KQ02_SCELTA = 2"_s, l);
    if (!seconda)
        return std::nullopt;
    const auto terza = perNatura(dispo, u"KQ02_SCELTA > 2"_s, l);
    if (!terza)
        return std::nullopt;
    const DellaDisposizione difetti = dellaDisposizione(u"KQ03_COD_NUMERO_KQ02"_s, dispo);
    const auto arrotolatura =
        l.somma(u"KQ03_BONIFICO"_s, u"FROM KQ03_DIFETTI WHERE "_s + difetti.sql + u" AND KQ03_DIFETTO_KQ08 IN (?, ?)"_s,
                difetti.params + codiceComeSalvato(u"701"_s));
    if (!arrotolatura)
        return std::nullopt;

    r[9] = metri(*m);
    // Nothing is missing against metres no piece measured.
    if (!carico.isNull() && !m->isNull())
        r[10] = metri(DbValue(NullInValuta(carico) - NullInValuta(*m)));
    r[11] = metri(*m1);
    r[12] = metri(*m2);
    r[13] = metri(piu(*scarto, *arrotolatura));
    for (int i = 0; i < 3; ++i) {
        r[14 + i] = metri((*seconda)[size_t(i)]);
        r[17 + i] = metri((*terza)[size_t(i)]);
    }
    r[20] = metri(*arrotolatura);
    return r;
}

bool esporta(SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    const QString conn = mainConnection();
    const Dialect d = Database::dialect(conn);
    const QString titolo = u"Pendraso DWK WJ"_s;
    const QString errFiltri = esport::filtri(sel, imp, d, false, true);
    if (!errFiltri.isEmpty()) {
        msgBox(errFiltri, Buttons::Ok, Icon::Warning, titolo);
        return false;
    }
    // The open work orders never: one without a state neither.
    Frammento dove = Frammento(u" WHERE KQ01_STATO <> 'A' AND "_s) + esport::selezioneDispo(sel, d);
    // The selection is read before the dialog, so that an empty one asks
    // for no file, and read again once the file is chosen: a work order
    // another workstation reopens (or moves out of the filters) while the
    // dialog is open is not written, one it closes meanwhile is.
    QStringList codici;
    const auto leggiCodici = [&] {
        codici.clear();
        Query q(conn);
        if (!q.exec(u"SELECT DISTINCT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE"_s + dove.sql
                        + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                    dove.params)) {
            erroreDb(u"Lettura delle disposizioni da esportare non riuscita."_s, q.lastError());
            return false;
        }
        while (q.next())
            codici << testoComeSalvato(q.value(0));
        // A failure met at a work order ends the walk as the last one does:
        // the orders read until then are not the selection, and the block
        // would be rewritten without the others.
        if (letturaInterrotta(q)) {
            erroreDb(u"Lettura delle disposizioni da esportare non riuscita."_s, q.lastError());
            return false;
        }
        if (codici.isEmpty()) {
            // A plain notice, under the program's own title.
            msgBox(u"Non ci sono dati da esportare"_s);
            return false;
        }
        if (codici.size() > kMassimoDisposizioni) {
            msgBox(u"Le disposizioni da esportare sono %1: il foglio ne accoglie al massimo %2. Restringere la "
                   "selezione."_s.arg(codici.size())
                       .arg(kMassimoDisposizioni),
                   Buttons::Ok, Icon::Warning, titolo);
            return false;
        }
        return true;
    };
    if (!leggiCodici())
        return false;

    const QString scelto = PromptService::current().openFile(
        u"Apri"_s, propostaFile(u"esportazione.xlsx"_s),
        u"Excel (*.xlsx)|*.xlsx|Excel (*.xls)|*.xls|Tutti i file (*.*)|*.*"_s);
    // A cancelled dialog, or a name under which no file lies: nothing to do.
    if (scelto.isEmpty() || !QFileInfo(scelto).isFile())
        return false;
    if (!leggiCodici())
        return false;

    QString errore;
    std::unique_ptr<workbook::Workbook> wb;
    {
        Clessidra clessidra;
        wb = workbook::Workbook::open(scelto, &errore);
    }
    if (!wb) {
        msgBox(errore, Buttons::Ok, Icon::Critical, titolo);
        return false;
    }
    workbook::Sheet *foglio = wb->sheet(0);
    if (!foglio) {
        msgBox(wb->error(), Buttons::Ok, Icon::Critical, titolo);
        return false;
    }

    // Every row is read before the workbook changes: a failing read leaves
    // the file as it was.
    QList<RigaDwk> righe;
    {
        Clessidra clessidra;
        Lettore l{conn, {}};
        for (const QString &codice : std::as_const(codici)) {
            const auto r = rigaDisposizione(codice, l);
            if (!r) {
                errore = l.errore;
                break;
            }
            if (!r->isEmpty())
                righe.append(*r);
        }
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Lettura dei dati della disposizione non riuscita; il file non è stato modificato."_s, errore);
        return false;
    }

    foglio->clearRange(1, 1, kUltimaRigaBlocco, kColonne);
    for (int c = 0; c < kColonne; ++c)
        foglio->setText(1, c + 1, kIntestazioni.at(c));
    for (int i = 0; i < righe.size(); ++i)
        for (int c = 0; c < kColonne; ++c)
            foglio->setValue(i + 2, c + 1, righe.at(i).at(c));
    bool salvato;
    {
        Clessidra clessidra;
        salvato = wb->save(&errore);
    }
    if (!salvato) {
        msgBox(errore, Buttons::Ok, Icon::Critical, titolo);
        return false;
    }
    msgBox(u"Operazione completata"_s);
    return true;
}

} // namespace dwk

bool XLSWYKDWK_Click(SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    return dwk::esporta(sel, imp);
}

} // namespace tz::stampe
