// The work order on the station form: its load from field 0, the search and
// "+", the station notes, the note line, the change of work order, the
// closing and the command bar of the piece frame, and the station back to
// its empty display.

#include "frmtarno.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/versionepezza.h"
#include "core/startup.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/difetti/difettitarno.h"
#include "station/dispostazione.h"
#include "station/frmnotedispo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tz {

void FrmTarno::cmdnuovadispo_Click()
{
    if (!cmdRicerca->isEnabled())
        return;
    const QString numero = nuovaDispoDaScheda();
    // Nothing saved: the station stays on the work order it had.
    if (numero.trimmed().isEmpty())
        return;
    campi.imposta(0, numero);
    cmdTrovaDispo_Click();
}

void FrmTarno::applicaDispo(const DispoStazione &d)
{
    campi.caricaRiga(OrigineCampo::Dispo, d.scheda);
    const DbValue data = d.campo(QStringLiteral("KQ01_DATA"));
    DDispo->setText(data.type() == DbValue::Type::DateTime ? data.dateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                                                           : NullInTesto(data));
    campi.imposta(23, d.metri.testoIspezionati);
    campi.imposta(40, d.metri.testoRimanenti);
    if (d.pannelloQvd)
        frmPanQvd->setVisible(true);
    if (d.indiceLingua >= 0 && d.indiceLingua < cmbLingua->count())
        cmbLingua->setCurrentIndex(d.indiceLingua);
    cmbYarde->setCurrentIndex(d.indiceYarde);
    stato.tipopt = d.tipoPunti;
    if (difetti) {
        difetti->valori.frmpt = d.pannelloPunti;
        difetti->mostraValori();
    }
    stato.lblGRUPPODIF = d.gruppoDifetti;
    bool slot = false;
    for (int n = 0; n < 5; ++n) {
        const SlotEtichetta &s = d.slot[size_t(n)];
        if (s.visibile)
            chketic[n]->setText(s.caption);
        chketic[n]->setVisible(s.visibile);
        chketic[n]->setChecked(s.spuntato);
        slot |= s.visibile;
    }
    m_lblCartellini->setVisible(slot);
    // What the counter polls need of the work order.
    metri.norma = NullInTesto(d.campo(QStringLiteral("KQ01_NORMA")));
    metri.cliente = campi.testo(1);
}

bool FrmTarno::caricaDispo(const QString &numero, bool pezzaVisibile, const QString &chiave)
{
    const std::optional<DispoStazione> precedente = dispo.dispo();
    const QString campo0Precedente = campi.testo(0);
    campi.imposta(0, numero);
    const EsitoCaricamento esito = dispo.carica(numero, {stato.qvd(), pezzaVisibile}, chiave);
    if (esito != EsitoCaricamento::Caricata) {
        // The load has said why. The station keeps what it showed, and
        // field 0 the number the loaded work order is saved under.
        dispo.ripristina(precedente);
        campi.imposta(0, precedente ? precedente->numero.trimmed() : campo0Precedente);
        if (esito == EsitoCaricamento::DispoInesistente && txtCampo(0))
            txtCampo(0)->setFocus();
        return false;
    }
    applicaDispo(*dispo.dispo());
    return true;
}

bool FrmTarno::cmdTrovaDispo_Click(NoteCarico note, const QString &chiave)
{
    if (difetti) {
        difetti->valori.chkBonPan = false;
        difetti->mostraValori();
    }
    const QString campo0 = campi.testo(0);
    if (!caricaDispo(campo0, pezza.pezzaVisibile, chiave))
        return false;
    // The field keeps the number as typed; the piece goes under it.
    campi.imposta(0, campo0);
    if (note == NoteCarico::Sempre || (note == NoteCarico::SeNascoste && lblnote->isHidden()))
        MostraNoteZerirad();
    if (dispo.avviaPezza() && collegamenti.tarno.avviaPezza)
        collegamenti.tarno.avviaPezza(*this);
    return true;
}

void FrmTarno::AggiornaMetriDispo()
{
    m_routine->AggiornaMetriDispo();
}

void FrmTarno::txtCampo0_LostFocus()
{
    // Leaving for "TrovaDispo": its click loads, a second load here would
    // start the piece twice.
    if (m_chiusa || !pezza.pezzaVisibile || QApplication::focusWidget() == cmdTrovaDispo)
        return;
    QString numero = campi.testo(0);
    if (numero.trimmed().isEmpty())
        return;
    // "t" or "T" is the short form of the calibration run; only "TEST" as
    // written starts it, "test" is a work-order number like any other.
    if (numero == u"T" || numero == u"t")
        numero = QStringLiteral("TEST");
    if (numero == u"TEST") {
        // The calibration run: a piece at once, no work order.
        campi.imposta(0, numero);
        if (collegamenti.tarno.avviaPezza)
            collegamenti.tarno.avviaPezza(*this);
        return;
    }
    numero = numero.toUpper();
    // The number the work order loaded is shown without the blank an
    // importer leaves after it, or with it as the search handed it back:
    // leaving its field reloads nothing (by the number alone, of one kept
    // under both spellings, its twin).
    if (dispo.dispo() && dispo.dispo()->numero.trimmed() == numero.trimmed())
        return;
    campi.imposta(0, numero);
    cmdTrovaDispo_Click(NoteCarico::Sempre);
}

void FrmTarno::cmdRicerca_Click()
{
    ContestoStazione ctx = contesto();
    const QString scelta = cercaDispo(ctx);
    if (scelta.isEmpty())
        return;
    // A banner still on from an earlier display: the notes were seen. The
    // row chosen, by its number as stored: of a number kept under both
    // spellings (two work orders) the one with the blank an importer left
    // after it, not its twin that the number alone names.
    cmdTrovaDispo_Click(NoteCarico::SeNascoste, scelta);
}

void FrmTarno::cercadispo_Click()
{
    m_routine->cercadispo_Click();
}

void FrmTarno::MostraNoteZerirad()
{
    lblnote->setVisible(false);
    if (!dispo.dispo())
        return;
    QString errore;
    const std::optional<QStringList> note = noteZerirad(*dispo.dispo(), {}, &errore);
    if (!note) {
        erroreDb(QStringLiteral("Impossibile leggere le note della disposizione."), errore);
        return;
    }
    for (const QString &n : *note) {
        msgBox(n, Buttons::Ok, Icon::Information, QStringLiteral("Attenzione"));
        lblnote->setVisible(true);
    }
}

void FrmTarno::notedispo_Click()
{
    if (cmdInternav.value(7)->isHidden() || !dispo.dispo())
        return;
    // The note shown is the loaded work order's, and so is the one stored:
    // a number typed into field 0 but not yet loaded gets nothing.
    // By the key its row stores: of a number kept under both spellings (two
    // work orders) the other one is not this one.
    const QString numero = testoComeSalvato(dispo.dispo()->campo(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
    const QString nota = NullInTesto(dispo.dispo()->campo(QStringLiteral("KQ01_NOTE"))).trimmed();
    FrmNoteDispo note(numero, nota, {}, this);
    showModal(&note);
    if (note.result() != QDialog::Accepted)
        return; // "Annulla": nothing written
    // The row saved, whatever its state, is what the bound fields show.
    dispo.impostaCampo(QStringLiteral("KQ01_NOTE"), DbValue(note.salvata()));
    campi.caricaRiga(OrigineCampo::Dispo, dispo.dispo()->scheda);
}

void FrmTarno::nuovadispo_Click()
{
    if (!cmdInternav.value(4)->isHidden())
        cmdInternav_Click(4);
}

void FrmTarno::cmdCambiaDispo_Click()
{
    // The refused piece is taken up again under the work order it was
    // refused in (F1): under another one its save would find no piece, and
    // the refusal would no longer hold the other doors out of it.
    if (fermaDopoRifiuto())
        return;
    // A stored piece under inspection (reopened) is its work order's: its
    // save finds it where it is stored, and under another number would find
    // none. It moves once ended, by the move, which takes its rows too.
    if (stato.visita && campi.riga(OrigineCampo::Pezza).contains(colonnaVersionePezza())) {
        msgBox(QStringLiteral("La pezza in lavorazione è già registrata nella disposizione %1: la sua disposizione "
                              "non si cambia qui. Terminare la pezza (F1); per portarla in un'altra disposizione "
                              "usare \"Sposta Dispo (F4)\".")
                   .arg(campi.testo(0).trimmed()),
               Buttons::Ok, Icon::Warning);
        return;
    }
    m_routine->cmdCambiaDispo_Click();
}

void FrmTarno::ChiudiDispo_Click()
{
    // The closing empties the station: from the F9 menu as from its button
    // it waits for a refused piece to be taken up again (F1).
    if (fermaDopoRifiuto())
        return;
    StatoChiusuraDispo s;
    s.numero = campi.testo(0);
    s.contatoreAZero = !cmdInternav.value(8)->isHidden();
    s.pezzaVisibile = pezza.pezzaVisibile;
    s.qvd = stato.qvd();
    s.lblpezza = pezza.lblpezza;
    chiusura.caricata = dispo.dispo() ? testoComeSalvato(dispo.dispo()->campo(QStringLiteral("KQ01_COD_NUMERO_KQ02")))
                                      : QString();
    chiusura.lblchiudi = stato.testoChiudi();
    const RisultatoChiusura r = chiusura.esegui(s);
    if (chiusura.lblchiudi == u"no")
        stato.lblchiudi.reset();
    else
        stato.lblchiudi = chiusura.lblchiudi;
    // Refused, cancelled or not written: the station stays as it was.
    if (r.esito != EsitoChiusura::Chiusa)
        return;
    if (r.scriviCampo918)
        campi.imposta(918, r.campo918);
    if (!r.lblQAX.isEmpty())
        stato.lblQAX = r.lblQAX;
    stato.FrmNascosto = statoPezzaDaParola(r.frmNascosto);
    if (r.nuovaDispo)
        cmdInternav_Click(4);
}

void FrmTarno::cmdInternav_Click(int index)
{
    try {
        if (index == 4 && fermaDopoRifiuto())
            return;
        switch (index) {
        case 4:
            if (stato.FrmNascosto != StatoPezza::Chiusa
                && Domanda3(QStringLiteral("Vuoi avviare la visita di una nuova disposizione?"), QStringLiteral("Si"),
                            QStringLiteral("No"), {})
                    != 0)
                return;
            svuotaStazione();
            return;
        case 7:
            notedispo_Click();
            return;
        case 8:
            ChiudiDispo_Click();
            return;
        default:
            return;
        }
    } catch (const std::exception &e) {
        msgBox(QStringLiteral("Si è verificato un errore in fase di conferma dell'operazione. (")
                   + QString::fromUtf8(e.what()) + u')',
               Buttons::Ok, Icon::Warning, QStringLiteral("Errore"));
    }
}

void FrmTarno::svuotaStazione()
{
    stato.visita = false;
    stato.NoUpdt = true;
    dispo.svuota();
    // The counter's customer rule went with the work order: a run before the
    // next load (the calibration) measures plain metres.
    metri.norma.clear();
    metri.cliente.clear();
    campi.caricaRiga(OrigineCampo::Pezza, {});
    AzzeraMaschera();
    stato.NoUpdt = false;
    lblnote->setVisible(false);
    mostraPannelloPezza(true);
}

void FrmTarno::AzzeraMaschera()
{
    m_routine->AzzeraMaschera();
}

} // namespace tz
