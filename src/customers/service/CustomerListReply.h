#pragma once

#include "customers/model/GetInfoForCustomer.h"
#include "platform/Http.h"

#include <QString>
#include <functional>

// Shared by the customer's two order lists, which raise every failure rather than return an
// empty list: `read` either gives the envelope or throws with the cause; the cause is written to
// the debug console and raised again as ServiceError "Error occurred while fetching data: ".
GetInfoForCustomer readCustomerList(const HttpResponse& response,
                                    const std::function<GetInfoForCustomer()>& read);

// The body of a customer list reply: status 200 and a JSON object, read so that whole reals
// such as 127.0 keep their text form; throws ServiceError with the cause otherwise.
QJsonObject customerListBody(const HttpResponse& response);
