#include "view/OutcomeBar.h"

#include "view/Dialogs.h"

#include <QStackedWidget>
#include <QWidget>

namespace {
// Where the user now looks, for `context` on a page (or a tab of one) they have left: the page
// shown in its place.
QWidget* shownInPlaceOf(QWidget* context) {
    if (context->isVisible())
        return context;
    for (QWidget* w = context->parentWidget(); w; w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w);
        if (stack && stack->currentWidget() && stack->currentWidget()->isVisible())
            return stack->currentWidget();
    }
    return context;
}
} // namespace

InfoBar* showOutcome(QWidget* context, const ActionOutcome& outcome) {
    // A closed dialog or window says nothing.
    if (!context || !context->window()->isVisible())
        return nullptr;
    // An outcome still unknown stays said on its own page until the user closes it, so the user
    // finds it there on coming back. What a page the user left came to is said where the user
    // now is: a brief bar would fade unseen on the hidden page. Its title names the write.
    if (outcome.isFailed() && outcome.unknown)
        return Dialogs::showLastingBar(context, outcome.title, outcome.text, outcome.subject);
    context = shownInPlaceOf(context);
    // What a read found of a write whose answer was lost is what tells the user whether to send
    // it again: it stays until closed, in place of the warning about the same copy.
    if (outcome.lasting && !outcome.isIgnored())
        return Dialogs::showLastingBar(context, outcome.title, outcome.text, outcome.subject,
                                       outcome.isFailed() ? InfoBarSeverity::Error
                                                          : InfoBarSeverity::Success);
    if (outcome.isFailed())
        return Dialogs::showInfoBar(context, outcome.title, outcome.text, InfoBarSeverity::Error);
    if (outcome.isDone() && !outcome.title.isEmpty())
        return Dialogs::showInfoBar(context, outcome.title, outcome.text, InfoBarSeverity::Success);
    return nullptr;
}
