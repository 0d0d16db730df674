#include "controller/DateTimeUtils.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace DateTimeUtils {

QString formatToKST(const std::optional<QString>& timestamp) {
    if (!timestamp || timestamp->isEmpty())
        return {};
    // Qt's parser is lenient about digit counts; the server's form is exact.
    static const QRegularExpression shape(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$)"));
    QDateTime utc;
    if (shape.match(*timestamp).hasMatch()) {
        // Date and time are parsed apart so that no local-time rule touches the UTC value.
        const QDate date = QDate::fromString(timestamp->left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime time =
            QTime::fromString(timestamp->mid(11, 12), QStringLiteral("HH:mm:ss.zzz"));
        if (date.isValid() && time.isValid())
            utc = QDateTime(date, time, QTimeZone::utc());
    }
    if (!utc.isValid())
        throw DateFormatError("Invalid date format: " + timestamp->toStdString());
    return utc.toLocalTime().toString(QLatin1String(kstFormat));
}

} // namespace DateTimeUtils
