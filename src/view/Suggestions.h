#pragma once

#include "platform/Rx.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class QLineEdit;

// Suggestions under a box: the entries of `entries` as `label` shows them, offered when they
// contain the typed text, and all of them while the box is empty or blank (when it is entered,
// pressed or cleared); kept up to date with the list. A picked entry goes to `picked` once the
// box has taken the (possibly shortened) label in.
void attachSuggestions(QLineEdit* box, const RxList<QVariantMap>& entries,
                       Qt::CaseSensitivity caseSensitivity,
                       std::function<QString(const QVariantMap&)> label,
                       std::function<void(const QVariantMap&)> picked);
