#pragma once

#include "platform/Rx.h"

#include <QString>

class QLineEdit;

namespace BoxBinding {
// Shows the controller's text holder in the box and stores every edit back into it; the box's
// text is replaced only when the holder holds something else, so the caret stays put while typing.
void bind(QLineEdit* box, Rx<QString>& holder);
} // namespace BoxBinding
