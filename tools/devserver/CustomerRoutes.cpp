#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// The map page of the customer's driver-location tab: plain shapes for the departure, the
// arrival and the driver of the last "addMarker" message, no map tiles.
const QByteArray kCustomerMapPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>기사 위치</title>
<style>html,body{margin:0;height:100%;background:#eef3f7;font-family:sans-serif}
canvas{display:block;width:100%;height:100%}</style></head>
<body><canvas id="map"></canvas>
<script>
var markers = [], departed = false;
var canvas = document.getElementById('map');
var colours = { depart: '#e53935', arrival: '#43a047', driver: '#1e88e5' };
function draw() {
  var w = canvas.width = canvas.clientWidth, h = canvas.height = canvas.clientHeight;
  var g = canvas.getContext('2d');
  g.fillStyle = '#eef3f7'; g.fillRect(0, 0, w, h);
  var pts = markers.filter(function (m) { return isFinite(+m.lat) && isFinite(+m.lng); });
  if (!pts.length) { g.fillStyle = '#607d8b'; g.fillText('위치 정보 없음', 20, 30); return; }
  var lats = pts.map(function (m) { return +m.lat; }), lngs = pts.map(function (m) { return +m.lng; });
  var minLat = Math.min.apply(null, lats) - 0.01, maxLat = Math.max.apply(null, lats) + 0.01;
  var minLng = Math.min.apply(null, lngs) - 0.01, maxLng = Math.max.apply(null, lngs) + 0.01;
  function xy(m) {
    return [30 + (+m.lng - minLng) / (maxLng - minLng) * (w - 60),
            30 + (maxLat - +m.lat) / (maxLat - minLat) * (h - 60)];
  }
  var target = pts.filter(function (m) { return m.type === (departed ? 'arrival' : 'depart'); })[0];
  var driver = pts.filter(function (m) { return m.type === 'driver'; })[0];
  if (target && driver) {
    var a = xy(driver), b = xy(target);
    g.strokeStyle = '#90a4ae'; g.setLineDash([6, 4]); g.beginPath();
    g.moveTo(a[0], a[1]); g.lineTo(b[0], b[1]); g.stroke(); g.setLineDash([]);
  }
  g.font = '13px sans-serif';
  pts.forEach(function (m) {
    var p = xy(m);
    g.fillStyle = colours[m.type] || '#263238';
    g.beginPath(); g.arc(p[0], p[1], 8, 0, 7); g.fill();
    g.fillStyle = '#263238'; g.fillText(m.title, p[0] + 12, p[1] + 4);
  });
}
window.chrome.webview.addEventListener('message', function (e) {
  var m = e.data;
  if (m && m.type === 'addMarker') { markers = m.locations || []; departed = !!m.isDeparted; }
  draw();
});
window.addEventListener('resize', draw);
draw();
</script></body></html>)HTML";

// The stand-in for the card checkout: it shows what it was given, and "결제하기" marks the
// orders paid and tells the program it is done; "취소" only tells it. The values are written
// into the page as text by the page itself, never as markup.
const QByteArray kCheckoutPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>카드 결제</title>
<style>body{font-family:sans-serif;margin:40px;color:#263238}
dt{font-weight:bold;margin-top:10px}button{font-size:16px;padding:8px 24px;margin:20px 8px 0 0}
#pay{background:#0064ff;color:white;border:none;border-radius:4px}</style></head>
<body><h2>카드 결제 (데모)</h2>
<dl><dt>결제 금액</dt><dd id="amount"></dd><dt>주문명</dt><dd id="orderName"></dd>
<dt>고객</dt><dd id="customer"></dd><dt>접수번호</dt><dd id="ids"></dd></dl>
<button id="pay">결제하기</button><button id="cancel">취소</button>
<p id="status"></p>
<script>
var q = new URLSearchParams(location.search);
var ids = [];
try { ids = JSON.parse(q.get('regiIdList') || '[]'); } catch (e) { ids = []; }
document.getElementById('amount').textContent =
  Number(q.get('amount') || 0).toLocaleString('ko-KR') + '원';
document.getElementById('orderName').textContent = q.get('orderName') || '';
document.getElementById('customer').textContent =
  (q.get('customerName') || '') + ' ' + (q.get('customerMobilePhone') || '');
document.getElementById('ids').textContent = ids.join(', ');
var payButton = document.getElementById('pay');
payButton.onclick = function () {
  // One press pays once: the button stays off while the payment is confirmed, and after it.
  if (payButton.disabled) return;
  payButton.disabled = true;
  document.getElementById('status').textContent = '결제 중…';
  fetch('/toss_payments/confirm', { method: 'POST', headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ regiIdList: ids, amount: q.get('amount') }) })
    .then(function (r) { return r.json(); })
    .then(function (reply) {
      document.getElementById('status').textContent = reply.success ? '결제 완료' : '결제 실패';
      window.chrome.webview.postMessage({ status: reply.success ? 'paid' : 'failed' });
    })
    .catch(function () {
      document.getElementById('status').textContent = '결제 실패';
      window.chrome.webview.postMessage({ status: 'failed' });
    });
};
document.getElementById('cancel').onclick = function () {
  window.chrome.webview.postMessage({ status: 'cancelled' });
};
</script></body></html>)HTML";

// A customer list reply: the rows and the labels of the company's additional fields.
FakeReply listReply(const DemoCompany& company, const QJsonArray& rows) {
    QJsonObject names;
    for (int k = 1; k <= 6; ++k)
        names.insert(QStringLiteral("additional_info%1_name").arg(k),
                     company.additionalNames.value(k - 1));
    return json({{"success", true}, {"infoData", rows}, {"namesData", names}});
}

QString text(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toVariant().toString();
}
} // namespace

void addCustomerRoutes(FakeServer& server, DemoData& data) {
    // A customer's orders: those of the user's company in the period and levels asked for,
    // with the company's labels of its extra fields.
    server.setHandler("/order/getInfoForCustomerDesktop", [&data](const RecordedRequest& r) {
        const QString dateFormat = QStringLiteral("yyyy-MM-dd");
        const QDate from = QDate::fromString(r.formValue("startDate").left(10), dateFormat);
        const QDate to = QDate::fromString(r.formValue("endDate").left(10), dateFormat);
        const QJsonObject levels =
            QJsonDocument::fromJson(r.formValue("regiLevels").toUtf8()).object();
        const DemoCompany* company = data.companyById(r.formValue("company_id").toInt());
        if (!from.isValid() || !to.isValid() || !company)
            return json({{"success", false}, {"message", "조회 조건이 올바르지 않습니다."}}, 400);
        QJsonArray rows;
        for (auto it = data.orders.crbegin(); it != data.orders.crend(); ++it) {
            const QJsonObject& o = *it;
            const QDate day = QDate::fromString(text(o, "regi_date"), dateFormat);
            const QString level = QStringLiteral("regi_level_") + text(o, "regi_level");
            if (text(o, "company_id").toInt() == company->id && day >= from && day <= to &&
                levels.value(level).toBool())
                rows.append(o);
        }
        return listReply(*company, rows);
    });

    // An order may still be changed by the customer while no driver holds it: an empty body.
    server.setHandler("/users/checkUser", [&data](const RecordedRequest& r) {
        const QJsonObject* order = data.orderById(r.formValue("regi_id").toInt());
        const QString driver = order ? text(*order, "user_id") : QString();
        if (!order || driver.isEmpty() || driver == QLatin1String("null"))
            return FakeReply{200, QByteArray(), "text/plain", {}};
        return FakeReply{200, driver.toUtf8(), "text/plain", {}};
    });

    // Where the order's driver is: on the way to the departure until he has started, then a
    // third of the way to the arrival. Answered with 201, as the company server does.
    server.setHandler("/naver_map/getLocationInfo", [&data](const RecordedRequest& r) {
        const QJsonObject* order = data.orderById(r.formValue("regiId").toInt());
        if (!order)
            return json({{"success", false}, {"message", "주문이 없습니다."}}, 404);
        const bool departed = text(*order, "regi_level") == QLatin1String("3");
        const double dLat = text(*order, "regi_d_lat").toDouble();
        const double dLng = text(*order, "regi_d_long").toDouble();
        const double aLat = text(*order, "regi_a_lat").toDouble();
        const double aLng = text(*order, "regi_a_long").toDouble();
        const double share = departed ? 1.0 / 3 : -0.05;
        const QString driverLat = QString::number(dLat + (aLat - dLat) * share + 0.004, 'f', 6);
        const QString driverLng = QString::number(dLng + (aLng - dLng) * share - 0.006, 'f', 6);
        return json({{"departureLat", text(*order, "regi_d_lat")},
                     {"departureLng", text(*order, "regi_d_long")},
                     {"arrivalLat", text(*order, "regi_a_lat")},
                     {"arrivalLng", text(*order, "regi_a_long")},
                     {"driverLat", driverLat},
                     {"driverLng", driverLng},
                     {"isDeparted", departed}},
                    201);
    });
    server.setReply("/naver_map/naverMap",
                    FakeReply{200, kCustomerMapPage, "text/html; charset=utf-8", {}});

    // The company's orders awaiting card payment: paid by card, not cancelled, not paid yet.
    server.setHandler("/order/getInfoForCustomerPaymentDesktop", [&data](const RecordedRequest& r) {
        const DemoCompany* company = data.companyById(r.formValue("company_id").toInt());
        if (!company)
            return json({{"success", false}, {"message", "회사 정보가 없습니다."}}, 400);
        QJsonArray rows;
        for (auto it = data.orders.crbegin(); it != data.orders.crend(); ++it) {
            const QJsonObject& o = *it;
            if (text(o, "company_id").toInt() == company->id &&
                text(o, "regi_pay_type") == QStringLiteral("카드결제") &&
                text(o, "regi_level") != QLatin1String("5") && !o.value("card_paid").toBool())
                rows.append(o);
        }
        return listReply(*company, rows);
    });
    server.setReply("/toss_payments/checkout",
                    FakeReply{200, kCheckoutPage, "text/html; charset=utf-8", {}});
    // The stand-in checkout's pay button: the orders it was given are paid from now on. As with
    // a real payment, it is confirmed once: a confirmation of orders of which one is paid
    // already pays nothing.
    server.setHandler("/toss_payments/confirm", [&data](const RecordedRequest& r) {
        const QJsonArray ids = r.json().object().value("regiIdList").toArray();
        QList<QJsonObject*> payable;
        for (const QJsonValue& id : ids)
            for (QJsonObject& o : data.orders)
                if (text(o, "regi_id") == id.toVariant().toString())
                    payable << &o;
        if (payable.isEmpty() || payable.size() != ids.size())
            return json({{"success", false}, {"message", "결제할 접수가 없습니다."}, {"paid", 0}});
        for (const QJsonObject* o : std::as_const(payable))
            if (o->value("card_paid").toBool())
                return json(
                    {{"success", false}, {"message", "이미 결제된 접수입니다."}, {"paid", 0}});
        for (QJsonObject* o : std::as_const(payable))
            o->insert("card_paid", true);
        return json({{"success", true}, {"paid", int(payable.size())}});
    });
}
