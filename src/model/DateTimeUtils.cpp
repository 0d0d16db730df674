#include "model/DateTimeUtils.h"

#include <QDateTime>
#include <QTimeZone>
#include <ctime>
#include <string>
#include <string_view>

namespace DateTimeUtils {

namespace {

// The digits at [from, from + count) of `text` as a number; -1 when any is not an ASCII digit.
template <typename Char>
int digitsAt(std::basic_string_view<Char> text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const Char c = text[i];
        if (c < Char('0') || c > Char('9'))
            return -1;
        value = value * 10 + int(c - Char('0'));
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

// The conversion, on the timestamp's characters; `describe` gives its text for an error.
template <typename Char, typename Describe>
QString fromUtc(std::basic_string_view<Char> t, Describe describe) {
    if (t.empty())
        return {};
    // The server's form is exact: "yyyy-MM-ddTHH:mm:ss.SSSZ", ASCII digits only.
    const bool shape = t.size() == 24 && t[4] == Char('-') && t[7] == Char('-') &&
                       t[10] == Char('T') && t[13] == Char(':') && t[16] == Char(':') &&
                       t[19] == Char('.') && t[23] == Char('Z');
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
        throw DateFormatError("Invalid date format: " + describe());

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

} // namespace

QString formatToKST(const std::optional<QString>& timestamp) {
    if (!timestamp)
        return {};
    const QString& t = *timestamp;
    return fromUtc(
        std::u16string_view(reinterpret_cast<const char16_t*>(t.utf16()), size_t(t.size())),
        [&] { return t.toStdString(); });
}

QString formatToKST(std::string_view utf8) {
    return fromUtc(utf8, [&] { return std::string(utf8); });
}

} // namespace DateTimeUtils
