#include "service/ServiceAdd.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"

QCoro::Task<bool> ServiceAdd::addList(AddInfo info) {
    const HttpResponse response =
        co_await Http::postJson(QUrl(API::addInfoForDesktop()), info.toJson().toJson());
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "AddError:" << response.transportError;
        co_return false;
    }
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "statusCode를 확인하세요 add list:" << response.status;
        co_return false;
    }
    const std::optional<QJsonObject> doc = JsonReader::parseObject(response.body);
    const QJsonValue success =
        doc ? doc->value(QStringLiteral("success")) : QJsonValue(QJsonValue::Undefined);
    if (!success.isBool()) {
        qCWarning(lcService).noquote() << "AddError: reply without a boolean success";
        co_return false;
    }
    co_return success.toBool();
}
