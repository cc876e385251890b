#include "editpezza.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "platform/db/attesablocco.h"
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

// One try of the save: false with `errore` empty when it was refused and
// said, with the database's failure otherwise (nothing said yet).
bool salvaPezzaUnaVolta(const ContestoPezza &ctx, RecordValues valori, bool stampata, const QString &conn,
                        QString *errore, bool *cambiata)
{
    // The piece shown, by its place and, when it has one, its global number:
    // a piece another workstation moved or renumbered meanwhile is gone, not
    // overwritten by the piece that took its place. The code as the piece
    // was loaded by, the blank after it an importer may leave included:
    // trimmed, it names no row of such a work order.
    Params chiave = {ctx.dispo, ctx.progressivo};
    QString dove = kWherePezza;
    if (ctx.numero > Amount()) {
        dove += u" AND KQ02_NUM_PEZZA = ?"_s;
        chiave.append(ctx.numero);
    }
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
                                             const QList<Amount> &progressivi, const CommentiScelta &commenti)
{
    RisultatoCommenti esito;
    const QString conn = connectionOrMain(connessione);
    const RecordWriter pezze(u"KQ02_PEZZE"_s);
    Transaction t(conn);
    Amount fallita;
    QString motivo;
    for (const Amount &prog : progressivi) {
        const Params chiave = {dispo.trimmed(), prog};
        auto q = t.select(u"SELECT KQ02_SCELTA, KQ02_COMMENTO, KQ02_SOSP FROM KQ02_PEZZE WHERE "_s
                              + kWherePezza,
                          chiave);
        if (!q) {
            fallita = prog;
            break;
        }
        if (!q->next()) {
            fallita = prog;
            motivo = u"la pezza non c'è più"_s;
            t.fail(motivo);
            break;
        }
        // The note as stored, blanks included: only a grade 1 to 3 changes it.
        const DbValue vecchia = q->value(1);
        const QString nota = commentoConAutomatico(testoComeSalvato(vecchia),
                                                   NullInTesto(q->value(0)), commenti);
        // The mark as the queries read it, case-blind: an "s" stays printed.
        const QString sosp = NullInTesto(q->value(2)).toUpper() == u"S" ? u"S"_s : u""_s;
        QString erroreCommenti;
        const std::optional<DbValue> spiegata = notaSpiegata(nota, conn, &erroreCommenti);
        if (!spiegata) {
            fallita = prog;
            motivo = u"commenti della nota non letti: "_s + erroreCommenti;
            t.fail(motivo);
            break;
        }
        const RecordResult r = pezze.update(t,
                                            {{u"KQ02_COMMENTO"_s, nota},
                                             {u"KQ02_SOSP"_s, sosp},
                                             {u"KQ02_COMMENTO2"_s, *spiegata}},
                                            kWherePezza, chiave);
        if (!r.ok) {
            fallita = prog;
            motivo = r.error;
            break;
        }
        ++esito.pezze;
    }
    if (motivo.isEmpty())
        motivo = t.lastError();
    if (!t.commit()) {
        pezzaErrore(dispo, fallita, motivo.isEmpty() ? t.lastError() : motivo);
        esito.pezze = 0;
        return esito;
    }
    esito.ok = true;
    return esito;
}

RisultatoCommenti CommentiAutomaticiPezze::esegui(const QString &connessione, const QString &dispo,
                                                  const QList<Amount> &progressivi, const Dialogo &dialogo)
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
    return aggiungiCommentiAutomatici(connessione, dispo, progressivi, m_testi);
}

QString CorniceTest::didascalia() const
{
    return m_visibile ? u"Nascondi test"_s : u"Mostra test"_s;
}

} // namespace tz
