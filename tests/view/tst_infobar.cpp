#include "TestMain.h"

#include "view/Dialogs.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

class TestInfoBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barShowsAtTheBottomAndRemovesItself() {
        QWidget window;
        window.resize(800, 600);
        auto* inner = new QLabel(QStringLiteral("page"), &window);
        window.show();
        QPointer<InfoBar> bar =
            Dialogs::showInfoBar(inner, QStringLiteral("운행 접수 성공"),
                                 QStringLiteral("접수되었습니다"), InfoBarSeverity::Success);
        QVERIFY(bar);
        QCOMPARE(bar->parentWidget(), &window); // laid over the window, not the inner widget
        QCOMPARE(bar->title(), QStringLiteral("운행 접수 성공"));
        QCOMPARE(bar->geometry().left(), 16);
        QCOMPARE(bar->geometry().right(), 800 - 16 - 1);
        QCOMPARE(bar->geometry().bottom(), 600 - 24 - 1);
        QPointer<InfoBar> second =
            Dialogs::showInfoBar(inner, QStringLiteral("b"), QString(), InfoBarSeverity::Error);
        QCOMPARE(second->geometry().bottomLeft(), bar->geometry().bottomLeft());
        QTest::qWait(InfoBar::kShowMs);
        QVERIFY(bar); // still up during its three seconds
        QTRY_VERIFY_WITH_TIMEOUT(!bar, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!second, 2000);
    }
};

DD_TEST(TestInfoBar)
#include "tst_infobar.moc"
