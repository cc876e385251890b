#pragma once
// "Configurazione zerirad": the station's nine device settings in TarnoZT.ini
// (metre counter [LettoreCM78], scale [LettorePeso], station name [Zerirad]
// NomeZerirad), edited at the station. The station reads them only when it
// starts, so closing this form ends the program: the question "Vuoi salvare
// le modifiche apportate?" comes first, and on Yes the values are checked and
// written.
//
// Checks before anything is written (an empty field is allowed: the device
// is not configured): no value longer than a settings value can hold (255
// characters, what the station would read back) nor with a character the
// file's code page has no byte for; port numbers are whole numbers from 0 up; port
// settings read as "baud,parity,data,stop" (9600,n,8,1: baud a whole number
// above 0, parity n/e/o/m/s, data bits 5 to 8, stop bits 1, 1.5 or 2, the
// later parts optional); the counter model is one the reader knows (024, 039,
// 017, 039t, SCD, SCDp) and the scale model Pavone, WIN9, SCD or SCDp; the
// counter's address is one its commands carry as typed (no "@", no control
// character, ASCII only: devices::Lettore::rifiutoIndirizzo). A
// refused value is named in a message, nothing is written and the form stays
// open; answering No ends the program with the file untouched. Other keys of
// the sections ([LettoreCM78] Dec) are never touched.
#include <QDialog>
#include <QString>
#include <array>

class QLineEdit;
class QPushButton;

namespace tz {

struct ChiaveConfig {
    const char *sezione;
    const char *chiave;
    const char *didascalia;   // caption beside the field
    const char *cornice;      // "Contametri", "Bilancia" or "" for the station number
};

class FrmConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int NumeroCampi = 9;
    using Valori = std::array<QString, NumeroCampi>;
    static const std::array<ChiaveConfig, NumeroCampi> &chiavi();

    explicit FrmConfig(QWidget *parent = nullptr);

    // The values in TarnoZT.ini now (missing keys are empty). A file that
    // stands but cannot be read gives empty values too and sets
    // `illeggibile`: the form then says so when shown and refuses a Yes,
    // which would write its empty fields over the file's keys.
    static Valori leggi(bool *illeggibile = nullptr);
    static QString messaggioIlleggibile();
    // The first refused value's message, empty when all can be written.
    static QString controlla(const Valori &v);
    // Writes the nine keys over the file as it is now. `letti` is what the
    // form showed when it was filled: a key changed elsewhere since keeps
    // the other station's value unless it was changed here too, which is
    // refused with what the other station wrote (CambiatoAltrove) and taken
    // into `letti`, so that the next Yes puts the typed value over it.
    enum class Esito { Scritto, CambiatoAltrove, NonScritto };
    static Esito scrivi(Valori &letti, const Valori &v, QString *errore);

    QLineEdit *txtcampo(int i) const { return m_campi.at(i); }
    QPushButton *cmdChiudi() const { return m_cmdChiudi; }
    Valori valori() const;

    // Escape closes the form as "Chiudi" does: the question, then the end.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    std::array<QLineEdit *, NumeroCampi> m_campi{};
    QPushButton *m_cmdChiudi = nullptr;
    bool m_finito = false;
    Valori m_letti;                 // what the fields were filled with
    bool m_illeggibile = false;     // TarnoZT.ini could not be read when the form opened
    bool m_illeggibileDetto = false;
};

} // namespace tz
