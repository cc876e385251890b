/*
 * Lists the metres inspected, their price and the hours worked by VAT section and customer, on
 * screen, on paper and as a CSV file. The form gathers its fields into a SelezioneMetriSez,
 * sqlMetriSez turns that into one query, and the same query feeds both the grid and the printed
 * report. The column aliases in the SQL tie the parts together: the report's column tables and its
 * section group look the values up by those names. A detail flag chooses between two shapes of
 * query and two layouts, and has to be the same for both. The layouts are created by name through
 * the form registry, so registerMetriSezione must run before anything is printed.
 */
#include "metrisezione.h"

#include "statanteprima.h"

#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "pieces/tools1forms.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"
#include "printing/campistampa.h"
#include "platform/db/sqlnumeri.h"
#include "reports/lists/cornice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

namespace tz::stats {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

// ---- The query --------------------------------------------------------------

SelezioneMetriSez selezioneMetriSezPredefinita(QDate oggi)
{
    // The period runs from yesterday to today, as text, because the form's boxes hold text that is
    // parsed when the query is built.
    SelezioneMetriSez s;
    s.daData = regional::dateText(oggi.addDays(-1));
    s.aData = regional::dateText(oggi);
    return s;
}

namespace {

std::optional<QDate> metriSezData(const QString &testo)
{
    const std::optional<QDateTime> d = regional::parseDateTime(testo.trimmed());
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

const QString kMetriSezTitolo = u"Report Statistica metri visitati per sezione"_s;

} // namespace

// Gives the SQL with its parameters, or nullopt with the message when a date cannot be read;
// errore may be null. Without detail there is a row for each section and customer; with it, one
// for each combination of the work order's date, number, article, composition and price with the
// working date as well.
std::optional<SqlSelezione> sqlMetriSez(const Dialect &d, const SelezioneMetriSez &s, QString *errore)
{
    const std::optional<QDate> da = metriSezData(s.daData);
    const std::optional<QDate> a = metriSezData(s.aData);
    if (!da || !a) {
        // One date is reported at a time: when neither can be read, the message names "Da Data".
        if (errore)
            *errore = stampe::erroreData(da ? u"A Data"_s : u"Da Data"_s);
        return std::nullopt;
    }
    // Code and name are taken with MIN because the grouping folds case and trailing blanks, so a
    // group may hold several spellings. Price is applied piece by piece before summing: 100 metres
    // at 0.50 and 50 at 0.80 give 90.00. The working time is divided by 3600, so a sum of 5400
    // comes out as 1.50 in OreLav.
    stampe::Frammento f(
        u"SELECT KQ01_SezioneIva AS \"SezIVA\", MIN(KQ01_Cliente) AS \"CodCliente\", "
        "MIN(KQ01_coddes) AS \"Ragione_Sociale_Cliente\", "
        "ROUND(CAST(SUM(KQ02_MT_LORDI) AS NUMERIC), 2) AS \"MetriVisitati\", "
        "ROUND(CAST(SUM(KQ02_MT_LORDI * KQ01_PREZZO) AS NUMERIC), 2) AS \"TotPrVisita\", "
        "ROUND(CAST(SUM(KQ02_TEMPO_LAV) AS NUMERIC) / 3600.0, 2) AS \"OreLav\""_s);
    // These columns are selected without an aggregate, so each must also be in the detail part of
    // the GROUP BY below.
    if (s.dettaglio)
        f += u", KQ01_Data AS \"DataDispo\", KQ02_Data_LAV AS \"DataLav\", KQ01_PREZZO AS \"PrezzoMt\", KQ01_Articolo AS \"Articolo\", "
             "KQ01_COMPOSIZ AS \"Composizione_Articolo\", KQ01_COD_NUMERO_KQ02 AS \"Disposizione\""_s;
    // The unworked returns (8000 to 8999) stay out of the join, so that
    // their work order still comes, with what else was inspected. Its
    // pieces are its own also when one of the codes carries the blank an
    // importer leaves after it; of a work order kept under both spellings,
    // each takes the pieces of its own, or each would count them all.
    f += u" FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
         + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
         + u" AND (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) WHERE COALESCE("_s
         + testoComeNumero(d, u"KQ01_Cliente"_s) + u", 0) <> 0 AND "_s;
    // The option decides which table's date bears the range. For a work order without joined
    // pieces the LEFT JOIN leaves the KQ02 columns null, so only KQ01_DATA can still hold a date
    // there.
    f += stampe::traDate(s.dataVisita ? u"KQ02_Data_LAV"_s : u"KQ01_DATA"_s, *da, *a);
    // A blank box means no filter on the customer. Otherwise the text is matched against the start
    // of the name, not the code, whatever its case, and travels as a parameter instead of inside
    // the SQL.
    const QString cliente = s.cliente.trimmed();
    if (!cliente.isEmpty())
        f += stampe::Frammento(u" AND "_s + d.likeInsensitive(u"KQ01_coddes"_s),
                               {Dialect::likePattern(cliente, LikeMode::StartsWith)});
    // A customer's code and name are one whatever blanks an importer left
    // after them: the columns compare case-blind, but not blind to those.
    f += u" GROUP BY KQ01_SezioneIva, UPPER(RTRIM(KQ01_Cliente)), UPPER(RTRIM(KQ01_coddes))"_s;
    if (s.dettaglio)
        f += u", KQ01_Data, KQ02_Data_LAV, KQ01_Articolo, KQ01_COMPOSIZ, KQ01_PREZZO, KQ01_COD_NUMERO_KQ02"_s;
    // A missing section first; what follows the order asked for only keeps
    // equal rows in the same order at every run.
    f += u" ORDER BY KQ01_SezioneIva NULLS FIRST, MIN(KQ01_Cliente) NULLS FIRST, "_s;
    // The detail keeps the rows of a work order together within its date, by working day. In the
    // summary the name separates customers that share a code.
    f += s.dettaglio ? u"KQ01_Data NULLS FIRST, KQ01_COD_NUMERO_KQ02, KQ02_Data_LAV NULLS FIRST"_s
                     : u"MIN(KQ01_coddes) NULLS FIRST"_s;
    return SqlSelezione{f.sql, f.params};
}

// ---- The printed list -------------------------------------------------------

namespace {

// One printed column. campo serves as query alias, field name and printed heading at once, so
// renaming it here means renaming the alias in sqlMetriSez. totale adds the column's sums to both
// group footers.
struct MetriSezColonna {
    const char16_t *campo;
    Tw w;
    const char16_t *formato;
    bool destra;
    bool totale;
};

// The widths add up to 9800, so from the left margin of 800 the columns end at 10600. Nothing
// scales them to the page.
constexpr MetriSezColonna kMetriSezSintesi[] = {
    {u"SezIVA", 600, u"", true, false},
    {u"CodCliente", 1000, u"", false, false},
    {u"Ragione_Sociale_Cliente", 4000, u"", false, false},
    {u"MetriVisitati", 1500, u"#,##0.00", true, true},
    {u"TotPrVisita", 1600, u"#,##0.00", true, true},
    {u"OreLav", 1100, u"#,##0.00", true, true},
};

// These add up to 15200 and end at 16000, which is why the detail is printed in landscape. The
// last six columns exist in the query only when dettaglio is set.
constexpr MetriSezColonna kMetriSezDettaglio[] = {
    {u"SezIVA", 500, u"", true, false},
    {u"CodCliente", 800, u"", false, false},
    {u"Ragione_Sociale_Cliente", 2600, u"", false, false},
    {u"MetriVisitati", 1200, u"#,##0.00", true, true},
    {u"TotPrVisita", 1300, u"#,##0.00", true, true},
    {u"OreLav", 900, u"#,##0.00", true, true},
    {u"DataDispo", 1100, u"dd/mm/yyyy", false, false},
    {u"DataLav", 1100, u"dd/mm/yyyy", false, false},
    {u"PrezzoMt", 1000, u"", true, false},
    {u"Articolo", 1700, u"", false, false},
    {u"Composizione_Articolo", 1900, u"", false, false},
    {u"Disposizione", 1100, u"", false, false},
};

constexpr Tw kMetriSezSinistra = 800;

template <class T>
void metriSezFont(T &c, bool grassetto = false)
{
    c.font.family = u"Tahoma"_s;
    c.font.size = 7;
    c.font.bold = grassetto;
}

} // namespace

ActStatMetriSez::ActStatMetriSez(bool dettaglio)
{
    caption = kMetriSezTitolo;
    // The orientation is set before the paper width is read, since the right end of the lines is
    // worked out from it.
    page.setLandscape(dettaglio);
    const Tw destra = page.paperWidth() - 700;
    const auto colonne = dettaglio ? std::span<const MetriSezColonna>(kMetriSezDettaglio)
                                   : std::span<const MetriSezColonna>(kMetriSezSintesi);

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1000);
    Label &titolo = ph.addLabel(u"lblTitolo"_s, {kMetriSezSinistra, 150, 9000, 380}, kMetriSezTitolo);
    metriSezFont(titolo, true);
    // Set after metriSezFont, which would put the size back to 7.
    titolo.font.size = 12;
    ph.addLine(u"Line1"_s, kMetriSezSinistra, 960, destra, 960);
    // The footer text is asked for when the header is formatted, not when the layout is built.
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa()); };

    // A group on no field and without height spans the whole list; it is there for its footer,
    // which carries the grand total. The footers are added in reverse order, the inner section
    // group first.
    addGroupHeader(u"GroupHeader1"_s, QString(), 0);
    Section &sezione = addGroupHeader(u"GroupHeader2"_s, u"SezIVA"_s, 300);
    metriSezFont(sezione.addLabel(u"lblSezione"_s, {kMetriSezSinistra, 40, 1200, 240}, u"Sezione IVA:"_s), true);
    metriSezFont(sezione.addField(u"fldSezione"_s, {kMetriSezSinistra + 1250, 40, 1000, 240}, u"SezIVA"_s), true);
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 220);
    Section &totSezione = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 340);
    totSezione.addLine(u"Line2"_s, kMetriSezSinistra, 20, destra, 20);
    metriSezFont(totSezione.addLabel(u"lblTotSezione"_s, {kMetriSezSinistra, 60, 2000, 240}, u"Totale sezione"_s),
                 true);
    Section &tot = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 400);
    tot.addLine(u"Line3"_s, kMetriSezSinistra, 30, destra, 30);
    metriSezFont(tot.addLabel(u"lblTotale"_s, {kMetriSezSinistra, 100, 2000, 240}, u"Totale"_s), true);

    Tw x = kMetriSezSinistra;
    // Heading, value and sums of a column share the same x, and 60 is taken off the width as a
    // gap. In the summary SezIVA starts at 800 and is 540 wide, and CodCliente starts at 1400.
    for (const MetriSezColonna &c : colonne) {
        const QString campo = QString::fromUtf16(c.campo);
        Label &l = ph.addLabel(u"lbl"_s + campo, {x, 700, c.w - 60, 240}, campo);
        metriSezFont(l, true);
        l.wordWrap = false;
        Field &f = det.addField(campo, {x, 0, c.w - 60, 220}, campo, QString::fromUtf16(c.formato));
        metriSezFont(f);
        if (c.destra)
            l.align = f.align = Align::Right;
        if (c.totale) {
            for (auto [s, nome] : {std::pair{&totSezione, u"fldTotSez"_s}, {&tot, u"fldTot"_s}}) {
                Field &t = s->addField(nome + campo, {x, s == &tot ? Tw(100) : Tw(60), c.w - 60, 240}, campo,
                                       QString::fromUtf16(c.formato));
                metriSezFont(t, true);
                // The sums add figures the query has already rounded, so they agree with the
                // printed rows: three rows of 1200 seconds show 0.33 hours each and total 0.99,
                // not 1.00.
                t.summary = Summary::Sum;
                // Work orders without an inspected piece have empty sums; a
                // total over nothing but those is no 0,00 measured.
                t.emptyWithoutNumbers = true;
                t.align = Align::Right;
            }
        }
        x += c.w;
    }

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 400);
    reports::aggiungiPiePaginaElenco(pf, kMetriSezSinistra, destra);
}

// The query must have been built with the same dettaglio and for the dialect of this connection.
// The preview opens only after a successful run; a failure is handed back in the result, and
// showing it is left to the caller.
rpt::RunResult stampaMetriSez(rpt::OutputSink &uscita, const QString &connessione, const SqlSelezione &q,
                              bool dettaglio)
{
    const QString classe = dettaglio ? u"actStatMetriSezDett"_s : u"actStatMetriSez"_s;
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(classe);
    if (!report)
        return {false, u"Layout "_s + classe + u" non disponibile"_s, 0};
    report->dataControl.connectionString = connessione;
    report->dataControl.source = q.sql;
    report->dataControl.params = q.params;
    const rpt::RunResult r = report->run();
    if (r.ok)
        uscita.preview(report->document());
    return r;
}

// ---- The form ---------------------------------------------------------------

namespace {

// Becomes null by itself when the form is destroyed, so the next request creates a new one instead
// of using a dangling pointer.
QPointer<FrmStatisticaMetriVisitatiSez> g_metriSezAperta;

} // namespace

FrmStatisticaMetriVisitatiSez *FrmStatisticaMetriVisitatiSez::inPrimoPiano()
{
    if (!g_metriSezAperta)
        g_metriSezAperta = new FrmStatisticaMetriVisitatiSez;
    g_metriSezAperta->raise();
    g_metriSezAperta->activateWindow();
    return g_metriSezAperta;
}

FrmStatisticaMetriVisitatiSez::FrmStatisticaMetriVisitatiSez(QWidget *parent, QDate oggi) : QDialog(parent)
{
    setObjectName(u"frmStatisticaMetriVisitatiSez"_s);
    setWindowTitle(kMetriSezTitolo);
    resize(1200, 760);
    const SelezioneMetriSez s = selezioneMetriSezPredefinita(oggi);

    auto *frame1 = new QGroupBox(u"Data relativa a:"_s, this);
    frame1->setObjectName(u"Frame1"_s);
    auto *opzioni = new QHBoxLayout(frame1);
    // The order matters: selezione() reads index 1 as the choice of the inspection date.
    const QString voci[2] = {u"Disposizione"_s, u"Visita"_s};
    for (int i = 0; i < 2; ++i) {
        m_optData[i] = new QRadioButton(voci[i], frame1);
        m_optData[i]->setObjectName(u"optData_%1"_s.arg(i));
        opzioni->addWidget(m_optData[i]);
        connect(m_optData[i], &QRadioButton::clicked, this, [this] { cmdAnteprima_Click(0); });
    }
    // setChecked does not emit clicked, so no search starts here, while the boxes that selezione()
    // reads are still to be created.
    m_optData[0]->setChecked(true);

    auto casella = [this](const QString &nome, const QString &testo) {
        auto *e = new QLineEdit(testo, this);
        e->setObjectName(nome);
        connect(e, &QLineEdit::returnPressed, this, [this] { cmdAnteprima_Click(0); });
        return e;
    };
    m_da = casella(u"txtCampo_4"_s, s.daData);
    m_a = casella(u"txtCampo_5"_s, s.aData);
    m_cliente = casella(u"txtCampo_0"_s, s.cliente);
    m_dett = new QCheckBox(u"Con dettaglio Disposizione / Articolo"_s, this);
    m_dett->setObjectName(u"chkDett"_s);
    connect(m_dett, &QCheckBox::clicked, this, [this] { cmdAnteprima_Click(0); });
    m_griglia = new QTableWidget(this);
    m_griglia->setObjectName(u"DataGrid1"_s);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ctlADO = new QLabel(this);
    m_ctlADO->setObjectName(u"ctlADO"_s);

    auto etichetta = [this](const QString &nome, const QString &testo) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    // The index is captured by value because the connection outlives this call; 0 is the start
    // date and 1 the end date.
    auto bottoneData = [this](int i) {
        QPushButton *b = makeSearchButton(u"CmdRicData_%1"_s.arg(i), this);
        b->setFixedSize(24, 24);
        connect(b, &QPushButton::clicked, this, [this, i] { CmdRicData_Click(i); });
        return b;
    };

    auto *v = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    riga->addWidget(frame1);
    riga->addWidget(etichetta(u"lblCampo_6"_s, u"Da Data"_s));
    riga->addWidget(m_da);
    riga->addWidget(bottoneData(0));
    riga->addWidget(etichetta(u"lblCampo_5"_s, u"A Data"_s));
    riga->addWidget(m_a);
    riga->addWidget(bottoneData(1));
    riga->addWidget(etichetta(u"lblCampo_0"_s, u"Cliente"_s));
    riga->addWidget(m_cliente, 1);
    v->addLayout(riga);
    auto *riga2 = new QHBoxLayout;
    riga2->addWidget(m_dett);
    riga2->addStretch();
    v->addLayout(riga2);
    v->addWidget(m_griglia, 1);
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(m_ctlADO);
    bottoni->addStretch();
    QPushButton *ante = makeButton(u"cmdAnteprima_0"_s, u"Anteprima"_s, this);
    QPushButton *stampa = makeButton(u"cmdAnteprima_1"_s, u"Stampa"_s, this);
    QPushButton *esporta = makeButton(u"cmdEsportaXLS"_s, QString(), this);
    esporta->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    esporta->setToolTip(u"Esporta la tabella per Excel (.csv)"_s);
    QPushButton *uscita = makeButton(u"cmdUscita"_s, u"Uscita"_s, this);
    connect(ante, &QPushButton::clicked, this, [this] { cmdAnteprima_Click(0); });
    connect(stampa, &QPushButton::clicked, this, [this] { cmdAnteprima_Click(1); });
    connect(esporta, &QPushButton::clicked, this, &FrmStatisticaMetriVisitatiSez::cmdEsportaXLS_Click);
    connect(uscita, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton *b : {ante, stampa, esporta, uscita})
        bottoni->addWidget(b);
    v->addLayout(bottoni);
}

// The texts are taken as typed; trimming and date checks happen in sqlMetriSez.
SelezioneMetriSez FrmStatisticaMetriVisitatiSez::selezione() const
{
    SelezioneMetriSez s;
    s.dataVisita = m_optData[1]->isChecked();
    s.daData = m_da->text();
    s.aData = m_a->text();
    s.cliente = m_cliente->text();
    s.dettaglio = m_dett->isChecked();
    return s;
}

// Index 0 refreshes the grid, 1 also prints. Returns whether everything asked for succeeded;
// silenzioso holds back the messages but not the false. When the dates or the query fail, the grid
// and m_dati keep the previous result.
bool FrmStatisticaMetriVisitatiSez::cmdAnteprima_Click(int index, bool silenzioso)
{
    const QString connessione = mainConnection();
    QString errore;
    const SelezioneMetriSez s = selezione();
    const std::optional<SqlSelezione> q = sqlMetriSez(Database::dialect(connessione), s, &errore);
    const std::optional<GrigliaDati> g = q ? caricaGriglia(connessione, *q, &errore) : std::nullopt;
    if (!g) {
        if (!silenzioso)
            msgBox(errore, Buttons::Ok, Icon::Warning, windowTitle());
        return false;
    }
    m_dati = *g;
    tools1RiempiGriglia(m_griglia, m_dati);
    m_ctlADO->setText(QString::number(m_dati.righe.size()));
    // The report runs the query again on its own, so it can show rows saved after the grid was
    // loaded.
    if (index == 1) {
        const rpt::RunResult r = stampaMetriSez(uscitaStatistiche(), connessione, *q, s.dettaglio);
        if (!r.ok && !silenzioso)
            msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical, windowTitle());
        return r.ok;
    }
    return true;
}

void FrmStatisticaMetriVisitatiSez::CmdRicData_Click(int index)
{
    QLineEdit *box = index == 0 ? m_da : m_a;
    box->setText(frmSelezionaData::CercaStr(box->text()));
    // Silent, so that choosing one date raises no message while the other box still holds
    // something unreadable.
    cmdAnteprima_Click(0, true);
}

void FrmStatisticaMetriVisitatiSez::cmdEsportaXLS_Click()
{
    // The search is repeated first, so the file follows the fields as they stand now and not an
    // earlier result. If it fails, its own message has already been shown.
    if (!cmdAnteprima_Click(0))
        return;
    if (m_dati.righe.isEmpty()) {
        msgBox(u"Nessun dato da esportare."_s, Buttons::Ok, Icon::Warning, u"Esporta in Excel"_s);
        return;
    }
    const QString percorso =
        PromptService::current().saveFile(QString(), u"Statistica metri visitati per sezione.csv"_s,
                                          u"Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"_s);
    // An empty path means the user cancelled, and nothing is written.
    if (percorso.isEmpty())
        return;
    esportaRigheCsv(righeGrigliaCsv(m_dati), percorso, u"metri visitati per sezione"_s);
}

// The two layout names must match those stampaMetriSez asks for. The form's factory hands back the
// one window already open, if there is one.
void registerMetriSezione()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actStatMetriSez"_s, [] { return std::make_unique<ActStatMetriSez>(false); });
    r.registerLayout(u"actStatMetriSezDett"_s, [] { return std::make_unique<ActStatMetriSez>(true); });
    r.registerForm(u"frmStatisticaMetriVisitatiSez"_s,
                   [](const QString &) -> QWidget * { return FrmStatisticaMetriVisitatiSez::inPrimoPiano(); });
}

} // namespace tz::stats
