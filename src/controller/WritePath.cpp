#include "controller/WritePath.h"

#include <QPointer>

WritePath::WritePath(WriteDeclaration declaration, QObject* parent)
    : QObject(parent), m_declaration(std::move(declaration)) {}

std::optional<QString> WritePath::repeatQuestion(const QString& key) const {
    return m_unclear.questionIfRepeats(key, m_declaration.words);
}

QCoro::Task<ActionOutcome> WritePath::run(QString key, QString shownName, Send send) {
    if (isSending())
        co_return ActionOutcome::ignored();
    const QPointer<WritePath> self(this);
    const BusyScope sending(isSending);
    // `send` lives in this frame until the task it started has ended.
    QCoro::Task<WriteAnswer> task = send();
    const WriteAnswer answer = co_await task;
    if (!self || answer.outcome.isIgnored())
        co_return answer.outcome;
    if (answer.unclear)
        m_unclear.remember(std::move(key), std::move(shownName));
    else
        m_unclear.forget();
    co_return answer.outcome;
}

void WritePath::readShows(const std::function<Shown(const QString& key)>& shows) {
    // A send that is out reads for itself and says what it found.
    if (isSending() || !m_unclear.isPending())
        return;
    const Shown shown = shows(*m_unclear.key());
    if (shown == Shown::NotCovered)
        return;
    const QString name = m_unclear.name();
    m_unclear.forget();
    Q_EMIT told(shown == Shown::Holds ? heldOutcome(name) : lackedOutcome(name));
}

ActionOutcome WritePath::heldOutcome(const QString& shownName) const {
    return ActionOutcome::done(
        m_declaration.name + QStringLiteral(" 확인"),
        m_declaration.words.what + u'(' + shownName +
            QStringLiteral("): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 않아도 "
                           "됩니다."));
}

ActionOutcome WritePath::lackedOutcome(const QString& shownName) const {
    return ActionOutcome::failed(m_declaration.name + QStringLiteral(" 실패"),
                                 m_declaration.words.what + u'(' + shownName +
                                     QStringLiteral("): 응답을 받지 못했고, 서버에 반영되지 "
                                                    "않았습니다."));
}

namespace {
WriteDeclaration declare(const char* id, const char* name, UnclearWrite::Words words,
                         const char* questionName, const char* questionTitle, const char* again) {
    return {QString::fromUtf8(id),
            QString::fromUtf8(name),
            std::move(words),
            QString::fromUtf8(questionName),
            QString::fromUtf8(questionTitle),
            QString::fromUtf8(again)};
}
} // namespace

const QList<WriteDeclaration>& Writes::all() {
    static const QList<WriteDeclaration> writes{
        declare("딜레이 저장", "딜레이 시간 저장",
                {QStringLiteral("딜레이 시간 저장"),
                 QStringLiteral("보낸"),
                 QStringLiteral("저장되었을"),
                 {},
                 QStringLiteral("딜레이 시간을 다시 불러와")},
                "confirmRepeatedDelays", "같은 딜레이 시간을 다시 저장하시겠습니까?", "다시 저장"),
        declare("알림 삭제", "알림 삭제",
                {QStringLiteral("알림 삭제"),
                 QStringLiteral("요청한"),
                 QStringLiteral("삭제되었을"),
                 {},
                 QStringLiteral("알림 목록을 새로 불러와")},
                "confirmRepeatedRemoval", "알림을 다시 지우시겠습니까?", "다시 지우기"),
        declare("공지 등록", "공지사항 등록",
                {QStringLiteral("공지사항"), QStringLiteral("등록한"), QStringLiteral("등록되었을"),
                 QStringLiteral("등록될"), QStringLiteral("공지사항 목록에서")},
                "confirmRepeatedNotice", "같은 공지사항을 다시 등록하시겠습니까?", "다시 등록"),
        declare("공지 수정", "공지사항 수정",
                {QStringLiteral("공지사항 수정"),
                 QStringLiteral("저장한"),
                 QStringLiteral("반영되었을"),
                 {},
                 QStringLiteral("공지사항 목록에서")},
                "confirmRepeatedNoticeEdit", "같은 내용을 다시 저장하시겠습니까?", "다시 저장"),
        declare("공지 삭제", "공지사항 삭제",
                {QStringLiteral("공지사항 삭제"),
                 QStringLiteral("요청한"),
                 QStringLiteral("삭제되었을"),
                 {},
                 QStringLiteral("공지사항 목록에서")},
                "confirmRepeatedNoticeDeletion", "공지사항을 다시 삭제하시겠습니까?", "다시 삭제"),
        // The orders and their follow-ups.
        declare("추가 운행", "추가접수",
                {QStringLiteral("추가 운행"), QStringLiteral("접수한"),
                 QStringLiteral("접수되었을"), QStringLiteral("접수될"),
                 QStringLiteral("운행 목록에서")},
                "confirmRepeatedFollowUp", "같은 추가접수를 다시 하시겠습니까?", "다시 접수"),
        declare("운행 수정", "수정",
                {QStringLiteral("운행 수정"),
                 QStringLiteral("저장한"),
                 QStringLiteral("저장되었을"),
                 {},
                 QStringLiteral("운행 목록에서")},
                "confirmRepeatedSave", "같은 내용을 다시 저장하시겠습니까?", "다시 저장"),
    };
    return writes;
}

const WriteDeclaration& Writes::declared(const QString& id) {
    for (const WriteDeclaration& write : all())
        if (write.id == id)
            return write;
    qFatal("no write declared as %s", qPrintable(id));
}
