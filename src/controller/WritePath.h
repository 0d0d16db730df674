#pragma once

#include "controller/ActionOutcome.h"
#include "controller/UnclearWrite.h"
#include "controller/WriteCatalogue.h"
#include "platform/BusyScope.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <any>
#include <chrono>
#include <functional>
#include <optional>

// What one send of a write came to, as its sender read the server's answer (and, where it read
// the server again at once, what that read showed).
struct WriteAnswer {
    ActionOutcome outcome;
    // The answer was lost after the write went whole, and nothing read since showed the outcome:
    // the write is remembered until the user closes it or a read shows it.
    bool unclear = false;
    // What the send carried, as the read that looks for it reads it back (the order, the cells,
    // the record as it stood before): kept with the copy while it is unknown.
    std::any sent = {};

    static WriteAnswer of(ActionOutcome outcome, std::any sent = {}) {
        const bool unknown = outcome.isFailed() && outcome.unknown;
        return {std::move(outcome), unknown, std::move(sent)};
    }
};

// Runs every send of one declared write through the same stages: one at a time while one is out
// (a press meanwhile is ignored); every copy whose answer was lost after it went whole kept by its
// key with what it sent, and told as unknown; a second press of a copy still unknown answered by
// a question naming it (repeatQuestion). A copy is settled only by a read that shows whether the
// server holds it (then told, `told`, wherever the page now is), by a later send to the same thing
// that the server took (any send, where the write replaces what came before), or by the user. A
// send that failed leaves every copy as it was.
class WritePath : public QObject {
    Q_OBJECT
public:
    explicit WritePath(WriteId kind, QObject* parent = nullptr);

    const WriteDeclaration& declaration() const { return m_declaration; }
    BusyFlag isSending;

    // The question before sending the write of `key` again, naming the copy still unknown; none
    // when no copy of it is.
    std::optional<QString> repeatQuestion(const QString& key) const;
    bool isUnclear() const { return !m_copies.isEmpty(); }
    bool repeats(const QString& key) const { return copy(key) != nullptr; }
    // Every copy still unknown, the oldest first.
    const QList<UnclearCopy>& unclearCopies() const { return m_copies; }
    const UnclearCopy* copy(const QString& key) const;
    // What a bar about the copy of `key` is known by (ActionOutcome::subject), and back.
    QString subjectOf(const QString& key) const;
    QString keyOfSubject(const QString& subject) const;

    using Send = std::function<QCoro::Task<WriteAnswer>()>;
    // Sends the write of `key`, called `shownName` to the user and writing to `thing` (the key
    // itself when empty), through `send` (held until its task has ended); ignored while one is
    // out.
    QCoro::Task<ActionOutcome> run(QString key, QString shownName, Send send, QString thing = {});

    // What a read shows of a copy.
    enum class Shown { Holds, Lacks, NotCovered };
    // A read that may cover the copies still unknown: `shows(copy)` says whether what it read
    // holds the copy, lacks it, or does not cover it (another page, another branch). Holding
    // settles a copy and tells it; lacking does too once the copy can no longer land (a stalled
    // server may carry it out until the program's wait has passed). A read while a send is out
    // leaves them to that send.
    void readShows(const std::function<Shown(const UnclearCopy& copy)>& shows);
    // The same, for a read that knows a copy by its key alone (the ids, the cell and its value).
    void readKeys(const std::function<Shown(const QString& key)>& shows) {
        readShows([&shows](const UnclearCopy& copy) { return shows(copy.key); });
    }
    // The user closed the unknown outcome of the copy of `key`, or what it changed is gone.
    void forget(const QString& key);
    // Every copy: a later step made them moot (the password change closed, a new code asked).
    void forget();

    // The texts a settled copy is told in.
    ActionOutcome heldOutcome(const QString& shownName) const;
    ActionOutcome lackedOutcome(const QString& shownName) const;

    // How long after its send a copy may still land: the program's wait for an answer, unless a
    // test sets another.
    static void setLandingWindow(std::optional<std::chrono::milliseconds> window);

Q_SIGNALS:
    // A copy that a read settled: the page shows it whatever it is doing.
    void told(const ActionOutcome& outcome);
    // The copy of `key` is no longer unknown (settled, forgotten, or a later send answered
    // clearly): what said it was unknown goes.
    void settled(const QString& key);

private:
    void settle(const QString& key);

    const WriteDeclaration& m_declaration;
    QList<UnclearCopy> m_copies;
};

// What a write whose answer was lost after it went whole came to, by the read made at once after
// it: only a read that shows the write held (`heldAtOnce`) settles it, as `held`. A server that
// stalled may answer that read before it carries the write out, so a read that lacks the write
// leaves it as unknown (`unknown`) as one that failed, for a later read to settle.
WriteAnswer readAtOnceAnswer(bool heldAtOnce, ActionOutcome held, ActionOutcome unknown);

// What a cell's save came to, by the server's answer (`saved`) or, where that was lost, by what the
// table read at once after it showed of the value sent (`readAtOnce`); left unknown, it is told
// under `name` ("청구현황 저장").
WriteAnswer cellSaveAnswer(const Result<bool>& saved, WritePath::Shown readAtOnce,
                           const QString& name);
