#include "domande.h"

#include "convert.h"
#include "dialoghicomuni.h"
#include "frmscoper.h"
#include "settings.h"
#include "platform/ui/prompt.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tz {

namespace {

MostraDomandaFn &hookDomanda()
{
    static MostraDomandaFn fn;
    return fn;
}

MostraLoginFn &hookLogin()
{
    static MostraLoginFn fn;
    return fn;
}

int numeroRisposte(TipoDomanda t)
{
    switch (t) {
    case TipoDomanda::Domanda5: return 5;
    case TipoDomanda::Domanda15: return 15;
    default: return 3;
    }
}

int16_t chiedi(TipoDomanda tipo, const QString &domanda, const QStringList &risposte)
{
    RispostaDomanda = -1;
    RichiestaDomanda r{tipo, trimBlanks(domanda), {}};
    for (int i = 0; i < numeroRisposte(tipo); ++i)
        r.risposte << (i < risposte.size() ? trimBlanks(risposte[i]) : QString());
    if (const auto &h = hookDomanda()) {
        RispostaDomanda = h(r);
        return RispostaDomanda;
    }
    FrmDomanda form(tipo);
    form.imposta(r.domanda, r.risposte);
    form.exec();
    return RispostaDomanda;
}

} // namespace

int16_t Domanda3(const QString &domanda, const QString &risposta1, const QString &risposta2,
                 const QString &risposta3)
{
    return chiedi(TipoDomanda::Domanda3, domanda, {risposta1, risposta2, risposta3});
}

int16_t Domanda3NO(const QString &domanda, const QString &risposta1, const QString &risposta2,
                   const QString &risposta3)
{
    return chiedi(TipoDomanda::Domanda3NO, domanda, {risposta1, risposta2, risposta3});
}

int16_t Domanda5(const QString &domanda, const QString &risposta1, const QString &risposta2,
                 const QString &risposta3, const QString &risposta4, const QString &risposta5)
{
    return chiedi(TipoDomanda::Domanda5, domanda, {risposta1, risposta2, risposta3, risposta4, risposta5});
}

int16_t Domanda15(const QString &domanda, const QStringList &risposte)
{
    return chiedi(TipoDomanda::Domanda15, domanda, risposte);
}

void impostaMostraDomanda(MostraDomandaFn fn)
{
    hookDomanda() = std::move(fn);
}

// ---------------------------------------------------------------- form

FrmDomanda::FrmDomanda(TipoDomanda tipo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_tipo(tipo)
{
    static const char *nomi[] = {"FrmDomanda", "FrmDomandaNO", "FrmDomanda5", "FrmDomanda15"};
    setObjectName(QString::fromLatin1(nomi[int(tipo)]));
    setWindowTitle(QStringLiteral("TarnoZT"));

    QFont f(QStringLiteral("Tahoma"), 9.75);
    f.setBold(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(tw(120), tw(120), tw(120), tw(120));
    root->setSizeConstraint(QLayout::SetFixedSize);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    root->addWidget(Frame1);
    auto *lf = new QVBoxLayout(Frame1);
    lf->setContentsMargins(0, tw(180), 0, 0);
    lf->setSpacing(tw(120));

    ldomanda = new QLabel(Frame1);
    ldomanda->setObjectName(QStringLiteral("ldomanda"));
    ldomanda->setFont(f);
    ldomanda->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ldomanda->setWordWrap(true);
    lf->addWidget(ldomanda);

    m_pulsanti = new QGridLayout;
    m_pulsanti->setHorizontalSpacing(tw(180));
    m_pulsanti->setVerticalSpacing(tw(90));
    lf->addLayout(m_pulsanti);

    const int n = numeroRisposte(tipo);
    for (int i = 0; i < n; ++i) {
        auto *b = new QPushButton(Frame1);
        b->setObjectName(QStringLiteral("risp1_%1").arg(i));
        b->setFont(f);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, i] {
            RispostaDomanda = int16_t(i);
            accept();
        });
        risp1 << b;
    }

    // Tab order: left to right; the NO form starts on the second answer and
    // the fifteen-answer form runs its second row right to left.
    QList<QPushButton *> ordine = risp1;
    if (tipo == TipoDomanda::Domanda3NO)
        ordine.swapItemsAt(0, 1);
    if (tipo == TipoDomanda::Domanda15)
        std::reverse(ordine.begin() + 5, ordine.begin() + 10);
    for (int i = 0; i + 1 < ordine.size(); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);
    disponi();
}

void FrmDomanda::imposta(const QString &domanda, const QStringList &risposte)
{
    ldomanda->setText(testoDaMostrare(trimBlanks(domanda)));
    // The answers are the callers' texts (a price's or a norm's
    // description among them): an "&" in one is drawn, not taken as the
    // mark of the button's key letter.
    for (int i = 0; i < risp1.size(); ++i)
        risp1[i]->setText(i < risposte.size() ? trimBlanks(risposte[i]).replace(u'&', QStringLiteral("&&")) : QString());
    disponi();
}

QList<int> FrmDomanda::risposteMostrate() const
{
    const auto vuota = [this](int i) { return risp1[i]->text().trimmed().isEmpty(); };
    switch (m_tipo) {
    case TipoDomanda::Domanda3:
    case TipoDomanda::Domanda3NO:
        // The second caption decides: without it the first answer alone.
        if (vuota(1))
            return {0};
        if (vuota(2))
            return {0, 1};
        return {0, 1, 2};
    case TipoDomanda::Domanda5:
        if (vuota(4))
            return {0, 1, 2, 3};
        return {0, 1, 2, 3, 4};
    case TipoDomanda::Domanda15:
        break; // every button stays, a blank one still answers its index
    }
    QList<int> tutte;
    for (int i = 0; i < risp1.size(); ++i)
        tutte << i;
    return tutte;
}

void FrmDomanda::disponi()
{
    // Every button as wide as the widest caption needs, never narrower than
    // the form's own 1635 twips; as many to a row as the screen holds (five
    // to a row at most for the fifteen answers), the rows centred.
    const QList<int> mostrate = risposteMostrate();
    int larghezza = tw(1635);
    for (int i : mostrate)
        larghezza = std::max(larghezza, risp1[i]->sizeHint().width());
    const QMargins m = layout()->contentsMargins();
    const int spazio = m_pulsanti->horizontalSpacing();
    const QScreen *s = screen();
    const int schermo = (s ? s->availableGeometry().width() : 1024) - m.left() - m.right() - 2 * tw(120);
    larghezza = std::min(larghezza, schermo);
    int perRiga = m_tipo == TipoDomanda::Domanda15 ? 5 : int(mostrate.size());
    perRiga = std::clamp((schermo + spazio) / (larghezza + spazio), 1, std::max(perRiga, 1));

    while (m_pulsanti->count() > 0)
        delete m_pulsanti->takeAt(0);
    for (int c = 0; c < m_pulsanti->columnCount(); ++c)
        m_pulsanti->setColumnStretch(c, 0);
    for (QPushButton *b : risp1)
        b->setVisible(false);
    // Empty stretching columns either side centre the rows.
    for (int k = 0; k < mostrate.size(); ++k) {
        QPushButton *b = risp1[mostrate[k]];
        b->setFixedSize(larghezza, std::max(tw(675), b->sizeHint().height()));
        m_pulsanti->addWidget(b, k / perRiga, 1 + k % perRiga);
        b->setVisible(true);
    }
    m_pulsanti->setColumnStretch(0, 1);
    m_pulsanti->setColumnStretch(perRiga + 1, 1);
    // The question as wide as the form of old, or as the buttons, but never
    // wider than the screen: on a handheld's narrow screen it wraps instead.
    const int righePulsanti = perRiga * larghezza + (perRiga - 1) * spazio;
    ldomanda->setMinimumWidth(std::min(std::max(tw(9000), righePulsanti), std::max(schermo, righePulsanti)));
    const int altezza = m_tipo == TipoDomanda::Domanda15 ? 3135 : 2055;
    Frame1->setMinimumHeight(tw(altezza));
}

void FrmDomanda::showEvent(QShowEvent *e)
{
    disponi();
    QDialog::showEvent(e);
    const int primo = m_tipo == TipoDomanda::Domanda3NO ? 1 : 0;
    if (primo < risp1.size() && risp1[primo]->isVisible()) {
        risp1[primo]->setFocus();
        risp1[primo]->setDefault(true);
    }
}

// ---------------------------------------------------------------- operator

std::optional<QString> ScegliOperatore()
{
    const bool grande = LeggiIni(pathZeriradIni(), QStringLiteral("Zerirad"), QStringLiteral("Qvd")) == u"O";
    std::optional<QString> scelto;
    if (const auto &h = hookLogin()) {
        scelto = h(grande);
        if (scelto)
            OperatoreScelto = *scelto; // the scripted login stands for the dialog
    } else {
        FrmScOper *form = grande ? new FrmScOperBig : new FrmScOper;
        if (form->exec() == QDialog::Accepted)
            scelto = OperatoreScelto;
        delete form;
    }
    // A cancelled login ends what asked for it, never the program: the
    // station the office opened closes and the office stays; a station
    // started on its own has nothing else open, so the program ends with it.
    if (!scelto)
        return std::nullopt;
    return OperatoreScelto;
}

void impostaMostraLogin(MostraLoginFn fn)
{
    hookLogin() = std::move(fn);
}

} // namespace tz
