// The save of one end of piece: the piece row and its defect rows written
// in one transaction (the numbers drawn inside it, the row re-read and
// compared with the one the station loaded), tried again once when the
// numbers collide; then what the station shows and keeps after it.
#include "station/finepezza/pianofinepezza.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/metri.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/attesablocco.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/criterinorma.h"
#include "quality/puntidifetti.h"
#include "quality/recordpezza.h"
#include "quality/rigadifetto.h"
#include "quality/testi.h"
#include "station/campi/reazionicampi.h"
#include "station/dispostazione.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/sceltapezza.h"
#include "workorders/regoledispo.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace tz {

using namespace Qt::StringLiterals;

namespace {


const QString kTabPezze = u"KQ02_PEZZE"_s;
const QString kTabDifetti = u"KQ03_DIFETTI"_s;

QString passoFp(const QString &passo)
{
    return u"Pezza non salvata: errore del database durante "_s + passo + u"."_s;
}

} // namespace

bool FinePezza::salva(Piano &p)
{
    const QString conn = connectionOrMain(m_ctx.connection);
    const AttesaBloccoBreve attesa(conn);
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
            // The cut with the number it takes now: the screen, the recovery
            // file and the next save read it from here.
            if (!m_rapporto.nuovoNumeroTaglio.isEmpty()) {
                m_dati.lblpezza = m_rapporto.nuovoNumeroTaglio;
                m_ctx.stato.numeroTaglio = m_rapporto.nuovoNumeroTaglio;
            }
            msgBox(erroreNumeri, Buttons::Ok,
                   erroreNumeri == messaggioNormaNonCorretta() ? Icon::None : Icon::Warning);
            return false;
        }
        if (attesa.bloccato(errore)) {
            // Asked with the transaction closed; the polls go on meanwhile.
            if (PromptService::current().message(kSalvaAltraPostazioneScrive, Buttons::YesNo, Icon::Warning)
                != Answer::Yes) {
                m_ctx.stato_(u"Pezza non salvata: un'altra postazione stava scrivendo nel database. Premere F1 per "
                             u"riprovare."_s);
                return false;
            }
            --tentativo;
            continue;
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
    p.avvisoTempo.clear(); // of an attempt rolled back

    // The piece as the station loaded it: another workplace's save since
    // refuses this one, before anything is written.
    // The piece is the one loaded: its place, its global number then.
    if (!p.nuovaRiga && passo(u"la lettura della pezza"_s)) {
        const StatoVersionePezza v =
            controllaVersionePezza(tx, p.dispo, p.progressivo, p.numeroCaricato, p.versioneCaricata)
                .stato;
        const bool rifiuto = v == StatoVersionePezza::Cambiata || v == StatoVersionePezza::Assente;
        if (rifiuto && p.scartoRipreso) {
            // The scrap piece chosen in this run: the station still holds a
            // new piece, its rows and metres as typed. F1 ends it again and
            // the scrap dialog offers the scrap piece as it stands now.
            *erroreNumeri =
                u"La pezza di scarto %1 della dispo %2 è stata salvata, spostata o eliminata da "
                u"un'altra postazione mentre veniva scelta qui: la pezza non è stata salvata. Premere F1 "
                u"per terminare di nuovo la pezza e scegliere la pezza di scarto come è registrata ora."_s.arg(
                    regional::numberText(p.progressivo), p.dispo.trimmed());
            // With what the other workplace stored over it, as every
            // refusal of the piece says.
            if (v == StatoVersionePezza::Cambiata)
                *erroreNumeri += u"\n\n"_s
                                 + differenzePezza(p.rigaScarto, rigaPezzaRegistrata(tx, p.dispo, p.progressivo),
                                                   CampiTarno::didascalieColonnePezza());
            tx.fail(*erroreNumeri);
            return false;
        }
        // Changed or moved away by another workplace: either way F1 is the
        // way on (the piece reopened by its number where it stands now).
        m_rapporto.rifiutata = rifiuto;
        if (m_rapporto.rifiutata)
            *erroreNumeri = messaggioRifiutoStazione(p.dispo, p.progressivo, v == StatoVersionePezza::Assente);
        // What the other workplace stored over the piece as this station
        // loaded it, by the station's captions.
        if (v == StatoVersionePezza::Cambiata)
            *erroreNumeri += u"\n\n"_s
                             + differenzePezza(m_ctx.campi.rigaComeRegistrata(),
                                               rigaPezzaRegistrata(tx, p.dispo, p.progressivo),
                                               CampiTarno::didascalieColonnePezza());
        if (v == StatoVersionePezza::Cambiata || v == StatoVersionePezza::Assente)
            tx.fail(*erroreNumeri);
    }
    if (!tx.ok())
        return false;

    // Numbers.
    if (!passo(u"la numerazione"_s))
        return false;
    RichiestaNumeri r = richiestaNumeri(m_ctx, zerirad(u"IdPezza"_s));
    if (m_agganci.adesso)
        r.oggi = m_agganci.adesso().date();
    r.tipo = p.tipo;
    r.rigaEsistente = !p.nuovaRiga;
    r.progressivoEsistente = r.rigaEsistente ? p.progressivo : Amount();
    r.numeroPezzaEsistente = r.rigaEsistente ? NullInValuta(p.numeroPezza) : Amount();
    r.rendiDefinitiva = p.definitiva;
    r.lblpezza = p.lblpezza;
    r.lblpztessi = p.lblpztessi;
    // A scrap piece taken up is not the piece the fields show: its export
    // number and reference are its own (or what the piece just inspected
    // gives where it has none).
    if (p.scartoRipreso) {
        r.numExp = NullInTesto(recordValue(p.valori, u"KQ02_NUMEXP"_s));
        r.rp1 = NullInTesto(recordValue(p.valori, u"KQ02_RP1"_s));
    }
    r.commento3 = NullInTesto(p.rigaEsistente.value(u"KQ02_COMMENTO3"_s));
    r.numPezCli = NullInTesto(p.rigaEsistente.value(u"KQ02_NUMPEZCLI"_s));
    r.taglioChiesto = m_rapporto.taglioChiesto;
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

    // A new cut's customer number was free when "Crea un taglio" gave it,
    // and held by nothing since: another station may have made the same cut
    // of the roll and stored it meanwhile. Checked under the piece table's
    // lock the numbering holds, so of two such cuts the second is refused,
    // the next free number given, and nothing stored.
    const QString taglio = m_ctx.stato.numeroTaglio;
    if (p.nuovaRiga && !taglio.isEmpty() && chiaveNumeroPezza(p.lblpezza) == chiaveNumeroPezza(taglio)) {
        if (!passo(u"il controllo del numero del taglio"_s))
            return false;
        const auto conta = [&](const QString &numero) -> std::optional<int> {
            const std::optional<DbValue> n =
                tx.scalar(sqlPezzeConNumeroCliente(), parametriPezzeConNumeroCliente(p.dispo, numero));
            return n ? std::optional<int>(int(NullInLong(*n))) : std::nullopt;
        };
        const std::optional<int> giaDato = conta(taglio.trimmed());
        if (!giaDato)
            return false;
        if (*giaDato > 0) {
            const std::optional<QString> nuovo = numeroNuovoTaglio(taglio.trimmed(), conta);
            if (!nuovo)
                return false;
            m_rapporto.nuovoNumeroTaglio = *nuovo;
            *erroreNumeri = u"Il numero pezza cliente %1 dato al taglio è stato dato nel frattempo a un'altra pezza "
                            u"della disposizione %2 (un'altra stazione ha creato lo stesso taglio): la pezza non è "
                            u"stata salvata. Il taglio prende ora il numero %3: premere F1 per salvarla."_s.arg(
                                taglio.trimmed(), p.dispo.trimmed(), *nuovo);
            tx.fail(*erroreNumeri);
            return false;
        }
    }
    if (!tx.ok())
        return false;

    // The work order as the run read it before its questions: the office
    // may have deleted it meanwhile (a work order without pieces may be
    // deleted). Its row is held until the commit, after the piece table's
    // lock as every end of piece takes them, so that a deletion waits for
    // the piece and then finds it.
    if (m_ctx.dispo.dispo()) {
        if (!passo(u"la lettura della disposizione"_s))
            return false;
        std::optional<Query> scheda = tx.selectForUpdate(
            u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s,
            codiceComeSalvato(p.dispo));
        if (!scheda)
            return false;
        if (!scheda->next()) {
            if (!tx.ok())
                return false;
            *erroreNumeri =
                u"La disposizione %1 non è più presente in archivio: pezza non salvata."_s.arg(p.dispo.trimmed());
            tx.fail(*erroreNumeri);
            return false;
        }
    }

    RecordValues valori = p.valori;
    setRecordValue(valori, u"KQ02_COD_PROG"_s, p.numeri.progressivo);
    setRecordValue(valori, u"KQ02_NUM_PEZZA"_s, p.numeri.numeroPezza);
    for (const auto &c : std::as_const(p.numeri.colonne))
        setRecordValue(valori, c.first, c.second);
    for (const auto &c : std::as_const(p.capi))
        setRecordValue(valori, c.first, c.second);
    // The station's captions and texts are texts: an empty one is stored as
    // an empty text, as the list's picture names below, never as Null (a
    // null QString would be bound as Null).
    for (const QString &c : {u"KQ02_CASSA"_s, u"KQ02_BAGNO"_s, u"KQ02_NUMPEZCLI"_s, u"KQ02_TESSITURA"_s,
                             u"KQ02_TELAIO"_s, u"KQ02_PZTESSI"_s, u"KQ02_MACCHINA"_s, u"KQ02_OPERATORE_KQ06"_s,
                             u"KQ02_COMMENTO"_s, u"KQ02_COMMENTO2"_s}) {
        const DbValue t = recordValue(valori, c);
        if (t.isText() && t.text().isNull())
            setRecordValue(valori, c, u""_s);
    }

    // The stored rows of one side: the back ("R"), or the front (any other mark, Null included).
    const auto filtroLato = [](bool retro) {
        return retro ? u" AND KQ03_RETRO = 'R'"_s : u" AND (KQ03_RETRO IS NULL OR KQ03_RETRO <> 'R')"_s;
    };
    // A suspended piece made definitive: the rows of the side shown (or of
    // both, when the list holds both) go with its old progressive, the list
    // stands for them; those of the side not shown are the piece's still,
    // and go with it, as stored, to its new progressive.
    if (p.definitiva) {
        if (!p.entrambiLati) {
            if (!passo(u"lo spostamento dei difetti dell'altro lato della pezza sospesa"_s))
                return false;
            if (!tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_PROG = ? WHERE "_s + condizioneDifettiDellaPezza()
                             + filtroLato(!m_dati.retro),
                         Params{p.numeri.progressivo} << parametriDifettiDellaPezza(p.dispo, p.progressivo)))
                return false;
        }
        if (!passo(u"la cancellazione dei difetti della pezza sospesa"_s))
            return false;
        if (!tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza(),
                     parametriDifettiDellaPezza(p.dispo, p.progressivo)))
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
    // A list of both sides stands for every stored row of the piece; the
    // rows the list was read from, under either spelling of the work order.
    const QString lato = p.entrambiLati ? QString() : filtroLato(m_dati.retro);
    if (!tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza() + lato,
                 parametriDifettiDellaPezza(p.dispo, p.numeri.progressivo)))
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
        const bool componente = rd.tipo() == TipoRiga::Componente;
        // Code and size as the grading of this save reads them back.
        const DifettoPunti memo = difettoPuntiDellaRiga(riga);
        const QString codice = memo.codice.value_or(QString());
        const QString dimensione = memo.dimensione;
        const auto valore = [](const std::optional<Amount> &v) { return v ? DbValue(*v) : DbValue(); };
        DbValue aMetri = valore(rd.aMetri);
        DbValue nota;
        // A component row: code "COM" and an empty size (not Null).
        if (componente) {
            const int n = rd.numeroComponente();
            nota = ZeriSinistra(n, 2);
            aMetri = double(n);
        }
        const QString immagine = testoNonNullo(p.immagini.value(i));
        // The norm's defect group as the station shows it: none is an empty
        // text, never Null.
        const QString gruppo = testoNonNullo(stato.lblGRUPPODIF);
        const bool retro = p.retroRighe.value(i, m_dati.retro);
        const int numero = retro ? ++numeroRetro : ++numeroFronte;
        righe.append({p.dispo, u"A"_s, p.numeri.progressivo, p.numeri.numeroPezza, numero, valore(rd.daMetri), aMetri,
                      valore(rd.daOrdito), valore(rd.aOrdito), u"1"_s, retro ? DbValue(u"R"_s) : DbValue(),
                      dimensione, codice, gruppo, p.bonificiRighe.value(i), immagine, nota});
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
    // A grade the operator keeps keeps its notation as shown (the field
    // follows field 17); any other is written by the recomputation.
    if (p.mantieniScelta)
        pezza.sceltaNorma = m_ctx.campi.testo(164);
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
    valutazione.setCaricaRighe([&](FacciaDifetti faccia) -> std::optional<QStringList> {
        if (faccia != FacciaDifetti::Tutte)
            return QStringList();
        return righeDifettiPezzaLette(p.dispo, p.numeri.progressivo, faccia, m_ctx.connection);
    });
    valutazione.RicalcolaBonifico();
    p.avvisiScelta = valutazione.avvisi();
    if (!tx.ok())
        return false;
    if (!valutazione.errore().isEmpty()) {
        // The grading stopped the save (the norm, a size, a field it
        // refuses, the rows or the work order it could not read): said
        // as that, with its reason, not as a failed statement.
        if (erroreNumeri)
            *erroreNumeri = u"Pezza non salvata: la scelta e il bonifico non sono stati calcolati (%1)."_s.arg(
                valutazione.errore());
        tx.fail(valutazione.errore());
        return false;
    }
    p.sceltaFinale = NullInValuta(pezza.sceltaRecord);
    p.bonificoFinale = NullInValuta(pezza.bonifico);
    p.sceltaNorma = pezza.sceltaNorma;
    p.punti = pezza.punti;
    if (p.bonificoFinale.overflowed()) {
        tx.fail(u"abbuono fuori misura"_s);
        return false;
    }
    RecordValues finali = {{u"KQ02_SCELTA"_s, p.sceltaFinale}, {u"KQ02_BONIFICO"_s, p.bonificoFinale}};
    // A stored piece ended at another length than the one its fields show,
    // or whose allowance the save works out to another percentage than the
    // one shown (a percentage typed over, defects taken away), holds an
    // allowance percentage and commercial metres of that other length or
    // allowance: a label or a commercial list would print them beside the
    // gross metres and allowance stored. They are worked out again over the
    // length and the allowance stored, as leaving the metres field works
    // them out (twin pieces keep their percentage, and with it the
    // commercial metres). Where both are as shown they stay as typed or
    // stored. So does its metre difference at the length shown; at another
    // length it is that length's, declared minus gross, as the field works
    // it out; and so are its weights per metre and per square metre, its
    // net weight spread over the length stored.
    if (!p.nuovaRiga && !p.scartoRipreso) {
        const bool altraLunghezza = p.mtLordi != valoreDelCampo(m_ctx.campi, 11);
        const std::optional<Amount> perc = percentualeBonifico(p.bonificoFinale, p.mtLordi);
        if (!stato.gemelle && (altraLunghezza || perc.value_or(Amount()) != valoreDelCampo(m_ctx.campi, 14))) {
            SoglieCommerciali soglie;
            if (const auto &d = m_ctx.dispo.dispo())
                soglie = soglieCommerciali(NullInValuta(d->campo(u"KQ01_NUM5"_s)),
                                           NullInValuta(d->campo(u"KQ01_NUM6"_s)), d->norma.Num2, d->norma.Num3);
            // None without metres, as the field is left empty.
            if (perc)
                setRecordValue(finali, u"KQ02_PERCBON"_s, *perc);
            else
                setRecordValue(finali, u"KQ02_PERCBON"_s, DbValue());
            setRecordValue(finali, u"KQ02_MTCOMME"_s, metriCommerciali(perc.value_or(Amount()), p.mtLordi, soglie));
        }
        if (altraLunghezza)
            if (const std::optional<DifferenzaMetri> diff =
                    differenzaMetri(m_ctx.campi.testo(24), NullInValuta(recordValue(valori, u"KQ02_MT_DICHIAR"_s)),
                                    p.mtLordi, kDifferenzaMetriStazione)) {
                setRecordValue(finali, u"KQ02_BONMT"_s, diff->metri ? DbValue(*diff->metri) : DbValue());
                setRecordValue(finali, u"KQ02_PERCDIFMT"_s,
                               diff->percentuale ? DbValue(*diff->percentuale) : DbValue());
            }
        if (altraLunghezza) {
            const PesiPezza pesi =
                pesiDellaPezza(valoreDelCampo(m_ctx.campi, 35), p.mtLordi, valoreDelCampo(m_ctx.campi, 59));
            // A weight that cannot be spread (no metres, no measured width)
            // is none: a 0 would stand as a figure, in averages too.
            setRecordValue(finali, u"KQ02_PESOMTL"_s, pesi.perMetro ? DbValue(*pesi.perMetro) : DbValue());
            setRecordValue(finali, u"KQ02_PESOMTQ"_s, pesi.perMetroQuadro ? DbValue(*pesi.perMetroQuadro) : DbValue());
        }
        p.metriNetti = testoDelValore(p.mtLordi - p.bonificoFinale);
    }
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
        // Read with the row locked: another station ending a piece of this
        // work order at the same moment adds its minutes first, and this one
        // adds to them rather than writing over them.
        // The work order the piece was loaded under (dispoPezzaMostrata):
        // kept under both spellings of its number, the other's time is not
        // this piece's. Only without a row of its own spelling the other
        // one's, written by the key it stores.
        Params chiavi = codiceComeSalvato(p.dispo);
        chiavi << DbValue(codiceDellaChiave(p.dispo)) << DbValue(codiceDellaChiave(p.dispo));
        std::optional<Query> lavori = tx.selectForUpdate(
            u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_LAVORI FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s
                + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"?"_s),
            chiavi);
        if (!lavori)
            return false;
        const bool trovata = lavori->next();
        const QString chiaveDispo = trovata ? testoComeSalvato(lavori->value(0)) : p.dispo;
        const QString attuale = trovata ? NullInTesto(lavori->value(1)).trimmed() : QString();
        const int64_t a = (numeroFp(m_dati.tempoNetto).dividedBy(Amount(60)).value_or(Amount())).toInteger();
        // The total as the office form and the stopwatch read and write it
        // ("HHH:MM"). One it cannot read, or one past 999:59, is left as it
        // stands (the piece is stored all the same, and the operator told):
        // written over, or cut to its last six characters, the hours the work
        // order holds would be lost.
        const std::optional<int> prima = minutiTempoDispo(attuale);
        const std::optional<QString> testo =
            prima ? testoTempoDispo(int(std::min<int64_t>(*prima + a + 1, std::numeric_limits<int>::max())))
                  : std::nullopt;
        if (!prima)
            p.avvisoTempo = u"Il tempo di lavorazione registrato sulla disposizione %1 non è leggibile (\"%2\"): i "
                            u"minuti di questa pezza non vi sono stati aggiunti. Avvisare l'ufficio."_s.arg(
                                chiaveDispo.trimmed(), attuale);
        else if (!testo)
            p.avvisoTempo = u"Il tempo di lavorazione della disposizione %1 supererebbe 999:59 ore: i minuti di questa "
                            u"pezza non vi sono stati aggiunti. Avvisare l'ufficio."_s.arg(chiaveDispo.trimmed());
        else if (!tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                          {*testo, chiaveDispo}))
            return false;
    }
    // The count the writes above left, for the piece the station shows.
    if (const std::optional<int64_t> v = versioneScritta(tx, p.dispo, p.numeri.progressivo))
        setRecordValue(p.scritti, colonnaVersionePezza(), *v);
    p.rigaScritta = rigaPezzaRegistrata(tx, p.dispo, p.numeri.progressivo);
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
    // The mark just stored names this save; what the station does next is
    // named by another.
    stato.contrassegno.clear();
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
    // Stored: its number is its own now.
    m_ctx.stato.numeroTaglio.clear();
    m_dati.bloccaCampi24e94 = p.numeri.bloccaCampi24e94;
    m_dati.bloccaCampo24 = p.numeri.bloccaCampo24;
    m_dati.lblmt = p.lblmt;
    m_dati.lbltessi = p.lbltessi;
    m_dati.lbltela = p.lbltela;
    m_dati.lblpztessi = p.lblpztessi;
    m_dati.nDif = p.nDif;
    // As stored: a scrap piece taken up may be accepted without the box
    // having been ticked for the piece just inspected.
    m_dati.accettata = !NullInValuta(recordValue(p.scritti, u"KQ02_ACCETTATA"_s)).isZero();
    // What the record has added up is not added again by the next run.
    m_dati.tempoNetto = u"0"_s;
    m_dati.tempoLavoro = u"0"_s;
    // The samples stay the piece's for the copies of its label.
    if (!stato.campioniStampa
        || !stato.campioniStampa->stessaPezza(p.dispo, p.numeri.progressivo, p.numeri.numeroPezza))
        stato.campioniStampa =
            StationState::CampioniPezza{p.dispo.trimmed(), p.numeri.progressivo, p.numeri.numeroPezza};
    stato.campioniStampa->progressivo = p.numeri.progressivo; // made definitive: its new place
    stato.campioniStampa->man += stato.contaman;
    stato.campioniStampa->sta += stato.contasta;
    stato.contaman = 0;
    stato.contasta = 0;
    stato.lblAppunti.clear();
    stato.FrmNascosto = StatoPezza::Nessuno;
    stato.visita = false;
    if (m_agganci.avviaTempi)
        m_agganci.avviaTempi();

    // The fields show the row as stored: what it held, with what was written.
    // Every column, those it did not write too (read back in the save's
    // transaction); the row it held with what was written when that read
    // gave nothing.
    QHash<QString, DbValue> riga = p.rigaScritta;
    if (riga.isEmpty()) {
        riga = p.rigaEsistente;
        for (const auto &[colonna, valore] : std::as_const(p.scritti))
            riga.insert(colonna.toUpper(), valore);
    }
    campi.caricaRiga(OrigineCampo::Pezza, riga);
    for (int i = 201; i <= 210; ++i)
        campi.imposta(i, QString());
    campi.imposta(164, p.sceltaNorma);
    // The net metres have no column: shown of the length stored.
    if (!p.metriNetti.isEmpty())
        campi.imposta(52, p.metriNetti);
    // The work order's widths, stored with the piece as 0 when not given,
    // show that 0.
    for (int i : {36, 2})
        if (campi.testo(i).trimmed().isEmpty())
            campi.imposta(i, u"0"_s);
    // What the station shows now is stored: the next piece start stores
    // again only what is typed from here on.
    campi.segnaPezzaRegistrata();
    // The work order's metres with this piece in them. A sum that cannot be
    // read leaves those shown before it, which leave the piece out (and the
    // next end of piece warns of the declared metres by them): said so.
    if (m_ctx.dispo.dispo() && !aggiornaMetriDispo(m_ctx))
        msgBox(u"Impossibile rileggere i metri visitati della disposizione %1: i metri visitati e rimanenti "
               u"mostrati non comprendono questa pezza."_s
                   .arg(p.dispo.trimmed()),
               Buttons::Ok, Icon::Warning);

    // In the order of the steps that raise them: the numbering's own
    // warnings (too many cuts of one roll, critical, under the program's
    // own title) before those of the grade.
    for (const QString &avviso : std::as_const(p.numeri.avvisi))
        msgBox(avviso, Buttons::Ok, Icon::Critical);
    for (const ValutazioneStazione::Avviso &a : std::as_const(p.avvisiScelta))
        msgBox(a.testo, Buttons::Ok, a.icona, a.titolo);
    if (!p.avvisoTempo.isEmpty())
        msgBox(p.avvisoTempo, Buttons::Ok, Icon::Warning);
    if (stato.qvd() && pezzaVisibile && p.sceltaFinale > Amount(1))
        msgBox(u"La pezza risulta fuori standard per eccesso di difettosità"_s, Buttons::Ok, Icon::Information,
               u"Attenzione!"_s);
    if (m_agganci.statoSalvata)
        m_agganci.statoSalvata(m_zerirad);
    if (p.numeri.numeroClienteMancante)
        msgBox(u"Il numero pezza cliente non è stato generato correttamente a causa di una mancanza in fase di "
               u"inserimento della disposizione. Avvisare urgentemente l'ufficio"_s,
               Buttons::Ok, Icon::Critical, u"Attenzione!"_s);
    // The limit as the next piece's start applies it, over the loaded
    // metres as stored now. Metres that cannot be read are no limit of 0:
    // the piece is stored, and the next start tells that it could not
    // check the limit.
    if (const std::optional<LimiteMetri> l = limiteMetri(p.dispo, zerirad(u"BloccoMetri"_s), m_ctx.connection);
        l && l->superato) {
        m_rapporto.bloccoMetri = true;
        msgBox(u"E' stato superato il limite di metri previsto. Dopo questa pezza non sarà possibile visitarne "
               u"altre all'interno della disposizione corrente."_s);
    }
}

} // namespace tz
