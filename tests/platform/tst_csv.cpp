/*
 * Checks the CSV reader and writer, the guard against spreadsheet formulas, and the code page 949
 * conversion. Parsing is compared both by fields and by the line each record starts on. Written
 * text is mostly checked by parsing it back, so a writer test also depends on the parser. The
 * tests share no state and can run in any order.
 */
#include "TestMain.h"

#include "platform/Cp949.h"
#include "platform/Csv.h"

namespace {
// Keeps the fields and drops the line numbers, so a result compares directly with nested string
// lists.
QList<QStringList> fieldsOf(const Csv::ParseResult& r) {
    QList<QStringList> out;
    for (const Csv::Record& record : r.records)
        out.append(record.fields);
    return out;
}
} // namespace

class TestCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QList<int>>("lines");
        using L = QList<QStringList>;
        QTest::newRow("empty") << QString() << L{} << QList<int>{};
        // A missing final line end still closes the last record, and in the next row a present one
        // adds no empty record: both texts give two.
        QTest::newRow("LF, no final line end")
            << "a,b\n1,2" << L{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        QTest::newRow("CRLF with a final line end")
            << "a,b\r\n1,2\r\n"
            << L{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        // An empty line is kept as a record with one empty field, so the records after it keep
        // their true line numbers.
        QTest::newRow("empty line inside")
            << "a\n\nb" << L{{"a"}, {""}, {"b"}} << QList<int>{1, 2, 3};
        // Three commas make four fields, the last one empty.
        QTest::newRow("empty fields") << ",,x," << L{{"", "", "x", ""}} << QList<int>{1};
        QTest::newRow("quoted comma and doubled quote")
            << "\"25,000\",\"say \"\"hi\"\"\"" << L{{"25,000", "say \"hi\""}} << QList<int>{1};
        QTest::newRow("quoted line ends keep the next record's line")
            << "\"a\r\nb\",c\nd" << L{{"a\r\nb", "c"}, {"d"}} << QList<int>{1, 3};
        QTest::newRow("a bare CR stays in the field") << "a\rb" << L{{"a\rb"}} << QList<int>{1};
        // A quote opens a quoted field only at the field's start; after the 5 it is an ordinary
        // character.
        QTest::newRow("a quote inside an unquoted field is text")
            << "5\"x,y" << L{{"5\"x", "y"}} << QList<int>{1};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, records);
        QFETCH(QList<int>, lines);
        const Csv::ParseResult r = Csv::parse(text);
        QVERIFY(r.ok());
        QCOMPARE(fieldsOf(r), records);
        QList<int> starts;
        for (const Csv::Record& record : r.records)
            starts.append(record.line);
        QCOMPARE(starts, lines);
    }

    void unterminatedQuoteIsAnError() {
        const Csv::ParseResult r = Csv::parse(QStringLiteral("a,b\n1,\"2\n3,4\n"));
        QVERIFY(!r.ok());
        QCOMPARE(r.errorLine, 2);
        QVERIFY(r.records.isEmpty());
    }

    void writeQuotesOnlyWhatNeedsIt() {
        const QString text =
            Csv::write({{"키로수", "요금"}, {"10", "25,000"}, {"say \"hi\"", "a\nb", ""}});
        // A comma, a quote or a line end in a field brings quotes. The last record ends in a bare
        // comma for its empty third field, and no line end follows it.
        QCOMPARE(text, QStringLiteral("키로수,요금\n10,\"25,000\"\n\"say \"\"hi\"\"\",\"a\nb\","));
        QCOMPARE(
            fieldsOf(Csv::parse(text)),
            (QList<QStringList>{{"키로수", "요금"}, {"10", "25,000"}, {"say \"hi\"", "a\nb", ""}}));
        // The chosen line end stands between records, not after the last.
        QCOMPARE(Csv::write({{"a"}, {"b"}}, QStringLiteral("\r\n")), QStringLiteral("a\r\nb"));
    }

    // A field a spreadsheet would run as a formula is written as a text cell; numbers stay.
    void formulasBecomeText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("cell");
        QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                                << "'=HYPERLINK(\"http://x\")";
        QTest::newRow("plus") << "+82 10 1234"
                              << "'+82 10 1234";
        // A sign with no digits is not a number, so it gets the apostrophe.
        QTest::newRow("minus alone") << "-"
                                     << "'-";
        QTest::newRow("minus formula") << "-2+3"
                                       << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return") << "\r=1"
                                         << "'\r=1";
        // The group after the comma has two digits instead of three, so this does not count as a
        // number, while "-1,500" below does.
        QTest::newRow("badly grouped number") << "-1,50"
                                              << "'-1,50";
        QTest::newRow("negative grouped number") << "-1,500"
                                                 << "-1,500";
        QTest::newRow("signed whole number") << "+3"
                                             << "+3";
        QTest::newRow("negative fraction") << "-2.5"
                                           << "-2.5";
        // A leading tab alone does not decide: what follows is the number -5, so the field stays,
        // unlike "\t=1" above.
        QTest::newRow("number after a tab") << "\t-5"
                                            << "\t-5";
        QTest::newRow("formula sign inside") << "a=b-c"
                                             << "a=b-c";
        QTest::newRow("date") << "2024-03-01"
                              << "2024-03-01";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formulasBecomeText() {
        QFETCH(QString, field);
        QFETCH(QString, cell);
        QCOMPARE(Csv::textCell(field), cell);
        // Every written field goes through it, quoted or not.
        QCOMPARE(Csv::parse(Csv::write({{field, "x"}})).records.value(0).fields,
                 (QStringList{cell, "x"}));
        // Quoting every field does not replace the apostrophe; the parsed cell still carries it.
        // With value(0), an empty result fails the comparison instead of reading out of range.
        QCOMPARE(Csv::parse(Csv::write({{field, "x"}}, QStringLiteral("\n"), Csv::Quoting::Always))
                     .records.value(0)
                     .fields,
                 (QStringList{cell, "x"}));
    }

    // The syllables outside the basic Korean set ("똠") are in the code page too; what it
    // cannot hold refuses the whole text.
    void codePage949() {
        // The second byte of "똠" is 0x63, which is also ASCII "c", so the bytes must be read in
        // pairs.
        QCOMPARE(Cp949::encode(QStringLiteral("똠 가")),
                 std::optional<QByteArray>("\x8c\x63 \xb0\xa1"));
        // Five syllables of two bytes and a one-byte comma make 11.
        QCOMPARE(Cp949::encode(QStringLiteral("키로수,요금")).value().size(), 11);
        QCOMPARE(Cp949::encode(QStringLiteral("요금 😀")), std::nullopt);
        QCOMPARE(Cp949::decode(QByteArray("\x8c\x63,10")), std::optional<QString>("똠,10"));
        // Decoding is as strict as encoding: the readable " 10" is not returned without the bytes
        // before it.
        QCOMPARE(Cp949::decode(QByteArray("\xff\xfe 10")), std::nullopt);
        const QString text = QStringLiteral("ID,시작키로수\n** ID값은 수정하지 마세요.");
        QCOMPARE(Cp949::decode(Cp949::encode(text).value()), std::optional<QString>(text));
    }
};

DD_TEST(TestCsv)
#include "tst_csv.moc"
