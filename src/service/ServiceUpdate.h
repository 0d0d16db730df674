#pragma once

#include "model/ChangedInfo.h"
#include "model/OrderBodies.h"
#include "service/ServiceError.h"

#include <QCoroTask>
#include <optional>

// What an order update ends with: saved, failed (and why), or refused because the order changed
// meanwhile (then the order as the server now holds it, with its last editor).
class UpdateResult {
public:
    enum class Kind { Updated, Failed, Changed };

    UpdateResult() = default; // failed

    static UpdateResult updated() { return UpdateResult(Kind::Updated, std::nullopt); }
    static UpdateResult failed(FailureKind why = FailureKind::Refused, QString serverMessage = {}) {
        UpdateResult r(Kind::Failed, std::nullopt);
        r.m_failure = why;
        r.m_serverMessage = std::move(serverMessage);
        return r;
    }
    static UpdateResult changed(ChangedInfo info) {
        return UpdateResult(Kind::Changed, std::move(info));
    }

    Kind kind() const { return m_kind; }
    // True only for a saved update; a conflict counts as not saved.
    bool isUpdated() const { return m_kind == Kind::Updated; }
    bool isChanged() const { return m_kind == Kind::Changed; }
    // The server's copy of the order; present exactly when isChanged().
    const std::optional<ChangedInfo>& changedInfo() const { return m_changed; }
    // Why a failed update failed.
    FailureKind failure() const { return m_failure; }
    // What a refusing server said, when it said something.
    const QString& serverMessage() const { return m_serverMessage; }

private:
    UpdateResult(Kind kind, std::optional<ChangedInfo> changed)
        : m_kind(kind), m_changed(std::move(changed)) {}
    Kind m_kind = Kind::Failed;
    std::optional<ChangedInfo> m_changed;
    FailureKind m_failure = FailureKind::Refused;
    QString m_serverMessage;
};

// Updates an order. The office (isCustomer false) learns of a concurrent change as a ChangedInfo;
// the customer side sees any refusal as a plain failure.
class ServiceUpdate {
public:
    QCoro::Task<UpdateResult> updateList(UpdateInfo info, bool isCustomer);
};
