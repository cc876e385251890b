/*
 * Plugs the shipping area into the program's shared registries: the area it builds on first, then
 * table definitions, demo data and forms. Forms are registered as functions under a name, so no
 * window is built by the registrations written out here.
 */
#include "shipping/shippingarea.h"
#include "shipping/packinglist/stampa/stampapl.h"

#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "shipping/ddt/mail/frmmailbolle.h"
#include "shipping/ddt/ddt.h"
#include "shipping/ddt/demobolle.h"
#include "shipping/ddt/registri/registri.h"
#include "shipping/ddt/form/registrazionefrmboll.h"
#include "shipping/magazzino/actgiaclogistica.h"
#include "shipping/magazzino/actgiacmagazzino.h"
#include "shipping/magazzino/actgiacmagazzinodispo.h"
#include "shipping/magazzino/actregmag.h"
#include "shipping/magazzino/esportamagazzino.h"
#include "shipping/magazzino/frmmagazzino.h"
#include "shipping/packinglist/bonifici.h"
#include "shipping/packinglist/demopackinglist.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/plexport/esportapl.h"
#include "shipping/prelievo/prelievo.h"
#include "workorders/workordersarea.h"

namespace tz {

void registerShippingArea()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations rather than after them, so a call that came back here from one
    // of them would return at once instead of registering everything twice.
    done = true;
    registerWorkordersArea();
    // Each capability of the area adds its tables, forms and jobs here.
    registerPackingListSchema();
    registerDdtSchema();
    plexport::registerPlExportSchema();
    magazzino::registerMagazzinoSchema();
    // Their part of the demo folder.
    registraDemoPackingList();
    registraDemoBolle();
    FormRegistry &forms = FormRegistry::instance();
    // The unnamed parameter means that an opening argument is ignored by these three forms. The
    // text is the key a form is opened by, so it must stay even if the class is renamed.
    forms.registerForm(QStringLiteral("frmchkBoN"), [](const QString &) { return new frmchkBoN; });
    forms.registerForm(QStringLiteral("frmBonManuale"), [](const QString &) { return new frmBonManuale; });
    forms.registerForm(QStringLiteral("FrmPackList"), [](const QString &) { return new FrmPackList; });
    pl::registerStampaPL();
    registerRegistriDdt();
    registerFrmBoll();
    magazzino::registerActGiacMagazzinoDispo();
    magazzino::registerActGiacMagazzino();
    magazzino::registerActGiacLogistica();
    magazzino::registerActRegMag();
    prelievo::registerPrelievo();
    magazzino::registerFrmMagazzino();
    // The delivery-note form opens the mailing by name after a print, with
    // the note's PDF, number and year.
    forms.registerForm(QStringLiteral("FrmMailBolle"), [](const QString &argomento) {
        // The form is filled before it is returned, so the caller receives it ready. The opener
        // must write the keys pdf, numero and anno exactly as they are read here.
        auto *f = new FrmMailBolle;
        f->imposta(leggiArgomento(argomento, QStringLiteral("pdf")), leggiArgomento(argomento, QStringLiteral("numero")),
                   leggiArgomento(argomento, QStringLiteral("anno")));
        return f;
    });
}

} // namespace tz
