// Every form the registry can make, opened at its default size on the demo's
// data, fits a 1280x1024 screen and shows its texts whole: the window (with
// room for its frame and title) is no larger than the screen, no scroll area
// needs its scroll bars, and no caption of a button, label, box, tab or
// column header, nor a value in a list, nor the value a text box, a combo
// or a spin box shows, is cut short. Later forms keep the
// rule because the test walks whatever the registry holds.
#include "app/areas.h"
#include "billing/scambio/frmsowre.h"
#include "core/demo.h"
#include "core/formregistry.h"
#include "core/frmscoper.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QAbstractSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace tz {
namespace {

// The offscreen platform's screen made the office's 1280x1024 before the
// application starts (forms that size themselves to the screen see that one).
const bool kSchermoUfficio = [] {
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    if (qpa.isEmpty() || qpa == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TZ_TEST_SUPPORT_DIR "/../app/schermo1280x1024.json");
    return true;
}();

// The screen the office works at, less the window manager's frame and title.
constexpr int kLarghezzaUtile = 1280 - 8;
constexpr int kAltezzaUtile = 1024 - 40;
// Rows of a list whose values are measured.
constexpr int kRigheMisurate = 40;

// Forms that take the whole screen by design and lay themselves out over
// whatever screen they are given: measured at the usable screen size.
const QStringList kSchermoIntero{u"frmTarno"_s, u"frmTarnoMini"_s};

// The argument a form needs to open at all (the opener always hands one).
QString argomentoDi(const QString &nome)
{
    if (nome.compare(u"frmScadenzeModi"_s, Qt::CaseInsensitive) == 0)
        return u"1,2,1,1,1"_s;
    if (nome.compare(u"frmdataeva"_s, Qt::CaseInsensitive) == 0)
        return u"visitata 2600001 S"_s;
    return {};
}

QString senzaAcceleratori(QString t)
{
    t.replace(u"&&"_s, u"\x01"_s);
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

int larghezzaTesto(const QFontMetrics &fm, const QString &testo)
{
    int w = 0;
    for (const QString &riga : testo.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(riga));
    return w;
}

QString nomeDi(const QWidget *w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += u" "_s + w->objectName();
    return n;
}

class Misura {
public:
    explicit Misura(QWidget *form) : m_form(form) {}

    void controlla()
    {
        const QList<QWidget *> tutti = m_form->findChildren<QWidget *>();
        for (QWidget *w : tutti) {
            if (!w->isVisibleTo(m_form) || w->window() != m_form)
                continue;
            // A control parked outside the window (a shortcut's button) shows nothing.
            if (!QRect(w->mapTo(m_form, QPoint(0, 0)), w->size()).intersects(m_form->rect()))
                continue;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                pulsante(b);
            else if (auto *l = qobject_cast<QLabel *>(w))
                etichetta(l);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                riquadro(g);
            else if (auto *t = qobject_cast<QTabBar *>(w))
                linguette(t);
            else if (auto *v = qobject_cast<QAbstractItemView *>(w))
                elenco(v);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                casella(e);
            else if (auto *c = qobject_cast<QComboBox *>(w))
                tendina(c);
            if (auto *s = qobject_cast<QScrollArea *>(w))
                scorrimento(s);
        }
    }

    // Every page of every stacked widget (tab pages, wizard steps) in turn.
    void controllaPagine()
    {
        controlla();
        const QList<QStackedWidget *> pile = m_form->findChildren<QStackedWidget *>();
        for (QStackedWidget *p : pile) {
            if (!p->isVisibleTo(m_form))
                continue;
            const int prima = p->currentIndex();
            for (int i = 0; i < p->count(); ++i) {
                if (i == prima)
                    continue;
                p->setCurrentIndex(i);
                assesta();
                controlla();
            }
            p->setCurrentIndex(prima);
            assesta();
        }
    }

    void assesta()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    std::set<std::string> difetti;

private:
    void difetto(const QWidget *w, const QString &testo, int serve, int ha)
    {
        difetti.insert(u"%1 \"%2\": needs %3 px, has %4"_s.arg(nomeDi(w), testo).arg(serve).arg(ha).toStdString());
    }

    void pulsante(QAbstractButton *b)
    {
        const QString testo = senzaAcceleratori(b->text());
        if (testo.isEmpty())
            return;
        const QFontMetrics fm = b->fontMetrics();
        int disponibile = 0;
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(p);
            opt.rect = p->rect();
            disponibile = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p).width();
            if (!p->icon().isNull())
                disponibile -= p->iconSize().width() + 4;
        } else if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.rect = b->rect();
            const bool casella = qobject_cast<QCheckBox *>(b) != nullptr;
            disponibile = b->style()
                              ->subElementRect(casella ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                               &opt, b)
                              .width();
        } else {
            return; // tool buttons and the like draw what fits by design
        }
        const int serve = larghezzaTesto(fm, testo);
        if (serve > disponibile)
            difetto(b, testo, serve, disponibile);
    }

    void etichetta(QLabel *l)
    {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return;
        const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int rientro = std::max(l->indent(), 0);
        const int disponibile = cr.width() - rientro;
        QString testo = l->text();
        const bool ricco = l->textFormat() == Qt::RichText
                           || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(testo));
        if (l->wordWrap() || ricco) {
            // Wrapped text: the height its width needs must be there.
            const int serveAlto = l->heightForWidth(l->width());
            if (serveAlto > l->height() + 1)
                difetti.insert(u"%1 \"%2\": needs %3 px of height, has %4"_s.arg(nomeDi(l), testo.left(60))
                                   .arg(serveAlto)
                                   .arg(l->height())
                                   .toStdString());
            if (ricco && !l->wordWrap()) {
                QTextDocument doc;
                doc.setDefaultFont(l->font());
                doc.setHtml(testo);
                doc.setDocumentMargin(0);
                const int serve = int(std::ceil(doc.idealWidth()));
                if (serve > disponibile)
                    difetto(l, doc.toPlainText().left(60), serve, disponibile);
            }
            return;
        }
        const int serve = larghezzaTesto(l->fontMetrics(), senzaAcceleratori(testo));
        if (serve > disponibile)
            difetto(l, testo, serve, disponibile);
    }

    void riquadro(QGroupBox *g)
    {
        const QString testo = senzaAcceleratori(g->title());
        if (testo.isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.rect = g->rect();
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opt.textAlignment = g->alignment();
        const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The style sizes the label to its text; the box's own width cuts it.
        const int disponibile = g->width() - std::max(r.left(), 0);
        const int serve = g->fontMetrics().horizontalAdvance(testo);
        if (serve > disponibile)
            difetto(g, testo, serve, disponibile);
    }

    void linguette(QTabBar *t)
    {
        const QFontMetrics fm = t->fontMetrics();
        const int spazio = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const QString testo = senzaAcceleratori(t->tabText(i));
            const QRect r = t->tabRect(i);
            const int serve = fm.horizontalAdvance(testo) + spazio;
            const int disponibile = std::min(r.right(), t->width() - 1) - std::max(r.left(), 0) + 1;
            if (serve > disponibile)
                difetto(t, testo, serve, disponibile);
        }
    }

    void elenco(QAbstractItemView *v)
    {
        QHeaderView *h = nullptr;
        if (auto *tv = qobject_cast<QTableView *>(v))
            h = tv->horizontalHeader();
        else if (auto *tr = qobject_cast<QTreeView *>(v))
            h = tr->header();
        QAbstractItemModel *m = v->model();
        if (!h || !m || h->isHidden())
            return;
        const QFontMetrics fh = h->fontMetrics();
        const int margine = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const QFontMetrics fv = v->fontMetrics();
        const int margineCella = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                continue;
            const int ha = h->sectionSize(c);
            const QString titolo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!titolo.isEmpty() && larghezzaTesto(fh, titolo) + margine > ha)
                difetto(h, titolo, larghezzaTesto(fh, titolo) + margine, ha);
            const int righe = std::min(m->rowCount(), kRigheMisurate);
            for (int r = 0; r < righe; ++r) {
                const QModelIndex i = m->index(r, c);
                const QString valore = i.data(Qt::DisplayRole).toString();
                if (valore.isEmpty())
                    continue;
                int serve = larghezzaTesto(fv, valore) + margineCella;
                if (qobject_cast<QTreeView *>(v) && c == 0)
                    serve += static_cast<QTreeView *>(v)->indentation();
                if (i.data(Qt::CheckStateRole).isValid())
                    serve += v->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, v) + 4;
                if (serve > ha) {
                    difetto(v, u"%1: %2"_s.arg(titolo, valore), serve, ha);
                    break; // one value per column says it
                }
            }
        }
    }

    // A text box's value (a combo's or a spin box's too: their text is a
    // line edit inside them, placed in their edit field) within the box, its
    // frame, its margins and the line edit's own margin of 2 px a side.
    void casella(QLineEdit *e)
    {
        const QString testo = e->displayText();
        if (testo.isEmpty() || e->echoMode() != QLineEdit::Normal)
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        const int disponibile = r.width() - m.left() - m.right() - 2 * 2;
        const int serve = e->fontMetrics().horizontalAdvance(testo);
        if (serve > disponibile) {
            QWidget *chi = e;
            if (qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                chi = e->parentWidget();
            difetto(chi, testo, serve, disponibile);
        }
    }

    // A combo that cannot be typed in draws its current text in its edit
    // field, a pixel in from each side.
    void tendina(QComboBox *c)
    {
        if (c->isEditable())
            return; // its line edit is measured as a text box
        const QString testo = c->currentText();
        if (testo.isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.rect = c->rect();
        opt.editable = false;
        opt.frame = c->hasFrame();
        opt.currentText = testo;
        opt.subControls = QStyle::SC_All;
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        int disponibile = r.width() - 2;
        if (!c->itemIcon(c->currentIndex()).isNull())
            disponibile -= c->iconSize().width() + 4;
        const int serve = c->fontMetrics().horizontalAdvance(testo);
        if (serve > disponibile)
            difetto(c, testo, serve, disponibile);
    }

    // " (tab ...)" when the widget is a page of a tab widget.
    static QString paginaDi(QWidget *w)
    {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *t = qobject_cast<QTabWidget *>(p))
                return t->indexOf(w) >= 0 ? u" (tab \"%1\")"_s.arg(t->tabText(t->indexOf(w))) : QString();
        return {};
    }

    void scorrimento(QScrollArea *s)
    {
        if (s->horizontalScrollBar()->maximum() > 0 || s->verticalScrollBar()->maximum() > 0)
            difetti.insert(u"%1: scrolls (%2 x %3 more)"_s.arg(nomeDi(s) + paginaDi(s))
                               .arg(s->horizontalScrollBar()->maximum())
                               .arg(s->verticalScrollBar()->maximum())
                               .toStdString());
    }

    QWidget *m_form;
};

class FormFitTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
        QString errore;
        ASSERT_TRUE(scriviDatiDemo(conn(), &errore)) << errore.toStdString();
    }
};

// The window's size against the screen, then its texts page by page.
std::string misuraForm(QWidget *w)
{
    std::string esito;
    Misura misura(w);
    misura.assesta();
    const QSize s = w->size();
    if (s.width() > kLarghezzaUtile || s.height() > kAltezzaUtile)
        esito += "\n  the window is " + std::to_string(s.width()) + "x" + std::to_string(s.height());
    misura.controllaPagine();
    for (const std::string &d : misura.difetti)
        esito += "\n  " + d;
    return esito;
}

TEST_P(FormFitTest, EveryFormFitsTheScreenWithItsTextsWhole)
{
    ScriptedPromptService prompts;
    // A form that asks first in a dialog of its own (a search before the
    // form opens): the dialog is measured with what it shows, then closed.
    std::map<std::string, std::string> esiti;
    QString aperto;
    QTimer guardia;
    guardia.setInterval(20);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m)
            return;
        const std::string chi = (aperto + u" > "_s + nomeDi(m)).toStdString();
        if (!esiti.count(chi))
            esiti[chi] = misuraForm(m);
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else
            m->close();
    });
    guardia.start();
    // A form that ends the program when it closes (the station) ends
    // nothing here: every later event loop of the test program (a modal
    // dialog, a wait) would return at once.
    struct FineFinta {
        FineFinta() { impostaFineProgramma([] {}); }
        ~FineFinta() { impostaFineProgramma({}); }
    } fineFinta;
    const QStringList nomi = FormRegistry::instance().formNames();
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString &nome : nomi) {
        aperto = nome;
        QPointer<QWidget> w = FormRegistry::instance().create(nome, argomentoDi(nome));
        if (!w)
            continue; // the form declined to open (and said so)
        // Nor does the exchange's batch window once its run is over.
        if (auto *batch = qobject_cast<frmSowre *>(w.data()))
            batch->fine = nullptr;
        if (kSchermoIntero.contains(nome, Qt::CaseInsensitive))
            w->resize(kLarghezzaUtile, kAltezzaUtile);
        w->show();
        esiti[nome.toStdString()] = misuraForm(w);
        if (w) {
            w->hide();
            delete w.data();
        }
        QCoreApplication::processEvents();
    }
    for (const auto &[chi, esito] : esiti)
        if (!esito.empty())
            ADD_FAILURE() << chi << " does not fit 1280x1024 with its texts whole:" << esito;
}

TZ_INSTANTIATE_DB_TEST(FormFitTest);

} // namespace
} // namespace tz

