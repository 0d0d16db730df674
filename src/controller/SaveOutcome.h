#pragma once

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

    // A save the server did not store, saying why by the kind of failure; the edits stay.
    static SaveOutcome notStored(const QString& title, FailureKind why,
                                 const QString& serverMessage = {}) {
        return {Kind::Failed, title,
                QStringLiteral("서버에 저장하지 못했습니다. ") +
                    FailureMessage::reason(why, serverMessage) +
                    QStringLiteral(" 입력한 내용은 그대로 있습니다.")};
    }

    bool isSaved() const { return kind == Kind::Saved; }
    bool isConflict() const { return kind == Kind::Conflict; }
    bool isFailed() const { return kind == Kind::Failed; }
    bool isIgnored() const { return kind == Kind::Ignored; }
};
