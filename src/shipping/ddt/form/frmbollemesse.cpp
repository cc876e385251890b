// Page 2 of the delivery-note form, the notes already issued: the search
// by customer or number, the reprint (loading a note onto page 3), the
// deletion, and the checks of the pieces, work orders and invoices of a note.
#include "shipping/ddt/form/frmboll.h"
#include "shipping/ddt/form/frmbollcomune.h"
#include "shipping/ddt/form/gestionebolleinterne.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "reports/shipping/listebolle.h"
#include "shipping/ddt/ddt.h"
#include "shipping/gamma/bollagamma.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QStackedWidget>

namespace tz {

using namespace Qt::StringLiterals;

// ---- issued notes -----------------------------------------------------------------------

namespace {

// The year of a note typed in a box: digits only. Letters would look for
// (or delete) the notes of another year, or of none, without a word.
bool fbAnnoValido(const QLineEdit *campo)
{
    if (regional::readTypedYear(campo->text(), 1, 9999))
        return true;
    msgBox(regional::typedYearRefused(u"Anno"_s, 1, 9999), Buttons::Ok, Icon::Warning);
    return false;
}

// The checks of a note look at nothing, the year included, until a note
// number above 0 is typed.
bool fbNumeroIndicato(const QLineEdit *campo)
{
    return NullInValuta(DbValue(campo->text().trimmed())) > Amount();
}

} // namespace

void FrmBoll::cmdCerca2_Click()
{
    const int32_t c = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[3]->text(), QString()).Codice;
    if (c <= 0)
        return;
    txtCampo[3]->setText(QString::number(c));
    CaricaBolleCliente();
}

void FrmBoll::cmdCerca3_Click()
{
    const int32_t c = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[5]->text(), QString()).Codice;
    if (c > 0)
        txtCampo[5]->setText(QString::number(c));
}

void FrmBoll::cmdCercaBolla_Click()
{
    // The destination column is named from one register or the other: not
    // knowing which, the search is not opened and the number stays.
    const std::optional<bool> registro = fbRegistroDestinazioniLetto();
    if (!registro) {
        msgBox(fbRegistroIlleggibile(), Buttons::Ok, Icon::Warning);
        return;
    }
    txtCampo[4]->setText(frmZTricerca::Apri(
        bolle::ricercaBolla(*registro, globals().CodiceDitta, txtCampo[1]->text(), txtCampo[5]->text())));
}

void FrmBoll::cmdRistampaConEle_Click()
{
    txtCampo[4]->clear();
    txtCampo[5]->clear();
    TabSele->setCurrentIndex(2);
    cmdCercaBolla_Click();
    if (!txtCampo[4]->text().trimmed().isEmpty())
        CmdStmp_Click();
    else
        TabSele->setCurrentIndex(0);
}

void FrmBoll::cmdRistampaConEleCli_Click()
{
    txtCampo[5]->clear();
    cmdCerca3_Click();
    TabSele->setCurrentIndex(2);
    cmdCercaBolla_Click();
    if (!txtCampo[4]->text().trimmed().isEmpty())
        CmdStmp_Click();
    else
        TabSele->setCurrentIndex(0);
}

void FrmBoll::CmdStmp_Click()
{
    // The Gamma file takes the two boxes as numbers, an empty or wrong one
    // as 0: such a note matches no packing list and nothing is written, so
    // the year is not refused before the export, only before the reprint.
    if (chkEsportaBolla->isChecked()) {
        gamma::EsportaBollaGamma(NullInValuta(DbValue(txtCampo[4]->text().trimmed())),
                                 NullInValuta(DbValue(txtCampo[1]->text().trimmed())));
        return;
    }
    if (!fbAnnoValido(txtCampo[1]))
        return;
    // A whole number, as every reader of the form takes it: rounded, "7,5"
    // would load note 8. A fraction, like a blank or a word, names no note.
    const qlonglong numero = bolle::gbIntero(txtCampo[4]->text()).value_or(0);
    const qlonglong anno = NullInValuta(DbValue(txtCampo[1]->text().trimmed())).toInteger();
    CaricaBolla(numero, anno);
}

void FrmBoll::StampaSel_Click()
{
    // Asked once for the whole selection: Cancel loads none of it.
    if (!ListPL->selectedItems().isEmpty() && (!fbAnnoValido(txtCampo[2]) || !chiediModificheNonSalvate()))
        return;
    const QString anno = txtCampo[2]->text();
    for (int i = 0; i < ListPL->count() && i < numeriListPL.size(); ++i)
        if (ListPL->item(i)->isSelected())
            CaricaBolla(NullInValuta(DbValue(numeriListPL[i])).toInteger(),
                        NullInValuta(DbValue(anno.trimmed())).toInteger());
}

void FrmBoll::CaricaBolleCliente()
{
    // A blank year or customer is no list yet: the list stays, unremarked.
    if (txtCampo[2]->text().trimmed().isEmpty() || txtCampo[3]->text().trimmed().isEmpty())
        return;
    if (!fbAnnoValido(txtCampo[2]))
        return;
    const auto righe = bolle::elencoBolleCliente(serviziStampa.conn(), txtCampo[2]->text(), txtCampo[3]->text());
    if (!righe)
        return;
    ListPL->clear();
    numeriListPL.clear();
    for (const bolle::BollaElencata &b : *righe) {
        ListPL->addItem(b.riga);
        numeriListPL << b.numero;
    }
    annoListPL = txtCampo[2]->text().trimmed();
}

void FrmBoll::cmdDelBoll_Click()
{
    if (!fbAnnoValido(txtCampo[1]))
        return;
    if (msgBox(u"Confermi l'eliminazione della bolla selezionata?"_s, Buttons::YesNo) !=
        Answer::Yes)
        return;
    const PotereEliminazione potere = leggiPotereEliminazione();
    if (EliminaBolla(serviziStampa.conn(), txtCampo[4]->text(), txtCampo[1]->text(), potere.potere,
                     QDate::currentDate(), potere.illeggibile) == EsitoEliminazioneBolla::Eliminata)
        fbScartaPdfPortale(txtCampo[4]->text(), txtCampo[1]->text());
}

void FrmBoll::cmddel2_Click()
{
    // Each row is a note of the year the list was read for: a year typed
    // over since, without Enter, would delete another note of that number.
    const PotereEliminazione potere = leggiPotereEliminazione();
    const QString anno = annoListPL;
    // A note whose lists went on it on two days has a row for each: it is
    // asked about, and deleted, once.
    QSet<QString> fatte;
    for (int i = 0; i < ListPL->count() && i < numeriListPL.size(); ++i) {
        if (!ListPL->item(i)->isSelected())
            continue;
        const QString numero = numeriListPL[i];
        if (fatte.contains(numero))
            continue;
        fatte.insert(numero);
        if (EliminaBolla(serviziStampa.conn(), numero, anno, potere.potere, QDate::currentDate(), potere.illeggibile)
            == EsitoEliminazioneBolla::Eliminata)
            fbScartaPdfPortale(numero, anno);
    }
    CaricaBolleCliente();
}

void FrmBoll::cmdVerificaDispo_Click()
{
    if (!fbNumeroIndicato(txtCampo[4]) || !fbAnnoValido(txtCampo[1]))
        return;
    const auto q = bolle::queryControllaDispo(Database::dialect(serviziStampa.conn()), txtCampo[4]->text(),
                                              txtCampo[1]->text());
    if (q)
        frmZTgrid::Apri(u"Disposizioni contenute nella bolla corrente"_s, q->sql, u"ESCLUSIVO"_s, false, q->params);
}

void FrmBoll::cmdVerificaPezze_Click()
{
    if (!fbNumeroIndicato(txtCampo[4]) || !fbAnnoValido(txtCampo[1]))
        return;
    const auto q = bolle::queryControllaPezze(Database::dialect(serviziStampa.conn()), txtCampo[4]->text(),
                                              txtCampo[1]->text());
    if (q)
        frmZTgrid::Apri(u"Pezze evase con la bolla corrente"_s, q->sql, u"ESCLUSIVO"_s, false, q->params);
}

void FrmBoll::cmdFattu_Click()
{
    if (!fbAnnoValido(txtCampo[1]))
        return;
    const auto q = bolle::queryRiepilogoFatture(Database::dialect(serviziStampa.conn()), txtCampo[4]->text(),
                                                txtCampo[1]->text());
    if (!q) {
        msgBox(u"Indicare numero e anno della bolla."_s, Buttons::Ok, Icon::Information);
        return;
    }
    if (!FormRegistry::instance().hasQueryJob(u"ActRieBolla"_s)) {
        msgBox(u"Layout ActRieBolla non ancora disponibile"_s, Buttons::Ok, Icon::Information);
        return;
    }
    FormRegistry::instance().runQueryJob(u"ActRieBolla"_s, q->sql, q->params,
                                         {reports::shipping::titoloDettaglioDdt(txtCampo[4]->text(), txtCampo[1]->text())});
}

void FrmBoll::frmGest_Click()
{
    if (msgBox(u"Conferma ricerca per bolle da eliminare ?"_s, Buttons::YesNo, Icon::None,
               u"Attenzione, operazione pericolosa!"_s) != Answer::Yes)
        return;
    frmZTgrid::Apri(u"Gestione avanzata intestazione bolle"_s,
                    u"SELECT * FROM KQ16_BROGLIACCIO ORDER BY KQ16_ID DESC"_s, u"ESCLUSIVO"_s, true);
}

} // namespace tz
