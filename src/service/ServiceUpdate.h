#pragma once

#include "model/ChangedInfo.h"
#include "model/OrderBodies.h"
#include "service/ServiceError.h"

#include <QCoroTask>
#include <optional>

// What an order update ends with: saved, failed (and why), or refused because the order changed
// meanwhile (then the order as the server now holds it, with its last editor). A failure is
// either the server's own answer (`success` false: it read the order and declined it) or a
// failure of the request (no reply, another status, a reply that cannot be read).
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
    // The server read the order and answered `success` false.
    static UpdateResult declined(QString serverMessage) {
        UpdateResult r = failed(FailureKind::Refused, std::move(serverMessage));
        r.m_declined = true;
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
    // A failure that is the server's answer `success` false, not a failure of the request.
    bool wasDeclined() const { return m_declined; }

private:
    UpdateResult(Kind kind, std::optional<ChangedInfo> changed)
        : m_kind(kind), m_changed(std::move(changed)) {}
    Kind m_kind = Kind::Failed;
    std::optional<ChangedInfo> m_changed;
    FailureKind m_failure = FailureKind::Refused;
    QString m_serverMessage;
    bool m_declined = false;
};

// Updates an order. The office (isCustomer false) learns of a concurrent change as a ChangedInfo;
// the customer side sees the server's `success` false as a declined update. Another status is a
// refusal with the server's JSON `message`, when it sent one.
class ServiceUpdate {
public:
    QCoro::Task<UpdateResult> updateList(UpdateInfo info, bool isCustomer);
};
