#pragma once

#include "platform/Rx.h"

#include <QWidget>

class FlyoutController;
class QButtonGroup;
class QLabel;
class QPushButton;

// A month and its year, without a day (Qt has no such picker): the year between two arrows over
// the twelve months "1월" to "12월". It shows the month held in `year` and `month` (texts such as
// "2026" and "3") and follows their changes; the arrows only turn the shown year, and picking a
// month writes the shown year and the month back. Tab comes to the marked month; the arrows go
// from month to month.
class MonthPicker : public QWidget {
    Q_OBJECT
public:
    MonthPicker(Rx<QString>& year, Rx<QString>& month, const QString& heading,
                QWidget* parent = nullptr);

    int shownYear() const { return m_shownYear; }
    void showYear(int year);
    QPushButton* monthButton(int month) const;

Q_SIGNALS:
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHeld();

    Rx<QString>& m_year;
    Rx<QString>& m_month;
    int m_shownYear = 0;
    QLabel* m_yearLabel = nullptr;
    QButtonGroup* m_months = nullptr;
};

// A button showing the month held ("2026년 3월"); pressing it opens a MonthPicker in a flyout
// through `flyout`, which a pick closes.
QPushButton* buildMonthSelector(FlyoutController* flyout, Rx<QString>& year, Rx<QString>& month,
                                QWidget* parent = nullptr);
