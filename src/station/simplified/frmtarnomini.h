#pragma once
// The basic measuring station (switch "/BASIC"): up to twenty free data
// fields captioned from tarnobasic.ini [Intestazioni], the metres of the
// counter panel, and one piece label per print (at 10, 10 on the current
// printer; layout 1 unless tarnobasic.ini names another, see
// layoutEtichettaBasic). The fields' texts survive in tarnobasic.ini [Dati]:
// read at load, written at close (fields 0 to 19, 98 and 99, no other key),
// a field holding no more than a value of that file reads back (255
// characters), a failed write told in one question listing what was not saved, which
// keeps the station open unless the operator closes without them (a file
// that could not be read at load is said then, and not written at close,
// so that empty fields never replace the texts it keeps; a TarnoZT.ini
// that cannot be read, which holds the counter's settings, is said too). Esc
// closes it only when the counter panel holds nothing a close would lose
// (metres added, a drop of the counter); the close button closes, bar that
// question.
//
// Field 98 is the day the window opened ("DD/MM/YYYY"), field 99 the
// metres at the last print. A counter that went backwards or does not answer
// is said under the metres and the metres box is marked; the print asks
// first (PannelloContametri::confermaMetriPerStampa).
#include "campisemplificati.h"
#include "labels/printerobject.h"
#include "pannellocontametri.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tz {

class frmTarnoMini : public QDialog {
    Q_OBJECT
public:
    explicit frmTarnoMini(QWidget *parent = nullptr);
    ~frmTarnoMini() override;

    // The numbers of the data fields; 98 and 99 beside them.
    static QList<int> numeriCampi();

    void Form_Load();
    // Writes the fields. When some could not be, asks whether to close
    // without them: false, the window stays open (the polling back on).
    bool Form_Unload();

    void cmdStampa_Click();      // F2
    void CmdStampaCart_Click();  // "Stampa (F2)"
    void cmdAzzCm_Click();       // F3
    void cmdStartTarno_Click();  // "Azzera (F3)"
    void Pesapezza_Click();      // F4
    void cmdPesa_Click();        // hidden "Pesa (F4)"
    void cmdPresel_Click();      // F5

    // Where a label job goes; unset, the current printer (or the PDF folder
    // where the workplace sends its labels).
    semplificate::LavoroStampa lavoroStampa;
    // The day of opening (tests set another).
    QDate oggi = QDate::currentDate();

    semplificate::CampiNumerati *campi() const { return m_campi; }
    semplificate::PannelloContametri *pannello() const { return m_pannello; }
    QWidget *txtCampo(int n) const;
    QLabel *lblCampo(int n) const;
    QLineEdit *txtValore = nullptr;
    QLineEdit *txtAddMetri = nullptr;
    QLineEdit *txtscarto = nullptr;
    QLabel *lblUM = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *lblStato = nullptr;
    QLabel *lblContatore = nullptr; // the counter's trouble under the metres
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPushButton *CmdStampaCart = nullptr;
    QPushButton *cmdStartTarno = nullptr;
    QPushButton *cmdPesa = nullptr;
    QPushButton *cmdPresel = nullptr;
    QMenu *mnupezza = nullptr;
    QAction *cmdStampa = nullptr;
    QAction *cmdAzzCm = nullptr;
    QAction *Pesapezza = nullptr;
    QAction *cmdPresele = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    bool m_schermoPreso = false;
    void mostraMetri();
    void fuocoSu(int n);

    semplificate::CampiNumerati *m_campi = nullptr;
    semplificate::PannelloContametri *m_pannello = nullptr;
    QHash<int, QLabel *> m_etichette;
    bool m_scaricata = false;
    // tarnobasic.ini could not be read at load: its texts are not written back.
    bool m_testiNonLetti = false;
};

void registerFrmTarnoMini();

} // namespace tz
