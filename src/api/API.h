#pragma once

#include <QString>

// The server's endpoint table: every address is the configured base (API_HOST) followed by one
// fixed path. The base is read from the loaded configuration on every call, never cached.
class API {
public:
    static QString hostConnect();

    static QString getInfoForDesktop();
    static QString getRegiInfoFromNotification();
    static QString getCurrentList();
    static QString addInfoForDesktop();
    static QString updateInfoForDesktop();
    static QString updateRegiInfoSingleValue();
    static QString deleteRegiInfo();
    static QString getAdditionalInfo();
    static QString getInfoForCustomerDesktop();
    static QString getInfoForCustomerPaymentDesktop();
    static QString checkUser();
    static QString login();
    static QString addNewCustomer();
    static QString addNewUser();
    static QString deleteMember();
    static QString getLevelDelayTime();
    static QString saveLevelDelayTimes();
    static QString requestSmsAuth();
    static QString checkExistingUser();
    static QString checkAuthCode();
    static QString updatePassword();
    static QString checkHasAdditionalInfo();
    static QString getCompanyInfo();
    static QString getAllCompanyInfo();
    static QString addNewCompany();
    static QString editCompany();
    static QString addNewBranch();
    static QString editBranch();
    static QString editUser();
    static QString getPriceInfo();
    static QString regionalPay();
    static QString regionalPayForDriver();
    static QString getRegionalPay();
    static QString getRegionalPayForDriver();
    static QString addRegionalPay();
    static QString addRegionalPayForDriver();
    static QString updateRegionalPay();
    static QString updateRegionalPayForDriver();
    static QString getPriceList();
    static QString priceListUpdate();
    static QString getBillingStatus();
    static QString updateBillingStatusSingleValue();
    static QString updateBillingStatus();
    static QString checkIsFirstClaimed();
    static QString getNotice();
    static QString addNotice();
    static QString markAsRead();
    static QString deleteNotice();
    static QString noticeEdit();
    static QString getDesktopNotification();
    static QString removeNotification();
    static QString getImage();
    // Where the server shows a user's photo; empty when there is no file name. The id and file
    // name come from the server, so each is escaped as one path segment.
    static QString userImage(const QString& userId, const QString& fileName);
    static QString generateToken();
    static QString sendSMSMessage();
    static QString getDriversLocation();
    static QString getLocationInfo();
    static QString naverMap();
    static QString naverMapForEach();
    static QString payments();
};
