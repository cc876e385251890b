#pragma once
// The quality computations of the inspection station on the piece under
// inspection: its grade, its window points, the allowance of one row of the
// defect list, the recomputation of the piece's allowance and the check of
// the allowance the list would earn. The station form hands over what it
// holds of the piece (PezzaStazione) and calls these; they read the work
// order and its norm afresh at every call, as the station does, ask their
// questions and show their messages through the prompt service, and write
// back into the snapshot what the station writes into its fields.
#include "bonifico.h"
#include "puntidifetti.h"
#include "rigadifetto.h"
#include "scelta.h"
#include "platform/dbvalue.h"
#include "platform/ui/prompt.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

// What the station holds of the piece under inspection. Texts are the
// numbered fields as shown; DbValues are the piece record they are bound to.
// The widths, the counter and the start of the piece are read as typed
// numbers (regional::readTypedAmount: "12.5" and "12,5" alike; empty is 0).
// A field that holds no number, or one its column cannot keep (the measured
// width is a text of 7 characters), stops the grade and the allowance with
// the message "Il valore del campo "<caption>" non è un numero valido" and
// nothing is written.
struct PezzaStazione {
    QString dispo;               // field 0: work-order code
    QString progressivo;         // field 10: KQ02_COD_PROG as text
    DbValue numeroPezza;         // field 41: global piece number KQ02_NUM_PEZZA (Null before numbering)
    QString altezzaDichiarata;   // field 18: KQ02_ALTEZZADIC
    QString altezzaMisurata;     // field 28: KQ02_ALTEZZA_P
    QString scelta;              // field 17: the grade shown
    bool sceltaModificabile = true; // field 17 enabled
    QString pesoNetto;           // field 35: KQ02_PESO_NETTO
    QString punti;               // field 54: KQ02_LAVOR, written by the recomputation
    QString sceltaNorma;         // field 164: the grade in the norm's notation, written

    // The record (field 11 is KQ02_MT_LORDI).
    DbValue mtLordi;
    DbValue numDifP, numDifM, numDifG, numDifS, numDifK;
    DbValue bonifico;            // KQ02_BONIFICO, written by the recomputation
    DbValue sceltaRecord;        // KQ02_SCELTA, written by the recomputation
    DbValue nDifetti;            // KQ02_N_DIFETTI
    QString commento;            // KQ02_COMMENTO
    QString numPezCli;           // KQ02_NUMPEZCLI

    QString contatore;           // metres shown by the counter (txtValore)
    QString inizio;              // the counter's reading at the start of the piece (lblinizio)
    MisurePannello misure;       // panel box, panel size, garment size
    bool retro = false;          // the station shows the back face ("RETRO ")
    QStringList listaDifetti;    // the rows of the defect list (listdif)
    Amount contaDifePR;          // spot defects met by the last recomputation
};

class ValutazioneStazione {
public:
    explicit ValutazioneStazione(PezzaStazione &pezza, const QString &connection = {});

    // Loads the stored defect rows of the piece for a face; by default the
    // stored rows in the layout of the defect list (righeDifettiPezzaLette).
    // std::nullopt when they cannot be read: no rows is no allowance of none.
    using CaricaRighe = std::function<std::optional<QStringList>(FacciaDifetti)>;
    void setCaricaRighe(CaricaRighe carica) { m_carica = std::move(carica); }
    // The stored defects the window points read; by default those of the
    // piece's global number (caricaDifettiPunti). A caller that works out
    // what a save will give hands the rows that save stores.
    using CaricaPunti = std::function<std::optional<QList<DifettoPunti>>()>;
    void setCaricaPunti(CaricaPunti carica) { m_caricaPunti = std::move(carica); }

    // The grade (9 for a scrap progressive). Every failure is shown as a
    // message and gives 0; the grade of a norm that does not exist is 0 with
    // the norm message. sceltaFallita() tells such a 0 from a grade the norm
    // gave as 0, so that no caller stores or prints a failure as a grade.
    // A work order or norm that cannot be read is such a failure, never the
    // missing norm; here, in the row allowance, the recomputation and the
    // check alike (in a save: errore(), which stops it).
    Amount CalcolaScelta();
    bool sceltaFallita() const { return m_sceltaFallita; }

    // Window points of the stored defects of the piece (by field 41):
    // PuntiVisita is the uncapped total under norm "KRO". std::nullopt when
    // the rows cannot be read (no global number yet, a failed query), and
    // for PuntiVisita when the work order that names the norm cannot be
    // read or is not there, with the reason in errore().
    std::optional<int> PuntiVisita();
    std::optional<int> PuntiVisitaG4();
    std::optional<int> PuntiVisitaTotali();

    // Allowance of row `indice` (from 0) of the defect list, rounded to two
    // decimals, and unrounded. Shows the norm message and gives 0 when the
    // work order has no norm; 0 for an index outside the list. A panel or
    // garment size the row needs is asked for once by this object: left
    // without an answer, that row and the later ones needing it allow 0.
    Amount BonificoRigaDifetto(int indice);
    Amount CalcolaBonificoRigaDifetto(int indice);
    // The last row allowance asked for was not worked out (the work order
    // or its norm unread or missing, a size left without an answer): its 0
    // is no allowance of the norm, and nobody prints it as one.
    bool bonificoRigaFallito() const { return m_bonificoRigaFallito; }
    // Of those, the work order or its norm could not be read: no allowance
    // the norm lacks, but one nobody knows.
    bool bonificoRigaIlleggibile() const { return m_bonificoRigaIlleggibile; }

    // Recomputes the piece's allowance from all its stored defects (both
    // faces), writes the allowance, the points (field 54) and, unless the
    // operator keeps the typed one, the grade (record and field 164); leaves
    // the list showing the face the station shows. Always 0. A recomputation
    // beyond the amount's range saturates and is then capped by the gross
    // metres, as every allowance is. Stored rows that cannot be read, or a
    // grade that cannot be worked out (sceltaFallita), write nothing and
    // leave the list as it was: the failure is said (in a save: errore(),
    // which stops it) and errore() tells the caller.
    Amount RicalcolaBonifico();
    // The allowance the rows now in the defect list would earn, with no
    // franchise and no cap by the gross metres; writes nothing. A sum that
    // went beyond the amount's range is marked overflowed().
    Amount controllaBonifico();

    // The failure the last call passed on to its caller (the points could not
    // be read; in a save, a field refused or a size missing); empty when none.
    QString errore() const { return m_errore; }

    // For a save's transaction, where nothing may be asked or shown (the
    // operator would hold the tables locked): the question of the typed
    // grade takes `mantieniScelta` (asked before the save began), a field
    // the grading refuses, a panel or garment size the rows need and lack,
    // a missing norm and a grade that cannot be worked out stop the
    // recomputation with errore() instead of a prompt, and the messages of
    // a grade asked for alone (CalcolaScelta) are kept in avvisi(), for the
    // caller to show once the transaction has ended.
    void senzaDomande(bool mantieniScelta);
    struct Avviso {
        QString testo, titolo;
        Icon icona = Icon::None;
    };
    const QList<Avviso> &avvisi() const { return m_avvisi; }

private:
    struct Contesto {
        bool dispoTrovata = false;
        QString codiceNorma;
        std::optional<CriteriNorma> norma;
        QString illeggibile; // the work order or its norm could not be read: why
    };
    Contesto caricaContesto() const;
    // A context that could not be read: said (or, in a save, passed on as
    // errore()) instead of the missing norm; true then.
    bool letturaFallita(const Contesto &c, const QString &calcolo);
    // The context read once for the length of one recomputation (its grade
    // and points read the same work order and norm); empty otherwise.
    std::optional<Contesto> m_contestoInCorso;
    std::optional<int> punti(ScalaPunti scala, const QString &codiceNorma, bool totali);
    // The typed fields read as numbers; nullopt, after the field's message,
    // when one is refused.
    std::optional<ValoriScelta> valoriScelta();
    std::optional<PezzaBonifico> valoriBonifico();
    std::optional<QStringList> carica(FacciaDifetti faccia) const;
    void avvisaNormaMancante();
    // A message of the computation: shown, or kept while no prompt may be.
    void avvisa(const QString &testo, Icon icona, const QString &titolo = {});
    // A typed field that is no number (its message shown, or in a save
    // kept as errore()); nullopt then.
    std::optional<Amount> campo(const QString &testo, const char16_t *nome, const char16_t *colonna);
    // The panel and garment sizes the rows need, asked for once each by
    // this computation (none in a save: errore() then); false when one is
    // missing.
    bool misureDate(const QStringList &righe, const CriteriNorma &norma);

    PezzaStazione &m_pezza;
    QString m_conn;
    CaricaRighe m_carica;
    CaricaPunti m_caricaPunti;
    QString m_errore;
    bool m_bonificoRigaFallito = false;
    bool m_bonificoRigaIlleggibile = false;
    bool m_sceltaFallita = false;
    QString m_motivoSceltaFallita; // why the last grade could not be worked out
    std::optional<bool> m_mantieniScelta; // set: no questions, no messages shown
    bool m_senzaPannello = false, m_senzaCapo = false; // sizes asked for and not given
    QList<Avviso> m_avvisi;
};

// The question asked when the grade typed differs from the one computed:
// true when the operator keeps the typed one ("SI", the first answer).
bool mantieniSceltaIndicata();

} // namespace tz
