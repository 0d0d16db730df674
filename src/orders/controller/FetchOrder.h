#pragma once

#include "platform/Log.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <utility>

// The order of a list's fetches: each fetch takes a number, and only the newest one's reply may be
// shown, so an older, slower answer never replaces a newer one.
class FetchOrder {
public:
    quint64 start() { return ++m_latest; }
    bool isNewest(quint64 fetch) const { return fetch == m_latest; }

    // The reply (a Result) of fetch `fetch`: none when `owner` went away or a newer fetch was
    // started meanwhile (the newer one decides what is shown). A failed reply that is shown is
    // logged under `list`. With `overtakenFailures`, the failure of an overtaken fetch is given
    // too while no newer fetch has answered: a list refreshed more often than a stalled server
    // gives up on a fetch would otherwise never say that it gets no answers.
    template <typename Reply>
    QCoro::Task<std::optional<Reply>> newest(QPointer<QObject> owner, quint64 fetch,
                                             QCoro::Task<Reply> request, const char* list,
                                             bool overtakenFailures = false) {
        Reply reply = co_await std::move(request);
        if (!owner)
            co_return std::nullopt;
        if (reply.ok())
            m_answered = std::max(m_answered, fetch);
        const bool unanswered = overtakenFailures && !reply.ok() && m_answered < fetch;
        if (!isNewest(fetch) && !unanswered)
            co_return std::nullopt;
        if (!reply.ok())
            qCWarning(lcController).noquote() << list << "fetch failed:" << reply.error();
        co_return std::optional<Reply>(std::move(reply));
    }

private:
    quint64 m_latest = 0;
    quint64 m_answered = 0; // the newest fetch that had a reply
};
