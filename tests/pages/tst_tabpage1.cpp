#include "LayoutCheck.h"
#include "LookupFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "app/StartupRegistrations.h"
#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/EditScheduleRules.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/TabPage1.h"
#include "orders/view/RouteSections.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "view/ModalDialog.h"
#include "view/PlaceResults.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

using namespace OrderPaths;
using namespace ProviderReplies;

namespace {
// The texts of a selector's menu, in order, separators left out.
QStringList selectorMenuTexts(QPushButton* selector) {
    QMenu* menu = selector->menu();
    Q_EMIT menu->aboutToShow();
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}
void pickSelectorItem(QPushButton* selector, const QString& text) {
    QMenu* menu = selector->menu();
    Q_EMIT menu->aboutToShow();
    for (QAction* a : menu->actions())
        if (a->text() == text)
            a->trigger();
}

// Picks the completer entry whose label is `label`, as a click in its list does.
bool pickCompleterEntry(QLineEdit* box, const QString& label) {
    QCompleter* completer = box->completer();
    QAbstractItemModel* model = completer->completionModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString() == label) {
            completer->popup()->setCurrentIndex(index);
            Q_EMIT completer->activated(index);
            return true;
        }
    }
    return false;
}
} // namespace

// The desk's "운행정보 수정" tab over the order editor, against the fake server.
class TestTabPage1 : public ServerTestBase {
    Q_OBJECT

    UpdateInfoController* editor = nullptr;
    GetInfoListController* list = nullptr;
    std::unique_ptr<TabPage1> tab;

    void load(const QJsonObject& changes = {}) {
        editor->clear();
        editor->initData(GetInfo::fromJson(OrderFixtures::order(changes)));
        QTRY_VERIFY(!server.requestsTo(kAdditional).isEmpty());
        QTest::qWait(20);
        server.clearRequests();
    }
    void open(const QJsonObject& changes = {}) {
        load(changes);
        tab = std::make_unique<TabPage1>(*list);
        tab->resize(650, 800);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
    }
    QStringList routeTitles() {
        QStringList titles;
        auto* rows = child<QListWidget>(tab.get(), QStringLiteral("routeList"));
        for (int i = 0; i < rows->count(); ++i)
            for (QLabel* l : rows->itemWidget(rows->item(i))->findChildren<QLabel*>())
                if (l->property("oneLine").toBool())
                    titles << l->text();
        return titles;
    }
    QWidget* routeRow(int i) {
        return child<QWidget>(tab.get(), QStringLiteral("routeRow%1").arg(i));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        pointProvidersAtServer();
        server.setReply(kAdditional, 200, R"({"success":false})");
        server.setReply(
            LookupFixtures::kDirectoryPath, 200,
            LookupFixtures::directory(
                {LookupFixtures::member(31, "이서준", "01055556666", "1", "계약업체", "대한상사"),
                 LookupFixtures::member(41, "최기사", "01077778888", "0")}));
        Registry::instance().clear();
        signInForTest(0, 1);
        StartupRegistrations::registerMainControllers();
        editor = Registry::instance().find<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
        QTRY_COMPARE(Registry::instance().find<CompanyInfoController>()->all.size(), 2);
    }
    void cleanup() {
        deleteDialogs();
        tab.reset();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // The cells show the loaded order; the requester texts are read-only, the level reads the
    // edit tab's label.
    void theTabShowsTheLoadedOrder() {
        open({{"regi_level", "0"}, {"regi_depart_km", "12345"}});
        QCOMPARE(child<QPushButton>(tab.get(), QStringLiteral("dateSelector"))->text(),
                 QStringLiteral("2024-03-01"));
        QCOMPARE(child<QPushButton>(tab.get(), QStringLiteral("serviceTypeSelector"))->text(),
                 QStringLiteral("대리운전"));
        QCOMPARE(child<QPushButton>(tab.get(), QStringLiteral("levelSelector"))->text(),
                 QStringLiteral("운행대기"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("requesterName"))->text(),
                 QStringLiteral("김민수"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("requesterContact"))->text(),
                 QStringLiteral("010-1234-5678"));
        QCOMPARE(child<QLineEdit>(tab.get(), QStringLiteral("arriveContactBox"))->text(),
                 QStringLiteral("010-9876-5432"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("distanceText"))->text(),
                 QStringLiteral("21 km"));
        QTRY_VERIFY(tab->findChildren<QPlainTextEdit*>().size() == 3);
        LayoutCheck::screenshot(tab.get(), QStringLiteral("tabpage1-route"));
    }

    // The desk builds the tab as it selects a row, before it loads the order: the tab follows the
    // order loaded after it.
    void anOrderLoadedAfterTheTabIsBuilt() {
        editor->clear();
        tab = std::make_unique<TabPage1>(*list);
        tab->resize(650, 800);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        editor->initData(GetInfo::fromJson(OrderFixtures::order({{"regi_type", "차량탁송"},
                                                                 {"regi_date", "2024-05-03"},
                                                                 {"regi_reserve_dt", "11:20"}})));
        QTRY_VERIFY(child<QLabel>(tab.get(), QStringLiteral("departAddressText"))->isVisible());
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("departAddressText"))->text(),
                 QStringLiteral("서울 강남구 역삼동 823"));
        // An hour out of range falls back to the loaded time.
        auto* hour = child<QLineEdit>(tab.get(), QStringLiteral("reserveHourBox"));
        QCOMPARE(hour->text(), QStringLiteral("11"));
        hour->setFocus();
        typeInto(hour, QStringLiteral("08"));
        child<QLineEdit>(tab.get(), QStringLiteral("reserveMinuteBox"))->setFocus();
        QCOMPARE(editor->reserveTime(), QStringLiteral("08:20"));
        hour->setFocus();
        typeInto(hour, QStringLiteral("30"));
        child<QLineEdit>(tab.get(), QStringLiteral("reserveMinuteBox"))->setFocus();
        QCOMPARE(hour->text(), QStringLiteral("11"));
        // The reservation flyout proposes from the loaded order's time as it stands now.
        child<QToolButton>(tab.get(), QStringLiteral("scheduleButton"))->click();
        QCOMPARE(anywhere<QLineEdit>(QStringLiteral("scheduleHour"))->text(), QStringLiteral("14"));
        QCOMPARE(anywhere<QCalendarWidget>(QStringLiteral("scheduleCalendar"))->selectedDate(),
                 QDate(2024, 5, 2));
    }

    // A "num" box stores the digits alone, a "phone" box the number without hyphens.
    void boxesByKindStoreTheirValue() {
        open();
        auto* phone = child<QLineEdit>(tab.get(), QStringLiteral("departContactBox"));
        typeInto(phone, QStringLiteral("01022223333"));
        QCOMPARE(phone->text(), QStringLiteral("010-2222-3333"));
        // The field holds what the box stores; the update sends the digits.
        QCOMPARE(removeHyphens(editor->departContact()), QStringLiteral("01022223333"));
        // The odometer boxes are the "num" boxes followed by "km".
        QLineEdit* km = nullptr;
        for (QLineEdit* box : tab->findChildren<QLineEdit*>())
            if (box->parentWidget()->findChildren<QLabel*>().size() == 1 &&
                box->parentWidget()->findChild<QLabel*>()->text() == QStringLiteral("km")) {
                km = box;
                break;
            }
        QVERIFY(km);
        typeInto(km, QStringLiteral("12a345"));
        QCOMPARE(km->text(), QStringLiteral("12,345"));
        QVERIFY(editor->departKm() == QStringLiteral("12345") ||
                editor->arriveKm() == QStringLiteral("12345"));
    }

    // A minute box left with 99 shows again the minute that will be sent, and says why.
    void aTimeBoxPutBackSaysWhy() {
        open({{"regi_reserve_dt", "10:15"}});
        auto* minute = child<QLineEdit>(tab.get(), QStringLiteral("reserveMinuteBox"));
        typeIntoTimeBox(minute, QStringLiteral("click"), QStringLiteral("99"));
        QCOMPARE(minute->text(), QStringLiteral("99"));
        child<QLineEdit>(tab.get(), QStringLiteral("arriveContactBox"))->setFocus();
        QCOMPARE(minute->text(), QStringLiteral("15"));
        QCOMPARE(editor->reserveTime(), QStringLiteral("10:15"));
        QVERIFY(lastBar(tab.get()));
        QVERIFY2(lastBar(tab.get())->text().contains(QStringLiteral("분은 00부터 59까지")),
                 qPrintable(lastBar(tab.get())->text()));
    }

    // Bad input pasted into the edit tab's phone and odometer boxes: the phone keeps its digits,
    // the odometer refuses what is no whole number and keeps what it held; each says so, and the
    // order holds what the box shows.
    void pastedIntoThePhoneAndOdometer_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown"); // empty: the box keeps what it held
        QTest::addColumn<bool>("told");
        QTest::newRow("phone, blanks") << true << "010 1234 5678"
                                       << "010-1234-5678" << false;
        QTest::newRow("phone, dots") << true << "010.1234.5678"
                                     << "010-1234-5678" << false;
        QTest::newRow("phone, letters") << true << "02-abc-1234"
                                        << "02-123-4" << true;
        QTest::newRow("phone, 1e5") << true << "1e5"
                                    << "15" << true;
        QTest::newRow("phone, too many") << true << "010123456789"
                                         << "" << true;
        QTest::newRow("km, decimal") << false << "1.5"
                                     << "" << true;
        QTest::newRow("km, minus") << false << "-5000"
                                   << "" << true;
        QTest::newRow("km, 1e5") << false << "1e5"
                                 << "" << true;
        QTest::newRow("km, unit") << false << QStringLiteral("3만원") << "" << true;
        QTest::newRow("km, hex") << false << "0x10"
                                 << "" << true;
        QTest::newRow("km, grouped") << false << "12,000"
                                     << "12,000" << false;
        QTest::newRow("km, blanks around") << false << " 190000 "
                                           << "190,000" << false;
    }
    void pastedIntoThePhoneAndOdometer() {
        QFETCH(bool, phone);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        open({{"regi_depart_km", "12345"}, {"regi_d_contact", "01055556666"}});
        QLineEdit* box = nullptr;
        if (phone) {
            box = child<QLineEdit>(tab.get(), QStringLiteral("departContactBox"));
        } else {
            for (QLineEdit* b : tab->findChildren<QLineEdit*>())
                if (b->text() == QStringLiteral("12,345"))
                    box = b;
        }
        QVERIFY(box);
        const QString before = box->text();
        box->setFocus();
        box->selectAll();
        typeOrPaste(box, QStringLiteral("pasted"), input);
        const QString kept = shown.isEmpty() ? before : shown;
        QCOMPARE(box->text(), kept);
        QCOMPARE(lastBar(tab.get()) != nullptr, told);
        if (phone)
            QCOMPARE(removeHyphens(editor->departContact()), removeHyphens(kept));
        else
            QCOMPARE(editor->departKm(), removeComma(kept));
    }

    // Each pick of a service type re-prices; every type but car delivery drops the round trip,
    // and the address block takes the form of the new type at once.
    void serviceTypePicks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<bool>("routeList");
        QTest::addColumn<QString>("pay");
        // A contract customer's car delivery is priced by distance, a quarter off both ways.
        QTest::newRow("car delivery keeps it") << "차량탁송" << true << false << "30750";
        QTest::newRow("self-drive") << "셀프카" << false << false << "41000";
        QTest::newRow("designated driving") << "대리운전" << false << true << "41000";
        QTest::newRow("day driver") << "일일기사" << false << true << "0";
    }
    void serviceTypePicks() {
        QFETCH(QString, type);
        QFETCH(bool, roundTrip);
        QFETCH(bool, routeList);
        QFETCH(QString, pay);
        server.setReply(kPriceInfo, 200, priceInfoReply("\"41000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"32000\""));
        open({{"regi_type", "차량탁송"}, {"regi_is_return", "1"}});
        QVERIFY(child<QWidget>(tab.get(), QStringLiteral("returnCarCell"))->isVisible());
        auto* selector = child<QPushButton>(tab.get(), QStringLiteral("serviceTypeSelector"));
        QCOMPARE(selectorMenuTexts(selector),
                 QStringList({"차량탁송", "대리운전", "일일기사", "셀프카"}));
        pickSelectorItem(selector, type);
        QCOMPARE(editor->serviceType(), type);
        QCOMPARE(editor->isRoundTrip(), roundTrip);
        QCOMPARE(child<QWidget>(tab.get(), QStringLiteral("returnCarCell"))->isVisible(),
                 roundTrip);
        QCOMPARE(child<QCheckBox>(tab.get(), QStringLiteral("roundTripBox"))->isEnabled(),
                 type == QStringLiteral("차량탁송"));
        // Re-priced: the fares come from the server again.
        QTRY_COMPARE(editor->pay(), pay);
        QTRY_COMPARE(tab->findChild<QListWidget*>(QStringLiteral("routeList")) != nullptr,
                     routeList);
        if (routeList) {
            // The route of the edited order, not a list left from an earlier one.
            QTRY_COMPARE(routeTitles(), QStringList({"출발지", "도착지"}));
            QCOMPARE(editor->routeStopovers.at(0)->address(), editor->departAddress());
        } else {
            QVERIFY(child<QWidget>(tab.get(), QStringLiteral("swapButton"))->isVisible());
        }
    }

    // The requester dialog lists the directory's customers; a pick changes the five texts and
    // the requester id, not the company, branch or fares.
    void theRequesterDialog() {
        open();
        child<QPushButton>(tab.get(), QStringLiteral("changeRequester"))->click();
        QPointer<ModalDialog> dialog = anywhere<ModalDialog>(QStringLiteral("requesterDialog"));
        QVERIFY(dialog);
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("변경하실\n의뢰자를 입력하세요."));
        auto* box = child<QLineEdit>(dialog, QStringLiteral("requesterBox"));
        QCOMPARE(box->text(), QStringLiteral("김민수"));
        LayoutCheck::screenshot(dialog, QStringLiteral("tabpage1-requester"));
        typeInto(box, QStringLiteral("이서"));
        // Typing alone changes nothing in the order.
        QCOMPARE(editor->regiName(), QStringLiteral("김민수"));
        // 28 characters and more are cut to 27 and "...".
        const QString label = QStringLiteral("이서준 (대한상사 - 01055556666)");
        QVERIFY(label.size() <= 28);
        QVERIFY(pickCompleterEntry(box, label));
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(editor->regiName(), QStringLiteral("이서준"));
        QCOMPARE(editor->regiCompany(), QStringLiteral("대한상사"));
        QCOMPARE(editor->regiCompanyBranch(), QStringLiteral("강남지점"));
        QCOMPARE(editor->regiContact(), QStringLiteral("01055556666"));
        QCOMPARE(editor->regiBranchType(), QStringLiteral("계약업체"));
        QCOMPARE(editor->requesterId(), QStringLiteral("31"));
        QCOMPARE(editor->companyId(), QStringLiteral("3"));
        QCOMPARE(editor->branchId(), QStringLiteral("4"));
        QCOMPARE(editor->pay(), QStringLiteral("35000"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("requesterContact"))->text(),
                 QStringLiteral("010-5555-6666"));
        // Opened again, the box holds the picked label; "취소" changes nothing.
        child<QPushButton>(tab.get(), QStringLiteral("changeRequester"))->click();
        QPointer<ModalDialog> again = anywhere<ModalDialog>(QStringLiteral("requesterDialog"));
        QVERIFY(again && again != dialog);
        QCOMPARE(child<QLineEdit>(again, QStringLiteral("requesterBox"))->text(), label);
        child<QPushButton>(again, QStringLiteral("requesterCancel"))->click();
        QTRY_VERIFY(!again || !again->isVisible());
        QCOMPARE(editor->requesterId(), QStringLiteral("31"));
    }

    // A text from the server is shown as it stands, never drawn as markup: a member named
    // "<b>홍길동</b>" shows its tags, not bold.
    void serverTextIsNeverMarkup_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("의뢰자명") << "regi_name"
                                  << "requesterName";
        QTest::newRow("회원구분") << "regi_branch_type"
                                  << "requesterBranchType";
        QTest::newRow("출발지주소") << "regi_d_address"
                                    << "departAddressText";
        QTest::newRow("도착지주소") << "regi_a_address"
                                    << "arriveAddressText";
    }
    void serverTextIsNeverMarkup() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        const QString marked = QStringLiteral("<b>홍길동</b><br>&lt;");
        open({{"regi_type", "차량탁송"}, {field, marked}});
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = tab->findChild<QLabel*>(label)) && shown->text() == marked);
        for (QLabel* any : tab->findChildren<QLabel*>()) {
            const bool markup =
                any->textFormat() == Qt::RichText ||
                (any->textFormat() == Qt::AutoText && Qt::mightBeRichText(any->text()));
            QVERIFY2(!markup, qPrintable(any->objectName() + u' ' + any->text()));
        }
    }

    // The edit tab's 기사명 and 의뢰자 변경's box list the directory's members for a number typed
    // or a name pasted, also when the directory came after the tab was built (as on the desk),
    // and a row picked by the mouse or by Down and Enter is taken.
    void theSuggestionListsOpenAndPick_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        for (const char* pickBy : {"mouse", "keys"}) {
            QTest::addRow("기사명, 010 typed, %s", pickBy)
                << "driverNameBox"
                << "typed"
                << "010" << QStringLiteral("최기사(010-7777-8888)");
            QTest::addRow("기사명, 최 pasted, %s", pickBy)
                << "driverNameBox"
                << "pasted"
                << "최" << QStringLiteral("최기사(010-7777-8888)");
            QTest::addRow("의뢰자 변경, 010 typed, %s", pickBy)
                << "requesterBox"
                << "typed"
                << "010" << QStringLiteral("이서준 (대한상사 - 01055556666)");
            QTest::addRow("의뢰자 변경, 이 pasted, %s", pickBy)
                << "requesterBox"
                << "pasted"
                << "이" << QStringLiteral("이서준 (대한상사 - 01055556666)");
        }
    }
    void theSuggestionListsOpenAndPick() {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, label);
        const QString pickBy =
            QString::fromLatin1(QTest::currentDataTag()).endsWith(u"mouse") ? "mouse" : "keys";
        // The directory is on its way as the tab is built.
        auto* members = Registry::instance().find<CompanyInfoController>();
        members->customers.set({});
        members->staff.set({});
        members->filterUniqueUserNames();
        members->filterUniqueDriverNames();
        open();
        tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tab.get()));
        members->fetchCompanyData();
        QTRY_COMPARE(members->customers.size(), 1);
        QLineEdit* into = nullptr;
        QPointer<ModalDialog> dialog;
        if (box == QLatin1String("requesterBox")) {
            child<QPushButton>(tab.get(), QStringLiteral("changeRequester"))->click();
            dialog = anywhere<ModalDialog>(QStringLiteral("requesterDialog"));
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            into = child<QLineEdit>(dialog, box);
        } else {
            into = child<QLineEdit>(tab.get(), box);
        }
        QVERIFY(pickFromSuggestions(into, how, text, pickBy, label));
        if (box == QLatin1String("requesterBox")) {
            QTRY_COMPARE(editor->requesterId(), QStringLiteral("31"));
            QCOMPARE(editor->regiName(), QStringLiteral("이서준"));
            QTRY_VERIFY(!dialog || !dialog->isVisible());
        } else {
            QTRY_COMPARE(editor->driverName(), QStringLiteral("최기사"));
            QCOMPARE(editor->driverContact(), QStringLiteral("01077778888"));
        }
    }

    void requesterLabelsAreCut() {
        server.setReply(LookupFixtures::kDirectoryPath, 200,
                        LookupFixtures::directory({LookupFixtures::member(
                            32, "가나다라마바", "01012345678", "1", "일반업체", "한빛물류센터")}));
        Registry::instance().find<CompanyInfoController>()->fetchCompanyData();
        QTRY_COMPARE(Registry::instance().find<CompanyInfoController>()->all.size(), 1);
        open();
        child<QPushButton>(tab.get(), QStringLiteral("changeRequester"))->click();
        auto* dialog = anywhere<ModalDialog>(QStringLiteral("requesterDialog"));
        auto* box = child<QLineEdit>(dialog, QStringLiteral("requesterBox"));
        QTRY_COMPARE(box->completer()->model()->rowCount(), 1);
        // "가나다라마바 (한빛물류센터 - 01012345678)" has 30 characters.
        QCOMPARE(box->completer()->model()->index(0, 0).data().toString(),
                 QStringLiteral("가나다라마바 (한빛물류센터 - 0101234567..."));
    }

    // Typed into a driver box, a name reaches the order after the pause, and only the order it
    // was typed for; a pick wins over typing; the clear button empties both at once.
    void theDriverBoxes() {
        open({{"user_name", "김기사"}, {"user_contact", "01011112222"}});
        auto* name = child<QLineEdit>(tab.get(), QStringLiteral("driverNameBox"));
        auto* phone = child<QLineEdit>(tab.get(), QStringLiteral("driverContactBox"));
        QCOMPARE(name->text(), QStringLiteral("김기사"));
        QCOMPARE(phone->text(), QStringLiteral("010-1111-2222"));

        typeInto(name, QStringLiteral("박"));
        QCOMPARE(editor->driverName(), QStringLiteral("김기사"));
        QTRY_COMPARE(editor->driverName(), QStringLiteral("박"));
        QCOMPARE(editor->driverContact(), QStringLiteral("01011112222"));

        // Another order selected within the pause keeps its own driver.
        typeInto(name, QStringLiteral("최"));
        load({{"regi_id", 18}, {"user_name", "이기사"}, {"user_contact", "01033334444"}});
        QTest::qWait(700);
        QCOMPARE(editor->regiId(), QStringLiteral("18"));
        QCOMPARE(editor->driverName(), QStringLiteral("이기사"));
        QCOMPARE(name->text(), QStringLiteral("이기사"));

        // A pick within the pause: the picked driver's values, the typed text never.
        typeInto(name, QStringLiteral("최"));
        QVERIFY(pickCompleterEntry(name, QStringLiteral("최기사(010-7777-8888)")));
        QTRY_COMPARE(editor->driverName(), QStringLiteral("최기사"));
        QCOMPARE(editor->driverContact(), QStringLiteral("01077778888"));
        QCOMPARE(phone->text(), QStringLiteral("010-7777-8888"));
        QTest::qWait(700);
        QCOMPARE(editor->driverName(), QStringLiteral("최기사"));
        QCOMPARE(name->text(), QStringLiteral("최기사"));

        // The clear button of either box empties both boxes and both fields.
        auto* clear = phone->findChild<QToolButton*>(QStringLiteral("driverContactBoxClear"));
        QVERIFY(clear && clear->isVisibleTo(tab.get()));
        clear->click();
        QCOMPARE(editor->driverName(), QString());
        QCOMPARE(editor->driverContact(), QString());
        QCOMPARE(name->text(), QString());
        QCOMPARE(phone->text(), QString());
        QTest::qWait(700);
        QCOMPARE(editor->driverName(), QString());
    }

    // The route of a designated-driving order: rows, and what their buttons do.
    void theRouteRows() {
        server.setReply(kWaypoints, 200, directionsReply("0", "30400"));
        server.setReply(kDriving, 200, directionsReply("0", "18200"));
        open();
        QCOMPARE(routeTitles(), QStringList({"출발지", "경유지 1", "경유지 2", "도착지"}));
        QCOMPARE(routeRow(0)->findChildren<QToolButton*>(QStringLiteral("copyDeparture")).size(),
                 1);
        QCOMPARE(tab->findChildren<QToolButton*>(QStringLiteral("removeStopover")).size(), 2);
        QCOMPARE(routeRow(3)->findChildren<QToolButton*>(QStringLiteral("addStopover")).size(), 1);

        // Adding shows an empty stopover before the arrival; nothing is measured.
        routeRow(3)->findChild<QToolButton*>(QStringLiteral("addStopover"))->click();
        QTRY_COMPARE(routeTitles(),
                     QStringList({"출발지", "경유지 1", "경유지 2", "경유지 3", "도착지"}));
        QCOMPARE(editor->stopovers.size(), 3);
        QCOMPARE(editor->distance(), QStringLiteral("21"));
        QVERIFY(server.requestsTo(kWaypoints).isEmpty());

        // Clearing a stopover row empties that stopover, the distance and the customer fare with
        // its box (the fare tab shows no fare a save would not send); nothing is measured.
        routeRow(1)->findChild<QToolButton*>(QStringLiteral("clearAddress"))->click();
        QCOMPARE(editor->stopovers.at(0)->address(), QString());
        QCOMPARE(editor->stopovers.at(0)->lat(), QString());
        QCOMPARE(editor->distance(), QString());
        QCOMPARE(editor->pay(), QString());
        QCOMPARE(editor->payController(), QString());
        QVERIFY(server.requestsTo(kWaypoints).isEmpty());

        // Deleting a stopover measures the route through those left.
        routeRow(1)->findChild<QToolButton*>(QStringLiteral("removeStopover"))->click();
        QTRY_COMPARE(routeTitles(), QStringList({"출발지", "경유지 1", "경유지 2", "도착지"}));
        QCOMPARE(editor->stopovers.at(0)->address(), QStringLiteral("서울 송파구 잠실동 2"));
        QTRY_COMPARE(editor->distance(), QStringLiteral("30"));

        // Dragging the first stopover to the top makes it the departure; the old departure
        // becomes the first stopover.
        const QString oldDeparture = editor->departAddress();
        auto* section = tab->findChild<StopoverSection*>();
        section->moveRow(1, 0);
        QTRY_COMPARE(routeTitles().size(), 4);
        QCOMPARE(editor->departAddress(), QStringLiteral("서울 송파구 잠실동 2"));
        QCOMPARE(editor->stopovers.at(0)->address(), oldDeparture);
        QCOMPARE(editor->routeStopovers.at(0)->address(), editor->departAddress());

        // Copy to arrival: the arrival is the departure point again, measured.
        server.clearRequests();
        routeRow(0)->findChild<QToolButton*>(QStringLiteral("copyDeparture"))->click();
        QCOMPARE(editor->arriveAddress(), editor->departAddress());
        QCOMPARE(editor->arriveLat(), editor->departLat());
        QCOMPARE(editor->endUpperAddrName(), editor->startUpperAddrName());
        QCOMPARE(editor->routeStopovers.at(editor->routeStopovers.size() - 1)->address(),
                 editor->departAddress());
        QTRY_VERIFY(!server.requestsTo(kWaypoints).isEmpty() ||
                    !server.requestsTo(kDriving).isEmpty());
    }

    // The return car's search button jumps to the paired return order on the desk, only for an
    // order loaded as a round trip.
    void theReturnOrderJump() {
        list->setTickInterval(3600 * 1000);
        const QJsonArray orders{OrderFixtures::order({{"regi_id", 40},
                                                      {"regi_type", "차량탁송"},
                                                      {"regi_is_return", "1"},
                                                      {"regi_return_id", "41"}}),
                                OrderFixtures::order({{"regi_id", 41}, {"regi_type", "차량탁송"}}),
                                OrderFixtures::order({{"regi_id", 42},
                                                      {"regi_type", "차량탁송"},
                                                      {"regi_is_return", "0"},
                                                      {"regi_return_id", "41"}})};
        server.setReply(QStringLiteral("/order/getInfoForDesktop"), 200,
                        QJsonDocument(QJsonObject{{"success", true}, {"infoData", orders}})
                            .toJson(QJsonDocument::Compact));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        const auto select = [this](int id) {
            list->selectRow(*list->employeeDataSource().findRowByRegiId(id));
            tab = std::make_unique<TabPage1>(*list);
            tab->show();
        };
        // Switched on in the tab, the round trip of order 42 has no return order to show.
        select(42);
        child<QCheckBox>(tab.get(), QStringLiteral("roundTripBox"))->click();
        child<QToolButton>(tab.get(), QStringLiteral("findReturnOrder"))->click();
        QCOMPARE(list->selectedInfo()->regi_id, 42);
        select(40);
        child<QToolButton>(tab.get(), QStringLiteral("findReturnOrder"))->click();
        QCOMPARE(list->selectedInfo()->regi_id, 41);
        QCOMPARE(editor->regiId(), QStringLiteral("41"));
    }

    // Hour and minute boxes: a value out of range falls back to the time as the cell was built.
    void theTimeCells() {
        open({{"regi_reserve_dt", "10:30"}});
        auto* hour = child<QLineEdit>(tab.get(), QStringLiteral("reserveHourBox"));
        auto* minute = child<QLineEdit>(tab.get(), QStringLiteral("reserveMinuteBox"));
        QCOMPARE(hour->text(), QStringLiteral("10"));
        hour->setFocus();
        typeInto(hour, QStringLiteral("07"));
        minute->setFocus();
        QCOMPARE(editor->reserveTime(), QStringLiteral("07:30"));
        typeInto(minute, QStringLiteral("45"));
        hour->setFocus();
        QCOMPARE(editor->reserveTime(), QStringLiteral("07:45"));
        typeInto(hour, QStringLiteral("24"));
        minute->setFocus();
        QCOMPARE(hour->text(), QStringLiteral("10"));
        QCOMPARE(editor->reserveTime(), QStringLiteral("07:45"));
        typeInto(minute, QStringLiteral("60"));
        hour->setFocus();
        QCOMPARE(minute->text(), QStringLiteral("30"));
        QCOMPARE(editor->reserveTime(), QStringLiteral("07:45"));
    }

    // Typing into the edit tab's time boxes as a user does; the box keeps the last two characters
    // typed, the caret at the end, and takes its whole text as selected when it is reached.
    void typingIntoTheTimeBoxes_data() {
        timeBoxColumns();
        QTest::newRow("a click, 30 into 15") << "Minute"
                                             << "click"
                                             << "30"
                                             << "30"
                                             << "10:30";
        QTest::newRow("a click, 03 into 10") << "Hour"
                                             << "click"
                                             << "03"
                                             << "03"
                                             << "03:15";
        QTest::newRow("keyboard, one digit") << "Minute"
                                             << "tab"
                                             << "5"
                                             << "05"
                                             << "10:05";
        QTest::newRow("three digits shift") << "Minute"
                                            << "click"
                                            << "123"
                                            << "23"
                                            << "10:23";
        QTest::newRow("caret put at the start") << "Minute"
                                                << "home"
                                                << "45"
                                                << "55"
                                                << "10:55";
        QTest::newRow("out of range falls back") << "Minute"
                                                 << "click"
                                                 << "75"
                                                 << "15"
                                                 << "10:15";
    }
    void typingIntoTheTimeBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, held);
        open({{"regi_reserve_dt", "10:15"}});
        auto* target = child<QLineEdit>(tab.get(), QStringLiteral("reserve%1Box").arg(box));
        typeIntoTimeBox(target, focus, keys);
        child<QLineEdit>(tab.get(), QStringLiteral("arriveContactBox"))->setFocus();
        QCOMPARE(target->text(), shown);
        QCOMPARE(editor->reserveTime(), held);
    }

    // The reservation flyout's minute box: a click and "30" into "15" gives 30, stored by "저장".
    void typingIntoTheReservationFlyout() {
        open({{"regi_date", "2024-05-03"}, {"regi_reserve_dt", "11:00"}});
        editor->scheduledDate.set(QStringLiteral("2024-05-03 11:15"));
        child<QToolButton>(tab.get(), QStringLiteral("scheduleButton"))->click();
        auto* minute = anywhere<QLineEdit>(QStringLiteral("scheduleMinute"));
        QVERIFY(minute);
        QCOMPARE(minute->text(), QStringLiteral("15"));
        typeIntoTimeBox(minute, QStringLiteral("click"), QStringLiteral("30"));
        QCOMPARE(minute->text(), QStringLiteral("30"));
        anywhere<QLineEdit>(QStringLiteral("scheduleHour"))->setFocus();
        QCOMPARE(minute->text(), QStringLiteral("30"));
        anywhere<QPushButton>(QStringLiteral("scheduleSave"))->click();
        QCOMPARE(editor->scheduledDate(), QStringLiteral("2024-05-03 11:30"));
    }

    // A time out of range, left by a click on "저장", is put back and said in the flyout; the
    // click saves nothing, so that the time put back is seen before a second "저장" stores it.
    void aTimePutBackAsSaveIsPressedIsSeenFirst_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("hour 99") << "scheduleHour"
                                 << "99";
        QTest::newRow("minute 75") << "scheduleMinute"
                                   << "75";
    }
    void aTimePutBackAsSaveIsPressedIsSeenFirst() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        open({{"regi_date", "2024-05-03"}, {"regi_reserve_dt", "11:00"}});
        child<QToolButton>(tab.get(), QStringLiteral("scheduleButton"))->click();
        auto* edited = anywhere<QLineEdit>(box);
        QVERIFY(edited);
        const QString before = edited->text();
        typeIntoTimeBox(edited, QStringLiteral("click"), typed);
        QCOMPARE(edited->text(), typed);
        auto* save = anywhere<QPushButton>(QStringLiteral("scheduleSave"));
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        QCOMPARE(edited->text(), before);
        QVERIFY(save->isVisible());
        QVERIFY(barTitled(save->window(), QStringLiteral("입력 확인")));
        QCOMPARE(editor->scheduledDate(), QString());
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        QCOMPARE(editor->scheduledDate(), QStringLiteral("2024-05-03 09:00"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("scheduleText"))->text(),
                 QStringLiteral("2024-05-03 09:00"));
    }

    // The reservation cell proposes the edit tab's moment and stores it only by "저장".
    void theReservationCell() {
        open({{"regi_date", "2024-05-03"}, {"regi_reserve_dt", "11:00"}});
        auto* text = child<QLabel>(tab.get(), QStringLiteral("scheduleText"));
        QCOMPARE(text->text(), QString());
        child<QToolButton>(tab.get(), QStringLiteral("scheduleButton"))->click();
        auto* hour = anywhere<QLineEdit>(QStringLiteral("scheduleHour"));
        QVERIFY(hour);
        QCOMPARE(hour->text(), QStringLiteral("09"));
        QCOMPARE(anywhere<QCalendarWidget>(QStringLiteral("scheduleCalendar"))->selectedDate(),
                 QDate(2024, 5, 3));
        QCOMPARE(editor->scheduledDate(), QString());
        anywhere<QPushButton>(QStringLiteral("scheduleSave"))->click();
        QCOMPARE(editor->scheduledDate(), QStringLiteral("2024-05-03 09:00"));
        QCOMPARE(text->text(), QStringLiteral("2024-05-03 09:00"));
        child<QToolButton>(tab.get(), QStringLiteral("scheduleButton"))->click();
        anywhere<QPushButton>(QStringLiteral("scheduleCancel"))->click();
        QCOMPARE(editor->scheduledDate(), QString());
        QCOMPARE(text->text(), QString());

        // A stored moment with seconds shows without them and is where the flyout starts.
        editor->scheduledDate.set(QStringLiteral("2024-05-03 11:30:00"));
        tab = std::make_unique<TabPage1>(*list);
        tab->show();
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("scheduleText"))->text(),
                 QStringLiteral("2024-05-03 11:30"));
        child<QToolButton>(tab.get(), QStringLiteral("scheduleButton"))->click();
        QCOMPARE(anywhere<QLineEdit>(QStringLiteral("scheduleHour"))->text(), QStringLiteral("11"));
    }

    // The status menu lists the six labels; a pick sets the code; other codes read "기타".
    void theLevelSelector() {
        open({{"regi_level", "9"}});
        auto* level = child<QPushButton>(tab.get(), QStringLiteral("levelSelector"));
        QCOMPARE(level->text(), QStringLiteral("기타"));
        QCOMPARE(selectorMenuTexts(level), QStringList({"운행대기", "접수요청", "접수승인",
                                                        "운행시작", "운행완료", "접수취소"}));
        pickSelectorItem(level, QStringLiteral("접수취소"));
        QCOMPARE(editor->level(), QStringLiteral("5"));
        QCOMPARE(level->text(), QStringLiteral("접수취소"));
    }

    // Car delivery: copy, the search dialog and its pick measured directly, the swap.
    void theTwoAddressLayout() {
        server.setReply(kDriving, 200, directionsReply("0", "12600"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"52000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"41000\""));
        server.setReply(kPois, 200, poiReply("서울시청", "37.5665", "126.978"));
        open({{"regi_type", "차량탁송"}});
        LayoutCheck::screenshot(tab.get(), QStringLiteral("tabpage1-ends"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("departAddressText"))->text(),
                 QStringLiteral("서울 강남구 역삼동 823"));
        child<QToolButton>(tab.get(), QStringLiteral("arriveCopy"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("경기 성남시 분당구 정자동 1"));
        InfoBar* bar = lastBar(tab.get());
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("복사 완료"));
        QCOMPARE(bar->text(), QStringLiteral("도착지 주소가 클립보드에 복사되었습니다."));

        // The dialog starts empty; a pick measures the direct route and closes it.
        child<QToolButton>(tab.get(), QStringLiteral("departSearch"))->click();
        QPointer<ModalDialog> dialog = anywhere<ModalDialog>(QStringLiteral("addressSearchDialog"));
        QVERIFY(dialog);
        auto* box = child<QLineEdit>(dialog, QStringLiteral("addressSearchBox"));
        QCOMPARE(box->text(), QString());
        typeInto(box, QStringLiteral("시청"));
        QTest::keyClick(box, Qt::Key_Return);
        auto* results = dialog->findChild<PlaceResults*>();
        QTRY_COMPARE(results->list()->count(), 1);
        LayoutCheck::screenshot(dialog, QStringLiteral("tabpage1-search"));
        // Picked by keyboard: Down brings the first place forward, Enter picks it.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(results->list()->currentRow(), 0);
        QVERIFY(results->list()->currentItem()->isSelected());
        QTRY_VERIFY(results->list()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(editor->departAddress(), QStringLiteral("서울 중구 세종대로 110"));
        QCOMPARE(editor->departLat(), QStringLiteral("37.5665"));
        QCOMPARE(editor->startMiddleAddrName(), QStringLiteral("중구"));
        QCOMPARE(editor->distance(), QStringLiteral("13"));
        QCOMPARE(editor->payController(), QStringLiteral("52,000"));
        QCOMPARE(editor->driverPayController(), QStringLiteral("41,000"));
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("departAddressText"))->text(),
                 editor->departAddress());

        // A route that cannot be measured keeps the dialog open with the place written; the
        // distance of the old route is not kept for the new one, so a save asks for it. While
        // it is measured the cell says so; then it shows the old length beside the failure.
        server.setReply(kDriving, 500, QByteArray());
        server.holdNext(kDriving);
        const auto routesAsked = server.requestsTo(kDriving).size();
        auto* distanceText = child<QLabel>(tab.get(), QStringLiteral("distanceText"));
        auto* ring = distanceText->parentWidget()->findChild<QProgressBar*>();
        QVERIFY(ring && ring->isHidden());
        child<QToolButton>(tab.get(), QStringLiteral("arriveSearch"))->click();
        dialog = anywhere<ModalDialog>(QStringLiteral("addressSearchDialog"));
        results = dialog->findChild<PlaceResults*>();
        QCOMPARE(results->list()->count(), 0);
        box = child<QLineEdit>(dialog, QStringLiteral("addressSearchBox"));
        typeInto(box, QStringLiteral("시청"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(results->list()->count(), 1);
        Q_EMIT results->picked(
            Registry::instance().find<SearchAddressController>()->keptResults().first());
        QTRY_COMPARE(editor->arriveAddress(), QStringLiteral("서울 중구 세종대로 110"));
        QTRY_VERIFY(server.requestsTo(kDriving).size() > routesAsked);
        QVERIFY(ring->isVisible());
        QVERIFY(distanceText->isHidden());
        server.releaseHeld(kDriving);
        QTRY_COMPARE(editor->distance(), QStringLiteral("실패"));
        QVERIFY(dialog->isVisible());
        QVERIFY(ring->isHidden());
        QCOMPARE(distanceText->text(), QStringLiteral("13 km (실패)"));
        QCOMPARE(editor->arriveLat(), QStringLiteral("37.5665"));
        child<QPushButton>(dialog, QStringLiteral("addressSearchCancel"))->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());

        // The swap exchanges the ends at once.
        server.setReply(kDriving, 200, directionsReply("0", "12600"));
        const QString departure = editor->departAddress();
        child<QToolButton>(tab.get(), QStringLiteral("swapButton"))->click();
        QCOMPARE(editor->arriveAddress(), departure);
        QCOMPARE(child<QLabel>(tab.get(), QStringLiteral("arriveAddressText"))->text(), departure);
    }
};

DD_TEST(TestTabPage1)
#include "tst_tabpage1.moc"
