/*
 * Checks how the command line decides between the main window and a sub window, and that the JSON
 * argument written for a new window is read back as intended. StartArguments::parse turns the
 * argument list into mode, window id and JSON object, from which form, size and title follow.
 * SubWindowArgument writes that JSON for an office or a customer user, and MultiWindow::arguments
 * wraps it into the list. The last test runs the whole path in one go.
 */
#include "TestMain.h"

#include "controller/StartArguments.h"
#include "controller/SubWindowArgument.h"
#include "platform/JsonReader.h"
#include "platform/MultiWindow.h"

namespace {
// Company level 0 makes this an office user; the customer tests raise it to 1 and keep the rest.
User officeUser() {
    User u;
    u.user_phone_number = QStringLiteral("010-1111-2222");
    u.user_name = QStringLiteral("김사무");
    u.user_level = 1;
    u.CompanyLevel = 0;
    u.user_id = 7;
    u.customer_key = QStringLiteral("ck");
    return u;
}
} // namespace

class TestStartArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modeFormAndSize_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("subWindow");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        const QString main = QStringLiteral("드라벨론운전대행 접수 프로그램");
        const QString sub = QStringLiteral("새창접수");
        // The form column is "-" for the main window, since the test compares the form for sub
        // windows alone.
        QTest::newRow("no argument") << QStringList() << false << "-" << QSize(1500, 800) << main;
        // The keyword counts in the first place only; here it stands second, so the program starts
        // as the main window.
        QTest::newRow("other first argument") << QStringList({"--verbose", "multi_window"}) << false
                                              << "-" << QSize(1500, 800) << main;
        // The keyword is matched with its case, so a capital letter is enough to get the main
        // window.
        QTest::newRow("case differs")
            << QStringList({"Multi_window", "1", "{}"}) << false << "-" << QSize(1500, 800) << main;
        QTest::newRow("office window")
            << QStringList({"multi_window", "1", R"({"args1":"Sub window","companyLevel":0})"})
            << true << "office" << QSize(1500, 800) << sub;
        QTest::newRow("customer window")
            << QStringList({"multi_window", "2", R"({"args1":"customer","companyLevel":1})"})
            << true << "customer" << QSize(650, 900) << sub;
        // Size and form come from different keys: args1 "customer" gives 650 x 900, while
        // companyLevel 0 still gives the office form.
        QTest::newRow("size by args1 alone")
            << QStringList({"multi_window", "3", R"({"args1":"customer","companyLevel":0})"})
            << true << "office" << QSize(650, 900) << sub;
        // The level has to be the JSON number 0. The text "0" does not count, and the window falls
        // back to the customer form.
        QTest::newRow("companyLevel text 0")
            << QStringList({"multi_window", "4", R"({"args1":"Sub window","companyLevel":"0"})"})
            << true << "customer" << QSize(1500, 800) << sub;
        QTest::newRow("no args1") << QStringList({"multi_window", "5", R"({"companyLevel":0})"})
                                  << true << "office" << QSize(1500, 800) << sub;
        // Without a readable object there is no level and no args1, so the customer form appears
        // in the large size. An empty text, an absent one and an array end alike.
        QTest::newRow("empty JSON text") << QStringList({"multi_window", "6", ""}) << true
                                         << "customer" << QSize(1500, 800) << sub;
        QTest::newRow("absent JSON text")
            << QStringList({"multi_window", "7"}) << true << "customer" << QSize(1500, 800) << sub;
        QTest::newRow("JSON text not an object") << QStringList({"multi_window", "8", "[1,2]"})
                                                 << true << "customer" << QSize(1500, 800) << sub;
    }
    void modeFormAndSize() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, subWindow);
        QFETCH(QString, form);
        const StartArguments start = StartArguments::parse(arguments);
        QCOMPARE(start.mode == StartMode::SubWindow, subWindow);
        if (subWindow)
            QCOMPARE(start.form() == SubWindowForm::OfficeOrderEntry ? QStringLiteral("office")
                                                                     : QStringLiteral("customer"),
                     form);
        // QTEST compares with the column named in its second argument, so size and title need no
        // fetched variables.
        QTEST(start.windowSize(), "size");
        QTEST(start.windowTitle(), "title");
    }

    void emptyOrAbsentTextIsAnEmptyObject() {
        QCOMPARE(StartArguments::parse({"multi_window", "1", ""}).argument, QJsonObject());
        QCOMPARE(StartArguments::parse({"multi_window", "1"}).argument, QJsonObject());
        // The window id is optional: "12" is read as 12, while text that is no number leaves it
        // unset instead of becoming 0.
        QCOMPARE(StartArguments::parse({"multi_window", "12"}).windowId, std::optional<int>(12));
        QCOMPARE(StartArguments::parse({"multi_window", "x"}).windowId, std::nullopt);
    }

    void officeArgumentKeysInOrder() {
        const OrderedJson arg = SubWindowArgument::forOffice(officeUser());
        // The key order is checked on OrderedJson itself, before the conversion to QJsonObject,
        // which does not keep it.
        QCOMPARE(arg.keys(),
                 QStringList({"args1", "companyLevel", "userId", "userList", "userLevel"}));
        const QJsonObject o = arg.toJsonValue().toObject();
        QCOMPARE(o.value("userId"), QJsonValue(7));
        QCOMPARE(o.value("userLevel"), QJsonValue(1));
        QCOMPARE(o.value("userList").toObject().value("user_name"), QJsonValue("김사무"));
    }

    void customerArgumentKeysInOrder() {
        User u = officeUser();
        u.CompanyLevel = 1;
        const OrderedJson arg =
            SubWindowArgument::forCustomer(u, 2, {QStringLiteral("사번"), QStringLiteral("부서")});
        QCOMPARE(arg.keys(),
                 QStringList({"args1", "companyLevel", "numberOfAdditionalName", "additionalName1",
                              "additionalName2", "additionalName3", "additionalName4",
                              "additionalName5", "additionalName6", "userList"}));
        const QJsonObject o = arg.toJsonValue().toObject();
        QCOMPARE(o.value("additionalName2"), QJsonValue("부서"));
        QCOMPARE(o.value("additionalName6"), QJsonValue(""));
    }

    // What a list page writes and hands to the launcher is what the new window reads.
    void launcherArgumentsReadBack_data() {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QSize>("size");
        QTest::newRow("office") << false << QSize(1500, 800);
        QTest::newRow("customer") << true << QSize(650, 900);
    }
    void launcherArgumentsReadBack() {
        QFETCH(bool, customer);
        User u = officeUser();
        // The level set here decides the form on the reading side, and the choice of writer
        // decides args1 and with it the size. Both have to agree for the row to hold.
        u.CompanyLevel = customer ? 1 : 0;
        const QByteArray json = customer ? SubWindowArgument::forCustomer(u, 0, {}).toJson()
                                         : SubWindowArgument::forOffice(u).toJson();
        const QStringList arguments = MultiWindow::arguments(3, json);
        // The list is the keyword, the window id and the JSON text, in the order parse expects
        // them.
        QCOMPARE(arguments.size(), 3);
        QCOMPARE(arguments.first(), QStringLiteral("multi_window"));
        const StartArguments start = StartArguments::parse(arguments);
        QCOMPARE(start.windowId, std::optional<int>(3));
        // The name of the data row doubles as the expected form, so the rows must stay named
        // "office" and "customer".
        QCOMPARE(start.form() == SubWindowForm::OfficeOrderEntry ? QStringLiteral("office")
                                                                 : QStringLiteral("customer"),
                 QString(QTest::currentDataTag()));
        QTEST(start.windowSize(), "size");
        QCOMPARE(start.argument.value("userList").toObject().value("user_id"), QJsonValue(7));
    }
};

DD_TEST(TestStartArguments)
#include "tst_startarguments.moc"
