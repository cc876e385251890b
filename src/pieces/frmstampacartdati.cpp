#include "frmstampacartdati.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "quality/testi.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "selezionepezze.h"
#include "quality/clinorm.h"
#include "quality/datidispo.h"
#include "quality/norma.h"


namespace tz::pieces {

using namespace Qt::StringLiterals;

// ------------------------------------------------------------ settings

ImpostazioniStampaCart ImpostazioniStampaCart::daFile()
{
    ImpostazioniStampaCart i;
    // One reading of each file: one that stands but cannot be read is not
    // one without the keys, and is kept apart.
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &i.tarnoIlleggibile);
    i.pan = tarno.value(u"Varie"_s, u"Pan"_s);
    i.potere = tarno.value(u"Varie"_s, u"Potere"_s);
    const ProfileFile::Parsed zer = LeggiIniTutto(pathZeriradIni(), &i.zeriradIlleggibile);
    if (i.zeriradIlleggibile)
        return i;
    i.zg = zer.value(u"Zerirad"_s, u"ZG"_s);
    i.wj = zer.value(u"Varie"_s, u"WJ"_s);
    i.retro = zer.value(u"Varie"_s, u"Retro"_s);
    i.pad = zer.value(u"Campi"_s, u"PaD"_s);
    i.qvd = zer.value(u"Zerirad"_s, u"Qvd"_s);
    i.telaio = zer.value(u"Zerirad"_s, u"telaio"_s);
    i.idPezza = zer.value(u"Zerirad"_s, u"IdPezza"_s);
    i.jy = zer.value(u"Varie"_s, u"JY"_s);
    return i;
}

QString ImpostazioniStampaCart::didascaliaPan(const QString &psp) const
{
    if (psp == u"Quzo" || psp == u"Quzp")
        return u"Dif.Prev."_s;
    return pan == u"P" ? u"Pannelli"_s : u"Nuance"_s;
}

QString ImpostazioniStampaCart::didascalia14(const QString &psp) const
{
    if (psp == u"Quzo" || psp == u"Quzp")
        return u"Val.Col."_s;
    return pad == u"s" ? u"Pan.Dif."_s : u"Lotto"_s;
}

QString ImpostazioniStampaCart::didascalia49() const
{
    return generale() ? u"Lavaggio"_s : u"Stabilità"_s;
}

// ------------------------------------------------------------ the grid

QString ordinePerColonna(int colonna, bool generale)
{
    // The grid's columns by position (see campiGrigliaDispo).
    static const char *const kOrdini[ColonneGriglia] = {
        nullptr,                 // the workplace's number
        "p.KQ02_SCELTA",         // Scelta
        nullptr,                 // ScCLI
        "p.KQ02_MT_LORDI",       // MtLordi
        "p.KQ02_BONIFICO",       // Bonifico
        "p.KQ02_PESO_NETTO",     // Peso
        "p.KQ02_ALTEZZA_P",      // AltUtile
        "p.KQ02_alttotril",      // AltTot
        "p.KQ02_BAGNO",          // Bagno
        "p.KQ02_NUMPEZCLI",      // PezzaCli
        "p.KQ02_COMMENTO",       // NotePure
        "p.KQ02_COMMENTO",       // Note
        nullptr,                 // Packinglist
        nullptr,                 // DDT
        "p.KQ02_OPERATORE_KQ06", // Operatore
        "p.KQ02_MACCHINA",       // Zerirad
        nullptr,                 // Data
        "p.KQ02_FATNUM",         // NumeroFattura
        "p.KQ02_FATDAT",         // DataFattura
        "p.KQ02_COD_PROG",       // the other number
    };
    const QString predefinito = generale ? u"p.KQ02_NUM_PEZZA"_s : u"p.KQ02_COD_PROG"_s;
    if (colonna < 0 || colonna >= ColonneGriglia || !kOrdini[colonna])
        return predefinito;
    return QString::fromLatin1(kOrdini[colonna]);
}

QString filtroPezze(const QString &statoDispo, bool tuttePezze)
{
    QString f = condizionePezzeDellaDispo();
    // Open in any letters, as the state column compares it: an "a" read as
    // another state would list the pieces a station is still inspecting.
    if (statoDispo.trimmed().compare(u"A", Qt::CaseInsensitive) == 0 && !tuttePezze)
        f += u" AND (p.KQ02_SOSP = 'S' OR p.KQ02_COD_PROG >= 9000)"_s;
    return f;
}

QString codiceDispoSalvato(const QString &dispo, const QString &connection)
{
    Query q(connectionOrMain(connection));
    Params p = codiceComeSalvato(dispo);
    p << DbValue(codiceDellaChiave(dispo));
    if (q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
               "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
               p)
        && q.next())
        return testoComeSalvato(q.value(0));
    return dispo;
}

QString sceltaClienteGriglia(const QString &scelta, const QString &norma, const QString &connection)
{
    return ValoreNorma(scelta.trimmed(), norma, connectionOrMain(connection));
}

QString noteGriglia(const QString &notePure, const QString &note, const QString &connection)
{
    const QString descritta = DescrizioneCommento(notePure, 0, connectionOrMain(connection)).trimmed();
    return descritta != note.trimmed() ? descritta : note;
}

// ------------------------------------------------------------ the load

QString messaggioDispoAssente()
{
    return u"La scheda richiesta non esiste"_s;
}

QString messaggioClienteAssente()
{
    return u"Si è verificato un errore: cliente inesistente o non specificato"_s;
}

QString messaggioNormaAssente()
{
    return u"Si è verificato un errore: norma inesistente o non specificata"_s;
}

QString testoNonChiuse(const CaricamentoDispo &c)
{
    return c.nonChiuseIlleggibili ? u"Impossibile verificare se ci sono pezze non chiuse."_s
                                  : u"Ci sono delle pezze non chiuse."_s;
}

bool avvisoNonChiuse(const CaricamentoDispo &c)
{
    return c.nonChiuse || c.nonChiuseIlleggibili;
}

QHash<int, QString> testiCampiDispo(const QHash<QString, DbValue> &scheda)
{
    static const std::pair<int, const char *> kCampi[] = {{1, "KQ01_CLIENTE"},  {36, "KQ01_ALTEZZAUT"},
                                                          {2, "KQ01_ALTEZZA"},  {3, "KQ01_BAGNO"},
                                                          {4, "KQ01_ARTICOLO"}, {5, "KQ01_DISEGNO"},
                                                          {6, "KQ01_COLORE"},   {7, "KQ01_CLI_ARTIC"},
                                                          {8, "KQ01_PESOMTL"}};
    QHash<int, QString> t;
    for (const auto &[indice, colonna] : kCampi)
        t.insert(indice, NullInTesto(scheda.value(QString::fromLatin1(colonna))));
    return t;
}

namespace {

CaricamentoDispo errore(CaricamentoDispo c, const Query &q)
{
    c.esito = CaricamentoDispo::Esito::Errore;
    c.messaggio = u"Errore nel caricamento della disposizione ("_s + q.lastError() + u')';
    return c;
}

int contaPezze(const QString &conn, const QString &dispo, bool soloChiuse, bool *ok)
{
    Query q(conn);
    const QString sql = u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                        + u" AND KQ02_COD_PROG < 9000"_s + (soloChiuse ? u" AND KQ02_SOSP = 'S'"_s : QString());
    if (!q.exec(sql, parametriPezzeDellaDispo(dispo)) || !q.next()) {
        *ok = false;
        return 0;
    }
    return NullInIntero(q.value(0));
}

} // namespace

std::optional<RigheDispoPezza> righeDispoDellaPezza(const QString &dispo, const QString &connection, QString *errore)
{
    const QString &conn = connectionOrMain(connection);
    RigheDispoPezza r;
    {
        Query q(conn);
        Params p = codiceComeSalvato(dispo);
        p << DbValue(codiceDellaChiave(dispo));
        if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                    "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                    p)) {
            if (errore)
                *errore = q.lastError();
            return std::nullopt;
        }
        if (!q.next())
            return r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.scheda.insert(q.columnName(i).toUpper(), q.value(i));
    }
    // As stored: of a norm kept under both spellings (two norms), the work
    // order's own.
    const QString norma = testoComeSalvato(r.scheda.value(u"KQ01_NORMA"_s));
    if (norma.trimmed().isEmpty())
        return r;
    Query q(conn);
    if (!selezionaNorma(q, norma)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            r.rigaNorma.insert(q.columnName(i).toUpper(), q.value(i));
    return r;
}

bool dispoInYarde(const DbValue &flag2)
{
    return NullInTesto(flag2) == u"Y";
}

CaricamentoDispo caricaDispo(const QString &dispoTesto, int ordine, bool tuttePezze, bool generale,
                             const NomeLayoutFn &nomeLayout, const QString &connection)
{
    CaricamentoDispo c;
    const QString &conn = connectionOrMain(connection);
    // The work order and its pieces as rows may store the code: with the
    // one blank after it an importer leaves, or without. Of a work order
    // kept under both spellings, two work orders, the one the number names
    // as typed (with that one blank, or without), then its pieces alone.
    Params letta = codiceComeSalvato(dispoTesto);
    letta << DbValue(codiceDellaChiave(dispoTesto));
    QString dispo;
    Params codice;

    QString cliente;
    {
        Query q(conn);
        if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                    "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                    letta))
            return errore(c, q);
        if (!q.next()) {
            c.esito = CaricamentoDispo::Esito::DispoAssente;
            c.messaggio = messaggioDispoAssente();
            return c;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            c.scheda.insert(q.columnName(i).toUpper(), q.value(i));
        c.codice = testoComeSalvato(q.value(u"KQ01_COD_NUMERO_KQ02"_s));
        dispo = c.codice;
        codice = parametriPezzeDellaDispo(dispo);
        c.campiDispo = testiCampiDispo(c.scheda);
        cliente = NullInTesto(q.value(u"KQ01_CLIENTE"_s)).trimmed();
        c.stato = NullInTesto(q.value(u"KQ01_STATO"_s));
        // As stored, the importer's blank kept: of a norm kept under both
        // spellings (two norms), the slots are the work order's own norm's.
        c.norma = testoComeSalvato(q.value(u"KQ01_NORMA"_s));
        c.yarde = dispoInYarde(q.value(u"KQ01_FLAG2"_s));
        if (q.indexOf(u"KQ01_LINGUA"_s) >= 0) {
            const int l = NullInIntero(q.value(u"KQ01_LINGUA"_s));
            c.lingua = l >= 0 && l <= 3 ? l : 0;
        }
    }

    const QString filtro = filtroPezze(c.stato, tuttePezze);
    // A piece without the value first, as SQLite orders it: PostgreSQL
    // would put it last. Pieces alike in the column come by progressive, in
    // the grid as in the piece list: left to the engine, PostgreSQL showed
    // them in the grid in another order than the list beside it. Not by
    // the code first: its two spellings would make two runs of pieces.
    const QString ordinamento =
        u" ORDER BY "_s + ordinePerColonna(ordine, generale) + u" NULLS FIRST, p.KQ02_COD_PROG"_s;
    c.sqlGriglia = u"SELECT "_s + campiGrigliaDispo(generale)
                   + u" FROM KQ02_PEZZE p LEFT JOIN KQ04_PACKINGLIST l"
                     u" ON l.KQ04_NUM_PACKL_KQ02 = CAST(p.KQ02_NUM_PACKL_KQ04 AS BIGINT) WHERE "_s
                   + filtro + ordinamento;
    c.paramsGriglia = codice;

    {
        // The piece list, in the grid's order (its ties broken as the grid's pages are).
        Query q(conn);
        const QString numero = generale ? u"p.KQ02_NUM_PEZZA"_s : u"p.KQ02_COD_PROG"_s;
        const QString sql = ModelloGriglia::conSpareggio(u"SELECT "_s + numero
                                                             + u", p.KQ02_COD_PROG, p.KQ02_NUM_PEZZA, "_s
                                                             + campiGrigliaDispo(generale) + u", p.*"_s
                                                             + u" FROM KQ02_PEZZE p LEFT JOIN KQ04_PACKINGLIST l"
                                                               u" ON l.KQ04_NUM_PACKL_KQ02 = "
                                                               u"CAST(p.KQ02_NUM_PACKL_KQ04 AS BIGINT) WHERE "_s
                                                             + filtro + ordinamento,
                                                         ColonneGriglia + 3);
        if (!q.exec(sql, codice))
            return errore(c, q);
        while (q.next()) {
            c.numeri << q.value(0);
            c.progressivi << q.value(1);
            c.globali << q.value(2);
            QHash<QString, DbValue> riga;
            for (int i = ColonneGriglia + 3; i < q.columnCount(); ++i)
                riga.insert(q.columnName(i).toUpper(), q.value(i));
            c.versioni << riga.value(colonnaVersionePezza().toUpper());
            c.righe << riga;
        }
    }
    if (c.numeri.isEmpty()) {
        c.esito = CaricamentoDispo::Esito::NessunaPezza;
        return c;
    }

    {
        Query q(conn);
        // A customer that names no customer has no parameters: those kept
        // under code 0 are nobody's.
        // Parameters that cannot be read may well be there: that is a read
        // error, never a customer without them.
        const int64_t codice = codiceDelCliente(cliente);
        if (codice > 0
            && (!q.exec(u"SELECT COUNT(*) FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s,
                        {DbValue(Amount(static_cast<long long>(codice)))})
                || !q.next()))
            return errore(c, q);
        if (codice <= 0 || NullInIntero(q.value(0)) == 0) {
            c.esito = CaricamentoDispo::Esito::ClienteAssente;
            c.messaggio = messaggioClienteAssente();
        }
    }

    {
        Query q(conn);
        const bool clienteAssente = c.esito == CaricamentoDispo::Esito::ClienteAssente;
        // Stopped at the customer, the load still lists the pieces, and a
        // piece taken from the list is corrected under the work order's
        // norm (the defect group its defects are stored with, the
        // commercial metres' thresholds): the norm's row is read all the
        // same, its labels and captions are not shown.
        if (!selezionaNorma(q, c.norma))
            return clienteAssente ? c : errore(c, q);
        if (!q.next()) {
            if (clienteAssente)
                return c;
            c.esito = CaricamentoDispo::Esito::NormaAssente;
            c.messaggio = messaggioNormaAssente();
            return c;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            c.rigaNorma.insert(q.columnName(i).toUpper(), q.value(i));
        if (clienteAssente)
            return c;
        c.psp = NullInTesto(q.value(u"KQ11_PSP"_s));
        // The station's slot reader; the office ticks every slot shown.
        c.slot = slotEtichette(leggiNorma(q), false, nomeLayout, &c.nomiIlleggibili);
    }

    bool ok = true;
    const int chiuse = contaPezze(conn, dispo, true, &ok);
    const int tutte = contaPezze(conn, dispo, false, &ok);
    c.nonChiuse = ok && chiuse != tutte;
    // Counts not read say nothing of the pieces: not "all closed".
    c.nonChiuseIlleggibili = !ok;
    c.esito = CaricamentoDispo::Esito::Caricata;
    return c;
}

// ------------------------------------------------------------ one piece

const std::vector<CampoPezza> &campiPezza()
{
    static const std::vector<CampoPezza> kCampi = {
        {41, "KQ02_NUM_PEZZA"},   {10, "KQ02_COD_PROG"},    {24, "KQ02_NUMPEZCLI"}, {11, "KQ02_MT_LORDI"},
        {12, "KQ02_MT_DICHIAR"},  {25, "KQ02_BONMT"},       {26, "KQ02_PERCDIFMT"}, {60, "KQ02_alttotdic"},
        {59, "KQ02_alttotril"},   {18, "KQ02_ALTEZZADIC"},  {28, "KQ02_ALTEZZA_P"}, {13, "KQ02_BONIFICO"},
        {34, "KQ02_DIFCONT"},     {27, "KQ02_BONCONC"},     {91, "KQ02_N_DIFETTI"}, {30, "KQ02_NUMDIFP"},
        {31, "KQ02_NUMDIFM"},     {32, "KQ02_NUMDIFG"},     {33, "KQ02_NUMDIFS"},   {350, "KQ02_NUMDIFK"},
        {54, "KQ02_LAVOR"},       {35, "KQ02_PESO_NETTO"},  {15, "KQ02_PESOMTL"},   {16, "KQ02_PESOMTQ"},
        {235, "KQ02_PAN1"},       {17, "KQ02_SCELTA"},      {19, "KQ02_PANNELLO"},  {20, "KQ02_BAGNO"},
        {114, "KQ02_MTCOMME"},    {58, "KQ02_lotto"},       {57, "KQ02_rapporto"},  {701, "KQ02_rapporto"},
        {702, "KQ02_Pan1"},       {703, "KQ02_pan2"},       {704, "KQ02_pan3"},     {21, "KQ02_COMMENTO"},
        {94, "KQ02_rp1"},         {95, "KQ02_rp2"},         {96, "KQ02_rp3"},       {221, "KQ02_TESSITURA"},
        {222, "KQ02_TELAIO"},     {223, "KQ02_PZTESSI"},    {165, "KQ02_cassa"},    {42, "KQ02_OPERATORE_KQ06"},
        {43, "KQ02_MACCHINA"},    {130, "KQ02_DATA_LAV"},   {167, "KQ02_test1"},    {166, "KQ02_test2"},
        {110, "KQ02_hofftc"},     {111, "KQ02_hofftt"},     {169, "KQ02_test3"},    {168, "KQ02_test4"},
        {171, "KQ02_test5"},      {176, "KQ02_manichette"}, {175, "KQ02_stabilita"}, {14, "KQ02_PERCBON"},
    };
    return kCampi;
}

QString colonnaCampoPezza(int indice)
{
    for (const CampoPezza &c : campiPezza())
        if (c.indice == indice)
            return QString::fromLatin1(c.colonna);
    return {};
}

QHash<int, QString> testiCampiPezza(const QHash<QString, DbValue> &riga)
{
    QHash<int, QString> t;
    for (const CampoPezza &c : campiPezza())
        t.insert(c.indice, NullInTesto(riga.value(QString::fromLatin1(c.colonna).toUpper())));
    return t;
}

} // namespace tz::pieces
