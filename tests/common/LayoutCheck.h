#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "view/Fonts.h"

// Checks of a page as a user sees it: no two controls a user works with lie over each other, and
// no text is cut. Each returns the faults it found, as readable lines; empty when the page is fine.
namespace LayoutCheck {

// The main window's default size, at which the pages are looked at first. DD_LAYOUT_SIZE
// (e.g. "1920x1080") looks at them at another size, as on a larger screen.
inline QSize defaultLayoutSize() {
    const QStringList parts = qEnvironmentVariable("DD_LAYOUT_SIZE").split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return QSize(parts[0].toInt(), parts[1].toInt());
    return QSize(1500, 800);
}
inline const QSize kDefaultSize = defaultLayoutSize();

inline bool isControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// The part of `w` that can be seen inside `root`: its rectangle cut by every parent's.
inline QRect visibleRect(const QWidget* w, const QWidget* root) {
    QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        r &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
    return r & root->rect();
}

inline QString describe(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text().isEmpty() ? b->toolTip() : b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    return QStringLiteral("%1 \"%2\" [%3]")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text.left(30));
}

// Whether `w` lies in the rows of a list or grid that scrolls them (below `root`): a bar may hide
// such rows, which the user scrolls into view, but not those of a list that shows all of them.
inline bool inScrollingRows(const QWidget* w, const QWidget* root) {
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (const auto* view = qobject_cast<const QAbstractItemView*>(p))
            return view->verticalScrollBar()->maximum() > 0;
    return false;
}

// Whether `w` is laid over a page rather than into it, or lies in what is: an information bar, the
// desk's notification bell. Such a widget may lie over the foot of a list, a grid or a long text,
// whose lines scroll, but over nothing else a user works with; it keeps no room of its own.
inline bool floatsOver(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("InfoBar") ||
            w->objectName() == QLatin1String("notificationButton"))
            return true;
    return false;
}

// Whether `w` may lie where `other` is: one floats over the page, the other scrolls its lines.
inline bool mayOverlap(const QWidget* w, const QWidget* other, const QWidget* root) {
    return floatsOver(w) && !floatsOver(other) &&
           (qobject_cast<const QAbstractScrollArea*>(other) || inScrollingRows(other, root));
}

// Whether `header` is a grid's own header under what the grid lays over its edges (a column that
// stays fixed while the others scroll under it).
inline bool underOwnGridsOverlay(const QWidget* header, const QWidget* other) {
    const QWidget* grid = header->parentWidget();
    return qobject_cast<const QHeaderView*>(header) &&
           qobject_cast<const QAbstractItemView*>(grid) && grid->isAncestorOf(other);
}

// Controls within one another (a box's own clear button, a combo box's editor) do not count.
inline QStringList overlappingControls(const QWidget* root) {
    QList<const QWidget*> controls;
    QList<QRect> rects;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(root) || w->window() != root->window())
            continue;
        const QRect r = visibleRect(w, root);
        if (r.width() <= 1 || r.height() <= 1)
            continue;
        controls << w;
        rects << r;
    }
    QStringList faults;
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls.at(i);
            const QWidget* b = controls.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || mayOverlap(a, b, root) ||
                mayOverlap(b, a, root) || underOwnGridsOverlay(a, b) || underOwnGridsOverlay(b, a))
                continue;
            // Shared edges of neighbouring controls are no overlap.
            const QRect common = rects.at(i) & rects.at(j);
            if (common.width() > 2 && common.height() > 2)
                faults << describe(a) + QStringLiteral(" overlaps ") + describe(b);
        }
    return faults;
}

// Controls a user cannot bring into view in `window`: every shown, enabled control lies inside
// the window, or inside scroll areas that show it once they are scrolled to it with the scroll
// bars they have (a control larger than such an area shows as much of itself as the area holds).
// The scroll areas are left scrolled. A control in the rows of a list or grid goes with the list.
inline QStringList unreachableControls(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        bool inRows = false;
        bool putAway = false;
        QSize room = window->size();
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(p))
                inRows = true;
            // A panel moved out of its page (slid away until it is called) is put away, not cut:
            // a layout keeps what it lays out inside its widget.
            if (p->parentWidget() && !p->geometry().intersects(p->parentWidget()->rect()))
                putAway = true;
            auto* area = qobject_cast<QScrollArea*>(p);
            if (inRows || !area || !area->widget() || !area->widget()->isAncestorOf(w))
                continue;
            const int across = area->horizontalScrollBar()->value();
            const int down = area->verticalScrollBar()->value();
            // The whole control, not only its text cursor as ensureWidgetVisible() would.
            const QRect place(w->mapTo(area->widget(), QPoint()), w->size());
            area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                                place.height() / 2 + 1);
            if ((area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                 area->horizontalScrollBar()->value() != across) ||
                (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                 area->verticalScrollBar()->value() != down))
                faults << describe(w) + QStringLiteral(" lies where its area has no scroll bar");
            room = room.boundedTo(area->viewport()->size());
        }
        if (inRows || putAway)
            continue;
        const QRect seen = visibleRect(w, window);
        // A pixel or two cut off an edge (a tab bar's corner button) leaves the control usable.
        const QSize needed = w->size().boundedTo(room) - QSize(2, 2);
        if (seen.width() < needed.width() || seen.height() < needed.height())
            faults << describe(w) + QStringLiteral(" shows %1x%2 of %3x%4")
                                        .arg(seen.width())
                                        .arg(seen.height())
                                        .arg(w->width())
                                        .arg(w->height());
    }
    return faults;
}

// Grows the shown widget `w` until none of the holders that scroll a page where the window lacks
// room for it (FitScroll) has to scroll, and answers its size then: at its least size a shell
// shows its page whole, as the page's own least size asks.
inline QSize growUntilUnscrolled(QWidget* w) {
    for (int round = 0; round < 8; ++round) {
        // The holders lay their pages out, and show or hide their scroll bars, as events come.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QSize more(0, 0);
        for (QScrollArea* holder : w->findChildren<QScrollArea*>(QStringLiteral("fitScroll"))) {
            const QWidget* page = holder->widget();
            if (!holder->isVisible() || !page)
                continue;
            // A holder gives its page at least the page's least size.
            QSize need = page->minimumSizeHint().expandedTo(page->minimumSize());
            if (page->hasHeightForWidth())
                need.setHeight(qMax(need.height(), page->heightForWidth(holder->width())));
            more = more.expandedTo(need.expandedTo(page->size()) - holder->size());
        }
        more = more.expandedTo(QSize(0, 0));
        if (more.isNull())
            break;
        w->resize(w->size() + more);
    }
    QCoreApplication::processEvents();
    return w->size();
}

// Controls laid out smaller than their layout may make them (a page squeezed below its minimum
// size): a box narrower than its text, a button lower than its label. Lists, grids and text
// areas scroll what they cannot show and are left out.
inline QStringList squeezedControls(const QWidget* root) {
    QStringList faults;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!isControl(w) || qobject_cast<const QAbstractScrollArea*>(w) || !w->isVisibleTo(root) ||
            w->window() != root->window() || !w->parentWidget() || !w->parentWidget()->layout() ||
            w->parentWidget()->layout()->indexOf(const_cast<QWidget*>(w)) < 0)
            continue;
        // The least size a layout gives the control, as Qt's layouts reckon it.
        const QSizePolicy policy = w->sizePolicy();
        const auto least = [](QSizePolicy::Policy p, int hint, int leastHint, int set) {
            if (set > 0)
                return set;
            if (p == QSizePolicy::Ignored)
                return 0;
            return (p & QSizePolicy::ShrinkFlag) ? leastHint : qMax(hint, leastHint);
        };
        const int width = least(policy.horizontalPolicy(), w->sizeHint().width(),
                                w->minimumSizeHint().width(), w->minimumWidth());
        const int height = least(policy.verticalPolicy(), w->sizeHint().height(),
                                 w->minimumSizeHint().height(), w->minimumHeight());
        if (w->width() + 1 < qMin(width, w->maximumWidth()) ||
            w->height() + 1 < qMin(height, w->maximumHeight()))
            faults << describe(w) + QStringLiteral(" is %1x%2, its layout's least is %3x%4")
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(width)
                                        .arg(height);
    }
    return faults;
}

// The empty band at the foot of `root`: from the lowest text or control it shows to its bottom
// edge. A page or dialog keeps no room there for a message that is not up.
inline int blankFoot(const QWidget* root) {
    int lowest = 0;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->window() != root->window() || floatsOver(w) ||
            (!isControl(w) && !qobject_cast<const QLabel*>(w)))
            continue;
        const QRect r = visibleRect(w, root);
        if (!r.isEmpty())
            lowest = qMax(lowest, r.bottom() + 1);
    }
    return root->height() - lowest;
}

// Information bars laid over a control, or out of sight: a bar lies in view and covers nothing a
// user works with, but for the foot of a list, a grid or a long text, whose lines scroll.
inline QStringList coveringBars(const QWidget* root) {
    QStringList faults;
    const QList<const QWidget*> all = root->findChildren<const QWidget*>();
    for (const QWidget* bar : all) {
        if (bar->objectName() != QLatin1String("InfoBar") || !bar->isVisibleTo(root))
            continue;
        const QRect barRect = visibleRect(bar, root);
        if (barRect.size() != bar->size())
            faults << QStringLiteral("an information bar is out of sight: ") + describe(bar);
        for (const QWidget* w : all) {
            if (!isControl(w) || !w->isVisibleTo(root) || bar->isAncestorOf(w) ||
                qobject_cast<const QAbstractScrollArea*>(w) || inScrollingRows(w, root))
                continue;
            const QRect common = barRect & visibleRect(w, root);
            if (common.width() > 2 && common.height() > 2)
                faults << QStringLiteral("an information bar covers ") + describe(w);
        }
    }
    return faults;
}

// Rows of a list or grid that an information bar lies over: a bar may lie over a grid's foot only
// where the grid keeps that band free of rows, so that its last rows scroll clear of the bar.
inline QStringList barsOverRows(const QWidget* root) {
    QStringList faults;
    const QList<const QAbstractItemView*> views = root->findChildren<const QAbstractItemView*>();
    for (const QWidget* bar : root->findChildren<const QWidget*>(QStringLiteral("InfoBar"))) {
        if (!bar->isVisibleTo(root))
            continue;
        const QRect barRect = visibleRect(bar, root);
        for (const QAbstractItemView* view : views) {
            if (!view->isVisibleTo(root) || view->window() != root->window())
                continue;
            const QRect common = barRect & visibleRect(view->viewport(), root);
            if (common.width() <= 2 || common.height() <= 2)
                continue;
            // The rows fill the viewport from its top: one under the covered band's top edge
            // is a row under the bar.
            const QPoint at = view->viewport()->mapFrom(root, common.topLeft() + QPoint(2, 2));
            for (int x = at.x(); x < at.x() + common.width() - 4; x += 8)
                if (view->indexAt(QPoint(x, at.y())).isValid()) {
                    faults << QStringLiteral("an information bar lies over the rows of ") +
                                  describe(view);
                    break;
                }
        }
    }
    return faults;
}

// Scroll bars an information bar lies over: a bar may cover the foot of a list's lines, never
// the scroll bar the user scrolls them with.
inline QStringList barsOverScrollBars(const QWidget* root) {
    QStringList faults;
    const QList<const QScrollBar*> scrollBars = root->findChildren<const QScrollBar*>();
    for (const QWidget* bar : root->findChildren<const QWidget*>(QStringLiteral("InfoBar"))) {
        if (!bar->isVisibleTo(root))
            continue;
        const QRect barRect = visibleRect(bar, root);
        for (const QScrollBar* scroll : scrollBars) {
            if (!scroll->isVisibleTo(root) || scroll->window() != root->window())
                continue;
            const QRect common = barRect & visibleRect(scroll, root);
            if (common.width() > 2 && common.height() > 2)
                faults << QStringLiteral("an information bar lies over a scroll bar of ") +
                              describe(scroll->parentWidget() &&
                                               scroll->parentWidget()->parentWidget()
                                           ? scroll->parentWidget()->parentWidget()
                                           : scroll);
        }
    }
    return faults;
}

// Texts an information bar lies over: a page's title, a form's headings and labels.
inline QStringList barsOverTexts(const QWidget* root) {
    QStringList faults;
    const QList<const QLabel*> labels = root->findChildren<const QLabel*>();
    for (const QWidget* bar : root->findChildren<const QWidget*>(QStringLiteral("InfoBar"))) {
        if (!bar->isVisibleTo(root))
            continue;
        const QRect barRect = visibleRect(bar, root);
        for (const QLabel* label : labels) {
            if (bar->isAncestorOf(label) || !label->isVisibleTo(root) ||
                label->window() != root->window() || floatsOver(label) ||
                (label->text().isEmpty() && label->pixmap().isNull()) ||
                inScrollingRows(label, root))
                continue;
            const QRect common = barRect & visibleRect(label, root);
            if (common.width() > 2 && common.height() > 2)
                faults << QStringLiteral("an information bar covers ") + describe(label);
        }
    }
    return faults;
}

// What `over` (a widget laid over the page: the desk's bell) hides of a text: a label, a button or
// a box with its text, or the rows of a list or grid, which may scroll any text under it.
inline QStringList textsUnder(const QWidget* over, const QWidget* root) {
    QStringList faults;
    const QRect covered = visibleRect(over, root);
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        if (w == over || over->isAncestorOf(w) || w->isAncestorOf(over) || !w->isVisibleTo(root) ||
            w->window() != root->window() || floatsOver(w))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* view = qobject_cast<const QAbstractItemView*>(w);
        QRect shown;
        if (view)
            shown = visibleRect(view->viewport(), root);
        else if (label && !label->text().isEmpty() && label->pixmap().isNull() &&
                 !label->wordWrap()) // where its alignment puts its text in it
            shown = QRect(label->mapTo(root, QPoint()), label->size()) &
                    QStyle::alignedRect(
                        label->layoutDirection(), label->alignment(),
                        QFontMetrics(label->font()).size(0, label->text()),
                        label->contentsRect().translated(label->mapTo(root, QPoint()))) &
                    visibleRect(w, root);
        else if (label || qobject_cast<const QAbstractButton*>(w) ||
                 qobject_cast<const QLineEdit*>(w))
            shown = label && label->text().isEmpty() ? QRect() : visibleRect(w, root);
        const QRect common = shown & covered;
        if (common.width() > 2 && common.height() > 2)
            faults << describe(over) + QStringLiteral(" lies over the text of ") + describe(w);
    }
    return faults;
}

// Information bars of `root` that lie outside `page`, which showed them: over a navigation rail
// or a title beside the page.
inline QStringList barsOutside(const QWidget* page, const QWidget* root) {
    QStringList faults;
    const QRect room = visibleRect(page, root);
    for (const QWidget* bar : root->findChildren<const QWidget*>(QStringLiteral("InfoBar")))
        if (bar->isVisibleTo(root) &&
            !room.contains(QRect(bar->mapTo(root, QPoint()), bar->size())))
            faults << QStringLiteral("an information bar at %1,%2 %3x%4 lies outside its page at "
                                     "%5,%6 %7x%8")
                          .arg(bar->mapTo(root, QPoint()).x())
                          .arg(bar->mapTo(root, QPoint()).y())
                          .arg(bar->width())
                          .arg(bar->height())
                          .arg(room.x())
                          .arg(room.y())
                          .arg(room.width())
                          .arg(room.height());
    return faults;
}

// Labels whose text does not fit: wider or taller than the label shows, or wrapped onto more
// lines than it has room for.
inline QStringList cutLabels(const QWidget* root) {
    QStringList faults;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty() || !label->pixmap().isNull() ||
            label->textFormat() == Qt::RichText || visibleRect(label, root).isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                faults << describe(label) + QStringLiteral(" is cut at the bottom");
            continue;
        }
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        if (widest > room.width() + 1)
            faults << describe(label) +
                          QStringLiteral(" needs %1 px, has %2").arg(widest).arg(room.width());
        if (metrics.height() * lines.size() > room.height() + 2)
            faults << describe(label) + QStringLiteral(" is cut at the bottom");
    }
    return faults;
}

// Labels whose last letter reaches past what the label shows. A glyph may fill its advance to its
// right edge (the "원" that ends an amount has no bearing there), so a text that fits its label by
// its advance still loses its last column of ink wherever a screen rounds it a pixel further: its
// ink, as the font's metrics place it, ends within the label and every parent that clips it.
inline QStringList lastLetterCut(const QWidget* root) {
    QStringList faults;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty() || !label->pixmap().isNull() ||
            label->textFormat() == Qt::RichText || label->wordWrap() ||
            label->layoutDirection() != Qt::LeftToRight ||
            label->text().contains(QLatin1Char('\n')))
            continue;
        const QRect seen = visibleRect(label, root).translated(-label->mapTo(root, QPoint()));
        if (seen.isEmpty())
            continue;
        // Where QLabel draws its text: within its margin and, on the side it is aligned to, its
        // indent.
        QRectF room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                     -label->margin(), -label->margin());
        const Qt::Alignment align = label->alignment();
        if (label->indent() > 0) {
            if (align & Qt::AlignRight)
                room.setRight(room.right() - label->indent());
            else if (!(align & Qt::AlignHCenter))
                room.setLeft(room.left() + label->indent());
        }
        const QFontMetricsF metrics(label->font());
        const qreal advance = metrics.horizontalAdvance(label->text());
        qreal start = room.left();
        if (align & Qt::AlignRight)
            start = room.left() + room.width() - advance;
        else if (align & Qt::AlignHCenter)
            start = room.left() + (room.width() - advance) / 2;
        const qreal end = start + metrics.tightBoundingRect(label->text()).right();
        if (end > seen.left() + seen.width())
            faults << describe(label) + QStringLiteral(" ends its ink at %1, shows up to %2")
                                            .arg(end, 0, 'f', 1)
                                            .arg(seen.left() + seen.width());
    }
    return faults;
}

// Push buttons narrower than their text with the style's margin and frame on each side. Qt sizes
// a button to its text with the margin once over both sides, which leaves a long label ("저장하지
// 않고 다운로드") a pixel or two from its frame.
inline QStringList crampedButtons(const QWidget* root) {
    QStringList faults;
    for (const QPushButton* button : root->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty() || button->isFlat() ||
            button->window() != root->window())
            continue;
        const QStyle* style = button->style();
        const int side = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                         style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        int needed =
            button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * side;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (button->width() < needed)
            faults << describe(button) +
                          QStringLiteral(" is %1 px wide, its text and margins take %2")
                              .arg(button->width())
                              .arg(needed);
    }
    return faults;
}

// Labels of a form that must stay on one line: those with the property "oneLine".
inline QStringList wrappedLabels(const QWidget* root) {
    QStringList faults;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->property("oneLine").toBool() || !label->isVisibleTo(root))
            continue;
        const QFontMetrics metrics(label->font());
        if (label->text().contains(QLatin1Char('\n')) || label->wordWrap() ||
            metrics.horizontalAdvance(label->text()) > label->contentsRect().width())
            faults << describe(label) + QStringLiteral(" does not stay on one line");
    }
    return faults;
}

// The texts a widget shows with its own font: a label's, a button's, a box's text and hint, a
// tab bar's tabs, and the header and first rows of a list or grid.
inline QStringList shownTexts(const QWidget* w) {
    QStringList texts;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->pixmap().isNull()) {
            QTextDocument doc;
            doc.setHtml(l->text());
            texts << (Qt::mightBeRichText(l->text()) ? doc.toPlainText() : l->text());
        }
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        texts << b->text();
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        texts << e->text() << e->placeholderText();
    } else if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
        texts << p->toPlainText() << p->placeholderText();
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        texts << c->currentText();
    } else if (auto* t = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    } else if (auto* h = qobject_cast<const QHeaderView*>(w)) {
        if (const QAbstractItemModel* m = h->model())
            for (int i = 0; i < h->count(); ++i)
                texts << m->headerData(i, h->orientation()).toString();
    } else if (auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        if (const QAbstractItemModel* m = v->model())
            for (int row = 0; row < std::min(m->rowCount(v->rootIndex()), 20); ++row)
                for (int column = 0; column < m->columnCount(v->rootIndex()); ++column)
                    texts << m->index(row, column, v->rootIndex()).data().toString();
    }
    return texts;
}

// Text drawn in a family the program does not ship: a widget whose font resolves to another
// family, or a character its shipped font lacks (which Qt would draw from whatever family the
// machine has).
inline QStringList unshippedFonts(const QWidget* root) {
    const QStringList shipped = Fonts::shippedFamilies();
    QStringList faults;
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root)
            continue;
        QString text;
        for (const QString& t : shownTexts(w))
            text += t;
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        if (text.isEmpty())
            continue;
        const QString family = QFontInfo(w->font()).family();
        if (!shipped.contains(family)) {
            faults << describe(w) + QStringLiteral(" is drawn in ") + family;
            continue;
        }
        const QRawFont raw = QRawFont::fromFont(w->font());
        QString missing;
        for (const QChar c : std::as_const(text))
            if (!c.isSurrogate() && !raw.supportsCharacter(c) && !missing.contains(c))
                missing += c;
        if (!missing.isEmpty())
            faults << describe(w) + QStringLiteral(" falls back for \"%1\"").arg(missing);
    }
    return faults;
}

// Writes a picture of the widget to $DD_SCREENSHOT_DIR/<name>.png when that is set, so that a
// developer can look at what the tests saw.
inline void screenshot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("DD_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace LayoutCheck
