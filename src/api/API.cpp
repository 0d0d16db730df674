/*
 * Builds the addresses of the server's endpoints as strings and sends nothing itself. Apart from
 * the base and the user photo, each function takes no argument and joins hostConnect() to one
 * literal path, so an address changes only with the configuration. The functions share no state
 * beyond that configuration, which has to be loaded before an address is asked for; they can
 * otherwise be called in any order. The photo address is the one built from run-time values, and
 * the one that can come back empty by design.
 */
#include "api/API.h"

#include "platform/Config.h"

#include <QUrl>

// The value is used exactly as configured, with nothing trimmed or added. Since each path below
// starts with its own slash, the base has to end without one: a base ending in "/" would give
// "//order/getCurrentList".
QString API::hostConnect() {
    return Config::value(QStringLiteral("API_HOST"));
}

// Here and below, the last path segment repeats the method's name except in login(),
// naverMapForEach() and payments(). The paths are part of the agreement with the server, so
// renaming a method must leave its literal as it is.
QString API::getInfoForDesktop() {
    return hostConnect() + QStringLiteral("/order/getInfoForDesktop");
}

QString API::getRegiInfoFromNotification() {
    return hostConnect() + QStringLiteral("/order/getRegiInfoFromNotification");
}

QString API::getCurrentList() {
    return hostConnect() + QStringLiteral("/order/getCurrentList");
}

QString API::addInfoForDesktop() {
    return hostConnect() + QStringLiteral("/order/addInfoForDesktop");
}

QString API::updateInfoForDesktop() {
    return hostConnect() + QStringLiteral("/order/updateInfoForDesktop");
}

QString API::updateRegiInfoSingleValue() {
    return hostConnect() + QStringLiteral("/order/updateRegiInfoSingleValue");
}

QString API::deleteRegiInfo() {
    return hostConnect() + QStringLiteral("/order/deleteRegiInfo");
}

QString API::getAdditionalInfo() {
    return hostConnect() + QStringLiteral("/order/getAdditionalInfo");
}

QString API::getInfoForCustomerDesktop() {
    return hostConnect() + QStringLiteral("/order/getInfoForCustomerDesktop");
}

QString API::getInfoForCustomerPaymentDesktop() {
    return hostConnect() + QStringLiteral("/order/getInfoForCustomerPaymentDesktop");
}

QString API::checkUser() {
    return hostConnect() + QStringLiteral("/users/checkUser");
}

// The path ends in loginByPassword, not in the method's name; search for that when matching a
// request to this call.
QString API::login() {
    return hostConnect() + QStringLiteral("/users/loginByPassword");
}

QString API::addNewCustomer() {
    return hostConnect() + QStringLiteral("/users/addNewCustomer");
}

QString API::addNewUser() {
    return hostConnect() + QStringLiteral("/users/addNewUser");
}

QString API::deleteMember() {
    return hostConnect() + QStringLiteral("/users/deleteMember");
}

QString API::getLevelDelayTime() {
    return hostConnect() + QStringLiteral("/users/getLevelDelayTime");
}

QString API::saveLevelDelayTimes() {
    return hostConnect() + QStringLiteral("/users/saveLevelDelayTimes");
}

QString API::requestSmsAuth() {
    return hostConnect() + QStringLiteral("/auth/requestSmsAuth");
}

// A different endpoint from checkUser(), which is under /users; the two are not interchangeable.
QString API::checkExistingUser() {
    return hostConnect() + QStringLiteral("/auth/checkExistingUser");
}

QString API::checkAuthCode() {
    return hostConnect() + QStringLiteral("/auth/checkAuthCode");
}

QString API::updatePassword() {
    return hostConnect() + QStringLiteral("/auth/updatePassword");
}

QString API::checkHasAdditionalInfo() {
    return hostConnect() + QStringLiteral("/companies/checkHasAdditionalInfo");
}

QString API::getCompanyInfo() {
    return hostConnect() + QStringLiteral("/companies/getCompanyInfo");
}

QString API::getAllCompanyInfo() {
    return hostConnect() + QStringLiteral("/companies/getAllCompanyInfo");
}

QString API::addNewCompany() {
    return hostConnect() + QStringLiteral("/companies/addNewCompany");
}

QString API::editCompany() {
    return hostConnect() + QStringLiteral("/companies/editCompany");
}

QString API::addNewBranch() {
    return hostConnect() + QStringLiteral("/companies/addNewBranch");
}

QString API::editBranch() {
    return hostConnect() + QStringLiteral("/companies/editBranch");
}

// Under /companies, although addNewUser() and deleteMember() are under /users.
QString API::editUser() {
    return hostConnect() + QStringLiteral("/companies/editUser");
}

QString API::getPriceInfo() {
    return hostConnect() + QStringLiteral("/price/getPriceInfo");
}

// Distinct from getRegionalPay(): the two paths differ only by the "get" prefix, and each has a
// ForDriver twin.
QString API::regionalPay() {
    return hostConnect() + QStringLiteral("/price/regionalPay");
}

QString API::regionalPayForDriver() {
    return hostConnect() + QStringLiteral("/price/regionalPayForDriver");
}

QString API::getRegionalPay() {
    return hostConnect() + QStringLiteral("/price/getRegionalPay");
}

QString API::getRegionalPayForDriver() {
    return hostConnect() + QStringLiteral("/price/getRegionalPayForDriver");
}

QString API::addRegionalPay() {
    return hostConnect() + QStringLiteral("/price/addRegionalPay");
}

QString API::addRegionalPayForDriver() {
    return hostConnect() + QStringLiteral("/price/addRegionalPayForDriver");
}

QString API::updateRegionalPay() {
    return hostConnect() + QStringLiteral("/price/updateRegionalPay");
}

QString API::updateRegionalPayForDriver() {
    return hostConnect() + QStringLiteral("/price/updateRegionalPayForDriver");
}

QString API::getPriceList() {
    return hostConnect() + QStringLiteral("/price/getPriceList");
}

QString API::priceListUpdate() {
    return hostConnect() + QStringLiteral("/price/priceListUpdate");
}

QString API::getBillingStatus() {
    return hostConnect() + QStringLiteral("/payment/getBillingStatus");
}

QString API::updateBillingStatusSingleValue() {
    return hostConnect() + QStringLiteral("/payment/updateBillingStatusSingleValue");
}

QString API::updateBillingStatus() {
    return hostConnect() + QStringLiteral("/payment/updateBillingStatus");
}

QString API::checkIsFirstClaimed() {
    return hostConnect() + QStringLiteral("/payment/checkIsFirstClaimed");
}

QString API::getNotice() {
    return hostConnect() + QStringLiteral("/notice/getNotice");
}

QString API::addNotice() {
    return hostConnect() + QStringLiteral("/notice/addNotice");
}

QString API::markAsRead() {
    return hostConnect() + QStringLiteral("/notice/markAsRead");
}

QString API::deleteNotice() {
    return hostConnect() + QStringLiteral("/notice/deleteNotice");
}

QString API::noticeEdit() {
    return hostConnect() + QStringLiteral("/notice/noticeEdit");
}

QString API::getDesktopNotification() {
    return hostConnect() + QStringLiteral("/notification/getDesktopNotification");
}

QString API::removeNotification() {
    return hostConnect() + QStringLiteral("/notification/removeNotification");
}

QString API::getImage() {
    return hostConnect() + QStringLiteral("/image/getImage");
}

// With the id "a/b" and the file "my photo.png" the path becomes
// /images/user/a%2Fb/my%20photo.png: the slash inside the id stays part of its segment instead of
// starting a new one.
QString API::userImage(const QString& userId, const QString& fileName) {
    // A null name counts as empty too. The result is then a null string without even the base, so
    // a caller can test it with isEmpty().
    if (fileName.isEmpty())
        return {};
    // The separating slash is added outside the escaping, which would turn it into %2F.
    // toPercentEncoding() encodes the text as UTF-8 and returns plain ASCII, so fromLatin1() loses
    // nothing: "é" arrives as %C3%A9.
    return hostConnect() + QStringLiteral("/images/user/") +
           QString::fromLatin1(QUrl::toPercentEncoding(userId)) + u'/' +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString API::generateToken() {
    return hostConnect() + QStringLiteral("/token/generateToken");
}

QString API::sendSMSMessage() {
    return hostConnect() + QStringLiteral("/sms/sendSMSMessage");
}

QString API::getDriversLocation() {
    return hostConnect() + QStringLiteral("/naver_map/getDriversLocation");
}

QString API::getLocationInfo() {
    return hostConnect() + QStringLiteral("/naver_map/getLocationInfo");
}

QString API::naverMap() {
    return hostConnect() + QStringLiteral("/naver_map/naverMap");
}

// The path ends in naverMapForDriver, unlike the method's name.
QString API::naverMapForEach() {
    return hostConnect() + QStringLiteral("/naver_map/naverMapForDriver");
}

// The checkout page's path has a prefix of its own, apart from the /payment endpoints for billing
// status.
QString API::payments() {
    return hostConnect() + QStringLiteral("/toss_payments/checkout");
}
