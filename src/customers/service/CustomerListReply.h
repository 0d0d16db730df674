#pragma once

#include "customers/model/GetInfoForCustomer.h"
#include "platform/Http.h"

#include <QString>

// Shared by the customer's two order lists, which raise every failure rather than return an
// empty list: the envelope read by customerListFrom, or the cause written to the debug console
// and raised again as ServiceError "Error occurred while fetching data: " (with its kind).
GetInfoForCustomer readCustomerList(const HttpResponse& response);

// A customer list reply read by the reader's rules: status 200, `success` exactly true, and the
// envelope, straight from the text. Throws ServiceError with the cause otherwise: a refusal by
// status or by `success` is a refusal (with the server's message), anything else unreadable.
GetInfoForCustomer customerListFrom(const HttpResponse& response);
