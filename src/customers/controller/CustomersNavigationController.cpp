/*
 * Builds the menu entries at construction, looks up the login and notice controllers in onInit,
 * and lets changeIndex move the selection only within the menu.
 */
#include "customers/controller/CustomersNavigationController.h"

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "platform/Registry.h"

CustomersNavigationController::CustomersNavigationController()
    : items({{QStringLiteral("notice"), QStringLiteral("공지사항")},
             {QStringLiteral("list"), QStringLiteral("운행정보")},
             {QStringLiteral("add"), QStringLiteral("운행접수")},
             {QStringLiteral("card"), QStringLiteral("카드결제")}}) {}

void CustomersNavigationController::onInit() {
    loginController = findController<LoginController>();
    // The order form controller is looked up here too, once it exists (AddInfoController).
    noticeController = findController<NoticeController>();
}

void CustomersNavigationController::changeIndex(int index) {
    // With the four entries built above, 0 to 3 are accepted; -1 or 4 leaves the selection as it
    // was.
    if (index >= 0 && index < items.size())
        selectedIndex = index;
}
