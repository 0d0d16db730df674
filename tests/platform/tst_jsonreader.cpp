#include "TestMain.h"

#include "platform/JsonReader.h"

#include <QJsonArray>
#include <limits>
#include <stdexcept>

namespace {

// Never in pieces.
const JsonReader::Chunking kWhole{std::numeric_limits<qsizetype>::max(), 0};

// Rows alike, as a list reply has them; texts hold what the piece guessing looks for, and the
// rows hold lists of objects that start with the same key.
QByteArray manyRows(int count) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        rows += QByteArray(i == 0  ? ""
                           : i % 4 ? ","
                                   : ",\r\n ") +
                "{\"id\":" + QByteArray::number(i) +
                ",\"memo\":\"},{\\\"id\\\":" + QByteArray::number(i) + " 가\"" + ",\"inner\":[" +
                (i % 3 ? "{\"id\":1},{\"id\":2}" : "") + "]" +
                (i % 5 ? "" : ",\"more\":{\"id\":[1,{\"id\":2}]}") + "}";
        if (i % 7 == 0)
            rows += "\n \t ";
    }
    return rows;
}

// Hands over the rows of the list under "rows", failing with its own error at the first one.
class FailAtFirstRow final : public JsonReader::ElementVisitor, public JsonReader::MemberVisitor {
public:
    void element(const JsonReader::Value& value) override {
        if (value.type == JsonReader::Value::Type::Object)
            value.nested->forEachMember(*this);
        else
            throw std::runtime_error("row");
    }
    void member(std::string_view key, const JsonReader::Value& value) override {
        if (key == "rows")
            value.nested->forEachElement(*this);
    }
};

} // namespace

class TestJsonReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A large text is read a piece of its list at a time: the reading gives the same values and
    // refuses the same texts as a reading of the whole, wherever the pieces end.
    void piecesReadLikeTheWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        const QByteArray rows = manyRows(40);
        QTest::newRow("rows") << "{\"success\":true,\"rows\":[" + rows + "]}" << true;
        QTest::newRow("members after the list")
            << "{\"rows\":[" + rows + "],\"success\":true,\"message\":\"]}\"}" << true;
        QTest::newRow("pretty printed")
            << "\n{ \"a\" : { \"b\" : [ 1 ] } ,\r\n \"rows\" :\t[ " + rows + " ] \n}\n"
            << true;
        QTest::newRow("escaped keys before")
            << "{\"\\\"[\":\"[\",\"r\\u006fws\":[" + rows + "]}" << true;
        QTest::newRow("empty list") << QByteArray("{\"rows\":[],\"n\":0}") << true;
        QTest::newRow("blank list") << QByteArray("{\"rows\":[ \n ]}") << true;
        QTest::newRow("numbers") << QByteArray("{\"rows\":[1,2.5,-0,\"x\",null,[3]]}") << true;
        QTest::newRow("list given twice")
            << "{\"rows\":[" + rows + "],\"rows\":[" + rows + "]}" << false;
        QTest::newRow("no list") << QByteArray("{\"a\":{\"b\":[1,2]},\"c\":\"[\"}") << true;
        QTest::newRow("top list") << "[" + rows + "]" << true;
        QTest::newRow("trailing comma") << "{\"rows\":[" + rows + ",]}" << false;
        QTest::newRow("leading comma") << "{\"rows\":[," + rows + "]}" << false;
        QTest::newRow("double comma") << "{\"rows\":[" + rows + ",," + rows + "]}" << false;
        QTest::newRow("list closed by a brace") << "{\"rows\":[" + rows + "}}" << false;
        QTest::newRow("cut in the list") << "{\"rows\":[" + rows.left(rows.size() / 2) << false;
        QTest::newRow("object not closed") << "{\"rows\":[" + rows + "]" << false;
        QTest::newRow("comma after the last member") << "{\"rows\":[" + rows + "],}" << false;
        QTest::newRow("no comma after the list") << "{\"rows\":[" + rows + "] \"n\":1}" << false;
        QTest::newRow("text after") << "{\"rows\":[" + rows + "]}x" << false;
        QTest::newRow("second document") << "{\"rows\":[" + rows + "]}{}" << false;
        QTest::newRow("invalid UTF-8 in the last row")
            << "{\"rows\":[" + rows + ",\"\xC0\xAF\"]}" << false;
        QTest::newRow("integer beyond 64 bits in the last row")
            << "{\"rows\":[" + rows + ",18446744073709551616]}" << false;
        QTest::newRow("key without a value before") << "{\"a\",\"rows\":[" + rows + "]}" << false;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF{\"rows\":[" + rows + "]}" << false;
    }
    void piecesReadLikeTheWhole() {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        const std::optional<QJsonValue> whole = JsonReader::parse(text, kWhole);
        QCOMPARE(whole.has_value(), readable);
        for (const qsizetype bytes : {1, 2, 7, 100, 1000, 100000}) {
            const std::optional<QJsonValue> pieces = JsonReader::parse(text, {0, bytes});
            QVERIFY2(pieces == whole, qPrintable(QStringLiteral("pieces of %1 bytes").arg(bytes)));
        }
    }

    // A text that is not JSON wins over a failure of the one who reads it, wherever it is.
    void unreadableTextWinsOverAReadingFailure() {
        const QByteArray rows = "{\"rows\":[1," + manyRows(20) + "]}";
        FailAtFirstRow reader;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, JsonReader::read(rows, reader, {0, 50}));
        QByteArray broken = rows;
        broken.insert(broken.size() - 4, "\xFF");
        QVERIFY_THROWS_EXCEPTION(JsonReader::Unreadable, JsonReader::read(broken, reader, {0, 50}));
        QVERIFY_THROWS_EXCEPTION(JsonReader::Unreadable, JsonReader::read(broken, reader, kWhole));
    }

    // Large texts are read in pieces without being asked to.
    void largeListsAreReadInPieces() {
        const QByteArray text = "{\"rows\":[" + manyRows(60000) + "]}";
        QVERIFY(text.size() > JsonReader::Chunking().from);
        const std::optional<QJsonValue> read = JsonReader::parse(text);
        QVERIFY(read.has_value());
        QCOMPARE(read->toObject().value(QStringLiteral("rows")).toArray().size(), 60000);
        QCOMPARE(read, JsonReader::parse(text, kWhole));
    }
};

DD_TEST(TestJsonReader)
#include "tst_jsonreader.moc"
