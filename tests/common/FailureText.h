#pragma once

#include "service/FailureMessage.h"

#include <QRegularExpression>
#include <QString>

// What a failure said to the user must say in Korean: a failure text with no Hangul, or with a
// technical English fragment ("Reply is not a JSON object", "Error: ...", an HTTP status), is a
// fault. Every error or warning bar a test brings up is checked (TestMain), and this rule is
// tested on its own.
namespace FailureText {

inline bool hasHangul(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

// Why `title` and `text` of a failure shown to the user are not fit to be read; empty when
// they are.
inline QString fault(const QString& title, const QString& text) {
    if (!hasHangul(text.isEmpty() ? title : text))
        return QStringLiteral("no Hangul");
    static const QRegularExpression technical(QStringLiteral(
        "\\b(Error|error|Reply|reply|JSON|HTTP|null|Failed|failed|unreadable|Unreadable|refused|"
        "timeout|Timeout|cut short|redirects?)\\b"));
    const QRegularExpressionMatch m = technical.match(title + u'\n' + text);
    if (m.hasMatch())
        return QStringLiteral("technical text \"%1\"").arg(m.captured());
    return {};
}

// What the user reads of a new order whose answer was lost.
inline QString lostOrder() {
    return FailureMessage::mayHaveArrivedText(
        QStringLiteral("운행 접수"), QStringLiteral("접수되었을"), QStringLiteral("접수하기"),
        QStringLiteral("운행 목록에서 접수 여부를"));
}

} // namespace FailureText
