#include "frmmagazzino.h"

#include "actgiacmagazzino.h"
#include "esportamagazzino.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"
#include "platform/db/sqlnumeri.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tz::magazzino {

using namespace Qt::StringLiterals;

namespace {

const QString kMagTitolo = u"Magazzino - Analisi Giacenze"_s;
const QString kMagFiltroCsv = u"File con Separatore di colonna (*.csv)|*.csv|Tutti i file (*.*)|*.*"_s;

std::optional<QDate> magData(const QString &testo)
{
    const std::optional<QDateTime> d = regional::parseDateTime(testo.trimmed());
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date();
}

// The state condition of the reports (optStatoDispo).
QString magCondizioneStato(int stato)
{
    switch (stato) {
    case 1: return u"KQ01_STATO = 'A'"_s;
    case 2: return u"KQ01_STATO = 'S'"_s;
    case 3: return u"KQ01_STATO = 'C'"_s;
    case 4: return u"KQ01_STATO IN ('A', 'C')"_s;
    default: return {};
    }
}

// The filter of the work-order search (the last column of the state table).
QString magFiltroRicerca(int stato)
{
    return stato == 4 ? QString() : magCondizioneStato(stato);
}

rpt::OutputSink &magUscita(rpt::OutputSink *u)
{
    static rpt::QtOutputSink qt;
    return u ? *u : qt;
}

QPointer<FrmMagazzino> g_magAperto;

// Values a written file holds changed to keep every line whole are told,
// never silent.
void magAvvisaCambi(const QStringList &cambi, const QString &titolo)
{
    if (cambi.isEmpty())
        return;
    msgBox(u"File scritto con valori modificati:\n"_s + cambi.mid(0, 20).join(u'\n')
               + (cambi.size() > 20 ? u"\n..."_s : QString()),
           Buttons::Ok, Icon::Warning, titolo);
}

} // namespace

SelezioneMagazzino selezioneMagazzinoPredefinita(QDate oggi)
{
    SelezioneMagazzino s;
    s.giorno = s.aData = oggi.toString(u"dd/MM/yyyy"_s);
    return s;
}

QString testoFineAnno(QDate oggi)
{
    return u"31/12/"_s + QString::number(oggi.year() - 1);
}

qint64 numeroCliente(const QString &testo)
{
    const QString t = testo.trimmed();
    qint64 n = 0;
    for (QChar c : t) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        if (n > 999999999999LL)
            break;
    }
    return n;
}

// The article groups of the stock lists: a work order without a design or
// a colour comes before the others of its article, as on the mill's earlier
// server (and on SQLite); PostgreSQL would put it last. The register totals
// each article as written while the article sorts without letter case: the
// article as written follows it, so an article in small letters does not
// interleave with the capital one by design.
static QString magArticoloDisegnoColore(const Dialect &d)
{
    return u"KQ01_ARTICOLO NULLS FIRST, "_s + d.exactSortKey(u"KQ01_ARTICOLO"_s)
           + u", KQ01_DISEGNO NULLS FIRST, KQ01_COLORE NULLS FIRST"_s;
}

std::optional<QueryComposta> queryMagazzino(const Dialect &d, const SelezioneMagazzino &s, int ditta,
                                            QString *errore)
{
    const QString cliente = testoComeNumero(d, u"KQ01_CLIENTE"_s);
    QueryComposta q;
    QStringList dove;
    dove << cliente + u" BETWEEN ? AND ?"_s;
    q.params << DbValue(static_cast<long long>(numeroCliente(s.daCliente)))
             << DbValue(static_cast<long long>(numeroCliente(s.aCliente)));
    // A work order's pieces also when the importer's blank follows the
    // number on one side only, as the stock figures take them; of two work
    // orders kept under both spellings, each its own.
    const QString pezze = u" LEFT JOIN KQ02_PEZZE ON "_s
                          + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                          + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s;
    if (s.tipo == kInventarioOggi) {
        // The inventory of today: every undispatched work order's pieces on
        // no delivery note; only the customer range applies. On PostgreSQL
        // the lists whose note holds a number are looked up apart from the
        // list joined for its columns (the list's id is its key), so the
        // note's number is read from its text once per list: the test on
        // the joined row read it for every piece (300,000 on a year's
        // warehouse, a fifth of the statement's time). SQLite tests the
        // joined row as it reads it; a look-up per piece cost it more.
        const QString senzaBolla =
            d.isPostgres()
                ? u"NOT EXISTS (SELECT 1 FROM KQ04_PACKINGLIST CONSEGNATA "
                  "WHERE CONSEGNATA.KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 AND COALESCE(%1, 0) <> 0)"_s.arg(
                      testoComeNumero(d, u"CONSEGNATA.KQ04_N_BOLLA"_s))
                : u"COALESCE(%1, 0) = 0"_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s));
        dove << u"KQ01_STATO <> 'S'"_s << senzaBolla;
        q.sql = u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.* FROM KQ01_SCHEDE"_s + pezze + u" WHERE "_s
                + dove.join(u" AND "_s) + u" ORDER BY KQ01_CLIENTE, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s;
        return q;
    }
    const std::optional<QDate> da = magData(s.daData), a = magData(s.aData);
    const std::optional<QDate> giorno = magData(s.giorno);
    auto manca = [&](const QString &campo) -> std::optional<QueryComposta> {
        if (errore)
            *errore = u"\"%1\": data non valida"_s.arg(campo);
        return std::nullopt;
    };
    // "A Data" follows the situation day: a bad day is named as the box
    // typed in, before the box that copied it.
    if (!da)
        return manca(u"Da Data"_s);
    if (!giorno)
        return manca(u"Situazione al giorno"_s);
    if (!a)
        return manca(u"A Data"_s);
    // A work order stored with the importer's blank after its number stays
    // in the range that ends with that number.
    dove << u"KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?"_s;
    q.params << DbValue(s.daDispo.trimmed()) << DbValue(codiceFineIntervallo(s.aDispo));
    // Whole days: a work order of the last day counts whatever its time of
    // day, as the year-end stock of "Fine anno" needs it; one without a date
    // is one of 01/01/2000.
    dove << condizioneGiorniOMancante(u"KQ01_DATA"_s, *da, *a, QDate(2000, 1, 1), q.params);
    if (const QString st = magCondizioneStato(s.stato); !st.isEmpty())
        dove << st;
    // The company is the program's own number, bound like any value; the
    // customer joins first, so its value leads the list.
    const QString clienti = u" LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"
                            " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s.arg(cliente);
    q.params.prepend(DbValue(ditta));
    if (s.tipo == kPezzeVisitate || s.tipo == kPezzePerDispo) {
        // A piece delivered on the situation day is still in stock on it.
        dove << u"COALESCE(KQ04_DATA_B, ?) >= ?"_s;
        q.params << DbValue(QDate(2050, 1, 1)) << DbValue(*giorno);
        const int gradi[4] = {1, 2, 3, 9};
        QStringList segni;
        for (int i = 0; i < 4; ++i)
            if (s.scelte[i]) {
                segni << u"?"_s;
                q.params << DbValue(gradi[i]);
            }
        if (!segni.isEmpty())
            dove << u"KQ02_SCELTA IN (%1)"_s.arg(segni.join(u", "_s));
        q.sql = u"SELECT CG16_RAGSOANAG AS Cliente, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, "
                "KQ01_COLORE AS Variante, KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.* FROM KQ01_SCHEDE"_s
                + pezze + clienti + u" WHERE "_s + dove.join(u" AND "_s)
                + (s.tipo == kPezzeVisitate ? u" ORDER BY KQ01_CLIENTE, "_s + magArticoloDisegnoColore(d)
                                                  + u", KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s
                                            : u" ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s);
        return q;
    }
    // By name as the column compares it, without regard to case (wrapped
    // in COALESCE it would sort case by case on SQLite); a customer without
    // a name first. The register totals each article under the customer: a
    // code the importer kept with its blank after it sorts as the code, or
    // its work orders came after the customer's other articles and their
    // article was totalled a second time.
    q.sql = u"SELECT KQ01_SCHEDE.*, CG16_ANAGGEN.* FROM KQ01_SCHEDE"_s + clienti + u" WHERE "_s + dove.join(u" AND "_s)
            + (s.tipo == kRegistroGenerale
                   ? u" ORDER BY CG16_RAGSOANAG NULLS FIRST, RTRIM(KQ01_CLIENTE), "_s + magArticoloDisegnoColore(d)
                         + u", KQ01_COD_NUMERO_KQ02"_s
                   : u" ORDER BY CG16_RAGSOANAG NULLS FIRST, KQ01_CLIENTE, KQ01_COD_NUMERO_KQ02"_s);
    return q;
}

QString layoutMagazzino(int tipo)
{
    switch (tipo) {
    case kPezzeVisitate:
    case kPezzePerDispo: return u"actGiacMagazzino"_s;
    case kRegistroGenerale: return u"actGiacMagazzinoDispo"_s;
    case kInventarioOggi: return u"actInventario"_s;
    default: return u"actGiacMagazzinoDispoInventario"_s;
    }
}

QString intestazioneCsvMagazzino(int tipo)
{
    switch (tipo) {
    case kPezzeVisitate:
    case kPezzePerDispo: return intestazioneCsvPezze();
    case kRegistroGenerale: return intestazioneCsvGiacenza();
    case kInventarioOggi: return intestazioneCsvInventarioPezze();
    default: return intestazioneCsvInventario();
    }
}

bool stampaMagazzino(rpt::OutputSink &uscita, const QString &connessione, const SelezioneMagazzino &s,
                     const QueryComposta &q, const QString &fileCsv, QString *errore, QStringList *cambi)
{
    const QString classe = layoutMagazzino(s.tipo);
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(classe);
    auto *layout = dynamic_cast<LayoutGiacenza *>(report.get());
    if (!layout) {
        if (errore)
            *errore = u"Layout "_s + classe + u" non disponibile"_s;
        return false;
    }
    layout->opzioni = s.opzioni;
    layout->opzioni.esportaCsv = !fileCsv.isEmpty();
    if (s.tipo == kRegistroGenerale || s.tipo == kInventarioGenerale)
        layout->setText(u"lblSitGiorno"_s, s.giorno.trimmed());
    layout->dataControl.connectionString = connessione;
    layout->dataControl.source = q.sql;
    layout->dataControl.params = q.params;
    const rpt::RunResult r = layout->run();
    if (!r.ok) {
        if (errore)
            *errore = r.error;
        return false;
    }
    if (!fileCsv.isEmpty()
        && !scriviCsvMagazzino(fileCsv, intestazioneCsvMagazzino(s.tipo), layout->righeCsv(), errore))
        return false;
    if (cambi)
        *cambi = fileCsv.isEmpty() ? QStringList() : layout->cambiCsv();
    uscita.preview(layout->document());
    return true;
}

// ---- The form ---------------------------------------------------------------

FrmMagazzino *FrmMagazzino::inPrimoPiano()
{
    if (!g_magAperto)
        g_magAperto = new FrmMagazzino;
    g_magAperto->raise();
    g_magAperto->activateWindow();
    return g_magAperto;
}

FrmMagazzino::FrmMagazzino(QWidget *parent, QDate oggi) : QDialog(parent), m_oggi(oggi)
{
    setObjectName(u"frmMagazzino"_s);
    setWindowTitle(kMagTitolo);
    resize(1200, 860);
    const SelezioneMagazzino s = selezioneMagazzinoPredefinita(oggi);

    auto casella = [this](const QString &nome, const QString &testo) {
        auto *e = new QLineEdit(testo, this);
        e->setObjectName(nome);
        return e;
    };
    auto bottoneCerca = [this](const QString &nome) {
        QPushButton *b = makeSearchButton(nome, this);
        b->setFixedSize(24, 24);
        return b;
    };
    const QString valori[6] = {s.daCliente, s.aCliente, s.daDispo, s.aDispo, s.daData, s.aData};
    for (int i = 0; i < 6; ++i)
        txtCampo[i] = casella(u"txtCampo_%1"_s.arg(i), valori[i]);
    for (int i = 0; i < 2; ++i) {
        lbldescli[i] = new QLabel(i == 0 ? u"dal primo cliente"_s : u"all'ultimo cliente"_s, this);
        lbldescli[i]->setObjectName(u"lbldescli_%1"_s.arg(i));
        lbldescli[i]->setMinimumWidth(260);
        CmdRicCli[i] = bottoneCerca(u"CmdRicCli_%1"_s.arg(i));
        CmdRicDispo[i] = bottoneCerca(u"CmdRicDispo_%1"_s.arg(i));
        CmdRicData[i] = bottoneCerca(u"CmdRicData_%1"_s.arg(i));
        connect(CmdRicCli[i], &QPushButton::clicked, this, [this, i] { CmdRicCli_Click(i); });
        connect(CmdRicDispo[i], &QPushButton::clicked, this, [this, i] { CmdRicDispo_Click(i); });
        connect(CmdRicData[i], &QPushButton::clicked, this, [this, i] { CmdRicData_Click(i); });
        connect(txtCampo[i], &QLineEdit::textChanged, this, [this, i] { txtCampo_Change(i); });
    }
    txtWizard0 = casella(u"txtWizard_0"_s, s.giorno);
    connect(txtWizard0, &QLineEdit::textChanged, this, &FrmMagazzino::txtWizard_Change);
    CmdRicDataFinoAlGG = bottoneCerca(u"CmdRicDataFinoAlGG"_s);
    connect(CmdRicDataFinoAlGG, &QPushButton::clicked, this, &FrmMagazzino::CmdRicDataFinoAlGG_Click);
    cmdImpData = makeButton(u"cmdImpData"_s, u"Fine anno"_s, this);
    connect(cmdImpData, &QPushButton::clicked, this, &FrmMagazzino::cmdImpData_Click);

    auto etichetta = [this](const QString &nome, const QString &testo) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    auto *campi = new QGridLayout;
    const QString titoli[6] = {u"Da Cliente"_s, u"A Cliente"_s, u"Da Disposizione n."_s, u"A Disposizione n."_s,
                               u"Da Data"_s, u"A Data"_s};
    for (int i = 0; i < 6; ++i) {
        const int riga = i % 2 + (i / 2) * 2;
        campi->addWidget(etichetta(u"lblCampo_%1"_s.arg(i), titoli[i]), riga, 0);
        campi->addWidget(txtCampo[i], riga, 1);
        QPushButton *cerca = i < 2 ? CmdRicCli[i] : i < 4 ? CmdRicDispo[i - 2] : CmdRicData[i - 4];
        campi->addWidget(cerca, riga, 2);
        if (i < 2)
            campi->addWidget(lbldescli[i], riga, 3);
    }
    campi->addWidget(etichetta(u"lblWizard_0"_s, u"Situazione al giorno"_s), 6, 0);
    campi->addWidget(txtWizard0, 6, 1);
    campi->addWidget(CmdRicDataFinoAlGG, 6, 2);
    campi->addWidget(cmdImpData, 6, 3, Qt::AlignLeft);

    auto *frameStato = new QGroupBox(u"Condizioni particolari in base allo Stato Disposizioni "_s, this);
    frameStato->setObjectName(u"FrameStato"_s);
    auto *vStato = new QVBoxLayout(frameStato);
    const QString stati[5] = {u"Indipendentemente dallo stato attuale"_s, u"Solo le disposizioni aperte"_s,
                              u"Spedite"_s, u"Solo le visitate"_s, u"le Aperte e le Visitate"_s};
    for (int i = 0; i < 5; ++i) {
        optStatoDispo[i] = new QRadioButton(stati[i], frameStato);
        optStatoDispo[i]->setObjectName(u"optStatoDispo_%1"_s.arg(i));
        vStato->addWidget(optStatoDispo[i]);
    }
    optStatoDispo[s.stato]->setChecked(true);

    auto *frameScelte = new QGroupBox(this);
    frameScelte->setObjectName(u"FrameScelta"_s);
    auto *vScelte = new QVBoxLayout(frameScelte);
    const QString scelte[4] = {u"Scelta 1"_s, u"Scelta 2"_s, u"Scelta 3"_s, u"Scarto"_s};
    for (int i = 0; i < 4; ++i) {
        chkScelta[i] = new QCheckBox(scelte[i], frameScelte);
        chkScelta[i]->setObjectName(u"chkScelta_%1"_s.arg(i));
        chkScelta[i]->setChecked(s.scelte[i]);
        vScelte->addWidget(chkScelta[i]);
    }

    auto *frameTipo = new QGroupBox(u"Analisi Giacenze  "_s, this);
    frameTipo->setObjectName(u"FrameTipo"_s);
    auto *vTipo = new QVBoxLayout(frameTipo);
    const QString tipi[5] = {u"Giacenze pezze visitate"_s, u"Registro generale giacenze disposizioni"_s,
                             u"Giacenze pezze visitate per dispo"_s, u"Inventario pezze visitate a oggi"_s,
                             u"INVENTARIO GENERALE"_s};
    for (int i = 0; i < 5; ++i) {
        optTipoStampa[i] = new QRadioButton(tipi[i], frameTipo);
        optTipoStampa[i]->setObjectName(u"optTipoStampa_%1"_s.arg(i));
        vTipo->addWidget(optTipoStampa[i]);
    }
    optTipoStampa[s.tipo]->setChecked(true);

    auto spunta = [this](const QString &nome, const QString &testo, bool valore) {
        auto *c = new QCheckBox(testo, this);
        c->setObjectName(nome);
        c->setChecked(valore);
        return c;
    };
    chkQtVisit = spunta(u"chkQtVisit"_s, u"Qt.Vis se chiusa"_s, s.opzioni.qtVisSeChiusa);
    chkQtVisit->setToolTip(u"Se la disposizione è completamente visitata considera come quantitativo di carico i "
                           "metri effettivamente verificati"_s);
    chkNoZero = spunta(u"chkNoZero"_s, u"Nasconde giac. a zero"_s, s.opzioni.nascondeZero);
    chkAlt = spunta(u"chkAlt"_s, u"Stampa altezza"_s, s.opzioni.stampaAltezza);
    chkteo = spunta(u"chkteo"_s, u"Stampa teorico"_s, s.opzioni.stampaTeorico);
    chkteo->setVisible(false);
    chkcsv = spunta(u"chkcsv"_s, u"Esporta csv"_s, s.opzioni.esportaCsv);
    auto *spunte = new QVBoxLayout;
    for (QCheckBox *c : {chkQtVisit, chkNoZero, chkAlt, chkteo, chkcsv})
        spunte->addWidget(c);
    spunte->addStretch();

    Adodc1 = new ModelloGriglia(this);
    Adodc1->setObjectName(u"Adodc1"_s);
    // The export reads the columns by name; the clerk reads captions.
    Adodc1->setDidascalieLeggibili(true);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setModel(Adodc1);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    cmdStampa[0] = makeButton(u"cmdStampa_0"_s, u"Stampa di Controllo"_s, this);
    cmdStampa[1] = makeButton(u"cmdStampa_1"_s, u"Anteprima"_s, this);
    cmdEsporta = makeButton(u"cmdEsporta"_s, u"Esporta"_s, this);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, this);
    connect(cmdStampa[0], &QPushButton::clicked, this, [this] { cmdStampa_Click(0); });
    connect(cmdStampa[1], &QPushButton::clicked, this, [this] { cmdStampa_Click(1); });
    connect(cmdEsporta, &QPushButton::clicked, this, &FrmMagazzino::cmdEsporta_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);

    auto *v = new QVBoxLayout(this);
    auto *sopra = new QHBoxLayout;
    sopra->addLayout(campi);
    sopra->addWidget(frameStato);
    sopra->addStretch();
    v->addLayout(sopra);
    auto *mezzo = new QHBoxLayout;
    mezzo->addWidget(frameTipo);
    mezzo->addWidget(frameScelte);
    mezzo->addLayout(spunte);
    mezzo->addStretch();
    v->addLayout(mezzo);
    v->addWidget(DataGrid1, 1);
    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    for (QPushButton *b : {cmdStampa[0], cmdStampa[1], cmdEsporta, cmdEsci})
        bottoni->addWidget(b);
    v->addLayout(bottoni);
}

SelezioneMagazzino FrmMagazzino::selezione() const
{
    SelezioneMagazzino s;
    s.daCliente = txtCampo[0]->text();
    s.aCliente = txtCampo[1]->text();
    s.daDispo = txtCampo[2]->text();
    s.aDispo = txtCampo[3]->text();
    s.daData = txtCampo[4]->text();
    s.aData = txtCampo[5]->text();
    s.giorno = txtWizard0->text();
    for (int i = 0; i < 5; ++i) {
        if (optStatoDispo[i]->isChecked())
            s.stato = i;
        if (optTipoStampa[i]->isChecked())
            s.tipo = i;
    }
    for (int i = 0; i < 4; ++i)
        s.scelte[i] = chkScelta[i]->isChecked();
    s.opzioni.qtVisSeChiusa = chkQtVisit->isChecked();
    s.opzioni.nascondeZero = chkNoZero->isChecked();
    s.opzioni.stampaAltezza = chkAlt->isChecked();
    s.opzioni.stampaTeorico = chkteo->isChecked();
    s.opzioni.esportaCsv = chkcsv->isChecked();
    return s;
}

void FrmMagazzino::cmdImpData_Click()
{
    txtWizard0->setText(testoFineAnno(m_oggi));
}

void FrmMagazzino::txtWizard_Change()
{
    // "A Data" follows the situation day.
    txtCampo[5]->setText(txtWizard0->text());
}

void FrmMagazzino::txtCampo_Change(int index)
{
    if (index > 1)
        return;
    QLabel *nome = lbldescli[index];
    const QString testo = txtCampo[index]->text().trimmed();
    if (testo.isEmpty()) {
        nome->clear();
        return;
    }
    // Unread, the shared settings may say there is no registry to ask.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        nome->setText(u"Impostazioni TarnoZT.ini non lette"_s);
        return;
    }
    if (ini.value(u"Varie"_s, u"NoAna"_s) == u"S"_s) {
        nome->hide();
        return;
    }
    // The customer the queries select from: the number the text starts
    // with ("100 e oltre" is 100). A code without a customer leaves the
    // label empty: the box still holds the code the queries use. A registry
    // that cannot be read says so rather than pass for such a code, or keep
    // the name of the code typed before beside this one.
    const std::optional<DbValue> v =
        RitornoChecked(u"SELECT CG16_RAGSOANAG AS Ritorno FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN"
                       " ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"
                       " AND CG44_CLIFOR = ?"_s,
                       {DbValue(int(globals().CodiceDitta)), DbValue(static_cast<long long>(numeroCliente(testo)))});
    nome->setText(v ? NullInTesto(*v) : u"lettura del nome non riuscita"_s);
}

void FrmMagazzino::CmdRicCli_Click(int index)
{
    const DatiCliFor c = CercaCliFor(globals().CodiceDitta, u"C"_s, QString(), QString());
    if (c.Codice > 0)
        txtCampo[index]->setText(QString::number(c.Codice));
}

void FrmMagazzino::CmdRicDispo_Click(int index)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, "
                "KQ01_CODDES AS RagSoc, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, "
                "KQ01_COLORE AS VARIANTE FROM KQ01_SCHEDE"_s;
    const QString filtro = magFiltroRicerca(selezione().stato);
    r.pWhere = filtro.isEmpty() ? u"1=1"_s : filtro;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    const QString scelto = frmZTricerca::Apri(r).trimmed();
    if (!scelto.isEmpty())
        txtCampo[index + 2]->setText(scelto);
}

void FrmMagazzino::CmdRicData_Click(int index)
{
    QLineEdit *box = txtCampo[index + 4];
    box->setText(frmSelezionaData::CercaStr(box->text()));
}

void FrmMagazzino::CmdRicDataFinoAlGG_Click()
{
    txtWizard0->setText(frmSelezionaData::CercaStr(txtWizard0->text()));
}

std::optional<QueryComposta> FrmMagazzino::query(QString *errore) const
{
    return queryMagazzino(Database::dialect(mainConnection()), selezione(), globals().CodiceDitta, errore);
}

bool FrmMagazzino::cmdStampa_Click(int index)
{
    QString errore;
    const std::optional<QueryComposta> q = query(&errore);
    if (!q) {
        msgBox(errore, Buttons::Ok, Icon::Warning, windowTitle());
        return false;
    }
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool letto = Adodc1->esegui(mainConnection(), q->sql, q->params);
        QApplication::restoreOverrideCursor();
        if (!letto) {
            msgBox(u"Lettura delle disposizioni non riuscita."_s, Buttons::Ok, Icon::Critical, windowTitle());
            return false;
        }
        DataGrid1->resizeColumnsToContents();
    }
    if (index == 1)
        return true;
    const SelezioneMagazzino s = selezione();
    QString fileCsv;
    if (s.opzioni.esportaCsv) {
        // A cancelled dialog prints nothing: the user asked for the file.
        fileCsv = PromptService::current().saveFile(QString(), u"magazzino.csv"_s, kMagFiltroCsv);
        if (fileCsv.isEmpty())
            return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList cambi;
    const bool ok = stampaMagazzino(magUscita(uscita), mainConnection(), s, *q, fileCsv, &errore, &cambi);
    QApplication::restoreOverrideCursor();
    if (!ok)
        msgBox(u"Stampa non eseguita: "_s + errore, Buttons::Ok, Icon::Critical, windowTitle());
    else
        magAvvisaCambi(cambi, windowTitle());
    return ok;
}

bool FrmMagazzino::cmdEsporta_Click()
{
    if (!cmdStampa_Click(1))
        return false;
    const QString percorso = PromptService::current().saveFile(QString(), u"magazzino.csv"_s, kMagFiltroCsv);
    if (percorso.isEmpty())
        return false;
    const QueryComposta q = *query(nullptr);
    QString errore;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList cambi;
    const bool ok = esportaMagazzino(mainConnection(), q.sql, q.params, selezione().tipo, percorso, &errore, &cambi);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        msgBox(errore, Buttons::Ok, Icon::Critical, windowTitle());
        return false;
    }
    magAvvisaCambi(cambi, windowTitle());
    return true;
}

void registerFrmMagazzino()
{
    FormRegistry::instance().registerForm(u"frmMagazzino"_s,
                                          [](const QString &) -> QWidget * { return FrmMagazzino::inPrimoPiano(); });
}

} // namespace tz::magazzino
