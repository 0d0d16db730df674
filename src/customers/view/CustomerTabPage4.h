#pragma once

#include <QWidget>

class CustomerUpdateController;
class QLabel;
class QStackedWidget;
class WebViewController;

// "기사위치", the fourth tab of the customer's detail pane. For an order a driver has accepted or
// started: the server's map page (one web view for the whole run) with the departure, arrival
// and driver, and a card saying where the driver is heading and how far he is from it, with
// "새로고침". While the location is asked for, a progress bar; when it cannot be had, the reason
// and "다시 시도". For a waiting order "기사님을 배정 중입니다.", for a completed or cancelled one
// "완료된 콜입니다". Building the tab for an order on its way asks for the location.
class CustomerTabPage4 : public QWidget {
    Q_OBJECT
public:
    explicit CustomerTabPage4(CustomerUpdateController& order, QWidget* parent = nullptr);
    ~CustomerTabPage4() override;

    WebViewController& mapController() const { return *m_map; }
    // The strip's text, as the card shows it.
    QString headingText() const;
    QString distanceText() const;

private:
    QWidget* buildMap();
    QWidget* buildFailure();
    void show();
    void query();

    CustomerUpdateController& m_order;
    WebViewController* m_map;
    QStackedWidget* m_stack;
    QWidget* m_mapArea = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_distance = nullptr;
    QLabel* m_failure = nullptr;
};
