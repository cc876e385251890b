#include "terminals/pos/frmstatopl.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::terminals::pos {

using namespace Qt::StringLiterals;

namespace {

const QString kStatoFormatoData = u"dd/MM/yyyy"_s;

} // namespace

FrmStatoPL::FrmStatoPL(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmStatoPL"_s);
    setWindowTitle(u"Stato Evasione Packinglist"_s);
    resize(1000, 700);
    auto *vl = new QVBoxLayout(this);
    auto *frame = new QGroupBox(u"Tipo di PL"_s, this);
    auto *hl = new QHBoxLayout(frame);
    const QString testi[3] = {u"Presi in carico"_s, u"Pronti da spedire"_s, u"Spediti"_s};
    for (int i = 0; i < 3; ++i) {
        m_opeva[i] = new QRadioButton(testi[i], frame);
        m_opeva[i]->setObjectName(u"opeva"_s + QString::number(i));
        hl->addWidget(m_opeva[i]);
        connect(m_opeva[i], &QRadioButton::clicked, this, &FrmStatoPL::aggiorna);
    }
    m_txtdata = new QLineEdit(QDate::currentDate().toString(kStatoFormatoData), frame);
    m_txtdata->setObjectName(u"txtdata"_s);
    hl->addWidget(m_txtdata);
    vl->addWidget(frame);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"DataGrid1"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vl->addWidget(m_grid, 1);
    m_opeva[0]->setChecked(true);
    connect(m_txtdata, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QDate d = QDate::fromString(t, kStatoFormatoData);
        if (!d.isValid())
            return;
        m_giorno = d;
        aggiorna();
    });
    // A partial date cannot be left: checked each time the box is left for
    // another control (editingFinished is not emitted a second time for the
    // same text, and the box could then be left with it).
    m_txtdata->installEventFilter(this);
    aggiorna();
}

FrmStatoPL::~FrmStatoPL()
{
    staccaRegole(this);
}

bool FrmStatoPL::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_txtdata && e->type() == QEvent::FocusOut && focoTraCampi(e)
        && !QDate::fromString(m_txtdata->text(), kStatoFormatoData).isValid())
        m_txtdata->setFocus();
    return QDialog::eventFilter(o, e);
}

TipoStatoPL FrmStatoPL::tipo() const
{
    if (m_opeva[1]->isChecked())
        return TipoStatoPL::ProntiDaSpedire;
    if (m_opeva[2]->isChecked())
        return TipoStatoPL::Spediti;
    return TipoStatoPL::PresiInCarico;
}

void FrmStatoPL::aggiorna()
{
    // The day matters, and shows, only for the shipped lists.
    m_txtdata->setVisible(tipo() == TipoStatoPL::Spediti);
    // A date typed in part names no day: a refresh meanwhile lists the day
    // last typed whole, never today's under another day's text.
    const rpt::DataControl d = datiStatoPL(mainConnection(), tipo(), m_giorno);
    Query q(d.connectionString);
    if (!q.exec(d.source, d.params)) {
        erroreDb(u"Errore nella lettura dello stato dei PL."_s, q.lastError());
        return;
    }
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(q.columnCount());
    QStringList titoli;
    for (int c = 0; c < q.columnCount(); ++c)
        titoli << q.columnName(c);
    m_grid->setHorizontalHeaderLabels(titoli);
    while (q.next()) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        for (int c = 0; c < q.columnCount(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(NullInTesto(q.value(c))));
    }
    m_grid->resizeColumnsToContents();
}

void registraStatoPL()
{
    FormRegistry::instance().registerForm(u"FrmStatoPL"_s, [](const QString &) -> QWidget * { return new FrmStatoPL; });
}

} // namespace tz::terminals::pos
