/*
 * Reads, posts, marks, deletes and edits notices. Each public operation builds its body, awaits
 * one request and runs its own reader inside resultOf, which turns raised errors into failed
 * results. Reading the board sends JSON as a query, while the four changes post forms. The readers
 * differ in what a refusal means: some give false, others raise, so a reader should not be swapped
 * for another.
 */
#include "service/NoticeServices.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

namespace {
const QString kNoticeError = QStringLiteral("Error: ");

QByteArray noticeQuery(int userId, bool isOffice) {
    OrderedJson body = OrderedJson::object();
    // Fixed to false: callers choose just the user and the office flag.
    body.insert(QStringLiteral("isDriver"), false);
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("isOffice"), isOffice);
    return body.toJson();
}

QList<NoticeDatum> readNoticeList(const HttpResponse& response) {
    // Each reader starts with this check, so the status tests below it deal with a reply that did
    // arrive.
    ReplyReading::requireReply(response);
    // A board that could not be had is no empty board: the server refused, maybe saying why.
    if (response.status != 200)
        throw ServiceError::of(response, kNoticeError);
    // A flag without a value counts as false, so it gives an empty list just as a plain false
    // does.
    if (!ReplyReading::successFlag(response, kNoticeError).value_or(false))
        return {};
    return ReplyReading::requireList<NoticeDatum>(response, QLatin1StringView("infoData"),
                                                  kNoticeError);
}

FormBody noticeForm(const QString& writer, const QString& title, const QString& content,
                    const QString& type) {
    return {{QStringLiteral("writer"), writer},
            {QStringLiteral("noticeTitle"), title},
            {QStringLiteral("noticeContent"), content},
            {QStringLiteral("type"), type}};
}

// Numbers travel as decimal text: user 7 and notice 12 become userId "7" and postId "12".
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

// A status other than 200 gives false without a look at the body. On status 200 the flag is
// required, so a missing one is a failure and not a false.
bool readAddReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return false;
    return ReplyReading::requireSuccessFlag(response, kNoticeError);
}

bool readDeleteReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    // A gateway answering for the server says nothing of whether it deleted the notice.
    if (ServiceError::isGatewayFailure(response))
        throw ServiceError::of(response, kNoticeError);
    if (response.status != 200)
        return false;
    // Unlike the reply to a new notice, a flag without a value is accepted here and counts as
    // false.
    return ReplyReading::successFlag(response, kNoticeError).value_or(false);
}

bool readEditReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    // As with deleting, a gateway's answer leaves the outcome unknown, so it fails instead of
    // giving false.
    if (ServiceError::isGatewayFailure(response))
        throw ServiceError::of(response, kNoticeError);
    if (response.status != 200)
        return false;
    // A bare JSON literal: whitespace around it is allowed, anything else is not a boolean.
    const QByteArray literal = response.body.trimmed();
    // The body " true" with a line break after it gives true. "True", a quoted "true" or an empty
    // body matches neither literal and raises below.
    if (literal == "true")
        return true;
    if (literal == "false")
        return false;
    throw ServiceError(QStringLiteral("Error: reply is not a JSON boolean"));
}

// The body is returned as plain text and is not parsed, so an empty body on status 200 is still a
// success.
QString readMarkReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        throw ServiceError::of(response);
    return response.text();
}
} // namespace

QCoro::Task<Result<QList<NoticeDatum>>> GetNoticeService::getNotice(int userId, bool isOffice) {
    const auto endpoint = QUrl(API::getNotice());
    const auto body = noticeQuery(userId, isOffice);
    const HttpResponse response = co_await Http::queryJson(endpoint, body);
    // The reader runs after the await, and resultOf returns its result by value, so the lambda's
    // reference to the response does not outlive this frame.
    co_return resultOf<QList<NoticeDatum>>([&] { return readNoticeList(response); });
}

QCoro::Task<Result<bool>> AddNoticeService::addNotice(QString writer, QString title,
                                                      QString content, QString type) {
    const auto endpoint = QUrl(API::addNotice());
    const auto form = noticeForm(writer, title, content, type);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    // A successful result can still hold false, so callers must check the value as well as the
    // result.
    co_return resultOf<bool>([&] { return readAddReply(response); });
}

QCoro::Task<Result<QString>> MakeReadService::makeRead(int userId, int noticeId) {
    const auto endpoint = QUrl(API::markAsRead());
    const auto form = readForm(userId, noticeId);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return resultOf<QString>([&] { return readMarkReply(response); });
}

QCoro::Task<Result<bool>> NoticeDeleteService::noticeDelete(QString id) {
    const auto endpoint = QUrl(API::deleteNotice());
    const auto form = idForm(id);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    // A result of false means the server answered without confirming the deletion; a failed result
    // means the outcome could not be read.
    co_return resultOf<bool>([&] { return readDeleteReply(response); });
}

QCoro::Task<Result<bool>> NoticeEditService::noticeEdit(QString id, QString title,
                                                        QString content) {
    const auto endpoint = QUrl(API::noticeEdit());
    // The id, title and content are all texts, so their order must match editForm's parameters;
    // the compiler would not catch a swap.
    const auto form = editForm(id, title, content);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return resultOf<bool>([&] { return readEditReply(response); });
}
