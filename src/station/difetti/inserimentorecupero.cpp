// The defect entry's ties to the recovery file (salvapezza.txt): what the
// file holds of the piece on show, when it is written and marked stored,
// and "RECU" bringing it back.
#include "inserimentodifetti.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/difetti/recuperopezza.h"
#include "station/pezza/sceltapezza.h"

#include <QApplication>
#include <QTimer>

namespace tz {

using namespace Qt::StringLiterals;

DatiSalvaPezza InserimentoDifetti::datiSalvaPezza() const
{
    DatiSalvaPezza d{m_ctx.metriContatore(), m_p.lblpezza, m_p.lblmt, m_lista.righe()};
    // The file holds the metres the piece goes on from, the length before
    // the norm's mark-up: after the end of the piece the metres shown carry
    // the mark-up, and a piece brought back from them would be marked up at
    // its next end a second time.
    if (m_h.finita && m_h.finita() && m_ctx.dispo.dispo())
        if (const std::optional<Amount> mostrati = regional::readTypedAmount(d.contatore)) {
            const Amount originale =
                regional::readTypedAmount(m_ctx.campi.riga(OrigineCampo::Pezza).value(u"KQ02_LUNGORIGINALE"_s))
                    .value_or(Amount());
            const Amount misurata =
                lunghezzaMisurata(*mostrati, originale, m_ctx.dispo.dispo()->norma.maggiora);
            if (misurata != *mostrati)
                d.contatore = NullInTesto(misurata);
        }
    d.lati = m_lista.lati();
    d.immagini = m_lista.immagini();
    d.aperti = m_lista.aperti();
    {
        const bool caricata = m_h.pezzaRegistrata && m_h.pezzaRegistrata();
        const QHash<QString, QString> riga = caricata ? m_ctx.campi.riga(OrigineCampo::Pezza) : QHash<QString, QString>();
        d.valori = valoriPezzaRecupero(m_ctx.stato, m_p, m_v, caricata ? &riga : nullptr);
    }
    // A sample, a note, a panel length, a tally typed on this piece.
    d.valoriDigitati = valoriRecuperoDigitati(d.valori);
    d.valori.append({DatiSalvaPezza::nomeScarto(), m_ctx.metri.txtscarto});
    d.valori.append({DatiSalvaPezza::nomeTipoPezza(), parolaStatoPezza(m_ctx.stato.FrmNascosto)});
    d.valori.append({DatiSalvaPezza::nomeOffset(), m_ctx.metri.txtmet});
    if (!m_ctx.stato.numeroTaglio.isEmpty())
        d.valori.append({DatiSalvaPezza::nomeTaglio(), m_ctx.stato.numeroTaglio});
    d.entrambiLati = m_lista.entrambiLati();
    d.retro = m_h.retroMostrato && m_h.retroMostrato();
    // The work order by its key as loaded: of a number kept under both
    // spellings ("2600001" and "2600001 ", two work orders) field 0 shows
    // either's number, and "RECU" would bring the piece back on the other.
    d.dispo =
        m_ctx.dispo.dispo() ? chiaveCaricata(m_ctx.campi.testo(0), m_ctx.dispo.dispo()->numero) : m_ctx.campi.testo(0);
    d.contrassegno = contrassegnoPezza(m_ctx.stato);
    d.campi = m_ctx.campi.datiPezzaDigitati();
    // The stored row the station holds, as its fields loaded it.
    if (m_h.pezzaRegistrata && m_h.pezzaRegistrata()) {
        const QHash<QString, QString> riga = m_ctx.campi.riga(OrigineCampo::Pezza);
        const std::optional<Amount> prog = regional::readTypedAmount(riga.value(u"KQ02_COD_PROG"_s));
        // A piece stored without a global number is named by its
        // progressive alone (0 for the number): unnamed, the file would
        // hold a new piece, and "RECU" would store it beside the stored one.
        const QString testoNumero = riga.value(u"KQ02_NUM_PEZZA"_s).trimmed();
        const std::optional<Amount> numero =
            testoNumero.isEmpty() ? std::optional(Amount()) : regional::readTypedAmount(testoNumero);
        if (prog && numero)
            d.registrata = PezzaSalvaPezza{*prog, *numero, versionePezza(riga.value(colonnaVersionePezza()))};
    }
    return d;
}

bool InserimentoDifetti::scriviSalvaPezza(ScritturaSalvaPezza modo)
{
    const DatiSalvaPezza d = datiSalvaPezza();
    // A sample, a note, a panel length or a tally typed on the piece shown as stored is what
    // its next "Salva modifiche" stores: the piece as stored holds none of them.
    const bool comeRegistrata = m_h.comeRegistrata && m_h.comeRegistrata() && !valoriRecuperoDigitati(d.valori);
    if (modo == ScritturaSalvaPezza::InSottofondo) {
        // The disk is waited for by a thread of its own; its outcome comes
        // back once known, and the typing goes on.
        m_salva.scriviInSottofondo(d, comeRegistrata, m_guardia.get(),
                                   [this](const QString &e) { esitoFileRecupero(e); });
        return true;
    }
    const SalvaPezza::Esito esito = m_salva.scrivi(d, comeRegistrata);
    esitoFileRecupero(esito == SalvaPezza::Esito::Errore ? m_salva.errore() : QString());
    return esito != SalvaPezza::Esito::Errore;
}

bool InserimentoDifetti::fileDaRecuperare() const
{
    return !m_salva.contenutoProprio() && m_salva.recuperabile();
}

bool InserimentoDifetti::lasciaFileDaRecuperare() const
{
    const bool righeProprie =
        !m_lista.vuota() && !(m_h.pezzaRegistrata && m_h.pezzaRegistrata() && m_lista.comeRegistrata());
    return !righeProprie && m_lista.aperti().isEmpty() && fileDaRecuperare();
}

void InserimentoDifetti::esitoFileRecupero(const QString &errore)
{
    const bool primo = !errore.isEmpty() && m_erroreFile.isEmpty();
    m_erroreFile = errore;
    if (!errore.isEmpty())
        m_ctx.stato_(errore);
    if (m_h.statoFileRecupero)
        m_h.statoFileRecupero(errore);
    if (primo)
        avvisoFileRecupero(errore
                           + u". Le pezze si salvano lo stesso, ma finché il file non si può scrivere una pezza "
                             u"interrotta (programma chiuso o caduto) non si potrà recuperare con \"RECU\"."_s);
}

void InserimentoDifetti::avvisoFileRecupero(const QString &testo)
{
    // The outcome of a write in the background comes when it comes: over a
    // dialog of the entry (the width dialog) the warning would take the keys
    // meant for it. It waits until no dialog is up; the status line and the
    // counter area say it meanwhile.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(250, m_guardia.get(), [this, testo] { avvisoFileRecupero(testo); });
        return;
    }
    msgBox(testo, Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
}

bool InserimentoDifetti::segnaPezzaSalvata()
{
    if (!m_salva.contenutoProprio())
        return true;
    if (m_salva.segnaSalvata())
        return true;
    m_ctx.stato_(m_salva.errore());
    return false;
}

RecuperoPezza InserimentoDifetti::recupero()
{
    AgganciRecupero a;
    a.riapri = m_h.riapriPezza;
    a.dati = [this] { return datiSalvaPezza(); };
    a.scrivi = [this] { return scriviSalvaPezza(ScritturaSalvaPezza::Subito); };
    a.conta = [this] { contaDifettiLista(); };
    return RecuperoPezza(m_ctx, m_lista, m_v, m_p, m_salva, std::move(a));
}

void InserimentoDifetti::recuperaSalvaPezza()
{
    recupero().recupera();
}

bool InserimentoDifetti::riprendiDopoRifiuto()
{
    return recupero().riprendiDopoRifiuto();
}

} // namespace tz
