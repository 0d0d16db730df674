#pragma once

#include <QLoggingCategory>

// One log category per layer. Debug lines are off unless switched on (for example
// QT_LOGGING_RULES="dd.*.debug=true"); warnings show. Lines name the operation, the status and
// the error, never a reply body, a password, a key or a token.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)   // "dd.platform"
Q_DECLARE_LOGGING_CATEGORY(lcService)    // "dd.service"
Q_DECLARE_LOGGING_CATEGORY(lcController) // "dd.controller"
Q_DECLARE_LOGGING_CATEGORY(lcView)       // "dd.view"
