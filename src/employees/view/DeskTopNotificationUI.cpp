#include "employees/view/DeskTopNotificationUI.h"

#include "controller/InputFormatters.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/GetInfoListController.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/Icons.h"
#include "view/Pictures.h"
#include "view/WriteRun.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMultiHash>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The look of a label, drawn by the box's one style sheet: a style sheet of its own on each of a
// card's many labels would make opening a day's cards far slower.
const char* const kGrey = "grey";
const char* const kWhite = "white";

QLabel* text(const QString& t, const char* tone, QWidget* parent, bool cut = true) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // a notification is the server's text
    label->setProperty("tone", QString::fromLatin1(tone));
    if (cut) {
        label->setText(t);
        label->setToolTip(t);
        label->setMinimumWidth(10);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else {
        label->setText(t);
        label->setWordWrap(true);
    }
    return label;
}

// A label and a value on one line; values too long for it are cut.
void pair(QGridLayout* grid, int row, int column, const QString& label, const QString& value,
          QWidget* parent) {
    grid->addWidget(text(label, kGrey, parent, false), row, column);
    grid->addWidget(text(value, kWhite, parent), row, column + 1);
}

// A tile that reports a tap anywhere on it but its buttons.
class Tile : public QFrame {
public:
    std::function<void()> tapped;
    using QFrame::QFrame;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tapped)
            tapped();
    }
};

QLabel* picture(const QString& asset, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(35, 35);
    label->setAlignment(Qt::AlignCenter);
    // Each kind's picture as large as the square allows, in its own proportions.
    QPixmap p = Pictures::fitted(asset, QSize(35, 35), parent->devicePixelRatioF());
    if (p.isNull())
        p = Icons::tinted(asset, Qt::white).pixmap(30, 30);
    label->setPixmap(p);
    return label;
}

} // namespace

DeskTopNotificationUI::DeskTopNotificationUI(bool showRemoved, int userId, QWidget* parent)
    : QFrame(parent), m_showRemoved(showRemoved), m_userId(userId),
      m_notifications(findController<DesktopNotificationController>()),
      m_list(findController<GetInfoListController>()), m_layout(new QVBoxLayout(this)) {
    setObjectName(showRemoved ? QStringLiteral("removedNotifications")
                              : QStringLiteral("openNotifications"));
    setFixedWidth(kWidth);
    setStyleSheet(QStringLiteral(
        "DeskTopNotificationUI { background: #2b2b2b; border: 1px solid #5a5a5a; border-radius: "
        "8px; }"
        "#notificationCard { background: #3a3a3a; border-radius: 6px; }"
        "QLabel[tone=\"grey\"] { color: #9e9e9e; }"
        "QLabel[tone=\"white\"] { color: white; }"
        "QLabel[tone=\"title\"] { color: white; font-weight: bold; }"
        "QLabel[tone=\"line\"] { color: white; font-size: 17px; }"
        "QLabel[tone=\"error\"] { color: #ff8a80; }"));
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(0);
    // The style's spacing asked once, not through the style sheet by every layout of every card
    // in each layout pass of the list.
    m_spacing = QSize(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this),
                      style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));
    if (!m_notifications)
        return;
    buildFrame();
    for (RxBase* rx : std::initializer_list<RxBase*>{
             &m_notifications->openNotifications, &m_notifications->removedNotifications,
             &m_notifications->isPanelOpen, &m_notifications->isRemovedListShown,
             &m_notifications->loadError})
        connect(rx, &RxBase::changed, this, [this] { build(); });
    m_more.setSingleShot(true);
    m_more.setInterval(0);
    connect(&m_more, &QTimer::timeout, this, [this] { build(true); });
    build();
}

void DeskTopNotificationUI::buildFrame() {
    auto* header = new QHBoxLayout;
    if (m_showRemoved) {
        header->addWidget(text(QStringLiteral("이미 처리된 내역"), kWhite, this, false));
    } else {
        QToolButton* toggle = Icons::button(QStringLiteral("list"),
                                            QStringLiteral("처리된 알림 보기"), Qt::white, 20);
        toggle->setParent(this);
        toggle->setObjectName(QStringLiteral("toggleRemoved"));
        connect(toggle, &QToolButton::clicked, this, [this] {
            m_notifications->isRemovedListShown.set(!m_notifications->isRemovedListShown());
        });
        header->addWidget(toggle);
        header->addWidget(text(QStringLiteral("알림"), kWhite, this, false));
        header->addStretch();
        auto* clearAll = new QPushButton(QStringLiteral("모두지우기"), this);
        clearAll->setObjectName(QStringLiteral("clearAll"));
        connect(clearAll, &QPushButton::clicked, this,
                [this] { remove(m_notifications->openIds()); });
        header->addWidget(clearAll);
    }
    m_layout->addLayout(header);
    m_error = text(QString(), "error", this, false);
    m_error->setObjectName(QStringLiteral("loadError"));
    m_error->hide();
    m_layout->addWidget(m_error);
    m_none = text(QStringLiteral("새 알림 없음"), kWhite, this, false);
    m_none->setObjectName(QStringLiteral("noNotifications"));
    m_none->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_none, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cards' buttons take the keys, and the area scrolls to them; the area itself, drawn
    // with no frame, would be a Tab stop that shows nothing.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The area and its list are filled with the box's colour rather than see-through: a change of
    // the list (a card more, the scroll bar's range) then has less drawn under it, which measured
    // a few ms of each turn of a day's list filling in. A palette, not a style sheet: a style
    // sheet that reached the scroll bar (also a grandchild of the area) would draw it as empty
    // squares.
    QPalette fill = m_scroll->palette();
    fill.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    fill.setColor(QPalette::Base, QColor(0x2b, 0x2b, 0x2b));
    m_scroll->setPalette(fill);
    m_scroll->setAutoFillBackground(true);
    m_scroll->viewport()->setPalette(fill);
    auto* cards = new QWidget;
    m_holder = cards;
    m_column = new QVBoxLayout(cards);
    m_column->setSpacing(m_spacing.height());
    m_column->setContentsMargins(0, 0, 0, 0);
    // The cards start at the top, right under the box's title; what is left stays below them.
    m_column->addStretch(1);
    // The list grows to hold a card more before it lays the cards out: laid out first in the
    // height it had, the cards already shown would be drawn closer together for a turn and moved
    // back in the next.
    m_column->setSizeConstraint(QLayout::SetMinimumSize);
    cards->setPalette(fill);
    cards->setAutoFillBackground(true);
    // The list grows downwards a few cards at a time: what it showed stays as it was painted.
    cards->setAttribute(Qt::WA_StaticContents);
    cards->installEventFilter(this);
    m_scroll->setWidget(cards);
    m_scroll->hide();
    m_layout->addWidget(m_scroll, 1);
    // The cards' heights are known only once they are laid out: the list is placed whenever its
    // range changes, and what the user scrolls to is kept.
    QScrollBar* bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &DeskTopNotificationUI::placeList);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
        if (!m_placing && m_fromBottom)
            m_fromBottom = bar->maximum() - bar->value();
    });
    connect(bar, &QScrollBar::actionTriggered, this,
            [this] { m_fromBottom = m_fromBottom.value_or(0); });
}

bool DeskTopNotificationUI::inSight() const {
    return m_notifications->isPanelOpen() &&
           (!m_showRemoved || m_notifications->isRemovedListShown());
}

void DeskTopNotificationUI::build(bool more) {
    // Out of sight nothing is made: the cards catch up when the box is shown.
    if (!inSight()) {
        m_more.stop();
        return;
    }
    const QString error = m_notifications->loadError();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());

    const QList<NotificationModel>& list = m_showRemoved ? m_notifications->removedNotifications()
                                                         : m_notifications->openNotifications();
    // A list that was in view keeps its place when its cards change; while it still fills in
    // (`more`, or the next turn due), it keeps the place it had: at the newest card, or where the
    // user scrolled to.
    if (m_scroll->isVisible() && !more && !m_more.isActive()) {
        const QScrollBar* bar = m_scroll->verticalScrollBar();
        m_fromBottom = bar->maximum() - bar->value();
    }
    // The cards already made, by notification: one that is still there unchanged is kept.
    QMultiHash<int, qsizetype> made;
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        made.insert(m_cards.at(i).notification.id, i);
    QList<bool> kept(m_cards.size(), false);
    QList<Card> cards;
    cards.reserve(list.size());
    // A day's cards are made a few at a time from the top, so that the window stays answering
    // while a long list fills in: what this turn has no time for comes on the next. A card that
    // would take the turn past its time, going by the last one made, waits for the next turn.
    QElapsedTimer spent;
    spent.start();
    qint64 lastCardNs = 0;
    int madeNow = 0;
    bool behind = false;
    // The first notification lowest, each following one above it.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const NotificationModel& n = list.at(i);
        QWidget* widget = nullptr;
        for (auto it = made.find(n.id); it != made.end() && it.key() == n.id; ++it)
            if (!kept.at(*it) && m_cards.at(*it).notification == n) {
                kept[*it] = true;
                widget = m_cards.at(*it).widget;
                break;
            }
        if (!widget && madeNow > 0 &&
            spent.nsecsElapsed() + lastCardNs >= kTurnBudgetMs * 1000000LL) {
            behind = true;
            continue;
        }
        if (!widget) {
            const qint64 before = spent.nsecsElapsed();
            widget = m_showRemoved ? _buildRemovedItem(n) : _buildItem(n);
            // Its look worked out and the card laid out and shown now, inside the turn's time,
            // rather than all at once after the turn. It waits below the cards already placed,
            // where it touches nothing in view, until the list places it.
            widget->ensurePolished();
            fitHeight(widget);
            widget->move(0, m_holder->height());
            widget->show();
            lastCardNs = spent.nsecsElapsed() - before;
            ++madeNow;
        }
        cards.append({n, widget});
    }
    // The cards that went go once control returns to the event loop, as their own buttons may
    // be what started this.
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        if (!kept.at(i)) {
            QWidget* gone = m_cards.at(i).widget;
            gone->hide();
            m_column->removeWidget(gone);
            gone->deleteLater();
        }
    // Above the stretch, the cards in their order; a card already in its place is not moved.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QWidget* widget = cards.at(i).widget;
        const int at = int(i);
        QLayoutItem* there = m_column->itemAt(at);
        if (there && there->widget() == widget)
            continue;
        m_column->removeWidget(widget);
        m_column->insertWidget(at, widget);
    }
    m_cards = std::move(cards);

    m_newest = nullptr;
    const NotificationModel* newest = nullptr;
    for (const Card& c : std::as_const(m_cards)) {
        const NotificationModel& n = c.notification;
        if (!newest ||
            std::tie(n.modified_time, n.id) > std::tie(newest->modified_time, newest->id)) {
            newest = &n;
            m_newest = c.widget;
        }
    }
    m_none->setVisible(list.isEmpty());
    m_scroll->setVisible(!list.isEmpty());
    placeList();
    if (behind)
        m_more.start();
}

void DeskTopNotificationUI::fitHeight(QWidget* card) const {
    const int width = m_holder->width();
    const int height = card->heightForWidth(width);
    card->setFixedHeight(height >= 0 ? height : card->sizeHint().height());
    card->resize(width, card->height());
}

bool DeskTopNotificationUI::eventFilter(QObject* watched, QEvent* event) {
    // The list's width changes when its scroll bar comes or goes: the cards' heights follow.
    if (watched == m_holder && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().width() !=
            static_cast<QResizeEvent*>(event)->size().width())
        for (const Card& c : std::as_const(m_cards))
            fitHeight(c.widget);
    return QFrame::eventFilter(watched, event);
}

void DeskTopNotificationUI::showNewest() {
    m_fromBottom.reset();
    placeList();
}

void DeskTopNotificationUI::placeList() {
    if (!m_scroll)
        return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    m_placing = true;
    if (m_fromBottom)
        bar->setValue(bar->maximum() - *m_fromBottom);
    else if (m_newest)
        m_scroll->ensureWidgetVisible(m_newest, 0, 0);
    m_placing = false;
}

QWidget* DeskTopNotificationUI::_buildItem(const NotificationModel& n) {
    return card(n, false);
}

QWidget* DeskTopNotificationUI::_buildRemovedItem(const NotificationModel& n) {
    return card(n, true);
}

QString DeskTopNotificationUI::_getStatus(const QString& code) {
    return DesktopNotificationController::statusLabel(code);
}

QWidget* DeskTopNotificationUI::card(const NotificationModel& n, bool removed) {
    // Made where it will lie: a card moved under the box's style sheet afterwards would have its
    // look worked out a second time.
    auto* tile = new Tile(m_holder);
    tile->setObjectName(QStringLiteral("notificationCard"));
    tile->setProperty("notificationId", n.id);
    tile->setCursor(Qt::PointingHandCursor);
    tile->tapped = [this, regiId = n.modified_regi_id] { jump(regiId); };
    auto* layout = new QVBoxLayout(tile);
    layout->setSpacing(m_spacing.height());
    layout->setContentsMargins(10, 8, 10, 8);

    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(m_spacing.width());
    if (removed) {
        titleLine->addWidget(text(QStringLiteral("처리한사람"), kGrey, tile, false));
        titleLine->addStretch();
        titleLine->addWidget(text(
            n.removed_date ? DesktopNotificationController::shownTime(*n.removed_date) : QString(),
            kWhite, tile, false));
        titleLine->addStretch();
        titleLine->addWidget(text(n.removed_user_name, kWhite, tile, false));
    } else {
        QLabel* title = text(DesktopNotificationController::title(n), "title", tile);
        title->setObjectName(QStringLiteral("cardTitle"));
        titleLine->addWidget(title, 1);
        QToolButton* close =
            Icons::button(QStringLiteral("close"), QStringLiteral("알림 지우기"), Qt::white, 14);
        close->setParent(tile);
        close->setObjectName(QStringLiteral("removeNotification"));
        // Three cards, three buttons: each is named by the notification it clears, as the card
        // tells it (cards of one kind by their car and time).
        close->setAccessibleName(QStringLiteral("알림 지우기: ") + title->text() +
                                 QLatin1Char(' ') + n.regi_car_num + QLatin1Char(' ') +
                                 DesktopNotificationController::shownTime(n.modified_time));
        connect(close, &QToolButton::clicked, this, [this, id = n.id] { remove({id}); });
        titleLine->addWidget(close);
    }
    layout->addLayout(titleLine);

    auto* first = new QHBoxLayout;
    first->setSpacing(m_spacing.width());
    QLabel* pic = picture(DesktopNotificationController::picture(n), tile);
    pic->setObjectName(QStringLiteral("cardPicture"));
    pic->setProperty("asset", DesktopNotificationController::picture(n));
    first->addWidget(pic);
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(m_spacing.width());
    table->setVerticalSpacing(m_spacing.height());
    const bool assigned = n.type == 6;
    const QStringList heads = {QStringLiteral("차량번호"),
                               assigned ? QStringLiteral("배정시간") : QStringLiteral("요청시간"),
                               assigned ? QStringLiteral("담당기사") : QStringLiteral("요청자명")};
    const QStringList values = {n.regi_car_num,
                                DesktopNotificationController::shownTime(n.modified_time),
                                n.modified_user_name};
    for (int c = 0; c < 3; ++c) {
        QLabel* head = text(heads[c], kGrey, tile);
        QLabel* value = text(values[c], kWhite, tile);
        head->setAlignment(Qt::AlignCenter);
        value->setAlignment(Qt::AlignCenter);
        table->addWidget(head, 0, c);
        table->addWidget(value, 1, c);
        table->setColumnStretch(c, 1);
    }
    first->addLayout(table, 1);
    layout->addLayout(first);
    if (removed && assigned) {
        QLabel* line = text(DesktopNotificationController::title(n), "line", tile);
        layout->addWidget(line);
    }

    auto* body = new QGridLayout;
    body->setHorizontalSpacing(m_spacing.width());
    body->setVerticalSpacing(m_spacing.height());
    body->setColumnStretch(1, 1);
    body->setColumnStretch(3, 1);
    int row = 0;
    auto driverRow = [&] {
        if (n.driver_phone_number.isEmpty())
            return;
        pair(body, row, 0, QStringLiteral("기사명"), n.after_modified, tile);
        pair(body, row++, 2, QStringLiteral("번호"),
             NumberFormatter().format(n.driver_phone_number), tile);
    };
    auto wide = [&](const QString& label, const QString& value, bool wrap = false) {
        body->addWidget(text(label, kGrey, tile, false), row, 0);
        body->addWidget(text(value, kWhite, tile, !wrap), row++, 1, 1, 3);
    };
    switch (n.type) {
    case 5:
    case 7:
        driverRow();
        pair(body, row, 0, QStringLiteral("프로그램"), n.before_modified, tile);
        pair(body, row++, 2, QStringLiteral("요금"), StringNumberFormatter().format(n.pay), tile);
        wide(QStringLiteral("출발지"), n.regi_d_address);
        wide(QStringLiteral("도착지"), n.regi_a_address);
        if (!n.memo.isEmpty())
            wide(QStringLiteral("메모"), n.memo, true);
        break;
    case 6:
        break;
    case 8:
        driverRow();
        wide(QStringLiteral("요청사유"), n.memo);
        break;
    default: {
        const bool status = n.type == 2;
        pair(body, row, 0, QStringLiteral("업체명"), n.CompanyName, tile);
        pair(body, row++, 2, QStringLiteral("지점명"), n.BranchName, tile);
        wide(QStringLiteral("수정 전"), status ? _getStatus(n.before_modified) : n.before_modified);
        wide(QStringLiteral("수정 후"), status ? _getStatus(n.after_modified) : n.after_modified);
    }
    }
    layout->addLayout(body);
    return tile;
}

void DeskTopNotificationUI::remove(QList<int> ids) {
    pressWrite(this, m_notifications->removal, DesktopNotificationController::idsKey(ids),
               [this, ids] { send(ids); });
}

void DeskTopNotificationUI::send(QList<int> ids) {
    whenDone(this, m_notifications->removeAndRefresh(m_userId, ids),
             [this](const ActionOutcome& outcome) { Q_EMIT told(outcome); });
}

void DeskTopNotificationUI::jump(int regiId) {
    if (!m_list)
        return;
    m_notifications->isPanelOpen.set(false);
    whenDone(this, m_list->fetchDataForNotification(regiId), [this](const ActionOutcome& outcome) {
        if (outcome.isFailed())
            Q_EMIT told(outcome);
    });
}
