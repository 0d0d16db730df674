/*
 * Carries stopovers between stored records and the editable rows of an order form. Loading fills a
 * row from a record; sending goes through one shared helper that drops rows lacking a coordinate
 * and numbers the rest.
 */
#include "model/StopoverModel.h"

std::shared_ptr<StopoverModel> StopoverModel::fromStopover(const Stopover& s) {
    auto row = std::make_shared<StopoverModel>();
    row->id.set(s.stopover_id.value_or(0));
    row->address.set(s.stopover_address);
    row->lat.set(s.stopover_lat);
    row->lng.set(s.stopover_long);
    row->upperAddrName.set(s.upperAddrName);
    row->middleAddrName.set(s.middleAddrName);
    row->lowerAddrName.set(s.lowerAddrName);
    row->detailAddrName.set(s.detailAddrName);
    row->order.set(s.order);
    row->addressText.set(s.stopover_address);
    // Must follow the setting of `lat` and `lng`, which hasCoordinates reads; on a still empty row
    // it would come out true.
    row->storedWithoutPlace = !row->hasCoordinates();
    return row;
}

namespace {
QList<Stopover> collect(const StopoverRows& rows, bool withIds) {
    QList<Stopover> out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const StopoverModel& row = *rows.at(i);
        if (!row.hasCoordinates())
            continue;
        Stopover s;
        // Left unset, the id is later written as an empty text.
        if (withIds)
            s.stopover_id = row.id();
        s.stopover_address = row.address();
        s.stopover_lat = row.lat();
        s.stopover_long = row.lng();
        s.upperAddrName = row.upperAddrName();
        s.middleAddrName = row.middleAddrName();
        s.lowerAddrName = row.lowerAddrName();
        s.detailAddrName = row.detailAddrName();
        // Taken from the index among all rows, not from the row's own `order`: if the second of
        // three rows has no coordinates, the others are sent as 1 and 3.
        s.order = int(i) + 1;
        out.append(s);
    }
    return out;
}
} // namespace

bool keepsStopovers(const QString& serviceType) {
    return serviceType == QStringLiteral("대리운전") || serviceType == QStringLiteral("일일기사");
}

QList<Stopover> stopoversForNewOrder(const StopoverRows& rows) {
    return collect(rows, false);
}

QList<Stopover> stopoversForUpdate(const StopoverRows& rows) {
    return collect(rows, true);
}
