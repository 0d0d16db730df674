#pragma once

#include "customers/model/GetInfoForCustomer.h"
#include "platform/Http.h"
#include "service/Result.h"

#include <QString>

// Shared by the customer's two order lists, which fail rather than give an empty list: the
// envelope read by customerListFrom, or the cause written to the debug console and handed back
// as the failure "Error occurred while fetching data: " (with its kind).
Result<GetInfoForCustomer> readCustomerList(const HttpResponse& response);

// A customer list reply read by the reader's rules: status 200, `success` exactly true, and the
// envelope, straight from the text. Throws ServiceError with the cause otherwise: a refusal by
// status or by `success` is a refusal (with the server's message), anything else unreadable.
GetInfoForCustomer customerListFrom(const HttpResponse& response);
