#include "frmstatbirid.h"

#include "core/formregistry.h"

#include <QPushButton>

namespace tz::stats {

using namespace Qt::StringLiterals;

FrmStatBIrid::FrmStatBIrid(QWidget *parent, const QString &connection)
    : FrmStatBI(ProfiloMatrice::Ridotta, parent, connection)
{
    setObjectName(u"FrmStatBIrid"_s);
    // Both "xls" buttons are offered: the text file and the workbook.
    delete cmdSempli;
    cmdSempli = nullptr;
    cmdXLS->show();
}

void registerFrmStatBIrid()
{
    FormRegistry::instance().registerForm(u"FrmStatBIrid"_s, [](const QString &) { return new FrmStatBIrid; });
}

} // namespace tz::stats
