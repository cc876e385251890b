#include "inserimentodifetti.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/bonifico.h"
#include "quality/clinorm.h"
#include "quality/rigadifetto.h"
#include "quality/stazione.h"
#include "station/avviotarno.h"
#include "station/cambiometri.h"
#include "station/difetti/codicedifetto.h"
#include "station/difetti/recuperopezza.h"
#include "station/pezza/sceltapezza.h"
#include "core/versionepezza.h"

#include <QApplication>
#include <QTimer>
#include <cmath>
#include <limits>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A text read as the list reads numbers: "." as ",", no number is 0.
Amount difettiNumero(const QString &testo)
{
    QString t = testo.trimmed();
    PuntoInVirgola(t);
    return regional::readTypedAmount(t).value_or(Amount());
}

// A number as the station writes it.
QString difettiTesto(Amount v)
{
    return testoValoreRiga(v);
}

const QString kDifettiDomandaOffset = u"Desideri aggiungere il metraggio alla rilevazione?"_s;

// An answer read by the number at its start ("12,7" is 12, "7abc" is 7)
// holds a number: empty (read as 0), or a number at its start. A word typed
// instead of the number is none, and is not to be taken for 0.
bool difettiNumeroIniziale(const QString &risposta)
{
    const QString t = risposta.trimmed();
    return t.isEmpty() || regional::leadingNumber(t) != 0 || regional::readTypedAmount(t);
}

} // namespace

InserimentoDifetti::InserimentoDifetti(ContestoStazione ctx, ListaDifetti &lista, ValoriDifetti &valori,
                                       SchermoPezza &pezza, AgganciDifetti agganci, QString cartella)
    : m_ctx(std::move(ctx)), m_lista(lista), m_v(valori), m_p(pezza), m_h(std::move(agganci)),
      m_salva(std::move(cartella))
{
}

QString InserimentoDifetti::parolaComando(const QString &voce)
{
    if (voce == u"H"_s)
        return u"ALT"_s;
    if (voce == u"R"_s)
        return u"RAP"_s;
    if (voce.startsWith(u"COM"_s))
        return u"COM"_s;
    for (const auto &[parola, gestore] : tabellaParole()) {
        Q_UNUSED(gestore);
        if (parola == voce)
            return parola;
    }
    return {};
}

const QList<std::pair<QString, InserimentoDifetti::Gestore>> &InserimentoDifetti::tabellaParole()
{
    using I = InserimentoDifetti;
    // The order in which the words are compared; the empty text closes the
    // most recently opened defect where it was opened.
    static const QList<std::pair<QString, Gestore>> t = {
        {u"TVJ"_s, &I::cmdTVJ},   {u"M"_s, &I::cmdM},       {u"RECU"_s, &I::cmdRECU}, {u"CAPO"_s, &I::cmdCAPO},
        {u"CAPI"_s, &I::cmdCAPI}, {u"NOTE"_s, &I::cmdNOTE}, {u"PROC"_s, &I::cmdPROC}, {u"PAN"_s, &I::cmdPAN},
        {u"TES"_s, &I::cmdTES},   {u"AZZ"_s, &I::cmdAZZ},   {u"ZERO"_s, &I::cmdZERO}, {u"MND"_s, &I::cmdMND},
        {QString(), &I::cmdVuoto}, {u"D"_s, &I::cmdD},      {u"MET"_s, &I::cmdMET},   {u"MAN"_s, &I::cmdMAN},
        {u"STA"_s, &I::cmdSTA},   {u"COP"_s, &I::cmdCOP},   {u"APP"_s, &I::cmdAPP},   {u"DAT"_s, &I::cmdDAT},
        {u"COM"_s, &I::cmdCOM},   {u"ALT"_s, &I::cmdMisura}, {u"RAP"_s, &I::cmdMisura},
        {u"STF"_s, &I::cmdMisura}, {u"STS"_s, &I::cmdMisura}, {u"SPA"_s, &I::cmdMisura},
    };
    return t;
}

// --- keys ------------------------------------------------------------------

QString InserimentoDifetti::tasto(const QString &testo, QChar t)
{
    QString campo = testo;
    if (t == u' ') {
        // The tally's text keeps a sign's place: a blank before a number
        // that is not negative, the "-" itself before one that is.
        const Amount n = difettiNumero(m_p.txtNDif) + Amount(1);
        m_p.txtNDif = (n < Amount() ? QString() : u" "_s) + difettiTesto(n);
        campo = campo.trimmed();
    }
    if (campo.trimmed().isEmpty() && m_lista.aperti().isEmpty())
        return campo;
    if (t != QChar(13)) {
        contaDifettiLista();
        m_lista.selezionaUltima();
        return campo;
    }
    return invio(campo);
}

QString InserimentoDifetti::invio(const QString &testo)
{
    if (testo.trimmed().isEmpty() && m_lista.aperti().isEmpty())
        return testo;
    const bool recu = testo.trimmed().toUpper() == u"RECU"_s;
    // While the file holds a piece lost before this station started, a word
    // typed on a station with no row of its own (the tally, a sample, metres
    // by hand) leaves it there for "RECU", as the counter's metres do: only
    // a row typed makes the station's piece the one the file keeps.
    const auto scrivi = [this] {
        if (!lasciaFileDaRecuperare())
            scriviSalvaPezza();
    };
    if (!recu)
        scrivi();
    QString voce = testo;
    voce.replace(u'\'', u'?');
    m_voce = voce.toUpper().trimmed();
    m_campo.clear();
    const QString parola = parolaComando(m_voce);
    bool fatto = false;
    if (!parola.isEmpty() || m_voce.isEmpty()) {
        m_voce = parola == u"COM"_s ? m_voce : parola;
        for (const auto &[p, gestore] : tabellaParole())
            if (p == parola) {
                (this->*gestore)();
                fatto = true;
                break;
            }
    }
    if (!fatto)
        codiceDifetto();
    // And the state after it: the row just typed is not lost to a crash
    // before the next Enter.
    if (!recu)
        scrivi();
    return m_campo;
}

// --- positions ---------------------------------------------------------------

Amount InserimentoDifetti::contatore() const
{
    return difettiNumero(m_ctx.metriContatore());
}

Amount InserimentoDifetti::offset() const
{
    return *difettiNumero(m_ctx.metri.txtmet).dividedBy(Amount(100));
}

bool InserimentoDifetti::chiediOffset(Amount c) const
{
    return c < offset() && !difettiNumero(m_ctx.metri.txtmet).isZero();
}

std::optional<QString> InserimentoDifetti::input(const QString &domanda, const QString &titolo,
                                                 const QString &predefinito) const
{
    return PromptService::current().input(domanda, titolo, predefinito);
}

// --- the defect code ---------------------------------------------------------

void InserimentoDifetti::codiceDifetto()
{
    auto rifiuta = [this] {
        Domanda3(messaggioCodiceNonValido(), u"OK"_s, QString(), QString());
        m_campo.clear();
        contaDifettiLista();
    };
    // The code is good, a value of its row does not fit its column (a
    // position across, a metre): said as that value, nothing recorded.
    auto rifiutaValore = [this] {
        msgBox(u"Il valore inserito non è corretto"_s);
        m_campo.clear();
        contaDifettiLista();
    };
    const std::optional<VoceCodiceDifetto> v = dividiVoceDifetto(m_voce);
    if (!v) {
        rifiuta();
        return;
    }
    const bool alias = m_ctx.stato.lblAlias == u"A"_s;
    const EsitoCercaDifetto e = cercaDifetto(m_ctx.stato.lblGRUPPODIF, v->codice, alias, m_ctx.connection);
    if (!e.riuscita) {
        // The entry stays in the field; nothing is recorded.
        erroreDb(u"Impossibile cercare il codice difetto"_s, e.errore);
        m_campo = m_voce;
        return;
    }
    // An alias whose row names no code would leave the size letter alone as
    // the head: a row stored under no code.
    if (!e.trovato || !dimensioneValida(v->dimensione) || (alias && e.trovato->codDif.trimmed().isEmpty())) {
        rifiuta();
        return;
    }
    const QString codice = alias ? e.trovato->codDif.trimmed() : v->codice;
    const QString testa = (v->marca + codice + v->dimensione).trimmed();
    if (testa.size() > ColonneRiga::Codice.larghezza) {
        rifiuta();
        return;
    }
    const Amount c0 = contatore();
    const bool domanda = chiediOffset(c0);
    const bool somma = domanda && Domanda3(kDifettiDomandaOffset, u"SI"_s, u"NO"_s, QString()) == 0;

    auto posizioneDialogo = [this]() {
        PosizioneOrizzontale p;
        p.da = m_v.txtPosDifOrizz[0];
        p.a = m_v.txtPosDifOrizz[1];
        if (m_h.posizioneOrizzontale)
            p = m_h.posizioneOrizzontale(m_v);
        m_v.txtPosDifOrizz[0] = p.da;
        m_v.txtPosDifOrizz[1] = p.a;
        return p.immagine;
    };

    if (e.trovato->puntiforme) {
        const QString immagine = posizioneDialogo();
        const Amount c = contatore();
        const Amount pos = somma ? c + offset() : c;
        RigaDifetto r;
        r.forma = FormaRiga::Posizioni;
        r.codice = testa;
        r.daMetri = pos;
        r.aMetri = pos;
        r.daOrdito = difettiNumero(m_v.txtPosDifOrizz[0]);
        r.aOrdito = difettiNumero(m_v.txtPosDifOrizz[1]);
        const std::optional<QString> riga = r.scrivi();
        if (!riga) {
            rifiutaValore();
            return;
        }
        aggiungiRigaConBonifico(*riga, immagine, false);
        if (domanda)
            m_v.txtPosDifOrizz[0] = m_v.txtPosDifOrizz[1] = u"0"_s;
    } else {
        int aperto = -1;
        for (int i = 0; i < m_lista.aperti().size(); ++i)
            if (m_lista.aperti().at(i).left(7).trimmed() == testa)
                aperto = i;
        if (aperto >= 0) {
            const QString immagine = posizioneDialogo();
            const Amount c = contatore();
            const Amount a = domanda ? (somma ? c + offset() : c) : c + offset();
            RigaDifetto r = RigaDifetto::leggi(m_lista.aperti().at(aperto));
            r.forma = FormaRiga::Posizioni;
            r.aMetri = a;
            r.daOrdito = difettiNumero(m_v.txtPosDifOrizz[0]);
            r.aOrdito = difettiNumero(m_v.txtPosDifOrizz[1]);
            const std::optional<QString> riga = r.scrivi();
            if (!riga) {
                rifiutaValore();
                return;
            }
            m_v.txtPosDifOrizz[0] = m_v.txtPosDifOrizz[1] = u"0"_s;
            aggiungiRigaConBonifico(*riga, immagine, v->dimensione == u'W');
            m_lista.chiudiAperto(aperto);
        } else {
            const Amount c = contatore();
            const Amount da = domanda ? (somma ? c + offset() : c) : c + offset();
            RigaDifetto r;
            r.forma = FormaRiga::Aperta;
            r.codice = testa;
            r.daMetri = da;
            const std::optional<QString> riga = r.scrivi();
            if (!riga) {
                rifiutaValore();
                return;
            }
            m_lista.apri(*riga);
        }
    }
    m_campo.clear();
    contaDifettiLista();
    m_lista.selezionaUltima();
}

void InserimentoDifetti::aggiungiRigaConBonifico(QString riga, const QString &immagine, bool manuale)
{
    const int i = m_lista.aggiungi(riga, immagine);
    QString bonifico;
    if (manuale) {
        bonifico = bonificoManualeDellaRiga(m_h.bonificoManuale);
    } else {
        Amount b;
        if (m_h.bonificoRiga) {
            b = m_h.bonificoRiga(m_lista.righe(), i, m_v);
        } else if (m_ctx.dispo.dispo()) {
            // The norm the station loaded with the work order: the grading's
            // rule of one row, without reading the norm again at every Enter.
            MisurePannello misure{m_v.chkBonPan, m_p.txtPanL, m_v.lblCAPO};
            b = bonificoRiga(m_lista.riga(i), criteriDaNorma(m_ctx.dispo.dispo()->norma), misure);
            m_p.txtPanL = misure.pannello;
            m_v.lblCAPO = misure.capo;
        } else {
            PezzaStazione p;
            p.dispo = m_ctx.campi.testo(0);
            p.listaDifetti = m_lista.righe();
            p.contatore = m_ctx.metriContatore();
            p.misure = {m_v.chkBonPan, m_p.txtPanL, m_v.lblCAPO};
            b = ValutazioneStazione(p, m_ctx.connection).BonificoRigaDifetto(i);
            m_p.txtPanL = p.misure.pannello;
            m_v.lblCAPO = p.misure.capo;
        }
        // What the column holds is what the end of the piece stores.
        bonifico = difettiTesto(bonificoInColonna(b));
    }
    m_lista.accodaARiga(i, bonifico.rightJustified(ColonneRiga::Bonifico.larghezza, u' '));
}

// --- the words -----------------------------------------------------------------

void InserimentoDifetti::cmdTVJ()
{
    // A printer that did not get its frames is not answered "OK".
    const QString errore = m_h.inviaCimossa ? m_h.inviaCimossa() : QString();
    msgBox(errore.isEmpty() ? u"OK"_s : errore, Buttons::Ok, errore.isEmpty() ? Icon::None : Icon::Warning);
}

void InserimentoDifetti::cmdM()
{
    const QString titolo = u"Metri Manuali"_s;
    const std::optional<QString> r = input(u"Inserisci i metri"_s, titolo);
    if (!r)
        return;
    // Empty means no metres added; anything else must be a number the
    // counter's display can show.
    if (const std::optional<QString> rifiuto = devices::ConteggioMetri::rifiutoMetri(titolo, *r)) {
        msgBox(*rifiuto);
        return;
    }
    m_ctx.metri.impostaAggiunti(difettiTesto(regional::readTypedAmount(*r).value_or(Amount())));
}

void InserimentoDifetti::cmdRECU()
{
    recuperaSalvaPezza();
}

void InserimentoDifetti::cmdCAPO()
{
    // Cancel is an empty answer: no size, refused like any other.
    const QString r = input(u"Inserisci la misura del capo"_s).value_or(QString());
    const std::optional<Amount> n = regional::readTypedAmount(r);
    if (!n || *n <= Amount()) {
        msgBox(u"La misura inserita non è corretta"_s);
        return;
    }
    m_v.lblCAPO = difettiTesto(*n);
}

void InserimentoDifetti::cmdCAPI()
{
    const QString r = input(u"Inserisci il numero di capi per panello"_s).value_or(QString());
    const std::optional<Amount> n = regional::readTypedAmount(r);
    if (!n || *n <= Amount()) {
        msgBox(u"Il valore inserito non è corretto"_s);
        return;
    }
    m_v.lblncapi = difettiTesto(*n);
}

void InserimentoDifetti::cmdNOTE()
{
    if (m_h.mostraNoteZerirad)
        m_h.mostraNoteZerirad();
}

void InserimentoDifetti::cmdPROC()
{
    // The field shows no "PROC" behind the customer's note.
    if (m_h.svuotaCampo)
        m_h.svuotaCampo();
    mostraNoteCliente();
}

void InserimentoDifetti::cmdPAN()
{
    // Whether "Bonifica pannello" is ticked is the station's setting; a
    // zerirad.ini that stands but cannot be read is no file without it: the
    // box would be ticked on a "generale" station and its pieces' allowance
    // change. Said before the length is asked, so nothing typed is lost.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Il file zerirad.ini non si può leggere: la lunghezza del pannello non è stata cambiata."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    const std::optional<QString> r =
        input(u"Inserire la lunghezza del singolo pannello"_s, u"Gestione pannelli"_s);
    if (!r)
        return;
    // A length mistyped is refused, not taken as 0 over the one in force.
    const std::optional<Amount> lunghezza = regional::readTypedAmount(*r);
    if (!lunghezza && !r->trimmed().isEmpty()) {
        msgBox(u"Il valore inserito non è corretto"_s);
        return;
    }
    m_p.txtPanL = difettiTesto(lunghezza.value_or(Amount()));
    if (zerirad.value(u"Zerirad"_s, u"IdPezza"_s) != u"generale"_s)
        m_v.chkBonPan = true;
}

void InserimentoDifetti::cmdTES()
{
    CampiTarno &c = m_ctx.campi;
    c.imposta(301, m_p.lblpezza);
    c.imposta(302, m_p.lblmt);
    c.imposta(303, m_p.lbltessi);
    c.imposta(304, m_p.lbltela);
    const QString psp = m_ctx.dispo.dispo() ? m_ctx.dispo.dispo()->norma.PSP : QString();
    const bool pzTess = psp.left(2) != u"NV"_s;
    if (pzTess)
        c.imposta(305, m_p.lblpztessi);
    if (m_h.mostraDatiAggiuntivi)
        m_h.mostraDatiAggiuntivi(301, pzTess);
}

void InserimentoDifetti::cmdAZZ()
{
    // The question opens over an empty entry.
    if (m_h.svuotaCampo)
        m_h.svuotaCampo();
    if (Domanda3(u"Confermi l'azzeramento dei metri?"_s, u"SI"_s, u"NO"_s, QString()) != 0)
        return;
    if (m_h.azzeraContatore)
        m_h.azzeraContatore();
    // A TarnoZT.ini that stands but cannot be read may well name the
    // selvedge printer: it would go on printing the metres before the
    // zeroing, and no one would know the message was not sent.
    const std::optional<bool> cimossa = cimossaImpostata();
    if (!cimossa) {
        m_ctx.stato_(u"Il file TarnoZT.ini non si può leggere: il messaggio di cimossa non è stato inviato"_s);
        return;
    }
    if (*cimossa && m_h.inviaCimossa)
        m_h.inviaCimossa();
}

void InserimentoDifetti::cmdZERO()
{
    m_p.txtNDif = u"0"_s;
}

std::optional<QString> InserimentoDifetti::numeroDifettiProposto(QString *errore) const
{
    const QString psp = m_ctx.dispo.dispo() ? m_ctx.dispo.dispo()->norma.PSP : QString();
    if (psp != u"SVN"_s)
        return m_p.txtNDif;
    // The tally stored with the newest piece of the work order that has one;
    // the field keeps the number as typed, blanks and all. A tally of blanks
    // only is none: it would propose an empty tally over an older real one.
    // The work order as loaded, by its key as its row stores it: of a
    // number kept under both spellings ("2400001" and "2400001 ", two work
    // orders) the trimmed field names the other one, whose pieces are not
    // this one's.
    const QString dispo = m_ctx.dispo.dispo() ? chiaveCaricata(m_ctx.campi.testo(0), m_ctx.dispo.dispo()->numero)
                                              : m_ctx.campi.testo(0).trimmed();
    const auto fallita = [errore](const Query &q) -> std::optional<QString> {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    };
    // Its pieces as stored: under the number, or with the blank an importer
    // leaves after it, but not those of a twin kept under the other spelling.
    Query q(connectionOrMain(m_ctx.connection));
    if (!q.exec(u"SELECT MAX(KQ02_NUM_PEZZA) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                    + u" AND KQ02_RP2 IS NOT NULL AND TRIM(KQ02_RP2) <> ''"_s,
                parametriPezzeDellaDispo(dispo)))
        return fallita(q);
    if (!q.next() || q.value(0).isNull())
        return QString();
    const DbValue numero = q.value(0);
    Query q2(connectionOrMain(m_ctx.connection));
    if (!q2.exec(u"SELECT KQ02_RP2 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ? AND "_s + condizionePezzeDellaDispo(),
                 Params{numero} << parametriPezzeDellaDispo(dispo)))
        return fallita(q2);
    return q2.next() ? NullInTesto(q2.value(0)) : QString();
}

void InserimentoDifetti::cmdMND()
{
    // The box opens over an empty entry.
    if (m_h.svuotaCampo)
        m_h.svuotaCampo();
    QString errore;
    const std::optional<QString> proposto = numeroDifettiProposto(&errore);
    if (!proposto) {
        erroreDb(u"Impossibile leggere il numero difetti delle pezze della disposizione"_s, errore);
        return;
    }
    const std::optional<QString> r = input(u"Inserisci il nuovo numero difetti: "_s, u"modifica difetti"_s, *proposto);
    if (!r)
        return;
    // The tally is stored with the piece and its allowance counts it.
    if (!difettiNumeroIniziale(*r)) {
        msgBox(u"Il valore inserito non è corretto"_s);
        return;
    }
    m_p.txtNDif = regional::numberText(regional::leadingNumber(*r)).trimmed();
}

void InserimentoDifetti::cmdVuoto()
{
    if (m_lista.aperti().isEmpty())
        return;
    const int ultimo = int(m_lista.aperti().size()) - 1;
    RigaDifetto r = RigaDifetto::leggi(m_lista.aperti().at(ultimo));
    const Amount s = r.da();
    const Amount c = contatore();
    if (!(s == c + offset() || (c < offset() && s == c))) {
        contaDifettiLista();
        m_lista.selezionaUltima();
        return;
    }
    QString immagine = u"-"_s;
    if (m_h.posizioneOrizzontale) {
        const PosizioneOrizzontale p = m_h.posizioneOrizzontale(m_v);
        m_v.txtPosDifOrizz[0] = p.da;
        m_v.txtPosDifOrizz[1] = p.a;
        immagine = p.immagine;
    }
    r.forma = FormaRiga::Posizioni;
    r.aMetri = s;
    r.daOrdito = difettiNumero(m_v.txtPosDifOrizz[0]);
    r.aOrdito = difettiNumero(m_v.txtPosDifOrizz[1]);
    if (const std::optional<QString> riga = r.scrivi()) {
        aggiungiRigaConBonifico(*riga, immagine, r.dimensione == u'W');
        m_lista.chiudiAperto(ultimo);
    } else {
        // A position across wider than its column: said, as every value the
        // list cannot hold is; the defect stays open to be closed again.
        msgBox(u"Il valore inserito non è corretto"_s);
    }
    contaDifettiLista();
    m_lista.selezionaUltima();
}

void InserimentoDifetti::cmdD()
{
    modificaLista();
}

void InserimentoDifetti::cmdMET()
{
    const std::optional<QString> r = input(u"Inserisci nuovo metraggio"_s);
    if (!r)
        return;
    // The number at the start of the answer ("12,7" is 12); an answer with
    // no number in it is refused, not written as an offset of 0 into the
    // file every station shares.
    const double v = std::nearbyint(regional::leadingNumber(*r)); // halves to even
    if (!difettiNumeroIniziale(*r) || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        msgBox(u"Il valore inserito non è corretto"_s);
        return;
    }
    const QString testo = QString::number(int(v));
    if (!ScriviIni(pathTarnoIni(), u"Varie"_s, u"Metraggio"_s, testo)) {
        // The shared file could not be written: the offset holds for this piece only.
        m_ctx.stato_(u"Impossibile scrivere il metraggio in TarnoZT.ini"_s);
        m_ctx.metri.impostaOffset(testo);
    } else {
        m_ctx.metri.impostaOffset(LeggiIni(pathTarnoIni(), u"Varie"_s, u"Metraggio"_s));
    }
    m_ctx.metri.impostaOffsetStandard(m_ctx.metri.txtmet);
}

void InserimentoDifetti::cmdMAN()
{
    ++m_ctx.stato.contaman;
}

void InserimentoDifetti::cmdSTA()
{
    ++m_ctx.stato.contasta;
}

void InserimentoDifetti::cmdCOP()
{
    if (m_h.copiaPezza)
        m_h.copiaPezza();
}

void InserimentoDifetti::cmdAPP()
{
    // Cancel is an empty note: the blank alone is appended.
    m_ctx.stato.lblAppunti += u" "_s + input(u"Inserisci l'appunto da aggiungere"_s).value_or(QString());
}

void InserimentoDifetti::cmdDAT()
{
    if (m_h.mostraDatiAggiuntivi)
        m_h.mostraDatiAggiuntivi(201, std::nullopt);
}

void InserimentoDifetti::cmdCOM()
{
    const bool componenti = m_ctx.dispo.dispo() && m_ctx.dispo.dispo()->norma.GestComponenti;
    if (!componenti) {
        m_campo = m_voce;
        return;
    }
    RigaDifetto r;
    r.forma = FormaRiga::Grezzo;
    r.codice = m_voce.left(5);
    r.daMetri = contatore() + offset();
    if (const std::optional<QString> riga = r.scrivi()) {
        m_lista.aggiungi(*riga);
    } else {
        // A position wider than its column: said, as every value the list
        // cannot hold is, and the mark stays in the field to be entered again.
        msgBox(u"Il valore inserito non è corretto"_s);
        m_campo = m_voce;
    }
}

void InserimentoDifetti::cmdMisura()
{
    const QString parola = m_voce;
    const bool inclinazione = parola == u"STF"_s || parola == u"STS"_s || parola == u"SPA"_s;
    // The first height: present when its whole part is not 0.
    const QString prima = m_ctx.stato.PrimaALT;
    qsizetype cifre = 0;
    while (cifre < prima.size() && prima.at(cifre).isDigit())
        ++cifre;
    // A text that is no number past its digits (a recovery file damaged by
    // hand) gives no divisor: no height either.
    const bool altezza = prima.left(cifre).toLongLong() != 0 && difettiNumero(prima) > Amount();
    if (inclinazione && !altezza) {
        msgBox(u"Prima di inserire lo stortofilo o la spanciatura è indispensabile specificare un'altezza"_s);
        return;
    }
    const Amount h = difettiNumero(prima);
    const Amount mezza = quozienteArrotondato(h, Amount(2), 0).value_or(Amount());
    if (parola == u"SPA"_s && mezza.isZero()) {
        // Half the height rounds to 0 (a height of 1): no percentage can be given.
        msgBox(u"L'altezza della pezza è troppo piccola per calcolare la spanciatura"_s);
        return;
    }
    const Amount c0 = contatore();
    const bool diretto = !chiediOffset(c0);
    const bool somma = diretto || Domanda3(kDifettiDomandaOffset, u"SI"_s, u"NO"_s, QString()) == 0;
    static const QHash<QString, QString> domande = {
        {u"ALT"_s, u"Inserisci altezza"_s},
        {u"RAP"_s, u"Inserisci rapporto"_s},
        {u"STF"_s, u"Inserisci valore stortofilo"_s},
        {u"STS"_s, u"Inserisci valore stortofilo"_s},
        {u"SPA"_s, u"Inserisci valore spanciatura"_s},
    };
    const std::optional<QString> risposta = input(domande.value(parola));
    if (!risposta)
        return;
    // A reading typed that is no number is refused, not recorded as 0: a
    // height of 0 would be stored with the piece and replace its first
    // height, a skew of 0 would be stored as measured.
    if (QString t = risposta->trimmed(); !t.isEmpty() && !regional::readTypedAmount(PuntoInVirgola(t))) {
        msgBox(u"Il dato deve essere numerico"_s);
        return;
    }
    const Amount v = difettiNumero(*risposta);
    const Amount c = contatore();
    const Amount p = somma ? c + offset() : c;
    Amount valore = v;
    if (parola == u"STF"_s || parola == u"STS"_s) {
        valore = *quozienteArrotondato(v * Amount(100), h, 0);
    } else if (parola == u"SPA"_s) {
        valore = *quozienteArrotondato(v * Amount(100), mezza, 0);
    }
    RigaDifetto r;
    r.forma = diretto ? FormaRiga::Grezzo : FormaRiga::Chiusa;
    r.codice = parola;
    r.daMetri = p;
    r.aMetri = valore;
    if (inclinazione)
        r.aOrdito = v;
    const std::optional<QString> riga = r.scrivi();
    if (!riga) {
        msgBox(u"Il valore inserito non è corretto"_s);
        return;
    }
    // Only a height the list records becomes the first height: a refused
    // one would be the divisor of every later skew of the piece.
    if (parola == u"ALT"_s && (diretto || !altezza))
        m_ctx.stato.PrimaALT = difettiTesto(v);
    m_lista.aggiungi(*riga);
    m_v.txtPosDifOrizz[0] = m_v.txtPosDifOrizz[1] = u"0"_s;
    contaDifettiLista();
}

// --- the list ------------------------------------------------------------------

void InserimentoDifetti::modificaLista()
{
    if (m_h.modificaDifetti)
        if (const auto nuove = m_h.modificaDifetti(m_lista.voci()))
            m_lista.sostituisci(*nuove);
    m_campo.clear();
    contaDifettiLista();
    m_lista.aggiornaDescrizioni();
}

void InserimentoDifetti::mostraNoteCliente()
{
    // The customer as the load of the work order took it ("077" and "77,0"
    // are customer 77); a code that names none has no note.
    const int64_t cliente =
        m_ctx.dispo.dispo() ? codiceDelCliente(NullInTesto(m_ctx.dispo.dispo()->campo(u"KQ01_CLIENTE"_s))) : 0;
    if (cliente <= 0)
        return;
    Query q(connectionOrMain(m_ctx.connection));
    QString nota;
    if (!q.exec(u"SELECT KQ12_NOTEZERIRAD FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"_s,
                {DbValue(Amount(static_cast<long long>(cliente)))})) {
        // Not the same as a customer without a note: the operator would
        // take the silence for "nothing to know".
        erroreDb(u"Impossibile leggere la nota del cliente"_s, q.lastError());
        return;
    }
    if (q.next())
        nota = NullInTesto(q.value(0));
    if (!nota.trimmed().isEmpty())
        msgBox(nota, Buttons::Ok, Icon::Information, u"Attenzione"_s);
}

void InserimentoDifetti::frecce(int codiceTasto)
{
    // A zerirad.ini that stands but cannot be read may well turn the arrows
    // off: they then move the caret only, never the piece's metres on a
    // guess. Said in the status line: a box at every key would stop the typing.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        m_ctx.stato_(u"Il file zerirad.ini non si può leggere: le frecce non cambiano i metri"_s);
        return;
    }
    if (zerirad.value(u"Zerirad"_s, u"NoFrecce"_s).trimmed() == u"s"_s)
        return;
    Amount passo;
    switch (codiceTasto) {
    case 39: passo = Amount(1); break;
    case 37: passo = Amount(-1); break;
    case 38: passo = Amount::fromRaw(100); break;
    case 40: passo = Amount::fromRaw(-100); break;
    default: return;
    }
    m_ctx.metri.impostaAggiunti(difettiTesto(difettiNumero(m_ctx.metri.txtAddMetri) + passo),
                                devices::ConteggioMetri::QuotaCliente::Compresa);
}

void InserimentoDifetti::contaDifettiLista()
{
    m_v.txtNUMDIFE = QString::number(contaDifetti(m_lista.righe()));
    if (m_v.frmpt)
        ptProvvisori();
}

void InserimentoDifetti::ptProvvisori()
{
    int totale = 0;
    if (m_v.frmpt) {
        const QString cliente = m_ctx.dispo.dispo() ? NullInTesto(m_ctx.dispo.dispo()->campo(u"KQ01_CLIENTE"_s))
                                                    : m_ctx.campi.testo(1);
        totale = puntiProvvisori(m_lista.righe(), m_ctx.stato.tipopt, cliente);
    }
    m_v.PtProvv = QString::number(totale);
    if (m_v.frmpt) {
        PannelliMetri p;
        p.pt = true;
        p.PtProvv = m_v.PtProvv;
        const AggiornamentoPannelli a =
            CambioMetri::pannelli(m_ctx.metriContatore(), p);
        if (a.PtProvMT)
            m_v.PtProvMT = *a.PtProvMT;
    }
}

// --- free functions ---------------------------------------------------------------

int contaDifetti(const QStringList &righe)
{
    int n = 0;
    for (const QString &r : righe)
        if (!parolaDiMisura(r.left(3).toUpper()))
            ++n;
    return n;
}

int puntiProvvisori(const QStringList &righe, const QString &tipo, const QString &cliente)
{
    const bool interi = tipo == u"2"_s || tipo == u"3"_s;
    const bool esatti = tipo == u"4"_s || tipo == u"5"_s;
    if (!interi && !esatti)
        return 0;
    const bool cliente1860 = difettiNumero(cliente) == Amount(1860);
    // The metre of a position: its hundredths dropped.
    auto metroDi = [](Amount x) {
        return Amount(static_cast<long long>((x * Amount(100)).toInteger(Rounding::HalfEven) / 100));
    };
    int totale = 0;
    int k = 0;
    Amount l;
    for (const QString &riga : righe) {
        if (parolaDiMisura(riga.left(3).toUpper()))
            continue;
        const RigaDifetto r = RigaDifetto::leggi(riga);
        // Component rows are marks on the piece, not defects: they score nothing.
        if (r.tipo() == TipoRiga::Componente)
            continue;
        const Amount f = r.da(), t = r.a();
        if (f != t) {
            int punti = int(4 * (metroDi(t) - metroDi(f) + Amount(1)).toInteger());
            if (esatti && cliente1860)
                punti = std::min(punti, 4);
            totale += punti;
            k = 4;
            l = metroDi(t);
            continue;
        }
        int s = 0;
        switch (r.dimensione.unicode()) {
        case 'P': s = 1; break;
        case 'M': s = 2; break;
        case 'G': s = interi ? 4 : 3; break;
        case 'K': s = interi ? 0 : 4; break;
        case '+': s = 4; break;
        default: s = 0;
        }
        if (s == 0)
            continue;
        const Amount posizione = interi ? metroDi(t) : t;
        if (posizione != l) {
            totale += s;
            k = s;
            l = posizione;
        } else if (k < 4) {
            k += s;
            totale += k > 4 ? s - (k - 4) : s;
        }
    }
    return totale;
}

std::pair<QString, QString> descrizioneRigaDifetto(const QString &riga, const QString &gruppo, int lingua,
                                                   const QString &connection)
{
    if (parolaDiMisura(riga.left(3).trimmed()))
        return {u"-"_s, u"-"_s};
    Query q(connectionOrMain(connection));
    // The code less its size letter; a back-side mark in front of it is
    // dropped, but a code of the group that begins with R (RIG) stays whole.
    const RigaDifetto rd = RigaDifetto::leggi(riga);
    const QString codice =
        rd.tipo() == TipoRiga::Difetto
            ? codiceSenzaSegnoRetro(rd.codiceDifetto(),
                                    [&](const QString &k) {
                                        const QString chiave = gruppo.trimmed() + k;
                                        return q.exec(u"SELECT 1 FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN (?, ?)"_s,
                                                      {chiave, chiave + u' '})
                                               && q.next();
                                    })
                  .codice
            : riga.left(3).trimmed();
    static const char *colonne[] = {"KQ08_DD_I", "KQ08_DD_F", "KQ08_DD_T"};
    const QString seconda = lingua >= 1 && lingua <= 3 ? QString::fromLatin1(colonne[lingua - 1]) : u"''"_s;
    QString italiano, altra;
    // Once per row: the code as stored and with the one blank an importer
    // leaves after it, two values the index still finds; the row as typed first.
    const QString chiave = gruppo.trimmed() + codice;
    if (q.exec(u"SELECT KQ08_DESC_DIF, %1 FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN (?, ?) "
               "ORDER BY KQ08_COD_DIF_KQ03"_s.arg(seconda),
               {chiave, chiave + u' '})
        && q.next()) {
        italiano = NullInTesto(q.value(0));
        altra = NullInTesto(q.value(1));
    }
    if (altra.trimmed().isEmpty())
        altra = italiano;
    return {italiano, altra};
}

} // namespace tz
