#include "view/InfoBar.h"

#include "view/Icons.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>

namespace {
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

// A page: a window, or a page of a stack (a tab widget's pages are in one).
bool isPage(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return w->isWindow() || qobject_cast<const QStackedWidget*>(parent) ||
           (parent && qobject_cast<const QStackedLayout*>(parent->layout()));
}

// Gives `page` a column: what it laid out so far above, the area below. A page laid out from top
// to bottom takes the area as its last row.
InfoBarArea* installArea(QWidget* page) {
    auto* area = new InfoBarArea(page);
    QLayout* laid = page->layout();
    if (auto* box = qobject_cast<QBoxLayout*>(laid);
        box && box->direction() == QBoxLayout::TopToBottom) {
        box->addWidget(area);
        return area;
    }
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (laid) {
        // The page's own layout moves, with its widgets, into a content widget above the area.
        auto* content = new QWidget(page);
        content->setLayout(laid);
        // A child added to a shown page is shown only on the next turn of the event loop: the
        // page would go blank for a frame.
        content->setVisible(true);
        column->addWidget(content, 1);
    }
    column->addWidget(area);
    page->setLayout(column);
    return area;
}
} // namespace

InfoBar::InfoBar(QWidget* parent, const QString& title, const QString& text,
                 InfoBarSeverity severity)
    : QWidget(parent), m_title(new QLabel(title, this)), m_text(new QLabel(text, this)),
      m_severity(severity), m_opacity(new QGraphicsOpacityEffect(this)) {
    setObjectName(QStringLiteral("InfoBar"));
    setAttribute(Qt::WA_StyledBackground);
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

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(4);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_title, 0, 1, Qt::AlignTop);
    // A dialog is narrow: its reason goes under the title, over the bar's whole width, rather
    // than into a thin column beside it.
    if (parent && qobject_cast<QDialog*>(parent->window())) {
        layout->addWidget(m_text, 1, 0, 1, 3);
        layout->setColumnStretch(2, 1);
    } else {
        layout->addWidget(m_text, 0, 2);
        layout->setColumnStretch(2, 1);
    }

    setGraphicsEffect(m_opacity);
    m_opacity->setOpacity(0);
    fade(0, 1, [this] {
        QTimer::singleShot(kShowMs, this, [this] { fade(1, 0, [this] { deleteLater(); }); });
    });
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

InfoBarArea::InfoBarArea(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("infoBarArea"));
    // As high as the bars (or the kept place), never a share of the page's spare room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // A dialog's own margins already hold its content off the edges and the spacing above; a
    // page's do not.
    if (parent && parent->isWindow() && qobject_cast<QDialog*>(parent))
        m_column->setContentsMargins(0, 0, 0, 0);
    else
        m_column->setContentsMargins(16, 8, 16, 8);
    m_column->setSpacing(6);
    hide();
}

QSize InfoBarArea::sizeHint() const {
    return QWidget::sizeHint().expandedTo(QSize(0, m_kept));
}

QSize InfoBarArea::minimumSizeHint() const {
    return QWidget::minimumSizeHint().expandedTo(QSize(0, m_kept));
}

int InfoBarArea::heightForWidth(int width) const {
    return qMax(QWidget::heightForWidth(width), m_kept);
}

InfoBar* InfoBarArea::showBar(const QString& title, const QString& text, InfoBarSeverity severity) {
    // A page's kept place holds one bar: a second would push its controls up, so the newer
    // message takes the older one's place.
    const int most = m_reserved > 0 ? 1 : kMostBars;
    const QList<InfoBar*> up = findChildren<InfoBar*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i + most <= up.size(); ++i)
        delete up.at(i);
    // Showing the place lays the window out at once, and a window smaller than its layout now
    // asks grows: the dialog's height as the user saw it is the one to grow from.
    const int hostHeight = window()->height();
    auto* bar = new InfoBar(this, title, text, severity);
    m_column->addWidget(bar);
    // In a place that is shown already (a kept one) the bar would show only on the next turn of
    // the event loop, after the room for it was measured.
    bar->setVisible(true);
    setVisible(true);
    makeRoom(hostHeight);
    Q_EMIT contentChanged();
    return bar;
}

int InfoBarArea::neededHeight(int width) const {
    if (!isVisibleTo(window()) || width <= 0)
        return 0;
    m_column->activate();
    return hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
}

int InfoBarArea::widthToCome(QWidget* host) const {
    const QWidget* page = parentWidget();
    const QLayout* laid = page ? page->layout() : nullptr;
    if (!page || !laid)
        return width();
    // A window is as wide as its layout now asks, the bars included, where that is more.
    int pageWidth = page->width();
    if (page == host)
        pageWidth = qMax(pageWidth, laid->totalMinimumSize().width());
    const QMargins margins = laid->contentsMargins();
    return pageWidth - margins.left() - margins.right();
}

void InfoBarArea::makeRoom(int hostHeight) {
    QWidget* host = window();
    if (host == this)
        return;
    if (hostHeight < 0)
        hostHeight = host->height();
    const int width = widthToCome(host);
    const int room = neededHeight(width);
    if (host->maximumHeight() < QWIDGETSIZE_MAX) {
        host->setMaximumHeight(host->maximumHeight() - m_room + room);
    } else if (qobject_cast<QDialog*>(host) && host->layout()) {
        // A dialog grows by the place and the spacing above it, so that what it showed keeps its
        // size and place, and gives that back once the place has gone. It widens only where the
        // bars need more than it has.
        // A place kept from the start is in the dialog's own size already: it grows only where
        // the bars need more.
        const int spacing = qMax(0, host->layout()->spacing());
        const int kept = m_reserved > 0 ? m_reserved + spacing : 0;
        const int grow = room ? qMax(0, room + spacing - kept) : 0;
        const int hostWidth = parentWidget() == host
                                  ? width + host->layout()->contentsMargins().left() +
                                        host->layout()->contentsMargins().right()
                                  : host->width();
        if (host->isVisible() &&
            (hostHeight - m_grown + grow != host->height() || hostWidth != host->width()))
            host->resize(hostWidth, hostHeight - m_grown + grow);
        m_grown = host->isVisible() ? grow : 0;
    }
    m_room = room;
}

void InfoBarArea::release() {
    if (!findChildren<InfoBar*>(Qt::FindDirectChildrenOnly).isEmpty())
        return;
    m_kept = m_reserved;
    setMinimumHeight(m_kept);
    updateGeometry();
    setVisible(m_reserved > 0);
    makeRoom();
    Q_EMIT contentChanged();
}

void InfoBarArea::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The page or dialog left the screen (not merely minimised): its place is given back before
    // it is shown again.
    if (!event->spontaneous() && !isHidden())
        QTimer::singleShot(0, this, [self = QPointer<InfoBarArea>(this)] {
            if (self && !self->isVisible() && !self->isHidden())
                self->release();
        });
}

void InfoBarArea::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // A bar that goes is already half destroyed here (no longer a widget): any child counts.
    if (event->type() != QEvent::ChildRemoved)
        return;
    // While the page is shown the place keeps the height the bar gave it, so that nothing moves;
    // a page no longer on the screen gives it back.
    if (isVisible())
        keep(height());
    QTimer::singleShot(0, this, [self = QPointer<InfoBarArea>(this)] {
        if (!self)
            return;
        if (!self->isVisible())
            self->release();
        else
            Q_EMIT self->contentChanged();
    });
}

void InfoBarArea::keep(int height) {
    if (height <= m_kept)
        return;
    m_kept = height;
    // A layout asks an area that holds wrapped bars for the height its column needs at a width,
    // past heightForWidth() above: only the smallest height holds the place there.
    setMinimumHeight(m_kept);
    updateGeometry();
}

InfoBarArea* InfoBarArea::of(QWidget* context) {
    // A place an outer page keeps serves the pages inside it (a tab of the page, say) as well.
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* area = w->findChild<InfoBarArea*>(QString(), Qt::FindDirectChildrenOnly))
            return area;
        if (w->isWindow())
            break;
    }
    for (QWidget* w = context; w; w = w->parentWidget())
        if (isPage(w))
            return installArea(w);
    return nullptr;
}

InfoBarArea* InfoBarArea::reserveOn(QWidget* page, int textLines) {
    auto* area = page->findChild<InfoBarArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!area)
        area = installArea(page);
    // The height a bar with that many lines takes here, as the style draws it.
    QStringList lines;
    for (int i = 0; i < qMax(1, textLines); ++i)
        lines << QStringLiteral("알림");
    InfoBar probe(page, QStringLiteral("알림"), lines.join(u'\n'), InfoBarSeverity::Information);
    probe.ensurePolished();
    const QMargins margins = area->m_column->contentsMargins();
    area->m_reserved = probe.sizeHint().height() + margins.top() + margins.bottom();
    area->keep(area->m_reserved);
    area->setVisible(true);
    return area;
}
