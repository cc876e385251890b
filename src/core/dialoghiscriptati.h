#pragma once
// For tests of code that opens the shared dialogs: answers them from queues
// filled beforehand, without a window, and records what was asked. While
// an instance lives it replaces the dialogs; destroying it restores them.
// An answer not queued is the cancel of that dialog: -1 for a question, the
// empty text for a search, the default back for the date picker, a
// cancelled login (the program end is then only recorded).
#include "domande.h"
#include "ricerca.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    struct SceltaRicerca {
        QString valore;                                 // what Apri returns
        std::optional<QString> ritorno2;                // RitornoRicerca2 as command 0 sets it
        std::optional<IndirizzoDestinazione> indirizzo; // frmZTricercaINDI: the chosen address
        QStringList scelti;                             // frmZTricerca2, command 2: the rows chosen
    };

    void rispondi(int16_t indice) { m_risposte.append(indice); }
    void scegli(const SceltaRicerca &s) { m_ricerche.append(s); }
    void scegli(const QString &valore) { m_ricerche.append({valore, {}, {}, {}}); }
    void scegliData(const QString &data) { m_date.append(data); }
    void accedi(const std::optional<QString> &operatore) { m_login.append(operatore); }
    void scegliDocumento(const std::optional<QString> &nome) { m_documenti.append(nome); }

    struct Griglia {
        QString caption, query, modo;
        bool conElimina = false;
        Params parametri;
    };

    // What was asked, in order.
    QList<RichiestaDomanda> domande;
    // Run while a question is shown, before its answer: what another
    // workstation does meanwhile.
    std::function<void(const RichiestaDomanda &)> mentreChiede;
    QList<std::pair<DialogoRicerca, RichiestaRicerca>> ricerche;
    QStringList dateChieste;
    QList<bool> loginGrandi;
    int fineProgramma = 0; // cancelled logins that ended the program
    QList<Griglia> griglie;                     // frmZTgrid::Apri
    QList<std::pair<int, QString>> semafori;    // FrmSemaforo::Apri (row, title)
    QStringList cartelleDocumenti;              // FrmListaRTF::Scegli

private:
    QList<int16_t> m_risposte;
    QList<SceltaRicerca> m_ricerche;
    QStringList m_date;
    QList<std::optional<QString>> m_login;
    QList<std::optional<QString>> m_documenti;
};

} // namespace tz
