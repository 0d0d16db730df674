#pragma once

#include "platform/Controller.h"
#include "platform/Rx.h"
#include "platform/WebMessagePort.h"
#include "service/GetDriverLocationService.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

// The driver-location map of the customer's detail pane: one web view with the server's map
// page for the whole run, fed one "addMarker" message per query with the order's departure,
// arrival and driver, and the straight-line distance from the driver to the point he is making
// for (the departure until he has left it, then the arrival).
//
// A query that fails (no reply, a status other than 201, a coordinate missing or not a number,
// `isDeparted` not a flag) posts nothing, keeps the last distance and says why in `failure`, so
// that the tab can offer to try again. Only the latest query's answer is shown.
class WebViewController : public Controller {
    Q_OBJECT
public:
    // The web view is the view layer's; the controller only speaks to it.
    explicit WebViewController(std::unique_ptr<WebMessagePort> webView);
    ~WebViewController() override;

    WebMessagePort* webviewController() const { return m_webView.get(); }

    Rx<bool> locationReady{false}; // markers and distance are those of the last query
    Rx<QString> failure;           // why the last query failed, in Korean; empty when it did not
    Rx<QString> distance;          // kilometres, one decimal
    Rx<bool> isDeparted{false};

    void onInit() override;
    // Loads the server's map page, once.
    void initializeWebView();
    // Asks where the order's driver is, posts the markers and works out the distance.
    QCoro::Task<void> sendLocations(QString regiId);

    // The haversine distance on a sphere of radius 6 378 137 m, in kilometres with one decimal;
    // none when a coordinate is not a number.
    static std::optional<QString> calculateDistance(const QString& targetLat,
                                                    const QString& targetLng,
                                                    const QString& driverLat,
                                                    const QString& driverLng);
    // The "addMarker" message for a location reply: departure, arrival and driver, the
    // coordinates passed on as the reply's texts; none when a coordinate is not a number.
    static std::optional<QString> markerMessage(const OrderLocation& reply);

private:
    std::unique_ptr<WebMessagePort> m_webView;
    quint64 m_latestQuery = 0;
};
