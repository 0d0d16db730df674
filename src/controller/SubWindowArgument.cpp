/*
 * Builds the JSON objects a new order sub window starts from. StartArguments reads `args1` and
 * `companyLevel` back, so the text "customer" and the numeric level must match what it compares.
 */
#include "controller/SubWindowArgument.h"

namespace SubWindowArgument {

OrderedJson forOffice(const User& user) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("args1"), QStringLiteral("Sub window"));
    o.insert(QStringLiteral("companyLevel"), user.CompanyLevel);
    o.insert(QStringLiteral("userId"), user.user_id);
    o.insert(QStringLiteral("userList"), user.toJson());
    o.insert(QStringLiteral("userLevel"), user.user_level);
    return o;
}

OrderedJson forCustomer(const User& user, int numberOfAdditionalName,
                        const QStringList& additionalNames) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("args1"), QStringLiteral("customer"));
    o.insert(QStringLiteral("companyLevel"), user.CompanyLevel);
    o.insert(QStringLiteral("numberOfAdditionalName"), numberOfAdditionalName);
    // value(i) gives an empty text past the end: two labels fill the first two keys and leave the
    // other four empty, while a seventh label is dropped.
    for (int i = 0; i < 6; ++i)
        o.insert(QStringLiteral("additionalName%1").arg(i + 1), additionalNames.value(i));
    o.insert(QStringLiteral("userList"), user.toJson());
    return o;
}

} // namespace SubWindowArgument
