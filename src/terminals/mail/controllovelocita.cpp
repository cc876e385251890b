#include "terminals/mail/controllovelocita.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "quality/clinorm.h"

#include <cmath>
#include <utility>

namespace tz::terminals::posta {

using namespace Qt::StringLiterals;

namespace {

const QString SezioneControllo = u"Controllo"_s;

// Speed = METRI / (TEMPO * 1.25 / 60) < 1 / price, with price and TEMPO
// positive, is written as TEMPO * 1.25 / 60 > METRI * price: no division
// that a zero could break, whichever order the database evaluates it in.
// The sums take every piece of the order, stored under its code or with
// the one blank after it an importer leaves: a part of them would measure
// a speed the order never had. A code kept under both spellings is two
// orders, each measured by its own pieces alone.
const QString SelezioneVelocita = u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_PREZZO, SUM(KQ02_MT_LORDI), "
                                  "SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s
                                  + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                                  + u" "_s;
const QString RaggruppaVelocita = u" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_PREZZO "_s;

// A mark that is a blank, as a fixed-width column of the earlier server
// holds an empty one, is no mark; the column stays bare.
const QString QueryDurante = SelezioneVelocita
                             + u"WHERE KQ01_STATO = 'A' AND (KQ01_C1 IS NULL OR KQ01_C1 IN ('', ' '))"_s
                             + RaggruppaVelocita
                             + u"HAVING SUM(KQ02_TEMPO_LAV) > 3600 AND COALESCE(KQ01_PREZZO, 1) > 0 "
                               "AND SUM(KQ02_TEMPO_LAV) * 1.25 / 60 > SUM(KQ02_MT_LORDI) * COALESCE(KQ01_PREZZO, 1)"_s;

const QString QueryDopo = SelezioneVelocita
                          + u"WHERE COALESCE(KQ01_PREZZO, 0) > 0 AND KQ01_STATO IS NOT NULL AND KQ01_STATO <> 'A' "
                            "AND (KQ01_C2 IS NULL OR KQ01_C2 IN ('', ' '))"_s
                          + RaggruppaVelocita
                          + u"HAVING SUM(KQ02_TEMPO_LAV) > 60 "
                            "AND SUM(KQ02_TEMPO_LAV) * 1.25 / 60 > SUM(KQ02_MT_LORDI) * KQ01_PREZZO"_s;

} // namespace

IntervalloControllo leggiIntervallo(const QString &valore)
{
    const double secondi = regional::leadingNumber(valore);
    if (!(secondi >= 0 && secondi <= 65))
        return {std::nullopt,
                u"Intervallo di controllo non valido: %1 secondi (zerirad.ini [Controllo] Intervallo = \"%2\"). "
                "Ammessi da 0 a 65 secondi: controllo automatico sospeso."_s.arg(regional::numberText(secondi), valore)};
    // std::nearbyint rounds a half to the even neighbour.
    return {int(std::nearbyint(secondi * 1000)), QString()};
}

ControlloVelocita::ControlloVelocita(mail::ClienteMail &cliente, QString connessione, QObject *parent)
    : QObject(parent), m_cliente(cliente), m_conn(std::move(connessione)), m_segnalazione(cliente)
{
    // The monitor's sends leave the blind copies of the other mailing forms alone.
    m_cliente.scriviCcn = false;
    connect(&m_segnalazione, &SegnalazioneMail::rapporto, this, &ControlloVelocita::rapporto);
}

IntervalloControllo ControlloVelocita::attiva()
{
    // A file that cannot be read is no empty interval, which would stop the
    // automatic check unsaid: it is refused as a bad value is, and the
    // firm's name read before stays.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return {std::nullopt, u"Impossibile leggere zerirad.ini ([Controllo] Ditta, Intervallo): controllo automatico "
                              "sospeso."_s};
    m_ditta = ini.value(SezioneControllo, u"Ditta"_s);
    return leggiIntervallo(ini.value(SezioneControllo, u"Intervallo"_s));
}

bool ControlloVelocita::cerca(std::optional<DispoLenta> *trovata, QString *errore) const
{
    trovata->reset();
    for (const TipoVelocita tipo : {TipoVelocita::Durante, TipoVelocita::Dopo}) {
        Query q(connectionOrMain(m_conn));
        if (!q.exec(tipo == TipoVelocita::Durante ? QueryDurante : QueryDopo)) {
            *errore = u"Errore nella lettura delle disposizioni da controllare (%1)"_s.arg(q.lastError());
            return false;
        }
        if (!q.next())
            continue;
        DispoLenta d;
        d.tipo = tipo;
        d.numero = NullInTesto(q.value(0));
        d.chiave = testoComeSalvato(q.value(0));
        d.cliente = NullInTesto(q.value(1));
        if (!q.value(2).isNull())
            d.prezzo = NullInValuta(q.value(2));
        d.metri = NullInValuta(q.value(3));
        d.tempo = NullInValuta(q.value(4));
        *trovata = d;
        return true;
    }
    return true;
}

QString ControlloVelocita::oggetto(const QString &ditta, const QString &numero)
{
    return (ditta + u" Segnalazione anomalia dispo "_s + numero).trimmed();
}

QString ControlloVelocita::messaggio(const DispoLenta &d)
{
    const QString inizio = u"La disposizione numero "_s + d.numero + u" del ciente "_s + d.cliente;
    if (d.tipo == TipoVelocita::Dopo)
        return inizio + u" alla fine della lavorazione ha evidenziato una velocità di lavorazione inferiore a quanto previsto"_s;
    const double tempo = d.tempo.toDouble();
    const QString minuti = QString::number(std::nearbyint(tempo / 60), 'f', 0);
    const QString velocita = regional::formatFixed(d.metri.toDouble() / (1.25 * tempo / 60), 2, true);
    const QString prezzo = d.prezzo ? regional::formatFixed(*d.prezzo, 2, true, Rounding::HalfAwayFromZero) : QString();
    return inizio + u" dopo "_s + minuti + u" minuti di visita ha evidenziato una velocità di lavorazione di "_s + velocita
           + u" MT/MIN a fronte di un prezzo di "_s + prezzo;
}

QString ControlloVelocita::destinatari(const QString &indirizzi, const QString &responsabile)
{
    if (responsabile.trimmed().isEmpty())
        return indirizzi;
    return indirizzi.trimmed() + u';' + responsabile;
}

SegnalazioneMail::Segno ControlloVelocita::segno(const DispoLenta &d) const
{
    const QString conn = connectionOrMain(m_conn);
    const QString colonna = d.tipo == TipoVelocita::Durante ? u"KQ01_C1"_s : u"KQ01_C2"_s;
    const QString chiave = d.chiave;
    SegnalazioneMail::Segno s;
    // Where it is no mark yet, as the queries read one.
    s.metti = [conn, colonna, chiave](QString *errore) -> std::optional<bool> {
        Query q(conn);
        if (!q.exec(u"UPDATE KQ01_SCHEDE SET %1 = 'C' WHERE KQ01_COD_NUMERO_KQ02 = ? AND (%1 IS NULL OR %1 IN ('', ' '))"_s
                        .arg(colonna),
                    {DbValue(chiave)})) {
            *errore = q.lastError();
            return std::nullopt;
        }
        return q.rowsAffected() > 0;
    };
    s.togli = [conn, colonna, chiave](QString *errore) {
        Query q(conn);
        if (!q.exec(u"UPDATE KQ01_SCHEDE SET %1 = NULL WHERE KQ01_COD_NUMERO_KQ02 = ? AND %1 = 'C'"_s.arg(colonna),
                    {DbValue(chiave)})) {
            *errore = q.lastError();
            return false;
        }
        return true;
    };
    return s;
}

ControlloVelocita::Esito ControlloVelocita::Controlla_Click()
{
    if (m_segnalazione.inCorso() || m_cliente.bloccoDuranteInvio())
        return Esito::Occupato;
    std::optional<DispoLenta> d;
    QString errore;
    if (!cerca(&d, &errore)) {
        emit rapporto(errore);
        return Esito::Errore;
    }
    if (!d)
        return Esito::Nessuna;

    // The customer's responsible person: a read that fails stops the check
    // before the mark, as a failing search does. Sent without them, the
    // warning would be marked as given and never reach them. The customer
    // is the one the parameters' reader names (codiceDelCliente): "0101"
    // and " 101" are customer 101, and a code that is no number has no
    // parameters, where its look-up would fail at every check and hold up
    // every warning behind it.
    QString responsabile;
    if (const int64_t codice = codiceDelCliente(d->cliente); codice > 0) {
        Query q(connectionOrMain(m_conn));
        if (!q.exec(u"SELECT KQ12_MAILR FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                    {DbValue(Amount(static_cast<long long>(codice)))})) {
            emit rapporto(u"Lettura della mail del responsabile del cliente %1 non riuscita: %2"_s.arg(
                d->cliente, q.lastError()));
            return Esito::Errore;
        }
        if (q.next())
            responsabile = NullInTesto(q.value(0));
    }
    // The fixed recipients: a file that cannot be read stops the check
    // before the mark, as the responsible person's does. Read as none, the
    // warning would be marked as given and never reach them.
    bool illeggibile = false;
    const QString indirizzi = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(SezioneControllo, u"Indirizzi"_s);
    if (illeggibile) {
        emit rapporto(u"Impossibile leggere zerirad.ini ([Controllo] Indirizzi): disposizione %1 non segnalata, "
                      "nuovo tentativo al prossimo controllo"_s.arg(d->numero));
        return Esito::Errore;
    }
    mail::CampiMail &c = m_cliente.campi;
    c.txtTo = destinatari(indirizzi, responsabile);
    c.txtToName = c.txtTo;
    c.txtSubject = oggetto(m_ditta, d->numero);
    c.txtMsg = messaggio(*d);
    switch (m_segnalazione.invia(d->numero, segno(*d))) {
    case SegnalazioneMail::Avvio::Avviata: return Esito::Avviata;
    case SegnalazioneMail::Avvio::Occupata: return Esito::Occupato;
    case SegnalazioneMail::Avvio::Presa: return Esito::Nessuna;
    case SegnalazioneMail::Avvio::Errore: return Esito::Errore;
    }
    return Esito::Avviata;
}

} // namespace tz::terminals::posta
