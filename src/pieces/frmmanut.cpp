#include "pieces/frmmanut.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/frmgestionestampe.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "labels/layoutfile.h"
#include "pieces/editcampi.h"
#include "pieces/editdifetti.h"
#include "pieces/editpezza.h"
#include "pieces/loadpezza.h"
#include "pieces/selezionepezze.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"
#include "quality/rigadifetto.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

struct ManutDidascalia {
    int campo;
    const char *testo;
};

// The captions of the numbered fields; the hidden ones have none.
const ManutDidascalia kManutDidascalie[] = {
    {0, "Disposizione n."}, {1, "Cliente"},      {2, "Altezza"},        {3, "Bagno"},      {4, "Articolo"},
    {5, "Disegno"},         {6, "Colore"},       {7, "Art.Cli"},        {8, "Cliente Dest."}, {9, "Fornitore"},
    {10, "Prog."},          {11, "Mt. Ril"},     {12, "Mt.Dich."},      {13, "Bon.Dif."},  {15, "Peso Mtl"},
    {16, "Peso Mtq"},       {17, "Scelta"},      {18, "Alt.Dic."},      {19, "Nuance"},    {20, "Bagno"},
    {21, "Note"},           {22, "Mt.Dichiarati"}, {24, "Num.Cli."},    {25, "Diff."},     {26, "Diff. %"},
    {27, "Bon. Con."},      {28, "Alt.Ril."},    {29, "Lavor."},        {30, "Dif. P"},    {31, "Dif. M"},
    {32, "Dif. G"},         {33, "Dif. +"},      {34, "Dif.Cont."},     {35, "Kg"},        {41, "Prog.gen."},
    {50, "Cod."},           {51, "Dim."},        {52, "Da"},            {53, "A"},         {54, "Bon."},
    {55, "Pos. da"},        {56, "Pos. a"},
};

// Fields the form keeps out of sight: values only the label layouts print.
bool manutCampoNascosto(int n)
{
    return n == 14 || n == 23 || (n >= 37 && n <= 39) || (n >= 42 && n <= 47);
}

bool manutCampoDispo(int n)
{
    return (n >= 1 && n <= 9) || n == 14 || n == 22 || n == 23 || (n >= 37 && n <= 39) || (n >= 44 && n <= 47);
}

std::optional<Amount> manutNumero(const QString &t)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return regional::readTypedAmount(t);
}

std::optional<Amount> manutPercentuale(Amount parte, Amount tutto)
{
    const std::optional<Amount> q = (parte * Amount(100)).dividedBy(tutto);
    if (!q)
        return std::nullopt;
    return q->round(4);
}

const QString kManutErroreEliminazione = u"Si è verificato un errore in fase di eliminazione"_s;

} // namespace

QString didascaliaCampoManut(int n)
{
    for (const ManutDidascalia &d : kManutDidascalie)
        if (d.campo == n)
            return QString::fromUtf8(d.testo);
    return {};
}

QHash<QString, QString> didascalieCampiManut()
{
    QHash<QString, QString> d;
    for (int n = 0; n <= 56; ++n)
        if (const QString colonna = colonnaCampoManut(n); !colonna.isEmpty() && campoManutEsiste(n))
            d.insert(colonna.toUpper(), n == 14 ? u"Bon. %"_s : didascaliaCampoManut(n));
    return d;
}

bool campoManutModificabile(int n)
{
    return n >= PrimoCampoPezzaModificabile && n <= 53 && campoManutEsiste(n) && !manutCampoDispo(n) && n != 41
           && n != 42 && n != 43;
}

void derivatiManut(QHash<int, QString> &campi, int campo)
{
    if (campo == 11 || campo == 12) {
        const auto lordi = manutNumero(campi.value(11));
        const auto dich = manutNumero(campi.value(12));
        if (!lordi || !dich) {
            campi[25].clear();
            campi[26].clear();
        } else {
            const Amount diff = *dich - *lordi;
            campi[25] = regional::numberText(diff);
            if (const auto p = manutPercentuale(diff, *dich))
                campi[26] = regional::numberText(*p);
        }
    }
    if (campo == 11 || campo == 13) {
        const auto lordi = manutNumero(campi.value(11));
        const auto bonifico = manutNumero(campi.value(13));
        if (!lordi || !bonifico)
            campi[14].clear();
        else if (const auto p = manutPercentuale(*bonifico, *lordi))
            campi[14] = regional::numberText(*p);
    }
}

bool salvaPezzaManut(const ChiavePezza &pezza, int64_t versione, const QHash<QString, DbValue> &caricata,
                     const QHash<int, QString> &campi, bool sospesa, const QString &connection, bool *cambiata)
{
    if (cambiata)
        *cambiata = false;
    QList<std::pair<QString, QString>> testi;
    QHash<QString, QString> didascalie;
    for (int n = 0; n <= 56; ++n) {
        if (n != 14 && !campoManutModificabile(n))
            continue;
        const QString colonna = colonnaCampoManut(n);
        if (colonna.isEmpty())
            continue;
        // A field left as loaded is not written: its text is the stored
        // value trimmed, and writing it back would drop blanks nobody typed.
        if (caricata.contains(colonna.toUpper()) && campi.value(n) == NullInTesto(caricata.value(colonna.toUpper())))
            continue;
        testi.append({colonna, campi.value(n)});
        didascalie[colonna.toUpper()] = n == 14 ? u"Bon. %"_s : didascaliaCampoManut(n);
    }
    ContestoPezza ctx;
    ctx.connessione = connection;
    ctx.dispo = pezza.dispo;
    ctx.progressivo = pezza.progressivo;
    ctx.numero = pezza.numero;
    ctx.versione = versione;
    ctx.caricata = caricata;
    ctx.riportaDigitati = true;
    // A refusal names what the other workstation changed in any field the
    // form shows, typed here or not.
    ctx.didascalie = didascalieCampiManut();
    for (auto it = didascalie.cbegin(); it != didascalie.cend(); ++it)
        ctx.didascalie.insert(it.key().toUpper(), it.value());
    QString errore;
    const std::optional<RecordValues> valori = valoriPezzaDaTesti(testi, didascalie, &errore);
    if (!valori) {
        // A value refused before the write is a failed save like any other.
        erroreSalvataggioPezza(ctx, errore);
        return false;
    }
    return salvaPezza(ctx, *valori, sospesa, cambiata);
}

bool eliminaDifettoManut(const ChiavePezza &pezza, const QString &riga, const QString &connection,
                         const PezzaCaricataManut *caricata, bool *cambiata)
{
    if (cambiata)
        *cambiata = false;
    const QString dispo = pezza.dispo;
    const Amount progressivo = pezza.progressivo;
    // Read where the list wrote the row's head and its from-metres.
    const RigaDifettoManutLetta letta = leggiRigaDifettoManut(riga);
    const QString testa = letta.testa;
    // A blank from-metre column is a defect stored without one (the list
    // writes a Null as blanks): it is that row, not one at metre 0.
    const QString testoDa = letta.da;
    const bool senzaDa = testoDa.isEmpty();
    const std::optional<Amount> da = senzaDa ? std::optional<Amount>(Amount()) : regional::readTypedAmount(testoDa);
    if (testa.isEmpty() || !da) {
        msgBox(kManutErroreEliminazione);
        return false;
    }
    // A component mark has no size: "COM" is its code whole, and taken for
    // "CO" of size M it matched no stored row and could not be deleted.
    RigaDifetto letto;
    letto.codice = testa;
    const bool componente = letto.tipo() == TipoRiga::Componente;
    const QString codice = componente ? testa : testa.chopped(1);
    const QString taglia = testa.right(1);
    Transaction t(connectionOrMain(connection));
    // The piece in hand as loaded, locked: not the one that took its place.
    QString altra;
    if (!rileggiPezza(t, pezza, &altra) && t.ok()) {
        t.rollback();
        altra[0] = altra[0].toUpper();
        msgBox(kManutErroreEliminazione + u": "_s + altra + u"."_s);
        return false;
    }
    // And as the list was shown: the row chosen is of the piece as loaded.
    if (caricata && t.ok()) {
        const VersioneRegistrata v = controllaVersionePezza(t, dispo, progressivo, pezza.numero, caricata->versione);
        if (v.stato == StatoVersionePezza::Cambiata) {
            const QString messaggio = messaggioPezzaCambiata(dispo, progressivo, NonEseguito::Difetti) + u"\n\n"_s
                                      + differenzePezza(caricata->riga, rigaPezzaRegistrata(t, dispo, progressivo),
                                                        didascalieCampiManut());
            t.rollback();
            msgBox(messaggio, Buttons::Ok, Icon::Warning);
            if (cambiata)
                *cambiata = true;
            return false;
        }
    }
    QList<long long> trovati;
    // Among the piece's defects as the list was read (righeDifettiManut):
    // under either spelling of its work order's number, never a twin work
    // order's. The list shows the code trimmed: the defect kept with the
    // blank an importer leaves after it is the row the entry stands for.
    Params params = parametriDifettiDellaPezza(dispo, DbValue(progressivo));
    params << codiceComeSalvato(codice);
    if (!componente)
        params << DbValue(taglia);
    if (auto q = t.select(u"SELECT KQ03_ID, KQ03_DA_METRI FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza()
                              + u" AND KQ03_DIFETTO_KQ08 IN (?, ?) AND "_s
                              + (componente ? u"COALESCE(KQ03_DIMENSIONE, '') = ''"_s : u"KQ03_DIMENSIONE = ?"_s),
                          params)) {
        // Compared in whole thousandths, as the list shows the metres.
        const int64_t atteso = (*da * Amount(1000)).toInteger();
        while (q->next())
            if (senzaDa ? q->value(1).isNull()
                        : !q->value(1).isNull() && (NullInValuta(q->value(1)) * Amount(1000)).toInteger() == atteso)
                trovati.append(static_cast<long long>(NullInValuta(q->value(0)).toInteger()));
    }
    if (t.ok() && trovati.size() == 1)
        t.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_ID = ?"_s, {DbValue(trovati.first())});
    const QString motivo = t.lastError();
    // Defects that cannot be read are said: not as a row matching none.
    if (!t.ok() && trovati.isEmpty()) {
        t.rollback();
        erroreDb(kManutErroreEliminazione, motivo);
        return false;
    }
    if (trovati.size() != 1) {
        t.rollback();
        msgBox(kManutErroreEliminazione);
        return false;
    }
    if (!t.commit()) {
        erroreDb(kManutErroreEliminazione, motivo.isEmpty() ? t.lastError() : motivo);
        return false;
    }
    return true;
}

QString sezioneEtichettaManut(const QString &colonnaLayout)
{
    return u"Etichetta"_s + QString::number(std::lround(labels::val(colonnaLayout.trimmed())));
}

// ---------------------------------------------------------------- the form

FrmManut::FrmManut(const QString &connessione, QWidget *parent)
    : QDialog(parent)
    , m_conn(connectionOrMain(connessione))
{
    m_documenti = std::make_unique<DocumentiRistampa>(inviaFinoAlPrimoErrore(&m_erroreInvio));
    setObjectName(u"FrmManut"_s);
    setWindowTitle(u"Tarno ZT   Ristampa Cartellini"_s);
    costruisci();
    bloccaCampi();
    bottoniPezza(false);
    for (QCheckBox *c : chketic) {
        c->hide();
        c->setChecked(false);
    }
    chksosp->setEnabled(false);
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setModifiche([this] { return m_modificata; });
}

FrmManut::~FrmManut() = default;

void FrmManut::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aperta)
        return;
    m_aperta = true;
    // Only the opening says the database cannot be reached; the form stays
    // open and waits for a work-order code.
    aperturaModuloCartellini(m_conn);
}

void FrmManut::costruisci()
{
    QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fisso.setFamilies({u"Courier New"_s, fisso.family()});

    auto campo = [this](int n) {
        auto *e = new QLineEdit(this);
        e->setObjectName(u"txtCampo_%1"_s.arg(n));
        e->installEventFilter(this);
        // The comment takes 200 typed characters here, but the piece may hold
        // a longer one (the station's takes 250): shown and stored whole.
        if (n == 21)
            limitaDigitazione(e, 200);
        if (n == 24)
            e->setMaxLength(30);
        if (n == 0)
            e->setMaxLength(8);
        connect(e, &QLineEdit::textChanged, this, [this, n] { campoCambiato(n); });
        txtCampo[size_t(n)] = e;
        return e;
    };
    for (int n = 0; n <= 56; ++n)
        if (campoManutEsiste(n))
            campo(n);
    // A grid of captioned fields, `colonne` pairs a row.
    auto griglia = [this](QWidget *padre, const QList<int> &numeri, int colonne) {
        auto *g = new QGridLayout;
        int i = 0;
        for (int n : numeri) {
            auto *l = new QLabel(didascaliaCampoManut(n), padre);
            l->setObjectName(u"lblCampo_%1"_s.arg(n));
            g->addWidget(l, i / colonne, 2 * (i % colonne));
            g->addWidget(txtCampo[size_t(n)], i / colonne, 2 * (i % colonne) + 1);
            ++i;
        }
        return g;
    };

    // ---- Frame1: the work order
    auto *Frame1 = new QGroupBox(u"Disposizione"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *f1 = new QVBoxLayout(Frame1);
    auto *riga0 = new QHBoxLayout;
    riga0->addWidget(new QLabel(didascaliaCampoManut(0), Frame1));
    txtCampo[0]->setMaximumWidth(160);
    riga0->addWidget(txtCampo[0]);
    cmdRicerca = makeButton(u"cmdRicerca"_s, u"..."_s, Frame1);
    cmdRicerca->setToolTip(u"Trova Disposizione"_s);
    riga0->addWidget(cmdRicerca);
    cmdTrovaDispo = makeButton(u"cmdTrovaDispo"_s, u"TrovaDispo"_s, Frame1);
    cmdTrovaDispo->hide();
    riga0->addWidget(cmdTrovaDispo);
    ChkVisChiuse = new QCheckBox(u"Visualizza chiuse"_s, Frame1);
    ChkVisChiuse->setObjectName(u"ChkVisChiuse"_s);
    riga0->addWidget(ChkVisChiuse);
    riga0->addStretch();
    f1->addLayout(riga0);
    auto *corpo1 = new QHBoxLayout;
    auto *colPezze = new QVBoxLayout;
    colPezze->addWidget(new QLabel(u"Pezze:"_s, Frame1));
    ListPezze = new QListWidget(Frame1);
    ListPezze->setObjectName(u"ListPezze"_s);
    ListPezze->setFont(fisso);
    ListPezze->setMaximumWidth(140);
    colPezze->addWidget(ListPezze, 1);
    corpo1->addLayout(colPezze);
    corpo1->addLayout(griglia(Frame1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 22}, 2), 1);
    auto *bott1 = new QVBoxLayout;
    cmdCercaPezza = makeButton(u"cmdCercaPezza"_s, u"Cerca Pezza"_s, Frame1);
    cmdDelPezze = makeButton(u"cmdDelPezze"_s, u"Elimina pezza"_s, Frame1);
    cmdRinumera = makeButton(u"cmdRinumera"_s, u"Rinumera pezze"_s, Frame1);
    cmdrigenera = makeButton(u"cmdrigenera"_s, u"Rigenera progressivi"_s, Frame1);
    for (QPushButton *b : {cmdCercaPezza, cmdDelPezze, cmdRinumera, cmdrigenera})
        bott1->addWidget(b);
    bott1->addStretch();
    corpo1->addLayout(bott1);
    f1->addLayout(corpo1);

    // ---- Frame2: the piece in hand
    auto *Frame2 = new QGroupBox(u"Dati pezza:"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto *f2 = new QVBoxLayout(Frame2);
    auto *rigaProg = new QHBoxLayout;
    cmdRin = makeButton(u"cmdRin"_s, u"Rinumera"_s, Frame2);
    chksosp = new QCheckBox(u"Sospesa"_s, Frame2);
    chksosp->setObjectName(u"chksosp"_s);
    auto *gPezza = griglia(Frame2, {10, 41, 11, 12, 13, 25, 26, 27, 15, 16, 35, 17, 18, 28, 19, 20, 24, 29, 30, 31,
                                    32, 33, 34},
                           4);
    rigaProg->addLayout(gPezza, 1);
    auto *Frame5 = new QGroupBox(u"Stampa"_s, Frame2);
    Frame5->setObjectName(u"Frame5"_s);
    auto *f5 = new QVBoxLayout(Frame5);
    for (int i = 0; i < 5; ++i) {
        chketic[size_t(i)] = new QCheckBox(Frame5);
        chketic[size_t(i)]->setObjectName(u"chketic_%1"_s.arg(i));
        f5->addWidget(chketic[size_t(i)]);
    }
    f5->addStretch();
    auto *colDestra = new QVBoxLayout;
    colDestra->addWidget(cmdRin);
    colDestra->addWidget(chksosp);
    colDestra->addWidget(Frame5, 1);
    rigaProg->addLayout(colDestra);
    f2->addLayout(rigaProg);
    auto *rigaNote = new QHBoxLayout;
    rigaNote->addWidget(new QLabel(didascaliaCampoManut(21), Frame2));
    rigaNote->addWidget(txtCampo[21], 1);
    f2->addLayout(rigaNote);

    auto *corpo2 = new QHBoxLayout;
    auto *colDif = new QVBoxLayout;
    colDif->addWidget(new QLabel(u"Difetti:"_s, Frame2));
    ListDif = new QListWidget(Frame2);
    ListDif->setObjectName(u"ListDif"_s);
    ListDif->setFont(fisso);
    ListDif->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(49, u'0')));
    colDif->addWidget(ListDif, 1);
    corpo2->addLayout(colDif, 1);
    auto *Frame4 = new QGroupBox(Frame2);
    Frame4->setObjectName(u"Frame4"_s);
    auto *f4 = new QVBoxLayout(Frame4);
    auto *Frame3 = new QGroupBox(u"Aggiungi difetto"_s, Frame4);
    Frame3->setObjectName(u"Frame3"_s);
    auto *f3 = new QVBoxLayout(Frame3);
    f3->addLayout(griglia(Frame3, {50, 51, 52, 53, 54, 55, 56}, 2));
    cmdAddDife = makeButton(u"cmdAddDife"_s, u"inserisci"_s, Frame3);
    f3->addWidget(cmdAddDife);
    f4->addWidget(Frame3);
    cmdElimDifetto = makeButton(u"cmdElimDifetto"_s, u"Elimina difetto"_s, Frame4);
    f4->addWidget(cmdElimDifetto);
    f4->addStretch();
    corpo2->addWidget(Frame4);
    f2->addLayout(corpo2, 1);

    auto *fondo = new QHBoxLayout;
    cmdStampaDife = makeButton(u"cmdStampaDife"_s, u"Stampa difetti dispo"_s, Frame2);
    cmdSalva = makeButton(u"cmdSalva"_s, u"Salva modifiche pezza"_s, Frame2);
    cmdPrec[0] = makeButton(u"cmdPrec_0"_s, u"<<<"_s, Frame2);
    cmdPrec[1] = makeButton(u"cmdPrec_1"_s, u">>>"_s, Frame2);
    CmdStampaTutti = makeButton(u"CmdStampaTutti"_s, u"Stampa tutti i cartellini"_s, Frame2);
    CmdStampaCart = makeButton(u"CmdStampaCart"_s, u"Stampa singolo cartellino"_s, Frame2);
    for (QPushButton *b : {cmdStampaDife, cmdSalva, cmdPrec[0], cmdPrec[1], CmdStampaTutti, CmdStampaCart})
        fondo->addWidget(b);
    f2->addLayout(fondo);

    // The hidden fields still belong to the form: the layouts print them.
    auto *nascosti = new QWidget(this);
    nascosti->hide();
    auto *hn = new QHBoxLayout(nascosti);
    for (int n = 0; n <= 56; ++n)
        if (campoManutEsiste(n) && manutCampoNascosto(n))
            hn->addWidget(txtCampo[size_t(n)]);

    auto *root = new QVBoxLayout(this);
    root->addWidget(Frame1);
    root->addWidget(Frame2, 1);
    root->addWidget(nascosti);
    resize(1180, 900);

    connect(cmdTrovaDispo, &QPushButton::clicked, this, &FrmManut::cmdTrovaDispo_Click);
    connect(cmdRicerca, &QPushButton::clicked, this, &FrmManut::cmdRicerca_Click);
    connect(ListPezze, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r < 0 || r >= m_pezze.size())
            return;
        const Amount scelta = m_pezze[r];
        // Another piece over edits not stored: asked first; No keeps the
        // piece in hand, its typing and its entry.
        if (m_progressivo && (*m_progressivo != scelta || m_codiciPezze.value(r) != m_dispoPezza)
            && !lasciaModifiche()) {
            const QSignalBlocker fermo(ListPezze);
            ListPezze->setCurrentRow(-1);
            ListPezze->setCurrentRow(rigaDellaPezza(*m_progressivo, m_dispoPezza));
            return;
        }
        caricaPezza(scelta);
    });
    connect(cmdPrec[0], &QPushButton::clicked, this, [this] { cmdPrec_Click(0); });
    connect(cmdPrec[1], &QPushButton::clicked, this, [this] { cmdPrec_Click(1); });
    connect(cmdCercaPezza, &QPushButton::clicked, this, &FrmManut::cmdCercaPezza_Click);
    connect(cmdAddDife, &QPushButton::clicked, this, &FrmManut::cmdAddDife_Click);
    connect(cmdElimDifetto, &QPushButton::clicked, this, &FrmManut::cmdElimDifetto_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &FrmManut::cmdSalva_Click);
    connect(CmdStampaCart, &QPushButton::clicked, this, &FrmManut::CmdStampaCart_Click);
    connect(CmdStampaTutti, &QPushButton::clicked, this, &FrmManut::CmdStampaTutti_Click);
    connect(cmdStampaDife, &QPushButton::clicked, this, &FrmManut::cmdStampaDife_Click);
    connect(cmdDelPezze, &QPushButton::clicked, this, &FrmManut::cmdDelPezze_Click);
    connect(cmdRin, &QPushButton::clicked, this, &FrmManut::cmdRin_Click);
    connect(cmdRinumera, &QPushButton::clicked, this, &FrmManut::cmdRinumera_Click);
    connect(cmdrigenera, &QPushButton::clicked, this, &FrmManut::cmdrigenera_Click);
    connect(chksosp, &QCheckBox::clicked, this, [this] { m_modificata = true; });
}

// ---------------------------------------------------------------- field states

void FrmManut::bloccaCampi()
{
    for (int n = PrimoCampoPezzaModificabile; n <= 56; ++n)
        if (campoManutEsiste(n) && n <= 53)
            txtCampo[size_t(n)]->setReadOnly(true);
    // The work order's fields and the progressive stay read-only throughout.
    for (int n = 1; n <= 10; ++n)
        txtCampo[size_t(n)]->setReadOnly(true);
    colori(-1);
}

void FrmManut::sbloccaCampi()
{
    for (int n = PrimoCampoPezzaModificabile; n <= 53; ++n)
        if (campoManutEsiste(n))
            txtCampo[size_t(n)]->setReadOnly(!campoManutModificabile(n));
    txtCampo[42]->setEnabled(false);
    txtCampo[43]->setEnabled(false);
    colori(-1);
}

void FrmManut::colori(int conFuoco)
{
    for (int n = 0; n <= 56; ++n) {
        if (!campoManutEsiste(n))
            continue;
        QLineEdit *e = txtCampo[size_t(n)];
        const std::optional<QColor> c = CampiPezzaUfficio::colore(e->isReadOnly(), n == conFuoco);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, c ? *c : QPalette().color(QPalette::Base));
        e->setPalette(p);
    }
}

void FrmManut::bottoniPezza(bool abilitati)
{
    for (QPushButton *b : {cmdPrec[0], cmdPrec[1], cmdSalva, CmdStampaCart, CmdStampaTutti})
        b->setEnabled(abilitati);
}

bool FrmManut::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        int n = -1;
        for (int i = 0; i <= 56; ++i)
            if (txtCampo[size_t(i)] == o)
                n = i;
        if (n >= 0 && e->type() == QEvent::FocusIn)
            colori(n);
        if (n >= 0 && e->type() == QEvent::FocusOut) {
            const QString testo = txtCampo[0]->text();
            if (n == 0 && !testo.trimmed().isEmpty() && testo != m_dispoCaricata) {
                if (lasciaModifiche()) {
                    cmdTrovaDispo_Click();
                } else {
                    // The piece in hand stays: so does the code it was loaded under.
                    const bool prima = m_caricamento;
                    m_caricamento = true;
                    txtCampo[0]->setText(m_dispoCaricata);
                    m_caricamento = prima;
                }
            }
            colori(-1);
        }
    }
    return QDialog::eventFilter(o, e);
}

void FrmManut::mostraCampi(const QHash<int, QString> &campi)
{
    m_caricamento = true;
    for (auto it = campi.cbegin(); it != campi.cend(); ++it)
        if (it.key() > 0 && campoManutEsiste(it.key()))
            txtCampo[size_t(it.key())]->setText(it.value());
    m_caricamento = false;
}

QHash<int, QString> FrmManut::campi() const
{
    QHash<int, QString> out;
    for (int n = 0; n <= 56; ++n)
        if (campoManutEsiste(n))
            out[n] = txtCampo[size_t(n)]->text();
    return out;
}

void FrmManut::campoCambiato(int n)
{
    if (n != 11 && n != 12 && n != 13) {
        if (!m_caricamento && m_progressivo && campoManutModificabile(n) && n < 50)
            m_modificata = true;
        return;
    }
    if (!m_caricamento && m_progressivo)
        m_modificata = true;
    QHash<int, QString> c = campi();
    derivatiManut(c, n);
    const bool prima = m_caricamento;
    m_caricamento = true;
    for (int d : {14, 25, 26})
        if (txtCampo[size_t(d)]->text() != c.value(d))
            txtCampo[size_t(d)]->setText(c.value(d));
    m_caricamento = prima;
}

// ---------------------------------------------------------------- work order

void FrmManut::cmdTrovaDispo_Click()
{
    caricaDispo({});
}

void FrmManut::caricaDispo(const QString &codice)
{
    // A blank typed around the code is no part of it: the work order is
    // found by the code, and the field shows the code it was found by.
    const QString dispo = txtCampo[0]->text().trimmed();
    if (dispo != txtCampo[0]->text()) {
        const bool prima = m_caricamento;
        m_caricamento = true;
        txtCampo[0]->setText(dispo);
        m_caricamento = prima;
    }
    m_dispoCaricata = dispo;
    const QString chiave = codice.isEmpty() ? dispo : chiaveCaricata(dispo, codice);
    m_codiceDispo = chiave;
    bloccaCampi();
    bottoniPezza(false);
    m_progressivo.reset();
    m_modificata = false;
    {
        const QSignalBlocker b1(ListPezze);
        ListPezze->clear();
        m_pezze.clear();
        m_codiciPezze.clear();
    }
    ListDif->clear();

    QString errore;
    const std::optional<QHash<int, QString>> dispoCampi =
        campiDispoManut(chiave, m_conn, &errore, nullptr, &m_codiceDispo);
    if (!dispoCampi) {
        if (errore == u"La scheda richiesta non esiste")
            Domanda3(errore, u"Ok"_s, QString(), QString());
        else
            erroreDb(u"Impossibile leggere la disposizione "_s + dispo.trimmed() + u'.', errore);
        txtCampo[0]->setFocus();
        return;
    }
    mostraCampi(*dispoCampi);
    m_cliente = dispoCampi->value(1);
    QStringList codici;
    const std::optional<QList<Amount>> pezze = pezzeDispoManut(m_codiceDispo, m_conn, &errore, &codici);
    if (!pezze || pezze->isEmpty()) {
        if (!pezze)
            erroreDb(u"Impossibile leggere le pezze della disposizione "_s + dispo.trimmed() + u'.', errore);
        return;
    }
    {
        const QSignalBlocker b1(ListPezze);
        m_pezze = *pezze;
        m_codiciPezze = codici;
        for (const Amount &p : m_pezze)
            ListPezze->addItem(NullInTesto(DbValue(p)));
    }
    QString messaggio;
    ManutPezze run(agganciCorrenti(), m_conn);
    const std::optional<NormaManut> norma = run.normaCliente(m_cliente, &messaggio);
    if (!norma) {
        msgBox(messaggio);
        return;
    }
    labels::LayoutFile *file = agganci && agganci->layout ? agganci->layout : &labels::LayoutFile::program();
    file->refresh();
    for (int i = 0; i < 5; ++i) {
        const QString layout = norma->layout[size_t(i)];
        QCheckBox *c = chketic[size_t(i)];
        if (!layout.trimmed().isEmpty()) {
            c->setText(file->value(sezioneEtichettaManut(layout), u"Nome"_s));
            c->show();
            c->setChecked(true);
        } else {
            c->hide();
            c->setChecked(false);
        }
    }
    ListPezze->setCurrentRow(0);
}

void FrmManut::cmdRicerca_Click()
{
    const RichiestaRicerca r = pieces::richiestaDispoAperte(ChkVisChiuse->isChecked());
    const QString codice = (scegliDispo ? scegliDispo(r) : frmZTricerca::Apri(r)).trimmed();
    if (codice.isEmpty() || !lasciaModifiche())
        return;
    txtCampo[0]->setText(codice);
    cmdTrovaDispo_Click();
}

// ---------------------------------------------------------------- piece

bool FrmManut::caricaPezza(Amount progressivo, QString *errore)
{
    ListDif->clear();
    const QString codice = codiceDellaVoce(progressivo);
    QString motivo;
    bool assente = false;
    const std::optional<PezzaManut> p = caricaPezzaManut(codice, progressivo, m_conn, &motivo, &assente);
    if (!p) {
        // A piece that cannot be read is said: shown as none, it would pass
        // for a piece no longer stored, its defects for none.
        if (errore)
            *errore = motivo;
        else if (!assente)
            erroreDb(u"Impossibile leggere la pezza %1 della dispo %2."_s.arg(NullInTesto(DbValue(progressivo)),
                                                                          codice.trimmed()),
                     motivo);
        // The piece shown before is let go: left on screen beside the entry
        // chosen, an edit and a save would store it on that piece.
        if (m_progressivo)
            lasciaPezza(false);
        return false;
    }
    chksosp->setEnabled(true);
    chksosp->setChecked(p->sospesa);
    m_sospesaCaricata = p->sospesa;
    m_progressivo = progressivo;
    // What the piece's commands address it by: where it was loaded from.
    m_dispoPezza = p->dispo;
    m_numero = NullInValuta(DbValue(p->campi.value(41)));
    m_versione = p->versione;
    m_riga = p->riga;
    sbloccaCampi();
    bottoniPezza(true);
    QHash<int, QString> c = p->campi;
    c.remove(0);
    mostraCampi(c);
    // Shown anew, the derived values follow the piece's figures.
    m_caricamento = true;
    campoCambiato(11);
    m_caricamento = false;
    ListDif->addItems(p->righeDifetti);
    m_modificata = false;
    return true;
}

void FrmManut::ricaricaDifetti()
{
    ListDif->clear();
    if (!m_progressivo)
        return;
    QString errore;
    if (const auto righe = righeDifettiManut(m_dispoPezza, *m_progressivo, m_conn, &errore))
        ListDif->addItems(*righe);
    else
        erroreDb(u"Impossibile leggere i difetti della pezza %1 della dispo %2."_s.arg(
                     NullInTesto(DbValue(*m_progressivo)), m_dispoPezza.trimmed()),
                 errore);
}

void FrmManut::cmdPrec_Click(int index)
{
    const int attuale = ListPezze->currentRow();
    const int voci = ListPezze->count();
    if (attuale < 0) {
        if (index == 1 && voci > 0)
            ListPezze->setCurrentRow(0);
        return;
    }
    const int nuovo = passoPezzaManut(attuale, voci, index == 1);
    if (nuovo >= 0 && nuovo != attuale)
        ListPezze->setCurrentRow(nuovo);
}

int FrmManut::rigaDellaPezza(Amount progressivo, const QString &codice) const
{
    for (int i = 0; i < m_pezze.size(); ++i)
        if (m_pezze[i] == progressivo && m_codiciPezze.value(i) == codice)
            return i;
    return -1;
}

QString FrmManut::codiceDellaVoce(Amount progressivo) const
{
    const int r = ListPezze->currentRow();
    if (r >= 0 && r < m_pezze.size() && m_pezze[r] == progressivo)
        return m_codiciPezze.value(r, m_codiceDispo);
    if (m_progressivo && *m_progressivo == progressivo)
        return m_dispoPezza;
    const qsizetype i = m_pezze.indexOf(progressivo);
    return i >= 0 ? m_codiciPezze.value(i, m_codiceDispo) : m_codiceDispo;
}

QString FrmManut::codicePezze() const
{
    if (!m_codiciPezze.isEmpty() && m_codiciPezze.count(m_codiciPezze.first()) == m_codiciPezze.size())
        return m_codiciPezze.first();
    return m_codiceDispo;
}

void FrmManut::selezionaPezza(Amount progressivo, const QString &codice)
{
    int i = rigaDellaPezza(progressivo, codice);
    if (i < 0)
        i = int(m_pezze.indexOf(progressivo));
    if (i < 0)
        return;
    if (ListPezze->currentRow() == i)
        caricaPezza(progressivo);
    else
        ListPezze->setCurrentRow(i);
}

ContestoOperazioni FrmManut::contesto() const
{
    ContestoOperazioni ctx = contestoOperazioni(m_codiceDispo);
    ctx.dispo = codicePezze(); // as stored: the context's own is trimmed
    ctx.connessione = m_conn;
    // By progressive, whatever zerirad.ini holds or whether it can be read.
    ctx.generale = false;
    ctx.zeriradIlleggibile = false;
    return ctx;
}

void FrmManut::cmdCercaPezza_Click()
{
    // Every piece of the work order is listed here: the found one always is.
    // A piece chosen over edits not stored is asked about before it is
    // looked for: No is a search closed without a choice.
    const PezzaCercata c = cercaPezza(contesto(), true, [this](const RichiestaRicerca &r) {
        const QString scelta = scegliPezza ? scegliPezza(r) : frmZTricerca2::Apri(r);
        return scelta.trimmed().isEmpty() || lasciaModifiche() ? scelta : QString();
    });
    // A number no piece bears: the work order and its list stay, the piece
    // in hand is let go.
    if (c.esito == PezzaCercata::Esito::Inesistente)
        lasciaPezza();
    if (c.esito != PezzaCercata::Esito::Trovata)
        return;
    txtCampo[0]->setText(c.dispo);
    caricaDispo(c.chiave);
    selezionaPezza(c.progressivo, c.chiave);
}

// ---------------------------------------------------------------- defects and save

void FrmManut::cmdAddDife_Click()
{
    const QString dispo = txtCampo[0]->text().trimmed();
    const QString prog = txtCampo[10]->text().trimmed();
    if (!dispo.isEmpty() && !prog.isEmpty() && m_progressivo) {
        // A defect written moves the piece's save count: the piece's edits
        // are stored first, and the piece read again after, so that its
        // next save is no clash with this form's own write.
        if (m_modificata && !cmdSalva_Click())
            return;
        ContestoDifetti ctx;
        ctx.connessione = m_conn;
        ctx.dispo = m_dispoPezza;
        ctx.progressivo = *m_progressivo;
        ctx.numeroPezza = m_numero;
        // The piece as loaded: saved elsewhere since, the defect is refused.
        ctx.versione = m_versione;
        ctx.caricata = m_riga;
        ctx.didascalie = didascalieCampiManut();
        VoceEntrata v;
        v.codice = txtCampo[50]->text();
        v.dimensione = txtCampo[51]->text();
        v.da = txtCampo[52]->text();
        v.a = txtCampo[53]->text();
        v.bonifico = txtCampo[54]->text();
        v.posDa = txtCampo[55]->text();
        v.posA = txtCampo[56]->text();
        // A new defect alone: the piece's counts and allowance stay as they are.
        // Written, or refused for another workstation's save: the piece and
        // its defects shown as stored, the frame keeping what was typed.
        const RisultatoDifetti r = confermaDifetto(ctx, std::nullopt, v, ListDif->count());
        if (r.esito == EsitoDifetti::Eseguita || r.cambiata) {
            caricaPezza(*m_progressivo);
            return;
        }
    }
    ricaricaDifetti();
}

void FrmManut::cmdElimDifetto_Click()
{
    QListWidgetItem *i = ListDif->currentItem();
    if (!i || !m_progressivo)
        return;
    // Read before the save below lists the defects again.
    const QString riga = i->text();
    // As for a defect added: the edits stored first, the piece read again.
    if (m_modificata && !cmdSalva_Click())
        return;
    const PezzaCaricataManut caricata{m_versione, m_riga};
    bool cambiata = false;
    // Deleted, or refused for another workstation's save: the piece and its
    // defects shown as stored.
    if (eliminaDifettoManut({m_dispoPezza, *m_progressivo, m_numero}, riga, m_conn, &caricata, &cambiata)
        || cambiata)
        caricaPezza(*m_progressivo);
    else
        ricaricaDifetti();
}

bool FrmManut::cmdSalva_Click()
{
    if (!m_progressivo)
        return false;
    bool cambiata = false;
    if (!salvaPezzaManut({m_dispoPezza, *m_progressivo, m_numero}, m_versione, m_riga, campi(), chksosp->isChecked(),
                         m_conn, &cambiata)) {
        if (cambiata)
            riportaSullaPezzaRegistrata();
        return false;
    }
    // The piece shown again as stored.
    caricaPezza(*m_progressivo);
    return true;
}

void FrmManut::riportaSullaPezzaRegistrata()
{
    // What was typed over the piece as loaded, as the save compares it.
    QList<std::pair<int, QString>> digitati;
    for (const auto &[n, testo] : campi().asKeyValueRange()) {
        const QString colonna = colonnaCampoManut(n).toUpper();
        if (campoManutModificabile(n) && !colonna.isEmpty() && m_riga.contains(colonna)
            && testo != NullInTesto(m_riga.value(colonna)))
            digitati.append({n, testo});
    }
    const bool sospesa = chksosp->isChecked();
    const bool sospesaCambiata = sospesa != m_sospesaCaricata;
    // The piece as stored now, its count with it, and the typing over it:
    // the next save writes these edits alone.
    if (!caricaPezza(*m_progressivo))
        return;
    for (const auto &[n, testo] : digitati)
        txtCampo[size_t(n)]->setText(testo);
    if (sospesaCambiata)
        chksosp->setChecked(sospesa);
    m_modificata = !digitati.isEmpty() || sospesaCambiata;
}

bool FrmManut::lasciaModifiche()
{
    return !m_progressivo || !m_modificata
           || msgBox(u"Le modifiche alla pezza non sono state registrate. Mostrare un'altra pezza senza registrarle?"_s,
                     Buttons::YesNo, Icon::None)
                  == Answer::Yes;
}

void FrmManut::lasciaPezza(bool deseleziona)
{
    // No piece in hand: its fields show none and the operator chooses one
    // again from the list, which keeps its entries.
    m_progressivo.reset();
    m_modificata = false;
    bloccaCampi();
    bottoniPezza(false);
    chksosp->setEnabled(false);
    chksosp->setChecked(false);
    ListDif->clear();
    m_caricamento = true;
    for (int n = 10; n <= 47; ++n)
        if (campoManutEsiste(n) && !manutCampoDispo(n))
            txtCampo[size_t(n)]->clear();
    m_caricamento = false;
    if (!deseleziona)
        return;
    const QSignalBlocker b(ListPezze);
    ListPezze->setCurrentRow(-1);
}

void registerFrmManut()
{
    FormRegistry::instance().registerForm(u"FrmManut"_s, [](const QString &) -> QWidget * { return new FrmManut; });
}

} // namespace tz::pieces
