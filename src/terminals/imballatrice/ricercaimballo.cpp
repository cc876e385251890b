#include "terminals/imballatrice/ricercaimballo.h"

#include "core/convert.h"
#include "core/modellogriglia.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

namespace tz::terminals::imballatrice {

using namespace Qt::StringLiterals;

DbValue RisultatoRicerca::valore(int riga, const QString &colonna) const
{
    if (riga < 0 || riga >= conta())
        return {};
    for (int c = 0; c < colonne.size(); ++c)
        if (colonne[c].compare(colonna, Qt::CaseInsensitive) == 0)
            return righe[size_t(riga)][size_t(c)];
    return {};
}

QString didascaliaGrigliaImballo(const QString &colonna)
{
    if (colonna.compare(QLatin1String(kCampoDispo.colonna), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(kCampoDispo.didascalia);
    for (const CampoImballo &c : kCampiDatiArt)
        if (*c.didascalia && colonna.compare(QLatin1String(c.colonna), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.didascalia);
    return didascaliaColonna(colonna);
}

namespace {

QString imbLike(const QString &codice)
{
    QString t = codice;
    t.replace(u'!', u"!!"_s).replace(u'%', u"!%"_s).replace(u'_', u"!_"_s);
    return u'%' + t + u'%';
}

} // namespace

RisultatoRicerca cercaPezze(const QString &connessione, const QString &codice, const QString &annoDa,
                            const QString &annoAl, const OpzioniRicerca &o)
{
    RisultatoRicerca r;
    const QString c = codice.trimmed();
    QStringList condizioni;
    Params params{DbValue(annoDa), DbValue(annoAl)};
    const auto testo = [&](bool attiva, const char *colonna) {
        if (!attiva)
            return;
        const QString col = QString::fromLatin1(colonna);
        if (o.porzione) {
            condizioni << col + u" LIKE ? ESCAPE '!'"_s;
            params << DbValue(imbLike(c));
        } else {
            // A customer number or comment kept with blanks after it, or in
            // another case, is the code scanned.
            condizioni << u"LOWER(RTRIM("_s + col + u")) = LOWER(?)"_s;
            params << DbValue(c);
        }
    };
    testo(o.numPezCli, "KQ02_NUMPEZCLI");
    bool numerico = !c.isEmpty();
    for (QChar ch : c)
        numerico = numerico && ch >= u'0' && ch <= u'9';
    if (o.numPezInterno && numerico && c.size() <= 15) {
        if (o.porzione) {
            condizioni << u"CAST(CAST(KQ02_NUM_PEZZA AS BIGINT) AS VARCHAR(20)) LIKE ? ESCAPE '!'"_s;
            params << DbValue(imbLike(c));
        } else {
            condizioni << u"KQ02_NUM_PEZZA = ?"_s;
            params << DbValue(c.toLongLong());
        }
    }
    testo(o.commento, "KQ02_COMMENTO");
    testo(o.commento2, "KQ02_COMMENTO2");
    if (condizioni.isEmpty()) {
        r.ok = true;
        return r;
    }
    Query q(connessione);
    // The piece's work order, whichever keeps the blank an importer leaves
    // after the code; of a work order kept under both spellings, two work
    // orders, the one the piece's own code names: joined to both, the piece
    // would be found twice, and its label could carry the other's article.
    const QString sql = u"SELECT KQ02_COD_NUMERO_KQ01 AS Disposizione_Numero, KQ02_PEZZE.*, KQ01_SCHEDE.* "
                        "FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                        + u" WHERE SUBSTR(KQ02_COD_NUMERO_KQ01, 1, 2) BETWEEN ? AND ? AND ("_s +
                        condizioni.join(u" OR "_s) + u") ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG LIMIT "_s +
                        QString::number(kMaxPezzeRicerca);
    if (!q.exec(sql, params)) {
        r.errore = q.lastError();
        return r;
    }
    for (int i = 0; i < q.columnCount(); ++i)
        r.colonne << q.columnName(i);
    while (q.next()) {
        std::vector<DbValue> riga;
        riga.reserve(size_t(r.colonne.size()));
        for (int i = 0; i < r.colonne.size(); ++i)
            riga.push_back(q.value(i));
        r.righe.push_back(std::move(riga));
    }
    // The pieces come in the pieces' index order, as read: one that cannot
    // be read ends the walk as the last does, and one of two found would
    // pass for the piece scanned.
    if (letturaInterrotta(q)) {
        r = RisultatoRicerca();
        r.errore = q.lastError();
        return r;
    }
    r.ok = true;
    return r;
}

std::optional<QString> testoTeli(const QString &connessione, const DbValue &dispo, const DbValue &progressivo)
{
    // The piece's defects under either spelling of its work order: an
    // importer may leave a blank after the code on the defects and not on
    // the piece, or the other way round, as the label's count finds them.
    // But of a work order kept under both spellings, each with a piece of
    // the progressive, the other piece's defects are not this one's panels:
    // the work order as the piece stores it, through the one rule for a
    // piece's defects.
    const auto n = RitornoChecked(u"SELECT COUNT(KQ03_ID) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = '410' "
                                  "AND "_s
                                      + condizioneDifettiDellaPezza(),
                                  parametriDifettiDellaPezza(testoComeSalvato(dispo), progressivo), connessione);
    if (!n)
        return std::nullopt;
    const int teli = NullInIntero(*n);
    return teli >= 1 ? QString::number(teli + 1) + u" TELI"_s : QString();
}

DatiEtichettaRFID datiEtichetta(const RisultatoRicerca &r, int riga, const QString &teli)
{
    DatiEtichettaRFID d;
    d.articolo = r.valore(riga, u"KQ01_ARTICOLO"_s);
    d.coloreCliente = r.valore(riga, u"KQ01_COLOCLI"_s);
    d.composizione = r.valore(riga, u"KQ01_COMPOSIZ"_s);
    d.articoloCliente = r.valore(riga, u"KQ01_CLI_ARTIC"_s);
    d.scelta = r.valore(riga, u"KQ02_SCELTA"_s);
    d.metriLordi = r.valore(riga, u"KQ02_MT_LORDI"_s);
    d.bonifico = r.valore(riga, u"KQ02_BONIFICO"_s);
    d.pezzaCliente = NullInTesto(r.valore(riga, u"KQ02_NUMPEZCLI"_s));
    d.bagno = NullInTesto(r.valore(riga, u"KQ02_BAGNO"_s));
    d.teli = teli;
    return d;
}

Esito esitoRicercaFallita(const QString &errore)
{
    return {u"RICERCA NON RIUSCITA: "_s + errore, 255, 0, 0};
}

Esito esitoRicerca(int righe)
{
    if (righe <= 0)
        return {u"PEZZA NON TROVATA"_s, 255, 0, 0};
    if (righe == 1)
        return {u"TROVATA UNA SPECIFICA PEZZA"_s, 0, 255, 0};
    return {u"TROVATE PIU' PEZZE, Selezionare quella specifica"_s, 255, 255, 0};
}

} // namespace tz::terminals::imballatrice
