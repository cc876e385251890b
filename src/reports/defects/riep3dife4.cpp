#include "riep3dife4.h"

#include "riep1_difetti.h"
#include "riep2comune.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/report/format.h"
#include "quality/norma.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const QString kDife4Metri = u"###,##0.00"_s;
// The norm's large-defect divisor: its code as the work order stores it or
// with the one blank after it an importer leaves, the first by stored
// code; of a norm kept under both spellings, each a norm of its own, the
// one the work order names.
const QString kDife4BonG =
    u"SELECT KQ11_BonG AS Ritorno FROM KQ11_NORME WHERE KQ11_CODICE_KQ12 IN (?, ?) AND "_s
    + senzaAltraGrafia(u"KQ11_NORME"_s, u"KQ11_CODICE_KQ12"_s, u"KQ11_NORME.KQ11_CODICE_KQ12"_s, u"?"_s)
    + u" ORDER BY KQ11_CODICE_KQ12"_s;
Params dife4Norma(const QString &norma)
{
    return codiceComeSalvato(norma) + Params{DbValue(codiceDellaChiave(norma))};
}
const FontSpec kDife4Normale{u"Arial"_s, 9};
const FontSpec kDife4Grassetto{u"Arial"_s, 9, true};

// The rows every figure of a prevailing-defect block is counted over: the
// work orders with their pieces, defects, packing lists, defect codes and
// norms, each found under either spelling of its code as the print's own
// rows find them (with or without the one blank an importer leaves). Of two
// work orders kept under both spellings, each takes the pieces its own code
// names, and each piece the defects of its own spelling: else a block
// counted the twin's pieces and defects too.
const QString kDife4Righe = daSchedePezzeEDifetti()
                            + u"LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                              u"LEFT JOIN KQ08_TABDIFETTI ON (("_s
                            + inCodiceComeSalvato(u"KQ08_CODDIF"_s, u"KQ03_DIFETTO_KQ08"_s)
                            + u") AND (KQ08_GRPDIF = KQ03_GRPDIF)) LEFT JOIN KQ11_NORME ON "_s
                            + inCodiceComeSalvato(u"KQ11_CODICE_KQ12"_s, u"KQ01_NORMA"_s) + u' ';

// The size tests of the counts, in the order of their fields.
const struct {
    const char *campo;
    const char *test;
} kDife4Misure[] = {
    {"lblTotDifP", "(KQ03_DIMENSIONE = 'p' OR KQ03_DIMENSIONE = 'P')"},
    {"lblTotDifM", "(KQ03_DIMENSIONE = 'm' OR KQ03_DIMENSIONE = 'M')"},
    {"lblTotDifG", "(KQ03_DIMENSIONE = 'g' OR KQ03_DIMENSIONE = 'G')"},
    {"lblTotDifC", "KQ03_DIMENSIONE = '+'"},
    // The hidden total: capitals only.
    {"lblTotDifTot", "KQ03_DIMENSIONE IN ('+', 'P', 'M', 'G', 'Z')"},
};

// A figure the header prints: a read that fails stops the run.
DbValue dife4Valore(const QString &sql, const Params &params, const QString &connessione)
{
    const std::optional<DbValue> v = RitornoChecked(sql, params, connessione);
    if (!v)
        throw std::runtime_error("lettura dei totali del riepilogo difetti non riuscita");
    return *v;
}

int64_t dife4Conta(const QString &sql, const Params &params, const QString &connessione)
{
    const std::optional<int64_t> n = ContaRecordChecked(sql, params, connessione);
    if (!n)
        throw std::runtime_error("conteggio dei difetti del riepilogo non riuscito");
    return *n;
}

// A sum formatted as it comes: no row or a Null sum prints nothing.
QString dife4Metri(const DbValue &v)
{
    return v.isNull() || NullInTesto(v).isEmpty() ? QString() : formatValue(v, kDife4Metri);
}

QString dife4Centesimi(int64_t centesimi)
{
    return formatValue(DbValue(Amount::fromRaw(centesimi * (Amount::Scale / 100))), kDife4Metri);
}

// A block's key as its field shows it, bound as text: the empty field of a
// work order without an article (a null string) would bind as Null, which
// the trimmed column, Null as empty, never equals.
DbValue dife4Chiave(const QString &testo)
{
    return DbValue(testo.isNull() ? u""_s : testo);
}

Amount dife4Numero(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

Field &dife4Didascalia(Section &s, const char *nome, const TwRect &r, const QString &testo)
{
    Field &f = s.addField(QString::fromLatin1(nome), r);
    f.setText(testo);
    f.font = kDife4Grassetto;
    return f;
}

Field &dife4Campo(Section &s, const char *nome, const TwRect &r, const char *colonna = "",
                  const QString &formato = {})
{
    Field &f = s.addField(QString::fromLatin1(nome), r, QString::fromLatin1(colonna), formato);
    f.font = kDife4Normale;
    return f;
}

void dife4TestataPagina(Report &r, Tw altezza)
{
    Section &ph = r.addSection(SectionKind::PageHeader, u"PageHeader"_s, altezza);
    Label &titolo = ph.addLabel(u"Label4"_s, {1000, 550, 9900, 400}, u"Elenco difetti riscontrati per tipologia"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    Label &sotto = ph.addLabel(u"Label5"_s, {1000, 950, 9900, 255}, u"dal al"_s);
    sotto.align = Align::Center;
    ph.addLine(u"Line1"_s, 1000, altezza - 60, 10900, altezza - 60);
}

// The column captions of the list and the detail line of one defect code.
void dife4Elenco(Report &r, Section &gh, Tw riga)
{
    dife4Didascalia(gh, "Field52", {1100, riga, 2000, 255}, u"DIFETTO"_s);
    dife4Didascalia(gh, "Field53", {7000, riga, 1500, 255}, u"RILEVAZIONI"_s).align = Align::Right;
    Field &fbon = dife4Didascalia(gh, "fbon", {8800, riga, 1500, 255}, u"BONIFICO"_s);
    fbon.align = Align::Right;
    fbon.visible = false;

    Section &det = r.addSection(SectionKind::Detail, u"Detail"_s, 285);
    dife4Campo(det, "Field3", {1100, 15, 1000, 255}, "DIFETTO");
    dife4Campo(det, "DescDifetto", {2200, 15, 4700, 255}, "DESCRIZIONE");
    dife4Campo(det, "Field51", {7000, 15, 1500, 255}, "NUMERO", u"###,##0"_s).align = Align::Right;
    Field &fbon2 = dife4Campo(det, "fbon2", {8800, 15, 1500, 255}, "BONIFICO", u"#,##0.00"_s);
    fbon2.align = Align::Right;
    fbon2.visible = false;
}

void dife4PiePagina(Report &r, Tw altezza)
{
    aggiungiPiePaginaElenco(r.addSection(SectionKind::PageFooter, u"PageFooter"_s, altezza), 1000, 10900);
}

} // namespace

QString difettiSuCentoMetri(const TestiTassoDifetti &t, bool senzaNorma, const QString &nessuno)
{
    const Amount f = dife4Numero(t.f);
    const Amount b = dife4Numero(t.b);
    if (f <= Amount(0))
        return nessuno;
    if (b <= Amount(0)) {
        if (!senzaNorma)
            return nessuno;
        // Whole defects of every counted size per 100 metres, cut down.
        const __int128 n = __int128(dife4Numero(t.t).raw()) * 100;
        return QString::number(int64_t(n / f.raw()));
    }
    // Running defects none of which holds an allowance weigh an unknown
    // number of large ones.
    if (t.r.trimmed().isEmpty())
        return nessuno;
    // Running defects count by their allowance in large-defect equivalents.
    const Amount e = dife4Numero(t.r).dividedBy(b).value_or(Amount());
    const Amount somma = dife4Numero(t.p) + dife4Numero(t.m) + dife4Numero(t.g) + e;
    const auto centesimi = rapportoIntero(__int128(somma.raw()) * 10000, f.raw());
    return centesimi ? dife4Centesimi(*centesimi) : nessuno;
}

namespace {

// The running defects' allowance in whole metres, "difcont": empty when
// there are running defects and none of them holds an allowance (their
// metres are unknown, not 0); 0 when there are none.
QString metriDifettiContinui(const DbValue &somma, int64_t continui)
{
    if (somma.isNull() && continui > 0)
        return {};
    return QString::number(NullInIntero(somma));
}

} // namespace

QString percentualeDifettosita(const QString &bonifico, const QString &metri, const QString &nessuno)
{
    const Amount f = dife4Numero(metri);
    // An allowance total that read nothing (printed empty) is no 0%.
    if (f <= Amount(0) || bonifico.trimmed().isEmpty())
        return nessuno;
    const auto centesimi = rapportoIntero(__int128(dife4Numero(bonifico).raw()) * 10000, f.raw());
    return centesimi ? dife4Centesimi(*centesimi) : nessuno;
}

ActDife4o::ActDife4o(ProfiloDife4o profilo) : m_profilo(profilo)
{
    caption = u"Riepilogo Difetti Prevalenti"_s;
    page.bottomMargin = 500; // the page footer inside the frame
    dife4TestataPagina(*this, 1185);
    impostaCornice(sectionNamed(u"PageHeader"_s), VarianteCornice::ConDate);

    const bool perDispo = profilo == ProfiloDife4o::Disposizione;
    const bool perVariante = profilo == ProfiloDife4o::ArticoloDisegnoVariante;
    if (perVariante) {
        addGroupHeader(u"GroupHeader3"_s, u"ARTICOLO"_s, 0);
        addGroupHeader(u"GroupHeader2"_s, u"DISEGNO"_s, 0);
    }
    Section &gh = perDispo    ? addGroupHeader(u"GroupHeader1"_s, u"KQ01_COD_NUMERO_KQ02"_s, 2145)
                  : perVariante ? addGroupHeader(u"GroupHeader1"_s, u"COLORE"_s, 2055)
                                : addGroupHeader(u"GroupHeader1"_s, u"ARTICOLO"_s, 2055);

    // The rows of the block, top down: what the block is, then the metres,
    // the counts with the two rates and the captions of the list.
    Tw y = 120;
    if (perDispo) {
        dife4Didascalia(gh, "Field4", {1100, y, 1300, 255}, u"Disposizione"_s);
        dife4Campo(gh, "KQ01_COD_NUMERO_KQ02", {2400, y, 1800, 255}, "KQ01_COD_NUMERO_KQ02").font = kDife4Grassetto;
        dife4Didascalia(gh, "Field88", {4300, y, 500, 255}, u"del"_s);
        // A date the engine may hand over as text (the smallest of a group).
        dife4Campo(gh, "KQ01_DATA", {4800, y, 1300, 255}, "KQ01_DATA", u"dd/mm/yyyy"_s);
        y += 330;
        dife4Didascalia(gh, "Field60", {1100, y, 1300, 255}, u"Articolo"_s);
        dife4Campo(gh, "KQ01_ARTICOLO", {2400, y, 2200, 255}, "ARTICOLO");
        dife4Didascalia(gh, "Field62", {4700, y, 900, 255}, u"Disegno"_s);
        dife4Campo(gh, "Field63", {5600, y, 1800, 255}, "DISEGNO");
        dife4Didascalia(gh, "Field64", {7500, y, 1000, 255}, u"Variante"_s);
        dife4Campo(gh, "KQ01_COLORE", {8500, y, 2300, 255}, "COLORE");
    } else {
        dife4Didascalia(gh, "Field62", {1100, y, 1300, 255}, u"Articolo"_s);
        dife4Campo(gh, "KQ01_ARTICOLO", {2400, y, 4000, 255}, "ARTICOLO").font = kDife4Grassetto;
        if (perVariante) {
            y += 330;
            dife4Didascalia(gh, "Field107", {1100, y, 1300, 255}, u"Disegno"_s);
            dife4Campo(gh, "KQ01_DISEGNO", {2400, y, 2400, 255}, "DISEGNO");
            dife4Didascalia(gh, "Field109", {5000, y, 1000, 255}, u"Variante"_s);
            dife4Campo(gh, "KQ01_COLORE", {6000, y, 2400, 255}, "COLORE");
        }
    }
    y += 330;
    dife4Didascalia(gh, "Field66", {1100, y, 1900, 255}, u"Mt.Totali Dichiarati"_s);
    Field &caricati = perDispo ? dife4Campo(gh, "KQ01_MT_CARICO", {3000, y, 1200, 255}, "KQ01_MT_CARICO", u"#,##0.00"_s)
                               : dife4Campo(gh, "KQ01_MT_CARICO", {3000, y, 1200, 255});
    caricati.align = Align::Right;
    dife4Didascalia(gh, "Field68", {4400, y, 2000, 255}, u"Mt.Totali Riscontrati"_s);
    dife4Campo(gh, "MTRIL", {6400, y, 1200, 255}).align = Align::Right;
    dife4Didascalia(gh, "Field92", {7800, y, 1400, 255}, u"Mt.Tot.Bonif."_s);
    dife4Campo(gh, "TotaleBonificoDispo", {9200, y, 1200, 255}).align = Align::Right;

    y += 330;
    dife4Didascalia(gh, "Field93", {1100, y, 1800, 255}, u"Totale num.Difetti"_s);
    const struct {
        const char *didascalia, *testo, *valore;
        Tw x;
    } misure[] = {{"Field103", "P", "lblTotDifP", 3000},
                  {"Field104", "M", "lblTotDifM", 3900},
                  {"Field97", "G", "lblTotDifG", 4800},
                  {"Field99", "C", "lblTotDifC", 5700}};
    for (const auto &m : misure) {
        dife4Didascalia(gh, m.didascalia, {m.x, y, 250, 255}, QString::fromLatin1(m.testo));
        dife4Campo(gh, m.valore, {m.x + 250, y, 550, 255}).align = Align::Right;
        gh.addLine(QString::fromLatin1(m.didascalia) + u"Sep"_s, m.x - 50, y - 30, m.x - 50, y + 285);
    }
    dife4Campo(gh, perVariante ? "Field110" : "Field107", {6600, y, 1800, 255}).setText(u"(                   mt)"_s);
    // The count inside the brackets, a blank before "mt)": ending at 7700 it
    // printed over the "m".
    dife4Campo(gh, "difcont", {6660, y, 900, 255}).align = Align::Right;
    Field &tot = dife4Didascalia(gh, "Field100", {8600, y, 500, 255}, u"Tot."_s);
    tot.visible = false;
    dife4Campo(gh, "lblTotDifTot", {9100, y, 600, 255}).visible = false;
    dife4Campo(gh, "kq01_norma", {9700, y, 600, 255}, perDispo ? "KQ01_NORMA" : "").visible = false;
    dife4Campo(gh, "dimdg", {10300, y, 500, 255}).visible = false;
    if (!perDispo)
        dife4Campo(gh, "Field105", {10300, y + 270, 500, 255}, "KQ01_NORMA").visible = false;
    y += 300;
    dife4Didascalia(gh, "Field94", {1100, y, 1800, 255}, u"Tot.dif. su 100mt"_s);
    dife4Campo(gh, "TotDif100", {3000, y, 1100, 255}).align = Align::Right;
    dife4Didascalia(gh, "Field106", {4800, y, 1500, 255}, u"% difettosità"_s);
    dife4Campo(gh, "percdif", {6400, y, 1100, 255}).align = Align::Right;
    gh.add<Shape>(u"Shape4"_s, {1000, 60, 9900, y + 330 - 60}).lineWeight = 1;
    dife4Elenco(*this, gh, gh.height - 330);
    gh.onFormat = [this] {
        if (m_profilo == ProfiloDife4o::Disposizione)
            intestazioneDisposizione();
        else
            intestazioneGruppo();
    };
    // The row of the pieces without defects shows no count.
    sectionNamed(u"Detail"_s).onFormat = [this] {
        get<Field>(u"Field51"_s).visible = !dife4Numero(text(u"Field51"_s)).isZero();
    };

    Section &f1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 360);
    f1.addLine(u"Line3"_s, 1000, 180, 10900, 180);
    if (perVariante) {
        addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 360);
        addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 360);
    }
    dife4PiePagina(*this, 555);
}

void ActDife4o::intestazioneGruppo()
{
    const QString c = dataControl.connectionString;
    // The block's rows: the handed selection, narrowed to the block's
    // article (and design and colour), compared trimmed and without letter
    // case as the data source groups them.
    QString righe = kDife4Righe;
    Params p;
    const QString cond = consegne.prevalenti.sql.trimmed();
    if (cond.isEmpty()) {
        righe += u" WHERE 1 = 1"_s;
    } else {
        righe += u' ' + cond;
        p = consegne.prevalenti.parametri;
    }
    righe += u" AND LOWER(COALESCE(LTRIM(RTRIM(KQ01_ARTICOLO)), '')) = LOWER(?)"_s;
    p.append(dife4Chiave(text(u"KQ01_ARTICOLO"_s)));
    if (m_profilo == ProfiloDife4o::ArticoloDisegnoVariante) {
        righe += u" AND LOWER(COALESCE(LTRIM(RTRIM(KQ01_DISEGNO)), '')) = LOWER(?)"
                 u" AND LOWER(COALESCE(LTRIM(RTRIM(KQ01_COLORE)), '')) = LOWER(?)"_s;
        p.append(dife4Chiave(text(u"KQ01_DISEGNO"_s)));
        p.append(dife4Chiave(text(u"KQ01_COLORE"_s)));
    }
    // The block's pieces by the key of their rows, and its defects by theirs:
    // a piece under inspection has no global number yet, and by that number
    // the block would take every other unnumbered piece of the archive, of
    // any article or customer, with its metres, allowance and defects (one
    // without a number at all, none of its own).
    const QString pezze = u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s + righe;

    // Each work order once, however many rows it has.
    setText(u"KQ01_MT_CARICO"_s,
            dife4Metri(dife4Valore(u"SELECT SUM(KQ01_MT_CARICO) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN "
                                   u"(SELECT KQ01_COD_NUMERO_KQ02"_s + righe + u")"_s,
                                   p, c)));
    // Several work orders may carry different norms: the first by number decides.
    setText(u"kq01_norma"_s,
            testoComeSalvato(dife4Valore(u"SELECT MIN(KQ01_NORMA) AS Ritorno"_s + righe
                                             + u" GROUP BY KQ01_COD_NUMERO_KQ02 ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                                         p, c)));
    const QString diPezze = u" FROM KQ02_PEZZE WHERE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) IN ("_s + pezze + u")"_s;
    setText(u"MTRIL"_s, dife4Metri(dife4Valore(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno"_s + diPezze, p, c)));
    setText(u"TotaleBonificoDispo"_s, dife4Metri(dife4Valore(u"SELECT SUM(KQ02_BONIFICO) AS Ritorno"_s + diPezze, p, c)));
    // The selection keeps a defect that is active or has no state: every
    // active defect of the block's pieces is one of its rows.
    const QString attivi =
        u" FROM KQ03_DIFETTI WHERE KQ03_ID IN (SELECT KQ03_ID"_s + righe + u") AND KQ03_STATO = 'A'"_s;
    for (const auto &m : kDife4Misure)
        setText(QString::fromLatin1(m.campo),
                QString::number(dife4Conta(u"SELECT KQ03_ID"_s + attivi + u" AND "_s + QString::fromLatin1(m.test), p, c)));
    setText(u"difcont"_s,
            metriDifettiContinui(
                dife4Valore(u"SELECT SUM(KQ03_BONIFICO) AS Ritorno"_s + attivi + u" AND KQ03_DIMENSIONE = '+'"_s, p, c),
                dife4Numero(text(u"lblTotDifC"_s)).toInteger()));
    setText(u"dimdg"_s, NullInTesto(dife4Valore(kDife4BonG, dife4Norma(text(u"kq01_norma"_s)), c)));

    const TestiTassoDifetti t{text(u"lblTotDifP"_s), text(u"lblTotDifM"_s), text(u"lblTotDifG"_s), text(u"difcont"_s),
                              text(u"dimdg"_s),      text(u"MTRIL"_s),      text(u"lblTotDifTot"_s)};
    setText(u"TotDif100"_s, difettiSuCentoMetri(t, m_profilo == ProfiloDife4o::ArticoloDisegnoVariante));
    setText(u"percdif"_s, percentualeDifettosita(text(u"TotaleBonificoDispo"_s), text(u"MTRIL"_s), u"---"_s));
}

void ActDife4o::intestazioneDisposizione()
{
    const QString c = dataControl.connectionString;
    // The whole work order, whatever the selection: all its pieces and all
    // its active defects, found under the code as the row stores it or with
    // the one blank after it an importer leaves (the trimmed code alone
    // found none of a work order stored with the blank, and printed it as
    // empty); of a work order kept under both spellings, each is a work
    // order of its own, with its own pieces and defects.
    const QString codice = testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s));
    const Params p = parametriPezzeDellaDispo(codice);
    const Params pd = parametriDifettiDellaDispo(codice);
    // A sum over pieces none of which holds the figure prints nothing, as
    // in the article blocks, not 0,00 as if read; the rates then show "--".
    auto metri = [&](const char *colonna) {
        const DbValue v = dife4Valore(u"SELECT SUM("_s + QString::fromLatin1(colonna)
                                          + u") AS Ritorno FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo(),
                                      p, c);
        return v.isNull() ? QString() : formatValue(DbValue(NullInValuta(v)), u"##,##0.00"_s);
    };
    setText(u"MTRIL"_s, metri("KQ02_MT_LORDI"));
    setText(u"TotaleBonificoDispo"_s, metri("KQ02_BONIFICO"));
    const QString attivi = u" FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaDispo() + u" AND KQ03_STATO = 'A'"_s;
    for (const auto &m : kDife4Misure)
        setText(QString::fromLatin1(m.campo),
                QString::number(
                    dife4Conta(u"SELECT KQ03_ID"_s + attivi + u" AND "_s + QString::fromLatin1(m.test), pd, c)));
    setText(u"difcont"_s, metriDifettiContinui(dife4Valore(u"SELECT SUM(KQ03_BONIFICO) AS Ritorno"_s + attivi
                                                               + u" AND KQ03_DIMENSIONE = '+'"_s,
                                                           pd, c),
                                               dife4Numero(text(u"lblTotDifC"_s)).toInteger()));
    setText(u"dimdg"_s, NullInTesto(dife4Valore(kDife4BonG, dife4Norma(text(u"kq01_norma"_s)), c)));
    if (dife4Numero(text(u"MTRIL"_s)) <= Amount(0)) {
        setText(u"TotDif100"_s, u"--"_s);
        setText(u"percdif"_s, u"--"_s);
        return;
    }
    const TestiTassoDifetti t{text(u"lblTotDifP"_s), text(u"lblTotDifM"_s), text(u"lblTotDifG"_s), text(u"difcont"_s),
                              text(u"dimdg"_s),      text(u"MTRIL"_s),      text(u"lblTotDifTot"_s)};
    setText(u"TotDif100"_s, difettiSuCentoMetri(t, true, u"--"_s));
    setText(u"percdif"_s, percentualeDifettosita(text(u"TotaleBonificoDispo"_s), text(u"MTRIL"_s), u"--"_s));
}

ActDife4::ActDife4()
{
    caption = u"Riepilogo Difetti per tipologia\\articolo"_s;
    page.bottomMargin = 500;
    dife4TestataPagina(*this, 1185);
    impostaCornice(sectionNamed(u"PageHeader"_s), VarianteCornice::ConDate);

    Section &gh = addGroupHeader(u"GroupHeader1"_s, u"ARTICOLO"_s, 780);
    dife4Didascalia(gh, "Field55", {1100, 100, 1100, 255}, u"Articolo:"_s);
    dife4Campo(gh, "Field54", {2200, 100, 3500, 255}, "ARTICOLO").font = kDife4Grassetto;
    Field &metri = dife4Campo(gh, "Field56", {5800, 100, 1500, 255});
    metri.font = kDife4Grassetto;
    metri.align = Align::Right;
    dife4Didascalia(gh, "Field57", {7400, 100, 500, 255}, u"Mt"_s);
    dife4Elenco(*this, gh, 450);
    // The gross metres of every selected piece of the article, with or
    // without defects.
    gh.onFormat = [this] {
        // Of a work order kept under both spellings, the one the piece
        // names: a piece joined to both twins counted twice.
        QString sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                      + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                      + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s;
        Params p;
        if (!consegne.pezze.sql.trimmed().isEmpty()) {
            sql += u"("_s + consegne.pezze.sql + u") AND "_s;
            p = consegne.pezze.parametri;
        }
        // Trimmed and without letter case, as the data source groups it.
        sql += u"LOWER(COALESCE(LTRIM(RTRIM(KQ01_ARTICOLO)), '')) = LOWER(?)"_s;
        p.append(dife4Chiave(text(u"Field54"_s)));
        setText(u"Field56"_s, dife4Metri(dife4Valore(sql, p, dataControl.connectionString)));
    };

    Section &f1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 300);
    f1.addLine(u"Line3"_s, 1000, 150, 10900, 150);
    dife4PiePagina(*this, 555);
}

} // namespace tz::reports::defects
