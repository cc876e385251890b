#pragma once
// The test area of the laboratory work-order window (frmLavoQ): the list of
// the current order's tests or the frame with one test, and the commands
// that carry a test through its life. The window copies its fields into
// prova() before a command and shows prova() again after it; everything
// else - writes, questions, the file dialog, the result form - happens here.
//
// A test is born "Da verificare" ("Nuova prova" kind "I", "Prova esterna"
// kind "E"); the catalogue choice makes it "Da eseguire" (a kit adds its
// members); "Inizia" records date, start time and operator; "Finisci" (after
// offering the sheet for the laboratory's own tests) makes it "Verificata"
// with date and finish time; a test with a supplier is finished as soon as
// it is registered. "Stampa" opens the test's result file when there is
// one, otherwise the result form, then offers to attach the sheet.
#include "lab/laboratorio/provelabo.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace tz {
struct RichiestaRicerca;
}

namespace tz::lab {

inline constexpr char16_t NomeModuloRisultati[] = u"FrmGestLavoQS";

class AreaProve {
public:
    explicit AreaProve(QString connessione);

    // What the area asks of the world; tests put their own.
    std::function<QDate()> oggi = [] { return QDate::currentDate(); };
    std::function<QTime()> ora = [] { return QTime::currentTime(); };
    // The operator login: the code, or nullopt when it was closed without a choice.
    std::function<std::optional<QString>()> scegliOperatore;
    // Shows the result form modally on the argument; false when no such
    // form is registered. By default FrmGestLavoQS through the form registry.
    std::function<bool(const QString &argomento)> moduloRisultati;

    // The current laboratory work order (its number as stored, `codice` as
    // the number field shows it: the result file is named from that);
    // empty: none. Changing it leaves the frame.
    void impostaOrdine(const QString &numero, const QString &codice = {});
    const QString &ordine() const { return m_ordine; }

    // The test list (cmdLavo): reloads it and leaves the frame. nullopt on a
    // failed read (message shown); the frame is left all the same.
    std::optional<QList<RigaProvaLabo>> elenco();
    const QList<RigaProvaLabo> &righe() const { return m_righe; }

    bool inFrame() const { return m_prova.has_value(); }
    ProvaLabo *prova() { return m_prova ? &*m_prova : nullptr; }

    // Working values of the window.
    QString lbloper;    // the operator working at the window
    QString intEst;     // "I" or "E": the kind of the last test created
    QString ultNum;     // the highest progressive when a test was added
    QString lfornitore; // the supplier of the code shown

    // "Nuova prova" ('I') and "Prova esterna" ('E').
    bool nuova(QChar tipo);
    // "Modifica prova" and a double click: the test with that progressive.
    bool apri(int prog);
    // The catalogue search of "...", by the kind of the last test created.
    RichiestaRicerca richiestaTest() const;
    // The code the search returned: written with its state and price (a kit
    // adds its members, then "Registra" runs on the last one).
    bool sceltaCodice(const QString &codice);
    // The code field changed: the supplier follows it.
    void aggiornaFornitore();
    // "Registra": writes, finishes a test with a supplier, back to the list.
    // Like "Finisci", it does nothing while the supplier cannot be read
    // (said by the read): whether the test is the laboratory's own is unknown.
    bool registra();
    // "Inizia": date, start time and operator written; with no operator yet
    // the login is asked first, and a login closed without a choice starts
    // the test with no operator.
    bool inizia();
    // "Finisci": the sheet offered for the laboratory's own tests, then
    // "Verificata" with finish time and date, written, back to the list. A
    // write refused keeps the frame open with what was typed.
    bool finisci();
    // The state combo: entry 0 "Da verificare", any other "Verificata";
    // nothing written until the next write.
    void statoCombo(int indice);
    // The combo entry a state shows: 0 for "D...", 1 for "V...", -1 keeps it.
    static int indiceStato(const QString &stato);
    // "Ritorno": back to the list, nothing written.
    void ritorno();
    // "Elimina prova" on the list row `indice`: asks first.
    bool eliminaProva(int indice);
    // "Lega file": today's date written, the PDF chosen, copied in place of
    // the test's result file, then the source deleted if the user wants.
    bool legaFile();
    // "Stampa".
    void stampa();
    // "Login": the operator chosen goes into lbloper.
    bool login();
    // An operator has been chosen at this form ("Login", or "Inizia" without one).
    bool operatoreScelto = false;

    // The result file of the test shown (empty when its name is refused or
    // zerirad.ini cannot be read). "Stampa" and "Lega file" tell an
    // unreadable zerirad.ini and go no further than the test's date.
    QString fileRisultato() const;
    // What the result form receives: order number trimmed, progressive,
    // test code exactly as stored.
    static QString argomentoModulo(const QString &numero, int prog, const QString &test);

private:
    bool scriviProva(QString *errore = nullptr);
    // The supplier of the test shown has been read (read again when not).
    bool fornitoreNoto();
    bool m_fornitoreLetto = true;
    void dataOggi();

    ProveLabo m_prove;
    QString m_ordine, m_codice;
    QList<RigaProvaLabo> m_righe;
    std::optional<ProvaLabo> m_prova;
    // The test as read or last written here: a save writes what differs from it.
    ProvaLabo m_caricata;
};

// The result form through the form registry, shown modally; false when it
// is not registered.
bool apriModuloRisultatiRegistrato(const QString &argomento);

} // namespace tz::lab
