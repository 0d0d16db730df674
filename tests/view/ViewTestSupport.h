/*
 * Helpers for view tests that look up dialogs, buttons and info bars by their visible text. The
 * plain lookups check once and give nullptr when nothing matches; the waiting ones repeat a lookup
 * through waitFor while events run. The widgets found stay owned by the page, so callers must not
 * delete them.
 */
#pragma once

#include "view/InfoBar.h"
#include "view/ModalDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTest>
#include <functional>

// Finding what a page opened, the way a user sees it: the open modal dialog by its title, a bar
// by its title, a button by its text.
namespace ViewTest {

// Processes events until `found` answers something, or the time is up.
template <typename T> T* waitFor(const std::function<T*()>& found, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (T* t = found())
            return t;
        QTest::qWait(10);
    }
    // A last look, since the widget may have appeared during the final wait. With a timeout of 0
    // this can be the only one.
    return found();
}

inline ModalDialog* openDialog(const QString& title) {
    if (auto* modal = qobject_cast<ModalDialog*>(QApplication::activeModalWidget()))
        if (modal->isVisible() && modal->windowTitle() == title)
            return modal;
    // The active modal widget is a single one, so a visible dialog with another on top of it is
    // found here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ModalDialog*>(w);
            d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}

inline ModalDialog* waitForDialog(const QString& title, int timeoutMs = 5000) {
    return waitFor<ModalDialog>([title] { return openDialog(title); }, timeoutMs);
}

inline QAbstractButton* button(QWidget* in, const QString& text) {
    // Hidden buttons with the same text are passed over.
    for (QAbstractButton* b : in->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

inline QString dialogText(QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("dialogText"));
    return label ? label->text() : QString();
}

inline InfoBar* infoBar(QWidget* window, const QString& title) {
    // A bar on its way out is skipped, so an old one is not taken for a new one with the same
    // title.
    for (InfoBar* bar : window->findChildren<InfoBar*>())
        if (!bar->isLeaving() && bar->title() == title)
            return bar;
    return nullptr;
}

inline InfoBar* infoBarWithText(QWidget* window, const QString& text) {
    for (InfoBar* bar : window->findChildren<InfoBar*>())
        if (!bar->isLeaving() && bar->text() == text)
            return bar;
    return nullptr;
}

inline InfoBar* waitForInfoBar(QWidget* window, const QString& title, int timeoutMs = 5000) {
    return waitFor<InfoBar>([window, title] { return infoBar(window, title); }, timeoutMs);
}

} // namespace ViewTest
