#include "FailureText.h"
#include "LayoutCheck.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "ViewTestSupport.h"

#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "controller/SearchAddressController.h"
#include "customers/view/CustomersDashboard.h"
#include "employees/controller/NavigationController.h"
#include "employees/view/EmployeeDashboard.h"
#include "employees/view/EmployeesPage2.h"
#include "employees/view/EmployeesPage3.h"
#include "orders/controller/TabBarController.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/DashBoardPage.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"
#include "view/NavigationPane.h"
#include "view/NoticeDialogs.h"
#include "view/PageStack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kNotices = QStringLiteral("/notice/getNotice");
const QString kAdd = QStringLiteral("/notice/addNotice");

QByteArray noticeJson(int id, int isRead, int postType, int writer = 7) {
    return QStringLiteral(
               R"({"id":%1,"notice_title":"공지 %1","notice_content":"내용 %1",)"
               R"("notice_writer":%4,"notice_created_date_time":"2024-02-%5T23:30:00.000Z",)"
               R"("user_name":"김사무","post_type":%3,"isRead":%2})")
        .arg(id)
        .arg(isRead)
        .arg(postType)
        .arg(writer)
        .arg(1 + id % 28, 2, 10, QLatin1Char('0'))
        .toUtf8();
}

QByteArray noticeList(const QByteArrayList& rows) {
    return "{\"success\":true,\"infoData\":[" + rows.join(',') + "]}";
}

QByteArray readNotices(int count) {
    QByteArrayList rows;
    for (int i = 1; i <= count; ++i)
        rows << noticeJson(i, 1, 0);
    return noticeList(rows);
}

// The board as the shells hold it: beside the navigation, in a holder that its bars lie in.
DashBoardPage* boardBesideNavigation(QWidget& window) {
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto* navigation = new QWidget(&window);
    navigation->setFixedWidth(80);
    auto* holder = new QWidget(&window);
    InfoBarLayer::makeHost(holder);
    auto* inHolder = new QVBoxLayout(holder);
    inHolder->setContentsMargins(0, 0, 0, 0);
    auto* page = new DashBoardPage(holder);
    inHolder->addWidget(page);
    row->addWidget(navigation);
    row->addWidget(holder);
    return page;
}

// A bar told of the board lies on the board, not over the navigation beside it.
bool liesOn(const QWidget* bar, const QWidget* page) {
    const QWidget* window = page->window();
    return bar && QRect(page->mapTo(window, QPoint()), page->size())
                      .contains(QRect(bar->mapTo(window, QPoint()), bar->size()));
}

void pressHotKey(QWidget* window) {
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
}
} // namespace

class TestShells : public ServerTestBase {
    Q_OBJECT

    LoginController* signedIn(int companyLevel, int userLevel) {
        return signInForTest(companyLevel, userLevel);
    }

    static QStringList labels(const DashBoardPage& page) {
        QStringList out;
        for (NoticeRow* row : page.rows())
            out << (row->labelInRed() ? QStringLiteral("!") : QString()) + row->label();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        Registry::instance().clear();
        // As the main window's start does: the shell's order entry page finds these.
        StartupRegistrations::registerMainControllers();
        server.setReply(kNotices, 200, readNotices(0));
    }
    void cleanup() {
        QTest::qWait(50);
        Registry::instance().clear();
    }

    void hotKeyTogglesTheAdministratorItems_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::addColumn<int>("userLevel");
        QTest::addColumn<bool>("administrator");
        QTest::newRow("office administrator") << 0 << 1 << true;
        QTest::newRow("office worker") << 0 << 2 << false;
    }
    void hotKeyTogglesTheAdministratorItems() {
        QFETCH(int, companyLevel);
        QFETCH(int, userLevel);
        QFETCH(bool, administrator);
        signedIn(companyLevel, userLevel);
        EmployeeDashboard shell;
        shell.resize(1500, 800);
        shell.show();
        shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        QCOMPARE(shell.pages()->pageCount(), 12); // every page exists for every office user
        QCOMPARE(shell.pane()->titles().size(), 4);
        QCOMPARE(shell.pane()->list()->count(), 5); // with the separator
        QCOMPARE(shell.hotKey() != nullptr, administrator);

        pressHotKey(shell.currentPage());
        QCOMPARE(shell.pane()->titles().size(), administrator ? 12 : 4);
        if (!administrator)
            return;
        QCOMPARE(shell.pane()->titles().at(11), QStringLiteral("레벨별딜레이시간"));
        // Holding the keys repeats the key press; that toggles nothing further.
        qt_sendShortcutOverrideEvent(&shell, 0, Qt::Key_H,
                                     Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
                                     QString(), true);
        QCOMPARE(shell.pane()->titles().size(), 12);

        // Selecting an administrator item, then hiding the items, lands on the notice board.
        shell.pane()->list()->setCurrentRow(NavigationPane::entryForIndex(8));
        QCOMPARE(shell.controller().selectedIndex(), 8);
        QCOMPARE(qobject_cast<QWidget*>(shell.currentPage()), shell.pages()->page(8));
        pressHotKey(shell.currentPage());
        QCOMPARE(shell.pane()->titles().size(), 4);
        QCOMPARE(shell.controller().selectedIndex(), 0);
        QVERIFY(qobject_cast<DashBoardPage*>(shell.currentPage()));
    }

    // The hot key changes the rail's items while the keys stay on a control of the page: the
    // rail's current item stays where it was (a list view tells a screen reader of a move to
    // its current item whenever that changes), and the keys stay on the control.
    void theHotKeyLeavesTheKeysAndTheRailWhereTheyWere_data() {
        QTest::addColumn<int>("presses"); // 1 shows the administrator's items, 2 hides them
        QTest::newRow("the items shown") << 1;
        QTest::newRow("the items hidden again") << 2;
    }
    void theHotKeyLeavesTheKeysAndTheRailWhereTheyWere() {
        QFETCH(int, presses);
        signedIn(0, 1);
        EmployeeDashboard shell;
        shell.resize(1366, 768);
        shell.show();
        shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        shell.controller().changeIndex(3); // 업체등록
        QWidget* remove = nullptr;         // a control of the page, as 정보삭제 is
        for (auto* b : shell.currentPage()->findChildren<QAbstractButton*>())
            if (!remove && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                remove = b;
        QVERIFY(remove);
        remove->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(remove->hasFocus());
        QListWidget* rail = shell.pane()->list();
        QSignalSpy moved(rail->selectionModel(), &QItemSelectionModel::currentChanged);
        for (int i = 0; i < presses; ++i)
            pressHotKey(remove);
        QCOMPARE(shell.pane()->titles().size(), presses == 1 ? 12 : 4);
        QCOMPARE(rail->currentItem()->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("업체등록"));
        QCOMPARE(moved.size(), 0);
        QCOMPARE(QApplication::focusWidget(), remove);
    }

    void pagesAreBuiltWhenFirstShown() {
        signedIn(0, 2);
        EmployeeDashboard shell;
        PageStack& pages = *shell.pages();
        QVERIFY(qobject_cast<DashBoardPage*>(pages.page(0)));
        for (int i = 1; i < pages.pageCount(); ++i)
            QVERIFY2(!pages.page(i), qPrintable(QString::number(i)));
        // The order entry page registers its controllers as it is built, not before.
        QVERIFY(!Registry::instance().isRegistered<TabBarController>());

        shell.controller().changeIndex(2);
        QWidget* entry = pages.page(2);
        QVERIFY(qobject_cast<EmployeesPage2*>(entry));
        QCOMPARE(shell.currentPage(), entry);
        QVERIFY(Registry::instance().isRegistered<TabBarController>());
        QVERIFY(!pages.page(1));
        shell.controller().changeIndex(0);
        shell.controller().changeIndex(2);
        QCOMPARE(pages.page(2), entry); // kept, with what was typed into it
    }

    // A lasting bar told on a page stays readable and closable after the user went to another
    // page and back: the stack raises the page it shows, never above the bar.
    void aBarStaysAboveThePagesShownAfterIt() {
        signedIn(0, 2);
        EmployeeDashboard shell;
        shell.resize(1366, 768);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        PageStack& pages = *shell.pages();
        QPointer<InfoBar> bar = InfoBarLayer::show(
            pages.page(0), QStringLiteral("정보수정 확인 필요"),
            QStringLiteral("응답을 제대로 받지 못했습니다."), InfoBarSeverity::Warning, true);
        QVERIFY(bar);
        shell.controller().changeIndex(2);
        shell.controller().changeIndex(0);
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QWidget* atBar = pages.childAt(bar->geometry().center());
        QVERIFY2(atBar == bar || bar->isAncestorOf(atBar),
                 atBar ? atBar->metaObject()->className() : "nothing");
    }

    // The register page uses the address search that the order entry page also registers; it
    // may be the first of the two to be shown.
    void theRegisterPageShownFirstHasItsAddressSearch() {
        signedIn(0, 2);
        EmployeeDashboard shell;
        QVERIFY(!Registry::instance().isRegistered<SearchAddressController>());
        shell.controller().changeIndex(3);
        QVERIFY(qobject_cast<EmployeesPage3*>(shell.currentPage()));
        QVERIFY(!shell.pages()->page(2));
        QVERIFY(Registry::instance().isRegistered<SearchAddressController>());
    }

    void paneSelectionSkipsTheSeparator() {
        signedIn(0, 2);
        EmployeeDashboard shell;
        shell.show();
        shell.pane()->list()->setCurrentRow(3);
        QCOMPARE(shell.controller().selectedIndex(), 2);
        QVERIFY(qobject_cast<EmployeesPage2*>(shell.currentPage()));
        QCOMPARE(shell.currentPage(), shell.pages()->page(2));
        shell.controller().changeIndex(3);
        QCOMPARE(shell.pane()->list()->currentRow(), 4);
        QCOMPARE(shell.pane()->width(), 75);
        QTest::mouseClick(shell.pane()->menuButton(), Qt::LeftButton);
        QCOMPARE(shell.pane()->width(), 200);
        QCOMPARE(shell.pane()->list()->item(4)->text(), QStringLiteral("업체등록"));
    }

    void customerShellHasFourItemsAndNoMenu() {
        signedIn(1, 1);
        CustomersDashboard shell;
        shell.show();
        QCOMPARE(shell.pane()->titles(),
                 QStringList({"공지사항", "운행정보", "운행접수", "카드결제"}));
        QVERIFY(!shell.pane()->menuButton());
        QVERIFY(qobject_cast<DashBoardPage*>(shell.currentPage()));
        pressHotKey(shell.currentPage());
        QCOMPARE(shell.pane()->titles().size(), 4);
    }

    // Compact panes show icons only: each item says what it is in its tool tip, and draws an
    // icon, in both shells.
    void everyPaneItemHasATooltipAndAnIcon_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::newRow("office") << 0;
        QTest::newRow("customer") << 1;
    }
    void everyPaneItemHasATooltipAndAnIcon() {
        QFETCH(int, companyLevel);
        signedIn(companyLevel, 1);
        std::unique_ptr<QWidget> shell;
        NavigationPane* pane = nullptr;
        if (companyLevel == 0) {
            auto* office = new EmployeeDashboard;
            office->controller().toggleHiddenItemVisibility(); // the administrator items too
            pane = office->pane();
            shell.reset(office);
        } else {
            auto* customer = new CustomersDashboard;
            pane = customer->pane();
            shell.reset(customer);
        }
        QStringList tips;
        for (int entry = 0; entry < pane->list()->count(); ++entry) {
            QListWidgetItem* item = pane->list()->item(entry);
            if (entry == 1)
                continue; // the separator
            tips << item->toolTip();
            QVERIFY(!item->icon().pixmap(20, 20, QIcon::Normal).isNull());
        }
        QCOMPARE(tips, pane->titles());
        if (pane->menuButton())
            QVERIFY(!pane->menuButton()->toolTip().isEmpty());
    }

    void noticePager_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("pagers"); // before and after each press of next
        QTest::addColumn<int>("rowsOnLastPage");
        QTest::newRow("no notices") << 0 << QStringList({"1/0", "1/0"}) << 1;
        QTest::newRow("12 notices") << 12 << QStringList({"1/1", "1/1"}) << 13;
        QTest::newRow("13 notices") << 13 << QStringList({"1/2", "2/2", "2/2"}) << 2;
    }
    void noticePager() {
        QFETCH(int, count);
        QFETCH(QStringList, pagers);
        server.setReply(kNotices, 200, readNotices(count));
        signedIn(0, 2);
        DashBoardPage page;
        page.show();
        QCOMPARE(page.pagerText(), pagers.first());
        QCOMPARE(page.rows().first()->title(), QStringLiteral("프로그램 설명서"));
        auto* next = page.findChild<QPushButton*>(QStringLiteral("nextPage"));
        for (int i = 1; i < pagers.size(); ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(page.pagerText(), pagers.at(i));
        }
        QTEST(int(page.rows().size()), "rowsOnLastPage");
        if (count == 13)
            QCOMPARE(page.rows().last()->title(), QStringLiteral("공지 13"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("previousPage")),
                          Qt::LeftButton);
        QCOMPARE(page.pagerText().left(2), QStringLiteral("1/"));
    }

    void labelsFollowTheReader_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("writeButton");
        QTest::newRow("office") << 0 << QStringList({"공지", "고객", "기사", "모두", "!고객"})
                                << true;
        QTest::newRow("customer") << 1 << QStringList({"공지", "공지", "공지", "공지", "!신규"})
                                  << false;
    }
    void labelsFollowTheReader() {
        QFETCH(int, companyLevel);
        QFETCH(bool, writeButton);
        server.setReply(kNotices, 200,
                        noticeList({noticeJson(1, 1, 0), noticeJson(2, 1, 1), noticeJson(3, 1, 5),
                                    noticeJson(4, 0, 0)}));
        signedIn(companyLevel, 1);
        DashBoardPage page;
        QTEST(labels(page), "labels");
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("writeButton")) != nullptr,
                 writeButton);
    }

    // A board whose notices could not be loaded says so under the manual entry, instead of
    // looking like a board without notices; a later load that succeeds takes the words away.
    void aFailedLoadIsSaidOnTheBoard() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl()); // the server is down
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        auto* failure = page->findChild<QLabel*>(QStringLiteral("noticeLoadFailure"));
        QVERIFY(failure && failure->isVisible());
        // It says what failed and why, in Korean.
        QCOMPARE(failure->text(), QStringLiteral("공지사항을 불러오지 못했습니다. ") +
                                      FailureMessage::reason(FailureKind::NoConnection));
        QCOMPARE(FailureText::fault(QString(), failure->text()), QString());
        QCOMPARE(page->rows().size(), 1);

        resetServer();
        server.setReply(kNotices, 200, readNotices(2));
        await(findController<NoticeController>()->reloadNoticeData(7, true));
        QVERIFY(!failure->isVisible());
        QCOMPARE(page->rows().size(), 3);
    }

    // A board the server refused with an error status is a failed board, not one without
    // notices: it says so with the server's words, shown as text and cut like every message.
    void anErrorStatusIsSaidOnTheBoardWithTheServersWords() {
        const QString said = QStringLiteral("<b>점검 중</b><img src=\"file:///etc/hostname\">") +
                             QString(3000, u'가');
        server.setReply(kNotices, 500,
                        QJsonDocument(QJsonObject{{QStringLiteral("message"), said}})
                            .toJson(QJsonDocument::Compact));
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        auto* failure = page->findChild<QLabel*>(QStringLiteral("noticeLoadFailure"));
        QVERIFY(failure);
        QTRY_VERIFY(failure->isVisible());
        QCOMPARE(failure->text(), QStringLiteral("공지사항을 불러오지 못했습니다. ") +
                                      FailureMessage::reason(FailureKind::Refused, said));
        QVERIFY(failure->text().size() < 200);
        QCOMPARE(failure->textFormat(), Qt::PlainText);
        QCOMPARE(page->rows().size(), 1);
    }

    void openingAnUnreadNoticeMarksItReadOnce() {
        server.setReply(kNotices, 200, noticeList({noticeJson(4, 0, 2)}));
        server.setReply(QStringLiteral("/notice/markAsRead"), FakeReply::text("ok"));
        signedIn(0, 2);
        auto* notices = findController<NoticeController>();
        QCOMPARE(notices->unreadCount(), 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        page->resize(1500, 800);
        window.show();
        QTest::mouseClick(page->rows().at(1), Qt::LeftButton);
        auto* dialog = window.findChild<NoticePostDialog*>();
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(notices->unreadCount(), 0);
        QCOMPARE(labels(*page), QStringList({"공지", "모두"}));
        QTRY_COMPARE(server.requestsTo(QStringLiteral("/notice/markAsRead")).size(), 1);
        QCOMPARE(server.lastRequest().form(),
                 (QList<QPair<QString, QString>>{{"userId", "7"}, {"postId", "4"}}));
        // A click beside the dialog closes it; opening the notice again sends nothing.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!window.findChild<NoticePostDialog*>());
        QTest::mouseClick(page->rows().at(1), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(server.requestsTo(QStringLiteral("/notice/markAsRead")).size(), 1);
        QVERIFY(window.findChild<NoticePostDialog*>()->isOpen());
    }

    // A long title is cut to its column with "…": the board stays as wide as its window, "제목"
    // over eight ninths of the band and "작성일" over the last, the dates in view. The reading
    // dialog shows the title whole, over several lines inside its card.
    void aLongTitleIsCutOnTheBoardAndWholeInTheDialog() {
        QString title;
        for (int i = 0; i < 30; ++i)
            title += QStringLiteral("긴제목의공지사항 ");
        QByteArray row = noticeJson(4, 1, 0);
        row.replace(QByteArray("\"공지 4\""), QByteArray("\"" + title.toUtf8() + "\""));
        server.setReply(kNotices, 200, noticeList({row}));
        signedIn(0, 2);
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        auto* page = new DashBoardPage(&window);
        layout->addWidget(page);
        window.show();
        QTRY_COMPARE(page->rows().size(), 2);
        QTest::qWait(50);
        QVERIFY2(page->minimumSizeHint().width() <= 1280,
                 qPrintable(QString::number(page->minimumSizeHint().width())));
        NoticeRow* notice = page->rows().at(1);
        QCOMPARE(notice->title(), title);
        QLabel* shown = nullptr;
        QLabel* date = nullptr;
        for (QLabel* label : notice->findChildren<QLabel*>()) {
            if (label->text().endsWith(QStringLiteral("…")))
                shown = label;
            if (label->text() == QStringLiteral("2024-02-05"))
                date = label;
        }
        QVERIFY(shown && date);
        QVERIFY(LayoutCheck::visibleRect(date, &window) ==
                QRect(date->mapTo(&window, QPoint()), date->size()));
        const auto* titleHead = page->findChild<QLabel*>(QStringLiteral("titleHead"));
        const auto* dateHead = page->findChild<QLabel*>(QStringLiteral("dateHead"));
        const int band = dateHead->geometry().right() - titleHead->geometry().left();
        QVERIFY2(qAbs(titleHead->width() - band * 8 / 9) <= 8,
                 qPrintable(QStringLiteral("%1 of %2").arg(titleHead->width()).arg(band)));
        QVERIFY(qAbs(date->mapTo(&window, QPoint()).x() - dateHead->mapTo(&window, QPoint()).x()) <=
                8);

        QTest::mouseClick(notice, Qt::LeftButton);
        auto* dialog = window.findChild<NoticePostDialog*>();
        QVERIFY(dialog && dialog->isOpen());
        auto* whole = dialog->findChild<QLabel*>(QStringLiteral("noticeTitle"));
        QCOMPARE(whole->text(), title);
        QTRY_VERIFY(whole->height() >= whole->heightForWidth(whole->width()));
        QVERIFY(whole->height() > 2 * whole->fontMetrics().height());
        QVERIFY(dialog->card()->geometry().contains(
            QRect(whole->mapTo(dialog, QPoint()), whole->size())));
        LayoutCheck::screenshot(&window, QStringLiteral("notice-long-title"));
    }

    void manualRowOpensTheManual() {
        signedIn(1, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        QTest::mouseClick(page->rows().first(), Qt::LeftButton);
        auto* manual = window.findChild<NoticeManualDialog*>();
        QVERIFY(manual && manual->isOpen());
        QCOMPARE(NoticeManualDialog::pageImages().size(), 5);
        QTest::mouseClick(manual->findChild<QPushButton*>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<NoticeManualDialog*>());
    }

    void writtenNoticeIsPostedAndListed() {
        signedIn(0, 1);
        QByteArrayList rows;
        server.setHandler(kAdd, [&rows](const RecordedRequest& r) {
            rows << noticeJson(20, 1, r.formValue(QStringLiteral("type")).toInt());
            return FakeReply::json(QByteArray("{\"success\":true}"));
        });
        server.setHandler(kNotices, [&rows](const RecordedRequest&) {
            return FakeReply::json(noticeList(rows));
        });
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("writeButton")),
                          Qt::LeftButton);
        auto* dialog = window.findChild<NoticeWriteDialog*>();
        QVERIFY(dialog);
        // The title is one line: Enter adds no line to it.
        auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("titleBox"));
        QVERIFY(title);
        QTest::keyClicks(title, "Title");
        QTest::keyClick(title, Qt::Key_Return);
        auto* content = dialog->findChild<QPlainTextEdit*>(QStringLiteral("contentBox"));
        QTest::keyClicks(content, "Body");
        ViewTest::button(dialog, QStringLiteral("모두"))->click();
        // Tab leaves the content for the controls under it, as everywhere, and "등록" is
        // reached without the mouse.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        content->setFocus();
        QTRY_VERIFY(content->hasFocus());
        QAbstractButton* post = ViewTest::button(dialog, QStringLiteral("등록"));
        for (int i = 0; i < 6 && !post->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(post->hasFocus());
        QCOMPARE(content->toPlainText(), QStringLiteral("Body"));
        QPointer<NoticeWriteDialog> guard = dialog;
        QTest::keyClick(post, Qt::Key_Space);
        QTRY_VERIFY(!guard);
        QCOMPARE(server.requestsTo(kAdd).first().form(),
                 (QList<QPair<QString, QString>>{{"writer", "7"},
                                                 {"noticeTitle", "Title"},
                                                 {"noticeContent", "Body"},
                                                 {"type", "2"}}));
        QCOMPARE(page->rows().size(), 2);
        QCOMPARE(page->rows().last()->title(), QStringLiteral("공지 20"));
        QVERIFY(!findController<NoticeController>()->isBusy());

        // A second write dialog starts empty, with the audience chosen last time.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("writeButton")),
                          Qt::LeftButton);
        auto* again = window.findChild<NoticeWriteDialog*>();
        QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("titleBox"))->text(), QString());
        QVERIFY(qobject_cast<QRadioButton*>(ViewTest::button(again, QStringLiteral("모두")))
                    ->isChecked());
    }

    // A notice being written is never thrown away unasked: Escape keeps the dialog as it is;
    // the close button, by Enter, Space or a click, and a click beside the card ask first.
    // "취소" (or Escape) in the question keeps the notice; "닫기" lets it go.
    void aTypedNoticeIsNotClosedUnasked_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer"); // empty: no question
        QTest::newRow("Escape") << "escape" << QString();
        for (const char* how : {"enter", "space", "click", "beside"}) {
            QTest::addRow("%s, kept", how) << QString::fromLatin1(how) << "취소";
            QTest::addRow("%s, left by Escape", how) << QString::fromLatin1(how) << "escape";
            QTest::addRow("%s, closed", how) << QString::fromLatin1(how) << "닫기";
        }
        QTest::newRow("Enter on an empty dialog") << "enter, empty" << QString();
    }
    void aTypedNoticeIsNotClosedUnasked() {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPointer<NoticeWriteDialog> dialog = page->showWriteDialog();
        auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("titleBox"));
        const bool empty = how.endsWith(QLatin1String("empty"));
        if (!empty)
            QTest::keyClicks(title, "Title");
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("closeButton"));
        if (how == QLatin1String("escape")) {
            QTest::keyClick(title, Qt::Key_Escape);
        } else if (how.startsWith(QLatin1String("enter")) || how == QLatin1String("space")) {
            close->setFocus();
            QTRY_VERIFY(close->hasFocus());
            QTest::keyClick(close, how == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        }
        if (empty) {
            QTRY_VERIFY(!dialog);
            return;
        }
        ModalDialog* question = ViewTest::openDialog(QStringLiteral("작성 중인 공지를 닫을까요?"));
        if (answer.isEmpty()) {
            QVERIFY(!question);
        } else {
            QVERIFY(question);
            // The key that asked does not answer: the question opens on its way out.
            QTRY_VERIFY(ViewTest::button(question, QStringLiteral("취소"))->hasFocus());
            if (answer == QLatin1String("escape"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                ViewTest::button(question, answer)->click();
            QTRY_VERIFY(!ViewTest::openDialog(QStringLiteral("작성 중인 공지를 닫을까요?")));
        }
        if (answer == QStringLiteral("닫기")) {
            QTRY_VERIFY(!dialog);
            return;
        }
        QTest::qWait(20);
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(title->text(), QStringLiteral("Title"));
    }

    void failedWriteKeepsTheDialogAndTheText_data() {
        QTest::addColumn<int>("status"); // 0: the server is down
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("refused") << 500 << FailureKind::Refused;
        QTest::newRow("server down") << 0 << FailureKind::NoConnection;
    }
    void failedWriteKeepsTheDialogAndTheText() {
        QFETCH(int, status);
        QFETCH(FailureKind, kind);
        signedIn(0, 1);
        server.setReply(kAdd, 500, "{}");
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        NoticeWriteDialog* dialog = page->showWriteDialog();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("titleBox")), "Title");
        auto* notices = findController<NoticeController>();
        {
            // Another write of the board already out: nothing is sent. A notice sent now would
            // be out before a read started after it.
            const BusyScope underWay(notices->deleting.isSending);
            QTest::mouseClick(ViewTest::button(dialog, QStringLiteral("등록")), Qt::LeftButton);
            QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status,
                     404);
            QVERIFY(server.requestsTo(kAdd).isEmpty());
        }
        if (status == 0)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        await(dialog->post());
        QCOMPARE(server.requestsTo(kAdd).size(), status == 0 ? 0 : 1);
        QVERIFY(dialog->isOpen());
        const InfoBar* bar = ViewTest::infoBar(&window, QStringLiteral("등록 실패"));
        QVERIFY(bar);
        QCOMPARE(bar->text(),
                 QStringLiteral("공지사항을 등록하지 못했습니다. ") + FailureMessage::reason(kind));
        // The bar lies in view over none of the card's controls, in a large window and
        // in a small one.
        for (const QSize size : {window.size(), QSize(1024, 600)}) {
            window.resize(size);
            QTest::qWait(50);
            LayoutCheck::screenshot(
                &window,
                QStringLiteral("notice-write-failed-%1x%2").arg(size.width()).arg(size.height()));
            QCOMPARE(LayoutCheck::coveringBars(&window), QStringList());
        }
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("titleBox"))->text(),
                 QStringLiteral("Title"));
        QVERIFY(!notices->isBusy());
    }

    // A new notice without a clear answer (a gateway's 502 or 504, an unreadable answer) is no
    // refusal: the list is read again, and one that shows the notice says it is posted; else
    // it is told under 확인 필요 until read, what was typed stays, and "등록" again asks first,
    // naming it.
    void anUnclearNoticeIsToldUntilReadAndAskedAgain_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("listed");
        QTest::newRow("gateway 502") << 502 << QByteArray() << false;
        QTest::newRow("gateway 504 as a page")
            << 504 << QByteArray("<html>504 Gateway Time-out</html>") << false;
        QTest::newRow("unreadable") << 200 << QByteArray("<html>") << false;
        QTest::newRow("gateway 502, the list shows it") << 502 << QByteArray() << true;
    }
    void anUnclearNoticeIsToldUntilReadAndAskedAgain() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, listed);
        QByteArrayList rows{noticeJson(3, 1, 0)};
        server.setHandler(kNotices, [&rows](const RecordedRequest&) {
            return FakeReply::json(noticeList(rows));
        });
        server.setReply(kAdd, status, body);
        signedIn(0, 1);
        auto* notices = findController<NoticeController>();
        QWidget window;
        window.resize(1500, 800);
        auto* page = boardBesideNavigation(window);
        window.show();
        QTRY_COMPARE(page->rows().size(), 2);
        NoticeWriteDialog* dialog = page->showWriteDialog();
        dialog->findChild<QLineEdit*>(QStringLiteral("titleBox"))->setText(u"공지 20"_qs);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("contentBox"))
            ->setPlainText(u"내용 20"_qs);
        if (listed)
            rows << noticeJson(20, 1, notices->audience());
        const int reads = int(server.requestsTo(kNotices).size());
        QPointer<NoticeWriteDialog> guard = dialog;
        ViewTest::button(dialog, QStringLiteral("등록"))->click();
        QTRY_VERIFY(!notices->isBusy());
        // The read made at once, and, left unknown, the board's own once it can no longer land
        // (at once here); it does not list the notice either.
        QTRY_COMPARE(server.requestsTo(kNotices).size(), reads + (listed ? 1 : 2));
        QVERIFY(!ViewTest::infoBar(&window, QStringLiteral("등록 실패")));
        if (listed) {
            const InfoBar* found = ViewTest::infoBar(&window, QStringLiteral("공지사항 등록 확인"));
            QVERIFY(found);
            QVERIFY2(found->text().contains(u"공지 20"_qs), qPrintable(found->text()));
            QTRY_VERIFY(!guard);
            QVERIFY(liesOn(found, page));
            QVERIFY(!notices->posting.repeatQuestion(notices->noticeKey({7, true})));
            return;
        }
        const QPointer<InfoBar> told =
            ViewTest::infoBar(&window, QStringLiteral("공지사항 등록 확인 필요"));
        QVERIFY(told && told->isLasting());
        QVERIFY(guard && dialog->isOpen());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("titleBox"))->text(), u"공지 20"_qs);

        ViewTest::button(dialog, QStringLiteral("등록"))->click();
        ModalDialog* asked = nullptr;
        QTRY_VERIFY(
            (asked = window.findChild<ModalDialog*>(QStringLiteral("confirmRepeatedNotice"))) &&
            asked->isVisible());
        const QString text = asked->findChild<QLabel*>(QStringLiteral("dialogText"))->text();
        QVERIFY2(text.contains(u"공지 20"_qs) && text.contains(u"등록되었을 수 있습니다"_qs),
                 qPrintable(text));
        ViewTest::button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked->isVisible());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QVERIFY(told && told->isVisible());

        // The dialog left with the warning unread leaves it to the board.
        dialog->closeDialog();
        QTRY_VERIFY(!guard);
        const InfoBar* onBoard =
            ViewTest::infoBar(&window, QStringLiteral("공지사항 등록 확인 필요"));
        QVERIFY(onBoard && onBoard->isLasting());
        QVERIFY(liesOn(onBoard, page));
    }

    // The write dialog closed while its notice is out: a refusal or an unknown outcome is said
    // on the board (a posted notice shows in the list).
    void aNoticeOutWhenItsDialogClosesIsToldOnTheBoard_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << u"등록 실패"_qs;
        QTest::newRow("gateway 502") << 502 << QByteArray() << u"공지사항 등록 확인 필요"_qs;
    }
    void aNoticeOutWhenItsDialogClosesIsToldOnTheBoard() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        server.setReply(kNotices, 200, noticeList({noticeJson(3, 1, 0)}));
        server.setReply(kAdd, status, body);
        server.holdNext(kAdd);
        signedIn(0, 1);
        auto* notices = findController<NoticeController>();
        QWidget window;
        window.resize(1500, 800);
        auto* page = boardBesideNavigation(window);
        window.show();
        QTRY_COMPARE(page->rows().size(), 2);
        NoticeWriteDialog* dialog = page->showWriteDialog();
        dialog->findChild<QLineEdit*>(QStringLiteral("titleBox"))->setText(u"공지 21"_qs);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("contentBox"))
            ->setPlainText(u"내용 21"_qs);
        QPointer<NoticeWriteDialog> guard = dialog;
        ViewTest::button(dialog, QStringLiteral("등록"))->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        dialog->closeDialog();
        QTRY_VERIFY(!guard);
        server.releaseHeld(kAdd);
        QTRY_VERIFY(!notices->isBusy());
        QTRY_VERIFY(ViewTest::infoBar(&window, title));
        QVERIFY(liesOn(ViewTest::infoBar(&window, title), page));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    // A notice is opened by keyboard too, and the keys then go to it, not to the page under its
    // barrier: Tab goes round the dialog's own controls (the writer's edit and delete among them),
    // Space on the first closes it, and the notice's row has the focus again.
    void anOpenNoticeKeepsTheKeyboard() {
        server.setReply(kNotices, 200, noticeList({noticeJson(1, 1, 0, 7)}));
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* layout = new QVBoxLayout(&window);
        auto* behind = new QPushButton(QStringLiteral("뒤"), &window);
        int pressedBehind = 0;
        connect(behind, &QPushButton::clicked, this, [&pressedBehind] { ++pressedBehind; });
        auto* page = new DashBoardPage(&window);
        layout->addWidget(behind);
        layout->addWidget(page, 1);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        behind->setFocus();
        QTRY_VERIFY(behind->hasFocus());
        QTRY_COMPARE(page->rows().size(), 2);
        // Tab comes to the notice, and Enter opens it.
        NoticeRow* row = page->rows().at(1);
        for (int i = 0; i < 20 && !row->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(row->hasFocus());
        QTest::keyClick(row, Qt::Key_Return);
        auto* dialog = window.findChild<NoticePostDialog*>();
        QVERIFY(dialog && dialog->isOpen());
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        QSet<QString> reached;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i < 6 ? Qt::Key_Tab : Qt::Key_Backtab);
            QVERIFY2(dialog->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
            reached << QApplication::focusWidget()->objectName();
        }
        // The content's scroll area is among them, so that the arrows scroll a long notice.
        QVERIFY(reached.contains(QSet<QString>{"closeButton", "editButton", "deleteButton"}));
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("closeButton"));
        while (!close->hasFocus())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QPointer<NoticePostDialog> guard = dialog;
        QTest::keyClick(close, Qt::Key_Space);
        QTRY_VERIFY(!guard);
        QCOMPARE(pressedBehind, 0);
        QTRY_VERIFY(row->hasFocus());
    }

    void onlyTheWriterEditsAndDeletes() {
        server.setReply(kNotices, 200,
                        noticeList({noticeJson(1, 1, 0, 7), noticeJson(2, 1, 0, 99)}));
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = new DashBoardPage(&window);
        window.show();
        auto* notices = findController<NoticeController>();

        NoticePostDialog* other = page->showPostDialog(*notices->noticeAtRow(2));
        QVERIFY(!other->findChild<QPushButton*>(QStringLiteral("editButton")));
        QVERIFY(!other->findChild<QPushButton*>(QStringLiteral("deleteButton")));
        other->closeDialog();

        // Edit: a refused save stays in edit mode with the typed text.
        server.setReply(QStringLiteral("/notice/noticeEdit"), 200, "false");
        NoticePostDialog* own = page->showPostDialog(*notices->noticeAtRow(1));
        QTest::mouseClick(own->findChild<QPushButton*>(QStringLiteral("editButton")),
                          Qt::LeftButton);
        QVERIFY(notices->isEditing());
        auto* title = own->findChild<QLineEdit*>(QStringLiteral("titleBox"));
        QCOMPARE(title->text(), QStringLiteral("공지 1"));
        title->setText(QStringLiteral("고친 제목"));
        await(own->saveEdit());
        QVERIFY(own->isOpen());
        QVERIFY(notices->isEditing());
        QVERIFY(ViewTest::infoBar(&window, QStringLiteral("수정 실패")));
        QCOMPARE(server.lastRequest().form(),
                 (QList<QPair<QString, QString>>{
                     {"id", "1"}, {"noticeTitle", "고친 제목"}, {"noticeContent", "내용 1"}}));

        // Delete: refused keeps the dialog; accepted reloads and closes it.
        server.setReply(QStringLiteral("/notice/deleteNotice"), 200, "{\"success\":false}");
        await(own->deleteNotice());
        QVERIFY(own->isOpen());
        QVERIFY(ViewTest::infoBar(&window, QStringLiteral("삭제 실패")));
        server.setReply(QStringLiteral("/notice/deleteNotice"), 200, "{\"success\":true}");
        server.setReply(kNotices, 200, noticeList({noticeJson(2, 1, 0, 99)}));
        QPointer<NoticePostDialog> guard = own;
        await(own->deleteNotice());
        QTRY_VERIFY(!guard);
        QVERIFY(!notices->isEditing() && !notices->isBusy());
        QCOMPARE(page->rows().size(), 2);
        QCOMPARE(page->rows().last()->title(), QStringLiteral("공지 2"));
    }

    // A notice edit or deletion whose answer was lost is never silent: the board read again at
    // once tells what came of it (the deleted notice gone from the board then and there), or it
    // is said as unknown until a later read of the board tells it, when the unknown bar goes.
    void aNoticeChangeWhoseAnswerWasLostIsTold_data() {
        QTest::addColumn<QString>("change"); // "수정", "삭제"
        QTest::addColumn<bool>("readAtOnce");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("edit, the board read at once")
            << u"수정"_qs << true << u"공지사항 수정 확인"_qs
            << u"공지사항 수정(\"고친 제목\"): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
               u"다시 보내지 않아도 됩니다."_qs;
        QTest::newRow("edit, the board read later")
            << u"수정"_qs << false << u"공지사항 수정 확인"_qs
            << u"공지사항 수정(\"고친 제목\"): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
               u"다시 보내지 않아도 됩니다."_qs;
        QTest::newRow("deletion, the board read at once")
            << u"삭제"_qs << true << u"공지사항 삭제 확인"_qs
            << u"공지사항 삭제(\"공지 1\"): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
               u"다시 보내지 않아도 됩니다."_qs;
        QTest::newRow("deletion, the board read later")
            << u"삭제"_qs << false << u"공지사항 삭제 확인"_qs
            << u"공지사항 삭제(\"공지 1\"): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
               u"다시 보내지 않아도 됩니다."_qs;
    }
    void aNoticeChangeWhoseAnswerWasLostIsTold() {
        QFETCH(QString, change);
        QFETCH(bool, readAtOnce);
        const bool edit = change == u"수정";
        const QString path = edit ? u"/notice/noticeEdit"_qs : u"/notice/deleteNotice"_qs;
        server.setReply(kNotices, 200, noticeList({noticeJson(1, 1, 0, 7), noticeJson(2, 1, 0)}));
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* page = boardBesideNavigation(window);
        window.show();
        QTRY_COMPARE(page->rows().size(), 3);
        auto* notices = findController<NoticeController>();
        NoticePostDialog* own = page->showPostDialog(*notices->noticeAtRow(1));
        if (edit) {
            QTest::mouseClick(own->findChild<QPushButton*>(QStringLiteral("editButton")),
                              Qt::LeftButton);
            own->findChild<QLineEdit*>(QStringLiteral("titleBox"))->setText(u"고친 제목"_qs);
        }
        server.setReply(path, 502, "");
        // What the board holds after the change went through.
        const QByteArray after = edit ? noticeList({QByteArray(noticeJson(1, 1, 0, 7))
                                                        .replace("\"notice_title\":\"공지 1\"",
                                                                 "\"notice_title\":\"고친 제목\""),
                                                    noticeJson(2, 1, 0)})
                                      : noticeList({noticeJson(2, 1, 0)});
        server.setReply(kNotices, readAtOnce ? 200 : 502, readAtOnce ? after : QByteArray());
        QTest::mouseClick(own->findChild<QPushButton*>(edit ? QStringLiteral("saveButton")
                                                            : QStringLiteral("deleteButton")),
                          Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(path).size(), 1);
        QTRY_VERIFY(!notices->isBusy());
        const QString unknown = u"공지사항 "_qs + change + u" 확인 필요"_qs;
        if (!readAtOnce) {
            QVERIFY(ViewTest::waitForInfoBar(&window, unknown));
            // The board is read again later (the user opens it anew).
            server.setReply(kNotices, 200, after);
            await(notices->reloadNoticeData(7, true));
        }
        QFETCH(QString, title);
        InfoBar* told = ViewTest::waitForInfoBar(&window, title);
        QVERIFY(liesOn(told, page));
        QTEST(told->text(), "text");
        QTRY_VERIFY(!ViewTest::infoBar(&window, unknown));
        QCOMPARE(page->rows().size(), edit ? 3 : 2);
        QCOMPARE(server.requestsTo(path).size(), 1);
    }

    // A notice deleted while the server stalls, its dialog left by × meanwhile and the user gone
    // to another page: its answer lost, the board read at once still lists it (the server
    // carries it out later). Nothing the user does reads the board again, so the board reads it
    // once more of its own once the deletion can no longer land: it is told on the page the user
    // is on, and the warning left on the board goes.
    void aNoticeDeletedWhileItsDialogWasLeftIsToldWhereTheUserIs() {
        server.setReply(kNotices, 200, noticeList({noticeJson(1, 1, 0, 7), noticeJson(2, 1, 0)}));
        signedIn(0, 1);
        QWidget window;
        window.resize(1500, 800);
        auto* column = new QVBoxLayout(&window);
        auto* stack = new QStackedWidget(&window);
        column->addWidget(stack);
        auto* holder = new QWidget;
        InfoBarLayer::makeHost(holder);
        auto* inHolder = new QVBoxLayout(holder);
        auto* page = new DashBoardPage(holder);
        inHolder->addWidget(page);
        auto* elsewhere = new QWidget;
        stack->addWidget(holder);
        stack->addWidget(elsewhere);
        window.show();
        QTRY_COMPARE(page->rows().size(), 3);
        auto* notices = findController<NoticeController>();
        WritePath::setLandingWindow(std::chrono::milliseconds(300));
        const QString path = u"/notice/deleteNotice"_qs;
        server.setReply(path, 502, "");
        server.holdNext(path);
        NoticePostDialog* own = page->showPostDialog(*notices->noticeAtRow(1));
        QPointer<NoticePostDialog> guard = own;
        QTest::mouseClick(own->findChild<QPushButton*>(QStringLiteral("deleteButton")),
                          Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(path).size(), 1);
        QTest::mouseClick(own->findChild<QPushButton*>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!guard);
        stack->setCurrentWidget(elsewhere);
        const qsizetype reads = server.requestsTo(kNotices).size();
        server.releaseHeld(path);
        QTRY_VERIFY(!notices->isBusy());
        QCOMPARE(server.requestsTo(kNotices).size(), reads + 1);
        QVERIFY(notices->deleting.repeats(NoticeController::deletionKey(1)));
        const QPointer<InfoBar> unknown =
            ViewTest::infoBar(&window, QStringLiteral("공지사항 삭제 확인 필요"));
        QVERIFY(unknown);
        // The server carries it out now.
        server.setReply(kNotices, 200, noticeList({noticeJson(2, 1, 0)}));
        InfoBar* told = ViewTest::waitForInfoBar(&window, QStringLiteral("공지사항 삭제 확인"));
        QVERIFY(told);
        QCOMPARE(told->text(), u"공지사항 삭제(\"공지 1\"): 응답을 받지 못했지만 서버에 반영되어 "
                               u"있습니다. 다시 보내지 않아도 됩니다."_qs);
        QVERIFY(told->isLasting());
        QVERIFY(liesOn(told, elsewhere));
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        QCOMPARE(server.requestsTo(kNotices).size(), reads + 2);
        QCOMPARE(server.requestsTo(path).size(), 1);
        stack->setCurrentWidget(holder);
        QTRY_COMPARE(page->rows().size(), 2);
    }
};

DD_TEST(TestShells)
#include "tst_shells.moc"
