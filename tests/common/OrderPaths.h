#pragma once

#include <QString>

// The company server's order endpoints, as the tests answer and inspect them.
namespace OrderPaths {

inline const QString kList = QStringLiteral("/order/getInfoForDesktop");
inline const QString kAdd = QStringLiteral("/order/addInfoForDesktop");
inline const QString kUpdate = QStringLiteral("/order/updateInfoForDesktop");
inline const QString kAdditional = QStringLiteral("/order/getAdditionalInfo");
inline const QString kCurrent = QStringLiteral("/order/getCurrentList");

} // namespace OrderPaths
