/*
 * Table-driven Qt tests that pin down how phone, amount, licence and time boxes group, accept or
 * refuse text. Slots come in pairs: the one ending in _data declares columns and fills rows, then
 * Qt Test calls its partner once per row to fetch those values by name and compare. Edit rows hold
 * the box before an edit, the proposed edit and the expected result; checkEdit hands the first two
 * to a formatter and compares text and selection with the third. Format rows pass in a whole
 * stored string, and there input that fits no pattern comes back unchanged instead of being
 * refused.
 */
#include "TestMain.h"

#include "controller/InputFormatters.h"

#include <memory>

namespace {
// Columns of an edit case: the box before the edit, the edit's proposal, what the box shows.
void editColumns() {
    // Rows stream their values in this order, and Qt Test checks each value against its column's
    // type. Adding or moving a column therefore means changing typed(), checkEdit() and the edit
    // rows written out with newRow.
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<int>("oldBase");
    QTest::addColumn<int>("oldExtent");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<int>("newBase");
    QTest::addColumn<int>("newExtent");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("shownBase");
    QTest::addColumn<int>("shownExtent");
}

// The usual edit: the caret after the typed character, the result's caret at its end.
void typed(const char* name, const QString& before, const QString& after, const QString& shown) {
    // Sizes count UTF-16 units, so an emoji moves the caret by two. The casts are needed because
    // the columns are int while size() is wider in Qt 6. For example "12", "123", "12-3" gives
    // carets 2, 3 and 4. A row whose caret is elsewhere, or that has a selection, must be written
    // out with newRow.
    QTest::newRow(name) << before << int(before.size()) << int(before.size()) << after
                        << int(after.size()) << int(after.size()) << shown << int(shown.size())
                        << int(shown.size());
}

// Body shared by the four edit slots. QFETCH finds a column by its exact name and type, so these
// lines must match editColumns(). A failing QCOMPARE returns from this function only, not from the
// calling slot, so a statement added after the call would still run.
void checkEdit(const InputFormatter& formatter) {
    QFETCH(QString, oldText);
    QFETCH(int, oldBase);
    QFETCH(int, oldExtent);
    QFETCH(QString, newText);
    QFETCH(int, newBase);
    QFETCH(int, newExtent);
    QFETCH(QString, shownText);
    QFETCH(int, shownBase);
    QFETCH(int, shownExtent);
    const TextEditValue shown =
        formatter.formatEditUpdate({oldText, oldBase, oldExtent}, {newText, newBase, newExtent});
    // Text goes first because a wrong text usually puts the caret off too, and the first mismatch
    // is the one reported.
    QCOMPARE(shown.text, shownText);
    QCOMPARE(shown.selectionBase, shownBase);
    QCOMPARE(shown.selectionExtent, shownExtent);
}

// Must run before the first newRow of a format table, since rows cannot be added until columns
// exist.
void formatColumns() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
}
} // namespace

class TestInputFormatters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void phoneFormat_data() {
        formatColumns();
        // With a three-digit beginning, eleven digits split 3-4-4 and ten split 3-3-4, so the
        // middle group is the one that grows.
        QTest::newRow("010 and eight") << "01012345678"
                                       << "010-1234-5678";
        QTest::newRow("031 and seven") << "0311234567"
                                       << "031-123-4567";
        // 02 is a two-digit beginning, which shifts the split: ten digits give 2-4-4 and nine give
        // 2-3-4.
        QTest::newRow("02 and eight") << "0212345678"
                                      << "02-1234-5678";
        QTest::newRow("02 and seven") << "021234567"
                                      << "02-123-4567";
        // Numbers starting with 15, 16 or 18 take the 4-4 split at exactly eight digits in total.
        QTest::newRow("15 and six") << "15881234"
                                    << "1588-1234";
        QTest::newRow("16 and six") << "16001234"
                                    << "1600-1234";
        QTest::newRow("18 and six") << "18001234"
                                    << "1800-1234";
        // One digit short of eight, or one over, falls back to groups of three from the left:
        // 1588123 becomes 158-812-3 and 158812345 becomes 158-812-345.
        QTest::newRow("15 and five") << "1588123"
                                     << "158-812-3";
        QTest::newRow("15 and seven") << "158812345"
                                      << "158-812-345";
        // Length alone does not select the 4-4 split: these eight digits start with 01 and stay in
        // the 3-3-rest form.
        QTest::newRow("eight, other beginning") << "01012345"
                                                << "010-123-45";
        QTest::newRow("050 and eight") << "05012345678"
                                       << "050-1234-5678";
        // An unfinished number fills its groups from the left, and a hyphen appears only once a
        // digit follows it: 0101 gives 010-1, while 010123 ends without one.
        QTest::newRow("partial 0101") << "0101"
                                      << "010-1";
        QTest::newRow("partial 02123") << "02123"
                                       << "02-123";
        QTest::newRow("group boundary, no trailing hyphen") << "010123"
                                                            << "010-123";
        QTest::newRow("02 alone") << "02"
                                  << "02";
        QTest::newRow("02 and one") << "021"
                                    << "02-1";
        // Eleven digits fit after 010 but are one too many after 02, whose longest split here
        // holds ten. With no pattern to fit, the digits are shown bare, as the twelve-digit row
        // below is.
        QTest::newRow("02 and nine: no hyphens") << "02123456789"
                                                 << "02123456789";
        QTest::newRow("twelve: no hyphens") << "010123456789"
                                            << "010123456789";
        // Old hyphens carry no meaning: they are dropped first, leaving 01012345678, which is then
        // split 3-4-4.
        QTest::newRow("hyphens elsewhere regrouped") << "0-1012-345678"
                                                     << "010-1234-5678";
        // A stored number that holds more than digits is shown as it is: the box shows what a
        // save sends back.
        QTest::newRow("stored with letters") << "01066ab7777"
                                             << "01066ab7777";
        QTest::newRow("stored with letters and hyphens") << "02-abc-1234"
                                                         << "02-abc-1234";
        QTest::newRow("stored with blanks") << "010 1234 5678"
                                            << "010 1234 5678";
        QTest::newRow("empty") << ""
                               << "";
    }
    void phoneFormat() {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QCOMPARE(NumberFormatter().format(input), shown);
    }

    void phoneEdit_data() {
        editColumns();
        typed("typing the fourth digit", "010", "0101", "010-1");
        typed("typing the eleventh digit", "010-1234-567", "010-1234-5678", "010-1234-5678");
        typed("02 gets no hyphen", "0", "02", "02");
        typed("third character after 02", "02", "021", "02-1");
        // Each edit regroups from the bare digits, so hyphens may jump. 160-012-34 holds eight
        // digits and turns into 1600-1234; a ninth digit on a 4-4 number, as in the next row,
        // brings back groups of three.
        typed("eight digits of 16", "160-012-3", "160-012-34", "1600-1234");
        typed("nine digits of 15", "1588-1234", "1588-12345", "158-812-345");
        // Eleven digits are within the box's limit, so the paste is accepted even though no split
        // fits it and it stays without hyphens.
        typed("pasted 02 and nine", "", "02123456789", "02123456789");
        typed("emptied", "0", "", "");
        // Only the hyphen deleted: the digits regroup at once.
        QTest::newRow("hyphen deleted")
            << "010-1234" << 4 << 4 << "0101234" << 3 << 3 << "010-123-4" << 9 << 9;
        // An edit in the middle still leaves the caret at the end.
        QTest::newRow("digit inserted in the middle")
            << "010-1234-567" << 5 << 5 << "010-19234-567" << 6 << 6 << "010-1923-4567" << 13 << 13;
        // A twelfth character is refused: text and selection stay as they were.
        QTest::newRow("twelfth digit refused") << "010-1234-5678" << 13 << 13 << "010-1234-56789"
                                               << 14 << 14 << "010-1234-5678" << 13 << 13;
        // The proposal holds twelve digits and is refused, so the old selection from 0 to 3 must
        // come back, not the proposed caret at 4.
        QTest::newRow("refusal keeps a selection")
            << "010-1234-5678" << 0 << 3 << "0101-1234-5678" << 4 << 4 << "010-1234-5678" << 0 << 3;
        // Only the digits of what is typed or pasted stay; nothing else takes a digit's place.
        typed("blank typed", "010", "010 ", "010");
        typed("letter typed", "010-1", "010-1a", "010-1");
        typed("emoji typed", "010-1", "010-1\U0001F600", "010-1");
        typed("pasted with blanks", "", "010 1234 5678", "010-1234-5678");
        typed("pasted with dots", "", "010.1234.5678", "010-1234-5678");
        typed("pasted with hyphens", "", "010-1234-5678", "010-1234-5678");
        // The same text is left alone by phoneFormat, where it is a stored value. As an edit it
        // loses its letters: 021234 remains and splits into 02-123-4.
        typed("pasted with letters", "", "02-abc-1234", "02-123-4");
        // A sign or a point is dropped like any other non-digit, so -5000 is read as 5000 and
        // 25000.5 as 250005 before grouping.
        typed("pasted with a minus sign", "", "-5000", "500-0");
        typed("pasted with a decimal point", "", "25000.5", "250-005");
        typed("pasted 1e5", "", "1e5", "15");
        typed("pasted 3만원", "", "3만원", "3");
        // Full-width digits count as digits and come out as plain ASCII ones, so the result
        // matches ordinary typing.
        typed("pasted full-width digits", "", "０１０１２３４５６７８", "010-1234-5678");
        // More than 11 digits is refused whole: no digit is cut off.
        QTest::newRow("too many digits pasted")
            << "010-3333-3333" << 13 << 13 << "010-3333-3333abc\U0001F600-12345678901234567890"
            << 44 << 44 << "010-3333-3333" << 13 << 13;
        // The limit counts digits, not characters: 3 + 4 + 5 makes twelve, so the paste is refused
        // and the box stays empty.
        QTest::newRow("twelve digits among blanks pasted")
            << "" << 0 << 0 << "010 1234 56789" << 14 << 14 << "" << 0 << 0;
    }
    void phoneEdit() { checkEdit(NumberFormatter()); }

    // The start of a number's international form stands while it is typed, but holds no number:
    // it is sent as nothing, and a box left with it is emptied and says why. Another country's
    // number typed after it is refused key by key, leaving the prefix to the same rule.
    void aBarePrefixHoldsNoNumber_data() {
        QTest::addColumn<QString>("typed");  // keys, one edit each, into the empty box
        QTest::addColumn<QString>("shown");  // what the box shows as it is typed
        QTest::addColumn<QString>("sent");   // what the number is sent as
        QTest::addColumn<QString>("leftAs"); // what the box shows once it is left
        QTest::newRow("+") << "+"
                           << "+"
                           << ""
                           << "";
        QTest::newRow("+8") << "+8"
                            << "+8"
                            << ""
                            << "";
        QTest::newRow("+82") << "+82"
                             << "+82"
                             << ""
                             << "";
        QTest::newRow("+82 with a blank") << "+82 "
                                          << "+82"
                                          << ""
                                          << "";
        // After "+" the key 1 is refused, so each later key is tried against "+" again. None of
        // them is an 8, the one digit the rows show being accepted there, and the box never moves
        // on.
        QTest::newRow("foreign typed") << "+1 212 555 0100"
                                       << "+"
                                       << ""
                                       << "";
        QTest::newRow("foreign typed after +8") << "+81"
                                                << "+8"
                                                << ""
                                                << "";
        // The first digit after +82 turns the prefix into the domestic leading 0, so +821 becomes
        // 01 and from then on counts as a number.
        QTest::newRow("+82 and a digit") << "+821"
                                         << "01"
                                         << "01"
                                         << "01";
        // The box already reads 01 after the fourth key; the remaining digits are added to that
        // text, not to +82, and end as 010-1234-5678.
        QTest::newRow("+82 and a number") << "+821012345678"
                                          << "010-1234-5678"
                                          << "01012345678"
                                          << "010-1234-5678";
    }
    void aBarePrefixHoldsNoNumber() {
        // This local hides the helper typed() for the rest of the slot.
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QFETCH(QString, leftAs);
        const NumberFormatter formatter;
        TextEditValue box;
        // Each result is fed back as the next edit's old value, so a refused or rewritten key
        // affects all that follow, as in a real box. Formatting the whole string at once would not
        // test this.
        for (const QChar c : typed)
            box = formatter.formatEditUpdate(box, TextEditValue::caretAtEnd(box.text + c));
        QCOMPARE(box.text, shown);
        // More than hyphens must go: "+", "+8" and "+82" have to give an empty string, while
        // 010-1234-5678 gives 01012345678.
        QCOMPARE(removeHyphens(box.text), sent);
        // leftAs returns an optional; no value means the box keeps its text, which value_or stands
        // in for.
        QCOMPARE(formatter.leftAs(box.text).value_or(box.text), leftAs);
        // Holds both ways: a reason is given exactly when leaving the box changes its text, so
        // "+82" needs one and "01" must have none.
        QCOMPARE(formatter.leftRefusal(box.text).isEmpty(), leftAs == box.text);
    }

    void amountFormat_data() {
        formatColumns();
        QTest::newRow("millions") << "1234567"
                                  << "1,234,567";
        QTest::newRow("thousand") << "1000"
                                  << "1,000";
        QTest::newRow("below a thousand") << "999"
                                          << "999";
        QTest::newRow("zero") << "0"
                              << "0";
        // The text is treated as a number, not just as digits: leading zeros and a plus sign
        // vanish, while a minus sign is kept in front of the groups.
        QTest::newRow("leading zeros") << "007"
                                       << "7";
        QTest::newRow("negative") << "-1234"
                                  << "-1,234";
        QTest::newRow("plus sign") << "+1000"
                                   << "1,000";
        QTest::newRow("already grouped") << "1,234"
                                         << "1,234";
        // Commas are removed wherever they stand before grouping from the right, so 12,34,5 is
        // read as 12345.
        QTest::newRow("misplaced commas") << "12,34,5"
                                          << "12,345";
        QTest::newRow("decimal unchanged") << "12.5"
                                           << "12.5";
        QTest::newRow("letters unchanged") << "12a"
                                           << "12a";
        QTest::newRow("empty") << ""
                               << "";
        // Both ends of the signed 64-bit range must format. The smallest value has no positive
        // counterpart in 64 bits, so grouping it by negating it first would overflow.
        QTest::newRow("largest 64-bit") << "9223372036854775807"
                                        << "9,223,372,036,854,775,807";
        QTest::newRow("smallest 64-bit") << "-9223372036854775808"
                                         << "-9,223,372,036,854,775,808";
        // One past the maximum no longer fits a signed 64-bit integer, so it takes the same way
        // out as letters do: returned untouched, without commas.
        QTest::newRow("beyond 64 bits unchanged") << "9223372036854775808"
                                                  << "9223372036854775808";
    }
    void amountFormat() {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QCOMPARE(StringNumberFormatter().format(input), shown);
    }

    void amountEdit_data() {
        editColumns();
        typed("fourth digit", "123", "1234", "1,234");
        // The proposal still has the old comma in the wrong place; it is dropped and 12345 is
        // grouped anew.
        typed("fifth digit", "1,234", "1,2345", "12,345");
        typed("leading zeros go", "00", "007", "7");
        typed("zero", "", "0", "0");
        // Anything but a whole number is refused: the box keeps what it held.
        typed("letter refused", "12", "12a", "12");
        // Negative amounts are formatted when stored, as amountFormat shows, but cannot be
        // entered.
        typed("minus refused", "", "-5", "");
        typed("point refused", "1", "1.5", "1");
        typed("only a letter refused", "", "a", "");
        // Unlike the phone box, this one does not strip what it cannot use: without its point
        // 25000.5 would read 250005, ten times the amount. The old text stays instead.
        typed("pasted decimal refused", "3,000", "25000.5", "3,000");
        typed("pasted negative refused", "3,000", "-5000", "3,000");
        typed("pasted 1e5 refused", "3,000", "1e5", "3,000");
        typed("pasted 3만원 refused", "3,000", "3만원", "3,000");
        typed("pasted 0x10 refused", "3,000", "0x10", "3,000");
        typed("pasted emoji refused", "3,000", "3\U0001F600", "3,000");
        // Blanks are dropped only at the ends; one between digits makes the whole paste invalid.
        typed("pasted digits around a blank refused", "3,000", "12 000", "3,000");
        // Grouping commas and the blanks around a number are no part of it.
        typed("pasted grouped", "", "12,000", "12,000");
        typed("pasted with blanks around", "", " 190000 ", "190,000");
        typed("blank typed after digits", "12", "12 ", "12");
        typed("only a blank", "", " ", "");
        typed("pasted full-width digits", "", "１２０００", "12,000");
        // Beyond the largest amount of won: refused, never cut or shown bare.
        typed("the largest amount", "99,999,999,999", "99,999,999,9999", "999,999,999,999");
        // The limit lies between these two rows: 999,999,999,999 is accepted, while another 0 on
        // 100,000,000,000 makes 1,000,000,000,000 and is refused. It applies to edits only, since
        // format() groups far larger stored values.
        typed("one past the largest refused", "100,000,000,000", "100,000,000,0000",
              "100,000,000,000");
        typed("twenty digits refused", "3,000", "12345678901234567890", "3,000");
        typed("above 64 bits refused", "3,000", "9223372036854775808", "3,000");
        // An emptied box, or one holding only commas, is taken as proposed, selection included.
        QTest::newRow("emptied") << "1" << 1 << 1 << "" << 0 << 0 << "" << 0 << 0;
        // The caret stays at 1 rather than moving to the end at 2, which shows that the proposal
        // is passed through and not rebuilt.
        QTest::newRow("only commas") << "" << 0 << 0 << ",," << 1 << 1 << ",," << 1 << 1;
        // An accepted edit puts the caret at the end: proposed at 2, shown at 6. The refused edit
        // in the next row leaves it at 1.
        QTest::newRow("digit inserted in the middle")
            << "1,234" << 1 << 1 << "15,234" << 2 << 2 << "15,234" << 6 << 6;
        QTest::newRow("refusal keeps the caret")
            << "1,234" << 1 << 1 << "1.,234" << 2 << 2 << "1,234" << 1 << 1;
    }
    void amountEdit() { checkEdit(StringNumberFormatter()); }

    void licenceFormat_data() {
        formatColumns();
        // Characters fill groups of 2, 2, 6 and 2 from the left.
        QTest::newRow("one") << "1"
                             << "1";
        QTest::newRow("two") << "12"
                             << "12";
        QTest::newRow("three") << "123"
                               << "12-3";
        QTest::newRow("four") << "1234"
                              << "12-34";
        QTest::newRow("five") << "12345"
                              << "12-34-5";
        // Ten characters exactly fill the third group, so no hyphen follows until the eleventh
        // arrives.
        QTest::newRow("ten") << "1234567890"
                             << "12-34-567890";
        QTest::newRow("eleven") << "12345678901"
                                << "12-34-567890-1";
        QTest::newRow("twelve") << "123456789012"
                                << "12-34-567890-12";
        // The old hyphens are dropped before counting, which leaves twelve characters, the most
        // the pattern holds.
        QTest::newRow("hyphens elsewhere regrouped") << "1-2345-678-9012"
                                                     << "12-34-567890-12";
        // A stored number too long for the pattern is shown whole, as it would be sent back.
        QTest::newRow("thirteen stored: shown as stored") << "1-2345-678-90123"
                                                          << "1-2345-678-90123";
        // A character is never split: an emoji is one character, wherever a hyphen falls.
        QTest::newRow("emoji is one character") << "abc\U0001F600<b>1</b>"
                                                << "ab-c\U0001F600-<b>1</-b>";
        // Counted in UTF-16 units, the first hyphen would fall inside the first emoji and break
        // its surrogate pair. Counted in whole characters, the letter and one emoji fill the first
        // group.
        QTest::newRow("emoji at a hyphen") << "a\U0001F600\U0001F600b"
                                           << "a\U0001F600-\U0001F600b";
        QTest::newRow("already grouped") << "12-34-567890-12"
                                         << "12-34-567890-12";
        // Letters take up places like digits do; the pattern only counts characters.
        QTest::newRow("letters count") << "ab12cd"
                                       << "ab-12-cd";
        QTest::newRow("empty") << ""
                               << "";
    }
    void licenceFormat() {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        // Called on the class, with no object, so format() has to remain static here, unlike in
        // the phone and amount tests.
        QCOMPARE(LicenseNumberFormatter::format(input), shown);
    }

    void licenceEdit_data() {
        editColumns();
        typed("third character", "12", "123", "12-3");
        typed("thirteenth character has no effect", "12-34-567890-12", "12-34-567890-123",
              "12-34-567890-12");
        // Too long a paste is refused whole rather than cut.
        typed("pasted thirteen refused", "12-3", "12-31234567890123", "12-3");
        // Twelve characters but thirteen UTF-16 units: the paste is accepted only because the
        // limit counts the emoji once.
        typed("pasted with an emoji", "", "abc\U0001F600<b>1</b>", "ab-c\U0001F600-<b>1</-b>");
        // Only the hyphen was deleted, but it must not grow back: two characters remain and need
        // none, so backspace does not get stuck.
        typed("backspace over the hyphen", "12-3", "12-", "12");
        // The inserted 9 pushes the later characters along: 192345 becomes 19-23-45, with the
        // caret at its end, 8.
        QTest::newRow("edit in the middle")
            << "12-34-5" << 1 << 1 << "192-34-5" << 2 << 2 << "19-23-45" << 8 << 8;
    }
    void licenceEdit() { checkEdit(LicenseNumberFormatter()); }

    void timeEdit_data() {
        editColumns();
        // The box shows two digits: a single one is padded with a zero, and of more than two the
        // last two stay, so 123 becomes 23 and 1234 becomes 34.
        typed("one character", "", "1", "01");
        typed("two characters", "0", "12", "12");
        typed("typing shifts", "12", "123", "23");
        typed("pasted four", "", "1234", "34");
        // Deleting the 1 leaves a lone 0, which is padded again. Backspace therefore gives 00 and
        // not an empty box.
        typed("backspace on 01", "01", "0", "00");
        // The range is the host box's to check; anything but digits is refused.
        typed("not checked: 99", "9", "99", "99");
        typed("letter refused", "05", "05a", "05");
        typed("pasted letters refused", "05", "ab", "05");
        typed("pasted minus refused", "05", "-5", "05");
        typed("full-width digits", "05", "０５９", "59");
        // Emptying is taken as proposed.
        QTest::newRow("selected and deleted") << "12" << 0 << 2 << "" << 0 << 0 << "" << 0 << 0;
    }
    // The unit has to be chosen at construction; the hour variant is used only in refusalSaysWhy.
    void timeEdit() { checkEdit(TimeInputFormatter(TimeInputFormatter::Unit::Minute)); }

    // Every edit a box does not show as the user made it is told; a plain edit is not.
    void refusalSaysWhy_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<bool>("told");
        // Converts the narrow kind name to QString, because a streamed value must have exactly its
        // column's type.
        const auto row = [](const char* name, const char* kind, const QString& before,
                            const QString& after, bool told) {
            QTest::newRow(name) << QString::fromLatin1(kind) << before << after << told;
        };
        row("phone: digit", "phone", "010", "0101", false);
        row("phone: blanks and dots", "phone", "", "010 1234.5678", false);
        // Digits of this paste are kept, yet the user must still be told, because letters were
        // lost. Blanks and dots, in the row above, are mere separators and go without a word.
        row("phone: letters", "phone", "", "02-abc-1234", true);
        row("phone: emoji", "phone", "010", QStringLiteral("010\U0001F600"), true);
        row("phone: too many digits", "phone", "", "010123456789", true);
        row("amount: digits", "amount", "1", "12,000", false);
        row("amount: blanks around", "amount", "", " 190000 ", false);
        row("amount: emptied", "amount", "1", "", false);
        row("amount: decimal", "amount", "", "25000.5", true);
        row("amount: minus", "amount", "", "-5000", true);
        row("amount: 1e5", "amount", "", "1e5", true);
        row("amount: unit", "amount", "", QStringLiteral("3만원"), true);
        row("amount: hex", "amount", "", "0x10", true);
        row("licence: twelve", "licence", "", "123456789012", false);
        row("licence: thirteen", "licence", "", "1234567890123", true);
        // The leading 0 drops out and 59 is shown, but no reason is given: shifting digits through
        // is how this box is typed into.
        row("minute: 59", "minute", "05", "059", false);
        row("minute: first digit", "minute", "", "5", false);
        row("minute: letter", "minute", "05", "05a", true);
        row("hour: minus", "hour", "10", "-1", true);
    }
    void refusalSaysWhy() {
        QFETCH(QString, kind);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(bool, told);
        std::unique_ptr<InputFormatter> formatter;
        // A new kind needs its own branch, since any string not named here ends up as the minute
        // formatter.
        if (kind == u"phone")
            formatter = std::make_unique<NumberFormatter>();
        else if (kind == u"amount")
            formatter = std::make_unique<StringNumberFormatter>();
        else if (kind == u"licence")
            formatter = std::make_unique<LicenseNumberFormatter>();
        else
            formatter = std::make_unique<TimeInputFormatter>(
                kind == u"hour" ? TimeInputFormatter::Unit::Hour
                                : TimeInputFormatter::Unit::Minute);
        // refusal() is asked directly, without formatEditUpdate() being called first, so it must
        // reach its answer from the old and new values alone.
        const QString why = formatter->refusal(TextEditValue::caretAtEnd(oldText),
                                               TextEditValue::caretAtEnd(newText));
        // Only the presence of a reason is compared, so its wording can change without touching
        // the table.
        QCOMPARE(!why.isEmpty(), told);
    }
};

DD_TEST(TestInputFormatters)
#include "tst_formatters.moc"
