#include "billing/scambio/scambio.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/profilefile.h"
#include "platform/records/lettura.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "workorders/numerazionedispo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace tz::scambio {

using namespace Qt::StringLiterals;

namespace {

records::Campo scCampo(const QString &nome, records::Tipo tipo = records::Tipo::Testo,
                       records::Forma forma = records::Forma::Libera)
{
    records::Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.forma = forma;
    return c;
}

records::Formato scDelimitato(const QString &nome, QList<records::Campo> campi)
{
    records::Formato f;
    f.nome = nome;
    f.separatore = u'|';
    f.campi = std::move(campi);
    return f;
}

// The work-order file's record, field by field; fields 14 and 15 are read
// and not kept.
const char *const kScCampiDispo[20] = {
    "KQ01_DISPOCLI", "KQ01_RD1",         "KQ01_RD2",     "KQ01_RD3",       "KQ01_ARTICOLO",
    "KQ01_NOTEINT",  "KQ01_COLORE",      "KQ01_DISEGNO", "KQ01_COLOCLI",   "KQ01_DISCLI",
    "KQ01_RD4",      "KQ01_RD5",         "KQ01_COMPOSIZ", "campo 14",      "campo 15",
    "KQ01_MT_CARICO", "KQ01_FINISSAGGIO", "KQ01_ALTEZZA", "KQ01_DIVISIONE", "KQ01_COMMITT",
};

// The refusal of a record at the control character at index `k`, named by
// the field that holds it (the record's when it lies past the twentieth "|").
records::ErroreLettura scErroreControllo(const QString &riga, int numeroRiga, qsizetype k)
{
    const qsizetype campo = QStringView(riga).first(k).count(u'|');
    if (campo >= 20)
        return records::erroreCarattereDiControllo({}, numeroRiga, u"Disposizione"_s, int(k + 1), riga);
    const qsizetype da = k == 0 ? 0 : riga.lastIndexOf(u'|', k - 1) + 1;
    const qsizetype a = riga.indexOf(u'|', k);
    return records::erroreCarattereDiControllo({}, numeroRiga, QLatin1String(kScCampiDispo[campo]), int(k + 1),
                                               riga.mid(da, a < 0 ? -1 : a - da));
}

} // namespace

// ---- Settings --------------------------------------------------------------

QString percorsoExportIni()
{
    return programFile(u"export.ini"_s);
}

ImpostazioniScambio leggiImpostazioniScambio(const QString &percorsoIni)
{
    ImpostazioniScambio imp;
    // A file that is there and cannot be read is no file without keys: each
    // run would report its keys missing and look for the fault in the file.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(percorsoIni, &illeggibile);
    if (illeggibile) {
        imp.illeggibile = u"impossibile leggere %1"_s.arg(QDir::toNativeSeparators(percorsoIni));
        return imp;
    }
    struct Chiave {
        const char *sezione;
        const char *nome;
        QString *valore;
    };
    const Chiave chiavi[] = {
        {"files", "semaforo", &imp.semaforo}, {"files", "pezze", &imp.pezze},   {"files", "difetti", &imp.difetti},
        {"files", "blocco1", &imp.blocco1},   {"files", "blocco2", &imp.blocco2}, {"files", "dispo", &imp.dispo},
        {"dati", "cliente", &imp.cliente},    {"dati", "norma", &imp.norma},
    };
    for (const Chiave &k : chiavi) {
        *k.valore = ini.value(QLatin1String(k.sezione), QLatin1String(k.nome));
        if (k.valore->isEmpty())
            imp.mancanti << u"[%1] %2"_s.arg(QLatin1String(k.sezione), QLatin1String(k.nome));
    }
    return imp;
}

// ---- Log -------------------------------------------------------------------

LogScambio::LogScambio(QString direzione, QString percorso)
    : m_direzione(std::move(direzione)),
      m_percorso(percorso.isEmpty() ? programFile(u"scambio.log"_s) : std::move(percorso))
{
}

void LogScambio::scrivi(const QString &riga)
{
    m_righe << riga;
    const QString testo =
        u"%1 %2 %3"_s.arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s), m_direzione, riga);
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    // Not through ScritturaFile: the run's log grows a line at a time, and
    // a line it cannot keep (the line is on stderr too) stops nothing.
    QFile f(m_percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((testo + u'\n').toUtf8());
}

// ---- Semaphore -------------------------------------------------------------

Semaforo::Semaforo(const QString &percorso) : m_percorso(percorso)
{
    if (percorso.trimmed().isEmpty()) {
        m_stato = Stato::SenzaNome;
        return;
    }
    QFile f(percorso);
    // NewOnly: the file is made only when it is not there, in one step of the
    // file system (O_EXCL), so two runs cannot both pass.
    // Not through ScritturaFile: the making of the file is the lock, which a
    // temporary renamed into place could not be.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        f.write("\r\n");
        f.close();
        m_stato = Stato::Preso;
        return;
    }
    if (QFileInfo::exists(percorso)) {
        m_stato = Stato::Occupato;
        return;
    }
    m_stato = Stato::NonCreato;
    m_errore = f.errorString();
}

Semaforo::~Semaforo()
{
    rilascia();
}

bool Semaforo::rilascia()
{
    if (m_stato != Stato::Preso)
        return true;
    m_stato = Stato::SenzaNome;
    return QFile::remove(m_percorso);
}

bool registraSemaforo(const Semaforo &s, LogScambio &log)
{
    switch (s.stato()) {
    case Semaforo::Stato::Preso: return true;
    case Semaforo::Stato::Occupato:
        log.scrivi(u"Semaforo %1 presente: un'altra operazione è in corso, nulla è stato fatto."_s.arg(s.percorso()));
        return false;
    case Semaforo::Stato::SenzaNome: log.scrivi(u"Nessun semaforo: si procede senza blocco."_s); return true;
    case Semaforo::Stato::NonCreato:
        log.scrivi(u"Semaforo %1 non creato (%2): si procede senza blocco."_s.arg(s.percorso(), s.errore()));
        return true;
    }
    return true;
}

void registraMancanti(const ImpostazioniScambio &imp, const QStringList &chiavi, LogScambio &log)
{
    for (const QString &k : imp.mancanti)
        if (chiavi.contains(k))
            log.scrivi(u"export.ini: manca %1"_s.arg(k));
}

std::optional<RisultatoScambio> avviaScambio(const ImpostazioniScambio &imp, const QStringList &chiavi,
                                             const QString &senzaFile, std::optional<Semaforo> &semaforo,
                                             LogScambio &log, const Avanzamento &av)
{
    if (!imp.illeggibile.isEmpty())
        return scambioFallito(log, u"Operazione non eseguita: %1."_s.arg(imp.illeggibile));
    registraMancanti(imp, chiavi, log);
    if (!senzaFile.isEmpty())
        return scambioFallito(log, senzaFile);
    semaforo.emplace(imp.semaforo);
    if (!registraSemaforo(*semaforo, log)) {
        RisultatoScambio r;
        r.esito = Esito::Occupato;
        return r;
    }
    if (av.bloccato)
        av.bloccato();
    if (av.fase)
        av.fase(u"Raccolta delle informazioni in corso..."_s);
    return std::nullopt;
}

int codiceUscita(Esito e)
{
    switch (e) {
    case Esito::Ok: return 0;
    case Esito::Errore: return 1;
    case Esito::Occupato: return 3;
    }
    return 1;
}

// ---- Formats ---------------------------------------------------------------

const records::Formato &formatoPezza()
{
    using records::Forma;
    using records::Tipo;
    static const records::Formato f = scDelimitato(
        u"Pezza"_s,
        {scCampo(u"KQ01_DISPOCLI"_s), scCampo(u"KQ01_RD1"_s), scCampo(u"KQ02_NUM_PEZZA"_s),
         scCampo(u"KQ02_MT_LORDI"_s, Tipo::Importo, Forma::Migliaia),
         scCampo(u"metri netti"_s, Tipo::Importo, Forma::Migliaia), scCampo(u"KQ01_RD3"_s),
         scCampo(u"KQ01_ARTICOLO"_s), scCampo(u"KQ01_RD5"_s), scCampo(u"KQ02_PESO_NETTO"_s),
         scCampo(u"KQ02_MACCHINA"_s), scCampo(u"KQ02_SCELTA"_s), scCampo(u"KQ02_BAGNO"_s),
         scCampo(u"KQ02_alttotril"_s), scCampo(u"KQ02_COMMENTO"_s), scCampo(u"KQ02_ALTEZZA_P"_s),
         scCampo(u"KQ02_BONIFICO"_s), scCampo(u"KQ01_DIVISIONE"_s), scCampo(u"KQ01_COMMITT"_s)});
    return f;
}

const records::Formato &formatoDifetto()
{
    using records::Forma;
    using records::Tipo;
    static const records::Formato f = scDelimitato(
        u"Difetto"_s,
        {scCampo(u"KQ02_NUM_PEZZA"_s), scCampo(u"KQ03_COD_PROG"_s), scCampo(u"KQ03_DIFETTO_KQ08"_s),
         scCampo(u"KQ08_DESC_DIF"_s), scCampo(u"KQ03_DA_METRI"_s, Tipo::Importo, Forma::Migliaia),
         scCampo(u"KQ03_A_METRI"_s, Tipo::Importo, Forma::Migliaia),
         scCampo(u"KQ03_DIFORDA"_s, Tipo::Importo, Forma::Migliaia),
         scCampo(u"KQ03_DIFORA"_s, Tipo::Importo, Forma::Migliaia),
         scCampo(u"KQ03_BONIFICO"_s, Tipo::Importo, Forma::Migliaia)});
    return f;
}

const records::Formato &formatoDispo()
{
    static const records::Formato f = [] {
        QList<records::Campo> campi;
        for (const char *nome : kScCampiDispo)
            campi << scCampo(QLatin1String(nome));
        // The last field never reaches beyond the 248th character of the line.
        campi.last().ultimaColonna = 248;
        return scDelimitato(u"Disposizione"_s, campi);
    }();
    return f;
}

// ---- Work-order file -------------------------------------------------------

QStringList righeFileDispo(const QByteArray &contenuto)
{
    const QString testo = cp1252::decode(contenuto);
    QStringList out;
    QString riga;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'\r') {
            out << riga;
            riga.clear();
            ++i; // the character after a CR goes, whatever it is
        } else if (c != u'\n') {
            riga += c;
        }
    }
    out << riga;
    return out;
}

std::optional<RecordValues> valoriDispo(const QString &riga, const QString &cliente, const QString &norma,
                                        QString *errore)
{
    const auto letti = records::leggi(formatoDispo(), riga, errore);
    if (!letti)
        return std::nullopt;
    auto testo = [&](const char *nome) { return letti->value(QLatin1String(nome)).text(); };
    RecordValues v;
    for (int i = 0; i < 13; ++i)
        v.append({QLatin1String(kScCampiDispo[i]), testo(kScCampiDispo[i])});
    v.append({u"KQ01_MT_CARICO"_s, NullInValuta(testo("KQ01_MT_CARICO"))});
    v.append({u"KQ01_FINISSAGGIO"_s, testo("KQ01_FINISSAGGIO")});
    // The width column holds text: the number as the regional settings write it.
    v.append({u"KQ01_ALTEZZA"_s, regional::numberText(NullInValuta(testo("KQ01_ALTEZZA")))});
    v.append({u"KQ01_DIVISIONE"_s, trimBlanks(testo("KQ01_DIVISIONE"))});
    v.append({u"KQ01_COMMITT"_s, trimBlanks(testo("KQ01_COMMITT"))});
    // The customer code's leading number (00123 is customer 123).
    const QString codice = regional::numberText(regional::leadingNumber(cliente));
    v.append({u"KQ01_STATO"_s, u"A"_s});
    v.append({u"KQ01_CLIENTE"_s, codice});
    v.append({u"KQ01_CLI_1"_s, codice});
    v.append({u"KQ01_IMPORTATO"_s, riga});
    v.append({u"KQ01_LINGUA"_s, u"0"_s});
    v.append({u"KQ01_LINGUA2"_s, u"0"_s});
    v.append({u"KQ01_LINGUA3"_s, u"0"_s});
    v.append({u"KQ01_PREZZO"_s, Amount(0)});
    // A missing norm is the empty text, not Null, like every other empty field.
    v.append({u"KQ01_NORMA"_s, norma.isNull() ? QString(0, QChar()) : norma});
    return v;
}

std::optional<QString> ProssimaDispo(Transaction &tx, int anno, QString *motivo)
{
    const std::optional<BandaDispo> banda = bandaDispoPerNumerare(motivo);
    if (!banda)
        return std::nullopt;
    return ProssimoNumeroDispo(tx, anno, *banda, motivo);
}

// ---- Import ----------------------------------------------------------------

RisultatoScambio scambioFallito(LogScambio &log, const QString &errore)
{
    log.scrivi(errore);
    RisultatoScambio r;
    r.esito = Esito::Errore;
    r.errore = errore;
    return r;
}

RisultatoScambio importaDispo(const QString &conn, const ImpostazioniScambio &imp, LogScambio &log,
                              const Avanzamento &av, QDate oggi)
{
    std::optional<Semaforo> semaforo;
    if (std::optional<RisultatoScambio> fine = avviaScambio(
            imp, {u"[files] semaforo"_s, u"[files] dispo"_s, u"[dati] cliente"_s, u"[dati] norma"_s},
            imp.dispo.trimmed().isEmpty()
                ? u"Importazione non eseguita: export.ini non indica il file delle disposizioni."_s
                : QString(),
            semaforo, log, av))
        return *fine;

    // The name the file takes while its work orders commit: still there, it
    // is a run that was cut off (killed, power lost) between the two steps.
    const QFileInfo info(imp.dispo);
    const QStringList interrotti =
        info.dir().entryList({info.fileName() + u".importato-*"_s}, QDir::Files, QDir::Name);
    for (const QString &f : interrotti)
        log.scrivi(u"Trovato %1 di un'importazione interrotta: verificare se le sue disposizioni sono state "
                   "create prima di importarlo di nuovo."_s.arg(info.dir().filePath(f)));
    // Its own name for this run: a file left by an earlier run stays as it is.
    const QString daTogliere =
        imp.dispo + u".importato-"_s + QDateTime::currentDateTime().toString(u"yyyyMMddHHmmsszzz"_s);
    if (!QFileInfo::exists(imp.dispo)) {
        log.scrivi(u"Nessun file di disposizioni da importare (%1)."_s.arg(imp.dispo));
        return {};
    }
    // Read whole or not at all: a read that stops half-way would import the
    // records before the break and delete the file with the rest.
    QString motivo;
    const std::optional<QByteArray> contenuto = leggiFileIntero(imp.dispo, &motivo);
    if (!contenuto)
        return scambioFallito(log, u"Importazione non eseguita: impossibile leggere %1 (%2)."_s.arg(imp.dispo, motivo));
    const QStringList righe = righeFileDispo(*contenuto);
    if (av.righe)
        av.righe(righe);

    // Every record is read before anything is stored: one that does not
    // read stores nothing.
    struct Record {
        int numeroRiga;
        RecordValues valori;
    };
    QList<Record> daScrivere;
    for (int i = 0; i < righe.size(); ++i) {
        if (righe[i].size() <= kMinimoRecordDispo)
            continue;
        // A control character refuses the file on every engine alike; the
        // Ctrl-Z that ends an old DOS file stays on its last line.
        const bool fineDos = i == righe.size() - 1 && contenuto->endsWith('\x1a');
        if (const qsizetype k = records::primoCarattereDiControllo(righe[i], fineDos); k >= 0)
            return scambioFallito(log, u"Importazione non eseguita, %1 conservato: %2."_s.arg(
                                           imp.dispo, scErroreControllo(righe[i], i + 1, k).messaggio()));
        QString errore;
        auto v = valoriDispo(righe[i], imp.cliente, imp.norma, &errore);
        if (!v)
            return scambioFallito(log, u"Importazione non eseguita, %1 conservato: riga %2: %3."_s.arg(imp.dispo)
                                      .arg(i + 1)
                                      .arg(errore));
        daScrivere.append({i + 1, std::move(*v)});
    }
    if (av.fase)
        av.fase(u"Esportazione in corso..."_s);
    if (av.passo)
        av.passo(0, int(righe.size()) + 1);

    RisultatoScambio r;
    {
        const RecordWriter schede(u"KQ01_SCHEDE"_s);
        Transaction tx(conn);
        QString errore;
        int passo = 0;
        // The band is read once and the year searched for the first number
        // only: the next ones count on from it (the numbering lock is held
        // to the commit), so every record costs the same however many work
        // orders the year already holds.
        // Read as no band, the numbers would run into another workplace's.
        QString bandaIlleggibile;
        const std::optional<BandaDispo> banda = bandaDispoPerNumerare(&bandaIlleggibile);
        if (!banda)
            return scambioFallito(log, u"Importazione non eseguita, %1 conservato: %2."_s.arg(imp.dispo,
                                                                                         bandaIlleggibile));
        SerieDispo serie(oggi.year(), *banda);
        for (Record &rec : daScrivere) {
            QString motivo;
            const auto numero = serie.prossimo(tx, &motivo);
            if (!numero) {
                errore = motivo.isEmpty() ? tx.lastError() : motivo;
                break;
            }
            setRecordValue(rec.valori, u"KQ01_COD_NUMERO_KQ02"_s, *numero);
            setRecordValue(rec.valori, u"KQ01_DATA"_s, oggi);
            const RecordResult scritto = schede.insert(tx, rec.valori);
            if (!scritto.ok) {
                errore = u"riga %1: %2"_s.arg(rec.numeroRiga).arg(scritto.error);
                break;
            }
            r.dispo << *numero;
            if (av.passo)
                av.passo(++passo, int(righe.size()) + 1);
        }
        if (!errore.isEmpty()) {
            tx.rollback();
            return scambioFallito(log, u"Importazione non eseguita, %1 conservato: %2"_s.arg(imp.dispo, errore));
        }
        // The file leaves its name before the commit: once the work orders
        // are stored it must not be read again, and when the commit fails it
        // gets its name back.
        if (!QFile::rename(imp.dispo, daTogliere)) {
            tx.rollback();
            return scambioFallito(log, u"Importazione non eseguita: impossibile togliere %1."_s.arg(imp.dispo));
        }
        if (!tx.commit()) {
            const QString err = tx.lastError();
            const bool rimesso = QFile::rename(daTogliere, imp.dispo);
            return scambioFallito(log, rimesso ? u"Importazione non eseguita, %1 conservato: %2"_s.arg(imp.dispo, err)
                                          : u"Importazione non eseguita (%1); il file è rimasto come %2"_s
                                                .arg(err, daTogliere));
        }
        if (!QFile::remove(daTogliere))
            log.scrivi(u"Impossibile eliminare %1 (già importato)."_s.arg(daTogliere));
    }
    log.scrivi(r.dispo.isEmpty() ? u"Nessuna disposizione nel file %1."_s.arg(imp.dispo)
                                 : u"Importate %1 disposizioni (%2 - %3)."_s.arg(r.dispo.size())
                                       .arg(r.dispo.first(), r.dispo.last()));
    if (!semaforo->rilascia())
        log.scrivi(u"Impossibile eliminare il semaforo %1."_s.arg(imp.semaforo));
    return r;
}

// ---- Demo ------------------------------------------------------------------

bool preparaScambioDemo(const QString &cartella)
{
    const QDir dir(cartella);
    if (!dir.mkpath(u"exchange"_s))
        return false;
    auto scriviSeManca = [](const QString &percorso, const QByteArray &dati) {
        if (QFileInfo::exists(percorso))
            return true;
        return scriviFile(percorso, dati);
    };
    const QString ex = dir.filePath(u"exchange"_s);
    const QByteArray ini = cp1252::encode(u"[files]\r\n"
                                          "semaforo=%1/semaforo.txt\r\n"
                                          "pezze=%1/pezze.txt\r\n"
                                          "difetti=%1/difetti.txt\r\n"
                                          "blocco1=%1/blocco1.txt\r\n"
                                          "blocco2=%1/blocco2.txt\r\n"
                                          "dispo=%1/dispo.txt\r\n"
                                          "[dati]\r\n"
                                          "cliente=1005\r\n"
                                          "norma=STD\r\n"_s.arg(ex));
    const QByteArray dispo = cp1252::encode(
        u"ORD-7781|Lotto 12|R2|Stagione PE|ART-CAMICIA-01|Nota interna|Blu notte|Rigato|BN01|RG-4|R4|R5|"
        "Cotone 100%|x|y|1.250,5|Finissaggio morbido|150|Tessuti|Rossi Spa|\r\n"
        "ORD-7782|Lotto 13|||ART-POPELINE-02||Bianco||||||Cotone 60% Poliestere 40%|||800|Candeggiato|145|||\r\n"_s);
    return scriviSeManca(dir.filePath(u"export.ini"_s), ini) && scriviSeManca(QDir(ex).filePath(u"dispo.txt"_s), dispo);
}

} // namespace tz::scambio
