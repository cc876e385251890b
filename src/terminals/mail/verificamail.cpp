/*
 * Finds work orders whose inspected metres fall short of the loaded ones and mails them one per
 * tick, then runs a step of the order repairs. tick() calls mailing(), which first respects the
 * pauses left by earlier failures, then lets cerca() pick an order, fills the client's fields and
 * hands them to SegnalazioneMail with the mark built by segno(). The outcome returns through
 * conclusa and sets the next pause. Errors of both halves pass through errore(), which reports a
 * lasting one once.
 */
#include "terminals/mail/verificamail.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "quality/clinorm.h"

#include <utility>

namespace tz::terminals::posta {

using namespace Qt::StringLiterals;

namespace {

const QString SezionePelv = u"PELV"_s;

// A file that cannot be read is no customer, no limit and no recipient: a
// tick under it mails and marks nothing, and says so.
QString vmIniNonLetto()
{
    return u"Impossibile leggere zerirad.ini ([PELV] Cliente, Limite, Destina): nessuna mail di verifica inviata"_s;
}

// A date column may hold this value instead of null for "no date", so the queries below accept
// both.
QDateTime vmDataZero()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

} // namespace

VerificaMail::VerificaMail(mail::ClienteMail &cliente, QString connessione, QObject *parent)
    : QObject(parent), m_cliente(cliente), m_conn(std::move(connessione)), m_segnalazione(cliente),
      m_riparazioni(connectionOrMain(m_conn), controlli::RiparazioniDisposizioni::Timbro::Data)
{
    connect(&m_segnalazione, &SegnalazioneMail::rapporto, this, &VerificaMail::rapporto);
    // These two outcomes put the order back within reach of the query. Without a pause the next
    // tick would find it and send again at once; the other outcomes keep the mark and need none.
    connect(&m_segnalazione, &SegnalazioneMail::conclusa, this, [this](EsitoSegnalazione e, bool) {
        if (e == EsitoSegnalazione::Rinviata)
            m_dalRinvio.start();
        if (e == EsitoSegnalazione::DaImpostare) {
            // The settings in force at the fault are both the faulty ones and the last seen, so
            // mailing() notices any later change against them.
            m_impostazioniGuaste = m_impostazioniViste = m_cliente.improntaImpostazioni();
            m_dallaModifica.invalidate();
            m_dalGuasto.start();
        }
    });
}

// 2 January 1900: neither null nor the zero date, so a marked order leaves the query, and distinct
// enough for the mark to be removed without touching another date.
QDateTime VerificaMail::marcaFine()
{
    return vmDataZero().addDays(1);
}

// True with an empty result means nothing to mail; false means the settings or the database could
// not be read. Only the first row is taken, one order per call.
bool VerificaMail::cerca(std::optional<DispoCorta> *trovata, QString *errore) const
{
    trovata->reset();
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        *errore = vmIniNonLetto();
        return false;
    }
    const std::optional<Amount> limite = regional::parseAmount(ini.value(SezionePelv, u"Limite"_s));
    const QString cliente = ini.value(SezionePelv, u"Cliente"_s);
    // A limit of 10 gives (100 - 10) / 100 = 0.9: of 1000 m loaded, 850 inspected is reported and
    // 900 is not. Without a readable limit the factor is 1, and any shortfall counts.
    const std::optional<Amount> fattore =
        Amount::fromDouble((100.0 - (limite ? limite->toDouble() : 0.0)) / 100.0);
    const QString conn = connectionOrMain(m_conn);
    // The work order's customer is a typed text: " 101", "101 " and "0101"
    // are customer 101.
    const CondizioneClienteDispo perCliente = condizioneClienteDispo(Database::dialect(conn), cliente);
    Query q(conn);
    if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_DISPOCLI, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_VARIANTE, "
                "KQ01_MT_CARICO, SUM(KQ02_MT_LORDI) AS visitati "
                // Every piece of the order, stored under its code or with the
                // one blank after it an importer leaves: a sum of some of them
                // would report metres missing that are there. A code kept
                // under both spellings is two orders, each with its own.
                "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" WHERE KQ01_STATO <> 'A' AND "_s + perCliente.sql
                    + u" AND (KQ01_FINE IS NULL OR KQ01_FINE = ?) "
                      "GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_DISPOCLI, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_VARIANTE, "
                      "KQ01_CLIENTE, KQ01_MT_CARICO, KQ01_STATO "
                      "HAVING KQ01_MT_CARICO * ? > SUM(KQ02_MT_LORDI)"_s,
                {perCliente.valore, DbValue(vmDataZero()), DbValue(fattore.value_or(Amount()))})) {
        *errore = u"Errore nella lettura delle disposizioni da verificare (%1)"_s.arg(q.lastError());
        return false;
    }
    if (!q.next())
        return true;
    DispoCorta d;
    d.numero = NullInTesto(q.value(0));
    // The number above is for messages and reports. This key goes into the WHERE of the mark,
    // which has to match the code as the table holds it.
    d.chiave = testoComeSalvato(q.value(0));
    d.dispoCli = NullInTesto(q.value(1));
    d.articolo = NullInTesto(q.value(2));
    d.disegno = NullInTesto(q.value(3));
    d.variante = NullInTesto(q.value(4));
    d.caricati = NullInValuta(q.value(5));
    d.visitati = NullInValuta(q.value(6));
    *trovata = d;
    return true;
}

QString VerificaMail::messaggio(const DispoCorta &d)
{
    return QStringList{u"Disposizione WJ: "_s + d.numero,
                       u"Dispo cliente: "_s + d.dispoCli,
                       u"Articolo: "_s + d.articolo,
                       u"Disegno: "_s + d.disegno,
                       u"Variante: "_s + d.variante,
                       u"MT caricati: "_s + regional::numberText(d.caricati),
                       u"MT visitati: "_s + regional::numberText(d.visitati)}
        .join(u'\r');
}

// Both functions capture copies, because they are kept until the send ends, long after mailing()
// has returned.
SegnalazioneMail::Segno VerificaMail::segno(const QString &numero) const
{
    const QString conn = connectionOrMain(m_conn);
    SegnalazioneMail::Segno s;
    s.metti = [conn, numero](QString *errore) -> std::optional<bool> {
        Query q(conn);
        // Test and write are one statement, so when two workstations find the same order only one
        // changes the row. The other gets no affected row, hence false, and sends nothing.
        if (!q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_FINE = ? WHERE KQ01_COD_NUMERO_KQ02 = ? "
                    "AND (KQ01_FINE IS NULL OR KQ01_FINE = ?)"_s,
                    {DbValue(marcaFine()), DbValue(numero), DbValue(vmDataZero())})) {
            *errore = q.lastError();
            return std::nullopt;
        }
        return q.rowsAffected() > 0;
    };
    // Null, as an order never mailed holds it.
    s.togli = [conn, numero](QString *errore) {
        Query q(conn);
        // Removes only this mark: a different date written in the meantime stays. Finding no row
        // to change is still success.
        if (!q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_FINE = NULL WHERE KQ01_COD_NUMERO_KQ02 = ? AND KQ01_FINE = ?"_s,
                    {DbValue(numero), DbValue(marcaFine())})) {
            *errore = q.lastError();
            return false;
        }
        return true;
    };
    return s;
}

// Returns false only for an error; waiting, finding nothing and losing the order to another
// workstation are all true.
bool VerificaMail::mailing()
{
    if (m_segnalazione.inCorso() || m_cliente.bloccoDuranteInvio())
        return true;
    if (m_dalRinvio.isValid()) {
        if (m_dalRinvio.elapsed() < pausaRinvio)
            return true;
        m_dalRinvio.invalidate();
    }
    // After a settings fault, a retry needs settings that differ from the faulty ones and have
    // stood still for pausaModifica, or else the full pausaImpostazioni. Every change restarts the
    // shorter clock, so settings saved in several steps are not tried half-way, and going back to
    // the faulty values does not count as a correction.
    if (m_dalGuasto.isValid()) {
        const QByteArray impostazioni = m_cliente.improntaImpostazioni();
        if (impostazioni != m_impostazioniViste) {
            m_impostazioniViste = impostazioni;
            m_dallaModifica.start();
        }
        const bool corrette = impostazioni != m_impostazioniGuaste && m_dallaModifica.isValid()
                              && m_dallaModifica.elapsed() >= pausaModifica;
        if (!corrette && m_dalGuasto.elapsed() < pausaImpostazioni)
            return true;
        m_dalGuasto.invalidate();
    }
    std::optional<DispoCorta> d;
    QString errore;
    if (!cerca(&d, &errore)) {
        this->errore(errore);
        return false;
    }
    if (!d)
        return true;
    // The file is read again after the search and may have become unreadable since; stopping here
    // leaves the order unmarked.
    bool illeggibile = false;
    const QString destina = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(SezionePelv, u"Destina"_s);
    if (illeggibile) {
        this->errore(vmIniNonLetto());
        return false;
    }
    // invia() sends whatever these fields hold, so they must be complete before the call.
    mail::CampiMail &c = m_cliente.campi;
    c.txtTo = destina;
    c.txtToName = c.txtTo;
    c.txtSubject = u"TEST INVIO AUTOMATICO PELVANTO"_s;
    c.txtMsg = messaggio(*d);
    const QString numero = d->numero;
    const QString chiave = d->chiave;
    switch (m_segnalazione.invia(numero, segno(chiave))) {
    case SegnalazioneMail::Avvio::Avviata:
        emit rigaMail(numero + u" - "_s + regional::numberText(d->caricati) + regional::numberText(d->visitati));
        return true;
    case SegnalazioneMail::Avvio::Errore: return false;
    case SegnalazioneMail::Avvio::Occupata:
    case SegnalazioneMail::Avvio::Presa: return true;
    }
    return true;
}

// Reports a text only if the previous tick did not have it, but records it every time. An error in
// ticks 1 to 3 is shown once; if it is absent in tick 4 and back in tick 5, it is shown again.
void VerificaMail::errore(const QString &testo)
{
    if (!m_erroriPrima.contains(testo))
        emit rapporto(testo);
    m_errori << testo;
}

void VerificaMail::tick(const QDateTime &ora)
{
    m_errori.clear();
    // The result is not needed: errors are already recorded, and the repairs run even while
    // mailing waits or fails.
    mailing();
    const controlli::EsitoRiparazioni r = m_riparazioni.passo(ora);
    for (const QString &riga : r.righe)
        emit rigaDispo(riga);
    if (!r.ok)
        errore(r.errore);
    // Must come last, once both halves have added their errors, as this is what the next tick
    // compares with.
    m_erroriPrima = m_errori;
}

} // namespace tz::terminals::posta
