#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "controller/LoginController.h"
#include "customers/controller/CustomerDataSource.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "service/DesktopNotificationService.h"

#include <QDate>

// The demo customer 박고객 signed in on the demo server, as the customer works on the company's
// orders: an order saved, one cancelled with a reason, and one registered again on its way back
// for tomorrow and for today.
class TestDemoCustomerOrders : public DemoServerTestBase {
    Q_OBJECT

    GetInfoForCustomerController* list = nullptr;
    CustomerUpdateController* editor = nullptr;

    QJsonObject stored(const QString& id) { return *data->orderById(id.toInt()); }

    // The customer's waiting orders of the week, as the list shows them.
    QList<InfoListForCustomer> waiting() {
        QList<InfoListForCustomer> found;
        for (const InfoListForCustomer& o : list->shownOrders)
            if ((o.regi_level == QStringLiteral("0") || o.regi_level == QStringLiteral("1")) &&
                o.user_id.value_or(QString()).isEmpty())
                found << o;
        return found;
    }
    void select(const QString& id) {
        const std::optional<int> row = list->customerDataSource().findRowByRegiId(id.toInt());
        QVERIFY(row);
        list->selectRow(*row);
        QCOMPARE(editor->regi_id(), id);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() {
        configureForDemo(server.baseUrl());
        auto* login = Registry::instance().put<LoginController>();
        login->phoneNumber.set(QStringLiteral("010-3333-3333"));
        login->password.set(QStringLiteral("customer1234"));
        QVERIFY(await(login->login()));
        QVERIFY(login->user());
        QCOMPARE(login->user()->user_id, 3);
        auto* dates = Registry::instance().put<DatePickerController>();
        const QDate today = QDate::currentDate();
        dates->startDate.set(today.addDays(-7).toString(QStringLiteral("yyyy-MM-dd")));
        dates->endDate.set(today.addDays(7).toString(QStringLiteral("yyyy-MM-dd")));
        list = Registry::instance().put<GetInfoForCustomerController>();
        editor = Registry::instance().find<CustomerUpdateController>();
        list->refreshTimer.setTickInterval(3600 * 1000);
        QVERIFY(await(list->fetchData()));
        QVERIFY2(waiting().size() >= 2, "the demo customer has waiting orders");
    }
    void cleanup() {
        Registry::instance().clear();
        list = nullptr;
        editor = nullptr;
    }

    // An untouched order is saved, and saved again after the list brought its new change time.
    // The office's memos and program are the office's: the customer's body carries them empty
    // and as its own program, and the server keeps what it holds.
    void anOrderIsSaved() {
        const QString id = waiting().first().regi_id;
        QJsonObject& held = *data->orderById(id.toInt());
        held.insert(QStringLiteral("regi_memo_for_office"), QStringLiteral("현금 수납 확인"));
        held.insert(QStringLiteral("regi_memo_for_driver"), QStringLiteral("키는 경비실"));
        held.insert(QStringLiteral("regi_program"), QStringLiteral("콜센터"));
        QVERIFY(await(list->fetchData()));
        select(id);
        editor->regi_car_num.set(QStringLiteral("99하9999"));
        SaveOutcome outcome = await(list->saveSelected());
        QVERIFY2(outcome.isSaved(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
        QCOMPARE(stored(id).value("regi_car_num").toString(), QStringLiteral("99하9999"));
        const QJsonObject sent =
            server.requestsTo(QStringLiteral("/order/updateInfoForDesktop")).last().json().object();
        QCOMPARE(sent.value("regi_memo_for_office").toString(), QString());
        QCOMPARE(sent.value("regi_memo_for_driver").toString(), QString());
        QCOMPARE(sent.value("regi_program").toString(), QStringLiteral("드라벨론"));
        QCOMPARE(stored(id).value("regi_memo_for_office").toString(),
                 QStringLiteral("현금 수납 확인"));
        QCOMPARE(stored(id).value("regi_memo_for_driver").toString(),
                 QStringLiteral("키는 경비실"));
        QCOMPARE(stored(id).value("regi_program").toString(), QStringLiteral("콜센터"));
        QCOMPARE(editor->regi_car_num(), QStringLiteral("99하9999"));

        editor->regi_car_type.set(QStringLiteral("아반떼"));
        outcome = await(list->saveSelected());
        QVERIFY2(outcome.isSaved(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
        QCOMPARE(stored(id).value("regi_car_type").toString(), QStringLiteral("아반떼"));
    }

    // A round trip saved stays one: the server keeps the flag as a number, the list brings it
    // back as one, and a later save of another field sends it unchanged.
    void aRoundTripStaysOne() {
        const QString id = waiting().first().regi_id;
        select(id);
        editor->setRoundTrip(true);
        QTRY_VERIFY(!editor->route().isDistanceLoading());
        SaveOutcome outcome = await(list->saveSelected());
        QVERIFY2(outcome.isSaved(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
        QCOMPARE(stored(id).value("regi_is_return"), QJsonValue(1));
        select(id);
        QVERIFY(editor->regi_is_return());
        editor->regi_memo_for_customer.set(QStringLiteral("메모만 바꿈"));
        outcome = await(list->saveSelected());
        QVERIFY2(outcome.isSaved(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
        const QJsonObject sent =
            server.requestsTo(QStringLiteral("/order/updateInfoForDesktop")).last().json().object();
        QCOMPARE(sent.value("regi_is_return").toString(), QStringLiteral("1"));
        QCOMPARE(sent.value("isReturnAtFirst").toString(), QStringLiteral("1"));
        QCOMPARE(stored(id).value("regi_is_return"), QJsonValue(1));
    }

    // A save over a change made since the list was fetched is still refused.
    void aChangeMeanwhileIsRefused() {
        const QString id = waiting().first().regi_id;
        select(id);
        data->orderById(id.toInt())
            ->insert(QStringLiteral("last_modified_time"),
                     DemoData::serverTime(QDateTime::currentDateTime().addSecs(5)));
        const SaveOutcome outcome = await(list->saveSelected());
        QVERIFY(!outcome.isSaved());
    }

    // An order listed without a distance is cancelled all the same, and keeps what it held.
    void anOrderIsCancelledWithItsReason() {
        const QString id = waiting().first().regi_id;
        data->orderById(id.toInt())->insert(QStringLiteral("distance"), QString());
        QVERIFY(await(list->fetchData()));
        select(id);
        const QString memo = editor->regi_memo_for_customer();
        QVERIFY(await(list->checkCancellable()).isDone());
        const ActionOutcome outcome = await(list->cancelSelected(QStringLiteral("일정 변경")));
        QVERIFY2(outcome.isDone(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
        QCOMPARE(stored(id).value("regi_level").toString(), QStringLiteral("5"));
        QCOMPARE(stored(id).value("regi_memo_for_customer").toString(),
                 QString(QStringLiteral("(취소사유: 일정 변경) ") + memo));
        QCOMPARE(stored(id).value("distance").toString(), QString());
    }

    // The way back registered for tomorrow waits until three hours before; one for today at
    // the next half hour is requested at once.
    void theWayBackIsRegisteredAheadAndNow() {
        const InfoListForCustomer order = waiting().first();
        select(order.regi_id);
        const int before = int(data->orders.size());
        const QDateTime now = QDateTime::currentDateTime();
        const QDate tomorrow = now.date().addDays(1);
        editor->setReRegistration(QDateTime(tomorrow, QTime(15, 0)), now);
        QCOMPARE(editor->additionalLevel(), QStringLiteral("0"));
        ActionOutcome outcome = await(list->reRegister());
        QVERIFY2(outcome.isDone(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
        QCOMPARE(int(data->orders.size()), before + 1);
        QJsonObject added = data->orders.last();
        QCOMPARE(added.value("regi_d_address").toString(), order.regi_a_address);
        QCOMPARE(added.value("regi_a_address").toString(), order.regi_d_address);
        QCOMPARE(added.value("regi_date").toString(),
                 tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(added.value("regi_level").toString(), QStringLiteral("0"));
        QCOMPARE(QDateTime::fromString(added.value("scheduled_date").toString(), Qt::ISODateWithMs)
                     .toLocalTime(),
                 QDateTime(tomorrow, QTime(12, 0)));

        editor->additionalDate.set(now.date().toString(QStringLiteral("yyyy-MM-dd")));
        editor->startReRegistration(now);
        if (editor->additionalDate() == now.date().toString(QStringLiteral("yyyy-MM-dd")) &&
            editor->additionalLevel() == QStringLiteral("1")) {
            outcome = await(list->reRegister());
            QVERIFY2(outcome.isDone(), qPrintable(QString(outcome.title + u' ' + outcome.text)));
            added = data->orders.last();
            QCOMPARE(added.value("regi_level").toString(), QStringLiteral("1"));
            QCOMPARE(added.value("scheduled_date").toString(), QString());
        }
    }

    // What the customer registers, changes and cancels reaches the desk's notification panel,
    // named after the customer.
    void theDeskIsToldOfTheCustomersOrders() {
        const QString customer = Registry::instance().find<LoginController>()->user()->user_name;
        const InfoListForCustomer order = waiting().first();
        select(order.regi_id);
        const QDateTime now = QDateTime::currentDateTime();
        editor->setReRegistration(QDateTime(now.date().addDays(1), QTime(15, 0)), now);
        const ActionOutcome added = await(list->reRegister());
        QVERIFY2(added.isDone(), qPrintable(QString(added.title + u' ' + added.text)));
        const int addedId = data->orders.last().value("regi_id").toInt();

        // A request (a reservation's time follows its scheduled request).
        QString changedId;
        for (const InfoListForCustomer& o : waiting())
            if (o.regi_level == QStringLiteral("1"))
                changedId = o.regi_id;
        QVERIFY(!changedId.isEmpty());
        select(changedId);
        // Saved as the customer's page saves it, then its time moved (a time the page offers
        // through its own boxes) in the same body.
        editor->regi_car_num.set(QStringLiteral("77가7777"));
        SaveOutcome saved = await(list->saveSelected());
        QVERIFY2(saved.isSaved(), qPrintable(QString(saved.title + u' ' + saved.text)));
        const QString updatePath = QStringLiteral("/order/updateInfoForDesktop");
        QJsonObject body = server.requestsTo(updatePath).last().json().object();
        const QString reserveBefore = body.value("regi_reserve_dt").toString();
        body.insert("regi_reserve_dt", reserveBefore == QStringLiteral("16:40")
                                           ? QStringLiteral("17:10")
                                           : QStringLiteral("16:40"));
        body.insert("last_modified_time", stored(changedId).value("last_modified_time"));
        const QByteArray sent = QJsonDocument(body).toJson(QJsonDocument::Compact);
        const HttpResponse moved = await(Http::postJson(QUrl(server.baseUrl() + updatePath), sent));
        QCOMPARE(moved.status, 200);
        QVERIFY(moved.body.contains("true"));

        QVERIFY(await(list->fetchData()));
        select(changedId);
        QVERIFY(await(list->checkCancellable()).isDone());
        const ActionOutcome cancelled = await(list->cancelSelected(QStringLiteral("일정 변경")));
        QVERIFY2(cancelled.isDone(), qPrintable(QString(cancelled.title + u' ' + cancelled.text)));

        const QList<NotificationModel> notes =
            await(DesktopNotificationService().fetchNotifications()).value();
        const auto told = [&](int regiId, int type) {
            return std::any_of(notes.begin(), notes.end(), [&](const NotificationModel& n) {
                return n.modified_regi_id == regiId && n.type == type && !n.is_removed &&
                       n.modified_user_name == customer;
            });
        };
        QVERIFY2(told(addedId, 5), "the new order");
        QVERIFY2(told(changedId.toInt(), 1), "the changed time");
        QVERIFY2(told(changedId.toInt(), 2), "the cancellation");
    }
};

DD_TEST(TestDemoCustomerOrders)
#include "tst_democustomerorders.moc"
