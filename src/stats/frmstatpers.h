#pragma once
// The personnel cost form: the period, the result table page by page, the
// clock minutes per operator, the CSV file and the cost items editor. The
// computation itself is CostoPersonale; each routine below runs it with its
// profile and shows the table.
#include "platform/profilefile.h"
#include "stats/costopersonale.h"

#include <QDialog>
#include <array>
#include <optional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace tz::stats {

// The clock minutes and ordinary cost of each department and operator of the
// period (clock rows of no known badge form one row without department or
// name): REPARTO, NOME, CostoOrdMin, MinLav, EuGiorno as texts, a figure
// none of the rows holds empty; nullopt when the read fails.
std::optional<QList<QStringList>> minutiOrologioCosto(QDate dal, QDate al, const QString &connessione = {});

class FrmStatPers : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatPers(QWidget *parent = nullptr);
    ~FrmStatPers() override;

    std::array<QLineEdit *, 2> txtCampo{};

    // The entry points, each with its profile; the run (with its totals, for
    // the caller to hand over) or the run that stopped, already reported.
    EsitoCosto CalcolaCostoPerso();
    EsitoCosto CalcolaCostoPersoStorico();
    EsitoCosto CalcolaCostoPersoStoricoAP();
    EsitoCosto CalcolaCostoPersoStorico2(); // older variant, no caller
    EsitoCosto CalcolaCostoPerso2();        // older variant, no caller
    void cmdCalcola2_Click();

    // False (message shown) when the field's text is not a date.
    bool txtCampo_Validate(int indice);
    void CmdRicData_Click(int indice);
    void cmdCalcola_Click();
    void CmdPag_Click(int indice);
    void cmdXLS_Click();
    void cmdCosti_Click();
    void lstvisu_KeyDown(int tasto);

    const TabellaCosto &tabella() const { return m_tabella; }
    int pagina() const { return m_pagina; }
    QListWidget *vista(int colonna) const { return lstvisu[colonna]; }
    QTableWidget *griglia() const { return DataGrid1; }
    bool pagineVisibili() const;
    QString pagine() const; // the page count the label shows

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    EsitoCosto esegui(const ProfiloCosto &p);
    std::optional<std::pair<QDate, QDate>> periodo();
    void mostraPagina(int n);
    void selezionaRiga(int riga);

    std::array<QListWidget *, kColonneCosto> lstvisu{};
    QGroupBox *frmpagine = nullptr;
    QLabel *lblpagina = nullptr, *lblpagine = nullptr, *NElem = nullptr;
    QTableWidget *DataGrid1 = nullptr;
    TabellaCosto m_tabella;
    int m_pagina = 0;
    ProfiloCosto::ContaPagine m_contaPagine = ProfiloCosto::ContaPagine::PerRiga; // of the last run
    // The period box just refused on leaving it, with its text then.
    std::optional<std::pair<int, QString>> m_rifiutoUscendo;
};

// The cost items editor: the items of sections 000 to 999 of qzbi.ini,
// the unit of the chosen one, and its unit value, the only key it writes.
class FrmCosti : public QDialog {
    Q_OBJECT
public:
    explicit FrmCosti(QWidget *parent = nullptr);
    ~FrmCosti() override;
    void Form_Activate();
    void cmbCosti_Click();
    void txtcosto_Validate();
    // False (message shown) when the value could not be written, or when the
    // item or its value changed elsewhere since it was shown here (the value
    // typed stays in the box).
    bool cmdsalva_Click();

    QComboBox *cmbCosti = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtcosto = nullptr;

private:
    QString sezione() const;
    std::optional<ProfileFile::Parsed> leggiVoci() const;
    QList<int> m_sezioni; // List1
    bool m_valoreLetto = false; // the chosen item's value read and shown
    QString m_valoreMostrato;   // that value as the file held it
    QString m_descrizioneMostrata, m_umMostrata; // the chosen item as then read, trimmed
};

void registerCostoPersonale();

} // namespace tz::stats
