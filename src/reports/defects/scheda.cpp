#include "scheda.h"
#include "campisezione.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "quality/datidispo.h"
#include "quality/norma.h"
#include "quality/puntidifetti.h"
#include "quality/rigadifetto.h"
#include "quality/scelta.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"

#include <QDir>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tz::reports {

namespace {

using rpt::Field;
using rpt::Section;

const QString kFormatoMetri = u"##,##0.00"_s;

QString schedaImporto(Amount v) { return rpt::formatValue(DbValue(v), kFormatoMetri); }

// "Yds." in place of the metre unit ("Mt." of the Italian captions).
QString schedaYarde(const QString &caption) { return didascaliaInYarde(caption); }

// A figure in yards; one never given (a blank field) stays blank, never 0.
QString schedaInYarde(const QString &metri)
{
    return metri.trimmed().isEmpty() ? metri : MetriInYarde(DbValue(metri));
}

// The customer's parameters are keyed by the customer's number: a work
// order whose code is empty or no number has none, on every engine
// (PostgreSQL would refuse the comparison and stop the sheet).
// The customer's parameters only for a code that names a customer, read as
// every customer look-up reads it: the row kept under code 0 is nobody's.
std::optional<DbValue> schedaChiaveCliente(const QString &codice)
{
    const int64_t n = codiceDelCliente(codice);
    if (n <= 0)
        return std::nullopt;
    return DbValue(Amount(static_cast<long long>(n)));
}

} // namespace

int ActDIFE1::lingua() const
{
    return int(NullInValuta(DbValue(text(u"lblLingua"_s).trimmed())).toInteger());
}

bool ActDIFE1::conFile() const { return !text(u"lblFileName"_s).trimmed().isEmpty(); }

QString ActDIFE1::tradotto(const QString &testo) const { return Traduci(int16_t(lingua()), testo); }

// A caption as the order header sets it afresh: in the report language,
// but for those every sheet keeps as drawn ("Tot." before the count, the
// commercial metres, the face-and-back allowance captions).
QString ActDIFE1::captionDiProgetto(const QString &nome) const
{
    const QString base = m_captionBase.value(nome);
    static const QStringList fisse{u"Field100"_s, u"Field106"_s, u"Field119"_s, u"Field120"_s};
    if (fisse.contains(nome, Qt::CaseInsensitive))
        return base;
    return tradotto(base);
}

// Every look-up of the sheet: a database failure stops the run (no
// output), rather than printing zeros that read as real figures.
DbValue ActDIFE1::scalare(const QString &sql, const Params &params)
{
    const std::optional<DbValue> v = RitornoChecked(sql, params, dataControl.connectionString);
    if (!v)
        throw std::runtime_error("lettura non riuscita: " + sql.toStdString());
    return *v;
}

std::optional<Amount> ActDIFE1::totalePezze(const QString &espressione, const QString &condizione,
                                            const Params &params)
{
    // No piece under the condition sums to 0; pieces without the figure
    // sum to nothing.
    const DbValue v = scalare(u"SELECT CASE WHEN COUNT(*) > 0 AND COUNT("_s + espressione
                                  + u") = 0 THEN NULL ELSE COALESCE(SUM("_s + espressione
                                  + u"), 0) END AS RITORNO FROM KQ02_Pezze WHERE "_s + condizionePezzeDellaDispo()
                                  + condizione,
                              params);
    if (v.isNull())
        return std::nullopt;
    return NullInValuta(v);
}

bool ActDIFE1::inYarde()
{
    if (!m_datiCliente) // always in metres
        return false;
    if (text(u"lblyds"_s) == u"Y"_s)
        return true;
    const QString cliente = text(u"lblcli"_s);
    auto it = m_yardeCliente.constFind(cliente);
    if (it == m_yardeCliente.constEnd()) {
        const std::optional<DbValue> chiave = schedaChiaveCliente(cliente);
        const DbValue v = chiave ? scalare(u"SELECT KQ12_Yard AS RITORNO FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                                           {*chiave})
                                 : DbValue();
        it = m_yardeCliente.insert(cliente, NullInTesto(v) == u"Y"_s);
    }
    return *it;
}

void ActDIFE1::inizioRun()
{
    m_file = FileDifetti();
    m_erroreFile.clear();
}

void ActDIFE1::attiva()
{
    // The workplace's settings read once for the whole run. A zerirad.ini
    // that cannot be read is no workplace without settings: nothing is
    // printed or written by a numbering or a layout it may not use.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("impossibile leggere " + QDir::toNativeSeparators(pathZeriradIni()).toStdString());
    const bool generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    m_generale = generale;
    get(u"KQ02_NUM_PEZZA"_s).visible = generale;
    // The loom and commercial sheets keep the work order and "-" before either number.
    const bool conDispo = m_profilo == ProfiloScheda::Telaio || m_profilo == ProfiloScheda::Commerciale;
    for (const char *n : {"KQ02_COD_PROG", "DipoNum", "Field70"})
        get(QString::fromLatin1(n)).visible = !generale || (conDispo && qstrcmp(n, "KQ02_COD_PROG") != 0);
    m_qvd = m_datiCliente && zerirad.value(u"Zerirad"_s, u"Qvd"_s) == u"O"_s;
    m_colonnaBonifico = get(u"Field56"_s).visible;
    if (m_profilo == ProfiloScheda::Commerciale && opzioni.puntiMtl) {
        // "Punti MTL": points in place of the total, no allowance column.
        get(u"Field56"_s).visible = false;
        get(u"txtBOn"_s).visible = false;
    }
    m_flagCompPezza = m_flagCompDispo = false;
    m_contaCompPezza.fill(0);
    m_contaCompDispo.fill(0);
    m_yardeCliente.clear();
}

Amount ActDIFE1::filtroScelta() const { return NullInValuta(DbValue(opzioni.filtroScelta.trimmed())); }

void ActDIFE1::testataDisposizione()
{
    const bool idPezza = m_profilo == ProfiloScheda::IdPezza;
    if (idPezza && !m_generale) {
        const std::optional<DbValue> chiave = schedaChiaveCliente(text(u"TCliente"_s));
        get(u"RD5"_s).visible =
            chiave
            && NullInTesto(scalare(u"SELECT KQ12_FLARTCLI AS RITORNO FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                                   {*chiave}))
                   == u"A"_s;
    }
    if (m_qvd)
        setText(u"lblqvd"_s, u"QVD"_s);
    // Captions from their design text every time: a yard caption of the
    // previous work order never carries over.
    for (auto it = m_captionBase.constBegin(); it != m_captionBase.constEnd(); ++it)
        setText(it.key(), captionDiProgetto(it.key()));
    const bool comm = m_profilo == ProfiloScheda::Commerciale;
    if (lingua() > 0 && !comm)
        for (const char *n : {"MTCOMM", "Field108", "Field106", "Field107"})
            get(QString::fromLatin1(n)).visible = false;

    const QString dispo = NullInTesto(value(u"KQ01_COD_NUMERO_KQ02"_s)).trimmed();
    // Its pieces under either spelling of the code as the row stores it; of
    // an order kept under both spellings, its own.
    const QString codiceDispo = testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s));
    const Params p = parametriPezzeDellaDispo(codiceDispo);
    const bool perScelta = idPezza && filtroScelta() > Amount(0);
    if (idPezza) {
        if (perScelta) {
            get(u"MTCOMM"_s).visible = true;
            get(u"Field108"_s).visible = true;
        }
        // The norm's criterion of this order's own row: the piece header's
        // field still holds the previous order's when the header is formatted.
        const QString criterio = NullInTesto(value(u"KQ11_CRITBON"_s)).trimmed();
        const bool dettaglioPunti = criterio == u"2"_s || criterio == u"6"_s;
        // Points that cannot be read stop the print, as every read of the
        // sheet does: an empty field would pass for an order without pieces.
        QString punti;
        if (dettaglioPunti) {
            bool letti = true;
            punti = PuntiPerBagno(codiceDispo, dataControl.connectionString, &letti);
            if (!letti)
                throw std::runtime_error("lettura non riuscita: punti per bagno della disposizione " +
                                         dispo.toStdString());
        }
        setText(u"FldPTBagno1"_s, punti);
        get(u"FldPTBagno"_s).visible = dettaglioPunti;
        get(u"FldPTBagno1"_s).visible = dettaglioPunti;
    }
    if (comm) {
        // The norm's criterion as the order's first row gives it (the piece
        // header is not yet bound to this row).
        const QString criterio = NullInTesto(value(u"KQ11_CRITBON"_s));
        if (criterio == u"4"_s || criterio == u"5"_s)
            msgBox(u"La disposizione "_s + dispo
                       + u" è stata visitata a punti. La gestione a punti non è compatibile con il calcolo dei "
                         "metri commerciali"_s,
                   Buttons::Ok, Icon::Information, u"Attenzione!"_s);
    }
    // The order's totals over its pieces; pieces none of which holds the
    // figure leave it empty (in yards too), never 0,00 as if measured.
    // The commercial allowance is what the commercial metres leave out, of
    // the pieces that have them: a piece whose commercial metres were never
    // stored adds none, not its whole length.
    std::optional<Amount> bonifico =
        totalePezze(comm ? u"KQ02_MT_LORDI - KQ02_MTCOMME"_s : u"KQ02_BONIFICO"_s, {}, p);
    if (!comm && bonifico) {
        // Declared metres never stored set no ceiling: the order prints
        // its pieces' allowance, not 0 as if 0 metres had been declared.
        const DbValue carico = value(u"KQ01_MT_CARICO"_s);
        if (!carico.isNull() && *bonifico > NullInValuta(carico))
            bonifico = NullInValuta(carico);
    }
    const auto importo = [](const std::optional<Amount> &v) { return v ? schedaImporto(*v) : QString(); };
    setText(u"TotaleBonificoDispo"_s, importo(bonifico));
    setText(u"MTRIL"_s, importo(totalePezze(u"KQ02_MT_LORDI"_s, {}, p)));
    setText(u"MTSCART"_s, importo(totalePezze(u"KQ02_MT_LORDI"_s, u" AND KQ02_COD_PROG >= 9000"_s, p)));
    setText(u"MTCOMM"_s, importo(totalePezze(u"KQ02_MTCOMME"_s, {}, p)));
    if (perScelta) {
        // The metres of the chosen grade stand in for the commercial metres.
        setText(u"Field108"_s, u"Tot.Scelta "_s + opzioni.filtroScelta);
        setText(u"MTCOMM"_s, importo(totalePezze(u"KQ02_MT_LORDI"_s, u" AND KQ02_SCELTA = ?"_s,
                                                 parametriPezzeDellaDispo(codiceDispo) << DbValue(filtroScelta()))));
    }

    if (conFile()) {
        m_ultimaPezzaFile.clear();
        QStringList campi;
        for (const char *n : {"KQ01_coddes", "KQ01_ORDINE", "KQ01_COD_NUMERO_KQ02", "KQ01_DATA", "KQ01_ARTICOLO",
                              "Field63", "KQ01_COLORE", "KQ01_MT_CARICO", "MTRIL", "MTSCART", "TotaleBonificoDispo",
                              "KQ01_NOTE"})
            campi << text(QString::fromLatin1(n));
        m_file.aggiungiDisposizione(text(u"Field5"_s), campi);
    }

    if (m_datiCliente) {
        // The norm as the work order names it, found also with the blank an
        // importer leaves after its code; of a norm kept under both
        // spellings, two norms, the one named.
        const QString norma = codiceDellaChiave(testoComeSalvato(value(u"KQ01_NORMA"_s)));
        Params valori = codiceComeSalvato(norma);
        valori << DbValue(norma) << DbValue(norma);
        setText(u"dimdg"_s, NullInTesto(scalare(
                                u"SELECT KQ11_BonG AS RITORNO FROM KQ11_NORME WHERE KQ11_Codice_KQ12 IN (?, ?) AND "_s
                                    + soloLaGrafiaPropria(u"KQ11_NORME"_s, u"KQ11_Codice_KQ12"_s, u"?"_s)
                                    + u" ORDER BY KQ11_Codice_KQ12"_s,
                                valori)));
    }

    if (inYarde()) {
        // The grade total keeps its own caption: only its figure turns to yards.
        for (const char *n : {"Field66", "Field68", "Field92", "Field89", "Field108"})
            if (!(perScelta && qstrcmp(n, "Field108") == 0))
                setText(QString::fromLatin1(n), schedaYarde(text(QString::fromLatin1(n))));
        for (const char *n : {"KQ01_MT_CARICO", "MTRIL", "TotaleBonificoDispo", "MTSCART", "MTCOMM"})
            setText(QString::fromLatin1(n), schedaInYarde(text(QString::fromLatin1(n))));
    }
    // In the report's language each caption stays clear of its value (the
    // commercial sheet's narrower captions take two lines by design).
    if (m_profilo != ProfiloScheda::Commerciale)
        for (const auto &[nome, valore] : {std::pair{"Field66", "KQ01_MT_CARICO"}, {"Field68", "MTRIL"},
                                           {"Field89", "MTSCART"}, {"Field92", "TotaleBonificoDispo"},
                                           {"Field108", "MTCOMM"}, {"Field101", "KQ01_NOTE"}})
            stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 10);
}

namespace {

// The active defects of one piece as the header counts them: by size (P,
// M, G in either case, "+", and the total over "+", P, M, G and Z, as the
// database's case-insensitive collation matches them), the allowance of the
// "+" defects, and the counts and allowances of the face and of the back.
struct SchedaConteggi {
    int p = 0, m = 0, g = 0, c = 0, tot = 0;
    Amount bonificoPiu;
    bool piuConBonifico = false; // a "+" defect holds an allowance
    int dritto = 0, rovescio = 0;
    // Empty when no counted row of that side carries an allowance.
    std::optional<Amount> bonificoDritto, bonificoRovescio;
};

// `dispo`: the work order as the piece's row stores it; of an order kept
// under both spellings, the piece's own defects.
SchedaConteggi schedaConteggi(const QString &connessione, const QString &dispo, Amount progressivo)
{
    SchedaConteggi out;
    Query q(connessione.isEmpty() ? mainConnection() : connessione);
    if (!q.exec(u"SELECT KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08, KQ03_RETRO, KQ03_BONIFICO FROM KQ03_DIFETTI "
                "WHERE KQ03_STATO = 'A' AND "_s
                    + condizioneDifettiDellaPezza(),
                parametriDifettiDellaPezza(dispo, DbValue(progressivo.toInteger(Rounding::Floor)))))
        throw std::runtime_error("conteggio difetti non riuscito: " + q.lastError().toStdString());
    auto aggiungi = [](std::optional<Amount> &somma, const DbValue &v) {
        if (!v.isNull())
            somma = somma.value_or(Amount()) + NullInValuta(v);
    };
    while (q.next()) {
        const QString dim = NullInTesto(q.value(0)).toUpper();
        const DbValue bonifico = q.value(3);
        if (dim == u"P"_s)
            ++out.p;
        else if (dim == u"M"_s)
            ++out.m;
        else if (dim == u"G"_s)
            ++out.g;
        else if (dim == u"+"_s) {
            ++out.c;
            out.bonificoPiu += NullInValuta(bonifico);
            out.piuConBonifico = out.piuConBonifico || !bonifico.isNull();
        }
        if (dim != u"+"_s && dim != u"P"_s && dim != u"M"_s && dim != u"G"_s && dim != u"Z"_s)
            continue;
        ++out.tot;
        // A back code begins with "X"; the back mark puts any code on the
        // back; a row without a code lies on neither side unless marked.
        const bool codice = !q.value(1).isNull();
        const bool codiceX = codice && NullInTesto(q.value(1)).startsWith(u'X', Qt::CaseInsensitive);
        const bool retro = NullInTesto(q.value(2)).compare(u"R"_s, Qt::CaseInsensitive) == 0;
        if (codiceX || retro) {
            ++out.rovescio;
            aggiungi(out.bonificoRovescio, bonifico);
        } else if (codice) {
            ++out.dritto;
            aggiungi(out.bonificoDritto, bonifico);
        }
    }
    // A failure met at a defect ends the walk as the last defect does: the
    // counts of the defects before it are not the piece's.
    if (letturaInterrotta(q))
        throw std::runtime_error("conteggio difetti non riuscito: " + q.lastError().toStdString());
    return out;
}

QString schedaPercentuale(Amount parte, Amount lordi)
{
    if (lordi <= Amount(0))
        return u"0,00"_s;
    const double v = roundDecimal(100.0 * parte.toDouble() / lordi.toDouble(), 2);
    return rpt::formatValue(DbValue(Amount::fromDouble(v).value_or(Amount::max())), u"###,##0.00"_s);
}

} // namespace

void ActDIFE1::testataPezza()
{
    // A work order without pieces comes as one record without piece
    // columns: there is no piece to head, count or file, and a header of
    // zeros would print counts, net metres and a density nobody measured.
    m_senzaPezza = value(u"KQ02_COD_PROG"_s).isNull();
    sectionNamed(u"GroupHeaderPEZZA"_s).visible = !m_senzaPezza;
    m_flagCompPezza = false;
    if (m_senzaPezza) {
        m_bonificoResiduo = Amount(0);
        return;
    }
    const bool telaio = m_profilo == ProfiloScheda::Telaio;
    const bool fr = m_profilo == ProfiloScheda::FronteRetro;
    const bool comm = m_profilo == ProfiloScheda::Commerciale;
    const Amount bonifico = NullInValuta(value(u"KQ02_BONIFICO"_s));
    const Amount lordi = NullInValuta(value(u"KQ02_MT_LORDI"_s));
    const Amount commerciali = NullInValuta(value(u"KQ02_MTCOMME"_s));
    // The commercial sheet's rows give up what the stored allowance has
    // beyond the commercial one (gross less commercial metres). Any other
    // sheet's rows draw on the piece's allowance as its header shows it, in
    // two decimals, as they give up theirs as shown: a stored 2,004 is used
    // up by a row of 2,00, so that the rows never hand out more than the
    // header prints.
    // Commercial or gross metres never stored leave no commercial
    // allowance: the rows keep their own.
    const bool senzaCommerciali =
        comm && (value(u"KQ02_MTCOMME"_s).isNull() || value(u"KQ02_MT_LORDI"_s).isNull());
    m_bonificoResiduo = senzaCommerciali ? Amount()
                        : comm           ? commerciali - (lordi - bonifico)
                                         : NullInValuta(DbValue(text(u"TotaleBonificoPezza"_s)));
    // A piece allowance never stored is none to share out, not one of 0
    // that would wipe out the allowance each row holds.
    m_ripartisci = comm || !value(u"KQ02_BONIFICO"_s).isNull();

    // The comment with its codes spelled out, printed and written into the
    // piece line of the file.
    setText(u"lblCodDescr"_s, commentoDellaBanda(text(u"KQ02_COMMENTO"_s), lingua() - 1, dataControl.connectionString));

    const Amount progressivo = NullInValuta(value(u"KQ02_COD_PROG"_s));
    const QString dispoPezza = dispoDellaPezza(*this);
    if (!opzioni.nascondiAnomalieScelta) {
        const Amount calcolata =
            NullInValuta(DbValue(sceltaPezzaPerStampa(dispoPezza, progressivo, dataControl.connectionString)));
        const QString scelta = text(u"KQ02_SCELTA"_s);
        if (calcolata != NullInValuta(DbValue(scelta)) && calcolata > Amount(0) && !scelta.trimmed().endsWith(u'*'))
            setText(u"KQ02_SCELTA"_s, scelta.trimmed() + u'*');
    }

    if (!comm) {
        const bool rapporto = opzioni.stampaAltRap;
        get(u"lblCodDescr"_s).rect.width = rapporto ? 5669 : 9779;
        for (const char *n : {"Field109", "Field110", "Field111", "Field112"})
            get(QString::fromLatin1(n)).visible = rapporto;
        get(u"Field71"_s).visible = !rapporto;
        get(u"Field72"_s).visible = !rapporto;
    }

    // Gross metres never stored are no length of 0: they cap nothing and
    // leave no net metres, densities or percentages, rather than an
    // allowance wiped out and figures of 0.
    const bool lordiMemorizzati = !value(u"KQ02_MT_LORDI"_s).isNull();
    if (comm)
        setText(u"TotaleBonificoPezza"_s, senzaCommerciali ? QString() : schedaImporto(lordi - commerciali));
    else if (lordiMemorizzati && bonifico > lordi)
        setText(u"TotaleBonificoPezza"_s, text(u"KQ02_MT_LORDI"_s));
    // The allowance as printed (two decimals) is what the net metres leave
    // out, so that the two figures add up to the gross metres on the sheet.
    // Not printed on the commercial sheet, where it comes to the commercial
    // metres: its data file still carries it.
    // An allowance never stored takes nothing off: no net metres that are
    // the gross metres again.
    const Amount stampato = NullInValuta(DbValue(text(u"TotaleBonificoPezza"_s)));
    const bool bonificoMemorizzato = comm || !value(u"KQ02_BONIFICO"_s).isNull();
    setText(u"MetriNetti"_s, lordiMemorizzati && !senzaCommerciali && bonificoMemorizzato
                                 ? schedaImporto(lordi - stampato)
                                 : QString());

    const SchedaConteggi n = schedaConteggi(dataControl.connectionString, dispoPezza, progressivo);
    setText(u"lblTotDifP"_s, QString::number(n.p));
    setText(u"lblTotDifM"_s, QString::number(n.m));
    setText(u"lblTotDifG"_s, QString::number(n.g));
    setText(u"lblTotDifC"_s, QString::number(n.c));
    setText(u"lblTotDifTot"_s, QString::number(n.tot));
    const int difCont = NullInIntero(DbValue(n.bonificoPiu));
    if (m_datiCliente)
        setText(u"DIFCONT"_s, QString::number(difCont));
    if (fr) {
        setText(u"TotDifD"_s, QString::number(n.dritto));
        setText(u"TotDifR"_s, QString::number(n.rovescio));
        const auto somma = [](const std::optional<Amount> &a) {
            return a ? rpt::formatValue(DbValue(*a), u"###,##0.00"_s) : QString();
        };
        setText(u"totBonD"_s, somma(n.bonificoDritto));
        setText(u"TotBonR"_s, somma(n.bonificoRovescio));
        // Each percentage goes with the allowance printed beside it: the
        // sum as shown, in two decimals. A side without defects allows
        // 0,00 %; one whose defects hold no allowance has none to take a
        // share of.
        const auto percentuale = [&](int difetti, const std::optional<Amount> &bonifico, const QString &campo) {
            return lordiMemorizzati && (difetti == 0 || bonifico)
                       ? schedaPercentuale(NullInValuta(DbValue(text(campo))), lordi)
                       : QString();
        };
        setText(u"DifD"_s, percentuale(n.dritto, n.bonificoDritto, u"totBonD"_s));
        setText(u"DifR"_s, percentuale(n.rovescio, n.bonificoRovescio, u"TotBonR"_s));
    }

    const Amount dimG = m_datiCliente ? NullInValuta(DbValue(text(u"dimdg"_s))) : Amount(0);
    if (lordi.isZero()) {
        setText(u"TotDif100"_s, u"0"_s);
    } else if (m_datiCliente && text(u"lblqvd"_s) == u"QVD"_s && dimG > Amount(0)) {
        const Amount equivalenti = Amount(n.p + n.m + n.g) + *Amount(difCont).dividedBy(dimG);
        const Amount densita = *quozienteArrotondato(equivalenti * Amount(100), lordi, 1);
        // The "+" defects count by their allowance: when none of them holds
        // one, their share is unknown, not 0.
        const bool piuSenzaBonifico = n.c > 0 && !n.piuConBonifico;
        setText(u"TotDif100"_s, piuSenzaBonifico ? QString() : rpt::formatValue(DbValue(densita), u"###,##0.0"_s));
    } else {
        const Amount densita = *quozienteArrotondato(Amount(n.tot) * Amount(100), lordi, 0, Rounding::Floor);
        setText(u"TotDif100"_s, QString::number(densita.toInteger()));
    }
    // No density over gross metres never stored, the data file's included.
    if (!lordiMemorizzati)
        setText(u"TotDif100"_s, QString());

    const QString criterio = text(u"fldPT"_s).trimmed();
    const std::optional<Amount> crit = regional::readTypedAmount(criterio);
    const int c2 = crit ? int(crit->toInteger()) : 0;
    // The loom sheet knows the criteria 4 to 6 only, all per 100 m; the
    // commercial sheet grades by no criterion.
    const int minimo = telaio ? 4 : 2;
    const bool punti = !comm && crit && *crit == Amount(c2) && c2 >= minimo && c2 <= 6;
    if (fr)
        puntiLati(punti ? c2 : 0, lordi);

    if (conFile()) {
        // The piece as its own work-order code and its progressive: the
        // second of two pieces of one progressive is a piece of its own.
        const QString pezza = dispoPezza + QChar(0x1f) + QString::number(long(progressivo.toInteger()));
        if (pezza != m_ultimaPezzaFile) {
            QStringList campi;
            for (const char *c : {"DipoNum", "KQ02_COD_PROG", "KQ02_BAGNO", "KQ02_PERCBON", "KQ02_SCELTA", "Field72",
                                  "KQ02_ALTEZZA_P", "Field76", "Field78", "KQ02_MT_LORDI", "TotaleBonificoPezza",
                                  "MetriNetti", "KQ02_PESO_NETTO", "lblTotDifP", "lblTotDifM", "lblTotDifG",
                                  "lblTotDifC", "lblTotDifTot", "TotDif100", "lblCodDescr"})
                campi << text(QString::fromLatin1(c));
            m_file.aggiungiPezza(campi);
        }
        m_ultimaPezzaFile = pezza;
    }

    if (comm) {
        if (opzioni.puntiMtl) {
            // This piece's own points: the order header's field holds those
            // of the order's first piece only.
            setText(u"Field100"_s, u"PT"_s);
            setText(u"lblTotDifTot"_s, rpt::formatValue(value(u"KQ02_LAVOR"_s), u"#,##0"_s));
        }
    } else if (punti) {
        // The sheet by piece ids also keeps the allowance column for criterion 2.
        const bool colonna = c2 == 6 || (c2 == 2 && m_profilo == ProfiloScheda::IdPezza);
        get(u"Field56"_s).visible = colonna;
        get(u"Field55"_s).visible = colonna;
        setText(u"Field100"_s, u"PT"_s);
        setText(u"lblTotDifTot"_s, text(u"fldpunti"_s));
        // The points as the sheet prints them beside the density (whole, as
        // the field's format gives them), so that the two agree.
        const Amount puntiPezza = NullInValuta(DbValue(text(u"lblTotDifTot"_s)));
        // Points never stored are no 0 points: no density beside them
        // rather than one that reads as a piece without points.
        const bool senzaPunti = text(u"lblTotDifTot"_s).trimmed().isEmpty();
        if (c2 == 5 && !telaio) {
            setText(u"Field94"_s, u"Tot.PT su 100 mtq"_s);
            // No area (no width, no metres, or their product below what
            // four decimals hold): no density, 0.
            const Amount altezza = NullInValuta(value(u"KQ02_ALTEZZA_P"_s));
            const auto densita = quozienteArrotondato(Amount(10000) * puntiPezza, lordi * altezza, 0);
            setText(u"TotDif100"_s, senzaPunti ? QString() : densita ? QString::number(densita->toInteger()) : u"0"_s);
        } else {
            setText(u"Field94"_s, u"Tot.PT su 100 mt"_s);
            const auto densita = quozienteArrotondato(Amount(100) * puntiPezza, lordi, 0);
            setText(u"TotDif100"_s, senzaPunti ? QString() : densita ? QString::number(densita->toInteger()) : u"0"_s);
        }
        if (senzaPunti || !lordiMemorizzati)
            setText(u"TotDif100"_s, QString());
    } else {
        setText(u"Field100"_s, captionDiProgetto(u"Field100"_s));
        setText(u"Field94"_s, captionDiProgetto(u"Field94"_s));
        get(u"Field56"_s).visible = m_colonnaBonifico;
        get(u"Field55"_s).visible = m_colonnaBonifico;
    }

    if (inYarde()) {
        // Yard captions come from the metre captions of this piece.
        for (const char *c : {"Field77", "Field79", "Field91", "Field106"})
            setText(QString::fromLatin1(c), schedaYarde(captionDiProgetto(QString::fromLatin1(c))));
        for (const char *c : {"Field78", "KQ02_MT_LORDI", "TotaleBonificoPezza", "MetriNetti", "Field107", "TotDif100"})
            setText(QString::fromLatin1(c), schedaInYarde(text(QString::fromLatin1(c))));
        // The metre unit at the caption's end gives way to "Yds.": " mt" and
        // "mtq" of the points captions, "mt" of the Italian count caption,
        // "mts" of its translations.
        const QString base = text(u"Field94"_s).trimmed();
        const int togli = base.endsWith(u"mtq"_s) || base.endsWith(u" mt"_s) || base.endsWith(u"mts"_s) ? 3 : 2;
        setText(u"Field94"_s, base.left(base.size() - togli) + u"Yds."_s);
    } else if (m_datiCliente) {
        for (const char *c : {"Field77", "Field79", "Field91", "Field106"})
            setText(QString::fromLatin1(c), captionDiProgetto(QString::fromLatin1(c)));
    }
    // In the report's language each caption stays clear of its value.
    for (const auto &[nome, valore] : {std::pair{"Field77", "Field78"}, {"Field79", "KQ02_MT_LORDI"},
                                       {"Field81", "TotaleBonificoPezza"}, {"Field90", "KQ02_BAGNO"},
                                       {"Field93", "Field103"}})
        stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 10);
    // The defect columns' headings on one line each ("Verguetung").
    for (const char *nome : {"Field53", "Field54", "Field56"})
        stringiDidascalia(*this, QString::fromLatin1(nome), 10);
}

// The face and back rows on a points norm (criterion 2 to 6): each side's
// four-point score in place of its allowance, no percentages. Any other
// piece shows the allowance captions and the percentages again, so that
// a run over orders of different norms prints each piece by its own.
void ActDIFE1::puntiLati(int criterio, Amount lordi)
{
    const bool punti = criterio != 0;
    for (const char *n : {"Field123", "Field124", "Field125", "Field126", "DifD", "DifR"})
        get(QString::fromLatin1(n)).visible = !punti;
    if (!punti) {
        setText(u"Field119"_s, captionDiProgetto(u"Field119"_s));
        setText(u"Field120"_s, captionDiProgetto(u"Field120"_s));
        return;
    }
    setText(u"Field119"_s, u"Punti Dritto"_s);
    setText(u"Field120"_s, u"Punti Rovescio"_s);
    // The scores find a piece's defects by its global number. A piece
    // without one has no defects of its own under it: those kept under 0
    // are every unnumbered piece's, so its sides show no score at all
    // rather than another piece's.
    const DbValue numero = value(u"KQ02_NUM_PEZZA"_s);
    // The sides are scored metre by metre along the gross metres: over a
    // length never stored they would score its first metre alone.
    if (!haNumeroGlobale(numero) || value(u"KQ02_MT_LORDI"_s).isNull()) {
        setText(u"totBonD"_s, QString());
        setText(u"TotBonR"_s, QString());
        return;
    }
    const std::optional<QList<DifettoPunti>> difetti =
        caricaDifettiPunti(NullInValuta(numero), dataControl.connectionString);
    if (!difetti)
        throw std::runtime_error("lettura dei difetti per i punti non riuscita");
    // Criterion 2 scores a G defect 4, the others 3.
    const bool g3 = criterio != 2;
    setText(u"totBonD"_s, QString::number(punteggioFinestre(*difetti, lordi, ScalaFinestre::pezza(g3, false))));
    setText(u"TotBonR"_s, QString::number(punteggioFinestre(*difetti, lordi, ScalaFinestre::pezza(g3, true))));
}

void ActDIFE1::dettaglio()
{
    Section &det = sectionNamed(u"Detail"_s);
    if (m_senzaPezza) {
        // The empty row of a work order without pieces: no defect line either.
        det.height = 0;
        det.visible = false;
        return;
    }
    Field &bon = get<Field>(m_bonifico);
    const QString dim = text(u"Field49"_s);
    QString bonifico = bon.text();
    // A component mark keeps its number where a defect keeps its end: a
    // row of it has a start and no end, on the sheet and in the data file
    // (the defect list's own test of a component row).
    if (dim != u"X"_s) {
        RigaDifetto come;
        come.codice = codiceDigitato(text(u"Field3"_s));
        if (come.tipo() == TipoRiga::Componente)
            setText(u"Field52"_s, QString());
    }
    if (m_profilo == ProfiloScheda::Commerciale) {
        // The first rows give up their allowance until what is left to give
        // up is gone; the row that goes past keeps the excess.
        if (m_bonificoResiduo > Amount(0)) {
            m_bonificoResiduo -= NullInValuta(bon.value());
            bonifico = m_bonificoResiduo < Amount(0)
                           ? rpt::formatValue(DbValue(m_bonificoResiduo.abs().round(2)), u"###,##0.00"_s)
                           : u"0"_s;
            bon.setText(bonifico);
        }
        // A measure row takes no space and writes nothing.
        const bool misura = dim == u"X"_s;
        det.height = misura ? 0 : 285;
        if (!misura && conFile())
            m_file.aggiungiDifetto({dim, text(u"Field3"_s), text(u"DescDifetto"_s), text(u"Field51"_s),
                                    text(u"Field52"_s), bonifico});
        det.visible = !misura && text(u"KQ03_STATO"_s) == u"A"_s;
        return;
    }

    // The allowance as the row gives it to the data line: "0" once the
    // piece's allowance is used up, the size's points on a four-point norm.
    if (m_ripartisci) {
        if (m_bonificoResiduo <= Amount(0))
            bonifico = u"0"_s;
        m_bonificoResiduo -= NullInValuta(DbValue(bonifico));
    }

    if (text(u"fldPT"_s).trimmed() == u"4"_s) {
        static const QHash<QString, QString> puntiTaglia{{u"P"_s, u"1"_s}, {u"M"_s, u"2"_s}, {u"G"_s, u"3"_s}, {u"+"_s, u"4"_s}};
        if (puntiTaglia.contains(dim))
            bonifico = puntiTaglia.value(dim);
    }
    if (bonifico != bon.text())
        bon.setText(bonifico);

    const bool misura = dim == u"X"_s;
    bool mostra = true;
    if (!misura || opzioni.stampaAltRap) {
        det.height = 285;
        if (conFile())
            m_file.aggiungiDifetto({dim, text(u"Field3"_s), text(u"DescDifetto"_s), text(u"Field51"_s),
                                    text(u"Field52"_s), bonifico});
        if (!misura) {
            get(u"Field52"_s).visible = true;
            get(u"Field49"_s).visible = true;
            bon.visible = get(u"Field56"_s).visible;
        } else {
            get(u"Field52"_s).visible = false;
            get(u"Field49"_s).visible = false;
            bon.visible = false;
            // The kind of measure by its code as typed, as the defect table
            // compares codes: "ALT " stored with the blank an importer leaves,
            // or "alt" in small letters, is still the width.
            const QString codice = codiceDigitato(text(u"Field3"_s)).toUpper();
            // The measure stands in the end-metre column; a row without one
            // reads 0, as the column's figure does.
            const QString valore = NullInTesto(DbValue(NullInValuta(value(u"KQ03_A_METRI"_s))));
            QString frase;
            if (codice == u"ALT"_s)
                frase = tradotto(u"ALTEZZA"_s) + u": "_s + valore;
            else if (codice == u"STF"_s)
                frase = tradotto(u"ZODIZAZAZA FINISSAGGIO"_s) + u": "_s + valore + u" %"_s;
            else if (codice == u"STS"_s)
                frase = tradotto(u"ZODIZAZAZA STAMPA"_s) + u": "_s + valore + u" %"_s;
            else if (codice == u"SPA"_s)
                frase = tradotto(u"SPANCIATURA"_s) + u": "_s + valore + u" %"_s;
            else
                frase = tradotto(u"RAPPORTO"_s) + u": "_s + valore;
            setText(u"DescDifetto"_s, frase);
        }
    } else {
        det.height = 0;
        mostra = false;
    }

    if (m_righeInYarde && inYarde())
        for (Field *f : {&get<Field>(u"Field51"_s), &get<Field>(u"Field52"_s), &bon})
            f->setText(schedaInYarde(f->text()));

    mostra = mostra && text(u"KQ03_STATO"_s) == u"A"_s;

    // The component number leads the note ("12 bottone" is component 12);
    // one that rounds to 100 is counted and never listed.
    const double nota = m_componenti ? regional::leadingNumber(text(u"KQ03_Note"_s)) : 0.0;
    if (m_componenti && text(u"Field3"_s).trimmed().toUpper() == u"COM"_s && nota > 0 && nota < 100) {
        const int n = int(std::nearbyint(nota));
        ++m_contaCompPezza[size_t(n)];
        ++m_contaCompDispo[size_t(n)];
        m_flagCompPezza = m_flagCompDispo = true;
        for (const char *c : {"Field3", "Field51", "Field52", "Field55"})
            setText(QString::fromLatin1(c), QString());
        det.height = 0;
        mostra = false;
    }
    det.visible = mostra;
}

void ActDIFE1::dettaglioStampa()
{
    setText(u"Field49"_s, tradotto(text(u"Field49"_s)));
    const QString codice = text(u"Field3"_s);
    if (!codice.startsWith(u'X'))
        return;
    static const QHash<QString, QString> colonne{{u"1"_s, u"KQ08_DESC_DIF"_s}, {u"2"_s, u"KQ08_DD_I"_s},
                                                 {u"3"_s, u"KQ08_DD_F"_s},     {u"4"_s, u"KQ08_T"_s},
                                                 {u"5"_s, u"KQ08_S"_s}};
    const QString colonna = colonne.value(text(u"lblLingua"_s));
    if (colonna.isEmpty())
        return;
    // The last three characters of the code as typed: a code stored with
    // blanks after it ("X123 ") is still defect 123 of its group. The table's
    // code is looked up as typed and with the one blank after it that an
    // importer may leave, two values its index still finds; of a code kept
    // under both, two defect codes, the one as typed.
    const QString chiave = text(u"Field104"_s).trimmed() + codiceDigitato(codice).right(3);
    setText(u"DescDifetto"_s,
            NullInTesto(scalare(u"SELECT "_s + colonna
                                    + u" AS RITORNO FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN (?, ?) AND "_s
                                    + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_COD_DIF_KQ03"_s, u"?"_s),
                                {DbValue(chiave), DbValue(chiave + u' '), DbValue(chiave), DbValue(chiave)})));
}

namespace {
QString schedaComponenti(const QString &titolo, bool flag, std::array<int, 101> &conta)
{
    QString t = titolo;
    if (!flag)
        return t;
    for (int n = 1; n <= 99; ++n) {
        if (conta[size_t(n)] > 0) {
            t += u"\r\n"_s + ZeriSinistra(n, 2) + u' ' + QString::number(conta[size_t(n)]);
            conta[size_t(n)] = 0;
        }
    }
    return t;
}
} // namespace

void ActDIFE1::piedePezza()
{
    sectionNamed(u"GroupFooterPEZZA"_s).visible = !m_senzaPezza;
    setText(u"RiepCompPEZZA"_s, schedaComponenti(u" #  Componenti difettosi"_s, m_flagCompPezza, m_contaCompPezza));
}

void ActDIFE1::piedeDisposizione()
{
    setText(u"RiepCompDISPO"_s, schedaComponenti(u" #  Componenti difettosi TOTALE della Disposizione"_s,
                                                 m_flagCompDispo, m_contaCompDispo));
}

void ActDIFE1::fineRun()
{
    const QString percorso = text(u"lblFileName"_s).trimmed();
    if (!percorso.isEmpty() && !m_file.salva(percorso, testoPiedeStampa(), now(), &m_erroreFile)) {
        // The sheet is still shown; the file is not half written.
        msgBox(u"Impossibile scrivere il file dei difetti "_s + percorso + u" ("_s + m_erroreFile + u')',
               Buttons::Ok, Icon::Warning, u"Stampa Difetti"_s);
    }
    m_ultimaPezzaFile.clear();
}

void registerSchedeDifetti()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActDIFE1"_s, [] { return std::make_unique<ActDIFE1>(); });
    reg.registerLayout(u"ActDIFE1qvd"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::Qvd); });
    reg.registerLayout(u"ActDIFE1p"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::IdPezza); });
    reg.registerLayout(u"ActDIFE1TES"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::Telaio); });
    reg.registerLayout(u"ActDIFE1FR"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::FronteRetro); });
    reg.registerLayout(u"ActDife1Comm"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::Commerciale); });
}

} // namespace tz::reports
