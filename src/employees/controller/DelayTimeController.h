#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/DelayTime.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QStringList>
#include <optional>

// The server's delay minutes per user level, as the delay page edits them: the rows in the
// server's order, and the text each row's box shows. A text that reads as a whole number of
// minutes (0 or more) becomes the row's delay at once; "저장" sends what the boxes show and
// refuses, with a message, while a box is empty or holds anything else.
class DelayTimeController : public Controller {
    Q_OBJECT
public:
    RxList<DelayTime> delayTimes;
    // Why the last load failed (none after a load that succeeded); the rows keep what they held.
    Rx<std::optional<Failure>> loadFailure;
    // The save's one path: a save at a time, its unknown outcome remembered until a load shows
    // the minutes sent (or others), and told then.
    WritePath saving{WriteId::Delays};
    const BusyFlag& isSaving = saving.isSending;

    // Starts the first load, not waited for.
    void onInit() override;

    // Loads the rows; their boxes show the loaded delays. A failed load keeps the rows (and what
    // is typed in their boxes) and gives false.
    QCoro::Task<bool> getDelayTime();

    // The text of a row's box: the row's delay as loaded, or what was typed since.
    QString delayText(int row) const;
    void setDelayText(int row, const QString& text);

    // Sends every row with the delay its box shows, then loads the rows again. Refused while a
    // box holds no whole number of minutes; ignored while a save runs. A failed save says why.
    QCoro::Task<ActionOutcome> saveDelayTimes();
    // The boxes show what a save told as unknown sent, and no load since has told whether it
    // arrived: what the question before sending it again says; none otherwise.
    std::optional<QString> repeatSaveQuestion() const;
    // What makes a save of the boxes as they are this save.
    QString boxesKey() const;

private:
    void _showLoaded(const QList<DelayTime>& rows);
    QCoro::Task<WriteAnswer> send(QList<DelayTime> rows);

    QStringList m_texts;
};
