/*
 * Collects what happened to each branch during a statement download and turns it into one outcome
 * with a text of several lines. The recording calls only store names and reasons; outcome reads
 * them and changes nothing, so it belongs after the last of them. Only one stop is held, because a
 * new one overwrites the earlier fields, while the other calls add to their lists.
 */
#include "employees/controller/StatementDownloadReport.h"

#include "employees/controller/BranchStatement.h"

namespace {
const QString kDash = QStringLiteral(" – ");
} // namespace

void StatementDownloadReport::done(const QString& branch) {
    m_done.append(branch);
}

void StatementDownloadReport::notBilled(const QString& branch, const QString& why) {
    m_notBilled.append(branch + kDash + why);
}

void StatementDownloadReport::stopped(const QString& branch, bool fileWritten, const QString& why,
                                      const QStringList& notReached, bool unconfirmed) {
    m_stoppedAt = branch;
    m_stoppedAfterWriting = fileWritten;
    m_unconfirmed = unconfirmed;
    m_stopReason = why;
    m_notReached = notReached;
}

void StatementDownloadReport::replaced(const QString& branch, const QStringList& characters) {
    if (!characters.isEmpty())
        m_replaced.append({branch, characters});
}

QString StatementDownloadReport::list(const QString& heading, const QStringList& branches) const {
    return QStringLiteral("%1 (%2곳): %3")
        .arg(heading)
        .arg(branches.size())
        .arg(branches.join(QStringLiteral(", ")));
}

ActionOutcome StatementDownloadReport::outcome() const {
    QStringList lines;
    if (!m_done.isEmpty())
        lines.append(list(m_record ? QStringLiteral("파일 저장과 청구 기록 완료")
                                   : QStringLiteral("파일 저장 완료"),
                          m_done));
    for (const QString& branch : m_notBilled)
        lines.append(QStringLiteral("파일만 저장되고 청구 기록은 되지 않음: ") + branch);
    if (isStopped()) {
        // Unconfirmed is tested before the file flag: with both set, the reverse order would
        // report a record that was not sent instead of an answer that was lost.
        lines.append((m_unconfirmed
                          ? QStringLiteral("청구 기록의 응답을 받지 못해 중단(파일은 저장됨): ")
                      : m_stoppedAfterWriting
                          ? QStringLiteral("청구 기록을 보내지 못해 중단(파일은 저장됨): ")
                          : QStringLiteral("파일을 쓰지 못해 중단: ")) +
                     m_stoppedAt + kDash + m_stopReason);
        if (!m_notReached.isEmpty())
            lines.append(
                list(m_record ? QStringLiteral("중단되어 파일 저장도 청구 기록도 하지 않은 지점")
                              : QStringLiteral("중단되어 파일을 저장하지 않은 지점"),
                     m_notReached));
    }
    if (m_skipped > 0)
        lines.append(QStringLiteral("업체결제 운행이 없어 건너뛴 지점: %1곳").arg(m_skipped));
    // Both values go in through one arg call, so a branch name containing "%2" is not taken for a
    // placeholder.
    for (const auto& [branch, characters] : m_replaced)
        lines.append(QStringLiteral("%1 파일: 저장할 수 없는 문자를 \"?\"로 바꿨습니다 – %2")
                         .arg(branch, BranchStatement::charactersText(characters)));
    // An unconfirmed stop alone does not bring up this hint, since its record may already have
    // gone through.
    if (!m_notBilled.isEmpty() || (isStopped() && m_stoppedAfterWriting && !m_unconfirmed))
        lines.append(QStringLiteral(
            "청구 기록이 되지 않은 지점은 \"다시 저장\"을 누르면 청구 기록만 다시 보냅니다."));

    const QString text = lines.join(u'\n');
    // A stop outranks branches left unbilled, and only a run with neither is reported as done;
    // skipped branches and replaced characters do not change that.
    if (isStopped())
        return ActionOutcome::failed(QStringLiteral("청구내역 저장 중단"), text);
    if (!m_notBilled.isEmpty())
        return ActionOutcome::failed(QStringLiteral("청구내역 저장 일부 실패"), text);
    return ActionOutcome::done(QStringLiteral("청구내역 저장 완료"), text);
}
