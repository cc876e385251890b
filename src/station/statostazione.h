#pragma once
// The state of the inspection station that the old form kept in the captions
// of hidden labels, as typed members. Every handler of the station reads and
// writes these instead of passing arguments; the texts the labels held are
// still available where a label layout or a log needs them.
//
// Defaults are the state before the start-up has run (the design captions);
// the start-up (AvvioTarno) fills the settings part, the piece start, the
// end of a piece and the command bar the rest.
#include "platform/amount.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace tz {

// The word of the piece state, once the caption of the hidden frame
// FrmNascosto.
enum class StatoPezza {
    Nessuno, // no word: nothing particular is going on
    Chiusa,  // "CHIUSA": the work order has just been closed
    Scarto,  // "SCARTO": the piece is being ended as scrap
    Riapri,  // "RIAPRI": a scrap piece has been reopened
    Sospesa, // "SOSPESA": the piece is being ended as suspended
    Nuovo,   // "NUOVO": a new piece has been begun
};

// "CHIUSA", "SCARTO", ...; the empty text for Nessuno.
QString parolaStatoPezza(StatoPezza s);
// The state of a word, compared exactly as written; any other text is Nessuno.
StatoPezza statoPezzaDaParola(const QString &parola);

struct StationState {
    // --- settings read at start-up -------------------------------------
    QString lblqvd;                 // zerirad.ini [Zerirad] Qvd
    QString lblQAX;                 // "QAX" in Qvd mode, "QAXs" after a closing
    bool gemelle = false;           // twin-piece mode (lblGemelle shown)
    QString lblcontmetri;           // [Zerirad] ContMetri
    QString lblinverti;             // [Zerirad] Inverti
    bool lblArroMate = false;       // [Zerirad] ArroMate is "s"
    QString QvdrLimiteD, QvdrLimiteP, QvdrPerc1P, QvdrPerc2P, QvdrPerc1D, QvdrPerc2D; // [Remaldi], trimmed
    bool lblVarALT = false;         // [Varie] VarAlt is "s"
    QString lbldec;                 // TarnoZT.ini [LettoreCM78] Dec; "3" = a third decimal
    int lblZan = 0;                 // selvedge printer port; above 0 = printer on
    QString impzan;                 // its port settings
    QString lblAlias;               // [Zerirad] Alias; "A" = code check of the defect dialog
    QString LRetro = QStringLiteral("RETRO "); // [Varie] Retro; not blank = back-side mode
    qint64 pmin = 0;                // range of global piece numbers of the station
    qint64 pmax = 0;
    QString ParVel[2] = {QStringLiteral("1"), QStringLiteral("0,5")}; // speed thresholds, upper and lower
    QString lblrele;                // address of the first network relay; empty = none
    QString lblrelez;               // of the second one
    bool lblVer = false;            // the calibration reminder fired
    QString lblCASSA;               // the current box

    // --- state of the work and of the piece -----------------------------
    // "zero" after a zeroing, otherwise the whole metres at which the relay
    // was switched on; "nzero" before either.
    QString lblzero = QStringLiteral("nzero");
    bool visita = false;            // a piece is under inspection ("visita" / "no")
    // Field-change reactions are off ("NO") while the command bar resets the
    // station, and until its first reset; "SI" turns them on.
    bool NoUpdt = true;
    QString PrimaALT = QStringLiteral("ALT"); // "0" at the start of a work and after a reset
    std::optional<QString> lblchiudi; // work order whose closing was chosen at piece start
    QString tipopt;                 // kind of provisional points: "3", "4" or "0"
    QString lblGRUPPODIF;           // defect group of the norm
    QString lblinizio;              // counter reading at the start of the piece
    int nextzan = -1;               // last metre sent to the selvedge printer
    int UltZan = -1;                // last metre at which the second relay was toggled
    int lblcontaletture = 0;        // failed readings of the silent scale mode
    int contasta = 0, contaman = 0; // counters of the defect entry for the piece
    // The samples of the piece the station last ended, for the copies of its
    // first label at each of its presses: the end of the piece adds the
    // counters above to its row and then zeroes them (a later save of the
    // piece adds nothing twice), handing them over here. Another piece's
    // press prints no copies of them.
    struct CampioniPezza {
        QString dispo;
        Amount progressivo, numero; // numero 0: a piece known by its progressive
        int man = 0, sta = 0;
        bool stessaPezza(const QString &d, Amount prog, Amount num) const
        {
            if (d.trimmed() != dispo)
                return false;
            return numero > Amount() ? num == numero : num <= Amount() && prog == progressivo;
        }
    };
    std::optional<CampioniPezza> campioniStampa;
    QString lblAppunti, lblPezzaTemp;
    bool DIFFPESO = false;          // weight-difference flag ("no" = false)
    StatoPezza FrmNascosto = StatoPezza::Nessuno;
    // Qvd mode: the customer piece number the work order was found by, as
    // its remaining-metres panel shows it (txtQVDR4); kept until another is read.
    QString txtQVDR4;
    // The mark of the inspection on the station (contrassegnoPezza): the
    // recovery file names it and the station's next save stores it.
    QString contrassegno;
    // The customer piece number "Crea un taglio" gave the new piece: free
    // when the choice was made, not held by anything until the piece is
    // stored, whose save checks it again (another station may have made the
    // same cut meanwhile). Empty for any other piece.
    QString numeroTaglio;

    // Qvd mode: the working mode of one customer.
    bool qvd() const { return lblqvd == u"O"; }
    // The captions as the labels held them, for layouts and logs.
    QString testoVisita() const { return visita ? QStringLiteral("visita") : QStringLiteral("no"); }
    QString testoNoUpdt() const { return NoUpdt ? QStringLiteral("NO") : QStringLiteral("SI"); }
    QString testoChiudi() const { return lblchiudi.value_or(QStringLiteral("no")); }
};

// The mark of the inspection on the station, made when first asked for:
// the recovery file names it, the station's save stores it with the piece
// (KQ02_RECUPERO), and a new one is made after each save, so a file written
// before a save names a piece the database holds, a file written after it
// one it does not.
QString contrassegnoPezza(StationState &stato);

// The marks a stored piece keeps (KQ02_RECUPERO) when another inspection is
// added to it (a new piece's length and rows taken up into a scrap piece):
// the recovery file of that inspection names a new piece, and it must be
// known for stored as well as the file of the inspection that stored the
// piece. The column holds two marks cut to their first 18 characters (the
// random part stays unique enough), joined by "+"; a further inspection
// pushes out the oldest. A piece with no mark takes the new one whole.
QString contrassegniUniti(const QString &registrati, const QString &nuovo);
// What a stored column value holds of `contrassegno` when it joins two
// marks: it begins with the first of these or ends with the second.
QStringList contrassegnoNeiContrassegniUniti(const QString &contrassegno);

// The yearly range of piece numbers of Qvd mode: the last two digits of the
// year followed by 00000000 and by 99999900 (2024: 2400000000, 2499999900).
std::pair<qint64, qint64> rangeAnnualePezze(int anno);

} // namespace tz
