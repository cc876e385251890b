/*
 * Lists customer orders with the supplier orders placed for their rows, in a grid and as a printed
 * report. The form turns the typed customer into an amount, queryAvanzamento builds the SQL text
 * with its parameter, and the form keeps the result in m_query, so that the print runs the same
 * query as the grid. stampaAvanzamento fetches the layout by name from the form registry, hence
 * registerAvanzamento has to run before a print. The column names given in the query tie the parts
 * together: the layout's groups and fields refer to them.
 */
#include "avanzamento.h"

#include "statanteprima.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "pieces/strumenticsv.h"
#include "pieces/tools1forms.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"
#include "reports/lists/cornice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::stats {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

// ---- The package's order tables ---------------------------------------------

namespace {

// Appends one column per name, all of one type. The width counts for Text alone and is stored as 0
// for every other type, which is why the callers pass 0 there.
void avaProdColonne(QList<ColumnDef> &cols, ColumnType type, int width, const QStringList &names)
{
    for (const QString &n : names)
        cols << ColumnDef{n, type, type == ColumnType::Text ? width : 0, false, {}};
}

} // namespace

// Declares the columns that queryAvanzamento reads or joins on in the four order tables, so a
// column added to the query from one of them belongs here too. For CLIA0000 only Capoc is
// declared, although the query also joins on its Entita, Mastro, Conto and Sottoc.
void registerAvanzamentoSchema(SchemaRegistry &registry)
{
    const QString group = u"accounting"_s;
    {
        // Customer order headers.
        TableDef t{u"DOCT0000"_s, group, {}, {}};
        avaProdColonne(t.columns, ColumnType::Integer, 0,
                       {u"Entita"_s, u"NumOrdine"_s, u"CodAgente"_s, u"MastroCli"_s, u"CapocCli"_s, u"ContoCli"_s,
                        u"SottocCli"_s});
        avaProdColonne(t.columns, ColumnType::Text, 5, {u"TipoOrdine"_s});
        avaProdColonne(t.columns, ColumnType::Text, 10, {u"CodZona"_s});
        avaProdColonne(t.columns, ColumnType::DateTime, 0, {u"DataOrdine"_s});
        // Number alone does not name an order: the query matches rows to their header by these
        // three columns together.
        t.indexes = {{u"IX_DOCT0000_Ordine"_s, {u"Entita"_s, u"TipoOrdine"_s, u"NumOrdine"_s}, false}};
        registry.addTable(t);
    }
    {
        // Customer order rows.
        TableDef t{u"DOCR0000"_s, group, {}, {}};
        avaProdColonne(t.columns, ColumnType::Integer, 0, {u"Entita"_s, u"NumOrdine"_s, u"NumRigo"_s});
        avaProdColonne(t.columns, ColumnType::Text, 5, {u"TipoOrdine"_s, u"Stato"_s});
        avaProdColonne(t.columns, ColumnType::Text, 3, {u"Serie"_s, u"UMRigaOrdine"_s});
        avaProdColonne(t.columns, ColumnType::Text, 25, {u"Articolo"_s});
        avaProdColonne(t.columns, ColumnType::Memo, 0, {u"Descrizione"_s});
        avaProdColonne(t.columns, ColumnType::Money, 0,
                       {u"QtaOrdinata"_s, u"PrezzoNetto"_s, u"PrezzoLordo"_s, u"QtaEvasa"_s, u"PrezzoNettoSC"_s});
        t.indexes = {{u"IX_DOCR0000_Rigo"_s, {u"Entita"_s, u"TipoOrdine"_s, u"NumOrdine"_s, u"NumRigo"_s}, false}};
        registry.addTable(t);
    }
    {
        // Supplier order headers.
        TableDef t{u"DOFT0000"_s, group, {}, {}};
        avaProdColonne(t.columns, ColumnType::Integer, 0, {u"Entita"_s, u"NumOrdine"_s});
        avaProdColonne(t.columns, ColumnType::Text, 5, {u"TipoDocumento"_s, u"TipoOrdine"_s});
        // Supplier orders carry TipoDocumento as a fourth part of their key, and the join of
        // DOFR0000 to DOFT0000 compares all four.
        t.indexes = {{u"IX_DOFT0000_Ordine"_s, {u"Entita"_s, u"TipoDocumento"_s, u"TipoOrdine"_s, u"NumOrdine"_s},
                      false}};
        registry.addTable(t);
    }
    {
        // Supplier order rows, each pointing to the customer order row it serves.
        TableDef t{u"DOFR0000"_s, group, {}, {}};
        avaProdColonne(t.columns, ColumnType::Integer, 0,
                       {u"Entita"_s, u"NumOrdine"_s, u"NumOrdineCliente"_s, u"NumRigoCliente"_s});
        avaProdColonne(t.columns, ColumnType::Text, 5, {u"TipoDocumento"_s, u"TipoOrdine"_s, u"TipoOrdineCliente"_s});
        avaProdColonne(t.columns, ColumnType::Text, 3, {u"Serie"_s, u"UMRigaOrdine"_s});
        avaProdColonne(t.columns, ColumnType::Text, 25, {u"Articolo"_s});
        avaProdColonne(t.columns, ColumnType::Text, 10, {u"CatMerceologica"_s});
        avaProdColonne(t.columns, ColumnType::Money, 0, {u"QtaOrdinata"_s, u"PrezzoNetto"_s, u"QtaEvasa"_s});
        avaProdColonne(t.columns, ColumnType::DateTime, 0, {u"DataPrevConsegna"_s, u"DataImpegno"_s});
        // The way from a customer order row to the supplier rows that serve it, by the same four
        // columns as the join in queryAvanzamento.
        t.indexes = {{u"IX_DOFR0000_RigoCliente"_s,
                      {u"Entita"_s, u"TipoOrdineCliente"_s, u"NumOrdineCliente"_s, u"NumRigoCliente"_s},
                      false}};
        registry.addTable(t);
    }
    // The account's fourth level, which the order header's customer names.
    registry.addTable(TableDef{u"CLIA0000"_s, group, {intCol(u"Capoc"_s, u"account group"_s)}, {}});
}

// ---- The query --------------------------------------------------------------

Amount clienteAvanzamento(const QString &campo)
{
    // A result of zero, such as from the "0" the form starts with, means all customers to
    // queryAvanzamento.
    return NullInValuta(DbValue(campo));
}

// Builds the list in two layers. The inner select starts from the supplier rows and uses inner
// joins, so it holds only customer rows that have a supplier row; the outer one starts from the
// order headers and joins it from the left. An order of three rows, the first served by two
// supplier rows and the others by none, gives two lines, both for the first row. An order with no
// supplier rows at all still gives one line, with its row columns null.
stampe::Frammento queryAvanzamento(Amount cliente)
{
    // The customer order rows with the supplier rows placed for them, each
    // column under the name the grid gives it.
    const QString righe =
        u"SELECT DOCR0000.Entita AS EntitaRiga, DOCR0000.TipoOrdine AS TipoOrdineRiga, "
        "DOCR0000.NumOrdine AS NumOrdineRiga, DOCR0000.Serie, DOCR0000.Articolo, DOCR0000.Stato, "
        "DOCR0000.UMRigaOrdine, DOCR0000.QtaOrdinata, DOCR0000.Descrizione, DOCR0000.PrezzoNetto, "
        "DOCR0000.PrezzoLordo, DOCR0000.QtaEvasa, DOCR0000.PrezzoNettoSC, "
        "DOFR0000.CatMerceologica AS CatMerceologicaFOR, DOFR0000.NumOrdine AS NumOrdineFOR, "
        "DOFR0000.Serie AS SerieFOR, DOFR0000.Articolo AS ArticoloFOR, DOFR0000.UMRigaOrdine AS UMRigaOrdineFOR, "
        "DOFR0000.QtaOrdinata AS QtaOrdinataFOR, DOFR0000.PrezzoNetto AS PrezzoNettoFOR, "
        "DOFR0000.QtaEvasa AS QtaEvasaFOR, DOFR0000.DataPrevConsegna AS DataPrevConsegnaFOR, "
        "DOFR0000.DataImpegno AS DataImpegnoFOR "
        "FROM DOFR0000 "
        "INNER JOIN DOFT0000 ON DOFR0000.Entita = DOFT0000.Entita AND DOFR0000.TipoDocumento = DOFT0000.TipoDocumento "
        "AND DOFR0000.TipoOrdine = DOFT0000.TipoOrdine AND DOFR0000.NumOrdine = DOFT0000.NumOrdine "
        "INNER JOIN DOCR0000 ON DOFR0000.Entita = DOCR0000.Entita AND DOFR0000.NumOrdineCliente = DOCR0000.NumOrdine "
        "AND DOFR0000.NumRigoCliente = DOCR0000.NumRigo AND DOFR0000.TipoOrdineCliente = DOCR0000.TipoOrdine"_s;
    // The columns under the names the grid heads them with, in every engine.
    static const char16_t *const colonne[][2] = {
        {u"ANAA0000.RagSocCognome", u"RagSocCognome"},
        {u"ANAA0000.NazioneFiscale", u"NazioneFiscale"},
        {u"CLIA0000.Sottoc", u"Sottoc"},
        {u"DOCT0000.NumOrdine", u"NumOrdine"},
        {u"DOCT0000.DataOrdine", u"DataOrdine"},
        {u"DOCT0000.CodZona", u"CodZona"},
        {u"DOCT0000.CodAgente", u"CodAgente"},
        {u"R.Serie", u"Serie"},
        {u"R.Articolo", u"Articolo"},
        {u"R.Stato", u"Stato"},
        {u"R.UMRigaOrdine", u"UMRigaOrdine"},
        {u"R.QtaOrdinata", u"QtaOrdinata"},
        {u"R.Descrizione", u"Descrizione"},
        {u"R.PrezzoNetto", u"PrezzoNetto"},
        {u"R.PrezzoLordo", u"PrezzoLordo"},
        {u"R.QtaEvasa", u"QtaEvasa"},
        {u"R.PrezzoNettoSC", u"PrezzoNettoSC"},
        {u"R.CatMerceologicaFOR", u"CatMerceologicaFOR"},
        {u"DOCT0000.TipoOrdine", u"TipoOrdine"},
        {u"R.NumOrdineFOR", u"NumOrdineFOR"},
        {u"R.SerieFOR", u"SerieFOR"},
        {u"R.ArticoloFOR", u"ArticoloFOR"},
        {u"R.UMRigaOrdineFOR", u"UMRigaOrdineFOR"},
        {u"R.QtaOrdinataFOR", u"QtaOrdinataFOR"},
        {u"R.PrezzoNettoFOR", u"PrezzoNettoFOR"},
        {u"R.QtaEvasaFOR", u"QtaEvasaFOR"},
        {u"R.DataPrevConsegnaFOR", u"DataPrevConsegnaFOR"},
        {u"R.DataImpegnoFOR", u"DataImpegnoFOR"},
    };
    // Each alias is quoted, so that an engine that folds unquoted names to one case still returns
    // them as written. The names must stay unique, because several tables have columns called
    // Serie, Articolo or NumOrdine; the supplier ones end in FOR.
    QStringList scelte;
    for (const auto &c : colonne)
        scelte << QString::fromUtf16(c[0]) + u" AS \""_s + QString::fromUtf16(c[1]) + u'"';
    // The customer's name is reached in two steps, from the header to its account by all the
    // account levels, then from the account to the registry. A header whose account is not found
    // therefore has no name either, but stays in the list as long as no customer is asked for.
    stampe::Frammento f(
        u"SELECT "_s + scelte.join(u", "_s) +
        u" "
        // Every header, with its account and registry when there are any,
        // and each of its rows once per supplier row placed for it.
        "FROM DOCT0000 "
        "LEFT JOIN CLIA0000 ON CLIA0000.Entita = DOCT0000.Entita AND CLIA0000.Mastro = DOCT0000.MastroCli "
        "AND CLIA0000.Capoc = DOCT0000.CapocCli AND CLIA0000.Conto = DOCT0000.ContoCli "
        "AND CLIA0000.Sottoc = DOCT0000.SottocCli "
        "LEFT JOIN ANAA0000 ON ANAA0000.CodAnagrafico = CLIA0000.CodAnagrafico "
        "LEFT JOIN ("_s + righe + u") R ON R.EntitaRiga = DOCT0000.Entita AND R.TipoOrdineRiga = DOCT0000.TipoOrdine "
        "AND R.NumOrdineRiga = DOCT0000.NumOrdine"_s);
    // The condition is on the account, which is joined from the left, so asking for a customer
    // also drops the headers without an account: their Sottoc is null and equals nothing.
    if (!cliente.isZero()) {
        // A whole code such as 1250 is bound as an integer. An amount with decimals, such as 12,5,
        // is bound as it is; cut to its whole part it would list customer 12 instead.
        const DbValue v = cliente.fractionDigits4() == 0 ? DbValue(static_cast<long long>(cliente.wholePart()))
                                                         : DbValue(cliente);
        f += stampe::Frammento(u" WHERE CLIA0000.Sottoc = ?"_s, {v});
    }
    // The name comes first because the report's outer group is on RagSocCognome and needs the
    // lines of one customer side by side. NULLS FIRST is spelled out because engines differ in
    // where they put nulls by default; with it, orders without a name open the list and orders
    // without supplier rows open their customer.
    f += u" ORDER BY ANAA0000.RagSocCognome NULLS FIRST, R.Serie NULLS FIRST, R.Articolo NULLS FIRST, "
         "R.CatMerceologicaFOR NULLS FIRST, DOCT0000.TipoOrdine NULLS FIRST"_s;
    return f;
}

// ---- actAvaProd -------------------------------------------------------------

namespace {

// Adds a label in the sheet's common type, kept on one line. It returns the label itself, so a
// caller can still change it, as the title does with its size of 14.
Label &avaProdEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = false)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.family = u"Tahoma"_s;
    l.font.size = 8;
    l.font.bold = grassetto;
    l.wordWrap = false;
    return l;
}

// Like avaProdEtichetta, but for a value: `dato` is the name of a query column, and `formato` may
// be left empty.
Field &avaProdCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato, const QString &formato = {})
{
    Field &f = s.addField(nome, r, dato, formato);
    f.font.family = u"Tahoma"_s;
    f.font.size = 8;
    return f;
}

// One column of the sheet, used for both the heading and the value below it, so that the two
// cannot drift apart. `campo` has to be an alias of queryAvanzamento; `x` and `w` must keep the
// column between kAvaProdSinistra and kAvaProdDestra.
struct AvaProdColonna {
    const char16_t *intestazione;
    const char16_t *campo;
    Tw x, w;
    const char16_t *formato;
    bool destra;
};

// The ordered quantity repeats the caption of the delivered one beside it,
// as the sheet has always printed it.
constexpr AvaProdColonna kAvaProdColonne[] = {
    {u"Cat.Merc.", u"CatMerceologicaFOR", 800, 1000, u"", false},
    {u"Tipo", u"TipoOrdine", 1800, 600, u"", false},
    {u"Ord.Cli.", u"NumOrdine", 2400, 900, u"", true},
    {u"Prezzo Ven.", u"PrezzoNetto", 3300, 1100, u"#,##0.00", true},
    {u"Ord.For.", u"NumOrdineFOR", 4400, 1100, u"#,##0.00", true},
    {u"Prezzo Acq.", u"PrezzoNettoFOR", 5500, 1100, u"#,##0.00", true},
    {u"Q.tà eva.", u"QtaOrdinataFOR", 6600, 1200, u"#,##0.00", true},
    {u"Q.tà eva.", u"QtaEvasaFOR", 7800, 1200, u"#,##0.00", true},
    {u"Prev.cons.", u"DataPrevConsegnaFOR", 9200, 1000, u"m/d", false},
};

// Left and right edge shared by the rules, the customer box and the page foot. The last column
// ends at 9200 + 1000 = 10200, which leaves 900 free before the right edge.
constexpr Tw kAvaProdSinistra = 800;
constexpr Tw kAvaProdDestra = 11100;

} // namespace

// Builds the sheet from the outside in: page header, customer group, article group, detail. The
// group footers follow in the opposite order, article before customer, so that each closes the
// group it belongs to.
ActAvaProd::ActAvaProd()
{
    caption = u"Avanzamento lavorazioni"_s;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 700);
    avaProdEtichetta(ph, u"lblTitolo"_s, {kAvaProdSinistra, 150, 8000, 380}, u"Avanzamento lavorazioni"_s, true)
        .font.size = 14;
    ph.addLine(u"Line1"_s, kAvaProdSinistra, 600, kAvaProdDestra, 600);
    // Runs when the page header is formatted, not while the layout is being built, so the foot
    // text is fetched at print time.
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa()); };

    Section &cliente = addGroupHeader(u"GroupHeader1"_s, u"RagSocCognome"_s, 480);
    Shape &box = cliente.add<Shape>(u"Shape1"_s, {kAvaProdSinistra, 60, kAvaProdDestra - kAvaProdSinistra, 360});
    box.type = Shape::Type::Rectangle;
    avaProdEtichetta(cliente, u"lblCliente"_s, {kAvaProdSinistra + 100, 120, 800, 240}, u"Cliente:"_s, true);
    avaProdCampo(cliente, u"fldRagSocCognome"_s, {kAvaProdSinistra + 950, 120, 6000, 240}, u"RagSocCognome"_s)
        .font.bold = true;
    avaProdEtichetta(cliente, u"lblCodAgente"_s, {8200, 120, 1000, 240}, u"Cod.agente"_s, true);
    avaProdCampo(cliente, u"fldCodAgente"_s, {9250, 120, 1700, 240}, u"CodAgente"_s);

    // The inner group also carries the column headings, so they are printed again for every
    // article and not once per page.
    Section &articolo = addGroupHeader(u"GroupHeader2"_s, u"Articolo"_s, 620);
    avaProdEtichetta(articolo, u"lblArticolo"_s, {kAvaProdSinistra, 60, 900, 240}, u"Articolo:"_s, true);
    avaProdCampo(articolo, u"fldArticolo"_s, {kAvaProdSinistra + 950, 60, 5000, 240}, u"Articolo"_s).font.bold = true;
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    // Each entry makes two controls: the heading goes into the article's group header as "lbl"
    // plus the column name, the value into the detail under the plain column name.
    for (const AvaProdColonna &c : kAvaProdColonne) {
        const QString campo = QString::fromUtf16(c.campo);
        // The 60 taken off the width is the gap to the next column: the first one starts at 800,
        // is 940 wide and ends at 1740, before the second at 1800.
        Label &l = avaProdEtichetta(articolo, u"lbl"_s + campo, {c.x, 360, c.w - 60, 240},
                                    QString::fromUtf16(c.intestazione), true);
        Field &f = avaProdCampo(det, campo, {c.x, 0, c.w - 60, 240}, campo, QString::fromUtf16(c.formato));
        if (c.destra)
            l.align = f.align = Align::Right;
    }
    articolo.addLine(u"Line2"_s, kAvaProdSinistra, 600, kAvaProdDestra, 600);

    // The group footers hold just a rule, thin after an article and thicker after a customer; the
    // sheet adds up no totals.
    Section &fineArticolo = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 120);
    fineArticolo.addLine(u"Line3"_s, kAvaProdSinistra, 60, kAvaProdDestra, 60);
    Section &fineCliente = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 160);
    fineCliente.addLine(u"Line4"_s, kAvaProdSinistra, 80, kAvaProdDestra, 80).lineWeight = 2;

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 400);
    reports::aggiungiPiePaginaElenco(pf, kAvaProdSinistra, kAvaProdDestra);
}

// Runs the layout on the given query and shows it in `uscita` only when the run succeeded. It puts
// up no message itself: the caller has to look at the result and report its error.
rpt::RunResult stampaAvanzamento(rpt::OutputSink &uscita, const QString &connessione, const stampe::Frammento &q)
{
    // Null when no layout of this name is registered; that becomes an ordinary failed result,
    // which the form shows like any other print error.
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(u"actAvaProd"_s);
    if (!report)
        return {false, u"Layout actAvaProd non disponibile"_s, 0};
    // Connection, SQL and parameters have to be in place before run(). The parameters travel with
    // the text, since it may hold a "?" for the customer.
    report->dataControl.connectionString = connessione;
    report->dataControl.source = q.sql;
    report->dataControl.params = q.params;
    const rpt::RunResult r = report->run();
    if (r.ok)
        uscita.preview(report->document());
    return r;
}

// ---- The form ---------------------------------------------------------------

FrmAvaProd::FrmAvaProd(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmAvaProd"_s);
    setWindowTitle(u"Avanzamento produzione"_s);
    resize(1200, 760);
    auto *etichetta = new QLabel(u"Cliente"_s, this);
    etichetta->setObjectName(u"lblCampo_9"_s);
    m_cliente = new QLineEdit(u"0"_s, this);
    m_cliente->setObjectName(u"txtCampo_0"_s);
    m_cliente->setMaximumWidth(120);
    QPushButton *cerca = makeSearchButton(u"CmdRicCli_0"_s, this);
    cerca->setFixedSize(24, 24);
    QPushButton *genera = makeButton(u"cmdGenera"_s, u"genera"_s, this);
    // The button is never shown: the list is loaded by the constructor and by each change of the
    // customer field.
    genera->hide();
    QPushButton *stampa = makeButton(u"cmdStampa"_s, u"Stampa"_s, this);
    m_griglia = new QTableWidget(this);
    m_griglia->setObjectName(u"DataGrid1"_s);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *v = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(m_cliente);
    riga->addWidget(cerca);
    riga->addWidget(genera);
    riga->addStretch();
    v->addLayout(riga);
    v->addWidget(m_griglia, 1);
    auto *piede = new QHBoxLayout;
    piede->addStretch();
    piede->addWidget(stampa);
    v->addLayout(piede);

    connect(cerca, &QPushButton::clicked, this, &FrmAvaProd::CmdRicCli_Click);
    connect(genera, &QPushButton::clicked, this, &FrmAvaProd::cmdGenera_Click);
    connect(stampa, &QPushButton::clicked, this, &FrmAvaProd::cmdStampa_Click);
    // The first load, for all customers. It needs the grid to exist, and it is called directly
    // because the field got its "0" before the signal below was connected.
    cmdGenera_Click();
    // Every change of the text reads the list again: typing 125 loads customers 1, 12 and 125 in
    // turn.
    connect(m_cliente, &QLineEdit::textChanged, this, &FrmAvaProd::cmdGenera_Click);
}

// Rebuilds the query from the customer field and refills the grid with it.
void FrmAvaProd::cmdGenera_Click()
{
    // Kept even when the read below fails, so a print afterwards asks for the customer in the
    // field and not for the one listed before.
    m_query = queryAvanzamento(clienteAvanzamento(m_cliente->text()));
    QString errore;
    const std::optional<GrigliaDati> g = caricaGriglia(mainConnection(), {m_query.sql, m_query.params}, &errore);
    if (!g) {
        // An empty grid rather than the rows of another customer.
        tools1RiempiGriglia(m_griglia, {});
        erroreDb(u"Errore nella lettura degli ordini della contabilità."_s, errore);
        return;
    }
    tools1RiempiGriglia(m_griglia, *g);
}

// Reads the data again through m_query instead of printing the grid's cells, so the sheet can hold
// changes made since the grid was loaded. m_query is never blank here, since the constructor has
// already built it once.
void FrmAvaProd::cmdStampa_Click()
{
    const rpt::RunResult r = stampaAvanzamento(uscitaStatistiche(), mainConnection(), m_query);
    if (!r.ok)
        msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical, windowTitle());
}

void FrmAvaProd::CmdRicCli_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, QString(), QString());
    // With no code above 0 the field, and so the list, stays as it was. Otherwise setText is
    // enough to reload the list through textChanged; choosing the code already in the field
    // changes no text and reloads nothing.
    if (d.Codice > 0)
        m_cliente->setText(QString::number(d.Codice));
}

// Makes the tables, the layout and the form known to their registries. The layout's name has to be
// the one stampaAvanzamento asks for.
void registerAvanzamento()
{
    registerAvanzamentoSchema(SchemaRegistry::instance());
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actAvaProd"_s, [] { return std::make_unique<ActAvaProd>(); });
    // The form's text argument is ignored, and each call makes a new dialog without a parent, so
    // whoever asks for it has to see to its deletion.
    r.registerForm(u"FrmAvaProd"_s, [](const QString &) { return new FrmAvaProd; });
}

} // namespace tz::stats
