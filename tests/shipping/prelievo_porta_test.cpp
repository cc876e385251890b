// The work-order form's door to the box dialog, with the real dialog behind
// it: the box typed there is stored for the order's combination and shown
// back on the order; confirming again changes that row and adds none.
#include "shipping/prelievo/frmgestscatole.h"

#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "shipping/shippingarea.h"
#include "workorders/gesttarno.h"
#include "workorders/workorderstest.h"

#include <QLineEdit>
#include <memory>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class PrelievoPortaScatole : public WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        registerShippingArea();
        zerirad("[Varie]\r\nScatole=s\r\n");
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_PSP"_s, u"   "_s}});
        scheda(u"2601000"_s, {{u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_ARTICOLO"_s, u"GABARDINE STRETCH"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"ROSSO"_s},
                              {u"KQ01_NORMA"_s, u"STD"_s},
                              {u"KQ01_SALVA"_s, QDateTime(QDate(2026, 2, 2), QTime(9, 0, 0))}});
        g.apri();
        g.setOperazione({});
        g.setCampo(0, u"2601000"_s);
        g.cercaCodice();
    }
    // The dialog as the work-order form shows it: the user types `box` and
    // presses the button `indice`.
    void usa(const QString &box, int indice)
    {
        g.chiediForm = [box, indice, this](const QString &f, const QString &a) {
            std::unique_ptr<QWidget> w(FormRegistry::instance().create(f, a));
            auto *d = dynamic_cast<prelievo::frmGestScatole *>(w.get());
            EXPECT_NE(d, nullptr) << f.toStdString();
            if (!d)
                return QString();
            mostrata = d->txtcampo[4]->text();
            d->txtcampo[4]->setText(box);
            d->cmdConferma_Click(indice);
            return w->property(ProprietaRitorno).toString();
        };
        g.cmdScatola();
    }
    GestTarno g{QString()};
    QString mostrata;
};

TEST_P(PrelievoPortaScatole, IlBoxDigitatoTornaSullaDisposizione)
{
    EXPECT_TRUE(FormRegistry::instance().hasForm(GestTarno::formDellaPorta(GestTarno::Porta::Scatola)));
    EXPECT_EQ(g.scatola(), QString());
    usa(u"SC-1"_s, 0);
    EXPECT_EQ(g.scatola(), u"SC-1"_s);
    usa(u"SC-2"_s, 0);
    EXPECT_EQ(mostrata, u"SC-1"_s);
    EXPECT_EQ(g.scatola(), u"SC-2"_s);
    // Cancelled: nothing written, the box shown stays.
    usa(u"SC-3"_s, 1);
    EXPECT_EQ(g.scatola(), u"SC-2"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ35_SCATOLE WHERE KQ35_ARTICOLO = ?"_s, {u"GABARDINE STRETCH"_s}), 1);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TZ_INSTANTIATE_DB_TEST(PrelievoPortaScatole);

} // namespace
} // namespace tz::test
