#include "finepezza.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/metri.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/criterinorma.h"
#include "quality/recordpezza.h"
#include "quality/rigadifetto.h"
#include "quality/stazione.h"
#include "quality/testi.h"
#include "station/dispostazione.h"

#include <QDir>
#include <QFileInfo>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kTabPezze = u"KQ02_PEZZE"_s;
const QString kTabDifetti = u"KQ03_DIFETTI"_s;
const QString kDovePezza = u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
// The caption of the Remaldi mode's box of the customer piece's declared metres.
const QString kDidascaliaQvdrDichiarati = u"Metri dichiarati della pezza del cliente"_s;

// A number as the station reads what it wrote itself (captions, counts,
// the counter) and what the run has checked already: the typed reader,
// empty or not a number is 0. The fields the operator types are checked
// first, each with its own message (campiDigitati).
Amount numeroFp(const QString &testo)
{
    return regional::readTypedAmount(testo).value_or(Amount());
}

// A value with exactly two decimals loses the second one (cut, not rounded):
// 12,34 becomes 12,3; 12,3 and 12,345 stay.
Amount taglioDecimaleFp(Amount v)
{
    const int64_t raw = v.raw();
    const int64_t resto = raw % 1000;
    if (raw % 100 != 0 || resto == 0)
        return v;
    return Amount::fromRaw(raw - resto);
}

int chiediFp(const DomandaCausaFine &d)
{
    const QStringList &r = d.risposte;
    auto at = [&](int i) { return i < r.size() ? r.at(i) : QString(); };
    return d.cinque ? Domanda5(d.testo, at(0), at(1), at(2), at(3), at(4)) : Domanda3(d.testo, at(0), at(1), at(2));
}

QString passoFp(const QString &passo)
{
    return u"Pezza non salvata: errore del database durante "_s + passo + u"."_s;
}

} // namespace

QString chiaveZerirad(const QString &chiave)
{
    return LeggiIni(pathZeriradIni(), u"Zerirad"_s, chiave);
}

QString didascaliaColonnaPezza(const QString &colonna)
{
    for (int i : CampiTarno::campiLegati(OrigineCampo::Pezza))
        if (CampiTarno::colonna(i).compare(colonna, Qt::CaseInsensitive) == 0 && !CampiTarno::didascalia(i).isEmpty())
            return CampiTarno::didascalia(i);
    return colonna;
}

// Everything the run decided before the transaction.
struct FinePezza::Piano {
    Amount contatore;             // the reading taken at the start (+ a reopened scrap piece)
    SceltaCausaFine scelta;
    int causa = 0;
    TipoNumerazione tipo = TipoNumerazione::Finita;
    bool nuovaRiga = true;
    bool definitiva = false;      // a stored suspended piece made finished (answer 5)
    QString dispo;                // field 0, trimmed
    QString dispoTesto;           // field 0 as typed
    Amount progressivo;           // existing row: its progressive when the run started
    DbValue numeroPezza;          // existing row: its global number
    QHash<QString, DbValue> rigaEsistente; // existing row as stored
    // Existing row: the save count of the row the station shows (as loaded,
    // or as this station stored it), compared inside the save.
    int64_t versioneCaricata = 0;
    bool scartoRipreso = false;   // a scrap piece chosen in this run
    bool creaTaglio = false;      // "Vuoi creare un taglio?" answered yes
    bool mantieniScelta = false;

    // After the mark-up.
    Amount contatoreFinale;
    QString originale = u"0"_s;
    QString addMetri;
    QString lblpezza;
    QString lblmt;
    QString nDif;
    QStringList righe;            // without back-side marks
    QStringList immagini;
    QList<bool> retroRighe;       // the side of each row: true for the back
    bool entrambiLati = false;    // the rows are both sides of the piece
    QStringList altroLato;        // a list of one side on a stored piece: the stored rows of the other side
    QList<Amount> bonificiRighe;
    RecordValues valori;          // the piece record but the numbers
    // Totals of the rows.
    Amount bonificoTotale, lunghezzaDifetti, lunghezzaPiu;
    int contaP = 0, contaM = 0, contaG = 0, contaK = 0, contaPiu = 0;
    Amount mtLordi;
    Amount metri;                 // the piece's length: the final count less the start

    NumeriPezza numeri;
    QList<ValutazioneStazione::Avviso> avvisiScelta; // the grade's messages, shown after the save
    RecordValues scritti;         // the piece record as the save wrote it
    Amount sceltaFinale, bonificoFinale;
    QString sceltaNorma, punti;
};

FinePezza::FinePezza(ContestoStazione &ctx, DatiFinePezza &dati, AgganciFinePezza agganci)
    : m_ctx(ctx), m_dati(dati), m_agganci(std::move(agganci))
{
}

EsitoFinePezza FinePezza::verificaZerirad()
{
    m_rapporto.verifica = true;
    QString cartella = chiaveZerirad(u"Verifica"_s);
    const QFileInfo info(QString(cartella).replace(u'\\', u'/'));
    if (cartella.trimmed().isEmpty() || !info.isDir() || !info.isWritable()) {
        msgBox(u"Verifica non registrata: la cartella del file di verifica (zerirad.ini, [Zerirad] Verifica) "
               u"manca o non è scrivibile."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }
    const QString file = QString(cartella).replace(u'\\', u'/') + u"testzerirad.ini"_s;
    const QString sezione = m_ctx.campi.testo(43);
    const QDate oggi = m_agganci.adesso ? m_agganci.adesso().date() : QDate::currentDate();
    if (!ScriviIni(file, sezione, u"data"_s, oggi.toString(u"dd/MM/yyyy"_s))
        || !ScriviIni(file, sezione, u"metri"_s, m_ctx.metriContatore())) {
        msgBox(u"Verifica non registrata: impossibile scrivere "_s + QDir::toNativeSeparators(file) + u"."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }
    m_ctx.stato.NoUpdt = true;
    if (m_agganci.azzeraMaschera)
        m_agganci.azzeraMaschera();
    m_ctx.stato.NoUpdt = false;
    m_ctx.stato.lblVer = false;
    m_dati.frmPezzaVisibile = true;
    msgBox(u"VERIFICA ZERIRAD COMPLETATA"_s);
    return EsitoFinePezza::NonSalvata;
}

bool FinePezza::controlliModifica()
{
    const CampiTarno &c = m_ctx.campi;
    const Amount peso = numeroFp(c.testo(35));
    if (peso.isZero()) {
        msgBox(u"Peso mancante. Impossibile salvare la pezza"_s);
        return false;
    }
    if (c.testo(20).isEmpty() && chiaveZerirad(u"NoBagno"_s).trimmed() != u"s"_s) {
        msgBox(u"Bagno mancante. Impossibile salvare la pezza"_s);
        return false;
    }
    if (c.testo(17).isEmpty()) {
        msgBox(u"Scelta mancante. Impossibile salvare la pezza"_s);
        return false;
    }
    const Amount limite = numeroFp(chiaveZerirad(u"MaxKG"_s));
    if (limite > Amount() && peso > limite)
        msgBox(u"Il peso della pezza supera il peso massimo consentito"_s, Buttons::Ok, Icon::Warning,
               u"Attenzione!"_s);
    return true;
}

bool FinePezza::campiDigitati(Piano &p)
{
    const CampiTarno &c = m_ctx.campi;
    const RecordCampi record = recordPezzaDaCampi(c.rigaDaSalvare(OrigineCampo::Pezza), &didascaliaColonnaPezza);
    if (!record.ok()) {
        msgBox(record.rifiuto, Buttons::Ok, Icon::Warning);
        return false;
    }
    p.valori = record.valori;
    // The weft skew measures, unbound: stored as the numbers they read.
    for (int i = 201; i <= 210; ++i)
        if (const auto rifiuto = rifiutoNumeroCampo(c.testo(i), CampiTarno::didascalia(i))) {
            msgBox(*rifiuto, Buttons::Ok, Icon::Warning);
            return false;
        }
    // The declared metres of the customer's piece (Remaldi mode), typed into their box.
    if (m_dati.primaEsecuzione && m_ctx.stato.qvd())
        if (const auto rifiuto = rifiutoNumeroCampo(m_dati.qvdrDichiaratiPezza, kDidascaliaQvdrDichiarati)) {
            msgBox(*rifiuto, Buttons::Ok, Icon::Warning);
            return false;
        }
    return true;
}

EsitoFinePezza FinePezza::esegui()
{
    m_rapporto = {};
    CampiTarno &campi = m_ctx.campi;
    StationState &stato = m_ctx.stato;

    // Prologue: the recovery file first, whatever follows.
    if (m_agganci.scriviRecupero)
        m_agganci.scriviRecupero(m_ctx, m_dati);
    m_dati.numProgStampa = 0;
    if (m_agganci.chiudiPesa)
        m_agganci.chiudiPesa();
    stato.lblinizio = u"0"_s;
    stato.PrimaALT = u"ALT"_s;

    if (m_dati.primaEsecuzione && campi.testo(0) == u"TEST"_s)
        return verificaZerirad();

    // Every typed field first: one the piece record cannot hold stops the
    // run before any question, with nothing changed.
    Piano p;
    if (!campiDigitati(p))
        return EsitoFinePezza::NonSalvata;

    const Amount progCampo = Amount::fromDouble(regional::leadingNumber(campi.testo(10))).value_or(Amount());
    if (!m_dati.primaEsecuzione && progCampo < Amount(7000) && !controlliModifica())
        return EsitoFinePezza::NonSalvata;

    p.dispoTesto = campi.testo(0);
    p.dispo = p.dispoTesto.trimmed();
    // The one reading of the counter for the whole run.
    p.contatore = numeroFp(m_ctx.metriContatore());
    p.lblpezza = m_dati.lblpezza;
    p.lblmt = m_dati.lblmt;
    p.nDif = m_dati.nDif;
    // Each row on its own side, its code without the back-side mark: the
    // allowance, the counts and the records read the rows as stored.
    p.entrambiLati = m_dati.entrambiLati;
    RigheSulLato sulLato = righeSulLoroLato(m_dati.righe, m_dati.lati, p.entrambiLati, m_dati.retro);
    p.righe = std::move(sulLato.righe);
    p.retroRighe = std::move(sulLato.retro);
    p.immagini = m_dati.immagini;
    while (p.immagini.size() < p.righe.size())
        p.immagini.append(QString());

    const std::optional<DispoStazione> &dispo = m_ctx.dispo.dispo();
    const Norma norma = dispo ? dispo->norma : Norma();

    // The Remaldi metre limits: warnings only.
    if (m_dati.primaEsecuzione && stato.qvd()) {
        struct Limite {
            QString dichiarati, resto, soglia, perc2, perc1, testo;
        };
        const Limite limiti[] = {
            {m_dati.qvdrDichiaratiPezza, m_dati.qvdrRestoPezza, stato.QvdrLimiteP, stato.QvdrPerc2P, stato.QvdrPerc1P,
             u"I metri visitati eccedono il limite dichiarato pezza. Avvertire l'ufficio"_s},
            {m_dati.qvdrDichiaratiDispo, m_dati.qvdrRestoDispo, stato.QvdrLimiteD, stato.QvdrPerc2D, stato.QvdrPerc1D,
             u"I metri visitati eccedono il limite dichiarato disposizione. Avvertire l'ufficio"_s},
        };
        for (const Limite &l : limiti) {
            const Amount d = numeroFp(l.dichiarati);
            const Amount r = numeroFp(l.resto);
            if (!(d > Amount()) || !(r < Amount()))
                continue;
            const auto e = (r.abs() * Amount(100)).dividedBy(d);
            const Amount t = d > numeroFp(l.soglia) ? numeroFp(l.perc2) : numeroFp(l.perc1);
            if (e && *e > t)
                msgBox(l.testo, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        }
    }

    // The confirmation and its cause.
    InputCausaFine in;
    in.stato = stato.FrmNascosto;
    in.progressivo = progCampo;
    in.remaldi = stato.qvd();
    in.copiando = m_dati.copiando;
    in.scarto = chiaveZerirad(u"Scarto"_s);
    in.profiloNorma = norma.PSP;
    const std::optional<DomandaCausaFine> domanda = domandaCausaFine(in);
    m_dati.copiando = false;
    p.scelta = sceltaCausaFine(in, domanda ? chiediFp(*domanda) : 0);
    m_rapporto.codice = p.scelta.codice;
    if (p.scelta.codice == 1)
        return EsitoFinePezza::NonSalvata;
    if (p.scelta.chiediCausa) {
        const int c = chiediFp(domandaCausale());
        p.causa = c >= 0 && c <= 4 ? c : 0;
    }
    m_rapporto.causa = p.causa;

    // Which row the piece is, and from which range a new one is numbered.
    const bool esistente = stato.FrmNascosto == StatoPezza::Riapri
                           || (!m_dati.primaEsecuzione && stato.FrmNascosto != StatoPezza::Nuovo
                               && stato.FrmNascosto != StatoPezza::Scarto
                               && stato.FrmNascosto != StatoPezza::Sospesa);
    if (esistente) {
        p.nuovaRiga = false;
        p.definitiva = p.scelta.codice == 5;
        p.progressivo = progCampo;
        p.tipo = progCampo >= Amount(9000)   ? TipoNumerazione::Scarto
                 : progCampo >= Amount(7000) ? TipoNumerazione::Sospesa
                                             : TipoNumerazione::Finita;
    } else if (p.scelta.codice == 3 || stato.FrmNascosto == StatoPezza::Sospesa) {
        p.tipo = TipoNumerazione::Sospesa;
    } else if (p.scelta.codice == 2 || stato.FrmNascosto == StatoPezza::Scarto) {
        p.tipo = TipoNumerazione::Scarto;
    }

    // The scrap dialog: a new scrap piece, or the length added to one of the
    // work order's scrap pieces.
    if (p.scelta.codice == 2 && stato.FrmNascosto == StatoPezza::Nuovo) {
        const bool generale = chiaveZerirad(u"IdPezza"_s) == u"generale"_s;
        const auto voci = vociScarto(p.dispo, generale, m_ctx.connection);
        if (!voci) {
            erroreDb(u"Impossibile leggere le pezze di scarto della disposizione."_s,
                     Query(connectionOrMain(m_ctx.connection)).lastError());
            return EsitoFinePezza::NonSalvata;
        }
        QStringList righeVoci;
        for (const VoceScarto &v : *voci)
            righeVoci << v.riga;
        const std::optional<int> scelto = m_agganci.sceltaScarto ? m_agganci.sceltaScarto(righeVoci) : std::nullopt;
        if (scelto && *scelto >= 0 && *scelto < voci->size()) {
            const VoceScarto &v = voci->at(*scelto);
            p.nuovaRiga = false;
            p.progressivo = v.progressivo;
            Query q(connectionOrMain(m_ctx.connection));
            if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE "_s + kDovePezza, {p.dispo, v.progressivo}) || !q.next()) {
                msgBox(u"La pezza di scarto scelta non è più presente: pezza non salvata."_s, Buttons::Ok,
                       Icon::Warning);
                return EsitoFinePezza::NonSalvata;
            }
            const Amount lunghezza = NullInValuta(q.value(u"KQ02_MT_LORDI"_s));
            // The scrap piece is taken up as it is stored now.
            p.versioneCaricata = versionePezza(q.value(colonnaVersionePezza()));
            p.scartoRipreso = true;
            QStringList sue = righeDifettiPezza(p.dispo, v.progressivo,
                                                m_dati.retro ? FacciaDifetti::Retro : FacciaDifetti::Fronte,
                                                m_ctx.connection);
            if (m_agganci.inverti)
                sue = m_agganci.inverti(sue, lunghezza);
            QStringList immagini(sue.size(), QString());
            immagini += p.immagini;
            QList<bool> lati(sue.size(), m_dati.retro);
            lati += p.retroRighe;
            p.righe = accodaRigheScarto(sue, p.righe, lunghezza);
            p.immagini = immagini;
            p.retroRighe = lati;
            p.contatore = p.contatore + lunghezza;
            p.nDif = NullInTesto(numeroFp(p.nDif) + NullInValuta(q.value(u"KQ02_N_DIFETTI"_s)));
            p.lblpezza = NullInTesto(q.value(u"KQ02_NUMPEZCLI"_s));
            p.lblmt = NullInTesto(q.value(u"KQ02_MT_DICHIAR"_s));
        }
    }

    // The stored row of an existing piece: the run adds its times and
    // counts to it.
    if (!p.nuovaRiga && !p.scartoRipreso)
        p.versioneCaricata = versionePezza(campi.riga(OrigineCampo::Pezza).value(colonnaVersionePezza()));
    if (!p.nuovaRiga) {
        Query q(connectionOrMain(m_ctx.connection));
        if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE "_s + kDovePezza, {p.dispo, p.progressivo}) || !q.next()) {
            msgBox(u"La pezza %1/%2 non è presente in archivio: pezza non salvata."_s.arg(p.dispo,
                                                                                         NullInTesto(p.progressivo)),
                   Buttons::Ok, Icon::Warning);
            return EsitoFinePezza::NonSalvata;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            p.rigaEsistente.insert(q.columnName(i).toUpper(), q.value(i));
        p.numeroPezza = p.rigaEsistente.value(u"KQ02_NUM_PEZZA"_s);
    }

    // The numbering's own question, the cut, asked now: nothing may be
    // asked once the save has begun. Cancel stops the run.
    {
        RichiestaNumeri r = richiestaNumeri(m_ctx);
        r.lblpezza = p.lblpezza;
        QString errore;
        const std::optional<bool> taglio = domandaTaglio(r, &errore);
        if (!taglio) {
            erroreDb(u"Impossibile leggere i numeri pezza cliente della disposizione."_s, errore);
            return EsitoFinePezza::NonSalvata;
        }
        m_rapporto.taglioChiesto = *taglio;
        if (*taglio) {
            const Answer a = PromptService::current().message(u"Vuoi creare un taglio?"_s, Buttons::YesNoCancel,
                                                              Icon::Question);
            if (a != Answer::Yes && a != Answer::No)
                return EsitoFinePezza::NonSalvata;
            p.creaTaglio = a == Answer::Yes;
        }
    }

    if (!m_dati.aperti.isEmpty()
        && !askYesNo(u"Ci sono dei difetti aperti. Si desidera proseguire comunque chiudendo in automatico i difetti?"_s))
        return EsitoFinePezza::NonSalvata;

    if (!(p.contatore > Amount())) {
        msgBox(u"Pezza non verificata"_s);
        return EsitoFinePezza::NonSalvata;
    }
    if (stato.lblcontmetri == u"S"_s && !stato.qvd() && p.contatore > numeroFp(campi.testo(40)))
        msgBox(u"I metri zeriradti eccedono i metri dichiarati dal cliente. Si consiglia di verificare eventuali "
               u"anomalie"_s,
               Buttons::Ok, Icon::None, u"Attenzione"_s);

    // --- What the save will store (the station keeps it only once stored) ---
    // The mark-up of the metres, once per piece: a run on a stored piece
    // keeps the length it was stored with.
    p.contatoreFinale = p.contatore;
    p.originale = u"0"_s;
    p.addMetri = m_dati.addMetri;
    if (m_dati.primaEsecuzione && norma.maggiora > Amount()) {
        p.originale = NullInTesto(p.contatore);
        const Amount u = (p.contatore * norma.maggiora).dividedBy(Amount(100)).value_or(Amount()).round(2);
        p.addMetri = NullInTesto((numeroFp(m_dati.addMetri) + u).round(2));
        p.contatoreFinale = (p.contatore + u).round(2);
    }
    if (p.contatoreFinale.overflowed()) {
        msgBox(u"Metri della pezza fuori misura: pezza non salvata."_s, Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }

    // The open defects end at the count.
    for (const QString &aperto : std::as_const(m_dati.aperti)) {
        p.righe << aperto.left(17).leftJustified(17) + NullInTesto(p.contatoreFinale).rightJustified(10);
        p.immagini << QString();
        p.retroRighe << m_dati.retro;
    }

    // The automatic inversion of a piece ended normally (not "SOSPENDI (non
    // inverte difetti)", not on a stored piece saved again, not where the
    // norm forbids it): the rows are stored mirrored, in the same save.
    if (m_agganci.inverti && stato.lblinverti == u"s"_s && m_dati.frmPezzaVisibile && p.scelta.codice != 7
        && norma.flag2 != u"N"_s) {
        const QStringList invertite = m_agganci.inverti(p.righe, p.contatoreFinale - numeroFp(stato.lblinizio));
        if (invertite.size() == p.righe.size())
            p.righe = invertite;
    }

    // The panel and garment sizes the allowance of the piece needs, asked
    // now, once each: the rows shown and, on a stored piece, its rows of the
    // other side, which the grading of the save reads as well. No answer
    // stops the run with nothing changed; the sizes given are kept.
    const CriteriNorma criteri = criteriDaNorma(norma);
    MisurePannello misure = m_dati.misure;
    {
        if (!p.nuovaRiga && !p.definitiva && !p.entrambiLati)
            p.altroLato = righeDifettiPezza(p.dispo, p.progressivo,
                                            m_dati.retro ? FacciaDifetti::Fronte : FacciaDifetti::Retro,
                                            m_ctx.connection);
        const QStringList tutte = p.righe + p.altroLato;
        const bool date = chiediMisure(tutte, criteri, misure);
        m_dati.misure = misure;
        if (!date)
            return EsitoFinePezza::NonSalvata;
    }

    // The counts and the defect length of the piece, over both its sides:
    // the piece's grade reads them, and a save of one side must not drop
    // the other side's defects from them.
    auto conta = [&p](const QString &riga) {
        if (rigaDiMisura(riga))
            return;
        const RigaDifetto r = RigaDifetto::leggi(riga);
        const QString testa = riga.left(7).trimmed();
        const Amount lung = r.a() - r.da();
        p.lunghezzaDifetti += lung;
        switch (testa.isEmpty() ? u' ' : testa.back().toUpper().unicode()) {
        case u'P': ++p.contaP; break;
        case u'M': ++p.contaM; break;
        case u'G': ++p.contaG; break;
        case u'K': ++p.contaK; break;
        case u'+': ++p.contaPiu; p.lunghezzaPiu += lung; break;
        default: break;
        }
    };
    // Allowance of each row and its totals.
    int puntiformi = 0;
    const Amount noBon = norma.NoBon;
    for (const QString &riga : std::as_const(p.righe)) {
        const RigaDifetto r = RigaDifetto::leggi(riga);
        const bool misura = rigaDiMisura(riga);
        const QString testa = riga.left(7).trimmed();
        const bool piu = testa.endsWith(u'+');
        if (!misura && !piu && r.daMetri == r.aMetri)
            ++puntiformi;
        Amount bon;
        if (r.da() != r.a() || piu || Amount(puntiformi) > noBon)
            bon = bonificoRiga(riga, criteri, misure);
        p.bonificiRighe << bon;
        p.bonificoTotale += bon;
        conta(riga);
    }
    for (const QString &riga : std::as_const(p.altroLato))
        conta(riga);
    m_dati.misure = misure;

    // Totals on the piece.
    const Amount metri = p.contatoreFinale - numeroFp(stato.lblinizio);
    p.metri = metri;
    Amount bonifico = p.bonificoTotale;
    if (norma.BonGen > Amount())
        bonifico += numeroFp(p.nDif) * norma.BonGen;
    if ((norma.critbon == u"1"_s || norma.critbon == u"9"_s || norma.critbon == u"6"_s || norma.critbon == u"2"_s)
        && bonifico > metri)
        bonifico = metri;
    Amount difCont = p.lunghezzaDifetti;
    if (norma.flag1 == u"V"_s) {
        difCont = taglioDecimaleFp(difCont);
        bonifico = taglioDecimaleFp(bonifico);
    }
    if (stato.lblArroMate) {
        p.mtLordi = ArrotondaMetri(metri, norma.flag1);
    } else {
        if (norma.flag1 == u"V"_s)
            p.mtLordi = taglioDecimaleFp(metri);
        else if (norma.flag1 == u"C"_s)
            p.mtLordi = Amount(static_cast<long long>(metri.wholePart())) + (metri.fractionDigits4() >= 5000 ? Amount::fromRaw(5000) : Amount());
        else
            p.mtLordi = metri;
        if (bonifico > p.mtLordi)
            bonifico = p.mtLordi;
    }
    if (bonifico.overflowed() || difCont.overflowed()) {
        msgBox(u"Abbuono della pezza fuori misura: pezza non salvata."_s, Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }

    // The record: the bound fields as they stand (read at the start), then
    // what the end of piece computes over them.
    const QDateTime adesso = m_agganci.adesso ? m_agganci.adesso() : QDateTime::currentDateTime();
    auto precedente = [&](const QString &colonna) { return NullInValuta(p.rigaEsistente.value(colonna)); };
    RecordValues &v = p.valori;
    setRecordValue(v, u"KQ02_COD_NUMERO_KQ01"_s, p.dispo);
    if (p.nuovaRiga) {
        setRecordValue(v, u"KQ02_CASSA"_s, stato.lblCASSA);
        setRecordValue(v, u"KQ02_TEST15"_s, adesso.toString(u"HH:mm"_s));
        setRecordValue(v, u"KQ02_PEZZA_FORN"_s, p.dispoTesto);
        setRecordValue(v, u"KQ02_IMPORTSTATUS"_s, u"0"_s);
        QString bagno = dispo ? NullInTesto(dispo->campo(u"KQ01_BAGNO"_s)) : campi.testo(3);
        if (bagno.trimmed().isEmpty() && p.tipo == TipoNumerazione::Scarto)
            bagno = chiaveZerirad(u"BagnoScarto"_s);
        setRecordValue(v, u"KQ02_BAGNO"_s, bagno);
    }
    for (int i = 0; i < 10; ++i)
        setRecordValue(v, u"KQ02_STF%1"_s.arg(i + 1), NullInTesto(numeroFp(campi.testo(201 + i))));
    setRecordValue(v, u"KQ02_ACCETTATA"_s, m_dati.accettata ? 1 : 0);
    if (stato.qvd())
        setRecordValue(v, u"KQ02_TEST1"_s, codiceCausale(p.causa));
    setRecordValue(v, u"KQ02_TESSITURA"_s, m_dati.lbltessi);
    setRecordValue(v, u"KQ02_TELAIO"_s, m_dati.lbltela);
    setRecordValue(v, u"KQ02_PZTESSI"_s, m_dati.lblpztessi);
    setRecordValue(v, u"KQ02_STATO"_s, u"A"_s);
    setRecordValue(v, u"KQ02_COMMENTO"_s, (campi.testo(21) + u" "_s + stato.lblAppunti.trimmed()).trimmed());
    Amount tempoNet = precedente(u"KQ02_TEMPO_NET"_s) + numeroFp(m_dati.tempoNetto);
    const Amount tempoLav = precedente(u"KQ02_TEMPO_LAV"_s) + numeroFp(m_dati.tempoLavoro);
    if (tempoNet > tempoLav)
        tempoNet = Amount(int((tempoLav * Amount::fromRaw(9000)).toInteger(Rounding::HalfEven)));
    setRecordValue(v, u"KQ02_TEMPO_NET"_s, tempoNet);
    setRecordValue(v, u"KQ02_TEMPO_LAV"_s, tempoLav);
    setRecordValue(v, u"KQ02_ALTEZZADIC"_s, numeroFp(campi.testo(36)));
    setRecordValue(v, u"KQ02_ALTTOTDIC"_s, NullInTesto(numeroFp(campi.testo(2))));
    setRecordValue(v, u"KQ02_BONCONC"_s, Amount());
    if (p.rigaEsistente.value(u"KQ02_NUM_PACKL_KQ04"_s).isNull())
        setRecordValue(v, u"KQ02_NUM_PACKL_KQ04"_s, Amount());
    else
        setRecordValue(v, u"KQ02_NUM_PACKL_KQ04"_s, p.rigaEsistente.value(u"KQ02_NUM_PACKL_KQ04"_s));
    setRecordValue(v, u"KQ02_LUNGORIGINALE"_s, numeroFp(p.originale));
    setRecordValue(v, u"KQ02_MT_DICHIAR"_s, numeroFp(p.lblmt));
    setRecordValue(v, u"KQ02_BONMT"_s, Amount());
    if (dispo) {
        setRecordValue(v, u"KQ02_PESOMTL"_s, dispo->campo(u"KQ01_PESOMTL"_s));
        setRecordValue(v, u"KQ02_PESOMTQ"_s, dispo->campo(u"KQ01_PMQRIL"_s));
    }
    setRecordValue(v, u"KQ02_MANICHETTE"_s, precedente(u"KQ02_MANICHETTE"_s) + Amount(stato.contaman));
    setRecordValue(v, u"KQ02_STABILITA"_s, precedente(u"KQ02_STABILITA"_s) + Amount(stato.contasta));
    if (chiaveZerirad(u"IdPezza"_s) != u"generale"_s)
        setRecordValue(v, u"KQ02_RAPPORTO"_s, Amount(static_cast<long long>(numeroFp(m_dati.panL).wholePart())));
    if (stato.qvd()) {
        const int64_t pannelli = numeroFp(m_dati.panN).wholePart();
        setRecordValue(v, u"KQ02_PANNELLO"_s, QString::number(pannelli));
        setRecordValue(v, u"KQ02_PAN1"_s, numeroFp(m_dati.numDife));
        const Amount capi = numeroFp(m_dati.nCapi);
        if (capi > Amount()) {
            setRecordValue(v, u"KQ02_RP2"_s,
                    NullInTesto(Amount(static_cast<long long>(pannelli)) * capi - numeroFp(m_dati.numDife)));
            setRecordValue(v, u"KQ02_RP3"_s, NullInTesto(numeroFp(m_dati.numDife)));
        }
    }
    setRecordValue(v, u"KQ02_BONIFICO"_s, bonifico);
    setRecordValue(v, u"KQ02_DIFCONT"_s, difCont);
    setRecordValue(v, u"KQ02_NUMDIFP"_s, Amount(p.contaP));
    setRecordValue(v, u"KQ02_NUMDIFM"_s, Amount(p.contaM));
    setRecordValue(v, u"KQ02_NUMDIFG"_s, Amount(p.contaG));
    setRecordValue(v, u"KQ02_NUMDIFK"_s, Amount(p.contaK));
    const Amount numDifS = stato.qvd() && norma.BonG > Amount()
                               ? Amount(static_cast<long long>(p.lunghezzaPiu.dividedBy(norma.BonG).value_or(Amount()).toInteger()))
                               : Amount(p.contaPiu);
    setRecordValue(v, u"KQ02_NUMDIFS"_s, numDifS);
    setRecordValue(v, u"KQ02_N_DIFETTI"_s, numeroFp(p.nDif));
    setRecordValue(v, u"KQ02_MT_LORDI"_s, p.mtLordi);
    setRecordValue(v, u"KQ02_SOSP"_s, u""_s); // empty text, never Null: the reopening lists leave Null rows out
    setRecordValue(v, u"KQ02_MACCHINA"_s, campi.testo(43));
    if (NullInTesto(p.rigaEsistente.value(u"KQ02_OPERATORE_KQ06"_s)).trimmed().isEmpty())
        setRecordValue(v, u"KQ02_DATA_LAV"_s, DbValue(adesso.date()));
    setRecordValue(v, u"KQ02_OPERATORE_KQ06"_s, campi.testo(42).toUpper());
    setRecordValue(v, u"KQ02_COMMENTO2"_s, DescrizioneCommento(campi.testo(21), 0, m_ctx.connection));
    if (!p.definitiva && !p.nuovaRiga && p.rigaEsistente.contains(u"KQ02_SCELTA"_s)
        && campi.testo(17).trimmed().isEmpty())
        setRecordValue(v, u"KQ02_SCELTA"_s, p.rigaEsistente.value(u"KQ02_SCELTA"_s));

    // The grade the operator may keep: asked now, on the grade the rows
    // give, since nothing may be asked once the save has begun.
    const DbValue sceltaSalvata = p.rigaEsistente.value(u"KQ02_SCELTA"_s);
    if (!p.nuovaRiga && NullInValuta(sceltaSalvata) > Amount() && m_dati.sceltaModificabile
        && !campi.testo(35).trimmed().isEmpty()) {
        PezzaStazione prova;
        prova.dispo = p.dispo;
        prova.progressivo = NullInTesto(p.progressivo);
        prova.numeroPezza = p.numeroPezza;
        prova.altezzaMisurata = campi.testo(28);
        prova.mtLordi = p.mtLordi;
        prova.bonifico = bonifico;
        prova.numDifP = Amount(p.contaP);
        prova.numDifM = Amount(p.contaM);
        prova.numDifG = Amount(p.contaG);
        prova.numDifS = numDifS;
        prova.numDifK = Amount(p.contaK);
        prova.commento = NullInTesto(recordValue(v, u"KQ02_COMMENTO"_s));
        prova.numPezCli = p.lblpezza;
        const int calcolata = int(ValutazioneStazione(prova, m_ctx.connection).CalcolaScelta().toInteger());
        if (int(regional::leadingNumber(campi.testo(17))) != calcolata)
            p.mantieniScelta = PromptService::current().message(
                                   u"La scelta indicata è diversa da quella calcolata. Vuoi mantenere la scelta attuale?"_s,
                                   Buttons::YesNo, Icon::Question)
                               == Answer::Yes;
    }

    // --- The changes -----------------------------------------------------
    stato.visita = false;
    if (m_agganci.releFinePezza)
        m_agganci.releFinePezza();

    if (!salva(p))
        return EsitoFinePezza::NonSalvata;
    dopoSalvataggio(p);
    return EsitoFinePezza::Salvata;
}

bool FinePezza::salva(Piano &p)
{
    const QString conn = connectionOrMain(m_ctx.connection);
    for (int tentativo = 1; tentativo <= 2; ++tentativo) {
        m_rapporto.tentativi = tentativo;
        m_rapporto.passo.clear();
        bool riuscita = false;
        bool doppione = false;
        QString errore;
        QString erroreNumeri;
        {
            Transaction tx(conn);
            riuscita = tx.ok() && scriviTransazione(p, tx, &erroreNumeri) && tx.commit();
            if (!riuscita) {
                doppione = tx.failedOnDuplicate();
                errore = tx.lastError();
                if (m_rapporto.passo.isEmpty())
                    m_rapporto.passo = u"l'apertura del salvataggio"_s;
                tx.rollback();
            }
        }
        if (riuscita)
            return true;
        if (!erroreNumeri.isEmpty()) {
            msgBox(erroreNumeri, Buttons::Ok, Icon::Warning);
            return false;
        }
        if (doppione && tentativo == 1)
            continue;
        if (doppione)
            erroreDb(u"Pezza non salvata: il numero della pezza è stato preso intanto da un'altra stazione, anche al "
                     u"secondo tentativo."_s,
                     errore);
        else
            erroreDb(passoFp(m_rapporto.passo), errore);
        return false;
    }
    return false;
}

bool FinePezza::scriviTransazione(Piano &p, Transaction &tx, QString *erroreNumeri)
{
    auto passo = [&](const QString &nome) {
        m_rapporto.passo = nome;
        return tx.ok();
    };
    StationState &stato = m_ctx.stato;

    // The piece as the station loaded it: another workplace's save since
    // refuses this one, before anything is written.
    if (!p.nuovaRiga && passo(u"la lettura della pezza"_s)) {
        const StatoVersionePezza v = controllaVersionePezza(tx, p.dispo, p.progressivo, p.versioneCaricata).stato;
        if (v == StatoVersionePezza::Cambiata)
            *erroreNumeri = messaggioPezzaCambiata(p.dispo, p.progressivo);
        if (v == StatoVersionePezza::Cambiata || v == StatoVersionePezza::Assente)
            tx.fail(v == StatoVersionePezza::Assente ? u"la pezza non è più presente in archivio"_s : *erroreNumeri);
    }
    if (!tx.ok())
        return false;
    setRecordValue(p.valori, colonnaVersionePezza(), p.versioneCaricata + 1);

    // Numbers.
    if (!passo(u"la numerazione"_s))
        return false;
    RichiestaNumeri r = richiestaNumeri(m_ctx);
    if (m_agganci.adesso)
        r.oggi = m_agganci.adesso().date();
    r.tipo = p.tipo;
    r.rigaEsistente = !p.nuovaRiga;
    r.progressivoEsistente = r.rigaEsistente ? p.progressivo : Amount();
    r.numeroPezzaEsistente = r.rigaEsistente ? NullInValuta(p.numeroPezza) : Amount();
    r.rendiDefinitiva = p.definitiva;
    r.lblpezza = p.lblpezza;
    r.lblpztessi = m_dati.lblpztessi;
    r.commento3 = NullInTesto(p.rigaEsistente.value(u"KQ02_COMMENTO3"_s));
    r.creaTaglio = p.creaTaglio;
    r.lunghezza = p.metri;
    r.tagCampione = p.scelta.campione;
    r.tallyDifetti = p.nDif;
    m_rapporto.richiesta = r;
    QString errore;
    const std::optional<NumeriPezza> numeri = m_agganci.numera ? m_agganci.numera(r, &errore) : numeraPezza(r, &errore);
    if (!numeri) {
        if (erroreNumeri)
            *erroreNumeri = errore.isEmpty() ? u"La pezza non è stata numerata: pezza non salvata."_s : errore;
        tx.fail(errore);
        return false;
    }
    p.numeri = *numeri;
    m_rapporto.numeri = p.numeri;
    if (!tx.ok())
        return false;

    RecordValues valori = p.valori;
    setRecordValue(valori, u"KQ02_COD_PROG"_s, p.numeri.progressivo);
    setRecordValue(valori, u"KQ02_NUM_PEZZA"_s, p.numeri.numeroPezza);
    for (const auto &c : std::as_const(p.numeri.colonne))
        setRecordValue(valori, c.first, c.second);

    // A suspended piece made definitive: its stored rows go with its old progressive.
    if (p.definitiva) {
        if (!passo(u"la cancellazione dei difetti della pezza sospesa"_s))
            return false;
        if (!tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                     {p.dispo, p.progressivo}))
            return false;
    }

    // The piece record.
    passo(u"la scrittura della pezza"_s);
    const RecordWriter pezze(kTabPezze);
    if (p.nuovaRiga) {
        const RecordResult rr = pezze.insert(tx, valori);
        if (!rr.ok)
            return false;
    } else {
        const RecordResult rr = pezze.update(tx, valori, kDovePezza, {p.dispo, p.progressivo});
        if (!rr.ok)
            return false;
        if (rr.rowsAffected == 0) {
            tx.fail(u"la pezza non è più presente in archivio"_s);
            return false;
        }
    }

    // The defect rows of the side shown.
    if (!passo(u"la cancellazione dei difetti"_s))
        return false;
    const Params chiave = {p.dispo, p.numeri.progressivo};
    // A list of both sides stands for every stored row of the piece.
    const QString lato = p.entrambiLati ? QString()
                         : m_dati.retro ? u" AND KQ03_RETRO = 'R'"_s
                                        : u" AND (KQ03_RETRO IS NULL OR KQ03_RETRO <> 'R')"_s;
    if (!tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s + lato, chiave))
        return false;
    passo(u"la scrittura dei difetti"_s);
    // Each side numbers its rows from 1.
    int numeroFronte = 0, numeroRetro = 0;
    static const QStringList colonne = {
        u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_STATO"_s,        u"KQ03_COD_PROG"_s,     u"KQ03_CODUNI"_s,
        u"KQ03_PROGDIFE"_s,        u"KQ03_DA_METRI"_s,     u"KQ03_A_METRI"_s,      u"KQ03_DIFORDA"_s,
        u"KQ03_DIFORA"_s,          u"KQ03_IMPORTSTATUS"_s, u"KQ03_RETRO"_s,        u"KQ03_DIMENSIONE"_s,
        u"KQ03_DIFETTO_KQ08"_s,    u"KQ03_GRPDIF"_s,       u"KQ03_BONIFICO"_s,     u"KQ03_JPG"_s,
        u"KQ03_NOTE"_s};
    QList<Params> righe;
    righe.reserve(p.righe.size());
    for (int i = 0; i < p.righe.size(); ++i) {
        const QString &riga = p.righe.at(i);
        const RigaDifetto rd = RigaDifetto::leggi(riga);
        const bool misura = rigaDiMisura(riga);
        const QString testa = riga.left(7).trimmed();
        const bool componente = !misura && riga.left(3).toUpper() == u"COM"_s;
        QString codice = misura ? riga.left(3) : testa.chopped(testa.isEmpty() ? 0 : 1);
        QString dimensione = misura ? u"X"_s : (testa.isEmpty() ? QString() : testa.right(1));
        const auto valore = [](const std::optional<Amount> &v) { return v ? DbValue(*v) : DbValue(); };
        DbValue aMetri = valore(rd.aMetri);
        DbValue nota;
        if (componente) {
            const int n = rd.numeroComponente();
            codice = u"COM"_s;
            dimensione.clear();
            nota = ZeriSinistra(n, 2);
            aMetri = double(n);
        }
        const bool retro = p.retroRighe.value(i, m_dati.retro);
        const int numero = retro ? ++numeroRetro : ++numeroFronte;
        righe.append({p.dispo, u"A"_s, p.numeri.progressivo, p.numeri.numeroPezza, numero, valore(rd.daMetri), aMetri,
                      valore(rd.daOrdito), valore(rd.aOrdito), u"1"_s, retro ? DbValue(u"R"_s) : DbValue(),
                      dimensione, codice, stato.lblGRUPPODIF, p.bonificiRighe.value(i), p.immagini.value(i), nota});
    }
    if (!righe.isEmpty() && !RecordWriter(kTabDifetti).insertMany(tx, colonne, righe).ok)
        return false;

    // The grade and the allowance over the rows now stored (both sides).
    if (!passo(u"il calcolo della scelta"_s))
        return false;
    PezzaStazione pezza;
    pezza.dispo = p.dispo;
    pezza.progressivo = NullInTesto(p.numeri.progressivo);
    pezza.numeroPezza = p.numeri.numeroPezza;
    pezza.altezzaDichiarata = m_ctx.campi.testo(18);
    pezza.altezzaMisurata = m_ctx.campi.testo(28);
    pezza.scelta = m_ctx.campi.testo(17);
    pezza.sceltaModificabile = m_dati.sceltaModificabile;
    pezza.pesoNetto = m_ctx.campi.testo(35);
    pezza.mtLordi = recordValue(valori, u"KQ02_MT_LORDI"_s);
    pezza.numDifP = recordValue(valori, u"KQ02_NUMDIFP"_s);
    pezza.numDifM = recordValue(valori, u"KQ02_NUMDIFM"_s);
    pezza.numDifG = recordValue(valori, u"KQ02_NUMDIFG"_s);
    pezza.numDifS = recordValue(valori, u"KQ02_NUMDIFS"_s);
    pezza.numDifK = recordValue(valori, u"KQ02_NUMDIFK"_s);
    pezza.bonifico = recordValue(valori, u"KQ02_BONIFICO"_s);
    pezza.sceltaRecord = p.mantieniScelta ? DbValue(numeroFp(m_ctx.campi.testo(17))) : DbValue();
    pezza.nDifetti = recordValue(valori, u"KQ02_N_DIFETTI"_s);
    pezza.commento = NullInTesto(recordValue(valori, u"KQ02_COMMENTO"_s));
    pezza.numPezCli = NullInTesto(p.numeri.colonna(u"KQ02_NUMPEZCLI"_s)); // as stored
    pezza.contatore = NullInTesto(p.contatoreFinale);
    pezza.inizio = stato.lblinizio;
    pezza.misure = m_dati.misure;
    pezza.retro = m_dati.retro;
    ValutazioneStazione valutazione(pezza, m_ctx.connection);
    // Nothing is asked with the transaction open: the operator's answers
    // were gathered before it (the grade kept, the sizes), and the grade's
    // messages wait for its end.
    valutazione.senzaDomande(p.mantieniScelta);
    // The list the grading leaves shown afterwards is not used here: the
    // station shows the rows just written.
    valutazione.setCaricaRighe([&](FacciaDifetti faccia) {
        return faccia == FacciaDifetti::Tutte
                   ? righeDifettiPezza(p.dispo, p.numeri.progressivo, faccia, m_ctx.connection)
                   : QStringList();
    });
    valutazione.RicalcolaBonifico();
    p.avvisiScelta = valutazione.avvisi();
    if (!valutazione.errore().isEmpty())
        tx.fail(valutazione.errore());
    if (!tx.ok())
        return false;
    p.sceltaFinale = NullInValuta(pezza.sceltaRecord);
    p.bonificoFinale = NullInValuta(pezza.bonifico);
    p.sceltaNorma = pezza.sceltaNorma;
    p.punti = pezza.punti;
    if (p.bonificoFinale.overflowed()) {
        tx.fail(u"abbuono fuori misura"_s);
        return false;
    }
    RecordValues finali = {{u"KQ02_SCELTA"_s, p.sceltaFinale}, {u"KQ02_BONIFICO"_s, p.bonificoFinale}};
    if (!p.punti.isEmpty())
        finali.append({u"KQ02_LAVOR"_s, p.punti});
    p.scritti = valori;
    for (const auto &[colonna, valore] : std::as_const(finali))
        setRecordValue(p.scritti, colonna, valore);
    passo(u"la scrittura della scelta"_s);
    const RecordResult rs = pezze.update(tx, finali, kDovePezza, chiave);
    if (!rs.ok)
        return false;

    // The work order's processing time.
    if (m_dati.segnatempo && m_ctx.dispo.dispo()) {
        passo(u"l'aggiornamento del tempo di lavorazione della disposizione"_s);
        const auto lavori = tx.scalar(u"SELECT KQ01_LAVORI FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                      {p.dispo});
        if (!lavori)
            return false;
        const QString attuale = NullInTesto(*lavori).trimmed();
        const int64_t a = (numeroFp(m_dati.tempoNetto).dividedBy(Amount(60)).value_or(Amount())).toInteger();
        int64_t minuti = a + 1;
        if (attuale.size() == 6)
            minuti += 60 * int64_t(numeroFp(attuale.left(3)).wholePart()) + numeroFp(attuale.right(2)).wholePart();
        const QString testo = (u"0000000"_s + MinutiInOre(int32_t(minuti))).right(6);
        if (!tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {testo, p.dispo}))
            return false;
    }
    passo(u"la conferma del salvataggio"_s);
    return tx.ok();
}

void FinePezza::dopoSalvataggio(Piano &p)
{
    CampiTarno &campi = m_ctx.campi;
    StationState &stato = m_ctx.stato;
    m_rapporto.scelta = p.sceltaFinale;
    m_rapporto.bonifico = p.bonificoFinale;

    if (m_agganci.segnaRecuperoSalvato)
        m_agganci.segnaRecuperoSalvato(m_ctx);
    if (!registraUltimaNumero(p.numeri))
        msgBox(u"Impossibile registrare l'ultimo numero pezza cliente in pztalima.ini."_s, Buttons::Ok, Icon::Warning);

    // The station takes what was stored.
    const bool pezzaVisibile = m_dati.frmPezzaVisibile;
    m_dati.contatore = NullInTesto(p.contatoreFinale);
    m_dati.originale = p.originale;
    m_dati.addMetri = p.addMetri;
    std::tie(m_dati.righe, m_dati.lati) = righeMostrate(p.righe, p.retroRighe, p.entrambiLati);
    m_dati.immagini = p.immagini;
    m_dati.aperti.clear();
    m_dati.txtmet = m_dati.txtmetstd;
    m_dati.sospesa = false;
    m_dati.primaEsecuzione = false;
    m_dati.frmPezzaVisibile = false;
    m_dati.lblpezza = p.numeri.lblpezza;
    m_dati.bloccaCampi24e94 = p.numeri.bloccaCampi24e94;
    m_dati.bloccaCampo24 = p.numeri.bloccaCampo24;
    m_dati.lblmt = p.lblmt;
    m_dati.nDif = p.nDif;
    // What the record has added up is not added again by the next run.
    m_dati.tempoNetto = u"0"_s;
    m_dati.tempoLavoro = u"0"_s;
    stato.contaman = 0;
    stato.contasta = 0;
    stato.lblAppunti.clear();
    stato.FrmNascosto = StatoPezza::Nessuno;
    stato.visita = false;
    if (m_agganci.avviaTempi)
        m_agganci.avviaTempi();

    // The fields show the row as stored: what it held, with what was written.
    QHash<QString, DbValue> riga = p.rigaEsistente;
    for (const auto &[colonna, valore] : std::as_const(p.scritti))
        riga.insert(colonna.toUpper(), valore);
    campi.caricaRiga(OrigineCampo::Pezza, riga);
    for (int i = 201; i <= 210; ++i)
        campi.imposta(i, QString());
    campi.imposta(164, p.sceltaNorma);
    // What the station shows now is stored: the next piece start stores
    // again only what is typed from here on.
    campi.segnaPezzaRegistrata();
    aggiornaMetriDispo(m_ctx);

    for (const ValutazioneStazione::Avviso &a : std::as_const(p.avvisiScelta))
        msgBox(a.testo, Buttons::Ok, a.icona, a.titolo);
    if (stato.qvd() && pezzaVisibile && p.sceltaFinale > Amount(1))
        msgBox(u"La pezza risulta fuori standard per eccesso di difettosità"_s, Buttons::Ok, Icon::Information,
               u"Attenzione!"_s);
    for (const QString &avviso : std::as_const(p.numeri.avvisi))
        msgBox(avviso, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    if (p.numeri.numeroClienteMancante)
        msgBox(u"Il numero pezza cliente non è stato generato correttamente a causa di una mancanza in fase di "
               u"inserimento della disposizione. Avvisare urgentemente l'ufficio"_s,
               Buttons::Ok, Icon::Critical, u"Attenzione!"_s);
    const Amount blocco = numeroFp(chiaveZerirad(u"BloccoMetri"_s));
    if (blocco > Amount()) {
        const DbValue s = Ritorno(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                                  {p.dispo}, m_ctx.connection);
        const DbValue c = Ritorno(u"SELECT KQ01_MT_CARICO AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                  {p.dispo}, m_ctx.connection);
        const Amount limite = NullInValuta(c) * (Amount(1) + blocco.dividedBy(Amount(100)).value_or(Amount()));
        if (NullInValuta(s) > limite) {
            m_rapporto.bloccoMetri = true;
            msgBox(u"E' stato superato il limite di metri previsto. Dopo questa pezza non sarà possibile visitarne "
                   u"altre all'interno della disposizione corrente."_s);
        }
    }
}

std::optional<QList<VoceScarto>> vociScarto(const QString &dispo, bool generale, const QString &connection)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                u"AND KQ02_COD_PROG >= 9000 AND KQ02_SOSP <> 'S' ORDER BY KQ02_COD_PROG"_s,
                {dispo.trimmed()}))
        return std::nullopt;
    QList<VoceScarto> voci;
    while (q.next()) {
        VoceScarto v;
        v.progressivo = NullInValuta(q.value(0));
        v.numeroPezza = NullInValuta(q.value(1));
        v.mtLordi = NullInValuta(q.value(2));
        const Amount id = generale ? v.numeroPezza : v.progressivo;
        v.riga = QString::number(id.wholePart()).rightJustified(6) + u" "_s
                 + regional::formatFixed(v.mtLordi, 2, true).rightJustified(10) + u"mt"_s;
        voci << v;
    }
    return voci;
}

QStringList accodaRigheScarto(const QStringList &righeScarto, const QStringList &nuove, Amount lunghezza)
{
    QStringList out = righeScarto;
    for (const QString &riga : nuove) {
        const bool soloInizio = riga.startsWith(u"ALT"_s) || riga.startsWith(u"RAP"_s);
        RigaDifetto r = RigaDifetto::leggi(riga);
        r.daMetri = r.da() + lunghezza;
        if (!soloInizio)
            r.aMetri = r.a() + lunghezza;
        const std::optional<QString> nuova = r.scrivi();
        // A row whose moved metres no longer fit stays as it was: a defect
        // is never dropped.
        out << (nuova ? *nuova : riga);
    }
    return out;
}

} // namespace tz
