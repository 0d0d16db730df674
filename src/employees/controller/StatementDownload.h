#pragma once

#include "controller/ActionOutcome.h"

#include <QStringList>
#include <optional>

// What a statement download came to, and the files it wrote.
struct StatementDownload {
    ActionOutcome outcome;
    QStringList files;
    bool complete = false;           // every ticked branch was handled (the folder may open)
    bool charactersReplaced = false; // a file holds "?" for characters the code page lacks
    // A billing record whose answer was lost, told as unknown until a later read shows it or the
    // user closes it.
    std::optional<ActionOutcome> unclearBilling;
};
