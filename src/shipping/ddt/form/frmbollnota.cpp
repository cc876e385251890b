// Page 3 of the delivery-note form, the note itself: loading an issued
// note, the checks of what is typed, the save of its head row and the
// question on unsaved edits, the choice of layout, the change of number,
// the logistics moves and the print run.
#include "shipping/ddt/form/frmboll.h"
#include "shipping/ddt/form/frmbollcomune.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/ui/colorecampi.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/ddt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace tz {

using namespace Qt::StringLiterals;

// ---- the note page ----------------------------------------------------------------

void FrmBoll::CaricaBolla(qlonglong numero, qlonglong anno)
{
    if (!chiediModificheNonSalvate())
        return;
    // The note goes on its page as soon as it is read, so that the
    // duplicate-head warning and the recalculation question are answered
    // with it in view, its date and options included.
    auto mostraDataEOpzioni = [this](const bolle::BollaCaricata &b) {
        m_caricando = true;
        txtPkgList[2]->setText(b.data);
        m_caricando = false;
        aggiornaNomiNota();
        if (b.testa) {
            optPorto[b.porto == 0 ? 0 : 1]->setChecked(true);
            optTrasportoCura[qBound(0, b.trasporto, 2)]->setChecked(true);
        }
    };
    auto mostra = [this, &mostraDataEOpzioni](const bolle::BollaCaricata &b) {
        TabSele->setCurrentIndex(3);
        // A number change left open on the note shown before ends with it:
        // its old number names that note, and its "ok" would renumber it
        // while the page shows this one.
        CmdModiNum->setVisible(false);
        bloccaNumeroBolla(true);
        lblOldNum->clear();
        lblOlddata->clear();
        // The recipient and the PDF name follow once the boxes are set.
        m_caricando = true;
        txtPkgList[0]->setText(b.numero);
        txtPkgList[1]->setText(b.anno);
        m_caricando = false;
        clienteDatPezze = b.cliente;
        ChcFor->setChecked(b.opzioni.ChcFor);
        chkfat2->setChecked(b.opzioni.chkfat2);
        chkartcli->setChecked(b.opzioni.chkartcli);
        testa = b.testa;
        riempiTesta();
        mostraDataEOpzioni(b);
    };
    const bolle::BollaCaricata b = bolle::CaricaBolla(serviziStampa.conn(), numero, anno,
                                                      fbPrefissoPortale(), leggiPesoTubo(), mostra);
    if (b.esito != bolle::EsitoCarica::Caricata)
        return;
    // The head row as the recalculation left it.
    testa = b.testa;
    riempiTesta();
    mostraDataEOpzioni(b);
}

void FrmBoll::riempiTesta()
{
    for (int i = 0; i < bolle::kNumRifBolla; ++i)
        setRif(i, testa ? bolle::testoRifBolla(*testa, i) : QString());
    for (int i = 0; i < bolle::kNumDati; ++i)
        txtdati[i]->setText(testa ? testa->testo(bolle::colonnaDati(i)) : QString());
}

void FrmBoll::aggiornaNomiNota()
{
    if (m_caricando)
        return;
    // A recipient that cannot be read is no recipient: the page says so,
    // and the layout chosen for the one recipient is left as it stands.
    const std::optional<QString> destinatario =
        bolle::destinatarioBolla(serviziStampa.conn(), txtPkgList[0]->text(), txtPkgList[1]->text());
    m_destinatarioIlleggibile = !destinatario;
    txtDecodDestinatario->setText(destinatario.value_or(u"Lettura del destinatario non riuscita"_s));
    m_destinatarioIlleggibile = false;
    const std::optional<QString> prefisso = fbPrefissoPortale();
    txtPdfPortale->setText(prefisso ? bolle::nomePdfPortale(*prefisso, txtPkgList[0]->text(), txtPkgList[1]->text())
                                    : QString());
}

bool FrmBoll::txtRifBolla_Validate(int index)
{
    if (bolle::rifBollaNumerico(index))
        setRif(index, bolle::normalizzaNumeroDigitato(rif(index)));
    return true;
}

bool FrmBoll::txtdati_Validate(int index)
{
    QString messaggio;
    const auto testo =
        bolle::controllaDatoConsegna(index, txtdati[index]->text(), txtPkgList[2]->text(), &messaggio);
    if (!testo) {
        msgBox(messaggio, Buttons::Ok, Icon::None, u"Attenzione"_s);
        return false;
    }
    if (*testo != txtdati[index]->text())
        txtdati[index]->setText(*testo);
    return true;
}

bool FrmBoll::controllaPagina()
{
    for (int i = 0; i < bolle::kNumDati; ++i) {
        if (!txtdati_Validate(i)) {
            txtdati[i]->setFocus();
            return false;
        }
    }
    // A weight, parcel count or quantity that reads as no number would go
    // in as none (or as 0 printed on the note): the page is not stored.
    for (int i = 0; i < bolle::kNumRifBolla; ++i) {
        if (const std::optional<QString> no = bolle::rifiutoNumeroRifBolla(i, rif(i))) {
            msgBox(*no, Buttons::Ok, Icon::None, u"Attenzione"_s);
            if (txtRifBolla[i])
                txtRifBolla[i]->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmBoll::haModificheNonSalvate() const
{
    return testa && !bolle::campiModificati(testa->valori, valoriPagina()).isEmpty();
}

bool FrmBoll::chiediModificheNonSalvate()
{
    if (!haModificheNonSalvate())
        return true;
    switch (msgBox(bolle::domandaModificheNonSalvate(txtPkgList[0]->text(), txtPkgList[1]->text()),
                   Buttons::YesNoCancel, Icon::None, u"Attenzione"_s)) {
    case Answer::Yes: return salvaPagina();
    case Answer::No:
        // The page shows the note as stored again: nothing is asked twice.
        riempiTesta();
        optPorto[NullInLong(testa->valori.value(u"KQ16_PORTO"_s)) == 0 ? 0 : 1]->setChecked(true);
        optTrasportoCura[qBound(0, int(NullInLong(testa->valori.value(u"KQ16_TRASPORTO"_s))), 2)]->setChecked(true);
        return true;
    default: return false;
    }
}

void FrmBoll::cmdEsci_Click()
{
    if (chiediModificheNonSalvate())
        accept();
}

void FrmBoll::OpModulo_Click()
{
    const bolle::Modulo m = moduloScelto();
    chkgreggi->setVisible(m == bolle::Modulo::Standard || m == bolle::Modulo::PerPackingList);
    chkfat2->setVisible(m == bolle::Modulo::Standard);
    chkSoloCli->setVisible(m == bolle::Modulo::Standard);
    chkDispoCli->setVisible(m == bolle::Modulo::ArticoloBagno);
}

bolle::Modulo FrmBoll::moduloScelto() const
{
    // Tested in this order; none chosen: per packing list.
    if (OpModulo[0]->isChecked())
        return bolle::Modulo::Standard;
    if (OpModulo[1]->isChecked())
        return bolle::Modulo::PerArticolo;
    if (OpModulo[4]->isChecked())
        return bolle::Modulo::OrdineCliente;
    if (OpModulo[3]->isChecked())
        return bolle::Modulo::ArticoloBagno;
    return bolle::Modulo::PerPackingList;
}

void FrmBoll::txtPkgList_DblClick()
{
    if (msgBox(u"Sei sicuro di voler modificare il numero bolla?"_s, Buttons::YesNo) != Answer::Yes)
        return;
    lblOldNum->setText(txtPkgList[0]->text());
    lblOlddata->setText(txtPkgList[1]->text());
    m_dataPrimaDelCambio = txtPkgList[2]->text();
    bloccaNumeroBolla(false);
    CmdModiNum->setVisible(true);
}

void FrmBoll::bloccaNumeroBolla(bool bloccati)
{
    for (QLineEdit *e : txtPkgList)
        bloccaCampo(e, bloccati);
}

void FrmBoll::CmdModiNum_Click()
{
    RichiestaCambioNumero r;
    r.vecchioNumero = lblOldNum->text();
    r.vecchioAnno = lblOlddata->text();
    r.nuovoNumero = txtPkgList[0]->text();
    r.nuovoAnno = txtPkgList[1]->text();
    r.nuovaData = txtPkgList[2]->text();
    // A TarnoZT.ini that stands but cannot be read is no installation
    // without a name: on a Dorvalin one the note would take a date before
    // its customer's note or its pieces' processing, unchecked.
    bool tarnoIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    if (tarnoIlleggibile) {
        msgBox(u"Impossibile leggere TarnoZT.ini ([Varie] NomeDitta): non si sa se le date della bolla vanno "
               "controllate. Il numero e la data della bolla non sono stati cambiati."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    r.dorvalin = tarno.value(u"Varie"_s, u"NomeDitta"_s).left(8) == u"Dorvalin";
    if (testa) {
        r.idTesta = testa->id;
        r.versioneCaricata = versionePezza(testa->valori.value(u"KQ16_VERSIONE"_s));
    }
    const EsitoCambioNumero e = tz::CmdModiNum(serviziStampa.conn(), r);
    // The old copy shows the old number and date; the next print makes the
    // new one.
    if (e.ok)
        fbScartaPdfPortale(r.vecchioNumero, r.vecchioAnno);
    // A number taken shows the stored one again; like every refusal it
    // leaves the change open for the user to correct and confirm again.
    if (e.duplicato) {
        txtPkgList[0]->setText(r.vecchioNumero);
        txtPkgList[1]->setText(r.vecchioAnno);
    }
    if (e.ok) {
        bloccaNumeroBolla(true);
        CmdModiNum->setVisible(false);
        // The renumbering wrote the head row and moved its count: the page
        // holds the row as it stands now, or its next save would be refused
        // as if another office had saved the note.
        // Over another office's save the page takes the new number and date
        // alone, and its next save is refused naming what the other stored.
        if (testa)
            if (const auto righe = bolle::righeTesta(serviziStampa.conn(), r.nuovoNumero, r.nuovoAnno))
                for (const bolle::TestaBolla &t : *righe) {
                    if (t.id != testa->id)
                        continue;
                    if (!e.salvataAltrove) {
                        testa = t;
                        continue;
                    }
                    for (const QString &c : {u"KQ16_NUMERO"_s, u"KQ16_ANNO"_s, u"KQ16_DATA"_s})
                        testa->valori.insert(c, t.valori.value(c));
                }
    }
}

bool FrmBoll::numeroCambiatoInSospeso()
{
    if (CmdModiNum->isHidden())
        return false;
    const auto stesso = [](const QLineEdit *e, const QLabel *l) { return e->text().trimmed() == l->text().trimmed(); };
    if (stesso(txtPkgList[0], lblOldNum) && stesso(txtPkgList[1], lblOlddata)) {
        // The date alone changed: the note would print the stored date
        // under the one the page shows, and a stock move take the typed one.
        const QString prima = m_dataPrimaDelCambio.trimmed(), ora = txtPkgList[2]->text().trimmed();
        const QDateTime dPrima = NullInData(DbValue(prima)), dOra = NullInData(DbValue(ora));
        if (prima == ora || (dPrima != nullDate() && dPrima.date() == dOra.date()))
            return false;
        msgBox(u"La data della bolla è stata cambiata e non confermata: premere \"ok\" per confermarla o riportare "
               "la data %1 prima di procedere."_s.arg(prima),
               Buttons::Ok, Icon::Warning);
        return true;
    }
    msgBox(u"Il numero della bolla è stato cambiato e non confermato: premere \"ok\" per confermarlo o riportare il "
           "numero %1 / %2 prima di procedere."_s
               .arg(lblOldNum->text().trimmed(), lblOlddata->text().trimmed()),
           Buttons::Ok, Icon::Warning);
    return true;
}

void FrmBoll::cmdLogistica_Click()
{
    if (numeroCambiatoInSospeso())
        return;
    movimentoLogistica(serviziStampa.conn(), {txtPkgList[0]->text(), txtPkgList[1]->text(), txtPkgList[2]->text()});
}

void FrmBoll::cmdLogi_Click()
{
    if (numeroCambiatoInSospeso())
        return;
    generaGiacenza(serviziStampa.conn(), {txtPkgList[0]->text(), txtPkgList[1]->text(), txtPkgList[2]->text()});
}

QList<std::pair<QString, DbValue>> FrmBoll::valoriPagina() const
{
    QList<std::pair<QString, DbValue>> v;
    for (int i = 0; i < bolle::kNumRifBolla; ++i) {
        const QString col = bolle::colonnaRifBolla(i);
        const QString t = rif(i);
        if (col == u"KQ16_COLLI" || col == u"KQ16_PESONETTO" || col == u"KQ16_PESOLORDO") {
            // A weight shown to the hundredth and not touched keeps all its
            // decimals: it is no edit and is stored as it was.
            if (testa && col != u"KQ16_COLLI" && t == bolle::testoRifBolla(*testa, i)) {
                v.append({col, testa->valori.value(col)});
                continue;
            }
            const auto a = regional::readTypedAmount(t.trimmed());
            v.append({col, !a ? DbValue() : col == u"KQ16_COLLI" ? DbValue(qlonglong(a->toInteger())) : DbValue(*a)});
        } else {
            v.append({col, t});
        }
    }
    for (int i = 0; i < bolle::kNumDati; ++i)
        v.append({bolle::colonnaDati(i), txtdati[i]->text()});
    v.append({u"KQ16_PORTO"_s, optPorto[0]->isChecked() ? 0 : 1});
    for (int i = 0; i < 3; ++i)
        if (optTrasportoCura[i]->isChecked())
            v.append({u"KQ16_TRASPORTO"_s, i});
    return v;
}

bool FrmBoll::salvaPagina()
{
    if (!testa)
        return false;
    // Dates and times first: a refused one stores nothing.
    if (!controllaPagina())
        return false;
    const QList<std::pair<QString, DbValue>> v = valoriPagina();
    const bolle::SalvataggioTesta s = bolle::salvaTesta(serviziStampa.conn(), *testa, v);
    switch (s.esito) {
    case bolle::EsitoSalvaTesta::Salvata:
        // The row as written, with the count the database gave it: the next
        // save compares against this one.
        testa = s.registrata;
        return true;
    case bolle::EsitoSalvaTesta::Cambiata:
        // The page now holds the other office's save as loaded: what was
        // typed here stays, the boxes left alone show what is stored, and
        // saving again after the message writes this page's edits alone.
        mostraRegistrata(*s.registrata, bolle::campiModificati(testa->valori, v));
        msgBox(s.messaggio, Buttons::Ok, Icon::Warning, u"Attenzione"_s);
        return false;
    case bolle::EsitoSalvaTesta::Assente:
    case bolle::EsitoSalvaTesta::Errore: break;
    }
    erroreDb(u"Errore nel salvataggio della testata della bolla."_s, s.messaggio);
    return false;
}

void FrmBoll::mostraRegistrata(const bolle::TestaBolla &registrata, const QStringList &digitati)
{
    QString rifDigitati[bolle::kNumRifBolla], datiDigitati[bolle::kNumDati];
    for (int i = 0; i < bolle::kNumRifBolla; ++i)
        rifDigitati[i] = rif(i);
    for (int i = 0; i < bolle::kNumDati; ++i)
        datiDigitati[i] = txtdati[i]->text();
    const bool porto = optPorto[1]->isChecked();
    int cura = 0;
    for (int i = 0; i < 3; ++i)
        if (optTrasportoCura[i]->isChecked())
            cura = i;
    testa = registrata;
    riempiTesta();
    for (int i = 0; i < bolle::kNumRifBolla; ++i)
        if (digitati.contains(bolle::colonnaRifBolla(i)))
            setRif(i, rifDigitati[i]);
    for (int i = 0; i < bolle::kNumDati; ++i)
        if (digitati.contains(bolle::colonnaDati(i)))
            txtdati[i]->setText(datiDigitati[i]);
    optPorto[digitati.contains(u"KQ16_PORTO"_s) ? int(porto)
                                                : NullInLong(testa->valori.value(u"KQ16_PORTO"_s)) == 0 ? 0 : 1]
        ->setChecked(true);
    optTrasportoCura[digitati.contains(u"KQ16_TRASPORTO"_s)
                         ? cura
                         : qBound(0, int(NullInLong(testa->valori.value(u"KQ16_TRASPORTO"_s))), 2)]
        ->setChecked(true);
}

bolle::RichiestaStampa FrmBoll::richiestaStampa(int index) const
{
    bolle::RichiestaStampa r;
    r.indice = index;
    r.numero = txtPkgList[0]->text();
    r.anno = txtPkgList[1]->text();
    r.modulo = moduloScelto();
    r.chkSoloCli = chkSoloCli->isChecked();
    r.chkDispoCli = chkDispoCli->isChecked();
    r.chkartcli = chkartcli->isChecked();
    r.chkordine = chkordine->isChecked();
    r.chkPDF = chkPDF->isChecked();
    r.pdfPortale = txtPdfPortale->text();
    r.clienteDatPezze = clienteDatPezze;
    reports::shipping::ParametriBolla &p = r.parametri;
    p.logoDivisione = optLogoDiv[1]->isChecked();
    p.chkFor = chkFor->isChecked();
    p.chkLuogoD = chkLuogoD->isChecked();
    p.chkTotMT = chkTotMT->isChecked();
    p.chkNoDDT = chkNoDDT->isChecked();
    p.ChcFor = ChcFor->isChecked();
    p.chkcom = chkcom->isChecked();
    p.chkdic = chkdic->isChecked();
    p.chkgreggi = chkgreggi->isChecked();
    p.chkMTnet = chkMTnet->isChecked();
    p.chk0bon = chk0bon->isChecked();
    p.chkfat2 = chkfat2->isChecked();
    p.chkFatt = chkFatt->isChecked();
    p.chkDispoCli = chkDispoCli->isChecked();
    p.indSup1 = rif(28);
    p.indSup2 = rif(29);
    p.indSup3 = rif(30);
    p.cap = rif(32);
    p.citta = rif(33);
    p.nazione = rif(34);
    return r;
}

void FrmBoll::cmdEsegue_Click(int index)
{
    if ((index != 2 || chkLogis->isChecked()) && numeroCambiatoInSospeso())
        return;
    if (chkLogis->isChecked())
        cmdLogistica_Click();
    if (index == 2) {
        const bool mostra = cmdEsegue[2]->text() == u"Altri dati";
        frmSCR->setVisible(mostra);
        cmdEsegue[2]->setText(mostra ? u"Altre righe"_s : u"Altri dati"_s);
        return;
    }
    // A date or time refused: nothing is stored, nor printed.
    if (!controllaPagina())
        return;
    // A head that cannot be saved (gone, or refused) is not printed, shown
    // nor mailed: paper, portal copy and mail would not be what the page
    // shows. The page keeps what was typed. Pieces whose head was removed
    // have nothing to save and still print.
    if (testa && !salvaPagina())
        return;
    if (chkFor->isChecked()) {
        // The notes name the recipient as the work orders hold it now, not
        // as the box was filled; a name that cannot be read is never
        // written as no name.
        const std::optional<QString> destinatario =
            bolle::destinatarioBolla(serviziStampa.conn(), txtPkgList[0]->text(), txtPkgList[1]->text());
        if (!destinatario) {
            msgBox(u"Impossibile leggere il destinatario della bolla: la bolla non è stata stampata."_s,
                   Buttons::Ok, Icon::Warning);
            return;
        }
        txtDecodDestinatario->setText(*destinatario);
        setRif(6, u"RESO A FORNITORE"_s);
        setRif(0, bolle::noteResoFornitore(rif(0), *destinatario));
        if (testa && !salvaPagina())
            return;
    }
    bolle::eseguiStampa(richiestaStampa(index), serviziStampa);
    TabSele->setCurrentIndex(2);
    if (!chkPDFMail->isChecked())
        return;
    // The copy where the print writes it, not a name read against the
    // working folder.
    const QString pdf = bolle::percorsoPdfPortale(txtPdfPortale->text());
    if (serviziStampa.mail)
        serviziStampa.mail(pdf, txtPkgList[0]->text(), txtPkgList[1]->text());
    else
        bolle::apriMailBolla(pdf, txtPkgList[0]->text(), txtPkgList[1]->text());
}

} // namespace tz
