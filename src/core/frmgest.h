#pragma once
// The office main menu: its menus and toolbar open the office forms of the
// other areas by name through the form registry, a few entries run a small
// job of their own, and the workplace's settings decide which entries are
// offered. An entry whose form is not in this build stays visible, disabled,
// with the tool tip "Non ancora disponibile".
#include "core/porte.h"
#include "platform/profilefile.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QToolBar;

namespace tz {

// ---- Opening forms by name ---------------------------------------------

enum class Modalita { Modale, NonModale };

// Creates the registered form (handing it `argomento`, what the opener
// hands over), lets `prepara` fill it, and shows it: modally (returns when
// it closes) or not (returns at once; the form deletes itself when closed).
// False, showing nothing, when no form has that name.
bool ApriForm(const QString &nome, Modalita modo, const std::function<void(QWidget *)> &prepara = {},
              const QString &argomento = {});
// Writes a text into a field of a form by the field's object name
// ("txtCampo_0"): a line edit, or any widget with a "text" property.
bool ScriviCampo(QWidget *form, const QString &campo, const QString &testo);

// ---- Settings the menu reads --------------------------------------------

// The entries shown or hidden by setting, as the load finds them; the
// defaults are the designed state, which a settings file that cannot be
// read leaves its entries in.
struct VisibilitaMenu {
    bool pzVer = true;        // "Pez&ze di verifica": zerirad [Zerirad] ScadVerifica > 0
    bool statoPL = false;     // "Stato evasione PL": zerirad [Varie] StatoPL = "S" (any case)
    bool statBI = true;       // "&Statistiche BI" and toolbar button 8: TarnoZT [Varie] StatBI = "S" exactly
    bool rapidaPezze = true;  // "Modifica &Rapida Pezze": zerirad [Zerirad] IdPezza = "generale" exactly
    bool statOp = true;       // toolbar button 9 and "Statistiche operatori": zerirad [Varie] StatOp = "S" (any case)
    bool campioni = true;     // "&Campioni": zerirad [Varie] Campioni = "s" exactly
    bool stampaSchede = true; // "Verifica stampa schede": zerirad [Zerirad] Schede not blank
};
VisibilitaMenu calcolaVisibilitaMenu();

// zerirad [Test] Path not blank: the laboratory forms replace the processing ones.
bool modoLaboratorio();
// The same of the file as a caller read it (zeriradLeggibile).
bool modoLaboratorio(const ProfileFile::Parsed &zerirad);
// Whether zerirad.ini can be read; when it cannot (no right to it, a share
// that does not answer) says so under `titolo`. A command that chooses its
// form by one of the file's keys asks first: read as missing, the key would
// open the other form (the processing register at a laboratory's
// workplace, the outside program instead of the destinations' form). With
// `letto`, the file as that one read found it, for the keys the command
// goes on with.
bool zeriradLeggibile(const QString &titolo, ProfileFile::Parsed *letto = nullptr);
// zerirad [Varie] WJ = "WJ" (any case): the two reports of that mill are enabled.
bool reportWJAbilitati(const ProfileFile::Parsed &zerirad);

// ---- Outside programs -----------------------------------------------------

// The master-data program's command: zerirad [Varie] ProgrammaAnagrafiche,
// default "AnagrafZT.exe"; the program and any arguments of its own, split
// as a command line is (quotes group, no shell). A program named without a
// folder is taken in the program folder, or else on the search path.
QStringList comandoAnagrafiche(const ProfileFile::Parsed &zerirad);
// Starts the master-data program with `argomenti` (AvviaProgrammaEsterno).
// A zerirad.ini that stands but cannot be read names no program: it is said
// under `titolo` and nothing is started, rather than the default program
// in place of the workstation's own. False then, or when it did not start.
bool AvviaAnagrafiche(const QStringList &argomenti, const QString &titolo);
// Starts the command's program with its own arguments and then `argomenti`
// (never through a command shell) and returns at once. A missing program
// gives the warning "Attenzione, manca il programma: " and its path under
// the title; False then, or when it cannot start.
bool AvviaProgrammaEsterno(const QStringList &comando, const QStringList &argomenti, const QString &titolo);
// The destinations' master data: the program's own form FrmDestina, modally,
// when zerirad.ini [Varie] Destina is set; otherwise the outside master-data
// program with the argument "D" ("Gestione Anagrafica Destinatari").
// A zerirad.ini that cannot be read is said so and opens neither.
void apriAnagraficaDestinatari();

// ---- The workstation's authorisation -------------------------------------

// Before the main menu opens: when this workstation's zerirad [Ambiente] Auto
// differs from the shared TarnoZT [Ambiente] Auto, asks the workstation
// password. The shared value is a password hash (an older plain value is
// compared as typed). A right password authorises the workstation for good
// (its Auto takes the shared value); a wrong one or Cancel shows "Postazione
// non autorizzata" and gives False. No shared value: nothing is asked. A
// TarnoZT.ini that cannot be read authorises nobody, said so.
bool AutorizzaPostazione();
// Sets the workstation password: its hash becomes the shared Auto and this
// workstation's Auto. False when the settings cannot be written.
bool ImpostaPasswordPostazione(const QString &password);

// ---- Small jobs of the menu -----------------------------------------------

// The weekly delivery-note report of the customers 2414 to 2418, dates from
// `dal` to `al` (the literals of the connection's engine), as the grid shows it.
QString sqlReport2414(QDate dal, QDate al, const QString &connection = {});

// The connection-string message: title with the database name, text with the password masked.
QString titoloStringaConnessione(const QString &connectionString);

class frmGest : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGest(QWidget *parent = nullptr);

    // An entry of the menus or the toolbar by its object name.
    QAction *voce(const QString &nome) const;
    // Toolbar button by its key ("Disposizioni" ... "Prestazioni").
    QAction *pulsante(const QString &key) const;
    void Toolbar1_ButtonClick(const QString &key);
    QLabel *pannello(int i) const { return m_pannelli[i - 1]; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void costruisciMenu();
    void costruisciToolbar();
    void costruisciStatusBar();
    void applicaVisibilita(const VisibilitaMenu &v);
    QAction *aggiungi(QMenu *menu, const QString &nome, const QString &caption,
                      std::function<void()> azione, const QStringList &porta = {});
    QAction *aggiungiForm(QMenu *menu, const QString &nome, const QString &caption, const QString &form,
                          Modalita modo);

    // The entries that do more than open one form.
    void apriLavorazioni(bool tabella);
    void apriArticoli();
    void verificaStampaSchede();
    void report2414();
    void reportWJ(const QString &form, const QString &messaggio, const QString &titolo);
    void anagrafica(const QString &argomento, const QString &titolo, bool destinatari);
    void stringaConnessione();
    void tipoGestionale();
    void puliziaDatabase();
    void elencoTabelle();

    QToolBar *m_toolbar = nullptr;
    QLabel *m_pannelli[5] = {};
};

} // namespace tz
