#include "exchange/export/esportazione.h"
#include "core/numeropezzacliente.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/db/sqlnumeri.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/ddt.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>
#include <tuple>

namespace tz::esportazione {

using namespace Qt::StringLiterals;

QString cartellaExport()
{
    QString cartella = LeggiIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s).trimmed();
    cartella.replace(u'\\', u'/');
    // A Windows drive ("C:\\", the form's old default) names no folder
    // here: what follows it lies in the program's export folder, as a file
    // name's drive does, never in a folder "C:" wherever the program runs.
    static const QRegularExpression unita(u"^[A-Za-z]:(/|$)"_s);
    if (const QRegularExpressionMatch m = unita.match(cartella); m.hasMatch())
        cartella = cartella.mid(m.capturedLength());
    const QString propria = programFolder() + u"/export"_s;
    if (cartella.isEmpty())
        cartella = propria;
    else if (QFileInfo(cartella).isRelative())
        cartella = propria + u'/' + cartella;
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    return cartella;
}

QString percorsoFile(const QString &nome)
{
    QString n = nome.trimmed();
    n.replace(u'\\', u'/');
    // "C:/WJG.dat", the form's Windows defaults: the same name in the export folder.
    static const QRegularExpression unita(u"^[A-Za-z]:/"_s);
    if (n.contains(unita))
        n = n.mid(3);
    // A name that is not a full path lands in the export folder.
    if (!QFileInfo(n).isAbsolute())
        return cartellaExport() + n;
    return n;
}

bool nomeSicuro(const QString &testo, QString *messaggio)
{
    static const QRegularExpression ammesso(u"^[A-Za-z0-9_-]+$"_s);
    if (ammesso.match(testo).hasMatch())
        return true;
    if (messaggio)
        *messaggio = u"Nome di file non valido: \"%1\" (solo lettere, cifre, \"-\" e \"_\")"_s.arg(testo);
    return false;
}

std::optional<QString> bollaComeDigitata(const DatiEsportazione &dati, QString *messaggio)
{
    const QString &digitato = dati.campi[2];
    const QString numero = digitato.trimmed();
    if (numero.isEmpty())
        return QString::number(dati.bolla);
    // Only blanks may stand around the number: a tab or a line break would
    // not make a name.
    const qsizetype inizio = digitato.indexOf(numero);
    const QString attorno = digitato.left(inizio) + digitato.mid(inizio + numero.size());
    if (!nomeSicuro(numero) || attorno.count(u' ') != attorno.size()) {
        nomeSicuro(digitato, messaggio);
        return std::nullopt;
    }
    return digitato;
}

std::optional<QString> impostazioneTracciato(const QString &file, const QString &sezione, const QString &chiave,
                                             QString *errore)
{
    bool illeggibile = false;
    const ProfileFile::Parsed letto = LeggiIniTutto(file, &illeggibile);
    if (illeggibile) {
        if (errore)
            *errore = u"Impossibile leggere %1 ([%2] %3): nessun file scritto."_s.arg(QFileInfo(file).fileName(),
                                                                                    sezione, chiave);
        return std::nullopt;
    }
    return letto.value(sezione, chiave);
}

int ColonneLettura::posto(const QString &colonna) const
{
    return nomi ? customerColumnIndex(*nomi, indice.get(), colonna) : -1;
}

DbValue RigaInLettura::value(int posto) const
{
    return posto < 0 || posto >= m_colonne.nomi->size() ? DbValue() : m_q.value(posto);
}

DbValue RigaInLettura::value(const Colonna &colonna) const
{
    if (colonna.m_tra != m_colonne.nomi) {
        colonna.m_posto = posto(colonna.m_nome);
        colonna.m_tra = m_colonne.nomi;
    }
    return value(colonna.m_posto);
}

Riga RigaInLettura::copia() const
{
    // Kept as the driver gives them: a layout reads a few of these wide
    // rows' columns, and only those are converted.
    QList<QVariant> valori;
    const qsizetype n = m_colonne.nomi->size();
    valori.reserve(n);
    QSqlQuery &grezza = m_q.raw();
    for (int i = 0; i < n; ++i)
        valori.append(grezza.value(i));
    return Riga(m_colonne.nomi, m_colonne.tipi, std::move(valori), m_colonne.indice);
}

namespace {

// The names and places of a reading's columns. A statement read again and
// again (the defects of each piece) gives the same columns each time: the
// last ones made for its text are taken again while the names are the same.
ColonneLettura esportazioneColonne(const QString &sql, const QSqlRecord &record, QList<int> tipi)
{
    struct Fatte {
        std::shared_ptr<const QStringList> nomi;
        std::shared_ptr<const QHash<QString, int>> indice;
    };
    thread_local QHash<QString, Fatte> fatte;
    const int n = record.count();
    auto it = fatte.constFind(sql);
    bool uguali = it != fatte.cend() && it->nomi->size() == n;
    for (int i = 0; uguali && i < n; ++i)
        uguali = it->nomi->at(i) == record.fieldName(i);
    ColonneLettura c;
    c.tipi = std::make_shared<const QList<int>>(std::move(tipi));
    if (uguali) {
        c.nomi = it->nomi;
        c.indice = it->indice;
        return c;
    }
    QStringList nomi;
    nomi.reserve(n);
    for (int i = 0; i < n; ++i)
        nomi.append(record.fieldName(i));
    // The first of equal names wins, as a look-up along the row finds it.
    QHash<QString, int> posizioni;
    for (int i = n - 1; i >= 0; --i)
        posizioni.insert(nomi[i], i);
    c.nomi = std::make_shared<const QStringList>(std::move(nomi));
    c.indice = std::make_shared<const QHash<QString, int>>(std::move(posizioni));
    // Statements built with a varying number of values (a list of ids)
    // would fill it without end.
    if (fatte.size() >= 64)
        fatte.clear();
    fatte.insert(sql, Fatte{c.nomi, c.indice});
    return c;
}

bool esportazioneScorri(const QString &connessione, const QString &sql, const Params &p, const PerRiga &perRiga,
                        QString *errore)
{
    Query q(connessione);
    if (!q.exec(sql, p)) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    // The names taken before the first row: the record of a row in hand is
    // made again with every value of the row, which a wide row pays dearly.
    const QSqlRecord record = q.raw().record();
    std::optional<ColonneLettura> colonne;
    while (q.next()) {
        if (!colonne)
            colonne = esportazioneColonne(sql, record, q.columnKinds());
        if (!perRiga(RigaInLettura(q, *colonne)))
            break;
    }
    return true;
}

std::optional<QList<Riga>> esportazioneLeggi(const QString &connessione, const QString &sql, const Params &p,
                                            QString *errore)
{
    QList<Riga> righe;
    if (!esportazioneScorri(
            connessione, sql, p,
            [&righe](const RigaInLettura &r) {
                righe.append(r.copia());
                return true;
            },
            errore))
        return std::nullopt;
    return righe;
}

} // namespace

QString unisciDispoDellaPezza()
{
    // Either spelling of the code; but a work order kept under both (with
    // and without the blank) joins each piece once, to the one its own
    // code names exactly, or the piece would be written twice.
    return QStringLiteral("LEFT JOIN KQ01_SCHEDE ON ")
           + inCodiceComeSalvato(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
           + QStringLiteral(" AND ")
           + senzaAltraGrafia(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"),
                              QStringLiteral("KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"));
}

QString dispoComeSalvata(const Riga &pezza)
{
    const QString dispo = testoComeSalvato(pezza.value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
    return dispo.trimmed().isEmpty() ? testoComeSalvato(pezza.value(QStringLiteral("KQ02_COD_NUMERO_KQ01")))
                                     : dispo;
}

namespace {

// A piece's work order: the piece may carry its code trimmed while the work
// order keeps the one blank an importer left after it, or the other way
// round.
const QString kPezzaConDispo = unisciDispoDellaPezza() + u' ';

// nullopt with `errore` when the workplace's settings file stands but cannot
// be read: it alone says whether the pieces go by their global number, and
// taken as unset they would go out (and be numbered by the layouts that
// count them) in another order than the grid's.
std::optional<QString> esportazioneSqlPezze(const QString &connessione, QString *errore)
{
    QString illeggibile;
    const std::optional<QString> idPezza =
        impostazioneTracciato(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, &illeggibile);
    if (!idPezza) {
        if (errore)
            *errore = u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza): l'ordine delle pezze non è noto."_s;
        return std::nullopt;
    }
    const bool generale = idPezza->trimmed() == u"generale"_s;
    // The grid shows the columns as they come: the four named ones, then
    // the work order's, the piece's, the packing list's, the note's.
    return u"SELECT KQ02_COD_PROG AS NumPezza, KQ02_NUM_PEZZA AS IDPezza, KQ02_NUMPEZCLI AS NpzCliente, "
           "KQ01_COD_NUMERO_KQ02 AS Disposizione, "
           "KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.*, KQ16_BROGLIACCIO.* "
           "FROM KQ02_PEZZE "_s
           + kPezzaConDispo
           + u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
             "LEFT JOIN KQ16_BROGLIACCIO ON "_s
           + giuntaTestaDellaBolla(Database::dialect(connessione))
           // A note kept under two heads of one number ("7" and "07") joins
           // each piece to one of them, the one testaDellaBolla gives: joined
           // to both, every piece would be written twice.
           + u" AND KQ16_BROGLIACCIO.KQ16_NUMERO = (SELECT MIN(testa.KQ16_NUMERO) FROM KQ16_BROGLIACCIO testa WHERE "_s
           + condizioneTestaDellaBolla(Database::dialect(connessione)) + u") WHERE "_s
           + condizioneListeDellaBolla(Database::dialect(connessione))
           + u" ORDER BY KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, "_s
           // A piece without global number first, and such pieces by their
           // key, so that both engines list and export them alike.
           + (generale ? u"KQ02_NUM_PEZZA NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s
                       : u"KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s);
}

// By start metre, a defect without one first and defects at one metre as
// they were recorded, so that every engine writes them in the same order.
const QString &esportazioneSqlDifetti()
{
    static const QString sql = u"SELECT * FROM KQ03_DIFETTI WHERE KQ03_STATO = 'A' AND "_s
                               + condizioneDifettiDellaPezza() + u" ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s;
    return sql;
}

} // namespace

std::optional<QList<Riga>> pezzeDellaBolla(const QString &connessione, int bolla, int anno, QString *errore)
{
    const std::optional<QString> sql = esportazioneSqlPezze(connessione, errore);
    if (!sql)
        return std::nullopt;
    return esportazioneLeggi(connessione, *sql, {bolla, anno, bolla, anno}, errore);
}

bool scorriPezzeDellaBolla(const QString &connessione, int bolla, int anno, const PerRiga &perRiga, QString *errore)
{
    const std::optional<QString> sql = esportazioneSqlPezze(connessione, errore);
    return sql && esportazioneScorri(connessione, *sql, {bolla, anno, bolla, anno}, perRiga, errore);
}

std::optional<QList<Riga>> pezzeDelleListe(const QString &connessione, const QList<Amount> &idListe, QString *errore)
{
    if (idListe.isEmpty())
        return QList<Riga>();
    QStringList segni;
    Params p;
    for (const Amount &id : idListe) {
        segni << u"?"_s;
        p.append(DbValue(id));
    }
    const QString sql = u"SELECT KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.* FROM KQ02_PEZZE "_s + kPezzaConDispo
                        + u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                          "WHERE KQ02_NUM_PACKL_KQ04 IN (%1) ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s.arg(segni.join(u", "_s));
    return esportazioneLeggi(connessione, sql, p, errore);
}

std::optional<QList<Riga>> pezzaConLista(const QString &connessione, Amount numeroPezza, QString *errore)
{
    const QString sql = u"SELECT KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.* FROM KQ02_PEZZE "_s + kPezzaConDispo
                        + u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                          "WHERE KQ02_NUM_PEZZA = ?"_s;
    return esportazioneLeggi(connessione, sql, {DbValue(numeroPezza)}, errore);
}

namespace {

void esportazioneOrdinaPerScelta(QList<Riga> &pezze)
{
    const auto prima = [](const Riga &a, const Riga &b) {
        const DbValue sa = a.value(u"KQ02_SCELTA"_s), sb = b.value(u"KQ02_SCELTA"_s);
        if (sa.isNull() != sb.isNull())
            return sa.isNull();
        if (const Amount ga = NullInValuta(sa), gb = NullInValuta(sb); ga != gb)
            return ga < gb;
        for (const QString &colonna : {u"KQ01_ARTICOLO"_s, u"KQ01_COLORE"_s})
            if (const int c = QString::compare(NullInTesto(a.value(colonna)), NullInTesto(b.value(colonna)),
                                               Qt::CaseInsensitive))
                return c < 0;
        return NullInValuta(a.value(u"KQ02_NUM_PEZZA"_s)) < NullInValuta(b.value(u"KQ02_NUM_PEZZA"_s));
    };
    std::stable_sort(pezze.begin(), pezze.end(), prima);
}

} // namespace

std::optional<QList<Riga>> pezzeDellaBolla(const QString &connessione, int bolla, int anno, OrdinePezze ordine,
                                           QString *errore)
{
    auto pezze = pezzeDellaBolla(connessione, bolla, anno, errore);
    if (pezze && ordine == OrdinePezze::Scelta)
        esportazioneOrdinaPerScelta(*pezze);
    return pezze;
}

std::optional<QList<Riga>> difettiAttivi(const QString &connessione, const QString &dispo, const DbValue &prog,
                                         QString *errore)
{
    return esportazioneLeggi(connessione, esportazioneSqlDifetti(), parametriDifettiDellaPezza(dispo, prog), errore);
}

bool scorriDifettiAttivi(const QString &connessione, const QString &dispo, const DbValue &prog, const PerRiga &perRiga,
                         QString *errore)
{
    return esportazioneScorri(connessione, esportazioneSqlDifetti(), parametriDifettiDellaPezza(dispo, prog), perRiga,
                              errore);
}

std::optional<QList<Riga>> difettiAttiviDelNumero(const QString &connessione, const DbValue &numeroPezza,
                                                  QString *errore)
{
    if (!haNumeroGlobale(numeroPezza))
        return QList<Riga>();
    return esportazioneLeggi(connessione,
                             u"SELECT * FROM KQ03_DIFETTI WHERE KQ03_STATO = 'A' AND KQ03_CODUNI = ? "
                             "ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s,
                             {numeroPezza}, errore);
}

bool difettoDiTagliaX(const Riga &difetto)
{
    return NullInTesto(difetto.value(u"KQ03_DIMENSIONE"_s)).compare(u"X"_s, Qt::CaseInsensitive) == 0;
}

QString origineDellaPezza(const QString &connessione, const QString &dispo, const QString &numeroPezzaCliente)
{
    if (numeroPezzaCliente.trimmed().isEmpty())
        return QString();
    // Compared trimmed, as the proposal of customer numbers hands them out:
    // a number announced with blanks around it is still the piece's. And
    // case-blind, as the number columns are. Of several announcements of
    // one number, the first announced. The work order as typed or with the
    // one blank after it an importer leaves on the code: two values of the
    // column itself, so that its index still finds them (a trimmed column
    // would be read whole for every piece of an export).
    // Of a work order kept under both spellings, each a work order of its
    // own, a piece takes its own spelling's records: those of the other
    // spelling are the other work order's.
    Query q(connessione);
    if (!q.exec(u"SELECT KQ21_ORIGINE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                    + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s) + u" AND "_s
                    + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                codiceComeSalvato(dispo) << DbValue(numeroPezzaCliente.trimmed())
                    << parametriSpellingDellaDispo(dispo)))
        throw std::runtime_error(u"Lettura della pezza di origine %1/%2 non riuscita: %3"_s
                                     .arg(dispo, numeroPezzaCliente.trimmed(), q.lastError())
                                     .toStdString());
    if (!q.next())
        return QString();
    const DbValue v = q.value(0);
    // As stored: the customer's fields are cut back out by position.
    return v.type() == DbValue::Type::Text ? v.text() : QString();
}

QString descrizioneDifetto(const QString &connessione, const DbValue &gruppo, const DbValue &codice)
{
    Query q(connessione);
    // The code as the station finds it: stored as typed or with the one
    // blank an importer leaves after it, two values the index still finds
    // for every defect of an export. Of a code kept under both spellings
    // (two rows, each its own defect) the one the defect's own code names
    // first: a defect stored with the blank is that row's, not the other's.
    const QString difetto = NullInTesto(gruppo) + NullInTesto(codice);
    const QString proprio = NullInTesto(gruppo) + codiceDellaChiave(testoComeSalvato(codice));
    if (!q.exec(u"SELECT KQ08_DESC_DIF FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN (?, ?) "
                "ORDER BY CASE WHEN KQ08_COD_DIF_KQ03 = ? THEN 0 ELSE 1 END, KQ08_COD_DIF_KQ03"_s,
                {difetto, difetto + u' ', proprio}))
        throw std::runtime_error(
            u"Lettura della descrizione del difetto %1 non riuscita: %2"_s.arg(difetto, q.lastError()).toStdString());
    if (!q.next())
        return QString();
    return NullInTesto(q.value(0));
}

Amount metriNettiDellaPezza(const Riga &pezza)
{
    const DbValue lordi = pezza.value(u"KQ02_MT_LORDI"_s);
    return NullInTesto(lordi).isEmpty() ? Amount()
                                        : NullInValuta(lordi) - NullInValuta(pezza.value(u"KQ02_BONIFICO"_s));
}

Amount pesoConTuboDellaPezza(const Riga &pezza, Amount tubo)
{
    const Amount netto = NullInValuta(pezza.value(u"KQ02_PESO_NETTO"_s));
    return netto == Amount() ? Amount() : netto + tubo;
}

std::optional<DifettoCliente> difettoDelCliente(const QString &connessione, const QString &gruppo,
                                                const DbValue &codice, QString *errore)
{
    // Two values of the column, which its index still finds at every
    // defect; of an alias kept under both spellings, only the row of the
    // spelling the defect names: a row is left out when another row of its
    // group keeps that spelling and it does not (its alias qualified: inside
    // the condition's subquery a bare name is the other row's).
    const QString alias = NullInTesto(codice);
    const QString proprio = alias.isEmpty() ? alias : codiceDellaChiave(testoComeSalvato(codice));
    Query q(connessione);
    if (!q.exec(u"SELECT KQ08_CodDif, KQ08_DESC_DIF FROM KQ08_TABDIFETTI WHERE KQ08_GrpDif = ? "
                "AND KQ08_ALIAS IN (?, ?) AND "_s
                    + senzaAltraGrafia(u"KQ08_TABDIFETTI"_s, u"KQ08_ALIAS"_s, u"KQ08_TABDIFETTI.KQ08_ALIAS"_s, u"?"_s,
                                       u"KQ08_GrpDif"_s)
                    + u" ORDER BY KQ08_COD_DIF_KQ03"_s,
                {DbValue(gruppo), DbValue(alias), DbValue(alias.isEmpty() ? alias : alias + u' '), DbValue(proprio)})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return DifettoCliente{};
    return DifettoCliente{NullInTesto(q.value(0)), NullInTesto(q.value(1))};
}

namespace {

// The one reading of a measure, for a row held whole and for one in reading.
template <typename R>
QString misuraNonNumericaDi(const R &pezza, const QString &colonna)
{
    const DbValue v = pezza.value(colonna);
    if (!v.isText() || v.text().trimmed().isEmpty() || regional::parseAmount(v.text()))
        return QString();
    return u"Pezza %1/%2: %3 \"%4\" non è un numero"_s.arg(NullInTesto(pezza.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                           NullInTesto(pezza.value(u"KQ02_COD_PROG"_s)), colonna,
                                                           v.text().trimmed());
}

template <typename R>
int32_t misuraDi(const R &pezza, const QString &colonna)
{
    const QString perche = misuraNonNumericaDi(pezza, colonna);
    if (!perche.isEmpty())
        throw std::runtime_error((perche + u": nessun file scritto."_s).toStdString());
    return NullInIntero(pezza.value(colonna));
}

} // namespace

QString misuraNonNumerica(const Riga &pezza, const QString &colonna) { return misuraNonNumericaDi(pezza, colonna); }

int32_t misuraDellaPezza(const Riga &pezza, const QString &colonna) { return misuraDi(pezza, colonna); }

int32_t misuraDellaPezza(const RigaInLettura &pezza, const QString &colonna) { return misuraDi(pezza, colonna); }

std::optional<DbValue> misuraEsattaDellaPezza(const Riga &pezza, const QString &colonna, QString *errore)
{
    const QString perche = misuraNonNumerica(pezza, colonna);
    if (!perche.isEmpty()) {
        if (errore)
            *errore = perche + u": nessuna riga inviata."_s;
        return std::nullopt;
    }
    const DbValue v = pezza.value(colonna);
    return v.isNull() ? DbValue() : DbValue(NullInValuta(v));
}

NumeroAssoluto numeroAssoluto(const Riga &pezza, const QString &progressivo)
{
    NumeroAssoluto n;
    const Amount offset = Amount::fromDouble(regional::leadingNumber(progressivo)).value_or(Amount());
    n.valore = NullInValuta(pezza.value(u"KQ02_NUM_PEZZA"_s)) + offset;
    // Written as the digits of its size in 12 characters: a number below
    // zero is a number; one that reads as 0 there (0 itself, or too long
    // for the field) is not.
    n.valido = !n.valore.isZero() && !n.valore.overflowed() &&
               n.valore.abs().toDecimalString().size() <= 12;
    return n;
}

QString senzaNumeroAssoluto(const Riga &pezza)
{
    return u"Pezza assoluta n.%1/%2 senza numero pezza valido per esportazione."_s.arg(
        NullInTesto(pezza.value(u"KQ02_NUM_PEZZA"_s)), NullInTesto(pezza.value(u"KQ01_COD_NUMERO_KQ02"_s)));
}

records::FileRecord &FileEsportazione::file(const QString &percorso, records::FineRiga fine)
{
    // Each content keeps a record of its own, so that nothing mixes; the
    // run is refused as a whole when it is saved.
    const QString assoluto = QFileInfo(percorso).absoluteFilePath();
    for (const auto &[p, f] : m_file)
        if (m_doppio.isEmpty() && QFileInfo(p).absoluteFilePath() == assoluto)
            m_doppio = percorso;
    m_file.append({percorso, std::make_shared<records::FileRecord>(percorso, fine)});
    return *m_file.last().second;
}

bool FileEsportazione::salva()
{
    m_errore.clear();
    if (!m_doppio.isEmpty()) {
        m_errore = u"Lo stesso file %1 è indicato per due contenuti diversi."_s.arg(m_doppio);
        return false;
    }
    for (auto &[p, f] : m_file)
        if (!f->errore().isEmpty()) {
            m_errore = f->errore();
            return false;
        }
    for (qsizetype i = 0; i < m_file.size(); ++i) {
        // The folder of a file in the export folder is made when missing.
        QDir().mkpath(QFileInfo(m_file[i].first).absolutePath());
        if (!m_file[i].second->salva()) {
            m_errore = m_file[i].second->errore();
            // The files written before it go back as they were; one that
            // cannot is named too, for the user to see to it.
            for (qsizetype k = 0; k < i; ++k)
                if (!m_file[k].second->ripristina())
                    m_errore += u'\n' + m_file[k].second->errore();
            return false;
        }
    }
    return true;
}

bool FileEsportazione::ripristina()
{
    m_errore.clear();
    for (auto &[p, f] : m_file)
        if (!f->ripristina())
            m_errore += (m_errore.isEmpty() ? QString() : u"\n"_s) + f->errore();
    return m_errore.isEmpty();
}

QStringList FileEsportazione::percorsi() const
{
    QStringList p;
    for (const auto &[percorso, f] : m_file)
        p.append(percorso);
    return p;
}

namespace {
bool esportazioneChiusura(Chiusura chiusura, const EsitoEsportazione &esito);
} // namespace

bool anomalieNelMessaggio(Chiusura chiusura, const EsitoEsportazione &esito)
{
    if (!esito.ok || esito.senzaPezze || esito.anomalie.isEmpty())
        return false;
    return chiusura == Chiusura::Anomalie || chiusura == Chiusura::ControlloPezze
           || chiusura == Chiusura::ControlloPezzeDoppio;
}

QString testoRiquadro(Chiusura chiusura, const EsitoEsportazione &esito)
{
    return anomalieNelMessaggio(chiusura, esito) ? QString() : esito.anomalie.join(u'\n');
}

bool anomalieInRosso(Chiusura chiusura, const EsitoEsportazione &esito)
{
    return !testoRiquadro(chiusura, esito).isEmpty() && esito.rosso.value_or(true);
}

bool concludiEsportazione(Chiusura chiusura, const EsitoEsportazione &esito)
{
    if (!esito.ok) {
        msgBox(esito.errore, Buttons::Ok, Icon::Critical, u"Esportazione"_s);
        return false;
    }
    if (esito.senzaPezze) {
        msgBox(esito.avvisi.join(u"\r\n"_s), Buttons::Ok, Icon::Warning, u"Esportazione"_s);
        return false;
    }
    if (chiusura == Chiusura::Messaggi) {
        for (const QString &testo : esito.avvisi)
            msgBox(testo, Buttons::Ok);
        return false;
    }
    // A run that wrote nothing (a delivery note without pieces, a cancelled
    // save dialog) says why and is not reported as done.
    if (!esito.avvisi.isEmpty() && esito.file.isEmpty()) {
        msgBox(esito.avvisi.join(u"\r\n"_s), Buttons::Ok, Icon::Warning, u"Esportazione"_s);
        return false;
    }
    const bool chiudi = esportazioneChiusura(chiusura, esito);
    // What the writer noted beside its files (values replaced, pieces to
    // look at, the pieces cut in panels) follows the closing, under the
    // program's own title.
    if (!esito.avvisi.isEmpty())
        msgBox(esito.avvisi.join(u"\r\n"_s), Buttons::Ok, Icon::Information);
    return chiudi;
}

namespace {

bool esportazioneChiusura(Chiusura chiusura, const EsitoEsportazione &esito)
{
    const QString fatto = u"Esportazione effettuata, è possibile continuare con i lavori."_s;
    const QString elenco = esito.anomalie.join(u"\r\n"_s);
    switch (chiusura) {
    case Chiusura::Silenziosa:
        return esito.chiudiModulo;
    case Chiusura::Semplice:
        msgBox(fatto, Buttons::Ok, Icon::Information, u"Esportazione"_s);
        return esito.chiudiModulo;
    case Chiusura::Successo:
        msgBox(fatto, Buttons::Ok, Icon::Information, u"Esportazione eseguita"_s);
        return esito.chiudiModulo;
    case Chiusura::ControlloPezze:
    case Chiusura::ControlloPezzeDoppio:
        if (esito.anomalie.isEmpty()) {
            msgBox(fatto, Buttons::Ok, Icon::Information, u"Esportazione eseguita"_s);
            return esito.chiudiModulo;
        }
        for (int volta = chiusura == Chiusura::ControlloPezzeDoppio ? 2 : 1; volta > 0; --volta)
            msgBox(u"Attenzione si sono riscontrate anomalie nelle seguenti pezze:\r\n"_s + elenco, Buttons::Ok,
                   Icon::Critical, u"ESPORTAZIONE DA VERIFICARE!!!"_s);
        return false;
    case Chiusura::Anomalie:
        if (esito.anomalie.isEmpty()) {
            msgBox(fatto, Buttons::Ok, Icon::Information, u"Esportazione eseguita"_s);
            return esito.chiudiModulo;
        }
        msgBox((esito.bloccante ? u"Attenzione si sono riscontrate le seguenti anomalie bloccanti:\r\n"_s
                                : u"Attenzione si sono riscontrate le seguenti anomalie:\r\n"_s)
                   + elenco,
               Buttons::Ok, esito.bloccante ? Icon::Critical : Icon::Warning, u"Esportazione da verificare"_s);
        return false;
    case Chiusura::VerificaDispo:
        if (!esito.daVerificare.value_or(!esito.anomalie.isEmpty())) {
            msgBox(fatto, Buttons::Ok, Icon::Information, u"Esportazione"_s);
            return esito.chiudiModulo;
        }
        msgBox(u"Ci sono delle anomalie nel file. Si prega di verificare le dispo."_s, Buttons::Ok, Icon::Critical,
               u"Esportazione"_s);
        return esito.chiudiModulo;
    case Chiusura::Messaggi:
        return false;
    case Chiusura::CodiciDifetto:
        if (esito.anomalie.isEmpty()) {
            msgBox(fatto, Buttons::Ok, Icon::Information, u"Esportazione"_s);
            return esito.chiudiModulo;
        }
        msgBox(elenco, Buttons::Ok, Icon::Warning, u"Errore in Esportazione"_s);
        return false;
    }
    return esito.chiudiModulo;
}

} // namespace

std::optional<QList<Riga>> pezzeDelModulo(const DatiEsportazione &dati, const QString &connessione,
                                          EsitoEsportazione &esito)
{
    QString errore;
    auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &errore);
    if (!pezze)
        esito.errore =
            u"Impossibile leggere le pezze della bolla %1/%2: %3"_s.arg(dati.bolla).arg(dati.anno).arg(errore);
    return pezze;
}

std::optional<QList<Riga>> pezzeDaEsportare(const DatiEsportazione &dati, const QString &connessione,
                                            EsitoEsportazione &esito)
{
    auto pezze = pezzeDelModulo(dati, connessione, esito);
    if (!pezze)
        return std::nullopt;
    if (pezze->isEmpty()) {
        senzaPezze(dati.bolla, dati.anno, esito);
        return std::nullopt;
    }
    return pezze;
}

void senzaPezze(int bolla, int anno, EsitoEsportazione &esito)
{
    esito.ok = true;
    esito.chiudiModulo = false;
    esito.senzaPezze = true;
    esito.avvisi << avvisoSenzaPezze(bolla, anno);
}

QString avvisoSenzaPezze(int bolla, int anno)
{
    return u"La bolla %1/%2 non ha pezze: nessun file scritto."_s.arg(bolla).arg(anno);
}

std::optional<bool> bollaEsiste(const QString &connessione, int bolla, int anno, QString *errore)
{
    // Bound as the piece rows of the note are read (pezzeDellaBolla), so
    // that a note those rows find is a note found here.
    Query q(connessione);
    const Dialect d = Database::dialect(connessione);
    if (!q.exec(u"SELECT 1 FROM KQ16_BROGLIACCIO WHERE %1 UNION ALL SELECT 1 FROM KQ04_PACKINGLIST WHERE %2"_s.arg(
                    condizioneTestaDellaBolla(d), condizioneListeDellaBolla(d)),
                {bolla, anno, bolla, anno})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return q.next();
}

std::optional<Riga> testaDellaBolla(const QString &connessione, int bolla, int anno, QString *errore)
{
    const auto righe = esportazioneLeggi(connessione,
                                         u"SELECT * FROM KQ16_BROGLIACCIO WHERE "_s
                                             + condizioneTestaDellaBolla(Database::dialect(connessione))
                                             + u" ORDER BY KQ16_NUMERO"_s,
                                         {bolla, anno}, errore);
    if (!righe)
        return std::nullopt;
    return righe->isEmpty() ? Riga() : righe->first();
}

QString avvisoBollaInesistente(const QString &bolla, int anno)
{
    return u"La bolla %1/%2 non esiste: nessun file scritto."_s.arg(bolla).arg(anno);
}

bool bollaPresente(const DatiEsportazione &dati, const QString &connessione, EsitoEsportazione &esito)
{
    QString errore;
    const std::optional<bool> esiste = bollaEsiste(connessione, dati.bolla, dati.anno, &errore);
    if (!esiste) {
        esito.errore = u"Impossibile leggere la bolla %1/%2: %3"_s.arg(dati.bolla).arg(dati.anno).arg(errore);
        return false;
    }
    if (!*esiste) {
        esito.ok = true;
        esito.chiudiModulo = false;
        esito.senzaPezze = true;
        // Named as typed: a number too long to read is 0 to the look-up,
        // and "0/2026" would not say which note was meant.
        const QString digitata = dati.campi[2].trimmed();
        esito.avvisi << avvisoBollaInesistente(digitata.isEmpty() ? QString::number(dati.bolla) : digitata,
                                               dati.anno);
        return false;
    }
    return true;
}

bool salvaEsportazione(FileEsportazione &uscita, EsitoEsportazione &esito, tz::Transaction *marche)
{
    if (!uscita.salva()) {
        if (marche)
            marche->rollback();
        esito.ok = false;
        esito.errore = uscita.errore();
        return false;
    }
    if (marche && !marche->commit()) {
        esito.ok = false;
        esito.errore = u"Numeri di esportazione non salvati: %1"_s.arg(marche->lastError());
        if (!uscita.ripristina())
            esito.errore += u'\n' + uscita.errore();
        return false;
    }
    esito.ok = true;
    esito.file = uscita.percorsi();
    return true;
}

EsitoEsportazione FormatoEsportazione::esegui(const DatiEsportazione &dati, const QString &connessione) const
{
    // The export folder is the shared settings' (cartellaExport), the
    // order of the pieces the workplace's ([Zerirad] IdPezza, pezzeDellaBolla):
    // a file that stands but cannot be read would put the run's files in the
    // program's own folder, as if no folder were set, where the customer's
    // pick-up finds nothing, or send the pieces in another order.
    for (const auto &[file, sezione, chiave] : {std::tuple{pathTarnoIni(), u"EXP"_s, u"PercPre"_s},
                                                std::tuple{pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s}}) {
        EsitoEsportazione esito;
        if (!impostazioneTracciato(file, sezione, chiave, &esito.errore)) {
            esito.chiudiModulo = false;
            return esito;
        }
    }
    // A list left from a layout that reads it does not stand for the form's
    // note: unchecked, a writer of the note alone would export note 0 and
    // write its files empty over good ones.
    if (bollaDelModulo && (dati.multi.isEmpty() || !leggeLista)) {
        EsitoEsportazione esito;
        if (!bollaPresente(dati, connessione, esito))
            return esito;
        if (senzaPezze == SenzaPezze::Avviso && !pezzeDaEsportare(dati, connessione, esito))
            return esito;
    }
    return eseguiScrittore([&] { return scrivi(dati, connessione); });
}

EsitoEsportazione eseguiScrittore(const std::function<EsitoEsportazione()> &scrivi)
{
    // The export folder of every name a run gives without a folder of its
    // own: from a settings file that stands but cannot be read it would be
    // the program's own, and the run reported done with its files there.
    QString illeggibile;
    if (!impostazioneTracciato(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, &illeggibile)) {
        EsitoEsportazione esito;
        esito.errore = illeggibile;
        esito.chiudiModulo = false;
        return esito;
    }
    try {
        return scrivi();
    } catch (const std::runtime_error &e) {
        EsitoEsportazione esito;
        esito.errore = QString::fromStdString(e.what());
        esito.chiudiModulo = false;
        return esito;
    }
}

} // namespace tz::esportazione
