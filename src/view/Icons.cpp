#include "view/Icons.h"

#include "view/TintedIconEngine.h"

#include <QToolButton>

namespace {

struct Entry {
    const char* name;
    // The Breeze icon, or nullptr where Breeze has none and we draw our own.
    const char* theme;
    // Our own drawing, "<own>.svg" in the program's resources, where Breeze has none.
    const char* own = nullptr;
};

constexpr char kOwnFolder[] = ":/dd/icons/";

// The one map. Names are the program's; the navigation names come from the shells' controllers,
// the asset names from the order detail headings and the notification panel.
constexpr Entry kMap[] = {
    // Navigation panes.
    {"menu", "application-menu"},
    {"notice", "view-pim-news"},
    {"list", "view-list-details"},
    {"add", "document-new"},
    {"company", nullptr, "company"},
    // The won fares: our coin with a won sign (the theme's money icons show euro and yen).
    {"money", nullptr, "coin"},
    {"delete", "edit-delete"},
    {"table", "table"},
    {"bill", "view-financial-list"},
    {"card", "view-financial-account-credit-card"},
    {"time", "chronometer"},
    // Buttons.
    {"search", "search"},
    {"clear", "edit-clear"},
    {"swap", nullptr, "swap"},
    {"calendar", "view-calendar-day"},
    {"clock", "clock"},
    {"info", "help-about"},
    {"phone", "call-start"},
    {"lock", "object-locked"},
    {"edit", "document-edit"},
    {"close", "window-close"},
    {"previous", "go-previous"},
    {"next", "go-next"},
    {"copy", "edit-copy"},
    {"addStopover", "list-add"},
    {"removeStopover", "list-remove"},
    {"drag", nullptr, "drag"},
    {"save", "document-save"},
    {"refresh", "view-refresh"},
    {"columns", "view-choose"},
    {"notifications", "notifications"},
    {"dropDown", "arrow-down"},
    {"noticeWrite", "document-edit"},
    // Information bar severities.
    {"information", "dialog-information"},
    {"success", "dialog-positive"},
    {"warning", "dialog-warning"},
    {"error", "dialog-error"},
    // Heading pictures, by their asset names.
    {"assets/images/Today.png", "view-calendar-day"},
    {"assets/images/calendar.png", "view-calendar"},
    {"assets/images/User.png", "user"},
    {"assets/images/Car.png", "car"},
    {"assets/images/Location.png", "mark-location"},
    {"assets/images/mapLocation.png", "mark-location"},
    {"assets/images/DollarCoin.png", nullptr, "coin"},
    {"assets/images/additional.png", "document-properties"},
    {"assets/images/change.png", nullptr, "swap"},
    {"assets/images/Camera.png", "camera-photo"},
    {"assets/images/cancel.png", "dialog-cancel"},
};

const Entry* find(const QString& name) {
    for (const Entry& e : kMap)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

} // namespace

QIcon Icons::icon(const QString& name) {
    const Entry* e = find(name);
    if (!e)
        return {};
    if (e->theme)
        return QIcon::fromTheme(QLatin1String(e->theme));
    return QIcon(QLatin1String(kOwnFolder) + QLatin1String(e->own) + QStringLiteral(".svg"));
}

QIcon Icons::tinted(const QString& name, const QColor& color) {
    return QIcon(new TintedIconEngine(icon(name), color));
}

QIcon Icons::paneIcon(const QString& name) {
    // Light enough to stand out from the dark pane (#1B1E28), drawn at kPaneIconSize.
    return QIcon(new TintedIconEngine(icon(name), QColor::fromRgb(0xD2D0CE), Qt::white));
}

QToolButton* Icons::button(const QString& name, const QString& toolTip, const QColor& tint,
                           int size) {
    auto* b = new QToolButton;
    b->setIcon(tint.isValid() ? tinted(name, tint) : icon(name));
    b->setIconSize(QSize(size, size));
    b->setToolTip(toolTip);
    b->setAccessibleName(toolTip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QStringList Icons::names() {
    QStringList out;
    for (const Entry& e : kMap)
        out << QString::fromLatin1(e.name);
    return out;
}

QString Icons::themeName(const QString& name) {
    const Entry* e = find(name);
    return e && e->theme ? QString::fromLatin1(e->theme) : QString();
}
