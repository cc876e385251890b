#include "shipping/packinglist/bonifici.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tz {

using namespace Qt::StringLiterals;

std::optional<QStringList> controlloBonifici(const QString &conn, QDate dal, QDate al)
{
    // One query for the whole range: the pieces, each once. A defect is its
    // piece's also where an importer left the one blank after the work
    // order's code in the one and not in the other; of a work order kept
    // under both spellings, with a piece of the progressive under each, it
    // is the piece's of its own spelling only.
    Query q(conn);
    if (!q.exec(u"SELECT DISTINCT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ03_DIFETTI LEFT JOIN KQ02_PEZZE ON "_s
                    + stessoCodiceSalvato(u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" AND KQ03_COD_PROG = KQ02_COD_PROG AND "_s
                    + soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                          u"KQ02_COD_PROG"_s)
                    + u" WHERE KQ02_BONIFICO = 0 AND KQ03_BONIFICO > 0 AND COALESCE(KQ02_DATA_LAV, ?) >= ? "
                      "AND COALESCE(KQ02_DATA_LAV, ?) < ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                {QDate(2000, 1, 1), dal, QDate(2000, 1, 1), fineGiorno(al)}))
        return std::nullopt;
    QStringList out;
    while (q.next())
        out << NullInTesto(q.value(0)) + u"  -  "_s + NullInTesto(q.value(1));
    // The pieces come in their index's order, as read: one that cannot be
    // read ends the walk as the last does, and the pieces after it would
    // pass for having nothing to put right.
    if (letturaInterrotta(q))
        return std::nullopt;
    return out;
}

frmBonManuale::frmBonManuale(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmBonManuale"_s);
    setWindowTitle(u"TarnoZT"_s);
    auto *l = new QGridLayout(this);
    l->addWidget(new QLabel(u"Inserisci il bonifico:"_s, this), 0, 0);
    txtcampo = new QLineEdit(this);
    txtcampo->setObjectName(u"txtcampo"_s);
    l->addWidget(txtcampo, 1, 0);
    connect(txtcampo, &QLineEdit::returnPressed, this, &frmBonManuale::invio);
}

void frmBonManuale::invio()
{
    // A text that is no number is said; the box keeps it to be put right.
    bool nonNumero = false;
    const auto v = bonificoDaTesto(txtcampo->text(), &nonNumero);
    if (nonNumero)
        msgBox(regional::typedNumberRefused(u"Bonifico"_s), Buttons::Ok, Icon::Warning);
    if (!v)
        return;
    BonificoManuale = *v;
    accept();
}

frmchkBoN::frmchkBoN(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmchkBoN"_s);
    setWindowTitle(u"Controllo Bonifici"_s);
    auto *l = new QGridLayout(this);
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    txtCampo11 = new QLineEdit(oggi, this);
    txtCampo12 = new QLineEdit(oggi, this);
    l->addWidget(new QLabel(u"dal"_s, this), 0, 0);
    l->addWidget(txtCampo11, 0, 1);
    l->addWidget(new QLabel(u"al"_s, this), 0, 2);
    l->addWidget(txtCampo12, 0, 3);
    // Pressed only when clicked: Enter in a date box runs no check.
    QPushButton *controllaBtn = makeButton(u"Command1"_s, u"Controlla"_s, this);
    l->addWidget(controllaBtn, 0, 4);
    lstpezze = new QListWidget(this);
    l->addWidget(lstpezze, 1, 0, 1, 5);
    connect(controllaBtn, &QPushButton::clicked, this, &frmchkBoN::controlla);
}

void frmchkBoN::controlla()
{
    const QDate dal = QDate::fromString(txtCampo11->text().trimmed(), u"d/M/yyyy"_s);
    const QDate al = QDate::fromString(txtCampo12->text().trimmed(), u"d/M/yyyy"_s);
    for (const auto &[d, campo] : {std::pair{dal, txtCampo11}, std::pair{al, txtCampo12}})
        if (!d.isValid()) {
            msgBox(u"Data non valida: "_s + campo->text(), Buttons::Ok, Icon::Warning);
            campo->setFocus();
            return;
        }
    const auto righe = controlloBonifici(globals().StringaConnessione, dal, al);
    // A check that could not run leaves the pieces found last in view.
    if (!righe) {
        msgBox(u"Errore nella lettura delle pezze."_s, Buttons::Ok, Icon::Critical, u"Errore"_s);
        return;
    }
    lstpezze->clear();
    lstpezze->addItems(*righe);
}

} // namespace tz
