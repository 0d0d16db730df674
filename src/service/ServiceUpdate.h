#pragma once

#include "model/ChangedInfo.h"
#include "model/OrderBodies.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// What the server answered to an order update: saved; refused because the order changed
// meanwhile (with the order as the server now holds it and its last editor); or declined with
// `success` false and no order to show (with what the server said, when it said something).
// The request itself failing (no reply, another status, a reply that cannot be read) is a
// failed Result instead.
struct UpdateAnswer {
    enum class Kind { Saved, Changed, Declined };

    Kind kind = Kind::Declined;
    std::optional<ChangedInfo> changedInfo; // present exactly for Changed
    QString serverMessage;                  // of Declined

    static UpdateAnswer saved() { return {Kind::Saved, std::nullopt, {}}; }
    static UpdateAnswer changed(ChangedInfo info) { return {Kind::Changed, std::move(info), {}}; }
    static UpdateAnswer declined(QString message) {
        return {Kind::Declined, std::nullopt, std::move(message)};
    }
};

// Updates an order. The office (isCustomer false) learns of a concurrent change as a ChangedInfo;
// the customer side sees the server's `success` false as a declined update. Another status is a
// failed Result of kind Refused with the server's JSON `message`, when it sent one; a reply
// without a boolean `success` one of kind Unreadable.
class ServiceUpdate {
public:
    QCoro::Task<Result<UpdateAnswer>> updateList(UpdateInfo info, bool isCustomer);
};
