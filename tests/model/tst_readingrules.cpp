#include "TestMain.h"

#include "model/GetInfo.h"
#include "model/User.h"
#include "platform/JsonReader.h"

#include <QFile>
#include <limits>

namespace {
QByteArray readingRulesFixture(const QString& name) {
    QFile f(QStringLiteral(DD_FIXTURES_DIR "/model/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The fixture with the member written `from` in it written `to` instead.
QByteArray readingRulesCase(const QString& fixture, const QByteArray& from, const QByteArray& to) {
    QByteArray text = readingRulesFixture(fixture);
    const qsizetype at = text.indexOf(from);
    return at < 0 ? QByteArray() : text.replace(at, from.size(), to);
}

// What a path made of the text: the field's text, or "refused".
const QString kRefused = QStringLiteral("refused");

QString orderField(const GetInfo& order, const QString& field) {
    if (field == QLatin1String("regi_id"))
        return QString::number(order.regi_id);
    return order.regi_user_id;
}

QString userField(const User& user, const QString& field) {
    return field == QLatin1String("user_id") ? QString::number(user.user_id) : user.user_name;
}

// Every way the program reads a reply into records, with the outcome for one field.
QStringList orderPaths(const QByteArray& order, const QString& field) {
    QStringList out;
    const QByteArray list = "{\"success\":true,\"infoData\":[" + order + "," + order + "]}";
    // The order list read whole, and in pieces of a few bytes.
    for (const JsonReader::Chunking& chunking :
         {JsonReader::Chunking{std::numeric_limits<qsizetype>::max(), 0},
          JsonReader::Chunking{0, 7}}) {
        const OrderListText read = readOrderListText(list, chunking);
        out << (read.outcome == OrderListText::Outcome::Read ? orderField(read.rows.at(1), field)
                                                             : kRefused);
    }
    // One order read from a reply of its own.
    QString one = kRefused;
    try {
        JsonReader::readObject(
            order, [&](JsonReader::Nested& o) { one = orderField(GetInfo::read(o), field); });
    } catch (const JsonReadError&) {
        one = kRefused;
    }
    out << one;
    return out;
}

QStringList signInPaths(const QByteArray& user, const QString& field) {
    QString read = kRefused;
    try {
        JsonReader::readObject("{\"success\":true,\"infoData\":" + user + "}",
                               [&](JsonReader::Nested& o) {
                                   const Login login = Login::read(o);
                                   if (login.infoData)
                                       read = userField(*login.infoData, field);
                               });
    } catch (const JsonReadError&) {
        read = kRefused;
    }
    return {read};
}
} // namespace

// One rule on every path: a reply's records come out the same whether the reply is read whole,
// in pieces, or as a single record (the sign-in reply, a notice). Qt's JSON types cannot hold
// a whole real, so records are never read from them.
class TestReadingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onePathOneOutcome_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QString order = QStringLiteral("order.json");
        const QString user = QStringLiteral("user.json");
        const QByteArray id = "\"regi_id\": \"17\"";
        const QByteArray by = "\"regi_user_id\": 12";
        QTest::newRow("order: integer as text") << order << id << id << "regi_id"
                                                << "17";
        QTest::newRow("order: 17.0 where an integer is needed")
            << order << id << QByteArray("\"regi_id\": 17.0") << "regi_id" << kRefused;
        QTest::newRow("order: 127.0 kept as a text")
            << order << by << QByteArray("\"regi_user_id\": 127.0") << "regi_user_id"
            << "127.0";
        QTest::newRow("order: 127 as a text")
            << order << by << QByteArray("\"regi_user_id\": 127") << "regi_user_id"
            << "127";
        QTest::newRow("order: U+FEFF in a key is another key")
            << order << by << QByteArray("\"\xEF\xBB\xBFregi_user_id\": 12") << "regi_user_id"
            << "null";
        QTest::newRow("order: U+FEFF in a text is kept")
            << order << by
            << QByteArray("\"regi_user_id\": \"\xEF\xBB\xBF"
                          "12\"")
            << "regi_user_id" << QStringLiteral("\uFEFF12");
        QTest::newRow("order: a key given twice")
            << order << by << QByteArray("\"regi_user_id\": 12, \"regi_user_id\": 13")
            << "regi_user_id" << kRefused;
        QTest::newRow("order: 1e-400")
            << order << by << QByteArray("\"regi_user_id\": 1e-400") << "regi_user_id" << kRefused;
        QTest::newRow("order: 1e-300 is a real")
            << order << by << QByteArray("\"regi_user_id\": 1e-300") << "regi_user_id"
            << "1e-300";

        const QByteArray userId = "\"user_id\": 7";
        QTest::newRow("sign-in: integer") << user << userId << userId << "user_id"
                                          << "7";
        QTest::newRow("sign-in: 17.0 where an integer is needed")
            << user << userId << QByteArray("\"user_id\": 17.0") << "user_id" << kRefused;
        QTest::newRow("sign-in: U+FEFF in a key is another key")
            << user << userId << QByteArray("\"\xEF\xBB\xBFuser_id\": 7") << "user_id" << kRefused;
        QTest::newRow("sign-in: a key given twice")
            << user << userId << QByteArray("\"user_id\": 7, \"user_id\": 8") << "user_id"
            << kRefused;
        QTest::newRow("sign-in: 1e-400")
            << user << userId << QByteArray("\"user_id\": 7, \"x\": 1e-400") << "user_id"
            << kRefused;
    }
    void onePathOneOutcome() {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const QByteArray text = readingRulesCase(fixture, from, to);
        QVERIFY2(!text.isEmpty(), "the fixture holds the member");
        const QStringList outcomes = fixture == QLatin1String("order.json")
                                         ? orderPaths(text, field)
                                         : signInPaths(text, field);
        for (const QString& outcome : outcomes)
            QCOMPARE(outcome, expected);
    }

    // The reader's own promises hold on the path to Qt's types as well: a key keeps its
    // U+FEFF, and a key given twice or a real below a double's range makes the text unreadable.
    void qtTypesFollowTheReader() {
        const std::optional<QJsonObject> bom = JsonReader::parseObject("{\"\xEF\xBB\xBFk\":1}");
        QVERIFY(bom);
        QCOMPARE(bom->keys(), QStringList{QStringLiteral("\uFEFFk")});
        QVERIFY(!JsonReader::parseObject("{\"k\":1,\"k\":2}"));
        QVERIFY(!JsonReader::parseObject("{\"k\":1e-400}"));
        QVERIFY(!JsonReader::parseObject("{\"k\":[0.0,-1E-999]}"));
        QVERIFY(JsonReader::parseObject("{\"k\":[0.0,0e-999,-0.0,\"1e-400\"]}"));
    }
};

DD_TEST(TestReadingRules)
#include "tst_readingrules.moc"
