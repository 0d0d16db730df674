#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// A route as the directions provider describes it; points are (latitude, longitude).
struct RouteDescription {
    using Point = QPair<double, double>;
    Point start;
    Point goal;
    QJsonValue distance; // metres, as sent
    QJsonValue duration;
    QList<Point> bbox;
    QList<Point> path;
};

// The client of the map provider's driving directions. Made on the spot for each call; holds
// nothing. Points are sent as "longitude,latitude" built from the callers' texts as they stand.
//
// A refusing answer is a refusal; a failed connection, a missing client key or an unreadable
// answer is a failure of its kind. No failure hands back a distance, so the caller stores none.
class NaAddress {
public:
    // The distance the order form shows for a route the provider refused.
    static inline const QString kFailedRoute = QStringLiteral("실패");

    // Whole kilometres between two points.
    QCoro::Task<Result<QString>> getDistance(QString start, QString goal);
    // Whole kilometres through the waypoints ("lng,lat|lng,lat"; may be empty).
    QCoro::Task<Result<QString>> wayPathWithStopover(QString start, QString goal,
                                                     QString waypoints);
    // The whole kilometres between two points given as latitude and longitude texts; a failure
    // when a text is not a number, the route request failed or there is no route.
    static QCoro::Task<Result<QString>> kilometresBetween(QString fromLat, QString fromLng,
                                                          QString toLat, QString toLng);
    // The route between two (latitude, longitude) pairs; nothing when the provider refuses.
    QCoro::Task<Result<std::optional<RouteDescription>>> wayPath(RouteDescription::Point from,
                                                                 RouteDescription::Point to);

    // Metres to whole kilometres, halves away from zero: 499 -> "0", 500 -> "1".
    static QString kilometresFromMetres(double metres);
    // The kilometres of a route description; nothing when there is no route.
    static std::optional<QString> kilometresOf(const std::optional<RouteDescription>& route);
    // The point text of a pair: "longitude,latitude" in shortest decimal form.
    static QString pointText(RouteDescription::Point point);
    // A coordinate text as a number; nothing when it is not a finite number.
    static std::optional<double> coordinate(const QString& text);
};
