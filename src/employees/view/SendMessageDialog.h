#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class SendMessageController;
template <typename T> class Rx;

// "문자전송": the four recipients of the dispatch texts (requester and driver, then departure and
// arrival contacts), each with its number, its tick and its text, and "전송하기". Shows the
// controller's numbers and texts as composed; edits go back into the controller and are sent as
// they stand. A refused send is explained in the dialog; a sent or failed one is reported by the
// page that opened it, also when the dialog was closed meanwhile, and the dialog closes. It opens
// on the first number box; Enter in a number box or on a check box sends nothing.
class SendMessageDialog : public QDialog {
    Q_OBJECT
public:
    SendMessageDialog(SendMessageController& controller, QWidget* parent);

    QPushButton* sendButton() const { return m_send; }
    QLabel* refusal() const { return m_refusal; }

    QWidget* buildMessageArea(const QString& label, Rx<bool>& checked, Rx<QString>& number,
                              Rx<QString>& message);

private:
    // "전송하기": messages that may have gone already are asked about first.
    void send();
    void sendNow();

    SendMessageController& m_controller;
    QPushButton* m_send;
    QLabel* m_refusal;
};
