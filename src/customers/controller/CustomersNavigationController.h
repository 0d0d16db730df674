/*
 * Keeps the customer menu's state: a list of entries and the selected position in it, so the
 * entries' order gives each index its meaning.
 */
#pragma once

#include "controller/NavigationItem.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QList>

class LoginController;
class NoticeController;

// The customer shell's navigation: four items, the pane always compact.
class CustomersNavigationController : public Controller {
    Q_OBJECT
public:
    CustomersNavigationController();

    // Writing this directly skips the range check in changeIndex.
    Rx<int> selectedIndex{0};
    Rx<PaneDisplayMode> paneDisplayMode{PaneDisplayMode::Compact};
    QList<NavigationItem> items;
    // Both pointers stay null until onInit looks them up.
    LoginController* loginController = nullptr;
    NoticeController* noticeController = nullptr;

    void onInit() override;
    void changeIndex(int index);
};
