// A matrix form deleted while shown, its focused date box holding a date
// that does not read: ~QWidget hides the form after the form's own part is
// gone, and the box still reports its editing finished. No rule of the form
// may run then (it would check the date on a destroyed form and say so).
#include "stats/frmstatbi.h"
#include "stats/frmstatbistorico.h"

#include "platform/ui/prompt.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

TEST(FrmStatBIChiusura, AShownFormDeletedWithABadDateInTheFocusedBoxAsksNothing)
{
    const struct {
        const char *nome;
        std::function<QDialog *()> crea;
    } casi[] = {
        {"FrmStatBI", [] { return new FrmStatBI; }},
        {"FrmStatBIStorico", [] { return new FrmStatBIStorico; }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        QDialog *form = c.crea();
        form->show();
        QApplication::setActiveWindow(form);
        auto *data = form->findChild<QLineEdit *>(u"txtCampo_0"_s);
        ASSERT_TRUE(data);
        data->setFocus();
        data->setText(u"31/13/20"_s);
        QApplication::processEvents();
        ASSERT_TRUE(data->hasFocus());
        delete form;
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
    }
}

} // namespace
