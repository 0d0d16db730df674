#pragma once

#include <QString>

// How the lookup grids and the register boxes show stored values: phone numbers with hyphens,
// amounts with thousands separators, licence numbers grouped.
namespace DisplayFormat {
QString phone(const QString& text);
QString amount(const QString& text);
QString license(const QString& text);
} // namespace DisplayFormat
