#pragma once

#include "platform/Rx.h"

#include <QAbstractButton>
#include <QColor>

// A small circle with a ring in its colour and, while its flag is on, a dot of the same colour
// in the centre, followed by its label. A press flips the flag; the circle follows the flag.
class StatusToggle : public QAbstractButton {
    Q_OBJECT
public:
    StatusToggle(Rx<bool>& flag, const QString& label, const QColor& color,
                 QWidget* parent = nullptr);

    // The label beside the circle; the circle alone while hidden.
    void setLabelShown(bool shown);
    bool isLabelShown() const { return m_labelShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rx<bool>& m_flag;
    QColor m_color;
    bool m_labelShown = true;
};
