#include "terminals/mobile/controllopl.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/report/format.h"
#include "reports/packinglist/parametripl.h"
#include "terminals/scannersource.h"

#include <QFile>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

QStringList suoniEsito(EsitoControllo e)
{
    switch (e) {
    case EsitoControllo::Trovata: return {u"OK"_s};
    case EsitoControllo::UltimaTrovata: return {u"OK"_s, u"ERRORE"_s};
    case EsitoControllo::Riletta: return {u"RILETTO"_s};
    case EsitoControllo::Estranea: return {u"NO"_s};
    }
    return {};
}

Amount ControlloPL::numeroRiga(const QString &riga)
{
    // The whole piece number the row begins with: cut to eight characters,
    // a nine-digit piece would never be found by its own label and would be
    // taken for the piece of its first eight digits.
    const QString t = riga.trimmed();
    const qsizetype fine = t.indexOf(u' ');
    return NullInValuta(DbValue(fine < 0 ? t : t.left(fine)));
}

QString ControlloPL::rigaBanco(const QString &pezza, Amount metri)
{
    return pezza + QString(8, u' ') + u"mt. "_s + rpt::formatValue(DbValue(metri), u"###,##0.00"_s).rightJustified(10);
}

bool ControlloPL::carica(const QString &connessione, const QString &anno, const QString &numeroPL, QString *errore)
{
    // A piece without a global number heads the list on every engine, so
    // both show the same rows in the same order. The list is the one the
    // office's reprint finds for that year and number: the number as typed
    // or as a list may keep it, with a blank after it, and where the year
    // has a list of each spelling the one stored as typed is the list to
    // check, never both. The number comes typed at the terminal: a blank
    // after it is the hand's, not the one an importer leaves in a row.
    Query q(connessione);
    if (!q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ("_s
                    + reports::packinglist::sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02"_s)
                    + u" LIMIT 1) ORDER BY KQ02_NUM_PEZZA NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                reports::packinglist::parametriListaPerNumero(anno, codiceDigitato(numeroPL)))) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    QStringList righe;
    while (q.next()) {
        const QString pezza = NullInTesto(q.value(0));
        righe << (m_profilo == ProfiloControllo::Banco ? rigaBanco(pezza, NullInValuta(q.value(1))) : pezza);
    }
    // The pieces come in the list's index order, sorted only within one
    // number: one that cannot be read ends the walk as the last does, and
    // the pieces after it would be read as extraneous to the list.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    residue = righe;
    dentro.clear();
    fuori.clear();
    return true;
}

EsitoControllo ControlloPL::leggi(const QString &lettura)
{
    const bool palmare = m_profilo == ProfiloControllo::Palmare;
    const std::optional<qint64> pezza = palmare ? letturaPalmare(lettura) : std::nullopt;
    // A handheld read that is not nine digits is no piece: it matches no
    // row (not even one whose number reads as 0) and stands as "0".
    if (palmare && !pezza) {
        fuori << u"0"_s;
        return EsitoControllo::Estranea;
    }
    const Amount v = palmare ? Amount((long long)*pezza) : NullInValuta(DbValue(lettura.trimmed()));
    // Zero is what a text that is no number reads as, and the number of a
    // row whose piece has no global number: such a read names no piece and
    // must not tick that one off as found.
    if (v == Amount()) {
        fuori << (palmare ? u"0"_s : lettura);
        return EsitoControllo::Estranea;
    }
    for (qsizetype i = 0; i < residue.size(); ++i) {
        if (numeroRiga(residue[i]) == v) {
            dentro << residue.takeAt(i);
            return residue.isEmpty() ? EsitoControllo::UltimaTrovata : EsitoControllo::Trovata;
        }
    }
    if (palmare) {
        for (const QString &r : dentro)
            if (numeroRiga(r) == v)
                return EsitoControllo::Riletta;
    }
    fuori << (palmare ? NullInTesto(DbValue(v)) : lettura);
    return EsitoControllo::Estranea;
}

void ControlloPL::azzera()
{
    numero.clear();
    residue.clear();
    dentro.clear();
    fuori.clear();
}

QString ControlloPL::testoResidue() const
{
    return u"Pezze residue: "_s + QString::number(residue.size());
}

QString ControlloPL::testoTrovate() const
{
    return u"Pezze trovate: "_s + QString::number(dentro.size());
}

QString ControlloPL::testoEstranee() const
{
    return u"Pezze estranee: "_s + QString::number(fuori.size());
}

QByteArray ControlloPL::testoSalvataggio() const
{
    QString t = numero + u"\r\n"_s;
    const std::pair<const char16_t *, const QStringList *> sezioni[] = {
        {u"*residue", &residue}, {u"*dentro", &dentro}, {u"*fuori", &fuori}};
    for (const auto &[marca, righe] : sezioni) {
        t += QString::fromUtf16(marca) + u"\r\n"_s;
        for (const QString &r : *righe)
            t += r + u"\r\n"_s;
    }
    return t.toLocal8Bit();
}

bool ControlloPL::salva(const QString &percorso, QString *errore) const
{
    return scriviFile(percorso, testoSalvataggio(), errore);
}

void ControlloPL::ricaricaTesto(const QByteArray &testo)
{
    QString sezione;
    QStringList righe = QString::fromLocal8Bit(testo).split(u'\n');
    // The text after the last line break is a line only when it holds something.
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    for (QString riga : righe) {
        if (riga.endsWith(u'\r'))
            riga.chop(1);
        if (riga.startsWith(u'*'))
            sezione = riga;
        else if (sezione == u"*residue"_s)
            residue << riga;
        else if (sezione == u"*dentro"_s)
            dentro << riga;
        else if (sezione == u"*fuori"_s)
            fuori << riga;
        else
            numero = riga;
    }
}

bool ControlloPL::ricarica(const QString &percorso, QString *errore)
{
    if (!QFile::exists(percorso)) {
        if (errore)
            *errore = u"Nessuna lettura salvata"_s;
        return false;
    }
    QString motivo;
    const std::optional<QByteArray> testo = leggiFileIntero(percorso, &motivo);
    if (!testo) {
        if (errore)
            *errore = u"Impossibile leggere "_s + percorso + u": "_s + motivo;
        return false;
    }
    ricaricaTesto(*testo);
    return true;
}

QString ControlloPL::percorsoSalvataggio()
{
    return programFolder() + u"/salvapl.sav"_s;
}

} // namespace tz::terminals::mobile
