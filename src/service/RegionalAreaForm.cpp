/*
 * Pairs the eight address parts with the server's form keys purely by position, so the order of
 * `keys` is the contract with callers.
 */
#include "service/RegionalAreaForm.h"

FormBody regionalAreaForm(const QStringList& parts) {
    static const QStringList keys = {
        QStringLiteral("start_upperAddrName"), QStringLiteral("start_middleAddrName"),
        QStringLiteral("start_lowerAddrName"), QStringLiteral("start_detailAddrName"),
        QStringLiteral("end_upperAddrName"),   QStringLiteral("end_middleAddrName"),
        QStringLiteral("end_lowerAddrName"),   QStringLiteral("end_detailAddrName")};
    Q_ASSERT(parts.size() == keys.size());
    FormBody form;
    // value(i) gives an empty string past the end, so where the assertion is compiled out a short
    // list still yields all eight fields, and surplus parts are ignored.
    for (qsizetype i = 0; i < keys.size(); ++i)
        form.append({keys.at(i), parts.value(i)});
    return form;
}
