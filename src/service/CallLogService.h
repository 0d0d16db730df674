#pragma once

#include "model/CallData.h"
#include "service/Result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

// The inbound-call log of the office's two telephone lines, fetched from the telephony provider
// (not the company server). The provider's address, both line identifiers and the password are
// installation settings; the password only ever leaves the program as its SHA-512 digest.
class CallLogService {
public:
    // Configuration keys.
    static constexpr const char* kHostKey = "CALL_LOG_HOST";
    static constexpr const char* kFirstLineKey = "CALL_LOG_LINE_1";
    static constexpr const char* kSecondLineKey = "CALL_LOG_LINE_2";
    static constexpr const char* kPasswordKey = "CALL_LOG_PASSWORD";

    // The latest 30 calls of each line, both lines asked at once: the first line's calls, then
    // the second's, each in the provider's order. Fails ("Failed to load call logs from one of the
    // URLs" when a line answers with a status other than 200, or the transport's text and kind);
    // one failed line loses both lines' calls.
    static QCoro::Task<Result<QList<CallData>>> fetchCallLogs();

    // The SHA-512 digest of the password's UTF-8 bytes, as lowercase hexadecimal.
    static QByteArray passwordDigest(const QString& password);
    // The log request of one line.
    static QUrl lineAddress(const QString& base, const QString& line, const QByteArray& digest);
};
