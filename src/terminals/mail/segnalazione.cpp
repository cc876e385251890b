/*
 * Carries one warning at a time from mark to outcome. invia() writes the mark, remembers it with
 * the order's number and starts azioneInvio; the client's end-of-send signal then reaches
 * terminata(), which keeps the mark or has togli() remove it according to the kind of error.
 * Report lines are emitted before conclusa, the last signal of a warning.
 */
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

QString SegnalazioneMail::testoMarcaRimasta(const QString &numero, const QString &errore)
{
    return u"Disposizione %1: resta segnata senza invio, impossibile togliere la segnalazione (%2)"_s.arg(numero,
                                                                                                          errore);
}

SegnalazioneMail::Avvio SegnalazioneMail::invia(const QString &numero, Segno segno)
{
    // Busy with a warning of its own or with any other send of the same client: the fields are in
    // use either way.
    if (m_inCorso || m_cliente.bloccoDuranteInvio())
        return Avvio::Occupata;
    QString errore;
    // Without a metti function the order counts as marked by the caller, and the send goes ahead.
    const std::optional<bool> messo = segno.metti ? segno.metti(&errore) : std::optional<bool>(true);
    if (!messo) {
        emit rapporto(testoMarcaFallita(numero, errore));
        return Avvio::Errore;
    }
    if (!*messo)
        return Avvio::Presa;
    // All three are set before the action runs, because the send may end inside it and terminata()
    // needs them.
    m_numero = numero;
    m_segno = std::move(segno);
    m_inCorso = true;
    azioneInvio();
    // A flag still set means terminata() has not run. A send that already ended has cleared it, so
    // conclusa is not emitted twice.
    if (m_inCorso && !m_cliente.bloccoDuranteInvio()) {
        // The action started nothing: nothing left, the mark taken back.
        m_inCorso = false;
        emit rapporto(testoRinvio(m_numero, u"spedizione non avviata"_s));
        emit conclusa(EsitoSegnalazione::Rinviata, !togli());
    }
    return Avvio::Avviata;
}

// With no togli function there is nothing to remove, which counts as success.
bool SegnalazioneMail::togli()
{
    QString errore;
    if (!m_segno.togli || m_segno.togli(&errore))
        return true;
    emit rapporto(testoMarcaRimasta(m_numero, errore));
    return false;
}

void SegnalazioneMail::terminata(bool riuscita)
{
    // A send the user started by hand is none of this.
    if (!m_inCorso)
        return;
    // Cleared before any signal, since listeners of conclusa ask inCorso() to decide whether to
    // restart their timer.
    m_inCorso = false;
    const mail::SendMail &c = m_cliente.componente();
    if (riuscita) {
        emit conclusa(EsitoSegnalazione::Accettata, true);
        return;
    }
    switch (c.classeErrore()) {
    case mail::ClasseErrore::Transitorio:
        emit rapporto(testoRinvio(m_numero, c.motivoErrore()));
        emit conclusa(EsitoSegnalazione::Rinviata, !togli());
        return;
    case mail::ClasseErrore::Impostazione:
        emit rapporto(testoImpostazioni(m_numero, c.motivoErrore()));
        emit conclusa(EsitoSegnalazione::DaImpostare, !togli());
        return;
    case mail::ClasseErrore::Permanente:
        break;
    }
    emit rapporto(testoRifiuto(m_numero, c.motivoErrore()));
    emit conclusa(EsitoSegnalazione::Rifiutata, true);
}

} // namespace tz::terminals::posta
