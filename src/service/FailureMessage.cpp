/*
 * Turns the kind of a failure, and the server's message where there is one, into the Korean
 * sentences shown to the user. reason() is the base, and text() puts what failed in front of it.
 * changeReason() asks mayHaveArrived() first and falls back to reason() only when the change
 * cannot have been carried out.
 */
#include "service/FailureMessage.h"

#include "platform/NetworkLoader.h"

#include <QFileInfo>

namespace FailureMessage {

QString quoted(const QString& serverMessage) {
    constexpr qsizetype kLongest = 120;
    QString line = serverMessage.simplified();
    // The length is measured after line breaks and runs of spaces have been folded. A line of 120
    // stays whole; one of 121 is cut to 119 plus the ellipsis, which makes 120 again.
    if (line.size() > kLongest)
        line = line.left(kLongest - 1) + u'…';
    return line;
}

namespace {
// Names the file, so that whoever mends the installation knows what to look at.
QString brokenInstallation() {
    // Only the file's name is shown, not its path. When there is no name, the brackets are left
    // out as well.
    const QString file = QFileInfo(NetworkLoader::brokenFile()).fileName();
    const QString named = file.isEmpty() ? QString() : QStringLiteral(" (") + file + u')';
    return QStringLiteral("프로그램 설치가 손상되었습니다") + named +
           QStringLiteral(". 프로그램을 다시 설치해 주세요.");
}
} // namespace

QString reason(FailureKind kind, const QString& serverMessage) {
    // There is no default case, so a kind without a case of its own ends at the last sentence, the
    // one for an unreadable reply.
    switch (kind) {
    case FailureKind::NoConnection:
        return QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 "
                              "시도해 주세요.");
    case FailureKind::TimedOut:
        return QStringLiteral("서버가 제시간에 응답하지 않았습니다. 잠시 후 다시 시도해 주세요.");
    case FailureKind::Refused: {
        // Emptiness is tested after quoting, so a message of nothing but spaces gives the plain
        // sentence instead of one that ends in a colon.
        const QString message = quoted(serverMessage);
        return message.isEmpty() ? QStringLiteral("서버가 요청을 거절했습니다.")
                                 : QStringLiteral("서버가 요청을 거절했습니다: ") + message;
    }
    case FailureKind::TooLarge:
        return QStringLiteral("서버 응답이 너무 커서 받을 수 없습니다.");
    case FailureKind::GatewayFailed:
        return QStringLiteral("중계 서버가 서버의 응답을 받지 못했습니다. 잠시 후 다시 시도해 "
                              "주세요.");
    case FailureKind::NotConfigured:
        return QStringLiteral("설정 파일에 필요한 항목이 없습니다. 관리자에게 문의해 주세요.");
    case FailureKind::BrokenInstallation:
        return brokenInstallation();
    case FailureKind::Unreadable:
        break;
    }
    return QStringLiteral("서버 응답을 읽을 수 없습니다. 잠시 후 다시 시도해 주세요.");
}

bool mayHaveArrived(FailureKind kind) {
    // Kinds not named here count as not carried out, so a new kind that can follow a delivered
    // request has to be added, or the user is not warned against repeating the change.
    return kind == FailureKind::TimedOut || kind == FailureKind::Unreadable ||
           kind == FailureKind::TooLarge || kind == FailureKind::GatewayFailed;
}

QString mayHaveArrivedText(const QString& what, const QString& done, const QString& again,
                           const QString& check) {
    // The pieces are joined as they stand, with `what` directly before the particle, so callers
    // must pass Korean forms that already fit the sentence.
    return what + QStringLiteral("의 응답을 제대로 받지 못했습니다. 서버에는 ") + done +
           QStringLiteral(" 수 있으니, 다시 ") + again + QStringLiteral(" 전에 ") + check +
           QStringLiteral(" 확인해 주세요.");
}

QString changeReason(FailureKind kind, const QString& serverMessage, const QString& check) {
    if (!mayHaveArrived(kind))
        return reason(kind, serverMessage);
    return QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 "
                          "시도하기 전에 ") +
           check + QStringLiteral(" 확인해 주세요.");
}

QString reason(const ServiceError& error) {
    return reason(error.kind(), error.serverMessage());
}

QString text(const QString& what, const ServiceError& error) {
    return what + u' ' + reason(error);
}

} // namespace FailureMessage
