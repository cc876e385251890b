#include "sceltapezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/programfolder.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"
#include "station/pezza/trovapezza.h"

#include <QDate>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QString sceltaUltimi(const QString &s, int n)
{
    return s.length() > n ? s.right(n) : s;
}

QString sceltaMetri(const DbValue &metri)
{
    const QString m = metri.isNull() ? QString() : NumeroFormattato(NullInValuta(metri), 10, 2);
    return sceltaUltimi(QString(16, u' ') + m, 10);
}

const Norma *sceltaNorma(const ContestoStazione &ctx)
{
    return ctx.dispo.dispo() ? &ctx.dispo.dispo()->norma : nullptr;
}

// The work order as the station loaded it: blanks typed after its number
// are not part of it, so its origin pieces and its pieces are found by it
// (typed with them, none would be, and every check of the number would pass).
// Its origin pieces are looked up in both spellings (codiceComeSalvato): an
// importer may store them under the number with a blank after it. The key
// as its row stores it: of a number kept under both spellings, two work
// orders, each has its own origin pieces and pieces (righeDellaDispo).
QString sceltaDispo(const ContestoStazione &ctx)
{
    return dispoCaricata(ctx);
}

// The pieces of a work order in one progressive range, for a list: those
// stored under its number as typed and those an importer stored with the
// blank after it, each row keeping the code as its piece stores it, the key
// the reopening loads by. Of a number kept under both spellings, two work
// orders, only the loaded one's: the other's pieces reopened here would be
// stored over from this station.
QList<RigaPezzaLista> sceltaLeggiLista(const ContestoStazione &ctx, bool scarti, bool vediChiuse, bool generale,
                                       bool qvd, QString *errore)
{
    QList<RigaPezzaLista> out;
    QString sql = u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_SCELTA "
                  u"FROM KQ02_PEZZE WHERE "_s
                  + righeDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s
                  + (scarti ? u"KQ02_COD_PROG >= 9000"_s : u"KQ02_COD_PROG < 9000"_s);
    // A piece without a KQ02_SOSP value fails the comparison as well.
    if (!vediChiuse)
        sql += u" AND KQ02_SOSP <> 'S'"_s;
    sql += u" ORDER BY KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01"_s;
    Query q(connectionOrMain(ctx.connection));
    if (!q.exec(sql, parametriRigheDellaDispo(sceltaDispo(ctx)))) {
        *errore = q.lastError();
        return out;
    }
    while (q.next()) {
        RigaPezzaLista r;
        r.dispo = testoComeSalvato(q.value(0));
        r.prog = NullInValuta(q.value(1));
        r.numero = NullInValuta(q.value(2));
        if (scarti)
            r.testo = rigaListaScarti(NullInTesto(q.value(generale ? 2 : 1)), q.value(3));
        else if (qvd)
            r.testo = rigaListaPezze(NullInTesto(q.value(2)), q.value(3), q.value(4), true);
        else
            r.testo = rigaListaPezze(NullInTesto(q.value(generale ? 2 : 1)), q.value(3), q.value(4), false);
        out.append(r);
    }
    return out;
}

QString sceltaLeggiZerirad(const QString &chiave)
{
    return LeggiIni(pathZeriradIni(), u"Zerirad"_s, chiave);
}

} // namespace

QString rigaListaScarti(const QString &identificatore, const DbValue &metri)
{
    return sceltaUltimi(QString(6, u' ') + identificatore, 9) + u' ' + sceltaMetri(metri) + u"mt"_s;
}

QString rigaListaPezze(const QString &identificatore, const DbValue &metri, const DbValue &scelta, bool qvd)
{
    const QString id = qvd ? sceltaUltimi(QString(6, u' ') + identificatore, 10)
                           : sceltaUltimi(QString(7, u' ') + identificatore, 9);
    return id + u' ' + sceltaMetri(metri) + u"mt"_s + sceltaUltimi(u"        Sc: "_s + NullInTesto(scelta), 7);
}

DatiSceltaPezza preparaScelta(ContestoStazione &ctx, SchermoPezza &schermo, bool nuoveBloccate,
                              const ProfileFile::Parsed *zerirad)
{
    DatiSceltaPezza d;
    const auto impostazione = [zerirad](const QString &chiave) {
        return zerirad ? zerirad->value(u"Zerirad"_s, chiave) : sceltaLeggiZerirad(chiave);
    };
    const bool vediChiuse = impostazione(u"VediChiuse"_s) == u"s";
    const bool generale = impostazione(u"IdPezza"_s) == u"generale";
    d.idGenerale = generale;
    const bool qvd = ctx.stato.qvd();
    QString errore;
    d.listscarti = sceltaLeggiLista(ctx, true, vediChiuse, generale, qvd, &errore);
    if (qvd) {
        // "---" is the panel before any piece (or a label whose origin
        // piece could not be read): no number and no metres. Put into the
        // fields, the confirmation on entering them would start a piece
        // numbered "---", or refuse "---" as declared metres.
        const auto valore = [](const QString &etichetta) { return etichetta == u"---" ? QString() : etichetta; };
        d.campo0 = valore(schermo.lblpezza);
        d.campo1 = valore(schermo.lblmt);
    }
    const Norma *norma = sceltaNorma(ctx);
    if (norma && norma->PSP == u"KVZ")
        d.campo0 = NullInTesto(ctx.dispo.dispo()->campo(u"KQ01_RD1"_s)).trimmed();
    d.frame1Visibile = !nuoveBloccate;
    d.ListPezze = sceltaLeggiLista(ctx, false, vediChiuse, generale, qvd, &errore);
    // Lists that cannot be read are no work order without pieces: said in a
    // box, not in the status line behind the dialog, where the empty lists
    // would pass for none to reopen.
    if (!errore.isEmpty()) {
        d.listeLette = false;
        erroreDb(u"Impossibile leggere le pezze della disposizione: le pezze da riaprire non sono elencate."_s, errore);
    }
    schermo.lblBarocchi = norma && norma->PROGORIG ? u"PL"_s : u"NO"_s;
    return d;
}

const QList<ProfiloConferma> &profiliConferma()
{
    static const QList<ProfiloConferma> profili = [] {
        QList<ProfiloConferma> p;
        ProfiloConferma pxw{u"PXW"_s};
        pxw.domandaRotolo = true;
        p.append(pxw);
        for (const QString &c : {u"HZM"_s, u"WYK"_s}) {
            ProfiloConferma x{c};
            x.annunciataSeOrigini = true;
            p.append(x);
        }
        ProfiloConferma kv{u"K&V"_s};
        kv.nonPrenotata = true;
        kv.annunciata = true;
        p.append(kv);
        ProfiloConferma g{u"G"_s};
        g.matricola = true;
        g.annunciata = true;
        p.append(g);
        ProfiloConferma lmr{u"LMR"_s};
        lmr.matricola = true;
        lmr.annunciata = true;
        lmr.accettata = true;
        lmr.domandaPezzeEsistenti = true;
        lmr.prenotaSubito = true;
        p.append(lmr);
        for (const QString &c : {u"QV7"_s, u"QV6"_s}) {
            ProfiloConferma x{c};
            x.pztessiDaNumero = true;
            p.append(x);
        }
        return p;
    }();
    return profili;
}

ProfiloConferma profiloConferma(const QString &codice)
{
    for (const ProfiloConferma &p : profiliConferma())
        if (p.codice == codice)
            return p;
    return ProfiloConferma{codice};
}

Prenotazione prenotaOrigine(const QString &dispo, const QString &numeroPezzaCli, const QString &stazione,
                            const std::optional<QString> &attesa, const QString &connection)
{
    Prenotazione out;
    Transaction tx(connectionOrMain(connection));
    // The origin row as the checks before it found it: an origin number
    // announced with a blank after it is reserved all the same.
    std::optional<Query> q = tx.select(u"SELECT KQ21_ID, KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE "_s
                                           + righeDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" AND "_s
                                           + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s) + u" ORDER BY KQ21_ID"_s,
                                       parametriRigheDellaDispo(dispo) << DbValue(numeroPezzaCli));
    if (!q || !tx.ok()) {
        out.errore = tx.lastError();
        return out;
    }
    if (!q->next()) {
        out.esito = EsitoPrenotazione::NessunaOrigine;
        return out;
    }
    const DbValue id = q->value(0);
    const QString ora = NullInTesto(q->value(1));
    if (attesa && ora.trimmed() != attesa->trimmed()) {
        out.esito = EsitoPrenotazione::PresaNelFrattempo;
        out.zerirad = ora.trimmed();
        return out;
    }
    // Written only over the reservation just seen: another station's write
    // in between leaves no row to change. The mark was read trimmed, as the
    // checks read it; one stored with blanks (or blanks alone, no station)
    // is the same mark, compared case-blind as the column compares.
    std::optional<Query> u = tx.select(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = ?, KQ21_DATAI = ? WHERE KQ21_ID = ? "
                                       u"AND LOWER(COALESCE(TRIM(KQ21_ZERIRAD), '')) = LOWER(?)"_s,
                                       {stazione, QDate::currentDate(), id, testoNonNullo(ora.trimmed())});
    if (!u || !tx.ok()) {
        out.errore = tx.lastError();
        return out;
    }
    if (u->rowsAffected() != 1) {
        tx.rollback();
        const DbValue adesso = Ritorno(u"SELECT KQ21_ZERIRAD AS Ritorno FROM KQ21_PEZZEORIGINE WHERE KQ21_ID = ?"_s,
                                       {id}, connection);
        out.esito = EsitoPrenotazione::PresaNelFrattempo;
        out.zerirad = NullInTesto(adesso);
        return out;
    }
    if (!tx.commit()) {
        out.errore = tx.lastError();
        return out;
    }
    out.esito = EsitoPrenotazione::Prenotata;
    return out;
}

QString metriDichiaratiKalvio(Engine engine)
{
    const QString metri = u"SUBSTR(KQ21_ORIGINE, 154, 9)"_s;
    return engine == Engine::PostgreSQL
               ? u"CASE WHEN TRIM(%1) ~ '^[0-9]{1,9}$' THEN CAST(TRIM(%1) AS BIGINT) / 1000 END"_s.arg(metri)
               : u"CASE WHEN TRIM(%1) <> '' AND TRIM(%1) NOT GLOB '*[^0-9]*' THEN CAST(TRIM(%1) AS INTEGER) / 1000 END"_s
                     .arg(metri);
}

RicercaOrigine ricercaOrigine(const QString &dispo, const QString &psp, bool pl, bool qvd, bool nelDialogo,
                              Engine engine)
{
    RicercaOrigine r;
    if (pl)
        r.lista = ListaOrigine::Semplice;
    else if (psp == u"K&V")
        r.lista = ListaOrigine::KV;
    else if (psp == u"Bxn")
        r.lista = ListaOrigine::Bxn;
    else if (psp == u"VLK")
        r.lista = ListaOrigine::VLK;
    else if (psp == u"OBQ")
        r.lista = ListaOrigine::OBQ;
    else if (qvd) {
        r.lista = ListaOrigine::Semplice;
        r.dialogo = DialogoRicerca::frmZTricercaGrande;
    } else
        r.lista = nelDialogo ? ListaOrigine::Predefinita : ListaOrigine::Semplice;

    QString proprie;
    switch (r.lista) {
    case ListaOrigine::Semplice:
        break;
    case ListaOrigine::KV:
        proprie = u"SUBSTR(KQ21_ORIGINE, 106, 10) AS PezzaForn, "_s + metriDichiaratiKalvio(engine) + u" AS MtDic, "_s;
        break;
    case ListaOrigine::Bxn:
        // The pieces carry the number trimmed; the origin row may keep the
        // customer's blanks. No index serves the pieces' number either way.
        proprie = u"SUBSTR(KQ21_ORIGINE, 42, 5) || ',' || SUBSTR(KQ21_ORIGINE, 47, 2) AS MetriDic, "
                  u"(SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE "_s
                  + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s, u"KQ21_NUMPEZCLI_KQ02"_s) + u") AS MtVisitati, "_s;
        break;
    case ListaOrigine::VLK:
        proprie = u"KQ21_METRI AS METRI, "_s;
        break;
    case ListaOrigine::OBQ:
        proprie = u"SUBSTR(KQ21_ORIGINE, 245, 4) || ',' || SUBSTR(KQ21_ORIGINE, 249, 2) AS METRI, "_s;
        break;
    case ListaOrigine::Predefinita:
        proprie = u"KQ21_METRI AS MetriDic, "_s;
        break;
    }
    QString select = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, "_s + proprie
                     + u"KQ21_ZERIRAD AS Zerirad, KQ21_DATAI AS DataInizio, KQ21_DISPNUM_KQ01 AS Disposizione, "
                       u"KQ21_CODCLI AS Cliente, KQ21_ORIGINE AS Origine"_s;
    if (r.lista == ListaOrigine::Predefinita)
        // The number, 50 blanks, the metres in the database's plain form.
        select += u", COALESCE(KQ21_NUMPEZCLI_KQ02, '') || '"_s + QString(50, u' ')
                  + u"' || COALESCE(CAST(KQ21_METRI AS VARCHAR(30)), '') AS RITORNO"_s;
    select += u" FROM KQ21_PEZZEORIGINE"_s;
    RichiestaRicerca &q = r.richiesta;
    q.pCaption = u"Trova Pezza di origine"_s;
    q.pSelect = select;
    q.pWhere = righeDellaDispo(u"KQ21_DISPNUM_KQ01"_s);
    q.pParametri = parametriRigheDellaDispo(codiceDellaChiave(dispo));
    q.pOrder = pl ? u"KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s : u"KQ21_ZERIRAD NULLS FIRST, "
                                                           "KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s;
    q.pCodDitta = globals().CodiceDitta;
    q.pCampoRitorno = r.lista == ListaOrigine::Predefinita ? u"Ritorno"_s : u"NumeroPezza"_s;
    q.campi = {{u"KQ21_NUMPEZCLI_KQ02"_s, u"NumeroPezza"_s, u"String"_s},
               {u"KQ21_DISPNUM_KQ01"_s, u"Disposizione"_s, u"String"_s},
               {u"KQ21_CODCLI"_s, u"CodiceCliente"_s, u"String"_s}};
    return r;
}

std::optional<QString> metriOrigine(ListaOrigine lista, const QString &dispo, const QString &numero,
                                    const QString &connection, QString *errore)
{
    const QString espr = lista == ListaOrigine::OBQ
                             ? u"SUBSTR(KQ21_ORIGINE, 245, 4) || ',' || SUBSTR(KQ21_ORIGINE, 249, 2)"_s
                             : u"KQ21_METRI"_s;
    // A number announced twice: the first announcement, the one the
    // confirmation checks and reserves (in any other order a reservation
    // written may move it behind the other on one engine).
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT "_s + espr + u" FROM KQ21_PEZZEORIGINE WHERE "_s + righeDellaDispo(u"KQ21_DISPNUM_KQ01"_s)
                    + u" AND "_s + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s) + u" ORDER BY KQ21_ID"_s,
                parametriRigheDellaDispo(dispo) << DbValue(numero.trimmed()))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QString testo = q.next() ? NullInTesto(q.value(0)) : QString();
    if (lista == ListaOrigine::OBQ)
        testo = NullInTesto(NullInValuta(DbValue(testo)));
    return testo;
}

SceltaPezza::SceltaPezza(ContestoStazione &ctx, SchermoPezza &schermo, DatiSceltaPezza &dati, const AgganciPezza &hook)
    : m_ctx(ctx), m_schermo(schermo), m_dati(dati), m_hook(hook)
{
}

bool SceltaPezza::puoChiudere() const
{
    if (m_dati.completata)
        return true;
    msgBox(u"Non è possibile forzare la chiusura della schermata"_s);
    return false;
}

bool SceltaPezza::attivazione()
{
    if (m_dati.completata)
        return true;
    if (m_dati.lblqvdr != u"QVDR")
        return riapriPezza(nullptr, Lista::Pezze, NullInValuta(DbValue(m_dati.lblqvdr)));
    const Norma *norma = sceltaNorma(m_ctx);
    const QString psp = norma ? norma->PSP : QString();
    if (psp == u"HZM" || psp == u"WYK")
        m_dati.campiSolaLettura = true;
    if (m_schermo.lblWyk == u"HZM" || m_schermo.lblWyk == u"WYK")
        return conferma();
    return false;
}

bool SceltaPezza::ingressoCampo0()
{
    // A list that could not be read is no work order without pieces: the
    // operator confirms, or reopens, by hand.
    if (m_dati.completata || !m_ctx.stato.qvd() || !m_dati.ListPezze.isEmpty() || !m_dati.listeLette)
        return m_dati.completata;
    return conferma();
}

bool SceltaPezza::tastoF3()
{
    // A zerirad.ini that stands but cannot be read is no file without the
    // workplace's bar on F3: taken so, F3 would make the scrap piece the
    // workplace does not make that way.
    bool illeggibile = false;
    const QString scarto = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Zerirad"_s, u"Scarto"_s);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] Scarto): la pezza di scarto non è stata creata."_s,
               Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        return false;
    }
    if (scarto == u"NO")
        return false;
    return nuovaPezzaScarto();
}

bool SceltaPezza::nuovaPezzaScarto()
{
    if (m_dati.completata)
        return true;
    if (numeroClienteTroppoLungo())
        return false;
    if (Domanda3(u"Vuoi creare una nuova pezza DI SCARTO?"_s, u"SI"_s, u"NO"_s, QString()) != 0)
        return false;
    m_ctx.stato.FrmNascosto = StatoPezza::Scarto;
    m_schermo.lblpezza = m_dati.campo0.trimmed().isEmpty() ? u"SCARTO"_s : m_dati.campo0;
    m_schermo.lbltessi.clear();
    m_schermo.lbltela.clear();
    m_schermo.lblpztessi.clear();
    m_schermo.lblmt.clear();
    m_schermo.puntatoreLeft = 3120;
    m_ctx.metri.impostaOffset(u"0"_s);
    m_dati.completata = true;
    m_ctx.stato.visita = true;
    return true;
}

bool SceltaPezza::numeroClienteTroppoLungo()
{
    // The number goes onto the piece as it stands (KQ02_NUMPEZCLI): one the
    // piece cannot keep would be found only by the end of the piece, after
    // the inspection, which could then not be stored.
    const std::optional<QString> lungo =
        rifiutoTestoPezza(u"KQ02_NUMPEZCLI"_s, m_dati.campo0, didascaliaNumeroCliente());
    if (!lungo)
        return false;
    msgBox(*lungo, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    fuocoCampo0 = true;
    return true;
}

bool SceltaPezza::rifiuta(const QString &messaggio)
{
    msgBox(messaggio, Buttons::Ok, Icon::Information, u"Attenzione!"_s);
    m_dati.campo0.clear();
    fuocoCampo0 = true;
    return false;
}

// A read that fails is no origin piece missing or free: the number would be
// refused as not announced (and emptied), or taken as free while another
// station holds it.
std::optional<QString> SceltaPezza::origineLetta(const QString &numero, const QString &colonna)
{
    Query q(connectionOrMain(m_ctx.connection));
    // The column name comes from the code, never from input.
    if (!q.exec(u"SELECT "_s + colonna + u" FROM KQ21_PEZZEORIGINE WHERE "_s + righeDellaDispo(u"KQ21_DISPNUM_KQ01"_s)
                    + u" AND "_s + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s) + u" ORDER BY KQ21_ID"_s,
                parametriRigheDellaDispo(sceltaDispo(m_ctx)) << DbValue(numero))) {
        erroreDb(u"Impossibile leggere le pezze di origine della disposizione."_s, q.lastError());
        fuocoCampo0 = true;
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

std::optional<bool> SceltaPezza::conOrigini()
{
    Query q(connectionOrMain(m_ctx.connection));
    if (!q.exec(u"SELECT 1 FROM KQ21_PEZZEORIGINE WHERE "_s + righeDellaDispo(u"KQ21_DISPNUM_KQ01"_s),
                parametriRigheDellaDispo(sceltaDispo(m_ctx)))) {
        erroreDb(u"Impossibile leggere le pezze di origine della disposizione."_s, q.lastError());
        fuocoCampo0 = true;
        return std::nullopt;
    }
    return q.next();
}

// The work order's pieces stored under its number with the blank an
// importer leaves after it carry their numbers too, as its numbering counts
// them; so do pieces stored without a global number (another program's):
// every row counts, not only the numbered ones.
QString sqlPezzeConNumeroCliente()
{
    return u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + righeDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s
           + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s);
}

Params parametriPezzeConNumeroCliente(const QString &dispo, const QString &numero)
{
    return parametriRigheDellaDispo(dispo) << DbValue(numero);
}

std::optional<QString> numeroNuovoTaglio(const QString &numero,
                                         const std::function<std::optional<int>(const QString &)> &conta)
{
    const Amount n = NullInValuta(DbValue(numero));
    for (int i = 1;; ++i) {
        const QString prova = NullInTesto(DbValue(n + Amount(i)));
        const std::optional<int> conProva = conta(prova);
        if (!conProva)
            return std::nullopt;
        if (*conProva == 0)
            return prova;
    }
}

std::optional<int> SceltaPezza::contaPezze(const QString &numero)
{
    // A count that fails is no count of 0: the number would go to the new
    // piece as a free one while another piece carries it.
    Query q(connectionOrMain(m_ctx.connection));
    if (!q.exec(sqlPezzeConNumeroCliente(), parametriPezzeConNumeroCliente(sceltaDispo(m_ctx), numero))) {
        erroreDb(u"Impossibile leggere le pezze della disposizione."_s, q.lastError());
        fuocoCampo0 = true;
        return std::nullopt;
    }
    return q.next() ? int(NullInLong(q.value(0))) : 0;
}

bool SceltaPezza::prenota(const QString &numero, bool annunciata)
{
    const Prenotazione p =
        prenotaOrigine(sceltaDispo(m_ctx), numero, m_ctx.campi.testo(43), m_attesa, m_ctx.connection);
    switch (p.esito) {
    case EsitoPrenotazione::Prenotata:
        m_attesa = m_ctx.campi.testo(43);
        return true;
    case EsitoPrenotazione::NessunaOrigine:
        // Found announced before and gone since (the origin pieces
        // imported again without it): not announced, as the check says.
        if (annunciata)
            return rifiuta(u"La matricola selezionata non è valida."_s);
        return true;
    case EsitoPrenotazione::PresaNelFrattempo:
        // Asked again from the start, with the reservation as it is now.
        m_attesa.reset();
        msgBox(u"La pezza di origine selezionata è stata prenotata nel frattempo dalla zerirad "_s + p.zerirad,
               Buttons::Ok, Icon::Information, u"Attenzione!"_s);
        fuocoCampo0 = true;
        return false;
    case EsitoPrenotazione::Errore:
        break;
    }
    erroreDb(u"Impossibile prenotare la pezza di origine."_s, p.errore);
    fuocoCampo0 = true;
    return false;
}

bool SceltaPezza::conferma()
{
    if (m_dati.completata)
        return true;
    fuocoCampo0 = false;
    fuocoCampo1 = false;
    // With new pieces barred (the metre limit passed while pieces are
    // suspended) no way of confirming starts one: not the barcode entry's
    // confirmation at the activation, which would pass the bar the start
    // has just told of and reserve an origin piece for it.
    if (!m_dati.frame1Visibile)
        return false;
    // Declared metres that are no number are refused before anything is
    // asked or reserved: they never become 0 m.
    const QString metriDichiarati = m_dati.campo1.trimmed();
    const std::optional<Amount> dichiarati =
        metriDichiarati.isEmpty() ? std::optional(Amount()) : regional::readTypedAmount(metriDichiarati);
    // Nor are metres outside the declared metres' range, as everywhere else
    // the piece takes them.
    const std::optional<QString> rifiutoMetri =
        !dichiarati ? std::optional(regional::typedNumberRefused(didascaliaMetriDichiarati()))
                    : rifiutoLimitePezza(u"KQ02_MT_DICHIAR"_s, *dichiarati, didascaliaMetriDichiarati());
    if (rifiutoMetri) {
        msgBox(*rifiutoMetri, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        fuocoCampo1 = true;
        return false;
    }
    if (numeroClienteTroppoLungo())
        return false;
    // Metres locked by the choice of an origin piece are that piece's
    // length: under another number typed since, the new piece would take
    // another roll's length. They are opened to typing instead.
    if (m_dati.campo1Bloccato
        && chiaveNumeroPezza(m_dati.campo0) != chiaveNumeroPezza(m_dati.metriDellaPezza)) {
        msgBox(u"I metri dichiarati %1 sono della pezza di origine %2: scegliere di nuovo la pezza di origine o "
               u"digitare i metri della pezza %3."_s
                   .arg(m_dati.campo1, m_dati.metriDellaPezza, m_dati.campo0.trimmed()),
               Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        m_dati.campo1Bloccato = false;
        m_dati.metriDellaPezza.clear();
        fuocoCampo1 = true;
        return false;
    }
    m_attesa.reset();
    m_schermo.campo24SolaLettura = false;
    m_schermo.lblCampo24 = u"Num.Pez.Cli."_s;

    const Norma *norma = sceltaNorma(m_ctx);
    const ProfiloConferma profilo = profiloConferma(norma ? norma->PSP : QString());
    const QString dispo = sceltaDispo(m_ctx);

    // 3. New roll or the continuation of one begun.
    if (profilo.domandaRotolo
        && Domanda3(u"Si tratta di un nuovo rotolo o del proseguio di un rotolo già iniziato?"_s, u"Nuovo"_s,
                    u"Proseguio"_s, QString())
               == 1) {
        RichiestaRicerca r;
        r.pCaption = u"Trova Pezza"_s;
        r.pSelect = u"KQ02_NUMPEZCLI AS Pezza, SUM(KQ02_MT_LORDI) AS Visitati FROM KQ02_PEZZE"_s;
        // The work order's pieces under its number with the blank an
        // importer leaves after it are begun rolls too, as the cut counts them.
        r.pWhere = righeDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s) + u" GROUP BY KQ02_NUMPEZCLI"_s;
        r.pParametri = parametriRigheDellaDispo(dispo);
        r.pOrder = u"KQ02_NUMPEZCLI NULLS FIRST"_s;
        r.pCodDitta = globals().CodiceDitta;
        r.pCampoRitorno = u"Pezza"_s;
        r.campi = {{u"KQ02_NUMPEZCLI"_s, u"NumeroPezza"_s, u"String"_s}};
        m_dati.campo0 = frmZTricerca::Apri(r);
    }
    // 4. A number the customer requires.
    if (norma && norma->CFLAG14 && m_dati.campo0.trimmed().isEmpty()) {
        msgBox(u"Per questo cliente è obbligatorio indicare un numero di matricola"_s);
        fuocoCampo0 = true;
        return false;
    }
    QString numero = m_dati.campo0.trimmed();
    const QString nonValida = u"La matricola selezionata non è valida."_s;
    // The number was found announced: reserved, it must be so still.
    bool annunciataVista = false;
    // 5. Announced, when the work order announces any.
    if (profilo.annunciataSeOrigini) {
        const std::optional<bool> origini = conOrigini();
        if (!origini)
            return false;
        if (*origini) {
            if (numero.isEmpty())
                return rifiuta(nonValida);
            const std::optional<QString> letta = origineLetta(numero, u"KQ21_NUMPEZCLI_KQ02"_s);
            if (!letta)
                return false;
            if (letta->trimmed() != numero)
                return rifiuta(nonValida);
            annunciataVista = true;
        }
    }
    // 6.1 Not reserved yet; and still free when it is reserved below, not
    // taken from a station that reserved it in between.
    if (profilo.nonPrenotata) {
        const std::optional<QString> zer = origineLetta(numero, u"KQ21_ZERIRAD"_s);
        if (!zer)
            return false;
        if (!zer->trimmed().isEmpty())
            return rifiuta(u"La matricola selezionata è già stata utilizzata."_s);
        m_attesa = zer->trimmed();
    }
    // 7. The station's field becomes the serial number (kept when the check fails).
    if (profilo.matricola) {
        m_schermo.campo24SolaLettura = true;
        m_schermo.lblCampo24 = u"Matricola"_s;
    }
    if (profilo.accettata)
        m_schermo.chkAccettata = true;
    // 6.2 Announced.
    if (profilo.annunciata) {
        const std::optional<QString> letta = origineLetta(numero, u"KQ21_NUMPEZCLI_KQ02"_s);
        if (!letta)
            return false;
        if (letta->trimmed() != numero)
            return rifiuta(nonValida);
        annunciataVista = !numero.isEmpty();
    }
    // 8.2 Pieces of that origin piece already there.
    if (profilo.domandaPezzeEsistenti) {
        const std::optional<int> esistenti = contaPezze(numero);
        if (!esistenti)
            return false;
        if (*esistenti > 0
            && Domanda3(u"Esiste già una pezza legata a questa pezza di origine"_s, u"Crea un taglio"_s,
                        u"Cambia pezza di origine"_s, QString())
                   != 0) {
            m_dati.campo0.clear();
            fuocoCampo0 = true;
            return false;
        }
    }
    // 8.3 Reserved before the numbering questions.
    if (profilo.prenotaSubito && !prenota(numero, annunciataVista))
        return false;
    // 9. Numbering per origin piece.
    bool taglio = false; // a new cut's number, which nothing holds until the piece is stored
    if (m_schermo.lblBarocchi == u"PL") {
        const std::optional<int> legate = contaPezze(numero);
        if (!legate)
            return false;
        if (*legate < 1) {
            const std::optional<QString> letta = origineLetta(numero, u"KQ21_ZERIRAD"_s);
            if (!letta)
                return false;
            const QString zer = *letta;
            const Amount stazione = NullInValuta(DbValue(zer.isEmpty() ? u"0"_s : zer));
            if (!stazione.isZero()
                && Domanda3(u"La pezza di origine selezionata risulta prenotata dalla zerirad "_s
                                + NullInTesto(DbValue(stazione)),
                            u"Prosegui comunque"_s, u"Cambia pezza di origine"_s, QString())
                       != 0)
                return false;
            // Only the reservation seen, the one the question named or none,
            // may be overwritten.
            m_attesa = zer.trimmed();
        } else {
            const int16_t r = Domanda3(u"Esiste già una pezza legata a questa pezza di origine"_s,
                                       u"Crea un taglio"_s, u"Prosegui comunque"_s, u"Cambia pezza di origine"_s);
            if (r == 0) {
                const std::optional<QString> nuovo =
                    numeroNuovoTaglio(numero, [this](const QString &prova) { return contaPezze(prova); });
                if (!nuovo)
                    return false;
                m_dati.campo0 = *nuovo;
                numero = m_dati.campo0.trimmed();
                taglio = true;
                // Another origin piece: whatever was seen of the first one
                // says nothing about it.
                m_attesa.reset();
                annunciataVista = false;
            } else if (r != 1) {
                return false;
            }
        }
    }
    // "T": the last number of the customer's own numbering, when the file
    // holds one of its ten characters. Read before anything is reserved: a
    // file that stands but cannot be read is no file without a number, and
    // the piece would be labelled with the letter.
    QString etichetta = m_dati.campo0;
    if (m_dati.campo0.toUpper() == u"T") {
        bool illeggibile = false;
        const QString ultima = LeggiIniTutto(programFile(u"pztalima.ini"_s), &illeggibile)
                                   .value(u"Ultima"_s, u"Ultima"_s)
                                   .trimmed();
        if (illeggibile) {
            msgBox(u"Impossibile leggere pztalima.ini: l'ultimo numero pezza del cliente non è noto."_s, Buttons::Ok,
                   Icon::Warning, u"Attenzione!"_s);
            fuocoCampo0 = true;
            return false;
        }
        if (ultima.length() == 10)
            etichetta = ultima;
    }
    // 10-11. Reserved, then handed over.
    if (!prenota(numero, annunciataVista))
        return false;
    m_ctx.stato.FrmNascosto = StatoPezza::Nuovo;
    m_ctx.stato.numeroTaglio = taglio ? numero : QString();
    m_schermo.lblpezza = etichetta;
    // Typed with a point, the metres read as the field shows them after leaving it.
    m_schermo.lblmt = NullInTesto(DbValue(*dichiarati));
    m_schermo.puntatoreLeft = 3120;
    m_ctx.metri.impostaOffset(m_ctx.metri.txtmetstd);
    m_schermo.lbltessi.clear();
    m_schermo.lbltela.clear();
    m_schermo.lblpztessi.clear();
    m_ctx.stato.visita = true;
    const bool rovescio = m_ctx.stato.LRetro == u"Rovescio";
    m_schermo.lretroVisibile = rovescio;
    if (rovescio)
        m_schermo.ldrittoVisibile = false;
    m_schermo.coloreContatore = QColor(128, 128, 255);
    m_schermo.coloreDifetti = QColor(253, 245, 174);
    if (profilo.pztessiDaNumero)
        m_schermo.lblpztessi = numero;
    m_dati.completata = true;
    return true;
}

bool SceltaPezza::riapri(Lista lista, int riga)
{
    if (m_dati.completata)
        return true;
    const QList<RigaPezzaLista> &righe = lista == Lista::Pezze ? m_dati.ListPezze : m_dati.listscarti;
    if (riga < 0 || riga >= righe.size())
        return false;
    return riapriPezza(&righe[riga], lista, std::nullopt);
}

bool SceltaPezza::riapriPezza(const RigaPezzaLista *riga, Lista lista, std::optional<Amount> automatica)
{
    TrovaPezza trova(m_ctx, m_schermo, m_hook);
    const QString dispo = sceltaDispo(m_ctx);
    bool trovata = false;
    // The row's full key: the global number with IdPezza "generale" (as the
    // list showed it), else the progressive.
    if (automatica)
        // A piece stored without a global number is handed over by its
        // progressive: no number finds it.
        trovata = automatica->isZero() && m_dati.progressivoQvdr > Amount()
                      ? trova.perProgressivoSenzaNumero(m_dati.dispoQvdr.isEmpty() ? dispo : m_dati.dispoQvdr,
                                                        m_dati.progressivoQvdr, std::nullopt)
                      : trova.perNumero(dispo, *automatica);
    else if (m_dati.idGenerale)
        // A piece stored without a number lists none, and no number finds it.
        trovata = riga->numero.isZero() ? trova.perProgressivoSenzaNumero(riga->dispo, riga->prog, std::nullopt)
                                        : trova.perNumero(riga->dispo, riga->numero);
    else {
        // The progressive as the list read it may have passed to another
        // piece since (renumbered, or a new piece numbered where this one
        // was): the piece is the one the row showed, by its number where
        // it now stands in the work order. One listed without a number
        // carries none still: a numbered piece in its place is another.
        trovata = trova.perProgressivo(riga->dispo, riga->prog, riga->numero);
        if (!trovata && trova.errore().isEmpty() && !riga->numero.isZero())
            trovata = trova.perNumeroSulLato(riga->dispo, riga->numero, LatoDifetti::Tutti);
    }
    if (!trovata) {
        // Gone since the lists were filled, or not read: said as it is, and
        // the dialog stays.
        if (!trova.errore().isEmpty())
            erroreDb(u"Impossibile leggere la pezza scelta."_s, trova.errore());
        else
            msgBox(u"La pezza scelta non esiste più."_s, Buttons::Ok, Icon::Information, u"Attenzione!"_s);
        if (automatica) {
            m_dati.lblqvdr = u"QVDR"_s;
            m_dati.progressivoQvdr = Amount();
            m_dati.dispoQvdr.clear();
        }
        return false;
    }
    applicaPezzaRiaperta(m_ctx, m_schermo, m_hook, trova.riga(),
                         automatica                ? ModoRiapertura::Automatica
                         : lista == Lista::Scarti ? ModoRiapertura::Scarti
                                                  : ModoRiapertura::Lista);
    if (automatica) {
        m_dati.lblqvdr = u"QVDR"_s;
        m_dati.progressivoQvdr = Amount();
        m_dati.dispoQvdr.clear();
        m_dati.riapertaAutomatica = true;
    }
    m_dati.completata = true;
    return true;
}

Amount lunghezzaMaggiorata(Amount misurata, Amount maggiora)
{
    if (!(maggiora > Amount(0)))
        return misurata;
    return (misurata + quozienteArrotondato(misurata * maggiora, Amount(100), 2).value_or(Amount())).round(2);
}

Amount lunghezzaPrimaDellaMaggiorazione(Amount lordi, Amount maggiora)
{
    if (!(maggiora > Amount(0)))
        return lordi;
    const Amount stima =
        (lordi * Amount(100)).dividedBy(Amount(100) + maggiora).value_or(lordi).round(2);
    // The mark-up rounds its share: the length next to the estimate that
    // gives the stored metres back, when there is one.
    const Amount centesimo = Amount::fromRaw(100);
    for (const Amount &l : {stima, stima - centesimo, stima + centesimo})
        if (lunghezzaMaggiorata(l, maggiora) == lordi.round(2))
            return l;
    return stima;
}

DbValue lunghezzaMisurata(const RecordPezza &riga, Amount maggiora)
{
    const DbValue originale = valoreRiga(riga, u"KQ02_LUNGORIGINALE"_s);
    const DbValue lordi = valoreRiga(riga, u"KQ02_MT_LORDI"_s);
    const Amount o = NullInValuta(originale);
    const Amount l = NullInValuta(lordi);
    const Amount misurata = lunghezzaMisurata(l, o, maggiora);
    if (o > Amount(0) && misurata == o)
        return originale;
    if (misurata == l)
        return lordi;
    return DbValue(misurata);
}

Amount lunghezzaMisurata(Amount lordi, Amount originale, Amount maggiora)
{
    if (!(maggiora > Amount(0)) || !(originale > Amount(0)))
        return lordi;
    // The stored metres are that length marked up (within the rounding of
    // the norm's metres, under a metre); else they were stored otherwise
    // since, by the office, as the piece's length as it stands: counted
    // on from as they are, the next end of piece would mark them up again.
    const Amount marcata = lunghezzaMaggiorata(originale, maggiora);
    const Amount scarto = marcata > lordi ? marcata - lordi : lordi - marcata;
    return scarto < Amount(1) ? originale : lunghezzaPrimaDellaMaggiorazione(lordi, maggiora);
}

void applicaPezzaRiaperta(ContestoStazione &ctx, SchermoPezza &schermo, const AgganciPezza &hook,
                          const RecordPezza &r, ModoRiapertura modo)
{
    const auto col = [&r](const char *c) { return valoreRiga(r, QString::fromLatin1(c)); };
    const bool taglio = modo == ModoRiapertura::Taglio;
    const DbValue numCli = col("KQ02_NUMPEZCLI");
    const DbValue mtDich = col("KQ02_MT_DICHIAR");
    // The two captions show the columns as they stand: the customer number
    // keeps its blanks, since the end of the piece stores the caption back
    // untrimmed.
    if (!taglio || !numCli.isNull())
        schermo.lblpezza = testoComeSalvato(numCli);
    if (!taglio || !mtDich.isNull())
        schermo.lblmt = testoComeSalvato(mtDich);
    const bool conDomanda = modo == ModoRiapertura::Lista || taglio;
    const Amount maggiora = sceltaNorma(ctx) ? sceltaNorma(ctx)->maggiora : Amount(0);
    ctx.metri.impostaAggiunti(NullInTesto(lunghezzaMisurata(r, maggiora)),
                              devices::ConteggioMetri::QuotaCliente::DeiMetri);
    if (conDomanda && (hook.righeDifetti ? hook.righeDifetti() : 0) == 0) {
        QString domanda;
        if (ctx.stato.LRetro == u"Rovescio" && !schermo.lretroVisibile)
            domanda = u"Vuoi azzerare il contametri per visitare il dritto?"_s;
        else if (ctx.stato.LRetro != u"Rovescio" && schermo.lretroVisibile)
            domanda = u"Vuoi azzerare il contametri per visitare il retro?"_s;
        if (!domanda.isEmpty() && Domanda3(domanda, u"SI"_s, u"NO"_s, QString()) == 0)
            ctx.metri.impostaAggiunti(u"0"_s);
    }
    schermo.txtNDif = NullInTesto(col("KQ02_N_DIFETTI"));
    ctx.stato.FrmNascosto = StatoPezza::Riapri;
    ctx.metri.impostaOffset(modo == ModoRiapertura::Scarti ? u"0"_s : ctx.metri.txtmetstd);
    ctx.stato.visita = true;
    for (int i = 1; i <= 10; ++i) {
        const QString colonna = u"KQ02_STF"_s + QString::number(i);
        ctx.campi.imposta(200 + i, CampiTarno::testoDaValore(colonna, valoreRiga(r, colonna)));
    }
    schermo.lbltessi = NullInTesto(col("KQ02_TESSITURA"));
    schermo.lbltela = NullInTesto(col("KQ02_TELAIO"));
    schermo.lblpztessi = NullInTesto(col("KQ02_PZTESSI"));
    // What the reopening filled (the grade in the norm's notation, the skew
    // entries) is the piece as stored, not typed: a crash now leaves a file
    // that "RECU" finds unchanged.
    ctx.campi.segnaPezzaRegistrata();
}

bool trovaPezzaOrigine(ContestoStazione &ctx, const SchermoPezza &schermo)
{
    const Norma *norma = sceltaNorma(ctx);
    const RicercaOrigine r = ricercaOrigine(sceltaDispo(ctx), norma ? norma->PSP : QString(),
                                            schermo.lblBarocchi == u"PL", ctx.stato.qvd(), false,
                                            Database::engine(connectionOrMain(ctx.connection)));
    const QString valore = r.dialogo == DialogoRicerca::frmZTricercaGrande ? frmZTricercaGrande::Apri(r.richiesta)
                                                                           : frmZTricerca::Apri(r.richiesta);
    if (valore.trimmed().isEmpty())
        return false;
    if (r.lista == ListaOrigine::VLK || r.lista == ListaOrigine::OBQ) {
        QString errore;
        if (const std::optional<QString> metri = metriOrigine(r.lista, sceltaDispo(ctx), valore, ctx.connection, &errore))
            ctx.campi.imposta(12, *metri);
        else
            erroreDb(u"Impossibile leggere i metri della pezza di origine."_s, errore);
    }
    // Trimmed, as the station stores the number (see the dialog's search).
    ctx.campi.imposta(24, valore.trimmed());
    return true;
}

void SceltaPezza::ricercaOrigine()
{
    const Norma *norma = sceltaNorma(m_ctx);
    const RicercaOrigine r = tz::ricercaOrigine(sceltaDispo(m_ctx), norma ? norma->PSP : QString(),
                                                m_schermo.lblBarocchi == u"PL", m_ctx.stato.qvd(), true,
                                                Database::engine(connectionOrMain(m_ctx.connection)));
    const QString valore = r.dialogo == DialogoRicerca::frmZTricercaGrande ? frmZTricercaGrande::Apri(r.richiesta)
                                                                           : frmZTricerca::Apri(r.richiesta);
    if (valore.trimmed().isEmpty())
        return;
    const QString v = valore.trimmed();
    if (v.length() > 50) {
        m_dati.campo0 = v.left(50).trimmed();
        QString metri = v.mid(50).trimmed();
        m_dati.campo1 = PuntoInVirgola(metri);
    } else {
        // The number without the blanks around it: an importer's blanks
        // after it, or the 50 of the default listing for an origin piece
        // announced without metres, would go onto the piece with it.
        m_dati.campo0 = v;
    }
    if (r.lista == ListaOrigine::VLK || r.lista == ListaOrigine::OBQ) {
        QString errore;
        const std::optional<QString> metri = metriOrigine(r.lista, sceltaDispo(m_ctx), valore, m_ctx.connection, &errore);
        if (!metri) {
            // The metres typed stay, open to typing: the operator may type
            // the announced ones or choose again.
            erroreDb(u"Impossibile leggere i metri della pezza di origine."_s, errore);
            return;
        }
        m_dati.campo1 = *metri;
        m_dati.campo1Bloccato = true;
        m_dati.metriDellaPezza = valore.trimmed();
    }
}

} // namespace tz
