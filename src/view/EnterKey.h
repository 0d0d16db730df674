#pragma once

class QAbstractButton;
class QApplication;
class QDialog;
class QLineEdit;

// What Enter does in a dialog. In a text box: the box's own step (a search, a code check), wired
// to its returnPressed, and nothing more. Qt hands an Enter that a box leaves alone on to the
// dialog, which clicks its default button, and a dialog makes its first button the default: a
// search box would save and a number box would send. So the program's dialogs drop that Enter,
// and a box that is the dialog's last step (a reason, a price) says so with presses().
// On a button: Qt lets a button that is not the default pass Enter on to the default one, so
// that Enter on a focused "취소" would take the dialog's action. In the program's dialogs Enter
// presses the focused button itself, and on a check box it presses nothing.
namespace EnterKey {
// From now on an Enter that reaches `dialog` from one of its text boxes presses no button, and
// one from a focused button presses that button and no other.
void staysInBoxes(QDialog* dialog);
// Enter in `box` presses `button`, when the button is on.
void presses(QLineEdit* box, QAbstractButton* button);
// Enter never presses `button`, even with the focus on it: an action to be read before it is
// chosen takes a click or Space, so that an Enter typed for what came before cannot choose it.
void takesNoEnter(QAbstractButton* button);
// Outside dialogs Qt leaves Enter on a focused button unanswered (only Space presses it): from
// now on Enter there presses it too, on every page and window of `app`, by the rule above.
void pressesFocusedButtons(QApplication& app);
} // namespace EnterKey
