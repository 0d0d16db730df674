/*
 * Asks the server a yes or no question about a set of ids and a period, and accepts a bare JSON
 * boolean as the answer. The readers throw ServiceError for a bad status or body, and the public
 * method catches it to put its own prefix before the cause.
 */
#include "employees/service/CheckIsFirstService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"
#include "service/ServiceError.h"

#include <QJsonArray>

namespace {
QByteArray periodJson(const QStringList& regiIds, const QString& startDate,
                      const QString& endDate) {
    OrderedJson ids = OrderedJson::array();
    for (const QString& id : regiIds)
        ids.append(id);
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("regiIds"), std::move(ids));
    o.insert(QStringLiteral("startDate"), startDate);
    o.insert(QStringLiteral("endDate"), endDate);
    return o.toJson();
}

// The body must be a bare JSON boolean.
bool bareBoolean(const QByteArray& body) {
    // A body of true or false passes; the quoted text "true", an object or text that does not
    // parse is thrown as an error.
    const std::optional<QJsonValue> doc = JsonReader::parse(body);
    if (!doc || !doc->isBool())
        throw ServiceError(QStringLiteral("Reply is not a JSON boolean"));
    return doc->toBool();
}

bool readFirstClaimed(const HttpResponse& response) {
    // The body of another status is no message: it may be a whole page, and errors reach the log.
    if (response.status != 200)
        throw ServiceError::of(response, QStringLiteral("Failed to load data: "));
    return bareBoolean(response.body);
}
} // namespace

QCoro::Task<Result<bool>>
CheckIsFirstService::checkIsFirstClaimed(QStringList regiIds, QString startDate, QString endDate) {
    const auto endpoint = QUrl(API::checkIsFirstClaimed());
    const auto body = periodJson(regiIds, startDate, endDate);
    const HttpResponse response = co_await Http::queryJson(endpoint, body);
    try {
        co_return Result<bool>::success(readFirstClaimed(response));
    } catch (const ServiceError& e) {
        // The kind and the server's message are carried over from the caught error, and just the
        // text changes: a body that is no boolean gives "Error sending data: Reply is not a JSON
        // boolean".
        co_return Result<bool>::failure(QStringLiteral("Error sending data: ") + e.text(), false,
                                        e.kind(), e.serverMessage());
    }
}
