#pragma once
// The load of the full work-order print form: every filter field, check box
// and option at its start value, and which frames and options the settings
// show. Today's date is an argument, so the load of 31 December gives what
// it gives whenever it is checked.
#include "impostazionistampe.h"
#include "querystampa.h"
#include "selezionestampa.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace tz::stampe {

// What the form shows beside the values: controls shown or hidden and
// captions, by control name ("frmQVD", "optRaggAgg_9", "lblCampo_15",
// "frmConse"). A control that is not named keeps its design look.
struct Aspetto {
    QHash<QString, bool> visibile;
    QHash<QString, QString> didascalie;

    bool mostra(const QString &nome, bool predefinito = true) const { return visibile.value(nome, predefinito); }
    QString didascalia(const QString &nome) const { return didascalie.value(nome); }
};

// The day as the form writes it: "dd/mm/yyyy".
QString testoData(const QDate &giorno);

// Form_Load of FrmStampeDispo (Profilo::Ridotto: of FrmStampeDispoExt, the
// same start-up on the fields 0 to 87 it carries, without the customer
// piece frame): the selection after the start-up.
SelezioneStampa predefinitiStampeDispo(const ImpostazioniStampe &imp, const QDate &oggi,
                                       Profilo profilo = Profilo::Completo);
// The frames and options the same start-up shows or hides.
Aspetto aspettoIniziale(const ImpostazioniStampe &imp);

} // namespace tz::stampe
