#include "controller/WritePath.h"

#include "platform/Http.h"
#include "service/FailureMessage.h"

#include <QPointer>

namespace {
std::optional<std::chrono::milliseconds>& landingWindow() {
    static std::optional<std::chrono::milliseconds> window;
    return window;
}

// Until when a write sent now may still be carried out by a server that stalled: the program's
// wait for the answer, counted from the send.
QDeadlineTimer mayLandFromNow() {
    return QDeadlineTimer(
        landingWindow().value_or(std::chrono::milliseconds(Http::limits().timeoutMs)));
}
} // namespace

void WritePath::setLandingWindow(std::optional<std::chrono::milliseconds> window) {
    landingWindow() = window;
}

WritePath::WritePath(WriteId kind, QObject* parent)
    : QObject(parent), m_declaration(Writes::declared(kind)) {}

const UnclearCopy* WritePath::copy(const QString& key) const {
    for (const UnclearCopy& c : m_copies)
        if (c.key == key)
            return &c;
    return nullptr;
}

QString WritePath::subjectOf(const QString& key) const {
    return m_declaration.id + u'\n' + key;
}

QString WritePath::keyOfSubject(const QString& subject) const {
    const QString prefix = subjectOf(QString());
    return subject.startsWith(prefix) ? subject.mid(prefix.size()) : QString();
}

std::optional<QString> WritePath::repeatQuestion(const QString& key) const {
    const UnclearCopy* unclear = copy(key);
    if (!unclear)
        return std::nullopt;
    return m_declaration.questionText(unclear->name);
}

QCoro::Task<ActionOutcome> WritePath::run(QString key, QString shownName, Send send,
                                          QString thing) {
    if (isSending())
        co_return ActionOutcome::ignored();
    const QPointer<WritePath> self(this);
    const BusyScope sending(isSending);
    if (thing.isEmpty())
        thing = key;
    const QDeadlineTimer mayLand = mayLandFromNow();
    // `send` lives in this frame until the task it started has ended.
    QCoro::Task<WriteAnswer> task = send();
    WriteAnswer answer = co_await task;
    if (!self || answer.outcome.isIgnored())
        co_return answer.outcome;
    // Only a send the server took says what became of a copy told as unknown: one that never got
    // there, or that the server turned down, leaves every copy as unknown as before.
    if (answer.unclear) {
        UnclearCopy lost{key, thing, shownName, std::move(answer.sent), mayLand};
        const auto same = std::find_if(m_copies.begin(), m_copies.end(),
                                       [&key](const UnclearCopy& c) { return c.key == key; });
        // The same copy lost again stays one copy, in its place; it may land until the later
        // send's wait has passed.
        if (same != m_copies.end())
            *same = std::move(lost);
        else
            m_copies.append(std::move(lost));
        answer.outcome.subject = subjectOf(key);
    } else if (answer.outcome.isDone()) {
        const bool any = m_declaration.taken == WriteDeclaration::Taken::SettlesAny;
        QStringList moot;
        for (const UnclearCopy& c : m_copies)
            if (any || c.thing == thing)
                moot << c.key;
        for (const QString& k : moot)
            settle(k);
    }
    co_return answer.outcome;
}

void WritePath::settle(const QString& key) {
    const auto gone = m_copies.removeIf([&key](const UnclearCopy& c) { return c.key == key; });
    if (gone)
        Q_EMIT settled(key);
}

void WritePath::forget(const QString& key) {
    settle(key);
}

void WritePath::forget() {
    const QList<UnclearCopy> copies = m_copies;
    for (const UnclearCopy& c : copies)
        settle(c.key);
}

void WritePath::readShows(const std::function<Shown(const UnclearCopy& copy)>& shows) {
    // A send that is out reads for itself and says what it found.
    if (isSending())
        return;
    // Settling tells the page, which may read or send again: work on what stood at the read.
    const QList<UnclearCopy> copies = m_copies;
    for (const UnclearCopy& c : copies) {
        if (!copy(c.key))
            continue;
        const Shown shown = shows(c);
        if (shown == Shown::NotCovered)
            continue;
        if (shown == Shown::Lacks && !c.mayLand.hasExpired())
            continue;
        settle(c.key);
        ActionOutcome outcome = shown == Shown::Holds ? heldOutcome(c.name) : lackedOutcome(c.name);
        outcome.subject = subjectOf(c.key);
        Q_EMIT told(outcome);
    }
}

ActionOutcome WritePath::heldOutcome(const QString& shownName) const {
    return m_declaration.heldOutcome(shownName);
}

ActionOutcome WritePath::lackedOutcome(const QString& shownName) const {
    return m_declaration.lackedOutcome(shownName);
}

WriteAnswer readAtOnceAnswer(bool heldAtOnce, ActionOutcome held, ActionOutcome unknown) {
    if (heldAtOnce)
        return WriteAnswer{std::move(held)};
    return WriteAnswer::of(std::move(unknown));
}

WriteAnswer cellSaveAnswer(const Result<bool>& saved, WritePath::Shown readAtOnce,
                           const QString& name) {
    if (saved.ok())
        return WriteAnswer{ActionOutcome::done()};
    const QString why =
        FailureMessage::changeReason(saved, QStringLiteral("다시 불러온 표에서 저장 여부를"));
    if (!FailureMessage::mayHaveArrived(saved))
        return WriteAnswer{ActionOutcome::failed(QStringLiteral("저장 실패"), why)};
    return readAtOnceAnswer(readAtOnce == WritePath::Shown::Holds, ActionOutcome::done(),
                            ActionOutcome::unclear(name, why));
}
