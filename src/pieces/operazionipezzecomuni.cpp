#include "operazionipezzecomuni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace operazioni {

QString connessione(const ContestoOperazioni &ctx)
{
    return connectionOrMain(ctx.connessione);
}

std::optional<Pezza> trovaPezza(const ContestoOperazioni &ctx, const Amount &voce, QString *errore,
                                const Amount &atteso)
{
    Query q(connessione(ctx));
    const QString colonna = ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    // Of the two spellings, the row of the one the form names first: with
    // no global number to tell them apart, the piece shown is the one of
    // its own work order.
    Params p = codiceComeSalvato(ctx.dispo);
    p << voce << DbValue(codiceDellaChiave(ctx.dispo));
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_FATNUM, KQ02_NUM_PACKL_KQ04, KQ04_N_BOLLA, "
                u"KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE "
                u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                u"WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                    + colonna + u" = ? ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END"_s,
                p)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    std::optional<Pezza> trovata;
    while (q.next()) {
        const Amount numero = NullInValuta(q.value(1));
        if (trovata && (atteso.isZero() || numero != atteso))
            continue;
        trovata = Pezza{voce,
                        testoComeSalvato(q.value(5)),
                        NullInValuta(q.value(0)),
                        NullInTesto(q.value(1)).trimmed(),
                        {numero, NullInValuta(q.value(2)), NullInValuta(q.value(3)), NullInValuta(q.value(4))}};
        if (atteso.isZero() || numero == atteso)
            break;
    }
    // The entry under both spellings of the code: a row SQLite cannot
    // compute ends the walk as the last one does, and the piece loaded may
    // be that very row; the other is not it.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return trovata;
}

QString nonPiuCaricata(const QString &dispo, const Amount &pezza)
{
    return u"la pezza %1 della dispo %2 non è più quella caricata (un'altra postazione l'ha spostata, rinumerata "
           u"o eliminata)"_s.arg(regional::numberText(pezza), dispo.trimmed());
}

ChiavePezza chiaveDi(const ContestoOperazioni &ctx, const Pezza &p)
{
    return {p.dispo, p.progressivo, p.stato.numero};
}

std::optional<Pezza> pezzaMostrata(const ContestoOperazioni &ctx, const Amount &voce, const QString &comando)
{
    QString errore;
    std::optional<Pezza> p = trovaPezza(ctx, voce, &errore, ctx.numeroCaricato);
    if (p && (ctx.numeroCaricato.isZero() || p->stato.numero == ctx.numeroCaricato))
        return p;
    // Not read is not gone: the reason is the database's, not another workstation's.
    if (!errore.isEmpty()) {
        erroreDb(u"%1 non eseguibile. Impossibile leggere la pezza %2 della dispo %3."_s.arg(
                     comando, regional::numberText(voce), ctx.dispo.trimmed()),
                 errore);
        return std::nullopt;
    }
    const Amount progressivo = p ? p->progressivo : voce;
    msgBox(comando + u" non eseguito: "_s + nonPiuCaricata(ctx.dispo, ctx.generale ? voce : progressivo)
               + u". Ricaricare la disposizione."_s,
           Buttons::Ok, Icon::Information);
    return std::nullopt;
}

QString rifiutoSalvataIntanto(Transaction &tx, const ContestoOperazioni &ctx, const Pezza &p, const QString &comando)
{
    const bool elencata = p.indice >= 0;
    const std::optional<int64_t> caricata =
        elencata ? ctx.versioniSelezionate.value(p.indice) : ctx.versioneCaricata;
    if (!caricata)
        return {};
    // The piece where its row stands (a listed one may be kept under the
    // importer's blank), at that spelling: of a work order kept under both,
    // the other's piece at the progressive has a count of its own. A listed
    // one named as its entry is.
    const QString dispo = p.dispo.trimmed().isEmpty() ? ctx.dispo : codiceDellaChiave(p.dispo);
    const Amount nome = elencata ? p.voce : p.progressivo;
    const VersioneRegistrata v = controllaVersionePezza(tx, dispo, p.progressivo, p.stato.numero, caricata);
    if (v.stato == StatoVersionePezza::Errore) {
        if (tx.ok())
            tx.fail(u"lettura della pezza"_s);
        return {};
    }
    if (v.stato == StatoVersionePezza::Assente)
        return nessunaModifica(comando, nonPiuCaricata(dispo, nome));
    if (v.stato == StatoVersionePezza::Attuale)
        return {};
    return nessunaModifica(comando, u"la pezza %1 della dispo %2 è stata salvata da un'altra postazione dopo che è "
                                    u"stata caricata qui"_s.arg(regional::numberText(nome), dispo.trimmed()))
           + u"\n\n"_s
           + differenzePezza(elencata ? ctx.righeSelezionate.value(p.indice) : ctx.rigaCaricata,
                             rigaPezzaRegistrata(tx, dispo, p.progressivo), ctx.didascalie);
}

QString rifiutoSingola(const ContestoOperazioni &ctx, const SituazionePezza &s, bool fattura, const QString &verbo)
{
    if (fattura && !ctx.generale && s.fattura > Amount())
        return u"La pezza risulta già fatturata. Impossibile "_s + verbo + u"."_s;
    if (evasaEFatturata(s, ctx.potere))
        return u"La pezza risulta già fatturata ed evasa con una bolla. Impossibile "_s + verbo + u"."_s;
    return {};
}

RisultatoOperazione rifiutataDentro(RisultatoOperazione r, const QString &messaggio, bool fattura)
{
    msgBox(messaggio, Buttons::Ok, fattura ? Icon::None : Icon::Information);
    r.esito = EsitoOperazione::Rifiutata;
    r.pezze = 0;
    r.progressivi.clear();
    return r;
}

namespace {

// The participle agrees with the command's noun: "Duplicazione non
// eseguita", "Modifica ... non eseguita", "Spostamento non eseguito" (the
// nouns in -zione, and those in -a, are feminine).
QString concordato(const QString &comando, const QString &radice)
{
    const QString nome = comando.section(u' ', 0, 0);
    const bool femminile = nome.endsWith(u"zione"_s, Qt::CaseInsensitive) || nome.endsWith(u'a', Qt::CaseInsensitive);
    return radice + (femminile ? u'a' : u'o');
}

} // namespace

QString nessunaModifica(const QString &comando, const QString &motivo)
{
    return comando + u" non "_s + concordato(comando, u"eseguit"_s) + u": "_s + motivo
           + u". Nessuna modifica è stata salvata."_s;
}

bool postazioneIlleggibile(const ContestoOperazioni &ctx, const QString &comando, EsitoOperazione *esito)
{
    if (!ctx.zeriradIlleggibile)
        return false;
    msgBox(nessunaModifica(comando, u"lettura delle impostazioni della postazione zerirad.ini, [Zerirad] IdPezza, "
                                    u"non riuscita: non si sa se le pezze siano indicate per numero o per progressivo"_s),
           Buttons::Ok, Icon::Warning);
    *esito = EsitoOperazione::Rifiutata;
    return true;
}

void nonRiuscita(const QString &comando, const Pezza &p, const QString &passo, const QString &errore)
{
    erroreDb(u"%1 non %2: pezza %3, %4. Nessuna modifica è stata salvata."_s.arg(
                 comando, concordato(comando, u"riuscit"_s), p.progressivo.toDecimalString(), passo),
             errore);
}

} // namespace operazioni

using namespace operazioni;

void avvisoDopoRicarica(const ContestoOperazioni &ctx, const QString &testo, bool sullUltima)
{
    if (sullUltima && ctx.ricaricaSullUltima)
        ctx.ricaricaSullUltima();
    else if (ctx.ricarica)
        ctx.ricarica();
    msgBox(testo);
}

ContestoOperazioni contestoOperazioni(const QString &dispo)
{
    ContestoOperazioni c;
    // The work order as its row keeps it: of a code kept under both
    // spellings ("2600001" and "2600001 ") the other is another work order,
    // and a piece without a global number is told from its twin's only so.
    c.dispo = codiceDellaChiave(dispo);
    // Read whole, as TarnoZT.ini below: one that stands but cannot be read
    // would name the pieces by progressive where the workplace gives their
    // global number, and a command would act on another piece.
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &c.zeriradIlleggibile);
    c.generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    // TarnoZT.ini read whole: one that stands but cannot be read is kept
    // apart from one without the keys, or a move would mark the serial it
    // takes with no workstation's name.
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &c.tarnoIlleggibile);
    c.potere = tarno.value(u"Varie"_s, u"Potere"_s) == u"S"_s;
    c.utente = globals().UtenteWindows;
    c.nomeZerirad = tarno.value(u"Zerirad"_s, u"NomeZerirad"_s);
    return c;
}

bool evasaEFatturata(const SituazionePezza &s, bool potere)
{
    return !potere && s.fattura > Amount() && s.bolla > Amount();
}

std::optional<SituazionePezza> rileggiPezza(Transaction &tx, const ChiavePezza &chiave, QString *motivo)
{
    // The key as loaded: a piece read under the blank an importer leaves
    // after its work order's code is found there.
    const QString dispo = codiceDellaChiave(chiave.dispo);
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ02_NUM_PEZZA, KQ02_FATNUM, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s + kChiave,
        {dispo, chiave.progressivo});
    if (!q) {
        *motivo = tx.lastError();
        return std::nullopt;
    }
    if (!q->next() || (chiave.numero > Amount() && NullInValuta(q->value(0)) != chiave.numero)) {
        *motivo = nonPiuCaricata(dispo, chiave.progressivo);
        return std::nullopt;
    }
    SituazionePezza s{NullInValuta(q->value(0)), NullInValuta(q->value(1)), NullInValuta(q->value(2)), Amount()};
    if (!s.lista.isZero()) {
        const std::optional<DbValue> b =
            tx.scalar(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {s.lista});
        if (!b) {
            *motivo = tx.lastError();
            return std::nullopt;
        }
        s.bolla = NullInValuta(*b);
    }
    return s;
}

} // namespace tz
