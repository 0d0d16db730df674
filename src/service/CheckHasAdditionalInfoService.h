#pragma once

#include "service/Result.h"
#include "service/ServiceError.h"

#include <QCoroTask>
#include <QString>
#include <array>

// A company's additional order fields, read once from the server's reply.
struct AdditionalInfoLabels {
    static constexpr int kSlots = 6;
    // False when the reply was not an object with a boolean "success" (a failed request is
    // readable: it reads as no fields); callers keep what they had then.
    bool readable = false;
    // The company defines additional fields ("success"). A failed request reads as none.
    bool hasInfo = false;
    // "additional_info1_name".. per slot; empty where the reply has no text.
    std::array<QString, kSlots> labels;

    // The labels that are not empty, in the company's order.
    QStringList named() const;
};

class CheckHasAdditionalInfoService {
public:
    // Fails, with what went wrong for the log and its kind, when no reply came, the status is
    // not 200 or the reply cannot be read; the failure's value still tells `readable`.
    QCoro::Task<Result<AdditionalInfoLabels>> checkHasAdditionalInfo(QString companyId);
    // Reads the reply body.
    static Result<AdditionalInfoLabels> read(const QByteArray& body);
};
