#pragma once

#include <QString>

// What a save of an edited order came to: saved, refused because someone changed the order
// meanwhile (the desk's editor then holds the server's copy in `changedInfo`), not saved for the
// reason in the title and text (the edits stay), or ignored (a save was already running).
struct SaveOutcome {
    enum class Kind { Saved, Conflict, Failed, Ignored };

    Kind kind = Kind::Failed;
    QString title;
    QString text;

    bool isSaved() const { return kind == Kind::Saved; }
    bool isConflict() const { return kind == Kind::Conflict; }
    bool isFailed() const { return kind == Kind::Failed; }
    bool isIgnored() const { return kind == Kind::Ignored; }
};
