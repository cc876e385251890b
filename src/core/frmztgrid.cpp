/*
 * Shows the rows of any SELECT in a dialog, exports them to a file and can delete the current one.
 * Apri hands the query to carica, which works out through tabellaDiRighe whether its rows can be
 * deleted, and esegui then fills the model, adding a hidden identity column where it can. Both
 * elimina and esporta start from that loaded state and call esegui again afterwards, so the grid
 * follows the database. The export functions at the top hold no state: scriviEsportazione runs the
 * statement afresh and turns each row into a line and then into bytes. m_righe, m_conIdentita and
 * m_letto tie these steps together, and esegui must have set the last two before they mean
 * anything.
 */
#include "frmztgrid.h"

#include "apridocumento.h"
#include "convert.h"
#include "dialoghicomuni.h"
#include "formattazione.h"
#include "globals.h"
#include "modellogriglia.h"
#include "platform/cellafoglio.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/erroredb.h"
#include "platform/filewrite.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "ricerca.h"
#include "sqlzt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

namespace tz {

namespace {

// Holds the replacement for the dialog's showing; Apri reads it and impostaMostraGriglia sets it
// through the returned reference.
MostraGrigliaFn &hookMostra()
{
    // A static inside the function is built on first use, so the hook can be set from any start-up
    // code. It begins empty, which Apri takes as "show the real dialog".
    static MostraGrigliaFn fn;
    return fn;
}

// The alias esegui gives the identity column. The model hides the column by this name and esporta
// leaves it out by the same name, so all three must use this one constant.
const QString kIdRiga = QStringLiteral("tz_idriga");

QString titolo(FormatoEsportazione f)
{
    return f == FormatoEsportazione::Doc ? QStringLiteral("Esporta in Word/WorldWideWeb")
                                         : QStringLiteral("Esporta in Excel");
}

// Client sizes in twips: the minimum of the whole window less its frame, because Qt's width() and
// height() leave the frame out.
constexpr int GrigliaMinLarghezza = 8685 - CorniceLarghezza;
constexpr int GrigliaMinAltezza = 6390 - CorniceAltezza;

} // namespace

// ---------------------------------------------------------------- export lines

QString testoHtml(const QString &text)
{
    // One pass over the source, so the "&" of an entity just written is not escaped again: a<b & c
    // gives a&lt;b &amp; c. Surrogate halves pass through unchanged and bytesRiga deals with them.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString rigaDocIntestazione(const QStringList &captions)
{
    // The row is closed here but not opened: scriviEsportazione writes the opening TR on the line
    // before, for this row and for each data row.
    QString out;
    for (const QString &c : captions)
        out += QStringLiteral("<TD>") + testoHtml(trimBlanks(c)) + QStringLiteral("</TD>");
    return out + QStringLiteral("</TR>");
}

QString rigaDocDati(const QStringList &celle)
{
    // Values are not trimmed here, unlike the captions. An empty value still gives its TD pair, so
    // later values stay under their own captions.
    QString out;
    for (const QString &c : celle)
        out += QStringLiteral("<TD>") + testoHtml(c) + QStringLiteral("</TD>");
    return out + QStringLiteral("</TR>");
}

QString cellaCsv(const QString &text)
{
    // The order matters: the quoting comes last and so judges the text as it will stand in the
    // file, after trimming and cleaning.
    return foglio::cella(PulisciPerCsv(trimBlanks(text)));
}

QString rigaCsvIntestazione(const QStringList &captions)
{
    // The separator follows each caption, the last one too. rigaCsvDati ends its lines the same
    // way, so the header and the rows have the same number of fields.
    QString out;
    for (const QString &c : captions)
        out += foglio::virgolettato(trimBlanks(c)) + QStringLiteral(" ;");
    return out;
}

QString rigaCsvDati(const QStringList &celle)
{
    QString out;
    for (const QString &c : celle)
        out += cellaCsv(c) + u';';
    return out;
}

QByteArray bytesRiga(const QString &line, FormatoEsportazione formato)
{
    // The line must already be HTML-escaped when it comes from the document: the references added
    // below contain "&" and would be spoiled by escaping afterwards.
    QByteArray out;
    bool tutti = true;
    // The document alone is checked for characters outside the code page, since a character
    // reference means nothing in a spreadsheet text. A surrogate half is no character by itself
    // and sends the line to the slower path.
    if (formato == FormatoEsportazione::Doc)
        for (QChar c : line)
            if (c.isSurrogate() || !cp1252::canEncode(c.unicode())) {
                tutti = false;
                break;
            }
    if (formato == FormatoEsportazione::Csv || tutti) {
        out = cp1252::encode(line);
    } else {
        // Whole code points, not UTF-16 units: U+1F600 is two units in the QString but becomes the
        // single reference &#128512;. Characters the code page has are still written as their own
        // bytes.
        const QList<uint> cps = line.toUcs4();
        for (uint cp : cps) {
            if (cp1252::canEncode(cp))
                out += cp1252::encode(QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1));
            else
                out += "&#" + QByteArray::number(cp) + ';';
        }
    }
    return out + "\r\n";
}

bool scriviEsportazione(const QString &connection, const QString &sql, const Params &params,
                        const QStringList &captions, const QString &nascosta, FormatoEsportazione formato,
                        const QString &path, QString *errore)
{
    // Stores the reason when the caller gave a place for it and returns false, so each failing
    // step can leave in one statement.
    auto fallito = [errore](const QString &e) {
        if (errore)
            *errore = e;
        return false;
    };
    // The rows come from a new run of the statement, not from the grid, so the file holds what the
    // database has now.
    Query q(connection);
    if (!q.exec(sql, params))
        return fallito(q.lastError());
    // Indexes of the columns to write, in query order. The captions are written as given, so the
    // caller must pass one for each column kept here, in the same order. An empty `nascosta` keeps
    // every column.
    QList<int> colonne;
    for (int i = 0; i < q.columnCount(); ++i)
        if (nascosta.isEmpty() || q.columnName(i).compare(nascosta, Qt::CaseInsensitive) != 0)
            colonne << i;

    // Beside the file, renamed over it once whole: a failure leaves the old file.
    ScritturaFile f(path);
    if (!f.apri())
        return fallito(f.motivo());
    auto scrivi = [&](const QString &line) {
        const QByteArray b = bytesRiga(line, formato);
        return f.scrivi(b);
    };
    const bool doc = formato == FormatoEsportazione::Doc;
    if (doc && !scrivi(QStringLiteral("<HTML><TABLE><TR>")))
        return fallito(f.motivo());
    if (!scrivi(doc ? rigaDocIntestazione(captions) : rigaCsvIntestazione(captions)))
        return fallito(f.motivo());
    QStringList celle;
    while (q.next()) {
        celle.clear();
        // The same conversion to text that the model offers for its values, applied to the kept
        // columns only.
        for (int i : colonne)
            celle << ModelloGriglia::testoValore(q.value(i));
        if (doc && !scrivi(QStringLiteral("<TR>")))
            return fallito(f.motivo());
        if (!scrivi(doc ? rigaDocDati(celle) : rigaCsvDati(celle)))
            return fallito(f.motivo());
    }
    // next() returns false at the end of the rows and also when reading breaks off. Without this
    // check a partial list would be put in place as a complete export.
    if (letturaInterrotta(q))
        return fallito(testoErroreDb(q.raw().lastError()));
    if (doc && !scrivi(QStringLiteral("</TABLE></HTML>")))
        return fallito(f.motivo());
    // The last step, and it can fail too: until it succeeds the export is not in place under
    // `path`.
    if (!f.concludi())
        return fallito(f.motivo());
    return true;
}

// ---------------------------------------------------------------- deletable rows

std::optional<TabellaRighe> tabellaDiRighe(const QString &query)
{
    // Works on the query's words with their positions: `word` is compared in upper case, while
    // names are cut from the query itself to keep their spelling. Whatever is not recognised gives
    // nullopt, which costs the user the deletion but cannot point it at the wrong row.
    const QList<ParolaSql> w = paroleAltoLivello(query);
    if (w.isEmpty() || w.first().word != u"SELECT")
        return std::nullopt;
    // Finds the first FROM. DISTINCT before it merges equal rows, so a row shown could stand for
    // several in the table.
    qsizetype from = -1;
    for (qsizetype k = 1; k < w.size(); ++k) {
        if (w[k].word == u"FROM") {
            from = k;
            break;
        }
        if (w[k].word == u"DISTINCT")
            return std::nullopt;
    }
    if (from < 0)
        return std::nullopt;
    // Functions or sub-queries in the column list: a row need not be one row of the table.
    const qsizetype listStart = w.first().pos + w.first().len;
    // Searched in the raw text between SELECT and FROM: SELECT COUNT(*) FROM t shows one row for
    // the whole table. A bracket inside a quoted text also refuses the query, which errs on the
    // side of not deleting.
    if (query.mid(listStart, w[from].pos - listStart).contains(u'('))
        return std::nullopt;
    static const QStringList vietate = {QStringLiteral("JOIN"),  QStringLiteral("GROUP"),
                                        QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
                                        QStringLiteral("WINDOW"), QStringLiteral(";")};
    static const QStringList fine = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
                                     QStringLiteral("OFFSET"), QStringLiteral("FOR")};
    // Collects the words between FROM and the first closing clause: the table and perhaps its
    // alias. The loop runs on after that clause so that a UNION behind a WHERE is still refused.
    QList<ParolaSql> span;
    bool finito = false;
    for (qsizetype k = from + 1; k < w.size(); ++k) {
        if (vietate.contains(w[k].word))
            return std::nullopt;
        if (fine.contains(w[k].word))
            finito = true;
        if (!finito)
            span << w[k];
    }
    // Three words at most: "ordini", "ordini o" or "ordini AS o".
    if (span.isEmpty() || span.size() > 3)
        return std::nullopt;
    for (const ParolaSql &p : span)
        if (!p.word.front().isLetter() && p.word.front() != u'_')
            return std::nullopt; // "," (a list of tables) or "*"
    // Nothing but blanks between FROM and the name (no sub-query), and a
    // plain name (no schema before a dot).
    const qsizetype afterFrom = w[from].pos + w[from].len;
    if (!query.mid(afterFrom, span.first().pos - afterFrom).trimmed().isEmpty())
        return std::nullopt;
    const qsizetype afterName = span.first().pos + span.first().len;
    if (afterName < query.size() && query[afterName] == u'.')
        return std::nullopt;
    // For "SELECT o.stato FROM ordini o WHERE ...", `tabella` is ordini, `qualificatore` is o and
    // `posFrom` is 15, where esegui inserts its column.
    TabellaRighe t;
    t.tabella = query.mid(span.first().pos, span.first().len);
    t.posFrom = w[from].pos;
    if (span.size() == 1) {
        // Without an alias the table's own name qualifies its columns.
        t.qualificatore = t.tabella;
    } else if (span.size() == 2 && span[1].word != u"AS") {
        t.qualificatore = query.mid(span[1].pos, span[1].len);
    } else if (span.size() == 3 && span[1].word == u"AS") {
        t.qualificatore = query.mid(span[2].pos, span[2].len);
    } else {
        // What is left does not fit the three forms, such as a table followed by AS with no alias.
        return std::nullopt;
    }
    return t;
}

// ---------------------------------------------------------------- form

frmZTgrid::frmZTgrid(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZTgrid"));
    setWindowTitle(QStringLiteral("Griglia"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    creaMenuBar(this, cmdMenuBar, 120, true);
    // All six menu buttons close the dialog.
    for (int i = 0; i < 6; ++i)
        connect(cmdMenuBar[i], &QToolButton::clicked, this, &QDialog::accept);

    ctlADO = new ControlloDati(this);
    ctlADO->setGeometry(tw(2580), tw(120), tw(3375), tw(375));

    cmdEsportaXLS = new QToolButton(this);
    cmdEsportaXLS->setObjectName(QStringLiteral("cmdEsportaXLS"));
    cmdEsportaXLS->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdEsportaXLS->setToolTip(QStringLiteral("Esporta in Excel"));
    cmdEsportaXLS->setGeometry(tw(6075), tw(135), tw(330), tw(330));
    connect(cmdEsportaXLS, &QToolButton::clicked, this, [this] { esporta(FormatoEsportazione::Csv); });

    cmdEsportaDOC = new QToolButton(this);
    cmdEsportaDOC->setObjectName(QStringLiteral("cmdEsportaDOC"));
    cmdEsportaDOC->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmdEsportaDOC->setToolTip(QStringLiteral("Esporta in Word"));
    cmdEsportaDOC->setGeometry(tw(6435), tw(135), tw(330), tw(330));
    connect(cmdEsportaDOC, &QToolButton::clicked, this, [this] { esporta(FormatoEsportazione::Doc); });

    cmdDEL = new QPushButton(QStringLiteral("Elimina"), this);
    cmdDEL->setObjectName(QStringLiteral("cmdDEL"));
    cmdDEL->setGeometry(tw(9780), tw(120), tw(735), tw(375));
    // In a QDialog a push button is auto-default, so Enter could press it and start a deletion.
    cmdDEL->setAutoDefault(false);
    cmdDEL->hide();
    connect(cmdDEL, &QPushButton::clicked, this, &frmZTgrid::elimina);

    m_modello = new ModelloGriglia(this);
    // Must be the alias used in esegui, or the row identities would appear as a column of the
    // grid.
    m_modello->setColonnaNascosta(kIdRiga);
    // A clerk reads "Stato", "Mt. lordi" over the columns, not their names
    // (those stay in the header's tooltips and head the exported files).
    m_modello->setDidascalieLeggibili(true);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(m_modello);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // elimina works on one current row, so whole rows are selected, one at a time, and cells
    // cannot be edited.
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DataGrid1->verticalHeader()->setDefaultSectionSize(pt(15));
    DataGrid1->setGeometry(tw(60), tw(540), tw(10455), tw(5295));
    ctlADO->collega(DataGrid1);

    setMinimumSize(tw(GrigliaMinLarghezza), tw(GrigliaMinAltezza));
    resize(tw(10620), tw(5940));
}

void frmZTgrid::Apri(const QString &pCaption, const QString &pQuery, const QString &pModoEscl, bool conElimina,
                     const Params &pParametri, const EliminazioneGriglia &eliminazione)
{
    // With a hook set, no window is made and no query is run here. The hook does not receive
    // `eliminazione`.
    if (const auto &h = hookMostra()) {
        h(pCaption, pQuery, pModoEscl, conElimina, pParametri);
        return;
    }
    // One window serves every caller; a modal call takes it over.
    static QPointer<frmZTgrid> aperto;
    // The QPointer turns null when the window deletes itself on closing, so a later call makes a
    // new one instead of using a dead pointer.
    QPointer<frmZTgrid> f = aperto;
    // Over the form that asks, centred on it.
    if (!f)
        f = new frmZTgrid(QApplication::activeWindow());
    // Loaded before it is shown. For a window already open this replaces the title, the query and
    // the deletion rules of the previous caller.
    f->carica(pCaption, pQuery, conElimina, pParametri, eliminazione);
    if (pModoEscl == u"NON ESCLUSIVO") {
        f->setAttribute(Qt::WA_DeleteOnClose);
        aperto = f;
        f->show();
        f->raise();
        f->activateWindow();
        return;
    }
    // Forgotten before exec(), so a non-modal call made meanwhile opens its own window instead of
    // reloading the one a caller is waiting on.
    aperto = nullptr;
    // The window may carry this attribute from an earlier non-modal showing; here it is deleted by
    // hand after exec().
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // Qt applies a change of modality only to a hidden window, so one already on screen is hidden
    // before exec() shows it as modal.
    if (f->isVisible())
        f->hide();
    f->exec();
    // If the parent was destroyed during exec(), the window went with it, the QPointer is null and
    // the delete does nothing.
    delete f.data();
}

void frmZTgrid::carica(const QString &pCaption, const QString &pQuery, bool conElimina, const Params &pParametri,
                       const EliminazioneGriglia &eliminazione)
{
    setWindowTitle(pCaption);
    m_query = pQuery;
    m_parametri = pParametri;
    m_eliminazione = eliminazione;
    // The button follows the caller's wish, not whether the query allows deletion; elimina
    // explains when it does not.
    cmdDEL->setVisible(conElimina);
    // Must be set before esegui, which adds the identity column only when m_righe has a value.
    m_righe = conElimina ? tabellaDiRighe(pQuery) : std::nullopt;
    if (!esegui()) {
        // A rejected query is no list without rows: no count of 0, and the
        // user learns why the grid stays empty.
        ctlADO->setCaption(QString());
        msgBox(kElencoNonDisponibile, Buttons::Ok, Icon::Warning, pCaption);
    }
}

bool frmZTgrid::esegui()
{
    const QString &conn = mainConnection();
    // Cleared first, so that a run without identities cannot leave eliminabile() true from an
    // earlier one.
    m_conIdentita = false;
    if (m_righe) {
        // The rows are read with their identity, so that a deletion removes
        // the one row shown and never its twins.
        const bool pg = Database::engine(conn) == Engine::PostgreSQL;
        // The row's physical identity: ctid in PostgreSQL, read as text, and rowid in SQLite. It
        // is qualified with the alias where the query has one, because the table's own name is
        // then hidden.
        const QString id = pg ? QStringLiteral("CAST(%1.ctid AS TEXT)").arg(m_righe->qualificatore)
                              : m_righe->qualificatore + QStringLiteral(".rowid");
        // The column goes in just before FROM: "SELECT a FROM t" has posFrom 9 and becomes "SELECT
        // a , t.rowid AS tz_idriga FROM t". No placeholder is added, so the same parameters fit
        // both forms.
        const QString sql = m_query.left(m_righe->posFrom) + QStringLiteral(", ") + id + QStringLiteral(" AS ")
                            + kIdRiga + u' ' + m_query.mid(m_righe->posFrom);
        m_conIdentita = m_modello->esegui(conn, sql, m_parametri);
    }
    // When the form with identities is rejected, as for a PostgreSQL view, which has no ctid, the
    // caller's own query is run. The list is then shown but eliminabile() stays false.
    m_letto = m_conIdentita || m_modello->esegui(conn, m_query, m_parametri);
    if (!m_letto)
        return false;
    ctlADO->setCaption(QString::number(m_modello->totale()));
    // Captions and values whole, as the search dialog shows them.
    DataGrid1->resizeColumnsToContents();
    // A current row from the start lets the delete button work without a click in the grid first.
    if (m_modello->totale() > 0 && m_modello->columnCount() > 0)
        DataGrid1->setCurrentIndex(m_modello->index(0, 0));
    return true;
}

QString frmZTgrid::captionDati() const
{
    return ctlADO->caption();
}

void frmZTgrid::elimina()
{
    const QModelIndex cur = DataGrid1->currentIndex();
    if (!cur.isValid())
        return;
    const QString titoloAtt = QStringLiteral("Attenzione!!!");
    if (!eliminabile()) {
        msgBox(QStringLiteral("Da questo elenco non si può eliminare la riga corrente."), Buttons::Ok,
               Icon::Warning, titoloAtt);
        return;
    }
    if (msgBox(QStringLiteral("Sei sicuro di voler eliminare il recordo corrente?"), Buttons::YesNo,
               Icon::None, titoloAtt)
        != Answer::Yes)
        return;
    if (msgBox(QStringLiteral("L'operazione non sarà in alcun modo reversibile. Procedo con l'eliminazione?"),
               Buttons::YesNo, Icon::None, titoloAtt)
        != Answer::Yes)
        return;
    const QString &conn = mainConnection();
    // Kept now, because esegui below moves the current row back to the first.
    const int riga = cur.row();
    bool rifiutata = false;
    if (!eliminaRigaMostrata(conn, riga, &rifiutata))
        msgBox(rifiutata ? m_eliminazione.rifiuto
                         : QStringLiteral("La riga corrente non è stata eliminata: è stata cambiata o eliminata nel "
                                          "frattempo."),
               Buttons::Ok, Icon::Warning, titoloAtt);
    // Read again after a refusal as well, so the user sees the row as it is now, or sees that it
    // is gone.
    esegui();
    if (m_modello->totale() > 0)
        DataGrid1->setCurrentIndex(m_modello->index(qMin(riga, m_modello->totale() - 1), 0));
}

bool frmZTgrid::eliminaRigaMostrata(const QString &conn, int riga, bool *rifiutata)
{
    // Needs m_righe and a model read with identities, which elimina checks through eliminabile().
    // `*rifiutata` is only ever set to true here, so the caller must start it at false.
    const bool pg = Database::engine(conn) == Engine::PostgreSQL;
    const QString &q = m_righe->qualificatore;
    const DbValue id = m_modello->valoreNascosto(riga);
    Transaction tx(conn);
    // The row's identity alone is not enough: SQLite keeps a row's id when
    // it is changed and gives a deleted row's id to the next one inserted.
    // The row is read again by the grid's own columns, and deleted only when
    // it still shows what the grid shows.
    const QString dove = pg ? q + QStringLiteral(".ctid = CAST(? AS tid)") : q + QStringLiteral(".rowid = ?");
    // The alias is repeated because the reused column list may refer to it: "ordini o", or just
    // "ordini" when there is none.
    const QString da = q == m_righe->tabella ? m_righe->tabella : m_righe->tabella + u' ' + q;
    std::optional<Query> ora =
        tx.selectForUpdate(m_query.left(m_righe->posFrom) + QStringLiteral(" FROM ") + da + QStringLiteral(" WHERE ") + dove,
                           {id});
    // No row means that it was deleted, or in PostgreSQL changed and so moved to another ctid,
    // since the grid was read.
    if (!ora || !ora->next())
        return false;
    // The reread selects the caller's columns without the identity, so its columns line up with
    // the visible ones of the model.
    const int colonne = m_modello->columnCount();
    if (ora->columnCount() != colonne)
        return false;
    for (int c = 0; c < colonne; ++c)
        if (!(ora->value(c) == m_modello->valore(riga, c)))
            return false;
    // The row, locked above, as the caller's condition wants it now.
    if (!m_eliminazione.vincolo.isEmpty()) {
        // The brackets round the condition keep an OR inside it from reaching beyond this row:
        // without them "id AND a OR b" would also count other rows that meet b.
        const std::optional<DbValue> ammessa =
            tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + da + QStringLiteral(" WHERE ") + dove
                          + QStringLiteral(" AND (") + m_eliminazione.vincolo + u')',
                      {id});
        // A check that could not be run stops the deletion, but is not reported as a refusal by
        // the condition.
        if (!ammessa)
            return false;
        if (NullInLong(*ammessa) == 0) {
            *rifiutata = true;
            return false;
        }
    }
    // DELETE names the table without its alias, so the identity column stands unqualified here.
    const std::optional<Query> tolta =
        tx.select(QStringLiteral("DELETE FROM ") + m_righe->tabella
                      + (pg ? QStringLiteral(" WHERE ctid = CAST(? AS tid)") : QStringLiteral(" WHERE rowid = ?")),
                  {id});
    // Exactly one row must go; otherwise the function leaves before the commit.
    if (!tolta || tolta->rowsAffected() != 1)
        return false;
    return tx.commit();
}

void frmZTgrid::esporta(FormatoEsportazione formato)
{
    const bool doc = formato == FormatoEsportazione::Doc;
    // A list that could not be read is not one without rows: it is read
    // again, and when it still cannot be, the user is told so.
    if (!m_letto && !esegui()) {
        msgBox(kElencoNonDisponibile, Buttons::Ok, Icon::Warning, titolo(formato));
        return;
    }
    if (m_modello->totale() <= 0) {
        msgBox(QStringLiteral("Nessun dato da esportare."), Buttons::Ok, Icon::Warning, titolo(formato));
        return;
    }
    // The save dialog under its own standard title; the messages around it
    // carry the export's.
    const QString path = PromptService::current().saveFile(
        QString(), doc ? QStringLiteral("Export.doc") : QStringLiteral("Export.csv"),
        doc ? QStringLiteral("Formato Word DOC (.doc)|*.doc|Formato testo (*.txt)|*.txt")
            : QStringLiteral("Formato Excel CSV (.csv)|*.csv|Formato testo (*.txt)|*.txt"));
    // An empty path means the user cancelled; nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    QString errore;
    bool ok;
    {
        // The inner block ends this object before the message boxes below come up.
        Clessidra clessidra;
        // The statement and parameters are those the model last ran, so the identity column may be
        // among them and kIdRiga is passed as the one to leave out.
        ok = scriviEsportazione(m_modello->connessione(), m_modello->sql(), m_modello->params(),
                                m_modello->intestazioni(), kIdRiga, formato, path, &errore);
        // Brings the grid and its count up to the time of the export. A failure here is not
        // reported, but m_letto keeps it and the next export reads again first.
        esegui();
    }
    if (!ok) {
        esportazioneNonRiuscita(errore, doc ? QStringLiteral("Esporta in Word") : QStringLiteral("Esporta in Excel"));
        return;
    }
    chiediAperturaDocumento(path);
}

void frmZTgrid::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Never computed from less than the minimum size, so the grid keeps a usable size even if the
    // window is made smaller.
    const int w = qMax(width(), tw(GrigliaMinLarghezza));
    const int h = qMax(height(), tw(GrigliaMinAltezza));
    // The grid 270 twips narrower and 1155 lower than the whole window.
    DataGrid1->resize(w - tw(270 - CorniceLarghezza), h - tw(1155 - CorniceAltezza));
}

void impostaMostraGriglia(MostraGrigliaFn fn)
{
    // Passing an empty function brings the real dialog back.
    hookMostra() = std::move(fn);
}


} // namespace tz
