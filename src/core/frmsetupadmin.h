#pragma once
// "TarnoZT  SetupAdmin": the administrator's form. It drops and creates the
// twelve core tables from the schema registry, shows the rows of any of
// them, and opens the main office forms.
#include "platform/profilefile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tz {

// The twelve core tables in set-up order.
struct TabellaSetup {
    QString etichetta; // row label
    QString tabella;   // viewer caption and the table created
};
const QList<TabellaSetup> &tabelleSetup();

// Drops and creates each table as the schema registry declares it for the
// engine of the connection, one table at a time and each in a transaction of
// its own, so a table whose creation fails keeps its rows. A SQLite database
// file that is not there yet is made first (the one place of the program,
// with the demo maker, that makes one). Every failure is one line
// "table: error"; an empty list means all went through. A database that
// cannot be opened or whose list of tables cannot be read is one line
// "database: error", and nothing is dropped or created.
QStringList RicreaTabelle(const QString &connection, const QStringList &tabelle);

class frmSetupAdmin : public QWidget {
    Q_OBJECT
public:
    static constexpr int NumeroTabelle = 12;

    explicit frmSetupAdmin(QWidget *parent = nullptr);

    // "Genera Tabelle": after two questions, re-creates the ticked tables.
    // Returns the failures (empty when all went through or nothing was done).
    QStringList cmdConfermaGenerazione_Click();
    void cmdcrea_Click();
    void cmdtrasf_Click();
    void cmdReset_Click();
    void cmdVisualizzaTabella_Click(int i);
    void cmdInternav_Click(int index);
    void cmdOperazioni_Click(int index);
    void cmdManut_Click();

    QTabWidget *SSTab1 = nullptr;
    QLabel *Label1[NumeroTabelle] = {};
    QCheckBox *chkcrea[NumeroTabelle] = {};
    QCheckBox *chktrasf[NumeroTabelle] = {};
    QPushButton *cmdVisualizzaTabella[NumeroTabelle] = {};
    QPushButton *cmdOperazioni[18] = {};
    QPushButton *cmdManut = nullptr;

    // The form each operation button opens ("" for none); the processing
    // buttons follow the laboratory setting at the time of the click.
    static QString formOperazione(int index);
    // The same by zerirad.ini as a caller read it.
    static QString formOperazione(int index, const ProfileFile::Parsed &zerirad);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void impostaPassword(bool pulizia);
    void completaStruttura();
};

} // namespace tz
