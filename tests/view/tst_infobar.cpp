#include "TestMain.h"

#include "view/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

class TestInfoBar : public QObject {
    Q_OBJECT

    static bool overlaps(QWidget* a, QWidget* b) {
        const QRect ra(a->mapTo(a->window(), QPoint()), a->size());
        const QRect rb(b->mapTo(b->window(), QPoint()), b->size());
        return ra.intersects(rb);
    }

private Q_SLOTS:
    // A bar has its own place at the bottom of the page's layout: the page's controls move up
    // for it instead of being covered, and get their room back once it has gone.
    void barTakesItsOwnPlaceAndRemovesItself_data() {
        QTest::addColumn<bool>("column");
        QTest::newRow("page laid out top to bottom") << true;
        QTest::newRow("page laid out side by side") << false;
    }
    void barTakesItsOwnPlaceAndRemovesItself() {
        QFETCH(bool, column);
        QWidget window;
        window.resize(800, 600);
        auto* stack = new QStackedWidget(&window);
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(stack);
        auto* page = new QWidget;
        stack->addWidget(page);
        QBoxLayout* layout =
            column ? static_cast<QBoxLayout*>(new QVBoxLayout(page)) : new QHBoxLayout(page);
        auto* content = new QLabel(QStringLiteral("page"));
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* button = new QPushButton(QStringLiteral("저장"));
        layout->addWidget(content, 1);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect buttonBefore(button->mapTo(&window, QPoint()), button->size());

        QPointer<InfoBar> bar =
            Dialogs::showInfoBar(button, QStringLiteral("운행 접수 성공"),
                                 QStringLiteral("접수되었습니다"), InfoBarSeverity::Success);
        QVERIFY(bar);
        // The page's controls stay on screen while its first bar moves in: not even one frame
        // without them.
        QVERIFY(content->isVisible() && button->isVisible());
        QCOMPARE(bar->title(), QStringLiteral("운행 접수 성공"));
        QPointer<InfoBar> second = Dialogs::showInfoBar(
            content, QStringLiteral("저장 실패"), QStringLiteral("서버에 연결할 수 없습니다."),
            InfoBarSeverity::Error);
        QCOMPARE(second->parentWidget(), bar->parentWidget()); // one place per page
        QTRY_VERIFY(bar->isVisible() && second->isVisible() && bar->height() > 0);
        for (QWidget* control : {static_cast<QWidget*>(content), static_cast<QWidget*>(button)})
            for (InfoBar* b : {bar.data(), second.data()})
                QVERIFY2(!overlaps(control, b), qPrintable(b->title()));
        QVERIFY(page->isAncestorOf(bar)); // in the page, not laid over the window

        QTest::qWait(InfoBar::kShowMs);
        QVERIFY(bar); // still up during its three seconds
        QTRY_VERIFY_WITH_TIMEOUT(!bar, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!second, 2000);
        QTRY_COMPARE(QRect(button->mapTo(&window, QPoint()), button->size()), buttonBefore);
    }
};

DD_TEST(TestInfoBar)
#include "tst_infobar.moc"
