#include "frmgestionestampe.h"

#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tz {

namespace {

const QString kFile = QStringLiteral("QzPrinters.ini");

QString skipLeadingBlanks(const QString &s)
{
    int i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    return s.mid(i);
}

} // namespace

QString percorsoMappaStampanti()
{
    return programFile(kFile);
}

QList<AbbinamentoStampa> analizzaMappaStampanti(const QByteArray &bytes)
{
    QList<AbbinamentoStampa> out;
    const QString text = cp1252::decode(bytes);
    const auto lines = QStringView(text).split(u'\n');
    for (QStringView raw : lines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString line = skipLeadingBlanks(raw.toString());
        if (line.trimmed().isEmpty())
            continue;
        AbbinamentoStampa a;
        a.riga = line;
        const qsizetype sep = line.indexOf(u';');
        if (sep < 0) {
            a.valido = false;
            a.chiave = line;
        } else {
            a.chiave = line.left(sep);
            a.stampante = line.mid(sep + 1);
        }
        out.append(a);
    }
    return out;
}

MappaStampanti LeggiMappaStampanti(const QString &path)
{
    MappaStampanti m;
    const QString p = path.isEmpty() ? percorsoMappaStampanti() : path;
    QFile f(p);
    if (!f.exists()) {
        // Missing from a folder that is there: no map. A folder that is not
        // there (a share that cannot be reached) tells nothing of the map,
        // which may well be in it.
        const QFileInfo fi(p);
        if (!fi.absoluteDir().exists()) {
            m.errore = QStringLiteral("cartella %1 non raggiungibile").arg(QDir::toNativeSeparators(fi.absolutePath()));
            return m;
        }
        m.letta = true;
        return m;
    }
    m.esiste = true;
    if (!f.open(QIODevice::ReadOnly)) {
        m.errore = f.errorString();
        return m;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m.errore = f.errorString();
        return m;
    }
    m.righe = analizzaMappaStampanti(bytes);
    m.letta = true;
    return m;
}

QString mappaStampantiNonLetta()
{
    const MappaStampanti m = LeggiMappaStampanti();
    if (m.letta)
        return {};
    return QDir::toNativeSeparators(percorsoMappaStampanti())
           + (m.errore.isEmpty() ? QString() : QStringLiteral(" (") + m.errore + QStringLiteral(")"));
}

bool ScriviMappaStampanti(const QList<AbbinamentoStampa> &righe, const QString &path, QString *errore)
{
    const QString p = path.isEmpty() ? percorsoMappaStampanti() : path;
    QByteArray bytes;
    for (const AbbinamentoStampa &a : righe)
        bytes += cp1252::encode(a.testo()) + "\r\n";
    ScritturaFile f(p);
    if (f.apri() && f.scrivi(bytes) && f.concludi())
        return true;
    if (errore)
        *errore = f.motivo();
    return false;
}

QList<AbbinamentoStampa> sovrapponiModifiche(const QList<AbbinamentoStampa> &caricato,
                                             const QList<AbbinamentoStampa> &modificato,
                                             const QList<AbbinamentoStampa> &attuale)
{
    // Lines are compared as they are written: two equal lines are one
    // mapping twice, so each loaded line pairs with one shown line at most.
    QHash<QString, int> rimaste;
    for (const AbbinamentoStampa &a : caricato)
        ++rimaste[a.testo()];
    QList<AbbinamentoStampa> aggiunte;
    for (const AbbinamentoStampa &a : modificato) {
        auto it = rimaste.find(a.testo());
        if (it != rimaste.end() && *it > 0)
            --*it;
        else
            aggiunte.append(a);
    }
    QList<AbbinamentoStampa> out = attuale;
    for (auto it = rimaste.cbegin(); it != rimaste.cend(); ++it) {
        for (int n = it.value(); n > 0; --n) {
            const auto pos = std::find_if(out.begin(), out.end(),
                                          [&](const AbbinamentoStampa &a) { return a.testo() == it.key(); });
            if (pos == out.end())
                break; // the other window removed it too
            out.erase(pos);
        }
    }
    out.append(aggiunte);
    return out;
}

QString stampanteAbbinata(const QList<AbbinamentoStampa> &righe, const QString &chiave,
                          const QStringList &installate)
{
    for (const AbbinamentoStampa &a : righe) {
        if (!a.valido || a.chiave != chiave)
            continue;
        if (installate.contains(a.stampante, Qt::CaseSensitive))
            return a.stampante;
    }
    return {};
}

bool StampanteDaIni(const QString &chiave)
{
    const MappaStampanti m = LeggiMappaStampanti();
    if (!m.letta || m.righe.isEmpty())
        return false;
    const QString device = stampanteAbbinata(m.righe, chiave, CurrentPrinter::installed());
    return !device.isEmpty() && CurrentPrinter::set(device);
}

frmGestioneStampe::frmGestioneStampe(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGestioneStampe"));
    setWindowTitle(QStringLiteral("Abbinamento tra stampe e stampanti"));

    auto box = [this](const QString &name, const QString &tip) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(tip);
        e->setReadOnly(true);
        return e;
    };
    Text1 = box(QStringLiteral("Text1"), QStringLiteral("Stato lettura abbinamenti"));
    txtNumAbb = box(QStringLiteral("txtNumAbb"), QStringLiteral("Numero abbinamenti trovati"));
    txtNumPrn = box(QStringLiteral("txtNumPrn"), QStringLiteral("Numero stampanti trovate"));
    txtNumAbb->setMaximumWidth(60);
    txtNumPrn->setMaximumWidth(60);

    txtStampa = new QLineEdit(this);
    txtStampa->setObjectName(QStringLiteral("txtStampa"));
    cmbElencoStampanti = new QComboBox(this);
    cmbElencoStampanti->setObjectName(QStringLiteral("cmbElencoStampanti"));
    cmbElencoStampanti->setEditable(true);
    cmbElencoStampanti->setInsertPolicy(QComboBox::NoInsert);
    cmbElencoStampanti->setEditText(QStringLiteral("Scegliere prego..."));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Stampa"), QStringLiteral("Stampante associata")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    auto button = [this](const QString &name, QStyle::StandardPixmap icon, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(tip);
        return b;
    };
    cmdInserisci = button(QStringLiteral("cmdInserisci"), QStyle::SP_FileDialogNewFolder,
                          QStringLiteral("Inserisce l'abbinamento oer la stampa richiesta su questa stampante"));
    cmdElimina = button(QStringLiteral("cmdElimina"), QStyle::SP_TrashIcon,
                        QStringLiteral("Elimina l'abbinamento della stampa selezionata"));
    cmdFine = button(QStringLiteral("cmdFine"), QStyle::SP_DialogCloseButton, QStringLiteral("Uscita"));
    connect(cmdInserisci, &QToolButton::clicked, this, [this] { cmdInserisci_Click(); });
    connect(cmdElimina, &QToolButton::clicked, this, [this] { cmdElimina_Click(); });
    connect(cmdFine, &QToolButton::clicked, this, &QDialog::close);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral(" Stampa richiesta:"), this), 0, 0);
    grid->addWidget(txtStampa, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(" Stampante associata:"), this), 1, 0);
    grid->addWidget(cmbElencoStampanti, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdInserisci);
    buttons->addWidget(cmdElimina);
    buttons->addStretch();
    buttons->addWidget(cmdFine);
    auto *status = new QHBoxLayout;
    status->addWidget(Text1, 1);
    status->addWidget(txtNumAbb);
    status->addWidget(txtNumPrn);

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);
    root->addWidget(ListView1, 1);
    root->addLayout(status);
    resize(640, 420);

    carica();
}

void frmGestioneStampe::aggiungiRiga(const AbbinamentoStampa &a)
{
    auto *item = new QTreeWidgetItem(ListView1);
    item->setText(0, a.chiave);
    item->setText(1, a.stampante);
    if (!a.valido) {
        // Kept as it was and written back unchanged.
        item->setData(0, Qt::UserRole, a.riga);
        item->setToolTip(0, QStringLiteral("Riga senza \";\": non abbina nessuna stampante"));
    }
}

void frmGestioneStampe::carica()
{
    ListView1->clear();
    cmbElencoStampanti->clear();
    m_caricata = false;

    Text1->setText(QStringLiteral("Apre QzPrinters.ini"));
    const MappaStampanti m = LeggiMappaStampanti();
    m_lette = m.righe;
    int n = 0;
    int nonValide = 0;
    for (const AbbinamentoStampa &a : m.righe) {
        aggiungiRiga(a);
        txtNumAbb->setText(QString::number(++n));
        nonValide += a.valido ? 0 : 1;
    }
    if (!m.letta) {
        // Not read completely: the file is left alone at closing, so no
        // mapping may be added or removed that closing would then drop.
        Text1->setText(m.errore);
        cmdInserisci->setEnabled(false);
        cmdElimina->setEnabled(false);
        return;
    }
    m_caricata = true;
    cmdInserisci->setEnabled(true);
    cmdElimina->setEnabled(true);

    Text1->setText(QStringLiteral("Legge stampanti di sistema"));
    const QStringList printers = CurrentPrinter::installed();
    for (int i = 0; i < printers.size() && i < kMaxStampantiElenco; ++i)
        cmbElencoStampanti->addItem(printers[i]);
    cmbElencoStampanti->setCurrentIndex(-1);
    cmbElencoStampanti->setEditText(QStringLiteral("Scegliere prego..."));
    txtNumPrn->setText(QString::number(printers.size()));

    Text1->setText(nonValide > 0 ? QStringLiteral("Righe senza \";\" conservate: %1").arg(nonValide)
                                 : QStringLiteral(" "));
}

void frmGestioneStampe::cmdInserisci_Click()
{
    if (!m_caricata)
        return;
    // The key ends at the first ";" of its line: one typed inside it would
    // come back from the file as another key mapped to another printer.
    if (txtStampa->text().contains(u';')) {
        msgBox(QStringLiteral("La stampa richiesta non può contenere \";\": correggerla prima di inserire "
                              "l'abbinamento."),
               Buttons::Ok, Icon::Warning, windowTitle());
        txtStampa->setFocus();
        return;
    }
    AbbinamentoStampa a;
    a.chiave = txtStampa->text();
    a.stampante = cmbElencoStampanti->currentText();
    aggiungiRiga(a);
}

void frmGestioneStampe::cmdElimina_Click()
{
    if (!m_caricata)
        return;
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item || !item->isSelected())
        return;
    delete item;
}

bool frmGestioneStampe::salva()
{
    if (m_salvata || !m_caricata)
        return false;
    m_salvata = true;
    QList<AbbinamentoStampa> righe;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListView1->topLevelItem(i);
        AbbinamentoStampa a;
        const QVariant raw = item->data(0, Qt::UserRole);
        if (raw.isValid()) {
            a.valido = false;
            a.riga = raw.toString();
        } else {
            a.chiave = item->text(0);
            a.stampante = item->text(1);
        }
        righe.append(a);
    }
    // Another window of this workplace (the packing station's, the office's)
    // may have changed the map since the load: its lines are not dropped.
    const MappaStampanti ora = LeggiMappaStampanti();
    QString errore = ora.errore;
    if (ora.letta && ScriviMappaStampanti(sovrapponiModifiche(m_lette, righe, ora.righe), {}, &errore))
        return true;
    // The previous map is still in place; say so rather than lose the edits silently.
    msgBox(QStringLiteral("Impossibile salvare gli abbinamenti in QzPrinters.ini: ") + errore, Buttons::Ok,
           Icon::Warning, windowTitle());
    return false;
}

void frmGestioneStampe::done(int r)
{
    salva();
    QDialog::done(r);
}

} // namespace tz
