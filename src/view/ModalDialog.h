#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A modal dialog of the sign-in road: it closes only by its own buttons, never by Escape (unless
// made to press its way out), the window's close button or a click beside it. Enter in one of its
// text boxes presses none of its buttons unless the box was made to (EnterKey); Enter on a button
// presses that button. Closed, it gives the keys back: its owner's window is made active and the
// control that had the focus when the dialog was made has it again (or the one setFocusAfter()
// names).
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent);

    // Closes the dialog from one of its own buttons.
    void closeByButton(int result = QDialog::Accepted);
    // A question that may be left whatever it waits for: Escape and the window's close button
    // close it as rejected, as its way out does.
    void setLeavable(bool leavable);
    // The window's close button (and Alt+F4) runs `leave`, which may close the dialog.
    void setCloseLeaves(std::function<void()> leave);
    // Escape presses `wayOut` (a question's "취소", "아니요" or "닫기") while it is on and no box
    // of the dialog holds text: a dialog left by a key never takes what was typed with it.
    void setEscapePresses(QAbstractButton* wayOut);

    // A dialog with its title centred and bold at the top of `layout`, where the caller adds
    // the content and buttons. A title may have two lines.
    static ModalDialog* withTitle(QWidget* parent, const QString& title, QVBoxLayout*& layout);
    // A simple dialog: a centred title, one line of text and one button that closes it.
    static ModalDialog* message(QWidget* parent, const QString& title, const QString& text,
                                const QString& buttonText);
    QPushButton* button() const { return m_button; }

    // Where the focus goes once the dialog has closed: `widget` when the control that opened it
    // can no longer take it (gone, hidden or off), or in any case with `always`.
    void setFocusAfter(QWidget* widget, bool always = false);

    // A dialog with a bold centred title over a content column and a row of buttons, which the
    // caller fills; at most `widest` wide.
    static ModalDialog* withTitle(QWidget* parent, const QString& title, QVBoxLayout*& content,
                                  QHBoxLayout*& buttons, int widest);
    // A button at the end of a dialog's button row; the accented one is the default.
    static QPushButton* addButton(QHBoxLayout* row, const QString& text, QWidget* parent,
                                  bool accent = false);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A dialog with boxes to fill opens on its first box, unless the focus was given already.
    void showEvent(QShowEvent* event) override;
    // Lays the dialog out as withTitle() does.
    void layOutWithTitle(const QString& title, QVBoxLayout*& content, QHBoxLayout*& buttons);
    // The dialog's column with the bold centred title at its top.
    QVBoxLayout* titledColumn(const QString& title);

private:
    void giveFocusBack();

    bool m_closing = false;
    bool m_leavable = false;
    std::function<void()> m_closeLeaves;
    QPointer<QAbstractButton> m_escapePresses;
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_focusAfter;
    bool m_focusAfterAlways = false;
    QPushButton* m_button = nullptr;
};
