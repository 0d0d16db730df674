/*
 * Reads driver positions in two ways: the whole list of drivers, and the departure, arrival and
 * driver positions of one order. The list is parsed by DriversLocation and also kept as text. The
 * single order is read member by member, with kLocationKeys, the `texts` pointers and the bits of
 * `seen` all sharing one numbering, so they must change together.
 */
#include "service/GetDriverLocationService.h"

#include "api/API.h"
#include "model/JsonReadError.h"
#include "model/ReadRule.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/ReplyReading.h"

namespace {

// The members of a location reply, in the order of OrderLocation: six coordinates, then the flag.
constexpr const char* kLocationKeys[] = {"departureLat", "departureLng", "arrivalLat", "arrivalLng",
                                         "driverLat",    "driverLng",    "isDeparted"};
// Both the index of "isDeparted" and the number of coordinates before it; the indexes 0 to 5 are
// the texts.
constexpr int kFlag = 6;

FormBody locationForm(const QString& regiId) {
    return {{QStringLiteral("regiId"), regiId}};
}

} // namespace

QCoro::Task<Result<DriverPositions>> GetDriverLocationService::getDriversLocation() {
    using R = Result<DriverPositions>;
    const auto endpoint = QUrl(API::getDriversLocation());
    const HttpResponse response = co_await Http::get(endpoint);
    if (response.status != 200)
        co_return R::failure(ServiceError::of(response));
    DriverPositions positions;
    // Stored before parsing, so that the text is still at hand when a driver in the list cannot be
    // read.
    positions.listText = response.body.trimmed();
    try {
        positions.drivers = DriversLocation::listFromText(response.body);
    } catch (const JsonReadError& e) {
        // An error without a key means the body as a whole is no list, and nothing is handed back
        // with it. With a key, the list text goes back beside an empty `drivers`, since the
        // assignment above never took place.
        if (e.key().isEmpty())
            co_return R::failure(QStringLiteral("driver positions: not a JSON list"));
        co_return R::failure(QStringLiteral("driver positions: ") + QString::fromUtf8(e.what()),
                             std::move(positions));
    }
    co_return R::success(std::move(positions));
}

QCoro::Task<Result<OrderLocation>> GetDriverLocationService::fetchLocation(QString regiId) {
    using R = Result<OrderLocation>;
    const auto endpoint = QUrl(API::getLocationInfo());
    const auto form = locationForm(regiId);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    if (response.status != 201)
        co_return R::failure(ServiceError::of(response));
    OrderLocation where;
    // The order follows kLocationKeys: key 4, "driverLat", is written through texts[4] into
    // where.driverLat.
    QString* const texts[] = {&where.departureLat, &where.departureLng, &where.arrivalLat,
                              &where.arrivalLng,   &where.driverLat,    &where.driverLng};
    try {
        const quint32 seen = ReplyReading::readTopMembers(
            response.body,
            {kLocationKeys[0], kLocationKeys[1], kLocationKeys[2], kLocationKeys[3],
             kLocationKeys[4], kLocationKeys[5], kLocationKeys[kFlag]},
            [&](int key, const JsonReader::Value& value) {
                if (key == kFlag)
                    where.isDeparted = ReadRule::requiredBool(value, kLocationKeys[key]);
                else
                    *texts[key] = ReadRule::requiredText(value, kLocationKeys[key]);
            });
        // Each member found sets the bit of its index, so a full reply gives (1 << 7) - 1 = 127.
        // Without "driverLng", index 5, it would be 127 - 32 = 95, and the reply fails rather than
        // leave a coordinate empty.
        if (seen != (1u << (kFlag + 1)) - 1)
            co_return R::failure(QStringLiteral("order location: a position is missing"));
    } catch (const ServiceError& e) {
        co_return R::failure(e);
    }
    co_return R::success(std::move(where));
}
