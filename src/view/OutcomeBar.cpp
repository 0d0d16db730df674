#include "view/OutcomeBar.h"

#include "view/Dialogs.h"

#include <QWidget>

void showOutcome(QWidget* context, const ActionOutcome& outcome) {
    if (!context || !context->isVisible())
        return;
    if (outcome.isFailed() && outcome.unknown)
        Dialogs::showLastingBar(context, outcome.title, outcome.text);
    else if (outcome.isFailed())
        Dialogs::showInfoBar(context, outcome.title, outcome.text, InfoBarSeverity::Error);
    else if (outcome.isDone() && !outcome.title.isEmpty())
        Dialogs::showInfoBar(context, outcome.title, outcome.text, InfoBarSeverity::Success);
}
