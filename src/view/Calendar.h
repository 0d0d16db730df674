#pragma once

#include <QCalendarWidget>

// The program's one calendar: Korean month and weekday names, a grid without week numbers, and
// days outside the pickable range drawn as disabled (grey on grey, no selection).
class Calendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Calendar(QWidget* parent = nullptr);

    // Whether `day` can be picked: inside the minimum and maximum dates.
    bool isPickable(QDate day) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};
