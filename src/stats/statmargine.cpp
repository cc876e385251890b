#include "statmargine.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "exchange/export/esportazione.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "reports/lists/cornice.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace tz::stats {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

constexpr Tw kMargineLarghezza = kLarghezzaStatistica;
const QString kTrattini = u"---"_s;

struct MargineColonna {
    const char16_t *nome;
    const char16_t *intestazione;
    Tw x, w;
};

Label &margineIntestazione(Section &ph, const MargineColonna &c)
{
    return intestazioneStatistica(ph, QString::fromUtf16(c.nome), c.x, c.w, QString::fromUtf16(c.intestazione));
}

Field &margineCampo(Section &s, const QString &nome, Tw x, Tw y, Tw w, const QString &dato = {},
                    const QString &formato = {}, bool destra = true)
{
    Field &f = s.addField(nome, {x, y, w, 200}, dato, formato);
    f.font = FontSpec{u"Arial"_s, 8};
    f.wordWrap = false;
    if (destra)
        f.align = Align::Right;
    return f;
}

Field &margineSomma(Section &s, const QString &nome, Tw x, Tw y, Tw w, const QString &dato, const QString &formato,
                    const QString &gruppo)
{
    Field &f = margineCampo(s, nome, x, y, w, dato, formato);
    f.summary = Summary::Sum;
    f.summaryGroup = gruppo;
    return f;
}

// The time of a PROD7 line and its metres per minute: 60 seconds or less
// give "---" and "0"; else whole minutes and the printed metres over them.
void prod7TempoERitmo(Report &r, const QString &tempo, const QString &ritmo, const QString &metri)
{
    const Amount secondi = numeroStampato(r.text(tempo));
    if (secondi <= Amount(60)) {
        r.setText(tempo, kTrattini);
        r.setText(ritmo, u"0"_s);
        return;
    }
    const Amount minuti = quozienteArrotondato(secondi, Amount(60), 0).value_or(Amount());
    r.setText(tempo, numeroSemplice(minuti));
    const Amount m = numeroStampato(r.text(metri));
    r.setText(ritmo, numeroSemplice(quozienteArrotondato(m, numeroStampato(r.text(tempo)), 2).value_or(Amount())));
}

constexpr MargineColonna kProd7Colonne[] = {
    {u"Label2", u"Metri visitati", 1984, 1640},   {u"Label3", u"Fatturato", 3685, 1640},
    {u"Label4", u"Tempo Netto", 5386, 1500},      {u"Label5", u"Mt\\Min Netti", 6945, 1215},
    {u"Label6", u"Tempo Globale", 8220, 1215},    {u"Label7", u"Mt\\Min Globali", 9496, 1400},
};

// "###,##0.00000" with the regional separators; the report's formats stop
// at the four decimals of an amount.
QString cinqueDecimali(double v)
{
    const QString fisso = QString::number(std::abs(v), 'f', 5);
    const qsizetype punto = fisso.indexOf(u'.');
    QString intero = fisso.left(punto);
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    return (v < 0 && fisso != u"0.00000"_s ? u"-"_s : QString()) + intero + u',' + fisso.mid(punto + 1);
}

} // namespace

ActTZStatPROD7::ActTZStatPROD7()
{
    caption = u"Riepilogo Tempi Per Dispo"_s;
    marginiStatistica(*this);
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1080);
    titoloStatistica(ph, caption, true);
    for (const MargineColonna &c : kProd7Colonne)
        margineIntestazione(ph, c);
    ph.onFormat = [this] { decoraPagina(); };

    Section &cliente = addGroupHeader(u"GroupHeader1"_s, u"CLIENTE"_s, 315);
    // A customer code an importer left with a blank after it is the same
    // customer: one block and one total line with all its work orders.
    cliente.groupKeyAsCode = true;
    margineCampo(cliente, u"CLIENTE"_s, 142, 60, 800, u"CLIENTE"_s, {}, false);
    margineCampo(cliente, u"DESCCLI"_s, 992, 60, 5000, u"DESCCLI"_s, {}, false);
    // The work order as the line shows it (DISPO, trimmed and in capitals
    // on either form): on the code as each piece stores it, a work order
    // whose pieces carry it with and without the blank an importer leaves
    // made two lines, each with part of its metres and times.
    addGroupHeader(u"GroupHeader2"_s, u"DISPO"_s, 0);
    addSection(SectionKind::Detail, u"Detail"_s, 0);

    // The work-order line and the customer line: the same columns, sums
    // over their own group.
    struct Riga {
        const char16_t *sezione, *gruppo, *suffisso;
        Tw altezza, y;
    };
    for (const Riga &r : {Riga{u"GroupFooter2", u"GroupHeader2", u"", 225, 0},
                          Riga{u"GroupFooter1", u"GroupHeader1", u"C", 615, 150}}) {
        const QString suff = QString::fromUtf16(r.suffisso);
        const QString gruppo = QString::fromUtf16(r.gruppo);
        Section &s = addSection(SectionKind::GroupFooter, QString::fromUtf16(r.sezione), r.altezza);
        if (suff.isEmpty()) {
            margineCampo(s, u"DISPO"_s, 567, r.y, 1350, u"DISPO"_s, {}, false);
        } else {
            s.addLine(u"Line2"_s, 0, 60, kMargineLarghezza, 60);
            margineCampo(s, u"DESCCLI"_s + suff, 142, r.y, 2050, u"DESCCLI"_s, {}, false).font.size = 8.5;
        }
        // No piece measured: the metres stay empty, not 0,00 as if read.
        margineSomma(s, u"txtMetri"_s + suff, 2268, r.y, 1356, u"METRI"_s, u"###,##0.00"_s, gruppo)
            .emptyWithoutNumbers = true;
        margineSomma(s, u"txtFatturato"_s + suff, 3685, r.y, 1640, u"FATTURATO"_s, u"#,##0.00"_s, gruppo);
        margineSomma(s, u"txtTNetto"_s + suff, 5386, r.y, 1500, u"TNETTO"_s, {}, gruppo);
        margineCampo(s, suff.isEmpty() ? u"MTMINN"_s : u"txtMtMinN"_s + suff, 6945, r.y, 1215,
                     suff.isEmpty() ? u"MTMINN"_s : QString());
        margineSomma(s, u"txtTGlobale"_s + suff, 8220, r.y, 1215, u"TGlobale"_s, {}, gruppo);
        margineCampo(s, suff.isEmpty() ? u"MTMING"_s : u"txtMtMinG"_s + suff, 9496, r.y, 1400,
                     suff.isEmpty() ? u"MTMING"_s : QString());
        s.onFormat = [this, suff] {
            const QString rn = suff.isEmpty() ? u"MTMINN"_s : u"txtMtMinN"_s + suff;
            const QString rg = suff.isEmpty() ? u"MTMING"_s : u"txtMtMinG"_s + suff;
            prod7TempoERitmo(*this, u"txtTNetto"_s + suff, rn, u"txtMetri"_s + suff);
            prod7TempoERitmo(*this, u"txtTGlobale"_s + suff, rg, u"txtMetri"_s + suff);
        };
    }

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 540);
    reports::aggiungiPiePaginaElenco(pf, 0, kMargineLarghezza);
}

// ---- PROD8 ------------------------------------------------------------------------

namespace {

// The time, cost and margin columns 1205 twips apart: their captions in
// bold need up to 1165; the hourly margin gives up the room it does not use.
constexpr MargineColonna kProd8Colonne[] = {
    {u"Label3", u"Fatturato", 3543, 1080},      {u"Label5", u"Metri visitati", 4677, 1360},
    {u"Label6", u"Tempo Globale", 6094, 1190},  {u"Label7", u"Costo Variabile", 7299, 1190},
    {u"Label8", u"Margine Contr.", 8504, 1190}, {u"Label9", u"M.C.Orario", 9709, 1187},
};

const QStringList &prod8CampiCsv()
{
    static const QStringList c{u"Cliente"_s, u"Fatturato"_s, u"Metri"_s, u"Tempo"_s,
                               u"Costo"_s,   u"Margine"_s,   u"Orario"_s};
    return c;
}

} // namespace

const records::Formato &formatoTestataProd8()
{
    static const records::Formato f{
        u"testata"_s,
        {records::campoCostante(u"testata"_s, 1,
                                u"Cliente;Fatturato;Metri Visitati;Tempo Globale;Costo Variabile;Margine Contr.;M.C.Orario"_s)},
        std::nullopt};
    return f;
}

const records::Formato &formatoRigaProd8()
{
    static const records::Formato f = [] {
        records::Formato r;
        r.nome = u"cliente"_s;
        r.separatore = u';';
        // A name that holds ";" or a character the code page lacks is
        // written with a blank or "?" there: the line keeps its fields.
        r.sostituisci = true;
        r.perFoglio = true;
        for (const QString &n : prod8CampiCsv())
            r.campi.append(records::Campo{n});
        r.campi.last().chiusoDaSeparatore = false;
        return r;
    }();
    return f;
}

ActTZStatPROD8::ActTZStatPROD8()
{
    caption = u"Riepilogo Margine Contributivo"_s;
    marginiStatistica(*this);

    Section &rh = addSection(SectionKind::ReportHeader, u"ReportHeader"_s, 0);
    rh.onFormat = [this] {
        const QString nome = parametri.codice.trimmed().toUpper().left(5) == u"PROD9"_s ? u"prod9.csv"_s
                                                                                         : u"prod8.csv"_s;
        percorsoCsv = esportazione::percorsoFile(nome);
        erroreCsv.clear();
        m_csv.emplace(percorsoCsv, records::FineRiga::CrLf);
        m_csv->aggiungi(formatoTestataProd8(), {});
    };

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 975);
    titoloStatistica(ph, caption, true);
    margineIntestazione(ph, {u"Label1", u"", 142, 700});
    margineIntestazione(ph, {u"Label2", u"", 850, 2600});
    for (const MargineColonna &c : kProd8Colonne)
        margineIntestazione(ph, c);
    ph.onFormat = [this] {
        setText(u"lblTitolo"_s, u"Riepilogo Margine Contributivo dal "_s + parametri.dal + u" al "_s + parametri.al);
        decoraPagina();
    };

    addGroupHeader(u"GroupHeader2"_s, QString(), 0);
    // One margin line per customer whatever blank an importer left after its code.
    addGroupHeader(u"GroupHeader1"_s, u"CLIENTE"_s, 0).groupKeyAsCode = true;
    addSection(SectionKind::Detail, u"Detail"_s, 0);

    Section &cli = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 300);
    cli.addLine(u"Line2"_s, 0, 20, kMargineLarghezza, 20);
    margineCampo(cli, u"CLIENTE"_s, 142, 60, 700, u"CLIENTE"_s, {}, false);
    margineCampo(cli, u"DESCCLI"_s, 850, 60, 2600, u"DESCCLI"_s, {}, false);
    margineSomma(cli, u"Field23"_s, 2409, 60, 1000, u"TGlobale"_s, {}, u"GroupHeader1"_s).visible = false;
    margineSomma(cli, u"txtFatturato"_s, 3969, 60, 930, u"FATTURATO"_s, u"#,##0.00"_s, u"GroupHeader1"_s);
    // No piece measured: the metres stay empty, on the page and in the file.
    margineSomma(cli, u"txtMetri"_s, 4961, 60, 1073, u"METRI"_s, u"###,##0.00"_s, u"GroupHeader1"_s)
        .emptyWithoutNumbers = true;
    margineCampo(cli, u"txtTempo"_s, 6094, 60, 1165);
    margineCampo(cli, u"txtCosto"_s, 7299, 60, 1165, {}, u"###,##0.00"_s);
    margineCampo(cli, u"txtMargine"_s, 8504, 60, 1165, {}, u"###,##0.00"_s);
    margineCampo(cli, u"txtOrario"_s, 9709, 60, 1187); // formatted by the line, five decimals
    cli.onFormat = [this] {
        rigaMargine(u"Field23"_s, u"txtFatturato"_s, u"txtTempo"_s, u"txtCosto"_s, u"txtMargine"_s, u"txtOrario"_s);
        if (!m_csv)
            return;
        // The code as the customer's, without the blank an importer may
        // have left after it on the line's last work order.
        QString codice = text(u"CLIENTE"_s);
        while (codice.endsWith(u' '))
            codice.chop(1);
        const QStringList testi{codice + u" - "_s + text(u"DESCCLI"_s),
                                text(u"txtFatturato"_s), text(u"txtMetri"_s), text(u"txtTempo"_s),
                                text(u"txtCosto"_s), text(u"txtMargine"_s), text(u"txtOrario"_s)};
        records::Valori v;
        for (int i = 0; i < testi.size(); ++i)
            v.insert(prod8CampiCsv().at(i), DbValue(testi.at(i)));
        m_csv->aggiungi(formatoRigaProd8(), v);
    };

    Section &tot = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 705);
    tot.addLine(u"Line3"_s, 0, 142, kMargineLarghezza, 142);
    margineSomma(tot, u"Field37"_s, 2409, 283, 1000, u"TGlobale"_s, {}, u"GroupHeader2"_s).visible = false;
    margineSomma(tot, u"txtFatturatoT"_s, 3969, 283, 930, u"FATTURATO"_s, u"#,##0.00"_s, u"GroupHeader2"_s);
    margineSomma(tot, u"txtMetriT"_s, 4961, 283, 1073, u"METRI"_s, u"###,##0.00"_s, u"GroupHeader2"_s)
        .emptyWithoutNumbers = true;
    margineCampo(tot, u"txtTempoT"_s, 6094, 283, 1165);
    margineCampo(tot, u"txtCostoT"_s, 7299, 283, 1165, {}, u"###,##0.00"_s);
    margineCampo(tot, u"txtMargineT"_s, 8504, 283, 1165, {}, u"###,##0.00"_s);
    margineCampo(tot, u"txtOrarioT"_s, 9709, 283, 1187);
    tot.onFormat = [this] {
        rigaMargine(u"Field37"_s, u"txtFatturatoT"_s, u"txtTempoT"_s, u"txtCostoT"_s, u"txtMargineT"_s,
                    u"txtOrarioT"_s);
    };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 540);
    reports::aggiungiPiePaginaElenco(pf, 0, kMargineLarghezza);
    addSection(SectionKind::ReportFooter, u"ReportFooter"_s, 360);

    // The file is written whole once the report has run: a temporary name
    // renamed over the old file, or nothing and a message.
    onReportEnd = [this] {
        if (!m_csv)
            return;
        QDir().mkpath(QFileInfo(percorsoCsv).absolutePath());
        if (!m_csv->salva()) {
            erroreCsv = m_csv->errore();
            msgBox(u"Impossibile scrivere il file "_s + QDir::toNativeSeparators(percorsoCsv) + u": "_s + erroreCsv,
                   Buttons::Ok, Icon::Warning);
        }
        m_csv.reset();
    };
}

void ActTZStatPROD8::rigaMargine(const QString &minuti, const QString &fatturato, const QString &tempo,
                                 const QString &costo, const QString &margine, const QString &orario)
{
    const Amount secondi = numeroStampato(text(minuti));
    if (secondi <= Amount(60)) {
        for (const QString &c : {minuti, tempo, costo, margine, orario})
            setText(c, kTrattini);
        return;
    }
    setText(minuti, numeroSemplice(quozienteArrotondato(secondi, Amount(60), 2).value_or(Amount())));
    const Amount min = numeroStampato(text(minuti));
    setText(tempo, MinutiInOre(int32_t(min.round(0).toInteger())));
    const Amount ore = quozienteArrotondato(min, Amount(60), 2).value_or(Amount());
    // The cost as typed ("12.5" is 12,50, the keypad's point); blank or
    // not a number, which the print form refuses before it gets here, is 0.
    const Amount tariffa = regional::readTypedAmount(parametri.costoOrario).value_or(Amount());
    // The product rounded once to cents: the hours carry two decimals, so
    // rate times hundredths of an hour is exact at four decimals, and one
    // division by 100 rounds it (0,2501 for 0,50 h is 0,13, never 0,1250
    // and then 0,12).
    const Amount costoOre = quozienteArrotondato(tariffa * (ore * Amount(100)), Amount(100), 2).value_or(Amount());
    setText(costo, formatValue(DbValue(costoOre), u"###,##0.00"_s));
    const Amount m = numeroStampato(text(fatturato)) - numeroStampato(text(costo));
    setText(margine, formatValue(DbValue(m), u"###,##0.00"_s));
    // Five decimals are more than an amount holds: the quotient is taken in
    // floating point and rounded there, halves to even.
    const double perOra = std::nearbyint(numeroStampato(text(margine)).toDouble() / ore.toDouble() * 1e5) / 1e5;
    setText(orario, cinqueDecimali(perOra));
}

void registerStatMargine()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actTZStat_PROD7"_s, [] { return std::make_unique<ActTZStatPROD7>(); });
    r.registerLayout(u"actTZStat_PROD8"_s, [] { return std::make_unique<ActTZStatPROD8>(); });
}

} // namespace tz::stats
