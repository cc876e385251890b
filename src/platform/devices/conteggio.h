#pragma once
// The metres of the piece under inspection, and their one owner: the counter
// reading plus the metres the operator added, minus the scrap metres, with
// the counter offset the positions add. The station holds one
// `ConteggioMetri`; the polls, the command words of the defect entry, the
// counter buttons, the piece start and choice and the recovery all change it
// through it, and the form's boxes only show it (`cambiato` tells the form).
// The form calls `timer1` on each 200 ms poll during a piece and `timer2` on
// each 300 ms poll between pieces.
//
// Readings:
//  - serial counters: the reading as sent, "." or "," as the decimal mark,
//    cut (not rounded) to hundredths; with `Dec` "3" the third decimal is
//    the last character and is dropped;
//  - SCD units: "M" frames (STX "M", five digits of hundredths) or frames of
//    eight characters starting with a digit; a weight frame ("P") is never
//    taken for metres, nor five characters with a mark or a sign among the
//    digits (blanks may pad them);
//  - the networked machine: six digits of hundredths.
// A poll without a new reading shows the last reading, marked stale; an
// answer that cannot be read never becomes 0 m. After `PollSenzaLettura`
// polls in a row without a reading the counter is said not to answer
// (`stato()`); a link that went away is said at once. While the counter is
// not answering the metres shown stay those of its last good reading (the
// zero of a zeroing when none came since) plus the operator's changes: a
// reading that does not come never counts as 0 m.
//
// A reading beyond what the counter's display shows (metriMassimi, either
// sign) is a device fault, not metres: it is never taken, the metres shown
// stay those of the last good reading, and the state says so (FuoriScala)
// until a good reading comes.
//
// A count that goes backwards during a piece is a fault, not a reading: a
// counter reset by a power cut or restarted starts again from 0 while the
// fabric under it has run on. The metres reached are kept (the lower count
// is added on top of them, so the metres shown never fall) and the drop
// waits as `calo()` until the operator answers: `tieniRaggiunti` keeps them,
// `prendiLettura` takes the lower figure the counter shows. Only the
// zeroing of the counter (`dimenticaLetture`) starts the count afresh, and
// until it the metres between pieces go on from the same carried figure. The
// "Regis" counter, which counts both ways, is never taken for a drop.
//
// The zeroing of the counter (`AzzeramentoContatore`) is a sequence on
// timers: the added metres zeroed, then three zero commands 100 ms apart,
// with the 200 ms poll held off meanwhile and no reading taken until the
// last pause is over.
#include "lettore.h"
#include "platform/amount.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QTimer;

namespace tz::devices {

// What a poll needs of the reader.
struct Lettura {
    QString inputValue;
    QString inputString;
    QString versione;
    bool rete = false;
    bool nuova = true;   // the poll brought a new answer
    Collegamento collegamento = Collegamento::Attivo;
    static Lettura da(const Lettore &l);
};

// How a poll reads the counter's answer. The station's is the default; the
// simplified stations take an eight-character SCD frame only with "0" as
// its second character (readings below 100 m) and also read the "Regis"
// counter: "0012.34" or "-0012.34", CR/LF ended, whose other answers (and
// an answer reading 0) leave the metres shown as they were.
struct ProfiloPoll {
    bool scdOttoSoloZero = false;
    bool regis = false;
    // A count that goes backwards is a fault kept for the operator (calo()),
    // at the simplified stations too (asked before the label takes the
    // metres); their preset, like the zeroing, starts the count afresh.
    bool caloAlOperatore = true;

    static ProfiloPoll stazione() { return {}; }
    static ProfiloPoll semplificata() { return {true, true, true}; }
};

// What the operator is told of the counter.
enum class StatoContatore {
    Ok,            // readings arrive
    NonRisponde,   // the link is there, no reading for several polls
    Scollegato,    // the port or the machine cannot be reached
    Riconnessione, // the link is being tried again after a loss
    FuoriScala,    // the counter answers with more metres than it can show: a device fault
};

class ConteggioMetri {
public:
    static constexpr int PollSenzaLettura = 5;
    // The most metres the counter's display shows (four whole digits): the
    // metres the operator adds are refused beyond it.
    static Amount metriMassimi() { return Amount(9999) + Amount::fromRaw(9900); }
    // The refusal of metres typed for the box captioned `didascalia` (added
    // or scrap metres): empty is 0 and taken; a text that is no number, or
    // more metres than the display shows, gets its message. nullopt: taken.
    static std::optional<QString> rifiutoMetri(const QString &didascalia, const QString &testo);
    // The captions of the boxes of the added and the scrap metres.
    static QString didascaliaAggiunti() { return QStringLiteral("Mt. aggiunti"); }
    static QString didascaliaScarto() { return QStringLiteral("Mt. scarto"); }

    // The station's boxes, as texts: txtvalore (the metres of the piece),
    // txtvalore2 (between pieces), txtAddMetri, txtscarto, and the offset
    // in centimetres in force for the piece (txtmet) and the standard one
    // (txtmetstd). Read them freely; change them through the setters below
    // so that the form shows the change.
    QString txtvalore = QStringLiteral("0,00");
    QString txtvalore2 = QStringLiteral("000,00");
    QString txtAddMetri = QStringLiteral("00,00");
    QString txtscarto = QStringLiteral("00,00");
    QString txtmet = QStringLiteral("0");
    QString txtmetstd = QStringLiteral("0");
    QString dec;        // [LettoreCM78] Dec
    QString norma;      // KQ01_NORMA of the loaded work order
    QString cliente;    // field 1, the work order's customer
    ProfiloPoll profilo;

    // After each tick.
    bool pulsantiDispo = true;   // work-order buttons shown (below 1 m)
    bool letturaVecchia = false; // the metres shown come from an earlier reading
    QString titolo;              // the SCD frame of the tick ("2-SCD: [...]"); empty = none

    // Runs after every change made through this class (a poll included).
    std::function<void()> cambiato;

    void timer1(const Lettura &l);
    void timer2(const Lettura &l);
    // "-,50" (0) and "+,50" (1); false, nothing changed, when the added
    // metres are not a number.
    bool ad50(int indice);
    // "Azzera": the added metres back to zero.
    void azzera() { impostaAggiunti(QStringLiteral("0,00")); }
    // A zeroing of the counter is under way (AzzeramentoContatore): the
    // polls that end meanwhile are not taken. A read sent before the zero
    // command (the networked machine's read still under way when the
    // zeroing began) answers with the metres before it.
    void impostaAzzeramento(bool inCorso) { m_azzerando = inCorso; }
    bool azzerando() const { return m_azzerando; }
    // The counter was zeroed: earlier readings no longer stand for the piece.
    void dimenticaLetture()
    {
        m_ultimaLettura.reset();
        m_ultimaLettura2.reset();
        m_riporto = Amount();
        m_calo.reset();
    }

    // A count that went backwards and waits for the operator's answer: the
    // metres reached before the drop and the counter's lower reading.
    struct Calo {
        Amount raggiunti;
        Amount letti;
    };
    const std::optional<Calo> &calo() const { return m_calo; }
    // The answers: keep the metres reached (and go on counting from them),
    // or take the counter's lower figure as it stands.
    void tieniRaggiunti();
    void prendiLettura();
    // The metres carried over the drops the operator kept.
    Amount riporto() const { return m_riporto; }
    // The question that asks it, in the metres' own notation.
    static QString domandaCalo(const Calo &c);

    // The display as the counter shows it (a zeroing, a piece stored).
    void impostaValore(const QString &testo) { imposta(txtvalore, testo); }
    // What a new text of the added metres holds of the customer rule's
    // metre (norm WUQ, customer 1293: 1 m off the metres shown while they
    // are below 40 m). The rule moves only its own metre: the added metres
    // also carry metres of the piece (a piece brought back, the operator's
    // corrections), which it never replaces.
    enum class QuotaCliente {
        Nessuna,  // set afresh (a zeroing, a piece start, typed into the box): without the rule's metre
        Compresa, // corrected from the text before (arrows, half metres, a length sewn on): its metre stays in it
        DeiMetri, // the metres of a piece brought back (RECU, a reopening), as the station showed them:
                  // with the rule's metre when they are below 40 m
    };
    // The added and the scrap metres: the metres shown move with them at
    // once, as the next poll would show them, so that whatever reads the
    // metres meanwhile (the recovery file, a save, a question) reads the
    // metres reached, never those of before the change.
    void impostaAggiunti(const QString &testo, QuotaCliente quota = QuotaCliente::Nessuna);
    void impostaScarto(const QString &testo) { impostaMetriOperatore(txtscarto, testo, Amount(-1)); }
    // The metres of a piece brought back (RECU, the way on over another
    // workplace's save) as the station showed them: `netti`, with the scrap
    // box at `scarto` already taken off them. The box comes back as it was
    // and the added metres carry the scrap on top, so that it comes off
    // once whatever the box held meanwhile. No scrap named (a file written
    // before it was kept): the metres become the added metres as they are.
    void riprendiMetri(const QString &netti, const std::optional<QString> &scarto);
    // The metres reached set to `testo` (a piece sewn on, the metres scaled
    // to the real weight): the added metres take the difference, so the
    // polls that follow go on from them. False, nothing changed, when
    // `testo` or the metres shown are no number.
    bool impostaRaggiunti(const QString &testo);
    void impostaOffset(const QString &cm) { imposta(txtmet, cm); }
    void impostaOffsetStandard(const QString &cm) { imposta(txtmetstd, cm); }

    // A reading has come between pieces since the counter was last zeroed
    // (the start of the piece just ended): `txtvalore2` then holds metres
    // the counter gave after that piece, not a figure from before it.
    bool lettoTraPezze() const { return m_ultimaLettura2.has_value(); }
    // A reading between pieces taken by a poll of a host's own (the older
    // routines write their box themselves): noted as one of timer2.
    void registraLetturaTraPezze(Amount letti) { m_ultimaLettura2 = letti; }

    StatoContatore stato() const { return m_stato; }
    bool risponde() const { return m_stato == StatoContatore::Ok; }
    // The counter area's words for a state; empty for Ok.
    static QString testoStato(StatoContatore s);

    // 12 -> 12,00; 12,3 -> 12,30; 12,34 stays, and so does a text with more
    // decimals (12,465), which completed would be no number.
    static QString dueDecimali(const QString &testo);
    // The metres shown for an amount: hundredths (half to even) with two
    // decimals. Added or scrap metres typed with more decimals never make
    // the display a text with more than the two it shows.
    static QString testoMetri(Amount metri);
    // The metres of a reading; nullopt when there is none or it cannot be read.
    static std::optional<Amount> metriLetti(const Lettura &l, const QString &dec, bool timer2,
                                            const ProfiloPoll &profilo = ProfiloPoll::stazione());

private:
    void imposta(QString &campo, const QString &testo);
    // `campo` (added or scrap metres) to `testo`, the metres shown moved by
    // the change times `segno`.
    void impostaMetriOperatore(QString &campo, const QString &testo, Amount segno);
    void notifica() const
    {
        if (cambiato)
            cambiato();
    }
    // One poll's outcome: a reading came or not, on a link in state `c`.
    void registraPoll(bool letta, Collegamento c);
    // The same for the metres a poll read: a reading beyond the display is
    // dropped from `letti` and said as a fault.
    void registraLettura(std::optional<Amount> &letti, Collegamento c);

    // The customer rule of norm WUQ and customer 1293 holds for the work order.
    bool regolaCliente() const;
    // What the rule wants among the added metres for the metres shown: -1 or 0.
    Amount quotaVoluta() const;

    std::optional<Amount> m_ultimaLettura;
    std::optional<Amount> m_ultimaLettura2;
    Amount m_quotaCliente; // the customer rule's metre now among the added metres (-1 or 0)
    Amount m_riporto;              // metres before the drops, added to the readings
    Amount m_riportoPrimaDelCalo;  // ... before the drop now waiting
    std::optional<Calo> m_calo;
    StatoContatore m_stato = StatoContatore::Ok;
    int m_pollMuti = 0;
    bool m_scd = false; // the last poll read an SCD unit (which counts the scrap itself)
    bool m_azzerando = false;
};

// "Azzera CM": cmdAzz, the metres shown back to 0,00, then Reset of the
// reader and 100 ms, three times, with Timer1 switched off and put back as
// it was at the end. `finished` comes after the last pause.
class AzzeramentoContatore : public QObject {
    Q_OBJECT
public:
    static constexpr int PausaMs = 100;
    static constexpr int Ripetizioni = 3;

    AzzeramentoContatore(Lettore &lettore, ConteggioMetri &metri, QTimer *timer1, QObject *parent = nullptr);
    // False when a zeroing is already under way.
    bool avvia();
    bool inCorso() const { return m_passo >= 0; }
    // After `finished`: some zero command of the last zeroing reached the
    // counter. False: the display went to 0,00 but the counter was not
    // zeroed, and its next reading goes on from where it was.
    bool riuscito() const { return m_riuscito; }
    static QString messaggioNonRiuscito()
    {
        return QStringLiteral("Azzeramento del contatore non riuscito: il contatore non ha ricevuto il comando e "
                              "conta ancora dai metri che segnava");
    }

signals:
    // The added metres were zeroed (the relay goes off with them).
    void metriAggiuntiAzzerati();
    void finished();

private:
    void prossimo();

    QPointer<Lettore> m_lettore;
    ConteggioMetri &m_metri;
    QPointer<QTimer> m_timer1;
    QTimer *m_pausa;
    bool m_timer1Attivo = false;
    bool m_riuscito = false;
    int m_passo = -1;
};

} // namespace tz::devices
