/*
 * Turns a print code into a finished print. esecutoreDi normalises the code and consults the table
 * of the full or the reduced form, which answers with an Esecutore: a description of the layout,
 * query job or card run to use, with the property settings to apply. eseguiStampa acts on that
 * description. For a layout it calls preparaLayout, which creates the report, binds the query,
 * applies the settings in list order and hands over the selection according to the layout's type;
 * only then is a copy written or the preview opened. Failures travel back in EsitoStampa.
 */
#include "dispatch.h"
#include "dispatch_aiuti.h"

#include "esportazioni.h"
#include "ingressi.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"
#include "reports/packinglist/slippl.h"
#include "reports/defects/riep1_difetti.h"
#include "reports/defects/riep2dife5.h"
#include "reports/defects/riep3dife4.h"
#include "reports/defects/riepbagni.h"
#include "reports/defects/riepilogo_cornice.h"
#include "reports/defects/scheda.h"
#include "reports/lists/elenchidispo.h"
#include "reports/lists/liste1consegne.h"
#include "reports/lists/liste1elenco.h"
#include "reports/lists/liste1fornitori.h"
#include "reports/lists/liste1produzione.h"
#include "reports/lists/liste2schede.h"
#include "reports/lists/liste2seriali.h"
#include "reports/lists/liste3pezze.h"
#include "reports/lists/registrazione.h"

#include <QDate>

#include <cmath>
#include <optional>

namespace tz::stampe {

using namespace Qt::StringLiterals;
using Tipo = Esecutore::Tipo;

// Gives the log text of one setting, such as KQ02_SCELTA.Visible=False. preparaLayout calls it on
// a copy that already holds the value it read, so the log of a print shows values where an unread
// setting would show its SQL.
QString Impostazione::descrizione() const
{
    QString v;
    // Tested before the value's type, because a setting still to be read carries its query in
    // scalare and nothing useful in valore.
    if (lettura != Lettura::Nessuna)
        v = u"<"_s + scalare.sql.simplified() + u'>';
    else if (valore.typeId() == QMetaType::Bool)
        v = valore.toBool() ? u"True"_s : u"False"_s;
    else
        v = valore.toString();
    return nome + u'.' + proprieta + u'=' + v;
}

namespace aiuti {

// Fills in the type, class and routine only. Callers append settings afterwards, and the order in
// which they append is the order in which preparaLayout applies them.
Esecutore layout(const QString &classe, const QString &routine)
{
    Esecutore e;
    e.tipo = Tipo::Layout;
    e.classe = classe;
    e.routine = routine;
    return e;
}

// Clears the flag and passes the message on in one step, so a caller can return straight after it
// with the outcome complete.
void fallito(EsitoStampa &esito, const QString &messaggio, Icon icona)
{
    esito.ok = false;
    avvisa(esito, messaggio, icona);
}

} // namespace aiuti

using namespace aiuti;

namespace {

// ---- the pieces the table is written with -----------------------------------------

Esecutore nulla(const QString &routine = {})
{
    // Sets no class and no settings: the routine name, which may be empty, is all that is left to
    // report for a code that prints nothing here.
    Esecutore e;
    e.routine = routine;
    return e;
}

Esecutore queryJob(const QString &nome, const QString &routine, QStringList argomenti = {})
{
    // For a query job, classe holds the name the job is registered under, not a layout class. The
    // arguments are positional, so the job and its launcher must agree on their order.
    Esecutore e;
    e.tipo = Tipo::QueryJob;
    e.classe = nome;
    e.routine = routine;
    e.argomenti = std::move(argomenti);
    return e;
}

void imposta(Esecutore &e, const QString &nome, const QString &proprieta, const QVariant &valore)
{
    // Appends without looking for an earlier setting of the same member: two settings of one
    // property both reach the layout, one after the other.
    Impostazione i;
    i.nome = nome;
    i.proprieta = proprieta;
    i.valore = valore;
    e.impostazioni.append(i);
}

void visibili(Esecutore &e, const QStringList &nomi, bool visibile)
{
    // Writes True as well as False, so the outcome follows the box and not the visibility the
    // layout was designed with.
    for (const QString &n : nomi)
        imposta(e, n, u"Visible"_s, visibile);
}

void letto(Esecutore &e, const QString &nome, const QString &proprieta, Impostazione::Lettura l, const Frammento &q)
{
    // Only stores the query; preparaLayout runs it when the layout is prepared. Until then valore
    // is empty, and describing the Esecutore costs no database access here.
    Impostazione i{nome, proprieta, {}, l, q};
    e.impostazioni.append(i);
}

QString oggi()
{
    // A fixed pattern with padded day and month, so the fifth of March begins 05/03 whatever the
    // regional settings are.
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

bool generale(const ImpostazioniStampe &imp)
{
    // An exact, case-sensitive comparison. In the full table it chooses the layout of DIFE1, DIFE2
    // and DDTEL; the reduced table names its own layouts for those three and does not ask.
    return imp.zerirad(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
}

// A "Stampa:" box shows its members only when ticked; "Nascondi cliente"
// shows the customer only when clear (greyed hides it).
bool stampa(const SelezioneStampa &sel, const char *box)
{
    return sel.casella(QString::fromLatin1(box)) == 1;
}
bool clienteVisibile(const SelezioneStampa &sel)
{
    return sel.casella(u"chkNoCli"_s) == 0;
}
// "Nascondi anomalie scelta" likewise: a grade is marked only while the box
// is clear, so a greyed box hides the marks as a ticked one does.
bool nascondiAnomalie(const SelezioneStampa &sel)
{
    return sel.casella(u"chkAstScelta"_s) != 0;
}

// These two names address the data control's property as if it were any other member, so the
// timeout travels as an ordinary setting and is logged with the rest.
const QString kTimeout = u"CommandTimeout"_s;
const QString kDati = u"DataControl1"_s;

// ---- defect maps: StampaDifeM, StampaDifMC, StampaDifeMP, StampaDifMR ----------------

void switchMappa(Esecutore &e, const SelezioneStampa &sel, bool wj)
{
    // Shared by the map layouts. Apart from the language caption, each call ties a group of
    // members to one box: a label and its value are switched together, so no caption is left
    // standing beside a hidden field.
    imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
    visibili(e, {u"Label2"_s, u"KQ02_SCELTA"_s}, stampa(sel, "chkStScelta"));
    visibili(e,
             {u"Field81"_s, u"TotaleBonificoPezza"_s, u"Field91"_s, u"MetriNetti"_s, u"Field107"_s, u"Field92"_s,
              u"TotaleBonificoDispo"_s},
             stampa(sel, "chkStDifBon"));
    // The WJ maps get no setting for KQ02_BAGNO: there the box governs Field90 alone, and the
    // other member keeps the visibility its layout gives it.
    visibili(e, wj ? QStringList{u"Field90"_s} : QStringList{u"Field90"_s, u"KQ02_BAGNO"_s}, stampa(sel, "chkStBagno"));
    visibili(e, {u"Field86"_s, u"lblCodDescr"_s}, stampa(sel, "chkStNote"));
    visibili(e, {u"Field101"_s, u"KQ01_NOTE"_s}, stampa(sel, "chkStNoteDispo"));
    visibili(e, {u"KQ02_PERCBON"_s, u"Field83"_s}, stampa(sel, "chkDifett"));
    // This box works the other way round from those above: ticking it hides.
    visibili(e, {u"KQ01_coddes"_s, u"Field58"_s}, clienteVisibile(sel));
}

Esecutore mappa(const QString &classe, const QString &routine, const SelezioneStampa &sel, bool timeout)
{
    // The class name itself decides the WJ treatment. ActDifeMAPWJ, ActDifeMAPWJc and
    // ActDifeMAPWJr share the prefix, while ActDifeMAPjy and ActDifeMAPjyK do not. A new map class
    // therefore gets its bath switch from the way it is named.
    const bool wj = classe.startsWith(u"ActDifeMAPWJ"_s);
    Esecutore e = layout(classe, routine);
    if (timeout)
        imposta(e, kDati, kTimeout, 60000);
    switchMappa(e, sel, wj);
    return e;
}

Esecutore StampaDifeM(const SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    // WJ is tested before JY, so with both keys set the WJ map is printed. Each key must hold its
    // own name as its value; with neither, the general map is used. Only the WJ map is given the
    // longer list of settings that includes the timeout.
    if (imp.zerirad(u"Varie"_s, u"WJ"_s) == u"WJ"_s)
        return mappa(u"ActDifeMAPWJ"_s, u"StampaDifeM"_s, sel, true);
    if (imp.zerirad(u"Varie"_s, u"JY"_s) == u"JY"_s)
        return mappa(u"ActDifeMAPjy"_s, u"StampaDifeM"_s, sel, false);
    return mappa(u"ActDifeMAP"_s, u"StampaDifeM"_s, sel, false);
}

Esecutore StampaDifMC(const SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    // Only the WJ installation has a commercial map.
    if (imp.zerirad(u"Varie"_s, u"WJ"_s) != u"WJ"_s)
        return nulla(u"StampaDifMC"_s);
    // Takes the same switches as the WJ map of StampaDifeM, timeout included, since the class name
    // carries the same prefix.
    return mappa(u"ActDifeMAPWJc"_s, u"StampaDifMC"_s, sel, true);
}

Esecutore StampaDifMR(const SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    Esecutore e = mappa(u"ActDifeMAPWJr"_s, u"StampaDifMR"_s, sel, false);
    // Both captions are rewritten together so that the two sides stay opposite. With any other
    // value of the key no setting is sent, and the layout's own captions stand.
    if (imp.zerirad(u"Varie"_s, u"Retro"_s) == u"Rovescio"_s) {
        imposta(e, u"lverso1"_s, u"Caption"_s, u"Rovescio:"_s);
        imposta(e, u"lverso2"_s, u"Caption"_s, u"Dritto:"_s);
    }
    return e;
}

// ---- defect sheets: StampaDife1, StampaDifeR, StampaDifT1, stampadife2 --------------

Esecutore foglioDifetti(const QString &classe, const QString &routine, const SelezioneStampa &sel, bool timeout)
{
    // Serves several sheet classes with one list of members. A name that a given layout lacks does
    // not stop the print: preparaLayout skips it and marks it as absent in the log. The class and
    // the timeout are the caller's choice, and the switches are the same for each.
    Esecutore e = layout(classe, routine);
    if (timeout)
        imposta(e, kDati, kTimeout, 60000);
    imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
    // Trimmed, so a field holding only blanks gives an empty caption.
    imposta(e, u"lblFileName"_s, u"Caption"_s, sel.campo(27).trimmed());
    visibili(e, {u"Label1"_s, u"KQ02_SCELTA"_s}, stampa(sel, "chkStScelta"));
    visibili(e,
             {u"Field81"_s, u"TotaleBonificoPezza"_s, u"Field91"_s, u"MetriNetti"_s, u"Field106"_s, u"Field107"_s,
              u"Field92"_s, u"TotaleBonificoDispo"_s, u"Field108"_s, u"MTCOMM"_s, u"Field56"_s, u"Field55"_s},
             stampa(sel, "chkStDifBon"));
    visibili(e, {u"Field90"_s, u"KQ02_BAGNO"_s}, stampa(sel, "chkStBagno"));
    visibili(e, {u"Field86"_s, u"lblCodDescr"_s}, stampa(sel, "chkStNote"));
    visibili(e, {u"Field101"_s, u"KQ01_NOTE"_s}, stampa(sel, "chkStNoteDispo"));
    visibili(e, {u"KQ02_PERCBON"_s, u"Field83"_s}, stampa(sel, "chkDifett"));
    visibili(e, {u"KQ01_coddes"_s, u"Field58"_s}, clienteVisibile(sel));
    return e;
}

Esecutore StampaDife1(const SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    // Qvd is asked first and wins over IdPezza: with Qvd at "O" and IdPezza at "generale" the
    // class is ActDIFE1qvd. With Qvd at another value, "generale" keeps ActDIFE1 and anything
    // else, a missing key included, gives ActDIFE1p.
    QString classe = u"ActDIFE1"_s;
    if (imp.zerirad(u"Zerirad"_s, u"Qvd"_s) == u"O"_s)
        classe = u"ActDIFE1qvd"_s;
    else if (!generale(imp))
        classe = u"ActDIFE1p"_s;
    // The timeout and the switch below belong to the full form: the reduced one calls
    // foglioDifetti directly. A clear box sends no setting for the two fields, which then keep the
    // layout's own visibility.
    Esecutore e = foglioDifetti(classe, u"StampaDife1"_s, sel, true);
    // Any value but clear hides the defects per 100 metres (greyed too).
    if (sel.casella(u"chkd100"_s) != 0)
        visibili(e, {u"TotDif100"_s, u"Field94"_s}, false);
    return e;
}

Esecutore stampadife2(const SelezioneStampa &sel, const QString &classe, bool timeout)
{
    // The caller picks the class: the full table chooses between ActDife2 and ActDife2p, the
    // reduced one always passes ActDife2 and no timeout.
    Esecutore e = layout(classe, u"stampadife2"_s);
    if (timeout)
        imposta(e, kDati, kTimeout, 60000);
    imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
    visibili(e, {u"Field102"_s, u"KQ02_SCELTA"_s}, stampa(sel, "chkStScelta"));
    visibili(e, {u"lblCodDescr"_s}, stampa(sel, "chkStNote"));
    visibili(e, {u"Field101"_s, u"KQ01_NOTE"_s}, stampa(sel, "chkStNoteDispo"));
    visibili(e, {u"KQ01_coddes"_s, u"Field58"_s}, clienteVisibile(sel));
    // Applies to ActDife2p alone, and only to a box that is exactly ticked. In every other case no
    // setting is sent for the commercial metres, so the layout decides.
    if (classe == u"ActDife2p"_s && sel.casella(u"chkNoComme"_s) == 1)
        visibili(e, {u"Field108"_s, u"MTCOMM"_s}, false);
    return e;
}

// "DIFEC": the sheet with commercial metres, run inline.
Esecutore foglioCommerciale(const SelezioneStampa &sel)
{
    // Runs parallel to foglioDifetti but with member names of its own, MetriComm and txtBOn among
    // them, and with neither routine name nor timeout. A switch added to one of the two functions
    // does not reach the other.
    Esecutore e = layout(u"ActDife1Comm"_s);
    imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
    imposta(e, u"lblFileName"_s, u"Caption"_s, sel.campo(27).trimmed());
    visibili(e, {u"Label1"_s, u"KQ02_SCELTA"_s}, stampa(sel, "chkStScelta"));
    visibili(e,
             {u"Field81"_s, u"TotaleBonificoPezza"_s, u"Field106"_s, u"MetriComm"_s, u"Field92"_s,
              u"TotaleBonificoDispo"_s, u"Field108"_s, u"MTCOMM"_s, u"Field56"_s, u"txtBOn"_s},
             stampa(sel, "chkStDifBon"));
    visibili(e, {u"Field90"_s, u"KQ02_BAGNO"_s}, stampa(sel, "chkStBagno"));
    visibili(e, {u"Field86"_s, u"lblCodDescr"_s}, stampa(sel, "chkStNote"));
    visibili(e, {u"Field101"_s, u"KQ01_NOTE"_s}, stampa(sel, "chkStNoteDispo"));
    visibili(e, {u"KQ02_PERCBON"_s, u"Field83"_s}, stampa(sel, "chkDifett"));
    visibili(e, {u"KQ01_coddes"_s, u"Field58"_s}, clienteVisibile(sel));
    return e;
}

// The allowance fields of the defect summaries.
void abbuono(Esecutore &e)
{
    // Visibility and binding go together: fbon2 is shown and bound to BONIFICO, so the query of a
    // summary that calls this has to return that column.
    visibili(e, {u"fbon"_s, u"fbon2"_s}, true);
    imposta(e, u"fbon2"_s, u"DataField"_s, u"BONIFICO"_s);
}

Esecutore conTitolo(const QString &classe, const QString &titolo, const QString &routine = {})
{
    // The title arrives complete, with its dates already in it. It is therefore fixed when the
    // Esecutore is built, before any query of the print runs.
    Esecutore e = layout(classe, routine);
    imposta(e, u"lblTitolo"_s, u"Caption"_s, titolo);
    return e;
}

// ---- the list prints: stampaSTS, StampaLST2B, StampaLST2T ---------------------------

Esecutore elencoGenerale(const QString &codice)
{
    // The code settles three things independently: the class, the field the list is grouped by and
    // the captions. LST2F, for example, keeps ActDispoList2, groups by KQ01_FORNITORE, renames
    // Label5 and takes the inspected-metres captions. A code not named below gets ActDispoList2
    // grouped by article.
    const bool listaS = codice == u"LSTSX"_s;
    QString classe = listaS ? u"ActDispoListS"_s : u"ActDispoList2"_s;
    QString routine = u"stampaSTS"_s;
    if (codice == u"LST2B"_s) {
        classe = u"ActDispoList2B"_s;
        routine = u"StampaLST2B"_s;
    } else if (codice == u"LST2T"_s) {
        classe = u"ActDispoList2T"_s;
        routine = u"StampaLST2T"_s;
    }
    Esecutore e = layout(classe, routine);
    // The article is the default key; LST2B, LST2D, LST2T, LST2X and LSTSX keep it.
    QString chiave = u"KQ01_ARTICOLO"_s;
    if (codice == u"LST2A"_s || codice == u"LST2C"_s)
        chiave = u"KQ01_ORDINE"_s;
    else if (codice == u"LST2E"_s || codice == u"LST2F"_s)
        chiave = u"KQ01_FORNITORE"_s;
    imposta(e, u"GroupHeader1"_s, u"DataField"_s, chiave);
    // In the supplier lists the KQ01_ORDINE member shows the supplier, so its caption and its
    // binding must change together.
    if (codice == u"LST2E"_s || codice == u"LST2F"_s) {
        imposta(e, u"Label5"_s, u"Caption"_s, u"Fornitore"_s);
        imposta(e, u"KQ01_ORDINE"_s, u"DataField"_s, u"KQ01_FORNITORE"_s);
    }
    // The lists "Con Mt Totali" (LST2X is LST2D as a spreadsheet) read the
    // grade columns as inspected metres; the others keep the layout's
    // "Giac.1a" captions, and with them the remaining stock.
    static const QStringList totali{u"LST2C"_s, u"LST2D"_s, u"LST2F"_s, u"LST2X"_s, u"LSTSX"_s};
    if (totali.contains(codice)) {
        imposta(e, u"Label16"_s, u"Caption"_s, u"Mt.Ver.1"_s);
        imposta(e, u"Label17"_s, u"Caption"_s, u"Mt.Ver.2"_s);
        imposta(e, u"Label18"_s, u"Caption"_s, u"Mt.Ver.3"_s);
        // LSTSX uses another class and is left with that layout's own Label19.
        if (!listaS)
            imposta(e, u"Label19"_s, u"Caption"_s, u"T.Scarto"_s);
    }
    // These two codes produce a file only. With soloCopiaFoglio set, eseguiStampa returns once the
    // copy is done and does not open the preview.
    if (codice == u"LST2X"_s || listaS) {
        e.nomeCopiaFoglio = u"ElencoGeneraleDisposizioni.xlsx"_s;
        e.soloCopiaFoglio = true;
    }
    return e;
}

// ---- dye-bath and defect summaries (RDF01, RDF02) -----------------------------------

QString metriCaricati(double metri)
{
    return regional::formatFixed(metri, 2, true);
}

Esecutore riepilogoDifetti(const SelezioneStampa &sel, const QueryStampa &q)
{
    const QString modulo = sel.campo(48); // as typed: " TALIMA" is not TALIMA
    // Letter case counts in one place and not in the other: "wj" opens the dye-bath summary
    // through this upper-case form, but the Field33 binding further down compares the text as
    // typed and wants "WJ".
    const QString moduloMaiuscolo = modulo.toUpper();
    const bool bagni = stampa(sel, "chkRiepilogoBagni")
                       && (moduloMaiuscolo == u"WJ"_s || moduloMaiuscolo == u"TALIMA"_s);
    // The TALIMA summary returns before the RTF and XLS boxes are looked at, so neither of them
    // asks for a copy from here.
    if (bagni && moduloMaiuscolo == u"TALIMA"_s) {
        Esecutore e = layout(u"actListaRiepilogoBagniTalima"_s);
        imposta(e, u"KQ01_MT_CARICO"_s, u"Text"_s, metriCaricati(q.metriRicevuti));
        // The two averages are queries, not values: preparaLayout reads them and writes them as
        // whole numbers. An empty fragment runs no query and leaves its caption blank.
        letto(e, u"lblMediaAltezza"_s, u"Caption"_s, Impostazione::Lettura::Intero, q.queryAltezze);
        letto(e, u"lblMediaPeso"_s, u"Caption"_s, Impostazione::Lettura::Intero, q.queryPesi);
        return e;
    }
    if (bagni) {
        Esecutore e = layout(u"actListaRiepilogoBagni"_s);
        // Only "WJ" as typed shows the customer's own order reference.
        if (modulo == u"WJ"_s)
            imposta(e, u"Field33"_s, u"DataField"_s, u"KQ01_DISPOCLI"_s);
        imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
        imposta(e, u"lblwhere"_s, u"Caption"_s, q.testoFiltro);
        imposta(e, u"KQ01_MT_CARICO"_s, u"Text"_s, metriCaricati(q.metriRicevuti));
        imposta(e, u"lblTipoContr"_s, u"Caption"_s, sel.campo(49));
        imposta(e, u"lblmano"_s, u"Caption"_s, sel.campo(50));
        imposta(e, u"lblDispoC"_s, u"Caption"_s, sel.campo(51));
        imposta(e, u"lblStabil"_s, u"Caption"_s, sel.campo(55));
        imposta(e, u"lblTrama"_s, u"Caption"_s, sel.campo(56));
        imposta(e, u"lblCatena"_s, u"Caption"_s, sel.campo(57));
        letto(e, u"lblMediaAltezza"_s, u"Caption"_s, Impostazione::Lettura::Intero, q.queryAltezze);
        letto(e, u"lblMediaPeso"_s, u"Caption"_s, Impostazione::Lettura::Intero, q.queryPesi);
        // RTF is asked first, so with both boxes ticked only the named copy is requested and
        // chiediXls7 stays as it was. soloCopiaFoglio is not set here: the copy is written and the
        // preview still follows.
        if (stampa(sel, "chkRTF"))
            e.nomeCopiaFoglio = nomeRiepilogoBagni(sel);
        else if (stampa(sel, "chkXLS"))
            e.chiediXls7 = true;
        return e;
    }
    // Reached when the dye-bath box is not ticked or the module is neither of the two names, so
    // the dye-bath summary has precedence over the heights summary when both boxes are ticked and
    // the module matches.
    if (stampa(sel, "RiepilogoAltezze"))
        return layout(u"actListaRiepilogoAlt"_s, u"StampaRiepAltezze"_s);
    Esecutore e = layout(u"actListaRiepilogoDifetti01"_s, u"StampaRiepDifetti"_s);
    imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
    // The list by work order closes its groups with each work order.
    if (sel.codice() == u"RDF01"_s)
        imposta(e, u"GroupDispo"_s, u"DataField"_s, u"KQ01_COD_NUMERO_KQ02"_s);
    return e;
}

// ---- launchers that read the list's selected row themselves ------------------------

// The first five characters of the selected row as listed: no trimming, no
// case change (a caller that wrote only the code selects nothing).
QString codiceDellaLista(const SelezioneStampa &sel)
{
    return sel.voceSelezionata.left(5);
}

Esecutore stampardip(const SelezioneStampa &sel)
{
    // The code that led here is not used: the selected row alone picks the class. If that row does
    // not begin with one of the three codes, letter for letter, the result is a nulla and nothing
    // is printed.
    const QString c = codiceDellaLista(sel);
    QString classe;
    if (c == u"RDIPD"_s)
        classe = u"ActDife4od"_s;
    else if (c == u"RDIPA"_s)
        classe = u"ActDife4o"_s;
    else if (c == u"RDIPV"_s)
        classe = u"ActDife4ov"_s;
    else
        return nulla(u"stampardip"_s);
    Esecutore e = layout(classe, u"stampardip"_s);
    abbuono(e);
    return e;
}

Esecutore stampatest(const SelezioneStampa &sel)
{
    const QString c = codiceDellaLista(sel);
    // As in stampardip, the selected row has the say. TESTL passes this test but sets no caption
    // below, so its heading is the layout's own.
    if (c != u"TESTL"_s && c != u"TESTI"_s && c != u"TESTE"_s)
        return nulla(u"stampatest"_s);
    Esecutore e = layout(u"ActTest"_s, u"stampatest"_s);
    if (c == u"TESTI"_s)
        imposta(e, u"Label4"_s, u"Caption"_s, u"Riepilogo test di laboratorio interni"_s);
    else if (c == u"TESTE"_s)
        imposta(e, u"Label4"_s, u"Caption"_s, u"Riepilogo test di laboratorio esterni"_s);
    return e;
}

// ---- the other one-report launchers ---------------------------------------------------

// The warehouse registers' heading; the period in the title from the fields
// `da` and `a` (the work-order dates unless the caller names others).
Esecutore registroMagazzino(const QString &classe, const QString &routine, const QString &titolo,
                            const SelezioneStampa &sel, int da = 4, int a = 5)
{
    Esecutore e = layout(classe, routine);
    // The title text must end with its own blank, since the first date is attached directly to it.
    imposta(e, u"LabelTitolo"_s, u"Caption"_s, titolo + sel.campo(da) + u" al "_s + sel.campo(a));
    // Members intesta1 to intesta5 take fields 59 to 63: the member number runs one ahead of the
    // index, so i = 0 writes field 59 into intesta1.
    for (int i = 0; i < 5; ++i)
        imposta(e, u"intesta%1"_s.arg(i + 1), u"Text"_s, sel.campo(59 + i));
    imposta(e, u"anno"_s, u"Text"_s, sel.campo(64) + u" / "_s);
    imposta(e, u"paginai"_s, u"Text"_s, sel.campo(65));
    return e;
}

Esecutore stampaGIACL(const SelezioneStampa &sel)
{
    Esecutore e = layout(u"actGiacLogistica"_s, u"stampaGIACL"_s);
    imposta(e, u"Periodo0"_s, u"Caption"_s, sel.campo(31));
    imposta(e, u"Periodo1"_s, u"Caption"_s, sel.campo(32));
    imposta(e, u"MPrezzo"_s, u"Caption"_s, sel.campo(33));
    // Any value but clear asks for the detail rows (greyed too).
    imposta(e, u"Detail"_s, u"Height"_s, sel.casella(u"chkGiacLdett"_s) != 0 ? 240 : 0);
    return e;
}

Esecutore stampaSCLAV(const SelezioneStampa &sel)
{
    Esecutore e = layout(u"ActSchedaLav"_s, u"stampaSCLAV"_s);
    if (stampa(sel, "chkNoFor"))
        visibili(e, {u"lbl2"_s, u"Field162"_s}, false);
    // The index of the language button minus one: -1 for "Predefinita".
    const int lingua = std::max(sel.opzione(u"optLingua"_s), 0);
    // A negative index is raised to 0 first and so counts as the first button: it writes "-1", as
    // index 0 does. Index 2 writes "1".
    imposta(e, u"txtLINGUA"_s, u"Text"_s, QString::number(lingua - 1));
    return e;
}

Esecutore StampaSTCOM(const SelezioneStampa &sel)
{
    Esecutore e = conTitolo(u"actStCOMwj"_s,
                            u"Statistiche Commerciali Pezze Visitate da "_s + sel.campo(11) + u" al "_s + sel.campo(12),
                            u"StampaSTCOM"_s);
    // Only option 1 selects tempol; any other answer falls back to tempo. Field4 and Field9 must
    // be bound to the same column, so the choice is made once here and used twice.
    const QString tempo = sel.opzione(u"optempo"_s) == 1 ? u"tempol"_s : u"tempo"_s;
    imposta(e, u"Field4"_s, u"DataField"_s, tempo);
    imposta(e, u"Field9"_s, u"DataField"_s, tempo);
    return e;
}

// Passes six texts by position: two option indexes, with a negative one raised to 0, the language,
// "1" or "0" for the price box, then fields 42 and 43. Inserting one in the middle would shift the
// meaning of those after it.
Esecutore StampaDETFA(const SelezioneStampa &sel)
{
    // The arguments of the invoice-detail job, in its order.
    return queryJob(u"StampaDETFA"_s, u"StampaDETFA"_s,
                    {QString::number(std::max(sel.opzione(u"optDettFattTR"_s), 0)),
                     QString::number(std::max(sel.opzione(u"optDettFattForm"_s), 0)), sel.testo(u"txtLingua"_s),
                     stampa(sel, "chkPrz") ? u"1"_s : u"0"_s, sel.campo(42), sel.campo(43)});
}

Esecutore StampaDDTDT(const SelezioneStampa &sel)
{
    // Always passes one argument. An unticked box gives an empty text here, not the "0" that
    // StampaDETFA sends for its own box.
    return queryJob(u"DDTDT"_s, u"StampaDDTDT"_s, {stampa(sel, "chkDetDDTDT") ? u"1"_s : QString()});
}

Esecutore stampaCARTO(const SelezioneStampa &sel)
{
    // With this flag no layout is involved: eseguiStampa hands the selection and the query to
    // stampaCartellini, so the heading set below does not apply to those cards.
    if (sel.flgbrux) {
        Esecutore e;
        e.tipo = Tipo::Cartellini;
        e.routine = u"stampaCARTO"_s;
        return e;
    }
    // The customer typed in the form's card frame, for every card.
    Esecutore e = layout(u"ActCARTO"_s, u"stampaCARTO"_s);
    imposta(e, u"intesta"_s, u"Text"_s, sel.campo(78));
    return e;
}

// The last group of codes without a launcher of their own.
Esecutore stampealtre(const QString &codice, const SelezioneStampa &sel)
{
    // Built once, at the first call, and looked up by the exact code. PLBCO and PLBCI share a
    // class, as do PZORI and PZORN: their Esecutore is identical, so whatever tells the two prints
    // apart has to come from the query or the selection.
    static const QHash<QString, QString> classi{
        {u"CONSE"_s, u"ActConse"_s},          {u"CONPR"_s, u"ActConPR"_s},
        {u"CONCL"_s, u"ActConseC"_s},         {u"LGOPE"_s, u"ActLog"_s},
        {u"PLSPE"_s, u"actPLSpe"_s},          {u"PLIMB"_s, u"actPLImb"_s},
        {u"SPELO"_s, u"actPLSPELO"_s},        {u"PLBCO"_s, u"actPLBCode"_s},
        {u"PLBCI"_s, u"actPLBCode"_s},        {u"PLSTA"_s, u"actPLTest"_s},
        {u"RDF03"_s, u"ActRdf3"_s},           {u"PZORI"_s, u"ActPZORI"_s},
        {u"PZORN"_s, u"ActPZORI"_s},          {u"SCDIS"_s, u"ActDispoGest"_s},
        {u"SCRAV"_s, u"actRaveltonDaDispo"_s}, {u"EVAPL"_s, u"actStatoPL"_s},
        {u"SCATO"_s, u"ActScato"_s},
    };
    const auto it = classi.constFind(codice);
    // The end of the line for the full table: a code found neither there nor here prints nothing,
    // and only the routine name is reported.
    if (it == classi.constEnd())
        return nulla(u"stampealtre"_s);
    Esecutore e = layout(it.value(), u"stampealtre"_s);
    if (codice == u"RDF03"_s)
        imposta(e, u"lblLingua"_s, u"Caption"_s, sel.testo(u"txtLingua"_s));
    return e;
}

// ---- the full form's dispatch table ------------------------------------------------

Esecutore esecutoreCompleto(const QString &c, const SelezioneStampa &sel, const ImpostazioniStampe &imp,
                            const QueryStampa &q)
{
    // Expects the code trimmed and in upper case, as esecutoreDi passes it, and compares it
    // exactly; the first match returns. What matches nothing goes on to stampealtre at the end.
    // Building the Esecutore prints nothing: it only describes the print.
    const QString titoloConsegna = u"Riepilogo per Consegna, elaborato il "_s + oggi();
    const QString dalAl = sel.campo(11) + u" al "_s + sel.campo(12);
    if (c == u"DIFE1"_s)
        return StampaDife1(sel, imp);
    if (c == u"DISPO"_s)
        return layout(u"ActDispo"_s);
    if (c == u"TESTL"_s || c == u"TESTE"_s || c == u"TESTI"_s)
        return stampatest(sel);
    if (c == u"RITOC"_s)
        return layout(u"ActRITO"_s);
    if (c == u"SCVLK"_s)
        return layout(u"ActSchedaVelka"_s);
    if (c == u"SCVLD"_s)
        return layout(u"ActSchedaVelkaDispo"_s);
    if (c == u"RDF01"_s || c == u"RDF02"_s)
        return riepilogoDifetti(sel, q);
    if (c == u"LST10"_s)
        return conTitolo(u"actTZStat_LisConsegna"_s, u"Tabulato per Consegna, elaborato il "_s + oggi());
    if (c == u"DIFMP"_s)
        return mappa(u"ActDifeMAPjyK"_s, u"StampaDifeMP"_s, sel, false);
    if (c == u"DIFMR"_s)
        return StampaDifMR(sel, imp);
    // Tested by prefix, so any code beginning with LST2 is taken here, including one that
    // elencoGenerale does not name.
    if (c.startsWith(u"LST2"_s) || c == u"LSTSX"_s)
        return elencoGenerale(c);
    if (c == u"PROD2"_s) {
        Esecutore e = conTitolo(u"actTZStat_PROD2"_s, u"Riepilogo Produzione Operatore Macchina Articolo dal "_s + dalAl);
        imposta(e, kDati, kTimeout, 60000);
        return e;
    }
    if (c == u"PROD3"_s)
        return conTitolo(u"actTZStat_PROD3"_s, u"Riepilogo Produzione Operatore\\Pezza dal "_s + dalAl);
    if (c == u"DRUX1"_s)
        return layout(u"ActLumaro"_s, u"StampaRiepilogoLumaro"_s);
    if (c == u"DIFER"_s)
        return foglioDifetti(u"ActDIFE1FR"_s, u"StampaDifeR"_s, sel, false);
    if (c == u"DIFT1"_s)
        return foglioDifetti(u"ActDIFE1TES"_s, u"StampaDifT1"_s, sel, false);
    // The allowance fields depend on the Qvd key and are added after the layout is chosen, so both
    // codes share the rule.
    if (c == u"DIFE3"_s || c == u"DIFE4"_s) {
        Esecutore e = c == u"DIFE3"_s ? layout(u"ActDife3"_s) : layout(u"ActDife4"_s, u"stampadife4"_s);
        if (imp.zerirad(u"Zerirad"_s, u"Qvd"_s) == u"O"_s)
            abbuono(e);
        return e;
    }
    // This test only brings the three codes to stampardip, which then decides by the selected row
    // of the list.
    if (c == u"RDIPD"_s || c == u"RDIPA"_s || c == u"RDIPV"_s)
        return stampardip(sel);
    if (c == u"DIFE5"_s)
        return layout(u"ActDife5"_s);
    if (c == u"DIFEC"_s)
        return foglioCommerciale(sel);
    if (c == u"DIFE2"_s)
        return stampadife2(sel, generale(imp) ? u"ActDife2"_s : u"ActDife2p"_s, true);
    if (c == u"PZCAS"_s)
        return layout(u"ActDifeC"_s);
    if (c == u"BAGNI"_s)
        return layout(u"ActBagni"_s);
    if (c == u"CARTO"_s)
        return stampaCARTO(sel);
    if (c == u"SCLAV"_s)
        return stampaSCLAV(sel);
    if (c == u"DIFEM"_s)
        return StampaDifeM(sel, imp);
    if (c == u"DIFMC"_s)
        return StampaDifMC(sel, imp);
    if (c == u"PROD4"_s)
        return layout(u"actTZStat_PROD4"_s);
    // One layout serves both codes. The routine name and the caption of Inte are the whole
    // difference in the Esecutore; the rows are those of the query handed over.
    if (c == u"PROD5"_s || c == u"PROD6"_s) {
        Esecutore e = layout(u"actTZStat_PROD5"_s, c == u"PROD5"_s ? u"stampaProD5"_s : u"stampaProD6"_s);
        imposta(e, u"Inte"_s, u"Caption"_s, c == u"PROD5"_s ? u"Zerirad"_s : u"Operatore"_s);
        return e;
    }
    if (c == u"PROO1"_s)
        return layout(u"actProdQvd"_s, u"stampaProo1"_s);
    if (c == u"PROD7"_s)
        return layout(u"actTZStat_PROD7"_s, u"stampaProd7"_s);
    if (c == u"PROD8"_s)
        return layout(u"actTZStat_PROD8"_s, u"stampaProd8"_s);
    // Reuses the layout of PROD8 and changes the caption of Label5 only.
    if (c == u"PROD9"_s) {
        Esecutore e = layout(u"actTZStat_PROD8"_s, u"stampaProd9"_s);
        imposta(e, u"Label5"_s, u"Caption"_s, u"Mt.Fatturati"_s);
        return e;
    }
    if (c == u"GIACL"_s)
        return stampaGIACL(sel);
    if (c == u"GIARE"_s)
        return layout(u"ActGiaRe"_s, u"stampaGIARE"_s);
    if (c == u"DETFA"_s)
        return StampaDETFA(sel);
    if (c == u"STCOM"_s)
        return StampaSTCOM(sel);
    if (c == u"DDTDT"_s)
        return StampaDDTDT(sel);
    if (c == u"PLRIE"_s)
        return layout(u"actIndi"_s, u"stampaplrie"_s);
    if (c == u"DDTRI"_s)
        return layout(u"actRieDDT"_s, u"stampaddtri"_s);
    if (c == u"DDTEL"_s)
        // A missing key, or "Generale", is not "generale".
        return layout(generale(imp) ? u"acteleDDT"_s : u"acteleDDTpro"_s, u"stampaddtEL"_s);
    if (c == u"DDTVT"_s)
        return queryJob(u"DDTVT"_s, u"stampaddtvt"_s);
    if (c == u"PZOPE"_s)
        return layout(u"actPzOpe"_s, u"stampapzope"_s);
    if (c == u"MOMAC"_s)
        return registroMagazzino(u"actRegMag_Carico"_s, u"stampamomac"_s, u"Movimenti di carico dal "_s, sel);
    if (c == u"MOMAS"_s)
        return registroMagazzino(u"actRegMag_Sca"_s, u"stampamomas"_s, u"Movimenti di scarico dal "_s, sel);
    if (c == u"RIEFO"_s)
        return layout(u"actRIEFO"_s, u"stampaRIEFO"_s);
    if (c == u"RIP10"_s)
        return conTitolo(u"actTZStat_RipConsegna"_s, titoloConsegna);
    if (c == u"GANTT"_s)
        return conTitolo(u"actTZStat_RipGantt"_s, titoloConsegna);
    if (c == u"GANT2"_s)
        return layout(u"ActGant2"_s);
    if (c == u"GANT3"_s)
        return layout(u"ActGant3"_s);
    if (c == u"PROD1"_s)
        return conTitolo(u"actTZStat_PROD1"_s, u"Produzione Operatore Macchina Articolo dal "_s + dalAl,
                         u"stampaProd1"_s);
    if (c == u"ANSVN"_s)
        return layout(u"ActANSVN"_s, u"stampaANSVN"_s);
    if (c == u"SBSVN"_s)
        return layout(u"ActSBSVN"_s, u"stampaSBSVN"_s);
    // Answered here, with an empty runner name, so that it does not fall through to stampealtre
    // and report that routine instead.
    if (c == u"SBDWK"_s)
        return nulla();
    if (c == u"MATNA"_s)
        return layout(u"ActMATNA"_s, u"stampaMATNA"_s);
    if (c == u"DIFE0"_s) {
        Esecutore e = layout(u"ActDifeDispo"_s);
        // The gross metres of the first work order of the range.
        // Of a work order kept under both spellings, only the typed one's.
        const QString dispo = codiceDellaChiave(sel.campo(2));
        // The spelling condition is built into the text of the sum, and its parameters are
        // appended after those of the sum. Both lists are made from the same code, so the
        // condition and the values it is given cannot refer to different work orders. A change to
        // one half of the fragment needs the matching change in the other.
        letto(e, u"MTRIL"_s, u"Text"_s, Impostazione::Lettura::Testo,
              Frammento(reports::sqlMetriDifettiDispo(
                            u" AND "_s + condizioneSpellingDellaDispo(u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s)),
                        reports::parametriDifettiDispo(dispo) + parametriSpellingDellaDispo(dispo)));
        return e;
    }
    return stampealtre(c, sel);
}

void togli(Esecutore &e, const QString &nome)
{
    // Removes every setting of the member, whatever its property, so the member prints as the
    // layout defines it.
    e.impostazioni.removeIf([&](const Impostazione &i) { return i.nome == nome; });
}

// The reduced form: its own table, where it differs from the full form's.
Esecutore esecutoreRidotto(const QString &c, const SelezioneStampa &sel, const ImpostazioniStampe &imp,
                           const QueryStampa &q)
{
    // Works in three steps: the codes the reduced form treats in its own way, then the check
    // against its list, then the full table with some settings taken out. A code answered in the
    // first step returns before the list is consulted.
    if (c == u"PROO1"_s || c == u"PROD9"_s || c == u"GIAAR"_s)
        return nulla(); // the grid view only
    // The class is fixed here: the Qvd and IdPezza keys are not asked, and the box for defects per
    // 100 metres has no effect.
    if (c == u"DIFE1"_s)
        return foglioDifetti(u"ActDIFE1"_s, u"StampaDife1"_s, sel, false);
    if (c == u"DIFE2"_s)
        return stampadife2(sel, u"ActDife2"_s, false);
    if (c == u"DDTEL"_s)
        return layout(u"acteleDDT"_s);
    // Goes by the code alone, whereas the full form's stampatest also wants the selected row to
    // begin with it.
    if (c == u"TESTL"_s)
        return layout(u"ActTest"_s);
    if (c == u"DIFE3"_s)
        return layout(u"ActDife3"_s); // no allowance fields here
    if (c == u"DIFEM"_s)
        return mappa(u"ActDifeMAP"_s, u"StampaDifeM"_s, sel, false);
    if (c == u"PROD3"_s)
        return conTitolo(u"actTZStat_PROD3"_s, u"Riepilogo Produzione Operatore Macchina Articolo dal "_s
                                                   + sel.campo(11) + u" al "_s + sel.campo(12));
    // The issues register names the delivery-note dates that select its
    // rows ("Da Data" 14, "A Data" 13), not the work-order dates.
    if (c == u"MOMAS"_s)
        return registroMagazzino(u"actRegMag_Sca"_s, u"stampamomas"_s, u"Movimenti di scarico dal "_s, sel, 14, 13);
    // Must stand before the call to the full table, which does not check the form. Without it
    // LST2X, absent from the reduced list, would still match the LST2 prefix and print.
    if (!codiceNoto(c, Profilo::Ridotto))
        return nulla();
    Esecutore e = esecutoreCompleto(c, sel, imp, q);
    // The language of the work sheet and the order reference of the dye-bath
    // summary are the full form's own switches.
    if (c == u"SCLAV"_s)
        togli(e, u"txtLINGUA"_s);
    else if (c == u"RDF01"_s || c == u"RDF02"_s)
        togli(e, u"Field33"_s);
    return e;
}

const QStringList &codiciCompleto()
{
    // Adjacent literals are joined into one text and split at the blanks, so each piece except the
    // last must end with one: without it DIFMC and DIFE3 would become a single code. Being listed
    // makes a code known to codiceNoto; whether it has a layout is decided by esecutoreCompleto.
    static const QStringList c = QStringLiteral(
        "MATNA SPELO DIFE0 EVAPL DIFE1 DIFEC DIFT1 DIFER DIFE2 DIFEM CARTO PZCAS DIFMR DRUX1 DIFMP DIFMC "
        "DIFE3 DIFE4 RDIPA RDIPD RDIPV DIFE5 RSTAG DISPO SCVLK SCVLD CONSE CONCL CONPR MOMAC MOMAS SCLAV "
        "LST2A LST2B LST2C LST2D LST2X LSTSX LST2E LST2F LST2T RITOC LST10 RIP10 GANTT GANT2 GANT3 RDF01 "
        "RDF02 RDF03 PROD1 PROD2 ANSVN SBSVN SBDWK LGOPE PROD3 PROD4 PROD5 PROD6 PROO1 PROD7 PROD8 PROD9 "
        "GIARE GIACL GIAAR DETFA STCOM DDTDT PLRIE DDTRI DDTEL DDTVT RIEFO PZOPE PLSPE PLIMB PLBCO PLSTA "
        "PLBCI PZORI PZORN SCDIS SCRAV MATCO SCATO TESTL TESTI TESTE BAGNI")
                                     .split(u' ');
    return c;
}

const QStringList &codiciRidotto()
{
    // The codes the reduced form may pass on to the full table. One that has no case of its own in
    // esecutoreRidotto and is not listed here prints nothing. The blank at the end of each piece
    // matters here as well.
    static const QStringList c = QStringLiteral(
        "DIFE0 DIFE1 DIFER DIFT1 DIFEC DIFE2 DIFE3 DIFEM CARTO PZCAS DISPO SCVLK TESTL LST10 RIP10 GANTT "
        "GANT2 GANT3 RDF01 RDF02 RDF03 BAGNI CONSE CONCL CONPR SCLAV PROD1 PROD2 PROD3 PROD4 PROD5 PROD6 "
        "PROD7 PROD8 PROD9 PROO1 LGOPE GIARE GIACL GIAAR MOMAC MOMAS STCOM LST2A LST2C LST2D LST2E LST2F "
        "LST2B LST2T RITOC DETFA DDTDT DDTRI DDTEL DDTVT PLRIE PLSPE PLIMB PLBCO PLBCI PLSTA EVAPL PZOPE "
        "PZORI PZORN SCDIS SCATO")
                                     .split(u' ');
    return c;
}

} // namespace

bool codiceNoto(const QString &codice, Profilo profilo)
{
    // An exact comparison with no normalising: "dife1" is unknown here, although esecutoreDi would
    // accept it. A caller holding typed text has to trim it and raise its case first.
    return codiciNoti(profilo).contains(codice);
}

QStringList codiciNoti(Profilo profilo)
{
    // Anything but Completo is answered with the reduced list.
    return profilo == Profilo::Completo ? codiciCompleto() : codiciRidotto();
}

Esecutore esecutoreDi(const QString &codice, Profilo profilo, const SelezioneStampa &sel,
                      const ImpostazioniStampe &imp, const QueryStampa &q)
{
    // The one place where the code is normalised: " dife1 " reaches the tables as DIFE1. Some
    // launchers do not use this value: riepilogoDifetti asks sel.codice(), and stampardip and
    // stampatest read the selected row, so the selection has to agree with the code passed in.
    const QString c = codice.trimmed().toUpper();
    return profilo == Profilo::Completo ? esecutoreCompleto(c, sel, imp, q) : esecutoreRidotto(c, sel, imp, q);
}

std::unique_ptr<rpt::Report> preparaLayout(const Esecutore &e, const SelezioneStampa &sel, const QueryStampa &q,
                                           EsitoStampa &esito)
{
    // Returns a report that is ready but not yet run, owned by the caller, or null once esito
    // tells why. The runner is noted before the layout is created, so that a missing layout is
    // still named in the outcome.
    esito.runner = e.classe;
    std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(e.classe);
    if (!l) {
        fallito(esito, u"Layout "_s + e.classe + u" non ancora disponibile"_s, Icon::Information);
        return nullptr;
    }
    const QString connessione = mainConnection();
    // The source is bound before the settings are applied, so a setting aimed at the data control,
    // such as the timeout, finds it already configured. The scalar reads below use the same
    // connection.
    l->dataControl.connectionString = connessione;
    l->dataControl.source = q.query.sql;
    l->dataControl.params = q.query.params;
    // Settings are applied strictly in list order, each scalar query being run when its turn
    // comes.
    for (const Impostazione &i : e.impostazioni) {
        QVariant valore = i.valore;
        if (i.lettura != Impostazione::Lettura::Nessuna) {
            // Ritorno: the first column of the first row; no row, or no
            // query handed over, reads Null.
            DbValue v;
            if (!i.scalare.isEmpty()) {
                Query lettura(connessione);
                // A failed read abandons the whole print and names the member, where a query
                // without rows goes on with Null. The half-prepared layout is released on return.
                if (!lettura.exec(i.scalare.sql, i.scalare.params)) {
                    fallito(esito, u"Errore nella lettura dei dati della stampa (layout "_s + e.classe + u", "_s
                                       + i.nome + u"): "_s + lettura.lastError());
                    return nullptr;
                }
                if (lettura.next())
                    v = lettura.value(0);
            }
            if (i.lettura == Impostazione::Lettura::Intero) {
                // Whole numbers, a blank in the sign's place when not negative;
                // an average of nothing (no row, no value) prints nothing, not 0.
                const int32_t n = NullInIntero(v);
                // The test for Null looks at v and not at n, which can no longer tell a missing
                // value from zero. So Null gives an empty text, 148 gives " 148" and -3 gives
                // "-3".
                valore = v.isNull() ? QString() : n < 0 ? QString::number(n) : u' ' + QString::number(n);
            } else {
                valore = NullInTesto(v);
            }
        }
        // The copy takes the value just read and drops the read mode; otherwise descrizione would
        // log the SQL in place of what was printed.
        Impostazione fatta = i;
        fatta.valore = valore;
        fatta.lettura = Impostazione::Lettura::Nessuna;
        // A member the layout lacks is skipped: the log says so.
        const bool applicata = l->trySet(i.nome, i.proprieta, valore);
        esito.impostazioni.append(fatta.descrizione() + (applicata ? QString() : u" (assente)"_s));
    }
    // The lists that print their code in the page frame read the choice here.
    reports::CodiceStampa codice{stampa(sel, "chkNome"), sel.voceSelezionata};
    // One chain, so a layout receives the options of the first type it matches and no later one. A
    // class that derives from two of these types depends on their order here. The separate tests
    // after the chain can still add to what it was given.
    if (auto *d = dynamic_cast<reports::ActDispo *>(l.get()))
        d->codiceStampa = codice;
    else if (auto *g = dynamic_cast<reports::ActGiaRe *>(l.get()))
        g->codiceStampa = codice;
    else if (auto *lc = dynamic_cast<reports::ElencoConCodice *>(l.get()))
        lc->codiceStampa = codice;
    else if (auto *r = dynamic_cast<reports::Riepilogo *>(l.get()))
        r->moduloStampa = reports::ModuloStampa{codice, sel.campo(4), sel.campo(5), nascondiAnomalie(sel)};
    else if (auto *f = dynamic_cast<reports::ActDispoListFamiglia *>(l.get()))
        f->scelta = {stampa(sel, "chkBagni"), sel.campo(0), sel.campo(1),
                     sel.testo(u"lbldescli_0"_s), codice};
    else if (auto *c = dynamic_cast<reports::ActConseFamiglia *>(l.get()))
        c->scelta = {sel.campo(68), sel.campo(67), codice};
    else if (auto *p = dynamic_cast<reports::ActProdQvd *>(l.get())) {
        p->dal = sel.campo(11);
        p->al = sel.campo(12);
        p->codiceStampa = codice;
    }
    else if (auto *rf = dynamic_cast<reports::ActRIEFO *>(l.get())) {
        // The sums of the layout run on the selection of the query.
        rf->condizione = sel.consegne.cwhere1.sql;
        // The condition and its parameters are one unit and must come from the same fragment.
        rf->parametri = sel.consegne.cwhere1.params;
        // The function outlives this call, so it keeps its own copies of the selection and of the
        // connection name. It has three answers: no value at all when the computation reports an
        // error, a Null when RieFoDicDispo says there is nothing declared, and otherwise the
        // metres, which may be zero. The layout can thus tell a failed sum from an empty one.
        rf->dichiarati = [sel, connessione](const std::optional<QString> &fornitore) -> std::optional<DbValue> {
            QString errore;
            bool senzaDichiarati = false;
            const Amount metri = RieFoDicDispo(sel, fornitore, connessione, &errore, &senzaDichiarati);
            if (!errore.isEmpty())
                return std::nullopt;
            return senzaDichiarati ? DbValue() : DbValue(metri);
        };
    }
    else if (auto *rv = dynamic_cast<reports::ActRaveltonFamiglia *>(l.get()))
        rv->codiceStampa = codice;
    else if (auto *gv = dynamic_cast<reports::ActStGravl *>(l.get()))
        gv->nota = sel.testo(u"txtnoteco"_s);
    else if (auto *sd = dynamic_cast<reports::ActDIFE1 *>(l.get()))
        sd->opzioni = {codice.stampaCodice, codice.voceSelezionata, nascondiAnomalie(sel), stampa(sel, "chkRapporto"),
                      sel.campo(26), stampa(sel, "chkPT")};
    // The allowance bands repeat the data source's selection in their sums.
    // A band limit that is not a number would print its bands as 0,00
    // metres whatever the pieces hold: the print is refused, naming it.
    if (auto *d5 = dynamic_cast<reports::defects::ActDife5 *>(l.get())) {
        // Checked in order, so when neither limit can be read the message names the first only.
        // The member names differ in the case of their first letter and are used again just below,
        // spelled the same way.
        for (const auto &[nome, caption] :
             {std::pair{u"Txtfascia1"_s, u"Fascia 1"_s}, std::pair{u"txtfascia2"_s, u"Fascia 2"_s}})
            if (!regional::readTypedAmount(sel.testo(nome))) {
                // The null return stops eseguiStampa before any copy or preview, with the refusal
                // already in esito.
                fallito(esito, regional::typedNumberRefused(caption), Icon::Warning);
                return nullptr;
            }
        d5->fasce = {sel.consegne.lblqr.sql, sel.consegne.lblqr.params, sel.testo(u"Txtfascia1"_s),
                     sel.testo(u"txtfascia2"_s)};
    }
    // The defect summaries that repeat the selection in their own sums, and
    // the grouping the defect list's loom columns follow.
    if (auto *rc = dynamic_cast<reports::defects::RiepilogoConsegne *>(l.get()))
        rc->consegne = {{sel.consegne.lblq1.sql, sel.consegne.lblq1.params},
                        {sel.consegne.lblqr.sql, sel.consegne.lblqr.params},
                        sel.opzione(u"optRaggAgg"_s)};
    // The dye-bath summary reads its switches and, for its copy, its selection.
    // With "XLS" ticked as well, that export is the run's one copy: the
    // layout writes none of its own over a name left in the box.
    if (auto *b = dynamic_cast<reports::defects::ActListaRiepilogoBagni *>(l.get()))
        b->opzioni = {stampa(sel, "chkXLS") && e.nomeCopiaFoglio.isEmpty(), sel.testo(u"txtNomeFileXls7"_s),
                      stampa(sel, "chkIngl"),
                      stampa(sel, "chkPrimetta"), sel.testo(u"txtLingua"_s), sel.campo(49), sel.campo(50),
                      sel.campo(51), sel.campo(55), sel.campo(56), sel.campo(57), q.origine, q.condizione.sql,
                      q.condizione.params};
    // A layout that needs more of the selection than the typed blocks above give it implements
    // LeggeSelezione and reads the rest itself. This comes after the settings and the options, so
    // what it reads may override them.
    if (auto *s = dynamic_cast<LeggeSelezione *>(l.get()))
        s->leggiSelezione(sel);
    // The packing-list slips print the packaging data typed on the form
    // that runs them.
    if (auto *slip = dynamic_cast<reports::packinglist::SlipPL *>(l.get()))
        slip->imballo = {sel.campo(70), sel.campo(71), sel.campo(72), sel.campo(73)};
    // Ownership passes to the caller, which has to keep the report until the copy and the preview
    // are done.
    return l;
}

void eseguiStampa(const QString &codice, Profilo profilo, SelezioneStampa &sel, const ImpostazioniStampe &imp,
                  const QueryStampa &q, EsitoStampa &esito)
{
    // The whole decision is made here, before anything is shown or written; what follows only acts
    // on it. The selection is not const because the file dialog of the dye-bath summary leaves the
    // chosen name in it.
    const Esecutore e = esecutoreDi(codice, profilo, sel, imp, q);
    switch (e.tipo) {
    case Tipo::Nulla:
        // Only the runner is noted: esito.ok is not touched, so a code that prints nothing does
        // not count as a failure.
        esito.runner = e.routine;
        return;
    case Tipo::Cartellini:
        esito.runner = e.routine;
        if (!stampaCartellini(sel, q.query)) {
            esito.ok = false; // the user was told why
            esito.errore = u"Cartellini non stampati"_s;
        }
        return;
    case Tipo::QueryJob: {
        // The prefix keeps a job apart from a layout class of the same name when the runner is
        // read later.
        esito.runner = u"query:"_s + e.classe;
        FormRegistry &reg = FormRegistry::instance();
        // Asked before running, so that a job nobody registered is answered with a notice, while
        // one that ran and failed is reported as unsuccessful.
        if (!reg.hasQueryJob(e.classe)) {
            fallito(esito, u"Stampa "_s + e.classe + u" non ancora disponibile"_s, Icon::Information);
            return;
        }
        // The job tells the user what went wrong.
        if (!reg.runQueryJob(e.classe, q.query.sql, q.query.params, e.argomenti)) {
            esito.ok = false;
            esito.errore = u"Stampa "_s + e.classe + u" non riuscita"_s;
        }
        return;
    }
    // The only case that leaves the switch without returning; everything below deals with layouts.
    case Tipo::Layout:
        break;
    }
    // On null the reason is already in esito, so nothing is added here.
    std::unique_ptr<rpt::Report> l = preparaLayout(e, sel, q, esito);
    if (!l)
        return;
    // A named copy takes precedence over the dialog branch: the two are alternatives, and at most
    // one of them applies to a print.
    if (!e.nomeCopiaFoglio.isEmpty()) {
        // Only a copy that is the whole output offers to open the file.
        salvaCopiaFoglio(*l, e.nomeCopiaFoglio, e.soloCopiaFoglio);
        // Both tests are needed: a layout that was never run has no result to report, so only a
        // run that took place and failed counts as an error. In that case the preview is skipped
        // too.
        if (!l->result().ok && l->hasRun()) {
            fallito(esito, u"Errore nella stampa "_s + codice + u" (layout "_s + e.classe + u"): "_s + l->result().error);
            return;
        }
        // Without this flag control goes on to the preview, with the copy already written.
        if (e.soloCopiaFoglio)
            return;
    } else if (e.chiediXls7) {
        // The layout writes its own file: it is only named here, in the
        // last folder used. A cancelled dialog writes no copy.
        const bool scelto = chiediFileXls7(sel);
        // preparaLayout filled the options before the dialog was shown, with whatever name the box
        // held then. The name must be written again now: the one just chosen, or an empty one if
        // the user gave up.
        if (auto *b = dynamic_cast<reports::defects::ActListaRiepilogoBagni *>(l.get()))
            b->opzioni.nomeFile = scelto ? sel.testo(u"txtNomeFileXls7"_s) : QString();
    }
    // Reached by the layouts that print on their own, by those whose copy is an extra and by those
    // that write their own file. An error of the run ends up in esito with the code as the caller
    // passed it and the layout's class.
    const rpt::RunResult r = rpt::runAndPreview(*l, reports::launcherOutput());
    if (!r.ok)
        fallito(esito, u"Errore nella stampa "_s + codice + u" (layout "_s + e.classe + u"): "_s + r.error);
}

} // namespace tz::stampe
