#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QFrame;
class QWidget;

// Opens and closes one flyout: a small popup panel beside the widget it belongs to, closed by a
// click elsewhere, by Escape or by its owner. A page makes one for each control that has a flyout.
class FlyoutController : public QObject {
    Q_OBJECT
public:
    explicit FlyoutController(QObject* parent = nullptr);
    ~FlyoutController() override;

    // Shows `content` below `target`, centred on it, or above it when the screen has no room
    // below. An open flyout of this controller is closed first. The flyout takes `content`.
    // With `size` the flyout, border included, has that size; otherwise it fits the content.
    QFrame* showFlyout(QWidget* target, QWidget* content, QSize size = {});
    void close();
    bool isOpen() const;
    // The open flyout, or nullptr.
    QFrame* flyout() const { return m_flyout; }

private:
    QPointer<QFrame> m_flyout;
};
