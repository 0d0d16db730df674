#include "model/DateTimeUtils.h"

#include <QDateTime>
#include <QTimeZone>
#include <ctime>

namespace DateTimeUtils {

namespace {

// The digits at [from, from + count) of `text` as a number; -1 when any is not an ASCII digit.
int digitsAt(const QString& text, qsizetype from, int count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

void appendDigits(QChar*& out, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += count;
}

QString localText(int year, int month, int day, int hour, int minute, int second) {
    QString text(19, Qt::Uninitialized);
    QChar* out = text.data();
    appendDigits(out, year, 4);
    *out++ = u'-';
    appendDigits(out, month, 2);
    *out++ = u'-';
    appendDigits(out, day, 2);
    *out++ = u' ';
    appendDigits(out, hour, 2);
    *out++ = u':';
    appendDigits(out, minute, 2);
    *out++ = u':';
    appendDigits(out, second, 2);
    return text;
}

} // namespace

QString formatToKST(const std::optional<QString>& timestamp) {
    if (!timestamp || timestamp->isEmpty())
        return {};
    // The server's form is exact: "yyyy-MM-ddTHH:mm:ss.SSSZ", ASCII digits only.
    const QString& t = *timestamp;
    const bool shape = t.size() == 24 && t.at(4) == u'-' && t.at(7) == u'-' && t.at(10) == u'T' &&
                       t.at(13) == u':' && t.at(16) == u':' && t.at(19) == u'.' && t.at(23) == u'Z';
    const int year = shape ? digitsAt(t, 0, 4) : -1;
    const int month = shape ? digitsAt(t, 5, 2) : -1;
    const int day = shape ? digitsAt(t, 8, 2) : -1;
    const int hour = shape ? digitsAt(t, 11, 2) : -1;
    const int minute = shape ? digitsAt(t, 14, 2) : -1;
    const int second = shape ? digitsAt(t, 17, 2) : -1;
    const int millis = shape ? digitsAt(t, 20, 3) : -1;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millis);
    if (!date.isValid() || !time.isValid())
        throw DateFormatError("Invalid date format: " + t.toStdString());

    // Inside the range of time_t on every platform, Qt converts to local time with the C
    // library's localtime_r after tzset(); doing the same here is much cheaper than going
    // through QDateTime, which matters when a list of thousands of orders is read. Other
    // years take Qt's own way.
    if (year > 1970 && year < 2038) {
        const time_t secs = time_t(date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 +
                            hour * 3600 + minute * 60 + second;
        tm local{};
        tzset();
        if (localtime_r(&secs, &local))
            return localText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
    }
    return QDateTime(date, time, QTimeZone::utc()).toLocalTime().toString(QLatin1String(kstFormat));
}

} // namespace DateTimeUtils
