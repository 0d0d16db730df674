#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "view/ModalDialog.h"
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
