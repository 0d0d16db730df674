#include "model/DateTimeUtils.h"

#include <QDateTime>
#include <QTimeZone>
#include <atomic>
#include <chrono>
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

// tzset() looks at /etc/localtime again (a stat() of it) on every call when TZ is not set, which
// cost a list of ten thousand orders a tenth of its reading. Once a second still follows a change
// of the machine's zone while the program runs.
void followLocalZone() {
    using Clock = std::chrono::steady_clock;
    static std::atomic<Clock::rep> lookedAt{0}; // localtime_r reads the zone itself the first time
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep last = lookedAt.load(std::memory_order_relaxed);
    constexpr Clock::rep kInterval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)).count();
    if (now - last >= kInterval &&
        lookedAt.compare_exchange_strong(last, now, std::memory_order_relaxed))
        tzset();
}

// A date and time of day read as if it were UTC, in seconds since the epoch.
qint64 wallSeconds(QDate date, int hour, int minute, int second) {
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 + hour * 3600 +
           minute * 60 + second;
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
    // library's localtime_r after tzset() (see above); doing the same here is much cheaper than
    // going through QDateTime, which matters when a list of thousands of orders is read. Other
    // years take Qt's own way.
    if (year > 1970 && year < 2038) {
        const time_t secs = time_t(wallSeconds(date, hour, minute, second));
        tm local{};
        followLocalZone();
        if (localtime_r(&secs, &local))
            return localText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
    }
    return QDateTime(date, time, QTimeZone::utc()).toLocalTime().toString(QLatin1String(kstFormat));
}

// The zone's offset from UTC at `secs`, in seconds.
std::optional<long> offsetAt(time_t secs) {
    tm local{};
    if (!localtime_r(&secs, &local))
        return std::nullopt;
    return local.tm_gmtoff;
}

} // namespace

std::optional<LocalStamp> readLocalStamp(QStringView text, bool orT) {
    const std::u16string_view t(reinterpret_cast<const char16_t*>(text.utf16()),
                                size_t(text.size()));
    const bool shape = t.size() == 19 && t[4] == u'-' && t[7] == u'-' &&
                       (t[10] == u' ' || (orT && t[10] == u'T')) && t[13] == u':' && t[16] == u':';
    if (!shape)
        return std::nullopt;
    const LocalStamp stamp{QDate(digitsAt(t, 0, 4), digitsAt(t, 5, 2), digitsAt(t, 8, 2)),
                           digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2)};
    if (!stamp.date.isValid() || !QTime::isValid(stamp.hour, stamp.minute, stamp.second))
        return std::nullopt;
    return stamp;
}

std::optional<qint64> localSecsSinceEpoch(QStringView text) {
    const std::optional<LocalStamp> stamp = readLocalStamp(text, true);
    if (!stamp || stamp->date.year() <= 1970 || stamp->date.year() >= 2038)
        return std::nullopt;
    // The wall clock read as if it were UTC, moved by the zone's offset there; a second look
    // settles the offset when the first guess fell on the other side of a change of it.
    const qint64 wall = wallSeconds(stamp->date, stamp->hour, stamp->minute, stamp->second);
    followLocalZone();
    const std::optional<long> guess = offsetAt(time_t(wall));
    if (!guess)
        return std::nullopt;
    const std::optional<long> settled = offsetAt(time_t(wall - *guess));
    if (!settled)
        return std::nullopt;
    const qint64 secs = wall - *settled;
    // A skipped wall time has no such second; a repeated one has two. Both are left to Qt.
    const std::optional<long> check = offsetAt(time_t(secs));
    const std::optional<long> before = offsetAt(time_t(secs - 86400));
    const std::optional<long> after = offsetAt(time_t(secs + 86400));
    if (check != settled || secs + *check != wall || before != settled || after != settled)
        return std::nullopt;
    return secs;
}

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
