#include "comandidispo.h"

#include "core/convert.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "station/caricadispo.h"
#include "station/operatoridispo.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kComandiSelectQvd =
    u"KQ01_COD_NUMERO_KQ02 as Codice, KQ01_DATA as Data, KQ01_CLIENTE as Cliente  FROM KQ01_Schede"_s;

QList<CampoRicerca> comandiCampiQvd()
{
    return {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
            {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
            {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
}

RichiestaRicerca comandiRichiestaBase()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pWhere = u"KQ01_STATO='A'"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    return r;
}

QString comandiConn(const QString &c)
{
    return connectionOrMain(c);
}

// One text value of the first row as stored, or the empty text when there
// is no row or the value is Null; nullopt when the query fails.
std::optional<QString> comandiUnaNota(const QString &conn, const QString &sql, const Params &params, QString *errore)
{
    Query q(conn);
    if (!q.exec(sql, params)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return QString();
    return testoComeSalvato(q.value(0));
}

} // namespace

SceltaRicercaDispo SceltaRicercaDispo::leggi(bool qvd, const QString &lretro)
{
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    return {ini.value(u"Varie"_s, u"Sowre"_s), qvd, lretro, illeggibile};
}

RicercaDispo ricercaDispo(const SceltaRicercaDispo &s)
{
    RicercaDispo r;
    r.richiesta = comandiRichiestaBase();
    r.richiesta.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    if (s.sowre.trimmed() == u"S") {
        r.richiesta.pSelect = u"KQ01_DISPOCLI as Dispo, KQ01_ARTICOLO as Articolo, KQ01_NOTEINT as DescArticolo, "
                              u"KQ01_COD_NUMERO_KQ02 as Codice, KQ01_DATA as Data  FROM KQ01_Schede"_s;
        r.richiesta.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
                             {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
                             {u"KQ01_DISPOCLI"_s, u"Dispo"_s, u"String"_s}};
    } else if (s.qvd) {
        r.dialogo = DialogoRicerca::frmZTricercaGrande;
        r.richiesta.pSelect = kComandiSelectQvd;
        r.richiesta.campi = comandiCampiQvd();
    } else if (!s.lretro.trimmed().isEmpty()) {
        r.richiesta.pSelect = u"KQ01_COD_NUMERO_KQ02 as Codice, KQ01_DATA as Data, KQ01_CLIENTE as Cliente, "
                              u"KQ01_DISPOCLI as DispoCliente  FROM KQ01_Schede"_s;
        r.richiesta.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
                             {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s},
                             {u"KQ01_DISPOCLI"_s, u"DispoCliente"_s, u"String"_s}};
    } else {
        r.richiesta.pSelect = kComandiSelectQvd;
        r.richiesta.campi = comandiCampiQvd();
    }
    return r;
}

RicercaDispo ricercaCambiaDispo()
{
    RicercaDispo r;
    r.richiesta = comandiRichiestaBase();
    r.richiesta.pSelect = kComandiSelectQvd;
    r.richiesta.pOrder = u"KQ01_COD_NUMERO_KQ02"_s;
    r.richiesta.campi = comandiCampiQvd();
    return r;
}

QString apriRicercaDispo(const RicercaDispo &r)
{
    if (r.dialogo == DialogoRicerca::frmZTricercaGrande)
        return frmZTricercaGrande::Apri(r.richiesta);
    return frmZTricerca::Apri(r.richiesta);
}

std::optional<bool> noteClienteAttive()
{
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return ini.value(u"Zerirad"_s, u"NoteCli"_s).trimmed() == u"S";
}

std::optional<QStringList> noteZerirad(const DispoStazione &d, const QString &connection, QString *errore)
{
    const QString c = comandiConn(connection);
    // The norm and the article as the work order stores them: of a code
    // kept under both spellings (two rows), the one it names comes first.
    const QString norma = codiceDellaChiave(testoComeSalvato(d.campo(u"KQ01_NORMA"_s)));
    const QString articolo = codiceDellaChiave(testoComeSalvato(d.campo(u"KQ01_ARTICOLO"_s)));
    const QString cliente = NullInTesto(d.campo(u"KQ01_CLIENTE"_s)).trimmed();
    // The customer code is a number in the customer tables; a code that is
    // not one matches no row there.
    const Amount codiceCliente = NullInValuta(DbValue(cliente));

    struct Fonte {
        QString sql;
        Params params;
    };
    QList<Fonte> fonti = {
        // The norm and the work order as the station names them, or stored
        // with the one blank an importer leaves after the code; the exact one first.
        {u"SELECT KQ11_NOTEZERIRAD FROM KQ11_NORME WHERE KQ11_Codice_KQ12 IN (?, ?) "
         "ORDER BY CASE WHEN KQ11_Codice_KQ12 = ? THEN 0 ELSE 1 END, KQ11_Codice_KQ12"_s,
         codiceComeSalvato(norma) << DbValue(norma)},
        // The article as the work order names it, or with the one blank an
        // importer leaves after it; the exact one first.
        {u"SELECT KQ13_NOTEZERIRAD FROM KQ13_ARTICOLI WHERE KQ13_DESCRIZIONE IN (?, ?) AND KQ13_CODCLI = ? "
         "ORDER BY CASE WHEN KQ13_DESCRIZIONE = ? THEN 0 ELSE 1 END, KQ13_DESCRIZIONE"_s,
         codiceComeSalvato(articolo) << DbValue(codiceCliente) << DbValue(articolo)},
        // The work order as loaded: of a number kept under both spellings,
        // its own note, not its twin's.
        {u"SELECT KQ01_NOTEZERIRAD FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
         "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
         codiceComeSalvato(d.numero) << DbValue(codiceDellaChiave(d.numero))},
    };
    // A file that stands but cannot be read may well ask for the customer's
    // note: the notes without it would be taken for all of them.
    const std::optional<bool> notaCliente = noteClienteAttive();
    if (!notaCliente) {
        if (errore)
            *errore = u"il file zerirad.ini non si può leggere"_s;
        return std::nullopt;
    }
    if (*notaCliente)
        fonti.append({u"SELECT KQ12_NOTEZERIRAD FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s,
                      {DbValue(codiceCliente)}});

    QStringList note;
    for (const Fonte &f : fonti) {
        const auto nota = comandiUnaNota(c, f.sql, f.params, errore);
        if (!nota)
            return std::nullopt;
        if (!nota->trimmed().isEmpty())
            note.append(*nota);
    }
    return note;
}

std::optional<QString> leggiNotaDispo(const QString &numero, const QString &connection, QString *errore)
{
    const auto nota = comandiUnaNota(comandiConn(connection),
                                     u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                                     "ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                                     {numero, numero + u' '}, errore);
    if (!nota)
        return std::nullopt;
    return nota->trimmed();
}

EsitoNotaDispo salvaNotaDispo(const QString &numero, const QString &nota, const QString &connection,
                              QString *errore, const std::optional<QString> &caricata, QString *registrata)
{
    // A note cleared is the empty text, never Null.
    const QString maiuscola = nota.toUpper();
    const QString testo = testoNonNullo(maiuscola);
    if (testo.size() > kLunghezzaNotaDispo)
        return EsitoNotaDispo::TroppoLunga;
    Transaction tx(comandiConn(connection));
    // The row as the station names it, or stored with the one blank an
    // importer leaves after the number; the spelling given first (the
    // station gives the key its loaded row stores); written by the key it
    // stores.
    QString chiave = numero;
    {
        std::optional<Query> q = tx.selectForUpdate(
            u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
            "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
            codiceComeSalvato(numero) << DbValue(codiceDellaChiave(numero)));
        if (!q) {
            if (errore)
                *errore = tx.lastError();
            return EsitoNotaDispo::ErroreDatabase;
        }
        if (!q->next()) {
            tx.rollback();
            return EsitoNotaDispo::DispoInesistente;
        }
        chiave = testoComeSalvato(q->value(0));
        const QString ora = NullInTesto(q->value(1)).trimmed();
        if (caricata && ora != caricata->trimmed()) {
            tx.rollback();
            if (registrata)
                *registrata = ora;
            return EsitoNotaDispo::Cambiata;
        }
    }
    const RecordResult w = RecordWriter(u"KQ01_SCHEDE"_s)
                               .update(tx, {{u"KQ01_NOTE"_s, testo}}, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {chiave});
    if (!w.ok) {
        if (errore)
            *errore = w.error;
        return EsitoNotaDispo::ErroreDatabase;
    }
    if (w.rowsAffected == 0) {
        tx.rollback();
        return EsitoNotaDispo::DispoInesistente;
    }
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return EsitoNotaDispo::ErroreDatabase;
    }
    return EsitoNotaDispo::Salvata;
}

void registerStationComandiDispo()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStationOperatoriDispo();
    SchemaRegistry &registry = SchemaRegistry::instance();
    registry.addColumns(u"KQ01_SCHEDE"_s,
                        {textCol(u"KQ01_NOTEZERIRAD"_s, 1000, u"note shown at the station after a load"_s)});
    // The customers' article sheets belong to the master data; here what the
    // station notes read.
    TableDef articoli{u"KQ13_ARTICOLI"_s, u"station"_s, {}, {}};
    articoli.columns = {
        moneyCol(u"KQ13_CODCLI"_s, u"customer code, a number (KQ12_CodCli_KQ01)"_s),
        textCol(u"KQ13_DESCRIZIONE"_s, 50, u"article description (a work order's KQ01_ARTICOLO)"_s),
        textCol(u"KQ13_NOTEZERIRAD"_s, 500, u"note shown at the station for the article"_s),
    };
    registry.addTable(articoli);
}

} // namespace tz
