// The piece maintenance form's prints and identity changes: the labels of
// the piece in hand or of every piece, the work order's defect report, and
// deleting, renumbering and regenerating the defects' unique codes.
#include "pieces/frmmanut.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/ui/prompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace tz::pieces {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- prints

AgganciManut FrmManut::agganciCorrenti()
{
    if (agganci)
        return *agganci;
    AgganciManut a;
    a.stampanteDaChiave = &RistampaEtichette::stampanteDellaChiave;
    a.superficie = [this](const QString &k) { return m_documenti->superficie(k); };
    return a;
}

void FrmManut::inviaStampe()
{
    m_erroreInvio.clear();
    m_documenti->fine();
    if (!m_erroreInvio.isEmpty())
        msgBox(m_erroreInvio);
}

bool FrmManut::stampaPezzaInMano()
{
    if (!m_progressivo)
        return false;
    ManutPezze run(agganciCorrenti(), m_conn);
    RichiestaManut r;
    r.dispo = m_dispoPezza;
    r.numero = m_numero;
    r.progressivo = *m_progressivo;
    r.sospesa = chksosp->isChecked();
    for (int i = 0; i < 5; ++i) {
        r.spuntati[size_t(i)] = chketic[size_t(i)]->isChecked();
        r.visibili[size_t(i)] = !chketic[size_t(i)]->isHidden();
    }
    // Customer, norm and printers first: nothing stored when one is missing.
    if (const QString rifiuto = run.rifiutoStampa(r); !rifiuto.isEmpty()) {
        msgBox(rifiuto);
        return false;
    }
    if (!cmdSalva_Click())
        return false;
    // The piece as the save left it and the form now holds it.
    r.versione = m_versione;
    const EsitoManut e = run.stampaCartellino(r);
    if (!e.ok)
        msgBox(e.messaggio);
    else
        caricaPezza(*m_progressivo); // the print wrote the row: its save count moved
    return e.ok;
}

void FrmManut::CmdStampaCart_Click()
{
    stampaPezzaInMano();
    inviaStampe();
}

void FrmManut::CmdStampaTutti_Click()
{
    // Edits of the piece in hand are stored before the list is walked.
    if (m_modificata && !cmdSalva_Click())
        return;
    // The list as it stands when the button is pressed: a save on the way
    // may reload it.
    const QList<Amount> pezze = m_pezze;
    for (int i = 0; i < pezze.size() && i < ListPezze->count(); ++i) {
        const Amount progressivo = pezze[i];
        {
            const QSignalBlocker b(ListPezze);
            ListPezze->setCurrentRow(i);
        }
        // A piece gone since the list was read is told and passed over: the
        // piece still in hand is the one before it, not to be printed again.
        QString errore;
        if (!caricaPezza(progressivo, &errore)) {
            msgBox(errore.isEmpty() ? RistampaEtichette::messaggioPezzaAssente(txtCampo[0]->text(), progressivo)
                                    : errore);
            continue;
        }
        stampaPezzaInMano();
    }
    inviaStampe();
}

void FrmManut::cmdStampaDife_Click()
{
    // The work order as loaded, the blank an importer leaves included, while
    // the field names it: a code typed since prints the typed one's.
    stampaDifettiDispo(chiaveCaricata(txtCampo[0]->text(), m_codiceDispo), uscitaReport, m_conn);
}

// ---------------------------------------------------------------- identity changes

void FrmManut::dopoOperazione(const RisultatoOperazione &r, bool pezzaInMano)
{
    if (r.esito == EsitoOperazione::Eseguita)
        caricaDispo(m_codiceDispo);
    // Refused, perhaps for another workstation's save of the piece in
    // hand: it is held again as stored, what was typed laid over it, so
    // that the command asked again compares the count now stored.
    else if (r.esito == EsitoOperazione::Rifiutata && pezzaInMano && m_progressivo)
        riportaSullaPezzaRegistrata();
}

void FrmManut::contestoPezzaInMano(ContestoOperazioni &ctx) const
{
    ctx.dispo = m_dispoPezza;
    ctx.numeroCaricato = m_numero;
    ctx.versioneCaricata = m_versione;
    ctx.rigaCaricata = m_riga;
    ctx.didascalie = didascalieCampiManut();
}

void FrmManut::cmdDelPezze_Click()
{
    const int riga = ListPezze->currentRow();
    if (riga < 0 || riga >= m_pezze.size()) {
        msgBox(u"Selezionare la pezza da eliminare nell'elenco delle pezze"_s);
        return;
    }
    const Amount progressivo = m_pezze[riga];
    ContestoOperazioni ctx = contesto();
    ctx.dispo = m_codiciPezze.value(riga, ctx.dispo);
    // The piece in hand: deleted only while it is the one loaded, as loaded.
    const bool inMano = m_progressivo && *m_progressivo == progressivo;
    if (inMano)
        contestoPezzaInMano(ctx);
    dopoOperazione(eliminaPezzaManut(ctx, progressivo), inMano);
}

void FrmManut::cmdRin_Click()
{
    if (!m_progressivo) {
        msgBox(u"Nessuna pezza caricata"_s);
        return;
    }
    // The work order is loaded again after it: the piece's edits go first.
    if (m_modificata && !cmdSalva_Click())
        return;
    ContestoOperazioni ctx = contesto();
    contestoPezzaInMano(ctx);
    dopoOperazione(rinumeraPezzaManut(ctx, *m_progressivo), true);
}

void FrmManut::cmdRinumera_Click()
{
    if (txtCampo[0]->text().trimmed().isEmpty())
        return;
    if (m_modificata && !cmdSalva_Click())
        return;
    const RisultatoOperazione r = rinumeraPezzeManut(contesto());
    if (r.esito == EsitoOperazione::Eseguita || r.esito == EsitoOperazione::NonRiuscita)
        caricaDispo(m_codiceDispo);
}

void FrmManut::cmdrigenera_Click()
{
    // The piece in hand is let go after it: its edits go first.
    if (m_modificata && !cmdSalva_Click())
        return;
    const RisultatoOperazione r = rigeneraProgressiviManut(contesto());
    if (r.esito != EsitoOperazione::Eseguita)
        return;
    lasciaPezza();
}

} // namespace tz::pieces
