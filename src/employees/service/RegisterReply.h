#pragma once

#include "platform/Http.h"
#include "service/Result.h"

// The outcome of a register write (company, branch, user): true only for status 200 with a
// `success` of true; false for another status, a refusal, a body that is not JSON or a
// `success` that is no boolean. When no reply arrived it fails with the transport's kind: a
// request that never reached the server is not the server's refusal.
//
// With an `operation` name every outcome is also written to the debug console.
Result<bool> readRegisterReply(const HttpResponse& response, const char* operation = nullptr);
