#include "exchange/export/frmdispoout.h"

#include "core/convert.h"
#include "core/frmztgrid.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/grigliapezze.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/ui/casellapercorso.h"
#include "platform/ui/prompt.h"
#include "quality/normericerche.h"
#include "shipping/ddt/ddt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

void frmOutSfondo(QPlainTextEdit *e, const QColor &c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// A grid filled with rows read whole: the columns named first, then the rest.
void frmOutRiempi(QTableWidget *t, const QList<esportazione::Riga> &righe, const QStringList &primi)
{
    t->clear();
    t->setRowCount(0);
    if (righe.isEmpty()) {
        t->setColumnCount(0);
        return;
    }
    QStringList colonne;
    for (const QString &c : primi)
        if (righe.first().has(c))
            colonne.append(c);
    for (const QString &c : righe.first().columns())
        if (!colonne.contains(c, Qt::CaseInsensitive))
            colonne.append(c);
    t->setColumnCount(int(colonne.size()));
    t->setHorizontalHeaderLabels(colonne);
    t->setRowCount(int(righe.size()));
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < colonne.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(NullInTesto(righe[r].value(colonne[c]))));
}

} // namespace

frmDispoOUT::frmDispoOUT(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmDispoOUT"_s);
    setWindowTitle(u"Esporta dati"_s);
    auto *radice = new QVBoxLayout(this);
    auto *alto = new QHBoxLayout;
    radice->addLayout(alto);

    // The delivery note.
    auto *fraBolla = new QGroupBox(u"Esporta dati da bolla   /   anno"_s, this);
    auto *bollaLay = new QGridLayout(fraBolla);
    for (int i = 0; i < 13; ++i) {
        // The files' names: a path as long as the export folder's never
        // widens the form.
        txtCampo[i] = campoPercorso(i) ? new CasellaPercorso(this) : new QLineEdit(this);
        txtCampo[i]->setObjectName(u"txtCampo"_s + QString::number(i));
    }
    bollaLay->addWidget(new QLabel(u"Numero:"_s, fraBolla), 0, 0);
    // The number and year keep room for their digits when the list of
    // chosen delivery notes takes its share of the row.
    txtCampo[2]->setMinimumWidth(txtCampo[2]->fontMetrics().horizontalAdvance(u"00000000"_s));
    txtCampo[3]->setMinimumWidth(txtCampo[3]->fontMetrics().horizontalAdvance(u"000000"_s));
    bollaLay->addWidget(txtCampo[2], 0, 1);
    bollaLay->addWidget(txtCampo[3], 0, 2);
    cmdCercaBolla = new QPushButton(u"..."_s, fraBolla);
    cmdCercaBolla->setObjectName(u"cmdCercaBolla"_s);
    bollaLay->addWidget(cmdCercaBolla, 0, 3);
    auto *cmdPopola = new QPushButton(u"cmdPopolaGriglia"_s, fraBolla);
    cmdPopola->setObjectName(u"cmdPopolaGriglia"_s);
    cmdPopola->hide();
    bollaLay->addWidget(new QLabel(u"versione: 18-11-2025"_s, fraBolla), 1, 0, 1, 4);
    alto->addWidget(fraBolla);

    // The format options.
    auto *fraTipi = new QGroupBox(u"Formato Tracciato Esportazione"_s, this);
    auto *tipiLay = new QGridLayout(fraTipi);
    for (int k = 0; k < esportazione::NumeroOpzioni; ++k) {
        auto *o = new QRadioButton(esportazione::didascaliaOpzione(k), fraTipi);
        o->setObjectName(u"optTipo"_s + QString::number(k));
        tipiLay->addWidget(o, k / 7, k % 7);
        optTipo.append(o);
        connect(o, &QRadioButton::clicked, this, [this, k] { scegliOpzione(k); });
    }
    optTipo[0]->setChecked(true);
    alto->addWidget(fraTipi, 1);

    // The chosen delivery notes of "TIPO 15".
    multisele = new QGroupBox(this);
    multisele->setObjectName(u"multisele"_s);
    auto *multiLay = new QVBoxLayout(multisele);
    lstmulti = new QListWidget(multisele);
    lstmulti->setObjectName(u"lstmulti"_s);
    lstmultia = new QListWidget(multisele);
    lstmultia->setObjectName(u"lstmultia"_s);
    lstmultia->hide();
    chkEspFileBolVar = new QCheckBox(u"+ BollaVar.csv"_s, multisele);
    chkEspFileBolVar->setObjectName(u"chkEspFileBolVar"_s);
    multiLay->addWidget(lstmulti);
    multiLay->addWidget(chkEspFileBolVar);
    multisele->hide();
    alto->addWidget(multisele);

    // The parameters, one tab per family of layouts.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    auto fileRiga = [this](QGridLayout *l, int riga, const QString &etichetta, int campo, int bottone,
                           const QString &predefinito) {
        // The file the export really writes for the default name: the
        // export folder's, not a drive the workstation may not have.
        auto *casella = static_cast<CasellaPercorso *>(txtCampo[campo]);
        casella->setPercorso(QDir::toNativeSeparators(esportazione::percorsoFile(predefinito)));
        // Room for a path of the export folder; a longer one is shown
        // shortened, whole in its tooltip and when the box has the focus.
        casella->setLarghezzaCaratteri(64);
        l->addWidget(new QLabel(etichetta, l->parentWidget()), riga, 0);
        l->addWidget(txtCampo[campo], riga, 1);
        CmdNomeFile[bottone] = new QPushButton(u"..."_s, l->parentWidget());
        CmdNomeFile[bottone]->setObjectName(u"CmdNomeFile"_s + QString::number(bottone));
        l->addWidget(CmdNomeFile[bottone], riga, 2);
        connect(CmdNomeFile[bottone], &QPushButton::clicked, this, [this, bottone] { CmdNomeFile_Click(bottone); });
    };
    const QString identifica = u"Identifica la pezza con il numero del:"_s;
    {
        auto *tab = new QWidget;
        auto *lay = new QHBoxLayout(tab);
        auto *fraId = new QGroupBox(identifica, tab);
        auto *idLay = new QVBoxLayout(fraId);
        const QString cap[4] = {u"Cliente bis"_s, u"Progressivo assoluto"_s, u"Progressivo disposizione"_s,
                                u"Cliente"_s};
        for (int k = 0; k < 4; ++k) {
            optTPezzaN[k] = new QRadioButton(cap[k], fraId);
            optTPezzaN[k]->setObjectName(u"optTPezzaN"_s + QString::number(k));
            idLay->addWidget(optTPezzaN[k]);
        }
        // The customer's own piece number, as the customers read the TIPO1 files.
        optTPezzaN[3]->setChecked(true);
        lay->addWidget(fraId);
        auto *fraFlusso = new QGroupBox(u"Parametri Identificativi del Flusso"_s, tab);
        auto *flLay = new QVBoxLayout(fraFlusso);
        optTipo1[0] = new QRadioButton(u"Tipo 1 standard"_s, fraFlusso);
        optTipo1[1] = new QRadioButton(u"Tipo 1 /Bis"_s, fraFlusso);
        for (int k = 0; k < 2; ++k) {
            optTipo1[k]->setObjectName(u"optTipo1"_s + QString::number(k));
            flLay->addWidget(optTipo1[k]);
            connect(optTipo1[k], &QRadioButton::clicked, this, [this, k] { scegliTipo1(k); });
        }
        optTipo1[0]->setChecked(true);
        const QString param[2] = {u"0121"_s, u"00100"_s};
        for (int k = 0; k < 2; ++k) {
            txtParam[k] = new QLineEdit(param[k], fraFlusso);
            flLay->addWidget(txtParam[k]);
        }
        lay->addWidget(fraFlusso);
        auto *fraFile = new QGroupBox(u"File da generare"_s, tab);
        auto *fLay = new QGridLayout(fraFile);
        fileRiga(fLay, 0, u"Pezze in Bolla"_s, 0, 0, u"C:\\Pezzeinbolla.txt"_s);
        fileRiga(fLay, 1, u"Difetti delle pezze"_s, 1, 1, u"C:\\DifettiPezze.txt"_s);
        lay->addWidget(fraFile, 1);
        SSTab1->addTab(tab, u"&Tipo1 Pezze+Difetti"_s);
    }
    {
        auto *tab = new QWidget;
        auto *lay = new QHBoxLayout(tab);
        auto *fraFile = new QGroupBox(u"File da generare"_s, tab);
        auto *fLay = new QGridLayout(fraFile);
        fileRiga(fLay, 0, u"File unico per FTP"_s, 5, 5, u"C:\\DDT-FTP.txt"_s);
        lay->addWidget(fraFile, 1);
        auto *fraSis = new QGroupBox(u"Impostazioni di sistema"_s, tab);
        auto *sLay = new QVBoxLayout(fraSis);
        chkSeparat = new QCheckBox(u"Separatore ';' per CSV"_s, fraSis);
        chkSeparat->setObjectName(u"chkSeparat"_s);
        sLay->addWidget(chkSeparat);
        lay->addWidget(fraSis);
        auto *fraId = new QGroupBox(identifica, tab);
        auto *idLay = new QGridLayout(fraId);
        const QString cap[5] = {u"Cliente bis"_s, u"Progressivo assoluto"_s, u"Progressivo disposizione"_s,
                                u"Cliente"_s, u"Progressivo assoluto + Valore:"_s};
        for (int k = 0; k < 5; ++k) {
            optTPezzaNFTP[k] = new QRadioButton(cap[k], fraId);
            optTPezzaNFTP[k]->setObjectName(u"optTPezzaNFTP"_s + QString::number(k));
            idLay->addWidget(optTPezzaNFTP[k], k, 0);
        }
        optTPezzaNFTP[0]->setChecked(true);
        txtValoreFisso = new QLineEdit(u"2000000"_s, fraId);
        txtValoreFisso->setObjectName(u"txtValoreFisso"_s);
        idLay->addWidget(txtValoreFisso, 4, 1);
        idLay->addWidget(new QLabel(u"Param.:"_s, fraId), 5, 0);
        txtParam[2] = new QLineEdit(u"997"_s, fraId);
        idLay->addWidget(txtParam[2], 5, 1);
        lay->addWidget(fraId);
        SSTab1->addTab(tab, u"FTP Unico File"_s);
    }
    {
        auto *tab = new QWidget;
        auto *lay = new QHBoxLayout(tab);
        auto *fraId = new QGroupBox(identifica, tab);
        auto *idLay = new QGridLayout(fraId);
        ChkQuarvl = new QCheckBox(u"Usa Num.Pez. CLi"_s, fraId);
        ChkQuarvl->setObjectName(u"ChkQuarvl"_s);
        idLay->addWidget(ChkQuarvl, 0, 0, 1, 2);
        idLay->addWidget(new QLabel(u"Terzista:"_s, fraId), 1, 0);
        txtParam[3] = new QLineEdit(u"5394"_s, fraId);
        idLay->addWidget(txtParam[3], 1, 1);
        idLay->addWidget(new QLabel(u"Motivazione:"_s, fraId), 2, 0);
        txtParam[4] = new QLineEdit(u"02"_s, fraId);
        idLay->addWidget(txtParam[4], 2, 1);
        idLay->addWidget(new QLabel(u"Valore assoluto progr."_s, fraId), 3, 0);
        ProgPlumeri = new QLineEdit(u"120000000"_s, fraId);
        ProgPlumeri->setObjectName(u"ProgPlumeri"_s);
        idLay->addWidget(ProgPlumeri, 3, 1);
        lay->addWidget(fraId);
        auto *fraFile = new QGroupBox(u"File da generare"_s, tab);
        auto *fLay = new QGridLayout(fraFile);
        fileRiga(fLay, 0, u"File unico per FTP"_s, 4, 2, u"C:\\WJG.dat"_s);
        lay->addWidget(fraFile, 1);
        SSTab1->addTab(tab, u"Tipo 3"_s);
    }
    {
        auto *tab = new QWidget;
        auto *lay = new QHBoxLayout(tab);
        auto *fraFile = new QGroupBox(u"File da generare"_s, tab);
        auto *fLay = new QGridLayout(fraFile);
        fileRiga(fLay, 0, u"Pezze controllo"_s, 7, 4, u"C:\\PZTR2OYF.txt"_s);
        fileRiga(fLay, 1, u"Difetti"_s, 6, 3, u"C:\\PZTR3OZF.txt"_s);
        fileRiga(fLay, 2, u"Note"_s, 9, 7, u"C:\\PZTR4O0F.txt"_s);
        fileRiga(fLay, 3, u"Pezze spedite"_s, 8, 6, u"C:\\PZTR5P2F.txt"_s);
        lay->addWidget(fraFile, 1);
        SSTab1->addTab(tab, u"Tipo5"_s);
    }
    {
        auto *tab = new QWidget;
        auto *lay = new QGridLayout(tab);
        txtCampo[10]->setText(u"0"_s);
        const QString etichette[3] = {u"Cliente"_s, u"Da Data"_s, u"A Data"_s};
        for (int k = 0; k < 3; ++k) {
            lay->addWidget(new QLabel(etichette[k], tab), k, 0);
            lay->addWidget(txtCampo[10 + k], k, 1);
            auto *b = new QPushButton(u"..."_s, tab);
            b->setObjectName(k == 0 ? u"CmdRicCli0"_s : u"CmdRicData"_s + QString::number(k - 1));
            lay->addWidget(b, k, 2);
            if (k == 0)
                connect(b, &QPushButton::clicked, this, &frmDispoOUT::CmdRicCli_Click);
            else
                connect(b, &QPushButton::clicked, this, [this, k] { CmdRicData_Click(k - 1); });
        }
        SSTab1->addTab(tab, u"Tipo 28"_s);
    }
    radice->addWidget(SSTab1);

    // The pieces, their defects and the details of the current one.
    auto *centro = new QHBoxLayout;
    radice->addLayout(centro, 1);
    auto *griglie = new QVBoxLayout;
    centro->addLayout(griglie, 2);
    griglie->addWidget(new QLabel(u" Pezze presenti nella Bolla"_s, this));
    elePezze = new QTableWidget(this);
    elePezze->setObjectName(u"elePezze"_s);
    elePezze->setSelectionBehavior(QAbstractItemView::SelectRows);
    elePezze->setSelectionMode(QAbstractItemView::SingleSelection);
    elePezze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglie->addWidget(elePezze, 2);
    griglie->addWidget(new QLabel(u" Difetti presenti nella pezza"_s, this));
    eleDifetti = new QTableWidget(this);
    eleDifetti->setObjectName(u"eleDifetti"_s);
    eleDifetti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglie->addWidget(eleDifetti, 1);
    griglie->addWidget(new QLabel(u"  Attenzione alle anomalie:"_s, this));
    txtAttenzione = new QPlainTextEdit(this);
    txtAttenzione->setObjectName(u"txtAttenzione"_s);
    txtAttenzione->setReadOnly(true);
    griglie->addWidget(txtAttenzione);

    auto *Frame8 = new QGroupBox(u"  Dettagli della Pezza"_s, this);
    Frame8->setObjectName(u"Frame8"_s);
    auto *detLay = new QGridLayout(Frame8);
    for (int k = 0; k < 5; ++k) {
        txtJoin[k] = new QLineEdit(Frame8);
        txtJoin[k]->setObjectName(u"txtJoin"_s + QString::number(k));
        txtJoin[k]->setReadOnly(true);
    }
    detLay->addWidget(new QLabel(u"Disposizione"_s, Frame8), 0, 0);
    detLay->addWidget(txtJoin[0], 0, 1, 1, 3);
    detLay->addWidget(new QLabel(u"Pezza n"_s, Frame8), 1, 0);
    detLay->addWidget(txtJoin[1], 1, 1);
    detLay->addWidget(txtJoin[2], 1, 2);
    detLay->addWidget(txtJoin[4], 1, 3);
    detLay->addWidget(new QLabel(u"Pezza Cliente"_s, Frame8), 2, 0);
    detLay->addWidget(txtJoin[3], 2, 1, 1, 3);
    CmdAutosele = new QPushButton(u"Proponi associazione"_s, Frame8);
    CmdAutosele->setObjectName(u"CmdAutosele"_s);
    cmdCambiaPzCli = new QPushButton(u"Selez./Cambia Pezza"_s, Frame8);
    cmdCambiaPzCli->setObjectName(u"cmdCambiaPzCli"_s);
    cmdElencoPezOrg = new QPushButton(u"Pezze di Origine per questa disposizione"_s, Frame8);
    cmdElencoPezOrg->setObjectName(u"cmdElencoPezOrg"_s);
    detLay->addWidget(CmdAutosele, 3, 0, 1, 4);
    detLay->addWidget(cmdCambiaPzCli, 4, 0, 1, 4);
    detLay->addWidget(cmdElencoPezOrg, 5, 0, 1, 4);
    auto *txtinfo = new QLabel(
        u"Per le esportazioni via FTP che prevedono il ritorno dei dati precedentemente comunicati nal momento "
        "del carico, è obbligatorio che ad ogni pezza sia associato il numero della pezza originale ricevuta "
        "per la visita.\n"_s,
        Frame8);
    txtinfo->setObjectName(u"txtinfo"_s);
    txtinfo->setWordWrap(true);
    // The window takes its height from the label's one-line hint, not from
    // the lines the text wraps to: room for them at the frame's narrowest.
    txtinfo->setMinimumHeight(txtinfo->heightForWidth(txtinfo->fontMetrics().averageCharWidth() * 50));
    detLay->addWidget(txtinfo, 6, 0, 1, 4);
    centro->addWidget(Frame8, 1);

    auto *comandi = new QHBoxLayout;
    cmdVantora = new QPushButton(u"Vantora"_s, this);
    cmdVantora->setObjectName(u"cmdVantora"_s);
    cmdVantora->hide();
    cmdEsegue = new QPushButton(u"&Esporta"_s, this);
    cmdEsegue->setObjectName(u"cmdEsegue1"_s);
    cmdEsegue->setToolTip(u"Esporta in base alla selezione effettuata"_s);
    cmdEsci = new QPushButton(u"Esci e&xit"_s, this);
    cmdEsci->setObjectName(u"cmdEsci"_s);
    cmdEsci->setToolTip(u"Esci da questa procedura"_s);
    comandi->addStretch();
    comandi->addWidget(cmdVantora);
    comandi->addWidget(cmdEsegue);
    comandi->addWidget(cmdEsci);
    radice->addLayout(comandi);

    for (int i = 0; i < 13; ++i)
        connect(txtCampo[i], &QLineEdit::textChanged, this, [this, i] { campoCambiato(i); });
    connect(txtCampo[2], &QLineEdit::returnPressed, this, &frmDispoOUT::invioNumero);
    // Enter in the number field adds the note to the list of "TIPO 15"; it
    // must not also press a button (a dialog's Enter goes to its default).
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    connect(SSTab1, &QTabWidget::tabBarClicked, this, &frmDispoOUT::schedaCliccata);
    connect(elePezze, &QTableWidget::currentCellChanged, this, [this] { rigaPezzaCambiata(); });
    connect(cmdPopola, &QPushButton::clicked, this, &frmDispoOUT::cmdPopolaGriglia_Click);
    connect(cmdCercaBolla, &QPushButton::clicked, this, &frmDispoOUT::cmdCercaBolla_Click);
    connect(CmdAutosele, &QPushButton::clicked, this, &frmDispoOUT::CmdAutosele_Click);
    connect(cmdCambiaPzCli, &QPushButton::clicked, this, &frmDispoOUT::cmdCambiaPzCli_Click);
    connect(cmdElencoPezOrg, &QPushButton::clicked, this, &frmDispoOUT::cmdElencoPezOrg_Click);
    connect(cmdEsegue, &QPushButton::clicked, this, &frmDispoOUT::cmdEsegue_Click);
    connect(cmdVantora, &QPushButton::clicked, this, &frmDispoOUT::cmdVantora_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);

    // Load: the year (which loads the grid once, for number 0), the dates,
    // the settings.
    const QDate oggi = QDate::currentDate();
    txtCampo[3]->setText(oggi.toString(u"yyyy"_s));
    txtCampo[11]->setText(oggi.toString(u"dd/MM/yyyy"_s));
    txtCampo[12]->setText(oggi.toString(u"dd/MM/yyyy"_s));
    // The workplace's file read once. One that stands but cannot be read
    // gives no fixed value, no "TIPO 30" and no "Vantora" button (its key
    // is read as each number is typed): said here, or the transfer file's
    // "Progressivo assoluto + Valore" would send the bare numbers as if the
    // key were empty, and a site that sends to Vantora would find its
    // button gone without a word.
    bool zeriradIlleggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    txtValoreFisso->setText(zerirad.value(u"Bxn"_s, u"CodPZ"_s));
    CartellaExp = esportazione::cartellaExport();
    // The shared file the same way: unread, the export folder is the
    // program's own, and so is every file name proposed from it. No run
    // starts while the file cannot be read; once it reads again, a run
    // with these names would write where the customer's pick-up finds
    // nothing.
    bool tarnoIlleggibile = false;
    LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    if (tarnoIlleggibile)
        msgBox(u"Impossibile leggere %1 ([EXP] PercPre): la cartella di esportazione non è nota e i file proposti "
               "sono nella cartella del programma. Chiudere e riaprire la maschera quando il file è leggibile."_s.arg(
                   QDir::toNativeSeparators(resolveIniPath(pathTarnoIni()))),
               Buttons::Ok, Icon::Warning, u"Esporta dati"_s);
    optTipo[31]->setVisible(zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s);
    if (zeriradIlleggibile)
        msgBox(u"Impossibile leggere %1: il valore da sommare al progressivo assoluto ([Bxn] CodPZ) resta vuoto; "
               "l'opzione \"TIPO 30\" e il pulsante \"Vantora\" ([EXP] Vantora) non sono disponibili."_s.arg(
                   QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
               Buttons::Ok, Icon::Warning, u"Esporta dati"_s);
}

int frmDispoOUT::opzione() const
{
    for (int k = 0; k < optTipo.size(); ++k)
        if (optTipo[k]->isChecked())
            return k;
    return -1;
}

void frmDispoOUT::scegliOpzione(int k)
{
    optTipo[k]->setChecked(true);
    if (const int scheda = esportazione::schedaOpzione(k); scheda >= 0)
        SSTab1->setCurrentIndex(scheda);
    multisele->hide();
    switch (k) {
    case 0:
    case 4:
        optTipo1[0]->setChecked(true);
        break;
    case 2:
        optTipo1[1]->setChecked(true);
        break;
    case 3:
        optTipo1[0]->setChecked(true);
        optTPezzaN[1]->setChecked(true);
        break;
    case 9:
    case 12:
        txtCampo[0]->setText(CartellaExp + u"PL.txt"_s);
        txtCampo[1]->setText(CartellaExp + u"Dife.txt"_s);
        break;
    case 13:
        txtCampo[0]->setText(CartellaExp + u"PezzeInBolla.txt"_s);
        break;
    case 16: {
        multisele->show();
        lstmulti->clear();
        lstmultia->clear();
        // The number is in the list now; the field takes the next one. A
        // number the list refused stays to be mended.
        if (aggiungiBollaAllaLista())
            txtCampo[2]->clear();
        break;
    }
    default:
        break;
    }
}

void frmDispoOUT::scegliTipo1(int indice)
{
    optTipo1[indice]->setChecked(true);
    optTipo[indice == 0 ? 0 : 2]->setChecked(true);
}

void frmDispoOUT::schedaCliccata(int scheda)
{
    // A tab selects its own option unless the option ticked already shows it.
    if (scheda < 0 || esportazione::schedaOpzione(opzione()) == scheda)
        return;
    const int k = esportazione::opzioneDellaScheda(scheda);
    if (k >= 0)
        optTipo[k]->setChecked(true);
}

bool frmDispoOUT::bollaIndicata(int scelta, int listate)
{
    const QString manca = esportazione::controllaComando(txtCampo[2]->text(), scelta, listate);
    if (!manca.isEmpty()) {
        msgBox(manca, Buttons::Ok, Icon::Warning, u"Dati Mancanti"_s);
        return false;
    }
    // The delivery note's year, read by its leading digits: "2x" would
    // export the note of year 2.
    if (esportazione::numeroCampo(txtCampo[2]->text()) > 0 &&
        !regional::readTypedYear(txtCampo[3]->text(), 1, 9999)) {
        msgBox(regional::typedYearRefused(u"anno"_s, 1, 9999), Buttons::Ok, Icon::Warning, u"Dati Mancanti"_s);
        return false;
    }
    return true;
}

bool frmDispoOUT::aggiungiBollaAllaLista()
{
    const QString numero = txtCampo[2]->text().trimmed();
    if (numero.isEmpty())
        return false;
    if (!regional::readTypedYear(txtCampo[3]->text(), 1, 9999)) {
        msgBox(regional::typedYearRefused(u"anno"_s, 1, 9999), Buttons::Ok, Icon::Warning, u"Dati Mancanti"_s);
        return false;
    }
    lstmulti->addItem(numero);
    lstmultia->addItem(txtCampo[3]->text());
    return true;
}

void frmDispoOUT::campoCambiato(int indice)
{
    if (indice == 2 || indice == 3)
        cmdPopolaGriglia_Click();
    if (indice == 2)
        txtCampo[5]->setText(esportazione::nomeFileTrasferimento(txtCampo[2]->text()));
    // The number as a whole: "12abc" is no delivery note for the button.
    if (!LeggiIni(pathZeriradIni(), u"EXP"_s, u"Vantora"_s).trimmed().isEmpty()
        && NullInValuta(DbValue(txtCampo[2]->text())) > Amount(0))
        cmdVantora->show();
}

void frmDispoOUT::invioNumero()
{
    if (!multisele->isVisibleTo(this))
        return;
    if (txtCampo[2]->text().trimmed().isEmpty())
        return;
    if (aggiungiBollaAllaLista())
        txtCampo[2]->clear();
}

void frmDispoOUT::cmdPopolaGriglia_Click()
{
    // A query that fails leaves the grid empty, and says so: shown empty
    // alone it would pass for a delivery note without pieces.
    const int bolla = esportazione::numeroCampo(txtCampo[2]->text());
    const int anno = esportazione::numeroCampo(txtCampo[3]->text());
    QString errore;
    // No note typed yet (the year set as the form opens): no note to read,
    // nor a failure to tell.
    const std::optional<QList<esportazione::Riga>> pezze =
        bolla > 0 ? esportazione::pezzeDellaBolla(mainConnection(), bolla, anno, &errore)
                  : std::optional<QList<esportazione::Riga>>(QList<esportazione::Riga>());
    m_pezze = pezze.value_or(QList<esportazione::Riga>());
    if (!pezze)
        erroreDb(u"Lettura delle pezze della bolla %1/%2 non riuscita"_s.arg(bolla).arg(anno), errore);
    const QSignalBlocker blocco(elePezze);
    frmOutRiempi(elePezze, m_pezze,
                 {u"NumPezza"_s, u"IDPezza"_s, u"NpzCliente"_s, u"Disposizione"_s});
    if (!m_pezze.isEmpty())
        elePezze->setCurrentCell(0, 0);
    rigaPezzaCambiata();
}

void frmDispoOUT::rigaPezzaCambiata()
{
    const int r = elePezze->currentRow();
    const bool presente = r >= 0 && r < m_pezze.size();
    const QString colonne[5] = {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                u"KQ02_NUMPEZCLI"_s, u"KQ02_NUMPEZCLI3"_s};
    for (int k = 0; k < 5; ++k)
        txtJoin[k]->setText(presente ? NullInTesto(m_pezze[r].value(colonne[k])) : QString());
    m_difetti.clear();
    if (presente) {
        // Not read is said, not shown as a piece without defects.
        QString errore;
        const std::optional<QList<esportazione::Riga>> difetti =
            esportazione::difettiAttivi(mainConnection(), testoComeSalvato(m_pezze[r].value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                        m_pezze[r].value(u"KQ02_COD_PROG"_s), &errore);
        if (difetti)
            m_difetti = *difetti;
        else
            erroreDb(u"Lettura dei difetti della pezza %1/%2 non riuscita"_s.arg(txtJoin[0]->text().trimmed(),
                                                                             txtJoin[1]->text().trimmed()),
                     errore);
    }
    frmOutRiempi(eleDifetti, m_difetti, {});
}

bool frmDispoOUT::campoPercorso(int k)
{
    return k == 0 || k == 1 || (k >= 4 && k <= 9);
}

QString frmDispoOUT::testoCampo(int k) const
{
    if (auto *p = dynamic_cast<const CasellaPercorso *>(txtCampo[k]))
        return p->percorso();
    return txtCampo[k]->text();
}

esportazione::DatiEsportazione frmDispoOUT::dati() const
{
    esportazione::DatiEsportazione d;
    d.bolla = esportazione::numeroCampo(txtCampo[2]->text());
    d.anno = esportazione::numeroCampo(txtCampo[3]->text());
    for (int k = 0; k < 13; ++k)
        d.campi[k] = testoCampo(k);
    for (int k = 0; k < 5; ++k)
        d.param[k] = txtParam[k]->text();
    d.valoreFisso = txtValoreFisso->text();
    d.progPlumeri = ProgPlumeri->text();
    d.tipoPezzaFtp = -1;
    for (int k = 0; k < 5; ++k)
        if (optTPezzaNFTP[k]->isChecked())
            d.tipoPezzaFtp = k;
    for (int k = 0; k < 4; ++k)
        if (optTPezzaN[k]->isChecked())
            d.tipoPezza = k;
    d.separatore = chkSeparat->isChecked();
    for (int k = 0; k < lstmulti->count(); ++k)
        d.multi.append(lstmulti->item(k)->text().trimmed() + u'/'
                       + (k < lstmultia->count() ? lstmultia->item(k)->text().trimmed() : txtCampo[3]->text()));
    d.bollaVar = chkEspFileBolVar->isChecked();
    d.usaNumPezCli = ChkQuarvl->isChecked();
    d.opzione = opzione();
    return d;
}

void frmDispoOUT::cmdEsegue_Click()
{
    txtAttenzione->clear();
    frmOutSfondo(txtAttenzione, palette().color(QPalette::Window));
    const int scelta = opzione();
    if (!bollaIndicata(scelta, lstmulti->count()))
        return;
    const int k = esportazione::opzioneDaEseguire(scelta, optTipo1[0]->isChecked());
    if (k < 0)
        return; // "TIPO 39", or TIPO1 with the other flow chosen: nothing runs
    eseguiScrittore(formatoPerOpzione ? formatoPerOpzione(k) : nullptr, k);
}

void frmDispoOUT::cmdVantora_Click()
{
    txtAttenzione->clear();
    frmOutSfondo(txtAttenzione, palette().color(QPalette::Window));
    // Once shown the button stays: the number or its year may have been
    // cleared or mistyped since, and the send would go under another note.
    if (!bollaIndicata(-1, 0))
        return;
    eseguiScrittore(formatoPerNome ? formatoPerNome(u"vantora"_s) : nullptr, opzione());
}

void frmDispoOUT::eseguiScrittore(const esportazione::FormatoEsportazione *f, int numeroOpzione)
{
    if (!f) {
        msgBox(u"Formato non ancora disponibile"_s, Buttons::Ok, Icon::Information, u"Esporta dati"_s);
        return;
    }
    esportazione::DatiEsportazione d = dati();
    d.opzione = numeroOpzione;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const esportazione::EsitoEsportazione esito = f->esegui(d, mainConnection());
    QApplication::restoreOverrideCursor();
    const QString riquadro = esportazione::testoRiquadro(f->chiusura, esito);
    if (!riquadro.isEmpty())
        txtAttenzione->setPlainText(riquadro);
    if (esportazione::anomalieInRosso(f->chiusura, esito))
        frmOutSfondo(txtAttenzione, QColor(255, 0, 0));
    if (esportazione::concludiEsportazione(f->chiusura, esito))
        close();
}

void frmDispoOUT::CmdNomeFile_Click(int indice)
{
    static const int campo[8] = {0, 1, 4, 6, 7, 5, 8, 9};
    QLineEdit *e = txtCampo[campo[indice]];
    // No title of its own: the system's save dialog names itself.
    const QString scelto = PromptService::current().saveFile(
        QString(), esportazione::percorsoFile(testoCampo(campo[indice])),
        u"File di testo (*.txt);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s);
    if (!scelto.isEmpty())
        e->setText(scelto);
}

void frmDispoOUT::cmdCercaBolla_Click()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Bolla"_s;
    r.pSelect = u"DISTINCT KQ16_NUMERO AS NUMERO, KQ16_DATA AS DATA, KQ01_CODDES AS Cliente, KQ16_ANNO AS ANNO "
                "FROM KQ02_PEZZE "_s
                // A piece finds its work order (and its customer) whichever
                // of the two keeps the blank an importer leaves after the code.
                + esportazione::unisciDispoDellaPezza()
                + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s
                // The head by value, as the note's pieces are read: "012" is
                // note 12's. Joined by key: the search reads every piece.
                + giunteTestaDellaBolla(Database::dialect(mainConnection()));
    r.pWhere = u"1 = 1"_s;
    r.pOrder = u"DATA DESC NULLS LAST, NUMERO DESC"_s;
    r.pCampoRitorno = u"NUMERO"_s;
    // A number is a note only with its year: the chosen row's year goes
    // into the year field first, so that the grid (and the list of TIPO 15)
    // takes that note, not the one of the same number in the year shown.
    r.pCampoRitorno2 = u"ANNO"_s;
    risposteRicerca().setRitorno2(QString());
    const QString numero = frmZTricerca::Apri(r);
    const QString anno = RitornoRicerca2().trimmed();
    if (!numero.trimmed().isEmpty() && !anno.isEmpty())
        txtCampo[3]->setText(anno);
    txtCampo[2]->setText(numero);
    if (multisele->isVisibleTo(this))
        aggiungiBollaAllaLista();
}

void frmDispoOUT::CmdAutosele_Click()
{
    if (msgBox(u"Sei sicuro di voler cambiare automaticamente il numero di pezza cliente di tutte le pezze?"_s,
               Buttons::YesNo, Icon::None, u"Cambia numero di pezza cliente"_s)
        != Answer::Yes)
        return;
    QString errore;
    QStringList lasciate;
    if (!esportazione::proponiAssociazione(mainConnection(), m_pezze, &errore, &lasciate))
        erroreDb(u"Numeri di pezza cliente non assegnati"_s, errore);
    cmdPopolaGriglia_Click();
    // The pieces another workplace changed meanwhile, left as it left them.
    if (!lasciate.isEmpty())
        msgBox(lasciate.join(u"\n"_s), Buttons::Ok, Icon::Warning, u"Cambia numero di pezza cliente"_s);
}

namespace {

// The metres inspected from an origin piece: of the pieces, of any work
// order, that carry its number. The pieces carry the number trimmed, as it
// is given them; an importer may have stored the origin's with the
// customer's blanks. No index serves the pieces' number, so the trimming
// costs no more than a plain comparison would. An origin announced without
// a number has no piece inspected from it: the pieces that have no number
// either are not its own. Summed apart for each listed origin, not over a
// join: an origin announced twice (a file imported again) is one row of the
// list, and its pieces' metres are not counted once for each announcement.
QString metriVisitatiOrigine()
{
    return u"(SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE TRIM(KQ21_NUMPEZCLI_KQ02) <> '' AND "_s
           + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s, u"KQ21_NUMPEZCLI_KQ02"_s) + u") AS MtVisitati "_s;
}

// The origin pieces announced for a piece's work order (`dispo`, as the
// piece's row stores it), under either spelling of its code: of a work
// order kept under both, two orders, those announced under its own. The
// condition and its values.
QString originiDellaDispo()
{
    return u"KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s);
}
Params parametriOriginiDellaDispo(const QString &dispo)
{
    Params p = codiceComeSalvato(dispo);
    p << parametriSpellingDellaDispo(dispo);
    return p;
}

} // namespace

void frmDispoOUT::cmdCambiaPzCli_Click()
{
    const int r = elePezze->currentRow();
    if (r < 0 || r >= m_pezze.size())
        return;
    if (msgBox(u"Sei sicuro di voler cambiare ilnumero di pezza cliente?"_s, Buttons::YesNo, Icon::None,
               u"Cambia numero di pezza cliente"_s)
        != Answer::Yes)
        return;
    RichiestaRicerca q;
    q.pCaption = u"Trova Pezza di origine"_s;
    q.pSelect = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, "
                "SUBSTR(KQ21_ORIGINE, 42, 5) || ',' || SUBSTR(KQ21_ORIGINE, 47, 2) AS Metri, "
                "KQ21_DISPNUM_KQ01 AS Disposizione, "_s
                + metriVisitatiOrigine() + u"FROM KQ21_PEZZEORIGINE"_s;
    q.pWhere = originiDellaDispo() + u" GROUP BY KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE, KQ21_DISPNUM_KQ01"_s;
    q.pOrder = u"KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s;
    q.pCampoRitorno = u"NumeroPezza"_s;
    q.campi = {{u"KQ21_NUMPEZCLI_KQ02"_s, u"NumeroPezza"_s, u"String"_s},
               {u"KQ21_DISPNUM_KQ01"_s, u"Disposizione"_s, u"String"_s},
               {u"KQ21_CODCLI"_s, u"CodiceCliente"_s, u"String"_s}};
    // The work order as the piece the grid loaded stores it, not as its box shows it.
    q.pParametri = parametriOriginiDellaDispo(testoComeSalvato(m_pezze[r].value(u"KQ02_COD_NUMERO_KQ01"_s)));
    const QString scelto = frmZTricerca::Apri(q).trimmed();
    if (scelto.isEmpty())
        return; // a blank choice keeps the old number
    QString errore;
    // The piece as the grid read it, not as its box shows it.
    if (!esportazione::cambiaNumeroCliente(mainConnection(), m_pezze[r], scelto, &errore)) {
        erroreDb(u"Numero di pezza cliente non salvato"_s, errore);
        // The grid shows the pieces as they stand now.
        cmdPopolaGriglia_Click();
        return;
    }
    cmdPopolaGriglia_Click();
    elePezze->setCurrentCell(qMin(r, elePezze->rowCount() - 1), 0);
}

void frmDispoOUT::CmdRicCli_Click()
{
    // Unread, the shared settings would pass for a site with the
    // accounting package, and the customer come from a registry it may not
    // keep.
    bool tarnoIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    if (tarnoIlleggibile) {
        msgBox(u"Impossibile leggere %1 ([Varie] NoAna): non è noto dove cercare il cliente."_s.arg(
                   QDir::toNativeSeparators(resolveIniPath(pathTarnoIni()))),
               Buttons::Ok, Icon::Warning, u"Esporta dati"_s);
        return;
    }
    if (tarno.value(u"Varie"_s, u"NoAna"_s) == u"S"_s) {
        RichiestaRicerca r;
        r.pCaption = u"Trova Cliente"_s;
        r.pSelect = u"KQ12_CODCLI_KQ01 AS Codice, KQ12_Nome AS RagSoc FROM KQ12_CLINORM"_s;
        r.pWhere = u"1=1"_s;
        r.pOrder = u"KQ12_CODCLI_KQ01"_s;
        r.pCampoRitorno = u"Codice"_s;
        r.campi = {{u"KQ12_CODCLI_KQ01"_s, u"Codice"_s, u"String"_s}, {u"KQ12_Nome"_s, u"RagSoc"_s, u"String"_s}};
        txtCampo[10]->setText(frmZTricerca::Apri(r));
        return;
    }
    const int64_t codice = RicercheNorme::current().cercaCliFor(globals().CodiceDitta, u"C"_s);
    if (codice > 0)
        txtCampo[10]->setText(QString::number(codice));
}

void frmDispoOUT::CmdRicData_Click(int indice)
{
    QLineEdit *e = txtCampo[indice == 0 ? 11 : 12];
    e->setText(frmSelezionaData::CercaStr(e->text()));
}

void frmDispoOUT::cmdElencoPezOrg_Click()
{
    const int r = elePezze->currentRow();
    const QString dispo =
        r >= 0 && r < m_pezze.size() ? testoComeSalvato(m_pezze[r].value(u"KQ02_COD_NUMERO_KQ01"_s)) : QString();
    frmZTgrid::Apri(u"Pezze di Origine disposizione "_s + dispo.trimmed(),
                    u"SELECT KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_ORIGINE AS Origine, "
                    "SUBSTR(KQ21_ORIGINE, 42, 5) || ',' || SUBSTR(KQ21_ORIGINE, 47, 2) AS Metri, "_s
                        + metriVisitatiOrigine() + u"FROM KQ21_PEZZEORIGINE"_s + u" WHERE "_s + originiDellaDispo()
                        + u" GROUP BY KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE"_s,
                    u"ESCLUSIVO"_s, false, parametriOriginiDellaDispo(dispo));
}

} // namespace tz
