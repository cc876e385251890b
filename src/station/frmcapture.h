#pragma once
// The picture capture window (frmCapture, "VidCap - Acquisizione Video"):
// the operator takes a picture of the defect just entered. The live view of
// the camera on the left, the still picture on the right; Enter in the box
// at the top takes a still picture and asks "Salvare l'immagine?" ("Si",
// "No, esci", "Scatta ancora"). A saved picture becomes a defect picture
// (immaginidifetto.h) and its file name the entry for the station's picture
// list; a window closed without one gives "-", so the list stays in step
// with the defects.
//
// The camera and its picture format are chosen from the "&Setup" menu. "To
// Web" writes the frame to snapshot.bmp in the program folder, for whatever
// publishes it; "&Acquisisci" to a bitmap file the operator names. "Auto"
// and "Autoscatto" repeat those two each second.
//
// The camera is a SorgenteFotogrammi (sorgentefotogrammi.h): frames arrive
// by signals, and each request is served when its frame does, so the window
// never waits on the camera.
#include <QDialog>
#include <QImage>
#include <QQueue>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace tz {

class SorgenteFotogrammi;

class FrmCapture : public QDialog {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("VidCap - Acquisizione Video"); }
    // The message when no camera answers (its title is "VidCap").
    static QString messaggioNessunaCamera()
    {
        return QStringLiteral("Impossibile connettersi al driver di cattura.\r\n"
                              "Accertarsi di aver installato corretamente la scheda.");
    }

    explicit FrmCapture(QWidget *parent = nullptr);
    ~FrmCapture() override;

    // Connects the camera and starts the live view; without a camera shows
    // the message and answers false (the window is not to be shown).
    bool Form_Load();

    // The entry for the station's picture list: the file name of the
    // picture saved, "-" while none was.
    QString voceLista() const { return m_voce; }

    QLineEdit *txtcampo = nullptr;
    QLabel *Picture1 = nullptr; // live view
    QLabel *Picture2 = nullptr; // still picture
    QPushButton *Scatta = nullptr;
    QPushButton *btnCattura = nullptr;
    QPushButton *ToWeb = nullptr;
    QPushButton *btnEsci = nullptr;
    QCheckBox *AutoSnap = nullptr;
    QCheckBox *AutoSC = nullptr;
    QTimer *Timer1 = nullptr;
    std::array<QLineEdit *, 2> Posiz{};
    QLineEdit *RetP = nullptr;
    QMenu *mnuCamera = nullptr;  // one checkable entry per camera
    QMenu *mnuFormato = nullptr; // one checkable entry per picture format
    QAction *mnuEsci = nullptr;

    // The still picture shown (the one a "Si" saves).
    QImage fermo() const { return m_fermo; }
    // Each second while the window is open: "Auto" writes the snapshot,
    // then "Autoscatto" takes a still picture.
    void timer1Timer();

signals:
    // The window closed; `voce` as voceLista().
    void chiusa(const QString &voce);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Scopo { Fermo, Difetto, Acquisisci, Web };
    void richiedi(Scopo s);
    void suFotogramma(const QImage &img);
    void suErrore(const QString &testo);
    void mostraFermo(const QImage &img);
    void chiediSalvataggio(const QImage &img);
    void aggiornaMenuCamera();
    void aggiornaColore();

    std::unique_ptr<SorgenteFotogrammi> m_sorgente;
    QQueue<Scopo> m_attese;
    QImage m_fermo;
    QString m_voce = QStringLiteral("-");
    bool m_chiusa = false;
};

// Opens the window modally, as the defect position dialog does, and answers
// the entry for the picture list ("-" also when no camera answered).
QString apriCatturaImmagine(QWidget *parent = nullptr);

// The form into the form registry as "frmCapture" (by registerCatturaImmagini).
void registerFrmCapture();

} // namespace tz
