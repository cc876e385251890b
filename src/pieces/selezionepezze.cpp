#include "selezionepezze.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "labels/mappadifetti.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz::pieces {

using namespace Qt::StringLiterals;

void registerSelezionePezzeSchema()
{
    SchemaRegistry::instance().addColumns(
        u"KQ02_PEZZE"_s, {textCol(u"KQ02_alttotril"_s, 7, u"measured total width"_s),
                          moneyCol(u"KQ02_FATNUM"_s, u"invoice number of the piece; Null or 0 = not invoiced"_s),
                          dateCol(u"KQ02_FATDAT"_s, u"invoice date of the piece"_s)});
    SchemaRegistry::instance().addColumns(
        u"KQ04_PACKINGLIST"_s, {textCol(u"KQ04_NUMERO"_s, 20, u"packing-list number within its year"_s)});
}

// ---------------------------------------------------------------- opening

namespace {
const QString kChiaveStato = u"stato"_s;
const QString kChiaveDispo = u"dispo"_s;
const QString kChiavePezza = u"pezza"_s;
const QString kChiaveKalvio = u"kalvio"_s;
const QString kChiaveVista = u"vista"_s;
const QString kStPez = u"StPez"_s;
} // namespace

Apertura leggiApertura(const QString &argomento)
{
    Apertura a;
    const QString stato = leggiArgomento(argomento, kChiaveStato);
    // The work order as its row stores it, the importer's blank kept: of a
    // number kept under both spellings, the opener's and not its twin.
    a.dispo = codiceDellaChiave(leggiArgomento(argomento, kChiaveDispo));
    a.kalvio = leggiArgomento(argomento, kChiaveKalvio) == u"1";
    if (leggiArgomento(argomento, kChiaveVista) == u"selezione")
        a.vista = VistaIniziale::Selezione;
    if (stato == u"AnaDispo") {
        a.modo = ModoApertura::AnaDispo;
        a.vista = VistaIniziale::Lista;
        a.dispoBloccata = true;
    } else if (stato == u"QAX" || stato == u"QAXscelta") {
        a.modo = stato == u"QAX" ? ModoApertura::QAX : ModoApertura::QAXscelta;
        a.vista = VistaIniziale::Pezza;
        a.pezza = leggiArgomento(argomento, kChiavePezza).trimmed();
        a.dispoBloccata = true;
        a.stampaAllAvvio = true;
        a.sceltaLayout = a.modo == ModoApertura::QAXscelta;
        a.terminaProgramma = true;
    } else if (stato.startsWith(kStPez)) {
        a.modo = ModoApertura::StPez;
        a.vista = VistaIniziale::Pezza;
        a.pezza = stato.mid(kStPez.size()).trimmed();
        a.dispoBloccata = true;
        a.stampaAllAvvio = true;
        a.chiudeForm = true;
    }
    return a;
}

QString componiApertura(const Apertura &a)
{
    QList<QPair<QString, QString>> coppie;
    switch (a.modo) {
    case ModoApertura::Nessuno:
        break;
    case ModoApertura::AnaDispo:
        coppie << QPair{kChiaveStato, u"AnaDispo"_s};
        break;
    case ModoApertura::StPez:
        coppie << QPair{kChiaveStato, kStPez + a.pezza};
        break;
    case ModoApertura::QAX:
    case ModoApertura::QAXscelta:
        coppie << QPair{kChiaveStato, a.modo == ModoApertura::QAX ? u"QAX"_s : u"QAXscelta"_s}
               << QPair{kChiavePezza, a.pezza};
        break;
    }
    if (!a.dispo.isEmpty())
        coppie << QPair{kChiaveDispo, a.dispo};
    if (a.kalvio)
        coppie << QPair{kChiaveKalvio, u"1"_s};
    if (a.modo == ModoApertura::Nessuno && a.vista == VistaIniziale::Selezione)
        coppie << QPair{kChiaveVista, u"selezione"_s};
    return componiArgomenti(coppie);
}

// ---------------------------------------------------------------- selection

namespace {

struct ColonnaGriglia {
    const char *nome;
    const char *espressione;
};

// Positions 3 to 19, the same in both modes.
const ColonnaGriglia kColonneComuni[] = {
    {"Scelta", "p.KQ02_SCELTA"},
    {"MtLordi", "p.KQ02_MT_LORDI"},
    {"Bonifico", "p.KQ02_BONIFICO"},
    {"Peso", "p.KQ02_PESO_NETTO"},
    {"AltUtile", "p.KQ02_ALTEZZA_P"},
    {"AltTot", "p.KQ02_alttotril"},
    {"Bagno", "p.KQ02_BAGNO"},
    {"PezzaCli", "p.KQ02_NUMPEZCLI"},
    {"NotePure", "p.KQ02_COMMENTO"},
    {"Note", "p.KQ02_COMMENTO2"},
    {"Packinglist", "l.KQ04_NUMERO"},
    {"DDT", "l.KQ04_N_BOLLA"},
    {"Operatore", "p.KQ02_OPERATORE_KQ06"},
    {"Zerirad", "p.KQ02_MACCHINA"},
    {"Data", "p.KQ02_DATA_LAV"},
    {"NumeroFattura", "p.KQ02_FATNUM"},
    {"DataFattura", "p.KQ02_FATDAT"},
};

QList<ColonnaGriglia> colonne(bool generale)
{
    const ColonnaGriglia globale{"Pezza", "p.KQ02_NUM_PEZZA"};
    const ColonnaGriglia progressivo{"NumPezza", "p.KQ02_COD_PROG"};
    QList<ColonnaGriglia> c{{"DISPO", "p.KQ02_COD_NUMERO_KQ01"}, generale ? globale : progressivo};
    for (const ColonnaGriglia &x : kColonneComuni)
        c << x;
    c << (generale ? progressivo : globale);
    return c;
}

// "expression AS name, ..." of the columns.
QString elencoCampi(const QList<ColonnaGriglia> &colonne)
{
    QStringList campi;
    for (const ColonnaGriglia &c : colonne)
        campi << QString::fromLatin1(c.espressione) + u" AS "_s + QString::fromLatin1(c.nome);
    return campi.join(u", "_s);
}

// The selection's select list, the same for every search of a mode: made
// once.
const QString &campiSelezione(bool generale)
{
    static const QString campi[2] = {elencoCampi(colonne(false)), elencoCampi(colonne(true))};
    return campi[generale ? 1 : 0];
}

QString campoNumeroRifiutato(const QString &didascalia)
{
    return regional::typedNumberRefused(didascalia);
}

QString dataRifiutata(const QString &didascalia)
{
    return u"La data del campo \"%1\" non è valida."_s.arg(didascalia);
}

// An empty field leaves its side of the range open.
struct Limite {
    bool ok = true;
    std::optional<Amount> valore;
};

Limite limitePezza(const QString &testo)
{
    if (testo.trimmed().isEmpty())
        return {};
    const auto v = regional::readTypedAmount(testo);
    if (!v)
        return {false, {}};
    return {true, v};
}

struct LimiteData {
    bool ok = true;
    std::optional<QDate> giorno;
    DbValue mezzanotte; // the day's start, as bound
};

LimiteData limiteData(const QString &testo)
{
    if (testo.trimmed().isEmpty())
        return {};
    const auto d = regional::parseDateTime(testo.trimmed());
    if (!d || !d->date().isValid())
        return {false, {}, {}};
    // A day typed without a time is read as its start already: each local
    // time costs the C library a look at the time-zone file, so the one
    // read is kept.
    return {true, d->date(), d->time() == QTime(0, 0) ? DbValue(*d) : DbValue(d->date())};
}

// The state option's condition on a work order's columns (written with
// `prefisso`, an alias and its dot or nothing); empty for all.
QString condizioneStato(StatoDispo stato, const QString &prefisso)
{
    const QString stato_ = prefisso + u"KQ01_STATO"_s;
    switch (stato) {
    case StatoDispo::Tutte: return {};
    case StatoDispo::Aperte: return stato_ + u" = 'A'"_s;
    case StatoDispo::Spedite: return stato_ + u" = 'S'"_s;
    case StatoDispo::Visitate: return stato_ + u" = 'C'"_s;
    case StatoDispo::AperteEVisitate: return stato_ + u" IN ('A', 'C')"_s;
    }
    return {};
}

} // namespace

RichiestaRicerca richiestaRicercaDispo(StatoDispo stato, const QString &cliente)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, "
                u"KQ01_CODDES AS RagSoc, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, "
                u"KQ01_COLORE AS VARIANTE FROM KQ01_Schede"_s;
    QStringList dove;
    if (const QString c = condizioneStato(stato, {}); !c.isEmpty())
        dove << c;
    // The customer as typed or stored with the blank an importer leaves
    // after its code, as the selection finds it.
    if (!cliente.trimmed().isEmpty()) {
        dove << u"KQ01_CLIENTE IN (?, ?)"_s;
        r.pParametri << codiceComeSalvato(cliente);
    }
    r.pWhere = dove.isEmpty() ? u"1=1"_s : dove.join(u" AND "_s);
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    return r;
}

RichiestaRicerca richiestaDispoAperte(bool ancheChiuse)
{
    RichiestaRicerca q;
    q.pCaption = u"Trova Disposizione"_s;
    q.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente FROM KQ01_SCHEDE"_s;
    q.pWhere = ancheChiuse ? u"1=1"_s : u"KQ01_STATO='A'"_s;
    q.pOrder = u"KQ01_COD_NUMERO_KQ02"_s;
    q.pCodDitta = globals().CodiceDitta;
    q.pCampoRitorno = u"Codice"_s;
    q.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    return q;
}

QStringList colonneGriglia(bool generale)
{
    QStringList nomi;
    for (const ColonnaGriglia &c : colonne(generale))
        nomi << QString::fromLatin1(c.nome);
    return nomi;
}

QString campiGrigliaDispo(bool generale)
{
    // Its third column is the grade in the norm's notation (ScCLI).
    QList<ColonnaGriglia> c = colonne(generale).mid(1);
    c.insert(2, {"ScCLI", "p.KQ02_NUMPEZZACLI2"});
    return elencoCampi(c);
}

std::optional<bool> idPezzaGenerale(const QString &nonFatto)
{
    bool illeggibile = false;
    const QString id = labels::idPezzaPostazione(&illeggibile);
    if (illeggibile) {
        msgBox(u"Lettura delle impostazioni della postazione zerirad.ini, [Zerirad] IdPezza, non riuscita: "_s
                   + nonFatto + u'.',
               Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    return id == u"generale";
}

SelezionePreparata preparaSelezione(const FiltriSelezione &f, bool generale, Engine engine)
{
    SelezionePreparata s;
    s.daDispo = f.daDispo.trimmed();
    s.aDispo = f.aDispo.trimmed();
    s.daData = f.daData.trimmed();
    s.aData = f.aData.trimmed();

    // Every refusal before anything is built: the user corrects one field
    // and searches again with the rest as it was.
    const Limite daPezza = limitePezza(f.daPezza);
    if (!daPezza.ok) {
        s.messaggio = campoNumeroRifiutato(u"Da Pezza Numero"_s);
        return s;
    }
    const Limite aPezza = limitePezza(f.aPezza);
    if (!aPezza.ok) {
        s.messaggio = campoNumeroRifiutato(u"A Pezza Numero"_s);
        return s;
    }
    LimiteData daData = limiteData(f.daData);
    if (!daData.ok) {
        s.messaggio = dataRifiutata(u"Da Data"_s);
        return s;
    }
    LimiteData aData = limiteData(f.aData);
    if (!aData.ok) {
        s.messaggio = dataRifiutata(u"A Data"_s);
        return s;
    }
    QStringList lista;
    if (f.listaDispoAttiva) {
        for (const QString &d : f.listaDispo) {
            const QString t = d.trimmed();
            if (!t.isEmpty() && !lista.contains(t))
                lista << t;
        }
        if (lista.isEmpty()) {
            s.messaggio = u"La lista delle disposizioni è vuota: aggiungere almeno una disposizione "
                          u"o chiudere la selezione multipla."_s;
            return s;
        }
    }

    // Ranges typed upside down are turned round, and the form shows them so.
    // The codes are told apart as the database compares them, without
    // regard to case: "24p00001" to "24P00099" is the right way round.
    if (!f.listaDispoAttiva && s.daDispo.compare(s.aDispo, Qt::CaseInsensitive) > 0) {
        std::swap(s.daDispo, s.aDispo);
        s.dispoScambiate = true;
    }
    if (daData.giorno && aData.giorno && *daData.giorno > *aData.giorno) {
        std::swap(daData, aData);
        std::swap(s.daData, s.aData);
        s.dateScambiate = true;
    }

    const Dialect d(engine);
    const char *numero = generale ? "p.KQ02_NUM_PEZZA" : "p.KQ02_COD_PROG";
    QStringList filtro;
    Params &p = s.params;

    if (daPezza.valore) {
        filtro << QString::fromLatin1(numero) + u" >= ?"_s;
        p << DbValue(*daPezza.valore);
    }
    if (aPezza.valore) {
        filtro << QString::fromLatin1(numero) + u" <= ?"_s;
        p << DbValue(*aPezza.valore);
    }
    // Closed pieces and scrap; scrap is told by the progressive in both modes.
    if (!f.includiNonChiuse)
        filtro << u"(p.KQ02_SOSP = 'S' OR p.KQ02_COD_PROG >= 9000)"_s;
    // A piece may carry its work order with the one blank an importer
    // leaves after it: each listed code in both spellings, and the range up
    // to its last code with that blank, which sorts right after the code.
    if (f.listaDispoAttiva) {
        CodiciComeSalvati codici;
        for (const QString &t : lista)
            codici.aggiungi(t);
        filtro << u"p.KQ02_COD_NUMERO_KQ01 IN ("_s + codici.segnaposti() + u')';
        p << codici.valori();
    } else {
        filtro << u"p.KQ02_COD_NUMERO_KQ01 BETWEEN ? AND ?"_s;
        p << DbValue(s.daDispo) << DbValue(s.aDispo + u' ');
    }

    // What the work order must be is asked of the work orders alone, a few
    // hundred rows, rather than of each piece joined to its work order: the
    // grid shows no column of theirs, and the count of a large selection
    // then costs little more than the pieces' own.
    QStringList scheda;
    const std::pair<QString, const char *> articolo[] = {
        {f.articolo, "s.KQ01_ARTICOLO"}, {f.disegno, "s.KQ01_DISEGNO"}, {f.variante, "s.KQ01_COLORE"}};
    // Codes typed are found as a row may store them, with a blank after.
    Params pScheda;
    for (const auto &[testo, colonna] : articolo)
        if (!testo.trimmed().isEmpty()) {
            scheda << QString::fromLatin1(colonna) + u" IN (?, ?)"_s;
            pScheda << codiceComeSalvato(testo);
        }
    if (const QString c = condizioneStato(f.stato, u"s."_s); !c.isEmpty())
        scheda << c;
    // The work order's date; one without a date counts as 1 January 2000.
    const QDate senzaData(2000, 1, 1);
    if (d.isPostgres()) {
        // The column itself is compared, from the first day's start to the
        // start of the day after the last, and a work order without a date
        // is let in when its day lies in the range: over an expression of
        // the date the planner guessed a handful of work orders, joined the
        // pieces of each and sorted them all instead of reading the pieces
        // in their key's order up to the page's end.
        QStringList giorni;
        if (daData.giorno) {
            giorni << u"s.KQ01_DATA >= ?"_s;
            pScheda << daData.mezzanotte;
        }
        if (aData.giorno) {
            giorni << u"s.KQ01_DATA < ?"_s;
            pScheda << fineGiorno(*aData.giorno);
        }
        const bool senzaDataDentro = (!daData.giorno || senzaData >= *daData.giorno)
                                     && (!aData.giorno || senzaData <= *aData.giorno);
        if (!giorni.isEmpty())
            scheda << (senzaDataDentro ? u"(s.KQ01_DATA IS NULL OR "_s + giorni.join(u" AND "_s) + u')'
                                       : giorni.join(u" AND "_s));
    } else {
        const QString giorno = d.dateOnly(u"COALESCE(s.KQ01_DATA, ?)"_s);
        // The first day is mostly the form's own, that same day.
        const DbValue senza = daData.giorno == senzaData ? daData.mezzanotte
                              : daData.giorno || aData.giorno ? DbValue(senzaData)
                                                              : DbValue();
        if (daData.giorno) {
            scheda << giorno + u" >= ?"_s;
            pScheda << senza << daData.mezzanotte;
        }
        if (aData.giorno) {
            scheda << giorno + u" <= ?"_s;
            pScheda << senza << aData.mezzanotte;
        }
    }
    if (!f.cliente.trimmed().isEmpty()) {
        scheda << u"s.KQ01_CLIENTE IN (?, ?)"_s;
        pScheda << codiceComeSalvato(f.cliente);
    }
    // The work order's row and its pieces may spell the code apart (one
    // with the blank after it, the other without): the work orders chosen
    // give their code in both spellings, the pieces' column compared as it
    // is stored. A spelling another work order keeps is that one's own: of
    // a work order kept under both, each piece is chosen by its own.
    if (!scheda.isEmpty()) {
        const QString dove = u" FROM KQ01_SCHEDE s WHERE "_s + scheda.join(u" AND "_s);
        const auto propria = [](const QString &codice) {
            return u" AND (s.KQ01_COD_NUMERO_KQ02 = %1 OR NOT EXISTS (SELECT 1 FROM KQ01_SCHEDE t "
                   u"WHERE t.KQ01_COD_NUMERO_KQ02 = %1))"_s.arg(codice);
        };
        const QString senza = u"CAST(RTRIM(s.KQ01_COD_NUMERO_KQ02) AS CITEXT)"_s;
        const QString con = u"CAST(RTRIM(s.KQ01_COD_NUMERO_KQ02) || ' ' AS CITEXT)"_s;
        filtro << u"p.KQ02_COD_NUMERO_KQ01 IN (SELECT "_s + senza + dove + propria(senza) + u" UNION ALL SELECT "_s
                      + con + dove + propria(con) + u')';
        p << pScheda << pScheda;
    }

    // One row per piece: the pieces are the rows, their packing list joined
    // to them (the defects have no say in the choice).
    // The list's id is a whole number kept in a decimal column: compared as
    // the id's own type, the join uses the list's key (and PostgreSQL drops
    // it from the count, which reads no column of the list). Ordered by the
    // piece's key, which the unique index gives at once.
    s.sql = u"SELECT "_s + campiSelezione(generale)
        + u"\nFROM KQ02_PEZZE p"
          u"\nLEFT JOIN KQ04_PACKINGLIST l ON l.KQ04_NUM_PACKL_KQ02 = CAST(p.KQ02_NUM_PACKL_KQ04 AS BIGINT)"
          u"\nWHERE "_s
        + filtro.join(u"\n  AND "_s) + u"\nORDER BY p.KQ02_COD_NUMERO_KQ01, p.KQ02_COD_PROG"_s;
    s.ok = true;
    return s;
}

QString rigaRisultato(const QString &dispo, const DbValue &numero)
{
    return CampoFisso(dispo, 12) + u"   "_s + ModelloGriglia::testoValore(numero).trimmed();
}

QString dispoDellaRiga(const QString &riga)
{
    return riga.left(10).trimmed();
}

QString numeroDellaRiga(const QString &riga)
{
    return riga.mid(15).trimmed();
}

QString rigaRisultato(const ModelloGriglia &modello, int riga)
{
    return rigaRisultato(NullInTesto(modello.valore(riga, 0)), modello.valore(riga, 1));
}

QString testoPezzeTrovate(const ModelloGriglia &modello)
{
    if (modello.conteggioCompleto())
        return u"Pezze trovate: %1"_s.arg(modello.rowCount());
    if (modello.conteggioInCorso())
        return u"Pezze trovate: %1 finora (conteggio in corso...)"_s.arg(modello.rowCount());
    if (modello.conteggioRifiutato())
        return u"Pezze trovate: %1 finora (conteggio non riuscito)"_s.arg(modello.rowCount());
    return u"Pezze trovate: %1 finora"_s.arg(modello.rowCount());
}

EsitoSelezione eseguiSelezione(ModelloGriglia &modello, const FiltriSelezione &f, bool generale,
                               const QString &connection)
{
    EsitoSelezione e;
    const QString conn = connection.isEmpty() ? mainConnection() : connection;
    e.preparata = preparaSelezione(f, generale, Database::engine(conn));
    if (!e.preparata.ok) {
        e.messaggio = e.preparata.messaggio;
        return e;
    }
    // The first page shows at once; the pieces are counted when the form
    // asks (completaConteggio) or as the grid scrolls on.
    modello.setConteggioDifferito(true);
    if (!modello.esegui(conn, e.preparata.sql, e.preparata.params)) {
        e.messaggio = u"Errore nella ricerca delle pezze."_s;
        return e;
    }
    e.ok = true;
    e.righe = modello.totale();
    e.tutte = modello.conteggioCompleto();
    return e;
}

} // namespace tz::pieces
