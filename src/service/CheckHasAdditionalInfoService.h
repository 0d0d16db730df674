#pragma once

#include "service/ServiceError.h"

#include <QCoroTask>
#include <QString>
#include <array>

// A company's additional order fields, read once from the server's reply.
struct AdditionalInfoLabels {
    static constexpr int kSlots = 6;
    // False when the reply was not an object with a boolean "success"; callers keep what they
    // had then.
    bool readable = false;
    // The company defines additional fields ("success"). A failed request reads as none.
    bool hasInfo = false;
    // "additional_info1_name".. per slot; empty where the reply has no text.
    std::array<QString, kSlots> labels;
    // What went wrong, for the log: the transport or status failure, or an unreadable reply;
    // and its kind, for what the user reads.
    QString error;
    FailureKind kind = FailureKind::Unreadable;

    // The labels that are not empty, in the company's order.
    QStringList named() const;
};

class CheckHasAdditionalInfoService {
public:
    QCoro::Task<AdditionalInfoLabels> checkHasAdditionalInfo(QString companyId);
    // Reads the reply body.
    static AdditionalInfoLabels read(const QByteArray& body);
};
