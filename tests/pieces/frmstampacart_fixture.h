/*
 * Seeds a small database before each test and opens the reprint form over it with its outside
 * calls replaced by plain functions. Tests take the form from apri, type through stampacartDigita,
 * click its buttons, then compare the form, the prompts and the stored rows with the seeded
 * values. The expected numbers in the tests follow from these rows, so a changed or added row can
 * shift them.
 */
#pragma once
// The reprint form's fixture: five work orders of customer 12 and 99, their
// pieces (D1 with two closed, one open and one scrap piece), the norm N1 and
// the form opened on a work order as the office opens it.
#include "core/argomentiform.h"
#include "core/dialoghiscriptati.h"
#include "core/domande.h"
#include "core/settings.h"
#include "core/formregistry.h"
#include "core/modellogriglia.h"
#include "pieces/frmstampacart.h"
#include "pieces/regradeufficio.h"
#include "pieces/strumenticommenti.h"
#include "platform/canvas/canvas.h"
#include "platform/db/attesablocco.h"
#include "platform/printers.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/uscitaform.h"
#include "strumenti_fixture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/qtestspontaneevent.h>
#include <QTableView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tz::test::stampacart {

using namespace Qt::StringLiterals;
using pieces::CaricamentoDispo;
using pieces::FrmStampaCart;
using pieces::ImpostazioniStampaCart;

// A reprint run that went through.
inline pieces::EsitoRistampa stampacartRiuscita()
{
    pieces::EsitoRistampa e;
    e.ok = true;
    return e;
}

// The typing of a user into a field: its text, then its change handling.
inline void stampacartDigita(FrmStampaCart &f, int indice, const QString &testo)
{
    // setText alone does not emit textEdited, which Qt keeps for a user's typing, so the signal is
    // emitted by hand after the text is in place.
    f.txtCampo(indice)->setText(testo);
    Q_EMIT f.txtCampo(indice)->textEdited(testo);
}

class FrmStampaCartTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"D1"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s},
                         {u"KQ01_ARTICOLO"_s, u"ART"_s}});
        scheda(u"D2"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        scheda(u"D3"_s, {{u"KQ01_CLIENTE"_s, u"99"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        // NX has no row in KQ11_NORME below, so D4 is the work order whose norm is not found.
        scheda(u"D4"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"NX"_s}});
        // The only piece of D5 is open, so the form opens on it with an empty list.
        scheda(u"D5"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}});
        // Only slots 1 and 3 are filled: a reprint from D1 is expected to show {true, false, true,
        // false, false}.
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_carte1"_s, u"3"_s},
                                 {u"KQ11_carte3"_s, u"7"_s}});
        // D1: two closed pieces, one open, one scrap.
        pezza(u"D1"_s, 1, 501, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(80)}});
        pezza(u"D1"_s, 2, 502, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(40)}});
        pezza(u"D1"_s, 3, 503, {{u"KQ02_MT_LORDI"_s, Amount(60)}});
        // Listed without the "S" of a closed piece, because it is scrap: D1 lists 1, 2 and 9001
        // and leaves out 3. A new piece then takes 9002.
        pezza(u"D1"_s, 9001, 504, {{u"KQ02_MT_LORDI"_s, Amount(10)}});
        pezza(u"D2"_s, 1, 601);
        pezza(u"D2"_s, 2, 602, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D3"_s, 1, 701, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D4"_s, 1, 801, {{u"KQ02_SOSP"_s, u"S"_s}});
        // 901 is the highest piece number seeded; the new-piece test expects 902 next.
        pezza(u"D5"_s, 1, 901);
    }
    static pieces::NomeLayoutFn nomi()
    {
        return [](int n) { return u"Layout"_s + QString::number(n); };
    }
    // Keeps the list's order, so a comparison checks the sequence as well as the content.
    static QStringList righe(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // Trims each text, so blanks around a stored value do not count in a comparison.
    static QStringList testi(const QList<DbValue> &v)
    {
        QStringList r;
        for (const DbValue &x : v)
            r << ModelloGriglia::testoValore(x).trimmed();
        return r;
    }
    std::unique_ptr<FrmStampaCart> apri(const QString &dispo, const ImpostazioniStampaCart &imp = {},
                                        const QString &kalvio = {})
    {
        QList<QPair<QString, QString>> a{{u"stato"_s, u"AnaDispo"_s}, {u"dispo"_s, dispo}};
        // Without a value the argument is left out altogether, not passed empty.
        if (!kalvio.isEmpty())
            a << QPair{u"kalvio"_s, kalvio};
        auto f = std::make_unique<FrmStampaCart>(componiArgomenti(a), imp);
        f->nomeLayout = nomi();
        // Captures imp by value, since the form calls this after apri has returned. It also holds
        // the fixture, so the form must not outlive the test.
        f->contesto = [this, imp](const QString &d) {
            ContestoOperazioni c;
            c.connessione = conn();
            c.dispo = d;
            c.generale = imp.generale();
            c.potere = imp.haPotere();
            c.utente = u"test"_s;
            return c;
        };
        // Comes after both functions are set, so that activation already finds them. A test that
        // replaces contesto later affects only the calls made from then on.
        f->attiva();
        return f;
    }
};

} // namespace tz::test::stampacart
