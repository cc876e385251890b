#include "ordinelabo.h"
#include "lab/salvataggioconcorrente.h"

#include "lab/laboratorio/dispolabo.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

void ordineLaboErrore(const QString &testo, const QString &errore)
{
    msgBox(testo + u" ("_s + errore + u")"_s, Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
}

const QString kOrdineLaboColonne = u"KQ33_COD_NUMERO, KQ33_DISPOVISITA, KQ33_PEZZAVISITA, KQ33_CLIENTE, "
                                   "KQ33_CLIENTEN, KQ33_ARTICOLO, KQ33_DISEGNO, KQ33_VARIANTE, KQ33_COMPOSIZIONE"_s;

// The order as stored now, held until the writer's transaction ends:
// nullopt when it is not there or could not be read (the transaction then
// failed).
std::optional<OrdineLabo> ordineLaboOra(Transaction &tx, const QString &numero)
{
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT "_s + kOrdineLaboColonne + u" FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = ?"_s, {DbValue(numero)});
    if (!q || !q->next())
        return std::nullopt;
    OrdineLabo ora;
    QString *campiOra[] = {&ora.numero,   &ora.dispoVisita, &ora.pezza,    &ora.cliente,     &ora.clienteN,
                           &ora.articolo, &ora.disegno,     &ora.variante, &ora.composizione};
    for (int i = 0; i < 9; ++i)
        *campiOra[i] = NullInTesto(q->value(i));
    ora.dispoVisita = codiceDellaChiave(testoComeSalvato(q->value(1)));
    return ora;
}

using CampoOrdine = CampoConcorrente<OrdineLabo>;
// The fields a user sees of an order, as a refusal names them.
const CampoOrdine kCampiOrdineLabo[] = {
    {u"Dispo Visita", &OrdineLabo::dispoVisita}, {u"Pezza", &OrdineLabo::pezza},
    {u"Cliente", &OrdineLabo::cliente},          {u"Nome cliente", &OrdineLabo::clienteN},
    {u"Articolo", &OrdineLabo::articolo},        {u"Disegno", &OrdineLabo::disegno},
    {u"Variante", &OrdineLabo::variante},        {u"Composizione", &OrdineLabo::composizione},
};

} // namespace

OrdiniLabo::OrdiniLabo(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<QString> OrdiniLabo::nuova(QDate oggi)
{
    // The three keys read from one reading of the file. A file that stands
    // but cannot be read does not say whether two firms share the year: a
    // number drawn as for one firm would run into the second firm's range.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        ordineLaboErrore(u"La disposizione di laboratorio non è stata creata"_s,
                         u"impossibile leggere zerirad.ini ([Test] MaxLogo1)"_s);
        return std::nullopt;
    }
    const int limite = limiteSecondaDitta(ini.value(u"Test"_s, u"MaxLogo1"_s));
    DittaLabo ditta = DittaLabo::Unica;
    if (limite > 0) {
        const int r = Domanda3(u"Per quale ditta è la disposizione?"_s, ini.value(u"Test"_s, u"Ditta1"_s),
                               ini.value(u"Test"_s, u"Ditta2"_s), QString());
        if (r < 0)
            return std::nullopt;
        ditta = r == 0 ? DittaLabo::Prima : DittaLabo::Seconda;
    }
    QString errore;
    const std::optional<QString> n = nuovaDispoLabo(m_conn, oggi, ditta, limite, &errore);
    if (!n)
        ordineLaboErrore(u"La disposizione di laboratorio non è stata creata"_s, errore);
    return n;
}

std::optional<OrdineLabo> OrdiniLabo::trova(const QString &numero, bool *letto)
{
    Query q(m_conn);
    const bool ok = q.exec(u"SELECT "_s + kOrdineLaboColonne + u" FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = ?"_s,
                           {DbValue(numero)});
    if (letto)
        *letto = ok;
    if (!ok) {
        ordineLaboErrore(u"Errore nella lettura della disposizione di laboratorio"_s, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    OrdineLabo o;
    QString *campi[] = {&o.numero,   &o.dispoVisita, &o.pezza,    &o.cliente,     &o.clienteN,
                        &o.articolo, &o.disegno,     &o.variante, &o.composizione};
    for (int i = 0; i < 9; ++i)
        *campi[i] = NullInTesto(q.value(i));
    // The visit as stored: of a work order kept under both spellings, the
    // one with the blank is another work order than the one without.
    o.dispoVisita = codiceDellaChiave(testoComeSalvato(q.value(1)));
    return o;
}

bool OrdiniLabo::salva(const OrdineLabo &o, const std::optional<OrdineLabo> &letto,
                       std::optional<Rilettura> *rilettura)
{
    return scrivi(o, letto, false, rilettura);
}

bool OrdiniLabo::scrivi(const OrdineLabo &o, const std::optional<OrdineLabo> &letto, bool copiati,
                        std::optional<Rilettura> *rilettura)
{
    if (rilettura)
        rilettura->reset();
    const struct {
        const char16_t *colonna;
        QString OrdineLabo::*campo;
        bool copiato; // brought by the copy from an inspection work order
    } campi[] = {
        {u"KQ33_DISPOVISITA", &OrdineLabo::dispoVisita, true}, {u"KQ33_PEZZAVISITA", &OrdineLabo::pezza, false},
        {u"KQ33_CLIENTE", &OrdineLabo::cliente, true},         {u"KQ33_CLIENTEN", &OrdineLabo::clienteN, true},
        {u"KQ33_ARTICOLO", &OrdineLabo::articolo, true},       {u"KQ33_DISEGNO", &OrdineLabo::disegno, true},
        {u"KQ33_VARIANTE", &OrdineLabo::variante, true},       {u"KQ33_COMPOSIZIONE", &OrdineLabo::composizione, true},
    };
    QStringList set;
    Params valori;
    for (const auto &c : campi)
        if (!letto || (copiati && c.copiato) || o.*c.campo != (*letto).*c.campo) {
            set << QString::fromUtf16(c.colonna) + u" = ?"_s;
            valori << DbValue(o.*c.campo);
        }
    Transaction tx(m_conn);
    if (letto && !set.isEmpty()) {
        // The order as stored now, held until the save ends, against the
        // order as it was read: another workstation may hold it too. What
        // the copy from an inspection work order brings is the user's
        // explicit choice and is written in any case.
        if (const std::optional<OrdineLabo> stored = ordineLaboOra(tx, o.numero)) {
            const OrdineLabo &ora = *stored;
            using C = CampoConcorrente<OrdineLabo>;
            const ConfrontoConcorrente<OrdineLabo> confronto =
                copiati ? confrontaConcorrente(*letto, o, ora, {C{u"Pezza", &OrdineLabo::pezza}})
                        : confrontaConcorrente(*letto, o, ora,
                                               {C{u"Dispo Visita", &OrdineLabo::dispoVisita},
                                                C{u"Pezza", &OrdineLabo::pezza}, C{u"Cliente", &OrdineLabo::cliente},
                                                C{u"Nome cliente", &OrdineLabo::clienteN},
                                                C{u"Articolo", &OrdineLabo::articolo},
                                                C{u"Disegno", &OrdineLabo::disegno},
                                                C{u"Variante", &OrdineLabo::variante},
                                                C{u"Composizione", &OrdineLabo::composizione}});
            if (!confronto.conflitti.isEmpty()) {
                tx.rollback();
                if (rilettura)
                    *rilettura = Rilettura{ora, confronto.mostrata};
                msgBox(u"La disposizione di laboratorio %1 non è stata salvata: un'altra postazione l'ha modificata "
                       "nel frattempo (%2).\nSul modulo restano i dati digitati: premere di nuovo Salva dispo per "
                       "scriverli al posto di questi."_s.arg(o.numero, confronto.conflitti.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"TarnoZT"_s);
                return false;
            }
        }
    }
    // The update itself tells whether the order is still there: one deleted
    // meanwhile by another workstation would keep none of what the form
    // shows. With nothing changed, nothing is written, and it is looked for.
    bool sparita = false;
    if (set.isEmpty()) {
        if (const std::optional<DbValue> n =
                tx.scalar(u"SELECT COUNT(*) FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = ?"_s, {DbValue(o.numero)}))
            sparita = NullInLong(*n) == 0;
    } else if (const std::optional<Query> q = tx.select(u"UPDATE KQ33_DISPOLABO SET "_s + set.join(u", "_s) +
                                                            u" WHERE KQ33_COD_NUMERO = ?"_s,
                                                        valori << DbValue(o.numero))) {
        sparita = q->rowsAffected() == 0;
    }
    if (sparita)
        tx.fail(u"la disposizione di laboratorio %1 non c'è più"_s.arg(o.numero));
    if (!tx.commit()) {
        ordineLaboErrore(u"La disposizione di laboratorio non è stata salvata"_s, tx.lastError());
        return false;
    }
    return true;
}

bool OrdiniLabo::copiaDaVisita(OrdineLabo &o, const QString &dispoVisita, const std::optional<OrdineLabo> &letto)
{
    Query q(m_conn);
    // The number as typed and with the blank an importer leaves, the typed
    // spelling first: of a work order kept under both, two work orders,
    // the other's customer and article are not this one's. The order names
    // it without the blank, as stored only for such a twin.
    Params p = codiceComeSalvato(dispoVisita);
    p << DbValue(codiceDellaChiave(dispoVisita));
    if (!q.exec(u"SELECT "_s + chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s)
                    + u", KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_CODDES, KQ01_COMPOSIZ "
                      "FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                      "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                p)) {
        ordineLaboErrore(u"Errore nella lettura della disposizione"_s, q.lastError());
        return false;
    }
    if (!q.next())
        return false;
    auto t = [&q](int i) { return NullInTesto(q.value(i)).trimmed(); };
    o.dispoVisita = codiceDellaChiave(testoComeSalvato(q.value(0)));
    o.cliente = t(1);
    o.articolo = t(2);
    o.disegno = t(3);
    o.variante = t(4);
    o.clienteN = t(5);
    o.composizione = t(6);
    return scrivi(o, letto, true);
}

std::optional<QString> OrdiniLabo::ultimaPerVisita(const QString &dispoVisita)
{
    Query q(m_conn);
    // The visit as an order may keep it: with the blank an importer leaves
    // after the number too, or the latest order kept so is passed over. But
    // of a work order kept under both spellings, two work orders, only the
    // orders of the one given: the other's later order is not its own.
    if (!q.exec(u"SELECT MAX(KQ33_COD_NUMERO) FROM KQ33_DISPOLABO WHERE KQ33_DISPOVISITA IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ33_DISPOVISITA"_s),
                codiceComeSalvato(dispoVisita) << parametriSpellingDellaDispo(dispoVisita))) {
        ordineLaboErrore(u"Errore nella lettura delle disposizioni di laboratorio"_s, q.lastError());
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

bool OrdiniLabo::elimina(const QString &numero, const std::optional<OrdineLabo> &letto)
{
    Transaction tx(m_conn);
    // The order as stored against the order the form shows: one another
    // workstation changed meanwhile is not deleted unseen.
    if (letto)
        if (const std::optional<OrdineLabo> ora = ordineLaboOra(tx, numero)) {
            QStringList cambiati;
            for (const CampoOrdine &c : kCampiOrdineLabo)
                if ((*ora).*c.campo != (*letto).*c.campo)
                    cambiati << QString::fromUtf16(c.etichetta) + u": "_s + (*ora).*c.campo;
            if (!cambiati.isEmpty()) {
                tx.rollback();
                msgBox(u"La disposizione di laboratorio %1 non è stata eliminata: un'altra postazione l'ha "
                       "modificata nel frattempo (%2)."_s.arg(numero, cambiati.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"TarnoZT"_s);
                return false;
            }
        }
    if (tx.ok())
        tx.exec(u"DELETE FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = ?"_s, {DbValue(numero)});
    if (!tx.commit()) {
        ordineLaboErrore(u"La disposizione di laboratorio non è stata eliminata"_s, tx.lastError());
        return false;
    }
    return true;
}

} // namespace tz::lab
