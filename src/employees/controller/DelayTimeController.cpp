/*
 * Loads the delay minutes per level, takes typed changes and saves them. A load fills delayTimes
 * and m_texts index by index; typing changes the text and, when it reads as minutes, the row too.
 * A save reads the texts again, identifies itself by a key of levels and minutes, and runs send
 * through the write path, which ends in a fresh load or, after an unclear answer, a comparison
 * with the server's rows. The controller may go away during a request, so a guarded pointer is
 * checked before its members are used again.
 */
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
    // Checked before the conversion because toInt would accept a sign: " 15 " gives 15, while "-5"
    // and "1.5" give none.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    // Digits alone can still overflow an int, as 3000000000 does; ok is then false and the text
    // counts as unreadable.
    const int minutes = t.toInt(&ok);
    return ok ? std::optional<int>(minutes) : std::nullopt;
}

// The minutes level by level, as a save sends them.
QString keyOf(const QList<DelayTime>& rows) {
    QStringList parts;
    for (const DelayTime& row : rows)
        parts << QString::number(row.level) + u':' + QString::number(row.delay);
    // Sorting makes the key independent of row order: level 2 with 30 and level 1 with 10 give
    // "1:10,2:30". The sort is by text, which is enough because keys are only compared for
    // equality.
    parts.sort();
    return parts.join(u',');
}

// With equal sizes and one row per level, finding each sent row among the held ones means both
// hold the same minutes, in whatever order.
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
    // The minutes now show what the server holds: a save told as unknown is known.
    const QList<DelayTime> held = rows.value();
    saving.readKeys([&held](const QString& key) {
        return key == keyOf(held) ? WritePath::Shown::Holds : WritePath::Shown::Lacks;
    });
    _showLoaded(held);
    co_return true;
}

QString DelayTimeController::boxesKey() const {
    QList<DelayTime> rows = delayTimes.value();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<int> minutes = minutesOf(m_texts.value(i));
        // minutesOf never gives -1, and a save refuses unreadable boxes, so a key holding -1
        // cannot match one that was sent.
        rows[i].delay = minutes.value_or(-1);
    }
    return keyOf(rows);
}

std::optional<QString> DelayTimeController::repeatSaveQuestion() const {
    return saving.repeatQuestion(boxesKey());
}

void DelayTimeController::_showLoaded(const QList<DelayTime>& rows) {
    // The texts are rebuilt before the rows are set, so code reacting to the new rows already
    // finds the matching texts.
    m_texts.clear();
    for (const DelayTime& row : rows)
        m_texts.append(QString::number(row.delay));
    delayTimes.set(rows);
}

QString DelayTimeController::delayText(int row) const {
    // An index outside the list gives an empty text.
    return m_texts.value(row);
}

void DelayTimeController::setDelayText(int row, const QString& text) {
    if (row < 0 || row >= m_texts.size())
        return;
    // The text is kept even when unreadable: after "2x" the row still holds its earlier delay, so
    // a save must read the texts and not the rows.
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
        // Only this copy changes, and one unreadable box ends the save before anything is sent.
        rows[i].delay = *minutes;
    }
    // Built as boxesKey builds it, so unchanged boxes give the same key when asked about a repeat.
    const QString key = keyOf(rows);
    const QString name = QStringLiteral("딜레이 시간");
    // The rows are captured by value, so typing during the save does not alter what is sent.
    WritePath::Send sending = [this, rows] { return send(rows); };
    QCoro::Task<ActionOutcome> run = saving.run(key, name, std::move(sending));
    co_return co_await std::move(run);
}

QCoro::Task<WriteAnswer> DelayTimeController::send(QList<DelayTime> rows) {
    QPointer<DelayTimeController> self(this);
    GetLevelDelayTimeService service;
    const Result<bool> saved = co_await service.saveLevelDelayTimes(rows);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (!saved.ok() && FailureMessage::mayHaveArrived(saved)) {
        // Read again, the server's minutes tell whether they were saved; the boxes keep what
        // was typed unless they were.
        const Result<QList<DelayTime>> held = co_await service.getLevelDelayTime();
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        // A failed second read also counts as not holding the minutes.
        const bool holds = held.ok() && sameDelays(held.value(), rows);
        if (holds)
            _showLoaded(held.value());
        co_return readAtOnceAnswer(
            holds,
            ActionOutcome::done(QStringLiteral("저장성공"),
                                QStringLiteral("딜레이 시간을 저장하였습니다.")),
            ActionOutcome::unclear(QStringLiteral("딜레이 시간 저장"),
                                   QStringLiteral("응답을 제대로 받지 못해 서버에 저장되었는지 알 "
                                                  "수 없습니다. ") +
                                       saving.declaration().words.harmlessAgain));
    }
    // Failures that may have arrived have returned above, so this message can plainly say that
    // saving failed.
    if (!saved.ok())
        co_return WriteAnswer{ActionOutcome::failed(
            QStringLiteral("저장실패"),
            FailureMessage::text(QStringLiteral("딜레이 시간을 저장에 실패했습니다."), saved))};
    // The boxes then show what the server holds; a reload that fails leaves the values sent.
    co_await getDelayTime();
    // The reload's result is not looked at: the save itself succeeded. Nothing from here on uses
    // the controller, so self is not checked again.
    co_return WriteAnswer{ActionOutcome::done(QStringLiteral("저장성공"),
                                              QStringLiteral("딜레이 시간을 저장하였습니다."))};
}
