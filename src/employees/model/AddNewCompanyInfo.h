#pragma once

#include "platform/Http.h"

#include <QString>

// A company as the register adds or edits it. The six names label a customer company's
// additional order fields; `saveOrNot` says whether the company has them. A new company is
// registered as a customer company (`CompanyLevel` "1").
struct AddNewCompanyInfo {
    QString CompanyID;
    QString CompanyName;
    QString CompanyLevel;
    bool saveOrNot = false;
    QString additionalInfoName1;
    QString additionalInfoName2;
    QString additionalInfoName3;
    QString additionalInfoName4;
    QString additionalInfoName5;
    QString additionalInfoName6;

    // Every value as text, in the server's key order; `saveOrNot` as "1" or "0".
    FormBody toForm() const;
};
