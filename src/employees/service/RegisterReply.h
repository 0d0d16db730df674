#pragma once

#include "platform/Http.h"
#include "service/Result.h"

// The outcome of a register write (company, branch, user): true only for status 200 with a
// `success` of true; false for another status or a refusal. When no reply arrived it fails with
// the transport's kind, and a status 200 whose body is not JSON or whose `success` is no boolean
// fails as unreadable: neither is the server's refusal, and the second may hide a record taken.
//
// With an `operation` name every outcome is also written to the debug console.
Result<bool> readRegisterReply(const HttpResponse& response, const char* operation = nullptr);
