/*
 * Asks the server whether a company has additional order fields and turns the reply into a set of
 * labels. A reply with status 200 goes on to read(), which works on the body alone and needs no
 * request of its own. Transport failures and other statuses go through labelsFailed() instead, so
 * a caller tells the two sorts of failure apart by the value inside the failed result.
 */
#include "service/CheckHasAdditionalInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QStringList>

namespace {
// A request that failed reads as no fields.
Result<AdditionalInfoLabels> labelsFailed(const QString& error, FailureKind kind) {
    // Set although the result is a failure: only a 200 reply whose body cannot be read leaves
    // `readable` false.
    AdditionalInfoLabels r;
    r.readable = true;
    return Result<AdditionalInfoLabels>::failure(error, r, kind);
}
} // namespace

QStringList AdditionalInfoLabels::named() const {
    QStringList r;
    // Leaving out empty slots shifts positions: labels in slots 0 and 2 come out at indexes 0 and
    // 1, so an index here is not a slot number.
    for (const QString& label : labels)
        if (!label.isEmpty())
            r.append(label);
    return r;
}

Result<AdditionalInfoLabels> CheckHasAdditionalInfoService::read(const QByteArray& body) {
    using R = Result<AdditionalInfoLabels>;
    AdditionalInfoLabels r;
    const std::optional<QJsonObject> doc = JsonReader::parseObject(body);
    // A body that is no object gives a null value and a missing key an undefined one, so the
    // single isBool() test covers both. Past that test `doc` is known to hold an object.
    const QJsonValue success = doc ? doc->value(QStringLiteral("success")) : QJsonValue();
    if (!success.isBool())
        return R::failure(QStringLiteral("unreadable reply"), r, FailureKind::Unreadable);
    r.readable = true;
    r.hasInfo = success.toBool();
    if (!r.hasInfo)
        return R::success(r);
    const QJsonObject data = doc->value(QStringLiteral("data")).toObject();
    // Slots count from 0 and keys from 1: k = 0 reads "additional_info1_name", k = 5
    // "additional_info6_name". A label that is not text leaves its own slot empty and moves no
    // other.
    for (int k = 0; k < AdditionalInfoLabels::kSlots; ++k) {
        const QJsonValue label = data.value(QStringLiteral("additional_info%1_name").arg(k + 1));
        if (label.isString())
            r.labels[k] = label.toString();
    }
    return R::success(r);
}

QCoro::Task<Result<AdditionalInfoLabels>>
CheckHasAdditionalInfoService::checkHasAdditionalInfo(QString companyId) {
    const FormBody form = {{QStringLiteral("company_id"), companyId}};
    const auto endpoint = QUrl(API::checkHasAdditionalInfo());
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    if (response.isTransportFailure())
        co_return labelsFailed(QStringLiteral("Exception during HTTP request: ") +
                                   response.transportError,
                               failureKindOf(response.failure));
    if (response.status != 200)
        co_return labelsFailed(QStringLiteral("Server responded with status code: ") +
                                   QString::number(response.status),
                               FailureKind::Refused);
    co_return read(response.body);
}
