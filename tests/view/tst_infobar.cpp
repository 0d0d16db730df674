#include "TestMain.h"

#include "view/Dialogs.h"

#include <QDialog>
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
    // A bar's title and text may be a server's or a file's words: markup in them is shown as
    // the characters it is, never drawn (no bold, no picture fetched).
    void serverWordsAreShownAsText() {
        QWidget window;
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("page")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString title = QStringLiteral("<i>공지</i>");
        const QString text = QStringLiteral("<b>굵게</b><img src=\"file:///etc/hostname\">");
        InfoBar* bar = Dialogs::showInfoBar(&window, title, text, InfoBarSeverity::Error);
        QVERIFY(bar);
        QCOMPARE(bar->title(), title);
        QCOMPARE(bar->text(), text);
        int worded = 0;
        for (QLabel* label : bar->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue; // the icon
            ++worded;
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(worded, 2);
    }

    // A bar has its own place at the bottom of the page's layout: the page's controls move up
    // for it instead of being covered. When it goes they stay where they are, so that a click
    // meant for them lands on them; the page gets its room back once it has been left.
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

        const QRect buttonWithBars(button->mapTo(&window, QPoint()), button->size());
        QTest::qWait(InfoBar::kShowMs);
        QVERIFY(bar); // still up during its three seconds
        QTRY_VERIFY_WITH_TIMEOUT(!bar, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!second, 2000);
        QTest::qWait(50); // laid out again
        QCOMPARE(QRect(button->mapTo(&window, QPoint()), button->size()), buttonWithBars);

        auto* other = new QWidget;
        stack->addWidget(other);
        stack->setCurrentWidget(other);
        QTest::qWait(20);
        stack->setCurrentWidget(page);
        QTRY_COMPARE(QRect(button->mapTo(&window, QPoint()), button->size()), buttonBefore);
    }

    // In a dialog nothing moves, neither when a bar comes nor when it goes: the dialog grows by
    // the bar's place and keeps it while it is open. The reason is given the dialog's width.
    void dialogControlsStayPut_data() {
        QTest::addColumn<bool>("stretch");
        QTest::newRow("dialog at its content's height") << false;
        QTest::newRow("taller dialog with a stretch above its buttons") << true;
    }
    void dialogControlsStayPut() {
        QFETCH(bool, stretch);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QDialog dialog(&window);
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(new QLabel(QStringLiteral("접수를 취소하시겠습니까?")));
        if (stretch)
            column->addStretch(1);
        auto* row = new QHBoxLayout;
        auto* cancel = new QPushButton(QStringLiteral("취소"));
        auto* confirm = new QPushButton(QStringLiteral("접수 취소"));
        row->addWidget(cancel);
        row->addWidget(confirm);
        column->addLayout(row);
        dialog.resize(360, stretch ? 300 : dialog.sizeHint().height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto places = [&] {
            return QList<QRect>{QRect(cancel->mapToGlobal(QPoint()), cancel->size()),
                                QRect(confirm->mapToGlobal(QPoint()), confirm->size())};
        };
        const QList<QRect> before = places();

        const QString reason = QStringLiteral("접수를 취소하지 못했습니다. 서버에 연결할 수 "
                                              "없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 "
                                              "주세요.");
        QPointer<InfoBar> bar = Dialogs::showInfoBar(confirm, QStringLiteral("접수 취소 실패"),
                                                     reason, InfoBarSeverity::Error);
        QVERIFY(bar);
        QTest::qWait(300);
        QCOMPARE(places(), before);
        QVERIFY(!overlaps(bar, cancel) && !overlaps(bar, confirm));
        // The reason is about as wide as the bar, not a column of many lines beside the title.
        QLabel* text = nullptr;
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (label->text() == reason)
                text = label;
        QVERIFY(text);
        QVERIFY2(text->width() > bar->width() * 2 / 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(text->width()).arg(bar->width())));
        QVERIFY(text->height() <= 4 * text->fontMetrics().lineSpacing());

        QTRY_VERIFY_WITH_TIMEOUT(!bar, InfoBar::kShowMs + 2000);
        QTest::qWait(50);
        QCOMPARE(places(), before);
    }
};

DD_TEST(TestInfoBar)
#include "tst_infobar.moc"
