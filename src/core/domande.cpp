#include "domande.h"

#include "convert.h"
#include "dialoghicomuni.h"
#include "frmscoper.h"
#include "settings.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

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

    const bool quindici = tipo == TipoDomanda::Domanda15;
    const int frameW = quindici ? 9060 : 9000;
    const int frameH = quindici ? 3135 : 2055;
    setFixedSize(tw(frameW + 240), tw(frameH + 240));

    QFont f(QStringLiteral("Tahoma"), 9.75);
    f.setBold(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->resize(tw(frameW), tw(frameH));

    ldomanda = new QLabel(Frame1);
    ldomanda->setObjectName(QStringLiteral("ldomanda"));
    ldomanda->setFont(f);
    ldomanda->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ldomanda->setWordWrap(true);
    ldomanda->setGeometry(0, tw(180), tw(9000), tw(915));

    const int n = numeroRisposte(tipo);
    for (int i = 0; i < n; ++i) {
        int left = 0, top = 840;
        switch (tipo) {
        case TipoDomanda::Domanda5: {
            static const int lefts[5] = {120, 1920, 3720, 5520, 7260};
            left = lefts[i];
            break;
        }
        case TipoDomanda::Domanda15: {
            static const int lefts[5] = {120, 1920, 3720, 5460, 7260};
            static const int tops[3] = {720, 1500, 2250};
            left = lefts[i % 5];
            top = tops[i / 5];
            break;
        }
        default: {
            static const int lefts[3] = {1680, 3660, 5640};
            left = lefts[i];
            break;
        }
        }
        auto *b = new QPushButton(Frame1);
        b->setObjectName(QStringLiteral("risp1_%1").arg(i));
        b->setFont(f);
        b->setGeometry(tw(left), tw(top), tw(1635), tw(675));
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
    if (quindici)
        std::reverse(ordine.begin() + 5, ordine.begin() + 10);
    for (int i = 0; i + 1 < ordine.size(); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);
}

void FrmDomanda::imposta(const QString &domanda, const QStringList &risposte)
{
    ldomanda->setText(trimBlanks(domanda));
    for (int i = 0; i < risp1.size(); ++i)
        risp1[i]->setText(i < risposte.size() ? trimBlanks(risposte[i]) : QString());
    disponi();
}

void FrmDomanda::disponi()
{
    Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
    ldomanda->setGeometry(0, ldomanda->y(), Frame1->width(), ldomanda->height());
    auto vuota = [this](int i) { return risp1[i]->text().trimmed().isEmpty(); };
    auto metti = [this](int i, int left, bool visibile) {
        risp1[i]->move(tw(left), risp1[i]->y());
        risp1[i]->setVisible(visibile);
    };
    switch (m_tipo) {
    case TipoDomanda::Domanda3:
    case TipoDomanda::Domanda3NO:
        if (vuota(1)) {
            metti(0, 3500, true);
            metti(1, 3660, false);
            metti(2, 5640, false);
        } else if (vuota(2)) {
            metti(0, 2000, true);
            metti(1, 5000, true);
            metti(2, 5640, false);
        } else {
            metti(0, 1000, true);
            metti(1, 3500, true);
            metti(2, 6000, true);
        }
        break;
    case TipoDomanda::Domanda5:
        if (vuota(4)) {
            static const int lefts[4] = {900, 2700, 4500, 6300};
            for (int i = 0; i < 4; ++i)
                metti(i, lefts[i], true);
            metti(4, 7260, false);
        } else {
            static const int lefts[5] = {120, 1920, 3720, 5520, 7260};
            for (int i = 0; i < 5; ++i)
                metti(i, lefts[i], true);
        }
        break;
    case TipoDomanda::Domanda15:
        break; // every button stays, a blank one still answers its index
    }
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
    if (!scelto) {
        FineProgramma();
        return std::nullopt;
    }
    return OperatoreScelto;
}

void impostaMostraLogin(MostraLoginFn fn)
{
    hookLogin() = std::move(fn);
}

} // namespace tz
