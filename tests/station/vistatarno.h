/*
 * Gives tests one table of pointers per station form, covering its child widgets, timers and menu
 * actions. The first vista() call for a form builds a VistaTarno, whose constructor searches the
 * form's object tree by type and object name; later calls get the same table from a static hash
 * keyed by the form's address. The numbered field boxes and captions are searched again at each
 * call instead, and may be absent. The form owns the controls, so a table and its pointers hold
 * only while the form lives, and the form's destroyed signal drops the entry.
 */
#pragma once
// The station form's controls as a test reaches them: by the object names
// the form gives them, the way the operator finds them on the screen. The
// form keeps its controls to itself; a test drives and reads them through
// one of these (`vista(f).txtdif`, `vista(f).txtCampo(35)`).
#include "station/frmtarno.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QHash>
#include <memory>
#include <gtest/gtest.h>

namespace tz::test {

// A snapshot that owns nothing: the pointer fields are filled in the constructor and not
// refreshed. A control the form creates or replaces later is not picked up, and its field keeps
// what the first lookup found.
class VistaTarno {
public:
    // Runs through the whole list even when a name is missing, since trova records a non-fatal
    // failure and returns a null pointer. One run therefore reports all the names that do not
    // match. The form's controls must exist and carry their object names before this is called.
    explicit VistaTarno(FrmTarno &f)
        : m_f(f)
    {
        // The class counts as well as the name: a control renamed, or changed to a class not
        // derived from QGroupBox, is reported as 0 found. The template argument and the field's
        // declared type have to change together.
        Frame1 = trova<QGroupBox>(QStringLiteral("Frame1"));
        Frame2 = trova<QGroupBox>(QStringLiteral("Frame2"));
        Frame3 = trova<QGroupBox>(QStringLiteral("Frame3"));
        Frame4 = trova<QGroupBox>(QStringLiteral("Frame4"));
        Frame5 = trova<QGroupBox>(QStringLiteral("Frame5"));
        Frame6 = trova<QGroupBox>(QStringLiteral("Frame6"));
        frmPezza = trova<QGroupBox>(QStringLiteral("frmPezza"));
        frmPanQvd = trova<QGroupBox>(QStringLiteral("frmPanQvd"));
        frmQVD = trova<QGroupBox>(QStringLiteral("frmQVD"));
        FrmSartena = trova<QGroupBox>(QStringLiteral("FrmSartena"));
        frmtessi = trova<QGroupBox>(QStringLiteral("frmtessi"));
        frmtessi2 = trova<QGroupBox>(QStringLiteral("frmtessi2"));
        LBLPEZZA = trova<QLabel>(QStringLiteral("LBLPEZZA"));
        lblmt = trova<QLabel>(QStringLiteral("lblmt"));
        lblGemelle = trova<QLabel>(QStringLiteral("lblGemelle"));
        LRetro = trova<QLabel>(QStringLiteral("LRetro"));
        lblVer = trova<QLabel>(QStringLiteral("lblVer"));
        lblPan = trova<QLabel>(QStringLiteral("lblPan"));
        lblpandif = trova<QLabel>(QStringLiteral("lblpandif"));
        Label21 = trova<QLabel>(QStringLiteral("Label21"));
        txtvalore = trova<QLineEdit>(QStringLiteral("txtvalore"));
        txtvalore2 = trova<QLineEdit>(QStringLiteral("txtvalore2"));
        txtAddMetri = trova<QLineEdit>(QStringLiteral("txtAddMetri"));
        txtscarto = trova<QLineEdit>(QStringLiteral("txtscarto"));
        lblStatoContatore = trova<QLabel>(QStringLiteral("lblStatoContatore"));
        txtmet = trova<QLineEdit>(QStringLiteral("txtmet"));
        txtmetstd = trova<QLineEdit>(QStringLiteral("txtmetstd"));
        txtdif = trova<QLineEdit>(QStringLiteral("txtdif"));
        txtPanL = trova<QLineEdit>(QStringLiteral("txtPanL"));
        txtPanN = trova<QLineEdit>(QStringLiteral("txtPanN"));
        chkBonPan = trova<QCheckBox>(QStringLiteral("chkBonPan"));
        chksosp = trova<QCheckBox>(QStringLiteral("chksosp"));
        // The index is part of the name: n = 0 looks for chketic_0 and n = 4 for chketic_4. The
        // bound must equal the length of the chketic array below; a larger one would write past
        // its end, a smaller one would leave null entries with no failure reported.
        for (int n = 0; n < 5; ++n)
            chketic[n] = trova<QCheckBox>(QStringLiteral("chketic_%1").arg(n));
        chkNoNote = trova<QCheckBox>(QStringLiteral("chkNoNote"));
        cmbLingua = trova<QComboBox>(QStringLiteral("cmbLingua"));
        cmbYarde = trova<QComboBox>(QStringLiteral("cmbYarde"));
        frmpt = trova<QGroupBox>(QStringLiteral("frmpt"));
        lblnote = trova<QLabel>(QStringLiteral("lblnote"));
        lblRecupero = trova<QLabel>(QStringLiteral("lblRecupero"));
        DDispo = trova<QLineEdit>(QStringLiteral("DDispo"));
        listdif = trova<QListWidget>(QStringLiteral("listdif"));
        listdescdif = trova<QListWidget>(QStringLiteral("listdescdif"));
        listdifape = trova<QListWidget>(QStringLiteral("listdifape"));
        cmdTrovaDispo = trova<QPushButton>(QStringLiteral("cmdTrovaDispo"));
        cmdRicerca = trova<QPushButton>(QStringLiteral("cmdRicerca"));
        cmdnuovadispo = trova<QPushButton>(QStringLiteral("cmdnuovadispo"));
        cmdCambiaDispo = trova<QPushButton>(QStringLiteral("cmdCambiaDispo"));
        cmdStartTarno = trova<QPushButton>(QStringLiteral("cmdStartTarno"));
        cmdTaglia = trova<QPushButton>(QStringLiteral("cmdTaglia"));
        // Object names are compared case-sensitively, so the capital C here is part of the key,
        // unlike the cmd buttons around it.
        CmdStampaCart = trova<QPushButton>(QStringLiteral("CmdStampaCart"));
        cmdSdoppia = trova<QPushButton>(QStringLiteral("cmdSdoppia"));
        cmdCopia = trova<QPushButton>(QStringLiteral("cmdCopia"));
        cmdCuci = trova<QPushButton>(QStringLiteral("cmdCuci"));
        cmdSposta = trova<QPushButton>(QStringLiteral("cmdSposta"));
        cmdCercaDife = trova<QPushButton>(QStringLiteral("cmdCercaDife"));
        cmdCercaCod = trova<QPushButton>(QStringLiteral("cmdCercaCod"));
        cmdDelDife = trova<QPushButton>(QStringLiteral("cmdDelDife"));
        cmdeldifape = trova<QPushButton>(QStringLiteral("cmdeldifape"));
        cmdAzz = trova<QPushButton>(QStringLiteral("cmdAzz"));
        cmdResetCM = trova<QPushButton>(QStringLiteral("cmdResetCM"));
        cmdStCassa = trova<QPushButton>(QStringLiteral("cmdStCassa"));
        for (int n = 0; n < 2; ++n)
            cmdAd50[n] = trova<QPushButton>(QStringLiteral("cmdAd50_%1").arg(n));
        menu = trova<QMenuBar>(QStringLiteral("menu"));
        // Timers are found the same way as widgets, as QObject descendants of the form. A timer
        // with another parent, or without an object name, would be reported as missing.
        Timer1 = trova<QTimer>(QStringLiteral("Timer1"));
        Timer2 = trova<QTimer>(QStringLiteral("Timer2"));
        TimerPesa = trova<QTimer>(QStringLiteral("TimerPesa"));
        TimerTempoLavoro = trova<QTimer>(QStringLiteral("TimerTempoLavoro"));
        TimerTempoLordo = trova<QTimer>(QStringLiteral("TimerTempoLordo"));
        // Covers txtTempo_0 to txtTempo_5, and the next loop txtTempob_0 to txtTempob_2. The
        // search matches whole names, so txtTempo_1 does not also pick up txtTempob_1.
        for (int n = 0; n < 6; ++n)
            txtTempo[n] = trova<QLineEdit>(QStringLiteral("txtTempo_%1").arg(n));
        for (int n = 0; n < 3; ++n)
            txtTempob[n] = trova<QLineEdit>(QStringLiteral("txtTempob_%1").arg(n));
        frmPAUSA = trova<QGroupBox>(QStringLiteral("frmPAUSA"));
        Segnatempo = trova<QLabel>(QStringLiteral("Segnatempo"));
        txtvelo = trova<QLineEdit>(QStringLiteral("txtvelo"));
        ledvelo = trova<QLabel>(QStringLiteral("ledvelo"));
        LedPeso = trova<QLabel>(QStringLiteral("LedPeso"));
        PtProvv = trova<QLineEdit>(QStringLiteral("PtProvv"));
        PtProvMT = trova<QLineEdit>(QStringLiteral("PtProvMT"));
        pnlQVDR = trova<QGroupBox>(QStringLiteral("pnlQVDR"));
        txtQVDR1 = trova<QLineEdit>(QStringLiteral("txtQVDR1"));
        txtQVDR2 = trova<QLineEdit>(QStringLiteral("txtQVDR2"));
        txtQVDR3 = trova<QLineEdit>(QStringLiteral("txtQVDR3"));
        lblQvdrVisP = trova<QLabel>(QStringLiteral("lblQvdrVisP"));
        txtQVDR4 = trova<QLineEdit>(QStringLiteral("txtQVDR4"));
        pnlQVDR2 = trova<QGroupBox>(QStringLiteral("pnlQVDR2"));
        lblQVDR1 = trova<QLabel>(QStringLiteral("lblQVDR1"));
        LblQvdrVisD = trova<QLabel>(QStringLiteral("LblQvdrVisD"));
        lblQVDR2 = trova<QLabel>(QStringLiteral("lblQVDR2"));
        lblQVDR3 = trova<QLabel>(QStringLiteral("lblQVDR3"));
        lblcau = trova<QLabel>(QStringLiteral("lblcau"));
        txtcau = trova<QLineEdit>(QStringLiteral("txtcau"));
        txtNDif = trova<QLineEdit>(QStringLiteral("txtNDif"));
        txtNUMDIFE = trova<QLineEdit>(QStringLiteral("txtNUMDIFE"));
        pnlCapi = trova<QGroupBox>(QStringLiteral("pnlCapi"));
        lblCAPO = trova<QLabel>(QStringLiteral("lblCAPO"));
        lblncapi = trova<QLabel>(QStringLiteral("lblncapi"));
        txtCONTACASSA = trova<QLineEdit>(QStringLiteral("txtCONTACASSA"));
        lbltessi = trova<QLabel>(QStringLiteral("lbltessi"));
        lbltela = trova<QLabel>(QStringLiteral("lbltela"));
        lblpztessi = trova<QLabel>(QStringLiteral("lblpztessi"));
        ldritto = trova<QLabel>(QStringLiteral("ldritto"));
        chkAccettata = trova<QCheckBox>(QStringLiteral("chkAccettata"));
        frmStorto = trova<QGroupBox>(QStringLiteral("frmStorto"));
        Frame7 = trova<QGroupBox>(QStringLiteral("Frame7"));
        Frame8 = trova<QGroupBox>(QStringLiteral("Frame8"));
        cmdFinedAgg = trova<QPushButton>(QStringLiteral("cmdFinedAgg"));
        PtProvvisori = trova<QPushButton>(QStringLiteral("PtProvvisori"));
        frmEncOrizz = trova<QGroupBox>(QStringLiteral("frmEncOrizz"));
        // QFrame is also the base of QLabel and the list widgets, so a control of such a class
        // named encor would satisfy this lookup too.
        encor = trova<QFrame>(QStringLiteral("encor"));
        puntatore = trova<QFrame>(QStringLiteral("puntatore"));
        for (int n = 0; n < 2; ++n)
            txtPosDifOrizz[n] = trova<QLineEdit>(QStringLiteral("txtPosDifOrizz_%1").arg(n));
        EncoderOrizzontale = trova<QSlider>(QStringLiteral("EncoderOrizzontale"));
        encoderorizzontale2 = trova<QSlider>(QStringLiteral("encoderorizzontale2"));
        // The numbers have gaps, so these buttons go into a hash keyed by their own number instead
        // of an array: key 7 holds cmdInternav_7.
        for (int n : {4, 7, 8})
            cmdInternav.insert(n, trova<QPushButton>(QStringLiteral("cmdInternav_%1").arg(n)));
        // Actions are collected by whatever name they carry, without a list of expected ones, so a
        // missing action causes no failure here. Unnamed ones are skipped because they would all
        // share one key. If two share a name, the later one found replaces the earlier without a
        // report.
        for (QAction *a : f.findChildren<QAction *>())
            if (!a->objectName().isEmpty())
                menuVoci.insert(a->objectName(), a);
    }

    // Field i's box and the caption that some fields share by number
    // (nullptr where the form has none).
    QLineEdit *txtCampo(int i) const { return unico<QLineEdit>(QStringLiteral("txtCampo_%1").arg(i)); }
    // Searched at each call, so it also sees a caption added after the table was built. A number
    // without a caption gives nullptr and no failure, which the caller has to check before using
    // the result.
    QLabel *lblCampo(int i) const { return unico<QLabel>(QStringLiteral("lblCampo_%1").arg(i)); }

    // The one control of the form named `nome`; a name the form does not
    // give, or gives twice, fails the test.
    template <class W> W *trova(const QString &nome) const
    {
        // The search is recursive: it goes through group boxes and also into dialogs parented to
        // the form. A dialog open at this moment with a control of the same class and name would
        // raise the count to 2.
        const QList<W *> trovati = m_f.findChildren<W *>(nome);
        // ADD_FAILURE is used because the ASSERT macros return without a value, which a function
        // returning a pointer, or a constructor, cannot do. With no match for lblmt the message
        // ends in "lblmt: 0 found" and the test goes on, marked as failed.
        if (trovati.size() != 1)
            ADD_FAILURE() << "station control " << nome.toStdString() << ": " << trovati.size() << " found";
        // value(0) yields nullptr for an empty list, where at(0) would be out of range. With
        // duplicates it yields the first one found, after the failure has been recorded.
        return trovati.value(0);
    }

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    QGroupBox *frmPezza = nullptr;
    QGroupBox *frmPanQvd = nullptr;
    QGroupBox *frmQVD = nullptr;
    QGroupBox *FrmSartena = nullptr;
    QGroupBox *frmtessi = nullptr;
    QGroupBox *frmtessi2 = nullptr;
    QLabel *LBLPEZZA = nullptr;
    QLabel *lblmt = nullptr;
    QLabel *lblGemelle = nullptr;
    QLabel *LRetro = nullptr;
    QLabel *lblVer = nullptr;
    QLabel *lblPan = nullptr;
    QLabel *lblpandif = nullptr;
    QLabel *Label21 = nullptr;
    QLineEdit *txtvalore = nullptr;
    QLineEdit *txtvalore2 = nullptr;
    QLineEdit *txtAddMetri = nullptr;
    QLineEdit *txtscarto = nullptr;
    QLabel *lblStatoContatore = nullptr;
    QLineEdit *txtmet = nullptr;
    QLineEdit *txtmetstd = nullptr;
    QLineEdit *txtdif = nullptr;
    QLineEdit *txtPanL = nullptr;
    QLineEdit *txtPanN = nullptr;
    QCheckBox *chkBonPan = nullptr;
    QCheckBox *chksosp = nullptr;
    QCheckBox *chketic[5] = {};
    QCheckBox *chkNoNote = nullptr;
    QComboBox *cmbLingua = nullptr;
    QComboBox *cmbYarde = nullptr;
    QGroupBox *frmpt = nullptr;
    QLabel *lblnote = nullptr;
    QLabel *lblRecupero = nullptr;
    QLineEdit *DDispo = nullptr;
    QListWidget *listdif = nullptr;
    QListWidget *listdescdif = nullptr;
    QListWidget *listdifape = nullptr;
    QPushButton *cmdTrovaDispo = nullptr;
    QPushButton *cmdRicerca = nullptr;
    QPushButton *cmdnuovadispo = nullptr;
    QPushButton *cmdCambiaDispo = nullptr;
    QPushButton *cmdStartTarno = nullptr;
    QPushButton *cmdTaglia = nullptr;
    QPushButton *CmdStampaCart = nullptr;
    QPushButton *cmdSdoppia = nullptr;
    QPushButton *cmdCopia = nullptr;
    QPushButton *cmdCuci = nullptr;
    QPushButton *cmdSposta = nullptr;
    QPushButton *cmdCercaDife = nullptr;
    QPushButton *cmdCercaCod = nullptr;
    QPushButton *cmdDelDife = nullptr;
    QPushButton *cmdeldifape = nullptr;
    QPushButton *cmdAzz = nullptr;
    QPushButton *cmdResetCM = nullptr;
    QPushButton *cmdStCassa = nullptr;
    QPushButton *cmdAd50[2] = {};
    // Filled for 4, 7 and 8. Reading another key through the const table gives nullptr, not a new
    // entry.
    QHash<int, QPushButton *> cmdInternav;
    QMenuBar *menu = nullptr;
    // Keyed by object name, not by the text shown in the menu; an unknown name reads as nullptr.
    QHash<QString, QAction *> menuVoci;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *TimerPesa = nullptr;
    QTimer *TimerTempoLavoro = nullptr;
    QTimer *TimerTempoLordo = nullptr;
    QLineEdit *txtTempo[6] = {};
    QLineEdit *txtTempob[3] = {};
    QGroupBox *frmPAUSA = nullptr;
    QLabel *Segnatempo = nullptr;
    QLineEdit *txtvelo = nullptr;
    QLabel *ledvelo = nullptr;
    QLabel *LedPeso = nullptr;
    QLineEdit *PtProvv = nullptr;
    QLineEdit *PtProvMT = nullptr;
    QGroupBox *pnlQVDR = nullptr;
    QLineEdit *txtQVDR1 = nullptr;
    QLineEdit *txtQVDR2 = nullptr;
    QLineEdit *txtQVDR3 = nullptr;
    QLabel *lblQvdrVisP = nullptr;
    QLineEdit *txtQVDR4 = nullptr;
    QGroupBox *pnlQVDR2 = nullptr;
    QLabel *lblQVDR1 = nullptr;
    QLabel *LblQvdrVisD = nullptr;
    QLabel *lblQVDR2 = nullptr;
    QLabel *lblQVDR3 = nullptr;
    QLabel *lblcau = nullptr;
    QLineEdit *txtcau = nullptr;
    QLineEdit *txtNDif = nullptr;
    QLineEdit *txtNUMDIFE = nullptr;
    QGroupBox *pnlCapi = nullptr;
    QLabel *lblCAPO = nullptr;
    QLabel *lblncapi = nullptr;
    QLineEdit *txtCONTACASSA = nullptr;
    QLabel *lbltessi = nullptr;
    QLabel *lbltela = nullptr;
    QLabel *lblpztessi = nullptr;
    QLabel *ldritto = nullptr;
    QCheckBox *chkAccettata = nullptr;
    QGroupBox *frmStorto = nullptr;
    QGroupBox *Frame7 = nullptr;
    QGroupBox *Frame8 = nullptr;
    QPushButton *cmdFinedAgg = nullptr;
    QPushButton *PtProvvisori = nullptr;
    QGroupBox *frmEncOrizz = nullptr;
    QFrame *encor = nullptr;
    QFrame *puntatore = nullptr;
    QLineEdit *txtPosDifOrizz[2] = {};
    QSlider *EncoderOrizzontale = nullptr;
    QSlider *encoderorizzontale2 = nullptr;

private:
    // At most one: a name given twice fails the test.
    template <class W> W *unico(const QString &nome) const
    {
        // The same recursive search as trova, but here an empty result is a valid answer.
        const QList<W *> trovati = m_f.findChildren<W *>(nome);
        // Sizes 0 and 1 pass quietly; 2 or more is reported, and the first match is still
        // returned.
        if (trovati.size() > 1)
            ADD_FAILURE() << "station control " << nome.toStdString() << ": " << trovati.size() << " found";
        return trovati.value(0);
    }

    // Kept for the searches made after construction by txtCampo and lblCampo, so calling them once
    // the form is gone would use a dead reference.
    FrmTarno &m_f;
};

} // namespace tz::test

namespace tz {
// Found by the form's own namespace wherever a test stands. The controls are
// looked up once a form: the form makes them all when it is built.
inline const test::VistaTarno &vista(FrmTarno &f)
{
    // A static in an inline function is one object for the whole program, so test sources that
    // include this header share the same tables.
    static QHash<const FrmTarno *, std::shared_ptr<test::VistaTarno>> viste;
    auto it = viste.find(&f);
    if (it == viste.end()) {
        // The shared_ptr keeps the table at a fixed address, so references already handed out stay
        // valid when the hash grows. It is also copyable, which QHash asks of its values and a
        // unique_ptr is not.
        it = viste.insert(&f, std::make_shared<test::VistaTarno>(f));
        // Without this removal a later form allocated at the same address would be given the old
        // form's dangling pointers. The lambda captures the address purely as a key and does not
        // dereference it, since the FrmTarno part is already destroyed when the signal comes. The
        // connection is made on insertion, so once per table.
        QObject::connect(&f, &QObject::destroyed, [chiave = &f] { viste.remove(chiave); });
    }
    // The reference is const but the pointers lead to non-const controls: a test can type and
    // click through them, yet cannot redirect a field. It must not be kept past the form's
    // destruction.
    return **it;
}
// Dereferences without a check, so the pointer must not be null.
inline const test::VistaTarno &vista(FrmTarno *f) { return vista(*f); }
// Lets a fixture pass its owning pointer as it is, without giving up ownership; it must hold a
// form, so not after reset().
inline const test::VistaTarno &vista(const std::unique_ptr<FrmTarno> &f) { return vista(*f); }
} // namespace tz
