#include "catalogo.h"
#include "lab/salvataggioconcorrente.h"
#include "billing/lavorazionidafatturare.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "reports/lists/cornice.h"

#include <cmath>
#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

bool ChiaveListino::perCliente() const
{
    return tipo.trimmed() == u"C";
}

QString codiceClienteListino(const QString &cliente)
{
    const std::optional<double> v = regional::readTypedNumber(cliente.trimmed());
    const qint64 n = v ? qint64(std::llround(std::fabs(*v))) : 0;
    return QString::number(n).rightJustified(7, u'0');
}

namespace {

// A customer's rows by the 7-digit code, also when stored with a blank after it.
QString catalogoDelCliente()
{
    return u"LOWER(TRIM(KQ14_CODICE)) = LOWER(?)"_s;
}

} // namespace

SqlSelezione queryListino(const ChiaveListino &k)
{
    SqlSelezione q;
    q.sql = u"SELECT KQ14_CODLAV AS Codice, KQ14_DESCRIZIONE AS Descrizione, KQ14_PREZZO AS prezzo "
            "FROM KQ14_LAVORAZIONI WHERE "_s;
    if (k.perCliente()) {
        // The code stored with leading zeros: compared as the stored text,
        // a blank an older program left after it aside.
        q.sql += u"KQ14_GRPLAV = 'C' AND "_s + catalogoDelCliente();
        q.params = {DbValue(codiceClienteListino(k.cliente))};
    } else {
        q.sql += u"KQ14_GRPLAV = 'G'"_s;
    }
    return q;
}

QStringList caricaKit(const QString &kit)
{
    QStringList codici = kit.split(u';');
    codici.removeLast(); // what follows the last ";" (all of it when there is none)
    return codici;
}

QString scriviKit(const QStringList &codici)
{
    QString t;
    for (const QString &c : codici)
        t += c + u';';
    return t;
}

namespace {

QString catalogoPrezzoTesto(const DbValue &v)
{
    if (v.isNull())
        return {};
    QString t = NullInValuta(v).toDecimalString();
    return PuntoInVirgola(t);
}

// The filter of one row of the open list, by code. A general row whose
// owner code is a blank is one the general list shows, and the invoicing
// counts it as general: the look-up finds it too, or a Yes to the question
// would add its code a second time. So are codes an older program stored
// with a blank after them.
QString catalogoFiltro(bool cliente)
{
    const QString codice = codiceDelCatalogo(u"KQ14_CODLAV"_s);
    return cliente ? u"KQ14_GRPLAV = 'C' AND "_s + codice + u" AND "_s + catalogoDelCliente()
                   : u"KQ14_GRPLAV = 'G' AND "_s + codice + u" AND "_s +
                         lavorazioneDelCatalogoGenerale(u"KQ14_CODICE"_s);
}

// Rows found by either spelling of a code, the code as bound first.
QString ordineDellaGrafiaCercata()
{
    return u" ORDER BY CASE WHEN KQ14_CODLAV = ? THEN 0 ELSE 1 END"_s;
}

// The empty text, not Null: readers compare KQ14_CODICE with ''.
DbValue catalogoTesto(const QString &t)
{
    return t.isEmpty() ? DbValue(u""_s) : DbValue(t);
}

Params catalogoParametri(bool cliente, const QString &codLav, const QString &codice)
{
    return cliente ? Params{DbValue(codLav), DbValue(codice)} : Params{DbValue(codLav)};
}

// The filter of the row loaded, and its values: of a code kept under both
// spellings ("PH" and "PH "), two rows, a save or a delete takes the one
// the look-up read, never the other too. A row not stored yet is any row
// of its code, so that one added meanwhile is seen.
QString catalogoFiltroRiga(bool cliente, const RigaCatalogo &r)
{
    return catalogoFiltro(cliente) + (r.nuova || r.codLavSalvato.isEmpty() ? QString() : u" AND KQ14_CODLAV = ?"_s);
}
Params catalogoParametriRiga(bool cliente, const RigaCatalogo &r)
{
    Params p = catalogoParametri(cliente, r.codLav, r.codice);
    if (!r.nuova && !r.codLavSalvato.isEmpty())
        p << DbValue(r.codLavSalvato);
    return p;
}

// The row as stored now, read in the writer's transaction over the row as
// the look-up read it (key and kind kept): nullopt when the read failed
// (the error is the transaction's), an empty inner one when the row is gone.
std::optional<std::optional<RigaCatalogo>> catalogoRigaOra(Transaction &tx, bool cliente, const RigaCatalogo &letta,
                                                           bool lab)
{
    std::optional<Query> q = tx.selectForUpdate(u"SELECT KQ14_DESCRIZIONE, KQ14_PREZZO, KQ14_FORNITORE, KQ14_KIT, "
                                                "KQ14_RTF FROM KQ14_LAVORAZIONI WHERE "_s
                                                    + catalogoFiltroRiga(cliente, letta),
                                                catalogoParametriRiga(cliente, letta));
    if (!q)
        return std::nullopt;
    if (!q->next())
        return std::optional<RigaCatalogo>();
    RigaCatalogo ora = letta;
    ora.descrizione = NullInTesto(q->value(0));
    ora.prezzo = catalogoPrezzoTesto(q->value(1));
    if (lab) {
        ora.fornitore = NullInTesto(q->value(2));
        ora.kit = testoComeSalvato(q->value(3));
        ora.rtf = NullInTesto(q->value(4));
    }
    return std::optional<RigaCatalogo>(ora);
}

} // namespace

CatalogoLavorazioni::CatalogoLavorazioni(QString connessione, bool laboratorio)
    : m_conn(std::move(connessione)), m_lab(laboratorio)
{
}

CatalogoLavorazioni::Esito CatalogoLavorazioni::cerca(const QString &testo)
{
    kit.clear();
    const QString codice = testo.trimmed().toUpper();
    if (codice.size() < 2)
        return Esito::Ignorato;
    const bool cliente = chiave.perCliente();
    const QString codCliente = cliente ? codiceClienteListino(chiave.cliente) : QString();
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ14_CODLAV, KQ14_GRPLAV, KQ14_CODICE, KQ14_DESCRIZIONE, KQ14_PREZZO, KQ14_FORNITORE, "
                "KQ14_KIT, KQ14_RTF FROM KQ14_LAVORAZIONI WHERE "_s
                    + catalogoFiltro(cliente) + ordineDellaGrafiaCercata(),
                catalogoParametri(cliente, codice, codCliente) << DbValue(codice))) {
        m_errore = q.lastError();
        msgBox(u"Errore nella lettura delle lavorazioni: "_s + m_errore, Buttons::Ok, Icon::Critical, u"Errore"_s);
        tieniRiga();
        return Esito::Errore;
    }
    if (q.next()) {
        // The kit as stored: its list and the text written back keep a
        // blank before the first code as before any other.
        riga = RigaCatalogo{NullInTesto(q.value(0)),      NullInTesto(q.value(1)),         NullInTesto(q.value(2)),
                            NullInTesto(q.value(3)),      catalogoPrezzoTesto(q.value(4)), NullInTesto(q.value(5)),
                            testoComeSalvato(q.value(6)), NullInTesto(q.value(7)),         false,
                            testoComeSalvato(q.value(0))};
        m_letta = riga;
        modifica = true;
        if (m_lab)
            kit = caricaKit(riga->kit);
        return Esito::Trovato;
    }
    if (operazione != u"Inserimento") {
        const Answer a = msgBox(u"La lavorazione richeista non esiste. Si desidera inserirla?"_s, Buttons::YesNo,
                                Icon::None, u"TarnoZT"_s);
        if (a != Answer::Yes) {
            riga.reset();
            m_letta.reset();
            modifica = false;
            return Esito::Rifiutato;
        }
    }
    // A new row starts from the general row of its code.
    RigaCatalogo r;
    r.codLav = codice;
    // The list the form shows: opened without a kind (the set-up form's
    // door) that is the general list, and its new rows are general rows,
    // not rows of a kind no list shows.
    r.grpLav = cliente ? u"C"_s : u"G"_s;
    r.codice = codCliente;
    r.nuova = true;
    Query g(m_conn);
    // Of a general code kept under both spellings (two rows), the code's
    // own first, as the look-up takes it: left to the engine, either.
    if (!g.exec(u"SELECT KQ14_DESCRIZIONE, KQ14_PREZZO FROM KQ14_LAVORAZIONI WHERE KQ14_GRPLAV = 'G' AND "_s
                    + codiceDelCatalogo(u"KQ14_CODLAV"_s) + ordineDellaGrafiaCercata(),
                {DbValue(codice), DbValue(codice)})) {
        m_errore = g.lastError();
        msgBox(u"Errore nella lettura delle lavorazioni: "_s + m_errore, Buttons::Ok, Icon::Critical, u"Errore"_s);
        tieniRiga();
        return Esito::Errore;
    }
    if (g.next()) {
        r.descrizione = NullInTesto(g.value(0));
        r.prezzo = catalogoPrezzoTesto(g.value(1));
    }
    m_letta.reset();
    riga = r;
    modifica = true;
    return Esito::Nuovo;
}

void CatalogoLavorazioni::tieniRiga()
{
    // A look-up that could not be read changes nothing: the row held stays
    // loaded as it was, its kit list with it, or a code then added to the
    // kit would write a kit of that code alone.
    if (m_lab && riga)
        kit = caricaKit(riga->kit);
}

void CatalogoLavorazioni::aggiornaKit()
{
    if (riga)
        riga->kit = scriviKit(kit);
}

bool CatalogoLavorazioni::modificata(const RigaCatalogo &mostrata) const
{
    if (!riga)
        return false;
    if (riga->nuova || !m_letta)
        return true;
    const RigaCatalogo &l = *m_letta;
    return mostrata.descrizione != l.descrizione || mostrata.prezzo != l.prezzo ||
           (m_lab && (mostrata.fornitore != l.fornitore || mostrata.kit != l.kit || mostrata.rtf != l.rtf));
}

bool CatalogoLavorazioni::registra()
{
    if (!riga) {
        // Nothing to write, yet the command still ends the insertion.
        operazione.clear();
        chiudi();
        return false;
    }
    const RigaCatalogo r = *riga;
    DbValue prezzo;
    if (!r.prezzo.trimmed().isEmpty()) {
        const std::optional<Amount> a = regional::readTypedAmount(QString(r.prezzo).replace(u'.', u',').trimmed());
        if (!a) {
            msgBox(regional::typedNumberRefused(u"Prezzo"_s), Buttons::Ok, Icon::Warning, u"Gestione lavorazioni"_s);
            return false; // the row stays loaded for correcting
        }
        prezzo = DbValue(*a);
    }
    const bool cliente = r.grpLav == u"C";
    const QString filtroRiga = catalogoFiltroRiga(cliente, r);
    const Params chiaveRiga = catalogoParametriRiga(cliente, r);
    Transaction tx(m_conn);
    // No key is declared: the look-up of the code and the insert are made
    // under the table's lock, so two workstations cannot add it twice.
    tx.lockTable(u"KQ14_LAVORAZIONI"_s);
    const std::optional<DbValue> c =
        tx.scalar(u"SELECT COUNT(*) FROM KQ14_LAVORAZIONI WHERE "_s + filtroRiga, chiaveRiga);
    const bool esiste = c && NullInValuta(*c).toInteger(Rounding::Floor) > 0;
    // Checked again here, under the lock: the look-up is long past.
    QString altrui;
    if (!c)
        altrui = tx.lastError();
    else if (r.nuova && esiste)
        altrui = u"la lavorazione %1 è stata inserita da un'altra postazione nel frattempo"_s.arg(r.codLav);
    else if (!r.nuova && !esiste)
        altrui = u"la lavorazione %1 è stata eliminata da un'altra postazione nel frattempo"_s.arg(r.codLav);
    const RigaCatalogo *letta = r.nuova || !m_letta ? nullptr : &*m_letta;
    // The stored row against the row as the look-up read it: a field typed
    // here that another workstation stored otherwise is not written over
    // unseen.
    if (altrui.isEmpty() && letta && esiste) {
        const std::optional<std::optional<RigaCatalogo>> stored = catalogoRigaOra(tx, cliente, *letta, m_lab);
        if (!stored) {
            altrui = tx.lastError();
        } else if (*stored) {
            const RigaCatalogo &ora = **stored;
            using C = CampoConcorrente<RigaCatalogo>;
            const ConfrontoConcorrente<RigaCatalogo> confronto =
                m_lab ? confrontaConcorrente(*letta, r, ora,
                                             {C{u"Descrizione", &RigaCatalogo::descrizione},
                                              C{u"Prezzo", &RigaCatalogo::prezzo},
                                              C{u"Fornitore", &RigaCatalogo::fornitore}, C{u"Kit", &RigaCatalogo::kit},
                                              C{u"Documento", &RigaCatalogo::rtf}})
                      : confrontaConcorrente(*letta, r, ora,
                                             {C{u"Descrizione", &RigaCatalogo::descrizione},
                                              C{u"Prezzo", &RigaCatalogo::prezzo}});
            if (!confronto.conflitti.isEmpty()) {
                altrui = u"un'altra postazione l'ha modificata nel frattempo ("_s + confronto.conflitti.join(u"; "_s) +
                         u").\nSul modulo restano i dati digitati: premere di nuovo Registra per scriverli al "
                         "posto di questi."_s;
                // The next Registra compares with what was told here.
                m_letta = ora;
                riga = confronto.mostrata;
                if (m_lab)
                    kit = caricaKit(riga->kit);
            }
        }
    }
    if (!altrui.isEmpty()) {
        tx.rollback();
        msgBox(u"La lavorazione non è stata registrata: "_s + altrui, Buttons::Ok, Icon::Warning,
               u"Gestione lavorazioni"_s);
        return false; // what was typed stays loaded
    }
    // Through the declared columns: a value wider than its column (a kit
    // grown code by code) is refused alike on both engines. A stored row
    // takes the fields changed since it was read, and no other.
    RecordValues valori;
    const auto campo = [&](const QString &colonna, QString RigaCatalogo::*membro, const DbValue &valore) {
        if (!letta || r.*membro != letta->*membro)
            valori << std::pair{colonna, valore};
    };
    campo(u"KQ14_DESCRIZIONE"_s, &RigaCatalogo::descrizione, catalogoTesto(r.descrizione));
    campo(u"KQ14_PREZZO"_s, &RigaCatalogo::prezzo, prezzo);
    if (m_lab) {
        campo(u"KQ14_FORNITORE"_s, &RigaCatalogo::fornitore, catalogoTesto(r.fornitore));
        campo(u"KQ14_KIT"_s, &RigaCatalogo::kit, catalogoTesto(r.kit));
        campo(u"KQ14_RTF"_s, &RigaCatalogo::rtf, catalogoTesto(r.rtf));
    }
    const RecordWriter scrittore(u"KQ14_LAVORAZIONI"_s);
    RecordResult scritto;
    scritto.ok = true; // nothing changed on a stored row: nothing to write
    if (!esiste) {
        valori.prepend({u"KQ14_CODICE"_s, catalogoTesto(r.codice)});
        valori.prepend({u"KQ14_GRPLAV"_s, DbValue(r.grpLav)});
        valori.prepend({u"KQ14_CODLAV"_s, DbValue(r.codLav)});
        scritto = scrittore.insert(tx, valori);
    } else if (!valori.isEmpty()) {
        scritto = scrittore.update(tx, valori, filtroRiga, chiaveRiga);
    }
    if (!scritto.ok) {
        // Refused (a value too wide, a statement the database turned down):
        // the row stays loaded for correcting, as for a price that is no number.
        tx.rollback();
        msgBox(u"La lavorazione non è stata registrata: "_s + scritto.error, Buttons::Ok, Icon::Warning,
               u"Gestione lavorazioni"_s);
        return false;
    }
    const bool ok = tx.commit();
    if (!ok) {
        m_errore = tx.lastError();
        msgBox(u"La lavorazione non è stata registrata: "_s + m_errore, Buttons::Ok, Icon::Critical, u"Errore"_s);
    }
    operazione.clear();
    chiudi();
    return ok;
}

void CatalogoLavorazioni::annulla()
{
    operazione.clear();
    chiudi();
}

bool CatalogoLavorazioni::elimina(const QString &codiceBox)
{
    bool fatto = false;
    // The code box decides whether to ask, a row loaded or not; only a
    // stored row has anything to delete.
    if (!codiceBox.trimmed().isEmpty() &&
        msgBox(u"Sei sicuro di voler eliminare questa voce ?"_s, Buttons::YesNo, Icon::None, u"Elimina"_s) ==
            Answer::Yes) {
        if (riga && !riga->nuova) {
            const bool cliente = riga->grpLav == u"C";
            const Params chiave = catalogoParametriRiga(cliente, *riga);
            Transaction tx(m_conn);
            // The row as stored against the row the question was asked on:
            // one another workstation changed meanwhile is not deleted unseen.
            QString altrui;
            if (m_letta) {
                const std::optional<std::optional<RigaCatalogo>> stored = catalogoRigaOra(tx, cliente, *m_letta, m_lab);
                if (stored && *stored) {
                    const RigaCatalogo &ora = **stored;
                    using C = CampoConcorrente<RigaCatalogo>;
                    const C campi[] = {C{u"Descrizione", &RigaCatalogo::descrizione},
                                       C{u"Prezzo", &RigaCatalogo::prezzo}, C{u"Fornitore", &RigaCatalogo::fornitore},
                                       C{u"Kit", &RigaCatalogo::kit}, C{u"Documento", &RigaCatalogo::rtf}};
                    QStringList cambiati;
                    for (const C &c : campi)
                        if (ora.*c.campo != (*m_letta).*c.campo)
                            cambiati << QString::fromUtf16(c.etichetta) + u": "_s + ora.*c.campo;
                    if (!cambiati.isEmpty())
                        tx.fail(u"un'altra postazione l'ha modificata nel frattempo ("_s + cambiati.join(u"; "_s) +
                                u")"_s);
                }
            }
            if (tx.ok())
                tx.exec(u"DELETE FROM KQ14_LAVORAZIONI WHERE "_s + catalogoFiltroRiga(cliente, *riga), chiave);
            fatto = tx.commit();
            if (!fatto) {
                m_errore = tx.lastError();
                tx.rollback();
                msgBox(u"La lavorazione non è stata eliminata: "_s + m_errore, Buttons::Ok, Icon::Critical,
                       u"Errore"_s);
            }
        }
        operazione.clear();
    }
    chiudi();
    return fatto;
}

void CatalogoLavorazioni::nuovo()
{
    operazione = u"Inserimento"_s;
    chiudi();
}

void CatalogoLavorazioni::chiudi()
{
    riga.reset();
    m_letta.reset();
    kit.clear();
    modifica = false;
}

// ---- The printed list -------------------------------------------------------

namespace {

using namespace tz::rpt;

Label &tabLavoEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.family = u"Tahoma"_s;
    l.font.size = 9;
    l.font.bold = true;
    return l;
}

Field &tabLavoCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato, const QString &formato = {})
{
    Field &f = s.addField(nome, r, dato, formato);
    f.font.family = u"Tahoma"_s;
    f.font.size = 9;
    return f;
}

} // namespace

ActTabLavo::ActTabLavo()
{
    caption = u"Tabella delle lavorazioni"_s;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1410);
    Label &titolo = tabLavoEtichetta(ph, u"lbltitolo"_s, {142, 283, 10771, 400}, u"Tabella delle lavorazioni"_s);
    titolo.font.size = 14;
    titolo.align = Align::Center;
    tabLavoEtichetta(ph, u"Label5"_s, {150, 780, 7512, 283}, u"Codice"_s);
    tabLavoEtichetta(ph, u"Label4"_s, {2268, 780, 7512, 283}, u"Descrizione"_s);
    tabLavoEtichetta(ph, u"Label3"_s, {9780, 709, 708, 283}, u"Prezzo"_s).align = Align::Right;
    ph.addLine(u"Line1"_s, 0, 1063, 10900, 1063);
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa(), 500, 5000); };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 285);
    tabLavoCampo(det, u"Field4"_s, {150, 0, 1417, 283}, u"codice"_s);
    tabLavoCampo(det, u"Field2"_s, {2268, 0, 6661, 283}, u"descrizione"_s);
    tabLavoCampo(det, u"Field3"_s, {9213, 0, 1275, 283}, u"prezzo"_s, u"#,##0.00"_s).align = Align::Right;

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 570);
    pf.addLine(u"Line3"_s, 0, 71, 10900, 71);
    tabLavoEtichetta(pf, u"lblPage"_s, {8575, 142, 992, 284}, u"Pagina"_s).align = Align::Right;
    tabLavoCampo(pf, u"txtPage"_s, {9567, 142, 425, 284}, {}).summary = Summary::PageNumber;
    tabLavoEtichetta(pf, u"lblOf"_s, {9992, 142, 284, 284}, u"di"_s).align = Align::Center;
    tabLavoCampo(pf, u"txtPages"_s, {10276, 142, 496, 284}, {}).summary = Summary::PageCount;
}

rpt::RunResult stampaListino(rpt::OutputSink &uscita, const QString &connessione, const ChiaveListino &k)
{
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(u"actTabLavo"_s);
    if (!report)
        return {false, u"Layout actTabLavo non disponibile"_s, 0};
    const SqlSelezione q = queryListino(k);
    report->dataControl.connectionString = connessione;
    report->dataControl.source = q.sql;
    report->dataControl.params = q.params;
    const rpt::RunResult r = report->run();
    if (r.ok)
        uscita.preview(report->document());
    return r;
}

} // namespace tz::lab
