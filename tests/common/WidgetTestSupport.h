#pragma once

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "view/InfoBar.h"

// Finding and driving widgets the way the page tests do.

// A named child; a missing one is reported, so that a failing test says which.
template <typename T> T* child(QWidget* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        qWarning() << "no widget" << name;
    return found;
}

// A widget of that name in any visible top-level window (a flyout or dialog included).
template <typename T> T* anywhere(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (T* w = top->objectName() == name ? qobject_cast<T*>(top) : top->findChild<T*>(name))
                return w;
    return nullptr;
}

// Types as a user does (one edit per character), Korean included.
inline void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->del();
    for (const QChar c : text)
        box->insert(QString(c));
}

// The information bars over a widget's window, oldest first, and the newest of them.
inline QList<InfoBar*> bars(QWidget* root) {
    return root->window()->findChildren<InfoBar*>();
}
inline InfoBar* lastBar(QWidget* root) {
    const QList<InfoBar*> all = bars(root);
    return all.isEmpty() ? nullptr : all.last();
}

// A push button under `root` by its text.
inline QPushButton* button(QWidget* root, const QString& text) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Deletes every dialog and flyout a test left open. Deleting one window may delete another (a
// flyout inside a dialog), so they are held loosely.
inline void deleteDialogs() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(top) || top->objectName() == QLatin1String("Flyout"))
            windows << top;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}
