#pragma once

// Set-up shared by the station tests: waiting on the event loop, a relay
// board on loopback, the station form opened as the program opens it, and
// demo rows of work orders, customers and norms.

#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/difetti/codicedifetto.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace tz::test {

// Runs the event loop until the condition holds or the time is up. Every
// wait is for something that must happen, so the bound only says when to
// give up: generous, for a loaded two-core machine or a sanitizer build,
// and no slower when all is well.
inline bool stazioneAttendi(const std::function<bool()> &condizione, int timeoutMs = 30000)
{
    QDeadlineTimer scadenza(timeoutMs);
    while (!condizione()) {
        if (scadenza.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A loopback port with nothing listening on it.
inline quint16 stazionePortaChiusa()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// A relay board on loopback: records each request line and answers with the
// given status line and body (after `ritardoMs`), closes without a word when
// the status is empty, or stays silent when `muta`.
class SchedaReleFinta : public QObject {
public:
    explicit SchedaReleFinta(QByteArray stato = "200 OK", QByteArray corpo = "OK")
        : m_stato(std::move(stato))
        , m_corpo(std::move(corpo))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_buffer[s] += s->readAll();
                    if (!m_buffer[s].contains("\r\n\r\n"))
                        return;
                    richieste.append(QString::fromLatin1(m_buffer[s].left(m_buffer[s].indexOf("\r\n"))));
                    if (muta)
                        return;
                    QTimer::singleShot(ritardoMs, s, [this, s] {
                        if (!m_stato.isEmpty()) {
                            s->write("HTTP/1.1 " + m_stato + "\r\nContent-Length: "
                                     + QByteArray::number(m_corpo.size()) + "\r\nConnection: close\r\n\r\n" + m_corpo);
                            ++risposte;
                        }
                        s->disconnectFromHost();
                    });
                });
            }
        });
    }
    QString indirizzo() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QStringList richieste;
    int risposte = 0;     // answers written
    int ritardoMs = 0;    // a slow board answers this late
    bool muta = false;    // a hung board: reads the request, never answers nor closes

private:
    QTcpServer m_server;
    QByteArray m_stato;
    QByteArray m_corpo;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// What a test wires into the station form it opens, before the load (the
// hooks of the form's `collegamenti`, the real wiring functions).
using CollegaFrmTarno = std::function<void(FrmTarno &)>;

// The station form registered with no hooks and without the management form
// it would open next.
inline void preparaFrmTarno()
{
    registerFrmTarno({});
    FormRegistry::instance().unregister(QStringLiteral("frmGestTarno"));
}

// Logs the operator in through the scripted dialogs and opens the form
// through the registry, as the switch opens it, wired by `collega` before
// its load. The registry keeps no hooks of this form for the next.
inline FrmTarno *apriFrmTarno(ScriptedDialogs &dialoghi, std::unique_ptr<FrmTarno> &form,
                              const std::optional<QString> &operatore = QStringLiteral("MARIO"),
                              const CollegaFrmTarno &collega = {})
{
    dialoghi.accedi(operatore);
    registerFrmTarno(collega);
    form.reset(qobject_cast<FrmTarno *>(FormRegistry::instance().create(QStringLiteral("frmTarno"))));
    registerFrmTarno({});
    return form.get();
}

// The form made ready to end a new piece: F1 usable, the entry field open.
inline void pezzaDaFinire(FrmTarno *f)
{
    f->stato.FrmNascosto = StatoPezza::Nuovo;
    f->mostraPannelloPezza(true);
    vista(f).cmdTaglia->setVisible(true);
    vista(f).cmdTaglia->setEnabled(true);
    f->impostaTaglia(QStringLiteral("Fine Pezza (F1)"));
    vista(f).txtdif->setEnabled(true);
}

// The station form in a scratch program folder, with scripted dialogs and
// prompts; `collega` wires each form the test opens.
class StazioneFormTest : public testing::Test {
protected:
    void SetUp() override { preparaFrmTarno(); }
    void TearDown() override
    {
        form.reset();
        FormRegistry::instance().unregister(QStringLiteral("frmGestTarno"));
    }
    FrmTarno *apriForm(const std::optional<QString> &operatore = QStringLiteral("MARIO"))
    {
        return apriFrmTarno(dialoghi, form, operatore, collega);
    }

    ScratchFolder dir;
    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    CollegaFrmTarno collega;
    std::unique_ptr<FrmTarno> form;
};

// A database for the station with helpers writing demo rows.
class StazioneDbTest : public DbTest {
protected:
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A work order with the language and flags the station reads, 100 m loaded.
    void scheda(const QString &numero, const QString &stato, const QString &cliente, const QString &norma,
                const RecordValues &altri = {})
    {
        RecordValues v = {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), numero},
                          {QStringLiteral("KQ01_STATO"), stato},
                          {QStringLiteral("KQ01_CLIENTE"), cliente},
                          {QStringLiteral("KQ01_NORMA"), norma},
                          {QStringLiteral("KQ01_LINGUA"), QStringLiteral("2")},
                          {QStringLiteral("KQ01_FLAG2"), QStringLiteral("Y")},
                          {QStringLiteral("KQ01_MT_CARICO"), Amount(100)}};
        v += altri;
        scrivi(QStringLiteral("KQ01_SCHEDE"), v);
    }
    // A customer's parameters row.
    void cliente(int codice, const RecordValues &altri = {})
    {
        RecordValues v = {{QStringLiteral("KQ12_CodCli_KQ01"), Amount(codice)}};
        v += altri;
        scrivi(QStringLiteral("KQ12_CLINORM"), v);
    }
    // The defect table holding the code of each row head in `teste` as the
    // station takes a typed code ("AP": code 00A, size P), in `gruppo`: rows
    // a test puts in a list are rows the operator could have typed.
    void codiciDifetto(const QStringList &teste, const QString &gruppo = {})
    {
        for (const QString &t : teste)
            if (const std::optional<VoceCodiceDifetto> v = dividiVoceDifetto(t)) {
                Query q(conn());
                if (q.exec(QStringLiteral("SELECT 1 FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 = ?"),
                           {gruppo + v->codice})
                    && q.next())
                    continue;
                scrivi(QStringLiteral("KQ08_TABDIFETTI"), {{QStringLiteral("KQ08_COD_DIF_KQ03"), gruppo + v->codice}});
            }
    }
    // A norm row.
    void norma(const QString &codice, const RecordValues &altri = {})
    {
        RecordValues v = {{QStringLiteral("KQ11_Codice_KQ12"), codice}};
        v += altri;
        scrivi(QStringLiteral("KQ11_NORME"), v);
    }
};

// The station form on a test database, with scripted dialogs and prompts;
// `collega` wires each form the test opens. Whatever a test did, no prompt
// may have come while a transaction was open.
class StazioneFormDbTest : public StazioneDbTest {
protected:
    void TearDown() override
    {
        form.reset();
        FormRegistry::instance().unregister(QStringLiteral("frmGestTarno"));
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    FrmTarno *apriForm() { return apriFrmTarno(dialoghi, form, QStringLiteral("MARIO"), collega); }

    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    std::unique_ptr<FrmTarno> form;
    CollegaFrmTarno collega;
};

} // namespace tz::test
