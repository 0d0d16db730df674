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

    // Where a flyout stands beside its target.
    enum class Placement {
        Below, // centred under it, or above it when the screen has no room below
        Right, // to its right, top edges level, or to its left when there is no room at the right
    };

    // Shows `content` beside `target` as `placement` says. An open flyout of this controller is
    // closed first. The flyout takes `content`. With `size` the flyout, border included, has that
    // size; otherwise it fits the content. It always stays on the screen.
    QFrame* showFlyout(QWidget* target, QWidget* content, QSize size = {},
                       Placement placement = Placement::Below);
    void close();
    bool isOpen() const;
    // The open flyout, or nullptr.
    QFrame* flyout() const { return m_flyout; }

private:
    QPointer<QFrame> m_flyout;
};
