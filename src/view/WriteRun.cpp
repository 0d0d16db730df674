#include "view/WriteRun.h"

#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/InfoBar.h"
#include "view/OutcomeBar.h"

#include <QPointer>
#include <QWidget>

void pressWrite(QWidget* page, const WritePath& path, const QString& key,
                std::function<void()> send) {
    if (path.isSending())
        return;
    const std::optional<QString> repeat = path.repeatQuestion(key);
    if (!repeat) {
        send();
        return;
    }
    const WriteDeclaration& write = path.declaration();
    AskQuestion question;
    question.name = write.questionName;
    question.title = write.questionTitle;
    question.text = *repeat;
    question.wayOut = QStringLiteral("취소");
    question.action = write.again;
    // Sending again must be chosen, not reached by an Enter meant for the form behind.
    question.enterPressesAction = false;
    question.leavable = true;
    askThenProceed(page, question,
                   [guard = QPointer<QWidget>(page), pathGuard = QPointer<const WritePath>(&path),
                    send = std::move(send)] {
                       if (guard && pathGuard && !pathGuard->isSending())
                           send();
                   });
}

void showWriteOutcome(QWidget* page, const WritePath& path, const ActionOutcome& outcome) {
    InfoBar* bar = showOutcome(page, outcome);
    if (outcome.isFailed() && outcome.unknown)
        dismissWhenSettled(bar, path);
}

void dismissWhenSettled(InfoBar* bar, const WritePath& path) {
    if (!bar)
        return;
    QObject::connect(&path, &WritePath::settled, bar, [guard = QPointer<InfoBar>(bar)] {
        if (guard && !guard->isLeaving())
            guard->dismiss();
    });
}

void tellSettledWrites(QWidget* page, WritePath& path) {
    QObject::connect(&path, &WritePath::told, page,
                     [page](const ActionOutcome& outcome) { showOutcome(page, outcome); });
}
