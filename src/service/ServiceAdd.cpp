#include "service/ServiceAdd.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

#include <QDebug>

QCoro::Task<bool> ServiceAdd::addList(AddInfo info) {
    const HttpResponse response =
        co_await Http::postJson(QUrl(API::addInfoForDesktop()), info.toJson().toJson());
    if (response.isTransportFailure()) {
        qDebug().noquote() << "AddError:" << response.transportError;
        co_return false;
    }
    qDebug().noquote() << response.text();
    if (response.status != 200) {
        qDebug().noquote() << "statusCode를 확인하세요 add list:" << response.status;
        co_return false;
    }
    const std::optional<QJsonObject> doc = JsonReader::parseObject(response.body);
    const QJsonValue success =
        doc ? doc->value(QStringLiteral("success")) : QJsonValue(QJsonValue::Undefined);
    if (!success.isBool()) {
        qDebug().noquote() << "AddError:"
                           << "reply without a boolean success:" << response.text();
        co_return false;
    }
    co_return success.toBool();
}
