#include "frmstatbirid.h"

#include "core/formregistry.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tz::stats {

using namespace Qt::StringLiterals;

FrmStatBIrid::FrmStatBIrid(QWidget *parent, const QString &connection)
    : FrmStatBI(ProfiloMatrice::Ridotta, parent, connection)
{
    setObjectName(u"FrmStatBIrid"_s);
    // Both "xls" buttons are offered: the text file and the workbook. Their
    // captions are alike, so the office tells them by their place: the
    // text file first, the workbook under it.
    delete cmdSempli;
    cmdSempli = nullptr;
    if (auto *esporta = qobject_cast<QBoxLayout *>(cmdXLS->parentWidget()->layout())) {
        esporta->removeWidget(cmdXLS);
        esporta->insertWidget(esporta->indexOf(cmdXlsNew), cmdXLS);
    }
    cmdXLS->show();
}

void registerFrmStatBIrid()
{
    FormRegistry::instance().registerForm(u"FrmStatBIrid"_s, [](const QString &) { return new FrmStatBIrid; });
}

} // namespace tz::stats
