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
    // A failure of a change that went whole without a clear answer: it may have been made, and
    // the page tells it until the user closes it.
    bool unknown = false;
    // Said until the user closes it: a write's outcome that a later read found, which tells the
    // user whether to send it again.
    bool lasting = false;
    // The write's copy the outcome speaks of, where it speaks of one: a newer word of the same
    // copy takes the place of the older, and another copy's stays.
    QString subject = {};

    static ActionOutcome done(QString title = {}, QString text = {}) {
        return {Kind::Done, std::move(title), std::move(text)};
    }
    static ActionOutcome failed(QString title, QString text = {}) {
        return {Kind::Failed, std::move(title), std::move(text)};
    }
    static ActionOutcome ignored() { return {Kind::Ignored, {}, {}}; }
    // Such a change, "<what> 확인 필요" over what the user is to look at.
    static ActionOutcome unclear(const QString& what, QString text) {
        return {Kind::Failed, what + QStringLiteral(" 확인 필요"), std::move(text), true};
    }

    bool isDone() const { return kind == Kind::Done; }
    bool isFailed() const { return kind == Kind::Failed; }
    bool isIgnored() const { return kind == Kind::Ignored; }
};
