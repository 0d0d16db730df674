#pragma once

#include "platform/Log.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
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
    // logged under `list`.
    template <typename Reply>
    QCoro::Task<std::optional<Reply>> newest(QPointer<QObject> owner, quint64 fetch,
                                             QCoro::Task<Reply> request, const char* list) {
        Reply reply = co_await std::move(request);
        if (!owner || !isNewest(fetch))
            co_return std::nullopt;
        if (!reply.ok())
            qCWarning(lcController).noquote() << list << "fetch failed:" << reply.error();
        co_return std::optional<Reply>(std::move(reply));
    }

private:
    quint64 m_latest = 0;
};
