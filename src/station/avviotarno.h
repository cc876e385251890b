#pragma once
// The start-up of the inspection station: every setting the station form
// reads when it opens, read one key at a time from TarnoZT.ini and
// zerirad.ini (and testzerirad.ini for the calibration reminder) and turned
// into what the form then applies, in the form's own order. Values are
// compared as exact text ("S" and "s" differ); a missing key reads as empty
// and takes the effect any other value takes.
//
// What needs the operator or the database (the login, the arrival in the day
// log, the piece clocks) is left to the form, which runs it after applying
// this result; so is the reminder message, which the result only asks for.
#include "platform/devices/impostazioni.h"
#include "station/statostazione.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

struct EsitoAvvio {
    // The hidden labels: settings, Qvd mode, piece-number range, relays.
    StationState stato;

    // Twin-piece mode (TarnoZT.ini [Varie] GEMELLE "S"): lblGemelle and
    // cmdSdoppia shown, CmdStampaCart hidden; the reverse otherwise.
    bool gemelle = false;
    // zerirad.ini [Varie] JY "JY": field 350 and its caption "K" shown, the
    // "+" counter moved left (caption 33 to 4080, field 33 to 4260 twips).
    bool contatoreK = false;
    bool campo94Sbloccato = false;  // [Zerirad] txt1 "s"
    bool campo95Sbloccato = false;  // [Zerirad] txt2 "s"
    bool sartena = false;           // [Zerirad] ZG "S": FrmSartena shown, fields 57 and 58 hidden
    bool retroRovescio = false;     // [Varie] Retro "Rovescio": LRetro drawn in &HFF8080
    // Panel frame frmPanQvd: shown in Qvd mode and whenever [Zerirad] IdPezza
    // is not "generale"; in that last case txtPanN and its caption are hidden.
    bool pannelloQvd = false;
    bool pannelliNascosti = false;
    bool stampaCassa = false;       // [Zerirad] CasseZerirad "s": cmdStCassa shown
    bool telaio = false;            // [Zerirad] telaio "s": loom layout
    QString lblPan = QStringLiteral("Nuance"); // "Pannelli" when TarnoZT.ini [Varie] Pan is "P"

    // The metre-counter reader CM78 ([LettoreCM78]) and, with [LettorePeso]
    // Versione "SCDp", the second reader CM78p.
    devices::ImpostazioniDispositivi dispositivi;
    bool contametriConfigurato = false; // NumeroPorta present and a whole number
    bool secondoLettore = false;
    bool secondoLettoreConfigurato = false;
    // Text for the status line (the window title); empty = nothing to say.
    QString titolo;

    bool nuovaDispoNascosto = false; // TarnoZT.ini [Varie] AddTarno "N": "+" hidden
    QString nomeZerirad;             // field 43: TarnoZT.ini [Zerirad] NomeZerirad
    bool logga = false;              // [Zerirad] Logga "s": the arrival goes into the day log
    bool spostaNascosto = false;     // [Zerirad] SpostaP "N": cmdSposta and CmdSpostaDispo hidden
    QString data;                    // field 49: today's date
    QString metraggio;               // txtmet and txtmetstd: TarnoZT.ini [Varie] Metraggio
    bool promemoriaTaratura = false; // show the calibration reminder, then lblVer
    bool cassaVisibile = false;      // TarnoZT.ini [Zerirad] Cassa "NO": field 93 and "Cassa" shown
    // The settings files that stand but could not be read: the station
    // does not open on them (its piece-number band, its counter and its
    // rounding would be those of an empty file).
    QStringList illeggibile;
    // "Impossibile leggere …": empty when both files were read.
    QString messaggioIlleggibile() const;
};

class AvvioTarno {
public:
    static QString messaggioTaratura();
    static QString contametriNonConfigurato() { return QStringLiteral("Contametri non configurato"); }
    static QString lettorePesoNonConfigurato() { return QStringLiteral("Lettore peso SCDp non configurato"); }

    explicit AvvioTarno(const QDate &oggi = QDate::currentDate()) : m_oggi(oggi) {}

    // Reads the settings of the program folder.
    EsitoAvvio leggi() const;

    // The calibration reminder: whether it is due on `oggi`. `scadenza` is
    // [Zerirad] ScadVerifica, `ultima` the `data` of the station's section
    // of testzerirad.ini (not a date: 1 January 2010).
    static bool taraturaScaduta(const QString &scadenza, const QString &ultima, const QDate &oggi);

private:
    QDate m_oggi;
};

// Whether the VJ selvedge printer is to be sent its frames: TarnoZT.ini
// [StampaCimossa] NumeroPorta above 0, read when asked (a change counts at
// once). None when the file stands but cannot be read: the caller says so,
// where taken for no printer the piece would run unmarked with nothing said.
std::optional<bool> cimossaImpostata();

} // namespace tz
