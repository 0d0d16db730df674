#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

// One log category per layer. Debug lines are off unless switched on (for example
// QT_LOGGING_RULES="dd.*.debug=true"); warnings show. Lines name the operation, the status and
// the error, never a reply body, a password, a key or a token.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)   // "dd.platform"
Q_DECLARE_LOGGING_CATEGORY(lcService)    // "dd.service"
Q_DECLARE_LOGGING_CATEGORY(lcController) // "dd.controller"
Q_DECLARE_LOGGING_CATEGORY(lcView)       // "dd.view"

namespace Log {
// Text taken from a reply (an order number, a server's message), made fit for one log line: at
// most `longest` characters (the rest counted, not kept), line breaks, tabs and every other
// control or format character written as \u escapes. A reply may put anything there: a page of
// HTML, a customer's name and phone number, or characters that forge a line of their own.
QString replyText(QStringView text, qsizetype longest = 40);
} // namespace Log
