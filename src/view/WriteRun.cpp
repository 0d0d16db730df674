#include "view/WriteRun.h"

#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"
#include "view/OutcomeBar.h"

#include <QEvent>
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
    ModalDialog* asked = askThenProceed(
        page, question,
        [guard = QPointer<QWidget>(page), pathGuard = QPointer<const WritePath>(&path), key,
         send = std::move(send)] {
            // Settled meanwhile, the question has closed; nothing goes.
            if (guard && pathGuard && !pathGuard->isSending() && pathGuard->repeats(key))
                send();
        });
    // A read that settles the copy while the question is open answers it: the question goes
    // and the page tells what the read found.
    QObject::connect(&path, &WritePath::settled, asked,
                     [asked = QPointer<ModalDialog>(asked), key](const QString& settledKey) {
                         if (asked && settledKey == key)
                             asked->close();
                     });
}

void showWriteOutcome(QWidget* page, const WritePath& path, const ActionOutcome& outcome) {
    InfoBar* bar = showOutcome(page, outcome);
    if (outcome.isFailed() && outcome.unknown)
        dismissWhenSettled(bar, path, path.keyOfSubject(outcome.subject));
}

namespace {
// Watches a dialog whose bar says a write is unknown: hidden while the bar still says it, the
// dialog hands the warning on to the page. It goes with the bar.
class UnknownHandedOn : public QObject {
public:
    UnknownHandedOn(InfoBar* bar, QWidget* dialog, QWidget* page, const WritePath& path,
                    ActionOutcome outcome)
        : QObject(bar), m_bar(bar), m_page(page), m_path(&path), m_outcome(std::move(outcome)) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window minimised hides its dialogs too, by the system's doing: they come back.
        if (event->type() != QEvent::Hide || event->spontaneous())
            return false;
        watched->removeEventFilter(this);
        if (!m_bar->isLeaving() && m_page && m_path &&
            m_path->repeats(m_path->keyOfSubject(m_outcome.subject)))
            showWriteOutcome(m_page, *m_path, m_outcome);
        return false;
    }

private:
    InfoBar* m_bar;
    QPointer<QWidget> m_page;
    QPointer<const WritePath> m_path;
    ActionOutcome m_outcome;
};
} // namespace

void showWriteOutcomeIn(QWidget* dialog, QWidget* page, const WritePath& path,
                        const ActionOutcome& outcome) {
    InfoBar* bar = showOutcome(dialog, outcome);
    if (!bar || !outcome.isFailed() || !outcome.unknown)
        return;
    dismissWhenSettled(bar, path, path.keyOfSubject(outcome.subject));
    if (page)
        new UnknownHandedOn(bar, dialog, page, path, outcome);
}

void dismissWhenSettled(InfoBar* bar, const WritePath& path, const QString& key) {
    if (!bar)
        return;
    QObject::connect(&path, &WritePath::settled, bar,
                     [guard = QPointer<InfoBar>(bar), key](const QString& settledKey) {
                         if (guard && !guard->isLeaving() && settledKey == key)
                             guard->dismiss();
                     });
}

void tellSettledWrites(QWidget* page, WritePath& path) {
    QObject::connect(&path, &WritePath::told, page,
                     [page](const ActionOutcome& outcome) { showOutcome(page, outcome); });
}

void closeWhenHeld(ModalDialog* question, const WritePath& path, std::function<QString()> key) {
    QObject::connect(&path, &WritePath::told, question,
                     [question = QPointer<ModalDialog>(question), path = QPointer(&path),
                      key = std::move(key)](const ActionOutcome& told) {
                         if (question && path && told.isDone() &&
                             told.subject == path->subjectOf(key()))
                             question->closeByButton();
                     });
}
