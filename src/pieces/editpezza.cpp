#include "editpezza.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "pieces/contestooperazioni.h"
#include "pieces/frmstampacartdati.h"
#include "pieces/operazionipezzecomuni.h"
#include "platform/db/attesablocco.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"
#include "quality/testi.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kErroreSalvataggio =
    u"Si è verificato un errore in fase di salvataggio della pezza. Si prega di verificare i singoli valori."_s;

QString pezzaNomePezza(const QString &dispo, Amount progressivo)
{
    return u"pezza "_s + regional::numberText(progressivo) + u" della dispo "_s + dispo.trimmed();
}

void pezzaErrore(const QString &dispo, Amount progressivo, const QString &motivo)
{
    msgBox(kErroreSalvataggio + u"\n("_s + pezzaNomePezza(dispo, progressivo) + u": "_s + motivo + u')');
}

bool pezzaHaColonna(const RecordValues &valori, const QString &colonna)
{
    for (const auto &[c, v] : valori) {
        if (c.compare(colonna, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

const QString kWherePezza = u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;

} // namespace

void registerEditPezzaSchema()
{
    SchemaRegistry::instance().addColumns(
        u"KQ02_PEZZE"_s,
        {dateCol(u"KQ02_DSBLOCCO"_s, u"release date of a blocked piece; Null or 01/01/2000 while not released"_s)});
}

std::optional<RecordValues> valoriPezzaDaTesti(const QList<std::pair<QString, QString>> &testi,
                                               const QHash<QString, QString> &didascalie, QString *errore)
{
    const TableDef *tabella = SchemaRegistry::instance().table(u"KQ02_PEZZE"_s);
    RecordValues valori;
    for (const auto &[colonna, testo] : testi) {
        const ColumnDef *def = tabella ? tabella->column(colonna) : nullptr;
        const QString didascalia = didascalie.value(colonna.toUpper(), didascalie.value(colonna, colonna));
        const bool vuoto = testo.trimmed().isEmpty();
        // An undeclared column goes on as text: the writer refuses it by name.
        const ColumnType tipo = def ? def->type : ColumnType::Text;
        switch (tipo) {
        case ColumnType::Money:
        case ColumnType::Double:
        case ColumnType::Integer:
        case ColumnType::Identity: {
            if (vuoto) {
                setRecordValue(valori, colonna, DbValue());
                break;
            }
            const auto n = regional::readTypedAmount(testo);
            if (!n) {
                if (errore)
                    *errore = regional::typedNumberRefused(didascalia);
                return std::nullopt;
            }
            // The range the station keeps for the same column.
            if (const auto fuori = rifiutoLimitePezza(colonna, *n, didascalia)) {
                if (errore)
                    *errore = *fuori;
                return std::nullopt;
            }
            setRecordValue(valori, colonna,
                           tipo == ColumnType::Money ? DbValue(*n)
                           : tipo == ColumnType::Double ? DbValue(n->toDouble())
                                                        : DbValue(static_cast<long long>(n->wholePart())));
            break;
        }
        case ColumnType::DateTime: {
            if (vuoto) {
                setRecordValue(valori, colonna, DbValue());
                break;
            }
            const auto d = regional::parseDateTime(testo.trimmed());
            if (!d) {
                if (errore)
                    *errore = u"Il valore del campo \""_s + didascalia + u"\" non è una data valida"_s;
                return std::nullopt;
            }
            setRecordValue(valori, colonna, *d);
            break;
        }
        default:
            // A width kept as text is a number in its range all the same,
            // stored as the station stores it.
            if (!vuoto && limitePezza(colonna)) {
                std::optional<QString> no = rifiutoNumeroCampo(testo, didascalia, colonna);
                if (!no)
                    no = rifiutoLimitePezza(colonna, *regional::readTypedAmount(testo), didascalia);
                if (no) {
                    if (errore)
                        *errore = *no;
                    return std::nullopt;
                }
                setRecordValue(valori, colonna, testoLarghezza(testo));
                break;
            }
            setRecordValue(valori, colonna, testo);
            break;
        }
    }
    return valori;
}

namespace {

// The note spelled out, as KQ02_COMMENTO2 holds it; nullopt, with
// `errore`, when its comments cannot be read.
std::optional<DbValue> notaSpiegata(const QString &nota, const QString &conn, QString *errore)
{
    const std::optional<QString> t = commentoSpiegatoPezza(nota, conn, errore);
    if (!t)
        return std::nullopt;
    return DbValue(*t);
}

// The refusal of a save without the right Potere when the piece is
// invoiced and its packing list delivered as stored now (`dove`, `chiave`:
// the piece); nullopt when it may be saved or the read failed (the
// transaction is failed then, and its end tells).
std::optional<QString> pezzaEvasaEFatturata(Transaction &t, const QString &dove, const Params &chiave)
{
    auto q = t.select(u"SELECT KQ02_NUM_PEZZA, KQ02_FATNUM, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s + dove,
                      chiave);
    if (!q || !q->next())
        return std::nullopt;
    SituazionePezza s{NullInValuta(q->value(0)), NullInValuta(q->value(1)), NullInValuta(q->value(2)), Amount()};
    if (s.fattura.isZero() || s.lista.isZero())
        return std::nullopt;
    const std::optional<DbValue> bolla =
        t.scalar(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {s.lista});
    if (!bolla)
        return std::nullopt;
    s.bolla = NullInValuta(*bolla);
    if (!evasaEFatturata(s, false))
        return std::nullopt;
    // The form offers no save of a piece it loaded so: the delivery came since.
    return u"La pezza è fatturata e consegnata: le modifiche non possono essere salvate. Un'altra postazione ha "
           u"emesso la bolla "_s
           + regional::numberText(s.bolla) + u" della sua packing list dopo che la pezza è stata aperta qui."_s;
}

// One try of the save: false with `errore` empty when it was refused and
// said, with the database's failure otherwise (nothing said yet).
bool salvaPezzaUnaVolta(const ContestoPezza &ctx, RecordValues valori, bool stampata, const QString &conn,
                        QString *errore, bool *cambiata)
{
    Transaction t(conn);
    // The piece as the form loaded it: another workplace's write since
    // refuses this one, and the form keeps the values as typed.
    const VersioneRegistrata versione =
        controllaVersionePezza(t, ctx.dispo, ctx.progressivo, ctx.numero, ctx.versione);
    if (versione.stato == StatoVersionePezza::Cambiata || versione.stato == StatoVersionePezza::Assente) {
        const QString messaggio =
            versione.stato == StatoVersionePezza::Assente
                ? messaggioPezzaAssente(ctx.dispo, ctx.progressivo)
                : messaggioPezzaCambiata(ctx.dispo, ctx.progressivo,
                                         ctx.riportaDigitati ? NonEseguito::ModificheRiportate
                                                             : NonEseguito::Modifiche)
                      + u"\n\n"_s
                      + differenzePezza(ctx.caricata, rigaPezzaRegistrata(t, ctx.dispo, ctx.progressivo),
                                        ctx.didascalie);
        t.rollback();
        if (cambiata)
            *cambiata = versione.stato == StatoVersionePezza::Cambiata;
        msgBox(messaggio, Buttons::Ok, Icon::Warning);
        return false;
    }
    // The piece shown, by its place as its row stores it (its work order's
    // code with the blank an importer leaves after it, or without) and,
    // when it has one, its global number: a piece another workstation moved
    // or renumbered meanwhile is gone, not overwritten by the piece that
    // took its place.
    Params chiave = {versione.codice, ctx.progressivo};
    QString dove = kWherePezza;
    if (ctx.numero > Amount()) {
        dove += u" AND KQ02_NUM_PEZZA = ?"_s;
        chiave.append(ctx.numero);
    }
    if (ctx.senzaPotere && t.ok()) {
        if (const std::optional<QString> rifiuto = pezzaEvasaEFatturata(t, dove, chiave)) {
            t.rollback();
            msgBox(*rifiuto);
            return false;
        }
    }
    setRecordValue(valori, u"KQ02_SOSP"_s, stampata ? u"S"_s : u""_s);
    // The note as the form holds it, or as stored when the caller left it out.
    QString nota;
    if (pezzaHaColonna(valori, u"KQ02_COMMENTO"_s)) {
        nota = NullInTesto(recordValue(valori, u"KQ02_COMMENTO"_s));
    } else if (const auto v = t.scalar(u"SELECT KQ02_COMMENTO FROM KQ02_PEZZE WHERE "_s + dove, chiave)) {
        nota = NullInTesto(*v);
    }
    QString erroreCommenti;
    if (const std::optional<DbValue> spiegata = notaSpiegata(nota, conn, &erroreCommenti))
        setRecordValue(valori, u"KQ02_COMMENTO2"_s, *spiegata);
    else if (t.ok())
        t.fail(u"commenti della nota non letti: "_s + erroreCommenti);
    RecordResult r;
    if (t.ok())
        r = RecordWriter(u"KQ02_PEZZE"_s).update(t, valori, dove, chiave);
    if (t.ok() && r.rowsAffected == 0)
        t.fail(u"la pezza non c'è più"_s);
    const QString motivo = !r.ok && !r.error.isEmpty() ? r.error : t.lastError();
    if (!t.commit()) {
        *errore = motivo.isEmpty() ? t.lastError() : motivo;
        if (errore->isEmpty())
            *errore = u"errore del database"_s;
        return false;
    }
    return true;
}

} // namespace

bool salvaPezza(const ContestoPezza &ctx, RecordValues valori, bool stampata, bool *cambiata)
{
    if (cambiata)
        *cambiata = false;
    const QString conn = connectionOrMain(ctx.connessione);
    // Another workstation writing (SQLite's lock) is waited for a moment,
    // said, and the save tried again on request; the form keeps what was
    // typed whatever the answer.
    const AttesaBloccoBreve attesa(conn);
    for (;;) {
        QString errore;
        if (salvaPezzaUnaVolta(ctx, valori, stampata, conn, &errore, cambiata))
            return true;
        if (errore.isEmpty())
            return false;
        if (!attesa.bloccato(errore)) {
            pezzaErrore(ctx.dispo, ctx.progressivo, errore);
            return false;
        }
        if (PromptService::current().message(kSalvaAltraPostazioneScrive, Buttons::YesNo, Icon::Warning)
            != Answer::Yes)
            return false;
    }
}

void erroreSalvataggioPezza(const ContestoPezza &ctx, const QString &motivo)
{
    pezzaErrore(ctx.dispo, ctx.progressivo, motivo);
}

RisultatoSblocco sbloccaPezza(const ContestoPezza &ctx, RecordValues valori, bool stampata)
{
    RisultatoSblocco esito;
    const std::optional<QString> risposta =
        PromptService::current().input(u"Con quale scelta vuoi sboccare la pezza?"_s);
    if (!risposta)
        return esito;
    // KQ02_SCELTA holds a number: a text would make the save fail after the
    // question, or an empty grade pass for a grade.
    const auto scelta = regional::readTypedAmount(*risposta);
    // Refused before anything is written, with the save's own message.
    if (!scelta) {
        erroreSalvataggioPezza(ctx, regional::typedNumberRefused(u"Scelta"_s));
        esito.esito = EsitoSblocco::Rifiutata;
        return esito;
    }
    if (const auto fuori = rifiutoLimitePezza(u"KQ02_SCELTA"_s, *scelta, u"Scelta"_s)) {
        erroreSalvataggioPezza(ctx, *fuori);
        esito.esito = EsitoSblocco::Rifiutata;
        return esito;
    }
    setRecordValue(valori, u"KQ02_SCELTA"_s, *scelta);
    setRecordValue(valori, u"KQ02_DSBLOCCO"_s, ctx.oggi ? ctx.oggi() : QDate::currentDate());
    if (!salvaPezza(ctx, valori, stampata, &esito.cambiata)) {
        esito.esito = EsitoSblocco::NonRiuscita;
        return esito;
    }
    esito.esito = EsitoSblocco::Sbloccata;
    esito.scelta = *scelta;
    return esito;
}

RisultatoCommenti aggiungiCommentiAutomatici(const QString &connessione, const QString &dispo,
                                             const QList<Amount> &progressivi, const CommentiScelta &commenti,
                                             const QList<Amount> &numeri, bool potere)
{
    RisultatoCommenti esito;
    const QString conn = connectionOrMain(connessione);
    const RecordWriter pezze(u"KQ02_PEZZE"_s);
    const QString chiaveDispo = pieces::codiceDispoSalvato(dispo, conn);
    Transaction t(conn);
    Amount fallita;
    QString motivo;
    for (qsizetype i = 0; i < progressivi.size(); ++i) {
        const Amount prog = progressivi.at(i);
        const Amount numero = i < numeri.size() ? numeri.at(i) : Amount();
        // The pieces at the place as the list lists them: under the work
        // order's code, or with the one blank after it an importer leaves
        // (of a work order kept under both spellings, two work orders, only
        // those of its own).
        // Held until the pass ends: the note appended to is the one stored,
        // not one another workstation's save replaces between this read and
        // the write.
        auto q =
            t.selectForUpdate(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_SCELTA, KQ02_COMMENTO, KQ02_SOSP, KQ02_NUM_PEZZA, "
                              u"KQ02_FATNUM, KQ02_NUM_PACKL_KQ04 "
                              u"FROM KQ02_PEZZE WHERE "_s
                                  + condizionePezzeDellaDispo() + u" AND KQ02_COD_PROG = ?"_s,
                              parametriPezzeDellaDispo(chiaveDispo) << DbValue(prog));
        if (!q) {
            fallita = prog;
            break;
        }
        struct Letta {
            QString codice, nota, sosp;
        };
        QList<Letta> lette;
        QList<SituazionePezza> situazioni;
        bool altra = false;
        while (q->next()) {
            // Another piece put at the listed place since the list was read.
            if (numero > Amount() && NullInValuta(q->value(4)) != numero) {
                altra = true;
                continue;
            }
            situazioni.append({NullInValuta(q->value(4)), NullInValuta(q->value(5)), NullInValuta(q->value(6)), {}});
            // The note as stored, blanks included: only a grade 1 to 3 changes it.
            const QString nota = commentoConAutomatico(testoComeSalvato(q->value(2)),
                                                       NullInTesto(q->value(1)), commenti);
            // The mark as the queries read it, case-blind: an "s" stays printed.
            const QString sosp = NullInTesto(q->value(3)).toUpper() == u"S" ? u"S"_s : u""_s;
            lette.append({testoComeSalvato(q->value(0)), nota, sosp});
        }
        // A row SQLite cannot compute ends the walk as the last one does (and
        // fails the transaction): the piece listed may be that very row,
        // never another workstation's piece in its place.
        if (!t.ok()) {
            fallita = prog;
            break;
        }
        if (lette.isEmpty() && altra) {
            t.rollback();
            msgBox(u"Commenti automatici non aggiunti: "_s + operazioni::nonPiuCaricata(dispo, prog)
                       + u". Nessuna modifica è stata salvata."_s,
                   Buttons::Ok, Icon::Information);
            return esito;
        }
        if (lette.isEmpty()) {
            fallita = prog;
            motivo = u"la pezza non c'è più"_s;
            t.fail(motivo);
            break;
        }
        // Without the right, a piece invoiced and delivered as stored now
        // keeps its note, as every other command on it refuses.
        bool scritta = false;
        for (qsizetype k = 0; !potere && k < lette.size() && motivo.isEmpty(); ++k) {
            SituazionePezza &s = situazioni[k];
            if (s.fattura.isZero() || s.lista.isZero())
                continue;
            const std::optional<DbValue> bolla =
                t.scalar(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {s.lista});
            if (!bolla)
                motivo = !t.lastError().isEmpty() ? t.lastError() : u"errore del database"_s;
            else
                s.bolla = NullInValuta(*bolla);
        }
        for (qsizetype k = 0; k < lette.size() && motivo.isEmpty(); ++k) {
            const Letta &l = lette.at(k);
            if (evasaEFatturata(situazioni.at(k), potere)) {
                if (!esito.lasciate.contains(prog))
                    esito.lasciate.append(prog);
                continue;
            }
            scritta = true;
            QString erroreCommenti;
            const std::optional<DbValue> spiegata = notaSpiegata(l.nota, conn, &erroreCommenti);
            if (!spiegata) {
                motivo = u"commenti della nota non letti: "_s + erroreCommenti;
                break;
            }
            const RecordResult r = pezze.update(t,
                                                {{u"KQ02_COMMENTO"_s, l.nota},
                                                 {u"KQ02_SOSP"_s, l.sosp},
                                                 {u"KQ02_COMMENTO2"_s, *spiegata}},
                                                kWherePezza, {l.codice, prog});
            if (!r.ok) {
                motivo = !r.error.isEmpty()         ? r.error
                         : !t.lastError().isEmpty() ? t.lastError()
                                                    : u"errore del database"_s;
                break;
            }
        }
        if (!motivo.isEmpty()) {
            fallita = prog;
            t.fail(motivo);
            break;
        }
        if (scritta)
            ++esito.pezze;
    }
    if (motivo.isEmpty())
        motivo = t.lastError();
    if (!t.commit()) {
        pezzaErrore(dispo, fallita, motivo.isEmpty() ? t.lastError() : motivo);
        esito.pezze = 0;
        esito.lasciate.clear();
        return esito;
    }
    esito.ok = true;
    return esito;
}

RisultatoCommenti CommentiAutomaticiPezze::esegui(const QString &connessione, const QString &dispo,
                                                  const QList<Amount> &progressivi, const Dialogo &dialogo,
                                                  const QList<Amount> &numeri, bool potere)
{
    QString errore;
    const std::optional<CommentiScelta> proposte = commentiNormaDispo(connectionOrMain(connessione), dispo, &errore);
    if (!proposte) {
        erroreDb(u"Impossibile leggere i commenti automatici della norma della dispo "_s + dispo.trimmed() + u'.',
                 errore);
        return {};
    }
    if (dialogo)
        dialogo(*proposte, m_testi);
    return aggiungiCommentiAutomatici(connessione, dispo, progressivi, m_testi, numeri, potere);
}

QString CorniceTest::didascalia() const
{
    return m_visibile ? u"Nascondi test"_s : u"Mostra test"_s;
}

} // namespace tz
