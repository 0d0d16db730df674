#include "service/OrderListReply.h"

#include "model/JsonRead.h"
#include "service/ServiceSupport.h"

#include <QDebug>
#include <QRegularExpression>

Result<QList<GetInfo>> readOrderListReply(const HttpResponse& response, OrderListFailure* failure) {
    using R = Result<QList<GetInfo>>;
    OrderListFailure ignored;
    OrderListFailure& why = failure ? *failure : ignored;
    why = OrderListFailure::None;
    if (response.status != 200) {
        why =
            response.isTransportFailure() ? OrderListFailure::Transport : OrderListFailure::Status;
        return R::failure(ServiceSupport::describeFailure(response));
    }
    // The usual reply, a successful list, is read in one pass; anything else goes the general way
    // below, which says what is wrong with it.
    if (std::optional<CheckInfo> quick = readSuccessfulCheckInfo(response.body))
        return R::success(std::move(quick->infoData));
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body) {
        why = OrderListFailure::NotJson;
        return R::failure(QStringLiteral("reply is not JSON"));
    }
    if (!ServiceSupport::isSuccess(*body)) {
        why = OrderListFailure::Refused;
        return R::failure(QStringLiteral("server refused: ") +
                          body->value(QStringLiteral("message")).toString());
    }
    try {
        return R::success(CheckInfo::fromJson(*body).infoData);
    } catch (const JsonReadError& e) {
        // "[row].key": name the order so that the bad record can be found on the server.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(R"(^\[(\d+)\]\.(.*)$)")).match(e.key());
        QString where = e.key();
        if (m.hasMatch()) {
            const QJsonValue row =
                body->value(QStringLiteral("infoData")).toArray().at(m.captured(1).toInt());
            where = QStringLiteral("key %1 of order %2")
                        .arg(m.captured(2),
                             JsonRead::textForm(row.toObject().value(QStringLiteral("regi_id"))));
        }
        qDebug().noquote() << "unreadable order row:" << where << "-" << e.reason();
        why = OrderListFailure::Unreadable;
        return R::failure(QStringLiteral("unreadable order row: ") + where);
    }
}
