#pragma once

#include "service/Result.h"
#include "service/ServiceError.h"

#include <QString>

// What the user reads when a request failed: one Korean sentence made from the kind of failure
// alone, so that every page says the same thing for the same fault. Technical texts (Qt's error
// strings, status codes, the reader's reasons) go to the log, never here.
namespace FailureMessage {

// Why it failed: "서버에 연결할 수 없습니다. ..." and so on. A refusal quotes the server's
// own message when it sent one.
QString reason(FailureKind kind, const QString& serverMessage = {});
QString reason(const ServiceError& error);

// What failed, then why: "지역 요금을 불러오지 못했습니다. 서버에 연결할 수 없습니다. ...".
QString text(const QString& what, const ServiceError& error);

// Whether a change that failed so may all the same have been carried out: it went to the server
// whole and no answer said whether it was (none in time, one cut short, unreadable or too large,
// or a gateway's failure). A change that met no connection, or was refused, was not.
bool mayHaveArrived(FailureKind kind);
inline bool mayHaveArrived(const Failure& failure) {
    return mayHaveArrived(failure.kind);
}
template <typename T> bool mayHaveArrived(const Result<T>& failed) {
    return !failed.ok() && mayHaveArrived(failed.kind());
}
// What the user reads then, so that the change is not made a second time blindly:
// "<what>의 응답을 제대로 받지 못했습니다. 서버에는 <done> 수 있으니, 다시 <again> 전에
// <check> 확인해 주세요." (`check`: "운행 목록에서 접수 여부를").
QString mayHaveArrivedText(const QString& what, const QString& done, const QString& again,
                           const QString& check);
// Why a change failed, for a page that names the change itself: where it may all the same have
// been carried out, that it may have and what to look at before it is made again ("다시 시도하기
// 전에 <check> 확인해 주세요.", `check`: "목록에서 삭제 여부를"); otherwise as reason().
QString changeReason(FailureKind kind, const QString& serverMessage, const QString& check);
inline QString changeReason(const Failure& failure, const QString& check) {
    return changeReason(failure.kind, failure.serverMessage, check);
}
template <typename T> QString changeReason(const Result<T>& failed, const QString& check) {
    return changeReason(failed.kind(), failed.serverMessage(), check);
}
// The title over such a text: that the outcome is unknown, not that the change failed
// ("운행 접수 확인 필요").
inline QString unknownOutcomeTitle(const QString& what) {
    return what + QStringLiteral(" 확인 필요");
}

// A server's own words as they are shown: on one line and at most as long as every quoted
// message, so that a page of HTML in place of a message cannot fill a bar or a dialog.
QString quoted(const QString& serverMessage);

// The same for a failure kept as a value, and for a service's failed result.
inline QString reason(const Failure& failure) {
    return reason(failure.kind, failure.serverMessage);
}
inline QString text(const QString& what, const Failure& failure) {
    return what + u' ' + reason(failure);
}
template <typename T> QString reason(const Result<T>& failed) {
    return reason(failed.kind(), failed.serverMessage());
}
template <typename T> QString text(const QString& what, const Result<T>& failed) {
    return what + u' ' + reason(failed);
}

} // namespace FailureMessage
