/*
 * Reports the working days between a work order's delivery note, load, inspection and delivery.
 * The constructor lays out one of three profiles and hangs hooks on the sections. The detail's
 * hook, riga(), gets the dates from dateDispo(), turns them into spans with spanConsegna(), writes
 * the controls and adds the row to two running sums. piedeCliente() prints and clears the
 * customer's sum, piedeReport() prints the report's, and onReportStart clears both. The hooks find
 * controls by name, so a name changed in the constructor has to change in them too.
 */
#include "liste1consegne.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "quality/statistiche.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// Entry i explains the span that riga() writes to GG(i+1): both legends and the pairs in riga()
// have to keep one order.
const char *const kConsegneLegenda[5] = {"GG1 = DT CARICO - DT DDT", "GG2 = DT INIZIO CONTROLLO - DT CARICO",
                                         "GG3 = DT FINE CONTROLLO - DT CARICO", "GG4 = DT PRIMA CONSEG. - DT CARICO",
                                         "GG5 = DT ULTIMA CONSEG. - DT CARICO"};
const char *const kConsegneLegendaCliente[5] = {"GG1 = DT CARICO - DT DDT", "GG2 = DT INIZIO- DT CARICO",
                                                "GG3 = DT FINE - DT CARICO", "GG4 = DT PRIMA CONSEG. - DT CARICO",
                                                "GG5 = DT ULTIMA CONSEG. - DT CARICO"};

// Null, empty text and the nullDate() marker all become nullopt, so the span code has a single
// case of a missing date to handle.
std::optional<QDate> consegneData(const DbValue &v)
{
    if (v.isNull() || NullInTesto(v).isEmpty())
        return std::nullopt;
    const QDateTime d = NullInData(v);
    if (d == nullDate())
        return std::nullopt;
    return d.date();
}

// An average halves to even at `decimali`, rounded once from the exact
// quotient; none for no rows.
Amount consegneMedia(Amount somma, int64_t righe, int decimali)
{
    // Guards the division when there are no rows. Otherwise 5 days over 2 rows at 0 decimals is
    // 2.5 and gives 2, while 7 over 2 is 3.5 and gives 4.
    if (righe == 0)
        return {};
    return quozienteArrotondato(somma, Amount(int(righe)), decimali).value_or(Amount());
}

Label &consegneEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = false)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.size = 7;
    l.font.bold = grassetto;
    return l;
}

Field &consegneCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato = {},
                     const QString &formato = {}, Align a = Align::Left)
{
    Field &f = s.addField(nome, r, dato, formato);
    f.font.size = 7;
    f.align = a;
    f.canGrow = false;
    return f;
}

} // namespace

// Runs two aggregate queries, one on the pieces and one on their packing lists. MIN and MAX
// without grouping return one row of nulls even when nothing matches, so a work order without
// pieces yields a DateDispo of empty dates; nullopt is kept for a query that failed.
std::optional<DateDispo> dateDispo(const QString &dispo, const QString &connection)
{
    const QString conn = connectionOrMain(connection);
    DateDispo d;
    Query pezze(conn);
    // The pieces under either spelling of the code (with or without the one
    // blank an importer leaves), as the statistics' query counted them; of
    // a code kept under both spellings, two work orders, only those of the
    // row's own.
    const Params codici = parametriPezzeDellaDispo(dispo);
    if (!pezze.exec(u"SELECT MIN(KQ02_DATA_LAV), MAX(KQ02_DATA_LAV) FROM KQ02_PEZZE WHERE "_s
                        + condizionePezzeDellaDispo(),
                    codici))
        return std::nullopt;
    if (pezze.next()) {
        d.inizio = consegneData(pezze.value(0));
        d.fine = consegneData(pezze.value(1));
    }
    Query liste(conn);
    if (!liste.exec(u"SELECT MIN(KQ04_DATA_B), MAX(KQ04_DATA_B) FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 IN "
                    "(SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s
                        + condizionePezzeDellaDispo() + u")"_s,
                    codici))
        return std::nullopt;
    if (liste.next()) {
        d.primaConsegna = consegneData(liste.value(0));
        d.ultimaConsegna = consegneData(liste.value(1));
    }
    return d;
}

std::optional<int> spanConsegna(const std::optional<QDate> &dopo, const std::optional<QDate> &prima,
                                bool azzeraNegativi)
{
    if (!dopo || !prima)
        return std::nullopt;
    // Arguments go in the order of the legend, minuend first. A result of -2 becomes 0 with
    // azzeraNegativi and stays -2 without it.
    const int giorni = GiorniLavorativi(*dopo, *prima);
    return azzeraNegativi && giorni < 0 ? 0 : giorni;
}

// Adds the sections in nesting order: group headers from the outside in, the detail, then the
// group footers from the inside out. Per customer that is headers 4, 3, 1, 2 and footers 2, 1, 3,
// 4; in the other profiles headers 1, 2 and footers 2, 1. The footers of height 0 are there to
// keep this pairing.
ActConseFamiglia::ActConseFamiglia(ProfiloConsegne profilo) : m_profilo(profilo)
{
    const bool perCliente = profilo == ProfiloConsegne::PerCliente;
    const bool produzione = profilo == ProfiloConsegne::Produzione;
    caption = produzione ? u"Statistiche di consegna\\produzione"_s : u"Statistiche di consegna"_s;
    const Tw x0 = 800;
    const Tw destra = 11100;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1100);
    // Inside the frame: it lies 500 twips in from the paper's edges.
    page.bottomMargin = 500;
    Label &titolo = ph.addLabel(u"Label4"_s, {x0, 650, 9500, 320}, caption);
    titolo.font.size = 12;
    titolo.font.bold = true;
    // Reads `scelta` when a page is formatted, because the opener fills it after construction; the
    // caption put in Label4 above is replaced then. The hook holds `this`, as the others do, so
    // the report has to stay at its address.
    ph.onFormat = [this, produzione] {
        disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), scelta.codice.stampaCodice,
                                                scelta.codice.voceSelezionata));
        setText(u"Label4"_s, (produzione ? u"Statistiche dal "_s : u"Statistiche di consegna dal "_s) + scelta.daData
                                 + u" al "_s + scelta.aData);
    };

    // The opening band: the first row's customer (not in the per-customer
    // profile) and the legend of the spans.
    Section &apertura = addGroupHeader(perCliente ? u"GroupHeader4"_s : u"GroupHeader1"_s, QString(), 1500);
    Tw y = 60;
    if (!perCliente) {
        consegneEtichetta(apertura, u"Label1"_s, {x0, y, 800, 240}, u"Cliente:"_s, true);
        consegneCampo(apertura, u"KQ01_CLIENTE"_s, {x0 + 800, y, 900, 240}, u"KQ01_CLIENTE"_s).font.bold = true;
        consegneCampo(apertura, u"KQ01_CODDES"_s, {x0 + 1700, y, 6000, 240}, u"KQ01_CODDES"_s).font.bold = true;
        y += 300;
    }
    for (int i = 0; i < 5; ++i, y += 220)
        consegneEtichetta(apertura, u"lblLegenda"_s + QString::number(i + 1), {x0, y, 6000, 220},
                          QString::fromLatin1(perCliente ? kConsegneLegendaCliente[i] : kConsegneLegenda[i]));
    // The height follows the lines placed: 360 + 1100 + 60 = 1520 with the customer line, 60 +
    // 1100 + 60 = 1220 without it.
    apertura.height = y + 60;

    // Column captions, again at the top of every page.
    Section &titoli = addGroupHeader(perCliente ? u"GroupHeader3"_s : u"GroupHeader2"_s, QString(), 400);
    titoli.repeat = Repeat::OnPage;
    titoli.addLine(u"LineTitoli"_s, x0, 330, destra, 330);

    // Hides the Colonna of elenco.h inside this constructor. Here `campo` is a control name and
    // the key that largo() looks up, not a data column.
    struct Colonna {
        const char *titolo, *campo;
        Tw larghezza;
        bool numero;
    };
    // The widths have to fit between x0 and destra, which is 11100: per customer they end at
    // 10600, otherwise at 10450. Field10 is the customer's code in the first set and the metres in
    // the second.
    const std::vector<Colonna> colonne =
        perCliente ? std::vector<Colonna>{{"CLIENTE", "Field10", 800, false}, {"", "Field11", 2900, false},
                                          {"Dispo", "CTOTPZ", 700, true},    {"Mt.lavor.", "CTMC", 1200, true},
                                          {"Lotto Medio", "CMMC", 1200, true}, {"GG1", "CTGG1", 600, true},
                                          {"GG2", "CTGG2", 600, true},       {"GG3", "CTGG3", 600, true},
                                          {"GG4", "CTGG4", 600, true},       {"GG5", "CTGG5", 600, true}}
                   : std::vector<Colonna>{{"Dispo.Num.", "KQ01_COD_NUMERO_KQ02", 900, false},
                                          {"Articolo", "Field4", 1300, false},
                                          {"Mt.Visitati", "Field10", 950, true},
                                          {"DataCar.", "KQ01_DATA", 750, false},
                                          {"DataDDT", "KQ01_BOLLAD", 750, false},
                                          {"GG1", "GG1", 400, true},
                                          {"DataInizio", "DATAI", 750, false},
                                          {"GG2", "GG2", 400, true},
                                          {"DataFine", "DATAF", 750, false},
                                          {"GG3", "GG3", 400, true},
                                          {"PrimaCon.", "DATAC", 750, false},
                                          {"GG4", "GG4", 400, true},
                                          {"UltimaCon.", "DATAU", 750, false},
                                          {"GG5", "GG5", 400, true}};
    QHash<QString, Tw> xDi;
    {
        Tw x = x0;
        int n = 0;
        for (const Colonna &c : colonne) {
            xDi.insert(QString::fromLatin1(c.campo), x);
            // A caption over figures ends where they end; one over a text
            // may take the whole column ("UltimaCon." in bold needs 740).
            if (*c.titolo)
                consegneEtichetta(titoli, u"lblCol"_s + QString::number(++n),
                                  {x, 60, c.larghezza - (c.numero ? 30 : 10), 240},
                                  QString::fromLatin1(c.titolo), true)
                    .align = c.numero ? Align::Right : Align::Left;
            x += c.larghezza;
        }
    }
    // Box of a column by its control name, shared by detail and footers so that figures line up;
    // the report's footer then moves `top`. Per customer, Field10 gives left 800 and width 770. An
    // unknown name gives an empty rectangle, so a name changed in `colonne` has to change in the
    // calls too.
    auto largo = [&](const char *campo) {
        for (const Colonna &c : colonne)
            if (qstrcmp(c.campo, campo) == 0)
                return TwRect{xDi.value(QString::fromLatin1(campo)), 0, c.larghezza - 30, 220};
        return TwRect{};
    };

    if (perCliente) {
        addGroupHeader(u"GroupHeader1"_s, QString(), 0);
        // A customer's code an importer stored with the blank after it is
        // the same customer: the range reads the code trimmed and the query
        // orders by it, so its work orders come right after the others and
        // count in its one line and averages.
        addGroupHeader(u"GroupHeader2"_s, u"KQ01_CLIENTE"_s, 0).groupKeyAsCode = true;
    }

    // Detail: the line of the work order (hidden per customer: its fields
    // serve the computation only).
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, perCliente ? 0 : 240);
    const QString fmtData = perCliente ? u"dd/mm/yyyy"_s : u"dd/mm/yy"_s;
    const Tw xd = x0;
    if (perCliente) {
        det.visible = false;
        // The control names are those of the visible layouts, so riga() needs no branch for this
        // profile. They can share one position since none is shown.
        for (const char *c : {"KQ01_COD_NUMERO_KQ02", "Field4", "KQ01_DATA", "KQ01_BOLLAD", "DATAI", "DATAF", "DATAC",
                              "DATAU", "GG1", "GG2", "GG3", "GG4", "GG5"}) {
            const QString nome = QString::fromLatin1(c);
            QString dato;
            if (nome == u"KQ01_COD_NUMERO_KQ02"_s || nome == u"KQ01_DATA"_s || nome == u"KQ01_BOLLAD"_s)
                dato = nome;
            else if (nome == u"Field4"_s)
                dato = u"KQ01_ARTICOLO"_s;
            const bool data = nome.startsWith(u"DATA"_s) || nome == u"KQ01_DATA"_s || nome == u"KQ01_BOLLAD"_s;
            consegneCampo(det, nome, {xd, 0, 800, 220}, dato, data ? fmtData : QString()).visible = false;
        }
    } else {
        consegneCampo(det, u"KQ01_COD_NUMERO_KQ02"_s, largo("KQ01_COD_NUMERO_KQ02"), u"KQ01_COD_NUMERO_KQ02"_s);
        consegneCampo(det, u"Field4"_s, largo("Field4"), u"KQ01_ARTICOLO"_s);
        consegneCampo(det, u"Field10"_s, largo("Field10"), u"KQ02_MT_LORDI"_s, u"#,##0.00"_s, Align::Right);
        consegneCampo(det, u"KQ01_DATA"_s, largo("KQ01_DATA"), u"KQ01_DATA"_s, fmtData);
        consegneCampo(det, u"KQ01_BOLLAD"_s, largo("KQ01_BOLLAD"), u"KQ01_BOLLAD"_s, fmtData);
        // Bound to the row's own dates in the production profile; elsewhere unbound, and riga()
        // writes the looked-up dates.
        consegneCampo(det, u"DATAI"_s, largo("DATAI"), produzione ? u"INIZIO"_s : QString(), fmtData);
        consegneCampo(det, u"DATAF"_s, largo("DATAF"), produzione ? u"FINE"_s : QString(), fmtData);
        for (const char *c : {"DATAC", "DATAU"})
            consegneCampo(det, QString::fromLatin1(c), largo(c), QString(), fmtData);
        for (const char *c : {"GG1", "GG2", "GG3", "GG4", "GG5"})
            consegneCampo(det, QString::fromLatin1(c), largo(c), QString(), QString(), Align::Right);
    }
    // Added in each profile because riga() takes the metres from it. Despite the control's name it
    // is bound to KQ02_MT_LORDI, so that column is what gets summed.
    consegneCampo(det, u"KQ01_MT_CARICO"_s, {xd, 0, 100, 220}, u"KQ02_MT_LORDI"_s).visible = false;
    det.onFormat = [this] { riga(); };

    // Footers: per customer (its own profile), then the report's.
    if (perCliente) {
        Section &gf2 = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 260);
        consegneCampo(gf2, u"Field10"_s, largo("Field10"), u"KQ01_CLIENTE"_s);
        consegneCampo(gf2, u"Field11"_s, largo("Field11"), u"KQ01_CODDES"_s);
        for (const char *c : {"CTOTPZ", "CTMC", "CMMC", "CTGG1", "CTGG2", "CTGG3", "CTGG4", "CTGG5"})
            consegneCampo(gf2, QString::fromLatin1(c), largo(c), QString(), QString(), Align::Right);
        gf2.onFormat = [this] { piedeCliente(); };
    } else {
        addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 0);
    }
    Section &gf1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, perCliente ? 400 : 640);
    gf1.addLine(u"LineTotali"_s, x0, 40, destra, 40);
    // `sotto` ends with nullptr and its positions carry meaning: 0 is the count, 1 the metres, and
    // from 2 on the spans, numbered i - 1, so GG1 at position 2 gives TGG1. An empty name skips
    // its place, which the second row uses to leave room for "MEDIA".
    auto rigaTotale = [&](Tw yy, const char *conteggio, const char *metri, const char *giorni, const char *sotto[]) {
        for (int i = 0; sotto[i]; ++i) {
            TwRect r = largo(sotto[i]);
            r.top = yy;
            const QString nome = i == 0 ? QString::fromLatin1(conteggio)
                                 : i == 1 ? QString::fromLatin1(metri)
                                          : QString::fromLatin1(giorni) + QString::number(i - 1);
            if (!nome.isEmpty())
                consegneCampo(gf1, nome, r, QString(), QString(), i == 0 && !perCliente ? Align::Left : Align::Right)
                    .font.bold = true;
        }
    };
    if (perCliente) {
        // CMMC is left out: at position 2 it would take the name MGG1 and push the spans along by
        // one. Its average is placed by hand below.
        const char *sotto[] = {"CTOTPZ", "CTMC", "CTGG1", "CTGG2", "CTGG3", "CTGG4", "CTGG5", nullptr};
        rigaTotale(100, "TOTPZ", "TMC", "MGG", sotto);
        TwRect r = largo("CMMC");
        r.top = 100;
        consegneCampo(gf1, u"MMC"_s, r, QString(), QString(), Align::Right).font.bold = true;
        // The sums of the spans are kept, not shown.
        for (int i = 1; i <= 5; ++i)
            consegneCampo(gf1, u"TGG"_s + QString::number(i), r).visible = false;
        consegneCampo(gf1, u"fldMedia"_s, r).visible = false;
    } else {
        const char *sotto[] = {"KQ01_COD_NUMERO_KQ02", "Field10", "GG1", "GG2", "GG3", "GG4", "GG5", nullptr};
        rigaTotale(100, "TOTPZ", "TMC", "TGG", sotto);
        rigaTotale(360, "", "MMC", "MGG", sotto);
        TwRect r = largo("KQ01_COD_NUMERO_KQ02");
        r.top = 360;
        Field &media = consegneCampo(gf1, u"fldMedia"_s, r);
        media.setText(u"MEDIA"_s);
        media.font.bold = true;
    }
    gf1.onFormat = [this] { piedeReport(); };
    if (perCliente) {
        addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 0);
        addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 0);
    }
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 420);
    aggiungiPiePaginaElenco(pf, x0, destra);

    // Keeps a second run of the same object from adding to the first. Outside the per-customer
    // profile nothing else clears m_cliente, which grows there unprinted.
    onReportStart = [this] {
        m_report = {};
        m_cliente = {};
    };
}

// Writes the dates and the five spans of one work order into the controls, then adds the row to
// both sums. The footers print from those sums and query nothing, so a row formatted twice would
// count twice.
void ActConseFamiglia::riga()
{
    // The pieces by the work order's code, which an importer may have left
    // with a blank after it, on the work order, on its pieces or on both.
    const DbValue numero = value(u"KQ01_COD_NUMERO_KQ02"_s);
    // The code goes to dateDispo() as stored, with any blank, since the look-up tells the two
    // spellings apart by it; the trimmed form serves in the error text.
    const QString codice = numero.isText() ? numero.text() : NullInTesto(numero);
    const QString dispo = trimBlanks(codice);
    const bool produzione = m_profilo == ProfiloConsegne::Produzione;
    const std::optional<DateDispo> date = dateDispo(codice, dataControl.connectionString);
    if (!date)
        throw std::runtime_error(("Errore nella lettura delle date della disposizione " + dispo).toStdString());
    std::optional<QDate> inizio = date->inizio, fine = date->fine;
    if (produzione) {
        inizio = consegneData(value(u"INIZIO"_s));
        fine = consegneData(value(u"FINE"_s));
    } else {
        setText(u"DATAI"_s, inizio ? formatValue(DbValue(*inizio), get<Field>(u"DATAI"_s).outputFormat) : QString());
        setText(u"DATAF"_s, fine ? formatValue(DbValue(*fine), get<Field>(u"DATAF"_s).outputFormat) : QString());
    }
    for (const auto &[campo, data] : {std::pair{u"DATAC"_s, date->primaConsegna}, std::pair{u"DATAU"_s, date->ultimaConsegna}})
        setText(campo, data ? formatValue(DbValue(*data), get<Field>(campo).outputFormat) : QString());

    const std::optional<QDate> carico = consegneData(value(u"KQ01_DATA"_s));
    const std::optional<QDate> ddt = consegneData(value(u"KQ01_BOLLAD"_s));
    // The load date is in all five pairs, so without it no span can be worked out; a missing
    // delivery note date affects GG1 alone.
    const std::array<std::pair<std::optional<QDate>, std::optional<QDate>>, 5> coppie = {
        std::pair{carico, ddt}, std::pair{inizio, carico}, std::pair{fine, carico},
        std::pair{date->primaConsegna, carico}, std::pair{date->ultimaConsegna, carico}};
    m_report.righe += 1;
    m_cliente.righe += 1;
    for (size_t i = 0; i < coppie.size(); ++i) {
        // CONPR computes nothing without a load date; its spans keep "---".
        const std::optional<int> giorni = (produzione && !carico)
                                              ? std::nullopt
                                              : spanConsegna(coppie[i].first, coppie[i].second, !produzione);
        setText(u"GG"_s + QString::number(i + 1),
                giorni ? QString::number(*giorni) : produzione ? u"---"_s : u"0"_s);
        // A missing span adds 0 while its row is counted. With spans of 4, none and 5 the sum is 9
        // over 3 rows, an average of 3 and not 4.5.
        const Amount valore(giorni.value_or(0));
        m_report.giorni[i] += valore;
        m_cliente.giorni[i] += valore;
    }
    const Amount metri = NullInValuta(DbValue(text(u"KQ01_MT_CARICO"_s)));
    m_report.metri += metri;
    m_cliente.metri += metri;
}

// Wired in the per-customer profile alone. riga() has already summed the customer's work orders
// through the hidden detail, so this needs no look-up of its own.
void ActConseFamiglia::piedeCliente()
{
    setText(u"CTOTPZ"_s, QString::number(m_cliente.righe));
    setText(u"CTMC"_s, formatValue(DbValue(m_cliente.metri), u"###,###.00"_s));
    setText(u"CMMC"_s, formatValue(DbValue(consegneMedia(m_cliente.metri, m_cliente.righe, 2)), u"###,###.00"_s));
    for (int i = 0; i < 5; ++i)
        setText(u"CTGG"_s + QString::number(i + 1),
                QString::number(consegneMedia(m_cliente.giorni[size_t(i)], m_cliente.righe, 0).toInteger()));
    // Comes last, after the averages have used the sums: the next customer's rows begin from zero.
    m_cliente = {};
}

// Averages come from the sums over all work orders, not from the customers' averages: one customer
// with a single order of 10 days and another with three of 2 days give 16 / 4 = 4, not (10 + 2) /
// 2 = 6.
void ActConseFamiglia::piedeReport()
{
    const bool perCliente = m_profilo == ProfiloConsegne::PerCliente;
    setText(u"TOTPZ"_s, QString::number(m_report.righe));
    for (int i = 0; i < 5; ++i) {
        const Amount somma = m_report.giorni[size_t(i)];
        setText(u"TGG"_s + QString::number(i + 1), regional::numberText(somma));
        // Whole days per customer, two decimals otherwise: 10 days over 4 rows average to 2 or to
        // 2.50.
        const Amount media = consegneMedia(somma, m_report.righe, perCliente ? 0 : 2);
        setText(u"MGG"_s + QString::number(i + 1),
                perCliente ? QString::number(media.toInteger()) : formatValue(DbValue(media), u"###,##0.00"_s));
    }
    if (perCliente) {
        setText(u"TMC"_s, formatValue(DbValue(m_report.metri), u"###,###.00"_s));
        setText(u"MMC"_s, formatValue(DbValue(consegneMedia(m_report.metri, m_report.righe, 2)), u"###,###.00"_s));
    } else {
        setText(u"TMC"_s, formatValue(DbValue(m_report.metri.round(0)), u"###,##0"_s));
        // Divides the exact metres, not the rounded total above: 301.4 over 2 rows is 150.7 and
        // prints 151, where the printed 301 over 2 would give 150.
        setText(u"MMC"_s, formatValue(DbValue(consegneMedia(m_report.metri, m_report.righe, 0)), u"###,##0"_s));
    }
}

void registerListe1Consegne()
{
    // The registry is given factories, so each call of one builds a new layout whose `scelta`
    // holds its defaults until an opener fills it.
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActConse"_s, [] { return std::make_unique<ActConse>(); });
    reg.registerLayout(u"ActConPR"_s, [] { return std::make_unique<ActConPR>(); });
    reg.registerLayout(u"ActConseC"_s, [] { return std::make_unique<ActConseC>(); });
}

} // namespace tz::reports
