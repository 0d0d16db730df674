#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "controller/InputFormatters.h"
#include "employees/controller/CompanySummary.h"
#include "employees/controller/DelayTimeController.h"
#include "employees/controller/EmployeeDeleteDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/AdministratorHiddenMenuPage2.h"
#include "employees/view/AdministratorHiddenMenuPage5.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "orders/controller/DatePickerController.h"
#include "orders/view/OrderListParts.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

using OrderPaths::kList;

namespace {
const QString kRemovePath = QStringLiteral("/order/deleteRegiInfo");
const QString kDelaysPath = QStringLiteral("/users/getLevelDelayTime");
const QString kDelaysSavePath = QStringLiteral("/users/saveLevelDelayTimes");

// Orders by id and company, as the lists of the administrator pages answer them.
QByteArray pageOrders(const QList<QPair<int, QString>>& orders) {
    QJsonArray rows;
    for (const auto& [id, company] : orders)
        rows.append(OrderFixtures::order({{"regi_id", id}, {"regi_company", company}}));
    return OrderFixtures::listReply(rows);
}

// The text a page shows in place of its rows.
QString stateText(QWidget* page) {
    auto* label = page->findChild<QLabel*>(QStringLiteral("noData"));
    return label && label->isVisible() ? label->text() : QString();
}
} // namespace

// The order deletion, overview and delay pages as an administrator uses them.
class TestAdminPages : public ServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

    // The delay page over two delays (level 1 none, level 2 ten minutes), shown with a box for
    // each; none when the boxes did not come.
    std::unique_ptr<AdministratorHiddenMenuPage8> openTwoDelays() {
        server.setReply(kDelaysPath, 200,
                        R"([{"id":1,"level":1,"delay":0},{"id":2,"level":2,"delay":10}])");
        auto page = std::make_unique<AdministratorHiddenMenuPage8>();
        page->resize(800, 600);
        page->show();
        if (!QTest::qWaitFor([&page] { return page->delayBoxes().size() == 2; }))
            return nullptr;
        return page;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        QSettings().clear();
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
    }
    void cleanup() {
        deleteDialogs();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    void deletionPage() {
        AdministratorHiddenMenuPage5 page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* remove = child<QPushButton>(&page, QStringLiteral("deleteOrders"));
        QCOMPARE(stateText(&page), QStringLiteral("조회된 데이터가 없습니다."));
        QVERIFY(!remove->isEnabled());

        // A failure is not an empty day: the page says why, in its place and on a bar.
        server.setReply(kList, 200, R"({"success":false,"message":"조회 권한이 없습니다"})");
        child<QPushButton>(&page, QStringLiteral("deletionFetch"))->click();
        const QString refused = orderListFailureText(
            FailureMessage::reason(FailureKind::Refused, QStringLiteral("조회 권한이 없습니다")));
        QTRY_COMPARE(stateText(&page), refused);
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->text(), refused);

        auto* dates = Registry::instance().find<DatePickerController>();
        dates->deletionStartDate.set(QStringLiteral("2024-01-01"));
        server.setReply(kList, 200, pageOrders({{7, "ABC상사"}, {6, "한빛"}, {5, "abc물류"}}));
        child<QPushButton>(&page, QStringLiteral("deletionFetch"))->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 3);
        QCOMPARE(server.lastRequest().formValue("startDate"), QStringLiteral("2024-01-01"));

        // Typing alone does not narrow; Enter does.
        auto* search = child<QLineEdit>(&page, QStringLiteral("deletionSearch"));
        typeInto(search, QStringLiteral("abc"));
        QCOMPARE(page.grid()->model()->rowCount(), 3);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(page.grid()->model()->rowCount(), 2);

        // A tap in a row's check cell ticks it; the header box ticks what is shown.
        const QModelIndex box = page.grid()->model()->index(1, 0);
        QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {},
                          page.grid()->visualRect(box).center());
        QCOMPARE(list->checkedRegiIds.value(), QList<int>{5});
        QVERIFY(remove->isEnabled());
        QVERIFY(!page.checkAllBox()->isChecked());
        page.checkAllBox()->click();
        QCOMPARE(list->checkedRegiIds.value(), (QList<int>{7, 5}));
        QVERIFY(page.checkAllBox()->isChecked());

        // "삭제" asks first; "취소" sends nothing.
        remove->click();
        auto* dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        bool warns = false;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            warns = warns || l->text() == QStringLiteral("한번 삭제된 내역은 복구할 수 없습니다.");
        QVERIFY(warns);
        button(dialog, QStringLiteral("취소"))->click();
        QVERIFY(server.requestsTo(kRemovePath).isEmpty());

        server.setReply(kRemovePath, 200, R"({"status":"success"})");
        server.setReply(kList, 200, pageOrders({{6, "한빛"}}));
        remove->click();
        dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QPointer<ModalDialog> open(dialog);
        child<QPushButton>(dialog, QStringLiteral("confirmDelete"))->click();
        QTRY_VERIFY(!open);
        QCOMPARE(server.requestsTo(kRemovePath).size(), 1);
        QCOMPARE(server.requestsTo(kRemovePath).first().json().object().value("regi_ids"),
                 QJsonValue(QJsonArray{7, 5}));
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("데이터 삭제 성공"));
        QTRY_COMPARE(page.grid()->model()->rowCount(), 1);
        QVERIFY(list->checkedRegiIds.isEmpty());
        QVERIFY(!remove->isEnabled());
    }

    // A deletion whose server does not answer holds no one: its question can be left while it
    // waits, by its way out, Escape or the window's close button, and closes by itself once the
    // deletion ends, however long the list's reload after it takes. A lost answer is told on the
    // page until the user closes it, and the list then shows what the server holds.
    void theDeletionQuestionCanBeLeftWhileItWaits_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("취소") << QStringLiteral("취소");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("close button") << QStringLiteral("close");
        QTest::newRow("stays until the deletion ends") << QString();
    }
    void theDeletionQuestionCanBeLeftWhileItWaits() {
        QFETCH(QString, leave);
        AdministratorHiddenMenuPage5 page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        server.setReply(kList, 200, pageOrders({{7, "ABC상사"}, {6, "한빛"}}));
        child<QPushButton>(&page, QStringLiteral("deletionFetch"))->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 2);
        page.checkAllBox()->click();

        server.setReply(kRemovePath, 502, "");
        server.holdNext(kRemovePath);
        child<QPushButton>(&page, QStringLiteral("deleteOrders"))->click();
        auto* dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QPointer<ModalDialog> open(dialog);
        child<QPushButton>(dialog, QStringLiteral("confirmDelete"))->click();
        QTRY_COMPARE(server.heldWaiting(kRemovePath), 1);
        if (leave == u"취소")
            button(dialog, QStringLiteral("취소"))->click();
        else if (leave == u"Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (leave == u"close")
            dialog->close();
        if (!leave.isEmpty())
            QTRY_VERIFY(!open);
        QVERIFY(child<QPushButton>(&page, QStringLiteral("deleteOrders"))->isVisible());

        // The server did delete one of them; its list is read again, slowly.
        server.setReply(kList, 200, pageOrders({{6, "한빛"}}));
        server.holdNext(kList);
        server.releaseHeld(kRemovePath);
        QTRY_VERIFY(!open);
        InfoBar* bar = waitForBarTitled(&page, QStringLiteral("데이터 삭제 확인 필요"));
        QVERIFY(bar);
        QVERIFY(bar->isLasting());
        QVERIFY(bar->text().startsWith(QStringLiteral("응답을 제대로 받지 못했습니다.")));
        QCOMPARE(server.requestsTo(kRemovePath).size(), 1);
        QTRY_COMPARE(server.heldWaiting(kList), 1);
        server.releaseHeld(kList);
        QTRY_COMPARE(page.grid()->model()->rowCount(), 1);
        QCOMPARE(barTitled(&page, QStringLiteral("데이터 삭제 확인 필요")), bar);
    }

    // A second press of a deletion or a delay save told as unknown asks first, naming what the
    // first one sent; its 취소 sends nothing, its action sends once more. When the list read
    // after the lost answer showed the outcome, the press follows it and asks nothing extra.
    void aSecondPressOfAnUnclearWriteNamesTheFirst_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("readShows");
        for (const char* write : {"내역삭제", "딜레이 저장"}) {
            QTest::addRow("%s, the list unreadable after", write)
                << QString::fromUtf8(write) << false;
            QTest::addRow("%s, the list read after", write) << QString::fromUtf8(write) << true;
        }
    }
    void aSecondPressOfAnUnclearWriteNamesTheFirst() {
        QFETCH(QString, write);
        QFETCH(bool, readShows);
        const bool deletion = write == u"내역삭제";
        std::unique_ptr<QWidget> page;
        QString writePath;
        QString readPath;
        QPushButton* press = nullptr;
        if (deletion) {
            auto* p = new AdministratorHiddenMenuPage5;
            page.reset(p);
            page->resize(1300, 700);
            page->show();
            server.setReply(kList, 200, pageOrders({{7, "ABC상사"}, {6, "한빛"}}));
            child<QPushButton>(p, QStringLiteral("deletionFetch"))->click();
            QTRY_COMPARE(p->grid()->model()->rowCount(), 2);
            p->checkAllBox()->click();
            writePath = kRemovePath;
            readPath = kList;
            press = child<QPushButton>(p, QStringLiteral("deleteOrders"));
        } else {
            server.setReply(kDelaysPath, 200, R"([{"id":1,"level":1,"delay":5}])");
            auto* p = new AdministratorHiddenMenuPage8;
            page.reset(p);
            page->resize(800, 600);
            page->show();
            QTRY_COMPARE(p->delayBoxes().size(), 1);
            p->delayBoxes().at(0)->setText(QStringLiteral("7"));
            writePath = kDelaysSavePath;
            readPath = kDelaysPath;
            press = child<QPushButton>(p, QStringLiteral("saveDelays"));
        }
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The server carried the write out, but its answer was lost; the read after it fails or
        // shows the list as it was (the delay unchanged, the orders still there).
        server.setReply(writePath, 502, "");
        if (readShows)
            server.setReply(readPath, 200,
                            deletion ? pageOrders({{7, "ABC상사"}, {6, "한빛"}})
                                     : QByteArray(R"([{"id":1,"level":1,"delay":5}])"));
        else
            server.setReply(readPath, 500, "");
        const qsizetype readsBefore = server.requestsTo(readPath).size();
        const auto send = [&] {
            press->click();
            if (deletion) {
                auto* asked = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
                QVERIFY(asked);
                child<QPushButton>(asked, QStringLiteral("confirmDelete"))->click();
            }
        };
        send();
        QTRY_COMPARE(server.requestsTo(writePath).size(), 1);
        QTRY_VERIFY(server.requestsTo(readPath).size() > readsBefore);
        QTRY_VERIFY(!list->isLoading());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(press->isEnabled());

        press->click();
        auto* dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
        if (readShows) {
            // Asked as any first press: the deletion's own question, or none for the delays.
            if (deletion) {
                QVERIFY(dialog);
                QVERIFY(child<QPushButton>(dialog, QStringLiteral("confirmDelete")));
                QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("dialogText")) ||
                        !dialog->findChild<QLabel*>(QStringLiteral("dialogText"))
                             ->text()
                             .startsWith(u"앞서 "_qs));
                button(dialog, QStringLiteral("취소"))->click();
            } else {
                QVERIFY(!dialog);
                QTRY_COMPARE(server.requestsTo(writePath).size(), 2);
            }
            return;
        }
        QVERIFY(dialog);
        // The deletion's own question stays as it is; its 삭제 asks the second question over it.
        QPointer<ModalDialog> deletionQuestion;
        if (deletion) {
            deletionQuestion = dialog;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("정말로 삭제하시겠습니까?"));
            QCOMPARE(child<QLabel>(dialog, QStringLiteral("dialogText"))->text(),
                     QStringLiteral("한번 삭제된 내역은 복구할 수 없습니다."));
            child<QPushButton>(dialog, QStringLiteral("confirmDelete"))->click();
            dialog = page->findChild<ModalDialog*>(QStringLiteral("confirmRepeatedDeletion"));
            QVERIFY(dialog);
            QTRY_VERIFY(dialog->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("다시 삭제하시겠습니까?"));
        }
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("dialogText"));
        QVERIFY(text);
        const QString named = deletion ? u"(번호 7, 6)"_qs : u"(딜레이 시간)"_qs;
        QVERIFY2(text->text().startsWith(u"앞서 "_qs) && text->text().contains(named),
                 qPrintable(text->text()));
        QPointer<ModalDialog> open(dialog);
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!open);
        if (deletion) {
            QVERIFY(deletionQuestion);
            button(deletionQuestion, QStringLiteral("취소"))->click();
            QTRY_VERIFY(!deletionQuestion);
        }
        QCOMPARE(server.requestsTo(writePath).size(), 1);

        // Chosen knowingly, it goes once more.
        server.setReply(writePath, 200, deletion ? R"({"status":"success"})" : "");
        press->click();
        dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (deletion) {
            child<QPushButton>(dialog, QStringLiteral("confirmDelete"))->click();
            dialog = page->findChild<ModalDialog*>(QStringLiteral("confirmRepeatedDeletion"));
            QVERIFY(dialog);
            QTRY_VERIFY(dialog->isVisible());
        }
        QPushButton* again = button(dialog, deletion ? u"다시 삭제"_qs : u"다시 저장"_qs);
        QVERIFY(again);
        again->click();
        QTRY_COMPARE(server.requestsTo(writePath).size(), 2);
    }

    // The overview's fetch is none of the deletion page's business: its busy ring shows only
    // while the deletion list (or the desk's) is on its way.
    void overviewFetchLeavesTheDeletionRingAlone() {
        AdministratorHiddenMenuPage5 deletion;
        deletion.resize(1300, 700);
        deletion.show();
        QVERIFY(QTest::qWaitForWindowExposed(&deletion));
        auto* ring = child<QProgressBar>(&deletion, QStringLiteral("deletionLoading"));
        server.setReply(kList, 200, pageOrders({{3, "가"}, {2, "나"}}));

        server.holdNext(kList);
        QCoro::Task<bool> overview = list->fetchDataForAdmin("2024-03-01", "2024-03-31");
        QTRY_COMPARE(server.requestsTo(kList).size(), 1);
        QTest::qWait(50);
        QVERIFY(!list->isLoading());
        QVERIFY(!ring->isVisible());
        QCOMPARE(stateText(&deletion), QStringLiteral("조회된 데이터가 없습니다."));
        server.releaseHeld(kList);
        QVERIFY(await(std::move(overview)));
        QCOMPARE(list->infoListForAdmin.size(), 2);

        Registry::instance().find<DatePickerController>()->deletionStartDate.set(
            QStringLiteral("2024-01-01"));
        child<QPushButton>(&deletion, QStringLiteral("deletionFetch"))->click();
        QTRY_COMPARE(deletion.grid()->model()->rowCount(), 2);
        QVERIFY(!ring->isVisible());
    }

    void overviewSelectionLeavesTheEditorAlone() {
        auto* editor = Registry::instance().find<UpdateInfoController>();
        editor->initData(GetInfo::fromJson(OrderFixtures::order({{"regi_id", 99}})));
        editor->memoForOffice.set(QStringLiteral("아직 저장하지 않은 메모"));
        AdministratorHiddenMenuPage2 page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(stateText(&page), QStringLiteral("No data available"));

        server.setReply(kList, 200, pageOrders({{3, "가"}, {2, "나"}}));
        child<QPushButton>(&page, QStringLiteral("adminFetch"))->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 2);
        QVERIFY(page.summaryTable()->rowCount() >= 5); // a program's two rows and three totals

        // With four programs every row of the totals shows, "합계" and "차액" among them: the
        // box takes the room the page has rather than scroll.
        QJsonArray four;
        const QStringList programs = {QStringLiteral("드라벨론"), QStringLiteral("칼데온"),
                                      QStringLiteral("모르픽"), QStringLiteral("티넬로")};
        for (int i = 0; i < 8; ++i)
            four.append(OrderFixtures::order({{"regi_id", 10 + i},
                                              {"regi_level", QStringLiteral("4")},
                                              {"regi_program", programs.at(i % 4)}}));
        server.setReply(kList, 200, OrderFixtures::listReply(four));
        child<QPushButton>(&page, QStringLiteral("adminFetch"))->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 8);
        QTableWidget* totals = page.summaryTable();
        QVERIFY(totals->rowCount() > 6);
        // The page lays itself out again in a later turn, which a loaded machine may take a while
        // to reach.
        const auto allRowsShow = [totals] {
            const int last = totals->rowCount() - 1;
            return !totals->verticalScrollBar()->isVisible() &&
                   totals->viewport()->height() >=
                       totals->rowViewportPosition(last) + totals->rowHeight(last);
        };
        QTRY_VERIFY(allRowsShow());
        server.setReply(kList, 200, pageOrders({{3, "가"}, {2, "나"}}));
        child<QPushButton>(&page, QStringLiteral("adminFetch"))->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 2);

        page.grid()->selectRow(1);
        QCOMPARE(list->selectedInfoForAdmin()->regi_id, 2);
        QCOMPARE(editor->regiId(), QStringLiteral("99"));
        QCOMPARE(editor->memoForOffice(), QStringLiteral("아직 저장하지 않은 메모"));

        // A failure while rows are shown keeps them and says why on a bar.
        route(kList, kClosed, {});
        const QString unreachable =
            orderListFailureText(FailureMessage::reason(FailureKind::NoConnection));
        child<QPushButton>(&page, QStringLiteral("adminFetch"))->click();
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->text(),
                 unreachable + QStringLiteral(" 마지막으로 불러온 목록을 보여 드립니다."));
        QCOMPARE(page.grid()->model()->rowCount(), 2);
        // With nothing to show, the page says why in place of the rows, not "No data available".
        list->infoListForAdmin.set({});
        QCOMPARE(stateText(&page), unreachable);
    }

    // Fares past what 32 bits hold are listed and counted in the overview's totals, as any other.
    void overviewTotalsCountAmountsPast32Bits_data() {
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("payPlus");
        QTest::addColumn<QString>("driverPay");
        QTest::newRow("just past") << "2147483648"
                                   << "0"
                                   << "28000";
        QTest::newRow("three billion with an extra fare") << "3000000000"
                                                          << "2147483648"
                                                          << "2147483648";
        QTest::newRow("the largest") << "999999999999"
                                     << "0"
                                     << "999999999999";
    }
    void overviewTotalsCountAmountsPast32Bits() {
        QFETCH(QString, pay);
        QFETCH(QString, payPlus);
        QFETCH(QString, driverPay);
        AdministratorHiddenMenuPage2 page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QJsonArray orders;
        orders.append(OrderFixtures::order({{"regi_id", 1}, {"regi_level", "4"}}));
        orders.append(OrderFixtures::order({{"regi_id", 2},
                                            {"regi_level", "4"},
                                            {"regi_pay", pay},
                                            {"regi_pay_plus", payPlus},
                                            {"regi_pay_for_driver", driverPay}}));
        server.setReply(kList, 200, OrderFixtures::listReply(orders));
        child<QPushButton>(&page, QStringLiteral("adminFetch"))->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 2);
        QTableWidget* totals = page.summaryTable();
        const int sumColumn = SummaryTable::headers().indexOf(QStringLiteral("합계"));
        const int companyColumn = SummaryTable::headers().indexOf(QStringLiteral("업체"));
        int sumRow = -1;
        for (int r = 0; r < totals->rowCount(); ++r)
            if (totals->item(r, companyColumn) &&
                totals->item(r, companyColumn)->text() == QStringLiteral("합계"))
                sumRow = r;
        QVERIFY(sumRow >= 0);
        const qint64 fares = 35000 + pay.toLongLong() + payPlus.toLongLong();
        const qint64 driverFares = 28000 + driverPay.toLongLong();
        QCOMPARE(totals->item(sumRow, sumColumn)->text(), StringNumberFormatter::amount(fares));
        QCOMPARE(totals->item(sumRow + 1, sumColumn)->text(),
                 StringNumberFormatter::amount(driverFares));
        QCOMPARE(totals->item(sumRow + 2, sumColumn)->text(),
                 StringNumberFormatter::amount(fares - driverFares));
    }

    // Every title of the overview shows whole at the column widths the grid starts with: one too
    // wide for its column takes a second line in the header's height rather than lose its end.
    void overviewTitlesShowWhole() {
        AdministratorHiddenMenuPage2 page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QHeaderView* header = page.grid()->horizontalHeader();
        // The title's white pixels within its section.
        const auto ink = [header](int section) {
            const QRect cell(header->sectionViewportPosition(section), 0,
                             header->sectionSize(section), header->height());
            const QImage shot = header->viewport()->grab(cell).toImage();
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    count += shot.pixelColor(x, y).lightness() > 128 ? 1 : 0;
            return count;
        };
        QStringList cut;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            header->setOffsetToSectionPosition(header->visualIndex(section));
            const int width = header->sectionSize(section);
            const int shown = ink(section);
            header->resizeSection(section, 300);
            const int whole = ink(section);
            header->resizeSection(section, width);
            // Drawn at another place, a whole title's pixels differ by a few in a hundred.
            if (shown < whole * 93 / 100)
                cut << QStringLiteral("%1 (%2 of %3)").arg(title).arg(shown).arg(whole);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    void delayPageThatCannotLoadSaysWhyAndTriesAgain() {
        server.setReply(kDelaysPath, 500, "");
        AdministratorHiddenMenuPage8 page;
        page.resize(800, 600);
        page.show();
        QTRY_COMPARE(stateText(&page),
                     FailureMessage::text(QStringLiteral("딜레이 시간을 불러오지 못했습니다."),
                                          Failure{FailureKind::Refused, {}, {}}));
        server.setReply(kDelaysPath, 200, R"([{"id":1,"level":1,"delay":5}])");
        child<QPushButton>(&page, QStringLiteral("reloadDelays"))->click();
        QTRY_COMPARE(page.delayBoxes().size(), 1);
        QVERIFY(!page.controller().loadFailure());
    }

    void delayPage() {
        const auto page = openTwoDelays();
        QVERIFY(page);
        QLineEdit* second = page->delayBoxes().at(1);
        second->selectAll();
        QTest::keyClicks(second, QStringLiteral("15a"));
        QCOMPARE(second->text(), QStringLiteral("15"));
        QCOMPARE(page->controller().delayTimes.at(1).delay, 15);

        // Emptied digit by digit: refused, nothing sent.
        QTest::keyClick(second, Qt::Key_Backspace);
        QTest::keyClick(second, Qt::Key_Backspace);
        QCOMPARE(second->text(), QString());
        child<QPushButton>(page.get(), QStringLiteral("saveDelays"))->click();
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("저장실패"));
        QVERIFY(server.requestsTo(kDelaysSavePath).isEmpty());

        QTest::keyClicks(second, QStringLiteral("20"));
        server.setReply(kDelaysSavePath, 200, "");
        server.setReply(kDelaysPath, 200,
                        R"([{"id":1,"level":1,"delay":0},{"id":2,"level":2,"delay":20}])");
        child<QPushButton>(page.get(), QStringLiteral("saveDelays"))->click();
        QTRY_COMPARE(server.requestsTo(kDelaysSavePath).size(), 1);
        QCOMPARE(server.requestsTo(kDelaysSavePath).first().json().array().at(1).toObject(),
                 (QJsonObject{{"id", 2}, {"level", 2}, {"delay", 20}}));
        QTRY_COMPARE(lastBar(page.get())->title(), QStringLiteral("저장성공"));
        QCOMPARE(page->delayBoxes().at(1)->text(), QStringLiteral("20"));
    }

    // A delay box takes whole minutes: what it refuses, typed or pasted, it says why it refused,
    // and it keeps the delay that will be sent.
    void aDelayBoxSaysWhyItRefuses_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        for (const char* how : {"typed", "pasted"}) {
            const QString h = QString::fromLatin1(how);
            QTest::addRow("%s decimal", how) << h << "1.5" << (h == u"typed" ? "15" : "10");
            QTest::addRow("%s negative", how) << h << "-5" << (h == u"typed" ? "5" : "10");
            QTest::addRow("%s 1e5", how) << h << "1e5" << (h == u"typed" ? "15" : "10");
            QTest::addRow("%s unit", how)
                << h << QStringLiteral("3분") << (h == u"typed" ? "3" : "10");
            QTest::addRow("%s emoji", how)
                << h << QStringLiteral("3\U0001F600") << (h == u"typed" ? "3" : "10");
        }
        QTest::newRow("typed, too many digits") << "typed"
                                                << "1234567"
                                                << "123456";
        QTest::newRow("pasted, too many digits") << "pasted"
                                                 << "1234567"
                                                 << "10";
    }
    void aDelayBoxSaysWhyItRefuses() {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        const auto page = openTwoDelays();
        QVERIFY(page);
        QLineEdit* second = page->delayBoxes().at(1);
        second->setFocus();
        second->selectAll();
        if (how == u"typed")
            second->clear();
        typeOrPaste(second, how, input);
        QCOMPARE(second->text(), shown);
        QCOMPARE(page->controller().delayTimes.at(1).delay, shown.toInt());
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("입력 확인"));
    }

    // "저장" pressed with the keyboard or the mouse keeps the focus while the save runs: no delay
    // box takes it over with its text selected, where the next digit typed would replace a
    // level's delay that the user did not choose.
    void delaySaveKeepsTheFocusOffTheBoxes() {
        server.setReply(kDelaysSavePath, 200, "");
        const auto page = openTwoDelays();
        QVERIFY(page);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* save = child<QPushButton>(page.get(), QStringLiteral("saveDelays"));
        save->setFocus();
        server.holdNext(kDelaysSavePath);
        QTest::keyClick(save, Qt::Key_Space);
        QTRY_COMPARE(server.requestsTo(kDelaysSavePath).size(), 1);
        QVERIFY(!save->isEnabled());
        for (QLineEdit* box : page->delayBoxes())
            QVERIFY(!box->hasFocus());
        server.releaseHeld(kDelaysSavePath);
        QTRY_VERIFY(save->isEnabled());
        QTRY_VERIFY(save->hasFocus());
    }
};

DD_TEST(TestAdminPages)
#include "tst_adminpages.moc"
