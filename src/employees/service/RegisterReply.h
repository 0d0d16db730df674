#pragma once

#include "platform/Http.h"

// The outcome of a register write (company, branch, user): true only for status 200 with a
// `success` of true; false for another status, a refusal, a body that is not JSON or a
// `success` that is no boolean. When no reply arrived it raises TransportError: a request that
// never reached the server is not the server's refusal.
//
// With an `operation` name every outcome is also written to the debug console.
bool readRegisterReply(const HttpResponse& response, const char* operation = nullptr);
