#pragma once

#include "controller/NavigationItem.h"
#include "model/User.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QList>
#include <optional>

class NoticeController;

// The office shell's navigation: four items for all office staff and eight administrator items
// that an administrator shows and hides with the hot key.
class NavigationController : public Controller {
    Q_OBJECT
public:
    NavigationController();

    Rx<int> selectedIndex{0}; // among the items shown; the separator does not count
    Rx<PaneDisplayMode> paneDisplayMode{PaneDisplayMode::Compact};
    Rx<bool> hiddenItemsVisible{false};
    NoticeController* noticeController = nullptr;
    QList<NavigationItem> items;
    QList<NavigationItem> hiddenItems;

    // The items of the pane as it stands: the four, then the eight when they are shown.
    QList<NavigationItem> shownItems() const;
    void changeIndex(int index);
    // Shows or hides the administrator items. Hiding them while one is selected selects the
    // notice board, so that the selection always names an item on screen.
    void toggleHiddenItemVisibility();
    void togglePaneDisplayMode();

    // Only an office administrator (company level 0, user level 1) gets the hot key.
    static bool grantsHotKey(const std::optional<User>& user);
};
