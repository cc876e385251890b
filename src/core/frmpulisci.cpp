#include "frmpulisci.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

namespace tz {

// ---- The cleaning password ------------------------------------------------

namespace {

const QString kSezioneAmbiente = QStringLiteral("Ambiente");
const QString kChiavePassword = QStringLiteral("PasswordPulizia");
// The hash of the password delivered with the program ("000000-000"); the
// installation replaces it through the set-up form.
const char kHashPredefinito[] =
    "$argon2id$v=19$m=65536,t=2,p=1$KmwUVtqEtap+q4tsLCZ85Q$RID2CSP5hcybNEfS/oKN5HULL/BLeLqp+BQ3HxjvFOI";

} // namespace

bool VerificaPasswordPulizia(const QString &password, bool *illeggibile)
{
    // The file read whole: one that cannot be read is no file without a
    // password of its own, where the delivered one would open the cleaning.
    bool nonLetto = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathTarnoIni(), &nonLetto);
    if (illeggibile)
        *illeggibile = nonLetto;
    if (nonLetto)
        return false;
    QString hash = ini.value(kSezioneAmbiente, kChiavePassword).trimmed();
    if (hash.isEmpty())
        hash = QString::fromLatin1(kHashPredefinito);
    return IsPasswordHash(hash) && VerificaHash(hash, password);
}

bool ImpostaPasswordPulizia(const QString &password)
{
    const QString hash = HashPassword(password);
    return !hash.isEmpty() && ScriviIni(pathTarnoIni(), kSezioneAmbiente, kChiavePassword, hash);
}

// ---- "Esegui" --------------------------------------------------------------

bool annoPuliziaValido(const QString &anno)
{
    static const QRegularExpression due(QStringLiteral("^[0-9]{2}$"));
    return due.match(anno).hasMatch();
}

namespace {

// The work orders of step 1, and of the simulation that lists them: of the
// years up to the one given, neither open nor inspected (one without a
// state stays). A work order kept under both spellings of its number is two
// work orders; while the other spelling's stays, this one stays too: its
// pieces, processing lines and origin pieces would otherwise be the other's
// (they would no longer have a work order of their own spelling), counted
// and listed under it.
QString condizioneSchedePulite(const Dialect &d)
{
    return QStringLiteral("%1 <= ? AND KQ01_STATO <> 'A' AND KQ01_STATO <> 'C' AND ")
               .arg(d.left(QStringLiteral("KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"), 2))
           + senzaGemella(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"),
                          QStringLiteral("KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"), {},
                          QStringLiteral("ESATTA.KQ01_STATO IS NULL OR ESATTA.KQ01_STATO = 'A' OR "
                                         "ESATTA.KQ01_STATO = 'C'"));
}

} // namespace

QList<PassoPulizia> passiPulizia(const QString &connection)
{
    const Dialect d = Database::dialect(connection);
    auto anno = [](const QString &a) { return QStringList{a}; };
    auto annoDdt = [](const QString &a) { return QStringList{QStringLiteral("20") + a}; };
    auto nessuno = [](const QString &) { return QStringList{}; };
    // Pieces on a packing list of those years, but only of work orders
    // that are gone: the pieces of a work order still open, inspected or
    // without a state are never deleted. A row is its work order's whether
    // either of them keeps the blank an importer leaves after the number.
    const QString pezze =
        QStringLiteral("%1 <= ? AND COALESCE(KQ02_NUM_PACKL_KQ04, 0) <> 0 AND NOT EXISTS "
                       "(SELECT 1 FROM KQ01_SCHEDE WHERE %2)")
            .arg(d.left(QStringLiteral("KQ02_COD_NUMERO_KQ01"), 2),
                 inCodiceComeSalvato(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01")));
    const QString schede = codiciComeSalvatiDa(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("FROM KQ01_SCHEDE"));
    const QString &difetti = doveDifettiDiDispoSenzaPezze();
    return {
        {QStringLiteral("KQ01_SCHEDE"), QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE ") + condizioneSchedePulite(d),
         QStringLiteral("DISPO FATTE"), anno},
        {QStringLiteral("KQ02_PEZZE"), QStringLiteral("DELETE FROM KQ02_PEZZE WHERE ") + pezze,
         QStringLiteral("PEZZE FATTE"), anno, PassoPulizia::Conteggio::Pezze, pezze},
        {QStringLiteral("KQ03_DIFETTI"), QStringLiteral("DELETE FROM KQ03_DIFETTI WHERE ") + difetti,
         QStringLiteral("DIFETTI FATTI"), nessuno, PassoPulizia::Conteggio::Difetti, difetti},
        {QStringLiteral("KQ04_PACKINGLIST"),
         QStringLiteral("DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 NOT IN "
                        "(SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE)"),
         QStringLiteral("PL FATTI"), nessuno},
        {QStringLiteral("KQ05_PROVE"),
         QStringLiteral("DELETE FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 NOT IN (") + schede + u')',
         QStringLiteral("PROVE FATTE"), nessuno},
        {QStringLiteral("KQ16_BROGLIACCIO"), QStringLiteral("DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO <= ?"),
         QStringLiteral("DDT FATTI"), annoDdt},
        {QStringLiteral("KQ21_PEZZEORIGINE"),
         QStringLiteral("DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 NOT IN (") + schede + u')',
         QStringLiteral("MATRICOLE FATTE"), nessuno},
    };
}

namespace {

std::optional<QSet<QString>> tabelleEsistenti(const QString &connection, QString *errore)
{
    Query q(connection);
    if (!q.exec(Database::dialect(connection).tablesQuery())) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QSet<QString> out;
    while (q.next())
        out.insert(NullInTesto(q.value(0)).toUpper());
    return out;
}

} // namespace

QList<EsitoPasso> EseguiPulizia(const QString &connection, const QString &anno,
                                const std::function<void(const PassoPulizia &, const EsitoPasso &)> &dopo)
{
    QList<EsitoPasso> esiti;
    const QList<PassoPulizia> passi = passiPulizia(connection);
    QString errore;
    const auto esistenti = tabelleEsistenti(connection, &errore);
    for (int i = 0; i < passi.size(); ++i) {
        const PassoPulizia &p = passi[i];
        EsitoPasso e;
        e.passo = i;
        if (!esistenti) {
            e.errore = errore;
        } else if (!esistenti->contains(p.tabella.toUpper())) {
            e.ok = true; // no table, nothing to delete
        } else {
            Params params;
            for (const QString &v : p.parametri(anno))
                params.append(v);
            Transaction tx(connection);
            switch (p.conteggio) {
            case PassoPulizia::Conteggio::Pezze:
                // One pass for the whole year, the pieces' counts kept for
                // their keys as the piece trigger keeps them.
                if (trattieniVersioniDove(tx, p.dove, params))
                    eliminaTrattenute(tx, [&] { return tx.exec(p.sql, params); });
                break;
            case PassoPulizia::Conteggio::Difetti: eliminaDifettiSenzaPezza(tx, p.dove, params); break;
            case PassoPulizia::Conteggio::Nessuno: tx.exec(p.sql, params); break;
            }
            e.ok = tx.commit();
            if (!e.ok)
                e.errore = tx.lastError();
        }
        esiti.append(e);
        if (dopo)
            dopo(p, e);
        if (!e.ok)
            break;
    }
    return esiti;
}

// ---- "Simula" --------------------------------------------------------------

QString percorsoSimulazione()
{
    return programFile(QStringLiteral("pulizia.csv"));
}

int SimulaPulizia(const QString &connection, const QString &anno, const QString &percorso, QString *errore)
{
    const Dialect d = Database::dialect(connection);
    Query q(connection);
    // By number: unordered, each engine wrote the file its own way, and
    // PostgreSQL moved a work order changed since to the end.
    if (!q.exec(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE "
                               "FROM KQ01_SCHEDE WHERE %1 ORDER BY KQ01_COD_NUMERO_KQ02")
                    .arg(condizioneSchedePulite(d)),
                {anno})) {
        if (errore)
            *errore = q.lastError();
        return -1;
    }
    QByteArray bytes;
    int righe = 0;
    while (q.next()) {
        QStringList campi;
        for (int i = 0; i < 5; ++i) {
            const DbValue v = q.value(i);
            campi << testoComeSalvato(v);
        }
        bytes += cp1252::encode(campi.join(u';')) + "\r\n";
        ++righe;
    }
    // A failure met at a work order ends the walk as the last one does: the
    // lines before it are not what "Esegui" would delete.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return -1;
    }
    ScritturaFile f(percorso);
    if (!f.apri() || !f.scrivi(bytes) || !f.concludi()) {
        if (errore)
            *errore = f.motivo();
        return -1;
    }
    return righe;
}

// ---- "Esegui PR" ----------------------------------------------------------

QString connessioneArchivio(bool *illeggibile)
{
    return LeggiIniTutto(pathTarnoIni(), illeggibile)
        .value(QStringLiteral("DataBase"), QStringLiteral("ConnessioneOLD"))
        .trimmed();
}

namespace {

struct PezzaSenzaLista {
    DbValue dispo, prog, numero;
};

// A condition that finds the same year or number as the archive value: a
// text compared trimmed and case-blind (the column is; the trimming alone
// would lose that), a number as a number. A missing value names no list:
// the main lists that lack it too are other lists.
QString stessoValore(const QString &colonna, const DbValue &v, Params &params)
{
    if (v.isNull())
        return QStringLiteral("1 = 0");
    if (v.isText()) {
        params.append(trimBlanks(v.text()));
        return QStringLiteral("LOWER(TRIM(%1)) = LOWER(?)").arg(colonna);
    }
    params.append(v);
    return colonna + QStringLiteral(" = ?");
}

// What another workstation made of the piece since it was read, for the
// refusal: read inside the restore's transaction, which then fails.
QString pezzaCambiata(Transaction &tx, const PezzaSenzaLista &p)
{
    const auto detto = [](const QString &cosa, const QString &ora = {}) {
        return QStringLiteral("la pezza è stata %1 nel frattempo da un'altra postazione%2: lasciata com'è")
            .arg(cosa, ora.isEmpty() ? QString() : QStringLiteral(" (ora ") + ora + u')');
    };
    std::optional<Query> q = tx.select(QStringLiteral("SELECT KQ02_NUM_PACKL_KQ04, KQ02_NUM_PEZZA FROM KQ02_PEZZE "
                                                      "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"),
                                       {p.dispo, p.prog});
    if (!q)
        return tx.lastError();
    if (!q->next())
        return tx.ok() ? detto(QStringLiteral("eliminata")) : tx.lastError();
    const DbValue lista = q->value(0), numero = q->value(1);
    if (!(numero == p.numero))
        return detto(QStringLiteral("rinumerata"), QStringLiteral("numero ") + NullInTesto(numero));
    if (NullInValuta(lista) != Amount())
        return detto(QStringLiteral("messa su una packing list"), QStringLiteral("packing list ") + NullInTesto(lista));
    return detto(QStringLiteral("cambiata"));
}

const char *const kColonneLista[] = {"KQ04_DATA",    "KQ04_DESTINATAR", "KQ04_MT_LORDI", "KQ04_BONIFICO",
                                     "KQ04_COLLI",   "KQ04_N_BOLLA",    "KQ04_NOTESPED", "KQ04_ANNO_B",
                                     "KQ04_DATA_B",  "KQ04_ANNO",       "KQ04_NUMERO"};

} // namespace

EsitoRipristino RipristinaPackingList(const QString &principale, const QString &archivio)
{
    EsitoRipristino esito;
    QList<PezzaSenzaLista> pezze;
    {
        Query q(principale);
        if (!q.exec(QStringLiteral("SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA FROM KQ02_PEZZE "
                                   "WHERE KQ02_NUM_PACKL_KQ04 = 0"))) {
            esito.problemi << QStringLiteral("Database principale: ") + q.lastError();
            esito.interrotto = true;
            return esito;
        }
        while (q.next())
            pezze.append({q.value(0), q.value(1), q.value(2)});
        // A failure met at a piece ends the walk as the last one does: the
        // pieces before it are not all those on no list.
        if (letturaInterrotta(q)) {
            esito.problemi << QStringLiteral("Database principale: ") + q.lastError();
            esito.interrotto = true;
            return esito;
        }
    } // read to its end before anything is written

    QStringList colonne;
    for (const char *c : kColonneLista)
        colonne << QLatin1String(c);
    const QString elenco = colonne.join(QStringLiteral(", "));

    for (const PezzaSenzaLista &p : pezze) {
        // A piece without a global number has no archive piece of its own:
        // the 0 it would look for is every unnumbered piece's.
        if (!haNumeroGlobale(p.numero))
            continue;
        const QString chi = NullInTesto(p.dispo) + u'/' + NullInTesto(p.prog);
        DbValue idArchivio;
        {
            Query q(archivio);
            // Ordered, so that a global number the archive carries twice
            // names the same piece on either engine.
            if (!q.exec(QStringLiteral("SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0 "
                                       "AND KQ02_NUM_PEZZA = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG LIMIT 1"),
                        {p.numero})) {
                esito.problemi << QStringLiteral("Archivio: ") + q.lastError();
                esito.interrotto = true;
                return esito;
            }
            if (!q.next())
                continue; // on no list in the archive either
            idArchivio = q.value(0);
        }
        QList<DbValue> lista;
        {
            Query q(archivio);
            if (!q.exec(QStringLiteral("SELECT %1 FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?").arg(elenco),
                        {idArchivio})) {
                esito.problemi << QStringLiteral("Archivio: ") + q.lastError();
                esito.interrotto = true;
                return esito;
            }
            if (!q.next()) {
                esito.problemi << chi + QStringLiteral(": packing list %1 mancante nell'archivio").arg(NullInTesto(idArchivio));
                continue;
            }
            for (int i = 0; i < colonne.size(); ++i)
                lista.append(q.value(i));
        }

        Transaction tx(principale);
        // "Look, then add when missing": a second workstation restoring at
        // the same time waits here, and then finds the list this one added.
        tx.lockTable(QStringLiteral("KQ04_PACKINGLIST"));
        Params trova;
        // One after the other: the values are bound in this order.
        QString filtro = stessoValore(QStringLiteral("KQ04_ANNO"), lista[9], trova);
        filtro += QStringLiteral(" AND ") + stessoValore(QStringLiteral("KQ04_NUMERO"), lista[10], trova);
        std::optional<DbValue> id =
            tx.scalar(QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE ") + filtro
                          + QStringLiteral(" ORDER BY KQ04_NUM_PACKL_KQ02 LIMIT 1"),
                      trova);
        if (id && id->isNull()) {
            Params valori{QStringLiteral("A")};
            for (const DbValue &v : lista)
                valori.append(v);
            id = tx.scalar(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_STATO, %1) VALUES (?%2) "
                                          "RETURNING KQ04_NUM_PACKL_KQ02")
                               .arg(elenco, QStringLiteral(", ?").repeated(colonne.size())),
                           valori);
        }
        if (id && !id->isNull()) {
            // The piece as it was read: still on no list, and still of the
            // global number that found the list (a piece renumbered, or
            // another one stored at its place, is not the archive's piece).
            // One another workstation changed since keeps what it has now,
            // and the list added for it goes with the transaction.
            const std::optional<Query> u =
                tx.select(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                         "AND KQ02_COD_PROG = ? AND KQ02_NUM_PACKL_KQ04 = 0 AND KQ02_NUM_PEZZA = ?"),
                          {*id, p.dispo, p.prog, p.numero});
            if (u && u->rowsAffected() == 0)
                tx.fail(pezzaCambiata(tx, p));
        }
        if (!id || id->isNull() || !tx.commit()) {
            esito.problemi << chi + QStringLiteral(": ") + tx.lastError();
            continue;
        }
        ++esito.contatore;
    }
    return esito;
}

// ---- The form -------------------------------------------------------------

FrmPulisci::FrmPulisci(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPulisci"));
    setWindowTitle(QStringLiteral("Pullizia archivio"));
    auto *label = new QLabel(QStringLiteral("Pulisci fino all'anno:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(QStringLiteral("00"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(2);
    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Esegui"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Simula"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Esegui PR"));
    connect(Command1, &QPushButton::clicked, this, &FrmPulisci::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmPulisci::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmPulisci::Command3_Click);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(Command2, 1, 1);
    grid->addWidget(Command3, 2, 0, 1, 2);
}

bool FrmPulisci::annoValido()
{
    if (annoPuliziaValido(Text1->text()))
        return true;
    msgBox(QStringLiteral("Indicare l'anno con due cifre (ad esempio 07)"), Buttons::Ok, Icon::Warning);
    return false;
}

void FrmPulisci::Command1_Click()
{
    const std::optional<QString> typed = PromptService::current().input(QStringLiteral("inserisci password"), {}, {}, true);
    bool illeggibile = false;
    if (!VerificaPasswordPulizia(typed.value_or(QString()), &illeggibile)) {
        if (illeggibile)
            msgBox(QStringLiteral("Impossibile leggere %1: la password di pulizia non si può verificare, nulla "
                                  "è stato eliminato.")
                       .arg(QDir::toNativeSeparators(pathTarnoIni())),
                   Buttons::Ok, Icon::Critical);
        return;
    }
    if (!annoValido())
        return;
    const QList<EsitoPasso> esiti =
        EseguiPulizia(mainConnection(), Text1->text(), [](const PassoPulizia &p, const EsitoPasso &e) {
            if (e.ok)
                msgBox(p.messaggio);
            else
                msgBox(QStringLiteral("Pulizia di %1 non riuscita: %2\nLa pulizia si è fermata qui; i passi "
                                      "precedenti sono stati eseguiti.")
                           .arg(p.tabella, e.errore),
                       Buttons::Ok, Icon::Critical);
        });
    if (!esiti.isEmpty() && esiti.last().ok)
        msgBox(QStringLiteral("FINITO"));
}

void FrmPulisci::Command2_Click()
{
    if (!annoValido())
        return;
    QString errore;
    const QString percorso = percorsoSimulazione();
    if (SimulaPulizia(mainConnection(), Text1->text(), percorso, &errore) < 0) {
        msgBox(QStringLiteral("Simulazione non riuscita (%1): %2").arg(percorso, errore), Buttons::Ok, Icon::Critical);
        return;
    }
    msgBox(QStringLiteral("DISPO FATTE"));
}

void FrmPulisci::Command3_Click()
{
    bool illeggibile = false;
    const QString archivio = connessioneArchivio(&illeggibile);
    if (illeggibile) {
        // The key may well be there: "missing" would send the user to add it.
        msgBox(QStringLiteral("Impossibile leggere %1: la connessione all'archivio non si conosce, nulla è stato "
                              "ripristinato.")
                   .arg(QDir::toNativeSeparators(pathTarnoIni())),
               Buttons::Ok, Icon::Critical);
        return;
    }
    if (archivio.isEmpty()) {
        msgBox(QStringLiteral("Manca la connessione all'archivio ([DataBase] ConnessioneOLD in TarnoZT.ini)"), Buttons::Ok,
               Icon::Warning);
        return;
    }
    const EsitoRipristino e = RipristinaPackingList(mainConnection(), archivio);
    QString testo = QStringLiteral("completato: ") + QString::number(e.contatore);
    if (!e.problemi.isEmpty())
        testo += QStringLiteral("\n\n") + e.problemi.join(u'\n');
    msgBox(testo, Buttons::Ok, e.problemi.isEmpty() ? Icon::None : Icon::Warning);
}

} // namespace tz
