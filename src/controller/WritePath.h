#pragma once

#include "controller/ActionOutcome.h"
#include "controller/UnclearWrite.h"
#include "platform/BusyScope.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One write of the program, declared once: how it is named to the user, the words the question
// before a second copy speaks in, and that question's title and action.
struct WriteDeclaration {
    // What a later send the server took says of an earlier copy told as unknown.
    enum class Taken {
        // It wrote over whatever any copy wrote (the delays, a fare table, a password step):
        // the earlier one no longer matters.
        SettlesAny,
        // Each key is a thing of its own (a cell, a record, a new order): only a copy of the
        // same key says anything of it; another stays unknown until its own read shows it.
        SettlesItsOwn,
    };

    QString id;   // the write's own name, in the list of writes ("딜레이 저장")
    QString name; // over its unknown outcome, "<name> 확인 필요" ("딜레이 시간 저장")
    UnclearWrite::Words words; // how the question names the first copy
    QString questionName;      // the question's object name
    QString questionTitle;     // "같은 딜레이 시간을 다시 저장하시겠습니까?"
    QString again;             // the question's action: "다시 저장"
    Taken taken = Taken::SettlesAny;
};

// What one send of a write came to, as its sender read the server's answer (and, where it read
// the server again at once, what that read showed).
struct WriteAnswer {
    ActionOutcome outcome;
    // The answer was lost after the write went whole, and nothing read since showed the outcome:
    // the write is remembered until the user closes it or a read shows it.
    bool unclear = false;

    static WriteAnswer of(ActionOutcome outcome) {
        const bool unknown = outcome.isFailed() && outcome.unknown;
        return {std::move(outcome), unknown};
    }
};

// Runs every send of one declared write through the same stages: one at a time while one is out
// (a press meanwhile is ignored); an answer lost after the write went whole remembered by what
// makes it this write (`key`) and told as unknown; a second press of the same write answered by
// a question naming the first (repeatQuestion); a later read that shows whether the server holds
// it settles it, and the outcome is then told (`told`) wherever the page now is. A later send the
// server took (of the same key, where the declaration says so), or the user closing the unknown
// outcome, forgets it; a later send that failed leaves it unknown.
class WritePath : public QObject {
    Q_OBJECT
public:
    explicit WritePath(WriteDeclaration declaration, QObject* parent = nullptr);

    const WriteDeclaration& declaration() const { return m_declaration; }
    BusyFlag isSending;

    // The question before sending the write of `key` again, naming the first copy; none when no
    // copy of it is remembered.
    std::optional<QString> repeatQuestion(const QString& key) const;
    bool isUnclear() const { return m_unclear.isPending(); }
    bool repeats(const QString& key) const { return m_unclear.repeats(key); }
    // What the remembered copy is called to the user ("딜레이 시간"), empty when none is.
    const QString& unclearName() const { return m_unclear.name(); }
    const std::optional<QString>& unclearKey() const { return m_unclear.key(); }

    using Send = std::function<QCoro::Task<WriteAnswer>()>;
    // Sends the write of `key`, called `shownName` to the user, through `send` (which is held
    // until its task has ended); ignored while one is out.
    QCoro::Task<ActionOutcome> run(QString key, QString shownName, Send send);

    // What a read shows of the remembered copy.
    enum class Shown { Holds, Lacks, NotCovered };
    // A read that may cover the remembered copy: `shows(key)` says whether what it read holds
    // the write of `key`, lacks it, or does not cover it (another page, another branch). Holding
    // or lacking settles the copy and tells the outcome; a read while a send is out leaves it to
    // that send.
    void readShows(const std::function<Shown(const QString& key)>& shows);
    // The user closed the unknown outcome, what the write changed is gone (the dialog left), or
    // a later step made the question moot.
    void forget();

    // The texts a settled copy is told in.
    ActionOutcome heldOutcome(const QString& shownName) const;
    ActionOutcome lackedOutcome(const QString& shownName) const;

Q_SIGNALS:
    // A remembered copy that a read settled: the page shows it whatever it is doing.
    void told(const ActionOutcome& outcome);
    // The remembered copy is no longer unknown (settled, forgotten, or a later send answered
    // clearly): what said it was unknown goes.
    void settled();

private:
    WriteDeclaration m_declaration;
    UnclearWrite m_unclear;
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

// The program's declared writes, for the tests that run every write through every fault.
namespace Writes {
const QList<WriteDeclaration>& all();
const WriteDeclaration& declared(const QString& id);
} // namespace Writes
