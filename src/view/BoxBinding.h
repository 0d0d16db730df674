#pragma once

#include "platform/Rx.h"

#include <QString>
#include <functional>

class QLineEdit;

// A box over a controller's text holder. The box's text is replaced only when the holder holds
// something else, so the caret stays put while typing. Every bound box holds one line
// (OneLineBox): a pasted line break reaches neither the holder nor the field as such.
namespace BoxBinding {
// The box shows the holder and follows it; what an edit does is the caller's.
void show(QLineEdit* box, Rx<QString>& holder);
// As show(), and every edit is stored back into the holder.
void bind(QLineEdit* box, Rx<QString>& holder);
// As show(), and a user edit is stored into the holder and, through `toField`, into `field`
// when that differs.
void bind(QLineEdit* box, Rx<QString>& field, Rx<QString>& holder,
          std::function<QString(const QString&)> toField = {});
} // namespace BoxBinding
