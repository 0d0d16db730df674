/*
 * Checks what controllers receive from a demo server: each test builds a controller, awaits its
 * requests and then looks at the lists or results left in it. The server is started and the
 * program pointed at it once, before the first test, and nothing here resets the data between
 * tests. Qt Test runs them in the order they are declared, so what one adds or removes can still
 * show in a later one.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/ImageController.h"
#include "service/GetInfoListService.h"

#include <QDir>
#include <QTemporaryDir>

// The demo server's photos, drivers, page links, text messages and notifications, as the desk's
// controllers meet them.
class TestDemoMedia : public DemoServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startDemo());
        configureForDemo(server.baseUrl());
    }

    void photosCanBeFetchedAndSaved() {
        ImageController images;
        await(images.fetchImages(QStringLiteral("2")));
        QCOMPARE(images.images.size(), 3);
        QTemporaryDir folder;
        QVERIFY(await(images.saveAllImages(folder.path())).isDone());
        // The folder starts out empty, so three files mean that each photo got a file name of its
        // own and none overwrote another.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    }

    void driversArePositioned() {
        WebViewControllerForEach map(nullptr);
        await(map.sendLocations(QStringLiteral("37.5"), QStringLiteral("127.0"),
                                QStringLiteral("300")));
        QVERIFY(map.driversLocationList.size() > 3);
        // The test chooses no driver itself, so a selection must already be in place once the
        // positions have come.
        QVERIFY(map.selectedDriver().has_value());
    }

    // Positions come from drivers only: neither the office's staff nor a member registered in
    // the run is drawn among them.
    void onlyDriversArePositioned() {
        // The member is registered first, and the registration checked, so that the missing name
        // below cannot be put down to a customer who was never added.
        AddInfoController form;
        form.companyName.set(QStringLiteral("새봄상사"));
        form.branchName.set(QStringLiteral("본점"));
        form.customerName.set(QStringLiteral("문새봄"));
        form.requesterContact.set(QStringLiteral("01088889999"));
        QVERIFY(await(form.addNewCustomer()).isDone());

        WebViewControllerForEach map(nullptr);
        await(map.sendLocations(QStringLiteral("37.5"), QStringLiteral("127.0"), QString()));
        QStringList names;
        for (const DriversLocation& d : map.driversLocationList)
            names << d.user_name;
        for (const char* driver : {"강민석", "정우성"})
            QVERIFY2(names.contains(QString::fromUtf8(driver)), driver);
        for (const char* other : {"문새봄", "김관리", "이사무", "정사원", "박고객"})
            QVERIFY2(!names.contains(QString::fromUtf8(other)), other);
    }

    void textMessagesAreAccepted() {
        SendMessageController messages;
        messages.regiId.set(QStringLiteral("1"));
        messages.driverNumber.set(QStringLiteral("01012345678"));
        messages.driverMessage.set(QStringLiteral("데모"));
        QVERIFY(await(messages.sendMessages()).bar.isDone());
    }

    void notificationsArriveAndAreRemoved() {
        DesktopNotificationController notes;
        await(notes.fetchNotifications());
        QCOMPARE(notes.openNotifications.size(), 3);
        QVERIFY(notes.loadError().isEmpty());
        // first() needs a non-empty list; the size check above ensures it, since a failed QCOMPARE
        // leaves the test. Removing one id turns 3 open into 2 open and 1 removed.
        QVERIFY(await(notes.removeAndRefresh(1, {notes.openIds().first()})).isDone());
        QCOMPARE(notes.openNotifications.size(), 2);
        QCOMPARE(notes.removedNotifications.size(), 1);
        const int order = notes.removedNotifications.at(0).modified_regi_id;
        const auto one = await(GetInfoListService::fetchListForNotification(order));
        QCOMPARE(one.value().size(), 1);
    }
};

DD_TEST(TestDemoMedia)
#include "tst_demomedia.moc"
