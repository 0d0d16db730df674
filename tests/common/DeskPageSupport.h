#pragma once

#include "WidgetTestSupport.h"

#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/EmployeesPage1.h"
#include "platform/Registry.h"

#include <QTest>
#include <memory>

// The dispatch desk as the edit tests open it: the order editor signed in for `userId`, the page
// shown at the window's default size with its countdown out of the way, and "검색" pressed.
// `fetched` says when the list is in; false when it did not come.
struct DeskPage {
    std::unique_ptr<EmployeesPage1> page;
    GetInfoListController* list = nullptr;
    UpdateInfoController* editor = nullptr;

    template <typename Fetched> bool open(int userId, Fetched fetched) {
        editor = Registry::instance().put<UpdateInfoController>();
        editor->setSignedInUser(userId, 0);
        page = std::make_unique<EmployeesPage1>();
        list = Registry::instance().find<GetInfoListController>();
        list->setTickInterval(3600 * 1000);
        page->resize(1500, 800);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return false;
        button(page.get(), QStringLiteral("검색"))->click();
        return QTest::qWaitFor([this, fetched] { return !list->isLoading() && fetched(*list); },
                               10000);
    }
};
