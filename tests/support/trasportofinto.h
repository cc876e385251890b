#pragma once
// A mail transport for tests: records each delivery (envelope and message),
// fails with `fallisci` (of the class `classe`) when it is set, and holds the sending thread until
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
               mail::EventiTrasporto &ev, QString *errore) override
    {
        if (trattieni)
            via.acquire();
        this->busta = busta;
        this->dati = dati;
        ++invii;
        if (!fallisci.isEmpty()) {
            *errore = fallisci;
            ev.classeErrore(classe);
            return false;
        }
        return true;
    }
    QString fallisci;
    mail::ClasseErrore classe = mail::ClasseErrore::Permanente; // of the failure

    bool trattieni = false;
    QSemaphore via;
    QStringList busta;
    QByteArray dati;
    std::atomic_int invii = 0;
};

} // namespace tz::test
