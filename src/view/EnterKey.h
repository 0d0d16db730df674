#pragma once

class QAbstractButton;
class QDialog;
class QLineEdit;

// What Enter does in a dialog's text box: the box's own step (a search, a code check), wired to
// its returnPressed, and nothing more. Qt hands an Enter that a box leaves alone on to the
// dialog, which clicks its default button, and a dialog makes its first button the default: a
// search box would save and a number box would send. So the program's dialogs drop that Enter,
// and a box that is the dialog's last step (a reason, a price) says so with presses().
namespace EnterKey {
// From now on an Enter that reaches `dialog` from one of its text boxes presses no button.
// Enter on a focused button still presses that button.
void staysInBoxes(QDialog* dialog);
// Enter in `box` presses `button`, when the button is on.
void presses(QLineEdit* box, QAbstractButton* button);
} // namespace EnterKey
