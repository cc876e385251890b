// The statistics' part of the demo (see demostat.h).
#include "demostat.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <xlsxwriter.h>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

bool dsFallito(QString *errore, const QString &messaggio)
{
    if (errore)
        *errore = messaggio;
    return false;
}

// A row with the columns the registered tables declare.
void dsInserisci(Transaction &tx, const QString &tabella, const RecordValues &riga)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t) {
        tx.fail(u"tabella %1 mancante"_s.arg(tabella));
        return;
    }
    RecordValues dichiarate;
    for (const auto &colonna : riga)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    RecordWriter(tabella).insert(tx, dichiarate);
}

// A file written whole, only when it is not there yet.
bool dsFileDemo(const QDir &cartella, const QString &nome, const QByteArray &testo)
{
    const QString esistente = findFileNoCase(cartella.absolutePath(), nome);
    if (QFile::exists(esistente))
        return true;
    return scriviFile(cartella.absoluteFilePath(nome), testo);
}

// The workbook template the matrices' exports copy (MatriceBI.xlsx in the
// program folder): the first sheet, which the export fills from its first
// row, with the titles' column wide, the first row and column frozen, and
// a sheet of notes the export leaves alone. One already there stays.
bool dsModelloMatrice(const QDir &cartella)
{
    if (QFile::exists(findFileNoCase(cartella.absolutePath(), u"MatriceBI.xlsx"_s)))
        return true;
    return scriviDaProvvisorio(cartella.absoluteFilePath(u"MatriceBI.xlsx"_s), [](const QString &provvisorio) {
        // Not through ScritturaFile: libxlsxwriter writes only under a name; the
        // scratch file of scriviDaProvvisorio, which the house writer copies.
        lxw_workbook *wb = workbook_new(QFile::encodeName(provvisorio).constData());
        if (!wb)
            return false;
        lxw_worksheet *matrice = workbook_add_worksheet(wb, "Matrice");
        lxw_worksheet *note = workbook_add_worksheet(wb, "Note");
        lxw_format *numero = workbook_add_format(wb);
        format_set_num_format(numero, "#,##0.00");
        worksheet_set_column(matrice, 0, 0, 34, nullptr);
        worksheet_set_column(matrice, 1, 40, 12, numero);
        worksheet_freeze_panes(matrice, 1, 1);
        worksheet_write_string(note, 0, 0,
                               "Modello delle esportazioni in Excel delle matrici degli indicatori: il programma ne "
                               "fa una copia e scrive la matrice nel primo foglio, dalla riga 1.",
                               nullptr);
        return workbook_close(wb) == LXW_NO_ERROR;
    });
}

// The cost items: daily costs per planned day, the others per unit of
// metres, pieces or defects; 901 and 902 price the work time (seconds per
// hour, cost of an hour).
QByteArray dsCosti(double scala)
{
    struct Voce {
        const char *sezione, *descrizione, *um;
        double valore;
    };
    const Voce voci[] = {{"110", "Ammortamenti", "GG", 850},   {"120", "Consumi", "GG", 420},
                         {"130", "Oneri finanziari", "GG", 160}, {"510", "Energia", "MT", 0.04},
                         {"520", "Trasporto", "MT", 0.02},      {"530", "Tubi", "PZ", 0.6},
                         {"540", "Imballo", "PZ", 0.9},         {"550", "Adesivi difetti", "DIF", 0.05},
                         {"560", "Etichette", "PZ", 0.12},      {"570", "Scotch", "PZ", 0.08}};
    QByteArray out;
    auto numero = [](double v) { return QByteArray::number(v, 'f', 2).replace('.', ','); };
    for (const Voce &v : voci)
        out += "[" + QByteArray(v.sezione) + "]\r\nDescrizione=" + v.descrizione + "\r\nUM=" + v.um
               + "\r\nVALUNI=" + numero(v.valore * scala) + "\r\n\r\n";
    out += "[901]\r\nDescrizione=Secondi dell'ora\r\nVALUNI=3600\r\n\r\n";
    out += "[902]\r\nDescrizione=Costo orario\r\nVALUNI=" + numero(24.5 * scala) + "\r\n";
    return out;
}

struct DsOperatore {
    const char *codice, *nome, *reparto, *badge;
    int fisse; // fixed minutes a weekday, 0 = on the clock
};
constexpr DsOperatore kDsOperatori[6] = {
    {"BI1", "Rifinitore turno A", "1", "00101", 0}, {"BI2", "Rifinitore turno B", "1", "00102", 0},
    {"BI3", "Magazziniere", "2", "00103", 0},       {"BI4", "Addetto spedizioni", "2", "00104", 480},
    {"BI5", "Manutentore", "3", "00105", 480},      {"BI6", "Addetto caldaia", "3", "00106", 0},
};

bool dsFeriale(QDate d)
{
    return d.dayOfWeek() <= 5;
}

void dsDati(Transaction &tx, QDate oggi)
{
    // Operators with their minute rates: ordinary, overtime, holiday.
    for (int i = 0; i < 6; ++i) {
        const DsOperatore &o = kDsOperatori[i];
        dsInserisci(tx, u"KQ06_OPERATORI"_s,
                    {{u"KQ06_OPERATORE_KQ02"_s, QString::fromLatin1(o.codice)},
                     {u"KQ06_NOME"_s, QString::fromLatin1(o.nome)},
                     {u"KQ06_reparto"_s, QString::fromLatin1(o.reparto)},
                     {u"KQ06_BADGE"_s, QString::fromLatin1(o.badge)},
                     {u"KQ06_COSTO1"_s, *Amount::fromDecimalString(u"0.%1"_s.arg(34 + i))},
                     {u"KQ06_COSTO2"_s, *Amount::fromDecimalString(u"0.%1"_s.arg(44 + i))},
                     {u"KQ06_COSTO3"_s, *Amount::fromDecimalString(u"0.%1"_s.arg(54 + i))},
                     {u"KQ06_COSTO5"_s, Amount(o.fisse)}});
    }
    // The clock of this year and the year before (the matrix by month
    // compares them): eight hours a weekday, half an hour of declared
    // overtime on Fridays, a Saturday morning now and then in department 1.
    const QDate inizio(oggi.year() - 1, 1, 1);
    for (QDate d = inizio; d <= oggi; d = d.addDays(1))
        for (int i = 0; i < 6; ++i) {
            const bool sabato = d.dayOfWeek() == 6 && kDsOperatori[i].reparto[0] == '1' && d.day() <= 7;
            if (!dsFeriale(d) && !sabato)
                continue;
            const int straordinario = d.dayOfWeek() == 5 ? 30 : 0;
            const int minuti = sabato ? 240 : 480 + straordinario + (i % 3) * 5;
            dsInserisci(tx, u"KQ24_CTIME"_s,
                        {{u"KQ24_BADGE"_s, QString::fromLatin1(kDsOperatori[i].badge)},
                         {u"KQ24_DATA"_s, d},
                         {u"KQ24_TEMPOTOT"_s, Amount(minuti)},
                         {u"KQ24_TEMPO2"_s, Amount(straordinario)}});
        }
    // The production days of every month of both years that has none yet.
    for (QDate primo = inizio; primo <= oggi; primo = primo.addMonths(1)) {
        const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s,
                                 {primo, primo.addMonths(1)});
        if (!n || n->integer() > 0)
            continue;
        for (QDate d = primo; d < primo.addMonths(1); d = d.addDays(1))
            if (dsFeriale(d))
                dsInserisci(tx, u"KQ25_PIANIFICA"_s, {{u"KQ25_DATA"_s, d}});
    }
    // Two work orders a year and their pieces: every weekday from the first
    // of last month, the first three weekdays of each month before it since
    // the year before began.
    const QDate denso = QDate(oggi.year(), oggi.month(), 1).addMonths(-1);
    auto codiceDispo = [](int anno, int k) {
        return QString::number(anno % 100).rightJustified(2, u'0') + u"00900"_s + QString::number(k + 1);
    };
    const struct {
        const char *cliente, *articolo;
        const char *prezzo;
    } schede[2] = {{"1001", "RASO150", "1.85"}, {"1002", "TWILL140", "2.40"}};
    for (int anno : {oggi.year() - 1, oggi.year()})
        for (int k = 0; k < 2; ++k)
            dsInserisci(tx, u"KQ01_SCHEDE"_s,
                        {{u"KQ01_STATO"_s, u"A"_s},
                         {u"KQ01_COD_NUMERO_KQ02"_s, codiceDispo(anno, k)},
                         {u"KQ01_DATA"_s, std::min(QDate(anno, 1, 1), denso)},
                         {u"KQ01_CLIENTE"_s, QString::fromLatin1(schede[k].cliente)},
                         {u"KQ01_CLI_1"_s, QString::fromLatin1(schede[k].cliente)},
                         {u"KQ01_ARTICOLO"_s, QString::fromLatin1(schede[k].articolo)},
                         {u"KQ01_COLORE"_s, u"NATURALE"_s},
                         {u"KQ01_ALTEZZA"_s, u"150"_s},
                         {u"KQ01_MT_CARICO"_s, Amount(20000)},
                         {u"KQ01_PREZZO"_s, *Amount::fromDecimalString(QString::fromLatin1(schede[k].prezzo))}});
    const auto primaPezza = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, {}, {}, 90001);
    if (!primaPezza) {
        tx.fail(u"numero di pezza non letto"_s);
        return;
    }
    int64_t numero = *primaPezza;
    QHash<QString, int> prog;
    int feriali = 0;
    for (QDate d = inizio; d <= oggi; d = d.addDays(1)) {
        if (d.day() == 1)
            feriali = 0;
        if (!dsFeriale(d) || (d < denso && ++feriali > 3))
            continue;
        for (int i = 0; i < 6; ++i) {
            // Customer 1001 gets two pieces in three.
            const QString dispo = codiceDispo(d.year(), (d.day() + i) % 3 == 0 ? 1 : 0);
            const int metri = 60 + (d.day() * 7 + i * 13) % 50;
            const int lavoro = 1500 + 240 * i + (d.day() % 5) * 60;
            dsInserisci(tx, u"KQ02_PEZZE"_s,
                        {{u"KQ02_STATO"_s, u"A"_s},
                         {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                         {u"KQ02_COD_PROG"_s, Amount(++prog[dispo])},
                         {u"KQ02_NUM_PEZZA"_s, Amount(static_cast<long long>(numero++))},
                         {u"KQ02_MT_LORDI"_s, Amount(metri)},
                         {u"KQ02_BONIFICO"_s, Amount(0)},
                         {u"KQ02_SCELTA"_s, Amount(1)},
                         {u"KQ02_DATA_LAV"_s, QDateTime(d, QTime(8 + i, 10))},
                         {u"KQ02_OPERATORE_KQ06"_s, QString::fromLatin1(kDsOperatori[i].codice)},
                         {u"KQ02_MACCHINA"_s, u"TAVOLO1"_s},
                         {u"KQ02_TEMPO_LAV"_s, Amount(lavoro)},
                         {u"KQ02_TEMPO_NET"_s, Amount(lavoro * 7 / 10)}});
            // A defect on every fourth piece, the sizes in turn.
            if (numero % 4 == 0) {
                const char *dimensioni[] = {"P", "M", "G", "P"};
                const char *codici[] = {"BUC", "MAC", "NOD", "BAR"};
                const int n = int(numero / 4 % 4);
                dsInserisci(tx, u"KQ03_DIFETTI"_s,
                            {{u"KQ03_STATO"_s, u"A"_s},
                             {u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                             {u"KQ03_COD_PROG"_s, Amount(prog[dispo])},
                             {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codici[n])},
                             {u"KQ03_GRPDIF"_s, u"A"_s},
                             {u"KQ03_DA_METRI"_s, Amount(15 + n * 10)},
                             {u"KQ03_A_METRI"_s, Amount(15 + n * 10)},
                             {u"KQ03_CODUNI"_s, Amount(static_cast<long long>(numero - 1))},
                             {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(dimensioni[n])},
                             {u"KQ03_BONIFICO"_s, Amount(0)}});
            }
        }
    }
}

} // namespace

bool preparaStatisticheDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    const QDir d(cartella);
    const QString tarno = findFileNoCase(d.absolutePath(), u"TarnoZT.ini"_s);
    const QString zerirad = findFileNoCase(d.absolutePath(), u"zerirad.ini"_s);
    if (LeggiIni(tarno, u"Varie"_s, u"StatBI"_s).trimmed().isEmpty()
        && !ScriviIni(tarno, u"Varie"_s, u"StatBI"_s, u"S"_s))
        return dsFallito(errore, u"TarnoZT.ini non scritto"_s);
    QString statistiche = LeggiIni(zerirad, u"Varie"_s, u"ParBI"_s).trimmed();
    if (statistiche.isEmpty()) {
        statistiche = d.absoluteFilePath(u"statistiche"_s);
        if (!ScriviIni(zerirad, u"Varie"_s, u"ParBI"_s, statistiche))
            return dsFallito(errore, u"zerirad.ini non scritto"_s);
    }
    const QString cartellaBI = resolveIniPath(statistiche + u"/x"_s).chopped(2);
    if (!QDir().mkpath(cartellaBI))
        return dsFallito(errore, u"cartella %1 non creata"_s.arg(cartellaBI));
    const QDir bi(cartellaBI);
    // The thresholds: value added (row 1) red at a loss, green from 500;
    // row 13 and row 20 the other way round.
    const QByteArray soglie = "[1]\r\nRosso=0\r\nVerde=500\r\n\r\n[13]\r\nRosso=1,5\r\nVerde=0,5\r\n\r\n"
                              "[20]\r\nRosso=50\r\nVerde=20\r\n";
    if (!dsFileDemo(bi, u"qzbi.ini"_s, dsCosti(1.0)) || !dsFileDemo(bi, u"qzbiAP.ini"_s, dsCosti(0.95))
        || !dsFileDemo(bi, u"ParamBI.ini"_s, soglie))
        return dsFallito(errore, u"file delle statistiche non scritti in %1"_s.arg(cartellaBI));
    if (!dsModelloMatrice(d))
        return dsFallito(errore, u"MatriceBI.xlsx non scritto in %1"_s.arg(d.absolutePath()));

    Transaction tx(connessione);
    const auto presenti = tx.scalar(u"SELECT COUNT(*) FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s,
                                    {QString::fromLatin1(kDsOperatori[0].codice)});
    if (!presenti)
        return dsFallito(errore, tx.lastError());
    if (presenti->integer() == 0)
        dsDati(tx, QDate::currentDate());
    if (!tx.commit())
        return dsFallito(errore, tx.lastError());
    return true;
}

} // namespace tz::stats
