#pragma once
// The station's routines on the laboratory form (frmLavoQ) and on the
// processing register (frmLavo). Neither form is a station: each keeps the
// older state of the station's routines (ProfiloRoutine::OlderStation) and
// offers them only the fields and data controls it carries; every other
// station control, the counter reader included, is absent, and the
// routines' steps that reach one fail (station/routine/controllistazione.h).
// Nothing on either form runs them but the processing form's field handler
// for fields 18 and 28, which that form does not carry.
#include "platform/devices/conteggio.h"
#include "station/campitarno.h"
#include "station/caricadispo.h"
#include "station/contestostazione.h"
#include "station/routine/routinestazione.h"
#include "station/statostazione.h"

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;

namespace tz::lab {

// A form hosting the station's routines over a context of its own.
class OspiteStazione {
public:
    OspiteStazione(const OspiteStazione &) = delete;
    OspiteStazione &operator=(const OspiteStazione &) = delete;

    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    ControlliStazione controlli;
    ContestoStazione ctx;
    RoutineStazione routine;

protected:
    // `campiForm`: the numbered fields the form carries; `dati`: its data
    // controls with the table each holds (empty: no record source yet).
    OspiteStazione(const QString &connection, const QList<int> &campiForm,
                   const QList<std::pair<QString, QString>> &dati);
    // The station-named controls the form carries beyond its fields, owned
    // by the host until a form registers its own under the same name.
    std::unique_ptr<QWidget> m_controlliForm = std::make_unique<QWidget>();
};

// frmLavoQ: fields 0 to 23, 32, 36 to 40, 44 to 48, 50, 51, 53, 55 and 56;
// DatDispo (the work order), DatPezze (the laboratory work orders),
// DatCli (the accounting customer), DatNorm, DatDife, DatPezze2,
// DatDifRil, DatDif3, and the picture box LogoA.
class LavoQHost : public OspiteStazione {
public:
    explicit LavoQHost(const QString &connection = {});
    static QList<int> campiForm();
    // The picture box that holds each logo while a label is drawn.
    QLabel *LogoA = nullptr;
};

// frmLavo: fields 0, 10 to 15 and 32; txtCampoDispo(1) and (4); DatLavo
// (the processings) and DatDispo.
class LavoHost : public OspiteStazione {
public:
    explicit LavoHost(const QString &connection = {});
    static QList<int> campiForm();
    // The work order's customer and article, txtCampoDispo(1) and (4).
    QLineEdit *txtCampoDispo1 = nullptr;
    QLineEdit *txtCampoDispo4 = nullptr;

    // The form's field handler: leaving field 18 or 28 recalculates the
    // allowance, passing over a failure and keeping nothing of the result.
    EsitoRoutine txtCampo_LostFocus(int index);
};

} // namespace tz::lab
