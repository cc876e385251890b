#include "caricadispo.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

void caricaErroreDb(const QString &passo, const QString &motivo)
{
    erroreDb(u"Impossibile caricare la disposizione: errore del database nella lettura "_s + passo + u'.',
             motivo.isEmpty() ? u"database non raggiungibile"_s : motivo);
}

// Whether a row of `tabella` has `colonna` = value: true, false, or nothing
// with the reason when the database cannot be read.
std::optional<bool> caricaEsiste(const QString &conn, const QString &tabella, const QString &colonna,
                                 const DbValue &valore, QString *motivo)
{
    Query q(conn);
    if (!q.exec(u"SELECT COUNT(*) FROM "_s + tabella + u" WHERE "_s + colonna + u" = ?"_s, {valore}) || !q.next()) {
        *motivo = q.lastError();
        return std::nullopt;
    }
    return NullInValuta(q.value(0)) > Amount();
}

// The whole number in the leading digits of the text ("05" 5, "x" 0).
int caricaCifreIniziali(const QString &t)
{
    int n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            break;
        if (n > 100000000)
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

Amount DispoStazione::metriCaricati() const
{
    return NullInValuta(campo(u"KQ01_MT_CARICO"_s));
}

MetriDispo calcolaMetriDispo(const QString &numero, Amount caricati, const QString &connection)
{
    MetriDispo m;
    Query q(connectionOrMain(connection));
    // Pieces stored with the blank an importer leaves after the number
    // count too (run at every end of piece: through the index).
    // Of a number kept under both spellings (two work orders), only the
    // pieces of the one `numero` names as stored.
    if (!q.exec(u"SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s),
                codiceComeSalvato(numero) << parametriSpellingDellaDispo(numero))
        || !q.next()) {
        m.errore = q.lastError();
        return m;
    }
    m.letti = true;
    m.ispezionati = NullInValuta(q.value(0)).round(2);
    m.rimanenti = caricati - m.ispezionati;
    m.testoIspezionati = NullInTesto(DbValue(m.ispezionati));
    m.testoRimanenti = NullInTesto(DbValue(m.rimanenti));
    return m;
}

std::array<SlotEtichetta, 5> slotEtichette(const Norma &norma, bool qvd, const std::function<QString(int)> &nome,
                                           bool *nomiIlleggibili)
{
    std::array<SlotEtichetta, 5> slot;
    // The layout file read once for the five names; one that stands but
    // cannot be read leaves them empty, and the caller is told so.
    bool illeggibile = false;
    const ProfileFile::Parsed layout = nome ? ProfileFile::Parsed() : LeggiIniTutto(u"QzMagaEtic.ini"_s, &illeggibile);
    if (nomiIlleggibili)
        *nomiIlleggibili = illeggibile;
    for (int n = 1; n <= 5; ++n) {
        SlotEtichetta &s = slot[n - 1];
        const QString carte = norma.carte(n).trimmed();
        if (carte.isEmpty())
            continue; // hidden and unticked
        s.layout = caricaCifreIniziali(carte);
        s.caption = nome ? nome(s.layout) : layout.value(u"Etichetta"_s + QString::number(s.layout), u"Nome"_s);
        s.visibile = true;
        s.spuntato = !qvd;
    }
    return slot;
}

void avvisaNomiCartelliniIlleggibili()
{
    msgBox(u"Il file QzMagaEtic.ini non si può leggere: i cartellini sono mostrati senza nome."_s, Buttons::Ok,
           Icon::Warning);
}

QString DispoCorrente::conn() const
{
    return connectionOrMain(m_connection);
}

std::optional<DispoStazione> DispoCorrente::leggi(const QString &numero, bool caricamento, Lettura *l) const
{
    const QString c = conn();
    DispoStazione d;
    {
        Query q(c);
        if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s
                        + (caricamento ? u" AND KQ01_STATO = 'A'"_s : QString()) + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                    {numero, numero + u' '})) {
            l->esito = EsitoCaricamento::ErroreDatabase;
            l->passo = u"della disposizione"_s;
            l->motivo = q.lastError();
            return std::nullopt;
        }
        if (!q.next()) {
            l->esito = EsitoCaricamento::DispoInesistente;
            return std::nullopt;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            d.scheda.insert(q.columnName(i).toUpper(), q.value(i));
    }
    d.numero = testoComeSalvato(d.campo(u"KQ01_COD_NUMERO_KQ02"_s));

    // The row's own pieces: of a number kept under both spellings, not its twin's.
    if (caricamento)
        d.metri = calcolaMetriDispo(d.numero, d.metriCaricati(), c);
    if (caricamento && !d.metri.letti) {
        l->esito = EsitoCaricamento::ErroreDatabase;
        l->passo = u"delle pezze"_s;
        l->motivo = d.metri.errore;
        return std::nullopt;
    }

    // A customer that names no customer ("abc", "15x") has no parameters:
    // those kept under code 0 would give the pieces their counter and norm.
    const int64_t cliente = codiceDelCliente(NullInTesto(d.campo(u"KQ01_CLIENTE"_s)));
    std::optional<CliNorm> cli;
    if (cliente > 0)
        cli = caricaCliNorm(cliente, c);
    if (!cli) {
        QString motivo;
        const auto esiste = cliente <= 0
            ? std::optional<bool>(false)
            : caricaEsiste(c, u"KQ12_CLINORM"_s, u"KQ12_CodCli_KQ01"_s, DbValue(Amount((long long)cliente)), &motivo);
        l->esito = esiste == false ? EsitoCaricamento::ClienteInesistente : EsitoCaricamento::ErroreDatabase;
        l->passo = u"dei parametri del cliente"_s;
        l->motivo = motivo;
        return std::nullopt;
    }
    d.cliente = *cli;
    d.pannelloQvd = d.cliente.PSP == u"QV6";

    const QString lingua = NullInTesto(d.campo(u"KQ01_LINGUA"_s)).trimmed();
    bool numeroLingua = true;
    d.indiceLingua = lingua.isEmpty() ? 0 : lingua.toInt(&numeroLingua);
    if (!numeroLingua)
        d.indiceLingua = -1;
    d.indiceYarde = NullInTesto(d.campo(u"KQ01_FLAG2"_s)) == u"Y" ? 1 : 0;

    // The norm as the work order stores it: of a norm kept under both
    // spellings ("N7" and "N7 ", two norms), the one the order names.
    const QString codiceNorma = codiceDellaChiave(testoComeSalvato(d.campo(u"KQ01_NORMA"_s)));
    std::optional<Norma> norma;
    if (!codiceNorma.isEmpty())
        norma = caricaNorma(codiceNorma, c);
    if (!norma) {
        QString motivo;
        const auto esiste = codiceNorma.isEmpty()
            ? std::optional<bool>(false)
            : caricaEsiste(c, u"KQ11_NORME"_s, u"KQ11_Codice_KQ12"_s, DbValue(codiceNorma), &motivo);
        l->esito = esiste == false ? EsitoCaricamento::NormaInesistente : EsitoCaricamento::ErroreDatabase;
        l->passo = u"della norma"_s;
        l->motivo = motivo;
        return std::nullopt;
    }
    d.norma = *norma;

    const QString crit = d.norma.critbon;
    if (crit == u"2" || crit == u"3")
        d.tipoPunti = u"3"_s;
    else if (crit == u"4" || crit == u"5" || crit == u"6")
        d.tipoPunti = u"4"_s;
    else
        d.tipoPunti = u"0"_s;
    d.pannelloPunti = d.tipoPunti != u"0";
    d.gruppoDifetti = d.norma.GruppoDif;
    l->esito = EsitoCaricamento::Caricata;
    return d;
}

EsitoCaricamento DispoCorrente::carica(const QString &campo0, const Opzioni &opzioni, const QString &chiave)
{
    // Whatever happens below, the previous work order is no longer current:
    // a failed load leaves none rather than half of two.
    m_dispo.reset();
    m_avviaPezza = false;

    // The number as typed: blanks after it are not part of it (a number typed
    // with them still finds its work order, and so does one stored with the
    // blank an importer leaves after it), a blank in front is.
    // A key handed as a row stores it, while field 0 names its number: of a
    // number kept under both spellings, that work order and not its twin.
    QString numero = codiceDigitato(campo0);
    if (const QString k = chiaveCaricata(numero, chiave); k != numero.trimmed())
        numero = k;
    Lettura l;
    std::optional<DispoStazione> d = leggi(numero, true, &l);
    if (!d) {
        switch (l.esito) {
        case EsitoCaricamento::DispoInesistente: {
            const QString comando = campo0.toUpper();
            if (comando != u"R" && comando != u"S")
                Domanda3(u"La scheda richiesta non esiste"_s, u"Ok"_s, {}, {});
            break;
        }
        case EsitoCaricamento::ClienteInesistente:
            msgBox(u"Si è verificato un errore: cliente inesistente o non specificato"_s);
            break;
        case EsitoCaricamento::NormaInesistente:
            msgBox(u"Si è verificato un errore: norma inesistente o non specificata"_s);
            break;
        default: caricaErroreDb(l.passo, l.motivo); break;
        }
        return l.esito;
    }
    bool nomiIlleggibili = false;
    d->slot = slotEtichette(d->norma, opzioni.qvd, {}, &nomiIlleggibili);
    if (nomiIlleggibili)
        avvisaNomiCartelliniIlleggibili();

    m_panQvd = m_panQvd || d->pannelloQvd;
    m_avviaPezza = !campo0.trimmed().isEmpty() && opzioni.pezzaVisibile;
    m_dispo = std::move(d);
    return EsitoCaricamento::Caricata;
}

EsitoCaricamento DispoCorrente::rileggi(QString *motivo)
{
    if (!m_dispo)
        return EsitoCaricamento::DispoInesistente;
    Lettura l;
    // The row loaded, by the key it stores: with the blank an importer
    // leaves after the number, when so stored. By the number alone, of a
    // number kept under both spellings (two work orders) the other one
    // would come back, its state, customer and norm taken for this one's.
    std::optional<DispoStazione> d =
        leggi(testoComeSalvato(m_dispo->campo(u"KQ01_COD_NUMERO_KQ02"_s)), false, &l);
    if (!d) {
        if (motivo)
            *motivo = l.esito == EsitoCaricamento::ErroreDatabase
                          ? u"lettura "_s + l.passo + u": "_s
                                + (l.motivo.isEmpty() ? u"database non raggiungibile"_s : l.motivo)
                          : QString();
        return l.esito;
    }
    // The label slots stay as the station shows and ticks them; the metres
    // are summed again after the save (aggiornaMetri).
    d->slot = m_dispo->slot;
    d->metri = m_dispo->metri;
    m_dispo = std::move(d);
    return EsitoCaricamento::Caricata;
}

bool DispoCorrente::aggiornaMetri()
{
    if (!m_dispo)
        return false;
    const MetriDispo m = calcolaMetriDispo(m_dispo->numero, m_dispo->metriCaricati(), conn());
    if (!m.letti)
        return false;
    m_dispo->metri = m;
    return true;
}

} // namespace tz
