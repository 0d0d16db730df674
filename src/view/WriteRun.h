#pragma once

#include "controller/WritePath.h"
#include "view/Ask.h"

#include <QString>
#include <functional>

class InfoBar;
class QWidget;

// How a page presses a declared write. While a copy is out the press does nothing. Before a
// second copy of one whose outcome is unknown it asks the write's question, naming the first;
// 취소, Escape and the window's close button leave it and send nothing. Otherwise, or once the
// user chose to send again, `send()` runs while `page` is still there.
void pressWrite(QWidget* page, const WritePath& path, const QString& key,
                std::function<void()> send);

// Shows on `page` what a press of the write came to (as showOutcome does); an unknown outcome
// stays said until the user closes it or the write stops being unknown (a read or a later step
// settled it, or a later send was answered).
void showWriteOutcome(QWidget* page, const WritePath& path, const ActionOutcome& outcome);

// showWriteOutcome() on `dialog`; an unknown outcome that `dialog` still says when it is closed
// (the user did not close the warning, and no read has told it) is said on `page` from then.
void showWriteOutcomeIn(QWidget* dialog, QWidget* page, const WritePath& path,
                        const ActionOutcome& outcome);

// Takes `bar`, which says the write's copy of `key` is unknown, away once that copy stops being
// unknown.
void dismissWhenSettled(InfoBar* bar, const WritePath& path, const QString& key);

// Tells on `page` what a later read settled of the write's unknown copy, wherever the user is.
void tellSettledWrites(QWidget* page, WritePath& path);

// Closes `question` once a read shows the server holding the copy of `key()`: what it asks to
// send is there, and the page the user is on says so (tellSettledWrites).
void closeWhenHeld(ModalDialog* question, const WritePath& path, std::function<QString()> key);

// ask() whose action presses the write of `key()` on `path`: a second copy of one whose outcome
// is unknown is asked about first over the question, as pressWrite does, and `send` runs only
// when it is to go. A read that shows the copy held closes the question (closeWhenHeld).
template <typename Send, typename Answered>
ModalDialog* askWrite(QWidget* parent, const AskQuestion& question, QObject* context,
                      const WritePath& path, std::function<QString()> key, Send send,
                      Answered answered) {
    const AskDetail::Asked asked = AskDetail::build(parent, question);
    QObject::connect(asked.action, &QPushButton::clicked, asked.dialog,
                     [asked, guard = QPointer<QObject>(context), &path, key, send, answered] {
                         pressWrite(asked.dialog, path, key(), [asked, guard, send, answered] {
                             AskDetail::answer(asked, guard, send, answered);
                         });
                     });
    closeWhenHeld(asked.dialog, path, std::move(key));
    return asked.dialog;
}
