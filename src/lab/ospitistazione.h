#pragma once
// The station's routines on the laboratory form (frmLavoQ) and on the
// processing register (frmLavo). Neither form is a station: each keeps the
// older state of the station's routines (ProfiloRoutine::OlderStation) and
// offers them only the fields and data controls it carries; every other
// station control, the counter reader included, is absent, and the
// routines' steps that reach one fail (station/routine/controllistazione.h).
// Nothing on either form runs them but the processing form's field handler
// for fields 18 and 28, which that form does not carry.
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/printerobject.h"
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

// One call of a host form's label engine: the member's result (always 0)
// and the station controls it met absent, in the order met: the member
// passes over every step that reaches one, and its caller learns of them
// here.
struct EsitoEtichettaOspite {
    qint16 risultato = 0;
    labels::EsitoEtichetta esito = labels::EsitoEtichetta::Stampata;
    QStringList assenti;
};

// A form hosting the station's routines over a context of its own.
class OspiteStazione {
public:
    OspiteStazione(const OspiteStazione &) = delete;
    OspiteStazione &operator=(const OspiteStazione &) = delete;
    virtual ~OspiteStazione() = default;

    // The form's label engine (PrintEtichetta), which no command of the form
    // reaches: layout etNum of QzMagaEtic.ini at (px1, py1) on `dest`, the
    // printer or a picture box, under the older engine's profile. It reads
    // the fields the form carries, the norm's defect group from DatNorm and
    // the descriptions of that group through DatDife, and each row's
    // allowance from the form's own routine. The station's language and
    // yards lists, its hide-notes box and its defect list are not on these
    // forms: the label is in Italian and metres, with no defect rows.
    // Descriptions of the rows that cannot be read are not printed as bare
    // codes: nothing is drawn, and a message says what was not read.
    EsitoEtichettaOspite PrintEtichetta(int etNum, int px1, int py1, labels::PrinterObject &dest);
    // What the engine reads of the form, with the controls met absent;
    // `illeggibile`: what could not be read from the database (empty: all).
    labels::LabelData datiEtichetta(QStringList *assenti, QString *illeggibile = nullptr);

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

    virtual const labels::EngineProfile &profiloEtichetta() const = 0;
    // The form's picture holder for the logos; none: the form has none.
    virtual labels::ContenitoreLogo *contenitoreLogo() { return nullptr; }
    // After a label: the holder shows what it holds.
    virtual void mostraContenitore() {}
    QString m_connessione;
};

// frmLavoQ: fields 0 to 23, 32, 36 to 40, 44 to 48, 50, 51, 53, 55 and 56;
// DatDispo (the work order), DatPezze (the laboratory work orders),
// DatCli (the accounting customer), DatNorm, DatDife, DatPezze2,
// DatDifRil, DatDif3, and the picture box LogoA.
class LavoQHost : public OspiteStazione {
public:
    explicit LavoQHost(const QString &connection = {});
    static QList<int> campiForm();
    // The picture box that holds each logo while a label is drawn; after a
    // label it shows the last logo loaded.
    QLabel *LogoA = nullptr;

protected:
    const labels::EngineProfile &profiloEtichetta() const override { return labels::EngineProfile::lab(); }
    labels::ContenitoreLogo *contenitoreLogo() override { return &m_logo; }
    void mostraContenitore() override;

private:
    labels::ContenitoreLogo m_logo;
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

protected:
    const labels::EngineProfile &profiloEtichetta() const override { return labels::EngineProfile::processing(); }
};

} // namespace tz::lab
