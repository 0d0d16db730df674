/*
 * Defines the log categories with debug output off by default, and turns reply text into a bounded
 * single-line form.
 */
#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcPlatform, "dd.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcService, "dd.service", QtInfoMsg)
Q_LOGGING_CATEGORY(lcController, "dd.controller", QtInfoMsg)
Q_LOGGING_CATEGORY(lcView, "dd.view", QtInfoMsg)

namespace Log {

QString replyText(QStringView text, qsizetype longest) {
    QString out;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size() && kept < longest; ++i, ++kept) {
        const QChar c = text.at(i);
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph ||
            c.isSurrogate())
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    // Input characters are counted, not escapes: 50 with a limit of 40 end in "…(+10)".
    if (kept < text.size())
        out += QStringLiteral("…(+%1)").arg(text.size() - kept);
    return out;
}

} // namespace Log
