#include "view/InfoBar.h"

#include "view/Icons.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QDialog>
#include <QGraphicsOpacityEffect>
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
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // A long reason wraps inside the bar rather than widening the page.
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(120);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_title, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);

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
    m_column->setContentsMargins(16, 8, 16, 8);
    m_column->setSpacing(6);
    hide();
}

InfoBar* InfoBarArea::showBar(const QString& title, const QString& text, InfoBarSeverity severity) {
    const QList<InfoBar*> up = findChildren<InfoBar*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i + kMostBars <= up.size(); ++i)
        delete up.at(i);
    auto* bar = new InfoBar(this, title, text, severity);
    m_column->addWidget(bar);
    setVisible(true);
    makeRoom();
    Q_EMIT contentChanged();
    return bar;
}

void InfoBarArea::makeRoom() {
    QWidget* host = window();
    if (host == this)
        return;
    m_column->activate();
    const int room = isVisibleTo(host) ? sizeHint().height() : 0;
    if (host->maximumHeight() < QWIDGETSIZE_MAX) {
        host->setMaximumHeight(host->maximumHeight() - m_room + room);
    } else if (qobject_cast<QDialog*>(host) && host->layout()) {
        // A dialog shown at the height of its content has no room for a bar: it grows by what
        // the bars need at its width, and gives that back once they have gone.
        QLayout* laid = host->layout();
        laid->activate();
        const int needed = laid->hasHeightForWidth() ? laid->totalHeightForWidth(host->width())
                                                     : laid->totalSizeHint().height();
        const int own = host->height() - m_grown;
        const int grow = room ? qMax(0, needed - own) : 0;
        if (grow != m_grown)
            host->resize(host->width(), own + grow);
        m_grown = grow;
    }
    m_room = room;
}

void InfoBarArea::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->type() != QEvent::ChildRemoved)
        return;
    // Takes no room once the last bar has gone.
    QTimer::singleShot(0, this, [self = QPointer<InfoBarArea>(this)] {
        if (!self)
            return;
        if (self->findChildren<InfoBar*>(Qt::FindDirectChildrenOnly).isEmpty())
            self->hide();
        self->makeRoom();
        Q_EMIT self->contentChanged();
    });
}

InfoBarArea* InfoBarArea::of(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* area = w->findChild<InfoBarArea*>(QString(), Qt::FindDirectChildrenOnly))
            return area;
        if (isPage(w))
            return installArea(w);
    }
    return nullptr;
}
