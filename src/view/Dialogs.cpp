#include "view/Dialogs.h"

#include <QWidget>

InfoBar* Dialogs::showInfoBar(QWidget* context, const QString& title, const QString& text,
                              InfoBarSeverity severity) {
    if (!context)
        return nullptr;
    return new InfoBar(context->window(), title, text, severity);
}
