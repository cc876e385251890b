#include "salvapezza.h"

#include "platform/cp1252.h"
#include "platform/programfolder.h"
#include "platform/regional.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QSaveFile>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QByteArray salvaImpronta(const QByteArray &contenuto)
{
    return QCryptographicHash::hash(contenuto, QCryptographicHash::Sha1).toHex();
}

bool salvaScriviAtomico(const QString &percorso, const QByteArray &dati, QString *errore,
                   const std::function<bool()> &primaDellaSostituzione = {})
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        *errore = f.errorString();
        return false;
    }
    if (f.write(dati) != dati.size()) {
        *errore = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (primaDellaSostituzione && !primaDellaSostituzione()) {
        *errore = QStringLiteral("scrittura interrotta");
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        *errore = f.errorString();
        return false;
    }
    return true;
}

// The one background writer of the recovery files: a thread that writes the
// latest content handed to it.
class ScrittoreSalvaPezza {
public:
    static ScrittoreSalvaPezza &istanza()
    {
        static ScrittoreSalvaPezza s;
        return s;
    }
    ~ScrittoreSalvaPezza()
    {
        {
            std::lock_guard l(m_m);
            m_fine = true;
        }
        m_cv.notify_all();
        if (m_t.joinable())
            m_t.join();
    }
    void consegna(const QString &percorso, QByteArray dati, QPointer<QObject> contesto,
                  std::function<void(const QString &)> fallita)
    {
        std::lock_guard l(m_m);
        if (!m_t.joinable())
            m_t = std::thread([this] { ciclo(); });
        m_attesa = Lavoro{percorso, std::move(dati), std::move(contesto), std::move(fallita)};
        m_cv.notify_all();
    }
    void attendi()
    {
        std::unique_lock l(m_m);
        m_cv.wait(l, [this] { return !m_attesa && !m_occupato; });
    }

private:
    struct Lavoro {
        QString percorso;
        QByteArray dati;
        QPointer<QObject> contesto; // read on the window's thread only
        std::function<void(const QString &)> fallita;
    };
    void ciclo()
    {
        std::unique_lock l(m_m);
        for (;;) {
            m_cv.wait(l, [this] { return m_fine || m_attesa; });
            if (!m_attesa)
                return;
            Lavoro w = std::move(*m_attesa);
            m_attesa.reset();
            m_occupato = true;
            l.unlock();
            QString errore;
            const bool ok = salvaScriviAtomico(w.percorso, w.dati, &errore);
            if (!ok && w.fallita && QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [c = std::move(w.contesto), f = std::move(w.fallita), errore] {
                        if (c)
                            f(errore);
                    },
                    Qt::QueuedConnection);
            l.lock();
            m_occupato = false;
            m_cv.notify_all();
        }
    }
    std::mutex m_m;
    std::condition_variable m_cv;
    std::optional<Lavoro> m_attesa;
    bool m_occupato = false;
    bool m_fine = false;
    std::thread m_t;
};

} // namespace

void SalvaPezza::attendiScritture()
{
    ScrittoreSalvaPezza::istanza().attendi();
}

SalvaPezza::Esito SalvaPezza::scriviInSottofondo(const DatiSalvaPezza &dati, QObject *contesto,
                                                 std::function<void(const QString &)> fallita)
{
    m_errore.clear();
    const Amount contatore = regional::readTypedAmount(dati.contatore).value_or(Amount());
    if (contatore <= Amount() && dati.righe.isEmpty())
        return Esito::NienteDaScrivere;
    ScrittoreSalvaPezza::istanza().consegna(percorso(), contenuto(dati), QPointer<QObject>(contesto),
                                            contesto ? std::move(fallita) : std::function<void(const QString &)>());
    return Esito::Scritto;
}

SalvaPezza::SalvaPezza(QString cartella) : m_cartella(std::move(cartella)) {}

QString SalvaPezza::percorso() const
{
    return QDir(m_cartella.isEmpty() ? programFolder() : m_cartella).filePath(nomeFile());
}

QString SalvaPezza::percorsoStato() const
{
    return QDir(m_cartella.isEmpty() ? programFolder() : m_cartella).filePath(nomeStato());
}

QByteArray SalvaPezza::contenuto(const DatiSalvaPezza &dati)
{
    QByteArray out;
    auto riga = [&out](const QString &valore) {
        out += '"';
        out += cp1252::encode(valore);
        out += "\"\r\n";
    };
    riga(dati.contatore);
    riga(dati.pezza);
    riga(dati.metri);
    for (const QString &r : dati.righe)
        riga(r);
    return out;
}

SalvaPezza::Esito SalvaPezza::scrivi(const DatiSalvaPezza &dati)
{
    m_errore.clear();
    const Amount contatore = regional::readTypedAmount(dati.contatore).value_or(Amount());
    if (contatore <= Amount() && dati.righe.isEmpty())
        return Esito::NienteDaScrivere;
    attendiScritture();
    if (!salvaScriviAtomico(percorso(), contenuto(dati), &m_errore, primaDellaSostituzione))
        return Esito::Errore;
    return Esito::Scritto;
}

std::optional<QByteArray> SalvaPezza::leggiByte(const QString &p) const
{
    attendiScritture();
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

std::optional<DatiSalvaPezza> SalvaPezza::leggi() const
{
    const std::optional<QByteArray> byte = leggiByte(percorso());
    if (!byte)
        return std::nullopt;
    QStringList valori;
    const QString testo = cp1252::decode(*byte);
    QStringList righe = testo.split(u'\n');
    // The last line ends with its CR LF: nothing follows it.
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    for (QString r : righe) {
        if (r.endsWith(u'\r'))
            r.chop(1);
        const qsizetype primo = r.indexOf(u'"');
        const qsizetype ultimo = r.lastIndexOf(u'"');
        if (primo < 0 || ultimo <= primo)
            return std::nullopt;
        valori << r.mid(primo + 1, ultimo - primo - 1);
    }
    if (valori.size() < 3)
        return std::nullopt;
    DatiSalvaPezza d;
    d.contatore = valori.at(0);
    d.pezza = valori.at(1);
    d.metri = valori.at(2);
    d.righe = valori.mid(3);
    return d;
}

bool SalvaPezza::recuperabile() const
{
    const std::optional<QByteArray> byte = leggiByte(percorso());
    if (!byte || !leggi())
        return false;
    const std::optional<QByteArray> stato = leggiByte(percorsoStato());
    if (!stato)
        return true;
    // "<word> <fingerprint>": a mark on another content is stale.
    const QList<QByteArray> parti = stato->trimmed().split(' ');
    return parti.size() != 2 || parti.at(1) != salvaImpronta(*byte);
}

bool SalvaPezza::segna(const QString &parola)
{
    m_errore.clear();
    const std::optional<QByteArray> byte = leggiByte(percorso());
    if (!byte) {
        m_errore = u"%1 non trovato"_s.arg(nomeFile());
        return false;
    }
    return salvaScriviAtomico(percorsoStato(), parola.toLatin1() + ' ' + salvaImpronta(*byte) + "\r\n", &m_errore);
}

bool SalvaPezza::segnaSalvata()
{
    return segna(u"salvata"_s);
}

bool SalvaPezza::segnaRecuperata()
{
    return segna(u"recuperata"_s);
}

bool segnaPezzaSalvata(const QString &cartella)
{
    SalvaPezza s(cartella);
    return s.segnaSalvata();
}

} // namespace tz
