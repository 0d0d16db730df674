#pragma once

#include "FakeServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

class DemoData;

// The operations the demo server answers, one function per area of the server.
void addSignInRoutes(FakeServer& server, DemoData& data);
void addNoticeRoutes(FakeServer& server, DemoData& data);
// The member register: directory, companies and branches, new customers.
void addMemberRoutes(FakeServer& server, DemoData& data);
// Adding, editing and deleting companies, branches and users.
void addRegisterRoutes(FakeServer& server, DemoData& data);
// Distance and regional fares.
void addFareRoutes(FakeServer& server, DemoData& data);
// Orders: creation and the lists.
void addOrderRoutes(FakeServer& server, DemoData& data);
// The administrator's order deletion and delay minutes per level.
void addAdminRoutes(FakeServer& server, DemoData& data);
// The branch statements' cell edits and first-claim check, and the billing records they leave,
// which the billing status page lists and edits.
void addBillingRoutes(FakeServer& server, DemoData& data);
// Stand-ins for the outside providers (directions, place search, call log), each under the
// path prefix below, which the configuration's base address of that provider ends with.
void addProviderRoutes(FakeServer& server, DemoData& data);
// Car photos, driver positions and their map page, page links, text messages, notifications.
void addMediaRoutes(FakeServer& server, DemoData& data);
// A customer company's order list, whether an order may still be changed, and where its
// driver is, with the map page that shows it.
void addCustomerRoutes(FakeServer& server, DemoData& data);
// Everything above.
void addDemoRoutes(FakeServer& server, DemoData& data);

// The replies the routes share: a JSON object, a refusal with its message, and a text that is
// null in the reply when it is empty.
inline FakeReply json(const QJsonObject& o, int status = 200) {
    return FakeReply::json(QJsonDocument(o), status);
}
inline FakeReply refusal(const QString& message, int status = 200) {
    return json({{"success", false}, {"message", message}}, status);
}
inline QJsonValue textOrNull(const QString& s) {
    return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

namespace DemoPrefix {
inline const QString kDirections = QStringLiteral("/directions");
inline const QString kPlaces = QStringLiteral("/places");
inline const QString kCallLog = QStringLiteral("/calls");
} // namespace DemoPrefix

// The program's settings for a demo server at `base`: its own address, those of its stand-ins for
// the providers, the demo call-log lines and password, and provider keys (the stand-ins only ask
// that keys are sent; these are not real keys). In the order the server prints them.
QList<QPair<QString, QString>> demoSettings(const QString& base);
