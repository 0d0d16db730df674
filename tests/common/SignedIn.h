#pragma once

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "platform/Registry.h"

#include <QTest>

// Signs a user in without the sign-in page, as the page tests need one: the user (id 7,
// "김사무") stored in the sign-in controller and the notice board loaded from the fake server.
inline LoginController* signInForTest(int companyLevel, int userLevel) {
    auto* login = Registry::instance().put<LoginController>();
    User u;
    u.user_id = 7;
    u.user_name = QStringLiteral("김사무");
    u.CompanyLevel = companyLevel;
    u.user_level = userLevel;
    u.changed_pwd = true;
    login->user = u;
    auto* notices = Registry::instance().put<NoticeController>();
    [&] { QTRY_VERIFY(notices->isLoaded()); }();
    return login;
}
