#pragma once
// The dispatch kiosk: the warehouse operator badges in, picks a packing list
// waiting for dispatch (from the list or by its barcode), moves it through
// its dispatch states and prints its packaging note. The work on the
// databases is the Chiosco's; this form shows it.
#include "terminals/pos/chiosco.h"

#include <QDialog>
#include <QTimer>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QThread;

namespace tz::rpt {
class OutputSink;
}

namespace tz::terminals {
class ScannerSource;
}

namespace tz::terminals::pos {

// Where the kiosk's prints go: the preview unless a test set a recorder.
rpt::OutputSink &uscitaChiosco();
rpt::OutputSink *impostaUscitaChiosco(rpt::OutputSink *sink);

// The shutdown command of the kiosk: TarnoZT.ini [POS] "Spegni", else
// "systemctl poweroff"; program and arguments. Empty, with `errore`, when
// TarnoZT.ini stands but cannot be read: that names no command, and the
// default one is not run in place of the one configured.
QStringList comandoSpegnimento(QString *errore = nullptr);

class FrmPOS : public QDialog {
    Q_OBJECT
public:
    explicit FrmPOS(QWidget *parent = nullptr);
    // A badge check still running is waited for: its answer has nowhere to go.
    ~FrmPOS() override;

    // The hidden buttons' routines and the timers' ticks.
    void cmdVerifica();
    void cmdaggiornagriglia();
    void MostraPL();
    void Timer1Tick();
    void Timer2Tick();

    ScannerSource *lettoreBadge() const { return m_badge; }
    ScannerSource *lettorePL() const { return m_lettorePL; }
    QTimer &timer1() { return m_timer1; }
    QTimer &timer2() { return m_timer2; }
    const std::optional<PLChiosco> &plCorrente() const { return m_pl; }
    QString operatore() const;
    // A badge read is being checked, or waits for its turn.
    bool verificaBadgeInCorso() const { return m_verifica != nullptr || !m_badgeInCoda.isEmpty(); }

private:
    // A badge read: checked on a thread of its own, since it costs one
    // Argon2id check per operator (a tenth of a second each) and the screen
    // must go on showing and reading meanwhile. Reads that come while one is
    // checked wait in turn, none is lost; the screen says it is checking.
    void badgeLetto(const QString &lettura);
    void verificaProssimoBadge();
    void badgeVerificato(const std::optional<QString> &op, const QString &errore);
    void codiceLetto(const QString &codice);
    void rigaToccata(int riga);
    void apri(const PLChiosco &pl);
    void passo(bool avanti);
    void cmdStampa();
    void cmdStampaControllo();
    void cmdBCode();
    void cmdPL();
    void cmdOper();
    void cmdspegni();
    void cmdFINE();

    Chiosco m_chiosco;
    QList<RigaAttesa> m_lista, m_lista2;
    std::optional<PLChiosco> m_pl;
    bool m_plMostrato = false; // a packing list was shown since the badge

    QLabel *m_lblOPER;
    QLabel *m_avviso;
    QLabel *m_errore; // a waiting list that cannot be read
    QFrame *m_fraBadge;
    QLineEdit *m_txtoper;
    QFrame *m_fraLista;
    QTableWidget *m_grid;
    QFrame *m_fraBarcode;
    QLineEdit *m_txtPL;
    QFrame *m_fraPL;
    QLineEdit *m_campi[3];
    QLabel *m_lblstato;
    QPushButton *m_cmdAvanti, *m_cmdIndietro, *m_cmdStampa;
    QPushButton *m_cmdBCode, *m_cmdPL, *m_cmdOper, *m_cmdStampaControllo, *m_cmdspegni, *m_cmdFINE;
    ScannerSource *m_badge;
    ScannerSource *m_lettorePL;
    QTimer m_timer1, m_timer2;
    bool m_rosso = false;
    QLabel *m_lblVerifica;         // "Verifica del badge in corso…"
    QThread *m_verifica = nullptr; // the check under way
    QStringList m_badgeInCoda;     // reads waiting for their check
};

void registraChiosco();

} // namespace tz::terminals::pos
