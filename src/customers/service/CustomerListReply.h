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

// The cause a customer list gives for a reply whose status is not 200.
QString customerListStatusCause(const HttpResponse& response);
