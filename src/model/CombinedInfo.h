#pragma once

#include "model/CallData.h"
#include "model/InfoDatum.h"

// One inbound call with the member who called: the member whose phone number has the caller's
// digits, or InfoDatum::unregistered() when none has.
struct CombinedInfo {
    CallData callData;
    InfoDatum infoDatum;

    bool operator==(const CombinedInfo&) const = default;
};
