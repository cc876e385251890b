#pragma once
// The work-order import form: customer, year, norm, languages, price and
// VAT section of the new work orders, the customer's layout and file, and
// the import command. The import itself is the frame's (importazione.h);
// what the fields pull from the database is in plain functions below.
#include "exchange/import/importazione.h"
#include "platform/records/caricamento.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QGroupBox;
class QPushButton;

namespace tz {

namespace importazione {

// The import command's checks, in order: the message (title "Dati
// Mancanti") of the first that fails, or the empty text.
QString controllaComando(const QString &anno, int righe, int opzione, const QString &cliente);

// What leaving the customer field fills: the price field, the hidden second
// and third prices of the "SVN" profile, the yard flag. The price question
// is asked (through the question dialog) only when the customer has a
// second or third price.
struct PrezziCliente {
    QString prezzo = QStringLiteral("0");
    QString prezzo2, prezzo3;   // only for the "SVN" profile
    QString yard;
    bool letto = true; // false when the parameters could not be read (not a customer without them)
};
// With `conPrezzo` false only the yard flag and the "SVN" prices are read:
// the price field is the user's, and no question is asked.
PrezziCliente prezziCliente(const QString &cliente, const QString &connessione = {}, bool conPrezzo = true);

// The norm's three languages ("0" for a missing or invalid one: whole
// numbers 0 to 3 only, each given as its one digit).
// A read that fails gives "0" too, and its error in `errore`.
std::array<QString, 3> lingueNorma(const QString &norma, const QString &connessione = {},
                                   QString *errore = nullptr);

// The customer's name in the accounting package; empty when none,
// std::nullopt when the registry cannot be read.
std::optional<QString> nomeCliente(const QString &cliente, const QString &connessione = {});

// The description of a VAT-section field and its background.
struct DescrizioneSezione {
    QString testo;
    QColor sfondo;
};
DescrizioneSezione descrizioneSezione(const QString &campo);

// The file-choice filter and start folder of an option.
QString filtroFile(int opzione);
// Where the "..." dialog opens: for option 20 (TIPO26) the folder of
// [Varie] NuvraImp; else the file named in the field; with none, the
// program folder's "import" folder when there is one (the demo's samples,
// one folder per layout), else the program folder.
QString cartellaRicercaFile(int opzione, const QString &file);

} // namespace importazione

class frmDispoIN : public QDialog {
    Q_OBJECT
public:
    explicit frmDispoIN(QWidget *parent = nullptr);
    ~frmDispoIN() override;

    // The controls, as tests and the handlers reach them.
    std::array<QLineEdit *, 9> txtCampo{};
    QLabel *lbldescli = nullptr;
    QLabel *lblY = nullptr;
    QLineEdit *txtSezIva = nullptr;
    QLineEdit *txtSezioneIvaDescr = nullptr;
    QCheckBox *chkAggNuovi = nullptr;
    QList<QRadioButton *> optTipo;
    QGroupBox *fraNumPezOrigine = nullptr;
    std::array<QRadioButton *, 3> optTipoNumPezOrigine{};
    QLineEdit *txtNomeFileIN = nullptr;
    QTreeWidget *txtIN = nullptr;
    QPlainTextEdit *txtLog = nullptr;
    QPushButton *cmdEsegue = nullptr;
    QPushButton *cmdVantora = nullptr;

    int opzione() const;
    void scegliOpzione(int opzione); // as a click on the option

    // Handlers.
    void campoCambiato(int indice);
    void clienteLasciato();
    // The price fields and the yard flag from the customer's parameters.
    void applicaPrezzi(const importazione::PrezziCliente &p);
    void CmdRicCli_Click();   // the customer search
    void cmdNorme_Click();    // the norm search
    void normaValidata();
    void cmdSez(int indice);
    void cmdCercaFile_Click();
    void cmdImportTXT_Click();
    void cmdEsegue_Click();
    void cmdVantora_Click();  // the Vantora group's rows, not a file

    // The form's values as the import reads them.
    importazione::DatiModulo dati() const;

protected:
    // The customer and norm fields act each time the focus leaves them,
    // changed or not.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // A command run while the customer or the norm field holds the cursor
    // leaves the field first (its shortcut moves no focus by itself).
    void lasciaCampo(QPushButton *comando);
    // The run after the checks and the confirmation: the log, the outcome,
    // the closing; the file and its lines are let go only for a file's run.
    void eseguiImportazione(const importazione::FormatoImportazione &formato, bool daFile);
    QList<records::RigaCaricata> m_righe;
    // The file those lines were read from. The run reads, names and deletes
    // this one: the path box may have been typed over by then, naming a
    // file that was never imported.
    QString m_fileCaricato;
    // The name of the customer typed, as looked up: empty under NoAna, where
    // the label keeps its prompt and is hidden.
    QString m_nomeCliente;
    // The name, or whether the site reads names at all ([Varie] NoAna),
    // could not be read: read again before an import, never stored as the
    // customer's empty name nor as the registry's where the site has none.
    bool m_nomeIlleggibile = false;
    // The customer's prices and yard flag could not be read when the field
    // was left: read again at the import (the price field only while it
    // still shows what it showed then).
    bool m_prezziIlleggibili = false;
    QString m_prezzoAllErrore;
    // Likewise the norm's languages (each field only while it still shows
    // what it showed when the read failed).
    bool m_lingueIlleggibili = false;
    std::array<QString, 3> m_lingueAllErrore;
    // The workplace's VAT section could not be read when the form opened:
    // read again before an import while the field is still empty, never
    // stored as a workplace without one.
    bool m_sezioneIlleggibile = false;
    // zerirad.ini [Fatturazione] SezioneIva; nullopt when the file stands
    // but cannot be read.
    static std::optional<QString> sezioneIvaPostazione();
    // How they were read: the XML option keeps each line without its end
    // blanks, which would shift every field of a layout cut by position.
    records::ProfiloCaricamento m_profiloCaricato = records::ProfiloCaricamento::Testo;
    records::ProfiloCaricamento profiloOpzione() const;
    // Reads `file` into the list as the ticked option reads it; false (and
    // said so) when it does not load, the earlier lines staying.
    bool caricaRighe(const QString &file);
};

} // namespace tz
