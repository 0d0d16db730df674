#include "service/NoticeServices.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "model/ReadRule.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"
#include "service/ServiceSupport.h"

namespace {
const QString kError = QStringLiteral("Error: ");

QJsonObject objectOrThrow(const HttpResponse& response) {
    return ReplyReading::requireObject(response, kError);
}

bool booleanSuccessOrThrow(const HttpResponse& response) {
    return ReplyReading::requireSuccessFlag(objectOrThrow(response), kError);
}

QByteArray noticeQuery(int userId, bool isOffice) {
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("isDriver"), false);
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("isOffice"), isOffice);
    return body.toJson();
}

QList<NoticeDatum> readNoticeList(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return {};
    const QJsonObject body = objectOrThrow(response);
    if (!ServiceSupport::isSuccess(body))
        return {};
    try {
        // The notices are read from the text itself, by the rules every record follows.
        struct Notices final : JsonReader::MemberVisitor {
            QList<NoticeDatum> list;
            bool seen = false;
            void member(std::string_view key, const JsonReader::Value& v) override {
                if (key != "infoData")
                    return;
                seen = true;
                ReadRule::forEachElement(
                    v, QLatin1StringView("infoData"), false, [&](const JsonReader::Value& element) {
                        list.append(
                            NoticeDatum::read(ReadRule::object(element, QLatin1StringView())));
                    });
            }
        } notices;
        JsonReader::readObject(response.body,
                               [&](JsonReader::Nested& object) { object.forEachMember(notices); });
        if (!notices.seen)
            throw JsonReadError(QStringLiteral("infoData"), QStringLiteral("missing"));
        return notices.list;
    } catch (const JsonReadError& e) {
        throw ServiceError(QStringLiteral("Error: unreadable notice ") +
                           QString::fromUtf8(e.what()));
    }
}

FormBody addForm(const QString& writer, const QString& title, const QString& content,
                 const QString& type) {
    return {{QStringLiteral("writer"), writer},
            {QStringLiteral("noticeTitle"), title},
            {QStringLiteral("noticeContent"), content},
            {QStringLiteral("type"), type}};
}

FormBody readForm(int userId, int noticeId) {
    return {{QStringLiteral("userId"), QString::number(userId)},
            {QStringLiteral("postId"), QString::number(noticeId)}};
}

FormBody idForm(const QString& id) {
    return {{QStringLiteral("id"), id}};
}

FormBody editForm(const QString& id, const QString& title, const QString& content) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("noticeTitle"), title},
            {QStringLiteral("noticeContent"), content}};
}

bool readAddReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return false;
    return booleanSuccessOrThrow(response);
}

bool readDeleteReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return false;
    return ServiceSupport::isSuccess(objectOrThrow(response));
}

bool readEditReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return false;
    // A bare JSON literal: whitespace around it is allowed, anything else is not a boolean.
    const QByteArray literal = response.body.trimmed();
    if (literal == "true")
        return true;
    if (literal == "false")
        return false;
    throw ServiceError(QStringLiteral("Error: reply is not a JSON boolean"));
}

QString readMarkReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    return response.status == 200 ? response.text() : QStringLiteral("실패");
}
} // namespace

QCoro::Task<QList<NoticeDatum>> GetNoticeService::getNotice(int userId, bool isOffice) {
    co_return readNoticeList(
        co_await Http::postJson(QUrl(API::getNotice()), noticeQuery(userId, isOffice)));
}

QCoro::Task<bool> AddNoticeService::addNotice(QString writer, QString title, QString content,
                                              QString type) {
    co_return readAddReply(
        co_await Http::postForm(QUrl(API::addNotice()), addForm(writer, title, content, type)));
}

QCoro::Task<QString> MakeReadService::makeRead(int userId, int noticeId) {
    co_return readMarkReply(
        co_await Http::postForm(QUrl(API::markAsRead()), readForm(userId, noticeId)));
}

QCoro::Task<bool> NoticeDeleteService::noticeDelete(QString id) {
    co_return readDeleteReply(co_await Http::postForm(QUrl(API::deleteNotice()), idForm(id)));
}

QCoro::Task<bool> NoticeEditService::noticeEdit(QString id, QString title, QString content) {
    co_return readEditReply(
        co_await Http::postForm(QUrl(API::noticeEdit()), editForm(id, title, content)));
}
