#include "shipping/packinglist/stampa/dispatcherpl.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/letturainterrotta.h"
#include "reports/packinglist/parametripl.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/packinglist/stampa/presetpl.h"

#include <algorithm>

namespace tz::pl {

using namespace Qt::StringLiterals;
using reports::packinglist::parametriListaPerNumero;
using reports::packinglist::sqlListaPerNumero;

std::unique_ptr<rpt::Report> creaLayoutPL(const QString &classe, const ServiziStampaPL &s)
{
    auto l = s.layout(classe);
    if (!l)
        msgBox(u"Layout %1 non ancora disponibile"_s.arg(classe));
    return l;
}

namespace {

// The layout of a print type by the settings as they read now; nullopt
// when it prints nothing, or when the settings that choose it cannot be
// read, which is said.
std::optional<InstradamentoPL> dispInstrada(int tipo, LatoStampa lato, bool varnelliB = false)
{
    QString errore;
    auto r = instradaTipoStampa(tipo, lato, ContestoLayout::daImpostazioni(varnelliB), &errore);
    if (!r && !errore.isEmpty())
        msgBox(errore, Buttons::Ok, Icon::Warning);
    return r;
}

// One print run and, when asked, one portal run on a fresh instance.
void dispStampa(const Amount &id, const InstradamentoPL &r, bool portale, ControlliPL &c, const ServiziStampaPL &s,
                const std::function<std::optional<InstradamentoPL>()> &rileggi)
{
    auto l = creaLayoutPL(r.layout, s);
    if (!l)
        return;
    ConfiguraReportPL(id, *l, r.modo, {}, c, s);
    l.reset();
    if (!r.copiaPortale || !portale)
        return;
    // Settings that cannot be read now (said) leave the layout the print
    // run just showed: the portal gets the copy of the list as printed.
    const InstradamentoPL r2 = rileggi().value_or(r);
    if (auto l2 = creaLayoutPL(r2.layout, s))
        ConfiguraReportPL(id, *l2, r2.modo, u"pdf"_s, c, s);
}

} // namespace

bool esportaJobPL(const QString &job, const Amount &id, const ControlliPL &c, const ServiziStampaPL &s,
                  const FallitaPL &fallita)
{
    plexport::RichiestaEsportazionePL r = plexport::richiestaDaControlli(c, id, s.connessione);
    bool riuscita = true;
    if (fallita)
        r.fallita = [&riuscita, &fallita](const QString &testo) {
            riuscita = false;
            fallita(testo);
        };
    if (s.esporta)
        s.esporta(job, r);
    else if (!plexport::eseguiEsportazionePL(job, r))
        msgBox(u"Esportazione %1 non ancora disponibile"_s.arg(job));
    return riuscita;
}

namespace {

QString dispMassimo(const QString &colonna, const Amount &id, const QString &conn, bool norma)
{
    // A work order whose customer code is no number names no customer, on
    // either engine: it neither fails the look-up nor passes for the
    // customer its leading digits make; nor does one of customer 0 take the
    // row kept under that code, which is nobody's. A piece is its work order's also
    // where an importer left the one blank after the code in the one only;
    // of a work order kept under both spellings (two work orders) it is its
    // own spelling's, and the other's customer and norm ask for nothing.
    QString sql = u"SELECT MAX(%1) AS Ritorno FROM KQ04_PACKINGLIST "
                  "LEFT JOIN KQ02_Pezze ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                  "LEFT JOIN KQ01_Schede ON %3 AND %4 "
                  "LEFT JOIN KQ12_CliNorm ON KQ12_CodCli_KQ01 = %2 AND KQ12_CodCli_KQ01 > 0 "_s.arg(
                      colonna, testoComeNumero(Database::dialect(conn), u"KQ01_CLIENTE"_s),
                      stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s),
                      soloLaGrafiaPropria(u"KQ01_Schede"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s));
    // The work order's norm also where an importer left the one blank after
    // its code, in the work order or in the norm.
    if (norma)
        sql += u"LEFT JOIN KQ11_NORME ON "_s + inCodiceComeSalvato(u"KQ11_Codice_KQ12"_s, u"KQ01_NORMA"_s) + u' ';
    sql += u"WHERE KQ04_NUM_PACKL_KQ02 = ?"_s;
    // A code that cannot be read is said, and counts as none: passed over,
    // the defect map or the reprint it asks for would be missing unsaid.
    Query q(conn);
    if (!q.exec(sql, {DbValue(id)})) {
        msgBox(u"Lettura del codice profilo %1 del packing list non riuscita: le stampe che chiede non sono state "
               "eseguite. (%2)"_s.arg(colonna, q.lastError()),
               Buttons::Ok, Icon::Warning);
        return {};
    }
    return q.next() ? NullInTesto(q.value(0)).trimmed().toUpper() : QString();
}

// The number and year of the list, read back by its id for an extra of
// the profile code "VDR" (`cosa`: what is then not done, for the message). A
// read that fails is said and gives nullopt: passed over as a list without
// a number, the defect map or the reprint would be missing without a word.
// A list that is gone gives nullopt too, unsaid: there is nothing to print.
std::optional<std::pair<QString, QString>> dispNumeroLista(const Amount &id, const QString &conn, const QString &cosa)
{
    Query q(conn);
    if (!q.exec(u"SELECT KQ04_NUMERO, KQ04_ANNO FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {DbValue(id)})) {
        msgBox(u"Lettura del numero del packing list non riuscita: %1. (%2)"_s.arg(cosa, q.lastError()), Buttons::Ok,
               Icon::Warning);
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return std::pair{NullInTesto(q.value(0)), NullInTesto(q.value(1))};
}

// The extras of the profile code "VDR": the defect map of the list's
// grade-2 pieces for a customer so marked, and one automatic reprint with
// the paged spreadsheet for a norm so marked (once: lblstampato). False
// when that reprint's export failed (told to `fallita` when given).
bool dispExtraVDR(const Amount &id, ControlliPL &c, const ServiziStampaPL &s, bool nuovaLista,
                  const FallitaPL &fallita)
{
    const QString conn = s.conn();
    if (dispMassimo(u"KQ12_PSP2"_s, id, conn, false) == u"VDR") {
        if (const auto lista = dispNumeroLista(id, conn, u"la mappa dei difetti non è stata stampata"_s)) {
            const auto &[numero, anno] = *lista;
            if (!numero.isEmpty()) {
                if (s.mappaDifetti)
                    s.mappaDifetti(numero, anno);
                else if (FormRegistry::instance().hasJob(u"StampaMappaPL"_s))
                    FormRegistry::instance().runJob(u"StampaMappaPL"_s, numero + u'\n' + anno);
            }
        }
    }
    if (dispMassimo(u"KQ11_PSP2"_s, id, conn, true) == u"VDR" && c.testo(u"lblstampato"_s) != u"SI") {
        c.setTesto(u"lblstampato"_s, u"SI"_s);
        if (nuovaLista)
            c.setBox(u"chkXLSimp"_s, 1);
        c.setBox(u"chkxlsIMPb"_s, 1);
        // A provisional list has no number a reprint could find it by: it
        // has just been printed, and a reprint would only say that a list
        // of no number is not there. The reprint is of this list, by its
        // id: looked up again by its number, a list of "12 " would have
        // list "12" printed in its place.
        if (const auto lista = dispNumeroLista(id, conn, u"la ristampa automatica non è stata eseguita"_s);
            lista && !lista->first.trimmed().isEmpty())
            return RistampaPL(id, lista->first, lista->second, c, s, fallita);
    }
    return true;
}

// Presets 2 to 5 of the customer in use (type code above 0), each loaded
// into the options and printed with its letter "B" to "E"; the codes are
// read before the first is loaded.
void dispCopiePreset(const Amount &idLista, ControlliPL &c, const ServiziStampaPL &s)
{
    QString errore;
    const std::optional<QList<Amount>> letti = codiciPresetSuccessivi(c, s.conn(), &errore);
    if (!letti) {
        // The customer's copies would be missing from the portal without a word.
        msgBox(u"Lettura dei preset del cliente %1 non riuscita: le copie dei preset successivi non sono state "
               "stampate. (%2)"_s.arg(c.campo(0).trimmed(), errore),
               Buttons::Ok, Icon::Critical);
        return;
    }
    const QList<Amount> &codici = *letti;
    static const char *const lettere[] = {"B", "C", "D", "E"};
    for (int k = 0; k < 4; ++k) {
        if (codici[k] <= Amount(0))
            continue;
        // A preset that cannot be read would leave the options of the one
        // before: its copy would print and fill its portal slot with them.
        // So would a row another workstation deleted since the codes were
        // read (while a copy before was on screen).
        // The preset is loaded as its row stands now, on a copy of the
        // options: one taken away since the codes were read gives no copy.
        QString erroreCarica;
        Amount codiceOra;
        ControlliPL caricato = c;
        if (!caricaPresetPL(caricato, TabPreset::NuovaLista, k + 1, s.conn(), &erroreCarica, &codiceOra)) {
            if (!erroreCarica.isEmpty())
                msgBox(u"Lettura del preset %1 del cliente %2 non riuscita: la sua copia e quelle dei preset successivi "
                       "non sono state stampate. (%3)"_s.arg(k + 2).arg(c.campo(0).trimmed(), erroreCarica),
                       Buttons::Ok, Icon::Critical);
            else
                msgBox(u"I preset del cliente %1 sono stati eliminati da un'altra postazione: la copia del preset %2 e "
                       "quelle dei preset successivi non sono state stampate."_s.arg(c.campo(0).trimmed()).arg(k + 2),
                       Buttons::Ok, Icon::Warning);
            return;
        }
        if (codiceOra <= Amount(0))
            continue;
        c = caricato;
        c.setTesto(u"pdfalt"_s, QString::fromLatin1(lettere[k]));
        SelezionaStampaPL(idLista, c, s);
    }
}

} // namespace

void SelezionaStampaPL(const Amount &idLista, ControlliPL &c, const ServiziStampaPL &s)
{
    c.setTesto(u"TxtNote"_s, {});
    const int tipo = c.opst();
    const auto r = dispInstrada(tipo, LatoStampa::NuovaLista);
    if (!r)
        return;
    const bool portale = c.spuntato(u"chkDef"_s) && c.spuntato(u"chkPDF"_s);
    dispStampa(idLista, *r, portale, c, s, [tipo] { return dispInstrada(tipo, LatoStampa::NuovaLista); });
}

bool EsportaPL(const Amount &idLista, const ControlliPL &c, const ServiziStampaPL &s, const FallitaPL &fallita)
{
    static const char *const nuovi[] = {"chkXLSimp", "chkXLS", "chkXLSint", "chkxlskelmor", "chkZorvane", "chkXLSyds"};
    static const char *const gemelli[] = {"chkxlsIMPb", "chkxlsb", "chkxlsintb", "chkxlskelmorb", "chkZorvaneb",
                                          "chkxlsydsb"};
    bool qualcuna = false;
    for (int i = 0; i < 6; ++i)
        qualcuna = qualcuna || c.spuntatoLato(QString::fromLatin1(nuovi[i]), QString::fromLatin1(gemelli[i]));
    return !qualcuna || esportaJobPL(u"EsportaPL"_s, idLista, c, s, fallita);
}

bool catenaUscitaPL(const Amount &idLista, ControlliPL &c, const ServiziStampaPL &s)
{
    const QString conn = s.conn();
    c.setTesto(u"pdfalt"_s, {});
    // The list stays stored, and what the export wrote before it failed
    // stays; nothing of the list goes out after a failed export, and the
    // clerk hears of it in the command's words.
    const FallitaPL taci = [](const QString &) {};
    const auto ferma = [] {
        msgBox(erroreInvioStampaPL());
        return false;
    };
    if (!EsportaPL(idLista, c, s, taci))
        return ferma();
    SelezionaStampaPL(idLista, c, s);
    const QString cliente = c.campo(0).trimmed();
    // The customer as every reader of a customer code takes it: the row
    // kept under code 0 is nobody's, and neither is its note.
    if (const int64_t codice = codiceDelCliente(cliente); codice > 0) {
        // A note that cannot be read is said: passed over, it would be a
        // customer without one, and the clerk would ship against it.
        Query q(conn);
        if (!q.exec(u"SELECT KQ12_NOTEOPPL FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                    {DbValue(Amount(static_cast<long long>(codice)))})) {
            msgBox(u"Lettura della nota per i packing list del cliente %1 non riuscita: la nota non è stata mostrata. "
                   "(%2)"_s.arg(cliente, q.lastError()),
                   Buttons::Ok, Icon::Warning);
        } else if (q.next()) {
            const QString nota = NullInTesto(q.value(0));
            if (!nota.trimmed().isEmpty())
                msgBox(nota, Buttons::Ok, Icon::Information, u"Nota"_s);
        }
    }
    dispCopiePreset(idLista, c, s);
    if (!dispExtraVDR(idLista, c, s, true, taci))
        return ferma();
    c.setTab(0);
    c.setTesto(u"lblstampato"_s, u"NO"_s);
    s.imballo(true, idLista, {c.campo(70), c.campo(71), c.campo(73), c.campo(72)});
    return true;
}

bool uscitaListeCreatePL(const QList<Amount> &idListe, ProfiloUscitaPL profilo, ControlliPL &c,
                         const ServiziStampaPL &s)
{
    if (profilo == ProfiloUscitaPL::ListaSingola) {
        for (const Amount &id : idListe)
            if (!catenaUscitaPL(id, c, s))
                return false;
        return true;
    }
    const ParametriPL scelti = c.par;
    for (const Amount &id : idListe) {
        c.par = scelti;
        c.setTesto(u"pdfalt"_s, {});
        EsportaPL(id, c, s);
        SelezionaStampaPL(id, c, s);
        dispCopiePreset(id, c, s);
        // Every list of the run carries the packing data, each asked for
        // packing once it is printed.
        s.imballo(true, id, {c.campo(70), c.campo(71), c.campo(73), c.campo(72)});
    }
    return true;
}

std::optional<Amount> idListaPL(const QString &numero, const QString &anno, const QString &conn, QString *errore)
{
    // The number as typed or as a list may keep it, with a blank after it;
    // the list stored exactly as typed first.
    Query q(conn);
    if (!q.exec(sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02"_s), parametriListaPerNumero(anno, numero))) {
        if (errore)
            *errore = u"Lettura della packing list %1 del %2 non riuscita: %3"_s.arg(numero, anno, q.lastError());
        return std::nullopt;
    }
    return q.next() ? NullInValuta(q.value(0)) : Amount();
}

bool RistampaPL(const QString &numero, const QString &anno, ControlliPL &c, const ServiziStampaPL &s,
                const FallitaPL &fallita)
{
    QString errore;
    const std::optional<Amount> letto = idListaPL(numero.trimmed(), anno, s.conn(), &errore);
    if (!letto) {
        // Not a list that is not there: the reprint did not happen.
        msgBox(errore, Buttons::Ok, Icon::Critical);
        return false;
    }
    return RistampaPL(*letto, numero, anno, c, s, fallita);
}

bool RistampaPL(const Amount &idLista, const QString &numero, const QString &anno, ControlliPL &c,
                const ServiziStampaPL &s, const FallitaPL &fallita)
{
    Amount id = idLista;
    if (!id.isZero()) {
        // Still there: another workstation may have deleted the list since
        // its line was found.
        Query q(s.conn());
        const bool letta =
            q.exec(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {DbValue(id)});
        const bool trovata = letta && q.next();
        if (!trovata && (!letta || letturaInterrotta(q))) {
            // Not a list that is not there: the reprint did not happen.
            msgBox(
                u"Lettura della packing list %1 del %2 non riuscita: %3"_s.arg(numero.trimmed(), anno, q.lastError()),
                Buttons::Ok, Icon::Critical);
            return false;
        }
        if (!trovata)
            id = Amount();
    }
    if (id.isZero()) {
        // An id of 0 would print the pieces that belong to no list.
        msgBox(u"Packing list %1 del %2 non trovata"_s.arg(numero.trimmed(), anno), Buttons::Ok, Icon::Warning);
        return true;
    }
    // A reprint is the list's main copy: the letter that the last new list's
    // preset copies left would file it in the slot of a customer's further
    // preset, over that copy.
    c.setTesto(u"pdfalt"_s, {});
    // A failed spreadsheet export ends the reprint: nothing is printed.
    // Told in the export's words, unless the caller tells it.
    const FallitaPL avvisa = fallita ? fallita : FallitaPL([](const QString &testo) {
        msgBox(testo, Buttons::Ok, Icon::Critical);
    });
    if (!EsportaPL(id, c, s, avvisa))
        return false;
    if (c.spuntato(u"chkdat"_s))
        esportaJobPL(u"EsportaSVN"_s, id, c, s);
    const int tipo = c.opstb();
    const bool varnelli = c.spuntato(u"chkVarnelliB"_s);
    if (const auto r = dispInstrada(tipo, LatoStampa::Ristampa, varnelli)) {
        if (tipo == 32) {
            // A cancelled question (-1) keeps the logo as it was.
            const int16_t scelta = Domanda3(u"Quale logo si intende usare?"_s, u"WJ"_s, u"Pendraso"_s, u"Tesmira"_s);
            if (scelta >= 0)
                c.setTesto(u"lstf"_s, QString::number(scelta));
        }
        dispStampa(id, *r, c.spuntato(u"chkPDF2"_s), c, s,
                   [tipo, varnelli] { return dispInstrada(tipo, LatoStampa::Ristampa, varnelli); });
    }
    return dispExtraVDR(id, c, s, false, fallita);
}

RicercaRistampaPL ricercaRistampaPL(const ControlliPL &c, const Dialect &dialetto)
{
    RicercaRistampaPL r;
    QStringList cond{u"KQ04_NUMERO NOT LIKE 'RNL%'"_s, u"KQ04_NUMERO > '0'"_s};
    auto riempito = [&](int n) { return !c.campo(n).trimmed().isEmpty(); };
    auto aggiungi = [&](const QString &condizione, const DbValue &v) {
        cond << condizione;
        r.parametri << v;
        r.vuota = false;
    };
    // A code or text kept with blanks after it (an importer joining the
    // fields of a customer's record leaves them) is the one typed: compared
    // without them, and in either case as the columns compare.
    auto uguale = [&](const char *colonna, int n) {
        aggiungi(u"UPPER(RTRIM(%1)) = UPPER(?)"_s.arg(QLatin1StringView(colonna)), c.campo(n).trimmed());
    };
    if (riempito(3)) {
        // A customer number names its customer however the list keeps the
        // code (" 12", "012", "12 "), as the customer look-up and the
        // presets read the field.
        if (codiceDelCliente(c.campo(3)) > 0) {
            const CondizioneClienteDispo cc = condizioneClienteDispo(dialetto, c.campo(3), u"KQ04_DESTINATAR"_s);
            aggiungi(cc.sql, cc.valore);
        } else {
            uguale("KQ04_DESTINATAR", 3);
        }
    }
    if (riempito(5)) {
        // The work order as typed, or as a piece an importer stored with
        // the one blank after it: two values of the column, which its index
        // finds at every keystroke.
        const Params dispo = codiceComeSalvato(c.campo(5));
        aggiungi(u"KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s, dispo[0]);
        r.parametri << dispo[1];
    }
    if (riempito(6))
        uguale("KQ02_NUMPEZCLI", 6);
    if (riempito(7)) {
        // The number the text begins with, decimals included ("12AB" is 12,
        // "AB" is 0, "12.5" no piece); one too large for a piece number
        // matches none, never piece 0.
        if (const auto n = Amount::fromDouble(regional::leadingNumber(c.campo(7))))
            aggiungi(u"KQ02_NUM_PEZZA = ?"_s, DbValue(*n));
        else
            aggiungi(u"KQ02_NUM_PEZZA = ? AND 1 = 0"_s, DbValue(Amount()));
    }
    if (riempito(10))
        uguale("KQ01_ARTICOLO", 10);
    if (riempito(11))
        uguale("KQ01_DISEGNO", 11);
    if (riempito(12))
        uguale("KQ01_COLORE", 12);
    if (riempito(13))
        aggiungi(u"KQ02_COMMENTO LIKE ? ESCAPE '\\'"_s, Dialect::likePattern(c.campo(13).trimmed(), LikeMode::Contains));
    // A piece is its work order's also where an importer left the one blank
    // after the code in the one only: the work order's filters find it. Of
    // a work order kept under both spellings (two work orders) it is its
    // own spelling's: the other's article finds none of its lists.
    r.sql = u"SELECT DISTINCT KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO FROM KQ02_Pezze "
            "LEFT JOIN KQ01_Schede ON "_s +
            stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s +
            soloLaGrafiaPropria(u"KQ01_Schede"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) +
            u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s +
            cond.join(u" AND "_s) + u" ORDER BY KQ04_NUM_PACKL_KQ02 DESC"_s;
    return r;
}

QString rigaListPL(const QString &numero, const QString &anno) { return numero.leftJustified(12, u' ') + anno; }

std::pair<QString, QString> leggiRigaListPL(const QString &riga)
{
    // The year is the last four characters; the number is everything before
    // them. A number that fills its column runs straight into the year, and
    // cutting it to a width would name another list.
    return {riga.chopped(std::min<qsizetype>(4, riga.size())).trimmed(), riga.right(4)};
}

std::optional<QList<ListaTrovataPL>> cercaListeTrovatePL(const ControlliPL &c, const QString &connessione)
{
    const QString conn = connessione.isEmpty() ? mainConnection() : connessione;
    const RicercaRistampaPL r = ricercaRistampaPL(c, Database::dialect(conn));
    QList<ListaTrovataPL> out;
    if (r.vuota)
        return out;
    Query q(conn);
    if (!q.exec(r.sql, r.parametri))
        return std::nullopt;
    while (q.next())
        out.append({rigaListPL(NullInTesto(q.value(1)), NullInTesto(q.value(2))), NullInValuta(q.value(0))});
    return out;
}

std::optional<QStringList> cercaListePL(const ControlliPL &c, const QString &connessione)
{
    const auto trovate = cercaListeTrovatePL(c, connessione);
    if (!trovate)
        return std::nullopt;
    QStringList out;
    for (const ListaTrovataPL &l : *trovate)
        out << l.riga;
    return out;
}

namespace {

// A reprint without a print type runs the exports the tab asks for and
// prints nothing: the clerk is told where to choose one.
void avvisaSenzaTipo(const ControlliPL &c, const QString &pulsante)
{
    if (c.opstb() >= 0)
        return;
    msgBox(u"Nessuna stampa: scegliere il tipo di stampa nel riquadro \"Tipo stampa\" della ristampa, poi premere "
           "di nuovo \"%1\"."_s.arg(pulsante),
           Buttons::Ok, Icon::Information);
}

} // namespace

void stampaSelezionatePL(const QList<ListaTrovataPL> &righeSelezionate, ControlliPL &c, const ServiziStampaPL &s)
{
    for (const ListaTrovataPL &riga : righeSelezionate) {
        // By the list the line was found as: looked up again by the number
        // it shows, a line of "12 " would reprint list "12".
        const auto [numero, anno] = leggiRigaListPL(riga.riga);
        RistampaPL(riga.id, numero, anno, c, s);
        // Each list may have its own second pass.
        c.setTesto(u"lblstampato"_s, u"NO"_s);
    }
    if (!righeSelezionate.isEmpty())
        avvisaSenzaTipo(c, u"Stampa sel."_s);
    c.setTesto(u"lblstampato"_s, u"NO"_s);
}

void stampaNumeroPL(ControlliPL &c, const ServiziStampaPL &s)
{
    if (!c.campo(4).trimmed().isEmpty()) {
        RistampaPL(c.campo(4), c.campo(8), c, s);
        avvisaSenzaTipo(c, u"Stampa PL"_s);
    }
    c.setTesto(u"lblstampato"_s, u"NO"_s);
}

} // namespace tz::pl
