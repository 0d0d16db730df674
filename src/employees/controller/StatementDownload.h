#pragma once

#include "controller/ActionOutcome.h"

#include <QStringList>

// What a statement download came to, and the files it wrote.
struct StatementDownload {
    ActionOutcome outcome;
    QStringList files;
    bool complete = false;           // every ticked branch was handled (the folder may open)
    bool charactersReplaced = false; // a file holds "?" for characters the code page lacks
};
