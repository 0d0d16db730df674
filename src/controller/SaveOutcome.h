#pragma once

#include "controller/ActionOutcome.h"
#include "service/FailureMessage.h"

#include <QString>

// What a save of an edited order came to: saved, refused because someone changed the order
// meanwhile (the desk's editor then holds the server's copy in `changedInfo`), not saved for the
// reason in the title and text (the edits stay), or ignored (a save was already running).
struct SaveOutcome {
    enum class Kind { Saved, Conflict, Failed, Ignored };

    Kind kind = Kind::Failed;
    QString title;
    QString text;
    // A failure of a save that went whole and got no clear answer: the server may hold it, and
    // the page shows what the server now holds.
    bool mayHaveArrived = false;
    // The save's copy an unknown outcome speaks of (ActionOutcome::subject).
    QString subject = {};

    // A save the server did not store, saying why by the kind of failure; the edits stay. One
    // that went whole and got no clear answer may have been stored: the user looks before saving
    // again.
    static SaveOutcome notStored(const QString& title, FailureKind why,
                                 const QString& serverMessage = {}) {
        if (FailureMessage::mayHaveArrived(why))
            return {Kind::Failed, unknownOutcomeTitle(title),
                    FailureMessage::mayHaveArrivedText(
                        QStringLiteral("수정"), QStringLiteral("저장되었을"),
                        QStringLiteral("저장하기"), QStringLiteral("운행 목록에서 저장 여부를")) +
                        QStringLiteral(" 입력한 내용은 그대로 있습니다."),
                    true};
        return {Kind::Failed, title,
                QStringLiteral("서버에 저장하지 못했습니다. ") +
                    FailureMessage::reason(why, serverMessage) +
                    QStringLiteral(" 입력한 내용은 그대로 있습니다.")};
    }

    // "수정실패" becomes "수정 확인 필요": the outcome is unknown, not a failure.
    static QString unknownOutcomeTitle(QString failedTitle) {
        if (failedTitle.endsWith(QStringLiteral("실패")))
            failedTitle.chop(2);
        return FailureMessage::unknownOutcomeTitle(failedTitle.trimmed());
    }

    // As any other action's outcome: a conflict is a failure with no words of its own (its dialog
    // says it), one that may have arrived is unknown.
    ActionOutcome action() const {
        if (isSaved())
            return ActionOutcome::done(title, text);
        if (isIgnored())
            return ActionOutcome::ignored();
        ActionOutcome failed = ActionOutcome::failed(title, text);
        failed.unknown = mayHaveArrived;
        failed.subject = subject;
        return failed;
    }

    bool isSaved() const { return kind == Kind::Saved; }
    bool isConflict() const { return kind == Kind::Conflict; }
    bool isFailed() const { return kind == Kind::Failed; }
    bool isIgnored() const { return kind == Kind::Ignored; }
};
