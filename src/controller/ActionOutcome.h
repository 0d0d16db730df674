#pragma once

#include <QString>

// What one page action came to, for the page to show and nothing more: done (with a message
// only where the page announces success), failed with a title and the reason, or ignored (a
// second press while the first still runs, a cancelled choice), which shows nothing.
struct ActionOutcome {
    enum class Kind { Done, Failed, Ignored };

    Kind kind = Kind::Done;
    QString title;
    QString text;

    static ActionOutcome done(QString title = {}, QString text = {}) {
        return {Kind::Done, std::move(title), std::move(text)};
    }
    static ActionOutcome failed(QString title, QString text = {}) {
        return {Kind::Failed, std::move(title), std::move(text)};
    }
    static ActionOutcome ignored() { return {Kind::Ignored, {}, {}}; }

    bool isDone() const { return kind == Kind::Done; }
    bool isFailed() const { return kind == Kind::Failed; }
    bool isIgnored() const { return kind == Kind::Ignored; }
};
