#pragma once

#include "controller/ActionOutcome.h"
#include "model/NotificationModel.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <optional>

class DesktopNotificationController;
class GetInfoListController;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// One box of the notification panel: the open notifications (with "알림", the removed-list
// toggle and "모두지우기") or the ones already dealt with ("이미 처리된 내역"). Cards lie from
// the bottom up, the first notification lowest; a card's close icon removes it, a tap on a card
// shows its order alone on the desk. The list opens at the newest card (the latest change) and,
// when its cards change, keeps its distance from the bottom, so the cards in view stay put.
//
// The desk refreshes the notifications every few seconds all day: only a card whose notification
// came, went or changed is made or dropped, and a box out of sight (the panel closed, the removed
// list hidden) makes nothing until it is shown. A long list fills in over a few turns of the
// event loop, from the top (the newest cards) down, each turn within a frame's time.
class DeskTopNotificationUI : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    // How long one turn of the event loop may spend making cards, in ms.
    static constexpr int kTurnBudgetMs = 5;

    DeskTopNotificationUI(bool showRemoved, int userId, QWidget* parent = nullptr);

    bool showsRemoved() const { return m_showRemoved; }
    // Scrolls the newest card into view, now and once the cards are laid out.
    void showNewest();

    QWidget* _buildItem(const NotificationModel& n);
    QWidget* _buildRemovedItem(const NotificationModel& n);
    static QString _getStatus(const QString& code);

Q_SIGNALS:
    // What a removal or a jump came to, for the desk page to show.
    void told(const ActionOutcome& outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Card {
        NotificationModel notification;
        QWidget* widget;
    };

    void buildFrame();
    // Brings the cards in line with the controller's list while the box is in sight, as far as
    // one turn allows; `more`: the next turn of a list still filling in.
    void build(bool more = false);
    bool inSight() const;
    // A card's height fixed to what its content takes at the list's width, so that the list lays
    // out a card more without working out again, or squeezing, the cards it holds.
    void fitHeight(QWidget* card) const;
    QWidget* card(const NotificationModel& n, bool removed);
    // Removes, asking first when it would repeat a removal told as unknown.
    void remove(QList<int> ids);
    void send(QList<int> ids);
    void jump(int regiId);
    // Puts the list where it belongs: at the newest card, or at the kept distance from the bottom.
    void placeList();

    bool m_showRemoved;
    int m_userId;
    DesktopNotificationController* m_notifications;
    GetInfoListController* m_list;
    QVBoxLayout* m_layout;
    QLabel* m_error = nullptr;
    QLabel* m_none = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    // The widget the cards lie on, inside the scroll area.
    QWidget* m_holder = nullptr;
    // The cards shown, from the top down (the list's last notification first).
    QList<Card> m_cards;
    QPointer<QWidget> m_newest;
    // How far the list is scrolled up from its bottom end; none: at the newest card.
    std::optional<int> m_fromBottom;
    bool m_placing = false;
    // The style's spacing between a layout's items: horizontal, vertical.
    QSize m_spacing;
    // Makes the cards a turn had no time for.
    QTimer m_more;
};
