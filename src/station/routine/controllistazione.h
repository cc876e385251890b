#pragma once
// The station's controls by their station names, as a routine of the
// station sees them on whatever form runs it. The inspection station
// carries every one of them; the laboratory and processing forms carry few,
// and the routines they host meet the rest as absent members: every use of
// an absent control, field, data control or reader fails with the error the
// routine's handling then deals with (routinestazione.h).
#include "platform/dbvalue.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QObject;

namespace tz {

// What a failed step of a routine throws; the routine's handling decides
// whether it ends the routine or is passed over.
struct ErroreRoutine {
    int numero = 0;
    QString testo;
};

// Error numbers a failed step can carry.
inline constexpr int ErroreOggettoRichiesto = 424;   // an absent control
inline constexpr int ErroreIndiceCampo = 340;        // a field the form does not carry
inline constexpr int ErroreOggettoNonImpostato = 91; // the reader never created, a data control without records
inline constexpr int ErroreColonnaAssente = 3265;    // a data control holding another table

// A control whose caption, visibility, tick or enabling is part of the
// state a host keeps (the station's piece): a routine's reads and writes of
// it go to that state, whose setter also shows it, so that what the saves
// and the recovery file read is what the routine set. A member left empty
// is the widget's own.
struct StatoControllo {
    std::function<QString()> testo;
    std::function<void(const QString &)> impostaTesto;
    std::function<bool()> visibile;
    std::function<void(bool)> mostra;
    std::function<bool()> spuntato;
    std::function<void(bool)> spunta;
    std::function<bool()> abilitato;
    std::function<void(bool)> abilita;
};

// One control by its station name: present (a widget, a timer) or absent.
class Controllo {
public:
    Controllo() = default; // absent
    Controllo(QString nome, QObject *oggetto, std::shared_ptr<const StatoControllo> stato = {});

    bool presente() const { return !m_oggetto.isNull(); }
    const QString &nome() const { return m_nome; }
    QObject *oggetto() const { return richiedi(); }

    // Caption or text (line edit, button, label, check box).
    QString testo() const;
    void impostaTesto(const QString &t);
    // Shown, enabled: widgets, and the entries of the form's menu.
    bool visibile() const; // not hidden by the form (its window need not be shown)
    void mostra(bool si);
    bool abilitato() const;
    void abilita(bool si);
    void fuoco();
    bool spuntato() const;
    void spunta(bool si);
    // A line edit emptied, a list cleared.
    void svuota();
    // Lists (a combo box: its entries and the one chosen).
    int righe() const;
    QString riga(int i) const;
    void aggiungiRiga(const QString &t);
    void impostaRiga(int i, const QString &t);
    void togliRiga(int i);
    int rigaCorrente() const;
    // Timers.
    void avvia();
    void ferma();
    bool attivo() const;
    // Sliders: their maximum and position.
    void impostaCursore(int massimo, int posizione);
    int massimo() const;
    int posizione() const;
    // Line edits: locked against typing; the colour behind the text.
    void blocca(bool si);
    void colora(const QColor &fondo);

private:
    QObject *richiedi() const;
    QString m_nome;
    QPointer<QObject> m_oggetto;
    std::shared_ptr<const StatoControllo> m_stato;
};

// A data control as the routines expect it: the table it holds and its
// current record. One holding another table fails on the columns it lacks;
// one without records fails on every use.
struct DatoControllo {
    QString tabella;                     // empty: no record source
    std::optional<QHash<QString, DbValue>> riga; // the current record
};

class ControlliStazione {
public:
    // The controls of the station form, by name.
    void registra(const QString &nome, QObject *oggetto) { m_controlli.insert(nome, oggetto); }
    // A registered control whose state the host keeps.
    void registraStato(const QString &nome, StatoControllo s)
    {
        m_stati.insert(nome, std::make_shared<const StatoControllo>(std::move(s)));
    }
    Controllo operator[](const QString &nome) const;
    Controllo c(const char *nome) const { return (*this)[QString::fromLatin1(nome)]; }

    // The numbered fields the form carries (none given: all of them).
    void campiPresenti(QList<int> indici);
    bool haCampo(int i) const { return !m_campi || m_campi->contains(i); }
    // Fails (340) on a field the form does not carry.
    void richiediCampo(int i) const;
    // How many fields the form's array counts, for the routines' loops from
    // 0 to the count less 1 (nullopt: the station, whose loops are its own).
    std::optional<int> numeroCampi() const;
    // The widget of a field, for locking and colouring (may be null).
    std::function<QLineEdit *(int)> campoWidget;

    // Data controls by name.
    void registraDato(const QString &nome, DatoControllo d) { m_dati.insert(nome, std::move(d)); }
    DatoControllo *dato(const QString &nome);
    const DatoControllo *dato(const QString &nome) const;
    // A column of a data control, as the routine expecting `tabella` reads it.
    DbValue colonna(const QString &nome, const QString &tabella, const QString &colonna) const;
    // A routine giving data control `nome` a query of `tabella`; fails (424)
    // on a form without it.
    DatoControllo &interroga(const QString &nome, const QString &tabella);
    // Told when a routine has loaded data control `nome` anew, so that a
    // host's boxes bound to it show its record, or nothing when the query
    // found none.
    std::function<void(const QString &nome)> datoCaricato;
    // Fails unless `nome` is a data control holding records of `tabella`.
    void richiediDato(const QString &nome, const QString &tabella) const;

    // The buttons of a group by their prefix ("cmdInternav" for
    // "cmdInternav(4)", ...); fails (424) when the form has none.
    QList<Controllo> gruppo(const QString &nome) const;

    // The counter reader (none given: there is one); a host declares one
    // and never creates it.
    std::function<bool()> lettore;
    bool haLettore() const { return !lettore || lettore(); }
    void richiediLettore() const;

private:
    QHash<QString, QPointer<QObject>> m_controlli;
    QHash<QString, std::shared_ptr<const StatoControllo>> m_stati;
    std::optional<QSet<int>> m_campi;
    QHash<QString, DatoControllo> m_dati;
};

} // namespace tz
