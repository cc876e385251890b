#include "exchange/export/grigliapezze.h"
#include "core/numeropezzacliente.h"
#include "core/versionepezza.h"

#include "core/convert.h"
#include "exchange/import/importazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;

QString didascaliaOpzione(int opzione)
{
    switch (opzione) {
    case 0: return u"TIPO1"_s;
    case 1: return u"FTP"_s;
    case 2: return u"TIPO1 /Bis"_s;
    case 3: return u"Solo PEZZE"_s;
    case 4: return u"TIPO 2"_s;
    default: break;
    }
    // Options 5 to 13 are TIPO 3 to TIPO 11; from 14 on the numbers skip 12.
    return u"TIPO "_s + QString::number(opzione <= 13 ? opzione - 2 : opzione - 1);
}

QList<int> ordineOpzioni()
{
    QList<int> o = {0, 2, 3, 4, 1};
    for (int k = 5; k <= 39; ++k)
        o.append(k);
    return o;
}

int opzioneDaEseguire(int scelta, bool tipo1Standard)
{
    for (int k : ordineOpzioni()) {
        if (k != scelta)
            continue;
        if ((k == 0 && !tipo1Standard) || (k == 2 && tipo1Standard))
            return -1;
        return k;
    }
    return -1;
}

int schedaOpzione(int opzione)
{
    switch (opzione) {
    case 0: case 2: case 3: case 4: case 9: case 10: case 12: case 13: case 16: return 0;
    case 1: return 1;
    case 5: case 6: case 8: case 11: return 2;
    case 7: return 3;
    case 29: return 4;
    default: return -1;
    }
}

int opzioneDellaScheda(int scheda)
{
    static const int prima[5] = {0, 1, 5, 7, 29};
    return scheda >= 0 && scheda < 5 ? prima[scheda] : -1;
}

int numeroCampo(const QString &testo)
{
    int i = 0;
    while (i < testo.size() && testo.at(i) == u' ')
        ++i;
    qint64 n = 0;
    for (; i < testo.size() && testo.at(i).isDigit() && testo.at(i).unicode() < 128; ++i) {
        n = n * 10 + (testo.at(i).unicode() - '0');
        if (n > 999999999)
            return 0; // no delivery note or year has such a number
    }
    return int(n);
}

QString controllaComando(const QString &numero, int opzione, int listate)
{
    // The list counts for the option that exports it only: another one,
    // which hides it, exports the note typed.
    if (opzione == 29 || (opzione == kOpzioneMultiBolla && listate > 0))
        return {};
    if (!nominaUnaBolla(numero))
        return u"Attenzione, occorre indicare un DDT da esportare!"_s;
    return {};
}

bool nominaUnaBolla(const QString &numero)
{
    // The number's value as a whole: "12abc" names no delivery note. Nor
    // does one with decimals or thousands ("12,5", "1.234"): the export
    // would read the note of its leading digits and write the typed text
    // for it in the customer's records.
    const Amount valore = NullInValuta(DbValue(numero));
    const int letto = numeroCampo(numero);
    return !valore.isZero() && !(letto > 0 && valore != Amount(letto));
}

QString nomeFileTrasferimento(const QString &numero)
{
    Amount n = importazione::numeroIniziale(numero);
    if (n < Amount(0))
        n = -n;
    // Eleven digits or none: a longer number proposes "XXX.dat" (no such
    // note can be exported, its number is past any delivery note's).
    const QString cifre = QString::number(n.toInteger(Rounding::HalfEven));
    return cartellaExport() + u"XXX"_s + (cifre.size() > 11 ? QString() : cifre.rightJustified(11, u'0')) +
           u".dat"_s;
}

QString metriAnnunciati(const QString &origine)
{
    return origine.mid(41, 5) + u',' + origine.mid(46, 2);
}

std::optional<int> proponiAssociazione(const QString &connessione, const QList<Riga> &pezze, QString *errore,
                                       QStringList *lasciate)
{
    QStringList righeLasciate;
    Transaction tx(connessione);
    auto fallito = [&](const QString &motivo) -> std::optional<int> {
        tx.rollback();
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    if (!tx.ok() || !tx.lockTable(u"KQ21_PEZZEORIGINE"_s))
        return fallito(tx.lastError());
    const RecordWriter pezzeTab(u"KQ02_PEZZE"_s);
    int cambiate = 0;
    for (const Riga &p : pezze) {
        if (!NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s)).trimmed().isEmpty())
            continue;
        // The piece is written under its work order as the grid read it: an
        // order stored with a blank after it is another row than the one
        // without, which may hold the same progressive. The origin pieces
        // are announced under the number itself.
        const DbValue dispoPezza = p.value(u"KQ02_COD_NUMERO_KQ01"_s);
        const QString dispo = NullInTesto(dispoPezza).trimmed();
        // Taken: some piece, of any work order, carries the number. Compared
        // trimmed, as the number is written trimmed: an origin number stored
        // with blanks must not be handed out twice. And case-blind, as the
        // number columns are, which the trimming alone would lose. The
        // origin rows are the order's also under its code with the blank
        // after it an importer leaves. An origin announced without a number
        // (blanks) has none to hand out: the lowest is the lowest number.
        // Of a work order kept under both spellings, two orders, only those
        // announced under the piece's own.
        Params valori = codiceComeSalvato(dispo);
        valori << parametriSpellingDellaDispo(testoComeSalvato(dispoPezza));
        const std::optional<DbValue> primo =
            tx.scalar(u"SELECT MIN(KQ21_NUMPEZCLI_KQ02) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                          + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s)
                          + u" AND TRIM(KQ21_NUMPEZCLI_KQ02) <> '' AND NOT EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE "_s
                          + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s, u"KQ21_NUMPEZCLI_KQ02"_s) + u")"_s,
                      valori);
        if (!primo)
            return fallito(tx.lastError());
        // None left: the empty text (a null string would be stored Null).
        const QString numero = NullInTesto(*primo).trimmed();
        // The grid may be older than the piece: another piece stored at its
        // place since (the grid's deleted, a new one inspected under its
        // progressive) is not the grid's, and is on no note of the grid.
        const VersioneRegistrata v =
            controllaVersionePezza(tx, testoComeSalvato(dispoPezza), NullInValuta(p.value(u"KQ02_COD_PROG"_s)),
                                   NullInValuta(p.value(u"KQ02_NUM_PEZZA"_s)), std::nullopt);
        if (v.stato == StatoVersionePezza::Errore)
            return fallito(tx.lastError());
        const QString chi = u"La pezza %1 della dispo %2"_s.arg(NullInTesto(p.value(u"KQ02_COD_PROG"_s)), dispo);
        if (v.stato == StatoVersionePezza::Assente) {
            righeLasciate << chi + u" non è più in archivio: un'altra postazione l'ha spostata, rinumerata o "
                                   "eliminata; nessun numero assegnato."_s;
            continue;
        }
        // A number another workplace gave it meanwhile stays.
        const RecordResult r = pezzeTab.update(
            tx, {{u"KQ02_NUMPEZCLI"_s, testoNonNullo(numero)}},
            u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ? "
            "AND (KQ02_NUMPEZCLI IS NULL OR TRIM(KQ02_NUMPEZCLI) = '')"_s,
            {dispoPezza, p.value(u"KQ02_COD_PROG"_s)});
        if (!r.ok)
            return fallito(r.error);
        if (r.rowsAffected > 0) {
            ++cambiate;
            continue;
        }
        const std::optional<DbValue> dato =
            tx.scalar(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                      {dispoPezza, p.value(u"KQ02_COD_PROG"_s)});
        if (!dato)
            return fallito(tx.lastError());
        righeLasciate << chi + u" ha ora il numero di pezza cliente \"%1\", dato da un'altra postazione: lasciato."_s.arg(
                                   NullInTesto(*dato));
    }
    if (!tx.commit())
        return fallito(tx.lastError());
    if (errore)
        errore->clear();
    if (lasciate)
        *lasciate = righeLasciate;
    return cambiate;
}

bool cambiaNumeroCliente(const QString &connessione, const Riga &pezza, const QString &numero, QString *errore)
{
    const DbValue dispo = pezza.value(u"KQ02_COD_NUMERO_KQ01"_s), prog = pezza.value(u"KQ02_COD_PROG"_s);
    const QString codice = testoComeSalvato(dispo);
    const Amount progressivo = NullInValuta(prog);
    const QString assente = u"la pezza %1/%2 non esiste più, eliminata da un'altra postazione"_s.arg(
        codice.trimmed(), NullInTesto(prog).trimmed());
    Transaction tx(connessione);
    // The piece as the grid read it: another workplace's save since then
    // (a station, the office piece form, another export form) would be
    // written over unseen, and the grid shows a number no longer stored.
    const VersioneRegistrata v = controllaVersionePezza(tx, codice, progressivo,
                                                        NullInValuta(pezza.value(u"KQ02_NUM_PEZZA"_s)),
                                                        versionePezza(pezza.value(colonnaVersionePezza())));
    QString motivo;
    if (v.stato == StatoVersionePezza::Cambiata) {
        // What the other workplace changed, beside the row as the grid shows
        // it (every column by its name), and the number chosen: the grid is
        // read again, and the choice would be gone without a word.
        QHash<QString, DbValue> mostrata;
        for (const QString &c : pezza.columns())
            mostrata.insert(c.toUpper(), pezza.value(c));
        motivo = messaggioPezzaCambiata(codice, progressivo) + u"\n\n"_s
                 + differenzePezza(mostrata, rigaPezzaRegistrata(tx, codice, progressivo))
                 + u"\n\nIl numero di pezza cliente \"%1\" non è stato salvato: sceglierlo di nuovo sulla pezza "
                   "come è registrata ora."_s.arg(numero.trimmed());
    } else if (v.stato == StatoVersionePezza::Assente)
        motivo = assente;
    else if (v.stato == StatoVersionePezza::Errore)
        motivo = tx.lastError();
    else {
        const RecordResult r = RecordWriter(u"KQ02_PEZZE"_s)
                                   .update(tx, {{u"KQ02_NUMPEZCLI"_s, numero.trimmed()}},
                                           u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {dispo, prog});
        // Deleted at another workplace while the grid showed it: the number
        // chosen is stored nowhere, which is no success.
        motivo = !r.ok ? r.error : r.rowsAffected < 1 ? assente : QString();
    }
    if (!motivo.isEmpty() || !tx.commit()) {
        if (errore)
            *errore = motivo.isEmpty() ? tx.lastError() : motivo;
        tx.rollback();
        return false;
    }
    return true;
}

} // namespace tz::esportazione
