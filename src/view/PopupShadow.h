#pragma once

#include <QPointer>
#include <QWidget>

class QPainter;

// The shadow of a dialog or flyout, painted on the window it stands over, so that the popup reads
// as lifted off the page on every platform (a window of its own can only cast a shadow where the
// window system draws one). Under a modal dialog the window is dimmed as well. The shadow follows
// the popup while it is shown and goes with it.
class PopupShadow : public QWidget {
    Q_OBJECT
public:
    // Attaches a shadow to `popup`, on the window of its parent; nothing when it has none.
    static PopupShadow* attach(QWidget* popup, bool dimWindow);

    // Paints the soft shadow of a popup whose outline is `popup`, on the painter's device; it
    // reaches at most kReach pixels beyond the outline.
    static void paint(QPainter& painter, const QRect& popup);
    static constexpr int kReach = 18;

    bool dims() const { return m_dim; }
    // The popup's outline in this widget's coordinates.
    QRect popupRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PopupShadow(QWidget* popup, QWidget* window, bool dimWindow);
    void follow();

    QPointer<QWidget> m_popup;
    bool m_dim;
};
