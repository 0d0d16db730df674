#include "view/InfoBar.h"

#include "view/Icons.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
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
} // namespace

InfoBar::InfoBar(QWidget* window, const QString& title, const QString& text,
                 InfoBarSeverity severity)
    : QWidget(window), m_title(new QLabel(title, this)), m_text(new QLabel(text, this)),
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

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(icon);
    layout->addWidget(m_title);
    layout->addWidget(m_text, 1);

    setGraphicsEffect(m_opacity);
    m_opacity->setOpacity(0);
    window->installEventFilter(this);
    place();
    show();
    raise();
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

bool InfoBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void InfoBar::place() {
    const QWidget* window = parentWidget();
    const int width = window->width() - 32;
    const int height = sizeHint().height();
    setGeometry(16, window->height() - 24 - height, width, height);
}

void InfoBar::fade(double from, double to, std::function<void()> done) {
    auto* animation = new QPropertyAnimation(m_opacity, "opacity", this);
    animation->setDuration(kFadeMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QPropertyAnimation::finished, this, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
