#include "strumentimodifica.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/versionepezza.h"
#include "labels/stampacartellino.h"
#include "pieces/selezionepezze.h"
#include "quality/recordpezza.h"
#include "quality/testi.h"
#include "platform/db/sqlnumeri.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"


namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A piece number as typed, scanned or read back from a list row: a whole
// positive number, else nothing (a header row, a mistyped scan).
std::optional<Amount> numeroPezza(const QString &testo)
{
    const std::optional<Amount> n = regional::readTypedAmount(testo);
    if (!n || *n <= Amount(0) || Amount::fromRaw(n->toInteger() * Amount::Scale) != *n)
        return std::nullopt;
    return n;
}

QString metri(const DbValue &v)
{
    return regional::formatFixed(NullInValuta(v), 2, true, Rounding::HalfAwayFromZero);
}

} // namespace

const QList<CampoModificabile> &campiModificaBagno()
{
    static const QList<CampoModificabile> campi = {
        {u"Bagno"_s, u"KQ02_BAGNO"_s, false},
        {u"Alt.Tot.Dic"_s, u"KQ02_ALTTOTDIC"_s, true},
        {u"Alt.Tot.Ril"_s, u"KQ02_ALTTOTRIL"_s, true},
        {u"Alt.Ut.Dic."_s, u"KQ02_ALTEZZADIC"_s, true},
        {u"Alt.Ut.Ril."_s, u"KQ02_ALTEZZA_P"_s, true},
        {u"Peso"_s, u"KQ02_PESO_NETTO"_s, true},
        {u"Scelta"_s, u"KQ02_SCELTA"_s, true},
        {u"Cassa"_s, u"KQ02_CASSA"_s, true},
    };
    return campi;
}

const QList<CampoModificabile> &campiModificaRapida()
{
    static const QList<CampoModificabile> campi = {
        {u"bagno"_s, u"KQ02_BAGNO"_s, false, 3},
        {u"scelta"_s, u"KQ02_SCELTA"_s, true, 1},
        {u"note"_s, u"KQ02_COMMENTO"_s, false},
        {u"alt.totale"_s, u"KQ02_ALTTOTRIL"_s, true, 3},
        {u"alt.utile"_s, u"KQ02_ALTEZZA_P"_s, true, 3},
    };
    return campi;
}

std::optional<DbValue> valoreCampo(const CampoModificabile &campo, const QString &digitato, QString *errore)
{
    const QString testo = trimBlanks(campo.prefisso > 0 ? digitato.left(campo.prefisso) : digitato);
    auto rifiuta = [&](const QString &messaggio) -> std::optional<DbValue> {
        if (errore)
            *errore = messaggio;
        return std::nullopt;
    };
    // A number field given nothing is refused too: blanking a grade or a
    // width on a whole list is never what was meant.
    if (campo.numero) {
        if (testo.isEmpty())
            return rifiuta(regional::typedNumberRefused(campo.caption));
        if (const auto no = rifiutoNumeroCampo(testo, campo.caption, campo.colonna))
            return rifiuta(*no);
    }
    // The piece's own rule of what a column keeps, as the station stores it.
    const RecordCampi r = recordPezzaDaCampi({{campo.colonna, testo}}, [&](const QString &) { return campo.caption; });
    if (!r.ok())
        return rifiuta(r.rifiuto);
    if (r.valori.isEmpty())
        return rifiuta(u"Il campo \"%1\" non si può modificare"_s.arg(campo.caption));
    return r.valori.first().second;
}

QString pezzeConLaDispo()
{
    return u"KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
}

std::optional<QList<PezzaElencata>> leggiPezzeElencate(const QString &connessione, const QStringList &colonne,
                                                      const QString &dove, const Params &parametri,
                                                      const QString &ordine, QString *errore)
{
    // The piece's place and count by name too: the key each row is written at.
    QStringList nomi = colonne;
    nomi << u"KQ02_COD_NUMERO_KQ01"_s << u"KQ02_COD_PROG"_s << u"KQ02_NUM_PEZZA"_s;
    QString sql = u"SELECT "_s + nomi.join(u", "_s)
                  + u", KQ02_PEZZE.* FROM "_s + pezzeConLaDispo() + u" WHERE "_s + dove;
    if (!ordine.isEmpty())
        sql += u" ORDER BY "_s + ordine;
    Query q(connessione);
    if (!q.exec(sql, parametri)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<PezzaElencata> pezze;
    while (q.next()) {
        PezzaElencata p;
        for (int i = 0; i < q.columnCount(); ++i)
            p.letta.insert(q.columnName(i).toUpper(), q.value(i));
        p.dispo = testoComeSalvato(p.letta.value(u"KQ02_COD_NUMERO_KQ01"_s));
        p.progressivo = NullInValuta(p.letta.value(u"KQ02_COD_PROG"_s));
        p.numero = NullInValuta(p.letta.value(u"KQ02_NUM_PEZZA"_s));
        p.versione = versionePezza(p.letta.value(colonnaVersionePezza().toUpper()));
        pezze.append(p);
    }
    return pezze;
}

EsitoAssegnazione assegnaCampo(const QString &connessione, const CampoModificabile &campo, const DbValue &valore,
                               QList<PezzaElencata> &pezze)
{
    EsitoAssegnazione e;
    // The column comes from the fixed profiles, never from typed text.
    QString aggiorna = u"UPDATE KQ02_PEZZE SET %1 = ?"_s.arg(campo.colonna);
    Params valori{valore};
    // The note goes with its copy spelled out, as every save of a piece
    // keeps it: the office list, the searches and the exports read the
    // copy, and would go on showing the note it replaced.
    DbValue spiegato;
    const bool nota = campo.colonna.compare(u"KQ02_COMMENTO"_s, Qt::CaseInsensitive) == 0;
    if (nota) {
        QString errore;
        const std::optional<QString> spiegata = commentoSpiegatoPezza(NullInTesto(valore), connessione, &errore);
        if (!spiegata) {
            e.errore = u"Modifica non riuscita: commenti della nota non letti: %1"_s.arg(errore);
            return e;
        }
        spiegato = DbValue(*spiegata);
        aggiorna += u", KQ02_COMMENTO2 = ?"_s;
        valori << spiegato;
    }
    aggiorna += u" WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
    Transaction t(connessione);
    if (!t.ok()) {
        e.errore = u"Modifica non riuscita: %1"_s.arg(t.lastError());
        return e;
    }
    auto fallita = [&](const PezzaElencata &p, const QString &passo) {
        e.errore = u"Modifica non riuscita sulla pezza %1 (%2): %3"_s.arg(NullInTesto(DbValue(p.numero)), passo,
                                                                            t.lastError());
        t.rollback();
        return e;
    };
    // What the refusal names: the columns the field choice edits, where the
    // piece is, and whether it left on a packing list or was invoiced.
    QHash<QString, QString> didascalie{{u"KQ02_NUM_PEZZA"_s, u"pezza"_s},
                                       {u"KQ02_COD_NUMERO_KQ01"_s, u"dispo"_s},
                                       {u"KQ02_COD_PROG"_s, u"progressivo"_s},
                                       {u"KQ02_NUM_PACKL_KQ04"_s, u"packing list"_s},
                                       {u"KQ02_FATNUM"_s, u"fattura"_s}};
    for (const CampoModificabile &c : campiModificaBagno())
        didascalie.insert(c.colonna.toUpper(), c.caption);
    didascalie.insert(campo.colonna.toUpper(), campo.caption);
    QHash<QString, int64_t> scritte; // place -> count the write left
    auto posto = [](const QString &dispo, Amount prog) { return dispo + u'|' + NullInTesto(DbValue(prog)); };
    for (const PezzaElencata &p : std::as_const(pezze)) {
        const QString chiave = posto(p.dispo, p.progressivo);
        if (scritte.contains(chiave))
            continue; // listed twice: written once
        // The piece as it was listed, or another workstation's save, move,
        // packing list or invoice since would be written over unseen.
        const VersioneRegistrata v = controllaVersionePezza(t, p.dispo, p.progressivo, p.numero, p.versione);
        if (v.stato == StatoVersionePezza::Errore)
            return fallita(p, u"lettura"_s);
        if (v.stato == StatoVersionePezza::Assente) {
            e.errore = messaggioPezzaAssente(p.dispo, p.progressivo)
                       + u"\nNessuna pezza modificata: togliere la pezza dall'elenco e assegnare di nuovo."_s;
            e.cambiata = true;
            t.rollback();
            return e;
        }
        if (v.stato == StatoVersionePezza::Cambiata) {
            // Told what changed, the user may assign again: the list then
            // holds the piece as it is stored now, and the next assignment
            // compares that.
            const QHash<QString, DbValue> ora = rigaPezzaRegistrata(t, p.dispo, p.progressivo);
            e.errore = messaggioPezzaCambiata(p.dispo, p.progressivo, NonEseguito::ModificheRiportate) + u"\n\n"_s
                       + differenzePezza(p.letta, ora, didascalie) + u"\nNessuna pezza modificata."_s;
            e.cambiata = true;
            t.rollback();
            for (PezzaElencata &x : pezze)
                if (posto(x.dispo, x.progressivo) == chiave && !ora.isEmpty()) {
                    x.versione = v.registrata;
                    x.letta = ora;
                }
            return e;
        }
        if (!t.exec(aggiorna, valori + Params{v.codice, DbValue(p.progressivo)}))
            return fallita(p, u"aggiornamento"_s);
        const std::optional<int64_t> versione = versioneScritta(t, v.codice, p.progressivo);
        if (!versione)
            return fallita(p, u"lettura"_s);
        scritte.insert(chiave, *versione);
    }
    if (!t.commit()) {
        e.errore = u"Modifica non riuscita: %1"_s.arg(t.lastError());
        return e;
    }
    for (PezzaElencata &p : pezze) {
        p.versione = scritte.value(posto(p.dispo, p.progressivo), p.versione);
        p.letta.insert(campo.colonna.toUpper(), valore);
        if (nota)
            p.letta.insert(u"KQ02_COMMENTO2"_s, spiegato);
    }
    e.ok = true;
    e.modificate = int(scritte.size());
    return e;
}

// ---- "Modifica dati pezza" ----------------------------------------------

ModificaDatiPezza::ModificaDatiPezza(QString connessione) : m_conn(std::move(connessione))
{
    annulla();
}

QString ModificaDatiPezza::intestazione()
{
    return u"pezza     dispo     cli  bagno"_s;
}

bool ModificaDatiPezza::aggiungiPezza(const QString &codiceLetto)
{
    QString errore;
    const bool aggiunta = aggiungi(codiceLetto, &errore);
    // A read that fails is said: "nothing added" would send the operator
    // looking for a piece that is there.
    if (!errore.isEmpty())
        erroreDb(u"Lettura della pezza non riuscita."_s, errore);
    return aggiunta;
}

bool ModificaDatiPezza::aggiungi(const QString &codiceLetto, QString *errore)
{
    const std::optional<Amount> n = numeroPezza(codiceLetto);
    if (!n)
        return false;
    const auto pezze = leggiPezzeElencate(m_conn, {u"KQ01_CLIENTE"_s, u"KQ02_BAGNO"_s}, u"KQ02_NUM_PEZZA = ?"_s,
                                          {*n}, {}, errore);
    if (!pezze || pezze->size() != 1)
        return false; // none, or more than one piece with that number
    const PezzaElencata &p = pezze->first();
    const QString riga = CampoFisso(NullInTesto(p.letta.value(u"KQ02_NUM_PEZZA"_s)), 10)
                         + CampoFisso(NullInTesto(p.letta.value(u"KQ02_COD_NUMERO_KQ01"_s)), 10)
                         + CampoFisso(NullInTesto(p.letta.value(u"KQ01_CLIENTE"_s)), 5)
                         + testoComeSalvato(p.letta.value(u"KQ02_BAGNO"_s)); // the dye lot as stored
    m_righe << riga;
    m_pezze << p;
    return true;
}

std::pair<QString, Params> ModificaDatiPezza::filtroPezze(const Dialect &d, const QString &cliente,
                                                          const QString &dispo)
{
    QStringList condizioni;
    Params p;
    const std::optional<Amount> cli = regional::readTypedAmount(cliente);
    if (cli && *cli > Amount(0)) {
        // The work order's customer is a typed text: " 12", "12 " and "012" are customer 12.
        condizioni << testoComeNumero(d, u"KQ01_CLIENTE"_s) + u" = ?"_s;
        p << DbValue(*cli);
    }
    if (!trimBlanks(dispo).isEmpty()) {
        // The code and the code with the one blank after it an importer
        // leaves: two values of the column itself, so its index serves. Of
        // a work order kept under both spellings, two work orders, the
        // pieces of the one typed or chosen: the field would go on the
        // other's too.
        const QString codice = codiceDellaChiave(dispo);
        condizioni << u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s);
        p << codiceComeSalvato(codice) << parametriSpellingDellaDispo(codice);
    }
    return {condizioni.join(u" AND "_s), p};
}

int ModificaDatiPezza::aggiungiTutte(const QString &cliente, const QString &dispo, QString *errore)
{
    const auto [condizione, p] = filtroPezze(Database::dialect(m_conn), cliente, dispo);
    QString sql = u"SELECT KQ02_NUM_PEZZA FROM "_s + pezzeConLaDispo();
    if (!condizione.isEmpty())
        sql += u" WHERE "_s + condizione;
    sql += u" ORDER BY KQ02_NUM_PEZZA"_s;
    Query q(m_conn);
    if (!q.exec(sql, p)) {
        if (errore)
            *errore = q.lastError();
        return -1;
    }
    QStringList numeri;
    while (q.next())
        numeri << NullInTesto(q.value(0));
    // Read in the order of the numbers' index, the pieces come as SQLite
    // reads them: one it cannot compute ends the walk as the last one
    // does, and the pieces after it would be left out of the list unseen.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return -1;
    }
    int aggiunte = 0;
    for (const QString &n : numeri) {
        QString letturaFallita;
        aggiunte += aggiungi(n, &letturaFallita) ? 1 : 0;
        // The pieces read so far stay in the list; the rest is not taken
        // for pieces that are not there.
        if (!letturaFallita.isEmpty()) {
            if (errore)
                *errore = letturaFallita;
            return -1;
        }
    }
    return aggiunte;
}

void ModificaDatiPezza::elimina(int riga)
{
    // The header stays: it is the list's caption, not a piece.
    if (riga > 0 && riga < m_righe.size()) {
        m_righe.removeAt(riga);
        m_pezze.removeAt(riga - 1);
    }
}

void ModificaDatiPezza::annulla()
{
    m_righe = {intestazione()};
    m_pezze.clear();
}

QList<ModificaDatiPezza::Ristampa> ModificaDatiPezza::assegna(int campo, QString &valore)
{
    m_esito = {};
    const QList<CampoModificabile> &campi = campiModificaBagno();
    auto ristampa = [this]() -> QList<Ristampa> {
        if (msgBox(u"Vuoi ristampare i cartellini delle pezze modificate?"_s, Buttons::YesNo) !=
            Answer::Yes)
            return {};
        // The office piece form finds the piece in its work order's list by
        // the number that list shows: the global number of a row would name
        // another piece (or none) where the list shows progressives. The work
        // order is the piece's own now, should it have moved since it was
        // listed; a piece gone since has no label to print.
        const std::optional<bool> generale = pieces::idPezzaGenerale(u"nessun cartellino ristampato"_s);
        if (!generale)
            return {};
        QList<Ristampa> r;
        for (int i = 1; i < m_righe.size(); ++i) {
            const std::optional<Amount> n = numeroPezza(trimBlanks(m_righe[i].left(10)));
            if (!n)
                continue;
            QString errore;
            const std::optional<labels::PezzaInElenco> p =
                labels::pezzaInElencoUfficio(m_conn, n->toInteger(), *generale, &errore);
            if (!p) {
                erroreDb(u"Ristampa dei cartellini non riuscita."_s, errore);
                return {};
            }
            if (!p->numero.isEmpty())
                r.append({p->dispo, p->numero});
        }
        return r;
    };
    if (campo < 0 || campo >= campi.size()) {
        // No field chosen: the question names none and nothing is written,
        // but the labels of the listed pieces can still be reprinted.
        valore = NullInTesto(DbValue(regional::readTypedAmount(trimBlanks(valore)).value_or(Amount())));
        if (msgBox(u"Assegno il "_s + valore + u" al campo  di tutte le pezze selezionate?"_s, Buttons::YesNo) !=
            Answer::Yes)
            return {};
        m_esito.ok = true;
        return ristampa();
    }
    const CampoModificabile &c = campi[campo];
    QString errore;
    const std::optional<DbValue> v = valoreCampo(c, valore, &errore);
    if (!v) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return {};
    }
    // The user sees the number that will be written.
    if (c.numero)
        valore = NullInTesto(*v);
    if (msgBox(u"Assegno il "_s + valore + u" al campo "_s + c.caption + u" di tutte le pezze selezionate?"_s,
               Buttons::YesNo) != Answer::Yes)
        return {};
    // The pieces as listed, each at the place it was read: a refusal keeps
    // the list and the value typed for another try.
    m_esito = assegnaCampo(m_conn, c, *v, m_pezze);
    if (!m_esito.ok) {
        msgBox(m_esito.errore, Buttons::Ok, m_esito.cambiata ? Icon::Warning : Icon::Critical);
        return {};
    }
    return ristampa();
}

// ---- "Modifica rapida pezze" / "Modifica pezze" -------------------------

ModificaRapida::ModificaRapida(QString connessione, Modo modo) : m_conn(std::move(connessione)), m_modo(modo) {}

QString ModificaRapida::intestazione()
{
    return u"pezza      sc bag  metri    "_s;
}

void ModificaRapida::seleziona(int riga, bool si)
{
    if (riga >= 0 && riga < m_sel.size())
        m_sel[riga] = si;
}

void ModificaRapida::selezionaTutto(bool si)
{
    for (bool &s : m_sel)
        s = si;
}

bool ModificaRapida::leggiPezza(const QString &codice)
{
    const std::optional<Amount> n = numeroPezza(codice);
    if (!n) {
        msgBox(u"PEZZA INESISTENTE"_s);
        return false;
    }
    QString errore;
    const auto pezze = leggiPezzeElencate(m_conn, {u"KQ02_MT_LORDI"_s}, u"KQ02_NUM_PEZZA = ?"_s, {*n}, {}, &errore);
    // A read that failed is told as such: the piece may well be there.
    if (!pezze) {
        erroreDb(u"Lettura della pezza non riuscita."_s, errore);
        return false;
    }
    if (pezze->isEmpty()) {
        msgBox(u"PEZZA INESISTENTE"_s);
        return false;
    }
    const PezzaElencata &p = pezze->first();
    QString numero = NullInTesto(p.letta.value(u"KQ02_NUM_PEZZA"_s));
    const QString riga = numero + QString(std::max(0, 12 - int(numero.size())), u' ')
                         + NullInTesto(p.letta.value(u"KQ02_COD_NUMERO_KQ01"_s)) + QString(8, u' ') + u"mt. "_s
                         + AllineaDestra(metri(p.letta.value(u"KQ02_MT_LORDI"_s)), 10);
    m_righe << riga;
    m_sel << true;
    m_pezze << p;
    return true;
}

void ModificaRapida::azzera()
{
    m_righe.clear();
    m_sel.clear();
    m_pezze.clear();
}

bool ModificaRapida::caricaDispo(const QString &dispo, QString *errore)
{
    m_righe = {intestazione()};
    m_pezze = {std::nullopt};
    // The code and the code with the one blank after it an importer leaves:
    // two values of the column itself, so its index serves each keystroke.
    // Of a work order kept under both spellings, two work orders, the
    // pieces of the one named: the field would go on the other's too.
    const QString codice = codiceDellaChiave(dispo);
    const auto pezze = leggiPezzeElencate(
        m_conn, {u"KQ02_SCELTA"_s, u"KQ02_BAGNO"_s, u"KQ02_MT_LORDI"_s},
        u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s),
        codiceComeSalvato(codice) + parametriSpellingDellaDispo(codice), u"KQ02_NUM_PEZZA"_s, errore);
    if (!pezze) {
        m_sel = {true};
        return false;
    }
    for (const PezzaElencata &p : *pezze) {
        m_righe << ZeriSinistra(NullInLong(p.letta.value(u"KQ02_NUM_PEZZA"_s)), 9) + QString(3, u' ')
                       + CampoFisso(NullInTesto(p.letta.value(u"KQ02_SCELTA"_s)), 1) + QString(2, u' ')
                       + CampoFisso(NullInTesto(p.letta.value(u"KQ02_BAGNO"_s)), 3)
                       + AllineaDestra(metri(p.letta.value(u"KQ02_MT_LORDI"_s)), 7);
        m_pezze << p;
    }
    m_sel = QList<bool>(m_righe.size(), true);
    return true;
}

bool ModificaRapida::esegui(int campo, const QString &valore)
{
    m_esito = {};
    const QList<CampoModificabile> &campi = campiModificaRapida();
    if (campo < 0 || campo >= campi.size())
        return false;
    const CampoModificabile &c = campi[campo];
    QString errore;
    const std::optional<DbValue> v = valoreCampo(c, valore, &errore);
    if (!v) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    const QString fine = m_modo == Modo::Scansione ? u" di tutte le pezze?"_s : u" di tutte le pezze selezionate?"_s;
    if (msgBox(u"Assegno il valore "_s + valore + u" al calmpo "_s + c.caption + fine, Buttons::YesNo) !=
        Answer::Yes)
        return false;
    // The pieces of the rows taken, as they were listed. The heading of the
    // work-order list is never a piece, selected or not.
    QList<PezzaElencata> pezze;
    QList<int> righe;
    for (int i = 0; i < m_righe.size(); ++i) {
        const std::optional<PezzaElencata> &p = m_pezze.value(i);
        if (m_sel.value(i) && p) {
            pezze << *p;
            righe << i;
        }
    }
    m_esito = assegnaCampo(m_conn, c, *v, pezze);
    // Their counts move with the write, or with a refusal to the piece as
    // stored now: the same list can be given the field again, or another.
    for (qsizetype k = 0; k < righe.size(); ++k)
        m_pezze[righe[k]] = pezze[k];
    if (!m_esito.ok) {
        msgBox(m_esito.errore, Buttons::Ok, m_esito.cambiata ? Icon::Warning : Icon::Critical);
        return false;
    }
    msgBox(u"Modifica completata"_s, Buttons::Ok);
    return true;
}

} // namespace tz
