#pragma once

#include "model/User.h"
#include "platform/OrderedJson.h"

#include <QStringList>

// The JSON argument that the order list pages hand to a new order sub window; the sub window
// knows the user only from it.
namespace SubWindowArgument {

// `args1`, `companyLevel`, `userId`, `userList`, `userLevel`.
OrderedJson forOffice(const User& user);
// `args1`, `companyLevel`, `numberOfAdditionalName`, `additionalName1` to `additionalName6`,
// `userList`. Missing labels are written as empty texts.
OrderedJson forCustomer(const User& user, int numberOfAdditionalName,
                        const QStringList& additionalNames);

} // namespace SubWindowArgument
