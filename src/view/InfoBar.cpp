#include "view/InfoBar.h"

#include "view/GridView.h"
#include "view/Icons.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {
// A bar is an alert to a screen reader, which reads its title and its text.
QAccessibleInterface* alertAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("InfoBar") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

struct Look {
    const char* background;
    const char* border;
    const char* icon;
    QRgb iconColor; // Breeze draws the severities in grey; the bar's icon carries its colour
};

Look lookFor(InfoBarSeverity severity) {
    switch (severity) {
    case InfoBarSeverity::Success:
        return {"#DFF6DD", "#9FD89F", "success", 0xFF107C10};
    case InfoBarSeverity::Warning:
        return {"#FFF4CE", "#F2D675", "warning", 0xFF9D5D00};
    case InfoBarSeverity::Error:
        return {"#FDE7E9", "#F1A7AE", "error", 0xFFC42B1C};
    case InfoBarSeverity::Information:
        break;
    }
    return {"#F3F3F3", "#D0D0D0", "information", 0xFF0067C0};
}

// What a user works with, which a bar must leave free, and a dialog's title, which says what the
// dialog is for. Lists, grids and long texts scroll their lines: a bar may lie over their foot.
bool isObstacle(const QWidget* w) {
    return w->objectName() == QLatin1String("dialogTitle") || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QTabBar*>(w);
}

// The reason as it is laid out: its line breaks as the layout's, and a sign kept on one line with
// the number it stands before ("☎ 1500-2718"), which would be read as a sign alone at the end of
// one line and a number without it on the next.
QString laidOutReason(QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') && text.at(i - 1).category() == QChar::Symbol_Other &&
            text.at(i + 1).isDigit())
            text[i] = QChar::Nbsp;
    return text;
}

// The bar's reason, wrapped, each line as high as the bar's own font makes it, and drawn so. A
// character the font lacks (Hangul where the shipped face is missing, "☎") is drawn from another
// face whose taller line would make this bar higher than the others, or, were the lines laid out
// by that face while the height is counted by this one, push the first line under the title and
// the last out of the bar.
class ReasonLabel : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override {
        const QMargins around = contentsMargins();
        const int lines = wrapped(width - around.left() - around.right() - 2 * margin()).count;
        return lines * lineHeight() + around.top() + around.bottom() + 2 * margin();
    }
    QSize sizeHint() const override {
        return {QLabel::sizeHint().width(), heightForWidth(QLabel::sizeHint().width())};
    }
    QSize minimumSizeHint() const override {
        return {QLabel::minimumSizeHint().width(), lineHeight()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        Wrapped text = wrapped(room.width());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        // The lines stand on baselines one line height apart, whichever face drew them.
        const int ascent = fontMetrics().ascent();
        for (int i = 0; i < text.layout->lineCount(); ++i) {
            const QTextLine line = text.layout->lineAt(i);
            const qreal baseline = room.top() + i * lineHeight() + ascent;
            line.draw(&painter, QPointF(room.left(), baseline - line.ascent() - line.y()));
        }
    }

public:
    struct Wrapped {
        std::unique_ptr<QTextLayout> layout;
        int count = 1;
    };
    static Wrapped wrapped(const QString& text, const QFont& font, int width) {
        Wrapped result{std::make_unique<QTextLayout>(laidOutReason(text), font), 0};
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        result.layout->setTextOption(wrap);
        result.layout->beginLayout();
        for (QTextLine line = result.layout->createLine(); line.isValid();
             line = result.layout->createLine()) {
            line.setLineWidth(qMax(1, width));
            ++result.count;
        }
        result.layout->endLayout();
        result.count = qMax(1, result.count);
        return result;
    }

private:
    Wrapped wrapped(int width) const { return wrapped(text(), font(), width); }
    int lineHeight() const { return qMax(fontMetrics().height(), fontMetrics().lineSpacing()); }
};

// Whether `w` lies in the rows of a list or grid that scrolls them, so that a bar over them
// hides nothing the user cannot scroll into view. A list that shows all its rows at once (a
// route's stopovers) cannot: the controls in its rows are worked with like any other.
bool inRows(const QWidget* w, const QWidget* host) {
    for (const QWidget* p = w->parentWidget(); p && p != host; p = p->parentWidget())
        if (const auto* view = qobject_cast<const QAbstractItemView*>(p))
            return view->verticalScrollBar()->maximum() > 0;
    return false;
}

// The part of `w` that shows inside `host`.
QRect shownRect(const QWidget* w, const QWidget* host) {
    QRect r(w->mapTo(host, QPoint()), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != host; p = p->parentWidget())
        r &= QRect(p->mapTo(host, QPoint()), p->size());
    return r & host->rect();
}

// `place` narrowed to leave free the vertical scroll bars it lies over: a bar over a list's foot
// covers lines that scroll, never the scroll bar they are scrolled with. Where that would leave
// the place narrower than `least`, it stays as it is.
QRect besideScrollBars(const QWidget* host, QRect place, int least, int gap) {
    for (const QAbstractScrollArea* area : host->findChildren<QAbstractScrollArea*>()) {
        const QScrollBar* scroll = area->verticalScrollBar();
        if (!scroll->isVisibleTo(host) || area->window() != host->window() || inRows(area, host))
            continue;
        const QRect shown = shownRect(scroll, host);
        const QRect common = shown & place;
        if (common.width() <= 0 || common.height() <= 2)
            continue;
        QRect narrowed = place;
        if (shown.center().x() >= place.center().x())
            narrowed.setRight(shown.left() - 1 - gap);
        else
            narrowed.setLeft(shown.right() + 1 + gap);
        if (narrowed.width() >= least)
            place = narrowed;
    }
    return place;
}
} // namespace

InfoBar::InfoBar(QWidget* parent, const QString& title, const QString& text,
                 InfoBarSeverity severity, bool stacked, bool fadeIn, bool lasting)
    : QWidget(parent), m_title(new QLabel(title, this)), m_text(new ReasonLabel(text, this)),
      m_severity(severity), m_opacity(new QGraphicsOpacityEffect(this)), m_lasting(lasting) {
    setObjectName(QStringLiteral("InfoBar"));
    setAttribute(Qt::WA_StyledBackground);
    static const bool toldAsAlerts = [] {
        QAccessible::installFactory(alertAccessible);
        return true;
    }();
    Q_UNUSED(toldAsAlerts)
    setAccessibleName(title);
    setAccessibleDescription(text);
    const Look look = lookFor(severity);
    setStyleSheet(
        QStringLiteral("#InfoBar { background: %1; border: 1px solid %2; border-radius: 6px; }")
            .arg(QLatin1String(look.background), QLatin1String(look.border)));

    auto* icon = new QLabel(this);
    icon->setPixmap(
        Icons::tinted(QLatin1String(look.icon), QColor::fromRgba(look.iconColor)).pixmap(16, 16));
    // The text may be a server's or a file's words: markup in it is shown, never drawn.
    m_title->setTextFormat(Qt::PlainText);
    m_text->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // A long reason wraps inside the bar rather than widening the page.
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(120);
    // A bar that has only its title holds no empty line under it.
    m_text->setHidden(text.isEmpty());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(icon, 0, Qt::AlignTop);
    if (stacked) {
        // A dialog is narrow: its reason goes right under the title, over the bar's width,
        // rather than into a thin column beside it.
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        words->addWidget(m_title);
        words->addWidget(m_text);
        layout->addLayout(words, 1);
    } else {
        layout->addWidget(m_title, 0, Qt::AlignTop);
        layout->addWidget(m_text, 1);
    }
    if (lasting) {
        // It stays until closed: its button is reached by mouse and by Tab, and a key closes it.
        QToolButton* close = Icons::button(QStringLiteral("close"), QStringLiteral("닫기"));
        close->setObjectName(QStringLiteral("infoBarClose"));
        close->setAccessibleName(QStringLiteral("닫기"));
        close->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(close, 0, Qt::AlignTop);
        connect(close, &QToolButton::clicked, this, &InfoBar::dismiss);
    } else {
        // A message: clicks go through to the grid it lies over.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    setGraphicsEffect(m_opacity);
    const auto stay = [this] {
        if (m_lasting)
            return;
        QTimer::singleShot(kShowMs, this, [this] { fade(1, 0, [this] { deleteLater(); }); });
    };
    if (fadeIn) {
        m_opacity->setOpacity(0);
        fade(0, 1, stay);
    } else {
        m_opacity->setOpacity(1);
        stay();
    }
}

QStringList InfoBar::lines(const QString& text, const QFont& font, int width) {
    const ReasonLabel::Wrapped wrapped = ReasonLabel::wrapped(text, font, width);
    QStringList shown;
    const QString laidOut = wrapped.layout->text();
    for (int i = 0; i < wrapped.layout->lineCount(); ++i) {
        const QTextLine line = wrapped.layout->lineAt(i);
        shown << laidOut.mid(line.textStart(), line.textLength());
    }
    return shown;
}

int InfoBar::heightAt(int width) const {
    return hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
}

void InfoBar::leave() {
    m_leaving = true;
    hide();
    deleteLater();
}

void InfoBar::dismiss() {
    if (m_leaving)
        return;
    m_leaving = true;
    // Its place goes to the bars under or over it at once; the fade only shows it going.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fade(m_opacity->opacity(), 0, [this] { deleteLater(); });
}

QString InfoBar::title() const {
    return m_title->text();
}

QString InfoBar::text() const {
    return m_text->text();
}

void InfoBar::fade(double from, double to, std::function<void()> done) {
    auto* animation = new QPropertyAnimation(m_opacity, "opacity", this);
    animation->setDuration(kFadeMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QPropertyAnimation::finished, this, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

InfoBarLayer::InfoBarLayer(QWidget* host) : QObject(host), m_host(host) {
    setObjectName(QStringLiteral("infoBarLayer"));
    host->installEventFilter(this);
    // The bars were placed over what the host showed then; a pane opened or a page shown since
    // may have put a control under them. One given the focus there would take keys out of
    // sight: the bars find their place again, off it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != m_host->window() || !m_host->isAncestorOf(now))
            return;
        const QList<InfoBar*> up = bars();
        const QRect shown = shownRect(now, m_host);
        for (const InfoBar* bar : up) {
            if (bar->isAncestorOf(now))
                return;
            if (bar->geometry().intersects(shown)) {
                place();
                return;
            }
        }
    });
    // A lasting bar stays over the page shown next, whose controls stand elsewhere: the free
    // place is looked for again once that page is laid out.
    if (auto* stack = qobject_cast<QStackedWidget*>(host))
        connect(stack, &QStackedWidget::currentChanged, this, [this] {
            if (!bars().isEmpty())
                QTimer::singleShot(0, this, &InfoBarLayer::place);
        });
}

QWidget* InfoBarLayer::hostOf(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget())
        if (w->isWindow() || w->property("infoBarHost").toBool())
            return w;
    return nullptr;
}

void InfoBarLayer::makeHost(QWidget* widget) {
    widget->setProperty("infoBarHost", true);
}

InfoBar* InfoBarLayer::show(QWidget* context, const QString& title, const QString& text,
                            InfoBarSeverity severity, bool lasting, const QString& subject) {
    QWidget* host = context ? hostOf(context) : nullptr;
    if (!host)
        return nullptr;
    auto* layer =
        host->findChild<InfoBarLayer*>(QStringLiteral("infoBarLayer"), Qt::FindDirectChildrenOnly);
    if (!layer)
        layer = new InfoBarLayer(host);
    QList<InfoBar*> older = layer->bars();
    // Only what the new bar takes the place of: a lasting bar stays until it is closed, unless
    // the same change is told anew.
    older.removeIf([&](const InfoBar* kept) {
        return kept->isLasting() && !(!subject.isEmpty() && kept->subject() == subject);
    });
    // In a dialog the bar shows whole at once: the dialog makes room for it, which must not
    // show as an empty band while the bar fades in, nor the question show through it.
    const bool dialog = layer->isDialog();
    auto* bar =
        new InfoBar(host, title, text, severity, dialog, older.isEmpty() && !dialog, lasting);
    bar->setSubject(subject);
    for (InfoBar* gone : older)
        gone->leave();
    connect(bar, &QObject::destroyed, layer, &InfoBarLayer::barGone);
    layer->place();
    bar->show();
    bar->raise();
    // A screen reader speaks it as it comes: a brief bar is gone before the user could go and
    // find it.
    QAccessibleEvent told(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&told);
    return bar;
}

bool InfoBarLayer::isDialog() const {
    return qobject_cast<QDialog*>(m_host) && m_host->layout();
}

QList<InfoBar*> InfoBarLayer::bars() const {
    QList<InfoBar*> up = m_host->findChildren<InfoBar*>(Qt::FindDirectChildrenOnly);
    up.removeIf([](const InfoBar* bar) { return bar->isLeaving(); });
    // From the bottom up: lasting bars first, so that a brief one never hides them.
    std::stable_partition(up.begin(), up.end(),
                          [](const InfoBar* bar) { return bar->isLasting(); });
    return up;
}

int InfoBarLayer::stackHeightAt(const QList<InfoBar*>& up, int width, int columns) {
    int tallest = 0;
    for (int column = 0; column < columns; ++column) {
        int height = 0;
        for (qsizetype i = column; i < up.size(); i += columns)
            height += up.at(i)->heightAt(columnWidth(width, columns)) + (height > 0 ? kGap : 0);
        tallest = qMax(tallest, height);
    }
    return tallest;
}

std::optional<QRect> InfoBarLayer::bandFor(const QList<InfoBar*>& up, int columns) const {
    const int width = qMax(qMin(m_host->width(), 200), m_host->width() - 2 * kSideMargin);
    const int left = (m_host->width() - width) / 2;
    const int height = stackHeightAt(up, width, columns);
    return lowestFree(obstacles(), QRect(left, 0, width, height), m_host->height() - kBottomMargin);
}

std::optional<QRect> InfoBarLayer::lowestFree(const QList<QRect>& controls, QRect place, int bottom,
                                              const QRect& over) {
    // Up from `bottom`, each time to just above the highest control the place would touch.
    while (bottom - place.height() >= 0) {
        place.moveBottom(bottom - 1);
        int above = bottom;
        for (const QRect& r : controls) {
            if (r == over)
                continue;
            const QRect common = r & place;
            if (common.width() > 2 && common.height() > 2)
                above = qMin(above, r.top() - kGap);
        }
        if (above == bottom)
            return place;
        bottom = above;
    }
    return std::nullopt;
}

QList<QRect> InfoBarLayer::obstacles() const {
    QList<QRect> rects;
    for (const QWidget* w : m_host->findChildren<QWidget*>()) {
        if (!isObstacle(w) || !w->isVisibleTo(m_host) || inRows(w, m_host) ||
            w->window() != m_host->window() || qobject_cast<const InfoBar*>(w->parentWidget()))
            continue;
        const QRect r = shownRect(w, m_host);
        if (r.width() > 2 && r.height() > 2)
            rects << r;
    }
    return rects;
}

std::optional<QRect> InfoBarLayer::freePlace(const QList<InfoBar*>& up) const {
    const QList<QRect> controls = obstacles();
    // A list narrower than a bar's title and the least room of its text would cut the bar at
    // its side.
    int narrowest = 240;
    for (const InfoBar* bar : up)
        narrowest = qMax(narrowest, bar->minimumSizeHint().width() + 2 * kSideMargin);
    const auto clear = [&](const std::optional<QRect>& place) -> std::optional<QRect> {
        if (!place)
            return place;
        return besideScrollBars(m_host, *place, narrowest, kGap);
    };
    // The lowest free place between `left` and `right`, starting from `bottom`.
    const auto lowestFreeFor = [&](int left, int right, int bottom,
                                   const QRect& over = QRect()) -> std::optional<QRect> {
        const int width = right - left;
        return lowestFree(controls, QRect(left, 0, width, stackHeightAt(up, width)), bottom, over);
    };
    const int width = qMax(qMin(m_host->width(), 200), m_host->width() - 2 * kSideMargin);
    const int left = (m_host->width() - width) / 2;
    const int foot = m_host->height() - kBottomMargin;
    const std::optional<QRect> across = lowestFreeFor(left, left + width, foot);
    if (across && across->bottom() + 1 == foot)
        return clear(across);
    // Controls across the whole width (a form beside a grid, buttons below it): the bar goes
    // over the foot of the largest list, grid or long text, whose lines the user can scroll.
    // Where a band across is free higher up (between two rows of a form beside a grid), the foot
    // of a grid or list lower down is still the better place: the bar stays near the window's
    // foot, over rows that scroll, rather than in the middle of a form. A long text the user
    // types in is covered only where no band is free.
    struct List {
        QRect shown;
        bool rows;
    };
    QList<List> lists;
    for (const QAbstractScrollArea* view : m_host->findChildren<QAbstractScrollArea*>()) {
        const bool rows = qobject_cast<const QAbstractItemView*>(view);
        if (!rows && !qobject_cast<const QPlainTextEdit*>(view) &&
            !qobject_cast<const QTextEdit*>(view))
            continue;
        if (!view->isVisibleTo(m_host) || view->window() != m_host->window() ||
            inRows(view, m_host))
            continue;
        const QRect shown = shownRect(view, m_host);
        if (shown.width() >= narrowest && shown.height() >= 2 * kBottomMargin)
            lists << List{shown, rows};
    }
    // The bar belongs at the window's foot: the list reaching lowest takes it, though another
    // higher up be larger (the call log above the recent orders beside the order form); of
    // lists ending alike, the largest.
    std::sort(lists.begin(), lists.end(), [](const List& a, const List& b) {
        if (a.shown.bottom() != b.shown.bottom())
            return a.shown.bottom() > b.shown.bottom();
        return a.shown.width() * a.shown.height() > b.shown.width() * b.shown.height();
    });
    for (const List& list : std::as_const(lists)) {
        if (across && !list.rows)
            continue;
        const int side = qMin(kSideMargin, list.shown.width() / 20);
        const auto place = lowestFreeFor(list.shown.left() + side, list.shown.right() + 1 - side,
                                         list.shown.bottom() + 1 - kBottomMargin, list.shown);
        if (place && place->top() >= list.shown.top() &&
            (!across || place->bottom() > across->bottom()))
            return clear(place);
    }
    return clear(across);
}

std::optional<QRect> InfoBarLayer::keptPlace(const QList<InfoBar*>& up) const {
    if (!m_stack)
        return std::nullopt;
    const int height = stackHeightAt(up, m_stack->width(), m_columns);
    if (height > m_stack->height())
        return std::nullopt;
    const QRect place(m_stack->left(), m_stack->bottom() + 1 - height, m_stack->width(), height);
    if (!m_host->rect().contains(place))
        return std::nullopt;
    for (const QRect& r : obstacles()) {
        const QRect common = r & place;
        if (common.width() > 2 && common.height() > 2)
            return std::nullopt;
    }
    return place;
}

void InfoBarLayer::keepRowsClear(const QRect& stack) {
    for (GridView* grid : m_host->findChildren<GridView*>()) {
        int room = 0;
        if (!stack.isEmpty() && grid->isVisibleTo(m_host) && grid->window() == m_host->window() &&
            !inRows(grid, m_host)) {
            const QRect rows =
                QRect(grid->mapTo(m_host, grid->rowsRoom().topLeft()), grid->rowsRoom().size()) &
                shownRect(grid, m_host);
            const QRect common = rows & stack;
            if (common.width() > 2 && common.height() > 2)
                room = qMin(rows.bottom() + 1 - stack.top() + kGap, grid->rowsRoom().height());
        }
        grid->setBarRoom(room);
    }
}

void InfoBarLayer::place() {
    const QList<InfoBar*> up = bars();
    if (up.isEmpty())
        return;
    const int width = qMax(qMin(m_host->width(), 200), m_host->width() - 2 * kSideMargin);
    const int left = (m_host->width() - width) / 2;
    std::optional<QRect> free;
    int columns = m_columns;
    if (!isDialog() || m_grown == 0) {
        free = keptPlace(up);
        if (!free) {
            columns = 1;
            free = freePlace(up);
        }
        // A page has no room to grow by: its bars go side by side where a band holds them so.
        for (int more = 2; !free && !isDialog() && more <= qMin(3, int(up.size())); ++more)
            if ((free = bandFor(up, more)))
                columns = more;
        if (!free)
            columns = 1;
    }
    QRect line(left, m_host->height() - kBottomMargin - 1, width, 1);
    if (free) {
        line = *free;
    } else if (isDialog()) {
        // Once grown, its bars stand in the room it grew by, under everything it showed (or
        // above it, where the screen has no room below).
        const int stack = stackHeightAt(up, width);
        grow(stack + 2 * kGap - m_grown);
        line = m_grownUp ? QRect(left, kGap + stack - 1, width, 1)
                         : QRect(left, m_host->height() - kGap - 1, width, 1);
    }
    // The bars up from the place's foot, one above the other in each column. Where one went, a
    // brief bar the user is reading stays where it is until it goes by itself: the lasting ones
    // under it come down into the room the gone one left.
    const int across = columnWidth(line.width(), columns);
    QList<int> bottoms(columns, line.bottom() + 1);
    int keptTop = line.bottom() + 1;
    for (qsizetype i = 0; i < up.size(); ++i) {
        InfoBar* bar = up.at(i);
        int& bottom = bottoms[i % columns];
        const int height = bar->heightAt(across);
        if (m_keepBrief && !bar->isLasting() && bar->isVisible() &&
            bar->geometry().width() == across && m_host->rect().contains(bar->geometry())) {
            keptTop = qMin(keptTop, bar->geometry().top());
            continue;
        }
        bar->setGeometry(line.left() + int(i % columns) * (across + kGap), bottom - height, across,
                         height);
        bottom -= height + kGap;
    }
    const int top = qMin(*std::min_element(bottoms.begin(), bottoms.end()) + kGap, keptTop);
    const QRect stack(line.left(), top, line.width(), line.bottom() + 1 - top);
    // Where the stack shrank in its place, the place keeps the height it had: the bars that
    // stay can go back up to it.
    if (!m_stack || columns != m_columns || !m_stack->contains(stack) ||
        m_stack->bottom() != stack.bottom())
        m_stack = stack;
    m_columns = columns;
    keepRowsClear(stack);
}

void InfoBarLayer::grow(int by) {
    if (by <= 0)
        return;
    // The dialog's foot goes down by the room and its content stays where it was on the screen,
    // its title bar and close box too: the room lies under all of it. Only where the screen ends
    // below the dialog does the room go above its content.
    if (m_grown == 0) {
        const QScreen* screen = m_host->screen();
        m_grownUp = screen && m_host->isWindow() &&
                    m_host->frameGeometry().bottom() + by > screen->availableGeometry().bottom();
    }
    QLayout* layout = m_host->layout();
    QMargins margins = layout->contentsMargins();
    if (m_grownUp)
        margins.setTop(margins.top() + by);
    else
        margins.setBottom(margins.bottom() + by);
    // Set first: the resize below places the bars again.
    m_grown += by;
    if (m_host->maximumHeight() < QWIDGETSIZE_MAX)
        m_host->setMaximumHeight(m_host->maximumHeight() + by);
    const QRect was = m_host->geometry();
    layout->setContentsMargins(margins);
    m_host->setGeometry(was.x(), m_grownUp ? was.y() - by : was.y(), was.width(),
                        was.height() + by);
}

void InfoBarLayer::barGone() {
    // The bar is being destroyed: it is still among the children here.
    QTimer::singleShot(0, this, [this] {
        if (!bars().isEmpty()) {
            // The lasting bars above a closed one come down into its place.
            m_keepBrief = true;
            place();
            m_keepBrief = false;
            return;
        }
        m_stack.reset();
        m_columns = 1;
        keepRowsClear(QRect());
        if (m_grown == 0)
            return;
        const int grown = m_grown;
        m_grown = 0;
        QLayout* layout = m_host->layout();
        QMargins margins = layout->contentsMargins();
        if (m_grownUp)
            margins.setTop(margins.top() - grown);
        else
            margins.setBottom(margins.bottom() - grown);
        const QRect was = m_host->geometry();
        layout->setContentsMargins(margins);
        // The dialog's least height follows its margins only once its layout has taken them.
        layout->activate();
        m_host->setGeometry(was.x(), m_grownUp ? was.y() + grown : was.y(), was.width(),
                            was.height() - grown);
        if (m_host->maximumHeight() < QWIDGETSIZE_MAX)
            m_host->setMaximumHeight(m_host->maximumHeight() - grown);
    });
}

bool InfoBarLayer::eventFilter(QObject* watched, QEvent* event) {
    // The host's content is laid out anew only after its resize: the free place is looked for
    // then.
    if (watched == m_host && event->type() == QEvent::Resize && !bars().isEmpty()) {
        // The place the bars stood in was looked for in the host's old size.
        m_stack.reset();
        QTimer::singleShot(0, this, &InfoBarLayer::place);
    }
    return QObject::eventFilter(watched, event);
}
