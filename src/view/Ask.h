#pragma once

#include "view/ModalDialog.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// How a view awaits a task it started, and asks a question whose answer sends something.
//
// whenDone() awaits a task and hands its value on only while the object that shows it lives: a
// page or dialog closed meanwhile is never touched. ask() opens the program's modal question
// (the way out first, then the accented action); the action runs the send with its button off
// until the answer is in, and hands the answer back on the same terms. A send or task starter is
// held until its task has ended, so it may be a lambda coroutine with captures; no temporary is
// built inside a co_await operand here.

// What ask() shows.
struct AskQuestion {
    QString name;          // the dialog's object name
    QString title;         // bold and centred at the top; the window's title too
    QString text;          // a centred line under the title ("dialogText"), or none
    QList<QWidget*> below; // shown under the text in this order, e.g. what the send reads; Enter
                           // in a one-line box among them presses the action
    QString wayOut;        // the first button: closes the dialog as rejected and sends nothing
    QString action;        // the accented default button that runs the send
    QString actionName;    // the action button's object name, or none
    int widest = 420;
    // At least this wide: a question on whose dialog a failed send's reason is said (the save of
    // an order, on either side) is as wide as that reason needs to take two lines at most.
    int least = 0;
    static constexpr int kReasonWidth = 400;
    // The way out is off as well while the send runs, so the dialog stays until the answer.
    bool wayOutWaits = false;
    // Asked when the way out is pressed: the dialog closes only when it answers true. It gets
    // the way out, whose text may then say what a second press does.
    std::function<bool(QPushButton* wayOut)> mayLeave;
    // Escape and the window's close button leave the question as the way out does, also while
    // the send runs (which goes on, its answer told by `answered`).
    bool leavable = false;
    // Where set, the window's close button (and Alt+F4) leaves the question at any stage once
    // this has run (it drops a send that is not out yet); one out goes on, its answer told by
    // `answered`. Escape keeps to the way out.
    std::function<void()> closeLeaves;
    // Escape presses the way out while no box holds text. Off where the way out does more than
    // leave (taking the server's order over what was typed).
    bool escapeLeaves = true;
    // Enter presses the action. Off for an action that must be read before it is chosen (saving
    // over a colleague's change): a second Enter meant for the dialog before would choose it.
    bool enterPressesAction = true;
    // The way out has the focus as the dialog opens, and the action is no default: for an action
    // that cannot be undone, the first Enter (or Space) leaves and sends nothing.
    bool opensOnWayOut = false;
};

namespace AskDetail {

// The dialog of a question, built and wired but for its action.
struct Asked {
    ModalDialog* dialog = nullptr;
    QPushButton* wayOut = nullptr;
    QPushButton* action = nullptr;
    bool wayOutWaits = false;
};
Asked build(QWidget* parent, const AskQuestion& question);
// Turns the buttons off while a send runs and on again after.
void setSending(const Asked& asked, bool sending);

// `start` lives in this frame until the task it started has ended.
template <typename Start, typename Then>
QCoro::Task<void> awaitThen(QPointer<QObject> guard, Start start, Then then) {
    auto task = start();
    if constexpr (std::is_void_v<typename decltype(task)::value_type>) {
        co_await task;
        if (guard)
            then();
    } else {
        const auto value = co_await task;
        if (guard)
            then(value);
    }
}

template <typename Send, typename Answered>
QCoro::Task<void> answer(Asked asked, QPointer<QObject> context, Send send, Answered answered) {
    const QPointer<ModalDialog> dialog(asked.dialog);
    setSending(asked, true);
    // `send` lives in this frame until the task it started has ended.
    auto task = send();
    const auto outcome = co_await task;
    if (dialog)
        setSending(asked, false);
    if (context)
        answered(outcome, dialog.data());
}

} // namespace AskDetail

// Awaits `task` and then calls `then` with its value (nothing for a task of void), unless `guard`
// was destroyed meanwhile.
template <typename T, typename Then> void whenDone(QObject* guard, QCoro::Task<T> task, Then then) {
    AskDetail::awaitThen(
        QPointer<QObject>(guard), [task = std::move(task)]() mutable { return std::move(task); },
        std::move(then));
}

// As above for the task `send()` starts at once; `send` is kept until that task has ended.
template <typename Send, typename Then>
requires std::is_invocable_v<Send&>
void whenDone(QObject* guard, Send send, Then then) {
    AskDetail::awaitThen(QPointer<QObject>(guard), std::move(send), std::move(then));
}

// Opens `question` over `parent` and returns the dialog. Its action runs `send()` (a callable
// returning a QCoro::Task of a value); once that task ends the buttons come on again if the
// dialog is still open, and `answered(outcome, dialog)` runs if `context` still lives, with
// `dialog` null when it was closed meanwhile. `answered` closes the dialog
// (ModalDialog::closeByButton) when the question is done.
template <typename Send, typename Answered>
ModalDialog* ask(QWidget* parent, const AskQuestion& question, QObject* context, Send send,
                 Answered answered) {
    const AskDetail::Asked asked = AskDetail::build(parent, question);
    QObject::connect(asked.action, &QPushButton::clicked, asked.dialog,
                     [asked, guard = QPointer<QObject>(context), send, answered] {
                         AskDetail::answer(asked, guard, send, answered);
                     });
    return asked.dialog;
}

// Opens `question` over `parent` and returns the dialog; its action closes the dialog and then
// runs `proceed`, for a step that sends nothing and needs no answer.
ModalDialog* askThenProceed(QWidget* parent, const AskQuestion& question,
                            std::function<void()> proceed);
