/*
 * Prints one block of column descriptions per database table, in two independent halves. The
 * constructor fixes the layout and binds its controls to column names; righeElencoTabelle reads
 * the catalogue of whichever engine the connection uses and completes the rows from
 * SchemaRegistry. runActShowTab joins the halves: it reads all rows into memory, hands them to the
 * layout and previews the finished document. The two must agree on the column names, and the rows
 * must arrive sorted by table, because the group breaks whenever Tabella changes.
 */
#include "actshowtab.h"

#include "cornice.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;

namespace {

constexpr Tw Sinistra = 800;
constexpr Tw Destra = 11100;
// Columns of the table: name, type, length, scale, Null mark, notes.
constexpr Tw ColCampo = Sinistra;
constexpr Tw ColTipo = 4300;
constexpr Tw ColLunghezza = 6600;
constexpr Tw ColScale = 7700;
constexpr Tw ColNotNull = 8600;
// The detail section has no control at this position, so only the caption is printed in this
// column.
constexpr Tw ColNote = 9500;

FontSpec arial(double size, bool bold = false)
{
    FontSpec f{QStringLiteral("Arial"), size};
    f.bold = bold;
    return f;
}

} // namespace

ActShowTab::ActShowTab()
{
    caption = QStringLiteral("Elenco Tabelle di TarnoZT");

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 1300);
    ph.addLabel(QStringLiteral("lblTitolo"), {Sinistra, 700, 8000, 400}, QStringLiteral("Elenco Tabelle di TarnoZT")).font =
        arial(14, true);
    // The handler keeps the report's own address, so the report must stay where it was built until
    // the run is over.
    ph.onFormat = [this] { disegnaCornice(*this, testoDocumentoTecnico()); };

    Section &gh = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("Tabella"), 800);
    gh.addField(QStringLiteral("Tabella"), {Sinistra, 80, 8000, 300}, QStringLiteral("Tabella")).font = arial(11, true);
    // Each caption is as wide as the distance to the next column's left edge, and the last one
    // ends at Destra: Tipo gets 6600 - 4300 = 2300 twips, Annotazioni 11100 - 9500 = 1600. Moving
    // one Col constant therefore moves captions and fields together.
    const struct {
        const char *name;
        const char *caption;
        Tw left;
        Tw width;
    } heads[] = {
        {"lblCampo", "Nome del campo", ColCampo, ColTipo - ColCampo},
        {"lblTipo", "Tipo", ColTipo, ColLunghezza - ColTipo},
        {"lblLunghezza", "Lunghezza", ColLunghezza, ColScale - ColLunghezza},
        {"lblScale", "Scale", ColScale, ColNotNull - ColScale},
        {"lblNotNullCap", "NotNull", ColNotNull, ColNote - ColNotNull},
        {"lblAnnotazioni", "Annotazioni", ColNote, Destra - ColNote},
    };
    for (const auto &h : heads)
        gh.addLabel(QString::fromLatin1(h.name), {h.left, 460, h.width, 260}, QString::fromLatin1(h.caption)).font =
            arial(9, true);
    gh.addLine(QStringLiteral("LineTabella"), Sinistra, 760, Destra, 760);

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 260);
    // The detail fields stop 100 twips short of the next column, so that neighbouring values do
    // not touch: Campo is 4300 - 800 - 100 = 3400 wide.
    det.addField(QStringLiteral("Campo"), {ColCampo, 0, ColTipo - ColCampo - 100, 260}, QStringLiteral("Campo")).font =
        arial(9);
    det.addField(QStringLiteral("Tipo"), {ColTipo, 0, ColLunghezza - ColTipo - 100, 260}, QStringLiteral("Tipo")).font =
        arial(9);
    det.addField(QStringLiteral("Lunghezza"), {ColLunghezza, 0, ColScale - ColLunghezza - 100, 260},
                 QStringLiteral("Lunghezza"))
        .font = arial(9);
    // This control shows the scale despite its name. The numeric precision is delivered with the
    // rows but no control prints it.
    det.addField(QStringLiteral("Precisione"), {ColScale, 0, ColNotNull - ColScale - 100, 260}, QStringLiteral("scale"))
        .font = arial(9);
    Label &mark = det.addLabel(QStringLiteral("lblNotNull"), {ColNotNull + 200, 0, 300, 260}, QStringLiteral("l"));
    mark.font = arial(9, true);
    mark.visible = false;
    // The mark shows for the columns that do not accept Null.
    det.onFormat = [this, &mark] {
        // Visibility stays on the label from one row to the next, so it is cleared first;
        // otherwise one marked column would leave the mark on all the rows after it.
        mark.visible = false;
        const DbValue nullable = value(QStringLiteral("isNullable"));
        bool accepts = false;
        // The flag is accepted in whatever type the driver returns for the 1 or 0 of the CASE
        // expression. A text counts as accepting Null only when it reads YES, 1 or true, ignoring
        // blanks around it.
        switch (nullable.type()) {
        case DbValue::Type::Boolean: accepts = nullable.boolean(); break;
        case DbValue::Type::Integer: accepts = nullable.integer() != 0; break;
        case DbValue::Type::Amount: accepts = !nullable.amount().isZero(); break;
        case DbValue::Type::Double: accepts = nullable.real() != 0; break;
        case DbValue::Type::Text:
            accepts = nullable.text().trimmed().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
                   || nullable.text().trimmed() == u"1"
                   || nullable.text().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            break;
        default: accepts = false; break; // Null counts as false
        }
        if (!accepts)
            mark.visible = true;
    };

    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 200);
    aggiungiPiePaginaElenco(addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 1000), Sinistra, Destra);
}

namespace {

// Both statements must return the same eight columns in the same order, because the reader takes
// them by position. An engine other than PostgreSQL gets the SQLite statement.
QString catalogueSql(Engine e)
{
    if (e == Engine::PostgreSQL)
        return QStringLiteral(
            "SELECT c.table_name AS Tabella, c.ordinal_position AS colId, c.column_name AS Campo, "
            "c.data_type AS Tipo, c.character_maximum_length AS Lunghezza, c.numeric_precision AS Precisione, "
            "c.numeric_scale AS Scale, CASE WHEN c.is_nullable = 'YES' THEN 1 ELSE 0 END AS isNullable "
            "FROM information_schema.columns c "
            "WHERE c.table_schema = current_schema() AND UPPER(c.table_name) LIKE 'KQ%' "
            "ORDER BY UPPER(c.table_name), c.ordinal_position");
    // SQLite numbers columns from 0, hence cid + 1 to match PostgreSQL's ordinal_position. A
    // primary key column is treated as refusing Null even when its notnull flag is 0, since SQLite
    // sets that flag only for a declared NOT NULL. The name notnull is quoted because it is also
    // an SQLite keyword.
    return QStringLiteral(
        "SELECT m.name AS Tabella, p.cid + 1 AS colId, p.name AS Campo, p.type AS Tipo, "
        "NULL AS Lunghezza, NULL AS Precisione, NULL AS Scale, "
        "CASE WHEN p.\"notnull\" = 0 AND p.pk = 0 THEN 1 ELSE 0 END AS isNullable "
        "FROM sqlite_master m JOIN pragma_table_info(m.name) p "
        "WHERE m.type = 'table' AND UPPER(m.name) LIKE 'KQ%' "
        "ORDER BY UPPER(m.name), p.cid");
}

} // namespace

std::unique_ptr<RowSource> righeElencoTabelle(const QString &connectionString)
{
    Query q(connectionString);
    if (!q.exec(catalogueSql(Database::engine(connectionString))))
        throw std::runtime_error(q.lastError().toStdString());
    // The names under which the layout finds the values, in the order of the SELECT list. They are
    // given here rather than taken from the query, as PostgreSQL folds unquoted aliases to lower
    // case.
    const QStringList cols = {QStringLiteral("Tabella"),    QStringLiteral("colId"), QStringLiteral("Campo"),
                              QStringLiteral("Tipo"),       QStringLiteral("Lunghezza"),
                              QStringLiteral("Precisione"), QStringLiteral("Scale"), QStringLiteral("isNullable")};
    std::vector<std::vector<DbValue>> rows;
    const SchemaRegistry &reg = SchemaRegistry::instance();
    while (q.next()) {
        std::vector<DbValue> r;
        for (int i = 0; i < cols.size(); ++i)
            r.push_back(q.value(i));
        // A table or column the program does not declare leaves the pointer null, and its row goes
        // out exactly as the catalogue gave it.
        const TableDef *t = reg.table(r[0].isText() ? r[0].text() : QString());
        const ColumnDef *c = t && r[2].isText() ? t->column(r[2].text()) : nullptr;
        // The declared width only fills a gap: a length reported by the catalogue is kept, and a
        // text declared without a positive width stays without one.
        if (c && r[4].isNull() && (c->type == ColumnType::Text) && c->width > 0)
            r[4] = DbValue(c->width);
        // Precision and scale are filled separately, each only when Null. An SQLite money column,
        // which arrives with neither, leaves here with 19 and 4, and the list prints the 4.
        if (c && c->type == ColumnType::Money) {
            if (r[5].isNull())
                r[5] = DbValue(19);
            if (r[6].isNull())
                r[6] = DbValue(4);
        }
        rows.push_back(std::move(r));
    }
    return memoryRows(cols, std::move(rows));
}

RunResult runActShowTab(OutputSink &sink, const QString &connectionString)
{
    ActShowTab layout;
    std::unique_ptr<RowSource> rows;
    // Only the reading of the catalogue is guarded here, turning its exception into an error text.
    // The outcome of the layout's run is told by result.ok, and the preview opens only when that
    // is true.
    try {
        rows = righeElencoTabelle(connectionString);
    } catch (const std::exception &e) {
        RunResult failed;
        failed.error = QString::fromStdString(e.what());
        return failed;
    }
    const RunResult result = layout.run(std::move(rows));
    if (result.ok)
        sink.preview(layout.document());
    return result;
}

} // namespace tz::reports
