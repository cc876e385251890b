#include "loadpezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "pieces/frmstampacartdati.h"
#include "pieces/selezionepezze.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

QString loadConn(const ContestoOperazioni &ctx)
{
    return connectionOrMain(ctx.connessione);
}

QString loadColonnaVoce(const ContestoOperazioni &ctx)
{
    return ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
}

// The piece row found by `colonna` = `valore` (within the work order when
// one is given), with its packing list's delivery note.
PezzaCaricata loadLeggiPezza(const ContestoOperazioni &ctx, const std::optional<QString> &dispo,
                             const QString &colonna, const Amount &valore)
{
    PezzaCaricata p;
    p.dispo = dispo.value_or(QString());
    p.voce = valore;
    Query q(loadConn(ctx));
    QString sql = u"SELECT * FROM KQ02_PEZZE WHERE "_s + colonna + u" = ?"_s;
    Params params{valore};
    // The work order's pieces as the load lists them: stored with the one
    // blank after its code an importer leaves, or without; the piece of the
    // spelling given first (a reload passes the one it read). Of a work
    // order kept under both spellings, two work orders, only its own: the
    // other's piece of the progressive is not this one's.
    QString ordine = u" ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s;
    if (dispo) {
        sql += u" AND "_s + condizionePezzeDellaDispo();
        params << parametriPezzeDellaDispo(codiceDispoSalvato(*dispo, ctx.connessione))
               << DbValue(codiceDellaChiave(*dispo));
        ordine = u" ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END, KQ02_COD_PROG"_s;
    }
    if (!q.exec(sql + ordine, params)) {
        p.errore = q.lastError();
        return p;
    }
    if (!q.next())
        return p;
    for (int i = 0; i < q.columnCount(); ++i)
        p.riga.insert(q.columnName(i).toUpper(), q.value(i));
    p.trovata = true;
    // As stored: the save finds the piece under the spelling it was read with.
    p.dispo = testoComeSalvato(p.campo(u"KQ02_COD_NUMERO_KQ01"_s));
    p.progressivo = NullInValuta(p.campo(u"KQ02_COD_PROG"_s));
    p.numero = NullInValuta(p.campo(u"KQ02_NUM_PEZZA"_s));
    // Case-blind, as every query compares the mark: the save writes the box
    // back, so an "s" read as unticked would reopen a printed piece.
    p.stampata = NullInTesto(p.campo(u"KQ02_SOSP"_s)).toUpper() == u"S"_s;
    p.fattura = NullInValuta(p.campo(u"KQ02_FATNUM"_s));
    const Amount lista = NullInValuta(p.campo(u"KQ02_NUM_PACKL_KQ04"_s));
    // A delivery note that cannot be read may well exist: the invoiced
    // piece's operations stay hidden as for a delivered one.
    bool bollaLetta = true;
    if (!lista.isZero()) {
        Query b(loadConn(ctx));
        if (!b.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {lista}))
            bollaLetta = false;
        else if (b.next())
            p.bolla = NullInValuta(b.value(0));
    }
    p.operazioniVisibili =
        !evasaEFatturata({p.numero, p.fattura, lista, bollaLetta ? p.bolla : Amount(1)}, ctx.potere);
    return p;
}

} // namespace

PezzaCaricata caricaPezza(const ContestoOperazioni &ctx, const QString &dispo, const Amount &voce)
{
    // The entry is in the workplace's numbers, which an unreadable
    // zerirad.ini does not give: read as a progressive, a global number
    // would show another piece, and a save or a label would take it.
    if (ctx.zeriradIlleggibile) {
        PezzaCaricata p;
        p.dispo = dispo;
        p.voce = voce;
        p.errore = u"impossibile leggere zerirad.ini ([Zerirad] IdPezza): non si sa se le pezze siano indicate per "
                   u"numero o per progressivo"_s;
        return p;
    }
    return loadLeggiPezza(ctx, dispo, loadColonnaVoce(ctx), voce);
}

std::optional<int> passoPezza(int indice, int righe, bool avanti)
{
    if (avanti) {
        if (indice >= righe - 1)
            return std::nullopt;
        return indice + 1;
    }
    if (indice <= 0)
        return std::nullopt;
    return indice - 1;
}

bool confermaTuttePezze(bool spuntata)
{
    if (!spuntata)
        return false;
    // A plain Yes / No box, no icon.
    return msgBox(u"ATTENZIONE: utilizzare questo flag solo nel caso in cui la visita della disposizione NON sia "
                  u"attualmente in corso!. Si desidera procedere con la visione di tutte le pezze, comprese quelle "
                  u"non chiuse?"_s,
                  Buttons::YesNo)
           == Answer::Yes;
}

QList<Amount> vociElencoPezze(const ContestoOperazioni &ctx, const QString &dispo, bool nonChiuse, bool *letto)
{
    QList<Amount> voci;
    if (letto)
        *letto = false;
    const QString colonna = loadColonnaVoce(ctx);
    QString stato;
    // The work order's code as its row stores it, the key of its pieces.
    QString chiave = dispo;
    {
        Query q(loadConn(ctx));
        // As stored or with the one blank an importer leaves after the code;
        // of a work order kept under both spellings, the one `dispo` names.
        Params p = codiceComeSalvato(dispo);
        p << DbValue(codiceDellaChiave(dispo));
        if (!q.exec(u"SELECT KQ01_STATO, KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                    "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                    p))
            return voci;
        if (q.next()) {
            stato = NullInTesto(q.value(0));
            chiave = testoComeSalvato(q.value(1));
        }
    }
    // The rule of the form's own list: which pieces an open work order hides.
    const QString sql = u"SELECT p."_s + colonna + u" FROM KQ02_PEZZE p WHERE "_s + filtroPezze(stato, nonChiuse);
    Query q(loadConn(ctx));
    if (!q.exec(sql + u" ORDER BY p."_s + colonna, parametriPezzeDellaDispo(chiave)))
        return voci;
    while (q.next())
        voci.append(NullInValuta(q.value(0)));
    if (letto)
        *letto = true;
    return voci;
}

RichiestaRicerca richiestaCercaPezza()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova PEZZA"_s;
    r.pSelect = u"KQ02_NUM_PEZZA AS NumPezza, KQ02_COD_NUMERO_KQ01 AS Dispo, KQ02_COD_PROG AS ProgPezza, "
                u"KQ02_NUMPEZCLI AS PezzaCli, KQ01_CLIENTE AS Cliente, KQ01_FORNITORE AS Fornitore, "
                u"KQ01_CODDES AS Destinatario, KQ01_ARTICOLO AS Articolo, KQ01_COLORE AS Variante, "
                u"KQ01_DISEGNO AS Disegno, KQ01_CLI_ARTIC AS ArtCli, KQ01_COLOCLI AS VarianteCli, "
                u"KQ02_BAGNO AS Bagno, KQ02_SCELTA AS Scelta, KQ02_MT_DICHIAR AS MtDichiarati, "
                u"KQ02_MT_LORDI AS MtRilevati, KQ02_ALTEZZADIC AS AltDic, KQ02_ALTEZZA_P AS AltRil, "
                u"KQ02_PESOMTL AS PesoMtL, KQ02_PESOMTQ AS PesoMtQ, KQ02_PESO_NETTO AS Peso, KQ02_BONMT AS Bonifico "
                u"FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                // The work order also when it or its pieces were stored with
                // the one blank an importer leaves after the number; of one
                // kept under both spellings (two work orders), the piece's
                // own alone, or the piece is listed twice, once with the
                // twin's customer and article.
                + inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s
                + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"NumPezza"_s;
    r.campi = {{u"KQ02_NUM_PEZZA"_s, u"NumPezza"_s, u"Currency"_s},
               {u"KQ02_COD_NUMERO_KQ01"_s, u"Dispo"_s, u"String"_s},
               {u"KQ02_NUMPEZCLI"_s, u"NumPezzaCli"_s, u"String"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s},
               {u"KQ01_FORNITORE"_s, u"Fornitore"_s, u"String"_s},
               {u"KQ01_CODDES"_s, u"Destinatario"_s, u"String"_s},
               {u"KQ01_ARTICOLO"_s, u"Articolo"_s, u"String"_s},
               {u"KQ01_COLORE"_s, u"Variante"_s, u"String"_s},
               {u"KQ01_DISEGNO"_s, u"Disegno"_s, u"String"_s},
               {u"KQ01_CLI_ARTIC"_s, u"ArticoloCli"_s, u"String"_s},
               {u"KQ01_COLOCLI"_s, u"VarianteCli"_s, u"String"_s},
               {u"KQ02_BAGNO"_s, u"Bagno"_s, u"String"_s},
               {u"KQ02_SCELTA"_s, u"Scelta"_s, u"Currency"_s},
               {u"KQ02_MT_DICHIAR"_s, u"MtDichiarati"_s, u"Currency"_s},
               {u"KQ02_MT_LORDI"_s, u"MtRilevati"_s, u"Currency"_s}};
    return r;
}

QString messaggioPezzaNonElencata(const QString &dispo, const Amount &voce)
{
    return u"La pezza %1 della disposizione %2 non è chiusa e l'elenco delle pezze non la mostra: viene "
           u"visualizzata comunque. Per elencarla spuntare \"Mostra anche pezze non chiuse\"."_s.arg(
               voce.toDecimalString(), dispo);
}

QString messaggioRicercaSenzaZerirad()
{
    return u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza): non si sa se le pezze siano indicate per numero "
           u"o per progressivo. La ricerca della pezza non è stata eseguita."_s;
}

PezzaCercata cercaPezza(const ContestoOperazioni &ctx, bool nonChiuse,
                        const std::function<QString(const RichiestaRicerca &)> &scegli)
{
    PezzaCercata r;
    // Not knowing whether the list names pieces by global number or by
    // progressive, the entry chosen for the piece could be another one's.
    if (ctx.zeriradIlleggibile) {
        msgBox(messaggioRicercaSenzaZerirad(), Buttons::Ok, Icon::Warning);
        return r;
    }
    const RichiestaRicerca richiesta = richiestaCercaPezza();
    const QString risposta = (scegli ? scegli(richiesta) : frmZTricerca2::Apri(richiesta)).trimmed();
    if (risposta.isEmpty())
        return r;
    const PezzaCaricata p = loadLeggiPezza(ctx, std::nullopt, u"KQ02_NUM_PEZZA"_s, NullInValuta(DbValue(risposta)));
    if (!p.trovata) {
        if (!p.errore.isEmpty())
            erroreDb(u"Impossibile leggere la pezza cercata."_s, p.errore);
        else
            msgBox(u"Pezza inesistente"_s, Buttons::Ok);
        r.esito = PezzaCercata::Esito::Inesistente;
        return r;
    }
    r.esito = PezzaCercata::Esito::Trovata;
    r.dispo = p.dispo.trimmed();
    r.chiave = p.dispo;
    r.progressivo = p.progressivo;
    r.numero = p.numero;
    r.voce = ctx.generale ? p.numero : p.progressivo;
    // A list that cannot be read says nothing of the piece: it is shown
    // directly, and the work order's load that follows tells the failure.
    bool elencoLetto = false;
    // In the list of its own work order: of one kept under both spellings,
    // the other is another work order with its own list.
    r.elencata = vociElencoPezze(ctx, r.chiave, nonChiuse, &elencoLetto).contains(r.voce);
    if (!r.elencata && elencoLetto)
        msgBox(messaggioPezzaNonElencata(r.dispo, r.voce), Buttons::Ok, Icon::Information);
    return r;
}

PezzaTrovata apriPezzaTrovata(const ContestoOperazioni &ctx, const QString &riga, const QString &chiave)
{
    PezzaTrovata t;
    t.dispo = dispoDellaRiga(riga);
    t.voce = NullInValuta(DbValue(numeroDellaRiga(riga))).round(4);
    // The piece's own spelling of the code first, the other only when it
    // is the one stored.
    const QString propria = chiaveCaricata(t.dispo, chiave);
    const QString conn = loadConn(ctx);
    {
        Query q(conn);
        Params p = codiceComeSalvato(t.dispo);
        p << DbValue(propria);
        if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                    "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                    p)) {
            erroreDb(u"Impossibile caricare la disposizione "_s + t.dispo + u'.', q.lastError());
            t.esito = PezzaTrovata::Esito::ErroreDatabase;
            return t;
        }
        if (!q.next()) {
            // Deleted since the search: told as the form's own work-order
            // load tells it, in the question dialog with its one answer.
            Domanda3(u"La scheda richiesta non esiste"_s, u"Ok"_s, QString(), QString());
            t.esito = PezzaTrovata::Esito::DispoInesistente;
            return t;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            t.scheda.insert(q.columnName(i).toUpper(), q.value(i));
    }
    // Parameters or a norm that cannot be read may well be there: told as
    // the read error, never as missing.
    const auto illeggibile = [&](const QString &cosa) {
        msgBox(u"Impossibile caricare la disposizione %1: errore del database nella lettura %2."_s.arg(t.dispo, cosa),
               Buttons::Ok, Icon::Critical, u"Errore"_s);
        t.esito = PezzaTrovata::Esito::ErroreDatabase;
        return t;
    };
    const QString cliente = NullInTesto(t.scheda.value(u"KQ01_CLIENTE"_s)).trimmed();
    bool clienteLetto = true;
    const std::optional<CliNorm> cli = cliente.isEmpty() ? std::nullopt : caricaCliNorm(cliente, conn, &clienteLetto);
    if (!clienteLetto)
        return illeggibile(u"dei parametri del cliente"_s);
    if (!cli) {
        msgBox(u"Si è verificato un errore: cliente inesistente o non specificato"_s);
        t.esito = PezzaTrovata::Esito::ClienteInesistente;
        return t;
    }
    t.cliente = *cli;
    const QString lingua = NullInTesto(t.scheda.value(u"KQ01_LINGUA"_s)).trimmed();
    bool numero = true;
    t.lingua = lingua.isEmpty() ? 0 : lingua.toInt(&numero);
    if (!numero || t.lingua < 0 || t.lingua > 3)
        t.lingua = -1;
    t.yarde = dispoInYarde(t.scheda.value(u"KQ01_FLAG2"_s)) ? 1 : 0;

    // As stored: of a norm kept under both spellings (two norms), the work
    // order's own, whose slots the reprint prints.
    const QString codiceNorma = testoComeSalvato(t.scheda.value(u"KQ01_NORMA"_s));
    // Read once, the norm and its row together: a second read that failed
    // would leave the form an empty row (defects without a group, no
    // commercial-metres thresholds) under a norm that is there.
    std::optional<Norma> norma;
    if (!codiceNorma.trimmed().isEmpty()) {
        Query q(conn);
        if (!selezionaNorma(q, codiceNorma))
            return illeggibile(u"della norma"_s);
        if (q.next()) {
            norma = leggiNorma(q);
            for (int i = 0; i < q.columnCount(); ++i)
                t.rigaNorma.insert(q.columnName(i).toUpper(), q.value(i));
        }
    }
    if (!norma) {
        msgBox(u"Si è verificato un errore: norma inesistente o non specificata"_s);
        t.esito = PezzaTrovata::Esito::NormaInesistente;
        return t;
    }
    t.norma = *norma;
    bool nomiIlleggibili = false;
    t.slot = slotEtichette(t.norma, false, {}, &nomiIlleggibili);
    if (nomiIlleggibili)
        avvisaNomiCartelliniIlleggibili();
    t.pezza = caricaPezza(ctx, propria, t.voce);
    t.esito = PezzaTrovata::Esito::Caricata;
    return t;
}

bool aperturaModuloCartellini(const QString &connessione)
{
    if (Database::shared(connessione).isOpen())
        return true;
    msgBox(u"Errore nell'apertura del modulo ristampa cartellini. ("_s + Database::lastOpenError() + u")"_s,
           Buttons::Ok, Icon::Warning, u"Errore"_s);
    return false;
}

} // namespace tz::pieces
