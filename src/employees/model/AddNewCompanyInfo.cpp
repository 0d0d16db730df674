/*
 * Turns a company into the key and value pairs that the add and edit requests both post.
 */
#include "employees/model/AddNewCompanyInfo.h"

FormBody AddNewCompanyInfo::toForm() const {
    // The six names are sent whatever saveOrNot says: with false the form carries "0" and still
    // holds all six keys.
    return {
        {QStringLiteral("CompanyID"), CompanyID},
        {QStringLiteral("CompanyName"), CompanyName},
        {QStringLiteral("CompanyLevel"), CompanyLevel},
        {QStringLiteral("saveOrNot"), saveOrNot ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("additionalInfoName1"), additionalInfoName1},
        {QStringLiteral("additionalInfoName2"), additionalInfoName2},
        {QStringLiteral("additionalInfoName3"), additionalInfoName3},
        {QStringLiteral("additionalInfoName4"), additionalInfoName4},
        {QStringLiteral("additionalInfoName5"), additionalInfoName5},
        {QStringLiteral("additionalInfoName6"), additionalInfoName6},
    };
}
