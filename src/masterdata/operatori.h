#pragma once
// The operators (KQ06_OPERATORI): user code, name, badge, department, the
// password and the cost rates of the personnel statistics. The logic of the
// operator form, free of widgets.
//
// The password typed is stored once, as the Argon2id hash of KQ06_PWD
// (passwords.h): the station's login, the clock-in terminal and the
// dispatch terminal's badge all check it there. It is never stored or read
// back in clear, nor in any fast form.
#include <QString>
#include <optional>

namespace tz::rpt {
class OutputSink;
}

namespace tz::masterdata {

enum class ModoOperatore { Nuovo, Modifica };

struct DatiOperatore {
    QString codice;  // "Nome utente"
    QString nome;    // "Nome completo"
    QString badge;
    QString reparto;
    QString nuova;    // "Nuova password"
    QString conferma; // "Conferma password"
    QString costi[4]; // "Costo ordinario", "Costo straord.", "Costo straord. dom.", the hidden fourth
    bool oreFisse = false;
};

class SchedaOperatore {
public:
    explicit SchedaOperatore(QString connessione);

    // Most characters each text field takes: the form's limits, never more
    // than the columns hold.
    static int larghezza(const QString &colonna);

    enum class Controllo { Vuoto, Caricato, Inesistente, GiaInserito, Libero, Errore };
    // The user-code check on leaving "Nome utente". Modify mode fills `dati`
    // (all but the password boxes) from the operator found.
    Controllo controllaCodice(ModoOperatore modo, DatiOperatore &dati);

    // A cost as the field shows it on leaving it: "." read as ",", 0 when
    // blank or not a number, in the regional format.
    static QString testoCosto(const QString &digitato);

    // "Conferma". True when saved; otherwise `messaggio` (and `titolo`)
    // hold what to tell the user, nothing was written, the panel stays.
    // Blank code: false with no message. In modify mode after the check of
    // the same code, only the fields changed since the check are written;
    // one that another workstation stored otherwise meanwhile refuses the
    // save, naming what it holds now, and the next "Conferma" writes over it.
    bool salva(ModoOperatore modo, const DatiOperatore &dati, QString *messaggio, QString *titolo);

    // "Elimina" answered Yes: the operator of the code. False with the
    // reason when pieces still name the operator or the database refused
    // it; a blank code deletes nothing.
    bool elimina(const QString &codice, QString *errore);

    // "Lista": every operator by user code, shown on the output. False with
    // the reason when the list could not run.
    bool lista(rpt::OutputSink &uscita, QString *errore);

    const QString &ultimoErrore() const { return m_errore; }

private:
    QString m_conn;
    QString m_errore;
    // The operator as the last user-code check in modify mode read it: a
    // save of that code writes only the fields changed since, and refuses
    // one another workstation changed otherwise meanwhile.
    std::optional<DatiOperatore> m_letto;
    // ... and its code as its row stores it: the row a save or a deletion
    // of that code addresses.
    QString m_chiave;
};

} // namespace tz::masterdata
