#include "esitoprove.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

const QString &esitoTitolo()
{
    static const QString t = u"Esito prove"_s;
    return t;
}

void esitoErrore(const QString &testo, const QString &errore)
{
    msgBox(testo + (errore.isEmpty() ? QString() : u" ("_s + errore + u")"_s), Buttons::Ok, Icon::Critical,
           esitoTitolo());
}

} // namespace

const QList<RigaEsitoProve> &righeEsitoProve()
{
    static const QList<RigaEsitoProve> righe = {
        {u"KQ17_TITOLO"_s, {}, 1, 1, 20},
        {u"KQ17_COLORE"_s, {u"Colore\\variante a campione:"_s}, 6, 1, 40},
        {u"KQ17_CENTRO"_s, {u"Centro\\cimosa:"_s}, 11, 1, 20},
        {u"KQ17_DRITTO"_s, {u"Testa \\ Coda:"_s}, 16, 1, 50},
        {u"KQ17_ALTEZZA"_s, {u"Altezza riscontrata:"_s}, 21, 1, 50},
        {u"KQ17_PESOMTQ"_s, {u"Peso al mt2:"_s}, 26, 1, 50},
        {u"KQ17_PESOMTL"_s, {u"Peso al ml:"_s}, 31, 1, 50},
        {u"KQ17_STABL"_s, {u"Stabilità al lavaggio"_s}, 36, 1, 50},
        {u"KQ17_LAVAGGIOT"_s, {{}, u"Trama:"_s}, 41, 1, 50},
        {u"KQ17_LAVAGGIOC"_s, {{}, u"Catena:"_s}, 46, 1, 50},
        {u"KQ17_SECCOT"_s, {u"A secco"_s, u"Trama:"_s}, 126, -1, 50},
        {u"KQ17_SECCOC"_s, {{}, u"Catena:"_s}, 121, -1, 50},
        {u"KQ17_STABS"_s, {u"Stabilità allo stiro"_s}, 51, 1, 50},
        {u"KQ17_STIROT"_s, {{}, u"Trama:"_s}, 56, 1, 50},
        {u"KQ17_STIROC"_s, {{}, u"Catena:"_s}, 61, 1, 50},
        {u"KQ17_HOFF"_s, {u"Stabilità alla pressa hoffman:"_s}, 66, 1, 50},
        {u"KQ17_HOFFMANT"_s, {{}, u"Trama:"_s}, 71, 1, 50},
        {u"KQ17_HOFFMANC"_s, {{}, u"Catena:"_s}, 76, 1, 50},
        {u"KQ17_SPRAY"_s, {u"Spray test:"_s}, 81, 1, 50},
        {u"KQ17_SFREGA"_s, {u"Sfregamento"_s}, 106, -1, 50},
        {u"KQ17_SFREGS"_s, {{}, u"Secco:"_s}, 86, 1, 50},
        {u"KQ17_SFREGU"_s, {{}, u"Umido:"_s}, 91, 1, 50},
        {u"KQ17_SOLIDITAb"_s, {u"Solidità:"_s}, 111, -1, 50},
        {u"KQ17_SOLIDITA"_s, {}, 96, 1, 50},
    };
    return righe;
}

namespace {

// Row and reading (0-based) of a box index; {-1, -1} when it is no grid cell.
std::pair<int, int> esitoPosto(int indice)
{
    const QList<RigaEsitoProve> &righe = righeEsitoProve();
    for (int r = 0; r < righe.size(); ++r)
        for (int k = 0; k < 5; ++k)
            if (righe[r].primo + k * righe[r].passo == indice)
                return {r, k};
    return {-1, -1};
}

int esitoIndice(int riga, int lettura)
{
    const RigaEsitoProve &r = righeEsitoProve()[riga];
    return r.primo + lettura * r.passo;
}

// A box as the user finds it on the sheet: its row's captions, the group's
// first, and the reading ("Stabilità al lavaggio Trama: 2").
QString etichettaEsito(const QString &colonna)
{
    if (colonna == u"KQ17_FATTURATA"_s)
        return u"Fatturata"_s;
    const QList<RigaEsitoProve> &righe = righeEsitoProve();
    for (int r = 0; r < righe.size(); ++r) {
        const QString &prefisso = righe[r].prefisso;
        if (!colonna.startsWith(prefisso, Qt::CaseInsensitive) || colonna.size() != prefisso.size() + 1)
            continue;
        // A row under a group caption ("Trama:") is named with its group.
        QString gruppo = righe[r].didascalie.value(0);
        for (int g = r - 1; g >= 0 && gruppo.isEmpty(); --g)
            gruppo = righe[g].didascalie.value(0);
        QStringList parti{gruppo.isEmpty() ? u"Titolo"_s : gruppo, righe[r].didascalie.value(1)};
        parti.removeAll(QString());
        const QString nome = parti.join(u' ');
        return nome + u" "_s + colonna.right(1);
    }
    return colonna;
}

// The sheet of a work order: under either spelling of its number, but of a
// work order kept under both (two work orders, each with its own sheet)
// only its own spelling's, or one's sheet would show and write the other's.
QString esitoDellaDispo()
{
    return u"KQ17_COD_NUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ17_COD_NUM_KQ01"_s);
}

Params esitoParametriDispo(const QString &dispo)
{
    return codiceComeSalvato(dispo) << parametriSpellingDellaDispo(dispo);
}

} // namespace

QString colonnaEsitoProve(int indice)
{
    if (indice == kEsitoDispo)
        return u"KQ17_COD_NUM_KQ01"_s;
    if (indice == kEsitoFatturata)
        return u"KQ17_FATTURATA"_s;
    const auto [r, k] = esitoPosto(indice);
    return r < 0 ? QString() : righeEsitoProve()[r].prefisso + QString::number(k + 1);
}

const QList<int> &caselleEsitoProve()
{
    static const QList<int> c = [] {
        QList<int> out{kEsitoDispo};
        for (int r = 0; r < righeEsitoProve().size(); ++r)
            for (int k = 0; k < 5; ++k)
                out << esitoIndice(r, k);
        out << kEsitoFatturata;
        return out;
    }();
    return c;
}

int casellaDopoInvio(int indice)
{
    if (indice == kEsitoDispo)
        return esitoIndice(0, 0);
    const auto [r, k] = esitoPosto(indice);
    if (r < 0)
        return indice;
    const int ultima = int(righeEsitoProve().size()) - 1;
    if (r < ultima)
        return esitoIndice(r + 1, k);
    return k < 4 ? esitoIndice(0, k + 1) : indice;
}

EsitoProve::EsitoProve(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<QHash<QString, QString>> EsitoProve::carica(const QString &dispo)
{
    QStringList colonne;
    for (int i : caselleEsitoProve())
        colonne << colonnaEsitoProve(i);
    Query q(m_conn);
    // The sheet under both spellings of the work order's number: one an
    // importer stored with a blank after it is this sheet, not a missing one.
    if (!q.exec(u"SELECT "_s + colonne.join(u", "_s) + u" FROM KQ17_TABPROVE WHERE "_s + esitoDellaDispo() +
                    u" ORDER BY KQ17_COD_NUM_KQ01"_s,
                esitoParametriDispo(dispo))) {
        esitoErrore(u"Errore nella lettura della scheda prove"_s, q.lastError());
        m_nonLetta = codiceDellaChiave(dispo);
        return std::nullopt;
    }
    m_nonLetta.clear();
    QHash<QString, QString> out;
    const bool c = q.next();
    for (int i = 0; i < colonne.size(); ++i) {
        const DbValue v = c ? q.value(i) : DbValue();
        out.insert(colonne[i], NullInTesto(v));
    }
    out.insert(u"KQ17_COD_NUM_KQ01"_s, trimBlanks(dispo));
    m_dispoLetta = codiceDellaChiave(dispo);
    m_letti = out;
    return out;
}

bool EsitoProve::scrivi(Transaction &tx, const QString &dispo, const QHash<QString, QString> &valori)
{
    QStringList colonne, cambiate;
    Params p, pCambiate;
    const bool letti = m_dispoLetta == dispo;
    for (int i : caselleEsitoProve()) {
        if (i == kEsitoDispo)
            continue;
        const QString c = colonnaEsitoProve(i);
        colonne << c;
        const QString v = valori.value(c);
        p << (v.isEmpty() ? DbValue() : DbValue(v));
        if (!letti || v != m_letti.value(c)) {
            cambiate << c;
            pCambiate << p.last();
        }
    }
    // One row per work order, with no unique key behind it: the look and
    // the insert are made under the table's lock, so two workstations on
    // the same sheet cannot both add it.
    if (!tx.lockTable(u"KQ17_TABPROVE"_s))
        return false;
    // Under both spellings, as carica() reads it: a sheet stored with the
    // blank is written into, not joined by a second row.
    const std::optional<DbValue> c =
        tx.scalar(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE "_s + esitoDellaDispo(), esitoParametriDispo(dispo));
    if (!c)
        return false;
    const bool nessuna = c->isNull() || c->integer() == 0;
    // A sheet whose row could not be read shows none of it: its empty boxes
    // would be written over the stored row as changes.
    if (!nessuna && m_nonLetta == dispo) {
        tx.fail(u"la scheda prove della disposizione %1 non è stata letta: riaprirla per modificarla"_s.arg(dispo));
        return false;
    }
    if (nessuna) {
        QStringList segni(colonne.size() + 1, u"?"_s);
        p.prepend(DbValue(dispo));
        return tx.exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, "_s + colonne.join(u", "_s) + u") VALUES ("_s
                           + segni.join(u", "_s) + u')',
                       p);
    }
    // Only what changed since the row was read: a box left as shown keeps
    // what another workstation wrote meanwhile.
    if (cambiate.isEmpty())
        return true;
    if (letti) {
        // A box typed here that another workstation stored otherwise since
        // the read is not written over unseen: the save is refused, saying
        // what stands now, and the next one writes what is typed.
        std::optional<Query> q = tx.select(u"SELECT "_s + cambiate.join(u", "_s) + u" FROM KQ17_TABPROVE WHERE "_s +
                                               esitoDellaDispo() + u" ORDER BY KQ17_COD_NUM_KQ01"_s,
                                           esitoParametriDispo(dispo));
        if (!q)
            return false;
        if (q->next()) {
            QStringList conflitti;
            for (int i = 0; i < cambiate.size(); ++i) {
                const QString &c = cambiate[i];
                const QString ora = NullInTesto(q->value(i));
                if (ora != m_letti.value(c) && ora != valori.value(c)) {
                    conflitti << etichettaEsito(c) + u": "_s + ora;
                    m_letti.insert(c, ora);
                }
            }
            if (!conflitti.isEmpty()) {
                tx.fail(u"un'altra postazione ha modificato la scheda nel frattempo ("_s + conflitti.join(u"; "_s) +
                        u").\nSulla scheda restano i dati digitati: registrare di nuovo per scriverli al posto di "
                        "questi."_s);
                return false;
            }
        }
    }
    pCambiate << esitoParametriDispo(dispo);
    return tx.exec(u"UPDATE KQ17_TABPROVE SET "_s + cambiate.join(u" = ?, "_s) + u" = ? WHERE "_s + esitoDellaDispo(),
                   pCambiate);
}

void EsitoProve::scritti(const QString &dispo, const QHash<QString, QString> &valori)
{
    m_dispoLetta = dispo;
    for (int i : caselleEsitoProve())
        if (i != kEsitoDispo)
            m_letti.insert(colonnaEsitoProve(i), valori.value(colonnaEsitoProve(i)));
}

bool EsitoProve::registra(const QString &dispo, const QHash<QString, QString> &valori)
{
    // By the key as stored, as carica() read it: of a work order kept under
    // both spellings, the one with the blank writes its own sheet.
    const QString d = codiceDellaChiave(dispo);
    if (d.isEmpty())
        return false;
    Transaction tx(m_conn);
    if (!scrivi(tx, d, valori) || !tx.commit()) {
        // Said once the transaction is closed.
        const QString errore = tx.lastError();
        tx.rollback();
        esitoErrore(u"Scheda prove non registrata"_s, errore);
        return false;
    }
    scritti(d, valori);
    return true;
}

bool EsitoProve::conferma(const AperturaEsitoProve &a, const QHash<QString, QString> &valori, const QString &ccolore)
{
    const QString d = codiceDellaChiave(a.dispo);
    if (d.isEmpty())
        return false;
    // Every value typed must fit its box before anything is written. One
    // left as it was read is not written again: a stored value wider than
    // its box (the column takes more) passes and stays whole.
    const bool letti = m_dispoLetta == d;
    for (const RigaEsitoProve &r : righeEsitoProve())
        for (int k = 1; k <= 5; ++k)
            if (const QString c = r.prefisso + QString::number(k);
                valori.value(c).size() > r.lunghezza && !(letti && valori.value(c) == m_letti.value(c))) {
                esitoErrore(u"Il valore di %1%2 supera i %3 caratteri: scheda non registrata"_s.arg(r.prefisso)
                                .arg(k)
                                .arg(r.lunghezza),
                            {});
                return false;
            }
    // The sheet's customer as the work-order form read it to find the sheet:
    // "1.045" is customer 1045, and a code that names none has no sheet.
    const int64_t cliente = codiceDelCliente(a.cliente);
    // An article sheet found gone at an earlier "Conferma" (said then) is
    // one the card has no longer: the sheet is saved without it.
    const bool scheda = cliente > 0 && !m_articoloSparito;
    if (scheda && ccolore.trimmed().size() > 10) {
        esitoErrore(u"Il campo \"Colore\\variante a campione\" supera i 10 caratteri: scheda non registrata"_s, {});
        return false;
    }
    // The marker's name is the work order: it must stay a file of the folder.
    // A file that stands but cannot be read is no file without the key: the
    // sheet would be saved without the signal the workstation may give.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        esitoErrore(u"Impossibile leggere "_s + QDir::toNativeSeparators(pathZeriradIni()) +
                        u" ([Zerirad] Schede): scheda non registrata"_s,
                    {});
        return false;
    }
    const QString cartella = trimBlanks(ini.value(u"Zerirad"_s, u"Schede"_s));
    const bool segnala = !cartella.isEmpty() &&
                         msgBox(u"Vuoi segnalare la compilazione della scheda?"_s, Buttons::YesNo) == Answer::Yes;
    if (segnala && (d.contains(u'/') || d.contains(u'\\') || d.contains(u".."_s) || d.contains(u':'))) {
        esitoErrore(u"Il numero della disposizione \"%1\" non può dare il nome di un file: scheda non registrata"_s.arg(d),
                    {});
        return false;
    }
    Transaction tx(m_conn);
    bool ok = scrivi(tx, d, valori);
    // The card as the sheet was opened with it is the article's own, or
    // what the article form set since.
    const QString cartaLetta = m_cartaLetta.value_or(a.ccolore.trimmed());
    const Params articolo{DbValue(Amount(static_cast<long long>(cliente))), DbValue(a.articolo)};
    if (ok && scheda && ccolore.trimmed() != cartaLetta) {
        // The card the article holds now, held until the save ends, against
        // the one read: another workstation's card is not written over
        // unseen. Read as the work-order form hands it over.
        std::optional<Query> q = tx.selectForUpdate(
            u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? AND KQ13_CODART = ?"_s, articolo);
        ok = q.has_value();
        if (ok && !q->next()) {
            m_articoloSparito = true;
            tx.fail(u"l'articolo %1 è stato eliminato da un'altra postazione nel frattempo: il colore a campione "
                    "non vi può essere scritto.\nConfermare di nuovo per registrare la scheda senza."_s.arg(a.articolo));
            ok = false;
        } else if (ok) {
            const QString ora = NullInTesto(q->value(0)).remove(u' ');
            if (ora != cartaLetta && ora != ccolore.trimmed()) {
                m_cartaLetta = ora;
                tx.fail(u"un'altra postazione ha modificato l'articolo nel frattempo (Colore\\variante a campione: "_s +
                        ora + u").\nSulla scheda resta il colore digitato: confermare di nuovo per scriverlo al posto "
                              "di questo."_s);
                ok = false;
            }
        }
        if (ok)
            ok = tx.exec(u"UPDATE KQ13_ARTICOLI SET KQ13_CCOLORE = ? WHERE KQ13_CODCLI = ? AND KQ13_CODART = ?"_s,
                         Params{DbValue(ccolore.trimmed())} << articolo);
    }
    if (ok && segnala)
        // The work order under both spellings of its number: one an importer
        // stored with a blank after it is this sheet's too; but of one kept
        // under both, two work orders, only the sheet's own.
        ok = tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_SCHEDADT = ?, KQ01_SCHEDAST = 'S' "
                     "WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s
                         + condizioneSpellingDellaDispo(u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s),
                     Params{DbValue(QDateTime::currentDateTime())} << codiceComeSalvato(d)
                                                                   << parametriSpellingDellaDispo(d));
    if (!ok || !tx.commit()) {
        const QString errore = tx.lastError();
        tx.rollback();
        esitoErrore(u"Scheda prove non registrata"_s, errore);
        return false;
    }
    scritti(d, valori);
    m_cartaLetta = ccolore.trimmed();
    if (segnala) {
        QString errore;
        // The marker is named by the number without the importer's blank:
        // a file name ending in a blank is no name the shares keep.
        if (!scriviFile(cartella + trimBlanks(d), QByteArrayView("\r\n"), &errore)) {
            esitoErrore(u"Scheda registrata, ma la segnalazione non è stata scritta"_s, errore);
            return false;
        }
    }
    return true;
}

} // namespace tz::lab
