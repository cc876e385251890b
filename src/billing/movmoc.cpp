#include "billing/movmoc.h"

#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "platform/db/giorni.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

DbValue movmocGiorno(QDate d)
{
    return DbValue(QDateTime(d, QTime(0, 0)));
}

// Registrations and contra entries summed per registration; the restricted
// contra entries take only ledgers 300 to 499.
const QString kMovmocQMocR = u"(SELECT DataRegistrazione, ProgRegistrazione, SUM(importo) AS ImportoMOCR "
                             "FROM MOCR0000 GROUP BY DataRegistrazione, ProgRegistrazione) QMocR"_s;

// An active movement header: the package pads its state with blanks (and
// may write it in small letters), "A    " being "A".
const QString kMovmocAttiva = u"LOWER(TRIM(MOVT0000.flstato)) = 'a'"_s;

QString movmocQMovC(bool ristretto)
{
    return u"(SELECT DataRegistrazioneC, ProgRegistrazioneC, SUM(ImpControp) AS ImportoMOVC FROM MOVC0000 "_s +
           (ristretto ? u"WHERE MastroControp BETWEEN 300 AND 499 "_s : QString()) +
           u"GROUP BY DataRegistrazioneC, ProgRegistrazioneC) QMovC"_s;
}

} // namespace

QueryMovimenti queryVerificaMovimenti(VerificaMovimenti opzione, QDate dal, QDate al)
{
    const DbValue nullo = movmocGiorno(QDate(2000, 1, 1));
    // Both days whole: a registration stored with a time of day on the last
    // day is of the period (a bound at its midnight would leave it out).
    auto periodo = [&] {
        const Params giorni = intervalloGiorni(dal, al);
        return Params{nullo, giorni.at(0), nullo, giorni.at(1)};
    };
    QueryMovimenti q;
    if (opzione == VerificaMovimenti::MovSenzaMoc) {
        q.sql = u"SELECT * FROM "_s + movmocQMovC(true) + u" LEFT JOIN "_s + kMovmocQMocR +
                u" ON QMocR.DataRegistrazione = QMovC.DataRegistrazioneC"
                " AND QMocR.ProgRegistrazione = QMovC.ProgRegistrazioneC"
                " LEFT JOIN MOVT0000 ON MOVT0000.DataRegistrazioneT = QMovC.DataRegistrazioneC"
                " AND MOVT0000.ProgRegistrazioneT = QMovC.ProgRegistrazioneC"
                " WHERE COALESCE(QMocR.ProgRegistrazione, -999) = -999"
                " AND COALESCE(QMovC.DataRegistrazioneC, ?) >= ? AND COALESCE(QMovC.DataRegistrazioneC, ?) < ?"
                " AND (MOVT0000.flstato IS NULL OR "_s + kMovmocAttiva + u")"
                " ORDER BY QMovC.DataRegistrazioneC NULLS FIRST, QMovC.ProgRegistrazioneC NULLS FIRST"_s;
        q.params = periodo();
        return q;
    }
    const bool senzaMov = opzione == VerificaMovimenti::MocSenzaMov;
    q.sql = u"SELECT * FROM "_s + kMovmocQMocR + u" LEFT JOIN "_s + movmocQMovC(!senzaMov) +
            u" ON QMovC.DataRegistrazioneC = QMocR.DataRegistrazione"
            " AND QMovC.ProgRegistrazioneC = QMocR.ProgRegistrazione"
            " LEFT JOIN MOVT0000 ON MOVT0000.DataRegistrazioneT = QMocR.DataRegistrazione"
            " AND MOVT0000.ProgRegistrazioneT = QMocR.ProgRegistrazione"
            " WHERE COALESCE(QMocR.DataRegistrazione, ?) >= ? AND COALESCE(QMocR.DataRegistrazione, ?) < ?"_s;
    q.params = periodo();
    // The two totals are compared exactly at the amounts' four decimals:
    // SQLite sums them as binary fractions (0.1 + 0.2 is not 0.3 there), so
    // without the rounding a balanced registration would list as unbalanced
    // on one engine and not on the other.
    const QString totali = u"ROUND(ABS(QMocR.ImportoMOCR), 4) %1 ROUND(ABS(QMovC.ImportoMOVC), 4)"_s;
    switch (opzione) {
    case VerificaMovimenti::Squadrati:
        q.sql += u" AND "_s + totali.arg(u"<>"_s);
        break;
    case VerificaMovimenti::Quadrati:
        q.sql += u" AND "_s + totali.arg(u"="_s);
        break;
    case VerificaMovimenti::Tutti:
        break;
    default:
        q.sql += u" AND COALESCE(QMovC.ProgRegistrazioneC, -999) = -999"
                 " AND (MOVT0000.flstato IS NULL OR "_s + kMovmocAttiva + u")"_s;
        break;
    }
    q.sql += u" ORDER BY QMocR.DataRegistrazione NULLS FIRST, QMocR.ProgRegistrazione NULLS FIRST"_s;
    return q;
}

QDate giornoPresetMovimenti(QDate oggi)
{
    return QDate(oggi.year(), oggi.month(), 1).addDays(-1);
}

frmMOVMOCs::frmMOVMOCs(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMOVMOCs"_s);
    setWindowTitle(u"Verifica movimenti"_s);
    auto *griglia = new QGridLayout(this);
    const QString etichette[2] = {u"Da Data"_s, u"A Data"_s};
    const QString giorno = CalendarioData::formato(giornoPresetMovimenti(QDate::currentDate()));
    for (int i = 0; i < 2; ++i) {
        griglia->addWidget(new QLabel(etichette[i], this), i, 0);
        txtCampo[i] = new QLineEdit(giorno, this);
        txtCampo[i]->setObjectName(u"txtCampo_%1"_s.arg(i));
        griglia->addWidget(txtCampo[i], i, 1);
        // Pressed only when clicked, as "Stampa": Enter in a date field would
        // press the dialog's default button, the calendar replacing the
        // date typed or the print.
        CmdRicData[i] = makeButton(u"CmdRicData_%1"_s.arg(i), u"..."_s, this);
        griglia->addWidget(CmdRicData[i], i, 2);
        connect(CmdRicData[i], &QPushButton::clicked, this, [this, i] { CmdRicData_Click(i); });
    }
    auto *cornice = new QGroupBox(u"Squadrati"_s, this);
    auto *colonna = new QVBoxLayout(cornice);
    const QString opzioni[5] = {u"Squadrati"_s, u"Quadrati"_s, u"Tutti"_s, u"MOV senza MOC"_s, u"MOC senza MOV"_s};
    for (int i = 0; i < 5; ++i) {
        Option1[i] = new QRadioButton(opzioni[i], cornice);
        Option1[i]->setObjectName(u"Option1_%1"_s.arg(i));
        colonna->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    griglia->addWidget(cornice, 2, 0, 1, 3);
    Command1 = makeButton(u"Command1"_s, u"Stampa"_s, this);
    griglia->addWidget(Command1, 3, 0, 1, 3);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

VerificaMovimenti frmMOVMOCs::opzione() const
{
    for (int i = 0; i < 5; ++i)
        if (Option1[i]->isChecked())
            return static_cast<VerificaMovimenti>(i);
    // None selected: the registrations without movements.
    return VerificaMovimenti::MocSenzaMov;
}

void frmMOVMOCs::CmdRicData_Click(int index)
{
    txtCampo[index]->setText(frmSelezionaData::CercaStr(txtCampo[index]->text()));
}

void frmMOVMOCs::Command1_Click()
{
    const std::optional<QDate> dal = CalendarioData::data(txtCampo[0]->text());
    const std::optional<QDate> al = CalendarioData::data(txtCampo[1]->text());
    if (!dal || !al) {
        // Plain notices, under the program's own title as every unqualified one.
        msgBox(u"Indicare due date valide (gg/mm/aaaa)."_s, Buttons::Ok, Icon::Information);
        txtCampo[dal ? 1 : 0]->setFocus();
        return;
    }
    const VerificaMovimenti o = opzione();
    const QueryMovimenti q = queryVerificaMovimenti(o, *dal, *al);
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(u"ActMOVMOC"_s);
    if (!report) {
        msgBox(u"Layout ActMOVMOC non ancora disponibile"_s, Buttons::Ok, Icon::Information);
        return;
    }
    report->dataControl.connectionString = mainConnection();
    report->dataControl.commandTimeout = 60000;
    report->dataControl.source = q.sql;
    report->dataControl.params = q.params;
    if (o == VerificaMovimenti::MovSenzaMoc) {
        // The registration's columns are empty in this result: the
        // movement's date and number are printed instead.
        report->trySet(u"Field1"_s, u"DataField"_s, u"DataRegistrazioneC"_s);
        report->trySet(u"Field8"_s, u"DataField"_s, u"ProgRegistrazioneC"_s);
    }
    const rpt::RunResult r = report->run();
    if (!r.ok) {
        msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical);
        return;
    }
    rpt::QtOutputSink qt;
    (uscita ? *uscita : static_cast<rpt::OutputSink &>(qt)).preview(report->document());
}

} // namespace tz
