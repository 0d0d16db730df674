/*
 * Turns a branch into the key and value pairs that the add and edit requests both post.
 */
#include "employees/model/AddNewBranchInfo.h"

FormBody AddNewBranchInfo::toForm() const {
    // An empty field is still sent, as its key with an empty text, so the set of keys is the same
    // for each branch.
    return {
        {QStringLiteral("BranchID"), BranchID},
        {QStringLiteral("CompanyID"), CompanyID},
        {QStringLiteral("BranchName"), BranchName},
        {QStringLiteral("BranchType"), BranchType},
        {QStringLiteral("BranchAddress"), BranchAddress},
        {QStringLiteral("BranchAddressLat"), BranchAddressLat},
        {QStringLiteral("BranchAddressLong"), BranchAddressLong},
        {QStringLiteral("upperAddrName"), upperAddrName},
        {QStringLiteral("middleAddrName"), middleAddrName},
        {QStringLiteral("lowerAddrName"), lowerAddrName},
        {QStringLiteral("detailAddrName"), detailAddrName},
    };
}
