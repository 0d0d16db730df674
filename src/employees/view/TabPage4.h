#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class WebViewControllerForEach;

// "주변기사": the server's driver map (one web view for the whole run) with the selected order's
// departure and the drivers' last positions, above a strip with the order's driver or, when the
// order has none among them, every driver; "위치보기" centres the map on a driver.
class TabPage4 : public QWidget {
    Q_OBJECT
public:
    TabPage4(const QString& lat, const QString& lng, const QString& userId,
             QWidget* parent = nullptr);
    ~TabPage4() override;

    // A driver's photo, shown large in a dialog without title or buttons.
    void showContentDialog(QWidget* context, const QString& photoUrl);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDrivers();
    QWidget* driverRow(int index, bool card);
    void placeInTabOrder();

    QString m_userId;
    WebViewControllerForEach* m_controller;
    QWidget* m_strip;
    QVBoxLayout* m_stripLayout;
    // The list's rows by their controls, in the list's order: Up and Down on one go to the same
    // control of the row above or below.
    QScrollArea* m_list = nullptr;
    QList<QWidget*> m_photos;
    QList<QWidget*> m_locates;
};
