#include "view/OutcomeBar.h"

#include "view/Dialogs.h"

#include <QWidget>

void showOutcome(QWidget* context, const ActionOutcome& outcome) {
    // A page the user left while its write was out still says what came of it: the bar stands
    // over the window, its title naming the write. A closed dialog or window says nothing.
    if (!context || !context->window()->isVisible())
        return;
    if (outcome.isFailed() && outcome.unknown)
        Dialogs::showLastingBar(context, outcome.title, outcome.text);
    else if (outcome.isFailed())
        Dialogs::showInfoBar(context, outcome.title, outcome.text, InfoBarSeverity::Error);
    else if (outcome.isDone() && !outcome.title.isEmpty())
        Dialogs::showInfoBar(context, outcome.title, outcome.text, InfoBarSeverity::Success);
}
