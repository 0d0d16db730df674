#include "TestMain.h"

#include "LayoutCheck.h"
#include "platform/GridModel.h"
#include "view/Dialogs.h"
#include "view/GridView.h"
#include "view/OutcomeBar.h"
#include "view/PageStack.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

class TestInfoBar : public QObject {
    Q_OBJECT

    // Where the controls stand on the screen.
    static QList<QRect> places(const QList<QWidget*>& controls) {
        QList<QRect> rects;
        for (QWidget* w : controls)
            rects << QRect(w->mapToGlobal(QPoint()), w->size());
        return rects;
    }

    static double opacity(const InfoBar* bar) {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }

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

    // A bar is laid over its window at the bottom, 16 px from its left side and 24 from the
    // bottom, short of the grid's scroll bar, and takes no place of its own: the page has no empty
    // band while none is up, and nothing moves when one comes or goes. It covers no button: where
    // the page's buttons stand at its foot, it lies over the grid above them. A second bar lies
    // over the first.
    void barLiesOverTheWindow_data() {
        QTest::addColumn<bool>("buttonsAtFoot");
        QTest::newRow("grid down to the foot") << false;
        QTest::newRow("buttons at the foot") << true;
    }
    void barLiesOverTheWindow() {
        QFETCH(bool, buttonsAtFoot);
        QWidget window;
        window.resize(800, 600);
        auto* stack = new QStackedWidget(&window);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(stack);
        auto* page = new QWidget;
        stack->addWidget(page);
        auto* layout = new QVBoxLayout(page);
        auto* grid = new QTableWidget(40, 3);
        layout->addWidget(grid, 1);
        QList<QWidget*> controls{grid};
        if (buttonsAtFoot) {
            auto* row = new QHBoxLayout;
            for (const QString& text : {QStringLiteral("리셋"), QStringLiteral("저장")}) {
                auto* button = new QPushButton(text);
                row->addWidget(button);
                controls << button;
            }
            layout->addLayout(row);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(LayoutCheck::blankFoot(&window) <= 12,
                 qPrintable(QString::number(LayoutCheck::blankFoot(&window))));
        const QList<QRect> before = places(controls);

        QPointer<InfoBar> bar =
            Dialogs::showInfoBar(controls.last(), QStringLiteral("운행 접수 성공"),
                                 QStringLiteral("접수되었습니다"), InfoBarSeverity::Success);
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->parentWidget(), &window); // over the window, in no layout
        const QRect at = bar->geometry();
        QCOMPARE(at.left(), 16);
        // Across the window to the grid's scroll bar, which it leaves free.
        QVERIFY(grid->verticalScrollBar()->isVisible());
        QCOMPARE(at.right(),
                 grid->verticalScrollBar()->mapTo(&window, QPoint()).x() - 1 - InfoBarLayer::kGap);
        if (buttonsAtFoot) {
            for (QWidget* button : controls.mid(1))
                QVERIFY(!overlaps(bar, button));
            QVERIFY(overlaps(bar, grid)); // right above the buttons, over the grid's foot
        } else {
            QCOMPARE(at.bottom(), window.height() - 1 - 24);
        }
        QPointer<InfoBar> second = Dialogs::showInfoBar(
            grid, QStringLiteral("저장 실패"), QStringLiteral("서버에 연결할 수 없습니다."),
            InfoBarSeverity::Error);
        QCOMPARE(second->geometry().bottom(), at.bottom());
        QCOMPARE(second->geometry().width(), at.width());
        // The first goes at once and the second is whole from the start: no older text shows
        // through a bar that fades in.
        QVERIFY(!bar || !bar->isVisible());
        QCOMPARE(opacity(second), 1.0);
        QVERIFY(LayoutCheck::coveringBars(&window).isEmpty());
        QCOMPARE(places(controls), before);

        QTRY_VERIFY_WITH_TIMEOUT(!bar && !second, InfoBar::kShowMs + 2000);
        QCOMPARE(places(controls), before);
    }

    // A list that shows all its rows at once, each with a box and a button (a route's stopovers
    // under a grid), is worked with like any form: a bar does not lie over its rows, as it may
    // over a grid's, which scroll. Here it goes over the foot of the grid above the list.
    void barLeavesAListThatDoesNotScrollFree() {
        QWidget window;
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new QTableWidget(40, 3);
        layout->addWidget(grid, 1);
        auto* route = new QListWidget;
        route->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QList<QWidget*> rowControls;
        for (const QString& name : {QStringLiteral("출발지"), QStringLiteral("도착지")}) {
            auto* row = new QWidget;
            auto* cells = new QHBoxLayout(row);
            cells->setContentsMargins(2, 2, 2, 2);
            auto* box = new QLineEdit(name);
            auto* search = new QPushButton(QStringLiteral("검색"));
            cells->addWidget(box, 1);
            cells->addWidget(search);
            auto* item = new QListWidgetItem(route);
            item->setSizeHint(QSize(0, 44));
            route->setItemWidget(item, row);
            rowControls << box << search;
        }
        route->setFixedHeight(2 * 44 + 4);
        layout->addWidget(route);
        auto* save = new QPushButton(QStringLiteral("저장"));
        layout->addWidget(save);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(route->verticalScrollBar()->maximum(), 0);

        QPointer<InfoBar> bar =
            Dialogs::showInfoBar(save, QStringLiteral("수정성공"),
                                 QStringLiteral("내용을 수정했습니다."), InfoBarSeverity::Success);
        QVERIFY(bar);
        for (QWidget* control : std::as_const(rowControls))
            QVERIFY2(!overlaps(bar, control), qPrintable(LayoutCheck::describe(control)));
        QVERIFY(!overlaps(bar, save));
        QVERIFY(overlaps(bar, grid));
        const QStringList covering = LayoutCheck::coveringBars(&window);
        QVERIFY2(covering.isEmpty(), qPrintable(covering.join(u'\n')));
    }

    // A list too narrow for the bar's title and the least room of its text is no place for it:
    // the bar would be cut at its side. It lies where it shows whole.
    void aBarIsNeverNarrowerThanItsWords() {
        QWidget window;
        window.resize(1280, 720);
        auto* row = new QHBoxLayout(&window);
        auto* tree = new QTreeWidget;
        tree->setFixedWidth(250);
        for (int i = 0; i < 5; ++i)
            new QTreeWidgetItem(tree, {QStringLiteral("한빛렌터카 %1").arg(i)});
        row->addWidget(tree);
        row->addStretch(1);
        auto* column = new QVBoxLayout;
        auto* table = new QTableWidget(12, 2);
        table->setFixedWidth(245);
        column->addWidget(table, 1);
        auto* buttons = new QHBoxLayout;
        QList<QWidget*> controls;
        for (const QString& text :
             {QStringLiteral("다운로드"), QStringLiteral("업로드"), QStringLiteral("저장")}) {
            auto* b = new QPushButton(text);
            buttons->addWidget(b);
            controls << b;
        }
        column->addLayout(buttons);
        row->addLayout(column);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QPointer<InfoBar> bar = Dialogs::showInfoBar(
            controls.last(), QStringLiteral("요금표 저장 확인"),
            QStringLiteral("응답을 받지 못했지만, 다시 불러온 요금표에 변경한 요금이 저장되어 "
                           "있습니다."),
            InfoBarSeverity::Success);
        QVERIFY(bar);
        QVERIFY2(
            bar->width() >= bar->minimumSizeHint().width(),
            qPrintable(
                QStringLiteral("%1 < %2").arg(bar->width()).arg(bar->minimumSizeHint().width())));
        for (QWidget* control : std::as_const(controls))
            QVERIFY2(!overlaps(bar, control), qPrintable(LayoutCheck::describe(control)));
    }

    // A bar stays on the page it tells of: a lasting bar told over the first page's grid is out
    // of sight while the second page shows (it would lie over that page's buttons and tell of
    // what is not there) and is there again, over the grid, when the first page comes back.
    void aBarStaysOnThePageItTellsOf() {
        QWidget window;
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        auto* pages = new PageStack(&window);
        layout->addWidget(pages);
        QPointer<QTableWidget> grid;
        QPointer<QPushButton> save;
        pages->addPage([&grid](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* column = new QVBoxLayout(page);
            grid = new QTableWidget(40, 3, page);
            column->addWidget(grid, 1);
            return page;
        });
        pages->addPage([&save](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* column = new QVBoxLayout(page);
            column->addWidget(new QLineEdit(page));
            column->addStretch(1);
            save = new QPushButton(QStringLiteral("접수"), page);
            save->setMinimumHeight(60);
            column->addWidget(save);
            return page;
        });
        pages->showPage(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<InfoBar> lasting =
            Dialogs::showLastingBar(grid, QStringLiteral("문자전송 확인 필요"),
                                    QStringLiteral("응답을 제대로 받지 못했습니다."));
        QPointer<InfoBar> brief = Dialogs::showInfoBar(grid, QStringLiteral("저장 실패"),
                                                       QStringLiteral("서버에 연결할 수 없습니다."),
                                                       InfoBarSeverity::Error);
        QVERIFY(lasting && brief);
        QVERIFY(overlaps(lasting, grid));

        pages->showPage(1);
        QVERIFY(save);
        QTest::qWait(50);
        for (InfoBar* bar : window.findChildren<InfoBar*>())
            QVERIFY2(!bar->isVisible(), qPrintable(bar->title()));
        QVERIFY(lasting);

        pages->showPage(0);
        QTRY_VERIFY(lasting->isVisible());
        QVERIFY(overlaps(lasting, grid));
        const QStringList covering = LayoutCheck::coveringBars(&window);
        QVERIFY2(covering.isEmpty(), qPrintable(covering.join(u'\n')));
    }

    // What a write came to, told by a page the user left while it was out (or by a tab of it
    // left for another tab), is said on the page shown now, where the user sees it: a brief bar
    // would otherwise fade unseen on the hidden page. An outcome still unknown stays on its own
    // page, where the user finds it on coming back.
    void anOutcomeOfAPageLeftIsToldWhereTheUserIs_data() {
        QTest::addColumn<bool>("onATab");
        QTest::addColumn<ActionOutcome>("outcome");
        QTest::addColumn<bool>("lasting");
        const ActionOutcome held = ActionOutcome::done(QStringLiteral("딜레이 시간 저장 확인"),
                                                       QStringLiteral("서버에 반영되어 있습니다."));
        ActionOutcome unknown = ActionOutcome::failed(QStringLiteral("딜레이 시간 저장 확인 필요"),
                                                      QStringLiteral("응답을 받지 못했습니다."));
        unknown.unknown = true;
        const ActionOutcome refused = ActionOutcome::failed(QStringLiteral("저장 실패"),
                                                            QStringLiteral("서버가 거부했습니다."));
        QTest::newRow("held, page left") << false << held << false;
        QTest::newRow("unknown, page left") << false << unknown << true;
        QTest::newRow("refused, page left") << false << refused << false;
        QTest::newRow("held, tab left") << true << held << false;
        QTest::newRow("unknown, tab left") << true << unknown << true;
    }
    void anOutcomeOfAPageLeftIsToldWhereTheUserIs() {
        QFETCH(bool, onATab);
        QFETCH(ActionOutcome, outcome);
        QFETCH(bool, lasting);
        QWidget window;
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        auto* pages = new PageStack(&window);
        layout->addWidget(pages);
        QPointer<QPushButton> save;
        QPointer<QTabWidget> tabs;
        pages->addPage([&save, &tabs](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* column = new QVBoxLayout(page);
            tabs = new QTabWidget(page);
            save = new QPushButton(QStringLiteral("저장"));
            tabs->addTab(save, QStringLiteral("첫째"));
            tabs->addTab(new QLineEdit, QStringLiteral("둘째"));
            column->addWidget(tabs);
            return page;
        });
        pages->addPage([](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* column = new QVBoxLayout(page);
            column->addWidget(new QTableWidget(40, 3, page), 1);
            return page;
        });
        pages->showPage(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (onATab)
            tabs->setCurrentIndex(1);
        else
            pages->showPage(1);
        QVERIFY(!save->isVisible());

        const QPointer<InfoBar> bar = showOutcome(save, outcome);
        QVERIFY(bar);
        QCOMPARE(bar->title(), outcome.title);
        QCOMPARE(bar->isLasting(), lasting);
        if (lasting && !onATab) {
            QTest::qWait(50);
            QVERIFY(bar && !bar->isVisible());
            pages->showPage(0);
        }
        QTRY_VERIFY(bar && bar->isVisible());
        QWidget* shown = pages->currentWidget();
        QVERIFY(QRect(shown->mapTo(&window, QPoint()), shown->size())
                    .contains(QRect(bar->mapTo(&window, QPoint()), bar->size())));
    }

    // A grid beside a form whose rows leave a band free across the window only between two of
    // them (under a heading): the bar lies over the grid's foot, near the window's bottom, not in
    // the middle of the window across the form. It covers none of the form's boxes or buttons.
    void barPrefersAGridsFootToABandHigherUp() {
        QWidget window;
        window.resize(1200, 700);
        auto* columns = new QHBoxLayout(&window);
        auto* grid = new QTableWidget(40, 4);
        columns->addWidget(grid, 1);
        auto* form = new QVBoxLayout;
        QList<QWidget*> controls;
        const auto rows = [&form, &controls](int count) {
            for (int i = 0; i < count; ++i) {
                auto* box = new QLineEdit(QStringLiteral("상자 %1").arg(i + 1));
                form->addWidget(box);
                controls << box;
            }
        };
        rows(6);
        auto* heading = new QLabel(QStringLiteral("주소정보"));
        heading->setMinimumHeight(70);
        form->addWidget(heading);
        rows(5);
        auto* buttons = new QHBoxLayout;
        for (const QString& text : {QStringLiteral("접수취소"), QStringLiteral("수정")}) {
            auto* button = new QPushButton(text);
            buttons->addWidget(button);
            controls << button;
        }
        form->addLayout(buttons);
        columns->addLayout(form, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The form's rows reach the buttons at the foot: the only band free across the window
        // is the heading's.
        QVERIFY(controls.at(10)->geometry().bottom() > window.height() - 150);

        QPointer<InfoBar> bar = Dialogs::showInfoBar(controls.last(), QStringLiteral("요금 변경"),
                                                     QStringLiteral("요금이 변경되었습니다."),
                                                     InfoBarSeverity::Warning);
        QVERIFY(bar);
        const QRect at = bar->geometry();
        for (QWidget* control : std::as_const(controls))
            QVERIFY2(!overlaps(bar, control), qPrintable(LayoutCheck::describe(control)));
        const QRect gridShown(grid->mapTo(&window, QPoint()), grid->size());
        QVERIFY2(gridShown.contains(at), qPrintable(QStringLiteral("bar at %1,%2 %3x%4")
                                                        .arg(at.x())
                                                        .arg(at.y())
                                                        .arg(at.width())
                                                        .arg(at.height())));
        QCOMPARE(at.bottom(), gridShown.bottom() - InfoBarLayer::kBottomMargin);
        QVERIFY(LayoutCheck::coveringBars(&window).isEmpty());
    }

    // A brief bar over a lasting one, over a page's grid: when the lasting one is closed, the
    // brief one, which the user may be reading, stays where it is rather than dropping into the
    // room left, and the grid keeps its rows clear of it until it goes.
    void aBriefBarStaysWhenTheLastingOneUnderItCloses() {
        QWidget window;
        window.resize(900, 600);
        auto* column = new QVBoxLayout(&window);
        auto* model = new ListGridModel<int>({{QStringLiteral("번호"), 80}}, &window);
        model->setText([](int number, const QString&) { return QString::number(number); });
        QList<int> numbers;
        for (int n = 1; n <= 40; ++n)
            numbers << n;
        model->setRecords(numbers);
        auto* grid = new GridView(model, &window);
        column->addWidget(grid, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<InfoBar> lasting = Dialogs::showLastingBar(
            grid, QStringLiteral("수정 확인 필요"), QStringLiteral("응답을 받지 못했습니다."));
        QPointer<InfoBar> brief = Dialogs::showInfoBar(
            grid, QStringLiteral("추가접수"),
            QStringLiteral("추가접수는 차량탁송 운행만 할 수 있습니다."), InfoBarSeverity::Warning);
        QVERIFY(lasting && brief);
        QVERIFY(brief->geometry().bottom() < lasting->geometry().top());
        const QRect was = brief->geometry();

        lasting->dismiss();
        QTRY_VERIFY(!lasting);
        QTest::qWait(20); // the place looked for again
        QVERIFY(brief);
        QCOMPARE(brief->geometry(), was);
        QCOMPARE(LayoutCheck::barsOverRows(&window), QStringList());
        grid->scrollToBottom();
        const QModelIndex last = grid->model()->index(39, 0);
        const QRect lastRow(grid->viewport()->mapTo(&window, grid->visualRect(last).topLeft()),
                            grid->visualRect(last).size());
        QVERIFY(lastRow.bottom() < was.top());
    }

    // Two lasting bars over a page of two grids, the lower beside a form and too low for both:
    // they stand over the upper grid's foot. When the newer goes, the older stays where it was
    // rather than jumping onto the lower grid, where it alone would fit; the grid under it keeps
    // the rows clear of it meanwhile, and has its whole room again once the last bar went.
    void aBarStaysWhereItIsWhenAnotherGoes() {
        QWidget window;
        window.resize(900, 600);
        auto* column = new QVBoxLayout(&window);
        auto* model = new ListGridModel<int>({{QStringLiteral("번호"), 80}}, &window);
        model->setText([](int number, const QString&) { return QString::number(number); });
        QList<int> numbers;
        for (int n = 1; n <= 40; ++n)
            numbers << n;
        model->setRecords(numbers);
        auto* upper = new GridView(model, &window);
        auto* lower = new QTableWidget(40, 3, &window);
        lower->setFixedHeight(110);
        column->addWidget(upper, 1);
        // A form beside the lower grid, down to the window's foot.
        auto* foot = new QHBoxLayout;
        auto* form = new QVBoxLayout;
        for (int i = 0; i < 3; ++i)
            form->addWidget(new QLineEdit);
        foot->addLayout(form);
        foot->addWidget(lower, 1);
        column->addLayout(foot);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int rowsHigh = upper->viewport()->height();
        QPointer<InfoBar> older = Dialogs::showLastingBar(
            upper, QStringLiteral("접수 확인 필요"), QStringLiteral("응답을 받지 못했습니다."));
        QPointer<InfoBar> newer = Dialogs::showLastingBar(
            upper, QStringLiteral("수정 확인 필요"), QStringLiteral("응답을 받지 못했습니다."));
        QVERIFY(older && newer);
        QVERIFY(older->height() < lower->height() - InfoBarLayer::kBottomMargin);
        QVERIFY(overlaps(older, upper) && !overlaps(older, lower));
        QCOMPARE(LayoutCheck::barsOverRows(&window), QStringList());
        QVERIFY(upper->viewport()->height() < rowsHigh - older->height() - newer->height());
        const QRect was = older->geometry();

        newer->dismiss();
        QTRY_VERIFY(!newer);
        QTest::qWait(20); // the place looked for again
        QVERIFY(older);
        QCOMPARE(older->geometry(), was);
        QCOMPARE(LayoutCheck::barsOverRows(&window), QStringList());

        older->dismiss();
        QTRY_VERIFY(!older);
        QTRY_COMPARE(upper->viewport()->height(), rowsHigh);
    }

    // A lasting bar placed over the foot of a page with only a grid, then a pane with its boxes
    // opened beside the grid under it: a box given the focus there takes no keys out of sight.
    // The bars move off the pane's controls, to the grid's foot.
    void aBoxShownUnderABarMovesTheBarOffIt() {
        QWidget window;
        window.resize(1200, 700);
        auto* columns = new QHBoxLayout(&window);
        auto* grid = new QTableWidget(40, 4);
        columns->addWidget(grid, 1);
        auto* pane = new QWidget;
        auto* form = new QVBoxLayout(pane);
        form->addStretch(); // the boxes down to the foot
        QList<QWidget*> controls;
        for (int i = 0; i < 14; ++i) {
            auto* box = new QLineEdit(QStringLiteral("상자 %1").arg(i + 1));
            form->addWidget(box);
            controls << box;
        }
        auto* save = new QPushButton(QStringLiteral("수정"));
        form->addWidget(save);
        controls << save;
        columns->addWidget(pane, 1);
        pane->hide();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QPointer<InfoBar> bar =
            Dialogs::showLastingBar(grid, QStringLiteral("운행 접수 확인 필요"),
                                    QStringLiteral("응답을 제대로 받지 못했습니다."));
        QVERIFY(bar);
        pane->show();
        QTRY_VERIFY(pane->isVisible() && controls.last()->geometry().bottom() >
                                             window.height() - InfoBarLayer::kBottomMargin - 40);
        QWidget* covered = nullptr;
        for (QWidget* control : std::as_const(controls))
            if (overlaps(bar, control) && qobject_cast<QLineEdit*>(control))
                covered = control;
        QVERIFY2(covered, "the pane opened clear of the bar");

        covered->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(covered->hasFocus());
        QTRY_VERIFY2(!overlaps(bar, covered), qPrintable(LayoutCheck::describe(covered)));
        for (QWidget* control : std::as_const(controls))
            QVERIFY2(!overlaps(bar, control), qPrintable(LayoutCheck::describe(control)));
        const QRect gridShown(grid->mapTo(&window, QPoint()), grid->size());
        QVERIFY(gridShown.contains(bar->geometry()));
    }

    // In a dialog nothing moves, neither when a bar comes nor when it goes. The bar takes the
    // place of the question where that leaves its controls free; a dialog with no such room grows
    // upward by the bar and back once it went, its buttons and boxes staying where they are on
    // the screen. The reason is given the dialog's width and follows its title closely. The
    // dialog keeps no empty band for a bar that is not up.
    void dialogControlsStayPut_data() {
        QTest::addColumn<bool>("roomy");
        QTest::newRow("a question with room for the bar") << true;
        QTest::newRow("a dialog full of boxes") << false;
    }
    void dialogControlsStayPut() {
        QFETCH(bool, roomy);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QDialog dialog(&window);
        auto* column = new QVBoxLayout(&dialog);
        QList<QWidget*> controls;
        auto* question = new QLabel(QStringLiteral("접수를 취소하시겠습니까?\n취소한 접수는 "
                                                   "되돌릴 수 없습니다.\n\n\n"));
        column->addWidget(question);
        if (!roomy) {
            question->setText(QStringLiteral("취소 사유"));
            for (int i = 0; i < 3; ++i) {
                auto* box = new QLineEdit;
                column->addWidget(box);
                controls << box;
            }
        }
        auto* row = new QHBoxLayout;
        for (const QString& text : {QStringLiteral("취소"), QStringLiteral("접수 취소")}) {
            auto* button = new QPushButton(text);
            row->addWidget(button);
            controls << button;
        }
        column->addLayout(row);
        dialog.resize(360, dialog.sizeHint().height());
        dialog.move(window.geometry().center() - QPoint(180, 100));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(LayoutCheck::blankFoot(&dialog) <= 12,
                 qPrintable(QString::number(LayoutCheck::blankFoot(&dialog))));
        const QList<QRect> before = places(controls);
        const QSize size = dialog.size();

        const QString reason = QStringLiteral("접수를 취소하지 못했습니다. 서버에 연결할 수 "
                                              "없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 "
                                              "주세요.");
        QPointer<InfoBar> bar = Dialogs::showInfoBar(
            controls.last(), QStringLiteral("접수 취소 실패"), reason, InfoBarSeverity::Error);
        QVERIFY(bar);
        // Whole from the start: the room the dialog makes never shows as an empty band while the
        // bar fades in, nor the question through it.
        QCOMPARE(opacity(bar), 1.0);
        QTest::qWait(300);
        QCOMPARE(places(controls), before);
        QVERIFY(LayoutCheck::coveringBars(&dialog).isEmpty());
        QCOMPARE(LayoutCheck::visibleRect(bar, &dialog), QRect(bar->pos(), bar->size()));
        if (roomy)
            QCOMPARE(dialog.size(), size);
        else
            QVERIFY(dialog.height() > size.height());
        // The reason is about as wide as the bar, not a column of many lines beside the title,
        // and stands right under the title.
        QLabel* text = nullptr;
        QLabel* title = nullptr;
        for (QLabel* label : bar->findChildren<QLabel*>()) {
            if (label->text() == reason)
                text = label;
            if (label->text() == QStringLiteral("접수 취소 실패"))
                title = label;
        }
        QVERIFY(text && title);
        QVERIFY2(text->width() > bar->width() * 2 / 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(text->width()).arg(bar->width())));
        QVERIFY(text->height() <= 4 * text->fontMetrics().lineSpacing());
        const int gap = text->y() - title->geometry().bottom() - 1;
        QVERIFY2(gap >= 0 && gap <= 4, qPrintable(QString::number(gap)));

        // A second, longer failure takes the first one's place whole: nothing of the first shows
        // through it, and it covers no control nor anything the dialog showed above them.
        QPointer<InfoBar> second = Dialogs::showInfoBar(
            controls.first(), QStringLiteral("접수 취소 실패"),
            reason + QStringLiteral(" 같은 일이 되풀이되면 상황실에 알려 주세요. ") + reason,
            InfoBarSeverity::Error);
        QVERIFY(second);
        QVERIFY(!bar || !bar->isVisible());
        QCOMPARE(opacity(second), 1.0);
        QTest::qWait(50);
        QCOMPARE(places(controls), before);
        QVERIFY(LayoutCheck::coveringBars(&dialog).isEmpty());
        if (!roomy) // grown upward: the bar stands above what the dialog showed
            QVERIFY(!second->geometry().intersects(question->geometry()));

        QTRY_VERIFY_WITH_TIMEOUT(!bar && !second, InfoBar::kShowMs + 2000);
        QTest::qWait(50);
        QCOMPARE(places(controls), before);
        QCOMPARE(dialog.size(), size);
    }
    // A phone number stays on one line with the sign before it, whatever width the bar has: no
    // line ends in a lone "☎" with the number on the next. The lines use the width they are
    // given: none is wider, and none could have taken the next word.
    void aNumberKeepsItsSign() {
        const QString phone = QStringLiteral("☎ 1500-2718");
        const QString reason =
            QStringLiteral("접수를 취소할 수 없습니다. 상황실에 연락부탁드립니다. ") + phone;
        const QFont font = QApplication::font();
        const QFontMetrics metrics(font);
        const int whole = metrics.horizontalAdvance(reason);
        // From the longest word on, which no width can break.
        int longest = metrics.horizontalAdvance(phone);
        for (const QString& word : reason.split(u' '))
            longest = std::max(longest, metrics.horizontalAdvance(word));
        for (int width = longest + 2; width <= whole + 8; ++width) {
            const QStringList lines = InfoBar::lines(reason, font, width);
            QVERIFY(!lines.isEmpty());
            const QString at = QStringLiteral("at %1 px: ").arg(width);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString line = lines.at(i).trimmed();
                QVERIFY2(!line.endsWith(QChar(0x260E)) && !line.startsWith(QStringLiteral("1500")),
                         qPrintable(at + lines.join(u'|')));
                QVERIFY2(metrics.horizontalAdvance(line) <= width + 1,
                         qPrintable(at + lines.at(i)));
                if (i + 1 < lines.size()) {
                    const QString next = lines.at(i + 1).trimmed().section(u' ', 0, 0);
                    QVERIFY2(metrics.horizontalAdvance(lines.at(i) + next) > width - 2,
                             qPrintable(at + lines.join(u'|')));
                }
            }
        }
    }

    // A sign the bar's font lacks ("☎") is drawn from another face with a taller line: the bar
    // keeps the height of one without it, on one line and wrapped, so that what it is laid out
    // beside does not move, and its lines are drawn whole within it, none cut at its edges.
    void aSignFromAnotherFaceKeepsTheHeight_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("one line") << 1400;
        QTest::newRow("wrapped") << 420;
        QTest::newRow("a narrow question") << 224;
    }
    void aSignFromAnotherFaceKeepsTheHeight() {
        QFETCH(int, width);
        const QString reason =
            QStringLiteral("접수를 취소할 수 없습니다. 상황실에 연락부탁드립니다. ");
        QList<int> heights;
        // "Tel" is drawn in the bar's own face; like the sign, it stays with its number.
        for (const QString& phone :
             {QStringLiteral("Tel\u00A01500-2718"), QStringLiteral("☎ 1500-2718")}) {
            QWidget window;
            window.resize(width, 400);
            (new QVBoxLayout(&window))->addWidget(new QTableWidget(5, 3));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            InfoBar* bar = Dialogs::showInfoBar(&window, QStringLiteral("접수 취소 실패"),
                                                reason + phone, InfoBarSeverity::Error);
            QVERIFY(bar);
            QTest::qWait(50);
            heights << bar->height();
            QVERIFY(LayoutCheck::cutLabels(bar).isEmpty());
            QLabel* text = nullptr;
            for (QLabel* label : bar->findChildren<QLabel*>())
                if (label->text() == reason + phone)
                    text = label;
            QVERIFY(text);
            const QImage drawn = text->grab().toImage();
            const QColor ink = text->palette().color(text->foregroundRole());
            const auto inked = [&](int y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    if (qAbs(c.lightness() - ink.lightness()) < 60)
                        return true;
                }
                return false;
            };
            const int lines = text->height() / qMax(1, text->fontMetrics().lineSpacing());
            QVERIFY2(!inked(0) && !inked(drawn.height() - 1),
                     qPrintable(QStringLiteral("%1 lines, %2 px: a line is cut at an edge")
                                    .arg(lines)
                                    .arg(drawn.height())));
        }
        QCOMPARE(heights.last(), heights.first());
    }
};

DD_TEST(TestInfoBar)
#include "tst_infobar.moc"
