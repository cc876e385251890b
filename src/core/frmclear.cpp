#include "frmclear.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/ui/prompt.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

namespace {

QString colonna(const QString &value, int width)
{
    const QString v = trimBlanks(value);
    return v + QString(qMax(0, width - int(v.size())), u' ');
}

} // namespace

std::optional<QList<DisposizioneEvasa>> DisposizioniEvase(const QString &connection, QString *errore)
{
    Query q(connection);
    const bool pg = Database::engine(connection) == Engine::PostgreSQL;
    // By number: unordered, each engine listed them its own way, and
    // PostgreSQL moved a work order changed since (dispatched last) to the end.
    if (!q.exec(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DATA, %1 FROM KQ01_SCHEDE "
                               "WHERE KQ01_STATO = ? ORDER BY KQ01_COD_NUMERO_KQ02")
                    .arg(pg ? QStringLiteral("CAST(ctid AS TEXT)") : QStringLiteral("rowid")),
                {QStringLiteral("S")})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<DisposizioneEvasa> out;
    while (q.next())
        out.append({NullInTesto(q.value(0)), q.value(1), q.value(2), q.value(3)});
    // A failure met at a work order ends the walk as the last one does: the
    // ones before it are not every dispatched work order.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

QString RigaDisposizione(const DisposizioneEvasa &d)
{
    return colonna(d.numero, 12) + colonna(NullInTesto(d.cliente), 7) + NullInTesto(d.data);
}

const ProfiloEliminazione kEliminaPezzeDifetti{{
    {QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_NUMERO_KQ01")},
    {QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_COD_NUMERO_KQ02")},
}};

const ProfiloEliminazione kEliminaConLavorazioni{{
    {QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_NUMERO_KQ01")},
    {QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_COD_NUMERO_KQ02")},
    {QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_CODNUMERO_KQ02")},
    {QStringLiteral("KQ21_PEZZEORIGINE"), QStringLiteral("KQ21_DISPNUM_KQ01")},
}};

EsitoEliminazione EliminaDisposizioni(const QString &connection, const QStringList &numeri,
                                      const ProfiloEliminazione &profilo, const VerificaEliminazione &verifica,
                                      const QList<DbValue> &righe)
{
    EsitoEliminazione esito;
    const bool pg = Database::engine(connection) == Engine::PostgreSQL;
    // One row of the number, even when two rows share it.
    const QString rowId = pg ? QStringLiteral("ctid") : QStringLiteral("rowid");
    // Each gives back the number of the row it deleted, as stored.
    const QString deleteOne = QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE %1 IN (SELECT %1 FROM KQ01_SCHEDE "
                                             "WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND KQ01_STATO = ? LIMIT 1) "
                                             "RETURNING KQ01_COD_NUMERO_KQ02")
                                  .arg(rowId);
    // The row listed: PostgreSQL gives a row rewritten since a new ctid, so
    // a work order changed meanwhile is no longer found.
    const QString deleteListed = QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE %1 AND KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                                                "AND KQ01_STATO = ? RETURNING KQ01_COD_NUMERO_KQ02")
                                     .arg(pg ? QStringLiteral("ctid = CAST(? AS tid)") : QStringLiteral("rowid = ?"));
    for (qsizetype i = 0; i < numeri.size(); ++i) {
        const QString &numero = numeri[i];
        const bool listata = i < righe.size() && !righe[i].isNull();
        // The number as the mill's database has always compared it, padded:
        // the work order and its rows stored with the blank an importer
        // leaves after the number are the same work order.
        const QString n = codiceDigitato(numero);
        const Params numeroOPadded{n, n + u' '};
        Transaction tx(connection);
        // The state is tested again here, inside the transaction: what was
        // dispatched when the list was made may have been reopened since.
        const std::optional<DbValue> q =
            listata ? tx.scalar(deleteListed, Params{righe[i]} + numeroOPadded << DbValue(QStringLiteral("S")))
                    : tx.scalar(deleteOne, Params(numeroOPadded) << DbValue(QStringLiteral("S")));
        if (!q) {
            esito.problemi << numero + QStringLiteral(": ") + tx.lastError();
            continue;
        }
        // The row deleted, by its number as stored (Null: none was).
        const QString chiave = q->isNull() ? QString() : q->text();
        if (q->isNull()) {
            tx.rollback();
            esito.problemi << numero
                                  + (listata ? QStringLiteral(": la disposizione è stata cambiata da un'altra "
                                                              "postazione o non è più evasa, non eliminata")
                                             : QStringLiteral(": la disposizione non è più evasa, non eliminata"));
            continue;
        }
        // The pieces and defects go by number: while another work order of
        // that number is not dispatched (still open, inspected, or of no
        // state), they may be its own, and nothing of the number is deleted.
        // Its rows stay locked until the end, so it cannot be reopened
        // between this look and the deletion.
        std::optional<Query> altre = tx.selectForUpdate(
            QStringLiteral("SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"), numeroOPadded);
        if (!altre) {
            esito.problemi << numero + QStringLiteral(": ") + tx.lastError();
            continue;
        }
        bool altraNonEvasa = false;
        while (!altraNonEvasa && altre->next())
            altraNonEvasa = NullInTesto(altre->value(0)).compare(u"S", Qt::CaseInsensitive) != 0;
        if (altraNonEvasa) {
            tx.rollback();
            esito.problemi << numero
                                  + QStringLiteral(": un'altra disposizione con lo stesso numero non è evasa, "
                                                   "non eliminata");
            continue;
        }
        if (verifica) {
            if (const QString motivo = verifica(tx, chiave); !motivo.isEmpty()) {
                tx.rollback();
                esito.problemi << numero + QStringLiteral(": ") + motivo;
                continue;
            }
        }
        // The rows of the number under either spelling, but not those of a
        // spelling another work order still stands under: a work order kept
        // under both spellings is two work orders, each with its own rows.
        for (const auto &[tabella, colonna] : profilo.tabelle)
            tx.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (?, ?) AND ").arg(tabella, colonna)
                        + senzaAltraGrafia(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"),
                                           QStringLiteral("?"), tabella + u'.' + colonna),
                    Params(numeroOPadded) << DbValue(chiave));
        if (tx.commit())
            ++esito.eliminate;
        else
            esito.problemi << numero + QStringLiteral(": ") + tx.lastError();
    }
    return esito;
}

frmClear::frmClear(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClear"));
    setWindowTitle(QStringLiteral("Pulizia database"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    List1->setFont(mono);

    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdSel = button(QStringLiteral("cmdSel"), QStringLiteral("Seleziona tutto"));
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("Conferma"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Annulla"));
    connect(cmdSel, &QPushButton::clicked, this, &frmClear::cmdSel_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSel);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(Command1);
    auto *root = new QVBoxLayout(this);
    root->addWidget(List1, 1);
    root->addLayout(buttons);
    resize(520, 420);

    carica();
}

void frmClear::carica()
{
    List1->clear();
    m_righe.clear();
    QString errore;
    const auto rows = DisposizioniEvase(mainConnection(), &errore);
    if (!rows) {
        // An empty list would read as "no dispatched work order".
        msgBox(QStringLiteral("Lettura delle disposizioni evase non riuscita (%1)").arg(errore), Buttons::Ok,
               Icon::Warning, QStringLiteral("TarnoZT"));
        return;
    }
    m_righe.clear();
    for (const DisposizioneEvasa &d : *rows) {
        auto *item = new QListWidgetItem(RigaDisposizione(d), List1);
        // The number itself, not read back from the line's text.
        item->setData(Qt::UserRole, d.numero);
        m_righe << d.riga;
    }
}

void frmClear::cmdSel_Click()
{
    if (cmdSel->text() == u"Seleziona tutto") {
        List1->selectAll();
        cmdSel->setText(QStringLiteral("Deseleziona tutto"));
    } else {
        List1->clearSelection();
        cmdSel->setText(QStringLiteral("Seleziona tutto"));
    }
}

QStringList frmClear::cmdOK_Click()
{
    const QString titolo = QStringLiteral("TarnoZT");
    if (!askYesNo(QStringLiteral("Sei sicuro di voler eliminare definitivamente le disposizioni selezionate?"), titolo))
        return {};
    if (!askYesNo(QStringLiteral("Si consiglia di effettuare delle copie di sicurezza del database prima di "
                                 "procedere. Proseguo con l'eliminazione?"),
                  titolo))
        return {};
    QStringList numeri;
    QList<DbValue> righe;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) {
            numeri << List1->item(i)->data(Qt::UserRole).toString();
            righe << m_righe.value(i);
        }
    const QStringList problemi =
        EliminaDisposizioni(mainConnection(), numeri, kEliminaPezzeDifetti, {}, righe).problemi;
    if (!problemi.isEmpty())
        msgBox(QStringLiteral("Alcune disposizioni non sono state eliminate:\n") + problemi.join(u'\n'), Buttons::Ok,
               Icon::Warning, titolo);
    accept();
    return problemi;
}

} // namespace tz
