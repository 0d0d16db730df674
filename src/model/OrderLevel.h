#pragma once

#include <QString>
#include <optional>

// The label of an order's level code "0" to "5" ("접수대기" to "접수취소"); nothing for any other
// text, which each list shows in its own way.
std::optional<QString> orderLevelLabel(const QString& code);
