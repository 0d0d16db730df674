#include "employees/controller/DelayTimeController.h"

#include "employees/service/GetLevelDelayTimeService.h"
#include "service/FailureMessage.h"

#include <QPointer>
#include <optional>

namespace {
// Minutes as typed: digits only, blanks around them allowed.
std::optional<int> minutesOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int minutes = t.toInt(&ok);
    return ok ? std::optional<int>(minutes) : std::nullopt;
}

bool sameDelays(const QList<DelayTime>& held, const QList<DelayTime>& sent) {
    if (held.size() != sent.size())
        return false;
    for (const DelayTime& row : sent)
        if (std::none_of(held.begin(), held.end(), [&row](const DelayTime& h) {
                return h.level == row.level && h.delay == row.delay;
            }))
            return false;
    return true;
}
} // namespace

void DelayTimeController::onInit() {
    getDelayTime();
}

QCoro::Task<bool> DelayTimeController::getDelayTime() {
    QPointer<DelayTimeController> self(this);
    GetLevelDelayTimeService service;
    const Result<QList<DelayTime>> rows = co_await service.getLevelDelayTime();
    if (!self)
        co_return false;
    if (!rows.ok()) {
        loadFailure.set(rows.asFailure());
        co_return false;
    }
    loadFailure.set(std::nullopt);
    // The boxes now show what the server holds: a save told as unknown is known.
    m_unclearSave.forget();
    _showLoaded(rows.value());
    co_return true;
}

QString DelayTimeController::boxesKey() const {
    QStringList parts;
    for (qsizetype i = 0; i < delayTimes.size(); ++i)
        parts << QString::number(delayTimes.at(i).level) + u':' + m_texts.value(i).trimmed();
    return parts.join(u',');
}

std::optional<QString> DelayTimeController::repeatSaveQuestion() const {
    return m_unclearSave.questionIfRepeats(boxesKey(),
                                           {QStringLiteral("딜레이 시간 저장"),
                                            QStringLiteral("보낸"),
                                            QStringLiteral("저장되었을"),
                                            {},
                                            QStringLiteral("딜레이 시간을 다시 불러와")});
}

void DelayTimeController::_showLoaded(const QList<DelayTime>& rows) {
    m_texts.clear();
    for (const DelayTime& row : rows)
        m_texts.append(QString::number(row.delay));
    delayTimes.set(rows);
}

QString DelayTimeController::delayText(int row) const {
    return m_texts.value(row);
}

void DelayTimeController::setDelayText(int row, const QString& text) {
    if (row < 0 || row >= m_texts.size())
        return;
    m_texts[row] = text;
    const std::optional<int> minutes = minutesOf(text);
    if (minutes && *minutes != delayTimes.at(row).delay)
        delayTimes.update([&](QList<DelayTime>& rows) { rows[row].delay = *minutes; });
}

QCoro::Task<ActionOutcome> DelayTimeController::saveDelayTimes() {
    if (isSaving())
        co_return ActionOutcome::ignored();
    QList<DelayTime> rows = delayTimes.value();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<int> minutes = minutesOf(m_texts.value(i));
        if (!minutes)
            co_return ActionOutcome::failed(
                QStringLiteral("저장실패"),
                QStringLiteral("레벨 %1의 딜레이 시간을 0 이상의 숫자(분)로 입력해 주세요.")
                    .arg(rows.at(i).level));
        rows[i].delay = *minutes;
    }
    BusyScope saving(isSaving);
    QPointer<DelayTimeController> self(this);
    const QString key = boxesKey();
    GetLevelDelayTimeService service;
    const Result<bool> saved = co_await service.saveLevelDelayTimes(rows);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!saved.ok() && FailureMessage::mayHaveArrived(saved)) {
        // Read again, the server's minutes tell whether they were saved; the boxes keep what
        // was typed unless they were.
        const Result<QList<DelayTime>> held = co_await service.getLevelDelayTime();
        if (!self)
            co_return ActionOutcome::ignored();
        if (held.ok())
            m_unclearSave.forget();
        else
            m_unclearSave.remember(key, QStringLiteral("딜레이 시간"));
        if (held.ok() && sameDelays(held.value(), rows)) {
            _showLoaded(held.value());
            co_return ActionOutcome::done(QStringLiteral("저장성공"),
                                          QStringLiteral("딜레이 시간을 저장하였습니다."));
        }
        if (held.ok())
            co_return ActionOutcome::failed(
                QStringLiteral("저장실패"),
                QStringLiteral("딜레이 시간을 저장하지 못했습니다. 응답을 받지 못했고, 서버의 "
                               "딜레이 시간은 바뀌지 않았습니다."));
        co_return ActionOutcome::unclear(
            QStringLiteral("딜레이 시간 저장"),
            FailureMessage::changeReason(saved,
                                         QStringLiteral("딜레이 시간을 다시 불러와 저장 여부를")));
    }
    m_unclearSave.forget();
    if (!saved.ok())
        co_return ActionOutcome::failed(
            QStringLiteral("저장실패"),
            QStringLiteral("딜레이 시간을 저장에 실패했습니다.") + u' ' +
                FailureMessage::changeReason(saved, QStringLiteral("딜레이 시간을 다시 불러와 "
                                                                   "저장 여부를")));
    // The boxes then show what the server holds; a reload that fails leaves the values sent.
    co_await getDelayTime();
    co_return ActionOutcome::done(QStringLiteral("저장성공"),
                                  QStringLiteral("딜레이 시간을 저장하였습니다."));
}
