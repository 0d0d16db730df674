/*
 * Checks the text form of the fare tables: the number readers, the writers distanceText and
 * rangeText, and the pairs readDistance with applyDistance and readRange with applyRange, which
 * bring a text back into rows held in memory. The row builders below supply known rows, which are
 * written, sometimes edited as text, then read and applied to a list that is changed in place. An
 * empty string from an apply call means success; other text is the error. The tests share no state
 * and can run in any order.
 */
#include "TestMain.h"

#include "model/FareNumbers.h"
#include "model/FareTableFile.h"
#include "platform/Cp949.h"

using namespace FareTableFile;

namespace {
// Row i holds the distance 10 * i and the price 20000 + 1000 * i, so the second row is 20 at
// "22000". The expected texts below repeat these numbers and must change with the formula.
QList<Delivery> deliveries(int count) {
    QList<Delivery> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, i * 10, QString::number(20000 + i * 1000), std::nullopt});
    return rows;
}

// The ids 7 to 9 differ from the list positions 0 to 2, so matching by position cannot pass for
// matching by ID. The last value, 11, is not in the written text and must survive an apply.
QList<Chauffeur> ranges() {
    return {{7, 0, 10, "30000", 11}, {8, 11, 20, "35000", 11}, {9, 21, 50, "45000", 11}};
}
} // namespace

// QtTest runs a private slot once for each row made by the slot of the same name with _data added.
class TestFareTableFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("whole");
        QTest::addColumn<std::optional<QString>>("price");
        // The empty optionals are typed because a QtTest row value must have exactly the type its
        // column declares.
        const std::optional<int> noWhole;
        const std::optional<QString> noPrice;
        QTest::newRow("digits") << "25000" << std::optional<int>(25000)
                                << std::optional<QString>("25000");
        // Surrounding blanks and leading zeros are dropped by both readers, so the price comes
        // back as plain "25000".
        QTest::newRow("blanks and leading zeros")
            << " 0025000 " << std::optional<int>(25000) << std::optional<QString>("25000");
        // Only the price reader takes grouping commas, and only in groups of three: "25,000"
        // passes, "2,50,00" does not.
        QTest::newRow("thousands commas") << "25,000" << noWhole << std::optional<QString>("25000");
        QTest::newRow("misplaced comma") << "2,50,00" << noWhole << noPrice;
        // A price must be 0 or more, while a whole number may be negative.
        QTest::newRow("negative") << "-5" << std::optional<int>(-5) << noPrice;
        QTest::newRow("fraction") << "25000.0" << noWhole << noPrice;
        QTest::newRow("exponent") << "2.5e4" << noWhole << noPrice;
        QTest::newRow("letter") << "25000원" << noWhole << noPrice;
        QTest::newRow("empty") << "" << noWhole << noPrice;
        // The value does not fit in an int and must give nothing, not a wrapped number.
        QTest::newRow("too large") << "99999999999999" << noWhole << noPrice;
    }
    void readers() {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, whole);
        QFETCH(std::optional<QString>, price);
        QCOMPARE(readWholeNumber(typed), whole);
        QCOMPARE(readPrice(typed), price);
    }

    void written_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The note is the fifth field of the fifth data line, after two empty cells, so the reader
        // must accept extra fields after the price.
        QTest::newRow("five distance rows: the note on the last line, no final line end")
            << distanceText(deliveries(5))
            << "키로수,요금\n10,21000\n20,22000\n30,23000\n40,24000\n"
               "50,25000,,,키로수는 수정하지 마세요. 요금만 수정하세요.";
        QTest::newRow("four distance rows: no note")
            << distanceText(deliveries(4)) << "키로수,요금\n10,21000\n20,22000\n30,23000\n40,24000";
        // Here one empty cell stands before the note, and the line chosen is the second, so a
        // table of one row has no place for it.
        QTest::newRow("range rows: the note on the second data line")
            << rangeText(ranges())
            << "ID,시작키로수,끝키로수,요금\n7,0,10,30000\n"
               "8,11,20,35000,,** ID값은 수정하지 마세요. 요금만 수정하세요.\n9,21,50,45000";
        QTest::newRow("a single range row: no note")
            << rangeText(QList<CarrierDelivery>{{1, 0, 20, "30000", {}}})
            << "ID,시작키로수,끝키로수,요금\n1,0,20,30000";
    }
    void written() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
        // Encoding gives no value when a character is outside the code page, so this keeps the
        // headers and notes to characters the file can hold.
        QVERIFY(Cp949::encode(text).has_value());
    }

    // A file saved again by a spreadsheet (CRLF, a line end after the last record, a quoted
    // grouped price) reads the same as the program's own.
    void roundTripChangesNothing() {
        const QList<Delivery> table = deliveries(6);
        QString text = distanceText(table);
        QList<Delivery> rows = table;
        QCOMPARE(applyDistance(readDistance(text), rows), QString());
        QCOMPARE(rows, table);

        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        // The price has to be quoted here, since its comma would otherwise split it into two
        // fields.
        text.replace(QStringLiteral("10,21000"), QStringLiteral("10,\"21,000\""));
        // The first line end closes the last record and the second leaves a blank line, which must
        // not count as a record.
        text += QStringLiteral("\r\n\r\n");
        const QString decoded = Cp949::decode(Cp949::encode(text).value()).value();
        QCOMPARE(applyDistance(readDistance(decoded), rows), QString());
        QCOMPARE(rows, table);

        QList<Chauffeur> ranged = ranges();
        // Lines ending in LF with a final CRLF must read as well.
        QCOMPARE(applyRange(readRange(rangeText(ranged) + QStringLiteral("\r\n")), ranged),
                 QString());
        QCOMPARE(ranged, ranges());
    }

    // Fare files are opened in spreadsheets: a text that would run as a formula is written as a
    // text cell, numbers (negative ones too) stay numbers, and the program reads its own file
    // back unchanged.
    void formulasAreWrittenAsText() {
        const QList<Chauffeur> table = {{7, -5, 10, "30000", 11}, {8, 11, 20, "35000", 11}};
        const QString text = rangeText(table);
        QVERIFY2(text.startsWith(QStringLiteral("ID,시작키로수,끝키로수,요금\n7,-5,10,30000\n")),
                 qPrintable(text));
        QList<Chauffeur> rows = table;
        // The price is spoiled first, so the match with the table shows that "30000" really came
        // from the file.
        rows[0].price = QStringLiteral("1");
        QCOMPARE(applyRange(readRange(text), rows), QString());
        QCOMPARE(rows, table);

        QList<Delivery> odd = deliveries(2);
        odd[1].price = QStringLiteral("=WEBSERVICE(\"http://x\")");
        // The apostrophe in front makes the cell text. The quotes inside it are doubled and the
        // whole cell is quoted, as CSV asks.
        QVERIFY(
            distanceText(odd).endsWith(QStringLiteral("\n20,\"'=WEBSERVICE(\"\"http://x\"\")\"")));
    }

    void editedFileUpdatesMatchedRows() {
        QList<Delivery> rows = deliveries(3);
        // Records are matched by distance, not by order, so 20 may come before 10. The row for 30
        // is not named and keeps its price.
        const QString edited = QStringLiteral("키로수,요금\n20, 0033000\n10,19000\n20,34000");
        QCOMPARE(applyDistance(readDistance(edited), rows), QString());
        QCOMPARE(rows.at(0).price, QStringLiteral("19000"));
        QCOMPARE(rows.at(1).price, QStringLiteral("34000")); // the last record naming it wins
        QCOMPARE(rows.at(2).price, QStringLiteral("23000"));

        QList<Chauffeur> ranged = ranges();
        // Ranges are matched by ID, so both bounds may change along with the price: 11 to 20
        // becomes 12 to 25.
        QCOMPARE(applyRange(readRange(QStringLiteral("ID,시작키로수,끝키로수,요금\n8,12,25,36000")),
                            ranged),
                 QString());
        QCOMPARE(ranged.at(1), (Chauffeur{8, 12, 25, "36000", 11}));
    }

    void badFilesAreRefusedWhole_data() {
        QTest::addColumn<bool>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("fraction") << false << "키로수,요금\n10,19000\n20,25000.0"
                                  << "3번째 줄: 요금 \"25000.0\"이(가) 0 이상의 정수가 아닙니다.";
        QTest::newRow("letter in a distance") << false << "키로수,요금\n10,19000\n2O,25000"
                                              << "3번째 줄: 키로수 \"2O\"이(가) 정수가 아닙니다.";
        QTest::newRow("unknown distance")
            << false << "키로수,요금\n10,19000\n15,25000"
            << "3번째 줄: 표에 없는 키로수 15입니다. 키로수는 수정하지 마세요.";
        QTest::newRow("too few fields") << false << "키로수,요금\n10,19000\n20"
                                        << "3번째 줄: 칸이 모자랍니다(2칸 필요).";
        QTest::newRow("wrong header")
            << false << "ID,시작키로수,끝키로수,요금\n1,0,10,19000"
            << "1번째 줄: 머리글이 \"키로수,요금\"이 아닙니다. 이 표에서 내려받은 파일인지 "
               "확인하세요.";
        QTest::newRow("start above end")
            << true << "ID,시작키로수,끝키로수,요금\n7,0,10,1000\n8,30,20,35000"
            << "3번째 줄: 시작키로수 30이(가) 끝키로수 20보다 큽니다.";
        QTest::newRow("missing id")
            << true << "ID,시작키로수,끝키로수,요금\n7,0,10,1000\n,11,20,35000"
            << "3번째 줄: ID가 비어 있습니다.";
        QTest::newRow("id not in the table")
            << true << "ID,시작키로수,끝키로수,요금\n7,0,10,1000\n\n99,11,20,35000"
            << "4번째 줄: 표에 없는 ID 99입니다. ID값은 수정하지 마세요.";
        QTest::newRow("open quote") << true << "ID,시작키로수,끝키로수,요금\n7,0,10,\"1000\n"
                                    << "2번째 줄: 닫히지 않은 따옴표가 있습니다.";
        // A text of nothing but a line end is reported as empty, not as a wrong header.
        QTest::newRow("empty") << true << "\r\n"
                               << "빈 파일입니다.";
    }
    void badFilesAreRefusedWhole() {
        QFETCH(bool, range);
        QFETCH(QString, text);
        QFETCH(QString, error);
        if (range) {
            QList<Chauffeur> rows = ranges();
            QCOMPARE(applyRange(readRange(text), rows), error);
            // The rows are compared with a fresh copy, because a refused file must leave the whole
            // table as it was.
            QCOMPARE(rows, ranges());
        } else {
            QList<Delivery> rows = deliveries(2);
            QCOMPARE(applyDistance(readDistance(text), rows), error);
            QCOMPARE(rows, deliveries(2));
        }
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing.
DD_TEST(TestFareTableFile)
#include "tst_faretablefile.moc"
