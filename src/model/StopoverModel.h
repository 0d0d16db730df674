#pragma once

#include "model/Stopover.h"
#include "platform/Rx.h"

#include <QList>
#include <QObject>
#include <memory>

// One editable stopover row of an order form. Every member is observable so that the row's
// views follow it; `addressText` is the holder the row's address box shows.
class StopoverModel : public QObject {
    Q_OBJECT
public:
    explicit StopoverModel(QObject* parent = nullptr) : QObject(parent) {}

    Rx<QString> address;
    Rx<QString> lat;
    Rx<QString> lng;
    Rx<QString> upperAddrName;
    Rx<QString> middleAddrName;
    Rx<QString> lowerAddrName;
    Rx<QString> detailAddrName;
    Rx<int> order{0};
    Rx<int> id{0}; // the stored stopover's identifier for a row loaded from an order
    Rx<QString> addressText;
    // A row loaded from an order that was stored without coordinates: the order keeps it as it
    // was, not refused as a place typed and never picked, until something is typed into it.
    bool storedWithoutPlace = false;

    // A row loaded from an order. A stopover stored without an identifier gets 0, the value an
    // update sends for rows that are new to the server.
    static std::shared_ptr<StopoverModel> fromStopover(const Stopover& s);

    bool hasCoordinates() const { return !lat().isEmpty() && !lng().isEmpty(); }
    // Text in the row's box that names no picked place: the row cannot be sent as it shows.
    bool typedNotPicked() const {
        return !addressText().isEmpty() && !hasCoordinates() && !storedWithoutPlace;
    }
};

using StopoverRows = QList<std::shared_ptr<StopoverModel>>;

// Only designated-driver and day-driver orders go through stopovers.
bool keepsStopovers(const QString& serviceType);
// The rows that have coordinates, as a new order sends them: no identifier, and `order` the
// row's position among all rows (counting those left out) + 1.
QList<Stopover> stopoversForNewOrder(const StopoverRows& rows);
// As above, with each row's identifier (0 for rows added in the form).
QList<Stopover> stopoversForUpdate(const StopoverRows& rows);
