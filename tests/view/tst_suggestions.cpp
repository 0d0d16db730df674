#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "view/ModalDialog.h"
#include "view/SuggestionRows.h"
#include "view/Suggestions.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QVBoxLayout>

class TestSuggestions : public QObject {
    Q_OBJECT

    static QStringList shown(QLineEdit* box) {
        QStringList out;
        QAbstractItemView* popup = box->completer()->popup();
        if (!popup->isVisible())
            return out;
        for (int row = 0; row < popup->model()->rowCount(); ++row)
            out << popup->model()->index(row, 0).data().toString();
        return out;
    }

private Q_SLOTS:
    // An empty box lists every entry when it is pressed and again when it is cleared; typing
    // narrows the list to the entries holding the text (Korean typed one syllable at a time);
    // an entry added meanwhile is offered at once; a pick reaches the page with the whole entry.
    void blankListsAllAndTypingNarrows() {
        RxList<QVariantMap> entries({{{"name", "강남지점"}, {"id", 1}},
                                     {{"name", "강북지점"}, {"id", 2}},
                                     {{"name", "서초지점"}, {"id", 3}}});
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* box = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(new QLineEdit);
        QVariantMap picked;
        attachSuggestions(
            box, entries, Qt::CaseInsensitive,
            [](const QVariantMap& e) { return e.value("name").toString(); },
            [&picked](const QVariantMap& e) { picked = e; });
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_COMPARE(shown(box), (QStringList{"강남지점", "강북지점", "서초지점"}));

        typeInto(box, QStringLiteral("강"));
        QTRY_COMPARE(shown(box), (QStringList{"강남지점", "강북지점"}));
        typeInto(box, QStringLiteral("북지"));
        QTRY_COMPARE(shown(box), QStringList{"강북지점"});

        // Edited down to blanks: every entry again, the new one included.
        entries.set(entries.value() + QList<QVariantMap>{{{"name", "송파지점"}, {"id", 4}}});
        typeInto(box, QStringLiteral(" "));
        QTRY_COMPARE(shown(box), (QStringList{"강남지점", "강북지점", "서초지점", "송파지점"}));

        typeInto(box, QStringLiteral("송파"));
        QTRY_COMPARE(shown(box), QStringList{"송파지점"});
        QAbstractItemView* popup = box->completer()->popup();
        popup->setCurrentIndex(popup->model()->index(0, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_COMPARE(picked.value("id").toInt(), 4);
        QCOMPARE(box->text(), QStringLiteral("송파지점"));
    }

    // A dialog whose first box suggests opens with the box's list closed; the user opens it by
    // typing, by pressing the box, or by coming back to it with Tab.
    void aDialogOpensWithItsListClosed() {
        RxList<QVariantMap> entries({{{"name", "강남지점"}}, {{"name", "강북지점"}}});
        QWidget page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Which gives its first box the focus as it shows.
        auto* dialog = new ModalDialog(&page);
        auto* layout = new QVBoxLayout(dialog);
        auto* box = new QLineEdit;
        auto* next = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(next);
        attachSuggestions(
            box, entries, Qt::CaseInsensitive,
            [](const QVariantMap& e) { return e.value("name").toString(); },
            [](const QVariantMap&) {});
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_COMPARE(dialog->focusWidget(), box);
        QTest::qWait(50);
        QVERIFY(shown(box).isEmpty());

        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QTest::keyClick(next, Qt::Key_Backtab);
        QTRY_COMPARE(shown(box), (QStringList{"강남지점", "강북지점"}));
    }

    // The list under a box looks as the place search's list: rows with room around their text,
    // the row the keys came to in light blue with dark text, and a line under every row.
    void theListLooksAsTheOtherSuggestionLists() {
        RxList<QVariantMap> entries(
            {{{"name", "강남지점"}}, {{"name", "강북지점"}}, {{"name", "서초지점"}}});
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* box = new QLineEdit;
        layout->addWidget(box);
        attachSuggestions(
            box, entries, Qt::CaseInsensitive,
            [](const QVariantMap& e) { return e.value("name").toString(); },
            [](const QVariantMap&) {});
        page.resize(300, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_COMPARE(shown(box).size(), 3);
        QAbstractItemView* popup = box->completer()->popup();
        QTRY_VERIFY(QTest::qWaitForWindowExposed(popup));
        QTest::keyClick(popup, Qt::Key_Down);
        QTRY_COMPARE(popup->currentIndex().row(), 0);

        const QImage shot = popup->viewport()->grab().toImage();
        const QRect first = popup->visualRect(popup->model()->index(0, 0));
        const QRect second = popup->visualRect(popup->model()->index(1, 0));
        QVERIFY2(first.height() >= box->fontMetrics().height() + SuggestionRows::kPadding,
                 qPrintable(QString::number(first.height())));
        const auto at = [&shot](QPoint p) { return shot.pixelColor(p).name(); };
        // Beside the text, where only the backdrop is.
        QCOMPARE(at(QPoint(first.right() - 3, first.center().y())), QStringLiteral("#e5effe"));
        QCOMPARE(at(QPoint(second.right() - 3, second.center().y())), QStringLiteral("#ffffff"));
        QCOMPARE(at(QPoint(second.center().x(), first.bottom())), QStringLiteral("#e0e0e0"));
        QCOMPARE(at(QPoint(second.right() - 3, second.bottom())), QStringLiteral("#e0e0e0"));
        // The picked row's text stays dark: some of its pixels are darker than mid grey.
        bool dark = false;
        for (int x = first.left(); x < first.left() + first.width() / 2 && !dark; ++x)
            for (int y = first.top(); y < first.bottom() && !dark; ++y)
                dark = shot.pixelColor(x, y).lightness() < 100;
        QVERIFY(dark);
    }

    // A box that is read-only or disabled offers nothing when pressed.
    void lockedBoxOffersNothing() {
        RxList<QVariantMap> entries({{{"name", "강남지점"}}});
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* box = new QLineEdit;
        layout->addWidget(box);
        attachSuggestions(
            box, entries, Qt::CaseInsensitive,
            [](const QVariantMap& e) { return e.value("name").toString(); },
            [](const QVariantMap&) {});
        box->setReadOnly(true);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(shown(box).isEmpty());
    }
};

DD_TEST(TestSuggestions)
#include "tst_suggestions.moc"
