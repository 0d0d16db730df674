#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDebug>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBoundaryFinder>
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

// The information bars up over a widget's window, oldest first, and the newest of them. A bar
// that a newer one took the place of is gone for the user, though not yet deleted.
inline QList<InfoBar*> bars(QWidget* root) {
    QList<InfoBar*> up = root->window()->findChildren<InfoBar*>();
    up.removeIf([](const InfoBar* bar) { return bar->isLeaving(); });
    return up;
}
inline InfoBar* lastBar(QWidget* root) {
    const QList<InfoBar*> all = bars(root);
    return all.isEmpty() ? nullptr : all.last();
}

// The bar titled `title` up over `root`'s window, if any; and the same once it came, waiting up
// to `ms`.
inline InfoBar* barTitled(QWidget* root, const QString& title) {
    for (InfoBar* bar : bars(root))
        if (bar->title() == title)
            return bar;
    return nullptr;
}
inline InfoBar* waitForBarTitled(QWidget* root, const QString& title, int ms = 5000) {
    if (!QTest::qWaitFor([&] { return barTitled(root, title) != nullptr; }, ms))
        return nullptr;
    return barTitled(root, title);
}

// The text of the newest bar over `root`'s window once one titled `title` is up; empty when none
// came in time.
inline QString barTextOnceUp(QWidget* root, const QString& title) {
    if (!QTest::qWaitFor([&] { return lastBar(root) && lastBar(root)->title() == title; }))
        return {};
    return lastBar(root)->text();
}

// A push button under `root` by its text.
inline QPushButton* button(QWidget* root, const QString& text) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Closes `window`, which asks the question named `name` before it goes: the question once it
// shows with the window still open; none when it did not.
inline QPointer<QDialog> questionOnClose(QWidget* window, const QString& name) {
    window->close();
    QPointer<QDialog> asked;
    const bool shown = QTest::qWaitFor([&] {
        asked = window->findChild<QDialog*>(name);
        return asked && asked->isVisible();
    });
    return shown && window->isVisible() ? asked : nullptr;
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

// The texts of one column of a grid, top to bottom.
inline QStringList cells(QTableView* grid, int column = 0) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}
inline bool holds(QTableView* grid, const QString& text) {
    return cells(grid).contains(text);
}

// Clicks the row whose first cell shows `text`; false when no row does.
inline bool clickRow(QTableView* grid, const QString& text) {
    const int row = int(cells(grid).indexOf(text));
    if (row < 0)
        return false;
    const QModelIndex index = grid->model()->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    return true;
}

// Reaches an hour or minute box the way a user does and types into it: "click" in its middle,
// "tab" from the keyboard, or "home" (a click, then the caret put at the start). The box's
// window is made active first, so that the focus is real.
inline void typeIntoTimeBox(QLineEdit* box, const QString& focus, const QString& keys) {
    QWidget* window = box->window();
    if (window->windowType() != Qt::Popup) { // a flyout takes the keys while it is open
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning() << "the window of" << box->objectName() << "did not become active";
    }
    if (focus == QLatin1String("tab")) {
        box->setFocus(Qt::TabFocusReason);
    } else {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        if (focus == QLatin1String("home")) {
            QTest::qWait(1);
            QTest::keyClick(box, Qt::Key_Home);
        }
    }
    QTest::qWait(1); // the box selects its text once the focus has arrived
    QTest::keyClicks(box, keys);
}

// Puts `text` into `box` as a user does: "typed", one character (as the user sees it) at a time,
// each as a key's text, or "pasted" whole from the clipboard with Ctrl+V.
inline void typeOrPaste(QLineEdit* box, const QString& how, const QString& text) {
    if (how == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const QString character = text.mid(start, finder.position() - start);
        start = finder.position();
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

// The columns of a time box table: the box, how it is reached, the keys typed, what the box
// shows once the focus has left it and the time the controller then holds.
inline void timeBoxColumns() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("held");
}

// Puts `text` into `box` as `how` says ("typed" or "pasted"; "clicked" clicks the empty box, which
// lists every entry), waits for the box's suggestion list
// and picks the row that reads `label` as a user does: "mouse" clicks it, "keys" goes down to it
// and presses Enter. False when the list did not open or holds no such row.
inline bool pickFromSuggestions(QLineEdit* box, const QString& how, const QString& text,
                                const QString& pickBy, const QString& label) {
    QCompleter* completer = box ? box->completer() : nullptr;
    if (!completer)
        return false;
    box->setFocus();
    box->selectAll();
    if (how == QLatin1String("clicked"))
        QTest::mouseClick(box, Qt::LeftButton);
    else
        typeOrPaste(box, how, text);
    QAbstractItemView* popup = completer->popup();
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return false;
    QAbstractItemModel* rows = popup->model();
    int found = -1;
    for (int r = 0; r < rows->rowCount() && found < 0; ++r)
        if (rows->index(r, 0).data().toString() == label)
            found = r;
    if (found < 0)
        return false;
    if (pickBy == QLatin1String("mouse")) {
        const QRect cell = popup->visualRect(rows->index(found, 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        for (int r = 0; r <= found; ++r)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    }
    // The pick lands once the box has taken the label in.
    if (!QTest::qWaitFor([popup] { return !popup->isVisible(); }))
        return false;
    QCoreApplication::processEvents();
    return true;
}
