#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QStackedWidget;
class RefreshCountdown;

// The refresh controls of a list page: "새로고침" with the menu of intervals, then, while an
// interval runs, the seconds left ("07초", in blue), else a button that refreshes
// at once. Choosing an interval starts the countdown over.
class RefreshBox : public QWidget {
    Q_OBJECT
public:
    RefreshBox(RefreshCountdown& countdown, std::function<void()> refreshNow,
               QWidget* parent = nullptr);

    QComboBox* intervals() const { return m_interval; }
    QLabel* seconds() const { return m_seconds; }

private:
    void show();

    RefreshCountdown& m_countdown;
    QComboBox* m_interval;
    QStackedWidget* m_stack;
    QLabel* m_seconds;
};
