#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A dialog laid over its window: a dimmed barrier over the whole window with a card in the
// middle. A click on the barrier beside the card closes it, as do the dialog's own buttons.
// While it is open the keyboard stays on it: the focus goes into the card, Tab goes round the
// dialog's own controls, and the control that had the focus before gets it back after.
class OverlayDialog : public QWidget {
    Q_OBJECT
public:
    OverlayDialog(QWidget* context, const QSize& cardSize);

    QWidget* card() const { return m_card; }
    // The control or page that opened the dialog (the dialog itself lies over the whole window):
    // what the dialog leaves to be said after it has closed is said there, on that page.
    QWidget* context() const { return m_context; }
    QVBoxLayout* cardLayout() const { return m_cardLayout; }
    bool isOpen() const { return m_open; }

    void open();
    // Closes and deletes the dialog; `closed` is emitted once, whatever closed it.
    void closeDialog();

Q_SIGNALS:
    void closed();

protected:
    // Escape closes a dialog that holds nothing typed; one with boxes to fill keeps it open, so
    // that what was typed is not lost to a stray key.
    virtual bool closesOnEscape() const { return false; }
    // A click on the barrier beside the card: closes the dialog, unless the dialog asks first.
    virtual void leave() { closeDialog(); }
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    QList<QWidget*> tabStops() const;

    QWidget* m_card;
    QVBoxLayout* m_cardLayout;
    QSize m_cardSize;
    QPointer<QWidget> m_context;
    QPointer<QWidget> m_focusBefore;
    bool m_open = false;
};
