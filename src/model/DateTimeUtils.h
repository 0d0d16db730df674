#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string_view>

// A server timestamp that is not of the form "yyyy-MM-ddTHH:mm:ss.SSSZ".
class DateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DateTimeUtils {

// The server's UTC timestamp form, and the local form the program shows.
inline constexpr char utcFormat[] = "yyyy-MM-dd'T'HH:mm:ss.zzz'Z'";
inline constexpr char kstFormat[] = "yyyy-MM-dd HH:mm:ss";

// UTC timestamp -> local "yyyy-MM-dd HH:mm:ss" in the machine's time zone; "" for none or "".
// Throws DateFormatError for any other non-empty text.
QString formatToKST(const std::optional<QString>& timestamp);
// The same on the timestamp's UTF-8 bytes.
QString formatToKST(std::string_view utf8);

// The parts of a local "yyyy-MM-dd HH:mm:ss" (or with 'T' between, when `orT`) whose date and
// time exist; nullopt for any other text. Read by hand: lists and grids read thousands of them.
struct LocalStamp {
    QDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<LocalStamp> readLocalStamp(QStringView text, bool orT = false);

// Seconds since the epoch of a local "yyyy-MM-dd HH:mm:ss" (or with 'T' between), in the machine's
// zone as QDateTime reads it; nullopt for any other text, and for a time the zone skips or repeats
// (the caller's QDateTime decides those).
std::optional<qint64> localSecsSinceEpoch(QStringView text);

} // namespace DateTimeUtils
