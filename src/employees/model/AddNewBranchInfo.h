#pragma once

#include "platform/Http.h"

#include <QString>

// A branch as the register adds or edits it; the address parts are those of the branch address.
struct AddNewBranchInfo {
    QString BranchID;
    QString CompanyID;
    QString BranchName;
    QString BranchType;
    QString BranchAddress;
    QString BranchAddressLat;
    QString BranchAddressLong;
    QString upperAddrName;
    QString middleAddrName;
    QString lowerAddrName;
    QString detailAddrName;

    // Every value as text, in the server's key order.
    FormBody toForm() const;
};
