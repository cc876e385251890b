#pragma once
// A mail transport for tests: records each delivery (envelope and message),
// fails with `fallisci` when it is set, and holds the sending thread until
// `via` is released when `trattieni` is set.
#include "platform/mail/sendmail.h"

#include <QByteArray>
#include <QSemaphore>
#include <QStringList>
#include <atomic>

namespace tz::test {

class TrasportoFinto : public mail::Trasporto {
public:
    bool invia(const mail::Server &, const QString &, const QStringList &busta, const QByteArray &dati,
               mail::EventiTrasporto &, QString *errore) override
    {
        if (trattieni)
            via.acquire();
        this->busta = busta;
        this->dati = dati;
        ++invii;
        if (!fallisci.isEmpty()) {
            *errore = fallisci;
            return false;
        }
        return true;
    }
    QString fallisci;
    bool trattieni = false;
    QSemaphore via;
    QStringList busta;
    QByteArray dati;
    std::atomic_int invii = 0;
};

} // namespace tz::test
