#pragma once
// The logic of the norm editor "Gestione Norme" (frmGestNorme): one norm at
// a time is shown, created, copied, changed or deleted. The form copies its
// controls into this object before each command and shows it again after;
// the commands talk to the user only through the prompt service and the
// look-up seam (normericerche.h).
#include "platform/db/record.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QString>
#include <array>

namespace tz {

class GestNorme {
public:
    // Numbered fields 0 to 60 (0 is the code, not bound to the row).
    static constexpr int NumeroCampi = 61;

    // The settings read once when the editor opens.
    struct Impostazioni {
        bool varie = false;        // zerirad.ini [Norme] Bagno1 = "s": frame "Varie", "Bagno F&&P", field 21
        bool videoJet = false;     // [Norme] VideoJet = "s": selvedge printer frame
        bool lunMinima = false;    // [Norme] LunMinima = "s": field 37
        bool varAlt = false;       // [Varie] VarAlt = "s": "Cambia scelta x altezza insuf."
        bool maggiorazioneBloccata = false; // tarno.ini [Varie] Maggiorazione = "S": field 40 disabled
    };

    // Option groups: "Arr.metri" 0 "nessuna", 1 "10 cm", 2 "50 cm";
    // "Arr.difetti" 0 "nessuna", 1 "10 cm", 2 "5 cm".
    struct Opzioni {
        int OpArr = 0;
        int OpArrD = 0;
        bool chkInv = false;    // "Non invertire difetti"
        bool chkNoPeso = false; // "Non pesare le pezze"
    };

    explicit GestNorme(const QString &connection = {});

    // Opening: the settings, no norm shown, field 0 empty.
    void apri();
    const Impostazioni &impostazioni() const { return m_imp; }

    // What the form shows.
    QString campo(int n) const;
    void setCampo(int n, const QString &testo);
    // Check boxes bound to Boolean columns, by column name (any case).
    bool casella(const QString &colonna) const;
    void setCasella(const QString &colonna, bool spuntata);
    Opzioni &opzioni() { return m_opzioni; }
    const Opzioni &opzioni() const { return m_opzioni; }
    // A norm is shown (field 0 disabled) or the editor is empty (field 0 enabled).
    bool mostrata() const { return m_mostrata; }
    // The field that should take the focus after the last command, -1 none.
    int fuoco() const { return m_fuoco; }
    void azzeraFuoco() { m_fuoco = -1; }

    // Commands.
    void mostra();           // Enter in field 0 / cmdCercaCodice: show the norm of field 0
    void cerca();            // cmdRicerca: norm search
    void nuova();            // "Nuova"
    void duplica();          // "Duplica"
    void elimina();          // "Elimina"
    void annulla();          // "Annulla"
    bool registra();         // "Registra": false when nothing was stored
    void cercaCarte(int campo);     // fields 51 to 55
    void cercaStampante(int campo); // fields 56 to 60
    void cercaCriterioScelta();     // field 28
    void cercaCriterioBonifico();   // field 27
    void cercaGruppoDifetti();      // field 26
    void cercaGruppoLavorazioni();  // field 31

private:
    void svuota();
    enum class Lettura { Trovata, Assente, Errore };
    Lettura carica(const QString &codice);
    // Shows the norm, offering to create it when there is none; true when
    // shown. A refused or failed code leaves the editor as it was.
    bool apriNorma(const QString &codice);
    bool nuovaNorma(const QString &codice);
    bool codiceAccettabile(const QString &codice);
    void mostraOpzioni(const QHash<QString, QString> &testi);
    // The columns a save writes for the form as given; false when a value
    // cannot be stored (the user told which, when `avvisa`).
    bool componi(const std::array<QString, NumeroCampi> &campi, const QHash<QString, bool> &caselle,
                 const Opzioni &opzioni, RecordValues &valori, bool avvisa);
    QString conn() const;

    QString m_conn;
    Impostazioni m_imp;
    std::array<QString, NumeroCampi> m_campi{};
    std::array<QString, NumeroCampi> m_campiCaricati{}; // as the norm was read
    // The row's columns as read (upper-case names), empty for a norm just
    // created: a save writes the columns whose value differs from them.
    QHash<QString, DbValue> m_rigaCaricata;
    QHash<QString, bool> m_caselle; // lower-cased column name
    Opzioni m_opzioni;
    QHash<QString, bool> m_caselleCaricate; // as the norm was read
    Opzioni m_opzioniCaricate;
    bool m_mostrata = false;
    QString m_codice;               // code of the norm shown, as stored
    int m_fuoco = -1;
};

} // namespace tz
