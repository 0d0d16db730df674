#include "TestMain.h"

#include "view/InputFormatterAdapter.h"

#include <QLineEdit>

// The adapter runs real typing through the formatter: the tests type into a real box.
class TestFormatterAdapter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingAPhoneNumberInsertsHyphens() {
        QLineEdit box;
        attachInputFormatter<NumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("01012345678"));
        QCOMPARE(box.text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(box.cursorPosition(), 13);
    }

    void aTwelfthDigitIsRefusedAndTheCaretStays() {
        QLineEdit box;
        attachInputFormatter<NumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("01012345678"));
        box.setCursorPosition(4); // after the first hyphen
        QTest::keyClick(&box, Qt::Key_9);
        QCOMPARE(box.text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(box.cursorPosition(), 4);
    }

    void editInTheMiddleMovesTheCaretToTheEnd() {
        QLineEdit box;
        attachInputFormatter<NumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("0101234567"));
        box.setCursorPosition(5);
        QTest::keyClick(&box, Qt::Key_9);
        QCOMPARE(box.text(), QStringLiteral("010-1923-4567"));
        QCOMPARE(box.cursorPosition(), 13);
    }

    void textSetByTheProgramIsTheStartOfTheNextEdit() {
        QLineEdit box;
        attachInputFormatter<NumberFormatter>(&box);
        box.setText(QStringLiteral("010-1234-5678")); // not formatted, but remembered
        box.end(false);
        QTest::keyClick(&box, Qt::Key_1);
        QCOMPARE(box.text(), QStringLiteral("010-1234-5678"));
        box.setText(QStringLiteral("010-1234"));
        box.setCursorPosition(4);
        QTest::keyClick(&box, Qt::Key_Backspace); // only the hyphen goes
        QCOMPARE(box.text(), QStringLiteral("010-123-4"));
    }

    void amountsGroupAndDropOtherCharacters() {
        QLineEdit box;
        attachInputFormatter<StringNumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("12a34-5.6"));
        QCOMPARE(box.text(), QStringLiteral("123,456"));
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text(), QString());
    }

    void timeBoxesShiftTheirTwoCharacters() {
        QLineEdit box;
        attachInputFormatter<TimeInputFormatter>(&box);
        QTest::keyClick(&box, Qt::Key_1);
        QCOMPARE(box.text(), QStringLiteral("01"));
        QTest::keyClick(&box, Qt::Key_2);
        QCOMPARE(box.text(), QStringLiteral("12"));
        QTest::keyClick(&box, Qt::Key_3);
        QCOMPARE(box.text(), QStringLiteral("23"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("02"));
    }

    void licenceBoxStopsAtTwelveCharacters() {
        QLineEdit box;
        attachInputFormatter<LicenseNumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("1234567890123"));
        QCOMPARE(box.text(), QStringLiteral("12-34-567890-12"));
    }
};

DD_TEST(TestFormatterAdapter)
#include "tst_formatteradapter.moc"
