#include "tasticampi.h"

#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/campi/pezzacliente.h"
#include "station/campi/pezzamodifiche.h"
#include "station/campi/ricalcolopeso.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// One key of a settings file as it stands; false (said) when the file
// stands but cannot be read: it holds no keys of 0 or empty, and taken for
// one the scale would start, or not, against what the station is set to.
bool chiavePesa(const QString &file, const QString &nome, const QString &sezione, const QString &chiave,
                QString *valore)
{
    bool illeggibile = false;
    *valore = LeggiIniTutto(file, &illeggibile).value(sezione, chiave);
    if (illeggibile)
        msgBox(u"Impossibile leggere "_s + nome + u" (["_s + sezione + u"] "_s + chiave
                   + u"): la bilancia non è stata avviata."_s,
               Buttons::Ok, Icon::Warning);
    return !illeggibile;
}

} // namespace

std::optional<bool> barraPesoImpostata()
{
    QString barra;
    if (!chiavePesa(pathZeriradIni(), u"zerirad.ini"_s, u"Zerirad"_s, u"BarraPeso"_s, &barra))
        return std::nullopt;
    return barra == u"s";
}

bool TastiCampi::barraAvviaPesa() const
{
    QString porta;
    if (!chiavePesa(pathTarnoIni(), u"TarnoZT.ini"_s, u"LettorePeso"_s, u"NumeroPorta"_s, &porta)
        || regional::leadingNumber(porta) <= 0)
        return false;
    return barraPesoImpostata().value_or(false);
}

void TastiCampi::sposta(EsitoTasto &e, int indice) const
{
    // A hidden field takes no focus: the focus stays where it was.
    if (indice >= 0 && !m_c.vista.isVisibile(indice))
        return;
    e.fuoco = indice;
}

EsitoTasto TastiCampi::tasto(int i, int codice)
{
    EsitoTasto e;
    CampiTarno &campi = m_c.campi();
    const bool invio = codice == Invio;
    const auto fine = [this] {
        if (m_c.agganci.fineDatiAggiuntivi)
            m_c.agganci.fineDatiAggiuntivi();
    };
    const auto nonTrovata = [&] {
        msgBox(u"Lettura non valida"_s);
        campi.imposta(0, QString());
        e.fuoco = 0;
        return e;
    };

    m_c.stato.lblWyk.clear();                                             // 1
    // The blank that opened the search is not typed after the number chosen.
    if (i == 24 && codice == Spazio && campi.testo(24) == u" " && m_c.agganci.trovaPezzaOrigine
        && m_c.agganci.trovaPezzaOrigine())                               // 2
        e.annulla = true;
    if (i >= 201 && i <= 209 && invio)
        sposta(e, i + 1);                                                 // 3
    if (i == 210 && invio)
        fine();                                                           // 4
    if (i == 304 && invio && !m_c.vista.isVisibile(305))
        fine();                                                           // 5
    if (i >= 301 && i <= 304 && invio)
        sposta(e, i + 1);                                                 // 6
    if (i == 305 && invio)
        fine();                                                           // 7

    if (i == 0 && invio) {
        const QString parola = campi.testo(0).toUpper();
        if (parola == u"WYK" || parola == u"HZM") {                       // 8
            const QString letto = PromptService::current().input(u"Leggi barcode"_s).value_or(QString());
            QString errore;
            const std::optional<LetturaBarcode> b = cercaPezzaBarcode(letto, m_c.st.connection, &errore);
            if (!b) {
                erroreDb(u"Impossibile cercare la pezza del cliente."_s, errore);
                return e;
            }
            if (b->dispo.trimmed().isEmpty())
                return nonTrovata();
            campi.imposta(0, b->dispo);
            sposta(e, 1);
            m_c.stato.barcodeNumPezCli = letto;
            m_c.stato.barcodeMetri = b->metri;
            m_c.stato.lblWyk = u"WYK"_s;
        }
        // Every Enter in field 0 of a Qvd station is a customer piece number,
        // the command word "S" too: the stored-piece search of step 10 is
        // reached there with any other key after the "S".
        if (m_c.st.stato.qvd()) {                                         // 9
            QString errore;
            const std::optional<MetriPezzaQvd> q = cercaPezzaQvd(campi.testo(0), m_c.st.connection, &errore);
            if (!q) {
                erroreDb(u"Impossibile cercare la pezza del cliente."_s, errore);
                return e;
            }
            m_c.st.stato.txtQVDR4 = q->numero;
            if (m_c.agganci.mostraQvd)
                m_c.agganci.mostraQvd(*q);
            if (q->dispo.trimmed().isEmpty())
                return nonTrovata();
            campi.imposta(0, q->dispo);
            sposta(e, 1);
        }
    }
    // Any key after the "S", not only Enter. A key that is no Enter is not
    // typed once the branch has run: field 0 then names the work order
    // chosen, and the character would be appended to its number. An Enter
    // that opened the piece goes on to step 11 like any Enter in field 0.
    if (i == 0 && campi.testo(0).toUpper() == u"S") {                     // 10
        const RisultatoApertura r = AperturaModifiche(m_c).esegui();
        if (r.esito != EsitoApertura::Annullata) {
            e.fuoco = r.fuoco;
            e.annulla = !invio;
            if (r.esito == EsitoApertura::Fermata || !invio)
                return e;
        }
    }
    if (i == 0 && invio)
        sposta(e, 1);                                                     // 11

    if (invio && i > 0) {                                                 // 12
        bool avanti = true;
        if (i == 35 || ControlliCampi::controllatoSuInvio(i)) {
            // A weight that is no number (or beyond any scale) is refused
            // here, not carried to the end of the piece as a missing one.
            if (m_controlli.controllaNumero(i) == EsitoControllo::Rifiutato) {
                avanti = false;
                e.rifiutato = true;
                e.fuoco = kFuocoNessuno;
            } else if (i == 35) {
                m_controlli.controllaPesi();
            }
        }
        if (avanti) {
            // The move below leaves the field without validating it again:
            // the validation runs here, whole (the dye-lot suffix, the
            // widths, the customer's repeat limits), as leaving by the mouse
            // runs it.
            int fuoco = kFuocoNessuno;
            const bool valido = m_controlli.valida(i, &fuoco);
            e.rifiutato = !valido;
            if (!valido || fuoco != kFuocoNessuno) {
                avanti = false;
                e.fuoco = fuoco != kFuocoNessuno ? fuoco : i == 28 ? 28 : kFuocoNessuno;
            }
        }
        if (avanti) {
            const int dopo = m_reazioni.campoSuccessivo(i);
            if (dopo != kFuocoNessuno)
                sposta(e, dopo);
        }
    }
    if (i == 21 && invio)                                                 // 13
        e.annulla = true;
    if (i == 35 && codice == Spazio && !m_c.vista.isPannelloPezza()       // 14
        && barraAvviaPesa() && m_c.agganci.avviaPesa) {
        // The space is the command, not typing: over the weight selected as
        // the field is entered it would blank the weight, and leave it blank
        // when the scale gives none.
        e.annulla = true;
        m_c.agganci.avviaPesa();
    }
    if ((i == 57 || i == 701) && (codice == u't' || codice == u'T')) {     // 15
        e.annulla = true;
        RicalcoloPeso(m_c).esegui();
    }
    return e;
}

} // namespace tz
