#pragma once

#include "BuildPaths.h"
#include "model/GetInfo.h"
#include "platform/Rx.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The fixture order (order 17) and the server's copy of it that a refused update sends back.
namespace OrderFixtures {

// The fixture order with some keys replaced.
inline QJsonObject order(const QJsonObject& changes = {}) {
    QFile f(BuildPaths::fixtures() + QStringLiteral("/model/order.json"));
    QJsonObject o =
        f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// The server's copy, last changed by another dispatcher: the same order as the fixture, so only
// the replaced keys differ from it.
inline QJsonObject serverCopy(const QJsonObject& changes = {}) {
    QJsonObject o = order({{"regi_id", 17},
                           {"user_name", ""},
                           {"user_contact", ""},
                           {"last_modified_user_company", "드라벨론"},
                           {"last_modified_user_branch", "본사"},
                           {"last_modified_user_name", "박지훈"}});
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// An order list reply as the server sends it: the orders given, compact.
inline QByteArray listReply(const QJsonArray& orders) {
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("infoData"), orders}})
        .toJson(QJsonDocument::Compact);
}

// A desk list of `count` designated-driving orders waiting for a driver (ids from 300), enough
// rows for the grid and an order to open.
inline QByteArray waitingDrivesReply(int count) {
    QJsonArray orders;
    for (int i = 0; i < count; ++i)
        orders.append(order({{"regi_id", 300 + i},
                             {"regi_level", QStringLiteral("0")},
                             {"regi_type", "대리운전"}}));
    return listReply(orders);
}

// The ids of the orders a list holds, in its order.
inline QList<int> idsOf(const RxList<GetInfo>& list) {
    QList<int> ids;
    for (const GetInfo& o : list)
        ids.append(o.regi_id);
    return ids;
}

} // namespace OrderFixtures
