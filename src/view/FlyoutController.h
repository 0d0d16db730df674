#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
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

    // Where a flyout stands beside its anchor.
    enum class Placement {
        Below, // centred under it, or above it when the window has no room below
        Right, // to its right, top edges level, or to its left when there is no room at the right
        Left,  // centred to its left, or to its right when there is no room at the left
    };

    // Shows `content` beside `target` as `placement` says; `anchor`, in `target`'s coordinates,
    // names the part of it the flyout belongs to (a cell of a grid), by default all of it. An
    // open flyout of this controller is closed first. The flyout takes `content`. With `size` the
    // flyout, border included, has that size (less where the window is smaller, never less than
    // its content needs); otherwise it fits the content. A control of `content` given the focus
    // beforehand has it as the flyout opens. It stays inside the program's window
    // wherever the window can hold it: where the preferred side has no room it flips to the other
    // side, then tries the two sides across.
    QFrame* showFlyout(QWidget* target, QWidget* content, QSize size = {},
                       Placement placement = Placement::Below, QRect anchor = {});
    void close();
    bool isOpen() const;
    // The open flyout, or nullptr.
    QFrame* flyout() const { return m_flyout; }
    // The anchor of the flyout last shown, in global coordinates.
    QRect anchor() const { return m_anchor; }

    // The room a flyout of `target` has: the program's outermost window (with the dialog that
    // holds `target`, where that reaches beyond it), in global coordinates.
    static QRect room(const QWidget* target);
    // Where a flyout of `size` stands beside `anchor` inside `room` (all global).
    static QPoint place(const QRect& anchor, QSize size, const QRect& room, Placement placement);

private:
    QPointer<QFrame> m_flyout;
    QRect m_anchor;
};
