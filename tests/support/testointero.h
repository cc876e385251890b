#pragma once
// Whether a window shows the whole of every caption and value: the widgets
// whose text is cut by their own size (a label narrower than its words, a
// button narrower than its caption, a list whose rows run past its width),
// and whether a box shows a value whole.
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace tz::test {

// The widest line of `testo` in `fm`.
inline int testoLarghezza(const QFontMetrics &fm, const QString &testo)
{
    int w = 0;
    for (const QString &riga : testo.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(riga));
    return w;
}

// True when the whole of `testo` shows in the box without scrolling: with
// the cursor at its end the text has not moved left (a box scrolls its text
// when it paints). The box keeps its own text.
inline bool testoEntra(QLineEdit *t, const QString &testo)
{
    const auto cursore = [t] {
        t->grab();
        return t->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const QString prima = t->text();
    t->setText(testo);
    t->setCursorPosition(0);
    const int inizio = cursore();
    t->end(false);
    const int fine = cursore();
    t->setText(prima);
    return fine - inizio >= t->fontMetrics().horizontalAdvance(testo) - 1;
}

// One widget: empty when its text shows whole, else what is cut and by how
// much. Widgets without text of their own say nothing.
inline QString testoTagliato(QWidget *w)
{
    const auto descrivi = [w](const QString &testo, int serve, int ha) {
        return QStringLiteral("%1 \"%2\": %3 px for %4").arg(w->objectName(), testo).arg(ha).arg(serve);
    };
    if (auto *l = qobject_cast<QLabel *>(w)) {
        const QString t = l->text();
        if (t.isEmpty() || Qt::mightBeRichText(t))
            return {};
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const int serve = l->heightForWidth(l->width());
            return serve > l->height() ? descrivi(t, serve, l->height()) + QStringLiteral(" high") : QString();
        }
        const int serve = testoLarghezza(l->fontMetrics(), t);
        if (serve > r.width())
            return descrivi(t, serve, r.width());
        const int alto = l->fontMetrics().height() * int(t.count(u'\n') + 1);
        return alto > r.height() + 1 ? descrivi(t, alto, r.height()) + QStringLiteral(" high") : QString();
    }
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        if (b->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.features = b->autoDefault() || b->isDefault() ? QStyleOptionButton::AutoDefaultButton
                                                           : QStyleOptionButton::None;
        const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int serve = testoLarghezza(b->fontMetrics(), QString(b->text()).remove(u'&'));
        if (serve > r.width())
            return descrivi(b->text(), serve, r.width());
        return b->fontMetrics().height() > r.height() ? descrivi(b->text(), b->fontMetrics().height(), r.height())
                                                            + QStringLiteral(" high")
                                                      : QString();
    }
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        if (c->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = c->text();
        const QRect r = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
        const int serve = testoLarghezza(c->fontMetrics(), QString(c->text()).remove(u'&'));
        return serve > r.width() ? descrivi(c->text(), serve, r.width()) : QString();
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return {};
        const int serve = g->fontMetrics().horizontalAdvance(g->title()) + 8;
        return serve > g->width() ? descrivi(g->title(), serve, g->width()) : QString();
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        // The box sized to its longest entry holds every entry.
        const int serve = c->sizeHint().width();
        return serve > c->width() ? descrivi(c->currentText(), serve, c->width()) : QString();
    }
    if (auto *l = qobject_cast<QListWidget *>(w)) {
        if (l->count() == 0)
            return {};
        const int serve = l->sizeHintForColumn(0);
        const int ha = l->viewport()->width();
        return serve > ha ? descrivi(l->item(0)->text(), serve, ha) : QString();
    }
    return {};
}

// Every widget under `radice` that it shows and whose text is cut.
inline QStringList testiTagliati(QWidget *radice)
{
    QStringList out;
    const auto figli = radice->findChildren<QWidget *>();
    for (QWidget *w : figli) {
        if (!w->isVisibleTo(radice))
            continue;
        const QString t = testoTagliato(w);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace tz::test
