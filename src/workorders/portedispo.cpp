// The commands of the work-order form that lead to the forms of other
// areas: each hands its form what it needs by name (core/argomentiform.h)
// and, where the form gives a value back, takes it.
#include "gesttarno.h"
#include "gesttarnocomune.h"
#include "scatoladispo.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QSqlError>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QString pdTesto(const QString &t)
{
    return trimBlanks(t);
}

} // namespace

QString GestTarno::formDellaPorta(Porta p)
{
    switch (p) {
    case Porta::TrovaPezza: return u"frmGestTarnoTrovaPezza"_s;
    case Porta::Scatola: return u"frmGestScatole"_s;
    case Porta::Pezze: return u"FrmStampaCart"_s;
    case Porta::Velka: return u"FrmGestPzOri"_s;
    case Porta::EsitoProve: return u"frmEProve"_s;
    case Porta::Ravy: return u"FrmStampeDispo"_s;
    case Porta::CostiLab: return u"frmLavoQ"_s;
    case Porta::CostiLav: return u"frmLavo"_s;
    case Porta::Resi: return u"frmResi"_s;
    case Porta::StampeDispo: return u"FrmStampeDispo"_s;
    case Porta::ModiPezze: return u"FrmModiPezze"_s;
    case Porta::ManPezze: return u"frmManutenzionePezze"_s;
    case Porta::DatiAggiuntivi: return u"frmGestTarnoAGG"_s;
    case Porta::SchedaArticolo: return u"FrmArt"_s;
    }
    return {};
}

bool GestTarno::costiInLaboratorio()
{
    return modoLaboratorio();
}

bool GestTarno::costiInLaboratorio(const ProfileFile::Parsed &zerirad)
{
    // The workplace's laboratory mode, the one rule every opener follows.
    return modoLaboratorio(zerirad);
}

QString GestTarno::profiloNorma(bool *letto) const
{
    if (letto)
        *letto = true;
    // The norm as the field holds it: of a norm kept under both spellings
    // (two norms), the code with the importer's blank names that one.
    if (pdTesto(m_campi[47]).isEmpty())
        return {};
    return archivio().profiloNorma(m_campi[47], letto);
}

std::optional<QString> GestTarno::profiloNormaPerPorta() const
{
    bool letto = true;
    const QString profilo = profiloNorma(&letto);
    if (!letto) {
        msgBox(u"Impossibile leggere la norma %1: il comando non è stato eseguito."_s.arg(pdTesto(m_campi[47])),
               Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    return profilo;
}

void GestTarno::apriDatiAggiuntivi(const QString &numero)
{
    // The save's certification step is no button that could stay disabled:
    // while the form is not in this build the user is told, not left waiting.
    if (!FormRegistry::instance().hasForm(formDellaPorta(Porta::DatiAggiuntivi))) {
        msgBox(u"Dati AGGIUNTIVI della Disposizione: "_s + QString::fromUtf16(NonDisponibile), Buttons::Ok,
               Icon::Information);
        return;
    }
    if (apriForm)
        apriForm(formDellaPorta(Porta::DatiAggiuntivi), numero);
}

void GestTarno::cmdArt()
{
    // The sheet form writes the code of a sheet the user saved there into
    // the article field; closed without a save, the field stays as it was.
    if (chiediForm) {
        const QString salvato = chiediForm(formDellaPorta(Porta::SchedaArticolo),
                                           componiArgomenti({{u"cliente"_s, m_campi[1]},
                                                             {u"articolo"_s, m_campi[5]},
                                                             {u"lblProv"_s, u"DISPO"_s}}));
        if (!salvato.isEmpty())
            setCampo(5, salvato);
    }
    if (pdTesto(m_campi[5]).isEmpty())
        return;
    copiaArticolo(profili::cmdArt, m_campi[5]);
}

void GestTarno::CmdTrovaPezza()
{
    if (!chiediForm)
        return;
    const QString chiave = chiediForm(formDellaPorta(Porta::TrovaPezza), {});
    const QString numero = pdTesto(chiave);
    // Nothing chosen: the order shown (or the one being typed) stays as it is.
    if (numero.isEmpty())
        return;
    m_operazione = gesttarno::kModifica;
    m_campi[0] = numero;
    apriChiave(chiave); // the piece's order as the piece stores it, not its twin
    cercaCodice();
}

void GestTarno::aggiornaCampioneEScatola()
{
    if (m_imp.campioni)
        cmdCamp(0);
    if (m_imp.scatole)
        aggiornaScatola();
}

void GestTarno::aggiornaScatola()
{
    QString scatola, errore;
    const bool letta = leggiScatola(conn(), {m_campi[1], m_campi[5], m_campi[6], m_campi[7]}, &scatola, &errore);
    m_scatola = scatola;
    m_erroreScatola = letta ? QString() : (errore.isEmpty() ? u"KQ35_SCATOLE"_s : errore);
}

void GestTarno::cmdScatola()
{
    if (!chiediForm)
        return;
    if (!scatolaLetta())
        aggiornaScatola();
    if (!scatolaLetta()) {
        msgBox(u"Lettura della scatola non riuscita. ("_s + m_erroreScatola + u")"_s, Buttons::Ok, Icon::Warning);
        return;
    }
    const QString argomento = componiArgomenti({{u"cliente"_s, m_campi[1]},
                                                {u"articolo"_s, m_campi[5]},
                                                {u"disegno"_s, m_campi[6]},
                                                {u"colore"_s, m_campi[7]},
                                                {u"scatola"_s, m_scatola}});
    chiediForm(formDellaPorta(Porta::Scatola), argomento);
    // What the box form stored, read back rather than trusted.
    aggiornaScatola();
}

void GestTarno::cmdPezze()
{
    // The module edits and relabels the pieces stored under the number, with
    // the buttons of the loaded order's norm: under a number the form did
    // not load, or that a new order's save did not store, they are another
    // order's.
    if (!apriForm || rifiutaNonRegistrata(m_campi[0], u"nessuna pezza mostrata."_s))
        return;
    // Unread is not "no profile": the Kalvio buttons would be missing.
    const std::optional<QString> profilo = profiloNormaPerPorta();
    if (!profilo)
        return;
    // By its key as stored: of an order kept under both spellings, this one.
    apriForm(formDellaPorta(Porta::Pezze), componiArgomenti({{u"dispo"_s, chiaveDi(m_campi[0])},
                                                             {u"kalvio"_s, *profilo == u"K&V" ? u"1"_s : QString()},
                                                             {u"stato"_s, u"AnaDispo"_s}}));
}

void GestTarno::aggiornaVelka()
{
    m_velka = profiloNorma() == u"VLK";
}

void GestTarno::cmdVelka()
{
    // The pieces typed there take this number, by its key as stored (of an
    // order kept under both spellings, this one's), and the shown customer.
    if (!apriForm || rifiutaNonRegistrata(m_campi[0], u"nessuna pezza di origine."_s))
        return;
    apriForm(formDellaPorta(Porta::Velka),
             componiArgomenti({{u"dispo"_s, chiaveDi(m_campi[0])}, {u"cliente"_s, pdTesto(m_campi[1])}}));
}

void GestTarno::CmdCompilaScheda()
{
    // A number the form did not load is refused by the save, with its
    // message: the results would take the shown customer's article sheet.
    if (registra() == EsitoSalvataggio::Errore && numeroNonCaricato(m_campi[0]))
        return;
    // A new order its save did not store has no results yet: the number
    // may already be another workstation's order.
    if (inCreazione())
        return;
    // The sheet of the order shown, by its key as stored: of one kept under
    // both spellings, the one with the blank has a sheet of its own.
    const QString numero = chiaveDi(m_campi[0]);
    if (numero.isEmpty() || !apriForm)
        return;
    // The colour card of the customer's sheet of this article; the test form
    // writes it back on that sheet when the user confirms there. The sheet
    // is found by its description, which several of the customer's articles
    // may share: the first by article code is the one, on every engine, and
    // it is handed over by its code so that no other sheet takes the card.
    // A field that names no customer has no sheet: those kept under code 0
    // are nobody's. The description as typed, or with the one blank an
    // importer leaves after it; of a customer keeping sheets under both
    // spellings ("ART2" and "ART2 "), the one the order's article names as
    // its row stores it, the other only while its own has none.
    const int64_t cliente = gesttarno::codiceCliente(m_campi[1]);
    const QString descrizione = pdTesto(m_campi[5]);
    const QString propria = chiaveCaricata(m_campi[5], m_campiCaricati[5]);
    Query q(conn());
    QString ccolore;
    QString codiceArticolo;
    bool scheda = false;
    if (cliente > 0) {
        const bool letto =
            q.exec(u"SELECT KQ13_CODART, KQ13_CCOLORE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? "
                   "AND KQ13_DESCRIZIONE IN (?, ?) AND "_s
                       + soloLaGrafiaPropria(u"KQ13_ARTICOLI"_s, u"KQ13_DESCRIZIONE"_s, u"?"_s, u"KQ13_CODCLI"_s)
                       + u" ORDER BY KQ13_CODART NULLS LAST"_s,
                   {Amount(static_cast<long long>(cliente)), descrizione, descrizione + u' ', propria, propria});
        scheda = letto && q.next();
        // Unread is not "no sheet": the results would open without the
        // colour card the sheet holds.
        const QSqlError e = q.raw().lastError();
        if (!letto || (!scheda && e.type() != QSqlError::NoError)) {
            erroreDb(u"Errore nella lettura della scheda articolo."_s, letto ? e.text() : q.lastError());
            return;
        }
    }
    if (scheda) {
        const DbValue codice = q.value(0);
        codiceArticolo = codice.isText() ? codice.text() : NullInTesto(codice);
        ccolore = NullInTesto(q.value(1)).remove(u' ');
    }
    apriForm(formDellaPorta(Porta::EsitoProve), componiArgomenti({{u"dispo"_s, numero},
                                                                   {u"ccolore"_s, ccolore},
                                                                   {u"cliente"_s, scheda ? pdTesto(m_campi[1]) : QString()},
                                                                   {u"articolo"_s, codiceArticolo}}));
}

void GestTarno::cmdRavy()
{
    if (!apriForm)
        return;
    // The order by its key as its row stores it, as the sheet print hands it.
    apriForm(formDellaPorta(Porta::Ravy), componiArgomenti({{u"dispo"_s, chiaveDi(m_campi[0])},
                                                            {u"stato"_s, u"0"_s},
                                                            {u"stampa"_s, u"SCRAV - Scheda Dispo. Ravelton Report"_s},
                                                            {u"esegui"_s, u"SI"_s}}));
}

void GestTarno::cmdCostoProve()
{
    registra();
    // Not stored by that save, the new order has no processings: the
    // number may already be another workstation's order.
    if (!apriForm || inCreazione())
        return;
    // Which of the two keeps the costs: a file that stands but cannot be
    // read does not say, and the other form would take them.
    ProfileFile::Parsed zerirad;
    if (!zeriradLeggibile(u"Costi Lavorazioni"_s, &zerirad))
        return;
    const bool laboratorio = costiInLaboratorio(zerirad);
    // The laboratory form is handed the inspection order it is to find
    // (its KQ33_DISPOVISITA), not its own laboratory number. Either form
    // gets the order shown by its key as stored: of one kept under both
    // spellings, its twin's processings and laboratory orders are not its.
    apriForm(formDellaPorta(laboratorio ? Porta::CostiLab : Porta::CostiLav),
             componiArgomenti({{laboratorio ? u"dispovisita"_s : u"dispo"_s, chiaveDi(m_campi[0])}}));
}

void GestTarno::cmdDEL8000()
{
    if (!apriForm)
        return;
    // The grid deletes the returns stored under the number: a new order its
    // save did not store has none, and the number may be another
    // workstation's order by now.
    if (inCreazione()) {
        msgBox(u"La disposizione %1 non è ancora stata registrata: non ha resi."_s.arg(trimBlanks(m_campi[0])),
               Buttons::Ok, Icon::Warning);
        return;
    }
    apriForm(formDellaPorta(Porta::Resi),
             componiArgomenti({{u"titolo"_s, u"Gestione resi non lavorati"_s}, {u"dispo"_s, chiaveDi(m_campi[0])}}));
    // A return deleted there changes the balance.
    calcolaRiepilogo();
}

void GestTarno::stampe(int indice)
{
    if (!apriForm || (indice != 0 && indice != 8))
        return;
    // The order loaded by its key as its row stores it: of a number kept
    // under both spellings, the twin's rows are another order's. A number
    // only typed goes as a range, as the user would type it there.
    const bool caricata = !m_chiaveCaricata.isEmpty() && trimBlanks(m_chiaveCaricata) == trimBlanks(m_campi[0]);
    if (indice == 0 && caricata)
        apriForm(formDellaPorta(Porta::StampeDispo),
                 componiArgomenti({{u"dispo"_s, m_chiaveCaricata}, {u"stato"_s, u"0"_s}}));
    else if (indice == 0)
        apriForm(formDellaPorta(Porta::StampeDispo),
                 componiArgomenti({{u"daDispo"_s, m_campi[0]}, {u"aDispo"_s, m_campi[0]}, {u"stato"_s, u"0"_s}}));
    else
        apriForm(formDellaPorta(Porta::StampeDispo),
                 componiArgomenti({{u"daCliente"_s, m_campi[1]}, {u"aCliente"_s, m_campi[1]}}));
}

void GestTarno::cmdModiPezze()
{
    if (apriForm)
        apriForm(formDellaPorta(Porta::ModiPezze), {});
}

void GestTarno::mnManPezze()
{
    const QString numero = pdTesto(m_campi[0]);
    if (numero.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (apriForm)
        // The order shown by its key as stored: of one kept under both
        // spellings, its own pieces are the ones maintained.
        apriForm(formDellaPorta(Porta::ManPezze), componiArgomenti({{u"dispo"_s, chiaveDi(numero)},
                                                                    {u"daPezza"_s, u"1"_s},
                                                                    {u"aPezza"_s, u"9999"_s},
                                                                    {u"elenca"_s, u"1"_s}}));
}

} // namespace tz
