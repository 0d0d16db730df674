#pragma once

#include "model/DriversLocation.h"
#include "platform/Controller.h"
#include "platform/OrderedJson.h"
#include "platform/Rx.h"
#include "platform/WebMessagePort.h"

#include <QCoroTask>
#include <memory>
#include <optional>

// The nearby-drivers map of the desk: one web view with the server's driver map page for the
// whole run, fed with the selected order's departure and every driver's last position, and the
// drivers as the strip under the map lists them.
//
// Each query decides the selected driver anew from its own answer; only the latest query's
// answer is shown and posted, so a slow answer for an order no longer shown changes nothing.
class WebViewControllerForEach : public Controller {
    Q_OBJECT
public:
    // The web view is the view layer's; the controller only speaks to it.
    explicit WebViewControllerForEach(std::unique_ptr<WebMessagePort> webView);
    ~WebViewControllerForEach() override;

    WebMessagePort* webviewController() const { return m_webView.get(); }
    RxList<DriversLocation> driversLocationList;
    Rx<std::optional<DriversLocation>> selectedDriver;
    // Why the last query's positions were not had, in Korean; empty when they were.
    Rx<QString> failure;

    void onInit() override;
    // Loads the server's driver map page.
    void initializeWebView();
    // Asks for every driver's position, lists the drivers, picks the order's driver (`userId`,
    // "null" for none) and posts the positions message. A failed query keeps the list and posts
    // `drivers` false; an answer that cannot be read keeps the list and posts nothing.
    QCoro::Task<void> sendLocations(QString lat, QString lng, QString userId);
    // Asks the map page to centre on a position.
    void moveToLocation(const QString& lat, const QString& lng);

    // The two messages, as JSON text; `drivers` is the list as the server wrote it, or false.
    static QString positionsMessage(const QString& lat, const QString& lng,
                                    const OrderedJson& drivers);
    static QString moveMessage(const QString& lat, const QString& lng);

private:
    std::unique_ptr<WebMessagePort> m_webView;
    quint64 m_latestQuery = 0;
};
