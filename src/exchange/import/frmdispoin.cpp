#include "exchange/import/frmdispoin.h"

#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/frmgest.h"
#include "core/globals.h"
#include "core/settings.h"
#include "exchange/import/formati.h"
#include "exchange/import/registro.h"
#include "platform/ui/colorecampi.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "quality/clinorm.h"
#include "quality/normericerche.h"
#include "workorders/gesttarno.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace importazione {

QString controllaComando(const QString &anno, int righe, int opzione, const QString &cliente)
{
    // Digits only: "2x" is no year (its leading digits would number the
    // work orders of year 02 without a word).
    if (!regional::readTypedYear(anno, 1, 99))
        return u"Attenzione, occorre indicare un anno valido (01..99)!"_s;
    if (righe == 0 && opzione != 17)
        return u"Attenzione, occorre indicare l'archivio da importare!"_s;
    if (numeroIniziale(cliente).isZero())
        return u"Attenzione, occorre indicare il cliente da cui importare!"_s;
    return {};
}

PrezziCliente prezziCliente(const QString &cliente, const QString &connessione, bool conPrezzo)
{
    PrezziCliente p;
    const std::optional<int64_t> codice = codiceCliente(cliente);
    if (!codice)
        return p;
    const std::optional<CliNorm> c = caricaCliNorm(*codice, connectionOrMain(connessione), &p.letto);
    if (!c)
        return p;
    if (c->PSP == u"SVN"_s) {
        p.prezzo = regional::numberText(c->prezzo(1));
        p.prezzo2 = regional::numberText(c->prezzo(2));
        p.prezzo3 = regional::numberText(c->prezzo(3));
    } else if (conPrezzo) {
        // The same choice as the work-order form's: the first price, or the
        // question when there is a second or a third; here every price
        // read is a number, so an empty slot is offered as 0.
        p.prezzo = regional::numberText(GestTarno::prezzoDelListino(*c, true));
    }
    p.yard = c->Yard.trimmed();
    return p;
}

std::array<QString, 3> lingueNorma(const QString &norma, const QString &connessione, QString *errore)
{
    std::array<QString, 3> l = {u"0"_s, u"0"_s, u"0"_s};
    const QString codice = norma.trimmed();
    Query q(connectionOrMain(connessione));
    // The norm stored as named or with the one blank after its code an
    // importer leaves, as the grading reads it.
    if (!q.exec(u"SELECT KQ11_LING1, KQ11_LING2, KQ11_LING3 FROM KQ11_NORME WHERE KQ11_CODICE_KQ12 IN (?, ?) "
                "ORDER BY KQ11_CODICE_KQ12"_s,
                {codice, codice + u' '})) {
        if (errore)
            *errore = q.lastError();
        return l;
    }
    if (!q.next())
        return l;
    // A language is a whole number from 0 to 3, written as its digit: the
    // work orders keep it in a one-letter column. Another text the norm's
    // editor let through ("a", "1x", "2.5") is no language and leaves
    // Italian; "02" is language 2, never a text that no work order holds.
    for (int k = 0; k < 3; ++k) {
        bool intero = false;
        const int n = NullInTesto(q.value(k)).trimmed().toInt(&intero);
        if (intero && n >= 0 && n <= 3)
            l[k] = QString::number(n);
    }
    return l;
}

std::optional<QString> nomeCliente(const QString &cliente, const QString &connessione)
{
    const std::optional<int64_t> codice = codiceCliente(cliente);
    if (!codice)
        return QString();
    Query q(connectionOrMain(connessione));
    if (!q.exec(u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR INNER JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {int(globals().CodiceDitta), static_cast<long long>(*codice)}))
        return std::nullopt;
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

DescrizioneSezione descrizioneSezione(const QString &campo)
{
    const QColor &grigio = ColoreBloccato;
    const Amount n = numeroIniziale(campo);
    // The number itself within the sections, its nearest whole number named.
    if (n > Amount(0) && n <= Amount(globals().NumeroSezioni) && !campo.trimmed().isEmpty())
        return {globals().Sezioni.value(int(n.toInteger())), grigio};
    if (campo.trimmed().isEmpty())
        return {u"Sezione Iva Unica (non definita)"_s, grigio};
    return {u"Sezione Iva ERRATA"_s, QColor(255, 0, 0)};
}

QString filtroFile(int opzione)
{
    if (opzione == 20)
        return u"csv (*.csv);;File dati (*.dat);;Tutti i file (*.*)"_s;
    if (opzione == 26)
        return u"Xml (*.xml);;Tutti i file (*.*)"_s;
    return u"File di testo (*.txt);;File dati (*.dat);;Tutti i file (*.*)"_s;
}

QString cartellaRicercaFile(int opzione, const QString &file)
{
    if (opzione == 20)
        return LeggiIni(pathZeriradIni(), u"Varie"_s, u"NuvraImp"_s).trimmed();
    if (!file.trimmed().isEmpty())
        return file.trimmed();
    const QString import = QDir(programFolder()).absoluteFilePath(u"import"_s);
    return QFileInfo(import).isDir() ? import : programFolder();
}

} // namespace importazione

namespace {

void frmDispoSfondo(QLineEdit *e, const QColor &c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

} // namespace

frmDispoIN::frmDispoIN(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmDispoIN"_s);
    setWindowTitle(u"Importazione Dati    -   Disposizioni da fonti esterne"_s);
    auto *radice = new QVBoxLayout(this);
    auto *campi = new QGridLayout;
    radice->addLayout(campi);
    const char *etichette[7] = {"Per il Cliente", "Norma", "Anno Disposizione", "Lingua c/p/f", nullptr, nullptr,
                                "Prezzo Mtl"};
    for (int i = 0; i < 9; ++i) {
        txtCampo[i] = new QLineEdit(u"0"_s, this);
        txtCampo[i]->setObjectName(u"txtCampo"_s + QString::number(i));
    }
    txtCampo[7]->setText({});
    txtCampo[8]->setText({});
    txtCampo[7]->hide();
    txtCampo[8]->hide();
    txtCampo[2]->setText(QDate::currentDate().toString(u"yy"_s));
    int r = 0;
    for (int i : {0, 1, 2, 3, 6}) {
        campi->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this), r, 0);
        campi->addWidget(txtCampo[i], r, 1);
        if (i == 3) {
            campi->addWidget(txtCampo[4], r, 2);
            campi->addWidget(txtCampo[5], r, 3);
        }
        ++r;
    }
    auto *cmdRicCli = new QPushButton(u"..."_s, this);
    cmdRicCli->setObjectName(u"CmdRicCli0"_s);
    campi->addWidget(cmdRicCli, 0, 2);
    lbldescli = new QLabel(u"indicare il cliente"_s, this);
    lbldescli->setObjectName(u"lbldescli0"_s);
    campi->addWidget(lbldescli, 0, 3);
    lblY = new QLabel(this);
    lblY->setObjectName(u"lblY"_s);
    lblY->hide();

    auto *fraSez = new QGroupBox(u"Sezione IVA "_s, this);
    auto *sezLay = new QHBoxLayout(fraSez);
    txtSezIva = new QLineEdit(fraSez);
    txtSezIva->setObjectName(u"txtSezIva"_s);
    auto *piu = new QPushButton(u"+"_s, fraSez);
    auto *meno = new QPushButton(u"-"_s, fraSez);
    txtSezioneIvaDescr = new QLineEdit(fraSez);
    txtSezioneIvaDescr->setObjectName(u"txtSezioneIvaDescr"_s);
    txtSezioneIvaDescr->setReadOnly(true);
    sezLay->addWidget(txtSezIva);
    sezLay->addWidget(piu);
    sezLay->addWidget(meno);
    sezLay->addWidget(txtSezioneIvaDescr);
    radice->addWidget(fraSez);

    chkAggNuovi = new QCheckBox(u"Inserisce i nuovi articoli "_s, this);
    chkAggNuovi->setObjectName(u"chkAggNuovi"_s);
    chkAggNuovi->setChecked(true);
    radice->addWidget(chkAggNuovi);

    auto *fraTipi = new QGroupBox(this);
    auto *tipiLay = new QGridLayout(fraTipi);
    for (int k = 0; k < importazione::NumeroOpzioni; ++k) {
        auto *o = new QRadioButton(importazione::didascaliaOpzione(k), fraTipi);
        o->setObjectName(u"optTipo"_s + QString::number(k));
        tipiLay->addWidget(o, k / 7, k % 7);
        optTipo.append(o);
        connect(o, &QRadioButton::clicked, this, [this, k] { scegliOpzione(k); });
    }
    optTipo[0]->setChecked(true);
    radice->addWidget(fraTipi);

    fraNumPezOrigine = new QGroupBox(u"Identificatore pezza di origine (il numero più comodo con cui l'operatore "
                                     "alla zerirad può identificare la pezza di origine)"_s,
                                     this);
    auto *pezLay = new QHBoxLayout(fraNumPezOrigine);
    const QString pezCap[3] = {u"Numero pezza greggia + Taglio"_s, u"Riga Disposizione"_s, u"Progressivo di carico"_s};
    for (int k = 0; k < 3; ++k) {
        optTipoNumPezOrigine[k] = new QRadioButton(pezCap[k], fraNumPezOrigine);
        pezLay->addWidget(optTipoNumPezOrigine[k]);
    }
    optTipoNumPezOrigine[0]->setChecked(true);
    fraNumPezOrigine->setEnabled(false);
    radice->addWidget(fraNumPezOrigine);

    auto *fileLay = new QHBoxLayout;
    fileLay->addWidget(new QLabel(u" Archivio esterno da acquisire"_s, this));
    txtNomeFileIN = new QLineEdit(this);
    txtNomeFileIN->setObjectName(u"txtNomeFileIN0"_s);
    fileLay->addWidget(txtNomeFileIN);
    auto *cmdCercaFile = new QPushButton(u"..."_s, this);
    cmdCercaFile->setObjectName(u"cmdCercaFile0"_s);
    fileLay->addWidget(cmdCercaFile);
    radice->addLayout(fileLay);

    txtIN = new QTreeWidget(this);
    txtIN->setObjectName(u"txtIN"_s);
    txtIN->setHeaderLabels({u"Riga"_s, u"Record"_s});
    radice->addWidget(txtIN);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(u"txtLog"_s);
    txtLog->setReadOnly(true);
    radice->addWidget(txtLog);

    auto *comandi = new QHBoxLayout;
    cmdVantora = new QPushButton(u"Vantora"_s, this);
    cmdVantora->setObjectName(u"cmdVantora"_s);
    cmdVantora->hide();
    cmdEsegue = new QPushButton(u"&Importa"_s, this);
    cmdEsegue->setObjectName(u"cmdEsegue1"_s);
    auto *cmdEsci = new QPushButton(u"Esci e&xit"_s, this);
    cmdEsci->setObjectName(u"cmdEsci"_s);
    cmdEsci->setToolTip(u"Esci da questa procedura"_s);
    comandi->addWidget(new QLabel(u"versione:23-06-2026"_s, this));
    comandi->addStretch();
    comandi->addWidget(cmdVantora);
    comandi->addWidget(cmdEsegue);
    comandi->addWidget(cmdEsci);
    radice->addLayout(comandi);

    for (int i = 0; i < 9; ++i)
        connect(txtCampo[i], &QLineEdit::textChanged, this, [this, i] { campoCambiato(i); });
    // Leaving the customer reads its prices again (and asks again), leaving
    // the norm its languages, also when the text did not change.
    txtCampo[0]->installEventFilter(this);
    txtCampo[1]->installEventFilter(this);
    connect(txtSezIva, &QLineEdit::textChanged, this, [this](const QString &t) {
        const importazione::DescrizioneSezione d = importazione::descrizioneSezione(t);
        txtSezioneIvaDescr->setText(d.testo);
        frmDispoSfondo(txtSezioneIvaDescr, d.sfondo);
    });
    connect(piu, &QPushButton::clicked, this, [this] { cmdSez(0); });
    connect(meno, &QPushButton::clicked, this, [this] { cmdSez(1); });
    connect(cmdRicCli, &QPushButton::clicked, this, &frmDispoIN::CmdRicCli_Click);
    auto *cmdNorme = new QPushButton(u"..."_s, this);
    cmdNorme->setObjectName(u"cmdNorme"_s);
    campi->addWidget(cmdNorme, 1, 2);
    connect(cmdNorme, &QPushButton::clicked, this, &frmDispoIN::cmdNorme_Click);
    connect(cmdCercaFile, &QPushButton::clicked, this, &frmDispoIN::cmdCercaFile_Click);
    connect(cmdEsegue, &QPushButton::clicked, this, &frmDispoIN::cmdEsegue_Click);
    connect(cmdVantora, &QPushButton::clicked, this, &frmDispoIN::cmdVantora_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);
    // Buttons are pressed only when clicked: Enter typed in a field would
    // otherwise press the dialog's default one, which may search a customer
    // in place of the one typed, step the VAT section or run the import.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    // The VAT section of this workplace.
    txtSezioneIvaDescr->setText(u"Sezione Iva Unica (non definita)"_s);
    frmDispoSfondo(txtSezioneIvaDescr, ColoreBloccato);
    const std::optional<QString> sezione = sezioneIvaPostazione();
    m_sezioneIlleggibile = !sezione;
    if (sezione && !sezione->trimmed().isEmpty())
        txtSezIva->setText(*sezione);

    // Esc leaves as "Esci e&xit" does; that asks nothing, so Esc does
    // nothing while the form holds data not imported yet.
    auto *guardia = new GuardiaUscita(this, [this] { close(); });
    guardia->seguiTutti(txtCampo);
    guardia->seguiTutti(optTipo);
    guardia->seguiTutti(optTipoNumPezOrigine);
    guardia->segui({txtSezIva, chkAggNuovi, txtNomeFileIN});
}

frmDispoIN::~frmDispoIN()
{
    staccaRegole(this);
}

std::optional<QString> frmDispoIN::sezioneIvaPostazione()
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return zerirad.value(u"Fatturazione"_s, u"SezioneIva"_s);
}

int frmDispoIN::opzione() const
{
    for (int k = 0; k < optTipo.size(); ++k)
        if (optTipo[k]->isChecked())
            return k;
    return 0;
}

void frmDispoIN::scegliOpzione(int k)
{
    optTipo[k]->setChecked(true);
    // Only the origin pieces of FTP are identified by the operator's choice.
    if (k == 0)
        fraNumPezOrigine->setEnabled(false);
    else if (k == 1)
        fraNumPezOrigine->setEnabled(true);
}

void frmDispoIN::campoCambiato(int indice)
{
    // Unread, the shared settings would pass for a site with the registry,
    // and the work orders of one without it would take a name it holds.
    bool tarnoIlleggibile = false;
    const bool noAna =
        LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile).value(u"Varie"_s, u"NoAna"_s) == u"S"_s;
    if (indice == 0) {
        m_nomeIlleggibile = false;
        if (txtCampo[0]->text().trimmed().isEmpty()) {
            m_nomeCliente.clear();
            lbldescli->clear();
        } else if (tarnoIlleggibile) {
            // Said at the import, where it is read again.
            m_nomeIlleggibile = true;
            m_nomeCliente.clear();
            lbldescli->clear();
        } else if (noAna) {
            // No registry to look the name up in: the work orders get none,
            // never the label's prompt.
            m_nomeCliente.clear();
            lbldescli->hide();
            return;
        } else {
            // Said at the import, not at every key typed.
            const std::optional<QString> nome = importazione::nomeCliente(txtCampo[0]->text());
            m_nomeIlleggibile = !nome;
            m_nomeCliente = nome.value_or(QString());
            lbldescli->setText(m_nomeCliente);
        }
    }
    if (importazione::numeroIniziale(txtCampo[0]->text()) > Amount(0)
        && importazione::numeroIniziale(txtCampo[1]->text()) > Amount(0)) {
        // A zerirad.ini that stands but cannot be read is no workplace
        // without the group's connection: the button shows, and its run
        // says the file cannot be read, rather than the import vanishing
        // from the form unsaid.
        bool zeriradIlleggibile = false;
        const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
        if (zeriradIlleggibile || !zerirad.value(u"EXP"_s, u"Vantora"_s).trimmed().isEmpty())
            cmdVantora->show();
    }
}

bool frmDispoIN::eventFilter(QObject *o, QEvent *e)
{
    // The focus that goes to a question or a dialog has not left the field.
    if (e->type() == QEvent::FocusOut) {
        if (focoTraCampi(e)) {
            if (o == txtCampo[0])
                clienteLasciato();
            else if (o == txtCampo[1])
                normaValidata();
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmDispoIN::clienteLasciato()
{
    const importazione::PrezziCliente p = importazione::prezziCliente(txtCampo[0]->text());
    if (!p.letto) {
        // A price of 0 and no yards would pass for the customer's and go
        // into the work orders imported; so would the previous customer's,
        // so they are read again at the import.
        m_prezziIlleggibili = true;
        m_prezzoAllErrore = txtCampo[6]->text();
        msgBox(u"Lettura dei prezzi del cliente non riuscita: prezzo e unità di misura restano quelli mostrati."_s,
               Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
        return;
    }
    m_prezziIlleggibili = false;
    applicaPrezzi(p);
}

void frmDispoIN::applicaPrezzi(const importazione::PrezziCliente &p)
{
    txtCampo[6]->setText(p.prezzo);
    if (!p.prezzo2.isEmpty() || !p.prezzo3.isEmpty()) {
        txtCampo[7]->setText(p.prezzo2);
        txtCampo[8]->setText(p.prezzo3);
    }
    lblY->setText(p.yard);
}

void frmDispoIN::CmdRicCli_Click()
{
    const int64_t codice = RicercheNorme::current().cercaCliFor(globals().CodiceDitta, u"C"_s);
    if (codice <= 0)
        return; // cancelled
    txtCampo[0]->setText(QString::number(codice));
    // As when the user tabs out of the field: the cursor passes through it
    // on to the norm, and leaving it reads the prices and the yard flag
    // (directly when the window has no focus to move).
    txtCampo[0]->setFocus(Qt::OtherFocusReason);
    if (!txtCampo[0]->hasFocus())
        clienteLasciato();
    txtCampo[1]->setFocus(Qt::TabFocusReason);
}

void frmDispoIN::cmdNorme_Click()
{
    const QString codice = RicercheNorme::current().apri(ricercaNorme()).trimmed();
    // The languages follow when the field is validated.
    if (!codice.isEmpty())
        txtCampo[1]->setText(codice);
}

void frmDispoIN::normaValidata()
{
    QString errore;
    const std::array<QString, 3> l = importazione::lingueNorma(txtCampo[1]->text(), {}, &errore);
    if (!errore.isEmpty()) {
        // Italian in every field would pass for the norm's languages and
        // go into the work orders imported; so would the norm's before, so
        // they are read again at the import.
        m_lingueIlleggibili = true;
        for (int k = 0; k < 3; ++k)
            m_lingueAllErrore[k] = txtCampo[3 + k]->text();
        msgBox(u"Lettura delle lingue della norma non riuscita: "_s + errore, Buttons::Ok, Icon::Critical,
               u"TarnoZT"_s);
        return;
    }
    m_lingueIlleggibili = false;
    for (int k = 0; k < 3; ++k)
        txtCampo[3 + k]->setText(l[k]);
}

void frmDispoIN::cmdSez(int indice)
{
    const int64_t n = importazione::numeroIniziale(txtSezIva->text()).toInteger();
    if (indice == 0 && n < globals().NumeroSezioni)
        txtSezIva->setText(QString::number(n + 1));
    else if (indice == 1 && n > 1)
        txtSezIva->setText(QString::number(n - 1));
}

void frmDispoIN::cmdCercaFile_Click()
{
    const int k = opzione();
    // The Nuvra files' folder is a key of zerirad.ini: read as missing it
    // would open the dialog somewhere else, unsaid.
    if (k == 20 && !zeriradLeggibile(u"TarnoZT"_s))
        return;
    const QString scelto = PromptService::current().openFile(
        u"Apri"_s, importazione::cartellaRicercaFile(k, txtNomeFileIN->text()), importazione::filtroFile(k));
    if (scelto.isEmpty())
        return; // cancelled: nothing changes
    txtNomeFileIN->setText(scelto);
    // A choice that does not load leaves the lines of the file before,
    // and the box names that file again: those are what a run imports.
    if (!caricaRighe(scelto) && !m_fileCaricato.isEmpty())
        txtNomeFileIN->setText(m_fileCaricato);
}

records::ProfiloCaricamento frmDispoIN::profiloOpzione() const
{
    return opzione() == 26 ? records::ProfiloCaricamento::Xml : records::ProfiloCaricamento::Testo;
}

void frmDispoIN::cmdImportTXT_Click()
{
    caricaRighe(txtNomeFileIN->text());
}

bool frmDispoIN::caricaRighe(const QString &file)
{
    const records::ProfiloCaricamento profilo = profiloOpzione();
    QString errore;
    const auto righe = records::caricaFile(file, profilo, &errore);
    if (!righe) {
        // The rows of the earlier file stay; the user learns why this one did not load.
        msgBox(errore, Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
        return false;
    }
    m_righe = *righe;
    m_fileCaricato = file;
    m_profiloCaricato = profilo;
    txtIN->clear();
    QList<QTreeWidgetItem *> voci;
    voci.reserve(m_righe.size());
    for (const records::RigaCaricata &r : std::as_const(m_righe))
        voci.append(new QTreeWidgetItem(QStringList{r.numeroTesto(), r.decodificata()}));
    txtIN->addTopLevelItems(voci);
    return true;
}

importazione::DatiModulo frmDispoIN::dati() const
{
    importazione::DatiModulo d;
    d.cliente = txtCampo[0]->text();
    d.norma = txtCampo[1]->text();
    d.anno = regional::readTypedYear(txtCampo[2]->text(), 1, 99).value_or(0);
    for (int k = 0; k < 3; ++k)
        d.lingue[k] = txtCampo[3 + k]->text();
    d.prezzo = txtCampo[6]->text();
    d.sezioneIva = txtSezIva->text();
    d.nomeCliente = m_nomeCliente;
    d.flagY = lblY->text();
    d.aggiungiArticoli = chkAggNuovi->isChecked();
    for (int k = 0; k < 3; ++k)
        if (optTipoNumPezOrigine[k]->isChecked())
            d.idPezzaOrigine = k;
    d.file = m_fileCaricato;
    return d;
}

void frmDispoIN::lasciaCampo(QPushButton *comando)
{
    // A shortcut presses its button with the cursor still in the field, and
    // the customer's prices and yard flag (the norm's languages) follow the
    // field only when it is left: it is left now, as a click on the button
    // leaves it, not after the work orders took the values of the customer
    // left before.
    if (txtCampo[0]->hasFocus() || txtCampo[1]->hasFocus())
        comando->setFocus(Qt::ShortcutFocusReason);
}

void frmDispoIN::cmdEsegue_Click()
{
    lasciaCampo(cmdEsegue);
    const int k = opzione();
    const QString manca =
        importazione::controllaComando(txtCampo[2]->text(), int(m_righe.size()), k, txtCampo[0]->text());
    if (!manca.isEmpty()) {
        msgBox(manca, Buttons::Ok, Icon::Warning, u"Dati Mancanti"_s);
        return;
    }
    if (msgBox(u"Conferma importazione disposizioni ?"_s, Buttons::YesNo, Icon::None, u"Importa"_s)
        != Answer::Yes)
        return;
    std::optional<importazione::FormatoImportazione> formato;
    for (int o : importazione::ordineOpzioni())
        if (o == k) {
            formato = importazione::formatoPerOpzione(o);
            break;
        }
    if (!formato) {
        msgBox(u"Formato non ancora disponibile"_s, Buttons::Ok, Icon::Information, u"Importa"_s);
        return;
    }
    // Option 17 reads the customer's tables, not the file. Lines read for
    // another option are read again as this one reads them.
    if (k != 17 && m_profiloCaricato != profiloOpzione() && !caricaRighe(m_fileCaricato))
        return;
    eseguiImportazione(*formato, k != 17);
}

void frmDispoIN::cmdVantora_Click()
{
    lasciaCampo(cmdVantora);
    // The year and customer checks but the file's: the rows come from the
    // group's database, and a year that is none would number the work
    // orders wrongly. The import asks its own question, with the count of
    // the rows waiting, so the file confirmation is not asked first.
    const QString manca = importazione::controllaComando(txtCampo[2]->text(), 1, opzione(), txtCampo[0]->text());
    if (!manca.isEmpty()) {
        msgBox(manca, Buttons::Ok, Icon::Warning, u"Dati Mancanti"_s);
        return;
    }
    if (const std::optional<importazione::FormatoImportazione> f = importazione::formatoPerNome(u"vantora"_s))
        eseguiImportazione(*f, false);
}

void frmDispoIN::eseguiImportazione(const importazione::FormatoImportazione &formato, bool daFile)
{
    if (m_nomeIlleggibile) {
        // The name the work orders take: read again, and none imported while
        // it cannot be read, rather than every one stored without it, or
        // with the registry's where the site has none.
        bool tarnoIlleggibile = false;
        const bool noAna =
            LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile).value(u"Varie"_s, u"NoAna"_s) == u"S"_s;
        if (tarnoIlleggibile) {
            msgBox(u"Lettura delle impostazioni condivise (TarnoZT.ini, [Varie] NoAna) non riuscita: nessuna "
                   "disposizione importata"_s,
                   Buttons::Ok, Icon::Critical, u"Importa"_s);
            return;
        }
        if (noAna) {
            m_nomeCliente.clear();
            lbldescli->hide();
        } else {
            const std::optional<QString> nome = importazione::nomeCliente(txtCampo[0]->text());
            if (!nome) {
                msgBox(u"Lettura del nome del cliente %1 non riuscita: nessuna disposizione importata"_s.arg(
                           txtCampo[0]->text().trimmed()),
                       Buttons::Ok, Icon::Critical, u"Importa"_s);
                return;
            }
            m_nomeCliente = *nome;
            lbldescli->setText(m_nomeCliente);
        }
        m_nomeIlleggibile = false;
    }
    if (m_prezziIlleggibili) {
        // The price and the yard flag the work orders take: the customer's,
        // read now, not the ones of the customer before; a price typed
        // since the failure is the user's and stays.
        const bool prezzoDigitato = txtCampo[6]->text() != m_prezzoAllErrore;
        importazione::PrezziCliente p = importazione::prezziCliente(txtCampo[0]->text(), {}, !prezzoDigitato);
        if (!p.letto) {
            msgBox(u"Lettura dei prezzi del cliente %1 non riuscita: nessuna disposizione importata"_s.arg(
                       txtCampo[0]->text().trimmed()),
                   Buttons::Ok, Icon::Critical, u"Importa"_s);
            return;
        }
        if (prezzoDigitato)
            p.prezzo = txtCampo[6]->text();
        applicaPrezzi(p);
        m_prezziIlleggibili = false;
    }
    if (m_lingueIlleggibili) {
        // The languages the work orders take: the norm's, read now; one
        // typed since the failure is the user's and stays.
        QString errore;
        const std::array<QString, 3> l = importazione::lingueNorma(txtCampo[1]->text(), {}, &errore);
        if (!errore.isEmpty()) {
            msgBox(u"Lettura delle lingue della norma %1 non riuscita: nessuna disposizione importata (%2)"_s.arg(
                       txtCampo[1]->text().trimmed(), errore),
                   Buttons::Ok, Icon::Critical, u"Importa"_s);
            return;
        }
        for (int k = 0; k < 3; ++k)
            if (txtCampo[3 + k]->text() == m_lingueAllErrore[k])
                txtCampo[3 + k]->setText(l[k]);
        m_lingueIlleggibili = false;
    }
    if (m_sezioneIlleggibile && txtSezIva->text().trimmed().isEmpty()) {
        // Empty, the field would give every work order no VAT section while
        // the workplace has one of its own.
        const std::optional<QString> sezione = sezioneIvaPostazione();
        if (!sezione) {
            msgBox(u"Lettura della sezione IVA della postazione (zerirad.ini, [Fatturazione] SezioneIva) non "
                   "riuscita: nessuna disposizione importata"_s,
                   Buttons::Ok, Icon::Critical, u"Importa"_s);
            return;
        }
        if (!sezione->trimmed().isEmpty())
            txtSezIva->setText(*sezione);
        m_sezioneIlleggibile = false;
    }
    std::optional<Clessidra> clessidra;
    if (formato.clessidra)
        clessidra.emplace();
    if (formato.scriveLog)
        txtLog->clear();
    importazione::DatiModulo d = dati();
    if (!daFile)
        d.file.clear();
    const importazione::EsitoImportazione esito =
        importazione::importa(formato, d, daFile ? m_righe : QList<records::RigaCaricata>(), mainConnection());
    if (!esito.ok) {
        // Nothing was written: the list and the file stay for another try.
        clessidra.reset();
        txtLog->setPlainText(esito.errore);
        switch (esito.formaErrore) {
        case importazione::FormaErrore::PezzaOrigine:
            msgBox(esito.errore, Buttons::Ok, Icon::Information, u"ERRORE"_s);
            break;
        case importazione::FormaErrore::Avviso:
            msgBox(esito.errore);
            break;
        case importazione::FormaErrore::Critico:
            msgBox(esito.errore, Buttons::Ok, Icon::Critical, u"Importa"_s);
            break;
        }
        return;
    }
    if (formato.scriveLog || !esito.log.isEmpty())
        txtLog->setPlainText(QString(esito.log).replace(u"\r\n"_s, u"\n"_s));
    importazione::concludiImportazione(formato, d.file, esito.fileDaTenere, daFile ? &m_righe : nullptr,
                                       m_profiloCaricato);
    if (daFile) {
        txtNomeFileIN->clear();
        txtIN->clear();
        m_righe.clear();
        m_fileCaricato.clear();
    }
    clessidra.reset();
    // What was typed is stored now, as work orders.
    if (GuardiaUscita *g = GuardiaUscita::di(this))
        g->segnaSalvato();
}

} // namespace tz
