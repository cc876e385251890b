/*
 * Shows the about box and runs the update download behind it. A click on the download button reads
 * the settings, passes address and archive path to DownloadFile::scarica(), and gets back a result
 * that messaggioErrore() turns into text. The transfer runs in a nested event loop, so the window
 * stays alive and its events can arrive in the middle of it. For that time m_inCorso blocks
 * closing and the buttons listed in m_pulsanti are disabled. The settings file is read afresh at
 * each use, so a change to it counts from the next click.
 */
#include "frmabout.h"

#include "core/formregistry.h"
#include "core/porte.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/db/connectioninfo.h"
#include "platform/db/filedatabase.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tz {

namespace {

// The key comes first and the section second, the reverse of the order in which valori.value()
// takes them.
struct Pair {
    const char *key;
    const char *section;
};
// The order matters. Entry i fills box i, entry 2 is the one cmdAggIni_Click() masks, and entries
// of one section must stay adjacent or the constructor would print that section's heading twice.
const Pair kPairs[4] = {
    {"Ditta", "Ambiente"},
    {"Certificazioni", "Ambiente"},
    {"Connessione", "Database"},
    {"NomeDitta", "Varie"},
};

const QString kSezioneAggiornamento = QStringLiteral("Aggiornamento");
const QString kMessaggioCollegamento =
    QStringLiteral("Errore di collegamento. Verificare la connessione ad Internet e riprovare");

// The caller supplies the consequence, since the same unreadable file means different things to
// the download and to the four boxes.
QString messaggioIlleggibile(const QString &ini, const QString &conseguenza)
{
    return QStringLiteral("Impossibile leggere %1: %2")
        .arg(QDir::toNativeSeparators(resolveIniPath(ini)), conseguenza);
}

} // namespace

ImpostazioniAggiornamento impostazioniAggiornamento()
{
    ImpostazioniAggiornamento s;
    // The file read once: one that cannot be read (no right to it, a share
    // that does not answer) is no file without the keys, whose placeholders
    // would send the download elsewhere.
    const QString ini = pathTarnoIni();
    bool illeggibile = false;
    const ProfileFile::Parsed valori = LeggiIniTutto(ini, &illeggibile);
    if (illeggibile) {
        s.illeggibile = true;
        s.messaggioIlleggibile =
            messaggioIlleggibile(ini, QStringLiteral("gli indirizzi dell'aggiornamento non sono disponibili."));
        // The addresses are still empty here, so a caller must test illeggibile before using them.
        return s;
    }
    // A key that is present but blank, or holds only spaces, counts as missing and takes the
    // fallback.
    auto valoreOppure = [&valori](const QString &key, const QString &fallback) {
        const QString v = valori.value(kSezioneAggiornamento, key).trimmed();
        return v.isEmpty() ? fallback : v;
    };
    s.indirizzo = valoreOppure(QStringLiteral("Indirizzo"), QStringLiteral("http://localhost/TarnoZT.zip"));
    s.cartella = valoreOppure(QStringLiteral("Cartella"), programFolder() + QStringLiteral("/Aggiorna/"));
    // archivio() simply appends the file name, so the separator must be there: "D:/Agg" becomes
    // "D:/Agg/" and the archive "D:/Agg/TarnoZT.zip". Either kind of slash is accepted as already
    // ending the folder.
    if (!s.cartella.endsWith(u'/') && !s.cartella.endsWith(u'\\'))
        s.cartella += u'/';
    s.paginaSupporto = valoreOppure(QStringLiteral("PaginaSupporto"), QStringLiteral("http://localhost/"));
    return s;
}

DownloadFile::DownloadFile(QObject *parent)
    : QObject(parent)
{
}

// Opens the output before asking the network for anything, so a folder that cannot be written
// costs no transfer. The reply's signals then drive leggiStato and leggi inside a local event
// loop, and the outcome is decided once, after the loop ends.
RisultatoDownload DownloadFile::scarica(const QUrl &url, const QString &destinazione)
{
    RisultatoDownload r;
    // An archive named as the database would be written over it.
    if (eFileDatabase(destinazione)) {
        r.esito = EsitoDownload::File;
        r.errore = testoFileDatabase(destinazione);
        return r;
    }
    // The result is not looked at: if the folder could not be made, apri() fails next and supplies
    // the reason.
    QDir().mkpath(QFileInfo(destinazione).absolutePath());
    ScritturaFile out(destinazione);
    if (!out.apri()) {
        r.esito = EsitoDownload::File;
        r.errore = out.motivo();
        return r;
    }

    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    // The whole archive every time: an interrupted transfer is never resumed.
    request.setRawHeader("Range", "bytes=0-");
    // Counts the time without any bytes moving, not the whole duration, so a slow but steady
    // download is not cut off.
    request.setTransferTimeout(m_timeout);
    QNetworkReply *reply = nam.get(request);

    // These flags carry the state between the signal handlers and the final decision: status line
    // seen, answer not acceptable, disk write failed.
    bool statoLetto = false;
    bool rifiutato = false;
    bool scritturaFallita = false;
    // Runs before any byte is written, whichever signal comes first, and does its work once. Until
    // the headers arrive the status attribute is invalid and it returns, to be tried again at the
    // next call.
    auto leggiStato = [&] {
        if (statoLetto)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return;
        statoLetto = true;
        r.statoHttp = status.toInt();
        rifiutato = r.statoHttp != 200 && r.statoHttp != 206;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            r.attesi = length.toLongLong();
        if (r.statoHttp == 206 && !rifiutato) {
            // A part's length is the part's: the archive is whole only when
            // the part runs from byte 0 to the archive's length after "/".
            // A part from elsewhere, or of no stated length, is not the
            // archive asked for.
            static const QRegularExpression intervallo(QStringLiteral("^\\s*bytes\\s+0-\\d+/(\\d+)\\s*$"),
                                                       QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m =
                intervallo.match(QString::fromLatin1(reply->rawHeader(QByteArrayLiteral("Content-Range"))));
            // "bytes 0-999/1000" sets attesi to 1000 in place of the part's own length. "bytes
            // 0-499/1000" also expects 1000, so its 500 bytes end as Incompleto, while "bytes
            // 500-999/1000" does not match and is refused.
            if (m.hasMatch())
                r.attesi = m.captured(1).toLongLong();
            else
                rifiutato = true;
        }
    };
    auto leggi = [&] {
        leggiStato();
        if (!statoLetto || rifiutato || scritturaFallita) {
            reply->readAll(); // an error page is not the archive
            return;
        }
        // Empties the buffer in pieces of at most 1024 bytes, so the progress signal is sent for
        // each piece and a failed write stops at once.
        while (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(1024);
            if (!out.scrivi(chunk)) {
                scritturaFallita = true;
                r.errore = out.motivo();
                // Aborting makes the reply finish, which ends the event loop below. The flag is
                // set first so that no later call writes again.
                reply->abort();
                return;
            }
            r.ricevuti += chunk.size();
            // Adding half the length rounds to the nearest percent: 1024 bytes of 1750 give
            // (102400 + 875) / 1750 = 59, where plain division would give 58. The cap at 100
            // covers a server that sends more than it announced.
            emit progresso(r.attesi > 0 ? int(qMin<qint64>(100, (r.ricevuti * 100 + r.attesi / 2) / r.attesi)) : -1);
        }
    };
    // The handlers refer to this call's local variables. The reply belongs to nam, also local, so
    // the connections end with the call.
    connect(reply, &QNetworkReply::metaDataChanged, this, leggiStato);
    connect(reply, &QNetworkReply::readyRead, this, leggi);
    // A reply that had already finished would not send finished() again, and the loop would never
    // quit.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!scritturaFallita)
        leggi();
    leggiStato();

    // The order of the tests decides the outcome. A failed write comes first because abort()
    // leaves a network error of its own on the reply. A length mismatch comes before the general
    // network error, so a connection dropped halfway is reported with its byte counts. With no
    // announced length (attesi -1) that comparison is skipped. The archive is replaced only in the
    // last test, once all others have passed.
    if (scritturaFallita) {
        r.esito = EsitoDownload::File;
    } else if (statoLetto && rifiutato) {
        r.esito = EsitoDownload::RispostaHttp;
        r.errore = reply->errorString();
    } else if (statoLetto && r.attesi >= 0 && r.ricevuti != r.attesi) {
        // Also when the server closed the connection early.
        r.esito = EsitoDownload::Incompleto;
        r.errore = reply->errorString();
    } else if (reply->error() != QNetworkReply::NoError || !statoLetto) {
        r.esito = EsitoDownload::Rete;
        r.errore = reply->errorString();
    } else if (!out.concludi()) {
        r.esito = EsitoDownload::File;
        r.errore = out.motivo();
    } else {
        r.esito = EsitoDownload::Completato;
    }
    // Without concludi() the temporary file goes and the old archive stays.
    return r;
}

QString frmAbout::versionText()
{
    return QStringLiteral("29.07.2026 / B");
}

QString frmAbout::messaggioErrore(const RisultatoDownload &r, const QString &archivio)
{
    QString motivo;
    switch (r.esito) {
    case EsitoDownload::Completato:
        return {};
    case EsitoDownload::RispostaHttp:
        motivo = QStringLiteral("Il server ha rifiutato la richiesta (stato HTTP %1).").arg(r.statoHttp);
        break;
    case EsitoDownload::Incompleto:
        motivo = QStringLiteral("Trasferimento incompleto: ricevuti %1 byte su %2.").arg(r.ricevuti).arg(r.attesi);
        break;
    case EsitoDownload::Rete:
        motivo = r.errore;
        break;
    case EsitoDownload::File:
        // A disk failure returns its own text, because the advice to check the Internet connection
        // below would mislead.
        return QStringLiteral("Impossibile scrivere l'aggiornamento in %1: %2\n\nL'archivio precedente non è stato modificato.")
            .arg(QDir::toNativeSeparators(archivio), r.errore);
    }
    return kMessaggioCollegamento + QStringLiteral("\n\n") + motivo
           + QStringLiteral("\nL'archivio %1 non è stato modificato.").arg(QDir::toNativeSeparators(archivio));
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("TarnoZT"));
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("TarnoZT"), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    root->addWidget(title);
    auto *version = new QLabel(QStringLiteral("Questo TarnoZT è attualmente aggiornato alla Versione ")
                                   + versionText(),
                               this);
    version->setObjectName(QStringLiteral("lblVersione"));
    root->addWidget(version);

    // Each button made here also joins m_pulsanti, the list cmdDownload_Click() disables. A button
    // created another way would stay clickable during a transfer.
    auto add = [this](QLayout *into, const QString &name, const QString &caption, QWidget *owner) {
        auto *b = new QPushButton(caption, owner);
        b->setObjectName(name);
        b->setAutoDefault(false);
        into->addWidget(b);
        m_pulsanti.append(b);
        return b;
    };

    auto *pane = new QGroupBox(QStringLiteral("TarnoZT.ini"), this);
    auto *grid = new QGridLayout(pane);
    int row = 0;
    QString lastSection;
    for (int i = 0; i < 4; ++i) {
        QString section = QLatin1String(kPairs[i].section);
        // A heading row is added only when the section changes: [Ambiente] takes row 0, its two
        // keys rows 1 and 2, [DataBase] row 3, and so on up to NomeDitta in row 6, which leaves
        // row 7 for the buttons.
        if (section != lastSection) {
            grid->addWidget(new QLabel(u'[' + (section == u"Database" ? QStringLiteral("DataBase") : section) + u']', pane),
                            row++, 0);
            lastSection = section;
        }
        auto *lbl = new QLabel(QLatin1String(kPairs[i].key), pane);
        txtValoreTarnoZTIni[i] = new QLineEdit(pane);
        txtValoreTarnoZTIni[i]->setObjectName(QStringLiteral("txtValoreTarnoZTIni_%1").arg(i));
        txtValoreTarnoZTIni[i]->setReadOnly(true);
        grid->addWidget(lbl, row, 0);
        grid->addWidget(txtValoreTarnoZTIni[i], row++, 1);
    }
    auto *aggRow = new QHBoxLayout;
    aggRow->addStretch();
    // Both buttons do the same thing: either one refreshes all four boxes.
    for (int i = 0; i < 2; ++i)
        connect(add(aggRow, QStringLiteral("cmdAggIni_%1").arg(i), QStringLiteral("Agg.ini"), pane),
                &QPushButton::clicked, this, [this] { cmdAggIni_Click(); });
    grid->addLayout(aggRow, row, 0, 1, 2);
    root->addWidget(pane);

    lblAttendere = new QLabel(QStringLiteral("Attendere, collegamento in corso..."), this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    root->addWidget(lblAttendere);
    root->addWidget(ProgressBar1);

    auto *buttons = new QHBoxLayout;
    connect(add(buttons, QStringLiteral("cmdDownload"), QStringLiteral("Scarica ed Installa AGGIORNAMENTO"), this),
            &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(add(buttons, QStringLiteral("cmdVerAggio"), QStringLiteral("Verifica Aggiornamenti"), this),
            &QPushButton::clicked, this, [this] { cmdVerAggio_Click(); });
    QPushButton *setupLocal = add(buttons, QStringLiteral("cmdSetupLocal"),
                                  QStringLiteral("Configura questa stazione di lavoro"), this);
    connect(setupLocal, &QPushButton::clicked, this, [this] { cmdSetupLocal_Click(); });
    impostaPorta(setupLocal, QStringLiteral("frmSetupLocal"));
    // This one closes through accept(), which m_inCorso does not hold back; during a transfer it
    // is the disabled button that keeps the box open.
    QPushButton *ok = add(buttons, QStringLiteral("cmdOK"), QStringLiteral("Chiudi"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    root->addLayout(buttons);
}

void frmAbout::cmdAggIni_Click()
{
    const QString ini = pathTarnoIni();
    // The file read once: one that cannot be read (no right to it, a share
    // that does not answer) is said so, rather than shown as four keys
    // missing from it.
    bool illeggibile = false;
    const ProfileFile::Parsed valori = LeggiIniTutto(ini, &illeggibile);
    if (illeggibile)
        msgBox(messaggioIlleggibile(ini, QStringLiteral("i valori delle impostazioni non sono mostrati.")),
               Buttons::Ok, Icon::Warning, windowTitle());
    for (int i = 0; i < 4; ++i) {
        QString v = valori.value(QLatin1String(kPairs[i].section), QLatin1String(kPairs[i].key));
        // Masked before it reaches the box, because text in a read-only field can still be
        // selected and copied.
        if (i == 2)
            v = ConnectionInfo::masked(v);
        txtValoreTarnoZTIni[i]->setText(v);
    }
}

void frmAbout::DownloadProgress(int percento)
{
    if (percento < 0) {
        ProgressBar1->setRange(0, 0); // length unknown: a busy bar
        return;
    }
    // Restores the normal range, since an earlier negative value may have left the bar in its busy
    // state.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(qBound(0, percento, 100));
}

RisultatoDownload frmAbout::cmdDownload_Click()
{
    const ImpostazioniAggiornamento imp = impostazioniAggiornamento();
    if (imp.illeggibile) {
        msgBox(imp.messaggioIlleggibile, Buttons::Ok, Icon::Warning, windowTitle());
        RisultatoDownload r;
        // Nothing was transferred, but the result must not pass for a success, so ok() is false
        // and the reason travels in errore.
        r.esito = EsitoDownload::File;
        r.errore = imp.messaggioIlleggibile;
        return r;
    }
    // While the transfer runs the buttons wait and the box does not close.
    QList<QPointer<QPushButton>> attivi;
    for (QPushButton *b : std::as_const(m_pulsanti))
        if (b->isEnabled()) {
            // Only buttons enabled now are remembered, so one that was already disabled stays so
            // afterwards. QPointer turns null if a button is destroyed while events are being
            // handled.
            attivi.append(b);
            b->setEnabled(false);
        }
    // Set before the transfer starts its event loop, and cleared only after the message box and
    // the opening of the folder, so the dialog cannot be closed during those either.
    m_inCorso = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblAttendere->setText(QStringLiteral("Attendere, trasmissione richiesta in corso..."));
    lblAttendere->show();
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    lblAttendere->setText(QStringLiteral("Attendere, trasferimento in corso..."));

    DownloadFile download;
    connect(&download, &DownloadFile::progresso, this, &frmAbout::DownloadProgress);
    const RisultatoDownload r = download.scarica(QUrl(imp.indirizzo), imp.archivio());
    // Restored before the message box, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!r.ok())
        msgBox(messaggioErrore(r, imp.archivio()), Buttons::Ok, Icon::None, windowTitle());

    // The update is installed from the folder, whatever became of the transfer.
    ShellService::current().openUrl(ShellService::folderUrl(imp.cartella));

    lblAttendere->hide();
    ProgressBar1->hide();
    m_inCorso = false;
    for (const QPointer<QPushButton> &b : std::as_const(attivi))
        if (b)
            b->setEnabled(true);
    return r;
}

void frmAbout::cmdVerAggio_Click()
{
    ShellService &shell = ShellService::current();
    const ImpostazioniAggiornamento imp = impostazioniAggiornamento();
    if (imp.illeggibile)
        msgBox(imp.messaggioIlleggibile, Buttons::Ok, Icon::Warning, windowTitle());
    else
        shell.openUrl(QUrl(imp.paginaSupporto));
    shell.endProgram();
}

void frmAbout::cmdSetupLocal_Click()
{
    // Null means the form is not registered or declined to open, and there is nothing to show.
    // Otherwise the form is owned here and deleted once its modal run is over.
    if (QWidget *w = FormRegistry::instance().create(QStringLiteral("frmSetupLocal"))) {
        showModal(w);
        delete w;
    }
}

// The Esc key arrives here, not in closeEvent(), so both need the check on m_inCorso.
void frmAbout::reject()
{
    if (!m_inCorso)
        QDialog::reject();
}

void frmAbout::closeEvent(QCloseEvent *e)
{
    if (m_inCorso) {
        // Without ignore() the event would count as accepted and the window would close in the
        // middle of the transfer.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace tz
