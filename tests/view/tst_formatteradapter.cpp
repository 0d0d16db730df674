/*
 * Types and pastes into line edits that have an input formatter attached, and checks the text and
 * caret that result. The single cases follow one formatter through a few keys. The table then puts
 * the same bad input into a box twice, typed and pasted, because the two can end differently, and
 * also checks whether an InfoBar appeared.
 */
#include "TestMain.h"

#include "WidgetTestSupport.h"
#include "view/InfoBar.h"
#include "view/InputFormatterAdapter.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Names the formatter in a table row, since a template argument cannot be stored in a column.
enum class Kind { Phone, Amount, Licence, Minute };

// Each kind needs its case here: a kind without one would leave the box with no formatter, and its
// rows would test a plain line edit. The minute box has its own function because its formatter
// also needs a unit.
void attach(QLineEdit* box, Kind kind) {
    switch (kind) {
    case Kind::Phone:
        attachInputFormatter<NumberFormatter>(box);
        break;
    case Kind::Amount:
        attachInputFormatter<StringNumberFormatter>(box);
        break;
    case Kind::Licence:
        attachInputFormatter<LicenseNumberFormatter>(box);
        break;
    case Kind::Minute:
        attachTimeInputFormatter(box, TimeInputFormatter::Unit::Minute);
        break;
    }
}
} // namespace

// Stands outside the unnamed namespace, as the macro must be used at global scope, and before the
// table that has a Kind column.
Q_DECLARE_METATYPE(Kind)

// The adapter runs real typing through the formatter: the tests type into a real box.
class TestFormatterAdapter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingAPhoneNumberInsertsHyphens() {
        QLineEdit box;
        attachInputFormatter<NumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("01012345678"));
        QCOMPARE(box.text(), QStringLiteral("010-1234-5678"));
        // Eleven digits and two hyphens: the caret is at the end, past the hyphens that the
        // formatter put in.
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
        // The ten digits show as "010-123-4567", so the caret is after "010-1". The 9 makes eleven
        // digits, which regroup as 3-4-4: "010-1923-4567".
        box.setCursorPosition(5);
        QTest::keyClick(&box, Qt::Key_9);
        QCOMPARE(box.text(), QStringLiteral("010-1923-4567"));
        // The caret does not stay behind the typed 9, at 6, but goes to the end.
        QCOMPARE(box.cursorPosition(), 13);
    }

    void textSetByTheProgramIsTheStartOfTheNextEdit() {
        QLineEdit box;
        attachInputFormatter<NumberFormatter>(&box);
        box.setText(QStringLiteral("010-1234-5678")); // not formatted, but remembered
        box.end(false);
        // This would be a twelfth digit. Refusing it brings back the text that the program set,
        // which the adapter must therefore know although nobody typed it.
        QTest::keyClick(&box, Qt::Key_1);
        QCOMPARE(box.text(), QStringLiteral("010-1234-5678"));
        // Seven digits typed by hand would show as "010-123-4"; text set by the program stands as
        // given until the next edit.
        box.setText(QStringLiteral("010-1234"));
        box.setCursorPosition(4);
        // Removing the hyphen leaves the digits 0101234, which are then grouped anew as 3-3-1.
        QTest::keyClick(&box, Qt::Key_Backspace); // only the hyphen goes
        QCOMPARE(box.text(), QStringLiteral("010-123-4"));
    }

    void amountsGroupAndDropOtherCharacters() {
        QLineEdit box;
        attachInputFormatter<StringNumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("12a34-5.6"));
        QCOMPARE(box.text(), QStringLiteral("123,456")); // each refused character, left out

        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        // An emptied box stays empty and does not turn into "0".
        QCOMPARE(box.text(), QString());
    }

    // A new digit enters at the right and pushes the others left: "01", "12", "23". Backspace
    // takes the last digit and fills up with a zero at the left, so "23" becomes "02".
    void timeBoxesShiftTheirTwoCharacters() {
        QLineEdit box;
        attachTimeInputFormatter(&box, TimeInputFormatter::Unit::Minute);
        QTest::keyClick(&box, Qt::Key_1);
        QCOMPARE(box.text(), QStringLiteral("01"));
        QTest::keyClick(&box, Qt::Key_2);
        QCOMPARE(box.text(), QStringLiteral("12"));
        QTest::keyClick(&box, Qt::Key_3);
        QCOMPARE(box.text(), QStringLiteral("23"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("02"));
    }

    // Every kind of box, with bad input typed (into the empty box, one character at a time) and
    // pasted (over what the box held, selected): what it shows, what its binding sends, and
    // whether an information bar says why it did not take the input as it stood.
    void badInputTypedAndPasted_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        // One input with both of its outcomes; the loop below makes a typed and a pasted row of
        // each. The order of the fields is the order of the values in the list.
        struct Case {
            const char* name;
            Kind kind;
            QString input;
            QString typed; // shown once typed into the empty box
            bool typedTold;
            QString start; // what the box held before the paste
            QString pasted;
            bool pastedTold;
        };
        const QString emoji = QStringLiteral("\U0001F600");
        // Twenty digits after the refused characters. Typed, the first eleven stay and show as
        // "123-4567-8901"; pasted, the whole text is refused and the old number remains.
        const QString tooMany = "abc" + emoji + "-12345678901234567890";
        const QString tags = "abc" + emoji + "<b>1</b>";
        // Groups of 2, 2, 6 and 2 characters, with the emoji counted as one although it takes two
        // QChars. That makes exactly twelve, so the licence box takes it all and says nothing.
        const QString tagsShown = "ab-c" + emoji + "-<b>1</-b>";
        // Typed characters are judged one by one, so the good ones stay. A paste differs by kind:
        // a phone box takes the digits out of "02-abc-1234" but still tells the user, while an
        // amount box refuses "12a" whole and keeps "3,000". Blanks, dots and hyphens drop out of a
        // phone number without a word; in an amount, a dot or hyphen is told.
        const QList<Case> cases = {
            {"phone, blanks", Kind::Phone, "010 1234 5678", "010-1234-5678", false, "",
             "010-1234-5678", false},
            {"phone, dots", Kind::Phone, "010.1234.5678", "010-1234-5678", false, "",
             "010-1234-5678", false},
            {"phone, hyphens", Kind::Phone, "010-1234-5678", "010-1234-5678", false, "",
             "010-1234-5678", false},
            {"phone, letters", Kind::Phone, "02-abc-1234", "02-123-4", true, "", "02-123-4", true},
            {"phone, decimal point", Kind::Phone, "25000.5", "250-005", false, "", "250-005",
             false},
            {"phone, minus", Kind::Phone, "-5000", "500-0", false, "", "500-0", false},
            {"phone, 1e5", Kind::Phone, "1e5", "15", true, "", "15", true},
            {"phone, unit", Kind::Phone, QStringLiteral("3만원"), "3", true, "", "3", true},
            {"phone, emoji", Kind::Phone, "010" + emoji + "1234", "010-123-4", true, "",
             "010-123-4", true},
            {"phone, too many digits", Kind::Phone, tooMany, "123-4567-8901", true, "010-3333-3333",
             "010-3333-3333", true},
            {"amount, grouped", Kind::Amount, "12,000", "12,000", false, "3,000", "12,000", false},
            {"amount, blanks around", Kind::Amount, " 190000 ", "190,000", false, "3,000",
             "190,000", false},
            {"amount, hyphen", Kind::Amount, "12-000", "12,000", true, "3,000", "3,000", true},
            {"amount, letters", Kind::Amount, "12a", "12", true, "3,000", "3,000", true},
            {"amount, decimal point", Kind::Amount, "1.5", "15", true, "3,000", "3,000", true},
            {"amount, minus", Kind::Amount, "-5000", "5,000", true, "3,000", "3,000", true},
            {"amount, 1e5", Kind::Amount, "1e5", "15", true, "3,000", "3,000", true},
            {"amount, unit", Kind::Amount, QStringLiteral("3만원"), "3", true, "3,000", "3,000",
             true},
            {"amount, hex", Kind::Amount, "0x10", "10", true, "3,000", "3,000", true},
            {"amount, emoji", Kind::Amount, "3" + emoji, "3", true, "3,000", "3,000", true},
            {"licence, emoji and tags", Kind::Licence, tags, tagsShown, false, "", tagsShown,
             false},
            {"licence, too many", Kind::Licence, "1234567890123", "12-34-567890-12", true, "12-34",
             "12-34", true},
            {"minute, letters", Kind::Minute, "ab", "", true, "05", "05", true},
            {"minute, minus", Kind::Minute, "-5", "05", true, "05", "05", true},
        };
        for (const Case& c : cases) {
            // Typed rows begin with an empty box whatever the case's start is; that value is only
            // for the paste.
            QTest::addRow("typed, %s", c.name) << c.kind << QString() << QStringLiteral("typed")
                                               << c.input << c.typed << c.typedTold;
            QTest::addRow("pasted, %s", c.name) << c.kind << c.start << QStringLiteral("pasted")
                                                << c.input << c.pasted << c.pastedTold;
        }
    }
    void badInputTypedAndPasted() {
        QFETCH(Kind, kind);
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        QWidget window;
        // The box sits in a window because the check below looks for the InfoBar among the
        // window's children.
        window.resize(480, 240);
        auto* box = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        // Attached before the start text is set, so the formatter is in place when the box gets
        // the value that a refused paste must leave.
        attach(box, kind);
        box->setText(start);
        window.show();
        // With the old text selected, an accepted paste replaces it instead of adding to it.
        box->selectAll();
        typeOrPaste(box, how, input);
        QCOMPARE(box->text(), shown);
        // Shown text alone cannot settle every row: "-5" pasted over "05" shows "05" whether it
        // was refused or read as 5, so the bar is checked too.
        QCOMPARE(!window.findChildren<InfoBar*>().isEmpty(), told);
    }

    void licenceBoxStopsAtTwelveCharacters() {
        QLineEdit box;
        attachInputFormatter<LicenseNumberFormatter>(&box);
        QTest::keyClicks(&box, QStringLiteral("1234567890123"));
        // Thirteen digits were typed. The hyphens do not count towards the twelve, and the last 3
        // is left out.
        QCOMPARE(box.text(), QStringLiteral("12-34-567890-12"));
    }
};

DD_TEST(TestFormatterAdapter)
#include "tst_formatteradapter.moc"
