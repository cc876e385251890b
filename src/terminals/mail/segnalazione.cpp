#include "terminals/mail/segnalazione.h"

namespace tz::terminals::posta {

using namespace Qt::StringLiterals;

SegnalazioneMail::SegnalazioneMail(mail::ClienteMail &cliente, QObject *parent) : QObject(parent), m_cliente(cliente)
{
    azioneInvio = [this] { m_cliente.cmdSend(); };
    connect(&m_cliente, &mail::ClienteMail::spedizioneTerminata, this, &SegnalazioneMail::terminata);
}

QString SegnalazioneMail::testoRinvio(const QString &numero, const QString &motivo)
{
    return u"Disposizione %1 non segnata: spedizione non riuscita (%2). Nuovo tentativo al prossimo controllo"_s.arg(
        numero, motivo);
}

QString SegnalazioneMail::testoRifiuto(const QString &numero, const QString &motivo)
{
    return u"Disposizione %1 segnata senza invio: messaggio rifiutato (%2)"_s.arg(numero, motivo);
}

QString SegnalazioneMail::testoImpostazioni(const QString &numero, const QString &motivo)
{
    return u"Disposizione %1 non segnata: impostazioni di posta da correggere (%2). Nuovo tentativo dopo la "
           u"correzione delle impostazioni"_s.arg(numero, motivo);
}

QString SegnalazioneMail::testoMarcaFallita(const QString &numero, const QString &errore)
{
    return u"Disposizione %1: impossibile memorizzare la segnalazione (%2)"_s.arg(numero, errore);
}

bool SegnalazioneMail::invia(const QString &numero, Marca marca)
{
    if (m_inCorso || m_cliente.bloccoDuranteInvio())
        return false;
    m_numero = numero;
    m_marca = std::move(marca);
    m_inCorso = true;
    azioneInvio();
    if (m_inCorso && !m_cliente.bloccoDuranteInvio()) {
        // The action started nothing: nothing left, nothing to mark.
        m_inCorso = false;
        emit rapporto(testoRinvio(m_numero, u"spedizione non avviata"_s));
        emit conclusa(EsitoSegnalazione::Rinviata, false);
    }
    return true;
}

bool SegnalazioneMail::marca()
{
    QString errore;
    if (m_marca && m_marca(&errore))
        return true;
    emit rapporto(testoMarcaFallita(m_numero, errore));
    return false;
}

void SegnalazioneMail::terminata(bool riuscita)
{
    // A send the user started by hand is none of this.
    if (!m_inCorso)
        return;
    m_inCorso = false;
    const mail::SendMail &c = m_cliente.componente();
    if (riuscita) {
        const bool ok = marca();
        emit conclusa(EsitoSegnalazione::Accettata, ok);
        return;
    }
    switch (c.classeErrore()) {
    case mail::ClasseErrore::Transitorio:
        emit rapporto(testoRinvio(m_numero, c.motivoErrore()));
        emit conclusa(EsitoSegnalazione::Rinviata, false);
        return;
    case mail::ClasseErrore::Impostazione:
        emit rapporto(testoImpostazioni(m_numero, c.motivoErrore()));
        emit conclusa(EsitoSegnalazione::DaImpostare, false);
        return;
    case mail::ClasseErrore::Permanente:
        break;
    }
    emit rapporto(testoRifiuto(m_numero, c.motivoErrore()));
    const bool ok = marca();
    emit conclusa(EsitoSegnalazione::Rifiutata, ok);
}

} // namespace tz::terminals::posta
