#include "service/CheckHasAdditionalInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QStringList>

namespace {
AdditionalInfoLabels failed(const QString& error, FailureKind kind) {
    AdditionalInfoLabels r;
    r.readable = true;
    r.error = error;
    r.kind = kind;
    return r;
}
} // namespace

QStringList AdditionalInfoLabels::named() const {
    QStringList r;
    for (const QString& label : labels)
        if (!label.isEmpty())
            r.append(label);
    return r;
}

AdditionalInfoLabels CheckHasAdditionalInfoService::read(const QByteArray& body) {
    AdditionalInfoLabels r;
    const std::optional<QJsonObject> doc = JsonReader::parseObject(body);
    const QJsonValue success = doc ? doc->value(QStringLiteral("success")) : QJsonValue();
    if (!success.isBool()) {
        r.error = QStringLiteral("unreadable reply");
        return r;
    }
    r.readable = true;
    r.hasInfo = success.toBool();
    if (!r.hasInfo)
        return r;
    const QJsonObject data = doc->value(QStringLiteral("data")).toObject();
    for (int k = 0; k < AdditionalInfoLabels::kSlots; ++k) {
        const QJsonValue label = data.value(QStringLiteral("additional_info%1_name").arg(k + 1));
        if (label.isString())
            r.labels[k] = label.toString();
    }
    return r;
}

QCoro::Task<AdditionalInfoLabels>
CheckHasAdditionalInfoService::checkHasAdditionalInfo(QString companyId) {
    const FormBody form = {{QStringLiteral("company_id"), companyId}};
    const auto endpoint = QUrl(API::checkHasAdditionalInfo());
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    if (response.isTransportFailure())
        co_return failed(QStringLiteral("Exception during HTTP request: ") +
                             response.transportError,
                         failureKindOf(response.failure));
    if (response.status != 200)
        co_return failed(QStringLiteral("Server responded with status code: ") +
                             QString::number(response.status),
                         FailureKind::Refused);
    co_return read(response.body);
}
