/*
 * Two office dialogs and the database work behind them: one finds pieces by number or comment and
 * hands back the work order of the chosen line, the other edits a work order's date and
 * certification data. A search runs from the form's fields to a filter struct, to SQL with its
 * parameters, to a result table kept in the form, which the grid, the piece-number box and OK read
 * by one row index. The additional data are read once on opening; that copy later decides which
 * columns are written and whether another workstation has changed them. Work-order codes travel as
 * stored, because a trailing blank can tell two orders apart.
 */
#include "loadtrovapezza.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/formregistry.h"
#include "core/porte.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {
// Shared by the door set on cmdDifeM and by the launch in dife(), so the button is tied to the
// same job it starts.
const QString kTrovaPezzaJobDifetti = u"StampaDifettiPezza"_s;
} // namespace

// The search form ignores the argument the registry hands over; the additional-data form takes it
// as its work-order code. Each call builds a new dialog, so no filter, result or read row carries
// over from an earlier opening.
void registerLoadSearch()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerForm(u"frmGestTarnoTrovaPezza"_s, [](const QString &) { return new FrmGestTarnoTrovaPezza; });
    r.registerForm(u"frmGestTarnoAGG"_s, [](const QString &dispo) { return new FrmGestTarnoAGG(dispo); });
}

// ---------------------------------------------------------------- search

std::pair<QString, QString> anniTrovaPezza(QDate oggi)
{
    // Years without their century, as the first two characters of a work-order code are compared:
    // a day in 2024 gives "22" and "24", the current year and the two before it. Nothing is
    // padded; both texts have two digits for the years 2012 to 2099.
    return {QString::number(oggi.year() - 2002), QString::number(oggi.year() - 2000)};
}

// Turns the filters into one statement. The ticked criteria are alternatives joined by OR, inside
// the year range that binds them all. `criteri` and `params` grow together, since the placeholders
// are positional: a criterion added without its values, or in another order, would shift all those
// after it.
QueryTrovaPezza queryTrovaPezza(const FiltriTrovaPezza &f, Engine engine)
{
    QueryTrovaPezza q;
    const QString t = f.codice.trimmed();
    // The "%" and "_" typed keep their meaning, as in every search dialog; a
    // backslash stands for itself on both engines.
    const Dialect d(engine);
    // With `porzione` the trimmed text becomes a "contains" pattern, so "234" also finds "12345";
    // without it the text is compared whole.
    const QString valore = f.porzione ? Dialect::likePatternWildcards(t, LikeMode::Contains) : t;
    QStringList criteri;
    Params params;
    // A whole field equals the text also when an importer left the one
    // blank after it (a customer's fixed-width record): two values of the
    // column itself.
    auto criterio = [&](const QString &colonna) {
        // Each branch must add as many values as it has placeholders: one pattern for the LIKE,
        // two spellings for the IN.
        if (f.porzione) {
            criteri << d.likeInsensitive(colonna);
            params << valore;
        } else {
            criteri << colonna + u" IN (?, ?)"_s;
            params << codiceComeSalvato(t);
        }
    };
    if (f.numPezzaCliente)
        criterio(u"KQ02_NUMPEZCLI"_s);
    // If this is the only box ticked and the text is no number, no criterion is left and the
    // search is not run at all, which differs from a search that finds nothing only in that the
    // result has no columns.
    if (f.numPezzaInterno) {
        // Left out, without a word, when the text is no number.
        if (const std::optional<Amount> n = regional::readTypedAmount(f.codice.trimmed())) {
            // The stored number is cut to its whole part and made text, because LIKE works on
            // text: 12345.0000 becomes "12345", without decimals that a typed portion could match
            // by chance.
            if (f.porzione) {
                criterio(u"CAST(CAST(KQ02_NUM_PEZZA AS BIGINT) AS TEXT)"_s);
            } else {
                // Compared as a number and not as text, so the decimals the column carries do not
                // matter.
                criteri << u"KQ02_NUM_PEZZA = ?"_s;
                params << *n;
            }
        }
    }
    if (f.commento)
        criterio(u"KQ02_COMMENTO"_s);
    if (f.commento2)
        criterio(u"KQ02_COMMENTO2"_s);
    // Returned with `vuota` as it was created and no SQL: the caller must test it before executing
    // anything. Without this exit the statement would contain an empty pair of brackets.
    if (criteri.isEmpty())
        return q;
    q.vuota = false;
    // Ordered, so that past the hundredth row both engines leave out the
    // same pieces and the grid lists them by work order and piece.
    q.sql = u"SELECT KQ02_COD_NUMERO_KQ01 AS \"Disposizione_Numero\", KQ02_PEZZE.* FROM KQ02_PEZZE "
            u"WHERE SUBSTR(KQ02_COD_NUMERO_KQ01, 1, 2) >= ? AND SUBSTR(KQ02_COD_NUMERO_KQ01, 1, 2) <= ? AND ("_s
            + criteri.join(u" OR "_s) + u") ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG LIMIT 100"_s;
    // The years come first because their two placeholders stand before the criteria in the text.
    // They are compared as text and both ends are included: "22" to "24" takes the codes beginning
    // with 22, 23 or 24.
    q.params = Params{f.annoDa, f.annoA} + params;
    return q;
}

// Position of a column in `colonne`, and equally in each row of `righe`; -1 when it is not there,
// as before the first search or after a failed one. Case is ignored because engines may return the
// same column name in different case. Callers must test for -1 before indexing.
int RisultatoTrovaPezza::indice(const QString &colonna) const
{
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne[i].compare(colonna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Runs the search and copies the whole result out of the query, so the form can go on using it
// after the statement is gone. An empty result with `ok` still true means nothing was asked or
// nothing matched; `ok` false means a failure, with the reason in `errore`.
RisultatoTrovaPezza cercaPezzeTrovaPezza(const FiltriTrovaPezza &f, const QString &connection)
{
    RisultatoTrovaPezza r;
    const QString conn = connectionOrMain(connection);
    const QueryTrovaPezza q = queryTrovaPezza(f, Database::engine(conn));
    if (q.vuota)
        return r;
    Query s(conn);
    if (!s.exec(q.sql, q.params)) {
        r.ok = false;
        r.errore = s.lastError();
        return r;
    }
    // The names are taken from the result because the statement selects every column of the table:
    // a column added there appears in the grid without a change here.
    for (int i = 0; i < s.columnCount(); ++i)
        r.colonne << s.columnName(i);
    while (s.next()) {
        QList<DbValue> riga;
        for (int i = 0; i < s.columnCount(); ++i)
            riga << s.value(i);
        r.righe << riga;
    }
    // A piece SQLite cannot compute ends the walk as the last one does: the
    // pieces before it are not all the search found.
    if (letturaInterrotta(s)) {
        r.ok = false;
        r.errore = s.lastError();
        // The rows already collected are dropped, so the form shows the reason over an empty grid
        // and OK has no line to hand back.
        r.colonne.clear();
        r.righe.clear();
    }
    return r;
}

// ---------------------------------------------------------------- additional data

namespace {

// datiAggiuntiviDi reads these columns by position, 0 to 4. The SELECT in leggiDatiAggiuntivi
// feeds the same function and must list them in the same order.
const QString kSqlDatiAggiuntivi = u"SELECT KQ01_DATA, KQ01_CertifTraccia, KQ01_Certif1, KQ01_Certif2, "
                                   u"KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s;

// The current row of kSqlDatiAggiuntivi as the dialog shows it.
DatiAggiuntivi datiAggiuntiviDi(const Query &q)
{
    // Both the row read on opening and the row read again at saving pass through here, so their
    // fields can be compared as plain text. The date stays empty when the column holds no date
    // value.
    DatiAggiuntivi d;
    const DbValue data = q.value(0);
    if (data.type() == DbValue::Type::DateTime)
        d.data = regional::dateText(data.dateTime().date());
    d.tipo = NullInTesto(q.value(1));
    d.codice = NullInTesto(q.value(2));
    d.certificazione = NullInTesto(q.value(3));
    // As stored, the blank after it included: the converters trim.
    d.chiave = q.value(4).isText() ? q.value(4).text() : NullInTesto(q.value(4));
    return d;
}

} // namespace

// Gives nothing both when the read fails and when no row exists. Only a failure fills `errore`, so
// a caller that has to tell the two apart passes it in empty and looks at it afterwards.
std::optional<DatiAggiuntivi> leggiDatiAggiuntivi(const QString &dispo, const QString &connection, QString *errore)
{
    Query q(connectionOrMain(connection));
    // The work order under the spelling it is opened by (an importer's blank
    // after the code kept), else under the other one: a code kept under
    // both is two work orders, and the other is not this one's.
    const QString chiave = codiceDellaChiave(dispo);
    // Four values in the order of the placeholders: the two spellings for the IN, then the key
    // twice for the condition that soloLaGrafiaPropria adds.
    Params chiavi = codiceComeSalvato(dispo);
    chiavi << DbValue(chiave) << DbValue(chiave);
    if (!q.exec(u"SELECT KQ01_DATA, KQ01_CertifTraccia, KQ01_Certif1, KQ01_Certif2, KQ01_COD_NUMERO_KQ02 "
                u"FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s
                    + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"?"_s)
                    + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                chiavi)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return datiAggiuntiviDi(q);
}

// Writes the fields that differ from `letti` and returns true also when none does. With `letti`
// null all four columns are written and no check against other workstations is made. `dispo` must
// be the code exactly as stored, since both statements compare it with a plain "=". `registrati`
// is filled only when the save is refused over another workstation's change.
bool salvaDatiAggiuntivi(const QString &dispo, const DatiAggiuntivi &d, const DatiAggiuntivi *letti,
                         const QString &connection, DatiAggiuntivi *registrati)
{
    // A date left alone is neither parsed nor written, so it cannot block the saving of the other
    // fields. A date box that was emptied writes a default DbValue instead of a date.
    const bool dataCambiata = !letti || d.data != letti->data;
    DbValue data;
    if (dataCambiata && !d.data.trimmed().isEmpty()) {
        // Parsed before the transaction opens, so a mistyped date is refused while no row is held.
        const std::optional<QDateTime> letta = regional::parseDateTime(d.data.trimmed());
        if (!letta) {
            msgBox(u"La data \"%1\" non è una data valida (gg/mm/aaaa): i dati aggiuntivi non sono stati salvati."_s.arg(
                d.data.trimmed()));
            return false;
        }
        data = DbValue(letta->date());
    }
    // Only changed columns enter the UPDATE. If just the type was edited here while another
    // workstation changed the date, that new date survives the save.
    RecordValues valori;
    if (dataCambiata)
        valori.append({u"KQ01_DATA"_s, data});
    if (!letti || d.tipo != letti->tipo)
        valori.append({u"KQ01_CertifTraccia"_s, d.tipo});
    if (!letti || d.codice != letti->codice)
        valori.append({u"KQ01_Certif1"_s, d.codice});
    if (!letti || d.certificazione != letti->certificazione)
        valori.append({u"KQ01_Certif2"_s, d.certificazione});
    if (valori.isEmpty())
        return true;
    RecordResult w;
    bool salvata = false;
    QString errore;
    {
        // The inner block ends the transaction object before the error box further down opens;
        // that is why the outcome and its reason are copied into variables outside it.
        Transaction tx(connectionOrMain(connection));
        // A field changed here that another office changed too since the
        // dialog read the row, to another value: nothing is written, and the
        // dialog takes the stored row as read, its typing kept.
        if (letti) {
            // Read inside the transaction that does the writing, so the comparison and the UPDATE
            // concern the same state of the row. When no row comes back the comparison is skipped
            // and the UPDATE's row count settles the matter.
            std::optional<Query> q = tx.selectForUpdate(kSqlDatiAggiuntivi, {dispo});
            if (q && q->next()) {
                const DatiAggiuntivi ora = datiAggiuntiviDi(*q);
                QStringList cambiati;
                const auto confronta = [&](const QString &nome, const QString DatiAggiuntivi::*campo) {
                    // A conflict needs three things: changed here, changed there, and to different
                    // values. Read "A", typed "B", stored now "C": conflict. Stored now "B": both
                    // agree, no conflict. Typed still "A": this dialog does not write the field,
                    // so the other change stands.
                    if (d.*campo != letti->*campo && ora.*campo != letti->*campo && ora.*campo != d.*campo)
                        cambiati << nome + u": \""_s + (ora.*campo).trimmed() + u'"';
                };
                confronta(u"Data"_s, &DatiAggiuntivi::data);
                confronta(u"Tipo Certificazione"_s, &DatiAggiuntivi::tipo);
                confronta(u"Codice Certificazione"_s, &DatiAggiuntivi::codice);
                confronta(u"Certificazione"_s, &DatiAggiuntivi::certificazione);
                if (!cambiati.isEmpty()) {
                    // Rolled back before the message opens, so the row is not held while the user
                    // reads it.
                    tx.rollback();
                    if (registrati)
                        *registrati = ora;
                    msgBox(u"I dati aggiuntivi della disposizione %1 sono stati cambiati da un'altra postazione dopo "
                           "che sono stati aperti qui: nulla è stato salvato.\nL'altra postazione ha registrato:\n"_s
                                   .arg(dispo.trimmed())
                               + cambiati.join(u'\n')
                               + u"\nQuanto scritto qui è rimasto: premere di nuovo il pulsante per salvarlo."_s,
                           Buttons::Ok, Icon::Warning);
                    return false;
                }
            }
        }
        w = RecordWriter(u"KQ01_SCHEDE"_s).update(tx, valori, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {dispo});
        // An UPDATE that matches no row is no database error, so `w.ok` is still true; the
        // transaction is failed by hand, or a deleted work order would pass as saved.
        if (w.ok && w.rowsAffected == 0)
            tx.fail(u"la disposizione non è più presente in archivio"_s);
        salvata = tx.commit();
        // The statement's own error is the more precise one when it failed; otherwise the reason
        // lies with the transaction, the missing row above included.
        if (!salvata)
            errore = w.ok ? tx.lastError() : w.error;
    }
    if (!salvata)
        erroreDb(u"Dati aggiuntivi della disposizione %1 non salvati."_s.arg(dispo.trimmed()), errore);
    return salvata;
}

// ---------------------------------------------------------------- forms

FrmGestTarnoTrovaPezza::FrmGestTarnoTrovaPezza(QWidget *parent, QDate oggi)
    : QDialog(parent)
{
    setObjectName(u"frmGestTarnoTrovaPezza"_s);
    setWindowTitle(u"Trova disposizione associata ad una Pezza"_s);

    txtCodiceRicerca = new QLineEdit(this);
    txtCodiceRicerca->setObjectName(u"txtCodiceRicerca"_s);
    cmdCerca = makeButton(u"cmdCerca"_s, u"CERCA PEZZA"_s, this);
    auto casella = [this](const QString &nome, const QString &testo) {
        auto *c = new QCheckBox(testo, this);
        c->setObjectName(nome);
        return c;
    };
    chkLike = casella(u"chkLike"_s, u"anche porzione"_s);
    chkNumPezCli = casella(u"chkNumPezCli"_s, u"Num.Pezza Cliente"_s);
    chkNumPezInterno = casella(u"chkNumPezInterno"_s, u"Num.Pezza Interno"_s);
    chkCommento = casella(u"chkCommento"_s, u"Commento"_s);
    chkCommento2 = casella(u"chkCommento2"_s, u"Commento 2"_s);
    txtDispoDA = new QLineEdit(this);
    txtDispoDA->setObjectName(u"txtDispoDA"_s);
    txtDispoAL = new QLineEdit(this);
    txtDispoAL->setObjectName(u"txtDispoAL"_s);
    for (QLineEdit *e : {txtDispoDA, txtDispoAL})
        e->setMaximumWidth(50);
    // The boxes hold only the last two digits; the labels beside them print the "20" in front.
    const auto [da, a] = anniTrovaPezza(oggi);
    txtDispoDA->setText(da);
    txtDispoAL->setText(a);
    ctlADO = new QLabel(u"0"_s, this);
    ctlADO->setObjectName(u"ctlADO"_s);
    DataGrid1 = new QTableWidget(this);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txtPezzaNum = new QLineEdit(this);
    txtPezzaNum->setObjectName(u"txtPezzaNum"_s);
    // Follows the grid's current line through rigaCorrente(); dife() takes the piece to print from
    // here, so it must not be typed into.
    txtPezzaNum->setReadOnly(true);
    cmdOK = makeButton(u"cmdOK"_s, u"OK"_s, this);
    cmdAnnulla = makeButton(u"cmdAnnulla"_s, u"Anulla"_s, this);
    cmdDifeM = makeButton(u"cmdDifeM"_s, u"Dife"_s, this);
    lblAttendere = new QLabel(u"ATTENDERE"_s, this);
    lblAttendere->setObjectName(u"lblAttendere"_s);
    lblAttendere->hide();
    lblStato = new QLabel(this);
    lblStato->setObjectName(u"lblStato"_s);
    lblStato->setWordWrap(true);
    impostaPorta(cmdDifeM, TipoPorta::Job, kTrovaPezzaJobDifetti);

    auto *griglia = new QGridLayout;
    griglia->addWidget(new QLabel(u"Codice da Cercare per la Pezza"_s, this), 0, 0);
    griglia->addWidget(txtCodiceRicerca, 0, 1);
    griglia->addWidget(cmdCerca, 0, 2);
    griglia->addWidget(chkLike, 0, 3);
    auto *criteri = new QHBoxLayout;
    for (QCheckBox *c : {chkNumPezCli, chkNumPezInterno, chkCommento, chkCommento2})
        criteri->addWidget(c);
    criteri->addStretch();
    griglia->addLayout(criteri, 1, 0, 1, 4);
    auto *anni = new QHBoxLayout;
    anni->addWidget(new QLabel(u"Disposizioni Anni:   20"_s, this));
    anni->addWidget(txtDispoDA);
    anni->addWidget(new QLabel(u" Fino al:  20"_s, this));
    anni->addWidget(txtDispoAL);
    anni->addStretch();
    anni->addWidget(lblAttendere);
    anni->addWidget(new QLabel(u"Trovati:"_s, this));
    anni->addWidget(ctlADO);
    griglia->addLayout(anni, 2, 0, 1, 4);
    auto *piede = new QHBoxLayout;
    piede->addWidget(new QLabel(u"Pezza n."_s, this));
    piede->addWidget(txtPezzaNum);
    piede->addWidget(cmdDifeM);
    piede->addStretch();
    piede->addWidget(cmdOK);
    piede->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(griglia);
    layout->addWidget(DataGrid1, 1);
    layout->addWidget(lblStato);
    layout->addLayout(piede);
    resize(1000, 640);

    connect(cmdCerca, &QPushButton::clicked, this, [this] { cerca(); });
    for (QLineEdit *e : {txtCodiceRicerca, txtDispoDA, txtDispoAL})
        connect(e, &QLineEdit::returnPressed, this, [this] { cerca(); });
    // A tick changed with the mouse searches again; one changed with the keyboard does not.
    for (QCheckBox *c : {chkLike, chkNumPezCli, chkNumPezInterno, chkCommento, chkCommento2})
        c->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(DataGrid1, &QTableWidget::cellDoubleClicked, this, [this] { ok(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { annulla(); });
    connect(cmdDifeM, &QPushButton::clicked, this, [this] { dife(); });
    // This also fires while cerca() is refilling the grid, so rigaCorrente() has to cope with any
    // row index.
    connect(DataGrid1, &QTableWidget::currentCellChanged, this, [this] { rigaCorrente(); });
}

// Only watches: the event is passed on, and the box still toggles itself. The filter sees the
// release before the box does, so a direct call to cerca() would read the old tick; the queued
// call runs once the event has been handled.
bool FrmGestTarnoTrovaPezza::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QCheckBox *>(o))
        // After the box has taken the click.
        QMetaObject::invokeMethod(this, [this] { cerca(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(o, e);
}

// Texts are taken as typed. queryTrovaPezza trims the searched code; the two years reach the
// statement unchanged.
FiltriTrovaPezza FrmGestTarnoTrovaPezza::filtri() const
{
    FiltriTrovaPezza f;
    f.codice = txtCodiceRicerca->text();
    f.porzione = chkLike->isChecked();
    f.numPezzaCliente = chkNumPezCli->isChecked();
    f.numPezzaInterno = chkNumPezInterno->isChecked();
    f.commento = chkCommento->isChecked();
    f.commento2 = chkCommento2->isChecked();
    f.annoDa = txtDispoDA->text();
    f.annoA = txtDispoAL->text();
    return f;
}

// Replaces `m_risultato` first and then rebuilds the grid from it, so grid row r is always
// `righe[r]`. After a failure the result is empty and the same steps clear the grid.
void FrmGestTarnoTrovaPezza::cerca()
{
    lblAttendere->show();
    // Painted at once, because the search runs in this thread and holds up the event loop: a
    // normal update would be drawn only after the label is hidden again.
    lblAttendere->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_risultato = cercaPezzeTrovaPezza(filtri());
    QApplication::restoreOverrideCursor();
    lblAttendere->hide();
    lblStato->setText(m_risultato.ok ? QString() : u"Ricerca non riuscita: "_s + m_risultato.errore);
    DataGrid1->clear();
    DataGrid1->setColumnCount(int(m_risultato.colonne.size()));
    DataGrid1->setHorizontalHeaderLabels(m_risultato.colonne);
    DataGrid1->setRowCount(int(m_risultato.righe.size()));
    for (int r = 0; r < m_risultato.righe.size(); ++r)
        for (int c = 0; c < m_risultato.righe[r].size(); ++c)
            DataGrid1->setItem(r, c, new QTableWidgetItem(NullInTesto(m_risultato.righe[r][c])));
    // Counts the rows fetched, which the statement limits to 100: a "100" here can stand for more
    // matches.
    ctlADO->setText(QString::number(m_risultato.righe.size()));
    if (!m_risultato.righe.isEmpty())
        DataGrid1->setCurrentCell(0, 0);
    // Called explicitly because the signal is not enough: with no rows no cell is made current,
    // and the piece number of the previous search has to be cleared.
    rigaCorrente();
}

void FrmGestTarnoTrovaPezza::rigaCorrente()
{
    // The row is -1 when no line is current. Using it as an index into `righe` holds only while
    // the grid keeps the order of the result; letting the user sort the grid would pair lines with
    // the wrong pieces.
    const int r = DataGrid1->currentRow();
    const int c = m_risultato.indice(u"KQ02_NUM_PEZZA"_s);
    txtPezzaNum->setText(r >= 0 && r < m_risultato.righe.size() && c >= 0 ? NullInTesto(m_risultato.righe[r][c])
                                                                          : QString());
}

void FrmGestTarnoTrovaPezza::ok()
{
    const int r = DataGrid1->currentRow();
    const int c = m_risultato.indice(u"KQ02_COD_NUMERO_KQ01"_s);
    // With no line to hand back the dialog beeps and stays open, so the search can be changed.
    if (r < 0 || r >= m_risultato.righe.size() || c < 0) {
        QApplication::beep();
        return;
    }
    // The work order as the piece stores its number: of a number kept under
    // both spellings (two orders), the blank an importer leaves names the
    // piece's own.
    setProperty(ProprietaRitorno, testoComeSalvato(m_risultato.righe[r][c]));
    // Comes after the property is set, since closing hands control back to the opener, which looks
    // for the code there.
    accept();
}

void FrmGestTarnoTrovaPezza::annulla()
{
    // An empty code tells the opener that no work order was chosen.
    setProperty(ProprietaRitorno, QString());
    reject();
}

void FrmGestTarnoTrovaPezza::dife()
{
    // A box without a positive number starts no job. The number goes on in decimal form, not in
    // the text shown.
    const Amount n = NullInValuta(DbValue(txtPezzaNum->text()));
    if (n <= Amount())
        return;
    // The print job asks "Seleziona la stampa da utilizzare" itself (list or map).
    FormRegistry::instance().runJob(kTrovaPezzaJobDifetti, n.toDecimalString());
}

// Reads its row while being built. From then on `m_letti` is what the edits are measured against
// and `m_dispo` the key for writing. When no row is found `m_trovata` is not set, the boxes are
// disabled, and leaving writes nothing.
FrmGestTarnoAGG::FrmGestTarnoAGG(const QString &dispo, QWidget *parent)
    : QDialog(parent)
      // The key as the opener holds it: an importer's blank after the code
      // names the work order that keeps it, not its twin without the blank.
      ,
      m_dispo(codiceDellaChiave(dispo))
{
    setObjectName(u"frmGestTarnoAGG"_s);
    setWindowTitle(u"TarnoZT   Gestione Disposizioni    Dati Aggiuntivi"_s);
    txtCodDispo = new QLineEdit(m_dispo.trimmed(), this);
    txtCodDispo->setObjectName(u"txtCodDispo"_s);
    txtCodDispo->setReadOnly(true);
    for (int i = 0; i < 3; ++i) {
        txtCampo[i] = new QLineEdit(this);
        txtCampo[i]->setObjectName(u"txtCampo_%1"_s.arg(i));
    }
    txtCampo[1]->setMaxLength(50);
    txtCampo[2]->setMaxLength(50);
    CmbTipoCert = new QComboBox(this);
    CmbTipoCert->setObjectName(u"CmbTipoCert"_s);
    // Editable so that a stored type missing from the list can still be shown. With a fixed list
    // setCurrentText would leave such a text out, and the difference would count as an edit on
    // leaving.
    CmbTipoCert->setEditable(true);
    CmbTipoCert->addItems(tipiCertificazione());
    cmdRitorna = makeButton(u"cmdRitorna"_s, u"Ritorna ai Dati Principali della disposizione"_s, this);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(u"Disposizione n."_s, this), 0, 0);
    g->addWidget(txtCodDispo, 0, 1);
    g->addWidget(txtCampo[0], 0, 2);
    g->addWidget(new QLabel(u"Tipo  Certificazione"_s, this), 1, 0);
    g->addWidget(CmbTipoCert, 1, 1, 1, 2);
    g->addWidget(new QLabel(u"Codice Certificazione"_s, this), 2, 0);
    g->addWidget(txtCampo[1], 2, 1, 1, 2);
    g->addWidget(new QLabel(u"Certificazione"_s, this), 3, 0);
    g->addWidget(txtCampo[2], 3, 1, 1, 2);
    g->addWidget(cmdRitorna, 4, 0, 1, 3);
    resize(640, 220);

    QString errore;
    if (const std::optional<DatiAggiuntivi> d = leggiDatiAggiuntivi(m_dispo, {}, &errore)) {
        m_trovata = true;
        m_letti = *d;
        // Written back to the row read, under its code as stored.
        m_dispo = d->chiave;
        txtCampo[0]->setText(d->data);
        CmbTipoCert->setCurrentText(d->tipo);
        txtCampo[1]->setText(d->codice);
        txtCampo[2]->setText(d->certificazione);
    } else {
        // Empty boxes would read as data never given, and what was typed
        // into them would have no row to go to: said, and nothing to type.
        if (!errore.isEmpty())
            erroreDb(u"Lettura dei dati aggiuntivi della disposizione %1 non riuscita."_s.arg(m_dispo.trimmed()),
                     errore);
        else
            msgBox(u"La disposizione %1 non è in archivio: i dati aggiuntivi non possono essere salvati."_s.arg(
                m_dispo));
        for (QLineEdit *e : txtCampo)
            e->setEnabled(false);
        CmbTipoCert->setEnabled(false);
    }
    connect(cmdRitorna, &QPushButton::clicked, this, [this] { ritorna(); });
    // Esc and the close box leave as the button does: the edits are written, never dropped.
    auto *guardia = new GuardiaUscita(this, [this] { ritorna(); });
    guardia->setUscitaChiede(true);
    // True when a box differs from the row as last read; after a refused save that is the other
    // workstation's row. The code is not compared, because it cannot be edited here.
    guardia->setModifiche([this] {
        const DatiAggiuntivi v = valori();
        return m_trovata
            && (v.data != m_letti.data || v.tipo != m_letti.tipo || v.codice != m_letti.codice
                || v.certificazione != m_letti.certificazione);
    });
}

// The values are matched by position, so they must follow the order of the struct's fields: date,
// type, code, certification, key. The type comes from the combo box, which is why the indices of
// txtCampo do not run parallel to them.
DatiAggiuntivi FrmGestTarnoAGG::valori() const
{
    return {txtCampo[0]->text(), CmbTipoCert->currentText(), txtCampo[1]->text(), txtCampo[2]->text(), m_dispo};
}

// Closes only when there is nothing to save or the save succeeds; otherwise the dialog stays open
// with the typing in place.
void FrmGestTarnoAGG::ritorna()
{
    // A work order not stored has nothing to write back.
    // Refused over another office's change: the stored row is the one this
    // dialog answers to now, shown in the boxes left alone, and the next
    // press writes the typing over it.
    const DatiAggiuntivi digitati = valori();
    // A copy, because the save may overwrite `m_letti` through its last argument, while the
    // comparisons below need the values the boxes started from.
    const DatiAggiuntivi letti = m_letti;
    if (m_trovata && !salvaDatiAggiuntivi(m_dispo, digitati, &letti, {}, &m_letti)) {
        // A box still equal to the old reading was not touched and takes the stored value. Say
        // code and certification were read as "A", the code was typed to "B", and the row now
        // holds "C" and "D": the code box keeps "B", the certification shows "D". On the next
        // press "C" counts as read, so "B" is written without a conflict. After any other failure
        // `m_letti` is unchanged and these lines alter nothing.
        if (digitati.data == letti.data)
            txtCampo[0]->setText(m_letti.data);
        if (digitati.tipo == letti.tipo)
            CmbTipoCert->setCurrentText(m_letti.tipo);
        if (digitati.codice == letti.codice)
            txtCampo[1]->setText(m_letti.codice);
        if (digitati.certificazione == letti.certificazione)
            txtCampo[2]->setText(m_letti.certificazione);
        return;
    }
    accept();
}

} // namespace tz::pieces
