#pragma once
// The about box: the program's name and version, four values of the
// installation settings file on request (the connection string with its
// password masked), the download of the program update into the site's
// update folder, the supplier's support page and the workstation's own
// configuration.
#include <QDialog>
#include <QObject>
#include <QString>
#include <QUrl>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tz {

// Where the update comes from and goes to: TarnoZT.ini [Aggiornamento].
// The values delivered with the program are placeholders on this computer
// and must be configured for the site:
//   Indirizzo       the web address of the archive (default http://localhost/TarnoZT.zip)
//   Cartella        the site's shared update folder (default: the folder
//                   Aggiorna in the program folder)
//   PaginaSupporto  the supplier's support download page (default http://localhost/)
// A TarnoZT.ini that cannot be read gives no placeholders: `illeggibile`
// and the text that says so instead.
struct ImpostazioniAggiornamento {
    QString indirizzo;
    QString cartella;       // ends with a folder separator
    QString paginaSupporto;
    bool illeggibile = false;
    QString messaggioIlleggibile;

    // The archive in the update folder.
    QString archivio() const { return cartella + QStringLiteral("TarnoZT.zip"); }
};
ImpostazioniAggiornamento impostazioniAggiornamento();

enum class EsitoDownload {
    Completato,   // every byte announced arrived; the archive was replaced
    RispostaHttp, // the server refused (status other than 200 or 206)
    Incompleto,   // fewer or more bytes than the server announced
    Rete,         // no connection, timeout, broken transfer
    File,         // the archive could not be written
};

struct RisultatoDownload {
    EsitoDownload esito = EsitoDownload::Rete;
    int statoHttp = 0;
    qint64 ricevuti = 0;
    qint64 attesi = -1; // Content-Length, -1 when the server gave none
    QString errore;
    bool ok() const { return esito == EsitoDownload::Completato; }
};

// Fetches a resource into a file. The bytes go into a temporary file next to
// the destination, which replaces the destination only when the transfer is
// complete: the HTTP status is 200, or 206 with a part from byte 0 to the
// archive's whole length (Content-Range "bytes 0-n/length"), and the length
// received equals the archive's length announced. Any failure leaves the
// destination as it was.
// The whole resource is asked for every time ("Range: bytes=0-").
class DownloadFile : public QObject {
    Q_OBJECT
public:
    explicit DownloadFile(QObject *parent = nullptr);

    // Runs the transfer, keeping the window events flowing meanwhile.
    RisultatoDownload scarica(const QUrl &url, const QString &destinazione);
    // Longest pause in the transfer before it counts as broken (ms).
    void setTimeout(int ms) { m_timeout = ms; }

signals:
    // Whole percent of the announced length; -1 while the length is unknown.
    void progresso(int percento);

private:
    int m_timeout = 30000;
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    static QString versionText();
    // The text that tells of a failed download.
    static QString messaggioErrore(const RisultatoDownload &r, const QString &archivio);

    // "Agg.ini": reads the four keys into their boxes; a TarnoZT.ini that
    // cannot be read is said so (a missing file or key leaves a box empty).
    void cmdAggIni_Click();
    // "Scarica ed Installa AGGIORNAMENTO": downloads the archive, then opens
    // the update folder (also after a failure). Returns the transfer's result.
    // Settings that cannot be read are said so: nothing is fetched or opened.
    RisultatoDownload cmdDownload_Click();
    // "Verifica Aggiornamenti": opens the support page and ends the program
    // (with settings that cannot be read it says so and opens nothing).
    void cmdVerAggio_Click();
    // "Configura questa stazione di lavoro".
    void cmdSetupLocal_Click();
    // Sets the progress bar (0..100; below 0 shows a busy bar).
    void DownloadProgress(int percento);

    bool downloadInCorso() const { return m_inCorso; }

    QLineEdit *txtValoreTarnoZTIni[4] = {};
    QLabel *lblAttendere = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QList<QPushButton *> m_pulsanti;
    bool m_inCorso = false;
};

} // namespace tz
