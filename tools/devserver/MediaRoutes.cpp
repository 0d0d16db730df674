#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <memory>

// Car photos, driver positions with a stand-in driver map page, order page links, dispatch text
// messages and desktop notifications that keep arriving while the server runs.

namespace {

const QStringList kPhotoColours = {"#8d6e63", "#546e7a", "#c0ca33"};
const QStringList kPhotoNames = {"front.svg", "side.svg", "back.svg"};

QByteArray carPhoto(const QString& colour, const QString& label) {
    return QStringLiteral(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="480">)"
               R"(<rect width="640" height="480" fill="#e3f2fd"/>)"
               R"(<rect x="110" y="200" width="420" height="120" rx="30" fill="%1"/>)"
               R"(<rect x="190" y="140" width="260" height="80" rx="24" fill="%1"/>)"
               R"(<circle cx="210" cy="330" r="42" fill="#263238"/>)"
               R"(<circle cx="430" cy="330" r="42" fill="#263238"/>)"
               R"(<text x="320" y="440" font-size="36" text-anchor="middle" fill="#37474f">%2</text>)"
               R"(</svg>)")
        .arg(colour, label)
        .toUtf8();
}

// Draws the departure and the drivers it is sent, and rings the driver it is asked to centre
// on. It posts nothing by itself.
const QByteArray kDriverMapPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>기사 위치</title>
<style>html,body{margin:0;height:100%;background:#eef3f7;font-family:sans-serif}
canvas{display:block;width:100%;height:100%}</style></head>
<body><canvas id="map"></canvas>
<script>
var state = { departure: null, drivers: [], focus: null };
var canvas = document.getElementById('map');
function draw() {
  var w = canvas.width = canvas.clientWidth, h = canvas.height = canvas.clientHeight;
  var g = canvas.getContext('2d');
  g.fillStyle = '#eef3f7'; g.fillRect(0, 0, w, h);
  var pts = state.drivers.map(function (d) { return [+d.user_lat, +d.user_long]; });
  if (state.departure) pts.push([+state.departure.lat, +state.departure.lng]);
  pts = pts.filter(function (p) { return isFinite(p[0]) && isFinite(p[1]) && p[0] && p[1]; });
  if (!pts.length) { g.fillStyle = '#607d8b'; g.fillText('위치 정보 없음', 20, 30); return; }
  var lats = pts.map(function (p) { return p[0]; }), lngs = pts.map(function (p) { return p[1]; });
  var minLat = Math.min.apply(null, lats) - 0.01, maxLat = Math.max.apply(null, lats) + 0.01;
  var minLng = Math.min.apply(null, lngs) - 0.01, maxLng = Math.max.apply(null, lngs) + 0.01;
  function xy(lat, lng) {
    return [20 + (lng - minLng) / (maxLng - minLng) * (w - 40),
            20 + (maxLat - lat) / (maxLat - minLat) * (h - 40)];
  }
  g.font = '13px sans-serif';
  // Each name goes beside its mark where it covers no other name or mark and stays on the map:
  // right of it, else left, below or above.
  var taken = [];
  function free(r) {
    return r[0] >= 2 && r[1] >= 2 && r[0] + r[2] <= w - 2 && r[1] + r[3] <= h - 2 &&
      taken.every(function (t) {
        return r[0] + r[2] <= t[0] || t[0] + t[2] <= r[0] || r[1] + r[3] <= t[1] || t[1] + t[3] <= r[1];
      });
  }
  function label(text, p, gap) {
    var tw = g.measureText(text).width, th = 15;
    var places = [[p[0] + gap, p[1] - 8], [p[0] - gap - tw, p[1] - 8],
                  [p[0] - tw / 2, p[1] + gap], [p[0] - tw / 2, p[1] - gap - th]];
    var at = places.find(function (q) { return free([q[0], q[1], tw, th]); }) ||
      [Math.min(Math.max(2, p[0] + gap), w - 2 - tw), p[1] - 8];
    taken.push([at[0], at[1], tw, th]);
    g.fillStyle = '#263238'; g.fillText(text, at[0], at[1] + 12);
  }
  var marks = state.drivers.map(function (d) { return xy(+d.user_lat, +d.user_long); });
  var start = state.departure ? xy(+state.departure.lat, +state.departure.lng) : null;
  marks.forEach(function (p) {
    taken.push([p[0] - 7, p[1] - 7, 14, 14]);
    g.fillStyle = '#1e88e5'; g.beginPath(); g.arc(p[0], p[1], 7, 0, 7); g.fill();
  });
  if (start) {
    taken.push([start[0] - 8, start[1] - 8, 16, 16]);
    g.fillStyle = '#e53935'; g.fillRect(start[0] - 8, start[1] - 8, 16, 16);
    label('출발지', start, 12);
  }
  state.drivers.forEach(function (d, i) { label(d.user_name, marks[i], 10); });
  if (state.focus) {
    var f = xy(+state.focus.lat, +state.focus.lng);
    g.strokeStyle = '#ff9800'; g.lineWidth = 3; g.beginPath(); g.arc(f[0], f[1], 18, 0, 7); g.stroke();
  }
}
window.chrome.webview.addEventListener('message', function (e) {
  var m = e.data;
  if (m && m.action === 'moveToLocation') state.focus = m.location;
  else if (m) { state.departure = m.departure; state.drivers = m.drivers || []; state.focus = null; }
  draw();
});
window.addEventListener('resize', draw);
draw();
</script></body></html>)HTML";

// The generated notifications' pace; the customers' own go to the list as they happen.
struct Notifications {
    bool started = false;
    int nextKind = 0;
    QDateTime lastAdded;
};

QJsonObject makeNotification(Notifications& n, DemoData& data) {
    static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8};
    static const QStringList programs = {"칼데온", "모르픽", "드라벨론"};
    const int type = kinds[n.nextKind++ % 8];
    const int id = data.nextNotificationId++;
    QJsonObject order =
        data.orders.isEmpty() ? QJsonObject() : data.orders.at(id % data.orders.size());
    QString before = "서울 중구 세종대로 110", after = "서울 강남구 테헤란로 152";
    if (type == 1) {
        before = "2026-12-15 09:00";
        after = "2026-12-15 14:30";
    } else if (type == 2) {
        before = "1";
        after = "5";
    } else if (type >= 5) {
        before = programs.at(id % programs.size());
        after = "김태호";
    }
    return QJsonObject{
        {"id", id},
        {"modified_time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {"modified_user", 2},
        {"modified_regi_id", order.value("regi_id").toVariant().toInt()},
        {"before_modified", before},
        {"after_modified", after},
        {"driver_phone_number", type == 5 || type == 7 ? "01055556666" : ""},
        {"pay", "45000"},
        {"type", type},
        {"is_removed", 0},
        {"removed_user", 0},
        {"regi_car_num", order.value("regi_car_num").toString()},
        {"regi_d_address", order.value("regi_d_address").toString()},
        {"regi_a_address", order.value("regi_a_address").toString()},
        {"CompanyName", order.value("regi_company").toString()},
        {"BranchName", order.value("regi_company_branch").toString()},
        {"modified_user_name", "데모 고객"},
        {"memo", type == 8 ? "고객이 취소를 원합니다" : ""},
    };
}

} // namespace

void addMediaRoutes(FakeServer& server, DemoData& data) {
    for (int i = 0; i < kPhotoNames.size(); ++i)
        server.setReply(
            "/images/car/" + kPhotoNames.at(i),
            FakeReply{200, carPhoto(kPhotoColours.at(i), kPhotoNames.at(i)), "image/svg+xml", {}});
    server.setHandler("/image/getImage", [&server](const RecordedRequest& r) {
        const int id = r.formValue("regi_id").toInt();
        QJsonArray photos;
        // Every other order has its car photographed.
        if (id % 2 == 0)
            for (const QString& name : kPhotoNames)
                photos.append(
                    QJsonObject{{"image_name", name},
                                {"image_path", QString("car/" + name)},
                                {"regi_id", QString::number(id)},
                                {"image_url", QString(server.baseUrl() + "/images/car/" + name)}});
        return FakeReply::json(QJsonDocument(QJsonObject{{"success", true}, {"infoData", photos}}));
    });

    server.setHandler("/naver_map/getDriversLocation", [&data](const RecordedRequest&) {
        // Positions come from the drivers' phones: other members have none.
        QJsonArray drivers;
        for (const DemoMember& d : std::as_const(data.members)) {
            if (!data.isDriver(d))
                continue;
            drivers.append(QJsonObject{
                {"user_name", d.name},
                {"user_lat", QString::number(37.48 + (d.id % 7) * 0.015, 'f', 5)},
                {"user_long", QString::number(126.92 + (d.id % 11) * 0.014, 'f', 5)},
                {"user_profile", ""},
                {"user_id", QString::number(d.id)},
                {"last_modified_time", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm")},
                {"user_phone_number", d.phone}});
        }
        return FakeReply::json(QJsonDocument(drivers));
    });
    server.setReply("/naver_map/naverMapForDriver",
                    FakeReply{200, kDriverMapPage, "text/html; charset=utf-8", {}});

    server.setHandler("/order/getRegiInfoFromNotification", [&data](const RecordedRequest& r) {
        QJsonArray found;
        for (const QJsonObject& o : std::as_const(data.orders))
            if (o.value("regi_id").toVariant().toString() == r.formValue("regi_id"))
                found.append(o);
        return FakeReply::json(QJsonDocument(QJsonObject{{"success", true}, {"infoData", found}}));
    });

    server.setHandler("/token/generateToken", [](const RecordedRequest& r) {
        return FakeReply::text("demo-" + r.formValue("regiId").toUtf8());
    });
    server.setHandler("/sms/sendSMSMessage", [](const RecordedRequest& r) {
        QTextStream out(stdout);
        for (const QJsonValue& m : r.json().array())
            out << "Text message to " << m["number"].toString() << ":\n"
                << m["message"].toString() << "\n---" << Qt::endl;
        return FakeReply::json(QByteArray(R"({"success":true})"));
    });

    auto notes = std::make_shared<Notifications>();
    server.setHandler("/notification/getDesktopNotification", [notes,
                                                               &data](const RecordedRequest&) {
        // A new notification every 20 seconds, of the next kind, while the server runs.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (!notes->started)
            for (int i = 0; i < 3; ++i)
                data.deskNotifications.append(makeNotification(*notes, data));
        else if (notes->lastAdded.secsTo(now) >= 20)
            data.deskNotifications.append(makeNotification(*notes, data));
        notes->started = true;
        if (notes->lastAdded.isNull() || notes->lastAdded.secsTo(now) >= 20)
            notes->lastAdded = now;
        QJsonArray list;
        for (const QJsonObject& o : std::as_const(data.deskNotifications))
            list.append(o);
        return FakeReply::json(QJsonDocument(QJsonObject{{"success", true}, {"infoData", list}}));
    });
    server.setHandler("/notification/removeNotification", [&data](const RecordedRequest& r) {
        const QJsonArray ids = r.json().object().value("notification_ids").toArray();
        for (QJsonObject& o : data.deskNotifications)
            if (ids.contains(o.value("id"))) {
                o.insert("is_removed", 1);
                o.insert("removed_user", r.json().object().value("user_id"));
                o.insert("removed_user_name", "데모 사무원");
                o.insert("removed_date",
                         QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            }
        return FakeReply::json(QByteArray(R"({"success":true})"));
    });
}
