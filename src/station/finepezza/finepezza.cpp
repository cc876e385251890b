#include "station/finepezza/pianofinepezza.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/metri.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/criterinorma.h"
#include "quality/recordpezza.h"
#include "quality/rigadifetto.h"
#include "quality/stazione.h"
#include "quality/testi.h"
#include "station/dispostazione.h"
#include "station/pezza/sceltapezza.h"
#include "station/pezzamostrata.h"

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The message for the first row of `righe` that ends past the piece's
// length `fine` (with the counter offset `offsetCm` a row may be placed
// ahead of the count); none when every row lies within the piece.
std::optional<QString> rigaOltreFine(const QStringList &righe, Amount fine, const QString &offsetCm)
{
    const Amount offset = std::max(Amount(), *numeroFp(offsetCm).dividedBy(Amount(100)));
    for (const QString &riga : righe) {
        const RigaDifetto r = RigaDifetto::leggi(riga);
        // A measure holds the value measured where its "from" is.
        const Amount fineRiga = r.tipo() == TipoRiga::Misura ? r.da() : std::max(r.da(), r.a());
        if (fineRiga > fine + offset)
            return u"Il difetto %1 a %2 m è oltre la fine della pezza (%3 m): pezza non salvata. Correggere il "
                   u"difetto o i metri della pezza."_s
                .arg(riga.left(7).trimmed(), regional::numberText(fineRiga), regional::numberText(fine));
    }
    return std::nullopt;
}


// The caption of the Remaldi mode's box of the customer piece's declared metres.
const QString kDidascaliaQvdrDichiarati = u"Metri dichiarati della pezza del cliente"_s;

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

// The piece's comment as stored: field 21, then the notes typed for the
// piece in the defect entry.
QString commentoConAppunti(const CampiTarno &campi, const StationState &stato)
{
    return (campi.testo(21) + u" "_s + stato.lblAppunti.trimmed()).trimmed();
}

int chiediFp(const DomandaCausaFine &d)
{
    const QStringList &r = d.risposte;
    auto at = [&](int i) { return i < r.size() ? r.at(i) : QString(); };
    return d.cinque ? Domanda5(d.testo, at(0), at(1), at(2), at(3), at(4)) : Domanda3(d.testo, at(0), at(1), at(2));
}

} // namespace

Amount numeroFp(const QString &testo)
{
    return regional::readTypedAmount(testo).value_or(Amount());
}

QString didascaliaColonnaPezza(const QString &colonna)
{
    for (int i : CampiTarno::campiLegati(OrigineCampo::Pezza))
        if (CampiTarno::colonna(i).compare(colonna, Qt::CaseInsensitive) == 0 && !CampiTarno::didascalia(i).isEmpty())
            return CampiTarno::didascalia(i);
    return colonna;
}

FinePezza::FinePezza(ContestoStazione &ctx, DatiFinePezza &dati, AgganciFinePezza agganci)
    : m_ctx(ctx), m_dati(dati), m_agganci(std::move(agganci))
{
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
    // The notes typed for the piece go after field 21 in one column: the two
    // together must fit it, or the save would fail once its questions were
    // answered. The notes stay as typed.
    if (const auto lungo = rifiutoTestoPezza(CampiTarno::colonna(21), commentoConAppunti(c, m_ctx.stato),
                                             CampiTarno::didascalia(21))) {
        msgBox(*lungo + u" Gli appunti digitati per la pezza si aggiungono alle note: accorciarli o accorciare le note."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    }
    // The weft skew measures, unbound: stored as the numbers they read, as
    // text in a narrow column; one the column cannot hold written out is
    // refused here, by its caption, not by the database once the save has
    // begun.
    for (int i = 201; i <= 210; ++i) {
        const QString testo = c.testo(i);
        std::optional<QString> rifiuto = rifiutoNumeroCampo(testo, CampiTarno::didascalia(i));
        if (!rifiuto && !testo.trimmed().isEmpty())
            rifiuto = rifiutoNumeroCampo(NullInTesto(numeroFp(testo)), CampiTarno::didascalia(i),
                                         u"KQ02_STF%1"_s.arg(i - 200));
        if (rifiuto) {
            msgBox(*rifiuto, Buttons::Ok, Icon::Warning);
            return false;
        }
    }
    // The work order's usable and total widths, stored on the piece as the
    // numbers they read (KQ02_ALTEZZADIC, KQ02_ALTTOTDIC): one kept as no
    // number ("140/145") would be stored as 0 and printed so on the labels.
    for (int i : {36, 2})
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

    // The station's settings, read once for the run. A file that stands but
    // cannot be read is no file without the keys: the piece would be stored
    // with another scheme of numbers and its ratio overwritten (IdPezza),
    // a scrap piece without its bath, a weight past its limit unsaid.
    bool illeggibile = false;
    m_zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] Scarto, IdPezza, NoBagno, MaxKG, BagnoScarto, "
               u"BloccoMetri): pezza non salvata."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }

    // Every typed field first: one the piece record cannot hold stops the
    // run before any question, with nothing changed.
    Piano p;
    if (!campiDigitati(p))
        return EsitoFinePezza::NonSalvata;

    const Amount progCampo = Amount::fromDouble(regional::leadingNumber(campi.testo(10))).value_or(Amount());
    if (!m_dati.primaEsecuzione && progCampo < Amount(7000) && !controlliModifica())
        return EsitoFinePezza::NonSalvata;

    // The work order, its customer and its norm as stored now: the office
    // may have changed them since the station loaded them, and every part
    // of the save (the mark-up, the rows' allowances, the rounding, the
    // numbering, the bath) reads them as the grading of the save does, from
    // the database. One gone or unreadable stores nothing.
    if (m_ctx.dispo.dispo()) {
        const QString numero = m_ctx.dispo.dispo()->numero.trimmed();
        QString motivo;
        switch (m_ctx.dispo.rileggi(&motivo)) {
        case EsitoCaricamento::Caricata: break;
        case EsitoCaricamento::DispoInesistente:
            msgBox(u"La disposizione %1 non è più presente in archivio: pezza non salvata."_s.arg(numero),
                   Buttons::Ok, Icon::Warning);
            return EsitoFinePezza::NonSalvata;
        case EsitoCaricamento::ClienteInesistente:
            msgBox(u"Si è verificato un errore: cliente inesistente o non specificato"_s);
            return EsitoFinePezza::NonSalvata;
        case EsitoCaricamento::NormaInesistente:
            msgBox(u"Si è verificato un errore: norma inesistente o non specificata"_s);
            return EsitoFinePezza::NonSalvata;
        case EsitoCaricamento::ErroreDatabase:
            erroreDb(u"Impossibile rileggere la disposizione %1: pezza non salvata."_s.arg(numero), motivo);
            return EsitoFinePezza::NonSalvata;
        }
    }

    p.dispoTesto = campi.testo(0);
    // The work order as loaded, by its key as its row stores it: of a
    // number kept under both spellings ("2600001" and "2600001 ", two work
    // orders) the trimmed field names the other one.
    p.dispo =
        m_ctx.dispo.dispo()
            ? chiaveCaricata(p.dispoTesto, testoComeSalvato(m_ctx.dispo.dispo()->campo(u"KQ01_COD_NUMERO_KQ02"_s)))
            : p.dispoTesto.trimmed();
    // The one reading of the counter for the whole run.
    p.contatore = numeroFp(m_ctx.metriContatore());
    p.lblpezza = m_dati.lblpezza;
    p.lblmt = m_dati.lblmt;
    p.lbltessi = m_dati.lbltessi;
    p.lbltela = m_dati.lbltela;
    p.lblpztessi = m_dati.lblpztessi;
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
    // A copied piece takes the source's stored rows and, once stored, its
    // length: the rows lie where they lay on the source, whatever the
    // counter has reached.
    const bool copiata = m_dati.copiando && stato.FrmNascosto == StatoPezza::Nuovo;
    in.scarto = zerirad(u"Scarto"_s);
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

    // The Remaldi mode's panels and their defect rows, as the station counts
    // them (or as typed on the stored piece, below).
    QString pannelliPezza = m_dati.panN, difettiPannelli = m_dati.numDife;
    // Which row the piece is, and from which range a new one is numbered.
    const bool esistente = stato.FrmNascosto == StatoPezza::Riapri
                           || (!m_dati.primaEsecuzione && stato.FrmNascosto != StatoPezza::Nuovo
                               && stato.FrmNascosto != StatoPezza::Scarto
                               && stato.FrmNascosto != StatoPezza::Sospesa);
    if (esistente) {
        p.nuovaRiga = false;
        // Read, compared and written back at the key it was loaded from.
        p.dispo = dispoPezzaMostrata(campi);
        p.definitiva = p.scelta.codice == 5;
        p.progressivo = progCampo;
        // The stored piece's customer number, declared metres and its roll's
        // weaving data stand in fields 24, 12 and 221 to 223, open for
        // corrections once the piece is stored: what is typed there since
        // is the station's, not what it showed before.
        for (const auto &[campo, testo] : campi.datiPezzaDigitati()) {
            if (campo == 24)
                p.lblpezza = testo;
            else if (campo == 12)
                p.lblmt = testo;
            else if (campo == 221)
                p.lbltessi = testo;
            else if (campo == 222)
                p.lbltela = testo;
            else if (campo == 223)
                p.lblpztessi = testo;
        }
        // On "Salva modifiche" they are the piece's as its fields show them
        // (stored, or corrected there), whatever the captions and the tally
        // hold: a piece opened for changes leaves them as the piece shown
        // before left them. The tally (field 91) counts no more once stored.
        // So are the Remaldi mode's panels (field 19) and their defect rows
        // (235), not the station's counts of the end of the piece again.
        if (!m_dati.primaEsecuzione) {
            p.lblpezza = campi.testo(24);
            p.lblmt = campi.testo(12);
            p.lbltessi = campi.testo(221);
            p.lbltela = campi.testo(222);
            p.lblpztessi = campi.testo(223);
            p.nDif = campi.testo(91);
            if (!campi.testo(19).trimmed().isEmpty())
                pannelliPezza = campi.testo(19);
            if (!campi.testo(235).trimmed().isEmpty())
                difettiPannelli = campi.testo(235);
        }
        p.tipo = progCampo >= Amount(9000)   ? TipoNumerazione::Scarto
                 : progCampo >= Amount(7000) ? TipoNumerazione::Sospesa
                                             : TipoNumerazione::Finita;
        // So are its gross metres (field 11), which the counter no longer
        // measures once the piece is stored: "Salva modifiche" stores the
        // piece at the length its field shows (as stored, or corrected
        // there), not at the counter display's, which after a piece opened
        // for changes still shows what it showed before. A field left empty
        // is no length: the display's. One refused as no number went before.
        if (!m_dati.primaEsecuzione && !campi.testo(11).trimmed().isEmpty())
            p.contatore = numeroFp(campi.testo(11)) + numeroFp(stato.lblinizio);
    } else if (p.scelta.codice == 3 || stato.FrmNascosto == StatoPezza::Sospesa) {
        p.tipo = TipoNumerazione::Sospesa;
    } else if (p.scelta.codice == 2 || stato.FrmNascosto == StatoPezza::Scarto) {
        p.tipo = TipoNumerazione::Scarto;
    }

    // Where the piece just inspected begins on the piece stored: 0, or the
    // length of the scrap piece it is added to.
    Amount inizioNuove;
    // The scrap dialog: a new scrap piece, or the length added to one of the
    // work order's scrap pieces.
    if (p.scelta.codice == 2 && stato.FrmNascosto == StatoPezza::Nuovo) {
        const bool generale = zerirad(u"IdPezza"_s) == u"generale"_s;
        QString erroreVoci;
        const auto voci = vociScarto(p.dispo, generale, m_ctx.connection, &erroreVoci);
        if (!voci) {
            erroreDb(u"Impossibile leggere le pezze di scarto della disposizione."_s, erroreVoci);
            return EsitoFinePezza::NonSalvata;
        }
        QStringList righeVoci;
        for (const VoceScarto &v : *voci)
            righeVoci << v.riga;
        const std::optional<int> scelto = m_agganci.sceltaScarto ? m_agganci.sceltaScarto(righeVoci) : std::nullopt;
        if (scelto && *scelto >= 0 && *scelto < voci->size()) {
            const VoceScarto &v = voci->at(*scelto);
            p.nuovaRiga = false;
            // Read, compared and written at the key the list read it from.
            p.dispo = v.dispo;
            p.progressivo = v.progressivo;
            Query q(connectionOrMain(m_ctx.connection));
            // A read that fails is not a piece gone: it is said as it is.
            if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE "_s + kDovePezza, {p.dispo, v.progressivo})) {
                erroreDb(u"Impossibile leggere la pezza di scarto scelta: pezza non salvata."_s, q.lastError());
                return EsitoFinePezza::NonSalvata;
            }
            if (!q.next()) {
                msgBox(u"La pezza di scarto scelta non è più presente: pezza non salvata."_s, Buttons::Ok,
                       Icon::Warning);
                return EsitoFinePezza::NonSalvata;
            }
            // Its rows lie over the length it is stored with; the count goes
            // on from the length it was measured at, marked up once by this
            // end of piece with the metres just inspected (its stored
            // metres counted on would be marked up a second time).
            const Amount lordi = NullInValuta(q.value(u"KQ02_MT_LORDI"_s));
            const Amount lunghezza =
                lunghezzaMisurata(lordi, NullInValuta(q.value(u"KQ02_LUNGORIGINALE"_s)), norma.maggiora);
            // The scrap piece is taken up as it is stored now.
            p.versioneCaricata = versionePezza(q.value(colonnaVersionePezza()));
            p.numeroCaricato = NullInValuta(q.value(u"KQ02_NUM_PEZZA"_s));
            p.scartoRipreso = true;
            for (int i = 0; i < q.columnCount(); ++i)
                p.rigaScarto.insert(q.columnName(i).toUpper(), q.value(i));
            // The save replaces them: rows that cannot be read are no rows.
            const std::optional<QStringList> lette =
                righeDifettiPezzaLette(p.dispo, v.progressivo,
                                       m_dati.retro ? FacciaDifetti::Retro : FacciaDifetti::Fronte, m_ctx.connection);
            if (!lette) {
                msgBox(u"Impossibile leggere i difetti della pezza di scarto scelta: pezza non salvata."_s,
                       Buttons::Ok, Icon::Warning);
                return EsitoFinePezza::NonSalvata;
            }
            QStringList sue = *lette;
            if (m_agganci.inverti)
                sue = m_agganci.inverti(sue, lordi);
            QStringList immagini(sue.size(), QString());
            immagini += p.immagini;
            QList<bool> lati(sue.size(), m_dati.retro);
            lati += p.retroRighe;
            p.righe = accodaRigheScarto(sue, p.righe, lunghezza);
            p.immagini = immagini;
            p.retroRighe = lati;
            p.contatore = p.contatore + lunghezza;
            inizioNuove = lunghezza;
            p.nDif = NullInTesto(numeroFp(p.nDif) + NullInValuta(q.value(u"KQ02_N_DIFETTI"_s)));
            p.lblpezza = NullInTesto(q.value(u"KQ02_NUMPEZCLI"_s));
            p.lblmt = NullInTesto(q.value(u"KQ02_MT_DICHIAR"_s));
            // Its weaving data as stored, like its customer number; the
            // piece just inspected fills only what it lacks.
            for (const auto &[colonna, etichetta] : {std::pair{u"KQ02_TESSITURA"_s, &p.lbltessi},
                                                     std::pair{u"KQ02_TELAIO"_s, &p.lbltela},
                                                     std::pair{u"KQ02_PZTESSI"_s, &p.lblpztessi}})
                if (const QString suo = NullInTesto(q.value(colonna)); !suo.trimmed().isEmpty())
                    *etichetta = suo;
            // So are the customer's numbers it carries beside its customer
            // number (its export number, its reference), which the fields
            // of the piece just inspected do not show: the schemes read
            // them as stored (salva), and keep what it has. And its dye
            // bath: the piece start shows the new piece with the work
            // order's, none where the scrap piece took the scrap bath.
            for (const QString &colonna : {u"KQ02_NUMEXP"_s, u"KQ02_RP1"_s, u"KQ02_BAGNO"_s})
                if (const QString suo = NullInTesto(q.value(colonna)); !suo.trimmed().isEmpty())
                    setRecordValue(p.valori, colonna, suo);
        }
    }

    // The stored row of an existing piece: the run adds its times and
    // counts to it.
    if (!p.nuovaRiga && !p.scartoRipreso) {
        p.versioneCaricata = versionePezza(campi.riga(OrigineCampo::Pezza).value(colonnaVersionePezza()));
        p.numeroCaricato = regional::readTypedAmount(campi.riga(OrigineCampo::Pezza).value(u"KQ02_NUM_PEZZA"_s).trimmed())
                               .value_or(Amount());
    }
    if (!p.nuovaRiga) {
        Query q(connectionOrMain(m_ctx.connection));
        if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE "_s + kDovePezza, {p.dispo, p.progressivo})) {
            erroreDb(u"Impossibile leggere la pezza %1/%2: pezza non salvata."_s.arg(p.dispo.trimmed(),
                                                                                     NullInTesto(p.progressivo)),
                     q.lastError());
            return EsitoFinePezza::NonSalvata;
        }
        if (!q.next()) {
            msgBox(u"La pezza %1/%2 non è presente in archivio: pezza non salvata."_s.arg(p.dispo.trimmed(),
                                                                                         NullInTesto(p.progressivo)),
                   Buttons::Ok, Icon::Warning);
            return EsitoFinePezza::NonSalvata;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            p.rigaEsistente.insert(q.columnName(i).toUpper(), q.value(i));
        p.numeroPezza = p.rigaEsistente.value(u"KQ02_NUM_PEZZA"_s);
    }

    if (!m_dati.aperti.isEmpty()
        && !askYesNo(u"Ci sono dei difetti aperti. Si desidera proseguire comunque chiudendo in automatico i difetti?"_s))
        return EsitoFinePezza::NonSalvata;

    if (!(p.contatore > Amount())) {
        msgBox(u"Pezza non verificata"_s);
        return EsitoFinePezza::NonSalvata;
    }

    // --- What the save will store (the station keeps it only once stored) ---
    // The mark-up of the metres, once per piece: a run on a stored piece
    // keeps the length it was stored with, and the length measured before
    // its mark-up (written as 0 it would have the next reopening continue
    // from the marked-up length, and its end of piece mark that up again).
    p.contatoreFinale = p.contatore;
    p.originale = u"0"_s;
    if (!p.nuovaRiga)
        p.originale = NullInTesto(NullInValuta(p.rigaEsistente.value(u"KQ02_LUNGORIGINALE"_s)));
    p.addMetri = m_dati.addMetri;
    if (m_dati.primaEsecuzione && norma.maggiora > Amount()) {
        p.originale = NullInTesto(p.contatore);
        p.contatoreFinale = lunghezzaMaggiorata(p.contatore, norma.maggiora);
        p.addMetri = NullInTesto((numeroFp(m_dati.addMetri) + (p.contatoreFinale - p.contatore)).round(2));
    }
    if (p.contatoreFinale.overflowed()) {
        msgBox(u"Metri della pezza fuori misura: pezza non salvata."_s, Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }

    // The count with its mark-up against the metres still declared.
    if (stato.lblcontmetri == u"S"_s && !stato.qvd() && p.contatoreFinale > numeroFp(campi.testo(40)))
        msgBox(u"I metri zeriradti eccedono i metri dichiarati dal cliente. Si consiglia di verificare eventuali "
               u"anomalie"_s,
               Buttons::Ok, Icon::None, u"Attenzione"_s);

    // The numbering's own question, the cut, asked now: nothing may be
    // asked once the save has begun. Cancel stops the run.
    {
        RichiestaNumeri r = richiestaNumeri(m_ctx, zerirad(u"IdPezza"_s));
        r.lblpezza = p.lblpezza;
        r.rigaEsistente = !p.nuovaRiga;
        r.numPezCli = NullInTesto(p.rigaEsistente.value(u"KQ02_NUMPEZCLI"_s));
        QString errore;
        const std::optional<bool> taglio = domandaTaglio(r, &errore);
        if (!taglio) {
            erroreDb(u"Impossibile leggere i numeri pezza cliente della disposizione."_s, errore);
            return EsitoFinePezza::NonSalvata;
        }
        m_rapporto.taglioChiesto = *taglio;
        if (*taglio) {
            // "SI" or "NO"; the dialog closed without an answer stops the run.
            const int16_t a = Domanda3(u"Vuoi creare un taglio?"_s, u"SI"_s, u"NO"_s, QString());
            if (a != 0 && a != 1)
                return EsitoFinePezza::NonSalvata;
            p.creaTaglio = a == 0;
        }
    }

    // The open defects end at the count. Each was opened on the piece just
    // inspected: on a scrap piece taken up it starts past that piece's
    // length, as the rows closed before (accodaRigheScarto).
    for (const QString &aperto : std::as_const(m_dati.aperti)) {
        QString apertura = aperto.left(ColonneRiga::AMetri.inizio);
        if (!inizioNuove.isZero()) {
            RigaDifetto r = RigaDifetto::leggi(apertura);
            r.forma = FormaRiga::Aperta;
            r.daMetri = r.da() + inizioNuove;
            const std::optional<QString> spostata = r.scrivi();
            if (!spostata) {
                msgBox(u"Il difetto aperto %1 non entra nell'elenco dei difetti della pezza di scarto: pezza non "
                       u"salvata."_s.arg(apertura.left(ColonneRiga::Codice.larghezza).trimmed()),
                       Buttons::Ok, Icon::Warning);
                return EsitoFinePezza::NonSalvata;
            }
            apertura = *spostata;
        }
        p.righe << apertura.leftJustified(ColonneRiga::AMetri.inizio)
                       + NullInTesto(p.contatoreFinale).rightJustified(ColonneRiga::AMetri.larghezza);
        p.immagini << QString();
        p.retroRighe << m_dati.retro;
    }

    // No row is stored past the piece's end (a length lost to a change of
    // the metres would leave it there): the row is named, nothing stored.
    if (const std::optional<QString> oltre =
            copiata ? std::nullopt : rigaOltreFine(p.righe, p.contatoreFinale, m_ctx.metri.txtmet)) {
        msgBox(*oltre, Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }

    // The metres of the piece, and the gross metres it is stored with: the
    // norm may cut or halve them (or the station round them).
    const Amount metri = p.contatoreFinale - numeroFp(stato.lblinizio);
    p.metri = metri;
    if (stato.lblArroMate)
        p.mtLordi = ArrotondaMetri(metri, norma.flag1);
    else if (norma.flag1 == u"V"_s)
        p.mtLordi = taglioDecimaleFp(metri);
    else if (norma.flag1 == u"C"_s)
        p.mtLordi = Amount(static_cast<long long>(metri.wholePart())) + (metri.fractionDigits4() >= 5000 ? Amount::fromRaw(5000) : Amount());
    else
        p.mtLordi = metri;

    // The automatic inversion of a piece ended normally (not "SOSPENDI (non
    // inverte difetti)", not on a stored piece saved again, not where the
    // norm forbids it): the rows are stored mirrored, in the same save, over
    // the length the piece is stored with, so that none lies past its end.
    if (m_agganci.inverti && stato.lblinverti == u"s"_s && m_dati.frmPezzaVisibile && p.scelta.codice != 7
        && norma.flag2 != u"N"_s) {
        const QStringList invertite = m_agganci.inverti(p.righe, p.mtLordi);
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
        // A suspended piece made definitive keeps them too: they go with it
        // to its new progressive.
        if (!p.nuovaRiga && !p.entrambiLati) {
            // Counted with the piece: rows that cannot be read are no rows.
            const std::optional<QStringList> lette =
                righeDifettiPezzaLette(p.dispo, p.progressivo,
                                       m_dati.retro ? FacciaDifetti::Fronte : FacciaDifetti::Retro, m_ctx.connection);
            if (!lette) {
                msgBox(u"Impossibile leggere i difetti dell'altro lato della pezza: pezza non salvata."_s, Buttons::Ok,
                       Icon::Warning);
                return EsitoFinePezza::NonSalvata;
            }
            p.altroLato = *lette;
        }
        if (const std::optional<QString> oltre = rigaOltreFine(p.altroLato, p.contatoreFinale, m_ctx.metri.txtmet)) {
            msgBox(*oltre, Buttons::Ok, Icon::Warning);
            return EsitoFinePezza::NonSalvata;
        }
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
        // A component mark is no defect: typed, its to-metres are blank (read
        // as 0, a length of minus its metre); reloaded, they hold its number,
        // and its "COM" ends in the M of a size.
        if (r.tipo() == TipoRiga::Componente)
            return;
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
    if (!stato.lblArroMate && bonifico > p.mtLordi)
        bonifico = p.mtLordi;
    if (bonifico.overflowed() || difCont.overflowed()) {
        msgBox(u"Abbuono della pezza fuori misura: pezza non salvata."_s, Buttons::Ok, Icon::Warning);
        return EsitoFinePezza::NonSalvata;
    }
    // The metres reached with the added ones (a sewn piece, the mark-up)
    // stay within what the field and every other road keep.
    if (const std::optional<QString> fuori =
            rifiutoLimitePezza(CampiTarno::colonna(11), p.mtLordi, CampiTarno::didascalia(11))) {
        msgBox(*fuori + u": pezza non salvata."_s, Buttons::Ok, Icon::Warning);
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
            bagno = zerirad(u"BagnoScarto"_s);
        setRecordValue(v, u"KQ02_BAGNO"_s, bagno);
    }
    // The skew entries hold what was measured in this inspection. On a
    // stored piece a blank entry measured nothing: its measure stays as its
    // own field shows it (stored, or corrected there), never 0.
    // A scrap piece taken up is not the piece its fields show: a blank
    // entry leaves the measure it is stored with.
    for (int i = 0; i < 10; ++i) {
        const QString misura = campi.testo(201 + i);
        const QString colonna = u"KQ02_STF%1"_s.arg(i + 1);
        if (!p.nuovaRiga && !p.scartoRipreso && misura.trimmed().isEmpty())
            continue;
        if (p.scartoRipreso && misura.trimmed().isEmpty() && !p.rigaEsistente.value(colonna).isNull())
            setRecordValue(v, colonna, p.rigaEsistente.value(colonna));
        else
            setRecordValue(v, colonna, NullInTesto(numeroFp(misura)));
    }
    // The box is the new piece's: a scrap piece taken up stored accepted stays so.
    const bool accettata = m_dati.accettata
                           || (p.scartoRipreso && !NullInValuta(p.rigaEsistente.value(u"KQ02_ACCETTATA"_s)).isZero());
    setRecordValue(v, u"KQ02_ACCETTATA"_s, accettata ? 1 : 0);
    if (stato.qvd())
        setRecordValue(v, u"KQ02_TEST1"_s, codiceCausale(p.causa));
    setRecordValue(v, u"KQ02_TESSITURA"_s, p.lbltessi);
    setRecordValue(v, u"KQ02_TELAIO"_s, p.lbltela);
    setRecordValue(v, u"KQ02_PZTESSI"_s, p.lblpztessi);
    setRecordValue(v, u"KQ02_STATO"_s, u"A"_s);
    // The recovery file names this mark: a file written before this save is
    // never recovered again once it is stored. A stored piece keeps the mark
    // of its first inspection: a file of that inspection left behind (one
    // that could not be marked saved) stays known for stored after the
    // piece is reopened and saved again. A new piece's inspection taken up
    // into a scrap piece is that piece's too: its file names a new piece.
    if (p.nuovaRiga)
        setRecordValue(v, u"KQ02_RECUPERO"_s, contrassegnoPezza(stato));
    else if (p.scartoRipreso)
        setRecordValue(v, u"KQ02_RECUPERO"_s,
                       contrassegniUniti(NullInTesto(p.rigaEsistente.value(u"KQ02_RECUPERO"_s)), contrassegnoPezza(stato)));
    // A scrap piece taken up keeps the comment it is stored with; what this
    // inspection gives follows it. Both must fit the column.
    QString commento21 = campi.testo(21);
    if (p.scartoRipreso)
        commento21 = (NullInTesto(p.rigaEsistente.value(u"KQ02_COMMENTO"_s)) + u" "_s + commento21).trimmed();
    const QString commento = (commento21 + u" "_s + stato.lblAppunti.trimmed()).trimmed();
    if (p.scartoRipreso)
        if (const auto lungo = rifiutoTestoPezza(CampiTarno::colonna(21), commento, CampiTarno::didascalia(21))) {
            msgBox(*lungo + u" La pezza di scarto ha già le sue note: accorciare le note o gli appunti digitati."_s,
                   Buttons::Ok, Icon::Warning);
            return EsitoFinePezza::NonSalvata;
        }
    setRecordValue(v, u"KQ02_COMMENTO"_s, commento);
    Amount tempoNet = precedente(u"KQ02_TEMPO_NET"_s) + numeroFp(m_dati.tempoNetto);
    const Amount tempoLav = precedente(u"KQ02_TEMPO_LAV"_s) + numeroFp(m_dati.tempoLavoro);
    if (tempoNet > tempoLav)
        tempoNet = Amount(int((tempoLav * Amount::fromRaw(9000)).toInteger(Rounding::HalfEven)));
    setRecordValue(v, u"KQ02_TEMPO_NET"_s, tempoNet);
    setRecordValue(v, u"KQ02_TEMPO_LAV"_s, tempoLav);
    // The work order's declared widths, unless the piece's own were typed
    // (fields 18 and 60): those are the piece's, and stored as typed.
    const QList<std::pair<int, QString>> digitati = campi.datiPezzaDigitati();
    const auto digitato = [&digitati](int i) {
        return std::any_of(digitati.cbegin(), digitati.cend(), [i](const auto &d) { return d.first == i; });
    };
    if (!digitato(18))
        setRecordValue(v, u"KQ02_ALTEZZADIC"_s, numeroFp(campi.testo(36)));
    if (!digitato(60))
        setRecordValue(v, u"KQ02_ALTTOTDIC"_s, NullInTesto(numeroFp(campi.testo(2))));
    // A new piece has no agreed allowance yet; a stored one keeps its own,
    // as its field shows it (open for corrections under a norm that has
    // one), none being 0 as before. A scrap piece taken up keeps the one it
    // is stored with: its field shows the new piece's.
    if (p.scartoRipreso)
        setRecordValue(v, u"KQ02_BONCONC"_s, NullInValuta(p.rigaEsistente.value(u"KQ02_BONCONC"_s)));
    else if (p.nuovaRiga || recordValue(v, u"KQ02_BONCONC"_s).isNull())
        setRecordValue(v, u"KQ02_BONCONC"_s, Amount());
    if (p.rigaEsistente.value(u"KQ02_NUM_PACKL_KQ04"_s).isNull())
        setRecordValue(v, u"KQ02_NUM_PACKL_KQ04"_s, Amount());
    else
        setRecordValue(v, u"KQ02_NUM_PACKL_KQ04"_s, p.rigaEsistente.value(u"KQ02_NUM_PACKL_KQ04"_s));
    setRecordValue(v, u"KQ02_LUNGORIGINALE"_s, numeroFp(p.originale));
    setRecordValue(v, u"KQ02_MT_DICHIAR"_s, numeroFp(p.lblmt));
    // A new piece has no metre difference yet; a stored one keeps its own,
    // as field 25 shows it. A scrap piece taken up keeps the one it is
    // stored with: its field shows the new piece's.
    if (p.scartoRipreso)
        setRecordValue(v, u"KQ02_BONMT"_s, NullInValuta(p.rigaEsistente.value(u"KQ02_BONMT"_s)));
    else if (p.nuovaRiga || recordValue(v, u"KQ02_BONMT"_s).isNull())
        setRecordValue(v, u"KQ02_BONMT"_s, Amount());
    if (dispo) {
        // The work order's weights over the piece's, but an empty one never
        // wipes what the piece holds (the label press stores its own).
        for (const auto &[pezza, scheda] : {std::pair{u"KQ02_PESOMTL"_s, u"KQ01_PESOMTL"_s},
                                            std::pair{u"KQ02_PESOMTQ"_s, u"KQ01_PMQRIL"_s}}) {
            const DbValue valore = dispo->campo(scheda);
            if (!NullInTesto(valore).trimmed().isEmpty())
                setRecordValue(v, pezza, valore);
        }
    }
    setRecordValue(v, u"KQ02_MANICHETTE"_s, precedente(u"KQ02_MANICHETTE"_s) + Amount(stato.contaman));
    setRecordValue(v, u"KQ02_STABILITA"_s, precedente(u"KQ02_STABILITA"_s) + Amount(stato.contasta));
    // The panel length given for the piece is its ratio. None given (0, as
    // every piece start puts it back) leaves the ratio the piece holds, as
    // field 57 shows it (typed there, or stored on a piece taken up again).
    if (zerirad(u"IdPezza"_s) != u"generale"_s) {
        // Given while the piece is inspected: under "Salva modifiche" the
        // ratio is as field 57 shows it (on a piece opened for changes the
        // station still holds the length given for the piece before).
        const int64_t pannello = m_dati.primaEsecuzione ? numeroFp(m_dati.panL).wholePart() : 0;
        // A scrap piece taken up is not the piece the fields show: its
        // ratio is the one it is stored with.
        if (pannello == 0 && p.scartoRipreso && !p.rigaEsistente.value(u"KQ02_RAPPORTO"_s).isNull())
            setRecordValue(v, u"KQ02_RAPPORTO"_s, p.rigaEsistente.value(u"KQ02_RAPPORTO"_s));
        else if (pannello != 0 || recordValue(v, u"KQ02_RAPPORTO"_s).isNull())
            setRecordValue(v, u"KQ02_RAPPORTO"_s, Amount(static_cast<long long>(pannello)));
    }
    if (stato.qvd()) {
        const int64_t pannelli = numeroFp(pannelliPezza).wholePart();
        const Amount difetti = numeroFp(difettiPannelli);
        setRecordValue(v, u"KQ02_PANNELLO"_s, QString::number(pannelli));
        setRecordValue(v, u"KQ02_PAN1"_s, difetti);
        const Amount capi = numeroFp(m_dati.nCapi);
        // Written over what the customer numbering keeps in KQ02_RP2 (the
        // save lays them on after it): the garments come after the numbers.
        if (capi > Amount()) {
            setRecordValue(p.capi, u"KQ02_RP2"_s,
                    NullInTesto(Amount(static_cast<long long>(pannelli)) * capi - difetti));
            setRecordValue(p.capi, u"KQ02_RP3"_s, NullInTesto(difetti));
        }
    }
    setRecordValue(v, u"KQ02_BONIFICO"_s, bonifico);
    setRecordValue(v, u"KQ02_DIFCONT"_s, difCont);
    setRecordValue(v, u"KQ02_NUMDIFP"_s, Amount(p.contaP));
    setRecordValue(v, u"KQ02_NUMDIFM"_s, Amount(p.contaM));
    setRecordValue(v, u"KQ02_NUMDIFG"_s, Amount(p.contaG));
    setRecordValue(v, u"KQ02_NUMDIFK"_s, Amount(p.contaK));
    const Amount numDifS = stato.qvd() && norma.BonG > Amount()
                               ? quozienteArrotondato(p.lunghezzaPiu, norma.BonG, 0).value_or(Amount())
                               : Amount(p.contaPiu);
    setRecordValue(v, u"KQ02_NUMDIFS"_s, numDifS);
    setRecordValue(v, u"KQ02_N_DIFETTI"_s, numeroFp(p.nDif));
    setRecordValue(v, u"KQ02_MT_LORDI"_s, p.mtLordi);
    setRecordValue(v, u"KQ02_SOSP"_s, u""_s); // empty text, never Null: the reopening lists leave Null rows out
    setRecordValue(v, u"KQ02_MACCHINA"_s, campi.testo(43));
    if (NullInTesto(p.rigaEsistente.value(u"KQ02_OPERATORE_KQ06"_s)).trimmed().isEmpty())
        setRecordValue(v, u"KQ02_DATA_LAV"_s, DbValue(adesso.date()));
    setRecordValue(v, u"KQ02_OPERATORE_KQ06"_s, campi.testo(42).toUpper());
    // The comment spelt out, as labels and exports print it and as the
    // office save and the label press store it (cut to its column): one
    // whose codes cannot be read would be stored with those codes gone.
    QString erroreCommento;
    const std::optional<QString> commentoSpiegato =
        commentoSpiegatoPezza(commento21, m_ctx.connection, &erroreCommento);
    if (!commentoSpiegato) {
        erroreDb(u"Impossibile leggere i commenti della pezza: pezza non salvata."_s, erroreCommento);
        return EsitoFinePezza::NonSalvata;
    }
    setRecordValue(v, u"KQ02_COMMENTO2"_s, *commentoSpiegato);
    if (!p.definitiva && !p.nuovaRiga && p.rigaEsistente.contains(u"KQ02_SCELTA"_s)
        && campi.testo(17).trimmed().isEmpty())
        setRecordValue(v, u"KQ02_SCELTA"_s, p.rigaEsistente.value(u"KQ02_SCELTA"_s));

    // The grade the operator may keep: asked now, since nothing may be
    // asked once the save has begun, of the grade the save will give. So it
    // is worked out as the save works it out: its allowance recomputed and
    // its points counted over the rows it stores (these, with the other
    // side's stored ones), not over the rows stored before this run. A
    // grade that cannot be worked out asks nothing: the save says why.
    const DbValue sceltaSalvata = p.rigaEsistente.value(u"KQ02_SCELTA"_s);
    if (!p.nuovaRiga && NullInValuta(sceltaSalvata) > Amount() && m_dati.sceltaModificabile
        && !campi.testo(35).trimmed().isEmpty()) {
        // In start-metre order, as the stored rows are read back.
        QStringList salvate = p.righe + p.altroLato;
        std::stable_sort(salvate.begin(), salvate.end(), [](const QString &a, const QString &b) {
            const std::optional<Amount> da = RigaDifetto::leggi(a).daMetri, db = RigaDifetto::leggi(b).daMetri;
            return db && (!da || *da < *db);
        });
        QList<DifettoPunti> punti;
        for (const QString &riga : std::as_const(salvate))
            punti << difettoPuntiDellaRiga(riga);
        PezzaStazione prova;
        prova.dispo = p.dispo;
        prova.progressivo = NullInTesto(p.progressivo);
        prova.numeroPezza = p.numeroPezza;
        prova.altezzaDichiarata = campi.testo(18);
        prova.altezzaMisurata = campi.testo(28);
        prova.scelta = campi.testo(17);
        prova.sceltaModificabile = m_dati.sceltaModificabile;
        prova.pesoNetto = campi.testo(35);
        prova.mtLordi = p.mtLordi;
        prova.bonifico = bonifico;
        prova.numDifP = Amount(p.contaP);
        prova.numDifM = Amount(p.contaM);
        prova.numDifG = Amount(p.contaG);
        prova.numDifS = numDifS;
        prova.numDifK = Amount(p.contaK);
        prova.nDifetti = numeroFp(p.nDif);
        prova.commento = NullInTesto(recordValue(v, u"KQ02_COMMENTO"_s));
        prova.numPezCli = p.lblpezza;
        prova.contatore = NullInTesto(p.contatoreFinale);
        prova.inizio = stato.lblinizio;
        prova.misure = m_dati.misure;
        prova.retro = m_dati.retro;
        ValutazioneStazione valutazione(prova, m_ctx.connection);
        valutazione.senzaDomande(false);
        valutazione.setCaricaRighe([&salvate](FacciaDifetti faccia) -> std::optional<QStringList> {
            return faccia == FacciaDifetti::Tutte ? salvate : QStringList();
        });
        valutazione.setCaricaPunti([&punti]() -> std::optional<QList<DifettoPunti>> { return punti; });
        valutazione.RicalcolaBonifico();
        if (valutazione.errore().isEmpty() && valutazione.avvisi().isEmpty() && !prova.sceltaRecord.isNull()
            && int(regional::leadingNumber(campi.testo(17))) != int(NullInValuta(prova.sceltaRecord).toInteger()))
            p.mantieniScelta = mantieniSceltaIndicata();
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

QString messaggioRifiutoStazione(const QString &dispo, Amount progressivo, bool spostata)
{
    return (spostata ? messaggioPezzaAssente(dispo, progressivo) : messaggioPezzaCambiata(dispo, progressivo))
           + u" Premere F1 per riaprirla ora come è registrata: i difetti digitati qui restano nel file di recupero "
             u"e vengono mostrati accanto a quelli registrati, da riprendere o da scartare."_s;
}

} // namespace tz
