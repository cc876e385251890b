#pragma once
// How the result form is prepared for a test code: the tab, the title put
// into the tab's holder label, the norm text, and the few controls a code
// changes (direction lists, hidden boxes, the water layout of tab 5). The
// codes are the catalogue's; they compare exactly (case and blanks count),
// so a catalogue code spelled otherwise opens no form.
#include <QString>
#include <QStringList>
#include <optional>

namespace tz::lab {

struct PreparazioneModulo {
    int tab = -1;
    QString titolare;             // "TIPOSUD", "tipoprova", "tipolav", "lblTIPO"; empty: no title
    QString titolo;
    std::optional<QString> norma; // nullopt: the form's norm label stays as loaded (empty)

    // Direction lists of tab 8 (cmbSenso) or tab 9 (cmbSensol): 0 none
    // touched, 1 the first list only (the second frame hidden), 2 both.
    int sensi = 0;
    QStringList coppiaSensi;      // the two texts each list offers
    bool aperturaNascosta = false;   // "Apertura fissa:" and box 37 hidden
    bool caricoForza = false;        // "Apertura fissa:" captioned "Forza carico (N):"
    int colonneValoreNascoste = 0;   // 1: the first block's value column, 2: both blocks'
    bool layoutAcqua = false;        // tab 5: silk and free fibre hidden, wool on the silk row
    bool autoinduNascosto = false;   // tab 5: "Autoinduzione" hidden
    bool lavaggioVisibile = false;   // tab 5: washing temperature and the two washing boxes shown
};

class SmistamentoSchede {
public:
    // The preparation of a test code; nullopt for a code outside the table
    // (an empty one included): no form is shown.
    static std::optional<PreparazioneModulo> perTest(const QString &codice);
    // The sheet class a tab's "Stampa" prints (tabs 5 and 10 share one).
    static QString classeScheda(int tab);
};

} // namespace tz::lab
